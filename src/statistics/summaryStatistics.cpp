/*
 * Turns the running sums kept by the statistics data code into means, deviations and covariances
 * without going back to the points. The item functions choose the sums and pass them to shared
 * routines, which put one result into X or a pair into X and Y. makeRoom has to succeed before
 * storeReal34 runs, because the latter writes into register storage that is already in place.
 * fnStatSX_SY, fnStatSXY, fnStatR and fnStatSMI push nothing and return their values through
 * pointers, so that other calculations can build on them.
 */
#include "statistics/summaryStatistics.h"

#include "constants.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/temporaryInformation.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/logarithmKernels.h"
#include "statistics/stats.h"

#include <initializer_list>

namespace {

// Room for one result (one lift) or two (a lift, stack lift enabled, a
// second lift). False when memory ran short (the error is raised).
bool makeRoom(int results) {
  // The first lift follows the current stack-lift flag; with the flag then set, the second one
  // pushes. An error at either lift ends the work before a result is written.
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return false;
  }
  setSystemFlag(FLAG_ASLIFT);
  if(results == 2) {
    liftStack();
    if(lastErrorCode != ERROR_NONE) {
      return false;
    }
  }
  return true;
}

void storeReal34(const real_t *value, calcRegister_t regist) {
  // The register is not reallocated, so it must already hold a real34 when this is called.
  realToReal34(value, REGISTER_REAL34_DATA(regist));
}

// q/d with q = n·Σx² - (Σx)², d = n·(n - 1): the sample variance, 0 when
// rounding leaves it negative.
void sampleVariance(const real_t *sumXX, const real_t *sumX, real_t *variance) {
  real_t square, nMinus1;
  // For the values 1, 2, 3 the sums are n = 3, Σx = 6 and Σx² = 14: 42 - 36 = 6, divided by 3 and
  // then by 2 gives 1. Callers ensure n is at least 2, as n = 1 would divide by zero.
  realMultiply(&square, sumX, sumX, &ctxtReal75);
  realMultiply(variance, SIGMA_N, sumXX, &ctxtReal75);
  realSubtract(variance, variance, &square, &ctxtReal75);
  realDivide(variance, variance, SIGMA_N, &ctxtReal75);
  realSubtract(&nMinus1, SIGMA_N, const_1, &ctxtReal75);
  realDivide(variance, variance, &nMinus1, &ctxtReal75);
  // The clamp keeps the square root the callers take from turning a tiny negative into NaN. A NaN
  // is left in place so that it shows in the result.
  if(realIsNegative(variance) && !realIsNaN(variance)) {
    realZero(variance);
  }
}

void setNaN(real_t *a, real_t *b = nullptr, real_t *c = nullptr, real_t *d = nullptr) {
  for(real_t *r : {a, b, c, d}) {
    if(r != nullptr) {
      realSetNaN(r);
    }
  }
}

}  // namespace

// Turns the mean of the logarithms back into a value: for 2 and 8 the mean logarithm is ln 4, and
// the result is 4. calculateMean passes the same variable as operand and result.
void geometricMeanTransform(const real_t *operand, real_t *result) {
  realExp(operand, result, &ctxtReal39);
}

void RMSMeanTransform(const real_t *operand, real_t *result) {
  realSquareRoot(result, operand, &ctxtReal39);
}

// Divides a sum by a count, then applies the optional transform. A null sumY means a single
// result; numberY is then not read and Y is not written. Both means are ready before the stack
// moves, and if there is no room neither is stored.
void calculateMean(int displayInfo, const real_t *sumX, const real_t *numberX, const real_t *sumY, const real_t *numberY,
                   meanTransform_t transform) {
  real_t meanX, meanY;
  realDivide(&meanX, sumX, numberX, &ctxtReal39);
  if(transform != nullptr) {
    transform(&meanX, &meanX);
  }
  if(sumY != nullptr) {
    realDivide(&meanY, sumY, numberY, &ctxtReal39);
    if(transform != nullptr) {
      transform(&meanY, &meanY);
    }
  }
  if(!makeRoom(sumY != nullptr ? 2 : 1)) {
    return;
  }
  storeReal34(&meanX, REGISTER_X);
  if(sumY != nullptr) {
    storeReal34(&meanY, REGISTER_Y);
  }
  temporaryInformation = (uint8_t)displayInfo;
}

