// Result adjustment and the shared type dispatch of monadic and dyadic items.
#include "support/calculatorFixture.h"

#include "core/adjustResult.h"
#include "core/longIntegerRegisters.h"
#include "core/processFunctions.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"

namespace {

// Each variant adds its letter: "rr" is a real variant run for two matrix elements, and an empty
// string means the dispatch refused before running one.
std::string ran;  // which variants ran, in order

// X := -X as a real result
void negateReal(void) {
  ran += "r";
  real_t x;
  // Reads X as a real whatever numeric type it holds, which is why the long integer 5 can go
  // through this variant.
  getRegisterAsReal(REGISTER_X, &x);
  decNumberMinus(&x, &x, &ctxtReal39);
  convertRealToResultRegister(&x, REGISTER_X, amNone);
}

// X := sqrt(X), complex below zero
void squareRootReal(void) {
  ran += "r";
  real_t x, zero;
  getRegisterAsReal(REGISTER_X, &x);
  realSetZero(&zero);
  // For -9 the sign is removed, the root of 9 is taken and 0 + 3i is stored. This gives the matrix
  // test a function whose result type depends on the value.
  if(decNumberIsNegative(&x)) {
    decNumberMinus(&x, &x, &ctxtReal39);
    decNumberSquareRoot(&x, &x, &ctxtReal39);
    convertComplexToResultRegister(&zero, &x, REGISTER_X);
  }
  else {
    decNumberSquareRoot(&x, &x, &ctxtReal39);
    convertRealToResultRegister(&x, REGISTER_X, amNone);
  }
}

// The three markers leave the registers alone; they just record which route was taken.
void markComplex(void) { ran += "c"; }
void markShort(void) { ran += "s"; }
void markLong(void) { ran += "l"; }

// X := Y + X as reals
void addReals(void) {
  // Writes the sum to X and leaves Y where it is: dropping Y is up to the dispatch that calls the
  // variant.
  ran += "r";
  real_t x, y;
  getRegisterAsReal(REGISTER_X, &x);
  getRegisterAsReal(REGISTER_Y, &y);
  decNumberAdd(&x, &y, &x, &ctxtReal39);
  convertRealToResultRegister(&x, REGISTER_X, amNone);
}

class Processing : public CalculatorTest {
protected:
  // The dispatch looks at lastFunc to decide whether the last X is saved, so the tests start from
  // an item without that exception.
  void SetUp() override {
    CalculatorTest::SetUp();
    ran.clear();
    lastFunc = ITM_NOP;
  }

  static void setLongInteger(calcRegister_t regist, int value) {
    // Magnitude and sign are passed apart: -5 goes in as 5 with the sign set.
    uInt64ToLongIntegerRegister((uint64_t)(value < 0 ? -value : value), value < 0, regist);
  }

  // A real34 takes 16 bytes or 4 blocks, so a 1x3 matrix asks for 12. The pointers are taken after
  // the reallocation, because that may move the data. The elements begin after the header, and
  // there must not be more values than rows times columns.
  static void setRealMatrix(calcRegister_t regist, uint32_t rows, uint32_t columns, std::vector<const char *> values) {
    reallocateRegister(regist, dtReal34Matrix, (uint16_t)(rows * columns * 4), amNone);
    REGISTER_MATRIX_HEADER(regist)->matrixRows = rows;
    REGISTER_MATRIX_HEADER(regist)->matrixColumns = columns;
    real34_t *elements = (real34_t *)(REGISTER_DATA(regist) + 1);
    for(size_t i = 0; i < values.size(); i++) {
      stringToReal34(elements + i, values[i], &ctxtReal34);
    }
  }

  // The index counts real34 values and not matrix elements. In a complex matrix element k has its
  // real part at 2k and its imaginary part at 2k + 1.
  static std::string element(calcRegister_t regist, size_t i) {
    char buffer[64];
    return real34ToString((real34_t *)(REGISTER_DATA(regist) + 1) + i, buffer);
  }

