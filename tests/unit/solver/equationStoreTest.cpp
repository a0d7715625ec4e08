// The equation list: new, edit, delete, storing texts (their size limit and
// memory), the editor's ENTER and EXIT, and the display line.
#include "support/calculatorFixture.h"

#include "core/glyphNames.h"
#include "solver/equation.h"
#include "screen/equationLine.h"
#include "menus/softmenus.h"
#include "support/equationList.h"

#include <string>

namespace {

// Exercises the equation store, the editor around it and the display line through the calculator's
// own globals. add inserts a text and leaves it current; editAndType goes on to open the editor,
// whose text lives in aimBuffer until ENTER stores it, so a refused ENTER can leave the stored
// text alone. Free-memory readings before and after a step check the block accounting. shown
// copies the line out of tmpString, which the next call overwrites.
class EquationStoreTest : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    forgetEquations();
  }

  static void add(const char *text) {
    newEquation();
    setEquation(currentFormula, text);
  }

  // y=x^2 stored and opened in the editor, where typed then stands.
  static void editAndType(const std::string &typed) {
    add("y=x^2");
    reallyRunFunction(ITM_EQ_EDI, NOPARAM);
    showSoftmenu(-MNU_EQ_EDIT);
    // This has to follow the edit item, which fills aimBuffer with the stored text and would
    // overwrite the typed one.
    snprintf(aimBuffer, AIM_BUFFER_LENGTH, "%s", typed.c_str());
    lastErrorCode = ERROR_NONE;
  }

  // The displayed line without drawing.
  static std::string shown(uint16_t id, uint16_t startAt, uint16_t cursorAt, bool *cursor = nullptr, bool *ellipsis = nullptr) {
    showEquation(id, startAt, cursorAt, true, cursor, ellipsis);
    return tmpString;
  }
};

const std::string SP = STD_SPACE_PUNCTUATION;

