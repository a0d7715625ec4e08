// The complex solver behind cpxSlv: roots against mpmath's findroot at 60
// digits (tests/data/complexSolver, made by makeComplexRoots.py), the
// conjugate code in T, the modes it leaves, the estimates it stores or
// pushes, EXIT with the results kept, and the refusals that change nothing.
#include "support/programTestFixture.h"

#include "core/calculatorSettings.h"
#include "core/glyphNames.h"
#include "core/namedVariables.h"
#include "core/progress.h"
#include "core/registerGetters.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/complexKernels.h"
#include "mathematics/logarithmKernels.h"
#include "solver/complexSolver.h"
#include "solver/equationParser.h"
#include "solver/solver.h"
#include "support/equationList.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct complexRoot_t {
  std::string re, im;
  bool        conjugateIsRoot;
};

struct complexCase_t {
  std::string                name, equation, guessY, guessX;
  std::vector<complexRoot_t> roots;
};

std::vector<std::string> split(const std::string &text, char separator) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  std::string part;
  while(std::getline(in, part, separator)) {
    parts.push_back(part);
  }
  return parts;
}

std::vector<complexCase_t> readCases(void) {
  std::vector<complexCase_t> cases;
  std::ifstream in(TEST_SOURCE_DIR "/data/complexSolver/complexRoots.txt");
  std::string line;
  while(std::getline(in, line)) {
    const std::vector<std::string> f = split(line, '|');
    complexCase_t c{f[0], "", f[2], f[3], {}};
    for(char ch : f[1]) {
      c.equation += ch == '*' ? std::string(STD_CROSS) : std::string(1, ch);
    }
    for(const std::string &root : split(f[4], ',')) {
      const std::vector<std::string> p = split(root, ';');
      c.roots.push_back({p[0], p[1], p[2] == "1"});
    }
    cases.push_back(c);
  }
  return cases;
}

// |X - root| for the value in regist (real or complex).
void distance(calcRegister_t regist, const complexRoot_t &root, real_t *d) {
  real_t re, im, rre, rim;
  ASSERT_TRUE(getRegisterAsComplexOrRealQuiet(regist, &re, &im, nullptr));
  stringToReal(&rre, root.re.c_str(), &ctxtReal75);
  stringToReal(&rim, root.im.c_str(), &ctxtReal75);
  realSubtract(&re, &re, &rre, &ctxtReal75);
  realSubtract(&im, &im, &rim, &ctxtReal75);
  complexMagnitude(&re, &im, d, &ctxtReal75);
}

int exitTests = 0, exitAfter = 0;
bool exitLater(void) {
  exitTests++;
  return exitAfter > 0 && exitTests >= exitAfter;
}

class ComplexSolverTest : public ProgramTest {
protected:
  progressPoll_t savedPoll;

  void SetUp() override {
    ProgramTest::SetUp();
    forgetEquations();
    currentAngularMode = amDegree;
    clearSystemFlag(FLAG_CPXRES);
    savedPoll = *installedProgressPoll();
    progressPoll_t poll = savedPoll;
    poll.exitKeyWaiting = exitLater;
    installProgressPoll(&poll);
    exitTests = exitAfter = 0;
    complexSolverEvaluationCount = 0;
  }

  void TearDown() override {
    installProgressPoll(&savedPoll);
    ProgramTest::TearDown();
  }

  static calcRegister_t useEquation(const std::string &text) {
    deleteAllEquations();
    newEquation();
    setEquation(currentFormula, text.c_str());
    currentSolverStatus = SOLVER_STATUS_USES_FORMULA | SOLVER_STATUS_INTERACTIVE;
    lastErrorCode = ERROR_NONE;
    char word[64];
    parseEquation(currentFormula, EQUATION_PARSER_MVAR, word, tmpString);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << text;
    currentSolverVariable = findNamedVariable("z");
    return currentSolverVariable;
  }

  static int32_t integerIn(calcRegister_t regist) {
    real34_t v;
    EXPECT_TRUE(getRegisterAsReal34Quiet(regist, &v));
    uint32_t status = 0;
    return real34ToInt32(&v, &status);
  }

