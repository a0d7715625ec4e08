// The logarithm items LN, LN(1+x), LOG, LB and LOGxy: the domain rules
// (complex results, special results, errors, in that order), integer
// results of long integers only when the power gives the argument back
// exactly, short integers, and accuracy against references from Python's
// decimal module (tests/data/powers/powers.txt, made by the script beside
// it). Exact expectations are worked out by hand.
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
#include "mathematics/logarithms.h"

namespace {



// Adds nothing to its base class; it gives the suite its name, while flags(), setReal(), text(),
// nearX() and the other helpers are inherited.
class Logarithms : public ElementaryFunctionTest {};

TEST_F(Logarithms, RealDomainRules) {
  // One call of an item: spcres and cpxres are the two flags set before it, and they decide
  // between a complex result, a special result and an error.
  struct Case {
    void (*item)(uint16_t);
    const char *x;
    bool spcres, cpxres;
    uint8_t error;
    const char *expected;  // real text, "re im" for a complex, or the unchanged X on an error
  };
  // The rows for ln(-1) show the choice: complex with cpxres, NaN with spcres alone, an error with
  // neither. With both flags the complex form wins, as ln(-Infinity) shows. An infinite argument
  // needs spcres even where the logarithm is simply Infinity. The texts are compared literally, so
  // "-3.0" and the 33 zeros of the ln(1+x) row are part of the expectation.
  const Case cases[] = {
    {fnLn, "-1", false, true, ERROR_NONE, "0 3.141592653589793238462643383279503"},
    {fnLn, "-1", false, false, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "-1"},
    {fnLn, "-1", true, false, ERROR_NONE, "NaN"},
    {fnLn, "0", false, false, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "0"},
    {fnLn, "0", true, false, ERROR_NONE, "-Infinity"},
    {fnLn, "-Infinity", true, true, ERROR_NONE, "Infinity 3.141592653589793238462643383279503"},
    {fnLn, "Infinity", false, false, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "Infinity"},
    {fnLnP1, "1E-40", false, false, ERROR_NONE, "1.000000000000000000000000000000000E-40"},
    {fnLnP1, "-1", true, false, ERROR_NONE, "-Infinity"},
    {fnLnP1, "-1", false, false, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "-1"},
    {fnLnP1, "-2", false, true, ERROR_NONE, "0 3.141592653589793238462643383279503"},
    {fnLnP1, "Infinity", true, false, ERROR_NONE, "Infinity"},
    {fnLnP1, "Infinity", true, true, ERROR_NONE, "Infinity"},
    {fnLnP1, "-Infinity", true, false, ERROR_NONE, "NaN"},
    {fnLog10, "Infinity", true, true, ERROR_NONE, "Infinity"},
    {fnLog10, "-Infinity", true, false, ERROR_NONE, "NaN"},
    {fnLog2, "Infinity", true, false, ERROR_NONE, "Infinity"},
    {fnLog2, "-Infinity", true, false, ERROR_NONE, "NaN"},
    {fnLog2, "0", false, false, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "0"},
    {fnLog2, "-8", false, false, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "-8"},
    {fnLog2, "-8", true, false, ERROR_NONE, "NaN"},
    {fnLog10, "0.001", false, false, ERROR_NONE, "-3.0"},
    {fnLog10, "0", true, false, ERROR_NONE, "-Infinity"},
  };
  for(const Case &c : cases) {
    flags(c.spcres, c.cpxres);
    setReal(REGISTER_X, c.x);
    c.item(NOPARAM);
    EXPECT_EQ(lastErrorCode, c.error) << c.x;
    // The reader follows the type found in X, so a real result where a complex one is expected, or
    // the reverse, fails as a difference of texts. After an error the text must be that of the
    // argument.
    const std::string got = getRegisterDataType(REGISTER_X) == dtComplex34 ? complexText(REGISTER_X) : text(REGISTER_X);
    EXPECT_EQ(got, c.expected) << c.x;
  }
}

TEST_F(Logarithms, LogOfANegativeNumberIsComplex) {
  flags(false, true);
  setReal(REGISTER_X, "-100");
  fnLog10(NOPARAM);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), dtComplex34);
  EXPECT_TRUE(near(REGISTER_REAL34_DATA(REGISTER_X), "2", 0));
  // pi / ln 10
  EXPECT_TRUE(near(REGISTER_REAL34_DATA(REGISTER_X) + 1, "1.364376353841841347485783625431355"));
}

