/*
 * Moves, rotates, reorders and tests the bits of the short integer in X, within the current word
 * size. The items that change X read it as a raw 64-bit word plus its base, save last X, work on
 * that local copy and write back through setShiftResult, which masks the word and keeps the base.
 * Zip also reads Y, while LJ, RJ and unzip lift the stack to return two values. The bit tests
 * leave the registers alone and answer through temporaryInformation. Word size, mask and
 * lastErrorCode are shared global state.
 */
#include "logicalOps/shifts.h"
#include "core/temporaryInformation.h"

#include "core/adjustResult.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/typeNames.h"
#include "mathematics/shortIntegers.h"

#include <bit>
#include <cstdio>

namespace {

uint64_t topBit(void) {
  return (uint64_t)1 << (shortIntegerWordSize - 1);
}

bool bitSet(uint64_t w, uint32_t i) {
  return ((w >> i) & 1u) != 0;
}

void cannotShift(calcRegister_t regist, const char *function) {
  displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
  snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "cannot shift/rotate %s", getRegisterDataTypeName(regist, true, false));
  moreInfoOnError(function, errorMessage, nullptr, nullptr);
}

// RL and RR copy the bit they wrap around into the carry, while RLC and RRC treat the carry as one
// more bit of the ring, so a full turn takes word size + 1 steps.
enum shiftKind_t { SHIFT_SL, SHIFT_SR, SHIFT_ASR, SHIFT_RL, SHIFT_RR, SHIFT_RLC, SHIFT_RRC };

// n steps of one shift or rotation of X.
void shiftOrRotate(shiftKind_t kind, uint16_t n) {
  uint64_t w;
  uint32_t base;
  if(!getShiftInput(&w, &base)) {
    return;
  }
  const uint64_t top = topBit();
  const uint64_t sign = w & top;
  bool carry = getSystemFlag(FLAG_CARRY);
  // Going one bit at a time leaves the carry holding the last bit moved out, even when n exceeds
  // the word size. SR of 00000110 by 3 gives 00000011, 00000001, then 0, with carries 0, 1, 1, so
  // the flag ends up set.
  for(uint16_t step = 0; step < n; step++) {
    switch(kind) {
      case SHIFT_SL:
        carry = (w & top) != 0;
        w = (w << 1) & shortIntegerMask;
        break;
      case SHIFT_SR:
        carry = bitSet(w, 0);
        w >>= 1;
        break;
      case SHIFT_ASR:
        carry = bitSet(w, 0);
        w = (w >> 1) | sign;
        break;
      case SHIFT_RL: {
        const bool t = (w & top) != 0;
        carry = t;
        w = ((w << 1) & shortIntegerMask) | (t ? 1u : 0u);
        break;
      }
      case SHIFT_RR: {
        const bool l = bitSet(w, 0);
        carry = l;
        w = (w >> 1) | (l ? top : 0);
        break;
      }
      case SHIFT_RLC: {
        const bool t = (w & top) != 0;
        // The old carry must enter bit 0 before t replaces it: in 8 bits, 10000001 with the carry
        // clear becomes 00000010 with the carry set.
        w = ((w << 1) & shortIntegerMask) | (carry ? 1u : 0u);
        carry = t;
        break;
      }
      case SHIFT_RRC: {
        const bool l = bitSet(w, 0);
        w = (w >> 1) | (carry ? top : 0);
        carry = l;
        break;
      }
    }
  }
  // A plain shift by 0 moves no bit out and so leaves the flag as it was; for RLC and RRC by 0 the
  // flag is rewritten with its own value.
  if(n > 0 || kind == SHIFT_RLC || kind == SHIFT_RRC) {
    if(carry) {
      setSystemFlag(FLAG_CARRY);
    }
    else {
      clearSystemFlag(FLAG_CARRY);
    }
  }
  setShiftResult(w, base);
}

// Checks the bit number of a single-bit item.
bool bitNumberFits(uint16_t bit, const char *function, const char *item) {
  if(bit < shortIntegerWordSize) {
    return true;
  }
  displayCalcErrorMessage(ERROR_WORD_SIZE_TOO_SMALL, REGISTER_Z, REGISTER_X);
  snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "cannot calculate %s(%d) word size is %d", item, bit, shortIntegerWordSize);
  moreInfoOnError(function, errorMessage, nullptr, nullptr);
  return false;
}

