// The text of one program step in its display, export and printer forms.
// The text goes into tmpString (glyph string, NUL-terminated); callers read
// it from there at once.
#include "programming/decode.h"

#include "programming/manage.h"
#include "core/charString.h"
#include "core/decimalLayer.h"
#include "core/defines.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/memory.h"
#include "core/registers.h"
#include "settings/config.h"
#include "display/display.h"
#include "core/fonts.h"
#include "mathematics/dateTime.h"

#include <cstdio>
#include <cstring>

// Indexed from the flag byte: 100..111 use places 0..11 (X to K) and 211..224 use places 12..25 (M
// to W), so the order of the letters must not change.
static const char registerFlagLetters[] = "XYZTABCDLIJKMNPQRSEFGHOUVW";
static const char shuffleReg[] = "xyzt";

// The item's name for the text version: the alias (plain ASCII) for the
// printer, else the catalog name (the softmenu name when that is empty).
static void itemName(uint16_t op, uint16_t textVersion, char *name, size_t size) {
  const char *catalog = indexOfItems[op].itemCatalogName;
  if(catalog[0] == 0) {
    catalog = indexOfItems[op].itemSoftmenuName;
  }
  if(textVersion == TEXT_VERSION_ALIAS && op != ITM_INTEGRAL && op != ITM_INTEGRAL_YX) {
    stringToASCII(catalog, name, size);
  }
  else {
    snprintf(name, size, "%s", catalog);
  }
}

// lengthByte is the byte after the marker. The name arrives in the shared
// tmpStringLabelOrVariableName, which the next lookup overwrites, so it is formatted at once.
static void namedText(const char *name, const uint8_t *lengthByte, char *out) {
  getStringLabelOrVariableName(lengthByte);
  snprintf(out, TMP_STR_LENGTH, "%s " STD_LEFT_SINGLE_QUOTE "%s" STD_RIGHT_SINGLE_QUOTE, name, tmpStringLabelOrVariableName);
}

// Splits the register byte by range: 0..99 are numbers, 100..111 take their names from the items
// starting at ITM_REG_X, 112..210 are local (117 gives .05) and 211..224 use the items starting at
// ITM_REG_M. Those items must therefore stay consecutive in the item table. A higher byte yields
// an error text.
static void indirectRegisterText(const char *name, uint8_t r, char *out) {
  if(r <= 99) {
    snprintf(out, TMP_STR_LENGTH, "%s " STD_RIGHT_ARROW "%02u", name, r);
  }
  else if(r <= 111) {
    snprintf(out, TMP_STR_LENGTH, "%s " STD_RIGHT_ARROW "%s", name, indexOfItems[ITM_REG_X + r - 100].itemSoftmenuName);
  }
  else if(r <= 210) {
    snprintf(out, TMP_STR_LENGTH, "%s " STD_RIGHT_ARROW ".%02d", name, r - 112);
  }
  else if(r <= 224) {
    snprintf(out, TMP_STR_LENGTH, "%s " STD_RIGHT_ARROW "%s", name, indexOfItems[ITM_REG_M + r - 211].itemSoftmenuName);
  }
  else {
    snprintf(out, TMP_STR_LENGTH, "\nIn function getIndirectRegister: %s " STD_RIGHT_ARROW " %u is not a valid parameter!", name, r);
  }
}

static void indirectVariableText(const char *name, const uint8_t *lengthByte, char *out) {
  getStringLabelOrVariableName(lengthByte);
  snprintf(out, TMP_STR_LENGTH, "%s " STD_RIGHT_ARROW STD_LEFT_SINGLE_QUOTE "%s" STD_RIGHT_SINGLE_QUOTE, name, tmpStringLabelOrVariableName);
}

// The text of a parameter pointing at its value (a register or a named
// variable holding it); false for any other parameter.
static bool indirectText(const uint8_t *paramAddress, const char *name, char *out) {
  // A false result leaves out untouched, so decodeOp can go on to its own text for the byte.
  if(paramAddress[0] == INDIRECT_REGISTER) {
    indirectRegisterText(name, paramAddress[1], out);
    return true;
  }
  if(paramAddress[0] == INDIRECT_VARIABLE) {
    indirectVariableText(name, paramAddress + 1, out);
    return true;
  }
  return false;
}

