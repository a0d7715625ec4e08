/*
 * Computes percentages of stack values and of the statistical sums. The work is split in two:
 * kernels calculate on real_t operands and answer false once they have raised an error, while the
 * fn items read the stack, save last X, call a kernel, write the result and finish with
 * adjustResult. Most two-operand items share dyadicPercentage; the mean rate of return reads three
 * registers and has its own sequence. Kernels with a divisor test it for zero first, and
 * FLAG_SPCRES then selects between an error and an infinity or NaN. The items on the sums check
 * that there is data before they use SIGMA_X and SIGMA_N.
 */
#include "mathematics/percentages.h"
#include "core/temporaryInformation.h"

#include "constants.h"
#include "core/adjustResult.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/stack.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/powersAndRoots.h"
#include "mathematics/matrix.h"
#include "statistics/stats.h"

namespace {

// Multiplies or divides by 100 exactly: the decimal exponent moves by two.
void scaleByHundred(real_t *x, int32_t direction) {
  // Infinities and NaN have no magnitude to shift, and zero would stay zero.
  if(!realIsSpecial(x) && !realIsZero(x)) {
    // No digit changes, so nothing is rounded: 25 x 10^-2 with direction 1 becomes 25 x 10^0, that
    // is 0.25 becomes 25.
    x->exponent += 2 * direction;
  }
}

// Reads X and Y, saves last X, runs the kernel and writes X; Y stays.
void dyadicPercentage(bool (*kernel)(const real_t *, const real_t *, real_t *, realContext_t *), realContext_t *context, uint8_t display) {
  real_t x, y, r;
  // The order matters: last X is saved only after both operands have been read, so a wrong type in
  // Y does not replace it.
  if(!getRegisterAsReal(REGISTER_X, &x) || !getRegisterAsReal(REGISTER_Y, &y) || !saveLastX()) {
    return;
  }
  // The kernel has raised its error by now, and X still holds the operand.
  if(!kernel(&x, &y, &r, context)) {
    return;
  }
  convertRealToResultRegister(&r, REGISTER_X, amNone);
  // TI_NO_INFO means the item has no label for its result, so temporaryInformation is left as it
  // is.
  if(display != TI_NO_INFO) {
    temporaryInformation = display;
  }
  adjustResult(REGISTER_X, false, true, REGISTER_X, REGISTER_Y, -1);
}

}  // namespace

bool zeroDivisorResult(const real_t *numerator, real_t *rReal, const char *function, const char *nonZeroText, const char *zeroText) {
  // The answer steers the caller: false means the error is raised and the item must stop, true
  // means rReal holds a special value to be written like any other result.
  if(!getSystemFlag(FLAG_SPCRES)) {
    displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
    moreInfoOnError(function, realIsZero(numerator) ? zeroText : nonZeroText, nullptr, nullptr);
    return false;
  }
  if(realIsZero(numerator)) {
    realCopy(rReal, const_NaN);
  }
  else {
    // The sign of the zero divisor plays no part: 5 over -0 gives plus infinity.
    realCopy(rReal, realIsNegative(numerator) ? const_minusInfinity : const_plusInfinity);
  }
  return true;
}

// ---------------------------------------------------------------------------
// Kernels
// ---------------------------------------------------------------------------

bool percentReal(const real_t *xReal, const real_t *yReal, real_t *rReal, realContext_t *realContext) {
  // With x = 15 and y = 200 the product 3000 is scaled to 30. There is no divisor, so this kernel
  // cannot fail and returns a bool just to fit dyadicPercentage.
  realMultiply(rReal, xReal, yReal, realContext);
  scaleByHundred(rReal, -1);
  return true;
}

bool percentTReal(const real_t *xReal, const real_t *yReal, real_t *rReal, realContext_t *realContext) {
  if(realIsZero(yReal)) {
    return zeroDivisorResult(xReal, rReal, "In function fnPercentT:", "cannot divide a real by y=0", "cannot divide x=0 by y=0");
  }
  // x = 50 out of y = 200 gives 0.25, scaled to 25.
  realDivide(rReal, xReal, yReal, realContext);
  scaleByHundred(rReal, 1);
  return true;
}

bool deltaPercentReal(const real_t *xReal, const real_t *yReal, real_t *rReal, realContext_t *realContext) {
  if(realIsZero(yReal)) {
    // x serves as the numerator because x - y equals x when y is zero.
    return zeroDivisorResult(xReal, rReal, "In function fnDeltaPercent:", "cannot divide a real by y=0", "cannot divide 0 by 0");
  }
  // rReal holds the difference while yReal is still needed, so the two must not be the same
  // variable. From y = 200 to x = 250 the steps are 50, 0.25 and 25.
  realSubtract(rReal, xReal, yReal, realContext);
  realDivide(rReal, rReal, yReal, realContext);
  scaleByHundred(rReal, 1);
  return true;
}

