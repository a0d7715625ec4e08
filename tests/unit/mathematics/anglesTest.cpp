// Angle conversions: every pair of modes, the exact marks of a half turn,
// the precision of pi at each tier, the D.MS notation with its carries, the
// ->mode items, DRG and the octants of infinite complex numbers.
//
// Reference values were computed with mpmath at 1200 digits and rounded
// half-even to the digits shown (34 for stored reals; 39, 75 and 1071 for
// the constants), for example
//   mp.dps = 1200; Context(prec=34).plus(Decimal(nstr(x * pi / 180, 64)))
// The conversions of stored reals run at 39 digits with 39-digit constants
// and are rounded to 34 digits, so they must match to the last digit.
#include "support/calculatorFixture.h"
#include "support/dateTimeRegisters.h"
#include "support/registerValues.h"

#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "mathematics/angles.h"
#include "mathematics/comparisonReals.h"

#include <string>

namespace {

using registerValues::setComplex;

// Pi rounded to 34 digits: it goes on 9502 88..., so the last digit becomes 3. It serves both as
// an expected result and as an input.
const char *const PI34 = "3.141592653589793238462643383279503";

const char *const PI1071 =
    "3.14159265358979323846264338327950288419716939937510582097494459230781"
    "6406286208998628034825342117067982148086513282306647093844609550582231"
    "7253594081284811174502841027019385211055596446229489549303819644288109"
    "7566593344612847564823378678316527120190914564856692346034861045432664"
    "8213393607260249141273724587006606315588174881520920962829254091715364"
    "3678925903600113305305488204665213841469519415116094330572703657595919"
    "5309218611738193261179310511854807446237996274956735188575272489122793"
    "8183011949129833673362440656643086021394946395224737190702179860943702"
    "7705392171762931767523846748184676694051320005681271452635608277857713"
    "4275778960917363717872146844090122495343014654958537105079227968925892"
    "3542019956112129021960864034418159813629774771309960518707211349999998"
    "3729780499510597317328160963185950244594553469083026425223082533446850"
    "3526193118817101000313783875288658753320838142061717766914730359825349"
    "0428755468731159562863882353787593751957781857780532171226806613001927"
    "8766111959092164201989380952572010654858632788659361533818279682303019"
    "5203530185296899577362";

// Half of PI1071 digit for digit: the tails 899577362 and 449788681 agree. It is the expected
// value of 100 grads in radians.
const char *const PI_ON_2_1071 =
    "1.57079632679489661923132169163975144209858469968755291048747229615390"
    "8203143104499314017412671058533991074043256641153323546922304775291115"
    "8626797040642405587251420513509692605527798223114744774651909822144054"
    "8783296672306423782411689339158263560095457282428346173017430522716332"
    "4106696803630124570636862293503303157794087440760460481414627045857682"
    "1839462951800056652652744102332606920734759707558047165286351828797959"
    "7654609305869096630589655255927403723118998137478367594287636244561396"
    "9091505974564916836681220328321543010697473197612368595351089930471851"
    "3852696085881465883761923374092338347025660002840635726317804138928856"
    "7137889480458681858936073422045061247671507327479268552539613984462946"
    "1771009978056064510980432017209079906814887385654980259353605674999999"
    "1864890249755298658664080481592975122297276734541513212611541266723425"
    "1763096559408550500156891937644329376660419071030858883457365179912674"
    "5214377734365579781431941176893796875978890928890266085613403306500963"
    "9383055979546082100994690476286005327429316394329680766909139841151509"
    "7601765092648449788681";

real34_t r34(const char *text) {
  real34_t x;
  stringToReal34(&x, text, &ctxtReal34);
  return x;
}

// The characters are copied into the returned std::string, so the result outlives the local
// buffer.
std::string str34(const real34_t &x) {
  char buffer[REAL34_STRING_LENGTH];
  return real34ToString(&x, buffer);
}

// A real1071 holding text exactly.
void setReal1071(real1071_t *x, const char *text) {
  // Works on a copy, so that raising the digit count does not change the shared context.
  realContext_t ctx = ctxtReal1071;
  ctx.digits = 1075;
  stringToReal((real_t *)x, text, &ctx);
}

std::string str1071(const real1071_t &x) {
  // The 20 extra bytes leave room for sign, point, exponent and terminator. The buffer is static,
  // but each call returns its own std::string, so two calls in one comparison do not disturb each
  // other.
  static char buffer[1071 + 20];
  return realToString((const real_t *)&x, buffer);
}

// The current mode and DRG_Cycling are globals that the conversions read and the tests change, so
// both are set to known values before and after each test.
class AnglesTest : public CalculatorTest {
protected:
  void SetUp() override {
    // The base set-up runs first, so the two values below hold whatever it leaves behind.
    CalculatorTest::SetUp();
    currentAngularMode = amDegree;
    DRG_Cycling = 0;
  }
  void TearDown() override {
    currentAngularMode = amDegree;
    DRG_Cycling = 0;
  }

