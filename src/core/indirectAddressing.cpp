/*
 * Turns calculator register contents into operands. One function reads a number or a name from a
 * register and resolves it to a register, flag, label, menu or other parameter number, and the
 * other splits the decimal digits of X into a block start, count and destination. Both validate
 * before handing anything back, but they report failure differently: the first displays the error
 * itself and returns INDIRECT_ADDRESSING_ERROR, while the second displays nothing and returns an
 * error code. The local register checks depend on the current subroutine level, so the same input
 * can succeed at one level and fail at another.
 */
#include "core/indirectAddressing.h"

#include "core/decimalLayer.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/items.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/namedVariables.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/store.h"
#include "core/typeNames.h"
#include "display/display.h"
#include "core/programLabels.h"
#include "core/programState.h"

#include <cstdio>
#include <cstring>

#define LAST_INDIRECT_FLAG            224
#define LAST_INDIRECT_LABEL           123
#define LAST_LOCAL_FLAG_IN_KS_CODE    143
// Tighter than the register and flag bounds: a short integer reaches at most 180, where a real or
// long integer can hold 224. For labels the later common check still lowers the limit to 123.
#define MAX_INDIRECT_SHORT_INTEGER    180
#define LAST_KS_REGISTER              224

static void valueOutOfRange(calcRegister_t regist, const char *valueText) {
  char line[80];
  displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
  // snprintf cuts the text to fit, so a long integer with hundreds of digits cannot overrun the
  // 80-byte line.
  snprintf(line, sizeof(line), "register %d = %s:", regist, valueText);
  moreInfoOnError("In function indirectAddressing:", line, "this value is negative or too big!", nullptr);
}

