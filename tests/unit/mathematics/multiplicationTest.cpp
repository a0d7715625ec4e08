// Multiplication over every pair of data types: the table of types, exact
// long integers up to their bound, short integers, angles, times, complex
// numbers and matrices, undo after errors, and rounded results checked
// against reference values computed independently (tests/data/products).
#include "support/calculatorFixture.h"
#include "support/productReferences.h"
#include "support/registerValues.h"

#include "settings/config.h"
#include "core/longIntegerRegisters.h"
#include "core/registerValueConversions.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/multiplication.h"
#include "mathematics/rounding.h"
#include "mathematics/shortIntegers.h"

#include <vector>

namespace {

using namespace registerValues;
using productReferences::referenceLines;

// Wraps the shared operator fixture for fnMultiply and supplies one sample operand for each data
// type.
class Multiplication : public OperatorTest {
protected:
  // Returns the text that the run produced, which the error tests search for the detailed message.
  // The result itself is read from the registers.
  static std::string multiply(void) {
    return runItem(fnMultiply);
  }

  // Returns type and value of the result as one string, such as "LonI 36", or "error 24" when the
  // run fails, so one comparison covers both outcomes.
  static std::string multiplyAndDescribe(void) {
    return runItemAndDescribe(fnMultiply);
  }

  // One operand of every data type: 6, 2.5, 1+2i, 1:30:00, a date, "AB",
  // [1 2; 3 4], [1+i 2; 0 i], 3 (short integer, base 10), a configuration.
  static void putOperand(calcRegister_t regist, uint32_t type) {
    switch(type) {
      case dtLongInteger:     setLongInteger(regist, "6"); break;
      case dtReal34:          setReal(regist, "2.5"); break;
      case dtComplex34:       setComplex(regist, "1", "2"); break;
      case dtTime:            setSeconds(regist, dtTime, "5400"); break;
      case dtDate:            setSeconds(regist, dtDate, "212465001600"); break;
      case dtString:          setString(regist, "AB"); break;
      case dtReal34Matrix:    setMatrix(regist, 2, 2, {"1", "2", "3", "4"}, false); break;
      // Complex elements are given as pairs of real and imaginary part, row by row, so four
      // elements take eight strings.
      case dtComplex34Matrix: setMatrix(regist, 2, 2, {"1", "1", "2", "0", "0", "0", "0", "1"}, true); break;
      case dtShortInteger:    setShortInteger(regist, 3, 10); break;
      // For the configuration only the register's type and size are set; no contents are written,
      // and the products with it are all type errors.
      default:                reallocateRegister(regist, dtConfig, CONFIG_SIZE_IN_BLOCKS, amNone); break;
    }
  }
};

TEST_F(Multiplication, TheItemRunsFnMultiply) {
  // The other tests call fnMultiply directly, so this is the one check here that the
  // multiplication item leads to it.
  EXPECT_TRUE(getItemFunc(ITM_MULT) == fnMultiply);
}

TEST_F(Multiplication, EveryPairOfDataTypes) {
  const char *const TYPE_ERROR = "error 24";
  // [type of Y][type of X]: LonI, Real, Cplx, Time, Date, Stri, Rema, Cxma, ShoI, Conf
  const char *const expected[10][10] = {
    {"LonI 36", "Real 15", "Cplx 6 12", "Time 32400", TYPE_ERROR, TYPE_ERROR, "Rema 2x2 6 12 18 24", "Cxma 2x2 6 6 12 0 0 0 0 6", "LonI 18", TYPE_ERROR},
    {"Real 15", "Real 6.25", "Cplx 2.5 5", "Time 13500", TYPE_ERROR, TYPE_ERROR, "Rema 2x2 2.5 5 7.5 10", "Cxma 2x2 2.5 2.5 5 0 0 0 0 2.5", "Real 7.5", TYPE_ERROR},
    {"Cplx 6 12", "Cplx 2.5 5", "Cplx -3 4", TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, "Cxma 2x2 1 2 2 4 3 6 4 8", "Cxma 2x2 -1 3 2 4 0 0 -2 1", "Cplx 3 6", TYPE_ERROR},
    {"Time 32400", "Time 13500", TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, "Time 16200", TYPE_ERROR},
    {TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR},
    {TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR},
    {"Rema 2x2 6 12 18 24", "Rema 2x2 2.5 5 7.5 10", "Cxma 2x2 1 2 2 4 3 6 4 8", TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, "Rema 2x2 7 10 15 22", "Cxma 2x2 1 1 2 2 3 3 6 4", "Rema 2x2 3 6 9 12", TYPE_ERROR},
    {"Cxma 2x2 6 6 12 0 0 0 0 6", "Cxma 2x2 2.5 2.5 5 0 0 0 0 2.5", "Cxma 2x2 -1 3 2 4 0 0 -2 1", TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, "Cxma 2x2 7 1 10 2 0 3 0 4", "Cxma 2x2 0 2 2 4 0 0 -1 0", "Cxma 2x2 3 3 6 0 0 0 0 3", TYPE_ERROR},
    {"LonI 18", "Real 7.5", "Cplx 3 6", "Time 16200", TYPE_ERROR, TYPE_ERROR, "Rema 2x2 3 6 9 12", "Cxma 2x2 3 3 6 0 0 0 0 3", "ShoI 9 base 10", TYPE_ERROR},
    {TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR},
  };
  // The loop counters serve both as type codes for putOperand and as indexes into the table, so a
  // change in the order of the codes needs the same change in the table.
  for(uint32_t y = 0; y < 10; y++) {
    for(uint32_t x = 0; x < 10; x++) {
      putOperand(REGISTER_Y, y);
      putOperand(REGISTER_X, x);
      // Taken before the run, because a success overwrites X and consumes Y.
      const std::string xBefore = describe(REGISTER_X), yBefore = describe(REGISTER_Y);
      const std::string result = multiplyAndDescribe();
      EXPECT_EQ(result, expected[y][x]) << "Y " << yBefore << ", X " << xBefore;
      // An error must leave both operands as they were. After a success only last X is compared,
      // as it is the only place where the old X survives.
      if(lastErrorCode != ERROR_NONE) {
        EXPECT_EQ(describe(REGISTER_X), xBefore) << "X after the error";
        EXPECT_EQ(describe(REGISTER_Y), yBefore) << "Y after the error";
      }
      else {
        EXPECT_EQ(describe(REGISTER_L), xBefore) << "last X";
      }
    }
  }
  // Checked once after all 100 pairs: a long integer left allocated by any of them, failed ones
  // included, would show here.
  EXPECT_EQ(gmpMemInBytes, 0u);
}

TEST_F(Multiplication, TypeErrorsNameBothTypesAndUndo) {
  // The values go to X, Y, Z and T in that order. Y then becomes the string and L gets 9, so that
  // a last X saved in spite of the error would be noticed.
  setStack("2", "3", "4", "5");
  setString(REGISTER_Y, "AB");
  setReal(REGISTER_L, "9");
  const std::string details = multiply();
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
  // The message names Y first and X second, the order in which the product is read.
  EXPECT_NE(details.find("In function fnMultiply:\ncannot multiply a string\nby a real34\n"), std::string::npos) << details;
  EXPECT_EQ(describe(REGISTER_Y), "Stri AB");
  EXPECT_EQ(text(REGISTER_X) + " " + text(REGISTER_Z) + " " + text(REGISTER_T) + " " + text(REGISTER_L), "2 4 5 9");
}

// ---------------------------------------------------------------------------
// Reference values
// ---------------------------------------------------------------------------

TEST_F(Multiplication, RealProductsAreCorrectlyRounded) {
  const auto cases = referenceLines("real", "mul");
  // The lower bound on the number of cases keeps the test from passing with an empty or shortened
  // reference list.
  ASSERT_GE(cases.size(), 300u);
  // Fields 2 and 3 hold the factors Y and X, and field 4 the expected product.
  for(const auto &c : cases) {
    setReal(REGISTER_Y, c[2].c_str());
    setReal(REGISTER_X, c[3].c_str());
    multiply();
    ASSERT_EQ(lastErrorCode, ERROR_NONE) << c[2] << " x " << c[3];
    EXPECT_TRUE(real34Is(REGISTER_REAL34_DATA(REGISTER_X), c[4])) << c[2] << " x " << c[3] << " = " << describe(REGISTER_X) << ", not " << c[4];
  }
}

TEST_F(Multiplication, LongIntegerTimesRealInWorkingForm) {
  const auto cases = referenceLines("lonireal", "mul");
  ASSERT_GE(cases.size(), 80u);
  for(const auto &c : cases) {
    setLongInteger(REGISTER_Y, c[2].c_str());
    setReal(REGISTER_X, c[3].c_str());
    multiply();
    // The result is a real even if the product is a whole number.
    EXPECT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtReal34);
    EXPECT_TRUE(real34Is(REGISTER_REAL34_DATA(REGISTER_X), c[4])) << c[2] << " x " << c[3] << " = " << describe(REGISTER_X) << ", not " << c[4];
    // The same product with the factors swapped.
    setReal(REGISTER_Y, c[3].c_str());
    // With the types swapped between Y and X the same reference must be met, so a rounding that
    // depends on the order of the operands would fail.
    setLongInteger(REGISTER_X, c[2].c_str());
    multiply();
    EXPECT_TRUE(real34Is(REGISTER_REAL34_DATA(REGISTER_X), c[4])) << c[3] << " x " << c[2] << " = " << describe(REGISTER_X);
  }
}

