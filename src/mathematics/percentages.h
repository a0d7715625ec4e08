// The percentage items of the business functions: percent of a value (%),
// percent of a total (%T), percent change (delta %), mean rate of return
// (%MRR) and margin pricing (%+MG).
#pragma once

#include "core/decimalLayer.h"

#include <cstdint>

void fnPercent(uint16_t unusedButMandatoryParameter);
void fnPercentT(uint16_t unusedButMandatoryParameter);
void fnDeltaPercent(uint16_t unusedButMandatoryParameter);
void fnPercentMRR(uint16_t unusedButMandatoryParameter);
void fnPercentPlusMG(uint16_t unusedButMandatoryParameter);
// Of the statistical sums: percent of the total of x, percent deviation
// from the mean of x, and both.
void fnPercentSigma(uint16_t unusedButMandatoryParameter);
void fnDeltaPercentXmean(uint16_t unusedButMandatoryParameter);
void fnPcSigmaDeltaPcXmean(uint16_t unusedButMandatoryParameter);

// The kernels: each answers whether it produced a result (false after
// raising the error of a zero divisor).
bool percentReal(const real_t *xReal, const real_t *yReal, real_t *rReal, realContext_t *realContext);
bool percentTReal(const real_t *xReal, const real_t *yReal, real_t *rReal, realContext_t *realContext);
bool deltaPercentReal(const real_t *xReal, const real_t *yReal, real_t *rReal, realContext_t *realContext);
bool percentMRR(const real_t *xReal, const real_t *yReal, const real_t *zReal, real_t *rReal, realContext_t *realContext);
bool percentPlusMGReal(const real_t *xReal, const real_t *yReal, real_t *rReal, realContext_t *realContext);
bool percentSigmaReal(const real_t *xReal, real_t *rReal, realContext_t *realContext);
bool deltaPercentXmeanReal(const real_t *xReal, real_t *rReal, realContext_t *realContext);

// The result of a division of numerator by a zero: an infinity with the
// sign of the numerator, or NaN for 0 / 0, when special results are
// allowed; otherwise the domain error with one of the two details.
bool zeroDivisorResult(const real_t *numerator, real_t *rReal, const char *function, const char *nonZeroText, const char *zeroText);
