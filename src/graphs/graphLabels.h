// Compact number labels: numbers as short texts that fit a pixel width,
// with as many digits as fit, no trailing zeros, the small exponent letter
// and the user's radix mark. Serves the texts beside graphs, the softkey
// values and progress lines.
//
// Rules of this file
//  1. formatDoubleWidth borrows the display format, its digits and
//     FLAG_ENGOVR and gives all three back on every path.
//  2. The string functions count with size_t; those that lengthen a text
//     (padEquals, smallE) take the size of their output buffer and cut the
//     text at a whole glyph before it would overrun.
//  3. Doubles become decimal in graphLabelContext: ctxtReal39 normally, a
//     private 6-digit context while the plot-memory graph is drawn, so the
//     shared contexts never change.
#pragma once

#include "core/decimalLayer.h"

#include <cstddef>
#include <cstdint>

// The context doubles are converted in (rule 3).
extern realContext_t *graphLabelContext;

// real34 as a label into buf (48 bytes) so that itemName + label is
// narrower than actual_max_width pixels; *success is true for the fixed
// texts (0, and the markers beyond 9E99 and below 1E-99).
char *formatDoubleWidth(const real34_t *real34, int16_t digits, const char *itemName, bool *success, int16_t actual_max_width, char *buf,
                        int16_t digitswidthLimit);
// A double with its sign; widthLimit 0 means 50 pixels; with handle_zero an
// exact zero is "0.0". buf needs 64 bytes.
char *formatCore(double value, int16_t digits, bool handle_zero, char *buf, int16_t widthLimit);
// s02 := s01 + formatCore(inreal, digits, no zero handling, 70 pixels) + s05,
// then nanCheck. s02 needs strlen(s01) + strlen(s05) + 64 bytes.
void  grphNumFormatter(char *s02, const char *s01, double inreal, int16_t digits, const char *s05);
// ',' and '.' become the radix mark, '#' becomes ';'; output may be ss.
char *radixProcess(char *output, const char *ss);
// A punctuation space before and after every '='.
char *padEquals(char *output, const char *ss, size_t outputSize);
// Every 'E' becomes the small exponent letter.
char *smallE(char *output, const char *ss, size_t outputSize);
// A coordinate label holding "nan" becomes "(NaN" or ";NaN)".
void  nanCheck(char *s02);
// itemName + numStr (at most 127 bytes) narrower than max_width pixels.
bool  checkWidthWithPrefix(const char *itemName, const char *numStr, int16_t max_width);
// Trailing zeros of the mantissa and leading zeros of the exponent removed,
// 'e' written 'E'.
void  cleanupTrailingZeros(char *str);
