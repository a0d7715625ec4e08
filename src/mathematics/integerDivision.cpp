/*
 * Divides or reduces the numbers in registers Y and X and leaves the result in X, with the
 * remainder of IDIVR in Y. IDIV and IDIVR pick a handler from a table indexed by both register
 * types, while MOD, RMD, GCD and LCM pass their handlers to the common dyadic dispatcher. The
 * division and remainder handlers first refuse a zero divisor, then read both operands into
 * locals, and only then write registers, because results overwrite operands. Handlers return
 * nothing; a failure is raised as a calculator error.
 */
#include "mathematics/integerDivision.h"

#include "core/adjustResult.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/processFunctions.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/typeNames.h"
#include "mathematics/longIntegerArithmetic.h"
#include "mathematics/shortIntegers.h"
#include "mathematics/trigonometryKernels.h"

#include <cstdio>

namespace {

// The type of Y as the zero-divisor texts name it.
const char *dividendName(void) {
  switch(getRegisterDataType(REGISTER_Y)) {
    case dtLongInteger:  return "a long integer";
    case dtShortInteger: return "a short integer";
    default:             return "a real34";
  }
}

// A zero divisor in X (also -0 of a short integer) raises the domain error.
bool divisorIsZero(const char *function, const char *item) {
  bool zero = false;
  switch(getRegisterDataType(REGISTER_X)) {
    case dtLongInteger: {
      longInteger_t x;
      convertLongIntegerRegisterToLongInteger(REGISTER_X, x);
      zero = longIntegerIsZero(x);
      longIntegerFree(x);
      break;
    }
    case dtShortInteger: {
      uint16_t sign;
      uint64_t magnitude;
      convertShortIntegerRegisterToUInt64(REGISTER_X, &sign, &magnitude);
      zero = magnitude == 0;
      break;
    }
    case dtReal34:
      zero = real34IsZero(REGISTER_REAL34_DATA(REGISTER_X));
      break;
    // Types other than these three leave zero false and raise nothing here.
    default:
      break;
  }
  if(zero) {
    displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
    char header[48];
    snprintf(header, sizeof(header), "In function %s:", function);
    // For a real Y and the item IDIV this gives "cannot IDIV a real34 by 0".
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "cannot %s %s by 0", item, dividendName());
    moreInfoOnError(header, errorMessage, nullptr, nullptr);
  }
  return zero;
}

// Raises the type error and names both operand types, Y on the first text line and X on the
// second.
void typeError(const char *function, const char *item) {
  displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
  char yText[64], xText[64];
  snprintf(yText, sizeof(yText), "cannot %s %s", item, getRegisterDataTypeName(REGISTER_Y, true, false));
  snprintf(xText, sizeof(xText), "by %s", getRegisterDataTypeName(REGISTER_X, true, false));
  moreInfoOnError(function, yText, xText, nullptr);
}

// Y and X as long integers (short integers by their signed value).
bool readIntegers(longInteger_t y, longInteger_t x) {
  // After true the caller owns y and x and must free both. After false everything is already
  // freed, so the caller just returns; when Y fails, x has not been touched.
  if(!getRegisterAsLongInt(REGISTER_Y, y, nullptr)) {
    longIntegerFree(y);
    return false;
  }
  if(!getRegisterAsLongInt(REGISTER_X, x, nullptr)) {
    longIntegerFree(x);
    longIntegerFree(y);
    return false;
  }
  return true;
}

bool readReals(real_t *y, real_t *x) {
  // X is not read once Y has failed, so a single failed read ends the attempt.
  return getRegisterAsReal(REGISTER_Y, y) && getRegisterAsReal(REGISTER_X, x);
}

