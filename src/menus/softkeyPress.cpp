// The six softkeys: the item under a softkey in the menu shown, and the
// press and release of a softkey with what they settle themselves (a running
// or paused program, the stopwatch menu, the key number of KEY n, the
// destination of an assignment) before the hold and double-tap timing takes
// over.
//
// Rules of this file:
//  1. Softkey strings come from outside (window, PC keys, scripts, PUTK):
//     every entry point checks the string and ignores anything that is not
//     one softkey character.
//  2. The item is always determined from the menu level 0 shows at the
//     moment; nothing here caches an item between press and release.
//  3. A press that acted itself sets releaseOverride, so that its release
//     does not act a second time.
#include "menus/softkeyPress.h"
#include "keyboard/keyHandling.h"

#include "core/defines.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/namedVariables.h"
#include "core/notBuiltYet.h"
#include "core/programState.h"
#include "core/screenRefreshMarks.h"
#include "core/sort.h"
#include "core/temporaryInformation.h"
#include "keyboard/calcModes.h"
#include "keyboard/entryRouting.h"
#include "keyboard/keyTimers.h"
#include "programming/manage.h"
#include "display/display.h"
#include "screen/inputLines.h"
#include "screen/screen.h"
#include "menus/softkeyExecute.h"
#include "menus/softkeyStateMachine.h"
#include "menus/softkeys.h"
#include "menus/softmenus.h"
#include "menus/userMenus.h"
#include "solver/equation.h"
#include "solver/solver.h"
#include "ui/tam.h"
#include "ui/tamInput.h"

#include <cstdio>
#include <cstring>

int16_t FN_key_pressed  = 0;
bool    releaseOverride = false;

// ---------------------------------------------------------------------------
// Softkey strings
// ---------------------------------------------------------------------------
int16_t softkeyIndexOfString(const char *softkeyString) {
  if(softkeyString == nullptr || softkeyString[0] == 0 || softkeyString[1] != 0) {
    return -1;
  }
  const int16_t index = (int16_t)(softkeyString[0] - '1');
  return (index >= 0 && index < 18) ? index : (int16_t)-1;
}

// A pressed softkey is one of the six softkeys themselves ("1" to "6").
static int16_t pressedSoftkeyIndex(const char *softkeyString) {
  const int16_t index = softkeyIndexOfString(softkeyString);
  return index < 6 ? index : (int16_t)-1;
}

// ---------------------------------------------------------------------------
// Item determination
// ---------------------------------------------------------------------------
static bool isVariablesByTypeMenu(int16_t id) {
  static const int16_t menus[] = {MNU_ANGLES, MNU_CPXS, MNU_DATES, MNU_SINTS, MNU_LINTS, MNU_MATRS, MNU_REALS,
                                  MNU_STRINGS, MNU_TIMES, MNU_NUMBRS, MNU_CONFIGS, MNU_ALLVARS};
  for(int16_t m : menus) {
    if(id == -m) {
      return true;
    }
  }
  return false;
}

// The menu of the MENU and MENUS catalogs whose name is label.
static int16_t menuOfLabel(const char *label) {
  int16_t result = ITM_NOP;
  for(int16_t row = 0; softmenu[row].menuItem < 0; row++) {
    const int16_t menuItem = (int16_t)-softmenu[row].menuItem;
    if(menuItem <= LAST_ITEM && compareString(label, indexOfItems[menuItem].itemCatalogName, CMP_NAME) == 0) {
      result = softmenu[row].menuItem;
      if(tam.mode == TM_DELITM) {
        result    = MNU_DYNAMIC;
        tam.value = (int16_t)numberOfUserMenus;
      }
    }
  }
  // The user menus are compared last, so that a user menu named like a
  // built-in menu wins. User menus cannot be created yet: numberOfUserMenus
  // stays 0 and there is no name to compare.
  return result;
}

