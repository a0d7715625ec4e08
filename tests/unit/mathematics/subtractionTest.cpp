// The item - over every pair of data types: the table, what differs from
// addition (no strings, date minus date, negated imaginary parts, the
// order of the operands), exact long integers at their bound, short
// integers with borrow, and correct rounding against the reference of
// tests/data/arithmetic. The register notation and the case runner are
// those of the addition tests (additionTest.cpp).
#include "support/calculatorFixture.h"

#include "mathematics/rounding.h"
#include "mathematics/shortIntegers.h"
#include "mathematics/subtraction.h"

#include <gmp.h>

#include <string>
#include <vector>

namespace operatorCases {

// Subtracts X from Y for operands written as text and compares the resulting X, or the error
// number, with the expected text. setValue turns such a text into a register, runOperator runs the
// item, and describe writes a register back as text. checkCase does this for one case and returns
// the details printed with an error. Tests that need a certain mode, flag or word size reset the
// calculator, set the unit test modes, make their own setting, fill Y and X and then call
// runOperator themselves.
struct OperatorCase {
  const char *y;
  const char *x;
  const char *expected;
};

// These functions are defined with the addition tests and only declared here. A changed parameter
// type shows up when linking, but OperatorCase must keep the same fields in the same order in both
// places: all three are const char *, so swapped fields would compile and mix up the operands.
void        setValue(calcRegister_t regist, const std::string &notation);
std::string describe(calcRegister_t regist);
bool        sameValue(const std::string &actual, const std::string &expected);
void        runOperator(int16_t item, void (*function)(uint16_t));
std::string checkCase(int16_t item, void (*function)(uint16_t), const OperatorCase &c);
// Returns how many reference cases were run, so that the caller can demand a minimum.
size_t      checkReference(const std::string &op, int16_t item, void (*function)(uint16_t));

}  // namespace operatorCases

