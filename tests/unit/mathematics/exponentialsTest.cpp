// The exponential items e^x, e^x - 1, 10^x, 2^x and e^(i theta): exact
// long-integer powers within the 3328-bit bound, the special-result rules,
// Euler's formula with angle tags, and accuracy against references from
// Python's decimal module (tests/data/powers/powers.txt, made by the script
// beside it). Exact expectations are worked out by hand.
#include "support/elementaryFunctionTest.h"

#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/memory.h"
#include "core/registerValueConversions.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/shortIntegers.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "mathematics/exponentials.h"

namespace {

// Adds nothing to its base but a suite name. The tests call the item functions directly with
// NOPARAM, so each one sets lastErrorCode back itself where an earlier call may have left an
// error.
class Exponentials : public ElementaryFunctionTest {};

TEST_F(Exponentials, IntegerPowersOfLongIntegersStayExact) {
  struct Case {
    void (*item)(uint16_t);
    const char *n;
    const char *expected;
  };
  const Case cases[] = {
    {fn10Pow, "3", "1000"},
    {fn10Pow, "0", "1"},
    {fn2Pow, "0", "1"},
    {fn2Pow, "100", "1267650600228229401496703205376"},
    {fn10Pow, "50", "100000000000000000000000000000000000000000000000000"},
  };
  for(const Case &c : cases) {
    setLongInteger(REGISTER_X, c.n);
    lastErrorCode = ERROR_NONE;
    c.item(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.n;
    EXPECT_EQ(longText(REGISTER_X), c.expected) << c.n;
  }
}

// 10^-3 is no integer, so the result changes type to a real instead of being cut to 0.
TEST_F(Exponentials, NegativeLongIntegerExponentGivesReal) {
  setLongInteger(REGISTER_X, "-3");
  fn10Pow(NOPARAM);
  EXPECT_EQ(text(REGISTER_X), "0.001");
}

// 2^3326 takes 3327 bits and is accepted, 2^3327 takes 3328 and is refused. For powers of ten the
// step falls between 10^1001 with 3326 bits and 10^1002 with 3329.
TEST_F(Exponentials, LongIntegerPowersAtTheBitBound) {
  struct Case {
    void (*item)(uint16_t);
    const char *n;
    uint8_t error;
  };
  const Case cases[] = {
    {fn2Pow, "3326", ERROR_NONE},
    {fn2Pow, "3327", ERROR_OVERFLOW_PLUS_INF},
    {fn10Pow, "1001", ERROR_NONE},
    {fn10Pow, "1002", ERROR_OVERFLOW_PLUS_INF},
  };
  for(const Case &c : cases) {
    setLongInteger(REGISTER_X, c.n);
    lastErrorCode = ERROR_NONE;
    c.item(NOPARAM);
    EXPECT_EQ(lastErrorCode, c.error) << c.n;
    if(c.error == ERROR_NONE) {
      EXPECT_EQ(getRegisterDataType(REGISTER_X), dtLongInteger) << c.n;
    }
    else {
      EXPECT_EQ(longText(REGISTER_X), c.n) << "X restored";
    }
  }
  // The loop checks only the type of the accepted results, so the largest power of two is compared
  // here bit for bit with GMP's own.
  setLongInteger(REGISTER_X, "3326");
  lastErrorCode = ERROR_NONE;
  fn2Pow(NOPARAM);
  longInteger_t expected;
  mpz_init(expected);
  mpz_ui_pow_ui(expected, 2, 3326);
  longInteger_t got;
  convertLongIntegerRegisterToLongInteger(REGISTER_X, got);
  EXPECT_EQ(mpz_cmp(got, expected), 0);
  // GMP integers have no destructor, so both are released by hand.
  longIntegerFree(got);
  longIntegerFree(expected);
}

// The tag of a short integer is its base, and the result keeps it. The exponent is the value 10,
// not the digits "10" read in base 16, so 2^10 = 1024 is expected.
TEST_F(Exponentials, ShortIntegerPowers) {
  setShortIntegerWord(REGISTER_X, 10, 16);
  fn2Pow(NOPARAM);
  EXPECT_EQ(getRegisterDataType(REGISTER_X), dtShortInteger);
  EXPECT_EQ(word(REGISTER_X), 1024u);
  EXPECT_EQ(getRegisterTag(REGISTER_X), 16u);
  setShortIntegerWord(REGISTER_X, 4, 8);
  fn10Pow(NOPARAM);
  EXPECT_EQ(word(REGISTER_X), 10000u);
}

TEST_F(Exponentials, SpecialArguments) {
  struct Case {
    void (*item)(uint16_t);
    const char *x;
    bool spcres;
    uint8_t error;
    const char *expected;
  };
  // Where an error is expected, the last column is the argument itself, as X must be unchanged.
  // The rules differ by item: e^x passes NaN through with special results off, while 10^x refuses
  // it. Arguments far below zero give the limits 0 and -1 without an error.
  const Case cases[] = {
    {fnExp, "-3000000", false, ERROR_NONE, "0"},
    {fnExp, "NaN", false, ERROR_NONE, "NaN"},
    {fnExp, "-Infinity", true, ERROR_NONE, "0"},
    {fnExp, "-Infinity", false, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "-Infinity"},
        {fn10Pow, "NaN", false, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "NaN"},
    {fn10Pow, "NaN", true, ERROR_NONE, "NaN"},
    {fn10Pow, "10000000", true, ERROR_NONE, "Infinity"},
    {fn2Pow, "Infinity", false, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "Infinity"},
    {fnExpM1, "-1E7", false, ERROR_NONE, "-1"},
    {fnExpM1, "Infinity", false, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "Infinity"},
  };
  for(const Case &c : cases) {
    // Set or cleared for every case, since the flag would otherwise carry over from the case
    // before.
    if(c.spcres) {
      setSystemFlag(FLAG_SPCRES);
    }
    else {
      clearSystemFlag(FLAG_SPCRES);
    }
    setReal(REGISTER_X, c.x);
    lastErrorCode = ERROR_NONE;
    c.item(NOPARAM);
    EXPECT_EQ(lastErrorCode, c.error) << c.x;
    EXPECT_EQ(text(REGISTER_X), c.expected) << c.x;
  }
}

// An infinite result is refused by the closing check unless special
// results are allowed.
TEST_F(Exponentials, InfiniteResultIsAnOverflow) {
  // e^1000000 is about 10^434294, far beyond the largest real34, near 10^6145, so a finite
  // argument gives an infinite result.
  setReal(REGISTER_X, "1000000");
  fnExp(NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_OVERFLOW_PLUS_INF);
  lastErrorCode = ERROR_NONE;
  setSystemFlag(FLAG_SPCRES);
  setReal(REGISTER_X, "1000000");
  fnExp(NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(text(REGISTER_X), "Infinity");
}

TEST_F(Exponentials, ExpM1KeepsTheDigitsOfATinyArgument) {
  // Working out e^x at 34 digits and then subtracting 1 would keep only about 14 digits and lose
  // the term x^2/2 = 5E-41, which is the 5 in the expected text.
  setReal(REGISTER_X, "1E-20");
  fnExpM1(NOPARAM);
  // e^x - 1 = x + x^2/2 + ... = 1.000000000000000000005E-20 to 34 digits
  EXPECT_EQ(text(REGISTER_X), "1.000000000000000000005000000000000E-20");
}

TEST_F(Exponentials, ComplexPowers) {
  // A zero imaginary part doesn't turn the result into a real: 2^(3 + 0i) is 8 but stays complex.
  setComplex(REGISTER_X, "3", "0");
  fn2Pow(NOPARAM);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), dtComplex34);
  EXPECT_TRUE(near(REGISTER_REAL34_DATA(REGISTER_X), "8"));
  // Pi rounded to 34 digits leaves an imaginary part of about 1E-34 instead of zero, so only the
  // real part is compared.
  setComplex(REGISTER_X, "0", "3.141592653589793238462643383279503");
  fnExp(NOPARAM);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), dtComplex34);
  EXPECT_TRUE(near(REGISTER_REAL34_DATA(REGISTER_X), "-1"));
  // 10^(i pi / ln 10) = e^(i pi) = -1
  setComplex(REGISTER_X, "0", "1.364376353841841347485783625431355");
  fn10Pow(NOPARAM);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), dtComplex34);
  EXPECT_TRUE(near(REGISTER_REAL34_DATA(REGISTER_X), "-1"));
}

