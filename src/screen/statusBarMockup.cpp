/*
 * Paints a reference sheet straight into the frame buffer, with the variants of the status-bar
 * marks stacked in their slot columns. The sheet is not fully static: the clock, the date and
 * week, the integer mode text and the gauge follow the current state. The drawing helpers hand
 * back the x after their text, and later calls build on that to place the next piece. drawBattery
 * stands apart from the sheet, since it clears its own slot first and can be called alone.
 */
#include "screen/statusBarMockup.h"

#include "core/calculatorSettings.h"
#include "core/entryState.h"
#include "core/flags.h"
#include "core/fonts.h"
#include "core/glyphNames.h"
#include "mathematics/shortIntegers.h"
#include "keyboard/entryRouting.h"
#include "mathematics/dateTime.h"
#include "pelmo-gtk/hal/lcd.h"
#include "screen/screen.h"
#include "screen/statusBar.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The result is the x after the text, so calls can be nested to set one piece right behind
// another.
uint32_t text(const char *string, uint32_t x, int32_t y) {
  return showString(string, &standardFont, x, y, vmNormal, true, true);
}

uint32_t shifted(const char *string, uint32_t x, int32_t y, uint8_t compress, uint8_t raise) {
  return showStringEnhanced(string, &standardFont, x, y, vmNormal, true, true, compress, raise, 0, 0, false);
}

// The fraction mode's icon at column x: a raised a over a sub b, a slash of
// two compressed strokes, "max" and a sub f; below it the two forms of the
// fraction's separator.
void fractionIcon(uint32_t x) {
  // The offsets between the pieces are hand-set overlaps, and each builds on the x returned by the
  // piece before, so changing one glyph moves those after it.
  uint32_t end = shifted("a" STD_SPACE_4_PER_EM, x, 0, 0, 3);
  end = shifted(STD_SUB_b, end - 3, 0, 0, 9);
  const uint32_t slash = end - 4;
  shifted("/", slash, 1, 1, 0);
  uint32_t after = shifted("/", end, -8, 1, 0);
  after -= 5;
  // Wipes row 0 from the slash up to where "max" starts; the second test stops the loop at the
  // right screen edge.
  for(uint32_t column = slash; column < after && column < SCREEN_WIDTH; column++) {
    setWhitePixel(column, 0);
  }
  after = shifted("max", after, 2, 1, 0);
  after = shifted(STD_SUB_f, after + 1, 0, 0, 3);
  shifted(STD_ALMOST_EQUAL, after, 0, 1, 0);

  uint32_t below = shifted("9999", x, 22, 1, 0);
  below = shifted(STD_CROSS, below, 22, 0, 2);
  shifted(STD_IRRATIONAL_I, below, 20, 0, 1);
  below = shifted("9999", x, 42, 1, 0);
  below = shifted(STD_DOT, below, 42, 0, 2);
  shifted(STD_IRRATIONAL_I, below, 40, 0, 1);
}

}  // namespace

void drawBattery(uint16_t voltage) {
  // The code below only sets black pixels, so an earlier, higher charge would stay visible without
  // this.
  lcd_fill_rect(X_BATTERY, 0, SCREEN_WIDTH - X_BATTERY, 20, 0);
  // The charge is clamped to 0..3100 and cut into steps of 55. A voltage of 2750 gives 750 / 55 =
  // 13, so rows 0 to 13 from the bottom are charged and outline dots follow at 12, 14, 16 and 18.
  // From 3100 on the level is at least 20 and the picture stays the same.
  const uint32_t charge = voltage <= 2000 ? 0 : voltage <= 5099 ? (uint32_t)voltage - 2000 : 3100;
  const int level = (int)(charge / 55);
  const int filled = std::min(level, 20);
  // The outline above the charge, every other row; the cap is narrower.
  for(int i = filled - 1; level > 0 && i <= 19; i++) {
    if(i % 2 != 0 || i < 0) {
      continue;
    }
    if(i <= 16) {
      setBlackPixel(389, (uint32_t)(19 - i));
      setBlackPixel(397, (uint32_t)(19 - i));
    }
    else {
      setBlackPixel(391, (uint32_t)(19 - i));
      setBlackPixel(395, (uint32_t)(19 - i));
    }
  }
  // Rows whose distance b to the filled height is at most the threshold get columns 391 to 395
  // instead of 389 to 397, which shapes the top of the charge.
  const int threshold = voltage > 2750 ? 2 : 1;
  for(int i = 0; i <= std::min(level, 19); i++) {
    const int b = filled - i;
    for(int j = b > threshold ? 0 : 2; j <= (b > threshold ? 8 : 6); j++) {
      setBlackPixel((uint32_t)(389 + j), (uint32_t)(19 - i));
    }
  }
}