  // Compares the printed text, so trailing zeros count: 180 and 180.000 are different here, unlike
  // with real34CompareEqual. A failed ASSERT_EQ leaves this helper but not the calling test, which
  // goes on with its next statement.
  static void expectReal(calcRegister_t regist, const char *expected, uint32_t tag) {
    ASSERT_EQ(getRegisterDataType(regist), (uint32_t)dtReal34);
    EXPECT_EQ(text(regist), expected);
    EXPECT_EQ(getRegisterTag(regist), tag);
  }

  // Goes through a temporary long integer, which must be initialised before the value is stored
  // and freed after the register conversion has read it.
  static void setLongInteger(calcRegister_t regist, int32_t value) {
    longInteger_t li;
    longIntegerInit(li);
    int32ToLongInteger(value, li);
    convertLongIntegerToLongIntegerRegister(li, regist);
    longIntegerFree(li);
  }
};

// ---------------------------------------------------------------------------
// Every pair of modes, through the conversion of stored reals
// ---------------------------------------------------------------------------

struct ConversionCase {
  // Both x and expected are parsed with r34, so they should have no more than 34 digits; further
  // ones would be rounded away before the comparison.
  const char *x;
  uint32_t    from;
  uint32_t    to;
  const char *expected;
};

const ConversionCase conversionCases[] = {
  {"1",     amRadian, amGrad,   "63.66197723675813430755350534900574"},
  {"1",     amRadian, amDegree, "57.29577951308232087679815481410517"},
  {"1",     amRadian, amDMS,    "57.29577951308232087679815481410517"},
  {"1",     amRadian, amMultPi, "0.3183098861837906715377675267450287"},
  {"1",     amGrad,   amRadian, "0.01570796326794896619231321691639751"},
  {"1",     amGrad,   amDegree, "0.9"},
  {"1",     amGrad,   amMultPi, "0.005"},
  {"1",     amDegree, amRadian, "0.01745329251994329576923690768488613"},
  {"1",     amDMS,    amRadian, "0.01745329251994329576923690768488613"},
  {"1",     amDegree, amGrad,   "1.111111111111111111111111111111111"},
  {"1",     amDegree, amMultPi, "0.005555555555555555555555555555555556"},
  {"1",     amMultPi, amRadian, PI34},
  {"1",     amMultPi, amGrad,   "200"},
  {"1",     amMultPi, amDegree, "180"},
  // Negative angles keep their sign through every pair.
  {"-0.75", amRadian, amGrad,   "-47.74648292756860073066512901175431"},
  {"-0.75", amRadian, amDegree, "-42.97183463481174065759861611057888"},
  {"-0.75", amRadian, amMultPi, "-0.2387324146378430036533256450587715"},
  {"-0.75", amGrad,   amRadian, "-0.01178097245096172464423491268729814"},
  {"-0.75", amGrad,   amDegree, "-0.675"},
  {"-0.75", amGrad,   amMultPi, "-0.00375"},
  {"-0.75", amDegree, amRadian, "-0.01308996938995747182692768076366460"},
  {"-0.75", amDegree, amGrad,   "-0.8333333333333333333333333333333333"},
  {"-0.75", amDegree, amMultPi, "-0.004166666666666666666666666666666667"},
  {"-0.75", amMultPi, amRadian, "-2.356194490192344928846982537459627"},
  {"-0.75", amMultPi, amGrad,   "-150"},
  {"-0.75", amMultPi, amDegree, "-135"},
  // D.MS holds decimal degrees: between it and degrees nothing changes.
  {"12.5125", amDMS,    amDegree, "12.5125"},
  {"12.5125", amDegree, amDMS,    "12.5125"},
  // A mode converted to itself is left as it is.
  {"-3.25", amGrad, amGrad, "-3.25"},
};

TEST_F(AnglesTest, ConvertsBetweenEveryPairOfModes) {
  for(const ConversionCase &c : conversionCases) {
    real34_t angle = r34(c.x);
    // The conversion overwrites its argument, so each case parses a new value.
    convertAngle34FromTo(&angle, c.from, c.to);
    const real34_t expected = r34(c.expected);
    // Compares numerically: the number of trailing zeros is free, but a difference in the 34th
    // digit fails.
    EXPECT_TRUE(real34CompareEqual(&angle, &expected)) << c.x << " from " << c.from << " to " << c.to << ": " << str34(angle);
  }
}

// A half turn is exactly 180 degrees, pi radians, 200 grads and 1 multiple of
// pi: converting any of these marks to another mode gives the other mark.
TEST_F(AnglesTest, HalfTurnMarksConvertExactly) {
  struct Mark { uint32_t mode; const char *value; };
  const Mark marks[] = {{amDegree, "180"}, {amDMS, "180"}, {amRadian, PI34}, {amGrad, "200"}, {amMultPi, "1"}};
  // Runs all 25 pairs, a mode with itself included. PI34 lies about 1.16E-34 above pi, which makes
  // 6.6E-33 in degrees. Neighbouring 34-digit values near 180 are 1E-31 apart, so the result
  // rounds to 180.
  for(const Mark &from : marks) {
    for(const Mark &to : marks) {
      real34_t angle = r34(from.value);
      convertAngle34FromTo(&angle, from.mode, to.mode);
      const real34_t expected = r34(to.value);
      EXPECT_TRUE(real34CompareEqual(&angle, &expected)) << from.value << " in " << from.mode << " to " << to.mode << ": " << str34(angle);
    }
  }
}

TEST_F(AnglesTest, NoneStandsForTheCurrentModeAndOtherCodesConvertNothing) {
  // The current mode is grads, so amNone as the source reads 100 as 100 grads, which is 90
  // degrees. As the target, below, it turns 90 degrees back into 100 grads.
  currentAngularMode = amGrad;
  real34_t angle = r34("100");
  convertAngle34FromTo(&angle, amNone, amDegree);
  const real34_t ninety = r34("90");
  EXPECT_TRUE(real34CompareEqual(&angle, &ninety)) << str34(angle);

  angle = r34("90");
  convertAngle34FromTo(&angle, amDegree, amNone);
  const real34_t hundred = r34("100");
  EXPECT_TRUE(real34CompareEqual(&angle, &hundred)) << str34(angle);

  currentAngularMode = amDMS;  // D.MS as the current mode converts as degrees
  angle = r34("180");
  convertAngle34FromTo(&angle, amNone, amMultPi);
  const real34_t one = r34("1");
  EXPECT_TRUE(real34CompareEqual(&angle, &one)) << str34(angle);

  // These codes are no angular modes. As source and as target they must leave the value alone, and
  // the text comparison also catches a change in the number of digits shown. The second call works
  // on what the first one left.
  for(uint32_t code : {(uint32_t)amSecond, (uint32_t)TM_HMS, 31u}) {
    angle = r34("1.25");
    convertAngle34FromTo(&angle, code, amRadian);
    EXPECT_EQ(str34(angle), "1.25") << code;
    convertAngle34FromTo(&angle, amRadian, code);
    EXPECT_EQ(str34(angle), "1.25") << code;
  }
}

// ---------------------------------------------------------------------------
// pi at each precision tier of the working conversions
// ---------------------------------------------------------------------------

TEST_F(AnglesTest, PiAndItsKinAtThirtyNineDigits) {
  real_t angle;
  char   buffer[REAL_STRING_LENGTH];

  int32ToReal(&angle, 1);
  convertAngleFromTo(&angle, amMultPi, amRadian, &ctxtReal39);
  // pi rounded to 39 digits ends in a zero, which the stored constant drops.
  decNumberReduce(&angle, &angle, &ctxtReal39);
  EXPECT_STREQ(realToString(&angle, buffer), "3.1415926535897932384626433832795028842");

  // At this tier the result is compared as text, so all 39 digits of 180/pi must agree, and below
  // those of 200/pi.
  int32ToReal(&angle, 1);
  convertAngleFromTo(&angle, amRadian, amDegree, &ctxtReal39);
  EXPECT_STREQ(realToString(&angle, buffer), "57.2957795130823208767981548141051703324");

  int32ToReal(&angle, 1);
  convertAngleFromTo(&angle, amRadian, amGrad, &ctxtReal39);
  EXPECT_STREQ(realToString(&angle, buffer), "63.6619772367581343075535053490057448138");
}

TEST_F(AnglesTest, PiAndItsKinAtSeventyFiveDigits) {
  real_t angle;
  char   buffer[REAL_STRING_LENGTH];

  // One multiple of pi gives pi itself at 75 digits. The digits go on 0628 62..., so the last one
  // shown is rounded up to 9.
  int32ToReal(&angle, 1);
  convertAngleFromTo(&angle, amMultPi, amRadian, &ctxtReal75);
  EXPECT_STREQ(realToString(&angle, buffer), "3.14159265358979323846264338327950288419716939937510582097494459230781640629");

  // 100 grads is pi/2 exactly: the product by 100 and the quotient by 100 round nothing.
  int32ToReal(&angle, 100);
  convertAngleFromTo(&angle, amGrad, amRadian, &ctxtReal75);
  EXPECT_STREQ(realToString(&angle, buffer), "1.57079632679489661923132169163975144209858469968755291048747229615390820314");

  // 1 radian is 180/pi degrees, through 90 / (pi/2) with two roundings:
  // within two units of the 75th digit.
  int32ToReal(&angle, 1);
  convertAngleFromTo(&angle, amRadian, amDegree, &ctxtReal75);
  real_t expected, difference, tolerance;
  stringToReal(&expected, "57.2957795130823208767981548141051703324054724665643215491602438612028471483", &ctxtReal75);
  // The operands agree in nearly all their digits, so the subtraction leaves just the small error.
  // It may have either sign, which is why its absolute value is compared.
  realSubtract(&difference, &angle, &expected, &ctxtReal75);
  stringToReal(&tolerance, "2E-73", &ctxtReal75);
  EXPECT_TRUE(realCompareAbsLessThan(&difference, &tolerance)) << realToString(&angle, buffer);
}

TEST_F(AnglesTest, PiAndItsKinAtTenSeventyOneDigits) {
  // In decNumber the context's digit count decides how many digits a result may take up. Results
  // computed with ctxtReal1071 therefore need a real1071_t behind the real_t pointer; a plain
  // real_t is for the smaller tiers.
  real1071_t angle, expected;

  int32ToReal((real_t *)&angle, 1);
  convertAngleFromTo((real_t *)&angle, amMultPi, amRadian, &ctxtReal1071);
  setReal1071(&expected, PI1071);
  EXPECT_EQ(str1071(angle), str1071(expected));

  int32ToReal((real_t *)&angle, 100);
  // 100 grads is a quarter turn, so this must give pi/2 to the last of the 1071 digits, without a
  // tolerance.
  convertAngleFromTo((real_t *)&angle, amGrad, amRadian, &ctxtReal1071);
  setReal1071(&expected, PI_ON_2_1071);
  EXPECT_EQ(str1071(angle), str1071(expected));

  // 180 degrees through 180 * (pi/2) / 90: pi within a unit of the last digit.
  int32ToReal((real_t *)&angle, 180);
  convertAngleFromTo((real_t *)&angle, amDegree, amRadian, &ctxtReal1071);
  setReal1071(&expected, PI1071);
  real1071_t difference;
  realSubtract((real_t *)&difference, (real_t *)&angle, (real_t *)&expected, &ctxtReal1071);
  real_t tolerance;
  // One unit of the last digit of pi is 1E-1070 here. The comparison is strictly less than, so the
  // bound lies slightly above it and an error of exactly one unit still passes.
  stringToReal(&tolerance, "1.01E-1070", &ctxtReal39);
  EXPECT_TRUE(realCompareAbsLessThan((real_t *)&difference, &tolerance));
}

// ---------------------------------------------------------------------------
// D.MS notation
// ---------------------------------------------------------------------------

struct TextCase {
  const char *in;
  const char *out;
};

// In D.MS notation the first two decimals are minutes and the next two are seconds: 12.3045 is 12
// + 30/60 + 45/3600 = 12.5125 degrees. Fields of 60 or more are accepted: 0.5975 is 59 minutes 75
// seconds, or 3615/3600 = 1.00416... degrees.
TEST_F(AnglesTest, DmsToDegreesWithOneCarryEach) {
  const TextCase cases[] = {
    {"12.3045",  "12.5125"},
    {"-12.3045", "-12.5125"},
    {"1.3090",   "1.525"},   // 90 seconds carry into the minutes
    {"1.5960",   "2"},       // 60 seconds make a minute, and 60 minutes a degree
    {"0.5975",   "1.004166666666666666666666666666667"},
    {"0.0036",   "0.01"},    // 36 seconds
    {"0",        "0"},
  };
  for(const TextCase &c : cases) {
    real34_t value = r34(c.in);
    // Source and destination are the same variable, so the conversion also has to work in place.
    real34FromDmsToDeg(&value, &value);
    const real34_t expected = r34(c.out);
    EXPECT_TRUE(real34CompareEqual(&value, &expected)) << c.in << ": " << str34(value);
    // The sign is checked on its own because a negative zero compares equal to zero.
    EXPECT_EQ(real34IsNegative(&value), real34IsNegative(&expected)) << c.in;
  }
}

// The fraction is multiplied by 60 twice: 0.5125 degrees is 30.75 minutes, and 0.75 minutes is 45
// seconds, so 12.5125 becomes 12.3045. Seconds that round up to 60 must not stay in the result as
// 60, but carry into the minutes and from there into the degrees.
TEST_F(AnglesTest, DegreesToDmsCarriesRoundedSeconds) {
  const TextCase cases[] = {
    {"12.5125",  "12.3045"},
    {"-12.5125", "-12.3045"},
    {"1.5",      "1.3"},
    // One third of a degree is 19 minutes 59.99... seconds; rounded to 34
    // digits that is 0.1960, which carries to 0°20'.
    {"0.3333333333333333333333333333333333",  "0.2"},
    // 59 minutes 59.99... seconds carry twice, into a whole degree.
    {"0.9999999999999999999999999999999999",  "1"},
    {"-0.9999999999999999999999999999999999", "-1"},
    {"12.49999999999999999999999999999999",   "12.3"},
  };
  for(const TextCase &c : cases) {
    const real34_t degrees = r34(c.in);
    real34_t dms;
    // Here the input is const and the result goes to a separate variable.
    real34FromDegToDms(&degrees, &dms);
    const real34_t expected = r34(c.out);
    EXPECT_TRUE(real34CompareEqual(&dms, &expected)) << c.in << ": " << str34(dms);
    EXPECT_EQ(real34IsNegative(&dms), real34IsNegative(&expected)) << c.in;
  }
}

// The value stays in D.MS notation and is not turned into decimal degrees. 0.5975 is 59 minutes 75
// seconds; 60 seconds carry to give 60 minutes 15 seconds, and 60 minutes carry to give 1.0015.
// Negative values carry away from zero, so -1.5960 becomes -2.
TEST_F(AnglesTest, CheckDmsNormalisesSecondsAndMinutes) {
  const TextCase cases[] = {
    {"1.5960",  "2"},
    {"-1.5960", "-2"},
    {"0.5975",  "1.0015"},
    {"12.2960", "12.3"},
    {"12.3045", "12.3045"},  // nothing to carry
    {"0.0060",  "0.01"},
  };
  for(const TextCase &c : cases) {
    real34_t value = r34(c.in);
    // Rewrites its argument in place.
    checkDms34(&value);
    const real34_t expected = r34(c.out);
    EXPECT_TRUE(real34CompareEqual(&value, &expected)) << c.in << ": " << str34(value);
    EXPECT_EQ(real34IsNegative(&value), real34IsNegative(&expected)) << c.in;
  }
}

// ---------------------------------------------------------------------------
// The ->mode items
// ---------------------------------------------------------------------------

struct ModeItemCase {
  // The tag is the one X has before the item runs. The target mode is both the argument of the
  // item and the tag expected afterwards.
  const char *x;
  uint32_t    tag;
  uint16_t    toMode;
  const char *expected;
};

TEST_F(AnglesTest, ModeItemsOnReals) {
  const ModeItemCase cases[] = {
    {"180",     amDegree, amRadian, PI34},
    {"1",       amMultPi, amDegree, "180"},
    {"100",     amGrad,   amDegree, "90"},
    {"90",      amDMS,    amGrad,   "100"},
    {"-45",     amDegree, amMultPi, "-0.25"},
    // A plain number keeps its digits and gains the tag; for D.MS it is
    // read as D.MS notation.
    {"12.3045", amNone,   amDMS,    "12.5125"},
    {"12.3045", amNone,   amDegree, "12.3045"},
    {"-0.5",    amNone,   amMultPi, "-0.5"},
    {"2",       amNone,   amRadian, "2"},
  };
  for(const ModeItemCase &c : cases) {
    // Grads are current throughout, to show that the item neither reads nor changes the current
    // mode: the untagged 2 becomes 2 radians and is not converted from grads.
    currentAngularMode = amGrad;
    lastErrorCode = ERROR_NONE;
    setReal(REGISTER_X, c.x, c.tag);
    // None of the cases has 0 in X, so a 0 still in L afterwards would show that last X was not
    // saved.
    setReal(REGISTER_L, "0");
    fnAngularModeZorb(c.toMode);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.x;
    ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtReal34) << c.x;
    const real34_t expected = r34(c.expected);
    EXPECT_TRUE(real34CompareEqual(REGISTER_REAL34_DATA(REGISTER_X), &expected)) << c.x << ": " << text(REGISTER_X);
    EXPECT_EQ(getRegisterTag(REGISTER_X), c.toMode) << c.x;
    EXPECT_EQ(currentAngularMode, amGrad) << c.x;
    // Last X is X as it was before the item.
    EXPECT_EQ(text(REGISTER_L), str34(r34(c.x))) << c.x;
    EXPECT_EQ(getRegisterTag(REGISTER_L), c.tag) << c.x;
  }
}

