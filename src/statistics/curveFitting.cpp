/*
 * Reduces each regression model to a straight line or a parabola in transformed variables, solves
 * that from the accumulated sums and converts the result into the model's own coefficients.
 * processCurvefitSelectionAll is the common fitting step: fnProcessLRfind runs it for each
 * candidate and records the winner in lrChosen, and the forecast, correlation and error functions
 * run it again for lrChosen. The fnCurveFitting functions that alter lrSelection clear lrChosen,
 * after which fitChosen and processCurvefitSA fall back to the linear model until L.R. picks
 * another. Real results reach the stack through pushReal, or through replaceX where the argument
 * is consumed.
 */
#include "statistics/curveFitting.h"

#include "constants.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/registerGetters.h"
#include "core/registers.h"
#include "core/registerValueConversions.h"
#include "core/stack.h"
#include "core/temporaryInformation.h"
#include "core/typeNames.h"
#include "mathematics/logarithmKernels.h"
#include "mathematics/powersAndRoots.h"
#include "statistics/stats.h"
#include "statistics/summaryStatistics.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#define S(k) SIGMA_SUM(k)

static realContext_t *const realContext = &ctxtReal75;
static realContext_t *const realContextForecast = &ctxtReal39;

// The sums of the transformed y of the quadratic fit in hand: Σv, Σxv, Σx²v.
static const real_t *quadV, *quadXV, *quadX2V;

uint16_t lrCountOnes(uint16_t selection) {
  uint16_t count = 0;
  for(; selection != 0; selection >>= 1) {
    count += selection & 1;
  }
  return count;
}

// The quadratic models are tested first, so a mask mixing them with two-coefficient models asks
// for 3 points. fnProcessLRfind passes one bit at a time, which lets the simpler models still
// compete when only 2 points exist.
uint16_t minLRDataPoints(uint16_t selection) {
  if(selection >= 1024) {
    return (uint16_t)-1;
  }
  if(selection & (CF_PARABOLIC_FITTING | CF_CAUCHY_FITTING | CF_GAUSS_FITTING)) {
    return 3;
  }
  if(selection & (63 | CF_ORTHOGONAL_FITTING)) {
    return 2;
  }
  return (uint16_t)-1;
}

// Settles a mask with several bits on its lowest one (6 gives 2), and an empty mask on the
// orthogonal model. The fit and both forecast functions use it, so they agree on the model for the
// same selection.
static uint16_t lowestModel(uint16_t selection) {
  for(uint16_t bit = 1; bit <= CF_ORTHOGONAL_FITTING; bit <<= 1) {
    if(selection & bit) {
      return bit;
    }
  }
  return CF_ORTHOGONAL_FITTING;
}

// Requires quadV, quadXV and quadX2V to point at the sums of the model in hand. Forms BB = nΣx²v −
// Σx²Σv, CC = nΣx³ − Σx²Σx and DD = nΣxv − ΣxΣv. For v = 1 + x² at x = 0, 1, 2 these are 3·22 −
// 5·8 = 26, 3·9 − 5·3 = 12 and 3·12 − 3·8 = 12.
void calc_BCD(real_t *BB, real_t *CC, real_t *DD) {
  real_t t;
  realMultiply(BB, S(SUM_N), quadX2V, realContext);
  realMultiply(&t, S(SUM_X2), quadV, realContext);
  realSubtract(BB, BB, &t, realContext);
  realMultiply(CC, S(SUM_N), S(SUM_X3), realContext);
  realMultiply(&t, S(SUM_X2), S(SUM_X), realContext);
  realSubtract(CC, CC, &t, realContext);
  realMultiply(DD, S(SUM_N), quadXV, realContext);
  realMultiply(&t, S(SUM_X), quadV, realContext);
  realSubtract(DD, DD, &t, realContext);
}

// FF = c2, GG = c1.
void calc_AEFG(real_t *AA, real_t *BB, real_t *CC, real_t *DD, real_t *EE, real_t *FF, real_t *GG) {
  // BB, CC and DD are inputs from calc_BCD, so that must run first. With AA = nΣx² − (Σx)² and EE
  // = nΣx⁴ − (Σx²)², elimination gives c2 = (AA·BB − CC·DD)/(AA·EE − CC²) and c1 = (DD −
  // c2·CC)/AA. For v = 1 + x² at x = 0, 1, 2, AA = 6 and EE = 26, so c2 = (156 − 144)/(156 − 144)
  // = 1 and c1 = (12 − 12)/6 = 0.
  real_t t, u;
  realMultiply(AA, S(SUM_N), S(SUM_X2), realContext);
  realMultiply(&t, S(SUM_X), S(SUM_X), realContext);
  realSubtract(AA, AA, &t, realContext);
  realMultiply(EE, S(SUM_N), S(SUM_X4), realContext);
  realMultiply(&t, S(SUM_X2), S(SUM_X2), realContext);
  realSubtract(EE, EE, &t, realContext);
  realMultiply(&t, AA, BB, realContext);
  realMultiply(&u, CC, DD, realContext);
  realSubtract(&t, &t, &u, realContext);
  realMultiply(&u, AA, EE, realContext);
  real_t c2;
  realMultiply(&c2, CC, CC, realContext);
  realSubtract(&u, &u, &c2, realContext);
  realDivide(FF, &t, &u, realContext);
  realMultiply(&t, FF, CC, realContext);
  realSubtract(&t, DD, &t, realContext);
  realDivide(GG, &t, AA, realContext);
}

