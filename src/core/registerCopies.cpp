#include "core/registerCopies.h"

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
  reallocateRegister(regist, copy.type, copy.dataSize, copy.tag);
  if(getRegisterDataType(regist) != copy.type || TO_BYTES(getRegisterFullSizeInBlocks(regist)) != copy.bytes.size()) {
    return;  // ERROR_RAM_FULL has been raised
  }
  memcpy(getRegisterDataPointer(regist), copy.bytes.data(), copy.bytes.size());
  setRegisterTag(regist, copy.tag);
}

