// Squares, cubes and related items: x^2 and x^3 within the long-integer
// bit bound, sqrt(1 + x^2) without cancellation, (-1)^x of every type, 1/x
// with its special cases, and the parallel combination. Expectations are
// worked out by hand.
#include "support/elementaryFunctionTest.h"

#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/memory.h"
#include "core/registerValueConversions.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/shortIntegers.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "mathematics/matrixServices.h"
#include "mathematics/squares.h"

namespace {

class Squares : public ElementaryFunctionTest {};

TEST_F(Squares, LongIntegerSquaresAndCubesAtTheBitBound) {
  struct Case {
    void (*item)(uint16_t);
    uint32_t exponent;  // X = 2^exponent
    uint8_t error;
    // Read only when error is ERROR_NONE, so the overflow rows carry a 0 that is never compared.
    uint32_t resultExponent;
  };
  // The square rows straddle the bound: 2^1663 squared is 2^3326, which still fits, while 2^1664
  // squared is 2^3328, a number of 3329 bits, and overflows. The cube rows lie further from it, at
  // 2^3000 and 2^3600.
  const Case cases[] = {
    {fnSquare, 1663, ERROR_NONE, 3326},
    {fnSquare, 1664, ERROR_OVERFLOW_PLUS_INF, 0},
    {fnCube, 1000, ERROR_NONE, 3000},
    {fnCube, 1200, ERROR_OVERFLOW_PLUS_INF, 0},
  };
  for(const Case &c : cases) {
    flags(false, false);
    longInteger_t x;
    mpz_init(x);
    mpz_ui_pow_ui(x, 2, c.exponent);
    convertLongIntegerToLongIntegerRegister(x, REGISTER_X);
    c.item(NOPARAM);
    EXPECT_EQ(lastErrorCode, c.error) << c.exponent;
    if(c.error == ERROR_NONE) {
      // Only expected is initialised here, since got is first filled by the conversion. Both are
      // freed inside this branch, so the overflow rows have nothing extra to release.
      longInteger_t got, expected;
      convertLongIntegerRegisterToLongInteger(REGISTER_X, got);
      mpz_init(expected);
      mpz_ui_pow_ui(expected, 2, c.resultExponent);
      EXPECT_EQ(mpz_cmp(got, expected), 0) << c.exponent;
      longIntegerFree(got);
      longIntegerFree(expected);
    }
    longIntegerFree(x);
  }
  flags(false, false);
  // An odd power keeps the sign: -12 * -12 * -12 = -1728.
  setLongInteger(REGISTER_X, "-12");
  fnCube(NOPARAM);
  EXPECT_EQ(longText(REGISTER_X), "-1728");
}

TEST_F(Squares, SquaresOfOtherTypes) {
  // The tag checked after squaring is the base, so the result must stay in base 16 like its
  // argument.
  setShortIntegerWord(REGISTER_X, 12, 16);
  fnSquare(NOPARAM);
  EXPECT_EQ(word(REGISTER_X), 144u);
  EXPECT_EQ(getRegisterTag(REGISTER_X), 16u);
  setShortIntegerWord(REGISTER_X, 5, 16);
  fnCube(NOPARAM);
  EXPECT_EQ(word(REGISTER_X), 125u);
  setReal(REGISTER_X, "1.5");
  fnCube(NOPARAM);
  EXPECT_EQ(text(REGISTER_X), "3.375");
  // (1 + 2i)^2 = 1 - 4 + 4i = -3 + 4i, and below (1 + i)^3 = 2i(1 + i) = -2 + 2i.
  setComplex(REGISTER_X, "1", "2");
  fnSquare(NOPARAM);
  EXPECT_EQ(complexText(REGISTER_X), "-3 4");
  setComplex(REGISTER_X, "1", "1");
  fnCube(NOPARAM);
  EXPECT_EQ(complexText(REGISTER_X), "-2 2");
  flags(false, false);
  setReal(REGISTER_X, "Infinity");
  fnSquare(NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);
}

TEST_F(Squares, SquareRootOfOnePlusSquare) {
  // 1 + 1E-40 is indistinguishable from 1 at 34 digits. At the other end, the 1 added to 1E40
  // vanishes and the root is 1E20 itself.
  setReal(REGISTER_X, "1E-20");
  fnSqrt1Px2(NOPARAM);
  EXPECT_TRUE(nearX("1", 0));
  setReal(REGISTER_X, "1E20");
  fnSqrt1Px2(NOPARAM);
  EXPECT_TRUE(nearX("1E20", 0));
  setReal(REGISTER_X, "0.75");
  fnSqrt1Px2(NOPARAM);
  EXPECT_TRUE(nearX("1.25", 0));
  // The square of i is -1, so the sum under the root is exactly zero and both parts must come out
  // as 0.
  setComplex(REGISTER_X, "0", "1");
  fnSqrt1Px2(NOPARAM);
  EXPECT_EQ(complexText(REGISTER_X), "0 0");
  // Squaring drops the sign, so -Infinity gives +Infinity when the first flag is on; with it off
  // the same argument is a domain error.
  flags(true, false);
  setReal(REGISTER_X, "-Infinity");
  fnSqrt1Px2(NOPARAM);
  EXPECT_EQ(text(REGISTER_X), "Infinity");
  flags(false, false);
  setReal(REGISTER_X, "-Infinity");
  fnSqrt1Px2(NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);
}

TEST_F(Squares, MinusOneToTheX) {
  struct Case {
    const char *x;
    const char *expected;
  };
  // Parity alone decides the sign for integral reals, negative ones included. NaN and Infinity
  // have no parity and give NaN without raising an error, even with both flags off.
  const Case reals[] = {{"3", "-1"}, {"-3", "-1"}, {"4", "1"}, {"-4", "1"}, {"NaN", "NaN"}, {"Infinity", "NaN"}};
  for(const Case &c : reals) {
    flags(false, false);
    setReal(REGISTER_X, c.x);
    fnM1Pow(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.x;
    EXPECT_EQ(text(REGISTER_X), c.expected) << c.x;
  }
  flags(false, false);
  // (-1)^0.5 is i, so a real argument yields a complex result and FLAG_CPXRES ends up set. The
  // imaginary part is the second real34 of the register data, hence the + 1.
  setReal(REGISTER_X, "0.5");
  fnM1Pow(NOPARAM);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), dtComplex34);
  EXPECT_TRUE(near(REGISTER_REAL34_DATA(REGISTER_X) + 1, "1"));
  EXPECT_TRUE(getSystemFlag(FLAG_CPXRES));

