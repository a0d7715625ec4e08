// Softkey drawing into the frame buffer: the base that stays blank, the
// dotted frames of the key grid, labels inside the keys, reversed menu keys,
// strike marks, the paging line with its arrows, and the row use.

#include "support/calculatorFixture.h"
#include "support/screenPictures.h"

#include "core/entryState.h"
#include "core/glyphNames.h"
#include "display/display.h"
#include "core/systemFlags.h"
#include "keyboard/keyboardLayouts.h"
#include "printing/printer.h"
#include "pelmo-gtk/hal/lcd.h"
#include "menus/softkeys.h"
#include "menus/softmenus.h"
#include "ui/tam.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using screenPictures::dark;

class SoftmenuRender : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    initSoftmenuStack();
    calcMode  = CM_NORMAL;
    alphaCase = AC_UPPER;
    tam.mode  = 0;
    for(int32_t flag : {FLAG_BASE_HOME, FLAG_BASE_MYM, FLAG_HPCONV}) {
      _clearSystemFlag(flag);
    }
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
  }

  void TearDown() override {
    initSoftmenuStack();
  }

  static int darkIn(int x1, int y1, int x2, int y2) {  // inclusive bounds
    int n = 0;
    for(int y = y1; y <= y2; y++) {
      for(int x = x1; x <= x2; x++) {
        n += dark(x, y);
      }
    }
    return n;
  }

  // The left edge column of key (column c 1..5, page row r) is a dotted line
  // of the screen checkerboard between its top and bottom rows (the edges of
  // the outer keys lie just off the screen).
  static void expectDottedLeftEdge(int c, int r) {
    const int x  = KEY_X[c];
    const int y1 = 217 - 23 * r;
    for(int y = y1 + 1; y < y1 + 23 && y < 240; y++) {
      EXPECT_EQ(dark(x, y), (x + y) % 2 == 0) << "edge of key " << c << "," << r << " at row " << y;
    }
  }

  static void open(int16_t id, int16_t firstItem = 0) {
    showSoftmenu(id);
    softmenuStack[0].firstItem = firstItem;
    showSoftmenuCurrentPart();
  }
};

} // namespace

TEST_F(SoftmenuRender, TheBareBaseDrawsNothing) {
  lcd_fill_rect(0, 171, SCREEN_WIDTH, 69, 0xFF);
  showSoftmenuCurrentPart();
  EXPECT_EQ(darkIn(0, 171, 399, 239), 400 * 69) << "neither cleared nor drawn";

  BASE_OVERRIDEONCE = true;
  showSoftmenuCurrentPart();
  EXPECT_FALSE(BASE_OVERRIDEONCE) << "consumed";
  EXPECT_EQ(darkIn(0, 171, 399, 216), 0) << "cleared above the one row";
  for(int c = 0; c < 6; c++) {
    if(c > 0) {
      expectDottedLeftEdge(c, 0);
    }
    EXPECT_EQ(darkIn(KEY_X[c] + 1, 218, KEY_X[c + 1] - 1, 238), 0) << "empty key " << c;
  }
}

TEST_F(SoftmenuRender, WithTheMyMenuFlagTheBaseIsDrawn) {
  _setSystemFlag(FLAG_BASE_MYM);
  showSoftmenuCurrentPart();
  expectDottedLeftEdge(3, 0);
}

TEST_F(SoftmenuRender, AFullPageHasEighteenFramedKeysWithLabels) {
  open(-MNU_EXP);
  for(int r = 0; r < 3; r++) {
    for(int c = 0; c < 6; c++) {
      if(c > 0) {
        expectDottedLeftEdge(c, r);
      }
      const int y1 = 217 - 23 * r;
      EXPECT_GT(darkIn(KEY_X[c] + 2, y1 + 2, KEY_X[c + 1] - 2, y1 + 21), 10) << "label of key " << c << "," << r;
    }
  }
  EXPECT_TRUE(maxfgLines(1));
  EXPECT_TRUE(maxfgLines(2));
  EXPECT_EQ(darkIn(20, 170, 399, 170), 0) << "no paging line on a one-page menu";
}

TEST_F(SoftmenuRender, AMenuKeyIsDrawnReversed) {
  open(-MNU_TRI);  // its last g key opens the angle conversions
  const int interior = (KEY_X[6] - 1 - (KEY_X[5] + 1) + 1) * 21;
  EXPECT_GT(darkIn(KEY_X[5] + 1, 172, 398, 192), interior * 2 / 3);
  EXPECT_LT(darkIn(KEY_X[4] + 1, 172, KEY_X[5] - 1, 192), interior / 3) << "a function key is light";
}

