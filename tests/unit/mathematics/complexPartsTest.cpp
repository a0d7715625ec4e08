// CX->RE, RE->CX, CONJ, Re<>Im, Re and Im on numbers and matrices, in
// rectangular and polar form. Expectations are worked out by hand.
#include "support/elementaryFunctionTest.h"

#include "settings/config.h"
#include "core/items.h"
#include "mathematics/matrixServices.h"

#include <string>

namespace {

// Loads stack registers, runs one item at a time and compares the registers, angle tags,
// temporaryInformation or lastErrorCode with fixed values. Scalars are covered by the first two
// tests, matrices by the last, which reads single elements as text. The polar flag and the angular
// mode affect the results, so SetUp fixes both before each test. Steps within a test share
// registers and flags, and some matrix steps take the previous result as their input.
class ComplexParts : public ElementaryFunctionTest {
protected:
  void SetUp() override {
    ElementaryFunctionTest::SetUp();
    clearSystemFlag(FLAG_POLAR);
    currentAngularMode = amDegree;
  }

  void TearDown() override {
    clearSystemFlag(FLAG_POLAR);
    ElementaryFunctionTest::TearDown();
  }

  // "re im" of element i of a complex matrix register.
  static std::string element(calcRegister_t regist, int i) {
    // A wrong type becomes text such as "type 3", so the caller's comparison fails and shows what
    // was found, and other data is never read as matrix elements. The index is not checked against
    // the dimensions.
    if(getRegisterDataType(regist) != dtComplex34Matrix) {
      return "type " + std::to_string(getRegisterDataType(regist));
    }
    complex34Matrix_t matrix;
    linkToComplexMatrixRegister(regist, &matrix);
    return partText(&matrix.matrixElements[i].re) + " " + partText(&matrix.matrixElements[i].im);
  }

  static std::string realElement(calcRegister_t regist, int i) {
    if(getRegisterDataType(regist) != dtReal34Matrix) {
      return "type " + std::to_string(getRegisterDataType(regist));
    }
    real34Matrix_t matrix;
    linkToRealMatrixRegister(regist, &matrix);
    return partText(&matrix.matrixElements[i]);
  }
};

TEST_F(ComplexParts, SplitAndBuild) {
  setComplex(REGISTER_X, "3", "4");
  run(ITM_CXtoRE);
  EXPECT_EQ(text(REGISTER_Y), "3");
  EXPECT_EQ(text(REGISTER_X), "4");
  EXPECT_EQ(temporaryInformation, TI_RE_IM);

  setComplex(REGISTER_X, "3", "4");
  // The tag leaves the stored parts 3 and 4 alone but makes the split polar: radius sqrt(9 + 16) =
  // 5 goes to Y, angle atan(4/3) = 53.13... degrees to X.
  setRegisterTag(REGISTER_X, amPolar | amDegree);
  run(ITM_CXtoRE);
  EXPECT_TRUE(near(REGISTER_REAL34_DATA(REGISTER_Y), "5", 0));
  EXPECT_TRUE(nearX("53.13010235415597870314438744090659", 2)) << text(REGISTER_X);
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amDegree);
  EXPECT_EQ(temporaryInformation, TI_THETA_RADIUS);

  // Cleared first, so that the check below proves REtoCX itself sets the flag.
  clearSystemFlag(FLAG_CPXRES);
  setReal(REGISTER_Y, "1.5");
  setLongInteger(REGISTER_X, "-2");
  run(ITM_REtoCX);
  EXPECT_EQ(complexText(REGISTER_X), "1.5 -2");
  EXPECT_TRUE(getSystemFlag(FLAG_CPXRES));

