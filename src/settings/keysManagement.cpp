// Keyboard layout management: models, key and menu resets, ribbons, the NRM
// key between the layouts, and their messages.
//
// Rules of this file:
//  1. Every layout copy takes the whole built-in table of the model
//     (builtInLayoutOf), so kbd_usr never mixes two models.
//  2. A failing choice changes no layout; it only clears Norm_Key_00.used.
#include "settings/keysManagement.h"

#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/keySettings.h"
#include "core/notBuiltYet.h"
#include "core/registers.h"
#include "core/screenRefreshMarks.h"
#include "core/temporaryInformation.h"
#include "keyboard/keyboard.h"
#include "keyboard/keyboardLayouts.h"
#include "menus/keyAssignments.h"
#include "menus/ribbons.h"
#include "menus/softmenus.h"
#include "pelmo-gtk/hal/hal.h"
#include "settings/reset.h"

#include <cstdio>
#include <cstring>

// Turns one choice code into a change of keyboard model, keys or menus, then reports it with a
// line from a text table. The dispatcher fnKeysManagement hands model codes to selectModel, NRM
// key moves to nrmToUser and nrmFromUser, and menu codes to the menu builders. They share
// calcModel, kbd_usr, Norm_Key_00 and FLAG_USER. calcModel has to be right before the others are
// touched, since the default of the NRM key and its position depend on it.
const layoutMessage_t indexOfMsgs[NUMBER_OF_LAYOUT_MESSAGES] = {
  {LAYOUT_MESSAGE_MODEL,  USER_Pelmo,         "Pelmo: Classic single shift (Oxmor/Oxmorn base)"},
  {LAYOUT_MESSAGE_MODEL,  USER_Fyrelf_g,      "Fyrelv0 L.Shift is f, R.Shift is g"},
  {LAYOUT_MESSAGE_MODEL,  USER_Fyrelbk_fg,    "Fyrelv3 L.Shift is \xa5\xa2, R.Shift is \xa9\xf1"},
  {LAYOUT_MESSAGE_MODEL,  USER_Fyrelfg_bk,    "Fyrelv1 L.Shift is \xa9\xf1, R.Shift is \xa5\xa2"},
  {LAYOUT_MESSAGE_MODEL,  USER_Fyrelfg_g,     "Fyrelv2 L.Shift is \xa9\xf1, R.Shift is g"},
  {LAYOUT_MESSAGE_MODEL,  USER_Oxmor,         "Oxmor: Final Compatibility layout"},
  {LAYOUT_MESSAGE_RESET,  KEYS_RESET_HOME,    "HOME menu reset to default"},
  {LAYOUT_MESSAGE_RESET,  KEYS_RESET_PFN,     "P.FN menu reset to default"},
  {LAYOUT_MESSAGE_RESET,  KEYS_RESET_KEYS,    "Key assignments cleaned"},
  {LAYOUT_MESSAGE_RESET,  KEYS_RESET_MYM,     "MyMenu menu cleaned"},
  {LAYOUT_MESSAGE_RESET,  KEYS_RESET_MYA,     "My\x83\xb1 menu cleaned"},
  {LAYOUT_MESSAGE_RIBBON, ITM_RIBBON_ENG,     "MyMenu primary F-key engineering ribbon"},
  {LAYOUT_MESSAGE_RIBBON, ITM_RIBBON_FIN,     "MyMenu primary F-key financial ribbon"},
  {LAYOUT_MESSAGE_RIBBON, ITM_RIBBON_FIN2,    "MyMenu primary F-key financial ribbon 2"},
  {LAYOUT_MESSAGE_RIBBON, ITM_RIBBON_CPX,     "MyMenu primary F-key complex ribbon"},
  {LAYOUT_MESSAGE_RIBBON, ITM_RIBBON_SAV,     "MyMenu primary F-key save/load ribbon"},
  {LAYOUT_MESSAGE_RIBBON, ITM_RIBBON_SAV2,    "MyMenu primary F-key save/load ribbon 2"},
  {LAYOUT_MESSAGE_RIBBON, ITM_RIBBON_Pelmo,   "MyMenu primary Pelmo F-key ribbon"},
  {LAYOUT_MESSAGE_RIBBON, ITM_RIBBON_PelmoPL, "MyMenu primary Pelmo Plus F-key ribbon"},
  {LAYOUT_MESSAGE_RIBBON, ITM_RIBBON_Fyrel,   "MyMenu primary Fyrel F-key ribbon"},
  {LAYOUT_MESSAGE_RIBBON, ITM_RIBBON_FyrelPL, "MyMenu primary Fyrel Plus F-key ribbon"},
  {LAYOUT_MESSAGE_OTHER,  100,                "Error List"},
};

