// EDIT, X.SWAP and X.EDIT.
#include "keyboard/editItems.h"

#include "core/adjustResult.h"
#include "core/calculatorSettings.h"
#include "core/charString.h"
#include "core/decimalLayer.h"
#include "core/defines.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/items.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/programState.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/stack.h"
#include "display/display.h"
#include "display/fractions.h"
#include "keyboard/alphaEntry.h"
#include "keyboard/calcModes.h"
#include "keyboard/keyboard.h"
#include "keyboard/numberEntry.h"
#include "mathematics/addition.h"
#include "mathematics/angles.h"
#include "mathematics/shortIntegers.h"
#include "programming/decode.h"
#include "programming/insertion.h"
#include "programming/manage.h"
#include "programming/runProgram.h"
#include "programming/textSteps.h"
#include "menus/softmenus.h"
#include "core/fonts.h"
#include "screen/inputLines.h"
#include "screen/lcdTick.h"
#include "screen/screen.h"
#include "solver/equation.h"
#include "ui/matrixEditor.h"
#include "ui/tam.h"
#include "ui/tamInput.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#define EDIT_LINE_WIDTH   792   // pixels of standardFont the X line holds
#define ALPHA_TEXT_LIMIT  1023  // bytes of text taken into alpha entry

static void refuseEdit(void) {
  displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
  moreInfoOnError("In function fnEdit:", EDIT_REFUSAL_DETAIL, nullptr, nullptr);
}

// Number entry on the text of aimBuffer (nimNumberPart set by the caller):
// X becomes the zero placeholder of the given type and tag. Answers false,
// with nothing changed but the entry text cleared, when the display copy
// does not fit.
static bool openNumberEntry(uint32_t placeholderType, uint32_t tag) {
  if(strlen(aimBuffer) > NIM_TEXT_LIMIT || !rebuildNimBufferDisplay() || !nimTextFitsLine(nimBufferDisplay)) {
    aimBuffer[0]        = 0;
    nimBufferDisplay[0] = 0;
    nimNumberPart       = NP_EMPTY;
    return false;
  }
  calcMode = CM_NIM;
  _clearSystemFlag(FLAG_ALPHA);
  reallocateRegister(REGISTER_X, placeholderType, REAL34_SIZE_IN_BLOCKS, tag);
  real34Zero(REGISTER_REAL34_DATA(REGISTER_X));
  hexDigits   = 0;
  nimRealPart = NP_EMPTY;
  if(programRunStop != PGM_RUNNING) {
    entryStatus |= 0x01;
    setSystemFlag(FLAG_NUMIN);
  }
  showNimLineCursor();
  return true;
}

// The snapshot that a failed close of the entry restores; false (error
// raised) when there is no memory for it.
static bool saveBeforeEditing(void) {
  saveForUndo();
  if(lastErrorCode == ERROR_RAM_FULL) {
    displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnEdit:", "there is not enough memory to save for undo!", nullptr, nullptr);
    return false;
  }
  return true;
}

// ---- Long integers ----------------------------------------------------------

static char integerDisplayText[EDIT_INTEGER_TEXT_LENGTH];

static void editLongInteger(void) {
  longInteger_t value;
  longIntegerInit(value);
  convertLongIntegerRegisterToLongInteger(REGISTER_X, value);
  // The display text is measured before anything is written to the entry:
  // an integer too wide for the line never reaches the entry's buffers.
  longIntegerToAllocatedString(value, integerDisplayText, EDIT_INTEGER_TEXT_LENGTH / 2);
  longIntegerFree(value);
  const size_t digits = strlen(integerDisplayText);
  char entryText[NIM_TEXT_LIMIT + 2];
  const bool entryFits = digits + 1 <= NIM_TEXT_LIMIT;
  if(entryFits) {
    size_t start = 0;
    if(integerDisplayText[0] != '-') {
      entryText[start++] = '+';
    }
    memcpy(entryText + start, integerDisplayText, digits + 1);
  }
  // Room for the separators: one of at most two bytes per group.
  bool separatorsFit = true;
  if(grpGroupingLeft != 0 && gapItemLeft != 0) {
    const size_t group = grpGroupingGr1Left != 0 && grpGroupingGr1Left < grpGroupingLeft ? grpGroupingGr1Left : grpGroupingLeft;
    separatorsFit = digits + 2 * ((digits - 1) / group) + 1 <= EDIT_INTEGER_TEXT_LENGTH;
    if(separatorsFit) {
      insertSepsIntoIntegerText(integerDisplayText);
    }
  }
  if(!entryFits || !separatorsFit || stringWidth(integerDisplayText, &standardFont, true, true) >= EDIT_LINE_WIDTH) {
    integerDisplayText[0] = 0;
    return;
  }
  integerDisplayText[0] = 0;
  if(!saveBeforeEditing()) {
    return;
  }
  strcpy(aimBuffer, entryText);
  nimNumberPart   = NP_INT_10;
  lastIntegerBase = 0;
  openNumberEntry(dtReal34, amNone);
}