// Bytes 100..111 print as A to L (100 - 35 is 65, the code of A) and those from 112 on start at a
// (112 - 15 is 97). The caller has already checked p against LAST_LOCAL_LABEL.
static void labelText(const char *name, uint8_t p, char *out) {
  if(p <= 99) {
    snprintf(out, TMP_STR_LENGTH, "%s %02u", name, p);
  }
  else if(p <= 111) {
    snprintf(out, TMP_STR_LENGTH, "%s %c", name, p - 35);
  }
  else {
    snprintf(out, TMP_STR_LENGTH, "%s %c", name, p - 15);
  }
}

// Uses the ranges of indirectRegisterText but has no error branch: p must be at most 224, as
// decodeOp ensures.
static void registerText(const char *name, uint8_t p, char *out) {
  if(p <= 99) {
    snprintf(out, TMP_STR_LENGTH, "%s %02u", name, p);
  }
  else if(p <= 111) {
    snprintf(out, TMP_STR_LENGTH, "%s %s", name, indexOfItems[ITM_REG_X + p - 100].itemSoftmenuName);
  }
  else if(p <= 210) {
    snprintf(out, TMP_STR_LENGTH, "%s .%02d", name, p - 112);
  }
  else {
    snprintf(out, TMP_STR_LENGTH, "%s %s", name, indexOfItems[ITM_REG_M + p - 211].itemSoftmenuName);
  }
}

// The padding follows the largest value the item accepts, not the value itself: 5 prints as 5, 05,
// 005 or 0005 for a maximum of 9, 99, 999 or more.
static void number8Text(const char *name, uint32_t value, uint16_t tamMax, char *out) {
  const char *format = tamMax <= 9 ? "%s %u" : tamMax <= 99 ? "%s %02u" : tamMax <= 999 ? "%s %03u" : "%s %04u";
  snprintf(out, TMP_STR_LENGTH, format, name, value);
}

