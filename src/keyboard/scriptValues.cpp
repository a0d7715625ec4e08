// The value texts of scripts (calculatorEntry.h): a value text into
// TEMP_REGISTER_1, a register back into one line of text, and the argument
// texts of items into their parameters, with the message of each refusal.
//
// Rules of this file:
//  1. Every text is measured before it is copied: nothing is cut silently,
//     no copy runs past a buffer; a refusal writes its message and answers
//     1 (or false).
//  2. The value texts write only TEMP_REGISTER_1. The argument texts write
//     their parameter, and TEMP_REGISTER_1 for a comparison with 0 or 1; a
//     variable named for an item that may create one is created.
#include "keyboard/calculatorEntry.h"

#include "core/namedVariables.h"

#include "core/charString.h"
#include "core/decimalLayer.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/programState.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/store.h"
#include "core/sort.h"
#include "core/typeNames.h"
#include "mathematics/dateTime.h"
#include "menus/softmenus.h"
#include "programming/manage.h"
#include "display/registerText.h"


#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifndef MAX_NUMBER_OF_GLYPHS_IN_STRING
  #define MAX_NUMBER_OF_GLYPHS_IN_STRING 508
#endif

// The ENTRY_ constants must equal the core's own. If one side changes, the build stops here,
// before a parser could write another register or the flag search could run past the catalog.
static_assert(ENTRY_TEMP_REGISTER == TEMP_REGISTER_1);
static_assert(ENTRY_NO_REGISTER == INVALID_VARIABLE);
static_assert(ENTRY_LAST_CATALOG_INDEX == LAST_ITEM - 1);

// Writes the formatted message; answers 1.
static int failWith(entryMessage_t *message, const char *format, ...) __attribute__((format(printf, 2, 3)));
// The message is bounded by its own buffer, so a long quoted text shortens the message but cannot
// overrun it. The constant answer 1 lets int parsers return the call directly, while bool helpers
// ignore it and return false themselves.
static int failWith(entryMessage_t *message, const char *format, ...) {
  va_list arguments;
  va_start(arguments, format);
  vsnprintf(message->text, sizeof(message->text), format, arguments);
  va_end(arguments);
  message->set = true;
  return 1;
}

static bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

static bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// An empty text is no number. The callers rely on this: a lone "-" is then no integer, and
// "12:34:56." with nothing after the point is no time.
static bool allDigits(const char *text) {
  if(*text == 0) {
    return false;
  }
  for(; *text != 0; text++) {
    if(!isDigit(*text)) {
      return false;
    }
  }
  return true;
}

// The value of a digit in bases up to 16, or 99.
static uint32_t digitValue(char c) {
  if(isDigit(c)) {
    return (uint32_t)(c - '0');
  }
  if(c >= 'A' && c <= 'F') {
    return (uint32_t)(c - 'A' + 10);
  }
  if(c >= 'a' && c <= 'f') {
    return (uint32_t)(c - 'a' + 10);
  }
  // 99 is above every base up to 16, so the single test "digit >= base" in storeShortInteger
  // rejects foreign characters and digits too large for the base alike.
  return 99;
}

// A decimal text as a real34: 0, 1 when it is no number (or NaN), 2 when a
// finite text is too large for a real34.
#define DECIMAL_OK        0
#define DECIMAL_NO_NUMBER 1
#define DECIMAL_OVERFLOW  2
// Only bad syntax, NaN and overflow are reported. Rounding to the precision of a real34 and
// underflow toward zero pass as DECIMAL_OK. The value is written in every case, so callers must
// look at the answer before they use it.
static int parseDecimal(const char *text, real34_t *value) {
  // A private copy of the context starts with clear status bits, so the bits read below belong to
  // this conversion alone and the shared ctxtReal34 stays unchanged.
  realContext_t ctxt = ctxtReal34;
  ctxt.status = 0;
  stringToReal34(value, text, &ctxt);
  // The library accepts the word "NaN" without a syntax error. The extra test makes such a text
  // fall through to a string in entryParseValueText.
  if((ctxt.status & DEC_Conversion_syntax) != 0 || real34IsNaN(value)) {
    return DECIMAL_NO_NUMBER;
  }
  if((ctxt.status & DEC_Overflow) != 0) {
    return DECIMAL_OVERFLOW;
  }
  return DECIMAL_OK;
}

// Gives TEMP_REGISTER_1 the shape of a value; false (message set) when
// memory is short.
static bool shapeTempRegister(entryMessage_t *message, uint32_t dataType, uint16_t dataSize, uint32_t tag, const char *command) {
  // An error left over from earlier work would look like a failed allocation, so the code is
  // cleared first. The type is compared as well, so the caller writes data only into a register
  // that really has the new shape.
  lastErrorCode = ERROR_NONE;
  reallocateRegister(TEMP_REGISTER_1, dataType, dataSize, tag);
  if(lastErrorCode != ERROR_NONE || getRegisterDataType(TEMP_REGISTER_1) != dataType) {
    failWith(message, "%s: not enough memory for the value", command);
    return false;
  }
  return true;
}

// Dates, times, plain reals and the constants 0 and 1 of comparisons all end here. The register is
// shaped before the copy because its data address and size are right only for the new type.
static bool storeTempReal34(entryMessage_t *message, uint32_t dataType, const real34_t *value, const char *command) {
  if(!shapeTempRegister(message, dataType, REAL34_SIZE_IN_BLOCKS, amNone, command)) {
    return false;
  }
  real34Copy(REGISTER_REAL34_DATA(TEMP_REGISTER_1), value);
  return true;
}

