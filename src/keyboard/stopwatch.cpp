/*
 * Keeps the lap as a stored part, timerValue, plus, while the watch runs, the distance from
 * timerStartTime to the clock; the tick counts nothing and just redraws. A reading goes through
 * getTimerValue to antirewinder, which may shift time from the running part to the stored one. The
 * lap is read once, handed to a register or to the sums, and, for the keys that take a lap, then
 * closed by closeLap. Register number entry is a small state machine over rbr1stDigit and
 * FIRST_DIGIT.
 */
#include "keyboard/stopwatch.h"

#include "core/decimalLayer.h"
#include "core/defines.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/errorCodes.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/itemNumbers.h"
#include "core/items.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/typeNames.h"
#include "keyboard/calcModes.h"
#include "keyboard/keyTimers.h"
#include "menus/softmenus.h"
#include "pelmo-gtk/hal/hal.h"
#include "screen/inputLines.h"
#include "screen/registerBrowser.h"
#include "screen/screen.h"
#include "screen/statusBar.h"
#include "statistics/stats.h"
#include "ui/tones.h"

#include <cstdio>
#include <cstring>

uint32_t timerStartTime         = TIMER_STOPPED;
uint32_t timerValue             = 0;
uint32_t timerTotalTime         = 0;
uint32_t remainingMsecCountdown = 0;
uint8_t  timerCraAndDeciseconds = 0x80;

#define MS_PER_DAY    86400000u
#define MS_PER_HOUR    3600000u
#define TENTHS_SHOWN  0x80u
#define REGISTER_BITS 0x7Fu

// The first digit of a register number being typed ('0'..'9'), 0 for none;
// kept in the entry buffer beyond the texts that use it.
#define FIRST_DIGIT (aimBuffer[512])

static bool running(void) {
  return timerStartTime != TIMER_STOPPED;
}

// The second modulo also turns a negative clock value into a time of day: -1 ms gives 86,399,999.
uint32_t currentTime(void) {
  const int64_t ms = halRealTimeMilliseconds();
  return (uint32_t)(((ms % MS_PER_DAY) + MS_PER_DAY) % MS_PER_DAY);
}

// What leaves the running part is added to timerValue, so the reading stays the same. One step is
// made per call; with frequent readings the start trails the clock by less than an hour, and
// midnight shows as now < timerStartTime.
void antirewinder(uint32_t now) {
  if(!running()) {
    return;
  }
  if(now < timerStartTime) {  // midnight has passed
    // Started at 86,390,000 and read at 5,000, the 10,000 ms before midnight go to timerValue and
    // the start becomes 0, so the lap reads 15,000.
    const uint32_t toMidnight = MS_PER_DAY - timerStartTime;
    timerValue += toMidnight;
    // 0 means that no lap is closed yet and must stay 0; otherwise the total grows with
    // timerValue, because the display subtracts timerValue from it.
    if(timerTotalTime != 0) {
      timerTotalTime += toMidnight;
    }
    timerStartTime = 0;
  }
  else if(now >= timerStartTime + MS_PER_HOUR) {
    timerValue += MS_PER_HOUR;
    if(timerTotalTime != 0) {
      timerTotalTime += MS_PER_HOUR;
    }
    timerStartTime += MS_PER_HOUR;
  }
}

// The time of day after the correction, for a reading of a running watch.
static uint32_t correctedNow(void) {
  const uint32_t now = currentTime();
  antirewinder(now);
  return now;
}

uint32_t getTimerValue(void) {
  if(!running()) {
    return timerValue;
  }
  const uint32_t now = correctedNow();
  return now + timerValue - timerStartTime;
}

// One start is enough, since execTimerApp starts the slot again at each tick. The callback is
// configured before the slot can expire.
static void startTick(void) {
  fnTimerConfig(TO_TIMER_APP, execTimerApp, TO_TIMER_APP);
  fnTimerStart(TO_TIMER_APP, TO_TIMER_APP, 100);
}

void resetStopwatch(void) {
  fnTimerStop(TO_TIMER_APP);
  timerStartTime         = TIMER_STOPPED;
  timerValue             = 0;
  timerTotalTime         = 0;
  remainingMsecCountdown = 0;
  timerCraAndDeciseconds = 0x80;
  FIRST_DIGIT            = 0;
  watchIconEnabled       = false;
}

// ---------------------------------------------------------------------------
// The display
// ---------------------------------------------------------------------------

