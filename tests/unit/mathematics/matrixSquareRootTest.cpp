// The principal square root of matrices: element roots of diagonal
// matrices, the eigen route with its verification, the complex fallback,
// errors, and the square-root item's routing of matrices. Reference roots:
// tests/data/eigen/sqrtRoots.txt (made by sqrtMakeFixture.py) and
// tests/data/eigen/sqrtmRoots.txt (mpmath's sqrtm, sqrtmMakeFixture.py).
#include "support/calculatorFixture.h"

#include "core/temporaryInformation.h"
#include "support/eigenFixtureSupport.h"
#include "core/programState.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/complexKernels.h"
#include "mathematics/eigenvalues.h"
#include "mathematics/matrixSquareRoot.h"
#include "mathematics/powersAndRoots.h"
#include "support/memoryExhaustion.h"

namespace {

using MatrixSquareRoot = CalculatorTest;
using namespace eigenFixture;

// Runs item on X; the error code, the detail lines in *details.
uint8_t rootOfX(void (*item)(uint16_t), std::string *details = nullptr) {
  lastErrorCode = ERROR_NONE;
  testing::internal::CaptureStdout();
  item(NOPARAM);
  const std::string out = testing::internal::GetCapturedStdout();
  if(details != nullptr) {
    *details = out;
  }
  return lastErrorCode;
}

TEST_F(MatrixSquareRoot, DiagonalMatricesTakeElementRoots) {
  const struct {
    bool complexInput;
    bool cpxres;
    uint16_t n;
    std::initializer_list<const char *> elements;
    const char *root;  // or the detail of the error
  } cases[] = {
      {false, false, 1, {"4"}, "1x1: 2"},
      {false, false, 1, {"-4"}, "matrix has no real square root, or iteration failed to converge"},
      {false, true, 1, {"-4"}, "1x1: 0,2"},
      {false, true, 1, {"-0"}, "1x1: 0"},  // -0 has no real root here, the complex one is real
      {false, false, 2, {"4", "0", "0", "9"}, "2x2: 2 0 0 3"},
      {false, false, 2, {"4", "-0", "0", "2.25"}, "2x2: 2 0 0 1.5"},
      {false, false, 2, {"4", "0", "0", "-9"}, "matrix has no real square root, or iteration failed to converge"},
      {false, true, 2, {"4", "0", "0", "-9"}, "2x2: 2,0 0,0 0,0 0,3"},
      {true, false, 2, {"-1", "0", "0", "0", "0", "0", "0", "2"}, "2x2: 0,1 0,0 0,0 1,1"},
      {true, false, 1, {"-3", "-4"}, "1x1: 1,-2"},
  };
  for(const auto &c : cases) {
    if(c.complexInput) {
      setComplexMatrix(REGISTER_X, c.n, c.n, c.elements);
    }
    else {
      setRealMatrix(REGISTER_X, c.n, c.n, c.elements);
    }
    const std::string input = matrixText(REGISTER_X);
    if(c.cpxres) {
      setSystemFlag(FLAG_CPXRES);
    }
    else {
      clearSystemFlag(FLAG_CPXRES);
    }
    std::string details;
    const uint8_t error = rootOfX(fnMatrixSquareRoot, &details);
    if(c.root[0] == 'm') {
      EXPECT_EQ(error, ERROR_NO_ROOT_FOUND) << input;
      EXPECT_NE(details.find(std::string("In function fnMatrixSquareRoot:\n") + c.root), std::string::npos) << details;
    }
    else {
      EXPECT_EQ(error, ERROR_NONE) << input;
      EXPECT_EQ(matrixText(REGISTER_X), c.root) << input;
      EXPECT_EQ(matrixText(REGISTER_L), input);
    }
  }
}

TEST_F(MatrixSquareRoot, NonSquareMatricesAndOtherTypesAreRefused) {
  setRealMatrix(REGISTER_X, 2, 3, {"1", "2", "3", "4", "5", "6"});
  std::string details;
  EXPECT_EQ(rootOfX(fnMatrixSquareRoot, &details), ERROR_MATRIX_MISMATCH);
  EXPECT_NE(details.find("In function fnMatrixSquareRoot:\nnot a square matrix (2\xc3\x97" "3)"), std::string::npos) << details;
  setComplexMatrix(REGISTER_X, 1, 2, {"1", "0", "2", "0"});
  EXPECT_EQ(rootOfX(fnMatrixSquareRoot, &details), ERROR_MATRIX_MISMATCH);
  EXPECT_NE(details.find("not a square matrix (1\xc3\x97" "2)"), std::string::npos) << details;
  setReal(REGISTER_X, "16");
  EXPECT_EQ(rootOfX(fnMatrixSquareRoot, &details), ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_NE(details.find("In function fnMatrixSquareRoot:\nDataType 1\nis not a (real or complex) matrix."), std::string::npos) << details;
  // the square-root item keeps its own way with numbers
  setReal(REGISTER_X, "16");
  EXPECT_EQ(rootOfX(fnSquareRoot), ERROR_NONE);
  EXPECT_EQ(text(REGISTER_X), "4");
}

TEST_F(MatrixSquareRoot, DiagonalTestsIgnoreTheSignOfZero) {
  real34Matrix_t m;
  complex34Matrix_t c;
  makeReal(&m, 2, 2, {"1", "-0", "0", "-2"});
  EXPECT_TRUE(isRealMatrixDiagonal(&m));
  stringToReal34(m.matrixElements + 2, "1E-6000", &ctxtReal34);
  EXPECT_FALSE(isRealMatrixDiagonal(&m));
  realMatrixFree(&m);
  makeComplex(&c, 2, 2, {"1", "0", "-0", "-0", "0", "0", "0", "1"});
  EXPECT_TRUE(isComplexMatrixDiagonal(&c));
  stringToReal34(&c.matrixElements[1].im, "1", &ctxtReal34);  // only an imaginary part off the diagonal
  EXPECT_FALSE(isComplexMatrixDiagonal(&c));
  complexMatrixFree(&c);
}

TEST_F(MatrixSquareRoot, VerificationAcceptsOnlyCloseRoots) {
  const struct {
    std::initializer_list<const char *> root;
    bool verified;
  } cases[] = {
      {{"2", "1", "1", "2"}, true},
      // off by 1e-33 in one element: the square is off by about 4e-33, below 13e-30
      {{"2", "1", "1", "2.000000000000000000000000000000001"}, true},
      {{"2", "1", "1", "2.0000000001"}, false},
      {{"-2", "-1", "-1", "-2"}, true},  // any root passes; principal or not is the eigen route's affair
      {{"2", "1", "1", "NaN"}, false},
  };
  real34Matrix_t a;
  makeReal(&a, 2, 2, {"5", "4", "4", "5"});
  for(const auto &c : cases) {
    real34Matrix_t r;
    makeReal(&r, 2, 2, std::vector<std::string>(c.root.begin(), c.root.end()));
    EXPECT_EQ(verifySqrtMatrix(&a, &r, nullptr, nullptr), c.verified) << *(c.root.begin() + 3);
    realMatrixFree(&r);
  }
  // the complex pair takes precedence: (1 + i)^2 = 2i
  complex34Matrix_t ca, cr;
  makeComplex(&ca, 1, 1, {"0", "2"});
  makeComplex(&cr, 1, 1, {"1", "1"});
  real34Matrix_t wrong;
  makeReal(&wrong, 1, 1, {"7"});
  EXPECT_TRUE(verifySqrtMatrix(&wrong, &wrong, &ca, &cr));
  const uint32_t freeBefore = getFreeRamMemory();
  {
    MemoryExhaustion exhaustion(0);
    lastErrorCode = ERROR_NONE;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(verifySqrtMatrix(&a, &a, nullptr, nullptr));
    testing::internal::GetCapturedStdout();
  }
  EXPECT_EQ(getFreeRamMemory(), freeBefore);
  realMatrixFree(&wrong);
  complexMatrixFree(&cr);
  complexMatrixFree(&ca);
  realMatrixFree(&a);
}

TEST_F(MatrixSquareRoot, ShortMemoryIsAnErrorNotAMissingRoot) {
  real34Matrix_t m, res = {};
  makeReal(&m, 2, 2, {"4", "0", "0", "9"});
  {
    MemoryExhaustion exhaustion(0);
    lastErrorCode = ERROR_NONE;
    testing::internal::CaptureStdout();
    sqrtRealMatrix(&m, &res);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(lastErrorCode, ERROR_RAM_FULL);
    EXPECT_EQ(res.matrixElements, nullptr);
  }
  realMatrixFree(&m);

  // Through the item: last X already has the size of X, so it needs no
  // memory, but the root does. The pending error stands, and the run state
  // of a waiting program is cleaned up.
  setRealMatrix(REGISTER_L, 2, 2, {"0", "0", "0", "0"});
  setRealMatrix(REGISTER_X, 2, 2, {"4", "0", "0", "9"});
  programRunStop = PGM_WAITING;
  temporaryInformation = TI_INACCURATE;
  {
    MemoryExhaustion exhaustion(0);
    EXPECT_EQ(rootOfX(fnMatrixSquareRoot), ERROR_RAM_FULL);
  }
  EXPECT_EQ(programRunStop, PGM_STOPPED);
  EXPECT_EQ(temporaryInformation, TI_NO_INFO);
  EXPECT_EQ(matrixText(REGISTER_X), "2x2: 4 0 0 9");
  programRunStop = PGM_STOPPED;
}

// ---------------------------------------------------------------------------
// With the eigenvalue solver
// ---------------------------------------------------------------------------

void setMatrixOf(calcRegister_t regist, bool complex, uint16_t n, const std::vector<std::string> &values) {
  lastErrorCode = ERROR_NONE;
  initMatrixRegister(regist, n, n, complex);
  real34_t *parts = complex ? (real34_t *)REGISTER_COMPLEX34_MATRIX_ELEMENTS(regist) : REGISTER_REAL34_MATRIX_ELEMENTS(regist);
  for(size_t k = 0; k < values.size(); k++) {
    stringToReal34(parts + k, values[k].c_str(), &ctxtReal34);
  }
}

void expectParts(calcRegister_t regist, const std::vector<std::string> &expected, const std::string &what) {
  const bool complex = getRegisterDataType(regist) == dtComplex34Matrix;
  const real34_t *parts = complex ? (const real34_t *)REGISTER_COMPLEX34_MATRIX_ELEMENTS(regist) : REGISTER_REAL34_MATRIX_ELEMENTS(regist);
  const size_t step = complex ? 1 : 2;  // a real result is compared with the real parts of complex pairs
  const size_t count = expected.size() / (complex ? 1 : 2);
  for(size_t k = 0; k < count; k++) {
    const std::string &e = expected[k * step];
    EXPECT_TRUE(near(parts + k, e, "1E-31")) << what << " part " << k << ": " << real34Text(parts + k) << " vs " << e;
  }
  if(!complex) {
    for(size_t k = 1; k < expected.size(); k += 2) {
      EXPECT_EQ(expected[k], "0") << what << ": a real result where an imaginary part is expected";
    }
  }
}

TEST_F(MatrixSquareRoot, RootsMatchTheIndependentOnes) {
  const auto cases = lines("sqrtRoots.txt");
  ASSERT_GE(cases.size(), 7u);
  for(const auto &c : cases) {
    const std::string &kind = c[0][0];
    const uint16_t n = (uint16_t)std::stoi(c[0][1]);
    const bool complexInput = kind == "complex";
    setMatrixOf(REGISTER_X, complexInput, n, c[1]);
    if(kind == "cpxres") {
      // without complex results there is no root
      clearSystemFlag(FLAG_CPXRES);
      std::string details;
      EXPECT_EQ(rootOfX(fnMatrixSquareRoot, &details), ERROR_NO_ROOT_FOUND) << c[1][0];
      EXPECT_NE(details.find("matrix has no real square root, or iteration failed to converge"), std::string::npos) << details;
      setSystemFlag(FLAG_CPXRES);
    }
    else {
      clearSystemFlag(FLAG_CPXRES);
    }
    const std::string what = kind + " root of " + matrixText(REGISTER_X);
    ASSERT_EQ(rootOfX(fnMatrixSquareRoot), ERROR_NONE) << what;
    if(kind == "real") {
      ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtReal34Matrix) << what;
      std::vector<std::string> pairs;
      for(const auto &v : c[2]) {
        pairs.push_back(v);
        pairs.push_back("0");
      }
      expectParts(REGISTER_X, pairs, what);
    }
    else {
      if(complexInput) {
        ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtComplex34Matrix) << what;
      }
      expectParts(REGISTER_X, c[2], what);
    }
  }
  clearSystemFlag(FLAG_CPXRES);
}

