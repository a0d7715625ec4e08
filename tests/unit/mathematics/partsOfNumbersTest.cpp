// Parts of numbers and sign: IP, ceil, floor, FP, the integer tests, LINT
// with its 3328-bit bound, SINT, sign, |x|, CHS and MAX/MIN over the data
// types, signed zeros, NaN and infinities, and short integers in each sign
// mode.
//
// Expected values are worked out by hand from the definitions (integer
// part towards zero, ceiling, floor, two's and one's complement, sign and
// magnitude of 8-bit words); none is computed by the code under test.
#include "support/calculatorFixture.h"

#include "core/entryState.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/memory.h"
#include "core/temporaryInformation.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/partsOfNumbers.h"
#include "mathematics/shortIntegers.h"
#include "support/memoryExhaustion.h"
#include "support/registerValues.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using registerValues::setComplex;
using registerValues::setLongInteger;
using registerValues::setMatrixOfParts;
using registerValues::setSeconds;
using registerValues::setShortIntegerWord;

// Each test loads X, and Y for MAX and MIN, calls the item function directly with NOPARAM, then
// reads back data type, tag, payload, error code and flags. All of this is global calculator
// state, so SetUp brings word size, integer mode, digits and flags to known values, and the table
// tests call SetUp again before a case. The helpers compare registers with decimal text, so that
// an expected value stays readable in the tables.
class PartsOfNumbers : public CalculatorTest {
protected:
  // Reading of gmpMemInBytes at the latest SetUp. A test that calls SetUp again moves this
  // baseline, so TearDown compares with the most recent call.
  size_t gmpBytesBefore = 0;

  // Runs before each test and is also called by hand inside the loops. The base class goes first,
  // so that the settings below have the last word. With FLAG_SPCRES clear, most items answer
  // infinite or NaN arguments with a domain error; a test that wants special results sets the flag
  // after this call.
  void SetUp() override {
    CalculatorTest::SetUp();
    fnSetWordSize(64);
    shortIntegerMode = SIM_2COMPL;
    significantDigits = 34;
    clearSystemFlag(FLAG_SPCRES);
    clearSystemFlag(FLAG_CARRY);
    clearSystemFlag(FLAG_OVERFLOW);
    lastErrorCode = ERROR_NONE;
    temporaryInformation = TI_NO_INFO;
    lastFunc = ITM_NOP;
    gmpBytesBefore = gmpMemInBytes;
  }

  // Puts word size, mode and digits back, because they are globals that outlive the fixture
  // object. A long integer that an item allocated and kept would leave gmpMemInBytes above the
  // baseline and fail here.
  void TearDown() override {
    fnSetWordSize(64);
    shortIntegerMode = SIM_2COMPL;
    significantDigits = 34;
    clearSystemFlag(FLAG_SPCRES);
    EXPECT_EQ(gmpMemInBytes, gmpBytesBefore) << "a long integer was not freed";
  }

  // Whether regist holds the long integer written in decimal, with the sign tag it needs.
  static bool holdsLongInteger(calcRegister_t regist, const char *decimal) {
    // The type comes first, because the conversion below reads the payload as a long integer.
    if(getRegisterDataType(regist) != dtLongInteger) {
      return false;
    }
    longInteger_t value, expected;
    convertLongIntegerRegisterToLongInteger(regist, value);
    mpz_init_set_str(expected, decimal, 10);
    // The tag is compared as well as the value, since the sign is also kept in the tag: right
    // digits under a stale tag fail. For "0" the tag has to be the one for zero, neither positive
    // nor negative.
    const bool same = mpz_cmp(value, expected) == 0 && getRegisterTag(regist) == longIntegerSignTag(expected);
    // Both numbers are freed on the way out, so the helper itself does not disturb the memory
    // check in TearDown.
    longIntegerFree(value);
    longIntegerFree(expected);
    return same;
  }

  // Gives the raw bits without checking the type, so the caller must already know that the
  // register holds a short integer.
  static uint64_t word(calcRegister_t regist) {
    return *REGISTER_SHORT_INTEGER_DATA(regist);
  }

  // The + 1 steps over the matrix header to the first element. The index counts real34 values: in
  // a complex matrix element 0 is therefore the real part of the first entry and element 1 its
  // imaginary part.
  static const real34_t *element(calcRegister_t regist, uint32_t i) {
    return (const real34_t *)(REGISTER_DATA(regist) + 1) + i;
  }

  // Whether the real34 equals the decimal text as a number; signs of zeros
  // and NaN compared too.
  static bool same(const real34_t *x, const char *expected) {
    real34_t value;
    stringToReal34(&value, expected, &ctxtReal34);
    // NaN needs its own branch, because it compares unequal to everything, itself included. Only
    // NaN-ness is tested here, not the sign bit.
    if(real34IsNaN(&value)) {
      return real34IsNaN(x);
    }
    // Equality is numeric, so "3" matches 3.0. It also takes 0 and -0 as equal, which is why the
    // sign is compared separately: a result of -0 does not pass for an expected "0".
    return real34CompareEqual(x, &value) && real34IsNegative(x) == real34IsNegative(&value);
  }

  // With the default tag a call also proves that no angular mode is left on the result; a test of
  // a kept angle passes its tag.
  static bool realIs(calcRegister_t regist, const char *expected, uint32_t tag = amNone) {
    return getRegisterDataType(regist) == dtReal34 && getRegisterTag(regist) == tag && same(REGISTER_REAL34_DATA(regist), expected);
  }

  // The imaginary part is the real34 right behind the real part. The register tag is not looked
  // at.
  static bool complexIs(calcRegister_t regist, const char *re, const char *im) {
    return getRegisterDataType(regist) == dtComplex34 && same(REGISTER_REAL34_DATA(regist), re) && same(REGISTER_REAL34_DATA(regist) + 1, im);
  }

