// The user function of the numeric tools (the current equation or a program)
// evaluated at a point, the program choice PGMSLV, and the real root solver
// behind SOLVE and the variable keys of the MVAR menu.
#pragma once

#include "core/progress.h"

#include "core/decimalLayer.h"
#include "core/typeDefinitions.h"
#include "solver/equation.h"

#include <cstdint>

#define SOLVER_RESULT_NORMAL         0
#define SOLVER_RESULT_SIGN_REVERSAL  1
#define SOLVER_RESULT_EXTREMUM       2
#define SOLVER_RESULT_BAD_GUESS      3
#define SOLVER_RESULT_CONSTANT       4
#define SOLVER_RESULT_OTHER_FAILURE  5
#define SOLVER_RESULT_ABORTED        6

extern uint16_t       currentSolverProgram;       // label index: the label register is FIRST_LABEL + this
extern calcRegister_t currentMvarLabel;           // INVALID_VARIABLE while the MVAR menu belongs to an equation
extern bool           varMenu42;
// Set by SOLVE when it has written its estimates into X, Y, Z and T before
// raising the error of a failed search, and by ∫f d and ∫yx when they have
// written the partial integral of an aborted run: the dispatcher keeps them.
extern bool           solverKeepsResults;
// Function evaluations of the last searches (for measurements).
extern uint32_t       solverEvaluationCount;
// Iterations of the last search, Newton steps included (for measurements).
extern uint32_t       solverIterationCount;

// f(value) for the variable, with 34 digits.
void _executeSolver(calcRegister_t variable, const real34_t *value, real34_t *result);
// The same on working reals (39 digits). While the TVM solver owns the
// solver (SOLVER_STATUS_TVM_APPLICATION) and variable is a TVM variable, the
// TVM equation answers, with its derivative when derivative is not null,
// and no register is written; otherwise derivative (when not null) is NaN.
// Runs the solver's function once on the stack as it stands: the current
// equation, or the chosen program (its number kept across the run).
void evaluateSolverFunction(void);
void _executeSolverReal(calcRegister_t variable, const real_t *value, real_t *result, real_t *derivative);

// Searches a real root from the guesses y and x; answers a SOLVER_RESULT_ code.
// X and the variable receive the root or best point.
int solver(calcRegister_t variable, const real34_t *y, const real34_t *x, real34_t *resZ, real34_t *resY, real34_t *resX);

// The program of a label (a label item, or the named label X, Y, Z or T of
// an indirect argument) made the solver's and integrator's program; false
// after the error of a missing label or another parameter.
bool chooseSolverProgram(uint16_t label, const char *function);
void fnPgmSlv(uint16_t label);
void fnSolve(uint16_t labelOrVariable);
void fnSolveVar(uint16_t unusedButMandatoryParameter);
