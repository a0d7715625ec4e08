/*
 * Writes X, the whole stack, the alpha text or the calculator settings into registers and
 * variables. Plain stores, register arithmetic and the minimum and maximum of named reserved
 * variables all meet in _storeValue, which brings X into the form the destination needs and makes
 * the graph follow a changed y limit. Failures travel through the shared lastErrorCode: one step
 * raises it and its caller reads it to decide whether to go on. X and Y double as workspaces here,
 * so TEMP_REGISTER_1 and the SAVED registers hold the user's values until they are copied back.
 */
#include "core/store.h"
#include "core/entryState.h"
#include "core/programState.h"
#include "core/calculatorSettings.h"

#include "core/adjustResult.h"
#include "core/decimalLayer.h"
#include "core/defines.h"
#include "core/charString.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/memory.h"
#include "core/namedVariables.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/keySettings.h"
#include "mathematics/randomNumbers.h"
#include "mathematics/comparisonTests.h"
#include "mathematics/dateTime.h"
#include "mathematics/division.h"
#include "mathematics/multiplication.h"
#include "mathematics/partsOfNumbers.h"
#include "mathematics/rounding.h"
#include "mathematics/shortIntegers.h"
#include "mathematics/subtraction.h"
#include "mathematics/stringFunctions.h"
#include "statistics/stats.h"

#include <cstdio>
#include <cstring>

int8_t PLOT_ZMY = 0;

// These two are the last numbers of the reserved range, so they pass through the real34 or plain
// copy path of storeConvertedValue before _storeValue compares against them.
#define RESERVED_VARIABLE_UP_Y   2046
#define RESERVED_VARIABLE_DOWN_Y 2047

static bool programIsRunning(void) {
  return programRunStop == PGM_RUNNING;
}

// Local registers exist only while currentLocalRegisters is set, and only as many as were
// allocated. With 5 allocated, FIRST_LOCAL_REGISTER + 4 is the last one defined.
static bool isLocalRegisterDefined(calcRegister_t regist) {
  return regist >= FIRST_LOCAL_REGISTER && regist <= LAST_LOCAL_REGISTER && currentLocalRegisters != nullptr
      && regist - FIRST_LOCAL_REGISTER < currentNumberOfLocalRegisters;
}

bool isRegInRange(calcRegister_t regist) {
  if(regist >= 0 && regist <= REGISTER_W) {
    return true;
  }
  if(regist == TEMP_REGISTER_1 || regist == TEMP_REGISTER_2_SAVED_STATS) {
    return true;
  }
  // This range is decided here for good: a number beyond the variables defined so far is rejected
  // at once. With 3 named variables, FIRST_NAMED_VARIABLE + 2 passes and + 3 does not.
  if(regist >= FIRST_NAMED_VARIABLE && regist <= LAST_NAMED_VARIABLE) {
    return regist - FIRST_NAMED_VARIABLE < numberOfNamedVariables;
  }
  // The spare entries 2026..2030 have no data of their own: writing one would
  // write the blocks of another variable.
  if(regist >= FIRST_RESERVED_VARIABLE && regist <= RESERVED_VARIABLE_W) {
    return true;
  }
  if(regist >= FIRST_NAMED_RESERVED_VARIABLE && regist <= LAST_RESERVED_VARIABLE) {
    return true;
  }
  return isLocalRegisterDefined(regist);
}

bool regInRange(calcRegister_t regist) {
  if(isRegInRange(regist)) {
    return true;
  }
  char line[40];
  displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
  snprintf(line, sizeof(line), "register %d", regist);
  moreInfoOnError("In function regInRange:", "generic", line, " is not defined!");
  return false;
}

