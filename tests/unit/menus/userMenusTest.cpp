// The user's menus: creating and naming them, deleting one or all, clearing
// their slots, HOME and P.FN with their presets, assignments into the slots
// of MyMenu, MyAlpha and a user menu, their labels, and the removal of the
// assignments of what has gone.

#include "support/programTestFixture.h"
#include "support/memoryExhaustion.h"

#include "core/namedVariables.h"
#include "core/systemFlags.h"
#include "core/temporaryInformation.h"
#include "keyboard/keyboard.h"
#include "menus/dynamicMenus.h"
#include "menus/softkeyPress.h"
#include "menus/softmenus.h"
#include "menus/userMenus.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class UserMenus : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    initSoftmenuStack();
    itemToBeAssigned = 0;
  }

  void TearDown() override {
    initSoftmenuStack();
    itemToBeAssigned = 0;
  }

  static std::vector<std::string> names(void) {
    std::vector<std::string> all;
    for(uint16_t n = 0; n < numberOfUserMenus; n++) {
      all.push_back(userMenuName(n));
    }
    return all;
  }

  // The labels of a dynamic menu of slots, built afresh with it on top.
  static std::vector<std::string> labelsOf(int16_t id) {
    initSoftmenuStack();
    const int16_t row = findSoftmenuRow(id);
    pushSoftmenu(row);
    initVariableSoftmenu(row);
    std::vector<std::string> labels;
    for(int16_t n = 0; n < dynamicSoftmenu[row].numItems; n++) {
      labels.push_back(dynmenuGetLabel(n));
    }
    return labels;
  }

  static void assign(void (*to)(uint16_t), int16_t source, uint16_t position) {
    itemToBeAssigned = source;
    to(position);
  }
};

}  // namespace

TEST_F(UserMenus, CreatingChecksTheName) {
  const struct {
    const char *name;
    uint8_t     error;
  } cases[] = {
    {"ABC", ERROR_NONE},
    {"ABC", ERROR_ENTER_NEW_NAME},   // a user menu has it
    {"FCNS", ERROR_ENTER_NEW_NAME},  // a catalog menu has it
    {"ABCDEFGH", ERROR_INVALID_NAME},  // eight glyphs
    {"X2", ERROR_NONE},
  };
  for(const auto &c : cases) {
    lastErrorCode = ERROR_NONE;
    createMenu(c.name);
    EXPECT_EQ(lastErrorCode, c.error) << c.name;
  }
  EXPECT_EQ(names(), (std::vector<std::string>{"ABC", "X2"}));
  EXPECT_EQ(currentUserMenu, 0) << "a new menu is not made current";
}

TEST_F(UserMenus, NoMemoryNoMenu) {
  createMenu("ONE");
  ASSERT_EQ(numberOfUserMenus, 1);
  {
    MemoryExhaustion exhaustion(USER_MENU_BLOCKS - 1);
    lastErrorCode = ERROR_NONE;
    createMenu("TWO");
    EXPECT_EQ(lastErrorCode, ERROR_RAM_FULL);
  }
  EXPECT_EQ(names(), (std::vector<std::string>{"ONE"}));
}

// Deleting a menu moves the later ones down and keeps currentUserMenu on
// the same menu; deleting the current, last one leaves it within the list.
TEST_F(UserMenus, DeletingOneMenu) {
  for(const char *name : {"M0", "M1", "M2"}) {
    createMenu(name);
  }
  currentUserMenu = 2;
  fnDeleteMenu(1);
  EXPECT_EQ(names(), (std::vector<std::string>{"M0", "M2"}));
  EXPECT_EQ(currentUserMenu, 1);
  fnDeleteMenu(1);
  EXPECT_EQ(names(), (std::vector<std::string>{"M0"}));
  EXPECT_LT(currentUserMenu, numberOfUserMenus);
  lastErrorCode = ERROR_NONE;
  fnDeleteMenu(5);
  EXPECT_EQ(lastErrorCode, ERROR_CANNOT_DELETE_PREDEF_ITEM);
  fnDeleteMenu(0);
  EXPECT_EQ(numberOfUserMenus, 0);
  EXPECT_EQ(userMenus, nullptr);
}

