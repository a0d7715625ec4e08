/*
 * Brings registers back into the stack, as they are or combined with X by arithmetic, minimum or
 * maximum, and restores stack images and configurations. The operations on X keep X in L first and
 * borrow Y where a two-operand function needs it, so the former Y and L are read from
 * SAVED_REGISTER_Y and SAVED_REGISTER_L. In a running program these items fill the saved registers
 * themselves. Failures travel in lastErrorCode, which the loops test so that they stop at the
 * first error.
 */
#include "core/recall.h"
#include "core/entryState.h"
#include "core/programState.h"
#include "core/calculatorSettings.h"

#include "core/adjustResult.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/presentation.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/store.h"
#include "core/typeNames.h"
#include "core/keySettings.h"
#include "mathematics/randomNumbers.h"
#include "mathematics/comparisonTests.h"
#include "mathematics/dateTime.h"
#include "mathematics/division.h"
#include "mathematics/multiplication.h"
#include "mathematics/rounding.h"
#include "mathematics/shortIntegers.h"
#include "mathematics/subtraction.h"
#include "mathematics/stringFunctions.h"
#include "statistics/stats.h"

#include <cstdio>
#include <cstring>

static bool programIsRunning(void) {
  return programRunStop == PGM_RUNNING;
}

// The lettered registers under their reserved-variable numbers are the
// registers themselves.
static calcRegister_t resolved(calcRegister_t regist) {
  // The 1900 is the distance between the two number ranges and has to follow any renumbering of
  // either. Other numbers pass through unchanged.
  return (regist >= FIRST_RESERVED_VARIABLE && regist <= RESERVED_VARIABLE_W) ? (calcRegister_t)(regist - 1900) : regist;
}

// Cuts a short integer to the current word size, as the register may have been filled under a
// wider one. With 8 bits the mask is 0xFF, so 0x1FF becomes 0xFF. Other types are left alone.
static void maskShortIntegerIn(calcRegister_t regist) {
  if(getRegisterDataType(regist) == dtShortInteger) {
    *REGISTER_SHORT_INTEGER_DATA(regist) &= shortIntegerMask;
  }
}

void fnRecall(uint16_t regist) {
  const calcRegister_t r = resolved((calcRegister_t)regist);
  if(!regInRange(r)) {
    return;
  }
  // Stack registers need their own route: lifting the stack first, as below, would move the
  // content away from r before it is copied.
  if(r >= REGISTER_X && r <= topOfStack()) {
    recallStackRegister(r);
    return;
  }
  // With the flag clear the stack is not lifted and the recalled value replaces X.
  if(getSystemFlag(FLAG_ASLIFT)) {
    fnRollUp(NOPARAM);
  }
  copySourceRegisterToDestRegister(r, REGISTER_X);
  maskShortIntegerIn(REGISTER_X);
}

// Pushes the block from its highest register down, so that the first one ends up in X. For regist
// 10 and count 3, registers 12, 11 and 10 are pushed in that order, which leaves 10 in X, 11 in Y
// and 12 in Z. An error ends the loop, and values pushed before it stay.
static void recallBlock(calcRegister_t regist, int count, const char *function) {
  if(!storeRecallBlockFits(regist, count, function)) {
    return;
  }
  for(int i = count - 1; i >= 0 && lastErrorCode == ERROR_NONE; i--) {
    // Set again before each push, so that a value lifts the one before it instead of replacing it.
    setSystemFlag(FLAG_ASLIFT);
    recallStackRegister((calcRegister_t)(regist + i));
  }
}

void fn2Rcl(uint16_t regist) {
  recallBlock((calcRegister_t)regist, 2, "fn2Rcl");
}

void fn3Rcl(uint16_t regist) {
  recallBlock((calcRegister_t)regist, 3, "fn3Rcl");
}

void fnLastX(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  fnRecall(REGISTER_L);
}

// What the recall arithmetic and the recall of a minimum or maximum do before
// they work on X: resolve the register and keep X in L (in a program, the L
// they read from is kept first).
static bool prepareRecallOperation(calcRegister_t regist, calcRegister_t *r) {
  *r = resolved(regist);
  if(!regInRange(*r)) {
    return false;
  }
  // saveLastX() below overwrites L with X, so the old L has to be copied first. With 5 in X and 3
  // in L, adding L must use the 3, although L holds 5 by then.
  if(programIsRunning() && *r == REGISTER_L) {
    copySourceRegisterToDestRegister(REGISTER_L, SAVED_REGISTER_L);
    if(lastErrorCode != ERROR_NONE) {
      return false;
    }
  }
  return saveLastX();
}

