// Time value of money: store and solve of the seven TVM variables, the
// closed forms, the TVM equation the root solver evaluates, the payment
// mode and the effective-rate conversions.
//
// Rules of this file:
//  1. All TVM arithmetic runs on working reals in ctxtReal51; results are
//     stored with 34 digits.
//  2. A variable is written only with a finite result: a closed form whose
//     result does not fit a real34 writes nothing, and a failed iterative
//     solve puts the variable's old value back.
//  3. A failed solve leaves the stack as it was.
#include "solver/tvm.h"

#include "core/adjustResult.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/programState.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/temporaryInformation.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/logarithmKernels.h"
#include "solver/equation.h"
#include "solver/solver.h"

#include <cstring>

// Set once cachedRate holds the rate for the current solve. fnTvmVar and solveTvm clear it,
// because I%/a, pp/a or cp/a may have been stored since the last solve and the cached rate would
// then be stale.
bool     tvmIKnown        = false;
// True while the variable being solved feeds the rate (I%/a, pp/a or cp/a). tvmEquation then
// recomputes the rate at each evaluation instead of reusing cachedRate.
bool     tvmIChanges      = false;
// Counts the calls of tvmEquation, including those that answer NaN for a variable outside the TVM
// set.
uint32_t tvmEquationCount = 0;

static realContext_t *const ctx = &ctxtReal51;

// The rate cached by tvmEquation while tvmIKnown is set
static real_t cachedRate;

// The texts of the failure codes; a division by zero, whose code must not
// read as success, has the first text.
static const char *const tvmErrorMessages[] = {
  "TVM: Division by zero",
  "TVM: Invalid interest rate",
  "TVM: Invalid number of periods",
  "TVM: No solution exists",
  "TVM: Logarithm of non-positive number",
  "TVM: Payment frequency cannot be zero",
  "TVM: Compound frequency cannot be zero",
  "TVM: Present value cannot be zero",
  "TCM: Invalid variable requested",
  "TCM: Exit to proceed to old solver",
  "TVM: Result out of the number range",
};
// The failure code itself is the index into the table, so TVM_RESULT_OVERFLOWS has to stay the
// highest code. A new code needs its text at the matching position, or the later messages shift.
static_assert(sizeof(tvmErrorMessages) / sizeof(tvmErrorMessages[0]) == TVM_RESULT_OVERFLOWS + 1, "one message per code");

// Expects a failure code, not 0: index 0 holds the text for the division by zero, which is why
// that code is mapped there by hand.
static const char *tvmErrorMessage(int code) {
  return tvmErrorMessages[code == TVM_DIVISION_BY_ZERO ? 0 : code];
}

// ---------------------------------------------------------------------------
// Small helpers
// ---------------------------------------------------------------------------

static void readTvmVariable(calcRegister_t regist, real_t *value) {
  // A register that can't be read as a real becomes NaN rather than an error. The NaN runs through
  // the arithmetic and is caught at the end, where solveTvmVariable51 rejects a special result.
  if(!getRegisterAsRealQuiet(regist, value)) {
    realSetNaN(value);
  }
}

// Takes one snapshot of the seven variables and the payment mode. The closed forms work on this
// copy alone, so a trial value can replace a field without touching a register.
void readTvmValues(tvmValues_t *v) {
  readTvmVariable(RESERVED_VARIABLE_FV, &v->fv);
  readTvmVariable(RESERVED_VARIABLE_IPONA, &v->iA);
  readTvmVariable(RESERVED_VARIABLE_NPPER, &v->n);
  readTvmVariable(RESERVED_VARIABLE_PPERONA, &v->pperA);
  readTvmVariable(RESERVED_VARIABLE_PMT, &v->pmt);
  readTvmVariable(RESERVED_VARIABLE_PV, &v->pv);
  readTvmVariable(RESERVED_VARIABLE_CPERONA, &v->cperA);
  // The flag stands for END mode, so the field is its inverse: a clear flag means payments at the
  // beginning of each period.
  v->begin = !getSystemFlag(FLAG_ENDPMT);
}

// Compares |x| strictly, so a value equal to the limit is not below it. The limit is passed as
// text to give the exact decimal value at working precision.
static bool absBelow(const real_t *x, const char *limit) {
  real_t l;
  stringToReal(&l, limit, ctx);
  return realCompareAbsLessThan(x, &l);
}

// A zero rate for the closed forms
static bool zeroRate(const real_t *i) {
  // The closed forms divide by i or by ln(1+i), so a rate this small takes their linear branch
  // instead. tvmEquation doesn't use this threshold; it tests for an exact zero.
  return absBelow(i, "1e-37");
}

// Decimal zeros carry a sign, and −0 must not count as negative here. Callers that also refuse
// zero test for it separately.
static bool isNegative(const real_t *x) {
  return realIsNegative(x) && !realIsZero(x);
}

static void ln1p(const real_t *x, real_t *res) {
  Kavlo_Ln1P(x, res, ctx);
}

// Computes e^x − 1 first and adds 1 afterwards, because the reverse order would cancel the leading
// digits when x is near 0. The two results must be different objects, or the sum would overwrite
// expm1.
void doubleExp(const real_t *x, real_t *exp, real_t *expm1, realContext_t *realContext) {
  real_t one;
  Kavlo_ExpM1(x, expm1, realContext);
  int32ToReal(&one, 1);
  realAdd(exp, expm1, &one, realContext);
}

// E := (1+i)^m, Em1 := (1+i)^m − 1
static void powerOfOnePlus(const real_t *i, const real_t *m, real_t *E, real_t *Em1) {
  // The power is taken as e^(m·ln(1+i)), which accepts fractional and negative m. It needs i > −1,
  // since the logarithm has no finite real value otherwise.
  real_t x;
  ln1p(i, &x);
  realMultiply(&x, &x, m, ctx);
  doubleExp(&x, E, Em1, ctx);
}

