/*
 * Clears, copies, swaps and sorts blocks of consecutive registers. Each item first gets its start
 * s, count n and, where needed, destination d through blockParameters(), which shows the error
 * itself so that the item can simply return. Clearing and copying use the register functions,
 * while swapping and sorting only exchange headers in globalRegister. fnRegSort() checks the types
 * of the whole block before sortReg() moves anything.
 */
#include "core/registerBlocks.h"

#include "core/defines.h"
#include "core/error.h"
#include "core/indirectAddressing.h"
#include "core/memory.h"
#include "core/presentation.h"
#include "core/registers.h"
#include "mathematics/comparisonTests.h"

#include <cstdio>

// A null f or d means that the item does not take that parameter.
static bool blockParameters(bool *f, uint16_t *s, uint16_t *n, uint16_t *d) {
  const uint8_t error = getRegParam(f, s, n, d);
  if(error != ERROR_NONE) {
    displayCalcErrorMessage(error, REGISTER_Z, REGISTER_X);
    return false;
  }
  return true;
}

void fnRegClr(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  uint16_t s, n;
  if(!blockParameters(nullptr, &s, &n, nullptr)) {
    return;
  }
  for(uint16_t i = 0; i < n && lastErrorCode == ERROR_NONE; i++) {
    clearRegister((calcRegister_t)(s + i));
  }
}

void fnRegCopy(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  bool fromSaveFile;
  uint16_t s, n, d;
  if(!blockParameters(&fromSaveFile, &s, &n, &d)) {
    return;
  }
  if(fromSaveFile) {
    corePresentation()->registersCopiedFromSaveFile(s, n, d);
    return;
  }
  // Copy in the direction that reads every source before it is overwritten.
  if(d < s) {
    for(uint16_t i = 0; i < n && lastErrorCode != ERROR_RAM_FULL; i++) {
      copySourceRegisterToDestRegister((calcRegister_t)(s + i), (calcRegister_t)(d + i));
    }
  }
  else if(d > s) {
    // With s 10, n 3 and d 11, going upwards would overwrite register 11 before it is read, so 12,
    // 11 and 10 are copied in that order. When d equals s there is nothing to do.
    for(int i = n - 1; i >= 0 && lastErrorCode != ERROR_RAM_FULL; i--) {
      copySourceRegisterToDestRegister((calcRegister_t)(s + i), (calcRegister_t)(d + i));
    }
  }
}

void fnRegSwap(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  uint16_t s, n, d;
  if(!blockParameters(nullptr, &s, &n, &d)) {
    return;
  }
  // Two blocks overlap when each starts before the other ends. With s 0 and n 5, a d of 4 is
  // refused (4 < 5 and 0 < 9), while 5 is accepted.
  if(d < s + n && s < d + n) {
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnRegSwap:", "the two blocks overlap", nullptr, nullptr);
    return;
  }
  // Exchanging headers needs no new memory, so the loop has no error to test for.
  for(uint16_t i = 0; i < n; i++) {
    const registerHeader_t header = globalRegister[s + i];
    globalRegister[s + i] = globalRegister[d + i];
    globalRegister[d + i] = header;
  }
}

// Whether register a sorts after register b (unordered pairs were refused
// before the sort).
static bool isGreater(calcRegister_t a, calcRegister_t b) {
  int8_t comparison = 0;
  registerCmp(a, b, &comparison);
  return comparison > 0;
}

// Merge sort over an inclusive range: each half is sorted by recursion, then both are merged
// through a buffer and written back.
void sortReg(calcRegister_t rangeStart, calcRegister_t rangeEnd) {
  if(rangeEnd <= rangeStart) {
    return;
  }
  if(rangeEnd == rangeStart + 1) {
    if(isGreater(rangeStart, rangeEnd)) {
      const registerHeader_t header = globalRegister[rangeStart];
      globalRegister[rangeStart] = globalRegister[rangeEnd];
      globalRegister[rangeEnd] = header;
    }
    return;
  }
  // The same number serves as the count of blocks and of headers, so a header must fit in one
  // block.
  const uint16_t size = (uint16_t)(rangeEnd - rangeStart + 1);
  registerHeader_t *buffer = (registerHeader_t *)allocPelmoBlocks(size);
  if(buffer == nullptr) {
    displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
    return;
  }
  // For registers 3 to 7 the centre is 5, which gives the halves 3 to 5 and 6 to 7.
  const calcRegister_t centre = (calcRegister_t)(rangeStart + (rangeEnd - rangeStart) / 2);
  sortReg(rangeStart, centre);
  sortReg((calcRegister_t)(centre + 1), rangeEnd);
  calcRegister_t left = rangeStart, right = (calcRegister_t)(centre + 1);
  uint16_t out = 0;
  while(left <= centre && right <= rangeEnd) {
    // On equality the left one comes first: the sort is stable.
    if(isGreater(left, right)) {
      buffer[out++] = globalRegister[right++];
    }
    else {
      buffer[out++] = globalRegister[left++];
    }
  }
  // One half is used up by now, so only one of the two loops below still has anything to move.
  while(left <= centre) {
    buffer[out++] = globalRegister[left++];
  }
  while(right <= rangeEnd) {
    buffer[out++] = globalRegister[right++];
  }
  for(uint16_t i = 0; i < size; i++) {
    globalRegister[rangeStart + i] = buffer[i];
  }
  freePelmoBlocks(buffer, size);
}

static bool isNumberType(uint32_t type) {
  return type == dtLongInteger || type == dtReal34 || type == dtShortInteger;
}

void fnRegSort(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  uint16_t s, n;
  if(!blockParameters(nullptr, &s, &n, nullptr)) {
    return;
  }
  const uint32_t firstType = getRegisterDataType((calcRegister_t)s);
  // Complex numbers, matrices and configurations have no order.
  const bool sortable = isNumberType(firstType) || firstType == dtTime || firstType == dtDate || firstType == dtString;
  for(uint16_t i = 0; i < n; i++) {
    const uint32_t type = getRegisterDataType((calcRegister_t)(s + i));
    // Long integers, short integers and reals may be mixed; otherwise each register must have the
    // type of the first. A date among times is refused, and the block is then still in its old
    // order.
    if(!sortable || (isNumberType(firstType) ? !isNumberType(type) : type != firstType)) {
      char line[60];
      displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
      snprintf(line, sizeof(line), "register %u cannot be sorted with register %u", (unsigned)(s + i), (unsigned)s);
      moreInfoOnError("In function fnRegSort:", line, nullptr, nullptr);
      return;
    }
  }
  sortReg((calcRegister_t)s, (calcRegister_t)(s + n - 1));
}
