// The file of the built-in test programs fed from memory: a 32-bit
// little-endian byte count and that many bytes of steps.
//
// Accepted: the memory image must hold together. Refused: program memory
// is left without a program, as without the file: the calculator must be
// as before the input, which comes after an empty file.
#include "fuzzSupport.h"

#include "core/memory.h"
#include "programming/manage.h"
#include "settings/reset.h"

#include <string>

namespace {

const char target[] = "test programs";

void readInput(const uint8_t *data, size_t size) {
  FILE *file = fuzzOpenInput(data, size);
  addTestProgramsFromFile(file);
  fuzzCloseInput(file);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzResetCalculator();
  readInput(nullptr, 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string before = fuzzMachineState();
  readInput(data, size);
  if(firstFreeProgramByte != beginOfProgramMemory) {
    fuzzRequireSoundMemory(target);
    // The next input starts from the same calculator.
    fuzzResetCalculator();
    readInput(nullptr, 0);
  }
  else {
    fuzzRequireUnchanged(target, before);
  }
  return 0;
}
