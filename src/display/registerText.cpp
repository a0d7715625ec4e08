/*
 * Turns register contents into text for the clipboard, the printer and the console. The clipboard
 * and printer calls fill a caller's buffer through a textSink_t: sinkInit prepares it,
 * sinkRegister picks a writer by data type, and sinkFinish reports the result and empties the text
 * if a chunk did not fit. The writers need no error path of their own, because the first overflow
 * makes the sink drop what follows. The console dump uses no sink and prints the stored contents
 * straight to standard output.
 */
#include "display/registerText.h"
#include "core/programState.h"

#include "core/charString.h"
#include "core/decimalLayer.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/typeNames.h"
#include "mathematics/dateTime.h"
#include "mathematics/shortIntegers.h"
#include "statistics/stats.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The position is the register's distance from REGISTER_X, so the letters must stay in the order
// of the register numbers; 26 letters and the terminator make 27.
const char registerFlagLetters[27] = "XYZTABCDLIJKMNPQRSEFGHOUVW";

// A long integer has at most this many characters in a text.
#define LONG_INTEGER_TEXT_LENGTH 30000

char letteredRegisterName(calcRegister_t regist) {
  if(regist >= REGISTER_X && regist <= REGISTER_W) {
    return registerFlagLetters[regist - REGISTER_X];
  }
  return '?';
}

void angularUnitToString(uint32_t angularMode, char *string) {
  switch(angularMode) {
    case amRadian: strcpy(string, "r");        break;
    case amGrad:   strcpy(string, "g");        break;
    case amDegree: strcpy(string, STD_DEGREE); break;
    case amDMS:    strcpy(string, "d.ms");     break;
    case amMultPi: strcpy(string, STD_pi);     break;
    case amNone:   string[0] = 0;              break;
    default:       strcpy(string, "?");        break;
  }
}

// whole must be an integer of zero or more. 7325 seconds give 2 hours and a rest of 125, which is
// below 3600 and left for the caller to split into minutes and seconds. The division is done in
// reals, as the seconds of a long time may not fit an integer type.
void splitWholeSeconds(const real_t *whole, uint64_t *hours, uint32_t *rest) {
  real_t c3600, h, product, remainder;
  int32ToReal(&c3600, 3600);
  realDivide(&h, whole, &c3600, &ctxtReal39);
  realToIntegralValue(&h, &h, DEC_ROUND_DOWN, &ctxtReal39);
  realMultiply(&product, &h, &c3600, &ctxtReal39);
  realSubtract(&remainder, whole, &product, &ctxtReal39);
  bool error = true;
  *hours = realToInt(&h, UINT64_MAX, DEC_ROUND_DOWN, &error);
  bool restError = false;
  *rest = realToUint32Pelmo(&remainder, &restError);
}