// "YYYY-MM-DD" exactly: a text with more characters would leave a day text
// that is no number, so it is no date.
static bool isDateText(const char *text, int length) {
  // The exact length is tested first, so the loop never reads beyond a shorter text.
  if(length != ENTRY_DATE_TEXT_LENGTH) {
    return false;
  }
  for(int i = 0; i < ENTRY_DATE_TEXT_LENGTH; i++) {
    // The condition before the question mark covers both positions: 4 and 7 must hold "-", the
    // other eight a digit.
    if(i == 4 || i == 7 ? text[i] != '-' : !isDigit(text[i])) {
      return false;
    }
  }
  return true;
}

// Requires a text that passed isDateText, as the pieces are cut at fixed positions. They hold only
// digits, four or two of them, so the answers of parseDecimal need no test. The date goes through
// a Julian day into the internal form.
static bool storeDate(entryMessage_t *message, const char *text, const char *command) {
  char year[5] = {text[0], text[1], text[2], text[3], 0};
  char month[3] = {text[5], text[6], 0};
  char day[3] = {text[8], text[9], 0};
  real34_t y, m, d, jd, date;
  parseDecimal(year, &y);
  parseDecimal(month, &m);
  parseDecimal(day, &d);
  composeJulianDay(&y, &m, &d, &jd);
  julianDayToInternalDate(&jd, &date);
  return storeTempReal34(message, dtDate, &date, command);
}

// "HH:MM:SS" with an optional "." and fraction digits.
static bool isTimeShape(const char *text, int length) {
  if(length < 8 || text[2] != ':' || text[5] != ':') {
    return false;
  }
  static const int digitPositions[] = {0, 1, 3, 4, 6, 7};
  for(int i : digitPositions) {
    if(!isDigit(text[i])) {
      return false;
    }
  }
  if(length == 8) {
    return true;
  }
  return text[8] == '.' && allDigits(text + 9);
}

// 0 stored, 1 refused (message set), 2 not a time of day (the next form is tried).
static int storeTime(entryMessage_t *message, const char *text, int length, const char *command) {
  const uint32_t hours = (uint32_t)(text[0] - '0') * 10u + (uint32_t)(text[1] - '0');
  const uint32_t minutes = (uint32_t)(text[3] - '0') * 10u + (uint32_t)(text[4] - '0');
  const uint32_t seconds = (uint32_t)(text[6] - '0') * 10u + (uint32_t)(text[7] - '0');
  // Out of range is no refusal: "25:00:00" answers 2, fits none of the later forms either and ends
  // as a string.
  if(hours > 23 || minutes > 59 || seconds > 59) {
    return 2;
  }
  // This comes after the range test, so a long text that is no time of day still has its chance as
  // a string; only a real time with too many fraction digits is refused.
  if(length > ENTRY_TIME_TEXT_LENGTH) {
    failWith(message, "%s: time text too long (%d bytes, max %d): '%s'", command, length, ENTRY_TIME_TEXT_LENGTH, text);
    return 1;
  }
  // The seconds exactly: the whole seconds and every fraction digit given.
  char total[ENTRY_TIME_TEXT_LENGTH + 16];
  // The fraction is joined as text, not added as a number: "01:02:03.5" gives 3600 + 120 + 3 =
  // 3723 and then "3723.5". The whole seconds reach at most 86399, five digits, so the 16 spare
  // bytes are enough.
  snprintf(total, sizeof(total), "%u%s", hours * 3600u + minutes * 60u + seconds, length > 8 ? text + 8 : "");
  real34_t value;
  parseDecimal(total, &value);
  return storeTempReal34(message, dtTime, &value, command) ? 0 : 1;
}

// 0 stored, 1 refused, 2 not a short integer.
static int storeShortInteger(entryMessage_t *message, const char *text, int length, const char *command) {
  if(length < 4) {
    return 2;
  }
  const char *hash = strchr(text, '#');
  if(hash == nullptr || hash == text) {
    return 2;
  }
  const char *baseText = hash + 1;
  const size_t baseLength = strlen(baseText);
  // At most two digits keep atoi far from overflow. A second "#", as in "1#2#3", lands in the base
  // text and fails the digit test.
  if(baseLength < 1 || baseLength > 2 || !allDigits(baseText)) {
    return 2;
  }
  const uint32_t base = (uint32_t)atoi(baseText);
  if(base < 2 || base > 16) {
    return 2;
  }
  const char *digits = text;
  const bool negative = (*digits == '-');
  if(negative) {
    digits++;
  }
  // A sign with no digit behind it, as in "-#16", is no integer.
  if(digits == hash) {
    return 2;
  }
  for(const char *p = digits; p < hash; p++) {
    // A digit outside the base makes the text another form, not an error: "19#8" ends as a string.
    if(digitValue(*p) >= base) {
      return 2;
    }
  }
  if(length > ENTRY_SHORT_INT_TEXT_LENGTH) {
    failWith(message, "%s: short integer text too long (%d bytes, max %d)", command, length, ENTRY_SHORT_INT_TEXT_LENGTH);
    return 1;
  }
  uint64_t value = 0;
  for(const char *p = digits; p < hash; p++) {
    const uint64_t digit = digitValue(*p);
    // The test comes before the multiplication, since afterwards the wrapped result would look
    // valid. With "10000000000000000#16" the first 16 digits give 2^60, the limit for one more
    // zero is 2^60 - 1, and the text is refused.
    if(value > (UINT64_MAX - digit) / base) {
      failWith(message, "%s: short integer '%s' does not fit 64 bits", command, text);
      return 1;
    }
    value = value * base + digit;
  }
  if(negative) {
    // Negation in two's complement on the unsigned word: "-1#10" becomes a word with all 64 bits
    // set. The pattern then carries the sign itself.
    value = ~value + 1;
  }
  lastErrorCode = ERROR_NONE;
  convertUInt64ToShortIntegerRegister(0, value, base, TEMP_REGISTER_1);
  if(lastErrorCode != ERROR_NONE || getRegisterDataType(TEMP_REGISTER_1) != dtShortInteger) {
    failWith(message, "%s: not enough memory for the value", command);
    return 1;
  }
  return 0;
}

