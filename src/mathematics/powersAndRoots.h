// Powers and roots: y^x, the x-th root of y, the square root and the cube
// root for every data type, with the real and complex power kernels, the
// exact long-integer power and the complex square and cube roots. Integers
// stay exact where the power or root is exact.
#pragma once

#include "core/decimalLayer.h"
#include "core/longIntegerType.h"

#include <cstdint>

void fnPower(uint16_t unusedButMandatoryParameter);
void fnXthRoot(uint16_t unusedButMandatoryParameter);
void fnSquareRoot(uint16_t unusedButMandatoryParameter);
void fnCubeRoot(uint16_t unusedButMandatoryParameter);

// y^x of working reals.
void PowerReal(const real_t *y, const real_t *x, real_t *res, realContext_t *realContext);
// y^x of complex numbers; always answers 0.
uint8_t PowerComplex(const real_t *yReal, const real_t *yImag, const real_t *xReal, const real_t *xImag, real_t *rReal, real_t *rImag, realContext_t *realContext);
// The exact integer power base^exponent (0 for a negative exponent other
// than the -1 of +-1); overflow errors beyond the long-integer bound.
void longIntegerPower(const longInteger_t base, const longInteger_t exponent, longInteger_t result);

// The x-th root of y, writing X (or raising the error).
void xthRootReal(const real_t *yy, const real_t *xx, realContext_t *realContext);
void xthRootComplex(const real_t *aa, const real_t *bb, const real_t *cc, const real_t *dd, realContext_t *realContext);

// Complex square and cube roots (up to 75 digits).
void sqrtComplex(const real_t *real, const real_t *imag, real_t *resReal, real_t *resImag, realContext_t *realContext);
void curtComplex(const real_t *zReal, const real_t *zImag, real_t *resReal, real_t *resImag, realContext_t *realContext);

// The exact n-th root (n = 2 or 3) of the long integer in X, else the real root.
void rootLonI(uint32_t n);

void powReal(void);
void powCplx(void);
void powShoI(void);
void powLonI(void);
void doXthRootReal(void);
void doXthRootCplx(void);
void doXthRootShoI(void);
void doXthRootLonI(void);
void sqrtReal(void);
void sqrtCplx(void);
void sqrtShoI(void);
void sqrtLonI(void);
void curtReal(void);
void curtCplx(void);
void curtShoI(void);
void curtLonI(void);