  static std::string text(calcRegister_t regist) {
    real_t re, im;
    if(!getRegisterAsComplexOrRealQuiet(regist, &re, &im, nullptr)) {
      return "(no number)";
    }
    char a[64], b[64];
    return std::string(realToString(&re, a)) + " + i" + realToString(&im, b);
  }
};

TEST_F(ComplexSolverTest, RootsAreWithinTheReferenceAndTheConjugateIsReported) {
  const std::vector<complexCase_t> cases = readCases();
  ASSERT_EQ(cases.size(), 5u);
  for(const complexCase_t &c : cases) {
    const calcRegister_t z = useEquation(c.equation);
    ASSERT_NE(z, INVALID_VARIABLE) << c.name;
    currentAngularMode = amDegree;
    clearSystemFlag(FLAG_CPXRES);
    setStack(c.guessX.c_str(), c.guessY.c_str(), "7", "8");
    lastErrorCode = ERROR_NONE;
    reallyRunFunction(ITM_CPXSLV, 0);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.name;

    // The nearest reference root
    real_t best, d, limit;
    size_t nearest = 0;
    distance(REGISTER_X, c.roots[0], &best);
    for(size_t i = 1; i < c.roots.size(); i++) {
      distance(REGISTER_X, c.roots[i], &d);
      if(realCompareLessThan(&d, &best)) {
        best = d;
        nearest = i;
      }
    }
    stringToReal(&limit, "1e-30", &ctxtReal75);
    EXPECT_TRUE(realCompareLessEqual(&best, &limit)) << c.name << ": X = " << text(REGISTER_X);
    distance(z, c.roots[nearest], &d);
    EXPECT_TRUE(realCompareLessEqual(&d, &limit)) << c.name << ": the variable holds " << text(z);
    EXPECT_EQ(integerIn(REGISTER_T), c.roots[nearest].conjugateIsRoot ? 200 : 0) << c.name << ": X = " << text(REGISTER_X);

    // A real root is a real number, the best |f| in Z is tiny
    if(c.roots[nearest].im == "0.0") {
      EXPECT_EQ(getRegisterDataType(REGISTER_X), dtReal34) << c.name;
    }
    real_t fz;
    ASSERT_TRUE(getRegisterAsRealQuiet(REGISTER_Z, &fz)) << c.name;
    stringToReal(&limit, "1e-31", &ctxtReal75);
    EXPECT_TRUE(realCompareAbsLessThan(&fz, &limit)) << c.name;

    // Radians and complex results stay; the guesses are stored
    EXPECT_EQ(currentAngularMode, amRadian) << c.name;
    EXPECT_TRUE(getSystemFlag(FLAG_CPXRES)) << c.name;
    real_t upper, lower, gx, gy;
    ASSERT_TRUE(getRegisterAsRealQuiet(2044, &upper));
    ASSERT_TRUE(getRegisterAsRealQuiet(2045, &lower));
    stringToReal(&gx, c.guessX.c_str(), &ctxtReal39);
    stringToReal(&gy, c.guessY.c_str(), &ctxtReal39);
    EXPECT_TRUE(realCompareEqual(&upper, &gx)) << c.name;
    EXPECT_TRUE(realCompareEqual(&lower, &gy)) << c.name;
  }
}

TEST_F(ComplexSolverTest, ARootAtTheGuessNeedsNoIteration) {
  const calcRegister_t z = useEquation("z-2");
  ASSERT_NE(z, INVALID_VARIABLE);
  setStack("2", "3", "7", "8");
  reallyRunFunction(ITM_CPXSLV, 0);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(integerIn(REGISTER_X), 2);
  EXPECT_EQ(integerIn(REGISTER_Y), 2);
  EXPECT_EQ(integerIn(REGISTER_Z), 0);
  EXPECT_EQ(integerIn(REGISTER_T), 0);
  EXPECT_LE(complexSolverEvaluationCount, 3u);
}

