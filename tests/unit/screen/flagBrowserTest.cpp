// The flag browser: the summary page after a reset line by line, the unit
// in the last place of X against a 34-digit next-up computed apart
// (tests/data/browsers/ulpReferences.py), the page ring, and the cells of
// the flag grids. Texts are compared with the same text drawn alone by the
// string primitives at its place.

#include "support/keySequence.h"
#include "support/screenPictures.h"

#include "core/defines.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/itemTable.h"
#include "core/memory.h"
#include "core/programState.h"
#include "core/registers.h"
#include "core/systemFlags.h"
#include "display/display.h"
#include "menus/softkeys.h"
#include "menus/softmenuTable.h"
#include "pelmo-gtk/hal/lcd.h"
#include "screen/flagBrowser.h"
#include "screen/screen.h"
#include "settings/reset.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using screenPictures::darkIn;
using screenPictures::pixelText;

class FlagBrowserTest : public KeySequenceTest {
protected:
  void SetUp() override {
    KeySequenceTest::SetUp();
    currentFlgScr = 3;
    lastFlgScr    = 3;
    doFnReset(CONFIRMED, false);
    KeySequenceTest::SetUp();
  }

  static void run(int16_t item) {
    runFunction(item);
  }

  // The page as drawn now, rows 20..239.
  static std::string page(void) {
    return pixelText(0, 20, SCREEN_WIDTH, SCREEN_HEIGHT);
  }

  // Rows 20..239 with only these lines drawn, line a at y 43 + 22 a.
  static std::string linesAlone(const std::vector<std::string> &lines) {
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    for(size_t a = 0; a < lines.size(); a++) {
      showString(lines[a].c_str(), &standardFont, 1, 43 + 22 * (int)a, vmNormal, true, true);
    }
    const std::string pixels = page();
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    return pixels;
  }

  static std::string ulpText(int32_t exponent) {
    char sup[32];
    supNumberToDisplayString(exponent, sup, nullptr, false);
    return std::string("  ULP of reg X = 10") + sup;
  }
};

TEST_F(FlagBrowserTest, StatusAfterAResetReadsTheSummaryLineByLine) {
  EXPECT_EQ(currentFlgScr, 0);
  EXPECT_EQ(lastFlgScr, 0);
  setReal(REGISTER_X, "1");
  run(ITM_STATUS);
  ASSERT_EQ(calcMode, CM_FLAG_BROWSER);
  EXPECT_EQ(currentFlgScr, 1);
  const std::string shown = page();
  const std::vector<std::string> expected = {
    std::to_string(getFreeRamMemory()) + " bytes free in RAM.",
    "Global user flags set:",
    "",
    "No local flags or registers allocated.",
    "",
    "RMODE=" STD_ONE_HALF "E  SDIGS=34" + ulpText(-33),
  };
  EXPECT_EQ(shown, linesAlone(expected));
  keys({"EXIT"});
  EXPECT_EQ(calcMode, CM_NORMAL);
}

TEST_F(FlagBrowserTest, SetFlagsAreListedByNameAndWrapOnto9Lines) {
  for(uint16_t flag : {3, 27, 99, FLAG_X, FLAG_K, FLAG_M, FLAG_W}) {
    fnSetFlag(flag);
  }
  allocateLocalRegisters(2);
  fnSetFlag(FIRST_LOCAL_FLAG + 5);
  setString(REGISTER_X, "no ulp");
  run(ITM_STATUS);
  const std::string shown = page();
  const std::vector<std::string> expected = {
    std::to_string(getFreeRamMemory()) + " bytes free in RAM.",
    "Global user flags set:",
    "3 27 99 X K M W",
    "Local user flags set:",
    "5",
    "",
    "RMODE=" STD_ONE_HALF "E  SDIGS=34",
  };
  EXPECT_EQ(shown, linesAlone(expected));

  // every user flag set: the names wrap and only nine lines are drawn
  keys({"EXIT"});
  for(uint16_t flag = 0; flag < 100; flag++) {
    fnSetFlag(flag);
  }
  run(ITM_STATUS);
  EXPECT_EQ(darkIn(0, 43 + 22 * 9, SCREEN_WIDTH, SCREEN_HEIGHT), 0) << "nothing below the ninth line";
  EXPECT_GT(darkIn(0, 43 + 22 * 8, SCREEN_WIDTH, 43 + 22 * 8 + 20), 0);
}

