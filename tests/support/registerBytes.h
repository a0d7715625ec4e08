// A register as its raw parts (type, tag and every byte of its data, the
// length block or the matrix header included), the blocks the allocation
// ledger records for it, and a value of every kind a register holds: for the
// tests that need a register back exactly as it was and its memory
// accounted for.
#pragma once

#include "core/memory.h"
#include "core/registers.h"
#include "support/registerValues.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct registerImage_t {
  uint32_t             type = 0;
  uint32_t             tag = 0;
  std::vector<uint8_t> bytes;

  bool operator==(const registerImage_t &other) const {
    return type == other.type && tag == other.tag && bytes == other.bytes;
  }
};

// The full size that the register's type and header give, read byte by byte.
inline registerImage_t imageOf(calcRegister_t regist) {
  registerImage_t image;
  image.type = getRegisterDataType(regist);
  image.tag = getRegisterTag(regist);
  const uint8_t *data = (const uint8_t *)getRegisterDataPointer(regist);
  if(data != nullptr) {
    image.bytes.assign(data, data + TO_BYTES(getRegisterFullSizeInBlocks(regist)));
  }
  return image;
}

// The blocks the ledger records for the data of regist, 0 when it has none.
inline uint32_t ledgerBlocksOf(calcRegister_t regist) {
  void *data = getRegisterDataPointer(regist);
  if(data == nullptr) {
    return 0;
  }
  const uint16_t address = TO_PELMOMEMPTR(data);
  for(int32_t i = 0; i < numberOfAllocatedMemoryRegions; i++) {
    if(allocatedMemoryRegions[i].blockAddress == address) {
      return allocatedMemoryRegions[i].sizeInBlocks;
    }
  }
  return 0;
}

// Whether the ledger holds for regist the very blocks its type and header
// say it has, so that freeing it gives all of them back.
inline bool ledgerAgreesWith(calcRegister_t regist) {
  return ledgerBlocksOf(regist) == getRegisterFullSizeInBlocks(regist);
}

struct registerKind_t {
  const char *name;
  void (*put)(calcRegister_t regist);
};

// Every data type but the configuration, matrices of several shapes among
// them: a 1 x 1 and a 2 x 3 matrix differ in size, 2 x 3 and 3 x 2 only in
// shape.
inline const std::vector<registerKind_t> &everyRegisterKind(void) {
  using namespace registerValues;
  static const std::vector<registerKind_t> kinds = {
    {"long integer", [](calcRegister_t r) { setLongInteger(r, "-1234567890123456789012345678901234567"); }},
    {"long integer 0", [](calcRegister_t r) { setLongInteger(r, "0"); }},
    {"real in degrees", [](calcRegister_t r) {
       reallocateRegister(r, dtReal34, REAL34_SIZE_IN_BLOCKS, amDegree);
       stringToReal34(REGISTER_REAL34_DATA(r), "-1.5", &ctxtReal34);
     }},
    {"complex", [](calcRegister_t r) { setComplex(r, "3", "-4"); }},
    {"string", [](calcRegister_t r) {
       reallocateRegister(r, dtString, (uint16_t)TO_BLOCKS(5), amNone);
       strcpy(REGISTER_STRING_DATA(r), "kept");
     }},
    {"long string", [](calcRegister_t r) {
       const std::string text(90, 'w');
       reallocateRegister(r, dtString, (uint16_t)TO_BLOCKS(text.size() + 1), amNone);
       strcpy(REGISTER_STRING_DATA(r), text.c_str());
     }},
    {"short integer", [](calcRegister_t r) { setShortInteger(r, 0x1234, 16); }},
    {"date", [](calcRegister_t r) { setSeconds(r, dtDate, "63871286400"); }},
    {"time", [](calcRegister_t r) { setSeconds(r, dtTime, "45296.25"); }},
    {"real matrix 1x1", [](calcRegister_t r) { setMatrixOfParts(r, 1, 1, {"1"}); }},
    {"real matrix 2x3", [](calcRegister_t r) { setMatrixOfParts(r, 2, 3, {"1", "2", "3", "4", "5", "6"}); }},
    {"real matrix 3x2", [](calcRegister_t r) { setMatrixOfParts(r, 3, 2, {"-1", "-2", "-3", "-4", "-5", "-6"}); }},
    {"real matrix 1x5", [](calcRegister_t r) { setMatrixOfParts(r, 1, 5, {"9", "8", "7", "6", "5"}); }},
    {"real matrix 4x4", [](calcRegister_t r) {
       setMatrixOfParts(r, 4, 4, {"1", "0", "0", "0", "0", "2", "0", "0", "0", "0", "3", "0", "0", "0", "0", "4"});
     }},
    {"complex matrix 1x1", [](calcRegister_t r) { setMatrixOfParts(r, 1, 1, {"1"}, {"-1"}); }},
    {"complex matrix 2x3", [](calcRegister_t r) { setMatrixOfParts(r, 2, 3, {"1", "2", "3", "4", "5", "6"}, {"6", "5", "4", "3", "2", "1"}); }},
    {"complex matrix 3x1", [](calcRegister_t r) { setMatrixOfParts(r, 3, 1, {"7", "8", "9"}, {"0", "1", "0"}); }},
  };
  return kinds;
}