// Roots against mpmath's sqrtm (tests/data/eigen/sqrtmRoots.txt, made by
// sqrtmMakeFixture.py): every element within 1e-32 of the largest element
// of the reference, and R R within 1e-32 of the largest element of A. A real
// matrix with a negative eigenvalue has no real root: "No root found"
// without complex results, the complex root with them.
TEST_F(MatrixSquareRoot, RootsMatchMpmathSqrtm) {
  const auto cases = lines("sqrtmRoots.txt");
  ASSERT_EQ(cases.size(), 9u);
  for(const auto &c : cases) {
    const std::string name = c[0][0], kind = c[1][0];
    const uint16_t n = (uint16_t)std::stoi(c[2][0]);
    setMatrixOfCells(REGISTER_X, n, kind == "complex", c[3]);
    clearSystemFlag(FLAG_CPXRES);
    if(kind == "cpxres") {
      EXPECT_EQ(rootOfX(fnMatrixSquareRoot), ERROR_NO_ROOT_FOUND) << name;
      setSystemFlag(FLAG_CPXRES);
    }
    ASSERT_EQ(rootOfX(fnMatrixSquareRoot), ERROR_NONE) << name;
    const bool complexRoot = kind != "real";
    ASSERT_EQ(getRegisterDataType(REGISTER_X), complexRoot ? (uint32_t)dtComplex34Matrix : (uint32_t)dtReal34Matrix) << name;
    const size_t count = (size_t)n * n;
    std::vector<real_t> root(2 * count), a(2 * count), reference(2 * count);
    for(size_t k = 0; k < count; k++) {
      if(complexRoot) {
        real34ToReal(&REGISTER_COMPLEX34_MATRIX_ELEMENTS(REGISTER_X)[k].re, &root[2 * k]);
        real34ToReal(&REGISTER_COMPLEX34_MATRIX_ELEMENTS(REGISTER_X)[k].im, &root[2 * k + 1]);
      }
      else {
        real34ToReal(REGISTER_REAL34_MATRIX_ELEMENTS(REGISTER_X) + k, &root[2 * k]);
        realZero(&root[2 * k + 1]);
      }
      for(int p = 0; p < 2; p++) {
        const std::string &ac = c[3][k], &rc = c[4][k];
        const size_t ca = ac.find(','), cr = rc.find(',');
        stringToReal(&a[2 * k + p], (ca == std::string::npos ? (p == 0 ? ac : std::string("0")) : (p == 0 ? ac.substr(0, ca) : ac.substr(ca + 1))).c_str(), &ctxtReal75);
        stringToReal(&reference[2 * k + p], (p == 0 ? rc.substr(0, cr) : rc.substr(cr + 1)).c_str(), &ctxtReal75);
      }
    }
    auto largest = [&](const std::vector<real_t> &m) {
      real_t best, x;
      realZero(&best);
      for(size_t k = 0; k < count; k++) {
        complexMagnitude(&m[2 * k], &m[2 * k + 1], &x, &ctxtReal75);
        if(realCompareGreaterThan(&x, &best)) {
          realCopy(&best, &x);
        }
      }
      return best;
    };
    real_t limit, tiny;
    stringToReal(&tiny, "1E-32", &ctxtReal75);
    real_t bigR = largest(reference);
    realMultiply(&limit, &bigR, &tiny, &ctxtReal75);
    std::vector<real_t> difference(2 * count), square(2 * count);
    for(size_t k = 0; k < 2 * count; k++) {
      realSubtract(&difference[k], &root[k], &reference[k], &ctxtReal75);
    }
    real_t worst = largest(difference);
    EXPECT_TRUE(realCompareLessEqual(&worst, &limit)) << name << ": " << matrixText(REGISTER_X);
    for(uint16_t i = 0; i < n; i++) {
      for(uint16_t j = 0; j < n; j++) {
        real_t sr, si, pr, pi;
        realZero(&sr);
        realZero(&si);
        for(uint16_t k = 0; k < n; k++) {
          const real_t *x = &root[2 * ((size_t)i * n + k)], *y = &root[2 * ((size_t)k * n + j)];
          mulComplexComplex(x, x + 1, y, y + 1, &pr, &pi, &ctxtReal75);
          realAdd(&sr, &sr, &pr, &ctxtReal75);
          realAdd(&si, &si, &pi, &ctxtReal75);
        }
        realSubtract(&square[2 * ((size_t)i * n + j)], &sr, &a[2 * ((size_t)i * n + j)], &ctxtReal75);
        realSubtract(&square[2 * ((size_t)i * n + j) + 1], &si, &a[2 * ((size_t)i * n + j) + 1], &ctxtReal75);
      }
    }
    real_t bigA = largest(a), residual = largest(square);
    realMultiply(&limit, &bigA, &tiny, &ctxtReal75);
    EXPECT_TRUE(realCompareLessEqual(&residual, &limit)) << name << ": R R - A is too large";
  }
  clearSystemFlag(FLAG_CPXRES);
}

