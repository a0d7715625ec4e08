// Reals as display text: the display settings, the radix mark and digit
// grouping, the power-of-ten, superscript, subscript and prefix writers,
// and the real formatter that rounds, groups, limits and fits a value to a
// pixel width.
//
// Texts are in the calculator's character set (see core/charString.h). The
// byte 0x01 is a filler: measuring and drawing skip it; separators and
// radix marks of one byte are padded with it to two bytes.
//
// Rules of this file
//  1. Formatters write into buffers the caller provides and never raise an
//     error: overflows, underflows, infinities and NaN have texts of their
//     own.
//  2. Formatters read the display settings directly. The width-fitting
//     formatter lowers displayFormatDigits (or the digit count of ALL and
//     SIG) while it retries and puts every setting back before it returns.
//  3. While updateDisplayValueX is set, every formatted real also appends
//     its plain ASCII copy to displayValueX: an optional '-', the digits as
//     shown, '.' for the radix mark, and 'e' with the decimal exponent when
//     a power of ten is shown; no separators, no glyphs. ROUND reads it.
#pragma once

#include "core/decimalLayer.h"
#include "core/flags.h"
#include "fonts.h"

#include <cstdint>

// ---------------------------------------------------------------------------
// Display settings
// ---------------------------------------------------------------------------

// Display formats (displayFormat)
#define DF_ALL  0
#define DF_FIX  1
#define DF_SCI  2
#define DF_ENG  3
#define DF_SF   4   // SIG: significant figures
#define DF_UN   5   // UNIT: engineering form with SI or binary prefixes

#define NUMBER_OF_DISPLAY_DIGITS  20   // digits of a stack line
#define DISPLAY_VALUE_LEN         80   // bytes of displayValueX

extern uint8_t  displayFormat;               // DF_ALL .. DF_UN; reset DF_ALL
extern uint8_t  displayFormatDigits;         // n of the format, 0..19; reset 3
extern int16_t  exponentLimit;               // RNG: largest exponent shown, 99..6145; reset 6145
extern int16_t  exponentHideLimit;           // HIDE: 0 off, else 12..99; reset 0
extern uint8_t  IrFractionsCurrentStatus;    // irrational-fraction display allowed now; reset 1

// Grouping and radix mark. The gap items are item numbers whose softmenu
// name is the glyph; 0 means no separator.
extern uint16_t gapItemLeft;                 // integer groups; reset ITM_SPACE_PUNCTUATION
extern uint16_t gapItemRight;                // fraction groups; reset ITM_SPACE_PUNCTUATION
extern uint16_t gapItemRadix;                // radix mark; reset ITM_PERIOD
extern uint8_t  grpGroupingLeft;             // digits per integer group, 0 none; reset 3
extern uint8_t  grpGroupingGr1Left;          // digits of the lowest integer group, 0 = grpGroupingLeft; reset 0
extern uint8_t  grpGroupingGr1LeftOverflow;  // leading digits that keep a one-digit-longer integer whole, 0 off; reset 0
extern uint8_t  grpGroupingRight;            // digits per fraction group, 0 none; reset 3

// The plain copy of the value shown (rule 3 above).
extern char     displayValueX[DISPLAY_VALUE_LEN];
extern bool     updateDisplayValueX;

// Puts every setting above back to its reset value, empties displayValueX
// and clears updateDisplayValueX. Called by the calculator reset.
void resetDisplaySettings(void);

// Classic display: SDIGS at most 16 (a stored 0 counts as 34), one stack
// line, RNG 99, typed numbers become reals, and the normal or number-entry
// mode.
bool displayIsClassic(void);
#define checkHP (displayIsClassic())

// SHOW is on screen: the normal mode with one of the SHOW informations.
bool showModeIsActive(void);
#define SHOWMODE (showModeIsActive())

// Working digits of the display roundings.
#define NUMBER_OF_DISPLAY_REAL_CONTEXT_DIGITS ((displayFormat == DF_ALL || getSystemFlag(FLAG_2TO10)) ? NUMBER_OF_DISPLAY_DIGITS + 1 : displayFormatDigits + 2)

// ---------------------------------------------------------------------------
// Radix mark and digit grouping
// ---------------------------------------------------------------------------

// Width of the lowest integer group, and of the group of a digit whose
// power of ten is p.
#define GROUPWIDTH_LEFT1  (grpGroupingGr1Left != 0 ? grpGroupingGr1Left : grpGroupingLeft)
#define GROUPWIDTH_(p)    ((p) >= 0 ? grpGroupingLeft : grpGroupingRight)

// The separator texts, always two bytes: a one-character separator is
// followed by a filler, gap item 0 gives two fillers. The radix text is
// the same for gapItemRadix. The texts live in static buffers rebuilt on
// every call.
const char *separatorLeft(void);
const char *separatorRight(void);
const char *radixText(void);
#define SEPARATOR_LEFT   (separatorLeft())
#define SEPARATOR_RIGHT  (separatorRight())
#define SEPARATOR_(p)    ((p) >= 0 ? separatorLeft() : separatorRight())

// The bytes a separator really takes where it is written at its own length:
// 0 for two fillers, 1 when the second byte is a filler, else 2.
int16_t separatorLength(const char *separator);