enum bitChange_t { BIT_SET, BIT_CLEAR, BIT_FLIP };

void changeBit(uint16_t bit, bitChange_t change, const char *function, const char *item) {
  uint64_t w;
  uint32_t base;
  if(!bitNumberFits(bit, function, item) || !getRegisterAsRawShortInt(REGISTER_X, &w, &base) || !saveLastX()) {
    return;
  }
  const uint64_t mask = (uint64_t)1 << bit;
  switch(change) {
    case BIT_SET:   w |= mask;  break;
    case BIT_CLEAR: w &= ~mask; break;
    case BIT_FLIP:  w ^= mask;  break;
  }
  setShiftResult(w, base);
}

void testBit(uint16_t bit, bool answerWhenSet, const char *function, const char *item) {
  uint64_t w;
  uint32_t base;
  if(!bitNumberFits(bit, function, item) || !getRegisterAsRawShortInt(REGISTER_X, &w, &base)) {
    return;
  }
  thereIsSomethingToUndo = false;
  // The answer is true when the bit's state equals answerWhenSet, so BS? and BC? share this code
  // and give opposite answers for the same bit.
  temporaryInformation = (bitSet(w, bit) == answerWhenSet) ? TI_TRUE : TI_FALSE;
}

}  // namespace

bool getShiftInput(uint64_t *w, uint32_t *base) {
  if(!getRegisterAsRawShortInt(REGISTER_X, w, base)) {
    cannotShift(REGISTER_X, "In function fnAsr:");
    return false;
  }
  return saveLastX();
}

void setShiftResult(uint64_t w, uint32_t base) {
  reallocateRegister(REGISTER_X, dtShortInteger, SHORT_INTEGER_SIZE_IN_BLOCKS, base);
  if(lastErrorCode == ERROR_NONE) {
    *REGISTER_SHORT_INTEGER_DATA(REGISTER_X) = w & shortIntegerMask;
  }
}

void justifyResultToRegisters(uint32_t count, uint32_t base, uint64_t val) {
  // The word goes into X first and the lift then carries it to Y, freeing X for the count. If the
  // lift fails, no count is written over the word.
  setShiftResult(val, base);
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  setSystemFlag(FLAG_ASLIFT);
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  longInteger_t value;
  longIntegerInit(value);
  uInt32ToLongInteger(count, value);
  convertLongIntegerToLongIntegerRegister(value, REGISTER_X);
  longIntegerFree(value);
}

void fnSl(uint16_t numberOfShifts)  { shiftOrRotate(SHIFT_SL, numberOfShifts); }
void fnSr(uint16_t numberOfShifts)  { shiftOrRotate(SHIFT_SR, numberOfShifts); }
void fnAsr(uint16_t numberOfShifts) { shiftOrRotate(SHIFT_ASR, numberOfShifts); }
void fnRl(uint16_t numberOfShifts)  { shiftOrRotate(SHIFT_RL, numberOfShifts); }
void fnRr(uint16_t numberOfShifts)  { shiftOrRotate(SHIFT_RR, numberOfShifts); }
void fnRlc(uint16_t numberOfShifts) { shiftOrRotate(SHIFT_RLC, numberOfShifts); }
void fnRrc(uint16_t numberOfShifts) { shiftOrRotate(SHIFT_RRC, numberOfShifts); }

// LJ and RJ: the word moved to the top (bottom) of the word, the count of
// the places it moved into X.
static void justify(bool left) {
  uint64_t w;
  uint32_t base;
  if(!getShiftInput(&w, &base)) {
    return;
  }
  // Zero has no set bit to align, so its count is the whole word size and the bit scan is skipped.
  uint32_t count = shortIntegerWordSize;
  if(w != 0) {
    if(left) {
      // 63 minus the leading zeros is the index of the highest set bit. For 00000101 in 8 bits
      // that is 2, so count is 7 - 2 = 5 and the word becomes 10100000.
      count = shortIntegerWordSize - 1 - (63 - (uint32_t)std::countl_zero(w));
      w <<= count;
    }
    else {
      count = (uint32_t)std::countr_zero(w);
      w >>= count;
    }
  }
  justifyResultToRegisters(count, base, w);
}

void fnLj(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  justify(true);
}

