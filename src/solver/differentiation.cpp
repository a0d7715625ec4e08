// Numeric differentiation: f'(x), f"(x), Calc f' and Calc f".
//
// Rules of this file:
//  1. The samples are taken on a stack restored afterwards; the derivative
//     replaces X (the program items) or is lifted in (the equation items).
//  2. A sample that is not a finite real number is NaN and rules out every
//     stencil that weighs it; an error inside an evaluation is cleared.
//  3. Nothing is evaluated before the arguments have been checked.
#include "solver/differentiation.h"
#include "solver/equation.h"
#include "solver/equationParser.h"
#include "solver/solver.h"

#include "core/charString.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/presentation.h"
#include "core/programLabels.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/temporaryInformation.h"
#include "mathematics/comparisonReals.h"

#include <cmath>
#include <cstdio>

// Estimates a derivative at one point by sampling a function on an evenly spaced grid and weighing
// the samples. The items check their arguments, choose between program and equation through
// SOLVER_STATUS_USES_FORMULA in currentSolverStatus, and call derivativeAtX inside whileSolving.
// That method takes the undo snapshot, finds the step, fills the sample array through sampleAt,
// undoes the stack and then lets derivativeFromSamples weigh the array, in this order, because the
// samples overwrite the stack. lastErrorCode carries failures between the steps and must be clear
// before the next sample runs.
uint32_t                         derivativeEvaluationCount = 0;
const finiteDifferenceStencil_t *lastDerivativeStencil     = nullptr;

static realContext_t *const ctx = &ctxtReal39;

// ---------------------------------------------------------------------------
// Stencils
// ---------------------------------------------------------------------------

const finiteDifferenceStencil_t *derivativeFromSamples(uint8_t order, const real_t samples[15], const real_t *h, real_t *res) {
  // An order other than 1 takes the table for the second derivative. The search below stops at the
  // first usable entry, so the order of a table is its order of preference.
  const finiteDifferenceStencil_t *list = order == 1 ? stencilsOfOrder1 : stencilsOfOrder2;
  const uint8_t count = order == 1 ? numberOfStencilsOfOrder1 : numberOfStencilsOfOrder2;
  for(uint8_t s = 0; s < count; s++) {
    const finiteDifferenceStencil_t &stencil = list[s];
    bool usable = true;
    for(int i = 0; i < 15 && usable; i++) {
      // A weight of 0 lets a NaN pass: with a hole at x + 3h (index 10), a stencil stays usable as
      // long as its weights[10] is 0.
      usable = stencil.weights[i] == 0 || !realIsSpecial(samples + i);
    }
    if(!usable) {
      continue;
    }
    real_t sum, weight, scale;
    realZero(&sum);
    for(int i = 0; i < 15; i++) {
      if(stencil.weights[i] != 0) {
        int32ToReal(&weight, (int32_t)stencil.weights[i]);
        realFMA(&sum, &weight, samples + i, &sum, ctx);
      }
    }
    // The denominators exceed 32 bits: built from two halves
    real_t high, low, shift;
    // A denominator of 5000000123 gives high = 5000 and low = 123, put together again as 5000 ·
    // 1000000 + 123. Both halves must fit an int32_t, which holds for denominators below about
    // 2.1·10^15.
    int32ToReal(&high, (int32_t)(stencil.denominator / 1000000));
    int32ToReal(&low, (int32_t)(stencil.denominator % 1000000));
    int32ToReal(&shift, 1000000);
    realFMA(&scale, &high, &shift, &low, ctx);
    realMultiply(&scale, &scale, h, ctx);
    if(order == 2) {
      realMultiply(&scale, &scale, h, ctx);
    }
    realDivide(res, &sum, &scale, ctx);
    return &stencil;
  }
  realSetNaN(res);
  return nullptr;
}

void defaultDerivativeStep(const real_t *x, real_t *h) {
  real_t magnitude, one;
  realCopyAbs(&magnitude, x);
  realSetOne(&one);
  if(realIsZero(&magnitude) || realCompareLessThan(&magnitude, &one)) {
    realCopy(&magnitude, &one);
  }
  // For a coefficient of digits figures times 10^exponent this is the power of ten of the leading
  // figure: 1234.5 has 5 digits and exponent -1, giving 3 and a step of 1e-1. Values below 1, zero
  // included, were raised to 1 above, giving 0 and 1e-4. x must be finite, which derivativeAtX
  // checks first.
  const int32_t exponent = magnitude.exponent + magnitude.digits - 1;
  char text[24];
  snprintf(text, sizeof(text), "1e%d", (int)(exponent - 4));
  stringToReal(h, text, ctx);
}

