// Squares, cubes and related items: x^2, x^3, sqrt(1 + x^2), (-1)^x, 1/x
// and the parallel combination X Y / (X + Y). Integers stay integers where
// the result is one.
#pragma once

#include "core/decimalLayer.h"

#include <cstdint>

void fnSquare(uint16_t unusedButMandatoryParameter);
void fnCube(uint16_t unusedButMandatoryParameter);
void fnSqrt1Px2(uint16_t unusedButMandatoryParameter);
void fnM1Pow(uint16_t unusedButMandatoryParameter);
void fnInvert(uint16_t unusedButMandatoryParameter);
void fnParallel(uint16_t unusedButMandatoryParameter);

// sqrt(1 + z^2) of a complex number.
void sqrt1Px2Complex(const real_t *real, const real_t *imag, real_t *resReal, real_t *resImag, realContext_t *realContext);

void squareReal(void);
void squareCplx(void);
void squareShoI(void);
void squareLonI(void);
void cubeReal(void);
void cubeCplx(void);
void cubeShoI(void);
void cubeLonI(void);
void sqrt1Px2Real(void);
void sqrt1Px2Cplx(void);
void m1PowReal(void);
void m1PowCplx(void);
void m1PowShoI(void);
void m1PowLonI(void);
void invertReal(void);
void invertCplx(void);
void doParallelReal(void);
void doParallelComplex(void);
