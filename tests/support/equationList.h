// The equation list for the equation and solver tests: emptied for every
// test, and equations added as the user adds them.
#pragma once

#include "core/entryState.h"
#include "settings/config.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/registers.h"
#include "keyboard/keyboard.h"
#include "solver/equation.h"

// The memory reset leaves the equation list to the calculator reset.
inline void forgetEquations(void) {
  allFormulae = nullptr;
  numberOfFormulae = 0;
  currentFormula = 0;
  currentSolverStatus = 0;
  currentSolverVariable = INVALID_VARIABLE;
}

// A new, empty equation after the current one, the editor left at once;
// the caller stores the text with setEquation(currentFormula, ...).
inline void newEquation(void) {
  reallyRunFunction(ITM_EQ_NEW, NOPARAM);
  calcMode = CM_NORMAL;
  clearSystemFlag(FLAG_ALPHA);
}
