/*
 * Answers order and equality questions about decimal numbers, tests for integers, and builds and
 * applies tolerances. The compare helpers reduce a pair of operands to a comparison_t, and the
 * public predicates read their answer from its two flags. The magnitude predicates and
 * realIsAnInteger first check that an operand fits a 159-digit temporary. The Kavlo tests form an
 * error in the caller's context and judge it with the same predicates, while the tolerance
 * builders depend on the significantDigits and fractionDigits settings.
 */
#include "mathematics/comparisonReals.h"
#include "core/calculatorSettings.h"

#include "core/error.h"

#include <cstdio>

namespace {

// The two properties of a compare result.
struct comparison_t {
  bool negative;
  bool zero;
};

comparison_t compare34(const real34_t *a, const real34_t *b, bool magnitudes) {
  real34_t result;
  if(magnitudes) {
    // The signs are cleared on local copies, so -5 and 5 compare as equal while a and b stay as
    // they were.
    real34_t absA, absB;
    real34CopyAbs(&absA, a);
    real34CopyAbs(&absB, b);
    real34Compare(&result, &absA, &absB, &ctxtReal34);
  }
  else {
    real34Compare(&result, a, b, &ctxtReal34);
  }
  return {real34IsNegative(&result), real34IsZero(&result)};
}

// A private copy of ctxtReal75 with the precision of the longer operand.
realContext_t workingContext(const real_t *a, const real_t *b) {
  // Copied by value, so the wider precision, the cleared traps and the status flags of later
  // operations stay out of the shared context.
  realContext_t ctx = ctxtReal75;
  if(a->digits > ctx.digits) {
    ctx.digits = a->digits;
  }
  if(b != nullptr && b->digits > ctx.digits) {
    ctx.digits = b->digits;
  }
  // With no traps set, a decNumber condition is recorded in this context's status and raises no
  // signal.
  ctx.traps = 0;
  return ctx;
}

comparison_t compareWorking(const real_t *a, const real_t *b) {
  // A NaN propagates: the result is a NaN with the sign of the first NaN
  // operand. Answered here so that no payload has to fit a temporary.
  if(decNumberIsNaN(a) || decNumberIsNaN(b)) {
    return {decNumberIsNegative(decNumberIsNaN(a) ? a : b), false};
  }
  realContext_t ctx = workingContext(a, b);
  real_t result;  // one digit is enough for -1, 0, 1 or a NaN without payload
  decNumberCompare(&result, a, b, &ctx);
  return {decNumberIsNegative(&result), decNumberIsZero(&result)};
}

// Guards the fixed real159_t temporaries: decNumberCopyAbs copies digits without rounding, so a
// longer operand would run past their storage. An operand of 159 digits passes; one of 160 brings
// up the bug screen and makes the calling predicate false.
bool exceeds159Digits(const real_t *x, const char *predicate) {
  if(x->digits <= 159) {
    return false;
  }
  char text[80];
  snprintf(text, sizeof(text), "Exceed %d digits :%s", 159, predicate);
  displayBugScreen(text);
  return true;
}

// Returns false without writing *result when an operand is too long, so callers must test the
// return value first. Clearing the sign applies to a NaN too: it ends as neither negative nor
// zero, which reads as greater.
bool compareMagnitudes(const real_t *a, const real_t *b, const char *predicate, comparison_t *result) {
  if(exceeds159Digits(a, predicate) || exceeds159Digits(b, predicate)) {
    return false;
  }
  real159_t absA, absB;
  decNumberCopyAbs((real_t *)&absA, a);
  decNumberCopyAbs((real_t *)&absB, b);
  *result = compareWorking((const real_t *)&absA, (const real_t *)&absB);
  return true;
}

}  // namespace

bool real34CompareEqual(const real34_t *a, const real34_t *b) {
  return compare34(a, b, false).zero;
}

bool real34CompareAbsEqual(const real34_t *a, const real34_t *b) {
  return compare34(a, b, true).zero;
}

bool real34CompareGreaterThan(const real34_t *a, const real34_t *b) {
  const comparison_t c = compare34(a, b, false);
  return !c.negative && !c.zero;
}

// Answered as "not less": 5 against 5 gives a zero result, which is not below, so the answer is
// true.
bool real34CompareGreaterEqual(const real34_t *a, const real34_t *b) {
  const comparison_t c = compare34(a, b, false);
  return !(c.negative && !c.zero);
}

bool real34CompareLessThan(const real34_t *a, const real34_t *b) {
  const comparison_t c = compare34(a, b, false);
  return c.negative && !c.zero;
}

bool real34CompareLessEqual(const real34_t *a, const real34_t *b) {
  const comparison_t c = compare34(a, b, false);
  return c.negative || c.zero;
}

bool real34CompareAbsGreaterThan(const real34_t *a, const real34_t *b) {
  const comparison_t c = compare34(a, b, true);
  return !c.negative && !c.zero;
}

bool real34CompareAbsLessThan(const real34_t *a, const real34_t *b) {
  const comparison_t c = compare34(a, b, true);
  return c.negative && !c.zero;
}

bool realCompareEqual(const real_t *a, const real_t *b) {
  return compareWorking(a, b).zero;
}

bool realCompareGreaterEqual(const real_t *a, const real_t *b) {
  const comparison_t c = compareWorking(a, b);
  return !(c.negative && !c.zero);
}

