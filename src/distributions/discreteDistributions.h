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

// Binomial (success probability p, trials n). binomial_param: false after
// res := NaN for a NaN or infinite n, res := 0 for a negative or
// non-integer one.
bool binomial_param(const real_t *n, real_t *res);
void Kavlo_Pdf_Binomial(const real_t *x, const real_t *p, const real_t *n, real_t *res, realContext_t *ctx);
// Item form (x rounded down) and solver form (x as it is); 1 from n on.
void Kavlo_Cdf_Binomial(const real_t *x, const real_t *p, const real_t *n, real_t *res, realContext_t *ctx);
void Kavlo_Cdf_Binomial2(const real_t *x, const real_t *p, const real_t *n, real_t *res, realContext_t *ctx);
// x rounded up; 0 beyond n.
void Kavlo_Cdfu_Binomial(const real_t *x, const real_t *p, const real_t *n, real_t *res, realContext_t *ctx);
void Kavlo_Qf_Binomial(const real_t *target, const real_t *p, const real_t *n, real_t *res, realContext_t *ctx);

// Poisson (mean lambda).
void Kavlo_Pdf_Poisson(const real_t *x, const real_t *lambda, real_t *res, realContext_t *ctx);
void Kavlo_Cdf_Poisson(const real_t *x, const real_t *lambda, real_t *res, realContext_t *ctx);
void Kavlo_Cdf_Poisson2(const real_t *x, const real_t *lambda, real_t *res, realContext_t *ctx);
void Kavlo_Cdfu_Poisson(const real_t *x, const real_t *lambda, real_t *res, realContext_t *ctx);
void Kavlo_Qf_Poisson(const real_t *target, const real_t *lambda, real_t *res, realContext_t *ctx);

// Negative binomial (probability p, count r): C(x + r - 1, x) p^x (1 - p)^r.
bool negBinom_param(const real_t *r, real_t *res);
void pdf_NegBinomial(const real_t *x, const real_t *p, const real_t *r, real_t *res, realContext_t *ctx);
void cdf_NegBinomial(const real_t *x, const real_t *p, const real_t *r, real_t *res, realContext_t *ctx);
void cdf_NegBinomial2(const real_t *x, const real_t *p, const real_t *r, real_t *res, realContext_t *ctx);
void cdfu_NegBinomial(const real_t *x, const real_t *p, const real_t *r, real_t *res, realContext_t *ctx);
void qf_NegBinomial(const real_t *target, const real_t *p, const real_t *r, real_t *res, realContext_t *ctx);

// Hypergeometric (K successes in a population of N, samples of n): the
// parameters in the order K, n, N. The cumulatives sum the masses of the
// short tail, by the ratio of neighbouring masses, until the sum no longer
// changes.
void pdf_Hypergeometric(const real_t *x, const real_t *K, const real_t *n, const real_t *N, real_t *res, realContext_t *ctx);
void mode_Hypergeometric(const real_t *K, const real_t *n, const real_t *N, real_t *res, realContext_t *ctx);
void cdf_Hypergeometric(const real_t *x, const real_t *K, const real_t *n, const real_t *N, real_t *res, realContext_t *ctx);
void cdf_Hypergeometric2(const real_t *x, const real_t *K, const real_t *n, const real_t *N, real_t *res, realContext_t *ctx);
void cdfu_Hypergeometric(const real_t *x, const real_t *K, const real_t *n, const real_t *N, real_t *res, realContext_t *ctx);
void qf_Hypergeometric(const real_t *target, const real_t *K, const real_t *n, const real_t *N, real_t *res, realContext_t *ctx);

// The cumulatives and masses in the solver's form (parameters as the
// solver passes them: the distribution's in the order above).
void solverCdfGeometric(const real_t *x, const real_t *p1, const real_t *p2, const real_t *p3, real_t *res, realContext_t *ctx);
void solverCdfBinomial(const real_t *x, const real_t *p1, const real_t *p2, const real_t *p3, real_t *res, realContext_t *ctx);
void solverPdfBinomial(const real_t *x, const real_t *p1, const real_t *p2, const real_t *p3, real_t *res, realContext_t *ctx);
void solverCdfPoisson(const real_t *x, const real_t *p1, const real_t *p2, const real_t *p3, real_t *res, realContext_t *ctx);
// The Poisson mass as a smooth function of a real x >= 0 (the item's mass
// is 0 between the integers).
void solverPdfPoisson(const real_t *x, const real_t *p1, const real_t *p2, const real_t *p3, real_t *res, realContext_t *ctx);
void solverCdfNegBinom(const real_t *x, const real_t *p1, const real_t *p2, const real_t *p3, real_t *res, realContext_t *ctx);
void solverPdfNegBinom(const real_t *x, const real_t *p1, const real_t *p2, const real_t *p3, real_t *res, realContext_t *ctx);
void solverCdfHyper(const real_t *x, const real_t *p1, const real_t *p2, const real_t *p3, real_t *res, realContext_t *ctx);
void solverPdfHyper(const real_t *x, const real_t *p1, const real_t *p2, const real_t *p3, real_t *res, realContext_t *ctx);

// The items.
void fnGeometricP(uint16_t unusedButMandatoryParameter);
void fnGeometricL(uint16_t unusedButMandatoryParameter);
void fnGeometricR(uint16_t unusedButMandatoryParameter);
void fnGeometricI(uint16_t unusedButMandatoryParameter);
void fnBinomialP(uint16_t unusedButMandatoryParameter);
void fnBinomialL(uint16_t unusedButMandatoryParameter);
void fnBinomialR(uint16_t unusedButMandatoryParameter);
void fnBinomialI(uint16_t unusedButMandatoryParameter);
void fnPoissonP(uint16_t unusedButMandatoryParameter);
void fnPoissonL(uint16_t unusedButMandatoryParameter);
void fnPoissonR(uint16_t unusedButMandatoryParameter);
void fnPoissonI(uint16_t unusedButMandatoryParameter);
void fnNegBinomialP(uint16_t unusedButMandatoryParameter);
void fnNegBinomialL(uint16_t unusedButMandatoryParameter);
void fnNegBinomialR(uint16_t unusedButMandatoryParameter);
void fnNegBinomialI(uint16_t unusedButMandatoryParameter);
void fnHypergeometricP(uint16_t unusedButMandatoryParameter);
void fnHypergeometricL(uint16_t unusedButMandatoryParameter);
void fnHypergeometricR(uint16_t unusedButMandatoryParameter);
void fnHypergeometricI(uint16_t unusedButMandatoryParameter);