// Only a leading "-" is accepted. "+5" is therefore no long integer and becomes a real through
// parseDecimal.
static bool isLongIntegerText(const char *text) {
  return allDigits(*text == '-' ? text + 1 : text);
}

// The size is judged in bits after the conversion, not by the length of the text. Both outcomes
// run to the one longIntegerFree at the end; an early return would leak the number.
static bool storeLongInteger(entryMessage_t *message, const char *text, const char *command) {
  longInteger_t value;
  longIntegerInit(value);
  stringToLongInteger(text, 10, value);
  bool stored = false;
  if(longIntegerBits(value) > MAX_LONG_INTEGER_SIZE_IN_BITS) {
    failWith(message, "%s: integer of %zu digits exceeds %d bits", command, strlen(text), MAX_LONG_INTEGER_SIZE_IN_BITS);
  }
  else {
    lastErrorCode = ERROR_NONE;
    convertLongIntegerToLongIntegerRegister(value, TEMP_REGISTER_1);
    stored = (lastErrorCode == ERROR_NONE && getRegisterDataType(TEMP_REGISTER_1) == dtLongInteger);
    if(!stored) {
      failWith(message, "%s: not enough memory for the value", command);
    }
  }
  longIntegerFree(value);
  return stored;
}

// "re + ixim" or "re - ixim": a sign and at least one blank, then "ix" in
// either case right after the blanks. 0 stored, 1 refused, 2 not complex.
static int storeComplex(entryMessage_t *message, const char *text, int length, const char *command) {
  if(length < 5) {
    return 2;
  }
  // The bounds leave room for one character of real part, a sign and a blank before "ix", and at
  // least one character behind it. In "1 + ix2" the "i" is at 4, the sign at 2, the real text is
  // "1" and the imaginary text "2".
  for(int ix = 3; ix <= length - 3; ix++) {
    if((text[ix] != 'i' && text[ix] != 'I') || (text[ix + 1] != 'x' && text[ix + 1] != 'X')) {
      continue;
    }
    int sign = ix - 1;
    while(sign > 0 && isBlank(text[sign])) {
      sign--;
    }
    // When the backward scan did not move, no blank stands between the sign and "ix", so "1 +ix2"
    // is not complex. The search goes on because a later "ix" may still fit.
    if(sign == ix - 1 || sign < 1 || (text[sign] != '+' && text[sign] != '-')) {
      continue;
    }
    int realEnd = sign;
    while(realEnd > 0 && isBlank(text[realEnd - 1])) {
      realEnd--;
    }
    const char *imagText = text + ix + 2;
    while(isBlank(*imagText)) {
      imagText++;
    }
    char realText[ENTRY_VALUE_LENGTH + 1];
    // The copy fits because entryParseValueText has already limited the whole text to
    // ENTRY_VALUE_LENGTH, and the real part is shorter than that.
    memcpy(realText, text, (size_t)realEnd);
    realText[realEnd] = 0;
    real34_t parts[2];
    const int realResult = parseDecimal(realText, parts);
    const int imagResult = parseDecimal(imagText, parts + 1);
    // The first joint of the right shape decides. If a side of it is no number, as in "cats +
    // ix2", the search stops and the text ends as a string.
    if(realResult == DECIMAL_NO_NUMBER || imagResult == DECIMAL_NO_NUMBER) {
      return 2;
    }
    if(realResult == DECIMAL_OVERFLOW || imagResult == DECIMAL_OVERFLOW) {
      failWith(message, "%s: number out of range: '%s'", command, text);
      return 1;
    }
    // The joint's sign is applied to the parsed number, which may carry a sign of its own: "1 -
    // ix-2" stores an imaginary part of +2.
    if(text[sign] == '-') {
      real34ChangeSign(parts + 1);
    }
    if(!shapeTempRegister(message, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone, command)) {
      return 1;
    }
    // A complex value is two real34 side by side, the real part first. Both are parsed and checked
    // before the register is shaped, so a refused number leaves the old content alone.
    real34Copy((real34_t *)REGISTER_COMPLEX34_DATA(TEMP_REGISTER_1), parts);
    real34Copy((real34_t *)REGISTER_COMPLEX34_DATA(TEMP_REGISTER_1) + 1, parts + 1);
    return 0;
  }
  return 2;
}

static bool storeString(entryMessage_t *message, const char *text, int length, const char *command) {
  // A glyph never takes more bytes than the UTF-8 it comes from.
  char glyphs[ENTRY_VALUE_LENGTH + 1];
  const size_t bytes = utf8ToString(text, glyphs, sizeof(glyphs));
  (void)length;
  // The limit counts glyphs, not bytes, so it can be tested only after the conversion. It is
  // tested before the register is reshaped.
  const int16_t count = stringGlyphLength(glyphs);
  if(count > MAX_NUMBER_OF_GLYPHS_IN_STRING) {
    failWith(message, "%s: string too long (%d characters, max %d)", command, count, MAX_NUMBER_OF_GLYPHS_IN_STRING);
    return false;
  }
  if(!shapeTempRegister(message, dtString, (uint16_t)TO_BLOCKS(bytes + 1), amNone, command)) {
    return false;
  }
  memcpy(REGISTER_STRING_DATA(TEMP_REGISTER_1), glyphs, bytes + 1);
  return true;
}

