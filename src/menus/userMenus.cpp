/*
 * Creates, fills, clears and deletes the user's softkey menus. The named menus sit in one array
 * that grows or shrinks by a record at a time, so indexes shift and userMenus may move; a pointer
 * into it holds only until the next creation or deletion. Slots are written by _assignItem, which
 * takes its source from the global itemToBeAssigned; the removal of assignments borrows that
 * global and puts it back. Deletion first strips the assignments and stack levels that refer to a
 * menu and only then gives up its memory.
 */
#include "menus/userMenus.h"

#include "core/defines.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/itemNumbers.h"
#include "core/items.h"
#include "core/memory.h"
#include "core/namedVariables.h"
#include "core/programLabels.h"
#include "core/programState.h"
#include "core/registers.h"
#include "core/screenRefreshMarks.h"
#include "core/sort.h"
#include "core/temporaryInformation.h"
#include "keyboard/keyboard.h"
#include "menus/dynamicMenus.h"
#include "menus/keyAssignments.h"
#include "menus/softkeyPress.h"
#include "menus/softmenus.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

userMenuItem_t userMenuItems[USER_MENU_SLOTS];
userMenuItem_t userAlphaItems[USER_MENU_SLOTS];
userMenu_t    *userMenus = nullptr;

namespace {

// A length-prefixed name into a slot's argument.
void copyCountedName(char *argument, const char *counted) {
  // The first byte is the length and the text need not be terminated. The cast keeps a length
  // above 127 from turning negative where char is signed.
  copyNameOnGlyphBoundary(argument, counted + 1, (uint8_t)counted[0], DYNAMIC_MENU_NAME_BYTES);
}

void copyName(char *argument, const char *name) {
  copyNameOnGlyphBoundary(argument, name, (int)strlen(name), DYNAMIC_MENU_NAME_BYTES);
}

// Zeroing cachedDynamicMenu marks the built labels as stale. Without redraw the new labels show
// only when something else refreshes the softkeys.
void labelsChanged(bool redraw) {
  cachedDynamicMenu = 0;
  if(redraw) {
    doRefreshSoftMenu = true;
  }
}

// A slot without an argument name never matches, so plain items survive even when name is empty
// and stands for any argument.
bool slotMatches(const userMenuItem_t &slot, int16_t userItem, const char *name) {
  return slot.item == userItem && slot.argumentName[0] != 0 && (name[0] == 0 || compareString(slot.argumentName, name, CMP_NAME) == 0);
}

}  // namespace

const char *userMenuName(uint16_t n) {
  return (userMenus != nullptr && n < numberOfUserMenus) ? userMenus[n].menuName : nullptr;
}

int16_t findUserMenu(const char *name) {
  for(uint16_t n = 0; n < numberOfUserMenus; n++) {
    if(compareString(userMenus[n].menuName, name, CMP_NAME) == 0) {
      return (int16_t)n;
    }
  }
  return -1;
}

void createMenu(const char *name) {
  if(!validateName(name)) {
    displayCalcErrorMessage(ERROR_INVALID_NAME, REGISTER_X, REGISTER_X);
    moreInfoOnError("In function createMenu:", "the menu", name, "does not follow the naming convention");
    return;
  }
  if(!isUniqueMenuName(name) || findUserMenu(name) >= 0) {
    displayCalcErrorMessage(ERROR_ENTER_NEW_NAME, REGISTER_X, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "the name %s", name);
    moreInfoOnError("In function createMenu:", errorMessage, "is already in use!", nullptr);
    return;
  }
  appendUserMenu(name);
}

bool appendUserMenu(const char *name) {
  // The result goes into grown first: on null, userMenus and the count still describe the old
  // menus. Growing from 2 to 3 menus asks for 282 blocks in place of 188.
  userMenu_t *grown = numberOfUserMenus == 0
                        ? (userMenu_t *)allocPelmoBlocks(USER_MENU_BLOCKS)
                        : (userMenu_t *)reallocPelmoBlocks(userMenus, (size_t)numberOfUserMenus * USER_MENU_BLOCKS, (size_t)(numberOfUserMenus + 1) * USER_MENU_BLOCKS);
  if(grown == nullptr) {
    displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_X, REGISTER_X);
    return false;
  }
  userMenus = grown;
  userMenu_t &added = userMenus[numberOfUserMenus];
  // The new memory may hold old data; zeros make all 18 slots empty and terminate their names.
  memset(&added, 0, sizeof(added));
  copyName(added.menuName, name);
  numberOfUserMenus++;
  labelsChanged(false);
  return true;
}

