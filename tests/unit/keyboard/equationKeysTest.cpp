// The equation editor from the keys: EQN, NEW, typing with the alpha keys,
// ENTER, EXIT and BACKSPACE in the editor, UP and DOWN and DELETE in the
// equation menu, and SOLVE of a typed equation's variable. Reference root:
// tests/data/solver/keyedEquationRoot.py (mpmath findroot at 60 digits).
#include "support/keySequence.h"
#include "support/equationList.h"
#include "support/memoryExhaustion.h"
#include "support/referenceAccuracy.h"

#include "core/error.h"
#include "core/memory.h"
#include "core/namedVariables.h"
#include "core/registers.h"
#include "core/screenRefreshMarks.h"
#include "core/stack.h"
#include "menus/softkeyPress.h"
#include "menus/softmenus.h"
#include "programming/manage.h"
#include "screen/screen.h"
#include "solver/equation.h"
#include "solver/solver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

class EquationKeysTest : public KeySequenceTest {
protected:
  void SetUp() override {
    KeySequenceTest::SetUp();
    forgetEquations();
    softmenuStackTop = 0;
    Input_Default = ID_DP;
    gapItemRadix = ITM_PERIOD;
    currentAngularMode = amRadian;
  }

  // Taps softkey n ("1" to "6"), f first for the second row (shift 1), g
  // first for the third (shift 2).
  void softkey(const char *n, int shift = 0) {
    if(shift == 1) {
      tap("f/g");
      wait(50);
    }
    else if(shift == 2) {
      run({{'t', "f/g", 50}, {'w', "", 700}, {'t', "f/g", 50}, {'w', "", 50}});
    }
    const keyPressEvent_t event = {KEY_EVENT_PRESS, 1};
    btnFnPressed(nullptr, &event, n);
    wait(50);
    btnFnReleased(nullptr, nullptr, n);
    wait(50);
    noBugScreen();
  }

  // A key after g: the f/g key twice, the second press after the double-press
  // time.
  void gKey(const char *key) {
    run({{'t', "f/g", 50}, {'w', "", 700}, {'t', "f/g", 50}, {'w', "", 50}, {'t', key, 50}, {'w', "", 50}});
    noBugScreen();
  }

  void key(const char *name) {
    tap(name);
    wait(50);
    noBugScreen();
  }

  void noBugScreen(void) {
    ASSERT_NE(calcMode, CM_BUG_ON_SCREEN) << "after " << aimBuffer;
  }

  // EQN (f 7), then NEW: the editor opens on a new, empty equation.
  void openNewEquation(void) {
    key("f/g");
    key("7");
    ASSERT_EQ(currentMenu(), -MNU_EQN);
    softkey("1");
    ASSERT_EQ(calcMode, CM_EIM);
  }

  // Types F:xy^3+xy-2,5 with the alpha keys of the layout: F after f, the
  // colon on the 0 key, x and y on the 1 and 2 keys, the comma on the radix
  // key, the power, operators and digits after g.
  void typeCubic(void) {
    key("f/g");
    key("XEQ");        // F
    key("0");          // :
    key("1");          // x
    key("2");          // y
    gKey("1/x");       // ^
    gKey("3");
    gKey("+");
    key("1");
    key("2");
    gKey("-");
    gKey("2");
    key(".");          // ,
    gKey("5");
  }

  static void store(std::initializer_list<const char *> texts) {
    for(const char *text : texts) {
      newEquation();
      setEquation(currentFormula, text);
    }
  }

  static std::vector<std::string> list(void) {
    std::vector<std::string> texts;
    for(uint16_t i = 0; i < numberOfFormulae; i++) {
      texts.push_back(equationText(i));
    }
    return texts;
  }
};

TEST_F(EquationKeysTest, AnEquationTypedWithColonAndCommaIsStoredAsTyped) {
  openNewEquation();
  EXPECT_EQ(currentMenu(), -MNU_EQ_EDIT) << "the editor keeps its menu open";
  typeCubic();
  EXPECT_STREQ(aimBuffer, "F:xy^3+xy-2,5");
  EXPECT_EQ(xCursor, 13u);
  key("ENTER");
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_FALSE(getSystemFlag(FLAG_ALPHA));
  EXPECT_EQ(currentMenu(), -MNU_EQN);
  ASSERT_EQ(numberOfFormulae, 1);
  EXPECT_STREQ(equationText(0), "F:xy^3+xy-2,5");
}

// The keys type letters in the editor, so the window shows their alpha
// captions until ENTER or EXIT leaves it.
TEST_F(EquationKeysTest, TheEditorShowsTheAlphaCaptionsWhileItIsOpen) {
  for(const char *leave : {"ENTER", "EXIT"}) {
    halStubForgetKeyCaptions();
    openNewEquation();
    EXPECT_EQ(halStubKeyCaptions(), 'a') << leave;
    key("1");
    key(leave);
    EXPECT_EQ(calcMode, CM_NORMAL) << leave;
    EXPECT_EQ(halStubKeyCaptions(), 'n') << leave;
  }
}

