// Long integers in registers, and the bound of a real that is to become one.
//
// A long-integer register (dtLongInteger) holds a length block with the
// number of data blocks, then the magnitude as 64-bit limbs, least
// significant first, each little-endian; the data length is always even
// (whole limbs) and 0 for zero. The sign is the tag: LI_ZERO, LI_NEGATIVE
// or LI_POSITIVE. Register data are only 4-byte aligned: limbs are copied
// with memcpy, never read through a uint64_t pointer.
#pragma once

#include "core/decimalLayer.h"
#include "core/longIntegerType.h"
#include "core/typeDefinitions.h"

// Makes regist a long-integer register holding lgInt: TO_BLOCKS(limbs * 8)
// data blocks, the tag longIntegerSignTag(lgInt), the limbs behind the
// length block. When memory is short reallocateRegister raises
// ERROR_RAM_FULL and regist keeps its old value.
void convertLongIntegerToLongIntegerRegister(const longInteger_t lgInt, calcRegister_t regist);
// regist becomes the long integer value (as convertLongIntegerToLongIntegerRegister
// would make it, memory errors included).
void convertInt32ToLongIntegerRegister(int32_t value, calcRegister_t regist);
void convertInt64ToLongIntegerRegister(int64_t value, calcRegister_t regist);
// True, with the value, when regist is a long-integer register whose
// magnitude is below 2^62 (sums and differences of two such values fit an
// int64_t); false for any other register.
bool longIntegerRegisterToSmallInt64(calcRegister_t regist, int64_t *value);

// Initialises lgInt (the caller frees it) with room for max(data bytes, 8)
// bytes and sets it to the value of the long-integer register regist. High
// limbs that are zero are not counted; a non-zero value of a register
// tagged LI_NEGATIVE is negative. A register of another type opens the bug
// screen and gives 0.
void convertLongIntegerRegisterToLongInteger(calcRegister_t regist, longInteger_t lgInt);

// The one rule for a real that is about to become a long integer: it must
// be finite and below 2^MAX_LONG_INTEGER_SIZE_IN_BITS (2^3328, a number of
// 1002 digits) in magnitude, so that its integral value has at most 3328
// bits. Every conversion of a real into a long integer asks this first and
// raises its own error when it answers false. NaN and infinities answer
// false. The magnitude is compared exactly, before any rounding to an
// integer: for every value of up to 1001 significant digits (every real34
// and every real_t) no rounding can carry it across the bound, so asking
// before or after the rounding gives the same answer. x may be any working
// number of the real_t layout (real_t, real159_t, real1071_t ...).
// Allocates and frees a long integer on its first call only.
bool realFitsLongInteger(const real_t *x);
bool real34FitsLongInteger(const real34_t *x);
