// Keyboard layout management: choosing each model, the key reset, the NRM
// key between the layouts and the N-key items, the f-shifted menu of the
// combined shift key, and the messages that report each choice.
#include "settings/keysManagement.h"

#include "support/calculatorFixture.h"

#include "core/flags.h"
#include "core/items.h"
#include "core/temporaryInformation.h"
#include "keyboard/calculatorEntry.h"
#include "keyboard/keyboard.h"
#include "keyboard/keyboardLayouts.h"
#include "menus/keyAssignments.h"
#include "menus/softmenus.h"
#include "menus/userMenus.h"

#include <vector>

#include <cstring>
#include <string>

namespace {

class KeysManagementTest : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    setModel(USER_Pelmo);
  }
  void TearDown() override {
    setModel(USER_Fyrelf_g);
    CalculatorTest::TearDown();
  }
  // The model with its keys reset, FLAG_USER clear and no error pending.
  static void setModel(uint8_t model) {
    calcModel = model;
    resetUserLayout();
    Norm_Key_00.func = 0;
    Norm_Key_00.funcParam[0] = 0;
    Norm_Key_00.used = false;
    clearSystemFlag(FLAG_USER);
    initUserKeyArgument();
    lastErrorCode = 0;
    temporaryInformation = TI_NO_INFO;
    errorMessage[0] = 0;
  }
};

// Each model item, run as an item: the model's table in kbd_usr byte for
// byte (even after the user layout was changed), FLAG_USER clear, the NRM
// key's default, the triple presses and the model's message.
TEST_F(KeysManagementTest, everyModelItemSelectsItsLayout) {
  static const struct {
    int16_t          item;
    uint8_t          model;
    const calcKey_t *table;
    int16_t          nrmDefault;
    bool             homeTriple;
    const char      *message;   // nullptr: none
  } cases[] = {
    {ITM_USER_Pelmo,      USER_Pelmo,      kbd_std_Pelmo,      ITM_SIGMAPLUS, true,  "Pelmo: Classic single shift (Oxmor/Oxmorn base)"},
    {ITM_USER_Oxmor,      USER_Oxmor,      kbd_std_Oxmor,      ITM_SIGMAPLUS, true,  "Oxmor: Final Compatibility layout"},
    {ITM_USER_Fyrel,      USER_Fyrelf_g,   kbd_std_Fyrelf_g,   -1,            true,  "Fyrelv0 L.Shift is f, R.Shift is g"},
    {ITM_USER_Fyrelf_g,   USER_Fyrelf_g,   kbd_std_Fyrelf_g,   -1,            true,  "Fyrelv0 L.Shift is f, R.Shift is g"},
    {ITM_USER_Fyrelbk_fg, USER_Fyrelbk_fg, kbd_std_Fyrelbk_fg, 0,             false, "Fyrelv3 L.Shift is \xa5\xa2, R.Shift is \xa9\xf1"},
    {ITM_USER_Fyrelfg_bk, USER_Fyrelfg_bk, kbd_std_Fyrelfg_bk, 0,             true,  "Fyrelv1 L.Shift is \xa9\xf1, R.Shift is \xa5\xa2"},
    {ITM_USER_Fyrelfg_g,  USER_Fyrelfg_g,  kbd_std_Fyrelfg_g,  -1,            true,  "Fyrelv2 L.Shift is \xa9\xf1, R.Shift is g"},
    {ITM_USER_Ilvo,       USER_Ilvo,       kbd_std_Ilvo,       -1,            true,  nullptr},
    {ITM_USER_Mofra,      USER_Mofra,      kbd_std_Mofra,      -1,            true,  nullptr},
    {ITM_USER_Yelt,       USER_Yelt,       kbd_std_Yelt,       -1,            true,  nullptr},
    {ITM_USER_Zarn,       USER_Zarn,       kbd_std_Zarn,       -1,            true,  nullptr},
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(indexOfItems[c.item].itemCatalogName);
    setModel(c.model == USER_Pelmo ? USER_Zarn : USER_Pelmo);
    kbd_usr[3].primary = ITM_SNAP;
    Norm_Key_00.used = true;
    setSystemFlag(FLAG_USER);
    if(c.homeTriple) {
      setSystemFlag(FLAG_MYM_TRIPLE);
    }
    else {
      setSystemFlag(FLAG_HOME_TRIPLE);
    }
    runFunction(c.item);
    EXPECT_EQ(lastErrorCode, 0);
    EXPECT_EQ(calcModel, c.model);
    EXPECT_EQ(memcmp(kbd_usr, c.table, sizeof(kbd_usr)), 0);
    EXPECT_FALSE(getSystemFlag(FLAG_USER));
    EXPECT_EQ(Norm_Key_00.func, c.nrmDefault);
    EXPECT_FALSE(Norm_Key_00.used);
    EXPECT_EQ(getSystemFlag(FLAG_HOME_TRIPLE) != 0, c.homeTriple);
    EXPECT_EQ(getSystemFlag(FLAG_MYM_TRIPLE) != 0, !c.homeTriple);
    if(c.message != nullptr) {
      EXPECT_EQ(temporaryInformation, TI_KEYS);
      EXPECT_STREQ(errorMessage, c.message);
    }
    else {
      EXPECT_EQ(temporaryInformation, TI_NO_INFO);
    }
  }
}