static void appendTime(char *text, uint32_t ms, const char *mark, const char *after) {
  char part[64];
  // The parts are cut, not rounded: 3,725,678 ms gives 1 h, 2 min, 5 s and 6 tenths, shown as
  // 1:02:05.6. Hours do not wrap at a day.
  const unsigned h = ms / MS_PER_HOUR, m = ms % MS_PER_HOUR / 60000u, s = ms % 60000u / 1000u, t = ms % 1000u / 100u;
  if(timerCraAndDeciseconds & TENTHS_SHOWN) {
    snprintf(part, sizeof(part), "%2u:%02u:%02u.%u%s%s", h, m, s, t, mark, after);
  }
  else {
    snprintf(part, sizeof(part), "%2u:%02u:%02u%s" STD_SPACE_PUNCTUATION STD_SPACE_FIGURE "%s", h, m, s, mark, after);
  }
  strcat(text, part);
}

void timerLineText(char *text, uint32_t lap) {
  text[0] = 0;
  if(timerTotalTime != 0) {
    // The total already holds timerValue, so just the running part is added: after 60,000 ms of
    // closed laps, a stop at 5,000 makes the total 65,000, and 65,000 + 5,000 - 5,000 is shown.
    appendTime(text, timerTotalTime + lap - timerValue, STD_SUP_BOLD_T, "  ");
  }
  appendTime(text, lap, "", " ");
  char field[16];
  // With rbr1stDigit set the chosen number is shown; during an entry it is the typed digit, or the
  // bare cursor once that digit was deleted.
  if(rbr1stDigit) {
    snprintf(field, sizeof(field), "[%02u]", timerCraAndDeciseconds & REGISTER_BITS);
  }
  else if(FIRST_DIGIT != 0) {
    snprintf(field, sizeof(field), "[%c" STD_CURSOR "]", FIRST_DIGIT);
  }
  else {
    snprintf(field, sizeof(field), "[" STD_CURSOR STD_SPACE_FIGURE "]");
  }
  strcat(text, field);
}

// The stopwatch's softkeys, unless they are on the menu stack already.
static void openTimerMenu(void) {
  // The redraw comes here at each tick, so eight levels are searched and not just the top;
  // otherwise a menu lying over this one would make it be pushed again and again.
  for(uint8_t level = 0; level < 8; level++) {
    if(menu(level) == -MNU_TIMERF) {
      return;
    }
  }
  showSoftmenu(-MNU_TIMERF);
}

void fnShowTimerApp(void) {
  if(calcMode != CM_TIMER) {
    return;
  }
  const uint32_t lap = getTimerValue();
  clearRegisterLine(REGISTER_T, true, true);
  if(remainingMsecCountdown != 0) {
    clearRegisterLine(REGISTER_Z, true, true);
  }
  // Signed 64 bits let a passed countdown come out negative instead of wrapping. Once a lap is
  // closed, the countdown runs against the total: 100,000 ms less a total of 65,000 leaves 35,000.
  int64_t remaining = (int64_t)remainingMsecCountdown - lap;
  if(timerTotalTime != 0) {
    remaining = (int64_t)remainingMsecCountdown - ((int64_t)timerTotalTime + lap - timerValue);
  }
  char text[160];
  timerLineText(text, lap);
  showString(text, &numericFont, 1, 24, vmNormal, true, true);
  if(remainingMsecCountdown != 0) {
    if(remaining > 0) {
      text[0] = 0;
      appendTime(text, (uint32_t)remaining, STD_HOURGLASS_WH, "  ");
      showString(text, &numericFont, 1, 60, vmNormal, true, true);
    }
    else if(remaining < 0) {
      // Clearing the countdown keeps later ticks out of this block, so the beep is not repeated.
      remainingMsecCountdown = 0;
      fnBeep(NOPARAM);
    }
  }
  openTimerMenu();
  if(currentMenu() == -MNU_TIMERF) {
    halShowNormalKeyCaptions();
  }
}

void execTimerApp(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // Started again before the mode is checked, so the tick goes on in other modes too, until
  // fnTimerStop.
  fnTimerStart(TO_TIMER_APP, TO_TIMER_APP, 100);
  if(calcMode == CM_TIMER) {
    fnShowTimerApp();
    displayShiftAndTamBuffer();
    refreshLcd(nullptr);
  }
}

// ---------------------------------------------------------------------------
// Running, stopping, laps
// ---------------------------------------------------------------------------

