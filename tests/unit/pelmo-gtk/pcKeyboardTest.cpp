// The PC keyboard of the window without a display: key symbols and
// modifier states turned into calculator key clicks, softkeys, item runs,
// menus, characters, Ctrl commands and shifts; the character map with its
// dead keys and Greek prefix; and a typed calculation on the real keyboard
// layer.
#include "support/keySequence.h"

#include "core/longIntegerRegisters.h"
#include "core/registerValueConversions.h"
#include "keyboard/calcModes.h"
#include "keyboard/keyboardLayouts.h"
#include "pelmo-gtk/characterMap.h"
#include "pelmo-gtk/commandLine.h"
#include "pelmo-gtk/keyboardShortcuts.h"
#include "pelmo-gtk/pcKeyboard.h"
#include "menus/softmenus.h"
#include "ui/tam.h"

#include <gdk/gdkkeysyms.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> actions;

std::string shiftPrefix(void) {
  return shiftF ? "f " : (shiftG ? "g " : "");
}
void recClick(const char *code)       { actions.push_back(shiftPrefix() + "click " + code); }
void recClickNu(const char *code)     { actions.push_back("nu " + std::string(code)); }
void recSoftkey(const char *code)     { actions.push_back(shiftPrefix() + "soft " + code); }
void recSoftkeyP(const char *code)    { actions.push_back("softP " + std::string(code)); }
void recSoftkeyR(const char *code)    { actions.push_back("softR " + std::string(code)); }
void recRun(int16_t item)             { actions.push_back("run " + std::to_string(item)); }
void recMenu(int16_t menu)            { actions.push_back("menu " + std::to_string(menu)); }
void recChar(int16_t item)            { actions.push_back("char " + std::to_string(item)); }
void recRegister(int16_t item)        { actions.push_back("reg " + std::to_string(item)); }
void recCtrl(char command)            { actions.push_back(std::string("ctrl ") + command); }
void recCursorRight(void)             { actions.push_back("cursorRight"); }

const pcKeyActions_t recorder = {
  recClick, recClickNu, recSoftkey, recSoftkeyP, recSoftkeyR, recRun, recMenu, recChar, recRegister, recCtrl, recCursorRight,
};

std::string ranItem(int16_t item)   { return "run " + std::to_string(item); }
std::string openedMenu(int16_t item)  { return "menu " + std::to_string(-item); }
std::string typedChar(int16_t item)   { return "char " + std::to_string(item); }
std::string enteredRegister(int16_t item)   { return "reg " + std::to_string(item); }

// X as decimal text (long integers through a real).
std::string xValue(void) {
  real34_t x;
  if(getRegisterDataType(REGISTER_X) == dtLongInteger) {
    convertLongIntegerRegisterToReal34(REGISTER_X, &x);
  }
  else if(getRegisterDataType(REGISTER_X) == dtReal34) {
    real34Copy(REGISTER_REAL34_DATA(REGISTER_X), &x);
  }
  else {
    return "type " + std::to_string(getRegisterDataType(REGISTER_X));
  }
  char text[64];
  return real34ToString(&x, text);
}

std::string joined(const std::vector<std::string> &list) {
  std::string text;
  for(const std::string &entry : list) {
    text += (text.empty() ? "" : ", ") + entry;
  }
  return text;
}

class PcKeyboardTest : public KeySequenceTest {
protected:
  void SetUp() override {
    KeySequenceTest::SetUp();
    resetPcKeyboardState();
    testDeadKeys = false;
    swapCtrlCode = false;
    tam.mode = 0;
    catalog = CATALOG_NONE;
    softmenuStackTop = 0;
    shiftF = shiftG = false;
    alphaCase = AC_UPPER;
    actions.clear();
    pcKeyActions = recorder;
  }
  void TearDown() override {
    pcKeyActions = pcKeyDefaultActions;
    resetPcKeyboardState();
    testDeadKeys = false;
    tam.mode = 0;
    KeySequenceTest::TearDown();
  }

  // A Fyrel layout whose active keys 10 and 11 are f and g and whose key
  // 27 is DOWN, as the f_g layout has them.
  static void fyrelShiftKeys(uint8_t model) {
    calcModel = model;
    resetUserLayout();
    kbd_usr[10].primary = ITM_SHIFTf;
    kbd_usr[11].primary = ITM_SHIFTg;
    kbd_usr[27].primary = ITM_DOWN1;
    _setSystemFlag(FLAG_USER);
  }

  // One PC key typed: press and release with the given modifier state; a
  // letter is typed with Shift held when upper case and withShift.
  static std::string type(uint32_t keyval, bool withShift = false, uint32_t state = 0) {
    actions.clear();
    if(withShift) {
      pcKeyPressed(GDK_KEY_Shift_L, 0);
    }
    pcKeyPressed(keyval, state);
    pcKeyReleased(keyval, state);
    if(withShift) {
      pcKeyReleased(GDK_KEY_Shift_L, 0);
    }
    return joined(actions);
  }
};

// --- the main shortcut rows and the fixed normal map --------------------------
struct keyCase {
  uint8_t     model;
  uint32_t    keyval;
  bool        shift;
  std::string expected;
};