// HOME holds its preset, by the catalog names of its items; opening HOME
// makes it when it is missing.
TEST_F(UserMenus, HomeAndPfnHoldTheirPresets) {
  ASSERT_TRUE(createHOME());
  ASSERT_TRUE(createPFN());
  EXPECT_EQ(names(), (std::vector<std::string>{"HOME", "P.FN"}));
  for(int slot = 0; slot < USER_MENU_SLOTS; slot++) {
    EXPECT_EQ(userMenus[0].menuItem[slot].item, menu_HOME[slot]) << slot;
    EXPECT_EQ(userMenus[1].menuItem[slot].item, menu_MyPFN[slot]) << slot;
  }
  currentUserMenu = 0;
  const std::vector<std::string> labels = labelsOf(-MNU_DYNAMIC);
  ASSERT_EQ(labels.size(), 18u);
  EXPECT_EQ(labels[2], indexOfItems[ITM_XFACT].itemCatalogName);
  EXPECT_EQ(labels[0], indexOfItems[ITM_op_j].itemSoftmenuName);
  EXPECT_EQ(labels[15], indexOfItems[MNU_EE].itemCatalogName);

  fnDeleteUserMenus(CONFIRMED);
  createMenu("MINE");
  initSoftmenuStack();
  showSoftmenu(-MNU_HOME);
  EXPECT_EQ(currentMenu(), -MNU_HOME);
  EXPECT_GE(findUserMenu("HOME"), 0);
}

TEST_F(UserMenus, DeleteAllAndClearAll) {
  createMenu("ABC");
  createMenu("DEF");
  currentUserMenu = 0;
  assign(assignToUserMenu, ITM_SQUARE, 4);
  fnDeleteUserMenus(CONFIRMED);
  EXPECT_EQ(names(), (std::vector<std::string>{"HOME", "P.FN"}));
  EXPECT_EQ(temporaryInformation, TI_DEL_ALL_MENUS);
  EXPECT_EQ(userMenus[0].menuItem[0].item, menu_HOME[0]);

  createMenu("ABC");
  currentUserMenu = 2;
  assign(assignToUserMenu, ITM_SQUARE, 4);
  currentUserMenu = 0;
  assign(assignToUserMenu, ITM_SQUARE, 0);
  fnClearUserMenus(CONFIRMED);
  EXPECT_EQ(names(), (std::vector<std::string>{"HOME", "P.FN", "ABC"}));
  EXPECT_EQ(temporaryInformation, TI_CLEAR_ALL_MENUS);
  EXPECT_EQ(userMenus[2].menuItem[4].item, 0);
  EXPECT_EQ(userMenus[0].menuItem[0].item, menu_HOME[0]) << "HOME filled again";
}

// Each kind of source lands in a slot as its item and argument; a slot
// above 17 takes nothing; the labels show arguments or item names.
TEST_F(UserMenus, AssigningEachKindOfSource) {
  loadProgramMemory(steps({label("PRG"), END_STEP}));
  allocateNamedVariable("VV", dtReal34, REAL34_SIZE_IN_BLOCKS);
  createMenu("UM");
  const calcRegister_t prg = findNamedLabel("PRG");
  ASSERT_NE(prg, INVALID_VARIABLE);
  const struct {
    int16_t     source;
    int16_t     item;
    const char *argument;
    std::string label;
  } cases[] = {
    {ITM_SQUARE, ITM_SQUARE, "", indexOfItems[ITM_SQUARE].itemCatalogName},
    {-MNU_EXP, -MNU_EXP, "", indexOfItems[MNU_EXP].itemCatalogName},
    {(int16_t)(ASSIGN_LABELS + prg - FIRST_LABEL), ITM_XEQ, "PRG", "PRG"},
    {(int16_t)(ASSIGN_NAMED_VARIABLES + 0), ITM_RCL, "VV", "VV"},
    {(int16_t)(ASSIGN_RESERVED_VARIABLES + RESERVED_VARIABLE_ACC - FIRST_RESERVED_VARIABLE), ITM_RCL, "ACC", "ACC"},
    {(int16_t)(ASSIGN_USER_MENU - 0), -MNU_DYNAMIC, "UM", "UM"},
  };
  for(size_t i = 0; i < std::size(cases); i++) {
    assign(assignToMyMenu, cases[i].source, (uint16_t)i);
    EXPECT_EQ(userMenuItems[i].item, cases[i].item) << i;
    EXPECT_STREQ(userMenuItems[i].argumentName, cases[i].argument) << i;
  }
  const std::vector<std::string> labels = labelsOf(-MNU_MyMenu);
  ASSERT_EQ(labels.size(), 18u);
  for(size_t i = 0; i < std::size(cases); i++) {
    EXPECT_EQ(labels[i], cases[i].label) << i;
  }
  EXPECT_EQ(labels[6], "");

  assign(assignToMyMenu, ASSIGN_CLEAR, 1);
  EXPECT_EQ(userMenuItems[1].item, 0);
  const std::vector<userMenuItem_t> before(userMenuItems, userMenuItems + USER_MENU_SLOTS);
  assign(assignToMyMenu, ITM_SQUARE, 18);
  EXPECT_EQ(memcmp(before.data(), userMenuItems, sizeof(userMenuItems)), 0);
  EXPECT_EQ(cachedDynamicMenu, 0);
}