  setLongInteger(REGISTER_X, "-7");
  fnM1Pow(NOPARAM);
  EXPECT_EQ(longText(REGISTER_X), "-1");
  setComplex(REGISTER_X, "3", "0");
  fnM1Pow(NOPARAM);
  EXPECT_EQ(complexText(REGISTER_X), "-1 0");

  // Unsigned mode cannot hold -1: the word keeps the magnitude 1 and FLAG_OVERFLOW reports the
  // loss.
  shortIntegerMode = SIM_UNSIGN;
  setShortIntegerWord(REGISTER_X, 3, 10);
  fnM1Pow(NOPARAM);
  EXPECT_EQ(word(REGISTER_X), 1u);
  EXPECT_TRUE(getSystemFlag(FLAG_OVERFLOW));
  // In two's complement -1 is representable as a word with all 64 bits set. The unsigned case left
  // FLAG_OVERFLOW set, so the check below also requires it to be cleared again.
  shortIntegerMode = SIM_2COMPL;
  setShortIntegerWord(REGISTER_X, 3, 10);
  fnM1Pow(NOPARAM);
  EXPECT_EQ(word(REGISTER_X), UINT64_MAX);
  EXPECT_FALSE(getSystemFlag(FLAG_OVERFLOW));
}

TEST_F(Squares, Reciprocal) {
  // The reciprocal of 1 is exact and stays a long integer, whereas 1/4 turns the register into a
  // real.
  setLongInteger(REGISTER_X, "1");
  fnInvert(NOPARAM);
  EXPECT_EQ(longText(REGISTER_X), "1");
  setLongInteger(REGISTER_X, "4");
  fnInvert(NOPARAM);
  EXPECT_EQ(text(REGISTER_X), "0.25");
  flags(true, false);
  setReal(REGISTER_X, "0");
  fnInvert(NOPARAM);
  EXPECT_EQ(text(REGISTER_X), "Infinity");
  // The sign survives the division, so the result is a negative zero.
  setReal(REGISTER_X, "-Infinity");
  fnInvert(NOPARAM);
  EXPECT_EQ(text(REGISTER_X), "-0");
  flags(false, false);
  setReal(REGISTER_X, "0");
  fnInvert(NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);
  flags(false, false);
  // 1/(2i) = -i/2, hence a real part of 0 and an imaginary part of -0.5.
  setComplex(REGISTER_X, "0", "2");
  fnInvert(NOPARAM);
  EXPECT_EQ(complexText(REGISTER_X), "0 -0.5");
}