TEST_F(SoftmenuRender, ASixEntryMenuUsesOneRow) {
  open(-MNU_CHARS);
  EXPECT_FALSE(maxfgLines(1));
  EXPECT_FALSE(maxfgLines(2));
  EXPECT_EQ(darkIn(0, 171, 399, 216), 0) << "rows f and g blank, no frames";
  expectDottedLeftEdge(2, 0);
}

TEST_F(SoftmenuRender, PagingLineAndArrows) {
  const struct {
    int16_t id;
    int16_t firstItem;
    int     row;
    bool    outlined;
  } cases[] = {
    {-MNU_CLK, 0, 171, false},       // 48 entries: more rows follow the page
    {-MNU_CLK, 36, 194, false},      // last page of two rows
    {-MNU_FCNS_EIM, 54, 217, true},  // a catalog's last row alone; outlined arrows
  };
  for(const auto &c : cases) {
    initSoftmenuStack();
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    open(c.id, c.firstItem);
    for(int x = 20; x < 400; x++) {
      ASSERT_EQ(dark(x, c.row), x % 8 < 4) << "menu " << c.id << " column " << x << " of row " << c.row;
    }
    // The arrows at the left end: each run's ends are dark, the middle only when filled.
    EXPECT_TRUE(dark(0, c.row + 2));
    EXPECT_TRUE(dark(9, c.row + 2));
    EXPECT_TRUE(dark(8, c.row - 3));
    EXPECT_TRUE(dark(17, c.row - 3));
    EXPECT_EQ(dark(4, c.row + 2), !c.outlined) << "menu " << c.id;
    EXPECT_EQ(dark(12, c.row - 3), !c.outlined) << "menu " << c.id;
  }
}

TEST_F(SoftmenuRender, AnUnbuiltItemIsStruckOut) {
  int16_t unbuilt = 0;
  for(int16_t item = 1; item < LAST_ITEM && unbuilt == 0; item++) {
    if(indexOfItems[item].func == itemToBeCoded && (indexOfItems[item].status & CAT_STATUS) == CAT_FNCT) {
      unbuilt = item;
    }
  }
  ASSERT_NE(unbuilt, 0);
  // A diagonal rising one row every three columns over column 2 of row 1.
  fnStrikeOutIfNotCoded(unbuilt, 2, 1);
  int y = 239 - 23;
  for(int x = 67 * 2 + 10; x <= 67 * 2 + 55; x++) {
    if(x % 3 == 0) {
      y--;
    }
    EXPECT_TRUE(dark(x, y - 3)) << "stroke at column " << x;
  }
  EXPECT_EQ(darkIn(0, 171, 399, 239), 67 * 2 + 55 - (67 * 2 + 10) + 1) << "nothing else";

  lcd_fill_rect(0, 171, SCREEN_WIDTH, 69, 0);
  fnStrikeOutIfNotCoded(ITM_ADD, 2, 1);
  EXPECT_EQ(darkIn(0, 171, 399, 239), 0) << "a built item keeps its key";
}

TEST_F(SoftmenuRender, AnEmptySubmenuGetsALightStrokeOnItsDarkKey) {
  lcd_fill_rect(0, 171, SCREEN_WIDTH, 69, 0xFF);
  fnStrikeOutIfNotCoded(-MNU_SHOW, 0, 0);  // a static menu with no entries
  EXPECT_EQ(darkIn(0, 171, 399, 239), 400 * 69 - 46);
  lcd_fill_rect(0, 171, SCREEN_WIDTH, 69, 0xFF);
  fnStrikeOutIfNotCoded(-MNU_PROGS, 0, 0);  // dynamic menus are never struck
  EXPECT_EQ(darkIn(0, 171, 399, 239), 400 * 69);
}

TEST_F(SoftmenuRender, AnUnavailableItemIsStruckThrough) {
  fnStrikeThroughIfNA(ITM_BATT, 1, 0);  // exists only on the hardware
  for(int x = 67 + 10; x <= 67 + 55; x++) {
    EXPECT_TRUE(dark(x, 231 - 3)) << x;
  }
  lcd_fill_rect(0, 171, SCREEN_WIDTH, 69, 0);
  fnStrikeThroughIfNA(ITM_ADD, 1, 0);
  EXPECT_EQ(darkIn(0, 171, 399, 239), 0);
}

