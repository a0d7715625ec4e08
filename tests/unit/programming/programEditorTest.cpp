// The program editor: the listing that the screen refresh draws in program
// entry (compared pixel for pixel with its texts drawn alone at the places
// of the listing's geometry: lines 21 rows apart from row 24, step numbers
// at x 1, step texts at x 42, 62 or 82, continuation lines at x 62, 337
// pixels to a line), and the editor's keys.
#include "support/keySequence.h"
#include "support/programTestFixture.h"
#include "support/screenPictures.h"

#include "core/defines.h"
#include "core/entryState.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/items.h"
#include "core/screenRefreshMarks.h"
#include "keyboard/keyboard.h"
#include "keyboard/numberEntry.h"
#include "menus/softmenus.h"
#include "pelmo-gtk/hal/lcd.h"
#include "programming/decode.h"
#include "programming/insertion.h"
#include "programming/manage.h"
#include "programming/runProgram.h"
#include "core/fonts.h"
#include "screen/screen.h"
#include "ui/tam.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {


const int WRAP_WIDTH = 337;

int lineRow(int line) {
  return 24 + 21 * line;
}

// Rows y0..y1 - 1, columns x0..x1 - 1 as text, one character per pixel.
std::string band(int y0, int y1, int x0 = 0, int x1 = SCREEN_WIDTH) {
  return screenPictures::pixelText(x0, y0, x1, y1, true);
}

std::string stepNumber(int number) {
  char text[16];
  snprintf(text, sizeof(text), "%04d:\xa0\x05", number);
  return text;
}

// A text of the expected listing and where it goes.
struct Drawn {
  std::string text;
  uint32_t    x;
  int         line;
  bool        reverse;
};

// The register area with only these texts drawn into it.
std::string expectedArea(const std::vector<Drawn> &texts, int y0 = 20, int y1 = 171, int x0 = 0, int x1 = SCREEN_WIDTH) {
  lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
  for(const Drawn &d : texts) {
    showString(d.text.c_str(), &standardFont, d.x, lineRow(d.line), d.reverse ? vmReverse : vmNormal, true, true);
  }
  return band(y0, y1, x0, x1);
}

// Where two pictures of the same band first differ.
std::string firstDifference(const std::string &actual, const std::string &expected, int y0) {
  int row = y0, column = 0;
  for(size_t i = 0; i < actual.size() && i < expected.size(); i++) {
    if(actual[i] != expected[i]) {
      return "row " + std::to_string(row) + ", column " + std::to_string(column);
    }
    if(actual[i] == '\n') {
      row++;
      column = 0;
    }
    else {
      column++;
    }
  }
  return actual.size() == expected.size() ? "none" : "length";
}