// Forms Σx² - (Σx)²/n and divides it by n - 1 or n. For 1, 2, 3 that is 14 - 12 = 2, giving a
// sample deviation of 1 and a population deviation of about 0.816. The result goes straight into
// the register, so the caller must have made room.
void do_stddev(const real_t *sumXX, const real_t *sumX, const real_t *numberX, int sample, int rootn, int exp, int regIndex) {
  real_t mean, q, d, s;
  realDivide(&mean, sumX, numberX, &ctxtReal75);
  realChangeSign(&mean);
  // mean has its sign changed by now, so the fused multiply-add subtracts Σx times the mean from
  // Σx².
  realFMA(&q, sumX, &mean, sumXX, &ctxtReal75);
  if(sample) {
    realSubtract(&d, numberX, const_1, &ctxtReal75);
  }
  else {
    realCopy(&d, numberX);
  }
  realDivide(&s, &q, &d, &ctxtReal75);
  // Rounding can leave a value slightly below zero when all points agree; it becomes 0 instead of
  // the NaN a square root would give.
  if(!realIsNaN(&s) && (realIsNegative(&s) || realIsZero(&s))) {
    realZero(&s);
  }
  else {
    realSquareRoot(&s, &s, &ctxtReal75);
  }
  // This must come before the exponential: the geometric standard error is e raised to s/√n. For
  // 1, 2, 3 the plain standard error is 1/√3, about 0.577.
  if(rootn) {
    realSquareRoot(&d, numberX, &ctxtReal75);
    realDivide(&s, &s, &d, &ctxtReal75);
  }
  // Used with sums of logarithms, where the result is a factor: a deviation of 0 becomes 1.
  if(exp) {
    realExp(&s, &s, &ctxtReal75);
  }
  storeReal34(&s, (calcRegister_t)regIndex);
}

// Both coordinates share the one count. The number of points is not tested here; the item
// functions require at least 2 beforehand.
void calculateStandardDeviation(const real_t *sumX2, const real_t *sumX, const real_t *number, const real_t *sumY2,
                                const real_t *sumY, int sample, int rootn, int exp, int displayInfo) {
  if(!makeRoom(2)) {
    return;
  }
  do_stddev(sumX2, sumX, number, sample, rootn, exp, REGISTER_X);
  do_stddev(sumY2, sumY, number, sample, rootn, exp, REGISTER_Y);
  temporaryInformation = (uint8_t)displayInfo;
}