TEST_F(SoftmenuRender, KeysOutsideTheGridAreFaults) {
  int16_t x1, x2, y1, y2;
  EXPECT_FALSE(initSoftkeyCoordinates("A", 6, 0, &x1, &x2, &y1, &y2));
  calcMode = CM_NORMAL;  // leave the fault screen
  EXPECT_FALSE(initSoftkeyCoordinates("A", 0, 3, &x1, &x2, &y1, &y2));
  EXPECT_EQ(bugScreenCount, 2);
  ASSERT_TRUE(initSoftkeyCoordinates("A", 5, 2, &x1, &x2, &y1, &y2));
  EXPECT_EQ(x1, 333);
  EXPECT_EQ(x2, 400);
  EXPECT_EQ(y1, 171);
  EXPECT_EQ(y2, 194);
}

TEST_F(SoftmenuRender, FramesStayOnTheScreen) {
  // The rightmost bottom key reaches column 400 and row 240: nothing wraps.
  lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
  showSoftkey("", 5, 0, vmReverse, true, true, NOVAL, NOVAL, "");
  EXPECT_EQ(darkIn(0, 0, 332, 239), 0);
  EXPECT_GT(darkIn(334, 218, 399, 239), 60 * 20);
}

TEST_F(SoftmenuRender, ConversionPairsShareOneKey) {
  open(-MNU_CONVTEMP);
  // Columns 0 and 1 form one key: their shared edge column is the pair's
  // solid divider (a frame edge would be dotted), from 5 rows below the top.
  for(int y = 217 + 5; y < 217 + 5 + 13; y++) {
    EXPECT_TRUE(dark(KEY_X[1], y)) << "divider at row " << y;
  }
  EXPECT_FALSE(dark(KEY_X[1], 217 + 4));
  // Both halves carry text.
  EXPECT_GT(darkIn(2, 219, KEY_X[1] - 2, 236), 10);
  EXPECT_GT(darkIn(KEY_X[1] + 2, 219, KEY_X[2] - 2, 236), 10);
}

TEST_F(SoftmenuRender, KeyNumberEntryShowsEighteenReversedKeys) {
  tam.mode = TM_KEY;
  open(-MNU_EXP);
  tam.mode = 0;
  for(int r = 0; r < 3; r++) {
    for(int c = 0; c < 6; c++) {
      const int y1 = 217 - 23 * r;
      EXPECT_GT(darkIn(KEY_X[c] + 2, y1 + 2, KEY_X[c + 1] - 2, y1 + 21), 500) << c << "," << r;
    }
  }
}

TEST_F(SoftmenuRender, ADynamicMenuShowsItsLabelsAndNoEmptyKeys) {
  const int16_t row = findSoftmenuRow(-MNU_PROGS);
  ASSERT_EQ(row, 2);
  static const char labels[] = "ALPHA\0\0GAMMA";  // the second label is empty
  uint8_t *list = (uint8_t *)malloc(sizeof(labels));
  memcpy(list, labels, sizeof(labels));
  dynamicSoftmenu[row].menuContent = list;
  dynamicSoftmenu[row].numItems    = 3;
  cachedDynamicMenu                = -MNU_PROGS;  // the list counts as built
  softmenuStack[0].softmenuId      = row;

  EXPECT_STREQ(dynmenuGetLabel(0), "ALPHA");
  EXPECT_STREQ(dynmenuGetLabel(2), "GAMMA");
  EXPECT_STREQ(dynmenuGetLabel(3), "");
  showSoftmenuCurrentPart();
  EXPECT_GT(darkIn(KEY_X[0] + 2, 219, KEY_X[1] - 2, 238), 10) << "first label";
  EXPECT_EQ(darkIn(KEY_X[1] + 1, 218, KEY_X[2] - 1, 239), 0) << "an empty label draws no key";
  EXPECT_GT(darkIn(KEY_X[2] + 2, 219, KEY_X[3] - 2, 238), 10) << "third label";
  EXPECT_EQ(darkIn(KEY_X[3] + 1, 218, 399, 239), 0) << "nothing past the labels";

  initVariableSoftmenu(row);  // frees the list
  EXPECT_EQ(dynamicSoftmenu[row].menuContent, nullptr);
  cachedDynamicMenu = 0;
}

