/*
 * Takes apart, tests, converts and re-signs the number in X, and picks the larger or smaller of X
 * and Y. Most items just pass four handlers (real, complex, short integer, long integer, in that
 * order) to processIntRealComplexMonadicFunction, which runs the one for the type of X; a handler
 * takes its operand from X and leaves its result there. The integer tests, LINT, SINT, the
 * complex-matrix case of |x| and the time case of CHS bypass that helper and work on X themselves.
 * FLAG_SPCRES decides in several places whether infinities, NaN and minus zero are let through.
 * Failures show up as a raised calculator error, so code that goes on after a register write tests
 * lastErrorCode first.
 */
#include "mathematics/partsOfNumbers.h"

#include "core/adjustResult.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/processFunctions.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/temporaryInformation.h"
#include "mathematics/comparisonTests.h"
#include "mathematics/complexKernels.h"
#include "mathematics/shortIntegers.h"
#include "core/entryState.h"
#include "core/presentation.h"

#include <vector>

namespace {

// The sign of a long integer by its register tag (LI_ZERO, LI_NEGATIVE, LI_POSITIVE).
const int32_t convIntSign[3] = {0, -1, 1};

// Only reports the error; the caller still has to return before it writes X.
void domainErrorInX(const char *function, const char *detail) {
  displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
  moreInfoOnError(function, detail, nullptr, nullptr);
}

// Rounds x to an integer in the item's rounding mode. Infinities and NaN
// stay as they are when special results are allowed and are refused
// otherwise.
bool doIP(real_t *x, enum rounding mode) {
  // An answer of false means the error has already been raised, so callers just return and leave X
  // as it was.
  if(realIsSpecial(x)) {
    if(getSystemFlag(FLAG_SPCRES)) {
      return true;
    }
    domainErrorInX("In function doIP:", "cannot use \x80\xb1\xa2\x1e or NaN as X input of IP, ceil or floor");
    return false;
  }
  // The mode matters only for fractions: -2.5 becomes -2 with DEC_ROUND_DOWN and
  // DEC_ROUND_CEILING, but -3 with DEC_ROUND_FLOOR.
  realToIntegralValue(x, x, mode, &ctxtReal39);
  return true;
}

// INT?, EVEN?, ODD? and FP? of an integer.
void answerInteger(uint16_t mode, bool even) {
  // Reached only for whole values, so FP? falls into the default branch and is answered with
  // false.
  corePresentation()->lcdTicked();
  bool answer = false;
  switch(mode) {
    case CHECK_INTEGER_INT:  answer = true;  break;
    case CHECK_INTEGER_EVEN: answer = even;  break;
    case CHECK_INTEGER_ODD:  answer = !even; break;
    default:                 answer = false; break;
  }
  temporaryInformation = answer ? TI_TRUE : TI_FALSE;
}

}  // namespace

void chsZeroCheck(real_t *a) {
  realChangeSign(a);
  // The test has to follow the flip, because flipping 0 gives -0. That -0 survives only with
  // FLAG_SPCRES set; otherwise CHS of 0 stays plain 0.
  if(realIsZero(a) && !getSystemFlag(FLAG_SPCRES)) {
    realSetPositiveSign(a);
  }
}

// ---------------------------------------------------------------------------
// IP, ceil, floor
// ---------------------------------------------------------------------------

void integerPartNoOp(void) {
}

void integerPartReal(enum rounding mode) {
  real_t x;
  if(!getRegisterAsReal(REGISTER_X, &x) || !doIP(&x, mode)) {
    return;
  }
  // The result is written with amNone, so an angle in X loses its unit here.
  convertRealToResultRegister(&x, REGISTER_X, amNone);
}

void integerPartCplx(enum rounding mode) {
  real_t re, im;
  // Both parts are rounded before X is written, so a refused imaginary part leaves X whole. For
  // -1.5 + 2.5i, IP gives -1 + 2i, ceil -1 + 3i and floor -2 + 2i.
  if(!getRegisterAsComplex(REGISTER_X, &re, &im) || !doIP(&re, mode) || !doIP(&im, mode)) {
    return;
  }
  convertComplexToResultRegister(&re, &im, REGISTER_X);
}