// The truncated quotient of two reals as a long integer in X; an infinite or
// NaN quotient and one beyond the long-integer bound are refused.
bool realQuotientToX(real_t *quotient, const char *function) {
  // This test comes before the size check, so an infinite quotient counts as a domain error and
  // not as an overflow.
  if(realIsSpecial(quotient)) {
    displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
    moreInfoOnError(function, "the quotient is not a finite number", nullptr, nullptr);
    return false;
  }
  if(!realFitsLongInteger(quotient)) {
    displayCalcErrorMessage(realIsNegative(quotient) ? ERROR_OVERFLOW_MINUS_INF : ERROR_OVERFLOW_PLUS_INF, REGISTER_Z, REGISTER_X);
    moreInfoOnError(function, "the quotient exceeds the long-integer bound", nullptr, nullptr);
    return false;
  }
  // DEC_ROUND_DOWN rounds towards zero, so -2.5 would become -2.
  convertRealToLongIntegerRegister(quotient, REGISTER_X, DEC_ROUND_DOWN);
  return true;
}

// Computes quotient and remainder with one GMP division and chooses the result types from the
// operand types. Short by short in IDIVR gives two short integers; otherwise the quotient is a
// long integer and the remainder takes the type of Y.
void integerQuotient(const char *function, bool withRemainder) {
  if(divisorIsZero(function, withRemainder ? "IDIVR" : "IDIV")) {
    return;
  }
  // Types and base are taken now, because writing the quotient to X and the remainder to Y
  // replaces them.
  const uint32_t yType = getRegisterDataType(REGISTER_Y);
  const uint32_t yBase = getRegisterTag(REGISTER_Y);
  const bool xShort = getRegisterDataType(REGISTER_X) == dtShortInteger;
  longInteger_t y, x, q, r;
  if(!readIntegers(y, x)) {
    return;
  }
  longIntegerInit(q);
  longIntegerInit(r);
  // The quotient is truncated towards zero and the remainder has the sign of y: -7 by 2 gives q =
  // -3 and r = -1.
  mpz_tdiv_qr(q, r, y, x);
  if(!withRemainder) {
    convertLongIntegerToLongIntegerRegister(q, REGISTER_X);
  }
  else if(yType == dtShortInteger && xShort) {
    convertLongIntegerToShortIntegerRegister(q, yBase, REGISTER_X);
    convertLongIntegerToShortIntegerRegister(r, yBase, REGISTER_Y);
  }
  else {
    convertLongIntegerToLongIntegerRegister(q, REGISTER_X);
    if(yType == dtShortInteger) {
      // The magnitude of the remainder never exceeds that of y, so it goes back into the type and
      // base that Y had.
      convertLongIntegerToShortIntegerRegister(r, yBase, REGISTER_Y);
    }
    else {
      convertLongIntegerToLongIntegerRegister(r, REGISTER_Y);
    }
  }
  longIntegerFree(r);
  longIntegerFree(q);
  longIntegerFree(x);
  longIntegerFree(y);
}

// Divides when at least one operand is a real: the quotient is truncated and stored in X as a long
// integer, and the remainder, if wanted, is stored in Y as a real.
void realQuotient(const char *function, bool withRemainder) {
  if(divisorIsZero(function, withRemainder ? "IDIVR" : "IDIV")) {
    return;
  }
  real_t y, x, q;
  if(!readReals(&y, &x)) {
    return;
  }
  realDivide(&q, &y, &x, &ctxtReal39);
  realToIntegralValue(&q, &q, DEC_ROUND_DOWN, &ctxtReal39);
  // A refused quotient ends the work here, so Y keeps its operand when X could not be written.
  if(!realQuotientToX(&q, function) || !withRemainder) {
    return;
  }
  real_t r;
  // The remainder is computed from the operands themselves and not as y - q·x, so the rounding of
  // q does not enter it.
  Kavlo_Mod(&y, &x, &r, &ctxtReal39);
  convertRealToResultRegister(&r, REGISTER_Y, amNone);
}

