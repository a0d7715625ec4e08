// Householder QR factorisation and the item M.QR: Q R gives back A, Q is
// orthogonal (unitary), R is upper triangular with exact zeros below the
// diagonal, and the stack is laid out as the item says.
#include "support/calculatorFixture.h"

#include "constants.h"
#include "support/eigenFixtureSupport.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/qrDecomposition.h"
#include "support/matrixTestSupport.h"

#include <vector>

namespace {

class QrDecomposition : public eigenFixture::MatrixItemTest {
protected:
  void SetUp() override {
    MatrixItemTest::SetUp();
    setStack("0", "11", "22", "33");
  }
};

struct cplxValue {
  real_t re, im;
};

// The elements of a matrix register as working complex numbers.
std::vector<cplxValue> elementsOf(calcRegister_t regist, uint16_t *n) {
  const matrixHeader_t header = *REGISTER_MATRIX_HEADER(regist);
  *n = (uint16_t)header.matrixRows;
  std::vector<cplxValue> out((size_t)header.matrixRows * header.matrixColumns);
  for(size_t k = 0; k < out.size(); k++) {
    if(getRegisterDataType(regist) == dtReal34Matrix) {
      real34ToReal(REGISTER_REAL34_MATRIX_ELEMENTS(regist) + k, &out[k].re);
      realZero(&out[k].im);
    }
    else {
      real34ToReal(&REGISTER_COMPLEX34_MATRIX_ELEMENTS(regist)[k].re, &out[k].re);
      real34ToReal(&REGISTER_COMPLEX34_MATRIX_ELEMENTS(regist)[k].im, &out[k].im);
    }
  }
  return out;
}

// |x| <= 1e-32 (the factors carry 34 digits; the products of n terms lose
// a little of the last digit).
bool negligible(const real_t *x) {
  real_t limit, a;
  stringToReal(&limit, "1e-32", &ctxtReal75);
  realCopyAbs(&a, x);
  return realCompareLessThan(&a, &limit);
}

// Q R = A and Q^H Q = I to 32 digits for the elements of A (all of
// magnitude at most about 10 here).
void expectFactorsOf(const std::vector<cplxValue> &a, const std::vector<cplxValue> &q, const std::vector<cplxValue> &r, uint16_t n) {
  for(uint16_t i = 0; i < n; i++) {
    for(uint16_t j = 0; j < n; j++) {
      real_t pr, pi, qqr, qqi, t;
      realZero(&pr);
      realZero(&pi);
      realZero(&qqr);
      realZero(&qqi);
      for(uint16_t k = 0; k < n; k++) {
        const cplxValue &x = q[(size_t)i * n + k], &y = r[(size_t)k * n + j];
        realFMA(&pr, &x.re, &y.re, &pr, &ctxtReal75);
        realMultiply(&t, &x.im, &y.im, &ctxtReal75);
        realSubtract(&pr, &pr, &t, &ctxtReal75);
        realFMA(&pi, &x.re, &y.im, &pi, &ctxtReal75);
        realFMA(&pi, &x.im, &y.re, &pi, &ctxtReal75);
        // (Q^H Q)(i, j) = sum conj(q(k, i)) q(k, j)
        const cplxValue &u = q[(size_t)k * n + i], &v = q[(size_t)k * n + j];
        realFMA(&qqr, &u.re, &v.re, &qqr, &ctxtReal75);
        realFMA(&qqr, &u.im, &v.im, &qqr, &ctxtReal75);
        realFMA(&qqi, &u.re, &v.im, &qqi, &ctxtReal75);
        realMultiply(&t, &u.im, &v.re, &ctxtReal75);
        realSubtract(&qqi, &qqi, &t, &ctxtReal75);
      }
      realSubtract(&pr, &pr, &a[(size_t)i * n + j].re, &ctxtReal75);
      realSubtract(&pi, &pi, &a[(size_t)i * n + j].im, &ctxtReal75);
      if(i == j) {
        realSubtract(&qqr, &qqr, const_1, &ctxtReal75);
      }
      EXPECT_TRUE(negligible(&pr) && negligible(&pi)) << "(QR - A) at " << i << "," << j;
      EXPECT_TRUE(negligible(&qqr) && negligible(&qqi)) << "(Q^H Q - I) at " << i << "," << j;
      if(i > j) {
        EXPECT_TRUE(realIsZero(&r[(size_t)i * n + j].re) && realIsZero(&r[(size_t)i * n + j].im)) << "R below the diagonal at " << i << "," << j;
      }
    }
  }
}

TEST_F(QrDecomposition, FactorsOfRealAndComplexMatrices) {
  const struct { bool complex; uint16_t n; std::initializer_list<const char *> a; } cases[] = {
    {false, 2, {"1", "2", "3", "4"}},
    {false, 3, {"4", "-2", "1", "3", "6", "-4", "2", "1", "8"}},
    {false, 3, {"0", "1", "2", "0", "3", "4", "0", "5", "6"}},   // a zero first column: no reflection
    {false, 4, {"-2", "1", "0", "3", "1", "-5", "2", "0", "0", "2", "7", "1", "3", "0", "1", "-1"}},
    {true, 2, {"1", "1", "2", "0", "0", "-1", "3", "2"}},
    {true, 3, {"2", "1", "1", "0", "0", "0", "0", "1", "3", "0", "1", "-1", "-1", "0", "0", "2", "-1", "1"}},
  };
  for(const auto &c : cases) {
    SetUp();
    if(c.complex) {
      setComplexMatrix(REGISTER_X, c.n, c.n, c.a);
    }
    else {
      setRealMatrix(REGISTER_X, c.n, c.n, c.a);
    }
    const std::string input = matrixText(REGISTER_X);
    ASSERT_EQ(run(ITM_M_QR), ERROR_NONE) << input;
    const uint32_t kind = c.complex ? dtComplex34Matrix : dtReal34Matrix;
    ASSERT_EQ(getRegisterDataType(REGISTER_X), kind) << input;
    ASSERT_EQ(getRegisterDataType(REGISTER_Y), kind) << input;
    EXPECT_EQ(matrixText(REGISTER_L), input);
    EXPECT_EQ(text(REGISTER_Z), "11");
    EXPECT_EQ(text(REGISTER_T), "22");
    uint16_t n;
    const std::vector<cplxValue> r = elementsOf(REGISTER_X, &n), q = elementsOf(REGISTER_Y, &n), a = elementsOf(REGISTER_L, &n);
    ASSERT_EQ(n, c.n);
    expectFactorsOf(a, q, r, n);
  }
}

TEST_F(QrDecomposition, FirstReflectionSendsTheColumnAwayFromItsSign) {
  // (1, 3) goes to (-sqrt 10, 0): the top entry 1 is positive.
  setRealMatrix(REGISTER_X, 2, 2, {"1", "2", "3", "4"});
  ASSERT_EQ(run(ITM_M_QR), ERROR_NONE);
  const real34_t *r = REGISTER_REAL34_MATRIX_ELEMENTS(REGISTER_X);
  EXPECT_EQ(real34Text(r + 0), "-3.162277660168379331998893544432719");
  EXPECT_EQ(real34Text(r + 1), "-4.427188724235731064798450962205806");
  EXPECT_TRUE(real34IsZero(r + 2));
  // With a negative top entry the diagonal of R comes out positive.
  SetUp();
  setRealMatrix(REGISTER_X, 2, 2, {"-3", "1", "4", "2"});
  ASSERT_EQ(run(ITM_M_QR), ERROR_NONE);
  EXPECT_EQ(real34Text(REGISTER_REAL34_MATRIX_ELEMENTS(REGISTER_X)), "5");
}

TEST_F(QrDecomposition, OneByOneAndZeroImaginaryParts) {
  setRealMatrix(REGISTER_X, 1, 1, {"-7.5"});
  ASSERT_EQ(run(ITM_M_QR), ERROR_NONE);
  EXPECT_EQ(matrixText(REGISTER_X), "1x1: -7.5");
  EXPECT_EQ(matrixText(REGISTER_Y), "1x1: 1");
  // A complex matrix stays complex even with zero imaginary parts.
  SetUp();
  setComplexMatrix(REGISTER_X, 2, 2, {"3", "0", "0", "0", "4", "0", "5", "0"});
  ASSERT_EQ(run(ITM_M_QR), ERROR_NONE);
  EXPECT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtComplex34Matrix);
  EXPECT_EQ(getRegisterDataType(REGISTER_Y), (uint32_t)dtComplex34Matrix);
  EXPECT_EQ(matrixText(REGISTER_X), "2x2: -5,0 -4,0 0,0 3,0");
}

