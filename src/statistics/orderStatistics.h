// Order statistics of the statistical data: median, quartiles, median
// absolute deviation, interquartile range and percentile, each of the x
// column (into X) and of the y column (into Y) of "STATS".
//
// Rules of this file
//  1. The working array holds the column as stored, n real34 values (4
//     blocks each), so that every "STATS" (up to 4095 rows) can be ordered;
//     it is taken for one item and given back before the item ends.
//  2. The order is total: NaN sorts after everything else, so the sort is
//     safe and a statistic that picks a NaN is NaN.
//  3. Arithmetic between picked values is done at 39 digits, as working
//     reals; the results are rounded to 34 digits when written.
#pragma once

#include "core/decimalLayer.h"

#include <cstdint>

// One statistic of n values: the array is sorted in place, then evaluated.
// arg is the fraction 0..1 for the percentile, unused otherwise.
typedef void (*statsComputation_t)(real34_t *data, uint16_t n, const real_t *arg, real_t *result);

// -1, 0 or 1 as the real34 at a sorts before, with or after the one at b;
// NaN after every number, all NaNs together.
int statsRealCompare(const void *a, const void *b);

// statMx := "STATS"; a working array with the x column, its length in *n.
// Null with ERROR_NO_SUMMATION_DATA (no statistics matrix) or ERROR_RAM_FULL.
real34_t *getXvalues(uint16_t *n);
// Overwrites the working array with the y column of "STATS".
void getYvalues(real34_t *data);
// Gives back a working array of n values.
void freeStatsValues(real34_t *data, uint16_t n);

// On sorted arrays.
void computeMedianSorted(const real34_t *data, uint16_t n, real_t *median);
void computeQ1Sorted(const real34_t *data, uint16_t n, real_t *quartile);  // n >= 2
void computeQ3Sorted(const real34_t *data, uint16_t n, real_t *quartile);  // n >= 2
void computePercentileSorted(const real34_t *data, uint16_t n, const real_t *p, real_t *percentile);
// Median of |x - median|, on a sorted array, without a second array.
void computeMADSorted(const real34_t *data, uint16_t n, real_t *mad);

// Sort, then evaluate (statsComputation_t).
void computeMedianUnsorted(real34_t *data, uint16_t n, const real_t *arg, real_t *result);
void computeQ1Unsorted(real34_t *data, uint16_t n, const real_t *arg, real_t *result);
void computeQ3Unsorted(real34_t *data, uint16_t n, const real_t *arg, real_t *result);
void computeMAD(real34_t *data, uint16_t n, const real_t *arg, real_t *result);
void computeIQR(real34_t *data, uint16_t n, const real_t *arg, real_t *result);
void computePercentileUnsorted(real34_t *data, uint16_t n, const real_t *arg, real_t *result);

// The common body: at least *minDataPoints points, func on the x column
// into X and on the y column into Y (the stack rises by two), temporary
// information message.
void doStatsOperation(statsComputation_t func, const real_t *minDataPoints, const real_t *arg, int message);

void fnMedianXY(uint16_t unusedButMandatoryParameter);
void fnLowerQuartileXY(uint16_t unusedButMandatoryParameter);
void fnUpperQuartileXY(uint16_t unusedButMandatoryParameter);
void fnMADXY(uint16_t unusedButMandatoryParameter);
void fnIQRXY(uint16_t unusedButMandatoryParameter);
// The percentage P in X: negative as 0, 100 and more as 100; NaN is the
// domain error unless special results are allowed (then both results are
// NaN); a non-number is the type error. P and one more level take the results.
void fnPercentileXY(uint16_t unusedButMandatoryParameter);