// The line v = A + B u from the sums of u and v: A, B, r and Du, Dv.
static void fitLine(const real_t *su, const real_t *suu, const real_t *sv, const real_t *svv, const real_t *suv, real_t *A, real_t *B,
                    real_t *r, real_t *du, real_t *dv) {
  // Works on n-fold sums to put off dividing. For the points (0,1), (1,3), (2,5): du = 3·5 − 9 =
  // 6, dv = 3·35 − 81 = 24 and nuv = 3·13 − 27 = 12, so B = 12/6 = 2, A = (5·9 − 3·13)/6 = 1 and r
  // = 12/√(6·24) = 1. When all u are equal, du is 0 and the divisions by it yield no finite line.
  real_t t, nuv, root;
  realMultiply(du, S(SUM_N), suu, realContext);
  realMultiply(&t, su, su, realContext);
  realSubtract(du, du, &t, realContext);
  realMultiply(dv, S(SUM_N), svv, realContext);
  realMultiply(&t, sv, sv, realContext);
  realSubtract(dv, dv, &t, realContext);
  realMultiply(&nuv, S(SUM_N), suv, realContext);
  realMultiply(&t, su, sv, realContext);
  realSubtract(&nuv, &nuv, &t, realContext);
  realMultiply(A, suu, sv, realContext);
  realMultiply(&t, su, suv, realContext);
  realSubtract(A, A, &t, realContext);
  realDivide(A, A, du, realContext);
  realDivide(B, &nuv, du, realContext);
  realSquareRoot(&t, du, realContext);
  realSquareRoot(&root, dv, realContext);
  realMultiply(&t, &t, &root, realContext);
  // r takes its sign from nuv, so a falling line gives a negative r, unlike the result of
  // rootRatio.
  realDivide(r, &nuv, &t, realContext);
}

// r = √[(fitted part − (Σv)²/n) / (Σv² − (Σv)²/n)], the fitted part given.
static void rootRatio(const real_t *fitted, const real_t *sv, const real_t *svv, real_t *r) {
  real_t mean2, numerator, denominator;
  realMultiply(&mean2, sv, sv, realContext);
  realDivide(&mean2, &mean2, S(SUM_N), realContext);
  realSubtract(&numerator, fitted, &mean2, realContext);
  realSubtract(&denominator, svv, &mean2, realContext);
  realDivide(&numerator, &numerator, &denominator, realContext);
  realSquareRoot(r, &numerator, realContext);
}

// The spread Dv/(n(n−1)) of a transformed variable.
static void spread(const real_t *d, real_t *s2) {
  // d is n times the sum of squared deviations, which makes this the sample variance. The values
  // 1, 3, 5 have d = 24 and give 24/(3·2) = 4. A single point divides by zero.
  real_t nn;
  realSubtract(&nn, S(SUM_N), const_1, realContext);
  realMultiply(&nn, &nn, S(SUM_N), realContext);
  realDivide(s2, d, &nn, realContext);
}

