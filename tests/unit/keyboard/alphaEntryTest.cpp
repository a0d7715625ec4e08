// Alpha entry: typing at the cursor, closing into X, the sub- and
// superscript forms, the alpha-key mappings, the text cursor, CLA and CLN,
// and the routing of character items into the entry buffers by mode.
#include "support/keySequence.h"
#include "support/screenPictures.h"

#include "keyboard/alphaEntry.h"
#include "core/charString.h"
#include "core/glyphNames.h"
#include "core/sort.h"
#include "keyboard/calcModes.h"
#include "keyboard/entryRouting.h"
#include "keyboard/numberEntry.h"
#include "menus/softkeyPress.h"
#include "menus/softmenus.h"
#include "solver/equation.h"
#include "ui/tam.h"

#include <string>

namespace {

class AlphaEntryTest : public KeySequenceTest {
protected:
  void SetUp() override {
    KeySequenceTest::SetUp();
    scrLock   = NC_NORMAL;
    nextChar  = NC_NORMAL;
    alphaCase = AC_UPPER;
    catalog   = CATALOG_NONE;
    fnKeyInCatalog = false;
    combinationFonts = 2;
  }

  void TearDown() override {
    tam.mode  = 0;
    tam.alpha = false;
    calcModeNormal();
    aimBuffer[0] = 0;
    KeySequenceTest::TearDown();
  }

  // Alpha entry begun and the items typed through the router.
  static void typeAlpha(std::initializer_list<uint16_t> items) {
    for(const uint16_t item : items) {
      addItemToBuffer(item);
    }
  }

