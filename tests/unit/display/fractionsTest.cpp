// The fraction approximation in its three denominator modes with the
// accuracy marks, its display text, the DMX setting, and DECOMP through the
// dispatcher. Expectations are worked out by hand.
#include "support/elementaryFunctionTest.h"

#include "support/displayFixture.h"
#include "support/textBytes.h"

#include "core/glyphNames.h"
#include "display/display.h"
#include "display/fractions.h"
#include "core/fonts.h"

#include <string>

namespace {

// Checks the fraction approximation by storing a value in X, calling fraction,
// fractionToDisplayString or DECOMP, and comparing the results with expected ones. The outcome
// depends on global settings: the limit denMax, the digit count fractionDigits and the system
// flags. SetUp therefore puts them in a known state, and a test changes what it needs through mode
// and direct assignments before it converts anything. DECOMP goes through run and leaves its two
// results on the stack, so those tests read Y and X instead of a Result.
class Fractions : public ElementaryFunctionTest {
protected:
  void SetUp() override {
    ElementaryFunctionTest::SetUp();
    denMax = 64;
    fractionDigits = 0;
    clearSystemFlag(FLAG_DENANY);
    clearSystemFlag(FLAG_DENFIX);
    clearSystemFlag(FLAG_PROPFR);
    clearSystemFlag(FLAG_FRCSRN);
  }

  // These settings are globals that outlive the test object, so they are put back before the base
  // class tears down. FLAG_FRCSRN is not reset here; DisplayText, which sets it, clears it itself.
  void TearDown() override {
    denMax = 64;
    fractionDigits = 0;
    clearSystemFlag(FLAG_DENANY);
    clearSystemFlag(FLAG_DENFIX);
    clearSystemFlag(FLAG_PROPFR);
    ElementaryFunctionTest::TearDown();
  }

  struct Result {
    int16_t sign, leg;
    uint64_t intPart, numer, denom;
    bool mark;
  };

  // Overwrites X, so a test that needs its old content must save it first. The result starts
  // zeroed, and the return value of fraction is kept as mark, apart from leg, which tells the
  // side.
  static Result approximate(const char *value) {
    setReal(REGISTER_X, value);
    Result r{};
    r.mark = fraction(REGISTER_X, &r.sign, &r.intPart, &r.numer, &r.denom, &r.leg);
    return r;
  }

