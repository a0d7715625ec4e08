// Numeric differentiation: the generated stencils against exactness on
// polynomials (checked here in integers), derivatives of equations and of a
// program against mpmath references (tests/data/differentiation, made by
// makeDerivatives.py), the one-sided stencils where the samples below x
// fail, the δx step, NaN, and the checks of the equation items.
#include "support/programTestFixture.h"

#include "core/glyphNames.h"
#include "core/namedVariables.h"
#include "core/programLabels.h"
#include "core/registerGetters.h"
#include "mathematics/comparisonReals.h"
#include "solver/differentiation.h"
#include "solver/equationParser.h"
#include "support/equationList.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Checks the numeric derivatives from the bottom up: the stencil tables in integer arithmetic,
// then the derivative items run through the dispatcher, then the step rule. The equation items
// read the selected formula and variable, so useEquation has to prepare both first, while the
// program items take a label as parameter and the point from X. Results come back in globals such
// as lastErrorCode, lastDerivativeStencil and derivativeEvaluationCount, which a later call can
// overwrite, so they are read straight after the run.
struct derivativeCase_t {
  std::string name, equation, x, first, second;
};

// Splits a line at '|' into the five fields in their declared order. A short line leaves the
// remaining fields empty, and a blank line still adds a case.
std::vector<derivativeCase_t> readDerivativeCases(void) {
  std::vector<derivativeCase_t> cases;
  std::ifstream in(TEST_SOURCE_DIR "/data/differentiation/derivatives.txt");
  EXPECT_TRUE(in.good()) << "fixture missing";
  std::string line;
  while(std::getline(in, line)) {
    std::stringstream fields(line);
    derivativeCase_t c;
    std::getline(fields, c.name, '|');
    std::getline(fields, c.equation, '|');
    std::getline(fields, c.x, '|');
    std::getline(fields, c.first, '|');
    std::getline(fields, c.second, '|');
    std::string text;
    for(char ch : c.equation) {
      text += ch == '*' ? std::string(STD_CROSS) : std::string(1, ch);
    }
    c.equation = text;
    cases.push_back(c);
  }
  return cases;
}

// X within tolerance·|reference| of the reference.
::testing::AssertionResult xIsClose(const std::string &reference, const char *tolerance) {
  real_t x, ref, diff, limit;
  if(!getRegisterAsRealQuiet(REGISTER_X, &x)) {
    return ::testing::AssertionFailure() << "X is not a real";
  }
  stringToReal(&ref, reference.c_str(), &ctxtReal75);
  realSubtract(&diff, &x, &ref, &ctxtReal75);
  stringToReal(&limit, tolerance, &ctxtReal75);
  real_t scale;
  realCopyAbs(&scale, &ref);
  // The limit is relative: a reference of -6 with tolerance 1e-22 allows a difference below 6e-22.
  // A reference of 0 gives a limit of 0, which no difference is below, so references have to be
  // nonzero.
  realMultiply(&limit, &limit, &scale, &ctxtReal75);
  if(!realIsNaN(&diff) && realCompareAbsLessThan(&diff, &limit)) {
    return ::testing::AssertionSuccess();
  }
  char text[REAL_STRING_LENGTH];
  return ::testing::AssertionFailure() << realToString(&x, text) << " is not " << reference << " within " << tolerance;
}

class DifferentiationTest : public ProgramTest {
protected:
  // Radians matter for the references: in degrees the derivative of a sine carries an extra factor
  // π/180.
  void SetUp() override {
    ProgramTest::SetUp();
    forgetEquations();
    currentAngularMode = amRadian;
  }

  // Makes text the sole stored equation and x its solver variable. The parse in MVAR mode creates
  // the variables it collects, so the lookup of x has to come after it.
  static calcRegister_t useEquation(const std::string &text) {
    deleteAllEquations();
    newEquation();
    setEquation(currentFormula, text.c_str());
    currentSolverStatus = SOLVER_STATUS_USES_FORMULA | SOLVER_STATUS_INTERACTIVE;
    lastErrorCode = ERROR_NONE;
    char word[64];
    parseEquation(currentFormula, EQUATION_PARSER_MVAR, word, tmpString);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << text;
    currentSolverVariable = findNamedVariable("x");
    return currentSolverVariable;
  }
};

