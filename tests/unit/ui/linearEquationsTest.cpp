// SIM EQ: sizing the named matrices, the menu it opens, the editor of Mat A
// and Mat B, and the solve of Mat X with its refusals.
#include "support/keySequence.h"

#include "core/namedVariables.h"
#include "keyboard/calcModes.h"
#include "mathematics/matrix.h"
#include "menus/softmenus.h"
#include "support/matrixTestSupport.h"
#include "ui/linearEquations.h"
#include "ui/tam.h"
#include "ui/tamInput.h"

#include <functional>
#include <string>

namespace {

// Runs SIM EQ and its menu items through the same dispatcher and compares the named matrices,
// register X, the menu stack and the error code with expected text. The tests share global
// calculator state, so each starts with the matrix menu on top. Most build a 2 by 2 system first,
// then change it, run one item and read the results back by variable name.
class LinearEquations : public KeySequenceTest {
protected:
  void SetUp() override {
    KeySequenceTest::SetUp();
    catalog          = CATALOG_NONE;
    fnKeyInCatalog   = false;
    softmenuStackTop = -MNU_MATX;
  }
  void TearDown() override {
    // A test that stops at a failed ASSERT may leave argument entry or the matrix editor open;
    // both are closed here before the base class tears down.
    leaveTamModeIfEnabled();
    calcModeNormal();
    KeySequenceTest::TearDown();
  }
  static calcRegister_t named(const char *name) {
    return findNamedVariable(name);
  }
  // An absent variable gives "missing", so a comparison fails with readable text instead of
  // reading a register that does not exist.
  static std::string namedText(const char *name) {
    return named(name) == INVALID_VARIABLE ? "missing" : matrixText(named(name));
  }
  static uint8_t run(int16_t item, uint16_t param = NOPARAM) {
    // Cleared first, so the returned code belongs to this run and not to an earlier refusal.
    lastErrorCode = ERROR_NONE;
    reallyRunFunction(item, param);
    return lastErrorCode;
  }
  // Mat_A = [[2, 1], [1, 3]], Mat_B = [[3], [5]] after SIM EQ 2.
  static void twoByTwoSystem(void) {
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_EQ(run(ITM_SIM_EQ, 2), ERROR_NONE);
    setRealMatrix(named("Mat_A"), 2, 2, {"2", "1", "1", "3"});
    setRealMatrix(named("Mat_B"), 2, 1, {"3", "5"});
  }
};

TEST_F(LinearEquations, SimEqSizesTheThreeMatrices) {
  // Storage order runs along the rows: growing [[1, 2], [3, 4]] to 3x3 gives the rows 1 2 3, 4 0 0
  // and 0 0 0. Shrinking Mat_X from 5 6 7 to one element keeps the 5.
  const struct {
    std::function<void()> before;
    uint16_t n;
    const char *a, *b, *x;
  } cases[] = {
    {[] {}, 2, "2x2: 0 0 0 0", "2x1: 0 0", "2x1: 0 0"},
    // elements kept in storage order, new ones 0
    {[] { setRealMatrix(named("Mat_A"), 2, 2, {"1", "2", "3", "4"}); setRealMatrix(named("Mat_B"), 1, 3, {"5", "6", "7"}); }, 3,
     "3x3: 1 2 3 4 0 0 0 0 0", "3x1: 5 6 7", "3x1: 0 0 0"},
    {[] { setRealMatrix(named("Mat_X"), 3, 1, {"5", "6", "7"}); }, 1, "1x1: 0", "1x1: 0", "1x1: 5"},
    // a value that is no matrix becomes a zero matrix
    {[] { setReal(named("Mat_A"), "5"); }, 1, "1x1: 0", "1x1: 0", "1x1: 0"},
  };
  for(const auto &c : cases) {
    fnDeleteAllVariables(CONFIRMED);
    c.before();
    EXPECT_EQ(run(ITM_SIM_EQ, c.n), ERROR_NONE);
    EXPECT_EQ(namedText("Mat_A"), c.a);
    EXPECT_EQ(namedText("Mat_B"), c.b);
    EXPECT_EQ(namedText("Mat_X"), c.x);
    EXPECT_EQ(currentMenu(), -MNU_SIMQ);
  }
}

// SIM EQ typed with its argument: the entry's menu closes and the SIM EQ
// menu stays above the matrix menu; Mat X solves, fills X and closes it.
TEST_F(LinearEquations, ArgumentEntryLeavesTheMenuAndMatXClosesIt) {
  tamEnterMode(ITM_SIM_EQ);
  ASSERT_EQ(tam.mode, TM_VALUE);
  tamProcessInput(ITM_2);
  tamProcessInput(ITM_ENTER);
  EXPECT_EQ(tam.mode, 0);
  EXPECT_EQ(menu(0), -MNU_SIMQ);
  EXPECT_EQ(menu(1), -MNU_MATX);
  EXPECT_EQ(namedText("Mat_A"), "2x2: 0 0 0 0");
  setRealMatrix(named("Mat_A"), 2, 2, {"2", "1", "1", "3"});
  setRealMatrix(named("Mat_B"), 2, 1, {"3", "5"});
  setReal(REGISTER_X, "7");
  // With stack lift on, the result pushes the 7 up to Y, which is checked below.
  setSystemFlag(FLAG_ASLIFT);
  EXPECT_EQ(run(ITM_MATX), ERROR_NONE);
  // 2x + y = 3 and x + 3y = 5 have determinant 5, so x = (9 - 5) / 5 = 0.8 and y = (10 - 3) / 5 =
  // 1.4.
  EXPECT_EQ(namedText("Mat_X"), "2x1: 0.8 1.4");
  EXPECT_EQ(matrixText(REGISTER_X), "2x1: 0.8 1.4");
  EXPECT_EQ(text(REGISTER_Y), "7");
  EXPECT_EQ(currentMenu(), -MNU_MATX);
}

TEST_F(LinearEquations, RealComplexAndMixedSystems) {
  // Complex elements are listed as real, imaginary pairs. With B = (3+5i, 5+10i) the imaginary
  // parts solve separately to 1 and 3. The complex A is i times the real one, which divides the
  // solution by i: 0.8 becomes -0.8i.
  const struct {
    std::function<void()> fill;
    const char *x;
  } cases[] = {
    {[] { setRealMatrix(named("Mat_A"), 2, 2, {"2", "1", "1", "3"}); setComplexMatrix(named("Mat_B"), 2, 1, {"3", "5", "5", "10"}); },
     "2x1: 0.8,1 1.4,3"},
    {[] { setComplexMatrix(named("Mat_A"), 2, 2, {"0", "2", "0", "1", "0", "1", "0", "3"}); setRealMatrix(named("Mat_B"), 2, 1, {"3", "5"}); },
     "2x1: 0,-0.8 0,-1.4"},
    {[] {
       setComplexMatrix(named("Mat_A"), 2, 2, {"0", "2", "0", "1", "0", "1", "0", "3"});
       setComplexMatrix(named("Mat_B"), 2, 1, {"-5", "3", "-10", "5"});
     },
     "2x1: 0.8,1 1.4,3"},
  };
  for(const auto &c : cases) {
    // The previous solve closed the SIM EQ menu; this opens it again and restores real matrices
    // before the fill.
    twoByTwoSystem();
    c.fill();
    EXPECT_EQ(run(ITM_MATX), ERROR_NONE);
    EXPECT_EQ(namedText("Mat_X"), c.x);
    EXPECT_EQ(matrixText(REGISTER_X), c.x);
  }
}

// After each refusal Mat_X, the stack and the SIM EQ menu are as they were.
TEST_F(LinearEquations, MatXRefusals) {
  // Both singular cases have proportional columns: 1*4 - 2*2 = 0, and (1+i)*2 - (2+2i)*1 = 0.
  const struct {
    std::function<void()> spoil;
    uint8_t error;
  } cases[] = {
    {[] { fnDeleteVariable((uint16_t)named("Mat_A")); }, ERROR_UNDEF_SOURCE_VAR},
    {[] { fnDeleteVariable((uint16_t)named("Mat_X")); }, ERROR_UNDEF_SOURCE_VAR},
    {[] { setReal(named("Mat_A"), "5"); }, ERROR_INVALID_DATA_TYPE_FOR_OP},
    {[] { setString(named("Mat_B"), "b"); }, ERROR_INVALID_DATA_TYPE_FOR_OP},
    {[] { setRealMatrix(named("Mat_A"), 2, 2, {"1", "2", "2", "4"}); }, ERROR_SINGULAR_MATRIX},
    {[] { setComplexMatrix(named("Mat_A"), 2, 2, {"1", "1", "2", "2", "1", "0", "2", "0"}); }, ERROR_SINGULAR_MATRIX},
    {[] { setRealMatrix(named("Mat_B"), 3, 1, {"1", "2", "3"}); }, ERROR_MATRIX_MISMATCH},
    {[] { setRealMatrix(named("Mat_A"), 2, 3, {"1", "2", "3", "4", "5", "6"}); }, ERROR_MATRIX_MISMATCH},
  };
  for(const auto &c : cases) {
    lastErrorCode = ERROR_NONE;
    fnDeleteAllVariables(CONFIRMED);
    twoByTwoSystem();
    // Nines differ from both the zeros of a new Mat_X and the solution, so any write by a refused
    // solve shows.
    setRealMatrix(named("Mat_X"), 2, 1, {"9", "9"});
    c.spoil();
    setStack("10", "11", "12", "13");
    EXPECT_EQ(run(ITM_MATX), c.error);
    // One case deletes Mat_X itself, which leaves nothing to compare.
    if(named("Mat_X") != INVALID_VARIABLE) {
      EXPECT_EQ(namedText("Mat_X"), "2x1: 9 9") << (int)c.error;
    }
    EXPECT_EQ(stack(), "10 11 12 13") << (int)c.error;
    EXPECT_EQ(currentMenu(), -MNU_SIMQ) << (int)c.error;
  }
}

TEST_F(LinearEquations, MatAAndMatBOpenTheEditorOnTheirVariable) {
  const struct { int16_t item; const char *name; } cases[] = {{VAR_MAT_A, "Mat_A"}, {VAR_MAT_B, "Mat_B"}};
  for(const auto &c : cases) {
    // Also brings back the variable that the previous pass deleted.
    twoByTwoSystem();
    EXPECT_EQ(run(c.item), ERROR_NONE);
    EXPECT_EQ(calcMode, CM_MIM);
    EXPECT_EQ(matrixIndex, named(c.name));
    // Back to normal mode before the edited variable is deleted, so the last check shows that the
    // refused run did not open the editor.
    calcModeNormal();
    fnDeleteVariable((uint16_t)named(c.name));
    EXPECT_EQ(run(c.item), ERROR_UNDEF_SOURCE_VAR);
    EXPECT_EQ(calcMode, CM_NORMAL);
  }
}

}  // namespace
