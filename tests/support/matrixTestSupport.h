// Matrices in registers for the matrix tests: made from decimal texts and
// read back as text.
#pragma once

#include "core/decimalLayer.h"
#include "core/longIntegerRegisters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "mathematics/matrixServices.h"
#include "support/calculatorFixture.h"

#include <initializer_list>
#include <string>

// Makes regist a rows x cols real matrix of the decimal texts, row-major.
inline void setRealMatrix(calcRegister_t regist, uint16_t rows, uint16_t cols, std::initializer_list<const char *> values) {
  lastErrorCode = ERROR_NONE;
  initMatrixRegister(regist, rows, cols, false);
  real34_t *elements = REGISTER_REAL34_MATRIX_ELEMENTS(regist);
  size_t k = 0;
  for(const char *value : values) {
    stringToReal34(elements + k++, value, &ctxtReal34);
  }
}

// Makes regist a complex matrix; values are pairs (real part, imaginary part).
inline void setComplexMatrix(calcRegister_t regist, uint16_t rows, uint16_t cols, std::initializer_list<const char *> values) {
  lastErrorCode = ERROR_NONE;
  initMatrixRegister(regist, rows, cols, true);
  real34_t *parts = (real34_t *)REGISTER_COMPLEX34_MATRIX_ELEMENTS(regist);
  size_t k = 0;
  for(const char *value : values) {
    stringToReal34(parts + k++, value, &ctxtReal34);
  }
}

inline std::string real34Text(const real34_t *x) {
  char buffer[64];
  real34_t reduced;
  real34Reduce(&reduced, x, &ctxtReal34);
  return real34ToString(&reduced, buffer);
}

// "RxC: a b c ..." for a real matrix, "RxC: a+bi ..." (parts as stored,
// reduced) for a complex one, "type N" otherwise.
inline std::string matrixText(calcRegister_t regist) {
  const uint32_t type = getRegisterDataType(regist);
  if(type != dtReal34Matrix && type != dtComplex34Matrix) {
    return "type " + std::to_string(type);
  }
  const matrixHeader_t header = *REGISTER_MATRIX_HEADER(regist);
  std::string result = std::to_string(header.matrixRows) + "x" + std::to_string(header.matrixColumns) + ":";
  const size_t count = (size_t)header.matrixRows * header.matrixColumns;
  for(size_t k = 0; k < count; k++) {
    if(type == dtReal34Matrix) {
      result += " " + real34Text(REGISTER_REAL34_MATRIX_ELEMENTS(regist) + k);
    }
    else {
      const complex34_t *e = REGISTER_COMPLEX34_MATRIX_ELEMENTS(regist) + k;
      result += " " + real34Text(&e->re) + "," + real34Text(&e->im);
    }
  }
  return result;
}

// The fixture of the matrix and statistics tests: items run through the
// dispatcher, long integers in registers set and read back.
class MatrixTest : public CalculatorTest {
protected:
  static uint8_t run(int16_t item, uint16_t param = NOPARAM) {
    lastErrorCode = ERROR_NONE;
    reallyRunFunction(item, param);
    return lastErrorCode;
  }
  static void setLong(calcRegister_t regist, int64_t value) {
    uInt64ToLongIntegerRegister(value < 0 ? (uint64_t)-value : (uint64_t)value, value < 0, regist);
  }
  static std::string longText(calcRegister_t regist) {
    if(getRegisterDataType(regist) != dtLongInteger) {
      return "type " + std::to_string(getRegisterDataType(regist));
    }
    real34_t value;
    convertLongIntegerRegisterToReal34(regist, &value);
    return real34Text(&value);
  }
};