TEST_F(EquationKeysTest, SolveOfTheTypedVariableMatchesTheReference) {
  std::ifstream in(TEST_SOURCE_DIR "/data/solver/keyedEquationRoot.txt");
  std::string line;
  ASSERT_TRUE(std::getline(in, line)) << "fixture missing";
  std::vector<std::string> fields;
  for(size_t start = 0, bar; start <= line.size(); start = bar + 1) {
    bar = line.find('|', start);
    if(bar == std::string::npos) {
      bar = line.size();
    }
    fields.push_back(line.substr(start, bar - start));
  }
  ASSERT_EQ(fields.size(), 5u);
  setStack("0", "0", "0", "0");

  openNewEquation();
  typeCubic();
  ASSERT_STREQ(aimBuffer, fields[1].c_str());
  key("ENTER");
  softkey("6");   // the solver works on the current equation
  ASSERT_EQ(currentMenu(), -MNU_MVAR);
  // the guesses in Y and X, then SOLVE of the equation's variable (the
  // variables' softkeys have no entries yet, so the item is run with it)
  ASSERT_EQ(fields[2], "0");
  key(fields[3].c_str());
  const calcRegister_t x = findOrAllocateNamedVariable("xy");
  ASSERT_NE(x, INVALID_VARIABLE);
  reallyRunFunction(ITM_SOLVE, (uint16_t)x);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), dtReal34);
  EXPECT_TRUE(referenceAccuracy::near(REGISTER_REAL34_DATA(REGISTER_X), fields[4]))
      << referenceAccuracy::partText(REGISTER_REAL34_DATA(REGISTER_X));
  EXPECT_TRUE(referenceAccuracy::near(REGISTER_REAL34_DATA(x), fields[4]));
}

TEST_F(EquationKeysTest, ExitOrEnterRightAfterNewLeavesTheListAsItWas) {
  store({"a=1", "b=2", "c=3"});
  for(const char *leave : {"EXIT", "ENTER"}) {
    currentFormula = 1;
    const uint32_t freeBefore = getFreeRamMemory();
    openNewEquation();
    EXPECT_EQ(numberOfFormulae, 4);
    key(leave);
    EXPECT_EQ(calcMode, CM_NORMAL) << leave;
    EXPECT_EQ(list(), (std::vector<std::string>{"a=1", "b=2", "c=3"})) << leave;
    EXPECT_EQ(currentFormula, 2) << leave << ": the equation that followed the new one";
    EXPECT_EQ(getFreeRamMemory(), freeBefore) << leave;
    EXPECT_EQ(currentMenu(), -MNU_EQN) << leave;
  }
}

TEST_F(EquationKeysTest, EnterOnASyntaxErrorKeepsTheEditorAndTheText) {
  openNewEquation();
  gKey("2");
  key("1");   // 2x: a number before a name
  key("ENTER");
  EXPECT_EQ(lastErrorCode, ERROR_SYNTAX_ERROR_IN_EQUATION);
  EXPECT_EQ(calcMode, CM_EIM);
  EXPECT_EQ(currentMenu(), -MNU_EQ_EDIT);
  EXPECT_STREQ(aimBuffer, "2x");
  // the next key clears the error and goes on typing
  key("BACKSPACE");
  key("BACKSPACE");
  key("1");
  key("ENTER");
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_EQ(list(), (std::vector<std::string>{"x"}));
}

TEST_F(EquationKeysTest, BackspaceRemovesTheGlyphBeforeTheCursor) {
  openNewEquation();
  key("1");          // x
  gKey("+");
  key("2");          // y
  softkey("1");      // cursor left: before y
  ASSERT_EQ(xCursor, 2u);
  key("BACKSPACE");
  EXPECT_STREQ(aimBuffer, "xy");
  EXPECT_EQ(xCursor, 1u);
  key("BACKSPACE");
  EXPECT_STREQ(aimBuffer, "y");
  EXPECT_EQ(xCursor, 0u);
  key("BACKSPACE");   // at the start: nothing
  EXPECT_STREQ(aimBuffer, "y");
  EXPECT_EQ(xCursor, 0u);
  EXPECT_EQ(calcMode, CM_EIM);
}

