// The status bar: date and time, the modes, the marks and the stack-lift
// letters, each slot drawn once per change of its source.
#include "screen/statusBar.h"

#include "core/calculatorSettings.h"
#include "core/entryState.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/items.h"
#include "core/itemTable.h"
#include "core/programState.h"
#include "core/screenRefreshMarks.h"
#include "graphs/graphWindow.h"
#include "keyboard/alphaEntry.h"
#include "keyboard/entryRouting.h"
#include "keyboard/keyTimers.h"
#include "keyboard/keyboard.h"
#include "mathematics/dateTime.h"
#include "mathematics/shortIntegers.h"
#include "menus/softmenus.h"
#include "pelmo-gtk/hal/hal.h"
#include "pelmo-gtk/hal/lcd.h"
#include "screen/inputLines.h"
#include "ui/tam.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>

uint8_t  SBlastIntegerBaseShown      = 255;
uint8_t  SBhourglassShown[2]         = {255, 255};
char     oldTime[8]                  = "";
bool     reInstateIntegerModeDisplay = false;
bool     reInstateOCModeDisplay      = false;
bool     watchIconEnabled            = false;
bool     serialIOIconEnabled         = false;
bool     printerIconEnabled          = false;

static bool asmIconShown = true;   // the letter-jump mark may be on screen

#define SB_HEIGHT 20
#define KEPT_ROWS  8   // the lowest status text is drawn 5 rows down, its cell clears 3 more

// A light area, clipped to the screen; nothing for no extent.
static void clearArea(int32_t x, int32_t y, int32_t width, int32_t height) {
  if(x < 0) {
    width += x;
    x = 0;
  }
  if(y < 0) {
    height += y;
    y = 0;
  }
  if(x + width > SCREEN_WIDTH) {
    width = SCREEN_WIDTH - x;
  }
  if(y + height > SCREEN_HEIGHT) {
    height = SCREEN_HEIGHT - y;
  }
  if(width > 0 && height > 0) {
    lcd_fill_rect((uint32_t)x, (uint32_t)y, (uint32_t)width, (uint32_t)height, 0);
  }
}

static bool plotMode(void) {
  return calcMode == CM_PLOT_STAT || calcMode == CM_GRAPH;
}

static bool inBrowser(void) {
  return calcMode == CM_REGISTER_BROWSER || calcMode == CM_FLAG_BROWSER;
}

// The modes in which a status bar under manual update is left alone.
static bool statusBarLeftAlone(void) {
  if((screenUpdatingMode & SCRUPD_MANUAL_STATUSBAR) == 0) {
    return false;
  }
  switch(calcMode) {
    case CM_NORMAL: case CM_AIM: case CM_NIM: case CM_ASSIGN: case CM_ERROR_MESSAGE:
    case CM_BUG_ON_SCREEN: case CM_EIM: case CM_NO_UNDO:
      return true;
    default:
      if(calcMode >= CM_LISTXY) {
        return true;
      }
      screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_STATUSBAR;
      return false;
  }
}

// A text drawn lower than row 0 has its glyph cells reach below the bar;
// the rows of the register area under it are kept as they were.
class KeepRowsBelowTheBar {
public:
  KeepRowsBelowTheBar() {
    memcpy(saved, lcd_buffer + LCD_LINE_BYTES * SB_HEIGHT, sizeof(saved));
  }
  ~KeepRowsBelowTheBar() {
    memcpy(lcd_buffer + LCD_LINE_BYTES * SB_HEIGHT, saved, sizeof(saved));
  }
private:
  uint8_t saved[LCD_LINE_BYTES * KEPT_ROWS];
};

// Text drawn with compression and raise (both reset afterwards).
static uint32_t drawText(const char *text, uint32_t x, int32_t y, uint8_t compress, uint8_t raise) {
  KeepRowsBelowTheBar keep;
  return showStringEnhanced(text, &standardFont, x, y, vmNormal, true, true, compress, raise, 0, 0, false);
}

