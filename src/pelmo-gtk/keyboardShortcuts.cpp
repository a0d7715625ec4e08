// The shortcut rows and the trying of one row.
//
// Rules of this file:
//  1. Rows are tried in table order; the first that acts ends the key.
//  2. A row that declines changes nothing, except that a row allowed to
//     close number entry may have done so before its mode test, and a
//     softkey row resets the temporary information.
#include "pelmo-gtk/keyboardShortcuts.h"

#include "keyboard/calculatorEntry.h"
#include "pelmo-gtk/pcKeyboard.h"

#include <gdk/gdkkeysyms.h>

#include <cstdio>
#include <iterator>

// Rows: key symbol, layouts, close number entry, decline in argument entry,
// shift, key or "-01", modes, further mode, item.
constexpr shortcutRow_t mainShortcutRows[MAIN_SHORTCUT_ROWS] = {
  {'a', LAYOUT_P, true, true, "", "00", MODES_C, -1, ITM_SIGMAPLUS},
  {'v', LAYOUT_P, true, true, "", "01", MODES_A, -1, ITM_1ONX},
  {'q', LAYOUT_P, true, true, "", "02", MODES_A, -1, ITM_SQUAREROOTX},
  {'o', LAYOUT_P, true, true, "", "03", MODES_A, -1, ITM_LOG10},
  {'l', LAYOUT_P, true, true, "", "04", MODES_A, -1, ITM_LN},
  {'x', LAYOUT_P, false, false, "", "05", MODES_A, -1, ITM_XEQ},
  {'m', LAYOUT_P, true, true, "", "06", MODES_A, -1, ITM_STO},
  {'r', LAYOUT_P, true, true, "", "07", MODES_A, -1, ITM_RCL},
  {'d', LAYOUT_P, true, true, "", "08", MODES_A, -1, ITM_Rdown},
  {'s', LAYOUT_P, true, true, "", "09", MODES_A, -1, ITM_sin},
  {'i', LAYOUT_P, false, true, "g", "09", MODES_B, -1, ITM_op_j},
  {'j', LAYOUT_P, false, true, "g", "09", MODES_B, -1, ITM_op_j},
  {'k', LAYOUT_P, false, true, "", "-01", MODES_A, -1, ITM_op_j_pol},
  {'c', LAYOUT_P, true, true, "", "10", MODES_A, -1, ITM_cos},
  {'t', LAYOUT_P, true, true, "", "11", MODES_A, -1, ITM_tan},
  {GDK_KEY_Tab, LAYOUT_PF, false, true, "", "13", MODES_A, -1, ITM_XexY},
  {'w', LAYOUT_PF, false, true, "", "13", MODES_A, -1, ITM_XexY},
  {'n', LAYOUT_PF, false, true, "", "14", MODES_A, -1, ITM_CHS},
  {'e', LAYOUT_PF, false, true, "", "15", MODES_A, -1, ITM_EXPONENT},
  {GDK_KEY_greater, LAYOUT_PF, true, true, "", "-01", MODES_A, -1, ITM_DRG},
  {'Y', LAYOUT_PF, true, true, "", "-01", MODES_A, -1, ITM_YX},
  {'X', LAYOUT_PF, true, true, "", "-01", MODES_A, -1, KEY_COMPLEX},
  {'R', LAYOUT_PF, true, true, "", "-01", MODES_A, -1, ITM_toREC2},
  {'P', LAYOUT_PF, true, true, "", "-01", MODES_A, -1, ITM_toPOL2},
  {'p', LAYOUT_PF, true, true, "", "-01", MODES_A, -1, ITM_CONSTpi},
  {'V', LAYOUT_PF, true, true, "", "-01", MODES_A, -1, ITM_1ONX},
  {'y', LAYOUT_PF, true, true, "", "-01", MODES_A, -1, ITM_XTHROOT},
  {'C', LAYOUT_PF, true, true, "", "-01", MODES_A, -1, ITM_arccos},
  {'S', LAYOUT_PF, true, true, "", "-01", MODES_A, -1, ITM_arcsin},
  {'T', LAYOUT_PF, true, true, "", "-01", MODES_A, -1, ITM_arctan},
  {'L', LAYOUT_PF, true, true, "", "-01", MODES_A, -1, ITM_EXP},
  {'O', LAYOUT_PF, true, true, "", "-01", MODES_A, -1, ITM_10x},
  {'Q', LAYOUT_PF, true, true, "", "-01", MODES_A, -1, ITM_SQUARE},
  {'D', LAYOUT_PF, true, true, "", "-01", MODES_A, -1, ITM_Rup},
  {'I', LAYOUT_PF, false, false, "", "-01", MODES_D, -1, -MNU_DISP},
  {'J', LAYOUT_PF, false, false, "", "-01", MODES_D, -1, -MNU_EXP},
  {'K', LAYOUT_PF, false, false, "", "-01", MODES_D, -1, -MNU_STK},
  {'M', LAYOUT_P, false, false, "", "-01", MODES_D, -1, -MNU_MODE},
  {'F', LAYOUT_PF, false, false, "", "-01", MODES_D, -1, -MNU_PREFIX},
  {GDK_KEY_percent, LAYOUT_PF, true, true, "", "-01", MODES_A, -1, ITM_PC},
  {GDK_KEY_exclam, LAYOUT_PF, true, true, "", "-01", MODES_A, -1, ITM_XFACT},
  {'U', LAYOUT_PF, true, false, "", "-01", MODES_E, -1, ITM_USERMODE},
  {GDK_KEY_apostrophe, LAYOUT_P, true, false, "f", "05", MODES_B, -1, ITM_AIM},
  {'G', LAYOUT_P, true, false, "g", "05", MODES_A, -1, ITM_GTO},
  {'A', LAYOUT_PF, true, true, "", "-01", MODES_A, -1, ITM_ARG},
  {'Z', LAYOUT_PF, true, true, "", "-01", MODES_A, -1, ITM_MAGNITUDE},
  {GDK_KEY_bar, LAYOUT_PF, true, true, "", "-01", MODES_A, -1, ITM_MAGNITUDE},
  {GDK_KEY_asciitilde, LAYOUT_PF, true, true, "", "-01", MODES_A, -1, ITM_MAGNITUDE},
  {GDK_KEY_F7, LAYOUT_PF, true, true, "", "-01", MODES_A, -1, ITM_SI_n},
  {GDK_KEY_F8, LAYOUT_PF, true, true, "", "-01", MODES_A, -1, ITM_SI_u},
  {GDK_KEY_F9, LAYOUT_PF, true, true, "", "-01", MODES_A, -1, ITM_SI_m},
  {GDK_KEY_F10, LAYOUT_PF, true, true, "", "-01", MODES_A, -1, ITM_SI_k},
  {GDK_KEY_F11, LAYOUT_PF, true, true, "", "-01", MODES_A, -1, ITM_SI_M},
  {'W', LAYOUT_PF, true, true, "", "-01", MODES_A, -1, ITM_LASTX},
  {GDK_KEY_equal, LAYOUT_PF, true, true, "", "-01", MODES_A, -1, ITM_dotD},
  {'E', LAYOUT_PF, true, true, "", "-01", MODES_A, -1, CST_09},
  {'N', LAYOUT_PF, true, false, "f", "35", MODES_A, CM_PEM, ITM_PR},
  {'b', LAYOUT_PF, true, true, "", "-01", MODES_A, CM_PEM, ITM_LBL},
  {'u', LAYOUT_PF, true, false, "f", "16", MODES_A, CM_PEM, ITM_UNDO},
  {'H', LAYOUT_PF, false, false, "", "-01", MODES_D, -1, -MNU_HOME},
  {'B', LAYOUT_PF, false, false, "", "-01", MODES_D, -1, -MNU_MyMenu},
  {GDK_KEY_less, LAYOUT_PF, true, true, "", "-01", MODES_A, -1, ITM_RTN},
  {GDK_KEY_twosuperior, LAYOUT_PF, true, true, "", "-01", MODES_A, -1, ITM_SQUARE},
  {GDK_KEY_colon, LAYOUT_P, true, true, "g", "00", MODES_A, -1, ITM_TGLFRT},
  {GDK_KEY_numbersign, LAYOUT_P, false, true, "g", "01", MODES_B, -1, ITM_HASH_Zorb},
  {GDK_KEY_quotedbl, LAYOUT_P, false, true, "g", "01", MODES_B, -1, ITM_HASH_Zorb},
  {GDK_KEY_at, LAYOUT_P, false, true, "g", "03", MODES_B, -1, ITM_dotD},
  {GDK_KEY_eacute, LAYOUT_P, false, true, "g", "03", MODES_B, -1, ITM_dotD},
  {GDK_KEY_asciicircum, LAYOUT_P, true, true, "f", "01", MODES_A, -1, ITM_YX},
  {GDK_KEY_dollar, LAYOUT_P, false, true, "g", "02", MODES_B, -1, ITM_ms},
  {GDK_KEY_ampersand, LAYOUT_P, false, true, "f", "00", MODES_B, -1, ITM_RI},
  {GDK_KEY_backslash, LAYOUT_PF, false, false, "", "35", MODES_C, -1, ITM_RS},
  {GDK_KEY_grave, LAYOUT_PF, false, false, "", "35", MODES_A, -1, ITM_RS},
  {'z', LAYOUT_PF, false, false, "", "35", MODES_A, -1, ITM_RS},
  {'Q', LAYOUT_F, true, true, "", "00", MODES_A, -1, ITM_SQUARE},
  {'i', LAYOUT_F, false, true, "f", "00", MODES_B, -1, ITM_op_j},
  {'j', LAYOUT_F, false, true, "f", "00", MODES_B, -1, ITM_op_j},
  {'q', LAYOUT_F, true, true, "", "01", MODES_A, -1, ITM_SQUAREROOTX},
  {'k', LAYOUT_F, false, true, "f", "01", MODES_B, -1, ITM_op_j_pol},
  {'v', LAYOUT_F, true, true, "", "02", MODES_A, -1, ITM_1ONX},
  {'Y', LAYOUT_F, true, true, "", "03", MODES_A, -1, ITM_YX},
  {GDK_KEY_asciicircum, LAYOUT_F, true, true, "", "03", MODES_A, -1, ITM_YX},
  {'o', LAYOUT_F, true, true, "", "04", MODES_A, -1, ITM_LOG10},
  {'l', LAYOUT_F, true, true, "", "05", MODES_A, -1, ITM_LN},
  {'m', LAYOUT_F, true, true, "", "06", MODES_A, -1, ITM_STO},
  {'r', LAYOUT_F, true, true, "", "07", MODES_A, -1, ITM_RCL},
  {'d', LAYOUT_F, true, true, "", "08", MODES_A, -1, ITM_Rdown},
  {GDK_KEY_greater, LAYOUT_F, true, true, "", "09", MODES_A, -1, ITM_DRG},
  {'a', LAYOUT_F, true, true, "", "-01", MODES_A, -1, ITM_SIGMAPLUS},
  {'x', LAYOUT_F, false, false, "", "17", MODES_A, -1, ITM_XEQ},
  {GDK_KEY_apostrophe, LAYOUT_F, true, false, "f", "17", MODES_A, -1, ITM_AIM},
  {'G', LAYOUT_F, true, false, "g", "17", MODES_A, -1, ITM_GTO},
  {'M', LAYOUT_F, false, false, "", "-01", MODES_D, -1, -MNU_PREF},
  {'s', LAYOUT_F, true, true, "", "-01", MODES_A, -1, ITM_sin},
  {'c', LAYOUT_F, true, true, "", "-01", MODES_A, -1, ITM_cos},
  {'t', LAYOUT_F, true, true, "", "-01", MODES_A, -1, ITM_tan},
  {'V', LAYOUT_F, true, true, "", "-01", MODES_A, -1, ITM_1ONX},
  {GDK_KEY_colon, LAYOUT_F, true, true, "g", "34", MODES_A, -1, ITM_TGLFRT},
  {GDK_KEY_numbersign, LAYOUT_F, false, true, "g", "05", MODES_B, -1, ITM_HASH_Zorb},
  {GDK_KEY_quotedbl, LAYOUT_F, false, true, "g", "05", MODES_B, -1, ITM_HASH_Zorb},
  {GDK_KEY_at, LAYOUT_F, false, true, "g", "03", MODES_B, -1, ITM_dotD},
  {GDK_KEY_eacute, LAYOUT_F, false, true, "g", "03", MODES_B, -1, ITM_dotD},
  {GDK_KEY_asciicircum, LAYOUT_F, true, true, "", "03", MODES_A, -1, ITM_YX},
  {GDK_KEY_dollar, LAYOUT_F, false, true, "g", "02", MODES_B, -1, ITM_ms},
  {GDK_KEY_ampersand, LAYOUT_F, false, true, "g", "04", MODES_B, -1, ITM_RI},
};
static_assert(std::size(mainShortcutRows) == MAIN_SHORTCUT_ROWS);

