// The equation grapher through Draw: the samples of a sweep in "DrwMX", the
// stored x limits, the window that Draw keeps or widens, the complex-plot
// sweep that must end, PGMPLT, and the refusal without a variable.
#include "support/programTestFixture.h"

#include "core/glyphNames.h"
#include "core/namedVariables.h"
#include "core/programLabels.h"
#include "core/registerGetters.h"
#include "graphs/equationGrapher.h"
#include "graphs/graphWindow.h"
#include "graphs/plotSettings.h"
#include "mathematics/matrixServices.h"
#include "solver/equationParser.h"
#include "solver/solver.h"
#include "support/equationList.h"
#include "support/memoryExhaustion.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct point_t {
  double x, y;
};

class EquationGrapherTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    forgetEquations();
    clearSystemFlag(FLAG_CPXPLOT);
    x_min = -10.0f;
    x_max = 10.0f;
    y_min = -10.0f;
    y_max = 10.0f;
  }

  static calcRegister_t useEquation(const std::string &text) {
    deleteAllEquations();
    newEquation();
    std::string glyphs;
    for(char ch : text) {
      glyphs += ch == '*' ? std::string(STD_CROSS) : std::string(1, ch);
    }
    setEquation(currentFormula, glyphs.c_str());
    currentSolverStatus = SOLVER_STATUS_USES_FORMULA | SOLVER_STATUS_INTERACTIVE;
    lastErrorCode = ERROR_NONE;
    char word[64];
    parseEquation(currentFormula, EQUATION_PARSER_MVAR, word, tmpString);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << text;
    currentSolverVariable = findNamedVariable("x");
    return currentSolverVariable;
  }

  // Draw⧰ with X = high and Y = low.
  static void draw(const char *high, const char *low) {
    setStack(high, low, "7", "8");
    lastErrorCode = ERROR_NONE;
    reallyRunFunction(ITM_DRAW, 4);
    calcMode = CM_NORMAL;
  }

  static std::vector<point_t> points(void) {
    std::vector<point_t> list;
    const calcRegister_t regist = findNamedVariable("DrwMX");
    if(regist == INVALID_VARIABLE || getRegisterDataType(regist) != dtReal34Matrix) {
      return list;
    }
    real34Matrix_t view;
    linkToRealMatrixRegister(regist, &view);
    for(uint32_t i = 0; i < view.header.matrixRows; i++) {
      char a[64], b[64];
      real34ToString(&view.matrixElements[2 * i], a);
      real34ToString(&view.matrixElements[2 * i + 1], b);
      list.push_back({std::strtod(a, nullptr), std::strtod(b, nullptr)});
    }
    return list;
  }

  static double realIn(calcRegister_t regist) {
    real34_t v;
    EXPECT_TRUE(getRegisterAsReal34Quiet(regist, &v));
    char text[64];
    return std::strtod(real34ToString(&v, text), nullptr);
  }
};

TEST_F(EquationGrapherTest, AStraightLineIsSampledEveryFortiethOfTheWindow) {
  ASSERT_NE(useEquation("2*x+1"), INVALID_VARIABLE);
  draw("10", "-10");
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  const std::vector<point_t> p = points();
  ASSERT_EQ(p.size(), 41u);
  // x0 = -10, then steps of 0.99999 x 0.5 added in doubles
  double x = -10.0;
  for(size_t k = 0; k < p.size(); k++) {
    EXPECT_NEAR(p[k].x, x, 1e-6) << k;
    EXPECT_NEAR(p[k].y, 2 * p[k].x + 1, 1e-9) << k;
    x += 0.99999 * 0.5;
  }
  EXPECT_NEAR(p.back().x, 9.9998, 1e-4);
  // The limits are stored for the next Draw, the stack is filled with zeros
  EXPECT_EQ(realIn(2041), 10.0);
  EXPECT_EQ(realIn(2042), -10.0);
  EXPECT_EQ(x_min, -10.0f);
  EXPECT_EQ(x_max, 10.0f);
}

TEST_F(EquationGrapherTest, APoleBetweenSamplesLeavesThePlainSamples) {
  ASSERT_NE(useEquation("1/x"), INVALID_VARIABLE);
  draw("10", "-10");
  const std::vector<point_t> p = points();
  ASSERT_EQ(p.size(), 41u);
  size_t k = 0;
  while(k < p.size() && p[k].x < 0) {
    k++;
  }
  ASSERT_GT(k, 0u);
  ASSERT_LT(k, p.size());
  EXPECT_NEAR(p[k - 1].x, -0.0001, 1e-6);
  EXPECT_NEAR(p[k - 1].y, -10000, 10);
  EXPECT_NEAR(p[k].x, 0.4999, 1e-4);
  EXPECT_NEAR(p[k].y, 2.0004, 1e-4);
}