TEST_F(EquationKeysTest, UpAndDownInTheEquationMenuCycleTheEquations) {
  store({"a=1", "b=2", "c=3"});
  key("f/g");
  key("7");
  ASSERT_EQ(currentMenu(), -MNU_EQN);
  currentFormula = 0;
  currentSolverVariable = REGISTER_X;
  const uint16_t step = currentLocalStepNumber;
  const struct {
    const char *key;
    uint16_t    current;
  } cases[] = {{"UP", 2}, {"UP", 1}, {"UP", 0}, {"DOWN", 1}, {"DOWN", 2}, {"DOWN", 0}};
  for(const auto &c : cases) {
    key(c.key);
    EXPECT_EQ(currentFormula, c.current) << c.key;
  }
  EXPECT_EQ(currentSolverVariable, INVALID_VARIABLE);
  EXPECT_EQ(currentLocalStepNumber, step) << "the program pointer stays";
  EXPECT_EQ(currentMenu(), -MNU_EQN);
}

TEST_F(EquationKeysTest, DeleteRemovesTheCurrentEquation) {
  store({"a=1", "b=2", "c=3"});
  key("f/g");
  key("7");
  currentFormula = 1;
  softkey("1", 1);   // DELETE
  EXPECT_EQ(list(), (std::vector<std::string>{"a=1", "c=3"}));
  EXPECT_EQ(currentFormula, 1);
  currentFormula = 1;
  softkey("1", 1);
  EXPECT_EQ(list(), (std::vector<std::string>{"a=1"}));
  EXPECT_EQ(currentFormula, 0) << "the new last one";
}

TEST_F(EquationKeysTest, NoMemoryForTheTextRaisesRamFullAndKeepsTheOldText) {
  store({"y=x"});
  key("f/g");
  key("7");
  softkey("2");   // EDIT
  ASSERT_EQ(calcMode, CM_EIM);
  ASSERT_EQ(xCursor, 3u);
  for(int i = 0; i < 6; i++) {
    gKey("+");
    key("1");
  }
  ASSERT_STREQ(aimBuffer, "y=x+x+x+x+x+x+x");
  // ENTER's own function: through the dispatcher the undo snapshot would
  // already find no memory. First the text itself finds none (its variables
  // exist), then a new variable of it.
  ASSERT_NE(findOrAllocateNamedVariable("x"), INVALID_VARIABLE);
  ASSERT_NE(findOrAllocateNamedVariable("y"), INVALID_VARIABLE);
  {
    MemoryExhaustion noMemory(0);
    fnKeyEnter(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_RAM_FULL);
    EXPECT_STREQ(aimBuffer, "y=x") << "the stored text comes back into the editor";
    EXPECT_LE(xCursor, 3u);
    EXPECT_STREQ(equationText(0), "y=x");
    EXPECT_EQ(calcMode, CM_EIM);
  }
  lastErrorCode = ERROR_NONE;
  snprintf(aimBuffer, AIM_BUFFER_LENGTH, "y=x+zz");
  xCursor = 6;
  {
    MemoryExhaustion noMemory(0);
    fnKeyEnter(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_RAM_FULL);
    EXPECT_STREQ(aimBuffer, "y=x");
    EXPECT_STREQ(equationText(0), "y=x");
    EXPECT_EQ(calcMode, CM_EIM);
  }
  key("EXIT");   // clears the error
  key("EXIT");
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_EQ(list(), (std::vector<std::string>{"y=x"}));
}

TEST_F(EquationKeysTest, EnterWithAnotherMenuOnTopStoresAndClosesThatMenu) {
  openNewEquation();
  key("1");          // x
  key("f/g");
  key("+");          // the editor's catalog
  ASSERT_EQ(currentMenu(), -MNU_EIMCATALOG);
  key("ENTER");
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(list(), (std::vector<std::string>{"x"}));
  EXPECT_EQ(calcMode, CM_EIM) << "the editor stays";
  EXPECT_EQ(currentMenu(), -MNU_EQ_EDIT);
  key("ENTER");
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_EQ(currentMenu(), -MNU_EQN);
}

TEST_F(EquationKeysTest, TheEditorsMenuTypesItsCharacters) {
  openNewEquation();
  key("f/g");
  key("XEQ");     // F
  softkey("5");   // :
  softkey("3");   // (
  key("1");       // x
  softkey("4");   // )
  softkey("6");   // =
  key("2");       // y
  EXPECT_STREQ(aimBuffer, "F:(x)=y");
  EXPECT_EQ(xCursor, 7u);
  EXPECT_EQ(calcMode, CM_EIM);
  EXPECT_EQ(currentMenu(), -MNU_EQ_EDIT);
  key("ENTER");
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(list(), (std::vector<std::string>{"F:(x)=y"}));
}