TEST_F(Multiplication, ComplexProductsAtTheKernelsPrecision) {
  const auto cases = referenceLines("cplx", "mul");
  ASSERT_GE(cases.size(), 200u);
  for(const auto &c : cases) {
    // Fields 2 and 3 are the parts of Y, 4 and 5 those of X, and 6 and 7 those of the product.
    setComplex(REGISTER_Y, c[2].c_str(), c[3].c_str());
    setComplex(REGISTER_X, c[4].c_str(), c[5].c_str());
    multiply();
    ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtComplex34);
    // The imaginary part is stored as the real34 right after the real part, hence the + 1.
    EXPECT_TRUE(real34Is(REGISTER_REAL34_DATA(REGISTER_X), c[6]) && real34Is(REGISTER_REAL34_DATA(REGISTER_X) + 1, c[7]))
      << "(" << c[2] << ", " << c[3] << ") x (" << c[4] << ", " << c[5] << ") = " << describe(REGISTER_X) << ", not " << c[6] << " " << c[7];
  }
}

TEST_F(Multiplication, LongIntegersAreExactUpTo3328Bits) {
  const auto cases = referenceLines("bigint", "mul");
  ASSERT_GE(cases.size(), 10u);
  int refused = 0;
  for(const auto &c : cases) {
    setLongInteger(REGISTER_Y, c[2].c_str());
    setLongInteger(REGISTER_X, c[3].c_str());
    // The 77 is a marker: a refused product must leave it in last X, and a successful one must
    // replace it with the old X.
    setLongInteger(REGISTER_L, "77");
    saveForUndo();  // the snapshot of these operands, so that memory in use can be compared
    const uint32_t freeBefore = getFreeRamMemory();
    multiply();
    if(c[4] == "overflow") {
      refused++;
      // The reference says only "overflow", so the expected sign is derived from the factors:
      // exactly one leading minus means minus infinity.
      const bool negative = (c[2][0] == '-') != (c[3][0] == '-');
      EXPECT_EQ(lastErrorCode, negative ? ERROR_OVERFLOW_MINUS_INF : ERROR_OVERFLOW_PLUS_INF);
      EXPECT_EQ(longIntegerText(REGISTER_Y), c[2]);
      EXPECT_EQ(longIntegerText(REGISTER_X), c[3]);
      EXPECT_EQ(longIntegerText(REGISTER_L), "77");
      // A refused product must give back all its memory. The comparison holds because the snapshot
      // for undo was made before freeBefore was read.
      EXPECT_EQ(getFreeRamMemory(), freeBefore);
    }
    else {
      EXPECT_EQ(lastErrorCode, ERROR_NONE);
      EXPECT_EQ(longIntegerText(REGISTER_X), c[4]);
      EXPECT_EQ(longIntegerText(REGISTER_L), c[3]);
    }
    // Runs for both outcomes, so the temporary numbers must be freed on the refused path too.
    EXPECT_EQ(gmpMemInBytes, 0u);
  }
  // Makes sure that the overflow branch has really been taken a few times.
  EXPECT_GE(refused, 3);
}

