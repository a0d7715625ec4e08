// Decimal working numbers as integers scaled by a power of two.
#pragma once

#include "core/decimalLayer.h"

#include <gmp.h>

// out := v * 2^bits truncated toward zero, for a finite v, from the decimal
// text of v (every digit of v counts).
void realToScaledInteger(const real_t *v, unsigned long bits, mpz_t out);