// The seconds become hours, and the hours are taken as decimal degrees: 5400 s is 1.5 hours, so
// 1.5 degrees. The register holds 1.5 and not 1.3, since a D.MS tag goes with decimal degrees.
TEST_F(AnglesTest, ModeItemOnATimeGoesThroughHours) {
  setTime(REGISTER_X, "5400");  // 1:30:00
  fnAngularModeZorb(amDMS);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  expectReal(REGISTER_X, "1.5", amDMS);
  EXPECT_EQ(getRegisterDataType(REGISTER_L), (uint32_t)dtTime);

  // -1800 s is -0.5 hours, so -0.5 degrees, and -0.5 / 180 = -0.002777... multiples of pi.
  setTime(REGISTER_X, "-1800");
  fnAngularModeZorb(amMultPi);
  const real34_t expected = r34("-0.002777777777777777777777777777777778");  // -0.5 degrees
  EXPECT_TRUE(real34CompareEqual(REGISTER_REAL34_DATA(REGISTER_X), &expected)) << text(REGISTER_X);
}

TEST_F(AnglesTest, ModeItemOnAComplexNumberOnlyAsksForPolarDisplay) {
  setComplex(REGISTER_X, "3", "4", amNone);
  fnAngularModeZorb(amGrad);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtComplex34);
  // The tag of a complex number combines the polar bit with the mode. The parts stay rectangular,
  // so 3 and 4 must be unchanged.
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)(amPolar | amGrad));
  EXPECT_EQ(str34(REGISTER_COMPLEX34_DATA(REGISTER_X)->re), "3");
  EXPECT_EQ(str34(REGISTER_COMPLEX34_DATA(REGISTER_X)->im), "4");
}

