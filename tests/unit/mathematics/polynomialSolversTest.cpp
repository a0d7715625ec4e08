// SLVQ and SLVC through the dispatcher against mpmath's polyroots
// (tests/data/polynomials/roots.txt and its script): real and complex
// coefficients, quadratics and cubics whose textbook formulas cancel, the
// order of the roots on the stack, which roots are stored as reals, the
// zero-coefficient refusals and the order of cmplxSortCompare.
#include "support/calculatorFixture.h"
#include "support/referenceAccuracy.h"
#include "support/registerValues.h"
#include "support/systemFlags.h"
#include "support/testItemSupport.h"

#include "core/temporaryInformation.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/complexKernels.h"
#include "mathematics/polynomialSolvers.h"

#include <string>

namespace {

using registerValues::describe;
using registerValues::setComplex;

class PolynomialSolvers : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    systemFlags::setFlag(FLAG_SSIZE8, false);
    systemFlags::setFlag(FLAG_CPXRES, false);
    systemFlags::setFlag(FLAG_SPCRES, false);
  }

  // "re:im" becomes a complex register, a plain number a real one.
  static void setCoefficient(calcRegister_t regist, const std::string &value) {
    const size_t colon = value.find(':');
    if(colon == std::string::npos) {
      setReal(regist, value.c_str());
    }
    else {
      setComplex(regist, value.substr(0, colon).c_str(), value.substr(colon + 1).c_str());
    }
  }

  // Whether regist holds the root "re:im" within 5 units of the 33rd digit
  // of the root's modulus, stored as a real when its imaginary part is 0
  // (with complex coefficients a real root may keep an imaginary part of
  // rounding noise, within that bound).
  static std::string rootProblem(calcRegister_t regist, const std::string &expected, bool complexCoefficients) {
    const size_t colon = expected.find(':');
    const std::string re = expected.substr(0, colon), im = expected.substr(colon + 1);
    const uint32_t type = getRegisterDataType(regist);
    if(re == "NaN") {
      return type == dtReal34 && real34IsNaN(REGISTER_REAL34_DATA(regist)) ? "" : "not a real NaN: " + describe(regist);
    }
    real_t wantRe, wantIm, gotRe, gotIm, modulus, tolerance, difference;
    stringToReal(&wantRe, re.c_str(), &ctxtReal75);
    stringToReal(&wantIm, im.c_str(), &ctxtReal75);
    const bool wantReal = realIsZero(&wantIm);
    if(wantReal != (type == dtReal34) && !(wantReal && complexCoefficients)) {
      return std::string(wantReal ? "a real root stored as " : "a complex root stored as ") + describe(regist);
    }
    real34ToReal(REGISTER_REAL34_DATA(regist), &gotRe);
    realZero(&gotIm);
    if(type == dtComplex34) {
      real34ToReal(REGISTER_REAL34_DATA(regist) + 1, &gotIm);
    }
    complexMagnitude(&wantRe, &wantIm, &modulus, &ctxtReal75);
    stringToReal(&tolerance, "5E-33", &ctxtReal75);
    realMultiply(&tolerance, &tolerance, &modulus, &ctxtReal75);
    for(int part = 0; part < 2; part++) {
      realSubtract(&difference, part == 0 ? &gotRe : &gotIm, part == 0 ? &wantRe : &wantIm, &ctxtReal75);
      if(realCompareAbsLessThan(&tolerance, &difference)) {
        return std::string(part == 0 ? "real" : "imaginary") + " part off: " + describe(regist);
      }
    }
    return "";
  }
};

TEST_F(PolynomialSolvers, rootsAgreeWithPolyrootsInStackOrder) {
  const auto lines = referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/polynomials/roots.txt");
  ASSERT_GT(lines.size(), 20u);
  for(const auto &line : lines) {
    const bool cubic = line.name == "slvc";
    const int degree = cubic ? 3 : 2;
    std::string equation = line.name;
    for(int k = 0; k <= degree; k++) {
      equation += " " + line.fields[k];
    }
    SCOPED_TRACE(equation);
    setReal(REGISTER_T, "99");
    const calcRegister_t coefficientRegisters[4] = {REGISTER_T, REGISTER_Z, REGISTER_Y, REGISTER_X};
    for(int k = 0; k <= degree; k++) {
      setCoefficient(coefficientRegisters[k + 3 - degree], line.fields[k]);
    }
    temporaryInformation = TI_NO_INFO;
    ASSERT_EQ(runQuietly(cubic ? ITM_SLVC : ITM_SLVQ, NOPARAM), ERROR_NONE);
    EXPECT_EQ(temporaryInformation, cubic ? TI_ROOTS3 : TI_ROOTS2);
    const calcRegister_t rootRegisters[3] = {REGISTER_X, REGISTER_Y, REGISTER_Z};
    bool complexCoefficients = false;
    for(int k = 0; k <= degree; k++) {
      complexCoefficients = complexCoefficients || line.fields[k].find(':') != std::string::npos;
    }
    for(int k = 0; k < degree; k++) {
      EXPECT_EQ(rootProblem(rootRegisters[k], line.fields[degree + 1 + k], complexCoefficients), "") << "root " << k + 1;
    }
    if(!cubic) {
      EXPECT_EQ(text(REGISTER_Z), "99") << "SLVQ drops Z";
    }
  }
}