TEST_F(PcKeyboardTest, keysOfTheNormalModeByLayout) {
  const uint8_t P = USER_Pelmo, F = USER_Fyrelf_g;
  const keyCase cases[] = {
    // Pelmo letters click the keys of its top rows
    {P, 'a', false, "click 00"}, {P, 'v', false, "click 01"}, {P, 'q', false, "click 02"}, {P, 'o', false, "click 03"},
    {P, 'l', false, "click 04"}, {P, 'x', false, "click 05"}, {P, 'm', false, "click 06"}, {P, 'r', false, "click 07"},
    {P, 'd', false, "click 08"}, {P, 's', false, "click 09"}, {P, 'i', false, "g click 09"}, {P, 'j', false, "g click 09"},
    {P, 'k', false, ranItem(ITM_op_j_pol)}, {P, 'c', false, "click 10"}, {P, 't', false, "click 11"},
    {P, GDK_KEY_apostrophe, false, "f click 05"}, {P, 'G', true, "g click 05"}, {P, 'M', true, openedMenu(MNU_MODE)},
    {P, GDK_KEY_colon, false, "g click 00"}, {P, GDK_KEY_numbersign, false, "g click 01"}, {P, GDK_KEY_quotedbl, false, "g click 01"},
    {P, GDK_KEY_at, false, "g click 03"}, {P, GDK_KEY_eacute, false, "g click 03"}, {P, GDK_KEY_asciicircum, false, "f click 01"},
    {P, GDK_KEY_dollar, false, "g click 02"}, {P, GDK_KEY_ampersand, false, "f click 00"},
    // Fyrel letters follow its own key order
    {F, 'Q', true, ranItem(ITM_SQUARE)}, {F, 'q', false, "click 01"}, {F, 'v', false, "click 02"}, {F, 'Y', true, ranItem(ITM_YX)},
    {F, 'o', false, "click 04"}, {F, 'l', false, "click 05"}, {F, 'm', false, "click 06"}, {F, 'r', false, "click 07"},
    {F, 'd', false, "click 08"}, {F, GDK_KEY_greater, false, ranItem(ITM_DRG)}, {F, 'a', false, ranItem(ITM_SIGMAPLUS)},
    {F, 'x', false, "click 17"}, {F, GDK_KEY_apostrophe, false, "f click 17"}, {F, 'G', true, "g click 17"},
    {F, 'M', true, openedMenu(MNU_PREF)}, {F, 's', false, ranItem(ITM_sin)}, {F, 'c', false, ranItem(ITM_cos)}, {F, 't', false, ranItem(ITM_tan)},
    {F, 'i', false, "f click 00"}, {F, 'k', false, "f click 01"}, {F, GDK_KEY_colon, false, "g click 34"},
    {F, GDK_KEY_numbersign, false, "g click 05"}, {F, GDK_KEY_asciicircum, false, "click 03"}, {F, GDK_KEY_ampersand, false, "g click 04"},
    {F, GDK_KEY_dollar, false, "g click 02"},
    // rows of both layouts
    {P, GDK_KEY_Tab, false, "click 13"}, {F, 'w', false, "click 13"}, {P, 'n', false, "click 14"}, {F, 'e', false, "click 15"},
    {P, 'X', true, ranItem(KEY_COMPLEX)}, {F, 'R', true, ranItem(ITM_toREC2)}, {P, 'P', true, ranItem(ITM_toPOL2)}, {F, 'p', false, ranItem(ITM_CONSTpi)},
    {P, 'V', true, ranItem(ITM_1ONX)}, {P, 'y', false, ranItem(ITM_XTHROOT)}, {P, 'C', true, ranItem(ITM_arccos)}, {P, 'S', true, ranItem(ITM_arcsin)},
    {P, 'T', true, ranItem(ITM_arctan)}, {P, 'L', true, ranItem(ITM_EXP)}, {P, 'O', true, ranItem(ITM_10x)}, {P, 'Q', true, ranItem(ITM_SQUARE)},
    {P, 'D', true, ranItem(ITM_Rup)}, {P, 'I', true, openedMenu(MNU_DISP)}, {F, 'J', true, openedMenu(MNU_EXP)}, {P, 'K', true, openedMenu(MNU_STK)},
    {F, 'F', true, openedMenu(MNU_PREFIX)}, {P, GDK_KEY_percent, false, ranItem(ITM_PC)}, {F, GDK_KEY_exclam, false, ranItem(ITM_XFACT)},
    {P, 'U', true, ranItem(ITM_USERMODE)}, {P, 'A', true, ranItem(ITM_ARG)}, {P, 'Z', true, ranItem(ITM_MAGNITUDE)},
    {F, GDK_KEY_bar, false, ranItem(ITM_MAGNITUDE)}, {P, GDK_KEY_asciitilde, false, ranItem(ITM_MAGNITUDE)},
    {P, GDK_KEY_F7, false, ranItem(ITM_SI_n)}, {P, GDK_KEY_F8, false, ranItem(ITM_SI_u)}, {F, GDK_KEY_F9, false, ranItem(ITM_SI_m)},
    {F, GDK_KEY_F10, false, ranItem(ITM_SI_k)}, {P, GDK_KEY_F11, false, ranItem(ITM_SI_M)}, {P, 'W', true, ranItem(ITM_LASTX)},
    {F, GDK_KEY_equal, false, ranItem(ITM_dotD)}, {P, 'E', true, ranItem(CST_09)}, {P, 'N', true, "f click 35"}, {F, 'b', false, ranItem(ITM_LBL)},
    {P, 'u', false, "f click 16"}, {P, 'H', true, openedMenu(MNU_HOME)}, {F, 'B', true, openedMenu(MNU_MyMenu)}, {P, GDK_KEY_less, false, ranItem(ITM_RTN)},
    {F, GDK_KEY_twosuperior, false, ranItem(ITM_SQUARE)}, {P, GDK_KEY_backslash, false, "click 35"}, {F, GDK_KEY_grave, false, "click 35"},
    {P, 'z', false, "click 35"},
    // the fixed map of the normal mode
    {P, '7', false, "click 18"}, {P, GDK_KEY_KP_8, false, "click 19"}, {F, '9', false, "click 20"}, {P, '4', false, "click 23"},
    {P, GDK_KEY_KP_5, false, "click 24"}, {P, '6', false, "click 25"}, {P, '1', false, "click 28"}, {P, '2', false, "click 29"},
    {P, GDK_KEY_KP_3, false, "click 30"}, {P, '0', false, "click 33"}, {P, GDK_KEY_period, false, "click 34"},
    {P, GDK_KEY_KP_Decimal, false, "click 34"}, {P, GDK_KEY_comma, false, "click 34"}, {P, GDK_KEY_slash, false, "click 21"},
    {F, GDK_KEY_KP_Divide, false, "click 21"}, {P, GDK_KEY_asterisk, false, "click 26"}, {P, GDK_KEY_KP_Multiply, false, "click 26"},
    {P, GDK_KEY_minus, false, "click 31"}, {P, GDK_KEY_KP_Subtract, false, "click 31"}, {P, GDK_KEY_plus, false, "click 36"},
    {F, GDK_KEY_KP_Add, false, "click 36"}, {P, GDK_KEY_Return, false, "click 12"}, {F, GDK_KEY_KP_Enter, false, "click 12"},
    {P, GDK_KEY_BackSpace, false, "click 16"}, {P, GDK_KEY_Escape, false, "click 32"}, {P, GDK_KEY_Up, false, "click 17"},
    {F, GDK_KEY_Up, false, "click 22"}, {P, GDK_KEY_Down, false, "click 22"}, {F, GDK_KEY_Down, false, "click 27"},
    {P, GDK_KEY_Left, false, "soft 5"}, {F, GDK_KEY_Right, false, "soft 6"}, {P, GDK_KEY_F3, false, "softP 3, softR 3"},
    {F, GDK_KEY_F6, false, "softP 6, softR 6"}, {P, GDK_KEY_Delete, false, ""}, {P, GDK_KEY_Home, false, ""},
    {P, GDK_KEY_End, false, ""}, {P, GDK_KEY_question, false, ""}, {F, GDK_KEY_question, false, ""},
    {USER_Fyrelfg_bk, GDK_KEY_question, false, "click 11"}, {USER_Fyrelbk_fg, GDK_KEY_question, false, "click 10"},
    // the other layouts have no shortcuts
    {USER_Oxmor, 'a', false, ""}, {USER_Oxmor, 's', false, ""}, {USER_Oxmor, '7', false, "click 18"},
    {USER_Oxmor, GDK_KEY_Return, false, "click 12"}, {USER_Ilvo, 'n', false, "click 14"},
  };
  for(const keyCase &c : cases) {
    SCOPED_TRACE("model " + std::to_string(c.model) + " key " + std::to_string(c.keyval));
    calcModel = c.model;
    shiftF = shiftG = false;
    EXPECT_EQ(type(c.keyval, c.shift), c.expected);
  }
}

