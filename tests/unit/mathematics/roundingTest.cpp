// Rounding: significant digits and decimal places in the seven rounding
// modes, RSD and RDP on reals, complex numbers and times, ROUNDI with its
// 3328-bit bound, ROUND of dates and the reading back of shown values.
//
// The expected digits of the rounding tables were computed with Python's
// decimal module (quantize in the matching rounding mode, 100 digits of
// precision), the fraction quotients in 34 digits the same way; values
// whose digits already fit are expected unchanged, as the calculator
// keeps them.
#include "support/calculatorFixture.h"
#include "support/registerValues.h"

#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/memory.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/rounding.h"
#include "display/display.h"

#include <string>

namespace {

using registerValues::setComplex;
using registerValues::setSeconds;

// Indexed by the rounding mode code and used only in failure messages. The order has to match the
// RM_ codes, or a failing row would be reported under the wrong mode.
const char *const modeNames[NUMBER_OF_ROUNDING_MODES] = {"HALF_EVEN", "HALF_UP", "HALF_DOWN", "UP", "DOWN", "CEIL", "FLOOR"};

// Puts the rounding globals in a known state before a test and compares GMP's byte count
// afterwards. A test that initialises a long integer, directly or through a conversion, must
// therefore free it before it returns, or TearDown reports a failure even when the rounding was
// right.
class Rounding : public CalculatorTest {
protected:
  // GMP byte count when the test body starts. It is read after the base SetUp, so long integers
  // allocated there do not count against the test.
  size_t gmpBytesBefore = 0;

  // Half even with 34 digits is the state the tests assume unless they set something else. A test
  // that changes the mode halfway, such as the one for RSD and RDP of reals, keeps that mode until
  // it sets another.
  void SetUp() override {
    CalculatorTest::SetUp();
    roundingMode = RM_HALF_EVEN;
    significantDigits = 34;
    lastErrorCode = ERROR_NONE;
    gmpBytesBefore = gmpMemInBytes;
  }

  // Runs after a failed assertion too, so a mode or digit setting left by an aborted test does not
  // reach the next one.
  void TearDown() override {
    roundingMode = RM_HALF_EVEN;
    significantDigits = 34;
    EXPECT_EQ(gmpMemInBytes, gmpBytesBefore) << "a long integer was not freed";
  }

  // Gives the number as text, so comparisons with it are stricter than numeric ones: "10.0"
  // differs from "10" and "-0.00" from "0.00". That is how the tables check the exponent and the
  // sign of zero. The std::string is built before the local buffer goes out of scope.
  static std::string realText(const real_t *x) {
    char buffer[REAL_STRING_LENGTH];
    return realToString(x, buffer);
  }

  static std::string real34Text(const real34_t *x) {
    char buffer[REAL34_STRING_LENGTH];
    return real34ToString(x, buffer);
  }

  // Whether register regist holds a value of the data type equal to text.
  static bool holdsValue(calcRegister_t regist, uint32_t type, const char *expected) {
    // The type is compared first because the lines below read the register's data as a real34,
    // which would be meaningless for another type.
    if(getRegisterDataType(regist) != type) {
      return false;
    }
    real34_t value;
    stringToReal34(&value, expected, &ctxtReal34);
    // Compares by value, so 5580 and 5.58E+3 count as equal here, unlike in the text comparisons.
    return real34CompareEqual(REGISTER_REAL34_DATA(regist), &value);
  }

