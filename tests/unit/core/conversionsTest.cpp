// Values changing representation between registers and working values, and
// the typed getters.
#include "support/calculatorFixture.h"

#include "core/entryState.h"
#include "core/longIntegerRegisters.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/temporaryInformation.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/dateTime.h"
#include "mathematics/shortIntegers.h"
#include "support/halStub.h"
#include "support/registerValues.h"

#include <cmath>

namespace {

using registerValues::setComplex;
using registerValues::setLongInteger;
using registerValues::setShortIntegerWord;

// Checks conversions by putting a value into a register, converting it, and comparing the result
// as text or as a raw word with literals worked out beforehand. The helpers turn a register or a
// working real into a string, so a mismatch shows readable numbers. The conversions depend on
// global settings such as word size, sign mode, significant digits, date order and angular mode.
// Several tests change these and set them back at the end of their body, so a new test should do
// the same.
class Conversions : public CalculatorTest {
protected:
  // A register of another type gives "type N" instead of digits, so a comparison fails with the
  // type found and the register is not read as a long integer.
  static std::string longInteger(calcRegister_t regist) {
    if(getRegisterDataType(regist) != dtLongInteger) {
      return "type " + std::to_string(getRegisterDataType(regist));
    }
    longInteger_t n;
    convertLongIntegerRegisterToLongInteger(regist, n);
    // With a null buffer GMP allocates the string through its current allocation function. It has
    // to go back through the matching free function with its exact size, the length plus one for
    // the terminator; plain free() could bypass a custom allocator and its byte count.
    char *text = mpz_get_str(nullptr, 10, n);
    std::string result(text);
    void (*freeFunction)(void *, size_t);
    mp_get_memory_functions(nullptr, nullptr, &freeFunction);
    freeFunction(text, strlen(text) + 1);
    longIntegerFree(n);
    return result;
  }

  // Converts in place, so the number is read in whatever date order the system flags select at
  // that moment. The false turns off two-digit year handling, leaving the year as written.
  static void setDateNumber(calcRegister_t regist, const char *number) {
    setReal(regist, number);
    convertReal34RegisterToDateRegister(regist, regist, false);
  }