void processCurvefitSelectionAll(uint16_t selection, real_t *RR_, real_t *MX, real_t *MX2, real_t *SX2, real_t *SY2, real_t *SMI_,
                                 real_t *aa0, real_t *aa1, real_t *aa2) {
  const uint16_t model = lowestModel(selection & 0x03FF);
  real_t sxy, sx, sy, A, B, du, dv, t, u;

  // Runs before the switch because it fills RR_ with the correlation of the raw data: the other
  // models overwrite it, and the orthogonal model keeps it. sxy, sx and sy also feed the
  // orthogonal case.
  fnStatR(RR_, &sxy, &sx, &sy);
  fnStatSMI(SMI_);
  // These start as the variances and mean of the raw x and y. The exponential, logarithmic and
  // power cases replace the ones whose variable they take the logarithm of, since
  // processCurvefitSA needs them on the scale of the fitted line. The root, hyperbolic and
  // quadratic cases leave them raw, and processCurvefitSA refuses those models before using them.
  realMultiply(SX2, &sx, &sx, realContext);
  realMultiply(SY2, &sy, &sy, realContext);
  realDivide(MX, S(SUM_X), S(SUM_N), realContext);
  realMultiply(MX2, MX, MX, realContext);
  // Only the quadratic models set a third coefficient; for the others it stays 0.
  realZero(aa2);

  switch(model) {
    case CF_LINEAR_FITTING:
      fitLine(S(SUM_X), S(SUM_X2), S(SUM_Y), S(SUM_Y2), S(SUM_XY), aa0, aa1, RR_, &du, &dv);
      break;
    case CF_EXPONENTIAL_FITTING:
      // The line is ln y = ln a0 + a1·x, so the intercept has to go through the exponential while
      // the slope is a1 as it stands.
      fitLine(S(SUM_X), S(SUM_X2), S(SUM_lnY), S(SUM_ln2Y), S(SUM_XlnY), &A, aa1, RR_, &du, &dv);
      realExp(&A, aa0, realContext);
      spread(&dv, SY2);
      break;
    case CF_LOGARITHMIC_FITTING:
      fitLine(S(SUM_lnX), S(SUM_ln2X), S(SUM_Y), S(SUM_Y2), S(SUM_YlnX), aa0, aa1, RR_, &du, &dv);
      spread(&du, SX2);
      realDivide(MX, S(SUM_lnX), S(SUM_N), realContext);
      realMultiply(MX2, MX, MX, realContext);
      break;
    case CF_POWER_FITTING:
      // Both axes are logarithmic: ln y = ln a0 + a1·ln x. The two variances and the mean of x
      // therefore all move to the logarithmic scale.
      fitLine(S(SUM_lnX), S(SUM_ln2X), S(SUM_lnY), S(SUM_ln2Y), S(SUM_lnXlnY), &A, aa1, RR_, &du, &dv);
      realExp(&A, aa0, realContext);
      spread(&du, SX2);
      spread(&dv, SY2);
      realDivide(MX, S(SUM_lnX), S(SUM_N), realContext);
      realMultiply(MX2, MX, MX, realContext);
      break;
    case CF_ROOT_FITTING:
    case CF_HYPERBOLIC_FITTING: {
      // The line v = A + B u: ln y on 1/x (root), 1/y on x (hyperbolic).
      const bool root = model == CF_ROOT_FITTING;
      const real_t *su = root ? S(SUM_1onX) : S(SUM_X);
      const real_t *suu = root ? S(SUM_1onX2) : S(SUM_X2);
      const real_t *sv = root ? S(SUM_lnY) : S(SUM_1onY);
      const real_t *svv = root ? S(SUM_ln2Y) : S(SUM_1onY2);
      const real_t *suv = root ? S(SUM_lnYonX) : S(SUM_XonY);
      real_t r;
      // The r from fitLine goes to a local and is dropped; these two models report the unsigned
      // rootRatio value instead.
      fitLine(su, suu, sv, svv, suv, &A, &B, &r, &du, &dv);
      realMultiply(&t, &A, sv, realContext);
      realMultiply(&u, &B, suv, realContext);
      realAdd(&t, &t, &u, realContext);
      rootRatio(&t, sv, svv, RR_);
      if(root) {
        // ln y = A + B/x means y = e^A·(e^B)^(1/x), so both coefficients are exponentiated. yIsFnx
        // and xIsFny rely on a1 being e^B and not B.
        realExp(&A, aa0, realContext);
        realExp(&B, aa1, realContext);
      }
      else {
        realCopy(aa0, &A);
        realCopy(aa1, &B);
      }
      break;
    }
    case CF_PARABOLIC_FITTING:
    case CF_CAUCHY_FITTING:
    case CF_GAUSS_FITTING: {
      const real_t *svv;
      if(model == CF_PARABOLIC_FITTING) {
        // The three shared pointers and svv must be set together and before calc_BCD. They select
        // v = y here, v = 1/y for Cauchy and v = ln y for Gauss, and the same solution then serves
        // all three.
        quadV = S(SUM_Y), quadXV = S(SUM_XY), quadX2V = S(SUM_X2Y), svv = S(SUM_Y2);
      }
      else if(model == CF_CAUCHY_FITTING) {
        quadV = S(SUM_1onY), quadXV = S(SUM_XonY), quadX2V = S(SUM_X2onY), svv = S(SUM_1onY2);
      }
      else {
        quadV = S(SUM_lnY), quadXV = S(SUM_XlnY), quadX2V = S(SUM_X2lnY), svv = S(SUM_ln2Y);
      }
      real_t BB, CC, DD, AA, EE, c0, c1, c2;
      calc_BCD(&BB, &CC, &DD);
      calc_AEFG(&AA, &BB, &CC, &DD, &EE, &c2, &c1);
      // The constant term follows from the first normal equation: c0 = (Σv − c2·Σx² − c1·Σx)/n.
      // For v = 1 + x² at x = 0, 1, 2 this is (8 − 5 − 0)/3 = 1.
      realMultiply(&t, &c2, S(SUM_X2), realContext);
      realSubtract(&c0, quadV, &t, realContext);
      realMultiply(&t, &c1, S(SUM_X), realContext);
      realSubtract(&c0, &c0, &t, realContext);
      realDivide(&c0, &c0, S(SUM_N), realContext);
      realMultiply(&t, &c0, quadV, realContext);
      realMultiply(&u, &c1, quadXV, realContext);
      realAdd(&t, &t, &u, realContext);
      realMultiply(&u, &c2, quadX2V, realContext);
      realAdd(&t, &t, &u, realContext);
      rootRatio(&t, quadV, svv, RR_);
      if(model == CF_PARABOLIC_FITTING) {
        realCopy(aa0, &c0);
        realCopy(aa1, &c1);
        realCopy(aa2, &c2);
      }
      else if(model == CF_CAUCHY_FITTING) {
        // Completes the square of 1/y = c0 + c1·x + c2·x² into a0·(x + a1)² + a2, so a0 = c2, a1 =
        // c1/(2·c2) and a2 = c0 − a1²·c2. With 7 + 4x + x² this gives a0 = 1, a1 = 4/2 = 2 and a2
        // = 7 − 4 = 3. A c2 of 0 makes a1 a division by zero.
        realCopy(aa0, &c2);
        realMultiply(&t, const_2, aa0, realContext);
        realDivide(aa1, &c1, &t, realContext);
        realMultiply(&t, aa1, aa1, realContext);
        realMultiply(&t, &t, &c2, realContext);
        realSubtract(aa2, &c0, &t, realContext);
      }
      else {
        // Matches ln y = c0 + c1·x + c2·x² to ln a0 + (x − a1)²/a2, so a2 = 1/c2, a1 = −c1·a2/2
        // and a0 = exp(c0 − a1²·c2). With c0 = 1, c1 = 2, c2 = −0.5 this gives a2 = −2, a1 = 2 and
        // a0 = e³. A bell shape thus has a negative a2, and the forecasts divide by a2 without
        // adding a minus sign.
        realDivide(aa2, const_1, &c2, realContext);
        realMultiply(&t, &c1, aa2, realContext);
        realDivide(&t, &t, const_2, realContext);
        realMinus(aa1, &t, realContext);
        realMultiply(&t, aa1, aa1, realContext);
        realMultiply(&t, &t, &c2, realContext);
        realSubtract(&t, &c0, &t, realContext);
        realExp(&t, aa0, realContext);
      }
      break;
    }
    default: {  // orthogonal: the principal axis; r stays that of the data
      real_t d, root;
      // The slope is (d + √(d² + 4·sxy²))/(2·sxy) with d = SY2 − SX2. For SX2 = 4, SY2 = 1, sxy =
      // 2: d = −3, the root is 5 and the slope is 2/4 = 0.5. The numerator is not negative, so the
      // slope has the sign of sxy; an sxy of 0 divides by zero.
      realSubtract(&d, SY2, SX2, realContext);
      realMultiply(&t, &d, &d, realContext);
      realMultiply(&u, &sxy, &sxy, realContext);
      realMultiply(&u, &u, const_4, realContext);
      realAdd(&t, &t, &u, realContext);
      realSquareRoot(&root, &t, realContext);
      realAdd(&t, &d, &root, realContext);
      realMultiply(&u, const_2, &sxy, realContext);
      realDivide(aa1, &t, &u, realContext);
      // The intercept is chosen so that the line passes through the point of the two means.
      realDivide(&t, S(SUM_Y), S(SUM_N), realContext);
      realMultiply(&u, aa1, MX, realContext);
      realSubtract(aa0, &t, &u, realContext);
      break;
    }
  }
}