// ---- Reals, times and dates ---------------------------------------------------

// Keeps the sign, digits and radix mark of a display text (the radix as
// "."); false when it holds anything else than those, blanks and an
// exponent-free number.
static bool plainDigitsOfDisplay(const char *display, char *text, size_t size) {
  size_t length = 0;
  for(const char *p = display; *p != 0; p++) {
    char c = *p;
    if(c == ' ') {
      continue;
    }
    if(c == ',') {
      c = '.';
    }
    if(!((c >= '0' && c <= '9') || c == '-' || c == '.') || length + 1 >= size) {
      return false;
    }
    text[length++] = c;
  }
  text[length] = 0;
  return length > 0;
}

static void _real34ToNim(const real34_t *value) {
  char display[REAL_TEXT_LENGTH];
  const uint8_t left = grpGroupingLeft, gr1 = grpGroupingGr1Left, right = grpGroupingRight;
  grpGroupingLeft = grpGroupingGr1Left = grpGroupingRight = 0;
  real34ToDisplayString(value, amNone, display, &standardFont, 400, 20, true, true, LIMITIRFRAC);
  grpGroupingLeft = left;
  grpGroupingGr1Left = gr1;
  grpGroupingRight = right;
  const bool displayHasExponent = strstr(display, STD_SUB_10) != nullptr;

  char text[REAL34_STRING_LENGTH + REAL_TEXT_LENGTH];
  real34ToString(value, text);
  if(!displayHasExponent) {
    char shown[REAL_TEXT_LENGTH];
    if((strchr(text, 'e') != nullptr || strchr(text, 'E') != nullptr) && plainDigitsOfDisplay(display, shown, sizeof(shown))) {
      strcpy(text, shown);
    }
    char *exponent = strpbrk(text, "eE");
    char *radix = strchr(text, '.');
    if(radix != nullptr && (exponent == nullptr || radix < exponent)) {
      char *end = exponent != nullptr ? exponent : text + strlen(text);
      const size_t tailLength = strlen(end);
      char *last = end - 1;
      while(last > text && *last == '0') {
        last--;
      }
      memmove(last + 1, end, tailLength + 1);
    }
  }

  snprintf(aimBuffer, AIM_BUFFER_LENGTH, "%s%s", text[0] == '-' ? "" : "+", text);
  char *exponent = strpbrk(aimBuffer, "eE");
  if(exponent != nullptr) {
    *exponent            = 'e';
    exponentSignLocation = (int16_t)(exponent - aimBuffer + 1);
    if(strchr(aimBuffer, '.') == nullptr) {
      // number entry's exponent follows a radix mark
      memmove(exponent + 1, exponent, strlen(exponent) + 1);
      *exponent = '.';
      exponentSignLocation++;
    }
    nimNumberPart = NP_REAL_EXPONENT;
  }
  else {
    if(strchr(aimBuffer, '.') == nullptr) {
      strcat(aimBuffer, ".");
    }
    nimNumberPart = NP_REAL_FLOAT_PART;
  }
}