  static std::string realText(const real_t *x) {
    // decNumberToString may write up to the number's digits plus 14 characters, so 128 bytes are
    // enough for 114 digits. The text is copied into the returned string before the buffer goes
    // out of scope.
    char buffer[128];
    return decNumberToString(x, buffer);
  }
};

TEST_F(Conversions, LongIntegersIntoShortIntegers) {
  fnSetWordSize(8);
  // The word keeps the low 8 bits: 300 - 256 = 44 with overflow, and 2^70 leaves 0 with overflow.
  // 255 fills the word without overflow although it is above 127, and shares the pattern 0xFF with
  // -1.
  const struct { const char *value; uint64_t word; bool overflow; } cases[] = {
    {"300", 44, true}, {"-1", 0xFF, false}, {"255", 0xFF, false}, {"0", 0, false},
    {"1180591620717411303424", 0, true},  // 2^70
  };
  for(const auto &c : cases) {
    // Cleared for each row so that a set flag can only come from this row's conversion.
    clearSystemFlag(FLAG_OVERFLOW);
    setLongInteger(REGISTER_X, c.value);
    convertLongIntegerRegisterToShortIntegerRegister(REGISTER_X, REGISTER_X);
    EXPECT_EQ((uint64_t)*REGISTER_SHORT_INTEGER_DATA(REGISTER_X), c.word) << c.value;
    EXPECT_EQ(getSystemFlag(FLAG_OVERFLOW), c.overflow) << c.value;
  }
  fnSetWordSize(64);
}

TEST_F(Conversions, ShortIntegerWordsInEachSignMode) {
  fnSetWordSize(8);
  // One word, 0xFF, read four ways: unsigned gives 255, two's complement 255 - 256 = -1, one's
  // complement inverts the bits to magnitude 0 with a minus sign, and sign-magnitude takes the top
  // bit as sign and leaves 127.
  const struct { uint8_t mode; const char *real; } cases[] = {
    {SIM_UNSIGN, "255"}, {SIM_2COMPL, "-1"}, {SIM_1COMPL, "-0"}, {SIM_SIGNMT, "-127"},
  };
  for(const auto &c : cases) {
    shortIntegerMode = c.mode;
    setShortIntegerWord(REGISTER_X, 0xFF, 16);
    convertShortIntegerRegisterToReal34Register(REGISTER_X, REGISTER_Y);
    EXPECT_EQ(text(REGISTER_Y), c.real) << (int)c.mode;
    // and back: the same word
    uint16_t sign;
    uint64_t magnitude;
    convertShortIntegerRegisterToUInt64(REGISTER_X, &sign, &magnitude);
    // Sign and magnitude travel separately because of one's complement: its -0 has magnitude 0,
    // and only the sign tells 0xFF from 0x00 on the way back.
    convertUInt64ToShortIntegerRegister(sign, magnitude, 16, REGISTER_Z);
    EXPECT_EQ((uint64_t)*REGISTER_SHORT_INTEGER_DATA(REGISTER_Z), 0xFFu) << (int)c.mode;
  }
  shortIntegerMode = SIM_2COMPL;
  fnSetWordSize(64);
  // The most negative 64-bit value. Its magnitude, 2^63, does not fit a signed 64-bit integer, so
  // the conversion must not depend on negating it in one.
  setShortIntegerWord(REGISTER_X, 0x8000000000000000ull, 16);
  convertShortIntegerRegisterToLongIntegerRegister(REGISTER_X, REGISTER_Y);
  EXPECT_EQ(longInteger(REGISTER_Y), "-9223372036854775808");
}

TEST_F(Conversions, RealsIntoLongIntegers) {
  // Half-even sends 1.5 up to 2 but -2.5 to -2, the even neighbour. 1E+40 checks that a positive
  // exponent is written out as zeros, and -0 loses its sign because a GMP integer has no negative
  // zero.
  const struct { const char *real; enum rounding mode; const char *integer; } cases[] = {
    {"1.5", DEC_ROUND_HALF_EVEN, "2"}, {"1.5", DEC_ROUND_DOWN, "1"}, {"-2.5", DEC_ROUND_HALF_EVEN, "-2"},
    {"1E+40", DEC_ROUND_HALF_EVEN, "10000000000000000000000000000000000000000"}, {"-0", DEC_ROUND_DOWN, "0"},
  };
  for(const auto &c : cases) {
    real34_t x;
    stringToReal34(&x, c.real, &ctxtReal34);
    convertReal34ToLongIntegerRegister(&x, REGISTER_X, c.mode);
    EXPECT_EQ(longInteger(REGISTER_X), c.integer) << c.real;
  }
  // Beyond 3328 bits: refused with the overflow error, X untouched.
  setReal(REGISTER_X, "7");
  real34_t huge;
  // 10^6000 needs roughly 19,900 bits, far past the limit. The negative sign selects the
  // minus-infinity error code.
  stringToReal34(&huge, "-1E6000", &ctxtReal34);
  testing::internal::CaptureStdout();
  convertReal34ToLongIntegerRegister(&huge, REGISTER_X, DEC_ROUND_DOWN);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_OVERFLOW_MINUS_INF);
  EXPECT_EQ(text(REGISTER_X), "7");
  // The refused conversion must release its GMP temporaries too, or this count stays above zero.
  EXPECT_EQ(gmpMemInBytes, 0u);
}

TEST_F(Conversions, LongIntegersIntoReals) {
  // This has 39 digits and a real34 holds 34, so the tail 56789 rounds the last kept digit from 4
  // to 5. The wider context further down keeps all 39.
  setLongInteger(REGISTER_X, "123456789012345678901234567890123456789");
  convertLongIntegerRegisterToReal34Register(REGISTER_X, REGISTER_X);
  EXPECT_EQ(text(REGISTER_X), "1.234567890123456789012345678901235E+38");
  real_t wide;
  setLongInteger(REGISTER_Y, "-123456789012345678901234567890123456789");
  convertLongIntegerRegisterToReal(REGISTER_Y, &wide, &ctxtReal75);
  EXPECT_EQ(realText(&wide), "-123456789012345678901234567890123456789");
}

TEST_F(Conversions, ResultsAreRoundedToTheSignificantDigits) {
  real_t x;
  stringToReal(&x, "3.14159265358979323846264338327950288", &ctxtReal75);
  significantDigits = 5;
  convertRealToResultRegister(&x, REGISTER_X, amDegree);
  EXPECT_EQ(text(REGISTER_X), "3.1416");
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amDegree);
  // Zero means no extra rounding: the result still gets the 34 digits a real34 can hold, where 5
  // gave 3.1416.
  significantDigits = 0;
  convertRealToResultRegister(&x, REGISTER_X, amNone);
  EXPECT_EQ(text(REGISTER_X), "3.141592653589793238462643383279503");
  significantDigits = 34;
}

