// The user function at a point, PGMSLV, and the real root solver: a
// bracketing search combining inverse quadratic interpolation, secant steps
// and bisection, stepping outwards while no sign change is bracketed and
// pushing level points apart.
//
// Rules of this file:
//  1. All search arithmetic is done in working reals at 39 digits; points
//     and values enter and leave as real34.
//  2. A failure is a result code; SOLVE turns it into an error only after it
//     has written its estimates, which are then kept.
//  3. Every loop has a bound: the iteration limit, the level steps, the
//     Newton steps, and the extremum check, which stops when its step or a
//     point is no longer finite.
//  4. In TVM mode (SOLVER_STATUS_TVM_APPLICATION, a TVM variable) the
//     function is the TVM equation; for the variables it has a derivative
//     for, Newton's method runs from the better guess and the bracketing
//     search is its fallback, ending with a Newton polish. A Newton root is
//     reported only when the last step was below the tolerance.
#include "solver/solver.h"
#include "solver/tvm.h"

#include "core/charString.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/namedVariables.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/store.h"
#include "core/adjustResult.h"
#include "core/calculatorSettings.h"
#include "mathematics/comparisonReals.h"
#include "core/programLabels.h"
#include "core/programState.h"
#include "core/progress.h"
#include "core/entryState.h"
#include "core/presentation.h"
#include "core/screenRefreshMarks.h"
#include "core/temporaryInformation.h"

#include <cstdio>
#include <cstring>

// Held as an offset from FIRST_LABEL, not as a label, and compared with numberOfLabels before a
// search. It can be changed by a program that itself uses the solver, so evaluateSolverFunction
// puts it back after each run.
uint16_t       currentSolverProgram      = 0;
calcRegister_t currentMvarLabel          = INVALID_VARIABLE;
bool           varMenu42                 = false;
// True after a failed SOLVE whose estimates stand on the stack. fnSolve and fnSolveVar clear it on
// entry, and fnSolve sets it just before it raises the error.
bool           solverKeepsResults        = false;
// Counts function evaluations, including those skipped because of a pending abort. Nothing here
// resets it, so one search's share is a difference of two readings.
uint32_t       solverEvaluationCount     = 0;
// Zeroed when a search starts and written when it ends. It stays 0 when a guess is already a root;
// otherwise it covers Newton steps and bracketing passes together, since both advance the same
// loop counter.
uint32_t       solverIterationCount      = 0;

// ---------------------------------------------------------------------------
// The user function at a point
// ---------------------------------------------------------------------------

void _executeSolver(calcRegister_t variable, const real34_t *value, real34_t *result) {
  // The point goes into X and the variable, and the stack is then filled, so a program finds it
  // whether it recalls the variable or works from the stack. This happens even with an abort
  // pending.
  solverEvaluationCount++;
  reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  real34Copy(REGISTER_REAL34_DATA(REGISTER_X), value);
  reallyRunFunction(ITM_STO, (uint16_t)variable);
  fnFillStack(NOPARAM);

  real_t nan;
  realSetNaN(&nan);
  // After EXIT the function is no longer run. The NaN lets callers unwind through their usual
  // checks for values that are not finite, while lastErrorCode keeps the abort for the final
  // result.
  if(lastErrorCode == ERROR_SOLVER_ABORT) {
    realToReal34(&nan, result);
    return;
  }

  evaluateSolverFunction();

  // An overflow is an answer, not a failure: the value becomes a signed infinity and the error is
  // cleared. An infinite value at a guess still makes it a bad guess; later in the search it goes
  // to the branch for values that are not finite.
  if(lastErrorCode == ERROR_OVERFLOW_PLUS_INF || lastErrorCode == ERROR_OVERFLOW_MINUS_INF) {
    real_t infinity;
    if(lastErrorCode == ERROR_OVERFLOW_PLUS_INF) {
      realSetPlusInfinity(&infinity);
    }
    else {
      realSetMinusInfinity(&infinity);
    }
    realToReal34(&infinity, result);
    lastErrorCode = ERROR_NONE;
    return;
  }
  if(lastErrorCode != ERROR_NONE) {
    realToReal34(&nan, result);
    return;
  }
  // The real part comes first, the imaginary part second. 3+0i gives 3, 0+2i gives -2, and 3+2i
  // gives NaN because it has no sign to compare. Zero falls under the first case.
  if(getRegisterDataType(REGISTER_X) == dtComplex34) {
    const real34_t *parts = (const real34_t *)REGISTER_COMPLEX34_DATA(REGISTER_X);
    if(real34IsZero(parts + 1)) {
      real34Copy(result, parts);
    }
    else if(real34IsZero(parts)) {
      // f = i·y counts as -y, so that a root of a negative value changes sign
      real34CopyNegate(result, parts + 1);
    }
    else {
      realToReal34(&nan, result);
    }
    return;
  }
  if(!getRegisterAsReal34Quiet(REGISTER_X, result)) {
    realToReal34(&nan, result);
  }
}

// The TVM equation answers the TVM variables while the TVM solver owns the
// solver; a user's function is never asked for one of them.
static bool tvmFunction(calcRegister_t variable) {
  return (currentSolverStatus & SOLVER_STATUS_TVM_APPLICATION)
      && (variable == RESERVED_VARIABLE_FV || variable == RESERVED_VARIABLE_IPONA || variable == RESERVED_VARIABLE_NPPER
          || variable == RESERVED_VARIABLE_PPERONA || variable == RESERVED_VARIABLE_PMT || variable == RESERVED_VARIABLE_PV
          || variable == RESERVED_VARIABLE_CPERONA);
}

// Runs the function once on the current stack and variable and leaves its value in X or an error
// in lastErrorCode. A formula is parsed in execution mode with tmpString split into two work
// areas, the second starting 1024 bytes in; otherwise the chosen program runs.
void evaluateSolverFunction(void) {
  if(currentSolverStatus & SOLVER_STATUS_USES_FORMULA) {
    parseEquation(currentFormula, EQUATION_PARSER_XEQ, tmpString, tmpString + 1024);
  }
  else {
    // The program may choose a solver program of its own. Without this copy the next evaluation of
    // the outer search would run that one instead.
    const uint16_t program = currentSolverProgram;
    dynamicMenuItem = -1;
    corePresentation()->solverProgramExecuted((uint16_t)(FIRST_LABEL + currentSolverProgram));
    currentSolverProgram = program;
  }
}