// Caps Lock does not count: a letter's case is the Shift key's.
TEST_F(PcKeyboardTest, letterCaseComesFromTheShiftKey) {
  calcModel = USER_Pelmo;
  EXPECT_EQ(type('A'), "click 00");             // Caps Lock on, no Shift: the a row
  EXPECT_EQ(type('a', true), ranItem(ITM_ARG));     // Shift held (Caps Lock off or on)
  EXPECT_EQ(type('A', true), ranItem(ITM_ARG));
}

// While a shift is pending, item and menu rows decline and key rows click
// under the pending shift; a row's own shift must match it.
TEST_F(PcKeyboardTest, pendingShiftLetsOnlyKeyRowsAct) {
  calcModel = USER_Pelmo;
  shiftF = true;
  EXPECT_EQ(type('p'), "");
  shiftF = true;
  EXPECT_EQ(type('m'), "f click 06");
  shiftF = true;
  EXPECT_EQ(type(GDK_KEY_apostrophe), "f click 05");   // its own shift is f
  shiftF = false;
  shiftG = true;
  EXPECT_EQ(type(GDK_KEY_apostrophe), "");             // g pending: declines
  shiftG = true;
  EXPECT_EQ(type('I', true), "");                       // menu rows too
  calcModel = USER_Fyrelf_g;
  shiftG = false;
  shiftF = true;
  EXPECT_EQ(type('Q', true), "f click 00");             // the later F row clicks
}