// KEYS.R keeps the model, restores its table and reports the reset.
TEST_F(KeysManagementTest, keyResetRestoresTheModelsTable) {
  setModel(USER_Yelt);
  kbd_usr[32].primary = ITM_SNAP;
  setSystemFlag(FLAG_USER);
  runFunction(ITM_USER_KRESET);
  EXPECT_EQ(calcModel, USER_Yelt);
  EXPECT_EQ(memcmp(kbd_usr, kbd_std_Yelt, sizeof(kbd_usr)), 0);
  EXPECT_FALSE(getSystemFlag(FLAG_USER));
  EXPECT_STREQ(errorMessage, "Key assignments cleaned");
}

// The N-key items by model: the item the NRM key gets, whether it differs
// from the key's own item, and the error on the models without NRM key.
TEST_F(KeysManagementTest, nKeyItemsByModel) {
  static const struct {
    uint8_t model;
    int16_t item;
    int16_t func;   // expected Norm_Key_00.func; -2: unchanged
    bool    used;
    uint8_t error;
  } cases[] = {
    {USER_Pelmo,      ITM_N_KEY_SIGMA, ITM_SIGMAPLUS, false, 0},
    {USER_Pelmo,      ITM_N_KEY_SNAP,  ITM_SNAP,      true,  0},
    {USER_Pelmo,      ITM_N_KEY_NIL,   0,             true,  0},
    {USER_Oxmor,      ITM_N_KEY_FGSH,  KEY_fg,        true,  0},
    {USER_Oxmor,      ITM_N_KEY_op_j_pol, ITM_op_j_pol, true, 0},
    {USER_Fyrelbk_fg, ITM_N_KEY_NIL,   0,             false, 0},
    {USER_Fyrelbk_fg, ITM_N_KEY_SNAP,  ITM_SNAP,      true,  0},
    {USER_Fyrelfg_bk, ITM_N_KEY_Rup,   ITM_Rup,       true,  0},
    {USER_Fyrelf_g,   ITM_N_KEY_SNAP,  -2,            false, ERROR_CANNOT_ASSIGN_HERE},
    {USER_Fyrelfg_g,  ITM_N_KEY_DRG,   -2,            false, ERROR_CANNOT_ASSIGN_HERE},
    {USER_Yelt,       ITM_N_KEY_XFACT, -2,            false, ERROR_CANNOT_ASSIGN_HERE},
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.model) + " " + std::to_string(c.item));
    setModel(c.model);
    Norm_Key_00.func = 1234;
    Norm_Key_00.used = true;
    setSystemFlag(FLAG_USER);
    calcKey_t before[KEYS_IN_LAYOUT];
    memcpy(before, kbd_usr, sizeof(before));
    runFunction(c.item);
    EXPECT_EQ(lastErrorCode, c.error);
    EXPECT_EQ(Norm_Key_00.func, c.func == -2 ? 1234 : c.func);
    EXPECT_EQ(Norm_Key_00.used, c.used);
    EXPECT_EQ(memcmp(kbd_usr, before, sizeof(before)), 0) << "the user layout stays";
    EXPECT_EQ(getSystemFlag(FLAG_USER) != 0, c.error != 0) << "the built-in layout is active again after a change";
  }
}

