#include "mathematics/matrix.h"

#include "core/defines.h"
#include "core/registers.h"

calcRegister_t matrixIndex = INVALID_VARIABLE;

bool isMatrixIndexed(void) {
  if(matrixIndex == INVALID_VARIABLE) {
    return false;
  }
  const uint32_t dataType = getRegisterDataType(matrixIndex);
  return dataType == dtReal34Matrix || dataType == dtComplex34Matrix;
}

void recallStatsMatrix(void) {
}