  setSystemFlag(FLAG_POLAR);
  // In polar mode Y is the radius and X the angle. A negative radius is accepted: -2 * cos(0) =
  // -2.
  setReal(REGISTER_Y, "-2");
  setReal(REGISTER_X, "0");
  run(ITM_REtoCX);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtComplex34);
  EXPECT_TRUE(near(REGISTER_REAL34_DATA(REGISTER_X), "-2", 1)) << complexText(REGISTER_X);

  // With radius 0 both parts must be plain zeros, whatever the angle.
  setReal(REGISTER_Y, "0");
  setReal(REGISTER_X, "77");
  run(ITM_REtoCX);
  EXPECT_EQ(complexText(REGISTER_X), "0 0");

  // An angle tag on X names the unit of the angle.
  setReal(REGISTER_Y, "2");
  setReal(REGISTER_X, "100", amGrad);
  run(ITM_REtoCX);
  // 100 grad is a right angle: the real part vanishes but for the rounding
  // of the angle in radians.
  real_t re, limit;
  real34ToReal(REGISTER_REAL34_DATA(REGISTER_X), &re);
  // Rounding may leave a remainder of either sign, so only its magnitude is compared.
  realSetPositiveSign(&re);
  stringToReal(&limit, "1E-36", &ctxtReal39);
  EXPECT_TRUE(realCompareLessThan(&re, &limit)) << complexText(REGISTER_X);
  // The imaginary part lies directly after the real one: 2 * sin(100 grad) = 2.
  EXPECT_TRUE(near(REGISTER_REAL34_DATA(REGISTER_X) + 1, "2", 1)) << complexText(REGISTER_X);
  clearSystemFlag(FLAG_POLAR);

  setString(REGISTER_X, "a");
  run(ITM_CXtoRE);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
  // X is a valid real here, so the error can only come from the type of Y.
  setString(REGISTER_Y, "a");
  setReal(REGISTER_X, "1");
  run(ITM_REtoCX);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
}

TEST_F(ComplexParts, ConjugateSwapAndParts) {
  setReal(REGISTER_X, "5");
  run(ITM_CONJ);
  EXPECT_EQ(complexText(REGISTER_X), "5 0");
  // With this flag set, negating the zero imaginary part of a real keeps its sign, giving -0
  // instead of 0.
  setSystemFlag(FLAG_SPCRES);
  setReal(REGISTER_X, "5");
  run(ITM_CONJ);
  EXPECT_EQ(complexText(REGISTER_X), "5 -0");
  clearSystemFlag(FLAG_SPCRES);
  setComplex(REGISTER_X, "1", "-2");
  run(ITM_CONJ);
  EXPECT_EQ(complexText(REGISTER_X), "1 2");

  setComplex(REGISTER_X, "1", "2");
  run(ITM_REexIM);
  EXPECT_EQ(complexText(REGISTER_X), "2 1");
  // A real counts as 7 + 0i, so the swap yields 0 + 7i and a complex result.
  setReal(REGISTER_X, "7");
  run(ITM_REexIM);
  EXPECT_EQ(complexText(REGISTER_X), "0 7");

  setReal(REGISTER_X, "5");
  run(ITM_IM);
  EXPECT_EQ(text(REGISTER_X), "0");
  setComplex(REGISTER_X, "1.5", "-2.5");
  run(ITM_RE);
  EXPECT_EQ(text(REGISTER_X), "1.5");
  setComplex(REGISTER_X, "1.5", "-2.5");
  run(ITM_IM);
  EXPECT_EQ(text(REGISTER_X), "-2.5");
  setString(REGISTER_X, "a");
  run(ITM_RE);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
}

TEST_F(ComplexParts, Matrices) {
  setRealMatrix(REGISTER_Y, 1, 2, {"1", "2"});
  setRealMatrix(REGISTER_X, 1, 2, {"3", "-4"});
  run(ITM_REtoCX);
  EXPECT_EQ(element(REGISTER_X, 0), "1 3");
  EXPECT_EQ(element(REGISTER_X, 1), "2 -4");

  // Each step works on the result in X. Element 0 goes from 1 + 3i to 1 - 3i, then to -3 + 1i,
  // which the split sends to Y as -3 and to X as 1.
  run(ITM_CONJ);
  EXPECT_EQ(element(REGISTER_X, 1), "2 4");
  run(ITM_REexIM);
  EXPECT_EQ(element(REGISTER_X, 1), "4 2");

  run(ITM_CXtoRE);
  EXPECT_EQ(realElement(REGISTER_Y, 0), "-3");
  EXPECT_EQ(realElement(REGISTER_X, 0), "1");

  setRealMatrix(REGISTER_Y, 2, 2, {"1", "2", "3", "4"});
  setRealMatrix(REGISTER_X, 2, 3, {"1", "2", "3", "4", "5", "6"});
  run(ITM_REtoCX);
  EXPECT_EQ(lastErrorCode, ERROR_MATRIX_MISMATCH);

  setRealMatrix(REGISTER_X, 1, 2, {"7", "8"});
  run(ITM_CONJ);
  EXPECT_EQ(element(REGISTER_X, 1), "8 0");
  // Loaded again because CONJ has already turned the real matrix in X into a complex one.
  setRealMatrix(REGISTER_X, 1, 2, {"7", "8"});
  run(ITM_REexIM);
  EXPECT_EQ(element(REGISTER_X, 0), "0 7");
}

}  // namespace
