/*
 * Builds, measures, cuts, rotates and searches strings held in registers, and turns character
 * codes into glyphs and back. A text is put together in a buffer and then written by storeString,
 * which also checks that it fits. The rotations and shifts share one frame, editByCount, which
 * takes a count from X and calls a small edit function. The 42-style items at the end work on
 * alphaRegister, and those that append to it then cut it to its last glyphs. Since a stack lift or
 * a conversion changes registers, input is read or copied beforehand, and lastErrorCode decides
 * whether the next step may run.
 */
#include "mathematics/stringFunctions.h"
#include "core/entryState.h"
#include "core/programState.h"

#include "core/charString.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/memory.h"
#include "core/registerCopies.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/typeNames.h"
#include "display/display.h"
#include "mathematics/addition.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/matrixServices.h"
#include "mathematics/trigonometryKernels.h"

#include <cstdio>
#include <cstring>

// The register that the 42-style items read and write. It is a variable and may name a stack
// register, which is why fn42Append compares it with X and Y before it puts those back.
calcRegister_t alphaRegister = REGISTER_K;

namespace {

// A string register holds at most 508 glyphs of up to two bytes.
constexpr size_t STRING_BUFFER_LENGTH = 2 * MAX_NUMBER_OF_GLYPHS_IN_STRING + 4;

void raiseError(uint8_t code, const char *function, const char *format, calcRegister_t typeOf) {
  errorNamingRegisterType(code, function, format, typeOf);
}

void typeErrorOfX(const char *function, const char *format) {
  raiseError(ERROR_INVALID_DATA_TYPE_FOR_OP, function, format, REGISTER_X);
}

void typeErrorOfRegister(calcRegister_t regist, const char *function, const char *format) {
  raiseError(ERROR_INVALID_DATA_TYPE_FOR_OP, function, format, regist);
}

bool holdsString(calcRegister_t regist) {
  return getRegisterDataType(regist) == dtString;
}

// regist becomes the string text (which may lie anywhere, also in regist).
void storeString(calcRegister_t regist, const char *text) {
  // The text is copied out first because reallocating regist may move or release the very bytes
  // that text points to.
  char copy[STRING_BUFFER_LENGTH];
  const size_t length = strlen(text);
  // The limit counts bytes, not glyphs, and leaves one byte of the buffer for the terminator.
  if(length >= sizeof(copy)) {
    displayCalcErrorMessage(ERROR_STRING_WOULD_BE_TOO_LONG, REGISTER_Z, REGISTER_X);
    return;
  }
  memcpy(copy, text, length + 1);
  reallocateRegister(regist, dtString, (uint16_t)TO_BLOCKS(length + 1), amNone);
  // Nothing is written unless the register really became a string. An error already pending on
  // entry also stops the write, so callers test lastErrorCode before they get here.
  if(lastErrorCode != ERROR_NONE || getRegisterDataType(regist) != dtString) {
    return;
  }
  memcpy(REGISTER_STRING_DATA(regist), copy, length + 1);
}

// Byte offset of glyph number n (0 the first) of text; the terminator's
// offset when n is beyond the last glyph.
int16_t offsetOfGlyph(const char *text, int32_t n) {
  // The walk goes glyph by glyph because a glyph takes one or two bytes: for n = 1 the offset is 1
  // after a one-byte glyph and 2 after a two-byte one. A zero or negative n gives 0.
  int16_t offset = 0;
  for(int32_t i = 0; i < n && text[offset] != 0; i++) {
    offset = stringNextGlyph(text, offset);
  }
  return offset;
}

// How reading a count from X ended. countFromX leaves the message to its caller, because each item
// words its own error.
enum countOutcome_t { COUNT_OK, COUNT_TYPE, COUNT_NAN };

// The count of a real that is not NaN: its magnitude truncated toward zero,
// at most 1000000.
uint64_t countOfReal(real_t *x) {
  real_t limit;
  // The caller's x is changed here. Examples: -3.7 gives 3, 1000000.5 and an infinity give
  // 1000000. The cap keeps the value inside 32 bits and is still too large for a character code
  // and longer than any string, so such input is refused or clamped later as it should be.
  realSetPositiveSign(x);
  int32ToReal(&limit, 1000000);
  if(realIsInfinite(x) || realCompareGreaterThan(x, &limit)) {
    return 1000000;
  }
  realToIntegralValue(x, x, DEC_ROUND_DOWN, &ctxtReal39);
  bool error = false;
  return realToUint32Pelmo(x, &error);
}

// The count that X gives to the shift, rotation and character-code items:
// an integer its magnitude, a real its magnitude truncated toward zero (at
// most 1000000).
countOutcome_t countFromX(uint64_t *count) {
  switch(getRegisterDataType(REGISTER_X)) {
    case dtLongInteger: {
      longInteger_t x;
      convertLongIntegerRegisterToLongInteger(REGISTER_X, x);
      // The sign is dropped, so -5 counts as 5. A magnitude of more than 64 bits becomes
      // UINT64_MAX, which is still out of range as a character code and past the end of the string
      // as a shift.
      longIntegerSetPositiveSign(x);
      *count = mpz_sizeinbase(x, 2) <= 64 ? (uint64_t)mpz_get_ui(x) : UINT64_MAX;
      longIntegerFree(x);
      return COUNT_OK;
    }

    case dtShortInteger: {
      uint8_t sign, overflow, fractional;
      uint64_t magnitude;
      if(!getRegisterAsShortInt(REGISTER_X, &sign, &magnitude, &overflow, &fractional)) {
        return COUNT_TYPE;
      }
      *count = magnitude;
      return COUNT_OK;
    }

    case dtReal34: {
      real_t x;
      real34ToReal(REGISTER_REAL34_DATA(REGISTER_X), &x);
      // NaN has to be sorted out before countOfReal, which compares and converts its argument and
      // has no answer for it.
      if(realIsNaN(&x)) {
        return COUNT_NAN;
      }
      *count = countOfReal(&x);
      return COUNT_OK;
    }

    default:
      return COUNT_TYPE;
  }
}

void nanCountError(const char *function) {
  displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
  moreInfoOnError(function, "cannot use NaN as a count", nullptr, nullptr);
}

// The character code that X gives to x->alpha; false after the error.
bool characterCodeFromX(uint64_t *code) {
  switch(countFromX(code)) {
    case COUNT_TYPE:
      typeErrorOfX("In function fnXToAlpha:", "cannot x\xa1\x92\x83\xb1 when X is %s");
      return false;
    case COUNT_NAN:
      nanCountError("In function fnXToAlpha:");
      return false;
    case COUNT_OK:
      break;
  }
  return true;
}

// The glyph of a character code appended to text (nothing for 0). A code
// whose low byte is 0 has no two-byte glyph (the byte would end the string)
// and is refused.
bool appendGlyph(char *text, uint64_t code, const char *function) {
  // The bound keeps code >> 8 at 0x7f or less, so the top bit of the first byte stays free to mark
  // a two-byte glyph.
  if(code >= 32768) {
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "for x\xa1\x92\x83\xb1, X must be < 32768. Here X = %u", (uint32_t)code);
    moreInfoOnError(function, errorMessage, nullptr, nullptr);
    return false;
  }
  if(code >= 128 && (code & 0xff) == 0) {
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "for x\xa1\x92\x83\xb1, the code %u has no glyph", (uint32_t)code);
    moreInfoOnError(function, errorMessage, nullptr, nullptr);
    return false;
  }
  size_t end = strlen(text);
  // Codes below 128 take one byte, the others two with the high part first: 945 is 0x03B1 and
  // becomes the bytes 0x83 0xB1. The caller's buffer needs room for three bytes from the old
  // terminator on, two for the glyph and one for the new terminator.
  if(code >= 128) {
    text[end++] = (char)(0x80 | (code >> 8));
    text[end++] = (char)(code & 0xff);
  }
  else if(code != 0) {
    text[end++] = (char)code;
  }
  text[end] = 0;
  return true;
}

