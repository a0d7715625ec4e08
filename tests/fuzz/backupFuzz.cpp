// The backup reader fed from memory.
//
// An input is a backup text. A whole file ends with its 8192 dump lines of
// the calculator memory ("ram"); so that small inputs reach every check
// behind it, an input without a "ram:hexDump:" line gets one appended: the
// dump of an image of zeros in which each line
//   fuzzRam:OFFSET:BYTES
// (OFFSET in hexadecimal, BYTES as pairs of lowercase hexadecimal digits)
// puts its bytes. The reader ignores these lines as names it does not know.
//
// Accepted: the memory image must hold together. Refused: the calculator
// must be as before the input.
#include "fuzzSupport.h"

#include "core/defines.h"
#include "settings/backupFile.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

const char target[] = "backup reader";

int hexDigit(char c) {
  return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The memory dump of the image the fuzzRam lines describe. Most inputs
// change other lines: the dump of the last set of lines is kept.
std::string ramDumpOf(std::string_view text) {
  static std::string lastLines = "-", lastDump;
  const std::string_view key = "fuzzRam:";
  std::string lines;
  for(size_t at = text.find(key); at != std::string_view::npos; at = text.find(key, at + 1)) {
    lines.append(text.substr(at, text.find('\n', at) - at)).append("\n");
  }
  if(lines == lastLines) {
    return lastDump;
  }
  std::vector<uint8_t> image(RAM_SIZE_IN_BLOCKS * BYTES_PER_BLOCK, 0);
  for(size_t at = text.find(key); at != std::string_view::npos; at = text.find(key, at + 1)) {
    if(at != 0 && text[at - 1] != '\n') {
      continue;
    }
    size_t i = at + key.size();
    size_t offset = 0;
    for(; i < text.size() && hexDigit(text[i]) >= 0 && offset < image.size(); i++) {
      offset = offset * 16 + (size_t)hexDigit(text[i]);
    }
    if(i >= text.size() || text[i] != ':') {
      continue;
    }
    for(i++; i + 1 < text.size() && hexDigit(text[i]) >= 0 && hexDigit(text[i + 1]) >= 0 && offset < image.size(); i += 2) {
      image[offset++] = (uint8_t)(hexDigit(text[i]) * 16 + hexDigit(text[i + 1]));
    }
  }
  lastLines = lines;
  lastDump.clear();
  saveStateValue(&lastDump, image.data(), (uint32_t)image.size(), "ram", "hexDump");
  return lastDump;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzResetCalculator();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string text((const char *)data, size);
  if(text.find("ram:hexDump:") == std::string::npos) {
    if(!text.empty() && text.back() != '\n') {
      text += '\n';
    }
    text += ramDumpOf(text);
  }
  const std::string before = fuzzMachineState();
  std::string problem;
  if(restoreFromBackupText(text, &problem)) {
    fuzzRequireSoundMemory(target);
    fuzzResetCalculator();
  }
  else {
    // Refused before anything was taken, or taken and found unsound: then
    // the calculator is reset again, which is where it started (the reader
    // runs after the reset).
    fuzzRequireUnchanged(target, before);
  }
  return 0;
}
