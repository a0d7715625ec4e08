// The menu stack: opening, reopening, moving a menu to the top, the depth
// limit, closing with the base rules, paging by OPENM, finding menus by name
// and MENU#.

#include "support/calculatorFixture.h"
#include "support/memoryExhaustion.h"

#include "core/entryState.h"
#include "core/glyphNames.h"
#include "core/systemFlags.h"
#include "solver/equation.h"
#include "menus/softmenus.h"
#include "menus/userMenus.h"
#include "ui/tam.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the menu stack through showSoftmenu, popSoftmenu, fnOpenMenu and the removal calls, then
// reads the result back through menu(n), currentMenu() and softmenuStack. Stack, mode, flags,
// error code and menuPageNumber are globals, so SetUp gives those that steer the opening of menus
// a known state. A menu id is its item number negated, and firstItem is the index of the first
// entry on the shown page, with 18 entries to a page. menuPageNumber carries the page between
// calls: findMenu writes it from a name, while fnOpenMenu uses it and puts it back to 1.
class SoftmenuStack : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    initSoftmenuStack();
    calcMode  = CM_NORMAL;
    alphaCase = AC_UPPER;
    tam.mode  = 0;
    // These change what the menu calls do: FLAG_MNUp1 sends a menu brought back to its first page,
    // FLAG_US moves the volume conversions to entry 18, and FLAG_IGN1ER swallows one error. A test
    // that needs one sets it itself.
    for(int32_t flag : {FLAG_BASE_HOME, FLAG_BASE_MYM, FLAG_MNUp1, FLAG_US, FLAG_IGN1ER}) {
      _clearSystemFlag(flag);
    }
    lastErrorCode = ERROR_NONE;
  }

  void TearDown() override {
    calcMode          = CM_NORMAL;
    alphaCase         = AC_UPPER;
    numberOfUserMenus = 0;
    currentUserMenu   = 0;
    initSoftmenuStack();
  }

  // The menu ids of the eight levels, top first.
  static std::vector<int16_t> levels(void) {
    // The expected lists in the tests are written out with eight entries, so a change of
    // SOFTMENU_STACK_SIZE means changing them too.
    std::vector<int16_t> ids;
    for(uint8_t n = 0; n < SOFTMENU_STACK_SIZE; n++) {
      ids.push_back(menu(n));
    }
    return ids;
  }

  static std::string xString(void) {
    // Another data type is returned as its number, so that its data is not read as text and the
    // failure message shows what X held.
    if(getRegisterDataType(REGISTER_X) != dtString) {
      return "type " + std::to_string(getRegisterDataType(REGISTER_X));
    }
    return REGISTER_STRING_DATA(REGISTER_X);
  }
};

// This is the value of a level with no opened menu in normal mode.
const int16_t M0 = -MNU_MyMenu;

} // namespace

TEST_F(SoftmenuStack, StartsWithMyMenuOnEveryLevel) {
  EXPECT_EQ(levels(), std::vector<int16_t>(8, M0));
  EXPECT_EQ(currentMenu(), M0);
}

TEST_F(SoftmenuStack, OpeningPushesAndMarksTheSoftkeys) {
  // Cleared first, so that a true value afterwards can only come from the calls below.
  doRefreshSoftMenu = false;
  showSoftmenu(-MNU_CLK);
  showSoftmenu(-MNU_EXP);
  EXPECT_TRUE(doRefreshSoftMenu);
  EXPECT_EQ(levels(), (std::vector<int16_t>{-MNU_EXP, -MNU_CLK, M0, M0, M0, M0, M0, M0}));
  EXPECT_EQ(softmenuStack[0].firstItem, 0);
  EXPECT_EQ(softmenuStack[0].calcMode, CM_NORMAL);
}