// By Taylor expansion Σ w_k·f(x+k·h) is the sum over p of f^(p)(x)·h^p/p!·Σ w_k·k^p, so these
// moments decide which derivative a stencil yields. Weights 1, -2, 1 at k = -1, 0, 1 give 0, 0 and
// 2 for p = 0, 1, 2: the second derivative with denominator 1.
TEST_F(DifferentiationTest, EveryStencilIsExactOnPolynomialsBelowItsPointCount) {
  // Σ w_k·k^p = order!·denominator for p = order and 0 for every other p < points
  const struct {
    const finiteDifferenceStencil_t *list;
    uint8_t                          count;
    uint8_t                          order;
  } lists[] = {{stencilsOfOrder1, numberOfStencilsOfOrder1, 1}, {stencilsOfOrder2, numberOfStencilsOfOrder2, 2}};
  int stencils = 0;
  for(const auto &l : lists) {
    for(uint8_t s = 0; s < l.count; s++) {
      const finiteDifferenceStencil_t &st = l.list[s];
      SCOPED_TRACE(st.name);
      stencils++;
      EXPECT_EQ(st.order, l.order);
      // Offset k is stored at index k + 7, so the centre is at index 7. Slots outside the
      // stencil's own range have to be zero.
      for(int k = -7; k <= 7; k++) {
        const bool inside = k >= st.first && k < st.first + st.points;
        if(!inside) {
          EXPECT_EQ(st.weights[k + 7], 0) << k;
        }
      }
      for(int p = 0; p < st.points; p++) {
        // 64 bits could overflow: 7^14 is 678223072849, so a weight above about 13.6 million
        // already takes the product past the limit.
        __int128 sum = 0;
        for(int k = st.first; k < st.first + st.points; k++) {
          __int128 power = 1;
          for(int i = 0; i < p; i++) {
            power *= k;
          }
          sum += (__int128)st.weights[k + 7] * power;
        }
        const __int128 expected = p == st.order ? (__int128)st.denominator * (st.order == 2 ? 2 : 1) : 0;
        EXPECT_TRUE(sum == expected) << "power " << p;
      }
    }
  }
  // The total guards against loops that pass because a list is empty or shortened. The names below
  // pin the first entry of both lists, the 15-point stencil the reference test expects to be used.
  EXPECT_EQ(stencils, 62);
  EXPECT_STREQ(stencilsOfOrder1[0].name, "d1_15_central");
  EXPECT_EQ(stencilsOfOrder1[0].denominator, 360360);
  EXPECT_STREQ(stencilsOfOrder2[0].name, "d2_15_central");
  EXPECT_EQ(stencilsOfOrder2[0].denominator, 75675600);
}

TEST_F(DifferentiationTest, EquationDerivativesMatchTheReferences) {
  int cases = 0;
  for(const derivativeCase_t &c : readDerivativeCases()) {
    if(c.equation == "program") {
      continue;
    }
    cases++;
    const calcRegister_t x = useEquation(c.equation);
    ASSERT_NE(x, INVALID_VARIABLE) << c.name;
    for(int order : {1, 2}) {
      SCOPED_TRACE(c.name + (order == 1 ? " f'" : " f\""));
      setReal(x, c.x.c_str());
      setStack("5", "6", "7", "8");
      lastErrorCode = ERROR_NONE;
      reallyRunFunction(order == 1 ? ITM_FPHERE : ITM_FPPHERE, NOPARAM);
      EXPECT_EQ(lastErrorCode, ERROR_NONE);
      // The second derivative gets the wider tolerance because it divides by h² and loses more
      // digits to cancellation: with h = 0.0001 the divisor is 1e-8 instead of 1e-4.
      EXPECT_TRUE(xIsClose(order == 1 ? c.first : c.second, order == 1 ? "1e-22" : "1e-18"));
      EXPECT_EQ(text(REGISTER_Y), "5") << "the derivative was lifted in";
      EXPECT_EQ(text(REGISTER_Z), "6");
      EXPECT_EQ(text(x), c.x) << "the variable keeps its value";
      EXPECT_EQ(temporaryInformation, order == 1 ? TI_1ST_DERIVATIVE : TI_2ND_DERIVATIVE);
      EXPECT_STREQ(lastDerivativeStencil->name, order == 1 ? "d1_15_central" : "d2_15_central");
      // Fifteen samples are expected for both orders, so the centre counts too, although its
      // weight in a central first-derivative stencil is zero.
      EXPECT_EQ(derivativeEvaluationCount, 15u);
    }
  }
  EXPECT_GE(cases, 20);
}

