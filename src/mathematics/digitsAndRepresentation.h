// Items that look at the decimal representation of a number rather than at
// its value: mantissa and exponent (MANT, EXPT), digit shifts by powers of
// ten (SDL, SDR), the neighbouring representable number (NEIGHB), the gap
// to the next representable number (ULP), and the integer numerator and
// denominator of a number (DECOMP).
#pragma once

#include <cstdint>

// Reads X as a real and gives the decimal exponent of its leading digit;
// false (after raising the error) for NaN and infinities.
bool getExponent(int32_t *res);

void fnMant(uint16_t unusedButMandatoryParameter);
void mantError(void);
void mantLonI(void);
void mantReal(void);

void fnExpt(uint16_t unusedButMandatoryParameter);
void exptReal(void);
void exptLonI(void);

void fnSdl(uint16_t numberOfShifts);
void fnSdr(uint16_t numberOfShifts);

void fnNeighb(uint16_t unusedButMandatoryParameter);
void neighbReal(void);
void neighbShoI(void);
void neighbLonI(void);

void fnUlp(uint16_t unusedButMandatoryParameter);

// DECOMP: the numerator into Y and the denominator into X, as the fraction
// display finds them.
void fnDecomp(uint16_t unusedButMandatoryParameter);
void decompError(void);
void decompLonI(void);
void decompReal(void);
