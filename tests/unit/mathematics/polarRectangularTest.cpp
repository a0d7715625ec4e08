// Polar and rectangular conversions: the real pair in both stack orders,
// the angle register chosen by the tags, complex numbers and vectors that
// only change their tag, and the type error with its detail line. The
// expected angles were worked out with Python's decimal module (atan series
// at 60 digits) when this test was written.
#include "support/calculatorFixture.h"

#include "core/temporaryInformation.h"
#include "settings/config.h"
#include "core/error.h"
#include "core/flags.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/polarRectangular.h"

#include <cstdio>
#include <string>

namespace {

// Every test here starts with 34 significant digits, degree mode and no error. FLAG_HPRP is not
// among the values set up, so a test that depends on the stack order has to set or clear it
// itself.
class PolarRectangular : public CalculatorTest {
protected:
  void SetUp() override {
    // The base set-up runs first so that the three assignments below have the last word.
    CalculatorTest::SetUp();
    significantDigits = 34;
    currentAngularMode = amDegree;
    lastErrorCode = ERROR_NONE;
  }

  void TearDown() override {
    // The last test leaves this flag set, and it must not carry over into another one.
    clearSystemFlag(FLAG_HPRP);
    EXPECT_EQ(bugScreenCount, 0u) << "a bug screen was opened";
  }

  // Whether regist is a real within ulps units of the 34th digit of
  // expected (an absolute 1E-36 for an expected 0).
  static bool near(calcRegister_t regist, const char *expected, int ulps = 2) {
    // The type is checked before the register's data is read as a real34, so any other type counts
    // as a mismatch.
    if(getRegisterDataType(regist) != dtReal34) {
      return false;
    }
    real_t g, e, d, tolerance;
    real34ToReal(REGISTER_REAL34_DATA(regist), &g);
    stringToReal(&e, expected, &ctxtReal75);
    realSubtract(&d, &g, &e, &ctxtReal75);
    realSetPositiveSign(&d);
    // A relative bound would shrink to zero for an expected 0, hence the absolute one.
    if(realIsZero(&e)) {
      stringToReal(&tolerance, "1E-36", &ctxtReal75);
    }
    else {
      char text[32];
      // The bound scales with the expected value: with ulps 2 and an expected 5 it is 2E-33 * 5 =
      // 1E-32.
      snprintf(text, sizeof(text), "%dE-33", ulps);
      stringToReal(&tolerance, text, &ctxtReal75);
      realMultiply(&tolerance, &tolerance, &e, &ctxtReal75);
      // A negative expected value makes the product negative, and no absolute difference could
      // then pass.
      realSetPositiveSign(&tolerance);
    }
    return !realIsNaN(&d) && realCompareLessEqual(&d, &tolerance);
  }
};

TEST_F(PolarRectangular, PairWithHprpSetAndBack) {
  setSystemFlag(FLAG_HPRP);
  setReal(REGISTER_X, "3");
  setReal(REGISTER_Y, "4");
  fnToPolar2(NOPARAM);
  ASSERT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_TRUE(near(REGISTER_X, "5")) << text(REGISTER_X);
  EXPECT_TRUE(near(REGISTER_Y, "53.13010235415597870314438744090659")) << text(REGISTER_Y);
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amNone);
  EXPECT_EQ(getRegisterTag(REGISTER_Y), (uint32_t)amDegree);
  EXPECT_EQ(temporaryInformation, TI_RADIUS_THETA);
  fnToRect2(NOPARAM);
  ASSERT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_TRUE(near(REGISTER_X, "3")) << text(REGISTER_X);
  EXPECT_TRUE(near(REGISTER_Y, "4")) << text(REGISTER_Y);
  EXPECT_EQ(getRegisterTag(REGISTER_Y), (uint32_t)amNone);
  EXPECT_EQ(temporaryInformation, TI_X_Y);
}

// With the flag clear the roles swap: Y = 4 is the abscissa and X = 3 the ordinate, so the angle
// is atan(3/4) = 36.87 degrees and lands in X.
TEST_F(PolarRectangular, PairWithHprpClearIsSwapped) {
  clearSystemFlag(FLAG_HPRP);
  setReal(REGISTER_X, "3");
  setReal(REGISTER_Y, "4");
  fnToPolar2(NOPARAM);
  ASSERT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_TRUE(near(REGISTER_Y, "5")) << text(REGISTER_Y);
  EXPECT_TRUE(near(REGISTER_X, "36.86989764584402129685561255909341")) << text(REGISTER_X);
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amDegree);
  EXPECT_EQ(temporaryInformation, TI_RADIUS_THETA_SWAPPED);
}