// Menu rows ignore the mode mask; argument entry stops the rows marked so.
TEST_F(PcKeyboardTest, modesAndArgumentEntry) {
  calcModel = USER_Pelmo;
  calcMode = CM_TIMER;
  EXPECT_EQ(type('I', true), openedMenu(MNU_DISP));
  EXPECT_EQ(type('a'), "click 00");     // mask c holds CM_TIMER
  EXPECT_EQ(type('v'), "");             // mask a does not
  calcMode = CM_NORMAL;
  tam.mode = TM_VALUE;
  EXPECT_EQ(type('U', true), ranItem(ITM_USERMODE));   // mask e, no T flag
  EXPECT_EQ(type('a'), "");                        // T: declines, and no fixed key
  EXPECT_EQ(type('5'), "nu 24");                   // the alpha map during argument entry
  EXPECT_EQ(type(GDK_KEY_F3), "soft 3");           // clicked at the press, the release does nothing
  tam.mode = 0;
  calcMode = CM_ASSIGN;
  itemToBeAssigned = 0;
  EXPECT_EQ(type('i'), "g click 09");              // mask b holds CM_ASSIGN
  itemToBeAssigned = ITM_sin;
  EXPECT_EQ(type('i'), "");
  itemToBeAssigned = 0;
  calcMode = CM_NORMAL;
}

// Number entry is closed first by the rows that say so.
TEST_F(PcKeyboardTest, numberEntryIsClosedBeforeTheRow) {
  pcKeyActions = pcKeyDefaultActions;
  calcModel = USER_Pelmo;
  pcKeyPressed('2', 0);
  pcKeyReleased('2', 0);
  ASSERT_EQ(calcMode, CM_NIM);
  pcKeyActions = recorder;
  EXPECT_EQ(type('x'), "click 05");    // x keeps number entry open
  EXPECT_EQ(calcMode, CM_NIM);
  EXPECT_EQ(type('s'), "click 09");
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_EQ(xValue(), "2");
}

// --- argument entry, menus and softkeys ----------------------------------------
TEST_F(PcKeyboardTest, storeRecallAndFlagArgumentEntry) {
  calcModel = USER_Pelmo;
  tam.mode = TM_STORCL;
  EXPECT_EQ(type(GDK_KEY_plus), "click 36");
  EXPECT_EQ(type(GDK_KEY_asterisk), "click 26");
  EXPECT_EQ(type(GDK_KEY_Right), "soft 1");
  EXPECT_EQ(type(GDK_KEY_Up), "click 17");
  EXPECT_EQ(type('x'), enteredRegister(ITM_REG_X));
  EXPECT_EQ(type('L', true), enteredRegister(ITM_REG_L));
  EXPECT_EQ(type('k'), enteredRegister(ITM_REG_K));
  EXPECT_EQ(type('w'), enteredRegister(ITM_REG_W));
  calcModel = USER_Fyrelf_g;
  EXPECT_EQ(type(GDK_KEY_Down), "click 27");
  tam.mode = TM_FLAGR;
  EXPECT_EQ(type(GDK_KEY_Up), "click 22");
  calcModel = USER_Pelmo;
  EXPECT_EQ(type(GDK_KEY_Down), "click 22");
}

TEST_F(PcKeyboardTest, arrowsOnSoftkeysInTheEquationEditor) {
  calcModel = USER_Pelmo;
  calcMode = CM_EIM;
  softmenuStackTop = -MNU_EQ_EDIT;
  EXPECT_EQ(type(GDK_KEY_Left), "soft 5");
  EXPECT_EQ(type(GDK_KEY_Right), "soft 6");
  calcMode = CM_NORMAL;
  softmenuStackTop = -MNU_M_EDIT;
  EXPECT_EQ(type(GDK_KEY_Up), "click 17");   // the rows decline here; the fixed map acts
  softmenuStackTop = 0;
}

// --- alpha typing -----------------------------------------------------------------
TEST_F(PcKeyboardTest, alphaEntryTypesCharactersAndInvertsTheCase) {
  calcModel = USER_Pelmo;
  calcMode = CM_AIM;
  alphaCase = AC_UPPER;
  EXPECT_EQ(type('a'), typedChar(ITM_A));
  EXPECT_EQ(alphaCase, AC_UPPER);
  EXPECT_EQ(type('A', true), typedChar(ITM_a));
  EXPECT_EQ(alphaCase, AC_UPPER);
  alphaCase = AC_LOWER;
  EXPECT_EQ(type('a'), typedChar(ITM_a));
  EXPECT_EQ(type('A', true), typedChar(ITM_A));
  EXPECT_EQ(alphaCase, AC_LOWER);
  EXPECT_EQ(type('1'), typedChar(ITM_1));
  EXPECT_EQ(type('f'), typedChar(ITM_f));            // no typed f in alpha entry
  EXPECT_EQ(type(GDK_KEY_eacute), typedChar(ITM_e_ACUTE));
  // keys without a character go on to the alpha map
  EXPECT_EQ(type(GDK_KEY_Return), "click 12");
  EXPECT_EQ(type(GDK_KEY_Escape), "click 32");
  EXPECT_EQ(type(GDK_KEY_BackSpace), "click 16");
  EXPECT_EQ(type(GDK_KEY_Home), "click 17");
  EXPECT_EQ(type(GDK_KEY_End), "click 22");
  EXPECT_EQ(type(GDK_KEY_Delete), "cursorRight, click 16");
  EXPECT_EQ(type(GDK_KEY_Up), "soft 1");
  EXPECT_EQ(type(GDK_KEY_Down), "soft 2");
  EXPECT_EQ(type(GDK_KEY_Left), "soft 5");
  EXPECT_EQ(type(GDK_KEY_F2), "soft 2, softR 2");
  softmenuStackTop = -MNU_ALPHAMATH;       // a paging menu
  EXPECT_EQ(type(GDK_KEY_Up), "click 17");
  EXPECT_EQ(type(GDK_KEY_F4), "softP 4, softR 4");
  softmenuStackTop = 0;
  // a dead key waits for its letter
  EXPECT_EQ(type(GDK_KEY_dead_acute), "");
  EXPECT_EQ(type('e'), typedChar(ITM_e_ACUTE));
}

