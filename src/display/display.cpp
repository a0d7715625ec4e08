// Reals as display text.
//
// Rules of this file
//  1. The digits of a value sit in a 37-byte array: index 0 is a spare zero
//     that takes a carry out of the leading digit, 1..34 hold the 34 digits
//     of the decimal128 coefficient right-aligned, 35 and 36 stay zero so
//     that the digit after the last one can always be read. Digits are
//     addressed by index; the power of ten of index i is
//     exponent - (i - firstDigit).
//  2. Every rounding of the display is half up on those digits, after the
//     roundings of the value itself (SIG, classic display), which follow
//     the user's rounding mode or the working context.
//  3. After a rounding every digit behind the rounding position is zero, so
//     nothing later rounds twice and padding zeros come for free.
//  4. The plain copy never takes more than DISPLAY_VALUE_LEN - 1 bytes.
#include "display/display.h"
#include "core/entryState.h"
#include "display/angleText.h"
#include "display/irrationalFractions.h"

#include "core/charString.h"
#include "core/error.h"
#include "core/glyphNames.h"
#include "core/items.h"
#include "core/longIntegerRegisters.h"
#include "core/registers.h"
#include "core/stack.h"
#include "mathematics/angles.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/complexKernels.h"
#include "mathematics/dateTime.h"
#include "mathematics/rounding.h"
#include "mathematics/shortIntegers.h"
#include "core/presentation.h"
#include "core/temporaryInformation.h"
#include "core/textWidth.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Stands for "no byte here" in the two-byte texts of separators and the radix mark.
// separatorLength counts it as absent, so a text of two fillers has length 0. It also overwrites a
// sign or an almost-equal glyph in finished text where the bytes behind must not move.
#define FILLER '\x01'

// Plain copy of the number on display: '.' as radix mark, no separators, the exponent after 'e'.
// The real and complex formatters append to it, so it has to be emptied before each fresh attempt;
// longIntegerToDisplayString overwrites it instead.
char     displayValueX[DISPLAY_VALUE_LEN];
// While this is false the formatters below pass a null plain pointer or skip the copy, so
// displayValueX keeps whatever it held before.
bool     updateDisplayValueX        = false;

//                                   -30      -15        0        15       30
const char SIprefixes[62]   = "q  r  y  z  a  f  p  n  u  m     k  M  G  T  P  E  Z  Y  R  Q";
// Indexed by exponent - 3 for the exponents 3 to 21, with the letters three places apart: exponent
// 9 reads index 6, 'G'. The places between hold spaces, so an exponent that is no multiple of
// three finds no letter.
const char ITSIprefixes[20] = "K  M  G  T  P  E  Z";
// The sizes count the closing zero: 61 characters serve the exponents -30 to 30 and 19 characters
// serve 3 to 21. A letter added or a space lost would shift the letters behind it to wrong
// exponents.
static_assert(sizeof(SIprefixes) == 62 && sizeof(ITSIprefixes) == 20, "prefix tables");

void resetDisplaySettings(void) {
  displayFormat              = DISPLAY_FORMAT_AT_RESET;
  displayFormatDigits        = DISPLAY_FORMAT_DIGITS_AT_RESET;
  // One above 6144, the largest exponent of a decimal128, so no finite value counts as too large.
  // At the small end values below 1e-6145 are still shown as almost zero when the caller limits
  // the exponent.
  exponentLimit              = 6145;
  // Zero switches the hiding of small values off; real34ToDisplayString2 tests for it before it
  // compares exponents.
  exponentHideLimit          = 0;
  IrFractionsCurrentStatus   = IR_FRACTIONS_STATUS_AT_RESET;
  gapItemLeft                = ITM_SPACE_PUNCTUATION;
  gapItemRight               = ITM_SPACE_PUNCTUATION;
  gapItemRadix               = ITM_PERIOD;
  grpGroupingLeft            = 3;
  // Zero makes the lowest integer group as wide as the others, and a zero overflow digit below
  // switches off the exception for numbers one digit longer than that group.
  grpGroupingGr1Left         = 0;
  grpGroupingGr1LeftOverflow = 0;
  grpGroupingRight           = 3;
  displayValueX[0]           = 0;
  updateDisplayValueX        = false;
  bcdDisplaySign             = BCD_DISPLAY_SIGN_AT_RESET;
  // Below 2 there is no extra base to show: longIntegerToHexDisplayString then returns an empty
  // text.
  dispBase                   = 0;
  timeDisplayFormatDigits    = 0;
}

bool showModeIsActive(void) {
  return calcMode == CM_NORMAL && showInformationShown();
}

// ---------------------------------------------------------------------------
// Radix mark and digit grouping
// ---------------------------------------------------------------------------

namespace {

// An item number past the table gives an empty name instead of a read behind its end. The empty
// name then becomes "no separator" in separatorText and '.' in radixText.
const char *softmenuNameOfItem(uint16_t item) {
  return item < NUMBER_OF_ITEMS ? indexOfItems[item].itemSoftmenuName : "";
}

bool isOneCharacterSeparator(char c) {
  return c == ',' || c == '.' || c == '\'' || c == '_';
}

// The two-byte text of a separator item. A fraction separator also pads a
// two-byte name whose first byte is one of the one-character separators.
void separatorText(uint16_t gapItem, bool fractionSide, char *text) {
  const char *name = softmenuNameOfItem(gapItem);
  const size_t length = strlen(name);
  // Item 0 means that no separator is wanted. It gives the same two fillers as an item without a
  // name, and separatorLength reports 0 for both.
  if(gapItem == 0 || length == 0) {
    text[0] = FILLER;
    text[1] = FILLER;
  }
  else if(length == 1 || (isOneCharacterSeparator(name[0]) && (length == 1 || (fractionSide && length == 2)))) {
    text[0] = name[0];
    text[1] = FILLER;
  }
  else {
    text[0] = name[0];
    text[1] = name[1];
  }
  text[2] = 0;
}

// The remainder in 0..w-1 also for a negative m, where % alone takes the sign of m: for m = -4 and
// w = 3 the steps are -1, 2, 2. The positions behind the radix mark are negative, so the grouping
// tests depend on it. w must not be zero; the callers test the group width first.
int32_t floorMod(int32_t m, int32_t w) {
  return ((m % w) + w) % w;
}

} // namespace

// The text lives in a static buffer that the next call overwrites. Left separator, right separator
// and radix mark have a buffer each, so a caller may hold one of each at the same time, but must
// not free or keep them across a change of settings.
const char *separatorLeft(void) {
  static char text[3];
  separatorText(gapItemLeft, false, text);
  return text;
}

const char *separatorRight(void) {
  static char text[3];
  separatorText(gapItemRight, true, text);
  return text;
}

const char *radixText(void) {
  static char text[3];
  const char *name = softmenuNameOfItem(gapItemRadix);
  const size_t length = strlen(name);
  // Unlike a separator, the radix mark has a fallback: without a name it is '.', so a formatted
  // number does not lose the border between its integer and fraction digits.
  if(length == 0) {
    text[0] = '.';
    text[1] = FILLER;
  }
  else if(length <= 2 && (name[0] == ',' || name[0] == '.')) {
    text[0] = name[0];
    text[1] = FILLER;
  }
  else if(length == 1) {
    text[0] = name[0];
    text[1] = FILLER;
  }
  else {
    text[0] = name[0];
    text[1] = name[1];
  }
  text[2] = 0;
  return text;
}

// Bytes that a separator really takes: 0 for two fillers, 1 when only the second is a filler, 2
// for a glyph. Callers that copy this many bytes keep fillers out of their text.
int16_t separatorLength(const char *separator) {
  if(separator[0] == FILLER) {
    return 0;
  }
  return separator[1] == FILLER ? 1 : 2;
}

// Tells whether a separator goes in front of the digit with power of ten p, where exponent is the
// power of the leading digit. Nothing goes before the leading digit, and nothing before p = -1,
// where the radix mark already stands.
bool isSeparatorBefore(int32_t p, int32_t exponent, uint8_t leadingDigit) {
  if(p == exponent || p == -1) {
    return false;
  }
  const int32_t width = GROUPWIDTH_(p);
  if(width == 0) {
    return false;
  }
  const int32_t width1 = GROUPWIDTH_LEFT1;
  // The border above the lowest group. With a lowest group of 3 and an overflow digit of 1, 1234
  // has exponent 3 and leading digit 1 and stays whole, while 2345 is split as 2 345. Longer
  // numbers have another exponent and are split here as usual.
  if(p + 1 == width1) {
    // An integer part one digit longer than the lowest group stays whole
    // when its leading digit is small enough.
    return !(grpGroupingGr1LeftOverflow != 0 && exponent == width1 && leadingDigit <= grpGroupingGr1LeftOverflow);
  }
  // Higher groups are counted from the top of the lowest one. With widths of 3, p = 5 gives (5 -
  // 3) mod 3 = 2 and so a separator; together with the one at p = 2 this writes 1 234 567.
  if(p >= width1) {
    return floorMod(p - width1, width) == width - 1;
  }
  // Fraction digits are counted from the radix mark to the right: with width 3, p = -4 gives 2 and
  // a separator, so the fourth decimal starts a new group. p = -1 would match too, which is why it
  // was turned away at the top.
  if(p < 0) {
    return floorMod(p, width) == width - 1;
  }
  return false;
}

// index is the place of the next byte and moves on by one or two. The text is closed with a zero
// again, because other helpers find its end with strlen.
void appendRadixMark(char *text, int16_t *index) {
  const char *radix = radixText();
  text[(*index)++] = radix[0];
  if(radix[1] != FILLER) {
    text[(*index)++] = radix[1];
  }
  text[*index] = 0;
}

// ---------------------------------------------------------------------------
// Exponent, digit and prefix texts
// ---------------------------------------------------------------------------

void exponentToDisplayString(int32_t exponent, char *displayString, char *displayValueString, bool nimMode) {
  strcpy(displayString, getSystemFlag(FLAG_MULTx) ? STD_CROSS : STD_DOT);
  strcat(displayString, STD_SUB_10);
  if(displayValueString != nullptr) {
    *(displayValueString++) = 'e';
    *displayValueString = 0;
  }
  // A number still being typed may have no exponent digits yet. The display text then ends after
  // the base and the plain copy after the bare 'e'.
  if(nimMode && exponent == 0) {
    return;
  }
  // The digits go behind the glyphs just written. The plain pointer was already moved past the
  // 'e', so the sprintf in the callee does not overwrite it.
  supNumberToDisplayString(exponent, displayString + strlen(displayString), displayValueString, false);
}

namespace {

// Writes the magnitude as two-byte digits base0 + digit; with a group width,
// the separator goes after every `group` digits from the right where more
// digits follow.
char *writeSmallDigits(char *text, int64_t magnitude, uint8_t secondByte0, uint8_t firstByte, int32_t group, const char *separator) {
  char digits[20];
  int length = 0;
  // Digits come out lowest first and are written in reverse below. The do loop gives 0 its one
  // digit. The magnitude must not be negative, so both callers write the sign and negate
  // beforehand; 20 places hold the 19 digits of the largest int64_t.
  do {
    digits[length++] = (char)(magnitude % 10);
    magnitude /= 10;
  } while(magnitude != 0);

  for(int i = length - 1; i >= 0; i--) {
    *(text++) = (char)firstByte;
    *(text++) = (char)(secondByte0 + digits[i]);
    // i is the number of digits still to come. For 12345 with a group of 3 the separator follows
    // the digit at i = 3, which gives 12 345; at i = 0 there is none, so the text does not end in
    // a separator.
    if(group > 0 && i > 0 && i % group == 0) {
      const int16_t separatorBytes = separatorLength(separator);
      for(int16_t b = 0; b < separatorBytes; b++) {
        *(text++) = separator[b];
      }
    }
  }
  *text = 0;
  // The end of the text is returned rather than its start, so that the caller can append without
  // searching for it.
  return text;
}

} // namespace

void supNumberToDisplayString(int32_t supNumber, char *displayString, char *displayValueString, bool insertGap) {
  if(displayValueString != nullptr) {
    sprintf(displayValueString, "%" PRId32, supNumber);
  }
  // Held in 64 bits because the magnitude of the smallest int32_t does not fit in 32: negating it
  // there would overflow.
  int64_t magnitude = supNumber;
  char *text = displayString;
  *text = 0;
  if(magnitude < 0) {
    text = stringAppend(text, STD_SUP_MINUS);
    magnitude = -magnitude;
  }
  // Numbers up to 9999 stay ungrouped even when a gap is asked for.
  const bool grouped = insertGap && magnitude > 9999 && grpGroupingLeft != 0 && gapItemLeft != 0;
  text = writeSmallDigits(text, magnitude, 0x60, 0xa1, grouped ? grpGroupingLeft : 0, separatorLeft());
  // Ends the superscript with a hair space. complex34ToDisplayString2 looks for this glyph at the
  // end of the first part and adds its own only when it is missing.
  stringAppend(text, STD_SPACE_HAIR);
}

void subNumberToDisplayString(int32_t subNumber, char *displayString, char *displayValueString) {
  if(displayValueString != nullptr) {
    sprintf(displayValueString, "%" PRId32, subNumber);
  }
  int64_t magnitude = subNumber;
  char *text = displayString;
  *text = 0;
  if(magnitude < 0) {
    text = stringAppend(text, STD_SUB_MINUS);
    magnitude = -magnitude;
  }
  writeSmallDigits(text, magnitude, 0x80, 0xa0, 0, nullptr);
}