void processCurvefitSelection(uint16_t selection, real_t *RR_, real_t *SMI_, real_t *aa0, real_t *aa1, real_t *aa2) {
  real_t mx, mx2, sx2, sy2;
  processCurvefitSelectionAll(selection, RR_, &mx, &mx2, &sx2, &sy2, SMI_, aa0, aa1, aa2);
}

// One result pushed: a stack lift, stack lift enabled, the value into X.
static void pushReal(const real_t *value) {
  liftStack();
  setSystemFlag(FLAG_ASLIFT);
  reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  convertRealToReal34ResultRegister(value, REGISTER_X);
}

// No stack lift here: the result takes the place of the argument that was in X.
static void replaceX(const real_t *value) {
  reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  convertRealToReal34ResultRegister(value, REGISTER_X);
}

static bool isQuadraticModel(uint16_t model) {
  return model == CF_PARABOLIC_FITTING || model == CF_CAUCHY_FITTING || model == CF_GAUSS_FITTING;
}

void fnProcessLRfind(uint16_t curveFitting, uint16_t resultType) {
  real_t RR, SMI, aa0, aa1, aa2, RR2, RRMAX, comparison;
  realZero(&aa0);
  realZero(&aa1);
  realZero(&aa2);
  // Any r² is at least 0, so a negative start lets the first usable model win even with an r² of
  // 0.
  int32ToReal(&RRMAX, -4);
  printf("Processing for best fit: %s\n", getCurveFitModeNames(curveFitting));
  bool error = false;
  const uint64_t n = realToInt(SIGMA_N, 65535, DEC_ROUND_DOWN, &error);
  uint16_t candidate = 0;
  for(uint16_t bit = 1; bit <= CF_ORTHOGONAL_FITTING; bit <<= 1) {
    if(!(curveFitting & bit)) {
      continue;
    }
    printf("processCurvefitSelection curveFitting:%u sweep:%u %s\n", (unsigned)curveFitting, (unsigned)bit, eatSpacesEnd(getCurveFitModeName(bit)));
    // If the point count could not be converted, no model is fitted and the search ends in the
    // too-few-data error below.
    if(error || n < minLRDataPoints(bit)) {
      continue;
    }
    processCurvefitSelection(bit, &RR, &SMI, &aa0, &aa1, &aa2);
    // r² is rounded to 39 digits, so a perfect fit whose 75-digit r has a tiny rounding excess
    // over 1 still compares as 1 and passes the upper limit.
    realMultiply(&RR2, &RR, &RR, &ctxtReal39);
    if(realIsNaN(&RR2)) {
      continue;
    }
    realCompare(&comparison, &RR2, &RRMAX, &ctxtReal39);
    const bool larger = !realIsNaN(&comparison) && !realIsZero(&comparison) && !realIsNegative(&comparison);
    realCompare(&comparison, &RR2, const_1, &ctxtReal39);
    const bool atMostOne = !realIsNaN(&comparison) && (realIsZero(&comparison) || realIsNegative(&comparison));
    // The comparison is strict, so of two models with equal r² the one with the lower bit stays.
    // An r² above 1 or an infinite one is rejected.
    if(larger && atMostOne) {
      realCopy(&RRMAX, &RR2);
      candidate = bit;
    }
  }
  if(candidate == 0) {
    printf("Found no fit: %u\n", (unsigned)curveFitting);
    displayCalcErrorMessage(ERROR_TOO_FEW_DATA, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnProcessLRfind:",
                    "There is insufficient statistical data to do L.R., possibly due to data manipulation!", nullptr, nullptr);
    return;
  }
  printf("Found best fit: %u %s\n", (unsigned)candidate, eatSpacesEnd(getCurveFitModeName(candidate)));
  // The coefficients now hold the last model swept, not necessarily the winner, so the winner is
  // fitted again before anything is pushed.
  processCurvefitSelection(candidate, &RR, &SMI, &aa0, &aa1, &aa2);
  // From here on the forecasts, the correlation and s(a) work with this model.
  lrChosen = candidate;
  if(lrCountOnes(resultType) > 1) {
    temporaryInformation = TI_LR;
  }
  else {
    temporaryInformation = resultType == 1 ? TI_LR_A0 : resultType == 2 ? TI_LR_A1 : TI_LR_A2;
  }
  // Pushing a2, then a1, then a0 leaves a0 in X, a1 in Y and a2 in Z. A two-coefficient model
  // pushes no a2 when several results are asked for, so resultType 7 gives two values for a line
  // and three for a parabola; only a request for a2 alone gets a 0.
  if(isQuadraticModel(candidate)) {
    if(resultType & 4) {
      pushReal(&aa2);
    }
  }
  else if(resultType == 4) {
    pushReal(const_0);
  }
  if(resultType & 2) {
    pushReal(&aa1);
  }
  if(resultType & 1) {
    pushReal(&aa0);
  }
}

