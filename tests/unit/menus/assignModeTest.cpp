// Assign mode from the keys: the prompt while assigning, typed sources and
// targets, and whole assignments made with the keys as a user makes them.

#include "support/keySequence.h"
#include "support/programTestFixture.h"

#include "core/glyphNames.h"
#include "keyboard/keyboard.h"
#include "keyboard/keyboardLayouts.h"
#include "menus/assignMode.h"
#include "menus/keyAssignments.h"
#include "menus/softkeyPress.h"
#include "menus/softmenus.h"
#include "menus/userMenus.h"
#include "ui/tam.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class AssignMode : public KeySequenceTest {
protected:
  void SetUp() override {
    KeySequenceTest::SetUp();
    initSoftmenuStack();
    resetUserLayout();
    initUserKeyArgument();
    itemToBeAssigned = 0;
  }

  void TearDown() override {
    itemToBeAssigned = 0;
    tam.mode  = 0;
    tam.alpha = false;
  }

  static void loadPrograms(const bytes_t &bytes) {
    loadProgramBytes(bytes);
    lastErrorCode = ERROR_NONE;
  }

  static std::string prompt(void) {
    return tamBuffer;
  }

  // The typed name resolved as the source.
  static int16_t sourceOf(const char *name) {
    itemToBeAssigned = 0;
    snprintf(aimBuffer, AIM_BUFFER_LENGTH, "%s", name);
    assignGetName1();
    return itemToBeAssigned;
  }
};

}  // namespace

// "ASSIGN source target": each kind of source by its name, the pending
// shift beside the cursor, a name being typed between its quotes.
TEST_F(AssignMode, ThePromptShowsTheAssignment) {
  loadPrograms(steps({label("AB"), END_STEP}));
  createMenu("UM");
  fnAssign(0);
  EXPECT_EQ(calcMode, CM_ASSIGN);
  EXPECT_EQ(prompt(), "ASSIGN _ _");
  const struct {
    int16_t     source;
    std::string text;
  } sources[] = {
    {ITM_sin, "ASSIGN SIN _"},
    {(int16_t)ASSIGN_CLEAR, "ASSIGN NULL _"},
    {(int16_t)(ASSIGN_LABELS + findNamedLabel("AB") - FIRST_LABEL), "ASSIGN AB _"},
    {(int16_t)(ASSIGN_USER_MENU - 0), "ASSIGN UM _"},
    {-MNU_MATX, "ASSIGN MATX _"},
  };
  for(const auto &s : sources) {
    itemToBeAssigned = s.source;
    updateAssignTamBuffer();
    EXPECT_EQ(prompt(), s.text);
  }
  itemToBeAssigned = ITM_sin;
  shiftF = true;
  updateAssignTamBuffer();
  EXPECT_EQ(prompt(), "ASSIGN SIN \x9d\xa0" STD_CURSOR);
  shiftF = false;
  shiftG = true;
  updateAssignTamBuffer();
  EXPECT_EQ(prompt(), "ASSIGN SIN \x9d\x4d" STD_CURSOR);
  shiftG = false;

  itemToBeAssigned = 0;
  tam.alpha = true;
  aimBuffer[0] = 0;
  updateAssignTamBuffer();
  EXPECT_EQ(prompt(), "ASSIGN " STD_LEFT_SINGLE_QUOTE STD_CURSOR " _");
  strcpy(aimBuffer, "ABC");
  alphaCursor = 2;
  updateAssignTamBuffer();
  EXPECT_EQ(prompt(), "ASSIGN " STD_LEFT_SINGLE_QUOTE "AB" STD_CURSOR "C" STD_RIGHT_SINGLE_QUOTE " _");
  itemToBeAssigned = ITM_sin;
  updateAssignTamBuffer();
  EXPECT_EQ(prompt(), "ASSIGN SIN " STD_LEFT_SINGLE_QUOTE "AB" STD_CURSOR "C" STD_RIGHT_SINGLE_QUOTE);
  // the longest source and target still fit, cut on a glyph
  itemToBeAssigned = (int16_t)(ASSIGN_LABELS + findNamedLabel("AB") - FIRST_LABEL);
  strcpy(aimBuffer, "ABCDEF" STD_alpha);
  alphaCursor = 7;
  updateAssignTamBuffer();
  EXPECT_LT(strlen(tamBuffer), (size_t)TAM_BUFFER_LENGTH);
  EXPECT_EQ(prompt().rfind("ASSIGN AB " STD_LEFT_SINGLE_QUOTE "ABCDEF" STD_alpha, 0), 0u);
  tam.alpha = false;
}

// A typed source: the key names, a user menu, a menu, a program label, a
// catalog function; a name of nothing is "NULL", an empty name nothing.
TEST_F(AssignMode, TypedSources) {
  loadPrograms(steps({label("LB"), END_STEP}));
  createMenu("UM");
  previousCalcMode = CM_NORMAL;
  EXPECT_EQ(sourceOf("ENTER"), ITM_ENTER);
  EXPECT_EQ(sourceOf("BKSPC"), ITM_BACKSPACE);
  EXPECT_EQ(sourceOf("DOWN"), ITM_DOWN1);
  EXPECT_EQ(sourceOf(""), 0);
  EXPECT_EQ(sourceOf("UM"), ASSIGN_USER_MENU - findUserMenu("UM"));
  EXPECT_EQ(sourceOf("MATX"), -MNU_MATX);
  EXPECT_EQ(sourceOf("LB"), ASSIGN_LABELS + findNamedLabel("LB") - FIRST_LABEL);
  EXPECT_EQ(sourceOf("COS"), ITM_cos);
  EXPECT_EQ(sourceOf("XYZ"), ASSIGN_CLEAR);
  updateAssignTamBuffer();
  EXPECT_EQ(prompt(), "ASSIGN NULL _");
}