TEST_F(PcKeyboardTest, catalogsTakeLettersAndTypedFStillShifts) {
  fyrelShiftKeys(USER_Fyrelf_g);
  calcMode = CM_NORMAL;
  catalog = CATALOG_FCNS;
  EXPECT_EQ(type('f'), "click 10, " + typedChar(ITM_F));
  catalog = CATALOG_NONE;
}

// --- Shift and Control alone, Ctrl commands, AltGr ------------------------------------
TEST_F(PcKeyboardTest, loneShiftIsFAndLoneControlIsG) {
  calcModel = USER_Pelmo;
  EXPECT_EQ(type(GDK_KEY_Shift_L), "click 27");          // the f/g key of the layout
  actions.clear();
  pcKeyPressed(GDK_KEY_Control_L, 0);
  pcKeyReleased(GDK_KEY_Control_L, PC_CONTROL_MASK);
  EXPECT_EQ(joined(actions), "");
  EXPECT_TRUE(shiftG);                                   // toggled directly
  EXPECT_FALSE(shiftF);
  shiftG = false;

  fyrelShiftKeys(USER_Fyrelf_g);
  EXPECT_EQ(type(GDK_KEY_Shift_R), "click 10");
  actions.clear();
  pcKeyPressed(GDK_KEY_Control_R, 0);
  pcKeyReleased(GDK_KEY_Control_R, PC_CONTROL_MASK);
  EXPECT_EQ(joined(actions), "click 11");
  EXPECT_EQ(type('f'), "click 10");                      // typed f and g
  EXPECT_EQ(type('g'), "click 11");
  // Shift with a letter in between is no lone Shift
  EXPECT_EQ(type('A', true), ranItem(ITM_ARG));
}

TEST_F(PcKeyboardTest, ctrlCommands) {
  calcModel = USER_Pelmo;
  const struct { uint32_t key; const char *expected; } cases[] = {
    {'h', "ctrl h"}, {'M', "ctrl m"}, {'s', "ctrl s"}, {'c', "ctrl c"}, {'X', "ctrl c"}, {'x', "ctrl c"}, {'d', "ctrl d"}, {'A', "ctrl a"},
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(c.key);
    actions.clear();
    pcKeyPressed(GDK_KEY_Control_L, 0);
    pcKeyPressed(c.key, PC_CONTROL_MASK);
    pcKeyReleased(c.key, PC_CONTROL_MASK);
    pcKeyReleased(GDK_KEY_Control_L, PC_CONTROL_MASK);
    EXPECT_EQ(joined(actions), c.expected);
    EXPECT_FALSE(shiftG) << "the Control release after a command is no lone Control";
  }
  // Control with keys that are no command (Ctrl+V of a paste, Ctrl+Q, a
  // digit) is a combination, not a lone Control: the keys do
  // nothing and the release sets no g.
  for(const uint32_t key : {(uint32_t)'v', (uint32_t)'q', (uint32_t)'7'}) {
    SCOPED_TRACE(key);
    actions.clear();
    pcKeyPressed(GDK_KEY_Control_L, 0);
    pcKeyPressed(key, PC_CONTROL_MASK);
    pcKeyReleased(key, PC_CONTROL_MASK);
    pcKeyReleased(GDK_KEY_Control_L, PC_CONTROL_MASK);
    EXPECT_EQ(joined(actions), "");
    EXPECT_FALSE(shiftG);
    EXPECT_FALSE(shiftF);
  }
  // The next Control alone is a lone Control again, and so is one held
  // until it repeats.
  pcKeyPressed(GDK_KEY_Control_L, 0);
  pcKeyReleased(GDK_KEY_Control_L, PC_CONTROL_MASK);
  EXPECT_TRUE(shiftG);
  shiftG = false;
  pcKeyPressed(GDK_KEY_Control_R, 0);
  pcKeyPressed(GDK_KEY_Control_R, PC_CONTROL_MASK);
  pcKeyReleased(GDK_KEY_Control_R, PC_CONTROL_MASK);
  EXPECT_TRUE(shiftG);
  shiftG = false;
  // Auto-repeat of Control: the press with the Control bit does not count
  // as a new Control; with --swapctrlcode the bit reads the other way.
  actions.clear();
  pcKeyPressed(GDK_KEY_Control_L, 0);
  pcKeyPressed(GDK_KEY_Control_L, PC_CONTROL_MASK);
  pcKeyPressed('c', PC_CONTROL_MASK);
  EXPECT_EQ(joined(actions), "ctrl c");
  pcKeyReleased(GDK_KEY_Control_L, PC_CONTROL_MASK);
  resetPcKeyboardState();
  swapCtrlCode = true;
  actions.clear();
  pcKeyPressed(GDK_KEY_Control_L, 0);   // without the bit: taken as the repeat
  pcKeyPressed('c', 0);
  EXPECT_EQ(joined(actions), "ctrl c");
  swapCtrlCode = false;
}

