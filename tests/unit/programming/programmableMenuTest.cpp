// The programmable menu: KEY steps give softkeys captions by the data type
// of X and targets by label (a global one found by name when pressed), MENU
// shows the menu and runs the target of a key pressed in it, CLMENU and the
// reset empty it; key numbers outside 1..21 are refused.
#include "support/programTestFixture.h"

#include "core/defines.h"
#include "core/entryState.h"
#include "core/flags.h"
#include "core/longIntegerRegisters.h"
#include "core/programState.h"
#include "core/registerValueConversions.h"
#include "menus/softmenus.h"
#include "programming/programmableMenu.h"
#include "programming/runProgram.h"

#include <string>

static bytes_t number(const char *text) {
  return textLiteral(STRING_LONG_INTEGER, text);
}

// KEY n XEQ/GTO label as step bytes; the label part as its parameter bytes.
static bytes_t keyStep(uint8_t keyNum, uint8_t gtoOrXeq, const bytes_t &labelBytes) {
  return steps({op2(ITM_KEY), {keyNum, gtoOrXeq}, labelBytes});
}
static bytes_t namedLabel(const char *name) {
  return named(STRING_LABEL_VARIABLE, name);
}

class ProgrammableMenuTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    dynamicMenuItem = -1;
  }
  void TearDown() override {
    dynamicMenuItem = -1;
    ProgramTest::TearDown();
  }

  static int32_t longIntegerIn(calcRegister_t regist) {
    if(getRegisterDataType(regist) != dtLongInteger) {
      return -999999;
    }
    real34_t r;
    char buffer[64];
    convertLongIntegerRegisterToReal34(regist, &r);
    return atoi(real34ToString(&r, buffer));
  }

  // A key pressed in the shown menu: 0..17 softkeys, 18 UP, 19 DOWN, 20 EXIT.
  static void press(int16_t key) {
    lastErrorCode = ERROR_NONE;
    dynamicMenuItem = key;
    reallyRunFunction(ITM_MENU, NOPARAM);
  }

  static bool menuShown(void) {
    return softmenuStack[0].softmenuId == findSoftmenuRow(-ITM_MENU);
  }
};

TEST_F(ProgrammableMenuTest, ResetAndClmenuLeaveNoCaptionAndNoTarget) {
  for(int i = 0; i < PROGRAMMABLE_MENU_KEYS; i++) {
    EXPECT_EQ(programmableMenu.itemParam[i], INVALID_VARIABLE) << i;
  }
  strcpy(programmableMenu.itemName[17], "X");
  programmableMenu.itemParam[20] = 5;
  reallyRunFunction(ITM_CLMENU, NOPARAM);
  for(int i = 0; i < PROGRAMMABLE_MENU_KEYS; i++) {
    EXPECT_EQ(programmableMenu.itemParam[i], INVALID_VARIABLE) << i;
  }
  for(int i = 0; i < PROGRAMMABLE_MENU_CAPTIONS; i++) {
    EXPECT_STREQ(programmableMenu.itemName[i], "") << i;
  }
  // Shown empty, a softkey does nothing and EXIT closes the menu.
  reallyRunFunction(ITM_MENU, NOPARAM);
  ASSERT_TRUE(menuShown());
  setStack("1", "2", "3", "4");
  press(0);
  EXPECT_TRUE(menuShown());
  EXPECT_EQ(stack(), "1 2 3 4");
  press(20);
  EXPECT_FALSE(menuShown());
  EXPECT_EQ(dynamicMenuItem, -1);
}

TEST_F(ProgrammableMenuTest, CaptionsComeFromXByItsTypeAndXIsDropped) {
  struct captionCase_t {
    const char *what;
    void (*put)(void);
    const char *caption;
  };
  const captionCase_t cases[] = {
    {"long integer", [] { convertInt32ToLongIntegerRegister(-5, REGISTER_X); }, "-5"},
    {"string cut after 7 glyphs", [] { setString(REGISTER_X, "ABCDEFGHIJ"); }, "ABCDEFG"},
    {"string of 2-byte glyphs", [] { setString(REGISTER_X, "\xa1\x92\xa1\x92\xa1\x92\xa1\x92\xa1\x92\xa1\x92\xa1\x92\xa1\x92"); },
     "\xa1\x92\xa1\x92\xa1\x92\xa1\x92\xa1\x92\xa1\x92\xa1\x92"},
    {"configuration", [] { reallocateRegister(REGISTER_X, dtConfig, CONFIG_SIZE_IN_BLOCKS, amNone); }, "Configu"},
  };
  for(const captionCase_t &c : cases) {
    SCOPED_TRACE(c.what);
    loadProgramMemory(steps({label("M"), keyStep(3, ITM_XEQ, {10}), {ITM_RTN}, {ITM_LBL, 10}, {ITM_RTN}, END_STEP}));
    setStack("1", "2", "3", "4");
    c.put();
    runLabel("M");
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_STREQ(programmableMenu.itemName[2], c.caption);
    EXPECT_EQ(programmableMenu.itemParam[2], 10u | PROGRAMMABLE_MENU_XEQ);
    EXPECT_EQ(text(REGISTER_X), "2");   // dropped
  }
}