// Tries the forms from the narrowest to the widest: date, time, short integer, long integer,
// complex, real, and a string for what is left. The order matters, as "42" is also a valid real
// and any text is a valid string. The text must end in a zero and length must be its byte count.
// Answers 0 when stored, 1 when refused.
int entryParseValueText(entryMessage_t *message, const char *text, int length, const char *command) {
  // This test must stay first: storeComplex and storeString copy into buffers of
  // ENTRY_VALUE_LENGTH + 1 bytes without measuring again.
  if(length > ENTRY_VALUE_LENGTH) {
    return failWith(message, "%s: value text too long (%d bytes, max %d)", command, length, ENTRY_VALUE_LENGTH);
  }
  if(isDateText(text, length)) {
    return storeDate(message, text, command) ? 0 : 1;
  }
  if(isTimeShape(text, length)) {
    const int result = storeTime(message, text, length, command);
    if(result != 2) {
      return result;
    }
  }
  const int shortResult = storeShortInteger(message, text, length, command);
  if(shortResult != 2) {
    return shortResult;
  }
  if(isLongIntegerText(text)) {
    return storeLongInteger(message, text, command) ? 0 : 1;
  }
  const int complexResult = storeComplex(message, text, length, command);
  if(complexResult != 2) {
    return complexResult;
  }
  real34_t value;
  switch(parseDecimal(text, &value)) {
    case DECIMAL_OK:
      return storeTempReal34(message, dtReal34, &value, command) ? 0 : 1;
    // A number too large is refused and not kept as a string: "1e9999" gives a message, while
    // "hello" is stored as text.
    case DECIMAL_OVERFLOW:
      return failWith(message, "%s: number out of range: '%s'", command, text);
    default:
      return storeString(message, text, length, command) ? 0 : 1;
  }
}

// ---------------------------------------------------------------------------
// Register -> text
// ---------------------------------------------------------------------------

static int textInto(char *buffer, size_t size, const char *format, ...) __attribute__((format(printf, 3, 4)));
// All or nothing: vsnprintf reports the length it wanted, and if that leaves no place for the
// ending zero the buffer is emptied. A buffer of 256 bytes holds 255 characters; with 256 the
// answer is ENTRY_TEXT_TOO_LONG.
static int textInto(char *buffer, size_t size, const char *format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int n = vsnprintf(buffer, size, format, arguments);
  va_end(arguments);
  if(n < 0 || (size_t)n >= size) {
    buffer[0] = 0;
    return ENTRY_TEXT_TOO_LONG;
  }
  return ENTRY_TEXT_OK;
}

// A time as "HH:MM:SS", the seconds rounded half up. A time of day that
// rounds up to 24:00:00 reads 00:00:00; a negative time or one of 24 hours
// or more keeps its sign and all its hours.
static int timeText(const real34_t *seconds, char *buffer, size_t size) {
  // Infinities and NaN cannot be split into hours and seconds, so they are shown as the number
  // text.
  if(real34IsSpecial(seconds)) {
    char text[REAL34_STRING_LENGTH];
    return textInto(buffer, size, "%s", real34ToString(seconds, text));
  }
  real_t t, whole;
  real34ToReal(seconds, &t);
  // The sign is taken before rounding and left out for a negative zero. A time of -0.3 seconds
  // therefore reads "-00:00:00".
  const bool negative = realIsNegative(&t) && !realIsZero(&t);
  realSetPositiveSign(&t);
  realToIntegralValue(&t, &whole, DEC_ROUND_HALF_UP, &ctxtReal39);
  uint64_t h;
  uint32_t s;
  splitWholeSeconds(&whole, &h, &s);
  // The unrounded time is compared with a full day to tell the two cases apart: 86399.7 rounds to
  // 86400 but lies below it and reads 00:00:00, while exactly 86400 keeps 24:00:00.
  if(!negative && h == 24 && s == 0) {
    real_t day, comparison;
    int32ToReal(&day, 86400);
    realCompare(&comparison, &t, &day, &ctxtReal39);
    if(realIsNegative(&comparison)) {
      h = 0;
    }
  }
  return textInto(buffer, size, "%s%02" PRIu64 ":%02u:%02u", negative ? "-" : "", h, s / 60u, s % 60u);
}

// The year comes as a magnitude with a separate sign, so the padding to four digits is not
// shortened by the minus: year -5 begins "-0005".
static int dateText(const real34_t *date, char *buffer, size_t size) {
  uint64_t yy, mm, dd;
  bool negativeYear;
  internalDateToParts(date, &yy, &mm, &dd, &negativeYear);
  const char *sign = negativeYear ? "-" : "";
  return textInto(buffer, size, "%s%04" PRIu64 "-%02" PRIu64 "-%02" PRIu64, sign, yy, mm, dd);
}

