// The circular functions SIN, COS and TAN: exact results at the marks of
// each angular mode, the tag of a real winning over the current mode, long
// integers reduced by a turn, the domain rule of TAN, special values,
// complex arguments, matrices, and accuracy against references from
// Python's decimal module (tests/data/circular/circular.txt, made by the
// script beside it).
#include "support/calculatorFixture.h"
#include "support/referenceAccuracy.h"
#include "support/registerValues.h"

#include "settings/config.h"
#include "constants.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/memory.h"
#include "core/registerValueConversions.h"
#include "mathematics/circularFunctions.h"
#include "mathematics/rounding.h"
#include "mathematics/comparisonReals.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using referenceAccuracy::exactly;
using referenceAccuracy::FixtureLine;
using referenceAccuracy::fixtureFileLines;
using referenceAccuracy::near;
using referenceAccuracy::partText;
using registerValues::setComplex;
using registerValues::setLongInteger;

// Runs the items on register X from one known start: 34 digits, degrees, FLAG_SPCRES and
// FLAG_CPXRES clear, no error. Tests switch modes and flags freely, since SetUp sets these again
// before the next one, but inside a loop they must reset what an earlier pass changed.
class CircularFunctions : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    significantDigits = 34;
    currentAngularMode = amDegree;
    clearSystemFlag(FLAG_SPCRES);
    clearSystemFlag(FLAG_CPXRES);
    lastErrorCode = ERROR_NONE;
    // Read last, so that long integers allocated by the base class's SetUp do not count as leaks
    // in TearDown.
    gmpBytesBefore = gmpMemInBytes;
  }

  void TearDown() override {
    clearSystemFlag(FLAG_SPCRES);
    EXPECT_EQ(gmpMemInBytes, gmpBytesBefore) << "a long integer was not freed";
    EXPECT_EQ(bugScreenCount, 0u) << "a bug screen was opened";
  }

  size_t gmpBytesBefore = 0;

  // Turns the mode word of a reference line into an angular mode. A name other than rad, deg and
  // grad falls through to multiples of pi, so a new mode in the reference file needs its own
  // branch here.
  static uint32_t modeOf(const std::string &name) {
    return name == "rad" ? amRadian : name == "deg" ? amDegree : name == "grad" ? amGrad : amMultPi;
  }
};

// One angle with its exact result. The mode becomes the current mode, while the tag belongs to the
// angle itself; amNone leaves the angle to the current mode.
struct MarkCase {
  void (*item)(uint16_t);
  uint8_t mode;
  uint32_t tag;
  const char *argument;
  const char *expected;
};