// After N-key SNAP on the bk_fg layout the blank key 10 runs SNAP.
TEST_F(KeysManagementTest, blankNrmKeyRunsItsNewFunction) {
  setModel(USER_Fyrelbk_fg);
  resetKeyboardState();
  EXPECT_EQ(determineItem("10"), 0);
  runFunction(ITM_N_KEY_SNAP);
  resetKeyboardState();
  EXPECT_EQ(determineItem("10"), ITM_SNAP);
  resetKeyboardState();
}

// N→U puts the NRM function (with its argument) on the user layout and turns
// it on; U→N takes it back, also after an assignment to that key.
TEST_F(KeysManagementTest, nrmFunctionBetweenTheLayouts) {
  setModel(USER_Pelmo);
  runFunction(ITM_USER_KRESET);
  runFunction(ITM_FROM_USER);
  EXPECT_EQ(lastErrorCode, 0);
  EXPECT_EQ(Norm_Key_00.func, ITM_SIGMAPLUS);
  EXPECT_FALSE(Norm_Key_00.used);
  EXPECT_FALSE(getSystemFlag(FLAG_USER));

  // an assignment of XEQ with its label to key 0 of the user layout
  kbd_usr[0].primary = ITM_XEQ;
  ASSERT_TRUE(setUserKeyArgument(0, "PRG1"));
  runFunction(ITM_FROM_USER);
  EXPECT_EQ(Norm_Key_00.func, ITM_XEQ);
  EXPECT_TRUE(Norm_Key_00.used);
  EXPECT_STREQ(std::string(Norm_Key_00.funcParam, strnlen(Norm_Key_00.funcParam, sizeof(Norm_Key_00.funcParam))).c_str(), "PRG1");

  // an item without argument takes none along
  kbd_usr[0].primary = ITM_SNAP;
  runFunction(ITM_FROM_USER);
  EXPECT_EQ(Norm_Key_00.func, ITM_SNAP);
  EXPECT_EQ(Norm_Key_00.funcParam[0], 0);

  // and back: the user layout gets the function, and its argument
  Norm_Key_00.func = ITM_RCL;
  memcpy(Norm_Key_00.funcParam, "ABC", 4);
  kbd_usr[0].primary = ITM_SIGMAPLUS;
  ASSERT_TRUE(setUserKeyArgument(0, ""));
  runFunction(ITM_TO_USER);
  EXPECT_EQ(lastErrorCode, 0);
  EXPECT_EQ(kbd_usr[0].primary, ITM_RCL);
  EXPECT_STREQ(userKeyArgument(0), "ABC");
  EXPECT_TRUE(getSystemFlag(FLAG_USER));
}

// N→U and U→N on models without NRM key fail and change no layout.
TEST_F(KeysManagementTest, nrmTransfersFailWithoutNrmKey) {
  for(uint8_t model : {USER_Fyrelf_g, USER_Fyrelfg_g, USER_Ilvo, USER_Zarn}) {
    for(int16_t item : {ITM_TO_USER, ITM_FROM_USER}) {
      SCOPED_TRACE(std::to_string(model) + " " + std::to_string(item));
      setModel(model);
      Norm_Key_00.func = ITM_SNAP;
      Norm_Key_00.used = true;
      calcKey_t before[KEYS_IN_LAYOUT];
      memcpy(before, kbd_usr, sizeof(before));
      runFunction(item);
      EXPECT_EQ(lastErrorCode, ERROR_CANNOT_ASSIGN_HERE);
      EXPECT_FALSE(Norm_Key_00.used);
      EXPECT_EQ(Norm_Key_00.func, ITM_SNAP);
      EXPECT_EQ(memcmp(kbd_usr, before, sizeof(before)), 0);
      EXPECT_FALSE(getSystemFlag(FLAG_USER));
    }
  }
}