// The text of regist into text (room for TMP_STR_LENGTH bytes), as in
// _readDestinationRegister.
void registerText(calcRegister_t regist, char *text) {
  const uint32_t tag = getRegisterTag(regist);
  // A type that the switch does not list leaves the text empty, without an error.
  text[0] = 0;
  switch(getRegisterDataType(regist)) {
    case dtString:
      strcpy(text, REGISTER_STRING_DATA(regist));
      break;
    case dtLongInteger:
      longIntegerRegisterToDisplayString(regist, text, TMP_STR_LENGTH, 400, 50, true);
      break;
    case dtReal34:
      real34ToDisplayString(REGISTER_REAL34_DATA(regist), tag, text, &standardFont, 400, 20, false, true, LIMITIRFRAC);
      trimLeadingSpace(text);
      break;
    case dtComplex34:
      // The tag of a complex number holds the angular mode and the polar bit together; they are
      // separated here because the formatter takes them as two arguments.
      complex34ToDisplayString(REGISTER_COMPLEX34_DATA(regist), text, &numericFont, 400, 20, false, true, LIMITIRFRAC,
                               (uint16_t)(tag & ~(uint32_t)amPolar), (tag & amPolar) != 0);
      trimLeadingSpace(text);
      break;
    case dtTime:
      timeToDisplayString(regist, text, false);
      break;
    case dtDate:
      dateToDisplayString(regist, text);
      break;
    case dtReal34Matrix:
      real34MatrixToDisplayString(regist, text);
      break;
    case dtComplex34Matrix:
      complex34MatrixToDisplayString(regist, text);
      break;
    case dtShortInteger:
      shortIntegerToDisplayString(regist, text, false, 0);
      break;
    default:
      break;
  }
}

