// The root solver: roots of equations against reference values computed at
// 60 digits (tests/data/solver, made by makeRoots.py with Python's decimal
// module), the failure codes with the estimates kept on the stack, the level
// escape, the evaluation of the user function at a point, PGMSLV and the
// solver on a keystroke program.
#include "support/programTestFixture.h"

#include "core/entryState.h"
#include "core/presentation.h"
#include "core/programState.h"
#include "core/progress.h"
#include "settings/config.h"
#include "core/glyphNames.h"
#include "core/namedVariables.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/stack.h"
#include "mathematics/comparisonReals.h"
#include "solver/solver.h"
#include "support/equationList.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct rootCase_t {
  std::string name, equation, guessY, guessX, root;
  int         code;
};

std::vector<rootCase_t> readRootCases(void) {
  std::vector<rootCase_t> cases;
  std::ifstream in(TEST_SOURCE_DIR "/data/solver/roots.txt");
  std::string line;
  while(std::getline(in, line)) {
    std::stringstream fields(line);
    rootCase_t c;
    std::string code;
    std::getline(fields, c.name, '|');
    std::getline(fields, c.equation, '|');
    std::getline(fields, c.guessY, '|');
    std::getline(fields, c.guessX, '|');
    std::getline(fields, code, '|');
    std::getline(fields, c.root, '|');
    c.code = std::stoi(code);
    std::string text;
    for(char ch : c.equation) {
      text += ch == '*' ? std::string(STD_CROSS) : std::string(1, ch);
    }
    c.equation = text;
    cases.push_back(c);
  }
  return cases;
}

// |x - reference| within 1e-31 relative (1e-31 absolute near zero).
::testing::AssertionResult closeTo(const real34_t *x, const std::string &reference) {
  real_t value, ref, diff, limit, scale;
  real34ToReal(x, &value);
  stringToReal(&ref, reference.c_str(), &ctxtReal75);
  realSubtract(&diff, &value, &ref, &ctxtReal75);
  realCopyAbs(&diff, &diff);
  realCopyAbs(&scale, &ref);
  stringToReal(&limit, "1e-31", &ctxtReal75);
  if(!realIsZero(&scale)) {
    realMultiply(&limit, &limit, &scale, &ctxtReal75);
  }
  if(realCompareLessEqual(&diff, &limit)) {
    return ::testing::AssertionSuccess();
  }
  char text[64];
  return ::testing::AssertionFailure() << real34ToString(x, text) << " is not " << reference;
}

class SolverTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    forgetEquations();
    currentAngularMode = amRadian;
  }

  static calcRegister_t useEquation(const std::string &text) {
    newEquation();
    setEquation(currentFormula, text.c_str());
    currentSolverStatus = SOLVER_STATUS_USES_FORMULA | SOLVER_STATUS_INTERACTIVE;
    lastErrorCode = ERROR_NONE;
    char word[64];
    parseEquation(currentFormula, EQUATION_PARSER_MVAR, word, tmpString);  // creates the variables
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << text;
    return findNamedVariable("x");
  }

  static void solve(calcRegister_t variable, const char *y, const char *x) {
    setStack(x, y, "77", "88");
    lastErrorCode = ERROR_NONE;
    reallyRunFunction(ITM_SOLVE, (uint16_t)variable);
  }

  static int codeInT(void) {
    real34_t t;
    EXPECT_TRUE(getRegisterAsReal34Quiet(REGISTER_T, &t));
    uint32_t status = 0;
    return real34ToInt32(&t, &status);
  }
};

TEST_F(SolverTest, RootsMatchTheReferenceValues) {
  const std::vector<rootCase_t> cases = readRootCases();
  ASSERT_GE(cases.size(), 10u);
  for(const rootCase_t &c : cases) {
    if(c.code != 0) {
      continue;
    }
    deleteAllEquations();
    const calcRegister_t x = useEquation(c.equation);
    ASSERT_NE(x, INVALID_VARIABLE);
    solve(x, c.guessY.c_str(), c.guessX.c_str());
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.name;
    EXPECT_EQ(codeInT(), 0) << c.name;
    EXPECT_TRUE(closeTo(REGISTER_REAL34_DATA(REGISTER_X), c.root)) << c.name;
    EXPECT_TRUE(closeTo(REGISTER_REAL34_DATA(x), c.root)) << c.name << " (variable)";
    EXPECT_EQ(temporaryInformation, TI_SOLVER_VARIABLE_RESULT) << c.name;
    // f at the root is tiny
    real34_t fz;
    ASSERT_TRUE(getRegisterAsReal34Quiet(REGISTER_Z, &fz));
    real_t f, limit;
    real34ToReal(&fz, &f);
    stringToReal(&limit, "1e-30", &ctxtReal39);
    EXPECT_TRUE(realCompareAbsLessThan(&f, &limit)) << c.name;
  }
}