TEST_F(AnglesTest, ModeItemOnALongIntegerAndOnAString) {
  // An integer carries no mode, so its value is kept and it becomes a real with the requested tag.
  // L keeps the integer in its original type.
  setLongInteger(REGISTER_X, -7);
  fnAngularModeZorb(amRadian);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  expectReal(REGISTER_X, "-7", amRadian);
  EXPECT_EQ(getRegisterDataType(REGISTER_L), (uint32_t)dtLongInteger);

  setString(REGISTER_X, "ab");
  // Cleared so that the check below sees the error of this call.
  lastErrorCode = ERROR_NONE;
  fnAngularModeZorb(amRadian);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
}

// ---------------------------------------------------------------------------
// Conversions from and to the current mode
// ---------------------------------------------------------------------------

TEST_F(AnglesTest, ConversionToTheCurrentMode) {
  currentAngularMode = amDegree;
  setReal(REGISTER_X, PI34, amNone);
  // The argument names the source mode, and the current mode is the target.
  fnCvtToCurrentAngularMode(amRadian);
  // The inexact conversion comes out rounded to the full 34 digits, so its text has trailing
  // zeros. The exact product 1 * 200 below prints as plain 200.
  expectReal(REGISTER_X, "180.0000000000000000000000000000000", amDegree);
  EXPECT_EQ(text(REGISTER_L), PI34);

  currentAngularMode = amGrad;
  setLongInteger(REGISTER_X, 1);
  fnCvtToCurrentAngularMode(amMultPi);
  expectReal(REGISTER_X, "200", amGrad);

  setString(REGISTER_X, "x");
  fnCvtToCurrentAngularMode(amRadian);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
}