// Calculates 100 * ((x / y)^(1 / z) - 1), the constant rate per period that takes y to x in z
// periods. For x = 121, y = 100 and z = 2 the ratio is 1.21, its power 1.1 and the result 10.
bool percentMRR(const real_t *xReal, const real_t *yReal, const real_t *zReal, real_t *rReal, realContext_t *realContext) {
  if(realIsZero(yReal)) {
    return zeroDivisorResult(xReal, rReal, "In function fnPercentMRR:", "cannot divide a real by 0", "cannot divide x=0 by y=0");
  }
  real_t ratio, exponent;
  realDivide(&ratio, xReal, yReal, realContext);
  realDivide(&exponent, const_1, zReal, realContext);
  // A negative ratio has no real power unless 1/z is an integer.
  if(realIsNegative(&ratio) && !realIsZero(&ratio) && !realIsAnInteger(&exponent)) {
    if(!getSystemFlag(FLAG_SPCRES)) {
      displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
      moreInfoOnError("In function fnPercentMRR:", "cannot raise a negative ratio x/y to the power 1/z", nullptr, nullptr);
      return false;
    }
    realCopy(rReal, const_NaN);
    return true;
  }
  PowerReal(&ratio, &exponent, rReal, realContext);
  // For a ratio near 1 this subtraction cancels leading digits, which is why the context needs
  // more digits than the result keeps; the item passes ctxtReal75.
  realSubtract(rReal, rReal, const_1, realContext);
  scaleByHundred(rReal, 1);
  return true;
}

bool percentPlusMGReal(const real_t *xReal, const real_t *yReal, real_t *rReal, realContext_t *realContext) {
  real_t denominator;
  // Scaling works in place and xReal is const, hence the copy.
  realCopy(&denominator, xReal);
  scaleByHundred(&denominator, -1);
  realSubtract(&denominator, const_1, &denominator, realContext);
  // A margin of exactly 100 percent makes 1 - x / 100 zero. The numerator is y here, so its sign
  // decides the infinity.
  if(realIsZero(&denominator)) {
    return zeroDivisorResult(yReal, rReal, "In function fnPercentPlusMG:", "cannot divide a real by 0", "cannot divide 0 by 0");
  }
  // A cost of y = 80 with a margin of x = 20 gives 80 / 0.8 = 100, so the margin is a share of the
  // price and not of the cost.
  realDivide(rReal, yReal, &denominator, realContext);
  return true;
}

// ---------------------------------------------------------------------------
// Items
// ---------------------------------------------------------------------------

void fnPercent(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  dyadicPercentage(percentReal, &ctxtReal34, TI_NO_INFO);
}

void fnPercentT(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  dyadicPercentage(percentTReal, &ctxtReal39, TI_PERC);
}

void fnDeltaPercent(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  dyadicPercentage(deltaPercentReal, &ctxtReal39, TI_PERCD);
}

void fnPercentPlusMG(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  dyadicPercentage(percentPlusMGReal, &ctxtReal34, TI_NO_INFO);
}

void fnPercentMRR(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  real_t x, y, z, r;
  if(!saveLastX() || !getRegisterAsReal(REGISTER_X, &x) || !getRegisterAsReal(REGISTER_Y, &y) || !getRegisterAsReal(REGISTER_Z, &z)) {
    return;
  }
  if(!percentMRR(&x, &y, &z, &r, &ctxtReal75)) {
    return;
  }
  convertRealToResultRegister(&r, REGISTER_X, amNone);
  temporaryInformation = TI_PERC;
  adjustResult(REGISTER_X, true, true, REGISTER_X, REGISTER_Y, REGISTER_Z);
  // Three operands become one result, so a second level has to go after the one adjustResult
  // drops. An error from adjustResult skips this drop.
  if(lastErrorCode == ERROR_NONE) {
    fnDropY(NOPARAM);
  }
}

// ---------------------------------------------------------------------------
// Of the statistical sums
// ---------------------------------------------------------------------------

