// The root solver on stored equations: SOLVE of x³ − 2 = 0 from 1 and 2 and
// of x = cos x from 0 and 1, reported as time per solve and as function
// evaluations per solve.
#include "bench.h"

#include "core/entryState.h"
#include "settings/config.h"
#include "core/decimalLayer.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/items.h"
#include "core/memory.h"
#include "core/namedVariables.h"
#include "core/registers.h"
#include "solver/solver.h"

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

#define SOLVES 20

void solveEquation(const char *title, const char *equation, const char *guessY, const char *guessX) {
  installGmpMemoryFunctions();
  resetCalculatorMemoryAndRegisters();
  // The equation list is emptied after the reset, so that ITM_EQ_NEW starts from none and the
  // second benchmark does not meet the first one's equation.
  allFormulae = nullptr;
  numberOfFormulae = 0;
  currentFormula = 0;
  // x = cos x has its root near 0.739 only in radians; in degrees it would lie near 0.99985.
  currentAngularMode = amRadian;
  reallyRunFunction(ITM_EQ_NEW, NOPARAM);
  calcMode = CM_NORMAL;
  clearSystemFlag(FLAG_ALPHA);
  setEquation(currentFormula, equation);
  currentSolverStatus = SOLVER_STATUS_USES_FORMULA | SOLVER_STATUS_INTERACTIVE;
  const calcRegister_t x = findOrAllocateNamedVariable("x");

  // Output of the search trace goes nowhere while measuring
  FILE *saved = stdout;
  stdout = fopen("/dev/null", "w");
  // Zeroed after the set-up, so the count covers only the 20 solves.
  solverEvaluationCount = 0;
  bool ok = true;
  const auto start = std::chrono::steady_clock::now();
  for(int i = 0; i < SOLVES; i++) {
    // Both guesses are written in every pass, so a solve does not start from what the previous one
    // left in X and Y; the conversions are part of the time.
    reallocateRegister(REGISTER_Y, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
    stringToReal34(REGISTER_REAL34_DATA(REGISTER_Y), guessY, &ctxtReal34);
    reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
    stringToReal34(REGISTER_REAL34_DATA(REGISTER_X), guessX, &ctxtReal34);
    lastErrorCode = ERROR_NONE;
    reallyRunFunction(ITM_SOLVE, (uint16_t)x);
    // One failure marks the time line, but the remaining solves still run, so both means keep 20
    // as their divisor.
    ok = ok && lastErrorCode == ERROR_NONE;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  fclose(stdout);
  stdout = saved;

  char name[96];
  snprintf(name, sizeof(name), "%s%s", title, ok ? "" : " FAILED");
  benchReport(name, seconds * 1e6 / SOLVES, "us/solve");
  snprintf(name, sizeof(name), "%s evaluations", title);
  benchReport(name, (double)solverEvaluationCount / SOLVES, "f(x)/solve");
}

void benchSolveCubic(void) {
  // f(1) = -1 and f(2) = 6, so the guesses enclose the root near 1.26.
  solveEquation("SOLVE x^3-2=0", "x^3-2", "1", "2");
}

void benchSolveCosine(void) {
  // x - cos x is -1 at 0 and about 0.46 at 1, so these guesses enclose the root too.
  solveEquation("SOLVE x=cos x", "x=cos(x)", "0", "1");
}

}  // namespace

BENCHMARK_REGISTER(benchSolveCubic);
BENCHMARK_REGISTER(benchSolveCosine);
