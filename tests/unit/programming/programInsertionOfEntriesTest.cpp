// Items that are no steps of their own but make one in program entry: the
// KEY forms of argument entry (KEYG, KEYX and their 42 forms), the menu
// entries of the integrator's and solver's variables (STO of the variable by
// name), and USER and GTO., which act and insert nothing. Each step is
// checked by its bytes, read back as the listing decodes it, and run once.
#include "support/programTestFixture.h"

#include "core/flags.h"
#include "core/namedVariables.h"
#include "programming/decode.h"
#include "programming/insertion.h"
#include "programming/programmableMenu.h"
#include "ui/tam.h"

#include <string>
#include <vector>

namespace {

class ProgramInsertionOfEntriesTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    loadProgramMemory(steps({label("P"), {ITM_LBL, 10}, {ITM_RTN}, END_STEP}));
    calcMode = CM_PEM;
    aimBuffer[0] = 0;
    clearSystemFlag(FLAG_ALPHA);
  }

  void TearDown() override {
    tam = tamState_t{};
    calcMode = CM_NORMAL;
    ProgramTest::TearDown();
  }

  static bytes_t stepUnderCursor(void) {
    return bytes_t(currentStep, findNextStep(currentStep));
  }
};

struct keyCase_t {
  int16_t  item;
  uint8_t  keyNum;
  uint8_t  label;
  bytes_t  step;
};

TEST_F(ProgramInsertionOfEntriesTest, KeyFormsOfArgumentEntryBecomeKeySteps) {
  // KEY, the key, GTO (2) or XEQ (3), the label.
  const std::vector<keyCase_t> table = {
    {ITM_KEYG,   1,  10, steps({op2(ITM_KEY), {1, 2, 10}})},
    {ITM_KEYX,   18, 10, steps({op2(ITM_KEY), {18, 3, 10}})},
    {ITM_42KEYG, 19, 10, steps({op2(ITM_42KEY), {19, 2, 10}})},
    {ITM_42KEYX, 21, 10, steps({op2(ITM_42KEY), {21, 3, 10}})},
  };
  for(const keyCase_t &c : table) {
    SCOPED_TRACE(indexOfItems[c.item].itemCatalogName);
    loadProgramMemory(steps({label("P"), {ITM_LBL, 10}, {ITM_RTN}, END_STEP}));
    goToPgmStep(1, 1);
    pemCursorIsZerothStep = false;   // the cursor on the label, not before it
    aimBuffer[0] = 0;
    tam = tamState_t{};
    tam.mode = TM_KEY;
    tam.function = c.item;
    tam.key = c.keyNum;
    tam.value = c.label;
    tam.keyInputFinished = true;
    addStepInProgram(c.item);
    ASSERT_EQ(currentLocalStepNumber, 2);
    EXPECT_EQ(stepUnderCursor(), c.step);
    // The listing shows KEY with its GTO or XEQ part.
    tmpString[0] = 0;
    decodeOneStep(currentStep);
    EXPECT_NE(std::string(tmpString).find(c.item == ITM_KEYG || c.item == ITM_42KEYG ? "GTO" : "XEQ"), std::string::npos) << tmpString;

    // Run once: the key has its target.
    tam = tamState_t{};
    calcMode = CM_NORMAL;
    fnClearMenu(NOPARAM);
    runLabel("P");
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    const uint16_t xeq = (c.item == ITM_KEYX || c.item == ITM_42KEYX) ? PROGRAMMABLE_MENU_XEQ : 0;
    EXPECT_EQ(programmableMenu.itemParam[c.keyNum - 1], 10u | xeq);
    calcMode = CM_PEM;
  }
}

TEST_F(ProgramInsertionOfEntriesTest, VariableMenuEntriesBecomeStoOfTheVariable) {
  const struct { int16_t item; bytes_t name; calcRegister_t regist; } table[] = {
    {VAR_ACC,  {'A', 'C', 'C'}, 2031},
    {VAR_ULIM, {0xA1, 0x91, 'L', 'i', 'm'}, 2032},
    {VAR_LLIM, {0xA1, 0x93, 'L', 'i', 'm'}, 2033},
    {VAR_UX,   {0xA1, 0x91, 'X'}, 2041},
    {VAR_LX,   {0xA1, 0x93, 'X'}, 2042},
    {VAR_UEST, {0xA1, 0x91, 'E', 's', 't'}, 2044},  // the variable is named ↑EST
    {VAR_LEST, {0xA1, 0x93, 'E', 's', 't'}, 2045},  // and ↓EST
    {VAR_UY,   {0xA1, 0x91, 'Y'}, 2046},
    {VAR_LY,   {0xA1, 0x93, 'Y'}, 2047},
  };
  for(const auto &c : table) {
    SCOPED_TRACE(indexOfItems[c.item].itemCatalogName);
    loadProgramMemory(steps({label("P"), END_STEP}));
    goToPgmStep(1, 1);
    pemCursorIsZerothStep = false;   // the cursor on the label, not before it
    aimBuffer[0] = 0;
    tam = tamState_t{};
    addStepInProgram(c.item);
    ASSERT_EQ(currentLocalStepNumber, 2);
    bytes_t expected = {ITM_STO, STRING_LABEL_VARIABLE, (uint8_t)c.name.size()};
    expected.insert(expected.end(), c.name.begin(), c.name.end());
    EXPECT_EQ(stepUnderCursor(), expected);

    // Run once: the reserved variable of the entry receives X, and no new
    // variable is made of the entry's name
    calcMode = CM_NORMAL;
    const uint16_t variablesBefore = numberOfNamedVariables;
    setReal(REGISTER_X, "0.25");
    runLabel("P");
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_EQ(text(c.regist), "0.25");
    EXPECT_EQ(numberOfNamedVariables, variablesBefore);
    calcMode = CM_PEM;
  }
}

TEST_F(ProgramInsertionOfEntriesTest, UserAndGtoDotInsertNothing) {
  goToPgmStep(1, 1);
  const bytes_t before(beginOfProgramMemory, firstFreeProgramByte);
  clearSystemFlag(FLAG_USER);
  addStepInProgram(ITM_USERMODE);
  EXPECT_TRUE(getSystemFlag(FLAG_USER));
  addStepInProgram(ITM_USERMODE);
  EXPECT_FALSE(getSystemFlag(FLAG_USER));
  testing::internal::CaptureStdout();
  addStepInProgram(ITM_GTOP);
  const std::string said = testing::internal::GetCapturedStdout();
  EXPECT_NE(said.find("insertStepInProgram: GTO."), std::string::npos) << said;
  EXPECT_EQ(bytes_t(beginOfProgramMemory, firstFreeProgramByte), before);
  EXPECT_EQ(currentLocalStepNumber, 1);
}

}  // namespace