// Whether a fixed form with a non-negative exponent has a separator before
// the digit of power p; leadingDigit is the value's first digit (for the
// first-group overflow).
bool isSeparatorBefore(int32_t p, int32_t exponent, uint8_t leadingDigit);
#define IS_SEPARATOR_(p, exponent, leadingDigit) (isSeparatorBefore((p), (exponent), (leadingDigit)))

// Appends the radix mark at text + *index (one byte when its second byte is
// a filler, else two), terminates the text and moves *index past the mark.
void appendRadixMark(char *text, int16_t *index);

// ---------------------------------------------------------------------------
// Exponent, digit and prefix texts
// ---------------------------------------------------------------------------
// displayString addresses the end of the text being built; the plain-copy
// pointer (may be null: then no plain copy is written) the end of the plain
// copy. Each writer terminates both.

// SIprefixes[exponent + 30]: the SI prefix letter of a multiple of three
// from -30 to 30 (u for micro, written as STD_mu), spaces between.
extern const char SIprefixes[62];
// ITSIprefixes[exponent - 3]: the binary prefix letter (followed by 'i' in
// the text) for 3 to 21, spaces between.
extern const char ITSIprefixes[20];

// The multiplication sign (STD_CROSS with FLAG_MULTx, else STD_DOT), the
// "10" and the exponent in superscript; 'e' and the exponent in the plain
// copy. In number entry (nimMode) an exponent of 0 shows nothing after 10.
void exponentToDisplayString(int32_t exponent, char *displayString, char *displayValueString, bool nimMode);

// An integer in superscript digits followed by a hair space; with
// insertGap, magnitudes above 9999 get the integer separator after every
// grpGroupingLeft digits from the right.
void supNumberToDisplayString(int32_t supNumber, char *displayString, char *displayValueString, bool insertGap);

// An integer in subscript digits, no grouping, no hair space.
void subNumberToDisplayString(int32_t subNumber, char *displayString, char *displayValueString);

// The scientific text from the start of displayString: bcd holds 37
// digits (index 0 a spare for a carry, the coefficient in 1..34, zeros in
// 35 and 36), firstDigit..lastDigit the significant ones (numDigits of
// them), exponent the power of the first. Rounds half up at digitToRound,
// writes the sign (or a space with frontSpace), the leading digit, the
// radix mark and digitsToDisplay fraction digits, grouped, and the power
// of ten unless the exponent is 0. bcd is changed by the rounding. With
// updateDisplayValue the plain copy is appended to displayValue, a buffer
// of DISPLAY_VALUE_LEN bytes.
void emitSciDigits(uint8_t *bcd, int16_t firstDigit, int16_t lastDigit, int16_t numDigits, int32_t exponent, bool sign, int16_t digitToRound,
                   int16_t digitsToDisplay, bool frontSpace, char *displayString, char *displayValue, bool updateDisplayValue);

// The UNIT tail: a space and the SI prefix (-15..15, -30..30 with
// FLAG_PFX_ALL) when neither flag2To10 nor FLAG_2TO10 is set, a space and
// the binary prefix (3..15, 3..21 with FLAG_PFX_ALL) when flag2To10 is
// set; 'e' and the exponent in the plain copy. Without a prefix, the
// power-of-ten tail.
void exponentToUnitDisplayString(int32_t exponent, bool flag2To10, char *displayString, char *displayValueString, bool nimMode);

// ---------------------------------------------------------------------------
// Reals as display text
// ---------------------------------------------------------------------------

typedef enum {
  NOIRFRAC    = 0,
  LIMITIRFRAC = 1,
  LIGHTIRFRAC = 2,
  FULLIRFRAC  = 3
} irfracOption_t;

// One attempt with the current settings: real34 as text into displayString
// (at most 255 bytes). displayHasNDigits: the digits the line holds (ALL
// keeps at most that many); limitExponent: apply RNG and HIDE; noFix: no
// fixed forms; frontSpace: a space before a positive value; limitIrfrac:
// how far the irrational-fraction form may go. The plain copy is appended
// to displayValueX (not emptied first) while updateDisplayValueX is set.
void real34ToDisplayString2(const real34_t *real34, char *displayString, int16_t displayHasNDigits, bool limitExponent, bool noFix, bool frontSpace,
                            irfracOption_t limitIrfrac);

// The real as display text fitted to maxWidth pixels of font (measured with
// the empty columns at both ends): formats, and while the text is too wide
// retries with one digit fewer (displayFormatDigits in FIX, SCI, ENG and
// UNIT down to 0, displayHasNDigits in ALL and SIG down to 2). The last
// text is kept even when it is still too wide. In program entry the value
// is shown in ALL without FLAG_ENGOVR; in SIG with the classic display the
// line holds 10 digits. tag: the register tag (amNone for a plain real).
// displayValueX is emptied before each try while updateDisplayValueX is
// set. The settings are restored before returning.
void real34ToDisplayString(const real34_t *real34, uint32_t tag, char *displayString, const font_t *font, int16_t maxWidth, int16_t displayHasNDigits,
                           bool limitExponent, bool frontSpace, irfracOption_t limitIrfrac);
