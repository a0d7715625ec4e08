// Around each item that the dispatcher runs: the trace before it, the key
// timers, the hourglass or run mark, the status bar, the trace of its result
// and, at its end outside a program, the screen caches and the LCD tick. The
// rows drawn are handed to the platform once, when the key (or the script
// item, or the program stop) that ran the item ends.
#include "screen/itemPresentation.h"

#include "core/calculatorSettings.h"
#include "core/charString.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/presentation.h"
#include "core/programState.h"
#include "display/display.h"
#include "keyboard/baseChange.h"
#include "keyboard/itemRouting.h"
#include "keyboard/keyboard.h"
#include "pelmo-gtk/hal/lcd.h"
#include "printing/printer.h"
#include "keyboard/calcModes.h"
#include "core/registers.h"
#include "printing/printerItems.h"
#include "printing/textExport.h"
#include "menus/softmenus.h"
#include "menus/userMenus.h"
#include "programming/flowControl.h"
#include "programming/runProgram.h"
#include "screen/screen.h"
#include "screen/statusBar.h"
#include "settings/settingToggles.h"
#include "settings/stateFile.h"
#include "ui/tam.h"

#include <cstdio>
#include <cstring>

static void itemAnnounced(int16_t func, uint16_t param, bool traced) {
  if(traced) {
    printTrace(func, param);
  }
  if(func != ITM_CLX) {
    resetKeytimers();
  }
}

static void itemStarting(int16_t func, bool programRunning, bool leavesSubroutines, bool hourglass) {
  (void)func;
  if(programRunning) {
    if(leavesSubroutines) {
      showHideHourGlass();
    }
    force_refresh(0);
    return;
  }
  if(hourglass) {
    showHideHourGlass();
  }
  if(leavesSubroutines) {
    while(currentSubroutineLevelData != nullptr && currentSubroutineLevelData->subroutineLevel != 0) {
      fnReturn(0);
    }
    fnReturn(0);
  }
}

// A running program's screen is shown when it stops and, under MONIT, at
// the flushes its steps force (force_refresh): the status bar is brought up
// to date then, not at every step.
static void itemCalling(int16_t func) {
  (void)func;
  if(programRunStop == PGM_RUNNING) {
    return;
  }
  refreshStatusBar();
}

static void itemCalled(int16_t func, bool resultInX) {
  printTraceTI();
  if(getSystemFlag(FLAG_TRACE) && resultInX) {
    printf("**[DL]** reallyRunFunction printTraceX func %d\n", func);
    if(func != ITM_dotD) {
      printTraceX(0);
    }
  }
  printerState.trace_done = false;
}

static void itemFinished(int16_t func, bool programRunning, bool returnedToTop) {
  (void)func;
  if(returnedToTop) {
    forceSBupdate();
  }
  if(!programRunning) {
    updateMatrixHeightCache();
    refreshLcd(nullptr);
  }
}

// An error met in argument entry traces that entry first (not when a label
// named in it is missing).
static void errorRecorded(uint8_t errorCode, const char *text) {
  const bool tracedEntry = tam.mode != 0 && errorCode != ERROR_LABEL_NOT_FOUND;
  if(tracedEntry && !printerState.trace_done) {
    printTrace(tam.function, (uint16_t)tam.value);
  }
  printTraceError(text);
}

// The fault screen: its title, then the report word by word in lines that
// fit the screen's width.
static void faultScreen(const char *text) {
  hideCursor();
  cursorEnabled = false;

  lcd_fill_rect(0, 20, SCREEN_WIDTH, 220, 0);
  showString("This is most likely a bug in the firmware!", FONT_STANDARD, 1, 20, vmNormal, true, true);

  char line[400] = "";
  char word[400];
  int16_t pos = 0;
  uint32_t y = 40;
  while(text[pos] != 0) {
    nextWord(text, &pos, word, sizeof(word));
    if(line[0] != 0 && stringWidth(line, FONT_STANDARD, true, true) + 4 + stringWidth(word, FONT_STANDARD, true, true) >= SCREEN_WIDTH) {
      if(y <= SCREEN_HEIGHT - 20) {
        showString(line, FONT_STANDARD, 1, y, vmNormal, true, true);
      }
      y += 20;
      line[0] = 0;
    }
    if(line[0] != 0 && strlen(line) + 2 < sizeof(line)) {
      strcat(line, "\xa0\x08");
    }
    const size_t used = strlen(line);
    snprintf(line + used, sizeof(line) - used, "%s", word);
  }
  if(line[0] != 0 && y <= SCREEN_HEIGHT - 20) {
    showString(line, FONT_STANDARD, 1, y, vmNormal, true, true);
  }
}