  // Call it after SetUp, which returns to 64 bits and two's complement, and before the word is
  // stored, so that word and mode belong together.
  static void wordSize8(uint8_t mode) {
    fnSetWordSize(8);
    shortIntegerMode = mode;
  }
};

// ---------------------------------------------------------------------------
// IP, ceil, floor
// ---------------------------------------------------------------------------

TEST_F(PartsOfNumbers, IntegerPartsOfReals) {
  // For -2.7 the part towards zero and the ceiling are both -2, while the floor is -3. The last
  // row uses all 34 digits: its fraction is 1E-33, and a floor of -2 shows that this last digit is
  // not rounded away. 1E40 has no fraction digits at all, and 1E-400 is tiny but positive, so only
  // its ceiling rises to 1.
  const struct { const char *x; const char *ip, *ceil, *floor; } cases[] = {
    {"-2.7", "-2", "-2", "-3"},
    {"2.5", "2", "3", "2"},
    {"-2.5", "-2", "-2", "-3"},
    {"-0.5", "0", "0", "-1"},      // -0 of IP and ceil is made +0 by the result adjustment
    {"7", "7", "7", "7"},
    {"1E40", "1E40", "1E40", "1E40"},
    {"1E-400", "0", "1", "0"},
    {"-1.000000000000000000000000000000001", "-1", "-1", "-2"},
  };
  void (*const items[3])(uint16_t) = {fnIp, fnCeil, fnFloor};
  for(const auto &c : cases) {
    // Same order as items, since both arrays share the index i.
    const char *expected[3] = {c.ip, c.ceil, c.floor};
    for(int i = 0; i < 3; i++) {
      // The previous item has replaced X and L, so each one starts from a fresh state.
      SetUp();
      setReal(REGISTER_X, c.x);
      items[i](NOPARAM);
      EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.x;
      EXPECT_TRUE(realIs(REGISTER_X, expected[i])) << "item " << i << " of " << c.x << " gave " << text(REGISTER_X);
      // Last X must hold the argument before rounding, not the result.
      EXPECT_TRUE(same(REGISTER_REAL34_DATA(REGISTER_L), c.x)) << "last X of " << c.x;
    }
  }
}

TEST_F(PartsOfNumbers, IntegerPartDropsTheAngle) {
  // FP behaves differently and keeps the tag; see FractionalPartOfReals.
  setReal(REGISTER_X, "30.5", amDegree);
  fnIp(NOPARAM);
  EXPECT_TRUE(realIs(REGISTER_X, "30", amNone)) << text(REGISTER_X);
}

TEST_F(PartsOfNumbers, IntegerPartsOfComplexNumbers) {
  // The parts are rounded independently: 2.5 - 1.5i has floor 2 - 2i and ceiling 3 - 1i. X is
  // loaded again before each item because the result overwrites it.
  setComplex(REGISTER_X, "2.5", "-1.5");
  fnIp(NOPARAM);
  EXPECT_TRUE(complexIs(REGISTER_X, "2", "-1"));
  setComplex(REGISTER_X, "2.5", "-1.5");
  fnFloor(NOPARAM);
  EXPECT_TRUE(complexIs(REGISTER_X, "2", "-2"));
  setComplex(REGISTER_X, "2.5", "-1.5");
  fnCeil(NOPARAM);
  EXPECT_TRUE(complexIs(REGISTER_X, "3", "-1"));
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
}

TEST_F(PartsOfNumbers, IntegerPartsOfIntegersAndMatrices) {
  // Integers have no fraction and must come back unchanged. This one has 30 digits, so a detour
  // over a 64-bit word would damage it.
  setLongInteger(REGISTER_X, "-123456789012345678901234567890");
  fnFloor(NOPARAM);
  EXPECT_TRUE(holdsLongInteger(REGISTER_X, "-123456789012345678901234567890"));
  // The word is -16 in two's complement; its tag is the base 16, which has to survive too.
  setShortIntegerWord(REGISTER_X, 0xFFFFFFFFFFFFFFF0ull, 16);
  fnCeil(NOPARAM);
  EXPECT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtShortInteger);
  EXPECT_EQ(word(REGISTER_X), 0xFFFFFFFFFFFFFFF0ull);
  EXPECT_EQ(getRegisterTag(REGISTER_X), 16u);

  // Matrices are handled element by element: the floor of -0.25 is -1, not 0.
  setMatrixOfParts(REGISTER_X, 1, 3, {"1.5", "-1.5", "-0.25"});
  fnFloor(NOPARAM);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtReal34Matrix);
  EXPECT_TRUE(same(element(REGISTER_X, 0), "1"));
  EXPECT_TRUE(same(element(REGISTER_X, 1), "-2"));
  EXPECT_TRUE(same(element(REGISTER_X, 2), "-1"));
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
}

TEST_F(PartsOfNumbers, IntegerPartsOfSpecialValues) {
  // Without FLAG_SPCRES these are domain errors; with it IP, ceil and floor return them as they
  // are.
  const char *specials[] = {"Inf", "-Inf", "NaN"};
  void (*const items[3])(uint16_t) = {fnIp, fnCeil, fnFloor};
  for(const char *x : specials) {
    for(auto item : items) {
      SetUp();
      setReal(REGISTER_X, x);
      item(NOPARAM);
      EXPECT_EQ(lastErrorCode, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN) << x;

      SetUp();
      // The flag has to follow SetUp, which clears it.
      setSystemFlag(FLAG_SPCRES);
      setReal(REGISTER_X, x);
      item(NOPARAM);
      EXPECT_EQ(lastErrorCode, ERROR_NONE) << x;
      EXPECT_TRUE(realIs(REGISTER_X, x)) << x << " gave " << text(REGISTER_X);
    }
  }
}