  // What the dispatcher does before an item.
  static void startItem(void) {
    // An error found by adjustResult brings back the state saved here, so this has to come before
    // the test changes the registers.
    saveForUndo();
  }
};

TEST_F(Processing, OverflowIsRefusedAndUndoneUnlessSpecialResultsAreAllowed) {
  setStack("1E6000", "1E6000", "3", "4");
  setReal(REGISTER_L, "9");
  startItem();
  // Overwrites L after the state was saved; that L reads 9 again below shows that the undo covers
  // it.
  saveLastX();
  // Stands for the result of an operation that overflowed; no variant needs to run for this test.
  setReal(REGISTER_X, "Inf");
  adjustResult(REGISTER_X, true, true, REGISTER_X, REGISTER_Y, -1);
  EXPECT_EQ(lastErrorCode, ERROR_OVERFLOW_PLUS_INF);
  EXPECT_EQ(stack(), "1E+6000 1E+6000 3 4");
  EXPECT_EQ(text(REGISTER_L), "9");

  lastErrorCode = ERROR_NONE;
  // The refusal has restored the stack, so the second pass starts from the same values. This time
  // the infinity is kept and Y is dropped: 3 and 4 move down and the top value is repeated, giving
  // "Infinity 3 4 4".
  setSystemFlag(FLAG_SPCRES);
  startItem();
  setReal(REGISTER_X, "Inf");
  adjustResult(REGISTER_X, true, true, REGISTER_X, REGISTER_Y, -1);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(stack(), "Infinity 3 4 4");
}

TEST_F(Processing, NegativeZeroAndNaN) {
  setReal(REGISTER_X, "-0");
  // The last three arguments name the operands, with -1 for those an operation does not have.
  adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
  EXPECT_EQ(text(REGISTER_X), "0");
  setReal(REGISTER_X, "NaN");
  adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(text(REGISTER_X), "NaN");
  setSystemFlag(FLAG_SPCRES);
  // With special results allowed the sign of zero is kept, where the same call gave 0 before.
  setReal(REGISTER_X, "-0");
  adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
  EXPECT_EQ(text(REGISTER_X), "-0");
}

TEST_F(Processing, AnInfiniteImaginaryPartInAComplexMatrixIsFound) {
  startItem();
  // A complex34 element is two real34 values, 8 blocks, and there are two elements.
  reallocateRegister(REGISTER_X, dtComplex34Matrix, 2 * 8, amNone);
  REGISTER_MATRIX_HEADER(REGISTER_X)->matrixRows = 1;
  REGISTER_MATRIX_HEADER(REGISTER_X)->matrixColumns = 2;
  real34_t *elements = (real34_t *)(REGISTER_DATA(REGISTER_X) + 1);
  // Fills the first three parts with 0, 1 and 2, so the infinity sits in the very last part, the
  // imaginary one of the second element. A scan that stopped early or looked at real parts alone
  // would miss it.
  for(int i = 0; i < 3; i++) {
    int32ToReal34(elements + i, i);
  }
  stringToReal34(elements + 3, "-Inf", &ctxtReal34);
  adjustResult(REGISTER_X, false, true, REGISTER_X, -1, -1);
  EXPECT_EQ(lastErrorCode, ERROR_OVERFLOW_MINUS_INF);
  EXPECT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtReal34);  // undone
}