// y acts as the weight of x, so Σy takes the place of n, also under the root for the standard
// error. For x = 1 with weight 2 and x = 4 with weight 1, Σy = 3, Σxy = 6 and Σx²y = 18, leaving
// 18 - 12 = 6. The sample form gives √3 and the population form √2.
void calculateWeightedStandardDeviation(int sample, int rootn, int exp, int display) {
  if(!checkMinimumDataPoints(const_2)) {
    return;
  }
  // The sample forms divide by the count of weights less one: weights that
  // sum to 1 or less leave nothing to divide by, as for the weighted mean.
  if(sample != 0 && !realCompareGreaterThan(SIGMA_Y, const_1)) {
    displayCalcErrorMessage(ERROR_TOO_FEW_DATA, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function calculateWeightedStandardDeviation:", "The weights sum to 1 or less!", nullptr, nullptr);
    return;
  }
  if(!makeRoom(1)) {
    return;
  }
  do_stddev(SIGMA_SUM(SUM_X2Y), SIGMA_XY, SIGMA_Y, sample, rootn, exp, REGISTER_X);
  temporaryInformation = (uint8_t)display;
}

// With too few points the error is raised and the outputs become NaN, so a caller that carries on
// does not compute with unset values.
void fnStatSX_SY(real_t *SX, real_t *SY) {
  if(!checkMinimumDataPoints(const_2)) {
    setNaN(SX, SY);
    return;
  }
  sampleVariance(SIGMA_X2, SIGMA_X, SX);
  realSquareRoot(SX, SX, &ctxtReal75);
  sampleVariance(SIGMA_Y2, SIGMA_Y, SY);
  realSquareRoot(SY, SY, &ctxtReal75);
}

void fnStatSXY(real_t *SXY) {
  if(!checkMinimumDataPoints(const_2)) {
    setNaN(SXY);
    return;
  }
  real_t product, nMinus1;
  // The points (1, 2), (2, 4), (3, 6) give 3·28 - 6·12 = 12, then 4 and finally 2. There is no
  // clamp at zero as in sampleVariance, since a covariance may be negative.
  realMultiply(&product, SIGMA_X, SIGMA_Y, &ctxtReal75);
  realMultiply(SXY, SIGMA_N, SIGMA_XY, &ctxtReal75);
  realSubtract(SXY, SXY, &product, &ctxtReal75);
  realDivide(SXY, SXY, SIGMA_N, &ctxtReal75);
  realSubtract(&nMinus1, SIGMA_N, const_1, &ctxtReal75);
  realDivide(SXY, SXY, &nMinus1, &ctxtReal75);
}

// Also hands back the covariance and deviations it used, which fnStatSMI needs. If all x or all y
// are equal, a deviation is 0 and the division gives no finite r.
void fnStatR(real_t *RR, real_t *SXY, real_t *SX, real_t *SY) {
  if(!checkMinimumDataPoints(const_2)) {
    setNaN(RR, SXY, SX, SY);
    return;
  }
  fnStatSX_SY(SX, SY);
  fnStatSXY(SXY);
  realDivide(RR, SXY, SX, &ctxtReal75);
  realDivide(RR, RR, SY, &ctxtReal75);
}

void fnStatSMI(real_t *SMI) {
  real_t r, sxy, sx, sy;
  // Tested here although fnStatR tests again, so that SMI is set to NaN and the function ends
  // before the formula is worked out.
  if(!checkMinimumDataPoints(const_2)) {
    setNaN(SMI);
    return;
  }
  fnStatR(&r, &sxy, &sx, &sy);
  real_t r2, sx2, sy2, numerator, denominator;
  realMultiply(&r2, &r, &r, &ctxtReal75);
  realMultiply(&sx2, &sx, &sx, &ctxtReal75);
  realMultiply(&sy2, &sy, &sy, &ctxtReal75);
  realSubtract(&numerator, const_1, &r2, &ctxtReal75);
  realMultiply(&numerator, &numerator, &sx2, &ctxtReal75);
  realMultiply(&numerator, &numerator, &sy2, &ctxtReal75);
  // The result is the root of (1 - r²)·sx²·sy² / (sx² + r²·sy²). With r = 0, sx = 3 and sy = 2
  // this is √(36/9) = 2; with r = 1 it is 0.
  realFMA(&denominator, &r2, &sy2, &sx2, &ctxtReal75);
  realDivide(&numerator, &numerator, &denominator, &ctxtReal75);
  realSquareRoot(SMI, &numerator, &ctxtReal39);
}

void fnMeanXY(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(checkMinimumDataPoints(const_1)) {
    calculateMean(TI_MEANX_MEANY, SIGMA_X, SIGMA_N, SIGMA_Y, SIGMA_N, nullptr);
  }
}

void fnMeanX(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(checkMinimumDataPoints(const_1)) {
    calculateMean(TI_MEANX, SIGMA_X, SIGMA_N, nullptr, nullptr, nullptr);
  }
}

void fnGeometricMeanXY(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(checkMinimumDataPoints(const_1)) {
    calculateMean(TI_GEOMMEANX_GEOMMEANY, SIGMA_SUM(SUM_lnX), SIGMA_N, SIGMA_SUM(SUM_lnY), SIGMA_N, geometricMeanTransform);
  }
}

void fnHarmonicMeanXY(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(checkMinimumDataPoints(const_1)) {
    // The count is the dividend and the sum of reciprocals the divisor, the reverse of the other
    // means. For 2 and 6 this is 2 / (1/2 + 1/6) = 3.
    calculateMean(TI_HARMMEANX_HARMMEANY, SIGMA_N, SIGMA_SUM(SUM_1onX), SIGMA_N, SIGMA_SUM(SUM_1onY), nullptr);
  }
}

void fnRMSMeanXY(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(checkMinimumDataPoints(const_1)) {
    calculateMean(TI_RMSMEANX_RMSMEANY, SIGMA_X2, SIGMA_N, SIGMA_Y2, SIGMA_N, RMSMeanTransform);
  }
}

void fnWeightedMeanX(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // The sum of the weights decides here, not the number of points, so checkMinimumDataPoints is
  // not used and the block has to be tested before SIGMA_Y is read.
  if(statisticalSumsPointer == nullptr) {
    displayCalcErrorMessage(ERROR_NO_SUMMATION_DATA, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnWeightedMeanX:", "There is no statistical data available!", nullptr, nullptr);
    return;
  }
  real_t comparison;
  realCompare(&comparison, SIGMA_Y, const_1, &ctxtReal75);
  // A weight sum of exactly 1 is accepted, unlike in the weighted sample deviation, which divides
  // by the sum less one.
  if(realIsNaN(&comparison) || realIsNegative(&comparison)) {
    displayCalcErrorMessage(ERROR_TOO_FEW_DATA, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnWeightedMeanX:", "There is insufficient statistical data available!", nullptr, nullptr);
    return;
  }
  calculateMean(TI_WEIGHTEDMEANX, SIGMA_XY, SIGMA_Y, nullptr, nullptr, nullptr);
}

void fnSampleStdDev(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(checkMinimumDataPoints(const_2)) {
    calculateStandardDeviation(SIGMA_X2, SIGMA_X, SIGMA_N, SIGMA_Y2, SIGMA_Y, 1, 0, 0, TI_SAMPLSTDDEV);
  }
}

void fnPopulationStdDev(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(checkMinimumDataPoints(const_2)) {
    calculateStandardDeviation(SIGMA_X2, SIGMA_X, SIGMA_N, SIGMA_Y2, SIGMA_Y, 0, 0, 0, TI_POPLSTDDEV);
  }
}

void fnStandardError(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(checkMinimumDataPoints(const_2)) {
    calculateStandardDeviation(SIGMA_X2, SIGMA_X, SIGMA_N, SIGMA_Y2, SIGMA_Y, 1, 1, 0, TI_STDERR);
  }
}

void fnGeometricSampleStdDev(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(checkMinimumDataPoints(const_2)) {
    // The logarithm sums replace the plain ones and the last flag applies the exponential, so the
    // results are factors around the geometric means.
    calculateStandardDeviation(SIGMA_SUM(SUM_ln2X), SIGMA_SUM(SUM_lnX), SIGMA_N, SIGMA_SUM(SUM_ln2Y), SIGMA_SUM(SUM_lnY), 1, 0, 1,
                               TI_GEOMSAMPLSTDDEV);
  }
}

void fnGeometricPopulationStdDev(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(checkMinimumDataPoints(const_2)) {
    calculateStandardDeviation(SIGMA_SUM(SUM_ln2X), SIGMA_SUM(SUM_lnX), SIGMA_N, SIGMA_SUM(SUM_ln2Y), SIGMA_SUM(SUM_lnY), 0, 0, 1,
                               TI_GEOMPOPLSTDDEV);
  }
}

void fnGeometricStandardError(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(checkMinimumDataPoints(const_2)) {
    calculateStandardDeviation(SIGMA_SUM(SUM_ln2X), SIGMA_SUM(SUM_lnX), SIGMA_N, SIGMA_SUM(SUM_ln2Y), SIGMA_SUM(SUM_lnY), 1, 1, 1,
                               TI_GEOMSTDERR);
  }
}

void fnWeightedSampleStdDev(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  calculateWeightedStandardDeviation(1, 0, 0, TI_WEIGHTEDSAMPLSTDDEV);
}

void fnWeightedPopulationStdDev(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  calculateWeightedStandardDeviation(0, 0, 0, TI_WEIGHTEDPOPLSTDDEV);
}

void fnWeightedStandardError(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  calculateWeightedStandardDeviation(1, 1, 0, TI_WEIGHTEDSTDERR);
}

void fnPopulationCovariance(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  real_t covariance, nMinus1;
  if(!checkMinimumDataPoints(const_2)) {
    return;
  }
  fnStatSXY(&covariance);
  // Multiplying by (n - 1)/n changes the divisor from n - 1 to n: a sample covariance of 2 from 3
  // points becomes 4/3.
  realSubtract(&nMinus1, SIGMA_N, const_1, &ctxtReal75);
  realMultiply(&covariance, &covariance, &nMinus1, &ctxtReal75);
  realDivide(&covariance, &covariance, SIGMA_N, &ctxtReal75);
  if(makeRoom(1)) {
    storeReal34(&covariance, REGISTER_X);
    temporaryInformation = TI_COV;
  }
}

void fnSampleCovariance(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  real_t covariance;
  if(!checkMinimumDataPoints(const_2)) {
    return;
  }
  // Computed before the stack is lifted, so a failed lift leaves no half-finished result in X.
  fnStatSXY(&covariance);
  if(makeRoom(1)) {
    storeReal34(&covariance, REGISTER_X);
    temporaryInformation = TI_SXY;
  }
}