TEST_F(AnglesTest, ConversionFromTheCurrentMode) {
  currentAngularMode = amDMS;  // a plain number is read as D.MS notation
  setReal(REGISTER_X, "12.3045", amNone);
  fnCvtFromCurrentAngularMode(amRadian);
  // 12.3045 stands for 12.5125 degrees here, and 12.5125 * pi / 180 = 0.21838... If the digits
  // were read as decimal degrees, the result would be about 0.2148.
  expectReal(REGISTER_X, "0.2183843226557904883125768074071377", amRadian);

  currentAngularMode = amGrad;
  setReal(REGISTER_X, "100", amNone);
  fnCvtFromCurrentAngularMode(amRadian);
  expectReal(REGISTER_X, "1.570796326794896619231321691639751", amRadian);

  // A tagged real converts from its own mode, whatever the current one.
  setReal(REGISTER_X, "-90", amDegree);
  // Grads are still current. Reading -90 as grads would give -0.45 multiples of pi; its degree tag
  // makes it -0.5.
  fnCvtFromCurrentAngularMode(amMultPi);
  expectReal(REGISTER_X, "-0.5", amMultPi);

  setComplex(REGISTER_X, "1", "1", amNone);
  fnCvtFromCurrentAngularMode(amRadian);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
}

// ---------------------------------------------------------------------------
// DRG
// ---------------------------------------------------------------------------

