// Fixture for the store and recall items: two local registers and a named
// variable "cnt" to store into and recall from.
#pragma once

#include "core/namedVariables.h"
#include "support/registerValues.h"
#include "support/testItemSupport.h"

class StoreRecallTest : public registerValues::OperatorTest {
protected:
  void SetUp() override {
    OperatorTest::SetUp();
    allocateLocalRegisters(2);
    named = findOrAllocateNamedVariable("cnt");
    lastErrorCode = ERROR_NONE;
  }

  // Runs the item through the dispatcher; answers the error code.
  static uint8_t run(int16_t item, uint16_t param) {
    return runQuietly(item, param);
  }

  calcRegister_t named = INVALID_VARIABLE;
};
