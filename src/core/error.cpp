/*
 * Raises calculator errors, prints developer details and opens the full-screen fault report,
 * leaving the drawing to the presentation. The raising helpers go through displayCalcErrorMessage,
 * which checks its arguments, sets the shared error state and passes on the text; arguments it
 * rejects go to displayBugScreen instead. Details are printed separately by moreInfoOnError, often
 * from the shared errorMessage buffer, once the error has been raised. Raising an error is an
 * ordinary call that returns, so the caller has to stop its own work afterwards.
 */
#include "core/error.h"
#include "core/entryState.h"

#include "core/charString.h"
#include "core/decimalLayer.h"
#include "core/flags.h"
#include "core/registers.h"
#include "core/typeNames.h"
#include "core/presentation.h"
#include "core/screenRefreshMarks.h"

#include <cstdio>
#include <cstring>

// Only the text of each list entry is used, so a row's index is its position in the list, not its
// written code. The two agree as long as the list ascends from 0 without gaps.
const char errorMessages[NUMBER_OF_ERROR_CODES][ERROR_MESSAGE_TEXT_SIZE] = {
#define ERROR_CODE(code, macro, text) text,
  ERROR_CODE_LIST
#undef ERROR_CODE
};

// The order is fixed by the index macros in error.h, and each text is a printf format: callers
// must pass arguments of the types and in the order of its conversions. The first takes a string,
// an int and a string.
const char commonBugScreenMessages[10][100] = {
  "In function %s:%d is an unexpected value for %s!",
  "In function %s: unexpected calcMode value (%u) while processing key %s!",
  "In function %s: no named variables defined!",
  "In function %s: %d is an unexpected value returned by findGlyph!",
  "In function %s: %u is an unexpected %s value!",
  "In function %s: data type %s is unknown!",
  "In function %s: regist=%d must be less than %d!",
  "In function %s: %s %d is not defined! Must be from 0 to %u",
  "In function %s: unexpected case while processing key %s! %u is an unexpected value for rbrMode.",
  "",
};

uint8_t        lastErrorCode            = ERROR_NONE;
uint8_t        previousErrorCode        = ERROR_NONE;
calcRegister_t errorMessageRegisterLine = REGISTER_X;
char           errorMessage[ERROR_MESSAGE_LENGTH];
char           tmpString[TMP_STR_LENGTH];
int            bugScreenCount           = 0;
char           lastBugScreenText[400];

static bool isStackLine(calcRegister_t regist) {
  return regist >= REGISTER_X && regist <= REGISTER_T;
}

// Both the code and the two lines are checked before any state changes, so a rejected call leaves
// the last error as it was. Code 0 is rejected too: this function cannot be used to clear an
// error.
void displayCalcErrorMessage(uint8_t errorCode, calcRegister_t errMessageRegisterLine, calcRegister_t errRegisterLine) {
  char bug[220];
  if(errorCode == 0 || errorCode >= NUMBER_OF_ERROR_CODES) {
    snprintf(bug, sizeof(bug), bugScreenUnexpectedValue, "displayCalcErrorMessage", errorCode, "errorCode");
    displayBugScreen(bug);
    return;
  }
  if(!isStackLine(errMessageRegisterLine)) {
    snprintf(bug, sizeof(bug), bugScreenUnexpectedValue, "displayCalcErrorMessage", errMessageRegisterLine, "errMessageRegisterLine");
    // The bound for strncat is the room left, not the buffer size, with one byte kept for the
    // terminator.
    strncat(bug, "Must be from 100 (register X) to 103 (register T)", sizeof(bug) - strlen(bug) - 1);
    displayBugScreen(bug);
    return;
  }
  if(!isStackLine(errRegisterLine)) {
    snprintf(bug, sizeof(bug), bugScreenUnexpectedValue, "displayCalcErrorMessage", errRegisterLine, "errRegisterLine");
    strncat(bug, "Must be from 100 (register X) to 103 (register T)", sizeof(bug) - strlen(bug) - 1);
    displayBugScreen(bug);
    return;
  }

  lastErrorCode = errorCode;
  errorMessageRegisterLine = errMessageRegisterLine;
  screenUpdatingMode = SCRUPD_AUTO;

  // This is the one code whose message includes errorMessage, so the caller must fill that buffer
  // before raising it. With other codes the buffer serves only the printed details and may be
  // filled afterwards.
  if(errorCode == ERROR_RESERVED_VARIABLE_NAME) {
    snprintf(tmpString, TMP_STR_LENGTH, "%s: %s", errorMessages[errorCode], errorMessage);
  }
  else {
    snprintf(tmpString, TMP_STR_LENGTH, "%s", errorMessages[errorCode]);
  }
  corePresentation()->errorRecorded(errorCode, tmpString);
}