uint32_t showStringAndClear(const char *text, const font_t *font, uint32_t x, int32_t y, uint32_t width, uint32_t height, videoMode_t videoMode,
                            bool showLeadingCols, bool showEndingCols) {
  const int32_t slotEnd = (int32_t)(x + width);
  if(text == nullptr || text[0] == 0) {
    compressString = 0;
    raiseString    = 0;
    clearArea((int32_t)x, 0, (int32_t)width, SB_HEIGHT);
    return x;
  }
  KeepRowsBelowTheBar keep;
  int16_t textWidth, textHeight;
  getStringBounds(text, font, &textWidth, &textHeight);
  const uint32_t end = showString(text, font, x, y, videoMode, showLeadingCols, showEndingCols);
  if((int32_t)end < slotEnd) {
    const int32_t rows = (textHeight > (int32_t)height ? textHeight : (int32_t)height) + (y < 0 ? y : 0);
    clearArea((int32_t)end, y > 0 ? y : 0, slotEnd - (int32_t)end, rows);
  }
  if(y > 0) {
    clearArea((int32_t)x, 0, (int32_t)width, y);
  }
  else if(y < 0) {
    // the rows a raised text leaves uncovered at the bottom of the bar
    clearArea((int32_t)x, textHeight + y, (int32_t)width, SB_HEIGHT - (textHeight + y));
  }
  return end;
}

// ---------------------------------------------------------------------------
// Clock
// ---------------------------------------------------------------------------
bool timeChanged(void) {
  // Every item refreshes the bar: within one second of the clock (and the
  // same 12/24-hour choice) the text cannot have changed, so the local time
  // is not worked out again.
  static int64_t checkedSecond = INT64_MIN;
  static bool    checkedTdm24  = false;
  const int64_t second = halRealTimeSeconds();
  const bool    tdm24  = getSystemFlag(FLAG_TDM24);
  if(oldTime[0] != 0 && second == checkedSecond && tdm24 == checkedTdm24) {
    return false;
  }
  checkedSecond = second;
  checkedTdm24  = tdm24;
  char now[8] = "";
  getTimeString(now);
  if(oldTime[0] != 0 && strcmp(now, oldTime) == 0) {
    return false;
  }
  strcpy(oldTime, now);
  return true;
}

bool showDateTime(void) {
  // The fault screen covers the whole LCD, the clock included. While a
  // program runs the clock is not drawn, and the time is not read either:
  // oldTime keeps the text on screen, so the first refresh after the run
  // shows a minute that passed during it.
  if(calcMode == CM_BUG_ON_SCREEN || programRunStop == PGM_RUNNING || !timeChanged()) {
    return false;
  }
  const bool withDate = getSystemFlag(FLAG_SBdate);
  const bool withTime = getSystemFlag(FLAG_SBtime);
  const bool withWeek = getSystemFlag(FLAG_SBwoy);
  if(!withDate && !withTime && !withWeek) {
    return false;
  }
  const int32_t start = (withTime || withWeek) ? 1 : 25;
  clearArea(0, 0, start, SB_HEIGHT);
  char date[16] = "";
  // Without the date the time alone is shown; a date of unknown order
  // ("?? ?? ????") shows nothing.
  bool show = true;
  if(withDate || withWeek) {
    getDateString(date);
    show = date[0] >= '0' && date[0] <= '9';
  }
  uint32_t x = (uint32_t)start;
  if(show) {
    if(withDate) {
      x = showString(date, &standardFont, x, 0, vmNormal, true, true);
    }
    else {
      clearArea(start, 0, X_TIME - start, SB_HEIGHT);
      x = X_TIME;
    }
    if(withTime) {
      x = showString(getSystemFlag(FLAG_TDM24) ? " " : STD_SPACE_3_PER_EM, &standardFont, x, 0, vmNormal, true, true);
      x = showString(oldTime, &standardFont, x, 0, vmNormal, true, true);
    }
    if(withWeek) {
      char week[8] = "";
      getWeekOfYearString(week);
      x = showString(STD_SPACE_3_PER_EM, &standardFont, x, 0, vmNormal, true, true);
      x = showString(week, &standardFont, x, 0, vmNormal, true, true);
    }
  }
  clearArea((int32_t)x, 0, X_REAL_COMPLEX - (int32_t)x, SB_HEIGHT);
  return true;
}

