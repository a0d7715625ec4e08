// Settings and the reset of the calculator as the core sees them.
#pragma once

#include <cstdint>

// Input default: the type of a typed integer and of a cleared register
#define ID_OMBRI   0
#define ID_DP      2
#define ID_CPXDP   4
#define ID_LI      7

extern uint8_t Input_Default;
extern uint8_t currentAngularMode;
extern uint8_t significantDigits;   // SDIGS: 1..34, 0 read as 34
extern uint8_t fractionDigits;      // digits of the fraction tolerance
extern void  (*confirmedFunction)(uint16_t);

// Enters the confirmation mode; on confirmation `function` runs again with
// CONFIRMED.
void setConfirmationMode(void (*function)(uint16_t));

// Lays out calculator memory and every register as at a reset: the data
// of the reserved variables, the free region, program memory, the global
// registers (real zeros) and the level-0 subroutine header.
void resetCalculatorMemoryAndRegisters(void);