// Writes a power of ten as a unit prefix where the tables have one and falls back to
// exponentToDisplayString elsewhere. The exponent has to be a multiple of three: the tables hold
// spaces in between, and a space would count as a found prefix.
void exponentToUnitDisplayString(int32_t exponent, bool flag2To10, char *displayString, char *displayValueString, bool nimMode) {
  const bool allPrefixes = getSystemFlag(FLAG_PFX_ALL);
  char prefix[4] = "";
  // Decimal prefixes are used when binary ones are switched off altogether. If FLAG_2TO10 is set
  // but this value was not scaled by a power of 1024, neither branch applies and the power of ten
  // is written, so a decimal prefix is not mistaken for a binary one.
  if(!flag2To10 && !getSystemFlag(FLAG_2TO10)) {
    const int32_t limit = allPrefixes ? 30 : 15;
    if(exponent >= -limit && exponent <= limit) {
      // The table holds a plain 'u' at this place; the display gets the real glyph, which takes
      // more than one byte and so cannot sit in a table of single characters.
      if(exponent == -6) {
        strcpy(prefix, STD_mu);
      }
      else {
        // The table starts at -30: exponent -9 reads index 21, 'n', and exponent 3 reads index 33,
        // 'k'.
        prefix[0] = SIprefixes[exponent + 30];
        prefix[1] = 0;
      }
    }
  }
  else if(flag2To10) {
    // The limits 15 and 21 belong to the powers 5 and 7 of 1024 that real34ToDisplayString2
    // accepts. A change on one side needs the same change on the other, or a scaled mantissa would
    // lose its prefix.
    const int32_t limit = allPrefixes ? 21 : 15;
    if(exponent >= 3 && exponent <= limit) {
      prefix[0] = ITSIprefixes[exponent - 3];
      prefix[1] = 'i';
      prefix[2] = 0;
    }
  }

  if(prefix[0] != 0) {
    displayString[0] = ' ';
    strcpy(displayString + 1, prefix);
    // The plain copy names the power of ten instead of the prefix letter, so that it stays
    // readable as a number.
    if(displayValueString != nullptr) {
      sprintf(displayValueString, "e%" PRId32, exponent);
    }
  }
  else {
    exponentToDisplayString(exponent, displayString, displayValueString, nimMode);
  }
}

namespace {

// Appends to a plain copy of DISPLAY_VALUE_LEN bytes (rule 4); nothing for
// a null copy.
void plainAppend(char *plain, const char *text) {
  if(plain == nullptr) {
    return;
  }
  size_t used = strnlen(plain, DISPLAY_VALUE_LEN - 1);
  // Text past the last free byte is dropped without notice, and the byte after it is kept for the
  // closing zero. The copy must already be terminated on entry, since its length decides where the
  // new text goes.
  while(*text != 0 && used < DISPLAY_VALUE_LEN - 1) {
    plain[used++] = *(text++);
  }
  plain[used] = 0;
}

// Appends a number written by the decimal library (E+5, E-5) to the plain
// copy, with its exponent as e5, e-5.
void plainAppendNumber(const char *text) {
  char plain[REAL_STRING_LENGTH];
  size_t out = 0;
  for(size_t i = 0; text[i] != 0 && out < sizeof(plain) - 1; i++) {
    if(text[i] == 'E') {
      plain[out++] = 'e';
      if(text[i + 1] == '+') {
        i++;
      }
    }
    else {
      plain[out++] = text[i];
    }
  }
  plain[out] = 0;
  // Writes to displayValueX without a look at updateDisplayValueX; whether a plain copy is wanted
  // has to be settled by the caller.
  plainAppend(displayValueX, plain);
}

void plainAppendChar(char *plain, char c) {
  const char text[2] = {c, 0};
  plainAppend(plain, text);
}

// index stands on the closing zero before and after the call. Helpers that work with strlen may
// therefore take over between two calls, as appendPowerOfTen does.
void textAppendChar(char *text, int16_t *index, char c) {
  text[(*index)++] = c;
  text[*index] = 0;
}

void textAppendBytes(char *text, int16_t *index, const char *bytes, int16_t count) {
  for(int16_t i = 0; i < count; i++) {
    text[(*index)++] = bytes[i];
  }
  text[*index] = 0;
}

// A fraction separator at its own length, before the fraction digit
// `place` (1 = the first after the radix mark) of a scientific or
// engineering mantissa.
void sciFractionSeparator(char *text, int16_t *index, int32_t place) {
  // With groups of 3 the places 4, 7, 10 and so on match: for place 4, -4 mod 3 is 2. Place 1
  // would match as well and is shut out by place > 1, since the radix mark stands there. The test
  // for a zero width comes before floorMod divides by it.
  if(place > 1 && grpGroupingRight != 0 && gapItemRight != 0 && floorMod(-place, grpGroupingRight) == grpGroupingRight - 1) {
    const char *separator = separatorRight();
    textAppendBytes(text, index, separator, separatorLength(separator));
  }
}

// The power-of-ten tail of a scientific or engineering text, with its plain
// copy appended to plain (when not null).
void appendPowerOfTen(int32_t exponent, char *text, int16_t *index, char *plain) {
  // Stays empty when no plain copy is wanted, so the append below adds nothing. The longest tail
  // is 'e', a sign and ten digits, well within 24 bytes.
  char plainTail[24] = "";
  exponentToDisplayString(exponent, text + *index, plain != nullptr ? plainTail : nullptr, false);
  *index = (int16_t)strlen(text);
  plainAppend(plain, plainTail);
}

} // namespace

// Rounds the value to the 34 digits of a decimal128 before it is written, so digits a working real
// has beyond that do not reach the plain copy.
void appendRealToPlainCopy(const real_t *value) {
  real34_t value34;
  realToReal34(value, &value34);
  char digits[REAL34_STRING_LENGTH];
  real34ToString(&value34, digits);
  plainAppendNumber(digits);
}

// Writes one digit, the radix mark, digitsToDisplay decimals and the power of ten. Rounding
// changes bcd in place, so the array is not to be used as the original digits afterwards. A
// digitToRound of -1 means that the digits are already rounded. displayValue is appended to, not
// cleared.
void emitSciDigits(uint8_t *bcd, int16_t firstDigit, int16_t lastDigit, int16_t numDigits, int32_t exponent, bool sign, int16_t digitToRound,
                   int16_t digitsToDisplay, bool frontSpace, char *displayString, char *displayValue, bool updateDisplayValue) {
  (void)lastDigit;  // numDigits says how many digits there are
  char *plain = updateDisplayValue ? displayValue : nullptr;

  // Round half up at digitToRound.
  if(digitToRound >= 0 && digitToRound < 36 && bcd[digitToRound + 1] >= 5) {
    // Each 10 becomes 0 and carries to the left. For 9.96 rounded to one decimal both nines turn
    // to 0 and the carry goes into the spare zero in front: firstDigit moves there, the exponent
    // rises by one, and the text is 1.0 with exponent 1. numDigits = 1 makes the decimals padding
    // zeros.
    int16_t i = digitToRound;
    bcd[i]++;
    while(bcd[i] >= 10) {
      bcd[i] = 0;
      numDigits--;
      i--;
      if(i < firstDigit || i < 0) {
        // A carry out of the leading digit: the new leading digit is 1.
        i = i < 0 ? 0 : i;
        bcd[i] = 1;
        firstDigit = i;
        numDigits = 1;
        exponent++;
        break;
      }
      bcd[i]++;
    }
  }

  int16_t index = 0;
  displayString[0] = 0;
  if(sign) {
    textAppendChar(displayString, &index, '-');
    plainAppendChar(plain, '-');
  }
  else if(frontSpace) {
    textAppendChar(displayString, &index, ' ');
  }

  textAppendChar(displayString, &index, (char)('0' + bcd[firstDigit]));
  plainAppendChar(plain, (char)('0' + bcd[firstDigit]));
  appendRadixMark(displayString, &index);
  plainAppendChar(plain, '.');

  // Number of decimals taken from bcd; the places behind them are filled with zeros. For 2.5 with
  // four decimals numDigits is 2, so one decimal is read and three zeros follow.
  const int32_t digitsWritten = (digitsToDisplay + 1 < numDigits ? digitsToDisplay + 1 : numDigits) - 1;
  for(int32_t place = 1; place <= digitsToDisplay; place++) {
    sciFractionSeparator(displayString, &index, place);
    const char digit = (char)('0' + (place <= digitsWritten ? bcd[firstDigit + place] : 0));
    textAppendChar(displayString, &index, digit);
    plainAppendChar(plain, digit);
  }

  if(exponent != 0) {
    appendPowerOfTen(exponent, displayString, &index, plain);
  }
}

// ---------------------------------------------------------------------------
// Reals as display text
// ---------------------------------------------------------------------------