// The entry text of the real in regist shown as a fraction; false when it
// has none or the fraction is not exact (the real text is used then).
static bool exactFractionText(calcRegister_t regist) {
  int16_t sign, lessEqualGreater;
  uint64_t intPart, numer, denom;
  fraction(regist, &sign, &intPart, &numer, &denom, &lessEqualGreater);
  if(sign == 0 || lessEqualGreater != 0 || numer == 0) {
    return false;
  }
  const char *signText = sign < 0 ? "-" : "+";
  if(getSystemFlag(FLAG_PROPFR)) {
    snprintf(aimBuffer, AIM_BUFFER_LENGTH, "%s%" PRIu64 " %" PRIu64 "/%" PRIu64, signText, intPart, numer, denom);
  }
  else {
    snprintf(aimBuffer, AIM_BUFFER_LENGTH, "%s0 %" PRIu64 "/%" PRIu64, signText, intPart * denom + numer, denom);
  }
  denominatorLocation = (int16_t)(strchr(aimBuffer, '/') - aimBuffer + 1);
  nimNumberPart = NP_FRACTION_DENOMINATOR;
  return true;
}

// A time in X as a real in h.mmss form read from its display text.
static void _hmsTimeToReal(void) {
  char display[REAL_TEXT_LENGTH], text[REAL_TEXT_LENGTH];
  timeToDisplayString(REGISTER_X, display, true);
  size_t length = 0;
  bool colon = false;
  for(const char *p = display; *p != 0 && length + 1 < sizeof(text); p++) {
    if(*p == '+' || *p == '-' || (*p >= '0' && *p <= '9')) {
      text[length++] = *p;
    }
    else if(*p == ':' && !colon) {
      text[length++] = '.';
      colon = true;
    }
  }
  text[length] = 0;
  if(length == 0) {
    return;
  }
  real34_t value;
  stringToReal34(&value, text, &ctxtReal34);
  reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  real34Copy(REGISTER_REAL34_DATA(REGISTER_X), &value);
}

static void editReal(void) {
  const uint32_t type = getRegisterDataType(REGISTER_X);
  if(!saveBeforeEditing()) {
    return;
  }
  uint32_t placeholderType = dtReal34;
  if(type == dtTime) {
    _hmsTimeToReal();
    placeholderType = dtTime;
  }
  else if(type == dtDate) {
    convertDateRegisterToReal34Register(REGISTER_X, REGISTER_X);
    placeholderType = dtDate;
  }
  const uint32_t tag = placeholderType == dtReal34 ? getRegisterTag(REGISTER_X) : (uint32_t)amNone;
  real34_t value;
  real34Copy(&value, REGISTER_REAL34_DATA(REGISTER_X));
  if(tag == amDMS) {
    real34FromDegToDms(&value, &value);
  }
  aimBuffer[0]        = 0;
  nimBufferDisplay[0] = 0;
  lastIntegerBase     = 0;
  if(!(getSystemFlag(FLAG_FRACT) && placeholderType == dtReal34 && exactFractionText(REGISTER_X))) {
    _real34ToNim(&value);
  }
  if(!openNumberEntry(placeholderType, tag)) {
    undo();   // the time or date was converted above
  }
}

// ---- Short integers -------------------------------------------------------------

void _shortIntegerToString(calcRegister_t regist, char *text) {
  uint32_t base = getRegisterTag(regist);
  if(base < 2 || base > 16) {
    char message[120];
    snprintf(message, sizeof(message), "In function %s:%d is an unexpected value for %s!", "_shortIntegerToString", (int)base, "base");
    displayBugScreen(message);
    base = 10;
  }
  uint64_t magnitude = *(REGISTER_SHORT_INTEGER_DATA(regist)) & shortIntegerMask;
  bool negative = false;
  const bool powerOfTwoBase = base == 2 || base == 4 || base == 8 || base == 16;
  if(shortIntegerMode != SIM_UNSIGN && !powerOfTwoBase && (magnitude & shortIntegerSignBit) != 0) {
    negative = true;
    switch(shortIntegerMode) {
      case SIM_2COMPL:
        magnitude = (~magnitude + 1) & shortIntegerMask;
        break;
      case SIM_1COMPL:
        magnitude = ~magnitude & shortIntegerMask;
        break;
      case SIM_SIGNMT:
        magnitude &= ~shortIntegerSignBit;
        break;
      default: {
        char message[120];
        snprintf(message, sizeof(message), "In function %s:%d is an unexpected value for %s!", "_shortIntegerToString", (int)shortIntegerMode,
                 "shortIntegerMode");
        displayBugScreen(message);
        break;
      }
    }
  }
  char digits[70];
  int count = 0;
  do {
    digits[count++] = "0123456789ABCDEF"[magnitude % base];
    magnitude /= base;
  } while(magnitude != 0);
  text[0] = negative ? '-' : '+';
  for(int i = 0; i < count; i++) {
    text[1 + i] = digits[count - 1 - i];
  }
  text[1 + count] = 0;
}