TEST_F(Logarithms, ComplexLogarithms) {
  // There is no flags() call before this one: the error expected here relies on special results
  // being off when a test starts.
  setComplex(REGISTER_X, "0", "0");
  fnLn(NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);
  flags(true, false);
  setComplex(REGISTER_X, "0", "0");
  fnLog2(NOPARAM);
  EXPECT_EQ(complexText(REGISTER_X), "-Infinity 0");
  // Both flags are off from here on, and ln(i) must still come out complex: cpxres concerns real
  // arguments that leave the real domain, not arguments that are complex already.
  flags(false, false);
  setComplex(REGISTER_X, "0", "1");
  fnLn(NOPARAM);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), dtComplex34);
  EXPECT_TRUE(near(REGISTER_REAL34_DATA(REGISTER_X) + 1, "1.570796326794896619231321691639751"));
  // 1 + x is zero here, so this is the logarithm of zero again, reached through a nonzero
  // argument.
  setComplex(REGISTER_X, "-1", "0");
  fnLnP1(NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);
  // log2(8i) = 3 + i pi/(2 ln 2)
  flags(false, false);
  setComplex(REGISTER_X, "0", "8");
  fnLog2(NOPARAM);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), dtComplex34);
  EXPECT_TRUE(near(REGISTER_REAL34_DATA(REGISTER_X), "3"));
  EXPECT_TRUE(near(REGISTER_REAL34_DATA(REGISTER_X) + 1, "2.266180070913596904813841472858333"));
}

// A 34-digit quotient that is integral is not enough: 10^40 + 1 is no power
// of ten although its logarithm rounds to 40.
TEST_F(Logarithms, LongIntegerResultOnlyForExactPowers) {
  // Exactly one of the two results is set in a row, and that choice also states the expected type.
  struct Case {
    void (*item)(uint16_t);
    const char *x;
    const char *longResult;  // nullptr: a real result
    const char *realResult;
  };
  // 1267650600228229401496703205376 is 2^100. One more adds 1/(2^100 ln 2), about 1.1E-30, which
  // is still visible in 34 digits. For 10^40 + 1 the excess is about 4E-42 and is lost, so there
  // the type is the one sign that the power was not exact. log2(1) = 0 is an exact case too.
  const Case cases[] = {
    {fnLog10, "1000", "3", nullptr},
    {fnLog10, "1001", nullptr, "3.000434077479318640668921387777989"},
    {fnLog10, "10000000000000000000000000000000000000001", nullptr, "40"},
    {fnLog10, "10000000000000000000000000000000000000000", "40", nullptr},
    {fnLog2, "1267650600228229401496703205376", "100", nullptr},
    {fnLog2, "1267650600228229401496703205377", nullptr, "100.0000000000000000000000000000011"},
    {fnLog2, "1", "0", nullptr},
  };
  for(const Case &c : cases) {
    flags(false, false);
    setLongInteger(REGISTER_X, c.x);
    c.item(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.x;
    if(c.longResult != nullptr) {
      EXPECT_EQ(longText(REGISTER_X), c.longResult) << c.x;
    }
    else {
      // The type is checked apart from the value, because a long integer 40 and a real 40 would
      // look alike to a comparison of numbers.
      EXPECT_EQ(getRegisterDataType(REGISTER_X), dtReal34) << c.x;
      EXPECT_TRUE(nearX(c.realResult)) << c.x << " gave " << text(REGISTER_X);
    }
  }
}

TEST_F(Logarithms, LogXYOfLongIntegers) {
  struct Case {
    const char *y, *x;
    const char *longResult;
    const char *realResult;
  };
  // Y holds the argument and X the base: 717897987691852588770249 is 3^50. An argument of 1 gives
  // the exact 0.
  const Case cases[] = {
    {"8", "2", "3", nullptr},
    {"100", "10", "2", nullptr},
    {"717897987691852588770249", "3", "50", nullptr},
    {"10000000000000000000000000000000000000001", "10", nullptr, "40"},
    {"1", "7", "0", nullptr},
  };
  for(const Case &c : cases) {
    flags(false, false);
    setLongInteger(REGISTER_Y, c.y);
    setLongInteger(REGISTER_X, c.x);
    fnLogXY(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.y;
    if(c.longResult != nullptr) {
      EXPECT_EQ(longText(REGISTER_X), c.longResult) << c.y;
    }
    else {
      EXPECT_EQ(getRegisterDataType(REGISTER_X), dtReal34) << c.y;
      EXPECT_TRUE(nearX(c.realResult)) << c.y;
    }
  }
}

TEST_F(Logarithms, LogXYZeroCasesAndNegatives) {
  struct Case {
    const char *y, *x;
    bool spcres, cpxres;
    uint8_t error;
    const char *expected;
  };
  // Without special results the zero cases report three different errors: overflow to plus
  // infinity for 0 and 0, overflow to minus infinity for a zero argument, a domain error for a
  // zero base. With spcres the same pairs give Infinity, -Infinity and NaN. The last row shows
  // that reals with an integral logarithm give a plain 2.
  const Case cases[] = {
    {"0", "0", false, false, ERROR_OVERFLOW_PLUS_INF, nullptr},
    {"0", "5", false, false, ERROR_OVERFLOW_MINUS_INF, nullptr},
    {"5", "0", false, false, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, nullptr},
    {"0", "0", true, false, ERROR_NONE, "Infinity"},
    {"0", "5", true, false, ERROR_NONE, "-Infinity"},
    {"5", "0", true, false, ERROR_NONE, "NaN"},
    {"8", "-2", false, false, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, nullptr},
    {"8", "-2", true, false, ERROR_NONE, "NaN"},
    {"100", "10", false, false, ERROR_NONE, "2"},
  };
  for(const Case &c : cases) {
    flags(c.spcres, c.cpxres);
    setReal(REGISTER_Y, c.y);
    setReal(REGISTER_X, c.x);
    fnLogXY(NOPARAM);
    EXPECT_EQ(lastErrorCode, c.error) << c.y << " " << c.x;
    // The error rows carry no expected text; for them the error code alone is checked.
    if(c.expected != nullptr) {
      EXPECT_EQ(text(REGISTER_X), c.expected) << c.y << " " << c.x;
    }
  }
  // ln 8 / (ln 2 + i pi) = 3 ln2^2 / (ln2^2 + pi^2) - i 3 pi ln2 / (ln2^2 + pi^2)
  flags(false, true);
  // In numbers, ln2^2 is about 0.48045 and pi^2 about 9.8696, so the real part is 1.44136 /
  // 10.35006, about 0.13926. The negative imaginary part comes from dividing by a logarithm with
  // the angle +pi.
  setReal(REGISTER_Y, "8");
  setReal(REGISTER_X, "-2");
  fnLogXY(NOPARAM);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), dtComplex34);
  EXPECT_TRUE(near(REGISTER_REAL34_DATA(REGISTER_X), "0.1392609706362243841721938490284359"));
  EXPECT_TRUE(near(REGISTER_REAL34_DATA(REGISTER_X) + 1, "-0.6311808726237906223873500198562386"));
}

