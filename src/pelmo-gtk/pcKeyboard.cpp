// The PC keyboard translation: a cascade of stages, the first that handles a
// key ends it: modifier bookkeeping, typed f and g, the shortcut rows,
// argument-entry and menu arrow keys, alpha typing through the character
// map, Ctrl commands, and last a fixed map of PC keys to calculator keys.
//
// Rules of this file:
//  1. A PC key that reaches a calculator key clicks it (press immediately
//     followed by release); only F1 to F6 hold a softkey from the PC press
//     to the PC release.
//  2. No toolkit call is made here: the calls out go through pcKeyActions
//     and the keyboard layer, so the translation runs without a display.
//  3. Every key that no stage knows is ignored without a message.
#include "pelmo-gtk/pcKeyboard.h"

#include "keyboard/calculatorEntry.h"
#include "pelmo-gtk/characterMap.h"
#include "pelmo-gtk/commandLine.h"
#include "pelmo-gtk/keyboardShortcuts.h"

#include <gdk/gdkkeysyms.h>

#include <cstdio>

// Turns GDK key values and modifier bits into calculator clicks, typed characters and Ctrl
// commands. A press adds CTRL_State to the key value, settles the modifiers, then runs the stages
// in order; each stage asks the keyboard layer for the current mode and menu instead of keeping a
// copy. What a press leaves in SHIFT_State, CTRL_State and controlCombined is what the later
// release uses to tell a lone modifier from a combination, so both events must be delivered, in
// order. Output goes mostly through the replaceable table pcKeyActions, while shift display, case
// and redraw calls go straight to the keyboard layer.
uint32_t CTRL_State          = 0;
// Nonzero only while a Shift press is the latest key event: any other press or release that
// reaches the bookkeeping zeroes it, which is how the Shift release recognises a lone Shift.
uint32_t SHIFT_State         = 0;
// Unlike SHIFT_State this survives other key presses and is cleared by the Shift release, so
// caseByShift still sees Shift while a letter is struck.
uint32_t event_command_shift = 0;
// The pressed key plus CTRL_State, so it differs from the plain keyval exactly when Control is
// latched.
uint32_t event_keyval        = 99999999;
// The letter-cased key handed to the main shortcut rows; it keeps its former value when
// shortcutStage declines before reaching them.
uint32_t event_key_command   = 99999999;

// Serves both as the "held" value of the state variables and as an offset added to the key. With
// Control latched, 's' (115) becomes 115 + 65536 = 65651; ctrlCommandStage subtracts the same
// amount to get 115 back. The ordinary GDK keys named here all lie below 0x10000, so the two
// ranges do not meet.
#define MODIFIER_HELD 0x10000u

// A key went down while Control was held: the Control release ends a Ctrl
// combination, not a lone Control, whether the key was a command or not.
static bool controlCombined = false;

// Receives the Ctrl commands other than 's'. While it is null those commands do nothing, although
// the key press still counts as a Ctrl combination.
void (*pcKeyClipboardCopy)(char command) = nullptr;

// ---------------------------------------------------------------------------
// Default actions
// ---------------------------------------------------------------------------
static void defaultClick(const char *keyCode)          { entryKeyClick(keyCode); }
static void defaultClickNumlockOff(const char *code)    { btnClicked_NU(nullptr, code); }
static void defaultSoftkey(const char *softkey)       { entrySoftkeyClick(softkey); }
static void defaultSoftkeyPress(const char *softkey)       { entrySoftkeyClickPress(softkey); }
static void defaultSoftkeyRelease(const char *softkey)     { entrySoftkeyClickRelease(softkey); }
static void defaultRunItem(int16_t item)                   { entryRunItemAsChosen(item); }
static void defaultOpenMenu(int16_t menu)                  { entryOpenMenu(menu); }
static void defaultEnterRegister(int16_t item)             { entryArgumentRegister(item); }
static void defaultCtrlCommand(char command) {
  if(command == 's') {
    entrySnapScreen();
  }
  else if(pcKeyClipboardCopy != nullptr) {
    pcKeyClipboardCopy(command);
  }
}
static void defaultTextCursorRight(void)                    { entryTextCursorRight(); }