// Evaluates at working precision. The TVM equation receives all 39 digits, but a user's function
// sees the point rounded to real34, so two points that differ only beyond 34 digits give it the
// same argument. A derivative that cannot be supplied comes back as NaN, which callers test before
// dividing.
void _executeSolverReal(calcRegister_t variable, const real_t *value, real_t *result, real_t *derivative) {
  if(tvmFunction(variable)) {
    solverEvaluationCount++;
    if(lastErrorCode == ERROR_SOLVER_ABORT) {
      realSetNaN(result);
      if(derivative != nullptr) {
        realSetNaN(derivative);
      }
      return;
    }
    // result carries the point into tvmEquation and the function value out of it.
    realCopy(result, value);
    tvmEquation(variable, result, derivative);
    return;
  }
  if(derivative != nullptr) {
    realSetNaN(derivative);  // only the TVM equation has one
  }
  real34_t value34, result34;
  realToReal34(value, &value34);
  _executeSolver(variable, &value34, &result34);
  real34ToReal(&result34, result);
}

// ---------------------------------------------------------------------------
// PGMSLV
// ---------------------------------------------------------------------------

bool chooseSolverProgram(uint16_t label, const char *function) {
  // Sets currentSolverProgram from a label or from a stack register that stands for a one-letter
  // label. On failure the error is raised, false is returned and the earlier choice stays in
  // place.
  char header[48];
  snprintf(header, sizeof(header), "In function %s:", function);
  if(label >= FIRST_LABEL && label <= LAST_LABEL) {
    currentSolverProgram = (uint16_t)(label - FIRST_LABEL);
    return true;
  }
  // REGISTER_X to REGISTER_T index the letters directly, so REGISTER_Y picks index 1 and looks for
  // a label named Y. This depends on the four registers being numbered in the order X, Y, Z, T.
  if(label >= REGISTER_X && label <= REGISTER_T) {
    const char name[2] = {"XYZT"[label - REGISTER_X], 0};
    const calcRegister_t found = findNamedLabel(name);
    if(found == INVALID_VARIABLE) {
      char detail[64];
      snprintf(detail, sizeof(detail), "string '%s' is not a named label", name);
      displayCalcErrorMessage(ERROR_LABEL_NOT_FOUND, REGISTER_Z, REGISTER_X);
      moreInfoOnError(header, detail, nullptr, nullptr);
      return false;
    }
    currentSolverProgram = (uint16_t)(found - FIRST_LABEL);
    return true;
  }
  char detail[48];
  snprintf(detail, sizeof(detail), "unexpected parameter %u", label);
  displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
  moreInfoOnError(header, detail, nullptr, nullptr);
  return false;
}

// The boolean is dropped here because callers such as fnSolve read the outcome from lastErrorCode.
void fnPgmSlv(uint16_t label) {
  chooseSolverProgram(label, "fnPgmSlv");
}

// ---------------------------------------------------------------------------
// The search
// ---------------------------------------------------------------------------

static realContext_t *const ctx = &ctxtReal39;

static bool isFinite(const real_t *x) {
  return !realIsSpecial(x);
}

// The sign of a value, as the search compares them
static bool negative(const real_t *x) {
  // Zero counts as not negative whatever its sign bit. So sameSign(0, 5) is true and sameSign(0,
  // -5) is false, and a negative zero does not create a sign change.
  return realIsNegative(x) && !realIsZero(x);
}

static bool sameSign(const real_t *a, const real_t *b) {
  return negative(a) == negative(b);
}

// A NaN equals nothing, not even another NaN. The search relies on this: bb2 is NaN when there is
// no older point to compare, and the equality test with bb1 then fails as wanted.
static bool equalValues(const real_t *a, const real_t *b) {
  return !realIsNaN(a) && !realIsNaN(b) && realCompareEqual(a, b);
}

static void evaluate(calcRegister_t variable, const real_t *point, real_t *value, real_t *derivative = nullptr) {
  _executeSolverReal(variable, point, value, derivative);
}

// Reports the bracket for the outermost search only, so a nested search does not overwrite its
// display. The points are put in ascending order with their values, as aa and bb may lie either
// way round.
static void showProgress(const real_t *aa, const real_t *faa, const real_t *bb, const real_t *fbb) {
  if(currentSolverNestingDepth != 1) {
    return;
  }
  const bool aaSmaller = realCompareLessThan(aa, bb);
  const real_t *points[2] = {aaSmaller ? aa : bb, aaSmaller ? bb : aa};
  const real_t *values[2] = {aaSmaller ? faa : fbb, aaSmaller ? fbb : faa};
  real34_t point34[2];
  const char *sign[2];
  for(int i = 0; i < 2; i++) {
    realToReal34(points[i], &point34[i]);
    sign[i] = realIsSpecial(values[i]) ? "?" : realIsZero(values[i]) ? "" : realIsNegative(values[i]) ? "-" : "+";
  }
  corePresentation()->solverBracketShown(&point34[0], sign[0], &point34[1], sign[1]);
}

static void traceIteration(int32_t loop, const real_t *aa, const real_t *bb) {
  char a[80], b[80];
  realToString(aa, a);
  realToString(bb, b);
  printf("Iter %-4d (%-6s)  a=%-50s b=%s\n", loop, "BRENT", a, b);
}

// Writes the point into X and the variable.
static void pointToXAndVariable(calcRegister_t variable, const real34_t *point) {
  reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  real34Copy(REGISTER_REAL34_DATA(REGISTER_X), point);
  // The store runs with a clean error code so that its own failure can be told apart. The earlier
  // code, such as an abort, comes back only if the store succeeded; otherwise the store's error
  // stands.
  const uint8_t savedError = lastErrorCode;
  lastErrorCode = ERROR_NONE;
  fnStore((uint16_t)variable);
  if(lastErrorCode == ERROR_NONE) {
    lastErrorCode = savedError;
  }
}

// Undoes the entry steps of solver and has to run once on every way out of it, early returns
// included. Within an outer search FLAG_SOLVING stays set, unless an integration was active on
// entry, in which case the flags go back to integrating.
static void leaveSearch(bool wasInting) {
  if(currentSolverNestingDepth > 0) {
    currentSolverNestingDepth--;
  }
  if(currentSolverNestingDepth == 0) {
    clearSystemFlag(FLAG_SOLVING);
  }
  else if(wasInting) {
    clearSystemFlag(FLAG_SOLVING);
    setSystemFlag(FLAG_INTING);
  }
}