TEST_F(EquationGrapherTest, DrawKeepsOrWidensTheWindow) {
  ASSERT_NE(useEquation("x"), INVALID_VARIABLE);
  const struct {
    float       low, high;   // the window before
    const char *x, *y;       // Draw⧰ from these
    float       newLow, newHigh;
  } cases[] = {
    {-3.0f, 5.0f, "2", "2", -3.0f, 5.0f},                  // X = Y: kept
    {-3.0f, 5.0f, "1", "5", -3.0f, 5.0f},                  // X below Y: kept
    {-3.0f, 5.0f, "4", "1", 1.0f, 4.0f},                   // the new window
    {2.0f, 2.00005f, "3", "3", 1.9999f, 2.00015f},         // too narrow: 0.0001 more on each side
    {0.0f, 0.0f, "3", "3", -1.0f, 1.0f},                   // at zero: 1 more on each side
  };
  for(const auto &c : cases) {
    x_min = c.low;
    x_max = c.high;
    draw(c.x, c.y);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_NEAR(x_min, c.newLow, 1e-6) << c.x << " " << c.y << " from " << c.low;
    EXPECT_NEAR(x_max, c.newHigh, 1e-6) << c.x << " " << c.y << " from " << c.low;
    EXPECT_EQ(realIn(2041), std::strtod(c.x, nullptr));
    EXPECT_EQ(realIn(2042), std::strtod(c.y, nullptr));
    EXPECT_GE(points().size(), 1u);
  }
}

TEST_F(EquationGrapherTest, DrawFromTheStoredLimitsPushesThem) {
  ASSERT_NE(useEquation("x*x"), INVALID_VARIABLE);
  draw("4", "-4");
  setStack("1", "2", "3", "4");
  reallyRunFunction(ITM_DRAW_LU, 5);
  calcMode = CM_NORMAL;
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  const std::vector<point_t> p = points();
  ASSERT_EQ(p.size(), 41u);
  EXPECT_EQ(p.front().x, -4.0);
  for(const point_t &q : p) {
    EXPECT_NEAR(q.y, q.x * q.x, 1e-9);
  }
}

TEST_F(EquationGrapherTest, AComplexPlotEndsOnAWindowTooNarrowToAdvance) {
  ASSERT_NE(useEquation("x*x"), INVALID_VARIABLE);
  setSystemFlag(FLAG_CPXPLOT);
  draw("10", "-10");
  EXPECT_EQ(points().size(), 41u);  // the fixed step, (Re f, Im f)
  EXPECT_EQ(points()[0].x, 100.0);
  EXPECT_EQ(points()[0].y, 0.0);
  // At 2^24 a single-precision window has no width: the step is 0
  x_min = x_max = 16777216.0f;
  draw("16777216", "16777216");
  EXPECT_GE(points().size(), 1u);
  EXPECT_LE(points().size(), (size_t)maxComplexPlotSamples);
}

TEST_F(EquationGrapherTest, PgmpltGraphsAProgram) {
  // LBL 'G' × RTN: the point squared from the stack, swept over v
  loadProgramMemory(steps({label("G"), {ITM_MULT}, {ITM_RTN}, END_STEP}));
  const calcRegister_t g = findNamedLabel("G");
  ASSERT_NE(g, INVALID_VARIABLE);
  ASSERT_NE(findOrAllocateNamedVariable("v"), INVALID_VARIABLE);
  currentSolverVariable = findNamedVariable("v");
  currentSolverStatus = SOLVER_STATUS_USES_FORMULA;
  reallyRunFunction(ITM_PGMPLT, (uint16_t)g);
  ASSERT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_FALSE(currentSolverStatus & SOLVER_STATUS_USES_FORMULA);
  draw("3", "-3");
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  const std::vector<point_t> p = points();
  ASSERT_EQ(p.size(), 41u);
  for(const point_t &q : p) {
    EXPECT_NEAR(q.y, q.x * q.x, 1e-9);
  }
}

TEST_F(EquationGrapherTest, WithoutANamedVariableNothingIsDrawn) {
  ASSERT_NE(useEquation("x"), INVALID_VARIABLE);
  currentSolverVariable = INVALID_VARIABLE;
  draw("4", "1");
  EXPECT_EQ(lastErrorCode, ERROR_OUT_OF_RANGE);
  EXPECT_EQ(findNamedVariable("DrwMX"), INVALID_VARIABLE);
  EXPECT_EQ(realIn(REGISTER_X), 4.0);
  EXPECT_EQ(realIn(REGISTER_Y), 1.0);
}