bool percentSigmaReal(const real_t *xReal, real_t *rReal, realContext_t *realContext) {
  // The sum is used without a check that data exists; the items call checkMinimumDataPoints before
  // they get here.
  if(realIsZero(SIGMA_X)) {
    // Zero over a zero total is not told apart: an infinity with the sign of x.
    if(!getSystemFlag(FLAG_SPCRES)) {
      displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
      moreInfoOnError("In function fnPercentSigma:", "cannot divide a real by 0", nullptr, nullptr);
      return false;
    }
    realCopy(rReal, realIsNegative(xReal) ? const_minusInfinity : const_plusInfinity);
    return true;
  }
  // x = 30 with a sum of 120 gives 0.25, scaled to 25.
  realDivide(rReal, xReal, SIGMA_X, realContext);
  scaleByHundred(rReal, 1);
  return true;
}

bool deltaPercentXmeanReal(const real_t *xReal, real_t *rReal, realContext_t *realContext) {
  real_t mean;
  // Needs at least one data point, since SIGMA_N is the divisor. A sum of 40 over 4 points gives
  // the mean 10, and x = 12 then deviates by 2 / 10, that is 20 percent.
  realDivide(&mean, SIGMA_X, SIGMA_N, &ctxtReal39);
  if(realIsZero(&mean)) {
    return zeroDivisorResult(xReal, rReal, "In function fnDeltaPercentXmean:", "cannot divide a real by y=0", "cannot divide 0 by 0");
  }
  realSubtract(rReal, xReal, &mean, realContext);
  realDivide(rReal, rReal, &mean, realContext);
  scaleByHundred(rReal, 1);
  return true;
}

namespace {

// Handler for elementwiseRema: it finds one element in X and replaces it by its share of the sum.
// After an error it leaves X unwritten.
void percentSigmaOfX(void) {
  real_t x, r;
  if(getRegisterAsReal(REGISTER_X, &x) && percentSigmaReal(&x, &r, &ctxtReal39)) {
    convertRealToResultRegister(&r, REGISTER_X, amNone);
  }
}

}  // namespace

void fnPercentSigma(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(!checkMinimumDataPoints(const_1)) {
    return;
  }
  // A real matrix branches off before the scalar read and is worked through element by element.
  // Last X is saved first, because the elements are overwritten in the process.
  if(getRegisterDataType(REGISTER_X) == dtReal34Matrix) {
    if(saveLastX()) {
      elementwiseRema(percentSigmaOfX);
      adjustResult(REGISTER_X, false, true, REGISTER_X, -1, -1);
    }
    return;
  }
  real_t x, r;
  if(!getRegisterAsReal(REGISTER_X, &x) || !saveLastX() || !percentSigmaReal(&x, &r, &ctxtReal39)) {
    return;
  }
  convertRealToResultRegister(&r, REGISTER_X, amNone);
  temporaryInformation = TI_PERC;
  adjustResult(REGISTER_X, false, true, REGISTER_X, -1, -1);
}

void fnDeltaPercentXmean(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  real_t x, r;
  // The chain stops at its first failure, so X is written only when the data check, the read, the
  // save and the kernel have all succeeded.
  if(!checkMinimumDataPoints(const_1) || !getRegisterAsReal(REGISTER_X, &x) || !saveLastX() || !deltaPercentXmeanReal(&x, &r, &ctxtReal75)) {
    return;
  }
  convertRealToResultRegister(&r, REGISTER_X, amNone);
  temporaryInformation = TI_PERCD;
  adjustResult(REGISTER_X, false, true, REGISTER_X, -1, -1);
}

void fnPcSigmaDeltaPcXmean(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  real_t x, share, deviation;
  if(!checkMinimumDataPoints(const_1) || !getRegisterAsReal(REGISTER_X, &x) || !saveLastX()) {
    return;
  }
  // Both results are ready before the stack moves, so an error in either kernel leaves X and Y in
  // place.
  if(!percentSigmaReal(&x, &share, &ctxtReal75) || !deltaPercentXmeanReal(&x, &deviation, &ctxtReal75)) {
    return;
  }
  // The lift makes room for the second result. X and Y are both overwritten afterwards, so the
  // operand remains only in last X. With a sum of 40 over 4 points, x = 12 leaves the share 30 in
  // Y and the deviation 20 in X.
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  convertRealToResultRegister(&share, REGISTER_Y, amNone);
  convertRealToResultRegister(&deviation, REGISTER_X, amNone);
  temporaryInformation = TI_PERCD2;
  // There are two results, so each register gets its own adjustResult.
  adjustResult(REGISTER_X, false, true, REGISTER_X, -1, -1);
  adjustResult(REGISTER_Y, false, true, REGISTER_Y, -1, -1);
}