// ---------------------------------------------------------------------------
// Short integers
// ---------------------------------------------------------------------------

TEST_F(Multiplication, ShortIntegersKeepYsBaseAndReportOverflow) {
  // Words of 8 bits let small factors reach the overflow. The expected text shows the word as an
  // unsigned number, so -15 reads as 241, 240 or 143 depending on the sign mode.
  fnSetWordSize(8);
  struct {
    int64_t y;
    uint32_t yBase;
    int64_t x;
    uint32_t xBase;
    uint8_t mode;
    const char *expected;
    bool overflow;
  } cases[] = {
    {5, 16, 7, 2, SIM_2COMPL, "ShoI 35 base 16", false},
    {20, 10, 20, 10, SIM_2COMPL, "ShoI 16 base 10", true},     // 400 keeps its low 7 bits, the sign bit clear
    {-3, 10, 5, 8, SIM_2COMPL, "ShoI 241 base 10", false},     // -15 is 0xF1
    {-3, 10, 5, 8, SIM_1COMPL, "ShoI 240 base 10", false},     // -15 is 0xF0
    {-3, 10, 5, 8, SIM_SIGNMT, "ShoI 143 base 10", false},     // -15 is 0x8F
    {16, 2, 16, 2, SIM_UNSIGN, "ShoI 0 base 2", true},
    {15, 2, 17, 2, SIM_UNSIGN, "ShoI 255 base 2", false},
  };
  for(const auto &c : cases) {
    shortIntegerMode = c.mode;
    setShortInteger(REGISTER_Y, c.y, c.yBase);
    setShortInteger(REGISTER_X, c.x, c.xBase);
    // The flag starts at the opposite of what is expected, so the multiplication must both set it
    // on overflow and clear it otherwise; a stale flag cannot pass.
    if(c.overflow) {
      clearSystemFlag(FLAG_OVERFLOW);
    }
    else {
      setSystemFlag(FLAG_OVERFLOW);
    }
    EXPECT_EQ(multiplyAndDescribe(), c.expected) << c.y << " x " << c.x << " in mode " << (int)c.mode;
    EXPECT_EQ(getSystemFlag(FLAG_OVERFLOW), c.overflow) << c.y << " x " << c.x;
  }
}