void displayDomainErrorMessage(uint8_t errorCode, calcRegister_t errMessageRegisterLine, calcRegister_t errRegisterLine) {
  // With FLAG_SPCRES set the domain error is not raised; X becomes a real without angular mode and
  // receives NaN instead.
  if(getSystemFlag(FLAG_SPCRES)) {
    real34_t nan;
    stringToReal34(&nan, "NaN", &ctxtReal34);
    reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
    // The reallocation comes first because it gives X the room for a real34. NaN is stored only
    // while no error is on record.
    if(lastErrorCode == ERROR_NONE) {
      real34Copy(REGISTER_REAL34_DATA(REGISTER_X), &nan);
    }
    return;
  }
  displayCalcErrorMessage(errorCode, errMessageRegisterLine, errRegisterLine);
}

void errorNamingRegisterType(uint8_t errorCode, const char *function, const char *format, calcRegister_t regist) {
  displayCalcErrorMessage(errorCode, REGISTER_Z, REGISTER_X);
  // The format must hold a single %s, since the type name is the only argument passed.
  snprintf(errorMessage, ERROR_MESSAGE_LENGTH, format, getRegisterDataTypeName(regist, true, false));
  moreInfoOnError(function, errorMessage, nullptr, nullptr);
}

void dataTypeNumberError(const char *function, calcRegister_t regist, const char *expected) {
  displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
  snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "DataType %u", (unsigned)getRegisterDataType(regist));
  moreInfoOnError(function, errorMessage, expected, nullptr);
}

void ramFullError(const char *function, const char *detail) {
  displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
  moreInfoOnError(function, detail, nullptr, nullptr);
}

void moreInfoOnError(const char *m1, const char *m2, const char *m3, const char *m4) {
  char utf8[ERROR_MESSAGE_LENGTH * 3];
  printf("\n");
  if(m1 == nullptr) {
    printf("No error message available!\n");
  }
  else {
    const char *lines[4] = {m1, m2, m3, m4};
    for(const char *line : lines) {
      if(line == nullptr) {
        break;
      }
      stringToUtf8(line, utf8, sizeof(utf8));
      printf("%s\n", utf8);
    }
  }
  printf("\n");
}

// A word too long for the buffer is cut, but *pos still moves past all of it. With "SIN  COS",
// *pos 0 and wordSize 3, word becomes "SI" and *pos 5. At the end of the string the word is empty
// and *pos stays put.
void nextWord(const char *str, int16_t *pos, char *word, size_t wordSize) {
  size_t length = 0;
  while(str[*pos] != 0 && str[*pos] != ' ') {
    if(length + 1 < wordSize) {
      word[length++] = str[*pos];
    }
    (*pos)++;
  }
  if(wordSize > 0) {
    word[length] = 0;
  }
  while(str[*pos] == ' ') {
    (*pos)++;
  }
}

