// The equation editor's keys.
#include "keyboard/equationKeys.h"

#include "core/error.h"
#include "core/items.h"
#include "core/registers.h"
#include "core/screenRefreshMarks.h"
#include "keyboard/calcModes.h"
#include "keyboard/entryRouting.h"
#include "keyboard/keyboard.h"
#include "menus/softkeyExecute.h"
#include "menus/softmenus.h"
#include "screen/screen.h"
#include "solver/equation.h"

void equationEditorKeyAction(int16_t item) {
  processAimInput(item);   // decides whether the key is consumed
  if(!keyActionProcessed && item > 0 && item < NUMBER_OF_ITEMS && itemFunctionIs(item, addItemToBuffer)) {
    // A character the editor did not take is dropped: run at the release it
    // would reach the entry router without its item number.
    keyActionProcessed = true;
  }
  screenUpdatingMode &= (uint8_t)~(SCRUPD_MANUAL_MENU | SCRUPD_SKIP_MENU_ONE_TIME);
  refreshScreen(250);
}

void equationEditorKeyEnter(void) {
  const bool editingMenu = currentMenu() == -MNU_EQ_EDIT;
  if(!equationEditorEnter()) {
    refreshRegisterLine(REGISTER_Z);   // the error; the editor stays open
    return;
  }
  if(editingMenu) {
    calcModeNormal();   // the editing menu is gone with the editor
  }
  else {
    popSoftmenu();
  }
}

void equationEditorKeyExit(void) {
  if(lastErrorCode != ERROR_NONE) {
    lastErrorCode = ERROR_NONE;
    return;
  }
  if(currentMenu() == -MNU_EQ_EDIT) {
    equationEditorExit();   // pops the editing menu
    calcModeNormal();
  }
  else {
    popSoftmenu();
  }
}