// c = 1 + i·p: 1 + i in BEGIN mode, 1 in END mode
static void paymentFactor(const tvmValues_t *v, const real_t *i, real_t *c) {
  int32ToReal(c, 1);
  if(v->begin) {
    realAdd(c, c, i, ctx);
  }
}

// Converts the yearly percentage I%/a into the rate per payment period, ip = (1 +
// I/(100·cp))^(cp/pp) − 1. With I = 12, cp = 1 and pp = 12 this is 1.12^(1/12) − 1, about
// 0.009489. Returns 0 or a failure code, and ip is written only on success.
int calculateEffectiveRate(const real_t *iA, const real_t *cperA, const real_t *pperA, real_t *ip) {
  if(realIsZero(cperA)) {
    return TVM_COMPOUND_FREQUENCY_ZERO;
  }
  if(realIsZero(pperA)) {
    return TVM_PAYMENT_FREQUENCY_ZERO;
  }
  real_t r, hundred, ratio, x;
  int32ToReal(&hundred, 100);
  realDivide(&r, iA, &hundred, ctx);
  realDivide(&r, &r, cperA, ctx);
  // With equal frequencies the exponent is 1, so r is already the answer and the rounding of a
  // logarithm and an exponential is avoided. I = 12 with cp = pp = 12 gives 0.01.
  if(realCompareEqual(cperA, pperA)) {
    realCopy(ip, &r);
    return 0;
  }
  realDivide(&ratio, cperA, pperA, ctx);
  ln1p(&r, &x);
  realMultiply(&x, &x, &ratio, ctx);
  Kavlo_ExpM1(&x, ip, ctx);
  return 0;
}

// ---------------------------------------------------------------------------
// The closed forms
// ---------------------------------------------------------------------------

int calculatePV(const tvmValues_t *v, real_t *pv) {
  real_t i, c, E, Em1, minusN, t;
  const int error = calculateEffectiveRate(&v->iA, &v->cperA, &v->pperA, &i);
  if(error != 0) {
    return error;
  }
  if(zeroRate(&i)) {
    // PV = −(n·PMT + FV)
    realFMA(&t, &v->n, &v->pmt, &v->fv, ctx);
    realMinus(pv, &t, ctx);
    return 0;
  }
  // PV = −[FV·(1+i)^−n + PMT·c·(1 − (1+i)^−n)/i]
  realMinus(&minusN, &v->n, ctx);
  // The exponent is −n, so E is the discount factor and Em1 is E − 1. The sign change below turns
  // Em1 into the 1 − E of the formula.
  powerOfOnePlus(&i, &minusN, &E, &Em1);
  paymentFactor(v, &i, &c);
  realMinus(&Em1, &Em1, ctx);                 // 1 − (1+i)^−n
  realMultiply(&t, &v->pmt, &c, ctx);
  realMultiply(&t, &t, &Em1, ctx);
  realDivide(&t, &t, &i, ctx);
  realFMA(&t, &v->fv, &E, &t, ctx);
  realMinus(pv, &t, ctx);
  return 0;
}

// Mirrors calculatePV but compounds forward with +n, so a large n can drive E to infinity, a case
// handled on its own below.
int calculateFV(const tvmValues_t *v, real_t *fv) {
  real_t i, c, E, Em1, t;
  const int error = calculateEffectiveRate(&v->iA, &v->cperA, &v->pperA, &i);
  if(error != 0) {
    return error;
  }
  if(zeroRate(&i)) {
    realFMA(&t, &v->n, &v->pmt, &v->pv, ctx);
    realMinus(fv, &t, ctx);
    return 0;
  }
  // FV = −[PV·(1+i)^n + PMT·c·((1+i)^n − 1)/i]
  powerOfOnePlus(&i, &v->n, &E, &Em1);
  paymentFactor(v, &i, &c);
  // Carrying on with an infinite E could subtract infinities and lose the sign. Here only the
  // bracket's sign matters: a positive PV + PMT·c/i gives −∞ and a negative one +∞.
  // solveTvmVariable51 then reports an overflow, and solveTvm picks its error from that sign.
  if(realIsInfinite(&E)) {
    // beyond every range: FV = −(PV + PMT·c/i)·∞, whose sign is what counts
    real_t infinity;
    realMultiply(&t, &v->pmt, &c, ctx);
    realDivide(&t, &t, &i, ctx);
    realAdd(&t, &t, &v->pv, ctx);
    realSetMinusInfinity(&infinity);
    realMultiply(fv, &t, &infinity, ctx);
    return 0;
  }
  realMultiply(&t, &v->pmt, &c, ctx);
  realMultiply(&t, &t, &Em1, ctx);
  realDivide(&t, &t, &i, ctx);
  realFMA(&t, &v->pv, &E, &t, ctx);
  realMinus(fv, &t, ctx);
  return 0;
}

int calculatePMT(const tvmValues_t *v, real_t *pmt) {
  real_t i, c, E, Em1, d, t;
  // Both branches need a nonzero n: the linear one divides by it, and with n = 0 the other has 1 −
  // (1+i)^0 = 0 in its denominator.
  if(realIsZero(&v->n)) {
    return TVM_INVALID_PERIODS;
  }
  const int error = calculateEffectiveRate(&v->iA, &v->cperA, &v->pperA, &i);
  if(error != 0) {
    return error;
  }
  // Without interest the payments share PV + FV evenly. PV = 1200, FV = 0 and n = 12 give −100.
  if(zeroRate(&i)) {
    realAdd(&t, &v->pv, &v->fv, ctx);
    realDivide(&t, &t, &v->n, ctx);
    realMinus(pmt, &t, ctx);
    return 0;
  }
  // PMT = −i·(FV·(1+i)^−n + PV) / (c·(1 − (1+i)^−n))
  real_t minusN;
  realMinus(&minusN, &v->n, ctx);
  powerOfOnePlus(&i, &minusN, &E, &Em1);
  paymentFactor(v, &i, &c);
  realMinus(&Em1, &Em1, ctx);
  realMultiply(&d, &c, &Em1, ctx);
  // The product can vanish for a nonzero i, for instance when c = 1 + i is zero in BEGIN mode, so
  // it is tested before the division.
  if(realIsZero(&d)) {
    return TVM_DIVISION_BY_ZERO;
  }
  realFMA(&t, &v->fv, &E, &v->pv, ctx);
  realMultiply(&t, &t, &i, ctx);
  realDivide(&t, &t, &d, ctx);
  realMinus(pmt, &t, ctx);
  return 0;
}

