/*
 * Turns register values into text in the calculator's character set and places that text on the
 * paper line. printReg picks the formatter by data type: reals go through the display formatter,
 * have their glyphs replaced in real34ToPrintString and are shortened by realStringToPrint, and a
 * complex value is built from two such parts. Matrices print themselves element by element and
 * skip the placement at the end of printReg. Only printAlpha and print_lf test the printer flag;
 * printReg and printRegRange print without asking.
 */
#include "printing/printRegisters.h"

#include "core/calculatorSettings.h"
#include "core/charString.h"
#include "core/decimalLayer.h"
#include "core/defines.h"
#include "core/flags.h"
#include "core/fonts.h"
#include "core/printerState.h"
#include "core/progress.h"
#include "core/registers.h"
#include "display/display.h"
#include "display/registerText.h"
#include "mathematics/angles.h"
#include "mathematics/complexKernels.h"
#include "mathematics/matrixServices.h"
#include "mathematics/shortIntegers.h"
#include "printing/printerProtocol.h"
#include "screen/registerNames.h"

#include <cstdio>
#include <cstring>

#define PRINT_TEXT_LENGTH 300

// ---- Number texts ----

void real34ToPrintString(const real34_t *value, uint32_t tag, char *out, int16_t widthPixels) {
  // Digit grouping is switched off for this one call and restored right after it, so the user's
  // display setting survives.
  const uint8_t groupingLeft  = grpGroupingLeft;
  const uint8_t groupingRight = grpGroupingRight;
  grpGroupingLeft  = 0;
  grpGroupingRight = 0;
  char shown[PRINT_TEXT_LENGTH];
  real34ToDisplayString(value, tag, shown, &standardFont, widthPixels, 16, true, false, LIMITIRFRAC);
  grpGroupingLeft  = groupingLeft;
  grpGroupingRight = groupingRight;

  // The display's glyphs that the printer lacks become ASCII or go.
  size_t o = 0;
  const uint8_t *s = (const uint8_t *)shown;
  while(*s != 0 && o + 3 < PRINT_TEXT_LENGTH - 1) {
    if(s[0] < 0x80) {
      out[o++] = (char)*s++;
      continue;
    }
    if(s[1] == 0) {
      break;
    }
    // A byte of 0x80 or above starts a two-byte glyph, high byte first: 0xA1 0x63 is code 0xA163
    // and prints as 3. The order of the branches matters, because the digits 0xA160 to 0xA169 and
    // the minus 0xA16B lie in the 0xA100 page that a later branch drops whole.
    const uint16_t code = (uint16_t)(s[0] * 256 + s[1]);
    s += 2;
    // Only a times sign followed by 10 becomes an exponent: 1.5, the sign, 10, 0xA16B and 0xA163
    // print as 1.5E-3. A times sign before anything else falls through and is dropped.
    if(code == 0x80D7 && s[0] == '1' && s[1] == '0') {
      // x10 then the exponent: "E"
      s += 2;
      if(*s == '+') {
        s++;
      }
      out[o++] = 'E';
    }
    else if(code >= 0xA160 && code <= 0xA169) {
      out[o++] = (char)('0' + (code - 0xA160));
    }
    else if(code == 0xA16B) {
      out[o++] = '-';
    }
    else if((code & 0xFF00) == 0xA100 || (code >= 0xA000 && code <= 0xA00F)) {
      // superscript signs and the narrow spaces: left out
    }
    else if((code & 0xFF00) == 0x8000 && code != 0x80B0) {
      // other signs of the first page (the degree sign stays)
    }
    else {
      const uint16_t printed = (code == 0xAC66 && printerState.printer_model == PRINTER_HP) ? 0xAC65 : code;
      out[o++] = (char)(printed >> 8);
      out[o++] = (char)(printed & 0xFF);
    }
  }
  out[o] = 0;
}

// Shortens in place by cutting digits, without rounding, from the end of the mantissa. With
// maximum 9, 1.23456E12 has 10 glyphs; E12 takes 3 of the 9, so 6 glyphs of mantissa stay and the
// result is 1.2345E12.
void realStringToPrint(char *text, int16_t maximum) {
  if(stringGlyphLength(text) <= maximum) {
    return;
  }
  // The byte offset after `maximum` glyphs, and the first exponent letter
  // within them.
  int16_t cut = 0;
  int16_t exponent = -1;
  for(int16_t glyph = 0; glyph < maximum && text[cut] != 0; glyph++) {
    if(exponent < 0 && (text[cut] == 'e' || text[cut] == 'E')) {
      exponent = cut;
    }
    cut = stringNextGlyph(text, cut);
  }
  if(exponent < 0) {
    text[cut] = 0;
    return;
  }
  // The exponent moves left within the same buffer, so it is copied out first; strcpy must not
  // work on overlapping text.
  char exponentPart[PRINT_TEXT_LENGTH];
  snprintf(exponentPart, sizeof(exponentPart), "%s", text + exponent);
  const int16_t exponentGlyphs = stringGlyphLength(exponentPart);
  int16_t keep = 0;
  for(int16_t glyph = 0; glyph < maximum - exponentGlyphs && text[keep] != 0; glyph++) {
    keep = stringNextGlyph(text, keep);
  }
  strcpy(text + keep, exponentPart);
}

