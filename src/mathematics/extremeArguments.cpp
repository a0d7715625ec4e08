#include "mathematics/extremeArguments.h"

#include "constants.h"
#include "core/typeDefinitions.h"
#include "mathematics/logarithmKernels.h"

#include <cstring>

namespace {

constexpr int32_t MAX_DIGITS = 34;

// The exponent of the leading digit of a finite non-zero x: 10^E <= |x| < 10^(E+1).
int32_t leadingExponent(const real_t *x) {
  return x->exponent + x->digits - 1;
}

bool finiteNonZero(const real_t *x) {
  return !realIsSpecial(x) && !realIsZero(x) && x->digits <= MAX_DIGITS;
}

// r := x * 10^-shift, exactly.
void scaledDown(const real_t *x, int32_t shift, real_t *r) {
  realCopy(r, x);
  r->exponent -= shift;
}

// Whether a and b are the same digits, exponent and sign.
bool sameRepresentation(const real_t *a, const real_t *b) {
  return a->digits == b->digits && a->exponent == b->exponent && a->bits == b->bits
         && std::memcmp(a->lsu, b->lsu, REAL_UNITS_FOR_DIGITS(a->digits) * sizeof(decNumberUnit)) == 0;
}

// center -+ offset rounded to ctx, each once from the exact sum. For an
// interval that holds the true value strictly inside: rounding is
// monotone, so when both ends round alike the value rounds to that number
// too. False (res untouched) when they differ.
bool roundedAlike(const real_t *center, const real_t *offset, real_t *res, realContext_t *ctx) {
  real_t a, b;
  realSubtract(&a, center, offset, ctx);
  realAdd(&b, center, offset, ctx);
  if(!sameRepresentation(&a, &b)) {
    return false;                               // (or equal in value only: declined all the same)
  }
  realCopy(res, &a);
  return true;
}

// v := +-pi/2 to 75 digits, w := 1E-50.
void quarterTurnAndMargin(bool negative, real_t *v, real_t *w) {
  realCopy(v, const75_piOn2);
  if(negative) {
    realSetNegativeSign(v);
  }
  int32ToReal(w, 1);
  w->exponent = -50;
}

// res := +-pi/2 -+ 1E-50 rounded alike to ctx (roundedAlike). The answer
// depends on the digits, the rounding mode and the sign alone; the last one
// asked for each sign is kept, so that a run of huge arguments costs no
// decimal arithmetic.
bool quarterTurn(bool negative, real_t *res, realContext_t *ctx) {
  struct memo_t {
    bool           valid, answered;
    int32_t        digits;
    enum rounding  round;
    real_t         value;
  };
  static memo_t memo[2];
  memo_t &m = memo[negative];
  if(!m.valid || m.digits != ctx->digits || m.round != ctx->round) {
    real_t v, w;
    quarterTurnAndMargin(negative, &v, &w);
    m.answered = roundedAlike(&v, &w, &m.value, ctx);
    m.digits = ctx->digits;
    m.round = ctx->round;
    m.valid = true;
  }
  if(m.answered) {
    realCopy(res, &m.value);
  }
  return m.answered;
}

// res := (negative ? -pi/2 : pi/2) - atan q rounded to ctx, for a q within
// 1E-55 of the true one and |q| <= 1E-17, or for a null q when the true
// one is below 1E-52 in magnitude.
//
// atan q = q - q^3/3 + ..., so the value lies within |q|^3/3 <= 3.4E-52 of
// v = +-pi/2 - q; the 75-digit pi/2 and the 75-digit difference add at most
// 1E-74 each, the quotient 1E-55: the interval v -+ 1E-50 holds the value
// strictly inside, and roundedAlike decides. With a null q, v = +-pi/2 and
// the value lies within 1E-52 + 1E-74 of it.
bool nearQuarterTurn(const real_t *q, bool negative, real_t *res, realContext_t *ctx) {
  if(q == nullptr) {
    return quarterTurn(negative, res, ctx);
  }
  real_t v, w;
  quarterTurnAndMargin(negative, &v, &w);
  realContext_t wide = wideContext(ctx, 75);
  realSubtract(&v, &v, q, &wide);
  return roundedAlike(&v, &w, res, ctx);
}

// The quotient n / d to 40 digits (within 10^-39 of it, relatively), with
// whether it is exact.
bool quotient40(const real_t *n, const real_t *d, real_t *q, realContext_t *ctx) {
  realContext_t wide = wideContext(ctx, 40);
  realDivide(q, n, d, &wide);
  return (wide.status & DEC_Inexact) == 0;
}

}  // namespace

