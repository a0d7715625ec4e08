// The continuous distributions whose density, cumulative functions and
// quantile are closed forms: exponential, Cauchy, logistic, Weibull, the
// generalised extreme value distribution (GEV), Pareto of types I and II,
// and the continuous and discrete uniform distributions. Their items work
// on X with the parameters of distributionItems.h, at 39 digits.
//
// The tails are computed without cancellation: the small side of each
// cumulative comes from its own formula, never as 1 minus a value near 1.
#pragma once

#include "core/decimalLayer.h"

#include <cstdint>

// Exponential (rate lambda). A NaN x or lambda gives NaN; an infinite x
// the limits.
void Kavlo_Pdf_Expon(const real_t *x, const real_t *lambda, real_t *res, realContext_t *ctx);
void Kavlo_Cdf_Expon(const real_t *x, const real_t *lambda, real_t *res, realContext_t *ctx);
void Kavlo_Cdfu_Expon(const real_t *x, const real_t *lambda, real_t *res, realContext_t *ctx);
void Kavlo_Qf_Expon(const real_t *p, const real_t *lambda, real_t *res, realContext_t *ctx);

// Cauchy (location x0, scale gamma). NaN in gives NaN; an infinite x the
// limits 0 and 1.
void Kavlo_cdf_cauchy_xform(const real_t *x, const real_t *x0, const real_t *gamma, real_t *res, realContext_t *ctx);
// The lower (upper when complementary) cumulative: atan2(1, -t)/pi
// (atan2(1, t)/pi) with t = (x - x0)/gamma.
void Kavlo_cdf_cauchy_common(const real_t *x, const real_t *x0, const real_t *gamma, bool complementary, real_t *res, realContext_t *ctx);
void Kavlo_Pdf_Cauchy(const real_t *x, const real_t *x0, const real_t *gamma, real_t *res, realContext_t *ctx);
void Kavlo_Cdf_Cauchy(const real_t *x, const real_t *x0, const real_t *gamma, real_t *res, realContext_t *ctx);
void Kavlo_Cdfu_Cauchy(const real_t *x, const real_t *x0, const real_t *gamma, real_t *res, realContext_t *ctx);
// x0 -+ gamma·cot(pi·q), q the smaller of p and 1 - p, for 0 < p < 1.
void Kavlo_Qf_Cauchy(const real_t *p, const real_t *x0, const real_t *gamma, real_t *res, realContext_t *ctx);

// Logistic (location mu, scale s), u = (x - mu)/(2s).
void logistic_param(const real_t *x, const real_t *mu, const real_t *s, real_t *res, realContext_t *ctx);
// 1/(1 + e^(-2u)); a NaN or infinite u gives 0 when its sign bit is set, else 1.
void cdf_logit_common(const real_t *u, real_t *res, realContext_t *ctx);
void Kavlo_Pdf_Logit(const real_t *x, const real_t *mu, const real_t *s, real_t *res, realContext_t *ctx);
void Kavlo_Cdf_Logit(const real_t *x, const real_t *mu, const real_t *s, real_t *res, realContext_t *ctx);
void Kavlo_Cdfu_Logit(const real_t *x, const real_t *mu, const real_t *s, real_t *res, realContext_t *ctx);
// mu + s·(ln p - ln(1 - p)).
void Kavlo_Qf_Logit(const real_t *p, const real_t *mu, const real_t *s, real_t *res, realContext_t *ctx);

// Weibull: scale lambda before shape k.
void Kavlo_Pdf_Weib(const real_t *x, const real_t *lambda, const real_t *k, real_t *res, realContext_t *ctx);
void Kavlo_Cdf_Weib(const real_t *x, const real_t *lambda, const real_t *k, real_t *res, realContext_t *ctx);
void Kavlo_Cdfu_Weib(const real_t *x, const real_t *lambda, const real_t *k, real_t *res, realContext_t *ctx);
void Kavlo_Qf_Weib(const real_t *p, const real_t *lambda, const real_t *k, real_t *res, realContext_t *ctx);

// GEV (location mu, scale sigma, shape xi), at 39 digits:
// t = (1 + xi·(x - mu)/sigma)^(-1/xi), e^(-(x - mu)/sigma) for xi = 0.
void tGEV(const real_t *x, const real_t *mu, const real_t *sigma, const real_t *xi, real_t *t);
// out = -t(x), the logarithm of the lower cumulative.
void lowerLnGEV(const real_t *x, const real_t *mu, const real_t *sigma, const real_t *xi, real_t *out);

// The items.
void fnExponentialP(uint16_t unusedButMandatoryParameter);
void fnExponentialL(uint16_t unusedButMandatoryParameter);
void fnExponentialR(uint16_t unusedButMandatoryParameter);
void fnExponentialI(uint16_t unusedButMandatoryParameter);
void fnCauchyP(uint16_t unusedButMandatoryParameter);
void fnCauchyL(uint16_t unusedButMandatoryParameter);
void fnCauchyR(uint16_t unusedButMandatoryParameter);
void fnCauchyI(uint16_t unusedButMandatoryParameter);
void fnLogisticP(uint16_t unusedButMandatoryParameter);
void fnLogisticL(uint16_t unusedButMandatoryParameter);
void fnLogisticR(uint16_t unusedButMandatoryParameter);
void fnLogisticI(uint16_t unusedButMandatoryParameter);
void fnWeibullP(uint16_t unusedButMandatoryParameter);
void fnWeibullL(uint16_t unusedButMandatoryParameter);
void fnWeibullR(uint16_t unusedButMandatoryParameter);
void fnWeibullI(uint16_t unusedButMandatoryParameter);
void fnGEVP(uint16_t unusedButMandatoryParameter);
void fnGEVL(uint16_t unusedButMandatoryParameter);
void fnGEVR(uint16_t unusedButMandatoryParameter);
void fnGEVI(uint16_t unusedButMandatoryParameter);
void fnParetoP(uint16_t unusedButMandatoryParameter);
void fnParetoL(uint16_t unusedButMandatoryParameter);
void fnParetoU(uint16_t unusedButMandatoryParameter);
void fnParetoI(uint16_t unusedButMandatoryParameter);
void fnPareto2P(uint16_t unusedButMandatoryParameter);
void fnPareto2L(uint16_t unusedButMandatoryParameter);
void fnPareto2U(uint16_t unusedButMandatoryParameter);
void fnPareto2I(uint16_t unusedButMandatoryParameter);
// discrete: 0 for the continuous uniform items, 1 for the discrete ones.
void fnUniformP(uint16_t discrete);
void fnUniformL(uint16_t discrete);
void fnUniformU(uint16_t discrete);
void fnUniformI(uint16_t discrete);
