// One press of the + key, sent as the calculator window sends it to the
// keyboard layer: the PC key '+' (pcKeyPressed then pcKeyReleased, as the
// window's key handlers call them; the translation clicks the calculator
// key), and a mouse click on the + key of the face (btnPressed then
// btnReleased, as the button wrappers call them: the same key without the
// PC translation). Before each key the stack is put back, untimed, to
// X = 0.25, Y = 2.5, Z = T = 0; after it X must be 2.75, or the line says
// FAILED. Two lines per path:
//
//   key +: F flushes, E event runs inside the key, T µs
//   key + rows: R rows transferred per key
//   key + (click): ...
//   key + (click) rows: ...
//
// F counts the flushes of the frame buffer that transferred rows
// (lcdFlushCount), R the rows they transferred (lcdTransferredRowCount), E
// the calls of halProcessPendingEvents while the key is handled: each is a
// point where the window runs its pending events inside the key (the
// headless platform layer only counts them). F, E and R are means over the
// 2000 timed keys (whole numbers when every key made the same). T is the
// time from the press to the return of the release, when every changed row
// has been handed to the platform: the lowest of 50 means over 40 keys,
// after 40 keys of warm-up, so that a moment of load elsewhere counts less.
// The headless layer drops the rows, so the window's copy into its picture
// and its repaint are not in T. Standard output goes to /dev/null
// meanwhile: writing the trace lines that the PC translation, the key and
// the refresh print is in T.
#include "bench.h"

#include "core/decimalLayer.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/items.h"
#include "core/memory.h"
#include "core/registers.h"
#include "core/screenRefreshMarks.h"
#include "keyboard/calcModes.h"
#include "keyboard/keyboard.h"
#include "keyboard/keyboardLayouts.h"
#include "pelmo-gtk/hal/halHeadless.h"
#include "pelmo-gtk/hal/lcd.h"
#include "pelmo-gtk/pcKeyboard.h"
#include "screen/screen.h"
#include "settings/reset.h"

#include <gdk/gdkkeysyms.h>

#include <cstdio>
#include <cstring>

namespace {

#define KEY_BATCHES    50
#define KEY_BATCH_SIZE 40

char plusKeyCode[3];

void setReal(calcRegister_t regist, const char *text) {
  reallocateRegister(regist, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  stringToReal34(REGISTER_REAL34_DATA(regist), text, &ctxtReal34);
}

void putStackBack(void) {
  setReal(REGISTER_T, "0");
  setReal(REGISTER_Z, "0");
  setReal(REGISTER_Y, "2.5");
  setReal(REGISTER_X, "0.25");
  lastErrorCode = ERROR_NONE;
}

bool sumInX(void) {
  if(getRegisterDataType(REGISTER_X) != dtReal34) {
    return false;
  }
  char text[REAL34_STRING_LENGTH];
  real34ToString(REGISTER_REAL34_DATA(REGISTER_X), text);
  return strcmp(text, "2.75") == 0;
}

void pcPlusKey(void) {
  pcKeyPressed(GDK_KEY_plus, 0);
  pcKeyReleased(GDK_KEY_plus, 0);
}

void clickedPlusKey(void) {
  const keyPressEvent_t press = {KEY_EVENT_PRESS, 1};
  btnPressed(nullptr, &press, plusKeyCode);
  btnReleased(nullptr, nullptr, plusKeyCode);
}

struct keyCost_t {
  double flushes, rows, eventCalls, microseconds;
  bool   added;
};

keyCost_t cost;
uint32_t  flushesBefore, rowsBefore, callsBefore;

void putStackBackAndCount(void) {
  putStackBack();
  flushesBefore = lcdFlushCount;
  rowsBefore    = lcdTransferredRowCount;
  callsBefore   = halHeadlessPendingEventCalls();
}

void countKey(bool timed) {
  cost.added = cost.added && sumInX() && lastErrorCode == ERROR_NONE;
  if(timed) {
    cost.flushes += lcdFlushCount - flushesBefore;
    cost.rows += lcdTransferredRowCount - rowsBefore;
    cost.eventCalls += halHeadlessPendingEventCalls() - callsBefore;
  }
}

keyCost_t measureKey(void (*key)(void)) {
  cost = {0, 0, 0, 0, true};
  const double nanoseconds = benchFastestBatchMean(putStackBackAndCount, key, countKey, KEY_BATCHES, KEY_BATCH_SIZE);
  const double keys = (double)KEY_BATCHES * KEY_BATCH_SIZE;
  cost.flushes /= keys;
  cost.rows /= keys;
  cost.eventCalls /= keys;
  cost.microseconds = nanoseconds / 1000.0;
  return cost;
}

// A count per key: a whole number when every key made the same.
const char *countText(double count, char *text, size_t size) {
  snprintf(text, size, count == (double)(long)count ? "%.0f" : "%.2f", count);
  return text;
}

void reportKey(const char *name, const keyCost_t &measured) {
  char flushes[32], calls[32], rows[32];
  if(!measured.added) {
    printf("%s: FAILED (X is not 2.5 + 0.25 after the key)\n", name);
    return;
  }
  printf("%s: %s flushes, %s event runs inside the key, %.1f \xc2\xb5s\n", name, countText(measured.flushes, flushes, sizeof(flushes)),
         countText(measured.eventCalls, calls, sizeof(calls)), measured.microseconds);
  printf("%s rows: %s rows transferred per key\n", name, countText(measured.rows, rows, sizeof(rows)));
}

void benchKeyPress(void) {
  keyCost_t pc, click;
  bool plusFound;
  {
    const benchQuietStdout_t quiet;
    benchFreshCalculator();
    const int16_t code = keyCodeOfPrimaryItem(activeLayout(), ITM_ADD);
    plusFound = code >= 0 && code <= 36;
    snprintf(plusKeyCode, sizeof(plusKeyCode), "%02d", plusFound ? code : 0);
    pc = measureKey(pcPlusKey);
    click = measureKey(clickedPlusKey);
  }
  if(!plusFound) {
    printf("key +: FAILED (no key of the layout has + unshifted)\n");
    return;
  }
  reportKey("key +", pc);
  reportKey("key + (click)", click);
}

}  // namespace

BENCHMARK_REGISTER(benchKeyPress);

void benchFreshCalculator(void) {
  installGmpMemoryFunctions();
  calcModel = USER_Fyrelf_g;
  doFnReset(CONFIRMED, false);
  calcModeNormal();
  resetKeyboardState();
  resetPcKeyboardState();
  pcKeyActions = pcKeyDefaultActions;
  screenUpdatingMode = SCRUPD_AUTO;
  refreshScreen(0);
}