TEST_F(SolverTest, FailuresRaiseTheirCodeAndKeepTheEstimates) {
  const std::vector<rootCase_t> cases = readRootCases();
  const uint8_t errorOfCode[] = {ERROR_NONE, ERROR_LARGE_DELTA_AND_OPPOSITE_SIGN, ERROR_SOLVER_REACHED_LOCAL_EXTREMUM,
                                 ERROR_INITIAL_GUESS_OUT_OF_DOMAIN, ERROR_FUNCTION_VALUES_LOOK_CONSTANT, ERROR_NO_ROOT_FOUND};
  int failures = 0;
  for(const rootCase_t &c : cases) {
    if(c.code == 0) {
      continue;
    }
    failures++;
    deleteAllEquations();
    const calcRegister_t x = useEquation(c.equation);
    solve(x, c.guessY.c_str(), c.guessX.c_str());
    // The dispatcher did not take the results back: T holds the code, X the
    // best point (not the guess), Z the function value there.
    const int code = codeInT();
    if(c.code < 0) {
      EXPECT_TRUE(code == SOLVER_RESULT_EXTREMUM || code == SOLVER_RESULT_OTHER_FAILURE) << c.name << " code " << code;
    }
    else {
      EXPECT_EQ(code, c.code) << c.name;
    }
    EXPECT_EQ(lastErrorCode, errorOfCode[code < 0 || code > 5 ? 0 : code]) << c.name;
    EXPECT_NE(lastErrorCode, ERROR_NONE) << c.name;
    EXPECT_EQ(temporaryInformation, TI_SOLVER_FAILED) << c.name;
    if(c.code < 0) {
      EXPECT_NE(text(REGISTER_X), c.guessX) << c.name;
    }
    EXPECT_EQ(getRegisterDataType(REGISTER_Y), (uint32_t)dtReal34) << c.name;
    real34_t z;
    ASSERT_TRUE(getRegisterAsReal34Quiet(REGISTER_Z, &z)) << c.name;
    if(c.code < 0) {
      // f(x) = x² + k with k ≥ 1: the value kept is f at the point kept
      real_t fz, one;
      real34ToReal(&z, &fz);
      int32ToReal(&one, 1);
      EXPECT_TRUE(realCompareGreaterEqual(&fz, &one)) << c.name;
    }
  }
  EXPECT_EQ(failures, 3);
}

TEST_F(SolverTest, TheEstimatesOfAFailedSearchStayInTheVariable) {
  const calcRegister_t x = useEquation("x^2+1");
  solve(x, "1", "2");
  EXPECT_NE(lastErrorCode, ERROR_NONE);
  // The guesses are gone; the variable holds a point near the best one
  EXPECT_NE(text(REGISTER_Y), "1");
  EXPECT_NE(text(REGISTER_X), "2");
  EXPECT_EQ(getRegisterDataType(x), (uint32_t)dtReal34);
}

