/*
 * Carries outside values into registers and, in convert_to_double, back out. The text pushes set
 * FLAG_ASLIFT first so that liftStack really lifts, write X only if no error is set afterwards,
 * and set the flag again so that the next entry lifts too. Doubles take the same path as decimal
 * text.
 */
#include "core/valuePushing.h"

#include "core/decimalLayer.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/registers.h"
#include "core/stack.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

void fnStrtoReg(const char *text, calcRegister_t regist) {
  const uint16_t blocks = (uint16_t)TO_BLOCKS(strlen(text) + 1);
  reallocateRegister(regist, dtString, blocks, amNone);
  // Copies only if the register really got the type and size asked for; otherwise the text could
  // overrun its old data.
  if(getRegisterDataType(regist) == dtString && getRegisterMaxDataLengthInBlocks(regist) == blocks) {
    memcpy(REGISTER_STRING_DATA(regist), text, strlen(text) + 1);
  }
}

void fnStrtoX(const char *text) {
  setSystemFlag(FLAG_ASLIFT);
  liftStack();
  if(lastErrorCode == ERROR_NONE) {
    fnStrtoReg(text, REGISTER_X);
  }
  setSystemFlag(FLAG_ASLIFT);
}

void fnStrInputReal34(const char *text) {
  setSystemFlag(FLAG_ASLIFT);
  liftStack();
  if(lastErrorCode == ERROR_NONE) {
    // Writes straight into X without reallocating it, so it relies on liftStack leaving a real34
    // there.
    stringToReal34(REGISTER_REAL34_DATA(REGISTER_X), text, &ctxtReal34);
  }
  setSystemFlag(FLAG_ASLIFT);
}

void fnStrInputLongint(const char *text) {
  setSystemFlag(FLAG_ASLIFT);
  liftStack();
  if(lastErrorCode == ERROR_NONE) {
    longInteger_t value;
    longIntegerInit(value);
    stringToLongInteger(text[0] == '+' ? text + 1 : text, 10, value);
    convertLongIntegerToLongIntegerRegister(value, REGISTER_X);
    longIntegerFree(value);
  }
  setSystemFlag(FLAG_ASLIFT);
}

void doubleToXRegisterReal34(double x) {
  char text[40];
  // Seventeen significant digits identify a double: 0.1 becomes 1.0000000000000001e-01.
  snprintf(text, sizeof(text), "%.16e", x);
  fnStrInputReal34(text);
}

void fnIntInputLongint(int32_t value) {
  liftStack();
  if(lastErrorCode == ERROR_NONE) {
    // Widened before negating, because 2147483648, the magnitude of the lowest int32_t, does not
    // fit in 32 bits.
    uInt64ToLongIntegerRegister((uint64_t)(value < 0 ? -(int64_t)value : value), value < 0, REGISTER_X);
  }
  setSystemFlag(FLAG_ASLIFT);
}

double convert_to_double(calcRegister_t regist) {
  char text[TMP_STR_LENGTH];
  switch(getRegisterDataType(regist)) {
    case dtLongInteger: {
      longInteger_t value;
      convertLongIntegerRegisterToLongInteger(regist, value);
      // The 2 covers a sign and the terminator; longer numbers become infinity.
      if(longIntegerBase10Digits(value) + 2 < sizeof(text)) {
        longIntegerToString(value, 10, text);
      }
      else {
        snprintf(text, sizeof(text), "%s", longIntegerIsNegative(value) ? "-inf" : "inf");
      }
      longIntegerFree(value);
      break;
    }
    case dtReal34:
      real34ToString(REGISTER_REAL34_DATA(regist), text);
      break;
    default:
      return 0;
  }
  // Single precision rounds 16777217 to 16777216.
  return (double)strtof(text, nullptr);
}