TEST_F(SoftmenuStack, ReopeningTheShownStaticMenuGoesToItsFirstPage) {
  showSoftmenu(-MNU_CLK);
  // 36 starts the third page (2 * 18), which CLK has with its 48 entries. Reopening must drop this
  // page and must not push a second CLK onto level 1.
  softmenuStack[0].firstItem = 36;
  showSoftmenu(-MNU_CLK);
  EXPECT_EQ(levels(), (std::vector<int16_t>{-MNU_CLK, M0, M0, M0, M0, M0, M0, M0}));
  EXPECT_EQ(softmenuStack[0].firstItem, 0);
}

TEST_F(SoftmenuStack, AMenuAlreadyOnTheStackMovesToTheTopOnItsPage) {
  showSoftmenu(-MNU_CLK);
  softmenuStack[0].firstItem = 18;
  showSoftmenu(-MNU_EXP);
  showSoftmenu(-MNU_TRI);
  showSoftmenu(-MNU_BITS);
  ASSERT_EQ(menu(3), -MNU_CLK);
  showSoftmenu(-MNU_CLK);
  // CLK leaves level 3 for the top, the three menus that were above it each go down one level, and
  // the base levels below stay as they were.
  EXPECT_EQ(levels(), (std::vector<int16_t>{-MNU_CLK, -MNU_BITS, -MNU_TRI, -MNU_EXP, M0, M0, M0, M0}));
  EXPECT_EQ(softmenuStack[0].firstItem, 18) << "comes back on the page it had";

  // With MNU+1 set it comes back on its first page.
  _setSystemFlag(FLAG_MNUp1);
  // CLK stores page 18 again before EXP covers it, so the 0 at the end shows that the flag
  // overrides a stored page.
  softmenuStack[0].firstItem = 18;
  showSoftmenu(-MNU_EXP);
  showSoftmenu(-MNU_CLK);
  EXPECT_EQ(softmenuStack[0].firstItem, 0);
}

TEST_F(SoftmenuStack, APageKeptForAMenuBroughtBackIsNotInheritedByTheNext) {
  showSoftmenu(-MNU_CLK);
  softmenuStack[0].firstItem = 36;
  showSoftmenu(-MNU_BITS);
  showSoftmenu(-MNU_CLK);
  // The restored page must really be nonzero here; otherwise the 0 expected for EXP would prove
  // nothing.
  ASSERT_EQ(softmenuStack[0].firstItem, 36);
  showSoftmenu(-MNU_EXP);  // 18 entries: a page 36 would show nothing
  EXPECT_EQ(softmenuStack[0].firstItem, 0);
}

TEST_F(SoftmenuStack, ANinthMenuPushesTheDeepestOut) {
  const int16_t ids[9] = {-MNU_CLK, -MNU_EXP, -MNU_TRI, -MNU_BITS, -MNU_CPX, -MNU_CLR, -MNU_DISP, -MNU_FIN, -MNU_INTS};
  for(int16_t id : ids) {
    showSoftmenu(id);
  }
  EXPECT_EQ(levels(), (std::vector<int16_t>{-MNU_INTS, -MNU_FIN, -MNU_DISP, -MNU_CLR, -MNU_CPX, -MNU_BITS, -MNU_TRI, -MNU_EXP}));
  // EXP sits on level 7, so seven pops bring it to the top. The eighth pop leaves base levels
  // only: CLK, pushed out by the ninth menu, does not come back.
  for(int i = 0; i < 7; i++) {
    popSoftmenu();
  }
  EXPECT_EQ(currentMenu(), -MNU_EXP);
  popSoftmenu();
  EXPECT_EQ(levels(), std::vector<int16_t>(8, M0));
}

TEST_F(SoftmenuStack, InAlphaModeTheLastPopShowsAlphaOverMyAlpha) {
  showSoftmenu(-MNU_CLK);
  // The mode changes after CLK was opened, so it is the mode at the time of the pop that chooses
  // the base.
  calcMode = CM_AIM;
  popSoftmenu();
  EXPECT_EQ(currentMenu(), -MNU_ALPHA);
  EXPECT_EQ(menu(1), -MNU_MyAlpha);
  // Back in the normal mode the base is MyMenu again.
  calcMode = CM_NORMAL;
  popSoftmenu();
  EXPECT_EQ(currentMenu(), M0);
}