// ---------------------------------------------------------------------------
// Samples
// ---------------------------------------------------------------------------

namespace {

bool usesFormula(void) {
  return (currentSolverStatus & SOLVER_STATUS_USES_FORMULA) != 0;
}

// Puts x into X and the whole stack.
void pointOnTheStack(const real34_t *x) {
  reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  real34Copy(REGISTER_REAL34_DATA(REGISTER_X), x);
  fnFillStack(NOPARAM);
}

void runProgramAt(calcRegister_t label) {
  const uint16_t program = currentSolverProgram;
  dynamicMenuItem = -1;
  corePresentation()->solverProgramExecuted((uint16_t)label);
  currentSolverProgram = program;
}

// f(x) as a working real, NaN when the function gives no finite real.
void sampleAt(calcRegister_t label, const real_t *x, real_t *fx) {
  derivativeEvaluationCount++;
  real34_t point;
  realToReal34(x, &point);
  pointOnTheStack(&point);
  if(usesFormula()) {
    // The equation reads its variables by name, so the point in X has to be stored in the chosen
    // variable before the parser runs.
    reallyRunFunction(ITM_STO, (uint16_t)currentSolverVariable);
    if(lastErrorCode == ERROR_NONE) {
      parseEquation(currentFormula, EQUATION_PARSER_XEQ, tmpString, tmpString + 1024);
    }
  }
  else {
    runProgramAt(label);
    if(lastErrorCode == ERROR_NONE && getRegisterDataType(REGISTER_X) != dtReal34) {
      fnToReal(NOPARAM);
    }
  }
  if(lastErrorCode != ERROR_NONE || getRegisterDataType(REGISTER_X) != dtReal34) {
    // A remaining error would spoil the samples that follow: the equation parser's scan does not
    // even start while lastErrorCode is set.
    lastErrorCode = ERROR_NONE;
    realSetNaN(fx);
    return;
  }
  real34ToReal(REGISTER_REAL34_DATA(REGISTER_X), fx);
  if(realIsSpecial(fx)) {
    realSetNaN(fx);
  }
}

// The step a program labelled δx (δX, Δx, ΔX) gives for x, when there is one.
bool programmedStep(const real34_t *x, real_t *h) {
  static const char *const names[] = {"\x83\xb4x", "\x83\xb4X", "\x83\x94x", "\x83\x94X"};
  for(const char *name : names) {
    const calcRegister_t label = findNamedLabel(name);
    if(label == INVALID_VARIABLE) {
      continue;
    }
    pointOnTheStack(x);
    runProgramAt(label);
    if(lastErrorCode == ERROR_NONE) {
      fnToReal(NOPARAM);
    }
    if(lastErrorCode == ERROR_NONE && getRegisterDataType(REGISTER_X) == dtReal34) {
      real34ToReal(REGISTER_REAL34_DATA(REGISTER_X), h);
    }
    else {
      // The first label that exists decides, even when its program fails: an error or a result
      // that is no real gives the fixed step 0.1 and still answers true, so the default step is
      // not used.
      lastErrorCode = ERROR_NONE;
      stringToReal(h, "0.1", ctx);
    }
    return true;
  }
  return false;
}

// "δ=" and h to two significant digits, for the line of the result.
void showStep(const real_t *h) {
  double value;
  realToDouble(h, &value);
  char number[32];
  snprintf(number, sizeof(number), "%.1e", value);
  // 1.0e-04 → 1.0E-4
  char mantissa[8] = {0};
  int exponent = 0;
  sscanf(number, "%7[^e]e%d", mantissa, &exponent);
  snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "\x83\xb4=%sE%d; ", mantissa, exponent);
}

// The derivative of the order at the real in X replaces X. label is the
// program's label (unused with the equation).
void derivativeAtX(calcRegister_t label, uint8_t order) {
  real_t x;
  errorMessage[0] = 0;
  lastDerivativeStencil = nullptr;
  derivativeEvaluationCount = 0;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  real_t result;
  if(realIsSpecial(&x)) {
    realSetNaN(&result);
  }
  else {
    // fnUndo below returns to this snapshot. When it cannot be taken the method stops here, before
    // a step program or a sample has overwritten the stack.
    saveForUndo();
    if(lastErrorCode != ERROR_NONE) {
      return;
    }
    real34_t x34;
    realToReal34(&x, &x34);
    real_t h, samples[15];
    if(!programmedStep(&x34, &h)) {
      defaultDerivativeStep(&x, &h);
    }
    for(int k = -7; k <= 7; k++) {
      real_t point, offset;
      int32ToReal(&offset, k);
      realFMA(&point, &offset, &h, &x, ctx);
      // k = -7 goes to index 0, k = 0 (x itself) to index 7 and k = 7 to index 14, the layout the
      // stencil weights expect.
      sampleAt(label, &point, samples + k + 7);
    }
    lastErrorCode = ERROR_NONE;
    // The undo has to come before the result is written, or it would take the derivative off the
    // stack again.
    fnUndo(NOPARAM);
    lastDerivativeStencil = derivativeFromSamples(order, samples, &h, &result);
    if(lastDerivativeStencil != nullptr) {
      showStep(&h);
    }
  }
  reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  realToReal34(&result, REGISTER_REAL34_DATA(REGISTER_X));
}

