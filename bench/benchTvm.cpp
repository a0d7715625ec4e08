// The TVM solver on a 360-period loan: I%/a solved from PV 100000, PMT
// −599.55, FV 0 with pp/a = cp/a = 12 and with pp/a 12, cp/a 1, through the
// item of the I/a key, from I%/a 0 (so from the guesses 3 and 7) each time.
// Reported per solve: the time, the solver's iterations and the
// evaluations of the TVM equation. bench/benchTvm.py times mpmath's
// findroot on the same equation beside it.
#include "bench.h"

#include "settings/config.h"
#include "core/decimalLayer.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/memory.h"
#include "core/registers.h"
#include "solver/equation.h"
#include "solver/solver.h"
#include "solver/tvm.h"

#include <chrono>
#include <cstdio>

namespace {

#define TVM_SOLVES 200

void setVariable(calcRegister_t regist, const char *value) {
  reallocateRegister(regist, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  stringToReal34(REGISTER_REAL34_DATA(regist), value, &ctxtReal34);
}

void solveRate(const char *title, const char *cperA) {
  installGmpMemoryFunctions();
  resetCalculatorMemoryAndRegisters();
  setSystemFlag(FLAG_ENDPMT);
  setVariable(RESERVED_VARIABLE_NPPER, "360");
  setVariable(RESERVED_VARIABLE_PV, "100000");
  setVariable(RESERVED_VARIABLE_PMT, "-599.55");
  setVariable(RESERVED_VARIABLE_FV, "0");
  setVariable(RESERVED_VARIABLE_PPERONA, "12");
  setVariable(RESERVED_VARIABLE_CPERONA, cperA);

  FILE *saved = stdout;   // the search trace goes nowhere while measuring
  stdout = fopen("/dev/null", "w");
  uint32_t iterations = 0;
  const uint32_t evaluationsBefore = tvmEquationCount;
  bool ok = true;
  double seconds = 0;
  for(int i = 0; i < TVM_SOLVES; i++) {
    setVariable(RESERVED_VARIABLE_IPONA, "0");
    currentSolverStatus = SOLVER_STATUS_TVM_APPLICATION | SOLVER_STATUS_READY_TO_EXECUTE;
    lastErrorCode = ERROR_NONE;
    const auto start = std::chrono::steady_clock::now();
    reallyRunFunction(VAR_IPonA, RESERVED_VARIABLE_IPONA);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ok = ok && lastErrorCode == ERROR_NONE;
    iterations += solverIterationCount;
  }
  fclose(stdout);
  stdout = saved;

  char name[96];
  snprintf(name, sizeof(name), "TVM I%%/a %s%s", title, ok ? "" : " FAILED");
  benchReport(name, seconds * 1e6 / TVM_SOLVES, "us/solve");
  snprintf(name, sizeof(name), "TVM I%%/a %s iterations", title);
  benchReport(name, (double)iterations / TVM_SOLVES, "iterations/solve");
  snprintf(name, sizeof(name), "TVM I%%/a %s evaluations", title);
  benchReport(name, (double)(tvmEquationCount - evaluationsBefore) / TVM_SOLVES, "equations/solve");
}

void benchTvmMonthly(void) {
  solveRate("360 pp=12 cp=12", "12");
}

void benchTvmYearlyCompounding(void) {
  solveRate("360 pp=12 cp=1", "1");
}

}  // namespace

BENCHMARK_REGISTER(benchTvmMonthly);
BENCHMARK_REGISTER(benchTvmYearlyCompounding);