// A = R^2 for R = tridiag(1, 4, 1): the eigen route needs all four
// eigenvalues (4 + 2 cos(k pi / 5))^2 to 34 digits, or R R misses A by more
// than the verification allows and no root is found. The root is put
// together as V sqrt(D) V^-1 from 34-digit matrices, so its elements may
// miss the integers of R by a unit or two of the 34th digit: within 2e-33.
TEST_F(MatrixSquareRoot, AFourByFourRootNeedsExactEigenvalues) {
  setMatrixOf(REGISTER_X, false, 4, {"17", "8", "1", "0", "8", "18", "8", "1", "1", "8", "18", "8", "0", "1", "8", "17"});
  clearSystemFlag(FLAG_CPXRES);
  ASSERT_EQ(rootOfX(fnMatrixSquareRoot), ERROR_NONE);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtReal34Matrix);
  const char *root[] = {"4", "1", "0", "0", "1", "4", "1", "0", "0", "1", "4", "1", "0", "0", "1", "4"};
  for(int k = 0; k < 16; k++) {
    real_t x, r, d, limit;
    real34ToReal(REGISTER_REAL34_MATRIX_ELEMENTS(REGISTER_X) + k, &x);
    stringToReal(&r, root[k], &ctxtReal75);
    stringToReal(&limit, "2e-33", &ctxtReal75);
    realSubtract(&d, &x, &r, &ctxtReal75);
    realSetPositiveSign(&d);
    EXPECT_TRUE(realCompareLessEqual(&d, &limit)) << "element " << k << ": " << real34Text(REGISTER_REAL34_MATRIX_ELEMENTS(REGISTER_X) + k);
  }
}

