// Eigenvectors: the diagonal shortcut and the bordered systems of the
// column search (driven with given eigenvalues), the entry points and the
// item EIGVEC. Reference columns: tests/data/eigen/vecEigenvectors.txt
// (closed forms, made by vecMakeFixtures.py).
#include "support/calculatorFixture.h"

#include "core/stack.h"
#include "support/eigenFixtureSupport.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/eigenvalues.h"
#include "mathematics/eigenvectors.h"
#include "support/memoryExhaustion.h"
#include "core/progress.h"
#include "pelmo-gtk/hal/hal.h"
#include "support/halStub.h"

#include <vector>

namespace {

using Eigenvectors = CalculatorTest;
using namespace eigenFixture;

// The eigenvalue solver is still a stand-in when it gives no eigenvalues
// for diag(2, 3).
// calculateEigenvectors on the stored matrix with the given eigenvalues
// (pairs re, im); the columns as "re,im" texts, column after column.
struct Search {
  uint16_t n;
  std::vector<real_t> a, q, r, eig;

  explicit Search(uint16_t order) : n(order), a(8u * order * order), q(8u * order * order), r(2u * order * order), eig(2u * order * order) {
    for(auto *v : {&a, &q, &r, &eig}) {
      for(auto &x : *v) {
        realZero(&x);
      }
    }
  }

  // pending: the error left pending when the search starts.
  std::string run(const any34Matrix_t *matrix, bool isComplex, std::initializer_list<const char *> eigenvalues, uint8_t pending = ERROR_NONE) {
    size_t k = 0;
    for(const char *text : eigenvalues) {
      stringToReal(&eig[((k / 2) * n + k / 2) * 2 + k % 2], text, &ctxtReal75);
      k++;
    }
    lastErrorCode = pending;
    testing::internal::CaptureStdout();
    calculateEigenvectors(matrix, isComplex, a.data(), q.data(), r.data(), eig.data(), &ctxtReal75);
    testing::internal::GetCapturedStdout();
    std::string out;
    for(uint16_t j = 0; j < n; j++) {
      out += j == 0 ? "" : " |";
      for(uint16_t i = 0; i < n; i++) {
        out += " " + text34(&r[(i * n + j) * 2]) + "," + text34(&r[(i * n + j) * 2 + 1]);
      }
    }
    return out;
  }

