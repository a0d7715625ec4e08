// The hyperbolic functions sinh, cosh, tanh and their inverses arsinh,
// arcosh and artanh of every numeric type, and the kernels behind them.
// Results are plain numbers (untagged).
#pragma once

#include "core/decimalLayer.h"

#include <cstdint>

// Kernels on working numbers; the result may be the argument.
// Kavlo_SinhCosh: either output may be null; NaN gives NaN.
void Kavlo_SinhCosh(const real_t *x, real_t *sinhOut, real_t *coshOut, realContext_t *ctx);
// Kavlo_Tanh: exactly +-1 beyond 47 in magnitude.
void Kavlo_Tanh(const real_t *x, real_t *res, realContext_t *ctx);
// Kavlo_ArcSinh: ln1p(x + x^2 / (1 + sqrt(1 + x^2))) for x >= 0, and
// -arsinh(-x) for a negative x (keeps the digits of large negative x).
void Kavlo_ArcSinh(const real_t *x, real_t *res, realContext_t *ctx);
// ArcsinhReal: the same, with +-Infinity copied to the result.
void ArcsinhReal(const real_t *x, real_t *res, realContext_t *ctx);
// Kavlo_ArcTanh: 1/2 ln1p(2x / (1 - x)).
void Kavlo_ArcTanh(const real_t *x, real_t *res, realContext_t *ctx);
// realArcosh: ln(x + sqrt(x^2 - 1)) for x >= 1.
void realArcosh(const real_t *x, real_t *res, realContext_t *ctx);
// Complex kernels; the results may be the arguments.
void ArcsinhComplex(const real_t *xReal, const real_t *xImag, real_t *rReal, real_t *rImag, realContext_t *ctx);
void ArccoshComplex(const real_t *xReal, const real_t *xImag, real_t *rReal, real_t *rImag, realContext_t *ctx);
// TanhComplex works at 39 digits whatever ctx says.
void TanhComplex(const real_t *xReal, const real_t *xImag, real_t *rReal, real_t *rImag, realContext_t *ctx);

void fnSinh(uint16_t unusedButMandatoryParameter);
void fnCosh(uint16_t unusedButMandatoryParameter);
void fnTanh(uint16_t unusedButMandatoryParameter);
void fnArcsinh(uint16_t unusedButMandatoryParameter);
void fnArccosh(uint16_t unusedButMandatoryParameter);
void fnArctanh(uint16_t unusedButMandatoryParameter);

// Variants (X read through the typed getters, the result written to X).
void sinhCoshReal(uint8_t function);
void sinhCoshCplx(uint8_t function);
void sinhReal(void);
void sinhCplx(void);
void coshReal(void);
void coshCplx(void);
void tanhReal(void);
void tanhCplx(void);
void arcsinhReal(void);
void arcsinhCplx(void);
void arccoshReal(void);
void arccoshCplx(void);
void arctanhReal(void);
void arctanhCplx(void);
