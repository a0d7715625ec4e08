// The key-map browser: every key of every page against the key drawn alone
// from its expected label (the hatching laid over it from the dot rule),
// an assigned key, the held period's built-in view, the NRM key's own item,
// the argument name of an XEQ key, the alpha pages, the page ring, EXIT and
// the keys the browser does not take.

#include "support/equationList.h"
#include "support/keySequence.h"
#include "support/programTestFixture.h"
#include "support/screenPictures.h"

#include "core/entryState.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/itemTable.h"
#include "core/programLabels.h"
#include "core/registers.h"
#include "core/temporaryInformation.h"
#include "keyboard/keyboard.h"
#include "keyboard/keyboardLayouts.h"
#include "menus/keyAssignments.h"
#include "menus/softkeyPress.h"
#include "menus/softkeys.h"
#include "menus/softmenus.h"
#include "pelmo-gtk/hal/lcd.h"
#include "screen/keyMapBrowser.h"
#include "screen/screen.h"
#include "settings/reset.h"
#include "ui/tam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using screenPictures::pixelText;

#define FOOTER "[" STD_UP_ARROW "][" STD_DOWN_ARROW "] Browse - [.] Toggle STD/USER View"

// The place of key k as the browser lays the keyboard out: six keys to the
// first two rows, ENTER two columns wide, then rows of five.
struct KeyPlace {
  int x1, x2, row;
};

KeyPlace placeOf(int k) {
  static const int six[7]  = {-1, 66, 133, 200, 267, 333, 400};
  static const int five[6] = {-1, 80, 160, 240, 320, 400};
  if(k <= 5)  return {six[k], six[k + 1], 1};
  if(k <= 11) return {six[k - 6], six[k - 5], 2};
  if(k == 12) return {six[0], six[2], 3};
  if(k <= 16) return {six[k - 11], six[k - 10], 3};
  return {five[(k - 17) % 5], five[(k - 17) % 5 + 1], 4 + (k - 17) / 5};
}

// The inside of a key, its frame left out (neighbours share the frame).
std::string inside(int k) {
  const KeyPlace p = placeOf(k);
  return pixelText(std::max(p.x1 + 1, 0), 23 * p.row + 33, std::min(p.x2, 400), 23 * p.row + 55);
}

// Key k drawn alone: the label, the video mode and, for a hatched key, a
// dot at x1 + 3 + ((2y + x1) mod 5) and every 5 columns while x < x2 - 2 on
// rows 23·row + 35 .. 23·row + 52, opposite in colour to the key.
std::string keyDrawnAlone(int k, const std::string &label, bool reverse, bool hatched) {
  lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
  const KeyPlace p = placeOf(k);
  showKey(label.c_str(), (int16_t)p.x1, (int16_t)p.x2, (int16_t)(23 * p.row + 32), (int16_t)(23 * p.row + 55), reverse ? vmReverse : vmNormal, true, true,
          NOVAL, NOVAL, "");
  if(hatched) {
    for(int y = 23 * p.row + 35; y <= 23 * p.row + 52; y++) {
      for(int x = p.x1 + 3 + (2 * y + p.x1) % 5; x < p.x2 - 2; x += 5) {
        lcd_fill_rect((uint32_t)x, (uint32_t)y, 1, 1, reverse ? 0 : 0xFF);
      }
    }
  }
  return inside(k);
}

// The softmenu name of a layout cell from the item table.
std::string nameOf(int16_t item) {
  if(item == ITM_PROD_SIGN) {
    item = getSystemFlag(FLAG_MULTx) ? (int16_t)ITM_CROSS : (int16_t)ITM_DOT;
  }
  return item == 0 ? std::string() : std::string(indexOfItems[abs(item)].itemSoftmenuName);
}

int16_t cell(const calcKey_t &key, int page) {
  const int16_t cells[6] = {key.primary, key.fShifted, key.gShifted, key.primaryAim, key.fShiftedAim, key.gShiftedAim};
  return cells[page - 1];
}