void fnProcessLR(uint16_t resultType) {
  // Two points are the least that suits any model; the third point a quadratic model needs is
  // checked per model in fnProcessLRfind.
  if(checkMinimumDataPoints(const_2)) {
    fnProcessLRfind(lrSelection, resultType);
  }
}

static void announceSelection(uint16_t selection) {
  if(lrCountOnes(selection) == 1) {
    printf("Use the %s\n fitting model.\n", eatSpacesEnd(getCurveFitModeName(selection)));
  }
  else {
    printf("Use the best fitting model out of\n%s\nfitting models.\n", getCurveFitModeNames(selection));
  }
}

void fnCurveFitting(uint16_t curveFitting) {
  curveFitting &= 0x01FF;
  if(curveFitting == 0) {
    curveFitting = CF_ORTHOGONAL_FITTING;
  }
  lrSelection = curveFitting;
  // A choice made under the previous selection must not survive, or the forecasts would go on
  // using a model that may no longer be selected.
  lrChosen = 0;
  temporaryInformation = TI_STATISTIC_LR;
  announceSelection(curveFitting);
}

void fnCurveFitting_T(uint16_t curveFitting) {
  uint16_t t = curveFitting & 0x01FF;
  if(t == 0) {
    t = CF_ORTHOGONAL_FITTING;
  }
  const bool orthogonalSelected = (lrSelection & CF_ORTHOGONAL_FITTING) != 0;
  // The orthogonal model is kept apart from the others: choosing it while it is selected switches
  // to the linear model, and choosing it otherwise makes it the whole selection.
  if(orthogonalSelected && t == CF_ORTHOGONAL_FITTING) {
    lrSelection = CF_LINEAR_FITTING;
  }
  else if(t == CF_ORTHOGONAL_FITTING) {
    lrSelection = CF_ORTHOGONAL_FITTING;
  }
  else if(lrCountOnes(t) == 1) {
    // The mask drops the orthogonal bit before the exclusive-or flips one model. From 5, toggling
    // 4 leaves 1, and toggling 4 again restores 5.
    lrSelection = (lrSelection & 0x01FF) ^ t;
  }
  else {
    lrSelection = CF_LINEAR_FITTING;
  }
  lrChosen = 0;
  temporaryInformation = TI_STATISTIC_LR;
  announceSelection(t);
}

void fnCurveFittingReset(uint16_t control) {
  // 0x01FF covers the nine models other than the orthogonal one, which does not take part in this
  // selection.
  lrSelection = control == 1 ? 0x01FF : CF_LINEAR_FITTING;
  lrChosen = 0;
  temporaryInformation = TI_STATISTIC_LR;
}

