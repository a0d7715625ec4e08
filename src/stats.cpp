/*
 * Holds the shared statistics globals and recognises a register usable as two-column data.
 */
#include "stats.h"

#include "core/defines.h"
#include "core/registers.h"

void    *statisticalSumsPointer = nullptr;
uint16_t lrSelection            = 0;
uint16_t lrChosen               = 0;

// Clears *rows first, so each refusal leaves 0; a 5 x 2 matrix gives 5.
bool isStatsMatrixN(uint16_t *rows, calcRegister_t regist) {
  *rows = 0;
  if(regist == INVALID_VARIABLE || getRegisterDataType(regist) != dtReal34Matrix) {
    return false;
  }
  const matrixHeader_t *header = (const matrixHeader_t *)getRegisterDataPointer(regist);
  if(header == nullptr || header->matrixColumns != 2) {
    return false;
  }
  *rows = (uint16_t)header->matrixRows;
  return true;
}
