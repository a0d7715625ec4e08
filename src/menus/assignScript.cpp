// The script command asn, towards the script engine (keyboard/calculatorEntry.h).
#include "keyboard/calculatorEntry.h"

#include "core/charString.h"
#include "core/entryState.h"
#include "core/itemNumbers.h"
#include "core/itemTable.h"
#include "core/modeCodes.h"
#include "core/screenRefreshMarks.h"
#include "core/sort.h"
#include "keyboard/keyboard.h"
#include "menus/assignMode.h"
#include "menus/softmenus.h"
#include "menus/userMenus.h"
#include "screen/screen.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

bool sourceResolved = false;   // asn resolve succeeded; asn to may place it

// Gives back 1, so an error path can fill the message and return in one statement; a text longer
// than message->text is cut to fit.
int fail(entryMessage_t *message, const char *format, ...) __attribute__((format(printf, 2, 3)));
int fail(entryMessage_t *message, const char *format, ...) {
  va_list arguments;
  va_start(arguments, format);
  vsnprintf(message->text, sizeof(message->text), format, arguments);
  va_end(arguments);
  message->set = true;
  return 1;
}

// The end of an assignment made by a script: assign mode (when the script
// started it) returns to the mode before it, and the screen follows.
void finishAssign(void) {
  if(calcMode == CM_ASSIGN) {
    calcMode = previousCalcMode;
  }
  shiftF = shiftG = false;
  catalog = CATALOG_NONE;
  screenUpdatingMode &= (uint8_t)~(SCRUPD_MANUAL_MENU | SCRUPD_MANUAL_STACK);
  refreshScreen(244);
  screenUpdatingMode &= 0x0F;
}

}  // namespace

void entryAssignStart(void) {
  sourceResolved = false;
  fnAssign(0);
}

int entryAssignResolve(entryMessage_t *message, const char *name) {
  char typed[AIM_BUFFER_LENGTH];
  utf8ToString(name, typed, sizeof(typed));
  // NULL is caught before the lookup because its item is 0, which the check below takes for a
  // failed lookup.
  if(compareString(typed, "NULL", CMP_NAME) == 0) {
    itemToBeAssigned = 0;
    sourceResolved   = true;
    return 0;
  }
  // The lookup works through aimBuffer and itemToBeAssigned, so both are saved and put back when
  // it fails. A source resolved earlier then stays in place and can still be assigned.
  const int16_t keptSource = itemToBeAssigned;
  char keptText[AIM_BUFFER_LENGTH];
  memcpy(keptText, aimBuffer, sizeof(keptText));
  memcpy(aimBuffer, typed, sizeof(typed));
  assignGetName1();
  if(itemToBeAssigned == (int16_t)ASSIGN_CLEAR || itemToBeAssigned == 0) {
    itemToBeAssigned = keptSource;
    memcpy(aimBuffer, keptText, sizeof(keptText));
    return fail(message, "asn: unknown assignable name '%s'", name);
  }
  sourceResolved = true;
  return 0;
}

int entryAssignSlot(entryMessage_t *message, long row, long column) {
  if(row < 0 || row > 2 || column < 1 || column > 6) {
    return fail(message, "asn: row must be 0..2 and column 1..6, got row %ld col %ld", row, column);
  }
  if(!sourceResolved) {
    return fail(message, "asn: nothing to assign (use 'asn resolve' first)");
  }
  // Slots count from 0 along each row: row 0 column 1 is 0, row 1 column 3 is 8 and row 2 column 6
  // is 17, the last one.
  const uint16_t position = (uint16_t)(6 * row + column - 1);
  const int16_t  shown    = currentMenu();
  if(shown == -MNU_HOME || shown == -MNU_PFN) {
    const bool home = shown == -MNU_HOME;
    // HOME and P.FN are changed through the user menu of the same name, which has to be the
    // current one before the slot is written.
    if(!setCurrentUserMenu(-MNU_DYNAMIC, home ? "HOME" : "P.FN")) {
      return fail(message, home ? "asn: failed to open HOME menu" : "asn: failed to open P.FN menu");
    }
    assignToUserMenu(position);
  }
  else if(shown == -MNU_DYNAMIC) {
    assignToUserMenu(position);
  }
  else if(shown == -MNU_MyAlpha) {
    assignToMyAlpha(position);
  }
  else if(shown == -MNU_MyMenu) {
    assignToMyMenu(position);
  }
  else {
    char menuName[64];
    // Menu ids are negative, so -shown is the index into the item table; the bound check keeps
    // other values from reading outside it.
    stringToUtf8(shown < 0 && -shown < LAST_ITEM ? indexOfItems[-shown].itemCatalogName : "", menuName, sizeof(menuName));
    return fail(message, "asn: cannot assign to menu '%s'", menuName);
  }
  finishAssign();
  // A resolved source serves one placement. The error returns above skip this line, so after one
  // of them the script can try another slot without resolving again.
  sourceResolved = false;
  return 0;
}
