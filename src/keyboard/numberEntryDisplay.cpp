// The display copy of the number being typed: digit groups, the radix mark
// of the settings, a raised power of ten, fractions with raised numerator
// and lowered denominator, and the joint of a complex number.
//
// Every write goes through a bounded text (displayText_t): the copy is
// refused as a whole when it would not fit, never cut or overrun.
#include "keyboard/numberEntryDisplay.h"

#include "core/entryState.h"
#include "core/flags.h"
#include "core/error.h"
#include "core/glyphNames.h"
#include "display/display.h"
#include "keyboard/numberEntry.h"

#include <cstdio>
#include <cstring>

namespace {

// Digits per integer group for the text being written (the setting, or the
// width the pending base asks for).
uint8_t integerGroupWidth = 3;

// Each display text starts with length 0 and overflow false. Helpers add at the end and need not
// check for room, because the caller tests overflow once when the text is finished.
typedef struct {
  char   *text;
  int16_t size;      // bytes available, terminator included
  int16_t length;
  // Sticky: once set, every later append is dropped, so a short piece can't slip in after a longer
  // one was refused.
  bool    overflow;
} displayText_t;

void appendBytes(displayText_t *out, const char *bytes, int16_t count) {
  // The >= keeps one byte for the terminator: with size 10 and length 6, three bytes still fit
  // (9), but four are refused.
  if(out->overflow || out->length + count >= out->size) {
    out->overflow = true;
    return;
  }
  memcpy(out->text + out->length, bytes, (size_t)count);
  out->length = (int16_t)(out->length + count);
  out->text[out->length] = 0;
}

void appendString(displayText_t *out, const char *text) {
  appendBytes(out, text, (int16_t)strlen(text));
}

bool endsWith(const displayText_t *out, const char *text) {
  const int16_t n = (int16_t)strlen(text);
  return out->length >= n && memcmp(out->text + out->length - n, text, (size_t)n) == 0;
}

void appendRadix(displayText_t *out) {
  const char *radix = radixText();
  // A second byte of 1 marks a one-byte radix mark, so only the first byte is copied; otherwise
  // the mark takes two bytes.
  appendBytes(out, radix, radix[1] == 1 ? 1 : 2);
}

void appendSeparator(displayText_t *out, const char *separator) {
  const int16_t length = separatorLength(separator);
  if(length > 0) {
    appendBytes(out, separator, length);
  }
}

bool isIntegerEnd(char c) {
  // The terminator must count as an end, since digitsToDisplay has no other bound. The signs
  // matter for complex entries, where the real half is followed by the imaginary sign in the same
  // string.
  return c == 0 || c == 'e' || c == '.' || c == ' ' || c == '#' || c == '+' || c == '-' || c == '/';
}

bool isFractionEnd(char c) {
  return c == 0 || c == 'e' || c == '+' || c == '-';
}

// Group width of the integer digits: pending bases 2, 4 and 16 have fixed widths, base 0 follows
// the setting, and other bases use 3.
uint8_t groupWidthFor(uint8_t part) {
  if(part == NP_INT_16) {
    return 2;
  }
  if(part == NP_INT_10 || part == NP_INT_BASE) {
    switch(lastIntegerBase) {
      case 0:  return grpGroupingLeft;
      case 2:  return 4;
      case 4:
      case 16: return 2;
      default: return 3;
    }
  }
  return grpGroupingLeft;
}

bool leftGapAfter(int16_t numDigits, int16_t nth) {
  const int16_t width = integerGroupWidth;
  // Groups are counted from the right, so the total must be known. With 7 digits and width 3, gaps
  // follow digits 0 and 3: 1 234 567. The test against numDigits - 1 prevents a gap after the last
  // digit, where the remainder is also 0.
  return width != 0 && gapItemLeft != 0 && numDigits > width && nth < numDigits - 1 && (numDigits - 1 - nth) % width == 0;
}

bool rightGapAfter(int16_t numDigits, int16_t nth) {
  const int16_t width = grpGroupingRight;
  // Groups are counted from the radix mark: 7 digits at width 3 give 123 456 7.
  return width != 0 && gapItemRight != 0 && numDigits > width && nth < numDigits - 1 && (nth + 1) % width == 0;
}

// Copies the digits of text up to the first that ends the group, with the
// separator after each digit gapAfter picks; answers how many it copied.
int16_t digitsToDisplay(const char *text, bool (*isEnd)(char), bool (*gapAfter)(int16_t, int16_t),
                        const char *(*separator)(void), displayText_t *out) {
  int16_t digits = 0;
  // The digits are counted before any is written because gapAfter needs the total.
  while(!isEnd(text[digits])) {
    digits++;
  }
  for(int16_t i = 0; i < digits; i++) {
    appendBytes(out, text + i, 1);
    if(gapAfter(digits, i)) {
      appendSeparator(out, separator());
    }
  }
  // This counts source digits, not bytes written, so the caller can advance its text pointer by it
  // even when separators were added.
  return digits;
}

// The sign and mantissa of buffer (sign or "i" first) as part shows it.
void mantissaToDisplay(const char *buffer, uint8_t part, displayText_t *out) {
  if(buffer[0] == '-') {
    appendString(out, "-");
  }
  // Skips the sign or the "i"; an empty text stays on its terminator. A leading "+" is not shown.
  const char *text = buffer + (buffer[0] != 0 ? 1 : 0);

  // Must be set before the digits are copied, because leftGapAfter reads it.
  integerGroupWidth = groupWidthFor(part);
  text += digitsToDisplay(text, isIntegerEnd, leftGapAfter, separatorLeft, out);

  if(part == NP_INT_BASE) {
    if(*text == '#') {
      appendString(out, text);
    }
    return;
  }
  if(part != NP_REAL_FLOAT_PART && part != NP_REAL_EXPONENT && part != NP_COMPLEX_FLOAT_PART && part != NP_COMPLEX_EXPONENT) {
    return;  // an integer shows no radix mark, even when the text holds one
  }
  if(*text != '.') {
    return;
  }
  appendRadix(out);
  digitsToDisplay(text + 1, isFractionEnd, rightGapAfter, separatorRight, out);
}

// Mantissa and, in the exponent parts, the exponent whose sign stands at
// buffer[exponentLocation].
void realToDisplay(const char *buffer, int16_t exponentLocation, uint8_t part, displayText_t *out) {
  mantissaToDisplay(buffer, part, out);
  if(part != NP_REAL_EXPONENT && part != NP_COMPLEX_EXPONENT) {
    return;
  }
  // For the real half of a complex number this length covers both halves; the digit loop below
  // stops at the imaginary sign.
  const int16_t length = (int16_t)strlen(buffer);
  if(exponentLocation <= 0 || exponentLocation >= length) {
    return;
  }
  const char *sign = buffer + exponentLocation;
  int32_t value = 0;
  int16_t digits = 0;
  // Six digits at most keep the value within int32_t.
  while(sign[1 + digits] >= '0' && sign[1 + digits] <= '9' && digits < 6) {
    value = value * 10 + (sign[1 + digits] - '0');
    digits++;
  }
  if(*sign == '-') {
    value = -value;
  }
  char exponent[64];
  exponentToDisplayString(value, exponent, nullptr, true);
  appendString(out, exponent);
  // A "-" without digits gives the value 0, which can't carry the sign, so the raised minus is
  // added here.
  if(*sign == '-' && digits == 0) {
    appendString(out, STD_SUP_MINUS);
  }
  else if(*sign == '+' && digits == 1 && sign[1] == '0') {
    appendString(out, STD_SUP_0);
  }
}

uint32_t readDigits(const char *text, int16_t *count) {
  uint32_t value = 0;
  *count = 0;
  // Nine digits at most, so the result (up to 999999999) also survives the callers' cast to
  // int32_t.
  while(text[*count] >= '0' && text[*count] <= '9' && *count < 9) {
    value = value * 10 + (uint32_t)(text[*count] - '0');
    (*count)++;
  }
  return value;
}

void fractionToDisplay(const char *buffer, uint8_t part, displayText_t *out) {
  const char *numerator;
  // These parts have an integer before the fraction: "+1 2/3" shows 1, a narrow space, then the
  // numerator read after the blank. Without a blank the numerator points at the terminator and
  // reads as 0.
  if(part == NP_FRACTION_DENOMINATOR || part == NP_COMPLEX_FRACTION_DENOMINATOR) {
    mantissaToDisplay(buffer, part, out);
    appendString(out, STD_SPACE_4_PER_EM);
    const char *space = strchr(buffer + 1, ' ');
    numerator = space != nullptr ? space + 1 : buffer + strlen(buffer);
  }
  else {
    if(buffer[0] == '-') {
      appendString(out, "-");
    }
    numerator = buffer + 1;
  }

  int16_t count;
  char small[64];
  supNumberToDisplayString((int32_t)readDigits(numerator, &count), small, nullptr, true);
  appendString(out, small);
  appendString(out, "/");

  const char *slash = strchr(numerator, '/');
  if(slash == nullptr) {
    return;
  }
  const char *denominator = slash + 1;
  // A sign right after the slash means the real half of a complex number was left without a
  // denominator, so lastDenominator is shown.
  if(*denominator == '+' || *denominator == '-') {
    subNumberToDisplayString((int32_t)lastDenominator, small, nullptr);
    appendString(out, small);
  }
  else if(*denominator != 0) {
    const uint32_t value = readDigits(denominator, &count);
    subNumberToDisplayString((int32_t)value, small, nullptr);
    appendString(out, small);
    // The following sign shows that the denominator is complete. One still being typed is not
    // stored, nor is zero.
    if((denominator[count] == '+' || denominator[count] == '-') && value != 0) {
      lastDenominator = value;  // the default of an empty imaginary denominator
    }
  }
}

bool isFractionPart(uint8_t part) {
  return part == NP_FRACTION_DENOMINATOR || part == NP_HP32SII_DENOMINATOR || part == NP_COMPLEX_FRACTION_DENOMINATOR || part == NP_COMPLEX_HP32SII_DENOMINATOR;
}

// Joins both halves of aimBuffer. In "+3+i4" the split is 2, the "i" stands at 3 and the imaginary
// digits start at 4.
void complexToDisplay(displayText_t *out) {
  const int16_t split = imaginaryMantissaSignLocation;
  const int16_t length = (int16_t)strlen(aimBuffer);
  if(split <= 0 || split + 1 >= length) {
    // Flagging overflow makes rebuildNimBufferDisplay refuse the copy.
    out->overflow = true;  // no imaginary part where one should be
    return;
  }

  // The real half, as the part it had
  if(isFractionPart(nimRealPart)) {
    fractionToDisplay(aimBuffer, nimRealPart, out);
  }
  else {
    realToDisplay(aimBuffer, exponentSignLocation, nimRealPart, out);
  }

  const char imaginarySign = aimBuffer[split];
  // The temporary flags override FLAG_POLAR for this number; if both were set, polar would win.
  if((getSystemFlag(FLAG_POLAR) && !temporaryFlagRect) || temporaryFlagPolar) {
    appendString(out, STD_SPACE_4_PER_EM STD_MEASURED_ANGLE STD_SPACE_4_PER_EM);
    if(imaginarySign == '-') {
      appendString(out, "-");
    }
  }
  else {
    // The text so far may already end in a hair space, which must not be doubled.
    if(!endsWith(out, STD_SPACE_HAIR)) {
      appendString(out, STD_SPACE_HAIR);
    }
    appendString(out, imaginarySign == '-' ? "-" : "+");
    appendString(out, getSystemFlag(FLAG_CPXj) ? STD_op_j : STD_op_i);
    appendString(out, getSystemFlag(FLAG_MULTx) ? STD_CROSS : STD_DOT);
  }

  // With only "+3+i" typed, the copy ends after the joint.
  if(split + 2 < length) {
    const char *imaginary = aimBuffer + split + 1;  // from the "i" on
    if(nimNumberPart == NP_COMPLEX_FRACTION_DENOMINATOR || nimNumberPart == NP_COMPLEX_HP32SII_DENOMINATOR) {
      fractionToDisplay(imaginary, nimNumberPart, out);
    }
    else {
      // The exponent index counts from the start of aimBuffer and is shifted to the "i". For
      // "+3+i4e+2" it is 6 - 3 = 3, the "+" within "i4e+2".
      realToDisplay(imaginary, (int16_t)(imaginaryExponentSignLocation - (split + 1)), nimNumberPart, out);
    }
  }
}

} // namespace