// Why the proxy x (1 -+ 1E-40) rounds as f(x) does. Let 10^E <= |x| <
// 10^(E+1), E <= -19, and let ctx keep p <= 34 digits. Every number of p
// digits and every midpoint between two of them (the points where the
// rounding of any mode changes) has at most 35 digits. x has at most 34, so
// it lies on the 35-digit grid itself, and every other point of that grid is
// at least |x| 1E-35 away (10^(E-34) > |x| 1E-35 within the decade, and
// 10^(E-35) = |x| 1E-35 below x = 10^E). f(x) differs from x by less than
// |x| (|c| x^2 + ...) < |x| 1E-36 and lies strictly on the given side of x;
// so does the proxy, |x| 1E-40 from x. Neither half-open segment from x
// (excluded) to f(x) or to the proxy reaches a point where the rounding
// changes, and both lie in the same open gap next to x: every mode rounds
// f(x) and the proxy alike. The one subtraction (or addition) in ctx rounds
// the exact proxy once, and |x| >= 10^(emin+1) keeps the result normal.
bool Kavlo_TinyOdd34(const real_t *x, bool awayFromZero, real_t *res, realContext_t *ctx) {
  if(!finiteNonZero(x) || ctx->digits > MAX_DIGITS) {
    return false;
  }
  const int32_t e = leadingExponent(x);
  if(e > -19 || e <= ctx->emin) {
    return false;
  }
  real_t t;
  scaledDown(x, 40, &t);
  if(awayFromZero) {
    realAdd(res, x, &t, ctx);
  }
  else {
    realSubtract(res, x, &t, ctx);
  }
  return true;
}

bool Kavlo_Atan34(const real_t *x, real_t *res, realContext_t *ctx) {
  if(!finiteNonZero(x) || ctx->digits > MAX_DIGITS) {
    return false;
  }
  if(leadingExponent(x) < 17) {
    return Kavlo_TinyOdd34(x, false, res, ctx);
  }
  // atan x = +-pi/2 - atan(1/x), |1/x| <= 1E-17 (below 1E-52 from 1E52 on)
  if(leadingExponent(x) >= 52) {
    return nearQuarterTurn(nullptr, realIsNegative(x), res, ctx);
  }
  real_t q;
  quotient40(const_1, x, &q, ctx);
  return nearQuarterTurn(&q, realIsNegative(x), res, ctx);
}