// True means that writing is allowed. Numbers outside the reserved range also give true, even if
// no such register exists, so callers pair this test with regInRange.
bool _checkReadOnlyVariable(calcRegister_t regist) {
  if(regist < FIRST_RESERVED_VARIABLE || regist > LAST_RESERVED_VARIABLE) {
    return true;
  }
  // The index stays inside the table because the test above has let through only
  // FIRST_RESERVED_VARIABLE to LAST_RESERVED_VARIABLE.
  const reservedVariableHeader_t &variable = allReservedVariables[regist - FIRST_RESERVED_VARIABLE];
  if(!variable.header.readOnly) {
    return true;
  }
  char name[12] = {0}, line[40];
  // Byte 0 of the stored name is its length and the text starts at byte 1. The cap of 7 keeps the
  // copy inside name, whose zeroed remainder ends the string.
  const uint8_t length = (uint8_t)variable.reservedVariableName[0] > 7 ? 7 : (uint8_t)variable.reservedVariableName[0];
  memcpy(name, variable.reservedVariableName + 1, length);
  displayCalcErrorMessage(ERROR_WRITE_PROTECTED_VAR, REGISTER_Z, REGISTER_X);
  snprintf(line, sizeof(line), "reserved variable %s", name);
  moreInfoOnError("In function _checkReadOnlyVariable:", line, " is write-protected!", nullptr);
  return false;
}

// GRAMOD holds a long integer 0..3 in its fixed blocks: a length block of 2
// and one limb.
static void writeGraphModeInPlace(uint64_t value) {
  dataBlock_t *data = (dataBlock_t *)getRegisterDataPointer(RESERVED_VARIABLE_GRAMOD);
  // The length counts the blocks of the number itself, without this header block: one 8-byte limb
  // is 2 blocks of 4 bytes. It stays 2 even for the value 0.
  data->dataMaxLengthInBlocks = 2;
  data->unused = 0;
  memcpy(data + 1, &value, sizeof(value));
}

// Chooses between three ways to write: GRAMOD as a checked integer, other real34 named reserved
// variables as a converted real, and everything else as a plain copy with its type. The first two
// convert X itself, so X is parked in TEMP_REGISTER_1 beforehand and copied back after the write.
static void storeConvertedValue(calcRegister_t regist) {
  if(regist == RESERVED_VARIABLE_GRAMOD) {
    copySourceRegisterToDestRegister(REGISTER_X, TEMP_REGISTER_1);
    if(lastErrorCode != ERROR_NONE) {
      return;
    }
    fnLint(NOPARAM);
    if(lastErrorCode != ERROR_NONE) {
      return;
    }
    longInteger_t value;
    convertLongIntegerRegisterToLongInteger(REGISTER_X, value);
    // Accepts 0, 1, 2 and 3; -1 fails the sign test and 4 fails the comparison.
    const bool valid = longIntegerIsPositiveOrZero(value) && longIntegerCompareUInt(value, 3) <= 0;
    // mpz_get_ui ignores the sign, so -2 would read as 2. That is why the number is read only once
    // it is known to be valid, and before longIntegerFree releases it.
    const uint64_t mode = valid ? (uint64_t)mpz_get_ui(value) : 0;
    longIntegerFree(value);
    if(!valid) {
      displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
      moreInfoOnError("In function _storeValue:", "Invalid value for GRAMOD", nullptr, nullptr);
      return;
    }
    writeGraphModeInPlace(mode);
    copySourceRegisterToDestRegister(TEMP_REGISTER_1, REGISTER_X);
    return;
  }

  // The variables up to RESERVED_VARIABLE_W lie below this range and take the plain copy at the
  // end, which keeps the type of X.
  if(regist >= FIRST_NAMED_RESERVED_VARIABLE && regist <= LAST_RESERVED_VARIABLE
     && allReservedVariables[regist - FIRST_RESERVED_VARIABLE].header.dataType == dtReal34) {
    copySourceRegisterToDestRegister(REGISTER_X, TEMP_REGISTER_1);
    if(lastErrorCode != ERROR_NONE) {
      return;
    }
    fnToReal(NOPARAM);
    if(lastErrorCode != ERROR_NONE) {
      return;
    }
    // Only the bytes of the number are replaced. The variable keeps its header and its blocks,
    // which is why X must already be a real34 here.
    memcpy(getRegisterDataPointer(regist), REGISTER_REAL34_DATA(REGISTER_X), sizeof(real34_t));
    copySourceRegisterToDestRegister(TEMP_REGISTER_1, REGISTER_X);
    return;
  }

  copySourceRegisterToDestRegister(REGISTER_X, regist);
}