TEST_F(SoftmenuRender, SubscriptFormOfLettersAndDigits) {
  EXPECT_STREQ(stringToSub("Az9-"), STD_SUB_A "\xa4\xb5" "\xa0\x89" "-");
  // Long texts stop at 62 bytes, never splitting a glyph.
  const std::string longText(100, 'a');
  EXPECT_EQ(strlen(stringToSub(longText.c_str())), 62u);
}

TEST_F(SoftmenuRender, LabelPass) {
  char    name[50];
  char    showText[16];
  int     vm;
  int8_t  box;
  int16_t value;
  showText[0] = 0;
  changeSoftKey(-MNU_CLK, name, &vm, &box, &value, showText);
  EXPECT_STREQ(name, "CLK");
  EXPECT_EQ(vm, vmReverse);
  changeSoftKey(ITM_ADD, name, &vm, &box, &value, showText);
  EXPECT_STREQ(name, indexOfItems[ITM_ADD].itemSoftmenuName);
  EXPECT_EQ(vm, vmNormal);
  EXPECT_EQ(box, NOVAL);
  changeSoftKey(CST_01, name, &vm, &box, &value, showText);
  EXPECT_STREQ(name, indexOfItems[CST_01].itemCatalogName) << "constants show their catalog name";
  changeSoftKey(ITM_DELITM, name, &vm, &box, &value, showText);
  EXPECT_EQ(vm, vmReverse) << "a function item that behaves as a menu";
  changeSoftKey(0, name, &vm, &box, &value, showText);
  EXPECT_STREQ(name, "");

  // The imaginary unit follows the setting: i becomes j with CPXj set.
  _setSystemFlag(FLAG_CPXj);
  EXPECT_STREQ(changeDotAndIJ(ITM_op_j, STD_op_i), STD_op_j);
  EXPECT_STREQ(changeDotAndIJ(ITM_ADD, "+"), "+") << "other items keep their name";
  _clearSystemFlag(FLAG_CPXj);
  EXPECT_STREQ(changeDotAndIJ(ITM_op_j, STD_op_i), STD_op_i);

  // The radix mark in the name of the d.REAL flag follows the setting.
  const uint16_t radix = gapItemRadix;
  gapItemRadix = ITM_COMMA;
  EXPECT_EQ(changeDotAndIJ(SFL_DREAL, indexOfItems[SFL_DREAL].itemCatalogName)[3], ',');
  gapItemRadix = ITM_PERIOD;
  EXPECT_EQ(changeDotAndIJ(SFL_DREAL, indexOfItems[SFL_DREAL].itemCatalogName)[3], '.');
  gapItemRadix = radix;

  for(uint8_t model : {0, 1, 2, 3}) {
    printerState.printer_model = model;
    showText[0] = 0;
    changeSoftKey(-MNU_PRINTER, name, &vm, &box, &value, showText);
    const char *expected = model == 0 ? indexOfItems[ITM_PRINTERHP].itemSoftmenuName : model == 1 ? indexOfItems[ITM_PRINTERMARTEL].itemSoftmenuName
                         : model == 2 ? indexOfItems[ITM_PRINTEROTHER].itemSoftmenuName : "";
    std::string want = (model == 0 || model == 2) ? std::string(STD_SPACE_3_PER_EM) + stringToSub(expected) : std::string(stringToSub(expected));
    EXPECT_EQ(std::string(showText), want) << "model " << (int)model;
  }
  printerState.printer_model = 0;
}

TEST_F(SoftmenuRender, TheKeyAssignmentMenuIsNamedAfterTheLayoutsKey) {
  // Menu KEYS opens ASN_N on its first key; the label names the key that
  // the layout gives the assignable function.
  const uint8_t model = calcModel;
  const auto labelPixels = [&](uint8_t layout) {
    calcModel = layout;
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    initSoftmenuStack();
    open(-MNU_KEYS);
    std::string bits;
    for(int y = 219; y < 238; y++) {
      for(int x = 0; x < KEY_X[1]; x++) {
        bits += dark(x, y) ? '1' : '0';
      }
    }
    return bits;
  };
  const std::string pelmo = labelPixels(USER_Pelmo);
  const std::string fyrel = labelPixels(USER_Fyrelf_g);
  const std::string other = labelPixels(USER_Zarn);
  calcModel = model;
  EXPECT_NE(pelmo, fyrel);
  EXPECT_NE(pelmo, other);
  EXPECT_NE(fyrel, other);
  EXPECT_EQ(fyrel, labelPixels(USER_Fyrelfg_g)) << "all four Fyrel layouts";
  calcModel = model;
}