static void editShortInteger(void) {
  if(!saveBeforeEditing()) {
    return;
  }
  aimBuffer[0]        = 0;
  nimBufferDisplay[0] = 0;
  const uint32_t base = getRegisterTag(REGISTER_X);
  lastIntegerBase     = base;
  nimNumberPart       = base > 10 ? NP_INT_16 : NP_INT_10;
  _shortIntegerToString(REGISTER_X, aimBuffer);
  uint8_t letters = 0;
  for(const char *p = aimBuffer; *p != 0; p++) {
    letters += *p >= 'A' && *p <= 'F';
  }
  if(!openNumberEntry(dtReal34, amNone)) {
    lastIntegerBase = 0;
    return;
  }
  hexDigits = letters;
}

// ---- Strings ---------------------------------------------------------------------

// Alpha entry on the string in X, which leaves the stack; a string of more
// than ALPHA_TEXT_LIMIT bytes does nothing.
static void editString(void) {
  const char *text = REGISTER_STRING_DATA(REGISTER_X);
  if(strlen(text) > ALPHA_TEXT_LIMIT) {
    return;
  }
  strcpy(aimBuffer, text);
  T_cursorPos = (int16_t)strlen(aimBuffer);
  fnDrop(NOPARAM);
  resetShiftState();
  calcModeAim(NOPARAM);
  xCursor = (uint32_t)T_cursorPos;
}

// ---- Program steps -------------------------------------------------------------------

static int16_t positionsFor(int16_t max) {
  return max < 10 ? 1 : max < 100 ? 2 : max < 1000 ? 3 : max < 10000 ? 4 : 5;
}

