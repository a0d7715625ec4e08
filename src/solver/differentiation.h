// Numeric first and second derivatives of a program (f'(x), f"(x)) or of
// the current equation (Calc f', Calc f"): fifteen samples x + k·h,
// k = -7 .. 7, and the most accurate finite-difference stencil whose
// samples are all finite.
#pragma once

#include "core/decimalLayer.h"
#include "core/typeDefinitions.h"
#include "solver/finiteDifferenceStencils.h"

#include <cstdint>

// Function evaluations of the last derivative (for measurements).
extern uint32_t derivativeEvaluationCount;
// The stencil that gave the last derivative (null when none could).
extern const finiteDifferenceStencil_t *lastDerivativeStencil;

// Applies the first usable stencil of the order (1 or 2) to the samples
// (sample k + 7 is f(x + k·h), NaN where there is none): res = the
// derivative, or NaN when no stencil is usable. Answers the stencil used.
const finiteDifferenceStencil_t *derivativeFromSamples(uint8_t order, const real_t samples[15], const real_t *h, real_t *res);

// The default step at x: 10^-4 times the power of ten at or below max(|x|, 1).
void defaultDerivativeStep(const real_t *x, real_t *h);

void fn1stDeriv(uint16_t label);
void fn2ndDeriv(uint16_t label);
void fn1stDerivEq(uint16_t unusedButMandatoryParameter);
void fn2ndDerivEq(uint16_t unusedButMandatoryParameter);
