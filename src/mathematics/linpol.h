// Linear interpolation between two working reals, the kernel shared by the
// interpolation item, the percentile and the discrete uniform distribution.
#pragma once

#include "core/decimalLayer.h"

// res = a + (b - a)·p at 75 digits. NaN when a, b or p is NaN or p is
// infinite; otherwise the ends are exact, before any infinity is looked
// at: p = 0 (or a = b) gives a and p = 1 gives b. Then an infinite a is
// kept unless b is the opposite infinity (NaN), and an infinite b (a
// finite) is the result. res may be any of the operands.
void linpol(const real_t *a, const real_t *b, const real_t *p, real_t *res);

// The item: interpolates between Z (at X = 0) and Y (at X = 1) at p = X.
// Y and Z may be reals (angles keep a common tag; two different tags give
// the current angular mode), integers, complex numbers, dates (by their
// Julian day, the result rounded up to a whole day) or times (by hours); a
// time goes only with a time, an angle only with an angle. X, Y and Z are
// consumed, the former T lands in Y.
void fnLINPOL(uint16_t unusedButMandatoryParameter);