bool tooLong(int32_t glyphs, const char *function) {
  // A string of exactly the maximum length is accepted. When the result is true the error has
  // already been raised, so the caller only has to return.
  if(glyphs <= MAX_NUMBER_OF_GLYPHS_IN_STRING) {
    return false;
  }
  displayCalcErrorMessage(ERROR_STRING_WOULD_BE_TOO_LONG, REGISTER_Z, REGISTER_X);
  snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "the resulting string would be %d characters long. Maximum is %d", (int)glyphs,
           MAX_NUMBER_OF_GLYPHS_IN_STRING);
  moreInfoOnError(function, errorMessage, nullptr, nullptr);
  return true;
}

// Appends the characters of the elements of the real matrix in X, in
// row-major order, to text.
bool appendMatrixCharacters(char *text) {
  real34Matrix_t matrix;
  linkToRealMatrixRegister(REGISTER_X, &matrix);
  const uint32_t elements = (uint32_t)matrix.header.matrixRows * matrix.header.matrixColumns;
  for(uint32_t i = 0; i < elements; i++) {
    real_t x;
    real34ToReal(&matrix.matrixElements[i], &x);
    // A NaN anywhere ends the whole item. The text may be half built by then, but the caller drops
    // it and stores nothing.
    if(realIsNaN(&x)) {
      nanCountError("In function fnXToAlpha:");
      return false;
    }
    const uint64_t code = countOfReal(&x);
    // The length is tested before every append, not once at the end, so a large matrix cannot run
    // past the end of the text buffer.
    if(tooLong(stringGlyphLength(text) + 1, "In function fnXToAlpha:") || !appendGlyph(text, code, "In function _doXToAlpha:")) {
      return false;
    }
  }
  return true;
}

// An edit writes its result to a separate buffer at least as large as source. Here n counts glyphs
// and lies between 0 and the glyph count of source.
typedef void (*stringEdit_t)(const char *source, int32_t n, char *result);

// The part from glyph n on comes first, then the n leading glyphs: ABCDE with n = 2 gives CDE
// followed by AB. strncat adds the terminator.
void rotateLeft(const char *source, int32_t n, char *result) {
  const int16_t offset = offsetOfGlyph(source, n);
  strcpy(result, source + offset);
  strncat(result, source, (size_t)offset);
}

// Turning right by n is turning left by the rest: ABCDE with n = 2 is turned left by 3 and gives
// DEABC.
void rotateRight(const char *source, int32_t n, char *result) {
  rotateLeft(source, stringGlyphLength(source) - n, result);
}

void dropFront(const char *source, int32_t n, char *result) {
  strcpy(result, source + offsetOfGlyph(source, n));
}

// Keeps the bytes in front of the first dropped glyph: ABCDE with n = 2 stops at the offset of
// glyph 3 and gives ABC. With n equal to the glyph count the offset is 0 and the result is empty.
void dropEnd(const char *source, int32_t n, char *result) {
  const int16_t offset = offsetOfGlyph(source, stringGlyphLength(source) - n);
  memcpy(result, source, (size_t)offset);
  result[offset] = 0;
}