// X = X (op) register; X goes to L.
static void recallArithmetic(calcRegister_t regist, const dyadicHandler_t table[NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS][NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS]) {
  calcRegister_t r;
  if(!prepareRecallOperation(regist, &r)) {
    return;
  }
  // Y is about to be used as the left operand, so a running program keeps its content here for the
  // copy back at the end.
  if(programIsRunning()) {
    copySourceRegisterToDestRegister(REGISTER_Y, SAVED_REGISTER_Y);
  }
  // The table functions work on Y and X in that order, so the old X becomes the left operand.
  // Subtracting a register that holds 2 from an X of 7 puts 7 in Y and 2 in X, and leaves 5.
  copySourceRegisterToDestRegister(REGISTER_X, REGISTER_Y);
  // Y and L both hold the old X by now, so when r is one of them its former value comes from the
  // saved copy.
  copySourceRegisterToDestRegister(r == REGISTER_Y ? SAVED_REGISTER_Y : (r == REGISTER_L ? SAVED_REGISTER_L : r), REGISTER_X);
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  maskShortIntegerIn(REGISTER_X);
  // The first index is the type of X, the right operand, and the second that of Y. Swapping them
  // would pick the handler of the mirrored pair.
  table[getRegisterDataType(REGISTER_X)][getRegisterDataType(REGISTER_Y)]();
  // Y was only borrowed. Its own content returns, so the operation uses up no stack level, and
  // adjustResult() gets false as for a monadic item.
  copySourceRegisterToDestRegister(SAVED_REGISTER_Y, REGISTER_Y);
  adjustResult(REGISTER_X, false, true, REGISTER_X, r, -1);
}

void fnRecallAdd(uint16_t regist) {
  recallArithmetic((calcRegister_t)regist, addition);
}

void fnRecallSub(uint16_t regist) {
  recallArithmetic((calcRegister_t)regist, subtraction);
}

void fnRecallMult(uint16_t regist) {
  recallArithmetic((calcRegister_t)regist, multiplication);
}

void fnRecallDiv(uint16_t regist) {
  recallArithmetic((calcRegister_t)regist, division);
}

static void recallMinMax(calcRegister_t regist, bool maximum) {
  calcRegister_t r;
  if(!prepareRecallOperation(regist, &r)) {
    return;
  }
  // L already holds X here, so comparing with it would compare X with itself; the former L is in
  // the saved copy.
  if(r == REGISTER_L) {
    r = SAVED_REGISTER_L;
  }
  registerMinMax(REGISTER_X, r, REGISTER_X, maximum);
}

void fnRecallMin(uint16_t regist) {
  recallMinMax((calcRegister_t)regist, false);
}

void fnRecallMax(uint16_t regist) {
  recallMinMax((calcRegister_t)regist, true);
}

// Whether every setting of the configuration is one the calculator can take.
static bool isConfigurationValid(const dtConfigDescriptor_t *config, const char **field) {
// The macro hides a return: the first failed check names its field and leaves the function, so
// later fields are not looked at.
#define CHECK(condition, name) if(!(condition)) { *field = name; return false; }
  CHECK(config->shortIntegerMode <= SIM_SIGNMT, "shortIntegerMode");
  // Zero and values above 64 must not pass, because fnRecallConfig() shifts a 64-bit value by this
  // size and by one less.
  CHECK(config->shortIntegerWordSize >= 1 && config->shortIntegerWordSize <= 64, "shortIntegerWordSize");
  CHECK(config->displayFormat <= DF_UN, "displayFormat");
  CHECK(config->displayFormatDigits <= 19, "displayFormatDigits");
  CHECK(config->gapItemLeft <= LAST_ITEM && config->gapItemRight <= LAST_ITEM && config->gapItemRadix <= LAST_ITEM, "gapItem");
  CHECK(config->currentAngularMode <= amMultPi, "currentAngularMode");
  CHECK(config->displayStack >= 1 && config->displayStack <= 4, "displayStack");
  CHECK(config->roundingMode <= RM_FLOOR, "roundingMode");
  CHECK(config->Input_Default == ID_OMBRI || config->Input_Default == ID_DP || config->Input_Default == ID_CPXDP || config->Input_Default == ID_LI, "Input_Default");
  CHECK(config->dispBase <= 1, "dispBase");
  CHECK(config->significantDigits <= 34, "significantDigits");
  CHECK(config->exponentLimit >= 99 && config->exponentLimit <= 6145, "exponentLimit");
  // Zero is accepted apart from the range, here and for lastIntegerBase below. A 5 fails here but
  // passes as a base.
  CHECK(config->exponentHideLimit == 0 || (config->exponentHideLimit >= 12 && config->exponentHideLimit <= 99), "exponentHideLimit");
  CHECK(config->lastIntegerBase == 0 || (config->lastIntegerBase >= 2 && config->lastIntegerBase <= 16), "lastIntegerBase");
  CHECK(config->timeDisplayFormatDigits <= 19, "timeDisplayFormatDigits");
  CHECK(config->bcdDisplaySign >= BCDu && config->bcdDisplaySign <= BCD10c, "bcdDisplaySign");
#undef CHECK
  return true;
}