bool Kavlo_Atan234(const real_t *y, const real_t *x, real_t *res, realContext_t *ctx) {
  if(!finiteNonZero(y) || !finiteNonZero(x) || ctx->digits > MAX_DIGITS) {
    return false;
  }
  const int32_t gap = leadingExponent(y) - leadingExponent(x);
  real_t q;
  if(gap >= 18) {
    // |x/y| < 10^(1 - gap) <= 1E-17, for either sign of x:
    // atan2(y, x) = +-pi/2 - atan(x/y), the sign of y's (|x/y| < 1E-52 from a gap of 53 on)
    if(gap >= 53) {
      return nearQuarterTurn(nullptr, realIsNegative(y), res, ctx);
    }
    quotient40(x, y, &q, ctx);
    return nearQuarterTurn(&q, realIsNegative(y), res, ctx);
  }
  if(gap > -20 || realIsNegative(x) || gap - 1 <= ctx->emin) {
    return false;                               // (the quotient's exponent is gap or gap - 1)
  }
  // x > 0 and |y/x| < 10^(gap + 1) <= 1E-19: atan2(y, x) = atan(y/x). An
  // exact quotient of at most 34 digits is an argument of the tiny rule;
  // otherwise q lies within |q| 1E-39 of y/x and atan(y/x) within
  // |y/x|^3/3 < |q| 4E-39 of it, strictly inside q -+ q 1E-38.
  if(quotient40(y, x, &q, ctx) && q.digits <= MAX_DIGITS) {
    return Kavlo_TinyOdd34(&q, false, res, ctx);
  }
  real_t offset;
  scaledDown(&q, 38, &offset);
  realSetPositiveSign(&offset);
  return roundedAlike(&q, &offset, res, ctx);
}

// ---- Degrees and grads ----
//
// In degrees and grads the arctangent is F atan, F = 180/pi or 200/pi, and
// the quarter turn Q = 90 or 100 is exact. Tiny and huge arguments answer
// by the same two rules as in radians, the factor folded in:
//   - where the value lies next to an exact number (Q, for huge arguments
//     from 1E35 on), by a proxy next to it on the same side;
//   - elsewhere by an interval around a 75-digit value that holds the true
//     one strictly inside, answered when both ends round alike.

namespace {

// The factor F of the mode to 40 digits (within 1E-39 of it, relatively;
// computed once), and Q.
bool unitOfMode(uint32_t mode, const real_t **factor, const real_t **quarter) {
  static real_t degrees, grads;
  static bool   ready = false;
  if(!ready) {
    realContext_t wide = wideContext(&ctxtReal75, 40);
    realDivide(&degrees, const_180, const75_pi, &wide);
    realDivide(&grads, const_200, const75_pi, &wide);
    ready = true;
  }
  if(mode == amDegree) {
    *factor  = &degrees;
    *quarter = const_90;
    return true;
  }
  if(mode == amGrad) {
    *factor  = &grads;
    *quarter = const_100;
    return true;
  }
  return false;
}

// res := the value next to +-Q on the side given, rounded to ctx: the proxy
// +-Q (1 -+ 1E-40). Q (90 or 100) lies on the 35-digit grid, and the grid's
// neighbours of Q are at least 1E-33 away (89.99...9, 90.00...01 and
// 99.99...9 of 35 digits, 100.0...01 1E-32 above 100); a value less than
// 1E-33 from Q on one side and the proxy lie in the same open gap next to
// Q, which no point where a rounding changes divides (see the tiny rule
// above): they round alike. F atan(r) < F |r| < 6.4E-34 for |r| <= 1E-35.
void nextToQuarter(const real_t *quarter, bool negative, bool above, real_t *res, realContext_t *ctx) {
  real_t q, t;
  realCopy(&q, quarter);
  if(negative) {
    realSetNegativeSign(&q);                    // before rounding: floor and ceiling are not symmetric
  }
  scaledDown(&q, 40, &t);                       // of q's sign: the sum is larger in magnitude
  if(above) {
    realAdd(res, &q, &t, ctx);
  }
  else {
    realSubtract(res, &q, &t, ctx);
  }
}

// res := +-Q - d rounded to ctx for d = F atan(r), 1E-36 < |r| <= 1E-17,
// from dApprox, within |d| 4E-39 of F r: atan r = r (1 - r^2/3 + ...) puts
// the value within |d| 4E-35 of +-Q - dApprox, and the 75-digit difference
// (below 1000) adds at most 5E-73, less than |d| 1E-35 (|d| > 5.7E-35): the
// interval -+ |d| 1E-34 holds it strictly inside.
bool nearQuarterInMode(const real_t *quarter, const real_t *dApprox, bool negative, real_t *res, realContext_t *ctx) {
  realContext_t wide = wideContext(ctx, 75);
  real_t v, w;
  realCopy(&v, quarter);
  if(negative) {
    realSetNegativeSign(&v);
  }
  realSubtract(&v, &v, dApprox, &wide);
  scaledDown(dApprox, 34, &w);
  realSetPositiveSign(&w);
  return roundedAlike(&v, &w, res, ctx);
}

// res := F t rounded to ctx for t within |t| 4E-37 of the arctangent of a
// tiny argument r (|atan r - r| < |r| 3.4E-37 for |r| < 1E-18; t is r, or
// r to 40 digits): F t to 40 digits, F itself to 40, lies within |F t|
// 5E-37 of the value, strictly inside -+ |F t| 1E-36.
bool tinyInMode(const real_t *factor, const real_t *t, real_t *res, realContext_t *ctx) {
  realContext_t wide = wideContext(ctx, 40);
  real_t v, w;
  realMultiply(&v, t, factor, &wide);
  scaledDown(&v, 36, &w);
  realSetPositiveSign(&w);
  return roundedAlike(&v, &w, res, ctx);
}

}  // namespace

