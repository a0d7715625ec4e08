// Copies of registers kept outside calculator memory, for items that must
// use X or Y for a moment and give them their values back afterwards
// without touching any register that the undo snapshot or another item
// relies on.
#pragma once

#include "core/typeDefinitions.h"

#include <cstdint>
#include <vector>

struct registerCopy_t {
  uint32_t             type = 0;
  uint32_t             tag = 0;
  uint16_t             dataSize = 0;  // in blocks, without a length block
  std::vector<uint8_t> bytes;         // the whole data, length block included
};

// Takes a copy of the value of regist.
void keepRegister(calcRegister_t regist, registerCopy_t *copy);
// Gives regist the kept value again; on a lack of memory ERROR_RAM_FULL is
// raised and regist keeps what it had.
void putRegisterBack(calcRegister_t regist, const registerCopy_t &copy);
