// Key press and release: from a key string of the shell to the item run at
// the release, with the shift keys, the key actions each mode takes at the
// press, long and double presses, and ENTER, EXIT, BACKSPACE, UP and DOWN.
//
// Rules of this file:
//  1. Key strings come from outside (window, scripts, PUTK): every entry point
//     checks the string first and ignores codes that are not keys.
//  2. Keys are told apart by their item in the active layout, never by a fixed
//     key code: the same key code holds other items on other layouts.
//  3. A press either consumes its key (keyActionProcessed) or leaves one
//     pending item, which the release runs unless its preview timed out.
#include "keyboard/keyboard.h"
#include "keyboard/keyHandling.h"

#include "core/defines.h"
#include "core/entryState.h"
#include "core/programState.h"
#include "core/screenRefreshMarks.h"
#include "core/temporaryInformation.h"
#include "core/typeDefinitions.h"
#include "keyboard/alphaEntry.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/namedVariables.h"
#include "core/programState.h"
#include "core/recall.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/typeNames.h"
#include "display/display.h"
#include "graphs/plotSettings.h"
#include "graphs/statisticsPlots.h"
#include "keyboard/calcModes.h"
#include "keyboard/entryRouting.h"
#include "keyboard/equationKeys.h"
#include "keyboard/keyTimers.h"
#include "mathematics/complexParts.h"
#include "keyboard/numberEntry.h"
#include "keyboard/stopwatch.h"
#include "printing/printer.h"
#include "programming/insertion.h"
#include "programming/manage.h"
#include "programming/programmableMenu.h"
#include "programming/runProgram.h"
#include "programming/textSteps.h"
#include "screen/flagBrowser.h"
#include "screen/fontBrowser.h"
#include "screen/keyMapBrowser.h"
#include "screen/inputLines.h"
#include "screen/lcdTick.h"
#include "screen/registerBrowser.h"
#include "screen/screen.h"
#include "screen/showView.h"
#include "menus/assignMode.h"
#include "menus/keyAssignments.h"
#include "menus/softkeyExecute.h"
#include "menus/softkeyStateMachine.h"
#include "menus/softmenus.h"
#include "solver/equation.h"
#include "ui/matrixEditor.h"
#include "statistics/plotStatistics.h"
#include "statistics/stats.h"
#include "mathematics/matrix.h"
#include "ui/tam.h"
#include "ui/tamInput.h"
#include "pelmo-gtk/hal/hal.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

// ---------------------------------------------------------------------------
// State
// ---------------------------------------------------------------------------

// The key-handling state. resetKeyboardState writes the value of each, at
// every start and RESET. Before that each holds zero, as all static storage
// starts, and zero is the value the reset gives it: the values are written
// once, in the reset.
bool        shiftF;
bool        shiftG;
// Shift state as it was before the press being handled. handleKeyPress copies it ahead of
// determineItem, which clears the pending shift; a shift key overwrites the copy with the state it
// has just produced.
bool        lastshiftF;
bool        lastshiftG;
// The two digits of the key string last pressed and a closing zero.
char        asnKey[4];
// Row and column code of a key pressed while a program runs or pauses, see setLastKeyCode; a press
// at any other time sets it to 0.
uint8_t     lastKeyCode;
// Whether number entry was open when the key went down. By the time ENTER runs at the release the
// entry may be closed and calcMode normal, so fnKeyEnter cannot learn this from the mode.
bool        nimWhenButtonPressed;
// Item that determineItem found at the press. The release uses it to recognise R/S and the arrows
// after the press has consumed them and no pending item is left.
int16_t     lastKeyItemDetermined;
// Column of the key's argument within its six argument slots: 0 unshifted, 1 after f, 2 after g,
// and 3 more while FLAG_ALPHA is set. The slot number is key * 6 + keyStateCode.
uint8_t     keyStateCode;
// The pending item: set at the press or by a long-press step, run by the release. 0 means that
// nothing waits; a negative value is a menu.
int16_t     showFunctionNameItem;
int16_t     showFunctionNameCounter;
const char *showFunctionNameArg;
// Answer of processKeyAction to handleKeyPress: true when the press has used up the key, false
// when its item has to be previewed and left to the release.
bool        keyActionProcessed;
// Set when the key, by its press or by a step of its long press, may lead to an item that works on
// the number still being typed. The entry then stays open until the release knows which item runs.
bool        delayCloseNim;
// Tells the release that a shift key removed an error or a view, so that the screen is redrawn;
// the release of a shift key otherwise skips the redraw.
bool        shiftKeyClearsError;
// Carries a press over to its release in two cases: the shift key that leaves the SHOW view, and
// the "." held in the assignment browser.
int16_t     lastItem;
// True while the f/g key is held and may go on stepping through the shift states.
// Shft_LongPress_f_g is its counterpart for separate f and g keys, which have one long press and
// no cycle.
bool        Shft_timeouts;
bool        Shft_LongPress_f_g;
// Presses of the f/g key counted inside the running triple-press window, starting at 1 with the
// press that opens the window.
uint8_t     Zorb_SHIFT_HOME_TIMER1;
// Item that the next expiry of TO_CL_LONG shows, 0 for none. longpressDelayedkey2 and
// longpressDelayedkey3 hold the steps after it, and a step of 0 is passed over.
int16_t     Zorb_auto_longpress_enabled;
int16_t     longpressDelayedkey2;
int16_t     longpressDelayedkey3;
int16_t     Zorb_auto_doublepress_autodrop_enabled;
// Item chosen in assign mode that waits for its target key; 0 while none is chosen.
int16_t     itemToBeAssigned;

// Not reset with the keys (LongPressM and the NRM key, in core/keySettings,
// neither: the reset of the settings sets them).
bool        cleanupAfterShift       = false;
bool        fnAsnDisplayUSER        = true;

// The press of this key stopped a running program: its release runs nothing
// (zero until resetKeyboardState sets it, as above).
static bool pressStoppedProgram;

static inline bool isDigitItem(int16_t item)  { return item >= ITM_0 && item <= ITM_9; }
static inline bool isLetterItem(int16_t item) { return item >= ITM_A && item <= ITM_Z; }
static inline bool isShiftItem(int16_t item)  { return item == ITM_SHIFTf || item == ITM_SHIFTg || item == KEY_fg; }
static inline bool programRunningOrPaused(void) {
  return programRunStop == PGM_RUNNING || programRunStop == PGM_PAUSED;
}


// Codes outside the layout, such as the 255 that stands for no key after a reset, give null, so
// callers need no range check of their own.
static const calcKey_t *keyOfActiveLayout(int16_t k) {
  return (k >= 0 && k < KEYS_IN_LAYOUT) ? &activeLayout()[k] : nullptr;
}

static int16_t primaryOfKey(int16_t k) {
  const calcKey_t *key = keyOfActiveLayout(k);
  return key == nullptr ? 0 : key->primary;
}

// The timers come first and in this order: fnTimerReset wipes callbacks, so a configuration made
// before it would be lost.
void resetKeyboardState(void) {
  fnTimerReset();
  keyTimersConfigure();
  shiftF = shiftG = lastshiftF = lastshiftG = false;
  currentKeyCode          = 255;
  asnKey[0]               = 0;
  lastKeyCode             = 0;
  nimWhenButtonPressed    = false;
  lastKeyItemDetermined   = 0;
  keyStateCode            = 0;
  showFunctionNameItem    = 0;
  showFunctionNameCounter = 0;
  showFunctionNameArg     = nullptr;
  keyActionProcessed      = false;
  delayCloseNim           = false;
  shiftKeyClearsError     = false;
  lastItem                = 0;
  Shft_timeouts           = false;
  Shft_LongPress_f_g      = false;
  Zorb_SHIFT_HOME_TIMER1  = 0;
  Zorb_auto_longpress_enabled            = 0;
  longpressDelayedkey2                   = 0;
  longpressDelayedkey3                   = 0;
  Zorb_auto_doublepress_autodrop_enabled = 0;
  pressStoppedProgram     = false;
  itemToBeAssigned        = 0;
  offRequested            = false;
  resetUserLayout();
  lcdTickReset();
}

// ---------------------------------------------------------------------------
// The function-name preview (drawn by inputLines.cpp): its countdown.
// ---------------------------------------------------------------------------
void functionNamePreviewTick(void) {
  // Each call takes 100 off the counter, so a preview of 1000 lasts ten calls and one of 850 lasts
  // nine (850, 750, ... 50, -50). When it runs out, ITM_NOP takes the place of the pending item:
  // holding a key long enough cancels it.
  if(showFunctionNameCounter > 0) {
    showFunctionNameCounter = (int16_t)(showFunctionNameCounter - 100);
    if(showFunctionNameCounter <= 0) {
      hideFunctionName();
      tmpString[0] = 0;
      showFunctionName(ITM_NOP, 0, "SF:R");
    }
  }
}

// ---------------------------------------------------------------------------
// Key codes for programs and the EXIT poll
// ---------------------------------------------------------------------------
void setLastKeyCode(int n) {
  // Turns the key number 1 to 43 into a code of row and column. Numbers 1 to 37 give rows 2 to 8
  // and the last six give row 1: 1 becomes 21, 7 becomes 31, 13 becomes 41, 37 becomes 85, 38
  // becomes 11 and 43 becomes 16. A number outside the range leaves lastKeyCode as it was.
  if(n >= 1 && n <= 6)        lastKeyCode = (uint8_t)(n + 20);
  else if(n >= 7 && n <= 12)  lastKeyCode = (uint8_t)(n + 24);
  else if(n >= 13 && n <= 17) lastKeyCode = (uint8_t)(n + 28);
  else if(n >= 18 && n <= 22) lastKeyCode = (uint8_t)(n + 33);
  else if(n >= 23 && n <= 27) lastKeyCode = (uint8_t)(n + 38);
  else if(n >= 28 && n <= 32) lastKeyCode = (uint8_t)(n + 43);
  else if(n >= 33 && n <= 37) lastKeyCode = (uint8_t)(n + 48);
  else if(n >= 38 && n <= 43) lastKeyCode = (uint8_t)(n - 27);
}

// Polled in every round of long computations: the layout is searched only
// when the key held is an EXIT key.
bool keyIsExit(uint8_t k) {
  const calcKey_t *key = keyOfActiveLayout(k);
  return key != nullptr && key->primary == ITM_EXIT1 && exitKeyCode() == k;
}

bool exitKeyHeld(void) {
  return keyIsExit(currentKeyCode);
}

// ---------------------------------------------------------------------------
// The NRM key
// ---------------------------------------------------------------------------
static int16_t nrmKeyCode(void) {
  return nrmKeyCodeOf(calcModel);
}

// Whether the argument stored with the NRM key applies to key k. It belongs to the unshifted key
// outside alpha entry, so keyStateCode has to be up to date before the call; with FLAG_USER set
// the user layout supplies its own arguments instead.
static bool onNrmKey(uint8_t k) {
  return !getSystemFlag(FLAG_USER) && keyStateCode == 0 && nrmKeyCode() == k && Norm_Key_00.used
      && !(lastIntegerBase > 1 && getSystemFlag(FLAG_TOPHEX));
}