// The menu on the f-shifted combined shift key: key 27 of the Pelmo
// models, 11 of bk_fg, 10 of fg_bk and fg_g; nothing on the others.
TEST_F(KeysManagementTest, longPressMenuOnTheCombinedShiftKey) {
  static const struct { uint8_t model; int key; } cases[] = {
    {USER_Pelmo, 27}, {USER_Oxmor, 27}, {USER_Fyrelbk_fg, 11}, {USER_Fyrelfg_bk, 10}, {USER_Fyrelfg_g, 10},
    {USER_Fyrelf_g, -1}, {USER_Ilvo, -1}, {USER_Mofra, -1}, {USER_Yelt, -1}, {USER_Zarn, -1}, {66, -1},
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.model));
    setModel(USER_Pelmo);
    calcKey_t expected[KEYS_IN_LAYOUT];
    memcpy(expected, kbd_usr, sizeof(expected));
    if(c.key >= 0) {
      expected[c.key].fShifted = -MNU_HOME;
    }
    setLongPressFg(c.model, -MNU_HOME);
    EXPECT_EQ(memcmp(kbd_usr, expected, sizeof(expected)), 0);
  }
}

// The messages by id; an id without row shows nothing.
TEST_F(KeysManagementTest, messagesById) {
  EXPECT_EQ(searchMsg(USER_Pelmo), 0);
  EXPECT_EQ(searchMsg(100), NUMBER_OF_LAYOUT_MESSAGES - 1);
  EXPECT_EQ(searchMsg(USER_Zarn), NUMBER_OF_LAYOUT_MESSAGES);
  for(const layoutMessage_t &row : indexOfMsgs) {
    EXPECT_EQ(searchMsg(row.id), &row - indexOfMsgs) << "ids are unique";
  }
  fnShowVersion(ITM_RIBBON_SAV2);
  EXPECT_EQ(temporaryInformation, TI_KEYS);
  EXPECT_STREQ(errorMessage, "MyMenu primary F-key save/load ribbon 2");
  temporaryInformation = TI_NO_INFO;
  errorMessage[0] = 0;
  fnShowVersion(USER_Yelt);
  EXPECT_EQ(temporaryInformation, TI_NO_INFO);
  EXPECT_STREQ(errorMessage, "");
}

// The start-up after the restore: a layout of the command line selects its
// model; a model that is no Fyrel layout has its keys reset; a Fyrel layout
// kept from the backup keeps the user's keys; a code that names no model
// gets the Pelmo table.
TEST_F(KeysManagementTest, startUpSelectsTheLayoutThroughTheManagement) {
  testing::internal::CaptureStdout();
  setModel(USER_Fyrelf_g);
  kbd_usr[4].primary = ITM_SNAP;
  EXPECT_TRUE(entryApplyCommandLineLayout(USER_Zarn, false));
  EXPECT_EQ(calcModel, USER_Zarn);
  EXPECT_EQ(memcmp(kbd_usr, kbd_std_Zarn, sizeof(kbd_usr)), 0);
  EXPECT_FALSE(getSystemFlag(FLAG_USER));

  setModel(USER_Fyrelbk_fg);
  kbd_usr[4].primary = ITM_SNAP;
  EXPECT_FALSE(entryApplyCommandLineLayout(0xFF, false));
  EXPECT_EQ(kbd_usr[4].primary, ITM_SNAP) << "the backup's keys stay";

  setModel(USER_Oxmor);
  kbd_usr[4].primary = ITM_SNAP;
  EXPECT_TRUE(entryApplyCommandLineLayout(0xFF, false));
  EXPECT_EQ(memcmp(kbd_usr, kbd_std_Oxmor, sizeof(kbd_usr)), 0);

  calcModel = 99;
  kbd_usr[4].primary = ITM_SNAP;
  EXPECT_TRUE(entryApplyCommandLineLayout(0xFF, false));
  EXPECT_EQ(calcModel, 99);
  EXPECT_EQ(memcmp(kbd_usr, kbd_std_Pelmo, sizeof(kbd_usr)), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Restoring ribbon to Fyrel due to calculator model change.\n"), std::string::npos);
  EXPECT_NE(out.find("Resetting keys due to incompatible layout.\n"), std::string::npos);
}

// A choice that is no item's does nothing.
TEST_F(KeysManagementTest, otherChoicesDoNothing) {
  setModel(USER_Ilvo);
  kbd_usr[5].primary = ITM_SNAP;
  calcKey_t before[KEYS_IN_LAYOUT];
  memcpy(before, kbd_usr, sizeof(before));
  for(uint16_t choice : {0, 31, 66, 2505, 2516}) {
    fnKeysManagement(choice);
    EXPECT_EQ(calcModel, USER_Ilvo);
    EXPECT_EQ(memcmp(kbd_usr, before, sizeof(before)), 0);
    EXPECT_EQ(temporaryInformation, TI_NO_INFO);
  }
}

} // namespace