// Argument entry reopened on the step's item, preset with all but the last
// digit of its old argument (or with its name), the step taken out so that
// completing the entry puts the edited step in its place.
// keyNumber, when not 0, is the key part of a KEY step (its item op being
// KEYG, KEYX or a 42 form), typed before the label that parameters hold.
static void reopenArgumentEntry(uint16_t op, uint16_t parameterType, const uint8_t *parameters, uint8_t keyNumber = 0) {
  uint8_t p1 = parameters[0], p2 = parameters[1];
  const bool oldParameter = parameterType == PTP_NUMBER_16 && isFunctionOldParam16(op);
  const bool indirect = !oldParameter && (p1 == INDIRECT_REGISTER || p1 == INDIRECT_VARIABLE);
  if(!oldParameter && p1 == INDIRECT_REGISTER) {
    // the register holding the argument takes the argument's place
    p1 = parameters[1];
    p2 = parameters[2];
  }
  char name[256] = "";
  const bool named = p1 == STRING_LABEL_VARIABLE || (indirect && p1 == INDIRECT_VARIABLE);
  if(named) {
    memcpy(name, parameters + 2, p2);
    name[p2] = 0;
  }
  deleteStepsFromTo(currentStep, findNextStep(currentStep));
  defineCurrentStep();
  if(!pemCursorIsZerothStep) {
    fnBst(NOPARAM);
  }
  tamEnterMode((int16_t)op);
  if(tam.mode == 0) {
    return;
  }
  if(keyNumber != 0) {
    tamProcessInput((uint16_t)(ITM_0 + keyNumber / 10));
    tamProcessInput((uint16_t)(ITM_0 + keyNumber % 10));
    if(tam.mode == 0 || !tam.keyInputFinished) {
      return;
    }
  }
  if(indirect) {
    tamProcessInput(ITM_INDIRECTION);
  }
  const int16_t positions = indirect ? 2 : positionsFor(tam.max);
  const bool registerLike = parameterType == PTP_REGISTER || parameterType == PTP_COMPARE || indirect;
  const int32_t number = registerLike && p1 <= 224 ? regKStoC(p1) : p1;
  tam.digitsSoFar = 0;
  tam.value = 0;
  if((parameterType == PTP_FLAG && p1 == SYSTEM_FLAG_NUMBER && !indirect) || named
     || (parameterType == PTP_COMPARE && (p1 == VALUE_0 || p1 == VALUE_1))) {
    // nothing typed yet
  }
  else if(parameterType == PTP_FLAG && !indirect && p1 > LAST_GLOBAL_FLAG) {
    tam.digitsSoFar = (int16_t)(positions - 1);
    tam.value = (int16_t)((p1 - FIRST_LOCAL_FLAG) / 10);
    tam.dot = true;
  }
  else if(registerLike && number >= FIRST_LOCAL_REGISTER) {
    tam.digitsSoFar = (int16_t)(positions - 1);
    tam.value = (int16_t)((number - FIRST_LOCAL_REGISTER) / 10);
    tam.dot = true;
  }
  else if((registerLike || parameterType == PTP_FLAG || parameterType == PTP_DECLARE_LABEL || parameterType == PTP_LABEL) && p1 > 99) {
    // a lettered register or flag: nothing typed yet
  }
  else if(parameterType == PTP_NUMBER_16 && !indirect) {
    tam.digitsSoFar = (int16_t)(positions - 1);
    tam.value = (int16_t)((p1 * 256 + p2) / 10);
  }
  else if(parameterType == PTP_SHUFFLE) {
    tam.digitsSoFar = 3;
    tam.value = (int16_t)((p1 & 0x3f) + 0x1500);
  }
  else if(parameterType == PTP_NUMBER_8_16 && p1 == SYSTEM_FLAG_NUMBER) {
    tam.digitsSoFar = (int16_t)(positions - 1);
    tam.value = (int16_t)(p2 / 10 + 25);
  }
  else {
    tam.digitsSoFar = (int16_t)(positions - 1);
    tam.value = (int16_t)(p1 / 10);
  }
  _tamUpdateBuffer();
  if(named) {
    tamProcessInput(ITM_alpha);
    if(stringGlyphLength(name) == 7) {
      name[stringLastGlyph(name)] = 0;
    }
    strcpy(aimBuffer, name);
    T_cursorPos = (int16_t)strlen(aimBuffer);
    tamProcessInput(ITM_NOP);
  }
}

// The number literals that EDIT takes back into number entry.
static bool editableNumberLiteral(uint8_t type) {
  switch(type) {
    case BINARY_SHORT_INTEGER: case STRING_SHORT_INTEGER: case STRING_LONG_INTEGER: case BINARY_REAL34: case STRING_REAL34:
    case BINARY_COMPLEX34: case STRING_COMPLEX34: case STRING_TIME: case STRING_DATE: case STRING_ANGLE_RADIAN:
    case STRING_ANGLE_GRAD: case STRING_ANGLE_DEGREE: case STRING_ANGLE_DMS: case STRING_ANGLE_MULTPI:
      return true;
    default:
      return false;
  }
}

// The text a number literal is replayed from: the typed text of a real, a
// complex or an angle in a unit (whose listing adds a radix mark to an
// integer), else the step's listing text without grouping.
static void numberLiteralText(const uint8_t *literal, char *text, size_t size) {
  const uint8_t type = literal[0];
  if(type == STRING_REAL34 || type == STRING_COMPLEX34 || isAngleType(type)) {
    copyCountedText(literal + 1, text, size);
    return;
  }
  const uint8_t groupingLeft = grpGroupingLeft, groupingRight = grpGroupingRight;
  grpGroupingLeft  = 0;
  grpGroupingRight = 0;
  decodeOneStep(currentStep);
  grpGroupingLeft  = groupingLeft;
  grpGroupingRight = groupingRight;
  snprintf(text, size, "%s", tmpString);
}