// The variable menu of the solver, integrator and grapher.
static int16_t mvarItem(int16_t p, int16_t n, const char *label) {
  if(tam.mode != 0) {
    return p < n ? (int16_t)MNU_DYNAMIC : (int16_t)ITM_NOP;
  }
  if(currentMvarLabel != INVALID_VARIABLE) {
    return p < n ? (int16_t)ITM_SOLVE_VAR : (int16_t)ITM_NOP;
  }
  const uint16_t s = currentSolverStatus;
  const bool     a = (s & SOLVER_STATUS_USES_FORMULA) && (s & SOLVER_STATUS_INTERACTIVE);
  const uint16_t m = s & SOLVER_STATUS_EQUATION_MODE;
  if(a) {
    if(m == SOLVER_STATUS_EQUATION_GRAPHER && p == 5) return ITM_DRAW;
    if(m == SOLVER_STATUS_EQUATION_GRAPHER && p == 4) return -MNU_GRAPHS;
    if(m == SOLVER_STATUS_EQUATION_SOLVER && p == 5)  return ITM_CALC;
    if(m == SOLVER_STATUS_EQUATION_SOLVER && p == 4)  return -MNU_Solver_TOOL;
    if(label[0] == 0)                                 return ITM_NOP;
    if(m == SOLVER_STATUS_EQUATION_1ST_DERIVATIVE && p == 5) return ITM_FPHERE;
    if(m == SOLVER_STATUS_EQUATION_1ST_DERIVATIVE && p == 4) return -MNU_GRAPHS;
    if(m == SOLVER_STATUS_EQUATION_2ND_DERIVATIVE && p == 5) return ITM_FPPHERE;
    if(m == SOLVER_STATUS_EQUATION_2ND_DERIVATIVE && p == 4) return -MNU_GRAPHS;
  }
  if(p >= n) {
    return ITM_NOP;
  }
  if(!(s & SOLVER_STATUS_INTERACTIVE)) {
    return MNU_DYNAMIC;
  }
  if(m == SOLVER_STATUS_EQUATION_INTEGRATE) {
    return p == 4 ? (int16_t)-MNU_Sf_TOOL : p == 5 ? (int16_t)ITM_INTEGRAL_YX : (int16_t)ITM_Sfdx_VAR;
  }
  return ITM_SOLVE_VAR;
}

// The entry of a menu of the table at position p, or ITM_NOP where the page
// has no such row or the menu no such entry.
static int16_t staticItem(const softmenu_t &sm, int16_t p, int16_t rowOffset) {
  const int16_t numItems  = sm.numItems;
  const int16_t firstItem = softmenuStack[0].firstItem;
  const int     m         = (((firstItem - numItems) % 6) + 6) % 6;
  int           rows      = (numItems + m) / 6 - firstItem / 6;
  if(rows > 3) {
    rows = 3;
  }
  if(rowOffset / 6 > rows - 1 || p >= numItems || p < 0 || sm.softkeyItem == nullptr) {
    return ITM_NOP;
  }
  const int16_t item = sm.softkeyItem[p];
  if(item == ITM_ASSIGN && sm.menuItem == -MNU_ALPHA && calcMode == CM_PEM) {
    return ITM_NOP;
  }
  return item;
}

// In assign mode, a variable, program or user menu becomes its assignment code.
static int16_t assignmentCode(int16_t result, int16_t id, const char *label) {
  if(isVariablesByTypeMenu(id) || id == -MNU_VAR) {
    const calcRegister_t regist = findNamedVariable(label);
    if(regist != INVALID_VARIABLE) {
      return (int16_t)(ASSIGN_NAMED_VARIABLES + (regist - FIRST_NAMED_VARIABLE));
    }
  }
  else if(id == -MNU_PROGS || id == -MNU_PROG) {
    const calcRegister_t label_ = findNamedLabel(label);
    if(label_ != INVALID_VARIABLE) {
      return (int16_t)(ASSIGN_LABELS + (label_ - FIRST_LABEL));
    }
  }
  else if(id == -MNU_MENUS && result == -MNU_DYNAMIC) {
    // no user menu can be named yet (user menus cannot be created)
    displayBugScreen("In function determineFunctionKeyItem: nonexistent menu specified!");
  }
  return result;
}