// With a NaN operand, a positive sign makes this true and realCompareLessThan false, a negative
// sign the reverse. Callers that want NaN to fail must test for it beforehand.
bool realCompareGreaterThan(const real_t *a, const real_t *b) {
  const comparison_t c = compareWorking(a, b);
  return !c.negative && !c.zero;
}

bool realCompareLessEqual(const real_t *a, const real_t *b) {
  const comparison_t c = compareWorking(a, b);
  return c.negative || c.zero;
}

bool realCompareLessThan(const real_t *a, const real_t *b) {
  const comparison_t c = compareWorking(a, b);
  return c.negative && !c.zero;
}

// The && keeps c from being read when compareMagnitudes has left it unset; the other two magnitude
// predicates rely on the same order.
bool realCompareAbsEqual(const real_t *a, const real_t *b) {
  comparison_t c;
  return compareMagnitudes(a, b, "realCompareAbsEqual", &c) && c.zero;
}

bool realCompareAbsGreaterThan(const real_t *a, const real_t *b) {
  comparison_t c;
  return compareMagnitudes(a, b, "realCompareAbsGreaterThan", &c) && !c.negative && !c.zero;
}

bool realCompareAbsLessThan(const real_t *a, const real_t *b) {
  comparison_t c;
  return compareMagnitudes(a, b, "realCompareAbsLessThan", &c) && c.negative && !c.zero;
}

bool real34IsAnInteger(const real34_t *x) {
  if(real34IsNaN(x) || real34IsInfinite(x)) {
    return false;
  }
  real34_t truncated, difference;
  // Truncating toward zero leaves the fraction as the difference: -2.5 becomes -2 and leaves -0.5,
  // so it is no integer.
  real34ToIntegralValue(&truncated, x, &ctxtReal34, DEC_ROUND_DOWN);
  real34Subtract(&difference, x, &truncated, &ctxtReal34);
  return real34IsZero(&difference);
}

bool realIsAnInteger(const real_t *x) {
  if(exceeds159Digits(x, "realIsAnInteger")) {
    return false;
  }
  if(decNumberIsNaN(x)) {
    return false;
  }
  // An infinity must be answered before the subtraction, because infinity minus infinity is a NaN
  // and would not test as zero.
  if(decNumberIsInfinite(x)) {
    return true;
  }
  // The precision covers all digits of x, so the subtraction cannot round a small fraction away.
  realContext_t ctx = workingContext(x, nullptr);
  real159_t truncated, difference;
  realToIntegralValue(x, (real_t *)&truncated, DEC_ROUND_DOWN, &ctx);
  decNumberSubtract((real_t *)&difference, x, (real_t *)&truncated, &ctx);
  return decNumberIsZero((real_t *)&difference);
}

static real_t *powerOfTenTimes(int32_t i, int32_t n, real_t *tol) {
  decNumberFromInt32(tol, i);
  // Lowering the exponent scales by a power of ten exactly, with no division or rounding: i = 2
  // and n = 34 give 2E-34.
  tol->exponent -= n;
  return tol;
}

real_t *convergenceTolerence(real_t *tol) {
  // A setting of 5 gives 1E-5, while 0 and 34 both lie outside the range and give 1E-32.
  const int32_t n = (significantDigits >= 1 && significantDigits <= 31) ? significantDigits : 32;
  return powerOfTenTimes(1, n, tol);
}

real_t *irfractionTolerence(int32_t i, real_t *tol) {
  const int32_t n = (fractionDigits >= 1 && fractionDigits <= 33) ? fractionDigits : 34;
  return powerOfTenTimes(i, n, tol);
}

real_t *fractionTolerence(real_t *tol) {
  return irfractionTolerence(2, tol);
}

int32_t realGetExponentComp(const real_t *x) {
  if(decNumberIsZero(x)) {
    return -999999;
  }
  // 123.45 is held as 12345 with exponent -2, so the result is 5 - 2 - 1 = 2, as in 1.2345E2.
  return x->digits + x->exponent - 1;
}

// x is the reference: x = 200 and y = 201 give an error of 0.005. A zero x cannot be divided by,
// so |y| itself is then the error. Taking the absolute value also clears the sign of a NaN, which
// makes the test false.
bool Kavlo_RelativeError(const real_t *x, const real_t *y, const real_t *tol, realContext_t *ctx) {
  real_t error;
  if(decNumberIsZero(x)) {
    decNumberCopyAbs(&error, y);
    return realCompareLessThan(&error, tol);
  }
  decNumberSubtract(&error, x, y, ctx);
  decNumberDivide(&error, &error, x, ctx);
  decNumberCopyAbs(&error, &error);
  return realCompareLessThan(&error, tol);
}

bool Kavlo_AbsoluteError(const real_t *x, const real_t *y, const real_t *tol, realContext_t *ctx) {
  real_t difference;
  decNumberSubtract(&difference, x, y, ctx);
  return realCompareAbsLessThan(&difference, tol);
}

bool Kavlo_ComplexAbsError(const real_t *xr, const real_t *xi, const real_t *yr, const real_t *yi, const real_t *tol, realContext_t *ctx) {
  real_t a, b, m;
  realSubtract(&a, xr, yr, ctx);
  realSubtract(&b, xi, yi, ctx);
  realMultiply(&m, &a, &a, ctx);
  realFMA(&m, &b, &b, &m, ctx);
  realSquareRoot(&m, &m, ctx);
  // The NaN test is needed because realCompareLessThan would answer true for a NaN with a negative
  // sign.
  return !realIsNaN(&m) && realCompareLessThan(&m, tol);
}
