// MANT, EXPT, SDL, SDR, NEIGHB and ULP through the dispatcher: results by
// type, their errors (which leave X as it was), and the edges of the stored
// 34-digit representation. Expectations are worked out by hand.
#include "support/elementaryFunctionTest.h"

#include "core/items.h"

#include <string>

namespace {

// Puts operands in X, and in Y where the item reads it, runs one item at a time and compares the
// value, tag and error code left behind. A result replaces X, so operands are stored afresh before
// each run. Tables cover the reals, while integers, short integers and complex numbers follow in
// separate steps because they are read back by other helpers. Two settings are changed on the way,
// the significant digits and the word size, and later steps rely on their being put back.
class DigitsAndRepresentation : public ElementaryFunctionTest {};

// The number is split as m times 10^e with one digit before the point: 1234.5 is 1.2345E3, so the
// mantissa is 1.2345 and the exponent 3. The sign stays with the mantissa, and 0 gives 0 for both.
TEST_F(DigitsAndRepresentation, MantissaAndExponentOfReals) {
  struct Case {
    int16_t item;
    const char *x;
    const char *expected;
  };
  const Case cases[] = {
    {ITM_MANT, "1234.5", "1.2345"},
    {ITM_MANT, "-0.007", "-7"},
    {ITM_MANT, "0", "0"},
    {ITM_MANT, "9.99E-6000", "9.99"},
    {ITM_EXPT, "1234.5", "3"},
    {ITM_EXPT, "0.007", "-3"},
    {ITM_EXPT, "0", "0"},
    {ITM_EXPT, "-1E+6144", "6144"},
    {ITM_EXPT, "1000", "3"},
  };
  for(const Case &c : cases) {
    // The operand carries a degree tag so that the last check can tell a dropped tag from one that
    // was never there.
    setReal(REGISTER_X, c.x, amDegree);
    run(c.item);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.x;
    EXPECT_EQ(text(REGISTER_X), c.expected) << c.x;
    EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amNone) << c.x;
  }
}

TEST_F(DigitsAndRepresentation, MantissaAndExponentOfIntegers) {
  setLongInteger(REGISTER_X, "1000");
  run(ITM_MANT);
  EXPECT_TRUE(nearX("1", 0)) << text(REGISTER_X);

  setLongInteger(REGISTER_X, "1000");
  run(ITM_EXPT);
  EXPECT_EQ(longText(REGISTER_X), "3");

  // The exponent is decimal whatever the base of the operand: 255 is 2.55E2, hence 2, although the
  // base is 16.
  setShortIntegerWord(REGISTER_X, 255, 16);
  run(ITM_EXPT);
  EXPECT_EQ(longText(REGISTER_X), "2");

  // 76 nines: rounding to a working real would carry into 1E76.
  setLongInteger(REGISTER_X, std::string(76, '9').c_str());
  run(ITM_EXPT);
  EXPECT_EQ(longText(REGISTER_X), "75");

  // A one with 99 zeros is 1E99. The minus sign has no influence on the exponent.
  setLongInteger(REGISTER_X, ("-1" + std::string(99, '0')).c_str());
  run(ITM_EXPT);
  EXPECT_EQ(longText(REGISTER_X), "99");
}