TEST_F(CircularFunctions, ExactResultsAtTheMarks) {
  // The huge arguments check that whole turns are removed without loss. For 1.2E301 degrees: 1000
  // mod 360 is 280, and multiplying by ten again gives 2800 mod 360 = 280, so any power of ten
  // from 1000 up leaves 280. Then 12 * 280 = 3360, which leaves 120, and the cosine is -0.5.
  const MarkCase cases[] = {
    {fnSin, amDegree, amNone, "30", "0.5"},
    {fnSin, amDegree, amNone, "180", "0"},
    {fnSin, amDegree, amNone, "-90", "-1"},
    {fnCos, amDegree, amNone, "90", "0"},
    {fnCos, amDegree, amNone, "180", "-1"},
    {fnCos, amDegree, amNone, "60", "0.5"},
    {fnTan, amDegree, amNone, "45", "1"},
    {fnTan, amDegree, amNone, "-45", "-1"},
    {fnTan, amDegree, amNone, "135", "-1"},
    {fnTan, amDegree, amNone, "180", "0"},
    {fnCos, amGrad, amNone, "100", "0"},
    {fnSin, amGrad, amNone, "300", "-1"},
    {fnTan, amGrad, amNone, "50", "1"},
    {fnSin, amMultPi, amNone, "1", "0"},
    {fnCos, amMultPi, amNone, "1", "-1"},
    {fnSin, amMultPi, amNone, "0.5", "1"},
    {fnSin, amMultPi, amNone, "1E20", "0"},
    {fnSin, amRadian, amDegree, "720", "0"},     // the tag wins over the mode
    {fnCos, amDegree, amGrad, "200", "-1"},
    {fnSin, amDegree, amNone, "3.6E30", "0"},    // a multiple of 360
    {fnSin, amDegree, amNone, "0", "0"},
    {fnCos, amDegree, amNone, "0", "1"},
    {fnSin, amDegree, amNone, "270", "-1"},
    {fnCos, amDegree, amNone, "360", "1"},
    {fnSin, amDegree, amNone, "-720", "0"},
    {fnCos, amDegree, amNone, "-720", "1"},
    {fnSin, amDegree, amNone, "150", "0.5"},
    {fnCos, amDegree, amNone, "1.2E301", "-0.5"},   // 120 degrees beyond a multiple of 360
    {fnSin, amGrad, amNone, "5E2000", "0"},         // a multiple of 400
  };
  // exact in every rounding mode, where the short path must leave them to
  // the exact route whenever its interval straddles the exact value
  for(uint8_t rounding = RM_HALF_EVEN; rounding <= RM_FLOOR; rounding++) {
    // The loop takes the rounding modes as consecutive numbers from RM_HALF_EVEN to RM_FLOOR. The
    // arguments have few digits, so storing them is exact in whichever mode is set.
    setRoundingMode(rounding);
    for(const MarkCase &c : cases) {
      currentAngularMode = c.mode;
      lastErrorCode = ERROR_NONE;
      setReal(REGISTER_X, c.argument, c.tag);
      c.item(NOPARAM);
      EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.argument;
      EXPECT_TRUE(exactly(REGISTER_X, c.expected)) << c.argument << " in mode " << (int)c.mode << " rounding " << (int)rounding
                                                   << " gave " << text(REGISTER_X);
      // The tag of the argument must not survive: the cosine of 200 grad is the number -1, not an
      // angle of -1 grad.
      EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amNone) << "the result is a plain number";
    }
  }
  // SetUp of this class does not set the rounding mode, so it is put back here. The checks in the
  // loop are EXPECT and not ASSERT, because a failing ASSERT would leave the test before this
  // line.
  setRoundingMode(RM_HALF_EVEN);
}

// An angle tagged D.MS is held in degrees: its sine is the sine of those
// degrees, on the short path as on the exact route.
TEST_F(CircularFunctions, DmsAnglesAreDegrees) {
  // The values would differ if the digits were taken as degrees, minutes and seconds: 12.5 would
  // then be 12 degrees 50 minutes instead of twelve and a half degrees.
  const char *angles[] = {"30", "12.5", "1E-20", "359.9999", "1E300"};
  for(const char *a : angles) {
    for(void (*item)(uint16_t) : {fnSin, fnCos, fnTan}) {
      setReal(REGISTER_X, a, amDegree);
      item(NOPARAM);
      const std::string degrees = text(REGISTER_X);
      // The first call has replaced X with its result, so the argument is stored afresh. Comparing
      // the texts asks for the same digits, not merely for nearby values.
      setReal(REGISTER_X, a, amDMS);
      item(NOPARAM);
      EXPECT_EQ(text(REGISTER_X), degrees) << a;
    }
  }
}

TEST_F(CircularFunctions, SinOfPiInRadiansIsTheRemainderOfThe34DigitPi) {
  currentAngularMode = amRadian;
  // This is pi rounded up at the 34th digit, so it lies just above pi and the sine is negative.
  // For so small a distance d the sine equals d, as the cubic term is near 1E-103. Getting 34
  // correct digits of d needs about 68 digits of pi in the reduction, because the first 34 cancel.
  setReal(REGISTER_X, "3.141592653589793238462643383279503");
  fnSin(NOPARAM);
  // pi - 3.141592653589793238462643383279503, worked out by hand
  EXPECT_EQ(text(REGISTER_X), "-1.158028306006248941790250554076922E-34");
}

TEST_F(CircularFunctions, LongIntegersAreReducedByATurnOfTheCurrentMode) {
  currentAngularMode = amDegree;
  setLongInteger(REGISTER_X, "720");
  fnSin(NOPARAM);
  EXPECT_TRUE(exactly(REGISTER_X, "0")) << text(REGISTER_X);
  // The number has far more than 34 digits. Rounding it to a real before the reduction would drop
  // the final 90 and give the sine of a whole number of turns, 0 instead of 1.
  setLongInteger(REGISTER_X, "360000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000090");
  fnSin(NOPARAM);  // 36E103 + 90 degrees: the sine of 90
  EXPECT_TRUE(exactly(REGISTER_X, "1")) << text(REGISTER_X);
}

