/*
 * Turns type, tag, mode and model numbers into fixed texts, mostly by bounded table lookup with a
 * question-mark entry for values out of range. Most results point to constant texts, but the base
 * name of a short integer, the joined model names and the blank-stripped copies live in shared
 * buffers. Such a result must be used or copied before the next call that writes the same buffer.
 */
#include "core/typeNames.h"

#include "core/defines.h"
#include "core/error.h"
#include "core/registers.h"

#include <cstdio>
#include <cstring>

// Rows 0 to 3 hold type names with the unknown entry in column 0; rows 4 to 6 hold models,
// formulas and running modes with it in column 10. The longest formula, the parabolic one, takes
// 23 bytes and its terminator fills the 24. Literals are split before letters such as a, b and e
// because a hex escape would swallow them as further hex digits.
static const char typeName[7][11][24] = {
  {"???", "long integer", "real34", "complex34", "time", "date", "string", "real34 matrix", "complex34 matrix", "short integer", "config data"},
  {"???                  ", "long integer         ", "real34               ", "complex34            ", "time                 ", "date                 ",
   "string               ", "real34 matrix        ", "complex34 matrix     ", "short integer        ", "config data          "},
  {"a ???", "a long integer", "a real34", "a complex34", "a time", "a date", "a string", "a real34 matrix", "a complex34 matrix", "a short integer", "a config data"},
  {"a ???                ", "a long integer       ", "a real34             ", "a complex34          ", "a time               ", "a date               ",
   "a string             ", "a real34 matrix      ", "a complex34 matrix   ", "a short integer      ", "a config data        "},
  {"Linear     ", "Exponential", "Logarithmic", "Power      ", "Root       ", "Hyperbolic ", "Parabolic  ", "Cauchy peak", "Gauss peak ", "Orthogonal ", "???        "},
  {"a\xa0\x80\xa0\x04+\xa0\x04" "a\xa0\x81x",
   "a\xa0\x80\xa0\x04" "e^(a\xa0\x81x)",
   "a\xa0\x80\xa0\x04+\xa0\x04" "a\xa0\x81ln(x)",
   "a\xa0\x80\xa0\x04x^a\xa0\x81",
   "a\xa0\x80\xa0\x04" "a\xa0\x81^(1/x)",
   "(a\xa0\x80\xa0\x04+\xa0\x04" "a\xa0\x81x)\xa1k\xa1" "a",
   "a\xa0\x80\xa0\x04+\xa0\x04" "a\xa0\x81x\xa0\x04+\xa0\x04" "a\xa0\x82x\xa1" "b",
   "[a\xa0\x80(x+a\xa0\x81)\xa1" "b+a\xa0\x82]\xa1k\xa1" "a",
   "a\xa0\x80" "e^[(x-a\xa0\x81)\xa1" "b/a\xa0\x82]",
   "a\xa0\x80\xa0\x04+\xa0\x04" "a\xa0\x81x",
   "???        "},
  {"PGM_STOPPED    ", "PGM_RUNNING    ", "PGM_WAITING    ", "PGM_PAUSED     ", "PGM_KEY..PAUSED", "PGM_RESUMING   ", "PGM_SINGLE_STEP", "PGM_UNDEFINED  ",
   "???        ", "???        ", "???        "},
};

// Article adds 2 and padding adds 1 to the row, and the type is shifted by one past the unknown
// entry: dtReal34 with both flags reads row 3, column 2.
const char *getDataTypeName(uint16_t dt, bool article, bool padWithBlanks) {
  const int row = (article ? 2 : 0) + (padWithBlanks ? 1 : 0);
  return typeName[row][dt <= 9 ? dt + 1 : 0];
}

const char *getRegisterDataTypeName(calcRegister_t regist, bool article, bool padWithBlanks) {
  return getDataTypeName((uint16_t)getRegisterDataType(regist), article, padWithBlanks);
}