  static std::string text34(const real_t *x) {
    real34_t y;
    realToReal34(x, &y);
    return real34Text(&y);
  }
};

std::string searchReal(uint16_t n, std::initializer_list<const char *> elements, std::initializer_list<const char *> eigenvalues,
                       std::string *firstEigenvalue = nullptr) {
  real34Matrix_t m;
  makeReal(&m, n, n, std::vector<std::string>(elements.begin(), elements.end()));
  any34Matrix_t any;
  any.real34Matrix = m;
  Search s(n);
  const std::string columns = s.run(&any, false, eigenvalues);
  if(firstEigenvalue != nullptr) {
    char buffer[REAL_STRING_LENGTH];
    *firstEigenvalue = realToString(&s.eig[0], buffer);
  }
  realMatrixFree(&m);
  return columns;
}

std::string searchComplex(uint16_t n, std::initializer_list<const char *> elements, std::initializer_list<const char *> eigenvalues) {
  complex34Matrix_t m;
  makeComplex(&m, n, n, std::vector<std::string>(elements.begin(), elements.end()));
  any34Matrix_t any;
  any.complex34Matrix = m;
  Search s(n);
  const std::string columns = s.run(&any, true, eigenvalues);
  complexMatrixFree(&m);
  return columns;
}

TEST_F(Eigenvectors, DiagonalMatricesTakeUnitVectors) {
  const struct {
    std::initializer_list<const char *> matrix;
    std::initializer_list<const char *> eigenvalues;
    const char *columns;
  } cases[] = {
      // eigenvalue 3 is the element of row 1
      {{"2", "0", "0", "3"}, {"3", "0", "2", "0"}, " 0,0 1,0 | 1,0 0,0"},
      // the second 1 skips row 0, already taken
      {{"1", "0", "0", "1"}, {"1", "0", "1", "0"}, " 1,0 0,0 | 0,0 1,0"},
      // within 1e-30 relative of the element
      {{"2", "0", "0", "3"}, {"3.0000000000000000000000000000001", "0", "2", "0"}, " 0,0 1,0 | 1,0 0,0"},
      // too far from every element: that column stays zero
      {{"2", "0", "0", "3"}, {"3.0001", "0", "2", "0"}, " 0,0 0,0 | 1,0 0,0"},
      // below a scale of 1 the tolerance is absolute: 0 and 1e-31 match
      {{"1E-31", "0", "0", "0.5"}, {"0.5", "0", "0", "0"}, " 0,0 1,0 | 1,0 0,0"},
  };
  for(const auto &c : cases) {
    EXPECT_EQ(searchReal(2, c.matrix, c.eigenvalues), c.columns) << c.columns;
  }
  // complex diagonal elements match complex eigenvalues
  EXPECT_EQ(searchComplex(2, {"0", "1", "0", "0", "0", "0", "2", "0"}, {"2", "0", "0", "1"}), " 0,0 1,0 | 1,0 0,0");
}

// An error pending when the search starts (EXIT, a lack of memory) is the
// one that stays: the singular attempts of the search do not clear it.
TEST_F(Eigenvectors, TheSearchKeepsAPendingError) {
  for(uint8_t pending : {ERROR_RAM_FULL, ERROR_SOLVER_ABORT}) {
    real34Matrix_t m;
    makeReal(&m, 2, 2, {"2", "1", "1", "2"});
    any34Matrix_t any;
    any.real34Matrix = m;
    Search s(2);
    s.run(&any, false, {"3", "0", "1", "0"}, pending);
    EXPECT_EQ(lastErrorCode, pending);
    realMatrixFree(&m);
    lastErrorCode = ERROR_NONE;
  }
}

TEST_F(Eigenvectors, BorderedSystemsGiveTheColumns) {
  const struct {
    uint16_t n;
    std::initializer_list<const char *> matrix;
    std::initializer_list<const char *> eigenvalues;
    const char *columns;
  } cases[] = {
      // (1, 1) for 3 and (1, -1) for 1, scaled to a first component of 1
      {2, {"2", "1", "1", "2"}, {"3", "0", "1", "0"}, " 1,0 1,0 | 1,0 -1,0"},
      // defective: the null space of A - I has the one column (1, 0); the
      // second stays zero
      {2, {"1", "1", "0", "1"}, {"1", "0", "1", "0"}, " 1,0 0,0 | 0,0 0,0"},
      // the eigenvector of 2 needs a border column other than the first
      {2, {"4", "1", "0", "2"}, {"4", "0", "2", "0"}, " 1,0 0,0 | 1,0 -2,0"},
      // 3 has the eigenvector (0, 1, 1), found by the second search; the
      // double eigenvalue 1 has (1, 0, 0) and (0, 1, -1)
      {3, {"1", "0", "0", "0", "2", "1", "0", "1", "2"}, {"3", "0", "1", "0", "1", "0"}, " 0,0 1,0 1,0 | 1,0 0,0 0,0 | 0,0 1,0 -1,0"},
  };
  for(const auto &c : cases) {
    EXPECT_EQ(searchReal(c.n, c.matrix, c.eigenvalues), c.columns) << c.columns;
  }
  // the same symmetric matrix stored as complex numbers
  EXPECT_EQ(searchComplex(2, {"2", "0", "1", "0", "1", "0", "2", "0"}, {"3", "0", "1", "0"}), " 1,0 1,0 | 1,0 -1,0");
  // a complex eigenvalue: [[0, -1], [1, 0]] has i with (1, -i) and -i with (1, i)
  EXPECT_EQ(searchReal(2, {"0", "-1", "1", "0"}, {"0", "1", "0", "-1"}), " 1,0 0,-1 | 1,0 0,1");
}

TEST_F(Eigenvectors, EigenvaluesAreRoundedTo34DigitsFirst) {
  std::string first;
  // 3 + 1e-40 rounds to 3, so the diagonal element 3 matches at once
  EXPECT_EQ(searchReal(2, {"2", "0", "0", "3"}, {"3.0000000000000000000000000000000000000001", "0", "2", "0"}, &first), " 0,0 1,0 | 1,0 0,0");
  EXPECT_EQ(first, "3.000000000000000000000000000000000");
}

TEST_F(Eigenvectors, TheItemRefusesNonSquareMatricesAndOtherTypes) {
  setRealMatrix(REGISTER_X, 2, 3, {"1", "2", "3", "4", "5", "6"});
  lastErrorCode = ERROR_NONE;
  testing::internal::CaptureStdout();
  fnEigenvectors(NOPARAM);
  std::string details = testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_MATRIX_MISMATCH);
  EXPECT_NE(details.find("In function fnEigenvectors:\nrectangular or single-element matrix or (2\xc3\x97" "3)"), std::string::npos) << details;