static void shortIntegerShownInBase(uint8_t base) {
  fnChangeBaseZorb(base);
}

static void confirmationAsked(void) {
  hideCursor();
  showSoftmenu(-MNU_YESNO);
}

static void nextStepSkipped(void) {
  fnSkip(0);
}

static void registerLineDrawn(int16_t regist) {
  refreshRegisterLine((calcRegister_t)regist);
}

static void lcdTicked(void) {
  refreshLcd(nullptr);
}

static void equationEditorLeft(void) {
  if(currentMenu() == -MNU_EQ_EDIT) {
    popSoftmenu();
  }
}

static void solverSearchStarting(void) {
  refreshScreen(0);
}

// The bracket in the solver's display format: all digits in ALL, else 33.
static void solverBracketShown(const real34_t *lower, const char *lowerSign, const real34_t *upper, const char *upperSign) {
  clearRegisterLine(REGISTER_Z, true, true);
  clearRegisterLine(REGISTER_Y, true, true);
  clearRegisterLine(REGISTER_X, true, true);
  const real34_t *points[2] = {lower, upper};
  const char     *signs[2]  = {lowerSign, upperSign};
  const uint8_t savedDigits = displayFormatDigits;
  displayFormatDigits = displayFormat == DF_ALL ? 0 : 33;
  for(int i = 0; i < 2; i++) {
    char text[200];
    real34ToDisplayString(points[i], amNone, text, &standardFont, 380, 34, false, false, LIMITIRFRAC);
    const int32_t row = i == 0 ? 102 : 138;
    showString(text, &standardFont, 1, row, vmNormal, true, true);
    showString(signs[i], &standardFont, 390, row, vmNormal, true, true);
  }
  displayFormatDigits = savedDigits;
}

// Keys and menu slots that recall the variable lose it.
static void variableDeleted(const char *name) {
  removeUserItemAssignments(ITM_RCL, name);
}

static void solverProgramRun(void) {
  runProgram(false, INVALID_VARIABLE);
}

// The factor export of FACTORS: rows of a file of its own, only while no
// printer is active in the normal mode.
static bool factorExportApplies(void) {
  return !getSystemFlag(FLAG_PRTACT) && calcMode == CM_NORMAL;
}

static void factorExportStarted(void) {
  if(!factorExportApplies()) {
    return;
  }
  cancelFilename = true;
  create_filename("");
  const size_t length = strlen(filename_csv);
  reallocateRegister(TEMP_REGISTER_1, dtString, (uint16_t)TO_BLOCKS(length + 1), amNone);
  if(lastErrorCode == ERROR_NONE) {
    memcpy(REGISTER_STRING_DATA(TEMP_REGISTER_1), filename_csv, length + 1);
    fnP_All_Regs(PRN_TMP);
  }
}

static void temporaryRegisterExported(void) {
  if(!factorExportApplies()) {
    return;
  }
  preventFilenameTimeout();
  fnP_All_Regs(PRN_TMP);
}

void installItemPresentation(void) {
  const corePresentation_t table = {itemAnnounced, itemStarting, itemCalling, itemCalled, itemFinished, errorRecorded, faultScreen,
                                    alphaFlagChanged, shortIntegerShownInBase, routeKeyedItem, currentMenu, confirmationAsked,
                                    redrawAfterPendingBaseDropped, forceSBupdate, nextStepSkipped, loadRegistersFromSaveFile,
                                    registerLineDrawn, lcdTicked, equationEditorLeft, solverSearchStarting,
                                    solverBracketShown, execProgram, solverProgramRun, dynmenuGetLabel, variableDeleted,
                                    factorExportStarted, temporaryRegisterExported};
  installCorePresentation(&table);
}