  // Whether X holds the long integer written in decimal.
  static bool xIsLongInteger(const char *decimal) {
    // Returns before any mpz is initialised, so this early exit has nothing to free.
    if(getRegisterDataType(REGISTER_X) != dtLongInteger) {
      return false;
    }
    longInteger_t value, expected;
    // The conversion initialises value itself, while expected is initialised by mpz_init_set_str.
    // Each is therefore released exactly once below.
    convertLongIntegerRegisterToLongInteger(REGISTER_X, value);
    mpz_init_set_str(expected, decimal, 10);
    // The result is kept in a variable so that both integers can be freed before returning;
    // otherwise the byte count in TearDown would no longer match.
    const bool same = mpz_cmp(value, expected) == 0;
    mpz_clear(expected);
    longIntegerFree(value);
    return same;
  }
};

// The mode table ---------------------------------------------------------------

TEST_F(Rounding, ModeTableFollowsTheModeCodes) {
  const enum rounding expected[] = {DEC_ROUND_HALF_EVEN, DEC_ROUND_HALF_UP, DEC_ROUND_HALF_DOWN, DEC_ROUND_UP, DEC_ROUND_DOWN, DEC_ROUND_CEILING, DEC_ROUND_FLOOR};
  const int codes[] = {RM_HALF_EVEN, RM_HALF_UP, RM_HALF_DOWN, RM_UP, RM_DOWN, RM_CEIL, RM_FLOOR};
  for(int i = 0; i < NUMBER_OF_ROUNDING_MODES; i++) {
    // The other tests depend on the codes being 0 to 6 in this order: they cast a loop counter to
    // roundingMode and use the same counter to index modeNames and the expected columns.
    EXPECT_EQ(codes[i], i);
    EXPECT_EQ(roundingModeTable[i], expected[i]) << modeNames[i];
  }
}

// Working reals ------------------------------------------------------------------

struct roundingCase_t {
  // One input with its result in each mode. The meaning of digits depends on the table:
  // significant digits in the first, decimal places in the second. Results are compared as text,
  // so trailing zeros and exponent notation are part of what is expected.
  const char *value;
  uint16_t digits;
  const char *expected[NUMBER_OF_ROUNDING_MODES];  // HALF_EVEN .. FLOOR
};

// Ties separate the modes: 2.25 to two digits gives 2.2 in HALF_EVEN and 2.3 in HALF_UP, while for
// -2.25 CEIL gives -2.2 and FLOOR -2.3. The last kept place is fixed by the input's leading digit,
// so a carry adds a digit: 9.96 is rounded to tenths and becomes "10.0", not "10". Values that
// already fit are not padded with zeros, and infinities and NaN pass through.
const roundingCase_t significantDigitsCases[] = {
  {"2.25", 2, {"2.2", "2.3", "2.2", "2.3", "2.2", "2.3", "2.2"}},
  {"2.35", 2, {"2.4", "2.4", "2.3", "2.4", "2.3", "2.4", "2.3"}},
  {"-2.25", 2, {"-2.2", "-2.3", "-2.2", "-2.3", "-2.2", "-2.2", "-2.3"}},
  {"-2.35", 2, {"-2.4", "-2.4", "-2.3", "-2.4", "-2.3", "-2.3", "-2.4"}},
  {"2.251", 2, {"2.3", "2.3", "2.3", "2.3", "2.2", "2.3", "2.2"}},
  {"-2.249", 2, {"-2.2", "-2.2", "-2.2", "-2.3", "-2.2", "-2.2", "-2.3"}},
  {"9.96", 2, {"10.0", "10.0", "10.0", "10.0", "9.9", "10.0", "9.9"}},
  {"9.996", 3, {"10.00", "10.00", "10.00", "10.00", "9.99", "10.00", "9.99"}},
  {"123456", 3, {"1.23E+5", "1.23E+5", "1.23E+5", "1.24E+5", "1.23E+5", "1.24E+5", "1.23E+5"}},
  {"-0.0012345", 3, {"-0.00123", "-0.00123", "-0.00123", "-0.00124", "-0.00123", "-0.00123", "-0.00124"}},
  {"1.5", 1, {"2", "2", "1", "2", "1", "2", "1"}},
  {"-1.5", 1, {"-2", "-2", "-1", "-2", "-1", "-1", "-2"}},
  {"2.5", 1, {"2", "3", "2", "3", "2", "3", "2"}},
  {"-9.5", 1, {"-10", "-10", "-9", "-10", "-9", "-9", "-10"}},
  {"1.23456789012345678901234567890123456789", 34,
   {"1.234567890123456789012345678901235", "1.234567890123456789012345678901235", "1.234567890123456789012345678901235", "1.234567890123456789012345678901235",
    "1.234567890123456789012345678901234", "1.234567890123456789012345678901235", "1.234567890123456789012345678901234"}},
  {"-1.000000000000000000000000000000000500", 34,
   {"-1.000000000000000000000000000000000", "-1.000000000000000000000000000000001", "-1.000000000000000000000000000000000", "-1.000000000000000000000000000000001",
    "-1.000000000000000000000000000000000", "-1.000000000000000000000000000000000", "-1.000000000000000000000000000000001"}},
  {"2.5", 34, {"2.5", "2.5", "2.5", "2.5", "2.5", "2.5", "2.5"}},
  {"0", 3, {"0", "0", "0", "0", "0", "0", "0"}},
  {"-Infinity", 3, {"-Infinity", "-Infinity", "-Infinity", "-Infinity", "-Infinity", "-Infinity", "-Infinity"}},
  {"NaN", 3, {"NaN", "NaN", "NaN", "NaN", "NaN", "NaN", "NaN"}},
};

// A negative value that rounds to zero keeps its sign, as in -0.005 giving "-0.00" in HALF_EVEN.
// UP and CEIL lift even 0.0000001 to 0.01 because any discarded nonzero digit counts. A value with
// fewer places than asked, such as 1.5 to three, is not extended.
const roundingCase_t decimalPlaceCases[] = {
  {"0.004", 2, {"0.00", "0.00", "0.00", "0.01", "0.00", "0.01", "0.00"}},
  {"-0.005", 2, {"-0.00", "-0.01", "-0.00", "-0.01", "-0.00", "-0.00", "-0.01"}},
  {"0.015", 2, {"0.02", "0.02", "0.01", "0.02", "0.01", "0.02", "0.01"}},
  {"2.5", 0, {"2", "3", "2", "3", "2", "3", "2"}},
  {"-2.5", 0, {"-2", "-3", "-2", "-3", "-2", "-2", "-3"}},
  {"1.5", 3, {"1.5", "1.5", "1.5", "1.5", "1.5", "1.5", "1.5"}},
  {"123.456", 1, {"123.5", "123.5", "123.5", "123.5", "123.4", "123.5", "123.4"}},
  {"-123.456", 1, {"-123.5", "-123.5", "-123.5", "-123.5", "-123.4", "-123.4", "-123.5"}},
  {"0.0000001", 2, {"0.00", "0.00", "0.00", "0.01", "0.00", "0.01", "0.00"}},
  {"Infinity", 2, {"Infinity", "Infinity", "Infinity", "Infinity", "Infinity", "Infinity", "Infinity"}},
};

TEST_F(Rounding, SignificantDigitsInEveryMode) {
  for(const roundingCase_t &c : significantDigitsCases) {
    for(int mode = 0; mode < NUMBER_OF_ROUNDING_MODES; mode++) {
      roundingMode = (uint8_t)mode;
      real_t x, result;
      // x is parsed again for each mode because the in-place call below overwrites it. The
      // 75-digit context keeps all 39 digits of the longest input, so the only rounding is the one
      // under test.
      stringToReal(&x, c.value, &ctxtReal75);
      roundToSignificantDigits(&x, &result, c.digits, &ctxtReal39);
      EXPECT_EQ(realText(&result), c.expected[mode]) << c.value << " to " << c.digits << " digits, " << modeNames[mode];
      // The same object serves as operand and result. This must come after the call with a
      // separate result, which still needs the unrounded x.
      roundToSignificantDigits(&x, &x, c.digits, &ctxtReal39);  // in place
      EXPECT_EQ(realText(&x), c.expected[mode]) << c.value << " in place, " << modeNames[mode];
    }
  }
}

TEST_F(Rounding, DecimalPlacesInEveryMode) {
  for(const roundingCase_t &c : decimalPlaceCases) {
    for(int mode = 0; mode < NUMBER_OF_ROUNDING_MODES; mode++) {
      roundingMode = (uint8_t)mode;
      real_t x;
      stringToReal(&x, c.value, &ctxtReal75);
      // Only the in-place form is exercised for decimal places.
      roundToDecimalPlace(&x, &x, c.digits, &ctxtReal39);
      EXPECT_EQ(realText(&x), c.expected[mode]) << c.value << " to " << c.digits << " places, " << modeNames[mode];
    }
  }
}

TEST_F(Rounding, TheContextsOwnRoundingIsNotUsed) {
  // Works on a copy, so that changing its rounding field does not alter the shared ctxtReal39 for
  // other code.
  realContext_t ctx = ctxtReal39;
  ctx.round = DEC_ROUND_FLOOR;
  roundingMode = RM_HALF_UP;
  real_t x;
  stringToReal(&x, "2.25", &ctxtReal75);
  roundToSignificantDigits(&x, &x, 2, &ctx);
  // 2.25 is a tie chosen to tell the two sources apart: the context's FLOOR would give 2.2, the
  // HALF_UP of roundingMode gives 2.3.
  EXPECT_EQ(realText(&x), "2.3");
  // The caller's context must come back with its own rounding, whatever the function used in
  // between.
  EXPECT_EQ(ctx.round, DEC_ROUND_FLOOR);
}

// RSD and RDP items ----------------------------------------------------------

TEST_F(Rounding, RsdAndRdpOfRealsKeepTheTagAndSaveLastX) {
  // The degree tag is set so that the check below can see it survive the rounding. FLOOR takes the
  // tie at -2.25 away from zero to -2.3, and L must still show the operand from before the call.
  setReal(REGISTER_X, "-2.25", amDegree);
  roundingMode = RM_FLOOR;
  fnRsd(2);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(text(REGISTER_X), "-2.3");
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amDegree);
  EXPECT_EQ(text(REGISTER_L), "-2.25");