// The common frame of the rotations and shifts of the string in regist by
// a count from X.
void editByCount(calcRegister_t regist, bool modulo, stringEdit_t edit, const char *function, const char *registerFormat,
                 const char *xFormat) {
  if(!holdsString(regist)) {
    typeErrorOfRegister(regist, function, registerFormat);
    return;
  }
  const char *source = REGISTER_STRING_DATA(regist);
  const int32_t glyphs = stringGlyphLength(source);
  // An empty string ends the item quietly, before X is looked at or saved. It also keeps the
  // divisor of the modulo below from being 0.
  if(glyphs == 0) {
    return;
  }
  uint64_t count = 0;
  // A rotation by a real does not go through countFromX, whose cap would change the remainder:
  // 2000003 on five glyphs must turn by 3, while the capped 1000000 would turn by 0. An infinity
  // has no remainder and is refused here like NaN, whereas a shift takes it as the cap.
  if(modulo && getRegisterDataType(REGISTER_X) == dtReal34) {
    real_t x, length;
    real34ToReal(REGISTER_REAL34_DATA(REGISTER_X), &x);
    if(realIsSpecial(&x)) {
      nanCountError(function);
      return;
    }
    realSetPositiveSign(&x);
    int32ToReal(&length, glyphs);
    // The remainder is taken before the fraction is cut off, which gives the same count as the
    // other order: 7.9 on five glyphs leaves 2.9 and then 2.
    Kavlo_Mod(&x, &length, &x, &ctxtReal39);
    realToIntegralValue(&x, &x, DEC_ROUND_DOWN, &ctxtReal39);
    bool error = false;
    count = realToUint32Pelmo(&x, &error);
  }
  else {
    switch(countFromX(&count)) {
      case COUNT_TYPE:
        typeErrorOfX(function, xFormat);
        return;
      case COUNT_NAN:
        nanCountError(function);
        return;
      case COUNT_OK:
        break;
    }
    if(modulo) {
      // A full turn changes nothing, so 12 on five glyphs becomes 2, and the count fits the
      // int32_t that the edit takes.
      count %= (uint64_t)glyphs;
    }
    else if(count > (uint64_t)glyphs) {
      // A shift past the end is the same as dropping the whole string: 9 on five glyphs becomes 5
      // and leaves an empty string.
      count = (uint64_t)glyphs;
    }
  }
  // saveLastX stands first in the condition so that X is saved even when the count is 0 and the
  // string stays as it is.
  if(!saveLastX() || count == 0) {
    return;
  }
  char result[STRING_BUFFER_LENGTH];
  // The address of the string is asked for again instead of using source, because saving X writes
  // a register in between.
  edit(REGISTER_STRING_DATA(regist), (int32_t)count, result);
  storeString(regist, result);
}

// The string typed after a 42-style item: stored with the step in a
// running program, else the alpha entry buffer.
const char *typedString(void) {
  return programRunStop == PGM_RUNNING ? tmpStringLabelOrVariableName : aimBuffer;
}