// Argument entry of STO and RCL: raw key symbols.
constexpr shortcutRow_t storclShortcutRows[STORCL_SHORTCUT_ROWS] = {
  {GDK_KEY_Up, LAYOUT_P, false, false, "", "17", MODES_F, -1, ITM_UP1},
  {GDK_KEY_Down, LAYOUT_P, false, false, "", "22", MODES_F, -1, ITM_DOWN1},
  {GDK_KEY_Up, LAYOUT_F, false, false, "", "22", MODES_F, -1, ITM_UP1},
  {GDK_KEY_Down, LAYOUT_F, false, false, "", "27", MODES_F, -1, ITM_DOWN1},
  {GDK_KEY_Right, LAYOUT_PF, false, false, "", "1", MODES_F, -1, 0},
  {GDK_KEY_slash, LAYOUT_PF, false, false, "", "21", MODES_F, -1, ITM_DIV},
  {GDK_KEY_asterisk, LAYOUT_PF, false, false, "", "26", MODES_F, -1, ITM_MULT},
  {GDK_KEY_minus, LAYOUT_PF, false, false, "", "31", MODES_F, -1, ITM_SUB},
  {GDK_KEY_plus, LAYOUT_PF, false, false, "", "36", MODES_F, -1, ITM_ADD},
};
static_assert(std::size(storclShortcutRows) == STORCL_SHORTCUT_ROWS);

