/*
 * Turns numbers into short label texts that fit a pixel width. formatCore splits off the sign,
 * converts the double to decimal and lets formatDoubleWidth try fewer and fewer digits until the
 * text fits; cleanupTrailingZeros shortens each attempt, and radixProcess puts in the user's radix
 * mark last. grphNumFormatter wraps the result in a prefix and suffix. The remaining functions
 * rewrite single characters and step over two-byte glyphs whole.
 */
#include "graphs/graphLabels.h"

#include "core/calculatorSettings.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/itemTable.h"
#include "core/registerValueConversions.h"
#include "display/display.h"
#include "mathematics/comparisonReals.h"
#include "core/fonts.h"
#include "screen/screen.h"

#include <cstdio>
#include <cstring>

realContext_t *graphLabelContext = &ctxtReal39;

bool checkWidthWithPrefix(const char *itemName, const char *numStr, int16_t max_width) {
  char text[128];
  snprintf(text, sizeof(text), "%s%s", itemName, numStr);
  return stringWidthPelmo(text, 0, 1, false, false) < max_width;
}

// Works in place, and only '.' counts as the radix mark, so it has to run before radixProcess.
// "1.500E+03" becomes "1.5E+3", "2.000E-05" becomes "2E-5" and "3.000" becomes "3"; "1200" has
// neither mark nor exponent and stays.
void cleanupTrailingZeros(char *str) {
  char *e = strchr(str, 'E');
  if(e == nullptr) {
    e = strchr(str, 'e');
    if(e != nullptr) {
      *e = 'E';
    }
  }
  char *dot = strchr(str, '.');
  if(e != nullptr) {
    if(dot != nullptr && dot < e) {
      char *end = e;
      while(end > dot + 1 && end[-1] == '0') {
        end--;
      }
      // No decimals are left, so the mark goes as well.
      if(end == dot + 1) {
        end = dot;
      }
      memmove(end, e, strlen(e) + 1);
      e = end;
    }
    char *digits = e + 1;
    if(*digits == '+' || *digits == '-') {
      digits++;
    }
    char *first = digits;
    // Stops at the last digit, so an exponent of "00" keeps one zero.
    while(first[0] == '0' && first[1] >= '0' && first[1] <= '9') {
      first++;
    }
    memmove(digits, first, strlen(first) + 1);
  }
  else if(dot != nullptr) {
    size_t length = strlen(str);
    while(length > (size_t)(dot - str) + 1 && str[length - 1] == '0') {
      str[--length] = 0;
    }
    if(length == (size_t)(dot - str) + 1) {
      *dot = 0;
    }
  }
}

char *formatDoubleWidth(const real34_t *real34, int16_t digits, const char *itemName, bool *success, int16_t actual_max_width, char *buf,
                        int16_t digitswidthLimit) {
  const uint8_t savedFormat = displayFormat;
  const uint8_t savedDigits = displayFormatDigits;
  const bool    savedEngovr = getSystemFlag(FLAG_ENGOVR);
  clearSystemFlag(FLAG_ENGOVR);

  real_t value;
  real34ToReal(real34, &value);
  *success = true;
  if(realIsZero(&value)) {
    strcpy(buf, "0");
  }
  else {
    real_t limit;
    stringToReal(&limit, "9E99", &ctxtReal39);
    real_t tiny;
    stringToReal(&tiny, "1E-99", &ctxtReal39);
    const bool negative = realIsNegative(&value);
    // Both limits are exclusive: 9E99 and 1E-99 themselves are still written with digits.
    if(realCompareAbsGreaterThan(&value, &limit)) {
      strcpy(buf, negative ? STD_GAUSS_WHITE_L STD_GAUSS_WHITE_L STD_GAUSS_WHITE_L : STD_GAUSS_WHITE_R STD_GAUSS_WHITE_R STD_GAUSS_WHITE_R);
    }
    else if(!realIsNaN(&value) && realCompareAbsLessThan(&value, &tiny)) {
      strcpy(buf, negative ? STD_GAUSS_WHITE_L STD_SUB_0 : STD_GAUSS_WHITE_R STD_SUB_0);
    }
    else {
      *success = false;
      // The decimal exponent: an integer part of n digits has exponent n - 1.
      const int32_t e = realIsSpecial(&value) ? 0 : realGetExponent(&value) + (int32_t)value.digits - 1;
      // With digits = 3, 12.3 has e = 1 and is shown in DF_SF with 3 digits; 1234.5 has e = 3 and
      // is shown in DF_FIX without decimals.
      if(e < digits) {
        displayFormat       = DF_SF;
        displayFormatDigits = (uint8_t)digits;
      }
      else {
        displayFormat       = DF_FIX;
        displayFormatDigits = 0;
      }
      const int16_t width = digitswidthLimit != 0 ? digitswidthLimit : 60;
      bool fits = false;
      for(int16_t n = 8; n >= 2 && !fits; n--) {
        char shown[256];
        const bool savedUpdate = updateDisplayValueX;
        updateDisplayValueX    = true;
        // The label is taken from displayValueX, not from shown; emptying it first keeps an
        // earlier number from being read as this one.
        displayValueX[0]       = 0;
        real34ToDisplayString(real34, amNone, shown, &standardFont, width, n, true, false, NOIRFRAC);
        updateDisplayValueX = savedUpdate;
        snprintf(buf, 48, "%s", displayValueX);
        cleanupTrailingZeros(buf);
        fits = checkWidthWithPrefix(itemName, buf, actual_max_width);
      }
      if(!fits) {
        strcpy(buf, "??");
      }
    }
  }

  displayFormat       = savedFormat;
  displayFormatDigits = savedDigits;
  forceSystemFlag(FLAG_ENGOVR, savedEngovr);
  return buf;
}

