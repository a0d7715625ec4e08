// The integral of e^(−x²) over [0, 1] at ACC 1e-30 three ways: ∫f d of the
// stored equation, ∫f d of a keystroke program chosen with PGMINT, and the
// quadrature alone on a C++ integrand at 39 digits; each reported as time
// per integral and function evaluations per integral
// (bench/benchIntegration.py sets them beside mpmath.quad; run with the
// argument benchIntegral).
#include "bench.h"

#include "core/entryState.h"
#include "settings/config.h"
#include "core/decimalLayer.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/memory.h"
#include "core/namedVariables.h"
#include "core/programLabels.h"
#include "core/registers.h"
#include "mathematics/logarithmKernels.h"
#include "programming/flowControl.h"
#include "programming/manage.h"
#include "solver/equation.h"
#include "solver/integration.h"

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

#define INTEGRALS 20

// Overwrites the register's data in place without setting its type or size, so the register has to
// hold a real34 already.
void setReserved(calcRegister_t regist, const char *value) {
  stringToReal34(REGISTER_REAL34_DATA(regist), value, &ctxtReal34);
}

// Every setting follows the reset, so that a benchmark starts with no equations, in radians and
// with the limits 0 and 1, whichever one ran before it.
void freshCalculator(void) {
  installGmpMemoryFunctions();
  resetCalculatorMemoryAndRegisters();
  allFormulae = nullptr;
  numberOfFormulae = 0;
  currentFormula = 0;
  currentAngularMode = amRadian;
  setReserved(RESERVED_VARIABLE_ACC, "1e-30");
  setReserved(RESERVED_VARIABLE_LLIM, "0");
  setReserved(RESERVED_VARIABLE_ULIM, "1");
}

// The caller has to select the integrand first, as an equation or a program; only the variable of
// integration is passed here. The inner block ends the life of quiet before the results are
// reported.
void timeIntegrals(const char *title, calcRegister_t variable) {
  bool ok = true;
  uint32_t evaluations = 0;
  double seconds;
  {
    benchQuietStdout_t quiet;
    const auto start = std::chrono::steady_clock::now();
    for(int i = 0; i < INTEGRALS; i++) {
      // Cleared for each run, so that the test below sees this run's error alone; once one run
      // fails, ok stays false and the time is labelled FAILED.
      lastErrorCode = ERROR_NONE;
      reallyRunFunction(ITM_INTEGRAL, (uint16_t)variable);
      ok = ok && lastErrorCode == ERROR_NONE;
      evaluations += integrationEvaluationCount;
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  char name[96];
  snprintf(name, sizeof(name), "%s%s", title, ok ? "" : " FAILED");
  benchReport(name, seconds * 1e6 / INTEGRALS, "us/integral");
  snprintf(name, sizeof(name), "%s evaluations", title);
  benchReport(name, (double)evaluations / INTEGRALS, "f(x)/integral");
}

void benchIntegralOfAnEquation(void) {
  freshCalculator();
  reallyRunFunction(ITM_EQ_NEW, NOPARAM);
  calcMode = CM_NORMAL;
  clearSystemFlag(FLAG_ALPHA);
  setEquation(currentFormula, "EXP(-x^2)");
  currentSolverStatus = SOLVER_STATUS_USES_FORMULA | SOLVER_STATUS_INTERACTIVE;
  timeIntegrals("INTEGRAL exp(-x^2) equation", findOrAllocateNamedVariable("x"));
}

void benchIntegralOfAProgram(void) {
  freshCalculator();
  // LBL 'G', x², CHS, e^x, RTN, END
  const uint8_t program[] = {ITM_LBL, STRING_LABEL_VARIABLE, 1, 'G', ITM_SQUARE, ITM_CHS,
                             ITM_EXP, ITM_RTN, 0x85, 0xB2};
  fnClPAll(CONFIRMED);
  // The program takes 10 bytes, and room is requested for 8 of them, leaving out the two bytes of
  // END.
  makeRoomInProgramMemory(sizeof(program) - 2);
  memcpy(beginOfProgramMemory, program, sizeof(program));
  // Two 0xFF bytes follow the program, at offsets 10 and 11. firstFreeProgramByte points at the
  // first of them, and the free count below subtracts both.
  beginOfProgramMemory[sizeof(program)] = 0xFF;
  beginOfProgramMemory[sizeof(program) + 1] = 0xFF;
  firstFreeProgramByte = beginOfProgramMemory + sizeof(program);
  freeProgramBytes = (uint32_t)((uint8_t *)(ram + RAM_SIZE_IN_BLOCKS) - firstFreeProgramByte - 2);
  // The scan has to follow the copy, and to precede findNamedLabel, which looks up the label G
  // just written.
  scanLabelsAndPrograms();
  goToGlobalStep(1);
  reallyRunFunction(ITM_PGMINT, (uint16_t)findNamedLabel("G"));
  timeIntegrals("INTEGRAL exp(-x^2) program", findOrAllocateNamedVariable("x"));
}

// Works in place in fx and reads x in the first step alone: x = 0.5 gives 0.25, then -0.25, then
// about 0.7788.
void gaussian(const real_t *x, real_t *fx, void *data, realContext_t *ctx) {
  (void)data;
  realMultiply(fx, x, x, ctx);
  realChangeSign(fx);
  realExp(fx, fx, ctx);
}

void benchIntegralByQuadratureAlone(void) {
  real_t a, b, eps, res, error;
  int32ToReal(&a, 0);
  int32ToReal(&b, 1);
  stringToReal(&eps, "1e-30", &ctxtReal39);
  quadratureReport_t report = {};
  uint32_t evaluations = 0;
  // The limits and the tolerance are converted before the clock starts, so the time covers the
  // quadrature and its calls of gaussian, without the dispatcher.
  const auto start = std::chrono::steady_clock::now();
  for(int i = 0; i < INTEGRALS; i++) {
    doubleExponentialIntegral(gaussian, nullptr, &a, &b, &eps, &res, &error, &report, &ctxtReal39);
    evaluations += report.evaluations;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  benchReport("INTEGRAL exp(-x^2) quadrature alone", seconds * 1e6 / INTEGRALS, "us/integral");
  benchReport("INTEGRAL exp(-x^2) quadrature alone evaluations", (double)evaluations / INTEGRALS, "f(x)/integral");
}

}  // namespace

BENCHMARK_REGISTER(benchIntegralOfAnEquation);
BENCHMARK_REGISTER(benchIntegralOfAProgram);
BENCHMARK_REGISTER(benchIntegralByQuadratureAlone);