// The processing helper takes handlers without parameters, so these six bind the rounding mode for
// it.
void ipReal(void)    { integerPartReal(DEC_ROUND_DOWN); }
void ipCplx(void)    { integerPartCplx(DEC_ROUND_DOWN); }
void ceilReal(void)  { integerPartReal(DEC_ROUND_CEILING); }
void ceilCplx(void)  { integerPartCplx(DEC_ROUND_CEILING); }
void floorReal(void) { integerPartReal(DEC_ROUND_FLOOR); }
void floorCplx(void) { integerPartCplx(DEC_ROUND_FLOOR); }

void fnIp(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // An integer is its own integer part, yet it needs a handler that does nothing: passing nullptr
  // would make the helper raise the type error.
  processIntRealComplexMonadicFunction(ipReal, ipCplx, integerPartNoOp, integerPartNoOp);
}

void fnCeil(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processIntRealComplexMonadicFunction(ceilReal, ceilCplx, integerPartNoOp, integerPartNoOp);
}

void fnFloor(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processIntRealComplexMonadicFunction(floorReal, floorCplx, integerPartNoOp, integerPartNoOp);
}

// ---------------------------------------------------------------------------
// FP
// ---------------------------------------------------------------------------

// X - IP(X) on the stored value, tag kept. An infinity or NaN is refused
// unless special results are allowed (then the result is NaN).
void fpReal(void) {
  real34_t *x = REGISTER_REAL34_DATA(REGISTER_X);
  if(real34IsSpecial(x) && !getSystemFlag(FLAG_SPCRES)) {
    domainErrorInX("In function fpReal:", "cannot use \x80\xb1\xa2\x1e or NaN as X input of FP");
    return;
  }
  real34_t integerPart;
  real34ToIntegralValue(&integerPart, x, &ctxtReal34, DEC_ROUND_DOWN);
  // The integer part was cut towards zero, so the fraction keeps the sign of X: -2.75 - (-2) gives
  // -0.75. x points into the register, which makes this subtraction the write of the result.
  real34Subtract(x, x, &integerPart, &ctxtReal34);
}

// 0, or -0 for a word with its top bit set in the sign modes that have one.
void fpShoI(void) {
  uint64Block_t *x = REGISTER_SHORT_INTEGER_DATA(REGISTER_X);
  const bool negative = (*x & shortIntegerMask & shortIntegerSignBit) != 0;
  uint64_t result = 0;
  // Minus zero differs by sign mode. In an 8-bit word it is 0xFF in one's complement, where the
  // whole mask is set, and 0x80 in sign-magnitude, where only the top bit is. In the other modes
  // the result stays 0.
  if(negative && shortIntegerMode == SIM_1COMPL) {
    result = shortIntegerMask;
  }
  else if(negative && shortIntegerMode == SIM_SIGNMT) {
    result = shortIntegerSignBit;
  }
  *x = result;
}

void fpLonI(void) {
  convertInt32ToLongIntegerRegister(0, REGISTER_X);
}

void fnFp(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // The nullptr leaves complex numbers without a handler, so FP refuses them although IP accepts
  // them.
  processIntRealComplexMonadicFunction(fpReal, nullptr, fpShoI, fpLonI);
}

// ---------------------------------------------------------------------------
// INT?, EVEN?, ODD?, FP?
// ---------------------------------------------------------------------------

void fnCheckInteger(uint16_t mode) {
  const uint32_t type = getRegisterDataType(REGISTER_X);
  if(type == dtReal34 || type == dtComplex34) {
    // A finite real beyond the long-integer bound has more than 1000 digits
    // before the point, far more than a stored real holds: its exponent is
    // positive, so it is an integer and a multiple of ten.
    real_t x;
    // A failed read is not reported here; the general path below reads X again and raises the
    // error. The size test must come before that path, so that a huge real is answered without
    // being turned into a long integer.
    if(getRegisterAsRealQuiet(REGISTER_X, &x) && !realIsSpecial(&x) && !realFitsLongInteger(&x)) {
      answerInteger(mode, true);
      return;
    }
  }

  longInteger_t value;
  uint8_t fractional = 0;
  const uint8_t code = getRegisterAsLongIntQuiet(REGISTER_X, value, &fractional);
  if(code != ERROR_NONE) {
    // value is freed on the failure path as well, so the getter must leave it in a state that can
    // be freed whatever code it returns.
    longIntegerFree(value);
    compareTypeErrorX();
    return;
  }
  // Tested before parity, because value holds just an integer and its parity says nothing about a
  // number like 2.5. Such a number answers false to INT?, EVEN? and ODD?, and true to FP?.
  if(fractional) {
    temporaryInformation = mode == CHECK_INTEGER_FP ? TI_TRUE : TI_FALSE;
  }
  else {
    answerInteger(mode, longIntegerIsEven(value));
  }
  longIntegerFree(value);
}

