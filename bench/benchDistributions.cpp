// Per-call times of three distribution items run through the dispatcher
// (reallyRunFunction, no screen refresh): the standard normal lower
// cumulative, its quantile and the Student t lower cumulative, on the
// arguments that bench/benchDistributions.py gives mpmath at 34 digits.
#include "bench.h"

#include "settings/config.h"
#include "core/decimalLayer.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/memory.h"
#include "core/registers.h"

namespace {
  const char *const X_TEXT = "1.234567890123456789012345678901234";   // Φ and t argument
  const char *const P_TEXT = "0.2345678901234567890123456789012345";  // Φ⁻¹ argument
  const char *const NU_TEXT = "7.5";                                  // t degrees of freedom

  real34_t xValue, pValue;

  void setUp(void) {
    static bool done = false;
    if(!done) {
      done = true;
      installGmpMemoryFunctions();
      stringToReal34(&xValue, X_TEXT, &ctxtReal34);
      stringToReal34(&pValue, P_TEXT, &ctxtReal34);
    }
    resetCalculatorMemoryAndRegisters();
    clearSystemFlag(FLAG_SPCRES);
    reallocateRegister(REGISTER_M, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
    stringToReal34(REGISTER_REAL34_DATA(REGISTER_M), NU_TEXT, &ctxtReal34);
  }

  inline void putX(const real34_t *value) {
    reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
    *REGISTER_REAL34_DATA(REGISTER_X) = *value;
  }

  void phiItem(void)        { putX(&xValue); reallyRunFunction(ITM_STDNORML, NOPARAM); }
  void phiInverseItem(void) { putX(&pValue); reallyRunFunction(ITM_STDNORMLM1, NOPARAM); }
  void tItem(void)          { putX(&xValue); reallyRunFunction(ITM_TX, NOPARAM); }

  void run(const char *name, void (*body)(void), long iterations) {
    benchRun(name, setUp, body, iterations);
  }

  void benchDistributions(void) {
    run("distribution Phi(1.2345...), item, 34 digits", phiItem, 5000);
    run("distribution Phi^-1(0.2345...), item, 34 digits", phiInverseItem, 2000);
    run("distribution t lower(1.2345..., nu 7.5), item, 34 digits", tItem, 2000);
  }
}

BENCHMARK_REGISTER(benchDistributions);
