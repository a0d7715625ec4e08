// Numeric integration of the user function (the current equation or the
// program chosen with PGMINT) between the limits in the reserved variables
// LLIM and ULIM, to the relative accuracy in ACC, by double-exponential
// quadrature.
#pragma once

#include "core/decimalLayer.h"
#include "core/typeDefinitions.h"

#include <cstdint>

#define RESERVED_VARIABLE_ULIM 2032
#define RESERVED_VARIABLE_LLIM 2033

// Function evaluations of the last integral (for measurements).
extern uint32_t integrationEvaluationCount;

// An integrand for the quadrature: fx = f(x) in ctx. data is the caller's.
typedef void (*integrand_t)(const real_t *x, real_t *fx, void *data, realContext_t *ctx);

// What one quadrature reports besides its result.
typedef struct {
  uint32_t evaluations;  // calls of the integrand
  uint8_t  levels;       // completed levels, 1..8
  bool     aborted;      // the integrand asked to stop (see integrandAborted)
} quadratureReport_t;

// The integrand asks the quadrature to stop: the quadrature ends with the
// result of the last completed level. Set by the calculator's integrand
// when EXIT is pressed; the quadrature clears it on entry.
extern bool integrandAborted;

// Computes res = the integral of f from a to b (either may be infinite; the
// rules are tanh-sinh for two finite limits, exp-sinh for one infinite and
// sinh-sinh for two), refining level by level until the relative change
// falls below 10·eps or eight levels are done. error receives the relative
// error estimate. Everything is computed in ctx; a, b, eps, res and error
// are working reals, res and error may not alias the inputs. a > b gives the
// negated integral over (b, a); a NaN limit gives NaN in res and error.
void doubleExponentialIntegral(integrand_t f, void *data, const real_t *a, const real_t *b, const real_t *eps, real_t *res,
                               real_t *error, quadratureReport_t *report, realContext_t *ctx);

// The number of digits asked for by an accuracy acc: the largest n with
// |acc|·10^n <= 1, kept within 1..31 (0 counts as 31). Exact.
int32_t digitsForAccuracy(const real34_t *acc);

void fnPgmInt(uint16_t label);
// ∫f d: with a variable, integrates over it; with a label, chooses the
// program; with ACC, ULIM or LLIM, stores X there.
void fnIntegrate(uint16_t labelOrVariable);
// ∫yx: ULIM = X, LLIM = Y, both dropped, then ∫f d. NOPARAM integrates over
// the solver's current variable.
void fnIntegrateYX(uint16_t labelOrVariable);