// ---------------------------------------------------------------------------
// LINT, SINT
// ---------------------------------------------------------------------------

void fnLint(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(!saveLastX()) {
    return;
  }
  // The type is kept from before the conversion, since X is a long integer by the time the base is
  // reset below.
  const uint32_t type = getRegisterDataType(REGISTER_X);
  if(type == dtReal34 || type == dtComplex34) {
    real_t x;
    // Oversized reals are caught ahead of the general getter so that the error can carry the sign
    // of X. Infinities and NaN skip this test and are left to getRegisterAsLongInt.
    if(getRegisterAsRealQuiet(REGISTER_X, &x) && !realIsSpecial(&x) && !realFitsLongInteger(&x)) {
      displayCalcErrorMessage(realIsNegative(&x) ? ERROR_OVERFLOW_MINUS_INF : ERROR_OVERFLOW_PLUS_INF, REGISTER_Z, REGISTER_X);
      moreInfoOnError("In function fnLint:", "the integer part of X needs more", "than 3328 bits", nullptr);
      return;
    }
  }
  longInteger_t value;
  if(getRegisterAsLongInt(REGISTER_X, value, nullptr)) {
    convertLongIntegerToLongIntegerRegister(value, REGISTER_X);
    // Only a value that came from a short integer resets the last base, and only once the register
    // write has succeeded.
    if(type == dtShortInteger && lastErrorCode == ERROR_NONE) {
      setLastintegerBasetoZero();
    }
  }
  longIntegerFree(value);
}

void fnSint(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(!saveLastX()) {
    return;
  }
  const bool isShortInteger = getRegisterDataType(REGISTER_X) == dtShortInteger;
  uint8_t sign = 0, overflow = 0, fractional = 0;
  uint64_t magnitude = 0;
  if(!getRegisterAsShortInt(REGISTER_X, &sign, &magnitude, &overflow, &fractional)) {
    return;
  }
  // A short integer is left in place and so keeps its base; any other accepted type is rewritten
  // as a short integer in base 10.
  if(!isShortInteger) {
    convertUInt64ToShortIntegerRegister(sign, magnitude, 10, REGISTER_X);
    if(lastErrorCode != ERROR_NONE) {
      return;
    }
  }
  // Carry tells that a fraction was lost, as with 2.5, and overflow that the value did not fit.
  // Both are cleared for an X that was already a short integer. They are set last, so a failed
  // read or write leaves the flags as they were.
  forceSystemFlag(FLAG_CARRY, isShortInteger ? 0 : fractional);
  forceSystemFlag(FLAG_OVERFLOW, isShortInteger ? 0 : overflow);
}

// ---------------------------------------------------------------------------
// sign
// ---------------------------------------------------------------------------

void signReal(void) {
  real_t x;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  // Refused even with FLAG_SPCRES set, because the result is one of the long integers -1, 0 and 1
  // and has no form for NaN. Infinities do pass and give their sign.
  if(realIsNaN(&x)) {
    domainErrorInX("In function signReal:", "cannot use NaN as X input of SIGN");
    return;
  }
  // Zero is tested before the sign, so -0 gives 0 and not -1.
  convertInt32ToLongIntegerRegister(realIsZero(&x) ? 0 : (realIsNegative(&x) ? -1 : 1), REGISTER_X);
}

