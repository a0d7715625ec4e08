// ARG and ATAN2.
#include "support/calculatorFixture.h"
#include "support/registerValues.h"

#include "mathematics/angleOfPoint.h"

namespace {

using namespace registerValues;
using AngleOfPoint = CalculatorTest;

// A real counts as a point on the real axis, so a negative one gives a half turn in the mode of
// the case: 180 degrees, pi or 200 grads. Zero gives 0, and the complex 0-1i gives -pi/2.
TEST_F(AngleOfPoint, ArgOfNumbers) {
  const struct { uint8_t mode; void (*make)(void); const char *result; } cases[] = {
    {amDegree, [] { setLongInteger(REGISTER_X, "-7"); }, "180"},
    {amRadian, [] { setReal(REGISTER_X, "-7"); }, "3.141592653589793238462643383279503"},
    {amGrad, [] { setReal(REGISTER_X, "-0.5"); }, "200"},
    {amDegree, [] { setReal(REGISTER_X, "0"); }, "0"},
    {amRadian, [] { setComplex(REGISTER_X, "-1", "0"); }, "3.141592653589793238462643383279503"},
    {amRadian, [] { setComplex(REGISTER_X, "0", "-1"); }, "-1.570796326794896619231321691639751"},
  };
  for(const auto &c : cases) {
    // The mode and X are set after the reset, so the case does not depend on what the reset leaves
    // in them.
    resetCalculatorMemoryAndRegisters();
    currentAngularMode = c.mode;
    c.make();
    reallyRunFunction(ITM_ARG, NOPARAM);
    ASSERT_EQ(lastErrorCode, ERROR_NONE) << c.result;
    EXPECT_TRUE(real34Is(REGISTER_REAL34_DATA(REGISTER_X), c.result)) << c.result << " got " << describe(REGISTER_X);
    EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)c.mode);
  }
  currentAngularMode = amDegree;
}

// The signs of both coordinates matter: y = 1 with x = -1 must give 135, where the quotient -1
// alone would give -45.
TEST_F(AngleOfPoint, Atan2OfPointsInEveryQuadrant) {
  const struct { const char *y, *x, *degrees; } cases[] = {
    {"1", "-1", "135"}, {"0", "-1", "180"}, {"-1", "-1", "-135"}, {"1", "1", "45"}, {"-2", "0", "-90"},
  };
  for(const auto &c : cases) {
    resetCalculatorMemoryAndRegisters();
    currentAngularMode = amDegree;
    // The arguments run from X upwards, so c.x comes before c.y. The 7 in the third level is what
    // must arrive in Y once both operands are consumed.
    setStack(c.x, c.y, "7", "8");
    reallyRunFunction(ITM_atan2, NOPARAM);
    ASSERT_EQ(lastErrorCode, ERROR_NONE) << c.y << "," << c.x;
    EXPECT_TRUE(real34Is(REGISTER_REAL34_DATA(REGISTER_X), c.degrees)) << describe(REGISTER_X);
    EXPECT_EQ(text(REGISTER_Y), "7");  // Y dropped
  }
}

TEST_F(AngleOfPoint, Atan2ErrorsAndTwoZeros) {
  setStack("0", "0", "3", "4");
  // The message goes to stdout, so the capture has to start before the item runs.
  testing::internal::CaptureStdout();
  reallyRunFunction(ITM_atan2, NOPARAM);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("X = 0 and Y = 0"), std::string::npos);
  EXPECT_EQ(lastErrorCode, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);
  // A failed run leaves both operands in place, so the second run below works on the same two
  // zeros.
  EXPECT_EQ(stack(), "0 0 3 4");
  lastErrorCode = ERROR_NONE;
  setSystemFlag(FLAG_SPCRES);
  reallyRunFunction(ITM_atan2, NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_TRUE(real34Is(REGISTER_REAL34_DATA(REGISTER_X), "0"));
  clearSystemFlag(FLAG_SPCRES);

  // Both matrices have 2 rows; the differing column counts, 2 and 3, are enough for a mismatch.
  setMatrix(REGISTER_X, 2, 2, {"1", "2", "3", "4"}, false);
  setMatrix(REGISTER_Y, 2, 3, {"1", "2", "3", "4", "5", "6"}, false);
  testing::internal::CaptureStdout();
  reallyRunFunction(ITM_atan2, NOPARAM);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_MATRIX_MISMATCH);
  EXPECT_NE(out.find("cannot calculate atan2 with 2"), std::string::npos);
  lastErrorCode = ERROR_NONE;

  setComplex(REGISTER_X, "1", "1");
  setReal(REGISTER_Y, "1");
  testing::internal::CaptureStdout();
  reallyRunFunction(ITM_atan2, NOPARAM);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("cannot calculate atan2 for a real34 and a complex34"), std::string::npos);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
}

// The number in Y is paired with each element of the matrix in X: (1, 1) gives 45 and y = 1 with x
// = -1 gives 135.
TEST_F(AngleOfPoint, Atan2OfAMatrixAndANumber) {
  currentAngularMode = amDegree;
  setMatrix(REGISTER_X, 1, 2, {"1", "-1"}, false);
  setReal(REGISTER_Y, "1");
  reallyRunFunction(ITM_atan2, NOPARAM);
  ASSERT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(describe(REGISTER_X), "Rema 1x2 45 135");
}

}  // namespace