// Writes the item name and its operand to out; paramMode decides how the first byte is read, as a
// direct value, a marker for what follows, or an indirect pointer. A byte that fits no form
// becomes an error text in out, so the caller gets a non-empty text either way. The key form calls
// this function again for each of its two halves.
static void decodeOp(uint8_t *paramAddress, uint16_t op, uint16_t paramMode, uint16_t tamMax, const char *name, char *out) {
  const uint8_t p = paramAddress[0];
  switch(paramMode) {
    case PARAM_DECLARE_LABEL:
      if(p <= LAST_LOCAL_LABEL) {
        labelText(name, p, out);
      }
      else if(p == STRING_LABEL_VARIABLE) {
        namedText(name, paramAddress + 1, out);
      }
      else {
        snprintf(out, TMP_STR_LENGTH, "\nIn function decodeOp case PARAM_DECLARE_LABEL: opParam %u is not a valid label!\n", p);
      }
      return;

    case PARAM_LABEL:
      if(p <= LAST_LOCAL_LABEL) {
        labelText(name, p, out);
      }
      else if(p == STRING_LABEL_VARIABLE) {
        namedText(name, paramAddress + 1, out);
      }
      else if(!indirectText(paramAddress, name, out)) {
        snprintf(out, TMP_STR_LENGTH, "\nIn function decodeOp: case PARAM_LABEL, %s  %u is not a valid parameter!", name, p);
      }
      return;

    case PARAM_REGISTER:
    case PARAM_COMPARE:
      if(p <= 224) {
        registerText(name, p, out);
      }
      else if(paramMode == PARAM_COMPARE && p == VALUE_0) {
        // VALUE_0 and VALUE_1 are constants only for a comparison; in a plain register step the
        // same bytes end in the error text.
        snprintf(out, TMP_STR_LENGTH, "%s 0.", name);
      }
      else if(paramMode == PARAM_COMPARE && p == VALUE_1) {
        snprintf(out, TMP_STR_LENGTH, "%s 1.", name);
      }
      else if(p == STRING_LABEL_VARIABLE) {
        namedText(name, paramAddress + 1, out);
      }
      else if(!indirectText(paramAddress, name, out)) {
        snprintf(out, TMP_STR_LENGTH, "\nIn function decodeOp: case %s, %s  %u is not a valid parameter!",
                 paramMode == PARAM_COMPARE ? "PARAM_COMPARE" : "PARAM_REGISTER", name, p);
      }
      return;

    case PARAM_FLAG:
      if(p <= 99) {
        snprintf(out, TMP_STR_LENGTH, "%s %02u", name, p);
      }
      else if(p <= 111) {
        snprintf(out, TMP_STR_LENGTH, "%s %c", name, registerFlagLetters[p - 100]);
      }
      else if(p <= 143) {
        snprintf(out, TMP_STR_LENGTH, "%s .%02d", name, p - 112);
      }
      else if(p >= 211 && p <= 224) {
        snprintf(out, TMP_STR_LENGTH, "%s %c", name, registerFlagLetters[p - 199]);
      }
      else if(p == SYSTEM_FLAG_NUMBER && paramAddress[1] <= 127) {
        // System flags carry their number in a second byte and are looked up with two offsets:
        // 0..63 count from SFL_TDM24, while 64 gives item 2187 + 64 = 2251.
        const uint8_t f = paramAddress[1];
        snprintf(out, TMP_STR_LENGTH, "%s " STD_LEFT_SINGLE_QUOTE "%s" STD_RIGHT_SINGLE_QUOTE, name,
                 indexOfItems[f < 64 ? SFL_TDM24 + f : 2187 + f].itemSoftmenuName);
      }
      else if(!indirectText(paramAddress, name, out)) {
        snprintf(out, TMP_STR_LENGTH, "\nIn function decodeOp: case PARAM_FLAG, %s  %u is not a valid parameter!", name, p);
      }
      return;

    case PARAM_NUMBER_8:
      // Both limits count: bytes above 249 are left to the indirect markers even if tamMax would
      // admit them, and a byte above tamMax is not printed as a number.
      if(p <= tamMax && p <= 249) {
        number8Text(name, p, tamMax, out);
      }
      else if(!indirectText(paramAddress, name, out)) {
        snprintf(out, TMP_STR_LENGTH, "\nIn function decodeOp: case PARAM_NUMBER, %s  %u is not a valid parameter!", name, p);
      }
      return;

    case PARAM_NUMBER_16:
      // The items picked here store the low byte first, so 44, 1 is 300. The others store the high
      // byte first (1, 44), which lets the first byte carry an indirect marker as well.
      if(isFunctionOldParam16(op)) {
        snprintf(out, TMP_STR_LENGTH, "%s %u", name, p + 256u * paramAddress[1]);
      }
      else if(!indirectText(paramAddress, name, out)) {
        // For ITM_PNORM the number 924 (bytes 3 and 156) is shown as the infinity sign.
        if(op == ITM_PNORM && 256u * p + paramAddress[1] == 924) {
          snprintf(out, TMP_STR_LENGTH, "%s %s", name, STD_INFINITY);
        }
        else {
          snprintf(out, TMP_STR_LENGTH, "%s %u", name, 256u * p + paramAddress[1]);
        }
      }
      return;

    case PARAM_KEYG_KEYX: {
      char first[TMP_STR_LENGTH];
      decodeOp(paramAddress, op, PARAM_NUMBER_8, 21, name, first);
      // Steps over the key parameter, direct or indirect, to the embedded GTO or XEQ. Without one,
      // only the key part is shown.
      uint8_t *second = countOpBytesOfItem(paramAddress, PARAM_NUMBER_8, op);
      if(second == nullptr || (second[0] != ITM_GTO && second[0] != ITM_XEQ)) {
        snprintf(out, TMP_STR_LENGTH, "%s", first);
        return;
      }
      char labelPart[TMP_STR_LENGTH];
      decodeOp(second + 1, second[0], PARAM_LABEL, (uint16_t)TAM_MAX_VALUE(indexOfItems[second[0]].tamMinMax),
               indexOfItems[second[0]].itemCatalogName, labelPart);
      // Cutting each half at 1200 bytes bounds the joined text to 2401.
      snprintf(out, TMP_STR_LENGTH, "%.1200s %.1200s", first, labelPart);
      return;
    }

    case PARAM_SKIP_BACK:
      snprintf(out, TMP_STR_LENGTH, "%s %03u", name, p);
      return;

    case PARAM_NUMBER_8_16:
      if(p <= 249) {
        number8Text(name, p, tamMax, out);
      }
      else if(p == CNST_BEYOND_250) {
        // The second byte counts on from 250, so 7 means 257 and the largest number is 505.
        snprintf(out, TMP_STR_LENGTH, "%s %03u", name, 250u + paramAddress[1]);
      }
      else if(!indirectText(paramAddress, name, out)) {
        snprintf(out, TMP_STR_LENGTH, "\nIn function decodeOp: case PARAM_NUMBER, %s  %u is not a valid parameter!", name, p);
      }
      return;

    case PARAM_SHUFFLE:
      // Four fields of 2 bits, lowest first: 228 is binary 11100100 and prints xyzt, 27 prints
      // tzyx. The last one needs no mask because p is a single byte.
      snprintf(out, TMP_STR_LENGTH, "%s %c%c%c%c", name, shuffleReg[p & 3], shuffleReg[(p >> 2) & 3], shuffleReg[(p >> 4) & 3], shuffleReg[p >> 6]);
      return;

    case PARAM_MENU:
      if(p == STRING_LABEL_VARIABLE) {
        namedText(name, paramAddress + 1, out);
      }
      else if(!indirectText(paramAddress, name, out)) {
        snprintf(out, TMP_STR_LENGTH, "\nIn function decodeOp: case PARAM_MENU, %s  %u is not a valid parameter!", name, p);
      }
      return;

    default:
      snprintf(out, TMP_STR_LENGTH, "\nIn function decodeOp: paramMode %u is not valid!\n", paramMode);
      return;
  }
}

