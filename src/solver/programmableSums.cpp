// Σn, Πn, iΣn and iΠn.
//
// Rules of this file:
//  1. The label and the three inputs are checked before any term: a bad one
//     raises its error with the stack unchanged.
//  2. The terms run on a stack that is restored afterwards: the result
//     replaces the three inputs, the registers above them stay.
//  3. Every term polls EXIT, and a counter that no longer moves (its step
//     lost at 34 digits) ends the loop with "Bad input": the loop is bounded.
//  4. Reals accumulate at 75 digits, long integers exactly; every GMP
//     integer is cleared before return.
#include "solver/programmableSums.h"

#include "core/adjustResult.h"
#include "core/decimalLayer.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/presentation.h"
#include "core/programLabels.h"
#include "core/programState.h"
#include "core/progress.h"
#include "core/registerGetters.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/temporaryInformation.h"
#include "mathematics/comparisonReals.h"

#include <cstdio>
#include <initializer_list>

// Folds the values a user program returns for a stepped counter into one sum or product. The four
// entry points only choose between the real and the long integer loop and pass the product flag.
// Both loops take the same path: resolve the program, read and check X, Y and Z, save the stack,
// then put the counter in X, run the program and fold what it leaves in X into an accumulator. The
// accumulator and counter live in C++ locals, so the program may overwrite the stack freely.
// Failures travel through lastErrorCode, which ends the loop and keeps the result from being
// written.
uint32_t programmableTermCount = 0;