namespace {

// The working form between the value and its text. The value is the digit at firstDigit times
// 10^exponent plus the lower digits behind it. 123.4 sits at the indices 31 to 34 with firstDigit
// 31, numDigits 4 and exponent 2. Rounding may move firstDigit to the left, so indices are to be
// computed from it afresh afterwards.
typedef struct {
  uint8_t bcd[37];
  int16_t firstDigit;
  int16_t lastDigit;
  int16_t numDigits;
  int32_t exponent;   // power of ten of the digit at firstDigit
  bool    sign;       // also for -0
} displayDigits_t;

// Reads 0 outside the array. The writers lean on this for padding zeros behind the last digit and
// for the zeros between the radix mark and the first digit of a small number, where the computed
// index may even be negative.
uint8_t digitAt(const displayDigits_t *d, int32_t index) {
  return (index >= 0 && index <= 36) ? d->bcd[index] : 0;
}

// lastDigit and numDigits after digits were cleared (trailing zeros go).
void recountDigits(displayDigits_t *d) {
  // Starting from firstDigit gives a value whose other digits are zero, and zero itself, a count
  // of one digit.
  d->lastDigit = d->firstDigit;
  for(int16_t i = 36; i > d->firstDigit; i--) {
    if(d->bcd[i] != 0) {
      d->lastDigit = i;
      break;
    }
  }
  d->numDigits = (int16_t)(d->lastDigit - d->firstDigit + 1);
}

// Half up at index: the digit after it decides; a carry out of the leading
// digit makes a new leading 1 and raises the exponent. Every digit after
// index is zero afterwards.
void roundHalfUpAt(displayDigits_t *d, int32_t index) {
  // Behind index 35 there are no stored digits that could round anything, so a request for more
  // decimals than the value has leaves it as it is.
  if(index < 0 || index >= 36) {
    return;
  }
  if(d->bcd[index + 1] >= 5) {
    // The carry walks left until a digit stays below 10. Left of firstDigit it writes the new
    // leading 1: 9.96 rounded at its second digit becomes 1, 0, 0 with the exponent one higher. A
    // nonzero value has firstDigit of at least 1, so index 0 is free for this.
    for(int32_t i = index; i >= 0; i--) {
      if(i < d->firstDigit) {
        d->bcd[i] = 1;
        d->firstDigit = (int16_t)i;
        d->exponent++;
        break;
      }
      if(++d->bcd[i] < 10) {
        break;
      }
      d->bcd[i] = 0;
    }
  }
  memset(d->bcd + index + 1, 0, (size_t)(36 - index));
  // Needed after the clearing and the carry, because both change how many digits count: ALL takes
  // its number of decimals from numDigits.
  recountDigits(d);
}

// The digits of a finite decimal128 (rule 1).
void fillDigits(const real34_t *value, bool sign, displayDigits_t *d) {
  memset(d, 0, sizeof(*d));
  d->sign = sign;

  real_t coefficientOwner;
  real34ToReal(value, &coefficientOwner);
  uint8_t coefficient[REAL34_DIGITS];
  const int32_t count = coefficientOwner.digits <= REAL34_DIGITS ? coefficientOwner.digits : REAL34_DIGITS;
  decNumberGetBCD(&coefficientOwner, coefficient);
  for(int32_t i = 0; i < count; i++) {
    // Right-aligned, so the last coefficient digit lands at index 34 whatever the count: four
    // digits go to 31 to 34.
    d->bcd[35 - count + i] = coefficient[i];
  }

  d->firstDigit = 0;
  for(int16_t i = 1; i <= 34; i++) {
    if(d->bcd[i] != 0) {
      d->firstDigit = i;
      break;
    }
  }
  // Zero keeps firstDigit on the spare index and gets exponent 0, whatever exponent it was stored
  // with. So it passes the range tests on the exponent and is written in the fixed form unless
  // that is forbidden.
  if(d->firstDigit == 0) {
    d->lastDigit = 0;
    d->numDigits = 1;
    d->exponent = 0;
    return;
  }
  recountDigits(d);
  // The digit at index 34 has the exponent of the coefficient, and each step to the left adds one.
  // For 123.4 that is -1 + 34 - 31 = 2.
  d->exponent = realGetExponent(&coefficientOwner) + 34 - d->firstDigit;
}

// '-' for a negative value (also in the plain copy), or a space with
// frontSpace.
void writeSign(const displayDigits_t *d, bool frontSpace, char *text, int16_t *index, char *plain) {
  if(d->sign) {
    textAppendChar(text, index, '-');
    plainAppendChar(plain, '-');
  }
  else if(frontSpace) {
    textAppendChar(text, index, ' ');
  }
}

// The fixed text of ALL, FIX and SIG with `decimals` places.
void writeFixedText(const displayDigits_t *d, int32_t decimals, bool frontSpace, char *text, int16_t *index, char *plain) {
  writeSign(d, frontSpace, text, index, plain);

  // Below 1 no stored digit stands for the units, so the zero is written here. For 0.0012 the
  // exponent is -3: places 1 and 2 read the indices firstDigit - 2 and firstDigit - 1, which are
  // zeros, and place 3 reads the first digit.
  if(d->exponent < 0) {
    textAppendChar(text, index, '0');
    plainAppendChar(plain, '0');
    appendRadixMark(text, index);
    plainAppendChar(plain, '.');
    const char *separator = separatorRight();
    for(int32_t place = 1; place <= decimals; place++) {
      const int32_t counter = 1 - place;
      if(counter != 0 && grpGroupingRight != 0 && gapItemRight != 0 && counter % grpGroupingRight == 0) {
        textAppendBytes(text, index, separator, separatorLength(separator));
      }
      const char digit = (char)('0' + digitAt(d, d->firstDigit + d->exponent + place));
      textAppendChar(text, index, digit);
      plainAppendChar(plain, digit);
    }
    return;
  }

  const uint8_t leadingDigit = d->bcd[d->firstDigit];
  // p runs from the power of the leading digit down to the last decimal, and the index grows as p
  // falls. Digits beyond the stored ones read as zeros, which pads 1200 at its integer end and FIX
  // at its decimal end.
  for(int32_t p = d->exponent; p >= -decimals; p--) {
    if(isSeparatorBefore(p, d->exponent, leadingDigit)) {
      // Copied at two bytes without asking separatorLength, unlike in the branch for values below
      // 1, so a filler byte may become part of the text.
      textAppendBytes(text, index, SEPARATOR_(p), 2);
    }
    const char digit = (char)('0' + digitAt(d, d->firstDigit + d->exponent - p));
    textAppendChar(text, index, digit);
    plainAppendChar(plain, digit);
    // The radix mark follows the units digit even when no decimals come after it. A caller that
    // does not want it at the end has to cut it off, as longIntegerRegisterToRealDisplayString
    // can.
    if(p == 0) {
      appendRadixMark(text, index);
      plainAppendChar(plain, '.');
    }
  }
}

// k with 1024^k <= |x| < 1024^(k+1), counted up to 8; 0 below 1024. The
// powers are exact, so values next to a power of 1024 get the right k.
int32_t binaryPrefixPower(const real_t *x, real_t *powerOfK) {
  realContext_t ctx = ctxtReal75;
  real_t factor, power;
  int32ToReal(&factor, 1024);
  realSetOne(powerOfK);
  realCopy(&power, powerOfK);
  int32_t k = 0;
  // powerOfK trails one step behind power. For 1500 the first product 1024 is not above it, so k
  // becomes 1; the second, 1048576, is, and the loop ends with powerOfK = 1024. The bound of 8
  // ends the loop for huge values and lies beyond the prefixes the caller accepts.
  while(k < 8) {
    realMultiply(&power, &power, &factor, &ctx);
    if(realCompareAbsLessThan(x, &power)) {
      break;
    }
    realCopy(powerOfK, &power);
    k++;
  }
  return k;
}

// The plain copy of a binary-prefix mantissa (from `start` on) becomes the
// value itself: the mantissa times 1024^k.
void scalePlainCopyBack(char *start, int32_t k) {
  realContext_t ctx = ctxtReal75;
  // Cleared so that the syntax test after the conversion sees the outcome of this conversion
  // alone.
  ctx.status = 0;
  real_t value, factor;
  stringToReal(&value, start, &ctx);
  // A text that does not read as a finite number is left as the plain copy instead of being
  // replaced by a meaningless product.
  if(realIsSpecial(&value) || (ctx.status & DEC_Conversion_syntax) != 0) {
    return;
  }
  int32ToReal(&factor, 1024);
  // Works from the rounded mantissa, so the plain copy agrees with what is shown: a mantissa of
  // 1.50 with k = 1 becomes 1536.00. start has to point into displayValueX, because the result is
  // appended there once the old text is cut off.
  for(int32_t i = 0; i < k; i++) {
    realMultiply(&value, &value, &factor, &ctx);
  }
  char text[REAL_STRING_LENGTH];
  realToString(&value, text);
  *start = 0;
  plainAppendNumber(text);
}

// The engineering text of ENG and UNIT (and of the fallbacks to ENG):
// n + 1 significant digits, the exponent a multiple of three (or 3k with a
// binary prefix), then the tail.
void writeEngineeringText(displayDigits_t *d, int16_t digitsToDisplay, int16_t digitToRound, bool frontSpace, bool flag2To10, int32_t exponentUNlimit,
                          char *text, int16_t *index, char *plain) {
  // Rounding comes before the exponent is split, since a carry can raise it: 999.96 with four
  // significant digits becomes 1000, which needs one integer digit and exponent 3 instead of three
  // integer digits and exponent 0.
  roundHalfUpAt(d, digitToRound);
  writeSign(d, frontSpace, text, index, plain);

  int32_t digitIndex = d->firstDigit;
  int32_t exponent = d->exponent;
  // Shrinks with each further integer digit, so the number of significant digits stays n + 1.
  // 12345 with n = 3 is rounded to 1235 in its first four digits, writes 1 and 2 before the radix
  // mark and has two decimals left: 12.35 with exponent 3.
  int32_t fractionPlaces = digitsToDisplay;
  char digit = (char)('0' + digitAt(d, digitIndex));
  textAppendChar(text, index, digit);
  plainAppendChar(plain, digit);
  // Integer digits until the exponent is a multiple of three (-1 becomes
  // -3), then with a binary prefix until it is 3k.
  while(exponent % 3 != 0 || (flag2To10 && exponent > 3 * exponentUNlimit)) {
    // For 0.5 the exponent goes from -1 over -2 to -3 while two zeros are written: 500. With a
    // binary prefix up to four integer digits can appear: 1023 times 1024 arrives here as 1023000
    // with k = 1, and the exponent falls from 6 to 3 to give 1023.
    exponent--;
    digit = (char)('0' + digitAt(d, ++digitIndex));
    textAppendChar(text, index, digit);
    plainAppendChar(plain, digit);
    fractionPlaces--;
  }

  appendRadixMark(text, index);
  plainAppendChar(plain, '.');
  // fractionPlaces may be zero or negative after the integer digits; then the text ends with the
  // radix mark.
  for(int32_t place = 1; place <= fractionPlaces; place++) {
    sciFractionSeparator(text, index, place);
    digit = (char)('0' + digitAt(d, digitIndex + place));
    textAppendChar(text, index, digit);
    plainAppendChar(plain, digit);
  }

  if(exponent == 0) {
    return;
  }
  // Asks the global format, not the arguments. A fallback from another format therefore ends in a
  // power of ten, and unit prefixes appear in UNIT alone.
  if(displayFormat == DF_UN) {
    char plainTail[24] = "";
    // With a binary prefix the plain copy gets the value itself instead.
    exponentToUnitDisplayString(exponent, flag2To10, text + *index, (plain != nullptr && !flag2To10) ? plainTail : nullptr, false);
    *index = (int16_t)strlen(text);
    plainAppend(plain, plainTail);
  }
  else {
    appendPowerOfTen(exponent, text, index, plain);
  }
}

int16_t minInt16(int32_t a, int32_t b) {
  return (int16_t)(a < b ? a : b);
}

// Whether the last attempt showed an irrational fraction: its text does not
// depend on the digits, so the fitting loops test a value once.
bool irrationalFractionShown = false;

} // namespace

void real34ToDisplayString2(const real34_t *real34, char *displayString, int16_t displayHasNDigits, bool limitExponent, bool noFix, bool frontSpace,
                            irfracOption_t limitIrfrac) {
  // The irrational-fraction form first, on the value itself (also in UNIT
  // with binary prefixes).
  irrationalFractionShown = irrationalFractionToDisplayString(real34, displayString, frontSpace, limitIrfrac);
  if(irrationalFractionShown) {
    return;
  }

  char *plain = updateDisplayValueX ? displayValueX : nullptr;
  // Where the plain copy of this number starts. Earlier content, such as the first part of a
  // complex number and its separator, stays untouched when the copy is scaled back at the end.
  const size_t plainStart = plain != nullptr ? strnlen(displayValueX, DISPLAY_VALUE_LEN - 1) : 0;
  // Taken from the value as given, before scaling and rounding, and used for the sign from here
  // on.
  const bool negative = real34IsNegative(real34);
  const int32_t n = displayFormatDigits;
  const bool classic = checkHP;
  const bool show = SHOWMODE;
  const bool engOvr = getSystemFlag(FLAG_ENGOVR);
  int16_t index = 0;
  displayString[0] = 0;

  real_t x;
  real34ToReal(real34, &x);

  // Binary prefixes: x / 1024^k shown as the engineering form of exponent
  // 3k, that is x * (1000/1024)^k.
  bool flag2To10 = false;
  bool baseUnitInteger = false;
  int32_t exponentUNlimit = 0;
  if(displayFormat == DF_UN && getSystemFlag(FLAG_2TO10) && !realIsSpecial(&x)) {
    real_t powerOfK;
    const int32_t k = binaryPrefixPower(&x, &powerOfK);
    // Below 1024 no prefix applies and the value goes to the FIX branch with its n decimals,
    // without a unit tail as long as the fixed form fits.
    if(k == 0) {
      baseUnitInteger = true;
    }
    else if(k <= (getSystemFlag(FLAG_PFX_ALL) ? 7 : 5)) {
      // 2048 has k = 1: it is divided by 1024 and multiplied by 1000, so the engineering writer
      // sees 2000 and ends at exponent 3, which selects the first binary prefix. Beyond the limit
      // neither flag is set and the value gets a power of ten.
      flag2To10 = true;
      exponentUNlimit = k;
      realContext_t ctx = ctxtReal39;
      real_t powerOf1000;
      char text[16];
      sprintf(text, "1e%" PRId32, 3 * k);
      stringToReal(&powerOf1000, text, &ctx);
      realDivide(&x, &x, &powerOfK, &ctx);
      realMultiply(&x, &x, &powerOf1000, &ctx);
    }
  }

  // SIG: n + 1 significant digits in the user's rounding mode.
  if(displayFormat == DF_SF && !realIsSpecial(&x) && !realIsZero(&x)) {
    const int32_t e = x.digits + realGetExponent(&x) - 1;
    // e is the power of ten of the leading digit. Values with e outside this range skip the
    // rounding in the user's mode and get just the half up rounding of the digits further down.
    if(abs(e) <= displayHasNDigits) {
      realContext_t ctx = ctxtReal39;
      ctx.digits = show ? 39 : NUMBER_OF_DISPLAY_REAL_CONTEXT_DIGITS;
      roundToSignificantDigits(&x, &x, (uint16_t)(n + 1), &ctx);
    }
  }

  // The classic display shows at most ten digits.
  if(classic && !realIsSpecial(&x)) {
    realContext_t ctx = ctxtReal39;
    ctx.digits = displayHasNDigits < 10 ? displayHasNDigits : 10;
    // The plus operation changes nothing but the precision: it rounds to ctx.digits, ten or fewer
    // if the line holds fewer.
    realPlus(&x, &x, &ctx);
  }

  real34_t value;
  // The tests for infinity and NaN look at this converted value. Rounding to ten digits can lift a
  // value next to the top of the range past decimal128, and it is then shown as infinity.
  realToReal34(&x, &value);

  if(real34IsInfinite(&value)) {
    // The place of the sign is filled in any case here, with a space for a positive infinity even
    // when frontSpace is false.
    textAppendChar(displayString, &index, negative ? '-' : ' ');
    textAppendBytes(displayString, &index, STD_INFINITY, 2);
    plainAppend(plain, negative ? "-9e9999" : "9e9999");
    return;
  }
  if(real34IsNaN(&value)) {
    char text[REAL34_STRING_LENGTH];
    // The text of the original NaN is preferred; the computed value is used when the NaN first
    // arose in the steps above.
    real34ToString(real34IsNaN(real34) ? real34 : &value, text);
    strcpy(displayString, text);
    plainAppend(plain, text);
    return;
  }

  displayDigits_t d;
  fillDigits(&value, negative, &d);

  if(limitExponent) {
    if(d.exponent > exponentLimit) {
      if(negative) {
        textAppendChar(displayString, &index, '-');
      }
      else if(frontSpace) {
        textAppendChar(displayString, &index, ' ');
      }
      // Three two-byte glyphs. The quotes set a value that is too large for the chosen limit apart
      // from a true infinity, which is written without them.
      textAppendBytes(displayString, &index, STD_LEFT_SINGLE_QUOTE STD_INFINITY STD_RIGHT_SINGLE_QUOTE, 6);
      plainAppend(plain, negative ? "-9e9999" : "9e9999");
      return;
    }
    // Too small for the limit, or below the hide limit while that is set and the menu shown is not
    // MNU_XXFCNS. Zero does not come here, as its exponent is 0. The leading almost-equal glyph is
    // also a signal: complex34ToDisplayString2 looks for it at the start of each part.
    if(d.exponent < -exponentLimit || (exponentHideLimit != 0 && d.exponent < -exponentHideLimit && corePresentation()->menuShown() != -MNU_XXFCNS)) {
      textAppendBytes(displayString, &index, STD_ALMOST_EQUAL, 2);
      textAppendBytes(displayString, &index, negative ? "-0" : "0", negative ? 2 : 1);
      plainAppend(plain, negative ? "-0" : "0");
      return;
    }
  }

  bool ovrSCI = false;
  bool ovrENG = false;
  int16_t digitsToDisplay = 0;
  int16_t digitToRound = 0;

  if(displayFormat == DF_ALL) {
    // Keep at most displayHasNDigits digits, rounded half up by the first
    // one dropped; trailing zeros go.
    if(d.numDigits > displayHasNDigits) {
      roundHalfUpAt(&d, d.firstDigit + displayHasNDigits - 1);
    }
    // The fixed form is given up when the integer digits or leading zeros overrun the line, or
    // when the exponent is below -n. With n = 0 the digits have to fit behind their zeros: on 16
    // digits 1.25e-13 has -13 < 3 - 16 false and stays fixed, 1.25e-14 does not.
    const bool needsExponent = noFix || d.exponent >= displayHasNDigits || d.exponent <= -displayHasNDigits || (n > 0 && d.exponent < -n)
                            || (n == 0 && d.exponent < d.numDigits - displayHasNDigits);
    if(!needsExponent) {
      // Just the decimals the value has: 123.4 gives 4 - 1 - 2 = 1, while 1200 gives -2, which is
      // taken as 0.
      const int32_t decimals = d.numDigits - 1 - d.exponent;
      writeFixedText(&d, decimals > 0 ? decimals : 0, frontSpace, displayString, &index, plain);
      return;
    }
    digitsToDisplay = minInt16(d.numDigits - 1, displayHasNDigits);
    // Capped at lastDigit. The digit behind the last one is zero, so rounding there changes
    // nothing, and the digits were already cut to the line above.
    digitToRound = minInt16(d.firstDigit + digitsToDisplay, d.lastDigit);
    (engOvr ? ovrENG : ovrSCI) = true;
  }
  else if(displayFormat == DF_FIX || displayFormat == DF_SF || baseUnitInteger) {
    const bool sig = displayFormat == DF_SF;
    // Number of integer digits the line allows. noFix closes the fixed form from outside, whatever
    // the size of the value.
    bool fixedForm = !noFix && d.exponent < (classic ? 11 : displayHasNDigits);
    if(sig) {
      // SIG also limits the zeros on both sides. exponent - n counts integer digits that are not
      // significant: with n = 2 and a lowest group of 3, 123456 gives 3 and is shown as 123000,
      // while 1234567 gives 4 and takes an exponent.
      fixedForm = fixedForm && d.exponent >= (engOvr ? -2 : -3) && d.exponent - n >= (classic ? -11 : -displayHasNDigits)
               && (classic || d.exponent - n <= GROUPWIDTH_LEFT1);
    }
    else {
      // The leading digit has to fall within the n decimals. With n = 2, 0.01 stays fixed, but
      // 0.004 has exponent -3 and would be shown without its significant digit, so it takes an
      // exponent.
      fixedForm = fixedForm && d.exponent >= -n;
    }

    if(fixedForm) {
      if(sig) {
        // n + 1 significant digits; a carry leaves one decimal fewer.
        roundHalfUpAt(&d, d.firstDigit + n);
      }
      else {
        // The index of the last decimal shown. For 2.345 with n = 2 it is the digit 4; the 5
        // behind it raises it to 2.35.
        roundHalfUpAt(&d, d.firstDigit + d.exponent + n);
      }
      // Reads the exponent after the rounding, so the order matters. SIG with n = 2 rounds 9.996
      // to 10 with exponent 1, which leaves one decimal, 10.0, and still three significant digits.
      const int32_t decimals = sig ? (n - d.exponent > 0 ? n - d.exponent : 0) : n;
      writeFixedText(&d, decimals, frontSpace, displayString, &index, plain);
      return;
    }
    // n can ask for more decimals than the line holds once a leading digit is placed, hence the
    // smaller of the two.
    digitsToDisplay = minInt16(classic ? 10 : displayHasNDigits - 1, n);
    digitToRound = minInt16(d.firstDigit + digitsToDisplay, d.lastDigit);
    (engOvr ? ovrENG : ovrSCI) = true;
  }

  if(ovrSCI || (!ovrENG && displayFormat == DF_SCI)) {
    if(!ovrSCI) {
      digitsToDisplay = (int16_t)n;
      digitToRound = minInt16(d.firstDigit + n, d.lastDigit);
    }
    // Hands over the digits unrounded at digitToRound; the rounding happens in the callee. It gets
    // displayValueX itself and decides by the flag, not by a null pointer, whether to write the
    // plain copy.
    emitSciDigits(d.bcd, d.firstDigit, d.lastDigit, d.numDigits, d.exponent, negative, digitToRound, digitsToDisplay, frontSpace, displayString,
                  displayValueX, updateDisplayValueX);
    return;
  }

  // ENG and UNIT, and the fallbacks to ENG.
  if(!ovrENG) {
    digitsToDisplay = (int16_t)n;
    digitToRound = minInt16(d.firstDigit + n, d.lastDigit);
  }
  writeEngineeringText(&d, digitsToDisplay, digitToRound, frontSpace, flag2To10, exponentUNlimit, displayString, &index, plain);
  if(flag2To10 && plain != nullptr) {
    // Has to come after the text is complete, since it reads back the mantissa written from
    // plainStart on.
    scalePlainCopyBack(displayValueX + plainStart, exponentUNlimit);
  }
}