void _storeValue(calcRegister_t regist) {
  storeConvertedValue(regist);
  // The graph takes its y range from these variables once one is stored
  // (a refused value leaves the graph as it was).
  if(lastErrorCode == ERROR_NONE && (regist == RESERVED_VARIABLE_UP_Y || regist == RESERVED_VARIABLE_DOWN_Y)) {
    PLOT_ZMY = 18;
  }
}

// The statistical sums follow the named variable STATS: recomputed from a
// statistics matrix (two real columns), else cleared when clearOtherwise.
void statisticsAfterStore(calcRegister_t regist, bool clearOtherwise) {
  // The range test comes first, so the lookup by name runs only for numbers that can be a named
  // variable.
  if(regist < FIRST_NAMED_VARIABLE || regist > LAST_NAMED_VARIABLE || regist != findNamedVariable("STATS")) {
    return;
  }
  // Only the yes or no of isStatsMatrixN matters here; rows merely receives the count it delivers.
  uint16_t rows;
  if(isStatsMatrixN(&rows, regist)) {
    calcSigma(0);
  }
  else if(clearOtherwise && statisticalSumsPointer != nullptr) {
    clearStatisticalSums();
  }
}

void fnStore(uint16_t regist) {
  const calcRegister_t r = (calcRegister_t)regist;
  // Protection is tested before existence, so a protected variable reports
  // ERROR_WRITE_PROTECTED_VAR. Both tests raise their own error, and nothing is left to report
  // here.
  if(_checkReadOnlyVariable(r) && regInRange(r)) {
    _storeValue(r);
    if(lastErrorCode == ERROR_NONE) {
      statisticsAfterStore(r, true);
    }
  }
}

// The whole block must lie in one area, so it cannot run from the numbered registers into the
// stack. With count 3 the numbered starts are 0 to 97, and a start in the area from X on must
// leave two registers up to REGISTER_W.
static bool isStoRclBlock(calcRegister_t regist, int count) {
  if(regist >= 0 && regist <= 99 - (count - 1)) {
    return true;
  }
  if(regist >= REGISTER_X && regist <= REGISTER_W - (count - 1)) {
    return true;
  }
  // Testing the first and last register is enough, because the defined local registers are
  // consecutive.
  return isLocalRegisterDefined(regist) && isLocalRegisterDefined((calcRegister_t)(regist + count - 1));
}

bool storeRecallBlockFits(calcRegister_t regist, int count, const char *function) {
  if(isStoRclBlock(regist, count)) {
    return true;
  }
  char text[40], number[16];
  snprintf(text, sizeof(text), "In function %s:", function);
  snprintf(number, sizeof(number), "%04d", regist);
  displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
  moreInfoOnError(text, number, " is not defined!", nullptr);
  return false;
}

static void storeBlock(calcRegister_t regist, int count, const char *function) {
  if(!storeRecallBlockFits(regist, count, function)) {
    return;
  }
  setSystemFlag(FLAG_ASLIFT);
  // The value in X goes to the first register, Y to the next and, for a count of 3, Z to the one
  // after. The loop ends as soon as a copy raises an error.
  for(int i = 0; i < count && lastErrorCode == ERROR_NONE; i++) {
    copySourceRegisterToDestRegister((calcRegister_t)(REGISTER_X + i), (calcRegister_t)(regist + i));
  }
}

void fn2Sto(uint16_t regist) {
  storeBlock((calcRegister_t)regist, 2, "fn2Sto");
}

void fn3Sto(uint16_t regist) {
  storeBlock((calcRegister_t)regist, 3, "fn3Sto");
}

