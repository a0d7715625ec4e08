// The reader of save and state files fed from memory, in every load mode.
//
// An input is four bytes and a file text:
//   byte 0   the load mode, modulo 7: LM_ALL, LM_PROGRAMS, LM_REGISTERS,
//            LM_NAMED_VARIABLES, LM_SUMS, LM_SYSTEM_STATE or
//            LM_REGISTERS_PARTIAL;
//   byte 1-3 s, n and d of LM_REGISTERS_PARTIAL (0-255 each, a little more
//            than R-COPY can give; the other modes leave them unused);
//   the rest the text of the file.
// Before each input the calculator holds a state of its own (registers of
// several types, a variable, local registers, sums, a program and an
// equation), so that a partial load has something to leave alone and LOADP
// something to append to.
//
// Accepted: the memory image must hold together. Refused: the calculator
// must be as before the input.
#include "fuzzSupport.h"

#include "core/error.h"
#include "core/temporaryInformation.h"
#include "settings/stateFile.h"

#include <string>

namespace {

const char target[] = "state file reader";

constexpr size_t PREFIX_BYTES = 4;

// The state held before each input, as a state file: R00 to R03, a
// variable, two local registers, the sums of one data point, LBL 'P' 1 END
// and one equation.
const char heldState[] =
  "SAVE_FILE_REVISION\n0\nFyrel_save_file_00\n10000023\n"
  "GLOBAL_REGISTERS\n4\n"
  "R000\nReal:DEG\n1.5\n"
  "R001\nStri\nheld\n"
  "R002\nRema\n1 2\n3\n4\n"
  "R003\nLonI\n-123456789012345678901234567890\n"
  "GLOBAL_FLAGS\n1 0 0 0 0 0 0 0\n"
  "LOCAL_REGISTERS\n2\nR.00\nReal\n7\nR.01\nCplx\n1 2\nLOCAL_FLAGS\n5\n"
  "NAMED_VARIABLES\n1\nHeld\nReal\n2.5\n"
  "STATISTICAL_SUMS\n28\n1\n2\n3\n4\n9\n1\n6\n1\n1\n1\n1\n1\n1\n1\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n"
  "PROGRAMS\n3\n65531\n0\n65533\n2\n0\n1342307585\n822151282\n4294947461\n"
  "EQUATIONS\n1\nA+B=C\n"
  "OTHER_CONFIGURATION_STUFF\n00\nOTHER_CONFIGURATION_STUFF\n00\nEND_OTHER_PARAM\n";

// The machine holding that state.
std::string held;

void loadHeldState(void) {
  fuzzResetCalculator();
  std::string problem;
  if(!loadStateFromText(heldState, LM_ALL, 0, 0, 0, &problem)) {
    fuzzFail(target, "the held state is refused: " + problem);
  }
  temporaryInformation = TI_NO_INFO;
  lastErrorCode = ERROR_NONE;
  held = fuzzMachineState();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  loadHeldState();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if(size < PREFIX_BYTES) {
    return 0;
  }
  const uint16_t mode = (uint16_t)(data[0] % (LM_REGISTERS_PARTIAL + 1));
  const uint16_t s = data[1], n = data[2], d = data[3];
  const std::string text((const char *)data + PREFIX_BYTES, size - PREFIX_BYTES);
  const std::string before = fuzzMachineState();
  std::string problem;
  if(loadStateFromText(text, mode, s, n, d, &problem)) {
    fuzzRequireSoundMemory(target);
    // Loads of sections the file lacks change nothing: no reload then.
    if(fuzzMachineState() != held) {
      loadHeldState();
    }
  }
  else {
    fuzzRequireUnchanged(target, before);
  }
  return 0;
}
