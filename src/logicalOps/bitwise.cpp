/*
 * Gives each logical operation two forms: bit by bit on the words of short integers, and on truth
 * values for operands read as complex numbers, where the result is 0 or 1. The fnLogical functions
 * hand both forms to a dispatcher. The bitwise form goes through combineWords, the other through
 * dyadicLogicalOp, a truth table and logicalOpResult. Bit counting and the mask builders work on
 * short integer words alone, and shortIntegerMask keeps results inside the current word size.
 */
#include "logicalOps/bitwise.h"

#include "core/error.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/processFunctions.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/stack.h"
#include "mathematics/shortIntegers.h"

#include <bit>
#include <cstdio>

// Indexed by 2 * Y + X with truth values as 0 or 1, so entry 2 is the case Y true, X false.
const uint8_t andTable[4]  = {0, 0, 0, 1};
const uint8_t orTable[4]   = {0, 1, 1, 1};
const uint8_t xorTable[4]  = {0, 1, 1, 0};
const uint8_t nandTable[4] = {1, 1, 1, 0};
const uint8_t norTable[4]  = {1, 0, 0, 0};
const uint8_t xnorTable[4] = {1, 0, 0, 1};

namespace {

// False only when both parts are zero; NaN is not zero and so counts as true.
bool isTrue(const real_t *real, const real_t *imag) {
  return !(realIsZero(real) && realIsZero(imag));
}

// The words of Y and X of two short integers; X takes the base of Y.
void combineWords(uint64_t (*rule)(uint64_t y, uint64_t x)) {
  const uint64_t y = *REGISTER_SHORT_INTEGER_DATA(REGISTER_Y);
  const uint64_t x = *REGISTER_SHORT_INTEGER_DATA(REGISTER_X);
  *REGISTER_SHORT_INTEGER_DATA(REGISTER_X) = rule(y, x);
  setRegisterTag(REGISTER_X, getRegisterTag(REGISTER_Y));
}

void mask(uint16_t numberOfBits, bool left, const char *function, const char *item) {
  // Checked before the stack is lifted, so a refused size leaves the stack unchanged.
  if(numberOfBits > shortIntegerWordSize) {
    displayCalcErrorMessage(ERROR_WORD_SIZE_TOO_SMALL, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "cannot calculate %s(%d) word size is %d", item, numberOfBits, shortIntegerWordSize);
    moreInfoOnError(function, errorMessage, nullptr, nullptr);
    return;
  }
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  reallocateRegister(REGISTER_X, dtShortInteger, SHORT_INTEGER_SIZE_IN_BLOCKS, 2);
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  // Shifting a 64-bit value by 64 is undefined in C++, hence the separate case for a full word.
  const uint64_t ones = numberOfBits >= 64 ? UINT64_MAX : (((uint64_t)1 << numberOfBits) - 1);
  // With word size 8 and 3 bits, ones is 7: the left mask is 7 << 5 = 0xE0, the right one 0x07.
  // Zero bits are handled apart, because a 64-bit word would need a shift by 64.
  const uint64_t word = numberOfBits == 0 ? 0 : (left ? ones << (shortIntegerWordSize - numberOfBits) : ones);
  *REGISTER_SHORT_INTEGER_DATA(REGISTER_X) = word & shortIntegerMask;
}

}  // namespace

// Two long integers give a long integer, a complex operand gives a complex with imaginary part 0,
// and other mixes give a real.
void logicalOpResult(uint8_t res, uint32_t xtype, uint32_t ytype) {
  if(xtype == dtLongInteger && ytype == dtLongInteger) {
    longInteger_t value;
    longIntegerInit(value);
    uInt32ToLongInteger(res, value);
    convertLongIntegerToLongIntegerRegister(value, REGISTER_X);
    longIntegerFree(value);
    return;
  }
  real_t real, zero;
  int32ToReal(&real, res);
  realZero(&zero);
  if(xtype == dtComplex34 || ytype == dtComplex34) {
    convertComplexToResultRegister(&real, &zero, REGISTER_X);
  }
  else {
    convertRealToResultRegister(&real, REGISTER_X, amNone);
  }
}