  static std::string stringInX(void) {
    return getRegisterDataType(REGISTER_X) == dtString ? std::string(REGISTER_STRING_DATA(REGISTER_X)) : "type " + std::to_string(getRegisterDataType(REGISTER_X));
  }
};

// ---- Beginning and closing ----------------------------------------------------

TEST_F(AlphaEntryTest, AWordTypedAndClosedIsAStringInXAboveTheLiftedStack) {
  setStack("1", "2", "3", "4");
  fnAim(NOPARAM);
  ASSERT_EQ(calcMode, CM_AIM);
  EXPECT_TRUE(getSystemFlag(FLAG_ALPIN));
  typeAlpha({ITM_H, ITM_E, ITM_L, ITM_L, ITM_O});
  EXPECT_EQ(std::string(aimBuffer), "HELLO");
  EXPECT_EQ(T_cursorPos, 5);
  clearSystemFlag(FLAG_ASLIFT);
  closeAim();
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_EQ(stringInX(), "HELLO");
  EXPECT_EQ(text(REGISTER_Y), "1");
  EXPECT_EQ(text(REGISTER_T), "3");
  EXPECT_TRUE(getSystemFlag(FLAG_ASLIFT));
  EXPECT_EQ(aimBuffer[0], 0);
}

// The entry takes its own snapshot: closing it without text gives back the
// stack as it was when it began, not as it was before the item before it.
TEST_F(AlphaEntryTest, AnEntryClosedWithoutTextLeavesTheStackAsBeforeTheEntry) {
  setStack("1", "2", "3", "4");
  runFunction(ITM_ADD);
  ASSERT_EQ(text(REGISTER_X), "3");
  fnAim(NOPARAM);
  closeAim();
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_EQ(stack(), "3 3 4 4");
}

TEST_F(AlphaEntryTest, TheKeysTypeAWordAndExitPutsItIntoX) {
  setStack("1", "2", "3", "4");
  run({{'p', "f/g", 50}, {'r', "f/g", 50}, {'t', "XEQ", 50}});   // f XEQ: alpha mode
  ASSERT_EQ(calcMode, CM_AIM);
  keys({"RCL", "Rdown"});                                       // H I
  EXPECT_EQ(entryText(), "HI");
  keys({"EXIT"});
  if(calcMode == CM_AIM) {
    keys({"EXIT"});   // the first EXIT may only close the alpha menu
  }
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_EQ(stringInX(), "HI");
  EXPECT_EQ(text(REGISTER_Y), "1");
}

// The window shows the letters on the keys from the start of alpha entry
// until it is closed; number entry alone never asks for captions.
TEST_F(AlphaEntryTest, TheKeysShowTheirLettersWhileAlphaEntryIsOpen) {
  halStubForgetKeyCaptions();
  run({{'p', "f/g", 50}, {'r', "f/g", 50}, {'t', "XEQ", 50}});
  ASSERT_EQ(calcMode, CM_AIM);
  EXPECT_EQ(halStubKeyCaptions(), 'a');
  keys({"RCL"});
  EXPECT_EQ(halStubKeyCaptions(), 'a');
  keys({"EXIT"});
  if(calcMode == CM_AIM) {
    keys({"EXIT"});
  }
  ASSERT_EQ(calcMode, CM_NORMAL);
  EXPECT_EQ(halStubKeyCaptions(), 'n');
  halStubForgetKeyCaptions();
  keys({"1", "ENTER"});
  EXPECT_EQ(halStubKeyCaptions(), 0);
}

// ---- Typing at the cursor --------------------------------------------------------

TEST_F(AlphaEntryTest, ALetterGoesInAtTheCursorAndTheCursorStaysBehindIt) {
  fnAim(NOPARAM);
  typeAlpha({ITM_A, ITM_C});
  fnT_ARROW(ITM_T_LEFT_ARROW);
  EXPECT_EQ(T_cursorPos, 1);
  typeAlpha({ITM_B});
  EXPECT_EQ(std::string(aimBuffer), "ABC");
  EXPECT_EQ(T_cursorPos, 2);
}

TEST_F(AlphaEntryTest, MultiLetterLabelsLeaveTheCursorWhereTheNextInputGoes) {
  static const struct { uint16_t item; const char *text; int16_t cursor; } cases[] = {
    {ITM_LG_SIGN,             "LOG()",                3},   // behind the three letters
    {ITM_LN_SIGN,             "LN()",                 2},
    {ITM_SIN_SIGN,            "SIN()",                3},
    {ITM_PAIR_OF_PARENTHESES, "( )",                  2},   // inside the parentheses
    {ITM_ROOT_SIGN,           STD_SQUARE_ROOT "()",   2},   // directly behind the root sign (2 bytes)
  };
  for(const auto &c : cases) {
    fnAim(NOPARAM);
    typeAlpha({c.item});
    EXPECT_EQ(std::string(aimBuffer), c.text) << c.item;
    EXPECT_EQ(T_cursorPos, c.cursor) << c.item;
    closeAim();
  }
}

TEST_F(AlphaEntryTest, BackspaceRemovesTheGlyphBeforeTheCursor) {
  static const struct { int16_t cursor; const char *after; int16_t cursorAfter; } cases[] = {
    {3, "AB",  2},   // at the end: the last glyph goes, the cursor stays at the end
    {2, "AC",  1},   // in the middle: the cursor stands before C
    {0, "ABC", 0},   // at the start: nothing stands before the cursor
  };
  for(const auto &c : cases) {
    fnAim(NOPARAM);
    typeAlpha({ITM_A, ITM_B, ITM_C});
    T_cursorPos = c.cursor;
    aimBackspace();
    EXPECT_EQ(std::string(aimBuffer), c.after) << c.cursor;
    EXPECT_EQ(T_cursorPos, c.cursorAfter) << c.cursor;
    closeAim();
  }
}

TEST_F(AlphaEntryTest, BackspaceBehindATwoByteGlyphKeepsTheCursorOnAGlyphBoundary) {
  fnAim(NOPARAM);
  typeAlpha({ITM_A, ITM_alpha, ITM_C, ITM_D});   // A, alpha (two bytes), C, D
  ASSERT_EQ(strlen(aimBuffer), 5u);
  T_cursorPos = 3;                               // behind alpha
  aimBackspace();
  EXPECT_EQ(std::string(aimBuffer), "ACD");
  EXPECT_EQ(T_cursorPos, 1);                     // before C
}

TEST_F(AlphaEntryTest, BackspaceKeyInAlphaModeDeletesAtTheCursor) {
  run({{'p', "f/g", 50}, {'r', "f/g", 50}, {'t', "XEQ", 50}});
  ASSERT_EQ(calcMode, CM_AIM);
  keys({"RCL", "Rdown", "SIN"});   // H I J
  fnT_ARROW(ITM_T_LEFT_ARROW);
  keys({"BACKSPACE"});
  EXPECT_EQ(entryText(), "HJ");
  EXPECT_EQ(T_cursorPos, 1);
}

// ---- Sub- and superscripts ------------------------------------------------------------

TEST_F(AlphaEntryTest, SubAndSuperscriptFormsOfCharacterItems) {
  static const struct { uint16_t item; uint8_t subOrSup; uint16_t result; } cases[] = {
    {ITM_2,        NC_SUPERSCRIPT, ITM_SUP_2},  {ITM_7, NC_SUBSCRIPT, ITM_SUB_7},
    {ITM_Q,        NC_SUPERSCRIPT, ITM_SUP_Q},  {ITM_a, NC_SUBSCRIPT, ITM_SUB_a},
    {ITM_z,        NC_SUPERSCRIPT, ITM_SUP_z},
    {ITM_alpha,    NC_SUBSCRIPT,   ITM_SUB_alpha}, {ITM_alpha, NC_SUPERSCRIPT, ITM_alpha},
    {ITM_pi,       NC_SUPERSCRIPT, ITM_SUP_pi},  {ITM_MINUS, NC_SUBSCRIPT, ITM_SUB_MINUS},
    {ITM_INFINITY, NC_SUPERSCRIPT, ITM_SUP_INFINITY}, {ITM_SUN, NC_SUPERSCRIPT, ITM_SUN},
    {ITM_NUMBER_SIGN, NC_SUPERSCRIPT, ITM_NUMBER_SIGN},
  };
  for(const auto &c : cases) {
    nextChar = c.subOrSup;
    EXPECT_EQ(convertItemToSubOrSup(c.item, c.subOrSup), c.result) << c.item;
    EXPECT_EQ(nextChar, NC_NORMAL) << c.item;   // the shift is used up, changed or not
  }
  nextChar = NC_SUPERSCRIPT;
  EXPECT_EQ(convertItemToSubOrSup(ITM_5, NC_NORMAL), ITM_5);
  EXPECT_EQ(nextChar, NC_SUPERSCRIPT);
}

TEST_F(AlphaEntryTest, ASuperscriptShiftTypesOneSuperscriptDigit) {
  fnAim(NOPARAM);
  nextChar = NC_SUPERSCRIPT;
  typeAlpha({ITM_2, ITM_2});
  EXPECT_EQ(std::string(aimBuffer), std::string(STD_SUP_2) + "2");
}

// ---- Limits ----------------------------------------------------------------------------

TEST_F(AlphaEntryTest, ATextAsWideAsTheLimitTakesNoFurtherCharacter) {
  fnAim(NOPARAM);
  for(int i = 0; i < 400 && stringWidthWithLimitPelmo(aimBuffer, stdNoEnlarge, 0, AIM_TEXT_WIDTH_LIMIT, true, true) < AIM_TEXT_WIDTH_LIMIT; i++) {
    addItemToBuffer(ITM_W);
  }
  ASSERT_GE(stringWidthPelmo(aimBuffer, stdNoEnlarge, 0, true, true), AIM_TEXT_WIDTH_LIMIT);
  const std::string before = aimBuffer;
  addItemToBuffer(ITM_W);
  EXPECT_EQ(std::string(aimBuffer), before);
  EXPECT_EQ(bugScreenCount, 0);
}

TEST_F(AlphaEntryTest, ALabelThatDoesNotFitTheBufferOpensTheFaultScreenAndChangesNothing) {
  fnAim(NOPARAM);
  // fillers have no width: only the byte room limits this text
  memset(aimBuffer, 0x01, AIM_BUFFER_LENGTH - 2);
  aimBuffer[AIM_BUFFER_LENGTH - 2] = 0;
  T_cursorPos = AIM_BUFFER_LENGTH - 2;
  addItemToBuffer(ITM_A);                      // 1022 + 1 + terminator: fits
  EXPECT_EQ(strlen(aimBuffer), (size_t)AIM_BUFFER_LENGTH - 1);
  EXPECT_EQ(bugScreenCount, 0);
  addItemToBuffer(ITM_B);
  EXPECT_EQ(strlen(aimBuffer), (size_t)AIM_BUFFER_LENGTH - 1);
  EXPECT_EQ(aimBuffer[AIM_BUFFER_LENGTH - 2], 'A');
  EXPECT_EQ(bugScreenCount, 1);
}

// ---- The alpha-key mappings ----------------------------------------------------

TEST_F(AlphaEntryTest, CaseReplacementsFollowTheCaseWanted) {
  static const struct { bool lower; int16_t item; int16_t out; bool letter; } cases[] = {
    {true,  ITM_P, ITM_p, true}, {true,  ITM_p, ITM_p, true}, {false, ITM_p, ITM_P, true}, {false, ITM_Z, ITM_Z, true},
    {true,  ITM_5, ITM_5, false}, {false, ITM_alpha, ITM_alpha, false},
  };
  for(const auto &c : cases) {
    int16_t out = -1;
    EXPECT_EQ(caseReplacements(0, c.lower, c.item, &out), c.letter) << c.item;
    EXPECT_EQ(out, c.out) << c.item;
  }
}

TEST_F(AlphaEntryTest, KeyReplacementsGiveTheNumLockDigitsAndTheGShiftedSymbols) {
  calcMode = CM_AIM;
  static const struct { int16_t item; bool nl, f, g; bool replaced; int16_t out; } cases[] = {
    {ITM_P,         true,  false, false, true,  ITM_7},        // the key of P types 7
    {ITM_p,         true,  false, false, true,  ITM_7},        // in lower case too
    {ITM_X,         true,  false, false, true,  ITM_1},
    {ITM_EXIT1,     true,  false, false, false, 0},            // never replaced
    {ITM_BACKSPACE, true,  false, false, false, 0},
    {ITM_P,         false, false, false, false, 0},            // without num-lock nothing
    {ITM_NULL,      false, false, true,  true,  ITM_SPACE},    // g on a key without a g letter
    {ITM_delta,     false, false, true,  true,  ITM_DELTA},
    {ITM_sigma,     true,  false, true,  true,  ITM_SIGMA},
  };
  for(const auto &c : cases) {
    int16_t out = -1;
    EXPECT_EQ(keyReplacements(c.item, &out, c.nl, c.f, c.g), c.replaced) << c.item;
    EXPECT_EQ(out, c.out) << c.item;
  }
  calcMode = CM_NORMAL;
  int16_t out = -1;
  EXPECT_FALSE(keyReplacements(ITM_P, &out, true, false, false));   // not outside the text modes
  EXPECT_EQ(numlockReplacements(0, ITM_P, true, false, false), ITM_P);
}

TEST_F(AlphaEntryTest, LetterKeysFollowCaseAndNumLock) {
  run({{'p', "f/g", 50}, {'r', "f/g", 50}, {'t', "XEQ", 50}});
  ASSERT_EQ(calcMode, CM_AIM);
  keys({"7"});                                   // P
  alphaCase = AC_LOWER;
  keys({"7"});                                   // p
  run({{'p', "f/g", 50}, {'r', "f/g", 50}, {'t', "7", 50}, {'w', "", 50}});   // f in lower case: P
  _setSystemFlag(FLAG_NUMLOCK);
  keys({"7"});                                   // num-lock: 7
  EXPECT_EQ(entryText(), "PpP7");
}

// ---- Text cursor ----------------------------------------------------------------

TEST_F(AlphaEntryTest, CursorCommandsStayWithinTheText) {
  fnAim(NOPARAM);
  fnT_ARROW(ITM_DOWN1);
  EXPECT_EQ(T_cursorPos, 0);                     // the end of an empty text
  typeAlpha({ITM_A, ITM_B, ITM_C});
  fnT_ARROW(ITM_T_RIGHT_ARROW);
  EXPECT_EQ(T_cursorPos, 3);
  fnT_ARROW(ITM_T_LLEFT_ARROW);
  EXPECT_EQ(T_cursorPos, 0);
  fnT_ARROW(ITM_T_LEFT_ARROW);
  EXPECT_EQ(T_cursorPos, 0);
  fnT_ARROW(ITM_T_RRIGHT_ARROW);
  EXPECT_EQ(T_cursorPos, 3);
  fnT_ARROW(ITM_UP1);
  EXPECT_EQ(T_cursorPos, 0);
  fnT_ARROW(ITM_DOWN1);
  EXPECT_EQ(T_cursorPos, 3);
}

TEST_F(AlphaEntryTest, UpAndDownMoveTheCursorOneEditorLineAtAboutTheSameColumn) {
  fnAim(NOPARAM);
  for(int i = 0; i < 90; i++) {
    addItemToBuffer((uint16_t)(ITM_A + i % 26));
  }
  int16_t line, column;
  aimCursorPlace((int16_t)strlen(aimBuffer), &line, &column);
  ASSERT_GE(line, 2) << "the text should take three lines";
  // a cursor on the middle line
  int16_t pos = 0, l = 0, c = 0;
  for(pos = 0; pos < (int16_t)strlen(aimBuffer); pos++) {
    aimCursorPlace(pos, &l, &c);
    if(l == 1 && c > 150) {
      break;
    }
  }
  ASSERT_EQ(l, 1);
  T_cursorPos = pos;
  fnT_ARROW(ITM_T_UP_ARROW);
  int16_t upLine, upColumn;
  aimCursorPlace(T_cursorPos, &upLine, &upColumn);
  EXPECT_EQ(upLine, 0);
  EXPECT_LE(upColumn, c + 4);
  EXPECT_GT(upColumn, c - 30);
  T_cursorPos = pos;
  fnT_ARROW(ITM_T_DOWN_ARROW);
  int16_t downLine, downColumn;
  aimCursorPlace(T_cursorPos, &downLine, &downColumn);
  EXPECT_EQ(downLine, 2);
  EXPECT_GE(downColumn, c - 4);
  EXPECT_LT(downColumn, c + 30);
  // on the first line the search gives up at the start
  T_cursorPos = 2;
  fnT_ARROW(ITM_T_UP_ARROW);
  EXPECT_EQ(T_cursorPos, 0);
}

TEST_F(AlphaEntryTest, NameCursorItemsStayWithinTheName) {
  strcpy(aimBuffer, "AB");
  alphaCursor = 2;
  fnAlphaCursorRight(NOPARAM);
  EXPECT_EQ(alphaCursor, 2);
  fnAlphaCursorHome(NOPARAM);
  fnAlphaCursorLeft(NOPARAM);
  EXPECT_EQ(alphaCursor, 0);
  fnAlphaCursorEnd(NOPARAM);
  EXPECT_EQ(alphaCursor, 2);
  int16_t cursor = 1;
  insertAlphaCharacter(ITM_PAIR_OF_PARENTHESES, &cursor);
  EXPECT_EQ(std::string(aimBuffer), "A()B");
  EXPECT_EQ(cursor, 2);
  deleteAlphaCharacter(&cursor);
  EXPECT_EQ(std::string(aimBuffer), "A)B");
  EXPECT_EQ(cursor, 1);
}

// ---- CLA and CLN ----------------------------------------------------------------

TEST_F(AlphaEntryTest, ClaEmptiesTheTextAndTheLockAppliesToTheNextLetter) {
  fnAim(NOPARAM);
  typeAlpha({ITM_A, ITM_B});
  scrLock = NC_SUPERSCRIPT;
  fnCla(NOPARAM);
  EXPECT_EQ(aimBuffer[0], 0);
  EXPECT_EQ(T_cursorPos, 0);
  EXPECT_EQ(nextChar, NC_SUPERSCRIPT);
  EXPECT_EQ(calcMode, CM_AIM);
  typeAlpha({ITM_Q});
  EXPECT_EQ(std::string(aimBuffer), STD_SUP_Q);
}

TEST_F(AlphaEntryTest, ClnDropsTheNumberBeingTypedAndRestoresTheStack) {
  setStack("1", "2", "3", "4");
  keys({"5", "6"});
  ASSERT_EQ(calcMode, CM_NIM);
  fnCln(NOPARAM);
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_EQ(stack(), "1 2 3 4");
  // outside number entry there is no number to drop
  fnCln(NOPARAM);
  EXPECT_EQ(stack(), "1 2 3 4");
}

// ---- Routing by mode --------------------------------------------------------------

TEST_F(AlphaEntryTest, ADigitGoesToTheEntryOfTheMode) {
  // normal mode: a digit item is no input of its own (the key starts number
  // entry at the press), a hexadecimal letter starts number entry
  setStack("1", "2", "3", "4");
  funcOK = true;
  addItemToBuffer(ITM_5);
  EXPECT_FALSE(funcOK);
  EXPECT_EQ(calcMode, CM_NORMAL);
  addItemToBuffer(ITM_G);
  EXPECT_FALSE(funcOK);
  addItemToBuffer(ITM_B);
  EXPECT_TRUE(funcOK);
  EXPECT_EQ(calcMode, CM_NIM);
  // number entry
  addItemToBuffer(ITM_5);
  EXPECT_EQ(calcMode, CM_NIM);
  EXPECT_NE(std::string(aimBuffer).find("B5"), std::string::npos) << aimBuffer;
  closeNim();
  // alpha entry
  fnAim(NOPARAM);
  addItemToBuffer(ITM_5);
  EXPECT_EQ(std::string(aimBuffer), "5");
  EXPECT_TRUE(funcOK);
  closeAim();
  EXPECT_EQ(stringInX(), "5");
}

TEST_F(AlphaEntryTest, ADigitInArgumentEntryIsTheArgument) {
  tamEnterMode(ITM_STO);
  ASSERT_NE(tam.mode, 0);
  aimBuffer[0] = 0;
  addItemToBuffer(ITM_5);
  EXPECT_EQ(aimBuffer[0], 0);                    // not typed as text
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_EQ(tam.digitsSoFar, 1);
  EXPECT_EQ(tam.value, 5);
  leaveTamModeIfEnabled();
}

TEST_F(AlphaEntryTest, TheIndirectZItemActsAsIndirectionThenZ) {
  setStack("7.5", "2", "3", "4");
  tamEnterMode(ITM_STO);
  ASSERT_NE(tam.mode, 0);
  addItemToBuffer(ITM_INDIRECT_Z);
  EXPECT_EQ(tam.mode, 0);
  EXPECT_EQ(text(3), "7.5");                     // Z holds 3: STO into register 3
}

TEST_F(AlphaEntryTest, EquationEditorTakesTemplatesAtItsCursor) {
  static const struct { uint16_t item; const char *text; uint32_t cursor; } cases[] = {
    {ITM_SIN_SIGN, "SIN()",   4},
    {ITM_COMB,     "COMB(:)", 5},
    {ITM_XFACT,    "!",       0},
    {ITM_SUP_2,    "^2",      2},
  };
  for(const auto &c : cases) {
    calcMode     = CM_EIM;
    aimBuffer[0] = 0;
    xCursor      = 0;
    addItemToBuffer(c.item);
    EXPECT_EQ(std::string(aimBuffer), c.text) << c.item;
    EXPECT_EQ(xCursor, c.cursor) << c.item;
  }
  // in the middle of the text
  strcpy(aimBuffer, "AB");
  xCursor = 1;
  addItemToBuffer(ITM_PLUS);
  EXPECT_EQ(std::string(aimBuffer), "A+B");
  EXPECT_EQ(xCursor, 2u);
  calcMode = CM_NORMAL;
}

TEST_F(AlphaEntryTest, TheMatrixEditorListsHaveTheirItems) {
  EXPECT_TRUE(isFunctionInMim(ITM_7, 0));
  EXPECT_FALSE(isFunctionInMim(ITM_sin, 0));
  EXPECT_TRUE(isFunctionInMim(ITM_STO, 1));
  EXPECT_TRUE(isFunctionInMim(ITM_sin, 2));
  EXPECT_TRUE(isFunctionInMim(130, 2));          // a constant
  EXPECT_FALSE(isFunctionInMim(207, 2));
  EXPECT_TRUE(isFunctionInMim(300, 3));          // a unit conversion
  EXPECT_FALSE(isFunctionInMim(396, 3));
}

}  // namespace