void fnItemTimerApp(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  calcMode    = CM_TIMER;
  rbr1stDigit = true;
  openTimerMenu();   // the first screen of the mode shows its softkeys
  if(running()) {
    startTick();
  }
}

void fnStopTimerApp(void) {
  if(running()) {
    const uint32_t now = correctedNow();   // a stop after midnight measures across it
    // Has to follow correctedNow, which may have moved timerStartTime; the part it moved is in
    // timerValue already.
    const uint32_t run = now - timerStartTime;
    timerValue += run;
    if(timerTotalTime != 0) {
      timerTotalTime += run;
    }
    timerStartTime = TIMER_STOPPED;
    fnTimerStop(TO_TIMER_APP);
  }
  clearSystemFlag(FLAG_RUNTIM);
  if(watchIconEnabled) {
    setSystemFlagChanged(SETTING_WATCHICON);
    watchIconEnabled = false;
  }
}

void fnStartStopTimerApp(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(running()) {
    fnStopTimerApp();
  }
  else {
    setSystemFlag(FLAG_RUNTIM);
    timerStartTime = currentTime();
    startTick();
  }
  rbr1stDigit = true;
}

void fnResetTimerApp(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  timerValue             = 0;
  timerTotalTime         = 0;
  remainingMsecCountdown = 0;
  // A running watch is not stopped but runs on from 0; the register number and the tenths setting
  // stay.
  if(running()) {
    timerStartTime = currentTime();
    startTick();
  }
  rbr1stDigit = true;
}

// The lap bookkeeping after a lap was handed on: the total takes the lap,
// the next lap starts at 0 (from now when running).
static void closeLap(uint32_t lap) {
  // Computed before timerValue is cleared, since the old total contains it. A total of 62,000 with
  // timerValue 2,000 and a lap of 5,000 gives 65,000.
  timerTotalTime = timerTotalTime == 0 ? lap : timerTotalTime + lap - timerValue;
  timerValue     = 0;
  if(running()) {
    timerStartTime = currentTime();
    startTick();
  }
}

// ---------------------------------------------------------------------------
// Register number entry
// ---------------------------------------------------------------------------

static void setRegisterNumber(unsigned number) {
  timerCraAndDeciseconds = (uint8_t)((timerCraAndDeciseconds & TENTHS_SHOWN) | (number & REGISTER_BITS));
}

// The digit is kept as a character, so a typed 0 differs from the empty mark 0. Typing 3 and then
// 7 gives 10 * 3 + 7 = 37 and ends the entry.
void fnDigitKeyTimerApp(uint16_t digit) {
  if(rbr1stDigit || FIRST_DIGIT == 0) {
    FIRST_DIGIT = (char)('0' + digit);
    aimBuffer[513] = 0;
    rbr1stDigit = false;
  }
  else {
    setRegisterNumber(10u * (unsigned)(FIRST_DIGIT - '0') + digit);
    FIRST_DIGIT = 0;
    rbr1stDigit = true;
  }
}

void fnUpTimerApp(void) {
  const unsigned number = timerCraAndDeciseconds & REGISTER_BITS;
  setRegisterNumber(number >= 99 ? 0 : number + 1);
  FIRST_DIGIT = 0;
  rbr1stDigit = true;
}

void fnDownTimerApp(void) {
  const unsigned number = timerCraAndDeciseconds & REGISTER_BITS;
  setRegisterNumber(number == 0 || number > 99 ? 99 : number - 1);
  FIRST_DIGIT = 0;
  rbr1stDigit = true;
}

// At rest this resets the times. During an entry it first deletes the digit; pressed once more, it
// ends the entry with the old number kept.
void fnBackspaceTimerApp(void) {
  if(rbr1stDigit) {
    fnResetTimerApp(NOPARAM);
  }
  else if(FIRST_DIGIT != 0) {
    FIRST_DIGIT = 0;
  }
  else {
    rbr1stDigit = true;
  }
}

void fnDecisecondTimerApp(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  timerCraAndDeciseconds ^= TENTHS_SHOWN;
}

void fnLeaveTimerApp(void) {
  popSoftmenu();
  rbr1stDigit = true;
  FIRST_DIGIT = 0;
  // Going back to CM_TIMER would not leave the stopwatch, so CM_NORMAL takes its place.
  calcMode    = previousCalcMode == CM_TIMER ? CM_NORMAL : previousCalcMode;
  if(watchIconEnabled != running()) {
    setSystemFlagChanged(SETTING_WATCHICON);
    watchIconEnabled = !watchIconEnabled;
  }
}