// The shift mark of the left corner, which the clock's clearing covers.
static void showShiftMark(void) {
  if(shiftF) {
    showShiftStateF();
  }
  else if(shiftG) {
    showShiftStateG();
  }
}

// ---------------------------------------------------------------------------
// Modes
// ---------------------------------------------------------------------------
void showRealComplexResult(void) {
  if(getSystemFlag(FLAG_SBcr) && didSystemFlagChange(FLAG_CPXRES)) {
    showStringAndClear(getSystemFlag(FLAG_CPXRES) ? STD_COMPLEX_C : STD_REAL_R, &standardFont, X_REAL_COMPLEX, 0, X_COMPLEX_MODE - X_REAL_COMPLEX,
                       SB_HEIGHT, vmNormal, true, true);
  }
}

void showComplexMode(void) {
  if(getSystemFlag(FLAG_SBcpx) && didSystemFlagChange(FLAG_POLAR)) {
    const uint32_t x = getSystemFlag(FLAG_SBcr) ? X_COMPLEX_MODE : X_COMPLEX_MODE + X_COMPLEX_MODE_ADJ;
    showStringAndClear(getSystemFlag(FLAG_POLAR) ? STD_SUN : STD_RIGHT_ANGLE, &standardFont, x, 0, X_ANGULAR_MODE - x, SB_HEIGHT, vmNormal, true, true);
  }
}

void showAngularMode(void) {
  if(!didSystemFlagChange(SETTING_AMODE)) {
    return;
  }
  char text[8] = "";
  if(getSystemFlag(FLAG_SBang)) {
    strcpy(text, STD_MEASURED_ANGLE);
  }
  switch(currentAngularMode) {
    case amRadian: strcat(text, STD_SUP_BOLD_r);         break;
    case amGrad:   strcat(text, STD_SUP_BOLD_g);         break;
    case amDegree: strcat(text, STD_DEGREE);             break;
    case amDMS:    strcat(text, STD_RIGHT_DOUBLE_QUOTE); break;
    case amMultPi: strcat(text, STD_SUP_pir);            break;
    default:       strcat(text, "?");                    break;
  }
  showStringAndClear(text, &standardFont, X_ANGULAR_MODE, 0, X_FRAC_MODE - X_ANGULAR_MODE, SB_HEIGHT, vmNormal, true, true);
}

void showBaseMode(void) {
  const bool topHexChanged = didSystemFlagChange(FLAG_TOPHEX);
  if(lastIntegerBase == SBlastIntegerBaseShown && !topHexChanged) {
    return;
  }
  SBlastIntegerBaseShown = (uint8_t)(lastIntegerBase > 254 ? 254 : lastIntegerBase);
  uint32_t x = showString(getSystemFlag(FLAG_TOPHEX) ? "#KEY" : "#BASE", &standardFont, X_BASE_MODE, 0, vmNormal, true, true);
  clearArea((int32_t)x, 0, 26, SB_HEIGHT);
  x = drawText(STD_SUB_A STD_SUB_MINUS STD_SUB_F, x, -4, 0, 0);
  clearArea((int32_t)x, 0, X_INT_MX_TVM_MODE - (int32_t)x, SB_HEIGHT);
}