// With index 1 current, the new equation lands at 2 and c=3 moves to 3. An empty text takes no
// block of its own, so memory drops by the 4 bytes of its header.
TEST_F(EquationStoreTest, NewInsertsAfterTheCurrentEquationAndOpensTheEditor) {
  add("a=1");
  add("b=2");
  add("c=3");
  currentFormula = 1;
  const uint32_t freeBefore = getFreeRamMemory();
  reallyRunFunction(ITM_EQ_NEW, NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(numberOfFormulae, 4);
  EXPECT_EQ(currentFormula, 2);
  EXPECT_EQ(calcMode, CM_EIM);
  EXPECT_STREQ(aimBuffer, "");
  EXPECT_STREQ(equationText(1), "b=2");
  EXPECT_STREQ(equationText(2), "");
  EXPECT_STREQ(equationText(3), "c=3");
  EXPECT_EQ(getFreeRamMemory(), freeBefore - 4);  // one more header block

  // Leaving the editing menu without text removes the entry again
  showSoftmenu(-MNU_EQ_EDIT);
  equationEditorExit();
  EXPECT_EQ(numberOfFormulae, 3);
  EXPECT_EQ(currentFormula, 2);
  EXPECT_STREQ(equationText(2), "c=3");
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_EQ(getFreeRamMemory(), freeBefore);
}

TEST_F(EquationStoreTest, EditCopiesTheTextAndPutsTheCursorAtTheEnd) {
  add("x" STD_CROSS "y=1");
  reallyRunFunction(ITM_EQ_EDI, NOPARAM);
  EXPECT_EQ(calcMode, CM_EIM);
  EXPECT_STREQ(aimBuffer, "x" STD_CROSS "y=1");
  // The cursor counts characters: the multiplication glyph takes two bytes but one position, so
  // six bytes give 5.
  EXPECT_EQ(xCursor, 5u);
  reallyRunFunction(ITM_EQ_RIGHT, NOPARAM);
  EXPECT_EQ(xCursor, 5u);
  for(int i = 0; i < 7; i++) {
    reallyRunFunction(ITM_EQ_LEFT, NOPARAM);
  }
  EXPECT_EQ(xCursor, 0u);
  fnEqCla();
  EXPECT_STREQ(aimBuffer, "");
  EXPECT_STREQ(equationText(0), "x" STD_CROSS "y=1");
}

// Deleting the last entry moves the current index from 2 to 1; deleting entry 0 keeps index 0,
// where b=2 slides in. Once the list is empty its array is released as well.
TEST_F(EquationStoreTest, DeleteKeepsACurrentEquationAndFreesEverything) {
  const uint32_t freeBefore = getFreeRamMemory();
  add("a=1");
  add("b=2");
  add("c=3");
  reallyRunFunction(ITM_EQ_DEL, NOPARAM);  // the last one is current
  EXPECT_EQ(numberOfFormulae, 2);
  EXPECT_EQ(currentFormula, 1);
  EXPECT_STREQ(equationText(1), "b=2");
  currentFormula = 0;
  reallyRunFunction(ITM_EQ_DEL, NOPARAM);
  EXPECT_STREQ(equationText(0), "b=2");
  reallyRunFunction(ITM_EQ_DEL, NOPARAM);
  EXPECT_EQ(numberOfFormulae, 0);
  EXPECT_EQ(allFormulae, nullptr);
  EXPECT_EQ(getFreeRamMemory(), freeBefore);
  deleteEquation(0);  // nothing left: nothing happens
  EXPECT_EQ(numberOfFormulae, 0);
}

// A text occupies whole 4-byte blocks including its terminating zero: 1019 characters fill 1020
// bytes or 255 blocks. The old x=1 held one block that is given back, so free memory falls by
// 254·4 = 1016 bytes.
TEST_F(EquationStoreTest, TextsUpTo1019BytesAreStoredLongerOnesRefused) {
  add("x=1");
  const uint32_t freeBefore = getFreeRamMemory();
  const std::string longest(1019, 'a');
  lastErrorCode = ERROR_NONE;
  setEquation(0, longest.c_str());
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(allFormulae[0].sizeInBlocks, 255);
  EXPECT_EQ(std::string(equationText(0)), longest);
  EXPECT_EQ(getFreeRamMemory(), freeBefore - (255 - 1) * 4);

  // 1020 and 1023 characters are the ends of the range that needs 256 blocks, one more than the
  // largest size accepted.
  for(size_t length : {1020u, 1023u}) {
    const std::string tooLong(length, 'b');
    lastErrorCode = ERROR_NONE;
    setEquation(0, tooLong.c_str());
    EXPECT_NE(lastErrorCode, ERROR_NONE) << length;
    EXPECT_EQ(std::string(equationText(0)), longest) << length;
    EXPECT_EQ(allFormulae[0].sizeInBlocks, 255) << length;
  }
}

TEST_F(EquationStoreTest, EnterWithASyntaxErrorKeepsTheStoredTextAndTheTypedOne) {
  editAndType("y=2+-x");
  EXPECT_FALSE(equationEditorEnter());
  EXPECT_EQ(lastErrorCode, ERROR_SYNTAX_ERROR_IN_EQUATION);
  EXPECT_STREQ(aimBuffer, "y=2+-x");
  EXPECT_STREQ(equationText(0), "y=x^2");
  EXPECT_EQ(calcMode, CM_EIM);

  // EXIT first clears the error, the second EXIT leaves with the old text
  equationEditorExit();
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(calcMode, CM_EIM);
  equationEditorExit();
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_EQ(numberOfFormulae, 1);
  EXPECT_STREQ(equationText(0), "y=x^2");
}

TEST_F(EquationStoreTest, EnterStoresAValidTextAndLeaves) {
  editAndType("y=x^3");
  EXPECT_TRUE(equationEditorEnter());
  EXPECT_STREQ(equationText(0), "y=x^3");
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_NE(currentMenu(), -MNU_EQ_EDIT);
}

TEST_F(EquationStoreTest, EnterRefusesATextTooLongForTheStoreAndKeepsTheOldOne) {
  std::string longText = "y=x";
  // The text starts at 3 characters and grows by 2, so it ends at exactly 1021, just over the 1019
  // that fit. It is valid syntax, so the refusal comes from its size.
  while(longText.size() < 1021) {
    longText += "+x";
  }
  editAndType(longText);
  EXPECT_FALSE(equationEditorEnter());
  EXPECT_NE(lastErrorCode, ERROR_NONE);
  EXPECT_STREQ(equationText(0), "y=x^2");
  EXPECT_EQ(std::string(aimBuffer), longText);
  EXPECT_EQ(calcMode, CM_EIM);
}

// An exponent becomes a superscript when it is a plain integer with no further power behind it, so
// 2.5 keeps its ^ and in x^2^3 the 3 alone is raised. The sign after = gets no space behind it,
// unlike a binary operator.
TEST_F(EquationStoreTest, DisplayWithSuperscriptsSpacingAndMultiplication) {
  clearSystemFlag(FLAG_MULTx);
  struct {
    const char *text;
    std::string plain;  // shown without cursor
  } cases[] = {
    {"x^2",      "x\xa1\x62"},  // superscript 2
    {"x^2.5",    "x" + SP + "^2.5"},
    {"x^2^3",    "x" + SP + "^2\xa1\x63"},  // the first exponent is not plain
    {"1.5E-3",   "1.5" STD_DOT STD_SUB_10 STD_SUP_MINUS "\xa1\x63"},
    {"a" STD_CROSS "b", "a" + SP + STD_DOT + SP + "b"},
    {"F:a=-b",   "F: a" + SP + "=" + SP + "-b"},
    {"(a)",      "(" + SP + "a" + SP + ")"},
  };
  for(const auto &c : cases) {
    add(c.text);
    EXPECT_EQ(shown(currentFormula, 0, EQUATION_NO_CURSOR), c.plain) << c.text;
  }
  // The flag, not the stored glyph, picks the multiplication sign: a stored cross is shown as a
  // dot while it is clear, a stored dot as a cross once it is set.
  setSystemFlag(FLAG_MULTx);
  add("a" STD_DOT "b");
  EXPECT_EQ(shown(currentFormula, 0, EQUATION_NO_CURSOR), "a" + SP + STD_CROSS + SP + "b");
}

TEST_F(EquationStoreTest, WhileEditingExponentsAreShownAsTyped) {
  snprintf(aimBuffer, AIM_BUFFER_LENGTH, "x^2+1.5E-3");
  bool cursor = false;
  const std::string line = shown(EQUATION_AIM_BUFFER, 0, 3, &cursor);
  EXPECT_TRUE(cursor);
  EXPECT_EQ(line, "x" + SP + "^2" STD_CURSOR + SP + "+" + SP + "1.5E-3");
}

TEST_F(EquationStoreTest, LongTextsEndInAnEllipsisAndScrolledOnesBeginWithOne) {
  std::string longText;
  for(int i = 0; i < 40; i++) {
    longText += "abc+";
  }
  longText += "d";
  add(longText.c_str());
  bool ellipsis = false;
  std::string line = shown(currentFormula, 0, EQUATION_NO_CURSOR, nullptr, &ellipsis);
  EXPECT_TRUE(ellipsis);
  EXPECT_EQ(line.substr(line.size() - 2), STD_ELLIPSIS);
  EXPECT_LE(stringWidth(line.c_str(), &standardFont, true, true), 398);

  // Skipping 5 of the 161 characters still leaves too many for the line, so it is cut at both
  // ends.
  line = shown(currentFormula, 5, EQUATION_NO_CURSOR, nullptr, &ellipsis);
  EXPECT_EQ(line.substr(0, 2), STD_ELLIPSIS);
  EXPECT_TRUE(ellipsis);

  add("a+b");
  line = shown(currentFormula, 0, EQUATION_NO_CURSOR, nullptr, &ellipsis);
  EXPECT_FALSE(ellipsis);
}

TEST_F(EquationStoreTest, ACursorBeyondTheLineIsNotShown) {
  std::string longText;
  for(int i = 0; i < 60; i++) {
    longText += "ab+";
  }
  snprintf(aimBuffer, AIM_BUFFER_LENGTH, "%s", longText.c_str());
  bool cursor = true;
  // cursor starts as true, so the call has to write false itself; position 170 of the 180
  // characters is beyond what fits in the line.
  shown(EQUATION_AIM_BUFFER, 0, 170, &cursor);
  EXPECT_FALSE(cursor);
  shown(EQUATION_AIM_BUFFER, 0, 2, &cursor);
  EXPECT_TRUE(cursor);
}

}  // namespace
