// The status bar: each slot against its text drawn alone by the string
// primitives at the slot's place (so both the choice of text and its
// placement are checked), the stack-lift letters against their pixel list,
// the run mark, and the redraw on change only.

#include "support/calculatorFixture.h"
#include "support/halStub.h"
#include "support/screenPictures.h"

#include "core/calculatorSettings.h"
#include "core/charString.h"
#include "mathematics/dateItems.h"
#include "core/entryState.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/items.h"
#include "core/programState.h"
#include "core/screenRefreshMarks.h"
#include "mathematics/shortIntegers.h"
#include "menus/softmenus.h"
#include "pelmo-gtk/hal/lcd.h"
#include "screen/screen.h"
#include "screen/statusBar.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using screenPictures::dark;
using screenPictures::darkIn;

// The status-bar flags all off, so that each case turns on only its own.
const int32_t statusBarFlags[] = {FLAG_SBdate, FLAG_SBtime, FLAG_SBwoy, FLAG_SBcr, FLAG_SBcpx, FLAG_SBang, FLAG_SBfrac, FLAG_SBint,
                                  FLAG_SBmx,   FLAG_SBtvm,  FLAG_SBoc,  FLAG_SBss, FLAG_SBstpw, FLAG_SBser, FLAG_SBprn, FLAG_SBshfR};

// Columns x0..x1 - 1 of rows 0..19 as text, one character per pixel.
std::string slot(int x0, int x1, int rows = 20) {
  return screenPictures::pixelText(x0, 0, x1, rows, true);
}

// One date order flag set, the others clear (none for 0).
void dateOrder(int32_t order) {
  for(int32_t flag : {FLAG_DMY, FLAG_YMD, FLAG_MDY}) {
    forceSystemFlag(flag, flag == order);
  }
}

class StatusBarTest : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    for(int32_t flag : statusBarFlags) {
      _clearSystemFlag(flag);
    }
    calcMode           = CM_NORMAL;
    programRunStop     = PGM_STOPPED;
    hourGlassIconEnabled = false;
    lastIntegerBase    = 0;
    screenUpdatingMode = SCRUPD_AUTO;
    softmenuStackTop   = 0;
    halStubSetRealTime(1772719650, 0);   // 2026-03-05 14:07:30, a Thursday of ISO week 10
  }

  // A fresh bar drawn from the current settings.
  static void drawBar(void) {
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    forceSBupdate();
    screenUpdatingMode = SCRUPD_AUTO;
    refreshStatusBar();
  }

  // The slot's pixels when only text is drawn at (x, y) with the given
  // compression, raise and video mode.
  static std::string alone(const char *text, int x, int y, int x0, int x1, uint8_t compress = 0, uint8_t raise = 0, videoMode_t video = vmNormal) {
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    showStringEnhanced(text, &standardFont, (uint32_t)x, y, video, true, true, compress, raise, 0, 0, false);
    const std::string pixels = slot(x0, x1);
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    return pixels;
  }
};

struct SlotCase {
  const char                *name;
  std::function<void(void)>  settings;
  const char                *text;
  int                        x, y, x0, x1;
  uint8_t                    compress;
  videoMode_t                video;
};