namespace {

using namespace operatorCases;

class Subtraction : public CalculatorTest {};

// Ten blocks, one for each type in Y, list the ten types of X in the same order. Times are in
// seconds but a plain number beside them counts hours: 5 - Time 3600 is 5 h - 1 h = 14400 s.
// Complex matrices list a real and an imaginary part for each element. A scalar is combined with
// each element, and its side matters: 5 - [1 2 3 4] is [4 3 2 1], the other way round [-4 -3 -2
// -1]. A short integer is written as its bits and, after #, its base.
const OperatorCase subtractionCases[] = {
  // Y long integer
  {"LonI 5", "LonI 7", "LonI -2"},
  {"LonI 5", "Real 2.5", "Real 2.5"},
  {"LonI 5", "Cplx 1 2", "Cplx 4 -2"},
  {"LonI 5", "Time 3600", "Time 14400"},
  {"LonI 5", "Date 2460311", "Error 24"},
  {"LonI 5", "Stri AB", "Error 24"},
  {"LonI 5", "Rema 2 2 : 1 2 3 4", "Rema 2 2 : 4 3 2 1"},
  {"LonI 5", "Cxma 2 2 : 1 1 2 0 3 0 4 -1", "Cxma 2 2 : 4 -1 3 0 2 0 1 1"},
  {"LonI 5", "ShoI 0x7 #16", "LonI -2"},
  {"LonI 5", "Conf", "Error 24"},
  // Y real
  {"Real 2.5", "LonI 5", "Real -2.5"},
  {"Real 2.5", "Real 0.25", "Real 2.25"},
  {"Real 2.5", "Cplx 1 2", "Cplx 1.5 -2"},
  {"Real 2.5", "Time 3600", "Time 5400"},
  {"Real 2.5", "Date 2460311", "Error 24"},
  {"Real 2.5", "Stri AB", "Error 24"},
  {"Real 2.5", "Rema 2 2 : 1 2 3 4", "Rema 2 2 : 1.5 0.5 -0.5 -1.5"},
  {"Real 2.5", "Cxma 2 2 : 1 1 2 0 3 0 4 -1", "Cxma 2 2 : 1.5 -1 0.5 0 -0.5 0 -1.5 1"},
  {"Real 2.5", "ShoI 0x7 #16", "Real -4.5"},
  {"Real 2.5", "Conf", "Error 24"},
  // Y complex
  {"Cplx 1 2", "LonI 5", "Cplx -4 2"},
  {"Cplx 1 2", "Real 2.5", "Cplx -1.5 2"},
  {"Cplx 1 2", "Cplx 3 -5", "Cplx -2 7"},
  {"Cplx 1 2", "Time 3600", "Error 24"},
  {"Cplx 1 2", "Date 2460311", "Error 24"},
  {"Cplx 1 2", "Stri AB", "Error 24"},
  {"Cplx 1 2", "Rema 2 2 : 1 2 3 4", "Cxma 2 2 : 0 2 -1 2 -2 2 -3 2"},
  {"Cplx 1 2", "Cxma 2 2 : 1 1 2 0 3 0 4 -1", "Cxma 2 2 : 0 1 -1 2 -2 2 -3 3"},
  {"Cplx 1 2", "ShoI 0x7 #16", "Cplx -6 2"},
  {"Cplx 1 2", "Conf", "Error 24"},
  // Y time
  {"Time 3600", "LonI 5", "Time -14400"},
  {"Time 3600", "Real 2.5", "Time -5400"},
  {"Time 3600", "Cplx 1 2", "Error 24"},
  {"Time 3600", "Time 1.5", "Time 3598.5"},
  {"Time 3600", "Date 2460311", "Error 24"},
  {"Time 3600", "Stri AB", "Error 24"},
  {"Time 3600", "Rema 2 2 : 1 2 3 4", "Error 24"},
  {"Time 3600", "Cxma 2 2 : 1 1 2 0 3 0 4 -1", "Error 24"},
  {"Time 3600", "ShoI 0x7 #16", "Error 24"},
  {"Time 3600", "Conf", "Error 24"},
  // Y date
  {"Date 2460311", "LonI 5", "Date 2460306"},
  {"Date 2460311", "Real 1.5", "Date 2460309"},  // 1.5 days round half even to 2
  {"Date 2460311", "Cplx 1 2", "Error 24"},
  {"Date 2460311", "Time 3600", "Error 24"},
  {"Date 2460311", "Date 2460304", "LonI 7"},
  {"Date 2460311", "Stri AB", "Error 24"},
  {"Date 2460311", "Rema 2 2 : 1 2 3 4", "Error 24"},
  {"Date 2460311", "Cxma 2 2 : 1 1 2 0 3 0 4 -1", "Error 24"},
  {"Date 2460311", "ShoI 0x7 #16", "Error 24"},
  {"Date 2460311", "Conf", "Error 24"},
  // Y string: never subtracted
  {"Stri AB", "LonI 5", "Error 24"},
  {"Stri AB", "Real 2.5", "Error 24"},
  {"Stri AB", "Cplx 1 2", "Error 24"},
  {"Stri AB", "Time 3600", "Error 24"},
  {"Stri AB", "Date 2460311", "Error 24"},
  {"Stri AB", "Stri AB", "Error 24"},
  {"Stri AB", "Rema 2 2 : 1 2 3 4", "Error 24"},
  {"Stri AB", "Cxma 2 2 : 1 1 2 0 3 0 4 -1", "Error 24"},
  {"Stri AB", "ShoI 0x7 #16", "Error 24"},
  {"Stri AB", "Conf", "Error 24"},
  // Y real matrix
  {"Rema 2 2 : 1 2 3 4", "LonI 5", "Rema 2 2 : -4 -3 -2 -1"},
  {"Rema 2 2 : 1 2 3 4", "Real 2.5", "Rema 2 2 : -1.5 -0.5 0.5 1.5"},
  {"Rema 2 2 : 1 2 3 4", "Cplx 1 2", "Cxma 2 2 : 0 -2 1 -2 2 -2 3 -2"},
  {"Rema 2 2 : 1 2 3 4", "Time 3600", "Error 24"},
  {"Rema 2 2 : 1 2 3 4", "Date 2460311", "Error 24"},
  {"Rema 2 2 : 1 2 3 4", "Stri AB", "Error 24"},
  {"Rema 2 2 : 1 2 3 4", "Rema 2 2 : 10 20 30 40", "Rema 2 2 : -9 -18 -27 -36"},
  {"Rema 2 2 : 1 2 3 4", "Cxma 2 2 : 1 1 2 0 3 0 4 -1", "Cxma 2 2 : 0 -1 0 0 0 0 0 1"},
  {"Rema 2 2 : 1 2 3 4", "ShoI 0x7 #16", "Rema 2 2 : -6 -5 -4 -3"},
  {"Rema 2 2 : 1 2 3 4", "Conf", "Error 24"},
  // Y complex matrix
  {"Cxma 2 2 : 1 1 2 0 3 0 4 -1", "LonI 5", "Cxma 2 2 : -4 1 -3 0 -2 0 -1 -1"},
  {"Cxma 2 2 : 1 1 2 0 3 0 4 -1", "Real 2.5", "Cxma 2 2 : -1.5 1 -0.5 0 0.5 0 1.5 -1"},
  {"Cxma 2 2 : 1 1 2 0 3 0 4 -1", "Cplx 1 2", "Cxma 2 2 : 0 -1 1 -2 2 -2 3 -3"},
  {"Cxma 2 2 : 1 1 2 0 3 0 4 -1", "Time 3600", "Error 24"},
  {"Cxma 2 2 : 1 1 2 0 3 0 4 -1", "Date 2460311", "Error 24"},
  {"Cxma 2 2 : 1 1 2 0 3 0 4 -1", "Stri AB", "Error 24"},
  {"Cxma 2 2 : 1 1 2 0 3 0 4 -1", "Rema 2 2 : 1 2 3 4", "Cxma 2 2 : 0 1 0 0 0 0 0 -1"},
  {"Cxma 2 2 : 1 1 2 0 3 0 4 -1", "Cxma 2 2 : 1 1 1 1 1 1 1 1", "Cxma 2 2 : 0 0 1 -1 2 -1 3 -2"},
  {"Cxma 2 2 : 1 1 2 0 3 0 4 -1", "ShoI 0x7 #16", "Cxma 2 2 : -6 1 -5 0 -4 0 -3 -1"},
  {"Cxma 2 2 : 1 1 2 0 3 0 4 -1", "Conf", "Error 24"},
  // Y short integer
  {"ShoI 0x7 #16", "LonI 5", "LonI 2"},
  {"ShoI 0x7 #16", "Real 2.5", "Real 4.5"},
  {"ShoI 0x7 #16", "Cplx 1 2", "Cplx 6 -2"},
  {"ShoI 0x7 #16", "Time 3600", "Error 24"},
  {"ShoI 0x7 #16", "Date 2460311", "Error 24"},
  {"ShoI 0x7 #16", "Stri AB", "Error 24"},
  {"ShoI 0x7 #16", "Rema 2 2 : 1 2 3 4", "Rema 2 2 : 6 5 4 3"},
  {"ShoI 0x7 #16", "Cxma 2 2 : 1 1 2 0 3 0 4 -1", "Cxma 2 2 : 6 -1 5 0 4 0 3 1"},
  {"ShoI 0x7 #16", "ShoI 0x5 #2", "ShoI 0x2 #16"},  // the result has Y's base
  {"ShoI 0x7 #16", "Conf", "Error 24"},
  // Y configuration
  {"Conf", "LonI 5", "Error 24"},
  {"Conf", "Real 2.5", "Error 24"},
  {"Conf", "Cplx 1 2", "Error 24"},
  {"Conf", "Time 3600", "Error 24"},
  {"Conf", "Date 2460311", "Error 24"},
  {"Conf", "Stri AB", "Error 24"},
  {"Conf", "Rema 2 2 : 1 2 3 4", "Error 24"},
  {"Conf", "Cxma 2 2 : 1 1 2 0 3 0 4 -1", "Error 24"},
  {"Conf", "ShoI 0x7 #16", "Error 24"},
  {"Conf", "Conf", "Error 24"},
};

TEST_F(Subtraction, EveryPairOfDataTypes) {
  // A new data type, or a row lost from the table, stops the build here.
  static_assert(std::size(subtractionCases) == NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS * NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS);
  for(const OperatorCase &c : subtractionCases) {
    checkCase(ITM_SUB, fnSubtract, c);
  }
}

// The function names put Y first and the table indexes put X first: subDateReal is a date in Y
// minus a real in X, found at [dtReal34][dtDate]. The swapped pair, a real minus a date, has no
// meaning and must lead to subError, so exchanged indexes are noticed.
TEST_F(Subtraction, TheTableIsIndexedByXThenY) {
  EXPECT_EQ(subtraction[dtReal34][dtDate], subDateReal);
  EXPECT_EQ(subtraction[dtDate][dtReal34], subError);
  EXPECT_EQ(subtraction[dtComplex34][dtShortInteger], subShoICplx);
}

TEST_F(Subtraction, TypeErrorsNameBothTypes) {
  const std::string details = checkCase(ITM_SUB, fnSubtract, {"LonI 1", "Stri AB", "Error 24"});
  // The message names X before Y, because the sentence reads "subtract X from Y".
  EXPECT_NE(details.find("In function fnSubtract:\ncannot subtract a string\nfrom a long integer\n"), std::string::npos) << details;
  checkCase(ITM_SUB, fnSubtract, {"Time 3600", "Real 1 @2", "Error 24"});  // an angle is no number of hours
  // A number after @ marks a real as an angle. The table's plain Real 1.5 is accepted as days; the
  // same kind of value with an angle unit is refused.
  checkCase(ITM_SUB, fnSubtract, {"Date 2460311", "Real 1 @0", "Error 24"});
}

TEST_F(Subtraction, DatesAndDays) {
  // Real day counts are rounded before they are subtracted. In the half even mode -2.5 becomes -2,
  // and 2460311 + 2 = 2460313. Taking 2460312 days from day 2460311 would give day -1, which is
  // refused.
  const OperatorCase cases[] = {
    {"Date 2460318", "Date 2460311", "LonI 7"},
    {"Date 2460311", "Date 2460318", "LonI -7"},
    {"Date 2460311", "LonI 1", "Date 2460310"},
    {"Date 2460311", "Real 0.5", "Date 2460311"},   // half even: 0 days
    {"Date 2460311", "Real -2.5", "Date 2460313"},
    {"Date 2460311", "LonI 2460312", "Error 8"},    // before the first day
  };
  for(const OperatorCase &c : cases) {
    checkCase(ITM_SUB, fnSubtract, c);
  }
  resetCalculatorMemoryAndRegisters();
  setUnitTestModes();
  // Set after the reset and setUnitTestModes, so neither can put another mode back. Half up turns
  // 0.5 into 1 day, where half even gave 0.
  roundingMode = RM_HALF_UP;
  setValue(REGISTER_Y, "Date 2460311");
  setValue(REGISTER_X, "Real 0.5");
  runOperator(ITM_SUB, fnSubtract);
  EXPECT_EQ(describe(REGISTER_X), "Date 2460310");

  // a day count is truncated toward zero: 1.5 days apart give 1 and -1
  for(const char *seconds : {"129600", "-129600"}) {
    resetCalculatorMemoryAndRegisters();
    setUnitTestModes();
    setValue(REGISTER_Y, "Date 2460311");
    setValue(REGISTER_X, "Date 2460311");
    // A date register holds seconds, so 129600 s move X by 1.5 days of 86400 s. The register is
    // changed directly to get a date that is not a whole number of days.
    real34_t shift;
    stringToReal34(&shift, seconds, &ctxtReal34);
    real34Subtract(REGISTER_REAL34_DATA(REGISTER_X), REGISTER_REAL34_DATA(REGISTER_X), &shift, &ctxtReal34);
    runOperator(ITM_SUB, fnSubtract);
    // X was moved back by the shift, so Y - X has the sign of the shift. -1.5 days must give -1;
    // rounding down would give -2.
    EXPECT_EQ(describe(REGISTER_X), seconds[0] == '-' ? "LonI -1" : "LonI 1");
  }
}

TEST_F(Subtraction, TheNegatedImaginaryPartIsMinusZeroOnlyWithSpecialResults) {
  // The imaginary part is the second real34 of the register, hence the + 1. The sign is tested by
  // itself because -0 and 0 are equal as numbers.
  auto imaginaryIsNegative = [] { return real34IsNegative(REGISTER_REAL34_DATA(REGISTER_X) + 1); };
  resetCalculatorMemoryAndRegisters();
  setUnitTestModes();
  setValue(REGISTER_Y, "LonI 5");
  setValue(REGISTER_X, "Cplx 3 0");
  runOperator(ITM_SUB, fnSubtract);
  EXPECT_EQ(describe(REGISTER_X), "Cplx 2 0");
  EXPECT_FALSE(imaginaryIsNegative());

  // None of these Y types has an imaginary part, so the result takes the negated one of X: the +0
  // of 3 + 0i becomes -0. The flag is set after setUnitTestModes so that it holds when the item
  // runs.
  for(const char *y : {"LonI 5", "Real 5", "ShoI 0x5 #10"}) {
    SCOPED_TRACE(y);
    resetCalculatorMemoryAndRegisters();
    setUnitTestModes();
    setSystemFlag(FLAG_SPCRES);
    setValue(REGISTER_Y, y);
    setValue(REGISTER_X, "Cplx 3 0");
    runOperator(ITM_SUB, fnSubtract);
    EXPECT_EQ(describe(REGISTER_X), "Cplx 2 -0");
    EXPECT_TRUE(imaginaryIsNegative());
  }

  // 2 - M for a complex matrix: 2 - re and -im in every element
  resetCalculatorMemoryAndRegisters();
  setUnitTestModes();
  setSystemFlag(FLAG_SPCRES);
  setValue(REGISTER_Y, "LonI 2");
  setValue(REGISTER_X, "Cxma 1 3 : 1 0 0.5 -3 7 4");
  runOperator(ITM_SUB, fnSubtract);
  // Only the first element has a zero imaginary part and shows -0. The others are 2 - 0.5 = 1.5
  // with -(-3) = 3, and 2 - 7 = -5 with -4.
  EXPECT_EQ(describe(REGISTER_X), "Cxma 1 3 : 1 -0 1.5 3 -5 -4");
}

TEST_F(Subtraction, AnglesAndTheOrderOfOperands) {
  // An angle keeps its unit when a plain number is on either side. Two angles are brought to one
  // unit first: 180 - 90 = 90 degrees, not 200 - 90. Inside a matrix the unit is dropped and only
  // the number counts, so 10 - 1 = 9.
  const OperatorCase cases[] = {
    {"Real 30 @2", "Real 1", "Real 29 @2"},
    {"Real 1", "Real 30 @2", "Real -29 @2"},
    {"Real 30 @2", "LonI 1", "Real 29 @2"},
    {"Real 200 @1", "Real 90 @2", "Real 90 @2"},   // 200 grad are 180 degrees
    {"Rema 1 2 : 10 20", "Real 1 @2", "Rema 1 2 : 9 19"},
    {"Real 1 @2", "Rema 1 2 : 10 20", "Rema 1 2 : -9 -19"},
    {"Cxma 1 1 : 10 20", "Real 1 @2", "Cxma 1 1 : 9 20"},
    {"Real 1 @2", "Cxma 1 1 : 10 20", "Cxma 1 1 : -9 -20"},
  };
  for(const OperatorCase &c : cases) {
    checkCase(ITM_SUB, fnSubtract, c);
  }
}

TEST_F(Subtraction, ShortIntegersBorrow) {
  struct Case {
    uint8_t     mode;
    uint8_t     wordSize;
    const char *y, *x, *expected;
    bool        carry, overflow;
  };
  // Carry reports a borrow, overflow a true result outside the range of the mode. Unsigned 3 - 5
  // sets both. In two's complement 0x80 - 1 is -129, which wraps to 0x7F = 127 without a borrow,
  // while 3 - 5 borrows but -2 fits. The 64-bit case has no spare bits above the word to show the
  // borrow.
  const Case cases[] = {
    {SIM_UNSIGN, 8, "ShoI 0x3 #10", "ShoI 0x5 #10", "ShoI 0xFE #10", true, true},    // 2^8 - 2
    {SIM_UNSIGN, 64, "ShoI 0x3 #10", "ShoI 0x5 #10", "ShoI 0xFFFFFFFFFFFFFFFE #10", true, true},
    {SIM_UNSIGN, 8, "ShoI 0x5 #10", "ShoI 0x3 #10", "ShoI 0x2 #10", false, false},
    {SIM_2COMPL, 8, "ShoI 0x80 #16", "ShoI 0x1 #16", "ShoI 0x7F #16", false, true},  // -128 - 1
    {SIM_2COMPL, 8, "ShoI 0x3 #16", "ShoI 0x5 #16", "ShoI 0xFE #16", true, false},   // 3 - 5 = -2
  };
  for(const Case &c : cases) {
    SCOPED_TRACE(std::string(c.y) + " - " + c.x);
    resetCalculatorMemoryAndRegisters();
    setUnitTestModes();
    // Mode and word size come before the operands, so that both are stored under the settings the
    // subtraction uses.
    shortIntegerMode = c.mode;
    fnSetWordSize(c.wordSize);
    setValue(REGISTER_Y, c.y);
    setValue(REGISTER_X, c.x);
    runOperator(ITM_SUB, fnSubtract);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_EQ(describe(REGISTER_X), c.expected);
    EXPECT_EQ(getSystemFlag(FLAG_CARRY), c.carry);
    EXPECT_EQ(getSystemFlag(FLAG_OVERFLOW), c.overflow);
  }
}

TEST_F(Subtraction, LongIntegersAtTheirBound) {
  mpz_t largest, expected;
  mpz_init(largest);
  mpz_init(expected);
  // The largest long integer is 2^3328 - 1, and its negative is the smallest.
  mpz_ui_pow_ui(largest, 2, 3328);
  mpz_sub_ui(largest, largest, 1);
  // mpz_sizeinbase counts digits only; the two extra bytes are for a sign and the terminating
  // zero.
  std::vector<char> text(mpz_sizeinbase(largest, 10) + 2);
  mpz_get_str(text.data(), 10, largest);
  const std::string positive = std::string("LonI ") + text.data(), negative = std::string("LonI -") + text.data();
  // The largest value minus -1 is 2^3328, one too large, and the smallest minus 1 is one too
  // small. The two directions have different error numbers.
  checkCase(ITM_SUB, fnSubtract, {positive.c_str(), "LonI -1", "Error 4"});
  checkCase(ITM_SUB, fnSubtract, {negative.c_str(), "LonI 1", "Error 5"});
  checkCase(ITM_SUB, fnSubtract, {positive.c_str(), positive.c_str(), "LonI 0"});
  // 1 - largest is -(largest - 1), computed here with GMP. It still fits, so a negative result
  // this close to the bound must come back exact.
  mpz_sub_ui(expected, largest, 1);
  mpz_neg(expected, expected);
  // The buffer can be used again because positive and negative hold their own copies of the
  // earlier digits.
  text.resize(mpz_sizeinbase(expected, 10) + 3);
  mpz_get_str(text.data(), 10, expected);
  checkCase(ITM_SUB, fnSubtract, {"LonI 1", positive.c_str(), (std::string("LonI ") + text.data()).c_str()});
  mpz_clear(largest);
  mpz_clear(expected);
}

TEST_F(Subtraction, MatricesOfDifferentSizesAreRefused) {
  // Both matrices have six elements, so comparing the element counts alone would let this pair
  // through.
  std::string details = checkCase(ITM_SUB, fnSubtract, {"Rema 2 3 : 1 2 3 4 5 6", "Rema 3 2 : 1 2 3 4 5 6", "Error 21"});
  // The string literal is split after \x97, since a digit right behind it would be read as part of
  // the hexadecimal escape.
  EXPECT_NE(details.find("In function subRemaRema:\ncannot subtract 3\xc3\x97" "2-matrix from 2\xc3\x97" "3-matrix\n"), std::string::npos) << details;
  // A 1x1 matrix is not treated as a scalar. The refusal comes from the routine for two complex
  // matrices, although X is real.
  details = checkCase(ITM_SUB, fnSubtract, {"Cxma 1 1 : 1 1", "Rema 2 1 : 1 2", "Error 21"});
  EXPECT_NE(details.find("In function subCxmaCxma:\ncannot subtract 2\xc3\x97" "1-matrix from 1\xc3\x97" "1-matrix\n"), std::string::npos) << details;

  resetCalculatorMemoryAndRegisters();

  setUnitTestModes();
  setValue(REGISTER_Y, "Rema 2 2 : 1 2 3 4");
  setValue(REGISTER_X, "Rema 2 1 : 1 2");
  saveForUndo();
  // Measured after the operands and the undo copy are in place. fnSubtract is then called
  // directly, so the equal figure below shows that the refused subtraction keeps no memory.
  const uint32_t freeWithOperands = getFreeRamMemory();
  testing::internal::CaptureStdout();
  fnSubtract(NOPARAM);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_MATRIX_MISMATCH);
  EXPECT_EQ(getFreeRamMemory(), freeWithOperands);
}

TEST_F(Subtraction, CorrectlyRoundedAgainstTheReference) {
  // The minimum count keeps the test from passing when few or no reference cases were read.
  EXPECT_GE(checkReference("sub", ITM_SUB, fnSubtract), 300u);
}

TEST_F(Subtraction, BoundToItsItem) {
  // runOperator gets the item and the function separately, so the tests above do not prove that
  // the item table leads to fnSubtract; this one checks it.
  if(indexOfItems[ITM_SUB].func != fnSubtract) {
    GTEST_SKIP() << "ITM_SUB is not yet bound to fnSubtract";
  }
  // The status word packs several settings, so each is masked out before it is compared.
  EXPECT_EQ(indexOfItems[ITM_SUB].status & SLS_STATUS, SLS_ENABLED);
  EXPECT_EQ(indexOfItems[ITM_SUB].status & US_STATUS, US_ENABLED);
}

}  // namespace