// The unit vector z / |z|. Zero and values whose quotient is undefined are
// refused unless special results are allowed (then NaN parts).
void signCplx(void) {
  real_t re, im, modulus;
  if(!getRegisterAsComplex(REGISTER_X, &re, &im)) {
    return;
  }
  complexMagnitude(&re, &im, &modulus, &ctxtReal39);
  // The modulus must be complete before this line, because re and im are overwritten by their
  // quotients. 3 + 4i has modulus 5 and becomes 0.6 + 0.8i.
  realDivide(&re, &re, &modulus, &ctxtReal39);
  realDivide(&im, &im, &modulus, &ctxtReal39);
  // One NaN part is enough to refuse. Zero gets here as 0 / 0, and an infinite part as infinity
  // over infinity.
  if((realIsNaN(&re) || realIsNaN(&im)) && !getSystemFlag(FLAG_SPCRES)) {
    domainErrorInX("In function signCplx:", "cannot calculate the unit vector of X");
    return;
  }
  convertComplexToResultRegister(&re, &im, REGISTER_X);
}

void signShoI(void) {
  uint16_t sign;
  uint64_t magnitude;
  convertShortIntegerRegisterToUInt64(REGISTER_X, &sign, &magnitude);
  // The magnitude is tested before the sign, so a word that reads as minus zero gives 0.
  convertInt32ToLongIntegerRegister(magnitude == 0 ? 0 : (sign ? -1 : 1), REGISTER_X);
}

void signLonI(void) {
  const uint32_t tag = getRegisterTag(REGISTER_X);
  // The tag serves as the table index, so convIntSign has to keep the order of the LI_ tags. A tag
  // beyond LI_POSITIVE would read past the table and gives 0 instead.
  convertInt32ToLongIntegerRegister(tag <= LI_POSITIVE ? convIntSign[tag] : 0, REGISTER_X);
}

void fnSign(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processIntRealComplexMonadicFunction(signReal, signCplx, signShoI, signLonI);
}

// ---------------------------------------------------------------------------
// |x|
// ---------------------------------------------------------------------------

void magnitudeReal(void) {
  // Works on the stored value in place, so nothing is rounded, and infinities and NaN pass without
  // an error whatever FLAG_SPCRES says.
  real34SetPositiveSign(REGISTER_REAL34_DATA(REGISTER_X));
  setRegisterTag(REGISTER_X, amNone);
}

void magnitudeCplx(void) {
  real_t re, im, modulus;
  if(!getRegisterAsComplex(REGISTER_X, &re, &im)) {
    return;
  }
  complexMagnitude(&re, &im, &modulus, &ctxtReal39);
  // The result is a real, so X changes its type here: 3 + 4i becomes 5.
  convertRealToResultRegister(&modulus, REGISTER_X, amNone);
}

void magnitudeShoI(void) {
  uint64Block_t *x = REGISTER_SHORT_INTEGER_DATA(REGISTER_X);
  *x = Kavlo_intAbs(*x);
}

void magnitudeLonI(void) {
  // The sign of a long integer is in its tag alone, so the digits stay as they are. LI_ZERO is not
  // touched.
  if(getRegisterTag(REGISTER_X) == LI_NEGATIVE) {
    setRegisterTag(REGISTER_X, LI_POSITIVE);
  }
}

void fnMagnitude(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // Complex matrices are handled apart because their element type changes: two stored reals per
  // element shrink to one, so the register has to be reallocated.
  if(getRegisterDataType(REGISTER_X) != dtComplex34Matrix) {
    processIntRealComplexMonadicFunction(magnitudeReal, magnitudeCplx, magnitudeShoI, magnitudeLonI);
    return;
  }

  // A complex matrix becomes the real matrix of the moduli of its elements.
  if(!saveLastX()) {
    return;
  }
  const matrixHeader_t *header = REGISTER_MATRIX_HEADER(REGISTER_X);
  // The dimensions are copied out now, because header points into the register that is reallocated
  // below.
  const uint32_t rows = header->matrixRows, columns = header->matrixColumns;
  const uint32_t count = rows * columns;
  // The moduli are collected outside the register, since the reallocation gives up the complex
  // elements they are computed from. A 2 by 3 matrix has 12 reals to read and 6 to write.
  std::vector<real34_t> moduli(count);
  const real34_t *elements = (const real34_t *)(REGISTER_DATA(REGISTER_X) + 1);
  for(uint32_t i = 0; i < count; i++) {
    real_t re, im, modulus;
    // Real and imaginary parts alternate: element 1 has its real part at index 2 and its imaginary
    // part at index 3.
    real34ToReal(elements + 2 * i, &re);
    real34ToReal(elements + 2 * i + 1, &im);
    complexMagnitude(&re, &im, &modulus, &ctxtReal39);
    realToReal34(&modulus, &moduli[i]);
  }
  reallocateRegister(REGISTER_X, dtReal34Matrix, (uint16_t)(count * REAL34_SIZE_IN_BLOCKS), amNone);
  if(getRegisterDataType(REGISTER_X) != dtReal34Matrix) {
    return;  // ERROR_RAM_FULL has been raised
  }
  // The header and element pointers are taken afresh, because the old ones may not hold after the
  // reallocation.
  matrixHeader_t *result = REGISTER_MATRIX_HEADER(REGISTER_X);
  result->matrixRows = rows;
  result->matrixColumns = columns;
  real34_t *resultElements = (real34_t *)(REGISTER_DATA(REGISTER_X) + 1);
  for(uint32_t i = 0; i < count; i++) {
    resultElements[i] = moduli[i];
  }
}