// Formats by the type of the register. Below 256 bytes it answers ENTRY_TEXT_SMALL and leaves the
// buffer untouched; otherwise the buffer is emptied first, so each failure after that leaves an
// empty text. Failed memory is reported as ENTRY_TEXT_TOO_LONG too.
int entryRegisterText(int16_t regist, char *buffer, size_t size) {
  if(size < 256) {
    return ENTRY_TEXT_SMALL;
  }
  buffer[0] = 0;
  char part1[REAL34_STRING_LENGTH], part2[REAL34_STRING_LENGTH];
  switch(getRegisterDataType(regist)) {
    case dtLongInteger: {
      // The digit count of the library may be one too many: convert first,
      // then measure.
      longInteger_t value;
      convertLongIntegerRegisterToLongInteger(regist, value);
      // The two extra bytes are for a minus sign and the ending zero, which mpz_sizeinbase does
      // not count.
      char *digits = (char *)malloc(mpz_sizeinbase(value, 10) + 2);
      int result = ENTRY_TEXT_TOO_LONG;
      if(digits != nullptr) {
        longIntegerToString(value, 10, digits);
        result = textInto(buffer, size, "%s", digits);
        free(digits);
      }
      longIntegerFree(value);
      return result;
    }
    case dtReal34: {
      const uint32_t tag = getRegisterTag(regist);
      real34ToString(REGISTER_REAL34_DATA(regist), part1);
      if(tag == amNone) {
        return textInto(buffer, size, "%s", part1);
      }
      return textInto(buffer, size, "%s %s", part1, getAngularModeName((uint16_t)tag));
    }
    case dtComplex34: {
      const real34_t *parts = (const real34_t *)REGISTER_COMPLEX34_DATA(regist);
      real34_t magnitude;
      // The sign goes into the joint and the magnitude behind "ix", so the result is "1 - ix2" and
      // not "1 + ix-2". storeComplex reads this form back.
      real34CopyAbs(&magnitude, parts + 1);
      real34ToString(parts, part1);
      real34ToString(&magnitude, part2);
      return textInto(buffer, size, real34IsNegative(parts + 1) ? "%s - ix%s" : "%s + ix%s", part1, part2);
    }
    case dtTime:
      return timeText(REGISTER_REAL34_DATA(regist), buffer, size);
    case dtDate:
      return dateText(REGISTER_REAL34_DATA(regist), buffer, size);
    case dtString: {
      const char *glyphs = REGISTER_STRING_DATA(regist);
      // Sized for the worst case, with each byte of the glyph text growing to the longest UTF-8
      // form. The conversion is thus never cut, and only textInto decides whether the text fits.
      const size_t room = MAX_UTF8_OF_GLYPH * strlen(glyphs) + 1;
      char *utf8 = (char *)malloc(room);
      if(utf8 == nullptr) {
        return ENTRY_TEXT_TOO_LONG;
      }
      stringToUtf8(glyphs, utf8, room);
      const int result = textInto(buffer, size, "%s", utf8);
      free(utf8);
      return result;
    }
    case dtShortInteger: {
      const uint64_t word = *REGISTER_SHORT_INTEGER_DATA(regist);
      // The raw 64-bit word is shown in two halves: 255 in base 16 reads "00000000-000000ff (base
      // 16)". Unlike "FF#16", entryParseValueText would take this text for a string.
      return textInto(buffer, size, "%08x-%08x (base %u)", (unsigned)(word >> 32), (unsigned)(word & 0xffffffffu), (unsigned)getRegisterTag(regist));
    }
    default:
      return textInto(buffer, size, "<unsupported>");
  }
}

// ---------------------------------------------------------------------------
// Arguments
// ---------------------------------------------------------------------------

int16_t entryRegisterFromLetter(char letter) {
  if(letter >= 'a' && letter <= 'z') {
    letter = (char)(letter - 'a' + 'A');
  }
  // A zero must be caught here, since strchr would find the terminator of the list and give a
  // register behind the last letter.
  const char *found = letter == 0 ? nullptr : strchr(registerFlagLetters, letter);
  return found == nullptr ? (calcRegister_t)INVALID_VARIABLE : (calcRegister_t)(REGISTER_X + (found - registerFlagLetters));
}

// The named variables and local registers are bounded by their current counts, so the answer for
// one number can change while the program runs. The pointer to the local registers is tested
// before their count is read.
bool entryRegisterExists(int16_t regist) {
  if(regist >= 0 && regist <= REGISTER_W) {
    return true;
  }
  if(regist >= FIRST_NAMED_RESERVED_VARIABLE && regist <= LAST_RESERVED_VARIABLE) {
    return true;
  }
  if(regist >= FIRST_NAMED_VARIABLE && regist < FIRST_NAMED_VARIABLE + numberOfNamedVariables) {
    return true;
  }
  return regist >= FIRST_LOCAL_REGISTER && currentLocalRegisters != nullptr && regist - FIRST_LOCAL_REGISTER < currentNumberOfLocalRegisters;
}

// True means refused, with the message already set. A lone "." or "-" passes and is judged by the
// caller.
bool entryUnsupportedArg(entryMessage_t *message, const char *text, const char *kind) {
  if(text[0] == '.' && text[1] != 0) {
    failWith(message, "local %s '.NN' not supported in scripts", kind);
    return true;
  }
  if(text[0] == '-' && text[1] == '>') {
    failWith(message, "indirect %s '->...' not supported in scripts", kind);
    return true;
  }
  return false;
}

// A text of digits as a number, or -1 when it has more than 9 digits.
static long smallNumber(const char *digits) {
  // Nine digits, at most 999999999, fit a long of 32 bits. Leading zeros count as digits, so
  // "0000000001" gives -1, which callers reject as out of range.
  return strlen(digits) > 9 ? -1 : atol(digits);
}

// Whether each character of the UTF-8 text becomes a glyph of its own. The
// conversion puts a substitute for malformed bytes (read as U+FFFD), for code
// points above U+7FFF and for those whose low byte is zero, so that such a
// name would stand for another one.
static bool convertsWithoutSubstitutes(const char *utf8) {
  uint32_t codePoint;
  for(int used; (used = utf8ToCodePoint(utf8, &codePoint)) != 0; utf8 += used) {
    // U+0100 fails by its zero low byte, while U+0101 passes.
    if(codePoint > 0x7FFF || (codePoint >= 0x80 && (codePoint & 0xFF) == 0)) {
      return false;
    }
  }
  return true;
}

#define NAME_NOT_SHOWN "variable name holds a glyph the calculator cannot show: '%s'"

