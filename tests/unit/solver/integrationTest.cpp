// Numeric integration: integrals of equations against mpmath references
// (tests/data/integration, made by makeIntegrals.py), the reduced precision
// of coarse accuracies and its restoration, equal limits, ∫yx, a program
// integrand reading the point from the stack, EXIT with the partial result
// kept, the checks that refuse bad input before anything is evaluated, and
// the quadrature alone on a C++ integrand.
#include "support/programTestFixture.h"

#include "core/calculatorSettings.h"
#include "core/glyphNames.h"
#include "core/namedVariables.h"
#include "core/programLabels.h"
#include "core/programState.h"
#include "core/progress.h"
#include "core/registerGetters.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/logarithmKernels.h"
#include "solver/equationParser.h"
#include "solver/integration.h"
#include "solver/solver.h"
#include "support/equationList.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the integral items against reference values and checks registers, error codes, evaluation
// counts and working precision afterwards. A test first picks the integrand with useEquation or a
// loaded program; integrate then writes limits and accuracy into the reserved variables, fills the
// stack with 7 8 9 10 and runs the item. The fixture installs a progress poll whose two callbacks
// write to the shared record seen, which lets a test look into a running integration and stop it.
// Its counts add up over runs, so a test that reads them clears seen first.
struct integralCase_t {
  std::string              name, equation, lower, upper, integral;
  std::vector<std::string> accuracies;
};

// A line reads name|equation|lower|upper|accuracies|integral, with the accuracies separated by
// blanks so that one line gives several runs. The first line has to stay the integral of exp(-x²)
// from 0 to 1: several tests take entry 0 as their reference and pass those limits themselves.
std::vector<integralCase_t> readIntegralCases(void) {
  std::vector<integralCase_t> cases;
  std::ifstream in(TEST_SOURCE_DIR "/data/integration/integrals.txt");
  EXPECT_TRUE(in.good()) << "fixture missing";
  std::string line;
  while(std::getline(in, line)) {
    std::stringstream fields(line);
    integralCase_t c;
    std::string accuracies;
    std::getline(fields, c.name, '|');
    std::getline(fields, c.equation, '|');
    std::getline(fields, c.lower, '|');
    std::getline(fields, c.upper, '|');
    std::getline(fields, accuracies, '|');
    std::getline(fields, c.integral, '|');
    std::stringstream words(accuracies);
    std::string acc;
    while(words >> acc) {
      c.accuracies.push_back(acc);
    }
    std::string text;
    // The data file writes glyphs as ASCII: '*' becomes the cross and 'V' the square root, while
    // other characters are copied as they are. A variable in the file therefore cannot have a
    // capital V in its name.
    for(char ch : c.equation) {
      text += ch == '*' ? std::string(STD_CROSS) : ch == 'V' ? std::string(STD_SQUARE_ROOT) : std::string(1, ch);
    }
    c.equation = text;
    cases.push_back(c);
  }
  return cases;
}

// The value goes straight into the register's data and no type is set, so regist must already hold
// a real34. "-inf" is made as plus infinity with its sign flipped; other text is read at 39 digits
// and then rounded to 34.
void setReserved(calcRegister_t regist, const std::string &value) {
  real_t v;
  if(value == "inf" || value == "-inf") {
    realSetPlusInfinity(&v);
    if(value[0] == '-') {
      realChangeSign(&v);
    }
  }
  else {
    stringToReal(&v, value.c_str(), &ctxtReal39);
  }
  realToReal34(&v, REGISTER_REAL34_DATA(regist));
}

// |x - reference| <= tolerance·|reference| (tolerance absolute for a zero reference).
::testing::AssertionResult relativelyClose(const real_t *x, const std::string &reference, const std::string &tolerance) {
  real_t ref, diff, limit;
  stringToReal(&ref, reference.c_str(), &ctxtReal75);
  realSubtract(&diff, x, &ref, &ctxtReal75);
  stringToReal(&limit, tolerance.c_str(), &ctxtReal75);
  // The tolerance is scaled to the reference: 0.5 with 1e-10 gives a limit of 5e-11. Scaling by a
  // zero reference would give a limit of 0, which the strict comparison below could not meet even
  // for an exact result.
  if(!realIsZero(&ref)) {
    real_t scale;
    realCopyAbs(&scale, &ref);
    realMultiply(&limit, &limit, &scale, &ctxtReal75);
  }
  // NaN is tested first so that a NaN result counts as a failure whatever the comparison would
  // answer.
  if(!realIsNaN(&diff) && realCompareAbsLessThan(&diff, &limit)) {
    return ::testing::AssertionSuccess();
  }
  char text[REAL_STRING_LENGTH];
  return ::testing::AssertionFailure() << realToString(x, text) << " is not " << reference << " within " << tolerance;
}