// Solves (1+i)^n = q for n, giving n = ln(q)/ln(1+i), which needn't be a whole number. With i =
// 0.01, PV = 1000, PMT = −100, FV = 0 in END mode, q = −100/−90 = 1.111 and n is about 10.59.
int calculateNPPER(const tvmValues_t *v, real_t *n) {
  real_t i, c, q, a, b, l, t;
  const int error = calculateEffectiveRate(&v->iA, &v->cperA, &v->pperA, &i);
  if(error != 0) {
    return error;
  }
  // With no interest n = −(PV + FV)/PMT, so a zero payment leaves nothing to reach the balance
  // with.
  if(zeroRate(&i)) {
    if(realIsZero(&v->pmt)) {
      return TVM_DIVISION_BY_ZERO;
    }
    realAdd(&t, &v->pv, &v->fv, ctx);
    realDivide(&t, &t, &v->pmt, ctx);
    realMinus(n, &t, ctx);
    return 0;
  }
  // Without payments q reduces to −FV/PV, so PV and FV need opposite signs. PV = −100 and FV = 200
  // at 1% give q = 2 and n about 69.66. Handling it apart gives a zero PV and a bad sign their own
  // codes.
  if(realIsZero(&v->pmt)) {
    if(realIsZero(&v->pv)) {
      return TVM_PRESENT_VALUE_ZERO;
    }
    realDivide(&q, &v->fv, &v->pv, ctx);
    realMinus(&q, &q, ctx);
    if(isNegative(&q) || realIsZero(&q)) {
      return TVM_LOG_OF_NON_POSITIVE;
    }
  }
  else {
    // q = (PMT·c − FV·i) / (PMT·c + PV·i); a zero q would give n = ±∞
    paymentFactor(v, &i, &c);
    realMultiply(&t, &v->pmt, &c, ctx);
    realMultiply(&a, &v->fv, &i, ctx);
    realSubtract(&a, &t, &a, ctx);
    realFMA(&b, &v->pv, &i, &t, ctx);
    if(realIsZero(&b)) {
      return TVM_DIVISION_BY_ZERO;
    }
    realDivide(&q, &a, &b, ctx);
    if(isNegative(&q) || realIsZero(&q)) {
      return TVM_NO_SOLUTION;
    }
  }
  // Taken through ln1p because forming 1 + i first would drop digits of a small rate, and this
  // logarithm is the divisor of the result.
  ln1p(&i, &l);
  if(realIsZero(&l)) {
    return TVM_DIVISION_BY_ZERO;
  }
  Kavlo_Ln(&q, &t, ctx);
  realDivide(n, &t, &l, ctx);
  return 0;
}

// j := (−FV/PV)^(1/n) − 1, the rate per payment period that PV and FV
// require without payments; 0 or a failure code.
static int requiredRate(const tvmValues_t *v, real_t *j) {
  // Shared by calculatePPER and calculateCPER. Taking PV = −100, FV = 121 and n = 2, q is 1.21 and
  // j is 0.1. A nonzero PMT is refused because the rate then has no such closed form.
  real_t q, t;
  if(!realIsZero(&v->pmt)) {
    return TVM_NO_SOLUTION;
  }
  if(realIsZero(&v->pv)) {
    return TVM_PRESENT_VALUE_ZERO;
  }
  if(realIsZero(&v->n)) {
    return TVM_INVALID_PERIODS;
  }
  // q has to be positive for the logarithm, which means PV and FV of opposite signs; FV = 0 is
  // refused as well.
  realDivide(&q, &v->fv, &v->pv, ctx);
  realMinus(&q, &q, ctx);
  if(isNegative(&q) || realIsZero(&q)) {
    return TVM_NO_SOLUTION;
  }
  Kavlo_Ln(&q, &t, ctx);
  realDivide(&t, &t, &v->n, ctx);
  Kavlo_ExpM1(&t, j, ctx);
  return 0;
}

// Finds the pp/a for which compounding at r gives j per payment period: (1+r)^(cp/pp) = 1+j, hence
// pp = cp·ln(1+r)/ln(1+j). For I = 12, cp = 12 and j = 0.030301, r is 0.01 and pp is 4, since
// 1.01^3 = 1.030301.
int calculatePPER(const tvmValues_t *v, real_t *pperA) {
  real_t r, j, hundred, diff, lr, lj, t, one;
  if(realIsZero(&v->cperA)) {
    return TVM_COMPOUND_FREQUENCY_ZERO;
  }
  int32ToReal(&hundred, 100);
  realDivide(&r, &v->iA, &hundred, ctx);
  realDivide(&r, &r, &v->cperA, ctx);
  const int error = requiredRate(v, &j);
  if(error != 0) {
    return error;
  }
  // At a zero rate the balance doesn't depend on pp/a, so no particular value can be singled out.
  if(zeroRate(&r)) {
    return TVM_NO_SOLUTION;
  }
  // When j equals r one payment period is one compounding period, so pp/a is cp/a itself and the
  // logarithms are skipped.
  realSubtract(&diff, &j, &r, ctx);
  if(zeroRate(&diff)) {
    realCopy(pperA, &v->cperA);
    return 0;
  }
  int32ToReal(&one, 1);
  realAdd(&t, &one, &r, ctx);
  if(isNegative(&t)) {
    return TVM_LOG_OF_NON_POSITIVE;
  }
  realAdd(&t, &one, &j, ctx);
  if(isNegative(&t)) {
    return TVM_LOG_OF_NON_POSITIVE;
  }
  ln1p(&j, &lj);
  if(realIsZero(&lj)) {
    return TVM_DIVISION_BY_ZERO;
  }
  ln1p(&r, &lr);
  realMultiply(&t, &v->cperA, &lr, ctx);
  realDivide(&t, &t, &lj, ctx);
  // The quotient is negative when r and j have opposite signs: growth can't come from a negative
  // rate, nor decay from a positive one, at any positive frequency.
  if(isNegative(&t)) {
    return TVM_NO_SOLUTION;
  }
  realCopy(pperA, &t);
  return 0;
}