TEST_F(Processing, RoundingAndTheComplexFlag) {
  significantDigits = 5;
  setReal(REGISTER_X, "2.718281828459045");
  adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
  EXPECT_EQ(text(REGISTER_X), "2.7183");
  // Rounding to five digits must not turn a long integer into a real.
  setLongInteger(REGISTER_X, 123456789);
  adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
  EXPECT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtLongInteger);
  // Puts back full precision, so that the rest of the test is not rounded to five digits.
  significantDigits = 34;

  reallocateRegister(REGISTER_Y, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
  real34Zero(REGISTER_REAL34_DATA(REGISTER_Y));
  real34Zero(REGISTER_REAL34_DATA(REGISTER_Y) + 1);
  setReal(REGISTER_X, "1");
  // The result is real, but the operand Y is complex, and its type alone, with a value of zero,
  // sets the flag.
  adjustResult(REGISTER_X, false, true, REGISTER_X, REGISTER_Y, -1);
  EXPECT_TRUE(getSystemFlag(FLAG_CPXRES));
  clearSystemFlag(FLAG_CPXRES);
  setString(REGISTER_X, "abc");
  // A string result leaves the flag clear even with the same complex operand.
  adjustResult(REGISTER_X, false, true, REGISTER_X, REGISTER_Y, -1);
  EXPECT_FALSE(getSystemFlag(FLAG_CPXRES));
}

TEST_F(Processing, AnErrorBeforeTheAdjustmentIsUndoneWithoutDrop) {
  setStack("1", "2", "3", "4");
  startItem();
  setReal(REGISTER_X, "99");
  // The error is raised before the adjustment. That puts back the saved stack, so the 99 is gone,
  // and the drop asked for in the next call does not take place.
  displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
  adjustResult(REGISTER_X, true, true, REGISTER_X, REGISTER_Y, -1);
  EXPECT_EQ(stack(), "1 2 3 4");
}

TEST_F(Processing, MonadicChoosesTheVariantByType) {
  setLongInteger(REGISTER_X, 5);
  startItem();
  processRealComplexMonadicFunction(negateReal, markComplex);
  EXPECT_EQ(ran, "r");
  EXPECT_EQ(text(REGISTER_X), "-5");
  // The last X is the operand as it was before the real variant ran, still a long integer.
  EXPECT_EQ(getRegisterDataType(REGISTER_L), (uint32_t)dtLongInteger);

  ran.clear();
  setLongInteger(REGISTER_X, 5);
  // This form offers a variant for long integers, so the same operand no longer goes through the
  // real one.
  processIntRealComplexMonadicFunction(negateReal, markComplex, markShort, markLong);
  EXPECT_EQ(ran, "l");

  ran.clear();
  reallocateRegister(REGISTER_X, dtShortInteger, SHORT_INTEGER_SIZE_IN_BLOCKS, 16);
  processIntRealComplexMonadicFunction(negateReal, markComplex, nullptr, markLong);
  EXPECT_EQ(ran, "l");  // the long-integer variant takes a short integer too
}

TEST_F(Processing, MonadicTypeErrorLeavesXUnchanged) {
  setString(REGISTER_X, "text");
  startItem();
  // The refusal prints its detail, which is kept out of the test output.
  testing::internal::CaptureStdout();
  processRealComplexMonadicFunction(negateReal, markComplex);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(ran, "");
  EXPECT_STREQ(REGISTER_STRING_DATA(REGISTER_X), "text");
}

TEST_F(Processing, ChangeSignLeavesLastX) {
  setReal(REGISTER_L, "7");
  setReal(REGISTER_X, "3");
  // Changing the sign must not touch the last X: L stays 7 while X goes from 3 to -3. The second
  // call runs as another item and saves that -3.
  lastFunc = ITM_CHS;
  processRealComplexMonadicFunction(negateReal, nullptr);
  EXPECT_EQ(text(REGISTER_L), "7");
  lastFunc = ITM_NOP;
  processRealComplexMonadicFunction(negateReal, nullptr);
  EXPECT_EQ(text(REGISTER_L), "-3");
}