// Each line using these macros defines one parameterless handler whose own name, turned into text
// by #name, appears in the error messages.
#define INTEGER_HANDLER(name, withRemainder) \
  void name(void) { integerQuotient(#name, withRemainder); }
#define REAL_HANDLER(name, withRemainder) \
  void name(void) { realQuotient(#name, withRemainder); }

// Works on the raw 64-bit words and gives a short integer, unlike the other integer cells of IDIV,
// which give a long integer.
void idivShoIShoI(void) {
  if(divisorIsZero("idivShoIShoI", "IDIV")) {
    return;
  }
  const uint64_t y = *REGISTER_SHORT_INTEGER_DATA(REGISTER_Y);
  const uint64_t x = *REGISTER_SHORT_INTEGER_DATA(REGISTER_X);
  *REGISTER_SHORT_INTEGER_DATA(REGISTER_X) = Kavlo_intDivide(y, x);
  // X still carries the base of the divisor; the quotient is to be shown in the base of the
  // dividend.
  setRegisterTag(REGISTER_X, getRegisterTag(REGISTER_Y));
}
// IDIV has no short-by-short line here because idivShoIShoI fills that cell, whereas IDIVR takes
// all four integer pairs from the macro.
INTEGER_HANDLER(idivLonILonI, false)
INTEGER_HANDLER(idivLonIShoI, false)
INTEGER_HANDLER(idivShoILonI, false)
REAL_HANDLER(idivLonIReal, false)
REAL_HANDLER(idivRealLonI, false)
REAL_HANDLER(idivShoIReal, false)
REAL_HANDLER(idivRealShoI, false)
REAL_HANDLER(idivRealReal, false)

INTEGER_HANDLER(idivrShoIShoI, true)
INTEGER_HANDLER(idivrLonILonI, true)
INTEGER_HANDLER(idivrLonIShoI, true)
INTEGER_HANDLER(idivrShoILonI, true)
REAL_HANDLER(idivrLonIReal, true)
REAL_HANDLER(idivrRealLonI, true)
REAL_HANDLER(idivrShoIReal, true)
REAL_HANDLER(idivrRealShoI, true)
REAL_HANDLER(idivrRealReal, true)

typedef integerDivisionHandler_t handlerTable_t[NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS][NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS];

// The nine cells of integers and reals; every other cell is the type error.
// Handlers are named Y first, the table is indexed by X first.
struct divisionTable_t {
  handlerTable_t cells;
  // Fills the whole table with the error handler first and then overwrites the nine valid cells,
  // so no cell stays null and a lookup needs no test.
  constexpr divisionTable_t(integerDivisionHandler_t error, const integerDivisionHandler_t byYx[3][3]) : cells{} {
    // This order must match the rows and columns of idivByYx and idivrByYx.
    const uint32_t types[3] = {dtLongInteger, dtReal34, dtShortInteger};
    for(auto &row : cells) {
      for(auto &cell : row) {
        cell = error;
      }
    }
    for(int yi = 0; yi < 3; yi++) {
      for(int xi = 0; xi < 3; xi++) {
        // The indices swap here: byYx[0][2], a long integer Y with a short integer X, goes to
        // cells[dtShortInteger][dtLongInteger].
        cells[types[xi]][types[yi]] = byYx[yi][xi];
      }
    }
  }
};

// Rows give the type of Y and columns that of X, both in the order long integer, real34, short
// integer.
constexpr integerDivisionHandler_t idivByYx[3][3] = {
  {idivLonILonI, idivLonIReal, idivLonIShoI},
  {idivRealLonI, idivRealReal, idivRealShoI},
  {idivShoILonI, idivShoIReal, idivShoIShoI},
};
constexpr integerDivisionHandler_t idivrByYx[3][3] = {
  {idivrLonILonI, idivrLonIReal, idivrLonIShoI},
  {idivrRealLonI, idivrRealReal, idivrRealShoI},
  {idivrShoILonI, idivrShoIReal, idivrShoIShoI},
};

// constinit makes the compiler reject a table that is not built at compile time, so both tables
// are ready before any code runs.
constinit const divisionTable_t idivTable(idivError, idivByYx);
constinit const divisionTable_t idivrTable(idivrError, idivrByYx);

// r := the remainder of the truncating division of the integers Y and X,
// floored (sign of X) when asked; written in the type of the operands.
void integerRemainder(bool floored, bool shortResult, const char *function) {
  if(divisorIsZero(function, "IDIVR")) {
    return;
  }
  const uint32_t yBase = getRegisterTag(REGISTER_Y);
  longInteger_t y, x, r;
  if(!readIntegers(y, x)) {
    return;
  }
  longIntegerInit(r);
  mpz_tdiv_r(r, y, x);
  if(floored) {
    // No sign test is needed, since the second reduction removes the added x wherever it was not
    // wanted; a zero remainder becomes x and then 0 again.
    longIntegerAdd(r, x, r);
    if(lastErrorCode == ERROR_NONE) {
      mpz_tdiv_r(r, r, x);
    }
  }
  // When the addition raised an error, X is left unwritten, but the three numbers are still freed
  // below.
  if(lastErrorCode == ERROR_NONE) {
    if(shortResult) {
      convertLongIntegerToShortIntegerRegister(r, yBase, REGISTER_X);
    }
    else {
      convertLongIntegerToLongIntegerRegister(r, REGISTER_X);
    }
  }
  longIntegerFree(r);
  longIntegerFree(x);
  longIntegerFree(y);
}

// Same two forms as integerRemainder for reals, but here the signs are compared and x is added
// only where they differ.
void realRemainder(bool floored, const char *function) {
  if(divisorIsZero(function, "IDIVR")) {
    return;
  }
  real_t y, x, r;
  if(!readReals(&y, &x)) {
    return;
  }
  Kavlo_BigMod(&y, &x, &r, &ctxtReal39);
  // A remainder of -1 with x = 3 becomes 2. Without the zero test an exact division with operands
  // of unlike sign could return x itself in place of 0.
  if(floored && !realIsZero(&r) && realIsNegative(&r) != realIsNegative(&x)) {
    realAdd(&r, &r, &x, &ctxtReal39);
  }
  convertRealToResultRegister(&r, REGISTER_X, amNone);
}

// GCD (true) or LCM (false) of Y and X read as long integers.
void gcdOrLcm(bool gcd) {
  longInteger_t y, x, result;
  uint8_t yFraction = 0, xFraction = 0;
  // Passing a flag instead of nullptr lets the read report a fractional part, which is then
  // refused below. Reals with an integer value can so take part.
  if(!getRegisterAsLongInt(REGISTER_Y, y, &yFraction)) {
    longIntegerFree(y);
    return;
  }
  if(!getRegisterAsLongInt(REGISTER_X, x, &xFraction)) {
    longIntegerFree(x);
    longIntegerFree(y);
    return;
  }
  if(xFraction || yFraction) {
    displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
  }
  else {
    // Signs are dropped first, so -12 and 18 have the GCD 6 and the LCM 36.
    longIntegerSetPositiveSign(y);
    longIntegerSetPositiveSign(x);
    longIntegerInit(result);
    if(gcd) {
      // Only the pair of zeros is refused; with a single zero the GCD is the other number.
      if(longIntegerIsZero(y) && longIntegerIsZero(x)) {
        displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
        moreInfoOnError("In function _longIntegerGcd:", "(0, 0) is not in the function domain.", nullptr, nullptr);
      }
      else {
        mpz_gcd(result, y, x);
      }
    }
    else {
      // With a zero operand GMP gives 0, which passes the size check and is stored as the result.
      mpz_lcm(result, y, x);
      // The least common multiple of two long integers can pass the bound
      // that every long-integer register keeps.
      if(mpz_sizeinbase(result, 2) > MAX_LONG_INTEGER_SIZE_IN_BITS) {
        displayCalcErrorMessage(ERROR_OVERFLOW_PLUS_INF, REGISTER_Z, REGISTER_X);
        moreInfoOnError("In function lcmInt:", "the result exceeds the long-integer bound", nullptr, nullptr);
      }
    }
    // Both refusals above only set the error code; this test keeps X unchanged and lets the code
    // reach the frees.
    if(lastErrorCode == ERROR_NONE) {
      convertLongIntegerToLongIntegerRegister(result, REGISTER_X);
    }
    longIntegerFree(result);
  }
  longIntegerFree(x);
  longIntegerFree(y);
}

}  // namespace

// ---------------------------------------------------------------------------
// IDIV and IDIVR
// ---------------------------------------------------------------------------

void fnIDiv(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // Nothing has been changed yet when this fails, so returning is enough.
  if(!saveLastX()) {
    return;
  }
  // The type of X is the first index, as the table constructor stores it.
  idivTable.cells[getRegisterDataType(REGISTER_X)][getRegisterDataType(REGISTER_Y)]();
  adjustResult(REGISTER_X, true, false, REGISTER_X, REGISTER_Y, -1);
}

void fnIDivR(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(!saveLastX()) {
    return;
  }
  idivrTable.cells[getRegisterDataType(REGISTER_X)][getRegisterDataType(REGISTER_Y)]();
  // X and Y both hold results after IDIVR, so each is adjusted in turn.
  adjustResult(REGISTER_X, false, false, REGISTER_X, REGISTER_Y, -1);
  adjustResult(REGISTER_Y, false, false, REGISTER_X, REGISTER_Y, -1);
}

// Default entry of idivTable, reached for any type pair outside the nine cells.
void idivError(void) {
  typeError("In function fnIDiv:", "IDIV");
}

void idivrError(void) {
  typeError("In function fnIDivR:", "IDIVR");
}

// ---------------------------------------------------------------------------
// MOD and RMD
// ---------------------------------------------------------------------------

void fnMod(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // No handler is given for complex operands.
  processIntRealComplexDyadicFunction(&modReal, nullptr, &modShoI, &modLonI);
}

void fnRmd(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processIntRealComplexDyadicFunction(&rmdReal, nullptr, &rmdShoI, &rmdLonI);
}

// The six wrappers differ in two choices, floored or truncated and short or long result: for -7
// and 3 MOD gives 2 and RMD gives -1.
void modReal(void) { realRemainder(true, "modReal"); }
void modShoI(void) { integerRemainder(true, true, "modShoI"); }
void modLonI(void) { integerRemainder(true, false, "modLonI"); }
void rmdReal(void) { realRemainder(false, "rmdReal"); }
void rmdShoI(void) { integerRemainder(false, true, "rmdShoI"); }
void rmdLonI(void) { integerRemainder(false, false, "rmdLonI"); }

// ---------------------------------------------------------------------------
// GCD and LCM
// ---------------------------------------------------------------------------

void fnGcd(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // gcdInt stands in both the real and the long integer place, because gcdOrLcm reads either type
  // and writes a long integer.
  processIntRealComplexDyadicFunction(&gcdInt, nullptr, &gcdShoI, &gcdInt);
}

void fnLcm(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processIntRealComplexDyadicFunction(&lcmInt, nullptr, &lcmShoI, &lcmInt);
}

void gcdInt(void) { gcdOrLcm(true); }
void lcmInt(void) { gcdOrLcm(false); }

// Only the data word of X is replaced here; its tag is not touched.
void gcdShoI(void) {
  *REGISTER_SHORT_INTEGER_DATA(REGISTER_X) = Kavlo_intGCD(*REGISTER_SHORT_INTEGER_DATA(REGISTER_Y), *REGISTER_SHORT_INTEGER_DATA(REGISTER_X));
}

void lcmShoI(void) {
  *REGISTER_SHORT_INTEGER_DATA(REGISTER_X) = Kavlo_intLCM(*REGISTER_SHORT_INTEGER_DATA(REGISTER_Y), *REGISTER_SHORT_INTEGER_DATA(REGISTER_X));
}