TEST_F(SoftmenuStack, ExitAllLeavesOnlyTheBase) {
  for(int16_t id : {-MNU_CLK, -MNU_EXP, -MNU_TRI}) {
    showSoftmenu(id);
  }
  fnExitAllMenus(NOPARAM);
  EXPECT_EQ(levels(), std::vector<int16_t>(8, M0));
}

TEST_F(SoftmenuStack, RemovingAMenuKeepsTheOthersInOrder) {
  for(int16_t id : {-MNU_CLK, -MNU_EXP, -MNU_TRI}) {
    showSoftmenu(id);
  }
  // EXP is on level 1, between TRI and CLK. Its removal closes the gap, and CLK moves up from
  // level 2 to level 1.
  removeMenuFromStack(-MNU_EXP);
  EXPECT_EQ(levels(), (std::vector<int16_t>{-MNU_TRI, -MNU_CLK, M0, M0, M0, M0, M0, M0}));
}

TEST_F(SoftmenuStack, FaultsLeaveTheStackAlone) {
  showSoftmenu(-MNU_CLK);
  const std::vector<int16_t> before = levels();
  showSoftmenu(0);
  EXPECT_EQ(bugScreenCount, 1);
  calcMode = CM_NORMAL;  // leave the fault screen
  showSoftmenu(-ITM_ADD);  // an item that is no menu has no row
  EXPECT_EQ(bugScreenCount, 2);
  EXPECT_EQ(levels(), before);
}

TEST_F(SoftmenuStack, CatalogsSetTheCatalogCodeAndShareTheLetterPosition) {
  showSoftmenu(-MNU_CONST);
  EXPECT_EQ(catalog, CATALOG_CNST);
  showSoftmenu(-MNU_ALPHAINTL);
  EXPECT_EQ(catalog, CATALOG_AINT);
  softmenuStack[0].firstItem = 12;
  // Stores the top level's firstItem under the current catalog. The upper-case and lower-case
  // letters get the same position, so changing the case keeps the place.
  setCatalogLastPos();
  EXPECT_EQ(lastCatalogPosition[CATALOG_AINT], 12);
  EXPECT_EQ(lastCatalogPosition[CATALOG_aint], 12);
  popSoftmenu();
  EXPECT_EQ(catalog, CATALOG_CNST) << "the menu shown again decides";
  popSoftmenu();
  EXPECT_EQ(catalog, CATALOG_NONE);
}

TEST_F(SoftmenuStack, LowerCaseOpensTheLowerCaseLetters) {
  alphaCase = AC_LOWER;
  // The upper-case id is passed in; showSoftmenu swaps it for the lower-case menu according to
  // alphaCase.
  showSoftmenu(-MNU_ALPHAINTL);
  EXPECT_EQ(currentMenu(), -MNU_ALPHAintl);
  showSoftmenu(-MNU_ALPHA_OMEGA);
  EXPECT_EQ(currentMenu(), -MNU_alpha_omega);
}

TEST_F(SoftmenuStack, VolumeConversionsStartOnTheUsPageWithUsUnits) {
  _setSystemFlag(FLAG_US);
  showSoftmenu(-MNU_UNITCONV);
  showSoftmenu(-MNU_CONVV);
  EXPECT_EQ(softmenuStack[0].firstItem, 18);
  // Popped so that the next call is a fresh opening without the flag and not a reopening of the
  // shown menu.
  popSoftmenu();
  _clearSystemFlag(FLAG_US);
  showSoftmenu(-MNU_CONVV);
  EXPECT_EQ(softmenuStack[0].firstItem, 0);
}

