// Complex numbers and complex matrices taken apart and put together:
// CX->RE, RE->CX (rectangular or polar by the polar flag), CONJ, Re<>Im,
// Re and Im.
#pragma once

#include <cstdint>

void fnCxToRe(uint16_t unusedButMandatoryParameter);
void fnReToCx(uint16_t unusedButMandatoryParameter);
void fnConjugate(uint16_t unusedButMandatoryParameter);
void fnSwapRealImaginary(uint16_t unusedButMandatoryParameter);
void fnRealPart(uint16_t unusedButMandatoryParameter);
void fnImaginaryPart(uint16_t unusedButMandatoryParameter);

void conjCplx(void);
void conjRema(void);
void conjCxma(void);
void swapReImRema(void);
void swapReImCxma(void);
void realPartReal(void);
void realPartCplx(void);
void realPartCxma(void);
void imagPartReal(void);
void imagPartCplx(void);
void imagPartCxma(void);
