/*
 * Puts items on the keys of the user layout and keeps the argument name that goes with each key
 * and shift state. An assignment turns the key code and the shift flags into a state from 0 to 5,
 * stores the name in a packed string table, then changes the columns of the key in kbd_usr
 * according to the kind of item. The table is replaced as a whole whenever a name changes, so a
 * failed allocation leaves the old one in use. Loaded tables pass a format check before they are
 * installed.
 */
#include "menus/keyAssignments.h"

#include "core/defines.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/itemNumbers.h"
#include "core/memory.h"
#include "core/modeCodes.h"
#include "core/registers.h"
#include "keyboard/keyboard.h"
#include "keyboard/keyboardLayouts.h"
#include "menus/dynamicMenus.h"
#include "menus/userMenus.h"

#include <cstring>

// Strings lie one after another, each with its NUL, at position key * 6 + state; key 5 in state 2
// is string 32. The size in bytes must match the block, because the number of blocks to free is
// worked out from it.
char    *userKeyLabel     = nullptr;
uint16_t userKeyLabelSize = 0;

namespace {

// The offset of string position in the table (the table exists).
uint16_t offsetOfArgument(uint16_t position) {
  uint16_t offset = 0;
  for(uint16_t n = 0; n < position; n++) {
    // With the strings "", "AB" and "X", position 2 is reached by adding 1 and then 3, so its
    // offset is 4.
    offset = (uint16_t)(offset + strlen(userKeyLabel + offset) + 1);
  }
  return offset;
}

// Takes a run for size bytes; null, with ERROR_RAM_FULL shown, when short.
char *allocateTable(uint16_t size) {
  char *table = (char *)allocPelmoBlocks(TO_BLOCKS(size));
  if(table == nullptr) {
    displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_X, REGISTER_X);
  }
  return table;
}

void installTable(char *table, uint16_t size) {
  if(userKeyLabel != nullptr) {
    // This frees the old table, so a caller must have copied what it needs from it before
    // installing the new one.
    freePelmoBlocks(userKeyLabel, TO_BLOCKS(userKeyLabelSize));
  }
  userKeyLabel     = table;
  userKeyLabelSize = size;
}

bool tableExists(void) {
  if(userKeyLabel == nullptr) {
    initUserKeyArgument();
  }
  return userKeyLabel != nullptr;
}

// The character an operator or digit types in alpha mode (9999: the
// product sign of the setting).
int16_t alphaCharacterOf(int16_t item) {
  switch(item) {
    case ITM_ADD:  return ITM_PLUS;
    case ITM_SUB:  return ITM_MINUS;
    case ITM_MULT: return ITM_PROD_SIGN;
    case ITM_DIV:  return ITM_SLASH;
    default:       return item;
  }
}

// The operator a character of alpha mode stands for.
int16_t operatorOf(int16_t item) {
  switch(item) {
    case ITM_PLUS:  return ITM_ADD;
    case ITM_MINUS: return ITM_SUB;
    case ITM_SLASH: return ITM_DIV;
    case ITM_DOT: case ITM_CROSS: case ITM_PROD_SIGN: return ITM_MULT;
    default:        return item;
  }
}

// The columns of one key for one shift state and kind of item. The built-in
// key gives back what a restore (kind 0) takes.
void changeColumns(calcKey_t *key, const calcKey_t &builtIn, int16_t item, uint8_t state) {
  const uint8_t kind = _typeOfFunction(item);
  if(kind == 0) {
    switch(state) {
      case 0:
        key->primary    = builtIn.primary;
        key->primaryTam = builtIn.primaryTam;
        // The letter now on the key in alpha mode decides the argument entry column; the built-in
        // value stays only when that letter names no register.
        if(assignTamLetter(key->primaryAim) != 0) {
          key->primaryTam = assignTamLetter(key->primaryAim);
        }
        return;
      case 1: key->fShifted    = builtIn.fShifted;    return;
      case 2: key->gShifted    = builtIn.gShifted;    return;
      case 3:
        key->primaryAim = builtIn.primaryAim;
        key->primaryTam = builtIn.primaryTam;
        return;
      case 4: key->fShiftedAim = builtIn.fShiftedAim; return;
      default: key->gShiftedAim = builtIn.gShiftedAim; return;
    }
  }
  if(kind == 1) {
    // a navigation key acts the same in normal and alpha mode
    switch(state % 3) {
      // The remainder folds the alpha states 3 to 5 onto 0 to 2, so state 4 gives 1 and sets both
      // f-shifted columns.
      case 0: key->primaryTam = key->primary = key->primaryAim = item; return;
      case 1: key->fShifted = key->fShiftedAim = item;                 return;
      default: key->gShifted = key->gShiftedAim = item;                return;
    }
  }
  switch(state) {
    case 0:
      key->primary = item;
      // A digit or operator also serves argument entry and the f-shifted alpha column: ITM_ADD
      // puts ITM_PLUS there, while a digit goes in unchanged.
      if(kind == 2) {
        key->primaryTam  = item;
        key->fShiftedAim = alphaCharacterOf(item);
      }
      else {
        key->primaryTam = assignTamLetter(key->primaryAim);
      }
      return;
    case 1: key->fShifted = item; return;
    case 2: key->gShifted = item; return;
    case 3:
      key->primaryAim = item;
      if(kind == 3) {
        if(assignTamLetter(item) != 0) {
          key->primaryTam = assignTamLetter(item);
        }
      }
      else if(kind == 4) {
        // A register letter comes first, then the digit or operator on the unshifted key; with
        // neither, the key has no function in argument entry.
        key->primaryTam = assignTamLetter(item) != 0 ? assignTamLetter(item) : _typeOfFunction(key->primary) == 2 ? key->primary : (int16_t)0;
      }
      return;
    case 4:
      key->fShiftedAim = item;
      if(kind == 2) {
        key->primary = operatorOf(item);
        if(_typeOfFunction(key->primary) == 2) {
          key->primaryTam = key->primary;
        }
      }
      return;
    default: key->gShiftedAim = item; return;
  }
}