void showFracMode(void) {
  if(SBlastIntegerBaseShown > 1 && SBlastIntegerBaseShown != 255) {
    // the base text of a finished entry goes: draw the icon again
    SBlastIntegerBaseShown = 0;
  }
  else {
    // Every bit is read, so that one redraw consumes all the changes it shows.
    bool changed = false;
    for(int32_t source : {(int32_t)FLAG_FRACT, (int32_t)FLAG_IRFRAC, (int32_t)FLAG_PROPFR, (int32_t)SETTING_DMX, (int32_t)FLAG_DENFIX, (int32_t)FLAG_DENANY}) {
      changed = didSystemFlagChange(source) || changed;
    }
    if(!changed) {
      return;
    }
  }
  const bool    browser   = inBrowser();
  const int32_t y         = browser ? 0 : 2;
  const bool    fractions = getSystemFlag(FLAG_FRACT) || getSystemFlag(FLAG_IRFRAC);
  const bool    irFrac    = getSystemFlag(FLAG_IRFRAC);
  int32_t x = X_FRAC_MODE;

  if(fractions) {
    if(getSystemFlag(FLAG_PROPFR)) {
      clearArea(x, 0, 11, SB_HEIGHT);
      const int32_t end = (int32_t)drawText("a" STD_SPACE_4_PER_EM, (uint32_t)x, y, 0, 3);
      x = end - 3;
      clearArea(end - 14, 17, 11, 2);
    }
    clearArea(x, 0, 22, SB_HEIGHT);
    x = (int32_t)drawText(STD_SUB_b, (uint32_t)x, y, 0, 9) - 4;
  }
  else {
    clearArea(x, 0, 15, SB_HEIGHT);
  }

  const int32_t xs = x;
  if(!browser) {
    clearArea(xs, 0, 8, 1);
  }
  char denominator[8];
  if(denMax >= 1 && denMax <= 9999) {
    snprintf(denominator, sizeof(denominator), "%u", (unsigned)denMax);
  }
  else {
    strcpy(denominator, "max");
  }
  x = (int32_t)drawText(denominator, (uint32_t)(xs + 8), y, 1, 0);
  if(!browser) {
    clearArea(xs + 8, 0, x - (xs + 8), 2);
  }
  if(!irFrac && getSystemFlag(FLAG_DENFIX)) {
    clearArea(x + 1, 0, 11, SB_HEIGHT);
    x = (int32_t)drawText(STD_SUB_f, (uint32_t)(x + 1), y, 0, 3);
  }
  if(irFrac || (!getSystemFlag(FLAG_DENFIX) && !getSystemFlag(FLAG_DENANY))) {
    clearArea(x + 1, 0, 11, SB_HEIGHT);
    if(getSystemFlag(FLAG_MULTx)) {
      x = (int32_t)drawText(STD_CROSS, (uint32_t)(x + 1), y, 0, 2);
    }
    else {
      x = (int32_t)drawText(STD_DOT, (uint32_t)(x + 1), y, 0, 2) + 2;
    }
  }
  if(irFrac) {
    clearArea(x, 0, 9, SB_HEIGHT);
    x = (int32_t)drawText(STD_IRRATIONAL_I, (uint32_t)x, y, 0, 1) + 2;
  }
  if(fractions && fractionDigits >= 1 && fractionDigits <= 33) {
    x = (int32_t)drawText(STD_ALMOST_EQUAL, (uint32_t)x, y, 1, 0);
    if(x > 262) {
      clearArea(263, 0, 1, SB_HEIGHT);
    }
  }
  clearArea(x, 0, X_INT_MX_TVM_MODE - x, SB_HEIGHT);
  plotline2((int16_t)xs, 18, (int16_t)(xs + 9), 0);
}

// The matrix or TVM text in the place of the integer mode and the
// overflow/carry mark, which are drawn again once it goes.
static void showOverIntegerMode(const char *text) {
  reInstateIntegerModeDisplay = true;
  reInstateOCModeDisplay      = true;
  compressString = 1;
  showStringAndClear(text, &standardFont, X_INT_MX_TVM_MODE, 0, 40, SB_HEIGHT, vmNormal, true, true);
}

bool showMatrixMode(void) {
  if(!getSystemFlag(FLAG_SBmx) || calcMode != CM_MIM) {
    return false;
  }
  showOverIntegerMode(getSystemFlag(FLAG_GROW) ? "grow" : "wrap");
  return true;
}