TEST_F(CircularFunctions, TanAtAZeroCosineIsOutsideTheDomain) {
  const char *arguments[] = {"90", "270", "-90", "450"};
  for(const char *argument : arguments) {
    // The previous pass leaves FLAG_SPCRES set, and with it set the item would return NaN instead
    // of the error.
    clearSystemFlag(FLAG_SPCRES);
    lastErrorCode = ERROR_NONE;
    setReal(REGISTER_X, argument);
    // The details of the error go to the console, so the capture must start before the call and
    // end before the text is searched.
    testing::internal::CaptureStdout();
    fnTan(NOPARAM);
    const std::string details = testing::internal::GetCapturedStdout();
    EXPECT_EQ(lastErrorCode, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN) << argument;
    EXPECT_NE(details.find("In function tanReal:"), std::string::npos) << details;
    // The message names the pole as plus or minus 90 degrees for each of these arguments, 270 and
    // 450 included.
    EXPECT_NE(details.find("X = \u00b190\u00b0"), std::string::npos) << details;  // the console writes UTF-8
    EXPECT_EQ(text(REGISTER_X), argument) << "X is left as it was";

    setSystemFlag(FLAG_SPCRES);
    lastErrorCode = ERROR_NONE;
    // X is not stored again: the refused call left the argument in place, and this second call
    // works on it.
    fnTan(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_EQ(text(REGISTER_X), "NaN") << argument;
  }
}

// FLAG_SPCRES is still clear from SetUp, so here the NaN does not depend on the flag, unlike TAN
// at 90 degrees or SINC of an infinity.
TEST_F(CircularFunctions, InfinitiesGiveNaNWithoutAnError) {
  void (*items[])(uint16_t) = {fnSin, fnCos, fnTan};
  for(auto item : items) {
    for(const char *argument : {"Infinity", "-Infinity", "NaN"}) {
      lastErrorCode = ERROR_NONE;
      setReal(REGISTER_X, argument);
      item(NOPARAM);
      EXPECT_EQ(lastErrorCode, ERROR_NONE) << argument;
      EXPECT_EQ(text(REGISTER_X), "NaN") << argument;
    }
  }
}

TEST_F(CircularFunctions, OtherTypesAreRefused) {
  setString(REGISTER_X, "ab");
  fnSin(NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtString);
}

TEST_F(CircularFunctions, ShortIntegersAreAnglesInTheCurrentMode) {
  // The mode decides the result: 30 degrees give 0.5, while 30 radians would give about -0.988.
  currentAngularMode = amDegree;
  reallocateRegister(REGISTER_X, dtShortInteger, SHORT_INTEGER_SIZE_IN_BLOCKS, 10);
  *REGISTER_SHORT_INTEGER_DATA(REGISTER_X) = 30;
  fnSin(NOPARAM);
  EXPECT_TRUE(exactly(REGISTER_X, "0.5")) << text(REGISTER_X);
}

TEST_F(CircularFunctions, RealMatricesAreProcessedElementByElement) {
  currentAngularMode = amDegree;
  reallocateRegister(REGISTER_X, dtReal34Matrix, 2 * 4, amNone);
  // The shape has to match the two elements written below, which lie one after the other behind
  // the matrix header.
  REGISTER_MATRIX_HEADER(REGISTER_X)->matrixRows = 1;
  REGISTER_MATRIX_HEADER(REGISTER_X)->matrixColumns = 2;
  stringToReal34((real34_t *)(REGISTER_DATA(REGISTER_X) + 1), "0", &ctxtReal34);
  stringToReal34((real34_t *)(REGISTER_DATA(REGISTER_X) + 1) + 1, "90", &ctxtReal34);
  fnSin(NOPARAM);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtReal34Matrix);
  // The address is taken again after the call, so the test does not rely on the result lying where
  // the argument was.
  const real34_t *elements = (real34_t *)(REGISTER_DATA(REGISTER_X) + 1);
  real_t e0, e1;
  real34ToReal(&elements[0], &e0);
  real34ToReal(&elements[1], &e1);
  // A negative zero also counts as zero, so the sign is checked separately: the sine of 0 must be
  // +0.
  EXPECT_TRUE(realIsZero(&e0) && !realIsNegative(&e0)) << partText(&elements[0]);
  EXPECT_TRUE(realCompareEqual(&e1, const_1)) << partText(&elements[1]);
}