bool alphaRegisterHoldsString(const char *function, const char *format) {
  if(holdsString(alphaRegister)) {
    return true;
  }
  // This is an error code of its own, apart from the data type error that the items with a
  // register argument raise.
  raiseError(ERROR_NO_STRING_IN_ALPHA_REGISTER, function, format, alphaRegister);
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// Helpers
// ---------------------------------------------------------------------------

void truncateAlphaRegisterTo44Char(void) {
  if(!holdsString(alphaRegister)) {
    return;
  }
  const char *text = REGISTER_STRING_DATA(alphaRegister);
  const int32_t glyphs = stringGlyphLength(text);
  // The newest glyphs at the end are kept and the oldest go: with a limit of 44, a text of 50
  // glyphs is stored from glyph 6 on. A register that holds no string was left alone above.
  if(glyphs > NUMBER_OF_GLYPHS_IN_ALPHA_REGISTER) {
    storeString(alphaRegister, text + offsetOfGlyph(text, glyphs - NUMBER_OF_GLYPHS_IN_ALPHA_REGISTER));
  }
}

// Removes one leading space, not a run of them. The length passed to memmove counts the dropped
// space in place of the terminator, so the terminator moves along with the text; memmove is needed
// because the two ranges overlap.
void trimLeadingSpace(char *stringToTrim) {
  if(stringToTrim[0] == ' ') {
    memmove(stringToTrim, stringToTrim + 1, strlen(stringToTrim));
  }
}

void _readDestinationRegister(calcRegister_t regist) {
  static char text[TMP_STR_LENGTH];
  // The text is formed in a buffer of its own and copied afterwards, so the formatters are not
  // given tmpString as their destination.
  registerText(regist, text);
  strcpy(tmpString, text);
}

void _doXToAlpha(calcRegister_t regist) {
  uint64_t code = 0;
  // The code is read before regist is touched, since regist may be X itself.
  if(!characterCodeFromX(&code)) {
    return;
  }
  static char text[TMP_STR_LENGTH + 4];
  text[0] = 0;
  // With X as the destination the glyph replaces the code. Any other register keeps its text and
  // grows by the glyph: AB with 67 in X becomes ABC. A register that holds no string is first
  // turned into its displayed text.
  if(regist != REGISTER_X) {
    registerText(regist, text);
  }
  if(tooLong(stringGlyphLength(text) + 1, "In function fnXToAlpha:")) {
    return;
  }
  if(appendGlyph(text, code, "In function _doXToAlpha:")) {
    storeString(regist, text);
  }
}

// ---------------------------------------------------------------------------
// Items with a register argument
// ---------------------------------------------------------------------------

void fnClearAlpha(uint16_t regist) {
  storeString(regist, "");
}

void fnAlphaLeng(uint16_t regist) {
  if(!holdsString(regist)) {
    typeErrorOfRegister(regist, "In function fnAlphaLeng:", "cannot get the \x83\xb1LENG? from %s");
    return;
  }
  // Glyphs are counted before the lift, because a lift moves the stack registers and regist could
  // then name another value.
  const int32_t glyphs = stringGlyphLength(REGISTER_STRING_DATA(regist));
  liftStack();
  if(lastErrorCode == ERROR_NONE) {
    convertInt32ToLongIntegerRegister(glyphs, REGISTER_X);
  }
}

void fnAlphaToX(uint16_t regist) {
  if(!holdsString(regist)) {
    typeErrorOfRegister(regist, "In function fnAlphaToX:", "cannot use \x83\xb1\xa1\x92x on %s");
    return;
  }
  char rest[STRING_BUFFER_LENGTH];
  const char *text = REGISTER_STRING_DATA(regist);
  // An empty string gives the long integer 0 and stays as it is, as there is no glyph to take off.
  if(text[0] == 0) {
    liftStack();
    if(lastErrorCode == ERROR_NONE) {
      convertInt32ToLongIntegerRegister(0, REGISTER_X);
    }
    return;
  }
  int16_t offset = 0;
  // The mask removes the marker bit of a two-byte glyph, so the bytes 0x83 0xB1 give 0x03B1, the
  // same code that appendGlyph takes. The call also moves offset past the glyph, so the next line
  // copies what remains.
  const uint16_t code = charCodeFromString(text, &offset) & 0x7fff;
  strcpy(rest, text + offset);

  // The flag tells whether liftStack will really move the registers. It is read before the call
  // because the place of the string afterwards depends on it.
  const bool lifted = getSystemFlag(FLAG_ASLIFT);
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  longInteger_t value;
  longIntegerInit(value);
  uInt32ToLongInteger(code, value);
  convertLongIntegerToShortIntegerRegister(value, 16, REGISTER_X);
  longIntegerFree(value);

  // Where the string is now: a lift moved the stack registers up, and the
  // top one out of the stack.
  const bool stackRegister = regist >= REGISTER_X && regist <= topOfStack();
  calcRegister_t holder = regist;
  if(stackRegister && lifted) {
    // The lift pushed the top register out of the stack and its string with it, so there is
    // nothing left to shorten.
    if(regist == topOfStack()) {
      return;
    }
    // A string that was in Y is now in Z, one register higher, and the shortened text has to
    // follow it there. Registers outside the stack did not move and keep their number.
    holder = (calcRegister_t)(regist + 1);
  }
  else if(!lifted && regist == REGISTER_X) {
    // Without a lift the code was written over X, which was the string itself.
    return;
  }
  storeString(holder, rest);
}

void fnXToAlpha(uint16_t regist) {
  if(!saveLastX()) {
    return;
  }
  switch(getRegisterDataType(REGISTER_X)) {
    case dtLongInteger:
    case dtReal34:
    case dtShortInteger:
      _doXToAlpha(regist);
      return;

    case dtString: {
      // The buffer has room for a displayed text and a full string together, as the length is
      // checked only after registerText has run. With regist equal to X the string is appended to
      // itself, so AB becomes ABAB, unlike the numeric and matrix cases, where X is replaced.
      static char text[TMP_STR_LENGTH + STRING_BUFFER_LENGTH];
      registerText(regist, text);
      const char *appended = REGISTER_STRING_DATA(REGISTER_X);
      const int32_t glyphsRegister = stringGlyphLength(text);
      const int32_t glyphsX = stringGlyphLength(appended);
      if(glyphsRegister + glyphsX > MAX_NUMBER_OF_GLYPHS_IN_STRING) {
        displayCalcErrorMessage(ERROR_STRING_WOULD_BE_TOO_LONG, REGISTER_Z, REGISTER_X);
        snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "the resulting string would be %d (%d + %d) characters long. Maximum is %d",
                 (int)(glyphsRegister + glyphsX), (int)glyphsRegister, (int)glyphsX, MAX_NUMBER_OF_GLYPHS_IN_STRING);
        moreInfoOnError("In function fnXToAlpha:", errorMessage, nullptr, nullptr);
        return;
      }
      // The joined text is complete before storeString runs, so it does not matter that appended
      // may point into the register being rewritten.
      strcat(text, appended);
      storeString(regist, text);
      return;
    }

    case dtReal34Matrix: {
      static char text[TMP_STR_LENGTH + 4];
      text[0] = 0;
      // For X the text starts empty, since the characters are to take the place of the matrix and
      // not to follow its displayed form.
      if(regist != REGISTER_X) {
        registerText(regist, text);
        if(tooLong(stringGlyphLength(text), "In function fnXToAlpha:")) {
          return;
        }
      }
      if(!appendMatrixCharacters(text)) {
        return;
      }
      if(regist == REGISTER_X) {
        // X takes the characters, L keeps the matrix.
        storeString(REGISTER_L, text);
        // The matrix is still in X at this point, so the swap hands it to L and brings the string
        // to X. After a failed store the swap is left out.
        if(lastErrorCode == ERROR_NONE) {
          fnSwapX(REGISTER_L);
        }
      }
      else {
        storeString(regist, text);
      }
      return;
    }

    default:
      typeErrorOfX("In function fnXToAlpha:", "cannot x\xa1\x92\x83\xb1 when X is %s");
      return;
  }
}