TEST_F(ProgrammableMenuTest, ArrowAndExitTargetsTakeNoCaptionAndLeaveTheStack) {
  loadProgramMemory(steps({label("M"), keyStep(19, ITM_GTO, {10}), keyStep(21, ITM_XEQ, {11}), {ITM_RTN},
                           {ITM_LBL, 10}, {ITM_RTN}, END_STEP}));
  setStack("1", "2", "3", "4");
  runLabel("M");
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(stack(), "1 2 3 4");
  EXPECT_EQ(programmableMenu.itemParam[18], 10u);
  EXPECT_EQ(programmableMenu.itemParam[20], 11u | PROGRAMMABLE_MENU_XEQ);
}

TEST_F(ProgrammableMenuTest, AGlobalTargetIsFoundByNameWhenItsKeyIsPressed) {
  // M: KEY 1 XEQ 'T', KEY 2 GTO 'T', MENU. T pushes 77.
  const bytes_t m = steps({label("M"), number("0"), keyStep(1, ITM_XEQ, namedLabel("T")), number("0"), keyStep(2, ITM_GTO, namedLabel("T")),
                           op2(ITM_MENU), {ITM_RTN}, END_STEP});
  const bytes_t t = steps({label("T"), number("77"), {ITM_RTN}, END_STEP});
  loadProgramMemory(steps({m, t}));
  runLabel("M");
  ASSERT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_TRUE(menuShown());
  EXPECT_EQ(programmableMenu.itemParam[0] & PROGRAMMABLE_MENU_XEQ, PROGRAMMABLE_MENU_XEQ);
  EXPECT_EQ(programmableMenu.itemParam[1] & PROGRAMMABLE_MENU_XEQ, 0u);

  // Another program with labels comes first: every label id moves.
  loadProgramMemory(steps({label("A"), label("B"), {ITM_RTN}, END_STEP, m, t}));
  reallyRunFunction(ITM_MENU, NOPARAM);
  press(0);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_FALSE(menuShown());
  EXPECT_EQ(longIntegerIn(REGISTER_X), 77);
  EXPECT_EQ(programRunStop, PGM_STOPPED);

  // GTO 'T' through the second key.
  reallyRunFunction(ITM_MENU, NOPARAM);
  setStack("1", "2", "3", "4");
  press(1);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(longIntegerIn(REGISTER_X), 77);

  // T deleted: the key finds no label and runs nothing.
  loadProgramMemory(steps({m}));
  reallyRunFunction(ITM_MENU, NOPARAM);
  setStack("1", "2", "3", "4");
  press(0);
  EXPECT_EQ(lastErrorCode, ERROR_LABEL_NOT_FOUND);
  EXPECT_EQ(stack(), "1 2 3 4");
}

TEST_F(ProgrammableMenuTest, LocalTargetsIncludeTheLettersBeyondJ) {
  // KEY 4 XEQ a (local label byte 112: the lower-case letters follow K and
  // L), MENU, STOP: the subroutine returns to the STOP, where the run ends.
  loadProgramMemory(steps({label("M"), keyStep(4, ITM_XEQ, {112}), op2(ITM_MENU), {ITM_STOP},
                           {ITM_LBL, 112}, number("5"), {ITM_RTN}, END_STEP}));
  convertInt32ToLongIntegerRegister(8, REGISTER_X);
  runLabel("M");
  ASSERT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(programmableMenu.itemParam[3], 112u | PROGRAMMABLE_MENU_XEQ);
  press(3);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(longIntegerIn(REGISTER_X), 5);
  EXPECT_EQ(programRunStop, PGM_STOPPED);
  EXPECT_STREQ(programmableMenu.itemName[3], "8");   // M did not run again
}

TEST_F(ProgrammableMenuTest, AnUnknownLabelFailsAndIsForgivenOnceUnderIgn1er) {
  loadProgramMemory(steps({label("M"), number("9"), keyStep(5, ITM_XEQ, namedLabel("NONE")), END_STEP}));
  runLabel("M");
  EXPECT_EQ(lastErrorCode, ERROR_LABEL_NOT_FOUND);

  fnClearMenu(NOPARAM);
  loadProgramMemory(steps({label("M"), number("9"), keyStep(5, ITM_XEQ, namedLabel("NONE")), number("1"), END_STEP}));
  setSystemFlag(FLAG_IGN1ER);
  runLabel("M");
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(programmableMenu.itemParam[4], INVALID_VARIABLE);
  EXPECT_STREQ(programmableMenu.itemName[4], "");
  EXPECT_FALSE(getSystemFlag(FLAG_IGN1ER));
  EXPECT_EQ(longIntegerIn(REGISTER_Y), 9);   // nothing dropped; the run went on
}

TEST_F(ProgrammableMenuTest, KeyNumbersOutsideOneToTwentyOneAreRefused) {
  for(const uint8_t keyNum : {0, 22, 249}) {
    SCOPED_TRACE((int)keyNum);
    bytes_t program = steps({label("M"), keyStep(keyNum, ITM_GTO, {10}), {ITM_LBL, 10}, number("3"), END_STEP});
    // The file check refuses the step.
    EXPECT_FALSE(checkProgramBytes(program.data(), (uint32_t)program.size()));
    loadProgramMemory(program);
    runLabel("M");
    EXPECT_NE(lastErrorCode, ERROR_NONE);
    EXPECT_EQ(currentLocalStepNumber, 2);
    EXPECT_EQ(programRunStop, PGM_STOPPED);
  }
  bytes_t good = steps({label("M"), keyStep(21, ITM_GTO, {10}), {ITM_LBL, 10}, END_STEP});
  EXPECT_TRUE(checkProgramBytes(good.data(), (uint32_t)good.size()));
}