  setReal(REGISTER_X, "0.004");
  roundingMode = RM_UP;
  fnRdp(2);
  EXPECT_EQ(text(REGISTER_X), "0.01");
  roundingMode = RM_HALF_EVEN;
  setReal(REGISTER_X, "0.004");
  fnRdp(2);
  EXPECT_EQ(text(REGISTER_X), "0.00");
}

TEST_F(Rounding, SignificantDigitsSettingZeroIsReadAs34) {
  // Has exactly 34 digits, so storing it with fewer would change the text. A setting of 0 taken
  // literally would lose them, and the 40 places asked of RDP exceed the 33 the value has.
  const char *full = "1.234567890123456789012345678901234";
  significantDigits = 0;
  setReal(REGISTER_X, full);
  fnRsd(34);
  EXPECT_EQ(text(REGISTER_X), full);
  fnRdp(40);
  EXPECT_EQ(text(REGISTER_X), full);
}

TEST_F(Rounding, TheStoredResultIsRoundedToTheSetting) {
  significantDigits = 3;
  setReal(REGISTER_X, "3.14159");
  // Two roundings follow each other: five digits give 3.1416, then the setting of three digits
  // gives 3.14.
  fnRsd(5);
  EXPECT_EQ(text(REGISTER_X), "3.14");
  roundingMode = RM_CEIL;
  setReal(REGISTER_X, "3.14159");
  fnRdp(4);
  EXPECT_EQ(text(REGISTER_X), "3.15");  // 3.1416 then 3 digits, both toward +infinity
}

TEST_F(Rounding, RsdAndRdpOfSpecialValuesLeaveThem) {
  // With special results allowed the result adjustment keeps them too.
  setSystemFlag(FLAG_SPCRES);
  // RDP runs on what RSD left in X, so each value must pass through both unchanged. The text
  // comparison also tells -0 from 0.
  for(const char *value : {"0", "-0", "Infinity", "-Infinity", "NaN"}) {
    setReal(REGISTER_X, value);
    fnRsd(3);
    EXPECT_EQ(text(REGISTER_X), value);
    fnRdp(2);
    EXPECT_EQ(text(REGISTER_X), value);
  }
}

