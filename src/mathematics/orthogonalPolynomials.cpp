/*
 * Evaluates seven families of polynomials with a single loop whose coefficients come from a table
 * indexed by kind. The item functions choose the kind and call fnOrthoPoly, which reads the stack,
 * saves last X, reports arguments outside the domain and stores the result. Kavlo_OrthoPoly does
 * the computation and checks its arguments again, answering NaN instead of raising an error, so it
 * does not depend on the item's checks.
 */
#include "mathematics/orthogonalPolynomials.h"

#include <iterator>

#include "constants.h"
#include "core/adjustResult.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/progress.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/stack.h"
#include "mathematics/comparisonReals.h"

namespace {

// The recurrence of each kind: P_n = (a_n P_(n-1) - b_n P_(n-2)) / d_n,
// with a_n = ax·x + a1·n + a0 (+ alpha), b_n = b1·n + b0 (+ alpha), d_n =
// n when divided, 1 otherwise; P_1 = p1x·x + p10 (+ alpha).
struct recurrence_t {
  int32_t ax, a1, a0, b1, b0;
  bool divided, withAlpha;
  int32_t p1x, p10;
  bool axTimesN;  // Legendre: a_n = (2n - 1)·x
};

// For orthoHermiteH, n = 2 gives a = 2x and b = 2, so P_2 = 2x·2x - 2 = 4x² - 2. The two Chebyshev
// rows differ only in P_1, which is x or 2x; that alone leads to 2x² - 1 and 4x² - 1.
constexpr recurrence_t recurrences[] = {
  /* orthoHermiteH      */ {2, 0, 0, 2, -2, false, false, 2, 0, false},
  /* orthoHermiteHe     */ {1, 0, 0, 1, -1, false, false, 1, 0, false},
  /* orthoLaguerre      */ {-1, 2, -1, 1, -1, true, false, -1, 1, false},
  /* orthoLaguerreAlpha */ {-1, 2, -1, 1, -1, true, true, -1, 1, false},
  /* orthoLegendre      */ {0, 0, 0, 1, -1, true, false, 1, 0, true},
  /* orthoChebyshevT    */ {2, 0, 0, 0, 1, false, false, 1, 0, false},
  /* orthoChebyshevU    */ {2, 0, 0, 0, 1, false, false, 2, 0, false},
};
// This checks the number of rows, not their order, which must follow orthoPolyKind_t because the
// kind is the index.
static_assert(std::size(recurrences) == orthoChebyshevU + 1, "one recurrence per kind");

// res = k·x + m (+ alpha) in ctx.
void linear(int32_t k, const real_t *x, int32_t m, const real_t *alpha, real_t *res, realContext_t *ctx) {
  // The product and m are joined with one rounding; alpha, if given, adds a second. A null alpha
  // means that the kind has none.
  real_t kk, mm;
  int32ToReal(&kk, k);
  int32ToReal(&mm, m);
  realFMA(res, &kk, x, &mm, ctx);
  if(alpha != nullptr) {
    realAdd(res, res, alpha, ctx);
  }
}

void domainError(const char *detail) {
  displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
  moreInfoOnError("In function fnOrthoPoly:", detail, nullptr, nullptr);
}

}  // namespace

