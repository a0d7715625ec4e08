// A calculator freshly reset for every test, and small helpers to put values
// into registers and read them back as text.
#pragma once

#include "settings/config.h"
#include "core/decimalLayer.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/memory.h"
#include "core/registers.h"
#include "core/stack.h"
#include "keyboard/keyboard.h"
#include "screen/screen.h"
#include "support/unitTestModes.h"

#include <gtest/gtest.h>

#include <string>

class CalculatorTest : public testing::Test {
protected:
  void SetUp() override {
    resetCalculatorMemoryAndRegisters();
    setUnitTestModes();
    bugScreenCount = 0;
  }

  // Makes regist a real holding the decimal text, with the given tag.
  static void setReal(calcRegister_t regist, const char *text, uint32_t tag = amNone) {
    reallocateRegister(regist, dtReal34, REAL34_SIZE_IN_BLOCKS, tag);
    stringToReal34(REGISTER_REAL34_DATA(regist), text, &ctxtReal34);
  }

  // Makes regist a string register holding text.
  static void setString(calcRegister_t regist, const char *text) {
    const uint16_t blocks = (uint16_t)TO_BLOCKS(strlen(text) + 1);
    reallocateRegister(regist, dtString, blocks, amNone);
    strcpy(REGISTER_STRING_DATA(regist), text);
  }

  // The real in regist as decimal text, or "type N" for another type.
  static std::string text(calcRegister_t regist) {
    if(getRegisterDataType(regist) != dtReal34) {
      return "type " + std::to_string(getRegisterDataType(regist));
    }
    char buffer[64];
    return real34ToString(REGISTER_REAL34_DATA(regist), buffer);
  }

  static void setStack(const char *x, const char *y, const char *z, const char *t) {
    setReal(REGISTER_X, x);
    setReal(REGISTER_Y, y);
    setReal(REGISTER_Z, z);
    setReal(REGISTER_T, t);
  }

  static std::string stack(void) {
    return text(REGISTER_X) + " " + text(REGISTER_Y) + " " + text(REGISTER_Z) + " " + text(REGISTER_T);
  }
};
