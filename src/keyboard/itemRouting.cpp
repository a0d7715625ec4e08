// Keyed items routed before they run: dynamic-menu entries naming a
// variable or a label, argument entry, and steps keyed in program entry.
#include "keyboard/itemRouting.h"

#include "core/defines.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/progress.h"
#include "keyboard/entryRouting.h"
#include "keyboard/numberEntry.h"
#include "menus/softmenus.h"
#include "programming/insertion.h"
#include "programming/manage.h"
#include "ui/tam.h"

#include <cstdio>
#include <cstring>

// Runs a dynamic-menu entry that names a variable (RCL) or a label (XEQ).
// Answers true when the item was handled here.
static bool runDynamicMenuEntry(int16_t item) {
  if((item != ITM_RCL && item != ITM_XEQ) || dynamicMenuItem < 0) {
    return false;
  }
  const char *label = dynmenuGetLabel(dynamicMenuItem);
  if(strcmp(label, item == ITM_RCL ? "RCL" : "XEQ") == 0) {
    return false;
  }
  const calcRegister_t target = item == ITM_RCL ? INVALID_VARIABLE /* the named variables come with their own module */ : findNamedLabel(label);
  if(target == INVALID_VARIABLE) {
    if(item == ITM_RCL) {
      displayCalcErrorMessage(ERROR_UNDEF_SOURCE_VAR, REGISTER_Z, REGISTER_X);
      snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "string '%s' is not a named variable", label);
    }
    else {
      displayCalcErrorMessage(ERROR_LABEL_NOT_FOUND, REGISTER_Z, REGISTER_X);
      snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "string '%s' is not a named label", label);
    }
    moreInfoOnError("In function runFunction:", errorMessage, nullptr, nullptr);
    return true;
  }
  if(calcMode == CM_PEM) {
    insertUserItemInProgram(item, label);
  }
  else {
    reallyRunFunction(item, (uint16_t)target);
  }
  return true;
}

// In program entry: whether the key press inserts a step instead of acting.
static bool insertsProgramStep(int16_t item) {
  bool doNotAddStep = false;
  switch(item) {
    case ITM_BASEMENU: case ITM_SNAP: case ITM_NOP: case ITM_EXIT1: case ITM_CLRMOD:
      doNotAddStep = exitKeyWaiting();  // the key whose item is EXIT in the active layout
      break;
    case ITM_ASSIGN: case ITM_USERMODE: case ITM_T_UP_ARROW: case ITM_T_DOWN_ARROW: case ITM_T_LEFT_ARROW:
    case ITM_T_RIGHT_ARROW: case ITM_T_LLEFT_ARROW: case ITM_T_RRIGHT_ARROW: case ITM_XPARSE: case ITM_SCR: case ITM_XSWAP:
      doNotAddStep = getSystemFlag(FLAG_ALPHA);
      break;
    case ITM_EDIT:
      doNotAddStep = !getSystemFlag(FLAG_ALPHA);
      break;
    default:
      break;
  }
  if(tam.mode != 0) {
    return false;
  }
  if(item == ITM_ENTER) {
    return true;
  }
  return item != ITM_BACKSPACE && (catalog == CATALOG_NONE || catalog == CATALOG_MVAR || fnKeyInCatalog) && !doNotAddStep;
}

bool routeKeyedItem(int16_t item) {
  if(runDynamicMenuEntry(item)) {
    return true;
  }
  const uint16_t param = indexOfItems[item].param;
  const bool typingBaseNumber = (calcMode == CM_PEM && aimBuffer[0] != 0 && nimNumberPart == NP_INT_BASE);
  if(tam.mode == 0 && param >= TM_VALUE && param <= TM_CMP && !typingBaseNumber) {
    if(!itemNotAvail(item)) {
      tamEnterMode(item);
    }
    else {
      applyUnavailability(item);
    }
    return true;
  }
  if(calcMode == CM_PEM && insertsProgramStep(item)) {
    addStepInProgram(item);
    return true;
  }
  // A character (a letter, a sign, the editor's cursor arrows) is typed,
  // not run: its row carries no parameter, the entry that takes it needs
  // the item itself. Where no entry takes it, nothing happens.
  if(itemFunctionIs(item, addItemToBuffer)) {
    addItemToBuffer((uint16_t)item);
    return true;
  }
  return false;
}
