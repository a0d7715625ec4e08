// The keyboard layouts: the 37 keys of a layout with the items of each
// shift and mode, the main model's built-in layout, the user layout changed
// by assignments, and the lookups of key codes in the layout in use.
#pragma once

#include "core/keySettings.h"

#include <cstdint>

#define ITM_PROD_SIGN  9999   // layout cell: the product sign chosen by FLAG_MULTx

// Layout codes of calcModel
#define USER_Yelt        40
#define USER_Ilvo        43
#define USER_Oxmor       45
#define USER_Pelmo       46
#define USER_Mofra     0x2F
#define USER_Zarn        51
#define USER_Fyrelf_g    61
#define USER_Fyrelbk_fg  62
#define USER_Fyrelfg_bk  63
#define USER_Fyrelfg_g   64

extern const calcKey_t kbd_std_Pelmo[KEYS_IN_LAYOUT];
extern const calcKey_t kbd_std_Fyrelf_g[KEYS_IN_LAYOUT];   // the Fyrel layout with f and g keys
extern uint8_t         calcModel;                 // built-in layout in use (USER_...)

// The built-in layout of calcModel (the Pelmo layout for the models whose
// table is not built in).
const calcKey_t *builtInLayout(void);
// Whether calcModel is one of the Fyrel layouts.
bool             isFyrelLayout(void);
// The layout of a press: kbd_usr with FLAG_USER, else builtInLayout().
const calcKey_t *activeLayout(void);
// Key code 0..36 of a key string of exactly two decimal digits; false (and
// *code untouched) for anything else, so malformed strings are ignored.
bool     keyCodeOfString(const char *keyString, uint8_t *code);
// The code of the first key of layout whose primary item is item; -1 none.
int16_t  keyCodeOfPrimaryItem(const calcKey_t *layout, int16_t item);
// The key code of EXIT in the active layout (-1 when no key holds it).
int16_t  exitKeyCode(void);
// Copies the built-in layout of calcModel into kbd_usr.
void     resetUserLayout(void);
