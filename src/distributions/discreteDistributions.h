// The discrete distributions: binomial, Poisson, geometric, negative
// binomial and hypergeometric. Each has its mass, a lower cumulative that
// rounds x down (the item's) and one that takes x as it is (the quantile
// solver's, which treats the cumulative as a function of a real x), an
// upper cumulative that rounds x up, and a quantile: a normal-moment
// estimate refined by the solver of distributionItems.h and its final
// integer step (the geometric quantile is closed-form and takes the final
// step only).
#pragma once

#include "core/decimalLayer.h"

#include <cstdint>

// Geometric (success probability p): failures before the first success.
void Kavlo_Pdf_Geom(const real_t *x, const real_t *p, real_t *res, realContext_t *ctx);
// 1 - (1 - p)^(floor(x) + 1), 0 below 0 and 1 at +Infinity (both uses).
void Kavlo_Cdf_Geom(const real_t *x, const real_t *p, real_t *res, realContext_t *ctx);
// (1 - p)^ceil(x), 1 below 1 and 0 at +Infinity.
void Kavlo_Cdfu_Geom(const real_t *x, const real_t *p, real_t *res, realContext_t *ctx);
// The smallest integer whose lower cumulative reaches target; 0 for a
// target <= 0.
void Kavlo_Qf_Geom(const real_t *target, const real_t *p, real_t *res, realContext_t *ctx);

// The cumulatives and masses in the solver's form (parameters as the
// solver passes them: the distribution's in the order of its items).
void solverCdfGeometric(const real_t *x, const real_t *p1, const real_t *p2, const real_t *p3, real_t *res, realContext_t *ctx);

// The items.
void fnGeometricP(uint16_t unusedButMandatoryParameter);
void fnGeometricL(uint16_t unusedButMandatoryParameter);
void fnGeometricR(uint16_t unusedButMandatoryParameter);
void fnGeometricI(uint16_t unusedButMandatoryParameter);
