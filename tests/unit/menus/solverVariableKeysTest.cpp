// The keys of the solver's variables: the variable being solved for is
// marked with a star, the tool keys that open a menu or draw are reversed,
// a key named SDIGS carries the significant-digits setting, and the
// equation is shown above the keys while the solver works on it.
//
// Each key is compared, pixel for pixel inside its frame, with a key drawn
// alone from the text it should show (solverVariableKeysReferences.py
// gives the SDIGS texts).

#include "support/programTestFixture.h"
#include "support/equationList.h"
#include "support/screenPictures.h"

#include "core/calculatorSettings.h"
#include "core/itemNumbers.h"
#include "core/namedVariables.h"
#include "menus/softkeys.h"
#include "menus/softmenus.h"
#include "pelmo-gtk/hal/lcd.h"
#include "solver/equation.h"
#include "solver/solver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using screenPictures::dark;

class SolverVariableKeys : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    forgetEquations();
    initSoftmenuStack();
    calcMode         = CM_NORMAL;
    currentMvarLabel = INVALID_VARIABLE;
    savedDigits      = significantDigits;
  }

  void TearDown() override {
    initSoftmenuStack();
    forgetEquations();
    currentMvarLabel  = INVALID_VARIABLE;
    significantDigits = savedDigits;
  }

  // The interior of key (column c, page row r), inside its dotted frame.
  static std::vector<bool> keyPicture(int c, int r) {
    std::vector<bool> picture;
    const int y1 = 217 - 23 * r;
    for(int y = y1 + 1; y < y1 + 23 && y < 240; y++) {
      for(int x = KEY_X[c] + 1; x < KEY_X[c + 1] && x < 400; x++) {
        picture.push_back(dark(x, y));
      }
    }
    return picture;
  }

  // The key drawn alone from its text, on a cleared screen.
  static std::vector<bool> referenceKey(const char *text, int videoMode, int c, int r) {
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    showSoftkey(text, (int16_t)c, (int16_t)r, videoMode, true, true, NOVAL, NOVAL, "");
    return keyPicture(c, r);
  }

  // Opens the solver menu id on the current equation and draws the page.
  static void drawSolverMenu(int16_t id) {
    initSoftmenuStack();
    showSoftmenu(id);
    ASSERT_EQ(currentMenu(), -MNU_MVAR);
    redraw();
  }

  static void redraw(void) {
    cachedDynamicMenu = 0;
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    showSoftmenuCurrentPart();
  }

  static void storeEquation(const char *text) {
    newEquation();
    setEquation(currentFormula, text);
  }

  // Dark pixels on the equation line above the softkeys.
  static int darkOnTheEquationLine(void) {
    int n = 0;
    for(int y = 173; y <= 192; y++) {
      for(int x = 0; x < SCREEN_WIDTH; x++) {
        n += dark(x, y);
      }
    }
    return n;
  }

  uint8_t savedDigits = 0;
};

}  // namespace

// The star follows the variable being solved for; nothing is marked while
// it is no named variable (none chosen, or a register).
TEST_F(SolverVariableKeys, TheSolvedVariableIsMarkedWithAStar) {
  storeEquation("a+b=c");
  drawSolverMenu(-MNU_Solver);
  const char *names[] = {"a", "b", "c"};
  const struct {
    const char    *solvedFor;  // nullptr: the register below
    calcRegister_t regist;
  } cases[] = {{"a", 0}, {"c", 0}, {"b", 0}, {nullptr, INVALID_VARIABLE}, {nullptr, REGISTER_X}, {nullptr, 12}};
  for(const auto &c : cases) {
    SCOPED_TRACE(c.solvedFor != nullptr ? c.solvedFor : std::to_string(c.regist).c_str());
    currentSolverVariable = c.solvedFor != nullptr ? findNamedVariable(c.solvedFor) : c.regist;
    if(c.solvedFor != nullptr) {
      ASSERT_NE(currentSolverVariable, INVALID_VARIABLE);
    }
    redraw();
    std::vector<std::vector<bool>> shown;
    for(int k = 0; k < 3; k++) {
      shown.push_back(keyPicture(k, 0));
    }
    for(int k = 0; k < 3; k++) {
      const bool  marked = c.solvedFor != nullptr && std::string(c.solvedFor) == names[k];
      const std::string text = std::string(names[k]) + (marked ? "*" : "");
      EXPECT_EQ(shown[k], referenceKey(text.c_str(), vmNormal, k, 0)) << "key " << k << " should show " << text;
    }
  }
}