TEST_F(Rounding, RsdAndRdpOfComplexRoundBothParts) {
  // Both parts are ties at two digits with opposite outcomes under half even: 2.25 goes down to
  // the even 2.2, -2.35 goes to the even -2.4. A part that was skipped would keep its third digit.
  setComplex(REGISTER_X, "2.25", "-2.35");
  fnRsd(2);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtComplex34);
  EXPECT_EQ(real34Text(REGISTER_REAL34_DATA(REGISTER_X)), "2.2");
  // The imaginary part is the real34 directly after the real part in the register's data.
  EXPECT_EQ(real34Text(REGISTER_REAL34_DATA(REGISTER_X) + 1), "-2.4");
  EXPECT_EQ(getRegisterDataType(REGISTER_L), (uint32_t)dtComplex34);

  roundingMode = RM_CEIL;
  setComplex(REGISTER_X, "-123.456", "0.015");
  fnRdp(1);
  // CEIL acts on the signed value of each part: -123.456 moves toward zero to -123.4, while 0.015
  // moves up to 0.1.
  EXPECT_EQ(real34Text(REGISTER_REAL34_DATA(REGISTER_X)), "-123.4");
  EXPECT_EQ(real34Text(REGISTER_REAL34_DATA(REGISTER_X) + 1), "0.1");
}

// X holds seconds, but the places count through hours, minutes and seconds: 0 is hours, 1 tens of
// minutes, 2 minutes, 3 tens of seconds, 4 seconds, 5 tenths. The tens of minutes and of seconds
// run only to 5, so a carry passes to the next unit at 60, as when 99:59:59 to minutes becomes
// 100:00:00.
TEST_F(Rounding, RdpOfTimesRoundsHoursMinutesAndSeconds) {
  struct {
    int mode;
    // Selects RSD instead of RDP. RSD also counts the hour digits, so with one hour digit RSD 3
    // gives the same as RDP 2: 5553 becomes 5580 in both rows.
    bool rsd;
    uint16_t digits;
    const char *seconds, *expected;
  } const cases[] = {
    {RM_HALF_EVEN, false, 2, "5553", "5580"},      // 1:32:33 to minutes: 1:33:00
    {RM_HALF_EVEN, false, 3, "5553", "5550"},      // to ten seconds: 1:32:30
    {RM_HALF_EVEN, false, 4, "5553", "5553"},      // to seconds
    {RM_HALF_EVEN, false, 1, "5553", "5400"},      // to ten minutes: 1:30:00
    {RM_HALF_EVEN, false, 0, "5553", "7200"},      // to hours: 2:00:00
    {RM_HALF_EVEN, false, 5, "5553.46", "5553.5"}, // to tenths of a second
    {RM_HALF_EVEN, false, 2, "-5553", "-5580"},
    {RM_DOWN, false, 2, "5579", "5520"},           // 1:32:59 truncated to 1:32:00
    {RM_HALF_EVEN, false, 2, "5579", "5580"},
    {RM_HALF_EVEN, false, 2, "359999", "360000"},  // 99:59:59 to 100:00:00
    {RM_HALF_EVEN, true, 3, "5553", "5580"},       // 1.5253 to three digits
    {RM_HALF_EVEN, true, 1, "5553", "7200"},
  };
  for(const auto &c : cases) {
    roundingMode = (uint8_t)c.mode;
    setSeconds(REGISTER_X, dtTime, c.seconds);
    if(c.rsd) {
      fnRsd(c.digits);
    }
    else {
      fnRdp(c.digits);
    }
    EXPECT_TRUE(holdsValue(REGISTER_X, dtTime, c.expected)) << (c.rsd ? "RSD " : "RDP ") << c.digits << " of " << c.seconds << " gave " << real34Text(REGISTER_REAL34_DATA(REGISTER_X))
                                                            << ", expected " << c.expected;
  }
}

// The digit in the units place is taken from base six to base ten and back: 3 of 6 corresponds to
// 5 of 10. With true the higher digits stay out of it, so 123.5 becomes 125.5 and the 12 is kept.
// With false a 9 becomes 15, as 9 times 10 / 6, and the reverse call restores 9.
TEST_F(Rounding, SenaryTransformsOfTheLastDigitOnly) {
  real_t v;
  stringToReal(&v, "123.5", &ctxtReal39);
  senaryDigitToDecimal(true, &v, &ctxtReal39);
  EXPECT_EQ(realText(&v), "125.5");  // 3 tens of seconds become 5 tenths
  decimalDigitToSenary(true, &v, &ctxtReal39);
  EXPECT_EQ(realText(&v), "123.5");
  stringToReal(&v, "1.5", &ctxtReal39);
  senaryDigitToDecimal(false, &v, &ctxtReal39);
  EXPECT_EQ(realText(&v), "1.5");
  stringToReal(&v, "9", &ctxtReal39);
  senaryDigitToDecimal(false, &v, &ctxtReal39);
  EXPECT_EQ(realText(&v), "15");
  decimalDigitToSenary(false, &v, &ctxtReal39);
  EXPECT_EQ(realText(&v), "9");
}

// Type errors and types left alone ---------------------------------------------