TEST_F(Squares, Parallel) {
  // The combination is x * y / (x + y): 2 * 2 / 4 = 1. A zero operand gives 0, as in 7 * 0 / 7.
  setReal(REGISTER_Y, "2");
  setReal(REGISTER_X, "2");
  fnParallel(NOPARAM);
  EXPECT_TRUE(nearX("1", 0));
  setReal(REGISTER_Y, "7");
  setReal(REGISTER_X, "0");
  fnParallel(NOPARAM);
  EXPECT_EQ(text(REGISTER_X), "0");
  flags(false, false);
  // The sum is zero here, so the quotient does not exist; the test accepts whichever error code
  // reports it.
  setReal(REGISTER_Y, "1");
  setReal(REGISTER_X, "-1");
  fnParallel(NOPARAM);
  EXPECT_NE(lastErrorCode, ERROR_NONE);
  flags(false, false);
  // 2i * 2i / 4i = -4 / 4i = i, of which only the imaginary part is checked.
  setComplex(REGISTER_Y, "0", "2");
  setComplex(REGISTER_X, "0", "2");
  fnParallel(NOPARAM);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), dtComplex34);
  EXPECT_TRUE(near(REGISTER_REAL34_DATA(REGISTER_X) + 1, "1", 0));
}

TEST_F(Squares, ReciprocalOfAMatrixIsItsInverse) {
  real34Matrix_t matrix;
  ASSERT_TRUE(realMatrixInit(&matrix, 2, 2));
  const char *values[4] = {"1", "2", "3", "4"};
  for(int i = 0; i < 4; i++) {
    stringToReal34(&matrix.matrixElements[i], values[i], &ctxtReal34);
  }
  convertReal34MatrixToReal34MatrixRegister(&matrix, REGISTER_X);
  realMatrixFree(&matrix);
  // Cleared so that the assertion after the run cannot trip over an error left by earlier steps.
  lastErrorCode = ERROR_NONE;
  reallyRunFunction(ITM_1ONX, NOPARAM);
  ASSERT_EQ(lastErrorCode, ERROR_NONE);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtReal34Matrix);
  real34Matrix_t inverse;
  linkToRealMatrixRegister(REGISTER_X, &inverse);
  // The inverse of [1 2; 3 4] is [-2 1; 1.5 -0.5].
  const char *expected[4] = {"-2", "1", "1.5", "-0.5"};
  // Elements are stored row by row. The determinant is 1 * 4 - 2 * 3 = -2, and dividing [4 -2; -3
  // 1] by it gives the expected values.
  for(int i = 0; i < 4; i++) {
    EXPECT_TRUE(near(&inverse.matrixElements[i], expected[i], 1)) << i << ": " << partText(&inverse.matrixElements[i]);
  }
}

}  // namespace
