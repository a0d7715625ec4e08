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
#include "display.h"

#include "config.h"
#include "core/charString.h"
#include "core/glyphNames.h"
#include "core/items.h"
#include "core/stack.h"
#include "keyboard.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/rounding.h"
#include "screen.h"
#include "softmenus.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define FILLER '\x01'

uint8_t  displayFormat              = DF_ALL;
uint8_t  displayFormatDigits        = 3;
int16_t  exponentLimit              = 6145;
int16_t  exponentHideLimit          = 0;
uint8_t  IrFractionsCurrentStatus   = 1;
uint16_t gapItemLeft                = ITM_SPACE_PUNCTUATION;
uint16_t gapItemRight               = ITM_SPACE_PUNCTUATION;
uint16_t gapItemRadix               = ITM_PERIOD;
uint8_t  grpGroupingLeft            = 3;
uint8_t  grpGroupingGr1Left         = 0;
uint8_t  grpGroupingGr1LeftOverflow = 0;
uint8_t  grpGroupingRight           = 3;
char     displayValueX[DISPLAY_VALUE_LEN];
bool     updateDisplayValueX        = false;

//                                   -30      -15        0        15       30
const char SIprefixes[62]   = "q  r  y  z  a  f  p  n  u  m     k  M  G  T  P  E  Z  Y  R  Q";
const char ITSIprefixes[20] = "K  M  G  T  P  E  Z";
static_assert(sizeof(SIprefixes) == 62 && sizeof(ITSIprefixes) == 20, "prefix tables");

void resetDisplaySettings(void) {
  displayFormat              = DF_ALL;
  displayFormatDigits        = 3;
  exponentLimit              = 6145;
  exponentHideLimit          = 0;
  IrFractionsCurrentStatus   = 1;
  gapItemLeft                = ITM_SPACE_PUNCTUATION;
  gapItemRight               = ITM_SPACE_PUNCTUATION;
  gapItemRadix               = ITM_PERIOD;
  grpGroupingLeft            = 3;
  grpGroupingGr1Left         = 0;
  grpGroupingGr1LeftOverflow = 0;
  grpGroupingRight           = 3;
  displayValueX[0]           = 0;
  updateDisplayValueX        = false;
}

bool displayIsClassic(void) {
  const uint8_t digits = significantDigits == 0 ? 34 : significantDigits;
  return digits <= 16 && displayStack == 1 && exponentLimit == 99 && Input_Default == ID_DP && (calcMode == CM_NORMAL || calcMode == CM_NIM);
}

bool showModeIsActive(void) {
  return calcMode == CM_NORMAL
      && (temporaryInformation == TI_SHOW_REGISTER || temporaryInformation == TI_SHOW_REGISTER_BIG || temporaryInformation == TI_SHOW_REGISTER_SMALL
          || temporaryInformation == TI_SHOW_REGISTER_TINY || temporaryInformation == TI_SHOWNOTHING);
}

// ---------------------------------------------------------------------------
// Radix mark and digit grouping
// ---------------------------------------------------------------------------

namespace {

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

int32_t floorMod(int32_t m, int32_t w) {
  return ((m % w) + w) % w;
}

} // namespace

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

int16_t separatorLength(const char *separator) {
  if(separator[0] == FILLER) {
    return 0;
  }
  return separator[1] == FILLER ? 1 : 2;
}

bool isSeparatorBefore(int32_t p, int32_t exponent, uint8_t leadingDigit) {
  if(p == exponent || p == -1) {
    return false;
  }
  const int32_t width = GROUPWIDTH_(p);
  if(width == 0) {
    return false;
  }
  const int32_t width1 = GROUPWIDTH_LEFT1;
  if(p + 1 == width1) {
    // An integer part one digit longer than the lowest group stays whole
    // when its leading digit is small enough.
    return !(grpGroupingGr1LeftOverflow != 0 && exponent == width1 && leadingDigit <= grpGroupingGr1LeftOverflow);
  }
  if(p >= width1) {
    return floorMod(p - width1, width) == width - 1;
  }
  if(p < 0) {
    return floorMod(p, width) == width - 1;
  }
  return false;
}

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
  if(nimMode && exponent == 0) {
    return;
  }
  supNumberToDisplayString(exponent, displayString + strlen(displayString), displayValueString, false);
}