TEST_F(Conversions, ComplexWithZeroImaginaryPartBecomesReal) {
  setComplex(REGISTER_X, "3", "-0");
  convertComplexRegisterToRealIfZeroImag(REGISTER_X);
  EXPECT_EQ(text(REGISTER_X), "3");
  // The test for zero is exact. A tiny imaginary part such as 1E-400 is still representable and
  // keeps the number complex, while -0 above counts as zero.
  setComplex(REGISTER_X, "3", "1E-400");
  convertComplexRegisterToRealIfZeroImag(REGISTER_X);
  EXPECT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtComplex34);
}

TEST_F(Conversions, DateNumbersInEachOrder) {
  setDateNumber(REGISTER_X, "2024.0229");
  ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtDate);
  // The same leap day written as year.MMDD, DD.MMYYYY and M.DDYYYY. X keeps the date throughout
  // the loop and serves as the reference for each number read back into Z.
  const struct { uint16_t flag; const char *number; } orders[] = {
    {FLAG_YMD, "2024.0229"}, {FLAG_DMY, "29.022024"}, {FLAG_MDY, "2.292024"},
  };
  for(const auto &o : orders) {
    // The order flags are separate bits, so the previous one is cleared before the next is set;
    // otherwise two orders would be active at once.
    _clearSystemFlag(FLAG_YMD);
    _clearSystemFlag(FLAG_DMY);
    _clearSystemFlag(FLAG_MDY);
    _setSystemFlag(o.flag);
    convertDateRegisterToReal34Register(REGISTER_X, REGISTER_Y);
    EXPECT_EQ(text(REGISTER_Y), o.number);
    setReal(REGISTER_Z, o.number);
    convertReal34RegisterToDateRegister(REGISTER_Z, REGISTER_Z, false);
    EXPECT_TRUE(real34CompareEqual(REGISTER_REAL34_DATA(REGISTER_Z), REGISTER_REAL34_DATA(REGISTER_X))) << o.number;
  }
  // Year-first order has to be back before the next number, which is written as year.MMDD. 2023 is
  // not a leap year, so 29 February is refused and Y keeps its real number.
  _clearSystemFlag(FLAG_MDY);
  _setSystemFlag(FLAG_YMD);
  setReal(REGISTER_Y, "2023.0229");
  testing::internal::CaptureStdout();
  convertReal34RegisterToDateRegister(REGISTER_Y, REGISTER_Y, false);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_BAD_TIME_OR_DATE_INPUT);
  EXPECT_EQ(text(REGISTER_Y), "2023.0229");
}

TEST_F(Conversions, TwoDigitYears) {
  halStubSetRealTime(1767225600 + 86400 * 40, 0);  // 2026-02-10
  // Converts number to date and back, then truncates: 2026.0101 becomes 2026. This works only in
  // year-first order, where the integral part is the year.
  const auto yearOf = [](const char *number, bool handleYY) {
    setReal(REGISTER_X, number);
    convertReal34RegisterToDateRegister(REGISTER_X, REGISTER_X, handleYY);
    convertDateRegisterToReal34Register(REGISTER_X, REGISTER_X);
    real34_t integral;
    real34ToIntegralValue(&integral, REGISTER_REAL34_DATA(REGISTER_X), &ctxtReal34, DEC_ROUND_DOWN);
    char buffer[64];
    return std::string(real34ToString(&integral, buffer));
  };
  // With 0 there is no century window and 24 stays the year 24. Year 0 still becomes the current
  // year, which comes from the stubbed clock.
  lastCenturyHighUsed = 0;
  EXPECT_EQ(yearOf("24.0101", true), "24");
  EXPECT_EQ(yearOf("0.0101", true), "2026");
  // 2049 is the last year of a hundred-year window, 1950 to 2049, so 50 falls at its start and 49
  // at its end. Without year handling, 49 is left alone.
  lastCenturyHighUsed = 2049;
  EXPECT_EQ(yearOf("50.0101", true), "1950");
  EXPECT_EQ(yearOf("49.0101", true), "2049");
  EXPECT_EQ(yearOf("49.0101", false), "49");
  // With tracking on, a full year moves the window: 1985 sets its end to 1999, the end of that
  // century, so the following 7 is read as 1907. The order of these calls matters.
  lastCenturyHighUsed = YY_MASK_TRACKING | 2049;
  EXPECT_EQ(yearOf("1985.0101", true), "1985");
  EXPECT_EQ(lastCenturyHighUsed & YY_MASK_YEAR, 1999);
  EXPECT_EQ(yearOf("7.0101", true), "1907");
}

