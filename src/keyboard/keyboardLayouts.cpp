// The keyboard layouts: the built-in layout of each model and the user layout.
#include "keyboard/keyboardLayouts.h"

#include "core/flags.h"
#include "core/itemTable.h"
#include "core/items.h"

#include <cstdlib>
#include <cstring>

// Answers which items sit on which key, using a table with one row per keyboard model. The model
// lookups share a single row search and fall back to fixed values when no row matches, so a caller
// gets a usable answer even for an unknown code. A press reads either the built-in table of
// calcModel or the writable user layout, as FLAG_USER chooses. Cell names are derived separately,
// from the item table and the display flags.
uint8_t   calcModel = USER_Fyrelf_g;

// One row per keyboard model: its table and its two special keys.
typedef struct {
  uint8_t          model;
  const calcKey_t *layout;
  int8_t           combinedShiftKey;   // the f/g key; -1 none
  int8_t           nrmKey;             // -1 none
  const char      *family;             // the name on its face
} keyboardModel_t;

// The Oxmor shares the family name Pelmo but has its own table, so the family does not identify a
// layout.
static const keyboardModel_t keyboardModels[] = {
  {USER_Pelmo,      kbd_std_Pelmo,      27,  0, "Pelmo"},
  {USER_Oxmor,      kbd_std_Oxmor,      27,  0, "Pelmo"},
  {USER_Fyrelf_g,   kbd_std_Fyrelf_g,   -1, -1, "Fyrel"},
  {USER_Fyrelbk_fg, kbd_std_Fyrelbk_fg, 11, 10, "Fyrel"},
  {USER_Fyrelfg_bk, kbd_std_Fyrelfg_bk, 10, 11, "Fyrel"},
  {USER_Fyrelfg_g,  kbd_std_Fyrelfg_g,  10, -1, "Fyrel"},
  {USER_Ilvo,       kbd_std_Ilvo,       -1, -1, "Ilvo"},
  {USER_Mofra,      kbd_std_Mofra,      -1, -1, "Mofra"},
  {USER_Yelt,       kbd_std_Yelt,       -1, -1, "Yelt"},
  {USER_Zarn,       kbd_std_Zarn,       -1, -1, "Zarn"},
};

static const keyboardModel_t *modelRow(uint8_t model) {
  for(const keyboardModel_t &row : keyboardModels) {
    if(row.model == model) {
      return &row;
    }
  }
  return nullptr;
}

const calcKey_t *builtInLayoutOf(uint8_t model) {
  const keyboardModel_t *row = modelRow(model);
  return row != nullptr ? row->layout : kbd_std_Pelmo;
}

const calcKey_t *builtInLayout(void) {
  return builtInLayoutOf(calcModel);
}

bool isKnownModel(uint8_t model) {
  return modelRow(model) != nullptr;
}

int16_t combinedShiftKeyCode(uint8_t model) {
  const keyboardModel_t *row = modelRow(model);
  return row != nullptr ? row->combinedShiftKey : -1;
}

const char *modelFamilyName(uint8_t model) {
  const keyboardModel_t *row = modelRow(model);
  return row != nullptr ? row->family : "Pelmo";
}

int16_t nrmKeyCodeOf(uint8_t model) {
  const keyboardModel_t *row = modelRow(model);
  return row != nullptr ? row->nrmKey : -1;
}

bool isFyrelLayout(void) {
  return calcModel == USER_Fyrelf_g || calcModel == USER_Fyrelbk_fg || calcModel == USER_Fyrelfg_bk || calcModel == USER_Fyrelfg_g;
}

const calcKey_t *activeLayout(void) {
  return getSystemFlag(FLAG_USER) ? kbd_usr : builtInLayout();
}

bool keyCodeOfString(const char *keyString, uint8_t *code) {
  // The tests stop at the first failure, so a short string is not read past its terminator. "07"
  // gives 7, while "7" and "007" are refused.
  if(keyString == nullptr || keyString[0] < '0' || keyString[0] > '9' || keyString[1] < '0' || keyString[1] > '9' || keyString[2] != 0) {
    return false;
  }
  const uint8_t k = (uint8_t)(10 * (keyString[0] - '0') + (keyString[1] - '0'));
  // "36" is the last code accepted; "37" has two digits but names no key.
  if(k >= KEYS_IN_LAYOUT) {
    return false;
  }
  *code = k;
  return true;
}

int16_t keyCodeOfPrimaryItem(const calcKey_t *layout, int16_t item) {
  for(int16_t k = 0; k < KEYS_IN_LAYOUT; k++) {
    if(layout[k].primary == item) {
      return k;
    }
  }
  return -1;
}

int16_t exitKeyCode(void) {
  return keyCodeOfPrimaryItem(activeLayout(), ITM_EXIT1);
}

void resetUserLayout(void) {
  // The whole table is overwritten, so the assignments held in kbd_usr are lost.
  memcpy(kbd_usr, builtInLayout(), sizeof(kbd_usr));
}

void layoutCellName(int16_t item, char *name) {
  name[0] = 0;
  // The placeholder must be replaced before the table lookup, since it stands for one of two
  // items.
  if(item == ITM_PROD_SIGN) {
    item = getSystemFlag(FLAG_MULTx) ? (int16_t)ITM_CROSS : (int16_t)ITM_DOT;
  }
  const int n = abs(item);
  if(n == 0 || n > LAST_ITEM) {
    return;
  }
  // The copy takes 16 bytes whatever the length of the name, so byte 15 is then forced to 0 as
  // terminator.
  memcpy(name, indexOfItems[n].itemSoftmenuName, 16);
  name[15] = 0;
  // The i glyph (0xA1 0x48 first in the two unit names, 0xA4 0x8A second in
  // Euler's formula) becomes the j glyph that follows it; any other glyph
  // there is left alone.
  if(getSystemFlag(FLAG_CPXj)) {
    uint8_t *bytes = (uint8_t *)name;
    if((n == ITM_op_j || n == ITM_op_j_pol) && bytes[0] == 0xA1 && bytes[1] == 0x48) {
      bytes[1]++;
    }
    else if(n == ITM_EE_EXP_TH && strlen(name) >= 4 && bytes[2] == 0xA4 && bytes[3] == 0x8A) {
      bytes[3]++;
    }
  }
}