TEST_F(MatrixSquareRoot, TheSquareRootItemTakesTheMatrixRoot) {
  // element by element this would be sqrt 5 and 2
  setRealMatrix(REGISTER_X, 2, 2, {"5", "4", "4", "5"});
  EXPECT_EQ(rootOfX(fnSquareRoot), ERROR_NONE);
  expectParts(REGISTER_X, {"2", "0", "1", "0", "1", "0", "2", "0"}, "sqrt of [[5, 4], [4, 5]]");
  EXPECT_EQ(matrixText(REGISTER_L), "2x2: 5 4 4 5");
  // a negative diagonal: no element-wise domain error, the matrix root's own
  clearSystemFlag(FLAG_CPXRES);
  setRealMatrix(REGISTER_X, 2, 2, {"4", "0", "0", "-9"});
  EXPECT_EQ(rootOfX(fnSquareRoot), ERROR_NO_ROOT_FOUND);
  // a complex matrix goes the same way
  setComplexMatrix(REGISTER_X, 2, 2, {"0", "2", "3", "1", "0", "0", "4", "0"});
  EXPECT_EQ(rootOfX(fnSquareRoot), ERROR_NONE);
  expectParts(REGISTER_X, {"1", "1", "1", "0", "0", "0", "2", "0"}, "sqrt of a complex triangular matrix");
}