TEST_F(DigitsAndRepresentation, ErrorsLeaveXAsItWas) {
  struct Case {
    int16_t item;
    const char *x;  // nullptr: a string
    uint8_t error;
  };
  const Case cases[] = {
    {ITM_MANT, "NaN", ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
    {ITM_MANT, nullptr, ERROR_INVALID_DATA_TYPE_FOR_OP},
    {ITM_EXPT, "NaN", ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
    {ITM_EXPT, "-Inf", ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
    {ITM_EXPT, nullptr, ERROR_INVALID_DATA_TYPE_FOR_OP},
    {ITM_ULP, "Inf", ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
    {ITM_ULP, nullptr, ERROR_INVALID_DATA_TYPE_FOR_OP},
    {ITM_SDL, nullptr, ERROR_INVALID_DATA_TYPE_FOR_OP},
    {ITM_SDR, nullptr, ERROR_INVALID_DATA_TYPE_FOR_OP},
  };
  for(const Case &c : cases) {
    if(c.x == nullptr) {
      setString(REGISTER_X, "abc");
    }
    else {
      setReal(REGISTER_X, c.x);
    }
    // A string has no real text, so its expected description is the fixed "type 5"; this shows
    // that X kept its type, not its characters.
    const std::string before = c.x == nullptr ? "type 5" : text(REGISTER_X);
    // The shifts need a digit count, here 2. The other items take no parameter.
    run(c.item, c.item == ITM_SDL || c.item == ITM_SDR ? 2 : NOPARAM);
    EXPECT_EQ(lastErrorCode, c.error) << c.item << " " << (c.x ? c.x : "string");
    EXPECT_EQ(text(REGISTER_X), before) << c.item;
  }

  setComplex(REGISTER_X, "1", "2");
  run(ITM_EXPT);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(complexText(REGISTER_X), "1 2");
}

TEST_F(DigitsAndRepresentation, DigitShifts) {
  setReal(REGISTER_X, "1.5", amGrad);
  run(ITM_SDL, 3);
  EXPECT_EQ(text(REGISTER_X), "1.5E+3");
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amGrad);

  // The shift moves the exponent and keeps the coefficient, so the trailing zeros of 1500 survive
  // in 0.01500.
  setReal(REGISTER_X, "1500");
  run(ITM_SDR, 5);
  EXPECT_EQ(text(REGISTER_X), "0.01500");

  // Beyond the exponent range: an infinity or zero, and no error.
  setReal(REGISTER_X, "1E+6100");
  // 6100 + 99 = 6199 lies above the largest exponent, 6144. Below, -6199 lies under the smallest
  // subnormal, 1E-6176.
  run(ITM_SDL, 99);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(text(REGISTER_X), "Infinity");
  setReal(REGISTER_X, "1E-6100");
  run(ITM_SDR, 99);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_TRUE(real34IsZero(REGISTER_REAL34_DATA(REGISTER_X)));

  // Integers drop the digits shifted out: 123.45 becomes 123. Shifting by more places than there
  // are digits leaves 0 without a sign.
  setLongInteger(REGISTER_X, "12345");
  run(ITM_SDR, 2);
  EXPECT_EQ(longText(REGISTER_X), "123");
  setLongInteger(REGISTER_X, "-12345");
  run(ITM_SDR, 9);
  EXPECT_EQ(longText(REGISTER_X), "0");
  setLongInteger(REGISTER_X, "-12");
  run(ITM_SDL, 20);
  EXPECT_EQ(longText(REGISTER_X), "-12" + std::string(20, '0'));

  // 10^1000 has 3322 bits: four more decimal shifts pass the 3328-bit bound.
  setLongInteger(REGISTER_X, ("1" + std::string(1000, '0')).c_str());
  run(ITM_SDL, 4);
  EXPECT_EQ(lastErrorCode, ERROR_OVERFLOW_PLUS_INF);
  EXPECT_EQ(longText(REGISTER_X), "1" + std::string(1000, '0'));
}

TEST_F(DigitsAndRepresentation, NeighbourTowardY) {
  setReal(REGISTER_Y, "2");
  setReal(REGISTER_X, "1", amDegree);
  run(ITM_NEIGHB);
  EXPECT_EQ(text(REGISTER_X), "1.000000000000000000000000000000001");
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amDegree);

  // Below a power of ten the spacing is ten times finer: the neighbour above 1 is 1 + 1E-33, the
  // one below is 1 - 1E-34.
  setReal(REGISTER_Y, "0");
  setReal(REGISTER_X, "1");
  run(ITM_NEIGHB);
  EXPECT_EQ(text(REGISTER_X), "0." + std::string(34, '9'));

  // Fewer significant digits round the neighbour back to X.
  significantDigits = 10;
  setReal(REGISTER_Y, "2");
  setReal(REGISTER_X, "1");
  run(ITM_NEIGHB);
  EXPECT_TRUE(nearX("1", 0)) << text(REGISTER_X);
  // Without this the next real neighbour, 2.999..., would be rounded back to 3.
  significantDigits = 34;

  // An integer beside a real is moved as a real, without a tag.
  setReal(REGISTER_Y, "-1", amDegree);
  setLongInteger(REGISTER_X, "3");
  run(ITM_NEIGHB);
  EXPECT_EQ(text(REGISTER_X), "2.999999999999999999999999999999999");
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amNone);

  struct IntegerCase {
    const char *y, *x, *expected;
  };
  // Y gives the direction and not the distance: X moves by one, or stays when both are equal.
  const IntegerCase integers[] = {{"9", "5", "6"}, {"5", "5", "5"}, {"-9", "5", "4"}, {"-9", "-5", "-6"}};
  for(const IntegerCase &c : integers) {
    setLongInteger(REGISTER_Y, c.y);
    setLongInteger(REGISTER_X, c.x);
    run(ITM_NEIGHB);
    EXPECT_EQ(longText(REGISTER_X), c.expected) << c.y << " " << c.x;
  }

  // Short integers in two's complement: 8-bit words.
  fnSetWordSize(8);
  struct ShortCase {
    uint64_t y, x, expected;
  };
  // The words must be compared as signed values. Unsigned, 0xfe would be 254 and 3 would move up
  // to 4 instead of down to 2.
  const ShortCase shorts[] = {
    {0x05, 0x02, 0x03},  // 5, 2 -> 3
    {0x02, 0x05, 0x04},  // 2, 5 -> 4
    {0xfe, 0x03, 0x02},  // -2, 3 -> 2
    {0x03, 0xfe, 0xff},  // 3, -2 -> -1
    {0xf6, 0xfb, 0xfa},  // -10, -5 -> -6
    {0xfb, 0xf6, 0xf7},  // -5, -10 -> -9
    {0x07, 0x07, 0x07},
  };
  for(const ShortCase &c : shorts) {
    setShortIntegerWord(REGISTER_Y, c.y, 10);
    setShortIntegerWord(REGISTER_X, c.x, 10);
    run(ITM_NEIGHB);
    EXPECT_EQ(word(REGISTER_X), c.expected) << c.y << " " << c.x;
  }
  fnSetWordSize(64);

  setComplex(REGISTER_Y, "1", "1");
  setReal(REGISTER_X, "1");
  run(ITM_NEIGHB);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
}

TEST_F(DigitsAndRepresentation, UnitInTheLastPlace) {
  struct Case {
    const char *x, *expected;
  };
  // The unit follows the exponent: 123.45 is 1.2345E2, and 2 - 33 gives 1E-31. For -1 the expected
  // value is the finer step toward zero, for 0 the smallest subnormal. The largest number has no
  // finite value above it and gets the step of its own decade, 6144 - 33 = 6111.
  const Case cases[] = {
    {"1", "1E-33"},
    {"-1", "1E-34"},
    {"0", "1E-6176"},
    {"9.999999999999999999999999999999999E+6144", "1E+6111"},
    {"123.45", "1E-31"},
  };
  for(const Case &c : cases) {
    setReal(REGISTER_X, c.x, amRadian);
    run(ITM_ULP);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.x;
    EXPECT_EQ(text(REGISTER_X), c.expected) << c.x;
    EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amNone) << c.x;
  }

  setLongInteger(REGISTER_X, "-77");
  run(ITM_ULP);
  EXPECT_EQ(longText(REGISTER_X), "1");
  setShortIntegerWord(REGISTER_X, 0x40, 16);
  run(ITM_ULP);
  EXPECT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtShortInteger);
  EXPECT_EQ(word(REGISTER_X), 1u);
  // The tag of a short integer holds its base, which the result keeps.
  EXPECT_EQ(getRegisterTag(REGISTER_X), 16u);
}

}  // namespace