// With the flag clear an angle would normally be in X, but the tag makes Y the angle. Radius 2 at
// 90 degrees gives abscissa 0 in Y and ordinate 2 in X. Read as radians, 90 would give about
// -0.896 in Y.
TEST_F(PolarRectangular, TheTaggedRealMarksTheAngle) {
  clearSystemFlag(FLAG_HPRP);
  currentAngularMode = amRadian;  // the tag, not the mode, gives the unit
  setReal(REGISTER_X, "2");
  setReal(REGISTER_Y, "90", amDegree);
  fnToRect2(NOPARAM);
  ASSERT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_TRUE(near(REGISTER_Y, "0")) << text(REGISTER_Y);
  EXPECT_TRUE(near(REGISTER_X, "2")) << text(REGISTER_X);
  EXPECT_EQ(temporaryInformation, TI_X_Y_SWAPPED);
}

TEST_F(PolarRectangular, ATaggedRealRefusesToPolar) {
  setReal(REGISTER_X, "1");
  setReal(REGISTER_Y, "30", amDegree);
  // The detail line goes to standard output, so capturing has to begin before the call.
  testing::internal::CaptureStdout();
  fnToPolar2(NOPARAM);
  const std::string details = testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_NE(details.find("In function fnToPolar2:"), std::string::npos) << details;
  EXPECT_NE(details.find("You cannot use >R or >P with "), std::string::npos) << details;
  EXPECT_EQ(details.find("%s"), std::string::npos) << "the type names are filled in";
  EXPECT_EQ(text(REGISTER_X), "1");
  EXPECT_EQ(text(REGISTER_Y), "30");

  setString(REGISTER_Y, "s");
  // Reset so that the check below cannot pass on the error left by the first refusal.
  lastErrorCode = ERROR_NONE;
  testing::internal::CaptureStdout();
  fnToRect2(NOPARAM);
  const std::string rectDetails = testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_NE(rectDetails.find("In function fnToRect2:"), std::string::npos) << rectDetails;
}

// A real conversion of 1 + i would give a modulus of 1.414, so parts that still read 1 and 1 show
// that only the tag moved.
TEST_F(PolarRectangular, ComplexNumbersOnlyChangeTheirTag) {
  reallocateRegister(REGISTER_X, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
  stringToReal34(REGISTER_REAL34_DATA(REGISTER_X), "1", &ctxtReal34);
  stringToReal34(REGISTER_REAL34_DATA(REGISTER_X) + 1, "1", &ctxtReal34);
  currentAngularMode = amGrad;
  fnToPolar2(NOPARAM);
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)(amGrad | amPolar));
  char buffer[64];
  EXPECT_EQ(std::string(real34ToString(REGISTER_REAL34_DATA(REGISTER_X), buffer)), "1");
  EXPECT_EQ(std::string(real34ToString(REGISTER_REAL34_DATA(REGISTER_X) + 1, buffer)), "1");
  fnToRect2(NOPARAM);
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amNone);
}

TEST_F(PolarRectangular, AThreeVectorCyclesSphericalAndCylindrical) {
  reallocateRegister(REGISTER_X, dtReal34Matrix, 3 * 4, amNone);
  // The shape is written by hand, since the 1 by 3 dimensions are what make this matrix a
  // three-vector.
  REGISTER_MATRIX_HEADER(REGISTER_X)->matrixRows = 1;
  REGISTER_MATRIX_HEADER(REGISTER_X)->matrixColumns = 3;
  currentAngularMode = amDegree;
  fnToPolar2(NOPARAM);
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)(amDegree | amPolar)) << "spherical";
  // A second call drops the amPolar bit but keeps the angular mode, and a third sets the bit
  // again.
  fnToPolar2(NOPARAM);
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amDegree) << "cylindrical";
  fnToPolar2(NOPARAM);
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)(amDegree | amPolar)) << "spherical";
  fnToRect2(NOPARAM);
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amNone);
  EXPECT_EQ(temporaryInformation, TI_VECTOR);
}

// Each variant runs with the flag opposite to its own order: HP puts the radius in X although the
// flag is clear, CX puts it in Y although it is set.
TEST_F(PolarRectangular, HpAndCxVariantsPutTheFlagBack) {
  clearSystemFlag(FLAG_HPRP);
  setReal(REGISTER_X, "3");
  setReal(REGISTER_Y, "4");
  fnToPolar_HP(NOPARAM);
  EXPECT_TRUE(near(REGISTER_X, "5")) << text(REGISTER_X);
  EXPECT_FALSE(getSystemFlag(FLAG_HPRP));
  setSystemFlag(FLAG_HPRP);
  // The first conversion overwrote both registers, so the pair is loaded again.
  setReal(REGISTER_X, "3");
  setReal(REGISTER_Y, "4");
  fnToPolar_CX(NOPARAM);
  EXPECT_TRUE(near(REGISTER_Y, "5")) << text(REGISTER_Y);
  EXPECT_TRUE(getSystemFlag(FLAG_HPRP));
}

}  // namespace
