// Angles as display text: a real tagged with an angular mode as its number
// followed by the glyph of its unit, or in the degrees-minutes-seconds mode
// as degrees, minutes, seconds and hundredths of a second.
#pragma once

#include "core/decimalLayer.h"
#include "display/display.h"

#include <cstdint>

// The angle angle34, in the unit of its mode (degrees for amDMS), as text
// into displayString (at most 255 bytes). modeIn is the register tag; its
// low four bits count. The other arguments are those of
// real34ToDisplayString2. The number is written by the real formatter (for
// amSecond never in a fixed form); then comes the unit: STD_SUP_BOLD_r,
// STD_SUP_BOLD_g, STD_DEGREE, STD_SUP_pir or "s". A mode outside these
// appends "?" and opens the fault screen.
//
// amDMS: the sign ('-' or a space, whatever frontSpace says), the whole
// degrees, STD_DEGREE, the minutes (a space before a single digit),
// STD_RIGHT_SINGLE_QUOTE, the seconds (a space before a single digit), the
// radix mark, two digits of hundredths and STD_RIGHT_DOUBLE_QUOTE; the
// hundredths are truncated and carry into the seconds, minutes and degrees.
// Its plain copy is the value shown, in degrees (D + M/60 + (S + H/100)/3600
// to 34 digits). NaN and infinities show their real text and the degree
// sign.
void angle34ToDisplayString2(const real34_t *angle34, uint8_t modeIn, char *displayString, int16_t displayHasNDigits, bool limitExponent, bool frontSpace,
                             irfracOption_t limitIrfrac);

