// The cumulative functions of the standard normal distribution on working
// reals, from the incomplete gamma function with a = 1/2:
//   tail side (upper for x >= 0, lower for x < 0): Γ(1/2, x²/2) / (2 √π),
//   other side: (1 + γ(1/2, x²/2) / √π) / 2,
// so a tail is never formed as a difference from 1 and keeps its relative
// accuracy (Φ(-30) is about 4.906E-198). The work is done with at least 51
// digits and rounded once to the caller's context. No calculator error.
#pragma once

#include "core/decimalLayer.h"

/* ---------------------------------------------------------------------- */
/* cdf_q: res = Φ(x) (upper false) or 1 - Φ(x) (upper true). x < 0 means  */
/* its sign bit is set. NaN gives NaN; ±Infinity the limits 0 and 1.      */
/* Kavlo_Cdf_Q and Kavlo_Cdfu_Q: cdf_q with upper false and true.         */
/* ---------------------------------------------------------------------- */
void cdf_q(const real_t *x, real_t *res, realContext_t *realContext, bool upper);
void Kavlo_Cdf_Q(const real_t *x, real_t *res, realContext_t *realContext);
void Kavlo_Cdfu_Q(const real_t *x, real_t *res, realContext_t *realContext);