TEST_F(CircularFunctions, AccuracyAgainstReferences) {
  const std::vector<FixtureLine> lines = fixtureFileLines(TEST_SOURCE_DIR "/data/circular/circular.txt");
  // Without a lower limit, an empty or shortened reference file would let the loop pass with
  // little or nothing checked.
  ASSERT_GE(lines.size(), 100u);
  for(const FixtureLine &line : lines) {
    lastErrorCode = ERROR_NONE;
    // The number of fields tells the two kinds of line apart. Four fields are the real and
    // imaginary parts of the argument and then of the result; otherwise they are mode, argument
    // and result.
    if(line.fields.size() == 4) {  // csin, ccos, ctan
      currentAngularMode = amDegree;  // complex arguments are always radians
      setComplex(REGISTER_X, line.fields[0].c_str(), line.fields[1].c_str());
      (line.name == "csin" ? fnSin : line.name == "ccos" ? fnCos : fnTan)(NOPARAM);
      EXPECT_EQ(lastErrorCode, ERROR_NONE);
      // ASSERT, because the imaginary part is read at re + 1, which would lie beyond the data of a
      // plain real.
      ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtComplex34) << line.name;
      const real34_t *re = REGISTER_REAL34_DATA(REGISTER_X);
      EXPECT_TRUE(near(re, line.fields[2])) << line.name << " " << line.fields[0] << " " << line.fields[1] << " re " << partText(re) << " expected " << line.fields[2];
      EXPECT_TRUE(near(re + 1, line.fields[3])) << line.name << " " << line.fields[0] << " " << line.fields[1] << " im " << partText(re + 1) << " expected " << line.fields[3];
      continue;
    }
    currentAngularMode = (uint8_t)modeOf(line.fields[0]);
    // Stored without a tag, so the mode just taken from the line applies.
    setReal(REGISTER_X, line.fields[1].c_str());
    (line.name == "sin" ? fnSin : line.name == "cos" ? fnCos : fnTan)(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtReal34);
    EXPECT_TRUE(near(REGISTER_REAL34_DATA(REGISTER_X), line.fields[2])) << line.name << " " << line.fields[0] << " " << line.fields[1] << " gave " << text(REGISTER_X) << " expected " << line.fields[2];
  }
}

TEST_F(CircularFunctions, InverseFunctionsGiveAnglesInTheCurrentMode) {
  const struct { void (*item)(uint16_t); uint8_t mode; const char *argument; const char *expected; } cases[] = {
    {fnArcsin, amDegree, "0.5", "30"},
    {fnArcsin, amGrad, "-1", "-100"},
    {fnArccos, amRadian, "0", "1.570796326794896619231321691639751"},
    {fnArccos, amDegree, "-1", "180"},
    {fnArctan, amGrad, "1", "50"},
    {fnArctan, amMultPi, "-1", "-0.25"},
    {fnArctan, amRadian, "1E-20", "1E-20"},
  };
  for(const auto &c : cases) {
    currentAngularMode = c.mode;
    lastErrorCode = ERROR_NONE;
    setReal(REGISTER_X, c.argument);
    c.item(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.argument;
    ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtReal34);
    EXPECT_TRUE(near(REGISTER_REAL34_DATA(REGISTER_X), c.expected)) << c.argument << " gave " << text(REGISTER_X);
    // Unlike SIN, COS and TAN, whose results are plain numbers, these items return an angle, and
    // the tag keeps its unit if the current mode changes later.
    EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)c.mode) << "tagged with the current mode";
  }
  currentAngularMode = amRadian;
  setReal(REGISTER_X, "1");
  fnArccos(NOPARAM);
  // Checked without tolerance, as the arc cosine of 1 is exactly 0 even in radians.
  EXPECT_TRUE(exactly(REGISTER_X, "0")) << text(REGISTER_X);
}