TEST_F(Multiplication, AShortIntegerWithALongIntegerGivesALongInteger) {
  // The base of the short factor is dropped, but its sign counts: 7 x -2 = -14.
  setLongInteger(REGISTER_Y, "7");
  setShortInteger(REGISTER_X, -2, 16);
  EXPECT_EQ(multiplyAndDescribe(), "LonI -14");
  setShortInteger(REGISTER_Y, -2, 16);
  // This factor does not fit in 64 bits, so the product must be formed as a long integer and not
  // in a machine word.
  setLongInteger(REGISTER_X, "-12345678901234567890123");
  EXPECT_EQ(multiplyAndDescribe(), "LonI 24691357802469135780246");
}

// ---------------------------------------------------------------------------
// Reals, angles and times
// ---------------------------------------------------------------------------

TEST_F(Multiplication, AnglesAreExpressedInTheCurrentMode) {
  // One angle gives an angle in the current mode: 30 degrees x 2 in radian mode is 60 degrees, or
  // about 1.0472. Two angles give a plain number from the unconverted values, 30 x 30 = 900. A DMS
  // angle in degree mode comes back tagged as degrees.
  struct {
    uint8_t mode;
    const char *y;
    uint32_t yTag;
    const char *x;
    uint32_t xTag;
    const char *expected;
    uint32_t tag;
  } cases[] = {
    {amDegree, "30", amDegree, "2", amNone, "60", amDegree},
    {amRadian, "30", amDegree, "2", amNone, "1.047197551196597746154214461093168", amRadian},
    {amRadian, "2", amNone, "30", amDegree, "1.047197551196597746154214461093168", amRadian},
    {amGrad, "30", amDegree, "30", amDegree, "900", amNone},
    {amDegree, "1.5", amNone, "2", amNone, "3", amNone},
    {amDegree, "12.5", amDMS, "2", amNone, "25", amDegree},
  };
  for(const auto &c : cases) {
    currentAngularMode = c.mode;
    setReal(REGISTER_Y, c.y, c.yTag);
    setReal(REGISTER_X, c.x, c.xTag);
    multiply();
    EXPECT_TRUE(real34Is(REGISTER_REAL34_DATA(REGISTER_X), c.expected)) << c.y << " x " << c.x << " = " << describe(REGISTER_X);
    // The tag is checked apart from the value, since 60 without its degree tag would be another
    // result.
    EXPECT_EQ(getRegisterTag(REGISTER_X), c.tag) << c.y << " x " << c.x;
  }
}