// The initialisers are positional, so their order must follow the members of pcKeyActions_t;
// several members share a signature, and swapping those would compile without complaint.
const pcKeyActions_t pcKeyDefaultActions = {
  defaultClick, defaultClickNumlockOff, defaultSoftkey, defaultSoftkeyPress, defaultSoftkeyRelease, defaultRunItem,
  defaultOpenMenu, sendKey, defaultEnterRegister, defaultCtrlCommand, defaultTextCursorRight,
};
// A separate, writable copy: replacing a member redirects the stages and leaves the defaults
// available for restoring.
pcKeyActions_t pcKeyActions = pcKeyDefaultActions;

// Puts back the starting values of the key state, including deadKey, which is declared elsewhere.
// It leaves pcKeyActions and pcKeyClipboardCopy as they are, so installed actions survive a reset.
void resetPcKeyboardState(void) {
  CTRL_State          = 0;
  SHIFT_State         = 0;
  event_command_shift = 0;
  event_keyval        = 99999999;
  event_key_command   = 99999999;
  deadKey             = 0;
  controlCombined     = false;
}

// ---------------------------------------------------------------------------
// Conditions
// ---------------------------------------------------------------------------
bool tamAlphaInput(void) {
  return entryArgumentEntryTakesName();
}

bool alphaArgumentEntry(void) {
  // A name-taking mode alone is not enough: FLAG_ALPHA must be on as well. In TM_STORCL with the
  // flag off this is false, which leaves letters to argumentEntryStage as registers.
  const bool nameEntry = entryArgumentEntryMode() == TM_MENU || entryArgumentEntryMode() == TM_LABEL || entryArgumentEntryMode() == TM_LBLONLY || entryArgumentEntryMode() == TM_SOLVE
                         || entryArgumentEntryMode() == TM_STORCL || tamAlphaInput();
  return nameEntry && entrySystemFlag(FLAG_ALPHA);
}

int16_t shownMenu(void) {
  return entryShownMenu();
}

bool pagingMenuShown(void) {
  // Menus are identified by negated ids, so an entry added without the minus sign would not match
  // shownMenu().
  static const int16_t pagingMenus[] = {
    -MNU_SYSFL, -MNU_VAR, -MNU_PROG, -MNU_ALPHA_OMEGA, -MNU_alpha_omega, -MNU_ALPHAMISC, -MNU_ALPHAMATH, -MNU_ALPHAINTL, -MNU_ALPHAintl,
  };
  const int16_t shown = shownMenu();
  for(int16_t menuId : pagingMenus) {
    if(shown == menuId) {
      return true;
    }
  }
  return false;
}

// The keys that the PC keys of the calculator's functions click: the key of
// that function in the built-in layout of the model (the editions put them
// elsewhere). nullptr when the layout has no such key.
const char *upKeyCode(void)   { return entryKeyOfBuiltInItem(ITM_UP1); }
const char *downKeyCode(void) { return entryKeyOfBuiltInItem(ITM_DOWN1); }
static const char *enterKeyCode(void)     { return entryKeyOfBuiltInItem(ITM_ENTER); }
static const char *backspaceKeyCode(void) { return entryKeyOfBuiltInItem(ITM_BACKSPACE); }
static const char *exitKeyCodeOfModel(void) { return entryKeyOfBuiltInItem(ITM_EXIT1); }

// A layout may lack the wanted function, giving nullptr; the PC key is then ignored instead of
// passing a null code to the click action.
static void clickKey(const char *code) {
  if(code != nullptr) {
    pcKeyActions.click(code);
  }
}

static bool catalogShown(void) { return entryCatalog() != 0; }

// Text entry of the calculator (characters typed into alpha, program or
// argument entry).
static bool plainTextMode(void) {
  // Feeds only the trace line of a key press; changing it does not alter how keys are translated.
  return entryCalcMode() == CM_AIM || ((entryCalcMode() == CM_PEM || entryCalcMode() == CM_ASSIGN) && entrySystemFlag(FLAG_ALPHA));
}