namespace {

// A text being built into a caller's buffer, in glyphs or in UTF-8. Once a
// chunk does not fit, the sink refuses everything after it.
struct textSink_t {
  char  *text;
  size_t size;
  // Excludes the terminator, which stands at text[length]; size counts it.
  size_t length;
  bool   utf8;
  bool   overflow;
};

void sinkInit(textSink_t *sink, char *text, size_t size, bool utf8) {
  sink->text = text;
  sink->size = size;
  sink->length = 0;
  sink->utf8 = utf8;
  // With no room even for a terminator the sink starts out full, and no later write touches text.
  sink->overflow = (size == 0);
  if(size > 0) {
    text[0] = 0;
  }
}

// Bytes that are the same in both encodings (ASCII).
void sinkAscii(textSink_t *sink, const char *ascii) {
  const size_t n = strlen(ascii);
  // A chunk goes in whole or not at all, and its terminator is copied along with it. With size 8
  // and length 5, two more bytes fit (5 + 2 + 1 = 8) and three do not.
  if(sink->overflow || sink->length + n + 1 > sink->size) {
    sink->overflow = true;
    return;
  }
  memcpy(sink->text + sink->length, ascii, n + 1);
  sink->length += n;
}

// A glyph string, converted glyph by glyph for a UTF-8 sink.
void sinkGlyphs(textSink_t *sink, const char *glyphs) {
  if(!sink->utf8) {
    sinkAscii(sink, glyphs);
    return;
  }
  for(const char *p = glyphs; *p != 0 && !sink->overflow;) {
    const int n = glyphLength(p);
    // A glyph may have two bytes here, and the zeroed third ends it for stringToUtf8. Passing
    // single glyphs keeps the scratch small whatever the length of the string.
    char glyph[3] = {0, 0, 0};
    memcpy(glyph, p, (size_t)n);
    char utf8[8];
    stringToUtf8(glyph, utf8, sizeof(utf8));
    sinkAscii(sink, utf8);
    p += n;
  }
}

bool sinkFinish(textSink_t *sink) {
  // A cut text is not handed out: the caller gets the whole text, or an empty one with false.
  if(sink->overflow) {
    if(sink->size > 0) {
      sink->text[0] = 0;
    }
    return false;
  }
  return true;
}

// R(v): the value reduced in 34 digits, to-scientific-string, with "."
// appended to a finite value written without "." and "E".
void reducedRealText(const real34_t *value, char *text /* REAL34_STRING_LENGTH + 1 bytes */) {
  real34_t reduced;
  realContext_t ctxt = ctxtReal34;
  // Reducing drops trailing zeros: 2.50 becomes 2.5, 5.0 becomes 5 and then gets its point, and
  // 1200 becomes 1.2E+3, which needs none.
  real34Reduce(&reduced, value, &ctxt);
  real34ToString(&reduced, text);
  if(!real34IsSpecial(value) && strchr(text, '.') == nullptr && strchr(text, 'E') == nullptr) {
    strcat(text, ".");
  }
}

void sinkComplex(textSink_t *sink, const real34_t *real, const real34_t *imag) {
  char part[REAL34_STRING_LENGTH + 1];
  reducedRealText(real, part);
  sinkAscii(sink, part);
  // The sign is written apart and the magnitude follows the unit, so the parts 3 and -2 read "3. -
  // i2." here.
  sinkAscii(sink, real34IsNegative(imag) ? " - " : " + ");
  sinkGlyphs(sink, getSystemFlag(FLAG_CPXj) ? STD_op_j : STD_op_i);
  real34_t magnitude;
  real34CopyAbs(&magnitude, imag);
  reducedRealText(&magnitude, part);
  sinkAscii(sink, part);
}

void sinkLongInteger(textSink_t *sink, calcRegister_t regist) {
  static char digits[LONG_INTEGER_TEXT_LENGTH + 2];
  longInteger_t value;
  convertLongIntegerRegisterToLongInteger(regist, value);
  // The extra two bytes are for a minus sign and the terminator. Too long a number marks the
  // overflow by hand, so that sinkFinish fails as it does for a chunk that did not fit.
  if(mpz_sizeinbase(value, 10) + 2 > sizeof(digits)) {
    sink->overflow = true;
  }
  else {
    longIntegerToString(value, 10, digits);
    sinkAscii(sink, digits);
  }
  longIntegerFree(value);
}

// A time as "[-]h:mm:ss" and every digit of the fraction of a second, in
// the 24-hour form without grouping.
void sinkTime(textSink_t *sink, const real34_t *seconds) {
  char chunk[64];
  if(real34IsSpecial(seconds)) {
    real34ToString(seconds, chunk);
    sinkAscii(sink, chunk);
    return;
  }
  real_t t, whole, fraction, ten, digit;
  real34ToReal(seconds, &t);
  // A negative zero gets no minus. The sign is taken off before truncating, so the steps below
  // work on the magnitude: -3725.5 gives 1 hour, a rest of 125 and the text -1:02:05.5.
  const bool negative = realIsNegative(&t) && !realIsZero(&t);
  realSetPositiveSign(&t);
  realToIntegralValue(&t, &whole, DEC_ROUND_DOWN, &ctxtReal39);
  realSubtract(&fraction, &t, &whole, &ctxtReal39);
  uint64_t h;
  uint32_t s;
  splitWholeSeconds(&whole, &h, &s);
  snprintf(chunk, sizeof(chunk), "%s%" PRIu64 ":%02u:%02u", negative ? "-" : "", h, s / 60u, s % 60u);
  sinkAscii(sink, chunk);
  if(realIsZero(&fraction)) {
    return;
  }
  sinkAscii(sink, ".");
  int32ToReal(&ten, 10);
  // Each pass moves one decimal digit in front of the point and takes it off: 0.25 gives 2, then
  // 5, and ends at zero. The pass limit bounds the digits written for a very small fraction.
  for(int n = 0; n < REAL34_DIGITS && !realIsZero(&fraction); n++) {
    realMultiply(&fraction, &fraction, &ten, &ctxtReal39);
    realToIntegralValue(&fraction, &digit, DEC_ROUND_DOWN, &ctxtReal39);
    realSubtract(&fraction, &fraction, &digit, &ctxtReal39);
    bool digitError = false;
    const char text[2] = {(char)('0' + realToUint32Pelmo(&digit, &digitError) % 10u), 0};
    sinkAscii(sink, text);
  }
}

// A date in the order of the date flags: DMY "dd.mm.yyyy", MDY
// "mm/dd/yyyy", else "yyyy-mm-dd"; a minus before a negative year.
void sinkDate(textSink_t *sink, const real34_t *date) {
  uint64_t yy, mm, dd;
  bool negativeYear;
  internalDateToParts(date, &yy, &mm, &dd, &negativeYear);
  const char *sign = negativeYear ? "-" : "";
  char chunk[64];
  // With both flags set, DMY wins. The sign belongs to the year and so may stand inside the text,
  // as in 15.03.-0044.
  if(getSystemFlag(FLAG_DMY)) {
    snprintf(chunk, sizeof(chunk), "%02" PRIu64 ".%02" PRIu64 ".%s%04" PRIu64, dd, mm, sign, yy);
  }
  else if(getSystemFlag(FLAG_MDY)) {
    snprintf(chunk, sizeof(chunk), "%02" PRIu64 "/%02" PRIu64 "/%s%04" PRIu64, mm, dd, sign, yy);
  }
  else {
    snprintf(chunk, sizeof(chunk), "%s%04" PRIu64 "-%02" PRIu64 "-%02" PRIu64, sign, yy, mm, dd);
  }
  sinkAscii(sink, chunk);
}

void sinkShortInteger(textSink_t *sink, calcRegister_t regist, bool forPrinter) {
  uint16_t sign;
  uint64_t value;
  convertShortIntegerRegisterToUInt64(regist, &sign, &value);
  uint32_t base = getRegisterTag(regist);
  // Tags outside 2 to 16 fall back to 10: base 0 would divide by zero, base 1 would never shrink
  // the value, and above 16 the digit string runs out of characters.
  if(base < 2 || base > 16) {
    base = 10;
  }
  char digits[70];
  int n = 0;
  // The test comes last so that zero still yields one digit. Digits arrive lowest first, 10 in
  // base 2 as 0, 1, 0, 1, and the loop below turns them round.
  do {
    digits[n++] = "0123456789ABCDEF"[value % base];
    value /= base;
  } while(value != 0);
  char chunk[110];
  int k = 0;
  if(sign) {
    chunk[k++] = '-';
  }
  while(n > 0) {
    chunk[k++] = digits[--n];
  }
  chunk[k] = 0;
  sinkAscii(sink, chunk);
  if(forPrinter) {
    snprintf(chunk, sizeof(chunk), "#%u", base);
  }
  else {
    snprintf(chunk, sizeof(chunk), "#%u (word size = %u)", base, shortIntegerWordSize);
  }
  sinkAscii(sink, chunk);
}

void sinkMatrix(textSink_t *sink, calcRegister_t regist, bool complex) {
  const matrixHeader_t *matrix = REGISTER_MATRIX_HEADER(regist);
  char chunk[REAL34_STRING_LENGTH + 1];
  snprintf(chunk, sizeof(chunk), "%ux%u", (unsigned)matrix->matrixRows, (unsigned)matrix->matrixColumns);
  sinkAscii(sink, chunk);
  // The elements follow the header directly, row by row; a complex one takes two neighbouring
  // reals, so element i starts at 2 * i.
  const real34_t *element = (const real34_t *)(matrix + 1);
  const uint32_t count = (uint32_t)matrix->matrixRows * matrix->matrixColumns;
  for(uint32_t i = 0; i < count && !sink->overflow; i++) {
    sinkAscii(sink, "\n");
    if(complex) {
      sinkComplex(sink, element + 2 * i, element + 2 * i + 1);
    }
    else {
      reducedRealText(element + i, chunk);
      sinkAscii(sink, chunk);
    }
  }
}

void sinkRegister(textSink_t *sink, calcRegister_t regist, bool forPrinter) {
  char chunk[REAL34_STRING_LENGTH + 8];
  switch(getRegisterDataType(regist)) {
    case dtLongInteger:
      sinkLongInteger(sink, regist);
      break;
    case dtReal34:
      reducedRealText(REGISTER_REAL34_DATA(regist), chunk);
      sinkAscii(sink, chunk);
      // chunk is free again, since the number has been copied to the sink. The unit goes through
      // sinkGlyphs because the degree and pi signs need conversion for UTF-8.
      angularUnitToString(getRegisterTag(regist), chunk);
      sinkGlyphs(sink, chunk);
      break;
    case dtComplex34: {
      const real34_t *parts = (const real34_t *)REGISTER_COMPLEX34_DATA(regist);
      sinkComplex(sink, parts, parts + 1);
      break;
    }
    case dtTime:
      sinkTime(sink, REGISTER_REAL34_DATA(regist));
      break;
    case dtDate:
      sinkDate(sink, REGISTER_REAL34_DATA(regist));
      break;
    case dtString:
      sinkGlyphs(sink, REGISTER_STRING_DATA(regist));
      break;
    case dtReal34Matrix:
      sinkMatrix(sink, regist, false);
      break;
    case dtComplex34Matrix:
      sinkMatrix(sink, regist, true);
      break;
    case dtShortInteger:
      sinkShortInteger(sink, regist, forPrinter);
      break;
    case dtConfig:
      sinkAscii(sink, forPrinter ? "Config. data" : "Configuration data");
      break;
    default:
      sinkAscii(sink, "?");
      break;
  }
}

// The labels of the 28 statistical sums, 14 glyphs each.
const char *const statisticalSumLabels[NUMBER_OF_STATISTICAL_SUMS] = {
  "n             ",
  "\x83\xa3(x)          ",
  "\x83\xa3(y)          ",
  "\x83\xa3(x\xa1" "b)         ",
  "\x83\xa3(x\xa1" "by)        ",
  "\x83\xa3(y\xa1" "b)         ",
  "\x83\xa3(xy)         ",
  "\x83\xa3(ln(x)\x80\xd7ln(y))",
  "\x83\xa3(ln(x))      ",
  "\x83\xa3(ln\xa1" "b(x))     ",
  "\x83\xa3(y ln(x))    ",
  "\x83\xa3(ln(y))      ",
  "\x83\xa3(ln\xa1" "b(y))     ",
  "\x83\xa3(x ln(y))    ",
  "\x83\xa3(x\xa1" "b ln(y))   ",
  "\x83\xa3(ln(y)/x)    ",
  "\x83\xa3(x\xa1" "b/y)       ",
  "\x83\xa3(1/x)        ",
  "\x83\xa3(1/x\xa1" "b)       ",
  "\x83\xa3(x/y)        ",
  "\x83\xa3(1/y)        ",
  "\x83\xa3(1/y\xa1" "b)       ",
  "\x83\xa3(x\xa1" "c)         ",
  "\x83\xa3(x\xa1" "d)         ",
  "x min         ",
  "x max         ",
  "y min         ",
  "y max         ",
};

}  // namespace