bool showTvmMode(void) {
  const int16_t top = currentMenu();
  if(!getSystemFlag(FLAG_SBtvm) || (top != -MNU_TVM && top != -MNU_FIN && top != -MNU_AMORT)) {
    return false;
  }
  showOverIntegerMode(getSystemFlag(FLAG_ENDPMT) ? "END " : "BEG ");
  return true;
}

bool showIntegerMode(void) {
  const bool wordSizeChanged = didSystemFlagChange(SETTING_SINT_WS);
  const bool modeChanged     = didSystemFlagChange(SETTING_SINT_MODE);
  if(!getSystemFlag(FLAG_SBint) || !(wordSizeChanged || modeChanged || reInstateIntegerModeDisplay)) {
    return false;
  }
  reInstateIntegerModeDisplay = false;
  char sign;
  switch(shortIntegerMode) {
    case SIM_1COMPL: sign = '1'; break;
    case SIM_2COMPL: sign = '2'; break;
    case SIM_UNSIGN: sign = 'u'; break;
    case SIM_SIGNMT: sign = 's'; break;
    default:         sign = '?'; break;
  }
  char text[16];
  snprintf(text, sizeof(text), "%s%u:%c ", shortIntegerWordSize < 10 ? " " : "", (unsigned)shortIntegerWordSize, sign);
  showStringAndClear(text, &standardFont, X_INT_MX_TVM_MODE, 0, 30, SB_HEIGHT, vmNormal, true, true);
  return true;
}

bool showOverflowCarry(void) {
  const bool overflowChanged = didSystemFlagChange(FLAG_OVERFLOW);
  const bool carryChanged    = didSystemFlagChange(FLAG_CARRY);
  if(!getSystemFlag(FLAG_SBoc) || !(overflowChanged || carryChanged || reInstateOCModeDisplay)) {
    return false;
  }
  reInstateOCModeDisplay = false;
  showStringAndClear(STD_OVERFLOW_CARRY, &standardFont, X_OVERFLOW_CARRY, 0, 6, SB_HEIGHT, vmNormal, true, true);
  if(!getSystemFlag(FLAG_OVERFLOW)) {
    clearArea(X_OVERFLOW_CARRY, 2, 6, 7);
  }
  if(!getSystemFlag(FLAG_CARRY)) {
    clearArea(X_OVERFLOW_CARRY, 12, 6, 7);
  }
  return true;
}

void clearINT_MX_TVM_MODE(void) {
  compressString = 1;
  showStringAndClear("    ", &standardFont, X_INT_MX_TVM_MODE, 0, 40, SB_HEIGHT, vmNormal, true, true);
}

// ---------------------------------------------------------------------------
// Marks
// ---------------------------------------------------------------------------
void showHideHourGlass(void) {
  if(statusBarLeftAlone()) {
    return;
  }
  char     text[8] = {0};
  uint32_t offset  = 0;
  int32_t  y       = 0;
  if(programRunStop == PGM_RUNNING) {
    strcpy(text, STD_SPACE_HAIR "P");
    offset = 1;
  }
  else if(programRunStop == PGM_WAITING) {
    strcpy(text, STD_NEG_EXCLAMATION_MARK);
  }
  else if(hourGlassIconEnabled) {
    strcpy(text, STD_HOURGLASS_WH);
    offset = 1;
    y      = 5;
  }
  if((uint8_t)text[0] == SBhourglassShown[0] && (uint8_t)text[1] == SBhourglassShown[1]) {
    return;
  }
  SBhourglassShown[0] = (uint8_t)text[0];
  SBhourglassShown[1] = (uint8_t)text[1];
  const bool     plot  = plotMode();
  const uint32_t start = plot ? X_HOURGLASS_GRAPHS : X_HOURGLASS;
  // In the plot modes the bar stops after the run mark, so the mark keeps
  // 140..145 whether or not the complex-result indicator is enabled.
  const uint32_t end   = plot ? X_COMPLEX_MODE : X_SSIZE_BEGIN;
  if(end > start) {
    clearArea((int32_t)start, 0, (int32_t)offset, SB_HEIGHT);
    showStringAndClear(text, &standardFont, start + offset, y, end > start + offset ? end - start - offset : 0, SB_HEIGHT - y, vmNormal, true, true);
  }
  force_SBrefresh(1);
}