// The closed forms that must come out exactly, and the flag a complex root
// switches on.
TEST_F(PolynomialSolvers, exactRootsAndTheComplexFlag) {
  setReal(REGISTER_T, "1");
  setReal(REGISTER_Z, "0");
  setReal(REGISTER_Y, "6");
  setReal(REGISTER_X, "20");
  ASSERT_EQ(runQuietly(ITM_SLVC, NOPARAM), ERROR_NONE);
  EXPECT_TRUE(referenceAccuracy::exactly(REGISTER_X, "-2")) << "x^3 + 6x + 20: " << describe(REGISTER_X);
  EXPECT_TRUE(getSystemFlag(FLAG_CPXRES)) << "the complex pair switches on complex results";

  systemFlags::setFlag(FLAG_CPXRES, false);
  setReal(REGISTER_Z, "1");
  setReal(REGISTER_Y, "-3");
  setReal(REGISTER_X, "2");
  ASSERT_EQ(runQuietly(ITM_SLVQ, NOPARAM), ERROR_NONE);
  EXPECT_EQ(describe(REGISTER_X) + " " + describe(REGISTER_Y), "Real 2 Real 1");
  EXPECT_FALSE(getSystemFlag(FLAG_CPXRES)) << "real roots leave the flag";
}

// Refusals leave the stack as it was.
TEST_F(PolynomialSolvers, zeroLeadingCoefficientsAndWrongTypesAreRefused) {
  struct Case {
    int16_t item;
    const char *t, *z, *y, *x;
    uint8_t error;
  };
  const Case cases[] = {
    {ITM_SLVQ, "5", "0", "0", "3", ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
    {ITM_SLVC, "0", "0", "0", "3", ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
    {ITM_SLVQ, "5", "1", "2", "date", ERROR_INVALID_DATA_TYPE_FOR_OP},
    {ITM_SLVC, "string", "1", "2", "3", ERROR_INVALID_DATA_TYPE_FOR_OP},
  };
  for(const Case &c : cases) {
    const calcRegister_t registers[4] = {REGISTER_T, REGISTER_Z, REGISTER_Y, REGISTER_X};
    const char *values[4] = {c.t, c.z, c.y, c.x};
    for(int k = 0; k < 4; k++) {
      if(std::string(values[k]) == "date") {
        registerValues::setSeconds(registers[k], dtDate, "63000000000");
      }
      else if(std::string(values[k]) == "string") {
        setString(registers[k], "abc");
      }
      else {
        setReal(registers[k], values[k]);
      }
    }
    std::string before;
    for(calcRegister_t r : registers) {
      before += describe(r) + " ";
    }
    EXPECT_EQ(runQuietly(c.item, NOPARAM), c.error) << c.item << " " << c.t << " " << c.z << " " << c.y << " " << c.x;
    std::string after;
    for(calcRegister_t r : registers) {
      after += describe(r) + " ";
    }
    EXPECT_EQ(after, before);
  }
}

// The order of the roots: a table of pairs, the first before the second.
TEST(CmplxSortCompare, ordersRootsAsTheStackShowsThem) {
  struct Case {
    const char *aRe, *aIm, *bRe, *bIm;
  };
  const Case before[] = {
    {"5", "0", "1", "1"},       // a real root before a complex one
    {"1", "0", "0", "0"},       // a non-zero root before zero
    {"0", "0", "NaN", "NaN"},   // zero before NaN
    {"1", "0", "2", "0"},       // the smaller modulus first
    {"1", "0", "-1", "0"},      // equal moduli: non-negative real part first
    {"1", "1", "1", "-1"},      // then a non-negative imaginary part
    {"-1", "1", "-1", "-1"},
    {"0.6", "0.8", "0.8", "0.6"},   // equal moduli and signs: the smaller real part
  };
  for(const Case &c : before) {
    cmplxPair a, b;
    stringToReal(&a.r, c.aRe, &ctxtReal75);
    stringToReal(&a.i, c.aIm, &ctxtReal75);
    stringToReal(&b.r, c.bRe, &ctxtReal75);
    stringToReal(&b.i, c.bIm, &ctxtReal75);
    EXPECT_EQ(cmplxSortCompare(&a, &b), -1) << c.aRe << "," << c.aIm << " before " << c.bRe << "," << c.bIm;
    EXPECT_EQ(cmplxSortCompare(&b, &a), 1) << c.bRe << "," << c.bIm << " after " << c.aRe << "," << c.aIm;
    EXPECT_EQ(cmplxSortCompare(&a, &a), 0);
  }
  real_t re, im;
  stringToReal(&re, "0", &ctxtReal75);
  stringToReal(&im, "-2", &ctxtReal75);
  chsComplex(&re, &im);
  EXPECT_TRUE(realIsNegative(&re) && realIsZero(&re)) << "the sign of zero flips too";
  EXPECT_FALSE(realIsNegative(&im));
}

}  // namespace