// The text is tried as a number, a single letter, then a variable name. The result is written only
// on success. A variable is created only when the item allows it, so a negative item means looking
// up existing names only.
int entryParseRegisterArg(entryMessage_t *message, int16_t item, const char *text, uint16_t *regist) {
  if(entryUnsupportedArg(message, text, "register")) {
    return 1;
  }
  if(allDigits(text)) {
    const long number = smallNumber(text);
    if(number < 0 || number > 99) {
      failWith(message, "register number out of range: '%s'", text);
      return 1;
    }
    if(!entryRegisterExists((calcRegister_t)number)) {
      failWith(message, "invalid register: '%s'", text);
      return 1;
    }
    *regist = (uint16_t)number;
    return 0;
  }
  // A single letter always means a register. If it has none, the text is refused and never
  // searched as a variable name.
  const bool letter = ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z')) && text[1] == 0;
  if(letter) {
    const calcRegister_t found = entryRegisterFromLetter(text[0]);
    if(found == INVALID_VARIABLE || !entryRegisterExists(found)) {
      failWith(message, "invalid register letter: '%s'", text);
      return 1;
    }
    *regist = (uint16_t)found;
    return 0;
  }
  // The length is measured in UTF-8 bytes, and one place must stay free for the ending zero in
  // name.
  if(strlen(text) >= ENTRY_NAME_LENGTH) {
    failWith(message, "register name too long: '%s'", text);
    return 1;
  }
  if(!convertsWithoutSubstitutes(text)) {
    failWith(message, NAME_NOT_SHOWN, text);
    return 1;
  }
  char name[ENTRY_NAME_LENGTH];
  utf8ToString(text, name, sizeof(name));
  const calcRegister_t found = findNamedVariable(name);
  if(found != INVALID_VARIABLE) {
    *regist = (uint16_t)found;
    return 0;
  }
  if(item >= 0 && isFunctionAllowingNewVariable((uint16_t)item)) {
    const calcRegister_t created = findOrAllocateNamedVariable(name);
    // The outcome is judged by the returned register and told through the message, so an error
    // from the allocation must not stay behind for later code.
    lastErrorCode = ERROR_NONE;
    if(created != INVALID_VARIABLE) {
      *regist = (uint16_t)created;
      return 0;
    }
    failWith(message, nameHoldsGlyphNotShown(name) ? NAME_NOT_SHOWN : "could not allocate variable: '%s'", text);
  }
  else {
    failWith(message, "undefined variable: '%s'", text);
  }
  return 1;
}

int entryParseLabelArg(entryMessage_t *message, const char *text, uint16_t *label) {
  if(allDigits(text)) {
    const long number = smallNumber(text);
    if(number < 0 || number > 99) {
      failWith(message, "label number out of range: '%s'", text);
      return 1;
    }
    *label = (uint16_t)number;
    return 0;
  }
  // Letters differ by case here, unlike registers: "A" to "L" give 100 to 111 and "a" to "l" give
  // 112 to 123, so "C" is 102 and "c" is 114. Other letters are searched as named labels.
  if(text[1] == 0 && text[0] >= 'A' && text[0] <= 'L') {
    *label = (uint16_t)(100 + text[0] - 'A');
    return 0;
  }
  if(text[1] == 0 && text[0] >= 'a' && text[0] <= 'l') {
    *label = (uint16_t)(112 + text[0] - 'a');
    return 0;
  }
  if(strlen(text) >= ENTRY_NAME_LENGTH) {
    failWith(message, "label name too long: '%s'", text);
    return 1;
  }
  char name[ENTRY_NAME_LENGTH];
  utf8ToString(text, name, sizeof(name));
  const calcRegister_t found = findNamedLabel(name);
  if(found == INVALID_VARIABLE) {
    failWith(message, "label not found: '%s'", text);
    return 1;
  }
  *label = (uint16_t)found;
  return 0;
}

int entryParseFlagArg(entryMessage_t *message, const char *text, uint16_t *flag) {
  if(entryUnsupportedArg(message, text, "flag")) {
    return 1;
  }
  if(allDigits(text)) {
    const long number = smallNumber(text);
    if(number < 0 || number > LAST_GLOBAL_FLAG) {
      failWith(message, "flag number out of range: '%s'", text);
      return 1;
    }
    *flag = (uint16_t)number;
    return 0;
  }
  // One byte is a letter flag and never a system flag name. A glyph of several UTF-8 bytes goes on
  // to the name search.
  if(text[0] != 0 && text[1] == 0) {
    const calcRegister_t regist = entryRegisterFromLetter(text[0]);
    if(regist == INVALID_VARIABLE) {
      failWith(message, "invalid flag letter: '%s'", text);
      return 1;
    }
    const int position = regist - REGISTER_X;
    *flag = (uint16_t)(position < 12 ? position + 100 : position + 199);
    return 0;
  }
  if(strlen(text) >= ENTRY_NAME_LENGTH) {
    failWith(message, "flag name too long: '%s'", text);
    return 1;
  }
  char name[ENTRY_NAME_LENGTH];
  utf8ToString(text, name, sizeof(name));
  for(int16_t item = 0; item <= ENTRY_LAST_CATALOG_INDEX; item++) {
    // The category is tested along with the name, so an item of another kind with the same name is
    // not taken for a flag. The first match wins.
    if((indexOfItems[item].status & CAT_STATUS) == CAT_SYFL && compareString(name, indexOfItems[item].itemCatalogName, CMP_NAME) == 0) {
      *flag = indexOfItems[item].param;
      return 0;
    }
  }
  failWith(message, "system flag not found: '%s'", text);
  return 1;
}

int entryParseMenuArg(entryMessage_t *message, const char *text, uint16_t *menu) {
  if(strlen(text) >= ENTRY_NAME_LENGTH) {
    failWith(message, "menu name too long: '%s'", text);
    return 1;
  }
  char name[ENTRY_NAME_LENGTH];
  utf8ToString(text, name, sizeof(name));
  const uint16_t found = findMenu(name);  // a page mark sets menuPageNumber
  // LAST_ITEM is the answer for no match and must not reach the caller as a menu.
  if(found == LAST_ITEM) {
    failWith(message, "menu not found: '%s'", text);
    return 1;
  }
  *menu = found;
  return 0;
}

// Menu names are far shorter; the buffer bounds what a script may give.
#define MENU_NAME_BUFFER 64