void fnCurveFittingLR(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  liftStack();
  // Without memory for the lift the old X has not been moved up, so leaving here keeps it from
  // being overwritten.
  if(lastErrorCode == ERROR_RAM_FULL) {
    return;
  }
  setSystemFlag(FLAG_ASLIFT);
  longInteger_t selection;
  longIntegerInit(selection);
  // An orthogonal selection is pushed as 0, the same value that fnCurveFitting takes to mean the
  // orthogonal model, so the number can be fed back to it.
  uInt32ToLongInteger(lrSelection & 0x01FF, selection);
  convertLongIntegerToLongIntegerRegister(selection, REGISTER_X);
  longIntegerFree(selection);
}

void yIsFnx(uint8_t USEFLOAT, uint16_t selection, double x, double *y, double a0, double a1, double a2, real_t *XX, real_t *YY,
            real_t *RR, real_t *SMI, real_t *aa0, real_t *aa1, real_t *aa2) {
  (void)RR;
  (void)SMI;
  *y = 0;
  if(YY != nullptr) {
    realZero(YY);
  }
  // The same reduction as in the fit, so the coefficients passed in must come from a fit with this
  // selection. The double path reads x and a0 to a2 only; the other path reads XX and aa0 to aa2
  // and needs a non-null YY.
  const uint16_t model = lowestModel(selection & 0x03FF);
  if(USEFLOAT == 0) {
    switch(model) {
      case CF_EXPONENTIAL_FITTING: *y = a0 * std::exp(a1 * x); break;
      case CF_LOGARITHMIC_FITTING: *y = a0 + a1 * std::log(x); break;
      case CF_POWER_FITTING: *y = a0 * std::pow(x, a1); break;
      case CF_ROOT_FITTING: *y = a0 * std::pow(a1, 1 / x); break;
      case CF_HYPERBOLIC_FITTING: *y = 1 / (a0 + a1 * x); break;
      case CF_PARABOLIC_FITTING: *y = a0 + a1 * x + a2 * x * x; break;
      case CF_CAUCHY_FITTING: *y = 1 / (a0 * (x + a1) * (x + a1) + a2); break;
      case CF_GAUSS_FITTING: *y = a0 * std::exp((x - a1) * (x - a1) / a2); break;
      default: *y = a0 + a1 * x; break;
    }
    return;
  }
  realContext_t *c = realContextForecast;
  real_t t, u;
  switch(model) {
    case CF_EXPONENTIAL_FITTING:
      realMultiply(&t, aa1, XX, c);
      realExp(&t, &t, c);
      realMultiply(YY, aa0, &t, c);
      break;
    case CF_LOGARITHMIC_FITTING:
      Kavlo_Ln(XX, &t, c);
      realMultiply(&t, aa1, &t, c);
      realAdd(YY, aa0, &t, c);
      break;
    case CF_POWER_FITTING:
      Kavlo_Ln(XX, &t, c);
      realMultiply(&t, aa1, &t, c);
      realExp(&t, &t, c);
      realMultiply(YY, aa0, &t, c);
      break;
    case CF_ROOT_FITTING:
      // a1^(1/x) is computed as exp(ln a1 / x), so x = 0 divides by zero.
      Kavlo_Ln(aa1, &t, c);
      realDivide(&t, &t, XX, c);
      realExp(&t, &t, c);
      realMultiply(YY, aa0, &t, c);
      break;
    case CF_HYPERBOLIC_FITTING:
      realMultiply(&t, aa1, XX, c);
      realAdd(&t, aa0, &t, c);
      realDivide(YY, const_1, &t, c);
      break;
    case CF_PARABOLIC_FITTING:
      // Evaluated as (a2·x + a1)·x + a0, which avoids forming x² separately.
      realMultiply(&t, aa2, XX, c);
      realAdd(&t, &t, aa1, c);
      realMultiply(&t, &t, XX, c);
      realAdd(YY, &t, aa0, c);
      break;
    case CF_CAUCHY_FITTING:
      realAdd(&t, XX, aa1, c);
      realMultiply(&t, &t, &t, c);
      realMultiply(&t, &t, aa0, c);
      realAdd(&t, &t, aa2, c);
      realDivide(YY, const_1, &t, c);
      break;
    case CF_GAUSS_FITTING:
      realSubtract(&t, XX, aa1, c);
      realMultiply(&t, &t, &t, c);
      realDivide(&t, &t, aa2, c);
      realExp(&t, &u, c);
      realMultiply(YY, aa0, &u, c);
      break;
    default:
      realMultiply(&t, aa1, XX, c);
      realAdd(YY, aa0, &t, c);
      break;
  }
  // The double result is a by-product of the 39-digit one, reached through its 34-digit text; the
  // exact value stays in YY.
  real34_t y34;
  realToReal34(YY, &y34);
  char text[64];
  real34ToString(&y34, text);
  *y = strtod(text, nullptr);
}

