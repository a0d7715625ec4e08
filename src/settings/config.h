// The settings that every part of the calculator reads (the input default,
// the angular mode, the significant and fraction digits), the confirmation
// mode, and the memory layout and settings that a reset gives.
#pragma once

// The reset itself, DELall and the test data (settings/reset.h) are still
// reached through this header by parts of the core.
#include "settings/reset.h"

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
// The flags and display settings that a reset gives (after the system
// flags were cleared).
void applyResetSettings(void);