void real34ToDisplayString(const real34_t *real34, uint32_t tag, char *displayString, const font_t *font, int16_t maxWidth, int16_t displayHasNDigits,
                           bool limitExponent, bool frontSpace, irfracOption_t limitIrfrac) {
  // The fitting loop lowers the global settings because the formatter reads them there. They are
  // put back after the loop, so the loop must be left by break and not by return.
  const uint8_t savedFormat = displayFormat;
  const uint8_t savedDigits = displayFormatDigits;
  const bool engOvr = getSystemFlag(FLAG_ENGOVR);
  // Program editing shows numbers in ALL without the engineering override, whatever the user has
  // set; the flag is set again at the end if it was set before.
  if(calcMode == CM_PEM) {
    displayFormat = DF_ALL;
    _clearSystemFlag(FLAG_ENGOVR);
  }
  if(displayFormat == DF_SF && checkHP) {
    displayHasNDigits = 10;
  }
  const int fontId = font != nullptr ? font->id : FONT_STANDARD;

  irfracOption_t irfrac = limitIrfrac;
  do {
    // Each attempt appends to the copy, so without this a second attempt would leave two numbers
    // in it.
    if(updateDisplayValueX) {
      displayValueX[0] = 0;
    }
    if(tag == amNone) {
      real34ToDisplayString2(real34, displayString, displayHasNDigits, limitExponent, false, frontSpace, irfrac);
    }
    else {
      angle34ToDisplayString2(real34, (uint8_t)tag, displayString, displayHasNDigits, limitExponent, frontSpace, irfrac);
    }
    if(irrationalFractionShown) {
      break;
    }
    // After the first attempt did not yield an irrational fraction there is no point in searching
    // for one again at fewer digits.
    irfrac = NOIRFRAC;
    // ALL and SIG give up digits of the line, the other formats give up decimals. The limits are 2
    // digits and 0 decimals; at these the last text is kept even if it is wider than maxWidth.
    if(displayFormat == DF_ALL || displayFormat == DF_SF) {
      if(displayHasNDigits <= 2) {
        break;
      }
      displayHasNDigits--;
    }
    else {
      if(displayFormatDigits == 0) {
        break;
      }
      displayFormatDigits--;
    }
  } while(stringWidth(displayString, fontId, true, true) > maxWidth);

  displayFormat = savedFormat;
  displayFormatDigits = savedDigits;
  if(engOvr) {
    _setSystemFlag(FLAG_ENGOVR);
  }
}

// ---------------------------------------------------------------------------
// Settings of the integer, time and date texts
// ---------------------------------------------------------------------------

const char    baseDigits[63]          = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// Set together with the text by the short-integer and base texts: the text was measured in this
// font, so it has to be drawn in it.
const font_t *fontForShortInteger     = &numericFont;

namespace {

bool isDigitChar(char c) {
  return c >= '0' && c <= '9';
}

// The bytes of a two-byte text (separatorLeft, separatorRight, radixText)
// as they are written in integer and time texts: one byte for a label of
// one byte, two for a glyph, nothing for no item.
void appendSeparatorBytes(char *text, const char *separator) {
  const int16_t length = separatorLength(separator);
  char *end = text + strlen(text);
  for(int16_t i = 0; i < length; i++) {
    *(end++) = separator[i];
  }
  *end = 0;
}

} // namespace

// ---------------------------------------------------------------------------
// Complex numbers as display text
// ---------------------------------------------------------------------------

void strPrepend(char *dest, const char *prefix) {
  if(prefix == nullptr) {
    return;
  }
  const size_t length = strlen(prefix);
  // A prefix longer than 20 bytes is ignored, not cut. dest must have room for the prefix on top
  // of its own text.
  if(length == 0 || length > 20) {
    return;
  }
  // Source and target overlap, which memcpy does not allow. The extra byte moves the closing zero
  // along.
  memmove(dest + length, dest, strlen(dest) + 1);
  memcpy(dest, prefix, length);
}

namespace {

// Digits before the radix mark of a finite working real: 0 below 1.
int32_t integerDigitCount(const real_t *x) {
  if(realIsSpecial(x) || realIsZero(x)) {
    return 0;
  }
  // The power of ten of the leading digit. 12345.6 has 6 digits and exponent -1, so this is 4 and
  // the number has 5 integer digits.
  const int32_t adjusted = x->digits + realGetExponent(x) - 1;
  return adjusted >= 0 ? adjusted + 1 : 0;
}

bool startsWith(const char *text, const char *prefix) {
  return strncmp(text, prefix, strlen(prefix)) == 0;
}

} // namespace

namespace {

// Whether a part of the last complex attempt showed an irrational fraction.
bool irrationalFractionInComplex = false;

// Appends text to a complex text of COMPLEX_TEXT_LENGTH bytes.
void complexAppend(char *displayString, const char *text) {
  const size_t used = strnlen(displayString, COMPLEX_TEXT_LENGTH - 1);
  // Cuts text that does not fit in COMPLEX_TEXT_LENGTH bytes and leaves the result terminated, so
  // the two parts and their glyphs can be appended without a check each time.
  snprintf(displayString + used, COMPLEX_TEXT_LENGTH - used, "%s", text);
}

// Overwrites the glyph with two fillers instead of moving the text, so the position of a sign
// behind it stays within the four bytes that the search for it covers.
void blankAlmostEqual(char *text) {
  if(startsWith(text, STD_ALMOST_EQUAL)) {
    text[0] = FILLER;
    text[1] = FILLER;
  }
}

} // namespace