int16_t determineFunctionKeyItem_Pelmo(const char *softkeyString, bool shiftF, bool shiftG) {
  dynamicMenuItem = -1;
  const int16_t index = softkeyIndexOfString(softkeyString);
  if(index < 0) {
    return ITM_NOP;
  }
  int16_t rowOffset = (int16_t)(index / 6 * 6);
  const int16_t s   = (int16_t)(index % 6);
  if(rowOffset == 0) {
    rowOffset = shiftF ? 6 : shiftG ? 12 : 0;
  }

  const int16_t row = softmenuStack[0].softmenuId;
  if(row < 0 || row >= NUMBER_OF_SOFTMENU_ROWS) {
    return ITM_NOP;
  }
  if(row == 0 && !getSystemFlag(FLAG_BASE_MYM) && !getSystemFlag(FLAG_BASE_HOME)) {
    return ITM_NOP;
  }

  const int16_t p  = (int16_t)(softmenuStack[0].firstItem + rowOffset + s);
  const int16_t id = softmenu[row].menuItem;
  int16_t       n  = 0;
  const char   *label = "";
  if(row < NUMBER_OF_DYNAMIC_SOFTMENUS) {
    dynamicMenuItem = p;
    n               = dynamicSoftmenu[row].numItems;
    if(p < n) {
      label = getNthString(dynamicSoftmenu[row].menuContent, p);
    }
  }

  int16_t result = ITM_NOP;
  if(id == -MNU_MENU || id == -MNU_MENUS) {
    result = p < n ? menuOfLabel(label) : (int16_t)ITM_NOP;
  }
  else if(id == -ITM_MENU) {
    result = ITM_MENU;
  }
  else if(id == -MNU_MVAR) {
    result = mvarItem(p, n, label);
  }
  else if(id == -MNU_DYNAMIC || id == -MNU_MyAlpha || id == -MNU_MyMenu) {
    // The item of the slot; a label or variable argument is read through the
    // label (dynamicMenuItem), a user menu becomes the one to show.
    const userMenuItem_t *slots = id == -MNU_MyMenu ? userMenuItems : id == -MNU_MyAlpha ? userAlphaItems
                                  : currentUserMenu < numberOfUserMenus ? userMenus[currentUserMenu].menuItem : nullptr;
    result = (slots != nullptr && p >= 0 && p < USER_MENU_SLOTS && slots[p].item != 0) ? slots[p].item : (int16_t)ITM_NOP;
    if(result == -MNU_DYNAMIC && tam.mode == 0 && calcMode != CM_ASSIGN) {
      setCurrentUserMenu(result, slots[p].argumentName);
    }
  }
  else if(id == -MNU_PROG) {
    result = p < n ? (tam.function == ITM_GTOP ? (int16_t)ITM_GTOP : (int16_t)MNU_DYNAMIC) : (int16_t)ITM_NOP;
  }
  else if(id == -MNU_VAR) {
    result = p < n ? (int16_t)MNU_DYNAMIC : (int16_t)ITM_NOP;
  }
  else if(isVariablesByTypeMenu(id)) {
    result = p < n ? (tam.mode == TM_DELITM ? (int16_t)MNU_DYNAMIC : (int16_t)ITM_RCL) : (int16_t)ITM_NOP;
  }
  else if(id == -MNU_PROGS) {
    result = p < n ? (tam.mode == TM_DELITM ? (int16_t)MNU_DYNAMIC : (int16_t)ITM_XEQ) : (int16_t)ITM_NOP;
  }
  else if(id == -MNU_EQN && numberOfFormulae == 0 && p > 0) {
    result = ITM_NOP;
  }
  else if(row >= NUMBER_OF_DYNAMIC_SOFTMENUS) {
    result = staticItem(softmenu[row], p, rowOffset);
  }

  if(calcMode == CM_ASSIGN && result != ITM_NOP && result != 0) {
    result = assignmentCode(result, id, label);
  }
  return result == 0 ? (int16_t)ITM_NOP : result;
}

// ---------------------------------------------------------------------------
// Catalogs
// ---------------------------------------------------------------------------
static const int16_t CatalogMenus[] = {
  MNU_ALPHA_OMEGA, MNU_ALPHAMISC, MNU_ALPHA, MNU_FCNS, MNU_CONST, MNU_CHARS, MNU_PROGS, MNU_VARS, MNU_MENUS, MNU_CONFIGS, MNU_MATRS,
  MNU_DATES, MNU_TIMES, MNU_SINTS, MNU_STRINGS, MNU_NUMBRS, MNU_CPXS, MNU_REALS, MNU_ANGLES, MNU_LINTS, MNU_ALLVARS,
};

void closeAllCatalogMenus(void) {
  const int16_t shown = currentMenu();
  for(int16_t m : CatalogMenus) {
    if(shown == -m) {
      popSoftmenu();
      return;
    }
  }
}

static bool isArgumentEntryMenu(int16_t id) {
  static const int16_t menus[] = {MNU_TAM, MNU_TAMCMP, MNU_TAMSTO, MNU_TAMFLAG, MNU_TAMSHUFFLE, MNU_TAMLABEL, MNU_TAMRCL,
                                  MNU_TAMNONREG, MNU_TAMVARONLY, MNU_TAMLBLONLY, ITM_DELITM};
  for(int16_t m : menus) {
    if(id == -m) {
      return true;
    }
  }
  return false;
}