TEST_F(SoftmenuStack, SolverMenusWithoutEquationsOpenTheEquationMenu) {
  // With no equation there is nothing to solve, so the request ends in the equation menu and sets
  // an error as well.
  numberOfFormulae = 0;
  showSoftmenu(-MNU_Solver);
  EXPECT_EQ(currentMenu(), -MNU_EQN);
  EXPECT_EQ(lastErrorCode, ERROR_VARIABLE_NOT_SELECTED);
}

TEST_F(SoftmenuStack, ArgumentEntryCountsTheMenusItOpens) {
  tam.mode = TM_MENU;
  showSoftmenu(-MNU_TAMMENU);
  showSoftmenu(-MNU_MENU);
  EXPECT_EQ(numberOfTamMenusToPop, 2);
  // TearDown does not reset tam.mode, so it is cleared here before the stack is set up again.
  tam.mode = 0;
}

TEST_F(SoftmenuStack, TheTopCanBeSetDirectly) {
  softmenuStackTop = -MNU_XXFCNS;
  EXPECT_EQ(currentMenu(), -MNU_XXFCNS);
  EXPECT_EQ((int16_t)softmenuStackTop, -MNU_XXFCNS);
  // Assigning 0 selects MyMenu, whereas showSoftmenu(0) is a fault.
  softmenuStackTop = 0;
  EXPECT_EQ(currentMenu(), M0);
}

// ---- OPENM and its page numbers -------------------------------------------
TEST_F(SoftmenuStack, OpenMenuChecksThePage) {
  const struct {
    uint16_t menuItem;
    uint16_t page;
    uint8_t  error;
    // The expected value is (page - 1) * 18, so page 3 gives 36; -1 marks a case in which no menu
    // may open.
    int16_t  firstItem;
  } cases[] = {
    {MNU_CLK, 1, ERROR_NONE, 0},
    {MNU_CLK, 3, ERROR_NONE, 36},
    {MNU_CLK, 4, ERROR_OUT_OF_RANGE, -1},   // 48 entries: three pages
    {MNU_EXP, 2, ERROR_OUT_OF_RANGE, -1},   // 18 entries: one page
    {MNU_EXP, 0, ERROR_OUT_OF_RANGE, -1},
    {MNU_FCNS, 10, ERROR_OUT_OF_RANGE, -1}, // pages above 9 cannot be named
    {MNU_SHOW, 1, ERROR_NONE, 0},           // no entries: page 1 opens
    {MNU_SHOW, 2, ERROR_OUT_OF_RANGE, -1},
    {ITM_ADD, 1, ERROR_UNDEF_MENU, -1},
  };
  for(const auto &c : cases) {
    // Each case starts from base levels, so MyMenu on top afterwards shows that nothing was
    // opened.
    initSoftmenuStack();
    lastErrorCode  = ERROR_NONE;
    menuPageNumber = c.page;
    fnOpenMenu(c.menuItem);
    EXPECT_EQ(lastErrorCode, c.error) << c.menuItem << " page " << c.page;
    EXPECT_EQ(menuPageNumber, 1) << "page number is reset";
    if(c.firstItem >= 0) {
      EXPECT_EQ(currentMenu(), -(int16_t)c.menuItem);
      EXPECT_EQ(softmenuStack[0].firstItem, c.firstItem) << c.menuItem << " page " << c.page;
    }
    else {
      EXPECT_EQ(currentMenu(), M0) << c.menuItem << " page " << c.page;
    }
  }
}

TEST_F(SoftmenuStack, AnIgnoredBadPageRaisesNoErrorOnce) {
  _setSystemFlag(FLAG_IGN1ER);
  menuPageNumber = 2;
  fnOpenMenu(MNU_EXP);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_FALSE(getSystemFlag(FLAG_IGN1ER));
  // The page has to be set again because fnOpenMenu puts it back to 1, and page 1 of EXP would
  // open without an error.
  menuPageNumber = 2;
  fnOpenMenu(MNU_EXP);
  EXPECT_EQ(lastErrorCode, ERROR_OUT_OF_RANGE);
}