// LBL 'P', x≥? 1, EXP, x≥? 1, RTN, "Hi", END: e^x from 1 on, a string below
const bytes_t expFromOne = steps({label("P"), {ITM_XGE, VALUE_1}, {ITM_EXP}, {ITM_XGE, VALUE_1}, {ITM_RTN},
                                  steps({{ITM_LITERAL}, named(STRING_LABEL_VARIABLE, "Hi")}), END_STEP});

// Below 1 the first test skips EXP and leaves X below 1, so the second test skips RTN and the
// string is reached. From 1 on e^x is at least 2.718, the second test holds and RTN ends the
// program with a real.
TEST_F(DifferentiationTest, WhereTheSamplesBelowFailTheUpperStencilsTakeOver) {
  const derivativeCase_t c = readDerivativeCases().back();
  ASSERT_EQ(c.equation, "program");
  loadProgramMemory(expFromOne);
  const calcRegister_t p = findNamedLabel("P");
  ASSERT_NE(p, INVALID_VARIABLE);
  for(int order : {1, 2}) {
    SCOPED_TRACE(order);
    setStack(c.x.c_str(), "6", "7", "8");
    lastErrorCode = ERROR_NONE;
    reallyRunFunction(order == 1 ? ITM_FQX : ITM_FDQX, (uint16_t)p);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    // Eight points instead of fifteen leave a larger truncation error, hence 1e-13 and 1e-10 here
    // against 1e-22 and 1e-18 for the equations.
    EXPECT_TRUE(xIsClose(order == 1 ? c.first : c.second, order == 1 ? "1e-13" : "1e-10"));
    ASSERT_NE(lastDerivativeStencil, nullptr);
    EXPECT_STREQ(lastDerivativeStencil->name, order == 1 ? "d1_8_upper_middle" : "d2_8_upper_middle");
    EXPECT_EQ(text(REGISTER_Y), "6") << "the stack is restored, X replaced";
    EXPECT_EQ(temporaryInformation, order == 1 ? TI_1ST_DERIVATIVE : TI_2ND_DERIVATIVE);
  }
}

// LBL 'P', x², RTN; LBL 'δx', 0.001, RTN, END
const bytes_t squareWithStep = steps({label("P"), {ITM_SQUARE}, {ITM_RTN}, label("\x83\xb4x"), textLiteral(STRING_LONG_INTEGER, "1"),
                                      textLiteral(STRING_LONG_INTEGER, "1000"), {ITM_DIV}, {ITM_RTN}, END_STEP});

// The second program computes 1/1000, and that step has to appear in errorMessage, which carries
// information here and not an error. The stencils are exact for x², so 6 at x = 3 is met within
// 1e-30.
TEST_F(DifferentiationTest, AProgramLabelledDeltaXSetsTheStep) {
  loadProgramMemory(squareWithStep);
  const calcRegister_t p = findNamedLabel("P");
  ASSERT_NE(p, INVALID_VARIABLE);
  setStack("3", "0", "0", "0");
  reallyRunFunction(ITM_FQX, (uint16_t)p);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_TRUE(xIsClose("6", "1e-30"));
  EXPECT_STREQ(errorMessage, "\x83\xb4=1.0E-3; ");
}