TEST_F(AnglesTest, DrgStepsThroughTheCycle) {
  // The untagged 1 gets the current mode on the first DRG and keeps its value. After that the
  // steps run from degrees to radians, to grads and back to degrees.
  currentAngularMode = amDegree;
  setReal(REGISTER_X, "1", amNone);

  // The dispatcher keeps DRG_Cycling from one DRG to the next.
  const struct { const char *value; uint32_t tag; } steps[] = {
    {"1",                                   amDegree},
    {"0.01745329251994329576923690768488613", amRadian},
    {"1.111111111111111111111111111111111", amGrad},
    {"0.9999999999999999999999999999999999", amDegree},  // shown as 1
    {"0.01745329251994329576923690768488613", amRadian},
  };
  // Each step converts the rounded result of the one before, so the steps cannot be reordered or
  // run alone. The 34 ones of 1.111...1 grads times 0.9 give 0.999...9 degrees, not 1.
  for(const auto &step : steps) {
    fnDRG(NOPARAM);
    expectReal(REGISTER_X, step.value, step.tag);
  }
  EXPECT_EQ(DRG_Cycling, 1);
}

// With no cycle under way, a real tagged with another mode than the current one is first brought
// to the current mode. One radian becomes 57.29... degrees and does not go on to the next mode of
// the cycle. L keeps the old value with its old tag.
TEST_F(AnglesTest, DrgOnAForeignModeConvertsToTheCurrentOneWithoutAStep) {
  currentAngularMode = amDegree;
  setReal(REGISTER_X, "1", amRadian);
  fnDRG(NOPARAM);
  expectReal(REGISTER_X, "57.29577951308232087679815481410517", amDegree);
  expectReal(REGISTER_L, "1", amRadian);
}