static void traceNewton(int32_t loop, const real_t *x) {
  char text[80];
  realToString(x, text);
  printf("Iter %-4d (%-6s)  x=%s\n", loop, "NEWTON", text);
}

// Whether the Newton step f/d is below the tolerance at x (relative, or
// absolute at x = 0).
static bool newtonStepBelow(const real_t *x, const real_t *f, const real_t *d, const real_t *tol) {
  // Compares |f/d| with |x| times tol: at x = 200 and tol = 1e-10 the limit is 2e-8. At x = 0 a
  // relative limit would be 0, hence tol itself. The caller has to rule out a zero or special d
  // first.
  real_t step, limit;
  realDivide(&step, f, d, ctx);
  realCopyAbs(&limit, x);
  if(realIsZero(&limit)) {
    realCopy(&limit, tol);
  }
  else {
    realMultiply(&limit, &limit, tol, ctx);
  }
  return !realCompareAbsGreaterThan(&step, &limit);
}

#define NEWTON_STEPS 60

// Newton's method from x0 (f0, d0 its value and derivative). True with
// *root and *fRoot when a step fell below the tolerance (the root is that
// last point moved by its own step, which quadratic convergence makes
// exact to the working digits) or f reached zero; false when a derivative
// vanished, a value was not finite, the values grew after the first step,
// EXIT was pressed or the steps ran out. loop counts the steps.
static bool newtonSearch(calcRegister_t variable, const real_t *x0, const real_t *f0, const real_t *d0, const real_t *tol,
                         const real_t *tolAlmostZero, int32_t *loop, real_t *root, real_t *fRoot) {
  real_t x, f, d, xn, fn, dn, step;
  realCopy(&x, x0);
  realCopy(&f, f0);
  realCopy(&d, d0);
  for(int steps = 1; steps <= NEWTON_STEPS; steps++) {
    (*loop)++;
    traceNewton(*loop, &x);
    if(checkHalfSec()) {
      progressHalfSecUpdate_Integer(1, "Iter= ", *loop, false, true, true);
    }
    // Tested before the division. The derivative may come from the previous pass, where a special
    // or zero dn is carried over and ends the search here.
    if(exitKeyWaiting() || realIsSpecial(&d) || realIsZero(&d)) {
      return false;
    }
    realDivide(&step, &f, &d, ctx);
    realSubtract(&xn, &x, &step, ctx);
    if(realIsSpecial(&xn)) {
      return false;
    }
    evaluate(variable, &xn, &fn, &dn);
    // The error code is left set on this way out. The caller clears it before it goes on, except
    // for an abort.
    if(realIsSpecial(&fn) || lastErrorCode != ERROR_NONE) {
      return false;
    }
    // On the first step only an exact zero counts, so a function whose values are small everywhere
    // is not accepted merely for being below the threshold.
    if(realIsZero(&fn) || (steps > 1 && realCompareAbsLessThan(&fn, tolAlmostZero))) {
      realCopy(root, &xn);
      realCopy(fRoot, &fn);
      return true;
    }
    if(!realIsSpecial(&dn) && !realIsZero(&dn) && newtonStepBelow(&xn, &fn, &dn, tol)) {
      realDivide(&step, &fn, &dn, ctx);
      // The root is one step beyond the last evaluated point, so fRoot is the value at xn and not
      // at the root itself.
      realSubtract(root, &xn, &step, ctx);
      realCopy(fRoot, &fn);
      return true;
    }
    // The first step may raise |f|, as a start on a flat stretch can throw the point far out. From
    // the second step on, a rise hands the work back to the bracketing search.
    if(steps > 1 && realCompareAbsGreaterThan(&fn, &f)) {
      return false;  // diverging
    }
    realCopy(&x, &xn);
    realCopy(&f, &fn);
    realCopy(&d, &dn);
  }
  return false;
}

