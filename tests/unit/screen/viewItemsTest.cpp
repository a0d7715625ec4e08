// VIEW, AVIEW and PROMPT: the register they show, the pieces of a text with
// line breaks, the bounds of the prefix buffer, registers that do not exist,
// the immediate view in a running program and PROMPT's stop; the HP-42
// forms on the alpha register.
#include "support/calculatorFixture.h"
#include "support/screenPictures.h"

#include "core/glyphNames.h"
#include "core/itemTable.h"
#include "core/items.h"
#include "core/programState.h"
#include "core/temporaryInformation.h"
#include "mathematics/stringFunctions.h"
#include "screen/registerNames.h"
#include "screen/screen.h"
#include "screen/viewItems.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The pixels of columns x0..x1 - 1 of rows y0..y1 - 1.
std::string band(int x0, int y0, int x1, int y1) {
  return screenPictures::pixelText(x0, y0, x1, y1);
}

// The same band with only text drawn into it, in the standard font at (x, y).
std::string bandOfText(const char *text, uint32_t x, int32_t y, bool leadingColumns, int x0, int y0, int x1, int y1) {
  lcd_fill_rect((uint32_t)x0, (uint32_t)y0, (uint32_t)(x1 - x0), (uint32_t)(y1 - y0), 0);
  showString(text, &standardFont, x, y, vmNormal, leadingColumns, true);
  return band(x0, y0, x1, y1);
}

class ViewItems : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    calcMode             = CM_NORMAL;
    programRunStop       = PGM_STOPPED;
    temporaryInformation = TI_NO_INFO;
    lastErrorCode        = ERROR_NONE;
  }
  void TearDown() override {
    programRunStop       = PGM_STOPPED;
    temporaryInformation = TI_NO_INFO;
    currentViewRegister  = 0;
    lastErrorCode        = ERROR_NONE;
  }
  // The prefix userTI gives line, into a buffer with a guard after its 200 bytes.
  static std::string prefixOf(calcRegister_t viewed, calcRegister_t line, bool *applies) {
    char buffer[200 + 16];
    memset(buffer, 0x5A, sizeof(buffer));
    buffer[0] = 0;
    int16_t width = 0;
    *applies = userTI(viewed, line, buffer, &width);
    for(size_t i = 200; i < sizeof(buffer); i++) {
      EXPECT_EQ(buffer[i], (char)0x5A) << "written past the prefix buffer at " << i;
    }
    EXPECT_LT(strnlen(buffer, 200), 200u);
    if(*applies) {
      EXPECT_EQ(width, (int16_t)(stringWidth(buffer, &standardFont, true, true) + 1));
    }
    return buffer;
  }
};

TEST_F(ViewItems, PromptTakesARegisterLikeView) {
  const item_t &view = indexOfItems[ITM_VIEW];
  for(int item : {ITM_PROMPT, ITM_AVIEW}) {
    EXPECT_EQ(indexOfItems[item].param, view.param) << item;
    EXPECT_EQ(indexOfItems[item].param, TM_REGISTER) << item;
    EXPECT_EQ(indexOfItems[item].tamMinMax, view.tamMinMax) << item;
    EXPECT_EQ(TAM_MAX_VALUE(indexOfItems[item].tamMinMax), 99) << item;
    EXPECT_EQ(indexOfItems[item].status & PTP_STATUS, PTP_REGISTER) << item;
  }
}

TEST_F(ViewItems, AviewSpreadsATextWithLineBreaks) {
  setString(5, "ab" STD_CR "cd");
  reallyRunFunction(ITM_AVIEW, 5);
  ASSERT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(currentViewRegister, 5u);
  EXPECT_EQ(temporaryInformation, TI_VIEW_REGISTER);

  bool applies = false;
  char unused[200];
  int16_t width = 0;
  ASSERT_TRUE(userTI(5, REGISTER_T, unused, &width));
  EXPECT_EQ(std::string(tmpString), "  ab ") << "two blanks, the first piece and the blank of its line break";
  EXPECT_EQ(prefixOf(5, REGISTER_X, &applies), "cd");
  EXPECT_TRUE(applies);
  EXPECT_EQ(prefixOf(5, REGISTER_Y, &applies), "") << "nothing before Y";
  EXPECT_EQ(prefixOf(5, REGISTER_Z, &applies), "") << "nothing before Z";
  // On the screen: the first piece on the T line, "cd" before the X value
  setReal(REGISTER_X, "1");
  screenUpdatingMode = SCRUPD_AUTO;
  refreshScreen(0);
  const int tTop = 24, tBottom = 58;   // the T line's band
  const std::string tLine = band(0, tTop, SCREEN_WIDTH, tBottom);
  EXPECT_EQ(tLine, bandOfText("  ab ", 1, 30, false, 0, tTop, SCREEN_WIDTH, tBottom));
  const std::string xPrefix = band(0, 134, 60, 160);
  EXPECT_EQ(xPrefix, bandOfText("cd", 1, 138, true, 0, 134, 60, 160));
  EXPECT_GT(screenPictures::darkIn(0, 134, 60, 160), 0);

  // After VIEW the text is the register's value, not pieces
  reallyRunFunction(ITM_VIEW, 5);
  EXPECT_FALSE(userTI(5, REGISTER_T, unused, &width));
  prefixOf(5, REGISTER_X, &applies);
  EXPECT_FALSE(applies);
}