TEST_F(PcKeyboardTest, altGrClearsShiftsAndModifiers) {
  calcModel = USER_Pelmo;
  pcKeyPressed(GDK_KEY_Control_L, 0);
  shiftF = true;
  actions.clear();
  pcKeyPressed(GDK_KEY_Alt_R, PC_MOD2_MASK);
  EXPECT_FALSE(shiftF);
  EXPECT_FALSE(shiftG);
  EXPECT_EQ(CTRL_State, 0u);
  EXPECT_EQ(joined(actions), "");
  EXPECT_EQ(type('a'), "click 00");   // Control no longer counts as held
}

// --- the character map ---------------------------------------------------------------
TEST_F(PcKeyboardTest, characterRangesAndTable) {
  const struct { uint32_t key; int16_t item; } cases[] = {
    {'0', ITM_0}, {'9', ITM_9}, {'A', ITM_A}, {'Z', ITM_Z}, {'a', ITM_a}, {'z', ITM_z}, {GDK_KEY_KP_7, ITM_7},
    {GDK_KEY_KP_Multiply, ITM_ASTERISK}, {GDK_KEY_KP_Add, ITM_PLUS}, {GDK_KEY_KP_Separator, ITM_COMMA},
    {GDK_KEY_KP_Subtract, ITM_MINUS}, {GDK_KEY_KP_Decimal, ITM_PERIOD}, {GDK_KEY_KP_Divide, ITM_SLASH},
    {' ', ITM_SPACE}, {'!', ITM_EXCLAMATION_MARK}, {'\'', ITM_QUOTE}, {'(', ITM_LEFT_PARENTHESIS}, {'/', ITM_SLASH},
    {':', ITM_COLON}, {';', ITM_SEMICOLON}, {'=', ITM_EQUAL}, {'?', ITM_QUESTION_MARK}, {'@', ITM_AT},
    {0x1002082, ITM_SUB_2}, {0x1002089, ITM_SUB_9}, {0x100221a, ITM_SQUARE_ROOT},
    {GDK_KEY_Amacron, ITM_A_MACRON}, {GDK_KEY_ssharp, ITM_S_SHARP}, {GDK_KEY_EuroSign, ITM_EURO}, {GDK_KEY_mu, ITM_MICRO},
    {GDK_KEY_jot, ITM_RING}, {GDK_KEY_multiply, ITM_CROSS}, {GDK_KEY_bracketleft, ITM_LEFT_SQUARE_BRACKET},
    {GDK_KEY_asciicircum, ITM_CIRCUMFLEX}, {GDK_KEY_ninesuperior, ITM_SUP_9}, {GDK_KEY_idotless, ITM_i_DOTLESS},
    {GDK_KEY_Escape, 0}, {GDK_KEY_BackSpace, 0}, {GDK_KEY_Return, 0}, {GDK_KEY_Up, 0}, {GDK_KEY_Left, 0},
    {GDK_KEY_Shift_L, 0}, {GDK_KEY_Hyper_R, 0}, {GDK_KEY_F1, 0}, {GDK_KEY_F14, 0}, {GDK_KEY_Begin, 0},
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(_keyCodeFromGdkKey(c.key), c.item);
  }
  EXPECT_EQ(_keyCodeFromGdkKey(GDK_KEY_grave), ITM_NQUOTE);
  EXPECT_EQ(_keyCodeFromGdkKey(GDK_KEY_Tab), ITM_CR);
  setSystemFlag(FLAG_MULTx);
  EXPECT_EQ(_keyCodeFromGdkKey(GDK_KEY_asterisk), ITM_CROSS);
  clearSystemFlag(FLAG_MULTx);
  EXPECT_EQ(_keyCodeFromGdkKey(GDK_KEY_asterisk), ITM_DOT);
  EXPECT_EQ(_keyCodeFromGdkKey(GDK_KEY_KP_Multiply), ITM_ASTERISK);
  // Every row of the table is reached by its own key symbol, unless an
  // earlier row has the same symbol.
  for(int i = 0; i < GDK_KEY_MAP_ROWS; i++) {
    int first = i;
    for(int j = 0; j < i; j++) {
      if(gdkKeyMap[j].gdkKey == gdkKeyMap[i].gdkKey) {
        first = j;
        break;
      }
    }
    EXPECT_EQ(_getGdkKeyItem(gdkKeyMap[i].gdkKey), gdkKeyMap[first].item) << "row " << i;
  }
  EXPECT_EQ(gdkKeyMap[GDK_KEY_MAP_ROWS].item, 0);
}