void _closeCatalog(void) {
  bool open = currentMenu() == -MNU_CONST;
  for(uint8_t level = 0; level < SOFTMENU_STACK_SIZE && !open; level++) {
    open = menu(level) == -MNU_CATALOG;
  }
  if(open && !isArgumentEntryMenu(currentMenu())) {
    leaveAsmMode();
    closeAllCatalogMenus();
  }
}

// ---------------------------------------------------------------------------
// Assign mode: the destination on a menu
// ---------------------------------------------------------------------------
static bool assignmentDone(void) {
  calcMode = previousCalcMode;
  shiftF = shiftG = false;
  _closeCatalog();
  screenUpdatingMode &= (uint8_t)~(SCRUPD_MANUAL_STACK | SCRUPD_MANUAL_MENU);
  refreshScreen(300);
  screenUpdatingMode &= 0x0F;
  return true;
}

bool _assignToMenu(const char *softkeyString) {
  const int16_t index = pressedSoftkeyIndex(softkeyString);
  if(index < 0) {
    return false;
  }
  const uint16_t q  = (uint16_t)((shiftG ? 12 : shiftF ? 6 : 0) + index);
  const int16_t  id = currentMenu();
  if(id == -MNU_ALPHA || id == -MNU_VARS || id == -MNU_PROGS || id == -MNU_MENUS || id == -MNU_CHARS || id == -MNU_CATALOG) {
    screenUpdatingMode &= 0x0F;
    return false;
  }
  if(id == -MNU_HOME || id == -MNU_PFN) {
    if(!setCurrentUserMenu(-MNU_DYNAMIC, id == -MNU_HOME ? "HOME" : "P.FN")) {
      printf("Not done!\n");
      return false;
    }
    assignToUserMenu(q);
  }
  else if(id == -MNU_DYNAMIC) {
    assignToUserMenu(q);
  }
  else if(id == -MNU_MyAlpha) {
    assignToMyAlpha(q);
  }
  else if(id == -MNU_MyMenu) {
    assignToMyMenu(q);
  }
  else {
    char name[64];
    const int16_t menuItem = (int16_t)-id;
    snprintf(name, sizeof(name), "%s", (menuItem > 0 && menuItem <= LAST_ITEM) ? indexOfItems[menuItem].itemCatalogName : "");
    displayCalcErrorMessage(ERROR_CANNOT_ASSIGN_HERE, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function _assignToMenu:", "the menu", name, "is write-protected.");
  }
  return assignmentDone();
}

// The destination phase of assign mode, with no name being typed.
static bool choosingAssignDestination(void) {
  return calcMode == CM_ASSIGN && itemToBeAssigned != 0 && (!tam.alpha || tam.mode == TM_NEWMENU);
}

// ---------------------------------------------------------------------------
// Press and release
// ---------------------------------------------------------------------------
static bool waitingForKeyNumber(void) {
  return tam.mode == TM_KEY && !tam.keyInputFinished;
}

static void handleSoftkeyPress(void *notUsed, const keyPressEvent_t *event, const char *softkeyString) {
  const int16_t s = pressedSoftkeyIndex(softkeyString);
  if(s < 0) {
    return;
  }
  if(!takePressEvent(event)) {
    return;
  }

  if(showModeIsActive() || currentMenu() == -MNU_SHOW) {
    closeShowMenu();
  }

  FN_timed_out_to_NOP_or_Executed = false;
  releaseOverride                 = false;
  temporaryInformation            = TI_NO_INFO;
  FN_key_pressed                  = (int16_t)(SOFTKEY_CODE_FIRST + s);
  asnKey[0]                       = softkeyString[0];
  asnKey[1]                       = 0;

  if(programRunStop == PGM_RUNNING || programRunStop == PGM_PAUSED) {
    setLastKeyCode(FN_key_pressed);
  }
  else {
    lastKeyCode = 0;
  }
  if(programRunStop == PGM_PAUSED) {
    programRunStop = PGM_KEY_PRESSED_WHILE_PAUSED;
    return;
  }

  // The stopwatch: its bottom-row functions act at the press.
  if(!shiftF && currentMenu() == -MNU_TIMERF) {
    const softmenu_t &sm   = softmenu[softmenuStack[0].softmenuId];
    const int16_t     item = (sm.softkeyItem != nullptr && s < sm.numItems) ? sm.softkeyItem[s] : (int16_t)0;
    if(item > 0) {
      reallyRunFunction(item, NOPARAM);
    }
    hourGlassIconEnabled = false;
    if(item == ITM_TIMER_R_S) {
      screenUpdatingMode |= SCRUPD_SKIP_STACK_ONE_TIME;
    }
    else {
      screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_STACK;
    }
    refreshScreen(302);
    releaseOverride = true;
    return;
  }

  lastshiftF = shiftF;
  lastshiftG = shiftG;

  if(waitingForKeyNumber()) {
    return;   // the release types the key number
  }

  if(choosingAssignDestination()) {
    int16_t item = determineFunctionKeyItem_Pelmo(softkeyString, shiftF, shiftG);
    const int16_t id = currentMenu();
    if(id == -MNU_MENUS && item <= ASSIGN_USER_MENU) {
      currentUserMenu = (uint16_t)(-item - 10000);
      item            = -MNU_DYNAMIC;
    }
    if(id == -MNU_MENUS || id == -MNU_VARS || id == -MNU_PROGS || id == -MNU_CHARS || id == -MNU_CATALOG) {
      showFunctionNameItem = item;
    }
    // elsewhere the assignment prompt is renewed, once assign mode draws one
    _closeCatalog();
    return;
  }

  if(isBrowserMode(calcMode)) {
    return;
  }
  lastErrorCode = 0;
  btnFnPressed_StateMachine(notUsed, softkeyString);
}

// The shell's event, handled in one key scope (keyboard/keyHandling.h).
void btnFnPressed(void *notUsed, const keyPressEvent_t *event, const char *softkeyString) {
  if(keyEventBegins(KEY_EVENT_KIND_SOFTKEY_PRESS, softkeyString, event)) {
    handleSoftkeyPress(notUsed, event, softkeyString);
    keyScopeEnd();
  }
}

// KEY n: the softkey's key number 1..18 as two digits.
static void typeKeyNumber(int16_t s) {
  if(tam.digitsSoFar == 0) {
    const int16_t key = (int16_t)(s + 1 + (shiftF ? 6 : shiftG ? 12 : 0));
    tamProcessInput((uint16_t)(ITM_0 + key / 10));
    tamProcessInput((uint16_t)(ITM_0 + key % 10));
    shiftF = shiftG = false;
    refreshScreen(303);
  }
  screenUpdatingMode &= 0x0F;
}

static void handleSoftkeyRelease(void *notUsed, const void *event, const char *softkeyString) {
  (void)event;
  const int16_t s = pressedSoftkeyIndex(softkeyString);
  if(s < 0) {
    return;
  }
  if(catalog != CATALOG_NONE) {
    resetAlphaSelectionBuffer();
  }
  if(programRunStop == PGM_KEY_PRESSED_WHILE_PAUSED) {
    programRunStop = PGM_RESUMING;
    screenUpdatingMode &= 0x0F;
    return;
  }
  if(!isBrowserMode(calcMode)) {
    if(waitingForKeyNumber()) {
      typeKeyNumber(s);
      return;
    }
    if(choosingAssignDestination()) {
      // A menu that takes no assignment (the catalogs) leaves the softkey
      // to the state machine, so that it navigates or picks.
      if(_assignToMenu(softkeyString)) {
        if(previousCalcMode == CM_AIM) {
          showSoftmenu(-MNU_ALPHA);
          screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_STACK;
          refreshScreen(304);
        }
        return;
      }
    }
    if(!releaseOverride) {
      btnFnReleased_StateMachine(notUsed, softkeyString);
    }
    releaseOverride = false;
    if(calcMode == CM_AIM) {
      refreshRegisterLine(REGISTER_T);
    }
    if(tam.alpha) {
      displayShiftAndTamBuffer();
    }
  }
  screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_STATUSBAR;
  fnTimerStop(TO_3S_CTFF);
  fnTimerStop(TO_CL_LONG);
}

// The shell's event, handled in one key scope (keyboard/keyHandling.h).
void btnFnReleased(void *notUsed, const void *event, const char *softkeyString) {
  if(keyEventBegins(KEY_EVENT_KIND_SOFTKEY_RELEASE, softkeyString, nullptr)) {
    handleSoftkeyRelease(notUsed, event, softkeyString);
    keyScopeEnd();
  }
}

void btnFnClicked(void *notUsed, const char *softkeyString) {
  (void)notUsed;
  if(softkeyIndexOfString(softkeyString) < 0) {
    return;
  }
  executeFunction(softkeyString, 0);
}

void btnFnClickedP(void *notUsed, const char *softkeyString) {
  const keyPressEvent_t event = {KEY_EVENT_PRESS, 1};
  btnFnPressed(notUsed, &event, softkeyString);
}

void btnFnClickedR(void *notUsed, const char *softkeyString) {
  btnFnReleased(notUsed, nullptr, softkeyString);
}