::testing::AssertionResult xIsClose(const std::string &reference, const std::string &tolerance) {
  real_t x;
  if(!getRegisterAsRealQuiet(REGISTER_X, &x)) {
    return ::testing::AssertionFailure() << "X is not a real";
  }
  return relativelyClose(&x, reference, tolerance);
}

// What the integrand saw of the precision, read through the progress poll
// that every evaluation calls.
struct precisionSeen_t {
  int      calls;
  int      significantDigits, digits39;
  int      exitAfter;  // EXIT is reported from this call of the EXIT test on (0: never)
  int      exitTests;
};
precisionSeen_t seen;

// Each call overwrites the two precisions, so after a run they are those of the last poll, not of
// the first. The false answer means it is not yet time to show progress.
bool recordPrecision(void) {
  seen.calls++;
  seen.significantDigits = significantDigits;
  seen.digits39 = ctxtReal39.digits;
  return false;
}

// The count includes the current call: with exitAfter 12, calls 1 to 11 answer false, and call 12
// and later ones answer true. The answer stays true, so a caller that ignored it once would show
// up as a count above 12.
bool exitLater(void) {
  seen.exitTests++;
  return seen.exitAfter > 0 && seen.exitTests >= seen.exitAfter;
}

class IntegrationTest : public ProgramTest {
protected:
  // The new poll starts as a copy of the installed one, so callbacks other than these two keep
  // working. The old table is kept in savedPoll because TearDown has to put it back for the tests
  // that follow.
  void SetUp() override {
    ProgramTest::SetUp();
    forgetEquations();
    currentAngularMode = amRadian;
    savedPoll = *installedProgressPoll();
    progressPoll_t poll = savedPoll;
    poll.checkHalfSec = recordPrecision;
    poll.exitKeyWaiting = exitLater;
    installProgressPoll(&poll);
    seen = {};
  }

  void TearDown() override {
    installProgressPoll(&savedPoll);
    ProgramTest::TearDown();
  }

  // Leaves text as the sole equation and returns the variable x. The parse is run for its side
  // effect of creating the variables the equation names; without it findNamedVariable could find
  // no x. What it writes to word and tmpString is not read.
  static calcRegister_t useEquation(const std::string &text) {
    deleteAllEquations();
    newEquation();
    setEquation(currentFormula, text.c_str());
    currentSolverStatus = SOLVER_STATUS_USES_FORMULA | SOLVER_STATUS_INTERACTIVE | SOLVER_STATUS_EQUATION_INTEGRATE;
    lastErrorCode = ERROR_NONE;
    char word[64];
    parseEquation(currentFormula, EQUATION_PARSER_MVAR, word, tmpString);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << text;
    return findNamedVariable("x");
  }

  // The stack values are markers: a finished run shows 7 and 8 pushed up to Z and T, a refused one
  // still shows 7 8 9 10. The error code is cleared so that a code left by an earlier run cannot
  // be taken for this one's. variable is passed on unchecked, so tests can also hand in numbers
  // that are no variable.
  static void integrate(calcRegister_t variable, const std::string &lower, const std::string &upper, const std::string &acc) {
    setReserved(RESERVED_VARIABLE_LLIM, lower);
    setReserved(RESERVED_VARIABLE_ULIM, upper);
    setReserved(RESERVED_VARIABLE_ACC, acc);
    setStack("7", "8", "9", "10");
    lastErrorCode = ERROR_NONE;
    reallyRunFunction(ITM_INTEGRAL, (uint16_t)variable);
  }

  // A third shows all 34 digits: the precision is whole again.
  static void expectFullPrecision(void) {
    EXPECT_EQ(ctxtReal34.digits, 34);
    EXPECT_EQ(ctxtReal39.digits, 39);
    EXPECT_EQ(ctxtReal51.digits, 51);
    EXPECT_EQ(ctxtReal75.digits, 75);
    // Y is divided by X, hence 1/3. This replaces the stack and the error code, so a caller must
    // have finished checking both before it calls here.
    setStack("3", "1", "0", "0");
    lastErrorCode = ERROR_NONE;
    reallyRunFunction(ITM_DIV, NOPARAM);
    EXPECT_EQ(text(REGISTER_X), "0.3333333333333333333333333333333333");
  }

  progressPoll_t savedPoll;
};