// Pushes the glyph as a new string instead of appending it to a register. The code is read and
// checked before the lift, so a refused code leaves the stack alone; code 0 pushes an empty
// string. Four bytes are enough for one two-byte glyph and its terminator.
void fnXToAlphaOld(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  uint64_t code = 0;
  if(!characterCodeFromX(&code)) {
    return;
  }
  char text[4] = {0};
  if(!appendGlyph(text, code, "In function fnXToAlpha:")) {
    return;
  }
  liftStack();
  if(lastErrorCode == ERROR_NONE) {
    storeString(REGISTER_X, text);
  }
}

void fnAlphaPos(uint16_t regist) {
  if(!holdsString(regist)) {
    displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "cannot use \x83\xb1POS? on %s (reg %u)", getRegisterDataTypeName(regist, true, false),
             (unsigned)regist);
    moreInfoOnError("In function fnAlphaPos:", errorMessage, nullptr, nullptr);
    return;
  }
  // X comes back unchanged; the undo copy is not relied upon for it.
  registerCopy_t keptX;
  keepRegister(REGISTER_X, &keptX);
  // A number in X is searched for as the character with that code, so it is turned into a
  // one-glyph string in X for the time of the search. Types that give no code fail in _doXToAlpha.
  if(!holdsString(REGISTER_X)) {
    _doXToAlpha(REGISTER_X);
    if(lastErrorCode != ERROR_NONE) {
      return;
    }
  }
  if(!saveLastX()) {
    return;
  }
  const char *haystack = REGISTER_STRING_DATA(regist);
  const char *needle = REGISTER_STRING_DATA(REGISTER_X);
  int32_t position = -1;
  // strstr finds an empty needle at 0, so empty strings are kept away from it and give -1, the
  // same answer as a text that is not found.
  if(haystack[0] != 0 && needle[0] != 0) {
    const char *found = strstr(haystack, needle);
    if(found != nullptr) {
      position = (int32_t)(found - haystack);
    }
  }
  // This has to follow the search, because needle points into X, and precede the lift, so that the
  // value the user had in X is the one that moves up.
  putRegisterBack(REGISTER_X, keptX);
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  liftStack();
  if(lastErrorCode == ERROR_NONE) {
    convertInt32ToLongIntegerRegister(position, REGISTER_X);
  }
}

// The count is a magnitude and is reduced by the length: both 7 and -7 turn ABCDE left by 2 and
// give CDEAB. The direction comes from the item, not from the sign of X.
void fnAlphaRL(uint16_t regist) {
  editByCount(regist, true, rotateLeft, "In function fnAlphaRL:", "cannot use \x83\xb1RL on %s", "cannot \x83\xb1RL when X is %s");
}

void fnAlphaRR(uint16_t regist) {
  editByCount(regist, true, rotateRight, "In function fnAlphaRR:", "cannot use \x83\xb1RR on %s", "cannot \x83\xb1RR when X is %s");
}

