// The Gudermannian function gd and its inverse, of real and complex
// arguments, in forms that keep every digit for small arguments and near
// the ends of the real range:
//   gd(x) = 2·arctan(tanh(x/2)),  gd^-1(x) = arsinh(tan x).
// (gd^-1(x) = 2·artanh(tan(x/2)) as well, but near x = ±π/2 that form
// subtracts tan(x/2) from 1 and loses digits; tan x carries them.)
#pragma once

#include <cstdint>

#include "core/decimalLayer.h"

/* ---------------------------------------------------------------------- */
/* GudermannianReal: res = gd(x); ±Infinity gives ±π/2, NaN NaN. Answers  */
/* 0 (no error). InverseGudermannianReal: res = gd^-1(x); answers         */
/* ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN (res untouched) for NaN or |x| >=    */
/* π/2, else 0. The complex forms answer 0. Results may be the inputs.    */
/* ---------------------------------------------------------------------- */
uint8_t GudermannianReal(const real_t *x, real_t *res, realContext_t *realContext);
uint8_t InverseGudermannianReal(const real_t *x, real_t *res, realContext_t *realContext);
uint8_t GudermannianComplex(const real_t *xReal, const real_t *xImag, real_t *resReal, real_t *resImag, realContext_t *realContext);
uint8_t InverseGudermannianComplex(const real_t *xReal, const real_t *xImag, real_t *resReal, real_t *resImag, realContext_t *realContext);

// Items: gd(X) and gd^-1(X).
void fnGd(uint16_t unusedButMandatoryParameter);
void fnInvGd(uint16_t unusedButMandatoryParameter);
void doGdReal(void);
void doInvGdReal(void);
void doGdCplx(void);
void doInvGdCplx(void);