TEST_F(IntegrationTest, IntegralsMatchTheReferencesToTheAccuracyAsked) {
  const std::vector<integralCase_t> cases = readIntegralCases();
  ASSERT_GE(cases.size(), 8u);
  for(const integralCase_t &c : cases) {
    const calcRegister_t x = useEquation(c.equation);
    ASSERT_NE(x, INVALID_VARIABLE) << c.name;
    for(const std::string &acc : c.accuracies) {
      SCOPED_TRACE(c.name + " at ACC " + acc);
      integrate(x, c.lower, c.upper, acc);
      EXPECT_EQ(lastErrorCode, ERROR_NONE);
      // The accuracy asked for is also the relative tolerance: at ACC 1e-10 the result may be off
      // by less than 1e-10 of the reference.
      EXPECT_TRUE(xIsClose(c.integral, acc));
      real_t estimate;
      ASSERT_TRUE(getRegisterAsRealQuiet(REGISTER_Y, &estimate));
      EXPECT_FALSE(realIsSpecial(&estimate));
      // A zero estimate with a minus sign is accepted; only a negative value other than zero
      // fails.
      EXPECT_FALSE(realIsNegative(&estimate) && !realIsZero(&estimate));
      // Integral and estimate are pushed one after the other, which moves 7 and 8 from X and Y to
      // Z and T and drops 9 and 10 off the top.
      EXPECT_EQ(stack(), text(REGISTER_X) + " " + text(REGISTER_Y) + " 7 8") << "two lifts over the old stack";
      EXPECT_EQ(temporaryInformation, TI_INTEGRAL);
      EXPECT_GT(integrationEvaluationCount, 0u);
    }
  }
  expectFullPrecision();
}

// The expected digits are the whole part of -log10|acc|, held between 1 and 31. For 2e-5 that is
// 4.7, so 4; for 9.99e-6 it is just above 5, so 5. 0.5 gives 0.3 and is raised to 1, 1e-40 is cut
// to 31, 0 counts as the finest accuracy, and the sign of -1e-8 is ignored.
TEST_F(IntegrationTest, TheDigitsAskedForFollowTheAccuracyExactly) {
  const struct {
    const char *acc;
    int32_t     digits;
  } cases[] = {
    {"1e-5", 5}, {"2e-5", 4}, {"9.99e-6", 5}, {"1.000e-10", 10}, {"0", 31}, {"1e-31", 31}, {"1e-40", 31},
    {"0.5", 1},  {"3", 1},    {"-1e-8", 8},
  };
  for(const auto &c : cases) {
    real34_t acc;
    stringToReal34(&acc, c.acc, &ctxtReal34);
    EXPECT_EQ(digitsForAccuracy(&acc), c.digits) << c.acc;
  }
}

TEST_F(IntegrationTest, CoarseAccuraciesComputeWithFewerDigitsAndRestoreThemAll) {
  const integralCase_t gauss = readIntegralCases()[0];
  const calcRegister_t x = useEquation(gauss.equation);
  const struct {
    const char *acc;
    // The expected precisions are the digits asked for plus 3 and plus 5: 1e-5 asks for 5 and
    // gives 8 and 10, 2e-5 asks for 4 and gives 7 and 9. ACC 0 asks for 31, which reaches the full
    // 34, and there the 39-digit context keeps all its digits.
    int         significant, digits39;
  } cases[] = {{"1e-5", 8, 10}, {"2e-5", 7, 9}, {"1e-10", 13, 15}, {"0", 34, 39}};
  for(const auto &c : cases) {
    SCOPED_TRACE(c.acc);
    significantDigits = 34;
    seen = {};
    integrate(x, "0", "1", c.acc);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    // ACC 0 cannot serve as a tolerance, since the strict comparison would refuse even an exact
    // result, so 1e-31 takes its place.
    EXPECT_TRUE(xIsClose(gauss.integral, std::string(c.acc) == "0" ? "1e-31" : c.acc));
    ASSERT_GT(seen.calls, 0);
    EXPECT_EQ(seen.significantDigits, c.significant);
    EXPECT_EQ(seen.digits39, c.digits39);
    EXPECT_EQ(significantDigits, 34);
    expectFullPrecision();
  }
}

TEST_F(IntegrationTest, EqualLimitsGiveZeroWithoutEvaluating) {
  const calcRegister_t x = useEquation("1/x");
  integrate(x, "2.5", "2.5", "1e-20");
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  // The shortcut still pushes two results, a zero integral and a zero estimate, so the stack has
  // the same shape as after a computed integral.
  EXPECT_EQ(stack(), "0 0 7 8");
  EXPECT_EQ(integrationEvaluationCount, 0u);
}

