// Irrational fractions as display text: a real that is a rational multiple
// of one of fifteen constants (1, square roots, pi, e, the golden ratio and
// their powers and reciprocals) shown as that multiple, 3π/4 or 5√2, or as a
// plain fraction for rational values (the IRFRAC display).
#pragma once

#include "core/decimalLayer.h"
#include "display/display.h"

#include <cstdint>

// One row of the constant table: the working constant, its glyph text
// (at most 14 bytes) and the level at which the real formatter offers it
// (the row is tried when its level is at most the caller's irfracOption_t).
typedef struct {
  const real_t *constant;
  const char   *glyphs;
  uint8_t       level;
} irrationalConstant_t;

#define NUMBER_OF_IRRATIONAL_CONSTANTS 15
extern const irrationalConstant_t replacements[NUMBER_OF_IRRATIONAL_CONSTANTS];

// The denominator of the best rational approximation of val (>= 0) by its
// continued fraction, at most denMax (32500 for DMX 0 or above 9999); 1 for
// val below 0.25 / limit. Working precision 26 digits.
int32_t getSmallestDenom(const real_t *val);

// Appends numer as superscript digits, grouped (through _numerator).
void changeToSup(uint64_t numer, char *str);
// Appends "/" and denom as subscript digits, grouped (through _denominator).
void changeToSub(uint64_t denom, char *str);
// Writes intt as a long-integer text followed by str1 into str.
void changeToWholeString(int32_t intt, char *str, const char *str1);

// Whether valueReal (with its magnitude valueRealAbs) is a rational multiple
// n/d of constant within d * findingIrrationalTolerance. On a match the whole
// text goes into displayString (at most 255 bytes): a four-per-em space with
// frontSpace or a four-per-em space and '-' for a negative value, then the
// fraction (STD_ALMOST_EQUAL first when the multiple is not exact to the
// FDIGS digits); with FLAG_PROPFR and n > d > 1 the whole part comes first
// and the constant after the fraction with the product sign. While
// updateDisplayValueX is set the plain copy gets n/d * constant rounded to
// 34 digits. Without a match the answer is false and displayString may have
// been emptied. Values below 1e-16, n/d above 999999999 and integral
// multiples of 1 never match.
bool checkForAndChange(char *displayString, const real_t *valueReal, const real_t *valueRealAbs, const real_t *constant, const real_t *findingIrrationalTolerance,
                       const char *constantStr, bool frontSpace);

// The irrational-fraction text of real34 as the real formatter offers it:
// the constants up to level limitIrfrac in the table's order, while
// FLAG_IRFRAC is set and IrFractionsCurrentStatus is nonzero, for a
// non-integral value of magnitude 1e-24 or more, with the tolerance 1e-24.
// Answers whether a constant matched (the text is then in displayString).
// IrFractionsCurrentStatus is 1 afterwards.
bool irrationalFractionToDisplayString(const real34_t *real34, char *displayString, bool frontSpace, irfracOption_t limitIrfrac);
