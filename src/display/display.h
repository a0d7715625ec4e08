// Values as display text: the display settings, the radix mark and digit
// grouping, the power-of-ten, superscript, subscript and prefix writers,
// the real formatter that rounds, groups, limits and fits a value to a
// pixel width, and the texts of complex numbers, short and long integers,
// dates, times and matrices.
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

#include "core/calculatorSettings.h"
#include "core/decimalLayer.h"
#include "core/flags.h"
#include "core/longIntegerType.h"
#include "core/typeDefinitions.h"
#include "core/fonts.h"

#include <cstdint>

// ---------------------------------------------------------------------------
// Display settings
// ---------------------------------------------------------------------------

#define DISPLAY_VALUE_LEN         80   // bytes of displayValueX

// The plain copy of the value shown (rule 3 above).
extern char     displayValueX[DISPLAY_VALUE_LEN];
extern bool     updateDisplayValueX;

// Puts every setting above back to its reset value, empties displayValueX
// and clears updateDisplayValueX. Called by the calculator reset.
void resetDisplaySettings(void);

// Classic display (displayIsClassic, core/calculatorSettings.h).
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

#define REAL_TEXT_LENGTH     256                          // the longest real text with its terminator
#define COMPLEX_TEXT_LENGTH  (2 * REAL_TEXT_LENGTH + 32)  // both parts of a complex text and what joins them

// Appends the plain ASCII form of a working real rounded to 34 digits ('-',
// digits, '.', 'e' and the exponent) to displayValueX.
void appendRealToPlainCopy(const real_t *value);

// One attempt with the current settings: real34 as text into displayString
// (at most 255 bytes). A value that is a simple multiple of a known constant
// is first offered to the irrational-fraction text (irrationalFractions.h),
// which then writes the whole text. displayHasNDigits: the digits the line holds (ALL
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
// line holds 10 digits. tag: the register tag (amNone for a plain real;
// any other tag gives the angle text of angleText.h). The irrational-fraction
// form is tried once, not once per digit count.
// displayValueX is emptied before each try while updateDisplayValueX is
// set. The settings are restored before returning.
void real34ToDisplayString(const real34_t *real34, uint32_t tag, char *displayString, const font_t *font, int16_t maxWidth, int16_t displayHasNDigits,
                           bool limitExponent, bool frontSpace, irfracOption_t limitIrfrac);

// ---------------------------------------------------------------------------
// Settings of the integer, time and date texts
// ---------------------------------------------------------------------------


// The digit characters of every base.
extern const char  baseDigits[63];

// The font in which the last short-integer or base text fits; the caller
// draws that text in it.
extern const font_t *fontForShortInteger;

// ---------------------------------------------------------------------------
// Complex numbers as display text
// ---------------------------------------------------------------------------

// Inserts prefix in front of dest (which has room for it); a null prefix or
// one of more than 20 bytes inserts nothing.
void strPrepend(char *dest, const char *prefix);

// One attempt: the complex number as real and imaginary part, or with
// tagPolar as magnitude and angle in the mode tagAngle (amNone: the current
// angular mode), the angle with its unit. Each part is formatted in a
// buffer of its own; displayString needs COMPLEX_TEXT_LENGTH bytes. The
// plain copy gets "<re>i<im>" or "<magnitude>j<angle>".
void complex34ToDisplayString2(const complex34_t *complex34, char *displayString, int16_t displayHasNDigits, bool limitExponent, bool frontSpace,
                               uint16_t tagAngle, bool tagPolar, irfracOption_t limitIrfrac);

// As real34ToDisplayString for a complex number: formats, and while the
// text is wider than maxWidth pixels of font drops digits (several at once
// when far too wide), SCI, ENG, SIG and UNIT turning into ALL below 3
// digits. The settings are restored before returning.
void complex34ToDisplayString(const complex34_t *complex34, char *displayString, const font_t *font, int16_t maxWidth, int16_t displayHasNDigits,
                              bool limitExponent, bool frontSpace, irfracOption_t limitIrfrac, uint16_t tagAngle, bool tagPolar);

// ---------------------------------------------------------------------------
// Short integers as display text
// ---------------------------------------------------------------------------

