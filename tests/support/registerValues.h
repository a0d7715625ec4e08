// Putting values of every type into registers and reading registers back as
// text, for the tests of the operators.
#pragma once

#include "core/decimalLayer.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "mathematics/rounding.h"
#include "mathematics/shortIntegers.h"
#include "support/calculatorFixture.h"
#include "mathematics/comparisonReals.h"

#include <string>
#include <vector>

namespace registerValues {

inline void setLongInteger(calcRegister_t regist, const char *decimal) {
  longInteger_t value;
  longIntegerInit(value);
  stringToLongInteger(decimal, 10, value);
  convertLongIntegerToLongIntegerRegister(value, regist);
  longIntegerFree(value);
}

inline std::string longIntegerText(calcRegister_t regist) {
  longInteger_t value;
  convertLongIntegerRegisterToLongInteger(regist, value);
  std::vector<char> text(longIntegerBase10Digits(value) + 2);
  longIntegerToString(value, 10, text.data());
  longIntegerFree(value);
  return text.data();
}

// tag: the register tag, none for a plain complex number.
inline void setComplex(calcRegister_t regist, const char *re, const char *im, uint32_t tag = amNone) {
  reallocateRegister(regist, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, tag);
  stringToReal34(REGISTER_REAL34_DATA(regist), re, &ctxtReal34);
  stringToReal34(REGISTER_REAL34_DATA(regist) + 1, im, &ctxtReal34);
}

// A time or a date: its seconds.
inline void setSeconds(calcRegister_t regist, uint32_t type, const char *seconds) {
  reallocateRegister(regist, type, REAL34_SIZE_IN_BLOCKS, amNone);
  stringToReal34(REGISTER_REAL34_DATA(regist), seconds, &ctxtReal34);
}

inline void setShortInteger(calcRegister_t regist, int64_t value, uint32_t base) {
  convertUInt64ToShortIntegerRegister(value < 0 ? 1 : 0, value < 0 ? (uint64_t)-value : (uint64_t)value, base, regist);
}

// The word stored as it is, neither masked to the word size nor read in the
// sign mode: for the tests that need exactly these bits in the register.
inline void setShortIntegerWord(calcRegister_t regist, uint64_t word, uint32_t base) {
  reallocateRegister(regist, dtShortInteger, SHORT_INTEGER_SIZE_IN_BLOCKS, base);
  *REGISTER_SHORT_INTEGER_DATA(regist) = word;
}

// values: rows x cols reals, or (re, im) pairs for a complex matrix.
inline void setMatrix(calcRegister_t regist, uint16_t rows, uint16_t cols, const std::vector<const char *> &values, bool complex) {
  reallocateRegister(regist, complex ? dtComplex34Matrix : dtReal34Matrix, (uint16_t)(rows * cols * (complex ? 8 : 4)), amNone);
  matrixHeader_t *header = REGISTER_MATRIX_HEADER(regist);
  header->matrixRows = rows;
  header->matrixColumns = cols;
  real34_t *elements = (real34_t *)(REGISTER_DATA(regist) + 1);
  for(size_t i = 0; i < values.size(); i++) {
    stringToReal34(elements + i, values[i], &ctxtReal34);
  }
}

// A rows x columns matrix from the real parts, complex when the imaginary
// parts are given (as many as the real parts).
inline void setMatrixOfParts(calcRegister_t regist, uint32_t rows, uint32_t columns, const std::vector<const char *> &re,
                             const std::vector<const char *> &im = {}) {
  const bool complex = !im.empty();
  reallocateRegister(regist, complex ? dtComplex34Matrix : dtReal34Matrix, (uint16_t)(rows * columns * (complex ? 8 : 4)), amNone);
  matrixHeader_t *header = REGISTER_MATRIX_HEADER(regist);
  header->matrixRows = rows;
  header->matrixColumns = columns;
  real34_t *elements = (real34_t *)(REGISTER_DATA(regist) + 1);
  for(size_t i = 0; i < re.size(); i++) {
    if(complex) {
      stringToReal34(elements + 2 * i, re[i], &ctxtReal34);
      stringToReal34(elements + 2 * i + 1, im[i], &ctxtReal34);
    }
    else {
      stringToReal34(elements + i, re[i], &ctxtReal34);
    }
  }
}

// A matrix of the size with its elements as the allocation left them, for
// what shows only the size.
inline void setUnfilledMatrix(calcRegister_t regist, bool complex, uint16_t rows, uint16_t columns, uint32_t tag = amNone) {
  const uint16_t elementBlocks = complex ? COMPLEX34_SIZE_IN_BLOCKS : REAL34_SIZE_IN_BLOCKS;
  reallocateRegister(regist, complex ? dtComplex34Matrix : dtReal34Matrix, (uint16_t)(rows * columns * elementBlocks), tag);
  REGISTER_MATRIX_HEADER(regist)->matrixRows = rows;
  REGISTER_MATRIX_HEADER(regist)->matrixColumns = columns;
}

// Without trailing zeros, and integers without an exponent (10, not 1E+1).
inline std::string reduced(const real34_t *x) {
  real34_t r;
  char buffer[REAL34_STRING_LENGTH];
  real34Reduce(&r, x, &ctxtReal34);
  if(!real34IsSpecial(&r) && real34GetExponent(&r) > 0 && real34Digits(&r) + real34GetExponent(&r) <= 34) {
    real34_t one;
    uInt32ToReal34(&one, 1);
    real34Quantize(&r, &r, &one, &ctxtReal34);
  }
  return real34ToString(&r, buffer);
}

// The value of a register as "type value ...", reals without trailing zeros.
inline std::string describe(calcRegister_t regist) {
  const real34_t *values = REGISTER_REAL34_DATA(regist);
  switch(getRegisterDataType(regist)) {
    case dtLongInteger:
      return "LonI " + longIntegerText(regist);
    case dtReal34:
      return "Real " + reduced(values);
    case dtComplex34:
      return "Cplx " + reduced(values) + " " + reduced(values + 1);
    case dtTime:
      return "Time " + reduced(values);
    case dtDate:
      return "Date " + reduced(values);
    case dtString:
      return std::string("Stri ") + REGISTER_STRING_DATA(regist);
    case dtReal34Matrix:
    case dtComplex34Matrix: {
      const matrixHeader_t *header = REGISTER_MATRIX_HEADER(regist);
      const bool complex = getRegisterDataType(regist) == dtComplex34Matrix;
      std::string text = (complex ? "Cxma " : "Rema ") + std::to_string(header->matrixRows) + "x" + std::to_string(header->matrixColumns);
      const real34_t *elements = (const real34_t *)(REGISTER_DATA(regist) + 1);
      for(uint32_t i = 0; i < header->matrixRows * header->matrixColumns * (complex ? 2u : 1u); i++) {
        text += " " + reduced(elements + i);
      }
      return text;
    }
    case dtShortInteger:
      return "ShoI " + std::to_string(*REGISTER_SHORT_INTEGER_DATA(regist)) + " base " + std::to_string(getRegisterTag(regist));
    case dtConfig:
      return "Conf";
    default:
      return "type " + std::to_string(getRegisterDataType(regist));
  }
}

inline bool real34Is(const real34_t *x, const std::string &expected) {
  real34_t e;
  stringToReal34(&e, expected.c_str(), &ctxtReal34);
  return real34CompareEqual(x, &e);
}

// A calculator with the settings the operator tests assume, and an item run
// as the dispatcher runs it: the undo snapshot, then the item function.
class OperatorTest : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    significantDigits = 0;
    currentAngularMode = amRadian;
    roundingMode = RM_HALF_EVEN;
    clearSystemFlag(FLAG_SPCRES);
    clearSystemFlag(FLAG_POLAR);
    fnSetWordSize(64);
    shortIntegerMode = SIM_2COMPL;
    lastErrorCode = ERROR_NONE;
  }

  // Answers the detail lines written to standard output.
  static std::string runItem(void (*function)(uint16_t)) {
    lastErrorCode = ERROR_NONE;
    testing::internal::CaptureStdout();
    saveForUndo();
    function(NOPARAM);
    return testing::internal::GetCapturedStdout();
  }

  // X or "error n" after the item.
  static std::string runItemAndDescribe(void (*function)(uint16_t)) {
    runItem(function);
    return lastErrorCode == ERROR_NONE ? describe(REGISTER_X) : "error " + std::to_string(lastErrorCode);
  }
};

}  // namespace registerValues