void complex34ToDisplayString2(const complex34_t *complex34, char *displayString, int16_t displayHasNDigits, bool limitExponent, bool frontSpace,
                               uint16_t tagAngle, bool tagPolar, irfracOption_t limitIrfrac) {
  const bool show = SHOWMODE;
  real34_t first, second;
  uint32_t angularMode = amNone;

  if(tagPolar) {
    real_t re, im, magnitude, theta;
    real34ToReal(&complex34->re, &re);
    real34ToReal(&complex34->im, &im);
    realContext_t ctx = ctxtReal75;
    if(show) {
      ctx.digits = 39;
    }
    else {
      const int32_t intRe = integerDigitCount(&re);
      const int32_t intIm = integerDigitCount(&im);
      // The working precision grows with the integer digits of the larger part plus two spare
      // digits, so that big components do not eat up the digits meant for display; 75 is the
      // precision of the context and so the upper end.
      const int32_t digits = NUMBER_OF_DISPLAY_REAL_CONTEXT_DIGITS + (intRe > intIm ? intRe : intIm) + 2;
      ctx.digits = digits > 75 ? 75 : digits;
    }
    realRectangularToPolar(&re, &im, &magnitude, &theta, &ctx);

    realContext_t angleCtx = ctxtReal75;
    if(show) {
      angleCtx.digits = 39;
    }
    else if(displayFormat == DF_ALL || getSystemFlag(FLAG_2TO10)) {
      angleCtx.digits = 24;
    }
    else {
      // The angle gets five digits more than the format shows, fewer than the magnitude, whose
      // precision was set above.
      angleCtx.digits = displayFormatDigits + 5;
    }
    // amNone means that the number carries no unit of its own, and the user's current angular mode
    // takes its place. The conversion starts from radians, the unit in which theta was computed.
    angularMode = (tagAngle == amNone) ? currentAngularMode : tagAngle;
    convertAngleFromTo(&theta, amRadian, angularMode, &angleCtx);
    realToReal34(&magnitude, &first);
    realToReal34(&theta, &second);
  }
  else {
    real34Copy(&first, &complex34->re);
    real34Copy(&second, &complex34->im);
  }

  // Each part in a buffer of its own, as long as the real formatter writes.
  char firstText[REAL_TEXT_LENGTH];
  char secondText[REAL_TEXT_LENGTH];
  real34ToDisplayString2(&first, firstText, displayHasNDigits, limitExponent, false, frontSpace, limitIrfrac);
  irrationalFractionInComplex = irrationalFractionShown;
  if(updateDisplayValueX) {
    // One letter parts the two numbers in the plain copy: 1.5 and 2.5 give 1.5i2.5, or the same
    // with 'j' for magnitude and angle.
    plainAppendChar(displayValueX, tagPolar ? 'j' : 'i');
  }
  const size_t plainSecond = updateDisplayValueX ? strnlen(displayValueX, DISPLAY_VALUE_LEN - 1) : 0;
  // frontSpace is false for the second part: its sign is moved or dropped below, and a space would
  // stand inside the number.
  real34ToDisplayString2(&second, secondText, displayHasNDigits, limitExponent, false, false, limitIrfrac);
  irrationalFractionInComplex = irrationalFractionInComplex || irrationalFractionShown;

  displayString[0] = 0;
  // An almost-zero second part marks the whole number as almost equal.
  if(!real34IsZero(&first) && startsWith(secondText, STD_ALMOST_EQUAL)) {
    // The mark moves to the front of the whole number and is not doubled if the first part already
    // has one.
    blankAlmostEqual(secondText);
    if(!startsWith(firstText, STD_ALMOST_EQUAL)) {
      complexAppend(displayString, STD_ALMOST_EQUAL);
    }
  }
  complexAppend(displayString, firstText);

  if(tagPolar) {
    // The angle with its unit; its plain copy replaces that of the number,
    // so that it holds the value as shown (D.MS included).
    if(updateDisplayValueX) {
      displayValueX[plainSecond] = 0;
    }
    // Formats the second part again, this time with its unit. The plain-real text made before
    // served the test for the almost-equal mark and is now replaced, as is its plain copy.
    angle34ToDisplayString2(&second, (uint8_t)angularMode, secondText, displayHasNDigits, limitExponent, false, limitIrfrac);
    irrationalFractionInComplex = irrationalFractionInComplex || irrationalFractionShown;
    blankAlmostEqual(secondText);
    complexAppend(displayString, STD_SPACE_4_PER_EM STD_MEASURED_ANGLE STD_SPACE_4_PER_EM);
    complexAppend(displayString, secondText);
    return;
  }

  const size_t length = strlen(displayString);
  // A first part with a power of ten already ends in a hair space, and a second one would widen
  // the gap.
  if(length < 2 || strcmp(displayString + length - 2, STD_SPACE_HAIR) != 0) {
    complexAppend(displayString, STD_SPACE_HAIR);
  }

  const bool realIsMinusZero = real34IsZero(&first) && real34IsNegative(&first);
  // A real part of +0 is left out when there is an imaginary part. It stays for -0, so that its
  // sign can be seen, and when both parts are zero, so that the text does not shrink to an
  // imaginary zero.
  if(!real34IsZero(&first) || realIsMinusZero || real34IsZero(&second)) {
    // The sign of the imaginary part moves between the parts.
    bool minus = false;
    for(int16_t i = 0; i < 4 && secondText[i] != 0 && !isDigitChar(secondText[i]);) {
      if(secondText[i] == '-') {
        // The minus is replaced by a filler and written between the parts instead. In the branch
        // without a real part this search does not run, and the sign stays with the imaginary
        // digits.
        secondText[i] = FILLER;
        minus = true;
        break;
      }
      // A first byte of 0x80 or more opens a two-byte glyph. Stepping over both bytes keeps the
      // second from being read as a character of its own.
      const int step = (uint8_t)secondText[i] >= 0x80 ? 2 : 1;
      i = (int16_t)(i + step);
    }
    complexAppend(displayString, minus ? "-" : "+");
  }
  else {
    displayString[0] = 0;
  }

  const char *unit = getSystemFlag(FLAG_CPXj) ? STD_op_j : STD_op_i;
  if(getSystemFlag(FLAG_CPXMULT)) {
    complexAppend(displayString, unit);
    complexAppend(displayString, getSystemFlag(FLAG_MULTx) ? STD_CROSS : STD_DOT);
    complexAppend(displayString, secondText);
  }
  else {
    complexAppend(displayString, secondText);
    complexAppend(displayString, STD_SPACE_HAIR STD_SPACE_HAIR);
    complexAppend(displayString, unit);
  }
}

void complex34ToDisplayString(const complex34_t *complex34, char *displayString, const font_t *font, int16_t maxWidth, int16_t displayHasNDigits,
                              bool limitExponent, bool frontSpace, irfracOption_t limitIrfrac, uint16_t tagAngle, bool tagPolar) {
  const uint8_t savedFormat = displayFormat;
  const uint8_t savedDigits = displayFormatDigits;
  const font_t *measureFont = font != nullptr ? font : &standardFont;
  // The width of one digit turns the overflow from pixels into digits. At least 1, since it is
  // used as a divisor.
  int32_t zeroWidth = stringWidth("0", measureFont, false, false);
  if(zeroWidth <= 0) {
    zeroWidth = 1;
  }

  if(updateDisplayValueX) {
    displayValueX[0] = 0;
  }
  complex34ToDisplayString2(complex34, displayString, displayHasNDigits, limitExponent, frontSpace, tagAngle, tagPolar, limitIrfrac);
  // As long as a part is shown as an irrational fraction the later attempts may use that form too,
  // because the other part can still give up digits; if neither is, the search is dropped.
  const irfracOption_t irfrac = irrationalFractionInComplex ? limitIrfrac : NOIRFRAC;
  int32_t overflow = stringWidth(displayString, measureFont, true, true) - maxWidth;
  bool fixDigitsGone = false;

  while(overflow > 0) {
    const int32_t overflowDigits = overflow / zeroWidth;
    // Large overflows are cut in bigger steps to save attempts: 120 pixels too many at 10 pixels a
    // digit are 12 digits, so 3 go at once. Up to 7 digits over, one goes at a time.
    const int32_t drop = overflowDigits > 7 ? overflowDigits / 4 : 1;
    if(displayHasNDigits <= 2) {
      break;
    }
    if(displayFormat == DF_ALL) {
      displayHasNDigits = (int16_t)(displayHasNDigits - drop > 2 ? displayHasNDigits - drop : 2);
    }
    else if(displayFormat == DF_FIX) {
      if(!fixDigitsGone && displayFormatDigits > 0) {
        displayFormatDigits = (uint8_t)(displayFormatDigits > drop ? displayFormatDigits - drop : 0);
      }
      else {
        // From FIX 0 on the line holds fewer digits, with the user's
        // decimals where they still fit.
        fixDigitsGone = true;
        displayHasNDigits = (int16_t)(displayHasNDigits - drop > 2 ? displayHasNDigits - drop : 2);
        // Kept below the digits of the line, which leaves room for at least one digit before the
        // radix mark.
        displayFormatDigits = (uint8_t)(savedDigits < displayHasNDigits ? savedDigits : displayHasNDigits - 1);
      }
    }
    else {
      // Goes down to 3 and then changes to ALL, after which the digits of the line shrink instead.
      // The 3 stays in force as the n of ALL, so exponents below -3 keep their power of ten.
      displayFormatDigits = (uint8_t)(displayFormatDigits > drop + 3 ? displayFormatDigits - drop : 3);
      if(displayFormatDigits == 3) {
        displayFormat = DF_ALL;
      }
    }
    if(updateDisplayValueX) {
      displayValueX[0] = 0;
    }
    complex34ToDisplayString2(complex34, displayString, displayHasNDigits, limitExponent, frontSpace, tagAngle, tagPolar, irfrac);
    overflow = stringWidth(displayString, measureFont, true, true) - maxWidth;
  }

  // The loop has changed both globals, possibly the format itself; the user's settings return
  // here.
  displayFormat = savedFormat;
  displayFormatDigits = savedDigits;
}

// ---------------------------------------------------------------------------
// Short integers as display text
// ---------------------------------------------------------------------------

void addBaseNumber(char *displayString, uint32_t base) {
  // Appends the base to the text. The glyphs of the bases 2 to 16 follow one another, so the
  // second byte is counted up from that of base 2. A larger base is written as two subscript
  // digits, such as 3 and 6 for 36, and a base below 2 adds nothing. The buffer needs five free
  // bytes.
  char *end = displayString + strlen(displayString);
  if(base >= 2 && base <= 16) {
    end[0] = STD_BASE_2[0];
    end[1] = (char)(STD_BASE_2[1] + (base - 2));
    end[2] = 0;
  }
  else if(base > 16) {
    end[0] = STD_SUB_0[0];
    end[1] = (char)(STD_SUB_0[1] + (base / 10) % 10);
    end[2] = STD_SUB_0[0];
    end[3] = (char)(STD_SUB_0[1] + base % 10);
    end[4] = 0;
  }
}

namespace {

#define SHORT_INTEGER_FITS   400  // a text fits when it is narrower
// Covers the longest case: 20 decimal digits in the BCD view with four bits, a label and a
// separator each make at most 120 glyphs, and 64 binary digits with 15 separators make 79.
#define MAX_SHORT_INT_GLYPHS 200  // digits, separators, labels and sign

// The digits of a short integer as gathered, most significant first: a
// digit character, a separator (one glyph) or a BCD label (one glyph).
typedef struct {
  // Two bytes and a zero for each glyph, in the order of the pushes: index 0 belongs to the least
  // significant end, because the digits come from repeated division.
  char    glyph[MAX_SHORT_INT_GLYPHS][3];
  int16_t count;
} gatheredDigits_t;

void gatherPush(gatheredDigits_t *g, const char *glyph) {
  if(g->count < MAX_SHORT_INT_GLYPHS) {
    strncpy(g->glyph[g->count], glyph, 2);
    g->glyph[g->count][2] = 0;
    g->count++;
  }
}

// How a gathered digit is written in one fitting step.
typedef enum { DIGITS_PLAIN, DIGITS_NARROW, DIGITS_BINARY } digitStyle_t;

void buildShortIntegerText(const gatheredDigits_t *g, bool negative, const char *suffix, digitStyle_t style, char *text) {
  char *end = text;
  if(negative) {
    *(end++) = '-';
  }
  // Gathered least significant first: written from the end.
  for(int16_t i = (int16_t)(g->count - 1); i >= 0; i--) {
    const char *glyph = g->glyph[i];
    // Styles touch single-byte decimal digits. Letters of higher bases, separators and labels keep
    // their glyphs in each style.
    if(glyph[1] == 0 && isDigitChar(glyph[0])) {
      const int digit = glyph[0] - '0';
      if(style == DIGITS_NARROW) {
        *(end++) = STD_NUM_0_b[0];
        *(end++) = (char)(STD_NUM_0_b[1] + digit);
        continue;
      }
      if(style == DIGITS_BINARY && digit <= 1) {
        end = stringAppend(end, digit == 0 ? STD_BINARY_ZERO : STD_BINARY_ONE);
        continue;
      }
    }
    end = stringAppend(end, glyph);
  }
  *end = 0;
  strcat(text, suffix);
}

bool shortIntegerTextFits(const char *text, const font_t *font) {
  return stringWidth(text, font, false, false) < SHORT_INTEGER_FITS;
}

} // namespace