bool Kavlo_AtanInMode34(const real_t *x, uint32_t mode, real_t *res, realContext_t *ctx) {
  if(mode == amRadian) {
    return Kavlo_Atan34(x, res, ctx);
  }
  const real_t *factor, *quarter;
  if(!unitOfMode(mode, &factor, &quarter) || !finiteNonZero(x) || ctx->digits > MAX_DIGITS) {
    return false;
  }
  const int32_t e = leadingExponent(x);
  if(e <= -19) {
    return e > ctx->emin && tinyInMode(factor, x, res, ctx);   // atan x = x (1 - x^2/3 + ...)
  }
  if(e < 17) {
    return false;
  }
  const bool negative = realIsNegative(x);
  if(e >= 35) {
    nextToQuarter(quarter, negative, false, res, ctx);   // |1/x| <= 1E-35
    return true;
  }
  real_t d;
  realContext_t wide = wideContext(ctx, 40);
  realDivide(&d, const_1, x, &wide);                     // (often short: 1 / x exact)
  realMultiply(&d, &d, factor, &wide);                   // F / x, within 3E-39 of it
  return nearQuarterInMode(quarter, &d, negative, res, ctx);
}

bool Kavlo_Atan2InMode34(const real_t *y, const real_t *x, uint32_t mode, real_t *res, realContext_t *ctx) {
  if(mode == amRadian) {
    return Kavlo_Atan234(y, x, res, ctx);
  }
  const real_t *factor, *quarter;
  if(!unitOfMode(mode, &factor, &quarter) || !finiteNonZero(y) || !finiteNonZero(x) || ctx->digits > MAX_DIGITS) {
    return false;
  }
  const int32_t gap = leadingExponent(y) - leadingExponent(x);
  if(gap >= 18) {
    // atan2(y, x) = +-Q - F atan(x/y), the sign of y's, |x/y| < 1E-17: the
    // value lies below Q in magnitude for x > 0, above it for x < 0
    if(gap >= 36) {
      nextToQuarter(quarter, realIsNegative(y), realIsNegative(x), res, ctx);   // |x/y| < 1E-35
      return true;
    }
    real_t d;
    realContext_t wide = wideContext(ctx, 40);
    realDivide(&d, x, y, &wide);                         // (often short: x / y exact)
    realMultiply(&d, &d, factor, &wide);                 // F x / y, within 3E-39 of it
    return nearQuarterInMode(quarter, &d, realIsNegative(y), res, ctx);
  }
  if(gap > -20 || realIsNegative(x) || gap - 1 <= ctx->emin) {
    return false;
  }
  real_t q;                                              // x > 0, |y/x| < 1E-19: F atan(y/x)
  quotient40(y, x, &q, ctx);
  return tinyInMode(factor, &q, res, ctx);
}