// Runs body with FLAG_SOLVING set, as it was afterwards.
template <typename body_t>
void whileSolving(body_t body) {
  // With the flag set the items run for the samples take no undo snapshot, so the one
  // derivativeAtX took is still there for fnUndo. A flag that was already set belongs to an outer
  // caller and stays set.
  const bool wasSolving = getSystemFlag(FLAG_SOLVING);
  setSystemFlag(FLAG_SOLVING);
  body();
  if(!wasSolving) {
    clearSystemFlag(FLAG_SOLVING);
  }
}

void derivativeOfProgram(uint16_t label, uint8_t order, uint8_t information) {
  currentSolverStatus &= (uint16_t)~SOLVER_STATUS_USES_FORMULA;
  calcRegister_t program = INVALID_VARIABLE;
  if(label >= FIRST_LABEL && label <= LAST_LABEL) {
    program = (calcRegister_t)label;
  }
  else if(label >= REGISTER_X && label <= REGISTER_T) {
    // The registers X to T stand for programs labelled with that letter: REGISTER_X + 1 picks
    // index 1, the label Y. This relies on the four registers being numbered in the order X, Y, Z,
    // T.
    const char name[2] = {"XYZT"[label - REGISTER_X], 0};
    program = findNamedLabel(name);
    if(program == INVALID_VARIABLE) {
      char detail[64];
      snprintf(detail, sizeof(detail), "string '%s' is not a named label", name);
      displayCalcErrorMessage(ERROR_LABEL_NOT_FOUND, REGISTER_Z, REGISTER_X);
      moreInfoOnError("In function derivativeOfProgram:", detail, nullptr, nullptr);
      return;
    }
  }
  else {
    char detail[48];
    snprintf(detail, sizeof(detail), "unexpected parameter %u", label);
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function derivativeOfProgram:", detail, nullptr, nullptr);
    return;
  }
  whileSolving([&] { derivativeAtX(program, order); });
  if(lastErrorCode == ERROR_NONE) {
    temporaryInformation = information;
  }
}

void derivativeOfEquation(uint8_t order, uint8_t information) {
  const calcRegister_t variable = currentSolverVariable;
  if(variable < FIRST_NAMED_VARIABLE || variable > LAST_NAMED_VARIABLE) {
    displayCalcErrorMessage(ERROR_VARIABLE_NOT_SELECTED, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function derivativeOfEquation:", "no variable is chosen", nullptr, nullptr);
    return;
  }
  if(currentFormula >= numberOfFormulae) {
    displayCalcErrorMessage(ERROR_NO_PROGRAM_SPECIFIED, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function derivativeOfEquation:", "there is no equation", nullptr, nullptr);
    return;
  }
  real_t value;
  // The value is the point x and also what the variable gets back at the end, since each sample
  // stores its own point there.
  if(!getRegisterAsReal(variable, &value)) {
    return;
  }
  currentSolverStatus |= SOLVER_STATUS_USES_FORMULA;
  // The lift makes room for the equation's derivative above the old stack; derivativeAtX then
  // replaces this copy of the value.
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  realToReal34(&value, REGISTER_REAL34_DATA(REGISTER_X));
  whileSolving([&] { derivativeAtX(INVALID_VARIABLE, order); });
  // The samples wrote the variable: its value comes back.
  reallocateRegister(variable, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  realToReal34(&value, REGISTER_REAL34_DATA(variable));
  if(lastErrorCode == ERROR_NONE) {
    temporaryInformation = information;
  }
}

}  // namespace

void fn1stDeriv(uint16_t label) {
  derivativeOfProgram(label, 1, TI_1ST_DERIVATIVE);
}

void fn2ndDeriv(uint16_t label) {
  derivativeOfProgram(label, 2, TI_2ND_DERIVATIVE);
}

void fn1stDerivEq(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  derivativeOfEquation(1, TI_1ST_DERIVATIVE);
}

void fn2ndDerivEq(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  derivativeOfEquation(2, TI_2ND_DERIVATIVE);
}
