// Per-call times of 34-digit functions run through the dispatcher
// (reallyRunFunction, no screen refresh) on a real in X, beside the bare
// decimal library's exp, ln and power at 34 digits on the same arguments.
//
// Every body first puts the argument back into X (and Y for y^x), because
// the item replaces it; the row "put the arguments into X and Y" measures
// that part alone.
#include "bench.h"

#include "settings/config.h"
#include "core/decimalLayer.h"
#include "core/items.h"
#include "core/memory.h"
#include "core/registers.h"

#include "constants.h"

namespace {
  const char *const X_TEXT = "1.234567890123456789012345678901234";
  const char *const Y_TEXT = "2.718281828459045235360287471352662";

  real34_t xValue, yValue;
  real_t xReal, yReal, result;
  realContext_t ctx34;

  void setUp(void) {
    static bool done = false;
    if(!done) {
      done = true;
      installGmpMemoryFunctions();
      ctx34 = ctxtReal34;
      stringToReal34(&xValue, X_TEXT, &ctxtReal34);
      stringToReal34(&yValue, Y_TEXT, &ctxtReal34);
      real34ToReal(&xValue, &xReal);
      real34ToReal(&yValue, &yReal);
    }
    resetCalculatorMemoryAndRegisters();
    currentAngularMode = amRadian;
  }

  inline void putX(void) {
    reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
    *REGISTER_REAL34_DATA(REGISTER_X) = xValue;
  }

  inline void putY(void) {
    reallocateRegister(REGISTER_Y, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
    *REGISTER_REAL34_DATA(REGISTER_Y) = yValue;
  }

  void putOnly(void)  { putY(); putX(); }
  void sinItem(void)  { putX(); reallyRunFunction(ITM_sin, NOPARAM); }
  void lnItem(void)   { putX(); reallyRunFunction(ITM_LN, NOPARAM); }
  void expItem(void)  { putX(); reallyRunFunction(ITM_EXP, NOPARAM); }
  void powerItem(void) { putY(); putX(); reallyRunFunction(ITM_YX, NOPARAM); }
  void sqrtItem(void) { putX(); reallyRunFunction(ITM_SQRT, NOPARAM); }

  void expLibrary(void)   { ctx34 = ctxtReal34; decNumberExp(&result, &xReal, &ctx34); }
  void lnLibrary(void)    { ctx34 = ctxtReal34; decNumberLn(&result, &xReal, &ctx34); }
  void powerLibrary(void) { ctx34 = ctxtReal34; decNumberPower(&result, &yReal, &xReal, &ctx34); }

  void run(const char *name, void (*body)(void), long iterations) {
    benchRun(name, setUp, body, iterations);
  }

  void benchFunctions34(void) {
    run("put the arguments into X and Y", putOnly, 1000000);
    run("SIN 1.2345... rad, item, 34 digits", sinItem, 50000);
    run("LN 1.2345..., item, 34 digits", lnItem, 50000);
    run("EXP 1.2345..., item, 34 digits", expItem, 50000);
    run("y^x 2.718...^1.2345..., item, 34 digits", powerItem, 50000);
    run("SQRT 1.2345..., item, 34 digits", sqrtItem, 50000);
    run("decNumberExp 1.2345..., 34 digits", expLibrary, 20000);
    run("decNumberLn 1.2345..., 34 digits", lnLibrary, 5000);
    run("decNumberPower 2.718...^1.2345..., 34 digits", powerLibrary, 5000);
  }
}

BENCHMARK_REGISTER(benchFunctions34);
