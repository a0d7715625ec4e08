// The memory layout and the settings that a reset gives. The settings
// themselves live in core/calculatorSettings.h and the confirmation mode in
// core/entryState.h, which the settings items reach through this header.
#pragma once

#include "core/calculatorSettings.h"
#include "core/entryState.h"

#include <cstdint>

// Lays out calculator memory and every register as at a reset: the data
// of the reserved variables, the free region, program memory, the global
// registers (real zeros) and the level-0 subroutine header.
void resetCalculatorMemoryAndRegisters(void);
// The settings that a reset gives (after the system flags were cleared):
// the reset column of the settings table, then the regional preset S.DFLT.
void applyResetSettings(void);
