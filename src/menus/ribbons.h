// The ribbons: presets of the unshifted row of MyMenu, one per ribbon item
// (M.Fyrel, M.CPX, ...), and the resets of MyMenu and MyAlpha that the key
// management, DELall and the start-up use.
#pragma once

#include <cstdint>

// Fills slots 0..5 of MyMenu from the ribbon of item ribbon (ITM_RIBBON_ENG
// takes the form of the layout in use); a ribbon of no preset empties those
// slots. With ribbon 0 all 18 slots are emptied. FLAG_BASE_MYM is set after.
void fnRESET_MyM(uint16_t ribbon);
// Empties the 18 slots of MyAlpha.
void fnRESET_Mya(void);