// cp/a stands both inside the logarithm and as a factor, so it can't be isolated and is approached
// by a correction loop. TVM_ITERATE tells the caller that payments are present and the general
// root solver has to take over.
int calculateCPER(const tvmValues_t *v, real_t *cperA) {
  real_t j, cp, hundred, e, d, t, one, limit;
  if(realIsZero(&v->pperA)) {
    return TVM_PAYMENT_FREQUENCY_ZERO;
  }
  if(!realIsZero(&v->pmt)) {
    return TVM_ITERATE;
  }
  const int error = requiredRate(v, &j);
  if(error != 0) {
    return error;
  }
  int32ToReal(&hundred, 100);
  int32ToReal(&one, 1);
  stringToReal(&limit, "1e-36", ctx);
  // Starts at cp = pp, where the rate per payment period is simply I/(100·pp).
  realCopy(&cp, &v->pperA);
  for(int iteration = 0; iteration < 100; iteration++) {
    // e = (1 + I%/a/100/cp)^(cp/pp) − 1, the rate per payment period with cp
    realDivide(&t, &v->iA, &hundred, ctx);
    realDivide(&t, &t, &cp, ctx);
    ln1p(&t, &t);
    realMultiply(&t, &t, &cp, ctx);
    realDivide(&t, &t, &v->pperA, ctx);
    Kavlo_ExpM1(&t, &e, ctx);
    realSubtract(&d, &e, &j, ctx);
    if(realCompareAbsLessThan(&d, &limit)) {
      realCopy(cperA, &cp);
      return 0;
    }
    // cp = cp·(1 − d/(2j))
    realAdd(&t, &j, &j, ctx);
    // The relative error of e, halved, becomes the correction of cp: too high a rate lowers cp and
    // too low a rate raises it. With I = 12, pp = 12 and j = 0.009489, the first e is 0.01 and cp
    // moves from 12 to about 11.68.
    realDivide(&t, &d, &t, ctx);
    realSubtract(&t, &one, &t, ctx);
    realMultiply(&cp, &cp, &t, ctx);
    // A negative, infinite or NaN cp can't be used in the next round, so the loop goes back to its
    // starting value. The limit of 100 rounds still ends it, with TVM_NO_SOLUTION.
    if(isNegative(&cp) || realIsSpecial(&cp)) {
      realCopy(&cp, &v->pperA);
    }
  }
  return TVM_NO_SOLUTION;
}

// The closed form of the variable on the values v: 0 or a failure code
static int closedFormOf(calcRegister_t variable, const tvmValues_t *v, real_t *result) {
  switch(variable) {
    case RESERVED_VARIABLE_PV:      return calculatePV(v, result);
    case RESERVED_VARIABLE_FV:      return calculateFV(v, result);
    case RESERVED_VARIABLE_PMT:     return calculatePMT(v, result);
    case RESERVED_VARIABLE_NPPER:   return calculateNPPER(v, result);
    case RESERVED_VARIABLE_PPERONA: return calculatePPER(v, result);
    case RESERVED_VARIABLE_CPERONA: return calculateCPER(v, result);
    default:                        return TVM_INVALID_VARIABLE;
  }
}