TEST_F(SoftmenuStack, PseudoMenusOpenTheirSecondPage) {
  fnPseudoMenu(34088);
  EXPECT_EQ(currentMenu(), -MNU_CLK);
  EXPECT_EQ(softmenuStack[0].firstItem, 18);
  fnPseudoMenu(34085);
  EXPECT_EQ(currentMenu(), -MNU_BITS);
  EXPECT_EQ(softmenuStack[0].firstItem, 18);
}

// ---- Names --------------------------------------------------------------------
TEST_F(SoftmenuStack, FindMenuSplitsThePageMark) {
  const struct {
    std::string name;
    uint16_t    item;
    uint16_t    page;
  } cases[] = {
    {"CLK", MNU_CLK, 1},
    {"CLK" STD_CR "2", MNU_CLK, 2},
    {"CLK" STD_CR "9", MNU_CLK, 9},
    {"CLK" STD_CR, MNU_CLK, 0},        // a mark without its digit
    {"CLK" STD_CR "0", MNU_CLK, 0},
    {"CLK" STD_CR "12", MNU_CLK, 0},   // more than one character
    {"EXP", MNU_EXP, 1},
    {"NOSUCH", LAST_ITEM, 1},
    {std::string(300, 'A'), LAST_ITEM, 1},                  // longer than any name: bounded copy
    {std::string(300, 'A') + STD_CR "2", LAST_ITEM, 1},
  };
  for(const auto &c : cases) {
    // No case expects 5, so a match shows that findMenu wrote the page itself, even for a name it
    // does not find.
    menuPageNumber = 5;
    EXPECT_EQ(findMenu(c.name.c_str()), c.item) << c.name.size() << " bytes";
    EXPECT_EQ(menuPageNumber, c.page) << c.name.size() << " bytes";
  }
}

TEST_F(SoftmenuStack, StripMenuNameNeverWritesBeyondItsBuffer) {
  char buffer[8];
  memset(buffer, 'x', sizeof(buffer));
  // A size of 6 leaves room for five characters and the terminator, so buffer[6] must keep its
  // 'x'. The page mark lies beyond the cut but is still read from the full name.
  _stripMenuName(buffer, "ABCDEFGHIJKLMNOP" STD_CR "3", 6);
  EXPECT_STREQ(buffer, "ABCDE");
  EXPECT_EQ(buffer[6], 'x');
  EXPECT_EQ(menuPageNumber, 3);
}

TEST_F(SoftmenuStack, MenuNumberNamesTheMenuAndItsPage) {
  const struct {
    int16_t     id;
    int16_t     firstItem;
    std::string expected;
  } cases[] = {
    {-MNU_CLK, 0, "CLK"},
    {-MNU_CLK, 18, "CLK" STD_CR "2"},
    {-MNU_CLK, 36, "CLK" STD_CR "3"},
    {-MNU_FCNS, 18 * 8, "FCNS" STD_CR "9"},
    {-MNU_FCNS, 18 * 9, "FCNS"},        // page 10 cannot be named: no mark
  };
  for(const auto &c : cases) {
    initSoftmenuStack();
    showSoftmenu(c.id);
    softmenuStack[0].firstItem = c.firstItem;
    fnGetMenu(NOPARAM);
    EXPECT_EQ(xString(), c.expected);
    // The name opens the same menu and page again.
    if(c.expected.find(STD_CR) != std::string::npos || c.firstItem == 0) {
      // Entry 162 is left out of this round trip: its name has no mark and would lead back to page
      // 1. For 36 the page is 36 / 18 + 1 = 3.
      const uint16_t item = findMenu(c.expected.c_str());
      EXPECT_EQ(item, (uint16_t)-c.id);
      EXPECT_EQ(menuPageNumber, c.firstItem / 18 + 1);
    }
  }
}

