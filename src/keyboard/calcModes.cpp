// The calculator modes: entering the normal, alpha-entry and number-entry
// modes, catalog letter selection, and OFF.
#include "keyboard/calcModes.h"

#include "core/defines.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/stack.h"
#include "display/display.h"
#include "keyboard/keyboard.h"
#include "keyboard/stopwatch.h"
#include "core/fonts.h"
#include "screen/lcdTick.h"
#include "screen/screen.h"
#include "menus/softmenus.h"
#include "ui/tam.h"
#include "pelmo-gtk/hal/hal.h"

#include <cstring>

uint8_t hexDigits        = 0;
bool    offRequested;             // false at start, as resetKeyboardState sets it
bool    headlessRun      = false;
void  (*offSaveBackup)(void) = nullptr;
void  (*offQuit)(void)       = nullptr;

static void resetAlphaInputState(void) {
  alphaCase = AC_UPPER;
  nextChar  = NC_NORMAL;
  _clearSystemFlag(FLAG_NUMLOCK);
  scrLock   = NC_NORMAL;
}

bool isBrowserMode(uint8_t mode) {
  return mode == CM_REGISTER_BROWSER || mode == CM_FLAG_BROWSER || mode == CM_FONT_BROWSER || mode == CM_ASN_BROWSER;
}

void enterBrowserMode(uint8_t mode) {
  previousCalcMode = calcMode;
  calcMode         = mode;
  clearSystemFlag(FLAG_ALPHA);
}

void calcModeNormal(void) {
  // Only the alpha modes change the key captions: leaving number entry
  // (every number typed) keeps the normal ones without rewriting them.
  const bool alphaCaptions = calcMode == CM_AIM || calcMode == CM_EIM || getSystemFlag(FLAG_ALPHA);
  calcMode = CM_NORMAL;
  if(currentMenu() == -MNU_ALPHA) {
    popSoftmenu();
  }
  if(softmenuStack[0].softmenuId == 1) {   // MyAlpha gives way to MyMenu
    softmenuStack[0].softmenuId = 0;
  }
  _clearSystemFlag(FLAG_ALPHA);
  hideCursor();
  cursorEnabled = false;
  if(alphaCaptions) {
    halShowNormalKeyCaptions();
  }
}

void calcModeAim(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  resetAlphaInputState();
  if(tam.mode == 0 && calcMode != CM_ASSIGN && calcMode != CM_PEM && calcMode != CM_ASN_BROWSER) {
    calcMode = CM_AIM;
    liftStack();
    clearRegisterLine(REGISTER_X, true, true);
    xCursor       = 1;
    yCursor       = Y_POSITION_OF_AIM_LINE + 6;
    cursorFont    = &standardFont;
    cursorEnabled = true;
  }
  if(tam.mode == 0) {
    showSoftmenu(-MNU_ALPHA);
  }
  if(softmenuStack[0].softmenuId == 0) {   // MyMenu gives way to MyAlpha
    softmenuStack[0].softmenuId = 1;
  }
  _setSystemFlag(FLAG_ALPHA);
  showAlphaModeonGui();
}

void calcModeNim(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  saveForUndo();
  if(lastErrorCode == ERROR_RAM_FULL) {
    displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function calcModeNim:", "there is not enough memory to save for undo!", NULL, NULL);
    return;
  }
  calcMode = CM_NIM;
  _clearSystemFlag(FLAG_ALPHA);
  liftStack();                       // X is a fresh real zero with tag amNone
  aimBuffer[0] = 0;
  hexDigits    = 0;
  showNimLineCursor();
}

void showNimLineCursor(void) {
  if(!checkHP) {   // the classic display keeps its X line
    clearRegisterLine(REGISTER_X, true, true);
  }
  xCursor       = 1;
  yCursor       = Y_POSITION_OF_NIM_LINE;
  cursorFont    = &numericFont;
  cursorEnabled = true;
}

void leaveAsmMode(void) {
  catalog = CATALOG_NONE;
}

void stayInAIM(void) {
  if(calcMode == CM_AIM) {
    if(currentMenu() != -MNU_ALPHA && currentMenu() != -MNU_MyAlpha) {
      _setSystemFlag(FLAG_ALPHA);
    }
  }
  else if(currentMenu() == -MNU_ALPHA) {
    _setSystemFlag(FLAG_ALPHA);
    calcMode = CM_AIM;
  }
}

// OFF: the backup is written (in a script run too), then the interactive
// calculator leaves its main loop and a script run ends.
void fnOff(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  shiftF = false;
  shiftG = false;
  fnStopTimerApp();   // the backup keeps the times of a stopped watch
  if(offSaveBackup != nullptr) {
    offSaveBackup();
  }
  offRequested = true;
  if(offQuit != nullptr) {
    offQuit();
  }
}