TEST_F(StatusBarTest, EachSlotShowsItsTextAtItsPlace) {
  const SlotCase cases[] = {
    // the clock: date orders, 12 and 24 hours, two-digit years
    {"DMY 24h", [] { setSystemFlag(FLAG_SBdate); setSystemFlag(FLAG_SBtime); dateOrder(FLAG_DMY); setSystemFlag(FLAG_TDM24); },
     "05.03.2026 14:07", 1, 0, 0, 136, 0, vmNormal},
    {"YMD 24h", [] { setSystemFlag(FLAG_SBdate); setSystemFlag(FLAG_SBtime); dateOrder(FLAG_YMD); setSystemFlag(FLAG_TDM24); },
     "2026-03-05 14:07", 1, 0, 0, 136, 0, vmNormal},
    {"MDY 12h", [] { setSystemFlag(FLAG_SBdate); setSystemFlag(FLAG_SBtime); dateOrder(FLAG_MDY); clearSystemFlag(FLAG_TDM24); },
     "03/05/26" STD_SPACE_3_PER_EM "02:07pm", 1, 0, 0, 136, 0, vmNormal},
    {"date alone", [] { setSystemFlag(FLAG_SBdate); dateOrder(FLAG_DMY); setSystemFlag(FLAG_TDM24); },
     "05.03.2026", 25, 0, 0, 136, 0, vmNormal},
    {"time alone", [] { setSystemFlag(FLAG_SBtime); dateOrder(FLAG_DMY); setSystemFlag(FLAG_TDM24); },
     " 14:07", 45, 0, 0, 136, 0, vmNormal},
    {"week", [] { setSystemFlag(FLAG_SBwoy); dateOrder(FLAG_DMY); setSystemFlag(FLAG_TDM24); fnSetWeekOfYearRule(ITM_WOY_ISO); },
     STD_SPACE_3_PER_EM "W10-4", 45, 0, 0, 136, 0, vmNormal},
    {"no date order", [] { setSystemFlag(FLAG_SBdate); setSystemFlag(FLAG_SBtime); dateOrder(0); },
     "", 1, 0, 0, 136, 0, vmNormal},
    // real or complex results, rectangular or polar
    {"real", [] { setSystemFlag(FLAG_SBcr); clearSystemFlag(FLAG_CPXRES); }, STD_REAL_R, 136, 0, 136, 146, 0, vmNormal},
    {"complex", [] { setSystemFlag(FLAG_SBcr); setSystemFlag(FLAG_CPXRES); }, STD_COMPLEX_C, 136, 0, 136, 146, 0, vmNormal},
    {"polar", [] { setSystemFlag(FLAG_SBcr); setSystemFlag(FLAG_SBcpx); setSystemFlag(FLAG_POLAR); }, STD_SUN, 146, 0, 146, 160, 0, vmNormal},
    {"rectangular alone", [] { setSystemFlag(FLAG_SBcpx); clearSystemFlag(FLAG_POLAR); }, STD_RIGHT_ANGLE, 138, 0, 138, 160, 0, vmNormal},
    // angular modes, with and without the prefix
    {"radian", [] { currentAngularMode = amRadian; }, STD_SUP_BOLD_r, 160, 0, 160, 187, 0, vmNormal},
    {"grad prefixed", [] { currentAngularMode = amGrad; setSystemFlag(FLAG_SBang); }, STD_MEASURED_ANGLE STD_SUP_BOLD_g, 160, 0, 160, 187, 0, vmNormal},
    {"degree", [] { currentAngularMode = amDegree; }, STD_DEGREE, 160, 0, 160, 187, 0, vmNormal},
    {"d.ms prefixed", [] { currentAngularMode = amDMS; setSystemFlag(FLAG_SBang); }, STD_MEASURED_ANGLE STD_RIGHT_DOUBLE_QUOTE, 160, 0, 160, 187, 0, vmNormal},
    {"multiples of pi", [] { currentAngularMode = amMultPi; }, STD_SUP_pir, 160, 0, 160, 187, 0, vmNormal},
    // a pending base replaces the fraction icon
    {"#BASE", [] { setSystemFlag(FLAG_SBfrac); lastIntegerBase = 16; clearSystemFlag(FLAG_TOPHEX); }, "#BASE", 187, 0, 187, 220, 0, vmNormal},
    {"#KEY", [] { setSystemFlag(FLAG_SBfrac); lastIntegerBase = 16; setSystemFlag(FLAG_TOPHEX); }, "#KEY", 187, 0, 187, 215, 0, vmNormal},
    // the denominator: out of fraction mode the slash stands at 187..196, the text from 195
    {"denMax 0", [] { setSystemFlag(FLAG_SBfrac); clearSystemFlag(FLAG_FRACT); denMax = 0; }, "max", 195, 2, 197, 215, 1, vmNormal},
    {"denMax 10000", [] { setSystemFlag(FLAG_SBfrac); clearSystemFlag(FLAG_FRACT); denMax = 10000; }, "max", 195, 2, 197, 215, 1, vmNormal},
    {"denMax 64", [] { setSystemFlag(FLAG_SBfrac); clearSystemFlag(FLAG_FRACT); denMax = 64; }, "64", 195, 2, 197, 207, 1, vmNormal},
    // word size and sign mode, grow and wrap, BEG and END
    {"8:2", [] { setSystemFlag(FLAG_SBint); shortIntegerWordSize = 8; shortIntegerMode = SIM_2COMPL; }, " 8:2 ", 264, 0, 264, 294, 0, vmNormal},
    {"64:u", [] { setSystemFlag(FLAG_SBint); shortIntegerWordSize = 64; shortIntegerMode = SIM_UNSIGN; }, "64:u ", 264, 0, 264, 294, 0, vmNormal},
    {"grow", [] { setSystemFlag(FLAG_SBmx); setSystemFlag(FLAG_SBint); calcMode = CM_MIM; setSystemFlag(FLAG_GROW); }, "grow", 264, 0, 264, 304, 1, vmNormal},
    {"wrap", [] { setSystemFlag(FLAG_SBmx); calcMode = CM_MIM; clearSystemFlag(FLAG_GROW); }, "wrap", 264, 0, 264, 304, 1, vmNormal},
    {"BEG", [] { setSystemFlag(FLAG_SBtvm); softmenuStackTop = -MNU_TVM; clearSystemFlag(FLAG_ENDPMT); }, "BEG ", 264, 0, 264, 304, 1, vmNormal},
    {"END", [] { setSystemFlag(FLAG_SBtvm); softmenuStackTop = -MNU_FIN; setSystemFlag(FLAG_ENDPMT); }, "END ", 264, 0, 264, 304, 1, vmNormal},
    {"BEG after BeginP", [] { setSystemFlag(FLAG_SBtvm); softmenuStackTop = -MNU_AMORT; setSystemFlag(FLAG_ENDPMT); reallyRunFunction(ITM_BEGINP, NOPARAM); }, "BEG ", 264, 0, 264, 304, 1, vmNormal},
    {"END after ENDP", [] { setSystemFlag(FLAG_SBtvm); softmenuStackTop = -MNU_TVM; clearSystemFlag(FLAG_ENDPMT); reallyRunFunction(ITM_ENDP, NOPARAM); }, "END ", 264, 0, 264, 304, 1, vmNormal},
    {"both halves", [] { setSystemFlag(FLAG_SBoc); setSystemFlag(FLAG_OVERFLOW); setSystemFlag(FLAG_CARRY); }, STD_OVERFLOW_CARRY, 294, 0, 294, 300, 0, vmNormal},
    // stack size, reversed with ERPN clear; user mode
    {"stack 8 ERPN", [] { setSystemFlag(FLAG_SBss); setSystemFlag(FLAG_SSIZE8); setSystemFlag(FLAG_ERPN); }, STD_SPACE_6_PER_EM "8", 329, 0, 329, 340, 0, vmNormal},
    {"stack 4 reversed", [] { setSystemFlag(FLAG_SBss); clearSystemFlag(FLAG_SSIZE8); clearSystemFlag(FLAG_ERPN); }, STD_SPACE_6_PER_EM "4", 329, 0, 329, 340, 0, vmReverse},
    {"user", [] { setSystemFlag(FLAG_USER); }, STD_USER_MODE, 376, 0, 376, 389, 0, vmNormal},
    {"no user", [] { clearSystemFlag(FLAG_USER); }, "", 376, 0, 376, 389, 0, vmNormal},
  };
  for(const SlotCase &c : cases) {
    SetUp();
    c.settings();
    const std::string expected = alone(c.text, c.x, c.y, c.x0, c.x1, c.compress, 0, c.video);
    drawBar();
    EXPECT_EQ(slot(c.x0, c.x1), expected) << c.name;
  }
}

