// Comparison predicates, integer tests and tolerances.
#include "mathematics/comparisonReals.h"

#include "settings/config.h"

#include <gtest/gtest.h>

namespace {

// Contexts are set up on each call because these plain TESTs have no fixture to do it, and the
// parse below depends on them. Text beyond 75 digits would be rounded here.
real_t r(const char *text) {
  real_t x;
  initDecimalContexts();
  stringToReal(&x, text, &ctxtReal75);
  return x;
}

real34_t r34(const char *text) {
  real34_t x;
  initDecimalContexts();
  stringToReal34(&x, text, &ctxtReal34);
  return x;
}

// Answers of the eight predicates, in the order Eq, GE, GT, LE, LT, AbsEq, AbsGT, AbsLT.
std::string working(const char *a, const char *b) {
  const real_t x = r(a), y = r(b);
  const bool answers[] = {realCompareEqual(&x, &y), realCompareGreaterEqual(&x, &y), realCompareGreaterThan(&x, &y),
                          realCompareLessEqual(&x, &y), realCompareLessThan(&x, &y), realCompareAbsEqual(&x, &y),
                          realCompareAbsGreaterThan(&x, &y), realCompareAbsLessThan(&x, &y)};
  std::string s;
  // One character per answer in the order named above: 1 against 2 gives 00011001, with only LE,
  // LT and AbsLT true.
  for(bool answer : answers) s += answer ? '1' : '0';
  return s;
}

// Same order of answers as working(), so one expected string serves both number formats.
std::string stored(const char *a, const char *b) {
  const real34_t x = r34(a), y = r34(b);
  const bool answers[] = {real34CompareEqual(&x, &y), real34CompareGreaterEqual(&x, &y), real34CompareGreaterThan(&x, &y),
                          real34CompareLessEqual(&x, &y), real34CompareLessThan(&x, &y), real34CompareAbsEqual(&x, &y),
                          real34CompareAbsGreaterThan(&x, &y), real34CompareAbsLessThan(&x, &y)};
  std::string s;
  for(bool answer : answers) s += answer ? '1' : '0';
  return s;
}

TEST(ComparisonReals, BothFamiliesAgreeOnTheSameTable) {
  // In the row -3 against 2 the signed and absolute answers part: LE and LT hold by value, AbsGT
  // by magnitude. The NaN rows follow the sign of the NaN and not its side, so swapping 1 and NaN
  // doesn't turn greater into less.
  const struct { const char *a, *b, *answers; } cases[] = {
    {"1", "2", "00011001"},
    {"2", "1", "01100010"},
    {"-3", "2", "00011010"},
    {"0", "-0", "11010100"},
    {"-0", "0", "11010100"},
    {"1E-6000", "1E-5999", "00011001"},
    {"Inf", "1E6000", "01100010"},
    {"NaN", "1", "01100010"},   // positive NaN: greater, and its magnitude too
    {"-NaN", "1", "00011010"},  // negative NaN: less, magnitude still a positive NaN
    {"1", "NaN", "01100010"},
  };
  for(const auto &c : cases) {
    EXPECT_EQ(working(c.a, c.b), c.answers) << c.a << " vs " << c.b;
    EXPECT_EQ(stored(c.a, c.b), c.answers) << c.a << " vs " << c.b;
  }
}

TEST(ComparisonReals, LongOperandsCompareExactly) {
  real1071_t a, b;
  // The operands share 1000 digits and differ only in the 1001st, so a comparison that first
  // rounded to a working precision such as 75 digits would call them equal.
  std::string digits(1000, '3');
  realContext_t ctx = ctxtReal1071;
  decNumberFromString((real_t *)&a, ("0." + digits).c_str(), &ctx);
  decNumberFromString((real_t *)&b, ("0." + digits + "4").c_str(), &ctx);
  EXPECT_TRUE(realCompareLessThan((real_t *)&a, (real_t *)&b));
  EXPECT_FALSE(realCompareEqual((real_t *)&a, (real_t *)&b));
}

TEST(ComparisonReals, IntegerTests) {
  // The two families differ on infinities only: the working format counts them as integers, the
  // stored one doesn't. The last row has 21 digits, so its half survives both parses.
  const struct { const char *x; bool working, stored; } cases[] = {
    {"Inf", true, false}, {"-Inf", true, false}, {"NaN", false, false}, {"-0", true, true},
    {"1E+6000", true, true}, {"2.5", false, false}, {"-3", true, true}, {"12345678901234567890.5", false, false},
  };
  for(const auto &c : cases) {
    const real_t x = r(c.x);
    const real34_t y = r34(c.x);
    EXPECT_EQ(realIsAnInteger(&x), c.working) << c.x;
    EXPECT_EQ(real34IsAnInteger(&y), c.stored) << c.x;
  }
}

TEST(ComparisonReals, Tolerances) {
  char text[64];
  real_t tol;
  // A setting of 0 acts like 34, and 34 digits still give 1E-32, not 1E-34. Below that the
  // exponent follows the setting, as 31 gives 1E-31.
  const struct { uint8_t digits; const char *expected; } convergence[] = {{34, "1E-32"}, {31, "1E-31"}, {0, "1E-32"}, {5, "0.00001"}};
  for(const auto &c : convergence) {
    significantDigits = c.digits;
    convergenceTolerence(&tol);
    EXPECT_STREQ(decNumberToString(&tol, text), c.expected);
  }
  // Here 0 also stands for 34, but nothing is capped: d digits give 2 units of the d-th decimal,
  // so 33 gives 2E-33.
  const struct { uint8_t digits; const char *expected; } fraction[] = {{0, "2E-34"}, {34, "2E-34"}, {33, "2E-33"}, {5, "0.00002"}};
  for(const auto &c : fraction) {
    fractionDigits = c.digits;
    fractionTolerence(&tol);
    EXPECT_STREQ(decNumberToString(&tol, text), c.expected);
  }
  // Both settings are globals that outlive the test, so they are left at fixed values and not at
  // those of the last table row.
  significantDigits = 34;
  fractionDigits = 0;
}

TEST(ComparisonReals, ExponentOfTheLeadingDigit) {
  // The result is exponent + digits - 1: -4.5E100 is 45 with exponent 99, hence 99 + 2 - 1 = 100.
  // Zero has no leading digit and gets -999999.
  const struct { const char *x; int32_t expected; } cases[] = {{"123", 2}, {"0.05", -2}, {"1", 0}, {"0", -999999}, {"-4.5E100", 100}};
  for(const auto &c : cases) {
    const real_t x = r(c.x);
    EXPECT_EQ(realGetExponentComp(&x), c.expected) << c.x;
  }
}

TEST(ComparisonReals, ErrorTests) {
  real_t zero = r("0"), one = r("1"), oneAndTenth = r("1.1"), tenth = r("0.1"), tiny = r("1E-30"), minusTiny = r("-1E-30");
  EXPECT_TRUE(Kavlo_RelativeError(&zero, &zero, &tenth, &ctxtReal39));
  // The difference is divided by the first operand: 0.1 / 1 fails the strict test, while 0.1 /
  // 1.1, about 0.091, would have passed.
  EXPECT_FALSE(Kavlo_RelativeError(&one, &oneAndTenth, &tenth, &ctxtReal39));  // exactly 0.1 is not below it
  real_t close = r("1.00000000000000000000000000000001");
  // No magnitude lies below a negative tolerance, so a true answer here shows that the sign of the
  // tolerance is ignored.
  EXPECT_TRUE(Kavlo_AbsoluteError(&one, &close, &minusTiny, &ctxtReal39));
  EXPECT_TRUE(Kavlo_AbsoluteError(&one, &close, &tiny, &ctxtReal39));
  EXPECT_FALSE(Kavlo_AbsoluteError(&one, &oneAndTenth, &tiny, &ctxtReal39));
}

}  // namespace