TEST_F(EquationGrapherTest, AnAsymptoteOnOneSideIsMarked) {
  // (2.3 - x)^-0.5 grows without bound towards 2.3 and has no real value
  // beyond: the sample after x = 1.99988 fails, and the gap from
  // x00 = 1.99988 - 0.5 to it holds the asymptote, at its centre
  ASSERT_NE(useEquation("(2.3-x)^(-0.5)"), INVALID_VARIABLE);
  draw("10", "-10");
  const std::vector<point_t> p = points();
  double x = -10.0;
  for(int k = 0; k < 24; k++) {
    ASSERT_NEAR(p[k].x, x, 1e-6) << k;  // plain samples up to there
    x += 0.99999 * 0.5;
  }
  ASSERT_NEAR(p[24].x, 1.99988, 1e-5);
  const double centre = ((p[24].x - 0.5) + (p[24].x + 0.499995)) / 2;
  ASSERT_GE(p.size(), 29u);
  const point_t marker[4] = {{centre - 0.001, 0}, {centre - 0.001, 10000}, {centre + 0.001, 10000}, {centre + 0.001, 10000}};
  for(int i = 0; i < 4; i++) {
    EXPECT_NEAR(p[25 + i].x, marker[i].x, 1e-5) << i;
    EXPECT_EQ(p[25 + i].y, marker[i].y) << i;
  }
}

TEST_F(EquationGrapherTest, RealSlvFromTheStackOrFromTheStoredEstimates) {
  // The first root of the solver's reference table (mpmath, 60 digits)
  std::ifstream in(TEST_SOURCE_DIR "/data/solver/roots.txt");
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  std::vector<std::string> f;
  std::stringstream fields(line);
  for(std::string part; std::getline(fields, part, '|');) {
    f.push_back(part);
  }
  ASSERT_EQ(f[0], "cubeRootOfTwo");
  const double root = std::strtod(f[5].c_str(), nullptr);
  ASSERT_NE(useEquation(f[1]), INVALID_VARIABLE);

  setStack(f[3].c_str(), f[2].c_str(), "7", "8");
  reallyRunFunction(ITM_REALSLV, 2);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_NEAR(realIn(REGISTER_X), root, 1e-15);
  EXPECT_EQ(realIn(2044), std::strtod(f[3].c_str(), nullptr));
  EXPECT_EQ(realIn(2045), std::strtod(f[2].c_str(), nullptr));
  EXPECT_FALSE(solverEstimatesUsed);

  setStack("50", "60", "70", "80");
  reallyRunFunction(ITM_REALSLV_LU, 3);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_NEAR(realIn(REGISTER_X), root, 1e-15);
  EXPECT_TRUE(solverEstimatesUsed);
  EXPECT_EQ(realIn(REGISTER_T), 0.0);

  // No real root: the estimates and the code stay after the error
  ASSERT_NE(useEquation("x*x+1"), INVALID_VARIABLE);
  setStack("2", "1", "70", "80");
  reallyRunFunction(ITM_REALSLV, 2);
  EXPECT_NE(lastErrorCode, ERROR_NONE);
  const double code = realIn(REGISTER_T);
  EXPECT_GE(code, 1.0);
  EXPECT_LE(code, 5.0);
}

TEST_F(EquationGrapherTest, AFullMemoryStopsTheGrowthButNotTheSweep) {
  ASSERT_NE(useEquation("2*x+1"), INVALID_VARIABLE);
  {
    MemoryExhaustion exhaustion(160);
    draw("10", "-10");
    EXPECT_EQ(lastErrorCode, ERROR_NOT_ENOUGH_MEMORY_FOR_NEW_MATRIX);
  }
  EXPECT_GE(graphEvaluationCount, 42u);  // x_max first, then all 41 samples
  const std::vector<point_t> p = points();
  ASSERT_GE(p.size(), 1u);
  ASSERT_LT(p.size(), 41u);
  double x = -10.0;
  for(size_t k = 0; k < p.size(); k++) {  // the first samples, none after a gap
    EXPECT_NEAR(p[k].x, x, 1e-6) << k;
    EXPECT_NEAR(p[k].y, 2 * p[k].x + 1, 1e-9) << k;
    x += 0.99999 * 0.5;
  }
}

} // namespace
