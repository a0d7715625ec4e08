// Comparison predicates on decimal numbers, integer tests and tolerances.
//
// Every ordering predicate is one decimal compare and two properties of its
// result, "negative" and "zero": no difference is formed, so operands of any
// magnitude compare exactly and +0 equals -0. A NaN operand propagates into
// the result, so the signed predicates answer from the NaN's sign.
#pragma once

#include "core/decimalLayer.h"

bool real34CompareEqual(const real34_t *a, const real34_t *b);
bool real34CompareAbsEqual(const real34_t *a, const real34_t *b);
bool real34CompareGreaterThan(const real34_t *a, const real34_t *b);
bool real34CompareGreaterEqual(const real34_t *a, const real34_t *b);
bool real34CompareLessThan(const real34_t *a, const real34_t *b);
bool real34CompareLessEqual(const real34_t *a, const real34_t *b);
bool real34CompareAbsGreaterThan(const real34_t *a, const real34_t *b);
bool real34CompareAbsLessThan(const real34_t *a, const real34_t *b);

// Working numbers of any length (real_t, real159_t, real1071_t ... passed as
// real_t *): the compare runs with the precision of the longer operand.
bool realCompareEqual(const real_t *a, const real_t *b);
bool realCompareGreaterEqual(const real_t *a, const real_t *b);
bool realCompareGreaterThan(const real_t *a, const real_t *b);
bool realCompareLessEqual(const real_t *a, const real_t *b);
bool realCompareLessThan(const real_t *a, const real_t *b);
// The magnitude variants and realIsAnInteger take operands of at most 159 digits.
bool realCompareAbsEqual(const real_t *a, const real_t *b);
bool realCompareAbsGreaterThan(const real_t *a, const real_t *b);
bool realCompareAbsLessThan(const real_t *a, const real_t *b);

// False for NaN and infinities; true for -0 and 1E+6000.
bool real34IsAnInteger(const real34_t *x);
// False for NaN, true for infinities.
bool realIsAnInteger(const real_t *x);

// tol = 1E-n with n the significant digits when 1..31, else 32.
real_t *convergenceTolerence(real_t *tol);
// tol = i * 1E-n with n the fraction digits when 1..33, else 34.
real_t *irfractionTolerence(int32_t i, real_t *tol);
real_t *fractionTolerence(real_t *tol);
// Power of ten of the leading digit; -999999 for zero.
int32_t realGetExponentComp(const real_t *x);

bool Kavlo_RelativeError(const real_t *x, const real_t *y, const real_t *tol, realContext_t *ctx);
bool Kavlo_AbsoluteError(const real_t *x, const real_t *y, const real_t *tol, realContext_t *ctx);
// Whether |(xr + i xi) - (yr + i yi)| < tol, the modulus taken in ctx;
// false when a part is NaN.
bool Kavlo_ComplexAbsError(const real_t *xr, const real_t *xi, const real_t *yr, const real_t *yi, const real_t *tol, realContext_t *ctx);
