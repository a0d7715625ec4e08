// The sampling distributions: Student's t with nu degrees of freedom (M,
// not necessarily an integer), chi-square with k (M) and Fisher's F with d1
// (M) and d2 (N) degrees of freedom. The cumulatives rest on the regularised
// incomplete beta and gamma functions, each tail from its own side; the t and
// chi-square quantiles refine the normal estimate by their own Halley-type
// steps, the F quantile by the shared solver of distributionItems.h.
#pragma once

#include "core/decimalLayer.h"

#include <cstdint>

void Kavlo_Pdf_T(const real_t *x, const real_t *nu, real_t *res, realContext_t *ctx);
// The lower cumulative; Kavlo_Cdf_T is cdf_t(x), Kavlo_Cdfu_T cdf_t(-x).
void cdf_t(const real_t *x, const real_t *nu, real_t *res, realContext_t *ctx);
void Kavlo_Cdf_T(const real_t *x, const real_t *nu, real_t *res, realContext_t *ctx);
void Kavlo_Cdfu_T(const real_t *x, const real_t *nu, real_t *res, realContext_t *ctx);
// NaN when 7 steps do not converge.
void Kavlo_Qf_T(const real_t *p, const real_t *nu, real_t *res, realContext_t *ctx);

void Kavlo_Pdf_Chi2(const real_t *x, const real_t *k, real_t *res, realContext_t *ctx);
void Kavlo_Cdf_Chi2(const real_t *x, const real_t *k, real_t *res, realContext_t *ctx);
void Kavlo_Cdfu_Chi2(const real_t *x, const real_t *k, real_t *res, realContext_t *ctx);
// NaN when 6 steps do not converge.
void Kavlo_Qf_Chi2(const real_t *p, const real_t *k, real_t *res, realContext_t *ctx);

// The density is 0 at x = 0.
void Kavlo_Pdf_F(const real_t *x, const real_t *d1, const real_t *d2, real_t *res, realContext_t *ctx);
void Kavlo_Cdf_F(const real_t *x, const real_t *d1, const real_t *d2, real_t *res, realContext_t *ctx);
void Kavlo_Cdfu_F(const real_t *x, const real_t *d1, const real_t *d2, real_t *res, realContext_t *ctx);
// NaN when the solver does not converge.
void Kavlo_Qf_F(const real_t *p, const real_t *d1, const real_t *d2, real_t *res, realContext_t *ctx);

// The F cumulative and density in the solver's form (parameters d1, d2).
void solverCdfF(const real_t *x, const real_t *p1, const real_t *p2, const real_t *p3, real_t *res, realContext_t *ctx);
void solverPdfF(const real_t *x, const real_t *p1, const real_t *p2, const real_t *p3, real_t *res, realContext_t *ctx);

// The items.
void fnT_P(uint16_t unusedButMandatoryParameter);
void fnT_L(uint16_t unusedButMandatoryParameter);
void fnT_R(uint16_t unusedButMandatoryParameter);
void fnT_I(uint16_t unusedButMandatoryParameter);
void fnChi2P(uint16_t unusedButMandatoryParameter);
void fnChi2L(uint16_t unusedButMandatoryParameter);
void fnChi2R(uint16_t unusedButMandatoryParameter);
void fnChi2I(uint16_t unusedButMandatoryParameter);
void fnF_P(uint16_t unusedButMandatoryParameter);
void fnF_L(uint16_t unusedButMandatoryParameter);
void fnF_R(uint16_t unusedButMandatoryParameter);
void fnF_I(uint16_t unusedButMandatoryParameter);