// Argument entry of the flag items.
constexpr shortcutRow_t flagShortcutRows[FLAG_SHORTCUT_ROWS] = {
  {GDK_KEY_Up, LAYOUT_P, false, false, "", "17", MODES_F, -1, ITM_UP1},
  {GDK_KEY_Down, LAYOUT_P, false, false, "", "22", MODES_F, -1, ITM_DOWN1},
  {GDK_KEY_Up, LAYOUT_F, false, false, "", "22", MODES_F, -1, ITM_UP1},
  {GDK_KEY_Down, LAYOUT_F, false, false, "", "27", MODES_F, -1, ITM_DOWN1},
};
static_assert(std::size(flagShortcutRows) == FLAG_SHORTCUT_ROWS);

// The arrows on softkeys in the alpha, matrix and equation editor menus.
constexpr shortcutRow_t arrowShortcutRows[ARROW_SHORTCUT_ROWS] = {
  {GDK_KEY_Up, LAYOUT_PF, false, false, "", "1", MODES_G, -1, 0},
  {GDK_KEY_Down, LAYOUT_PF, false, false, "", "2", MODES_G, -1, 0},
  {GDK_KEY_Left, LAYOUT_PF, false, false, "", "5", MODES_G, -1, 0},
  {GDK_KEY_Right, LAYOUT_PF, false, false, "", "6", MODES_G, -1, 0},
};
static_assert(std::size(arrowShortcutRows) == ARROW_SHORTCUT_ROWS);

