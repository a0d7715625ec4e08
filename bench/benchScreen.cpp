// Speed of the stack screen: a full refresh of the normal screen (every
// region cleared, the four register lines formatted and drawn, the changed
// rows transferred), the redraw of one register line, and (as a benchmark
// of its own) the full refresh with a 10 x 10 real matrix in X.
#include "bench.h"

#include "core/entryState.h"
#include "core/screenRefreshMarks.h"
#include "core/temporaryInformation.h"
#include "settings/config.h"
#include "core/decimalLayer.h"
#include "core/flags.h"
#include "core/memory.h"
#include "core/registers.h"
#include "core/stack.h"
#include "mathematics/matrixServices.h"
#include "display/display.h"
#include "screen/screen.h"

#include <cstdio>
#include <initializer_list>

namespace {

void setReal(calcRegister_t regist, const char *text) {
  reallocateRegister(regist, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  stringToReal34(REGISTER_REAL34_DATA(regist), text, &ctxtReal34);
}

void fullRefresh(void) {
  screenUpdatingMode = SCRUPD_AUTO;
  refreshScreen(0);
}

void idleTick(void) {
  refreshLcd(nullptr);
}

void oneLine(void) {
  refreshRegisterLine(REGISTER_Y);
  refreshLcd(nullptr);
}

// The normal screen with four stack lines and nothing shown over them.
void setUpStackScreen(void) {
  installGmpMemoryFunctions();
  resetCalculatorMemoryAndRegisters();
  lcd_clear_buf();
  calcMode = CM_NORMAL;
  displayStack = 4;
  temporaryInformation = TI_NO_INFO;
}

// The status bar with the clock, the modes and the marks shown.
void showEveryStatusBarSlot(void) {
  for(int32_t flag : {FLAG_SBdate, FLAG_SBtime, FLAG_SBcr, FLAG_SBcpx, FLAG_SBang, FLAG_SBfrac, FLAG_SBint, FLAG_SBoc, FLAG_SBss, FLAG_SBprn, FLAG_DMY}) {
    _setSystemFlag(flag);
  }
}

void benchScreen(void) {
  setUpStackScreen();
  setReal(REGISTER_X, "-1234.567890123456789012345678901234");
  setReal(REGISTER_Y, "6.02214076e23");
  setReal(REGISTER_Z, "0.000123456789");
  setReal(REGISTER_T, "3.141592653589793238462643383279503");
  displayFormat = DF_ALL;

  double full, fullFix, line, fullWithBar, tick, irfracOff, irfracOn;
  {
  const benchQuietStdout_t quiet;
  full = benchNanosecondsPerCall(fullRefresh, 2000);
  displayFormat = DF_FIX;
  displayFormatDigits = 4;
  fullFix = benchNanosecondsPerCall(fullRefresh, 2000);
  line = benchNanosecondsPerCall(oneLine, 5000);
  // The status bar with the clock, the modes and the marks shown; then the
  // 100 ms tick with nothing changed (the clock reads the same minute).
  showEveryStatusBarSlot();
  fullWithBar = benchNanosecondsPerCall(fullRefresh, 2000);
  tick = benchNanosecondsPerCall(idleTick, 20000);
  // Irrational fractions: four reals that match no constant, with IRFRAC
  // off and on (each value is tested once per line, whatever the digits).
  displayFormat = DF_ALL;
  setReal(REGISTER_T, "1.234567890123456789012345678901234");
  denMax = 0;
  IrFractionsCurrentStatus = 1;
  _clearSystemFlag(FLAG_IRFRAC);
  irfracOff = benchNanosecondsPerCall(fullRefresh, 2000);
  _setSystemFlag(FLAG_IRFRAC);
  irfracOn = benchNanosecondsPerCall(fullRefresh, 2000);
  _clearSystemFlag(FLAG_IRFRAC);
  }
  displayFormat = DF_ALL;

  benchReport("refreshScreen, normal screen, 4 reals in ALL", full / 1000.0, "us/refresh");
  benchReport("refreshScreen, normal screen, 4 reals in FIX 4", fullFix / 1000.0, "us/refresh");
  benchReport("refreshRegisterLine(Y) + flush", line / 1000.0, "us/line");
  benchReport("refreshScreen, 4 reals in FIX 4, status bar with clock and modes", fullWithBar / 1000.0, "us/refresh");
  benchReport("100 ms LCD tick, nothing changed", tick / 1000.0, "us/tick");
  benchReport("refreshScreen, 4 reals matching no constant, IRFRAC off", irfracOff / 1000.0, "us/refresh");
  benchReport("refreshScreen, 4 reals matching no constant, IRFRAC on", irfracOn / 1000.0, "us/refresh");
  benchReport("IRFRAC on / off", irfracOn / irfracOff, "times");
}

// The stack screen with a 10 x 10 real matrix in X (its layout measured in
// every pass of the display format), in ALL and in FIX 4.
void benchMatrixScreen(void) {
  setUpStackScreen();
  setReal(REGISTER_Y, "6.02214076e23");
  setReal(REGISTER_Z, "0.000123456789");
  setReal(REGISTER_T, "1.234567890123456789012345678901234");
  showEveryStatusBarSlot();
  denMax = 0;
  IrFractionsCurrentStatus = 1;
  _clearSystemFlag(FLAG_IRFRAC);

  // X: a 10 x 10 matrix of values with up to 16 digits, some integers
  benchTenByTenMatrix(REGISTER_X);
  displayFormat = DF_ALL;
  displayFormatDigits = 0;
  double matrixAll, matrixFix;
  {
    const benchQuietStdout_t quiet;
    matrixAll = benchNanosecondsPerCall(fullRefresh, 300);
    displayFormat = DF_FIX;
    displayFormatDigits = 4;
    matrixFix = benchNanosecondsPerCall(fullRefresh, 300);
  }
  displayFormat = DF_ALL;

  benchReport("refreshScreen, 10 x 10 real matrix in X, ALL", matrixAll / 1000.0, "us/refresh");
  benchReport("refreshScreen, 10 x 10 real matrix in X, FIX 4", matrixFix / 1000.0, "us/refresh");
}

}  // namespace

BENCHMARK_REGISTER(benchScreen);
BENCHMARK_REGISTER(benchMatrixScreen);

bool benchTenByTenMatrix(calcRegister_t regist) {
  if(!initMatrixRegister(regist, 10, 10, false)) {
    return false;
  }
  real34_t *elements = REGISTER_REAL34_MATRIX_ELEMENTS(regist);
  for(int i = 0; i < 100; i++) {
    char text[40];
    snprintf(text, sizeof(text), i % 3 == 0 ? "%d" : "%d.%d", (i * 7919) % 1000 - 500, (i * 104729) % 100000);
    stringToReal34(&elements[i], text, &ctxtReal34);
  }
  return true;
}