TEST_F(Conversions, DoublesAsText) {
  // Fifteen significant digits, cut off and not rounded: 2/3 ends in 6, where rounding would give
  // 7. Infinity carries a sign and NaN does not.
  const struct { double x; const char *text; } cases[] = {
    {0.1, "+1.00000000000000e-01"}, {2.0 / 3.0, "+6.66666666666666e-01"}, {1.5, "+1.50000000000000e+00"},
    {-0.000125, "-1.25000000000000e-04"}, {0.0, "+0.00000000000000e+00"}, {INFINITY, "+Inf"}, {NAN, "NaN"},
  };
  for(const auto &c : cases) {
    char buffer[100];
    convertDoubleToString(sizeof(buffer), buffer, c.x);
    EXPECT_STREQ(buffer, c.text) << c.x;
  }
}

TEST_F(Conversions, WorkingRealsAsFloatsAndDoubles) {
  real_t x;
  // 1E39 is above the largest float, about 3.4E38, and 1E-46 is below half the smallest subnormal,
  // about 1.4E-45. They become infinity and zero.
  stringToReal(&x, "1E39", &ctxtReal75);
  EXPECT_TRUE(std::isinf(fnRealToFloat(&x)));
  stringToReal(&x, "1E-46", &ctxtReal75);
  EXPECT_EQ(fnRealToFloat(&x), 0.0f);
  // Floats of this size are 8192 apart, so the 12 lost between the two literals does not change
  // the nearest one.
  stringToReal(&x, "1.23456789012E11", &ctxtReal75);
  EXPECT_EQ(fnRealToFloat(&x), 1.23456789E11f);
  stringToReal(&x, "-0.5", &ctxtReal75);
  EXPECT_EQ(fnRealToDouble(&x), -0.5);
}

TEST_F(Conversions, TypedRealGetters) {
  real_t real, imag;
  uint8_t cmplx = 0;
  // A time is stored as a real34 count of seconds. The plain real getter refuses it, while the
  // any-real getter returns the seconds unchanged.
  reallocateRegister(REGISTER_X, dtTime, REAL34_SIZE_IN_BLOCKS, amNone);
  stringToReal34(REGISTER_REAL34_DATA(REGISTER_X), "3600", &ctxtReal34);
  EXPECT_FALSE(getRegisterAsRealQuiet(REGISTER_X, &real));
  ASSERT_TRUE(getRegisterAsAnyRealQuiet(REGISTER_X, &real));
  EXPECT_EQ(realText(&real), "3600");

  setComplex(REGISTER_Y, "2", "0");
  ASSERT_TRUE(getRegisterAsRealQuiet(REGISTER_Y, &real));
  EXPECT_EQ(realText(&real), "2");
  setComplex(REGISTER_Y, "2", "1");
  EXPECT_FALSE(getRegisterAsRealQuiet(REGISTER_Y, &real));
  testing::internal::CaptureStdout();
  EXPECT_FALSE(getRegisterAsReal(REGISTER_Y, &real));
  EXPECT_NE(testing::internal::GetCapturedStdout().find("cannot convert Register 101 from a complex34"), std::string::npos);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
  lastErrorCode = ERROR_NONE;

  setReal(REGISTER_Z, "5");
  ASSERT_TRUE(getRegisterAsComplexOrRealQuiet(REGISTER_Z, &real, &imag, &cmplx));
  EXPECT_EQ(cmplx, 0);
  EXPECT_TRUE(decNumberIsZero(&imag));
  ASSERT_TRUE(getRegisterAsComplexOrRealQuiet(REGISTER_Y, &real, &imag, &cmplx));
  EXPECT_EQ(cmplx, 1);
  // The getter sets the flag for a complex value but does not clear it for a real one. One flag
  // can thus collect the answer over several registers, provided the caller starts it at 0.
  ASSERT_TRUE(getRegisterAsComplexOrRealQuiet(REGISTER_Z, &real, &imag, &cmplx));
  EXPECT_EQ(cmplx, 1);  // left as it was
}