// ---------------------------------------------------------------------------
// CHS
// ---------------------------------------------------------------------------

void chsReal(void) {
  real34_t *x = REGISTER_REAL34_DATA(REGISTER_X);
  const uint32_t tag = getRegisterTag(REGISTER_X);
  real_t value;
  real34ToReal(x, &value);
  chsZeroCheck(&value);
  realToReal34Fitting(&value, x);
  // Only the low four bits of the tag are put back, which is where the angular mode sits, so an
  // angle keeps its unit.
  setRegisterTag(REGISTER_X, tag & 0x0f);
}

void chsCplx(void) {
  real34_t *x = REGISTER_REAL34_DATA(REGISTER_X);
  // The real part is at x and the imaginary part at x + 1, and the zero rule applies to each
  // alone: with FLAG_SPCRES clear, 3 + 0i becomes -3 + 0i, not -3 - 0i. The register tag is not
  // touched, so a polar display stays polar.
  for(int part = 0; part < 2; part++) {
    real_t value;
    real34ToReal(x + part, &value);
    chsZeroCheck(&value);
    realToReal34Fitting(&value, x + part);
  }
}

void chsShoI(void) {
  uint64Block_t *x = REGISTER_SHORT_INTEGER_DATA(REGISTER_X);
  *x = Kavlo_intChs(*x);
}

void chsLonI(void) {
  const uint32_t tag = getRegisterTag(REGISTER_X);
  // Changing the sign is a swap of tags. Zero has a tag of its own that matches neither branch, so
  // a long integer never becomes minus zero.
  if(tag == LI_NEGATIVE) {
    setRegisterTag(REGISTER_X, LI_POSITIVE);
  }
  else if(tag == LI_POSITIVE) {
    setRegisterTag(REGISTER_X, LI_NEGATIVE);
  }
}

void fnChangeSign(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // Times are treated here because the processing helper raises the type error for them. The zero
  // rule is that of chsZeroCheck, applied directly to the stored value.
  if(getRegisterDataType(REGISTER_X) == dtTime) {
    real34_t *x = REGISTER_REAL34_DATA(REGISTER_X);
    real34ChangeSign(x);
    if(real34IsZero(x) && !getSystemFlag(FLAG_SPCRES)) {
      real34SetPositiveSign(x);
    }
    return;
  }
  // The processing helper leaves last X alone while the running item is
  // CHS; CHS keeps last X however it is called.
  const int16_t runningItem = lastFunc;
  lastFunc = ITM_CHS;
  processIntRealComplexMonadicFunction(chsReal, chsCplx, chsShoI, chsLonI);
  // The helper has returned, so the running item is put back for whatever looks at lastFunc next.
  lastFunc = runningItem;
}

// ---------------------------------------------------------------------------
// MAX, MIN
// ---------------------------------------------------------------------------

static void maxMin(bool maximum) {
  if(!saveLastX()) {
    return;
  }
  registerMinMax(REGISTER_X, REGISTER_Y, REGISTER_X, maximum);
  // Leaving on an error skips adjustResult, so the stack does not drop when X and Y could not be
  // compared.
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  // The first true lets Y drop, as both operands are used up; the two-operand percentage items
  // pass false there and keep Y.
  adjustResult(REGISTER_X, true, true, REGISTER_X, REGISTER_Y, -1);
}

void fnMax(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  maxMin(true);
}

void fnMin(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  maxMin(false);
}