class KeyMapBrowserTest : public KeySequenceTest {
protected:
  void SetUp() override {
    KeySequenceTest::SetUp();
    currentAsnScr = 4;
    doFnReset(CONFIRMED, false);
    KeySequenceTest::SetUp();
    ASSERT_EQ(memcmp(kbd_usr, builtInLayout(), sizeof(kbd_usr)), 0) << "the reset copies the model's layout";
  }

  void TearDown() override {
    tam.alpha = false;
    itemToBeAssigned = 0;
  }

  void open(void) {
    runFunction(ITM_KEYMAP);
    ASSERT_EQ(calcMode, CM_ASN_BROWSER);
    refreshScreen(0);
  }

  void showPage(int page) {
    currentAsnScr = (uint8_t)page;
    refreshScreen(0);
  }

  // The insides of the 37 keys as drawn now.
  static std::vector<std::string> keysShown(void) {
    std::vector<std::string> shown;
    for(int k = 0; k < KEYS_IN_LAYOUT; k++) {
      shown.push_back(inside(k));
    }
    return shown;
  }

  // Whether the 20 rows from y of columns x0..x1 - 1 show text alone at x;
  // the frame buffer is kept.
  static bool textShown(const char *text, int x, int y, int x0, int x1) {
    uint8_t kept[sizeof(lcd_buffer)];
    memcpy(kept, lcd_buffer, sizeof(kept));
    const std::string shown = pixelText(x0, y, x1, y + 20);
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    showString(text, &standardFont, (uint32_t)x, y, vmNormal, true, true);
    const bool same = shown == pixelText(x0, y, x1, y + 20);
    memcpy(lcd_buffer, kept, sizeof(kept));
    return same;
  }

  static void expectTitle(const char *view, const char *pageName) {
    EXPECT_TRUE(textShown(pageName, 30, 32, 0, 270)) << pageName;
    EXPECT_TRUE(textShown(view, 280, 32, 270, 400)) << view;
  }

  // Key k of the page shown as its label (the item's name), video and hatching give it.
  static void expectKey(const std::vector<std::string> &shown, int k, const std::string &label, bool reverse, bool hatched) {
    EXPECT_EQ(shown[(size_t)k], keyDrawnAlone(k, label, reverse, hatched)) << "key " << k << " '" << label << "'";
  }
};

}  // namespace

TEST_F(KeyMapBrowserTest, AfterAResetEveryKeyOfEveryPageIsHatched) {
  static const char *const names[6] = {
    "unshifted keyboard mapping", "f-shift keyboard mapping", "g-shift keyboard mapping",
    "alpha keyboard mapping",     "alpha f-shift mapping",    "alpha g-shift mapping",
  };
  open();
  EXPECT_EQ(currentAsnScr, 1);
  for(int page = 1; page <= 6; page++) {
    SCOPED_TRACE(page);
    showPage(page);
    expectTitle("(USER KEYS)", names[page - 1]);
    EXPECT_TRUE(textShown(FOOTER, 20, 220, 0, 400));
    const std::vector<std::string> shown = keysShown();
    for(int k = 0; k < KEYS_IN_LAYOUT; k++) {
      const int16_t item  = cell(kbd_usr[k], page);
      const std::string label = nameOf(item);
      expectKey(shown, k, label, item < 1 && !label.empty(), true);
    }
  }
}

TEST_F(KeyMapBrowserTest, AnAssignedKeyIsNotHatchedAndTheHeldPeriodShowsTheBuiltInKey) {
  itemToBeAssigned = ITM_sin;
  ASSERT_TRUE(assignToKeyState(1, 0));   // 1/x becomes SIN
  ASSERT_EQ(kbd_usr[1].primary, ITM_sin);
  open();
  std::vector<std::string> shown = keysShown();
  expectKey(shown, 1, "SIN", false, false);
  expectKey(shown, 0, nameOf(kbd_usr[0].primary), false, true);
  expectKey(shown, 2, nameOf(kbd_usr[2].primary), false, true);

  press(".");
  EXPECT_FALSE(fnAsnDisplayUSER);
  expectTitle("(STD KEYS)", "unshifted keyboard mapping");
  shown = keysShown();
  expectKey(shown, 1, nameOf(builtInLayout()[1].primary), false, false);
  expectKey(shown, 0, nameOf(builtInLayout()[0].primary), false, false);
  release(".");
  EXPECT_TRUE(fnAsnDisplayUSER);
  EXPECT_EQ(calcMode, CM_ASN_BROWSER);
  expectTitle("(USER KEYS)", "unshifted keyboard mapping");
  expectKey(keysShown(), 1, "SIN", false, false);
}