// The settings recalled or refused: the next refresh draws the whole status
// bar.
static void statusBarInvalidated(void) {
  corePresentation()->statusBarInvalidated();
}

void fnRecallConfig(uint16_t regist) {
  const calcRegister_t r = resolved((calcRegister_t)regist);
  if(!regInRange(r)) {
    return;
  }
  // The type has to be known before the data is read, since the copy below takes a whole
  // dtConfigDescriptor_t from the register.
  if(getRegisterDataType(r) != dtConfig) {
    displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "data type %s cannot be used to recall a configuration!", getRegisterDataTypeName(r, false, false));
    moreInfoOnError("In function fnRecallConfig:", errorMessage, nullptr, nullptr);
    statusBarInvalidated();
    return;
  }
  // The checks run on a local copy, and no setting is assigned until all of them have passed.
  dtConfigDescriptor_t config;
  memcpy(&config, getRegisterDataPointer(r), sizeof(config));
  const char *field = "";
  if(!isConfigurationValid(&config, &field)) {
    displayCalcErrorMessage(ERROR_INVALID_CORRUPTED_DATA, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "the stored %s is not a valid setting!", field);
    moreInfoOnError("In function fnRecallConfig:", errorMessage, nullptr, nullptr);
    statusBarInvalidated();
    return;
  }
  shortIntegerMode           = config.shortIntegerMode;
  shortIntegerWordSize       = config.shortIntegerWordSize;
  displayFormat              = config.displayFormat;
  displayFormatDigits        = config.displayFormatDigits;
  gapItemLeft                = config.gapItemLeft;
  gapItemRight               = config.gapItemRight;
  gapItemRadix               = config.gapItemRadix;
  grpGroupingLeft            = config.grpGroupingLeft;
  grpGroupingGr1LeftOverflow = config.grpGroupingGr1LeftOverflow;
  grpGroupingGr1Left         = config.grpGroupingGr1Left;
  grpGroupingRight           = config.grpGroupingRight;
  currentAngularMode         = (uint8_t)config.currentAngularMode;
  lrSelection                = config.lrSelection;
  lrChosen                   = config.lrChosen;
  denMax                     = config.denMax;
  displayStack               = config.displayStack;
  firstGregorianDay          = config.firstGregorianDay;
  setRoundingMode(config.roundingMode);
  systemFlags0               = config.systemFlags0;
  systemFlags1               = config.systemFlags1;
  memcpy(kbd_usr, config.kbd_usr, sizeof(config.kbd_usr));
  Input_Default              = config.Input_Default;
  if(config.dispBase == 0) {
    dispBase = 0;   // a set base keeps the current one: the register holds only whether it is set
  }
  // The key is stored as plain bytes: func at the start, funcParam from offset 2 and the used flag
  // at index 18. The code that stores a configuration must keep the same layout.
  memcpy(&Norm_Key_00.func, config.Norm_Key_00, sizeof(Norm_Key_00.func));
  memcpy(Norm_Key_00.funcParam, config.Norm_Key_00 + 2, sizeof(Norm_Key_00.funcParam));
  Norm_Key_00.used           = config.Norm_Key_00[18] != 0;
  fractionDigits             = config.fractionDigits;
  IrFractionsCurrentStatus   = config.IrFractionsCurrentStatus;
  displayStackSHOIDISP       = config.displayStackSHOIDISP;
  bcdDisplaySign             = config.bcdDisplaySign;
  DRG_Cycling                = config.DRG_Cycling;
  DM_Cycling                 = config.DM_Cycling;
  LongPressM                 = config.LongPressM;
  LongPressF                 = config.LongPressF;
  lastDenominator            = config.lastDenominator;
  significantDigits          = config.significantDigits;
  // With both state and increment restored, the generator continues from the same point after each
  // recall of the same configuration and so repeats its sequence.
  pcg32_global.state         = config.randomState;
  pcg32_global.inc           = config.randomInc;
  exponentLimit              = config.exponentLimit;
  exponentHideLimit          = config.exponentHideLimit;
  lastIntegerBase            = config.lastIntegerBase;
  timeDisplayFormatDigits    = config.timeDisplayFormatDigits;

  // Mask and sign bit are derived from the word size and must be renewed whenever it changes. For
  // 16 bits they are 0xFFFF and 0x8000. A shift by 64 is undefined for a 64-bit value, hence the
  // separate case.
  shortIntegerMask    = shortIntegerWordSize == 64 ? ~(uint64_t)0 : (((uint64_t)1 << shortIntegerWordSize) - 1);
  shortIntegerSignBit = (uint64_t)1 << (shortIntegerWordSize - 1);
  statusBarInvalidated();
}

