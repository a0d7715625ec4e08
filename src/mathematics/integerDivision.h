// Integer division towards an integer result (IDIV, IDIVR), the floored and
// truncated remainders (MOD, RMD), and the greatest common divisor and
// least common multiple (GCD, LCM).
#pragma once

#include "core/typeDefinitions.h"

#include <cstdint>

typedef void (*integerDivisionHandler_t)(void);

void fnIDiv(uint16_t unusedButMandatoryParameter);
void fnIDivR(uint16_t unusedButMandatoryParameter);
void fnMod(uint16_t unusedButMandatoryParameter);
void fnRmd(uint16_t unusedButMandatoryParameter);
void fnGcd(uint16_t unusedButMandatoryParameter);
void fnLcm(uint16_t unusedButMandatoryParameter);

void idivError(void);
void idivrError(void);
void modReal(void);
void modShoI(void);
void modLonI(void);
void rmdReal(void);
void rmdShoI(void);
void rmdLonI(void);
void gcdInt(void);
void gcdShoI(void);
void lcmInt(void);
void lcmShoI(void);