TEST_F(IntegrationTest, IntegralYXTakesTheLimitsFromTheStack) {
  const integralCase_t gauss = readIntegralCases()[0];
  const calcRegister_t x = useEquation(gauss.equation);
  // The item is run with NOPARAM, so the variable of integration has to be set here beforehand.
  currentSolverVariable = x;
  setReserved(RESERVED_VARIABLE_ACC, "1e-20");
  // X holds the upper limit 1 and Y the lower limit 0. Both are used up and two results take their
  // places, so 5 and 6 stay in Z and T instead of being pushed up.
  setStack("1", "0", "5", "6");
  lastErrorCode = ERROR_NONE;
  reallyRunFunction(ITM_INTEGRAL_YX, NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_TRUE(xIsClose(gauss.integral, "1e-20"));
  EXPECT_EQ(text(REGISTER_Z), "5");
  EXPECT_EQ(text(REGISTER_T), "6");
  EXPECT_EQ(text(RESERVED_VARIABLE_ULIM), "1");
  EXPECT_EQ(text(RESERVED_VARIABLE_LLIM), "0");

  // Limits that are not real numbers: the type error, nothing changed
  setString(REGISTER_X, "a");
  setReal(REGISTER_Y, "3");
  integrationEvaluationCount = 0;
  lastErrorCode = ERROR_NONE;
  reallyRunFunction(ITM_INTEGRAL_YX, NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtString);
  EXPECT_EQ(text(REGISTER_Y), "3");
  // Still the 1 of the successful run above: Y holds a valid 3, yet neither limit may be stored
  // before both are known to be real.
  EXPECT_EQ(text(RESERVED_VARIABLE_ULIM), "1");
  EXPECT_EQ(integrationEvaluationCount, 0u);
}

TEST_F(IntegrationTest, TheLimitItemsStoreXAsAReal) {
  const struct {
    int16_t        item;
    calcRegister_t variable;
    uint8_t        information;
  } cases[] = {{VAR_ACC, RESERVED_VARIABLE_ACC, TI_ACC}, {VAR_ULIM, RESERVED_VARIABLE_ULIM, TI_ULIM}, {VAR_LLIM, RESERVED_VARIABLE_LLIM, TI_LLIM}};
  for(const auto &c : cases) {
    setStack("0.25", "1", "2", "3");
    lastErrorCode = ERROR_NONE;
    reallyRunFunction(c.item, indexOfItems[c.item].param);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.item;
    EXPECT_EQ(text(c.variable), "0.25") << c.item;
    EXPECT_EQ(temporaryInformation, c.information) << c.item;
  }
}

// LBL 'G', ×, RTN, END: v·v from a stack filled with the point v
const bytes_t squareFromTheStack = steps({label("G"), {ITM_MULT}, {ITM_RTN}, END_STEP});
// LBL 'S', "Hi", RTN, END: a string, which counts as 0
const bytes_t aString = steps({label("S"), steps({{ITM_LITERAL}, named(STRING_LABEL_VARIABLE, "Hi")}), {ITM_RTN}, END_STEP});

TEST_F(IntegrationTest, AProgramChosenByPgmintFindsThePointOnTheStack) {
  loadProgramMemory(squareFromTheStack);
  const calcRegister_t g = findNamedLabel("G");
  ASSERT_NE(g, INVALID_VARIABLE);
  // The formula flag is set first so that the check below can see ITM_PGMINT clear it. Were it
  // left set, the integration would look for an equation instead of running the program.
  currentSolverStatus = SOLVER_STATUS_USES_FORMULA;
  reallyRunFunction(ITM_PGMINT, (uint16_t)g);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_FALSE(currentSolverStatus & SOLVER_STATUS_USES_FORMULA);
  const calcRegister_t v = findOrAllocateNamedVariable("v");
  integrate(v, "0", "1", "1e-25");
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_TRUE(xIsClose("0.333333333333333333333333333333333333333", "1e-25"));
  EXPECT_EQ(programRunStop, PGM_STOPPED);

  // ∫f d with a label chooses the program and integrates nothing
  loadProgramMemory(aString);
  const calcRegister_t s = findNamedLabel("S");
  setStack("7", "8", "9", "10");
  reallyRunFunction(ITM_INTEGRAL, (uint16_t)s);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(currentSolverProgram, s - FIRST_LABEL);
  EXPECT_EQ(stack(), "7 8 9 10");
  integrate(v, "0", "1", "1e-10");
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(text(REGISTER_X), "0");
}

TEST_F(IntegrationTest, BadInputIsRefusedBeforeAnyEvaluation) {
  const calcRegister_t v = findOrAllocateNamedVariable("v");
  // no program: the list of labels is empty
  loadProgramMemory(END_STEP);
  currentSolverStatus = 0;
  // Cleared once for the three refusals below; the check at the end then covers them together.
  integrationEvaluationCount = 0;
  integrate(v, "0", "1", "1e-10");
  EXPECT_EQ(lastErrorCode, ERROR_NO_PROGRAM_SPECIFIED);
  EXPECT_EQ(stack(), "7 8 9 10");
  // no equation
  currentSolverStatus = SOLVER_STATUS_USES_FORMULA;
  integrate(v, "0", "1", "1e-10");
  EXPECT_EQ(lastErrorCode, ERROR_NO_PROGRAM_SPECIFIED);
  EXPECT_EQ(stack(), "7 8 9 10");
  // not a variable
  useEquation("x");
  // 5 is the number of a plain register, not of a named variable. An equation is in place by now,
  // so the parameter alone is at fault.
  integrate(5, "0", "1", "1e-10");
  EXPECT_EQ(lastErrorCode, ERROR_OUT_OF_RANGE);
  EXPECT_EQ(stack(), "7 8 9 10");
  EXPECT_EQ(integrationEvaluationCount, 0u);
}

TEST_F(IntegrationTest, ExitEndsWithThePartialResultKeptAndThePrecisionWhole) {
  const integralCase_t gauss = readIntegralCases()[0];
  const calcRegister_t x = useEquation(gauss.equation);
  for(const char *acc : {"1e-30", "1e-6"}) {
    SCOPED_TRACE(acc);
    seen = {};
    // Has to follow the clearing of seen, which would set it back to 0. The accuracy 1e-6 runs at
    // reduced precision, so its pass also proves that the digits come back when a run is cut
    // short.
    seen.exitAfter = 12;  // within the second level
    integrate(x, "0", "1", acc);
    EXPECT_EQ(lastErrorCode, ERROR_SOLVER_ABORT);
    EXPECT_TRUE(xIsClose(gauss.integral, "1e-2")) << "the last completed level";
    EXPECT_FALSE(xIsClose(gauss.integral, "1e-30")) << "not the finished integral";
    EXPECT_EQ(getRegisterDataType(REGISTER_Y), (uint32_t)dtReal34);
    EXPECT_EQ(text(REGISTER_Z), "7");
    EXPECT_NE(temporaryInformation, TI_INTEGRAL);
    EXPECT_EQ(seen.exitTests, 12) << "no evaluation after EXIT";
    // EXIT is switched off before the division in expectFullPrecision, so that nothing polled
    // there can be told to stop.
    seen.exitAfter = 0;
    expectFullPrecision();
  }
}

// Computes exp(-x²) in place in fx, at the precision of the ctx handed in. data must point to an
// int, which counts the calls so that the test can compare it with the evaluations reported.
void gaussian(const real_t *x, real_t *fx, void *data, realContext_t *ctx) {
  (*(int *)data)++;
  realMultiply(fx, x, x, ctx);
  realChangeSign(fx);
  realExp(fx, fx, ctx);
}

TEST_F(IntegrationTest, TheQuadratureAloneOnACppIntegrand) {
  const integralCase_t gauss = readIntegralCases()[0];
  real_t a, b, eps, res, error;
  int calls = 0;
  quadratureReport_t report;
  int32ToReal(&a, 0);
  int32ToReal(&b, 1);
  stringToReal(&eps, "1e-30", &ctxtReal39);
  doubleExponentialIntegral(gaussian, &calls, &a, &b, &eps, &res, &error, &report, &ctxtReal39);
  EXPECT_TRUE(relativelyClose(&res, gauss.integral, "1e-30"));
  // Must come before the next integration: calls goes on growing over the runs, while the report
  // is compared for this run alone.
  EXPECT_EQ(report.evaluations, (uint32_t)calls);
  EXPECT_FALSE(report.aborted);
  EXPECT_GE(report.levels, 2);
  EXPECT_LE(report.levels, 8);

  // Swapped limits: the negated integral; a NaN limit: NaN
  doubleExponentialIntegral(gaussian, &calls, &b, &a, &eps, &res, &error, &report, &ctxtReal39);
  EXPECT_TRUE(relativelyClose(&res, "-" + gauss.integral, "1e-30"));
  realSetNaN(&a);
  doubleExponentialIntegral(gaussian, &calls, &a, &b, &eps, &res, &error, &report, &ctxtReal39);
  EXPECT_TRUE(realIsNaN(&res));
  EXPECT_TRUE(realIsNaN(&error));
  EXPECT_EQ(report.evaluations, 0u);
}

}  // namespace