TEST_F(PcKeyboardTest, deadKeysAndTheGreekPrefix) {
  struct step { uint32_t key; int16_t item; };
  const struct { bool deadKeys; std::vector<step> steps; } cases[] = {
    {false, {{GDK_KEY_dead_acute, -1}, {'e', ITM_e_ACUTE}}},
    {false, {{GDK_KEY_dead_acute, -1}, {'b', ITM_b}, {'e', ITM_e}}},
    {false, {{GDK_KEY_dead_acute, -1}, {'5', ITM_5}}},
    {false, {{GDK_KEY_dead_circumflex, -1}, {' ', ITM_CIRCUMFLEX}}},
    {false, {{GDK_KEY_dead_tilde, -1}, {' ', ITM_TILDE}}},
    {false, {{GDK_KEY_dead_abovering, -1}, {' ', ITM_RING}}},
    {false, {{GDK_KEY_dead_abovedot, -1}, {'Z', ITM_Z_DOT}}},
    {false, {{GDK_KEY_dead_abovedot, -1}, {'I', ITM_I_DOT}}},
    {false, {{GDK_KEY_dead_cedilla, -1}, {'c', ITM_c_CEDILLA}}},
    {false, {{GDK_KEY_dead_stroke, -1}, {'h', ITM_h_STROKE}}},
    {false, {{GDK_KEY_dead_diaeresis, -1}, {GDK_KEY_Shift_L, 0}, {GDK_KEY_Left, 0}, {'U', ITM_U_DIARESIS}}},
    {false, {{GDK_KEY_dead_grave, -1}, {GDK_KEY_dead_macron, -1}, {'a', ITM_a_MACRON}}},
    {false, {{GDK_KEY_dead_caron, 0}, {'c', ITM_c}}},
    {false, {{GDK_KEY_F12, -1}, {'g', ITM_gamma}}},
    {false, {{GDK_KEY_F12, -1}, {'G', ITM_GAMMA}}},
    {false, {{GDK_KEY_F12, -1}, {'c', ITM_gamma}}},
    {false, {{GDK_KEY_F12, -1}, {'U', ITM_THETA}}},
    {false, {{GDK_KEY_F12, -1}, {'q', ITM_omicron}}},
    {false, {{GDK_KEY_F12, -1}, {'7', ITM_7}, {'a', ITM_a}}},
    {false, {{GDK_KEY_F12, -1}, {GDK_KEY_F12, -1}, {'p', ITM_pi}}},
    {false, {{'\'', ITM_QUOTE}}},
    {true,  {{'\'', -1}, {'\'', ITM_QUOTE}}},
    {true,  {{'`', -1}, {'`', ITM_NQUOTE}}},
    {true,  {{'\'', -1}, {'e', ITM_e_ACUTE}}},
    {true,  {{'/', -1}, {'o', ITM_o_STROKE}}},
    {true,  {{'~', -1}, {'n', ITM_n_TILDE}}},
    {true,  {{'^', -1}, {'^', ITM_CIRCUMFLEX}}},
    {true,  {{GDK_KEY_F12, -1}, {GDK_KEY_F12, 0}, {'a', ITM_a}}},
  };
  for(const auto &c : cases) {
    testDeadKeys = c.deadKeys;
    deadKey = 0;
    for(size_t i = 0; i < c.steps.size(); i++) {
      SCOPED_TRACE("step " + std::to_string(i) + " key " + std::to_string(c.steps[i].key) + (c.deadKeys ? " --deadkeys" : ""));
      EXPECT_EQ(_keyCodeFromGdkKey(c.steps[i].key), c.steps[i].item);
    }
    EXPECT_EQ(deadKey, 0u);
  }
  testDeadKeys = false;
}

// The accents that change each base character (a base not listed keeps
// every accent off). The small i has its dot already: the dot above leaves
// it as it is.
TEST_F(PcKeyboardTest, accentTable) {
  const struct { int16_t base; const char *accents; } offered[] = {
    {ITM_A, "macron acute breve grave diaeresis tilde circumflex ogonek ring"}, {ITM_C, "acute cedilla"}, {ITM_D, "stroke"},
    {ITM_E, "macron acute breve grave diaeresis circumflex ogonek dot"}, {ITM_G, "breve"},
    {ITM_I, "macron acute breve grave diaeresis circumflex ogonek dot"}, {ITM_L, "acute stroke"}, {ITM_N, "acute tilde"},
    {ITM_O, "macron acute breve grave diaeresis tilde circumflex stroke"}, {ITM_R, "acute"}, {ITM_S, "acute cedilla"},
    {ITM_T, "cedilla"}, {ITM_U, "macron acute breve grave diaeresis tilde circumflex ogonek ring"}, {ITM_W, "circumflex"},
    {ITM_Y, "acute diaeresis circumflex"}, {ITM_Z, "acute dot"},
    {ITM_a, "macron acute breve grave diaeresis tilde circumflex ogonek ring"}, {ITM_c, "acute cedilla"}, {ITM_d, "stroke"},
    {ITM_e, "macron acute breve grave diaeresis circumflex ogonek dot"}, {ITM_g, "breve"}, {ITM_h, "stroke"},
    {ITM_i, "macron acute breve grave diaeresis circumflex ogonek"}, {ITM_l, "acute stroke"}, {ITM_n, "acute tilde"},
    {ITM_o, "macron acute breve grave diaeresis tilde circumflex stroke"}, {ITM_r, "acute"}, {ITM_s, "acute cedilla"},
    {ITM_t, "cedilla"}, {ITM_u, "macron acute breve grave diaeresis tilde circumflex ogonek ring"}, {ITM_w, "circumflex"},
    {ITM_x, "circumflex"}, {ITM_y, "acute diaeresis circumflex"}, {ITM_z, "acute dot"},
    {ITM_SPACE, "tilde circumflex ring dot"}, {ITM_B, ""}, {ITM_b, ""}, {ITM_5, ""},
  };
  const struct { const char *name; uint32_t key; } accents[] = {
    {"macron", GDK_KEY_dead_macron}, {"acute", GDK_KEY_dead_acute}, {"breve", GDK_KEY_dead_breve}, {"grave", GDK_KEY_dead_grave},
    {"diaeresis", GDK_KEY_dead_diaeresis}, {"tilde", GDK_KEY_dead_tilde}, {"circumflex", GDK_KEY_dead_circumflex},
    {"ogonek", GDK_KEY_dead_ogonek}, {"ring", GDK_KEY_dead_abovering}, {"cedilla", GDK_KEY_dead_cedilla},
    {"stroke", GDK_KEY_dead_stroke}, {"dot", GDK_KEY_dead_abovedot},
  };
  for(const auto &o : offered) {
    const std::string list = std::string(" ") + o.accents + " ";
    for(const auto &a : accents) {
      SCOPED_TRACE(std::to_string(o.base) + " " + a.name);
      deadKey = a.key;
      const int16_t result = _getDeadKeyItem(o.base);
      if(list.find(std::string(" ") + a.name + " ") != std::string::npos) {
        EXPECT_NE(result, o.base);
        EXPECT_GT(result, 0);
      }
      else {
        EXPECT_EQ(result, o.base);
      }
    }
  }
  deadKey = 0;
  EXPECT_EQ(deadKeysMap[DEAD_KEYS_MAP_ROWS].item, 0);
}