TEST_F(DifferentiationTest, NaNGivesNaNWithoutEvaluating) {
  useEquation("x^2");
  loadProgramMemory(steps({label("P"), {ITM_SQUARE}, {ITM_RTN}, END_STEP}));
  real34_t nan;
  real_t n;
  realSetNaN(&n);
  realToReal34(&n, &nan);
  reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  real34Copy(REGISTER_REAL34_DATA(REGISTER_X), &nan);
  reallyRunFunction(ITM_FQX, (uint16_t)findNamedLabel("P"));
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_TRUE(real34IsNaN(REGISTER_REAL34_DATA(REGISTER_X)));
  EXPECT_EQ(derivativeEvaluationCount, 0u);
  EXPECT_STREQ(errorMessage, "");
}

TEST_F(DifferentiationTest, TheEquationItemsNeedAVariableAndARealValue) {
  useEquation("x^2");
  // no variable chosen: the error, nothing changed
  currentSolverVariable = INVALID_VARIABLE;
  setStack("5", "6", "7", "8");
  lastErrorCode = ERROR_NONE;
  reallyRunFunction(ITM_FPHERE, NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_VARIABLE_NOT_SELECTED);
  EXPECT_EQ(stack(), "5 6 7 8");
  EXPECT_EQ(derivativeEvaluationCount, 0u);
  // a variable holding a string: the type error, nothing changed
  currentSolverVariable = findNamedVariable("x");
  setString(currentSolverVariable, "a");
  lastErrorCode = ERROR_NONE;
  reallyRunFunction(ITM_FPPHERE, NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(stack(), "5 6 7 8");
  // a program item on a string in X
  loadProgramMemory(steps({label("P"), {ITM_SQUARE}, {ITM_RTN}, END_STEP}));
  setString(REGISTER_X, "b");
  lastErrorCode = ERROR_NONE;
  reallyRunFunction(ITM_FQX, (uint16_t)findNamedLabel("P"));
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtString);
}

// A register passed where a label belongs gives the label error, the plain numbers 12 and 2000 the
// range error.
TEST_F(DifferentiationTest, MissingLabelsAreRefusedBeforeAnySample) {
  loadProgramMemory(steps({label("P"), {ITM_SQUARE}, {ITM_RTN}, END_STEP}));
  const struct {
    int16_t  item;
    uint16_t label;
    uint8_t  error;
  } cases[] = {{ITM_FQX, REGISTER_X, ERROR_LABEL_NOT_FOUND}, {ITM_FDQX, REGISTER_T, ERROR_LABEL_NOT_FOUND},
               {ITM_FQX, 12, ERROR_OUT_OF_RANGE}, {ITM_FDQX, 2000, ERROR_OUT_OF_RANGE}};
  for(const auto &c : cases) {
    setStack("3", "6", "7", "8");
    derivativeEvaluationCount = 0;
    lastErrorCode = ERROR_NONE;
    reallyRunFunction(c.item, c.label);
    EXPECT_EQ(lastErrorCode, c.error) << c.item << " " << c.label;
    EXPECT_EQ(stack(), "3 6 7 8");
    EXPECT_EQ(derivativeEvaluationCount, 0u);
  }
}

// The expected steps are powers of ten four decades below the leading digit of |x|: 123.456 has
// exponent 2 and gives 10^(2-4) = 0.01, 1e30 gives 1E+26. Below 10 the step stays at 0.0001, so
// 0.0123 and 0 do not lead to a tiny or zero step.
TEST_F(DifferentiationTest, TheDefaultStepFollowsTheSizeOfX) {
  const struct {
    const char *x, *h;
  } cases[] = {{"0", "0.0001"}, {"0.0123", "0.0001"}, {"1", "0.0001"}, {"9.99", "0.0001"}, {"-123.456", "0.01"}, {"1e30", "1E+26"}};
  for(const auto &c : cases) {
    real_t x, h;
    stringToReal(&x, c.x, &ctxtReal39);
    defaultDerivativeStep(&x, &h);
    char text[REAL_STRING_LENGTH];
    EXPECT_STREQ(realToString(&h, text), c.h) << c.x;
  }
}

}  // namespace
