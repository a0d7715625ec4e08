// The ribbons of MyMenu, the resets of MyMenu and MyAlpha, and what DELall
// leaves of the user's menus and key names.

#include "support/programTestFixture.h"

#include "core/flags.h"
#include "keyboard/keyboard.h"
#include "keyboard/keyboardLayouts.h"
#include "menus/keyAssignments.h"
#include "menus/ribbons.h"
#include "menus/softkeyPress.h"
#include "menus/userMenus.h"
#include "settings/reset.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Ribbons : public ProgramTest {
protected:
  void TearDown() override {
    calcModel = USER_Pelmo;
    itemToBeAssigned = 0;
  }

  static std::vector<int16_t> row(const userMenuItem_t *slots, int first) {
    std::vector<int16_t> items;
    for(int i = first; i < first + 6; i++) {
      items.push_back(slots[i].item);
    }
    return items;
  }

  static void fill(userMenuItem_t *slots, int16_t item) {
    for(int i = 0; i < USER_MENU_SLOTS; i++) {
      slots[i].item = item;
    }
  }
};

}  // namespace

// A ribbon fills the unshifted row and leaves the f and g rows; the ENG
// ribbon takes the form of the layout; ribbon 0 empties the whole menu.
TEST_F(Ribbons, ARibbonFillsTheFirstRow) {
  const struct {
    uint8_t              model;
    uint16_t             ribbon;
    std::vector<int16_t> first;
  } cases[] = {
    {USER_Fyrelf_g, ITM_RIBBON_ENG, {ITM_op_j, -MNU_CPX, ITM_CONSTpi, -MNU_MATX, -MNU_TRG_Fyrel, ITM_EXP}},
    {USER_Pelmo, ITM_RIBBON_ENG, {-MNU_CPX, -MNU_MATX, ITM_CONSTpi, ITM_op_j, ITM_EXP, -MNU_TRG_Pelmo}},
    {USER_Pelmo, ITM_RIBBON_FyrelPL, {ITM_TIMER, ITM_DSP, ITM_DREAL, ITM_FF, -MNU_LOOP, -MNU_TEST}},
    {USER_Pelmo, ITM_RIBBON_SAV2, {ITM_SYSTEM2, ITM_ACTUSB, ITM_WRITEP, ITM_READP, ITM_SAVEST, ITM_LOADST}},
    {USER_Pelmo, ITM_sin, {0, 0, 0, 0, 0, 0}},   // no ribbon: the row is emptied
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(c.ribbon);
    calcModel = c.model;
    fill(userMenuItems, ITM_cos);
    clearSystemFlag(FLAG_BASE_MYM);
    itemToBeAssigned = ITM_LN;
    fnRESET_MyM(c.ribbon);
    EXPECT_EQ(row(userMenuItems, 0), c.first);
    EXPECT_EQ(row(userMenuItems, 6), std::vector<int16_t>(6, ITM_cos));
    EXPECT_EQ(row(userMenuItems, 12), std::vector<int16_t>(6, ITM_cos));
    EXPECT_TRUE(getSystemFlag(FLAG_BASE_MYM));
    EXPECT_EQ(itemToBeAssigned, ITM_LN) << "a source being assigned stays";
  }
  fnRESET_MyM(0);
  for(int i = 0; i < USER_MENU_SLOTS; i++) {
    EXPECT_EQ(userMenuItems[i].item, 0) << i;
  }
  fill(userAlphaItems, ITM_cos);
  fnRESET_Mya();
  for(int i = 0; i < USER_MENU_SLOTS; i++) {
    EXPECT_EQ(userAlphaItems[i].item, 0) << i;
  }
}

// DELall: MyMenu has the model's ribbon, MyAlpha and the keys are empty,
// and the old table of key names is given back, not left taken.
TEST_F(Ribbons, DeleteAllLeavesTheRibbonAndNoKeyNames) {
  calcModel = USER_Pelmo;   // whose ribbon is M.Pelmo
  loadProgramMemory(steps({label("AB"), END_STEP}));
  fnClAll(CONFIRMED);
  const uint32_t freeAfterFirst = getFreeRamMemory();
  loadProgramMemory(steps({label("AB"), END_STEP}));
  itemToBeAssigned = (int16_t)(ASSIGN_LABELS + findNamedLabel("AB") - FIRST_LABEL);
  ASSERT_TRUE(assignToKeyState(21, 0));
  fill(userAlphaItems, ITM_cos);
  itemToBeAssigned = 0;
  fnClAll(CONFIRMED);
  EXPECT_EQ(row(userMenuItems, 0), (std::vector<int16_t>{ITM_DRG, ITM_YX, ITM_SQUARE, ITM_10x, ITM_EXP, ITM_op_j_pol}));
  EXPECT_EQ(row(userAlphaItems, 0), std::vector<int16_t>(6, 0));
  EXPECT_EQ(userKeyLabelSize, 223);
  EXPECT_STREQ(userKeyArgument(21 * 6), "");
  EXPECT_EQ(kbd_usr[21].primary, builtInLayout()[21].primary);
  EXPECT_EQ(getFreeRamMemory(), freeAfterFirst);
}