// The separator glyph of a grouping item: its softmenu name's first glyph.
static size_t separatorText(uint16_t item, char *out) {
  const char *glyph = indexOfItems[item].itemSoftmenuName;
  if(glyph[0] == 0) {
    return 0;
  }
  // A set top bit marks a two-byte glyph. No NUL is written; the caller advances by the returned
  // length.
  const size_t length = ((uint8_t)glyph[0] & 0x80) ? 2 : 1;
  memcpy(out, glyph, length);
  return length;
}

static char radixCharacter(void) {
  const char *radix = indexOfItems[gapItemRadix].itemSoftmenuName;
  // The comma is recognised as a plain character and as one two-byte glyph; any other radix item
  // gives a point.
  return (strcmp(radix, ",") == 0 || strcmp(radix, "\xa7\x88") == 0) ? ',' : '.';
}

// Display text of a stored numeral (digits, radix mark, exponent, "#base").
static char *decodeNumeral(char *out, const char *src, bool isLongInt) {
  const char *s = src;
  if(*s == '+') {
    s++;
  }
  if(*s == '-') {
    *out++ = *s++;
  }
  // d counts the digits before the radix mark and then falls by one per character: 1234.5 starts
  // at 4, meets the mark at 0 and its first decimal at -1.
  int32_t d = 0;
  for(const char *q = s; (*q >= '0' && *q <= '9') || (*q >= 'A' && *q <= 'F'); q++) {
    d++;
  }
  bool radixSeen = false;
  // Testing the group sizes for 0 here keeps the remainder operations below from dividing by zero.
  const bool leftOn = grpGroupingLeft != 0 && gapItemLeft != 0;
  const bool rightOn = grpGroupingRight != 0 && gapItemRight != 0;
  for(; (*s >= '0' && *s <= '9') || (*s >= 'A' && *s <= 'F') || *s == '.' || *s == ','; s++) {
    // The stored mark is replaced by the one currently set.
    if(d == 0) {
      *out++ = radixCharacter();
      radixSeen = true;
    }
    else {
      // With groups of 3 the fourth decimal (d is -4, and 3 % 3 is 0) gets a separator before it.
      // The test d < -1 keeps one from following the radix mark directly.
      if(d < -1 && rightOn && ((-d) - 1) % grpGroupingRight == 0) {
        out += separatorText(gapItemRight, out);
      }
      *out++ = *s;
      // Left of the mark the separator goes behind the digit: in 1234 the 1 has d = 4 and 3 % 3 is
      // 0, so it stands between 1 and 234.
      if(d > 1 && leftOn && (d - 1) % grpGroupingLeft == 0) {
        out += separatorText(gapItemLeft, out);
      }
    }
    d--;
  }
  // A real stored without a mark gets one, so 5 shows as 5 with a point, while a long integer
  // stays bare.
  if(!radixSeen && !isLongInt) {
    *out++ = radixCharacter();
  }
  if(*s == 'e' || *s == 'E') {
    s++;
    out += sprintf(out, "%s" STD_SUB_10, getSystemFlag(FLAG_MULTx) ? STD_CROSS : STD_DOT);
    if(*s == '-') {
      out += sprintf(out, "%s", STD_SUP_MINUS);
      s++;
    }
    else if(*s == '+') {
      s++;
    }
    for(; *s >= '0' && *s <= '9'; s++) {
      out += sprintf(out, "\xa1%c", (char)(0x60 + (*s - '0')));
    }
  }
  if(*s == '#') {
    while(*s != 0) {
      *out++ = *s++;
    }
  }
  *out = 0;
  // Points at the closing NUL, so that callers can append a unit there.
  return out;
}

