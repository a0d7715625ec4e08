// A freshly reset calculator whose program memory a test fills with bytes,
// and small builders of step bytes.
#pragma once

#include "support/calculatorFixture.h"

#include "core/decimalLayer.h"
#include "core/items.h"
#include "core/memory.h"
#include "core/registerValueConversions.h"
#include "programming/flowControl.h"
#include "core/temporaryInformation.h"
#include "programming/manage.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

typedef std::vector<uint8_t> bytes_t;

// Concatenates step byte lists.
inline bytes_t steps(std::initializer_list<bytes_t> parts) {
  bytes_t all;
  for(const bytes_t &part : parts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

// A counted name as step bytes: the escape, the length, the bytes.
inline bytes_t named(uint8_t escape, const char *name) {
  bytes_t b = {escape, (uint8_t)strlen(name)};
  b.insert(b.end(), name, name + strlen(name));
  return b;
}

// The step LBL of a named label.
inline bytes_t label(const char *name) {
  return steps({{ITM_LBL}, named(STRING_LABEL_VARIABLE, name)});
}

// A text literal of the given type.
inline bytes_t textLiteral(uint8_t type, const char *text) {
  bytes_t b = {ITM_LITERAL, type, (uint8_t)strlen(text)};
  b.insert(b.end(), text, text + strlen(text));
  return b;
}

inline bytes_t op2(uint16_t item) {
  return {(uint8_t)(0x80 | (item >> 8)), (uint8_t)(item & 0xFF)};
}

const bytes_t END_STEP = {0x85, 0xB2};

// Program memory becomes exactly these bytes followed by the end marker; the
// label and program lists are rebuilt and the cursor goes to step 1 of
// program 1.
inline void loadProgramBytes(const bytes_t &bytes) {
  fnClPAll(CONFIRMED);
  // The reset layout holds END and the marker: the bytes replace the END.
  ASSERT_TRUE(makeRoomInProgramMemory(bytes.size() > 2 ? (uint32_t)bytes.size() - 2 : 0));
  memcpy(beginOfProgramMemory, bytes.data(), bytes.size());
  beginOfProgramMemory[bytes.size()] = 0xFF;
  beginOfProgramMemory[bytes.size() + 1] = 0xFF;
  firstFreeProgramByte = beginOfProgramMemory + bytes.size();
  freeProgramBytes = (uint32_t)((uint8_t *)(ram + RAM_SIZE_IN_BLOCKS) - firstFreeProgramByte - 2);
  currentStep = beginOfProgramMemory;
  currentLocalStepNumber = 1;
  scanLabelsAndPrograms();
  goToGlobalStep(1);
}

class ProgramTest : public CalculatorTest {
protected:
  // Program memory becomes exactly these bytes followed by the end marker;
  // the lists are rebuilt and the cursor goes to step 1 of program 1.
  static void loadProgramMemory(const bytes_t &bytes) {
    loadProgramBytes(bytes);
    lastErrorCode = ERROR_NONE;
    temporaryInformation = TI_NO_INFO;
  }

  static bytes_t programMemory(void) {
    return bytes_t(beginOfProgramMemory, firstFreeProgramByte + 2);
  }

  // Runs the program at the global label of that name as XEQ from the keyboard.
  static void runLabel(const char *name) {
    const calcRegister_t label = findNamedLabel(name);
    ASSERT_NE(label, INVALID_VARIABLE) << name;
    lastErrorCode = ERROR_NONE;
    reallyRunFunction(ITM_XEQ, (uint16_t)label);
  }

  static int32_t xAsInt(void) {
    if(getRegisterDataType(REGISTER_X) == dtLongInteger) {
      char buffer[64];
      real34_t r;
      convertLongIntegerRegisterToReal34(REGISTER_X, &r);
      return atoi(real34ToString(&r, buffer));
    }
    if(getRegisterDataType(REGISTER_X) == dtReal34) {
      uint32_t status = 0;
      real34_t r;
      real34ToIntegralValue(&r, REGISTER_REAL34_DATA(REGISTER_X), &ctxtReal34, DEC_ROUND_DOWN);
      return real34ToInt32(&r, &status);
    }
    return -999999;
  }
};