// Works in stages: choose the upper bound, check that the indirection register exists, convert its
// content according to data type, then apply the range checks shared by all types. Numbers are
// accepted for everything except menus; strings only for registers, labels and menus. With
// tryAllocate set, resolving an unknown variable name may create that variable.
int16_t indirectAddressing(calcRegister_t regist, uint16_t parameterType, int16_t minValue, int16_t maxValue, bool tryAllocate) {
  printf("parameterType %u\n", parameterType);
  printf("currentNumberOfLocalFlags %u\n", currentSubroutineLevelData == nullptr ? 0u : (unsigned)currentSubroutineLevelData->numberOfLocalFlags);

  // maxValue counts only for parameter types not listed in the switch; registers, flags and labels
  // replace it. With 3 named variables the register bound is 258, so 256 to 258 address those
  // variables.
  int32_t bound = maxValue;
  switch(parameterType) {
    case INDPM_REGISTER: bound = 255 + numberOfNamedVariables; break;
    case INDPM_FLAG:     bound = LAST_INDIRECT_FLAG;           break;
    case INDPM_LABEL:    bound = LAST_INDIRECT_LABEL;          break;
    default:             break;
  }

  char line[120];
  if(regist >= FIRST_LOCAL_REGISTER && regist <= LAST_LOCAL_REGISTER && !isRegInRange(regist)) {
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    snprintf(line, sizeof(line), "local indirection register .%02d", regist - FIRST_LOCAL_REGISTER);
    moreInfoOnError("In function indirectAddressing:", line, "is not defined!", nullptr);
    return INDIRECT_ADDRESSING_ERROR;
  }
  // SAVED_REGISTER_X is accepted as a source even when isRegInRange rejects it.
  if(!isRegInRange(regist) && regist != SAVED_REGISTER_X) {
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    snprintf(line, sizeof(line), "indirection register %d", regist);
    moreInfoOnError("In function indirectAddressing:", line, "is not defined!", nullptr);
    return INDIRECT_ADDRESSING_ERROR;
  }

  const uint32_t type = getRegisterDataType(regist);
  int32_t value = 0;
  bool fromString = false;

  if(type == dtReal34 && parameterType != INDPM_MENU) {
    const real34_t *x = REGISTER_REAL34_DATA(regist);
    real34_t limit, c, zero;
    real34Zero(&zero);
    // The limit is exclusive and one above the bound, so a fraction on the last valid number still
    // passes: for bound 224, 224.9 is below 225, but 225 is refused.
    uInt32ToReal34(&limit, (uint32_t)(bound + 1));
    real34Compare(&c, x, &zero, &ctxtReal34);
    // A NaN makes the comparison result NaN and is rejected here. Minus zero compares equal to
    // zero and is accepted, while -0.5 is refused.
    const bool negative = real34IsNaN(&c) || (real34IsNegative(&c) && !real34IsZero(&c));
    real34Compare(&c, x, &limit, &ctxtReal34);
    const bool below = !real34IsNaN(&c) && real34IsNegative(&c) && !real34IsZero(&c);
    if(negative || !below) {
      char text[REAL34_STRING_LENGTH];
      valueOutOfRange(regist, real34ToString(x, text));
      return INDIRECT_ADDRESSING_ERROR;
    }
    real_t wide;
    bool unused;
    real34ToReal(x, &wide);
    value = (int32_t)realToUint32Pelmo(&wide, &unused);
  }
  else if(type == dtLongInteger && parameterType != INDPM_MENU) {
    longInteger_t lgInt;
    convertLongIntegerRegisterToLongInteger(regist, lgInt);
    // The sign is tested first, and only a value from 0 to bound gets through, so the later
    // narrowing to int32_t loses nothing.
    const bool fits = longIntegerIsPositiveOrZero(lgInt) && longIntegerCompareUInt(lgInt, (uint32_t)bound) <= 0;
    if(!fits) {
      char text[1100];
      longIntegerToAllocatedString(lgInt, text, sizeof(text));
      longIntegerFree(lgInt);
      valueOutOfRange(regist, text);
      return INDIRECT_ADDRESSING_ERROR;
    }
    value = (int32_t)mpz_get_ui(lgInt);
    longIntegerFree(lgInt);
  }
  else if(type == dtShortInteger && parameterType != INDPM_MENU) {
    uint16_t sign;
    uint64_t magnitude;
    convertShortIntegerRegisterToUInt64(regist, &sign, &magnitude);
    // A set sign with zero magnitude counts as plain zero and is accepted.
    if((sign != 0 && magnitude != 0) || magnitude > MAX_INDIRECT_SHORT_INTEGER) {
      char text[100];
      shortIntegerToDisplayString(regist, text, false, 0);
      valueOutOfRange(regist, text);
      return INDIRECT_ADDRESSING_ERROR;
    }
    value = (int32_t)magnitude;
  }
  else if(type == dtString && parameterType == INDPM_REGISTER) {
    const char *name = REGISTER_STRING_DATA(regist);
    const calcRegister_t found = tryAllocate ? findOrAllocateNamedVariable(name) : findNamedVariable(name);
    if(found == INVALID_VARIABLE) {
      // ERROR_ENTER_NEW_NAME is left in place, so the more specific error is not overwritten by
      // the undefined variable one.
      if(lastErrorCode != ERROR_ENTER_NEW_NAME) {
        displayCalcErrorMessage(ERROR_UNDEF_SOURCE_VAR, REGISTER_Z, REGISTER_X);
        snprintf(line, sizeof(line), "string '%s' is not a named variable - tryAllocate is %s", name, tryAllocate ? "true" : "false");
        moreInfoOnError("In function indirectAddressing:", line, nullptr, nullptr);
      }
      return INDIRECT_ADDRESSING_ERROR;
    }
    value = found;
    fromString = true;
  }
  else if(type == dtString && parameterType == INDPM_LABEL) {
    const char *name = REGISTER_STRING_DATA(regist);
    const calcRegister_t label = findNamedLabel(name);
    if(label == INVALID_VARIABLE) {
      displayCalcErrorMessage(ERROR_LABEL_NOT_FOUND, REGISTER_Z, REGISTER_X);
      snprintf(line, sizeof(line), "string '%s' is not a named label", name);
      moreInfoOnError("In function indirectAddressing:", line, nullptr, nullptr);
      return INDIRECT_ADDRESSING_ERROR;
    }
    value = label;
    fromString = true;
  }
  else if(type == dtString && parameterType == INDPM_MENU) {
    const char *name = REGISTER_STRING_DATA(regist);
    const int16_t menu = menuItemNamed(name);
    if(menu < 0) {
      displayCalcErrorMessage(ERROR_UNDEF_MENU, REGISTER_Z, REGISTER_X);
      snprintf(line, sizeof(line), "string '%s' is not a menu name", name);
      moreInfoOnError("In function indirectAddressing:", line, nullptr, nullptr);
      return INDIRECT_ADDRESSING_ERROR;
    }
    value = menu;
    fromString = true;
  }
  else {
    displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
    snprintf(line, sizeof(line), "register %d is %s:", regist, getRegisterDataTypeName(regist, true, false));
    moreInfoOnError("In function indirectAddressing:", line, "not suited for indirect addressing!", nullptr);
    return INDIRECT_ADDRESSING_ERROR;
  }

  // Names skip the upper limit because their number comes from a lookup, and bound was computed
  // before a variable could be allocated. The lower limit applies to them too.
  if(value < minValue || (!fromString && value > bound)) {
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    snprintf(line, sizeof(line), "value = %d! Should be from %d to %d.", (int)value, (int)minValue, (int)bound);
    moreInfoOnError("In function indirectAddressing:", line, nullptr, nullptr);
    return INDIRECT_ADDRESSING_ERROR;
  }

  if(parameterType == INDPM_REGISTER && !fromString) {
    // 225..255 name no register.
    if(value > LAST_KS_REGISTER && value < FIRST_NAMED_VARIABLE) {
      displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
      snprintf(line, sizeof(line), "value = %d names no register!", (int)value);
      moreInfoOnError("In function indirectAddressing:", line, nullptr, nullptr);
      return INDIRECT_ADDRESSING_ERROR;
    }
    if(value <= LAST_KS_REGISTER) {
      // Numeric input uses the keystroke code numbering and is converted here; variables found by
      // name, and numbers from FIRST_NAMED_VARIABLE up, are already final. The local register test
      // must follow the conversion, since FIRST_LOCAL_REGISTER belongs to the converted numbering.
      value = regKStoC((int16_t)value);
      // A local register that the current level does not have.
      if(value >= FIRST_LOCAL_REGISTER && !isRegInRange((calcRegister_t)value)) {
        displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
        snprintf(line, sizeof(line), "local register .%02d", (int)(value - FIRST_LOCAL_REGISTER));
        moreInfoOnError("In function indirectAddressing:", line, "is not defined!", nullptr);
        return INDIRECT_ADDRESSING_ERROR;
      }
    }
  }

  // Registers have more local codes than flags do. Flag 143 passes, but 144 up to
  // LAST_LOCAL_REGISTER_IN_KS_CODE is refused.
  if(parameterType == INDPM_FLAG && value > LAST_LOCAL_FLAG_IN_KS_CODE && value <= LAST_LOCAL_REGISTER_IN_KS_CODE) {
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    snprintf(line, sizeof(line), "local flag value = %d! Should be from %d to %d", (int)value, 112, LAST_LOCAL_FLAG_IN_KS_CODE);
    moreInfoOnError("In function indirectAddressing:", line, nullptr, nullptr);
    return INDIRECT_ADDRESSING_ERROR;
  }

  return (int16_t)value;
}

