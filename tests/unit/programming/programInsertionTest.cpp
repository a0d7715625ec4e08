// Steps inserted in program entry with the argument that argument entry left
// in tam: the parameter bytes of registers and flags (local, lettered, system),
// of indirection and of names, and the listing text they read back as.
#include "support/programTestFixture.h"

#include "core/entryState.h"
#include "core/flags.h"
#include "programming/decode.h"
#include "programming/insertion.h"
#include "ui/tam.h"

#include <string>
#include <vector>

#define LQ "\xa0\x18"
#define RQ "\xa0\x19"
#define ARROW "\xa1\x92"

namespace {

class ProgramInsertionTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    loadProgramMemory(steps({{ITM_LBL, 5}, END_STEP}));
    calcMode = CM_PEM;
    aimBuffer[0] = 0;
    clearSystemFlag(FLAG_ALPHA);
  }

  void TearDown() override {
    tam = tamState_t{};
    calcMode = CM_NORMAL;
    ProgramTest::TearDown();
  }

  // The argument as argument entry leaves it when it is complete.
  static void enterArgument(int16_t item, uint16_t mode, int16_t value, bool dot, bool indirect) {
    tam          = tamState_t{};
    tam.mode     = mode;
    tam.function = item;
    tam.currentOperation = item;
    tam.value    = value;
    tam.dot      = dot;
    tam.indirect = indirect;
  }

  static bytes_t stepUnderCursor(void) {
    return bytes_t(currentStep, findNextStep(currentStep));
  }

  static std::string stepText(void) {
    tmpString[0] = 0;
    decodeOneStep(currentStep);
    return tmpString;
  }
};

struct insertionCase_t {
  int16_t     item;
  uint16_t    mode;
  int16_t     value;   // as argument entry gives it
  bool        dot;
  bool        indirect;
  bytes_t     step;
  const char *text;
};

TEST_F(ProgramInsertionTest, RegisterAndFlagArgumentsReadBackAsEntered) {
  // A local flag .nn comes from argument entry as 112 + nn, a local register
  // (also one holding a flag number) as 7000 + nn; both are 112 + nn in the step.
  const std::vector<insertionCase_t> table = {
    {ITM_SF, TM_FLAGW, 112 + 3, true, false, {ITM_SF, 0x73}, "SF .03"},
    {ITM_FS, TM_FLAGR, 112 + 0, true, false, {ITM_FS, 0x70}, "FS? .00"},
    {ITM_CF, TM_FLAGW, 112 + 31, true, false, {ITM_CF, 0x8F}, "CF .31"},
    {ITM_SF, TM_FLAGW, 7, false, false, {ITM_SF, 7}, "SF 07"},
    {ITM_SF, TM_FLAGW, 211, false, false, {ITM_SF, 211}, "SF M"},
    {ITM_STO, TM_STORCL, FIRST_LOCAL_REGISTER + 5, true, false, {ITM_STO, 0x75}, "STO .05"},
    {ITM_STO, TM_STORCL, REGISTER_M, false, false, {ITM_STO, 0xD3}, "STO M"},
    {ITM_RCL, TM_STORCL, FIRST_LOCAL_REGISTER + 3, true, true, {ITM_RCL, INDIRECT_REGISTER, 0x73}, "RCL " ARROW ".03"},
    {ITM_SF, TM_FLAGW, FIRST_LOCAL_REGISTER + 3, true, true, {ITM_SF, INDIRECT_REGISTER, 0x73}, "SF " ARROW ".03"},
    {ITM_SF, TM_FLAGW, 12, false, true, {ITM_SF, INDIRECT_REGISTER, 12}, "SF " ARROW "12"},
  };
  for(const insertionCase_t &c : table) {
    SCOPED_TRACE(c.text);
    goToPgmStep(1, 1);
    enterArgument(c.item, c.mode, c.value, c.dot, c.indirect);
    addStepInProgram(c.item);
    EXPECT_EQ(currentLocalStepNumber, 2);
    EXPECT_EQ(stepUnderCursor(), c.step);
    EXPECT_EQ(stepText(), c.text);
  }
}

TEST_F(ProgramInsertionTest, SystemFlagStepCarriesTheFlagNumber) {
  goToPgmStep(1, 1);
  enterArgument(ITM_SF, TM_FLAGW, (int16_t)indexOfItems[SFL_CPXRES].param, false, false);
  addStepInProgram(ITM_SF);
  EXPECT_EQ(stepUnderCursor(), bytes_t({ITM_SF, SYSTEM_FLAG_NUMBER, (uint8_t)(SFL_CPXRES - SFL_TDM24)}));
  EXPECT_EQ(stepText(), std::string("SF " LQ) + indexOfItems[SFL_CPXRES].itemSoftmenuName + RQ);
}

TEST_F(ProgramInsertionTest, NamedArgumentsKeepTheName) {
  goToPgmStep(1, 1);
  enterArgument(ITM_STO, TM_STORCL, 0, false, false);
  addStepWithNameInProgram(ITM_STO, "ABC");
  EXPECT_EQ(stepUnderCursor(), steps({{ITM_STO}, named(STRING_LABEL_VARIABLE, "ABC")}));

  goToPgmStep(1, 1);
  enterArgument(ITM_RCL, TM_STORCL, 0, false, true);
  addStepWithNameInProgram(ITM_RCL, "ABC");
  EXPECT_EQ(stepUnderCursor(), steps({{ITM_RCL}, named(INDIRECT_VARIABLE, "ABC")}));
  EXPECT_EQ(stepText(), "RCL " ARROW LQ "ABC" RQ);
  EXPECT_EQ(getNumberOfSteps(), 4);  // LBL, the two new steps, END
}

} // namespace
