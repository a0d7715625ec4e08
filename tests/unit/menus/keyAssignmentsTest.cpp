// Key assignments: the packed list of the keys' argument names, the columns
// of a key that an assignment changes (each kind of item in each of the six
// shift states), the refusals that keep keys and names as they were, and
// the removal of what a deleted label or variable left on the keys.

#include "support/programTestFixture.h"
#include "support/memoryExhaustion.h"

#include "core/glyphNames.h"
#include "core/namedVariables.h"
#include "keyboard/keyboard.h"
#include "keyboard/keyboardLayouts.h"
#include "menus/keyAssignments.h"
#include "menus/softkeyPress.h"
#include "menus/userMenus.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

class KeyAssignments : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    calcModel = USER_Pelmo;
    resetUserLayout();
    initUserKeyArgument();
    itemToBeAssigned = 0;
    previousCalcMode = CM_NORMAL;
    shiftF = shiftG = false;
  }

  void TearDown() override {
    itemToBeAssigned = 0;
    shiftF = shiftG = false;
  }

  // Every name of the table, as strings, by position.
  static std::string allNames(void) {
    std::string all;
    for(uint16_t n = 0; n < USER_KEY_ARGUMENTS; n++) {
      all += userKeyArgument(n);
      all += '|';
    }
    return all;
  }

  static bool sameKey(const calcKey_t &a, const calcKey_t &b) {
    return memcmp(&a, &b, sizeof(a)) == 0;
  }
};

}  // namespace

// The empty table is 223 zero bytes; a name grows it by its length, and the
// names around it stay where they are.
TEST_F(KeyAssignments, TheNamesLiePackedEndToEnd) {
  EXPECT_EQ(userKeyLabelSize, 223);
  ASSERT_NE(userKeyLabel, nullptr);
  for(uint16_t n = 0; n < 223; n++) {
    ASSERT_EQ(userKeyLabel[n], 0) << n;
  }
  ASSERT_TRUE(setUserKeyArgument(5, "AB"));
  EXPECT_EQ(userKeyLabelSize, 225);
  ASSERT_TRUE(setUserKeyArgument(0, "X"));
  ASSERT_TRUE(setUserKeyArgument(221, "LAST"));
  EXPECT_EQ(userKeyLabelSize, 230);
  EXPECT_STREQ(userKeyArgument(5), "AB");
  EXPECT_STREQ(userKeyArgument(0), "X");
  EXPECT_STREQ(userKeyArgument(221), "LAST");
  EXPECT_STREQ(userKeyArgument(4), "");
  EXPECT_STREQ(userKeyArgument(6), "");
  EXPECT_EQ(userKeyLabel[229], 0) << "the closing NUL";
  EXPECT_EQ(memcmp(userKeyLabel, "X\0\0\0\0\0AB\0", 10), 0);
  ASSERT_TRUE(setUserKeyArgument(5, ""));
  EXPECT_EQ(userKeyLabelSize, 228);
  EXPECT_STREQ(userKeyArgument(221), "LAST");
  EXPECT_STREQ(userKeyArgument(222), "") << "no such position";
  EXPECT_FALSE(setUserKeyArgument(222, "NO"));
  EXPECT_EQ(userKeyLabelSize, 228);
}