void showStackSize(void) {
  if(!getSystemFlag(FLAG_SBss) || !didSystemFlagChange(FLAG_SSIZE8)) {
    return;
  }
  showStringAndClear(getSystemFlag(FLAG_SSIZE8) ? STD_SPACE_6_PER_EM "8" : STD_SPACE_6_PER_EM "4", &standardFont, X_SSIZE_BEGIN, 0, 11, SB_HEIGHT,
                     getSystemFlag(FLAG_ERPN) ? vmNormal : vmReverse, true, true);
}

static bool letterJumpActive(void) {
  if(fnTimerGetStatus(TO_ASM_ACTIVE) != TMR_RUNNING) {
    return false;
  }
  const bool alphaFlag = getSystemFlag(FLAG_ALPHA);
  if(calcMode == CM_AIM || ((calcMode == CM_PEM || calcMode == CM_ASSIGN) && alphaFlag) || catalog != CATALOG_NONE) {
    return true;
  }
  if(tam.mode != 0 && alphaFlag) {
    return tam.mode == TM_MENU || tam.mode == TM_LABEL || tam.mode == TM_LBLONLY || tam.mode == TM_SOLVE || tam.mode == TM_STORCL || tam.alpha;
  }
  return false;
}

void showHideWatch(void) {
  if(!getSystemFlag(FLAG_SBstpw) || !didSystemFlagChange(SETTING_WATCHICON)) {
    return;
  }
  showStringAndClear(watchIconEnabled ? STD_TIMER : "", &standardFont, X_STOPWATCH, 0, 18, SB_HEIGHT, vmNormal, true, true);
}

void showHideSerialIO(void) {
  if(!getSystemFlag(FLAG_SBser) || !didSystemFlagChange(SETTING_SIOICON)) {
    return;
  }
  showStringAndClear(serialIOIconEnabled ? STD_SERIAL_IO : "", &standardFont, X_SERIAL_IO, 0, 14, SB_HEIGHT, vmNormal, true, true);
}

void showHidePrinter(void) {
  if(!getSystemFlag(FLAG_SBprn) || !didSystemFlagChange(SETTING_PRINTERICON)) {
    return;
  }
  showStringAndClear(printerIconEnabled ? STD_PRINTER : "", &standardFont, X_PRINTER, 0, 14, SB_HEIGHT, vmNormal, true, true);
}

void showHideUserMode(void) {
  if(!didSystemFlagChange(FLAG_USER)) {
    return;
  }
  showStringAndClear(getSystemFlag(FLAG_USER) ? STD_USER_MODE : "", &standardFont, X_USER_MODE, 0, 13, SB_HEIGHT, vmNormal, true, true);
  refreshModeGui();
}

// The letters S and L, four columns wide, at the right end of the bar.
static constexpr uint16_t stackLiftPixels[][2] = {
  {392, 1}, {393, 1}, {394, 1}, {391, 2}, {395, 2}, {391, 3}, {392, 4}, {393, 4}, {394, 4}, {395, 5}, {391, 6}, {395, 6},
  {392, 7}, {393, 7}, {394, 7},
  {391, 10}, {391, 11}, {391, 12}, {391, 13}, {391, 14}, {391, 15}, {391, 16}, {392, 16}, {393, 16}, {394, 16}, {395, 16},
};

// The pixels of the mark by row, as bits of the row's first two bytes of
// pixels (bit 399 - x of the row is pixel x).
struct StackLiftRow {
  uint8_t  row;
  uint16_t bits;
};

static constexpr int stackLiftRowCount(void) {
  int count = 0;
  for(size_t i = 0; i < std::size(stackLiftPixels); i++) {
    count += (i == 0 || stackLiftPixels[i][1] != stackLiftPixels[i - 1][1]) ? 1 : 0;
  }
  return count;
}