// A menu of empty slots, or of NOP only, has no labels at all.
TEST_F(UserMenus, EmptySlotsGiveNoLabels) {
  EXPECT_TRUE(labelsOf(-MNU_MyAlpha).empty());
  assign(assignToMyAlpha, ITM_NOP, 3);
  EXPECT_TRUE(labelsOf(-MNU_MyAlpha).empty());
  assign(assignToMyAlpha, ITM_SQUARE, 3);
  EXPECT_EQ(labelsOf(-MNU_MyAlpha).size(), 18u);
}

// Deleting a user menu clears its assignments wherever they are, and the
// menu list follows the user menus.
TEST_F(UserMenus, DeletedMenusLeaveNoAssignments) {
  createMenu("AB");
  createMenu("CD");
  assign(assignToMyMenu, ASSIGN_USER_MENU - 0, 2);
  assign(assignToMyAlpha, ASSIGN_USER_MENU - 1, 5);
  currentUserMenu = 1;
  assign(assignToUserMenu, ASSIGN_USER_MENU - 0, 7);
  fnDeleteMenu(0);
  EXPECT_EQ(userMenuItems[2].item, 0);
  EXPECT_STREQ(userMenuItems[2].argumentName, "");
  EXPECT_EQ(userMenus[0].menuItem[7].item, 0);
  EXPECT_EQ(userAlphaItems[5].item, -MNU_DYNAMIC) << "CD stays";
  EXPECT_STREQ(userAlphaItems[5].argumentName, "CD");

  initSoftmenuStack();
  const int16_t row = findSoftmenuRow(-MNU_MENUS);
  pushSoftmenu(row);
  initVariableSoftmenu(row);
  bool listed = false, gone = false;
  for(int16_t n = 0; n < dynamicSoftmenu[row].numItems; n++) {
    listed = listed || strcmp(dynmenuGetLabel(n), "CD") == 0;
    gone = gone || strcmp(dynmenuGetLabel(n), "AB") == 0;
  }
  EXPECT_TRUE(listed);
  EXPECT_FALSE(gone);
}

// The XEQ of a deleted label goes from MyMenu and from a user menu; the XEQ
// of another label stays.
TEST_F(UserMenus, RemovingTheAssignmentsOfALabel) {
  loadProgramMemory(steps({label("AB"), END_STEP, label("CD"), END_STEP}));
  createMenu("UM");
  const int16_t ab = (int16_t)(ASSIGN_LABELS + findNamedLabel("AB") - FIRST_LABEL);
  const int16_t cd = (int16_t)(ASSIGN_LABELS + findNamedLabel("CD") - FIRST_LABEL);
  assign(assignToMyMenu, ab, 0);
  assign(assignToMyMenu, cd, 1);
  currentUserMenu = 0;
  assign(assignToUserMenu, ab, 17);
  itemToBeAssigned = 77;
  removeUserItemAssignments(ITM_XEQ, "AB");
  EXPECT_EQ(itemToBeAssigned, 77);
  EXPECT_EQ(userMenuItems[0].item, 0);
  EXPECT_EQ(userMenus[0].menuItem[17].item, 0);
  EXPECT_EQ(userMenuItems[1].item, ITM_XEQ);
  EXPECT_STREQ(userMenuItems[1].argumentName, "CD");
  removeUserItemAssignments(ITM_XEQ, "");  // every program
  EXPECT_EQ(userMenuItems[1].item, 0);
}

// A user menu is found by its name and opens as the dynamic row with its own
// index; HOME shown through that row answers as HOME.
TEST_F(UserMenus, OpeningAUserMenuByName) {
  createMenu("A1");
  createMenu("B2");
  currentUserMenu = 0;
  menuPageNumber = 1;
  const uint16_t found = findMenu("B2");
  ASSERT_EQ(found, MNU_DYNAMIC);
  fnOpenMenu(found);
  EXPECT_EQ(currentMenu(), -MNU_DYNAMIC);
  EXPECT_EQ(currentUserMenu, 1);
  EXPECT_EQ(softmenuStack[0].userMenuId, 1);
  EXPECT_EQ(findMenu("C3"), LAST_ITEM);

  ASSERT_TRUE(createHOME());
  initSoftmenuStack();
  showSoftmenu(-MNU_HOME);
  EXPECT_EQ(currentMenu(), -MNU_HOME);
  EXPECT_EQ(userMenuName(currentUserMenu), std::string("HOME"));
}

