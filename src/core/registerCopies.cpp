#include "core/registerCopies.h"

#include "core/error.h"
#include "core/memory.h"
#include "core/registers.h"

#include <cstring>

void keepRegister(calcRegister_t regist, registerCopy_t *copy) {
  copy->type = getRegisterDataType(regist);
  copy->tag = getRegisterTag(regist);
  const uint16_t fullSize = getRegisterFullSizeInBlocks(regist);
  const bool sized = copy->type == dtLongInteger || copy->type == dtString || copy->type == dtReal34Matrix || copy->type == dtComplex34Matrix;
  copy->dataSize = sized ? getRegisterMaxDataLengthInBlocks(regist) : fullSize;
  const uint8_t *data = (const uint8_t *)getRegisterDataPointer(regist);
  if(data == nullptr) {
    copy->bytes.clear();
    return;
  }
  copy->bytes.assign(data, data + TO_BYTES(fullSize));
}

void putRegisterBack(calcRegister_t regist, const registerCopy_t &copy) {
  if(copy.bytes.empty()) {
    return;
  }
  // Only the refusal tells a failed reallocation: a matrix it has just
  // allocated reads as 1 x 1 whatever room it got, until the kept bytes
  // bring its header back.
  const uint8_t previousError = lastErrorCode;
  lastErrorCode = ERROR_NONE;
  reallocateRegister(regist, copy.type, copy.dataSize, copy.tag);
  if(lastErrorCode == ERROR_RAM_FULL) {
    return;
  }
  lastErrorCode = previousError;
  const bool matrix = copy.type == dtReal34Matrix || copy.type == dtComplex34Matrix;
  if(getRegisterDataType(regist) != copy.type || (!matrix && TO_BYTES(getRegisterFullSizeInBlocks(regist)) != copy.bytes.size())) {
    return;  // a register that cannot change its type or size keeps its value
  }
  memcpy(getRegisterDataPointer(regist), copy.bytes.data(), copy.bytes.size());
  setRegisterTag(regist, copy.tag);
}