// Appends the base as a subscript: STD_BASE_2 .. STD_BASE_16, and two
// subscript digits above 16.
void addBaseNumber(char *displayString, uint32_t base);

// The short integer in regist as the X line shows it: digits of its base
// (baseOverride 0), of baseOverride 2..16, or the BCD view (baseOverride 1),
// the sign by the sign mode, digit groups, leading zeros with FLAG_LEAD0,
// the base subscript. displayString needs 256 bytes plus twice the longest
// text (pass tmpString or a buffer of like size). With determineFont the
// numeric font is tried first; sets fontForShortInteger.
// A text too wide for every font becomes a fixed message.
void shortIntegerToDisplayString(calcRegister_t regist, char *displayString, bool determineFont, uint8_t baseOverride);

// The long integer in regist in the base dispBase with its subscript, for
// the base lines above X; empty when dispBase is below 2. The font is
// chosen for width pixels (determineFont and baseOverride are not used)
// and goes to fontForShortInteger.
void longIntegerToHexDisplayString(calcRegister_t regist, char *displayString, bool determineFont, uint8_t baseOverride, int32_t width);

// ---------------------------------------------------------------------------
// Long integers as display text
// ---------------------------------------------------------------------------

// The plain decimal text of lgInt ("0", a leading "-", no grouping) into str
// of strLen bytes. A buffer too small opens the bug screen and leaves "0"
// ("-" for a negative value).
void longIntegerToAllocatedString(const longInteger_t lgInt, char *str, int32_t strLen);

// Inserts the integer group separators into a text of an optional "-" and
// decimal digits, in place (the text has room for them).
void insertSepsIntoIntegerText(char *displayString);

// The long integer as display text: grouped digits fitted to max_Width
// pixels (8 fewer for a value that is not negative), or, when too wide,
// whole groups cut from the end, the rest rounded and the power of ten of
// the cut appended. maxExp: about the most digits converted. lgInt is
// divided in place (pass a copy). strLg: the size of displayString.
void longIntegerToDisplayString(longInteger_t lgInt, char *displayString, int32_t strLg, int16_t max_Width, int16_t maxExp, bool allowLARGELI);

// longIntegerToDisplayString of the long integer in regist.
void longIntegerRegisterToDisplayString(calcRegister_t regist, char *displayString, int32_t strLg, int16_t max_Width, int16_t maxExp, bool allowLARGELI);

// A working real (any real_t layout) as SCI text with at most
// digitsToDisplay digits after the first; bcd is scratch of maxDigits bytes
// (at least the digits of work plus 3).
void realSCIToDisplayString(const real_t *work, char *displayString, int16_t digitsToDisplay, bool frontSpace, uint8_t *bcd, int16_t maxDigits);

// The long integer in regist shown as a real number fitted to maxWidth
// pixels; with a nonzero minimum a magnitude below it keeps the plain
// decimal text. removeTrailingRadix drops a radix mark that ends the text.
void longIntegerRegisterToRealDisplayString(calcRegister_t regist, char *displayString, int32_t strLg, int16_t maxWidth, int32_t minimum,
                                            bool removeTrailingRadix);

// ---------------------------------------------------------------------------
// Dates and times as display text
// ---------------------------------------------------------------------------

// The date in regist in the order of FLAG_DMY / FLAG_MDY / year first.
void dateToDisplayString(calcRegister_t regist, char *displayString);

// The time in regist under TDISP and FLAG_TDM24; ignoreTDisp shows every
// digit without rounding and without the length limit.
void timeToDisplayString(calcRegister_t regist, char *displayString, bool ignoreTDisp);

// ---------------------------------------------------------------------------
// Matrix and vector summaries
// ---------------------------------------------------------------------------

// "[2D Vector]", "[3D Vector]" (with a hair space and a superscript p, s or
// c for polar, spherical or cylindrical vectors) or "[r×c Matrix]".
void real34MatrixToDisplayString(calcRegister_t regist, char *displayString);
// "[r×c ℂ Matrix]".
void complex34MatrixToDisplayString(calcRegister_t regist, char *displayString);