bool Kavlo_OrthoPoly(uint16_t kind, const real_t *x, const real_t *n, const real_t *alpha, real_t *res, realContext_t *realContext) {
  // The test of kind guards the table index below. A negative zero is accepted as degree 0.
  if(kind > orthoChebyshevU || realIsNaN(x) || realIsInfinite(x) || realIsNaN(n) || realIsInfinite(n) || !realIsAnInteger(n)
     || (realIsNegative(n) && !realIsZero(n))) {
    realSetNaN(res);
    return true;
  }
  bool error = false;
  const int32_t degree = realToInt32Pelmo(n, &error);
  if(error || degree > orthoPolyMaxDegree) {
    realSetNaN(res);
    return true;
  }
  const recurrence_t &r = recurrences[kind];
  real_t xx, a;
  realCopy(&xx, x);
  if(r.withAlpha) {
    real_t cmp;
    // cmp is negative or zero when alpha is at most -1. alpha is not read at all for the other
    // kinds.
    realCompare(&cmp, alpha, const__1, &ctxtReal75);
    if(realIsNaN(alpha) || realIsInfinite(alpha) || realIsNegative(&cmp) || realIsZero(&cmp)) {
      realSetNaN(res);
      return true;
    }
    realCopy(&a, alpha);
  }
  const real_t *al = r.withAlpha ? &a : nullptr;
  realContext_t *ctx = &ctxtReal75;
  if(degree == 0) {
    realCopy(res, const_1);
    return true;
  }
  real_t previous, current, next, an, bn, scratch;
  // The loop starts from P_0 = 1 and P_1, so for degree 1 it does not run and current is already
  // the answer.
  realCopy(&previous, const_1);
  linear(r.p1x, &xx, r.p10, al, &current, ctx);
  progressPollStart();
  int32_t loop = 0;
  for(int32_t k = 2; k <= degree; k++) {
    if(monitorExit(&loop, "Iter: ")) {
      realSetNaN(res);
      return false;
    }
    if(r.axTimesN) {
      int32ToReal(&scratch, 2 * k - 1);
      realMultiply(&an, &scratch, &xx, ctx);
    }
    else {
      // For orthoLaguerre at k = 3 this gives a = 5 - x, and b below is 2.
      linear(r.ax, &xx, r.a1 * k + r.a0, al, &an, ctx);
    }
    int32ToReal(&bn, r.b1 * k + r.b0);
    if(al != nullptr) {
      realAdd(&bn, &bn, al, ctx);
    }
    // next = an·current - bn·previous, one rounding of the sum
    realMultiply(&scratch, &bn, &previous, ctx);
    // The fused operation adds its third operand, so the sign is turned to subtract bn·previous.
    realChangeSign(&scratch);
    realFMA(&next, &an, &current, &scratch, ctx);
    // For orthoLegendre at x = 0.5 and k = 2, next is 1.5·0.5 - 1 = -0.25 before the division and
    // -0.125 after it.
    if(r.divided) {
      int32ToReal(&scratch, k);
      realDivide(&next, &next, &scratch, ctx);
    }
    realCopy(&previous, &current);
    realCopy(&current, &next);
  }
  realPlus(res, &current, realContext);
  return true;
}

void fnOrthoPoly(uint16_t kind) {
  real_t x, n, alpha;
  realZero(&alpha);
  // Last X is saved only after every needed operand has been read.
  if(!getRegisterAsReal(REGISTER_X, &x) || !getRegisterAsReal(REGISTER_Y, &n)
     || (kind == orthoLaguerreAlpha && !getRegisterAsReal(REGISTER_Z, &alpha)) || !saveLastX()) {
    return;
  }
  const char *degreeText = "Y must be a nonnegative integer.";
  if(realIsNaN(&n) || realIsInfinite(&n) || !realIsAnInteger(&n) || (realIsNegative(&n) && !realIsZero(&n))) {
    if(kind == orthoLaguerreAlpha) {
      displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
      moreInfoOnError("In function fnOrthoPoly:", degreeText, "In addition, Z must be greater than -1.", nullptr);
    }
    else {
      domainError(degreeText);
    }
    return;
  }
  if(kind == orthoLaguerreAlpha) {
    real_t cmp;
    realCompare(&cmp, &alpha, const__1, &ctxtReal75);
    if(realIsNaN(&alpha) || realIsNegative(&cmp) || realIsZero(&cmp)) {
      displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
      moreInfoOnError("In function fnOrthoPoly:", degreeText, "In addition, Z must be greater than -1.", nullptr);
      return;
    }
  }
  real_t limit;
  int32ToReal(&limit, orthoPolyMaxDegree);
  // With the flag set, an excessive degree is let through and Kavlo_OrthoPoly answers NaN, which
  // becomes the result.
  if(realCompareGreaterThan(&n, &limit) && !getSystemFlag(FLAG_SPCRES)) {
    domainError("the degree is too large (more than 100000) when flag D is not set");
    return;
  }
  if(!Kavlo_OrthoPoly(kind, &x, &n, &alpha, &x, &ctxtReal39)) {
    displayCalcErrorMessage(ERROR_SOLVER_ABORT, REGISTER_Z, REGISTER_X);
    return;
  }
  convertRealToResultRegister(&x, REGISTER_X, amNone);
  // This kind used three operands, so one more stack level is dropped, and only after success.
  if(kind == orthoLaguerreAlpha) {
    fnDropY(NOPARAM);
  }
  adjustResult(REGISTER_X, true, false, REGISTER_X, -1, -1);
}

// The plain name selects orthoHermiteHe; fnHermiteP selects orthoHermiteH.
void fnHermite(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  fnOrthoPoly(orthoHermiteHe);
}

void fnHermiteP(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  fnOrthoPoly(orthoHermiteH);
}

void fnLaguerre(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  fnOrthoPoly(orthoLaguerre);
}

void fnLaguerreAlpha(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  fnOrthoPoly(orthoLaguerreAlpha);
}

void fnLegendre(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  fnOrthoPoly(orthoLegendre);
}

void fnChebyshevT(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  fnOrthoPoly(orthoChebyshevT);
}

void fnChebyshevU(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  fnOrthoPoly(orthoChebyshevU);
}