TEST_F(StatusBarTest, OverflowAndCarryHalves) {
  const struct { bool overflow, carry; } cases[] = {{true, false}, {false, true}, {false, false}};
  for(const auto &c : cases) {
    setSystemFlag(FLAG_SBoc);
    forceSystemFlag(FLAG_OVERFLOW, c.overflow);
    forceSystemFlag(FLAG_CARRY, c.carry);
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    showString(STD_OVERFLOW_CARRY, &standardFont, 294, 0, vmNormal, true, true);
    if(!c.overflow) {
      lcd_fill_rect(294, 2, 6, 7, 0);
    }
    if(!c.carry) {
      lcd_fill_rect(294, 12, 6, 7, 0);
    }
    const std::string expected = slot(294, 300);
    drawBar();
    EXPECT_EQ(slot(294, 300), expected) << c.overflow << c.carry;
    EXPECT_EQ(darkIn(294, 0, 300, 20) > 0, c.overflow || c.carry);
  }
}

TEST_F(StatusBarTest, StackLiftLetters) {
  // S over L, column by row as listed for the mark
  const int pixels[][2] = {{392, 1}, {393, 1}, {394, 1}, {391, 2}, {395, 2}, {391, 3}, {392, 4}, {393, 4}, {394, 4}, {395, 5}, {391, 6},
                           {395, 6}, {392, 7}, {393, 7}, {394, 7}, {391, 10}, {391, 11}, {391, 12}, {391, 13}, {391, 14}, {391, 15},
                           {391, 16}, {392, 16}, {393, 16}, {394, 16}, {395, 16}};
  setSystemFlag(FLAG_ASLIFT);
  drawBar();
  for(const auto &p : pixels) {
    EXPECT_TRUE(dark(p[0], p[1])) << p[0] << "," << p[1];
  }
  EXPECT_EQ(darkIn(389, 0, 400, 20), (int)std::size(pixels));
  clearSystemFlag(FLAG_ASLIFT);
  screenUpdatingMode = SCRUPD_AUTO;
  refreshStatusBar();
  EXPECT_EQ(darkIn(389, 0, 400, 20), 0);
}

