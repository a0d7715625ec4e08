// Pushing values from outside onto the stack.
#include "support/calculatorFixture.h"

#include "core/valuePushing.h"

namespace {

using ValuePushing = CalculatorTest;

// Pushes text, reals and integers given as C++ values and checks the type, sign tag and value that
// arrive in X. fnStrtoX lifts the stack even with the stack lift flag clear, while
// fnIntInputLongint obeys the flag; both leave it set for the next push.
TEST_F(ValuePushing, EachPushLiftsAndLeavesStackLiftSet) {
  setStack("1", "2", "3", "4");
  clearSystemFlag(FLAG_ASLIFT);
  fnStrtoX("hi");
  EXPECT_STREQ(REGISTER_STRING_DATA(REGISTER_X), "hi");
  EXPECT_EQ(text(REGISTER_Y), "1");
  EXPECT_TRUE(getSystemFlag(FLAG_ASLIFT));
  fnStrInputReal34("1.25E-3");
  EXPECT_EQ(text(REGISTER_X), "0.00125");
  fnStrInputLongint("+17");
  EXPECT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtLongInteger);
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)LI_POSITIVE);
  EXPECT_NEAR(convert_to_double(REGISTER_X), 17.0, 1e-9);
  doubleToXRegisterReal34(0.5);
  EXPECT_EQ(text(REGISTER_X), "0.50000000000000000");  // 17 digits of "%.16e"
}

TEST_F(ValuePushing, IntegerInputLiftsOnlyWithStackLift) {
  setStack("1", "2", "3", "4");
  clearSystemFlag(FLAG_ASLIFT);
  fnIntInputLongint(4);
  EXPECT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtLongInteger);
  EXPECT_EQ(text(REGISTER_Y), "2");  // X was overwritten
  EXPECT_TRUE(getSystemFlag(FLAG_ASLIFT));
  // The push before set the flag again, so this one lifts and the 4 moves up to Y.
  fnIntInputLongint(-9);
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)LI_NEGATIVE);
  EXPECT_EQ(getRegisterDataType(REGISTER_Y), (uint32_t)dtLongInteger);
}

TEST_F(ValuePushing, RegistersAsDoubles) {
  setReal(REGISTER_X, "2.5");
  EXPECT_EQ(convert_to_double(REGISTER_X), 2.5);
  setString(REGISTER_X, "x");
  // A string gives 0.0, so the result alone cannot tell it from a real zero.
  EXPECT_EQ(convert_to_double(REGISTER_X), 0.0);
}

}  // namespace