void dyadicLogicalOp(const uint8_t table[4]) {
  real_t xReal, xImag, yReal, yImag;
  // Both types are taken before the result overwrites X, since they decide the type of the result.
  const uint32_t xtype = getRegisterDataType(REGISTER_X);
  const uint32_t ytype = getRegisterDataType(REGISTER_Y);
  if(!getRegisterAsComplex(REGISTER_X, &xReal, &xImag) || !getRegisterAsComplex(REGISTER_Y, &yReal, &yImag)) {
    return;
  }
  // Y = 5 and X = 0 give index 2 * 1 + 0 = 2, which is 1 in xorTable and 0 in andTable.
  logicalOpResult(table[2 * isTrue(&yReal, &yImag) + isTrue(&xReal, &xImag)], xtype, ytype);
}

// ---------------------------------------------------------------------------
// NOT
// ---------------------------------------------------------------------------

void fnLogicalNot(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processIntRealComplexMonadicFunction(nullptr, &notCplx, &notShoI, nullptr);
}

void notShoI(void) {
  *REGISTER_SHORT_INTEGER_DATA(REGISTER_X) = ~*REGISTER_SHORT_INTEGER_DATA(REGISTER_X) & shortIntegerMask;
}

void notCplx(void) {
  real_t real, imag;
  const uint32_t xtype = getRegisterDataType(REGISTER_X);
  if(getRegisterAsComplex(REGISTER_X, &real, &imag)) {
    // The one operand's type is passed twice, so a long integer gives a long integer again.
    logicalOpResult(!isTrue(&real, &imag), xtype, xtype);
  }
}

// ---------------------------------------------------------------------------
// The dyadic operations
// ---------------------------------------------------------------------------

void fnLogicalAnd(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processIntRealComplexDyadicFunction(nullptr, &andCplx, &andShoI, nullptr);
}

void fnLogicalOr(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processIntRealComplexDyadicFunction(nullptr, &orCplx, &orShoI, nullptr);
}

void fnLogicalXor(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processIntRealComplexDyadicFunction(nullptr, &xorCplx, &xorShoI, nullptr);
}

void fnLogicalNand(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processIntRealComplexDyadicFunction(nullptr, &nandCplx, &nandShoI, nullptr);
}

void fnLogicalNor(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processIntRealComplexDyadicFunction(nullptr, &norCplx, &norShoI, nullptr);
}

void fnLogicalXnor(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processIntRealComplexDyadicFunction(nullptr, &xnorCplx, &xnorShoI, nullptr);
}

// AND, OR and XOR set no bit that is clear in both words, so words within the mask need no masking
// afterwards.
void andShoI(void)  { combineWords([](uint64_t y, uint64_t x) { return y & x; }); }
void orShoI(void)   { combineWords([](uint64_t y, uint64_t x) { return y | x; }); }
void xorShoI(void)  { combineWords([](uint64_t y, uint64_t x) { return y ^ x; }); }
// The complement sets the bits above the word size, so the rules with ~ mask their result: at 8
// bits, 0xF0 and 0x3C give 0xCF.
void nandShoI(void) { combineWords([](uint64_t y, uint64_t x) { return ~(y & x) & shortIntegerMask; }); }
void norShoI(void)  { combineWords([](uint64_t y, uint64_t x) { return ~y & ~x & shortIntegerMask; }); }
// Complementing one operand of XOR complements the result: 1100 and 1010 give 1001 in a 4-bit
// word.
void xnorShoI(void) { combineWords([](uint64_t y, uint64_t x) { return (~y ^ x) & shortIntegerMask; }); }

void andCplx(void)  { dyadicLogicalOp(andTable); }
void orCplx(void)   { dyadicLogicalOp(orTable); }
void xorCplx(void)  { dyadicLogicalOp(xorTable); }
void nandCplx(void) { dyadicLogicalOp(nandTable); }
void norCplx(void)  { dyadicLogicalOp(norTable); }
void xnorCplx(void) { dyadicLogicalOp(xnorTable); }

// ---------------------------------------------------------------------------
// #B, MASKL, MASKR
// ---------------------------------------------------------------------------

void fnCountBits(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  uint64_t word;
  uint32_t base;
  // X is saved only after it could be read as a short integer, and a failure of either step leaves
  // before X is replaced. The count keeps the base of X: FF in base 16 gives 8.
  if(!getRegisterAsRawShortInt(REGISTER_X, &word, &base) || !saveLastX()) {
    return;
  }
  convertUInt64ToShortIntegerRegister(0, (uint64_t)std::popcount(word), base, REGISTER_X);
}

void fnMaskl(uint16_t numberOfBits) {
  mask(numberOfBits, true, "In function fnMaskl:", "MASKL");
}

void fnMaskr(uint16_t numberOfBits) {
  mask(numberOfBits, false, "In function fnMaskr:", "MASKR");
}