  setReal(REGISTER_X, "2");
  lastErrorCode = ERROR_NONE;
  testing::internal::CaptureStdout();
  fnEigenvectors(NOPARAM);
  details = testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_NE(details.find("In function fnEigenvectors:\nDataType 1\nis not a matrix."), std::string::npos) << details;
}

TEST_F(Eigenvectors, AOneByOneMatrixHasTheEigenvectorOne) {
  const struct {
    bool complex;
    const char *x;
  } cases[] = {{false, "1x1: 1"}, {true, "1x1: 1,0"}};
  for(const auto &c : cases) {
    setReal(REGISTER_Y, "7");
    if(c.complex) {
      setComplexMatrix(REGISTER_X, 1, 1, {"5", "1"});
    }
    else {
      setRealMatrix(REGISTER_X, 1, 1, {"5"});
    }
    lastErrorCode = ERROR_NONE;
    fnEigenvectors(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_EQ(matrixText(REGISTER_X), c.x);
    EXPECT_EQ(matrixText(REGISTER_Y), c.complex ? "1x1: 5,1" : "1x1: 5");
    EXPECT_EQ(text(REGISTER_Z), "7");
    EXPECT_EQ(matrixText(REGISTER_L), c.complex ? "1x1: 5,1" : "1x1: 5");
  }
}

TEST_F(Eigenvectors, AOneByOneMatrixWithoutRoomPutsTheStackBack) {
  setReal(REGISTER_Y, "7");
  setRealMatrix(REGISTER_X, 1, 1, {"5"});
  {
    // room for the lifted X but not for the matrix that replaces it
    MemoryExhaustion exhaustion(REAL34_SIZE_IN_BLOCKS);
    lastErrorCode = ERROR_NONE;
    testing::internal::CaptureStdout();
    const int answer = createEigenVectorIf1x1(1, 1, false);
    const std::string details = testing::internal::GetCapturedStdout();
    EXPECT_EQ(answer, -1);
    EXPECT_EQ(lastErrorCode, ERROR_NOT_ENOUGH_MEMORY_FOR_NEW_MATRIX);
    EXPECT_NE(details.find("Not enough memory for a 1\xc3\x97" "1 matrix"), std::string::npos) << details;
  }
  EXPECT_EQ(matrixText(REGISTER_X), "1x1: 5");
  EXPECT_EQ(text(REGISTER_Y), "7");
  EXPECT_EQ(createEigenVectorIf1x1(2, 2, false), 0);
}

TEST_F(Eigenvectors, WorkspaceShortageIsReported) {
  const uint32_t freeBefore = getFreeRamMemory();
  real34Matrix_t m, res = {}, ires = {};
  complex34Matrix_t c, cres = {};
  makeReal(&m, 2, 2, {"2", "1", "1", "2"});
  makeComplex(&c, 2, 2, {"2", "0", "1", "0", "1", "0", "2", "0"});
  {
    MemoryExhaustion exhaustion(0);
    lastErrorCode = ERROR_NONE;
    testing::internal::CaptureStdout();
    realEigenvectors(&m, &res, &ires);
    std::string details = testing::internal::GetCapturedStdout();
    EXPECT_EQ(lastErrorCode, ERROR_RAM_FULL);
    EXPECT_NE(details.find("In function realEigenvectors:\nRam full, 3bf"), std::string::npos) << details;
    EXPECT_EQ(res.matrixElements, nullptr);
    lastErrorCode = ERROR_NONE;
    testing::internal::CaptureStdout();
    complexEigenvectors(&c, &cres);
    details = testing::internal::GetCapturedStdout();
    EXPECT_EQ(lastErrorCode, ERROR_RAM_FULL);
    EXPECT_NE(details.find("In function complexEigenvectors:\nRam full, 2bg"), std::string::npos) << details;
    EXPECT_EQ(cres.matrixElements, nullptr);
  }
  complexMatrixFree(&c);
  realMatrixFree(&m);
  EXPECT_EQ(getFreeRamMemory(), freeBefore);
}

// ---------------------------------------------------------------------------
// With the eigenvalue solver
// ---------------------------------------------------------------------------

uint8_t eigenvectorsOfX(void) {
  lastErrorCode = ERROR_NONE;
  testing::internal::CaptureStdout();
  fnEigenvectors(NOPARAM);
  testing::internal::GetCapturedStdout();
  return lastErrorCode;
}

void expectRealColumns(calcRegister_t regist, const std::vector<std::string> &expected, const std::string &what) {
  ASSERT_EQ(getRegisterDataType(regist), (uint32_t)dtReal34Matrix) << what;
  for(size_t k = 0; k < expected.size(); k++) {
    const real34_t *e = REGISTER_REAL34_MATRIX_ELEMENTS(regist) + k;
    EXPECT_TRUE(near(e, expected[k], "1E-31")) << what << " element " << k << ": " << real34Text(e) << " vs " << expected[k];
  }
}

TEST_F(Eigenvectors, RealMatricesGiveUnitColumns) {
  const auto cases = lines("vecEigenvectors.txt");
  ASSERT_GE(cases.size(), 4u);
  for(const auto &c : cases) {
    const uint16_t n = (uint16_t)std::stoi(c[0][1]);
    lastErrorCode = ERROR_NONE;
    initMatrixRegister(REGISTER_X, n, n, false);
    for(size_t k = 0; k < c[1].size(); k++) {
      stringToReal34(REGISTER_REAL34_MATRIX_ELEMENTS(REGISTER_X) + k, c[1][k].c_str(), &ctxtReal34);
    }
    EXPECT_EQ(eigenvectorsOfX(), ERROR_NONE) << c[1][0];
    expectRealColumns(REGISTER_X, c[2], "eigenvectors of " + c[1][0] + " ...");
    ASSERT_EQ(getRegisterDataType(REGISTER_Y), (uint32_t)dtReal34Matrix);
    EXPECT_EQ(real34Text(REGISTER_REAL34_MATRIX_ELEMENTS(REGISTER_Y)), c[1][0]);  // A in Y
  }
}

// A = R^2 for R = tridiag(1, 4, 1): its eigenvalues (4 + 2 cos(k pi / 5))^2,
// in descending order, belong to the columns in turn; A v = lambda v holds
// to 1e-30 relative for each column.
TEST_F(Eigenvectors, FourByFourColumnsSatisfyTheEigenEquation) {
  const char *a[] = {"17", "8", "1", "0", "8", "18", "8", "1", "1", "8", "18", "8", "0", "1", "8", "17"};
  const char *lambda[] = {"31.56230589874905363384128150929074305948", "21.32623792124926393743210784055946682404",
                          "11.43769410125094636615871849070925694051", "5.673762078750736062567892159440533175957"};
  lastErrorCode = ERROR_NONE;
  initMatrixRegister(REGISTER_X, 4, 4, false);
  for(int k = 0; k < 16; k++) {
    stringToReal34(REGISTER_REAL34_MATRIX_ELEMENTS(REGISTER_X) + k, a[k], &ctxtReal34);
  }
  ASSERT_EQ(eigenvectorsOfX(), ERROR_NONE);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtReal34Matrix);
  const real34_t *v = REGISTER_REAL34_MATRIX_ELEMENTS(REGISTER_X);
  for(int j = 0; j < 4; j++) {
    real_t l, residual, length, x, y, limit;
    stringToReal(&l, lambda[j], &ctxtReal75);
    realZero(&residual);
    realZero(&length);
    for(int i = 0; i < 4; i++) {
      real_t sum;
      realZero(&sum);
      for(int k = 0; k < 4; k++) {
        stringToReal(&x, a[i * 4 + k], &ctxtReal75);
        real34ToReal(v + k * 4 + j, &y);
        realFMA(&sum, &x, &y, &sum, &ctxtReal75);
      }
      real34ToReal(v + i * 4 + j, &y);
      realFMA(&length, &y, &y, &length, &ctxtReal75);
      realMultiply(&y, &y, &l, &ctxtReal75);
      realSubtract(&sum, &sum, &y, &ctxtReal75);
      realFMA(&residual, &sum, &sum, &residual, &ctxtReal75);
    }
    realSquareRoot(&residual, &residual, &ctxtReal75);
    realSquareRoot(&length, &length, &ctxtReal75);
    stringToReal(&limit, "1e-30", &ctxtReal75);
    realMultiply(&limit, &limit, &l, &ctxtReal75);
    realMultiply(&limit, &limit, &length, &ctxtReal75);
    EXPECT_FALSE(realIsZero(&length)) << "column " << j;
    EXPECT_TRUE(realCompareLessEqual(&residual, &limit)) << "column " << j;
  }
}