TEST_F(Processing, MatrixElementsBecomeComplexFromTheFirstComplexResult) {
  // The roots are 2, 3i and 4. The matrix turns complex at the second element, which also converts
  // the 2 already stored, so the parts read 2, 0, 0, 3, 4, 0.
  setRealMatrix(REGISTER_X, 1, 3, {"4", "-9", "16"});
  processRealComplexMonadicFunction(squareRootReal, nullptr);
  ASSERT_EQ(lastErrorCode, ERROR_NONE);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtComplex34Matrix);
  EXPECT_EQ(element(REGISTER_X, 0), "2");
  EXPECT_EQ(element(REGISTER_X, 2), "0");
  EXPECT_EQ(element(REGISTER_X, 3), "3");
  EXPECT_EQ(element(REGISTER_X, 4), "4");
  // Without a negative element no result is complex, and the matrix stays real.
  setRealMatrix(REGISTER_X, 2, 1, {"4", "9"});
  processRealComplexMonadicFunction(squareRootReal, nullptr);
  EXPECT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtReal34Matrix);
  EXPECT_EQ(element(REGISTER_X, 1), "3");
}

TEST_F(Processing, DyadicRoutes) {
  // Integers of both kinds: the long-integer variant.
  reallocateRegister(REGISTER_Y, dtShortInteger, SHORT_INTEGER_SIZE_IN_BLOCKS, 10);
  // Y holds a short integer, so the pair is mixed.
  setLongInteger(REGISTER_X, 4);
  processIntRealComplexDyadicFunction(addReals, markComplex, markShort, markLong);
  EXPECT_EQ(ran, "l");

  // AND-like: no real variant, the complex one is the fallback.
  ran.clear();
  setReal(REGISTER_Y, "1");
  setReal(REGISTER_X, "2");
  processIntRealComplexDyadicFunction(nullptr, markComplex, markShort, markLong);
  EXPECT_EQ(ran, "c");

  // A matrix in Y and a number in X, element by element; Y is dropped.
  ran.clear();
  // The zero in Y is a placeholder for the matrix set next. X = 10 is added to 1 and 2, giving 11
  // and 12, and the 7 from above moves down into Y when the matrix is dropped.
  setStack("10", "0", "7", "8");
  setRealMatrix(REGISTER_Y, 1, 2, {"1", "2"});
  processRealComplexDyadicFunction(addReals, nullptr);
  ASSERT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(ran, "rr");
  ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtReal34Matrix);
  EXPECT_EQ(element(REGISTER_X, 0), "11");
  EXPECT_EQ(element(REGISTER_X, 1), "12");
  EXPECT_EQ(text(REGISTER_Y), "7");
}

TEST_F(Processing, DyadicTypeErrors) {
  // The last field is the register the error detail must name, or -1 where a size mismatch is
  // expected instead of a type error.
  const struct { void (*make)(void); variant_t complexf; calcRegister_t named; } cases[] = {
    // a complex matrix in Y and a real in X without a complex variant: X named
    {[] { reallocateRegister(REGISTER_Y, dtComplex34Matrix, 8, amNone); setReal(REGISTER_X, "1"); }, nullptr, REGISTER_X},
    // a real matrix in X and a string in Y: the scalar route fails on X
    {[] { setString(REGISTER_Y, "s"); setRealMatrix(REGISTER_X, 1, 1, {"1"}); }, markComplex, REGISTER_X},
    // matrices of different sizes
    {[] { setRealMatrix(REGISTER_Y, 1, 2, {"1", "2"}); setRealMatrix(REGISTER_X, 2, 1, {"1", "2"}); }, nullptr, -1},
  };
  for(const auto &c : cases) {
    // A case may change the type of X and Y and sets an error, so the next one starts from a reset
    // calculator.
    resetCalculatorMemoryAndRegisters();
    ran.clear();
    c.make();
    testing::internal::CaptureStdout();
    processRealComplexDyadicFunction(addReals, c.complexf);
    const std::string out = testing::internal::GetCapturedStdout();
    if(c.named >= 0) {
      EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
      EXPECT_NE(out.find("cannot convert Register " + std::to_string(c.named)), std::string::npos) << out;
    }
    else {
      EXPECT_EQ(lastErrorCode, ERROR_MATRIX_MISMATCH);
    }
    // In all three cases the refusal comes before a variant runs, so no element is computed.
    EXPECT_EQ(ran, "");
  }
}

}  // namespace