void fnRecallStack(uint16_t regist) {
  const calcRegister_t start = (calcRegister_t)regist;
  // The image covers as many registers as the stack has levels, so the same start register needs
  // room for four or eight, depending on the flag.
  const int size = getSystemFlag(FLAG_SSIZE8) ? 8 : 4;
  if(!stackImageFits(start, size, "RCLS", "fnRecallStack")) {
    return;
  }
  if(!saveLastX()) {
    return;
  }
  // The order is kept: with start 20, register 20 goes to X, 21 to Y and so on upwards.
  for(int i = 0; i < size && lastErrorCode == ERROR_NONE; i++) {
    copySourceRegisterToDestRegister((calcRegister_t)(start + i), (calcRegister_t)(REGISTER_X + i));
  }
  for(int i = 0; i < 4 && lastErrorCode == ERROR_NONE; i++) {
    adjustResult((calcRegister_t)(REGISTER_X + i), false, true, (calcRegister_t)(REGISTER_X + i), -1, -1);
  }
}

void fnRecallPlusSkip(uint16_t regist) {
  fnRecall(regist);
  // After a failed recall the program step that follows is not skipped.
  if(lastErrorCode == ERROR_NONE) {
    corePresentation()->nextStepSkipped();
  }
}

void fn42AlphaRecall(uint16_t regist) {
  const calcRegister_t r = resolved((calcRegister_t)regist);
  if(!regInRange(r)) {
    return;
  }
  if(getRegisterDataType(alphaRegister) != dtString) {
    displayCalcErrorMessage(ERROR_NO_STRING_IN_ALPHA_REGISTER, REGISTER_Z, REGISTER_T);
    return;
  }
  // X and Y are borrowed below to join the two texts by an addition, so a running program saves
  // both first.
  if(programIsRunning()) {
    copySourceRegisterToDestRegister(REGISTER_Y, SAVED_REGISTER_Y);
    copySourceRegisterToDestRegister(REGISTER_X, SAVED_REGISTER_X);
    if(lastErrorCode != ERROR_NONE) {
      return;
    }
  }
  const calcRegister_t alpha = alphaRegister;
  // The register and the alpha text may be X or Y themselves: read both first.
  copySourceRegisterToDestRegister(r, TEMP_REGISTER_1);
  if(lastErrorCode == ERROR_NONE) {
    copySourceRegisterToDestRegister(alpha, REGISTER_Y);
  }
  if(lastErrorCode == ERROR_NONE) {
    copySourceRegisterToDestRegister(TEMP_REGISTER_1, REGISTER_X);
  }
  if(lastErrorCode == ERROR_NONE) {
    maskShortIntegerIn(REGISTER_X);
    // Adding strings appends X to Y, which is why the alpha text went to Y: "AB" in alpha and "CD"
    // in the register give "ABCD".
    addition[getRegisterDataType(REGISTER_X)][getRegisterDataType(REGISTER_Y)]();
  }
  if(lastErrorCode == ERROR_NONE) {
    copySourceRegisterToDestRegister(REGISTER_X, alpha);
    if(lastErrorCode == ERROR_NONE) {
      truncateAlphaRegisterTo44Char();
    }
  }
  // The error is set aside so that the stack is put back whether or not the steps above succeeded.
  const uint8_t error = lastErrorCode;
  lastErrorCode = ERROR_NONE;
  // When the alpha text lives in Y, restoring Y would wipe out the new text; the same holds for X
  // below.
  if(alpha != REGISTER_Y) {
    copySourceRegisterToDestRegister(SAVED_REGISTER_Y, REGISTER_Y);
  }
  if(alpha != REGISTER_X) {
    copySourceRegisterToDestRegister(SAVED_REGISTER_X, REGISTER_X);
  }
  // An earlier error takes precedence over one raised while restoring. Without an earlier one, an
  // error from restoring stays in place.
  if(error != ERROR_NONE) {
    lastErrorCode = error;
  }
}