static bool isLetter(uint32_t key)      { return (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z'); }
static uint32_t toLower(uint32_t key)   { return (key >= 'A' && key <= 'Z') ? key - 'A' + 'a' : key; }
static uint32_t toUpper(uint32_t key)   { return (key >= 'a' && key <= 'z') ? key - 'a' + 'A' : key; }
// A letter in the case the Shift key gives (Caps Lock is ignored).
static uint32_t caseByShift(uint32_t key) {
  // With Caps Lock on and no Shift, 'A' arrives and leaves as 'a'; with Shift held, 'a' leaves as
  // 'A'. Non-letters pass unchanged.
  return isLetter(key) ? (event_command_shift != 0 ? toUpper(key) : toLower(key)) : key;
}

// ---------------------------------------------------------------------------
// Helpers of the translation
// ---------------------------------------------------------------------------
bool checkNormal(int16_t keyNr, int16_t item) {
  return entryNormalKeyOverride(keyNr, item);
}

void sendKey(int16_t item) {
  entryTypeCharacter(item);
}

void btnClicked_NU(void *widget, const char *keyCode) {
  (void)widget;
  entryKeyClickNumlockOff(keyCode);
}

static int16_t primaryOf(int key) {
  return entryPrimaryItemOfKey(key);
}

static void toggleShift(bool f) {
  if(f) {
    // Toggling one shift clears the other, so f and g are not both left on: with g on, toggling f
    // gives f on and g off, and toggling f again turns both off.
    entrySetShifts(!entryShiftF(), false);
  }
  else {
    entrySetShifts(false, !entryShiftG());
  }
  entryShowShiftState();
}

// The first key whose test holds is clicked; true when one was.
typedef struct {
  // Must lie in 0 to 99, because it is written out as a two-digit key code.
  int16_t key;
  int16_t item;
  bool    normalOverride;   // checkNormal, else the primary item of the active layout
} shiftKeyTest_t;

// Order in the table is priority: the scan stops at the first match, so a key holding a shift
// function is clicked once even if later rows would match too.
static bool clickFirstShiftKey(const shiftKeyTest_t *tests, int count) {
  for(int i = 0; i < count; i++) {
    const bool holds = tests[i].normalOverride ? checkNormal(tests[i].key, tests[i].item) : primaryOf(tests[i].key) == tests[i].item;
    if(holds) {
      // Builds the code with its leading zero: key 0 gives "00" and key 27 gives "27". The array
      // is local, so the click action has to finish with the text before it returns.
      char code[3] = {(char)('0' + tests[i].key / 10), (char)('0' + tests[i].key % 10), 0};
      pcKeyActions.click(code);
      return true;
    }
  }
  return false;
}

// Has no fallback: when the layout carries neither an f nor a combined fg key, a typed f changes
// no shift here, whereas typedG then toggles g directly.
static void typedF(void) {
  static const shiftKeyTest_t tests[] = {
    {0, ITM_SHIFTf, true}, {10, ITM_SHIFTf, true}, {11, ITM_SHIFTf, true},
    {10, ITM_SHIFTf, false}, {11, ITM_SHIFTf, false}, {10, KEY_fg, false}, {11, KEY_fg, false}, {27, KEY_fg, false},
  };
  clickFirstShiftKey(tests, (int)(sizeof(tests) / sizeof(tests[0])));
}

static void typedG(void) {
  static const shiftKeyTest_t tests[] = {
    {0, ITM_SHIFTg, true}, {10, ITM_SHIFTg, true}, {11, ITM_SHIFTg, true}, {11, ITM_SHIFTg, false}, {10, ITM_SHIFTg, false},
  };
  if(!clickFirstShiftKey(tests, (int)(sizeof(tests) / sizeof(tests[0])))) {
    toggleShift(false);
  }
}

// The overrides for a combined fg key come before those for a plain f key, so the combined key
// wins where both exist. With no match at all, f is toggled without a click.
static void loneShift(void) {
  static const shiftKeyTest_t tests[] = {
    {0, KEY_fg, true}, {10, KEY_fg, true}, {11, KEY_fg, true}, {0, ITM_SHIFTf, true}, {10, ITM_SHIFTf, true}, {11, ITM_SHIFTf, true},
    {10, ITM_SHIFTf, false}, {0, KEY_fg, false}, {10, KEY_fg, false}, {11, KEY_fg, false}, {27, KEY_fg, false},
  };
  if(!clickFirstShiftKey(tests, (int)(sizeof(tests) / sizeof(tests[0])))) {
    toggleShift(true);
  }
}

static void loneCtrl(void) {
  static const shiftKeyTest_t tests[] = {
    {0, KEY_fg, true}, {10, KEY_fg, true}, {11, KEY_fg, true}, {0, ITM_SHIFTg, true}, {10, ITM_SHIFTg, true}, {11, ITM_SHIFTg, true},
    {11, ITM_SHIFTg, false},
  };
  if(!clickFirstShiftKey(tests, (int)(sizeof(tests) / sizeof(tests[0])))) {
    toggleShift(false);
  }
}

// ---------------------------------------------------------------------------
// Stages of a key press
// ---------------------------------------------------------------------------
static bool isArrowKey(uint32_t key) {
  return key == GDK_KEY_Up || key == GDK_KEY_Down || key == GDK_KEY_Left || key == GDK_KEY_Right;
}

// Step 7: the shortcut rows. True when the key is used up.
static bool shortcutStage(uint32_t keyval) {
  // The exact opposite of the catalog test in alphaTypingStage: in a catalog letters are typed,
  // not taken as shortcuts, except under -MNU_MVAR. Change both together.
  const bool catalogAllows = !catalogShown() || shownMenu() == -MNU_MVAR;
  // The apostrophe is exempt from the argument-entry block, so it can still reach the shortcut
  // rows there if the mode allows and FLAG_ALPHA is off.
  const bool argumentEntryBlocks = (alphaArgumentEntry() || entryArgumentEntryMode() == TM_FLAGW || entryArgumentEntryMode() == TM_FLAGR || entryArgumentEntryMode() == TM_STORCL
                                    || entryArgumentEntryMode() == TM_MENU) && keyval != GDK_KEY_apostrophe;
  const bool modeAllows = entryCalcMode() == CM_NORMAL || entryCalcMode() == CM_NIM || entryCalcMode() == CM_PEM || entryCalcMode() == CM_TIMER
                          || (entryCalcMode() == CM_ASSIGN && entryItemToBeAssigned() == 0);
  if(!catalogAllows || argumentEntryBlocks || !modeAllows || entrySystemFlag(FLAG_ALPHA)) {
    return false;
  }
  event_key_command = caseByShift(keyval);
  // Checked before the rows, so while show mode is active these two keys click "35" whatever the
  // rows assign to them. The test uses the uncased key, so 'Z' does not match.
  if((event_keyval == GDK_KEY_backslash || event_keyval == 'z') && entryShowModeActive()) {
    pcKeyActions.click("35");
    return true;
  }
  return tryShortcutRows(mainShortcutRows, MAIN_SHORTCUT_ROWS, event_key_command);
}

// The lettered register of each letter a..z.
static const int16_t registerOfLetter[26] = {
  ITM_REG_A, ITM_REG_B, ITM_REG_C, ITM_REG_D, ITM_REG_E, ITM_REG_F, ITM_REG_G, ITM_REG_H, ITM_REG_I, ITM_REG_J,
  ITM_REG_K, ITM_REG_L, ITM_REG_M, ITM_REG_N, ITM_REG_O, ITM_REG_P, ITM_REG_Q, ITM_REG_R, ITM_REG_S, ITM_REG_T,
  ITM_REG_U, ITM_REG_V, ITM_REG_W, ITM_REG_X, ITM_REG_Y, ITM_REG_Z,
};

// Step 8: keys of argument entry.
static bool argumentEntryStage(uint32_t keyval) {
  if((entryCalcMode() != CM_NORMAL && entryCalcMode() != CM_PEM) || entrySystemFlag(FLAG_ALPHA)) {
    return false;
  }
  if(entryArgumentEntryMode() == TM_STORCL) {
    // The rows are tried before the letters, so a letter that has a row here does not select its
    // register.
    if(tryShortcutRows(storclShortcutRows, STORCL_SHORTCUT_ROWS, keyval)) {
      return true;
    }
    if(isLetter(keyval)) {
      // Both cases name the same register: 'C' becomes 'c', and 'c' - 'a' = 2 picks ITM_REG_C. The
      // isLetter test above keeps the index within 0 to 25.
      pcKeyActions.enterRegister(registerOfLetter[toLower(keyval) - 'a']);
      entryRedrawScreen(4);
      return true;
    }
    return false;
  }
  if(entryArgumentEntryMode() == TM_FLAGR || entryArgumentEntryMode() == TM_FLAGW) {
    return tryShortcutRows(flagShortcutRows, FLAG_SHORTCUT_ROWS, keyval);
  }
  return false;
}

// Step 9: arrows on softkeys in the editors' menus.
static bool menuArrowStage(uint32_t keyval) {
  if(catalogShown() || (entryCalcMode() != CM_NORMAL && entryCalcMode() != CM_MIM && entryCalcMode() != CM_EIM)) {
    return false;
  }
  const int16_t shown = shownMenu();
  // The equation editor's menu claims only Left and Right; Up and Down go on to later stages,
  // where alphaMap clicks the up and down keys in CM_EIM.
  const bool applies = ((shown == -MNU_ALPHA || shown == -MNU_M_EDIT) && isArrowKey(keyval))
                       || (shown == -MNU_EQ_EDIT && (keyval == GDK_KEY_Left || keyval == GDK_KEY_Right));
  // event_keyval equals keyval here, because a press with Control latched returns before the
  // stages are tried.
  return applies && trySoftkeyShortcutRows(arrowShortcutRows, ARROW_SHORTCUT_ROWS, event_keyval);
}

// Step 10: characters of text entry. True when the key is used up.
static bool alphaTypingStage(uint32_t keyval) {
  const bool typing = (catalogShown() && shownMenu() != -MNU_MVAR) || entryCalcMode() == CM_AIM || entryCalcMode() == CM_EIM
                      || ((entryCalcMode() == CM_PEM || entryCalcMode() == CM_ASSIGN) && entrySystemFlag(FLAG_ALPHA))
                      || (entryCalcMode() == CM_NORMAL && (entryArgumentEntryMode() == TM_REGISTER || entryArgumentEntryMode() == TM_FLAGR || entryArgumentEntryMode() == TM_FLAGW))
                      || alphaArgumentEntry();
  if(!typing) {
    return false;
  }
  // The case is changed only for the length of this one key and put back on both outcomes below;
  // an added early return must restore it too.
  const uint8_t savedCase = entryAlphaCase();
  uint32_t key = keyval;
  // An uppercase letter inverts the calculator's alpha case and a lowercase one follows it. With
  // AC_UPPER, 'A' types 'a' and 'a' types 'A'; with AC_LOWER, 'A' types 'A' and 'a' stays 'a'.
  if(key >= 'A' && key <= 'Z') {
    if(entryAlphaCase() == AC_UPPER) {
      key = toLower(key);
      entrySetAlphaCase(AC_LOWER);
    }
    else {
      entrySetAlphaCase(AC_UPPER);
    }
  }
  else if(key >= 'a' && key <= 'z' && entryAlphaCase() == AC_UPPER) {
    key = toUpper(key);
  }
  const int16_t item = _keyCodeFromGdkKey(key);
  if(item > 0) {
    // The character must be sent while the temporary case is in force, so the saved case comes
    // back only after typing and refresh.
    entryRememberShifts();
    pcKeyActions.typeCharacter(item);
    entryRefreshAfterTyping();
    entrySetAlphaCase(savedCase);
    return true;
  }
  entrySetAlphaCase(savedCase);
  // A result of -1 uses the key up without typing anything, but the display is still refreshed.
  if(item == -1) {
    entryRefreshAfterTyping();
    return true;
  }
  // Other results leave the key to the fixed maps, so a key without a character can still act as
  // Return, an arrow or a softkey.
  return false;
}

// Step 11: Control with a letter.
static void ctrlCommandStage(void) {
  printf("   Continue with old key detection using event_keyval=%u\n\n", (unsigned)event_keyval);
  // Without the Control offset there is no command, so an ordinary letter goes straight on to the
  // fixed maps.
  if(event_keyval < MODIFIER_HELD) {
    return;
  }
  const uint32_t letter = toLower(event_keyval - MODIFIER_HELD);
  char command = 0;
  switch(letter) {
    case 'h': command = 'h'; break;
    case 'm': command = 'm'; break;
    case 's': command = 's'; break;
    // Ctrl+X sends the same command as Ctrl+C; nothing is cut here.
    case 'c': case 'x': command = 'c'; break;
    case 'd': command = 'd'; break;
    case 'a': command = 'a'; break;
    // An unlisted letter keeps Control latched, so another letter can follow while Control stays
    // down.
    default: return;
  }
  // Cleared before the action runs. event_keyval keeps its offset, so the fixed map called next
  // does not match the letter: 's' is still 65651 there.
  CTRL_State = 0;
  pcKeyActions.ctrlCommand(command);
}

// The guard for typed f and g in handlePcKeyPress is the negation of this condition; keep the two
// in step, or f and g would toggle shifts during text entry.
static bool alphaMapInForce(void) {
  return entryCalcMode() == CM_AIM || entryCalcMode() == CM_EIM || entryArgumentEntryMode() != 0 || (entryCalcMode() == CM_PEM && entrySystemFlag(FLAG_ALPHA)) || tamAlphaInput();
}

// The digit and operator keys of both maps: the key code they click.
static const char *numericKeyCode(uint32_t key) {
  switch(key) {
    case '7': case GDK_KEY_KP_7: return "18";
    case '8': case GDK_KEY_KP_8: return "19";
    case '9': case GDK_KEY_KP_9: return "20";
    case '4': case GDK_KEY_KP_4: return "23";
    case '5': case GDK_KEY_KP_5: return "24";
    case '6': case GDK_KEY_KP_6: return "25";
    case '1': case GDK_KEY_KP_1: return "28";
    case '2': case GDK_KEY_KP_2: return "29";
    case '3': case GDK_KEY_KP_3: return "30";
    case '0': case GDK_KEY_KP_0: return "33";
    case '.': case GDK_KEY_KP_Decimal: return "34";
    // The operators are looked up because their place depends on the layout. A missing one gives
    // nullptr, the same answer as for an unknown key, and the maps then ignore it.
    case '/': case GDK_KEY_KP_Divide: return entryKeyOfBuiltInItem(ITM_DIV);
    case '*': case GDK_KEY_KP_Multiply: return entryKeyOfBuiltInItem(ITM_MULT);
    case '-': case GDK_KEY_KP_Subtract: return entryKeyOfBuiltInItem(ITM_SUB);
    case '+': case GDK_KEY_KP_Add: return entryKeyOfBuiltInItem(ITM_ADD);
    default: return nullptr;
  }
}

static const char *const softkeyCodes[6] = {"1", "2", "3", "4", "5", "6"};

static void alphaMap(uint32_t key) {
  printf(">>>>> ALPHA SECTION Keyboard Key Code = %d\n", (int)key);
  if(const char *code = numericKeyCode(key)) {
    pcKeyActions.clickNumlockOff(code);
    return;
  }
  if(key >= GDK_KEY_F1 && key <= GDK_KEY_F6) {
    const char *softkey = softkeyCodes[key - GDK_KEY_F1];
    // In these states the softkey is only pressed now and let go by the PC key release; otherwise
    // the whole click is sent at once.
    if(entryCalcMode() == CM_EIM || pagingMenuShown() || alphaArgumentEntry()) {
      pcKeyActions.softkeyPress(softkey);
    }
    else {
      pcKeyActions.softkey(softkey);
    }
    return;
  }
  switch(key) {
    case GDK_KEY_Return: case GDK_KEY_KP_Enter: clickKey(enterKeyCode()); break;
    case GDK_KEY_BackSpace:                    clickKey(backspaceKeyCode()); break;
    case GDK_KEY_Delete: case GDK_KEY_KP_Delete:
      // Delete is a step right followed by a backspace: with the cursor between B and C in ABCD,
      // it passes C and then removes it, leaving ABD. The order must stay, or B would go instead.
      pcKeyActions.textCursorRight();
      clickKey(backspaceKeyCode());
      break;
    case GDK_KEY_Home:   pcKeyActions.click("17"); break;
    case GDK_KEY_End:    pcKeyActions.click("22"); break;
    case GDK_KEY_Escape: clickKey(exitKeyCodeOfModel()); break;
    case GDK_KEY_Up:
      if(pagingMenuShown() || entryCalcMode() == CM_EIM) {
        clickKey(upKeyCode());
      }
      else if(entryArgumentEntryMode() == 0) {
        pcKeyActions.softkey("1");
      }
      break;
    case GDK_KEY_Down:
      if(pagingMenuShown() || entryCalcMode() == CM_EIM) {
        clickKey(downKeyCode());
      }
      else {
        pcKeyActions.softkey("2");
      }
      break;
    case GDK_KEY_Left:  pcKeyActions.softkey("5"); break;
    case GDK_KEY_Right: pcKeyActions.softkey("6"); break;
    default: break;
  }
}

static void normalMap(uint32_t key) {
  if(const char *code = numericKeyCode(key)) {
    pcKeyActions.click(code);
    return;
  }
  if(key >= GDK_KEY_F1 && key <= GDK_KEY_F6) {
    // Only the press is sent; handlePcKeyRelease sends the matching release, so losing that event
    // would leave the softkey down.
    pcKeyActions.softkeyPress(softkeyCodes[key - GDK_KEY_F1]);
    return;
  }
  switch(key) {
    case ',':                                  pcKeyActions.click("34"); break;
    case GDK_KEY_Return: case GDK_KEY_KP_Enter: clickKey(enterKeyCode()); break;
    case GDK_KEY_BackSpace:                    clickKey(backspaceKeyCode()); break;
    case GDK_KEY_Escape:                       clickKey(exitKeyCodeOfModel()); break;
    case GDK_KEY_Up:                           clickKey(upKeyCode()); break;
    case GDK_KEY_Down:                         clickKey(downKeyCode()); break;
    case GDK_KEY_Left:                         pcKeyActions.softkey("5"); break;
    case GDK_KEY_Right:                        pcKeyActions.softkey("6"); break;
    case 'w':                                  pcKeyActions.click("13"); break;
    case 'n':                                  pcKeyActions.click("14"); break;
    case 'e':                                  pcKeyActions.click("15"); break;
    case '?':
      if(entryCalcMode() == CM_NORMAL || entryCalcMode() == CM_NIM) {
        // The position clicked depends on which of the two layouts is active; with neither, '?'
        // does nothing.
        if(entryFyrelFgBkLayout()) {
          pcKeyActions.click("11");
        }
        else if(entryFyrelBkFgLayout()) {
          pcKeyActions.click("10");
        }
      }
      break;
    // Latches Control again for a repeating Control_L, which skips the bookkeeping in
    // handlePcKeyPress. If it is already latched, the key carries the offset and does not match.
    case GDK_KEY_Control_L: case GDK_KEY_Control_R: CTRL_State = MODIFIER_HELD; break;
    default: break;
  }
}

// Steps 11 and 12.
static void fallBackStages(void) {
  ctrlCommandStage();
  if(alphaMapInForce()) {
    alphaMap(event_keyval);
  }
  else {
    normalMap(event_keyval);
  }
}

static void handlePcKeyPress(uint32_t keyval, uint32_t state) {
  // Uses the latch from earlier events, so a first Control press is itself not offset and can be
  // recognised below.
  event_keyval = keyval + CTRL_State;
  const bool controlBit = (state & PC_CONTROL_MASK) != 0;
  // Control_L arriving with its own bit already set is a repeat; swapCtrlCode reverses how that
  // bit is read.
  const bool ctrlRepeat = keyval == GDK_KEY_Control_L && (swapCtrlCode ? !controlBit : controlBit);
  const bool altGrReset = keyval == GDK_KEY_Alt_R && (state & (PC_CONTROL_MASK | PC_MOD2_MASK)) != 0;
  // Used only in the trace line.
  const bool validModifier = !ctrlRepeat && !altGrReset && (state & (PC_CONTROL_MASK | PC_MOD1_MASK | PC_MOD2_MASK)) != 0;
  printf("PC Key pressed:  _keyval=%5d _state=%5d %s (SHIFT_State=%5u)(F=%u G=%u) labelText=%i plainTextMode=%i AltGr_P=%i Ctrl_P=%i Valid_P=%i Ctrl_R=%i AltGr_R=%i\n",
         (int)keyval, (int)state, "", (unsigned)SHIFT_State, (unsigned)entryShiftF(), (unsigned)entryShiftG(), alphaArgumentEntry(), plainTextMode(),
         altGrReset, ctrlRepeat, validModifier, 0, 0);
  fflush(stdout);

  // Returns before controlCombined is cleared, so a repeat after Ctrl+C does not turn the
  // combination back into a lone Control.
  if(ctrlRepeat) {
    fallBackStages();
    return;
  }
  // Drops the PC modifiers and both calculator shifts, and the key goes no further.
  if(altGrReset) {
    SHIFT_State = 0;
    event_command_shift = 0;
    CTRL_State = 0;
    entrySetShifts(false, false);
    entryShowShiftState();
    return;
  }

  // Cleared first and set again only for Shift itself, so Shift followed by any other key no
  // longer counts as a lone Shift.
  SHIFT_State = 0;
  if(event_keyval == GDK_KEY_Shift_L || event_keyval == GDK_KEY_Shift_R) {
    SHIFT_State = MODIFIER_HELD;
    event_command_shift = MODIFIER_HELD;
  }
  if(event_keyval == GDK_KEY_Control_L || event_keyval == GDK_KEY_Control_R) {
    CTRL_State = MODIFIER_HELD;
    controlCombined = false;
  }
  else if(CTRL_State == MODIFIER_HELD && keyval != GDK_KEY_Control_L && keyval != GDK_KEY_Control_R) {
    controlCombined = true;   // (a Control key repeating itself is no combination)
  }
  // A latched Control bypasses typed f and g, the shortcuts and text entry, so Ctrl+F does not
  // touch the f shift.
  if(CTRL_State == MODIFIER_HELD) {
    fallBackStages();
    return;
  }

  if(entryCalcMode() != CM_AIM && entryCalcMode() != CM_EIM && entryArgumentEntryMode() == 0 && !(entryCalcMode() == CM_PEM && entrySystemFlag(FLAG_ALPHA)) && !tamAlphaInput()) {
    // There is no return after f or g, so the same key still runs through the stages below.
    const uint32_t typed = caseByShift(keyval);
    if(typed == 'f') {
      typedF();
    }
    else if(typed == 'g') {
      typedG();
    }
  }

  printf("   Sim key processing: CTRL_State=%i tam.mode=%i event_keyval=%5i calcMode=%i catalog=%i getSystemFlag(FLAG_ALPHA)=%i\n",
         (int)CTRL_State, entryArgumentEntryMode(), (int)event_keyval, entryCalcMode(), entryCatalog(), entrySystemFlag(FLAG_ALPHA));
  if(shortcutStage(keyval) || argumentEntryStage(keyval) || menuArrowStage(keyval) || alphaTypingStage(keyval)) {
    return;
  }
  fallBackStages();
}

static void handlePcKeyRelease(uint32_t keyval, uint32_t state) {
  printf("PC Key released: _keyval=%5d _state=%5d %s (SHIFT_State=%5u)(F=%u G=%u) AltGr_P=%i Ctrl_P=%i Valid_P=%i Ctrl_R=%i AltGr_R=%i\n",
         (int)keyval, (int)state, "", (unsigned)SHIFT_State, (unsigned)entryShiftF(), (unsigned)entryShiftG(), 0, 0, 0, 0, 0);
  fflush(stdout);
  if(keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F6) {
    // A plain argument entry without a paging menu got its whole click at the press, at least
    // outside CM_EIM, so no release is sent. The state is read anew here, not remembered from the
    // press.
    if(!(entryArgumentEntryMode() != 0 && !alphaArgumentEntry() && !pagingMenuShown())) {
      pcKeyActions.softkeyRelease(softkeyCodes[keyval - GDK_KEY_F1]);
    }
  }
  else if(keyval == GDK_KEY_Shift_L || keyval == GDK_KEY_Shift_R) {
    // Cleared whether or not the Shift was lone, so the next letter is lowercase again.
    event_command_shift = 0;
    if(SHIFT_State != 0) {
      loneShift();
    }
    SHIFT_State = 0;
  }
  else if(keyval == GDK_KEY_Control_L || keyval == GDK_KEY_Control_R) {
    // Ctrl+S fails this test, as controlCombined is set; a Control pressed and released alone
    // passes and acts as the g or fg key.
    if(CTRL_State != 0 && !controlCombined) {
      loneCtrl();
    }
    CTRL_State = 0;
    controlCombined = false;
  }
  // Letting go of a key held since before Shift also ends a lone Shift.
  if(keyval != GDK_KEY_Shift_L && keyval != GDK_KEY_Shift_R) {
    SHIFT_State = 0;
  }
}

// Each PC key event is handled in one key scope: one flush at its end.
void pcKeyPressed(uint32_t keyval, uint32_t state) {
  entryKeyEventBegin();
  // The early returns inside the handler all come back here, so the scope is closed on each of
  // them; keep returns out of this wrapper.
  handlePcKeyPress(keyval, state);
  entryKeyEventEnd();
}

void pcKeyReleased(uint32_t keyval, uint32_t state) {
  entryKeyEventBegin();
  handlePcKeyRelease(keyval, state);
  entryKeyEventEnd();
}
