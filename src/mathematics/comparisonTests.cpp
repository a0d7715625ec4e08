/*
 * Compares X with a register, exactly or after rounding, tests X and Y for convergence, and finds
 * the smaller or larger of two registers. compareRegisters chooses a comparison by the types of
 * both operands and leaves TI_TRUE or TI_FALSE in temporaryInformation; types that do not go
 * together also raise an error through compareTypeError. fnXAlmostEqual rounds its operands by way
 * of X and TEMP_REGISTER_1, lets compareRegisters decide, and then puts the kept values back.
 * registerCmp stands apart: it returns the order to its caller, leaves temporaryInformation alone,
 * and serves registerMinMax.
 */
#include "mathematics/comparisonTests.h"
#include "core/temporaryInformation.h"
#include "core/programState.h"

#include "core/registerCopies.h"

#include "core/decimalLayer.h"
#include "core/error.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/sort.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/complexKernels.h"
#include "mathematics/rounding.h"

#include <cstring>
#include <vector>

namespace {

bool in_range_inclusive(int32_t v, int32_t lo, int32_t hi) {
  return v >= lo && v <= hi;
}

int cmp_sign(int32_t v) {
  return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

bool is_global_register(calcRegister_t regist) {
  return in_range_inclusive(regist, 0, LAST_SPARE_REGISTER);
}

// Without a subroutine level or local registers no number qualifies. With 3 local registers, the
// last one accepted is FIRST_LOCAL_REGISTER + 2.
bool is_local_register(calcRegister_t regist) {
  if(currentLocalRegisters == nullptr || currentSubroutineLevelData == nullptr || currentNumberOfLocalRegisters == 0) {
    return false;
  }
  return in_range_inclusive(regist, FIRST_LOCAL_REGISTER, FIRST_LOCAL_REGISTER + currentNumberOfLocalRegisters - 1);
}

bool is_named_variable(calcRegister_t regist) {
  return numberOfNamedVariables > 0 && in_range_inclusive(regist, FIRST_NAMED_VARIABLE, FIRST_NAMED_VARIABLE + numberOfNamedVariables - 1);
}

bool is_reserved_variable(calcRegister_t regist) {
  return in_range_inclusive(regist, FIRST_RESERVED_VARIABLE, LAST_RESERVED_VARIABLE);
}

// A reserved variable that stands for a global register (X .. W and the
// spare entries) has no data of its own: it is read through that register.
calcRegister_t resolveReservedLetter(calcRegister_t regist) {
  if(in_range_inclusive(regist, FIRST_RESERVED_VARIABLE, FIRST_NAMED_RESERVED_VARIABLE - 1)) {
    // The offset within the block is kept: FIRST_RESERVED_VARIABLE becomes REGISTER_X, and the
    // entry after it REGISTER_X + 1.
    return (calcRegister_t)(regist - (FIRST_RESERVED_VARIABLE - REGISTER_X));
  }
  return regist;
}

bool mode_is_equality(uint8_t mode) {
  return mode == CMP_MODE_EQUAL || mode == CMP_MODE_NOT_EQUAL;
}

// mode is used as a mask with a bit for each outcome, so one test serves all relations. X = 3
// against 5 gives sign -1 and selects CMP_MODE_LESS; the answer is true when mode contains that
// bit.
void cmpToResult(int32_t comparison, uint8_t mode) {
  const int sign = cmp_sign(comparison);
  const uint8_t bit = sign < 0 ? CMP_MODE_LESS : (sign == 0 ? CMP_MODE_EQUAL : CMP_MODE_GREATER);
  temporaryInformation = (mode & bit) ? TI_TRUE : TI_FALSE;
}

bool isIntegerType(uint32_t type) {
  return type == dtLongInteger || type == dtShortInteger;
}

bool isScalarNumberType(uint32_t type) {
  return type == dtLongInteger || type == dtReal34 || type == dtComplex34 || type == dtShortInteger;
}

bool isMatrixType(uint32_t type) {
  return type == dtReal34Matrix || type == dtComplex34Matrix;
}

// A pair of scalar numbers with a real or a complex in it.
bool isRealComplexPair(uint32_t a, uint32_t b) {
  // Two integers are left out because they are compared as long integers, without passing through
  // real_t.
  return isScalarNumberType(a) && isScalarNumberType(b) && !(isIntegerType(a) && isIntegerType(b));
}

// X and the argument as integers, exactly.
void compareIntegers(calcRegister_t regist, uint8_t mode) {
  longInteger_t x, a;
  const bool readX = getRegisterAsLongInt(REGISTER_X, x, nullptr);
  const bool readA = readX && getRegisterAsLongInt(regist, a, nullptr);
  if(readX && readA) {
    cmpToResult(longIntegerCompare(x, a), mode);
  }
  else {
    temporaryInformation = TI_FALSE;
  }
  // x is freed even when its read failed. a was handed to the getter only if X could be read;
  // otherwise it is uninitialised and must not be freed.
  longIntegerFree(x);
  if(readX) {
    longIntegerFree(a);
  }
}

void compare_reals_to_temporaryInformation(const real_t *x, const real_t *a, uint8_t mode) {
  // NaN is settled before mode is looked at, so even x != gives false. The predicates below would
  // otherwise decide by the sign of the NaN.
  if(realIsNaN(x) || realIsNaN(a)) {
    temporaryInformation = TI_FALSE;
    return;
  }
  cmpToResult(realCompareLessThan(x, a) ? -1 : (realCompareEqual(x, a) ? 0 : 1), mode);
}

// mode is x= or x!=. A NaN part makes both tests false, as for reals.
void compare_complex_to_temporaryInformation(const real_t *xRe, const real_t *xIm, const real_t *aRe, const real_t *aIm, uint8_t mode) {
  if(realIsNaN(xRe) || realIsNaN(xIm) || realIsNaN(aRe) || realIsNaN(aIm)) {
    temporaryInformation = TI_FALSE;
    return;
  }
  const bool equal = realCompareEqual(xRe, aRe) && realCompareEqual(xIm, aIm);
  // The finding and the question must agree: for unequal numbers and CMP_MODE_NOT_EQUAL both sides
  // are false, which gives TI_TRUE.
  temporaryInformation = (equal == (mode == CMP_MODE_EQUAL)) ? TI_TRUE : TI_FALSE;
}

void compareNumbers(calcRegister_t regist, uint8_t mode) {
  real_t xRe, xIm, aRe, aIm;
  uint8_t xCmplx = 0, aCmplx = 0;
  if(!getRegisterAsComplexOrAnyReal(REGISTER_X, &xRe, &xIm, &xCmplx) || !getRegisterAsComplexOrAnyReal(regist, &aRe, &aIm, &aCmplx)) {
    temporaryInformation = TI_FALSE;
    return;
  }
  // One complex operand is enough to make the comparison complex. Complex numbers have no order,
  // so a mode other than = or != becomes a type error.
  if(xCmplx || aCmplx) {
    if(!mode_is_equality(mode)) {
      compareTypeError(regist);
      return;
    }
    compare_complex_to_temporaryInformation(&xRe, &xIm, &aRe, &aIm, mode);
    return;
  }
  compare_reals_to_temporaryInformation(&xRe, &aRe, mode);
}

// Two elements compare equal when equal as reals, or when both are NaN.
bool matrixCompareRealEqual(const real34_t *a, const real34_t *b) {
  if(real34IsNaN(a) || real34IsNaN(b)) {
    // Unlike the scalar tests, this lets a matrix with NaN elements equal its own copy; the signs
    // of the NaNs do not matter.
    return real34IsNaN(a) && real34IsNaN(b);
  }
  return real34CompareEqual(a, b);
}

// Element i of a matrix register as a complex number.
void matrixElement(calcRegister_t regist, uint32_t i, real34_t *re, real34_t *im) {
  const real34_t *elements = (const real34_t *)(REGISTER_DATA(regist) + 1);
  // Complex elements are stored as pairs, so element 3 has its real part at index 6 and its
  // imaginary part at index 7.
  if(getRegisterDataType(regist) == dtComplex34Matrix) {
    *re = elements[2 * i];
    *im = elements[2 * i + 1];
  }
  else {
    *re = elements[i];
    // The zero lets a real matrix equal a complex one whose imaginary parts are all zero.
    real34Zero(im);
  }
}

// mode must be = or !=, which compareRegisters makes sure of; another value would be treated as
// !=.
void compareMatrices(calcRegister_t regist, uint8_t mode) {
  const matrixHeader_t *x = REGISTER_MATRIX_HEADER(REGISTER_X);
  const matrixHeader_t *a = REGISTER_MATRIX_HEADER(regist);
  // The shape is settled before an element is read. A 2 x 3 and a 3 x 2 matrix both hold 6
  // elements yet are unequal, and with differing sizes the loop could run past the end of the
  // smaller one.
  bool equal = x->matrixRows == a->matrixRows && x->matrixColumns == a->matrixColumns;
  const uint32_t count = (uint32_t)x->matrixRows * x->matrixColumns;
  for(uint32_t i = 0; equal && i < count; i++) {
    real34_t xRe, xIm, aRe, aIm;
    matrixElement(REGISTER_X, i, &xRe, &xIm);
    matrixElement(regist, i, &aRe, &aIm);
    equal = matrixCompareRealEqual(&xRe, &aRe) && matrixCompareRealEqual(&xIm, &aIm);
  }
  temporaryInformation = (equal == (mode == CMP_MODE_EQUAL)) ? TI_TRUE : TI_FALSE;
}

void compareConfigs(calcRegister_t regist, uint8_t mode) {
  // The configurations are compared as raw bytes over their fixed size, so a single differing byte
  // makes them unequal.
  const bool equal = memcmp(REGISTER_DATA(REGISTER_X), REGISTER_DATA(regist), TO_BYTES(CONFIG_SIZE_IN_BLOCKS)) == 0;
  temporaryInformation = (equal == (mode == CMP_MODE_EQUAL)) ? TI_TRUE : TI_FALSE;
}

// ---------------------------------------------------------------------------
// x~: copies of registers kept outside calculator memory while values are
// rounded in X
// ---------------------------------------------------------------------------

// Rounds X as the display shows it; an integer is made a real first.
bool roundXAsShown(void) {
  convertIntegerRegisterToReal34Register(REGISTER_X);
  if(lastErrorCode != ERROR_NONE) {
    return false;
  }
  // The type is read after the conversion, because the table must be entered with the type X has
  // now, not with its former integer type.
  Round[getRegisterDataType(REGISTER_X)]();
  return lastErrorCode == ERROR_NONE;
}

// The shared body of almostEqualScalar and almostEqualMatrix. The rounded
// argument goes to TEMP_REGISTER_1 (unless the argument is a constant, held
// there and not rounded), the rounded X to X; x= compares them; then X and
// TEMP_REGISTER_1 get their values back. The argument register itself is
// never written.
void almostEqualRounded(calcRegister_t regist, bool typeErrorAfterRounding) {
  const bool constantArgument = regist == TEMP_REGISTER_1;
  registerCopy_t keptX, keptArgument, keptTemp;
  // The copies are taken before X or TEMP_REGISTER_1 is first written, so the end of the function
  // can restore them whichever step fails.
  keepRegister(REGISTER_X, &keptX);
  if(!constantArgument) {
    keepRegister(regist, &keptArgument);
    keepRegister(TEMP_REGISTER_1, &keptTemp);
  }

  bool rounded = true;
  if(!constantArgument) {
    // Rounding works on X, so the argument takes the place of X for its turn. X gets its own value
    // back before it is rounded itself.
    putRegisterBack(REGISTER_X, keptArgument);
    rounded = lastErrorCode == ERROR_NONE && roundXAsShown();
    if(rounded) {
      copySourceRegisterToDestRegister(REGISTER_X, TEMP_REGISTER_1);
      putRegisterBack(REGISTER_X, keptX);
      // Putting X back may set an error as well. Going on regardless could compare the argument
      // with itself.
      rounded = lastErrorCode == ERROR_NONE;
    }
  }
  rounded = rounded && roundXAsShown();

  // A failed rounding answers false and leaves the error code as it is; no type error is added on
  // top.
  if(!rounded) {
    temporaryInformation = TI_FALSE;
  }
  else if(typeErrorAfterRounding) {
    compareTypeError(regist);
  }
  else {
    // This must run before the values are put back, since X and TEMP_REGISTER_1 lose their rounded
    // contents there.
    compareRegisters(TEMP_REGISTER_1, CMP_MODE_EQUAL);
  }

  putRegisterBack(REGISTER_X, keptX);
  if(!constantArgument) {
    putRegisterBack(TEMP_REGISTER_1, keptTemp);
  }
}

// For two times, a successful rounding ends in a type error; compareRegisters has no branch for
// times either.
void almostEqualScalar(calcRegister_t regist, bool twoTimes) {
  almostEqualRounded(regist, twoTimes);
}

void almostEqualMatrix(calcRegister_t regist) {
  almostEqualRounded(regist, false);
}

// |x - y| below tol with the complex modulus.
bool complexAbsoluteErrorBelow(const real_t *xRe, const real_t *xIm, const real_t *yRe, const real_t *yIm, const real_t *tol, realContext_t *ctx) {
  // The parts are judged together: differences of 0.8 tol in both parts give a modulus of about
  // 1.13 tol, which fails although each part alone would pass.
  real_t dRe, dIm, modulus;
  realSubtract(&dRe, xRe, yRe, ctx);
  realSubtract(&dIm, xIm, yIm, ctx);
  complexMagnitude(&dRe, &dIm, &modulus, ctx);
  return realCompareLessThan(&modulus, tol);
}

// |(x - y) / x| below tol; |y| below tol when x is 0.
bool complexRelativeErrorBelow(const real_t *xRe, const real_t *xIm, const real_t *yRe, const real_t *yIm, const real_t *tol, realContext_t *ctx) {
  real_t modulus;
  // x is the divisor below, so zero needs its own rule; it is zero only when both parts are.
  if(realIsZero(xRe) && realIsZero(xIm)) {
    complexMagnitude(yRe, yIm, &modulus, ctx);
    return realCompareLessThan(&modulus, tol);
  }
  real_t dRe, dIm;
  realSubtract(&dRe, xRe, yRe, ctx);
  realSubtract(&dIm, xIm, yIm, ctx);
  // The quotient overwrites the difference, so dRe and dIm serve as input and output of the same
  // call. For x = 3 + 4i and y = 3 + 4.5i the difference has modulus 0.5 and x has 5, giving an
  // error of 0.1.
  divComplexComplex(&dRe, &dIm, xRe, xIm, &dRe, &dIm, ctx);
  complexMagnitude(&dRe, &dIm, &modulus, ctx);
  return realCompareLessThan(&modulus, tol);
}

}  // namespace

// TEMP_REGISTER_1 is accepted because almostEqualRounded passes its rounded argument to
// compareRegisters there, and because a constant argument arrives in it.
bool is_comparable_register(calcRegister_t regist) {
  return is_global_register(regist) || is_local_register(regist) || is_named_variable(regist) || is_reserved_variable(regist) || regist == TEMP_REGISTER_1;
}

// The answer is set to false along with the error, so no earlier TI_TRUE can be taken for the
// result of this test.
void compareTypeError(calcRegister_t regist) {
  temporaryInformation = TI_FALSE;
  badTypeError(regist);
}

void compareTypeErrorX(void) {
  compareTypeError(REGISTER_X);
}

void compareRegisters(calcRegister_t regist, uint8_t mode) {
  // An unusable register number ends the call without an error, and temporaryInformation keeps its
  // former value.
  if(!is_comparable_register(regist)) {
    return;
  }
  // This has to come before the type is read, as a letter entry has no data of its own.
  regist = resolveReservedLetter(regist);
  const uint32_t argumentType = getRegisterDataType(regist);
  const uint32_t xType = getRegisterDataType(REGISTER_X);

  if(isIntegerType(argumentType) && isIntegerType(xType)) {
    compareIntegers(regist, mode);
  }
  else if(isRealComplexPair(argumentType, xType)) {
    compareNumbers(regist, mode);
  }
  else if(argumentType == dtString && xType == dtString) {
    // Strings are ordered, so they accept any mode. Matrices and configurations can only be equal
    // or not, and with an ordering mode they fall through to the type error.
    cmpToResult(compareString(REGISTER_STRING_DATA(REGISTER_X), REGISTER_STRING_DATA(regist), CMP_EXTENSIVE), mode);
  }
  else if(isMatrixType(argumentType) && isMatrixType(xType) && mode_is_equality(mode)) {
    compareMatrices(regist, mode);
  }
  else if(argumentType == dtConfig && xType == dtConfig && mode_is_equality(mode)) {
    compareConfigs(regist, mode);
  }
  else {
    compareTypeError(regist);
  }
}

// This item and the five after it differ in the mode alone. X is the left operand: X = 2 against a
// register holding 3 is true here.
void fnXLessThan(uint16_t regist) {
  compareRegisters((calcRegister_t)regist, CMP_MODE_LESS);
}

void fnXLessEqual(uint16_t regist) {
  compareRegisters((calcRegister_t)regist, CMP_MODE_LESS_EQUAL);
}

void fnXEqualsTo(uint16_t regist) {
  compareRegisters((calcRegister_t)regist, CMP_MODE_EQUAL);
}

void fnXNotEqual(uint16_t regist) {
  compareRegisters((calcRegister_t)regist, CMP_MODE_NOT_EQUAL);
}

void fnXGreaterEqual(uint16_t regist) {
  compareRegisters((calcRegister_t)regist, CMP_MODE_GREATER_EQUAL);
}

void fnXGreaterThan(uint16_t regist) {
  compareRegisters((calcRegister_t)regist, CMP_MODE_GREATER);
}

void fnXAlmostEqual(uint16_t param) {
  calcRegister_t regist = (calcRegister_t)param;
  if(!is_comparable_register(regist)) {
    return;
  }
  regist = resolveReservedLetter(regist);
  const uint32_t argumentType = getRegisterDataType(regist);
  const uint32_t xType = getRegisterDataType(REGISTER_X);

  // Integers are compared exactly, with no rounding and no temporary copies.
  if(isIntegerType(argumentType) && isIntegerType(xType)) {
    compareRegisters(regist, CMP_MODE_EQUAL);
  }
  else if(isRealComplexPair(argumentType, xType)) {
    almostEqualScalar(regist, false);
  }
  else if(argumentType == dtTime && xType == dtTime) {
    almostEqualScalar(regist, true);
  }
  else if(isMatrixType(argumentType) && isMatrixType(xType)) {
    almostEqualMatrix(regist);
  }
  else {
    compareTypeError(regist);
  }
}

// The low bits of mode are independent: 1 selects the absolute instead of the relative error, 2 is
// the answer when a part is infinite, and 4 the answer when a part is NaN. Mode 5 thus takes the
// absolute error, accepts NaN and refuses infinities.
void fnIsConverged(uint16_t mode) {
  real_t tol, xRe, xIm, yRe, yIm;
  uint8_t xCmplx = 0, yCmplx = 0;
  convergenceTolerence(&tol);
  if(!getRegisterAsComplexOrRealQuiet(REGISTER_X, &xRe, &xIm, &xCmplx) || !getRegisterAsComplexOrRealQuiet(REGISTER_Y, &yRe, &yIm, &yCmplx)) {
    compareTypeError(REGISTER_Y);
    return;
  }
  bool converged;
  // NaN is tested ahead of infinity, so a pair containing both follows bit 4.
  if(realIsNaN(&xRe) || realIsNaN(&xIm) || realIsNaN(&yRe) || realIsNaN(&yIm)) {
    converged = (mode & 4) != 0;
  }
  else if(realIsInfinite(&xRe) || realIsInfinite(&xIm) || realIsInfinite(&yRe) || realIsInfinite(&yIm)) {
    // Two equal infinities follow the bit as well, since their difference would be NaN and could
    // not be measured.
    converged = (mode & 2) != 0;
  }
  else if(xCmplx || yCmplx) {
    converged = (mode & 1) ? complexAbsoluteErrorBelow(&xRe, &xIm, &yRe, &yIm, &tol, &ctxtReal39)
                           : complexRelativeErrorBelow(&xRe, &xIm, &yRe, &yIm, &tol, &ctxtReal39);
  }
  else {
    converged = (mode & 1) ? Kavlo_AbsoluteError(&xRe, &yRe, &tol, &ctxtReal39) : Kavlo_RelativeError(&xRe, &yRe, &tol, &ctxtReal39);
  }
  temporaryInformation = converged ? TI_TRUE : TI_FALSE;
}

// Returns false when the registers cannot be compared and then leaves *res unwritten, so callers
// must check the return value before using it.
bool registerCmp(calcRegister_t regist1, calcRegister_t regist2, int8_t *res) {
  regist1 = resolveReservedLetter(regist1);
  regist2 = resolveReservedLetter(regist2);
  const uint32_t type1 = getRegisterDataType(regist1);
  const uint32_t type2 = getRegisterDataType(regist2);

  // cmp_sign is applied before the cast to int8_t: a compare result of 256 would otherwise narrow
  // to 0 and read as equal.
  if(type1 == dtString && type2 == dtString) {
    *res = (int8_t)cmp_sign(compareString(REGISTER_STRING_DATA(regist1), REGISTER_STRING_DATA(regist2), CMP_EXTENSIVE));
    return true;
  }

  // One operand that is not an integer sends both through real_t; two integers go on to the exact
  // comparison below.
  if(!isIntegerType(type1) || !isIntegerType(type2)) {
    real_t value1, value2, comparison;
    if(!getRegisterAsAnyRealQuiet(regist1, &value1) || !getRegisterAsAnyRealQuiet(regist2, &value2)) {
      return false;
    }
    realCompare(&comparison, &value1, &value2, &ctxtReal39);
    // A NaN result counts by its sign bit: as greater.
    *res = realIsZero(&comparison) ? 0 : (realIsNegative(&comparison) ? -1 : 1);
    return true;
  }

  longInteger_t value1, value2;
  const uint8_t error1 = getRegisterAsLongIntQuiet(regist1, value1, nullptr);
  // The second value is read even when the first read failed, so both have been through the getter
  // and both can be freed below.
  const uint8_t error2 = getRegisterAsLongIntQuiet(regist2, value2, nullptr);
  const bool compared = error1 == ERROR_NONE && error2 == ERROR_NONE;
  if(compared) {
    *res = (int8_t)cmp_sign(longIntegerCompare(value1, value2));
  }
  longIntegerFree(value1);
  longIntegerFree(value2);
  return compared;
}

void registerMinMax(calcRegister_t regist1, calcRegister_t regist2, calcRegister_t dest, bool maximum) {
  int8_t comparison = 0;
  if(!registerCmp(regist1, regist2, &comparison)) {
    badTypeError(regist1);
    return;
  }
  // On a tie dest already holds a fitting value, and leaving it also keeps its type, as when an
  // integer 2 meets a real 2.
  if(comparison == 0 && (dest == regist1 || dest == regist2)) {
    return;
  }
  // On a tie with a separate dest, the minimum comes from regist1 and the maximum from regist2,
  // which matters when equal values have different types.
  const calcRegister_t smaller = comparison > 0 ? regist2 : regist1;
  const calcRegister_t larger = comparison > 0 ? regist1 : regist2;
  const calcRegister_t chosen = maximum ? larger : smaller;
  if(chosen != dest) {
    copySourceRegisterToDestRegister(chosen, dest);
  }
}

void registerMax(calcRegister_t regist1, calcRegister_t regist2, calcRegister_t dest) {
  registerMinMax(regist1, regist2, dest, true);
}

void registerMin(calcRegister_t regist1, calcRegister_t regist2, calcRegister_t dest) {
  registerMinMax(regist1, regist2, dest, false);
}