namespace {

// The program of the label parameter, or INVALID_VARIABLE with the error raised.
calcRegister_t programOf(uint16_t label, const char *function) {
  if(label >= FIRST_LABEL && label <= LAST_LABEL) {
    return (calcRegister_t)label;
  }
  char detail[64];
  if(label >= REGISTER_X && label <= REGISTER_T) {
    // Relies on X, Y, Z and T being consecutive register numbers: REGISTER_X + 1 picks "XYZT"[1],
    // so the label 'Y' is looked up.
    const char name[2] = {"XYZT"[label - REGISTER_X], 0};
    const calcRegister_t found = findNamedLabel(name);
    if(found != INVALID_VARIABLE) {
      return found;
    }
    snprintf(detail, sizeof(detail), "string '%s' is not a named label", name);
    displayCalcErrorMessage(ERROR_LABEL_NOT_FOUND, REGISTER_Z, REGISTER_X);
  }
  else {
    snprintf(detail, sizeof(detail), "unexpected parameter %u", label);
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
  }
  moreInfoOnError(function, detail, nullptr, nullptr);
  return INVALID_VARIABLE;
}

void badInput(const char *function, const char *why) {
  displayCalcErrorMessage(ERROR_BAD_INPUT, REGISTER_Z, REGISTER_X);
  moreInfoOnError(function, why, nullptr, nullptr);
}

// mpz_cmp promises only the sign of its result, not its size; reducing it to -1, 0 or 1 lets
// callers compare it with a step sign or multiply by one.
int signOf(int comparison) {
  return comparison > 0 ? 1 : comparison < 0 ? -1 : 0;
}

// Whatever is neither less nor greater comes out as 0, so callers must reject special values
// before relying on equality.
int compareReals(const real_t *a, const real_t *b) {
  return realCompareLessThan(a, b) ? -1 : realCompareGreaterThan(a, b) ? 1 : 0;
}

// The counter can reach the end in its steps (or starts there).
bool countsToTheEnd(int counterToEnd, int stepSign) {
  // From 1 to 5 a step of 2 passes and -2 is refused. A zero step passes only when counter and end
  // are equal, which gives exactly one term.
  return counterToEnd == 0 || (stepSign != 0 && signOf(counterToEnd) == stepSign);
}

// Runs the program once with value in every stack register (already in X).
void runTerm(calcRegister_t program) {
  // Counted before the run, so a term that fails is included.
  programmableTermCount++;
  fnFillStack(NOPARAM);
  dynamicMenuItem = -1;
  corePresentation()->solverProgramExecuted((uint16_t)program);
}

bool exitPressed(void) {
  if(exitKeyWaiting()) {
    // Raising an error, not just returning true, is what makes the caller leave without storing a
    // partial result.
    displayCalcErrorMessage(ERROR_SOLVER_ABORT, REGISTER_Z, REGISTER_X);
    return true;
  }
  return false;
}

void showLoop(int32_t loop) {
  if(checkHalfSec()) {
    progressHalfSecUpdate_Integer(0, "Loop: ", loop, false, false, true);
  }
}

// Shared around the loops: the nesting depth and FLAG_SOLVING.
struct solvingScope_t {
  solvingScope_t() {
    // A term's program may itself start a sum, so the depth is a count: the inner scope goes from
    // 2 back to 1 and leaves FLAG_SOLVING set for the outer loop.
    currentSolverNestingDepth++;
    setSystemFlag(FLAG_SOLVING);
    progressPollStart();
  }
  ~solvingScope_t() {
    currentSolverNestingDepth--;
    if(currentSolverNestingDepth == 0) {
      clearSystemFlag(FLAG_SOLVING);
    }
  }
};

// Called after success and failure alike, before the error test, so an aborted loop does not leave
// the program state waiting.
void afterTheLoop(void) {
  temporaryInformation = TI_NO_INFO;
  if(programRunStop == PGM_WAITING) {
    programRunStop = PGM_STOPPED;
  }
}

// ---------------------------------------------------------------------------
// Reals
// ---------------------------------------------------------------------------

void realSumOrProduct(uint16_t label, bool product) {
  const char *function = "In function programmableSumProd:";
  programmableTermCount = 0;
  const calcRegister_t program = programOf(label, function);
  if(program == INVALID_VARIABLE) {
    return;
  }
  real_t step, end, counter;
  if(!getRegisterAsReal(REGISTER_X, &step) || !getRegisterAsReal(REGISTER_Y, &end) || !getRegisterAsReal(REGISTER_Z, &counter)) {
    return;
  }
  // Must precede the comparisons below, which have no meaningful order for a NaN.
  if(realIsSpecial(&step) || realIsSpecial(&end) || realIsSpecial(&counter)) {
    badInput(function, "the counter, its end and its step must be finite");
    return;
  }
  real_t zero;
  realZero(&zero);
  const int stepSign = compareReals(&step, &zero);
  if(!countsToTheEnd(compareReals(&end, &counter), stepSign)) {
    badInput(function, "Counter will not count to destination");
    return;
  }
  // Only the number shown as progress; the loop ends by comparing counter and end. From 1 to 10 in
  // steps of 2, 9/2 truncates to 4, plus 1 gives 5 terms: 1, 3, 5, 7, 9. The limit of 2147483646
  // leaves room for the plus 1 in int32_t.
  int32_t loop = 0;
  if(stepSign != 0) {
    real_t terms;
    realSubtract(&terms, &end, &counter, &ctxtReal39);
    realDivide(&terms, &terms, &step, &ctxtReal39);
    bool tooMany = true;  // realToInt clears it when the count fits
    const uint64_t n = realToInt(&terms, 2147483646, DEC_ROUND_DOWN, &tooMany);
    loop = tooMany ? 2147483647 : (int32_t)n + 1;
  }

  // Comes after the input checks and before the first write to X, because fnUndo below returns to
  // this snapshot.
  saveForUndo();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  real_t result, resultImag;
  if(product) {
    realSetOne(&result);
  }
  else {
    realZero(&result);
  }
  realZero(&resultImag);
  bool complexMode = false;
  {
    solvingScope_t solving;
    while(lastErrorCode == ERROR_NONE) {
      if(exitPressed()) {
        break;
      }
      showLoop(loop--);
      // Negative before the end, 0 on it, positive past it, for both directions. Going from 5 to 1
      // by -2, counter 3 gives 1 · -1 = -1 and continues. From 1 to 10 by 2, counter 11 gives 1
      // and stops before a term is run.
      const int finished = signOf(compareReals(&counter, &end)) * stepSign;
      if(finished > 0) {
        break;
      }
      // The previous term may have left another data type in X, so the register is set up again on
      // each pass.
      reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
      realToReal34(&counter, REGISTER_REAL34_DATA(REGISTER_X));
      runTerm(program);
      if(lastErrorCode != ERROR_NONE) {
        break;
      }
      real_t term, termImag;
      uint8_t isComplex = 0;
      if(getSystemFlag(FLAG_CPXRES) && (getRegisterDataType(REGISTER_X) == dtComplex34 || !realIsZero(&resultImag))) {
        // Stays set for the remaining terms. Real terms gathered earlier need no conversion, since
        // resultImag is still zero.
        complexMode = true;
      }
      if(complexMode) {
        if(!getRegisterAsComplexOrReal(REGISTER_X, &term, &termImag, &isComplex)) {
          break;
        }
        if(product) {
          // The new real part waits in re because the old result is still needed for the imaginary
          // part. For (1+2i)(3+4i): re = 3 - 8 = -5, im = 1·4 = 4, then 2·3 + 4 = 10.
          real_t re, im;
          realMultiply(&re, &result, &term, &ctxtReal75);
          realMultiply(&im, &resultImag, &termImag, &ctxtReal75);
          realSubtract(&re, &re, &im, &ctxtReal75);
          realMultiply(&im, &result, &termImag, &ctxtReal75);
          realFMA(&resultImag, &resultImag, &term, &im, &ctxtReal75);
          realCopy(&result, &re);
        }
        else {
          realAdd(&result, &result, &term, &ctxtReal75);
          realAdd(&resultImag, &resultImag, &termImag, &ctxtReal75);
        }
      }
      else {
        if(!getRegisterAsReal(REGISTER_X, &term)) {
          break;
        }
        if(product) {
          realMultiply(&result, &result, &term, &ctxtReal75);
        }
        else {
          realAdd(&result, &result, &term, &ctxtReal75);
        }
      }
      // The term just added was the one at the end value. Leaving here also keeps a zero step from
      // reaching the lost-step test below and failing as bad input.
      if(finished == 0) {
        break;
      }
      real_t next;
      realAdd(&next, &counter, &step, &ctxtReal34);
      // With counter 1E40 and step 1 the sum rounds back to 1E40, so without this test the loop
      // would repeat the same term until EXIT.
      if(realCompareEqual(&next, &counter)) {
        badInput(function, "the step is lost at 34 digits: the counter does not move");
        break;
      }
      realCopy(&counter, &next);
    }
  }
  afterTheLoop();
  if(lastErrorCode != ERROR_NONE) {
    return;  // the dispatcher takes the stack back
  }
  // Undo brings the three inputs back; two drops then leave the old Z in X, where the result
  // overwrites it, and the old T in Y.
  fnUndo(NOPARAM);
  fnDrop(NOPARAM);
  fnDrop(NOPARAM);
  if(complexMode) {
    reallocateRegister(REGISTER_X, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
    real34_t *parts = (real34_t *)REGISTER_COMPLEX34_DATA(REGISTER_X);
    realToReal34(&result, parts);
    realToReal34(&resultImag, parts + 1);
  }
  else {
    reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
    realToReal34(&result, REGISTER_REAL34_DATA(REGISTER_X));
  }
  adjustResult(REGISTER_X, false, false, -1, -1, -1);
}

// ---------------------------------------------------------------------------
// Long integers
// ---------------------------------------------------------------------------

struct longIntegers_t {
  // term also serves as scratch for the term count before the loop. The destructor covers the
  // early returns as well as the normal end.
  longInteger_t step, end, counter, result, term;
  longIntegers_t() {
    longIntegerInit(step);
    longIntegerInit(end);
    longIntegerInit(counter);
    longIntegerInit(result);
    longIntegerInit(term);
  }
  ~longIntegers_t() {
    longIntegerFree(step);
    longIntegerFree(end);
    longIntegerFree(counter);
    longIntegerFree(result);
    longIntegerFree(term);
  }
};

// dest = the long integer in regist (dest initialised).
void readLongInteger(calcRegister_t regist, longInteger_t dest) {
  longInteger_t value;
  // The conversion initialises its target, so passing the already initialised dest directly would
  // lose the memory it holds.
  convertLongIntegerRegisterToLongInteger(regist, value);  // initialises value
  mpz_set(dest, value);
  longIntegerFree(value);
}

// Follows the real version, but takes long integers only, without conversion, and needs no
// lost-step test because GMP addition is exact.
void integerSumOrProduct(uint16_t label, bool product) {
  const char *function = "In function programmableiSumProd:";
  programmableTermCount = 0;
  const calcRegister_t program = programOf(label, function);
  if(program == INVALID_VARIABLE) {
    return;
  }
  for(calcRegister_t r : {REGISTER_X, REGISTER_Y, REGISTER_Z}) {
    if(getRegisterDataType(r) != dtLongInteger) {
      dataTypeNumberError("In function checkRegisters:", r, "Long integer expected");
      return;
    }
  }
  longIntegers_t n;
  readLongInteger(REGISTER_X, n.step);
  readLongInteger(REGISTER_Y, n.end);
  readLongInteger(REGISTER_Z, n.counter);
  const int stepSign = mpz_sgn(n.step);
  if(!countsToTheEnd(signOf(mpz_cmp(n.end, n.counter)), stepSign)) {
    badInput(function, "Counter will not count to destination");
    return;
  }
  int32_t loop = 0;
  if(stepSign != 0) {
    mpz_sub(n.term, n.end, n.counter);
    // Guarded by the sign test because GMP cannot divide by zero. From 10 to 1 by -4, -9/-4
    // truncates to 2, so loop is 3: 10, 6, 2.
    mpz_tdiv_q(n.term, n.term, n.step);
    // The fit test comes first because mpz_get_si cuts off larger values; counts too big for
    // int32_t show as 2147483647.
    loop = mpz_fits_slong_p(n.term) && mpz_get_si(n.term) < 2147483646 ? (int32_t)mpz_get_si(n.term) + 1 : 2147483647;
  }
  saveForUndo();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  mpz_set_ui(n.result, product ? 1 : 0);
  {
    solvingScope_t solving;
    while(lastErrorCode == ERROR_NONE) {
      if(exitPressed()) {
        break;
      }
      showLoop(loop--);
      const int finished = signOf(mpz_cmp(n.counter, n.end)) * stepSign;
      if(finished > 0) {
        break;
      }
      convertLongIntegerToLongIntegerRegister(n.counter, REGISTER_X);
      runTerm(program);
      if(lastErrorCode != ERROR_NONE) {
        break;
      }
      // The program may leave any type in X, and readLongInteger expects a long integer there.
      if(getRegisterDataType(REGISTER_X) != dtLongInteger) {
        dataTypeNumberError(function, REGISTER_X, "Long integer expected");
        break;
      }
      readLongInteger(REGISTER_X, n.term);
      if(product) {
        mpz_mul(n.result, n.result, n.term);
      }
      else {
        mpz_add(n.result, n.result, n.term);
      }
      // Also what ends a zero step after its single term; the addition below would leave the
      // counter on the end value for good.
      if(finished == 0) {
        break;
      }
      mpz_add(n.counter, n.counter, n.step);
    }
  }
  afterTheLoop();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  fnUndo(NOPARAM);
  fnDrop(NOPARAM);
  fnDrop(NOPARAM);
  convertLongIntegerToLongIntegerRegister(n.result, REGISTER_X);
}

}  // namespace

void fnProgrammableSum(uint16_t label) {
  realSumOrProduct(label, false);
}

void fnProgrammableProduct(uint16_t label) {
  realSumOrProduct(label, true);
}

void fnProgrammableiSum(uint16_t label) {
  integerSumOrProduct(label, false);
}

// With a program that returns its X unchanged, Z = 1, Y = 5 and X = 1 give 1·2·3·4·5 = 120.
void fnProgrammableiProduct(uint16_t label) {
  integerSumOrProduct(label, true);
}
