// The pixel items on the frame buffer: the position read from X and Y
// (truncation, range, type), the regions claimed, POINT at the edges,
// AGRAPH against a model of its four drawing modes, CLLCD's rectangle and
// CLD. Each case starts from a cleared screen or a known pattern.

#include "support/calculatorFixture.h"
#include "support/screenPictures.h"

#include "core/error.h"
#include "core/errorCodes.h"
#include "core/items.h"
#include "core/longIntegerRegisters.h"
#include "core/programState.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/screenRefreshMarks.h"
#include "core/temporaryInformation.h"
#include "mathematics/shortIntegers.h"
#include "pelmo-gtk/hal/lcd.h"
#include "screen/pixelItems.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using screenPictures::dark;
using screenPictures::darkIn;

// The register number of the reserved variable that fnAGraph takes its drawing mode from;
// setGramod stores the modes 0 to 4 there as a long integer.
#define GRAMOD 2040

class PixelItemsTest : public CalculatorTest {
protected:
  // The base fixture must be set up first. The screen, the claimed regions and the error code are
  // then put in a known state, so that what a test finds there comes from its own item.
  void SetUp() override {
    CalculatorTest::SetUp();
    clearScreen();
    screenUpdatingMode = SCRUPD_AUTO;
    lastErrorCode      = ERROR_NONE;
  }

  // Filling with 0 leaves each pixel light, so a later darkIn over the whole screen counts only
  // what was drawn since.
  static void clearScreen(void) {
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
  }

  // The register gets its type and size before the data pointer is taken, because reallocating may
  // move the data. The value is stored as raw bits and is not cut to the word size here; a test
  // sets that with fnSetWordSize.
  static void setShortInteger(calcRegister_t regist, uint64_t value) {
    reallocateRegister(regist, dtShortInteger, SHORT_INTEGER_SIZE_IN_BLOCKS, 2);
    *REGISTER_SHORT_INTEGER_DATA(regist) = value;
  }

  static void setGramod(uint32_t mode) {
    uInt64ToLongIntegerRegister(mode, false, GRAMOD);
  }
};

