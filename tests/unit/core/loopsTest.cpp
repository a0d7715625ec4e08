// INCR, DECR and the loop counters.
#include "core/loops.h"
#include "support/registerValues.h"
#include "support/testItemSupport.h"

using namespace registerValues;

namespace {

class Loops : public OperatorTest {
protected:
  // Runs the item on R05; answers "value true|false" or "error n".
  static std::string step(int16_t item) {
    const std::string outcome = testItemOutcome(item, 5);
    return lastErrorCode != ERROR_NONE ? outcome : describe(5) + " " + outcome;
  }

  struct counterCase { int16_t item; const char *counter; const char *result; };

  // Each case: R05 set from the counter text, then the item stepped on it.
  template<typename set_t>
  static void expectSteps(std::initializer_list<counterCase> cases, set_t setCounter) {
    for(const auto &c : cases) {
      setCounter(c.counter);
      EXPECT_EQ(step(c.item), c.result) << c.item << " " << c.counter;
    }
  }
};

TEST_F(Loops, RealCounters) {
  expectSteps({
    {ITM_ISG, "1.01002",  "Real 3.01002 true"},
    {ITM_ISG, "9.01002",  "Real 11.01002 false"},
    {ITM_ISG, "8.01002",  "Real 10.01002 true"},    // reaching the final value is still true
    {ITM_ISE, "4.00501",  "Real 5.00501 false"},
    {ITM_ISG, "4.00501",  "Real 5.00501 true"},
    {ITM_ISE, "3.00501",  "Real 4.00501 true"},
    {ITM_DSE, "5.00101",  "Real 4.00101 true"},
    {ITM_DSE, "2.00101",  "Real 1.00101 false"},
    {ITM_DSL, "2.00101",  "Real 1.00101 true"},
    {ITM_DSL, "1.00101",  "Real 0.00101 false"},
    {ITM_ISG, "-2.00301", "Real -1.00301 true"},
    {ITM_ISG, "-0.00201", "Real 1.00201 true"},
    {ITM_DSE, "1.00001",  "Real 0.00001 false"},    // step 00 counts as 1
    {ITM_DSE, "0.00001",  "Real -1.00001 false"},   // the fraction follows the sign
    {ITM_ISG, "1.0100511", "Real 6.0100511 true"},  // further digits stay
    {ITM_DSZ, "1.5",      "Real 0.5 false"},
    {ITM_DSZ, "2.5",      "Real 1.5 true"},
    {ITM_ISZ, "-1.5",     "Real -0.5 false"},
  }, [](const char *counter) { setReal(5, counter); });
}

TEST_F(Loops, IntegerCounters) {
  expectSteps({
    {ITM_DSZ, "1",  "LonI 0 false"},
    {ITM_DSZ, "-1", "LonI -2 true"},
    {ITM_ISZ, "-1", "LonI 0 false"},
    {ITM_ISG, "-1", "LonI 0 true"},   // against the final value 0
    {ITM_ISG, "0",  "LonI 1 false"},
    {ITM_ISE, "-1", "LonI 0 false"},
    {ITM_DSE, "2",  "LonI 1 true"},
    {ITM_DSE, "1",  "LonI 0 false"},
    {ITM_DSL, "1",  "LonI 0 true"},
  }, [](const char *counter) { setLongInteger(5, counter); });
  setShortInteger(5, 1, 10);
  EXPECT_EQ(step(ITM_DSZ), "ShoI 0 base 10 false");
  EXPECT_EQ(step(ITM_DSZ), "ShoI 18446744073709551615 base 10 true");  // -1 in two's complement
}

TEST_F(Loops, CountersOfOtherTypesAreRefusedUnchanged) {
  setReal(5, "3.00501", amDegree);
  EXPECT_EQ(step(ITM_ISG), "error " + std::to_string(ERROR_INVALID_DATA_TYPE_FOR_OP));
  EXPECT_EQ(describe(5), "Real 3.00501");
  EXPECT_EQ(getRegisterTag(5), (uint32_t)amDegree);
  EXPECT_EQ(step(ITM_ISZ), "Real 4.00501 true");  // the zero variants step any real
  setString(5, "a");
  EXPECT_EQ(step(ITM_DSE), "error " + std::to_string(ERROR_INVALID_DATA_TYPE_FOR_OP));
  EXPECT_EQ(describe(5), "Stri a");
  setComplex(5, "1", "2");
  EXPECT_EQ(step(ITM_ISG), "error " + std::to_string(ERROR_INVALID_DATA_TYPE_FOR_OP));
}

TEST_F(Loops, IncrementAndDecrement) {
  struct { int16_t item; void (*set)(); const char *result; } cases[] = {
    {ITM_INC,  [] { setComplex(5, "1", "2"); },         "Cplx 2 2"},
    {ITM_DECR, [] { setReal(5, "0.5"); },               "Real -0.5"},
    {ITM_INC,  [] { setLongInteger(5, "-1"); },         "LonI 0"},
    {ITM_INC,  [] { setLongInteger(5, "18446744073709551615"); }, "LonI 18446744073709551616"},
    {ITM_INC,  [] { setReal(5, "9999999999999999999999999999999999"); }, "Real 1E+34"},
  };
  for(const auto &c : cases) {
    c.set();
    EXPECT_EQ(step(c.item), std::string(c.result) + " none") << c.result;
  }
  setSeconds(5, dtDate, "212000000000");
  EXPECT_EQ(step(ITM_INC), "error " + std::to_string(ERROR_INVALID_DATA_TYPE_FOR_OP));
  EXPECT_EQ(describe(5), "Date 212000000000");

  fnSetWordSize(8);
  shortIntegerMode = SIM_UNSIGN;
  setShortInteger(5, 255, 16);
  EXPECT_EQ(step(ITM_INC), "ShoI 0 base 16 none");
  EXPECT_EQ(step(ITM_DECR), "ShoI 255 base 16 none");
  shortIntegerMode = SIM_2COMPL;
  setShortInteger(5, -1, 10);
  EXPECT_EQ(step(ITM_INC), "ShoI 0 base 10 none");
  EXPECT_EQ(step(ITM_DECR), "ShoI 255 base 10 none");  // -1 in 8 bits
}

TEST_F(Loops, UndefinedLocalRegisterIsReportedAndLeftAlone) {
  allocateLocalRegisters(1);
  setReal(FIRST_LOCAL_REGISTER, "1");
  testing::internal::CaptureStdout();
  lastErrorCode = ERROR_NONE;
  fnInc(FIRST_LOCAL_REGISTER + 1);
  const std::string detail = testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_NE(detail.find("local register .01"), std::string::npos);
  fnInc(FIRST_LOCAL_REGISTER);
  EXPECT_EQ(describe(FIRST_LOCAL_REGISTER), "Real 2");
  // a loop counter that does not exist stops the program
  testing::internal::CaptureStdout();
  fnIsg(FIRST_LOCAL_REGISTER + 1);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_OUT_OF_RANGE);
}

TEST_F(Loops, ReservedVariables) {
  setReal(RESERVED_VARIABLE_ACC, "1.00301");
  lastErrorCode = ERROR_NONE;
  fnIsg(RESERVED_VARIABLE_ACC);
  EXPECT_EQ(describe(RESERVED_VARIABLE_ACC), "Real 2.00301");
  // GRAMOD holds 0..3 only: changed by STO alone
  const std::string gramod = describe(RESERVED_VARIABLE_GRAMOD);
  testing::internal::CaptureStdout();
  fnDec(RESERVED_VARIABLE_GRAMOD);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_OUT_OF_RANGE);
  EXPECT_EQ(describe(RESERVED_VARIABLE_GRAMOD), gramod);
}

}  // namespace