// Writes the register in its own base (baseOverride 0), in a given base, or with baseOverride 1 as
// decimal digits in groups of four bits. Digits are gathered once and then written in narrower and
// narrower styles until one fits; with determineFont the large font is tried first. The font used
// is left in fontForShortInteger.
void shortIntegerToDisplayString(calcRegister_t regist, char *displayString, bool determineFont, uint8_t baseOverride) {
  const uint64_t pattern = *REGISTER_SHORT_INTEGER_DATA(regist) & shortIntegerMask;
  const bool bcdView = baseOverride == 1;
  uint32_t base = bcdView ? 10 : (baseOverride != 0 ? baseOverride : getRegisterTag(regist));
  char bug[160];
  if(base < 2 || base > 16) {
    snprintf(bug, sizeof(bug), bugScreenUnexpectedValue, "shortIntegerToDisplayString", (int)base, "base");
    displayBugScreen(bug);
    // After the report the text is still built, in base 10, so that the division below has a
    // usable divisor.
    base = 10;
  }

  // Sign and magnitude: bases 2, 4, 8 and 16 show the bare pattern.
  bool negative = false;
  uint64_t magnitude = pattern;
  const bool powerOfTwoBase = !bcdView && (base == 2 || base == 4 || base == 8 || base == 16);
  if(shortIntegerMode != SIM_UNSIGN && !powerOfTwoBase && (pattern & shortIntegerSignBit) != 0) {
    switch(shortIntegerMode) {
      case SIM_2COMPL:
        negative = true;
        // The bits above the word are set before the inversion and so vanish in it. For a word of
        // 8 bits 0xFB gives 4 + 1 = 5, shown as -5. The lowest value 0x80 gives 128, which the
        // unsigned 64-bit magnitude holds.
        magnitude = (~(pattern | ~shortIntegerMask) + 1) & shortIntegerMask;
        break;
      case SIM_1COMPL:
        negative = true;
        // With 8 bits 0xFB gives 4, shown as -4. A word of ones alone gives magnitude 0 with the
        // sign set, so minus zero is visible.
        magnitude = ~pattern & shortIntegerMask;
        break;
      case SIM_SIGNMT:
        negative = true;
        // With 8 bits 0xFB loses its sign bit and gives 0x7B, shown as -123.
        magnitude = pattern & ~shortIntegerSignBit & shortIntegerMask;
        break;
      default:
        snprintf(bug, sizeof(bug), bugScreenUnexpectedValue, "shortIntegerToDisplayString", (int)shortIntegerMode, "shortIntegerMode");
        displayBugScreen(bug);
        break;
    }
  }

  int32_t groupWidth = 0;
  if(grpGroupingLeft != 0 && gapItemLeft != 0) {
    // Group widths depend on the base here; from the user's settings it matters just whether
    // grouping is on. BCD puts a separator after each decimal digit, which is four bits.
    groupWidth = bcdView ? 1 : (base == 2 ? 4 : (base == 4 || base == 16) ? 2 : base == 8 ? 3 : 3);
  }

  gatheredDigits_t gathered;
  gathered.count = 0;
  int32_t digitCount = 0;
  // Labels under the bits are for numbers of up to eleven decimal digits, with the top four bits
  // left out of the test.
  const bool bcdLabels = (pattern & 0x0fffffffffffffffULL) <= 99999999999ULL;
  bool onlyZerosSoFar = true;

  // One digit, least significant first, after a separator when a group is
  // full.
  auto pushDigit = [&](uint32_t digit) {
    if(groupWidth > 0 && digitCount > 0 && digitCount % groupWidth == 0) {
      gatherPush(&gathered, STD_SPACE_PUNCTUATION);
    }
    if(bcdView) {
      if(bcdDisplaySign == BCD9c) {
        digit = 9 - digit;
      }
      else if(bcdDisplaySign == BCD10c) {
        // Ten's complement made digit by digit from the low end: trailing zeros stay, the first
        // nonzero digit is taken from 10 and the others from 9. 120 comes in as 0, 2, 1 and goes
        // out as 0, 8, 8, that is 880. The flag has to outlive the single call, so it is captured
        // by reference.
        if(onlyZerosSoFar) {
          if(digit != 0) {
            digit = 10 - digit;
            onlyZerosSoFar = false;
          }
        }
        else {
          digit = 9 - digit;
        }
      }
      for(int bit = 0; bit < 4; bit++) {
        gatherPush(&gathered, (digit >> bit) & 1 ? "1" : "0");
      }
      if(bcdLabels) {
        char label[3];
        if(digit == 0) {
          strcpy(label, STD_SUB_o);
        }
        else {
          label[0] = STD_BASE_1[0];
          label[1] = (char)(STD_BASE_1[1] + digit - 1);
          label[2] = 0;
        }
        // Pushed after its four bits, so in the finished text the label stands to their left.
        gatherPush(&gathered, label);
      }
    }
    else {
      const char digitText[2] = {baseDigits[digit], 0};
      gatherPush(&gathered, digitText);
    }
    digitCount++;
  };

  // The division loop yields no digit for zero, so one is pushed by hand.
  if(magnitude == 0) {
    pushDigit(0);
  }
  else {
    while(magnitude != 0) {
      pushDigit((uint32_t)(magnitude % base));
      magnitude /= base;
    }
  }

  if(getSystemFlag(FLAG_LEAD0) && powerOfTwoBase) {
    const int32_t bitsPerDigit = base == 2 ? 1 : base == 4 ? 2 : base == 8 ? 3 : 4;
    // Digits needed for the whole word, rounded up: 64 bits in base 8 need 66 / 3 = 22 digits. The
    // padding goes through pushDigit, so the zeros are grouped like the rest.
    const int32_t wanted = (shortIntegerWordSize + bitsPerDigit - 1) / bitsPerDigit;
    while(digitCount < wanted) {
      pushDigit(0);
    }
  }

  char suffix[8] = "";
  if(bcdView) {
    strcpy(suffix, STD_SUB_b STD_SUB_c STD_SUB_d);
  }
  else {
    addBaseNumber(suffix, base);
  }

  if(determineFont) {
    fontForShortInteger = &numericFont;
    buildShortIntegerText(&gathered, negative, suffix, DIGITS_PLAIN, displayString);
    if(shortIntegerTextFits(displayString, fontForShortInteger)) {
      return;
    }
    // Second choice before the large font is given up: the same digits in narrow glyphs.
    buildShortIntegerText(&gathered, negative, suffix, DIGITS_NARROW, displayString);
    if(shortIntegerTextFits(displayString, fontForShortInteger)) {
      return;
    }
    fontForShortInteger = &standardFont;
    buildShortIntegerText(&gathered, negative, suffix, DIGITS_PLAIN, displayString);
    if(shortIntegerTextFits(displayString, fontForShortInteger)) {
      return;
    }
    buildShortIntegerText(&gathered, negative, suffix, DIGITS_BINARY, displayString);
    if(shortIntegerTextFits(displayString, fontForShortInteger)) {
      return;
    }
    moreInfoOnError("In function shortIntegerToDisplayString:", "the integer data representation is too wide (1)!", displayString, nullptr);
    strcpy(displayString, "Integer data representation too wide!");
    return;
  }

  fontForShortInteger = &standardFont;
  buildShortIntegerText(&gathered, negative, suffix, DIGITS_PLAIN, displayString);
  if(shortIntegerTextFits(displayString, fontForShortInteger)) {
    return;
  }
  buildShortIntegerText(&gathered, negative, suffix, DIGITS_BINARY, displayString);
  if(shortIntegerTextFits(displayString, fontForShortInteger)) {
    return;
  }
  moreInfoOnError("In function shortIntegerToDisplayString:", "the integer data representation is too wide (2)!", displayString, nullptr);
  strcpy(displayString, "Integer data representation to wide!");
}

void longIntegerToHexDisplayString(calcRegister_t regist, char *displayString, bool determineFont, uint8_t baseOverride, int32_t width) {
  (void)determineFont;
  (void)baseOverride;
  displayString[0] = 0;
  // Without a valid base the caller gets the empty text set above, and fontForShortInteger is not
  // touched.
  if(dispBase < 2) {
    return;
  }
  const uint32_t base = dispBase > 16 ? 16 : dispBase;

  longInteger_t lgInt;
  convertLongIntegerRegisterToLongInteger(regist, lgInt);
  if(longIntegerIsZero(lgInt)) {
    // The number is owned here and has to be freed on each way out.
    longIntegerFree(lgInt);
    strcpy(displayString, "0");
    addBaseNumber(displayString, base);
    fontForShortInteger = &numericFont;
    return;
  }

  const bool negative = longIntegerIsNegative(lgInt);
  longIntegerSetPositiveSign(lgInt);
  const size_t digits = mpz_sizeinbase(lgInt, (int)base);
  char *text = (char *)malloc(digits + 3);
  // Written in any case; for a positive number the conversion starts at the same byte and
  // overwrites it. The two bytes beyond sign and digits cover the closing zero and one too many.
  text[0] = '-';
  // Upper-case digits, as baseDigits has them.
  mpz_get_str(text + (negative ? 1 : 0), -(int)base, lgInt);
  longIntegerFree(lgInt);

  static const char label[] = "  X:\xa1%: ";
  const char *reserved = STD_SUB_0 STD_SUB_0;
  const int32_t labelWidth = stringWidth(label, &standardFont, false, false);
  // The text is measured with room for two subscript digits and a label in front, so that both
  // still fit on the line when they are added. The fonts are tried from large to small.
  if(stringWidth(text, &numericFont, false, false) + stringWidth(reserved, &numericFont, false, false) + labelWidth <= width) {
    fontForShortInteger = &numericFont;
  }
  else if(stringWidth(text, &standardFont, false, false) + stringWidth(reserved, &standardFont, false, false) + labelWidth <= width) {
    fontForShortInteger = &standardFont;
  }
  else {
    fontForShortInteger = &tinyFont;
    if(stringWidth(text, &tinyFont, false, false) + stringWidth(reserved, &tinyFont, false, false) >= 4 * width && strlen(text) > 256) {
      // Cut to 256 bytes when even the tiny font would fill four lines or more; an ellipsis marks
      // the missing digits.
      text[256] = 0;
      strcat(text, STD_ELLIPSIS);
    }
  }
  strcpy(displayString, text);
  free(text);
  addBaseNumber(displayString, base);
}

// ---------------------------------------------------------------------------
// Long integers as display text
// ---------------------------------------------------------------------------

void longIntegerToAllocatedString(const longInteger_t lgInt, char *str, int32_t strLen) {
  // Puts a valid text in place first. It is the result for zero, and what stays behind for a
  // positive number if the string proves too short.
  if(strLen >= 2) {
    strcpy(str, "0");
  }
  else if(strLen == 1) {
    str[0] = 0;
  }
  if(longIntegerIsZero(lgInt)) {
    return;
  }

  const bool negative = longIntegerIsNegative(lgInt);
  // The library's digit count may be one too many: made exact.
  int32_t digits = (int32_t)mpz_sizeinbase(lgInt, 10);
  if(digits > 1) {
    mpz_t power;
    mpz_init(power);
    mpz_ui_pow_ui(power, 10, (unsigned long)(digits - 1));
    // 10^(digits - 1) is the smallest number with that many digits. If the estimate for 999 is 4,
    // 999 is below 1000 and the count becomes 3.
    if(mpz_cmpabs(lgInt, power) < 0) {
      digits--;
    }
    mpz_clear(power);
  }
  // Digits, closing zero and sign. An estimate one too high would refuse a string that is just
  // long enough, which is why it was corrected first.
  const int32_t needed = digits + 1 + (negative ? 1 : 0);
  if(strLen < needed) {
    char bug[220];
    snprintf(bug, sizeof(bug),
             "In function longIntegerToAllocatedString: the string str (%d bytes) is too small to hold the base 10 representation of lgInt, %d are needed!",
             (int)strLen, (int)needed);
    displayBugScreen(bug);
    if(negative && strLen >= 2) {
      strcpy(str, "-");
    }
    return;
  }
  mpz_get_str(str, 10, lgInt);
}

namespace {

// The lowest integer group: grpGroupingGr1Left, or grpGroupingLeft for 0.
int32_t lowestGroupWidth(void) {
  return GROUPWIDTH_LEFT1;
}

// Where separators go in an integer of digitCount digits whose leading
// digit is leadingDigit and whose text with sign has textLength bytes:
// separatorBefore[i] for the digit i (0 the most significant).
void integerSeparatorPlaces(int32_t digitCount, uint8_t leadingDigit, int32_t textLength, bool *separatorBefore) {
  for(int32_t i = 0; i < digitCount; i++) {
    separatorBefore[i] = false;
  }
  int32_t lowest = lowestGroupWidth();
  // Without grouping the array has been cleared and stays so; the loop below would not end with a
  // step of zero.
  if(grpGroupingLeft == 0 || gapItemLeft == 0 || lowest == 0) {
    return;
  }
  if(grpGroupingGr1LeftOverflow != 0 && grpGroupingGr1LeftOverflow >= leadingDigit && digitCount == lowest + 1) {
    // A number one digit longer than the lowest group stays whole.
    lowest++;
  }
  // Long texts use the normal group width at the low end too, from 20 bytes on or from 10 in the
  // classic display. The sign counts as one of the bytes.
  if(textLength >= 20 || (checkHP && textLength >= 10)) {
    lowest = grpGroupingLeft;
  }
  // Counts from the low end: seven digits with groups of 3 get separators before the digits 4 and
  // 1, as in 1 234 567. Place 0 is left out, so the text does not start with a separator.
  for(int32_t place = digitCount - lowest; place > 0; place -= grpGroupingLeft) {
    separatorBefore[place] = true;
  }
}

} // namespace

// Groups a plain integer text in place. The text grows by up to two bytes for each separator, so
// the caller's buffer needs that room. An empty text or a lone minus comes back unchanged.
void insertSepsIntoIntegerText(char *displayString) {
  const bool negative = displayString[0] == '-';
  const char *digits = displayString + (negative ? 1 : 0);
  const int32_t digitCount = (int32_t)strlen(digits);
  if(digitCount == 0) {
    return;
  }
  bool *separatorBefore = (bool *)malloc((size_t)digitCount);
  integerSeparatorPlaces(digitCount, (uint8_t)(digits[0] - '0'), (int32_t)strlen(displayString), separatorBefore);

  // Reading from a copy is necessary: the output gets ahead of the input as soon as the first
  // separator is written.
  char *copy = strdup(digits);
  char *end = displayString + (negative ? 1 : 0);
  const char *separator = separatorLeft();
  const int16_t separatorBytes = separatorLength(separator);
  for(int32_t i = 0; i < digitCount; i++) {
    if(separatorBefore[i]) {
      for(int16_t b = 0; b < separatorBytes; b++) {
        *(end++) = separator[b];
      }
    }
    *(end++) = copy[i];
  }
  *end = 0;
  free(copy);
  free(separatorBefore);
}

namespace {

// The integer text being cut to a width: its plain digits, where the
// separators go, the sign.
typedef struct {
  char   *digits;            // plain decimal digits, no sign
  bool   *separatorBefore;   // one per digit, with room for one more
  // Digits in use. Cutting lowers this number and leaves the string as it is, so the first digit
  // cut off can still be read for the rounding.
  int32_t count;
  bool    negative;
} integerText_t;

void renderIntegerText(const integerText_t *t, char *text) {
  const char *separator = separatorLeft();
  const int16_t separatorBytes = separatorLength(separator);
  char *end = text;
  if(t->negative) {
    *(end++) = '-';
  }
  for(int32_t i = 0; i < t->count; i++) {
    if(t->separatorBefore[i]) {
      for(int16_t b = 0; b < separatorBytes; b++) {
        *(end++) = separator[b];
      }
    }
    *(end++) = t->digits[i];
  }
  *end = 0;
}

void renderPlainInteger(const integerText_t *t, char *plain, size_t size) {
  // The precision stops at count, because the digit string may go on behind it after a cut.
  snprintf(plain, size, "%s%.*s", t->negative ? "-" : "", (int)t->count, t->digits);
}

} // namespace

