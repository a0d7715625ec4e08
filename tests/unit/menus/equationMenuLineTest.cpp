// The equation line above the softkeys: the current equation under the
// equation menu, nothing without one; the text being edited fitted so that
// its cursor shows with as much before it as the line holds.

#include "support/calculatorFixture.h"
#include "support/equationList.h"
#include "support/screenPictures.h"

#include "core/entryState.h"
#include "menus/equationMenuLine.h"
#include "menus/softkeys.h"
#include "menus/softmenus.h"
#include "pelmo-gtk/hal/lcd.h"
#include "screen/equationLine.h"
#include "solver/equation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using screenPictures::dark;

class EquationMenuLine : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    initSoftmenuStack();
    calcMode = CM_NORMAL;
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
  }

  void TearDown() override {
    initSoftmenuStack();
    calcMode     = CM_NORMAL;
    aimBuffer[0] = 0;
  }

  // Dark pixels of the equation line (above the top softkey row).
  static int darkOnTheLine(void) {
    int n = 0;
    for(int y = 173; y <= 192; y++) {
      for(int x = 0; x < SCREEN_WIDTH; x++) {
        n += dark(x, y);
      }
    }
    return n;
  }

  static void drawMenu(int16_t id) {
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    showSoftmenu(id);
    showSoftmenuCurrentPart();
  }

  static bool cursorShownFrom(uint32_t start, bool *cut) {
    bool shown = false;
    showEquation(EQUATION_AIM_BUFFER, (uint16_t)start, (uint16_t)xCursor, true, &shown, cut);
    return shown;
  }
};

}  // namespace

TEST_F(EquationMenuLine, TheEquationMenuShowsTheCurrentEquation) {
  const uint16_t stored = numberOfFormulae;
  numberOfFormulae = 0;
  drawMenu(-MNU_EQN);
  EXPECT_EQ(darkOnTheLine(), 0) << "no equation, no line";
  numberOfFormulae = stored;
  newEquation();
  setEquation(currentFormula, "A+B=C");
  drawMenu(-MNU_EQN);
  EXPECT_GT(darkOnTheLine(), 20);
  // the solver's tool menu shows it only while the solver works on it
  initSoftmenuStack();
  showSoftmenu(-MNU_Solver_TOOL);
  ASSERT_EQ(currentMenu(), -MNU_Solver_TOOL);
  currentSolverStatus = 0;
  lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
  showSoftmenuCurrentPart();
  const int without = darkOnTheLine();
  currentSolverStatus = SOLVER_STATUS_USES_FORMULA | SOLVER_STATUS_INTERACTIVE;
  lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
  showSoftmenuCurrentPart();
  EXPECT_GT(darkOnTheLine(), without);
  currentSolverStatus = 0;
}

// A text longer than the line, with the cursor at its end, at its start and
// in the middle: the cursor is shown, and starting one glyph earlier would
// hide it or cut the line.
TEST_F(EquationMenuLine, TheEditedTextIsFittedToItsCursor) {
  std::string text;
  for(int i = 0; i < 40; i++) {
    text += "AB+";
  }
  const struct {
    uint32_t cursor, start;
  } cases[] = {{120, 0}, {0, 90}, {60, 0}, {60, 110}, {2, 0}};
  for(const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "cursor " << c.cursor << " from " << c.start);
    calcMode = CM_EIM;
    strcpy(aimBuffer, text.c_str());
    xCursor = c.cursor;
    yCursor = c.start;
    showEquationOfMenu(-MNU_EQ_EDIT);
    bool cut = false;
    EXPECT_TRUE(cursorShownFrom(yCursor, &cut));
    if(yCursor > 0) {
      bool cutEarlier = false;
      EXPECT_TRUE(!cursorShownFrom(yCursor - 1, &cutEarlier) || cutEarlier || cut);
    }
    EXPECT_LE(yCursor, xCursor);
  }
  EXPECT_EQ(yCursor, 0u) << "a cursor near the start shows the text from its start";
  // a short text starts at its first glyph
  strcpy(aimBuffer, "A+B");
  xCursor = 3;
  yCursor = 2;
  showEquationOfMenu(-MNU_EQ_EDIT);
  EXPECT_EQ(yCursor, 0u);
}