// Each bit of the mask is paired with its own layout question, so LAYOUT_PF (3) holds when either
// answer is yes, while LAYOUT_P (1) never gets as far as asking about the Fyrel layouts. A mask of
// 0 holds nowhere. Under a layout for which both questions answer no, no row of the tables can
// act.
bool shortcutLayoutHolds(uint8_t layouts) {
  return ((layouts & LAYOUT_P) != 0 && entryPelmoLayout()) || ((layouts & LAYOUT_F) != 0 && entryFyrelLayout());
}

// Reads the calculator mode at the moment of the call, so the answer can change between two rows
// when the first one closed number entry. With MODES_B (0x001d), mode 4 gives the bit 0x10, which
// is in the mask; with MODES_A (0x000d) the same mode is refused unless requiredCalcMode2 is 4.
static bool modeAdmitted(uint16_t modes, int16_t requiredCalcMode2) {
  const uint8_t calcMode = entryCalcMode();
  // The mask has 16 bits, so modes from 16 up are kept out of the shift and can be admitted by
  // requiredCalcMode2 alone. Its value -1 matches nothing, because calcMode is unsigned and lies
  // between 0 and 255.
  return (calcMode < 16 && (modes & (1u << calcMode)) != 0) || calcMode == requiredCalcMode2;
}

