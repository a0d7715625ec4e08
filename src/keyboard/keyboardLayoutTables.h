// The ten built-in keyboard layouts, one per keyboard model, read-only.
// The build writes them (generated/keyboardLayoutTables.cpp) from
// tools/keyboardLayouts/layouts.txt with
// tools/keyboardLayouts/generateKeyboardLayouts.py. Each is indexed by the
// key code 0..36 in key-id order; a cell is an item, a negated menu id or 0.
#pragma once

#include "core/keySettings.h"

extern const calcKey_t kbd_std_Pelmo[KEYS_IN_LAYOUT];
extern const calcKey_t kbd_std_Oxmor[KEYS_IN_LAYOUT];
extern const calcKey_t kbd_std_Fyrelf_g[KEYS_IN_LAYOUT];    // separate f and g keys
extern const calcKey_t kbd_std_Fyrelbk_fg[KEYS_IN_LAYOUT];  // a blank key, then the combined shift key
extern const calcKey_t kbd_std_Fyrelfg_bk[KEYS_IN_LAYOUT];  // the combined shift key, then a blank key
extern const calcKey_t kbd_std_Fyrelfg_g[KEYS_IN_LAYOUT];   // the combined shift key, then g
extern const calcKey_t kbd_std_Ilvo[KEYS_IN_LAYOUT];
extern const calcKey_t kbd_std_Zarn[KEYS_IN_LAYOUT];
extern const calcKey_t kbd_std_Mofra[KEYS_IN_LAYOUT];
extern const calcKey_t kbd_std_Yelt[KEYS_IN_LAYOUT];