void xIsFny(uint16_t selection, uint8_t rootNo, real_t *XX, real_t *YY, real_t *RR, real_t *SMI, real_t *aa0, real_t *aa1, real_t *aa2) {
  (void)RR;
  (void)SMI;
  realContext_t *c = realContextForecast;
  // Each case undoes the matching formula of yIsFnx. rootNo matters for the three quadratic models
  // only: 1 takes the negative square root, another value the positive one.
  const uint16_t model = lowestModel(selection & 0x03FF);
  real_t t, u;
  realZero(XX);
  switch(model) {
    case CF_EXPONENTIAL_FITTING:
      realDivide(&t, YY, aa0, c);
      Kavlo_Ln(&t, &t, c);
      realDivide(XX, &t, aa1, c);
      break;
    case CF_LOGARITHMIC_FITTING:
      realSubtract(&t, YY, aa0, c);
      realDivide(&t, &t, aa1, c);
      realExp(&t, XX, c);
      break;
    case CF_POWER_FITTING:
      // the a1-th root of y/a0, by the root item's own routine, which
      // leaves its result (or its error) in X; a result that is not a
      // real reads back as NaN
      realDivide(&t, YY, aa0, c);
      // This case writes register X, whereas the others only compute in reals. A caller must have
      // read its input from X beforehand, as fnXIsFny does.
      xthRootReal(&t, aa1, c);
      if(lastErrorCode != ERROR_NONE || !getRegisterAsRealQuiet(REGISTER_X, XX)) {
        realCopy(XX, const_NaN);
      }
      break;
    case CF_ROOT_FITTING:
      // From ln y = ln a0 + ln a1 / x follows x = ln a1/(ln y − ln a0), so y = a0 divides by zero.
      Kavlo_Ln(YY, &t, c);
      Kavlo_Ln(aa0, &u, c);
      realSubtract(&t, &t, &u, c);
      Kavlo_Ln(aa1, &u, c);
      realDivide(XX, &u, &t, c);
      break;
    case CF_HYPERBOLIC_FITTING:
      realDivide(&t, const_1, YY, c);
      realSubtract(&t, &t, aa0, c);
      realDivide(XX, &t, aa1, c);
      break;
    case CF_PARABOLIC_FITTING: {
      real_t root;
      // Solves a2·x² + a1·x + (a0 − y) = 0 with the discriminant a1² + 4·a2·(y − a0). For y = 1 +
      // x² and y = 5 it is 16, giving x = −2 for rootNo 1 and x = 2 for rootNo 2. With a negative
      // a2 the first root is the larger one. A y the parabola does not reach makes the
      // discriminant negative and the result NaN.
      realSubtract(&t, YY, aa0, c);
      realMultiply(&t, &t, aa2, c);
      realMultiply(&t, &t, const_4, c);
      realMultiply(&u, aa1, aa1, c);
      realAdd(&t, &t, &u, c);
      realSquareRoot(&root, &t, c);
      if(rootNo == 1) {
        realChangeSign(&root);
      }
      realSubtract(&t, &root, aa1, c);
      realMultiply(&u, const_2, aa2, c);
      realDivide(XX, &t, &u, c);
      break;
    }
    case CF_CAUCHY_FITTING:
      // With a0 = 1, a1 = 2, a2 = 3 and y = 1/12, (12 − 3)/1 = 9 has the root 3, so x = −3 − 2 =
      // −5 or x = 3 − 2 = 1.
      realDivide(&t, const_1, YY, c);
      realSubtract(&t, &t, aa2, c);
      realDivide(&t, &t, aa0, c);
      realSquareRoot(&t, &t, c);
      if(rootNo == 1) {
        realChangeSign(&t);
      }
      realSubtract(XX, &t, aa1, c);
      break;
    case CF_GAUSS_FITTING:
      // (x − a1)² = a2·ln(y/a0). With a negative a2 this has a real root only while y/a0 is at
      // most 1, that is up to the peak of the bell.
      realDivide(&t, YY, aa0, c);
      Kavlo_Ln(&t, &t, c);
      realMultiply(&t, &t, aa2, c);
      realSquareRoot(&t, &t, c);
      if(rootNo == 1) {
        realChangeSign(&t);
      }
      realAdd(XX, aa1, &t, c);
      break;
    default:
      realSubtract(&t, YY, aa0, c);
      realDivide(XX, &t, aa1, c);
      break;
  }
}

// The chosen model (Linear when none is chosen), fitted; false without data.
static bool fitChosen(real_t *RR, real_t *SMI, real_t *aa0, real_t *aa1, real_t *aa2) {
  if(!checkMinimumDataPoints(const_2)) {
    return false;
  }
  // The fallback is stored, not just used, because callers pass lrChosen on to the forecast after
  // this returns, and a 0 there would be read as the orthogonal model.
  if(lrChosen == 0) {
    lrChosen = CF_LINEAR_FITTING;
  }
  processCurvefitSelection(lrChosen, RR, SMI, aa0, aa1, aa2);
  return true;
}

void fnYIsFnx(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  real_t x, y, RR, SMI, aa0, aa1, aa2;
  // X is read first, so an unusable X ends the item before lrChosen can be changed by the
  // fallback.
  if(!getRegisterAsReal(REGISTER_X, &x) || !fitChosen(&RR, &SMI, &aa0, &aa1, &aa2)) {
    return;
  }
  double yd;
  // The nonzero first argument selects the 39-digit path, which ignores the zeros passed for the
  // doubles.
  yIsFnx(39, lrChosen, 0, &yd, 0, 0, 0, &x, &y, &RR, &SMI, &aa0, &aa1, &aa2);
  replaceX(&y);
  setSystemFlag(FLAG_ASLIFT);
  temporaryInformation = TI_CALCY;
}