// Allows the formatter 9 pixels for each glyph wanted, 153 for 17 glyphs; the cut afterwards
// enforces the glyph limit when the text still comes out longer.
static void realPart(const real34_t *value, uint32_t tag, int16_t maximum, char *out) {
  real34ToPrintString(value, tag, out, (int16_t)(9 * maximum));
  realStringToPrint(out, maximum);
}

void complex34ToPrintString(const real34_t *re, const real34_t *im, uint32_t angleTag, bool polar, char *out) {
  char part[PRINT_TEXT_LENGTH];
  if(polar) {
    real_t real, imag, magnitude, theta;
    real34ToReal(re, &real);
    real34ToReal(im, &imag);
    realRectangularToPolar(&real, &imag, &magnitude, &theta, &ctxtReal39);
    // The conversion to polar form leaves the angle in radians. The mode chosen here serves both
    // as the target unit and as the tag the angle is formatted with, so number and unit agree.
    const uint32_t mode = (angleTag == amNone) ? currentAngularMode : angleTag;
    convertAngleFromTo(&theta, amRadian, mode, &ctxtReal39);
    real34_t magnitude34, theta34;
    realToReal34(&magnitude, &magnitude34);
    realToReal34(&theta, &theta34);
    realPart(&magnitude34, amNone, 17, out);
    strcat(out, "\xa2\x21");
    realPart(&theta34, mode, 18, part);
    strcat(out, part);
    return;
  }
  realPart(re, amNone, 17, out);
  // The plus is fixed, and the imaginary part brings its own sign after the multiplication sign,
  // so a negative part shows its minus there.
  strcat(out, getSystemFlag(FLAG_MULTx) ? "+i\x80\xd7" : "+i\x80\xb7");
  realPart(im, amNone, 17, part);
  strcat(out, part);
}

// ---- Registers ----

void getRegisterLabel(calcRegister_t regist, char *label) {
  // The label starts out empty and stays so when a variable has no name to be found. Register 7
  // gives R07, the sixth local register R.005.
  label[0] = 0;
  if(regist >= 0 && regist <= 99) {
    sprintf(label, "R%02d", (int)regist);
  }
  else if(regist >= REGISTER_X && regist <= REGISTER_W) {
    label[0] = letteredRegisterName(regist);
    label[1] = 0;
  }
  else if(regist >= FIRST_LOCAL_REGISTER && regist <= FIRST_LOCAL_REGISTER + 98) {
    sprintf(label, "R.%03d", (int)(regist - FIRST_LOCAL_REGISTER));
  }
  else if((regist >= FIRST_NAMED_VARIABLE && regist <= 1999) || (regist >= 2031 && regist <= 2047)) {
    char name[16];
    if(variableNameOfRegister((uint16_t)regist, name)) {
      strcpy(label, name);
    }
  }
}

static void shortIntegerToPrintString(calcRegister_t regist, char *out) {
  // The value is masked first, so bits outside shortIntegerMask are not printed. Digits come out
  // lowest first and are reversed below: 5 in base 2 gives 101#02. The do loop makes zero print
  // one digit, and 64 binary digits fit the array.
  uint64_t value = *(const uint64_t *)REGISTER_SHORT_INTEGER_DATA(regist) & shortIntegerMask;
  const uint32_t base = getRegisterTag(regist);
  char digits[70];
  int n = 0;
  do {
    digits[n++] = baseDigits[value % base];
    value /= base;
  } while(value != 0);
  int o = 0;
  while(n > 0) {
    out[o++] = digits[--n];
  }
  sprintf(out + o, "#%02u", (unsigned)base);
}

static void printMatrix(calcRegister_t regist, bool complex) {
  const matrixHeader_t header = *REGISTER_MATRIX_HEADER(regist);
  char line[PRINT_TEXT_LENGTH];
  sprintf(line, complex ? "[ %ux%u Cpx Matrix ]" : "[ %ux%u Matrix ]", (unsigned)header.matrixRows, (unsigned)header.matrixColumns);
  printJustified(line);
  for(uint32_t row = 0; row < header.matrixRows; row++) {
    for(uint32_t column = 0; column < header.matrixColumns; column++) {
      // The element is copied before formatting: nothing below moves the
      // register, but the copy keeps that true whatever the formatter does.
      const uint32_t index = row * header.matrixColumns + column;
      sprintf(line, "%u:%u=", (unsigned)(row + 1), (unsigned)(column + 1));
      printLine(line, false);
      if(complex) {
        // The element address is looked up afresh for each element instead of being kept across
        // the print calls. A complex element takes two slots, 2 * index and the one after it.
        const real34_t *elements = REAL34_MATRIX_ELEMENTS_AFTER_MATRIX_HEADER(REGISTER_MATRIX_HEADER(regist));
        real34_t re, im;
        real34Reduce(&re, &elements[2 * index], &ctxtReal34);
        real34Reduce(&im, &elements[2 * index + 1], &ctxtReal34);
        complex34ToPrintString(&re, &im, amNone, false, line);
      }
      else {
        real34_t element;
        real34Reduce(&element, &REAL34_MATRIX_ELEMENTS_AFTER_MATRIX_HEADER(REGISTER_MATRIX_HEADER(regist))[index], &ctxtReal34);
        realPart(&element, amNone, 17, line);
      }
      printJustified(line);
    }
  }
}