void fnRj(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  justify(false);
}

void fnMirror(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  uint64_t w;
  uint32_t base;
  if(!getShiftInput(&w, &base)) {
    return;
  }
  uint64_t mirrored = 0;
  for(uint32_t i = 0; i < shortIntegerWordSize; i++) {
    if(bitSet(w, i)) {
      mirrored |= (uint64_t)1 << (shortIntegerWordSize - 1 - i);
    }
  }
  setShiftResult(mirrored, base);
}

void fnSwapEndian(uint16_t bitWidth) {
  uint64_t w;
  uint32_t base;
  if(!getShiftInput(&w, &base)) {
    return;
  }
  const uint32_t minimum = bitWidth == 8 ? 16 : 32;
  uint32_t wordSize = shortIntegerWordSize;
  if(wordSize < minimum) {
    wordSize = minimum;
  }
  else if(wordSize % bitWidth != 0) {
    // Rounds up to the next multiple of bitWidth, which has to be a power of two: 20 bits with
    // 8-bit units gives (20 | 7) + 1 = 24.
    wordSize = (wordSize | (bitWidth - 1u)) + 1;
  }
  if(wordSize != shortIntegerWordSize) {
    fnSetWordSize((uint16_t)wordSize);
  }
  const uint32_t units = wordSize / bitWidth;
  const uint64_t unitMask = bitWidth == 8 ? 0xffu : 0xffffu;
  uint64_t swapped = 0;
  for(uint32_t i = 0; i < units; i++) {
    const uint64_t unit = (w >> (i * bitWidth)) & unitMask;
    swapped |= unit << ((units - 1 - i) * bitWidth);
  }
  setShiftResult(swapped, base);
}

void fnZip(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  uint64_t y, x;
  uint32_t base, yBase;
  // Y is tested before getShiftInput so that a wrong type there is reported without saving last X.
  if(!getRegisterAsRawShortInt(REGISTER_Y, &y, &yBase)) {
    cannotShift(REGISTER_Y, "In function fnZip:");
    return;
  }
  if(!getShiftInput(&x, &base)) {
    return;
  }
  uint64_t zipped = 0;
  for(uint32_t i = 0; i < shortIntegerWordSize / 2u; i++) {
    // X supplies the even bits and Y the odd ones, from their low halves only. In 8 bits, X = 0011
    // and Y = 0101 give 00100111.
    zipped |= (uint64_t)bitSet(x, i) << (2 * i);
    zipped |= (uint64_t)bitSet(y, i) << (2 * i + 1);
  }
  setShiftResult(zipped, base);
  if(lastErrorCode == ERROR_NONE) {
    adjustResult(REGISTER_X, true, false, REGISTER_X, REGISTER_Y, -1);
  }
}

void fnUnzip(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  uint64_t w;
  uint32_t base;
  if(!getShiftInput(&w, &base)) {
    return;
  }
  // Both halves are built from the local word before the stack moves. Even bits go to X and odd
  // bits to Y, the places fnZip reads them from: 00100111 splits into 0011 and 0101.
  uint64_t even = 0, odd = 0;
  for(uint32_t i = 0; i < shortIntegerWordSize / 2u; i++) {
    even |= (uint64_t)bitSet(w, 2 * i) << i;
    odd |= (uint64_t)bitSet(w, 2 * i + 1) << i;
  }
  setSystemFlag(FLAG_ASLIFT);
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  setShiftResult(even, base);
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  reallocateRegister(REGISTER_Y, dtShortInteger, SHORT_INTEGER_SIZE_IN_BLOCKS, base);
  if(lastErrorCode == ERROR_NONE) {
    *REGISTER_SHORT_INTEGER_DATA(REGISTER_Y) = odd & shortIntegerMask;
  }
}

void fnSb(uint16_t bit) { changeBit(bit, BIT_SET, "In function fnSb:", "SB"); }
void fnCb(uint16_t bit) { changeBit(bit, BIT_CLEAR, "In function fnCb:", "CB"); }
void fnFb(uint16_t bit) { changeBit(bit, BIT_FLIP, "In function fnFb:", "FB"); }
void fnBs(uint16_t bit) { testBit(bit, true, "In function fnBs:", "BS?"); }
void fnBc(uint16_t bit) { testBit(bit, false, "In function fnBc:", "BC?"); }