TEST_F(PartsOfNumbers, TypeErrorsOfTheMonadicItems) {
  void (*const items[])(uint16_t) = {fnIp, fnCeil, fnFloor, fnFp, fnSign, fnMagnitude, fnChangeSign};
  // The configuration register is only allocated, not filled, so its refusal has to rest on the
  // data type alone.
  const std::function<void()> setters[] = {
    [] { setString(REGISTER_X, "12"); },
    [] { setSeconds(REGISTER_X, dtDate, "1E11"); },
    [] { reallocateRegister(REGISTER_X, dtConfig, CONFIG_SIZE_IN_BLOCKS, amNone); },
  };
  for(auto item : items) {
    for(const auto &set : setters) {
      SetUp();
      set();
      // Read before the call, so that a failure message names the type that went in, whatever the
      // item did to X.
      const uint32_t type = getRegisterDataType(REGISTER_X);
      item(NOPARAM);
      EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP) << "type " << type;
    }
  }
  // times are refused by all but CHS
  void (*const notForTimes[])(uint16_t) = {fnIp, fnCeil, fnFloor, fnFp, fnSign, fnMagnitude};
  // CHS is left out of this list because it accepts a time and negates it; see ChangeSignOfTimes.
  for(auto item : notForTimes) {
    SetUp();
    setSeconds(REGISTER_X, dtTime, "3600");
    item(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
  }
}

// ---------------------------------------------------------------------------
// FP
// ---------------------------------------------------------------------------

