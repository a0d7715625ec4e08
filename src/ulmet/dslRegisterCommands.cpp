// Script commands that read and write registers, variables and flags
// directly, without the dispatcher: no undo snapshot, no stack lift, no
// last X.
#include "ulmet/dslRegisterCommands.h"

#include "ulmet/dslLimits.h"
#include "ulmet/dslValues.h"

#include "core/decimalLayer.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/store.h"
#include "core/typeNames.h"

#include <cstdlib>
#include <cstring>

// The named reserved variables (ACC, PV, GRAMOD, ...) own fixed data blocks
// of their own type: a value is converted to that type or refused, as STO
// does, and never copied over the blocks as another type.
static int storeIntoReservedVariable(Jim_Interp *interp, calcRegister_t regist, const char *command, const char *name) {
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
      convertTimeRegisterToReal34Register(TEMP_REGISTER_1, TEMP_REGISTER_1);
      real34Copy(&value, REGISTER_REAL34_DATA(TEMP_REGISTER_1));
      break;
    case dtDate:
      convertDateRegisterToReal34Register(TEMP_REGISTER_1, TEMP_REGISTER_1);
      real34Copy(&value, REGISTER_REAL34_DATA(TEMP_REGISTER_1));
      break;
    case dtComplex34:
      if(real34IsZero(REGISTER_REAL34_DATA(TEMP_REGISTER_1) + 1)) {
        real34Copy(&value, REGISTER_REAL34_DATA(TEMP_REGISTER_1));
        break;
      }
      [[fallthrough]];
    default:
      return dslFail(interp, "%s: '%s' holds %s: cannot store %s", command, name,
                     getDataTypeName((uint16_t)getRegisterDataType(regist), true, false), getDataTypeName((uint16_t)sourceType, true, false));
  }

  if(getRegisterDataType(regist) == dtLongInteger) {
    // GRAMOD: the value truncated toward zero, 0 to 3.
    real34_t whole;
    real34ToIntegralValue(&whole, &value, &ctxtReal34, DEC_ROUND_DOWN);
    real_t working;
    real34ToReal(&whole, &working);
    bool error = true;
    const uint64_t mode = realToInt(&working, 3, DEC_ROUND_DOWN, &error);
    if(error || (real34IsNegative(&whole) && !real34IsZero(&whole))) {
      return dslFail(interp, "%s: '%s' must be 0 to 3", command, name);
    }
    dataBlock_t *data = REGISTER_DATA(regist);
    data->dataMaxLengthInBlocks = 2;
    memcpy(data + 1, &mode, sizeof(mode));
    return JIM_OK;
  }
  real34Copy(REGISTER_REAL34_DATA(regist), &value);
  return JIM_OK;
}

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
  if(!dslRegisterExists((calcRegister_t)regist)) {
    return dslFail(interp, isVariable ? "invalid variable: '%s'" : "invalid register: '%s'", name);
  }

  char result[DSL_RESULT_LENGTH];
  if(argc == 3) {
    int length = 0;
    const char *value = dslWordText(interp, argv[2], &length, command);
    if(value == nullptr) {
      return JIM_ERR;
    }
    lastErrorCode = ERROR_NONE;
    if(parseValueToTempRegister(interp, value, length, command) != 0) {
      return JIM_ERR;
    }
    if(convertRegisterToString(TEMP_REGISTER_1, result, sizeof(result)) != DSL_TEXT_OK) {
      return dslFail(interp, "%s: the value does not fit the %d-byte result", command, DSL_RESULT_LENGTH);
    }
    if(regist >= FIRST_NAMED_RESERVED_VARIABLE && regist <= LAST_RESERVED_VARIABLE) {
      if(storeIntoReservedVariable(interp, (calcRegister_t)regist, command, name) != JIM_OK) {
        return JIM_ERR;
      }
    }
    else {
      copySourceRegisterToDestRegister(TEMP_REGISTER_1, (calcRegister_t)regist);
      if(lastErrorCode != ERROR_NONE) {
        lastErrorCode = ERROR_NONE;
        return dslFail(interp, "%s: not enough memory to store into '%s'", command, name);
      }
      // As STO does: the sums follow what STATS holds now.
      statisticsAfterStore((calcRegister_t)regist, true);
    }
  }
  if(convertRegisterToString((calcRegister_t)regist, result, sizeof(result)) != DSL_TEXT_OK) {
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
    bool digits = (*value != 0);
    for(const char *p = value; *p != 0; p++) {
      digits = digits && (*p >= '0' && *p <= '9');
    }
    if(!digits) {
      return dslFail(interp, "flag: expected numeric value, got '%s'", value);
    }
    const long state = strlen(value) > 9 ? -1 : atol(value);
    if(state < 0) {
      return dslFail(interp, "flag: value must be 0 or 1, got %s", value);
    }
    if(state != 0 && state != 1) {
      return dslFail(interp, "flag: value must be 0 or 1, got %ld", state);
    }
    lastErrorCode = ERROR_NONE;
    if(flag & 0x8000) {
      if(state == 1) {
        setSystemFlag(flag);
      }
      else {
        clearSystemFlag(flag);
      }
    }
    else if(state == 1) {
      fnSetFlag(flag);
    }
    else {
      fnClearFlag(flag);
    }
  }
  Jim_SetResultString(interp, getFlag(flag) ? "1" : "0", -1);
  return JIM_OK;
}