// The sign is removed first and put back at the end, so the width limit applies to the number
// without its minus. A huge negative value therefore reads as "-" followed by the marker for large
// positive ones. NaN fails value < 0 and gets no sign.
char *formatCore(double value, int16_t digits, bool handle_zero, char *buf, int16_t widthLimit) {
  const char *sign = value < 0 ? "-" : "";
  if(value < 0) {
    value = -value;
  }
  if(handle_zero && value == 0.0) {
    snprintf(buf, 64, "%s0.0", sign);  // -0.0 is not negative: no sign
    return radixProcess(buf, buf);
  }
  real_t   real;
  real34_t real34;
  convertDoubleToReal(&real, graphLabelContext, value);
  realToReal34(&real, &real34);
  const int16_t w = widthLimit != 0 ? widthLimit : 50;
  char number[64];
  bool success;
  formatDoubleWidth(&real34, digits, "", &success, w, number, w);
  snprintf(buf, 64, "%s%s", sign, number);
  return radixProcess(buf, buf);
}

void grphNumFormatter(char *s02, const char *s01, double inreal, int16_t digits, const char *s05) {
  char number[64];
  formatCore(inreal, digits, false, number, 70);
  strcpy(s02, s01);
  strcat(s02, number);
  strcat(s02, s05);
  // Has to come last, because it judges the assembled label by its first and last characters.
  nanCheck(s02);
}

static char radixMarkCharacter(void) {
  return (gapItemRadix == ITM_COMMA || gapItemRadix == ITM_WCOMMA) ? ',' : '.';
}

// Output has the same length as input and each byte is read before it is overwritten, which is why
// both may be one buffer. With a comma mark, "1.5#2" becomes "1,5;2".
char *radixProcess(char *output, const char *ss) {
  const char mark = radixMarkCharacter();
  size_t     i    = 0;
  while(ss[i] != 0) {
    const char c = ss[i];
    // The second byte of a glyph may equal a mark or '#', so the pair is copied unchanged.
    if((unsigned char)c >= 0x80 && ss[i + 1] != 0) {
      output[i]     = c;
      output[i + 1] = ss[i + 1];
      i += 2;
      continue;
    }
    output[i] = (c == ',' || c == '.') ? mark : c == '#' ? ';' : c;
    i++;
  }
  output[i] = 0;
  return output;
}

// Copies ss to output replacing each single-byte character `from` by the
// text `to`; two-byte glyphs are copied whole. The text is cut at a whole
// glyph when the next piece would not fit outputSize (with its NUL).
static char *replaceCharacter(char *output, const char *ss, size_t outputSize, char from, const char *to) {
  if(outputSize == 0) {
    return output;
  }
  const size_t toLength = strlen(to);
  size_t       o        = 0;
  for(size_t i = 0; ss[i] != 0;) {
    const char *piece;
    size_t      length;
    if((unsigned char)ss[i] >= 0x80 && ss[i + 1] != 0) {
      piece  = ss + i;
      length = 2;
    }
    else if(ss[i] == from) {
      piece  = to;
      length = toLength;
    }
    else {
      piece  = ss + i;
      length = 1;
    }
    // The >= keeps a byte for the NUL: with o = 5 and length 2, size 8 is enough and size 7 is
    // not.
    if(o + length >= outputSize) {
      break;
    }
    memcpy(output + o, piece, length);
    o += length;
    // A replacement uses up one source byte, however long the text written for it.
    i += (piece == to) ? 1 : length;
  }
  output[o] = 0;
  return output;
}

// The text grows, so output must not be ss: writing would overtake the reading.
char *padEquals(char *output, const char *ss, size_t outputSize) {
  return replaceCharacter(output, ss, outputSize, '=', STD_SPACE_PUNCTUATION "=" STD_SPACE_PUNCTUATION);
}

char *smallE(char *output, const char *ss, size_t outputSize) {
  return replaceCharacter(output, ss, outputSize, 'E', STD_SUB_E);
}

void nanCheck(char *s02) {
  const size_t length = strlen(s02);
  if(length < 3) {
    return;
  }
  for(size_t i = 2; i < length; i++) {
    if(strncmp(s02 + i - 2, "nan", 3) != 0) {
      continue;
    }
    // The whole label is replaced and whatever followed is dropped. At least one character must
    // follow the "nan", so the new text is shorter than the old one and fits its buffer.
    if(s02[0] == '(' && i + 1 < length) {
      strcpy(s02, "(NaN");
      return;
    }
    if(s02[0] == ';' && s02[length - 1] == ')' && i + 2 < length) {
      strcpy(s02, ";NaN)");
      return;
    }
  }
}