// Unlike the rotations, a shift is not reduced by the length: a count of five or more empties
// ABCDE.
void fnAlphaSL(uint16_t regist) {
  editByCount(regist, false, dropFront, "In function fnAlphaSL:", "cannot use \x83\xb1SL on %s", "cannot \x83\xb1SL when X is %s");
}

void fnAlphaSR(uint16_t regist) {
  editByCount(regist, false, dropEnd, "In function fnAlphaSR:", "cannot use \x83\xb1SR on %s", "cannot \x83\xb1SR when X is %s");
}

void fnAlphaIP(uint16_t regist) {
  // Only regist changes: Y, X and L come back from copies kept here.
  registerCopy_t keptY, keptX, keptL;
  keepRegister(REGISTER_Y, &keptY);
  keepRegister(REGISTER_X, &keptX);
  keepRegister(REGISTER_L, &keptL);

  switch(getRegisterDataType(REGISTER_X)) {
    case dtLongInteger:
      break;

    case dtReal34: {
      real_t x;
      real34ToReal(REGISTER_REAL34_DATA(REGISTER_X), &x);
      // Infinities, NaN and reals too large for a long integer are refused before a register has
      // changed, so a plain return is enough.
      if(realIsSpecial(&x) || !realFitsLongInteger(&x)) {
        displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
        moreInfoOnError("In function fnAlphaIP:", "the integer part of X must be a finite long integer", nullptr, nullptr);
        return;
      }
      // Rounding down means toward zero here, so -3.7 gives -3.
      convertRealToLongIntegerRegister(&x, REGISTER_X, DEC_ROUND_DOWN);
      break;
    }

    case dtShortInteger:
      convertShortIntegerRegisterToLongIntegerRegister(REGISTER_X, REGISTER_X);
      break;

    default:
      typeErrorOfX("In function fnAlphaIP:", "cannot \x83\xb1IP when X is %s");
      return;
  }

  // "" + the integer: its text without digit groups.
  if(lastErrorCode == ERROR_NONE) {
    storeString(REGISTER_Y, "");
  }
  if(lastErrorCode == ERROR_NONE) {
    // Grouping is switched off only around this one addition and set back at once, before any
    // error is looked at, so a failure cannot leave the display setting changed.
    const uint8_t grouping = grpGroupingLeft;
    grpGroupingLeft = 0;
    addition[dtLongInteger][dtString]();
    grpGroupingLeft = grouping;
  }
  // The value of regist followed by that text.
  if(lastErrorCode == ERROR_NONE) {
    // Y and X have been overwritten by now and L may have been, so for these three the starting
    // value comes from the copies. Any other register still holds its own value and can be read
    // directly.
    if(regist == REGISTER_Y || regist == REGISTER_X || regist == REGISTER_L) {
      putRegisterBack(REGISTER_Y, regist == REGISTER_Y ? keptY : regist == REGISTER_X ? keptX : keptL);
    }
    else {
      copySourceRegisterToDestRegister(regist, REGISTER_Y);
    }
  }
  if(lastErrorCode == ERROR_NONE) {
    addition[dtString][getRegisterDataType(REGISTER_Y)]();
  }
  if(lastErrorCode == ERROR_NONE && regist != REGISTER_X) {
    copySourceRegisterToDestRegister(REGISTER_X, regist);
  }
  // On success the register that received the result must not be put back, or the result would be
  // lost; the other working registers are. On failure all three return to their old values, regist
  // included if it is one of them.
  const bool done = lastErrorCode == ERROR_NONE;
  if(!(done && regist == REGISTER_Y)) {
    putRegisterBack(REGISTER_Y, keptY);
  }
  if(!(done && regist == REGISTER_X)) {
    putRegisterBack(REGISTER_X, keptX);
  }
  if(!(done && regist == REGISTER_L)) {
    putRegisterBack(REGISTER_L, keptL);
  }
}

// ---------------------------------------------------------------------------
// Items on the alpha register
// ---------------------------------------------------------------------------

void fn42Alpha(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  storeString(alphaRegister, typedString());
}

