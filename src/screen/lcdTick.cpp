// What the 100 ms LCD tick does besides the flush (the entry cursor blink)
// and the progress monitor of long computations: a counter on screen about
// once a second while FLAG_MONIT is set, and the EXIT poll that stops them.
#include "screen/lcdTick.h"

#include "graphs/graphLabels.h"

#include "core/calculatorSettings.h"
#include "core/defines.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "display/display.h"
#include "keyboard/keyTimers.h"
#include "keyboard/keyHandling.h"
#include "keyboard/keyboard.h"
#include "pelmo-gtk/hal/hal.h"
#include "pelmo-gtk/hal/lcd.h"
#include "core/fonts.h"
#include "screen/screen.h"

#include <cstdio>

bool    halfSecTick2    = false;
bool    halfSecTick3    = false;
int32_t ttt             = 0;
static bool tttSet      = false;
int8_t  cursorBlinkCounter = 0;
const font_t *cursorFont   = &numericFont;
static bool cursorBlinkOn  = true;   // the next blink draws the cursor

void lcdTickReset(void) {
  cursorBlinkCounter = 0;
  cursorBlinkOn      = true;
}

void lcdTickCursorBlink(void) {
  if(!cursorEnabled) {
    return;
  }
  cursorBlinkCounter++;
  if(cursorBlinkCounter <= 3) {
    return;
  }
  cursorBlinkCounter = 0;
  if(cursorBlinkOn && !checkHP) {
    showGlyph(STD_CURSOR, cursorFont, xCursor, (int32_t)yCursor, vmNormal, true, false, false);
  }
  else {
    hideCursor();
  }
  cursorBlinkOn = !cursorBlinkOn;
}

// Bit 10 of the uptime in milliseconds: it changes every 1024 ms.
static bool tickBit(void) {
  return ((getUptimeMs() >> 10) & 1u) != 0;
}

// The window breathes at most every half second of a computation: the rows
// drawn so far go to the platform, then its pending events run (a key that
// arrives is held back by the key handling, EXIT is noted).
static uint64_t lastBreath   = 0;
static bool     breathedOnce = false;

static void breathe(void) {
  const uint64_t now = halUptimeMicroseconds();
  if(breathedOnce && now - lastBreath < 500000u) {
    return;
  }
  breathedOnce = true;
  lastBreath   = now;
  lcdFlushNow();
  runPendingEventsHoldingKeysBack();
}

static bool pollCheckHalfSec(void) {
  breathe();
  if(!getSystemFlag(FLAG_MONIT)) {
    return false;
  }
  if(tickBit() == halfSecTick2) {
    halfSecTick2 = !halfSecTick2;
    return true;
  }
  return false;
}

static bool pollProgressLine(uint8_t mode, const char *txt, int32_t loop, bool clearZ, bool clearT, bool disp) {
  if(!getSystemFlag(FLAG_MONIT)) {
    return false;
  }
  if(mode == 0 && tickBit() != halfSecTick3) {
    return false;
  }
  halfSecTick3 = !halfSecTick3;
  if(clearT && !blockMonitoring) {
    clearRegisterLine(REGISTER_T, true, true);
  }
  if(clearZ && !blockMonitoring && mode > 1) {
    clearRegisterLine(REGISTER_Z, true, true);
  }
  fnTimerStart(TO_KB_ACTV, TO_KB_ACTV, TO_KB_ACTV_MEDIUM);
  if(disp && !blockMonitoring) {
    char line[100];
    snprintf(line, sizeof(line), "%s %i  ", txt, (int)loop);
    showString(line, FONT_STANDARD, 20, (uint32_t)(24 + 20 * mode), vmNormal, false, false);
  }
  refreshLcd(nullptr);
  lcdFlushNow();
  return true;
}

static void pollStatusLine(uint8_t row, const char *line1, uint8_t forced) {
  const uint32_t now = (uint32_t)halUptimeMicroseconds();
  if(!tttSet) {
    ttt    = (int32_t)now;
    tttSet = true;
  }
  printf("Status: %10u, %s\n", (unsigned)(now - (uint32_t)ttt), line1);
  fflush(stdout);
  clearRegisterLine(REGISTER_T, true, true);
  showString(line1, FONT_STANDARD, (uint32_t)(20 * row), Y_POSITION_OF_REGISTER_T_LINE, vmNormal, true, true);
  force_refresh(forced == 1 ? 1 : 0);
}

static char *pollProgressNumber(const real34_t *value, char *buf) {
  bool success = false;
  return formatDoubleWidth(value, 6, "", &success, 100, buf, 80);
}

// The label and the number at pixel row y, the number as a plain real of
// 34 digits fitted to 292 pixels.
static void factorsProgressLine(const char *label, const real34_t *value, uint32_t y) {
  char number[REAL_TEXT_LENGTH];
  char line[REAL_TEXT_LENGTH + 8];
  real34ToDisplayString(value, amNone, number, &standardFont, 292, 34, false, false, NOIRFRAC);
  snprintf(line, sizeof(line), "%s %s", label, number);
  showString(line, &standardFont, 1, (int32_t)y, vmNormal, false, false);
}

static void pollFactorsProgress(const real34_t *lastFactor, const real34_t *underTest) {
  if(blockMonitoring) {
    return;
  }
  clearRegisterLine(REGISTER_Z, true, true);
  clearRegisterLine(REGISTER_Y, true, true);
  clearRegisterLine(REGISTER_X, true, true);
  const uint8_t savedDigits = displayFormatDigits;
  displayFormatDigits = 0;
  factorsProgressLine("Last:", lastFactor, FACTORS_PROGRESS_LAST_ROW);
  factorsProgressLine("Test:", underTest, FACTORS_PROGRESS_TEST_ROW);
  refreshRegisterLine(REGISTER_X);
  displayFormatDigits = savedDigits;
  lcdFlushNow();
}

void installScreenProgressPoll(void) {
  const progressPoll_t poll = {breathe, exitKeyHeld, pollCheckHalfSec, pollProgressLine, pollStatusLine, pollProgressNumber, pollFactorsProgress};
  installProgressPoll(&poll);
}