static void decodeLiteral(uint8_t *literalAddress, char *out) {
  // Reset for every literal; only a short integer stored as text sets it again.
  decodedIntegerBase = 0;
  const uint8_t type = literalAddress[0];
  char text[300];
  switch(type) {
    case BINARY_SHORT_INTEGER: {
      uint64_t value = 0;
      // The eight value bytes follow the type and the base, low byte first, so the loop starts at
      // the last one: 0x2C, 0x01 and six zeros give 300.
      for(int i = 7; i >= 0; i--) {
        value = (value << 8) | literalAddress[2 + i];
      }
      // The display function takes a register, so the value goes through TEMP_REGISTER_1, whose
      // earlier content is lost; the date case does the same.
      reallocateRegister(TEMP_REGISTER_1, dtShortInteger, SHORT_INTEGER_SIZE_IN_BLOCKS, literalAddress[1]);
      memcpy(REGISTER_DATA(TEMP_REGISTER_1), &value, sizeof(value));
      shortIntegerToDisplayString(TEMP_REGISTER_1, out, false, 0);
      return;
    }
    case BINARY_REAL34: {
      real34_t value;
      // Copied, because a literal may start at any byte address while real34_t may need alignment.
      memcpy(&value, literalAddress + 1, sizeof(value));
      real34ToDisplayString(&value, amNone, out, &standardFont, 9999, 34, false, false, NOIRFRAC);
      return;
    }
    case BINARY_COMPLEX34: {
      complex34_t value;
      memcpy(&value, literalAddress + 1, sizeof(value));
      complex34ToDisplayString(&value, out, &standardFont, 9999, 34, false, false, NOIRFRAC, currentAngularMode, getSystemFlag(FLAG_POLAR));
      return;
    }
    case STRING_SHORT_INTEGER: {
      const uint8_t base = literalAddress[1];
      decodedIntegerBase = base;
      copyCountedText(literalAddress + 2, text, sizeof(text));
      const char *s = text[0] == '+' ? text + 1 : text;
      if(*s == '-') {
        *out++ = *s++;
      }
      uint32_t width = grpGroupingLeft;
      if(grpGroupingLeft != 0 && gapItemLeft != 0) {
        // Binary digits are grouped by 4 and those of bases 4, 8 and 16 by 2. A general group size
        // of 0 turns the grouping off for every base.
        width = base == 2 ? 4 : (base == 4 || base == 8 || base == 16) ? 2 : grpGroupingLeft;
      }
      const size_t digits = strlen(s);
      for(size_t i = 0; i < digits; i++) {
        *out++ = s[i];
        // Counts the digits from this one to the end. In 1011010 of base 2 the third digit gives
        // 5, and 5 % 4 is 1, so the text splits into 101 and 1010.
        const size_t fromHere = digits - i;
        if(width != 0 && gapItemLeft != 0 && fromHere > 1 && fromHere % width == 1) {
          out += sprintf(out, "\xa0\x08");
        }
      }
      // The base is shown as one glyph whose second byte is 0x60 plus the base minus 1, 0x61 for
      // base 2. A base above 16 gets no mark.
      if(base <= 16) {
        if(base == 0) {
          out += sprintf(out, "??");
        }
        else {
          out += sprintf(out, "\xa4%c", (char)(0x60 + base - 1));
        }
      }
      *out = 0;
      return;
    }
    case STRING_LONG_INTEGER:
      copyCountedText(literalAddress + 1, text, sizeof(text));
      decodeNumeral(out, text, true);
      return;
    case STRING_REAL34:
      copyCountedText(literalAddress + 1, text, sizeof(text));
      decodeNumeral(out, text, false);
      return;
    case STRING_ANGLE_RADIAN: case STRING_ANGLE_GRAD: case STRING_ANGLE_DEGREE: case STRING_ANGLE_MULTPI: {
      copyCountedText(literalAddress + 1, text, sizeof(text));
      out = decodeNumeral(out, text, false);
      const char *mark = type == STRING_ANGLE_RADIAN ? "\xa4\x93" : type == STRING_ANGLE_GRAD ? "\xa4\x88" : type == STRING_ANGLE_DEGREE ? "\x80\xb0" : "\xac\x66";
      strcpy(out, mark);
      return;
    }
    case STRING_TIME:
    case STRING_ANGLE_DMS: {
      copyCountedText(literalAddress + 1, text, sizeof(text));
      const char *s = text;
      // The text holds hours or degrees, a point, two digits each for minutes and seconds, then
      // the fraction: the time 12.3456789 shows as 12:34:56.789. Missing digits are filled with 0,
      // so 5.3 becomes 5:30:00.
      while(*s != 0 && *s != '.') {
        *out++ = *s++;
      }
      if(*s == '.') {
        s++;
      }
      const char *firstMark = type == STRING_TIME ? ":" : "\x80\xb0";
      const char *secondMark = type == STRING_TIME ? ":" : "'";
      out += sprintf(out, "%s", firstMark);
      for(int i = 0; i < 2; i++) {
        *out++ = *s != 0 ? *s++ : '0';
      }
      out += sprintf(out, "%s", secondMark);
      for(int i = 0; i < 2; i++) {
        *out++ = *s != 0 ? *s++ : '0';
      }
      if(*s != 0) {
        *out++ = '.';
        while(*s != 0) {
          *out++ = *s++;
        }
      }
      if(type == STRING_ANGLE_DMS) {
        *out++ = '"';
      }
      *out = 0;
      return;
    }
    case STRING_DATE: {
      copyCountedText(literalAddress + 1, text, sizeof(text));
      real34_t jd;
      // The stored text is a Julian day number, which has to become an internal date before it can
      // be formatted.
      stringToReal34(&jd, text, &ctxtReal34);
      reallocateRegister(TEMP_REGISTER_1, dtDate, REAL34_SIZE_IN_BLOCKS, amNone);
      julianDayToInternalDate(&jd, REGISTER_REAL34_DATA(TEMP_REGISTER_1));
      dateToDisplayString(TEMP_REGISTER_1, out);
      return;
    }
    case STRING_COMPLEX34: {
      copyCountedText(literalAddress + 1, text, sizeof(text));
      // formA puts the unit and a multiplication sign before the imaginary number; otherwise the
      // unit follows it, so 3+i4 shows as 3.+4.i with a point as radix mark.
      const bool formA = getSystemFlag(FLAG_CPXMULT) || aimBuffer[0] != 0;
      const char *unit = getSystemFlag(FLAG_CPXj) ? STD_op_j : STD_op_i;
      char realPart[300];
      size_t split = 0;
      // The real part ends at the unit letter or at the sign right before it. The minus in 1e-5+i2
      // is passed over because a digit follows it.
      while(text[split] != 0 && text[split] != 'i' && text[split] != 'j' && !((text[split] == '+' || text[split] == '-') && split > 0 && (text[split + 1] == 'i' || text[split + 1] == 'j'))) {
        split++;
      }
      memcpy(realPart, text, split);
      realPart[split] = 0;
      char *start = out;
      out = decodeNumeral(out, realPart, false);
      bool realWritten = true;
      // Without formA a real part of 0. is taken back by rewinding out, so 0+i4 shows as 4.i;
      // realWritten then suppresses the plus but not a minus.
      if(!formA && strcmp(start, "0.") == 0) {
        out = start;
        *out = 0;
        realWritten = false;
      }
      const char *s = text + split;
      if(*s == 'i' || *s == 'j') {
        if(formA || realWritten) {
          *out++ = '+';
        }
        if(formA) {
          out += sprintf(out, "%s", unit);
        }
        s++;
      }
      else if(*s == '+' || *s == '-') {
        if(formA || realWritten || *s == '-') {
          *out++ = *s;
        }
        if(formA) {
          out += sprintf(out, "%s", unit);
        }
        s += 2;
      }
      if(formA) {
        out += sprintf(out, "%s", getSystemFlag(FLAG_MULTx) ? STD_CROSS : STD_DOT);
      }
      out = decodeNumeral(out, s, false);
      if(!formA) {
        out += sprintf(out, "%s", unit);
      }
      *out = 0;
      return;
    }
    case STRING_LABEL_VARIABLE:
      copyCountedText(literalAddress + 1, text, sizeof(text));
      snprintf(out, TMP_STR_LENGTH, STD_LEFT_SINGLE_QUOTE "%s" STD_RIGHT_SINGLE_QUOTE, text);
      return;
    default:
      printf("\nERROR: in decodeLiteral() %u is not an acceptable parameter for ITM_LITERAL!\n", type);
      printf("At address ram + %u\n", (unsigned)(literalAddress - (uint8_t *)ram));
      return;
  }
}