TEST_F(ComplexSolverTest, TheStoredEstimatesArePushedAndUsed) {
  const calcRegister_t z = useEquation("z^2+4");
  ASSERT_NE(z, INVALID_VARIABLE);
  setStack("1", "0", "7", "8");
  reallyRunFunction(ITM_STO, 2044);  // ↑EST = 1
  setStack("0.5", "0", "7", "8");
  reallyRunFunction(ITM_STO, 2045);  // ↓EST = 0.5
  setStack("33", "44", "55", "66");
  solverEstimatesUsed = false;
  reallyRunFunction(ITM_CPXSLV_LU, 1);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_TRUE(solverEstimatesUsed);
  // ±2i
  real_t re, im, two;
  ASSERT_TRUE(getRegisterAsComplexOrRealQuiet(REGISTER_X, &re, &im, nullptr));
  realCopyAbs(&im, &im);
  int32ToReal(&two, 2);
  realSubtract(&im, &im, &two, &ctxtReal39);
  real_t limit;
  stringToReal(&limit, "1e-30", &ctxtReal39);
  EXPECT_TRUE(realCompareAbsLessThan(&re, &limit) && realCompareAbsLessThan(&im, &limit)) << text(REGISTER_X);
  EXPECT_EQ(integerIn(REGISTER_T), 200);
}

TEST_F(ComplexSolverTest, ExitAbortsAndTheResultsStay) {
  const calcRegister_t z = useEquation("EXP(z)");  // no root anywhere
  ASSERT_NE(z, INVALID_VARIABLE);
  setStack("1", "0", "7", "8");
  exitAfter = 25;
  reallyRunFunction(ITM_CPXSLV, 0);
  EXPECT_EQ(lastErrorCode, ERROR_SOLVER_ABORT);
  EXPECT_EQ(integerIn(REGISTER_T), SOLVER_RESULT_OTHER_FAILURE);
  EXPECT_LE(complexSolverEvaluationCount, 30u);
  // The best |f| in Z, the best point in X and in the variable: the
  // dispatcher did not take them back
  real_t fz, re, im, f;
  ASSERT_TRUE(getRegisterAsRealQuiet(REGISTER_Z, &fz));
  ASSERT_TRUE(getRegisterAsComplexOrRealQuiet(REGISTER_X, &re, &im, nullptr));
  realExp(&re, &f, &ctxtReal39);  // |e^z| = e^Re z
  realSubtract(&f, &f, &fz, &ctxtReal39);
  real_t limit;
  stringToReal(&limit, "1e-30", &ctxtReal39);
  EXPECT_TRUE(realCompareAbsLessThan(&f, &limit)) << text(REGISTER_X) << " and Z " << text(REGISTER_Z);
  EXPECT_NE(text(REGISTER_X), "7 + i0");
}

TEST_F(ComplexSolverTest, RefusalsChangeNothing) {
  const calcRegister_t z = useEquation("z^2+1");
  ASSERT_NE(z, INVALID_VARIABLE);
  // No named variable to solve for
  currentSolverVariable = INVALID_VARIABLE;
  setStack("1", "2", "3", "4");
  reallyRunFunction(ITM_CPXSLV, 0);
  EXPECT_EQ(lastErrorCode, ERROR_OUT_OF_RANGE);
  EXPECT_EQ(integerIn(REGISTER_X), 1);
  EXPECT_EQ(integerIn(REGISTER_Y), 2);
  EXPECT_EQ(complexSolverEvaluationCount, 0u);
  // A guess that is no real number
  currentSolverVariable = z;
  complexSolverEvaluationCount = 0;
  setStack("1", "2", "3", "4");
  reallocateRegister(REGISTER_Y, dtString, 1, amNone);
  strcpy(REGISTER_STRING_DATA(REGISTER_Y), "a");
  real_t before;
  ASSERT_TRUE(getRegisterAsRealQuiet(2044, &before));
  reallyRunFunction(ITM_CPXSLV, 0);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(integerIn(REGISTER_X), 1);
  EXPECT_EQ(getRegisterDataType(REGISTER_Y), dtString);
  real_t after;
  ASSERT_TRUE(getRegisterAsRealQuiet(2044, &after));
  EXPECT_TRUE(realCompareEqual(&before, &after));
  EXPECT_EQ(complexSolverEvaluationCount, 0u);
}

} // namespace