static bool menuRowIsNamed(int16_t row, const char *name) {
  // The table holds menu items negated. A row whose value is not negative names no menu here and
  // is passed over.
  const int16_t item = (int16_t)-softmenu[row].menuItem;
  if(item <= 0 || item > LAST_ITEM) {
    return false;
  }
  const char *catalogName  = indexOfItems[item].itemCatalogName;
  const char *softmenuName = indexOfItems[item].itemSoftmenuName;
  // An empty softmenu name is skipped, so that it cannot match an empty text.
  return compareString(name, catalogName, CMP_NAME) == 0 || (softmenuName[0] != 0 && compareString(name, softmenuName, CMP_NAME) == 0);
}

// Opens the menu at once, where entryParseMenuArg only returns its number. "MyMenu" and "MyM" are
// handled before the table, through fnBaseMenu. The table ends at the row with item 0, and the
// first matching row is shown.
int entryOpenMenuByName(entryMessage_t *message, const char *text, int length) {
  if(length >= MENU_NAME_BUFFER) {
    failWith(message, "menu: string too long (%d bytes, max %d)", length, MENU_NAME_BUFFER - 1);
    return 1;
  }
  char name[MENU_NAME_BUFFER];
  utf8ToString(text, name, sizeof(name));
  if(compareString(name, "MyMenu", CMP_NAME) == 0 || compareString(name, "MyM", CMP_NAME) == 0) {
    fnBaseMenu(0);
    return 0;
  }
  for(int16_t row = 0; softmenu[row].menuItem != 0; row++) {
    if(menuRowIsNamed(row, name)) {
      showSoftmenu(softmenu[row].menuItem);
      return 0;
    }
  }
  failWith(message, "menu: '%s' not found", text);
  return 1;
}

static bool equalsIgnoringCase(const char *a, const char *b) {
  for(; *a != 0 && *b != 0; a++, b++) {
    const char ca = (*a >= 'a' && *a <= 'z') ? (char)(*a - 'a' + 'A') : *a;
    const char cb = (*b >= 'a' && *b <= 'z') ? (char)(*b - 'a' + 'A') : *b;
    if(ca != cb) {
      return false;
    }
  }
  // The loop stops at the end of the shorter text, so both must end together: "inf" does not equal
  // "INFINITY". Only ASCII letters are folded.
  return *a == *b;
}

int entryParseNumericArg(entryMessage_t *message, int16_t item, const char *text, uint16_t *value) {
  if(item == ITM_PNORM) {
    // The words are accepted in any case, and their values are returned without the range check
    // below. A text that is none of them goes on as a number.
    static const struct {
      const char *word;
      uint16_t    value;
    } norms[] = {{"NNZ", 0}, {"CNORM", 1}, {"ENORM", 2}, {"RNORM", 924}, {"inf", 924}, {"INFINITY", 924}};
    for(const auto &norm : norms) {
      if(equalsIgnoringCase(text, norm.word)) {
        *value = norm.value;
        return 0;
      }
    }
  }
  if(!allDigits(text)) {
    failWith(message, "expected numeric argument, got '%s'", text);
    return 1;
  }
  const uint16_t tamMinMax = indexOfItems[item].tamMinMax;
  // Both limits are packed in one word, the lowest above TAM_MAX_BITS and the highest below.
  const long lowest = tamMinMax >> TAM_MAX_BITS;
  const long highest = TAM_MAX_VALUE(tamMinMax);
  const long number = smallNumber(text);
  // For this kind of parameter 250 to 499 is accepted whatever the packed limits say, so 300
  // passes even if the highest value is smaller.
  if((indexOfItems[item].status & PTP_STATUS) == PTP_NUMBER_8_16 && number >= 250 && number <= 499) {
    *value = (uint16_t)number;
    return 0;
  }
  // A number of more than nine digits arrives as -1 and fails here, as the lowest limit is never
  // negative.
  if(number < lowest || number > highest) {
    failWith(message, "value out of range [%ld,%ld]: '%s'", lowest, highest, text);
    return 1;
  }
  *value = (uint16_t)number;
  return 0;
}

// ∫f d takes a variable or a label: an existing variable is the variable,
// else a global label chooses the program, else a new variable is made.
static int parseVariableOrLabel(entryMessage_t *message, const char *text, uint16_t *param) {
  // Numbers, long names and names that would be converted with substitutes can only be labels, so
  // entryParseLabelArg judges them and no variable is created. A single letter stays here and is
  // treated as a name, not as a register or label 100 to 123.
  if(allDigits(text) || strlen(text) >= ENTRY_NAME_LENGTH || !convertsWithoutSubstitutes(text)) {
    return entryParseLabelArg(message, text, param);
  }
  char name[ENTRY_NAME_LENGTH];
  utf8ToString(text, name, sizeof(name));
  calcRegister_t found = findNamedVariable(name);
  if(found == INVALID_VARIABLE) {
    found = findNamedLabel(name);
  }
  if(found == INVALID_VARIABLE) {
    found = findOrAllocateNamedVariable(name);
    lastErrorCode = ERROR_NONE;
  }
  if(found == INVALID_VARIABLE) {
    failWith(message, "neither a variable nor a label: '%s'", text);
    return 1;
  }
  *param = (uint16_t)found;
  return 0;
}