// A name is kept whole up to 15 bytes; a longer one is cut on a glyph
// boundary, never inside a two-byte glyph.
TEST_F(KeyAssignments, NamesAreBoundedCopies) {
  const struct {
    std::string given, kept;
  } cases[] = {
    {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO"},                       // 15 bytes
    {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNO"},                      // 16
    {"ABCDEFGHIJKLMN" STD_alpha, "ABCDEFGHIJKLMN"},               // the glyph would end at byte 16
    {"ABCDEFGHIJKLM" STD_alpha "Z", "ABCDEFGHIJKLM" STD_alpha},   // the glyph ends at byte 15
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(c.given);
    ASSERT_TRUE(setUserKeyArgument(7, c.given.c_str()));
    EXPECT_EQ(std::string(userKeyArgument(7)), c.kept);
    EXPECT_EQ(userKeyLabelSize, 223 + c.kept.size());
    EXPECT_STREQ(userKeyArgument(8), "");
  }
}

// Without memory for the grown table nothing changes: not the names, not
// the key (the names are allocated before any column is written).
TEST_F(KeyAssignments, FullMemoryChangesNothing) {
  loadProgramMemory(steps({label("AB"), END_STEP}));
  ASSERT_TRUE(setUserKeyArgument(3, "KEEP"));
  const std::string before = allNames();
  const calcKey_t key = kbd_usr[21];
  itemToBeAssigned = (int16_t)(ASSIGN_LABELS + findNamedLabel("AB") - FIRST_LABEL);
  {
    MemoryExhaustion exhaustion(0);
    lastErrorCode = ERROR_NONE;
    EXPECT_FALSE(setUserKeyArgument(9, "LONGERNAME"));
    EXPECT_EQ(lastErrorCode, ERROR_RAM_FULL);
    lastErrorCode = ERROR_NONE;
    EXPECT_FALSE(assignToKeyState(21, 0));
    EXPECT_EQ(lastErrorCode, ERROR_RAM_FULL);
  }
  EXPECT_EQ(allNames(), before);
  EXPECT_TRUE(sameKey(kbd_usr[21], key)) << "XEQ without its label would be left on the key";
  EXPECT_EQ(userKeyLabelSize, 227);
}

// The columns an assignment writes, by the kind of the item (0 restore,
// 1 navigation, 2 operators and digits, 3 letters with a register twin,
// 4 anything else) and the shift state (0..2 normal, 3..5 alpha). The key
// starts from a state of its own, so that a column written is seen.
TEST_F(KeyAssignments, EachKindInEachShiftState) {
  const uint8_t k = 20;
  const calcKey_t builtIn = builtInLayout()[k];
  const calcKey_t start = {builtIn.keyId, ITM_7, ITM_LN, ITM_LOG10, ITM_7, ITM_B, ITM_b, ITM_9, ITM_7};
  using change_t = std::function<void(calcKey_t &)>;
  const struct {
    int16_t  source;
    uint8_t  state;
    change_t expected;
  } cases[] = {
    // kind 0: the built-in item comes back
    {(int16_t)ASSIGN_CLEAR, 0, [&](calcKey_t &e) { e.primary = builtIn.primary; e.primaryTam = ITM_REG_B; }},
    {(int16_t)ASSIGN_CLEAR, 1, [&](calcKey_t &e) { e.fShifted = builtIn.fShifted; }},
    {(int16_t)ASSIGN_CLEAR, 2, [&](calcKey_t &e) { e.gShifted = builtIn.gShifted; }},
    {(int16_t)ASSIGN_CLEAR, 3, [&](calcKey_t &e) { e.primaryAim = builtIn.primaryAim; e.primaryTam = builtIn.primaryTam; }},
    {(int16_t)ASSIGN_CLEAR, 4, [&](calcKey_t &e) { e.fShiftedAim = builtIn.fShiftedAim; }},
    {(int16_t)ASSIGN_CLEAR, 5, [&](calcKey_t &e) { e.gShiftedAim = builtIn.gShiftedAim; }},
    // kind 1: normal and alpha column together
    {ITM_ENTER, 0, [](calcKey_t &e) { e.primary = e.primaryAim = e.primaryTam = ITM_ENTER; }},
    {ITM_ENTER, 1, [](calcKey_t &e) { e.fShifted = e.fShiftedAim = ITM_ENTER; }},
    {ITM_ENTER, 2, [](calcKey_t &e) { e.gShifted = e.gShiftedAim = ITM_ENTER; }},
    {ITM_UP1, 3, [](calcKey_t &e) { e.primary = e.primaryAim = e.primaryTam = ITM_UP1; }},
    {ITM_UP1, 4, [](calcKey_t &e) { e.fShifted = e.fShiftedAim = ITM_UP1; }},
    {ITM_UP1, 5, [](calcKey_t &e) { e.gShifted = e.gShiftedAim = ITM_UP1; }},
    // kind 2: the unshifted operator types its character in alpha f
    {ITM_MULT, 0, [](calcKey_t &e) { e.primary = e.primaryTam = ITM_MULT; e.fShiftedAim = ITM_PROD_SIGN; }},
    {ITM_SUB, 0, [](calcKey_t &e) { e.primary = e.primaryTam = ITM_SUB; e.fShiftedAim = ITM_MINUS; }},
    {ITM_DIV, 0, [](calcKey_t &e) { e.primary = e.primaryTam = ITM_DIV; e.fShiftedAim = ITM_SLASH; }},
    {ITM_3, 0, [](calcKey_t &e) { e.primary = e.primaryTam = ITM_3; e.fShiftedAim = ITM_3; }},
    {ITM_3, 1, [](calcKey_t &e) { e.fShifted = ITM_3; }},
    {ITM_3, 2, [](calcKey_t &e) { e.gShifted = ITM_3; }},
    {ITM_3, 3, [](calcKey_t &e) { e.primaryAim = ITM_3; }},
    {ITM_ADD, 4, [](calcKey_t &e) { e.fShiftedAim = ITM_ADD; e.primary = e.primaryTam = ITM_ADD; }},
    {ITM_3, 5, [](calcKey_t &e) { e.gShiftedAim = ITM_3; }},
    // kind 3: argument entry takes the register letter
    {ITM_C, 0, [](calcKey_t &e) { e.primary = ITM_C; e.primaryTam = ITM_REG_B; }},
    {ITM_C, 1, [](calcKey_t &e) { e.fShifted = ITM_C; }},
    {ITM_C, 2, [](calcKey_t &e) { e.gShifted = ITM_C; }},
    {ITM_C, 3, [](calcKey_t &e) { e.primaryAim = ITM_C; e.primaryTam = ITM_REG_C; }},
    {ITM_C, 4, [](calcKey_t &e) { e.fShiftedAim = ITM_C; }},
    {ITM_C, 5, [](calcKey_t &e) { e.gShiftedAim = ITM_C; }},
    // kind 4
    {ITM_sin, 0, [](calcKey_t &e) { e.primary = ITM_sin; e.primaryTam = ITM_REG_B; }},
    {ITM_sin, 1, [](calcKey_t &e) { e.fShifted = ITM_sin; }},
    {ITM_sin, 2, [](calcKey_t &e) { e.gShifted = ITM_sin; }},
    {ITM_M, 3, [](calcKey_t &e) { e.primaryAim = ITM_M; e.primaryTam = ITM_REG_M; }},
    {ITM_F, 3, [](calcKey_t &e) { e.primaryAim = ITM_F; e.primaryTam = ITM_7; }},   // no letter: the digit below
    {ITM_sin, 4, [](calcKey_t &e) { e.fShiftedAim = ITM_sin; }},
    {ITM_sin, 5, [](calcKey_t &e) { e.gShiftedAim = ITM_sin; }},
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "source " << c.source << " state " << (int)c.state);
    kbd_usr[k] = start;
    calcKey_t expected = start;
    c.expected(expected);
    itemToBeAssigned = c.source;
    ASSERT_TRUE(assignToKeyState(k, c.state));
    const calcKey_t &got = kbd_usr[k];
    EXPECT_EQ(got.primary, expected.primary);
    EXPECT_EQ(got.fShifted, expected.fShifted);
    EXPECT_EQ(got.gShifted, expected.gShifted);
    EXPECT_EQ(got.keyLblAim, expected.keyLblAim);
    EXPECT_EQ(got.primaryAim, expected.primaryAim);
    EXPECT_EQ(got.fShiftedAim, expected.fShiftedAim);
    EXPECT_EQ(got.gShiftedAim, expected.gShiftedAim);
    EXPECT_EQ(got.primaryTam, expected.primaryTam);
  }
  // with no digit or operator unshifted, a letter without twin clears it
  kbd_usr[k] = start;
  kbd_usr[k].primary = ITM_LN;
  itemToBeAssigned = ITM_F;
  ASSERT_TRUE(assignToKeyState(k, 3));
  EXPECT_EQ(kbd_usr[k].primaryTam, 0);
  // key 5 keeps its own argument-entry item whatever is assigned
  itemToBeAssigned = ITM_ENTER;
  ASSERT_TRUE(assignToKeyState(5, 0));
  EXPECT_EQ(kbd_usr[5].primary, ITM_ENTER);
  EXPECT_EQ(kbd_usr[5].primaryTam, builtInLayout()[5].primaryTam);
}

// The target key as its code in assign mode: the shift and the mode before
// assign mode choose the state; codes that name no key change nothing.
TEST_F(KeyAssignments, TheKeyCodeAndShiftChooseTheColumn) {
  loadProgramMemory(steps({label("AB"), END_STEP}));
  itemToBeAssigned = (int16_t)(ASSIGN_LABELS + findNamedLabel("AB") - FIRST_LABEL);
  shiftG = true;
  assignToKey("21");
  EXPECT_EQ(keyStateCode, 2);
  EXPECT_EQ(kbd_usr[21].gShifted, ITM_XEQ);
  EXPECT_STREQ(userKeyArgument(21 * 6 + 2), "AB");
  shiftG = false;
  shiftF = true;
  previousCalcMode = CM_AIM;
  itemToBeAssigned = ITM_sin;
  assignToKey("03");
  EXPECT_EQ(keyStateCode, 4);
  EXPECT_EQ(kbd_usr[3].fShiftedAim, ITM_sin);

  const std::string names = allNames();
  calcKey_t layout[KEYS_IN_LAYOUT];
  memcpy(layout, kbd_usr, sizeof(layout));
  for(const char *bad : {"37", "99", "2", "", "a1", "210"}) {
    SCOPED_TRACE(bad);
    assignToKey(bad);
    EXPECT_EQ(memcmp(layout, kbd_usr, sizeof(layout)), 0);
    EXPECT_EQ(allNames(), names);
  }
  // nothing chosen: the key gets its built-in item back and loses the name
  shiftF = false;
  shiftG = true;
  previousCalcMode = CM_NORMAL;
  itemToBeAssigned = 0;
  assignToKey("21");
  EXPECT_EQ(kbd_usr[21].gShifted, builtInLayout()[21].gShifted);
  EXPECT_STREQ(userKeyArgument(21 * 6 + 2), "");
}

// A label or variable that goes takes its assignments from every key and
// every shift state, the alpha ones included; other names stay.
TEST_F(KeyAssignments, DeletedNamesLeaveTheKeys) {
  loadProgramMemory(steps({label("AB"), END_STEP, label("CD"), END_STEP}));
  const int16_t ab = (int16_t)(ASSIGN_LABELS + findNamedLabel("AB") - FIRST_LABEL);
  const int16_t cd = (int16_t)(ASSIGN_LABELS + findNamedLabel("CD") - FIRST_LABEL);
  for(uint8_t state = 0; state < 6; state++) {
    itemToBeAssigned = ab;
    ASSERT_TRUE(assignToKeyState((uint8_t)(10 + state), state));
  }
  itemToBeAssigned = cd;
  ASSERT_TRUE(assignToKeyState(30, 4));
  itemToBeAssigned = ITM_sin;
  ASSERT_TRUE(assignToKeyState(31, 0));
  removeUserItemAssignments(ITM_XEQ, "AB");
  const calcKey_t *builtIn = builtInLayout();
  for(uint8_t state = 0; state < 6; state++) {
    SCOPED_TRACE((int)state);
    const uint8_t key = (uint8_t)(10 + state);
    const int16_t columns[6] = {kbd_usr[key].primary, kbd_usr[key].fShifted, kbd_usr[key].gShifted,
                                kbd_usr[key].primaryAim, kbd_usr[key].fShiftedAim, kbd_usr[key].gShiftedAim};
    const int16_t home[6] = {builtIn[key].primary, builtIn[key].fShifted, builtIn[key].gShifted,
                             builtIn[key].primaryAim, builtIn[key].fShiftedAim, builtIn[key].gShiftedAim};
    EXPECT_EQ(columns[state], home[state]);
    EXPECT_STREQ(userKeyArgument((uint16_t)(key * 6 + state)), "");
  }
  EXPECT_EQ(kbd_usr[30].fShiftedAim, ITM_XEQ);
  EXPECT_STREQ(userKeyArgument(30 * 6 + 4), "CD");
  EXPECT_EQ(kbd_usr[31].primary, ITM_sin) << "an item without a name is no label's";
  EXPECT_EQ(userKeyLabelSize, 225);

  // a deleted variable: RCL of it leaves the key and the menus
  const calcRegister_t v = findOrAllocateNamedVariable("VV");
  ASSERT_NE(v, INVALID_VARIABLE);
  itemToBeAssigned = (int16_t)(ASSIGN_NAMED_VARIABLES + v - FIRST_NAMED_VARIABLE);
  ASSERT_TRUE(assignToKeyState(12, 1));
  assignToMyMenu(4);
  ASSERT_EQ(kbd_usr[12].fShifted, ITM_RCL);
  ASSERT_STREQ(userMenuItems[4].argumentName, "VV");
  fnDeleteVariable((uint16_t)v);
  EXPECT_EQ(kbd_usr[12].fShifted, builtIn[12].fShifted);
  EXPECT_STREQ(userKeyArgument(12 * 6 + 1), "");
  EXPECT_EQ(userMenuItems[4].item, 0);
}

// The first key that carries an item, in the layout in use: rows unshifted,
// f, g; with the user layout a key holding a name does not count.
TEST_F(KeyAssignments, AKeyFoundByItsItem) {
  const int16_t down = keyCodeOfPrimaryItem(builtInLayout(), ITM_DOWN1);
  ASSERT_GE(down, 0);
  itemToBeAssigned = ITM_sin;
  ASSERT_TRUE(_assignToKey(ITM_DOWN1));
  EXPECT_EQ(kbd_usr[down].primary, ITM_sin);
  EXPECT_FALSE(_assignToKey(ITM_sinh)) << "an item no key has";
}