// Defective matrices have no eigen decomposition but roots all the same.
// For a Jordan block J of lambda the root is f(J) with f = sqrt: lambda^(1/2)
// on the diagonal, f' = 1 / (2 lambda^(1/2)) above it and f'' / 2 =
// -1 / (8 lambda^(3/2)) above that; for lambda = 1 and 4: 1/2; 1/4 and -1/64.
TEST_F(MatrixSquareRoot, DefectiveMatricesHaveRoots) {
  const struct { bool complex; uint16_t n; std::vector<std::string> a, root; } cases[] = {
    {false, 2, {"1", "1", "0", "1"}, {"1", "0", "0.5", "0", "0", "0", "1", "0"}},
    {false, 3, {"4", "1", "0", "0", "4", "1", "0", "0", "4"},
     {"2", "0", "0.25", "0", "-0.015625", "0", "0", "0", "2", "0", "0.25", "0", "0", "0", "0", "0", "2", "0"}},
    // i I + N: (i)^(1/2) = (1 + i)/sqrt 2, f' = 1 / (2 (i)^(1/2)) = (1 - i) / (2 sqrt 2)
    {true, 2, {"0", "1", "1", "0", "0", "0", "0", "1"},
     {"0.7071067811865475244008443621048490", "0.7071067811865475244008443621048490", "0.3535533905932737622004221810524245",
      "-0.3535533905932737622004221810524245", "0", "0", "0.7071067811865475244008443621048490", "0.7071067811865475244008443621048490"}},
  };
  clearSystemFlag(FLAG_CPXRES);
  for(const auto &c : cases) {
    setMatrixOf(REGISTER_X, c.complex, c.n, c.a);
    const std::string what = "root of " + matrixText(REGISTER_X);
    ASSERT_EQ(rootOfX(fnMatrixSquareRoot), ERROR_NONE) << what;
    ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)(c.complex ? dtComplex34Matrix : dtReal34Matrix)) << what;
    expectParts(REGISTER_X, c.root, what);
  }
}