bool copyRegisterToClipboardString(calcRegister_t regist, char *text, size_t size, bool forPrinter) {
  textSink_t sink;
  sinkInit(&sink, text, size, !forPrinter);
  sinkRegister(&sink, regist, forPrinter);
  return sinkFinish(&sink);
}

static void sinkStackRegisters(textSink_t *sink, calcRegister_t lastRegist) {
  // Counts down, so X comes last. It gets no line break, and text added after it has to bring its
  // own, as copyAllRegistersToClipboardString does.
  for(calcRegister_t regist = lastRegist; regist >= REGISTER_X && !sink->overflow; regist--) {
    char line[8];
    snprintf(line, sizeof(line), "%c = ", letteredRegisterName(regist));
    sinkAscii(sink, line);
    sinkRegister(sink, regist, false);
    if(regist > REGISTER_X) {
      sinkAscii(sink, "\n");
    }
  }
}

bool copyStackRegistersToClipboardString(char *text, size_t size, calcRegister_t lastRegist) {
  textSink_t sink;
  sinkInit(&sink, text, size, true);
  sinkStackRegisters(&sink, lastRegist);
  return sinkFinish(&sink);
}

bool copyAllRegistersToClipboardString(char *text, size_t size) {
  textSink_t sink;
  sinkInit(&sink, text, size, true);
  sinkStackRegisters(&sink, REGISTER_W);
  char line[REAL_STRING_LENGTH + 8];
  // The loop ends when regist falls below 0, so it depends on a signed calcRegister_t.
  for(calcRegister_t regist = 99; regist >= 0 && !sink.overflow; regist--) {
    snprintf(line, sizeof(line), "\nR%02d = ", regist);
    sinkAscii(&sink, line);
    sinkRegister(&sink, regist, false);
  }
  // Local registers and sums appear just when they exist; the local ones are numbered from 0
  // within the current set.
  if(currentLocalRegisters != nullptr) {
    for(int r = currentNumberOfLocalRegisters - 1; r >= 0 && !sink.overflow; r--) {
      snprintf(line, sizeof(line), "\nR.%02d = ", r);
      sinkAscii(&sink, line);
      sinkRegister(&sink, (calcRegister_t)(FIRST_LOCAL_REGISTER + r), false);
    }
  }
  if(statisticalSumsPointer != nullptr) {
    const real_t *sums = (const real_t *)statisticalSumsPointer;
    for(int n = 0; n < NUMBER_OF_STATISTICAL_SUMS && !sink.overflow; n++) {
      snprintf(line, sizeof(line), "\nSR%02d = ", n);
      sinkAscii(&sink, line);
      sinkGlyphs(&sink, statisticalSumLabels[n]);
      sinkAscii(&sink, " = ");
      // The sums are written unreduced, so trailing zeros stay, unlike in the real register texts;
      // a plain integer still gets its point.
      realToString(sums + n, line);
      if(!realIsSpecial(sums + n) && strchr(line, '.') == nullptr && strchr(line, 'E') == nullptr) {
        strcat(line, ".");
      }
      sinkAscii(&sink, line);
    }
  }
  return sinkFinish(&sink);
}