void fnDeleteMenu(uint16_t id) {
  if(id >= numberOfUserMenus) {
    displayCalcErrorMessage(ERROR_CANNOT_DELETE_PREDEF_ITEM, REGISTER_X, REGISTER_X);
    return;
  }
  char name[16];
  copyName(name, userMenus[id].menuName);
  removeUserItemAssignments(-MNU_DYNAMIC, name);
  // Must run before the count drops. With 3 menus, deleting index 2 after the decrement would pass
  // a value equal to numberOfUserMenus, which removes the levels of all user menus.
  removeUserMenuFromStack(id);
  if(numberOfUserMenus == 1) {
    freePelmoBlocks(userMenus, USER_MENU_BLOCKS);
    userMenus = nullptr;
  }
  else {
    // Deleting index 1 of 4 moves the 2 records behind it down by one; deleting the last moves
    // none. The move comes before the shrink, which gives up the tail.
    memmove(userMenus + id, userMenus + id + 1, (size_t)(numberOfUserMenus - id - 1) * sizeof(userMenu_t));
    reducePelmoBlocks(userMenus, (size_t)numberOfUserMenus * USER_MENU_BLOCKS, (size_t)(numberOfUserMenus - 1) * USER_MENU_BLOCKS);
  }
  numberOfUserMenus--;
  // Deleting index 1 while 3 is current makes 2 current, which is the same menu at its new place.
  if(id < currentUserMenu) {
    currentUserMenu--;
  }
  else if(id == currentUserMenu) {
    // the menu shown has gone: the last one leaves no index behind it
    if(currentUserMenu >= numberOfUserMenus) {
      currentUserMenu = numberOfUserMenus == 0 ? 0 : (uint16_t)(numberOfUserMenus - 1);
    }
  }
  labelsChanged(true);
}

void fnDeleteUserMenus(uint16_t confirmation) {
  // Outside a running program an unconfirmed call only asks and changes nothing; a running program
  // goes straight on.
  if(confirmation == NOT_CONFIRMED && programRunStop != PGM_RUNNING) {
    setConfirmationMode(fnDeleteUserMenus);
    return;
  }
  // The empty name and the count as index both mean all user menus here. Both calls still need the
  // old array and count, so they come before the release.
  removeUserItemAssignments(-MNU_DYNAMIC, "");
  removeUserMenuFromStack(numberOfUserMenus);
  if(userMenus != nullptr) {
    freePelmoBlocks(userMenus, (size_t)numberOfUserMenus * USER_MENU_BLOCKS);
  }
  userMenus         = nullptr;
  numberOfUserMenus = 0;
  currentUserMenu   = 0;
  createHOME();
  createPFN();
  temporaryInformation = programRunStop == PGM_RUNNING ? TI_NO_INFO : TI_DEL_ALL_MENUS;
  screenUpdatingMode   = 0;
  labelsChanged(true);
}

void fnClearUserMenus(uint16_t confirmation) {
  if(confirmation == NOT_CONFIRMED && programRunStop != PGM_RUNNING) {
    setConfirmationMode(fnClearUserMenus);
    return;
  }
  for(uint16_t n = 0; n < numberOfUserMenus; n++) {
    // Only the slots are zeroed. The records stay in place, so indexes, names and open stack
    // levels remain valid.
    memset(userMenus[n].menuItem, 0, sizeof(userMenus[n].menuItem));
  }
  createHOME();
  createPFN();
  temporaryInformation = programRunStop == PGM_RUNNING ? TI_NO_INFO : TI_CLEAR_ALL_MENUS;
  screenUpdatingMode   = 0;
  labelsChanged(true);
}