TEST_F(StatusBarTest, RunMark) {
  const struct { uint8_t runStop; bool hourglass; const char *text; int x, y; } cases[] = {
    {PGM_RUNNING, false, STD_SPACE_HAIR "P", 316, 0},
    {PGM_WAITING, false, STD_NEG_EXCLAMATION_MARK, 315, 0},
    {PGM_STOPPED, true, STD_HOURGLASS_WH, 316, 5},
    {PGM_STOPPED, false, "", 315, 0},
  };
  for(const auto &c : cases) {
    programRunStop       = c.runStop;
    hourGlassIconEnabled = c.hourglass;
    const std::string expected = alone(c.text, c.x, c.y, 315, 329);
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    forceSBupdate();
    screenUpdatingMode = SCRUPD_AUTO;
    showHideHourGlass();
    EXPECT_EQ(slot(315, 329), expected) << c.text;
  }
  // under a manually updated bar in the normal screen nothing is drawn
  programRunStop       = PGM_STOPPED;
  hourGlassIconEnabled = true;
  lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
  forceSBupdate();
  screenUpdatingMode = SCRUPD_MANUAL_STATUSBAR;
  showHideHourGlass();
  EXPECT_EQ(darkIn(315, 0, 329, 25), 0);
}

// A scribble in a slot stays while the slot's source is unchanged and goes
// when it changes; forceSBupdate redraws every slot.
TEST_F(StatusBarTest, RedrawnOnChangeOnly) {
  setSystemFlag(FLAG_SBdate);
  setSystemFlag(FLAG_SBtime);
  dateOrder(FLAG_DMY);
  setSystemFlag(FLAG_SBint);
  setSystemFlag(FLAG_SBss);
  setSystemFlag(FLAG_SSIZE8);
  setSystemFlag(FLAG_ERPN);
  currentAngularMode = amDegree;
  drawBar();
  const std::string clock = slot(0, 136), angle = slot(160, 187), integer = slot(264, 294), size = slot(329, 340);
  const int scribbles[][2] = {{130, 18}, {185, 18}, {292, 18}};
  for(const auto &s : scribbles) {
    setBlackPixel((uint32_t)s[0], (uint32_t)s[1]);
  }
  screenUpdatingMode = SCRUPD_AUTO;
  refreshStatusBar();
  for(const auto &s : scribbles) {
    EXPECT_TRUE(dark(s[0], s[1])) << s[0];
  }

  // a new minute redraws the clock alone
  halStubSetRealTime(1772719650 + 60, 0);
  refreshStatusBar();
  EXPECT_FALSE(dark(130, 18));
  EXPECT_TRUE(dark(185, 18));
  EXPECT_NE(slot(0, 136), clock);

  // a new angular mode redraws its slot
  currentAngularMode = amRadian;
  setSystemFlagChanged(SETTING_AMODE);
  refreshStatusBar();
  EXPECT_FALSE(dark(185, 18));
  EXPECT_NE(slot(160, 187), angle);
  EXPECT_TRUE(dark(292, 18));

  // ERPN alone leaves the stack-size digit as it is
  clearSystemFlag(FLAG_ERPN);
  refreshStatusBar();
  EXPECT_EQ(slot(329, 340), size);

  // everything is drawn again after forceSBupdate
  forceSBupdate();
  refreshStatusBar();
  EXPECT_FALSE(dark(292, 18));
  EXPECT_EQ(slot(264, 294), integer);
  EXPECT_NE(slot(329, 340), size);   // now reversed
}