TEST_F(QrDecomposition, ErrorsLeaveTheStackAlone) {
  setRealMatrix(REGISTER_X, 2, 3, {"1", "2", "3", "4", "5", "6"});
  EXPECT_EQ(run(ITM_M_QR), ERROR_MATRIX_MISMATCH);
  EXPECT_EQ(matrixText(REGISTER_X), "2x3: 1 2 3 4 5 6");
  EXPECT_EQ(text(REGISTER_Y), "11");
  setReal(REGISTER_X, "5");
  EXPECT_EQ(run(ITM_M_QR), ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(stack(), "5 11 22 33");
}

TEST_F(QrDecomposition, WrappersGiveEveryBlockBack) {
  setRealMatrix(REGISTER_X, 3, 3, {"4", "-2", "1", "3", "6", "-4", "2", "1", "8"});
  setComplexMatrix(REGISTER_Y, 2, 2, {"1", "1", "2", "0", "0", "-1", "3", "2"});
  const uint32_t before = getFreeRamMemory();
  real34Matrix_t a, q = {}, r = {};
  linkToRealMatrixRegister(REGISTER_X, &a);
  real_QR_decomposition(&a, &q, &r);
  ASSERT_NE(q.matrixElements, nullptr);
  ASSERT_NE(r.matrixElements, nullptr);
  realMatrixFree(&q);
  realMatrixFree(&r);
  complex34Matrix_t c, cq = {}, cr = {};
  linkToComplexMatrixRegister(REGISTER_Y, &c);
  complex_QR_decomposition(&c, &cq, &cr);
  ASSERT_NE(cq.matrixElements, nullptr);
  complexMatrixFree(&cq);
  complexMatrixFree(&cr);
  EXPECT_EQ(getFreeRamMemory(), before);
  // Not square: nothing made, nothing raised.
  setRealMatrix(REGISTER_X, 2, 3, {"1", "2", "3", "4", "5", "6"});
  linkToRealMatrixRegister(REGISTER_X, &a);
  real_QR_decomposition(&a, &q, &r);
  EXPECT_EQ(q.matrixElements, nullptr);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
}

TEST_F(QrDecomposition, ShortMemoryRaisesRamFull) {
  setRealMatrix(REGISTER_X, 4, 4, {"-2", "1", "0", "3", "1", "-5", "2", "0", "0", "2", "7", "1", "3", "0", "1", "-1"});
  ASSERT_EQ(text(REGISTER_Y), "11");
  expectRamFullLeavesStack(ITM_M_QR, 400);
}

TEST_F(QrDecomposition, ProductAndConjugateTransposeOfArrays) {
  auto load = [](real_t *a, std::initializer_list<const char *> parts) {
    size_t k = 0;
    for(const char *p : parts) {
      stringToReal(a + k++, p, &ctxtReal75);
    }
  };
  auto texts = [](const real_t *a, size_t count) {
    std::string out;
    for(size_t k = 0; k < count; k++) {
      real_t x;
      char buffer[REAL_STRING_LENGTH];
      decNumberReduce(&x, a + k, &ctxtReal75);
      out += (k ? " " : "") + std::string(realToString(&x, buffer));
    }
    return out;
  };
  // [[1 + 2i, 3], [4i, 5 - i]]
  real_t a[8], b[8], p[8];
  load(a, {"1", "2", "3", "0", "0", "4", "5", "-1"});
  adjCpxMat(a, 2, b);
  EXPECT_EQ(texts(b, 8), "1 -2 0 -4 3 -0 5 1");   // conjugation flips the sign of a zero too
  // A A^H: (1+2i)(1-2i) + 3*3 = 14, (1+2i)(-4i) + 3(5+i) = 23 - i,
  // 4i(1-2i) + (5-i)3 = 23 + i, 4i(-4i) + (5-i)(5+i) = 42.
  mulCpxMat(a, b, p, 2, 2, 2, &ctxtReal75);
  EXPECT_EQ(texts(p, 8), "14 0 23 -1 23 1 42 0");
  // A 1 x 2 row times a 2 x 1 column of reals.
  real_t row[4], col[4], dot[2];
  load(row, {"2", "0", "-3", "0"});
  load(col, {"5", "0", "7", "0"});
  mulCpxMat(row, col, dot, 1, 2, 1, &ctxtReal75);
  EXPECT_EQ(texts(dot, 2), "-11 0");
}

TEST_F(QrDecomposition, KernelAtSeventyFiveDigits) {
  // The kernel on a working array: the 75-digit Q of [[3, 4], [4, -3]]
  // is exact (-0.6, -0.8 / -0.8, 0.6) and R is (-5, 0 / 0, -5).
  real_t a[8], q[8], r[8];
  const char *values[] = {"3", "0", "4", "0", "4", "0", "-3", "0"};
  for(int k = 0; k < 8; k++) {
    stringToReal(a + k, values[k], &ctxtReal75);
  }
  QR_decomposition_householder(a, 2, q, r, &ctxtReal75);
  const char *expectQ[] = {"-0.6", "-0.8", "-0.8", "0.6"}, *expectR[] = {"-5", "0", "0", "-5"};
  for(int k = 0; k < 4; k++) {
    real_t x, d;
    stringToReal(&x, expectQ[k], &ctxtReal75);
    realSubtract(&d, q + 2 * k, &x, &ctxtReal75);
    EXPECT_TRUE(realGetExponentComp(&d) < -72) << "Q element " << k;
    stringToReal(&x, expectR[k], &ctxtReal75);
    realSubtract(&d, r + 2 * k, &x, &ctxtReal75);
    EXPECT_TRUE(realGetExponentComp(&d) < -72) << "R element " << k;
  }
}

}  // namespace