void fnXIsFny(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  real_t x, y, RR, SMI, aa0, aa1, aa2;
  if(!getRegisterAsReal(REGISTER_X, &y) || !fitChosen(&RR, &SMI, &aa0, &aa1, &aa2)) {
    return;
  }
  xIsFny(lrChosen, 1, &x, &y, &RR, &SMI, &aa0, &aa1, &aa2);
  if(lastErrorCode != ERROR_NONE) {  // the root of the power model refused
    return;
  }
  // X is replaced by the first solution and the second one is pushed over it, so a quadratic model
  // ends with rootNo 1 in Y and rootNo 2 in X. y is held in a local and is unaffected by these
  // writes.
  replaceX(&x);
  if(isQuadraticModel(lrChosen)) {
    xIsFny(lrChosen, 2, &x, &y, &RR, &SMI, &aa0, &aa1, &aa2);
    pushReal(&x);
    temporaryInformation = TI_CALCX2;
  }
  else {
    temporaryInformation = TI_CALCX;
  }
  setSystemFlag(FLAG_ASLIFT);
}

void fnCoefficientDetermination(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  real_t RR, SMI, aa0, aa1, aa2;
  if(!fitChosen(&RR, &SMI, &aa0, &aa1, &aa2)) {
    return;
  }
  // The value is signed for the linear, exponential, logarithmic, power and orthogonal models, and
  // unsigned for those whose r comes from rootRatio.
  pushReal(&RR);
  temporaryInformation = TI_CORR;
}

bool processCurvefitSA(real_t *SA0, real_t *SA1) {
  real_t RR, MX, MX2, SX2, SY2, SMI, aa0, aa1, aa2, t, u;
  if(!checkMinimumDataPoints(const_2)) {
    return false;
  }
  realZero(&aa0);
  realZero(&aa1);
  realZero(&aa2);
  if(lrChosen == 0) {
    lrChosen = CF_LINEAR_FITTING;
  }
  processCurvefitSelectionAll(lrChosen, &RR, &MX, &MX2, &SX2, &SY2, &SMI, &aa0, &aa1, &aa2);
  // Only models with a plain straight line behind them, whose means and variances were brought to
  // the line's scale, go further. For the others SA0 and SA1 stay unset, so a caller must check
  // the result.
  const uint16_t model = lowestModel(lrChosen);
  if(model != CF_LINEAR_FITTING && model != CF_EXPONENTIAL_FITTING && model != CF_LOGARITHMIC_FITTING && model != CF_POWER_FITTING
     && model != CF_ORTHOGONAL_FITTING) {
    displayCalcErrorMessage(ERROR_NO_ERRORS_CALCULABLE, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function processCurvefitSA:", "No errors are calculable for the selected/chosen model!", nullptr, nullptr);
    return false;
  }
  // s(a1) = √((1 − r²)/(n − 2)) · √SY2 / √SX2
  realMultiply(&t, &RR, &RR, realContext);
  realSubtract(&t, const_1, &t, realContext);
  realSubtract(&u, SIGMA_N, const_2, realContext);
  realDivide(&t, &t, &u, realContext);
  realSquareRoot(&t, &t, &ctxtReal39);
  realSquareRoot(&u, &SY2, &ctxtReal39);
  realMultiply(&t, &t, &u, &ctxtReal39);
  realSquareRoot(&u, &SX2, &ctxtReal39);
  realDivide(SA1, &t, &u, &ctxtReal39);
  // s(a0) = s(a1) · √((n − 1)/n · SX2 + MX²)
  realSubtract(&t, SIGMA_N, const_1, realContext);
  realDivide(&t, &t, SIGMA_N, realContext);
  realMultiply(&t, &t, &SX2, realContext);
  realAdd(&t, &t, &MX2, realContext);
  realSquareRoot(&t, &t, &ctxtReal39);
  realMultiply(SA0, SA1, &t, &ctxtReal39);
  return true;
}

void fnStatSa(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  real_t sa0, sa1;
  if(!processCurvefitSA(&sa0, &sa1)) {
    return;
  }
  // The order matches that of L.R.: s(a0) ends in X and s(a1) in Y.
  pushReal(&sa1);
  pushReal(&sa0);
  temporaryInformation = TI_SA;
}

void fnMinExpStdDev(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  real_t thirty, RR, SMI, aa0, aa1, aa2;
  int32ToReal(&thirty, 30);
  if(!checkMinimumDataPoints(&thirty)) {
    return;
  }
  // Both settings outlast this call, so later forecasts use the orthogonal line until a new
  // selection or fit. SMI itself comes from fnStatSMI and does not depend on the model.
  lrSelection = CF_ORTHOGONAL_FITTING;
  lrChosen = CF_ORTHOGONAL_FITTING;
  processCurvefitSelection(CF_ORTHOGONAL_FITTING, &RR, &SMI, &aa0, &aa1, &aa2);
  pushReal(&SMI);
  temporaryInformation = TI_SCATTER_SMI;
}