// ---------------------------------------------------------------------------
// Console dumps
// ---------------------------------------------------------------------------

// One part of a complex matrix element in the compact form: six digits,
// "≈0" below 1e-49, "∞" for an infinity.
static void compactPartText(const real34_t *part, char *text, size_t size) {
  // Digits plus exponent gives the place of the leading digit: 1.5E-51 has 2 digits and exponent
  // -52, so -50, and shows as ≈0, while 1E-50 gives -49 and keeps its digits. An exact zero skips
  // this branch and prints as a number.
  if(!real34IsSpecial(part) && !real34IsZero(part) && (int32_t)real34Digits(part) + real34GetExponent(part) < -49) {
    snprintf(text, size, "\xe2\x89\x88" "0");
    return;
  }
  real_t value;
  real34ToReal(part, &value);
  realContext_t ctxt = ctxtReal4;
  realPlus(&value, &value, &ctxt);
  char digits[REAL_STRING_LENGTH];
  realToString(&value, digits);
  const char *infinity = strstr(digits, "Infinity");
  if(infinity != nullptr) {
    // Copies what stands before the word, which is the minus sign of a negative infinity or
    // nothing.
    snprintf(text, size, "%.*s\xe2\x88\x9e", (int)(infinity - digits), digits);
  }
  else {
    snprintf(text, size, "%s", digits);
  }
}