// textVersion affects only the item name: TEXT_VERSION_ALIAS turns it into ASCII, while the
// display and export versions take the same path through this function.
void _decodeOneStep(uint8_t *step, uint16_t textVersion) {
  uint8_t *parameter;
  const uint16_t op = getOpAtStep(step, &parameter);
  if(op == END_MARKER_OPCODE) {
    strcpy(tmpString, ".END.");
    return;
  }
  // This test has to come before itemName, which indexes the item table with op.
  if(op >= LAST_ITEM) {
    snprintf(tmpString, TMP_STR_LENGTH, "\nERROR in decodeOneStep: instruction %u is beyond the item table!\n", op);
    return;
  }
  char name[64];
  itemName(op, textVersion, name, sizeof(name));
  // The text is built here and reaches tmpString only when complete.
  char out[TMP_STR_LENGTH];
  out[0] = 0;
  switch(getParamKind(op)) {
    case PARAM_NONE:
      // These items are numbered from 1, so op 130 shows the number 3 before its two names.
      if(op >= 128 && op <= 212) {
        snprintf(out, sizeof(out), "# %2i %s %s", op - 127, indexOfItems[op].itemCatalogName, indexOfItems[op].itemSoftmenuName);
      }
      else if(op == ITM_op_j || op == ITM_op_j_pol) {
        snprintf(out, sizeof(out), "op_%s%s", getSystemFlag(FLAG_CPXj) ? STD_op_j : STD_op_i, op == ITM_op_j_pol ? "\xa2\x9a" : "");
      }
      else {
        snprintf(out, sizeof(out), "%s", name);
      }
      break;
    case PARAM_LITERAL:
      decodeLiteral(parameter, out);
      if(out[0] == 0) {
        return;
      }
      break;
    case PARAM_REM:
      if(parameter[0] != STRING_LABEL_VARIABLE) {
        printf("\nERROR: %u is not an acceptable parameter for ITM_REM!\n", parameter[0]);
        return;
      }
      {
        char text[300];
        copyCountedText(parameter + 1, text, sizeof(text));
        snprintf(out, sizeof(out), "%s " STD_LEFT_SINGLE_QUOTE "%s" STD_RIGHT_SINGLE_QUOTE, indexOfItems[op].itemCatalogName, text);
      }
      break;
    case PARAM_DISABLED:
      printf("\nERROR in decodeOneStep: instruction %u:%s is not programmable!\n", op, indexOfItems[op].itemCatalogName);
      return;
    default:
      decodeOp(parameter, op, getParamKind(op), (uint16_t)TAM_MAX_VALUE(indexOfItems[op].tamMinMax), name, out);
      break;
  }
  snprintf(tmpString, TMP_STR_LENGTH, "%s", out);
}

void decodeOneStep(uint8_t *step) {
  _decodeOneStep(step, TEXT_VERSION_DISPLAY);
}

void decodeOneStep_XPORT(uint8_t *step) {
  _decodeOneStep(step, TEXT_VERSION_XPORT);
}

void decodeOneStep_ALIAS(uint8_t *step) {
  _decodeOneStep(step, TEXT_VERSION_ALIAS);
}