TEST_F(MatrixSquareRoot, AMatrixWithoutAnyRootIsReported) {
  // [[0, 1], [0, 0]] is nilpotent: no square root at all
  const bool flags[] = {false, true};
  for(bool cpxres : flags) {
    if(cpxres) {
      setSystemFlag(FLAG_CPXRES);
    }
    else {
      clearSystemFlag(FLAG_CPXRES);
    }
    setRealMatrix(REGISTER_X, 2, 2, {"0", "1", "0", "0"});
    std::string details;
    EXPECT_EQ(rootOfX(fnMatrixSquareRoot, &details), ERROR_NO_ROOT_FOUND) << cpxres;
    EXPECT_NE(details.find(cpxres ? "matrix has no square root, or iteration failed to converge"
                                  : "matrix has no real square root, or iteration failed to converge"),
              std::string::npos)
        << details;
    EXPECT_EQ(matrixText(REGISTER_X), "2x2: 0 1 0 0");
  }
  clearSystemFlag(FLAG_CPXRES);
}

using MatrixSquareRootItem = MatrixTest;

TEST_F(MatrixSquareRootItem, AFailedRootIsUndoneAndASuccessKeepsY) {
  clearSystemFlag(FLAG_CPXRES);
  setStack("0", "7", "8", "9");
  setRealMatrix(REGISTER_X, 2, 2, {"4", "0", "0", "-9"});
  testing::internal::CaptureStdout();
  EXPECT_EQ(run(ITM_M_SQRT), ERROR_NO_ROOT_FOUND);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(matrixText(REGISTER_X), "2x2: 4 0 0 -9");
  EXPECT_EQ(text(REGISTER_Y), "7");

  setRealMatrix(REGISTER_X, 2, 2, {"4", "0", "0", "9"});
  EXPECT_EQ(run(ITM_M_SQRT), ERROR_NONE);
  EXPECT_EQ(matrixText(REGISTER_X), "2x2: 2 0 0 3");
  EXPECT_EQ(text(REGISTER_Y), "7");
  // the square-root key reaches the same root
  setRealMatrix(REGISTER_X, 2, 2, {"4", "0", "0", "9"});
  EXPECT_EQ(run(ITM_SQUAREROOTX), ERROR_NONE);
  EXPECT_EQ(matrixText(REGISTER_X), "2x2: 2 0 0 3");

  // a complex root sets the complex-results flag when it is allowed
  setSystemFlag(FLAG_CPXRES);
  setRealMatrix(REGISTER_X, 1, 1, {"-4"});
  EXPECT_EQ(run(ITM_M_SQRT), ERROR_NONE);
  EXPECT_EQ(matrixText(REGISTER_X), "1x1: 0,2");
  clearSystemFlag(FLAG_CPXRES);
}