// The number literal under the cursor, deleted and typed anew from its text
// as program entry's number keys; the entry stays open on the rewritten
// literal, and closing it writes the literal again. A sign is held back
// until the part it belongs to is typed.
static void editNumberLiteral(const uint8_t *literal) {
  const uint8_t type = literal[0];
  if(!editableNumberLiteral(type)) {
    return;
  }
  char text[TMP_STR_LENGTH];
  numberLiteralText(literal, text, sizeof(text));
  const uint32_t base = (type == BINARY_SHORT_INTEGER || type == STRING_SHORT_INTEGER) ? literal[1] : 0;
  deleteStepUnderCursor();

  const bool date = type == STRING_DATE, dms = type == STRING_ANGLE_DMS, binaryComplex = type == BINARY_COMPLEX34;
  bool signHeld = false, separatorUsed = false, firstKey = true;
  const auto key = [&](int16_t item) {
    pemAddNumber(item, false);
    if(firstKey) {
      lastIntegerBase = base;   // the first key starts a number without a base
      firstKey = false;
    }
  };
  const auto giveHeldSign = [&]() {
    if(signHeld) {
      key(ITM_CHS);
      signHeld = false;
    }
  };
  for(const char *p = text; *p != 0;) {
    const uint8_t c = (uint8_t)*p;
    const bool imaginaryStart = nimNumberPart == NP_COMPLEX_INT_PART;
    if(c >= '0' && c <= '9') {
      key((int16_t)(ITM_0 + (c - '0')));
    }
    else if(c >= 'A' && c <= 'F') {
      key((int16_t)(ITM_A + (c - 'A')));
    }
    else if(c == '.' || c == ',' || c == ':' || (date && (c == '-' || c == '/'))) {
      if(!separatorUsed) {
        key(ITM_PERIOD);
        separatorUsed = true;
      }
    }
    else if(c == '+' || c == '-') {
      giveHeldSign();
      signHeld = c == '-';
      if(binaryComplex) {
        key(ITM_CC);
        separatorUsed = false;
      }
    }
    else if(c == 'e' && !imaginaryStart) {
      giveHeldSign();
      key(ITM_EXPONENT);
    }
    else if(c == 'i' && !imaginaryStart) {
      key(ITM_CC);
      separatorUsed = false;
    }
    else if(c & 0x80) {
      const uint8_t second = (uint8_t)p[1];
      const bool powerOfTen = (memcmp(p, STD_CROSS, 2) == 0 || memcmp(p, STD_DOT, 2) == 0) && memcmp(p + 2, STD_SUB_10, 2) == 0;
      if(powerOfTen && !imaginaryStart) {
        giveHeldSign();
        key(ITM_EXPONENT);
        p += 4;
        continue;
      }
      if(c == 0xA1 && (second == 0x48 || second == 0x49)) {
        if(!imaginaryStart) {
          key(ITM_CC);
          separatorUsed = false;
        }
      }
      else if(c == 0xA1 && second >= 0x60 && second <= 0x69) {
        key((int16_t)(ITM_0 + (second - 0x60)));   // a digit of the exponent
      }
      else if(memcmp(p, STD_SUP_MINUS, 2) == 0) {
        signHeld = true;
      }
      else if(dms && memcmp(p, STD_DEGREE, 2) == 0) {
        // the one radix mark of degrees, minutes and seconds: a "." before
        // hundredths of seconds is not typed again
        if(!separatorUsed) {
          key(ITM_PERIOD);
          separatorUsed = true;
        }
      }
      // every other glyph (marks of bases, angles and units, separators)
      // stands for nothing typed
      p += second != 0 ? 2 : 1;
      continue;
    }
    p++;
  }
  giveHeldSign();
  if(firstKey) {
    return;   // nothing to type: the literal is gone as it would be typed away
  }
  const bool closesItself = type == STRING_TIME || type == STRING_DATE || (type >= STRING_ANGLE_RADIAN && type <= STRING_ANGLE_MULTPI);
  editingLiteralType = closesItself ? type : 0;
  pemAddNumber(ITM_NOP, true);
}

// A 42-style alpha step back into the argument entry of its item, its text
// in the entry (less its last glyph when it fills the entry).
static void reopenTextArgument(uint16_t op, const uint8_t *parameters) {
  const uint16_t kind = indexOfItems[op].param;
  if(parameters[0] != STRING_LABEL_VARIABLE || kind < TM_VALUE || kind > TM_CMP) {
    return;   // no argument entry takes the text
  }
  char text[256];
  copyCountedText(parameters + 1, text, sizeof(text));
  deleteStepsFromTo(currentStep, findNextStep(currentStep));
  defineCurrentStep();
  if(!pemCursorIsZerothStep) {
    fnBst(NOPARAM);
  }
  aimBuffer[0] = 0;
  tamEnterMode((int16_t)op);
  if(tam.mode == 0) {
    return;
  }
  if(stringGlyphLength(text) == (op == ITM_42STRING ? 15 : 14)) {
    text[stringLastGlyph(text)] = 0;
  }
  strcpy(aimBuffer, text);
  T_cursorPos = (int16_t)strlen(aimBuffer);
  alphaCursor = (uint16_t)stringGlyphLength(aimBuffer);
  tamProcessInput(ITM_NOP);
}

