// Reals as fractions: the approximation by a fraction whose denominator the
// DMX setting limits (any denominator, a fixed one, or a divisor of the
// limit), the text the register lines show in the fraction display mode,
// and the DMX item.
#pragma once

#include "core/calculatorSettings.h"

#include "core/typeDefinitions.h"

#include <cstdint>

#define MAX_DENMAX           9999   // the largest DMX a user can set
#define MAX_INTERNAL_DENMAX 32500   // the limit used for DMX 0 ("as large as possible")


// The fraction of the real in regist: sign (-1, 1; 0 for zero or no real),
// integer part, numerator and denominator, and whether the fraction lies
// below (-1) or above (1) the magnitude or is taken as exact (0). Answers
// whether the display should prefix the accuracy mark. A magnitude of 2^32
// or more (and NaN or an infinity) has no fraction: sign 0 and every part 0.
bool fraction(calcRegister_t regist, int16_t *sign, uint64_t *intPart, uint64_t *numer, uint64_t *denom, int16_t *lessEqualGreater);
// The display text of the real in register regist (X..T) as a fraction; a
// real without a fraction (2^32 or more) shows its real text.
void fractionToDisplayString(calcRegister_t regist, char *displayString);
// Append numer as superscript, denom as subscript digits, grouped, at the
// index *endingZero of displayString (advanced; the text stays terminated).
void _numerator(uint64_t numer, char *displayString, int16_t *endingZero);
void _denominator(uint64_t denom, char *displayString, int16_t *endingZero);

void fnDenMax(uint16_t D);
