// IDIV, IDIVR, MOD, RMD, GCD and LCM through the dispatcher: the sign rules
// for the four sign pairs, the types of the results, zero divisors, type
// errors and the bounds of long integers. Expectations are worked out by
// hand.
#include "support/elementaryFunctionTest.h"

#include "core/items.h"

#include <string>

namespace {

// Operands and result are decimal texts, so the same struct can feed long integers and reals. y is
// the dividend and x the divisor, the order in which the items take their stack operands.
struct ItemCase {
  int16_t item;
  const char *y, *x, *result;
};

// Holds the loop shared by the sign-rule and the GCD/LCM tests. Its expectations are non-fatal, so
// a wrong row is reported with its item and operands and the remaining rows still run.
class IntegerDivision : public ElementaryFunctionTest {
protected:
  // Each item on the long integers y and x gives the long integer result.
  template <size_t N>
  static void expectLongIntegerResults(const ItemCase (&cases)[N]) {
    for(const ItemCase &c : cases) {
      setLongInteger(REGISTER_Y, c.y);
      setLongInteger(REGISTER_X, c.x);
      run(c.item);
      EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.item << " " << c.y << " " << c.x;
      EXPECT_EQ(longText(REGISTER_X), c.result) << c.item << " " << c.y << " " << c.x;
    }
  }
};

TEST_F(IntegerDivision, SignRulesOfTheFourSignPairs) {
  // IDIV truncates toward zero: -7 / 2 gives -3, not the floor -4. MOD takes the sign of the
  // divisor, RMD that of the dividend: -7 = -3·3 + 2 gives MOD 2, while -7 = -2·3 - 1 gives RMD
  // -1. An exact division leaves a plain 0 for either sign.
  const ItemCase cases[] = {
    {ITM_IDIV, "7", "2", "3"},   {ITM_IDIV, "-7", "2", "-3"},  {ITM_IDIV, "7", "-2", "-3"}, {ITM_IDIV, "-7", "-2", "3"},
    {ITM_MOD, "7", "3", "1"},    {ITM_MOD, "-7", "3", "2"},    {ITM_MOD, "7", "-3", "-2"},  {ITM_MOD, "-7", "-3", "-1"},
    {ITM_RMD, "7", "3", "1"},    {ITM_RMD, "-7", "3", "-1"},   {ITM_RMD, "7", "-3", "1"},   {ITM_RMD, "-7", "-3", "-1"},
    {ITM_MOD, "6", "3", "0"},    {ITM_MOD, "-6", "3", "0"},    {ITM_RMD, "6", "-3", "0"},
  };
  expectLongIntegerResults(cases);

  // The same rules with a fractional dividend: -7.5 = -4·2 + 0.5 gives MOD 0.5, and -7.5 = -3·2 -
  // 1.5 gives RMD -1.5. These decimals are exact, hence the tolerance of 0 below.
  const ItemCase reals[] = {
    {ITM_MOD, "7.5", "2", "1.5"},   {ITM_MOD, "-7.5", "2", "0.5"},  {ITM_MOD, "7.5", "-2", "-0.5"}, {ITM_MOD, "-7.5", "-2", "-1.5"},
    {ITM_RMD, "7.5", "2", "1.5"},   {ITM_RMD, "-7.5", "2", "-1.5"}, {ITM_RMD, "7.5", "-2", "1.5"},  {ITM_RMD, "-7.5", "-2", "-1.5"},
  };
  for(const ItemCase &c : reals) {
    setReal(REGISTER_Y, c.y);
    setReal(REGISTER_X, c.x);
    run(c.item);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.item << " " << c.y << " " << c.x;
    EXPECT_TRUE(nearX(c.result, 0)) << c.item << " " << c.y << " " << c.x << " gave " << text(REGISTER_X);
  }
}

TEST_F(IntegerDivision, QuotientAndRemainder) {
  // IDIVR leaves the quotient in X and the remainder in Y. The remainder is of the RMD kind,
  // matching the truncated quotient: -3·2 - 1 = -7.
  setLongInteger(REGISTER_Y, "-7");
  setLongInteger(REGISTER_X, "2");
  run(ITM_IDIVR);
  EXPECT_EQ(longText(REGISTER_X), "-3");
  EXPECT_EQ(longText(REGISTER_Y), "-1");

  // With real operands the quotient still becomes a long integer, while the remainder stays real:
  // 7.5 = 3·2 + 1.5.
  setReal(REGISTER_Y, "7.5");
  setReal(REGISTER_X, "2");
  run(ITM_IDIVR);
  EXPECT_EQ(longText(REGISTER_X), "3");
  EXPECT_TRUE(near(REGISTER_REAL34_DATA(REGISTER_Y), "1.5", 0));

  // 7.9 / 2 = 3.95 tells truncation from rounding, which would give 4.
  setReal(REGISTER_Y, "7.9");
  setReal(REGISTER_X, "2");
  run(ITM_IDIV);
  EXPECT_EQ(longText(REGISTER_X), "3");

  // Y short, X long: the remainder stays a short integer in Y's base.
  setShortIntegerWord(REGISTER_Y, 17, 16);
  // 17 = 3·5 + 2. The quotient takes the long type of X, so the two results of one call differ in
  // type.
  setLongInteger(REGISTER_X, "5");
  run(ITM_IDIVR);
  EXPECT_EQ(longText(REGISTER_X), "3");
  EXPECT_EQ(getRegisterDataType(REGISTER_Y), (uint32_t)dtShortInteger);
  EXPECT_EQ(word(REGISTER_Y), 2u);
  EXPECT_EQ(getRegisterTag(REGISTER_Y), 16u);

  // Two short integers: the dropped remainder sets the carry.
  clearSystemFlag(FLAG_CARRY);
  // The bases differ on purpose: the tag 2 of the result shows that it comes from Y. 7 = 3·2 + 1
  // leaves a remainder, and since the carry was cleared beforehand, IDIV itself must have set it.
  setShortIntegerWord(REGISTER_Y, 7, 2);
  setShortIntegerWord(REGISTER_X, 2, 16);
  run(ITM_IDIV);
  EXPECT_EQ(word(REGISTER_X), 3u);
  EXPECT_EQ(getRegisterTag(REGISTER_X), 2u);
  EXPECT_TRUE(getSystemFlag(FLAG_CARRY));

  // MOD of short integers in two's complement keeps the base of Y.
  setShortIntegerWord(REGISTER_Y, (uint64_t)-7, 8);
  // -7 = -3·3 + 2, so the result is 2 as for long integers. Read as an unsigned word, the dividend
  // would be 2^64 - 7, whose remainder by 3 is 0.
  setShortIntegerWord(REGISTER_X, 3, 10);
  run(ITM_MOD);
  EXPECT_EQ(word(REGISTER_X), 2u);
  EXPECT_EQ(getRegisterTag(REGISTER_X), 8u);
}

TEST_F(IntegerDivision, ZeroDivisorsAndTypeErrorsChangeNothing) {
  struct Case {
    int16_t item;
    uint8_t error;
  };
  // All four items are to refuse a zero divisor with the domain error, not with an infinity.
  const Case cases[] = {{ITM_IDIV, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN}, {ITM_IDIVR, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
                        {ITM_MOD, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN}, {ITM_RMD, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN}};
  for(const Case &c : cases) {
    // Both registers are read back after the error, because the items must not consume or
    // overwrite their operands when they refuse them.
    setLongInteger(REGISTER_Y, "5");
    setLongInteger(REGISTER_X, "0");
    run(c.item);
    EXPECT_EQ(lastErrorCode, c.error) << c.item;
    EXPECT_EQ(longText(REGISTER_X), "0") << c.item;
    EXPECT_EQ(longText(REGISTER_Y), "5") << c.item;

    setReal(REGISTER_Y, "5");
    // A real zero with a minus sign must be recognised as a zero divisor too.
    setReal(REGISTER_X, "-0");
    run(c.item);
    EXPECT_EQ(lastErrorCode, c.error) << c.item << " real";
  }

  // The -0 of ones' complement is a zero divisor.
  shortIntegerMode = SIM_1COMPL;
  setShortIntegerWord(REGISTER_Y, 5, 10);
  // With all 64 bits set, the word is the negative zero in ones' complement; in two's complement
  // the same word would be -1, a valid divisor.
  setShortIntegerWord(REGISTER_X, UINT64_MAX, 10);
  run(ITM_IDIV);
  EXPECT_EQ(lastErrorCode, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);
  shortIntegerMode = SIM_2COMPL;

  // The type alone has to cause the refusal, so no date value is stored. X must still hold its 2
  // afterwards.
  reallocateRegister(REGISTER_Y, dtDate, REAL34_SIZE_IN_BLOCKS, amNone);
  setReal(REGISTER_X, "2");
  run(ITM_IDIV);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(text(REGISTER_X), "2");

  setComplex(REGISTER_Y, "1", "1");
  setReal(REGISTER_X, "2");
  run(ITM_MOD);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);

  // A quotient of reals beyond the long-integer bound is refused.
  setReal(REGISTER_Y, "1E+6000");
  // The quotient would have about 6000 digits. After the refusal X still holds the divisor.
  setReal(REGISTER_X, "3");
  run(ITM_IDIV);
  EXPECT_EQ(lastErrorCode, ERROR_OVERFLOW_PLUS_INF);
  EXPECT_EQ(text(REGISTER_X), "3");
}

TEST_F(IntegerDivision, GcdAndLcm) {
  // GCD and LCM are non-negative whatever the signs of the operands. A single zero is allowed:
  // GCD(0, 5) = 5 and LCM(0, 5) = 0.
  const ItemCase cases[] = {
    {ITM_GCD, "12", "18", "6"}, {ITM_GCD, "-12", "18", "6"}, {ITM_GCD, "0", "5", "5"}, {ITM_GCD, "12", "-18", "6"},
    {ITM_LCM, "4", "6", "12"},  {ITM_LCM, "-4", "6", "12"},  {ITM_LCM, "0", "5", "0"}, {ITM_LCM, "-4", "-6", "12"},
  };
  expectLongIntegerResults(cases);

  // Reals with integer values are accepted and give a long integer; 12.5 below has a fractional
  // part and is a domain error.
  setReal(REGISTER_Y, "12");
  setReal(REGISTER_X, "18");
  run(ITM_GCD);
  EXPECT_EQ(longText(REGISTER_X), "6");

  setReal(REGISTER_Y, "12.5");
  setReal(REGISTER_X, "5");
  run(ITM_GCD);
  EXPECT_EQ(lastErrorCode, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);

  // Two zeros are a domain error for long integers, whereas the short integers that follow give 0
  // without an error.
  setLongInteger(REGISTER_Y, "0");
  setLongInteger(REGISTER_X, "0");
  run(ITM_GCD);
  EXPECT_EQ(lastErrorCode, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);

  setShortIntegerWord(REGISTER_Y, 0, 2);
  setShortIntegerWord(REGISTER_X, 0, 16);
  run(ITM_GCD);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(word(REGISTER_X), 0u);

  // GCD takes the base of X, here 16, unlike IDIV and MOD above, which keep the base of Y.
  setShortIntegerWord(REGISTER_Y, 12, 2);
  setShortIntegerWord(REGISTER_X, 18, 16);
  run(ITM_GCD);
  EXPECT_EQ(word(REGISTER_X), 6u);
  EXPECT_EQ(getRegisterTag(REGISTER_X), 16u);

  // LCM(100, 3) = 300 does not fit in 8 bits: the word keeps 300 - 256 = 44 and the overflow flag
  // is set. LCM(4, 6) = 12 then fits and must clear the flag again.
  fnSetWordSize(8);
  setShortIntegerWord(REGISTER_Y, 100, 10);
  setShortIntegerWord(REGISTER_X, 3, 10);
  run(ITM_LCM);
  EXPECT_EQ(word(REGISTER_X), 44u);
  EXPECT_TRUE(getSystemFlag(FLAG_OVERFLOW));
  setShortIntegerWord(REGISTER_Y, 4, 10);
  setShortIntegerWord(REGISTER_X, 6, 10);
  run(ITM_LCM);
  EXPECT_EQ(word(REGISTER_X), 12u);
  EXPECT_FALSE(getSystemFlag(FLAG_OVERFLOW));
  fnSetWordSize(64);

  // Two coprime long integers of 2000 bits: their product passes the bound.
  std::string a = "1" + std::string(600, '0') + "1";
  setLongInteger(REGISTER_Y, a.c_str());
  // The numbers are 10^601 + 1 and 3·10^601 + 1. Three times the first less the second is 2, and
  // both are odd, so they share no factor and their LCM is the full product.
  setLongInteger(REGISTER_X, ("3" + std::string(600, '0') + "1").c_str());
  run(ITM_LCM);
  EXPECT_EQ(lastErrorCode, ERROR_OVERFLOW_PLUS_INF);
}

}  // namespace