// Leaves exactly one shift on for "f" or "g". An empty text changes nothing, so a shift the user
// has already pressed stays on for the click that follows.
static void setRowShift(const char *shift) {
  if(shift[0] == 'f') {
    entrySetShifts(true, false);
  }
  else if(shift[0] == 'g') {
    entrySetShifts(false, true);
  }
}

// The tests that leave the calculator untouched come first: argument entry, shift, key and layout.
// Past them the temporary information is forgotten and number entry may be closed, even if the
// mode test then declines the row. A row acts in one of three ways: a negative item opens a menu,
// a target that begins with '-' runs the item, and any other target is clicked as a key.
bool shortCutCommand(void *widget, uint32_t key, uint32_t keyCode, bool condition1, bool exitIfInNIM, bool disable,
                     const char *shift, const char *keyForBtnClicked, uint16_t modes, int16_t requiredCalcMode2,
                     int16_t itemForRunFunction) {
  (void)widget;
  // Printed before the shift and mode tests, so a line on the console shows that a row matched the
  // key and the layout, not that it acted.
  if(key == keyCode && condition1 && !disable) {
    printf("\n       shortCutCommand: Disable=%i, Key detected %5i=%5i: exitIfInNIM=%i keyForBtnClicked:%s, calcMode=%i, tam.mode=%i\n",
           disable, (int)key, (int)keyCode, exitIfInNIM, keyForBtnClicked, entryCalcMode(), entryArgumentEntryMode());
  }
  if(disable) {
    return false;
  }
  // While a text argument is being entered, three keys get past this point: the apostrophe and the
  // Up and Down arrows. For any other key each key row declines, so the key is not taken as a
  // command. The rows for these three also have disableInTam false; with true they would already
  // have been declined above.
  if(alphaArgumentEntry() && key != GDK_KEY_apostrophe && key != GDK_KEY_Up && key != GDK_KEY_Down) {
    return false;
  }
  // Targets such as "-01" name no key. The sign alone decides here; the digits after it are not
  // read.
  const bool runsOrOpens = keyForBtnClicked[0] == '-';
  // A shift that is already on narrows the choice. Rows that run an item or open a menu decline,
  // since they have no key to which the shift could apply. Key rows go on if they ask for no shift
  // or for the one that is on. With f on, the row for 's' (shift "", key "09") still clicks, while
  // the row for 'i' (shift "g", key "09") declines.
  if(entryShiftF() || entryShiftG()) {
    const bool shiftFits = shift[0] == 0 || (shift[0] == 'f' && entryShiftF()) || (shift[0] == 'g' && entryShiftG());
    if(runsOrOpens || !shiftFits) {
      return false;
    }
  }
  // Up to here a declining row has changed nothing. Any new test that should decline without a
  // trace belongs above the lines that follow.
  if(key != keyCode || !condition1) {
    return false;
  }
  printf("       shortCutCommand: ");
  entryForgetTemporaryInformation();
  // A row that names CM_NIM as its further mode keeps number entry open, as closing it first could
  // make the row fail its own mode test below.
  if(exitIfInNIM && entryCalcMode() == CM_NIM && requiredCalcMode2 != CM_NIM) {
    printf("       shortCutCommand: Reset mode to NORMAL");
    entryCloseNumberEntry();
  }
  // The sign of the item is looked at before the mode test, so the modes of a row with a negative
  // item are not consulted in this function. It also comes before the click, so a key row given a
  // negative item would open the menu and leave its key alone.
  if(itemForRunFunction < 0) {
    pcKeyActions.openMenu(itemForRunFunction);
    entryRedrawScreen(1);
    return true;
  }
  // This has to follow the closing of number entry: modeAdmitted then judges the row by the mode
  // that closing left behind. If the row declines here, entry is not reopened, and the rows after
  // it in the table meet the changed state.
  if(!modeAdmitted(modes, requiredCalcMode2)) {
    return false;
  }
  if(runsOrOpens) {
    pcKeyActions.runItem(itemForRunFunction);
    entryRedrawScreen(3);
    return true;
  }
  // The click receives the key's name and nothing about a shift, so the flags have to be set
  // before it.
  setRowShift(shift);
  pcKeyActions.click(keyForBtnClicked);
  entryRedrawScreen(2);
  return true;
}