namespace {

// Writes the magnitude as two-byte digits base0 + digit; with a group width,
// the separator goes after every `group` digits from the right where more
// digits follow.
char *writeSmallDigits(char *text, int64_t magnitude, uint8_t secondByte0, uint8_t firstByte, int32_t group, const char *separator) {
  char digits[20];
  int length = 0;
  do {
    digits[length++] = (char)(magnitude % 10);
    magnitude /= 10;
  } while(magnitude != 0);

  for(int i = length - 1; i >= 0; i--) {
    *(text++) = (char)firstByte;
    *(text++) = (char)(secondByte0 + digits[i]);
    if(group > 0 && i > 0 && i % group == 0) {
      const int16_t separatorBytes = separatorLength(separator);
      for(int16_t b = 0; b < separatorBytes; b++) {
        *(text++) = separator[b];
      }
    }
  }
  *text = 0;
  return text;
}

} // namespace

void supNumberToDisplayString(int32_t supNumber, char *displayString, char *displayValueString, bool insertGap) {
  if(displayValueString != nullptr) {
    sprintf(displayValueString, "%" PRId32, supNumber);
  }
  int64_t magnitude = supNumber;
  char *text = displayString;
  *text = 0;
  if(magnitude < 0) {
    text = stringAppend(text, STD_SUP_MINUS);
    magnitude = -magnitude;
  }
  const bool grouped = insertGap && magnitude > 9999 && grpGroupingLeft != 0 && gapItemLeft != 0;
  text = writeSmallDigits(text, magnitude, 0x60, 0xa1, grouped ? grpGroupingLeft : 0, separatorLeft());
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

void exponentToUnitDisplayString(int32_t exponent, bool flag2To10, char *displayString, char *displayValueString, bool nimMode) {
  const bool allPrefixes = getSystemFlag(FLAG_PFX_ALL);
  char prefix[4] = "";
  if(!flag2To10 && !getSystemFlag(FLAG_2TO10)) {
    const int32_t limit = allPrefixes ? 30 : 15;
    if(exponent >= -limit && exponent <= limit) {
      if(exponent == -6) {
        strcpy(prefix, STD_mu);
      }
      else {
        prefix[0] = SIprefixes[exponent + 30];
        prefix[1] = 0;
      }
    }
  }
  else if(flag2To10) {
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
  while(*text != 0 && used < DISPLAY_VALUE_LEN - 1) {
    plain[used++] = *(text++);
  }
  plain[used] = 0;
}

void plainAppendChar(char *plain, char c) {
  const char text[2] = {c, 0};
  plainAppend(plain, text);
}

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
  if(place > 1 && grpGroupingRight != 0 && gapItemRight != 0 && floorMod(-place, grpGroupingRight) == grpGroupingRight - 1) {
    const char *separator = separatorRight();
    textAppendBytes(text, index, separator, separatorLength(separator));
  }
}

// The power-of-ten tail of a scientific or engineering text, with its plain
// copy appended to plain (when not null).
void appendPowerOfTen(int32_t exponent, char *text, int16_t *index, char *plain) {
  char plainTail[24] = "";
  exponentToDisplayString(exponent, text + *index, plain != nullptr ? plainTail : nullptr, false);
  *index = (int16_t)strlen(text);
  plainAppend(plain, plainTail);
}

} // namespace