TEST_F(Multiplication, AnIntegerTimesAnAngle) {
  currentAngularMode = amRadian;
  // The angle stands in X here and in Y below, once with a long and once with a short integer, so
  // both positions and both integer types are covered.
  setLongInteger(REGISTER_Y, "2");
  setReal(REGISTER_X, "30", amDegree);
  multiply();
  EXPECT_TRUE(real34Is(REGISTER_REAL34_DATA(REGISTER_X), "1.047197551196597746154214461093168")) << describe(REGISTER_X);
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amRadian);

  currentAngularMode = amDegree;
  setReal(REGISTER_Y, "30", amDegree);
  setShortInteger(REGISTER_X, 3, 10);
  EXPECT_EQ(multiplyAndDescribe(), "Real 90");
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amDegree);
}

TEST_F(Multiplication, OverflowIsAnErrorUnlessSpecialResultsAreAllowed) {
  // The product would be -1E12000, while the exponent of a real34 ends near 6144.
  setReal(REGISTER_Y, "-1E6000");
  setReal(REGISTER_X, "1E6000");
  multiply();
  EXPECT_EQ(lastErrorCode, ERROR_OVERFLOW_MINUS_INF);
  EXPECT_EQ(text(REGISTER_X), "1E+6000");
  // The error gave both factors back, as the check of X shows, so the same product runs again
  // without new operands and now delivers the infinity.
  setSystemFlag(FLAG_SPCRES);
  EXPECT_EQ(multiplyAndDescribe(), "Real -Infinity");
}

