// Script commands that read and write registers, variables and flags
// directly, without the dispatcher: no undo snapshot, no stack lift, no
// last X.
#include "ulmet/dslRegisterCommands.h"

#include "ulmet/dslLimits.h"
#include "ulmet/dslValues.h"

#include "keyboard/calculatorEntry.h"

#include <cstdlib>
#include <cstring>

// Gives scripts direct access to registers, named variables and flags. The register and variable
// commands share one routine and differ only in the item that steers the name parser and in their
// messages; flags have a handler of their own. Both paths check the argument count, turn the name
// into an index, store if a value was given, and then read the calculator back for the result. A
// written value passes through ENTRY_TEMP_REGISTER: the store call is handed no value, so parsing
// must come before it.
static int registerCommand(Jim_Interp *interp, int argc, Jim_Obj *const *argv, bool isVariable) {
  const char *command = isVariable ? "var" : "reg";
  if(argc < 2) {
    return dslFail(interp, isVariable ? "var: missing variable argument" : "reg: missing register argument");
  }
  if(argc > 3) {
    return dslFail(interp, "%s: wrong # args: expected 1 or 2, got %d", command, argc - 1);
  }
  const char *name = dslWordText(interp, argv[1], nullptr, command);
  if(name == nullptr) {
    return JIM_ERR;
  }
  uint16_t regist = 0;
  if(dslParseRegisterArg(interp, isVariable ? ITM_INPUT : ITM_RCL, name, &regist) != 0) {
    return JIM_ERR;
  }
  // Parsing only yields an index; whether a register stands behind it is checked here, before a
  // given value is parsed or anything is read.
  if(!dslRegisterExists((int16_t)regist)) {
    return dslFail(interp, isVariable ? "invalid variable: '%s'" : "invalid register: '%s'", name);
  }

  char result[DSL_RESULT_LENGTH];
  if(argc == 3) {
    int length = 0;
    const char *value = dslWordText(interp, argv[2], &length, command);
    if(value == nullptr) {
      return JIM_ERR;
    }
    // Only the write form clears a pending error; a plain read leaves it alone.
    entryClearLastError();
    if(parseValueToTempRegister(interp, value, length, command) != 0) {
      return JIM_ERR;
    }
    // The text is made from the temporary register before the store, so a value too long to return
    // fails the command while the target still holds its old content.
    if(convertRegisterToString(ENTRY_TEMP_REGISTER, result, sizeof(result)) != DSL_TEXT_OK) {
      return dslFail(interp, "%s: the value does not fit the %d-byte result", command, DSL_RESULT_LENGTH);
    }
    const char *heldType = nullptr;
    const char *givenType = nullptr;
    switch(entryStoreScriptValue((int16_t)regist, &heldType, &givenType)) {
      case ENTRY_STORE_WRONG_TYPE:
        return dslFail(interp, "%s: '%s' holds %s: cannot store %s", command, name, heldType, givenType);
      case ENTRY_STORE_OUT_OF_RANGE:
        return dslFail(interp, "%s: '%s' must be 0 to 3", command, name);
      case ENTRY_STORE_NO_MEMORY:
        return dslFail(interp, "%s: not enough memory to store into '%s'", command, name);
      default:
        break;
    }
  }
  // Read and write meet here: after a store the script gets the text of what the register now
  // holds, not the text it passed in.
  if(convertRegisterToString((int16_t)regist, result, sizeof(result)) != DSL_TEXT_OK) {
    return dslFail(interp, "%s: the value of '%s' does not fit the %d-byte result", command, name, DSL_RESULT_LENGTH);
  }
  Jim_SetResultString(interp, result, -1);
  return JIM_OK;
}

int regCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv) {
  return registerCommand(interp, argc, argv, false);
}

int varCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv) {
  return registerCommand(interp, argc, argv, true);
}

int flagCmd(Jim_Interp *interp, int argc, Jim_Obj *const *argv) {
  if(argc < 2) {
    return dslFail(interp, "flag: missing flag argument");
  }
  if(argc > 3) {
    return dslFail(interp, "flag: wrong # args: expected 1 or 2, got %d", argc - 1);
  }
  const char *name = dslWordText(interp, argv[1], nullptr, "flag");
  if(name == nullptr) {
    return JIM_ERR;
  }
  uint16_t flag = 0;
  if(dslParseFlagArg(interp, name, &flag) != 0) {
    return JIM_ERR;
  }
  if(argc == 3) {
    const char *value = dslWordText(interp, argv[2], nullptr, "flag");
    if(value == nullptr) {
      return JIM_ERR;
    }
    // Starting from the first character makes an empty text fail. A sign is no digit either, so
    // "-1" is refused here and not by the range check.
    bool digits = (*value != 0);
    for(const char *p = value; *p != 0; p++) {
      digits = digits && (*p >= '0' && *p <= '9');
    }
    if(!digits) {
      return dslFail(interp, "flag: expected numeric value, got '%s'", value);
    }
    // Nine digits at most reach atol, and 999999999 fits even a 32-bit long. Longer texts become
    // -1, so "0000000001" is refused despite its value, and the message shows the text because no
    // number was computed.
    const long state = strlen(value) > 9 ? -1 : atol(value);
    if(state < 0) {
      return dslFail(interp, "flag: value must be 0 or 1, got %s", value);
    }
    if(state != 0 && state != 1) {
      return dslFail(interp, "flag: value must be 0 or 1, got %ld", state);
    }
    entryClearLastError();
    entrySetFlag(flag, state == 1);
  }
  Jim_SetResultString(interp, entryFlag(flag) ? "1" : "0", -1);
  return JIM_OK;
}
