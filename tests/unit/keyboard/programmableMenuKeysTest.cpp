// UP, DOWN and EXIT pressed on the keyboard while a program's own menu is
// shown: a key with a target runs it (closing an open entry first), EXIT
// without one closes the menu, the arrows without one do nothing.
#include "support/keySequence.h"
#include "support/programTestFixture.h"

#include "core/defines.h"
#include "core/longIntegerRegisters.h"
#include "core/registerValueConversions.h"
#include "menus/softmenus.h"
#include "core/programLabels.h"
#include "mathematics/stringFunctions.h"
#include "programming/programmableMenu.h"
#include "ui/tam.h"
#include "ui/tamInput.h"

#include <string>

class ProgrammableMenuKeysTest : public KeySequenceTest {
protected:
  void SetUp() override {
    KeySequenceTest::SetUp();
    // M opens the menu and stops, as a menu program does; LBL 10: 1,
    // LBL 11: 2, LBL 12: 3, each followed by RTN.
    loadProgramBytes(steps({label("M"), op2(ITM_MENU), {ITM_STOP}, {ITM_RTN}, {ITM_LBL, 10}, textLiteral(STRING_REAL34, "1"), {ITM_RTN},
                            {ITM_LBL, 11}, textLiteral(STRING_REAL34, "2"), {ITM_RTN},
                            {ITM_LBL, 12}, textLiteral(STRING_REAL34, "3"), {ITM_RTN}, END_STEP}));
    fnClearMenu(NOPARAM);
    lastErrorCode        = ERROR_NONE;
    temporaryInformation = TI_NO_INFO;
    dynamicMenuItem      = -1;
  }
  void TearDown() override {
    fnClearMenu(NOPARAM);
    dynamicMenuItem = -1;
    KeySequenceTest::TearDown();
  }

  // Runs M from the keyboard: the menu is shown, the program stopped.
  static void showMenu(void) {
    dynamicMenuItem = -1;
    const calcRegister_t m = findNamedLabel("M");
    ASSERT_NE(m, INVALID_VARIABLE);
    reallyRunFunction(ITM_XEQ, (uint16_t)m);
    ASSERT_EQ(lastErrorCode, ERROR_NONE);
    ASSERT_NE(programRunStop, PGM_RUNNING);
    ASSERT_TRUE(menuShown());
  }
  static bool menuShown(void) {
    return softmenuStack[0].softmenuId == findSoftmenuRow(-ITM_MENU);
  }
};

TEST_F(ProgrammableMenuKeysTest, ArrowsAndExitRunTheirTargets) {
  // key index in the record (18 UP, 19 DOWN, 20 EXIT), key, XEQ or GTO,
  // label, the number the target pushes
  const struct { int index; const char *key; bool xeq; uint16_t label; const char *x; } cases[] = {
    {18, "UP",   true,  10, "1"},
    {19, "DOWN", false, 11, "2"},
    {20, "EXIT", true,  12, "3"},
    {18, "UP",   false, 12, "3"},
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(c.key);
    fnClearMenu(NOPARAM);
    programmableMenu.itemParam[c.index] = (uint16_t)(c.label | (c.xeq ? PROGRAMMABLE_MENU_XEQ : 0));
    setStack("7", "8", "9", "6");
    showMenu();
    tap(c.key);
    wait(100);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_FALSE(menuShown());
    EXPECT_EQ(text(REGISTER_X), c.x);
    EXPECT_EQ(text(REGISTER_Y), "7");
    EXPECT_NE(programRunStop, PGM_RUNNING);
  }
}

TEST_F(ProgrammableMenuKeysTest, AnOpenNumberEntryIsClosedBeforeTheTargetRuns) {
  programmableMenu.itemParam[19] = (uint16_t)(11 | PROGRAMMABLE_MENU_XEQ);
  setStack("7", "8", "9", "6");
  showMenu();
  keys({"4", "2"});
  ASSERT_EQ(calcMode, CM_NIM);
  tap("DOWN");
  wait(100);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_NE(calcMode, CM_NIM);
  EXPECT_EQ(text(REGISTER_X), "2");
  ASSERT_EQ(getRegisterDataType(REGISTER_Y), dtLongInteger);
  real34_t typed;
  char buffer[64];
  convertLongIntegerRegisterToReal34(REGISTER_Y, &typed);
  EXPECT_STREQ(real34ToString(&typed, buffer), "42");
}

TEST_F(ProgrammableMenuKeysTest, WithoutTargetsExitClosesAndTheArrowsDoNothing) {
  setStack("7", "8", "9", "6");
  showMenu();
  uint8_t *const pointer = currentStep;
  for(const char *key : {"DOWN", "UP"}) {
    SCOPED_TRACE(key);
    tap(key);
    wait(100);
    EXPECT_TRUE(menuShown());
    EXPECT_EQ(currentStep, pointer);   // no step taken either
    EXPECT_EQ(stack(), "7 8 9 6");
  }
  tap("EXIT");
  wait(100);
  EXPECT_FALSE(menuShown());
  EXPECT_EQ(stack(), "7 8 9 6");
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
}

// KEYG and KEYX typed on the keyboard: key number, then label; the caption
// of a softkey from the alpha register, X dropped.
TEST_F(ProgrammableMenuKeysTest, KeygAndKeyxFromTheKeyboardAssignKeys) {
  const struct { int16_t item; uint16_t keyDigits[2]; int index; bool xeq; } cases[] = {
    {ITM_KEYX,   {ITM_0, ITM_3}, 2,  true},
    {ITM_KEYG,   {ITM_1, ITM_9}, 18, false},
    {ITM_42KEYX, {ITM_0, ITM_6}, 5,  true},
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(indexOfItems[c.item].itemCatalogName);
    fnClearMenu(NOPARAM);
    setString(alphaRegister, "Caption long");
    setStack("7", "8", "9", "6");
    tamEnterMode(c.item);
    tamProcessInput(c.keyDigits[0]);
    tamProcessInput(c.keyDigits[1]);
    tamProcessInput(ITM_1);
    tamProcessInput(ITM_1);
    ASSERT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_EQ(programmableMenu.itemParam[c.index], (uint16_t)(11 | (c.xeq ? PROGRAMMABLE_MENU_XEQ : 0)));
    EXPECT_STREQ(programmableMenu.itemName[c.index < 18 ? c.index : 0], c.index < 18 ? "Caption" : "");
    // X dropped with a caption; the arrows and EXIT take none and keep it
    EXPECT_EQ(stack(), c.index < 18 ? "8 9 6 6" : "7 8 9 6");
  }
}

TEST_F(ProgrammableMenuKeysTest, AGlobalLabelFromTheKeyboardIsKeptByName) {
  fnClearMenu(NOPARAM);
  const calcRegister_t m = findNamedLabel("M");
  tam.key = 4;
  tam.keyIndirect = false;
  setString(alphaRegister, "");
  reallyRunFunction(ITM_KEYG, (uint16_t)m);
  ASSERT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_STREQ(programmableMenu.labelName[3], "M");
  EXPECT_EQ(programmableMenu.itemParam[3] & PROGRAMMABLE_MENU_XEQ, 0u);
  // A key number out of 1..21 is refused, nothing assigned.
  tam.key = 22;
  reallyRunFunction(ITM_KEYX, 10);
  EXPECT_EQ(lastErrorCode, ERROR_OUT_OF_RANGE);
  lastErrorCode = ERROR_NONE;
  tam.key = 0;
}
