// The equation grapher: the solver's function (the current equation, or the
// program chosen with PGMPLT) swept over the graph window into the draw
// matrix "DrwMX", with denser samples at steep changes and markers at
// vertical asymptotes; and the six solve and draw items of the equation
// tools (cpxSlv, realSlv and Draw, each from the stack or from the stored
// values).
//
// Rules of this file
//  1. The sweep computes positions in doubles; each sample is evaluated by
//     the calculator and read back in single precision.
//  2. Every sweep ends: at most 61 main samples, in complex-plot mode at
//     most maxComplexPlotSamples and never once x stops advancing.
//  3. The narrowed decimal contexts of a sweep at SDIGS 1..6 are restored by
//     one guard on every way out.
#pragma once

#include "core/typeDefinitions.h"

#include <cstdint>

#define maxComplexPlotSamples 1000

// Samples evaluated by the last sweep (for measurements and tests).
extern uint32_t       graphEvaluationCount;

// The function at the abscissa in X, evaluated through graphVariabl1 (the
// variable swept, solver/equation.h):
// afterwards X holds x and Y f(x). Errors are cleared; nothing is evaluated
// when graphVariabl1 is not a variable.
void execute_rpn_function(void);
// (X, Y), their real parts, as a new last row of the matrix named in
// plotStatMx (created with one row when regStatsXY is no n x 2 real
// matrix). Without memory: "Not enough memory for such a matrix", nothing
// written.
void AddtoDrawMx(void);
// Sweeps graphVariabl1 over [x_min, x_max] into the draw matrix and draws
// it (mode is not used). The caller deletes the old matrix first.
void graph_eqn(uint16_t mode);

// The six items: 0 cpxSlv from X and Y, 1 cpxSlv from ↑EST and ↓EST, 2 and 3
// the same for realSlv, 4 Draw from X and Y, 5 Draw from ↑X and ↓X.
void fnEqSolvGraph(uint16_t func);
// PGMPLT: the program of a label becomes the function that Draw graphs.
void fnPgmPlt(uint16_t label);
