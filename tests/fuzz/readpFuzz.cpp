// READP fed from memory: an input is a program file. The calculator holds
// one program before each input, so a new one is appended behind it.
//
// Accepted: the memory image must hold together. Refused: the calculator
// must be as before the input.
#include "fuzzSupport.h"

#include "core/error.h"
#include "core/temporaryInformation.h"
#include "programming/programFiles.h"

#include <string>

namespace {

const char target[] = "READP";

// LBL 'P', 1, END: the program the calculator holds before every input.
const char heldProgram[] = "PROGRAM_FILE_FORMAT\n0\nPelmo_program_file_version\n1\nPROGRAM\n8\n1\n253\n1\n80\n114\n49\n133\n178\n";

void loadHeldProgram(void) {
  fuzzResetCalculator();
  FILE *file = fuzzOpenInput((const uint8_t *)heldProgram, sizeof(heldProgram) - 1);
  loadProgramFromFile(file);
  fuzzCloseInput(file);
  temporaryInformation = TI_NO_INFO;
  lastErrorCode = ERROR_NONE;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  loadHeldProgram();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string before = fuzzMachineState();
  FILE *file = fuzzOpenInput(data, size);
  loadProgramFromFile(file);
  fuzzCloseInput(file);
  // Taken, or refused with the calculator's error (memory full).
  if(temporaryInformation == TI_PROGRAM_LOADED || lastErrorCode != ERROR_NONE) {
    fuzzRequireSoundMemory(target);
    loadHeldProgram();
  }
  else {
    fuzzRequireUnchanged(target, before);
  }
  return 0;
}
