/*
 * Moves integers between GMP or machine form and the limbs stored in a register, and decides
 * whether a real is small enough to become such an integer. The writers size and tag the register
 * first, then check the shape they were given, and copy limbs last. The readers test the data type
 * before they touch the data. The range test of a real works on the number alone and uses no
 * register, so it can run ahead of a conversion.
 */
#include "core/longIntegerRegisters.h"

#include "core/defines.h"
#include "core/error.h"
#include "core/registers.h"
#include "mathematics/comparisonReals.h"

#include <cstdio>
#include <cstring>

#define LIMB_SIZE_IN_BYTES 8u

void convertLongIntegerToLongIntegerRegister(const longInteger_t lgInt, calcRegister_t regist) {
  const uint32_t limbs = longIntegerSizeInBytes(lgInt) / LIMB_SIZE_IN_BYTES;
  // Zero has no limbs and so no data blocks; 2^64 has two limbs, 16 bytes, which make four 4-byte
  // blocks.
  const uint16_t dataBlocks = (uint16_t)TO_BLOCKS(limbs * LIMB_SIZE_IN_BYTES);
  reallocateRegister(regist, dtLongInteger, dataBlocks, longIntegerSignTag(lgInt));

  // A refused reallocation (memory, a fixed reserved variable) leaves the
  // register as it was: write only into a run of exactly the right shape.
  dataBlock_t *data = REGISTER_DATA(regist);
  if(data == nullptr || limbs == 0 || getRegisterDataType(regist) != dtLongInteger || getRegisterMaxDataLengthInBlocks(regist) != dataBlocks) {
    return;
  }
  memcpy(data + 1, lgInt->_mp_d, limbs * LIMB_SIZE_IN_BYTES);
}

void convertLongIntegerRegisterToLongInteger(calcRegister_t regist, longInteger_t lgInt) {
  if(getRegisterDataType(regist) != dtLongInteger) {
    char bug[220];
    snprintf(bug, sizeof(bug), bugScreenUnexpectedValue, "convertLongIntegerRegisterToLongInteger", (int)getRegisterDataType(regist), "the data type of the register");
    displayBugScreen(bug);
    // The integer is initialised on this path too, because the caller frees it whatever the
    // register held.
    longIntegerInit(lgInt);
    return;
  }

  const dataBlock_t *data = REGISTER_DATA(regist);
  const uint32_t dataBytes = TO_BYTES((uint32_t)getRegisterMaxDataLengthInBlocks(regist));
  const uint32_t limbs = dataBytes / LIMB_SIZE_IN_BYTES;
  // At least one limb is reserved even for zero; mpz_init2 has already set the value 0 when the
  // next test returns early.
  longIntegerInitSizeInBits(lgInt, (dataBytes > LIMB_SIZE_IN_BYTES ? dataBytes : LIMB_SIZE_IN_BYTES) * 8u);
  if(data == nullptr || limbs == 0) {
    return;
  }
  mp_limb_t *destination = mpz_limbs_write(lgInt, limbs);
  memcpy(destination, data + 1, limbs * LIMB_SIZE_IN_BYTES);
  // mpz_limbs_finish drops the high limbs that are zero; the sign comes from the tag.
  mpz_limbs_finish(lgInt, getRegisterTag(regist) == LI_NEGATIVE ? -(mp_size_t)limbs : (mp_size_t)limbs);
}

bool realFitsLongInteger(const real_t *x) {
  if(realIsSpecial(x)) {
    return false;
  }
  // A zero can carry any exponent, so it must be answered before the exponent tests.
  if(realIsZero(x)) {
    return true;
  }

  // 2^3328 = 6.8...E+1001: only an adjusted exponent of 1001 needs the exact compare.
  const int64_t adjustedExponent = (int64_t)x->digits + x->exponent - 1;
  // For 12345E-2, five digits give 5 - 2 - 1 = 2, the exponent of 1.2345E+2.
  if(adjustedExponent < 1001) {
    return true;
  }
  if(adjustedExponent > 1001) {
    return false;
  }

  longInteger_t bound;
  longIntegerInit(bound);
  longInteger2Pow(MAX_LONG_INTEGER_SIZE_IN_BITS, bound);
  char text[1010];  // 1002 digits and the terminator
  longIntegerToString(bound, 10, text);
  longIntegerFree(bound);

  real1071_t limit;
  stringToReal((real_t *)&limit, text, &ctxtReal1071);
  // Both comparisons are strict, so 2^3328 itself and its negative are refused.
  if(realIsNegative(x)) {
    realChangeSign((real_t *)&limit);
    return realCompareGreaterThan(x, (const real_t *)&limit);
  }
  return realCompareLessThan(x, (const real_t *)&limit);
}

bool real34FitsLongInteger(const real34_t *x) {
  real_t value;
  real34ToReal(x, &value);
  return realFitsLongInteger(&value);
}

void convertInt32ToLongIntegerRegister(int32_t value, calcRegister_t regist) {
  convertInt64ToLongIntegerRegister(value, regist);
}

// The register form of a value of at most one limb, written directly: the
// same blocks, tag and limb that convertLongIntegerToLongIntegerRegister
// writes, without a long integer in between.
void convertInt64ToLongIntegerRegister(int64_t value, calcRegister_t regist) {
  // Negating in unsigned arithmetic covers the smallest int64_t: -2^63 gives the magnitude 2^63,
  // where a signed negation would overflow.
  const uint64_t magnitude = value < 0 ? 0u - (uint64_t)value : (uint64_t)value;
  const uint32_t limbs = magnitude == 0 ? 0 : 1;
  const uint16_t dataBlocks = (uint16_t)TO_BLOCKS(limbs * LIMB_SIZE_IN_BYTES);
  reallocateRegister(regist, dtLongInteger, dataBlocks, value < 0 ? LI_NEGATIVE : (value > 0 ? LI_POSITIVE : LI_ZERO));
  dataBlock_t *data = REGISTER_DATA(regist);
  if(data == nullptr || limbs == 0 || getRegisterDataType(regist) != dtLongInteger || getRegisterMaxDataLengthInBlocks(regist) != dataBlocks) {
    return;
  }
  const mp_limb_t limb = (mp_limb_t)magnitude;
  memcpy(data + 1, &limb, LIMB_SIZE_IN_BYTES);
}

bool longIntegerRegisterToSmallInt64(calcRegister_t regist, int64_t *value) {
  if(getRegisterDataType(regist) != dtLongInteger) {
    return false;
  }
  const uint16_t blocks = getRegisterMaxDataLengthInBlocks(regist);
  if(blocks == 0) {
    *value = 0;
    return true;
  }
  // Two or more limbs are refused by length alone, even if the high ones are zero.
  if(blocks != TO_BLOCKS(LIMB_SIZE_IN_BYTES)) {
    return false;
  }
  mp_limb_t limb;
  memcpy(&limb, REGISTER_DATA(regist) + 1, LIMB_SIZE_IN_BYTES);
  // The largest magnitude accepted is 2^62 - 1, so the cast and the negation below cannot
  // overflow.
  if(limb >= ((mp_limb_t)1 << 62)) {
    return false;
  }
  *value = getRegisterTag(regist) == LI_NEGATIVE ? -(int64_t)limb : (int64_t)limb;
  return true;
}