TEST_F(PartsOfNumbers, FractionalPartOfReals) {
  // The fraction keeps the sign of x: -2.75 less its integer part -2 is -0.75. A zero result is +0
  // even for -3.0 and -0, which the sign comparison in same() verifies. The value with 34 digits
  // must leave exactly 1E-33.
  const struct { const char *x; uint32_t tag; const char *fp; } cases[] = {
    {"-2.75", amNone, "-0.75"},
    {"2.75", amDegree, "0.75"},    // the angle stays
    {"1E40", amNone, "0"},
    {"-3.0", amNone, "0"},
    {"-0", amNone, "0"},
    {"1.000000000000000000000000000000001", amNone, "1E-33"},
    {"1E-400", amNone, "1E-400"},
  };
  for(const auto &c : cases) {
    SetUp();
    setReal(REGISTER_X, c.x, c.tag);
    fnFp(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.x;
    EXPECT_TRUE(realIs(REGISTER_X, c.fp, c.tag)) << c.x << " gave " << text(REGISTER_X);
  }
}

TEST_F(PartsOfNumbers, FractionalPartOfIntegersAndOthers) {
  // A long integer has no fraction, so the result is a long zero with the zero tag, also for a
  // negative argument.
  setLongInteger(REGISTER_X, "-98765432109876543210");
  fnFp(NOPARAM);
  EXPECT_TRUE(holdsLongInteger(REGISTER_X, "0"));

  // a word with its top bit set: -0 in the modes that have one
  const struct { uint8_t mode; uint64_t x, fp; } words[] = {
    {SIM_2COMPL, 0x80, 0x00}, {SIM_SIGNMT, 0x80, 0x80}, {SIM_SIGNMT, 0x85, 0x80}, {SIM_1COMPL, 0xFE, 0xFF},
    {SIM_UNSIGN, 0xFF, 0x00}, {SIM_SIGNMT, 0x05, 0x00}, {SIM_1COMPL, 0x05, 0x00},
  };
  // Sign and magnitude 0x85 is -5, whose fraction is -0, the word 0x80. One's complement 0xFE is
  // -1, and its -0 is 0xFF. Two's complement and unsigned words have a single zero, so they give
  // 0x00, as do positive words in the other modes.
  for(const auto &w : words) {
    SetUp();
    wordSize8(w.mode);
    setShortIntegerWord(REGISTER_X, w.x, 2);
    fnFp(NOPARAM);
    EXPECT_EQ(word(REGISTER_X), w.fp) << "mode " << (int)w.mode << " word " << w.x;
    EXPECT_EQ(getRegisterTag(REGISTER_X), 2u);
  }

  SetUp();
  // Unlike IP, ceil and floor, FP refuses complex numbers.
  setComplex(REGISTER_X, "1.5", "2");
  fnFp(NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);

  SetUp();
  setReal(REGISTER_X, "-Inf");
  fnFp(NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);
  SetUp();
  setSystemFlag(FLAG_SPCRES);
  setReal(REGISTER_X, "Inf");
  fnFp(NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  // With special results the fraction of an infinity is NaN, whereas IP returns the infinity
  // itself.
  EXPECT_TRUE(real34IsNaN(REGISTER_REAL34_DATA(REGISTER_X)));
}

// ---------------------------------------------------------------------------
// INT?, EVEN?, ODD?, FP?
// ---------------------------------------------------------------------------

TEST_F(PartsOfNumbers, IntegerTests) {
  enum { T = TI_TRUE, F = TI_FALSE };
  // The four columns are the answers for modes 0 to 3 of fnCheckInteger, which reports through
  // temporaryInformation. A number with a fraction is neither even nor odd. 6E1001 and 7E1001 lie
  // on either side of 2^3328, the bound of long integers, so parity has to be right for reals that
  // cannot become a long integer as well. 2^200+1 is odd only in its lowest bit.
  const struct { const char *name; std::function<void()> set; uint8_t intq, even, odd, fpq; } cases[] = {
    {"4.0", [] { setReal(REGISTER_X, "4.0"); }, T, T, F, F},
    {"4.5", [] { setReal(REGISTER_X, "4.5"); }, F, F, F, T},
    {"-3.5", [] { setReal(REGISTER_X, "-3.5"); }, F, F, F, T},
    {"0", [] { setReal(REGISTER_X, "0"); }, T, T, F, F},
    {"-0", [] { setReal(REGISTER_X, "-0"); }, T, T, F, F},
    {"-7", [] { setReal(REGISTER_X, "-7"); }, T, F, T, F},
    {"1E-400", [] { setReal(REGISTER_X, "1E-400"); }, F, F, F, T},
    {"34-digit odd", [] { setReal(REGISTER_X, "1234567890123456789012345678901235"); }, T, F, T, F},
    {"1.5E33", [] { setReal(REGISTER_X, "1.5E33"); }, T, T, F, F},
    {"6E1001 (within the bound)", [] { setReal(REGISTER_X, "6E1001"); }, T, T, F, F},
    {"7E1001 (beyond the bound)", [] { setReal(REGISTER_X, "7E1001"); }, T, T, F, F},
    {"-1E6000", [] { setReal(REGISTER_X, "-1E6000"); }, T, T, F, F},
    {"complex 3+0i", [] { setComplex(REGISTER_X, "3", "0"); }, T, F, T, F},
    {"long 2^200+1",
     [] { setLongInteger(REGISTER_X, "1606938044258990275541962092341162602522202993782792835301377"); }, T, F, T, F},
    {"long 0", [] { setLongInteger(REGISTER_X, "0"); }, T, T, F, F},
    {"short -3", [] { setShortIntegerWord(REGISTER_X, 0xFFFFFFFFFFFFFFFDull, 10); }, T, F, T, F},
    {"short -2^63", [] { setShortIntegerWord(REGISTER_X, 0x8000000000000000ull, 10); }, T, T, F, F},
  };
  for(const auto &c : cases) {
    // The position in this array is the mode number passed below.
    const uint8_t expected[4] = {c.intq, c.even, c.odd, c.fpq};
    for(uint16_t mode = 0; mode < 4; mode++) {
      SetUp();
      // A marker in last X: the tests only ask a question, so 123 must still be there afterwards.
      setReal(REGISTER_L, "123");
      c.set();
      const uint32_t type = getRegisterDataType(REGISTER_X);
      // The counter is not reset, so only its growth over the call counts.
      const int refreshes = refreshLcdCount;
      fnCheckInteger(mode);
      EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.name;
      EXPECT_EQ(temporaryInformation, expected[mode]) << c.name << " mode " << mode;
      // The tick depends on X being an integer, not on the answer. EVEN? of -7 is false and still
      // counts one; FP? of 4.5 is true and counts none.
      EXPECT_EQ(refreshLcdCount - refreshes, c.intq == T ? 1 : 0) << c.name << ": one refresh tick for integers";
      EXPECT_EQ(getRegisterDataType(REGISTER_X), type) << c.name;
      EXPECT_EQ(text(REGISTER_L), "123") << c.name << ": last X";
    }
  }
}

TEST_F(PartsOfNumbers, IntegerTestTypeErrors) {
  // NaN and infinity give a type error here, not the domain error they give in IP. A complex
  // number passes only with a zero imaginary part, so 3+1i is refused while 3+0i is accepted in
  // the table above. A matrix is refused even with a single element.
  const struct { const char *name; std::function<void()> set; } cases[] = {
    {"string", [] { setString(REGISTER_X, "4"); }},
    {"NaN", [] { setReal(REGISTER_X, "NaN"); }},
    {"infinity", [] { setReal(REGISTER_X, "-Inf"); }},
    {"complex 3+1i", [] { setComplex(REGISTER_X, "3", "1"); }},
    {"time", [] { setSeconds(REGISTER_X, dtTime, "3600"); }},
    {"date", [] { setSeconds(REGISTER_X, dtDate, "1E11"); }},
    {"matrix", [] { setMatrixOfParts(REGISTER_X, 1, 1, {"2"}); }},
  };
  for(const auto &c : cases) {
    for(uint16_t mode = 0; mode < 4; mode++) {
      SetUp();
      c.set();
      fnCheckInteger(mode);
      // The answer must be false in every mode along with the error, also for FP?.
      EXPECT_EQ(temporaryInformation, TI_FALSE) << c.name << " mode " << mode;
      EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP) << c.name << " mode " << mode;
    }
  }
}

// ---------------------------------------------------------------------------
// LINT, SINT
// ---------------------------------------------------------------------------

TEST_F(PartsOfNumbers, LintOfNumbers) {
  // The conversion cuts towards zero, so -3.9 becomes -3 and not -4.
  setReal(REGISTER_X, "-3.9");
  fnLint(NOPARAM);
  EXPECT_TRUE(holdsLongInteger(REGISTER_X, "-3"));
  EXPECT_TRUE(same(REGISTER_REAL34_DATA(REGISTER_L), "-3.9"));

  // The sign of the real must not survive in the tag: the result has to be a plain zero.
  setReal(REGISTER_X, "-0.5");
  fnLint(NOPARAM);
  EXPECT_TRUE(holdsLongInteger(REGISTER_X, "0"));

  // A complex number is taken by its real part when the imaginary part is zero.
  setComplex(REGISTER_X, "12.5", "0");
  fnLint(NOPARAM);
  EXPECT_TRUE(holdsLongInteger(REGISTER_X, "12"));

  // All 34 digits must arrive, followed by exactly seven zeros, as 1E40 has 41 digits.
  setReal(REGISTER_X, "1.234567890123456789012345678901234E40");
  fnLint(NOPARAM);
  EXPECT_TRUE(holdsLongInteger(REGISTER_X, "12345678901234567890123456789012340000000"));

  // Set to a nonzero base first, so that the return to 0 after LINT can be seen.
  lastIntegerBase = 16;
  setShortIntegerWord(REGISTER_X, 0xFFFFFFFFFFFFFFFBull, 16);  // -5
  fnLint(NOPARAM);
  EXPECT_TRUE(holdsLongInteger(REGISTER_X, "-5"));
  EXPECT_EQ(lastIntegerBase, 0u);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
}

// The bound of long integers: 2^3328 is about 6.9E1001.
TEST_F(PartsOfNumbers, LintRefusesRealsBeyondTheBound) {
  // The sign of the argument picks the overflow error, and NaN and infinities are domain errors
  // instead. In each case X has to stay a real.
  const struct { const char *x; uint8_t error; } cases[] = {
    {"7E1001", ERROR_OVERFLOW_PLUS_INF},
    {"-7E1001", ERROR_OVERFLOW_MINUS_INF},
    {"9.999999999999999999999999999999999E6144", ERROR_OVERFLOW_PLUS_INF},
    {"NaN", ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
    {"-Inf", ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
  };
  for(const auto &c : cases) {
    SetUp();
    setReal(REGISTER_X, c.x);
    fnLint(NOPARAM);
    EXPECT_EQ(lastErrorCode, c.error) << c.x;
    EXPECT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtReal34) << c.x;
  }

  // just within the bound: the exact integer
  SetUp();
  setReal(REGISTER_X, "6E1001");
  fnLint(NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  // 6 followed by 1001 zeros, which is below 6.9E1001. The comparison covers every digit, so an
  // approximate conversion would fail.
  std::string sixE1001 = "6" + std::string(1001, '0');
  EXPECT_TRUE(holdsLongInteger(REGISTER_X, sixE1001.c_str()));

  SetUp();
  setString(REGISTER_X, "5");
  fnLint(NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
}

TEST_F(PartsOfNumbers, SintSetsCarryAndOverflow) {
  // With 8 bits, 300.5 loses its fraction, which sets carry, and 300 - 256 = 44 remains, which
  // sets overflow. -5 is 256 - 5 = 0xFB in two's complement; in sign and magnitude -5.25 becomes
  // 0x80 + 5 = 0x85 with carry alone. 2^70 has only zeros in its low 8 bits, so the word is 0 and
  // overflow reports the loss.
  const struct { const char *name; std::function<void()> set; uint8_t mode; uint64_t word; bool carry, overflow; } cases[] = {
    {"300.5", [] { setReal(REGISTER_X, "300.5"); }, SIM_UNSIGN, 44, true, true},
    {"7", [] { setReal(REGISTER_X, "7"); }, SIM_UNSIGN, 7, false, false},
    {"-5 two's complement", [] { setReal(REGISTER_X, "-5"); }, SIM_2COMPL, 0xFB, false, false},
    {"-5.25 sign and magnitude", [] { setReal(REGISTER_X, "-5.25"); }, SIM_SIGNMT, 0x85, true, false},
    {"long 2^70", [] { setLongInteger(REGISTER_X, "1180591620717411303424"); }, SIM_2COMPL, 0, false, true},
    {"long 255", [] { setLongInteger(REGISTER_X, "255"); }, SIM_UNSIGN, 255, false, false},
  };
  for(const auto &c : cases) {
    SetUp();
    wordSize8(c.mode);
    // Both flags start set, so a case that expects false proves that SINT clears them and does not
    // merely leave them alone.
    setSystemFlag(FLAG_CARRY);
    setSystemFlag(FLAG_OVERFLOW);
    c.set();
    fnSint(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.name;
    // Stops the test on a wrong type, because word() reads the payload without checking.
    ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtShortInteger) << c.name;
    EXPECT_EQ(word(REGISTER_X), c.word) << c.name;
    // The result is shown in base 10, whereas a short integer that is already in X keeps its own
    // base, as below.
    EXPECT_EQ(getRegisterTag(REGISTER_X), 10u) << c.name;
    EXPECT_EQ(getSystemFlag(FLAG_CARRY), c.carry) << c.name;
    EXPECT_EQ(getSystemFlag(FLAG_OVERFLOW), c.overflow) << c.name;
  }

  // a short integer stays, both flags cleared
  SetUp();
  wordSize8(SIM_2COMPL);
  setSystemFlag(FLAG_CARRY);
  setSystemFlag(FLAG_OVERFLOW);
  setShortIntegerWord(REGISTER_X, 0x81, 2);
  fnSint(NOPARAM);
  EXPECT_EQ(word(REGISTER_X), 0x81u);
  EXPECT_EQ(getRegisterTag(REGISTER_X), 2u);
  EXPECT_FALSE(getSystemFlag(FLAG_CARRY));
  EXPECT_FALSE(getSystemFlag(FLAG_OVERFLOW));

  SetUp();
  setString(REGISTER_X, "5");
  fnSint(NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
}

// ---------------------------------------------------------------------------
// sign
// ---------------------------------------------------------------------------

TEST_F(PartsOfNumbers, SignOfRealsAndLongIntegers) {
  // The result is a long integer -1, 0 or 1 whatever the real was, so the degrees in the table
  // disappear. Infinities have a sign and are accepted without FLAG_SPCRES. 1E-6000 is small but
  // not zero, so it gives 1.
  const struct { const char *name; std::function<void()> set; const char *sign; } cases[] = {
    {"-0.0", [] { setReal(REGISTER_X, "-0.0"); }, "0"},
    {"0", [] { setReal(REGISTER_X, "0"); }, "0"},
    {"-Inf", [] { setReal(REGISTER_X, "-Inf"); }, "-1"},
    {"Inf", [] { setReal(REGISTER_X, "Inf"); }, "1"},
    {"-2.5", [] { setReal(REGISTER_X, "-2.5"); }, "-1"},
    {"1E-6000", [] { setReal(REGISTER_X, "1E-6000"); }, "1"},
    {"-30 degrees", [] { setReal(REGISTER_X, "-30", amDegree); }, "-1"},
    {"long -7", [] { setLongInteger(REGISTER_X, "-7"); }, "-1"},
    {"long 0", [] { setLongInteger(REGISTER_X, "0"); }, "0"},
    {"long 10^40", [] { setLongInteger(REGISTER_X, "10000000000000000000000000000000000000000"); }, "1"},
  };
  for(const auto &c : cases) {
    SetUp();
    c.set();
    fnSign(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.name;
    EXPECT_TRUE(holdsLongInteger(REGISTER_X, c.sign)) << c.name;
  }
}

TEST_F(PartsOfNumbers, SignOfNaNIsAlwaysRefused) {
  for(bool specialResults : {false, true}) {
    SetUp();
    // FLAG_SPCRES makes no difference here: a long integer cannot hold NaN.
    if(specialResults) {
      setSystemFlag(FLAG_SPCRES);
    }
    setReal(REGISTER_X, "NaN");
    fnSign(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN) << specialResults;
  }
}

TEST_F(PartsOfNumbers, SignOfShortIntegersInEachMode) {
  // The same bits change meaning with the mode: 0x80 is -128 in two's complement but -0 in sign
  // and magnitude, and 0xFF is -0 in one's complement but 255 when unsigned. Both negative zeros
  // must give 0. One's complement 0xFC inverts to 3, so it is -3.
  const struct { uint8_t mode; uint64_t x; const char *sign; } cases[] = {
    {SIM_2COMPL, 0xFD, "-1"}, {SIM_2COMPL, 0x80, "-1"}, {SIM_2COMPL, 0x03, "1"}, {SIM_2COMPL, 0x00, "0"},
    {SIM_1COMPL, 0xFF, "0"},  {SIM_1COMPL, 0xFC, "-1"}, {SIM_1COMPL, 0x7F, "1"},
    {SIM_SIGNMT, 0x80, "0"},  {SIM_SIGNMT, 0x83, "-1"}, {SIM_SIGNMT, 0x03, "1"},
    {SIM_UNSIGN, 0xFF, "1"},  {SIM_UNSIGN, 0x00, "0"},
  };
  for(const auto &c : cases) {
    SetUp();
    wordSize8(c.mode);
    setShortIntegerWord(REGISTER_X, c.x, 10);
    fnSign(NOPARAM);
    EXPECT_TRUE(holdsLongInteger(REGISTER_X, c.sign)) << "mode " << (int)c.mode << " word " << c.x;
  }
}

TEST_F(PartsOfNumbers, SignOfComplexNumbersAndMatrices) {
  // The sign of a complex number is z / |z|: |3 - 4i| is 5, which gives 0.6 - 0.8i.
  setComplex(REGISTER_X, "3", "-4");
  fnSign(NOPARAM);
  EXPECT_TRUE(complexIs(REGISTER_X, "0.6", "-0.8"));

  // Zero has no direction, as z / |z| would be 0 / 0. This is a domain error without the flag and
  // a complex NaN with it.
  setComplex(REGISTER_X, "0", "0");
  fnSign(NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);

  SetUp();
  setSystemFlag(FLAG_SPCRES);
  setComplex(REGISTER_X, "0", "0");
  fnSign(NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtComplex34);
  EXPECT_TRUE(real34IsNaN(REGISTER_REAL34_DATA(REGISTER_X)));

  SetUp();
  // Elements of a matrix stay reals, unlike a single real, whose sign is a long integer.
  setMatrixOfParts(REGISTER_X, 1, 3, {"-2", "0", "3.5"});
  fnSign(NOPARAM);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtReal34Matrix);
  EXPECT_TRUE(same(element(REGISTER_X, 0), "-1"));
  EXPECT_TRUE(same(element(REGISTER_X, 1), "0"));
  EXPECT_TRUE(same(element(REGISTER_X, 2), "1"));
}

// ---------------------------------------------------------------------------
// |x|
// ---------------------------------------------------------------------------

TEST_F(PartsOfNumbers, MagnitudeOfScalars) {
  // realIs compares the sign of zero, so -0 returned unchanged would fail.
  setReal(REGISTER_X, "-0");
  fnMagnitude(NOPARAM);
  EXPECT_TRUE(realIs(REGISTER_X, "0"));

  // The angle is dropped from the result.
  setReal(REGISTER_X, "-2.5", amDegree);
  fnMagnitude(NOPARAM);
  EXPECT_TRUE(realIs(REGISTER_X, "2.5", amNone));
  EXPECT_TRUE(same(REGISTER_REAL34_DATA(REGISTER_L), "-2.5"));

  // The magnitude of a complex number is a real: the root of 9 + 16 is 5, and below the root of 25
  // + 144 is 13.
  setComplex(REGISTER_X, "3", "4");
  fnMagnitude(NOPARAM);
  EXPECT_TRUE(realIs(REGISTER_X, "5"));

  setComplex(REGISTER_X, "-5", "-12");
  fnMagnitude(NOPARAM);
  EXPECT_TRUE(realIs(REGISTER_X, "13"));

  // This is -(2^64 + 1), one past what a 64-bit word could carry.
  setLongInteger(REGISTER_X, "-18446744073709551617");
  fnMagnitude(NOPARAM);
  EXPECT_TRUE(holdsLongInteger(REGISTER_X, "18446744073709551617"));

  // zero keeps its zero tag, so a following sign gives 0
  setLongInteger(REGISTER_X, "0");
  fnMagnitude(NOPARAM);
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)LI_ZERO);
  fnSign(NOPARAM);
  EXPECT_TRUE(holdsLongInteger(REGISTER_X, "0"));
  EXPECT_EQ(lastErrorCode, ERROR_NONE);

  SetUp();
  setSystemFlag(FLAG_SPCRES);
  setReal(REGISTER_X, "-Inf");
  fnMagnitude(NOPARAM);
  EXPECT_TRUE(realIs(REGISTER_X, "Inf"));
  setReal(REGISTER_X, "-NaN");
  fnMagnitude(NOPARAM);
  // The sign bit is read directly, because same() would accept a NaN of either sign.
  EXPECT_FALSE(real34IsNegative(REGISTER_REAL34_DATA(REGISTER_X)));
}

TEST_F(PartsOfNumbers, MagnitudeOfShortIntegersInEachMode) {
  // -128 has no positive counterpart in 8 bits, so 0x80 stays 0x80 and sets overflow. The negative
  // zeros, 0xFF in one's complement and 0x80 in sign and magnitude, become 0x00 without overflow.
  // An unsigned word is its own magnitude.
  const struct { uint8_t mode; uint64_t x, magnitude; bool overflow; } cases[] = {
    {SIM_2COMPL, 0xFD, 0x03, false}, {SIM_2COMPL, 0x80, 0x80, true}, {SIM_2COMPL, 0x05, 0x05, false},
    {SIM_1COMPL, 0xFC, 0x03, false}, {SIM_1COMPL, 0xFF, 0x00, false},
    {SIM_SIGNMT, 0x83, 0x03, false}, {SIM_SIGNMT, 0x80, 0x00, false},
    {SIM_UNSIGN, 0xFD, 0xFD, false},
  };
  for(const auto &c : cases) {
    SetUp();
    wordSize8(c.mode);
    setShortIntegerWord(REGISTER_X, c.x, 16);
    fnMagnitude(NOPARAM);
    EXPECT_EQ(word(REGISTER_X), c.magnitude) << "mode " << (int)c.mode << " word " << c.x;
    EXPECT_EQ(getRegisterTag(REGISTER_X), 16u);
    EXPECT_EQ(getSystemFlag(FLAG_OVERFLOW), c.overflow) << "mode " << (int)c.mode << " word " << c.x;
  }
}

TEST_F(PartsOfNumbers, MagnitudeOfMatrices) {
  // The first list holds the real parts and the second the imaginary parts, so the entries are 3 -
  // 4i and -5 + 12i with magnitudes 5 and 13. The result is a real matrix of the same shape, while
  // last X keeps the complex one.
  setMatrixOfParts(REGISTER_X, 2, 1, {"3", "-5"}, {"-4", "12"});
  fnMagnitude(NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtReal34Matrix);
  EXPECT_EQ(REGISTER_MATRIX_HEADER(REGISTER_X)->matrixRows, 2u);
  EXPECT_EQ(REGISTER_MATRIX_HEADER(REGISTER_X)->matrixColumns, 1u);
  EXPECT_TRUE(same(element(REGISTER_X, 0), "5"));
  EXPECT_TRUE(same(element(REGISTER_X, 1), "13"));
  EXPECT_EQ(getRegisterDataType(REGISTER_L), (uint32_t)dtComplex34Matrix);

  setMatrixOfParts(REGISTER_X, 1, 2, {"-1.5", "-0"});
  fnMagnitude(NOPARAM);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtReal34Matrix);
  EXPECT_TRUE(same(element(REGISTER_X, 0), "1.5"));
  EXPECT_TRUE(same(element(REGISTER_X, 1), "0"));
}

TEST_F(PartsOfNumbers, MagnitudeOfAComplexMatrixWithoutMemory) {
  setMatrixOfParts(REGISTER_X, 2, 2, {"3", "0", "1", "-8"}, {"4", "0", "0", "6"});
  setMatrixOfParts(REGISTER_L, 2, 2, {"0", "0", "0", "0"}, {"0", "0", "0", "0"});  // last X needs no new blocks
  {
    // Lives only to the end of this block, so memory is available again for the checks and for
    // TearDown.
    MemoryExhaustion noMemory(0);
    fnMagnitude(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_RAM_FULL);
  }
  // A failed allocation must leave X as it was, still complex and with its first element intact.
  EXPECT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtComplex34Matrix);
  EXPECT_TRUE(same(element(REGISTER_X, 0), "3"));
}

// ---------------------------------------------------------------------------
// CHS
// ---------------------------------------------------------------------------

TEST_F(PartsOfNumbers, ChangeSignOfRealsAndComplexNumbers) {
  // Zero is the special row: without FLAG_SPCRES its negative is +0, with it -0 appears and turns
  // back into 0. Nonzero numbers change sign with or without the flag.
  const struct { const char *x; bool specialResults; const char *result; } cases[] = {
    {"0", false, "0"}, {"0", true, "-0"}, {"-0", true, "0"}, {"5", false, "-5"}, {"-1E-6000", false, "1E-6000"},
    {"Inf", true, "-Inf"}, {"-Inf", true, "Inf"},
  };
  for(const auto &c : cases) {
    SetUp();
    if(c.specialResults) {
      setSystemFlag(FLAG_SPCRES);
    }
    setReal(REGISTER_X, c.x);
    fnChangeSign(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.x;
    EXPECT_TRUE(realIs(REGISTER_X, c.result)) << c.x << " gave " << text(REGISTER_X);
  }

  SetUp();
  // CHS keeps the angle, in contrast to |x| and IP.
  setReal(REGISTER_X, "30", amDegree);
  fnChangeSign(NOPARAM);
  EXPECT_TRUE(realIs(REGISTER_X, "-30", amDegree));

  setComplex(REGISTER_X, "1", "-2");
  fnChangeSign(NOPARAM);
  EXPECT_TRUE(complexIs(REGISTER_X, "-1", "2"));
  // The zero real part stays +0, because SetUp has cleared FLAG_SPCRES.
  setComplex(REGISTER_X, "0", "3");
  fnChangeSign(NOPARAM);
  EXPECT_TRUE(complexIs(REGISTER_X, "0", "-3"));

  setMatrixOfParts(REGISTER_X, 1, 2, {"2", "-0.5"});
  fnChangeSign(NOPARAM);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtReal34Matrix);
  EXPECT_TRUE(same(element(REGISTER_X, 0), "-2"));
  EXPECT_TRUE(same(element(REGISTER_X, 1), "0.5"));
}

TEST_F(PartsOfNumbers, ChangeSignOfIntegers) {
  setLongInteger(REGISTER_X, "123456789012345678901234567890");
  fnChangeSign(NOPARAM);
  EXPECT_TRUE(holdsLongInteger(REGISTER_X, "-123456789012345678901234567890"));
  // Works on the result just checked, so two changes of sign must return the first number, tag
  // included.
  fnChangeSign(NOPARAM);
  EXPECT_TRUE(holdsLongInteger(REGISTER_X, "123456789012345678901234567890"));
  // Zero must not get a negative tag.
  setLongInteger(REGISTER_X, "0");
  fnChangeSign(NOPARAM);
  EXPECT_TRUE(holdsLongInteger(REGISTER_X, "0"));

  // Two's complement 3 becomes 256 - 3 = 0xFD, while -128 cannot be negated and stays 0x80 with
  // overflow. One's complement and sign and magnitude turn 0 into their -0, 0xFF and 0x80.
  // Unsigned 3 also gives 0xFD, but with overflow, since -3 is not an unsigned number.
  const struct { uint8_t mode; uint64_t x, result; bool overflow; } words[] = {
    {SIM_2COMPL, 0x03, 0xFD, false}, {SIM_2COMPL, 0xFD, 0x03, false}, {SIM_2COMPL, 0x80, 0x80, true},
    {SIM_1COMPL, 0x00, 0xFF, false}, {SIM_1COMPL, 0xFC, 0x03, false},
    {SIM_SIGNMT, 0x83, 0x03, false}, {SIM_SIGNMT, 0x00, 0x80, false},
    {SIM_UNSIGN, 0x03, 0xFD, true},
  };
  for(const auto &w : words) {
    SetUp();
    wordSize8(w.mode);
    setShortIntegerWord(REGISTER_X, w.x, 8);
    fnChangeSign(NOPARAM);
    EXPECT_EQ(word(REGISTER_X), w.result) << "mode " << (int)w.mode << " word " << w.x;
    EXPECT_EQ(getRegisterTag(REGISTER_X), 8u);
    EXPECT_EQ(getSystemFlag(FLAG_OVERFLOW), w.overflow) << "mode " << (int)w.mode << " word " << w.x;
  }
}

TEST_F(PartsOfNumbers, ChangeSignOfTimes) {
  setSeconds(REGISTER_X, dtTime, "3600");
  fnChangeSign(NOPARAM);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtTime);
  EXPECT_TRUE(same(REGISTER_REAL34_DATA(REGISTER_X), "-3600"));

  setSeconds(REGISTER_X, dtTime, "0");
  fnChangeSign(NOPARAM);
  EXPECT_TRUE(same(REGISTER_REAL34_DATA(REGISTER_X), "0"));
  // X still holds the zero from the step before; only the flag changes, and the sign of zero now
  // appears.
  setSystemFlag(FLAG_SPCRES);
  fnChangeSign(NOPARAM);
  EXPECT_TRUE(same(REGISTER_REAL34_DATA(REGISTER_X), "-0"));
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
}