TEST_F(Conversions, ShortIntegerGetter) {
  // Fractions are cut toward zero, so -3.7 gives magnitude 3 with the fractional mark. In two's
  // complement at 64 bits, 2^63 fits with a minus sign and overflows without one. At 8 bits, 300
  // overflows yet its magnitude is returned whole, and 200 passes.
  const struct { const char *x; uint8_t mode, wordSize; uint8_t sign; uint64_t magnitude; uint8_t overflow, fractional; } cases[] = {
    {"-3.7", SIM_2COMPL, 64, 1, 3, 0, 1},
    {"18446744073709551616", SIM_UNSIGN, 64, 0, 0, 1, 0},
    {"-9223372036854775808", SIM_2COMPL, 64, 1, 9223372036854775808ull, 0, 0},
    {"9223372036854775808", SIM_2COMPL, 64, 0, 9223372036854775808ull, 1, 0},
    {"300", SIM_2COMPL, 8, 0, 300, 1, 0},
    {"200", SIM_2COMPL, 8, 0, 200, 0, 0},
  };
  for(const auto &c : cases) {
    shortIntegerMode = c.mode;
    fnSetWordSize(c.wordSize);
    setReal(REGISTER_X, c.x);
    // 9 is neither 0 nor 1, so an output the getter failed to write would show up in the
    // comparisons.
    uint8_t sign = 9, overflow = 9, fractional = 9;
    uint64_t magnitude = 1;
    ASSERT_TRUE(getRegisterAsShortInt(REGISTER_X, &sign, &magnitude, &overflow, &fractional)) << c.x;
    EXPECT_EQ(sign, c.sign) << c.x;
    EXPECT_EQ(magnitude, c.magnitude) << c.x;
    EXPECT_EQ(overflow, c.overflow) << c.x;
    EXPECT_EQ(fractional, c.fractional) << c.x;
  }
  fnSetWordSize(8);
  setLongInteger(REGISTER_X, "300");
  uint8_t sign, overflow, fractional;
  uint64_t magnitude;
  // Overflow does not make the call fail: it still returns true, and the caller has to look at the
  // overflow output.
  ASSERT_TRUE(getRegisterAsShortInt(REGISTER_X, &sign, &magnitude, &overflow, &fractional));
  EXPECT_EQ(overflow, 1);
  shortIntegerMode = SIM_2COMPL;
  fnSetWordSize(64);
}

TEST_F(Conversions, LongIntegerGetter) {
  // Lambdas without captures convert to plain function pointers, which lets each row build its own
  // register type. In the failing rows the value is 0 and the fractional mark keeps its initial 9.
  const struct { void (*make)(void); uint8_t code; const char *value; uint8_t fractional; } cases[] = {
    {[] { setReal(REGISTER_X, "7.9"); }, ERROR_NONE, "7", 1},
    {[] { setReal(REGISTER_X, "-7.9"); }, ERROR_NONE, "-7", 1},
    {[] { setReal(REGISTER_X, "12"); }, ERROR_NONE, "12", 0},
    {[] { setString(REGISTER_X, "12"); }, ERROR_INVALID_DATA_TYPE_FOR_OP, "0", 9},
    {[] { setReal(REGISTER_X, "Inf"); }, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "0", 9},
    {[] { setReal(REGISTER_X, "1E5000"); }, ERROR_OVERFLOW_PLUS_INF, "0", 9},
  };
  for(const auto &c : cases) {
    c.make();
    longInteger_t value;
    uint8_t fractional = 9;
    EXPECT_EQ(getRegisterAsLongIntQuiet(REGISTER_X, value, &fractional), c.code);
    char *digits = mpz_get_str(nullptr, 10, value);
    EXPECT_STREQ(digits, c.value);
    void (*freeFunction)(void *, size_t);
    mp_get_memory_functions(nullptr, nullptr, &freeFunction);
    freeFunction(digits, strlen(digits) + 1);
    EXPECT_EQ(fractional, c.fractional);
    // The getter leaves an initialised integer even when it returns an error, so the caller frees
    // it in both cases.
    longIntegerFree(value);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);  // the quiet getter raises nothing
  }
  EXPECT_EQ(gmpMemInBytes, 0u);
}