// Searches from the guesses y (into aa) and x (into bb) and returns a result code. resX gets the
// best point, resY normally the one before it and resZ the function value. During the search bb is
// the best point, aa the opposite end of the bracket, bb1 the previous point, and bb2 the one
// before that, kept only after a midpoint step.
int solver(calcRegister_t variable, const real34_t *y, const real34_t *x, real34_t *resZ, real34_t *resY, real34_t *resX) {
  real_t aa, faa, bb, fbb, bb1, fbb1, bb2, ss, mm, bp1, fbp1;
  real_t secantSlopeA, secantSlopeB, deltaB, smb, bracketWidth;
  real_t tol, tolAlmostZero, minBracketSpacing, tmp, tmp2, tmp3;
  real_t dfaa, dfbb, dfbb1;  // the derivatives at the guesses (TVM mode)
  real34_t antiLevel34;
  // extendRange means no sign change is bracketed yet. originallyLevel means the guesses stayed
  // level through all pushes. extremum means the search has met a turning point without a sign
  // change.
  bool extendRange = false, originallyLevel = false, extremum = false, fbIsAlmostZero = false;
  int32_t loop = 0;
  int32_t getOutOfLevel = 17;
  int result = SOLVER_RESULT_NORMAL;

  // 1. State
  progressPollStart();
  // Remembered before the flag is cleared, since leaveSearch needs it to hand control back to an
  // integration around this search.
  const bool wasInting = getSystemFlag(FLAG_INTING);
  currentSolverNestingDepth++;
  setSystemFlag(FLAG_SOLVING);
  clearSystemFlag(FLAG_INTING);
  const bool tvmMode = tvmFunction(variable);
  const bool newtonMode = tvmMode && tvmVariableHasDerivative(variable);
  const int32_t iterationLimit = tvmMode ? 2000 : 10000;
  solverIterationCount = 0;
  if(tvmMode) {
    // The TVM tolerances follow the significant digits, up to all 34
    const int32_t s = (significantDigits >= 1 && significantDigits <= 33) ? significantDigits : 34;
    char text[16];
    snprintf(text, sizeof(text), "1e-%d", s);
    stringToReal(&tol, text, ctx);
    stringToReal(&minBracketSpacing, text, ctx);
    snprintf(text, sizeof(text), "1e-%d", s + 1);
    stringToReal(&tolAlmostZero, text, ctx);
  }
  else {
    convergenceTolerence(&tol);
    stringToReal(&tolAlmostZero, "1e-34", ctx);
    stringToReal(&minBracketSpacing, "1e-32", ctx);
  }
  realSetNaN(&dfaa);
  realSetNaN(&dfbb);
  realSetNaN(&dfbb1);
  realSetNaN(&faa);
  realSetNaN(&fbb);
  realSetNaN(&fbb1);

  // 2. The guesses
  real34ToReal(y, &aa);
  // aa and bb1 start as the same point and are moved together until the iteration begins. The
  // single evaluation at bb1 can therefore serve as faa too.
  real34ToReal(y, &bb1);
  real34ToReal(x, &bb);
  realSetNaN(&bb2);
  {
    real34_t next;
    // The first push is scaled to the guess: antiLevel34 starts as one unit in the last place of
    // x, with a negative sign. At x = 1 it is -1e-33. At the top of the number range the next
    // value up is infinite, so the neighbour below is used.
    real34NextPlus(&next, x, &ctxtReal34);
    if(real34IsInfinite(&next)) {
      real34NextMinus(&next, x, &ctxtReal34);
    }
    real34Subtract(&antiLevel34, x, &next, &ctxtReal34);
  }

  // 3. Level escape and start
  bool stepA = equalValues(&bb, &aa);
  while(true) {
    if(stepA) {
      // Each push is 153 times the last with the opposite sign, so bb moves up and aa moves down
      // in turn. From x = 1 the first push adds 1.53e-31 to bb and the second takes 2.3409e-29
      // from aa and bb1. After 17 pushes the offset has grown by about 1.4e37.
      getOutOfLevel--;
      if(getOutOfLevel >= 0) {
        real34_t factor;
        int32ToReal34(&factor, 153);
        real34Multiply(&antiLevel34, &antiLevel34, &factor, &ctxtReal34);
        real34ChangeSign(&antiLevel34);
        real_t antiLevel;
        real34ToReal(&antiLevel34, &antiLevel);
        if(real34IsNegative(&antiLevel34)) {
          realAdd(&aa, &aa, &antiLevel, ctx);
          realAdd(&bb1, &bb1, &antiLevel, ctx);
        }
        else {
          realAdd(&bb, &bb, &antiLevel, ctx);
        }
      }
    }
    realSubtract(&tmp, &bb, &aa, ctx);
    realCopyAbs(&tmp, &tmp);
    // Points closer than the minimum are moved apart by that amount on both sides, keeping their
    // order. Equal points at 0 with a spacing of 1e-32 become -1e-32 and 1e-32. This keeps the
    // slope divisions below from starting with a zero width.
    if(realCompareLessThan(&tmp, &minBracketSpacing)) {
      if(realCompareGreaterEqual(&bb, &aa)) {
        realSubtract(&aa, &aa, &minBracketSpacing, ctx);
        realAdd(&bb, &bb, &minBracketSpacing, ctx);
      }
      else {
        realAdd(&aa, &aa, &minBracketSpacing, ctx);
        realSubtract(&bb, &bb, &minBracketSpacing, ctx);
      }
      realCopy(&bb1, &aa);
    }
    evaluate(variable, &bb1, &fbb1, newtonMode ? &dfbb1 : nullptr);
    // Saved now because the second evaluation can change lastErrorCode, and a failure at either
    // guess has to count.
    const bool errorAtFirst = lastErrorCode != ERROR_NONE;
    realCopy(&faa, &fbb1);
    realCopy(&dfaa, &dfbb1);
    evaluate(variable, &bb, &fbb, newtonMode ? &dfbb : nullptr);
    if(errorAtFirst || lastErrorCode != ERROR_NONE || !isFinite(&fbb) || !isFinite(&fbb1)) {
      result = SOLVER_RESULT_BAD_GUESS;
      break;
    }
    extendRange = sameSign(&fbb, &fbb1);
    // Level values give no direction to step in, so the loop pushes the points apart and evaluates
    // again. Once the pushes are used up the search starts anyway, with originallyLevel holding
    // back the ordinary end tests.
    if(equalValues(&fbb, &fbb1)) {
      if(getOutOfLevel >= 0) {
        stepA = true;
        continue;
      }
      originallyLevel = true;
    }
    break;
  }

  if(result == SOLVER_RESULT_NORMAL) {
    // 4. The best point becomes bb
    realCopyAbs(&tmp, &faa);
    realCopyAbs(&tmp2, &fbb);
    if(realCompareLessThan(&tmp, &tmp2)) {
      realCopy(&tmp, &aa);  realCopy(&aa, &bb);   realCopy(&bb, &tmp);
      realCopy(&tmp, &faa); realCopy(&faa, &fbb); realCopy(&fbb, &tmp);
      realCopy(&tmp, &dfaa); realCopy(&dfaa, &dfbb); realCopy(&dfbb, &tmp);
      realCopy(&bb1, &aa);
      realCopy(&fbb1, &faa);
    }

    // 5. An exact zero at a guess
    if(realIsZero(&faa) || realIsZero(&fbb)) {
      const real_t *root = realIsZero(&fbb) ? &bb : &aa;
      real34Zero(resZ);
      real34Zero(resY);
      realToReal34(root, resX);
      pointToXAndVariable(variable, resX);
      leaveSearch(wasInting);
      return SOLVER_RESULT_NORMAL;
    }

    // TVM: Newton's method from the better guess; the bracketing search
    // takes over from the guesses when it fails
    if(newtonMode) {
      real_t root, fRoot;
      if(newtonSearch(variable, &bb, &fbb, &dfbb, &tol, &tolAlmostZero, &loop, &root, &fRoot)) {
        realToReal34(&fRoot, resZ);
        realToReal34(&root, resY);
        realToReal34(&root, resX);
        pointToXAndVariable(variable, resX);
        solverIterationCount = (uint32_t)loop;
        leaveSearch(wasInting);
        return lastErrorCode == ERROR_SOLVER_ABORT ? SOLVER_RESULT_ABORTED : SOLVER_RESULT_NORMAL;
      }
      // An error met by a Newton trial point says nothing about the guesses, so it is cleared for
      // the bracketing search. An abort has to survive. loop is not reset, so the Newton steps
      // count towards the iteration limit.
      lastErrorCode = lastErrorCode == ERROR_SOLVER_ABORT ? ERROR_SOLVER_ABORT : ERROR_NONE;
    }

    // 6. Iterate
    while(true) {
      loop++;
      traceIteration(loop, &aa, &bb);
      if(checkHalfSec()) {
        if(progressHalfSecUpdate_Integer(1, "Iter: ", loop, false, true, true)) {
          showProgress(&aa, &faa, &bb, &fbb);
        }
      }
      if(exitKeyWaiting()) {
        progressHalfSecUpdate_Integer(1, "Interrupted Iter:", loop, false, true, true);
        programRunStop = PGM_WAITING;
        // Leaving the loop still runs the closing steps. The evaluation there sees the abort and
        // yields NaN for resZ, the best point so far is kept, and the result becomes
        // SOLVER_RESULT_ABORTED at the end.
        displayCalcErrorMessage(ERROR_SOLVER_ABORT, REGISTER_T, REGISTER_X);
        break;
      }

      // 6.3 Step sizes and slopes
      if(isFinite(&bb2)) {
        realSubtract(&deltaB, &bb1, &bb2, ctx);
      }
      else {
        realSubtract(&deltaB, &bb, &bb1, ctx);
      }
      realCopyAbs(&deltaB, &deltaB);
      realSubtract(&tmp, &faa, &fbb, ctx);
      realSubtract(&tmp2, &aa, &bb, ctx);
      // The slope between aa and bb. With the slope between bb and bb1 it shows a turning point
      // during outward stepping: opposite signs mean the function has bent between them.
      realDivide(&secantSlopeA, &tmp, &tmp2, ctx);

      // 6.4 The interpolated point
      realSubtract(&tmp, &fbb, &fbb1, ctx);
      realSubtract(&tmp2, &bb, &bb1, ctx);
      realDivide(&secantSlopeB, &tmp, &tmp2, ctx);
      // Two equal values would put a zero into a denominator of the three-point formula, so the
      // secant through bb and bb1 is used. The first pass comes here too, as bb1 equals aa. With
      // bb = 3, bb1 = 5 and values 2 and 6 it gives 3 - 2·(-2)/(-4) = 2.
      if(equalValues(&faa, &fbb) || equalValues(&faa, &fbb1) || equalValues(&fbb, &fbb1)) {
        // bb - fbb·(bb - bb1)/(fbb - fbb1)
        realMultiply(&tmp3, &fbb, &tmp2, ctx);
        realDivide(&tmp3, &tmp3, &tmp, ctx);
        realSubtract(&ss, &bb, &tmp3, ctx);
      }
      else {
        // The three terms add up to the point as a quadratic function of the value, read at value
        // 0. With points 0, 3, 5 for aa, bb, bb1 and values -4, 2, 6 they are 0, 3 and -1, which
        // gives 2.
        real_t d1, d2, term;
        // aa·fbb·fbb1/((faa−fbb)(faa−fbb1))
        realSubtract(&d1, &faa, &fbb, ctx);
        realSubtract(&d2, &faa, &fbb1, ctx);
        realMultiply(&term, &aa, &fbb, ctx);
        realMultiply(&term, &term, &fbb1, ctx);
        realMultiply(&d1, &d1, &d2, ctx);
        realDivide(&ss, &term, &d1, ctx);
        // bb·faa·fbb1/((fbb−faa)(fbb−fbb1))
        realSubtract(&d1, &fbb, &faa, ctx);
        realSubtract(&d2, &fbb, &fbb1, ctx);
        realMultiply(&term, &bb, &faa, ctx);
        realMultiply(&term, &term, &fbb1, ctx);
        realMultiply(&d1, &d1, &d2, ctx);
        realDivide(&term, &term, &d1, ctx);
        realAdd(&ss, &ss, &term, ctx);
        // bb1·faa·fbb/((fbb1−faa)(fbb1−fbb))
        realSubtract(&d1, &fbb1, &faa, ctx);
        realSubtract(&d2, &fbb1, &fbb, ctx);
        realMultiply(&term, &bb1, &faa, ctx);
        realMultiply(&term, &term, &fbb, ctx);
        realMultiply(&d1, &d1, &d2, ctx);
        realDivide(&term, &term, &d1, ctx);
        realAdd(&ss, &ss, &term, ctx);
      }

      // 6.5
      realSubtract(&smb, &ss, &bb, ctx);
      realAdd(&smb, &smb, &smb, ctx);
      realCopyAbs(&smb, &smb);
      realSubtract(&bracketWidth, &bb, &bb1, ctx);
      realCopyAbs(&bracketWidth, &bracketWidth);
      realAdd(&mm, &aa, &bb, ctx);
      {
        real_t two;
        int32ToReal(&two, 2);
        realDivide(&mm, &mm, &two, ctx);
      }

      // 6.7 The point of this iteration
      bool usedSs;
      // Without a sign change the search steps past the better point by twice the current
      // distance: aa = 1 and bb = 2 give 4. If 4 becomes the best point, aa moves to 2 and the
      // next step gives 8, so the reach grows geometrically.
      if(extendRange) {
        realSubtract(&tmp, &bb, &aa, ctx);
        realAdd(&tmp, &tmp, &tmp, ctx);
        realAdd(&ss, &bb, &tmp, ctx);
        realCopy(&bp1, &ss);
        usedSs = true;
      }
      else if(!equalValues(&ss, &bb) && realIsPositive(&deltaB) && !realIsZero(&deltaB) && realCompareLessThan(&smb, &deltaB)) {
        realCopy(&bp1, &ss);
        usedSs = true;
      }
      else {
        realCopy(&bp1, &mm);
        usedSs = false;
      }

      // 6.8
      evaluate(variable, &bp1, &fbp1);

      // 6.10 Tests, taken before the bookkeeping
      const bool converged = Kavlo_RelativeError(&bb, &bb1, &tol, ctx);
      const bool bb1WasBb2 = equalValues(&bb1, &bb2);
      const bool bbWasBb1 = equalValues(&bb, &bb1);

      // 6.11 Bookkeeping
      if(extendRange && !realIsZero(&secantSlopeA) && !realIsZero(&secantSlopeB) && isFinite(&secantSlopeA) && isFinite(&secantSlopeB)
         && !sameSign(&secantSlopeA, &secantSlopeB)) {
        extendRange = false;
        if(sameSign(&fbp1, &fbb)) {
          extremum = true;
        }
      }
      if(isFinite(&bp1) && isFinite(&fbp1)) {
        if(extendRange) {
          // A sign change against the new point or between the old ends gives a bracket, so
          // outward stepping stops and the level state is dropped.
          const bool outward = !sameSign(&fbp1, &fbb) || !sameSign(&faa, &fbb);
          realCopyAbs(&tmp, &fbb);
          realCopyAbs(&tmp2, &fbp1);
          // The new value has the sign of faa but is larger in size than the best one: the
          // function is moving away from zero again, so the best point lies near a turning point.
          const bool uphill = sameSign(&fbp1, &faa) && realCompareLessThan(&tmp, &tmp2);
          if(outward) {
            extendRange = false;
            originallyLevel = false;
          }
          if(uphill) {
            extendRange = false;
            originallyLevel = false;
            extremum = true;
          }
          if(sameSign(&fbp1, &faa)) {
            // The old best point is nearer than the far guess
            realCopy(&aa, &bb);
            realCopy(&faa, &fbb);
          }
        }
        else {
          // Keeps the bracket. If the new value differs in sign from faa, aa stays. If not, the
          // old best point replaces aa: values faa = 4, fbb = -1 and a new value 2 leave the pair
          // -1 and 2.
          if(!sameSign(&fbp1, &faa)) {
            extremum = false;
            if(!equalValues(&fbb, &faa)) {
              originallyLevel = false;
            }
          }
          else {
            realCopy(&aa, &bb);
            realCopy(&faa, &fbb);
          }
        }
        realCopyAbs(&tmp, &faa);
        realCopyAbs(&tmp2, &fbp1);
        // Restores the rule that the best point has the smaller value. When the new point loses,
        // bb is set to it for a moment so that it becomes bb1 below; otherwise bb1 would be a copy
        // of the old best point and the next slope would have zero width.
        if(realCompareLessThan(&tmp, &tmp2)) {
          realCopy(&tmp, &bp1);  realCopy(&bp1, &aa);   realCopy(&aa, &tmp);
          realCopy(&tmp, &fbp1); realCopy(&fbp1, &faa); realCopy(&faa, &tmp);
          realCopy(&bb, &aa);
          realCopy(&fbb, &faa);
        }
        // The NaN doubles as the record that this step was not a midpoint step; the step size
        // choice and the first end test read it that way.
        if(usedSs) {
          realSetNaN(&bb2);
        }
        else {
          realCopy(&bb2, &bb1);
        }
        realCopy(&bb1, &bb);
        realCopy(&fbb1, &fbb);
        realCopy(&bb, &bp1);
        realCopy(&fbb, &fbp1);
      }
      else {
        // The new point or its value is not finite, so no point is replaced. Level ends that have
        // run to infinity mean a constant function. A failed outward step turns the search back
        // inwards. Otherwise the signs at the ends decide: opposite signs point to a jump or pole
        // between them.
        if(originallyLevel && (realIsInfinite(&aa) || realIsInfinite(&bb))) {
          result = SOLVER_RESULT_CONSTANT;
        }
        else if(extendRange) {
          extendRange = false;
          originallyLevel = false;
          extremum = true;
        }
        else {
          result = sameSign(&fbb, &faa) ? SOLVER_RESULT_EXTREMUM : SOLVER_RESULT_SIGN_REVERSAL;
        }
      }
      realCopyAbs(&tmp, &bb);
      realCopyAbs(&tmp2, &fbb);
      // Close to x = 0 a value can be tiny just because x is, so the threshold there drops to
      // 1e-120. For x cubed at 1e-20 the value 1e-60 does not yet count as zero.
      stringToReal(&tmp3, "1e-16", ctx);
      if(realCompareLessThan(&tmp, &tmp3)) {
        stringToReal(&tmp3, "1e-120", ctx);
        fbIsAlmostZero = realCompareLessThan(&tmp2, &tmp3);
      }
      else {
        fbIsAlmostZero = realCompareLessThan(&tmp2, &tolAlmostZero);
      }
      if(result != SOLVER_RESULT_NORMAL) {
        break;
      }

      // 6.12 End tests
      if(isFinite(&bb2) && bb1WasBb2 && (extendRange || converged || extremum)) {
        break;
      }
      // Close points mean convergence only inside a bracket, as outward stepping can also start
      // from close points. A level start holds all of these tests back until the level state is
      // dropped.
      if(!originallyLevel && ((!extendRange && converged) || bbWasBb1 || fbIsAlmostZero)) {
        break;
      }

      // 6.13
      if(loop > iterationLimit) {
        result = SOLVER_RESULT_OTHER_FAILURE;
        break;
      }
    }
  }

  // 7. End
  {
    char a[80], b[80];
    realToString(&aa, a);
    realToString(&bb, b);
    printf("Ended iter %d  a=%s b=%s\n", loop, a, b);
  }
  real_t fEnd, dEnd;
  // Evaluated afresh so that resZ belongs to the final bb, and so that the polish has a derivative
  // at that point, which the loop does not keep.
  evaluate(variable, &bb, &fEnd, newtonMode ? &dEnd : nullptr);
  if(newtonMode && result == SOLVER_RESULT_NORMAL && !extremum && lastErrorCode == ERROR_NONE) {
    // Newton polish: at most two steps, each kept only when it lowers |f|
    for(int polish = 0; polish < 2 && !realIsSpecial(&dEnd) && !realIsZero(&dEnd) && !realIsZero(&fEnd); polish++) {
      real_t step, xp, fp, dp;
      realDivide(&step, &fEnd, &dEnd, ctx);
      realSubtract(&xp, &bb, &step, ctx);
      evaluate(variable, &xp, &fp, &dp);
      // A trial point that fails or does not lower |f| is dropped and its error cleared, as bb is
      // still valid. An abort is kept. When a step is accepted, bb1 takes the old bb, so resY
      // shows where the last improvement started.
      if(realIsSpecial(&fp) || lastErrorCode != ERROR_NONE || !realCompareAbsLessThan(&fp, &fEnd)) {
        lastErrorCode = lastErrorCode == ERROR_SOLVER_ABORT ? ERROR_SOLVER_ABORT : ERROR_NONE;
        break;
      }
      realCopy(&bb1, &bb);
      realCopy(&bb, &xp);
      realCopy(&fEnd, &fp);
      realCopy(&fbb, &fp);
      realCopy(&dEnd, &dp);
    }
  }
  solverIterationCount = (uint32_t)loop;
  realToReal34(&fEnd, resZ);
  realToReal34(&bb1, resY);
  realToReal34(&bb, resX);
  // The evaluations above left other values in X and possibly another point in the variable, so
  // the reported point is written once more.
  pointToXAndVariable(variable, resX);
  {
    char xText[80];
    real34ToString(resX, xText);
    printf("Final real34  =%s\n", xText);
  }

  // 8. Final classification
  if(result != SOLVER_RESULT_BAD_GUESS && ((extendRange && !originallyLevel) || extremum)) {
    result = SOLVER_RESULT_EXTREMUM;
  }
  leaveSearch(wasInting);
  // Comes after the classification on purpose: a root where the function only touches zero, such
  // as that of (x - 1) squared, has no sign change and would otherwise be reported as an extremum.
  if(fbIsAlmostZero) {
    result = SOLVER_RESULT_NORMAL;
  }

  // 9. Extremum check: does the function pass through the best point?
  if(result == SOLVER_RESULT_EXTREMUM && lastErrorCode == ERROR_NONE) {
    // leaveSearch may already have cleared the flag, but the probes below run the user's function
    // again. The flag is set for them and then put back as it was found.
    const bool wasSolving = getSystemFlag(FLAG_SOLVING);
    setSystemFlag(FLAG_SOLVING);
    real_t h, centre, fCentre, hundred;
    realCopy(&h, &minBracketSpacing);
    real34ToReal(resX, &centre);
    real34ToReal(resZ, &fCentre);
    int32ToReal(&hundred, 100);
    while(true) {
      real_t up, down, fUp, fDown;
      real34_t up34, down34;
      realAdd(&up, &centre, &h, ctx);
      realSubtract(&down, &centre, &h, ctx);
      // The rounded points are used just to detect the end of the number range. The probes
      // themselves get the working values.
      realToReal34(&up, &up34);
      realToReal34(&down, &down34);
      if(realIsInfinite(&h) || real34IsInfinite(&up34) || real34IsInfinite(&down34)) {
        // Level up to the end of the number range
        result = SOLVER_RESULT_CONSTANT;
        break;
      }
      evaluate(variable, &up, &fUp);
      evaluate(variable, &down, &fDown);
      // Both differences are taken from the centre value. Equal signs, as at the bottom of x
      // squared plus 1, confirm the extremum. Opposite signs mean the function runs through the
      // point, as at a level inflection, so no root was found.
      realSubtract(&fUp, &fUp, &fCentre, ctx);
      realSubtract(&fDown, &fDown, &fCentre, ctx);
      if(!isFinite(&fUp) || !isFinite(&fDown)) {
        result = SOLVER_RESULT_OTHER_FAILURE;
        break;
      }
      if(!realIsZero(&fUp) && !realIsZero(&fDown)) {
        if(!sameSign(&fUp, &fDown)) {
          result = SOLVER_RESULT_OTHER_FAILURE;
        }
        break;
      }
      // A zero difference can come from rounding alone, so the probe widens. For a user's function
      // at 1000 a step of 1e-32 is lost in 34 digits, and the next one, 1e-30, is the first to
      // move the point.
      realMultiply(&h, &h, &hundred, ctx);
    }
    if(!wasSolving) {
      clearSystemFlag(FLAG_SOLVING);
    }
  }

  // 10.
  if(result == SOLVER_RESULT_NORMAL && extendRange && real34IsZero(resZ)) {
    real34_t value;
    if(getRegisterAsReal34Quiet(variable, &value) && real34IsInfinite(&value)) {
      result = SOLVER_RESULT_CONSTANT;
    }
  }
  // Tested last so that an abort overrides every earlier classification, including a value close
  // enough to zero to count as a root.
  if(lastErrorCode == ERROR_SOLVER_ABORT) {
    result = SOLVER_RESULT_ABORTED;
  }
  return result;
}