// Exponents from the decimal module's next_plus (next_minus at the top).
TEST_F(FlagBrowserTest, UlpOfXAgainstAnIndependentNextUp) {
  const struct { const char *x; int32_t exponent; } reals[] = {
    {"1", -33},
    {"0", -6176},
    {"123.45", -31},
    {"-1", -34},
    {"9.999999999999999999999999999999999E6144", 6111},
    {"1E-6143", -6176},
  };
  for(const auto &c : reals) {
    SCOPED_TRACE(c.x);
    setReal(REGISTER_X, c.x);
    char text[96] = "";
    appendUlpOfX(text);
    EXPECT_EQ(std::string(text), ulpText(c.exponent));
  }
  struct { const char *name; std::function<void(void)> make; const char *text; } others[] = {
    {"long integer", [] { uInt64ToLongIntegerRegister(12, false, REGISTER_X); }, "  ULP of reg X = 1"},
    {"infinity", [] { setReal(REGISTER_X, "Inf"); }, "  ULP of reg X = " STD_INFINITY},
    {"string", [] { setString(REGISTER_X, "a"); }, ""},
  };
  for(const auto &c : others) {
    SCOPED_TRACE(c.name);
    c.make();
    char text[96] = "";
    appendUlpOfX(text);
    EXPECT_EQ(std::string(text), c.text);
  }
}

TEST_F(FlagBrowserTest, PagesRingFromFiveToOneAndBack) {
  keys({"f/g", "f/g", "DOWN"});   // g DOWN is FLGS
  ASSERT_EQ(calcMode, CM_FLAG_BROWSER);
  EXPECT_EQ(currentFlgScr, 4);
  const struct { const char *key; uint8_t page; } steps[] = {{"UP", 5}, {"UP", 1}, {"DOWN", 5}, {"DOWN", 4}, {"DOWN", 3}, {"DOWN", 2}, {"DOWN", 1}, {"UP", 2}};
  for(const auto &s : steps) {
    keys({s.key});
    EXPECT_EQ(currentFlgScr, s.page) << s.key;
    EXPECT_EQ(lastFlgScr, s.page) << "drawn";
  }
  keys({"EXIT"});
  EXPECT_EQ(calcMode, CM_NORMAL);
}

TEST_F(FlagBrowserTest, UserFlagCellsAreDarkWhenSet) {
  fnSetFlag(23);
  fnSetFlag(FLAG_X);
  run(ITM_FLGSV);
  ASSERT_EQ(currentFlgScr, 4);
  // flag f: 38 x 21 at x 40 (f mod 10) + 1, y 22 (f div 10) + 21
  EXPECT_GT(darkIn(121, 65, 159, 86), 38 * 21 * 3 / 4) << "flag 23";
  EXPECT_LT(darkIn(161, 65, 199, 86), 38 * 21 / 4) << "flag 24";
  EXPECT_LT(darkIn(1, 21, 39, 42), 38 * 21 / 4) << "flag 0";
  keys({"UP"});
  ASSERT_EQ(currentFlgScr, 5);
  // the lettered flag X at x 3, y 43 in reverse video
  const std::string shown = pixelText(0, 43, 14, 63);
  lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
  showString(STD_SPACE_6_PER_EM "X", &standardFont, 3, 43, vmReverse, true, true);
  EXPECT_EQ(shown, pixelText(0, 43, 14, 63));
}

TEST_F(FlagBrowserTest, SystemFlagCellsFollowTheirFlags) {
  const softmenu_t *menu = nullptr;
  for(int row = 0; softmenu[row].menuItem != 0; row++) {
    if(softmenu[row].menuItem == -MNU_SYSFL) {
      menu = &softmenu[row];
    }
  }
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->numItems, 105);
  run(ITM_STATUS);
  for(int k : {0, 7, 59, 60, 104}) {
    const int16_t item = menu->softkeyItem[k];
    if(item <= 0) {
      continue;
    }
    SCOPED_TRACE(k);
    const uint16_t flag = indexOfItems[item].param;
    for(bool set : {true, false}) {
      forceSystemFlag(flag, set);
      currentFlgScr = k < 60 ? 2 : 3;
      refreshScreen(0);
      const int e = k % 60;
      const int x0 = KEY_X[e % 6] + 2, x1 = KEY_X[e % 6 + 1] - 1, y = 21 + 22 * (e / 6);
      const int area = (x1 - x0 + 1) * 21;
      const int dark = darkIn(x0, y, x1 + 1, y + 21);
      if(set) {
        EXPECT_GT(dark, area * 3 / 4);
      }
      else {
        EXPECT_LT(dark, area / 3);
      }
    }
  }
  // page 3 holds entries 60..104: the rows after the 45th cell stay empty
  currentFlgScr = 3;
  refreshScreen(0);
  EXPECT_EQ(darkIn(0, 21 + 22 * 8, SCREEN_WIDTH, SCREEN_HEIGHT), 0);
}

}  // namespace