// Shows what is stored rather than a display form: reals unreduced, short integers as their raw
// word, dates and times as the underlying real. The text in after is printed even when the type
// has no case.
void printRegisterToConsole(calcRegister_t regist, const char *before, const char *after) {
  char text[REAL34_STRING_LENGTH + 1];
  char text2[REAL34_STRING_LENGTH + 1];
  const uint32_t dataType = getRegisterDataType(regist);
  printf("%s", before);
  switch(dataType) {
    case dtReal34:
      printf("real34 %s %s", real34ToString(REGISTER_REAL34_DATA(regist), text), getAngularModeName((uint16_t)getRegisterTag(regist)));
      break;
    case dtComplex34: {
      const real34_t *parts = (const real34_t *)REGISTER_COMPLEX34_DATA(regist);
      real34_t magnitude;
      real34CopyAbs(&magnitude, parts + 1);
      printf("complex34 %s ", real34ToString(parts, text));
      printf("%s ix%s", real34IsNegative(parts + 1) ? "-" : "+", real34ToString(&magnitude, text2));
      break;
    }
    case dtString: {
      const char *string = REGISTER_STRING_DATA(regist);
      // Allows three UTF-8 bytes for each stored byte. If the allocation fails, an empty text is
      // printed and free gets a null pointer, which it ignores.
      const size_t size = 3 * strlen(string) + 1;
      char *utf8 = (char *)malloc(size);
      if(utf8 != nullptr) {
        stringToUtf8(string, utf8, size);
      }
      printf("string (%u + %u bytes) |%s|", 4u, 4u * getRegisterMaxDataLengthInBlocks(regist), utf8 == nullptr ? "" : utf8);
      free(utf8);
      break;
    }
    case dtShortInteger: {
      const uint64_t word = *REGISTER_SHORT_INTEGER_DATA(regist);
      printf("short integer %08x-%08x (base %u)", (unsigned)(word >> 32), (unsigned)(word & 0xffffffffu), (unsigned)getRegisterTag(regist));
      break;
    }
    case dtConfig:
      printf("Configuration data");
      break;
    case dtLongInteger: {
      longInteger_t value;
      convertLongIntegerRegisterToLongInteger(regist, value);
      char *digits = (char *)malloc(mpz_sizeinbase(value, 10) + 2);
      if(digits != nullptr) {
        longIntegerToString(value, 10, digits);
      }
      printf("long integer (%u + %u bytes) %s", 4u, 4u * getRegisterMaxDataLengthInBlocks(regist), digits == nullptr ? "" : digits);
      free(digits);
      longIntegerFree(value);
      break;
    }
    case dtTime:
      printf("time %s", real34ToString(REGISTER_REAL34_DATA(regist), text));
      break;
    case dtDate:
      printf("date %s", real34ToString(REGISTER_REAL34_DATA(regist), text));
      break;
    case dtReal34Matrix:
    case dtComplex34Matrix: {
      const matrixHeader_t *matrix = REGISTER_MATRIX_HEADER(regist);
      const real34_t *element = (const real34_t *)(matrix + 1);
      const bool complex = (dataType == dtComplex34Matrix);
      for(uint32_t row = 0; row < matrix->matrixRows; row++) {
        printf(complex ? "(compact CxMa): %s" : "ReMa %s", before);
        printf("Row %3u: ", (unsigned)row);
        for(uint32_t column = 0; column < matrix->matrixColumns; column++) {
          // Rows are stored one after another: in a 2x3 matrix row 1, column 2 (counted from 0)
          // has index 5, and a complex element there starts at real 10.
          const uint32_t index = row * matrix->matrixColumns + column;
          if(complex) {
            compactPartText(element + 2 * index, text, sizeof(text));
            compactPartText(element + 2 * index + 1, text2, sizeof(text2));
            printf("[%s i%s] ", text, text2);
          }
          else {
            printf("%s ", real34ToString(element + index, text));
          }
        }
        printf("\n");
      }
      break;
    }
    default: {
      char message[120];
      snprintf(message, sizeof(message), "In printRegisterToConsole: data type %s not supported", getDataTypeName((uint16_t)dataType, false, false));
      displayBugScreen(message);
      break;
    }
  }
  printf("%s", after);
}