TEST_F(Eigenvectors, ItemCasesOfTheDescription) {
  // diag(2, 3): 3 before 2, so the unit vector of row 1 comes first
  setRealMatrix(REGISTER_X, 2, 2, {"2", "0", "0", "3"});
  EXPECT_EQ(eigenvectorsOfX(), ERROR_NONE);
  EXPECT_EQ(matrixText(REGISTER_X), "2x2: 0 1 1 0");
  // the identity: the identity
  setRealMatrix(REGISTER_X, 2, 2, {"1", "0", "0", "1"});
  EXPECT_EQ(eigenvectorsOfX(), ERROR_NONE);
  EXPECT_EQ(matrixText(REGISTER_X), "2x2: 1 0 0 1");
  // stored as complex: not normalised
  setComplexMatrix(REGISTER_X, 2, 2, {"2", "0", "1", "0", "1", "0", "2", "0"});
  EXPECT_EQ(eigenvectorsOfX(), ERROR_NONE);
  EXPECT_EQ(matrixText(REGISTER_X), "2x2: 1,0 1,0 1,0 -1,0");
  // defective matrices have no full set of eigenvectors: refused, X kept
  const struct { uint16_t n; std::initializer_list<const char *> a; } defective[] = {
    {2, {"1", "1", "0", "1"}},
    {3, {"2", "1", "0", "0", "2", "1", "0", "0", "2"}},
    {3, {"2", "1", "0", "0", "2", "0", "0", "0", "3"}},
    {2, {"0", "1", "0", "0"}},
  };
  for(const auto &d : defective) {
    setRealMatrix(REGISTER_X, d.n, d.n, d.a);
    const std::string input = matrixText(REGISTER_X);
    EXPECT_EQ(eigenvectorsOfX(), ERROR_SINGULAR_MATRIX) << input;
    EXPECT_EQ(matrixText(REGISTER_X), input);
  }
  // a repeated eigenvalue of a matrix that is not defective: 3 twice with
  // (1, 1, 0)/sqrt 2 and (0, 0, 1), then 1 with (1, -1, 0)/sqrt 2
  setRealMatrix(REGISTER_X, 3, 3, {"2", "1", "0", "1", "2", "0", "0", "0", "3"});
  EXPECT_EQ(eigenvectorsOfX(), ERROR_NONE);
  expectRealColumns(REGISTER_X,
                    {"0.707106781186547524400844362104849", "0", "0.707106781186547524400844362104849",
                     "0.707106781186547524400844362104849", "0", "-0.707106781186547524400844362104849", "0", "1", "0"},
                    "repeated");
  // the rotation by 90 degrees has complex eigenvectors: X becomes complex
  setRealMatrix(REGISTER_X, 2, 2, {"0", "-1", "1", "0"});
  EXPECT_EQ(eigenvectorsOfX(), ERROR_NONE);
  EXPECT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtComplex34Matrix);
}