TEST_F(Exponentials, EulersFormula) {
  // The angle tag must be honoured: 90 degrees gives i, so the second real34, the imaginary part,
  // is 1. Read as radians it would be about 0.894.
  setReal(REGISTER_X, "90", amDegree);
  fnEulersFormula(NOPARAM);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), dtComplex34);
  EXPECT_TRUE(near(REGISTER_REAL34_DATA(REGISTER_X) + 1, "1"));
  EXPECT_TRUE(getSystemFlag(FLAG_CPXRES));

  // Cleared again to show that the item itself turns complex results on, even for e^0 = 1, whose
  // imaginary part is zero.
  clearSystemFlag(FLAG_CPXRES);
  setLongInteger(REGISTER_X, "0");
  fnEulersFormula(NOPARAM);
  EXPECT_EQ(complexText(REGISTER_X), "1 0");
  EXPECT_TRUE(getSystemFlag(FLAG_CPXRES));

  setReal(REGISTER_X, "Infinity");
  lastErrorCode = ERROR_NONE;
  fnEulersFormula(NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);

  // With special results on, an infinite part of a complex argument gives NaN in both parts and no
  // error.
  setSystemFlag(FLAG_SPCRES);
  setComplex(REGISTER_X, "Infinity", "1");
  lastErrorCode = ERROR_NONE;
  fnEulersFormula(NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(complexText(REGISTER_X), "NaN NaN");
}

TEST_F(Exponentials, AccuracyAgainstReferences) {
  const std::vector<FixtureLine> lines = fixtureLines({"exp", "expm1", "pow10", "pow2"});
  // Guards against a data file that yields too few cases to mean anything.
  ASSERT_GE(lines.size(), 30u);
  for(const FixtureLine &line : lines) {
    // Any name but the first three runs as 2^x, so a name added to the list above needs its own
    // branch here. Field 0 is the argument and field 1 the reference value.
    void (*item)(uint16_t) = line.name == "exp" ? fnExp : line.name == "expm1" ? fnExpM1 : line.name == "pow10" ? fn10Pow : fn2Pow;
    setReal(REGISTER_X, line.fields[0].c_str());
    lastErrorCode = ERROR_NONE;
    item(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_TRUE(nearX(line.fields[1].c_str())) << line.name << " " << line.fields[0] << " gave " << text(REGISTER_X) << " expected " << line.fields[1];
  }
}

}  // namespace