// Takes the first matching row, so id 100 gives row 21. The result for no match is one past the
// last row, so a caller must compare it before indexing.
uint8_t searchMsg(int16_t id) {
  for(uint8_t row = 0; row < NUMBER_OF_LAYOUT_MESSAGES; row++) {
    if(indexOfMsgs[row].id == id) {
      return row;
    }
  }
  return NUMBER_OF_LAYOUT_MESSAGES;
}

void fnShowVersion(uint16_t option) {
  const uint8_t row = searchMsg((int16_t)option);
  if(row == NUMBER_OF_LAYOUT_MESSAGES) {
    return;
  }
  // The text goes through "%s" so that a percent sign in a message would not be read as a format.
  snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "%s", indexOfMsgs[row].text);
  temporaryInformation = TI_KEYS;
  screenUpdatingMode &= (uint8_t)~(SCRUPD_MANUAL_STACK | SCRUPD_SKIP_STACK_ONE_TIME);
}

void setLongPressFg(uint8_t calcModel0, int16_t menuItem) {
  const int16_t key = combinedShiftKeyCode(calcModel0);
  if(key >= 0) {
    kbd_usr[key].fShifted = menuItem;
  }
}

// Guards the code that indexes a layout with nrmKeyCodeOf: a negative code would reach before the
// array. On false the error is already raised, so callers just return.
static bool hasNrmKey(const char *function) {
  if(nrmKeyCodeOf(calcModel) >= 0) {
    return true;
  }
  Norm_Key_00.used = false;
  displayCalcErrorMessage(ERROR_CANNOT_ASSIGN_HERE, REGISTER_Z, REGISTER_X);
  moreInfoOnError(function, "the NRM key is not available.", nullptr, nullptr);
  return false;
}

static void resetKeys(void) {
  memcpy(kbd_usr, builtInLayout(), sizeof(kbd_usr));
  Norm_Key_00.func = normKeyLayoutItem();
  Norm_Key_00.funcParam[0] = 0;
  Norm_Key_00.used = false;
  fnRefreshState();
  clearSystemFlag(FLAG_USER);
}

static void selectModel(uint8_t model) {
  // Must come before resetKeys, whose normKeyLayoutItem call switches on calcModel; otherwise the
  // NRM key would get the previous model's default.
  calcModel = model;
  clearSystemFlag(FLAG_USER);
  resetKeys();
  // Each branch sets one triple-press flag and clears the other, so changing models never leaves
  // both set.
  if(model == USER_Fyrelbk_fg) {
    clearSystemFlag(FLAG_HOME_TRIPLE);
    setSystemFlag(FLAG_MYM_TRIPLE);
  }
  else {
    setSystemFlag(FLAG_HOME_TRIPLE);
    clearSystemFlag(FLAG_MYM_TRIPLE);
  }
  // USER_Ilvo, USER_Mofra, USER_Yelt and USER_Zarn have no table row, so for them this call
  // returns without a message.
  fnShowVersion(model);
  halShowNormalKeyCaptions();
}

// The argument names that travel with the NRM key's function.
static bool takesArgument(int16_t item) {
  return item == -MNU_DYNAMIC || item == ITM_XEQ || item == ITM_RCL;
}