TEST_F(SolverTest, AConstantFunctionEndsWithAFailureCode) {
  // Level points are pushed apart and the search steps outwards; it must end
  // within its bounds with a failure.
  const calcRegister_t x = useEquation("x" STD_CROSS "0+5");
  solve(x, "1", "2");
  const int code = codeInT();
  EXPECT_TRUE(code == SOLVER_RESULT_CONSTANT || code == SOLVER_RESULT_OTHER_FAILURE || code == SOLVER_RESULT_EXTREMUM) << code;
  EXPECT_NE(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(text(REGISTER_Z), "5");
}

TEST_F(SolverTest, AnExactZeroAtAGuessReturnsAtOnce) {
  const calcRegister_t x = useEquation("x-3");
  solverEvaluationCount = 0;
  solve(x, "3", "5");
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(stack(), "3 0 0 0");
  EXPECT_EQ(solverEvaluationCount, 2u);
}

TEST_F(SolverTest, EqualGuessesArePushedApart) {
  const calcRegister_t x = useEquation("x^2-2");
  solve(x, "1", "1");
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_TRUE(closeTo(REGISTER_REAL34_DATA(REGISTER_X), "1.41421356237309504880168872420969807856967187537694807317667"));
}

TEST_F(SolverTest, ComplexValuesAtAGuessCountAsTheirNegatedImaginaryPart) {
  setSystemFlag(FLAG_CPXRES);
  const calcRegister_t x = useEquation(STD_SQUARE_ROOT "(x)");
  real34_t value, result;
  stringToReal34(&value, "-4", &ctxtReal34);
  _executeSolver(x, &value, &result);
  char textResult[64];
  EXPECT_STREQ(real34ToString(&result, textResult), "-2");
  solve(x, "-4", "4");
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(text(REGISTER_X), "0");
}

TEST_F(SolverTest, TheFunctionValueAtAPoint) {
  const calcRegister_t x = useEquation("x^2-1");
  real34_t value, result;
  char buffer[64];
  stringToReal34(&value, "3", &ctxtReal34);
  _executeSolver(x, &value, &result);
  real34_t eight;
  int32ToReal34(&eight, 8);
  EXPECT_TRUE(real34CompareEqual(&result, &eight)) << real34ToString(&result, buffer);
  EXPECT_EQ(text(x), "3");  // the point was stored into the variable

  // An overflow gives an infinity and no error remains
  deleteAllEquations();
  useEquation("x^x");
  stringToReal34(&value, "10000", &ctxtReal34);
  _executeSolver(x, &value, &result);
  EXPECT_TRUE(real34IsInfinite(&result));
  EXPECT_FALSE(real34IsNegative(&result));
  EXPECT_EQ(lastErrorCode, ERROR_NONE);

  // A domain error gives NaN and stays
  deleteAllEquations();
  useEquation("1/(x-1)");
  stringToReal34(&value, "1", &ctxtReal34);
  _executeSolver(x, &value, &result);
  EXPECT_TRUE(real34IsNaN(&result));
  EXPECT_NE(lastErrorCode, ERROR_NONE);
}

TEST_F(SolverTest, WrongArgumentsAreRefused) {
  const calcRegister_t x = useEquation("x-1");
  setString(REGISTER_X, "a");
  setReal(REGISTER_Y, "1");
  lastErrorCode = ERROR_NONE;
  reallyRunFunction(ITM_SOLVE, (uint16_t)x);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtString);  // undone

  setStack("2", "1", "0", "0");
  lastErrorCode = ERROR_NONE;
  reallyRunFunction(ITM_SOLVE, 2000);
  EXPECT_EQ(lastErrorCode, ERROR_OUT_OF_RANGE);
}

// LBL 'G', x², ×, 2, -, RTN, END: f(v) = v³ - 2 from a stack filled with v
const bytes_t cubeMinusTwo = steps({{ITM_LBL}, named(STRING_LABEL_VARIABLE, "G"), {ITM_SQUARE}, {ITM_MULT},
                                    textLiteral(STRING_LONG_INTEGER, "2"), {ITM_SUB}, {ITM_RTN}, END_STEP});

TEST_F(SolverTest, SolvesAProgramChosenByPgmslv) {
  loadProgramMemory(cubeMinusTwo);
  const calcRegister_t label = findNamedLabel("G");
  ASSERT_NE(label, INVALID_VARIABLE);
  reallyRunFunction(ITM_PGMSLV, (uint16_t)label);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(currentSolverProgram, label - FIRST_LABEL);

  currentSolverStatus = 0;
  const calcRegister_t v = findOrAllocateNamedVariable("v");
  solve(v, "1", "2");
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(codeInT(), 0);
  EXPECT_TRUE(closeTo(REGISTER_REAL34_DATA(REGISTER_X), readRootCases()[0].root));
  EXPECT_EQ(programRunStop, PGM_STOPPED);
}

TEST_F(SolverTest, SolveWithALabelOnlyChoosesTheProgram) {
  loadProgramMemory(cubeMinusTwo);
  const calcRegister_t label = findNamedLabel("G");
  setStack("2", "1", "0", "0");
  currentSolverStatus = SOLVER_STATUS_USES_FORMULA;
  reallyRunFunction(ITM_SOLVE, (uint16_t)label);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(currentSolverStatus, SOLVER_STATUS_INTERACTIVE);
  EXPECT_EQ(currentSolverProgram, label - FIRST_LABEL);
  EXPECT_EQ(text(REGISTER_X), "2");
}