// Writes separator into displayBuffer (terminated); answers its length.
static uint8_t copySeparator(char *displayBuffer, const char *separator) {
  const int16_t length = separatorLength(separator);
  // There is no bound here: displayBuffer needs room for the separator and its terminator.
  memcpy(displayBuffer, separator, (size_t)length);
  displayBuffer[length] = 0;
  return (uint8_t)length;
}

uint8_t insertGapIP(char *displayBuffer, int16_t numDigits, int16_t nth) {
  // Uses the group width left by the latest mantissaToDisplay. Without a gap it returns 0 and
  // leaves displayBuffer untouched.
  return leftGapAfter(numDigits, nth) ? copySeparator(displayBuffer, separatorLeft()) : 0;
}

uint8_t insertGapFP(char *displayBuffer, int16_t numDigits, int16_t nth) {
  return rightGapAfter(numDigits, nth) ? copySeparator(displayBuffer, separatorRight()) : 0;
}

bool nimBufferToDisplayBuffer(const char *buffer, char *displayBuffer, int16_t room) {
  if(room <= 0) {
    return false;
  }
  displayText_t out = {displayBuffer, room, 0, false};
  displayBuffer[0] = 0;
  // The text is read as the current nimNumberPart, whatever buffer is passed. On false,
  // displayBuffer may hold the beginning of the text.
  mantissaToDisplay(buffer, nimNumberPart, &out);
  return !out.overflow;
}