// EDIT in program entry: the step under the cursor back into its entry.
// Text steps reopen in alpha entry; steps with an argument reopen their
// argument entry; other steps and the ends of programs stay as they are.
static void editProgramStep(void) {
  if(pemCursorIsZerothStep || currentStep == nullptr || isAtEndOfProgram(currentStep) || isAtEndOfPrograms(currentStep)) {
    return;
  }
  uint16_t op = currentStep[0];
  const uint8_t *parameters = currentStep + 1;
  if(op & 0x80) {
    op = (uint16_t)(((op & 0x7f) << 8) | currentStep[1]);
    parameters++;
  }
  if(op >= NUMBER_OF_ITEMS) {
    return;
  }
  if(op == ITM_LITERAL || op == ITM_REM) {
    aimBuffer[0] = 0;
    if(parameters[0] == STRING_LABEL_VARIABLE) {
      pemAlphaEdit(NOPARAM);
    }
    else if(op == ITM_LITERAL) {
      editNumberLiteral(parameters);
    }
    return;
  }
  const uint16_t parameterType = indexOfItems[op].status & PTP_STATUS;
  switch(parameterType) {
    case PTP_REM:
      reopenTextArgument(op, parameters);
      return;
    case PTP_KEYG_KEYX: {
      // KEY n GTO/XEQ label: back into the entry of KEYG or KEYX (or their
      // 42 forms), the key number typed, the label as other labels reopen
      const uint8_t keyNumber = parameters[0], second = parameters[1];
      if(keyNumber < 1 || keyNumber > 21 || (second != ITM_GTO && second != ITM_XEQ)) {
        return;
      }
      const bool xeq = second == ITM_XEQ;
      const uint16_t keyItem = op == ITM_42KEY ? (xeq ? ITM_42KEYX : ITM_42KEYG) : (xeq ? ITM_KEYX : ITM_KEYG);
      reopenArgumentEntry(keyItem, PTP_LABEL, parameters + 2, keyNumber);
      return;
    }
    case PTP_NONE: case PTP_LITERAL: case PTP_DISABLED:
      return;
    default:
      reopenArgumentEntry(op, parameterType, parameters);
      return;
  }
}

// ---- EDIT --------------------------------------------------------------------------

static bool equationMenuOnTop(void) {
  const int16_t menu = currentMenu();
  if(menu == -MNU_EQN || menu == -MNU_Sfdx || menu == -MNU_Solver || menu == -MNU_Sf || menu == -MNU_GRAPHS) {
    return true;
  }
  return menu == -MNU_MVAR && (currentSolverStatus & SOLVER_STATUS_USES_FORMULA) && (currentSolverStatus & SOLVER_STATUS_INTERACTIVE);
}

void fnEdit(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(tam.mode != 0 || (calcMode != CM_NORMAL && calcMode != CM_AIM && calcMode != CM_PEM)) {
    refuseEdit();
    return;
  }
  if(calcMode == CM_AIM) {
    fnXSWAP(1);
    return;
  }
  if(calcMode == CM_PEM) {
    editProgramStep();
    return;
  }
  if(equationMenuOnTop()) {
    if(currentMenu() != -MNU_EQN) {
      showSoftmenu(-MNU_EQN);
    }
    fnEqEdit(NOPARAM);
    return;
  }
  switch(getRegisterDataType(REGISTER_X)) {
    case dtLongInteger:
      editLongInteger();
      break;
    case dtReal34:
    case dtTime:
    case dtDate:
      editReal();
      break;
    case dtString:
      setSystemFlag(FLAG_ASLIFT);
      editString();
      break;
    case dtReal34Matrix:
    case dtComplex34Matrix:
      fnEditMatrix(NOPARAM);
      break;
    case dtShortInteger:
      editShortInteger();
      break;
    default:
      refuseEdit();
      break;
  }
}