using EigenvectorItem = MatrixTest;

TEST_F(EigenvectorItem, TheDispatcherLiftsTheStackOrUndoes) {
  setStack("0", "7", "8", "9");
  setRealMatrix(REGISTER_X, 2, 2, {"2", "0", "0", "3"});
  testing::internal::CaptureStdout();
  EXPECT_EQ(run(ITM_EIGVEC), ERROR_NONE);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(matrixText(REGISTER_X), "2x2: 0 1 1 0");
  EXPECT_EQ(matrixText(REGISTER_Y), "2x2: 2 0 0 3");
  EXPECT_EQ(text(REGISTER_Z), "7");
  EXPECT_EQ(text(REGISTER_T), "8");
  EXPECT_EQ(matrixText(REGISTER_L), "2x2: 2 0 0 3");

  setStack("0", "7", "8", "9");
  setRealMatrix(REGISTER_X, 2, 3, {"1", "2", "3", "4", "5", "6"});
  testing::internal::CaptureStdout();
  EXPECT_EQ(run(ITM_EIGVEC), ERROR_MATRIX_MISMATCH);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(matrixText(REGISTER_X), "2x3: 1 2 3 4 5 6");
  EXPECT_EQ(text(REGISTER_Y), "7");
}

using EigenvectorMemory = CalculatorTest;