// The two tool keys of each mode on F5 and F6: those that open a menu or
// draw are reversed, the ones that compute are not.
TEST_F(SolverVariableKeys, ToolKeysThatOpenOrDrawAreReversed) {
  storeEquation("a+b=c");
  const struct {
    int16_t menu, fifth, sixth;
    int     fifthMode, sixthMode;
  } cases[] = {
    {-MNU_Solver, MNU_Solver_TOOL, ITM_CALC, vmReverse, vmNormal},
    {-MNU_Grapher, MNU_GRAPHS, ITM_DRAW, vmReverse, vmReverse},
    {-MNU_Sf, MNU_Sf_TOOL, ITM_INTEGRAL_YX, vmReverse, vmNormal},
    {-MNU_1STDERIV, MNU_GRAPHS, ITM_FPHERE, vmReverse, vmNormal},
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(indexOfItems[-c.menu].itemSoftmenuName);
    currentSolverVariable = INVALID_VARIABLE;
    drawSolverMenu(c.menu);
    const std::vector<bool> fifth = keyPicture(4, 0), sixth = keyPicture(5, 0), first = keyPicture(0, 0);
    EXPECT_EQ(fifth, referenceKey(indexOfItems[c.fifth].itemSoftmenuName, c.fifthMode, 4, 0));
    EXPECT_EQ(sixth, referenceKey(indexOfItems[c.sixth].itemSoftmenuName, c.sixthMode, 5, 0));
    EXPECT_EQ(first, referenceKey("a", vmNormal, 0, 0)) << "a variable stays normal";
  }
}

// A program's variable named SDIGS shows the setting behind its name, 34
// for all digits; the star still follows when it is the one solved for.
TEST_F(SolverVariableKeys, TheSignificantDigitsKeyShowsTheSetting) {
  const bytes_t mvar = op2(ITM_MVAR);
  loadProgramMemory(steps({label("P"), mvar, named(STRING_LABEL_VARIABLE, "x"), mvar, named(STRING_LABEL_VARIABLE, "SDIGS"), END_STEP}));
  const calcRegister_t program = findNamedLabel("P");
  ASSERT_NE(program, INVALID_VARIABLE);
  currentMvarLabel = program;
  const struct {
    uint8_t     setting;
    const char *text;
  } cases[] = {
    {0, "\x53\x44\x49\x47\x53\xa4\x62\xa4\x63"},
    {3, "\x53\x44\x49\x47\x53\xa4\x62"},
    {16, "\x53\x44\x49\x47\x53\xa4\x6f"},
    {17, "\x53\x44\x49\x47\x53\xa4\x60\xa4\x66"},
    {34, "\x53\x44\x49\x47\x53\xa4\x62\xa4\x63"},
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "SDIGS " << (int)c.setting);
    significantDigits     = c.setting;
    currentSolverVariable = INVALID_VARIABLE;
    initSoftmenuStack();
    showSoftmenu(-MNU_MVAR);
    ASSERT_EQ(currentMenu(), -MNU_MVAR);
    redraw();
    std::vector<bool> shown = keyPicture(1, 0);
    EXPECT_EQ(shown, referenceKey(c.text, vmNormal, 1, 0));
    EXPECT_NE(shown, referenceKey("SDIGS", vmNormal, 1, 0)) << "the name alone";
    EXPECT_EQ(keyPicture(0, 0), referenceKey("x", vmNormal, 0, 0)) << "another name has no value";

    currentSolverVariable = findNamedVariable("SDIGS");
    ASSERT_NE(currentSolverVariable, INVALID_VARIABLE);
    redraw();
    shown = keyPicture(1, 0);
    EXPECT_EQ(shown, referenceKey((std::string(c.text) + "*").c_str(), vmNormal, 1, 0));
  }
}

// The equation is drawn above the variables only while the solver works on
// it interactively.
TEST_F(SolverVariableKeys, TheEquationShowsAboveTheVariablesWhileSolved) {
  storeEquation("a+b=c");
  drawSolverMenu(-MNU_Solver);
  EXPECT_GT(darkOnTheEquationLine(), 20);
  currentSolverStatus &= (uint16_t)~SOLVER_STATUS_INTERACTIVE;
  redraw();
  EXPECT_EQ(keyPicture(0, 0), referenceKey("a", vmNormal, 0, 0)) << "the variables are still listed";
  redraw();
  EXPECT_EQ(darkOnTheEquationLine(), 0);
}