// The glyphs of text, cut as the listing must cut them: each piece the
// longest run of whole glyphs whose drawn width stays within the line.
std::vector<std::string> wrapped(const std::string &text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while(start < text.size()) {
    size_t end = start;
    while(end < text.size()) {
      const size_t next = end + (((uint8_t)text[end] & 0x80) ? 2 : 1);
      if(stringWidth(text.substr(start, next - start).c_str(), &standardFont, false, false) > WRAP_WIDTH) {
        break;
      }
      end = next;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end;
  }
  return pieces;
}

// The listing text of a step given as bytes.
std::string textOf(const bytes_t &step) {
  bytes_t copy = step;
  copy.push_back(0xFF);
  copy.push_back(0xFF);
  decodeOneStep(copy.data());
  return tmpString;
}

class ProgramEditorTest : public KeySequenceTest {
protected:
  void SetUp() override {
    KeySequenceTest::SetUp();
    for(int32_t flag : {FLAG_SBdate, FLAG_SBtime, FLAG_SBwoy, FLAG_SBshfR}) {
      _clearSystemFlag(flag);
    }
    grpGroupingLeft = 3;
  }

  void TearDown() override {
    leaveTamModeIfEnabled();
    aimBuffer[0] = 0;
    clearSystemFlag(FLAG_ALPHA);
    editingLiteralType = 0;
    calcModeNormal();
    KeySequenceTest::TearDown();
  }

  // Program memory becomes these bytes; program entry with the cursor on
  // the step of that number (0: before the first step).
  static void editProgram(const bytes_t &bytes, uint16_t cursor) {
    loadProgramBytes(bytes);
    lastErrorCode = ERROR_NONE;
    calcModeNormal();
    fnPem(NOPARAM);
    ASSERT_EQ(calcMode, CM_PEM);
    pemCursorIsZerothStep = cursor == 0;
    currentLocalStepNumber = cursor == 0 ? 1 : cursor;
    firstDisplayedLocalStepNumber = 0;
    defineFirstDisplayedStep();
    defineCurrentStep();
  }

  // The register area after a full refresh.
  static std::string refreshedArea(int y0 = 20, int y1 = 171, int x0 = 0, int x1 = SCREEN_WIDTH) {
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    screenUpdatingMode = SCRUPD_AUTO;
    refreshScreen(0);
    return band(y0, y1, x0, x1);
  }

  static bytes_t memory(void) {
    return bytes_t(beginOfProgramMemory, firstFreeProgramByte);
  }
};

const bytes_t LBL_P   = label("P");
const bytes_t STO_12  = {ITM_STO, 12};
const bytes_t GTO_P   = steps({{ITM_GTO}, named(STRING_LABEL_VARIABLE, "P")});
const bytes_t PLUS    = {ITM_ADD};

std::string header(size_t bytes, int stepCount) {
  char text[80];
  snprintf(text, sizeof(text), "{Prgm #1/1: %u bytes / %d step%s}", (unsigned)bytes, stepCount, stepCount == 1 ? "" : "s");
  return text;
}

// ---- The listing ---------------------------------------------------------------------

TEST_F(ProgramEditorTest, EnteringProgramModeDrawsTheListing) {
  const bytes_t program = steps({LBL_P, STO_12, GTO_P, PLUS, END_STEP});
  struct Case {
    const char *name;
    bool dateAndTime;   // the status bar's date and time: line 0 moves right
  };
  for(const Case &c : {Case{"plain", false}, Case{"date and time in the status bar", true}}) {
    SCOPED_TRACE(c.name);
    forceSystemFlag(FLAG_SBdate, c.dateAndTime);
    forceSystemFlag(FLAG_SBtime, c.dateAndTime);
    loadProgramBytes(program);
    calcModeNormal();
    runFunction(ITM_PR);
    ASSERT_EQ(calcMode, CM_PEM);
    pemCursorIsZerothStep = false;
    currentLocalStepNumber = 2;
    defineCurrentStep();
    const std::string actual = refreshedArea();

    const uint32_t offset = c.dateAndTime ? 16 : 0;
    const std::string expected = expectedArea({
      {stepNumber(0), 1 + offset, 0, false}, {header(program.size(), 5), 42 + offset, 0, false},
      {stepNumber(1), 1, 1, false}, {textOf(LBL_P), 42, 1, false},
      {stepNumber(2), 1, 2, true},  {textOf(STO_12), 62, 2, false},
      {stepNumber(3), 1, 3, false}, {textOf(GTO_P), 82, 3, false},
      {stepNumber(4), 1, 4, false}, {textOf(PLUS), 62, 4, false},
      {stepNumber(5), 1, 5, false}, {textOf(END_STEP), 42, 5, false},
    });
    EXPECT_EQ(actual, expected) << firstDifference(actual, expected, 20);
    calcModeNormal();
  }
}

TEST_F(ProgramEditorTest, CursorBeforeTheFirstStepReversesTheHeaderNumber) {
  const bytes_t program = steps({LBL_P, PLUS, END_STEP});
  editProgram(program, 0);
  const std::string actual = refreshedArea();
  const std::string expected = expectedArea({
    {stepNumber(0), 1, 0, true}, {header(program.size(), 3), 42, 0, false},
    {stepNumber(1), 1, 1, false}, {textOf(LBL_P), 42, 1, false},
    {stepNumber(2), 1, 2, false}, {textOf(PLUS), 62, 2, false},
    {stepNumber(3), 1, 3, false}, {textOf(END_STEP), 42, 3, false},
  });
  EXPECT_EQ(actual, expected) << firstDifference(actual, expected, 20);
}

TEST_F(ProgramEditorTest, QuestionFromProgramModeKeepsTheListing) {
  const bytes_t program = steps({LBL_P, STO_12, PLUS, END_STEP});
  editProgram(program, 2);
  const std::string listing = refreshedArea(20, 128);
  ASSERT_GT(std::count(listing.begin(), listing.end(), '#'), 0);

  runFunction(ITM_DELPALL);   // asks before it clears every program
  ASSERT_EQ(calcMode, CM_CONFIRMATION);
  const std::string withQuestion = refreshedArea(20, 128);
  EXPECT_EQ(calcMode, CM_CONFIRMATION) << "drawing the listing does not answer the question";
  EXPECT_EQ(withQuestion, listing) << firstDifference(withQuestion, listing, 20);
  EXPECT_GT(screenPictures::darkIn(0, 132, SCREEN_WIDTH, 170), 0) << "the question on the X line";

  tap("EXIT");   // no: the programs stay, the cursor too
  wait(50);
  EXPECT_EQ(memory(), program);
  EXPECT_EQ(currentLocalStepNumber, 2);
}

TEST_F(ProgramEditorTest, LongStepWrapsIntoPiecesAtX62) {
  std::string glyphs;
  for(int i = 0; i < 60; i++) {
    glyphs += (char)('A' + i % 26);
  }
  const bytes_t literal = steps({{ITM_LITERAL}, named(STRING_LABEL_VARIABLE, glyphs.c_str())});
  const bytes_t program = steps({LBL_P, literal, PLUS, END_STEP});
  editProgram(program, 1);
  const std::vector<std::string> pieces = wrapped(textOf(literal));
  ASSERT_GE(pieces.size(), 2u);
  ASSERT_LE(pieces.size(), 4u);

  std::vector<Drawn> texts = {
    {stepNumber(0), 1, 0, false}, {header(program.size(), 4), 42, 0, false},
    {stepNumber(1), 1, 1, true},  {textOf(LBL_P), 42, 1, false},
    {stepNumber(2), 1, 2, false},
  };
  int line = 2;
  for(const std::string &piece : pieces) {
    texts.push_back({piece, 62, line++, false});
  }
  texts.push_back({stepNumber(3), 1, line, false});
  texts.push_back({textOf(PLUS), 62, line++, false});
  texts.push_back({stepNumber(4), 1, line, false});
  texts.push_back({textOf(END_STEP), 42, line, false});
  const std::string actual = refreshedArea();
  const std::string expected = expectedArea(texts);
  EXPECT_EQ(actual, expected) << firstDifference(actual, expected, 20);
  EXPECT_EQ(screenPictures::darkIn(62 + WRAP_WIDTH + 1, 20, SCREEN_WIDTH, 171), 0);
}

// With argument entry open the line after the cursor step is where the new
// step goes: its number reversed, no step there, every later number one
// higher; on an END the END itself moves down.
TEST_F(ProgramEditorTest, ArgumentEntryShowsTheInsertionLine) {
  const bytes_t program = steps({LBL_P, STO_12, PLUS, END_STEP});
  struct Case {
    const char *name;
    uint16_t cursor;
    int insertionLine;
    std::vector<Drawn> texts;   // lines other than the insertion line
  };
  const std::string head = header(program.size(), 4);
  const std::vector<Case> cases = {
    {"after STO 12", 2, 3, {{stepNumber(0), 1, 0, false}, {head, 42, 0, false}, {stepNumber(1), 1, 1, false}, {textOf(LBL_P), 42, 1, false},
                            {stepNumber(2), 1, 2, false}, {textOf(STO_12), 62, 2, false}, {stepNumber(4), 1, 4, false}, {textOf(PLUS), 62, 4, false},
                            {stepNumber(5), 1, 5, false}, {textOf(END_STEP), 42, 5, false}}},
    {"on the END", 4, 4, {{stepNumber(0), 1, 0, false}, {head, 42, 0, false}, {stepNumber(1), 1, 1, false}, {textOf(LBL_P), 42, 1, false},
                          {stepNumber(2), 1, 2, false}, {textOf(STO_12), 62, 2, false}, {stepNumber(3), 1, 3, false}, {textOf(PLUS), 62, 3, false},
                          {stepNumber(5), 1, 5, false}, {textOf(END_STEP), 42, 5, false}}},
    {"before the first step", 0, 1, {{stepNumber(0), 1, 0, false}, {head, 42, 0, false}, {stepNumber(2), 1, 2, false}, {textOf(LBL_P), 42, 2, false},
                                     {stepNumber(3), 1, 3, false}, {textOf(STO_12), 62, 3, false}, {stepNumber(4), 1, 4, false}, {textOf(PLUS), 62, 4, false},
                                     {stepNumber(5), 1, 5, false}, {textOf(END_STEP), 42, 5, false}}},
  };
  for(const Case &c : cases) {
    SCOPED_TRACE(c.name);
    editProgram(program, c.cursor);
    tap("RCL");
    wait(50);
    ASSERT_NE(tam.mode, 0);
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    screenUpdatingMode = SCRUPD_AUTO;
    refreshScreen(0);
    EXPECT_EQ(tamOverPemYPos, (uint32_t)lineRow(c.insertionLine));
    // every line but the insertion line as listed, and the insertion line's
    // number cell reversed (the prompt of argument entry follows it)
    const int top = lineRow(c.insertionLine), bottom = top + 21;
    const std::string above = band(20, top), below = band(bottom, 171), cell = band(top, bottom, 0, 41);
    const std::string expectedAbove = expectedArea(c.texts, 20, top);
    const std::string expectedBelow = expectedArea(c.texts, bottom, 171);
    const std::string expectedCell = expectedArea({{stepNumber(c.insertionLine), 1, c.insertionLine, true}}, top, bottom, 0, 41);
    EXPECT_EQ(above, expectedAbove) << firstDifference(above, expectedAbove, 20);
    EXPECT_EQ(below, expectedBelow) << firstDifference(below, expectedBelow, bottom);
    EXPECT_EQ(cell, expectedCell) << firstDifference(cell, expectedCell, top);
    leaveTamModeIfEnabled();
    calcModeNormal();
  }
}

// The cursor in the number being typed stands before a base subscript or
// an angle mark, else at the end.
TEST_F(ProgramEditorTest, NumberCursorBeforeBaseSubscriptAndAngleMark) {
  struct Case {
    const char *name;
    std::vector<int16_t> keys;   // typed after the label
    bool edit;                   // closed, then taken back by EDIT
    bool beforeMark;
  };
  const std::vector<Case> cases = {
    {"short integer", {ITM_1, ITM_F}, false, true},
    {"real", {ITM_1, ITM_PERIOD, ITM_5}, false, false},
    {"degrees taken back by EDIT", {ITM_3, ITM_0, ITM_DEG2}, true, true},
  };
  for(const Case &c : cases) {
    SCOPED_TRACE(c.name);
    editProgram(steps({LBL_P, END_STEP}), 1);
    for(int16_t key : c.keys) {
      runFunction(key);
    }
    if(c.edit) {
      aimBuffer[0] = 0;
      currentLocalStepNumber = 2;
      defineCurrentStep();
      runFunction(ITM_EDIT);
    }
    ASSERT_NE(aimBuffer[0], 0);
    ASSERT_EQ(currentLocalStepNumber, 2);
    uint8_t *literalStep = findNextStep(beginOfProgramMemory);
    std::string text = textOf(bytes_t(literalStep, findNextStep(literalStep)));
    text.insert(c.beforeMark ? text.size() - 2 : text.size(), STD_CURSOR);
    const std::string actual = refreshedArea(lineRow(2) - 4, lineRow(2) + 17, 42);
    const std::string expected = expectedArea({{text, 62, 2, false}}, lineRow(2) - 4, lineRow(2) + 17, 42);
    EXPECT_EQ(actual, expected) << firstDifference(actual, expected, lineRow(2) - 4);
  }
}

// Wide letters typed into a string literal until its line would need a
// fifth line: the key that would need it is taken back. (A number cannot
// get there: number entry keeps its text within the X line, which the
// listing holds in three lines.)
TEST_F(ProgramEditorTest, OverLongLiteralLosesItsLastKey) {
  editProgram(steps({LBL_P, END_STEP}), 1);
  runFunction(ITM_AIM);
  ASSERT_TRUE(getSystemFlag(FLAG_ALPHA));
  for(int i = 0; i < 190; i++) {
    runFunction(ITM_W);
    screenUpdatingMode = SCRUPD_AUTO;
    refreshScreen(0);
  }
  const std::string typed = aimBuffer;
  ASSERT_GT(typed.size(), 0u);
  ASSERT_LT(typed.size(), 190u) << "keys were taken back";
  const auto lines = [](const std::string &text) {
    std::string listed = textOf(steps({{ITM_LITERAL}, named(STRING_LABEL_VARIABLE, text.c_str())}));
    listed.insert(2 + text.size(), STD_CURSOR);   // the cursor after the last glyph, before the closing quote
    return wrapped(listed).size();
  };
  EXPECT_EQ(lines(typed), 4u) << typed.size() << " glyphs";
  EXPECT_GT(lines(typed + "W"), 4u) << typed.size() << " glyphs";
  const bytes_t literal = steps({{ITM_LITERAL}, named(STRING_LABEL_VARIABLE, typed.c_str())});
  EXPECT_EQ(memory(), steps({LBL_P, literal, END_STEP}));
}

// The cursor step stays on one of the seven lines; with argument entry the
// insertion line and the step after it too.
TEST_F(ProgramEditorTest, ListingScrollsToKeepTheCursorVisible) {
  bytes_t program = LBL_P;
  for(int i = 0; i < 12; i++) {
    program.push_back(ITM_ADD);
  }
  program = steps({program, END_STEP});   // 14 steps
  editProgram(program, 10);
  refreshedArea();
  EXPECT_EQ(firstDisplayedLocalStepNumber, 4);   // steps 4..10 on the lines 0..6
  const std::string cursorLine = band(lineRow(6) - 4, lineRow(6) + 17, 0, 41);
  EXPECT_EQ(cursorLine, expectedArea({{stepNumber(10), 1, 6, true}}, lineRow(6) - 4, lineRow(6) + 17, 0, 41));

  tap("RCL");
  wait(50);
  ASSERT_NE(tam.mode, 0);
  refreshedArea();
  EXPECT_EQ(firstDisplayedLocalStepNumber, 6);   // steps 6..10, the insertion line, step 11
  EXPECT_EQ(tamOverPemYPos, (uint32_t)lineRow(5));
}

// ---- The keys --------------------------------------------------------------------

TEST_F(ProgramEditorTest, BackspaceDeletesTheCursorStep) {
  const bytes_t program = steps({LBL_P, STO_12, PLUS, END_STEP});
  struct Case {
    const char *name;
    uint16_t cursor;
    bytes_t after;
    uint16_t cursorAfter;
    bool zerothAfter;
  };
  const std::vector<Case> cases = {
    {"STO 12", 2, steps({LBL_P, PLUS, END_STEP}), 1, false},
    {"the first step", 1, steps({STO_12, PLUS, END_STEP}), 1, true},
    {"before the first step", 0, program, 1, true},
  };
  for(const Case &c : cases) {
    SCOPED_TRACE(c.name);
    editProgram(program, c.cursor);
    const uint32_t freeBefore = freeProgramBytes;
    tap("BACKSPACE");
    wait(50);
    EXPECT_EQ(calcMode, CM_PEM);
    EXPECT_EQ(memory(), c.after);
    EXPECT_EQ(freeProgramBytes - freeBefore, program.size() - c.after.size()) << "the free bytes grow by the step's size";
    EXPECT_EQ(currentLocalStepNumber, c.cursorAfter);
    EXPECT_EQ(pemCursorIsZerothStep, c.zerothAfter);
    calcModeNormal();
  }

  // the end marker of program memory, after a program without its END
  editProgram(steps({LBL_P, PLUS}), 3);
  ASSERT_EQ(currentStep, firstFreeProgramByte);
  tap("BACKSPACE");
  wait(50);
  EXPECT_EQ(memory(), steps({LBL_P, PLUS}));
}

TEST_F(ProgramEditorTest, BackspaceTakesBackTheDigitsOfALiteralThenTheLiteral) {
  editProgram(steps({LBL_P, PLUS, END_STEP}), 1);
  keys({"1", "2"});
  EXPECT_EQ(memory(), steps({LBL_P, textLiteral(STRING_LONG_INTEGER, "12"), PLUS, END_STEP}));
  keys({"BACKSPACE"});
  EXPECT_EQ(memory(), steps({LBL_P, textLiteral(STRING_LONG_INTEGER, "1"), PLUS, END_STEP}));
  EXPECT_EQ(currentLocalStepNumber, 2);
  keys({"BACKSPACE"});
  EXPECT_EQ(memory(), steps({LBL_P, PLUS, END_STEP}));
  EXPECT_EQ(aimBuffer[0], 0);
  EXPECT_EQ(currentLocalStepNumber, 1) << "back on the step before the literal";
}

TEST_F(ProgramEditorTest, UpAndDownStepOrPageTheMenu) {
  const bytes_t program = steps({LBL_P, STO_12, PLUS, END_STEP});
  editProgram(program, 2);
  ASSERT_FALSE(currentSoftmenuScrolls()) << "the P.FN menu of program entry has one page";
  keys({"DOWN"});
  EXPECT_EQ(currentLocalStepNumber, 3);
  keys({"UP", "UP"});
  EXPECT_EQ(currentLocalStepNumber, 1);

  currentLocalStepNumber = 2;
  defineCurrentStep();
  showSoftmenu(-MNU_BITS);   // 36 items: two pages
  ASSERT_TRUE(currentSoftmenuScrolls());
  keys({"UP"});
  EXPECT_EQ(softmenuStack[0].firstItem, 18);
  EXPECT_EQ(currentLocalStepNumber, 2);
  keys({"DOWN"});
  EXPECT_EQ(softmenuStack[0].firstItem, 0);
  EXPECT_EQ(currentLocalStepNumber, 2);

  EXPECT_EQ(memory(), program);
}

TEST_F(ProgramEditorTest, DotDWithNothingTypedInsertsToReal) {
  editProgram(steps({LBL_P, END_STEP}), 1);
  processKeyAction(ITM_dotD);
  EXPECT_TRUE(keyActionProcessed);
  uint8_t opcode[2];
  const size_t size = writeOpcode(opcode, ITM_toREAL);
  EXPECT_EQ(memory(), steps({LBL_P, bytes_t(opcode, opcode + size), END_STEP}));
}

// RCL while the base of a typed integer is asked for types base 16.
TEST_F(ProgramEditorTest, RclTypesBase16) {
  editProgram(steps({LBL_P, END_STEP}), 1);
  runFunction(ITM_1);
  runFunction(ITM_F);
  pemAddNumber(ITM_toINT, true);
  ASSERT_EQ(nimNumberPart, NP_INT_BASE);
  processKeyAction(ITM_RCL);
  EXPECT_TRUE(keyActionProcessed);
  EXPECT_EQ(tam.mode, 0) << "no argument entry opens";
  pemCloseNumberInput();
  aimBuffer[0] = 0;
  EXPECT_EQ(memory(), steps({LBL_P, {ITM_LITERAL, STRING_SHORT_INTEGER, 16, 2, '1', 'F'}, END_STEP}));
}

}  // namespace