// Replaces *item by the function assigned to the NRM key when key is that key. The result is
// nonzero only if the function is a shift item; any other replacement is visible in *item alone,
// and the caller goes on with the new item as if the layout had given it.
int16_t Check_Norm_Key_00_Assigned(int16_t *item, int16_t key) {
  if(getSystemFlag(FLAG_USER)) {
    return 0;
  }
  if(calcModel != USER_Pelmo && calcModel != USER_Oxmor && calcModel != USER_Fyrelbk_fg && calcModel != USER_Fyrelfg_bk) {
    return 0;
  }
  if(calcMode != CM_NORMAL && calcMode != CM_NIM && calcMode != CM_PEM && calcMode != CM_TIMER && calcMode != CM_ASSIGN) {
    return 0;
  }
  if(tam.mode == TM_STORCL || tam.mode == TM_LABEL) {
    return 0;
  }
  // A shift function on this key is ignored while a catalog is open; the key keeps its own item
  // there.
  if(catalog != CATALOG_NONE && isShiftItem(Norm_Key_00.func)) {
    return 0;
  }
  if(lastIntegerBase > 1 && getSystemFlag(FLAG_TOPHEX)) {
    return 0;
  }
  if(!Norm_Key_00.used) {
    return 0;
  }
  // A pending shift normally selects the key's shifted items and leaves the assignment out. KEY_fg
  // is exempt, as the f/g cycle needs the same key to be recognised again to get from f to g and
  // back to none.
  if((!shiftF && !shiftG) || isFyrelLayout() || Norm_Key_00.func == KEY_fg) {
    const int16_t nrm = nrmKeyCode();
    // The item has to be the built-in primary of that very key, so an item that came from another
    // column is never replaced.
    if(nrm >= 0 && key == nrm && *item == builtInLayout()[nrm].primary) {
      *item = Norm_Key_00.func;
      return isShiftItem(*item) ? *item : 0;
    }
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Shift state
// ---------------------------------------------------------------------------
int16_t fgKeyCode(void) { return keyCodeOfPrimaryItem(activeLayout(), KEY_fg); }
int16_t fKeyCode(void)  { return keyCodeOfPrimaryItem(activeLayout(), ITM_SHIFTf); }
int16_t gKeyCode(void)  { return keyCodeOfPrimaryItem(activeLayout(), ITM_SHIFTg); }

void showShiftState(void) {
  // The SHOW view occupies the screen, so the shift indicator and the softkey rows are left
  // undrawn while it is open.
  if(showModeIsActive() || temporaryInformation == TI_SHOW_REGISTER) {
    return;
  }
  if(!shiftF && !shiftG) {
    cleanupAfterShift = true;
  }
  if(shiftAndArgumentLineDrawer != nullptr) {
    shiftAndArgumentLineDrawer(!shiftF && !shiftG);
  }
  // the softkey rows the pending shift reaches
  if(shiftF) {
    show_f_zorb();
  }
  else if(shiftG) {
    show_g_zorb();
  }
  else {
    clear_fg_zorb();
  }
}

// Ends a pending shift. The timers are stopped in any case, but the redraw happens only if a shift
// was pending, so an ordinary unshifted key pays nothing for passing through here.
void resetShiftState(void) {
  fnTimerStop(TO_FG_LONG);
  fnTimerStop(TO_FG_TIMR);
  fnTimerStop(TO_3S_CTFF);
  fnTimerStop(TO_AUTO_REPEAT);
  if(shiftF || shiftG) {
    shiftF = false;
    shiftG = false;
    screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_SHIFT_STATUS;
    showShiftState();
    screenUpdatingMode |= SCRUPD_SKIP_STACK_ONE_TIME;
    force_refresh(0);
  }
}

// Also stops the long press of ordinary keys and the softkey hold, which resetShiftState leaves
// running.
void resetKeytimers(void) {
  resetShiftState();
  fnTimerStop(TO_CL_LONG);
  fnTimerStop(TO_FN_LONG);
}

// One press of the f/g key: the shift goes from none to f, to g and back to none. With a
// triple-press flag set the presses are counted too, and the third one inside the window opens the
// menu instead. The window is not extended by the second press, so all three have to fall within
// 600 ms of the first.
void fg_processing_zorb(void) {
  bool openMenuAfter = false;
  if((getSystemFlag(FLAG_HOME_TRIPLE) || getSystemFlag(FLAG_MYM_TRIPLE)) && calcMode != CM_PLOT_STAT && calcMode != CM_GRAPH) {
    if(fnTimerGetStatus(TO_3S_CTFF) == TMR_RUNNING) {
      Zorb_SHIFT_HOME_TIMER1++;
      if(Zorb_SHIFT_HOME_TIMER1 >= 3) {
        fnTimerStop(TO_FG_TIMR);
        fnTimerStop(TO_3S_CTFF);
        shiftF = false;
        shiftG = true;
        leaveTamModeIfEnabled();
        openMenuAfter = true;
      }
    }
    // Reached with the window idle on a first press, on one that comes too late, and just after a
    // completed triple press, when the stop above has ended it. In these cases the count restarts
    // at 1 with a new window.
    if(fnTimerGetStatus(TO_3S_CTFF) != TMR_RUNNING) {
      Zorb_SHIFT_HOME_TIMER1 = 1;
      fnTimerStart(TO_3S_CTFF, TO_3S_CTFF, Zorb_TO_3S_CTFF);
    }
  }
  if(openMenuAfter) {
    // the third press of the triple press: the menu, no shift left
    shiftF = false;
    shiftG = false;
    openHOMEorMyM(1);
    return;
  }
  if(!shiftF && !shiftG) {
    shiftF = true;
  }
  else if(shiftF && !shiftG) {
    shiftF = false;
    shiftG = true;
  }
  else {
    shiftF = false;
    shiftG = false;
  }
}

// Items that continue or convert the number being typed. For anything else the callers close
// number entry first, so that the item finds the finished number in X.
static bool nimKeepsEntryOpen(int16_t t) {
  return t == ITM_ms || t == ITM_CC || t == ITM_op_j || t == ITM_op_j_pol || t == ITM_dotD || t == ITM_HASH_Zorb
      || t == ITM_toINT || t == ITM_BACKSPACE || itemFunctionIs(t, addItemToBuffer);
}

// RCL of the named variable NAME or XEQ of the named label NAME (ITEM is
// ITM_RCL or ITM_XEQ): recorded as a step in programming mode, run otherwise;
// a name that is not defined is an error of FUNCTIONNAME.
static void runItemOnName(int16_t item, const char *name, const char *functionName) {
  const bool           recall = item == ITM_RCL;
  const calcRegister_t target = recall ? findNamedVariable(name) : findNamedLabel(name);
  // Both lookups answer INVALID_VARIABLE for an unknown name, so one test serves variables and
  // labels.
  if(target == INVALID_VARIABLE) {
    char detail[64];
    displayCalcErrorMessage(recall ? ERROR_UNDEF_SOURCE_VAR : ERROR_LABEL_NOT_FOUND, REGISTER_Z, REGISTER_X);
    snprintf(detail, sizeof(detail), "string '%s' is not a named %s", name, recall ? "variable" : "label");
    moreInfoOnError(functionName, detail, NULL, NULL);
  }
  else if(calcMode == CM_PEM) {
    // The step is recorded with the name and not with the register or label number found, which is
    // only good for running the item now.
    insertUserItemInProgram(item, name);
  }
  else {
    reallyRunFunction(item, (uint16_t)target);
  }
}

// Runs the item in the g column of a key, where the long-press function sits. Its argument is in
// slot 2 of the key's six, or slot 5 with FLAG_ALPHA: key 10 reads slot 62 or 65. The argument
// counts only for RCL and XEQ with the user layout on.
static void executeItemWithLabel(int16_t item, int16_t key, const char *functionName) {
  keyStateCode = getSystemFlag(FLAG_ALPHA) ? 5 : 2;
  const char *label = (key >= 0 && key < KEYS_IN_LAYOUT) ? userKeyArgument((uint16_t)(key * 6 + keyStateCode)) : "";
  if(getSystemFlag(FLAG_USER) && label[0] != 0 && (item == ITM_RCL || item == ITM_XEQ)) {
    runItemOnName(item, label, functionName);
    return;
  }
  runFunction(item);
}

// Opens the menu of the triple press (situation 1) or of the f/g key held to the end of its cycle
// (situation 0). Nothing happens without one of the two triple-press flags, or in plots and in the
// equation and matrix editors.
void openHOMEorMyM(uint8_t situation) {
  if(!getSystemFlag(FLAG_HOME_TRIPLE) && !getSystemFlag(FLAG_MYM_TRIPLE)) {
    return;
  }
  if(calcMode == CM_PLOT_STAT || calcMode == CM_GRAPH || calcMode == CM_EIM || calcMode == CM_MIM) {
    return;
  }
  // In programming mode both choices lead to the same menu, so the HOME and MyMenu flags make no
  // difference there.
  const int16_t homeMenu = calcMode == CM_PEM ? -MNU_PFN : -MNU_HOME;
  const int16_t myMenu   = calcMode == CM_PEM ? -MNU_PFN : -MNU_MyMenu;
  BASE_OVERRIDEONCE = false;
  bool b = false;
  leaveTamModeIfEnabled();
  if(getSystemFlag(FLAG_ALPHA)) {
    if(getSystemFlag(FLAG_HOME_TRIPLE)) {
      if(currentMenu() == -MNU_MyAlpha || currentMenu() == -MNU_AIMCATALOG || isAlphabeticSoftmenu()) {
        popSoftmenu();
      }
      showSoftmenu(-MNU_ALPHA);
    }
    else {
      showSoftmenu(-MNU_MyAlpha);
    }
  }
  else {
    const int16_t key = fgKeyCode();
    if(key >= 0) {
      const int16_t t = kbd_usr[key].gShifted;   // the user's long-press function of the f/g key
      // The user's function needs a finished number, so the entry is closed before it runs, unless
      // the function works on the number itself.
      if(calcMode == CM_NIM && getSystemFlag(FLAG_USER) && !nimKeepsEntryOpen(t)) {
        delayCloseNim = false;
        closeNim();
        screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_MENU;
      }
      // Items are positive and menus negative. During alpha entry an item on the f/g key is passed
      // over in favour of the standard menu, while a menu is still opened.
      const bool userFunction = getSystemFlag(FLAG_USER) && t != 0 && !(t > 0 && (calcMode == CM_AIM || calcMode == CM_EIM));
      if(!userFunction) {
        if(getSystemFlag(FLAG_HOME_TRIPLE)) {
          // The HOME flag wins over the MyMenu flag. With neither base menu chosen and the user
          // layout off, the current menus are left instead; otherwise MyMenu opens.
          showSoftmenu(homeMenu);
        }
        else if(!getSystemFlag(FLAG_BASE_MYM) && !getSystemFlag(FLAG_BASE_HOME) && !getSystemFlag(FLAG_USER)) {
          fnExitAllMenus(NOPARAM);
        }
        else {
          // Only the triple press asks for the override. It is kept in b because BASE_OVERRIDEONCE
          // is assigned once more at the end, where it has to hold for the refresh as well.
          b                 = situation != 0;
          BASE_OVERRIDEONCE = b;
          showSoftmenu(myMenu);
        }
      }
      else if(t > 0) {
        executeItemWithLabel(t, key, "In function _executeItem:");
      }
      else {
        if(t == -MNU_DYNAMIC) {
          setCurrentUserMenu(t, userKeyArgument((uint16_t)(6 * key + 1)));
        }
        // A user assignment of the HOME menu opens MyMenu instead when the triple press is set to
        // MyMenu.
        showSoftmenu((t == -MNU_HOME && getSystemFlag(FLAG_MYM_TRIPLE)) ? (int16_t)-MNU_MyMenu : t);
      }
    }
  }
  BASE_OVERRIDEONCE  = b;
  screenUpdatingMode = SCRUPD_AUTO;
  refreshScreen(200);
}

void clearShiftTemporaryIndications(bool flag) {
  // Acts only while the key held down is a shift key, so a timer that fires late under another key
  // leaves the message on the screen.
  if(flag && isShiftItem(primaryOfKey(currentKeyCode)) && temporaryInformation != TI_NO_INFO) {
    temporaryInformation = TI_NO_INFO;
    screenUpdatingMode &= (uint8_t)~(SCRUPD_MANUAL_STATUSBAR | SCRUPD_MANUAL_STACK);
    refreshScreen(201);
  }
}


// Expiry of TO_FG_LONG, with two behaviours. A held f/g key moves on one state per 580 ms; a
// separate f or g key has a single long press that opens a menu or runs the user's function. The
// release clears both flags, so a late expiry does nothing here.
void Shft_handler(void) {
  if(!Shft_LongPress_f_g && Shft_timeouts) {
    clearShiftTemporaryIndications(shiftG);
    if(fnTimerGetStatus(TO_FG_LONG) != TMR_COMPLETED) {
      return;
    }
    fnTimerStop(TO_3S_CTFF);
    // The press itself has already made one step. Starting from no shift, the press gives f, 580
    // ms later g, and after 1160 ms the shift is dropped and the menu opens. A press that turned g
    // off passes through f and g again and reaches the menu after 1740 ms.
    if(!shiftF && !shiftG) {
      shiftF = true;
      fnTimerStart(TO_FG_LONG, TO_FG_LONG, Zorb_TO_FG_LONG);
      showShiftState();
    }
    else if(shiftF && !shiftG) {
      shiftF = false;
      shiftG = true;
      fnTimerStart(TO_FG_LONG, TO_FG_LONG, Zorb_TO_FG_LONG);
      showShiftState();
    }
    else {
      // The flag goes first, so that the cycle has ended before the menu opens and no further
      // expiry continues it.
      Shft_timeouts = false;
      resetShiftState();
      openHOMEorMyM(0);
    }
    return;
  }

  if(Shft_LongPress_f_g && fnTimerGetStatus(TO_FG_LONG) == TMR_COMPLETED) {
    Shft_LongPress_f_g = false;
    fnTimerStop(TO_3S_CTFF);
    fnTimerStop(TO_FG_LONG);
    // Without a pending shift the press has just switched the shift off, and holding the key then
    // only redraws the indicator.
    if((shiftF || shiftG) && calcMode != CM_EIM && calcMode != CM_MIM) {
      // the key actually held: the f key of the layout while f is pending, else its g key
      const int16_t k = shiftF ? fKeyCode() : gKeyCode();
      const int16_t t = k >= 0 ? kbd_usr[k].gShifted : 0;
      if(calcMode == CM_NIM && !nimKeepsEntryOpen(t)) {
        delayCloseNim = false;
        closeNim();
        screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_MENU;
      }
      // The standard menu is used unless the user layout puts a positive item, that is a function
      // and not a menu, on this key. A menu assigned there (t below 0) is opened inside this
      // branch. In alpha entry the alpha menus take precedence over any assignment.
      if(!getSystemFlag(FLAG_USER) || calcMode == CM_AIM || calcMode == CM_EIM || getSystemFlag(FLAG_ALPHA) || t <= 0) {
        clearShiftTemporaryIndications(true);
        const bool gKey = !shiftF;
        if(gKey) {
          BASE_OVERRIDEONCE = true;
          if(calcMode == CM_AIM || getSystemFlag(FLAG_ALPHA)) {
            showSoftmenu(-MNU_MyAlpha);
          }
          else if(getSystemFlag(FLAG_USER) && t != 0) {
            showSoftmenu(t);
          }
          else if(getSystemFlag(FLAG_BASE_MYM) || getSystemFlag(FLAG_BASE_HOME)) {
            showSoftmenu(-MNU_MyMenu);
          }
          else {
            // No menu was opened for the g key, so the override set above must not survive to
            // affect a later one.
            BASE_OVERRIDEONCE = false;
          }
        }
        else {
          if(calcMode == CM_AIM || getSystemFlag(FLAG_ALPHA)) {
            showSoftmenu(-MNU_ALPHA);
          }
          else if(getSystemFlag(FLAG_USER) && t != 0) {
            showSoftmenu(t);
          }
          else {
            showSoftmenu(-MNU_HOME);
          }
        }
      }
      else if((calcMode == CM_NIM || (calcMode == CM_PEM && aimBuffer[0] != 0)) && (t == ITM_HASH_Zorb || t == ITM_toINT)) {
        clearShiftTemporaryIndications(true);
        processKeyAction(t);
      }
      else {
        // ITM_SNAP runs with the message still on the screen; for other items it is removed first.
        if(t != ITM_SNAP) {
          clearShiftTemporaryIndications(true);
        }
        executeItemWithLabel(t, k, "In function _executeItem:");
      }
      shiftF = shiftG = false;
      screenUpdatingMode = SCRUPD_AUTO;
      refreshScreen(202);
    }
    shiftF = shiftG = false;
    showShiftState();
  }
}

// Expiry of the 4 s pending shift. The cycle flag is dropped as well, so a key still held down
// does not bring the shift back.
void Shft_stop(void) {
  Shft_timeouts = false;
  resetShiftState();
}

void fnSHIFTf(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  shiftF = true;
  shiftG = false;
  showShiftState();
}

void fnSHIFTg(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  shiftF = false;
  shiftG = true;
  showShiftState();
}

// The f/g item: a click of the f/g key of the active layout, or one step of
// the f/g cycle when the layout has none.
void fnKeyFG(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  const int16_t k = fgKeyCode();
  if(k < 0) {
    fg_processing_zorb();
    showShiftState();
    return;
  }
  // Key strings are two decimal digits: code 5 becomes "05" and code 27 becomes "27".
  char keyString[3] = {(char)('0' + k / 10), (char)('0' + k % 10), 0};
  btnClicked(nullptr, keyString);
}

// A shift key clears the error shown and ends the wait of a program.
static void shiftClearsErrorAndWait(void) {
  // The flag is noted before the error is cleared, since afterwards nothing would tell the release
  // that there is something to redraw.
  if(lastErrorCode != 0) {
    shiftKeyClearsError = true;
  }
  if(programRunStop == PGM_WAITING) {
    programRunStop = PGM_STOPPED;
  }
  lastErrorCode = 0;
}

// The press of a shift key: arms its long press, clears a view or an error, then changes the shift
// state. The flag written here selects the branch that Shft_handler takes when the key stays down.
void commonShiftProcessing(int16_t shiftItem) {
  if(shiftItem == KEY_fg) {
    Shft_LongPress_f_g = false;
    Shft_timeouts      = true;
    fnTimerStart(TO_FG_LONG, TO_FG_LONG, Zorb_TO_FG_LONG);
    // The 4 s expiry is started for the f/g key only, and only on request. A shift made with a
    // separate f or g key stays until a key uses it or it is toggled off.
    if(getSystemFlag(FLAG_SHFT_4s)) {
      fnTimerStart(TO_FG_TIMR, TO_FG_TIMR, Zorb_SHIFT_TIMER);
    }
  }
  else {
    Shft_LongPress_f_g = true;
    // Without this setting a separate shift key can be held for any time without effect, as no
    // timer runs.
    if(getSystemFlag(FLAG_SH_LONGPRESS)) {
      fnTimerStart(TO_FG_LONG, TO_FG_LONG, Zorb_TO_FG_LONG_FG);
    }
  }
  if(temporaryInformation == TI_VIEW_REGISTER || showModeIsActive()) {
    shiftKeyClearsError = true;
  }
  if(temporaryInformation == TI_VIEW_REGISTER) {
    temporaryInformation = TI_NO_INFO;
    updateMatrixHeightCache();
  }
  shiftClearsErrorAndWait();
  if(shiftItem == ITM_SHIFTf) {
    // The same key pressed twice cancels its shift; the other key switches over directly, so f
    // followed by g leaves g.
    shiftF = !shiftF;
    shiftG = false;
  }
  else if(shiftItem == ITM_SHIFTg) {
    shiftF = false;
    shiftG = !shiftG;
  }
  else {
    fg_processing_zorb();
  }
  // Overwrites the copy made at the start of the press, so that it names the state this key has
  // produced.
  lastshiftF = shiftF;
  lastshiftG = shiftG;
  // Switching the shift off also dismisses a message; switching it on leaves the message for the
  // next key to deal with.
  if(temporaryInformation != TI_NO_INFO && !shiftF && !shiftG) {
    screenUpdatingMode &= (uint8_t)~(SCRUPD_MANUAL_STACK | SCRUPD_MANUAL_SHIFT_STATUS);
    temporaryInformation = TI_NO_INFO;
    refreshScreen(203);
  }
  showShiftState();
  screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_SHIFT_STATUS;
}

// ---------------------------------------------------------------------------
// Long and double presses
// ---------------------------------------------------------------------------
void Setup_MultiPresses(int16_t primary) {
  Zorb_auto_doublepress_autodrop_enabled = 0;
  // With FLAG_CLX_DROP a single BACKSPACE already offers DROP, so a double press would add nothing
  // and is not tracked.
  if(calcMode == CM_NORMAL && tam.mode == 0 && primary == ITM_BACKSPACE && !getSystemFlag(FLAG_CLX_DROP)) {
    // The window opened by the previous BACKSPACE is still running, so this is the second press
    // within 500 ms. The timer is started again afterwards in both cases.
    if(fnTimerGetStatus(TO_CL_DROP) == TMR_RUNNING) {
      Zorb_auto_doublepress_autodrop_enabled = ITM_DROP;
    }
    fnTimerStart(TO_CL_DROP, TO_CL_DROP, Zorb_CLRDROP_TIMER);
  }
  fnTimerStop(TO_FG_LONG);
  fnTimerStop(TO_FN_LONG);
}

// Chooses what a held key offers after its normal item: r after 800 ms, then k2, then k3, with
// zero steps left out. A standard chain is taken from the key's layout entry and then replaced for
// certain items and modes. It may also turn the item into DROP on a double press.
void Check_MultiPresses(int16_t *item, int16_t key) {
  if(key < 0 || key >= KEYS_IN_LAYOUT) {
    return;
  }
  const calcKey_t *layoutKey = &activeLayout()[key];
  const int16_t p = layoutKey->primary, f = layoutKey->fShifted, g = layoutKey->gShifted;
  const bool unshifted  = !shiftF && !shiftG;
  const bool withF      = LongPressM == RBX_M124 || LongPressM == RBX_M1234;
  const bool topHex     = lastIntegerBase > 1 && getSystemFlag(FLAG_TOPHEX);
  const bool alphaEntry = calcMode == CM_AIM || calcMode == CM_EIM || (calcMode == CM_PEM && getSystemFlag(FLAG_ALPHA));
  int16_t r = 0, k2 = 0, k3 = 0;

  // 1. the base chain
  if((calcMode == CM_NORMAL || calcMode == CM_NIM) && tam.mode == 0) {
    // The f function is offered on keys 0 to 14 when the long-press setting includes it, and for
    // two fixed pairs whatever the setting. With top-row hex digits the keys 0 to 5 are left out,
    // as holding them has a meaning of its own below.
    if(unshifted && !(topHex && key <= 5) && ((key <= 14 && withF) || (p == ITM_DRG && f == ITM_USERMODE) || (p == ITM_XEQ && f == ITM_AIM))) {
      r = f;
      if(LongPressM == RBX_M1234) {
        k3 = g;
      }
    }
  }
  else if(alphaEntry && tam.mode == 0) {
    const int16_t pa = layoutKey->primaryAim;
    if(unshifted && p != ITM_EXIT1 && !isShiftItem(pa) && pa != ITM_BACKSPACE && withF) {
      // In alpha entry the hold gives the character of the g column, with no further steps.
      r = layoutKey->gShiftedAim;
    }
  }
  // Kept because the XEQ and DRG branches below decide by what the standard chain had offered
  // before the overrides.
  const int16_t baseR = r, baseK3 = k3;

  // 2. overrides by the item of the press
  const int16_t it = *item;
  // The first match wins, so branches for a certain mode stand ahead of the general EXIT branch at
  // the end. For the arrows and R/S a hold leads to ITM_NOP: the release then does nothing more,
  // and LongpressKey_handler recognises the program keys by it.
  if(calcMode == CM_NORMAL && (it == ITM_RS || it == ITM_UP1 || it == ITM_DOWN1)) {
    r = ITM_NOP;
  }
  else if(calcMode == CM_ASSIGN && it == ITM_EXIT1) {
    r = -MNU_MyMenu; k2 = -MNU_HOME; k3 = -MNU_PFN;
  }
  else if(calcMode == CM_NORMAL && topHex && it >= ITM_A && it <= ITM_F) {
    const calcKey_t *hexKey = &activeLayout()[it - ITM_A];
    r = hexKey->primary; k2 = hexKey->fShifted; k3 = hexKey->gShifted;
  }
  else if((calcMode == CM_NORMAL || calcMode == CM_NIM) && tam.mode == 0 && it == ITM_XEQ && userKeyArgument((uint16_t)(6 * key))[0] == 0
          && (!getSystemFlag(FLAG_USER) || kbd_usr[key].primary == builtInLayout()[key].primary)) {
    if(getSystemFlag(FLAG_SH_LONGPRESS)) {
      r  = baseR == ITM_AIM ? (int16_t)ITM_AIM : f;
      k2 = 0;
      k3 = (r == f) ? g : (LongPressM == RBX_M1234 ? baseK3 : 0);
    }
  }
  else if(calcMode == CM_NORMAL && tam.mode == 0 && it == ITM_BACKSPACE) {
    // The first step clears the stack, the second edits X; a short press is left to
    // fnKeyBackspace, which previews CLX.
    r = ITM_CLSTK; k2 = 0; k3 = ITM_EDIT;
  }
  else if((calcMode == CM_NORMAL || calcMode == CM_NIM) && it == ITM_EXIT1) {
    r = calcModel == USER_Pelmo ? ITM_BASEMENU : ITM_SNAP; k2 = 0; k3 = ITM_CLRMOD;
  }
  else if((calcMode == CM_NORMAL || calcMode == CM_NIM) && it == ITM_DRG) {
    if(p == ITM_DRG) {
      r = (LongPressM != RBX_M14 || (baseR == ITM_USERMODE && getSystemFlag(FLAG_SH_LONGPRESS))) ? ITM_USERMODE : 0;
    }
    else {
      r = 0;
    }
    k2 = 0;
    k3 = (LongPressM == RBX_M1234 && p == ITM_DRG) ? baseK3 : 0;
  }
  else if((calcMode == CM_EIM || calcMode == CM_AIM) && tam.mode == 0 && it == ITM_BACKSPACE) {
    r = ITM_CLA; k2 = 0; k3 = ITM_EDIT;
  }
  else if((calcMode == CM_EIM || calcMode == CM_AIM) && tam.mode == 0 && it == ITM_ENTER) {
    r = ITM_XEDIT; k2 = 0; k3 = ITM_CR;
  }
  else if((calcMode == CM_EIM || calcMode == CM_AIM) && it == ITM_EXIT1) {
    r = -MNU_MyAlpha; k2 = 0; k3 = ITM_CLRMOD;
  }
  else if(calcMode == CM_PEM && it == ITM_EXIT1) {
    r = -MNU_PFN; k2 = calcModel == USER_Pelmo ? ITM_BASEMENU : ITM_SNAP; k3 = ITM_CLRMOD;
  }
  else if(calcMode == CM_PEM && it == ITM_BACKSPACE) {
    r = ITM_EDIT;
  }
  else if(calcMode == CM_NIM && tam.mode == 0 && it == ITM_BACKSPACE) {
    r = ITM_CLN;
  }
  else if(it == ITM_EXIT1) {
    // EXIT in the modes not matched above. One model has a single step here, the others have two.
    if(calcModel == USER_Pelmo) { r = ITM_CLRMOD; k3 = 0; }
    else                        { r = ITM_SNAP;   k3 = ITM_CLRMOD; }
    k2 = 0;
  }

  // 3. number entry closes at the release for items that finish it themselves
  if(calcMode == CM_NIM) {
    // The press, or any step the hold can reach, may turn out to need the open number. At this
    // point it is unknown when the key will come up, so one such candidate is enough to postpone
    // the closing; runPendingItem closes the entry if another item is the one that runs.
    for(const int16_t candidate : {it, r, k2, k3}) {
      if(candidate == ITM_ms || candidate == ITM_CC || candidate == ITM_dotD || candidate == ITM_HASH_Zorb
         || candidate == ITM_toINT || candidate == ITM_op_j || candidate == ITM_op_j_pol) {
        delayCloseNim = true;
      }
    }
  }

  // 4. arm the chain
  longpressDelayedkey2 = k2;
  longpressDelayedkey3 = k3;
  if(r != 0) {
    Zorb_auto_longpress_enabled = r;
    fnTimerStart(TO_CL_LONG, TO_CL_LONG, Zorb_TO_CL_LONG);
    // Second BACKSPACE in time. The first one has already cleared X at its release; this one
    // becomes a DROP that waits for its release like any other item. Stopping the window keeps a
    // third press from counting as the second of another pair.
    if(Zorb_auto_doublepress_autodrop_enabled != 0) {
      hideFunctionName();
      showFunctionName(ITM_DROP, 800, "SF:M");
      *item = ITM_DROP;
      fnTimerStop(TO_CL_DROP);
      setSystemFlag(FLAG_ASLIFT);
    }
  }
}

// One step of a held key. The offered item is previewed, the next one is moved up and the timer
// starts again. A held BACKSPACE in normal mode shows ITM_CLSTK at 800 ms, ITM_EDIT at 1600 ms and
// ITM_NOP at 2400 ms; the release runs whichever is showing.
void LongpressKey_handler(void) {
  int16_t a = Zorb_auto_longpress_enabled;
  // The release sets the offered item to 0, so an expiry that comes after it stops here.
  if(fnTimerGetStatus(TO_CL_LONG) != TMR_COMPLETED || a == 0) {
    return;
  }
  const int16_t key = currentKeyCode < KEYS_IN_LAYOUT ? currentKeyCode : -1;
  if(key < 0) {
    return;
  }
  const int16_t primary = primaryOfKey(key);
  // Picks the argument column that belongs to the item now offered: column 1 (f) while a g step is
  // still to come or the setting has no g step, else column 2 (g). Alpha adds 3, so key 10 reads
  // slot 61 or 62, and 64 or 65 with alpha.
  const int16_t j = (LongPressM == RBX_M124 || longpressDelayedkey3 != 0) ? 1 : 2;
  const char *label = userKeyArgument((uint16_t)(6 * key + j + (getSystemFlag(FLAG_ALPHA) ? 3 : 0)));

  // 2. the program keys in the normal mode
  if(calcMode == CM_NORMAL) {
    bool programKey = false;
    // A held UP in a stopped calculator skips to the program start and a held DOWN gives up the
    // single step. Both show the step line again.
    if(programRunStop == PGM_STOPPED && primary == ITM_UP1) {
      aimBuffer[0] = 0;
      fnSkip(0);
      refreshRegisterLine(REGISTER_T);
      programKey = true;
    }
    else if(programRunStop == PGM_SINGLE_STEP && primary == ITM_DOWN1) {
      programRunStop = PGM_STOPPED;
      refreshRegisterLine(REGISTER_T);
      programKey = true;
    }
    if((programRunStop == PGM_STOPPED || programRunStop == PGM_SINGLE_STEP) && primary == ITM_RS) {
      refreshRegisterLine(REGISTER_T);
      // Forgetting the item keeps the release from taking this for a short R/S and starting the
      // program.
      lastKeyItemDetermined = 0;
      programKey = true;
    }
    // The hold is finished: returning here leaves TO_CL_LONG stopped, so nothing is previewed.
    if(programKey && a == ITM_NOP) {
      fnTimerStop(TO_FN_LONG);
      return;
    }
  }

  // 3. alpha entry: the character typed at the press is replaced once
  const bool alphaEntry = calcMode == CM_AIM || calcMode == CM_EIM;
  // Menus (negative) and ITM_CLRMOD are not characters and go on to the preview below, as do the
  // steps of ENTER and BACKSPACE.
  if(alphaEntry && primary != ITM_ENTER && primary != ITM_BACKSPACE && a > 0 && a != ITM_CLRMOD) {
    if(a != ITM_NOP && primary != ITM_UP1 && primary != ITM_DOWN1) {
      // The press has already typed the key's own character, so it is deleted before the one of
      // the hold goes in. The 0 stored below ends the chain after this single exchange, or a
      // longer hold would go on replacing characters.
      fnKeyBackspace(NOPARAM);
      addItemToBuffer((uint16_t)a);
      fnTimerStop(TO_FN_LONG);
      if(calcMode == CM_AIM) {
        refreshRegisterLine(REGISTER_X);
      }
      else {
        screenUpdatingMode &= (uint8_t)~(SCRUPD_MANUAL_MENU | SCRUPD_SKIP_MENU_ONE_TIME);
        refreshScreen(210);
      }
    }
    Zorb_auto_longpress_enabled = 0;
    return;
  }

  // 4. preview and step on
  const bool showLabel = (label[0] != 0 && (a == -MNU_DYNAMIC || a == ITM_XEQ || a == ITM_RCL)) || (label[0] == 0 && (a == ITM_XEQ || a == ITM_GTO));
  showFunctionName(a, 850, showLabel ? label : "SF:LL");
  if(longpressDelayedkey2 != 0) {
    a = longpressDelayedkey2;
    longpressDelayedkey2 = 0;
  }
  else if(longpressDelayedkey3 != 0) {
    a = longpressDelayedkey3;
    longpressDelayedkey3 = 0;
  }
  else {
    // The end of the chain: a key held beyond its last step leaves ITM_NOP pending, which is how a
    // user backs out of a long press.
    a = ITM_NOP;
  }
  Zorb_auto_longpress_enabled = a;
  fnTimerStart(TO_CL_LONG, TO_CL_LONG, Zorb_TO_CL_LONG);
}

// ---------------------------------------------------------------------------
// Item determination
// ---------------------------------------------------------------------------
int16_t determineItem(const char *keyString) {
  uint8_t k;
  delayCloseNim   = false;
  dynamicMenuItem = -1;
  if(!keyCodeOfString(keyString, &k)) {
    return 0;
  }
  const calcKey_t *key = &activeLayout()[k];

  // A softkey may still be waiting to see whether a second tap follows. Another key has arrived,
  // so it runs now, before this one, which keeps the actions in the order they were typed.
  fnTimerExec(TO_FN_EXEC);

  // SHOW follows its register only through the keys that page and step it
  const bool showKey = key->primary == ITM_SHIFTf || key->primary == KEY_fg
                    || (showModeIsActive() && (key->primary == ITM_RCL || key->primary == ITM_RS || key->primary == ITM_UP1 || key->primary == ITM_DOWN1));
  if(!showKey) {
    showRegis = SHOW_NO_REGISTER;
  }

  // A probe, made before the item is known: does the NRM key stand for a shift key here? p0 holds
  // the item that the check compares with the key's built-in primary; its value afterwards is not
  // used, just the answer.
  int16_t p0 = (calcModel == USER_Pelmo || calcModel == USER_Oxmor) ? (int16_t)ITM_SIGMAPLUS
             : (calcModel == USER_Fyrelbk_fg || calcModel == USER_Fyrelfg_bk) ? (int16_t)0 : (int16_t)-1;
  const int16_t override = Check_Norm_Key_00_Assigned(&p0, k);
  // Setup_MultiPresses stops the long press of the shift keys, so it is left out when this key is
  // about to act as one.
  if(override == 0) {
    Setup_MultiPresses(key->primary);
  }

  // In the SHOW view the press only records the shift key in lastItem. The release closes the view
  // and leaves f pending, so the view stays readable while the key is down.
  if(showModeIsActive() && (key->primary == KEY_fg || key->primary == ITM_SHIFTf)) {
    shiftF   = true;
    shiftG   = false;
    lastItem = key->primary;
    resetKeytimers();
    shiftF   = true;   // the reset cleared it; the release finishes the shift
    screenUpdatingMode = SCRUPD_MANUAL_STATUSBAR | SCRUPD_MANUAL_STACK | SCRUPD_MANUAL_MENU | SCRUPD_MANUAL_SHIFT_STATUS;
    return ITM_NOP;
  }

  switch(calcMode) {
    case CM_NORMAL: case CM_AIM: case CM_NIM: case CM_MIM: case CM_EIM: case CM_PEM: case CM_PLOT_STAT: case CM_GRAPH:
    case CM_ASSIGN: case CM_ASN_BROWSER: case CM_REGISTER_BROWSER: case CM_FLAG_BROWSER: case CM_FONT_BROWSER: case CM_TIMER:
      // A key counts as a shift key by its place in the layout or by the NRM assignment found
      // above. Returning here leaves the new shift pending, past the reset further down.
      for(const int16_t shiftItem : {(int16_t)ITM_SHIFTf, (int16_t)ITM_SHIFTg, (int16_t)KEY_fg}) {
        if(key->primary == shiftItem || override == shiftItem) {
          commonShiftProcessing(shiftItem);
          return ITM_NOP;
        }
      }
      break;
    case CM_LISTXY:
      // The list screen has no shifted functions, so a shift key merely clears an error and a
      // waiting program.
      if(isShiftItem(key->primary)) {
        shiftClearsErrorAndWait();
        return ITM_NOP;
      }
      break;
    default:
      break;
  }

  int16_t item;
  // While an integer base is pending with FLAG_TOPHEX, keys 0 to 5 yield their letters as hex
  // digits and a shift reaches their f and g functions. A shift item in those columns is turned
  // into ITM_NOP, as this path comes after the shift handling.
  if(tam.mode == 0 && (calcMode == CM_NORMAL || calcMode == CM_NIM) && lastIntegerBase > 1 && getSystemFlag(FLAG_TOPHEX) && k <= 5) {
    item = shiftF ? key->fShifted : shiftG ? key->gShifted : key->primaryAim;
    if(isShiftItem(item)) {
      item = ITM_NOP;
    }
    Check_MultiPresses(&item, k);
    return item;
  }

  // Situations in which a key means a character: text and equation entry, a catalog searched by
  // letters, an assignment begun from either entry, and a text step in a program.
  const bool alphaColumns = calcMode == CM_AIM || calcMode == CM_EIM
      || (catalog != CATALOG_NONE && catalog != CATALOG_MVAR && calcMode != CM_NIM)
      || (calcMode == CM_ASSIGN && (previousCalcMode == CM_AIM || previousCalcMode == CM_EIM))
      || (calcMode == CM_PEM && getSystemFlag(FLAG_ALPHA));
  if(alphaColumns) {
    item = shiftF ? key->fShiftedAim : shiftG ? key->gShiftedAim : key->primaryAim;
    if(calcMode == CM_PEM && getSystemFlag(FLAG_ALPHA)) {
      // In a text step the arrows, or a locked script, set the form of the next character. The
      // subscript test comes first and wins over a locked superscript.
      if(item == ITM_DOWN_ARROW || scrLock == NC_SUBSCRIPT) {
        nextChar = NC_SUBSCRIPT;
      }
      else if(item == ITM_UP_ARROW || scrLock == NC_SUPERSCRIPT) {
        nextChar = NC_SUPERSCRIPT;
      }
    }
    else if((item == ITM_COMMA || item == ITM_PERIOD) && (calcMode == CM_AIM || calcMode == CM_EIM) && getSystemFlag(FLAG_ALPHA)) {
      // with num-lock the key gives the radix mark in use, after g the other separator
      const int n = (getSystemFlag(FLAG_NUMLOCK) ? 1 : 0) + (shiftG ? 2 : 0);
      const char *label = gapItemRadix < NUMBER_OF_ITEMS ? indexOfItems[gapItemRadix].itemSoftmenuName : ".";
      const bool radixComma = label[0] == ',' || ((uint8_t)label[0] == 0xA7 && (uint8_t)label[1] == 0x88);
      if(n == 1) {
        item = radixComma ? ITM_COMMA : ITM_PERIOD;
      }
      else if(n == 3) {
        item = radixComma ? ITM_PERIOD : ITM_COMMA;
      }
    }
    if(calcMode == CM_EIM && item == -MNU_AIMCATALOG) {
      item = -MNU_EIMCATALOG;
    }
  }
  else if(tam.mode != 0) {
    item = key->primaryTam;
  }
  else if(calcMode == CM_ERROR_MESSAGE || calcMode == CM_NO_UNDO || calcMode > CM_LISTXY) {
    displayBugScreen("In function determineItem: item was not determined!");
    item = 0;
  }
  else {
    // In the register browser f followed by a letter key selects by letter instead of giving the f
    // function.
    item = shiftF ? key->fShifted : shiftG ? key->gShifted : key->primary;
    if(calcMode == CM_REGISTER_BROWSER && shiftF && isLetterItem(key->primaryAim)) {
      item = key->primaryAim;
    }
  }

  // The same check as above, this time on the real item, so an ordinary function assigned to the
  // NRM key takes effect here. The answer is then 0 and the long press is armed for the new item.
  if(Check_Norm_Key_00_Assigned(&item, k) == 0) {
    Check_MultiPresses(&item, k);
  }
  if(item == ITM_PROD_SIGN) {
    item = getSystemFlag(FLAG_MULTx) ? ITM_CROSS : ITM_DOT;
  }
  // The shift has done its work in choosing the column. ITM_SNAP alone leaves it pending.
  if(item != ITM_SNAP) {
    resetShiftState();
  }
  // While an item waits for its target, a key that is empty in this column still has to count as a
  // key. The nonzero item carries it past the test for 0 and ITM_NOP in handleKeyPress.
  if(calcMode == CM_ASSIGN && itemToBeAssigned != 0 && (item == ITM_NOP || item == 0)) {
    item = ITM_LBL;
  }
  // Without a shift, too, a letter key selects by its letter in the register browser; RCL and the
  // digits keep their own use there.
  if(calcMode == CM_REGISTER_BROWSER && key->primary != ITM_RCL && !isDigitItem(key->primary) && isLetterItem(key->primaryAim)) {
    item = key->primaryAim;
  }
  return item;
}

// Used at the release to tell a shift key from the rest. The user layout is consulted in four
// modes only; in the others the built-in layout decides.
bool checkKeyShifts(const char *keyString) {
  uint8_t k;
  if(!keyCodeOfString(keyString, &k)) {
    return false;
  }
  const bool userLayout = getSystemFlag(FLAG_USER) && (calcMode == CM_NORMAL || calcMode == CM_AIM || calcMode == CM_EIM || calcMode == CM_NIM);
  const calcKey_t *layout = userLayout ? kbd_usr : builtInLayout();
  return isShiftItem(layout[k].primary);
}

// ---------------------------------------------------------------------------
// Key actions taken at the press
// ---------------------------------------------------------------------------
static void refreshXLine(void) {
  refreshRegisterLine(REGISTER_X);
}

static void processNimItem(int16_t item) {
  if(item == ITM_BST || item == ITM_SST) {
    // Closing can fail on an unfinished or invalid number, which leaves number entry open. The
    // program step is taken only once the entry has really ended.
    closeNim();
    if(calcMode != CM_NIM) {
      runFunction(item);
    }
    return;
  }
  if(item == ITM_toINT || item == ITM_HASH_Zorb) {
    resetShiftState();
  }
  const size_t length    = strlen(aimBuffer);
  const char   lastChar  = length > 0 ? aimBuffer[length - 1] : 0;
  // True when the number ends in "#" with no base typed yet, as in "12#". Several keys take the
  // mark back or replace it in that state.
  const bool   baseMark  = nimNumberPart == NP_INT_BASE && lastChar == '#';
  const uint8_t dropBase = SCRUPD_MANUAL_STATUSBAR | SCRUPD_MANUAL_STACK | SCRUPD_SKIP_STACK_ONE_TIME;
  if((item == ITM_RI || item == ITM_dotD) && (nimNumberPart == NP_INT_10 || nimNumberPart == NP_INT_16) && lastIntegerBase != 0) {
    // the pending base is dropped; the integer stays
    lastIntegerBase = 0;
    nimNumberPart   = hexDigits > 0 ? NP_INT_16 : NP_INT_10;
    screenUpdatingMode &= (uint8_t)~dropBase;
    resetShiftState();
  }
  else if((item == ITM_RI || item == ITM_dotD) && baseMark) {
    lastIntegerBase = 0;
    screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_STATUSBAR;
    resetShiftState();
    addItemToNimBuffer(ITM_BACKSPACE);
  }
  else if(item == ITM_HASH_Zorb && baseMark) {
    // a second # takes the first back
    screenUpdatingMode &= (uint8_t)~dropBase;
    resetShiftState();
    addItemToNimBuffer(ITM_BACKSPACE);
  }
  else if(item == ITM_PERIOD && baseMark) {
    // "12#" and then the period: the mark is deleted and the period appended, leaving "12." as the
    // start of a real number. The base is reset first, so that the number is no longer read as an
    // integer.
    lastIntegerBase = 0;
    screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_STATUSBAR;
    resetShiftState();
    addItemToNimBuffer(ITM_BACKSPACE);
    addItemToNimBuffer(ITM_PERIOD);
    refreshXLine();
  }
  else if(item == ITM_HASH_Zorb && nimNumberPart == NP_REAL_FLOAT_PART && lastChar == '.') {
    // "12." then #: the number becomes an integer awaiting its base
    lastIntegerBase = 0;
    screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_STATUSBAR;
    resetShiftState();
    addItemToNimBuffer(ITM_BACKSPACE);
    addItemToNimBuffer(ITM_toINT);
    refreshXLine();
  }
  else {
    addItemToNimBuffer(item);
  }
  // These items change the number as displayed, so X is drawn at once and does not wait for the
  // refresh at the release.
  if(isDigitItem(item) || item == ITM_toINT || item == ITM_HASH_Zorb || item == ITM_ms || item == ITM_CHS || item == ITM_EXPONENT
     || item == ITM_PERIOD || (item >= ITM_A && item <= ITM_F && lastIntegerBase > 1 && getSystemFlag(FLAG_TOPHEX))) {
    refreshXLine();
  }
}

// The letter case and num-lock items of alpha entry.
static void toggleCase(void) {
  // Num-lock and the letter case exclude each other: changing the case ends num-lock, and toggling
  // num-lock returns to upper case.
  _clearSystemFlag(FLAG_NUMLOCK);
  alphaCase = alphaCase == AC_UPPER ? AC_LOWER : AC_UPPER;
  const int16_t top = currentMenu();
  if(top == -MNU_ALPHA_OMEGA || top == -MNU_ALPHAINTL) {
    softmenuStack[0].softmenuId++;    // the lower-case twin is the next row
  }
  else if(top == -MNU_alpha_omega || top == -MNU_ALPHAintl) {
    softmenuStack[0].softmenuId--;
  }
  showAlphaModeonGui();
}

static void toggleNumLock(void) {
  alphaCase = AC_UPPER;
  if(getSystemFlag(FLAG_NUMLOCK)) {
    _clearSystemFlag(FLAG_NUMLOCK);
    nextChar = 0;
  }
  else {
    _setSystemFlag(FLAG_NUMLOCK);
  }
  showAlphaModeonGui();
}

// CHR_caseUP and CHR_caseDN move along a ladder of lower case, upper case, num-lock and stop at
// its ends. Going up from lower case gives upper case, then num-lock; going down from num-lock
// gives upper case, because toggleNumLock sets it, then lower case. The CHR_num items switch
// num-lock, turn it on or turn it off.
static void letterCaseItem(int16_t item) {
  const bool numLock = getSystemFlag(FLAG_NUMLOCK);
  switch(item) {
    case CHR_case:
      toggleCase();
      break;
    case CHR_caseUP:
      if(!numLock) {
        if(alphaCase == AC_LOWER) toggleCase();
        else                      toggleNumLock();
      }
      break;
    case CHR_caseDN:
      if(numLock) {
        toggleNumLock();
      }
      else if(alphaCase == AC_UPPER) {
        toggleCase();
      }
      break;
    case CHR_num:
      toggleNumLock();
      break;
    case CHR_numL:
      if(!numLock) toggleNumLock();
      break;
    case CHR_numU:
      if(numLock) toggleNumLock();
      break;
    default:
      break;
  }
  if(item == CHR_case || item == CHR_caseUP || item == CHR_caseDN) {
    nextChar = 0;
  }
}

// Carries out what a key does at the press. The result is keyActionProcessed: left false, the item
// is previewed and runs at the release, where a long press may have replaced it. Errors, messages
// and waiting programs are dealt with first, then keys with the same meaning in many modes, then
// the current mode.
void processKeyAction(int16_t item) {
  keyActionProcessed = false;

  // preamble
  if(lastErrorCode != 0 && item != ITM_EXIT1 && item != ITM_BACKSPACE) {
    lastErrorCode      = 0;
    screenUpdatingMode = SCRUPD_SKIP_STATUSBAR_ONE_TIME;
    refreshScreen(220);
  }
  const bool navigationItem = item == ITM_UP1 || item == ITM_DOWN1 || item == ITM_EXIT1 || item == ITM_BACKSPACE;
  // The view is taken off for the update of the matrix height and then put back for the navigation
  // keys, whose handlers need to see it in order to close it as their action.
  if(temporaryInformation == TI_VIEW_REGISTER) {
    temporaryInformation = TI_NO_INFO;
    updateMatrixHeightCache();
    if(navigationItem) {
      temporaryInformation = TI_VIEW_REGISTER;
    }
  }
  else if(temporaryInformation != TI_NO_INFO && !navigationItem && !(showModeIsActive() && (item == ITM_RCL || item == ITM_RS))) {
    temporaryInformation = TI_NO_INFO;
    screenUpdatingMode   = SCRUPD_SKIP_STATUSBAR_ONE_TIME;
  }
  if(programRunStop == PGM_WAITING) {
    programRunStop = PGM_STOPPED;
  }
  if(calcMode == CM_MIM && item == KEY_COMPLEX) {
    item = ITM_CC;
  }
  if(calcMode == CM_PLOT_STAT || calcMode == CM_GRAPH) {
    temporaryInformation = TI_NO_INFO;
    // Plots accept the arrows, EXIT, BACKSPACE and ITM_SNAP; all other keys are swallowed so that
    // nothing reaches the stack behind the picture.
    if(!navigationItem && item != ITM_SNAP) {
      keyActionProcessed = true;
      return;
    }
  }
  if(calcMode == CM_ASN_BROWSER && !navigationItem && item != ITM_PERIOD && item != ITM_USERMODE) {
    keyActionProcessed = true;
    return;
  }
  if(calcMode == CM_NORMAL && showModeIsActive() && currentMenu() != -MNU_EQN && (item == ITM_RS || item == ITM_UP1 || item == ITM_DOWN1)) {
    fnPelmoShow((uint16_t)item);   // pages or steps the SHOW view; the release draws it
    keyActionProcessed = true;
    return;
  }

  const bool browser = isBrowserMode(calcMode);
  switch(item) {
    // In normal mode, in text entry and in the editors ENTER is not consumed: it waits for the
    // release, so the long press can still offer something else.
    case ITM_ENTER:
      if(calcMode == CM_ASSIGN) {
        keyActionProcessed = assignModeEnter();
      }
      else if(browser) {
        keyActionProcessed = true;
      }
      else if(calcMode == CM_CONFIRMATION) {
        temporaryInformation = TI_ARE_YOU_SURE;
        keyActionProcessed   = true;
      }
      else if(calcMode == CM_NIM) {
        keyActionProcessed = true;
        addItemToNimBuffer(ITM_ENTER);   // closes the entry and leaves ENTER pending
      }
      return;

    case ITM_CC:
    case ITM_op_j:
    case ITM_op_j_pol:
      if(calcMode == CM_ASSIGN) {
        keyActionProcessed = assignModeComplexKey(item);
      }
      else if(browser || calcMode == CM_TIMER) {
        keyActionProcessed = true;
      }
      return;

    case ITM_UP1:
    case ITM_DOWN1:
      // Set before the call because keyUpDown clears it when the mode wants the arrow as input.
      // The matrix editor does so, and the arrow then goes to addItemToBuffer.
      keyActionProcessed = true;
      if(calcMode == CM_CONFIRMATION) {
        return;
      }
      if(item == ITM_UP1) {
        fnKeyUp(NOPARAM);
      }
      else {
        fnKeyDown(NOPARAM);
      }
      if(!keyActionProcessed) {
        addItemToBuffer(item == ITM_UP1 ? ITM_UP_ARROW : ITM_DOWN_ARROW);
      }
      keyActionProcessed = true;
      if(calcMode != CM_LISTXY && ((calcMode != CM_NORMAL && calcMode != CM_PEM) || temporaryInformation != TI_NO_INFO)) {
        screenUpdatingMode &= (uint8_t)~(SCRUPD_MANUAL_STACK | SCRUPD_MANUAL_MENU);
        refreshScreen(221);
      }
      return;

    case ITM_EXIT1:
      // These three states are left directly at the press. Elsewhere EXIT removes one thing at a
      // time: a message first, then an error, and only with neither present does it stay pending
      // for fnKeyExit at the release.
      if(showModeIsActive() || calcMode == CM_LISTXY || (calcMode == CM_PEM && getSystemFlag(FLAG_ALPHA))) {
        fnKeyExit(NOPARAM);
        keyActionProcessed = true;
        return;
      }
      if(temporaryInformation != TI_NO_INFO && calcMode != CM_CONFIRMATION) {
        temporaryInformation = TI_NO_INFO;
        screenUpdatingMode &= (uint8_t)~(SCRUPD_MANUAL_STATUSBAR | SCRUPD_MANUAL_STACK);
        refreshScreen(222);
        keyActionProcessed = true;
      }
      else if(lastErrorCode != 0) {
        lastErrorCode = 0;
        refreshRegisterLine(REGISTER_Z);
        screenUpdatingMode = SCRUPD_AUTO;
        refreshScreen(223);
        keyActionProcessed = true;
      }
      else if(softmenuStack[0].softmenuId == 0 || programRunningOrPaused()) {
        screenUpdatingMode &= (uint8_t)~(SCRUPD_MANUAL_STATUSBAR | SCRUPD_SKIP_STATUSBAR_ONE_TIME);
        refreshScreen(224);
      }
      return;

    case ITM_BACKSPACE:
      if(calcMode == CM_ASSIGN) {
        assignModeBackspace();
        keyActionProcessed = true;
      }
      else if(calcMode == CM_NIM || calcMode == CM_AIM || calcMode == CM_EIM) {
        temporaryInformation = TI_NO_INFO;
        refreshXLine();
      }
      else if(tam.mode != 0) {
        screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_STACK;
      }
      else if(calcMode != CM_PEM) {
        fnKeyBackspace(NOPARAM);
        if(calcMode != CM_CONFIRMATION) {
          temporaryInformation = TI_NO_INFO;
        }
        // consumed: the preview of CLX or DROP that the normal mode made
        // stays pending and runs at the release
        keyActionProcessed = true;
      }
      return;

    default:
      break;
  }

  if(item == CHR_case || item == CHR_caseUP || item == CHR_caseDN || item == CHR_num || item == CHR_numL || item == CHR_numU) {
    letterCaseItem(item);
    keyActionProcessed = true;
    return;
  }
  // Ahead of argument entry, because assign mode may have a name input open and has to see certain
  // items before that input does.
  if(calcMode == CM_ASSIGN && assignModeEarlyItem(item)) {
    keyActionProcessed = true;
    return;
  }
  if(tam.mode != 0) {
    // Read before the item is handed on, as the item can finish the name input and change
    // tam.alpha.
    const bool assignName = calcMode == CM_ASSIGN && tam.alpha;
    addItemToBuffer((uint16_t)item);
    keyActionProcessed = true;
    if(assignName) {
      assignModeAfterNameInput();
    }
    return;
  }
  if(item == ITM_SNAP) {
    runFunction(item);
    keyActionProcessed = true;
    return;
  }

  switch(calcMode) {
    case CM_NORMAL:
      // In the SHOW view other items stay unconsumed and run at the release; RCL alone acts now,
      // taking the register on display.
      if(showModeIsActive()) {
        if(item == ITM_RCL && showRegis != SHOW_NO_REGISTER) {
          // the value shown goes to X, labelled as copied out of SHOW
          const uint16_t shown = showRegis;
          keyActionProcessed = true;
          fnRecall(shown);
          setSystemFlag(FLAG_ASLIFT);
          closeShowMenu();
          temporaryInformation = TI_COPY_FROM_SHOW;
          showRegis = shown;
          refreshScreen(225);
        }
        return;
      }
      // The first digit, period or exponent opens number entry from normal mode, at the press and
      // not at the release, so fast typing loses nothing.
      if(isDigitItem(item) || item == ITM_PERIOD || item == ITM_EXPONENT) {
        keyActionProcessed = true;
        addItemToNimBuffer(item);
        refreshXLine();
      }
      else if(item == ITM_UNDO || item == ITM_BST || item == ITM_SST || item == ITM_PR || item == ITM_AIM) {
        keyActionProcessed = true;
        runFunction(item);
      }
      else if(item == ITM_RS) {
        // the step R/S would run is shown; R/S itself runs at the release
        keyActionProcessed   = true;
        showStep();
        // A pending item of 0 together with lastKeyItemDetermined at ITM_RS is the sign by which
        // the release knows that R/S is still to run.
        showFunctionNameItem = 0;
        refreshLcd(nullptr);
      }
      return;

    case CM_AIM:
      if(item == ITM_BST || item == ITM_SST) {
        keyActionProcessed = true;
        closeAim();
        runFunction(item);
        return;
      }
      // Frees the stack area for drawing, since each character typed changes the line of X.
      screenUpdatingMode &= (uint8_t)~(SCRUPD_MANUAL_STACK | SCRUPD_SKIP_STACK_ONE_TIME);
      processAimInput(item);   // decides whether the key is consumed
      refreshXLine();
      return;

    case CM_NIM:
      keyActionProcessed = true;
      processNimItem(item);
      return;

    case CM_PEM:
      if(item == ITM_PR) {
        leavePem();
        calcModeNormal();
        extractPFNMenus();
        screenUpdatingMode = SCRUPD_AUTO;
        keyActionProcessed = true;
      }
      else if(item == ITM_SST || item == ITM_BST) {
        if(item == ITM_SST) {
          fnSst(NOPARAM);
        }
        else {
          fnBst(NOPARAM);
        }
        refreshScreen(225);
        keyActionProcessed = true;
      }
      else if(item == ITM_OFF) {
        fnOff(NOPARAM);
        keyActionProcessed = true;
      }
      else if(item == ITM_RS) {
        // R/S cannot run anything while a program is being written, so it is recorded as a STOP
        // step.
        addStepInProgram(ITM_STOP);
        keyActionProcessed = true;
      }
      else if(aimBuffer[0] != 0 && !getSystemFlag(FLAG_ALPHA)
              && (item == ITM_HASH_Zorb || item == ITM_toINT || (item == ITM_RCL && nimNumberPart == NP_INT_BASE))) {
        pemNumberKeyAtPress(item);
        keyActionProcessed = true;
      }
      else if(item == ITM_dotD && aimBuffer[0] == 0 && !getSystemFlag(FLAG_ALPHA)) {
        addStepInProgram(ITM_toREAL);
        keyActionProcessed = true;
      }
      return;

    case CM_REGISTER_BROWSER:
      registerBrowserKey(item);
      keyActionProcessed = true;
      return;

    // These screens offer nothing to type into, so remaining keys are consumed without effect.
    case CM_FLAG_BROWSER:
    case CM_FONT_BROWSER:
    case CM_ERROR_MESSAGE:
    case CM_BUG_ON_SCREEN:
      keyActionProcessed = true;
      return;

    case CM_TIMER:
      stopwatchKey(item);
      keyActionProcessed = true;
      return;

    case CM_CONFIRMATION:
      temporaryInformation = TI_ARE_YOU_SURE;
      keyActionProcessed   = true;
      return;

    case CM_MIM:
      addItemToBuffer((uint16_t)item);
      keyActionProcessed = true;
      return;

    case CM_EIM:
      equationEditorKeyAction(item);
      return;

    case CM_ASSIGN:
      keyActionProcessed = assignModeItem(item);
      return;

    // Only ITM_SNAP and navigation keys could get this far in a plot, and they were handled above;
    // nothing is left for this switch.
    case CM_PLOT_STAT:
    case CM_GRAPH:
    case CM_LISTXY:
      return;

    case CM_ASN_BROWSER:
      // "." shows the other view while it is held; its release brings the
      // first back
      lastItem = 0;
      if(item == ITM_PERIOD) {
        fnAsnDisplayUSER   = false;
        lastItem           = ITM_PERIOD;
        keyActionProcessed = true;
        refreshScreen(233);
      }
      else if(item == ITM_USERMODE) {
        runFunction(ITM_USERMODE);
        keyActionProcessed = true;
      }
      return;

    default: {
      char message[120];
      snprintf(message, sizeof(message), "In function processKeyAction: %u is an unexpected value while processing calcMode!", calcMode);
      displayBugScreen(message);
      return;
    }
  }
}

// ---------------------------------------------------------------------------
// ENTER, EXIT, BACKSPACE, UP and DOWN
// ---------------------------------------------------------------------------
static void unexpectedCalcMode(const char *function, const char *keyName) {
  char message[160];
  snprintf(message, sizeof(message), "In function %s: unexpected calcMode value (%u) while processing key %s!", function, calcMode, keyName);
  displayBugScreen(message);
}

// Saves the stack for undo; answers false when there is no memory for it
// (undo is then disabled and the caller stops).
static bool undoSaved(void) {
  // The out-of-memory error is turned into a message and cleared. The false answer has to be
  // honoured: the caller must not change the stack when it cannot be brought back.
  saveForUndo();
  if(lastErrorCode == ERROR_RAM_FULL) {
    lastErrorCode        = 0;
    temporaryInformation = TI_UNDO_DISABLED;
    return false;
  }
  return true;
}

// Duplicates X; with clearLiftBetween the stack-lift flag is cleared between
// the lift and the copy. Lack of memory restores the stack.
static void duplicateX(bool clearLiftBetween) {
  // Set so that the lift really takes place, whatever the previous operation left in the flag.
  // After the lift the old X is in Y, which is why the copy runs from Y to X.
  setSystemFlag(FLAG_ASLIFT);
  if(!undoSaved()) {
    return;
  }
  liftStack();
  if(lastErrorCode == 0) {
    if(clearLiftBetween) {
      clearSystemFlag(FLAG_ASLIFT);
    }
    copySourceRegisterToDestRegister(REGISTER_Y, REGISTER_X);
  }
  if(lastErrorCode != 0) {
    // The lift may have succeeded and the copy failed, leaving a half-changed stack. The undo goes
    // back to the state saved above.
    displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
    fnUndo(NOPARAM);
  }
}

// The text of the ended alpha entry becomes X (an empty text, or one that
// finds no room, gives back the stack as it was before the entry); answers
// whether X holds the text.
static bool alphaTextIntoX(void) {
  if(aimBuffer[0] == 0) {
    undo();
    return false;
  }
  const uint32_t length = (uint32_t)strlen(aimBuffer);
  // One more than the length, for the closing zero, rounded up to whole blocks. The register is
  // written only after the error code shows that the room was found.
  reallocateRegister(REGISTER_X, dtString, (uint16_t)TO_BLOCKS(length + 1), amNone);
  const bool stored = lastErrorCode == 0;
  if(stored) {
    memcpy(REGISTER_STRING_DATA(REGISTER_X), aimBuffer, length + 1);
  }
  else {
    // no room for the text: the stack goes back to where alpha entry began
    undo();
  }
  aimBuffer[0] = 0;
  return stored;
}

// Ends alpha entry: the text becomes X.
static void closeAlphaEntryIntoX(void) {
  closeAim();
}

void fnKeyEnter(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  doRefreshSoftMenu = true;
  if(tam.mode != 0) {
    tamProcessInput(ITM_ENTER);
    return;
  }
  switch(calcMode) {
    case CM_NORMAL:
      // With FLAG_ERPN an ENTER that ended a number has done its job by closing the entry, so
      // nothing is duplicated. An ENTER with no entry open duplicates X in both modes, and so does
      // one executed by a running program.
      if(!(getSystemFlag(FLAG_ERPN) && nimWhenButtonPressed && programRunStop != PGM_RUNNING)) {
        duplicateX(false);
      }
      // The lift flag decides about the next number: cleared, it overwrites the duplicate in X;
      // set, it pushes X up.
      if(getSystemFlag(FLAG_ERPN)) {
        setSystemFlag(FLAG_ASLIFT);
      }
      else {
        clearSystemFlag(FLAG_ASLIFT);
      }
      return;

    case CM_AIM: {
      if(softmenuStack[0].softmenuId <= 1 || menu(1) == -MNU_ALPHA) {
        popSoftmenu();
      }
      if(currentMenu() == -MNU_ALPHA) {
        softmenuStack[0].softmenuId = 1;
      }
      calcModeNormal();
      popSoftmenu();
      // An empty text has put the stack back to its state before the entry, so there is nothing to
      // trace or to duplicate.
      if(!alphaTextIntoX()) {
        return;
      }
      printf("**[DL]** fnKeyEnter printTraceX\n");
      printTraceX(0);
      if(getSystemFlag(FLAG_ERPN)) {
        setSystemFlag(FLAG_ASLIFT);
      }
      else {
        duplicateX(true);
      }
      return;
    }

    case CM_NIM:
      closeNim();
      // The entry could not be closed, or closing it raised an error; X then holds no finished
      // number to duplicate.
      if(calcMode == CM_NIM || lastErrorCode != 0) {
        return;
      }
      duplicateX(true);
      return;

    case CM_CONFIRMATION:
      temporaryInformation = TI_ARE_YOU_SURE;
      return;

    case CM_MIM:
      mimEnter(false);   // the element typed goes into the working copy only
      return;

    case CM_EIM:
      equationEditorKeyEnter();
      return;

    case CM_REGISTER_BROWSER: case CM_FLAG_BROWSER: case CM_FONT_BROWSER: case CM_PLOT_STAT: case CM_ERROR_MESSAGE:
    case CM_BUG_ON_SCREEN: case CM_GRAPH: case CM_ASN_BROWSER: case CM_LISTXY:
      return;

    case CM_TIMER:
      fnRegAddTimerApp(NOPARAM);
      return;

    default:
      unexpectedCalcMode("fnKeyEnter", "ENTER");
      return;
  }
}

// UP (18), DOWN (19) or EXIT (20) while a program's own menu is shown: a key
// with a target runs it (an open entry is closed first, as a softkey does);
// EXIT without one closes the menu, an arrow without one does nothing (the
// 18 captions fit the menu's one page). False when no such menu is shown.
static bool programmableMenuKey(int16_t key) {
  if(currentMenu() != -ITM_MENU) {
    return false;
  }
  // EXIT passes this test even without a target, as it still has to close the menu. The arrows are
  // reported as handled, which keeps them from moving the program pointer behind the menu.
  if(key != 20 && programmableMenu.itemParam[key] == INVALID_VARIABLE) {
    return true;
  }
  if(calcMode == CM_NIM) {
    closeNim();
  }
  else if(calcMode == CM_AIM) {
    closeAlphaEntryIntoX();
  }
  if(lastErrorCode != 0) {
    return true;   // the entry could not be closed: its error shows
  }
  // The menu item reads from here which key was pressed. It is set back to -1 so that a later run
  // of the item is not taken for a key press.
  dynamicMenuItem = key;
  runFunction(ITM_MENU);
  dynamicMenuItem = -1;
  return true;
}

// Leaves the innermost thing that is open. The order of the tests is the order of nesting:
// key-number input, a running solver, a catalog, argument entry, then the mode itself. Each press
// undoes one layer, so users can back out step by step.
void fnKeyExit(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(tam.mode == TM_KEY && !tam.keyInputFinished) {
    // EXIT stands for key number 21
    if(tam.digitsSoFar == 0) {
      tamProcessInput(ITM_2);
      tamProcessInput(ITM_1);
      shiftF = shiftG = false;
      refreshScreen(239);
    }
    return;
  }
  if(lastErrorCode == 0 && currentMenu() == -MNU_MVAR) {
    // leaving the variables' menu ends the interactive solver, which would
    // open it again
    currentSolverStatus &= (uint16_t)~SOLVER_STATUS_INTERACTIVE;
  }
  doRefreshSoftMenu = true;
  // During integration or solving EXIT raises an abort error and touches nothing else, since menus
  // and modes belong to the running computation.
  if(getSystemFlag(FLAG_INTING) || getSystemFlag(FLAG_SOLVING)) {
    displayCalcErrorMessage(ERROR_SOLVER_ABORT, REGISTER_Z, REGISTER_X);
    return;
  }
  // A catalog is closed before the mode beneath it is considered. The browsers, the message
  // screens and the confirmation are excluded, as they lie on top of the catalog and have to go
  // first. A shown error uses up this press and leaves the catalog open.
  if(catalog != CATALOG_NONE && calcMode != CM_REGISTER_BROWSER && calcMode != CM_FLAG_BROWSER && calcMode != CM_FONT_BROWSER
     && calcMode != CM_ERROR_MESSAGE && calcMode != CM_BUG_ON_SCREEN && calcMode != CM_CONFIRMATION && calcMode != CM_ASN_BROWSER
     && !(catalog == CATALOG_MVAR && tam.mode != 0)) {
    if(lastErrorCode != 0) {
      lastErrorCode = 0;
    }
    else {
      leaveAsmMode();
      popSoftmenu();
    }
    return;
  }
  if(tam.mode != 0) {
    // Argument entry can have opened further menus of its own. They are popped one per press, and
    // the count keeps step with the stack; the last one goes together with the entry itself.
    if(numberOfTamMenusToPop > 1 && currentMenu() != -MNU_TAMALPHA) {
      popSoftmenu();
      numberOfTamMenusToPop--;
      return;
    }
    if(calcMode == CM_PEM) {
      aimBuffer[0] = 0;
    }
    leaveTamModeIfEnabled();
    if(calcMode == CM_PEM) {
      scrollPemBackwards();
    }
    return;
  }

  switch(calcMode) {
    case CM_NORMAL:
      // One layer per press: a register view, the SHOW view, an error, the menu of a program, an
      // ordinary menu. With none of these left, the base menu chosen by the flags is shown.
      if(temporaryInformation == TI_VIEW_REGISTER) {
        temporaryInformation = TI_NO_INFO;
        screenUpdatingMode   = SCRUPD_SKIP_STATUSBAR_ONE_TIME;
      }
      else if(showModeIsActive()) {
        closeShowMenu();   // the view and its menu
      }
      else if(lastErrorCode != 0) {
        lastErrorCode = 0;
      }
      else if(programmableMenuKey(20)) {
        screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_MENU;
      }
      else {
        if(softmenuStack[0].softmenuId > 1) {
          popSoftmenu();
          stayInAIM();
        }
        else {
          currentInputVariable = INVALID_VARIABLE;
          if(getSystemFlag(FLAG_BASE_HOME)) {
            showSoftmenu(-MNU_HOME);
          }
          else if(getSystemFlag(FLAG_BASE_MYM)) {
            BASE_OVERRIDEONCE = true;
            showSoftmenu(-MNU_MyMenu);
          }
        }
        screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_MENU;
      }
      break;

    case CM_AIM:
      if(currentMenu() == -MNU_ALPHA) {
        softmenuStack[0].softmenuId = 1;
      }
      // An inner menu is closed first and text entry goes on. Only from the entry's own menu does
      // EXIT end the entry and store the text in X.
      if(softmenuStack[0].softmenuId > 1 || menu(1) == -MNU_ALPHA) {
        popSoftmenu();
        stayInAIM();
      }
      else {
        closeAlphaEntryIntoX();
        updateMatrixHeightCache();
        // Saved after the text has reached X, so that a later undo returns to the stack with the
        // text in it.
        if(!undoSaved()) {
          return;
        }
      }
      break;

    case CM_NIM:
      // Number entry decides for itself how EXIT ends it, so the item goes to its buffer like any
      // other key.
      addItemToNimBuffer(ITM_EXIT1);
      updateMatrixHeightCache();
      break;

    case CM_PEM:
      if(lastErrorCode != 0) {
        lastErrorCode = 0;
      }
      else if(getSystemFlag(FLAG_ALPHA) && isAlphaSubmenu(0)) {
        popSoftmenu();
      }
      else if(getSystemFlag(FLAG_ALPHA)) {
        // the text being typed ends; an empty one goes
        if(aimBuffer[0] != 0) {
          pemCloseAlphaInput();
          aimBuffer[0] = 0;
        }
        else {
          pemAlpha(ITM_BACKSPACE);
        }
        fnBst(NOPARAM);
      }
      else if(softmenuStack[0].softmenuId <= 1 || currentMenu() == -MNU_PFN) {
        if(currentMenu() == -MNU_PFN) {
          extractPFNMenus();
        }
        aimBuffer[0] = 0;
        leavePem();
        calcModeNormal();
        if(!undoSaved()) {
          return;
        }
      }
      else {
        popSoftmenu();
      }
      break;

    case CM_REGISTER_BROWSER:
    case CM_FLAG_BROWSER:
    case CM_FONT_BROWSER:
      rbr1stDigit = true;
      calcMode    = previousCalcMode;
      // The browser had been opened over the stopwatch. Left as it is, previousCalcMode would name
      // the stopwatch as its own predecessor, and leaving it could not lead back to normal mode.
      if(calcMode == CM_TIMER) {
        previousCalcMode = CM_NORMAL;
      }
      break;

    case CM_BUG_ON_SCREEN:
      calcMode = previousCalcMode;
      break;

    case CM_CONFIRMATION:
      calcMode = previousCalcMode;
      temporaryInformation = TI_NO_INFO;
      if(programRunStop == PGM_WAITING) {
        programRunStop = PGM_STOPPED;
      }
      break;

    case CM_ASSIGN:
      assignModeExit();
      break;

    case CM_ASN_BROWSER:
      // back to the menus of the entry the browser was opened from
      if(previousCalcMode == CM_AIM || tam.alpha) {
        if(currentMenu() == -MNU_AIMCATALOG) {
          popSoftmenu();
        }
        showSoftmenu(-MNU_ALPHA);
        screenUpdatingMode = SCRUPD_AUTO;
      }
      else {
        if(previousCalcMode == CM_EIM) {
          if(currentMenu() == -MNU_EIMCATALOG) {
            popSoftmenu();
          }
          showSoftmenu(-MNU_EQ_EDIT);
        }
        screenUpdatingMode = SCRUPD_AUTO;
        // Normal mode holds for this one redraw; the mode the browser was opened from is put back
        // right after it.
        calcMode           = CM_NORMAL;
        refreshScreen(240);
      }
      calcMode = previousCalcMode;
      // The browser's entry cleared FLAG_ALPHA and its drawing hid the
      // cursor: alpha and equation entry go on with both
      if(calcMode == CM_AIM || calcMode == CM_EIM) {
        setSystemFlag(FLAG_ALPHA);
        cursorEnabled = calcMode == CM_AIM;
      }
      break;

    case CM_LISTXY:
      // The list belongs to the graph, so EXIT goes back to it and asks for a new drawing.
      calcMode           = CM_GRAPH;
      reDraw             = true;
      keyActionProcessed = true;
      fnRefreshState();
      break;

    case CM_PLOT_STAT:
      leaveStatisticsPlot();
      break;

    case CM_GRAPH:
      // back to the mode the graph was entered from
      popSoftmenu();
      // A graph opened from another plot, or from itself, ends in normal mode; returning to the
      // previous mode would lead from one picture to the next without a way out.
      if(previousCalcMode == CM_NORMAL || previousCalcMode == CM_PLOT_STAT || previousCalcMode == CM_GRAPH) {
        calcModeNormal();
      }
      else {
        calcMode = previousCalcMode;
      }
      screenUpdatingMode = SCRUPD_AUTO;
      break;

    case CM_MIM:
      // A shown error, then a SHOW view go first; in the editor's menu EXIT
      // commits and leaves, in a menu opened from it EXIT returns to it
      if(lastErrorCode != 0) {
        lastErrorCode = 0;
        break;
      }
      if(temporaryInformation == TI_SHOW_REGISTER) {
        temporaryInformation = TI_NO_INFO;
        break;
      }
      if(currentMenu() == -MNU_M_EDIT) {
        mimEnter(true);
        // Asked before mimFinalize, while the editor still knows which matrix it is working on. An
        // edited STATS matrix makes the stored sums stale, so they are computed again.
        const bool statistics = matrixIndex != INVALID_VARIABLE && matrixIndex == findNamedVariable("STATS");
        mimFinalize();
        if(statistics) {
          reLoadStatisticalSums();
        }
        calcModeNormal();
        updateMatrixHeightCache();
      }
      screenUpdatingMode = SCRUPD_SKIP_STATUSBAR_ONE_TIME;
      popSoftmenu();
      break;

    case CM_EIM:
      equationEditorKeyExit();
      break;

    case CM_TIMER:
      screenUpdatingMode = SCRUPD_AUTO;
      if(lastErrorCode != 0) {
        lastErrorCode = 0;
      }
      else {
        fnLeaveTimerApp();
      }
      break;

    default:
      unexpectedCalcMode("fnKeyExit", "EXIT");
      return;
  }
  // Paths that return early skip this record and the status bar refresh. The release compares the
  // record with the browser modes when it chooses how much to redraw.
  last_CM = calcMode;
  screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_STATUSBAR;
}

// Like EXIT, BACKSPACE removes a view, a message or an error before it deletes anything. In the
// entry modes it is passed on to the code that owns the buffer.
void fnKeyBackspace(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(tam.mode != 0) {
    tamProcessInput(ITM_BACKSPACE);
    return;
  }
  switch(calcMode) {
    case CM_NORMAL:
      if(temporaryInformation == TI_VIEW_REGISTER) {
        temporaryInformation = TI_NO_INFO;
        keyActionProcessed   = true;
        screenUpdatingMode   = SCRUPD_SKIP_STATUSBAR_ONE_TIME;
      }
      else if(showModeIsActive()) {
        temporaryInformation = TI_NO_INFO;
        keyActionProcessed   = true;
      }
      else if(lastErrorCode != 0) {
        lastErrorCode = 0;
        screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_STACK;
      }
      else {
        if(temporaryInformation != TI_NO_INFO) {
          temporaryInformation = TI_NO_INFO;
          keyActionProcessed   = true;
          screenUpdatingMode  |= SCRUPD_SKIP_STATUSBAR_ONE_TIME;
        }
        // Nothing is deleted yet. The item is only put up for the release, so that holding the key
        // can move on to another function and a preview that runs out cancels it.
        showFunctionName(getSystemFlag(FLAG_CLX_DROP) ? ITM_DROP : ITM_CLX, 1000, "");
      }
      return;

    case CM_AIM:
      aimBackspace();   // the glyph before the text cursor goes
      return;

    case CM_NIM:
      addItemToNimBuffer(ITM_BACKSPACE);
      screenUpdatingMode &= (uint8_t)~(SCRUPD_MANUAL_STACK | SCRUPD_SKIP_STACK_ONE_TIME);
      return;

    case CM_REGISTER_BROWSER:
    case CM_FLAG_BROWSER:
    case CM_FONT_BROWSER:
      // Browsers hold nothing to delete, so BACKSPACE simply returns to the mode they were opened
      // from.
      calcMode = previousCalcMode;
      return;

    case CM_ASN_BROWSER:
      fnKeyExit(NOPARAM);
      return;

    case CM_PLOT_STAT: case CM_BUG_ON_SCREEN: case CM_CONFIRMATION: case CM_GRAPH: case CM_LISTXY:
      temporaryInformation = TI_ARE_YOU_SURE;
      if(programRunStop == PGM_WAITING) {
        programRunStop = PGM_STOPPED;
      }
      return;

    case CM_PEM:
      pemBackspace();
      return;

    case CM_MIM:
      if(lastErrorCode != 0) {
        lastErrorCode = 0;
      }
      else {
        mimAddNumber(ITM_BACKSPACE);
      }
      return;

    case CM_EIM:
      equationEditorBackspace();
      return;

    case CM_ASSIGN:
      assignModeBackspace();
      return;

    case CM_TIMER:
      if(lastErrorCode != 0) {
        lastErrorCode = 0;
      }
      else {
        fnBackspaceTimerApp();
      }
      return;

    default:
      unexpectedCalcMode("fnKeyBackspace", "BACKSPACE");
      return;
  }
}

// Paging of the top menu: a row of six entries in a catalog with letter
// selection, else a page of 18; after the last page comes the first.
static int16_t menuPagingStep(void) {
  return (catalog != CATALOG_NONE && catalog != CATALOG_MVAR) ? 6 : 18;
}

static void menuPagingStart(void) {
  screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_MENU;
  // The stack does not change when a menu is paged and need not be drawn, unless a message or an
  // error lies over it and has to disappear.
  if(temporaryInformation == TI_NO_INFO && lastErrorCode == 0) {
    screenUpdatingMode |= SCRUPD_SKIP_STACK_ONE_TIME;
  }
}

// UP and DOWN on a letter menu (greek or international) shown in fromCase go
// to its twin of the other case, the table row step away; answers whether
// they did.
static bool switchLetterMenuCase(int16_t greekMenu, int16_t intlMenu, uint8_t fromCase, int16_t step) {
  // The case must match as well as the menu. When it does not, the answer is false and the arrow
  // pages the menu in the usual way.
  const int16_t top = currentMenu();
  if((top != greekMenu && top != intlMenu) || alphaCase != fromCase) {
    return false;
  }
  alphaCase = fromCase == AC_LOWER ? AC_UPPER : AC_LOWER;
  softmenuStack[0].softmenuId = (int16_t)(softmenuStack[0].softmenuId + step);
  showAlphaModeonGui();
  doRefreshSoftMenu = true;
  return true;
}

void menuUp(void) {
  menuPagingStart();
  if(switchLetterMenuCase(-MNU_alpha_omega, -MNU_ALPHAintl, AC_LOWER, -1)) {
    return;
  }
  const int16_t step = menuPagingStep();
  const int16_t n    = softmenuEntryCount(softmenuStack[0].softmenuId);
  const int16_t f    = softmenuStack[0].firstItem;
  // With 40 entries and pages of 18 the first entry goes 0, 18, 36 and then back to 0, because 36
  // + 18 is not below 40. An empty menu stays at 0.
  softmenuStack[0].firstItem = (int16_t)(f + step < n ? f + step : 0);
  setCatalogLastPos();
  doRefreshSoftMenu = true;
}

void menuDown(void) {
  menuPagingStart();
  if(switchLetterMenuCase(-MNU_ALPHA_OMEGA, -MNU_ALPHAINTL, AC_UPPER, 1)) {
    return;
  }
  const int16_t step = menuPagingStep();
  const int16_t n    = softmenuEntryCount(softmenuStack[0].softmenuId);
  const int16_t f    = softmenuStack[0].firstItem;
  // One full page back where there is room for it. In the last five positions before a full page
  // the menu goes to its start, so 13 to 17 become 0 with pages of 18.
  if(f >= step) {
    softmenuStack[0].firstItem = (int16_t)(f - step);
  }
  else if(f >= step - 5) {
    softmenuStack[0].firstItem = 0;
  }
  else {
    // From the start the menu wraps to its last page. With 40 entries and pages of 18, (39 / 6) /
    // (18 / 6) is 6 / 3 = 2, giving 36; with 20 entries and rows of 6 it is 3 / 1 = 3, giving 18.
    // The divisions truncate, and an empty menu is kept apart so that n - 1 is not used.
    softmenuStack[0].firstItem = n > 0 ? (int16_t)(step * (((n - 1) / 6) / (step / 6))) : 0;
  }
  setCatalogLastPos();
  doRefreshSoftMenu = true;
}

// One page of the menu shown up or down.
static void scrollMenu(bool up) {
  if(up) {
    menuUp();
  }
  else {
    menuDown();
  }
}

// UP and DOWN during argument entry; answers whether they were taken.
static bool keyUpDownInArgumentEntry(bool up) {
  if(tam.mode == 0) {
    return false;
  }
  if(tam.alpha && currentMenu() == -MNU_TAMALPHA) {
    if(up) {
      fnAlphaCursorHome(NOPARAM);
    }
    else {
      fnAlphaCursorEnd(NOPARAM);
    }
    tamProcessInput(ITM_NOP);
    return true;
  }
  if(tam.mode == TM_KEY && !tam.keyInputFinished) {
    // UP and DOWN stand for the key numbers 19 and 20
    if(tam.digitsSoFar == 0) {
      // The number is typed digit by digit as if by hand: 1 and 9 for UP, 2 and 0 for DOWN. After
      // a first digit the arrows are ignored, since a two-digit number could not follow it.
      tamProcessInput(up ? ITM_1 : ITM_2);
      tamProcessInput(up ? ITM_9 : ITM_0);
      shiftF = shiftG = false;
      refreshScreen(240);
    }
    return true;
  }
  if(currentMenu() != -MNU_REG && currentMenu() != -MNU_FLG && catalog == CATALOG_NONE) {
    if(!tam.alpha) {
      // Outside names the arrows ask for the largest or the smallest argument.
      addItemToBuffer(up ? ITM_Max : ITM_Min);
    }
    else {
      resetAlphaSelectionBuffer();
      if(currentSoftmenuScrolls()) {
        scrollMenu(up);
      }
      else {
        alphaCase = up ? AC_UPPER : AC_LOWER;
      }
    }
    return true;
  }
  return false;
}

// UP and DOWN in program entry: while a text step is typed the letter case
// first (with the letter menus of the other case); else the menu pages, else
// the cursor steps (an empty text step going first).
static void keyUpDownInProgramEntry(bool up) {
  resetAlphaSelectionBuffer();
  const bool textStep = getSystemFlag(FLAG_ALPHA);
  // The first arrow press changes the case if it can still change in that direction and does
  // nothing else. With the case already there, the next press goes on to page the menu or to move
  // the cursor.
  if(textStep && alphaCase == (up ? AC_LOWER : AC_UPPER)) {
    if(!switchLetterMenuCase(up ? -MNU_alpha_omega : -MNU_ALPHA_OMEGA, up ? -MNU_ALPHAintl : -MNU_ALPHAINTL, alphaCase, up ? -1 : 1)) {
      alphaCase = up ? AC_UPPER : AC_LOWER;
    }
    return;
  }
  if(currentSoftmenuScrolls()) {
    scrollMenu(up);
    return;
  }
  if(textStep && aimBuffer[0] == 0 && tam.mode == 0) {
    pemAlpha(ITM_BACKSPACE);
    if(!up) {
      fnBst(NOPARAM);
    }
  }
  if(up) {
    fnBst(NOPARAM);
  }
  else {
    fnSst(NOPARAM);
  }
}

// The shared body of UP and DOWN. Assign mode, argument entry and a program's own menu are asked
// in this order, and whichever takes the key ends it; only then does the calculator mode count.
// The order matters because those states lie on top of the mode.
static void keyUpDown(bool up) {
  if(calcMode == CM_ASSIGN) {
    assignModeUpDown(up);   // the names being typed belong to the assignment
    return;
  }
  if(keyUpDownInArgumentEntry(up)) {
    return;
  }
  if((calcMode == CM_NORMAL || calcMode == CM_AIM || calcMode == CM_NIM) && programmableMenuKey(up ? 18 : 19)) {
    return;
  }
  switch(calcMode) {
    case CM_NORMAL: case CM_AIM: case CM_NIM: case CM_PLOT_STAT: case CM_EIM: case CM_GRAPH:
      doRefreshSoftMenu = true;
      resetAlphaSelectionBuffer();
      // Moving the text cursor has priority over paging while one of the alpha menus is on top.
      if(calcMode == CM_AIM && isZorbAlphaSoftmenu(softmenuStack[0].softmenuId)) {
        screenUpdatingMode = SCRUPD_AUTO;   // the text cursor moves (alpha entry)
        fnT_ARROW(up ? ITM_UP1 : ITM_DOWN1);
        return;
      }
      if(calcMode == CM_PLOT_STAT && currentMenu() == -MNU_PLOT_ASSESS) {
        strcpy(plotStatMx, "STATS");
        fnPlotStat(up ? PLOT_NXT : PLOT_REV);
        return;
      }
      if(currentSoftmenuScrolls()) {
        scrollMenu(up);
        return;
      }
      // in the equation menu with two or more equations the keys step the
      // current equation instead of the program pointer
      if((calcMode == CM_NORMAL || calcMode == CM_AIM || calcMode == CM_NIM) && !(currentMenu() == -MNU_EQN && numberOfFormulae >= 2)) {
        // Open entries are closed before the program pointer moves, so that the number or text is
        // in X when a step is shown or run.
        screenUpdatingMode = SCRUPD_SKIP_STATUSBAR_ONE_TIME;
        if(calcMode == CM_NIM) {
          closeNim();
        }
        if(calcMode == CM_AIM) {
          closeAlphaEntryIntoX();
        }
        if(up) {
          fnBst(NOPARAM);
        }
        else {
          fnSst(NOPARAM);
        }
        refreshLcd(nullptr);
      }
      if(currentMenu() == -MNU_EQN) {
        equationMenuStep(up);
        screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_MENU;
      }
      return;

    case CM_MIM:
      // Declines the key: processKeyAction sees the flag and passes the arrow to the matrix editor
      // as input.
      keyActionProcessed = false;
      return;

    case CM_PEM:
      keyUpDownInProgramEntry(up);
      return;

    case CM_LISTXY:
      ListXYposition = (int16_t)(ListXYposition + (up ? 10 : -10));  // the list keeps it within its ends
      refreshScreen(up ? 226 : 227);  // the key release leaves the list screen alone
      return;

    case CM_REGISTER_BROWSER:
      registerBrowserUpDown(up);
      return;

    case CM_FLAG_BROWSER:
      flagBrowserUpDown(up);
      return;

    case CM_FONT_BROWSER:
      fontBrowserUpDown(up);
      return;

    case CM_TIMER:
      if(up) {
        fnUpTimerApp();
      }
      else {
        fnDownTimerApp();
      }
      return;

    case CM_ASN_BROWSER:
      asnBrowserUpDown(up);
      return;

    case CM_ASSIGN:
      return;

    default:
      unexpectedCalcMode(up ? "fnKeyUp" : "fnKeyDown", up ? "UP" : "DOWN");
      return;
  }
}

void fnKeyUp(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  keyUpDown(true);
}

void fnKeyDown(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  keyUpDown(false);
}

// ---------------------------------------------------------------------------
// Press and release
// ---------------------------------------------------------------------------
bool takePressEvent(const keyPressEvent_t *event) {
  if(event == nullptr) {
    return true;
  }
  if(event->type == KEY_EVENT_DOUBLE_PRESS || event->type == KEY_EVENT_TRIPLE_PRESS) {
    return false;
  }
  if(event->button == 2) {
    shiftF = true;
    shiftG = false;
  }
  else if(event->button == 3) {
    shiftF = false;
    shiftG = true;
  }
  return true;
}

// The press of a key: records it, finds its item and either acts on it or leaves it pending with a
// preview. While a program runs or pauses, keys control the program and do not reach
// processKeyAction.
static void handleKeyPress(void *notUsed, const keyPressEvent_t *event, const char *keyString) {
  (void)notUsed;
  uint8_t k;
  if(!keyCodeOfString(keyString, &k)) {
    return;
  }
  reDraw               = false;
  // Has to be read before determineItem and the key action, either of which may close the entry.
  nimWhenButtonPressed = calcMode == CM_NIM;
  pressStoppedProgram  = false;
  currentKeyCode       = k;
  asnKey[0] = keyString[0];
  asnKey[1] = keyString[1];
  asnKey[2] = 0;
  if(programRunningOrPaused()) {
    setLastKeyCode(k + 1);
  }
  else {
    lastKeyCode = 0;
  }
  if(!takePressEvent(event)) {
    return;
  }
  // Saved because determineItem clears the shift once it has chosen the column. The saved values
  // are needed below for the argument column and for an assignment.
  const bool savedShiftF = shiftF, savedShiftG = shiftG, savedLastShiftF = lastshiftF, savedLastShiftG = lastshiftG;
  lastshiftF = shiftF;
  lastshiftG = shiftG;

  int16_t item = determineItem(keyString);
  lastKeyItemDetermined = item;

  if(programRunningOrPaused()) {
    // R/S or EXIT stops the program; during integration or solving they do not, as those
    // computations watch for EXIT themselves. The flag set here stops the release from starting
    // the program again.
    if((item == ITM_RS || item == ITM_EXIT1) && !getSystemFlag(FLAG_INTING) && !getSystemFlag(FLAG_SOLVING)) {
      screenUpdatingMode   = SCRUPD_AUTO;
      programRunStop       = PGM_WAITING;
      showFunctionNameItem = 0;
      pressStoppedProgram  = true;
      printf("**[DL]** STOP program\n");
      refreshStatusBar();
      printTrace(ITM_STOP, NOPARAM);
    }
    else if(programRunStop == PGM_PAUSED) {
      // Any other key ends a pause. The release turns this state into PGM_RESUMING. With a program
      // running and not paused, the key is dropped.
      programRunStop = PGM_KEY_PRESSED_WHILE_PAUSED;
    }
    return;
  }

  // Built from the saved shift, since the current one is already cleared. Key 12 pressed after g
  // gives 2 and so slot 12 * 6 + 2 = 74; in alpha entry it is 5 and slot 77.
  keyStateCode = (uint8_t)((savedShiftG ? 2 : savedShiftF ? 1 : 0) + (getSystemFlag(FLAG_ALPHA) ? 3 : 0));
  const char *argument = "";
  if(getSystemFlag(FLAG_USER)) {
    argument = userKeyArgument((uint16_t)(k * 6 + keyStateCode));
  }
  else if(onNrmKey(k)) {
    argument = Norm_Key_00.funcParam;
  }
  // strncpy writes no closing zero when the argument fills the whole length, so it is set by hand.
  strncpy(tmpString, argument, USER_KEY_LABEL_LENGTH);
  tmpString[USER_KEY_LABEL_LENGTH] = 0;

  // Cleared so that a pending item from an earlier key cannot run at the release of this one. Key
  // actions that leave an item pending set it again.
  showFunctionNameItem = 0;
  if(item != ITM_NOP && item != 0) {
    processKeyAction(item);
    if(!keyActionProcessed) {
      showFunctionName(item, 1000, argument);
    }
  }
  else if(calcMode == CM_REGISTER_BROWSER) {
    screenUpdatingMode = SCRUPD_SKIP_STATUSBAR_ONE_TIME;
    refreshScreen(230);
  }
  // The status bar shows what these arguments stand for, so it is redrawn with each key typed into
  // them.
  if(tam.mode != 0 && (tam.function == ITM_WSIZE || tam.function == ITM_SETFDIGS || tam.function == ITM_DENMAX2)) {
    screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_STATUSBAR;
    refreshStatusBar();
  }
  if(calcMode == CM_ASSIGN && itemToBeAssigned != 0 && tamBuffer[0] == 0) {
    // the key is the target: its release assigns in the shift state it had
    shiftF     = savedShiftF;
    shiftG     = savedShiftG;
    lastshiftF = savedLastShiftF;
    lastshiftG = savedLastShiftG;
  }
}

// The shell's event, handled in one key scope (keyboard/keyHandling.h).
void btnPressed(void *notUsed, const keyPressEvent_t *event, const char *keyString) {
  if(keyEventBegins(KEY_EVENT_KIND_PRESS, keyString, event)) {
    handleKeyPress(notUsed, event, keyString);
    keyScopeEnd();
  }
}

// Runs the pending item P of a release; answers false when the release must
// skip the single-step run that follows.
static bool runPendingItem(uint8_t k) {
  const int16_t p = showFunctionNameItem;
  // The closing put off at the press. It is known now that the item is none of those that work on
  // the open number, so the entry can be finished and the item finds its value in X.
  if(calcMode == CM_NIM && delayCloseNim && p != ITM_ms && p != ITM_CC && p != ITM_op_j && p != ITM_op_j_pol && p != ITM_dotD
     && p != ITM_HASH_Zorb && p != ITM_toINT) {
    delayCloseNim = false;
    closeNim();
    printf("btnReleased 1: Closed NIM (delayed) delayCloseNim=%u\n", delayCloseNim);
    screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_MENU;
  }
  char argument[USER_KEY_LABEL_LENGTH + 1];
  const bool nrm = onNrmKey(k);
  // The argument of the preview comes first, as a long-press step may have set one of its own;
  // then that of the NRM key, then that of the user layout. It is copied into a local buffer
  // before hideFunctionName gives up the preview.
  strncpy(argument, showFunctionNameArg != nullptr ? showFunctionNameArg : nrm ? Norm_Key_00.funcParam : userKeyArgument((uint16_t)(k * 6 + keyStateCode)), USER_KEY_LABEL_LENGTH);
  argument[USER_KEY_LABEL_LENGTH] = 0;
  fnTimerStop(TO_3S_CTFF);
  hideFunctionName();

  if(p < 0) {
    setCurrentUserMenu(p, argument);
    showSoftmenu(p);
    screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_MENU;
    return true;
  }
  // A name counts only if the user layout is on or it came with the NRM key; otherwise RCL and XEQ
  // run plainly and ask for their argument.
  const bool named = argument[0] != 0 && (getSystemFlag(FLAG_USER) || nrm);
  if((p == ITM_RCL || p == ITM_XEQ) && named) {
    runItemOnName(p, argument, "In function btnReleased:");
    return true;
  }
  if(p == ITM_SNAP) {
    refreshScreen(231);
  }
  // With a number such as "12#" the base is still missing, so the item is dropped and the number
  // stays as it is. The false answer also keeps the single-step run from following.
  if((p == ITM_AIM || p == ITM_XEQ || p == ITM_GTO) && nimNumberPart == NP_INT_BASE) {
    const size_t length = strlen(aimBuffer);
    if(length > 0 && aimBuffer[length - 1] == '#') {
      return false;
    }
  }
  if(p == ITM_BASEMENU) {
    leaveTamModeIfEnabled();
  }
  runFunction(p);
  return true;
}

// The release of a key: disarms the long press, then runs what the press left pending, and
// redraws. The states that leave early have either nothing to run or a screen that must stay
// untouched.
static void handleKeyRelease(void *notUsed, const void *event, const char *keyString) {
  (void)notUsed;
  (void)event;
  uint8_t k;
  if(!keyCodeOfString(keyString, &k)) {
    return;
  }
  // Second half of a shift press in the SHOW view. The shift is set to f outright, whatever the
  // step of the cycle gave, and the view is closed so that the next key acts on the calculator.
  if(showModeIsActive() && (lastItem == KEY_fg || lastItem == ITM_SHIFTf)) {
    fg_processing_zorb();
    shiftF = lastshiftF = true;
    shiftG = lastshiftG = false;
    lastItem = 0;
    if(showModeIsActive() || currentMenu() == -MNU_SHOW) {
      closeShowMenu();
    }
    showShiftState();
    refreshModeGui();
    screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_SHIFT_STATUS;
  }
  if(showModeIsActive()) {
    lastItem = 0;
  }
  if(temporaryInformation == TI_SHOWNOTHING) {
    return;
  }
  // Cleared before anything runs, so that a timer expiring during the item finds nothing left to
  // continue.
  Shft_timeouts               = false;
  Shft_LongPress_f_g          = false;
  Zorb_auto_longpress_enabled = 0;
  // The key served to end a pause. The program goes on from here and the key's own item is not
  // run.
  if(programRunStop == PGM_KEY_PRESSED_WHILE_PAUSED) {
    programRunStop = PGM_RESUMING;
    screenUpdatingMode &= 0x0F;
    return;
  }
  bool runStep = true;
  if(calcMode == CM_ASN_BROWSER && lastItem == ITM_PERIOD) {
    fnAsnDisplayUSER = true;
    lastItem         = 0;
    runStep          = false;
  }
  else if(calcMode == CM_LISTXY) {
    return;
  }

  if(runStep) {
    screenUpdatingMode |= SCRUPD_MANUAL_MENU;
    screenUpdatingMode &= (uint8_t)~SCRUPD_SKIP_MENU_ONE_TIME;
    // Covers every way in which the stopping key could act, a pending item as well as R/S, which
    // would otherwise start the program afresh.
    if(pressStoppedProgram) {
      // the press stopped a running program: nothing is left to run
      showFunctionNameItem = 0;
    }
    else {
      // R/S was consumed at the press, where only the step was shown. It is made pending now. A
      // hold has set lastKeyItemDetermined to 0, so a long press does not get here.
      if(calcMode == CM_NORMAL && showFunctionNameItem == 0 && lastKeyItemDetermined == ITM_RS && !showModeIsActive()) {
        showFunctionNameItem = ITM_RS;
        temporaryInformation = TI_NO_INFO;
        refreshRegisterLine(REGISTER_T);
      }
      bool singleStep = true;
      // Assign mode is asked first: if this key is the target of an assignment, its own item must
      // not run.
      if(assignModeRelease(keyString)) {
        // the key was the target of the assignment
      }
      else if(showFunctionNameItem != 0) {
        singleStep = runPendingItem(k);
      }
      // Runs after the pending item, since that item is what may have asked for the single step.
      // The state is set back first, so one release runs one step.
      if(singleStep && programRunStop == PGM_SINGLE_STEP) {
        programRunStop = PGM_STOPPED;
        runProgram(true, INVALID_VARIABLE);
      }
    }
  }
  pressStoppedProgram = false;

  if(isBrowserMode(last_CM)) {
    screenUpdatingMode = SCRUPD_AUTO;
  }
  else {
    screenUpdatingMode |= SCRUPD_SKIP_STATUSBAR_ONE_TIME;
  }
  const bool shiftKey   = checkKeyShifts(keyString);
  const bool graphArrow = (lastKeyItemDetermined == ITM_UP1 || lastKeyItemDetermined == ITM_DOWN1) && calcMode == CM_GRAPH;
  // The release of a shift key changes nothing on the screen unless its press cleared an error or
  // a view. In a graph the arrows are left out too, which spares a second drawing of the picture.
  if(!((!shiftKeyClearsError && shiftKey) || graphArrow)) {
    refreshScreen(232);
  }
  screenUpdatingMode &= 0x0F;
  shiftKeyClearsError = false;
  fnTimerStop(TO_CL_LONG);
}

// The shell's event, handled in one key scope (keyboard/keyHandling.h).
void btnReleased(void *notUsed, const void *event, const char *keyString) {
  if(keyEventBegins(KEY_EVENT_KIND_RELEASE, keyString, nullptr)) {
    handleKeyRelease(notUsed, event, keyString);
    keyScopeEnd();
  }
}

// A complete click with button 1, which leaves the shift as it is. The outer scope spans press and
// release; each of the two opens its own inside it.
void btnClicked(void *notUsed, const char *keyString) {
  const keyPressEvent_t event = {KEY_EVENT_PRESS, 1};
  keyScopeBegin();
  btnPressed(notUsed, &event, keyString);
  btnReleased(notUsed, nullptr, keyString);
  keyScopeEnd();
}

void showAlphaModeonGui(void) {
  // Argument entry counts as well as text and equation entry, because names can be typed there.
  // The menu is marked for drawing in any mode, as its captions depend on the case.
  if(calcMode == CM_AIM || calcMode == CM_EIM || tam.mode != 0) {
    showHideAlphaMode();
    // Argument entry keeps its own captions until a name is typed.
    if(tam.mode == 0 || tam.alpha) {
      halShowAlphaKeyCaptions();
    }
  }
  screenUpdatingMode &= (uint8_t)~(SCRUPD_MANUAL_MENU | SCRUPD_SKIP_MENU_ONE_TIME);
}

// ---------------------------------------------------------------------------
// CC and .d
// ---------------------------------------------------------------------------
static bool plainRealOrInteger(calcRegister_t regist) {
  const uint32_t dataType = getRegisterDataType(regist);
  return dataType == dtLongInteger || (dataType == dtReal34 && (getRegisterTag(regist) & ~(uint32_t)amPolar) == amNone);
}

static bool angleReal(calcRegister_t regist) {
  return getRegisterDataType(regist) == dtReal34 && !plainRealOrInteger(regist);
}

// Combines X and Y into a complex number, or splits a complex X into its parts. During an entry
// the key goes to that entry instead and becomes part of the number typed.
void fnKeyCC(uint16_t type) {
  doRefreshSoftMenu = true;
  // KEY_COMPLEX wants the finished number, so the entry is closed and the work goes on with the
  // stack below. The other types stay within the number being typed.
  if(calcMode == CM_NIM && type == KEY_COMPLEX) {
    addItemToNimBuffer(ITM_EXIT1);   // closes the entry
  }
  if(calcMode != CM_NORMAL && !(calcMode == CM_NIM && type == KEY_COMPLEX)) {
    // Tells the entry code whether the rectangular or the polar form was asked for. Plain CC sets
    // neither.
    temporaryFlagRect  = type == ITM_op_j;
    temporaryFlagPolar = type == ITM_op_j_pol;
    switch(calcMode) {
      case CM_NIM:
        addItemToNimBuffer(ITM_CC);
        return;
      case CM_MIM:
        mimAddNumber(ITM_CC);
        return;
      case CM_PEM:
      case CM_REGISTER_BROWSER: case CM_FLAG_BROWSER: case CM_FONT_BROWSER: case CM_PLOT_STAT: case CM_EIM:
      case CM_TIMER: case CM_GRAPH: case CM_ASN_BROWSER: case CM_LISTXY:
        return;
      default:
        unexpectedCalcMode("fnKeyCC", "CC");
        return;
    }
  }

  bool polarForThisOperation = false;
  const bool polar = getSystemFlag(FLAG_POLAR);
  // An angle marks a polar pair, and the angle belongs in X. Found in Y with a plain number in X,
  // the two are exchanged, so both orders of typing give the same result.
  if(angleReal(REGISTER_Y) && plainRealOrInteger(REGISTER_X)) {
    fnSwapXY(NOPARAM);
    if(!polar) {
      setSystemFlag(FLAG_POLAR);
      // Remembers that the polar flag was switched on for this conversion only, so that the user's
      // setting is restored at the end.
      polarForThisOperation = true;
    }
  }
  else if(!polar && angleReal(REGISTER_X) && plainRealOrInteger(REGISTER_Y)) {
    setSystemFlag(FLAG_POLAR);
    polarForThisOperation = true;
  }

  // Read after the possible exchange, which moves the types along with the values.
  const uint32_t typeX = getRegisterDataType(REGISTER_X), typeY = getRegisterDataType(REGISTER_Y);
  const bool polarNow  = getSystemFlag(FLAG_POLAR);
  // In polar form X may be an angle or a plain number while Y, the magnitude, must be plain; in
  // rectangular form both must be plain. Two real matrices are accepted in either form. A complex
  // X is split, and every other combination is an error.
  if((polarNow && plainRealOrInteger(REGISTER_Y) && (typeX == dtLongInteger || typeX == dtReal34))
     || (!polarNow && plainRealOrInteger(REGISTER_X) && plainRealOrInteger(REGISTER_Y))
     || (typeX == dtReal34Matrix && typeY == dtReal34Matrix)) {
    fnReToCx(NOPARAM);
  }
  else if(typeX == dtComplex34 || typeX == dtComplex34Matrix) {
    fnCxToRe(NOPARAM);
  }
  else {
    displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_POLAR_RECT, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "You cannot use CC or COMPLEX to create a %s complex number with %s(%s) in X and %s(%s) in Y!",
             polarNow ? "Polar" : "Rectangular", getDataTypeName((uint16_t)typeX, false, false), getRegisterTagName(REGISTER_X, false),
             getDataTypeName((uint16_t)typeY, false, false), getRegisterTagName(REGISTER_Y, false));
  }
  if(polarForThisOperation) {
    clearSystemFlag(FLAG_POLAR);
  }
}

void fnKeyDotD(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  switch(calcMode) {
    case CM_NORMAL: {
      // The first press switches the fraction display off, and only when it is off already does
      // the key convert X to a real. FLAG_IRFRQ decides which of the two fraction flags is meant.
      const int32_t fractionFlag = getSystemFlag(FLAG_IRFRQ) ? FLAG_IRFRAC : FLAG_FRACT;
      if(getSystemFlag(fractionFlag)) {
        clearSystemFlag(fractionFlag);
      }
      else {
        runFunction(ITM_toREAL);
      }
      return;
    }
    case CM_NIM:
      addItemToNimBuffer(ITM_dotD);
      return;
    case CM_REGISTER_BROWSER: case CM_FLAG_BROWSER: case CM_FONT_BROWSER: case CM_PLOT_STAT: case CM_MIM: case CM_EIM:
    case CM_TIMER: case CM_GRAPH: case CM_ASN_BROWSER: case CM_LISTXY: case CM_PEM:
      return;
    default:
      unexpectedCalcMode("fnKeyDotD", ".d!");
      return;
  }
}
