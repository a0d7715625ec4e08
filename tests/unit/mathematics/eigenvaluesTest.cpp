// Eigenvalues: the closed forms of orders 2 and 3, the shifted QR iteration
// of larger orders, the helpers they share and the item EIGVAL. Reference
// eigenvalues come from tests/data/eigen/eigenvalues.txt (exact
// characteristic polynomials with fractions, roots refined at 90 digits;
// script makeEigenFixture.py beside it).
#include "support/calculatorFixture.h"

#include "support/eigenFixtureSupport.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/eigenvalueClosedForms.h"
#include "mathematics/eigenvalues.h"
#include "mathematics/polynomialRoots159.h"
#include "support/matrixTestSupport.h"
#include "solver/solver.h"
#include "support/halStub.h"
#include "core/progress.h"
#include "graphs/graphLabels.h"
#include "pelmo-gtk/hal/hal.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <vector>

namespace {

class Eigenvalues : public eigenFixture::MatrixItemTest {
protected:
  void SetUp() override {
    MatrixItemTest::SetUp();
    significantDigits = 0;
    setStack("0", "11", "22", "33");
  }
  void TearDown() override {
    significantDigits = 0;
  }
};

using eigenFixture::words;

struct expected_t {
  std::string re, im;
  double modulus;
};

expected_t parseValue(const std::string &cell) {
  const size_t comma = cell.find(',');
  expected_t e{cell.substr(0, comma), cell.substr(comma + 1), 0};
  e.modulus = std::hypot(std::stod(e.re), std::stod(e.im));
  return e;
}

// Each part within one unit in the 34th digit of the expected part (of the
// modulus for a part that is 0): correctly rounded, or off by at most 1 ulp.
bool partClose(const real34_t *stored, const std::string &expected, double modulus) {
  real_t x, y, d, limit;
  if(stored == nullptr) {
    realZero(&x);
  }
  else {
    real34ToReal(stored, &x);
  }
  stringToReal(&y, expected.c_str(), &ctxtReal75);
  realSubtract(&d, &x, &y, &ctxtReal75);
  realSetPositiveSign(&d);
  int leading;
  if(realIsZero(&y)) {
    leading = (int)std::floor(std::log10(modulus));
  }
  else {
    leading = realGetExponentComp(&y);
  }
  char text[32];
  snprintf(text, sizeof(text), "1E%d", leading - 33);
  stringToReal(&limit, text, &ctxtReal75);
  return realCompareLessEqual(&d, &limit);
}

bool valueClose(calcRegister_t row, size_t k, const expected_t &e) {
  if(getRegisterDataType(row) == dtReal34Matrix) {
    return partClose(REGISTER_REAL34_MATRIX_ELEMENTS(row) + k, e.re, e.modulus) && partClose(nullptr, e.im, e.modulus);
  }
  const complex34_t *z = REGISTER_COMPLEX34_MATRIX_ELEMENTS(row) + k;
  return partClose(&z->re, e.re, e.modulus) && partClose(&z->im, e.im, e.modulus);
}

std::string elementText(calcRegister_t regist, size_t k) {
  if(getRegisterDataType(regist) == dtReal34Matrix) {
    return real34Text(REGISTER_REAL34_MATRIX_ELEMENTS(regist) + k);
  }
  const complex34_t *z = REGISTER_COMPLEX34_MATRIX_ELEMENTS(regist) + k;
  return real34Text(&z->re) + "," + real34Text(&z->im);
}

// X holds the 1 x n row, Y the n x n diagonal matrix of the same values.
void expectRowAndDiagonal(uint16_t n, bool complex) {
  const uint32_t kind = complex ? dtComplex34Matrix : dtReal34Matrix;
  ASSERT_EQ(getRegisterDataType(REGISTER_X), kind);
  ASSERT_EQ(getRegisterDataType(REGISTER_Y), kind);
  const matrixHeader_t row = *REGISTER_MATRIX_HEADER(REGISTER_X), diagonal = *REGISTER_MATRIX_HEADER(REGISTER_Y);
  ASSERT_EQ(row.matrixRows, 1u);
  ASSERT_EQ(row.matrixColumns, n);
  ASSERT_EQ(diagonal.matrixRows, n);
  ASSERT_EQ(diagonal.matrixColumns, n);
  for(uint16_t i = 0; i < n; i++) {
    for(uint16_t j = 0; j < n; j++) {
      const std::string element = elementText(REGISTER_Y, (size_t)i * n + j);
      if(i == j) {
        EXPECT_EQ(element, elementText(REGISTER_X, i)) << "diagonal " << i;
      }
      else {
        EXPECT_TRUE(element == "0" || element == "0,0") << "off the diagonal at " << i << "," << j << ": " << element;
      }
    }
  }
}

// The lines of the reference file, without comments.
std::vector<std::string> referenceLines(void) {
  std::ifstream in(TEST_SOURCE_DIR "/data/eigen/eigenvalues.txt");
  std::vector<std::string> lines;
  std::string lineText;
  while(std::getline(in, lineText)) {
    if(!lineText.empty() && lineText[0] != '#') {
      lines.push_back(lineText);
    }
  }
  return lines;
}

class EigenvalueReference : public Eigenvalues, public testing::WithParamInterface<int> {};

TEST(EigenvalueReferenceFile, HoldsEveryCase) {
  EXPECT_EQ(referenceLines().size(), 25u);
}

// One line of the reference file per test (the larger orders take up to a
// few hundred QR passes each).
TEST_P(EigenvalueReference, MatchesTheIndependentComputation) {
  const std::vector<std::string> lines = referenceLines();
  ASSERT_LT((size_t)GetParam(), lines.size());
  const std::string lineText = lines[(size_t)GetParam()];
  {
    const std::vector<std::string> parts = eigenFixture::fields(lineText);
    ASSERT_EQ(parts.size(), 5u) << lineText;
    const std::string name = parts[0];
    const bool complexInput = parts[1] == "complex";
    const uint16_t n = (uint16_t)std::stoi(parts[2]);
    const std::vector<std::string> a = words(parts[3]);
    std::vector<expected_t> expected;
    bool complexResult = complexInput;
    for(const std::string &cell : words(parts[4])) {
      expected.push_back(parseValue(cell));
      complexResult = complexResult || expected.back().im != "0";
    }
    ASSERT_EQ(expected.size(), n) << name;

    eigenFixture::setMatrixOfCells(REGISTER_X, n, complexInput, a);
    const std::string input = matrixText(REGISTER_X);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(run(ITM_EIGVAL), ERROR_NONE) << name;
    // Even the 6 x 6 matrix (a few hundred passes at 75 digits) is quick.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0) << name;
    expectRowAndDiagonal(n, complexResult);
    EXPECT_EQ(text(REGISTER_Z), "11") << name;
    EXPECT_EQ(text(REGISTER_T), "22") << name;
    EXPECT_EQ(matrixText(REGISTER_L), input) << name;

    // Order 2: the order is fixed (descending modulus, then the quadratic
    // formula's). Larger orders: eigenvalues of equal modulus may come in
    // either order.
    std::vector<bool> used(n, false);
    for(uint16_t k = 0; k < n; k++) {
      bool found = false;
      for(uint16_t m = 0; m < n && !found; m++) {
        const bool sameGroup = m == k || (n > 2 && std::fabs(expected[m].modulus - expected[k].modulus) < 1e-12 * (1 + expected[k].modulus));
        if(!used[m] && sameGroup && valueClose(REGISTER_X, k, expected[m])) {
          used[m] = found = true;
        }
      }
      EXPECT_TRUE(found) << name << ": eigenvalue " << k << " is " << elementText(REGISTER_X, k) << ", expected " << expected[k].re << "," << expected[k].im;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Eigenvalues, EigenvalueReference, testing::Range(0, 25));

TEST_F(Eigenvalues, ClosedFormOrderAndExactResults) {
  const struct { uint16_t n; std::initializer_list<const char *> a; const char *row; } cases[] = {
    {2, {"2", "1", "1", "2"}, "1x2: 3 1"},
    {2, {"0", "-1", "1", "0"}, "1x2: 0,-1 0,1"},                     // -i first: b = -0 counts as positive
    {2, {"0", "-1", "1", "0.5"}, "1x2: 0.25,0.9682458365518542212948163499455999 0.25,-0.9682458365518542212948163499455999"},
    {2, {"0", "-1", "1", "-0.5"}, "1x2: -0.25,-0.9682458365518542212948163499455999 -0.25,0.9682458365518542212948163499455999"},
    {2, {"2", "1", "0", "2"}, "1x2: 2 2"},
    {3, {"1", "0", "0", "0", "1", "0", "0", "0", "1"}, "1x3: 1 1 1"},
    {3, {"2", "0", "0", "0", "-5", "0", "0", "0", "3"}, "1x3: -5 3 2"},
  };
  for(const auto &c : cases) {
    SetUp();
    setRealMatrix(REGISTER_X, c.n, c.n, c.a);
    ASSERT_EQ(run(ITM_EIGVAL), ERROR_NONE) << c.row;
    EXPECT_EQ(matrixText(REGISTER_X), c.row);
  }
}

// The closed forms solve the companion-like pattern, and small matrices are
// not taken for symmetric or diagonal ones: negligible is negligible against
// the largest element. The roots: x^2 = 4, x^3 = 8 (-1 +- sqrt(3) i), and the
// scaled matrices' eigenvalues are those of the unscaled ones, scaled.
TEST_F(Eigenvalues, CompanionFormsAndScaledMatrices) {
  const struct { uint16_t n; std::initializer_list<const char *> a; const char *row; } cases[] = {
    {2, {"0", "1", "4", "0"}, "1x2: -2 2"},
    {3, {"0", "1", "0", "0", "0", "1", "8", "0", "0"},
     "1x3: 2,0 -1,1.732050807568877293527446341505872 -1,-1.732050807568877293527446341505872"},
    {3, {"0", "1", "0", "0", "0", "1", "5", "0", "0"}, nullptr},
    {2, {"0", "-1E-31", "1E-31", "0"}, "1x2: 0,-1E-31 0,1E-31"},
    {2, {"2E-31", "1E-31", "1E-31", "2E-31"}, "1x2: 3E-31 1E-31"},
    {2, {"0", "-1E-150", "1E-150", "0"}, "1x2: 0,-1E-150 0,1E-150"},
    {2, {"0", "-1E-200", "1E-200", "0"}, "1x2: 0,-1E-200 0,1E-200"},
    {2, {"3E+300", "1E+300", "1E+300", "3E+300"}, "1x2: 4E+300 2E+300"},
    {4, {"2E-40", "1E-40", "0", "0", "1E-40", "2E-40", "0", "0", "0", "0", "5E-40", "0", "0", "0", "0", "7E-40"}, "1x4: 7E-40 5E-40 3E-40 1E-40"},
  };
  for(const auto &c : cases) {
    SetUp();
    setRealMatrix(REGISTER_X, c.n, c.n, c.a);
    ASSERT_EQ(run(ITM_EIGVAL), ERROR_NONE) << matrixText(REGISTER_L);
    if(c.row != nullptr) {
      EXPECT_EQ(matrixText(REGISTER_X), c.row);
    }
  }
}

TEST_F(Eigenvalues, ComplexMatrixGivesComplexResults) {
  setComplexMatrix(REGISTER_X, 2, 2, {"2", "0", "0", "0", "0", "0", "3", "0"});
  ASSERT_EQ(run(ITM_EIGVAL), ERROR_NONE);
  EXPECT_EQ(matrixText(REGISTER_X), "1x2: 3,0 2,0");
  EXPECT_EQ(matrixText(REGISTER_Y), "2x2: 3,0 0,0 0,0 2,0");
}

TEST_F(Eigenvalues, DiagonalMatrixIsSortedByModulus) {
  setRealMatrix(REGISTER_X, 5, 5, {"1", "0", "0", "0", "0", "0", "-7", "0", "0", "0", "0", "0", "3", "0", "0",
                                   "0", "0", "0", "0.5", "0", "0", "0", "0", "0", "-2"});
  ASSERT_EQ(run(ITM_EIGVAL), ERROR_NONE);
  EXPECT_EQ(matrixText(REGISTER_X), "1x5: -7 3 -2 1 0.5");
}

TEST_F(Eigenvalues, OneByOneGivesTheElement) {
  setRealMatrix(REGISTER_X, 1, 1, {"7"});
  ASSERT_EQ(run(ITM_EIGVAL), ERROR_NONE);
  EXPECT_EQ(stack(), "7 11 22 33");
  EXPECT_EQ(matrixText(REGISTER_L), "1x1: 7");
  SetUp();
  setComplexMatrix(REGISTER_X, 1, 1, {"2", "-3"});
  ASSERT_EQ(run(ITM_EIGVAL), ERROR_NONE);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtComplex34);
  EXPECT_EQ(real34Text(&REGISTER_COMPLEX34_DATA(REGISTER_X)->re) + "," + real34Text(&REGISTER_COMPLEX34_DATA(REGISTER_X)->im), "2,-3");
  EXPECT_EQ(text(REGISTER_Y) + " " + text(REGISTER_Z) + " " + text(REGISTER_T), "11 22 33");
}

TEST_F(Eigenvalues, ErrorsLeaveTheStackAlone) {
  const struct { uint16_t rows, cols; std::initializer_list<const char *> a; uint8_t error; } cases[] = {
    {2, 3, {"1", "2", "3", "4", "5", "6"}, ERROR_MATRIX_MISMATCH},
  };
  for(const auto &c : cases) {
    SetUp();
    setRealMatrix(REGISTER_X, c.rows, c.cols, c.a);
    const std::string input = matrixText(REGISTER_X);
    EXPECT_EQ(run(ITM_EIGVAL), c.error) << input;
    EXPECT_EQ(matrixText(REGISTER_X), input);
    EXPECT_EQ(text(REGISTER_Y), "11");
    EXPECT_EQ(text(REGISTER_Z), "22");
  }
  SetUp();
  EXPECT_EQ(run(ITM_EIGVAL), ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(stack(), "0 11 22 33");
  // Near the refused pattern but outside it.
  SetUp();
  setRealMatrix(REGISTER_X, 3, 3, {"0", "1", "0", "0", "0", "1", "5", "1", "0"});
  EXPECT_EQ(run(ITM_EIGVAL), ERROR_NONE);
  SetUp();
  setRealMatrix(REGISTER_X, 2, 2, {"0", "1.5", "5", "0"});
  ASSERT_EQ(run(ITM_EIGVAL), ERROR_NONE);
  EXPECT_EQ(matrixText(REGISTER_X), "1x2: -2.738612787525830567284848914004011 2.738612787525830567284848914004011");
}

TEST_F(Eigenvalues, SignificantDigitsRoundTheResults) {
  significantDigits = 10;
  setRealMatrix(REGISTER_X, 4, 4, {"4", "1", "-2", "2", "1", "2", "0", "1", "-2", "0", "3", "-2", "2", "1", "-2", "-1"});
  ASSERT_EQ(run(ITM_EIGVAL), ERROR_NONE);
  EXPECT_EQ(matrixText(REGISTER_X), "1x4: 6.844621107 2.268531406 -2.197516977 1.084364464");
  SetUp();
  significantDigits = 10;
  setRealMatrix(REGISTER_X, 2, 2, {"1", "2", "3", "4"});
  ASSERT_EQ(run(ITM_EIGVAL), ERROR_NONE);
  EXPECT_EQ(matrixText(REGISTER_X), "1x2: 5.372281323 -0.3722813233");
}

TEST_F(Eigenvalues, ToleranceFollowsTheSignificantDigits) {
  // diag(3, 2, 1, tiny): the tiny eigenvalue is flushed to 0 when it lies
  // below tol (and below 3 tol). tol is 1e-70 for 0 (34) and 32, 1e-68 for
  // 31, then 10^-(d + 3): 1e-33 for 30, 1e-13 for 10, 1e-4 for 1.
  const struct { uint8_t digits; const char *tiny; bool flushed; } cases[] = {
    {0, "1e-71", true},   {0, "1e-69", false},  {32, "1e-71", true}, {32, "1e-69", false},
    {31, "1e-69", true},  {31, "1e-67", false}, {30, "1e-34", true}, {30, "1e-32", false},
    {10, "1e-14", true},  {10, "1e-12", false}, {1, "1e-5", true},   {1, "0.001", false},
  };
  for(const auto &c : cases) {
    SetUp();
    significantDigits = c.digits;
    setRealMatrix(REGISTER_X, 4, 4, {"3", "0", "0", "0", "0", "2", "0", "0", "0", "0", "1", "0", "0", "0", "0", c.tiny});
    ASSERT_EQ(run(ITM_EIGVAL), ERROR_NONE) << c.tiny;
    real34_t tiny;
    stringToReal34(&tiny, c.tiny, &ctxtReal34);
    EXPECT_EQ(matrixText(REGISTER_X), std::string("1x4: 3 2 1 ") + (c.flushed ? "0" : real34Text(&tiny))) << (int)c.digits << " " << c.tiny;
  }
}

std::string progressLines;
int labelsAsked = 0;
bool everyPass(void) { return true; }
bool recordLine(uint8_t mode, const char *txt, int32_t loop, bool, bool, bool) {
  progressLines += std::to_string(mode) + ":" + txt + std::to_string(loop) + "\n";
  return true;
}
char *labelOf(const real34_t *value, char *buf) {
  labelsAsked++;
  char digits[64];
  real34ToString(value, digits);
  snprintf(buf, 48, "<%s>", digits);
  return buf;
}

// The progress line shows the indicator, rounded to 4 digits, as the label
// the layer above makes of it; the screen's poll makes it with the graph
// labels' formatter.
TEST_F(Eigenvalues, TheProgressLineShowsTheIndicatorAsALabel) {
  setRealMatrix(REGISTER_X, 5, 5, {"4", "1", "-2", "2", "1", "1", "2", "0", "1", "3", "-2", "0", "3", "-2", "1", "2", "1", "-2", "-1", "5",
                                   "1", "3", "1", "5", "2"});
  const progressPoll_t installed = *installedProgressPoll();
  ASSERT_NE(installed.progressNumber, nullptr);
  real34_t sample;
  stringToReal34(&sample, "1.234567E-20", &ctxtReal34);
  char viaPoll[48], direct[48];
  bool success = false;
  EXPECT_STREQ(installed.progressNumber(&sample, viaPoll), formatDoubleWidth(&sample, 6, "", &success, 100, direct, 80));
  progressPoll_t recording = {};
  recording.checkHalfSec = everyPass;
  recording.progressHalfSecUpdate_Integer = recordLine;
  recording.progressNumber = labelOf;
  installProgressPoll(&recording);
  progressLines.clear();
  labelsAsked = 0;
  testing::internal::CaptureStdout();
  const uint8_t error = run(ITM_EIGVAL);
  testing::internal::GetCapturedStdout();
  installProgressPoll(&installed);
  EXPECT_EQ(error, ERROR_NONE);
  EXPECT_GT(labelsAsked, 0);
  EXPECT_NE(progressLines.find("0:0/5 Tol: <"), std::string::npos) << progressLines;
  EXPECT_NE(progressLines.find(">/1E-34 Iter: 1\n"), std::string::npos) << progressLines;
  // without the entry the plain decimal text
  char plain[48];
  recording.progressNumber = nullptr;
  installProgressPoll(&recording);
  EXPECT_STREQ(progressNumberText(&sample, plain), "1.234567E-20");
  installProgressPoll(&installed);
}

TEST_F(Eigenvalues, IterationKeepsTheSolverState) {
  const std::initializer_list<const char *> a = {"4", "1", "-2", "2", "1", "2", "0", "1", "-2", "0", "3", "-2", "2", "1", "-2", "-1"};
  setRealMatrix(REGISTER_X, 4, 4, a);
  ASSERT_EQ(run(ITM_EIGVAL), ERROR_NONE);
  EXPECT_FALSE(getSystemFlag(FLAG_SOLVING));
  EXPECT_EQ(currentSolverNestingDepth, 0);
  // Inside another iterative routine the flag stays set.
  SetUp();
  setRealMatrix(REGISTER_X, 4, 4, a);
  currentSolverNestingDepth = 1;
  setSystemFlag(FLAG_SOLVING);
  real_t work[5 * 16 * 2 + 8];
  for(int k = 0; k < 32; k++) {
    real34ToReal(REGISTER_REAL34_MATRIX_ELEMENTS(REGISTER_X) + k / 2, work + k);
    if(k % 2 == 1) {
      realZero(work + k);
    }
  }
  lastErrorCode = ERROR_NONE;
  calculateEigenvalues(work, work + 32, work + 64, work + 96, work + 128, 4, true, true, &ctxtReal75);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_TRUE(getSystemFlag(FLAG_SOLVING));
  EXPECT_EQ(currentSolverNestingDepth, 1);
  currentSolverNestingDepth = 0;
  clearSystemFlag(FLAG_SOLVING);
  char buffer[REAL_STRING_LENGTH];
  EXPECT_EQ(std::string(realToString(work + 96, buffer)), "6.844621107234965788123477469358052");
}

// EXIT pressed while an 8 x 8 matrix is iterated: the window's key handling
// (here the test platform's event hook) sets the key code during a pass.
int eventRounds = 0;
void pressExitOnTheThirdRound(void) {
  if(++eventRounds == 3) {
    currentKeyCode = 32;   // EXIT
  }
}

// The window breathes at most every half second; with the test clock
// standing still, this poll lets it handle its events at every pass.
bool pendingEventsAtEveryPass(void) {
  halProcessPendingEvents();
  return false;
}

TEST_F(Eigenvalues, ExitDuringTheIterationAbortsAndKeepsTheStack) {
  std::vector<std::string> texts;
  for(int i = 0; i < 8; i++) {
    for(int j = 0; j < 8; j++) {
      texts.push_back(std::to_string(((i * 5 + j * 3) % 11) - 5 + (i == j ? 9 : 0)));
    }
  }
  initMatrixRegister(REGISTER_X, 8, 8, false);
  for(size_t k = 0; k < texts.size(); k++) {
    stringToReal34(REGISTER_REAL34_MATRIX_ELEMENTS(REGISTER_X) + k, texts[k].c_str(), &ctxtReal34);
  }
  const std::string input = matrixText(REGISTER_X);
  currentKeyCode = 32;   // a key held before EIGVAL does not count
  eventRounds = 0;
  halStubSetPendingEventsHook(pressExitOnTheThirdRound);
  const progressPoll_t installed = *installedProgressPoll();
  progressPoll_t everyPass = installed;
  everyPass.checkHalfSec = pendingEventsAtEveryPass;
  installProgressPoll(&everyPass);
  testing::internal::CaptureStdout();
  const uint8_t error = run(ITM_EIGVAL);
  const std::string out = testing::internal::GetCapturedStdout();
  installProgressPoll(&installed);
  halStubSetPendingEventsHook(nullptr);
  currentKeyCode = 255;
  EXPECT_EQ(error, ERROR_SOLVER_ABORT);
  EXPECT_NE(out.find("Exit while calculating"), std::string::npos) << out;
  // EXIT seen in pass 3 stops the iteration there.
  EXPECT_NE(out.find("End of EIGEN, 3 iterations"), std::string::npos) << out;
  EXPECT_EQ(matrixText(REGISTER_X), input);
  EXPECT_EQ(text(REGISTER_Y) + " " + text(REGISTER_Z) + " " + text(REGISTER_T), "11 22 33");
  EXPECT_FALSE(getSystemFlag(FLAG_SOLVING));
  EXPECT_EQ(currentSolverNestingDepth, 0);
}

TEST_F(Eigenvalues, EntryPointsGiveEveryBlockBack) {
  setRealMatrix(REGISTER_X, 4, 4, {"4.8", "-3.2", "1.2", "-0.6", "1.6", "0.6", "-1.6", "0.8", "4.6", "-0.4", "1.4", "-2.2", "2.4", "0.4", "-2.4", "-1.8"});
  setComplexMatrix(REGISTER_Y, 2, 2, {"1", "1", "2", "0", "0", "-1", "3", "2"});
  const uint32_t before = getFreeRamMemory();
  real34Matrix_t matrix, res = {}, ires = {};
  linkToRealMatrixRegister(REGISTER_X, &matrix);
  realEigenvalues(&matrix, &res, &ires);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  ASSERT_NE(ires.matrixElements, nullptr);   // the pair 1 +- 2i
  EXPECT_EQ(real34Text(ires.matrixElements + 10), "2");
  realMatrixFree(&res);
  realMatrixFree(&ires);
  complex34Matrix_t cmatrix, cres = {};
  linkToComplexMatrixRegister(REGISTER_Y, &cmatrix);
  complexEigenvalues(&cmatrix, &cres);
  ASSERT_NE(cres.matrixElements, nullptr);
  complexMatrixFree(&cres);
  EXPECT_EQ(getFreeRamMemory(), before);
}

TEST_F(Eigenvalues, ShortMemoryRaisesRamFull) {
  setRealMatrix(REGISTER_X, 4, 4, {"4", "1", "-2", "2", "1", "2", "0", "1", "-2", "0", "3", "-2", "2", "1", "-2", "-1"});
  ASSERT_EQ(text(REGISTER_Y), "11");
  expectRamFullLeavesStack(ITM_EIGVAL, 600);
}

// ---------------------------------------------------------------------------
// The shared helpers
// ---------------------------------------------------------------------------

class EigenvalueHelpers : public testing::Test {
protected:
  // A size x size working array from (re, im) texts, row-major.
  static std::vector<real_t> array(std::initializer_list<const char *> parts) {
    std::vector<real_t> a(parts.size());
    size_t k = 0;
    for(const char *p : parts) {
      stringToReal(&a[k++], p, &ctxtReal75);
    }
    return a;
  }
  static std::string str(const real_t *x) {
    char buffer[REAL_STRING_LENGTH];
    return realToString(x, buffer);
  }
};

TEST_F(EigenvalueHelpers, SortIsStableByDescendingModulus) {
  // Diagonal 1, -3, 3i, 2 (off-diagonal places are scratch).
  std::vector<real_t> e = array({"1", "0", "9", "9", "9", "9", "9", "9", "9", "9", "-3", "0", "9", "9", "9", "9",
                                 "9", "9", "9", "9", "0", "3", "9", "9", "9", "9", "9", "9", "9", "9", "2", "0"});
  sortEigenvalues(e.data(), 4, 0, 2, 3, &ctxtReal75);
  const char *expected[] = {"-3", "0", "0", "3", "2", "0", "1", "0"};
  for(int p = 0; p < 4; p++) {
    EXPECT_EQ(str(&e[(size_t)(p * 4 + p) * 2]), expected[2 * p]) << p;
    EXPECT_EQ(str(&e[(size_t)(p * 4 + p) * 2 + 1]), expected[2 * p + 1]) << p;
  }
  // Five values with ties in both halves keep their input order.
  std::vector<real_t> f(50);
  const char *values[] = {"2", "-1", "5", "-2", "1"};
  for(int p = 0; p < 5; p++) {
    stringToReal(&f[(size_t)(p * 5 + p) * 2], values[p], &ctxtReal75);
    realZero(&f[(size_t)(p * 5 + p) * 2 + 1]);
  }
  sortEigenvalues(f.data(), 5, 0, 3, 4, &ctxtReal75);
  const char *sorted[] = {"5", "2", "-2", "-1", "1"};
  for(int p = 0; p < 5; p++) {
    EXPECT_EQ(str(&f[(size_t)(p * 5 + p) * 2]), sorted[p]) << p;
  }
}

TEST_F(EigenvalueHelpers, DropNoiseRoundsHalfUp) {
  std::vector<real_t> e = array({"2.345", "-2.345", "0", "0", "0", "0", "-2.345", "1.0049"});
  dropNoise(e.data(), 2, 3);
  EXPECT_EQ(str(&e[0]), "2.35");
  EXPECT_EQ(str(&e[1]), "-2.35");
  EXPECT_EQ(str(&e[6]), "-2.35");
  EXPECT_EQ(str(&e[7]), "1.00");
}

TEST_F(EigenvalueHelpers, RefusedPattern) {
  EXPECT_TRUE(isProblematicMatrix(array({"0", "0", "1", "0", "0", "0", "0", "0", "0", "0", "1", "0", "5", "0", "0", "0", "0", "0"}).data(), 3));
  EXPECT_FALSE(isProblematicMatrix(array({"0", "0", "1", "0", "0", "0", "0", "0", "0", "0", "1", "0", "5", "0", "1", "0", "0", "0"}).data(), 3));
  EXPECT_FALSE(isProblematicMatrix(array({"0", "0", "1.5", "0", "5", "0", "0", "0"}).data(), 2));
  EXPECT_TRUE(isProblematicMatrix(array({"9", "9", "1", "0", "4", "7", "0", "3"}).data(), 2));   // other parts not examined
  EXPECT_FALSE(isProblematicMatrix(array({"0", "0", "1", "1", "4", "0", "0", "0"}).data(), 2));  // complex superdiagonal
}

TEST_F(EigenvalueHelpers, Classification) {
  // Real symmetric, also tridiagonal.
  const std::vector<real_t> tri = array({"2", "0", "1", "0", "0", "0", "1", "0", "3", "0", "1", "0", "0", "0", "1", "0", "4", "0"});
  EXPECT_TRUE(isRealSymmetric(tri.data(), 3, &ctxtReal75));
  EXPECT_TRUE(isSymmetricTridiagonal(tri.data(), 3, &ctxtReal75));
  // Symmetric but not tridiagonal.
  const std::vector<real_t> full = array({"2", "0", "1", "0", "5", "0", "1", "0", "3", "0", "1", "0", "5", "0", "1", "0", "4", "0"});
  EXPECT_TRUE(isRealSymmetric(full.data(), 3, &ctxtReal75));
  EXPECT_FALSE(isSymmetricTridiagonal(full.data(), 3, &ctxtReal75));
  // A real symmetric upper triangle with an imaginary part below the diagonal.
  const std::vector<real_t> below = array({"2", "0", "1", "0", "1", "0.5", "3", "0"});
  EXPECT_FALSE(isRealSymmetric(below.data(), 2, &ctxtReal75));
  // Differences of at most 1e-34 of the largest element count as symmetric,
  // larger ones do not, however small the matrix.
  const std::vector<real_t> close = array({"2", "0", "1", "3e-34", "1.0000000000000000000000000000000003", "0", "3", "0"});
  EXPECT_TRUE(isRealSymmetric(close.data(), 2, &ctxtReal75));
  const std::vector<real_t> apart = array({"2", "0", "1", "1e-31", "1.0000000000000000000000000000001", "0", "3", "0"});
  EXPECT_FALSE(isRealSymmetric(apart.data(), 2, &ctxtReal75));
  const std::vector<real_t> small = array({"0", "0", "-1e-31", "0", "1e-31", "0", "0", "0"});
  EXPECT_FALSE(isRealSymmetric(small.data(), 2, &ctxtReal75));
  const std::vector<real_t> zero = array({"0", "0", "0", "0", "0", "0", "0", "0"});
  EXPECT_TRUE(isSymmetricTridiagonal(zero.data(), 2, &ctxtReal75));
  real_t tol;
  stringToReal(&tol, "1e-20", &ctxtReal75);
  EXPECT_TRUE(isMatrixDiagonal(array({"2", "0", "1e-21", "0", "0", "1e-21", "3", "0"}).data(), 2, &tol, &ctxtReal75));
  EXPECT_FALSE(isMatrixDiagonal(array({"2", "0", "0", "0", "1e-19", "0", "3", "0"}).data(), 2, &tol, &ctxtReal75));
}

TEST_F(EigenvalueHelpers, ClosedFormsOfTrailingBlocks) {
  auto values = [](const real_t *r, int count) {
    std::string out;
    for(int k = 0; k < count; k++) {
      real_t x;
      char buffer[REAL_STRING_LENGTH];
      decNumberReduce(&x, r + k, &ctxtReal75);
      out += (k ? " " : "") + std::string(realToString(&x, buffer));
    }
    return out;
  };
  // [[0, -1], [1, 0]] as the trailing block of a 3 x 3 array: -i, +i.
  std::vector<real_t> m = array({"7", "0", "7", "0", "7", "0", "7", "0", "0", "0", "-1", "0", "7", "0", "1", "0", "0", "0"});
  real_t r[6];
  calculateEigenvalues22(m.data(), 3, r, r + 1, r + 2, r + 3, false, &ctxtReal75);
  EXPECT_EQ(values(r, 4), "0 -1 0 1");
  // Symmetric: imaginary parts exactly 0.
  std::vector<real_t> s = array({"2", "0", "1", "0", "1", "0", "2", "0"});
  calculateEigenvalues22(s.data(), 2, r, r + 1, r + 2, r + 3, true, &ctxtReal75);
  EXPECT_EQ(values(r, 4), "3 0 1 0");
  EXPECT_TRUE(realIsZero(r + 1) && realIsZero(r + 3));
  // The identity: the triple root of x^3 - 3x^2 + 3x - 1.
  std::vector<real_t> i3 = array({"1", "0", "0", "0", "0", "0", "0", "0", "1", "0", "0", "0", "0", "0", "0", "0", "1", "0"});
  calculateEigenvalues33(i3.data(), 3, r, r + 1, r + 2, r + 3, r + 4, r + 5, false, &ctxtReal75);
  EXPECT_EQ(values(r, 6), "1 0 1 0 1 0");
  // A complex 3 x 3 block with eigenvalues i, 2 and -1 - i (upper
  // triangular); the parts carry noise far below the 75th digit.
  std::vector<real_t> t3 = array({"0", "1", "5", "2", "-1", "0", "0", "0", "2", "0", "3", "-1", "0", "0", "0", "0", "-1", "-1"});
  calculateEigenvalues33(t3.data(), 3, r, r + 1, r + 2, r + 3, r + 4, r + 5, false, &ctxtReal75);
  const char *expected[3][2] = {{"0", "1"}, {"2", "0"}, {"-1", "-1"}};
  for(auto &e : expected) {
    bool found = false;
    for(int k = 0; k < 3 && !found; k++) {
      real_t dr, di, x;
      stringToReal(&x, e[0], &ctxtReal75);
      realSubtract(&dr, r + 2 * k, &x, &ctxtReal75);
      stringToReal(&x, e[1], &ctxtReal75);
      realSubtract(&di, r + 2 * k + 1, &x, &ctxtReal75);
      found = realGetExponentComp(&dr) < -70 && realGetExponentComp(&di) < -70;
    }
    EXPECT_TRUE(found) << e[0] << "," << e[1];
  }
}

TEST_F(EigenvalueHelpers, QrShift) {
  // Trailing block [[p, .], [b, s]] = [[3, .], [1, 1]]: delta = 1, w = sqrt 2,
  // mu = 1 - 1 / (1 + sqrt 2) = 2 - sqrt 2.
  std::vector<real_t> m = array({"3", "0", "5", "0", "1", "0", "1", "0"});
  real_t re, im;
  calculateQrShift(m.data(), 2, &re, &im, false, &ctxtReal75);
  real_t expected, d;
  stringToReal(&expected, "0.5857864376269049511983112757903019214303281246230519268233202620092675215378930", &ctxtReal75);
  realSubtract(&d, &re, &expected, &ctxtReal75);
  EXPECT_LT(realGetExponentComp(&d), -70);
  EXPECT_TRUE(realIsZero(&im));
  // p < s: [[1, .], [1, 3]] has the eigenvalues 2 +- sqrt 2; the shift is the
  // one nearer to s, 2 + sqrt 2 (not 2s - p, as if delta were positive).
  std::vector<real_t> below = array({"1", "0", "5", "0", "1", "0", "3", "0"});
  calculateQrShift(below.data(), 2, &re, &im, false, &ctxtReal75);
  stringToReal(&expected, "3.414213562373095048801688724209698078569671875376948073176679737990732478462107", &ctxtReal75);
  realSubtract(&d, &re, &expected, &ctxtReal75);
  EXPECT_LT(realGetExponentComp(&d), -70) << str(&re);
  EXPECT_TRUE(realIsZero(&im));
  // A zero subdiagonal element: mu = s.
  std::vector<real_t> z = array({"3", "0", "5", "0", "0", "0", "-4", "2"});
  calculateQrShift(z.data(), 2, &re, &im, false, &ctxtReal75);
  EXPECT_EQ(str(&re) + " " + str(&im), "-4 2");
}

// ---------------------------------------------------------------------------
// The 159-digit polynomial solvers behind the closed forms
// ---------------------------------------------------------------------------

struct wide159 {
  real159_t n;
  real_t *p() { return (real_t *)&n; }
};

// Each root (re, im text) matches one of the computed ones to 150 digits
// ("NaN" matches a NaN part).
void expectRoots(const std::vector<std::pair<std::string, std::string>> &expected, wide159 *roots, int count, bool exactZeros = true) {
  realContext_t ctx = ctxtReal75;
  ctx.digits = 159;
  std::vector<bool> used(count, false);
  for(const auto &e : expected) {
    bool found = false;
    for(int k = 0; k < count && !found; k++) {
      bool same = true;
      for(int part = 0; part < 2; part++) {
        const std::string &text = part == 0 ? e.first : e.second;
        real_t *x = roots[2 * k + part].p();
        if(text == "NaN") {
          same = same && realIsNaN(x);
          continue;
        }
        wide159 y, d;
        stringToReal(y.p(), text.c_str(), &ctx);
        realSubtract(d.p(), x, y.p(), &ctx);
        same = same && !realIsNaN(x) && realGetExponentComp(d.p()) < -150;
        if(text == "0" && exactZeros) {
          same = same && realIsZero(x);   // cleared, not just tiny
        }
      }
      if(!used[k] && same) {
        used[k] = found = true;
      }
    }
    EXPECT_TRUE(found) << e.first << "," << e.second;
  }
}

TEST_F(EigenvalueHelpers, QuadraticAndCubicAt159Digits) {
  realContext_t ctx = ctxtReal75;
  ctx.digits = 159;
  const char *halfRoot3 = "0.866025403784438646763723170752936183471402626905190314027903489725966508454400018540573093378624287837813070707703351514984972547499476239405827756047186824264046615951152791033987410050542337461632507656171633451661443325336127334460918985613523565830183930794009524264";
  const struct { const char *c[6]; std::vector<std::pair<std::string, std::string>> roots; } quadratics[] = {
    {{"1", "0", "-3", "0", "2", "0"}, {{"2", "0"}, {"1", "0"}}},
    {{"1", "0", "0", "0", "1", "0"}, {{"0", "-1"}, {"0", "1"}}},
    {{"0", "0", "2", "0", "-4", "0"}, {{"2", "0"}, {"NaN", "0"}}},
    {{"1", "0", "-3", "-1", "2", "2"}, {{"2", "0"}, {"1", "1"}}},
  };
  for(const auto &q : quadratics) {
    wide159 c[6], r[2], x[4];
    for(int k = 0; k < 6; k++) {
      stringToReal(c[k].p(), q.c[k], &ctx);
    }
    solveQuadraticEquation159(c[0].p(), c[1].p(), c[2].p(), c[3].p(), c[4].p(), c[5].p(), r[0].p(), r[1].p(), x[0].p(), x[1].p(), x[2].p(), x[3].p(), &ctx);
    expectRoots(q.roots, x, 2);
  }
  // The quadratic formula's order: x1 = q / a.
  {
    wide159 c[6], r[2], x[4];
    const char *t[] = {"1", "0", "-3", "0", "2", "0"};
    for(int k = 0; k < 6; k++) {
      stringToReal(c[k].p(), t[k], &ctx);
    }
    solveQuadraticEquation159(c[0].p(), c[1].p(), c[2].p(), c[3].p(), c[4].p(), c[5].p(), r[0].p(), r[1].p(), x[0].p(), x[1].p(), x[2].p(), x[3].p(), &ctx);
    EXPECT_EQ(EigenvalueHelpers::str(x[0].p()), "2.0");
    EXPECT_EQ(EigenvalueHelpers::str(r[0].p()), "1");
  }
  const struct { const char *c[6]; std::vector<std::pair<std::string, std::string>> roots; } cubics[] = {
    {{"-6", "0", "11", "0", "-6", "0"}, {{"1", "0"}, {"2", "0"}, {"3", "0"}}},
    {{"0", "0", "0", "0", "-1", "0"}, {{"1", "0"}, {"-0.5", halfRoot3}, {"-0.5", std::string("-") + halfRoot3}}},
    {{"-3", "0", "3", "0", "-1", "0"}, {{"1", "0"}, {"1", "0"}, {"1", "0"}}},
    // (x - i)(x - 2)(x + 1 + i): complex coefficients.
    {{"-1", "0", "-1", "-1", "-2", "2"}, {{"0", "1"}, {"2", "0"}, {"-1", "-1"}}},
  };
  for(const auto &q : cubics) {
    wide159 c[6], r[2], x[6];
    for(int k = 0; k < 6; k++) {
      stringToReal(c[k].p(), q.c[k], &ctx);
    }
    solveCubicEquation159(c[0].p(), c[1].p(), c[2].p(), c[3].p(), c[4].p(), c[5].p(), r[0].p(), r[1].p(),
                          x[0].p(), x[1].p(), x[2].p(), x[3].p(), x[4].p(), x[5].p(), &ctx);
    // With complex coefficients noise may stay in the parts that are zero.
    const bool realCoefficients = std::string(q.c[1]) == "0" && std::string(q.c[3]) == "0" && std::string(q.c[5]) == "0";
    expectRoots(q.roots, x, 3, realCoefficients);
  }
}

}  // namespace