TEST_F(Rounding, TypesWithoutAHandler) {
  struct {
    void (*item)(uint16_t);
    const char *name;
    uint32_t type;
    bool refused;
  } const cases[] = {
    {fnRdp, "RDP", dtLongInteger, true}, {fnRsd, "RSD", dtLongInteger, true}, {fnRsd, "RSD", dtString, true},
    {fnRsd, "RSD", dtShortInteger, true}, {fnRdp, "RDP", dtDate, true}, {fnRound, "ROUND", dtString, true},
    {fnRoundi, "ROUNDI", dtComplex34, true}, {fnRoundi, "ROUNDI", dtTime, true}, {fnRoundi, "ROUNDI", dtDate, true},
    {fnRoundi, "ROUNDI", dtString, true}, {fnRound, "ROUND", dtLongInteger, false}, {fnRound, "ROUND", dtShortInteger, false},
    {fnRoundi, "ROUNDI", dtLongInteger, false}, {fnRoundi, "ROUNDI", dtShortInteger, false},
  };
  for(const auto &c : cases) {
    // Cleared for each row, so the code of a refused row cannot be mistaken for the result of the
    // next.
    lastErrorCode = ERROR_NONE;
    // X is built afresh for each row. Dates and times share the default branch, since both are
    // stored as a real34 number of seconds.
    switch(c.type) {
      case dtLongInteger: {
        longInteger_t n;
        mpz_init_set_si(n, -12345);
        convertLongIntegerToLongIntegerRegister(n, REGISTER_X);
        // The local integer is freed here, as the memory check in TearDown would otherwise count
        // it.
        mpz_clear(n);
        break;
      }
      case dtString:
        setString(REGISTER_X, "2.5");
        break;
      case dtShortInteger:
        reallocateRegister(REGISTER_X, dtShortInteger, SHORT_INTEGER_SIZE_IN_BLOCKS, 16);
        *REGISTER_SHORT_INTEGER_DATA(REGISTER_X) = 0x1234;
        break;
      case dtComplex34:
        setComplex(REGISTER_X, "2.5", "1");
        break;
      default:
        setSeconds(REGISTER_X, c.type, "212544043200");
        break;
    }
    // The 2 is the digit count for RSD and RDP. ROUND and ROUNDI receive it only because the table
    // calls the items through one signature.
    c.item(2);
    EXPECT_EQ(lastErrorCode, c.refused ? ERROR_INVALID_DATA_TYPE_FOR_OP : ERROR_NONE) << c.name << " of type " << c.type;
    EXPECT_EQ(getRegisterDataType(REGISTER_X), c.type) << c.name;
    if(c.type == dtLongInteger) {
      EXPECT_TRUE(xIsLongInteger("-12345")) << c.name;
    }
    if(c.type == dtShortInteger) {
      EXPECT_EQ(*REGISTER_SHORT_INTEGER_DATA(REGISTER_X), 0x1234u) << c.name;
    }
  }
}

// ROUNDI ---------------------------------------------------------------------------

TEST_F(Rounding, RoundiTiesAwayFromZeroInEveryMode) {
  // The loop shows that roundingMode has no influence on ROUNDI. 2.5 gives 3 even under DOWN, and
  // -2.4999 gives -2 even under UP and FLOOR, which would otherwise make it -3.
  for(int mode = 0; mode < NUMBER_OF_ROUNDING_MODES; mode++) {
    roundingMode = (uint8_t)mode;
    setReal(REGISTER_X, "2.5");
    fnRoundi(NOPARAM);
    EXPECT_TRUE(xIsLongInteger("3")) << modeNames[mode];
    setReal(REGISTER_X, "-2.5");
    fnRoundi(NOPARAM);
    EXPECT_TRUE(xIsLongInteger("-3")) << modeNames[mode];
    setReal(REGISTER_X, "-2.4999");
    fnRoundi(NOPARAM);
    EXPECT_TRUE(xIsLongInteger("-2")) << modeNames[mode];
    EXPECT_EQ(text(REGISTER_L), "-2.4999");
  }
}