// CHS keeps last X for every type, whatever item the dispatcher last ran.
TEST_F(PartsOfNumbers, ChangeSignKeepsLastX) {
  const std::function<void()> setters[] = {
    [] { setReal(REGISTER_X, "5"); },
    [] { setComplex(REGISTER_X, "1", "2"); },
    [] { setLongInteger(REGISTER_X, "7"); },
    [] { setShortIntegerWord(REGISTER_X, 7, 10); },
    [] { setSeconds(REGISTER_X, dtTime, "60"); },
    [] { setMatrixOfParts(REGISTER_X, 1, 1, {"4"}); },
  };
  // Runs every type with lastFunc both at CHS and at another item, as neither value may make CHS
  // write last X.
  for(int16_t running : {(int16_t)ITM_NOP, (int16_t)ITM_CHS}) {
    for(const auto &set : setters) {
      SetUp();
      lastFunc = running;
      // A string serves as the marker because no setter stores one: a saved argument would show up
      // by its type already.
      setString(REGISTER_L, "last");
      set();
      fnChangeSign(NOPARAM);
      EXPECT_EQ(lastErrorCode, ERROR_NONE);
      ASSERT_EQ(getRegisterDataType(REGISTER_L), (uint32_t)dtString);
      EXPECT_STREQ(REGISTER_STRING_DATA(REGISTER_L), "last");
      EXPECT_EQ(lastFunc, running);
    }
  }
}