// register = register (op) X
static void storeArithmetic(calcRegister_t regist, const dyadicHandler_t table[NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS][NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS]) {
  if(!_checkReadOnlyVariable(regist) || !regInRange(regist)) {
    return;
  }
  // The copies are taken here only while a program runs. In the other case the restores below use
  // what SAVED_REGISTER_X and SAVED_REGISTER_Y already hold, so both must match the stack before
  // the call.
  if(programIsRunning()) {
    copySourceRegisterToDestRegister(REGISTER_Y, SAVED_REGISTER_Y);
    copySourceRegisterToDestRegister(REGISTER_X, SAVED_REGISTER_X);
    if(lastErrorCode != ERROR_NONE) {
      return;
    }
  }
  copySourceRegisterToDestRegister(regist, REGISTER_Y);
  if(lastErrorCode != ERROR_NONE) {
    copySourceRegisterToDestRegister(SAVED_REGISTER_Y, REGISTER_Y);
    return;
  }
  // Clears the bits outside shortIntegerMask before the operation sees them: with a mask of 0xFF,
  // a stored 0x1FF counts as 0xFF. Only the copy in Y changes, not the register.
  if(getRegisterDataType(REGISTER_Y) == dtShortInteger) {
    *REGISTER_SHORT_INTEGER_DATA(REGISTER_Y) &= shortIntegerMask;
  }
  // The first index is the type of X and the second the type of Y; swapping them would pick the
  // handler for the opposite pair of operands.
  table[getRegisterDataType(REGISTER_X)][getRegisterDataType(REGISTER_Y)]();
  // Y must come back before the store. If the destination is Y itself, restoring it afterwards
  // would overwrite the new result.
  copySourceRegisterToDestRegister(SAVED_REGISTER_Y, REGISTER_Y);
  if(lastErrorCode == ERROR_NONE) {
    _storeValue(regist);
  }
  // When the destination is X, the result has to stay there. Otherwise the user's X returns, also
  // after an operation that failed.
  if(regist != REGISTER_X && regist != RESERVED_VARIABLE_X) {
    copySourceRegisterToDestRegister(SAVED_REGISTER_X, REGISTER_X);
  }
  adjustResult(REGISTER_X, false, true, REGISTER_X, regist, -1);
  if(lastErrorCode == ERROR_NONE) {
    // With false, a STATS that is no statistics matrix leaves the sums alone, whereas fnStore has
    // them cleared.
    statisticsAfterStore(regist, false);
  }
}

void fnStoreAdd(uint16_t regist) {
  storeArithmetic((calcRegister_t)regist, addition);
}

void fnStoreSub(uint16_t regist) {
  storeArithmetic((calcRegister_t)regist, subtraction);
}

void fnStoreMult(uint16_t regist) {
  storeArithmetic((calcRegister_t)regist, multiplication);
}

void fnStoreDiv(uint16_t regist) {
  storeArithmetic((calcRegister_t)regist, division);
}

static void storeMinMax(calcRegister_t regist, bool maximum) {
  if(!_checkReadOnlyVariable(regist) || !regInRange(regist)) {
    return;
  }
  copySourceRegisterToDestRegister(REGISTER_X, SAVED_REGISTER_X);
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  if(regist >= FIRST_NAMED_RESERVED_VARIABLE && regist <= LAST_RESERVED_VARIABLE) {
    // A reserved variable takes its new value through the conversions of STO.
    int8_t comparison = 0;
    if(!registerCmp(REGISTER_X, regist, &comparison)) {
      registerMinMax(REGISTER_X, regist, REGISTER_X, maximum);  // raises the type error
      return;
    }
    // The comparison is strict, so equal values cause no write. With 5 in X and 3 in the variable,
    // the maximum stores 5 and the minimum leaves 3.
    if(maximum ? comparison > 0 : comparison < 0) {
      _storeValue(regist);
    }
  }
  else {
    // An ordinary register can take a value of another type or size, so registerMinMax writes its
    // result straight into it.
    registerMinMax(REGISTER_X, regist, regist, maximum);
  }
  copySourceRegisterToDestRegister(SAVED_REGISTER_X, REGISTER_X);
}