namespace {

using screenPictures::darkPixels;

TEST_F(AlphaEntryTest, TheXLineShowsTheTextBeingTyped) {
  fnAim(NOPARAM);
  refreshRegisterLine(REGISTER_X);
  const int empty = darkPixels(128, 170);
  typeAlpha({ITM_H, ITM_I});
  refreshRegisterLine(REGISTER_X);
  const int two = darkPixels(128, 170);
  typeAlpha({ITM_W, ITM_W, ITM_W});
  refreshRegisterLine(REGISTER_X);
  EXPECT_GT(two, empty);
  EXPECT_GT(darkPixels(128, 170), two);
}

}  // namespace

namespace {

const char *catalogName(int16_t i) {
  const int16_t entry = softmenu[softmenuStack[0].softmenuId].softkeyItem[i];
  return indexOfItems[entry < 0 ? -entry : entry].itemCatalogName;
}

// The position found is a boundary of the sorted list: the name there is not
// below the letters, the name before it is below them.
void expectBoundary(const char *letters, int16_t position) {
  ASSERT_GT(position, 0);
  EXPECT_LE(compareString(letters, catalogName(position), CMP_CLEANED_STRING_ONLY), 0) << catalogName(position);
  EXPECT_GT(compareString(letters, catalogName((int16_t)(position - 1)), CMP_CLEANED_STRING_ONLY), 0) << catalogName((int16_t)(position - 1));
  EXPECT_EQ(catalogName(position)[0], letters[0]) << catalogName(position);
}

TEST_F(AlphaEntryTest, LettersTypedInACatalogJumpToTheFirstNameNotBelowThem) {
  softmenuStackTop = -MNU_FCNS;
  catalog          = CATALOG_FCNS;
  fnKeyInCatalog   = false;
  asmBuffer[0]     = 0;
  ASSERT_TRUE(currentSoftmenuScrolls());
  addItemToBuffer(ITM_S);
  addItemToBuffer(ITM_I);
  EXPECT_EQ(std::string(asmBuffer), "SI");
  expectBoundary("SI", softmenuStack[0].firstItem);
  const int16_t shown = softmenuStack[0].firstItem;
  addItemToBuffer(ITM_N);                        // a third letter changes nothing
  EXPECT_EQ(std::string(asmBuffer), "SI");
  EXPECT_EQ(softmenuStack[0].firstItem, shown);
  wait(3100);                                    // the letters are forgotten
  EXPECT_EQ(asmBuffer[0], 0);
  addItemToBuffer(ITM_C);
  expectBoundary("C", softmenuStack[0].firstItem);
  resetAlphaSelectionBuffer();
  catalog = CATALOG_NONE;
  softmenuStackTop = -MNU_MyMenu;
}

TEST_F(AlphaEntryTest, TheAlphaMarkShowsOnlyDuringTextEntry) {
  fnAim(NOPARAM);
  lcd_fill_rect(304, 0, 11, 20, 0);
  showHideAlphaMode();
  int dark = 0;
  for(uint32_t y = 0; y < 20; y++) for(uint32_t x = 304; x < 315; x++) dark += lcd_buffer_pixel_on(x, y) ? 1 : 0;
  EXPECT_GT(dark, 0);
  closeAim();
  showHideAlphaMode();
  dark = 0;
  for(uint32_t y = 0; y < 20; y++) for(uint32_t x = 304; x < 315; x++) dark += lcd_buffer_pixel_on(x, y) ? 1 : 0;
  EXPECT_EQ(dark, 0);
}

}  // namespace