// Writes the result to the variable and to X, overwriting X, so the caller lifts the stack
// beforehand as solveTvm does. On any failure code neither register has been touched.
int solveTvmVariable51(calcRegister_t variable) {
  tvmValues_t v;
  readTvmValues(&v);
  real_t result;
  int code = closedFormOf(variable, &v, &result);
  if(code == TVM_INVALID_VARIABLE) {
    return code;
  }
  real34_t result34;
  if(code == 0) {
    realToReal34(&result, &result34);
    // The test is made after the conversion because a working real can be finite and still exceed
    // a real34, whose largest exponent is 6144. NaN means that no answer exists, while infinity
    // means the answer is too large to store.
    if(real34IsSpecial(&result34)) {
      code = realIsNaN(&result) ? TVM_NO_SOLUTION : TVM_RESULT_OVERFLOWS;
    }
  }
  if(code != 0) {
    moreInfoOnError("In function solveTvmVariable51:", tvmErrorMessage(code), " Cannot compute TVM equation with current parameters", nullptr);
    return code;
  }
  reallocateRegister(variable, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  real34Copy(REGISTER_REAL34_DATA(variable), &result34);
  reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  real34Copy(REGISTER_REAL34_DATA(REGISTER_X), &result34);
  setSystemFlag(FLAG_ASLIFT);
  return 0;
}

// ---------------------------------------------------------------------------
// The TVM equation
// ---------------------------------------------------------------------------

bool tvmVariableHasDerivative(calcRegister_t variable) {
  return variable == RESERVED_VARIABLE_FV || variable == RESERVED_VARIABLE_IPONA || variable == RESERVED_VARIABLE_NPPER
      || variable == RESERVED_VARIABLE_PMT || variable == RESERVED_VARIABLE_PV;
}

// i := the rate per payment period for tvmEquation (a zero cp/a reads as
// cp/a = pp/a)
static void equationRate(const tvmValues_t *v, real_t *i) {
  real_t hundred, ratio, x;
  int32ToReal(&hundred, 100);
  // Starts with the plain rate I/(100·pp), which is final when cp = pp. Otherwise dividing it by
  // cp/pp below gives I/(100·cp), which is compounded over cp/pp periods.
  realDivide(i, &v->iA, &hundred, ctx);
  realDivide(i, i, &v->pperA, ctx);
  realDivide(&ratio, &v->cperA, &v->pperA, ctx);
  int32ToReal(&x, 1);
  if(!realIsZero(&ratio) && !realCompareEqual(&ratio, &x)) {
    realDivide(&x, i, &ratio, ctx);
    ln1p(&x, &x);
    realMultiply(&x, &x, &ratio, ctx);
    Kavlo_ExpM1(&x, i, ctx);
  }
}

// di/dI%/a = (1 + r)^(cp/pp − 1) / (100·pp/a), r = I%/a/100/cp/a
static void rateDerivative(const tvmValues_t *v, real_t *didI) {
  real_t hundred, one, r, ratio, x;
  int32ToReal(&hundred, 100);
  int32ToReal(&one, 1);
  realMultiply(didI, &hundred, &v->pperA, ctx);
  realDivide(didI, &one, didI, ctx);
  realDivide(&ratio, &v->cperA, &v->pperA, ctx);
  if(realIsZero(&ratio) || realCompareEqual(&ratio, &one)) {
    return;
  }
  realDivide(&r, &v->iA, &hundred, ctx);
  realDivide(&r, &r, &v->cperA, ctx);
  ln1p(&r, &x);
  realSubtract(&ratio, &ratio, &one, ctx);
  realMultiply(&x, &x, &ratio, ctx);
  realExp(&x, &x, ctx);
  realMultiply(didI, didI, &x, ctx);
}

// Answers how far the cash flows are from balancing when the variable takes the value in ioVal,
// which is then replaced by that residual; a root is the wanted solution. No register is written.
// For PV = 1000, n = 12, i = 0.01, FV = 0 in END mode, the residual is near 0 at PMT = −88.85.
void tvmEquation(calcRegister_t variable, real_t *ioVal, real_t *derivative) {
  tvmEquationCount++;
  // A caller asking for the derivative by I%/a moves the rate with each trial value, so the cached
  // one is dropped even if tvmIChanges is not set.
  if(derivative != nullptr && variable == RESERVED_VARIABLE_IPONA) {
    tvmIKnown = false;
  }
  tvmValues_t v;
  readTvmValues(&v);
  // Points at the field of the local snapshot that the trial value replaces; the other six stay as
  // the registers hold them.
  real_t *const solved = variable == RESERVED_VARIABLE_FV      ? &v.fv
                       : variable == RESERVED_VARIABLE_IPONA   ? &v.iA
                       : variable == RESERVED_VARIABLE_NPPER   ? &v.n
                       : variable == RESERVED_VARIABLE_PPERONA ? &v.pperA
                       : variable == RESERVED_VARIABLE_PMT     ? &v.pmt
                       : variable == RESERVED_VARIABLE_PV      ? &v.pv
                       : variable == RESERVED_VARIABLE_CPERONA ? &v.cperA
                       : nullptr;
  if(solved == nullptr) {
    realSetNaN(ioVal);
    if(derivative != nullptr) {
      realSetNaN(derivative);
    }
    return;
  }
  realCopy(solved, ioVal);

  // While PV, FV, PMT or n is sought, the rate is the same for each trial, so its logarithm and
  // exponential are computed once per solve. This has to come after the trial value is placed in
  // v, because that value may be I%/a, pp/a or cp/a.
  if(!tvmIKnown || tvmIChanges) {
    equationRate(&v, &cachedRate);
    tvmIKnown = true;
  }
  const real_t *i = &cachedRate;
  real_t f, t, one;
  int32ToReal(&one, 1);

  // The general formula divides by i, so the limit for i → 0 is used instead. The derivative by
  // I%/a isn't worked out in this branch and is reported as NaN, as it is for pp/a and cp/a.
  if(realIsZero(i)) {
    // f = PV + n·PMT + FV
    realFMA(&f, &v.n, &v.pmt, &v.pv, ctx);
    realAdd(&f, &f, &v.fv, ctx);
    if(derivative != nullptr) {
      switch(variable) {
        case RESERVED_VARIABLE_PV:
        case RESERVED_VARIABLE_FV:    realCopy(derivative, &one);   break;
        case RESERVED_VARIABLE_PMT:   realCopy(derivative, &v.n);   break;
        case RESERVED_VARIABLE_NPPER: realCopy(derivative, &v.pmt); break;
        default:                      realSetNaN(derivative);       break;
      }
    }
    realCopy(ioVal, &f);
    return;
  }

  // E = (1+i)^−n, K = 1 − E, c = 1 + i in BEGIN mode; f = PV + c·PMT·K/i + FV·E
  real_t minusN, E, K, c;
  realMinus(&minusN, &v.n, ctx);
  powerOfOnePlus(i, &minusN, &E, &K);
  // powerOfOnePlus delivers E − 1, and the sign change makes it K. Taking K from there instead of
  // computing 1 − E keeps its digits when i·n is small.
  realMinus(&K, &K, ctx);
  paymentFactor(&v, i, &c);
  realMultiply(&t, &c, &v.pmt, ctx);
  realMultiply(&t, &t, &K, ctx);
  realDivide(&t, &t, i, ctx);
  realAdd(&f, &v.pv, &t, ctx);
  realFMA(&f, &v.fv, &E, &f, ctx);

  if(derivative != nullptr) {
    switch(variable) {
      case RESERVED_VARIABLE_PV:
        realCopy(derivative, &one);
        break;
      case RESERVED_VARIABLE_PMT:
        realMultiply(&t, &c, &K, ctx);
        realDivide(derivative, &t, i, ctx);
        break;
      case RESERVED_VARIABLE_FV:
        realCopy(derivative, &E);
        break;
      case RESERVED_VARIABLE_NPPER: {
        // ln1p(i)·(1+i)^−n·(c·PMT/i − FV)
        real_t l;
        ln1p(i, &l);
        realMultiply(&t, &c, &v.pmt, ctx);
        realDivide(&t, &t, i, ctx);
        realSubtract(&t, &t, &v.fv, ctx);
        realMultiply(&t, &t, &E, ctx);
        realMultiply(derivative, &t, &l, ctx);
        break;
      }
      // The slope by the rate per period is built first and scaled at the end by di/dI%/a. The
      // parts come from differentiating K/i and E, and BEGIN mode adds a product-rule term because
      // c also depends on i.
      case RESERVED_VARIABLE_IPONA: {
        // df/di: g = n·(1+i)^(−n−1)/i − K/i², in BEGIN mode g·(1+i) + K/i;
        // df/di = PMT·g − n·FV·(1+i)^(−n−1); then the chain rule di/dI%/a
        real_t onePlusI, En1, g, k2, didI;
        realAdd(&onePlusI, &one, i, ctx);
        realDivide(&En1, &E, &onePlusI, ctx);           // (1+i)^(−n−1)
        realMultiply(&g, &v.n, &En1, ctx);
        realDivide(&g, &g, i, ctx);
        realDivide(&k2, &K, i, ctx);
        realDivide(&t, &k2, i, ctx);
        realSubtract(&g, &g, &t, ctx);
        if(v.begin) {
          realFMA(&g, &g, &onePlusI, &k2, ctx);
        }
        realMultiply(&t, &v.n, &v.fv, ctx);
        realMultiply(&t, &t, &En1, ctx);
        realMultiply(&g, &g, &v.pmt, ctx);
        realSubtract(&g, &g, &t, ctx);
        rateDerivative(&v, &didI);
        realMultiply(derivative, &g, &didI, ctx);
        break;
      }
      default:
        realSetNaN(derivative);
        break;
    }
  }
  realCopy(ioVal, &f);
}

// ---------------------------------------------------------------------------
// The items
// ---------------------------------------------------------------------------

static bool isTvmVariable(uint16_t variable) {
  return variable == RESERVED_VARIABLE_FV || variable == RESERVED_VARIABLE_IPONA || variable == RESERVED_VARIABLE_NPPER
      || variable == RESERVED_VARIABLE_PPERONA || variable == RESERVED_VARIABLE_PMT || variable == RESERVED_VARIABLE_PV
      || variable == RESERVED_VARIABLE_CPERONA;
}

// Converts X to a real and stores it through the normal STO item. Each step can raise an error,
// and the ready flag is set only when all have passed, so a failed store doesn't turn the next key
// into a solve.
static void storeTvmVariable(calcRegister_t variable) {
  fnToReal(NOPARAM);
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  reallyRunFunction(ITM_STO, (uint16_t)variable);
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  // A new pp/a also overwrites cp/a, so a different compounding frequency must be stored after the
  // payment frequency.
  if(variable == RESERVED_VARIABLE_PPERONA) {
    reallyRunFunction(ITM_STO, RESERVED_VARIABLE_CPERONA);
    if(lastErrorCode != ERROR_NONE) {
      return;
    }
  }
  // From here on fnTvmVar solves for the chosen variable instead of storing into it.
  currentSolverStatus |= SOLVER_STATUS_READY_TO_EXECUTE;
  temporaryInformation = TI_SOLVER_VARIABLE;
  adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
  setSystemFlag(FLAG_ASLIFT);
}

// The starting guesses of the iterative solve, from the variable's value
static void initialGuesses(calcRegister_t variable, real34_t *g1, real34_t *g2) {
  // Works out two distinct guesses around the variable's present value, twice and half of it: 100
  // gives 200 and 50. Unreadable values count as zero, and special cases below replace pairs that
  // would be too close to zero to be useful.
  real34_t v, two, limit, fv, pv;
  if(!getRegisterAsReal34Quiet(variable, &v) || real34IsSpecial(&v)) {
    real34Zero(&v);
  }
  if(!getRegisterAsReal34Quiet(RESERVED_VARIABLE_FV, &fv)) {
    real34Zero(&fv);
  }
  if(!getRegisterAsReal34Quiet(RESERVED_VARIABLE_PV, &pv)) {
    real34Zero(&pv);
  }
  int32ToReal34(&two, 2);
  stringToReal34(&limit, "1e-4", &ctxtReal34);
  const real34_t *base = &v;
  // A value near zero gives no idea of scale, so the other of the two amounts supplies it.
  if(variable == RESERVED_VARIABLE_FV && real34CompareAbsLessThan(&fv, &limit)) {
    base = &pv;
  }
  else if(variable == RESERVED_VARIABLE_PV && real34CompareAbsLessThan(&pv, &limit)) {
    base = &fv;
  }
  real34Multiply(g1, base, &two, &ctxtReal34);
  real34Divide(g2, base, &two, &ctxtReal34);

  real34_t one, three;
  int32ToReal34(&one, 1);
  int32ToReal34(&three, 3);
  // Fixed pairs take over when the old value is too small to double and halve: 3 and 7 percent for
  // a rate, 2 and 1 for the periods, 24 and 9 for the frequencies.
  if(variable == RESERVED_VARIABLE_IPONA) {
    stringToReal34(&limit, "0.1", &ctxtReal34);
    if(real34CompareAbsLessThan(&v, &limit)) {
      int32ToReal34(g1, 3);
      int32ToReal34(g2, 7);
    }
  }
  else if(variable == RESERVED_VARIABLE_NPPER && real34CompareLessThan(&v, &one)) {
    int32ToReal34(g1, 2);
    int32ToReal34(g2, 1);
  }
  else if((variable == RESERVED_VARIABLE_PPERONA || variable == RESERVED_VARIABLE_CPERONA) && real34CompareLessThan(&v, &three)) {
    int32ToReal34(g1, 24);
    int32ToReal34(g2, 9);
  }

  // PV and FV usually lie on opposite sides of the cash flow, so if both now have the same sign
  // the guesses move to the other one.
  if((variable == RESERVED_VARIABLE_PV || variable == RESERVED_VARIABLE_FV) && !real34IsZero(&pv) && !real34IsZero(&fv)
     && real34IsNegative(&pv) == real34IsNegative(&fv)) {
    real34ChangeSign(g1);
    real34ChangeSign(g2);
  }
  // The limit is set again because the I%/a branch may have changed it to 0.1. If both guesses are
  // nearly zero, as for a variable and partner of 0, g2 becomes 1 so that the search has an
  // interval.
  stringToReal34(&limit, "1e-4", &ctxtReal34);
  if(real34CompareAbsLessThan(g1, &limit) && real34CompareAbsLessThan(g2, &limit)) {
    int32ToReal34(g2, 1);
  }
}

// The guesses of the next attempt
static void nextGuesses(int attempt, real34_t *g1, real34_t *g2) {
  real34_t t;
  if(real34IsNegative(g2)) {
    int32ToReal34(&t, -2);
  }
  else {
    int32ToReal34(&t, 1);
  }
  real34Add(g2, g2, &t, &ctxtReal34);
  int32ToReal34(&t, 3);
  real34Multiply(g2, g2, &t, &ctxtReal34);
  if(attempt == 1 || attempt == 4) {
    real34ChangeSign(g2);
  }
  if(real34IsNegative(g1)) {
    stringToReal34(&t, "-0.5", &ctxtReal34);
  }
  else {
    int32ToReal34(&t, 2);
  }
  real34Add(g1, g1, &t, &ctxtReal34);
  int32ToReal34(&t, 2);
  real34Multiply(g1, g1, &t, &ctxtReal34);
}

// The stack as before the solve, the variable as before, and the error
static void failSolve(calcRegister_t variable, bool hadOldValue, const real34_t *oldValue, uint8_t error) {
  lastErrorCode = ERROR_NONE;
  fnUndo(NOPARAM);
  if(hadOldValue) {
    reallocateRegister(variable, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
    real34Copy(REGISTER_REAL34_DATA(variable), oldValue);
  }
  displayCalcErrorMessage(error, REGISTER_Z, REGISTER_X);
}

// Tries the closed form, then up to six searches from widening guesses. The undo copy is taken
// before the lift, so failSolve can bring back the stack as the user left it, while a success puts
// the result into the lifted X.
static void solveTvm(calcRegister_t variable) {
  saveForUndo();
  thereIsSomethingToUndo = true;
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  tvmIKnown = false;
  real34_t oldValue;
  // The old value has to be saved before the search, because the root solver writes its points
  // into the variable.
  const bool hadOldValue = getRegisterDataType(variable) == dtReal34;
  if(hadOldValue) {
    real34Copy(&oldValue, REGISTER_REAL34_DATA(variable));
  }

  // The closed form first; its failure goes to the iterative solver, but a
  // result beyond the number range has no finite root to find
  if(variable != RESERVED_VARIABLE_IPONA) {
    const int code = solveTvmVariable51(variable);
    if(code == 0) {
      temporaryInformation = TI_SOLVER_VARIABLE;
      adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
      setSystemFlag(FLAG_ASLIFT);
      return;
    }
    // solveTvmVariable51 returns only the code, so the closed form is run again to learn the sign
    // of the result. It sees the same inputs, as an overflow writes no register.
    if(code == TVM_RESULT_OVERFLOWS) {
      tvmValues_t v;
      real_t result;
      readTvmValues(&v);
      closedFormOf(variable, &v, &result);
      failSolve(variable, hadOldValue, &oldValue, isNegative(&result) ? ERROR_OVERFLOW_MINUS_INF : ERROR_OVERFLOW_PLUS_INF);
      moreInfoOnError("In function fnTvmVar:", "the result is beyond the number range", nullptr, nullptr);
      return;
    }
    // Clears what the closed form may have left behind, so that the abort test in the loop below
    // doesn't read an earlier error.
    lastErrorCode = ERROR_NONE;
  }

  // Has to be set before the first search, since it decides whether tvmEquation may keep the rate
  // between evaluations.
  tvmIChanges = variable == RESERVED_VARIABLE_IPONA || variable == RESERVED_VARIABLE_PPERONA || variable == RESERVED_VARIABLE_CPERONA;
  real34_t g1, g2;
  initialGuesses(variable, &g1, &g2);

  int result = SOLVER_RESULT_OTHER_FAILURE;
  for(int attempt = 0; attempt < 6; attempt++) {
    real34_t resZ, resY, resX;
    const real34_t keptG1 = g1, keptG2 = g2;
    result = solver(variable, &g1, &g2, &resZ, &resY, &resX);
    // A search can report success with an infinite or NaN root. That is turned into a failure
    // below, so the next pair of guesses is tried.
    if(result == SOLVER_RESULT_NORMAL && !real34IsSpecial(&resX)) {
      reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
      real34Copy(REGISTER_REAL34_DATA(REGISTER_X), &resX);
      reallocateRegister(variable, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
      real34Copy(REGISTER_REAL34_DATA(variable), &resX);
      temporaryInformation = TI_SOLVER_VARIABLE;
      thereIsSomethingToUndo = false;
      adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
      setSystemFlag(FLAG_ASLIFT);
      return;
    }
    if(result == SOLVER_RESULT_NORMAL) {
      result = SOLVER_RESULT_OTHER_FAILURE;
    }
    // New guesses can't help when the function doesn't depend on the variable, and an abort by the
    // user must end all attempts, not just the current one.
    if(result == SOLVER_RESULT_CONSTANT || result == SOLVER_RESULT_ABORTED || lastErrorCode == ERROR_SOLVER_ABORT) {
      break;
    }
    g1 = keptG1;
    g2 = keptG2;
    nextGuesses(attempt, &g1, &g2);
  }

  const bool aborted = result == SOLVER_RESULT_ABORTED || lastErrorCode == ERROR_SOLVER_ABORT;
  failSolve(variable, hadOldValue, &oldValue, aborted ? ERROR_SOLVER_ABORT : ERROR_NO_ROOT_FOUND);
  moreInfoOnError("In function fnTvmVar:", "cannot compute TVM equation", "with current parameters", nullptr);
}

// One key does both jobs. By hand, the first use stores X and marks the solver ready, and with
// that mark set the key solves. In a running or paused program it solves whether or not the mark
// is set.
void fnTvmVar(uint16_t variable) {
  if(!isTvmVariable(variable)) {
    displayBugScreen("In function fnTvmVar: this variable is not intended for TVM application!");
    return;
  }
  // With this status set, the root solver's evaluations of a TVM variable go to tvmEquation
  // instead of the current equation or program.
  currentSolverStatus |= SOLVER_STATUS_TVM_APPLICATION;
  currentSolverVariable = (calcRegister_t)variable;
  tvmIKnown = false;
  const bool solves = (currentSolverStatus & SOLVER_STATUS_READY_TO_EXECUTE) || programRunStop == PGM_RUNNING || programRunStop == PGM_PAUSED;
  if(solves) {
    solveTvm((calcRegister_t)variable);
  }
  else {
    storeTvmVariable((calcRegister_t)variable);
  }
}

// The payment mode lives only in the system flag, which readTvmValues reads afresh, so a change
// takes effect at the next solve.
void fnTvmBeginMode(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  clearSystemFlag(FLAG_ENDPMT);
}

void fnTvmEndMode(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  setSystemFlag(FLAG_ENDPMT);
}

// Gives the yearly rate that compounding really yields, from I%/a and cp/a; pp/a plays no part. I
// = 12 with cp = 12 gives 1.01^12 − 1, about 12.6825 percent.
void fnEff(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  real_t iA, cperA;
  if(!getRegisterAsRealQuiet(RESERVED_VARIABLE_IPONA, &iA) || !getRegisterAsRealQuiet(RESERVED_VARIABLE_CPERONA, &cperA)
     || realIsSpecial(&iA) || realIsSpecial(&cperA) || realIsZero(&cperA)) {
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnEff:", "cannot compute EFF%/a ", "with parameter cp/a = 0", nullptr);
    return;
  }
  // EFF = 100·((1 + I%/a/100/cp)^cp − 1)
  real_t x, hundred;
  int32ToReal(&hundred, 100);
  realDivide(&x, &iA, &hundred, &ctxtReal39);
  realDivide(&x, &x, &cperA, &ctxtReal39);
  ln1p(&x, &x);
  realMultiply(&x, &x, &cperA, ctx);
  Kavlo_ExpM1(&x, &x, ctx);
  realMultiply(&x, &x, &hundred, ctx);
  // The stack moves only after the inputs have been accepted, so the out-of-range error leaves it
  // in place. The result needs a new level because the inputs come from variables, not from X.
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  convertRealToReal34ResultRegister(&x, REGISTER_X);
  temporaryInformation = TI_TVM_EFF;
  adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
}

// The inverse of fnEff: it takes the effective rate from X, and 12.6825 with cp/a = 12 leads back
// to about 12. The result replaces X instead of lifting the stack, and is also stored in I%/a for
// later solves.
void fnEffToI(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  real_t eff, cperA;
  if(!getRegisterAsRealQuiet(REGISTER_X, &eff) || !getRegisterAsRealQuiet(RESERVED_VARIABLE_CPERONA, &cperA)
     || realIsSpecial(&eff) || realIsSpecial(&cperA) || realIsZero(&cperA) || isNegative(&eff)) {
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnEffToI:", "cannot compute I%/a ", "with cp/a = 0 or EFF/a < 0", nullptr);
    return;
  }
  // I%/a = 100·cp·((1 + EFF/100)^(1/cp) − 1)
  real_t x, hundred;
  int32ToReal(&hundred, 100);
  realDivide(&x, &eff, &hundred, ctx);
  ln1p(&x, &x);
  realDivide(&x, &x, &cperA, ctx);
  Kavlo_ExpM1(&x, &x, ctx);
  realMultiply(&x, &x, &cperA, ctx);
  realMultiply(&x, &x, &hundred, ctx);
  real34_t i34;
  realToReal34(&x, &i34);
  // Checked before either register is written, so a rate that doesn't fit leaves both I%/a and X
  // as they were.
  if(real34IsSpecial(&i34)) {
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnEffToI:", "cannot compute I%/a ", "the rate is beyond the number range", nullptr);
    return;
  }
  reallocateRegister(RESERVED_VARIABLE_IPONA, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  real34Copy(REGISTER_REAL34_DATA(RESERVED_VARIABLE_IPONA), &i34);
  reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  real34Copy(REGISTER_REAL34_DATA(REGISTER_X), &i34);
  temporaryInformation = TI_TVM_IA;
  adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
}
