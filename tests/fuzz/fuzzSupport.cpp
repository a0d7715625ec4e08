#include "fuzzSupport.h"

#include "settings/backupFile.h"
#include "settings/reset.h"
#include "core/defines.h"
#include "core/items.h"
#include "keyboard/keyHandling.h"

#include <sanitizer/common_interface_defs.h>

#include <cstdlib>
#include <cstring>
#include <vector>

void fuzzResetCalculator(void) {
  static bool quiet = false;
  if(!quiet) {
    // The readers trace every line they miss; libFuzzer's own report and a
    // sanitizer's go to standard error.
    if(freopen("/dev/null", "w", stdout) == nullptr) {
      abort();
    }
    quiet = true;
    startInteractionLayer();
  }
  // The reset the start runs before it reads the backup.
  doFnReset(CONFIRMED, false);
}

std::string fuzzMachineState(void) {
  return backupImage();
}

void fuzzFail(const char *target, const std::string &reason) {
  // Through the sanitizer's report, which reaches the log also when
  // libFuzzer has closed the target's standard error.
  const std::string report = std::string(target) + ": " + reason;
  __sanitizer_report_error_summary(report.c_str());
  abort();
}

void fuzzRequireSoundMemory(const char *target) {
  std::string problem;
  if(!memoryImageIsSound(&problem)) {
    fuzzFail(target, "an accepted input leaves an unsound memory image: " + problem);
  }
}

void fuzzRequireUnchanged(const char *target, const std::string &before) {
  const std::string after = fuzzMachineState();
  if(after == before) {
    return;
  }
  size_t at = 0;
  while(at < before.size() && at < after.size() && before[at] == after[at]) {
    at++;
  }
  // The memory image is the last part of the state.
  const size_t ramBytes = RAM_SIZE_IN_BLOCKS * BYTES_PER_BLOCK;
  const std::string where = at + ramBytes >= before.size() ? "block " + std::to_string((at + ramBytes - before.size()) / BYTES_PER_BLOCK) + " of the calculator memory"
                                                          : "byte " + std::to_string(at) + " of the values";
  fuzzFail(target, "a refused input changed the calculator, first at " + where);
}

namespace {
std::vector<uint8_t> inputCopy;
}

FILE *fuzzOpenInput(const uint8_t *data, size_t size) {
  // fmemopen refuses an empty buffer: one spare byte, outside the file.
  inputCopy.assign(data, data + size);
  inputCopy.push_back(0);
  FILE *file = fmemopen(inputCopy.data(), size == 0 ? 1 : size, "rb");
  if(file == nullptr) {
    abort();
  }
  if(size == 0) {
    fgetc(file);  // at the end at once
  }
  return file;
}

void fuzzCloseInput(FILE *file) {
  fclose(file);
}