void fnStoreMin(uint16_t regist) {
  storeMinMax((calcRegister_t)regist, false);
}

void fnStoreMax(uint16_t regist) {
  storeMinMax((calcRegister_t)regist, true);
}

// Collects the settings in a local image and copies it into the register in one piece at the end.
// A new setting needs a field in dtConfigDescriptor_t, whose size and offsets are fixed by
// static_assert.
void fnStoreConfig(uint16_t regist) {
  const calcRegister_t r = (calcRegister_t)regist;
  // A configuration is 210 blocks of its own: never the snapshot registers
  // nor a reserved variable, whose storage is fixed.
  if(!isRegInRange(r) || (r >= FIRST_RESERVED_VARIABLE && r <= LAST_RESERVED_VARIABLE)) {
    char line[40];
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    snprintf(line, sizeof(line), "register %d", r);
    moreInfoOnError("In function fnStoreConfig:", line, "cannot hold a configuration!", nullptr);
    return;
  }
  reallocateRegister(r, dtConfig, 0, amNone);
  if(lastErrorCode != ERROR_NONE || getRegisterDataType(r) != dtConfig) {
    return;
  }
  dtConfigDescriptor_t config;
  // Zeroing first gives the padding and the compatibility fields not set below a fixed value.
  // Without it, stray stack bytes would end up in the saved image.
  memset(&config, 0, sizeof(config));
  config.shortIntegerMode           = shortIntegerMode;
  config.shortIntegerWordSize       = shortIntegerWordSize;
  config.displayFormat              = displayFormat;
  config.displayFormatDigits        = displayFormatDigits;
  config.gapItemLeft                = gapItemLeft;
  config.gapItemRight               = gapItemRight;
  config.gapItemRadix               = gapItemRadix;
  config.grpGroupingLeft            = grpGroupingLeft;
  config.grpGroupingGr1LeftOverflow = grpGroupingGr1LeftOverflow;
  config.grpGroupingGr1Left         = grpGroupingGr1Left;
  config.grpGroupingRight           = grpGroupingRight;
  config.currentAngularMode         = currentAngularMode;
  config.lrSelection                = lrSelection;
  config.lrChosen                   = lrChosen;
  config.denMax                     = denMax;
  config.displayStack               = displayStack;
  config.firstGregorianDay          = firstGregorianDay;
  config.roundingMode               = roundingMode;
  config.systemFlags0               = systemFlags0;
  config.systemFlags1               = systemFlags1;
  static_assert(sizeof(kbd_usr) == sizeof(config.kbd_usr));
  memcpy(config.kbd_usr, kbd_usr, sizeof(config.kbd_usr));
  config.Input_Default              = Input_Default;
  config.dispBase                   = dispBase != 0 ? 1 : 0;
  config.compatibility_float1       = 0x3DCCCCCDu;
  config.compatibility_float2       = 0x3E4CCCCDu;
  // The parts take 2 + 16 + 1 = 19 of the 20 bytes: the function at offset 0, its parameter at 2
  // and the used mark at 18.
  static_assert(sizeof(Norm_Key_00.func) + sizeof(Norm_Key_00.funcParam) + 1 < sizeof(config.Norm_Key_00));
  memcpy(config.Norm_Key_00, &Norm_Key_00.func, sizeof(Norm_Key_00.func));
  memcpy(config.Norm_Key_00 + 2, Norm_Key_00.funcParam, sizeof(Norm_Key_00.funcParam));
  config.Norm_Key_00[18]            = Norm_Key_00.used ? 1 : 0;
  config.fractionDigits             = fractionDigits;
  config.IrFractionsCurrentStatus   = IrFractionsCurrentStatus;
  config.displayStackSHOIDISP       = displayStackSHOIDISP;
  config.bcdDisplaySign             = bcdDisplaySign;
  config.DRG_Cycling                = DRG_Cycling;
  config.DM_Cycling                 = DM_Cycling;
  config.LongPressM                 = LongPressM;
  config.LongPressF                 = LongPressF;
  config.lastDenominator            = lastDenominator;
  config.significantDigits          = significantDigits;
  // Both words are needed to continue the same random sequence, since in a PCG generator the
  // increment selects the stream and the state the position in it.
  config.randomState                = pcg32_global.state;
  config.randomInc                  = pcg32_global.inc;
  config.exponentLimit              = exponentLimit;
  config.exponentHideLimit          = exponentHideLimit;
  config.lastIntegerBase            = lastIntegerBase;
  config.timeDisplayFormatDigits    = timeDisplayFormatDigits;
  memcpy(getRegisterDataPointer(r), &config, sizeof(config));
}