// The key of this column of a layout.
int16_t columnItem(const calcKey_t &key, uint8_t column) {
  // The order here is the state numbering used by changeColumns and by the argument positions; the
  // three must agree.
  const int16_t columns[6] = {key.primary, key.fShifted, key.gShifted, key.primaryAim, key.fShiftedAim, key.gShiftedAim};
  return columns[column];
}

}  // namespace

const char *userKeyArgument(uint16_t position) {
  if(userKeyLabel == nullptr || position >= USER_KEY_ARGUMENTS) {
    return "";
  }
  return userKeyLabel + offsetOfArgument(position);
}

void initUserKeyArgument(void) {
  char *table = allocateTable(USER_KEY_ARGUMENTS_SIZE);
  if(table == nullptr) {
    return;
  }
  // Zero bytes read as empty strings, so every position starts without a name.
  memset(table, 0, TO_BLOCKS(USER_KEY_ARGUMENTS_SIZE) * 4u);
  installTable(table, USER_KEY_ARGUMENTS_SIZE);
}

bool setUserKeyArgument(uint16_t position, const char *name) {
  // The range is tested first, so a bad position does not cause a table to be allocated.
  if(position >= USER_KEY_ARGUMENTS || !tableExists()) {
    return false;
  }
  char bounded[DYNAMIC_MENU_NAME_BYTES + 1];
  const int newLength = copyNameOnGlyphBoundary(bounded, name, (int)strlen(name), DYNAMIC_MENU_NAME_BYTES);
  const uint16_t start     = offsetOfArgument(position);
  const uint16_t oldLength = (uint16_t)strlen(userKeyLabel + start);
  // An unchanged name needs no new table and succeeds even when memory is short.
  if(strcmp(bounded, userKeyLabel + start) == 0) {
    return true;
  }
  // Old and new table exist side by side until the copy is done, so there must be room for both.
  // In a table of 20 bytes, replacing a name of 2 bytes at offset 4 by one of 4 gives 22 bytes:
  // the 14 bytes from offset 6 move to offset 8.
  const uint16_t size = (uint16_t)(userKeyLabelSize - oldLength + newLength);
  char *table = allocateTable(size);
  if(table == nullptr) {
    return false;
  }
  const uint16_t rest = (uint16_t)(start + oldLength);   // the NUL of the old string and all after it
  memcpy(table, userKeyLabel, start);
  memcpy(table + start, bounded, (size_t)newLength);
  memcpy(table + start + newLength, userKeyLabel + rest, (size_t)(userKeyLabelSize - rest));
  installTable(table, size);
  return true;
}

namespace {

// Accepts exactly USER_KEY_ARGUMENTS strings of at most DYNAMIC_MENU_NAME_BYTES bytes each,
// followed by one closing zero byte that must be the last byte of the table.
bool wellFormed(const char *packed, uint16_t size) {
  uint16_t offset = 0;
  for(uint16_t n = 0; n < USER_KEY_ARGUMENTS; n++) {
    // The offset test comes before the subtraction, which would otherwise go below zero and give
    // memchr a huge length.
    const void *end = offset < size ? memchr(packed + offset, 0, (size_t)(size - offset)) : nullptr;
    if(end == nullptr || (const char *)end - (packed + offset) > DYNAMIC_MENU_NAME_BYTES) {
      return false;
    }
    offset = (uint16_t)((const char *)end - packed + 1);
  }
  return offset + 1 == size && packed[offset] == 0;
}

}  // namespace

bool userKeyArgumentsWellFormed(void) {
  return userKeyLabel == nullptr || wellFormed(userKeyLabel, userKeyLabelSize);
}

