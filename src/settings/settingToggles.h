// The setting items that set, clear or flip system flags, and the alpha
// flag's effect on the calculator mode.
#pragma once

#include <cstdint>

// A setting item: a system flag code (set, clear or flip as the setting
// says) or one of the setting codes of core/flags.h (JC_, TF_, CU_ …).
void SetSetting(uint16_t jmConfig);

// Alpha entry opens (outside the equation editor), or closes: in the
// equation editor closing leaves the editor, dropping an equation with no
// text.
void _setAlpha(void);
void _clearAlpha(void);
// SF, CF or FS of the alpha flag: argument entry ends, then alpha entry
// opens (set) or closes. The core's flag items reach it through the core
// presentation.
void alphaFlagChanged(bool set);