bool rebuildNimBufferDisplay(void) {
  // Built locally so that a refused copy leaves nimBufferDisplay as it was.
  char copy[NIM_BUFFER_LENGTH];
  displayText_t out = {copy, NIM_BUFFER_LENGTH, 0, false};
  copy[0] = 0;
  appendString(&out, STD_SPACE_HAIR);

  switch(nimNumberPart) {
    case NP_EMPTY:
    case NP_INT_10:
    case NP_INT_16:
    case NP_INT_BASE:
    case NP_REAL_FLOAT_PART:
      mantissaToDisplay(aimBuffer, nimNumberPart, &out);
      break;
    case NP_REAL_EXPONENT:
      realToDisplay(aimBuffer, exponentSignLocation, nimNumberPart, &out);
      break;
    case NP_FRACTION_DENOMINATOR:
    case NP_HP32SII_DENOMINATOR:
      fractionToDisplay(aimBuffer, nimNumberPart, &out);
      break;
    case NP_COMPLEX_INT_PART:
    case NP_COMPLEX_FLOAT_PART:
    case NP_COMPLEX_EXPONENT:
    case NP_COMPLEX_FRACTION_DENOMINATOR:
    case NP_COMPLEX_HP32SII_DENOMINATOR:
      complexToDisplay(&out);
      break;
    default: {
      char message[120];
      snprintf(message, sizeof(message), "In function addItemToNimBuffer: %d is an unexpected nimNumberPart value while converting buffer to display!", (int)nimNumberPart);
      displayBugScreen(message);
      return false;
    }
  }
  if(out.overflow) {
    return false;
  }
  // The extra byte copies the terminator.
  memcpy(nimBufferDisplay, copy, (size_t)out.length + 1);
  return true;
}
