// The circular functions SIN, COS and TAN of every numeric type. Real
// arguments are angles in their tag's mode (an untagged real in the current
// angular mode); complex arguments are in radians.
#pragma once

#include "core/decimalLayer.h"

#include <cstdint>

enum { trigSin = 0, trigCos = 1 };

void fnSin(uint16_t unusedButMandatoryParameter);
void fnCos(uint16_t unusedButMandatoryParameter);
void fnTan(uint16_t unusedButMandatoryParameter);

// Variants: X read through the typed getters, the result written to X.
void sinCosReal(uint8_t function);
void sinCosCplx(uint8_t function);
void sinReal(void);
void sinCplx(void);
void cosReal(void);
void cosCplx(void);
void tanReal(void);
void tanCplx(void);

// sin(a + bi) = sin a cosh b + i cos a sinh b; cos(a + bi) = cos a cosh b
// - i sin a sinh b; TanComplex is their quotient. All in ctx (at most 75
// digits); the results may be the inputs.
void sinComplex(const real_t *real, const real_t *imag, real_t *resReal, real_t *resImag, realContext_t *ctx);
void cosComplex(const real_t *real, const real_t *imag, real_t *resReal, real_t *resImag, realContext_t *ctx);
void TanComplex(const real_t *xReal, const real_t *xImag, real_t *rReal, real_t *rImag, realContext_t *ctx);

// ARCSIN, ARCCOS, ARCTAN: real results are angles in the current angular
// mode (tagged so); complex results are in radians, untagged.
void fnArcsin(uint16_t unusedButMandatoryParameter);
void fnArccos(uint16_t unusedButMandatoryParameter);
void fnArctan(uint16_t unusedButMandatoryParameter);
void arcsinReal(void);
void arcsinCplx(void);
void arccosReal(void);
void arccosCplx(void);
void arctanReal(void);
void arctanCplx(void);

// asin z = -i ln(iz + sqrt(1 - z^2)); atan z = (i/2) ln((1 - iz)/(1 + iz)).
// In ctx (at most 75 digits); the results may be the arguments.
void ArcsinComplex(const real_t *xReal, const real_t *xImag, real_t *rReal, real_t *rImag, realContext_t *ctx);
void ArctanComplex(const real_t *xReal, const real_t *xImag, real_t *rReal, real_t *rImag, realContext_t *ctx);

// sinc x = sin x / x (1 at 0) and sincpi x = sin(pi x) / (pi x); an untagged
// real is taken as radians whatever the current angular mode.
void fnSinc(uint16_t unusedButMandatoryParameter);
void fnSincpi(uint16_t unusedButMandatoryParameter);
void sincReal(void);
void sincCplx(void);
void sincpiReal(void);
void sincpiCplx(void);
void sincComplex(const real_t *real, const real_t *imag, real_t *resReal, real_t *resImag, realContext_t *ctx);
void sincpiComplex(const real_t *real, const real_t *imag, real_t *resReal, real_t *resImag, realContext_t *ctx);