TEST_F(Multiplication, ATimeTimesANumberIsATime) {
  // Times are held in seconds: 5400 x 1.5 = 8100. The number may stand on either side and may be a
  // short integer.
  setSeconds(REGISTER_Y, dtTime, "5400");
  setReal(REGISTER_X, "1.5");
  EXPECT_EQ(multiplyAndDescribe(), "Time 8100");
  setReal(REGISTER_Y, "3");
  setSeconds(REGISTER_X, dtTime, "5400");
  EXPECT_EQ(multiplyAndDescribe(), "Time 16200");
  setShortInteger(REGISTER_Y, 4, 2);
  setSeconds(REGISTER_X, dtTime, "5400");
  EXPECT_EQ(multiplyAndDescribe(), "Time 21600");
  setSeconds(REGISTER_Y, dtTime, "5400");
  // A real tagged as an angle is not a plain number, so a time refuses it in both orders.
  setReal(REGISTER_X, "30", amDegree);
  EXPECT_EQ(multiplyAndDescribe(), "error 24");
  setReal(REGISTER_Y, "30", amDegree);
  setSeconds(REGISTER_X, dtTime, "5400");
  EXPECT_EQ(multiplyAndDescribe(), "error 24");
}

TEST_F(Multiplication, TimesAreNotRoundedToTheSignificantDigits) {
  // With 3 significant digits a rounded product would be 3.70, so 3.703701 shows that the time was
  // left alone. The real product at the end, with the same values, shows that the setting does
  // take effect.
  significantDigits = 3;
  setSeconds(REGISTER_Y, dtTime, "1.234567");
  setLongInteger(REGISTER_X, "3");
  EXPECT_EQ(multiplyAndDescribe(), "Time 3.703701");
  setShortInteger(REGISTER_Y, 3, 10);
  setSeconds(REGISTER_X, dtTime, "1.234567");
  EXPECT_EQ(multiplyAndDescribe(), "Time 3.703701");
  setSeconds(REGISTER_Y, dtTime, "1.234567");
  setReal(REGISTER_X, "3");
  EXPECT_EQ(multiplyAndDescribe(), "Time 3.703701");
  // A real product is rounded.
  setReal(REGISTER_Y, "1.234567");
  setLongInteger(REGISTER_X, "3");
  EXPECT_EQ(multiplyAndDescribe(), "Real 3.7");
}

TEST_F(Multiplication, TimeResultsOutOfRangeAreErrors) {
  // 3E19 seconds is still accepted as an operand; only the doubled value leaves the range. The
  // error must leave Y as it was.
  setSeconds(REGISTER_Y, dtTime, "3E19");
  setLongInteger(REGISTER_X, "2");
  EXPECT_EQ(multiplyAndDescribe(), "error 8");
  EXPECT_EQ(describe(REGISTER_Y), "Time 30000000000000000000");
}

// ---------------------------------------------------------------------------
// Complex numbers
// ---------------------------------------------------------------------------

TEST_F(Multiplication, ComplexNumbers) {
  setComplex(REGISTER_Y, "1", "2");
  setComplex(REGISTER_X, "3", "4");
  // (1+2i)(3+4i) = 3 - 8 + (4 + 6)i = -5+10i.
  EXPECT_EQ(multiplyAndDescribe(), "Cplx -5 10");
  EXPECT_TRUE(getSystemFlag(FLAG_CPXRES));
  // The tag of a real factor plays no part.
  currentAngularMode = amRadian;
  // Radian mode makes a conversion visible: 30 degrees would become about 0.52, but the factor
  // used is the bare 30.
  setComplex(REGISTER_Y, "1", "2");
  setReal(REGISTER_X, "30", amDegree);
  EXPECT_EQ(multiplyAndDescribe(), "Cplx 30 60");
  setReal(REGISTER_Y, "30", amDegree);
  setComplex(REGISTER_X, "1", "2");
  EXPECT_EQ(multiplyAndDescribe(), "Cplx 30 60");
  setLongInteger(REGISTER_Y, "-3");
  setComplex(REGISTER_X, "1", "2");
  EXPECT_EQ(multiplyAndDescribe(), "Cplx -3 -6");
  setComplex(REGISTER_Y, "1", "2");
  setShortInteger(REGISTER_X, -3, 10);
  EXPECT_EQ(multiplyAndDescribe(), "Cplx -3 -6");
}