// Decodes X as sss.nnddd: 10.05020 gives start 10, count 5 and destination 20. s and n must be
// valid pointers; f and d may be null. A null f means a negative X is an error, and a null d means
// the destination digits are ignored. On error s, n and d stay 0, but f may already hold the sign.
uint8_t getRegParam(bool *f, uint16_t *s, uint16_t *n, uint16_t *d) {
  if(f != nullptr) {
    *f = false;
  }
  *s = 0;
  *n = 0;
  if(d != nullptr) {
    *d = 0;
  }
  if(getRegisterDataType(REGISTER_X) != dtReal34) {
    return ERROR_INVALID_DATA_TYPE_FOR_OP;
  }
  real_t x, integer, part, thousand, hundred;
  real34ToReal(REGISTER_REAL34_DATA(REGISTER_X), &x);
  if(realIsNaN(&x)) {
    return ERROR_OUT_OF_RANGE;
  }
  // The sign has to be read before it is stripped; the digit extraction below works on the
  // magnitude.
  const bool negative = realIsNegative(&x) && !realIsZero(&x);
  realSetPositiveSign(&x);
  uInt32ToReal(&thousand, 1000);
  realCompare(&part, &x, &thousand, &ctxtReal39);
  // Accepts only magnitudes strictly below 1000, which also turns away infinity and keeps the
  // 16-bit casts in range.
  if(!realIsNegative(&part) || realIsZero(&part)) {
    return ERROR_OUT_OF_RANGE;
  }
  if(f != nullptr) {
    *f = negative;
  }
  else if(negative) {
    return ERROR_OUT_OF_RANGE;
  }

  bool unused;
  uInt32ToReal(&hundred, 100);
  realToIntegralValue(&x, &integer, DEC_ROUND_DOWN, &ctxtReal39);
  const uint16_t first = (uint16_t)realToUint32Pelmo(&integer, &unused);
  // For 10.0502 this leaves 0.0502, times 100 is 5.02, so the count is 5; the remaining 0.02 times
  // 1000 gives destination 20. The arithmetic is decimal, so these digits come out exactly and
  // truncation does not drop one.
  realSubtract(&part, &x, &integer, &ctxtReal39);
  realMultiply(&part, &part, &hundred, &ctxtReal39);
  realToIntegralValue(&part, &integer, DEC_ROUND_DOWN, &ctxtReal39);
  uint16_t count = (uint16_t)realToUint32Pelmo(&integer, &unused);
  realSubtract(&part, &part, &integer, &ctxtReal39);
  realMultiply(&part, &part, &thousand, &ctxtReal39);
  realToIntegralValue(&part, &integer, DEC_ROUND_DOWN, &ctxtReal39);
  const uint16_t destination = (uint16_t)realToUint32Pelmo(&integer, &unused);

  // The block items work on R00..R99 only.
  if(first > 99) {
    return ERROR_OUT_OF_RANGE;
  }
  if(count == 0) {
    // No count means everything up to R99: start 10 gives 90. The check on first above guarantees
    // at least 1 and prevents wraparound.
    count = (uint16_t)(100 - first);
  }
  if(first + count > 100) {
    return ERROR_OUT_OF_RANGE;
  }
  // Uses the count after defaulting, so 10.00020 fails: 90 registers from 20 would end past R99.
  if(d != nullptr && (destination > 99 || destination + count > 100)) {
    return ERROR_OUT_OF_RANGE;
  }
  *s = first;
  *n = count;
  if(d != nullptr) {
    *d = destination;
  }
  return ERROR_NONE;
}
