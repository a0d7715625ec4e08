// The shared fixture of the elementary-function tests: a fresh calculator
// with known settings, values put into registers, results read back, and
// the reference lines of tests/data/powers/powers.txt.
#pragma once

#include "support/calculatorFixture.h"
#include "support/referenceAccuracy.h"
#include "support/registerValues.h"

#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/memory.h"
#include "core/registerValueConversions.h"
#include "core/temporaryInformation.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/matrixServices.h"
#include "mathematics/shortIntegers.h"

#include <cstring>
#include <string>
#include <vector>

// Parts of results as text as the reference tests show them, and values put
// into registers with the setters every operator test uses.
using referenceAccuracy::partText;
using registerValues::setComplex;
using registerValues::setLongInteger;
using registerValues::setShortIntegerWord;

class ElementaryFunctionTest : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    fnSetWordSize(64);
    shortIntegerMode = SIM_2COMPL;
    significantDigits = 34;
    clearSystemFlag(FLAG_SPCRES);
    clearSystemFlag(FLAG_CPXRES);
    clearSystemFlag(FLAG_CARRY);
    lastErrorCode = ERROR_NONE;
    gmpBytesBefore = gmpMemInBytes;
  }

  void TearDown() override {
    clearSystemFlag(FLAG_SPCRES);
    clearSystemFlag(FLAG_CPXRES);
    EXPECT_EQ(gmpMemInBytes, gmpBytesBefore) << "a long integer was not freed";
    EXPECT_EQ(bugScreenCount, 0u) << "a bug screen was opened";
  }

  size_t gmpBytesBefore = 0;

  // The long integer in regist in decimal, or "type N" for another type.
  static std::string longText(calcRegister_t regist) {
    if(getRegisterDataType(regist) != dtLongInteger) {
      return "type " + std::to_string(getRegisterDataType(regist));
    }
    longInteger_t value;
    convertLongIntegerRegisterToLongInteger(regist, value);
    char *s = mpz_get_str(nullptr, 10, value);
    std::string result(s);
    void (*freeFunction)(void *, size_t);
    mp_get_memory_functions(nullptr, nullptr, &freeFunction);
    freeFunction(s, strlen(s) + 1);
    longIntegerFree(value);
    return result;
  }

  static uint64_t word(calcRegister_t regist) {
    return *REGISTER_SHORT_INTEGER_DATA(regist);
  }

  // "re im" of a complex X, or "type N".
  static std::string complexText(calcRegister_t regist) {
    if(getRegisterDataType(regist) != dtComplex34) {
      return "type " + std::to_string(getRegisterDataType(regist));
    }
    return partText(REGISTER_REAL34_DATA(regist)) + " " + partText(REGISTER_REAL34_DATA(regist) + 1);
  }

  // Whether |got - expected| <= ulps units in the 34th digit of expected.
  static bool near(const real34_t *got, const char *expected, int ulps = 3) {
    return referenceAccuracy::near(got, expected, ulps);
  }

  static bool nearX(const char *expected, int ulps = 3) {
    return getRegisterDataType(REGISTER_X) == dtReal34 && near(REGISTER_REAL34_DATA(REGISTER_X), expected, ulps);
  }

  // Runs item as the dispatcher does, with no error and no temporary
  // information left over from before.
  static void run(int16_t item, uint16_t param = NOPARAM) {
    lastErrorCode = ERROR_NONE;
    temporaryInformation = TI_NO_INFO;
    reallyRunFunction(item, param);
  }

  // Runs item with the parameter its row of the item table gives it.
  static void runAsInTable(int16_t item) {
    run(item, indexOfItems[item].param);
  }

  // Whether regist is a time of exactly the given seconds.
  static bool isTime(calcRegister_t regist, const char *seconds) {
    return getRegisterDataType(regist) == dtTime && near(REGISTER_REAL34_DATA(regist), seconds, 0);
  }

  // Makes regist a rows x columns real matrix of the decimal texts, row-major.
  static void setRealMatrix(calcRegister_t regist, uint16_t rows, uint16_t columns, const std::vector<const char *> &values) {
    real34Matrix_t matrix;
    ASSERT_TRUE(realMatrixInit(&matrix, rows, columns));
    for(size_t i = 0; i < values.size(); i++) {
      stringToReal34(&matrix.matrixElements[i], values[i], &ctxtReal34);
    }
    convertReal34MatrixToReal34MatrixRegister(&matrix, regist);
    realMatrixFree(&matrix);
  }

  // The elements of a real matrix register, blank-separated, or "type N".
  static std::string realMatrixElements(calcRegister_t regist) {
    if(getRegisterDataType(regist) != dtReal34Matrix) {
      return "type " + std::to_string(getRegisterDataType(regist));
    }
    real34Matrix_t matrix;
    linkToRealMatrixRegister(regist, &matrix);
    std::string text;
    for(uint32_t i = 0; i < (uint32_t)matrix.header.matrixRows * matrix.header.matrixColumns; i++) {
      text += (i ? " " : "") + partText(&matrix.matrixElements[i]);
    }
    return text;
  }

  using FixtureLine = referenceAccuracy::FixtureLine;

  // The lines of the reference fixture for the given function names.
  static std::vector<FixtureLine> fixtureLines(const std::vector<std::string> &names) {
    std::vector<FixtureLine> lines;
    for(const FixtureLine &entry : referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/powers/powers.txt")) {
      for(const std::string &name : names) {
        if(name == entry.name) {
          lines.push_back(entry);
        }
      }
    }
    return lines;
  }
  void flags(bool spcres, bool cpxres) {
    forceSystemFlag(FLAG_SPCRES, spcres);
    forceSystemFlag(FLAG_CPXRES, cpxres);
    lastErrorCode = ERROR_NONE;
  }
};