// Outside -1 to 1 the items look first at FLAG_CPXRES for a complex result, then at FLAG_SPCRES
// for NaN, and otherwise report the domain error. Each pass goes through these cases from the last
// to the first by setting one more flag at a time.
TEST_F(CircularFunctions, InverseDomainRulesInTheirOrder) {
  for(auto item : {fnArcsin, fnArccos}) {
    const char *function = item == fnArcsin ? "In function arcsinReal:" : "In function arccosReal:";
    clearSystemFlag(FLAG_CPXRES);
    clearSystemFlag(FLAG_SPCRES);
    lastErrorCode = ERROR_NONE;
    setReal(REGISTER_X, "1.0000000001");
    testing::internal::CaptureStdout();
    item(NOPARAM);
    const std::string details = testing::internal::GetCapturedStdout();
    EXPECT_EQ(lastErrorCode, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);
    EXPECT_NE(details.find(function), std::string::npos) << details;
    EXPECT_NE(details.find("|X| > 1"), std::string::npos) << details;
    EXPECT_NE(details.find("and CPXRES is not set!"), std::string::npos) << details;
    EXPECT_EQ(text(REGISTER_X), "1.0000000001");

    setSystemFlag(FLAG_SPCRES);
    lastErrorCode = ERROR_NONE;
    // X still holds 1.0000000001, because the refused call did not change it.
    item(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_EQ(text(REGISTER_X), "NaN");

    setSystemFlag(FLAG_CPXRES);  // the complex result comes first
    // A new argument is needed, as X now holds NaN. FLAG_SPCRES stays set, so the complex result
    // shows which flag takes precedence.
    setReal(REGISTER_X, "2");
    item(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtComplex34);
    const real34_t *re = REGISTER_REAL34_DATA(REGISTER_X);
    real34_t im;
    // Only the size of the imaginary part is compared, since its sign depends on the branch
    // chosen: ln(2 + 1.732) is about 1.317 either way.
    real34CopyAbs(&im, re + 1);
    // asin 2 = pi/2 -+ i ln(2 + sqrt 3), acos 2 = 0 +- i ln(2 + sqrt 3)
    if(item == fnArcsin) {
      EXPECT_TRUE(near(re, "1.570796326794896619231321691639751")) << partText(re);
    }
    else {
      EXPECT_TRUE(real34IsZero(re)) << partText(re);
    }
    EXPECT_TRUE(near(&im, "1.316957896924816708625046347307968")) << partText(re + 1);
    clearSystemFlag(FLAG_CPXRES);
  }

  // The arc tangent has a limit here, yet without FLAG_SPCRES the infinity is a domain error. With
  // the flag set the same X gives the limit, -90 in degrees.
  setReal(REGISTER_X, "-Infinity");
  clearSystemFlag(FLAG_SPCRES);
  lastErrorCode = ERROR_NONE;
  testing::internal::CaptureStdout();
  fnArctan(NOPARAM);
  const std::string details = testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);
  EXPECT_NE(details.find("In function arctanReal:"), std::string::npos) << details;
  setSystemFlag(FLAG_SPCRES);
  lastErrorCode = ERROR_NONE;
  currentAngularMode = amDegree;
  fnArctan(NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_TRUE(near(REGISTER_REAL34_DATA(REGISTER_X), "-90")) << text(REGISTER_X);
}

TEST_F(CircularFunctions, InverseFunctionsOfComplexNumbers) {
  // Values worked out with Python's decimal module at 60 digits (series of
  // atan, ln, square roots) when this test was written.
  const struct { void (*item)(uint16_t); const char *rRe; const char *rIm; } cases[] = {
    {fnArcsin, "0.6662394324925152551040048959777927", "1.061275061905035652033018916213573"},
    {fnArccos, "0.9045568943023813641273167956619587", "-1.061275061905035652033018916213573"},
    {fnArctan, "1.017221967897851367722788961550483", "0.4023594781085250936501898333065469"},
  };
  // The expected values can be checked against each other: arcsin and arccos of 1 + i add up to
  // pi/2, so their real parts sum to 1.5707963 and their imaginary parts cancel.
  for(const auto &c : cases) {
    lastErrorCode = ERROR_NONE;
    currentAngularMode = amDegree;  // complex results are radians whatever the mode
    setComplex(REGISTER_X, "1", "1");
    c.item(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtComplex34);
    const real34_t *re = REGISTER_REAL34_DATA(REGISTER_X);
    EXPECT_TRUE(near(re, c.rRe)) << partText(re);
    EXPECT_TRUE(near(re + 1, c.rIm)) << partText(re + 1);
  }
}

TEST_F(CircularFunctions, SincAndSincpi) {
  currentAngularMode = amDegree;  // an untagged real is radians for sinc
  setReal(REGISTER_X, "0");
  fnSinc(NOPARAM);
  EXPECT_TRUE(exactly(REGISTER_X, "1")) << text(REGISTER_X);
  // Shows that the current mode is ignored: sin(1)/1 in radians is 0.841, whereas one degree would
  // have a sine of only 0.017.
  setReal(REGISTER_X, "1");
  fnSinc(NOPARAM);
  EXPECT_TRUE(near(REGISTER_REAL34_DATA(REGISTER_X), "0.8414709848078965066525023216302990")) << text(REGISTER_X);
  setReal(REGISTER_X, "180", amDegree);  // pi only to 39 digits: tiny, not 0
  fnSinc(NOPARAM);
  real_t r;
  real34ToReal(REGISTER_REAL34_DATA(REGISTER_X), &r);
  EXPECT_FALSE(realIsZero(&r)) << text(REGISTER_X);
  EXPECT_EQ(real34GetExponent(REGISTER_REAL34_DATA(REGISTER_X)) < -30, true) << text(REGISTER_X);

  // sin(pi/2) divided by pi/2 is 2/pi, about 0.6366.
  setReal(REGISTER_X, "0.5");
  fnSincpi(NOPARAM);
  EXPECT_TRUE(near(REGISTER_REAL34_DATA(REGISTER_X), "0.6366197723675813430755350534900574")) << text(REGISTER_X);
  // The type matters for whole numbers: the long integer 3 must give exactly 0, while the real 3
  // further down is expected to leave a nonzero remainder.
  setLongInteger(REGISTER_X, "3");
  fnSincpi(NOPARAM);
  EXPECT_TRUE(exactly(REGISTER_X, "0")) << text(REGISTER_X);
  setReal(REGISTER_X, "3");
  fnSincpi(NOPARAM);
  real34ToReal(REGISTER_REAL34_DATA(REGISTER_X), &r);
  EXPECT_FALSE(realIsZero(&r)) << text(REGISTER_X);
  setComplex(REGISTER_X, "2", "0");
  fnSincpi(NOPARAM);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtComplex34);
  EXPECT_TRUE(real34IsZero(REGISTER_REAL34_DATA(REGISTER_X)) && real34IsZero(REGISTER_REAL34_DATA(REGISTER_X) + 1));
  // At zero the quotient would be 0/0, so the limit 1 is expected, and the result stays complex.
  setComplex(REGISTER_X, "0", "0");
  fnSinc(NOPARAM);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtComplex34);
  EXPECT_EQ(partText(REGISTER_REAL34_DATA(REGISTER_X)), "1");

  for(auto item : {fnSinc, fnSincpi}) {
    // The pass for fnSinc ends with FLAG_SPCRES set, which would hide the error expected from
    // fnSincpi.
    clearSystemFlag(FLAG_SPCRES);
    lastErrorCode = ERROR_NONE;
    setReal(REGISTER_X, "-Infinity");
    testing::internal::CaptureStdout();
    item(NOPARAM);
    const std::string details = testing::internal::GetCapturedStdout();
    EXPECT_EQ(lastErrorCode, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);
    EXPECT_NE(details.find(item == fnSinc ? "In function sincReal:" : "In function sincpiReal:"), std::string::npos) << details;
    setSystemFlag(FLAG_SPCRES);
    lastErrorCode = ERROR_NONE;
    // Works on the -Infinity left by the refused call. The sine stays bounded while the divisor
    // grows, so the limit is 0.
    item(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_TRUE(exactly(REGISTER_X, "0")) << text(REGISTER_X);
  }
}

}  // namespace