TEST_F(Logarithms, ShortIntegers) {
  // Short integers get the logarithm rounded down, and the carry flag tells whether something was
  // cut off: log2 of 8 is 3 without carry, log2 of 9 is 3 with carry.
  setShortIntegerWord(REGISTER_X, 8, 10);
  fnLog2(NOPARAM);
  EXPECT_EQ(word(REGISTER_X), 3u);
  EXPECT_FALSE(getSystemFlag(FLAG_CARRY));
  setShortIntegerWord(REGISTER_X, 9, 10);
  fnLog2(NOPARAM);
  EXPECT_EQ(word(REGISTER_X), 3u);
  EXPECT_TRUE(getSystemFlag(FLAG_CARRY));
  setShortIntegerWord(REGISTER_X, 1000, 16);
  fnLog10(NOPARAM);
  EXPECT_EQ(word(REGISTER_X), 3u);

  // Starts from a known state, so that the exact case below shows that the item leaves the carry
  // off.
  clearSystemFlag(FLAG_CARRY);
  setShortIntegerWord(REGISTER_Y, 81, 16);
  setShortIntegerWord(REGISTER_X, 3, 16);
  fnLogXY(NOPARAM);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), dtShortInteger);
  EXPECT_EQ(word(REGISTER_X), 4u);
  // The result keeps the tag 16 that both operands were given.
  EXPECT_EQ(getRegisterTag(REGISTER_X), 16u);
  EXPECT_FALSE(getSystemFlag(FLAG_CARRY));

  // 27 <= 80 < 81, so the result is 3 although the true logarithm is just below 4; rounding to
  // nearest would give 4.
  setShortIntegerWord(REGISTER_Y, 80, 16);
  setShortIntegerWord(REGISTER_X, 3, 16);
  fnLogXY(NOPARAM);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), dtShortInteger);
  EXPECT_EQ(word(REGISTER_X), 3u);
  EXPECT_TRUE(getSystemFlag(FLAG_CARRY));
}

TEST_F(Logarithms, AccuracyAgainstReferences) {
  const std::vector<FixtureLine> lines = fixtureLines({"ln", "ln1p", "log10", "log2", "logxy"});
  ASSERT_GE(lines.size(), 40u);
  for(const FixtureLine &line : lines) {
    // An error left by one line must not be blamed on the next.
    lastErrorCode = ERROR_NONE;
    if(line.name == "logxy") {
      // The file lists the argument first and the base second, matching Y and X.
      setReal(REGISTER_Y, line.fields[0].c_str());
      setReal(REGISTER_X, line.fields[1].c_str());
      fnLogXY(NOPARAM);
    }
    else {
      // log2 is what remains when the other names do not match, so a name added to the list above
      // needs its own choice here.
      void (*item)(uint16_t) = line.name == "ln" ? fnLn : line.name == "ln1p" ? fnLnP1 : line.name == "log10" ? fnLog10 : fnLog2;
      setReal(REGISTER_X, line.fields[0].c_str());
      item(NOPARAM);
    }
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    // The reference is the last field whether the line has one argument or two.
    const std::string &expected = line.fields.back();
    EXPECT_TRUE(nearX(expected.c_str())) << line.name << " " << line.fields[0] << " gave " << text(REGISTER_X) << " expected " << expected;
  }
}

}  // namespace