void _assignItem(userMenuItem_t *slot) {
  const int16_t v = itemToBeAssigned;
  slot->unused          = 0;
  slot->argumentName[0] = 0;
  // Has to be tested first: -32768 is the lowest int16_t and would otherwise be taken for a user
  // menu by the test against ASSIGN_USER_MENU.
  if(v == ASSIGN_CLEAR) {
    slot->item = 0;
  }
  else if(v >= ASSIGN_LABELS) {
    slot->item = ITM_XEQ;
    const int32_t label = v - ASSIGN_LABELS;
    if(label < numberOfLabels && labelList[label].step > 0) {
      copyCountedName(slot->argumentName, (const char *)labelList[label].labelPointer);
    }
  }
  else if(v >= ASSIGN_RESERVED_VARIABLES) {
    // The ranges are tested from the highest start downwards, so each needs only its lower bound.
    // Code 11749 is reserved variable 5.
    slot->item = ITM_RCL;
    const int32_t reserved = v - ASSIGN_RESERVED_VARIABLES;
    if(reserved < NUMBER_OF_RESERVED_VARIABLES) {
      copyCountedName(slot->argumentName, allReservedVariables[reserved].reservedVariableName);
    }
  }
  else if(v >= ASSIGN_NAMED_VARIABLES) {
    slot->item = ITM_RCL;
    const int32_t named = v - ASSIGN_NAMED_VARIABLES;
    if(named < numberOfNamedVariables) {
      copyCountedName(slot->argumentName, allNamedVariables[named].variableName);
    }
  }
  else if(v <= ASSIGN_USER_MENU) {
    // User menu codes run downwards: ASSIGN_USER_MENU - 3 is user menu 3.
    slot->item = -MNU_DYNAMIC;
    const int32_t menu = ASSIGN_USER_MENU - v;
    if(menu < numberOfUserMenus) {
      copyName(slot->argumentName, userMenus[menu].menuName);
    }
  }
  else {
    slot->item = v;
  }
}

static void assignToSlots(userMenuItem_t *slots, uint16_t position, bool redraw) {
  if(slots != nullptr && position < USER_MENU_SLOTS) {
    _assignItem(&slots[position]);
  }
  labelsChanged(redraw);
}

void assignToMyMenu(uint16_t position) {
  assignToSlots(userMenuItems, position, true);
}

void assignToMyAlpha(uint16_t position) {
  assignToSlots(userAlphaItems, position, true);
}

void assignToMyMenu_(uint16_t position) {
  assignToSlots(userMenuItems, position, false);
}

void assignToMyAlpha_(uint16_t position) {
  assignToSlots(userAlphaItems, position, false);
}

void assignToUserMenu(uint16_t position) {
  assignToSlots(currentUserMenu < numberOfUserMenus ? userMenus[currentUserMenu].menuItem : nullptr, position, true);
}

// name must not point into a slot's argumentName: clearing that slot would empty name, and an
// empty name matches every argument from then on.
void removeUserItemAssignments(int16_t userItem, const char *name) {
  const int16_t saved = itemToBeAssigned;
  itemToBeAssigned    = ASSIGN_CLEAR;
  for(userMenuItem_t *slots : {userMenuItems, userAlphaItems}) {
    for(int i = 0; i < USER_MENU_SLOTS; i++) {
      if(slotMatches(slots[i], userItem, name)) {
        _assignItem(&slots[i]);
      }
    }
  }
  for(uint16_t n = 0; n < numberOfUserMenus; n++) {
    for(userMenuItem_t &slot : userMenus[n].menuItem) {
      if(slotMatches(slot, userItem, name)) {
        _assignItem(&slot);
      }
    }
  }
  // The keys: each of the six shift states by its own column, so that the
  // alpha columns are found and restored as the others are.
  itemToBeAssigned = 0;
  // Key 2 in state 3 has its argument at 2 * 6 + 3 = 15. The order of columns must be that of the
  // states, since one number serves both.
  for(uint8_t key = 0; key < KEYS_IN_LAYOUT; key++) {
    for(uint8_t state = 0; state < 6; state++) {
      const calcKey_t &k = kbd_usr[key];
      const int16_t columns[6] = {k.primary, k.fShifted, k.gShifted, k.primaryAim, k.fShiftedAim, k.gShiftedAim};
      const char *argument = userKeyArgument((uint16_t)(key * 6 + state));
      if(columns[state] == userItem && argument[0] != 0 && (name[0] == 0 || compareString(argument, name, CMP_NAME) == 0)) {
        assignToKeyState(key, state);   // the built-in item comes back, the name goes
      }
    }
  }
  // An assignment the user has begun keeps its source across the removal.
  itemToBeAssigned = saved;
  labelsChanged(true);
}
