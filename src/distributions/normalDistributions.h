// The normal family: the standard normal distribution (phi and Phi), the
// normal distribution with mean mu (M) and deviation sigma (S), and the
// log-normal distribution whose logarithm is normal with mu and sigma. The
// twelve items share four functions selected by the member (stdNormal,
// paramNormal, logNormal of distributionItems.h). The cumulative functions
// are those of mathematics/standardNormalKernels.h; the quantile estimate
// here also starts the t, chi-square, F and discrete quantiles.
#pragma once

#include "core/decimalLayer.h"

#include <cstdint>

// res = phi(x) = e^(-x²/2) / sqrt(2 pi).
void Kavlo_Pdf_Q(const real_t *x, real_t *res, realContext_t *ctx);
// estimate = a first approximation of the standard normal quantile of p
// (negative below 1/2); q (when not null) = min(p, 1 - p).
void Kavlo_qf_q_est(const real_t *p, real_t *estimate, real_t *q, realContext_t *ctx);
// res = the standard normal quantile of p, 0 < p < 1: the estimate and at
// most two third-order corrections on the tail.
void Kavlo_Qf_Q(const real_t *p, real_t *res, realContext_t *ctx);
// res = m + sigma·z + (z² - 1)/6 with z the estimate for p: the
// normal-moment start of the discrete quantiles.
void Kavlo_normal_moment_approx(const real_t *p, const real_t *sigma, const real_t *mean, real_t *res, realContext_t *ctx);

// The item bodies on X for a member of the family.
void normalP(uint8_t type);
void normalL(uint8_t type);
void normalR(uint8_t type);
void normalI(uint8_t type);

// The items.
void fnStdNormalP(uint16_t unusedButMandatoryParameter);
void fnStdNormalL(uint16_t unusedButMandatoryParameter);
void fnStdNormalR(uint16_t unusedButMandatoryParameter);
void fnStdNormalI(uint16_t unusedButMandatoryParameter);
void fnNormalP(uint16_t unusedButMandatoryParameter);
void fnNormalL(uint16_t unusedButMandatoryParameter);
void fnNormalR(uint16_t unusedButMandatoryParameter);
void fnNormalI(uint16_t unusedButMandatoryParameter);
void fnLogNormalP(uint16_t unusedButMandatoryParameter);
void fnLogNormalL(uint16_t unusedButMandatoryParameter);
void fnLogNormalR(uint16_t unusedButMandatoryParameter);
void fnLogNormalI(uint16_t unusedButMandatoryParameter);
