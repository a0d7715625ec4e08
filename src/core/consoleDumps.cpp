/*
 * Renders strings, numbers and register descriptors as text on standard output. The number dumps
 * first have the numeric layer write into a local buffer, then print that between the caller's
 * texts. Both string dumps walk glyph by glyph and count a lead byte right before the terminator
 * as one byte, so neither steps past the end.
 */
#include "core/consoleDumps.h"

#include "core/charString.h"
#include "core/defines.h"
#include "core/memory.h"
#include "core/registers.h"
#include "core/typeNames.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

void printStringToConsole(const char *str, const char *before, const char *after) {
  // A glyph takes at least one byte, so byte length times the per-glyph maximum is enough: 3 bytes
  // reserve 34 with the terminator.
  std::vector<char> ascii(strlen(str) * MAX_ASCII_OF_GLYPH + 1);
  stringToASCII(str, ascii.data(), ascii.size());
  const size_t characters = strlen(ascii.data());
  printf("%s\"%s\"", before, ascii.data());
  for(size_t i = 0; i < characters && i < 40; i++) {
    putchar(' ');
  }
  for(int16_t pos = 0; str[pos] != 0; pos = stringNextGlyph(str, pos)) {
    const uint8_t first = (uint8_t)str[pos];
    // Both formats fill five columns, so one-byte and two-byte glyphs line up.
    if(first < 0x80 || str[pos + 1] == 0) {
      printf("   %2x", first);
    }
    else {
      printf(" %2x%2x", first, (uint8_t)str[pos + 1]);
    }
  }
  printf("%s", after);
}

void printReal34ToConsole(const real34_t *value, const char *before, const char *after) {
  char text[REAL34_STRING_LENGTH];
  printf("%sreal34 %s%s", before, real34ToString(value, text), after);
}

// Significant digits of a number written by the decimal library: the
// digits of its coefficient without leading zeros (a zero has one).
static int coefficientDigits(const char *text) {
  int digits = 0;
  bool leading = true;
  // Stopping at the exponent mark keeps its digits out of the count: 0.0120E+15 gives 3, for 1, 2
  // and the trailing 0.
  for(const char *p = text; *p != 0 && *p != 'E' && *p != 'e'; p++) {
    if(*p >= '0' && *p <= '9') {
      if(*p != '0' || !leading) {
        digits++;
        leading = false;
      }
    }
  }
  return digits == 0 && strpbrk(text, "0123456789") != nullptr ? 1 : digits;
}

void printRealToConsole(const real_t *value, const char *before, const char *after) {
  char text[REAL_STRING_LENGTH];
  realToString(value, text);
  // The text of a NaN can carry payload digits, so special values report 0 instead of a count.
  printf("%s(%d) %s%s", before, realIsSpecial(value) ? 0 : coefficientDigits(text), text, after);
}

void printComplex34ToConsole(const complex34_t *value, const char *before, const char *after) {
  char text[REAL34_STRING_LENGTH];
  const real34_t *parts = (const real34_t *)value;
  printf("%scomplex34 %s + ", before, real34ToString(parts, text));
  // The buffer is reused here, so the first part must already be printed; a single printf would
  // show one text twice.
  printf("%si%s", real34ToString(parts + 1, text), after);
}

void printLongIntegerToConsole(const longInteger_t value, const char *before, const char *after) {
  std::vector<char> text(longIntegerBase10Digits(value) + 3);
  longIntegerToString(value, 10, text.data());
  // GMP keeps the sign in _mp_size and the limb count in its magnitude: -2 with 8-byte limbs means
  // 16 bytes.
  const unsigned long used = (unsigned long)(value->_mp_size < 0 ? -value->_mp_size : value->_mp_size) * sizeof(mp_limb_t);
  const unsigned long reserved = (unsigned long)value->_mp_alloc * sizeof(mp_limb_t);
  printf("%slong integer (%lu + %lu <%lu reserved> bytes) %s%s", before, 16ul, used, reserved, text.data(), after);
}

void printRegisterDescriptorToConsole(calcRegister_t regist) {
  const uint32_t type = getRegisterDataType(regist);
  const void *data = getRegisterDataPointer(regist);
  printf("Header informations of register %d\n", regist);
  printf("    reg ptr   = %u\n", (unsigned)TO_PELMOMEMPTR(data));
  printf("    data type = %u = %s\n", (unsigned)type, getDataTypeName((uint16_t)type, false, false));
  if((type == dtLongInteger || type == dtString) && data != nullptr) {
    // The length word fills the first block, so a reg ptr of 500 gives a data ptr of 501.
    printf("    data ptr  = %u\n", (unsigned)(TO_PELMOMEMPTR(data) + 1));
    printf("    data size = %u\n", (unsigned)getRegisterMaxDataLengthInBlocks(regist));
  }
  printf("    tag       = %u\n", (unsigned)getRegisterTag(regist));
}

void printRealInfoToConsole(const real_t *value, const char *name) {
  printRealToConsole(value, name, "\n");
  printf("  ├─ digits           = %i\n", (int)value->digits);
  printf("  ├─ exponent         = %i\n", (int)value->exponent);
  printf("  ├─ digits per unit  = %i\n", DECDPUN);
  printf("  ├─ sNaN             = %s\n", decNumberIsSNaN(value) ? "yes" : "no");
  printf("  ├─ NaN              = %s\n", decNumberIsNaN(value) ? "yes" : "no");
  printf("  ├─ infinite         = %s\n", decNumberIsInfinite(value) ? "yes" : "no");
  printf("  ├─ sign             = %c\n", decNumberIsNegative(value) ? '-' : '+');
  printf("  └─ mantissa         =");
  const int units = REAL_UNITS_FOR_DIGITS(value->digits);
  for(int unit = units - 1; unit >= 0; unit--) {
    // Units are stored least significant first; 1002003 is held as 3, 2, 1 and prints as 1 002
    // 003. The padding width must match the digits per unit.
    printf(unit == units - 1 ? " %u" : " %03u", (unsigned)value->lsu[unit]);
  }
  printf("\n");
}

void printPelmoShortStringToConsole(const char *s, const char *prefix, const char *suffix) {
  std::string text = "\"";
  std::string bytes;
  int glyphs = 0;
  int byteCount = 0;
  for(const char *p = s; *p != 0 && glyphs < 30; glyphs++) {
    const int length = ((uint8_t)*p & 0x80) && p[1] != 0 ? 2 : 1;
    text += (length == 1 && *p >= 0x20 && *p < 0x7F) ? *p : '.';
    for(int i = 0; i < length; i++) {
      char hex[4];
      // Without the uint8_t cast a signed char of 0x80 or above would sign-extend and print as
      // FFF.
      snprintf(hex, sizeof(hex), "%02X", (unsigned)(uint8_t)p[i]);
      bytes += hex;
    }
    bytes += ' ';
    byteCount += length;
    p += length;
  }
  text += "\"";
  // The widths only pad: more than 18 glyphs push the later columns right. Both counts cover the
  // glyphs shown, not the rest of a longer string.
  printf("%s%-20s%-60s(%2d cp, %2d bytes)%s", prefix != nullptr ? prefix : "", text.c_str(), bytes.c_str(), glyphs, byteCount,
         suffix != nullptr ? suffix : "");
}