void fn42Append(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // X and Y are used for the concatenation and given back from copies
  // kept here: no register of an undo snapshot is borrowed.
  registerCopy_t keptX, keptY;
  keepRegister(REGISTER_X, &keptX);
  keepRegister(REGISTER_Y, &keptY);
  // The typed text is copied whole (the alpha buffer may hold more than a
  // string register takes; the concatenation then refuses it).
  static char typed[AIM_BUFFER_LENGTH + 1];
  // The length is bounded by the buffer size because typedString may give either of two sources;
  // the terminator is added by hand after the copy.
  const size_t typedLength = strnlen(typedString(), AIM_BUFFER_LENGTH);
  memcpy(typed, typedString(), typedLength);
  typed[typedLength] = 0;
  // The alpha register is copied to Y before the typed text goes into X. In the other order its
  // contents would be lost whenever alphaRegister is X.
  copySourceRegisterToDestRegister(alphaRegister, REGISTER_Y);
  if(lastErrorCode == ERROR_NONE) {
    storeString(REGISTER_X, typed);
  }
  if(lastErrorCode == ERROR_NONE) {
    addition[dtString][getRegisterDataType(REGISTER_Y)]();
  }
  if(lastErrorCode == ERROR_NONE) {
    copySourceRegisterToDestRegister(REGISTER_X, alphaRegister);
  }
  if(lastErrorCode == ERROR_NONE) {
    // The cut comes after the whole text is joined, so glyphs fall off the front and the newly
    // typed ones stay.
    truncateAlphaRegisterTo44Char();
  }
  // Y, and X below, are put back unless the register is alphaRegister and holds the finished
  // result. After an error both are put back in every case.
  if(alphaRegister != REGISTER_Y || lastErrorCode != ERROR_NONE) {
    putRegisterBack(REGISTER_Y, keptY);
  }
  if(alphaRegister != REGISTER_X || lastErrorCode != ERROR_NONE) {
    putRegisterBack(REGISTER_X, keptX);
  }
}

void fn42AlphaRotate(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(!alphaRegisterHoldsString("In function fn42AlphaRotate:", "cannot use 42AROT on %s")) {
    return;
  }
  // The sign of X only picks the direction, since editByCount uses the magnitude: on ABCDE, 2
  // gives CDEAB and -2 gives DEABC.
  bool negative = false;
  switch(getRegisterDataType(REGISTER_X)) {
    case dtLongInteger: {
      longInteger_t x;
      convertLongIntegerRegisterToLongInteger(REGISTER_X, x);
      negative = longIntegerIsNegative(x);
      longIntegerFree(x);
      break;
    }
    case dtReal34:
      // A negative zero does not count as negative. A NaN is not caught here; editByCount raises
      // its error.
      negative = real34IsNegative(REGISTER_REAL34_DATA(REGISTER_X)) && !real34IsZero(REGISTER_REAL34_DATA(REGISTER_X));
      break;
    case dtShortInteger: {
      uint8_t sign, overflow, fractional;
      uint64_t magnitude;
      getRegisterAsShortInt(REGISTER_X, &sign, &magnitude, &overflow, &fractional);
      negative = sign != 0 && magnitude != 0;
      break;
    }
    default:
      typeErrorOfX("In function fn42AlphaRotate:", "cannot 42AROT when X is %s");
      return;
  }
  if(negative) {
    fnAlphaRR(alphaRegister);
  }
  else {
    fnAlphaRL(alphaRegister);
  }
}

void fn42AlphaShift(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(!alphaRegisterHoldsString("In function fn42AlphaShift:", "cannot use 42ASHF on %s")) {
    return;
  }
  const char *text = REGISTER_STRING_DATA(alphaRegister);
  // Drops the first six glyphs, so ABCDEFGH becomes GH. offsetOfGlyph stops at the terminator, so
  // a text of six glyphs or fewer becomes empty.
  storeString(alphaRegister, text + offsetOfGlyph(text, 6));
}

void fn42Aip(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  fnAlphaIP(alphaRegister);
  // fnAlphaIP allows the full length of a string register, so the shorter limit of the alpha
  // register is applied afterwards, and only to a result that was really stored.
  if(lastErrorCode == ERROR_NONE) {
    truncateAlphaRegisterTo44Char();
  }
}

void fn42Aleng(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  fnAlphaLeng(alphaRegister);
}

void fn42Atox(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // No cut is needed here, because taking off a glyph can only shorten the text.
  fnAlphaToX(alphaRegister);
}

void fn42Xtoa(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // Numbers, strings and matrices in X are all appended by the general item; the cut below then
  // keeps the end of the text, where the new characters are.
  fnXToAlpha(alphaRegister);
  if(lastErrorCode == ERROR_NONE) {
    truncateAlphaRegisterTo44Char();
  }
}

void fn42Cla(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  fnClearAlpha(alphaRegister);
}

void fn42Posa(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  fnAlphaPos(alphaRegister);
}