// Deleting a program takes the XEQ of its labels out of the slots, those of
// other programs stay; deleting all programs takes every XEQ.
TEST_F(UserMenus, DeletedProgramsLeaveNoAssignments) {
  loadProgramMemory(steps({label("AB"), label("AC"), END_STEP, label("CD"), END_STEP}));
  for(const char *name : {"AB", "AC", "CD"}) {
    itemToBeAssigned = (int16_t)(ASSIGN_LABELS + findNamedLabel(name) - FIRST_LABEL);
    assignToMyMenu(name[1] == 'B' ? 0 : name[1] == 'C' ? 1 : 2);
  }
  ASSERT_STREQ(userMenuItems[2].argumentName, "CD");
  goToPgmStep(1, 1);
  _clearProgram();
  EXPECT_EQ(userMenuItems[0].item, 0);
  EXPECT_EQ(userMenuItems[1].item, 0);
  EXPECT_EQ(userMenuItems[2].item, ITM_XEQ);
  EXPECT_STREQ(userMenuItems[2].argumentName, "CD");
  fnClPAll(CONFIRMED);
  EXPECT_EQ(userMenuItems[2].item, 0);
}

// A softkey of MyMenu, MyAlpha or a user menu gives the item of its slot:
// the XEQ of a label with the label to read, a user menu to show; in P.FN
// g F1 is EDIT.
TEST_F(UserMenus, SoftkeysGiveTheItemsOfTheSlots) {
  loadProgramMemory(steps({label("AB"), END_STEP}));
  createMenu("UM");
  createMenu("VN");
  assign(assignToMyMenu, ITM_SQUARE, 0);
  assign(assignToMyMenu, (int16_t)(ASSIGN_LABELS + findNamedLabel("AB") - FIRST_LABEL), 7);
  assign(assignToMyMenu, ASSIGN_USER_MENU - 1, 2);
  assign(assignToMyAlpha, ITM_10x, 5);
  _setSystemFlag(FLAG_BASE_MYM);
  labelsOf(-MNU_MyMenu);
  currentUserMenu = 0;
  const struct {
    const char *key;
    bool        f;
    int16_t     item;
  } cases[] = {{"1", false, ITM_SQUARE}, {"2", true, ITM_XEQ}, {"4", false, ITM_NOP}, {"1", true, ITM_NOP}};
  for(const auto &c : cases) {
    EXPECT_EQ(determineFunctionKeyItem_Pelmo(c.key, c.f, false), c.item) << c.key << (c.f ? " f" : "");
  }
  EXPECT_EQ(determineFunctionKeyItem_Pelmo("2", true, false), ITM_XEQ);
  EXPECT_STREQ(dynmenuGetLabel(dynamicMenuItem), "AB");
  EXPECT_EQ(determineFunctionKeyItem_Pelmo("3", false, false), -MNU_DYNAMIC);
  EXPECT_EQ(currentUserMenu, 1) << "VN is the menu to show";
  labelsOf(-MNU_MyAlpha);
  EXPECT_EQ(determineFunctionKeyItem_Pelmo("6", false, false), ITM_10x);

  ASSERT_TRUE(createPFN());
  initSoftmenuStack();
  showSoftmenu(-MNU_PFN);
  ASSERT_EQ(currentMenu(), -MNU_PFN);
  EXPECT_EQ(determineFunctionKeyItem_Pelmo("1", false, true), ITM_EDIT);
  EXPECT_EQ(determineFunctionKeyItem_Pelmo("1", false, false), ITM_LBL);
  _clearSystemFlag(FLAG_BASE_MYM);
}

// OPENM of the user-menu row with a name that matches no user menu opens
// nothing and says so.
TEST_F(UserMenus, OpeningAnUnknownUserMenuIsRefused) {
  createMenu("A1");
  createMenu("B2");
  currentUserMenu = 1;
  menuPageNumber = 1;
  snprintf(tmpString, TMP_STR_LENGTH, "%s", "C3");
  lastErrorCode = ERROR_NONE;
  fnOpenMenu(MNU_DYNAMIC);
  EXPECT_EQ(lastErrorCode, ERROR_UNDEF_MENU);
  EXPECT_EQ(currentMenu(), -MNU_MyMenu);
  EXPECT_EQ(currentUserMenu, 1);
}