bool replaceUserKeyArguments(const char *packed, uint16_t size) {
  // Checked before anything is allocated, so a malformed table leaves the present one untouched.
  if(!wellFormed(packed, size)) {
    return false;
  }
  char *table = allocateTable(size);
  if(table == nullptr) {
    return false;
  }
  memcpy(table, packed, size);
  installTable(table, size);
  return true;
}

// The kind steers changeColumns: 0 restores the built-in key, 1 is navigation, 2 a digit or
// operator, 3 one of the listed letters, 4 the rest. Letters left out of kind 3, such as M, can
// still name a register through assignTamLetter.
uint8_t _typeOfFunction(int16_t item) {
  if(item == 0) {
    return 0;
  }
  if(item == ITM_ENTER || item == ITM_UP1 || item == ITM_DOWN1 || item == ITM_EXIT1 || item == ITM_BACKSPACE) {
    return 1;
  }
  if(item == ITM_ADD || item == ITM_SUB || item == ITM_MULT || item == ITM_DIV || (item >= ITM_0 && item <= ITM_9) || item == ITM_PERIOD) {
    return 2;
  }
  if((item >= ITM_A && item <= ITM_E) || (item >= ITM_H && item <= ITM_L) || item == ITM_O) {
    return 3;
  }
  return 4;
}

int16_t assignTamLetter(int16_t item) {
  static const struct {
    int16_t letter, regist;
  } letters[] = {
    {ITM_A, ITM_REG_A}, {ITM_B, ITM_REG_B}, {ITM_C, ITM_REG_C}, {ITM_D, ITM_REG_D}, {ITM_E, ITM_REG_E}, {ITM_H, ITM_REG_H},
    {ITM_I, ITM_REG_I}, {ITM_J, ITM_REG_J}, {ITM_K, ITM_REG_K}, {ITM_L, ITM_REG_L}, {ITM_M, ITM_REG_M}, {ITM_N, ITM_REG_N},
    {ITM_O, ITM_REG_O}, {ITM_P, ITM_REG_P}, {ITM_R, ITM_REG_R}, {ITM_S, ITM_REG_S}, {ITM_T, ITM_REG_T},
  };
  for(const auto &l : letters) {
    if(l.letter == item) {
      return l.regist;
    }
  }
  // Callers take 0 as "no register letter".
  return 0;
}

bool assignToKeyState(uint8_t key, uint8_t state) {
  if(key >= KEYS_IN_LAYOUT || state > 5) {
    return false;
  }
  userMenuItem_t source;
  _assignItem(&source);
  // The name is stored before the columns change because this step can fail; on failure the key
  // keeps its old function.
  if(!setUserKeyArgument((uint16_t)(key * 6 + state), source.argumentName)) {
    return false;
  }
  const calcKey_t &builtIn = builtInLayout()[key];
  changeColumns(&kbd_usr[key], builtIn, source.item, state);
  if(key == 5) {
    kbd_usr[key].primaryTam = builtIn.primaryTam;   // the key of argument entry's own letter stays
  }
  return true;
}

void assignToKey(const char *keyCode) {
  uint8_t key;
  if(!keyCodeOfString(keyCode, &key)) {
    return;
  }
  // The mode before assign mode picks the normal or the alpha half, and g wins over f: alpha mode
  // with g gives 3 + 2 = 5.
  keyStateCode = (uint8_t)((previousCalcMode == CM_AIM ? 3 : 0) + (shiftG ? 2 : shiftF ? 1 : 0));
  assignToKeyState(key, keyStateCode);
}

bool _assignToKey(int16_t keyFunc) {
  const bool     user   = getSystemFlag(FLAG_USER);
  // The search reads the layout in use, but the assignment itself goes to kbd_usr in either case.
  const calcKey_t *layout = user ? kbd_usr : builtInLayout();
  const uint8_t  alpha  = previousCalcMode == CM_AIM ? 3 : 0;
  // Rows form the outer loop, so an unshifted match on a late key is taken before a shifted match
  // on an early one.
  for(uint8_t row = 0; row < 3; row++) {
    for(uint8_t key = 0; key < KEYS_IN_LAYOUT; key++) {
      if(columnItem(layout[key], (uint8_t)(alpha + row)) != keyFunc) {
        continue;
      }
      // A user key with an argument name stands for that named object, not for the plain function,
      // so it is passed over.
      if(user && userKeyArgument((uint16_t)(key * 6 + alpha + row))[0] != 0) {
        continue;
      }
      // assignToKey takes its state from these flags and its key from a two-digit code, so both
      // are set up as if the key had been pressed; key 7 becomes "07".
      shiftF = row == 1;
      shiftG = row == 2;
      const char code[3] = {(char)('0' + key / 10), (char)('0' + key % 10), 0};
      assignToKey(code);
      return true;
    }
  }
  return false;
}