TEST_F(Multiplication, AComplexResultInANewRegisterFollowsThePolarSetting) {
  currentAngularMode = amDegree;
  setSystemFlag(FLAG_POLAR);
  setComplex(REGISTER_Y, "1", "2");
  setReal(REGISTER_X, "2");
  // The parts stay rectangular in storage; the polar setting and the angular mode show up only in
  // the tag of the result.
  EXPECT_EQ(multiplyAndDescribe(), "Cplx 2 4");
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)(amDegree | amPolar));
}

TEST_F(Multiplication, InfiniteComplexFactors) {
  // Multiplying out the parts would meet infinity x 0, which is NaN. The expected product is still
  // a clean infinity on the imaginary axis, but it counts as an overflow until special results are
  // allowed.
  setComplex(REGISTER_Y, "Infinity", "0");
  setComplex(REGISTER_X, "0", "Infinity");
  multiply();
  EXPECT_EQ(lastErrorCode, ERROR_OVERFLOW_PLUS_INF);
  setSystemFlag(FLAG_SPCRES);
  // The operands are those of the refused run, which the error left in place.
  EXPECT_EQ(multiplyAndDescribe(), "Cplx 0 Infinity");
  setComplex(REGISTER_Y, "-Infinity", "0");
  setComplex(REGISTER_X, "0", "-Infinity");
  EXPECT_EQ(multiplyAndDescribe(), "Cplx 0 Infinity");
  setComplex(REGISTER_Y, "Infinity", "0");
  setComplex(REGISTER_X, "1", "1");
  EXPECT_EQ(multiplyAndDescribe(), "Cplx NaN NaN");
}

// ---------------------------------------------------------------------------
// Matrices
// ---------------------------------------------------------------------------

TEST_F(Multiplication, TheMatrixProduct) {
  setMatrix(REGISTER_Y, 2, 3, {"1", "2", "3", "4", "5", "6"}, false);
  setMatrix(REGISTER_X, 3, 4, {"1", "0", "2", "1", "0", "1", "1", "2", "3", "1", "0", "1"}, false);
  // The first element is 1x1 + 2x0 + 3x3 = 10. A 2x3 by a 3x4 matrix gives 2x4, so swapped rows
  // and columns would show in the size as well.
  EXPECT_EQ(multiplyAndDescribe(), "Rema 2x4 10 5 4 8 22 11 13 20");
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amNone);
}

TEST_F(Multiplication, MatricesOfUnfitSizes) {
  // Y has 3 columns but X has 4 rows, so no product exists.
  setMatrix(REGISTER_Y, 2, 3, {"1", "2", "3", "4", "5", "6"}, false);
  setMatrix(REGISTER_X, 4, 2, {"1", "2", "3", "4", "5", "6", "7", "8"}, false);
  // The snapshot is made first so that the free memory before and after the refused product can be
  // compared.
  saveForUndo();
  const uint32_t freeBefore = getFreeRamMemory();
  const std::string details = multiply();
  EXPECT_EQ(lastErrorCode, ERROR_MATRIX_MISMATCH);
  EXPECT_NE(details.find("In function mulRemaRema:\ncannot multiply 2\u00d73-matrix and 4\u00d72-matrix\n"), std::string::npos) << details;
  EXPECT_EQ(describe(REGISTER_X), "Rema 4x2 1 2 3 4 5 6 7 8");
  EXPECT_EQ(getFreeRamMemory(), freeBefore);

  // Equal shapes are no help here: 2 columns of Y meet 1 row of X. The message must come from the
  // complex routine.
  setMatrix(REGISTER_Y, 1, 2, {"1", "0", "2", "0"}, true);
  setMatrix(REGISTER_X, 1, 2, {"1", "0", "2", "0"}, true);
  const std::string complexDetails = multiply();
  EXPECT_EQ(lastErrorCode, ERROR_MATRIX_MISMATCH);
  EXPECT_NE(complexDetails.find("In function mulCxmaCxma:\ncannot multiply 1\u00d72-matrix and 1\u00d72-matrix\n"), std::string::npos) << complexDetails;
}

