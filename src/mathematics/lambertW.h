// Lambert W: the principal branch W0 (real for x >= -1/e, complex
// elsewhere), the lower real branch W-1 on [-1/e, 0), and the inverse
// w·e^w.
//
// Rules of this module
//  1. Near the branch point the real kernel works on y = w + 1 from the
//     series in sqrt(2(ex + 1)), with ex + 1 formed at 75 digits; a value
//     within 1E-33 below -1/e (what -1/e rounds to in 34 digits) gives -1.
//  2. Elsewhere Halley's iteration from a logarithmic start; at most
//     lambertRealSteps steps.
//  3. The complex kernel is Newton's iteration at 51 digits from the
//     branch-point series, ln z - ln ln z or ln(1 + z); at most
//     lambertComplexSteps steps, else NaN + NaN i. NaN or infinite parts
//     give NaN parts without a step.
#pragma once

#include <cstdint>

#include "core/decimalLayer.h"

constexpr int32_t lambertRealSteps = 12;
constexpr int32_t lambertComplexSteps = 100;

/* ---------------------------------------------------------------------- */
/* Kavlo_LambertW: res = W0(x), or W-1(x) when negativeBranch; NaN for    */
/* NaN, infinities and x outside the branch's domain; W-1(0) = -Infinity. */
/* Kavlo_ComplexLambertW: W0(xReal + i xImag); a zero imaginary part of   */
/* negative sign below -1/e gives the value below the cut. Results may be */
/* the inputs.                                                            */
/* ---------------------------------------------------------------------- */
void Kavlo_LambertW(const real_t *x, real_t *res, bool negativeBranch, realContext_t *realContext);
void Kavlo_ComplexLambertW(const real_t *xReal, const real_t *xImag, real_t *resReal, real_t *resImag, realContext_t *realContext);

// Items: W0, W-1 and the inverse of X.
void fnWpositive(uint16_t unusedButMandatoryParameter);
void fnWnegative(uint16_t unusedButMandatoryParameter);
void fnWinverse(uint16_t unusedButMandatoryParameter);
void wPosReal(void);
void wPosCplx(void);
void wNegReal(void);
void wNegCplx(void);
void wInvReal(void);
void wInvCplx(void);