// ---------------------------------------------------------------------------
// Times into registers and into the statistics
// ---------------------------------------------------------------------------

// The lap as a time value (seconds, one decimal, cut) in the register.
static void storeLap(uint32_t lap, calcRegister_t regist) {
  char text[24];
  // Decimal text keeps the tenths exact: 12,345 ms becomes "123E-1", which is 12.3 s.
  snprintf(text, sizeof(text), "%uE-1", lap / 100u);
  reallocateRegister(regist, dtTime, REAL34_SIZE_IN_BLOCKS, amNone);
  if(lastErrorCode == ERROR_NONE) {
    stringToReal34(REGISTER_REAL34_DATA(regist), text, &ctxtReal34);
  }
}

void fnRegAddTimerApp(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  printf("fnRegAddTimerApp\n");
  // At rest the lap is stored and the number moves on. During an entry the key just completes it
  // and stores nothing: 7 alone chooses register 07, an empty entry keeps the old number.
  if(rbr1stDigit) {
    storeLap(getTimerValue(), (calcRegister_t)(timerCraAndDeciseconds & REGISTER_BITS));
    fnUpTimerApp();
  }
  else {
    if(FIRST_DIGIT != 0) {
      setRegisterNumber((unsigned)(FIRST_DIGIT - '0'));
    }
    FIRST_DIGIT = 0;
    rbr1stDigit = true;
  }
}

void fnRegAddLapTimerApp(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  printf("fnRegAddLapTimerApp\n");
  // Read once, so that the time stored is the time closed. A half-typed number is ignored here and
  // dropped by fnUpTimerApp.
  const uint32_t lap = getTimerValue();
  storeLap(lap, (calcRegister_t)(timerCraAndDeciseconds & REGISTER_BITS));
  fnUpTimerApp();
  closeLap(lap);
}

// The point (lap number, hours) added to the statistical sums.
static void addToSums(uint32_t lap) {
  real_t hours, seconds, count, one;
  char text[24];
  snprintf(text, sizeof(text), "%uE-1", lap / 100u);
  stringToReal(&seconds, text, &ctxtReal39);
  // hours first holds the divisor 3600 and then takes the quotient: 1,800,000 ms are 1800 s and
  // become 0.5 h.
  stringToReal(&hours, "3600", &ctxtReal39);
  realDivide(&hours, &seconds, &hours, &ctxtReal39);

  fnStatSum(0);
  if(lastErrorCode != ERROR_NONE) {  // no statistics yet: the count starts at 0
    lastErrorCode = ERROR_NONE;
    liftStack();
    reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
    real34Zero(REGISTER_REAL34_DATA(REGISTER_X));
  }
  if(getRegisterDataType(REGISTER_X) == dtLongInteger) {
    convertLongIntegerRegisterToReal(REGISTER_X, &count, &ctxtReal39);
  }
  else {
    real34ToReal(REGISTER_REAL34_DATA(REGISTER_X), &count);
  }
  stringToReal(&one, "1", &ctxtReal39);
  // The new point takes the next number: with 4 points in the sums it is lap 5.
  realAdd(&count, &count, &one, &ctxtReal34);
  reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  realToReal34(&count, REGISTER_REAL34_DATA(REGISTER_X));
  liftStack();
  reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  realToReal34(&hours, REGISTER_REAL34_DATA(REGISTER_X));
  // After the swap X holds the lap number and Y the hours, the order in which the point is added.
  fnSwapXY(NOPARAM);
  fnSigmaAddRem(SIGMA_PLUS);
}

void fnAddTimerApp(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  printf("fnAddTimerApp\n");
  addToSums(getTimerValue());
  refreshScreen(243);
}

void fnAddLapTimerApp(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  printf("fnAddLapTimerApp\n");
  const uint32_t lap = getTimerValue();
  addToSums(lap);
  closeLap(lap);
  refreshScreen(244);
}

// ---------------------------------------------------------------------------
// Times from registers
// ---------------------------------------------------------------------------