// ---------------------------------------------------------------------------
// MAX, MIN
// ---------------------------------------------------------------------------

TEST_F(PartsOfNumbers, MaxAndMin) {
  // equal values: X stays
  setLongInteger(REGISTER_Y, "3");
  setReal(REGISTER_X, "3.0");
  // Z is loaded to make the stack drop visible: after MAX its 99 has to be in Y.
  setReal(REGISTER_Z, "99");
  fnMax(NOPARAM);
  EXPECT_TRUE(realIs(REGISTER_X, "3"));
  EXPECT_TRUE(realIs(REGISTER_Y, "99"));   // Y dropped
  EXPECT_TRUE(same(REGISTER_REAL34_DATA(REGISTER_L), "3"));

  // The chosen operand is returned with its own type, so the smaller value from Y stays a long
  // integer although X was real.
  setLongInteger(REGISTER_Y, "2");
  setReal(REGISTER_X, "5");
  fnMin(NOPARAM);
  EXPECT_TRUE(holdsLongInteger(REGISTER_X, "2"));

  setLongInteger(REGISTER_Y, "2");
  setReal(REGISTER_X, "5");
  fnMax(NOPARAM);
  EXPECT_TRUE(realIs(REGISTER_X, "5"));

  // The word is -1, below the long 0. It wins as a short integer and keeps base 16.
  setShortIntegerWord(REGISTER_Y, 0xFFFFFFFFFFFFFFFFull, 16);  // -1
  setLongInteger(REGISTER_X, "0");
  fnMin(NOPARAM);
  EXPECT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtShortInteger);
  EXPECT_EQ(getRegisterTag(REGISTER_X), 16u);

  // Times compare by their seconds, and the result is still a time.
  setSeconds(REGISTER_Y, dtTime, "7200");
  setSeconds(REGISTER_X, dtTime, "3600");
  fnMax(NOPARAM);
  EXPECT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtTime);
  EXPECT_TRUE(same(REGISTER_REAL34_DATA(REGISTER_X), "7200"));
  EXPECT_EQ(lastErrorCode, ERROR_NONE);

  // A string cannot be ordered against a number.
  setString(REGISTER_Y, "a");
  setReal(REGISTER_X, "1");
  fnMax(NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
}

}  // namespace