TEST_F(Rounding, RoundiUpToTheLargestLongInteger) {
  setReal(REGISTER_X, "1E+1001");
  fnRoundi(NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  // The integer is compared digit by digit with a 1 and 1001 zeros, so an approximate power of ten
  // would fail.
  EXPECT_TRUE(xIsLongInteger(("1" + std::string(1001, '0')).c_str()));

  // The largest real34 below 2^3328 = 6.7270641584952536367206171059074859808...E+1001
  setReal(REGISTER_X, "6.727064158495253636720617105907485E+1001");
  fnRoundi(NOPARAM);
  // Must stop the test on failure: X would then not be a long integer, and the conversion below
  // reads it as one.
  ASSERT_EQ(lastErrorCode, ERROR_NONE);
  // The real34 has 34 digits with 33 after the point, so the exponent 1001 leaves 1001 - 33 = 968
  // zeros to append.
  EXPECT_TRUE(xIsLongInteger(("6727064158495253636720617105907485" + std::string(968, '0')).c_str()));
  longInteger_t value;
  convertLongIntegerRegisterToLongInteger(REGISTER_X, value);
  // Confirms that the value needs all 3328 bits, so the test really sits at the limit and not
  // somewhere under it.
  EXPECT_EQ(mpz_sizeinbase(value, 2), 3328u);
  longIntegerFree(value);
}

TEST_F(Rounding, RoundiRefusesMoreThan3328Bits) {
  // The first row is one unit in the last place above the largest accepted value, ending in 486
  // instead of 485. Finite values that are too large report an overflow with their sign, whereas
  // infinities and NaN report a domain error.
  struct {
    const char *value;
    uint8_t error;
  } const cases[] = {
    {"6.727064158495253636720617105907486E+1001", ERROR_OVERFLOW_PLUS_INF},  // just above 2^3328
    {"9.999999999999999999999999999999999E+1034", ERROR_OVERFLOW_PLUS_INF},  // stored exponent 1001: about 3440 bits
    {"-9.999999999999999999999999999999999E+1034", ERROR_OVERFLOW_MINUS_INF},
    {"1E+1002", ERROR_OVERFLOW_PLUS_INF},
    {"-1E+1002", ERROR_OVERFLOW_MINUS_INF},
    {"NaN", ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
    {"Infinity", ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
    {"-Infinity", ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
  };
  for(const auto &c : cases) {
    lastErrorCode = ERROR_NONE;
    setReal(REGISTER_X, c.value);
    fnRoundi(NOPARAM);
    EXPECT_EQ(lastErrorCode, c.error) << c.value;
    // A refused ROUNDI leaves a real in X; no partly built long integer may take its place.
    EXPECT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtReal34) << c.value;
  }
}

// ROUND of dates -----------------------------------------------------------------

TEST_F(Rounding, RoundOfADateGoesToTheNoonOfTheNearestDay) {
  // Julian day 2460000 at noon, and half a day later (midnight).
  const char *noon = "212544043200";
  // One day later, that is 86400 seconds.
  const char *nextNoon = "212544129600";
  // Midnight lies exactly between two noons, so each mode shows its tie rule. HALF_EVEN picks the
  // noon of the even day 2460000, as do HALF_DOWN, DOWN and FLOOR; the others move to the next
  // noon.
  const char *expectedFromMidnight[NUMBER_OF_ROUNDING_MODES] = {noon, nextNoon, noon, nextNoon, noon, nextNoon, noon};
  for(int mode = 0; mode < NUMBER_OF_ROUNDING_MODES; mode++) {
    roundingMode = (uint8_t)mode;
    // A date already at noon must stay put even under UP and CEIL, which would move it on if the
    // slightest remainder were left.
    setSeconds(REGISTER_X, dtDate, noon);
    fnRound(NOPARAM);
    EXPECT_TRUE(holdsValue(REGISTER_X, dtDate, noon)) << modeNames[mode];
    setSeconds(REGISTER_X, dtDate, "212544086400");
    fnRound(NOPARAM);
    EXPECT_TRUE(holdsValue(REGISTER_X, dtDate, expectedFromMidnight[mode])) << modeNames[mode];
  }
}

// Reading back the shown value ---------------------------------------------------

TEST_F(Rounding, ShownTextOfReals) {
  // The fraction flag permits the forms with a slash but does not require one, as the rows 1234567
  // and 0 show. The sign covers the whole mixed number: -2 1/3 is -(2 + 1/3), not -2 + 1/3. A
  // decimal exponent of 9999 is beyond the real34 range and reads as infinity with its sign.
  struct {
    const char *text;
    bool fraction;
    const char *expected;
  } const cases[] = {
    {"3.14", false, "3.14"},
    {"-1.2346e-5", false, "-0.000012346"},
    {"9e9999", false, "Infinity"},
    {"-9e9999", false, "-Infinity"},
    {"-0", false, "-0"},
    {"5000000001/9999", true, "500050.0051005100510051005100510051"},  // an improper numerator above 2^32
    {"999999 9998/9999", true, "999999.9998999899989998999899989999"},
    {"-7/3", true, "-2.333333333333333333333333333333333"},
    {"-2 1/3", true, "-2.333333333333333333333333333333333"},
    {"1/2", true, "0.5"},
    {"1234567", true, "1234567"},  // too large for a fraction: shown in decimal
    {"0", true, "0"},
  };
  for(const auto &c : cases) {
    real34_t value;
    ASSERT_TRUE(shownTextToReal34(c.text, c.fraction, &value)) << c.text;
    EXPECT_EQ(real34Text(&value), c.expected) << c.text;
  }
}

TEST_F(Rounding, ShownTextThatCannotBeRead) {
  real34_t value, untouched;
  stringToReal34(&untouched, "42", &ctxtReal34);
  for(const char *text : {"", "abc", "18446744073709551616/3", "1/0", "1/", "/3", "- 1/3", "1.5/2"}) {
    // Preset to 42 so that a failing call that still writes to its output is noticed. The
    // numerator 18446744073709551616 in the list is 2^64, the first value that no longer fits 64
    // unsigned bits.
    value = untouched;
    EXPECT_FALSE(shownTextToReal34(text, true, &value)) << text;
    EXPECT_TRUE(real34CompareEqual(&value, &untouched)) << text;
  }
  // A text longer than a shown value is read only up to that length.
  const std::string longText = std::string(SHOWN_VALUE_TEXT_LENGTH, '1') + "x";
  // The x comes right after the last character that is read. Were it included, the text would not
  // be a number and the call would fail.
  ASSERT_TRUE(shownTextToReal34(longText.c_str(), false, &value));
  // The run of ones is longer than a real34 can hold, so the result is rounded to its full 34
  // digits.
  EXPECT_EQ(real34Digits(&value), 34u);
}

TEST_F(Rounding, ShownTextOfComplexNumbers) {
  complex34_t value;
  // The i alone separates the parts, and a sign after it belongs to the imaginary part.
  ASSERT_TRUE(shownTextToRectangularComplex34("1.5i-2.25", &value));
  EXPECT_EQ(real34Text(&value.re), "1.5");
  EXPECT_EQ(real34Text(&value.im), "-2.25");
  ASSERT_TRUE(shownTextToRectangularComplex34("-9e9999i0", &value));
  EXPECT_EQ(real34Text(&value.re), "-Infinity");
  // A j marks the polar form, which the rectangular reader refuses, just as it refuses a text
  // without a separator.
  EXPECT_FALSE(shownTextToRectangularComplex34("2j30", &value));
  EXPECT_FALSE(shownTextToRectangularComplex34("2.5", &value));

  char first[8], second[8];
  // Starts as false so that the check for true proves the call has set it.
  bool polar = false;
  ASSERT_TRUE(splitShownComplexText("2j-30.5", first, sizeof(first), second, sizeof(second), &polar));
  EXPECT_TRUE(polar);
  EXPECT_STREQ(first, "2");
  EXPECT_STREQ(second, "-30.5");
  // The first part has nine characters and would need ten bytes with its terminator, but first has
  // eight. The call must refuse it and not cut it short.
  EXPECT_FALSE(splitShownComplexText("1.2345678i1", first, sizeof(first), second, sizeof(second), &polar));  // too long for first
}

}  // namespace

namespace {

// ROUND depends on the display settings here, which are global, so they are put back after each
// test.
class RoundToShown : public CalculatorTest {
protected:
  void TearDown() override {
    resetDisplaySettings();
  }

  static void display(uint8_t format, uint8_t digits) {
    displayFormat = format;
    displayFormatDigits = digits;
  }
};

TEST_F(RoundToShown, RealsBecomeTheValueTheXLineShows) {
  // The expected values follow the displayed digits. SCI 3 shows one digit and three places, so
  // 12345.678 becomes 1.235E4 = 12350; ENG 1 shows two digits, so 0.0123456 becomes 12E-3 = 0.012.
  const struct { uint8_t format, digits; const char *x, *rounded; } cases[] = {
    {DF_FIX, 2, "3.14159", "3.14"},
    {DF_FIX, 0, "-2.5", "-3"},
    {DF_SCI, 3, "12345.678", "12350"},
    {DF_ENG, 1, "0.0123456", "0.012"},
    {DF_ALL, 0, "1.5", "1.5"},
  };
  for(const auto &c : cases) {
    display(c.format, c.digits);
    setReal(REGISTER_X, c.x);
    // Keeps anything printed during the rounding out of the test output. GoogleTest allows one
    // stdout capture at a time, so it must be closed before the next pass opens another.
    testing::internal::CaptureStdout();
    fnRound(NOPARAM);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(lastErrorCode, ERROR_NONE) << c.x;
    real34_t expected;
    stringToReal34(&expected, c.rounded, &ctxtReal34);
    EXPECT_TRUE(real34CompareEqual(REGISTER_REAL34_DATA(REGISTER_X), &expected)) << c.x << " gave " << text(REGISTER_X);
    real34_t original;
    stringToReal34(&original, c.x, &ctxtReal34);
    EXPECT_TRUE(real34CompareEqual(REGISTER_REAL34_DATA(REGISTER_L), &original)) << c.x;  // last X
  }
}

TEST_F(RoundToShown, ComplexNumbersRoundBothParts) {
  display(DF_FIX, 2);
  // Filled by hand, real part first and imaginary part in the next real34. FIX 2 then has to round
  // each one separately: 1.2345 to 1.23 and -5.678 to -5.68.
  reallocateRegister(REGISTER_X, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
  stringToReal34(REGISTER_REAL34_DATA(REGISTER_X), "1.2345", &ctxtReal34);
  stringToReal34(REGISTER_REAL34_DATA(REGISTER_X) + 1, "-5.678", &ctxtReal34);
  testing::internal::CaptureStdout();
  fnRound(NOPARAM);
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(lastErrorCode, ERROR_NONE);
  char buffer[64];
  EXPECT_STREQ(real34ToString(REGISTER_REAL34_DATA(REGISTER_X), buffer), "1.23");
  EXPECT_STREQ(real34ToString(REGISTER_REAL34_DATA(REGISTER_X) + 1, buffer), "-5.68");
}

TEST_F(RoundToShown, MatricesElementByElement) {
  display(DF_FIX, 1);
  reallocateRegister(REGISTER_X, dtReal34Matrix, 2 * 4, amNone);
  // The dimensions are written before ROUND runs, since they are what tells how many elements
  // follow the header.
  REGISTER_MATRIX_HEADER(REGISTER_X)->matrixRows = 1;
  REGISTER_MATRIX_HEADER(REGISTER_X)->matrixColumns = 2;
  // The elements start one step after the register's data pointer, behind the matrix header.
  real34_t *elements = (real34_t *)(REGISTER_DATA(REGISTER_X) + 1);
  stringToReal34(elements, "1.26", &ctxtReal34);
  stringToReal34(elements + 1, "-2.34", &ctxtReal34);
  testing::internal::CaptureStdout();
  fnRound(NOPARAM);
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(lastErrorCode, ERROR_NONE);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtReal34Matrix);
  // The address is taken again after ROUND, because the register may have been given new storage
  // and the old pointer could then be stale.
  elements = (real34_t *)(REGISTER_DATA(REGISTER_X) + 1);
  char buffer[64];
  EXPECT_STREQ(real34ToString(elements, buffer), "1.3");
  EXPECT_STREQ(real34ToString(elements + 1, buffer), "-2.3");
}

TEST_F(RoundToShown, TimesToWholeMinutesOrPlacesOfASecond) {
  // With 0 digits the time stays as it is. For 3725.678 seconds, or 1:02:05.678, 1 digit gives
  // whole minutes (1:02:00 = 3720), 3 digits whole seconds and 5 digits hundredths.
  const struct { uint8_t digits; const char *seconds, *rounded; } cases[] = {
    {0, "3725.678", "3725.678"}, {1, "3725.678", "3720"}, {3, "3725.678", "3726"}, {5, "3725.678", "3725.68"},
  };
  for(const auto &c : cases) {
    timeDisplayFormatDigits = c.digits;
    reallocateRegister(REGISTER_X, dtTime, REAL34_SIZE_IN_BLOCKS, amNone);
    stringToReal34(REGISTER_REAL34_DATA(REGISTER_X), c.seconds, &ctxtReal34);
    fnRound(NOPARAM);
    real34_t expected;
    stringToReal34(&expected, c.rounded, &ctxtReal34);
    EXPECT_TRUE(real34CompareEqual(REGISTER_REAL34_DATA(REGISTER_X), &expected)) << (int)c.digits;
  }
}

}  // namespace

namespace {

using RoundAnglesAndPolar = CalculatorTest;

// The register stores decimal degrees even with the D.MS tag, so RDP has to convert, round and
// convert back. The 30 minutes that come out of 10.30 are half a degree, hence the 10.5 expected
// below.
TEST_F(RoundAnglesAndPolar, RdpOfADmsAngleActsOnItsDmsDigits) {
  // 10 degrees 29 minutes 59.99 seconds: the D.MS number 10.295999 rounds to 10.30.
  real_t degrees, part;
  // The angle is summed in 39 digits as 10 + 29/60 + 59.99/3600, about 10.4999972, and reduced to
  // 34 digits only when it is stored.
  int32ToReal(&degrees, 10);
  stringToReal(&part, "0.48333333333333333333333333333333333333", &ctxtReal39);   // 29 minutes
  decNumberAdd(&degrees, &degrees, &part, &ctxtReal39);
  stringToReal(&part, "0.016663888888888888888888888888888889", &ctxtReal39);     // 59.99 seconds
  decNumberAdd(&degrees, &degrees, &part, &ctxtReal39);
  reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amDMS);
  realToReal34(&degrees, REGISTER_REAL34_DATA(REGISTER_X));
  fnRdp(2);
  ASSERT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amDMS);
  real34_t expected;
  stringToReal34(&expected, "10.5", &ctxtReal34);
  EXPECT_TRUE(real34CompareEqual(REGISTER_REAL34_DATA(REGISTER_X), &expected)) << text(REGISTER_X);
}

// The register holds rectangular parts, and the polar flag makes RSD round magnitude and angle
// instead. Without it 3 and 4 would already fit two digits and stay unchanged, so the expected
// values can only come from the polar route.
TEST_F(RoundAnglesAndPolar, RsdOfAPolarComplexRoundsMagnitudeAndAngle) {
  setSystemFlag(FLAG_POLAR);
  // 3 + 4i: magnitude 5, angle 0.927295218... rad; RSD 2 gives 5 at 0.93 rad.
  reallocateRegister(REGISTER_X, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
  int32ToReal34(REGISTER_REAL34_DATA(REGISTER_X), 3);
  int32ToReal34(REGISTER_REAL34_DATA(REGISTER_X) + 1, 4);
  fnRsd(2);
  ASSERT_EQ(lastErrorCode, ERROR_NONE);
  // 5 cos 0.93 and 5 sin 0.93, from Python's decimal module at 50 digits.
  real34_t re, im;
  stringToReal34(&re, "2.989169911436491192474535422164925", &ctxtReal34);
  stringToReal34(&im, "4.008099704418885760421596079553268", &ctxtReal34);
  real34_t difference;
  real34Subtract(&difference, REGISTER_REAL34_DATA(REGISTER_X), &re, &ctxtReal34);
  real34_t tolerance;
  // The conversion to polar form and back involves rounded functions, so the parts are compared
  // within 1E-30 and not for equality.
  stringToReal34(&tolerance, "1E-30", &ctxtReal34);
  EXPECT_TRUE(real34CompareAbsLessThan(&difference, &tolerance)) << text(REGISTER_X);
  real34Subtract(&difference, REGISTER_REAL34_DATA(REGISTER_X) + 1, &im, &ctxtReal34);
  EXPECT_TRUE(real34CompareAbsLessThan(&difference, &tolerance));
}

}  // namespace