// ---------------------------------------------------------------------------
// SOLVE and the variable keys
// ---------------------------------------------------------------------------

static const uint8_t errorOfResult[7] = {
  ERROR_NONE, ERROR_LARGE_DELTA_AND_OPPOSITE_SIGN, ERROR_SOLVER_REACHED_LOCAL_EXTREMUM, ERROR_INITIAL_GUESS_OUT_OF_DOMAIN,
  ERROR_FUNCTION_VALUES_LOOK_CONSTANT, ERROR_NO_ROOT_FOUND, ERROR_SOLVER_ABORT,
};

// Given a label or a stack register it only selects the program. Given a named variable it takes
// the guesses from Y and X, runs solver, and leaves the result code in T, the function value in Z,
// the previous point in Y and the best point in X.
void fnSolve(uint16_t labelOrVariable) {
  solverKeepsResults = false;

  // 1. A label only chooses the program
  if((labelOrVariable >= FIRST_LABEL && labelOrVariable <= LAST_LABEL) || (labelOrVariable >= REGISTER_X && labelOrVariable <= REGISTER_T)) {
    fnPgmSlv(labelOrVariable);
    if(lastErrorCode == ERROR_NONE) {
      // An assignment, not an added bit: it also drops the formula and TVM modes, so the next
      // search runs the program just chosen.
      currentSolverStatus = SOLVER_STATUS_INTERACTIVE;
    }
    return;
  }

  // 2., 3. The variable
  if(!(currentSolverStatus & SOLVER_STATUS_USES_FORMULA) && labelOrVariable >= FIRST_NAMED_VARIABLE && labelOrVariable <= LAST_NAMED_VARIABLE
     && currentSolverProgram >= numberOfLabels) {
    char detail[40];
    snprintf(detail, sizeof(detail), "label %u not found", labelOrVariable);
    displayCalcErrorMessage(ERROR_NO_PROGRAM_SPECIFIED, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnSolve:", detail, nullptr, nullptr);
    return;
  }
  // Variables from FIRST_RESERVED_VARIABLE upwards are refused as well, although they are
  // variables.
  if(labelOrVariable < FIRST_NAMED_VARIABLE || labelOrVariable >= FIRST_RESERVED_VARIABLE) {
    char detail[40];
    snprintf(detail, sizeof(detail), "unexpected parameter %u", labelOrVariable);
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnSolve:", detail, nullptr, nullptr);
    return;
  }
  if((currentSolverStatus & SOLVER_STATUS_USES_FORMULA) && currentFormula >= numberOfFormulae) {
    displayCalcErrorMessage(ERROR_NO_PROGRAM_SPECIFIED, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnSolve:", "there is no equation to solve", nullptr, nullptr);
    return;
  }

  // 4. Two real guesses
  real34_t guessY, guessX;
  if(!getRegisterAsReal34Quiet(REGISTER_Y, &guessY) || !getRegisterAsReal34Quiet(REGISTER_X, &guessX)) {
    // X is read again to find which guess is at fault; when neither is real, X is the one named.
    const calcRegister_t culprit = getRegisterAsReal34Quiet(REGISTER_X, &guessX) ? REGISTER_Y : REGISTER_X;
    dataTypeNumberError("In function fnSolve:", culprit, "is not a real number.");
    return;
  }

  // 5. The search on a stack without the guesses
  fnDrop(NOPARAM);
  fnDrop(NOPARAM);
  saveForUndo();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_MENU;
  currentSolverVariable = (calcRegister_t)labelOrVariable;
  if(corePresentation()->solverSearchStarting != nullptr) {
    corePresentation()->solverSearchStarting();
  }
  real34_t resZ, resY, resX;
  const int result = solver((calcRegister_t)labelOrVariable, &guessY, &guessX, &resZ, &resY, &resX);

  // 6. The estimates on the restored stack
  lastErrorCode = ERROR_NONE;
  fnUndo(NOPARAM);
  liftStack();
  setSystemFlag(FLAG_ASLIFT);
  liftStack();
  setSystemFlag(FLAG_ASLIFT);
  liftStack();
  setSystemFlag(FLAG_ASLIFT);
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  real_t code;
  int32ToReal(&code, result);
  reallocateRegister(REGISTER_T, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  realToReal34(&code, REGISTER_REAL34_DATA(REGISTER_T));
  reallocateRegister(REGISTER_Z, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  real34Copy(REGISTER_REAL34_DATA(REGISTER_Z), &resZ);
  reallocateRegister(REGISTER_Y, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  real34Copy(REGISTER_REAL34_DATA(REGISTER_Y), &resY);
  reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  real34Copy(REGISTER_REAL34_DATA(REGISTER_X), &resX);

  // 7. The outcome
  if(result == SOLVER_RESULT_NORMAL) {
    fnStore(labelOrVariable);
    temporaryInformation = TI_SOLVER_VARIABLE_RESULT;
    lastErrorCode = ERROR_NONE;
    // 8.
    adjustResult(REGISTER_X, false, false, REGISTER_X, REGISTER_Y, -1);
  }
  else {
    // The estimates stay: the error must not take them back.
    temporaryInformation = TI_SOLVER_FAILED;
    solverKeepsResults = true;
    // The result code is the index into errorOfResult, so a new code needs an entry at its own
    // position there. solverKeepsResults has to be set before this call raises the error.
    displayCalcErrorMessage(errorOfResult[result], REGISTER_Z, REGISTER_X);
  }
}

// Handles a press on a variable key. Without a program's variable menu the first press stores X
// and marks the solver ready, and a later press solves for that variable. In the derivative modes
// it just stores. In a program's menu it stores X or hands the variable's name to the program.
void fnSolveVar(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  solverKeepsResults = false;
  printStatus(0, "  Solving for real root ...", 0);
  const char *name = dynamicMenuItem >= 0 ? corePresentation()->dynamicMenuLabel(dynamicMenuItem) : "";
  // A private copy of the menu text, cut to 15 characters, which stays usable after
  // dynamicMenuItem is reset below.
  char variableName[16];
  snprintf(variableName, sizeof(variableName), "%s", name);
  const calcRegister_t variable = findOrAllocateNamedVariable(variableName);
  if(variable == INVALID_VARIABLE) {
    // An error already raised while finding or creating the variable is more precise, so the
    // general one is used only when there is none.
    if(lastErrorCode == ERROR_NONE) {
      displayCalcErrorMessage(ERROR_INVALID_NAME, REGISTER_Z, REGISTER_X);
      moreInfoOnError("In function fnSolveVar:", variableName, "is not a variable of this menu", nullptr);
    }
    return;
  }

  if(currentMvarLabel == INVALID_VARIABLE) {
    const uint16_t mode = currentSolverStatus & SOLVER_STATUS_EQUATION_MODE;
    if(mode == SOLVER_STATUS_EQUATION_1ST_DERIVATIVE || mode == SOLVER_STATUS_EQUATION_2ND_DERIVATIVE
       || !(currentSolverStatus & SOLVER_STATUS_READY_TO_EXECUTE)) {
      currentSolverVariable = variable;
      reallyRunFunction(ITM_STO, (uint16_t)variable);
      temporaryInformation = TI_SOLVER_VARIABLE;
      if(mode != SOLVER_STATUS_EQUATION_1ST_DERIVATIVE && mode != SOLVER_STATUS_EQUATION_2ND_DERIVATIVE) {
        currentSolverStatus |= SOLVER_STATUS_READY_TO_EXECUTE;
      }
      return;
    }
    fnSolve((uint16_t)variable);
    return;
  }

  // The variable menu of a program
  if(currentSolverStatus & SOLVER_STATUS_INTERACTIVE) {
    reallyRunFunction(ITM_STO, (uint16_t)variable);
    return;
  }
  // With the low bit set the key stores X and clears the bit. The next press without new input
  // then skips this branch and runs the program.
  if(entryStatus & 0x01) {
    entryStatus &= (uint8_t)~0x01;
    currentSolverVariable = variable;
    reallyRunFunction(ITM_STO, (uint16_t)variable);
    temporaryInformation = TI_SOLVER_VARIABLE;
    return;
  }
  const calcRegister_t alpha = REGISTER_K;
  // The size includes the terminating zero, which strcpy writes too. The allocation has to be
  // checked first, as the register cannot hold the name if it failed.
  reallocateRegister(alpha, dtString, (uint16_t)TO_BLOCKS(strlen(variableName) + 1), amNone);
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  strcpy(REGISTER_STRING_DATA(alpha), variableName);
  dynamicMenuItem = -1;
  corePresentation()->solverProgramRun();
}