namespace {

// A character on a softkey of the alpha menus is typed at the cursor, the
// character menu closes, and alpha entry stays open; a softkey with no item
// types nothing.
TEST_F(AlphaEntryTest, SoftkeyCharactersAreTypedIntoTheText) {
  struct Case {
    int16_t     menu;
    const char *softkey;
    const char *typed;
  };
  const Case cases[] = {
    {-MNU_ALPHAMATH, "1", "AB" STD_EulerE},
    {-MNU_ALPHAMATH, "4", "AB" STD_LEFT_ARROW},
    {-MNU_ALPHAMATH, "5", "AB" STD_UP_ARROW},
    {-MNU_ALPHAMATH, "6", "AB" STD_RIGHT_ARROW},
    {-MNU_ALPHA_OMEGA, "5", "AB"},   // an empty slot of a letter menu
  };
  for(const Case &c : cases) {
    SCOPED_TRACE(std::string("menu ") + std::to_string(c.menu) + " F" + c.softkey);
    testing::internal::CaptureStdout();
    fnAim(NOPARAM);
    typeAlpha({ITM_A, ITM_B});
    showSoftmenu(c.menu);
    bugScreenCount = 0;
    btnFnClicked(nullptr, c.softkey);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(bugScreenCount, 0) << lastBugScreenText;
    EXPECT_EQ(calcMode, CM_AIM);
    EXPECT_EQ(std::string(aimBuffer), c.typed);
    calcModeNormal();
    aimBuffer[0] = 0;
  }
}

}  // namespace