// A typed target is a key name; anything else is refused and the mode ends.
TEST_F(AssignMode, TypedTargets) {
  const int16_t down = keyCodeOfPrimaryItem(builtInLayout(), ITM_DOWN1);
  ASSERT_GE(down, 0);
  fnAssign(0);
  itemToBeAssigned = ITM_sin;
  strcpy(aimBuffer, "DOWN");
  assignGetName2();
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_EQ(kbd_usr[down].primary, ITM_sin);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);

  fnAssign(0);
  itemToBeAssigned = ITM_cos;
  strcpy(aimBuffer, "SIN");
  calcKey_t before[KEYS_IN_LAYOUT];
  memcpy(before, kbd_usr, sizeof(before));
  assignGetName2();
  EXPECT_EQ(lastErrorCode, ERROR_CANNOT_ASSIGN_HERE);
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_EQ(memcmp(before, kbd_usr, sizeof(before)), 0);
}

// ASSIGN, SIN, f, 7: f 7 is SIN in the user layout; the other columns of
// the key keep their items, and no name is stored.
TEST_F(AssignMode, AssigningWithTheKeys) {
  const std::string seven = keyString("7");
  const uint8_t key = (uint8_t)std::stoi(seven);
  const calcKey_t builtIn = builtInLayout()[key];
  fnAssign(0);
  tap("SIN");
  EXPECT_EQ(itemToBeAssigned, ITM_sin);
  EXPECT_EQ(calcMode, CM_ASSIGN);
  EXPECT_EQ(prompt(), "ASSIGN SIN _");
  tap("f/g");
  tap("7");
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_EQ(kbd_usr[key].fShifted, ITM_sin);
  EXPECT_EQ(kbd_usr[key].primary, builtIn.primary);
  EXPECT_EQ(kbd_usr[key].gShifted, builtIn.gShifted);
  EXPECT_STREQ(userKeyArgument((uint16_t)(key * 6 + 1)), "");
  EXPECT_FALSE(shiftF);

  // the user layout runs it: sin 30° (7 itself would start number entry)
  _setSystemFlag(FLAG_USER);
  currentAngularMode = amDegree;
  setStack("30", "0", "0", "0");
  tap("f/g");
  tap("7");
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_EQ(stack().substr(0, 4), "0.5 ") << stack();
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  _clearSystemFlag(FLAG_USER);
}

// ENTER with no source chosen makes the source "NULL": the target key loses
// what was assigned to it.
TEST_F(AssignMode, EnterWithoutSourceClearsTheTarget) {
  const std::string seven = keyString("7");
  const uint8_t key = (uint8_t)std::stoi(seven);
  itemToBeAssigned = ITM_cos;
  assignToKeyState(key, 0);
  ASSERT_EQ(kbd_usr[key].primary, ITM_cos);
  fnAssign(0);
  tap("ENTER");
  EXPECT_EQ(itemToBeAssigned, ASSIGN_CLEAR);
  EXPECT_EQ(prompt(), "ASSIGN NULL _");
  tap("7");
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_EQ(kbd_usr[key].primary, builtInLayout()[key].primary);
}

// BACKSPACE drops a chosen source; with none, the mode ends.
TEST_F(AssignMode, BackspaceStepsBack) {
  fnAssign(0);
  tap("COS");
  ASSERT_EQ(itemToBeAssigned, ITM_cos);
  tap("BACKSPACE");
  EXPECT_EQ(itemToBeAssigned, 0);
  EXPECT_EQ(calcMode, CM_ASSIGN);
  EXPECT_EQ(prompt(), "ASSIGN _ _");
  tap("BACKSPACE");
  EXPECT_EQ(calcMode, CM_NORMAL);
}

// Names typed in the mode: the source ends with ENTER or at its seventh
// glyph (a name of nothing is "NULL"), the target with ENTER; the prompt
// never turns empty on the way, which would make the next key a target.
TEST_F(AssignMode, TypingTheNames) {
  const int16_t down = keyCodeOfPrimaryItem(builtInLayout(), ITM_DOWN1);
  ASSERT_GE(down, 0);
  fnAssign(0);
  assignEnterAlpha();
  for(int16_t letter : {ITM_C, ITM_O, ITM_S}) {
    processKeyAction(letter);
    EXPECT_EQ(calcMode, CM_ASSIGN);
  }
  EXPECT_STREQ(aimBuffer, "COS");
  processKeyAction(ITM_ENTER);
  EXPECT_EQ(itemToBeAssigned, ITM_cos);
  EXPECT_EQ(prompt(), "ASSIGN COS _");

  itemToBeAssigned = 0;
  assignEnterAlpha();
  for(int16_t letter : {ITM_A, ITM_B, ITM_C, ITM_D, ITM_E, ITM_F, ITM_G}) {
    processKeyAction(letter);
  }
  EXPECT_EQ(itemToBeAssigned, ASSIGN_CLEAR) << "seven glyphs end the name";
  EXPECT_EQ(prompt(), "ASSIGN NULL _");
  EXPECT_EQ(tam.mode, 0);

  itemToBeAssigned = ITM_sin;
  assignEnterAlpha();
  for(int16_t letter : {ITM_D, ITM_O, ITM_W, ITM_N}) {
    processKeyAction(letter);
    EXPECT_NE(tamBuffer[0], 0);
  }
  processKeyAction(ITM_ENTER);
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_EQ(kbd_usr[down].primary, ITM_sin);
}