TEST_F(KeyMapBrowserTest, AnXeqKeyShowsItsLabel) {
  loadProgramBytes(steps({label("PRG"), END_STEP}));
  lastErrorCode    = ERROR_NONE;
  itemToBeAssigned = (int16_t)(ASSIGN_LABELS + findNamedLabel("PRG") - FIRST_LABEL);
  ASSERT_TRUE(assignToKeyState(4, 0));
  ASSERT_EQ(kbd_usr[4].primary, ITM_XEQ);
  open();
  expectKey(keysShown(), 4, "PRG", false, false);
}

// The NRM key of the Pelmo (key 0) shows, in the STD view of page 1, the
// item the N-key items gave it, in brackets and reversed; with XEQ, RCL or a
// user menu its argument. The user layout keeps its own key 0.
TEST_F(KeyMapBrowserTest, TheNrmKeyShowsItsOwnItemInTheBuiltInView) {
  const struct { int16_t func; const char *param; const char *label; } cases[] = {
    {ITM_sin, "", "[SIN]"},
    {ITM_XEQ, "AB", "[AB]"},
    {ITM_RCL, "", "[RCL]"},
  };
  open();
  for(const auto &c : cases) {
    SCOPED_TRACE(c.label);
    Norm_Key_00.func = c.func;
    strcpy(Norm_Key_00.funcParam, c.param);
    Norm_Key_00.used = true;
    press(".");
    std::vector<std::string> shown = keysShown();
    expectKey(shown, 0, c.label, true, false);
    expectKey(shown, 1, nameOf(builtInLayout()[1].primary), false, false);
    release(".");
    expectKey(keysShown(), 0, nameOf(kbd_usr[0].primary), false, true);
  }

  // A model without an NRM key: key 0 keeps its built-in item.
  keys({"EXIT"});
  calcModel = USER_Fyrelf_g;
  resetUserLayout();
  open();
  press(".");
  const std::vector<std::string> shown = keysShown();
  for(int k = 0; k < KEYS_IN_LAYOUT; k++) {
    const int16_t item = builtInLayout()[k].primary;
    expectKey(shown, k, nameOf(item), item < 1 && item != 0, false);
  }
  release(".");
}

// From alpha entry the browser opens on page 6, pages through 4..6 and, with
// FLAG_USER clear, shows the built-in keys first; EXIT gives alpha entry its
// menu back.
TEST_F(KeyMapBrowserTest, AlphaEntryOpensOnPageSix) {
  calcModeAim(NOPARAM);
  ASSERT_EQ(calcMode, CM_AIM);
  showSoftmenu(-MNU_AIMCATALOG);
  runFunction(ITM_KEYMAP);
  EXPECT_EQ(calcMode, CM_ASN_BROWSER);
  EXPECT_EQ(currentAsnScr, 6);
  EXPECT_FALSE(getSystemFlag(FLAG_ALPHA));
  refreshScreen(0);
  expectTitle("(STD KEYS)", "alpha g-shift mapping");
  const std::vector<std::string> shown = keysShown();
  for(int k : {0, 12, 36}) {
    const int16_t item = builtInLayout()[k].gShiftedAim;
    expectKey(shown, k, nameOf(item), item < 1 && item != 0, false);
  }

  const struct { const char *key; int page; } steps[] = {{"UP", 4}, {"UP", 5}, {"UP", 6}, {"DOWN", 5}, {"DOWN", 4}, {"DOWN", 6}};
  for(const auto &s : steps) {
    keys({s.key});
    EXPECT_EQ(currentAsnScr, s.page) << s.key;
  }
  currentAsnScr = 2;   // a page of the normal keys left from elsewhere
  refreshScreen(0);
  EXPECT_EQ(currentAsnScr, 6);

  keys({"EXIT"});
  EXPECT_EQ(calcMode, CM_AIM);
  EXPECT_EQ(currentMenu(), -MNU_ALPHA);
  popSoftmenu();
  EXPECT_NE(currentMenu(), -MNU_AIMCATALOG) << "the catalog KEYMAP came from is closed";
  showSoftmenu(-MNU_ALPHA);
  EXPECT_TRUE(getSystemFlag(FLAG_ALPHA)) << "alpha entry goes on as it was left";
  EXPECT_TRUE(cursorEnabled);
  keys({"SIN"});
  EXPECT_STREQ(aimBuffer, "J");
}