void printReg(calcRegister_t regist, const char *label, bool eq, print_area_t where, bool prSigma) {
  // This limit acts on real values only; the parts of a complex value have fixed limits of their
  // own, and the other types are not cut by it.
  int16_t maximum = (where == LINE_FULL || where == LINE_NOLF) ? 17 : 11;
  if(prSigma) {
    maximum--;
  }
  if(label != nullptr) {
    printLine(label, false);
    if(eq) {
      printLine("=", false);
    }
  }

  char text[TMP_STR_LENGTH];
  text[0] = 0;
  const uint32_t tag = getRegisterTag(regist);
  switch(getRegisterDataType(regist)) {
    case dtReal34:
      realPart(REGISTER_REAL34_DATA(regist), tag, maximum, text);
      break;
    case dtComplex34: {
      const real34_t *parts = (const real34_t *)REGISTER_COMPLEX34_DATA(regist);
      complex34ToPrintString(&parts[0], &parts[1], tag & ~(uint32_t)amPolar, (tag & amPolar) != 0, text);
      break;
    }
    case dtString:
      snprintf(text, sizeof(text), where == LINE_FULL ? "\"%s\"" : "%s", REGISTER_STRING_DATA(regist));
      break;
    case dtReal34Matrix:
      printMatrix(regist, false);
      return;
    case dtComplex34Matrix:
      printMatrix(regist, true);
      return;
    case dtShortInteger:
      shortIntegerToPrintString(regist, text);
      break;
    default:
      // The 40 bytes held back cover what is appended below: at most 23 blanks and 7 characters of
      // asterisks.
      if(!copyRegisterToClipboardString(regist, text, sizeof(text) - 40, true)) {
        text[0] = 0;
      }
      break;
  }

  if(label == nullptr && (where == LINE_FULL || where == LINE_NOLF)) {
    const int16_t glyphs = stringGlyphLength(text);
    if(where == LINE_NOLF && glyphs <= 16) {
      // At 7 columns a glyph, the tab makes the text end where a 17-glyph text would: 10 glyphs
      // start at column 48. With 17 glyphs the result would be -1, hence the limit of 16.
      printTab((uint16_t)((17 - glyphs) * 7 - 1));
    }
    if(glyphs > 17) {
      // Long texts count in lines of 24 glyphs, and blanks fill the last line up to its 17th
      // glyph. With 20 glyphs, 21 blanks make 41, and the 7 glyphs of the asterisks complete two
      // lines of 24.
      const int16_t r = glyphs % 24;
      for(int16_t blanks = (r <= 17) ? 17 - r : 41 - r; blanks > 0; blanks--) {
        strcat(text, " ");
      }
    }
    if(where == LINE_FULL) {
      strcat(text, "    ***");
    }
  }

  switch(where) {
    case LINE_LEFT:
      printJustifiedLeft(text);
      break;
    case LINE_NOLF:
    case LINE_ASIS:
      printLine(text, false);
      break;
    default:
      printJustified(text);
      break;
  }
}

// ---- Texts, line ends, ranges ----

void advanceIfTrace(void) {
  if(printerColumn != 0 && getSystemFlag(FLAG_TRACE)) {
    printAdvance(0);
  }
}

void printAlpha(const char *text, printArgument_t argument) {
  if(!getSystemFlag(FLAG_PRTACT)) {
    return;
  }
  advanceIfTrace();
  if(argument == PRINT_ALPHA_JUST) {
    printJustified(text);
  }
  else {
    printLine(text, argument == PRINT_ALPHA);
  }
}

void print_lf(void) {
  if(!getSystemFlag(FLAG_PRTACT)) {
    return;
  }
  // While tracing with a line started, two advances follow: this one ends the line and the next
  // one feeds.
  advanceIfTrace();
  printAdvance(0);
}

bool exitKeyPressed(void) {
  return exitKeyWaiting();
}

bool printRegRange(calcRegister_t first, calcRegister_t last) {
  // Overwrites the recorded key, so an EXIT from before the listing does not stop it. When EXIT
  // does stop the range, the key code is left as it was recorded.
  currentKeyCode = 255;
  const int step = last < first ? -1 : 1;
  // The end is tested after printing, so equal bounds print one register, and 5 to 3 prints 5, 4
  // and 3.
  for(int regist = first;; regist += step) {
    char label[20];
    getRegisterLabel((calcRegister_t)regist, label);
    printReg((calcRegister_t)regist, label, true, LINE_FULL, false);
    if(exitKeyPressed()) {
      return true;
    }
    if(regist == last) {
      break;
    }
  }
  currentKeyCode = 255;
  return false;
}