TEST_F(SoftmenuStack, MenuNumberLiftsTheStack) {
  setStack("1", "2", "3", "4");
  showSoftmenu(-MNU_EXP);
  fnGetMenu(NOPARAM);
  EXPECT_EQ(xString(), "EXP");
  // The name goes into X and the old values move up one register: 1 to Y and 3 to T, while 4 drops
  // off the top.
  EXPECT_EQ(text(REGISTER_Y), "1");
  EXPECT_EQ(text(REGISTER_T), "3");
}

TEST_F(SoftmenuStack, BaseMenuShowsMyMenuOnce) {
  showSoftmenu(-MNU_CLK);
  fnBaseMenu(NOPARAM);
  EXPECT_EQ(currentMenu(), M0);
  EXPECT_TRUE(BASE_OVERRIDEONCE);
}

TEST_F(SoftmenuStack, HomeIsNotShownWhileItCannotBeMade) {
  // HOME is a user menu; without memory for it nothing opens.
  {
    // One block less than a user menu needs. The inner scope ends the shortage before the second
    // attempt.
    MemoryExhaustion exhaustion(USER_MENU_BLOCKS - 1);
    showSoftmenu(-MNU_HOME);
  }
  EXPECT_EQ(levels(), std::vector<int16_t>(8, M0));
  EXPECT_FALSE(setCurrentUserMenu(-MNU_DYNAMIC, "HOME"));
  // CLK is not a user menu, so this fails both before and after HOME exists; only the dynamic id
  // depends on the name.
  EXPECT_FALSE(setCurrentUserMenu(-MNU_CLK, "HOME"));
  // with memory it is made and shown
  lastErrorCode = ERROR_NONE;
  showSoftmenu(-MNU_HOME);
  EXPECT_EQ(currentMenu(), -MNU_HOME);
  EXPECT_TRUE(setCurrentUserMenu(-MNU_DYNAMIC, "HOME"));
  EXPECT_FALSE(setCurrentUserMenu(-MNU_CLK, "HOME"));
}

TEST_F(SoftmenuStack, DeletingAUserMenuRenumbersTheLevelsOfTheOthers) {
  const int16_t dynamicRow = findSoftmenuRow(-MNU_DYNAMIC);
  ASSERT_EQ(dynamicRow, 19);
  numberOfUserMenus = 4;
  // Levels: user menu 3, CLK, user menu 1, user menu 2.
  softmenuStack[0] = {dynamicRow, 0, 3, CM_NORMAL};
  // The fields are row, firstItem, user menu id and mode. The 0 in a static menu's level does not
  // make it a user-menu level, as the last removal shows by keeping CLK.
  softmenuStack[1] = {findSoftmenuRow(-MNU_CLK), 0, 0, CM_NORMAL};
  softmenuStack[2] = {dynamicRow, 0, 1, CM_NORMAL};
  softmenuStack[3] = {dynamicRow, 0, 2, CM_NORMAL};
  // Ids run from 0 to 3. Deleting 2 drops its level and turns id 3 into 2, while id 1, below the
  // deleted one, stays; a level left at 3 would name a menu that is gone.
  removeUserMenuFromStack(2);
  EXPECT_EQ(softmenuStack[0].userMenuId, 2) << "menu 3 became menu 2";
  EXPECT_EQ(menu(1), -MNU_CLK);
  EXPECT_EQ(softmenuStack[2].userMenuId, 1);
  EXPECT_EQ(menu(3), -MNU_MyMenu) << "the level of the deleted menu is gone";

  // The count of user menus as argument removes every user-menu level.
  removeUserMenuFromStack(4);
  EXPECT_EQ(levels(), (std::vector<int16_t>{-MNU_CLK, M0, M0, M0, M0, M0, M0, M0}));
  numberOfUserMenus = 0;
}
