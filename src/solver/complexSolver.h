// The complex root solver behind cpxSlv: a three-point search (Muller's
// parabola through the last three points, its root nearer the newest) in
// the complex plane over the solver's function, with kicks out of stalls.
#pragma once

#include "core/decimalLayer.h"
#include "core/typeDefinitions.h"

#include <cstdint>

#define SOLVER_RESULT_CONJUGATES 200  // T after a root whose conjugate is a root too

// Function evaluations of the last complex search (for measurements).
extern uint32_t complexSolverEvaluationCount;

// f(re + i·im) for variable: the point goes into the variable, X and the
// whole stack (a real when im is 0, else a complex), the solver's function
// (the current equation or the chosen program) runs, and its value in X is
// read as a complex (a real with imaginary part 0). False, with NaN in both
// parts, after an error or for a value that is not a number; the error is
// cleared. fre and fim may not alias re and im. Runs items: the caller has
// set FLAG_SOLVING so that they take no undo snapshot.
bool userFunctionAtComplex(calcRegister_t variable, const real_t *re, const real_t *im, real_t *fre, real_t *fim);

// The search from the guesses in Y and X over variable (a named variable).
// It takes the undo snapshot itself, sets radians and complex results
// (both stay), and leaves on the restored stack, lifted twice: X the best
// point (real when its imaginary part is 0, also stored in variable), Y the
// last estimate, Z the best |f|, T 0, SOLVER_RESULT_CONJUGATES or
// SOLVER_RESULT_OTHER_FAILURE. Without a root it raises "No root found" (or
// "Operation aborted" on EXIT) and sets solverKeepsResults, so that the
// dispatcher keeps the results.
void fnComplexSolver(calcRegister_t variable);