// Writes the integer grouped, and if it is too wide as a rounded integer times a power of ten.
// Huge numbers are first divided down so that not all digits have to be converted. displayString
// also serves as scratch for the plain digits, so strLg has to hold those.
void longIntegerToDisplayString(longInteger_t lgInt, char *displayString, int32_t strLg, int16_t max_Width, int16_t maxExp, bool allowLARGELI) {
  const bool negative = longIntegerIsNegative(lgInt);
  const int32_t usableWidth = max_Width - (negative ? 0 : 8);
  const bool grouping = grpGroupingLeft != 0 && gapItemLeft != 0;
  const int32_t cutStep = grouping ? grpGroupingLeft : 1;
  const int32_t firstStep = gapItemLeft != 0 ? lowestGroupWidth() : 1;

  // Pre-division: only about maxExp digits are converted and measured.
  int32_t removedDigits = 0;
  // Turns bits into decimal digits, ten bits being about three digits. Taking one bit off keeps
  // this on the low side of the true count.
  const int32_t digitEstimate = (int32_t)((double)(longIntegerBits(lgInt) - 1) * 0.3010299956639812);
  const int32_t estimate = cutStep * (digitEstimate / cutStep + 1);
  const int32_t limit = cutStep * ((maxExp - firstStep) / cutStep + 1);
  if(estimate > limit) {
    // Both terms are multiples of cutStep, so whole groups are removed. With steps of 3 and maxExp
    // 100 the limit is 99; an estimate of 300 digits then removes 201.
    removedDigits = estimate - limit;
    mpz_t power;
    mpz_init(power);
    mpz_ui_pow_ui(power, 10, (unsigned long)removedDigits);
    // Divides the caller's number itself, which afterwards no longer holds the original value.
    // Callers that still need it must pass a copy.
    mpz_tdiv_q(lgInt, lgInt, power);
    mpz_clear(power);
  }

  longIntegerToAllocatedString(lgInt, displayString, strLg);
  const bool wantPlain = updateDisplayValueX;

  integerText_t t;
  t.negative = displayString[0] == '-';
  t.digits = strdup(displayString + (t.negative ? 1 : 0));
  t.count = (int32_t)strlen(t.digits);
  // One entry more than the digits can be needed when rounding adds a leading 1.
  t.separatorBefore = (bool *)malloc((size_t)t.count + 2);
  integerSeparatorPlaces(t.count, (uint8_t)(t.digits[0] - '0'), (int32_t)strlen(displayString), t.separatorBefore);
  // The grouped text is never longer than strLg allows: at most two
  // separator bytes come with every digit.
  char *text = (char *)malloc((size_t)t.count * 3 + 40);
  char plain[DISPLAY_VALUE_LEN];
  char exponentText[40];
  char plainExponent[24];
  renderIntegerText(&t, text);

  const font_t *font = (allowLARGELI && getSystemFlag(FLAG_LARGELI)) ? &numericFont : &standardFont;
  if(stringWidth(text, font, false, false) <= usableWidth) {
    if(removedDigits > 0) {
      exponentToDisplayString(removedDigits, exponentText, plainExponent, false);
      strcat(text, exponentText);
    }
    if(wantPlain) {
      renderPlainInteger(&t, plain, sizeof(plain));
      if(removedDigits > 0) {
        plainAppend(plain, plainExponent);
      }
      // Replaces the copy as a whole, so it need not be cleared beforehand.
      strcpy(displayValueX, plain);
    }
  }
  else {
    // Cut whole groups (single digits without grouping) from the end until
    // the rest and the power of ten fit; the rest is rounded by the first
    // digit removed.
    int32_t exponent = removedDigits;
    uint8_t roundingDigit = 0;
    auto cut = [&](void) {
      // At least one digit has to remain; false ends the fitting loop even if the text is still
      // too wide.
      if(t.count <= cutStep) {
        return false;
      }
      t.count -= cutStep;
      roundingDigit = (uint8_t)(t.digits[t.count] - '0');
      exponent += cutStep;
      return true;
    };
    auto tooWide = [&](void) {
      renderIntegerText(&t, text);
      exponentToDisplayString(exponent, exponentText, plainExponent, false);
      return stringWidth(text, font, false, true) + stringWidth(exponentText, font, true, false) > usableWidth;
    };

    // The uncut text was just found too wide, so the first cut needs no further measuring.
    cut();
    while(tooWide() && cut()) {
    }

    // Nonzero just after a cut, and it belongs to the last one. 1234567 cut by three digits leaves
    // 1234, and the 5 cut off makes it 1235 with exponent 3. Nines turn to zeros and pass the
    // carry on.
    if(roundingDigit >= 5) {
      int32_t i = t.count - 1;
      while(i >= 0 && t.digits[i] == '9') {
        t.digits[i] = '0';
        i--;
      }
      if(i >= 0) {
        t.digits[i]++;
      }
      else {
        // A carry out of the first digit: a new leading 1, in a group of
        // its own when the leading group would grow too long.
        memmove(t.digits + 1, t.digits, (size_t)t.count);
        // Both arrays have room for the shift: rounding happens only after a cut, which freed at
        // least one digit place. The separators move along with their digits.
        memmove(t.separatorBefore + 1, t.separatorBefore, (size_t)t.count);
        t.digits[0] = '1';
        t.count++;
        int32_t leadingGroup = 1;
        while(leadingGroup < t.count && !t.separatorBefore[leadingGroup]) {
          leadingGroup++;
        }
        t.separatorBefore[0] = false;
        // 999 becomes 1000: the leading group now has four digits, so a separator goes behind the
        // 1. 99 becomes 100 and needs none.
        t.separatorBefore[1] = grouping && leadingGroup > grpGroupingLeft;
        if(tooWide()) {
          // The digit added may push the text over the width again. The digits behind the 1 are
          // zeros, so this cut needs no rounding.
          cut();
        }
      }
    }

    // Rendered again because the rounding has changed the digits since tooWide last wrote the
    // text.
    renderIntegerText(&t, text);
    exponentToDisplayString(exponent, exponentText, plainExponent, false);
    strcat(text, exponentText);
    if(wantPlain) {
      renderPlainInteger(&t, plain, sizeof(plain));
      plainAppend(plain, plainExponent);
      strcpy(displayValueX, plain);
    }
  }

  snprintf(displayString, (size_t)strLg, "%s", text);
  free(text);
  free(t.digits);
  free(t.separatorBefore);
}

// Works on a number converted from the register, so the division in the callee does not reach the
// register's value.
void longIntegerRegisterToDisplayString(calcRegister_t regist, char *displayString, int32_t strLg, int16_t max_Width, int16_t maxExp, bool allowLARGELI) {
  longInteger_t lgInt;
  convertLongIntegerRegisterToLongInteger(regist, lgInt);
  longIntegerToDisplayString(lgInt, displayString, strLg, max_Width, maxExp, allowLARGELI);
  longIntegerFree(lgInt);
}

// Formats a working real with more digits than a decimal128 holds. bcd is scratch of maxDigits
// bytes owned by the caller: index 0 is spare for a carry, the digits start at 1, and at least two
// zeros stay behind them.
void realSCIToDisplayString(const real_t *work, char *displayString, int16_t digitsToDisplay, bool frontSpace, uint8_t *bcd, int16_t maxDigits) {
  memset(bcd, 0, (size_t)maxDigits);
  const bool negative = realIsNegative(work);
  int32_t count = work->digits;
  if(count > maxDigits - 3) {
    count = maxDigits - 3;
  }
  // The library writes as many bytes as the number has digits, which may be more than bcd takes,
  // hence a buffer of its own.
  uint8_t *coefficient = (uint8_t *)malloc((size_t)work->digits);
  decNumberGetBCD(work, coefficient);
  for(int32_t i = 0; i < count; i++) {
    bcd[1 + i] = coefficient[i];
  }
  free(coefficient);

  int16_t firstDigit = 0;
  int16_t lastDigit = 0;
  for(int16_t i = 1; i <= count; i++) {
    if(bcd[i] != 0) {
      if(firstDigit == 0) {
        firstDigit = i;
      }
      lastDigit = i;
    }
  }
  int32_t exponent = 0;
  if(firstDigit == 0) {
    firstDigit = 1;
    lastDigit = 1;
  }
  else {
    // Index 1 stands for the first coefficient digit, whose power of ten is the exponent plus
    // digits - 1; each step to the right takes one off.
    exponent = realGetExponent(work) + work->digits - firstDigit;
  }
  const int16_t numDigits = (int16_t)(lastDigit - firstDigit + 1);
  // No padding here: a number with fewer digits than asked for is shown with just those it has.
  if(digitsToDisplay > numDigits - 1) {
    digitsToDisplay = (int16_t)(numDigits - 1);
  }

  // Half up at the last digit shown; the carry may run into the spare 0.
  // The count of digits shown stays: a carry leaves zeros behind the 1.
  const int16_t shown = (int16_t)(firstDigit + digitsToDisplay);
  if(shown + 1 < maxDigits && bcd[shown + 1] >= 5) {
    int16_t i = shown;
    while(true) {
      if(++bcd[i] < 10) {
        break;
      }
      bcd[i] = 0;
      if(i == firstDigit) {
        bcd[firstDigit - 1] = 1;
        firstDigit--;
        exponent++;
        break;
      }
      i--;
    }
  }
  memset(bcd + firstDigit + digitsToDisplay + 1, 0, (size_t)(maxDigits - (firstDigit + digitsToDisplay + 1)));
  lastDigit = (int16_t)(firstDigit + digitsToDisplay);
  const int16_t digits = (int16_t)(digitsToDisplay + 1);
  // -1 keeps emitSciDigits from rounding a second time; the digits behind the last one shown were
  // cleared above.
  emitSciDigits(bcd, firstDigit, lastDigit, digits, exponent, negative, -1, digitsToDisplay, frontSpace, displayString, displayValueX, updateDisplayValueX);
}

void longIntegerRegisterToRealDisplayString(calcRegister_t regist, char *displayString, int32_t strLg, int16_t maxWidth, int32_t minimum,
                                            bool removeTrailingRadix) {
  longInteger_t lgInt;
  convertLongIntegerRegisterToLongInteger(regist, lgInt);
  longIntegerToAllocatedString(lgInt, displayString, strLg);
  longIntegerFree(lgInt);

  real_t value;
  realContext_t ctx = ctxtReal75;
  // The decimal text in displayString is the bridge from the long integer to a real of 75 digits.
  stringToReal(&value, displayString, &ctx);
  if(minimum != 0) {
    real_t limit, magnitude;
    int32ToReal(&limit, minimum);
    realCopyAbs(&magnitude, &value);
    if(realCompareAbsLessThan(&magnitude, &limit)) {
      // Below the minimum the plain ungrouped digits written above are the result.
      return;
    }
  }

  const font_t *font = getSystemFlag(FLAG_LARGELI) ? &numericFont : &standardFont;
  // The usual way goes through a decimal128 with its 34 digits. ALL with 20 digits or more takes
  // the long way, which can show up to 48.
  if(!(displayFormat == DF_ALL && displayFormatDigits >= 20)) {
    real34_t value34;
    realToReal34(&value, &value34);
    real34ToDisplayString(&value34, amNone, displayString, font, maxWidth, 34, true, false, NOIRFRAC);
  }
  else {
    realContext_t ctx48 = ctxtReal75;
    ctx48.digits = 48;
    real_t rounded;
    realPlus(&rounded, &value, &ctx48);
    // Room for 48 digits, the spare zero in front and three zeros behind, as
    // realSCIToDisplayString expects.
    uint8_t bcd[48 + 4];
    int16_t digits = 47;
    while(true) {
      if(updateDisplayValueX) {
        displayValueX[0] = 0;
      }
      // Starts from the number already rounded to 48 digits each time and lowers the decimals
      // until the text fits. At 0 decimals the text is kept whatever its width.
      realSCIToDisplayString(&rounded, displayString, digits, false, bcd, (int16_t)sizeof(bcd));
      if(digits == 0 || stringWidth(displayString, font, true, true) <= maxWidth) {
        break;
      }
      digits--;
    }
  }

  // A whole number in the fixed form ends in a bare radix mark, which can be one or two bytes
  // long; it is cut off just when the text really ends in it.
  if(removeTrailingRadix) {
    const char *radix = radixText();
    const size_t radixBytes = radix[1] == FILLER ? 1 : 2;
    const size_t length = strlen(displayString);
    if(length >= radixBytes && strncmp(displayString + length - radixBytes, radix, radixBytes) == 0) {
      displayString[length - radixBytes] = 0;
    }
  }
}

// ---------------------------------------------------------------------------
// Dates and times as display text
// ---------------------------------------------------------------------------