// Differs from shortCutCommand in three ways: it has no exception for the apostrophe and the
// arrows during text argument entry, it does not compare a shift already on with the row's, and it
// never closes number entry. The item is ignored, because what a softkey does is left to
// pcKeyActions.softkey.
bool shortCutFNCommand(void *widget, uint32_t key, uint32_t keyCode, bool condition1, bool disable, const char *shift,
                       const char *keyForBtnClicked, uint16_t modes, int16_t requiredCalcMode2, int16_t itemForRunFunction) {
  (void)widget;
  (void)itemForRunFunction;
  if(key == keyCode && condition1 && !disable) {
    printf("\n       shortCutFNCommand: Disable=%i, Key detected %5i=%5i: keyForBtnClicked:%s, calcMode=%i, tam.mode=%i\n",
           disable, (int)key, (int)keyCode, keyForBtnClicked, entryCalcMode(), entryArgumentEntryMode());
  }
  if(disable || alphaArgumentEntry() || key != keyCode || !condition1) {
    return false;
  }
  entryForgetTemporaryInformation();
  // A target with a sign is no softkey and is declined. As in the key form, the temporary
  // information has already been forgotten when this test or the mode test fails.
  if(!modeAdmitted(modes, requiredCalcMode2) || keyForBtnClicked[0] == '-') {
    return false;
  }
  setRowShift(shift);
  pcKeyActions.softkey(keyForBtnClicked);
  entryRedrawScreen(5);
  return true;
}

// A row whose target is one character names a softkey.
static bool isSoftkeyRow(const shortcutRow_t &row) {
  // "1" is a softkey, while "17" and "-01" have a second character and are not. The first test
  // also rejects an empty text, and keeps the second from reading past its end.
  return row.keyForBtnClicked[0] != 0 && row.keyForBtnClicked[1] == 0;
}

// Both conditions are needed to switch the row off: disableInTam has no effect outside argument
// entry, and a row without it stays available there. The row's exitIfInNIM is not passed on, so
// setting it on a softkey row changes nothing.
static bool trySoftkeyRow(const shortcutRow_t &row, uint32_t key) {
  return shortCutFNCommand(nullptr, key, row.keyCode, shortcutLayoutHolds(row.layouts), row.disableInTam && entryArgumentEntryMode() != 0,
                           row.shift, row.keyForBtnClicked, row.modes, row.requiredCalcMode2, row.itemForRunFunction);
}

// The order of the table matters because a key may occur more than once. 'Q' under a Fyrel layout,
// outside argument entry and in a mode of MODES_A, matches an early LAYOUT_PF row that runs
// ITM_SQUARE. With f on, that row declines because it runs an item, and the later LAYOUT_F row
// clicks key "00" with f still on. Moving the later row up would change the case without a shift.
bool tryShortcutRows(const shortcutRow_t *rows, int count, uint32_t key) {
  for(int i = 0; i < count; i++) {
    const shortcutRow_t &row = rows[i];
    if(isSoftkeyRow(row)) {
      if(trySoftkeyRow(row, key)) {
        return true;
      }
      // A declined softkey row must not fall through to shortCutCommand, which would click its
      // target "1" as if it were a key.
      continue;
    }
    // Layout and argument entry are asked again for each row rather than once before the loop, so
    // every row is judged by the state at its own turn.
    if(shortCutCommand(nullptr, key, row.keyCode, shortcutLayoutHolds(row.layouts), row.exitIfInNIM,
                       row.disableInTam && entryArgumentEntryMode() != 0, row.shift, row.keyForBtnClicked, row.modes,
                       row.requiredCalcMode2, row.itemForRunFunction)) {
      return true;
    }
  }
  return false;
}

// Hands each row to the softkey form without asking isSoftkeyRow, so the table must hold softkey
// rows only: a target such as "17" would reach pcKeyActions.softkey unchanged. arrowShortcutRows
// meets this, while flagShortcutRows does not.
bool trySoftkeyShortcutRows(const shortcutRow_t *rows, int count, uint32_t key) {
  for(int i = 0; i < count; i++) {
    if(trySoftkeyRow(rows[i], key)) {
      return true;
    }
  }
  return false;
}