// The ribbon items and the MyMenu and MyAlpha resets, through the layout
// management: a ribbon fills the unshifted row of MyMenu (the f and g rows
// kept) and shows MyMenu; M.R and Mya.R empty their menus; the first
// personal profile takes the Pelmo ribbon and four slots of its own.
TEST_F(KeysManagementTest, ribbonsAndMenuResetsFillMyMenu) {
  const struct {
    int16_t              item;
    std::vector<int16_t> first;
  } ribbons[] = {
    {ITM_RIBBON_Pelmo,   {ITM_DRG, ITM_YX, ITM_SQUARE, ITM_10x, ITM_EXP, ITM_op_j_pol}},
    {ITM_RIBBON_FyrelPL, {ITM_TIMER, ITM_DSP, ITM_DREAL, ITM_FF, -MNU_LOOP, -MNU_TEST}},
    {ITM_RIBBON_SAV2,    {ITM_SYSTEM2, ITM_ACTUSB, ITM_WRITEP, ITM_READP, ITM_SAVEST, ITM_LOADST}},
    {ITM_RIBBON_ENG,     {-MNU_CPX, -MNU_MATX, ITM_CONSTpi, ITM_op_j, ITM_EXP, -MNU_TRG_Pelmo}},
  };
  for(const auto &r : ribbons) {
    SCOPED_TRACE(indexOfItems[r.item].itemCatalogName);
    for(int i = 0; i < USER_MENU_SLOTS; i++) {
      userMenuItems[i].item = ITM_cos;
    }
    reallyRunFunction(r.item, indexOfItems[r.item].param);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    std::vector<int16_t> first, rest;
    for(int i = 0; i < 6; i++) {
      first.push_back(userMenuItems[i].item);
    }
    EXPECT_EQ(first, r.first);
    for(int i = 6; i < 18; i++) {
      EXPECT_EQ(userMenuItems[i].item, ITM_cos) << i;
    }
    EXPECT_EQ(currentMenu(), -MNU_MyMenu);
  }
  reallyRunFunction(ITM_USER_MRESET, indexOfItems[ITM_USER_MRESET].param);
  for(int i = 0; i < USER_MENU_SLOTS; i++) {
    EXPECT_EQ(userMenuItems[i].item, 0) << i;
  }
  for(int i = 0; i < USER_MENU_SLOTS; i++) {
    userAlphaItems[i].item = ITM_cos;
  }
  reallyRunFunction(ITM_USER_ARESET, indexOfItems[ITM_USER_ARESET].param);
  for(int i = 0; i < USER_MENU_SLOTS; i++) {
    EXPECT_EQ(userAlphaItems[i].item, 0) << i;
  }

  setStack("2", "3", "0", "0");
  reallyRunFunction(ITM_SetZorb, NOPARAM);
  std::vector<int16_t> first;
  for(int i = 0; i < 6; i++) {
    first.push_back(userMenuItems[i].item);
  }
  EXPECT_EQ(first, (std::vector<int16_t>{ITM_DRG, ITM_YX, ITM_SQUARE, ITM_10x, ITM_EXP, ITM_op_j_pol}));
  EXPECT_EQ(userMenuItems[6].item, -MNU_EE);
  EXPECT_EQ(userMenuItems[9].item, ITM_DREAL);
  EXPECT_EQ(userMenuItems[10].item, -MNU_RIBBONS);
  EXPECT_EQ(userMenuItems[11].item, ITM_op_j_pol);
}