bool stackImageFits(calcRegister_t start, int size, const char *item, const char *function) {
  char text[40];
  snprintf(text, sizeof(text), "In function %s:", function);
  if(start >= 0 && start < 100) {
    if(start + size >= 100) {
      displayCalcErrorMessage(ERROR_STACK_CLASH, REGISTER_Z, REGISTER_X);
      snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "Cannot execute %s, destination register would overlap the stack: %d", item, start);
      moreInfoOnError(text, errorMessage, nullptr, nullptr);
      return false;
    }
    return true;
  }
  // Local registers have no stack behind them to collide with, so it is enough that the first and
  // the last level land on defined ones.
  if(isLocalRegisterDefined(start) && isLocalRegisterDefined((calcRegister_t)(start + size - 1))) {
    return true;
  }
  displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
  snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "Cannot execute %s, destination register is out of range: %d", item, start);
  moreInfoOnError(text, errorMessage, nullptr, nullptr);
  return false;
}

void fnStoreStack(uint16_t regist) {
  const calcRegister_t start = (calcRegister_t)regist;
  // The image has as many levels as the stack has now. With 8 levels and start 10, X goes to
  // register 10 and the top level to 17.
  const int size = getSystemFlag(FLAG_SSIZE8) ? 8 : 4;
  if(!stackImageFits(start, size, "STOS", "fnStoreStack")) {
    return;
  }
  for(int i = 0; i < size && lastErrorCode == ERROR_NONE; i++) {
    copySourceRegisterToDestRegister((calcRegister_t)(REGISTER_X + i), (calcRegister_t)(start + i));
  }
}

void fn42AlphaStore(uint16_t regist) {
  const calcRegister_t r = (calcRegister_t)regist;
  if(!regInRange(r)) {
    return;
  }
  if(r >= FIRST_NAMED_RESERVED_VARIABLE && r <= LAST_RESERVED_VARIABLE) {
    // their fixed blocks hold numbers only
    displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fn42AlphaStore:", "a reserved variable cannot hold a string", nullptr, nullptr);
    return;
  }
  if(getRegisterDataType(alphaRegister) != dtString) {
    displayCalcErrorMessage(ERROR_NO_STRING_IN_ALPHA_REGISTER, REGISTER_Z, REGISTER_T);
    return;
  }
  // Six bytes of text and a closing zero. The text is gathered here before the register is
  // reallocated, because the destination may be alphaRegister itself, whose string would then be
  // replaced.
  char text[7] = {0};
  const char *alpha = REGISTER_STRING_DATA(alphaRegister);
  // Always stands at the end of the last whole glyph taken. If glyphs end at bytes 1, 3, 5 and 7,
  // it stops at 5 and the glyph that would be cut in half is left out.
  int16_t end = 0;
  // whole glyphs within the first six bytes
  while(alpha[end] != 0 && stringNextGlyph(alpha, end) <= 6) {
    end = stringNextGlyph(alpha, end);
  }
  memcpy(text, alpha, (size_t)end);
  reallocateRegister(r, dtString, (uint16_t)TO_BLOCKS(7), amNone);
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  // Copies all 7 bytes, so a shorter text brings its closing zero along from the zeroed buffer.
  memcpy(REGISTER_STRING_DATA(r), text, sizeof(text));
}
