// CLCVAR: the walk over the steps of the current program and the clearing
// of each register a step names.
//
// Rules of this file:
//  1. Only operands are cleared: registers and variables named by register
//     and comparison steps, and the pointers of indirect steps of every kind.
//  2. A named variable is cleared only once it exists (found or created):
//     a name that cannot be made is skipped.
#include "programming/clearProgramVariables.h"

#include "programming/manage.h"

#include "core/decimalLayer.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/items.h"
#include "core/itemNumbers.h"
#include "core/itemTable.h"
#include "core/longIntegerRegisters.h"
#include "core/namedVariables.h"
#include "core/programState.h"
#include "core/registers.h"
#include "mathematics/dateTime.h"

#include <cstdio>
#include <cstring>

static bool registerExists(calcRegister_t regist) {
  if(regist >= FIRST_LOCAL_REGISTER && regist <= LAST_LOCAL_REGISTER) {
    return currentLocalRegisters != nullptr && regist - FIRST_LOCAL_REGISTER < currentNumberOfLocalRegisters;
  }
  if(regist >= FIRST_NAMED_VARIABLE && regist < FIRST_RESERVED_VARIABLE) {
    return regist - FIRST_NAMED_VARIABLE < numberOfNamedVariables;
  }
  return regist >= 0 && regist <= REGISTER_W;
}

void clearVariable(calcRegister_t regist) {
  if(!registerExists(regist)) {
    return;
  }
  switch(getRegisterDataType(regist)) {
    case dtLongInteger:
      convertInt32ToLongIntegerRegister(0, regist);
      return;
    case dtReal34:
    case dtTime:
      real34Zero(REGISTER_REAL34_DATA(regist));
      return;
    case dtComplex34:
      real34Zero(REGISTER_REAL34_DATA(regist));
      real34Zero(REGISTER_REAL34_DATA(regist) + 1);
      return;
    case dtDate: {
      real34_t year, month, day, julianDay;
      int32ToReal34(&year, 0);
      int32ToReal34(&month, 1);
      int32ToReal34(&day, 1);
      composeJulianDay(&year, &month, &day, &julianDay);
      julianDayToInternalDate(&julianDay, REGISTER_REAL34_DATA(regist));
      return;
    }
    case dtString:
      reallocateRegister(regist, dtString, 1, amNone);
      if(lastErrorCode == ERROR_NONE) {
        REGISTER_STRING_DATA(regist)[0] = 0;
      }
      return;
    case dtReal34Matrix:
    case dtComplex34Matrix: {
      const matrixHeader_t *header = REGISTER_MATRIX_HEADER(regist);
      const uint32_t parts = getRegisterDataType(regist) == dtComplex34Matrix ? 2u : 1u;
      real34_t *elements = (real34_t *)(REGISTER_DATA(regist) + 1);
      const uint32_t count = (uint32_t)header->matrixRows * header->matrixColumns * parts;
      for(uint32_t i = 0; i < count; i++) {
        real34Zero(elements + i);
      }
      return;
    }
    case dtShortInteger:
      memset(REGISTER_DATA(regist), 0, sizeof(uint64_t));   // the base is the tag
      return;
    default:   // a configuration stays
      return;
  }
}

static void clearNamedVariable(const uint8_t *lengthByte) {
  getStringLabelOrVariableName(lengthByte);
  const calcRegister_t variable = findOrAllocateNamedVariable(tmpStringLabelOrVariableName);
  if(variable != INVALID_VARIABLE) {
    clearVariable(variable);
  }
}

// The pointer of an indirect parameter (register or named variable);
// false when the parameter is not indirect.
static bool clearPointer(const uint8_t *paramAddress) {
  if(paramAddress[0] == INDIRECT_REGISTER) {
    if(paramAddress[1] <= 224) {
      clearVariable(regKStoC(paramAddress[1]));
    }
    return true;
  }
  if(paramAddress[0] == INDIRECT_VARIABLE) {
    clearNamedVariable(paramAddress + 1);
    return true;
  }
  return false;
}

static void clearOperand(const uint8_t *paramAddress, uint16_t op, uint16_t paramMode) {
  const uint8_t p = paramAddress[0];
  switch(paramMode) {
    case PARAM_REGISTER:
    case PARAM_COMPARE:
      if(p <= 224) {
        clearVariable(regKStoC(p));
      }
      else if(p == STRING_LABEL_VARIABLE) {
        clearNamedVariable(paramAddress + 1);
      }
      else {
        clearPointer(paramAddress);   // 251 and 252 compare with 0 and 1
      }
      return;
    case PARAM_NUMBER_16:
      if(!isFunctionOldParam16(op)) {   // the old items hold a plain number
        clearPointer(paramAddress);
      }
      return;
    case PARAM_LABEL:
    case PARAM_FLAG:
    case PARAM_NUMBER_8:
    case PARAM_NUMBER_8_16:
    case PARAM_MENU:
      clearPointer(paramAddress);
      return;
    default:   // skips and shuffles hold no operand
      return;
  }
}

void fnClCVar(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  uint8_t *step = beginOfCurrentProgram;
  while(step != nullptr) {
    uint8_t *parameter;
    const uint16_t op = getOpAtStep(step, &parameter);
    if(op == END_MARKER_OPCODE || op == ITM_END || op >= LAST_ITEM) {
      return;
    }
    const uint16_t kind = getParamKind(op);
    switch(kind) {
      case PARAM_DISABLED: {
        char name[64];
        snprintf(name, sizeof(name), "%s", indexOfItems[op].itemCatalogName);
        displayCalcErrorMessage(ERROR_NON_PROGRAMMABLE_COMMAND, REGISTER_Z, REGISTER_X);
        moreInfoOnError("In function fnClCVar:", "non-programmable function", name, "appeared in the program!");
        return;
      }
      case PARAM_KEYG_KEYX: {
        // KEY n GTO/XEQ label: the key number, then the label of the
        // embedded GTO or XEQ.
        clearOperand(parameter, op, PARAM_NUMBER_8);
        uint8_t *second = countOpBytesOfItem(parameter, PARAM_NUMBER_8, op);
        if(second != nullptr && (second[0] == ITM_GTO || second[0] == ITM_XEQ)) {
          clearOperand(second + 1, second[0], PARAM_LABEL);
        }
        break;
      }
      case PARAM_NONE:
      case PARAM_DECLARE_LABEL:
      case PARAM_LITERAL:
      case PARAM_REM:
        break;
      default:
        clearOperand(parameter, op, kind);
        break;
    }
    step = findNextStep(step);
  }
}