void dateToDisplayString(calcRegister_t regist, char *displayString) {
  real34_t jd, year, month, day;
  internalDateToJulianDay(REGISTER_REAL34_DATA(regist), &jd);
  decomposeJulianDay(&jd, &year, &month, &day);

  real_t y;
  real34ToReal(&year, &y);
  // The sign is kept apart from the year's digits, so that zero padding to four places applies to
  // the digits alone and the minus stands before them.
  const bool negativeYear = realIsNegative(&y) && !realIsZero(&y);
  bool error = true;
  const uint32_t yearMagnitude = (uint32_t)realToInt(&y, UINT64_MAX, DEC_ROUND_DOWN, &error);
  uint32_t status = 0;
  const uint32_t m = real34ToUInt32(&month, &status);
  const uint32_t d = real34ToUInt32(&day, &status);
  const char *sign = negativeYear ? "-" : "";

  // If both flags were set, day first would win; with neither the order is year, month, day.
  if(getSystemFlag(FLAG_DMY)) {
    sprintf(displayString, "%02" PRIu32 ".%02" PRIu32 ".%s%04" PRIu32, d, m, sign, yearMagnitude);
  }
  else if(getSystemFlag(FLAG_MDY)) {
    sprintf(displayString, "%02" PRIu32 "/%02" PRIu32 "/%s%04" PRIu32, m, d, sign, yearMagnitude);
  }
  else {
    sprintf(displayString, "%s%04" PRIu32 "-%02" PRIu32 "-%02" PRIu32, sign, yearMagnitude, m, d);
  }
}

namespace {

// 10^power as a working real (exact).
void powerOfTen(int32_t power, real_t *result) {
  char text[16];
  sprintf(text, "1e%" PRId32, power);
  realContext_t ctx = ctxtReal39;
  stringToReal(result, text, &ctx);
}

// x rounded (mode) to `decimals` places, in 39 digits.
void roundToDecimals(real_t *x, int32_t decimals, enum rounding mode) {
  realContext_t ctx = ctxtReal39;
  real_t scale;
  powerOfTen(decimals, &scale);
  // Shifts the wanted decimals in front of the radix mark, rounds to an integer and shifts back:
  // 1.2345 with 2 places goes through 123.45 and 123 to 1.23.
  realMultiply(x, x, &scale, &ctx);
  realToIntegralValue(x, x, mode, &ctx);
  realDivide(x, x, &scale, &ctx);
}

// Whether x has a nonzero digit below 10^-places.
bool hasDigitBeyond(const real_t *x, int32_t places) {
  if(realIsSpecial(x) || realIsZero(x)) {
    return false;
  }
  real_t reduced;
  realContext_t ctx = ctxtReal39;
  // Trailing zeros are removed first, so the exponent names the last nonzero digit. 1.2500 becomes
  // 1.25 with exponent -2 and has nothing beyond 2 places.
  decNumberReduce(&reduced, x, &ctx);
  return realGetExponent(&reduced) < -places;
}

} // namespace

// Shows a time in seconds as hours, minutes and seconds. timeDisplayFormatDigits chooses the rest:
// 0 as many decimals as needed, 1 and 2 whole minutes, from 3 on that many less 3 decimals.
// ignoreTDisp shows the digits in full. Very short times go to the real formatter.
void timeToDisplayString(calcRegister_t regist, char *displayString, bool ignoreTDisp) {
  const uint8_t tdisp = timeDisplayFormatDigits;
  const bool twentyFour = getSystemFlag(FLAG_TDM24);
  realContext_t ctx = ctxtReal39;

  real_t t, magnitude, threshold;
  real34ToReal(REGISTER_REAL34_DATA(regist), &t);
  realCopyAbs(&magnitude, &t);
  if(tdisp == 0) {
    powerOfTen(-3, &threshold);
  }
  else if(tdisp <= 2) {
    int32ToReal(&threshold, 60);
  }
  else {
    // Times that would show nothing but zeros are short. A setting of 4 stands for one decimal and
    // a limit of 0.1 seconds; from 6 on the limit stays at 0.001.
    powerOfTen(-(tdisp - 3 < 3 ? tdisp - 3 : 3), &threshold);
  }

  // Short times as a real number of seconds.
  real_t one;
  realSetOne(&one);
  // Zero is below each limit and so takes this way too. With ignoreTDisp it is also used below one
  // second when digits lie behind the 33rd decimal.
  if(realCompareLessThan(&magnitude, &threshold)
     || (ignoreTDisp && realCompareLessThan(&magnitude, &one) && hasDigitBeyond(&t, 33))) {
    const uint8_t savedFormat = displayFormat;
    const uint8_t savedDigits = displayFormatDigits;
    if(!ignoreTDisp && tdisp != 0) {
      displayFormat = getSystemFlag(FLAG_ENGOVR) ? DF_ENG : DF_SCI;
      displayFormatDigits = 3;
    }
    else {
      displayFormat = DF_ALL;
    }
    // The width of 2000 is meant to leave the number of digits to the other arguments, not to the
    // fitting loop.
    real34ToDisplayString(REGISTER_REAL34_DATA(regist), amSecond, displayString, &standardFont, 2000, ignoreTDisp ? 34 : 16, false, false, NOIRFRAC);
    displayFormat = savedFormat;
    displayFormatDigits = savedDigits;
    return;
  }

  if(!ignoreTDisp) {
    if(tdisp == 0) {
      real_t hundredHours, day;
      int32ToReal(&hundredHours, 360000);
      int32ToReal(&day, 86400);
      int32_t decimals = 15;
      // From 100 hours on whole seconds are enough; a time of day that gets a.m. or p.m. gives up
      // two decimals for it.
      if(!realCompareLessThan(&magnitude, &hundredHours)) {
        decimals = 0;
      }
      else if(!realIsNegative(&t) && realCompareLessThan(&t, &day) && !twentyFour) {
        decimals = 13;
      }
      // Rounding comes before the split into hours, minutes and seconds, so a carry runs through:
      // 59.99... seconds rounded up become a full minute, not a 60 in the seconds.
      roundToDecimals(&t, decimals, DEC_ROUND_HALF_UP);
    }
    else if(tdisp <= 2) {
      real_t minute;
      int32ToReal(&minute, 60);
      realDivide(&t, &t, &minute, &ctx);
      realToIntegralValue(&t, &t, DEC_ROUND_DOWN, &ctx);
      realMultiply(&t, &t, &minute, &ctx);
    }
    else {
      roundToDecimals(&t, tdisp - 3, DEC_ROUND_DOWN);
    }
  }

  // Decided after the rounding, so a negative time that has become zero gets no minus.
  const bool negative = realIsNegative(&t) && !realIsZero(&t);
  real_t whole, fraction, hoursReal, rest, hour;
  realCopyAbs(&magnitude, &t);
  realToIntegralValue(&magnitude, &whole, DEC_ROUND_DOWN, &ctx);
  realSubtract(&fraction, &magnitude, &whole, &ctx);
  int32ToReal(&hour, 3600);
  realDivide(&hoursReal, &whole, &hour, &ctx);
  realToIntegralValue(&hoursReal, &hoursReal, DEC_ROUND_DOWN, &ctx);
  realMultiply(&rest, &hoursReal, &hour, &ctx);
  realSubtract(&rest, &whole, &rest, &ctx);
  bool error = true;
  uint64_t hours = realToInt(&hoursReal, UINT64_MAX, DEC_ROUND_DOWN, &error);
  // What is left after the whole hours lies in 0 to 3599. 3725.5 seconds give 1 hour, a rest of
  // 125 and so 2 minutes and 5 seconds; the .5 stays in fraction.
  const uint32_t secondsInHour = (uint32_t)realToInt(&rest, 3599, DEC_ROUND_DOWN, &error);
  const uint32_t minutes = secondsInHour / 60;
  const uint32_t seconds = secondsInHour % 60;

  // Negative times and those of 24 hours or more are durations, not times of day, and are shown
  // without a.m. or p.m.
  const bool twelveHour = !twentyFour && !negative && hours < 24;
  bool afternoon = false;
  if(twelveHour) {
    afternoon = hours >= 12;
    // 13 becomes 1, 0 becomes 12 and 12 stays, with afternoon settled beforehand from the
    // unchanged hour.
    if(hours > 12) {
      hours -= 12;
    }
    else if(hours == 0) {
      hours = 12;
    }
  }
  // Limit for hour and fraction digits together; the suffix costs two of them. Separators, minutes
  // and seconds are not counted.
  const int32_t lengthLimit = twelveHour ? 16 : 18;

  char *end = displayString;
  *(end++) = negative ? '-' : ' ';
  *end = 0;

  char hourDigits[24];
  sprintf(hourDigits, "%" PRIu64, hours);
  const int32_t hourDigitCount = (int32_t)strlen(hourDigits);
  const char *separator = separatorLeft();
  for(int32_t i = 0; i < hourDigitCount; i++) {
    *(end++) = hourDigits[i];
    *end = 0;
    // Digits still to come, so the groups are counted from the units: 1234 hours get their
    // separator after the 1.
    const int32_t right = hourDigitCount - 1 - i;
    if(grpGroupingLeft != 0 && right > 0 && right % grpGroupingLeft == 0) {
      appendSeparatorBytes(displayString, separator);
      end = displayString + strlen(displayString);
    }
  }
  int32_t counter = hourDigitCount;

  if(!ignoreTDisp && (tdisp == 1 || tdisp == 2 || counter + 1 > lengthLimit)) {
    sprintf(end, ":%02" PRIu32, minutes);
  }
  else {
    sprintf(end, ":%02" PRIu32 ":%02" PRIu32, minutes, seconds);
    // -1 stands for no fixed number of decimals; the loop then ends by one of its other
    // conditions.
    const int32_t wantedDigits = tdisp >= 3 ? tdisp - 3 : -1;
    const bool stopAtZero = tdisp == 0 || ignoreTDisp;
    const char *radix = radixText();
    const char *fractionSeparator = separatorRight();
    real_t ten, digitReal;
    int32ToReal(&ten, 10);
    for(int32_t place = 0;; place++) {
      if(!ignoreTDisp && wantedDigits >= 0 && place >= wantedDigits) {
        break;
      }
      // Stands before the radix mark is written, so whole seconds end without one.
      if(stopAtZero && realIsZero(&fraction)) {
        break;
      }
      if(!ignoreTDisp && counter + 1 > lengthLimit) {
        break;
      }
      if(ignoreTDisp && place >= 40) {
        break;
      }
      if(place == 0) {
        appendSeparatorBytes(displayString, radix);
      }
      else if(grpGroupingRight != 0 && place % grpGroupingRight == 0) {
        appendSeparatorBytes(displayString, fractionSeparator);
      }
      // Takes one digit at a time off the front: 0.25 becomes 2.5, gives 2 and leaves 0.5, which
      // becomes 5 and leaves 0.
      realMultiply(&fraction, &fraction, &ten, &ctx);
      realToIntegralValue(&fraction, &digitReal, DEC_ROUND_DOWN, &ctx);
      realSubtract(&fraction, &fraction, &digitReal, &ctx);
      const uint32_t digit = (uint32_t)realToInt(&digitReal, 9, DEC_ROUND_DOWN, &error);
      end = displayString + strlen(displayString);
      sprintf(end, "%" PRIu32, digit);
      counter++;
    }
  }

  if(twelveHour) {
    strcat(displayString, afternoon ? "p.m." : "a.m.");
  }
}

// ---------------------------------------------------------------------------
// Matrix and vector summaries
// ---------------------------------------------------------------------------

void real34MatrixToDisplayString(calcRegister_t regist, char *displayString) {
  const matrixHeader_t *header = REGISTER_MATRIX_HEADER(regist);
  const uint32_t rows = header->matrixRows;
  const uint32_t columns = header->matrixColumns;
  const uint32_t tag = getRegisterTag(regist);
  // The low four bits of the tag are the angular mode; the polar bit is a separate flag.
  const uint32_t angularMode = tag & 0x0f;
  const bool polar = (tag & amPolar) != 0;
  const bool vector = rows == 1 || columns == 1;
  const uint32_t elements = rows * columns;

  // Vectors of two and three elements get names of their own, as a row or as a column. Other
  // shapes, longer vectors included, show their size.
  if(vector && elements == 2) {
    sprintf(displayString, "[2D Vector]%s", (angularMode != amNone && polar) ? STD_SPACE_HAIR STD_SUP_p : "");
  }
  else if(vector && elements == 3) {
    const char *mark = "";
    // Without an angular mode the vector carries no mark; with one the polar bit chooses between
    // the two marks.
    if(angularMode != amNone) {
      mark = polar ? STD_SPACE_HAIR STD_SUP_s : STD_SPACE_HAIR STD_SUP_c;
    }
    sprintf(displayString, "[3D Vector]%s", mark);
  }
  else {
    sprintf(displayString, "[%" PRIu32 STD_CROSS "%" PRIu32 " Matrix]", rows, columns);
  }
}

void complex34MatrixToDisplayString(calcRegister_t regist, char *displayString) {
  const matrixHeader_t *header = REGISTER_MATRIX_HEADER(regist);
  // Reads just the header, so the cost does not depend on the size of the matrix, and vectors get
  // no special name here.
  sprintf(displayString, "[%" PRIu32 STD_CROSS "%" PRIu32 " " STD_COMPLEX_C " Matrix]", (uint32_t)header->matrixRows, (uint32_t)header->matrixColumns);
}
