// Indirect arguments through registers of every suitable type.
#include "core/indirectAddressing.h"
#include "core/namedVariables.h"
#include "support/registerValues.h"

using namespace registerValues;

namespace {

// Checks how indirectAddressing turns the content of a register into a register, flag, label or
// plain number, or into an error. Each test starts from the same small world: two local registers
// and one named variable, which set the limits the expected values rely on. Most checks go through
// address, which folds result and error code into one string so that a table row can expect
// either. The trace test calls the function directly, since address throws the printed text away.
class IndirectAddressing : public OperatorTest {
protected:
  void SetUp() override {
    OperatorTest::SetUp();
    // Two local registers make .00 and .01 valid, so 112 and 113 resolve to 7000 and 7001 while
    // 114 is refused.
    allocateLocalRegisters(2);
    findOrAllocateNamedVariable("first");
    lastErrorCode = ERROR_NONE;
  }

  // The argument, or "error n".
  static std::string address(calcRegister_t regist, uint16_t kind, int16_t minValue, int16_t maxValue, bool tryAllocate = false) {
    // Cleared on each call, so that an error from an earlier table row is not taken for this
    // one's.
    lastErrorCode = ERROR_NONE;
    testing::internal::CaptureStdout();
    const int16_t result = indirectAddressing(regist, kind, minValue, maxValue, tryAllocate);
    testing::internal::GetCapturedStdout();
    if(lastErrorCode != ERROR_NONE) {
      // A failure must show in both the return value and the error code; the expectation is
      // non-fatal, so the error string is still returned for the caller to compare.
      EXPECT_EQ(result, INDIRECT_ADDRESSING_ERROR);
      return "error " + std::to_string(lastErrorCode);
    }
    return std::to_string(result);
  }
};

const std::string outOfRange = "error " + std::to_string(ERROR_OUT_OF_RANGE);

TEST_F(IndirectAddressing, RegisterArguments) {
  // Reals lose their fraction, so 113.9 acts as 113, yet -0.5 is refused rather than cut to 0.
  // Lettered registers sit 99 lower than their argument: 211 gives 112 and 224 gives 125.
  struct { void (*set)(); std::string expected; } cases[] = {
    {[] { setReal(REGISTER_X, "5.7"); }, "5"},
    {[] { setReal(REGISTER_X, "0.5"); }, "0"},
    {[] { setReal(REGISTER_X, "-0.5"); }, outOfRange},
    {[] { setReal(REGISTER_X, "112"); }, "7000"},       // local register .00
    {[] { setReal(REGISTER_X, "113.9"); }, "7001"},
    {[] { setReal(REGISTER_X, "114"); }, outOfRange},   // .02 is not defined
    {[] { setReal(REGISTER_X, "210"); }, outOfRange},
    {[] { setReal(REGISTER_X, "211"); }, "112"},        // M
    {[] { setReal(REGISTER_X, "224"); }, "125"},        // W
    {[] { setReal(REGISTER_X, "225"); }, outOfRange},   // names no register
    {[] { setReal(REGISTER_X, "256"); }, "256"},        // the first named variable
    {[] { setReal(REGISTER_X, "256.99"); }, "256"},
    {[] { setReal(REGISTER_X, "257"); }, outOfRange},
    {[] { setReal(REGISTER_X, "NaN"); }, outOfRange},
    {[] { setLongInteger(REGISTER_X, "42"); }, "42"},
    {[] { setLongInteger(REGISTER_X, "256"); }, "256"},
    {[] { setLongInteger(REGISTER_X, "-1"); }, outOfRange},
    {[] { setLongInteger(REGISTER_X, "100000000000000000000"); }, outOfRange},
    {[] { setShortInteger(REGISTER_X, 17, 16); }, "17"},
    {[] { setShortInteger(REGISTER_X, 200, 16); }, outOfRange},  // short integers stop at 180
    {[] { setShortInteger(REGISTER_X, -3, 10); }, outOfRange},
    {[] { setString(REGISTER_X, "first"); }, "256"},
    {[] { setString(REGISTER_X, "ACC"); }, "2031"},
    {[] { setString(REGISTER_X, "none"); }, "error " + std::to_string(ERROR_UNDEF_SOURCE_VAR)},
    {[] { setComplex(REGISTER_X, "1", "0"); }, "error " + std::to_string(ERROR_INVALID_DATA_TYPE_FOR_OP)},
  };
  for(const auto &c : cases) {
    c.set();
    EXPECT_EQ(address(REGISTER_X, INDPM_REGISTER, 0, 99), c.expected) << describe(REGISTER_X);
  }
  // The failed lookup of "none" must not have created a variable.
  EXPECT_EQ(numberOfNamedVariables, 1);
}

TEST_F(IndirectAddressing, StringsCreateVariablesOnlyWhenAllowed) {
  setString(5, "ABC");
  EXPECT_EQ(address(5, INDPM_REGISTER, 0, 99, false), "error " + std::to_string(ERROR_UNDEF_SOURCE_VAR));
  EXPECT_EQ(numberOfNamedVariables, 1);
  // With allocation allowed the missing name takes the next place after "first", 256 + 1 = 257.
  EXPECT_EQ(address(5, INDPM_REGISTER, 0, 99, true), "257");
  EXPECT_EQ(describe(257), "Real 0");
  EXPECT_EQ(findNamedVariable("ABC"), 257);
  // A second call finds the existing variable instead of adding a duplicate, so the count stays at
  // 2.
  EXPECT_EQ(address(5, INDPM_REGISTER, 0, 99, true), "257");
  EXPECT_EQ(numberOfNamedVariables, 2);
  // a string is no flag or plain number
  EXPECT_EQ(address(5, INDPM_FLAG, 0, 99), "error " + std::to_string(ERROR_INVALID_DATA_TYPE_FOR_OP));
  EXPECT_EQ(address(5, INDPM_PARAM, 0, 99), "error " + std::to_string(ERROR_INVALID_DATA_TYPE_FOR_OP));
}

TEST_F(IndirectAddressing, FlagsAndPlainNumbers) {
  // The limits passed in bind plain numbers at both ends: with 2 to 9, 1 is refused. Flags and
  // labels go past the 99 given here, as 143 and 123 show.
  struct { const char *value; uint16_t kind; int16_t minValue, maxValue; std::string expected; } cases[] = {
    {"143", INDPM_FLAG, 0, 99, "143"},
    {"150", INDPM_FLAG, 0, 99, outOfRange},
    {"210", INDPM_FLAG, 0, 99, outOfRange},
    {"211", INDPM_FLAG, 0, 99, "211"},
    {"225", INDPM_FLAG, 0, 99, outOfRange},
    {"7", INDPM_PARAM, 0, 9, "7"},
    {"10", INDPM_PARAM, 0, 9, outOfRange},
    {"1", INDPM_PARAM, 2, 9, outOfRange},
    {"123", INDPM_LABEL, 0, 99, "123"},
    {"124", INDPM_LABEL, 0, 99, outOfRange},
  };
  for(const auto &c : cases) {
    setReal(7, c.value);
    EXPECT_EQ(address(7, c.kind, c.minValue, c.maxValue), c.expected) << c.value << " " << c.kind;
  }
}

TEST_F(IndirectAddressing, UndefinedIndirectionRegister) {
  // Here the register holding the argument is itself undefined, being the third local one where
  // two exist.
  EXPECT_EQ(address(FIRST_LOCAL_REGISTER + 2, INDPM_REGISTER, 0, 99), outOfRange);
  setReal(FIRST_LOCAL_REGISTER + 1, "3");
  EXPECT_EQ(address(FIRST_LOCAL_REGISTER + 1, INDPM_REGISTER, 0, 99), "3");
  EXPECT_EQ(address(FIRST_NAMED_VARIABLE + 1, INDPM_REGISTER, 0, 99), outOfRange);
}

TEST_F(IndirectAddressing, TraceLines) {
  setReal(5, "1");
  testing::internal::CaptureStdout();
  indirectAddressing(5, INDPM_FLAG, 0, 99, false);
  const std::string out = testing::internal::GetCapturedStdout();
  // Searching backwards from position 0 can match only at the start, so this tests a prefix and
  // leaves later output free.
  EXPECT_EQ(out.rfind("parameterType 2\ncurrentNumberOfLocalFlags 32\n", 0), 0u) << out;
}

}  // namespace