TEST_F(EigenvectorMemory, EntryPointsGiveEveryBlockBack) {
  const uint32_t freeBefore = getFreeRamMemory();
  real34Matrix_t m, res = {}, ires = {};
  // the rotation by 90 degrees: real and imaginary parts, (1, -i) and (1, i) over sqrt 2
  makeReal(&m, 2, 2, {"0", "-1", "1", "0"});
  lastErrorCode = ERROR_NONE;
  testing::internal::CaptureStdout();
  realEigenvectors(&m, &res, &ires);
  testing::internal::GetCapturedStdout();
  ASSERT_NE(res.matrixElements, nullptr);
  ASSERT_NE(ires.matrixElements, nullptr);
  // |component| = 1/sqrt 2 in every place, either in the real or in the imaginary part
  for(size_t k = 0; k < 4; k++) {
    real34_t sum;
    real34_t re2, im2;
    real34Multiply(&re2, res.matrixElements + k, res.matrixElements + k, &ctxtReal34);
    real34Multiply(&im2, ires.matrixElements + k, ires.matrixElements + k, &ctxtReal34);
    real34Add(&sum, &re2, &im2, &ctxtReal34);
    EXPECT_TRUE(near(&sum, "0.5", "1E-32")) << k << ": " << real34Text(&sum);
  }
  realMatrixFree(&ires);
  realMatrixFree(&res);
  realMatrixFree(&m);

  complex34Matrix_t c, cres = {};
  makeComplex(&c, 3, 3, {"2", "0", "1", "0", "0", "0", "1", "0", "2", "0", "1", "0", "0", "0", "1", "0", "2", "0"});
  testing::internal::CaptureStdout();
  complexEigenvectors(&c, &cres);
  testing::internal::GetCapturedStdout();
  ASSERT_NE(cres.matrixElements, nullptr);
  // the column of 2: (1, 0, -1), unnormalised
  EXPECT_TRUE(near(&cres.matrixElements[1].re, "1", "1E-30"));
  EXPECT_TRUE(near(&cres.matrixElements[4].re, "0", "1E-30"));
  EXPECT_TRUE(near(&cres.matrixElements[7].re, "-1", "1E-30"));
  complexMatrixFree(&cres);
  complexMatrixFree(&c);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(getFreeRamMemory(), freeBefore);
}

int exitRounds = 0;
void pressExitOnTheThirdRound(void) {
  if(++exitRounds == 3) {
    currentKeyCode = 32;  // EXIT
  }
}
bool pendingEventsAtEveryPass(void) {
  halProcessPendingEvents();
  return false;
}

// EXIT during the eigenvalue iteration aborts EIGVEC and M.SQRT as it
// aborts EIGVAL: the abort is not lost in the eigenvector search.
TEST_F(EigenvectorItem, ExitDuringTheIterationAbortsEveryEigenItem) {
  for(int16_t item : {ITM_EIGVEC, ITM_M_SQRT}) {
    lastErrorCode = ERROR_NONE;
    setStack("0", "7", "8", "9");
    initMatrixRegister(REGISTER_X, 8, 8, false);
    for(int i = 0; i < 8; i++) {
      for(int j = 0; j < 8; j++) {
        int32ToReal34(REGISTER_REAL34_MATRIX_ELEMENTS(REGISTER_X) + i * 8 + j, ((i * 5 + j * 3) % 11) - 5 + (i == j ? 9 : 0));
      }
    }
    const std::string input = matrixText(REGISTER_X);
    currentKeyCode = 32;
    exitRounds = 0;
    halStubSetPendingEventsHook(pressExitOnTheThirdRound);
    const progressPoll_t installed = *installedProgressPoll();
    progressPoll_t everyPass = installed;
    everyPass.checkHalfSec = pendingEventsAtEveryPass;
    installProgressPoll(&everyPass);
    testing::internal::CaptureStdout();
    const uint8_t error = run(item);
    testing::internal::GetCapturedStdout();
    installProgressPoll(&installed);
    halStubSetPendingEventsHook(nullptr);
    currentKeyCode = 255;
    EXPECT_EQ(error, ERROR_SOLVER_ABORT) << item;
    EXPECT_EQ(matrixText(REGISTER_X), input) << item;
    EXPECT_EQ(text(REGISTER_Y) + " " + text(REGISTER_Z) + " " + text(REGISTER_T), "7 8 9") << item;
  }
}

}  // namespace
