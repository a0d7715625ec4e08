// Script text and calculator values: the interpreter's side. The failing
// commands' messages and the words of a script are here; the value texts
// and argument texts themselves are the calculator's (scriptValues.cpp,
// through calculatorEntry.h), whose messages become the interpreter's
// result.
#include "ulmet/dslValues.h"

#include "ulmet/dslLimits.h"

#include "keyboard/calculatorEntry.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Links the interpreter to the calculator's own text and argument parsers. Most wrappers hand the
// calculator a local message record, copy what it wrote into the interpreter's result, and pass
// the return value through unchanged, so a command that sees a failure normally just returns
// JIM_ERR. Messages worded on the script side go through dslFail, which cuts them to
// DSL_RESULT_LENGTH - 1 bytes and returns JIM_ERR, letting callers fail in one statement.
int dslFail(Jim_Interp *interp, const char *format, ...) {
  char message[DSL_RESULT_LENGTH];
  va_list arguments;
  va_start(arguments, format);
  vsnprintf(message, sizeof(message), format, arguments);
  va_end(arguments);
  Jim_SetResultString(interp, message, -1);
  return JIM_ERR;
}

// The returned text belongs to the word object, so it must not be freed or kept beyond it.
// Comparing strlen with the stored length finds embedded zero bytes: a, zero, b has length 3 but
// strlen 1, and C string code would silently drop the rest.
const char *dslWordText(Jim_Interp *interp, Jim_Obj *word, int *length, const char *command) {
  int n = 0;
  const char *text = Jim_GetString(word, &n);
  if(strlen(text) != (size_t)n) {
    dslFail(interp, "%s: text holds a zero byte", command);
    return nullptr;
  }
  if(length != nullptr) {
    *length = n;
  }
  return text;
}

// Buffers sized by one set of constants are filled by code using the other, and result codes cross
// over unconverted, so a mismatch has to stop the build.
static_assert(DSL_RESULT_LENGTH == ENTRY_MESSAGE_SIZE && DSL_NAME_LENGTH == ENTRY_NAME_LENGTH && DSL_VALUE_LENGTH == ENTRY_VALUE_LENGTH
              && DSL_LAST_CATALOG_INDEX == ENTRY_LAST_CATALOG_INDEX);
static_assert(DSL_DATE_TEXT_LENGTH == ENTRY_DATE_TEXT_LENGTH && DSL_TIME_TEXT_LENGTH == ENTRY_TIME_TEXT_LENGTH
              && DSL_SHORT_INT_TEXT_LENGTH == ENTRY_SHORT_INT_TEXT_LENGTH);
static_assert(DSL_TEXT_OK == ENTRY_TEXT_OK && DSL_TEXT_SMALL == ENTRY_TEXT_SMALL && DSL_TEXT_TOO_LONG == ENTRY_TEXT_TOO_LONG);

// A message the calculator wrote becomes the interpreter's result.
static void takeMessage(Jim_Interp *interp, const entryMessage_t &message) {
  // Without a message the interpreter's result stays as it was.
  if(message.set) {
    Jim_SetResultString(interp, message.text, -1);
  }
}

int parseValueToTempRegister(Jim_Interp *interp, const char *text, int length, const char *command) {
  entryMessage_t message;
  // The record starts out uninitialised, and takeMessage reads this flag even when the calculator
  // wrote nothing.
  message.set = false;
  const int result = entryParseValueText(&message, text, length, command);
  takeMessage(interp, message);
  return result;
}

// Sets no message; callers compare the code with DSL_TEXT_OK and word the failure themselves.
int convertRegisterToString(int16_t regist, char *buffer, size_t size) {
  return entryRegisterText(regist, buffer, size);
}

// The argument parsers of the calculator with the interpreter's result.
#define WITH_MESSAGE(call) \
  entryMessage_t message; \
  message.set = false; \
  const auto result = (call); \
  takeMessage(interp, message); \
  return result

// The macro declares locals, uses interp by name and returns, so it has to be the whole body of
// its function.
int dslParseParam(Jim_Interp *interp, int16_t item, const char *text, uint16_t *param) {
  WITH_MESSAGE(entryParseParam(&message, item, text, param));
}

int dslParseRegisterArg(Jim_Interp *interp, int16_t item, const char *text, uint16_t *regist) {
  WITH_MESSAGE(entryParseRegisterArg(&message, item, text, regist));
}

int dslParseLabelArg(Jim_Interp *interp, const char *text, uint16_t *label) {
  WITH_MESSAGE(entryParseLabelArg(&message, text, label));
}

int dslParseFlagArg(Jim_Interp *interp, const char *text, uint16_t *flag) {
  WITH_MESSAGE(entryParseFlagArg(&message, text, flag));
}

int dslParseMenuArg(Jim_Interp *interp, const char *text, uint16_t *menu) {
  WITH_MESSAGE(entryParseMenuArg(&message, text, menu));
}

int dslOpenMenuByName(Jim_Interp *interp, const char *text, int length) {
  WITH_MESSAGE(entryOpenMenuByName(&message, text, length));
}

int dslParseNumericArg(Jim_Interp *interp, int16_t item, const char *text, uint16_t *value) {
  WITH_MESSAGE(entryParseNumericArg(&message, item, text, value));
}

// Here the macro's auto result is returned as bool, not as a 0-or-error code.
bool dslUnsupportedArg(Jim_Interp *interp, const char *text, const char *kind) {
  WITH_MESSAGE(entryUnsupportedArg(&message, text, kind));
}

int16_t dslRegisterFromLetter(char letter) {
  return entryRegisterFromLetter(letter);
}

bool dslRegisterExists(int16_t regist) {
  return entryRegisterExists(regist);
}