// Sources that change without a change bit are still seen once the bar
// has nothing left to draw: the matrix editor's mode and its grow/wrap
// text, the TVM menu on top, a pending base, the hourglass.
TEST_F(StatusBarTest, SourcesWithoutChangeBitsAreSeenByASettledBar) {
  setSystemFlag(FLAG_SBmx);
  setSystemFlag(FLAG_SBtvm);
  setSystemFlag(FLAG_SBint);
  setSystemFlag(FLAG_SBfrac);
  shortIntegerWordSize = 16;
  shortIntegerMode     = SIM_2COMPL;
  drawBar();
  refreshStatusBar();   // nothing left to draw

  const std::string grow = alone("grow", 264, 0, 264, 304, 1);
  const std::string wrap = alone("wrap", 264, 0, 264, 304, 1);
  drawBar();
  setSystemFlag(FLAG_GROW);
  refreshStatusBar();
  calcMode = CM_MIM;
  refreshStatusBar();
  EXPECT_EQ(slot(264, 304), grow);
  // the text is drawn once: a scribble over it stays until its source changes
  setBlackPixel(300, 18);
  refreshStatusBar();
  EXPECT_TRUE(dark(300, 18));
  clearSystemFlag(FLAG_GROW);
  refreshStatusBar();
  EXPECT_EQ(slot(264, 304), wrap);

  // the TVM menu put on top directly
  calcMode = CM_NORMAL;
  refreshStatusBar();
  const std::string beg = alone("BEG ", 264, 0, 264, 304, 1);
  drawBar();
  refreshStatusBar();
  softmenuStackTop = -MNU_TVM;
  clearSystemFlag(FLAG_ENDPMT);
  refreshStatusBar();
  EXPECT_EQ(slot(264, 304), beg);
  softmenuStackTop = 0;

  // a base typed into number entry replaces the fraction icon
  const std::string base = alone("#BASE", 187, 0, 187, 220);
  drawBar();
  refreshStatusBar();
  clearSystemFlag(FLAG_TOPHEX);
  refreshStatusBar();
  lastIntegerBase = 16;
  refreshStatusBar();
  EXPECT_EQ(slot(187, 220), base);
  lastIntegerBase = 0;

  // the hourglass switched on without the dispatcher
  const std::string hourglass = alone(STD_HOURGLASS_WH, 316, 5, 315, 329);
  drawBar();
  refreshStatusBar();
  hourGlassIconEnabled = true;
  refreshStatusBar();
  EXPECT_EQ(slot(315, 329), hourglass);
}

// The stack-lift mark is compared at every refresh: a pixel of it changed
// behind the bar's back comes back although nothing else changed.
TEST_F(StatusBarTest, StackLiftMarkIsRepairedAtEveryRefresh) {
  setSystemFlag(FLAG_ASLIFT);
  drawBar();
  refreshStatusBar();
  setWhitePixel(393, 4);
  setBlackPixel(393, 12);   // inside the mark's cell but not one of its pixels
  refreshStatusBar();
  EXPECT_TRUE(dark(393, 4));
  EXPECT_TRUE(dark(393, 12));
  clearSystemFlag(FLAG_ASLIFT);
  refreshStatusBar();
  EXPECT_EQ(darkIn(391, 0, 396, 18), 1);
  setBlackPixel(391, 10);
  refreshStatusBar();
  EXPECT_FALSE(dark(391, 10));
}