void displayBugScreen(const char *msg) {
  // Besides keeping the first report, this stops previousCalcMode from being overwritten with
  // CM_BUG_ON_SCREEN, which would lose the mode in use before the fault.
  if(calcMode == CM_BUG_ON_SCREEN) {
    return;
  }
  bugScreenCount++;
  previousCalcMode = calcMode;
  calcMode = CM_BUG_ON_SCREEN;
  clearSystemFlag(FLAG_ALPHA);

  // The report is composed in a buffer of our own: the caller's text is never
  // extended in place.
  char text[400];
  snprintf(text, sizeof(text), "%s Try to reproduce this and report a bug. Press EXIT to leave.", msg);
  snprintf(lastBugScreenText, sizeof(lastBugScreenText), "%s", text);
  corePresentation()->faultScreen(text);
  printf("Bug screen: %s\n", text);
}

void fnRaiseError(uint16_t errorCode) {
  displayCalcErrorMessage((uint8_t)errorCode, REGISTER_Z, REGISTER_X);
}

// Raises the error whose number is in X, given as a long integer or as a real without angular
// mode. Accepted numbers are 1 to 126; other values raise ERROR_OUT_OF_RANGE and other types
// ERROR_INVALID_DATA_TYPE_FOR_OP.
void fnErrorMessage(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  uint32_t code = 0;
  bool inRange = false;

  switch(getRegisterDataType(REGISTER_X)) {
    case dtLongInteger: {
      // Magnitude from the limbs: more than one limb is far out of range.
      const uint16_t dataLength = getRegisterMaxDataLengthInBlocks(REGISTER_X);
      const uint32_t tag = getRegisterTag(REGISTER_X);
      // The limbs start one block after the register's data pointer, hence the + 1 on a block
      // pointer before the cast.
      const uint64Block_t *limbs = (const uint64Block_t *)((const dataBlock_t *)getRegisterDataPointer(REGISTER_X) + 1);
      // Two blocks are 8 bytes, exactly one 64-bit limb, so limbs[0] is then the whole magnitude.
      // The sign is held in the tag, which is why it is tested separately.
      if(tag == LI_POSITIVE && dataLength == 2 && limbs[0] >= 1 && limbs[0] < NUMBER_OF_ERROR_CODES) {
        code = (uint32_t)limbs[0];
        inRange = true;
      }
      break;
    }
    case dtReal34:
      // A real that carries an angular mode is not taken as a number here; it falls through to the
      // data type error.
      if(getRegisterTag(REGISTER_X) == amNone) {
        const real34_t *x = REGISTER_REAL34_DATA(REGISTER_X);
        real_t value, limit;
        real34ToReal(x, &value);
        if(!realIsSpecial(&value) && !realIsNegative(&value)) {
          // The fraction is dropped before the range test: 8.9 selects code 8 and 126.9 code 126,
          // while 0.7 becomes 0 and is refused. The sign was tested earlier, so -0.5 is refused as
          // negative rather than turning into zero.
          realToIntegralValue(&value, &value, DEC_ROUND_DOWN, &ctxtReal39);
          uInt32ToReal(&limit, NUMBER_OF_ERROR_CODES);
          real_t comparison;
          realCompare(&comparison, &value, &limit, &ctxtReal39);
          if(!realIsZero(&value) && realIsNegative(&comparison)) {
            code = (uint32_t)realToInt32Pelmo(&value, nullptr);
            inRange = true;
          }
        }
        break;
      }
      [[fallthrough]];
    default:
      snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "data type %s cannot be used for this function!", getRegisterDataTypeName(REGISTER_X, false, false));
      displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
      moreInfoOnError("In function fnErrorMessage:", errorMessage, nullptr, nullptr);
      return;
  }

  if(!inRange) {
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "the argument is not less than %u or is negative!", NUMBER_OF_ERROR_CODES);
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnErrorMessage:", errorMessage, nullptr, nullptr);
    return;
  }
  displayCalcErrorMessage((uint8_t)code, REGISTER_Z, REGISTER_X);
}