TEST_F(EquationKeysTest, TheSolverMenusFollowTheSolverStatus) {
  store({"x^2-2"});
  key("f/g");
  key("7");
  softkey("6");   // the solver
  ASSERT_EQ(currentMenu(), -MNU_MVAR);
  key("EXIT");    // leaves the solver: its menu stays closed
  EXPECT_EQ(currentMenu(), -MNU_EQN);
  EXPECT_FALSE(currentSolverStatus & SOLVER_STATUS_INTERACTIVE);
  screenUpdatingMode = SCRUPD_AUTO;   // as after an item
  refreshScreen(0);
  EXPECT_EQ(currentMenu(), -MNU_EQN);

  // interactive with an equation: its solver menu opens again
  currentSolverStatus = SOLVER_STATUS_USES_FORMULA | SOLVER_STATUS_INTERACTIVE;
  screenUpdatingMode = SCRUPD_AUTO;
  refreshScreen(0);
  EXPECT_EQ(currentMenu(), -MNU_MVAR);
  EXPECT_EQ(currentSolverStatus & SOLVER_STATUS_EQUATION_MODE, SOLVER_STATUS_EQUATION_SOLVER);
  key("EXIT");

  // interactive with a program: MVAR without a label
  currentSolverStatus = SOLVER_STATUS_INTERACTIVE;
  currentMvarLabel = 5;
  screenUpdatingMode = SCRUPD_AUTO;
  refreshScreen(0);
  EXPECT_EQ(currentMenu(), -MNU_MVAR);
  EXPECT_EQ(currentMvarLabel, INVALID_VARIABLE);
}

TEST_F(EquationKeysTest, AUserKeyWhoseNumLockItemIsAMenuTypesNothing) {
  resetUserLayout();
  const int16_t k = keyCodeOfPrimaryItem(kbd_usr, ITM_7);
  ASSERT_GE(k, 0);
  kbd_usr[k].gShiftedAim = (int16_t)-MNU_EXP;   // what num-lock gives on the P key
  openNewEquation();
  key("1");   // x
  _setSystemFlag(FLAG_USER);
  setSystemFlag(FLAG_NUMLOCK);
  key("7");
  EXPECT_NE(calcMode, CM_BUG_ON_SCREEN) << lastBugScreenText;
  EXPECT_STREQ(aimBuffer, "x");
  EXPECT_EQ(calcMode, CM_EIM);
  _clearSystemFlag(FLAG_USER);
  resetUserLayout();
}

TEST_F(EquationKeysTest, NoKeyOfTheEditorOpensTheBugScreen) {
  const calcKey_t *layout = activeLayout();
  for(int shift = 0; shift < 3; shift++) {
    for(int k = 0; k < KEYS_IN_LAYOUT; k++) {
      const int16_t aim = shift == 0 ? layout[k].primaryAim : shift == 1 ? layout[k].fShiftedAim : layout[k].gShiftedAim;
      if(aim == ITM_OFF || aim == ITM_SNAP || aim == ITM_SHIFTf || aim == ITM_SHIFTg || aim == KEY_fg || layout[k].primary == KEY_fg) {
        continue;   // switching off and screen files are no editor keys; shifts are the prefixes
      }
      if(calcMode != CM_EIM) {
        lastErrorCode = ERROR_NONE;
        temporaryInformation = TI_NO_INFO;
        calcModeNormal();
        softmenuStackTop = 0;
        openNewEquation();
      }
      const std::string code = std::string(1, (char)('0' + k / 10)) + (char)('0' + k % 10);
      if(shift == 1) {
        key("f/g");
      }
      else if(shift == 2) {
        run({{'t', "f/g", 50}, {'w', "", 700}, {'t', "f/g", 50}, {'w', "", 50}});
      }
      tap(code.c_str());
      wait(50);
      ASSERT_NE(calcMode, CM_BUG_ON_SCREEN) << "key " << code << " shift " << shift << ": " << lastBugScreenText;
      if(catalog != CATALOG_NONE || currentMenu() != -MNU_EQ_EDIT) {
        key("EXIT");
      }
    }
  }
}

TEST_F(EquationKeysTest, NoSoftkeyOfTheEditorsMenuOpensTheBugScreen) {
  const char *softkeys[] = {"1", "2", "3", "4", "5", "6"};
  for(int16_t first = 0; first < 48; first += 6) {
    for(const char *n : softkeys) {
      if(calcMode != CM_EIM) {
        lastErrorCode = ERROR_NONE;
        temporaryInformation = TI_NO_INFO;
        calcModeNormal();
        softmenuStackTop = 0;
        openNewEquation();
      }
      while(currentMenu() != -MNU_EQ_EDIT && softmenuStack[0].softmenuId != 0) {
        popSoftmenu();
      }
      leaveAsmMode();
      softmenuStack[0].firstItem = (int16_t)(first - first % 18);
      softkey(n, (first % 18) / 6);
      ASSERT_NE(calcMode, CM_BUG_ON_SCREEN) << "item " << first << " softkey " << n << ": " << lastBugScreenText;
      lastErrorCode = ERROR_NONE;
    }
  }
}

}  // namespace