// From the equation editor's catalog: alpha pages, and EXIT back to the
// editor with its menu and its text.
TEST_F(KeyMapBrowserTest, ExitReturnsToTheEquationEditor) {
  forgetEquations();
  newEquation();
  setEquation(currentFormula, "A+B=C");
  fnEqEdit(NOPARAM);
  showSoftmenu(-MNU_EQ_EDIT);
  showSoftmenu(-MNU_EIMCATALOG);
  ASSERT_EQ(calcMode, CM_EIM);
  runFunction(ITM_KEYMAP);
  EXPECT_EQ(currentAsnScr, 6);
  refreshScreen(0);
  expectTitle("(STD KEYS)", "alpha g-shift mapping");
  keys({"EXIT"});
  EXPECT_EQ(calcMode, CM_EIM);
  EXPECT_EQ(currentMenu(), -MNU_EQ_EDIT);
  EXPECT_TRUE(getSystemFlag(FLAG_ALPHA));
  EXPECT_STREQ(aimBuffer, "A+B=C");
  popSoftmenu();
  EXPECT_NE(currentMenu(), -MNU_EIMCATALOG) << "the catalog KEYMAP came from is closed";
  EXPECT_NE(currentMenu(), -MNU_EQ_EDIT) << "the editor's menu is there once";
}

TEST_F(KeyMapBrowserTest, PagesWrapAndExitReturns) {
  open();
  const struct { const char *key; int page; } steps[] = {{"DOWN", 6}, {"UP", 1}, {"UP", 2}, {"UP", 3}, {"DOWN", 2}};
  for(const auto &s : steps) {
    keys({s.key});
    EXPECT_EQ(currentAsnScr, s.page) << s.key;
  }
  expectTitle("(USER KEYS)", "f-shift keyboard mapping");
  keys({"EXIT"});
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_EQ(currentAsnScr, 2) << "the page is kept while the browser is closed";
  EXPECT_FALSE(textShown(FOOTER, 20, 220, 0, 400)) << "the normal screen is back";

  open();
  EXPECT_EQ(currentAsnScr, 1) << "KEYMAP starts on the first page";
  keys({"BACKSPACE"});
  EXPECT_EQ(calcMode, CM_NORMAL) << "BACKSPACE leaves as EXIT does";
}

TEST_F(KeyMapBrowserTest, KeysTheBrowserDoesNotListHaveNoEffect) {
  open();
  keys({"UP", "UP"});
  const std::string before = pixelText(0, 20, 400, 240);
  keys({"7", "SIN", "ENTER", "+", "RCL", "XEQ", "CHS"});
  EXPECT_EQ(calcMode, CM_ASN_BROWSER);
  EXPECT_EQ(currentAsnScr, 3);
  EXPECT_EQ(aimBuffer[0], 0);
  EXPECT_EQ(tam.mode, 0);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(getRegisterDataType(REGISTER_X), dtReal34);
  EXPECT_TRUE(real34IsZero(REGISTER_REAL34_DATA(REGISTER_X)));
  EXPECT_EQ(pixelText(0, 20, 400, 240), before);
}