TEST_F(ViewItems, LongPiecesStayWithinThePrefix) {
  std::string text = "abc" STD_CR;
  for(int i = 0; i < 496; i++) {
    text += i == 250 ? STD_CR : "\x83\xb1";   // alpha, a line break half way
  }
  setString(7, text.c_str());
  reallyRunFunction(ITM_AVIEW, 7);
  ASSERT_EQ(lastErrorCode, ERROR_NONE);
  bool applies = false;
  for(calcRegister_t line : {REGISTER_X, REGISTER_Y}) {
    const std::string prefix = prefixOf(7, line, &applies);
    EXPECT_TRUE(applies) << line;
    EXPECT_EQ(prefix.size(), 198u) << "whole two-byte glyphs up to the buffer";
  }
  refreshScreen(0);

  std::string single;
  for(int i = 0; i < 500; i++) {
    single += "\x83\xb1";
  }
  setString(7, single.c_str());
  reallyRunFunction(ITM_AVIEW, 7);
  refreshScreen(0);   // the T line cuts the text; the sanitizers watch the buffers
  // no second line: an empty prefix before X
  EXPECT_EQ(prefixOf(7, REGISTER_X, &applies), "");
  EXPECT_TRUE(applies);
}

TEST_F(ViewItems, RegisterThatDoesNotExist) {
  const uint16_t missing[] = {FIRST_LOCAL_REGISTER + 5, (uint16_t)(FIRST_NAMED_VARIABLE + numberOfNamedVariables)};
  for(int item : {ITM_VIEW, ITM_AVIEW, ITM_PROMPT}) {
    for(uint16_t regist : missing) {
      SetUp();
      setReal(9, "1");
      reallyRunFunction(ITM_VIEW, 9);
      ASSERT_EQ(currentViewRegister, 9u);
      programRunStop = PGM_RUNNING;
      reallyRunFunction((int16_t)item, regist);
      EXPECT_EQ(lastErrorCode, ERROR_OUT_OF_RANGE) << item << " " << regist;
      EXPECT_EQ(currentViewRegister, 9u) << item << " " << regist;
      EXPECT_EQ(temporaryInformation, TI_VIEW_REGISTER) << item << " " << regist;
      EXPECT_EQ(programRunStop, item == ITM_PROMPT ? PGM_WAITING : PGM_RUNNING) << item << ": PROMPT stops all the same";
    }
  }
}

TEST_F(ViewItems, ViewInARunningProgramDrawsAtOnce) {
  setReal(12, "42");
  programRunStop = PGM_RUNNING;
  const int16_t before = refreshScreenCounter;
  fnView(12);
  EXPECT_GT(refreshScreenCounter, before) << "drawn while the program goes on";
  EXPECT_EQ(programRunStop, PGM_RUNNING);
  EXPECT_EQ(currentViewRegister, 12u);
  EXPECT_EQ(temporaryInformation, TI_VIEW_REGISTER);

  programRunStop = PGM_STOPPED;
  temporaryInformation = TI_NO_INFO;
  const int16_t stopped = refreshScreenCounter;
  fnView(12);
  EXPECT_EQ(refreshScreenCounter, stopped) << "outside a program the refresh after the item draws it";
}

TEST_F(ViewItems, AlphaRegisterForms) {
  setString(alphaRegister, "hello");
  programRunStop = PGM_RUNNING;
  reallyRunFunction(ITM_42PROMPT, NOPARAM);
  EXPECT_EQ(lastFuncNo(), ITM_PROMPT);
  EXPECT_EQ(currentViewRegister, (uint16_t)alphaRegister);
  EXPECT_EQ(programRunStop, PGM_WAITING);

  currentViewRegister = 0;
  programRunStop      = PGM_RUNNING;
  reallyRunFunction(ITM_42AVIEW, NOPARAM);
  EXPECT_EQ(lastFuncNo(), ITM_AVIEW);
  EXPECT_EQ(currentViewRegister, (uint16_t)alphaRegister);
  EXPECT_EQ(programRunStop, PGM_RUNNING);
  char prefix[200];
  int16_t width = 0;
  EXPECT_TRUE(userTI(alphaRegister, REGISTER_T, prefix, &width));
  EXPECT_EQ(std::string(tmpString), "  hello");
}

}  // namespace