// The register as ms: a time value in seconds (cut), a real or a long
// integer in hours (rounded half-even). False after an error for another
// type; *overflow when the ms are negative or beyond 32 bits.
static bool inputHelper(calcRegister_t regist, uint32_t *ms, bool *overflow) {
  real_t value, factor;
  enum rounding rounding;
  // The type decides unit and rounding: a time of 12.3456 s is cut to 12,345 ms, a real 1.5 means
  // hours and gives 5,400,000 ms.
  switch(getRegisterDataType(regist)) {
    case dtTime:
      real34ToReal(REGISTER_REAL34_DATA(regist), &value);
      stringToReal(&factor, "1000", &ctxtReal39);
      rounding = DEC_ROUND_DOWN;
      break;
    case dtReal34:
      real34ToReal(REGISTER_REAL34_DATA(regist), &value);
      stringToReal(&factor, "3600000", &ctxtReal39);
      rounding = DEC_ROUND_HALF_EVEN;
      break;
    case dtLongInteger:
      convertLongIntegerRegisterToReal(regist, &value, &ctxtReal39);
      stringToReal(&factor, "3600000", &ctxtReal39);
      rounding = DEC_ROUND_HALF_EVEN;
      break;
    default: {
      char line[80];
      displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
      snprintf(line, sizeof(line), "cannot recall %s to the stopwatch", getRegisterDataTypeName(regist, true, false));
      moreInfoOnError("In function inputHelper:", line, nullptr, nullptr);
      // Neither *ms nor *overflow is set on this path, so callers have to test the result first.
      return false;
    }
  }
  realMultiply(&value, &value, &factor, &ctxtReal39);
  real34_t product, whole, limit, c;
  realToReal34(&value, &product);
  real34ToIntegralValue(&whole, &product, &ctxtReal34, rounding);
  uInt32ToReal34(&limit, 0xFFFFFFFFu);
  real34Compare(&c, &whole, &limit, &ctxtReal34);
  // NaN and infinity are tested separately, as comparing with NaN gives no order. 1193 h are
  // 4,294,800,000 ms and fit; 1194 h are 4,298,400,000 and overflow. A tiny negative value that
  // rounds to -0 counts as 0.
  const bool tooBig = real34IsNaN(&whole) || real34IsInfinite(&whole) || (!real34IsNegative(&c) && !real34IsZero(&c));
  *overflow = tooBig || (real34IsNegative(&whole) && !real34IsZero(&whole));
  *ms = 0;
  if(!*overflow) {
    real_t wide;
    bool unused;
    real34ToReal(&whole, &wide);
    *ms = realToUint32Pelmo(&wide, &unused);
  }
  return true;
}

void stopwatchKey(int16_t item) {
  printf("ITEM: %d\n", item);
  // Relies on ITM_0 to ITM_9 being consecutive item numbers.
  if(item >= ITM_0 && item <= ITM_9) {
    fnDigitKeyTimerApp((uint16_t)(item - ITM_0));
    return;
  }
  switch(item) {
    case ITM_RCL:        runFunction(ITM_TIMER_RCL);     return;
    case ITM_ADD:        fnAddLapTimerApp(NOPARAM);      return;
    case ITM_SIGMAPLUS:  fnAddTimerApp(NOPARAM);         return;
    case ITM_PERIOD:     fnRegAddLapTimerApp(NOPARAM);   return;
    case ITM_RS:
    case ITM_TIMER_R_S:  fnStartStopTimerApp(NOPARAM);   return;
    default:             return;
  }
}

void fnRecallTimerApp(uint16_t regist) {
  uint32_t ms;
  bool     overflow;
  if(!inputHelper((calcRegister_t)regist, &ms, &overflow)) {
    return;
  }
  // Leaving here keeps the current lap and its start as they were.
  if(overflow) {
    char line[80];
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    snprintf(line, sizeof(line), "the %s does not fit to uint32_t", getRegisterDataTypeName((calcRegister_t)regist, false, false));
    moreInfoOnError("In function fnRecallTimerApp:", line, nullptr, nullptr);
    return;
  }
  timerValue = ms;
  if(running()) {
    timerStartTime = currentTime();
    startTick();
  }
}

void fnSetCountDownTimerApp(uint16_t regist) {
  uint32_t ms;
  bool     overflow;
  if(!inputHelper((calcRegister_t)regist, &ms, &overflow)) {
    return;
  }
  if(overflow) {
    // A value out of range cancels the countdown without an error message, and the watch goes on
    // as it was.
    remainingMsecCountdown = 0;
    return;
  }
  // fnResetTimerApp clears the countdown, so the new value is set last. The watch is left stopped;
  // the countdown begins to run with the next start.
  fnResetTimerApp(NOPARAM);
  fnStopTimerApp();
  remainingMsecCountdown = ms;
}
