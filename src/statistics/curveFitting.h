// Curve fitting: the ten regression models fitted from the running sums
// (the matrix rows are never read), the selection of the models, the
// best-fit search of L.R., the forecasts ŷ and x̂ and the statistics of
// the chosen model (CORR, s(a)).
//
// Rules of this file
//  1. The fits compute at 75 digits, the forecasts at 39.
//  2. Nothing about a fit is kept: every item fits the model again.
//  3. Divisions by zero and logarithms of non-positive values are no
//     errors: coefficients and r become infinities or NaN, which fail the
//     best-fit test, and the forecasts return them as they come.
#pragma once

#include "core/decimalLayer.h"

#include <cstdint>

// The number of set bits of a mask.
uint16_t lrCountOnes(uint16_t selection);
// The points a mask needs: 3 with a quadratic model, 2 with another, else (uint16_t)-1.
uint16_t minLRDataPoints(uint16_t selection);

// The shared steps of the quadratic fits v = c0 + c1 x + c2 x².
void calc_BCD(real_t *BB, real_t *CC, real_t *DD);
void calc_AEFG(real_t *AA, real_t *BB, real_t *CC, real_t *DD, real_t *EE, real_t *FF, real_t *GG);

// Fits the lowest model of selection (0: the orthogonal one): r, s_mi and
// the coefficients; the second form also gives the mean of the model's x
// variable (MX), its square (MX2) and the variances of its variables.
void processCurvefitSelection(uint16_t selection, real_t *RR_, real_t *SMI_, real_t *aa0, real_t *aa1, real_t *aa2);
void processCurvefitSelectionAll(uint16_t selection, real_t *RR_, real_t *MX, real_t *MX2, real_t *SX2, real_t *SY2, real_t *SMI_,
                                 real_t *aa0, real_t *aa1, real_t *aa2);

// The best fit over the mask, its coefficients pushed by resultType (1: a0, 2: a1, 4: a2).
void fnProcessLRfind(uint16_t curveFitting, uint16_t resultType);
// The items of the fit: the best fit of the selected models with at least
// two points, its coefficients pushed by resultType as above.
void fnProcessLR(uint16_t resultType);
// Selects the models of the mask curveFitting (its low nine bits; 0 is the
// orthogonal model); the chosen model is forgotten.
void fnCurveFitting(uint16_t curveFitting);
// Toggles one model of the mask in or out of the selection; the orthogonal
// model or several models at once replace it.
void fnCurveFitting_T(uint16_t curveFitting);
// Selects every model (control 1) or the linear model (otherwise).
void fnCurveFittingReset(uint16_t control);
// L.R.: pushes the selection as an integer.
void fnCurveFittingLR(uint16_t unusedButMandatoryParameter);
// ŷ: y of the chosen model at X, in place of X.
void fnYIsFnx(uint16_t unusedButMandatoryParameter);
// x̂: x of the chosen model at X, in place of X; a quadratic model pushes its second root too.
void fnXIsFny(uint16_t unusedButMandatoryParameter);
// CORR: pushes r of the chosen model.
void fnCoefficientDetermination(uint16_t unusedButMandatoryParameter);

// y of a model at x: in double precision (USEFLOAT 0) or at 39 digits from XX into YY (USEFLOAT 39).
void yIsFnx(uint8_t USEFLOAT, uint16_t selection, double x, double *y, double a0, double a1, double a2, real_t *XX, real_t *YY,
            real_t *RR, real_t *SMI, real_t *aa0, real_t *aa1, real_t *aa2);
// x of a model for YY at 39 digits; rootNo 1 or 2 picks the solution.
void xIsFny(uint16_t selection, uint8_t rootNo, real_t *XX, real_t *YY, real_t *RR, real_t *SMI, real_t *aa0, real_t *aa1, real_t *aa2);

// s(a0) and s(a1) of the chosen model; false after an error.
bool processCurvefitSA(real_t *SA0, real_t *SA1);
// s(a): pushes s(a1), then s(a0), of the chosen model.
void fnStatSa(uint16_t unusedButMandatoryParameter);

// The statistics part of the s_mi item: at least 30 points; the orthogonal
// model becomes the selection and the chosen model, and s_mi is pushed.
// (The item itself first leaves a statistics plot that is shown.)
void fnMinExpStdDev(uint16_t unusedButMandatoryParameter);
