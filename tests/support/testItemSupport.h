// Running items quietly from a test, and the answer of a test item.
#pragma once

#include "core/temporaryInformation.h"
#include "support/calculatorFixture.h"

#include <string>

// Runs the item through the dispatcher with what it prints swallowed;
// answers the error code.
inline uint8_t runQuietly(int16_t item, uint16_t param) {
  lastErrorCode = ERROR_NONE;
  testing::internal::CaptureStdout();
  reallyRunFunction(item, param);
  testing::internal::GetCapturedStdout();
  return lastErrorCode;
}

// Runs a test item: "true", "false" or "none" after its answer, or
// "error n" when it failed.
inline std::string testItemOutcome(int16_t item, uint16_t param) {
  temporaryInformation = TI_NO_INFO;
  if(runQuietly(item, param) != ERROR_NONE) {
    return "error " + std::to_string(lastErrorCode);
  }
  return temporaryInformation == TI_TRUE ? "true" : (temporaryInformation == TI_FALSE ? "false" : "none");
}