// Pairs each mode with its successor. D.MS and multiples of pi are outside the cycle of three and
// enter it at degrees and at radians; amNone gives the current mode, which is grads here.
TEST_F(AnglesTest, DrgStepMap) {
  currentAngularMode = amGrad;
  const uint8_t from[] = {amDegree, amRadian, amGrad, amDMS, amMultPi, amNone};
  const uint8_t to[]   = {amRadian, amGrad, amDegree, amDegree, amRadian, amGrad};
  for(size_t i = 0; i < sizeof(from); i++) {
    // Cleared on each pass, so that the check below proves that this very call has set it.
    DRG_Cycling = 0;
    EXPECT_EQ(DRG_cyc(from[i]), to[i]) << (int)from[i];
    EXPECT_EQ(DRG_Cycling, 1);
  }
}

// These two modes are left by the first DRG even when they are the current mode. Half a multiple
// of pi becomes pi/2 radians; 12.5125 keeps its digits, because the D.MS register already holds
// decimal degrees.
TEST_F(AnglesTest, DrgOnMultiplesOfPiAndDmsInTheirOwnMode) {
  currentAngularMode = amMultPi;
  setReal(REGISTER_X, "0.5", amMultPi);
  fnDRG(NOPARAM);
  expectReal(REGISTER_X, "1.570796326794896619231321691639751", amRadian);

  // Ends the cycle begun above, so that the second part starts like a first DRG.
  DRG_Cycling = 0;
  currentAngularMode = amDMS;
  setReal(REGISTER_X, "12.5125", amDMS);
  fnDRG(NOPARAM);
  expectReal(REGISTER_X, "12.5125", amDegree);
}

// The first DRG switches to polar display in the current mode, and the following ones step the
// mode inside the tag. The stored parts are not converted, so 1 and -2 are still there after three
// steps.
TEST_F(AnglesTest, DrgOnComplexNumbersStepsThePolarDisplay) {
  currentAngularMode = amDegree;
  setComplex(REGISTER_X, "1", "-2", amNone);
  fnDRG(NOPARAM);
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)(amPolar | amDegree));
  fnDRG(NOPARAM);
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)(amPolar | amRadian));
  fnDRG(NOPARAM);
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)(amPolar | amGrad));
  EXPECT_EQ(str34(REGISTER_COMPLEX34_DATA(REGISTER_X)->re), "1");
  EXPECT_EQ(str34(REGISTER_COMPLEX34_DATA(REGISTER_X)->im), "-2");
}

