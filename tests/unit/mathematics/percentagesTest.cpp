// The percentage items through the dispatcher: results, which registers
// stay or are consumed, zero divisors with and without special results,
// and the negative ratio of %MRR. Expectations are worked out by hand.
#include "support/elementaryFunctionTest.h"

#include "core/items.h"
#include "statistics/stats.h"

#include <string>

namespace {

// Each test loads the stack with reals, runs an item by its number with run(), and compares the
// registers with decimal text. FLAG_SPCRES decides between a domain error and a special value, so
// tests that set it clear it again before going on with ordinary cases.
class Percentages : public ElementaryFunctionTest {};

TEST_F(Percentages, ResultsLeaveYInPlace) {
  struct Case {
    int16_t item;
    const char *y, *x, *result;
  };
  // By row: 200 * 15 / 100 = 30; 30 / 200 is 15 %; from 50 to 75 is 50 % more; from 75 to 50 is a
  // third less; 80 / (1 - 20 / 100) = 100.
  const Case cases[] = {
    {ITM_PC, "200", "15", "30"},
    {ITM_PCT, "200", "30", "15"},
    {ITM_DELTAPC, "50", "75", "50"},
    {ITM_DELTAPC, "75", "50", "-33.33333333333333333333333333333333"},
    {ITM_PCPMG, "80", "20", "100"},
    {ITM_PC, "-3", "1E-10", "-3E-12"},
  };
  for(const Case &c : cases) {
    setReal(REGISTER_Y, c.y);
    setReal(REGISTER_X, c.x);
    run(c.item);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.item;
    EXPECT_TRUE(nearX(c.result, 1)) << c.item << " gave " << text(REGISTER_X);
    EXPECT_EQ(text(REGISTER_Y), c.y) << c.item;
    EXPECT_EQ(text(REGISTER_L), c.x) << c.item;
  }
}

TEST_F(Percentages, MeanRateOfReturnConsumesThreeLevels) {
  // A marker under the three operands: when Z, Y and X are consumed, the 7 comes down into Y. The
  // rate is ((121 / 100)^(1 / 2) - 1) * 100 = 10.
  setReal(REGISTER_T, "7");
  setReal(REGISTER_Z, "2");
  setReal(REGISTER_Y, "100");
  setReal(REGISTER_X, "121");
  run(ITM_PCMRR);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_TRUE(nearX("10", 1)) << text(REGISTER_X);
  EXPECT_EQ(text(REGISTER_Y), "7");

  // A negative ratio with a fractional 1/z has no real result.
  setReal(REGISTER_Z, "2");
  setReal(REGISTER_Y, "-100");
  setReal(REGISTER_X, "121");
  run(ITM_PCMRR);
  EXPECT_EQ(lastErrorCode, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);
  EXPECT_EQ(text(REGISTER_X), "121");
  setSystemFlag(FLAG_SPCRES);
  // The refused run left the operands in place, so the same three are used again, now with special
  // results.
  run(ITM_PCMRR);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(text(REGISTER_X), "NaN");
  clearSystemFlag(FLAG_SPCRES);

  // With 1/z an integer the power is real: ((-8/1)^(1/1) - 1) * 100.
  setReal(REGISTER_Z, "1");
  setReal(REGISTER_Y, "1");
  setReal(REGISTER_X, "-8");
  run(ITM_PCMRR);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_TRUE(nearX("-900", 1)) << text(REGISTER_X);
}

TEST_F(Percentages, ZeroDivisors) {
  struct Case {
    int16_t item;
    const char *y, *x, *special;
  };
  // A zero Y divides in ITM_PCT and ITM_DELTAPC, and -0 counts as plain zero: 5 gives +Infinity.
  // For ITM_PCPMG the divisor 1 - x / 100 vanishes at x = 100, and the sign of Y decides. Zero
  // over zero is NaN.
  const Case cases[] = {
    {ITM_PCT, "0", "-5", "-Infinity"},  {ITM_PCT, "0", "0", "NaN"},         {ITM_PCT, "-0", "5", "Infinity"},
    {ITM_DELTAPC, "0", "3", "Infinity"}, {ITM_DELTAPC, "0", "0", "NaN"},    {ITM_PCPMG, "80", "100", "Infinity"},
    {ITM_PCPMG, "0", "100", "NaN"},      {ITM_PCPMG, "-80", "100", "-Infinity"},
  };
  for(const Case &c : cases) {
    clearSystemFlag(FLAG_SPCRES);
    setReal(REGISTER_Y, c.y);
    setReal(REGISTER_X, c.x);
    run(c.item);
    EXPECT_EQ(lastErrorCode, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN) << c.item << " " << c.y << " " << c.x;
    EXPECT_EQ(text(REGISTER_X), c.x) << "X stays";

    setSystemFlag(FLAG_SPCRES);
    run(c.item);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.item << " " << c.y << " " << c.x;
    EXPECT_EQ(text(REGISTER_X), c.special) << c.item << " " << c.y << " " << c.x;
  }
  clearSystemFlag(FLAG_SPCRES);

  setString(REGISTER_Y, "a");
  setReal(REGISTER_X, "1");
  run(ITM_PC);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
}

TEST_F(Percentages, OfTheStatisticalSums) {
  // Relies on the sums being empty when the test starts.
  setReal(REGISTER_X, "5");
  run(ITM_PCSIGMA);
  EXPECT_EQ(lastErrorCode, ERROR_NO_SUMMATION_DATA);
  run(ITM_DPCMEAN);
  EXPECT_EQ(lastErrorCode, ERROR_NO_SUMMATION_DATA);

  for(const char *x : {"10", "30"}) {
    setReal(REGISTER_Y, "0");
    setReal(REGISTER_X, x);
    // Clears the error of the runs above, so that the assertion sees only the accumulation.
    lastErrorCode = ERROR_NONE;
    fnSigmaAddRem(SIGMA_PLUS);
    ASSERT_EQ(lastErrorCode, ERROR_NONE);
  }

  // The sums now hold 10 and 30, total 40 and mean 20: 10 is 25 % of the total, and 30 lies 50 %
  // above the mean.
  setReal(REGISTER_X, "10");
  run(ITM_PCSIGMA);
  EXPECT_TRUE(nearX("25", 0)) << text(REGISTER_X);
  setReal(REGISTER_X, "30");
  run(ITM_DPCMEAN);
  EXPECT_TRUE(nearX("50", 0)) << text(REGISTER_X);

  // This item returns two results for 30: 50 % above the mean in X and 75 % of the total in Y.
  setReal(REGISTER_Y, "8");
  setReal(REGISTER_X, "30");
  run(ITM_PCSGM_DPCMN);
  EXPECT_TRUE(nearX("50", 0)) << text(REGISTER_X);
  EXPECT_TRUE(near(REGISTER_REAL34_DATA(REGISTER_Y), "75", 0)) << text(REGISTER_Y);
  EXPECT_EQ(text(REGISTER_Z), "8") << "the old Y moves up";
}

}  // namespace