void mockupSB(void) {
  lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
  // timeChanged has to follow forceSBupdate, which forgets the cached texts, because the clock
  // below is drawn from oldTime.
  forceSBupdate();
  timeChanged();
  char date[16] = "";
  getDateString(date);

  // Shift marks and the clock
  text(STD_MODE_F, X_SHIFT_L, 0);
  const uint32_t dateEnd = text(date, X_SHIFT_L, 20);
  text(STD_MODE_F, X_SHIFT_L, 40);
  // The inner call draws the gap and returns the column for the time. The week below starts from
  // dateEnd too, so both stand to the right of the date.
  text(oldTime, text(getSystemFlag(FLAG_TDM24) ? " " : STD_SPACE_3_PER_EM, dateEnd, 40), 40);
  char week[8];
  getWeekOfYearString(week);
  text(week, text(STD_SPACE_3_PER_EM, dateEnd, 60), 60);

  // Result type, complex mode, angular mode
  text(STD_COMPLEX_C, X_REAL_COMPLEX, 0);
  text(STD_REAL_R, X_REAL_COMPLEX, 20);
  text(STD_SUN, X_COMPLEX_MODE, 0);
  text(STD_RIGHT_ANGLE, X_COMPLEX_MODE, 20);
  text(STD_SUN, X_REAL_COMPLEX + 2, 60);
  text(STD_RIGHT_ANGLE, X_REAL_COMPLEX + 2, 80);
  text(STD_SUP_pir, text(STD_MEASURED_ANGLE, X_ANGULAR_MODE, 0), 0);
  const char *const angles[] = {STD_SUP_BOLD_r, STD_SUP_BOLD_g, STD_DEGREE, STD_RIGHT_DOUBLE_QUOTE, STD_SUP_pir};
  for(int row = 1; row <= 5; row++) {
    text(angles[row - 1], X_ANGULAR_MODE, 20 * row);
  }

  // Fraction, base and key marks
  fractionIcon(X_FRAC_MODE);
  text("#BASE", X_BASE_MODE, 80);
  const uint32_t keyEnd = text("#KEY", X_BASE_MODE, 100);
  text(STD_SUB_A STD_SUB_MINUS STD_SUB_F, keyEnd, 96);

  // Integer mode, matrix and TVM texts
  const char sign = shortIntegerMode == SIM_1COMPL ? '1' : shortIntegerMode == SIM_2COMPL ? '2' : shortIntegerMode == SIM_UNSIGN ? 'u' : 's';
  char integerMode[16];
  snprintf(integerMode, sizeof(integerMode), "%s%u:%c", shortIntegerWordSize < 10 ? " " : "", (unsigned)shortIntegerWordSize, sign);
  const char *const intTexts[] = {integerMode, "grow", "wrap", "END", "BEG"};
  for(int row = 0; row < 5; row++) {
    shifted(intTexts[row], X_INT_MX_TVM_MODE, 20 * row, 1, 0);
  }
  text(STD_OVERFLOW_CARRY, X_OVERFLOW_CARRY, 0);

  // Alpha case marks
  const char *const alphaMarks[] = {"A", STD_SUB_A, STD_SUP_A, "a", STD_SUB_a, STD_SUP_a, STD_num STD_SUB_N STD_SUP_N, "n" STD_SUB_n STD_SUP_n, STD_BOX};
  for(int row = 0; row < 9; row++) {
    text(alphaMarks[row], X_ALPHA_MODE, 20 * row);
  }

  // Run marks, the letter-jump bar, stack size
  text(STD_HOURGLASS_WH, X_HOURGLASS + 1, 20);
  text("P", X_HOURGLASS + 2, 40);
  text(STD_NEG_EXCLAMATION_MARK, X_HOURGLASS, 60);
  text(STD_HOURGLASS_WH, X_HOURGLASS_GRAPHS, 40);
  strcpy(asmBuffer, "MM");
  shifted(asmBuffer, X_ASM, 20, 1, 0);
  // asmBuffer only served as scratch space and must not keep the sample text.
  asmBuffer[0] = 0;
  text(STD_SPACE_6_PER_EM "4", X_SSIZE_BEGIN, 0);
  for(int row = 1; row <= 3; row++) {
    showString(STD_SPACE_6_PER_EM "8", &standardFont, X_SSIZE_BEGIN, 20 * row, vmReverse, true, true);
  }

  // Stopwatch, serial and printer, user mode, shift g, battery
  text(STD_TIMER, X_STOPWATCH, 40);
  text(STD_SERIAL_IO, X_SERIAL_IO, 20);
  text(STD_PRINTER, X_PRINTER, 40);
  for(int row = 0; row < 3; row++) {
    text(STD_USER_MODE, X_USER_MODE, 20 * row);
  }
  text(STD_MODE_G, X_SHIFT_R, 0);
  light_ASB_icon();
  // Without the clamp a negative exponentLimit would wrap to a large unsigned voltage and show a
  // full gauge.
  drawBattery((uint16_t)std::max<int16_t>(exponentLimit, 0));
  text(STD_BATTERY, X_BATTERY, 20);
  calcMode = CM_GRAPH;
}