TEST_F(PixelItemsTest, PixelTakesTheTruncatedPositionFromTheBottomLeft) {
  const struct { const char *x, *y; int column, row; } cases[] = {
    {"399.7", "0", 399, 239}, {"0", "239", 0, 0}, {"12.999", "100.5", 12, 139}, {"-0", "0", 0, 239},
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(std::string(c.x) + ", " + c.y);
    clearScreen();
    setReal(REGISTER_X, c.x);
    setReal(REGISTER_Y, c.y);
    fnPixel(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_TRUE(dark(c.column, c.row));
    // A total of one dark pixel shows that nothing was drawn besides the addressed one.
    EXPECT_EQ(darkIn(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT), 1);
  }
  clearScreen();
  uInt64ToLongIntegerRegister(7, false, REGISTER_X);
  uInt64ToLongIntegerRegister(239, false, REGISTER_Y);
  fnPixel(NOPARAM);
  EXPECT_TRUE(dark(7, 0)) << "long integers address too";
}

// X = -0.5 would truncate to the valid column 0, yet it is refused: the sign counts before the
// fraction is dropped. The limits themselves, 400 and 240, are the first values off the screen.
TEST_F(PixelItemsTest, BadPositionsRaiseTheirErrorAndDrawNothing) {
  // Each row fills X and Y through make, then names the error code and a piece of the text the
  // item prints to standard output. Registers 100 and 101 in those texts are X and Y.
  const struct { const char *name; void (*make)(void); uint8_t error; const char *detail; } cases[] = {
    {"X = 400", [] { setReal(REGISTER_X, "400"); setReal(REGISTER_Y, "1"); }, ERROR_OUT_OF_RANGE, "this value is negative or too big!"},
    {"X = -0.5", [] { setReal(REGISTER_X, "-0.5"); setReal(REGISTER_Y, "1"); }, ERROR_OUT_OF_RANGE, "this value is negative or too big!"},
    {"Y = 240", [] { setReal(REGISTER_X, "1"); setReal(REGISTER_Y, "240"); }, ERROR_OUT_OF_RANGE, "this value is negative or too big!"},
    {"long X = 400", [] { uInt64ToLongIntegerRegister(400, false, REGISTER_X); setReal(REGISTER_Y, "1"); }, ERROR_OUT_OF_RANGE, "register 100 = 400:"},
    {"long X = -1", [] { uInt64ToLongIntegerRegister(1, true, REGISTER_X); setReal(REGISTER_Y, "1"); }, ERROR_OUT_OF_RANGE, "register 100 = -1:"},
    {"string X", [] { setString(REGISTER_X, "a"); setReal(REGISTER_Y, "1"); }, ERROR_INVALID_DATA_TYPE_FOR_OP, "not suited for addressing!"},
    {"complex Y", [] { setReal(REGISTER_X, "1"); reallocateRegister(REGISTER_Y, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone); },
     ERROR_INVALID_DATA_TYPE_FOR_OP, "register 101 is"},
  };
  for(void (*item)(uint16_t) : {fnPixel, fnPoint}) {
    for(const auto &c : cases) {
      SCOPED_TRACE(c.name);
      clearScreen();
      // The previous case left its error code behind; without this reset a case that raises
      // nothing could still pass.
      lastErrorCode = ERROR_NONE;
      c.make();
      testing::internal::CaptureStdout();
      item(NOPARAM);
      const std::string detail = testing::internal::GetCapturedStdout();
      EXPECT_EQ(lastErrorCode, c.error);
      EXPECT_NE(detail.find(c.detail), std::string::npos) << detail;
      EXPECT_EQ(darkIn(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT), 0);
    }
  }
}

// Rows 0 to 24 count as the status bar. PIXEL at Y = 215 hits row 24 and claims it, Y = 214 hits
// row 25 and does not. POINT reaches one row higher than its centre, so its limit lies one lower:
// Y = 214 has its top row on 24, Y = 213 on 25.
TEST_F(PixelItemsTest, TheStatusBarIsClaimedOnlyWhenTheDrawingReachesIt) {
  const struct { void (*item)(uint16_t); const char *y; bool claimed; } cases[] = {
    {fnPixel, "215", true}, {fnPixel, "214", false}, {fnPoint, "214", true}, {fnPoint, "213", false},
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(c.y);
    // Starts each case without claims, so that one made by the case before cannot be taken for
    // this one's.
    screenUpdatingMode = SCRUPD_AUTO;
    setReal(REGISTER_X, "50");
    setReal(REGISTER_Y, c.y);
    c.item(NOPARAM);
    EXPECT_EQ((screenUpdatingMode & SCRUPD_MANUAL_STATUSBAR) != 0, c.claimed);
    // The stack, menu and shift status regions are claimed wherever the pixel lands.
    EXPECT_EQ(screenUpdatingMode & (SCRUPD_MANUAL_STACK | SCRUPD_MANUAL_MENU | SCRUPD_MANUAL_SHIFT_STATUS),
              SCRUPD_MANUAL_STACK | SCRUPD_MANUAL_MENU | SCRUPD_MANUAL_SHIFT_STATUS);
  }
}

TEST_F(PixelItemsTest, PointDrawsAThreeByThreeSquareButNothingAtAnEdge) {
  setReal(REGISTER_X, "10");
  setReal(REGISTER_Y, "20");
  fnPoint(NOPARAM);
  // The centre is column 10, row 239 - 20 = 219, so the square covers columns 9 to 11 and rows 218
  // to 220. The right and bottom bounds given to darkIn are exclusive.
  EXPECT_EQ(darkIn(9, 218, 12, 221), 9);
  EXPECT_EQ(darkIn(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT), 9);
  // A centre on the outermost column or row would push part of the square off the screen; then no
  // part is drawn and no error is raised. (1, 1) is the nearest centre to the corner that still
  // fits, with columns 0 to 2 and rows 237 to 239.
  const struct { const char *x, *y; } edges[] = {{"0", "100"}, {"399", "100"}, {"100", "0"}, {"100", "239"}, {"1", "1"}};
  for(const auto &e : edges) {
    SCOPED_TRACE(std::string(e.x) + ", " + e.y);
    clearScreen();
    setReal(REGISTER_X, e.x);
    setReal(REGISTER_Y, e.y);
    fnPoint(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_EQ(darkIn(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT), std::string(e.x) == "1" ? 9 : 0);
  }
}

// Each GRAMOD against its table over a background of dark even rows: one
// bit darkens, lightens, inverts or leaves its pixel.
TEST_F(PixelItemsTest, AgraphDrawsTheBitsByGramod) {
  fnSetWordSize(8);
  const uint64_t value = 0xA5;   // 1010 0101
  for(uint32_t mode = 0; mode <= 4; mode++) {
    SCOPED_TRACE(mode);
    clearScreen();
    // Bit i lands on row 239 - i, so with 0xA5 the striped column gives all four pairings: ones on
    // light rows (bits 0 and 2) and dark rows (5 and 7), zeros on dark rows (1 and 3) and light
    // rows (4 and 6).
    for(int row = 0; row < SCREEN_HEIGHT; row += 2) {
      setBlackPixel(10, (uint32_t)row);
    }
    setGramod(mode);
    setShortInteger(5, value);
    setReal(REGISTER_X, "10");
    setReal(REGISTER_Y, "0");
    fnAGraph(5);
    ASSERT_EQ(lastErrorCode, ERROR_NONE);
    for(int i = 0; i < 8; i++) {
      const int  row        = 239 - i;
      const bool background = row % 2 == 0;
      const bool one        = (value >> i) & 1;
      bool expected = background;
      if(one) {
        // A one bit darkens in modes 0 and 1, lightens in 2, inverts in 3 and leaves the pixel in
        // 4.
        expected = mode == 0 || mode == 1 ? true : mode == 2 ? false : mode == 3 ? !background : background;
      }
      else if(mode == 1) {
        // Mode 1 is the one mode where zero bits draw too: they lighten, so the word replaces the
        // background.
        expected = false;
      }
      EXPECT_EQ(dark(10, row), expected) << "bit " << i;
    }
    // Row 231 is where a ninth bit would go. It is odd and so light beforehand, which would show a
    // stray dark pixel.
    EXPECT_EQ(dark(10, 231), false) << "above the word";
    // AGRAPH moves X one column on, ready for the next word; this is why X is set to 10 again for
    // each mode.
    EXPECT_EQ(text(REGISTER_X), "11");
  }
}

TEST_F(PixelItemsTest, AgraphSkipsTheBitsAboveTheScreenAndRefusesOtherTypes) {
  fnSetWordSize(64);
  setGramod(1);
  setShortInteger(5, ~(uint64_t)0);
  setReal(REGISTER_X, "3");
  setReal(REGISTER_Y, "200");   // rows 39 down to 0 hold 40 bits; 24 have no pixel
  fnAGraph(5);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(darkIn(3, 0, 4, 40), 40);
  EXPECT_EQ(darkIn(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT), 40);
  EXPECT_NE(screenUpdatingMode & SCRUPD_MANUAL_STATUSBAR, 0);

  clearScreen();
  setString(5, "x");
  setReal(REGISTER_X, "3");
  testing::internal::CaptureStdout();
  fnAGraph(5);
  const std::string detail = testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_NE(detail.find("In function fnAGraph:"), std::string::npos) << detail;
  // Y still holds 200 and GRAMOD 1 from the first half, so the string in register 5 is what stops
  // the drawing, before X is touched.
  EXPECT_EQ(text(REGISTER_X), "3") << "X is not stepped";
  EXPECT_EQ(darkIn(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT), 0);
}

TEST_F(PixelItemsTest, ClearLcdClearsOnlyItsRectangle) {
  lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0xFF);
  setReal(REGISTER_X, "200");
  setReal(REGISTER_Y, "40");
  fnClLcd(CLLCD_XY);
  // The cleared rectangle runs from column X to the right edge and from Y upwards: with Y = 40 the
  // rows 0 to 199 go and the bottom 40 stay.
  EXPECT_EQ(darkIn(200, 0, 400, 200), 0);
  EXPECT_EQ(darkIn(0, 0, 200, 240), 200 * 240);
  EXPECT_EQ(darkIn(200, 200, 400, 240), 200 * 40);
  fnClLcd(CLLCD_FULL);
  EXPECT_EQ(darkIn(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT), 0);
  EXPECT_EQ(screenUpdatingMode & 0x0F, 0x0F);
}

TEST_F(PixelItemsTest, ClearDisplayDropsTheNotice) {
  // A notice has to be pending first, or the expectation below would hold without fnClDisplay
  // doing anything.
  temporaryInformation = TI_STORCL;
  programRunStop       = PGM_STOPPED;
  fnClDisplay(NOPARAM);
  EXPECT_EQ(temporaryInformation, TI_NO_INFO);
}

}  // namespace
