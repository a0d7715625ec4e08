// Summary statistics of the two-variable data, all made from the running
// sums (nothing here reads the matrix "STATS"): the arithmetic, geometric,
// harmonic, quadratic and weighted means, the sample and population
// standard deviations with their standard errors, the geometric scatter
// factors, the weighted deviations and the covariances; and the common
// values of the regression fits, sx, sy, sxy, r and s_mi.
//
// Rules of this file
//  1. Every item first asks for its minimum number of points
//     (checkMinimumDataPoints; the weighted mean asks for Σy >= 1) and
//     changes nothing on the stack when that fails.
//  2. Logarithms of non-positive data and divisions by zero are no
//     errors: the sums hold infinities or NaN and the results follow.
//  3. The deviations are computed at 75 digits and stored rounded to 34;
//     a variance that rounding leaves negative or zero gives a deviation 0.
#pragma once

#include "core/decimalLayer.h"

#include <cstdint>

// A routine applied to each mean quotient (operand -> result), or null.
typedef void (*meanTransform_t)(const real_t *operand, real_t *result);

// e^v and √v, both at 39 digits.
void geometricMeanTransform(const real_t *operand, real_t *result);
void RMSMeanTransform(const real_t *operand, real_t *result);

// The shared body of the mean items: X = transform(sumX/numberX), and
// Y = transform(sumY/numberY) unless sumY is null; the quotients at 39
// digits. displayInfo becomes the temporary information. The caller has
// checked the data.
void calculateMean(int displayInfo, const real_t *sumX, const real_t *numberX, const real_t *sumY, const real_t *numberY,
                   meanTransform_t transform);

// The deviation core, at 75 digits, into the real34 of regIndex: the
// deviation of a column from its sum of squares sumXX, sum sumX and count
// numberX; sample divides by numberX - 1, rootn divides the deviation by
// √numberX, exp takes e to its power.
void do_stddev(const real_t *sumXX, const real_t *sumX, const real_t *numberX, int sample, int rootn, int exp, int regIndex);
// Two columns, x into X and y into Y, after two stack lifts. The caller
// has checked the data.
void calculateStandardDeviation(const real_t *sumX2, const real_t *sumX, const real_t *number, const real_t *sumY2,
                                const real_t *sumY, int sample, int rootn, int exp, int displayInfo);
// The x column weighted by the y values (their count is Σy), into X, after
// one stack lift; at least 2 points.
void calculateWeightedStandardDeviation(int sample, int rootn, int exp, int display);

// sx and sy of the data; at least 2 points (otherwise the error and NaN).
void fnStatSX_SY(real_t *SX, real_t *SY);
// The sample covariance sxy; at least 2 points.
void fnStatSXY(real_t *SXY);
// sx, sy, sxy and the correlation r = sxy/(sx·sy); at least 2 points.
void fnStatR(real_t *RR, real_t *SXY, real_t *SX, real_t *SY);
// The spread of the points perpendicular to the regression line; at least 2 points.
void fnStatSMI(real_t *SMI);

// The items.
void fnMeanXY(uint16_t unusedButMandatoryParameter);
void fnMeanX(uint16_t unusedButMandatoryParameter);
void fnGeometricMeanXY(uint16_t unusedButMandatoryParameter);
void fnHarmonicMeanXY(uint16_t unusedButMandatoryParameter);
void fnRMSMeanXY(uint16_t unusedButMandatoryParameter);
void fnWeightedMeanX(uint16_t unusedButMandatoryParameter);
void fnSampleStdDev(uint16_t unusedButMandatoryParameter);
void fnPopulationStdDev(uint16_t unusedButMandatoryParameter);
void fnStandardError(uint16_t unusedButMandatoryParameter);
void fnGeometricSampleStdDev(uint16_t unusedButMandatoryParameter);
void fnGeometricPopulationStdDev(uint16_t unusedButMandatoryParameter);
void fnGeometricStandardError(uint16_t unusedButMandatoryParameter);
void fnWeightedSampleStdDev(uint16_t unusedButMandatoryParameter);
void fnWeightedPopulationStdDev(uint16_t unusedButMandatoryParameter);
void fnWeightedStandardError(uint16_t unusedButMandatoryParameter);
void fnPopulationCovariance(uint16_t unusedButMandatoryParameter);
void fnSampleCovariance(uint16_t unusedButMandatoryParameter);
