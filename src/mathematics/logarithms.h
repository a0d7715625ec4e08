// The logarithm items: LN, LN(1+x), LOG, LB and LOGxy, with their per-type
// variants. Outside the real domain they answer complex results when
// complex results are allowed, NaN or infinities when special results are
// allowed, and the domain error otherwise.
#pragma once

#include "core/decimalLayer.h"

#include <cstdint>

void fnLn(uint16_t unusedButMandatoryParameter);
void fnLnP1(uint16_t unusedButMandatoryParameter);
void fnLog10(uint16_t unusedButMandatoryParameter);
void fnLog2(uint16_t unusedButMandatoryParameter);
void fnLogXY(uint16_t unusedButMandatoryParameter);

void lnReal(void);
void lnCplx(void);
void lnP1Real(void);
void lnP1Cplx(void);

// The logarithm to the base b with denom = ln b.
void logxyReal(const real_t *denom);
void logxyCplx(const real_t *denom);
void logxyLonI(const real_t *denom);

void log10Real(void);
void log10Cplx(void);
void log10ShoI(void);
void log10LonI(void);
void log2Real(void);
void log2Cplx(void);
void log2ShoI(void);
void log2LonI(void);

// r = ln y / ln x of complex numbers.
void logXYComplex(const real_t *xReal, const real_t *xImag, const real_t *yReal, const real_t *yImag, real_t *rReal, real_t *rImag, realContext_t *realContext);
// The zero cases of LOGxy; the imaginary parts may be null. True when the
// logarithm is still to be computed.
bool checkArgs(const real_t *xReal, const real_t *xImag, const real_t *yReal, const real_t *yImag);
// The real LOGxy, writing X.
void logxy(const real_t *xReal, const real_t *yReal, realContext_t *realContext);

void logXYReal(void);
void logXYCplx(void);
void logXYShortInt(void);
void logXYLongInt(void);