  static void mode(bool any, bool fixed) {
    any ? setSystemFlag(FLAG_DENANY) : clearSystemFlag(FLAG_DENANY);
    fixed ? setSystemFlag(FLAG_DENFIX) : clearSystemFlag(FLAG_DENFIX);
  }
};

TEST_F(Fractions, TheThreeDenominatorModes) {
  denMax = 10;
  struct Case {
    bool any, fixed;
    const char *value;
    uint64_t numer, denom;
    int16_t leg;
  };
  // leg gives the side on which the fraction lies: -1 below the value, 1 above, 0 equal. With the
  // limit 10, 0.25 in fixed mode is 2.5 tenths, rounded to 3/10. In divisor mode 1/5 and 3/10 both
  // miss by 0.05. For 0.04, zero misses by 0.04 and 1/10 by 0.06, so the numerator is 0, and just
  // the fixed mode keeps 10 below it.
  const Case cases[] = {
    {true, false, "0.25", 1, 4, 0},   // any denominator: exact
    {false, true, "0.25", 3, 10, 1},  // always the limit: above the value
    {false, false, "0.25", 1, 5, -1}, // a divisor of the limit: the smaller denominator on a tie
    {true, false, "0.04", 0, 1, -1},  // below 0.5 / 10
    {false, false, "0.04", 0, 1, -1},
    {false, true, "0.04", 0, 10, -1},
    {true, false, "2.999", 3, 1, 1},    // the fractional part rounds to 1/1: 2 + 1/1, improper
    {true, false, "0.3", 3, 10, 0},
    {false, false, "0.5", 1, 2, 0},
  };
  for(const Case &c : cases) {
    mode(c.any, c.fixed);
    const Result r = approximate(c.value);
    EXPECT_EQ(r.numer, c.numer) << c.value << " any " << c.any << " fixed " << c.fixed;
    EXPECT_EQ(r.denom, c.denom) << c.value << " any " << c.any << " fixed " << c.fixed;
    EXPECT_EQ(r.leg, c.leg) << c.value << " any " << c.any << " fixed " << c.fixed;
    EXPECT_EQ(r.sign, 1);
  }

  // 2.999 with proper fractions: the integer part is not carried.
  setSystemFlag(FLAG_PROPFR);
  mode(true, false);
  // The fraction part 0.999 is nearer to 1/1 than to 9/10, so the result reads 2 and 1/1, not 3
  // and 0/1.
  const Result proper = approximate("2.999");
  EXPECT_EQ(proper.intPart, 2u);
  EXPECT_EQ(proper.numer, 1u);
  EXPECT_EQ(proper.denom, 1u);
}

TEST_F(Fractions, AccuracyMarksFollowTheDigitsOfTheTest) {
  mode(true, false);
  denMax = 9999;
  // 2/3 stored with 34 digits lies just above 2/3.
  setReal(REGISTER_Y, "2");
  setReal(REGISTER_X, "3");
  lastErrorCode = ERROR_NONE;
  // The division leaves the quotient Y / X in X, rounded to 34 digits: 0.666...667. The true 2/3
  // is therefore smaller than the stored value, which gives leg -1 although 2/3 is the best match.
  reallyRunFunction(ITM_DIV, NOPARAM);
  int16_t sign, leg;
  uint64_t intPart, numer, denom;
  EXPECT_TRUE(fraction(REGISTER_X, &sign, &intPart, &numer, &denom, &leg));
  EXPECT_EQ(numer, 2u);
  EXPECT_EQ(denom, 3u);
  EXPECT_EQ(leg, -1);

  // The two values differ by about 3.3E-35, which is lost when they are compared to 33 digits, so
  // both the mark and leg vanish.
  fractionDigits = 33;
  EXPECT_FALSE(fraction(REGISTER_X, &sign, &intPart, &numer, &denom, &leg));
  EXPECT_EQ(leg, 0);

  setReal(REGISTER_X, "0");
  EXPECT_FALSE(fraction(REGISTER_X, &sign, &intPart, &numer, &denom, &leg));
  EXPECT_EQ(sign, 0);
  EXPECT_EQ(numer, 0u);
  EXPECT_EQ(denom, 1u);

  // Denominator 0 tells the caller that there is no fraction at all, unlike the 0/1 of a true
  // zero.
  setString(REGISTER_X, "a");
  EXPECT_FALSE(fraction(REGISTER_X, &sign, &intPart, &numer, &denom, &leg));
  EXPECT_EQ(denom, 0u);
}

TEST_F(Fractions, DisplayText) {
  mode(true, false);
  denMax = 9999;
  // -2.5 is written as -2 and 1/2 here. Without PROPFR it becomes -5/2, and the minus sign moves
  // into the superscript numerator.
  setSystemFlag(FLAG_PROPFR);
  setReal(REGISTER_X, "-2.5");
  char text[128];
  fractionToDisplayString(REGISTER_X, text);
  EXPECT_EQ(std::string(text), std::string("-2") + STD_SPACE_PUNCTUATION + STD_SUP_1 + "/" + STD_SUB_2);

  clearSystemFlag(FLAG_PROPFR);
  fractionToDisplayString(REGISTER_X, text);
  EXPECT_EQ(std::string(text), std::string(STD_SUP_MINUS) + STD_SUP_5 + "/" + STD_SUB_2);

  setReal(REGISTER_X, "0");
  fractionToDisplayString(REGISTER_X, text);
  EXPECT_EQ(std::string(text), std::string(STD_SUP_0) + "/" + STD_SUB_1);
  // This flag puts "x = " in front of the same fraction text.
  setSystemFlag(FLAG_FRCSRN);
  fractionToDisplayString(REGISTER_X, text);
  EXPECT_EQ(std::string(text), std::string("x") + STD_SPACE_PUNCTUATION + "=" + STD_SPACE_PUNCTUATION + STD_SUP_0 + "/" + STD_SUB_1);
  clearSystemFlag(FLAG_FRCSRN);
}

TEST_F(Fractions, DmxSetting) {
  // The argument 1 stands for the largest limit, 9999, while 0 is stored as it is.
  fnDenMax(1);
  EXPECT_EQ(denMax, 9999u);
  fnDenMax(0);
  EXPECT_EQ(denMax, 0u);
  fnDenMax(250);
  EXPECT_EQ(denMax, 250u);
}

TEST_F(Fractions, DecompGivesNumeratorAndDenominator) {
  struct Case {
    const char *value, *numerator, *denominator;
  };
  // The sign goes with the numerator, as in -5/2. Infinities give 1 or -1 over 0 and NaN gives 0
  // over 0, all without an error.
  const Case cases[] = {{"0.75", "3", "4"}, {"-2.5", "-5", "2"}, {"0", "0", "1"}, {"Inf", "1", "0"}, {"-Inf", "-1", "0"}, {"NaN", "0", "0"}};
  for(const Case &c : cases) {
    setReal(REGISTER_X, c.value);
    run(ITM_DECOMP);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.value;
    EXPECT_EQ(longText(REGISTER_Y), c.numerator) << c.value;
    EXPECT_EQ(longText(REGISTER_X), c.denominator) << c.value;
  }

  setReal(REGISTER_Y, "9");
  setLongInteger(REGISTER_X, "7");
  // DECOMP turns one operand into two results, so the 9 in Y must move up to Z. With stack lift
  // disabled beforehand, the test shows that this does not depend on the flag.
  clearSystemFlag(FLAG_ASLIFT);
  run(ITM_DECOMP);
  EXPECT_EQ(longText(REGISTER_Y), "7");
  EXPECT_EQ(longText(REGISTER_X), "1");
  EXPECT_EQ(text(REGISTER_Z), "9") << "the stack lifts even with stack lift disabled";

  setString(REGISTER_X, "a");
  run(ITM_DECOMP);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
}

// The integer part of a fraction has 32 bits: from 2^32 on there is no
// fraction and the text is the real's.
TEST_F(Fractions, NoFractionFromTwoToTheThirtySecond) {
  mode(true, false);
  denMax = 9999;
  // 4294967295.5 is 2^32 - 0.5, the last half below the bound. Its improper numerator, 2 *
  // 4294967295 + 1 = 8589934591, needs more than 32 bits, hence the 64-bit fields.
  const Result below = approximate("4294967295.5");
  EXPECT_EQ(below.sign, 1);
  EXPECT_EQ(below.numer, 8589934591u);
  EXPECT_EQ(below.denom, 2u);
  const Result above = approximate("4294967296.5");
  EXPECT_FALSE(above.mark);
  EXPECT_EQ(above.sign, 0);
  EXPECT_EQ(above.numer, 0u);
  EXPECT_EQ(above.denom, 0u);

  char text[TMP_STR_LENGTH], real[TMP_STR_LENGTH];
  setReal(REGISTER_X, "4294967295.5");
  fractionToDisplayString(REGISTER_X, text);
  // The numerator is grouped in threes, 8 589 934 591, with a narrow space between the groups.
  EXPECT_EQ(textBytes::hex(text), textBytes::hex(STD_SUP_8 STD_SPACE_4_PER_EM STD_SUP_5 STD_SUP_8 STD_SUP_9 STD_SPACE_4_PER_EM STD_SUP_9 STD_SUP_3 STD_SUP_4
                                                 STD_SPACE_4_PER_EM STD_SUP_5 STD_SUP_9 STD_SUP_1 "/" STD_SUB_2));
  // The negative value shows that the bound applies to the magnitude. The reference text is made
  // with NOIRFRAC, so it is the plain real.
  for(const char *value : {"4294967296.5", "-5000000000.25"}) {
    setReal(REGISTER_X, value);
    fractionToDisplayString(REGISTER_X, text);
    real34ToDisplayString(REGISTER_REAL34_DATA(REGISTER_X), amNone, real, &numericFont, 400, NUMBER_OF_DISPLAY_DIGITS, true, false, NOIRFRAC);
    EXPECT_EQ(textBytes::hex(text), textBytes::hex(real)) << value;
    EXPECT_EQ(strchr(text, '/'), nullptr) << value;
  }
}

// DECOMP keeps the integer part exact (tests/data/display/largeFractions.txt,
// made by largeFractions.py).
TEST_F(Fractions, DecompOfLargeValues) {
  mode(true, false);
  denMax = 9999;
  int cases = 0;
  for(const auto &f : displayFixture::rows(TEST_SOURCE_DIR "/data/display/largeFractions.txt")) {
    setReal(REGISTER_X, f.at(0).c_str());
    run(ITM_DECOMP);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << f.at(0);
    EXPECT_EQ(longText(REGISTER_Y), f.at(1)) << f.at(0);
    EXPECT_EQ(longText(REGISTER_X), f.at(2)) << f.at(0);
    cases++;
  }
  // Without this count an empty fixture file would pass, since the loop would check nothing.
  EXPECT_EQ(cases, 6);
}

}  // namespace
