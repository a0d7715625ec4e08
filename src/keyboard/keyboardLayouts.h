// The keyboard layouts: the 37 keys of a layout with the items of each
// shift and mode, the built-in layout of each keyboard model, the user
// layout changed by assignments, and the lookups of key codes in the layout
// in use.
#pragma once

#include "core/keySettings.h"
#include "keyboard/keyboardLayoutTables.h"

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

#define USER_Fyrel       66   // the four Fyrel layouts as one radio-button value

extern uint8_t         calcModel;                 // built-in layout in use (USER_...)

// The built-in layout of model (any USER_... code; the Pelmo layout for a
// code that names no model, 66 included).
const calcKey_t *builtInLayoutOf(uint8_t model);
// The built-in layout of calcModel.
const calcKey_t *builtInLayout(void);
// Whether model is one of the ten keyboard models.
bool             isKnownModel(uint8_t model);
// The key code of the combined f/g shift key of model (-1: the model has
// separate f and g keys).
int16_t          combinedShiftKeyCode(uint8_t model);
// The key code of the NRM key of model, the key whose unshifted function the
// N-key items change (-1: the model has none).
int16_t          nrmKeyCodeOf(uint8_t model);
// The name of the keyboard family of model, which names its face pictures:
// "Pelmo" (the Pelmo and the Oxmor, and any code that names no model),
// "Fyrel" (its four layouts), "Ilvo", "Mofra", "Yelt" or "Zarn".
const char      *modelFamilyName(uint8_t model);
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
// The softmenu name of the item of a layout cell (|item|, so a menu cell
// names its menu) into name (16 bytes): the complex unit shown as j while
// FLAG_CPXj is set, the product cell as the sign FLAG_MULTx chooses; empty
// for 0 and for numbers outside the item table.
void     layoutCellName(int16_t item, char *name);
// Copies the built-in layout of calcModel into kbd_usr.
void     resetUserLayout(void);