TEST_F(Multiplication, AMatrixTimesAnAngleRunsElementByElement) {
  currentAngularMode = amDegree;
  setMatrix(REGISTER_Y, 1, 2, {"1", "2"}, false);
  setReal(REGISTER_X, "30", amDegree);
  EXPECT_EQ(multiplyAndDescribe(), "Rema 1x2 30 60");
  setReal(REGISTER_Y, "30", amDegree);
  setMatrix(REGISTER_X, 1, 2, {"1", "2"}, false);
  EXPECT_EQ(multiplyAndDescribe(), "Rema 1x2 30 60");
  // Last X holds the matrix, as it was the operand in X, and not the angle.
  EXPECT_EQ(describe(REGISTER_L), "Rema 1x2 1 2");
}

TEST_F(Multiplication, AComplexMatrixTimesAnAngleIgnoresTheTag) {
  currentAngularMode = amRadian;
  // The elements are 1+i and 2i. In radian mode a converted angle would give factors near 0.52, so
  // 30+30i and 60i show that the bare 30 is used.
  setMatrix(REGISTER_Y, 1, 2, {"1", "1", "0", "2"}, true);
  setReal(REGISTER_X, "30", amDegree);
  EXPECT_EQ(multiplyAndDescribe(), "Cxma 1x2 30 30 0 60");
  setReal(REGISTER_Y, "30", amDegree);
  setMatrix(REGISTER_X, 1, 2, {"1", "1", "0", "2"}, true);
  EXPECT_EQ(multiplyAndDescribe(), "Cxma 1x2 30 30 0 60");
}

TEST_F(Multiplication, LackOfMemoryForTheProductIsReportedAndUndone) {
  setMatrix(REGISTER_Y, 3, 2, {"1", "2", "3", "4", "5", "6"}, false);
  setMatrix(REGISTER_X, 2, 3, {"1", "2", "3", "4", "5", "6"}, false);
  // X and L now hold matrices of the same size, so saving last X cannot be the step that runs out
  // of memory.
  copySourceRegisterToDestRegister(REGISTER_X, REGISTER_L);  // last X needs no new memory
  lastErrorCode = ERROR_NONE;
  // The snapshot has to exist before the memory is taken, as the undo after the error relies on
  // it.
  saveForUndo();
  // Leave too little for the 3x3 product (36 blocks, asked for twice).
  std::vector<std::pair<void *, size_t>> taken;
  // Each pass takes the whole first free region, which removes it from the list, until a single
  // region is left. Pointers and sizes are kept because freeing needs both.
  while(numberOfFreeMemoryRegions > 1) {
    const size_t size = freeMemoryRegions[0].sizeInBlocks;
    taken.push_back({allocPelmoBlocks(size), size});
  }
  // The product has 9 elements of 16 bytes, 144 bytes or 36 blocks. With 40 blocks left the first
  // request fits, and the second finds only 4.
  const size_t size = freeMemoryRegions[0].sizeInBlocks - 40;
  taken.push_back({allocPelmoBlocks(size), size});
  const uint32_t freeBefore = getFreeRamMemory();
  testing::internal::CaptureStdout();
  fnMultiply(NOPARAM);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_RAM_FULL);
  // The block obtained by the first request must have been given back when the second one failed.
  EXPECT_EQ(getFreeRamMemory(), freeBefore);
  // The memory taken is returned with the sizes it was requested with, before the operands are
  // described.
  for(auto &run : taken) {
    freePelmoBlocks(run.first, run.second);
  }
  EXPECT_EQ(describe(REGISTER_X), "Rema 2x3 1 2 3 4 5 6");
  EXPECT_EQ(describe(REGISTER_Y), "Rema 3x2 1 2 3 4 5 6");
}

}  // namespace