TEST_F(SolverTest, PgmslvLooksUpOneLetterLabels) {
  loadProgramMemory(steps({{ITM_LBL}, named(STRING_LABEL_VARIABLE, "T"), {ITM_RTN}, END_STEP}));
  lastErrorCode = ERROR_NONE;
  reallyRunFunction(ITM_PGMSLV, REGISTER_T);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(currentSolverProgram, findNamedLabel("T") - FIRST_LABEL);
  reallyRunFunction(ITM_PGMSLV, REGISTER_Z);
  EXPECT_EQ(lastErrorCode, ERROR_LABEL_NOT_FOUND);
  lastErrorCode = ERROR_NONE;
  reallyRunFunction(ITM_PGMSLV, 5);
  EXPECT_EQ(lastErrorCode, ERROR_OUT_OF_RANGE);
}

TEST_F(SolverTest, AProgramLeavingAStringGivesNaN) {
  loadProgramMemory(steps({{ITM_LBL}, named(STRING_LABEL_VARIABLE, "S"), steps({{ITM_LITERAL}, named(STRING_LABEL_VARIABLE, "Hi")}),
                           {ITM_RTN}, END_STEP}));
  reallyRunFunction(ITM_PGMSLV, (uint16_t)findNamedLabel("S"));
  currentSolverStatus = 0;
  const calcRegister_t v = findOrAllocateNamedVariable("v");
  real34_t value, result;
  stringToReal34(&value, "1", &ctxtReal34);
  _executeSolver(v, &value, &result);
  EXPECT_TRUE(real34IsNaN(&result));
}

TEST_F(SolverTest, CalcEvaluatesTheCurrentEquationIntoX) {
  const calcRegister_t x = useEquation("x^2+1");
  setReal(x, "3");
  setStack("5", "6", "7", "8");
  setSystemFlag(FLAG_ASLIFT);
  reallyRunFunction(ITM_CALC, NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  real34_t ten;
  int32ToReal34(&ten, 10);
  EXPECT_TRUE(real34CompareEqual(REGISTER_REAL34_DATA(REGISTER_X), &ten)) << text(REGISTER_X);
  EXPECT_EQ(text(REGISTER_Y), "5");  // lifted in; higher registers may hold copies
  EXPECT_EQ(text(REGISTER_Z), "6");
  EXPECT_EQ(temporaryInformation, TI_FUNCTION);
  EXPECT_FALSE(getSystemFlag(FLAG_SOLVING));
}

}  // namespace

namespace {

// What the search told the presentation: the start, then each bracket.
struct SearchSeen {
  int                      startsBeforeFirstBracket;
  calcRegister_t           variableAtStart;
  std::vector<std::string> lowers, uppers, lowerSigns, upperSigns;
  int                      badOrder;   // brackets whose lower point is above the upper one
  int                      wrongSigns; // signs that are not the sign of x³ - 2 at the point
};
SearchSeen searchSeen;

// The sign of x³ - 2 at x, as the solver shows it.
std::string signOfCubeMinusTwo(const real34_t *x) {
  real_t v, f, two;
  real34ToReal(x, &v);
  realMultiply(&f, &v, &v, &ctxtReal39);
  realMultiply(&f, &f, &v, &ctxtReal39);
  int32ToReal(&two, 2);
  realSubtract(&f, &f, &two, &ctxtReal39);
  return realIsZero(&f) ? "" : realIsNegative(&f) ? "-" : "+";
}

void searchStarting(void) {
  if(searchSeen.lowers.empty()) {
    searchSeen.startsBeforeFirstBracket++;
  }
  searchSeen.variableAtStart = currentSolverVariable;
}

void bracketShown(const real34_t *lower, const char *lowerSign, const real34_t *upper, const char *upperSign) {
  char text[64];
  searchSeen.lowers.push_back(real34ToString(lower, text));
  searchSeen.uppers.push_back(real34ToString(upper, text));
  searchSeen.lowerSigns.push_back(lowerSign);
  searchSeen.upperSigns.push_back(upperSign);
  if(real34CompareLessThan(upper, lower)) {
    searchSeen.badOrder++;
  }
  if(signOfCubeMinusTwo(lower) != lowerSign || signOfCubeMinusTwo(upper) != upperSign) {
    searchSeen.wrongSigns++;
  }
}

// A poll for which every step of the search is time to show progress.
bool always(void) {
  return true;
}

bool progressLineShown(uint8_t, const char *, int32_t, bool, bool, bool) {
  return true;
}

}  // namespace