static constexpr std::array<StackLiftRow, stackLiftRowCount()> stackLiftRows(void) {
  std::array<StackLiftRow, stackLiftRowCount()> rows{};
  int n = -1;
  for(size_t i = 0; i < std::size(stackLiftPixels); i++) {
    if(i == 0 || stackLiftPixels[i][1] != stackLiftPixels[i - 1][1]) {
      n++;
      rows[(size_t)n].row = (uint8_t)stackLiftPixels[i][1];
    }
    rows[(size_t)n].bits = (uint16_t)(rows[(size_t)n].bits | (1u << (SCREEN_WIDTH - 1 - stackLiftPixels[i][0])));
  }
  return rows;
}

static constexpr auto stackLiftMask = stackLiftRows();
static_assert(SCREEN_WIDTH - 1 - 391 < 16 && SCREEN_WIDTH - 1 - 395 >= 0, "the mark lies in the first two bytes of its rows");

// Whether every pixel of the mark already shows the flag.
static bool stackLiftShown(bool lift) {
  for(const StackLiftRow &r : stackLiftMask) {
    const uint8_t *pixels = lcd_buffer + LCD_LINE_BYTES * r.row + 2;
    const uint16_t word   = (uint16_t)(pixels[0] | (pixels[1] << 8));
    if((word & r.bits) != (lift ? r.bits : 0)) {
      return false;
    }
  }
  return true;
}

void showHideStackLift(void) {
  // Only pixels that differ are written: the mark is refreshed at every
  // item, and a written pixel makes its row go out to the display again.
  const int lift = getSystemFlag(FLAG_ASLIFT) ? 1 : 0;
  if(stackLiftShown(lift != 0)) {
    return;
  }
  for(const auto &pixel : stackLiftPixels) {
    if(lcd_buffer_pixel_on(pixel[0], pixel[1]) == lift) {
      continue;
    }
    if(lift) {
      setBlackPixel(pixel[0], pixel[1]);
    }
    else {
      setWhitePixel(pixel[0], pixel[1]);
    }
  }
}

// ---------------------------------------------------------------------------
// Refresh
// ---------------------------------------------------------------------------
// Everything the slots read to decide whether to draw: the flags (stack
// lift aside, whose mark is checked at every refresh), the change bits, the
// caches of what is shown, the modes and the clock's second. A refresh
// with the same inputs as right after the last full pass draws nothing,
// since every slot has drawn what it shows and consumed its change bits;
// the refresh then leaves the slots alone.
struct StatusBarInputs {
  uint64_t flags0, flags1;
  uint64_t changed0, changed1, changed2;
  int64_t  second;
  uint32_t integerBase;
  int16_t  topMenu;
  uint8_t  mode, runStop, baseShown, hourglass0, hourglass1;
  bool     hourglassEnabled, reInstateInteger, reInstateOC, letterJump, timeShown;

  bool operator==(const StatusBarInputs &) const = default;
};

static StatusBarInputs settledInputs;
static bool            settledInputsValid = false;

static uint64_t flagMask(int32_t sf) {
  return (uint64_t)1 << ((sf & 0x3fff) % 64);
}

static StatusBarInputs statusBarInputs(void) {
  static_assert((FLAG_ASLIFT & 0x3fff) < 64, "the stack-lift flag is in the first flag word");
  StatusBarInputs in{};
  in.flags0           = systemFlags0 & ~flagMask(FLAG_ASLIFT);
  in.flags1           = systemFlags1;
  in.changed0         = systemFlags0Changed;
  in.changed1         = systemFlags1Changed;
  in.changed2         = systemFlags2Changed;
  in.second           = programRunStop == PGM_RUNNING ? 0 : halRealTimeSeconds();   // no clock during a run
  in.integerBase      = lastIntegerBase;
  in.topMenu          = getSystemFlag(FLAG_SBtvm) ? currentMenu() : 0;
  in.mode             = calcMode;
  in.runStop          = programRunStop;
  in.baseShown        = SBlastIntegerBaseShown;
  in.hourglass0       = SBhourglassShown[0];
  in.hourglass1       = SBhourglassShown[1];
  in.hourglassEnabled = hourGlassIconEnabled;
  in.reInstateInteger = reInstateIntegerModeDisplay;
  in.reInstateOC      = reInstateOCModeDisplay;
  in.letterJump       = letterJumpActive();
  in.timeShown        = oldTime[0] != 0;
  return in;
}