const char *getRegisterTagName(calcRegister_t regist, bool padWithBlanks) {
  (void)padWithBlanks;
  static char base[16];
  const uint32_t tag = getRegisterTag(regist);
  static const char *const longIntegerTags[] = {"zero    ", "negative", "positive"};
  static const char *const realTags[] = {"radian  ", "grad    ", "degree  ", "dms     ", "multPi  ", "none    "};
  switch(getRegisterDataType(regist)) {
    case dtLongInteger:
      return tag <= LI_POSITIVE ? longIntegerTags[tag] : "???     ";
    case dtReal34:
      return tag <= amNone ? realTags[tag] : "???     ";
    // The polar bit lies above the angular mode, so 18 (amPolar + amDegree) still reads as polar.
    case dtComplex34:
      return (tag & amPolar) ? "Polar   " : "Rect    ";
    case dtTime:
    case dtDate:
    case dtString:
    case dtReal34Matrix:
    case dtComplex34Matrix:
    case dtConfig:
      return tag == amNone ? "        " : "???     ";
    case dtShortInteger:
      snprintf(base, sizeof(base), "base %2u ", tag);
      return base;
    default:
      return "???     ";
  }
}

const char *getAngularModeName(uint16_t angularMode) {
  static const char *const names[] = {"radian", "grad  ", "degree", "d.ms  ", "multPi", "none  "};
  return angularMode <= amNone ? names[angularMode] : "???   ";
}

const char *getShortIntegerModeName(uint16_t im) {
  static const char *const names[] = {"unsign", "1compl", "2compl", "signmt"};
  return im <= 3 ? names[im] : "???   ";
}

// Isolates the lowest set bit, then builds its index from four masks, each telling one binary
// digit of the bit position. Selection 12 leaves 4, which meets only 0xCCCC and gives 2, the
// logarithmic model; 0 becomes 512, which meets 0xAAAA and 0xFF00 and gives 1 + 8 = 9.
uint16_t LogBaseTwoOfPowersOfTwo(uint16_t selection) {
  if(selection == 0) {
    selection = CF_ORTHOGONAL_FITTING;
  }
  const uint16_t lowest = (uint16_t)(selection & (uint16_t)-(int16_t)selection & 0x3FF);
  return (uint16_t)(((lowest & 0xAAAA) != 0) | (((lowest & 0xCCCC) != 0) << 1) | (((lowest & 0xF0F0) != 0) << 2) | (((lowest & 0xFF00) != 0) << 3));
}

const char *getCurveFitModeName(uint16_t selection) {
  return typeName[4][LogBaseTwoOfPowersOfTwo(selection)];
}

const char *getCurveFitModeFormula(uint16_t selection) {
  return typeName[5][LogBaseTwoOfPowersOfTwo(selection)];
}

// Overwrites whatever errorMessage held. Selection 5 gives "Linear Logarithmic"; with none of the
// ten bits set the unknown text is returned. Each stripped name is appended at once, so
// eatSpacesEnd may reuse its buffer in the next round.
const char *getCurveFitModeNames(uint16_t selection) {
  errorMessage[0] = 0;
  for(uint16_t i = 0; i < 10; i++) {
    if(selection & (1u << i)) {
      if(errorMessage[0] != 0) {
        strcat(errorMessage, " ");
      }
      strcat(errorMessage, eatSpacesEnd(typeName[4][i]));
    }
  }
  if(errorMessage[0] == 0) {
    strcpy(errorMessage, "???        ");
  }
  return errorMessage;
}

const char *getRunningModeName(uint8_t mode) {
  return typeName[6][mode <= 10 ? mode : 10];
}

// Keeps at most 63 bytes, and a text of blanks only comes back as one blank. The text must not be
// an earlier result of this function, since source and target would overlap.
const char *eatSpacesEnd(const char *text) {
  static char copy[64];
  snprintf(copy, sizeof(copy), "%s", text);
  for(size_t length = strlen(copy); length > 1 && copy[length - 1] == ' '; length--) {
    copy[length - 1] = 0;
  }
  return copy;
}

const char *eatSpacesMid(const char *text) {
  static char copy[64];
  size_t out = 0;
  // Reads at most 50 bytes of the source, blanks included, and keeps one byte free for the
  // terminator.
  for(size_t i = 0; i < 50 && text[i] != 0 && out + 1 < sizeof(copy); i++) {
    if(text[i] != ' ') {
      copy[out++] = text[i];
    }
  }
  copy[out] = 0;
  return copy;
}