void emitSciDigits(uint8_t *bcd, int16_t firstDigit, int16_t lastDigit, int16_t numDigits, int32_t exponent, bool sign, int16_t digitToRound,
                   int16_t digitsToDisplay, bool frontSpace, char *displayString, char *displayValue, bool updateDisplayValue) {
  (void)lastDigit;  // numDigits says how many digits there are
  char *plain = updateDisplayValue ? displayValue : nullptr;

  // Round half up at digitToRound.
  if(digitToRound >= 0 && digitToRound < 36 && bcd[digitToRound + 1] >= 5) {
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

typedef struct {
  uint8_t bcd[37];
  int16_t firstDigit;
  int16_t lastDigit;
  int16_t numDigits;
  int32_t exponent;   // power of ten of the digit at firstDigit
  bool    sign;       // also for -0
} displayDigits_t;

uint8_t digitAt(const displayDigits_t *d, int32_t index) {
  return (index >= 0 && index <= 36) ? d->bcd[index] : 0;
}

// lastDigit and numDigits after digits were cleared (trailing zeros go).
void recountDigits(displayDigits_t *d) {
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
  if(index < 0 || index >= 36) {
    return;
  }
  if(d->bcd[index + 1] >= 5) {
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
    d->bcd[35 - count + i] = coefficient[i];
  }

  d->firstDigit = 0;
  for(int16_t i = 1; i <= 34; i++) {
    if(d->bcd[i] != 0) {
      d->firstDigit = i;
      break;
    }
  }
  if(d->firstDigit == 0) {
    d->lastDigit = 0;
    d->numDigits = 1;
    d->exponent = 0;
    return;
  }
  recountDigits(d);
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
  for(int32_t p = d->exponent; p >= -decimals; p--) {
    if(isSeparatorBefore(p, d->exponent, leadingDigit)) {
      textAppendBytes(text, index, SEPARATOR_(p), 2);
    }
    const char digit = (char)('0' + digitAt(d, d->firstDigit + d->exponent - p));
    textAppendChar(text, index, digit);
    plainAppendChar(plain, digit);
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
  ctx.status = 0;
  real_t value, factor;
  stringToReal(&value, start, &ctx);
  if(realIsSpecial(&value) || (ctx.status & DEC_Conversion_syntax) != 0) {
    return;
  }
  int32ToReal(&factor, 1024);
  for(int32_t i = 0; i < k; i++) {
    realMultiply(&value, &value, &factor, &ctx);
  }
  char text[REAL_STRING_LENGTH];
  realToString(&value, text);
  // The plain copy writes its exponent as e-5, e12.
  char plainText[REAL_STRING_LENGTH];
  size_t j = 0;
  for(size_t i = 0; text[i] != 0; i++) {
    if(text[i] == 'E') {
      plainText[j++] = 'e';
      if(text[i + 1] == '+') {
        i++;
      }
    }
    else {
      plainText[j++] = text[i];
    }
  }
  plainText[j] = 0;
  *start = 0;
  plainAppend(displayValueX, plainText);
}

// The engineering text of ENG and UNIT (and of the fallbacks to ENG):
// n + 1 significant digits, the exponent a multiple of three (or 3k with a
// binary prefix), then the tail.
void writeEngineeringText(displayDigits_t *d, int16_t digitsToDisplay, int16_t digitToRound, bool frontSpace, bool flag2To10, int32_t exponentUNlimit,
                          char *text, int16_t *index, char *plain) {
  roundHalfUpAt(d, digitToRound);
  writeSign(d, frontSpace, text, index, plain);

  int32_t digitIndex = d->firstDigit;
  int32_t exponent = d->exponent;
  int32_t fractionPlaces = digitsToDisplay;
  char digit = (char)('0' + digitAt(d, digitIndex));
  textAppendChar(text, index, digit);
  plainAppendChar(plain, digit);
  // Integer digits until the exponent is a multiple of three (-1 becomes
  // -3), then with a binary prefix until it is 3k.
  while(exponent % 3 != 0 || (flag2To10 && exponent > 3 * exponentUNlimit)) {
    exponent--;
    digit = (char)('0' + digitAt(d, ++digitIndex));
    textAppendChar(text, index, digit);
    plainAppendChar(plain, digit);
    fractionPlaces--;
  }

  appendRadixMark(text, index);
  plainAppendChar(plain, '.');
  for(int32_t place = 1; place <= fractionPlaces; place++) {
    sciFractionSeparator(text, index, place);
    digit = (char)('0' + digitAt(d, digitIndex + place));
    textAppendChar(text, index, digit);
    plainAppendChar(plain, digit);
  }

  if(exponent == 0) {
    return;
  }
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

} // namespace

void real34ToDisplayString2(const real34_t *real34, char *displayString, int16_t displayHasNDigits, bool limitExponent, bool noFix, bool frontSpace,
                            irfracOption_t limitIrfrac) {
  // The irrational-fraction form is tried by its own formatter before this
  // one; here only its state is kept.
  (void)limitIrfrac;
  IrFractionsCurrentStatus = 1;

  char *plain = updateDisplayValueX ? displayValueX : nullptr;
  const size_t plainStart = plain != nullptr ? strnlen(displayValueX, DISPLAY_VALUE_LEN - 1) : 0;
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
    if(k == 0) {
      baseUnitInteger = true;
    }
    else if(k <= (getSystemFlag(FLAG_PFX_ALL) ? 7 : 5)) {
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
    realPlus(&x, &x, &ctx);
  }

  real34_t value;
  realToReal34(&x, &value);

  if(real34IsInfinite(&value)) {
    textAppendChar(displayString, &index, negative ? '-' : ' ');
    textAppendBytes(displayString, &index, STD_INFINITY, 2);
    plainAppend(plain, negative ? "-9e9999" : "9e9999");
    return;
  }
  if(real34IsNaN(&value)) {
    char text[REAL34_STRING_LENGTH];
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
      textAppendBytes(displayString, &index, STD_LEFT_SINGLE_QUOTE STD_INFINITY STD_RIGHT_SINGLE_QUOTE, 6);
      plainAppend(plain, negative ? "-9e9999" : "9e9999");
      return;
    }
    if(d.exponent < -exponentLimit || (exponentHideLimit != 0 && d.exponent < -exponentHideLimit && currentMenu() != -MNU_XXFCNS)) {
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
    const bool needsExponent = noFix || d.exponent >= displayHasNDigits || d.exponent <= -displayHasNDigits || (n > 0 && d.exponent < -n)
                            || (n == 0 && d.exponent < d.numDigits - displayHasNDigits);
    if(!needsExponent) {
      const int32_t decimals = d.numDigits - 1 - d.exponent;
      writeFixedText(&d, decimals > 0 ? decimals : 0, frontSpace, displayString, &index, plain);
      return;
    }
    digitsToDisplay = minInt16(d.numDigits - 1, displayHasNDigits);
    digitToRound = minInt16(d.firstDigit + digitsToDisplay, d.lastDigit);
    (engOvr ? ovrENG : ovrSCI) = true;
  }
  else if(displayFormat == DF_FIX || displayFormat == DF_SF || baseUnitInteger) {
    const bool sig = displayFormat == DF_SF;
    bool fixedForm = !noFix && d.exponent < (classic ? 11 : displayHasNDigits);
    if(sig) {
      fixedForm = fixedForm && d.exponent >= (engOvr ? -2 : -3) && d.exponent - n >= (classic ? -11 : -displayHasNDigits)
               && (classic || d.exponent - n <= GROUPWIDTH_LEFT1);
    }
    else {
      fixedForm = fixedForm && d.exponent >= -n;
    }

    if(fixedForm) {
      if(sig) {
        // n + 1 significant digits; a carry leaves one decimal fewer.
        roundHalfUpAt(&d, d.firstDigit + n);
      }
      else {
        roundHalfUpAt(&d, d.firstDigit + d.exponent + n);
      }
      const int32_t decimals = sig ? (n - d.exponent > 0 ? n - d.exponent : 0) : n;
      writeFixedText(&d, decimals, frontSpace, displayString, &index, plain);
      return;
    }
    digitsToDisplay = minInt16(classic ? 10 : displayHasNDigits - 1, n);
    digitToRound = minInt16(d.firstDigit + digitsToDisplay, d.lastDigit);
    (engOvr ? ovrENG : ovrSCI) = true;
  }

  if(ovrSCI || (!ovrENG && displayFormat == DF_SCI)) {
    if(!ovrSCI) {
      digitsToDisplay = (int16_t)n;
      digitToRound = minInt16(d.firstDigit + n, d.lastDigit);
    }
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
    scalePlainCopyBack(displayValueX + plainStart, exponentUNlimit);
  }
}

void real34ToDisplayString(const real34_t *real34, uint32_t tag, char *displayString, const font_t *font, int16_t maxWidth, int16_t displayHasNDigits,
                           bool limitExponent, bool frontSpace, irfracOption_t limitIrfrac) {
  // The angle units of tagged reals are added by the angle formatter; the
  // number is formatted here in both cases.
  (void)tag;
  const uint8_t savedFormat = displayFormat;
  const uint8_t savedDigits = displayFormatDigits;
  const bool engOvr = getSystemFlag(FLAG_ENGOVR);
  if(calcMode == CM_PEM) {
    displayFormat = DF_ALL;
    _clearSystemFlag(FLAG_ENGOVR);
  }
  if(displayFormat == DF_SF && checkHP) {
    displayHasNDigits = 10;
  }
  const int fontId = font != nullptr ? font->id : FONT_STANDARD;

  do {
    if(updateDisplayValueX) {
      displayValueX[0] = 0;
    }
    real34ToDisplayString2(real34, displayString, displayHasNDigits, limitExponent, false, frontSpace, limitIrfrac);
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
