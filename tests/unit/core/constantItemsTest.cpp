// The items that put a catalog constant or pi into X.
#include "core/temporaryInformation.h"
#include "support/calculatorFixture.h"

#include "core/constantPointers.h"

namespace {

using ConstantItems = CalculatorTest;

// The printed stack starts with X, so the lift shows as 1, 2 and 3 moving up one level while 4
// leaves the four shown. The catalog digits of e end in 266249776, and rounding to 34 digits cuts
// them after 2662.
TEST_F(ConstantItems, CatalogConstantsLiftTheStackAndRoundTo34Digits) {
  setStack("1", "2", "3", "4");
  testing::internal::CaptureStdout();
  reallyRunFunction(ITM_CNST, 8);  // Euler's e
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(stack(), "2.718281828459045235360287471352662 1 2 3");
  EXPECT_EQ(temporaryInformation, TI_LAST_CONST_CATNAME);
  runFunction(CST_01);  // the Gregorian year, item 128
  EXPECT_EQ(text(REGISTER_X), "365.2425");
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
}

TEST_F(ConstantItems, InfinitiesAreOverflowsUnlessSpecialResultsAreAllowed) {
  setStack("1", "2", "3", "4");
  reallyRunFunction(ITM_CNST, 77);
  EXPECT_EQ(lastErrorCode, ERROR_OVERFLOW_PLUS_INF);
  EXPECT_EQ(stack(), "1 2 3 4");
  // The error of the first call is cleared before the same kind of value is tried with the flag
  // set.
  lastErrorCode = ERROR_NONE;
  setSystemFlag(FLAG_SPCRES);
  reallyRunFunction(ITM_CNST, 76);
  EXPECT_EQ(text(REGISTER_X), "-Infinity");
}

// Number 84 is the first one past the end. The refusal shows only as text on standard output,
// while lastErrorCode stays at ERROR_NONE.
TEST_F(ConstantItems, ANumberBeyondTheCatalogDoesNothing) {
  setStack("1", "2", "3", "4");
  testing::internal::CaptureStdout();
  fnConstant(84);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("constant must be less or equal to 83"), std::string::npos);
  EXPECT_EQ(stack(), "1 2 3 4");
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
}

TEST_F(ConstantItems, PiIsRoundedToTheSignificantDigits) {
  runFunction(ITM_CONSTpi);
  EXPECT_EQ(text(REGISTER_X), "3.141592653589793238462643383279503");
  significantDigits = 4;
  runFunction(ITM_CONSTpi);
  EXPECT_EQ(text(REGISTER_X), "3.142");
  // The earlier pi was lifted to Y with its 34 digits, so the shorter setting rounds only the
  // newly placed value.
  EXPECT_EQ(text(REGISTER_Y), "3.141592653589793238462643383279503");
  significantDigits = 34;
}

}  // namespace