using MatrixSquareRootMemory = CalculatorTest;

TEST_F(MatrixSquareRootMemory, EveryRouteGivesItsBlocksBack) {
  const uint32_t freeBefore = getFreeRamMemory();
  const struct {
    bool complex;
    std::initializer_list<const char *> elements;
    bool rooted;
  } cases[] = {
      {false, {"5", "4", "4", "5"}, true},
      {false, {"0", "-1", "1", "0"}, true},   // complex eigenvalues, yet a real root: the rotation by 45 degrees
      {false, {"1", "1", "0", "1"}, true},    // defective: the iteration
      {false, {"0", "1", "0", "0"}, false},   // nilpotent: no root at all
      {false, {"1", "2", "2", "1"}, false},   // a negative eigenvalue
      {true, {"0", "2", "3", "1", "0", "0", "4", "0"}, true},
      {true, {"0", "-1", "0", "0", "0", "0", "0", "-1"}, true},  // diagonal
  };
  for(const auto &c : cases) {
    lastErrorCode = ERROR_NONE;
    testing::internal::CaptureStdout();
    if(c.complex) {
      complex34Matrix_t m, r = {};
      makeComplex(&m, 2, 2, std::vector<std::string>(c.elements.begin(), c.elements.end()));
      sqrtComplexMatrix(&m, &r);
      EXPECT_EQ(r.matrixElements != nullptr, c.rooted) << *c.elements.begin();
      complexMatrixFree(&r);
      complexMatrixFree(&m);
    }
    else {
      real34Matrix_t m, r = {};
      makeReal(&m, 2, 2, std::vector<std::string>(c.elements.begin(), c.elements.end()));
      sqrtRealMatrix(&m, &r);
      EXPECT_EQ(r.matrixElements != nullptr, c.rooted) << *(c.elements.begin() + 1);
      realMatrixFree(&r);
      realMatrixFree(&m);
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_EQ(getFreeRamMemory(), freeBefore) << *(c.elements.begin() + 1);
  }
}

}  // namespace
