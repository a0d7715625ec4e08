// Rounding: the user's rounding mode, rounding of working reals to
// significant digits and to decimal places, and the items ROUND, ROUNDI,
// RSD and RDP with their per-type handlers.
//
// Rules of this file
//  1. Every rounding here goes through realToIntegralValue (or
//     real34ToIntegralValue) with roundingModeTable[roundingMode], whatever
//     rounding the working context carries.
//  2. Scaling by powers of ten changes the exponent only: no rounding
//     takes place besides the one to an integer.
//  3. The item frames save last X, run the handler of X's data type and
//     leave the result in X; the result adjustment is run by the frame once
//     it exists (see fnRound).
#pragma once

#include "core/decimalLayer.h"
#include "core/typeDefinitions.h"

#include <cstddef>
#include <cstdint>

// Rounding modes (RMODE), indexes of roundingModeTable
#define RM_HALF_EVEN 0   // nearest, ties to the even digit
#define RM_HALF_UP   1   // nearest, ties away from zero
#define RM_HALF_DOWN 2   // nearest, ties toward zero
#define RM_UP        3   // away from zero
#define RM_DOWN      4   // toward zero
#define RM_CEIL      5   // toward plus infinity
#define RM_FLOOR     6   // toward minus infinity
#define NUMBER_OF_ROUNDING_MODES 7

extern uint8_t roundingMode;   // RM_HALF_EVEN .. RM_FLOOR; reset value RM_HALF_EVEN
extern const enum rounding roundingModeTable[NUMBER_OF_ROUNDING_MODES];

// The decimal library's rounding for roundingMode (half-even for a value
// outside the table).
enum rounding currentRoundingMode(void);

/* ---------------------------------------------------------------------- */
/* roundToSignificantDigits: destination = source rounded to `digits`     */
/* significant digits in the rounding mode. Zero, infinities and NaN are  */
/* copied unchanged; a value of at most `digits` digits is unchanged; a   */
/* carry gives the next power of ten with its trailing zeros (9.96 to two */
/* digits is 10.0). source and destination may be the same; destination  */
/* needs room for the digits of source plus one. The context only gives   */
/* the working precision and receives the status of the rounding.         */
/* ---------------------------------------------------------------------- */
void roundToSignificantDigits(const real_t *source, real_t *destination, uint16_t digits, realContext_t *realContext);

/* ---------------------------------------------------------------------- */
/* roundToDecimalPlace: destination = source rounded to `digits` decimal  */
/* places in the rounding mode; zero, infinities and NaN copied; a value  */
/* whose last digit stands at or before the 10^-digits place unchanged.   */
/* ---------------------------------------------------------------------- */
void roundToDecimalPlace(const real_t *source, real_t *destination, uint16_t digits, realContext_t *realContext);

/* ---------------------------------------------------------------------- */
/* senaryDigitToDecimal: val = its integer part k replaced by k * 100/60  */
/* truncated toward zero, its fraction kept. decimalDigitToSenary: k by   */
/* k * 60/100 rounded away from zero. With pre_grouped only the last      */
/* digit of k is transformed and the rest of k kept. Quotients in         */
/* realContext. Applied twice around a division by ten, they turn seconds */
/* into a number whose digits after the point are tens of minutes,        */
/* minutes, tens of seconds and seconds (1:32:33 is 1.5253) and back.     */
/* ---------------------------------------------------------------------- */
void senaryDigitToDecimal(bool pre_grouped, real_t *val, realContext_t *realContext);
void decimalDigitToSenary(bool pre_grouped, real_t *val, realContext_t *realContext);

// ---------------------------------------------------------------------------
// ROUND: reading back the value the display shows
// ---------------------------------------------------------------------------

// The plain text of a shown value holds at most this many characters.
#define SHOWN_VALUE_TEXT_LENGTH 80

// The real a display text stands for: decimal text ("-", digits, ".", an
// "e" exponent; "9e9999" overflows to an infinity), or with fractionMode a
// fraction "I N/D" or "N/D" with an optional "-", I, N and D read as
// unsigned 64-bit integers and the value I + N/D formed in 34 digits. A
// fraction text without "/" is read as decimal text. Answers false, and
// leaves *value alone, for an empty or unreadable text. At most
// SHOWN_VALUE_TEXT_LENGTH characters are read.
bool shownTextToReal34(const char *text, bool fractionMode, real34_t *value);
// Splits the display text of a complex at its first "i" (rectangular,
// *polar false) or, when there is none, its first "j" (polar: magnitude and
// angle in the unit shown). first and second receive the two texts, each
// of size bytes. Answers false when there is no separator or a part does
// not fit.
bool splitShownComplexText(const char *text, char *first, size_t firstSize, char *second, size_t secondSize, bool *polar);
// A complex shown in rectangular form, both parts read as 34-digit reals.
// Answers false (and leaves *value alone) for a polar or unreadable text.
bool shownTextToRectangularComplex34(const char *text, complex34_t *value);

// ---------------------------------------------------------------------------
// Items and their per-type handlers (indexed by the data type of X)
// ---------------------------------------------------------------------------

void fnRound(uint16_t unusedButMandatoryParameter);   // ROUND
void fnRoundi(uint16_t unusedButMandatoryParameter);  // ROUNDI
void fnRsd(uint16_t digits);                          // RSD 1..34
void fnRdp(uint16_t digits);                          // RDP 0..99

extern void (* const Round[NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS])(void);
extern void (* const Roundi[NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS])(void);
extern void (* const Rsd[NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS])(uint16_t);
extern void (* const Rdp[NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS])(uint16_t);

// ROUND of a date: to the noon of the nearest day in the rounding mode.
void roundDate(void);
void roundReal(void);
void roundCplx(void);
void roundTime(void);
void roundRema(void);
void roundCxma(void);
void roundiRema(void);
void rsdRema(uint16_t digits);
void rsdCxma(uint16_t digits);
void rdpRema(uint16_t digits);
void rdpCxma(uint16_t digits);
// ROUNDI of a real: the nearest long integer, ties away from zero in every
// rounding mode. NaN and infinities raise ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN;
// a value whose integer would need more than 3328 bits raises
// ERROR_OVERFLOW_PLUS_INF or ERROR_OVERFLOW_MINUS_INF.
void roundiReal(void);
// RSD and RDP of a real (tag kept), of a complex (both parts; stored
// untagged) and of a time (by its hours, minutes and seconds digits).
void rsdReal(uint16_t digits);
void rsdCplx(uint16_t digits);
void rsdTime(uint16_t digits);
void rdpReal(uint16_t digits);
void rdpCplx(uint16_t digits);
void rdpTime(uint16_t digits);
// The type errors: ERROR_INVALID_DATA_TYPE_FOR_OP for X.
void roundError(void);
void roundiError(void);
void rsdError(uint16_t unusedButMandatoryParameter);
void rdpError(uint16_t unusedButMandatoryParameter);
