// The elementary-function items through the dispatcher: the undo of a
// domain error and exact integer results as the user gets them.
#include "support/calculatorFixture.h"
#include "support/registerValues.h"

namespace {

using namespace registerValues;
using ElementaryItems = CalculatorTest;

// The same root of -4 is taken twice: refused with all four levels unchanged while complex results
// are off, then giving 2i with -4 kept in L.
TEST_F(ElementaryItems, ADomainErrorIsUndoneUnlessComplexResultsAreAllowed) {
  setStack("-4", "2", "3", "4");
  clearSystemFlag(FLAG_CPXRES);
  testing::internal::CaptureStdout();
  reallyRunFunction(ITM_SQUAREROOTX, NOPARAM);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);
  EXPECT_EQ(stack(), "-4 2 3 4");
  // Cleared by hand so that the check after the second run can't see the first run's error.
  lastErrorCode = ERROR_NONE;
  setSystemFlag(FLAG_CPXRES);
  reallyRunFunction(ITM_SQUAREROOTX, NOPARAM);
  ASSERT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(describe(REGISTER_X), "Cplx 0 2");
  EXPECT_EQ(text(REGISTER_L), "-4");
}

// A result is a long integer only when it is exact. The log of 10^40 is the integer 40, while that
// of 10^40 + 1 exceeds 40 by about 4.3E-41, which is lost in 34 digits, so it reads 40 but must be
// a real.
TEST_F(ElementaryItems, IntegerResultsStayExact) {
  const struct { int16_t item; const char *y, *x, *result; } cases[] = {
    {ITM_YX, "2", "100", "LonI 1267650600228229401496703205376"},
    {ITM_10x, nullptr, "50", "LonI 100000000000000000000000000000000000000000000000000"},
    {ITM_SQUAREROOTX, nullptr, "1329227995784915872903807060280344576", "LonI 1152921504606846976"},  // 4^60 -> 2^60
    {ITM_LOG10, nullptr, "10000000000000000000000000000000000000000", "LonI 40"},
    {ITM_LOG10, nullptr, "10000000000000000000000000000000000000001", "Real 40"},
  };
  for(const auto &c : cases) {
    resetCalculatorMemoryAndRegisters();
    if(c.y != nullptr) {
      setLongInteger(REGISTER_Y, c.y);
    }
    setLongInteger(REGISTER_X, c.x);
    reallyRunFunction(c.item, NOPARAM);
    ASSERT_EQ(lastErrorCode, ERROR_NONE) << c.x;
    EXPECT_EQ(describe(REGISTER_X), c.result) << c.x;
    // Every big integer allocated on the way must have been freed again.
    EXPECT_EQ(gmpMemInBytes, 0u);
  }
}

// Without special results the item fails and X keeps its 0; with them the same 0 gives minus
// infinity.
TEST_F(ElementaryItems, LnOfZeroIsAnOverflowOrMinusInfinity) {
  setReal(REGISTER_X, "0");
  testing::internal::CaptureStdout();
  reallyRunFunction(ITM_LN, NOPARAM);
  testing::internal::GetCapturedStdout();
  EXPECT_NE(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(text(REGISTER_X), "0");
  lastErrorCode = ERROR_NONE;
  setSystemFlag(FLAG_SPCRES);
  reallyRunFunction(ITM_LN, NOPARAM);
  EXPECT_EQ(text(REGISTER_X), "-Infinity");
}

}  // namespace

namespace {

using CircularItems = CalculatorTest;

TEST_F(CircularItems, ExactMarksThroughTheItems) {
  const struct { int16_t item; const char *x; uint8_t mode; const char *result; } cases[] = {
    {ITM_sin, "30", amDegree, "0.5"}, {ITM_cos, "90", amDegree, "0"}, {ITM_tan, "45", amDegree, "1"},
    {ITM_sin, "100", amGrad, "1"}, {ITM_cos, "1", amMultPi, "-1"},
  };
  for(const auto &c : cases) {
    resetCalculatorMemoryAndRegisters();
    // Set after the reset, so the case's unit is the one in force: 100 grad is a right angle, and
    // 1 in multiples of pi is a half turn.
    currentAngularMode = c.mode;
    setReal(REGISTER_X, c.x);
    reallyRunFunction(c.item, NOPARAM);
    ASSERT_EQ(lastErrorCode, ERROR_NONE) << c.x;
    real34_t expected;
    stringToReal34(&expected, c.result, &ctxtReal34);
    // Compares by value, so a result with trailing zeros also counts as equal.
    EXPECT_TRUE(real34CompareEqual(REGISTER_REAL34_DATA(REGISTER_X), &expected)) << c.x << " gave " << text(REGISTER_X);
  }
  currentAngularMode = amDegree;
}

// The true value is -ln(2E50), about -115.8. Taking ln(x + sqrt(x^2 + 1)) directly would cancel to
// ln 0, since the 1 is lost beside 1E100. Minus infinity is also below the bound, hence the second
// check.
TEST_F(CircularItems, ArsinhOfALargeNegativeValueIsFinite) {
  setReal(REGISTER_X, "-1E50");
  reallyRunFunction(ITM_arsinh, NOPARAM);
  ASSERT_EQ(lastErrorCode, ERROR_NONE);
  real34_t bound;
  stringToReal34(&bound, "-115", &ctxtReal34);
  EXPECT_TRUE(real34CompareLessThan(REGISTER_REAL34_DATA(REGISTER_X), &bound));
  EXPECT_FALSE(real34IsInfinite(REGISTER_REAL34_DATA(REGISTER_X)));
}

}  // namespace