TEST_F(AnglesTest, DrgLeavesDatesTimesAndStringsAlone) {
  // The 42 is a marker: DRG must not save last X for a type it does not handle, so L has to hold
  // it to the end.
  setReal(REGISTER_L, "42");
  // A date holds its value as a real34, so the register gets the size of one and the value is
  // written straight into it.
  reallocateRegister(REGISTER_X, dtDate, REAL34_SIZE_IN_BLOCKS, amNone);
  *REGISTER_REAL34_DATA(REGISTER_X) = r34("211813531200");
  fnDRG(NOPARAM);
  EXPECT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtDate);
  EXPECT_EQ(str34(*REGISTER_REAL34_DATA(REGISTER_X)), "211813531200");
  EXPECT_EQ(text(REGISTER_L), "42");

  setTime(REGISTER_X, "60");
  fnDRG(NOPARAM);
  EXPECT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtTime);

  setString(REGISTER_X, "DRG");
  fnDRG(NOPARAM);
  EXPECT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtString);
  EXPECT_EQ(text(REGISTER_L), "42");
  // None of the three calls may start a cycle, or the next DRG on a number would begin in the
  // middle of it.
  EXPECT_EQ(DRG_Cycling, 0);
}

// The integer becomes a real with the tag of the current mode and keeps its value 3, as an
// untagged real does on its first DRG.
TEST_F(AnglesTest, DrgOnALongIntegerTagsTheCurrentMode) {
  currentAngularMode = amRadian;
  setLongInteger(REGISTER_X, 3);
  fnDRG(NOPARAM);
  expectReal(REGISTER_X, "3", amRadian);
  EXPECT_EQ(getRegisterDataType(REGISTER_L), (uint32_t)dtLongInteger);
}

// ---------------------------------------------------------------------------
// Octants of infinite complex numbers
// ---------------------------------------------------------------------------

TEST_F(AnglesTest, InfiniteComplexOctants) {
  real_t re, im;
  // An octant is a multiple of 45 degrees, from 0 to 7. The two functions must be inverses of each
  // other for all eight.
  for(uint8_t octant = 0; octant < 8; octant++) {
    setInfiniteComplexAngle(octant, &re, &im);
    EXPECT_EQ(getInfiniteComplexAngle(&re, &im), octant);
  }

  // On a diagonal both parts are infinite and their signs tell the quadrant. On an axis, as for
  // octant 6 below, the other part is zero.
  setInfiniteComplexAngle(3, &re, &im);  // 135 degrees
  EXPECT_TRUE(realIsInfinite(&re) && realIsNegative(&re));
  EXPECT_TRUE(realIsInfinite(&im) && realIsPositive(&im));
  setInfiniteComplexAngle(6, &re, &im);  // 270 degrees
  EXPECT_TRUE(realIsZero(&re));
  EXPECT_TRUE(realIsInfinite(&im) && realIsNegative(&im));

  // A finite part only chooses the sign of the infinite one's axis.
  const struct { const char *re; const char *im; uint8_t octant; } cases[] = {
    {"5", "Inf", 2}, {"-5", "-Inf", 6}, {"Inf", "-3", 0}, {"-Inf", "0", 4}, {"0", "Inf", 2},
  };
  for(const auto &c : cases) {
    stringToReal(&re, c.re, &ctxtReal39);
    stringToReal(&im, c.im, &ctxtReal39);
    // A finite part does not shift the angle, whatever its size or sign: 5 and 0 beside +Inf both
    // give octant 2, which is 90 degrees.
    EXPECT_EQ(getInfiniteComplexAngle(&re, &im), c.octant) << c.re << " " << c.im;
  }
}

}  // namespace

namespace {

// Derives from CalculatorTest and not from AnglesTest, so the test has to set the current mode and
// DRG_Cycling itself.
class DrgOfShortIntegers : public CalculatorTest {};

TEST_F(DrgOfShortIntegers, AShortIntegerBecomesAPlainRealThenStepsLikeOne) {
  currentAngularMode = amDegree;
  DRG_Cycling = 0;
  reallocateRegister(REGISTER_X, dtShortInteger, SHORT_INTEGER_SIZE_IN_BLOCKS, 16);
  *REGISTER_SHORT_INTEGER_DATA(REGISTER_X) = 45;
  fnDRG(NOPARAM);
  // Stops here if X is not a real34, since the tag and text checks below are meant for one. On
  // this first DRG the value stays 45 and gets the tag of the current mode.
  ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtReal34);
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amDegree);
  EXPECT_EQ(text(REGISTER_X), "45");
  EXPECT_EQ(getRegisterDataType(REGISTER_L), (uint32_t)dtShortInteger);  // last X as it was
}

}  // namespace