TEST_F(Conversions, ToRealOfEveryNumberType) {
  setLongInteger(REGISTER_X, "-42");
  fnToReal(NOPARAM);
  EXPECT_EQ(text(REGISTER_X), "-42");
  // The argument is kept in L with its original type, while X now holds the real.
  EXPECT_EQ(getRegisterDataType(REGISTER_L), (uint32_t)dtLongInteger);

  reallocateRegister(REGISTER_X, dtTime, REAL34_SIZE_IN_BLOCKS, amNone);
  // 5400 seconds divided by 3600 gives 1.5 hours, unlike the getters, which hand out seconds.
  stringToReal34(REGISTER_REAL34_DATA(REGISTER_X), "5400", &ctxtReal34);
  fnToReal(NOPARAM);
  EXPECT_EQ(text(REGISTER_X), "1.5");
  EXPECT_EQ(temporaryInformation, TI_FROM_HMS);

  setDateNumber(REGISTER_X, "2024.0229");
  fnToReal(NOPARAM);
  EXPECT_EQ(text(REGISTER_X), "2024.0229");

  // Set to a nonzero base first, so that the reset to 0 by the conversion can be seen.
  lastIntegerBase = 16;
  setShortIntegerWord(REGISTER_X, 0x1F, 16);
  fnToReal(NOPARAM);
  EXPECT_EQ(text(REGISTER_X), "31");
  EXPECT_EQ(lastIntegerBase, 0u);

  setString(REGISTER_X, "no");
  testing::internal::CaptureStdout();
  fnToReal(NOPARAM);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
}

}  // namespace

namespace {

using AngleGetter = Conversions;

// The alias gives these tests their own suite name while they run on the same fixture. Results lie
// from zero up to one turn: 370 - 360 = 10, -30 + 360 = 330, 450 - 400 = 50, and in multiples of
// pi 7 mod 2 = 1 and -1 + 2 = 1.
TEST_F(AngleGetter, LongIntegersAreReducedByWholeTurns) {
  const struct { int value; uint32_t mode; const char *reduced; } cases[] = {
    {370, amDegree, "10"}, {-30, amDegree, "330"}, {450, amGrad, "50"}, {7, amMultPi, "1"}, {-1, amMultPi, "1"},
  };
  for(const auto &c : cases) {
    currentAngularMode = (uint8_t)c.mode;
    uInt64ToLongIntegerRegister((uint64_t)(c.value < 0 ? -c.value : c.value), c.value < 0, REGISTER_X);
    real_t angle;
    uint32_t mode = 99;
    ASSERT_TRUE(getRegisterAsRealAngle(REGISTER_X, &angle, &mode, true));
    EXPECT_EQ(realText(&angle), c.reduced) << c.value;
    EXPECT_EQ(mode, c.mode);
  }
  currentAngularMode = amDegree;
}

TEST_F(AngleGetter, RadiansAreReducedModuloTwoPi) {
  currentAngularMode = amRadian;
  // 10^30 mod 2 pi, computed with Python's decimal module at 120 digits
  // (pi by Machin's formula): 3.2318319774878462664938249711848684856...
  setLongInteger(REGISTER_X, "1000000000000000000000000000000");
  real_t angle;
  uint32_t mode;
  ASSERT_TRUE(getRegisterAsRealAngle(REGISTER_X, &angle, &mode, true));
  real34_t stored;
  realToReal34(&angle, &stored);
  char buffer[64];
  EXPECT_STREQ(real34ToString(&stored, buffer), "3.231831977487846266493824971184868");
  currentAngularMode = amDegree;
}

TEST_F(AngleGetter, TagsAndLimits) {
  real_t angle;
  uint32_t mode;
  setReal(REGISTER_X, "1E2000", amDegree);
  EXPECT_TRUE(getRegisterAsRealAngle(REGISTER_X, &angle, &mode, true));
  EXPECT_EQ(mode, (uint32_t)amDegree);
  // The same size that is accepted in degrees is out of range in radians. The unit comes from the
  // register's own tag here.
  setReal(REGISTER_X, "1E2000", amRadian);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(getRegisterAsRealAngle(REGISTER_X, &angle, &mode, true));
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_OUT_OF_RANGE);
  lastErrorCode = ERROR_NONE;
  setComplex(REGISTER_X, "0.5", "0");
  ASSERT_TRUE(getRegisterAsRealAngle(REGISTER_X, &angle, &mode, true));
  // A complex number with zero imaginary part is accepted as an angle and reported in radians.
  EXPECT_EQ(mode, (uint32_t)amRadian);
}

}  // namespace