// ---- X.SWAP and X.EDIT ----------------------------------------------------------------

// X as its display text (a string) through the + of a string and X; Y is
// kept in the first scratch register meanwhile.
static void xToText(void) {
  copySourceRegisterToDestRegister(REGISTER_Y, TEMP_REGISTER_1);
  reallocateRegister(REGISTER_Y, dtString, TO_BLOCKS(1), amNone);
  REGISTER_STRING_DATA(REGISTER_Y)[0] = 0;
  addition[getRegisterDataType(REGISTER_X)][dtString]();
  adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
  copySourceRegisterToDestRegister(TEMP_REGISTER_1, REGISTER_Y);
  clearRegister(TEMP_REGISTER_1);
}

static bool convertibleToText(uint32_t type) {
  return type == dtReal34 || type == dtComplex34 || type == dtLongInteger || type == dtShortInteger || type == dtTime || type == dtDate;
}

static void redrawTwice(void) {
  last_CM = 252;
  refreshScreen(0);
  last_CM = 251;
  refreshScreen(0);
}

static void swapInEditor(uint16_t mode) {
  const bool alpha = calcMode == CM_AIM;
  if(alpha) {
    fnSwapXY(NOPARAM);
  }
  if(getRegisterDataType(REGISTER_X) == dtString && strlen(REGISTER_STRING_DATA(REGISTER_X)) > ALPHA_TEXT_LIMIT) {
    if(alpha) {
      fnSwapXY(NOPARAM);
    }
    return;
  }
  if(convertibleToText(getRegisterDataType(REGISTER_X))) {
    xToText();
  }
  if(getRegisterDataType(REGISTER_X) != dtString) {
    if(alpha) {
      fnSwapXY(NOPARAM);
    }
    lastErrorCode = ERROR_NONE;
    return;
  }
  if(mode == 0) {
    const size_t length = strlen(aimBuffer);
    reallocateRegister(TEMP_REGISTER_1, dtString, TO_BLOCKS(length + 1), amNone);
    strcpy(REGISTER_STRING_DATA(TEMP_REGISTER_1), aimBuffer);
  }
  const char *text = REGISTER_STRING_DATA(REGISTER_X);
  if(strlen(text) <= ALPHA_TEXT_LIMIT) {
    strcpy(aimBuffer, text);
    if(mode == 0) {
      copySourceRegisterToDestRegister(TEMP_REGISTER_1, REGISTER_X);
    }
    if(alpha) {
      fnSwapXY(NOPARAM);
      T_cursorPos = (int16_t)strlen(aimBuffer);
      if(mode == 1) {
        fnDrop(NOPARAM);
      }
    }
    else {
      xCursor = (uint32_t)stringGlyphLength(aimBuffer);
    }
    refreshRegisterLine(REGISTER_X);
    last_CM = 253;
    refreshScreen(0);
  }
  clearRegister(TEMP_REGISTER_1);
  redrawTwice();
}

void fnXSWAP(uint16_t mode) {
  if(calcMode == CM_AIM || calcMode == CM_EIM) {
    swapInEditor(mode);
    return;
  }
  if(calcMode != CM_NORMAL) {
    return;
  }
  if(getRegisterDataType(REGISTER_X) == dtString && strlen(REGISTER_STRING_DATA(REGISTER_X)) <= ALPHA_TEXT_LIMIT) {
    if(getSystemFlag(FLAG_ERPN)) {
      setSystemFlag(FLAG_ASLIFT);
    }
    editString();
    redrawTwice();
    return;
  }
  if(getRegisterDataType(REGISTER_X) == dtString) {
    return;
  }
  // Any other X: alpha entry on a single space, the stack as it was.
  if(getSystemFlag(FLAG_ERPN)) {
    setSystemFlag(FLAG_ASLIFT);
  }
  liftStack();
  reallocateRegister(REGISTER_X, dtString, TO_BLOCKS(2), amNone);
  strcpy(REGISTER_STRING_DATA(REGISTER_X), " ");
  fnXSWAP(0);
}