// The clock stands still while a program runs; a minute that passed during
// the run shows at the first refresh after it.
TEST_F(StatusBarTest, ClockCatchesUpAfterAProgramRun) {
  setSystemFlag(FLAG_SBtime);
  dateOrder(FLAG_DMY);
  setSystemFlag(FLAG_TDM24);
  const std::string atStart = alone(" 14:07", 45, 0, 0, 136);
  const std::string later   = alone(" 14:08", 45, 0, 0, 136);
  drawBar();
  ASSERT_EQ(slot(0, 136), atStart);
  programRunStop = PGM_RUNNING;
  halStubSetRealTime(1772719650 + 60, 0);
  refreshStatusBar();
  EXPECT_FALSE(showDateTime());
  EXPECT_EQ(slot(0, 136), atStart);
  programRunStop = PGM_STOPPED;
  refreshStatusBar();
  EXPECT_EQ(slot(0, 136), later);
}

// Leaving the matrix editor brings the integer mode back unchanged.
TEST_F(StatusBarTest, IntegerModeAfterTheMatrixEditor) {
  setSystemFlag(FLAG_SBint);
  setSystemFlag(FLAG_SBmx);
  setSystemFlag(FLAG_SBoc);
  shortIntegerWordSize = 16;
  shortIntegerMode     = SIM_1COMPL;
  const std::string expected = alone("16:1 ", 264, 0, 264, 294);
  calcMode = CM_MIM;
  drawBar();
  EXPECT_NE(slot(264, 294), expected);
  calcMode = CM_NORMAL;
  refreshStatusBar();
  EXPECT_EQ(slot(264, 294), expected);
}

// The second refresh of a screen without change changes no pixel of the bar.
TEST_F(StatusBarTest, SecondRefreshDrawsNothing) {
  for(int32_t flag : statusBarFlags) {
    if(flag != FLAG_SBshfR) {
      setSystemFlag(flag);
    }
  }
  dateOrder(FLAG_DMY);
  setSystemFlag(FLAG_ASLIFT);
  drawBar();
  const std::string before = slot(0, 400);
  EXPECT_GT(darkIn(0, 0, 400, 20), 100);
  // a dark frame around everything that a redraw of any slot would clear
  for(int x = 0; x < 400; x++) {
    setBlackPixel((uint32_t)x, 19);
  }
  refreshStatusBar();
  std::string row19;
  for(int x = 0; x < 400; x++) {
    row19 += dark(x, 19) ? '#' : '.';
  }
  EXPECT_EQ(row19, std::string(400, '#'));
}

TEST_F(StatusBarTest, StatusGlyphsAreInTheStandardFont) {
  const char *glyphs[] = {STD_COMPLEX_C, STD_REAL_R, STD_SUN, STD_RIGHT_ANGLE, STD_MEASURED_ANGLE, STD_SUP_BOLD_r, STD_SUP_BOLD_g, STD_DEGREE,
                          STD_RIGHT_DOUBLE_QUOTE, STD_SUP_pir, STD_SUB_A, STD_SUB_MINUS, STD_SUB_F, STD_SUB_b, STD_SUB_f, STD_CROSS, STD_DOT,
                          STD_IRRATIONAL_I, STD_ALMOST_EQUAL, STD_OVERFLOW_CARRY, STD_SPACE_HAIR, STD_NEG_EXCLAMATION_MARK, STD_HOURGLASS_WH,
                          STD_SPACE_6_PER_EM, STD_SPACE_3_PER_EM, STD_SPACE_4_PER_EM, STD_TIMER, STD_SERIAL_IO, STD_PRINTER, STD_USER_MODE};
  for(const char *g : glyphs) {
    const uint16_t code = charCodeFromString(g, nullptr);
    const int16_t  index = findGlyph(&standardFont, code);
    EXPECT_TRUE(index >= 0 && standardFont.glyphs[index].charCode == code) << std::hex << code;
  }
}

}  // namespace
