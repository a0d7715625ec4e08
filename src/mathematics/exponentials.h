// The exponential items: e^x, e^x - 1, 10^x, 2^x and Euler's formula
// e^(i theta), with their per-type variants. Integer powers of 10 and 2 stay
// exact long integers within the 3328-bit bound.
#pragma once

#include "core/decimalLayer.h"

#include <cstdint>

void fnExp(uint16_t unusedButMandatoryParameter);
void fnExpM1(uint16_t unusedButMandatoryParameter);
void fn10Pow(uint16_t unusedButMandatoryParameter);
void fn2Pow(uint16_t unusedButMandatoryParameter);
void fnEulersFormula(uint16_t unusedButMandatoryParameter);

void expReal(void);
void expCplx(void);
void expM1Real(void);
void expM1Cplx(void);

// b^x of a real X with powf = realPower10 or realPower2; b^z of a complex X
// with lnBase = ln b.
void intPowReal(void (*powf)(const real_t *, real_t *, realContext_t *));
void intPowCplx(const real_t *lnBase);

void tenPowReal(void);
void tenPowCplx(void);
void tenPowShoI(void);
void tenPowLonI(void);
void twoPowReal(void);
void twoPowCplx(void);
void twoPowShoI(void);
void twoPowLonI(void);

void eulersFormulaReal(void);
void eulersFormulaCplx(void);