// SOLVE tells the presentation that its search starts (the variable set),
// then shows each bracket of the outer search lower point first with the
// signs of the function there; without those entries it finds the same
// root and draws nothing.
TEST_F(SolverTest, TheSearchShowsItsStartAndEachBracketThroughThePresentation) {
  const corePresentation_t saved = *corePresentation();
  const progressPoll_t savedPoll = *installedProgressPoll();
  progressPoll_t everyStep = savedPoll;
  everyStep.checkHalfSec = always;
  everyStep.progressHalfSecUpdate_Integer = progressLineShown;
  installProgressPoll(&everyStep);
  std::string rootWithEntries;
  for(bool withEntries : {true, false}) {
    SCOPED_TRACE(withEntries ? "with the entries" : "without them");
    corePresentation_t table = saved;
    table.solverSearchStarting = withEntries ? searchStarting : nullptr;
    table.solverBracketShown   = withEntries ? bracketShown : nullptr;
    installCorePresentation(&table);
    searchSeen = {};
    deleteAllEquations();
    const calcRegister_t x = useEquation("x^3-2");
    solve(x, "1", "2");
    installCorePresentation(&saved);

    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_EQ(codeInT(), 0);
    EXPECT_TRUE(closeTo(REGISTER_REAL34_DATA(REGISTER_X), readRootCases()[0].root));
    if(withEntries) {
      rootWithEntries = text(REGISTER_X);
      EXPECT_EQ(searchSeen.startsBeforeFirstBracket, 1);
      EXPECT_EQ(searchSeen.variableAtStart, x);
      ASSERT_GE(searchSeen.lowers.size(), 2u) << "a bracket per step of the search";
      EXPECT_EQ(searchSeen.badOrder, 0);
      EXPECT_EQ(searchSeen.wrongSigns, 0);
      EXPECT_EQ(searchSeen.lowerSigns.back(), "-") << searchSeen.lowers.back();
      EXPECT_EQ(searchSeen.upperSigns.back(), "+") << searchSeen.uppers.back();
    }
    else {
      EXPECT_TRUE(searchSeen.lowers.empty());
      EXPECT_EQ(text(REGISTER_X), rootWithEntries) << "the display does not change the search";
    }
  }
  installProgressPoll(&savedPoll);
}

// SOLVE Var takes the name of its variable from the label of the chosen
// dynamic-menu entry, which the presentation reads; the first press stores
// X there and readies the solver. Without the entry the name is empty and
// refused.
TEST_F(SolverTest, SolveVarStoresIntoTheVariableTheChosenEntryNames) {
  const corePresentation_t saved = *corePresentation();
  for(bool withEntry : {true, false}) {
    SCOPED_TRACE(withEntry ? "with the entry" : "without it");
    corePresentation_t table = saved;
    table.dynamicMenuLabel = nullptr;
    if(withEntry) {
      table.dynamicMenuLabel = [](int16_t item) { return item == 2 ? "vv" : "ww"; };
    }
    installCorePresentation(&table);
    currentMvarLabel = INVALID_VARIABLE;
    currentSolverStatus = SOLVER_STATUS_USES_FORMULA;
    setStack("5", "0", "0", "0");
    dynamicMenuItem = 2;
    lastErrorCode = ERROR_NONE;
    reallyRunFunction(ITM_SOLVE_VAR, NOPARAM);
    installCorePresentation(&saved);

    const calcRegister_t vv = findNamedVariable("vv");
    if(withEntry) {
      EXPECT_EQ(lastErrorCode, ERROR_NONE);
      ASSERT_NE(vv, INVALID_VARIABLE);
      EXPECT_EQ(text(vv), "5");
      EXPECT_EQ(currentSolverVariable, vv);
      EXPECT_EQ(temporaryInformation, TI_SOLVER_VARIABLE);
      EXPECT_TRUE(currentSolverStatus & SOLVER_STATUS_READY_TO_EXECUTE);
      EXPECT_EQ(findNamedVariable("ww"), INVALID_VARIABLE);
    }
    else {
      EXPECT_EQ(lastErrorCode, ERROR_INVALID_NAME);
      EXPECT_FALSE(currentSolverStatus & SOLVER_STATUS_READY_TO_EXECUTE);
    }
  }
  lastErrorCode = ERROR_NONE;
}