// Whether the last full pass left every slot as its inputs ask. Slots that
// draw at every pass whatever changed are left out: the plot modes (which
// clear the bar's left part), a pending shift (whose mark follows the
// form of X), the letter-jump mark while shown and a base above the
// cache's range.
static bool statusBarSettled(const StatusBarInputs &in) {
  return settledInputsValid && in == settledInputs && !plotMode() && !shiftF && !shiftG && !asmIconShown
         && !(lastIntegerBase > 1 && lastIntegerBase != SBlastIntegerBaseShown);
}

static void fullStatusBarPass(void);

void refreshStatusBar(void) {
  if(statusBarLeftAlone()) {
    return;
  }
  if(statusBarSettled(statusBarInputs())) {
    // The alpha slot has its own change detection (it redraws during text
    // entry), the stack-lift mark is compared pixel by pixel.
    showHideAlphaMode();
    showHideStackLift();
    return;
  }
  fullStatusBarPass();
  settledInputs      = statusBarInputs();
  settledInputsValid = true;
}

static void fullStatusBarPass(void) {
  const bool plot = plotMode();
  if(plot) {
    clearArea(0, 0, 158, SB_HEIGHT);
  }
  showDateTime();
  if(!getSystemFlag(FLAG_SBshfR) && !(getSystemFlag(FLAG_SBdate) && (getSystemFlag(FLAG_SBtime) || getSystemFlag(FLAG_SBwoy)))) {
    showShiftMark();
  }
  if(plot) {
    showHideHourGlass();
    return;
  }
  showRealComplexResult();
  showComplexMode();
  showAngularMode();
  if(lastIntegerBase > 1) {
    showBaseMode();
  }
  else if(getSystemFlag(FLAG_SBfrac)) {
    showFracMode();
  }

  if(!showMatrixMode() && !showTvmMode()) {
    const bool integerDrawn = showIntegerMode();
    const bool ocDrawn      = showOverflowCarry();
    // The matrix or TVM text stays until an indicator replaces it: clear
    // the part of it whose indicator is not shown.
    if(!integerDrawn && reInstateIntegerModeDisplay && !getSystemFlag(FLAG_SBint)) {
      clearArea(X_INT_MX_TVM_MODE, 0, X_OVERFLOW_CARRY - X_INT_MX_TVM_MODE, SB_HEIGHT);
      reInstateIntegerModeDisplay = false;
    }
    if(!ocDrawn && reInstateOCModeDisplay && !getSystemFlag(FLAG_SBoc)) {
      clearArea(X_OVERFLOW_CARRY, 0, 40 - (X_OVERFLOW_CARRY - X_INT_MX_TVM_MODE), SB_HEIGHT);
      reInstateOCModeDisplay = false;
    }
  }

  showHideAlphaMode();
  showHideHourGlass();
  showStackSize();
  showHideWatch();

  if(letterJumpActive()) {
    light_ASB_icon();
    asmIconShown = true;
  }
  else if(asmIconShown) {
    kill_ASB_icon();
    asmIconShown = false;
  }

  showHideSerialIO();
  showHidePrinter();
  if(getSystemFlag(FLAG_SBshfR)) {
    showShiftMark();
  }
  showHideUserMode();
  showHideStackLift();
}

void forceSBupdate(void) {
  setAllSystemFlagChanged();
  SBlastIntegerBaseShown      = 255;
  SBhourglassShown[0]         = 255;
  SBhourglassShown[1]         = 255;
  oldTime[0]                  = 0;
  reInstateIntegerModeDisplay = false;
  reInstateOCModeDisplay      = false;
  asmIconShown                = true;
  settledInputsValid          = false;
}