// --- the real keyboard layer ---------------------------------------------------------
// 12 Return 3 + typed on the PC keyboard leave 15 in X.
TEST_F(PcKeyboardTest, typedCalculationReachesTheCalculator) {
  pcKeyActions = pcKeyDefaultActions;
  for(uint8_t model : {USER_Pelmo, USER_Fyrelf_g}) {
    SCOPED_TRACE(model);
    calcModel = model;
    calcModeNormal();
    setStack("0", "0", "0", "0");
    for(uint32_t key : {(uint32_t)'1', (uint32_t)'2', (uint32_t)GDK_KEY_Return, (uint32_t)'3', (uint32_t)'+'}) {
      pcKeyPressed(key, 0);
      pcKeyReleased(key, 0);
    }
    EXPECT_NE(calcMode, CM_NIM);
    EXPECT_EQ(xValue(), "15");
    // the keypad
    for(uint32_t key : {(uint32_t)GDK_KEY_KP_4, (uint32_t)GDK_KEY_KP_Multiply}) {
      pcKeyPressed(key, 0);
      pcKeyReleased(key, 0);
    }
    EXPECT_EQ(xValue(), "60");
  }
}

// Under the Pelmo layout a lone Shift clicks the f/g key, which the
// keyboard layer turns into a pending f.
TEST_F(PcKeyboardTest, loneShiftReachesTheShiftKey) {
  pcKeyActions = pcKeyDefaultActions;
  calcModel = USER_Pelmo;
  pcKeyPressed(GDK_KEY_Shift_L, 0);
  pcKeyReleased(GDK_KEY_Shift_L, 0);
  EXPECT_TRUE(shiftF);
  EXPECT_FALSE(shiftG);
}

}  // namespace

// The PC keys of the calculator's functions click the key that holds the
// function in the model's built-in layout: the editions move UP, DOWN, the
// operators and EXIT (codes from the layout tables of each model).
TEST_F(PcKeyboardTest, functionKeysFollowTheModelsLayout) {
  static const struct {
    uint8_t     model;
    uint32_t    keyval;
    const char *code;
    int16_t     item;
  } cases[] = {
    {USER_Ilvo,  GDK_KEY_Up, "22", ITM_UP1},      {USER_Ilvo,  GDK_KEY_Down, "27", ITM_DOWN1},
    {USER_Mofra, GDK_KEY_Up, "22", ITM_UP1},      {USER_Mofra, GDK_KEY_Down, "27", ITM_DOWN1},
    {USER_Zarn,  GDK_KEY_Up, "05", ITM_UP1},      {USER_Zarn,  GDK_KEY_Down, "11", ITM_DOWN1},
    {USER_Yelt,  GDK_KEY_Up, "26", ITM_UP1},      {USER_Yelt,  GDK_KEY_Down, "31", ITM_DOWN1},
    {USER_Yelt,  '/', "32", ITM_DIV},             {USER_Yelt,  GDK_KEY_KP_Divide, "32", ITM_DIV},
    {USER_Yelt,  '+', "22", ITM_ADD},             {USER_Yelt,  '-', "17", ITM_SUB},
    {USER_Yelt,  '*', "27", ITM_MULT},            {USER_Yelt,  GDK_KEY_Escape, "36", ITM_EXIT1},
    {USER_Yelt,  GDK_KEY_Return, "12", ITM_ENTER}, {USER_Yelt, GDK_KEY_BackSpace, "16", ITM_BACKSPACE},
    {USER_Zarn,  '/', "21", ITM_DIV},             {USER_Zarn,  GDK_KEY_Escape, "32", ITM_EXIT1},
    {USER_Oxmor, GDK_KEY_Up, "17", ITM_UP1},      {USER_Oxmor, '+', "36", ITM_ADD},
    {USER_Fyrelbk_fg, GDK_KEY_Down, "27", ITM_DOWN1}, {USER_Fyrelfg_g, GDK_KEY_Up, "22", ITM_UP1},
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.model) + " " + std::to_string(c.keyval));
    calcModel = c.model;
    resetUserLayout();
    EXPECT_EQ(type(c.keyval), std::string("click ") + c.code);
    EXPECT_EQ(builtInLayout()[atoi(c.code)].primary, c.item) << "the key holds the function";
  }
  // the digits keep their codes on every model
  for(uint8_t model : {USER_Ilvo, USER_Mofra, USER_Zarn, USER_Yelt}) {
    calcModel = model;
    resetUserLayout();
    EXPECT_EQ(type('7'), "click 18");
    EXPECT_EQ(type('0'), "click 33");
  }
}