int entryParseParam(entryMessage_t *message, int16_t item, const char *text, uint16_t *param) {
  // This item is picked out before its parameter type is looked at, since none of the kinds below
  // accepts both variables and labels.
  if(item == ITM_INTEGRAL) {
    return parseVariableOrLabel(message, text, param);
  }
  const uint16_t kind = indexOfItems[item].status & PTP_STATUS;
  switch(kind) {
    case PTP_DECLARE_LABEL:
    case PTP_LABEL:
      return entryParseLabelArg(message, text, param);
    case PTP_REGISTER:
      return entryParseRegisterArg(message, item, text, param);
    case PTP_FLAG:
      return entryParseFlagArg(message, text, param);
    case PTP_NUMBER_8:
    case PTP_NUMBER_16:
    case PTP_SKIP_BACK:
    case PTP_NUMBER_8_16:
    case PTP_SHUFFLE:
      return entryParseNumericArg(message, item, text, param);
    case PTP_COMPARE:
      // The constant goes into TEMP_REGISTER_1 and the parameter names that register, so a value
      // parsed earlier is overwritten. "0" and "1" are numbers here; register 0 must be written
      // "00".
      if(strcmp(text, "0") == 0 || strcmp(text, "1") == 0) {
        real34_t constant;
        int32ToReal34(&constant, text[0] - '0');
        if(!storeTempReal34(message, dtReal34, &constant, "compare")) {
          return 1;
        }
        *param = TEMP_REGISTER_1;
        return 0;
      }
      return entryParseRegisterArg(message, item, text, param);
    case PTP_MENU:
      return entryParseMenuArg(message, text, param);
    default:
      failWith(message, "parameter type %u not supported in scripts", (unsigned)(kind >> 9));
      return 1;
  }
}

// ---------------------------------------------------------------------------
// Storing a script's value
// ---------------------------------------------------------------------------

// The named reserved variables (ACC, PV, GRAMOD, ...) own fixed data blocks
// of their own type: a value is converted to that type or refused, as STO
// does, and never copied over the blocks as another type.
static int storeIntoReservedVariable(calcRegister_t regist, const char **heldType, const char **givenType) {
  const uint32_t sourceType = getRegisterDataType(TEMP_REGISTER_1);
  real34_t value;
  switch(sourceType) {
    case dtLongInteger:
      convertLongIntegerRegisterToReal34(TEMP_REGISTER_1, &value);
      break;
    case dtReal34:
      real34Copy(&value, REGISTER_REAL34_DATA(TEMP_REGISTER_1));
      break;
    case dtShortInteger: {
      real_t working;
      convertShortIntegerRegisterToReal(TEMP_REGISTER_1, &working, &ctxtReal39);
      realToReal34(&working, &value);
      break;
    }
    // as STO's conversion to a real: times, dates and complex numbers on the real axis
    case dtTime:
      // The conversion works in place, so TEMP_REGISTER_1 is a real afterwards and no longer the
      // time it held.
      convertTimeRegisterToReal34Register(TEMP_REGISTER_1, TEMP_REGISTER_1);
      real34Copy(&value, REGISTER_REAL34_DATA(TEMP_REGISTER_1));
      break;
    case dtDate:
      convertDateRegisterToReal34Register(TEMP_REGISTER_1, TEMP_REGISTER_1);
      real34Copy(&value, REGISTER_REAL34_DATA(TEMP_REGISTER_1));
      break;
    case dtComplex34:
      // Only a zero imaginary part lets a complex number through as its real part. Otherwise it is
      // refused like a string, since dropping the part would lose data.
      if(real34IsZero(REGISTER_REAL34_DATA(TEMP_REGISTER_1) + 1)) {
        real34Copy(&value, REGISTER_REAL34_DATA(TEMP_REGISTER_1));
        break;
      }
      [[fallthrough]];
    default:
      *heldType = getDataTypeName((uint16_t)getRegisterDataType(regist), true, false);
      *givenType = getDataTypeName((uint16_t)sourceType, true, false);
      return ENTRY_STORE_WRONG_TYPE;
  }

  if(getRegisterDataType(regist) == dtLongInteger) {
    // GRAMOD: the value truncated toward zero, 0 to 3.
    real34_t whole;
    real34ToIntegralValue(&whole, &value, &ctxtReal34, DEC_ROUND_DOWN);
    real_t working;
    real34ToReal(&whole, &working);
    bool error = true;
    const uint64_t mode = realToInt(&working, 3, DEC_ROUND_DOWN, &error);
    // After truncation 3.9 is 3 and is accepted. -0.5 becomes a negative zero, which the second
    // test lets pass, while -1 is refused by its sign.
    if(error || (real34IsNegative(&whole) && !real34IsZero(&whole))) {
      return ENTRY_STORE_OUT_OF_RANGE;
    }
    dataBlock_t *data = REGISTER_DATA(regist);
    data->dataMaxLengthInBlocks = 2;
    memcpy(data + 1, &mode, sizeof(mode));
    return ENTRY_STORE_OK;
  }
  real34Copy(REGISTER_REAL34_DATA(regist), &value);
  return ENTRY_STORE_OK;
}

// TEMP_REGISTER_1 must already hold the value, as entryParseValueText leaves it. Reserved
// variables take their own path and return before the statistics step.
int entryStoreScriptValue(int16_t regist, const char **heldType, const char **givenType) {
  if(regist >= FIRST_NAMED_RESERVED_VARIABLE && regist <= LAST_RESERVED_VARIABLE) {
    return storeIntoReservedVariable(regist, heldType, givenType);
  }
  copySourceRegisterToDestRegister(TEMP_REGISTER_1, regist);
  if(lastErrorCode != ERROR_NONE) {
    // The failure is handed on as the return value, so the calculator's error code is cleared.
    lastErrorCode = ERROR_NONE;
    return ENTRY_STORE_NO_MEMORY;
  }
  // As STO does: the sums follow what STATS holds now.
  statisticsAfterStore(regist, true);
  return ENTRY_STORE_OK;
}

void entrySetFlag(uint16_t flag, bool set) {
  // The top bit marks a system flag. Numbered and lettered flags from entryParseFlagArg lie far
  // below it and go to the ordinary flag functions.
  if(flag & 0x8000) {
    if(set) {
      setSystemFlag(flag);
    }
    else {
      clearSystemFlag(flag);
    }
  }
  else if(set) {
    fnSetFlag(flag);
  }
  else {
    fnClearFlag(flag);
  }
}

bool entryFlag(uint16_t flag) {
  return getFlag(flag);
}