static void nrmToUser(void) {
  if(!hasNrmKey("In function fnKeysManagement: TO_USER")) {
    return;
  }
  const int16_t key = nrmKeyCodeOf(calcModel);
  // the name first: with memory short nothing changes
  char name[sizeof(Norm_Key_00.funcParam)];
  memcpy(name, Norm_Key_00.funcParam, sizeof(name));
  name[sizeof(name) - 1] = 0;
  // Argument names are indexed six to a key, with the primary position first: key 3 uses index 18.
  if(!setUserKeyArgument((uint16_t)(key * 6), name)) {
    return;
  }
  kbd_usr[key].primary = Norm_Key_00.func;
  fnRefreshState();
  setSystemFlag(FLAG_USER);
}

static void nrmFromUser(void) {
  if(!hasNrmKey("In function fnKeysManagement: FROM_USER")) {
    return;
  }
  const int16_t key = nrmKeyCodeOf(calcModel);
  Norm_Key_00.func = kbd_usr[key].primary;
  // Zeroing the whole field keeps the name terminated, because the copy below takes at most its
  // size less one byte.
  memset(Norm_Key_00.funcParam, 0, sizeof(Norm_Key_00.funcParam));
  Norm_Key_00.used = Norm_Key_00.func != builtInLayout()[key].primary;
  const char *argument = userKeyArgument((uint16_t)(key * 6));
  // A name is taken over only with a function that uses one, so a leftover name is not attached to
  // another item.
  if(argument[0] != 0 && takesArgument(Norm_Key_00.func)) {
    memcpy(Norm_Key_00.funcParam, argument, strnlen(argument, sizeof(Norm_Key_00.funcParam) - 1));
  }
  fnRefreshState();
  clearSystemFlag(FLAG_USER);
}

void fnKeysManagement(uint16_t choice) {
  switch(choice) {
    case USER_Pelmo:
    case USER_Oxmor:
    case USER_Fyrelf_g:
    case USER_Fyrelbk_fg:
    case USER_Fyrelfg_bk:
    case USER_Fyrelfg_g:
    case USER_Ilvo:
    case USER_Mofra:
    case USER_Yelt:
    case USER_Zarn:
      selectModel((uint8_t)choice);
      return;

    case KEYS_TO_USER:
      nrmToUser();
      return;

    case KEYS_FROM_USER:
      nrmFromUser();
      return;

    case KEYS_RESET_KEYS:
      fnShowVersion(choice);
      resetKeys();
      return;

    case KEYS_RESET_MYA:
      fnRESET_Mya();
      fnShowVersion(choice);
      return;

    case KEYS_RESET_MYM:
      fnRESET_MyM(0);
      fnShowVersion(choice);
      return;

    case KEYS_RESET_HOME:
      createHOME();
      showSoftmenu(-MNU_HOME);
      fnShowVersion(choice);
      return;

    case KEYS_RESET_PFN:
      createPFN();
      showSoftmenu(-MNU_PFN);
      fnShowVersion(choice);
      return;

    default:
      // Relies on the ribbon item codes lying between these two, ends included. A new ribbon
      // outside the range would be ignored, and one inside it without a table row would fill
      // MyMenu silently.
      if(choice >= ITM_RIBBON_CPX && choice <= ITM_RIBBON_SAV2) {
        fnRESET_MyM(choice);
        fnShowVersion(choice);
        showSoftmenu(-MNU_MyMenu);
      }
      return;
  }
}

void fnSigmaAssign(uint16_t param) {
  if(!hasNrmKey("In function fnSigmaAssign: ")) {
    return;
  }
  // The offset lets an unsigned parameter carry negative menu ids: 0x4005 gives item 5, and 0x3FFE
  // gives -2.
  Norm_Key_00.func = (int16_t)(param - 0x4000);
  // Drops the name that belonged to the previous function.
  Norm_Key_00.funcParam[0] = 0;
  Norm_Key_00.used = Norm_Key_00.func != builtInLayout()[nrmKeyCodeOf(calcModel)].primary;
  fnRefreshState();
  clearSystemFlag(FLAG_USER);
}
