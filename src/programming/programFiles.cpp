// Program files (".pqk": one program as decimal byte lines) read and
// written, RTF listings of programs, and every program written at once.
//
// Rules of this file:
//  1. A program file is checked whole before program memory changes: its
//     header, its byte count against the memory that can be had, exactly
//     that many byte lines of 0..255, and every step of the bytes. A file
//     that fails any check is refused and memory stays as it was.
//  2. File names made from label names pass the file-name character
//     conversion, so that no name reaches another folder.
#include "programming/programFiles.h"

#include "printing/printer.h"

#include "programming/decode.h"
#include "programming/flowControl.h"
#include "programming/insertion.h"
#include "programming/manage.h"
#include "core/charString.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/memory.h"
#include "core/temporaryInformation.h"
#include "menus/softmenus.h"
#include "settings/fileLayer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#define PROGRAM_FILE_PATH_LENGTH 4096
#define MAX_PROGRAM_FILE_BYTES   (RAM_SIZE_IN_BLOCKS * BYTES_PER_BLOCK)

void setProgramFileNameOverride(const char *path) {
  snprintf(_ioFileNameOverride, sizeof(_ioFileNameOverride), "%s", path == nullptr ? "" : path);
}

void programFileWarning(const char *text) {
  fprintf(stderr, "Warning: %s\n", text);
}

// The last warning of the reader, and the refusal of the last read.
static std::string lastWarning;
static std::string refusal;

static void warn(const char *text) {
  lastWarning = text;
  programFileWarning(text);
}

// A warning of several lines as one line: its lines trimmed, the empty ones
// left out, a full stop between two where the first ends in none.
static std::string asOneLine(const std::string &text) {
  std::string line, all;
  size_t start = 0;
  while(start <= text.size()) {
    size_t end = text.find('\n', start);
    if(end == std::string::npos) {
      end = text.size();
    }
    line = text.substr(start, end - start);
    const size_t first = line.find_first_not_of(' ');
    const size_t last = line.find_last_not_of(' ');
    if(first != std::string::npos) {
      line = line.substr(first, last - first + 1);
      if(!all.empty()) {
        const char before = all.back();
        all += (before == '.' || before == '!' || before == ':') ? " " : ". ";
      }
      all += line;
    }
    start = end + 1;
  }
  return all;
}

const char *programFileRefusal(void) {
  return refusal.c_str();
}

// ---------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------

// The longest line of a valid program file is its version key (26 bytes);
// numbers take at most 12. Anything longer is refused at once, so that an
// endless source cannot fill memory.
#define PROGRAM_FILE_LINE_LENGTH 64

// The next non-empty line, ended by a line feed, a carriage return or the
// end of the file; false at the end of the file (line empty) or for a line
// longer than PROGRAM_FILE_LINE_LENGTH (line holds its start, the rest is
// not read).
static bool readLine(FILE *file, std::string &line) {
  line.clear();
  int c;
  while((c = fgetc(file)) != EOF) {
    if(c == '\n' || c == '\r') {
      if(!line.empty()) {
        return true;
      }
      continue;
    }
    line.push_back((char)c);
    if(line.size() > PROGRAM_FILE_LINE_LENGTH) {
      return false;
    }
  }
  return !line.empty();
}

// Whether nothing but empty lines is left.
static bool atEndOfFile(FILE *file) {
  std::string line;
  return !readLine(file, line) && line.empty();
}

// A decimal, "0x" hexadecimal or leading-"0" octal number of the whole text.
static bool textToUInt32(const std::string &text, uint32_t *value) {
  if(text.empty() || text.size() > 12) {
    return false;
  }
  for(char c : text) {
    if(!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == 'x' || c == 'X')) {
      return false;
    }
  }
  errno = 0;
  char *end = nullptr;
  const unsigned long long v = strtoull(text.c_str(), &end, 0);
  if(errno != 0 || end == nullptr || *end != 0 || v > UINT32_MAX) {
    return false;
  }
  *value = (uint32_t)v;
  return true;
}

// Whether the last program of memory ends without END.
static bool _addEndNeeded(void) {
  if(firstFreeProgramByte == beginOfProgramMemory) {
    return false;
  }
  uint8_t *step = beginOfProgramMemory;
  uint8_t *last = nullptr;
  while(!isAtEndOfPrograms(step)) {
    last = step;
    step = findNextStep(step);
  }
  return last != nullptr && !isAtEndOfProgram(last);
}

// Reads and checks the whole file; fills bytes. False with the warning shown
// when it is refused; *silent tells a refusal that shows nothing.
static bool readProgramFile(FILE *file, std::vector<uint8_t> &bytes, bool *silent) {
  std::string line;
  *silent = false;
  if(!readLine(file, line) || line != "PROGRAM_FILE_FORMAT") {
    warn(" \nThis is not a Pelmo program\n\nIt will not be loaded.");
    return false;
  }
  std::string key, versionText;
  uint32_t version = 0;
  if(!readLine(file, line) || !readLine(file, key) || !readLine(file, versionText) || !textToUInt32(versionText, &version)) {
    warn(" \nThis is not a Pelmo program\n \nIt will not be loaded.");
    return false;
  }
  if(key == "Pelmo_program_file_version" || key == "Ombri_program_file_version") {
    if(version == 0) {
      warn(" \n   !!! Program version is too old !!!\nNot compatible with current version\n \nIt will not be loaded.");
      return false;
    }
    if(key == "Ombri_program_file_version") {
      warn(" \nThis is a Ombri program\nOmbri program support is experimental\nSome instructions may not be \ncompatible with the Pelmo and may\ncrash the calculator.");
    }
  }
  else {
    warn(" \nThis is not a Pelmo program\n \nIt will not be loaded.");
    return false;
  }
  if(!readLine(file, line) || line != "PROGRAM") {
    *silent = true;
    return false;
  }
  uint32_t count = 0;
  if(!readLine(file, line) || !textToUInt32(line, &count) || count > MAX_PROGRAM_FILE_BYTES) {
    warn(" \nThe byte count of this program file is not valid\n \nIt will not be loaded.");
    return false;
  }
  bytes.clear();
  bytes.reserve(count);
  for(uint32_t i = 0; i < count; i++) {
    uint32_t value = 0;
    if(!readLine(file, line) || !textToUInt32(line, &value) || value > 255) {
      warn(" \nThis program file holds fewer or bad program bytes\n \nIt will not be loaded.");
      return false;
    }
    bytes.push_back((uint8_t)value);
  }
  // After the bytes: nothing, or the two lines of the end marker (a line
  // too long to read is neither).
  if(readLine(file, line) || !line.empty()) {
    std::string second;
    if(line != "255" || !readLine(file, second) || second != "255" || !atEndOfFile(file)) {
      warn(" \nThis program file holds more lines than its byte count\n \nIt will not be loaded.");
      return false;
    }
  }
  if(!checkProgramBytes(bytes.data(), count)) {
    warn(" \nThis program file holds steps that cannot be run\n \nIt will not be loaded.");
    return false;
  }
  return true;
}

FILE *openProgramFile(const char *path) {
  const int fd = ioFileOpenRegular(path);
  if(fd < 0) {
    return nullptr;
  }
  FILE *file = fdopen(fd, "rb");
  if(file == nullptr) {
    close(fd);
  }
  return file;
}

void fnLoadProgram(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  char path[PROGRAM_FILE_PATH_LENGTH] = "";
  refusal.clear();
  const int chosen = ioChooseFile("Load Program File", "PROGRAMS", "*.pqk", false, path, sizeof(path));
  if(chosen == FILE_CANCEL) {
    return;
  }
  FILE *file = chosen == FILE_OK ? openProgramFile(path) : nullptr;
  if(file == nullptr) {
    displayCalcErrorMessage(ERROR_CANNOT_READ_FILE, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnLoadProgram:", "cannot open the program file", chosen == FILE_OK ? ioLastReadProblem() : nullptr, nullptr);
    return;
  }
  loadProgramFromFile(file);
  fclose(file);
}

void loadProgramFromFile(FILE *file) {
  std::vector<uint8_t> bytes;
  bool silent = false;
  refusal.clear();
  lastWarning.clear();
  if(!readProgramFile(file, bytes, &silent)) {
    refusal = silent ? std::string("This program file holds no program. It will not be loaded.") : asOneLine(lastWarning);
    return;
  }

  const bool addEnd = _addEndNeeded();
  const uint32_t needed = (uint32_t)bytes.size() + (addEnd ? 2u : 0u);
  if(!makeRoomInProgramMemory(needed)) {
    return;  // ERROR_RAM_FULL raised, memory unchanged
  }
  uint8_t *at = firstFreeProgramByte;
  if(addEnd) {
    *at++ = 0x85;
    *at++ = 0xB2;
  }
  if(!bytes.empty()) {
    memcpy(at, bytes.data(), bytes.size());
  }
  at += bytes.size();
  at[0] = 0xFF;
  at[1] = 0xFF;
  firstFreeProgramByte = at;
  freeProgramBytes -= needed;
  scanLabelsAndPrograms();
  goToGlobalStep(programList[numberOfPrograms - 1].step);
  temporaryInformation = TI_PROGRAM_LOADED;
}

// ---------------------------------------------------------------------------
// Writing
// ---------------------------------------------------------------------------

// Makes the program to be written current and its name the counted name in
// tmpStringLabelOrVariableName. False when the label is not a global label.
static bool _selectProgram(uint16_t label, const char *who) {
  dynamicMenuItem = -1;
  if(label != 0) {
    if(label < FIRST_LABEL || label > LAST_LABEL || label - FIRST_LABEL >= numberOfLabels || labelList[label - FIRST_LABEL].step <= 0) {
      displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
      snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "label %u is not a global label", label);
      moreInfoOnError(who, errorMessage, nullptr, nullptr);
      return false;
    }
    fnGoto(label);
    if(lastErrorCode != ERROR_NONE) {
      return false;
    }
    getStringLabelOrVariableName(labelList[label - FIRST_LABEL].labelPointer);
    return true;
  }
  for(uint16_t i = 0; i < numberOfLabels; i++) {
    if(labelList[i].program == currentProgramNumber && labelList[i].step > 0) {
      getStringLabelOrVariableName(labelList[i].labelPointer);
      return true;
    }
  }
  strcpy(tmpStringLabelOrVariableName, "untitled");
  return true;
}

// The program's name as characters safe in a file name.
static void programFileName(char *name, size_t size) {
  char ascii[256];
  stringToASCII(tmpStringLabelOrVariableName, ascii, sizeof(ascii));
  stringToFileNameChars(ascii, name, size, false);
  for(char *p = name; *p == '.'; p++) {
    *p = '_';
  }
  if(name[0] == 0) {
    snprintf(name, size, "untitled");
  }
}

static void makeFolders(const char *path) {
  char folder[PROGRAM_FILE_PATH_LENGTH];
  snprintf(folder, sizeof(folder), "%s", path);
  for(char *p = folder + 1; *p != 0; p++) {
    if(*p == '/') {
      *p = 0;
      mkdir(folder, 0775);
      *p = '/';
    }
  }
}

// 1 written, 2 cancelled, 0 failed.
static int writeProgramFile(const char *path) {
  makeFolders(path);
  FILE *file = fopen(path, "wb");
  if(file == nullptr) {
    return 0;
  }
  const bool last = (currentProgramNumber == numberOfPrograms);
  const uint32_t size = (uint32_t)(endOfCurrentProgram - beginOfCurrentProgram) - (last ? 2u : 0u);
  fprintf(file, "PROGRAM_FILE_FORMAT\n%u\n", 0u);
  fprintf(file, "Pelmo_program_file_version\n%u\n", 1u);
  fprintf(file, "PROGRAM\n%u\n", (unsigned)size);
  for(uint32_t i = 0; i < size; i++) {
    fprintf(file, "%u\n", beginOfCurrentProgram[i]);
  }
  if(last) {
    fprintf(file, "255\n255\n");
  }
  return fclose(file) == 0 ? 1 : 0;
}

// The path to write to: fixedPath, else the one chosen in the dialog, whose
// filter is "*" and the file ending, answered as ioChooseFile does.
static int writePath(const char *fixedPath, const char *title, const char *filter, char *path, size_t size) {
  if(fixedPath != nullptr) {
    snprintf(path, size, "%s", fixedPath);
    return FILE_OK;
  }
  // The dialog proposes the program's name, made safe for a file name.
  char name[200];
  programFileName(name, sizeof(name));
  snprintf(path, size, "%s%s", name, filter + 1);
  return ioChooseFile(title, "PROGRAMS", filter, true, path, size);
}

static bool cannotWrite(const char *what) {
  printf("Cannot %s program!\n", what);
  displayCalcErrorMessage(ERROR_CANNOT_WRITE_FILE, REGISTER_Z, REGISTER_X);
  return false;
}

static bool saveCurrentProgram(const char *fixedPath) {
  char path[PROGRAM_FILE_PATH_LENGTH];
  const int chosen = writePath(fixedPath, "Save Program File", "*.pqk", path, sizeof(path));
  if(chosen == FILE_CANCEL) {
    return false;
  }
  if(chosen != FILE_OK || writeProgramFile(path) != 1) {
    return cannotWrite("save");
  }
  return true;
}

// Writes the program of label (the current one for 0) with write, then
// puts the cursor back where it was.
static void writeSelectedProgram(uint16_t label, bool (*write)(const char *fixedPath)) {
  const uint16_t localStep = currentLocalStepNumber;
  const uint16_t program = currentProgramNumber;
  if(!_selectProgram(label, "In function fnSaveProgram/fnExportProgram (_selectProgram):")) {
    return;
  }
  if(write(nullptr)) {
    temporaryInformation = TI_SAVED;
  }
  goToPgmStep(program, localStep);
}

void fnSaveProgram(uint16_t label) {
  writeSelectedProgram(label, saveCurrentProgram);
}

// ---------------------------------------------------------------------------
// RTF listing
// ---------------------------------------------------------------------------

// RTF of a glyph string: backslashes and braces escaped, glyphs as RTF
// escapes.
static std::string textToRtf(const char *text) {
  std::string rtf;
  char glyph[3];
  char converted[MAX_RTF_OF_GLYPH + 1];
  for(const char *p = text; *p != 0;) {
    const size_t length = ((uint8_t)*p & 0x80) && p[1] != 0 ? 2 : 1;
    if(length == 1 && (*p == '\\' || *p == '{' || *p == '}')) {
      rtf.push_back('\\');
      rtf.push_back(*p);
    }
    else {
      memcpy(glyph, p, length);
      glyph[length] = 0;
      stringToRTF(glyph, converted, sizeof(converted));
      rtf += converted;
    }
    p += length;
  }
  return rtf;
}

typedef struct {
  const char *pattern;
  bool        blankLineBefore;
  int8_t      indentChange;
  uint8_t     nextLineIndent;
} indentRow_t;

static const indentRow_t indents[] = {
  {"REM", false, 0, 0}, {"ENDP", false, 0, 0}, {STD_LEFT_SINGLE_QUOTE, false, 0, 0},
  {"ENTRY?", false, 0, 2}, {"KEY?", false, 0, 2}, {"LBL?", false, 0, 2}, {"STRI?", false, 0, 2}, {"CONVG?", false, 0, 2},
  {"TOP?", false, 0, 2}, {"INT?", false, 0, 2}, {"EVEN?", false, 0, 2}, {"ODD?", false, 0, 2}, {"PRIME?", false, 0, 2},
  {"LEAP?", false, 0, 2}, {"FP?", false, 0, 2}, {"x* ?", false, 0, 2}, {"x** ?", false, 0, 2}, {"x*?", false, 0, 2}, {"x**?", false, 0, 2}, {"x=*0?", false, 0, 2},
  {"SPEC?", false, 0, 2}, {"NaN?", false, 0, 2}, {"M.SQR?", false, 0, 2}, {"MATR?", false, 0, 2}, {"CPX?", false, 0, 2},
  {"REAL?", false, 0, 2}, {"DSE", false, 0, 2}, {"DSZ", false, 0, 2}, {"DSL", false, 0, 2}, {"ISE", false, 0, 2},
  {"ISZ", false, 0, 2}, {"ISG", false, 0, 2},
  {"LBL", true, -2, 0},
  {"GTO", false, -2, 0}, {"XEQ", false, -2, 0}, {"RTN", false, -2, 0}, {"END", false, -2, 0}, {".END.", false, -2, 0},
  {"", false, 0, 0},
};
#define NUMBER_OF_INDENT_ROWS (sizeof(indents) / sizeof(indents[0]))

static bool subStrWildCardCompare(const char *in1, const char *in2) {
  size_t i = 0;
  for(; in2[i] != 0; i++) {
    if(in1[i] == 0) {
      return false;
    }
    if(in1[i] != in2[i] && !(i > 0 && (in1[i] == '*' || in2[i] == '*'))) {
      return false;
    }
  }
  return true;
}

static size_t findIndents(bool *newLine, int *indent, uint8_t *nextLineIndent) {
  for(size_t row = 0; row + 1 < NUMBER_OF_INDENT_ROWS; row++) {
    if(subStrWildCardCompare(tmpString, indents[row].pattern)) {
      *newLine = indents[row].blankLineBefore;
      *indent += indents[row].indentChange;
      *nextLineIndent = indents[row].nextLineIndent;
      return row;
    }
  }
  return NUMBER_OF_INDENT_ROWS - 1;
}

static void fnPExport(FILE *file) {
  firstDisplayedLocalStepNumber = 0;
  defineFirstDisplayedStep();
  programListEnd = false;
  lastProgramListEnd = false;
  const uint16_t steps = getNumberOfSteps();
  char header[200];
  snprintf(header, sizeof(header), "0000: { Prgm #%u/%u: %u bytes / %u step%s }", currentProgramNumber, numberOfPrograms, (unsigned)_getProgramSize(), steps, steps == 1 ? "" : "s");
  fprintf(file, "%s \\par\n", textToRtf(header).c_str());

  uint8_t *step = beginOfCurrentProgram;
  uint8_t nextLineIndent = 0;
  size_t previousRow = NUMBER_OF_INDENT_ROWS;
  for(int number = 1; number <= 9998 && step != nullptr; number++) {
    decodeOneStep_XPORT(step);
    int indent = 2;
    bool newLine = false;
    if(nextLineIndent != 0) {
      bool ignoredLine;
      int ignoredIndent = 0;
      uint8_t ignoredNext;
      const size_t row = findIndents(&ignoredLine, &ignoredIndent, &ignoredNext);
      if(row != previousRow) {
        indent += nextLineIndent;
      }
      nextLineIndent = 0;
      previousRow = NUMBER_OF_INDENT_ROWS;
    }
    else {
      previousRow = findIndents(&newLine, &indent, &nextLineIndent);
    }
    std::string line = newLine ? "\\par\n" : "";
    char prefix[16];
    snprintf(prefix, sizeof(prefix), "%04d:  ", number);
    line += prefix;
    line += std::string((size_t)(indent < 0 ? 0 : indent), ' ');
    line += textToRtf(tmpString);
    line += "\\par\n";
    fputs(line.c_str(), file);
    if(stepEndsListing(step)) {
      break;
    }
    step = findNextStep(step);
  }
}

static bool exportCurrentProgram(const char *fixedPath) {
  char path[PROGRAM_FILE_PATH_LENGTH];
  const int chosen = writePath(fixedPath, "Export Program File RTF", "*.rtf", path, sizeof(path));
  if(chosen == FILE_CANCEL) {
    return false;
  }
  if(chosen != FILE_OK) {
    return cannotWrite("export");
  }
  makeFolders(path);
  FILE *file = fopen(path, "wb");
  if(file == nullptr) {
    return cannotWrite("export");
  }
  fprintf(file, "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fnil\\fcharset0 Pelmo__StandardFont;}}{\\pard\\sl240\\slmult1\\f0\\fs24\\lang9\\f0\\loch\n");
  fprintf(file, "Pelmo Program file export: Export format version %u, Pelmo program version %u.\n", 3u, 1u);
  fprintf(file, " \\par\n");
  fnPExport(file);
  fprintf(file, "}}\n");
  if(fclose(file) != 0) {
    return cannotWrite("export");
  }
  return true;
}

// With a printer the listing is printed instead of written.
static bool printCurrentProgram(const char *fixedPath) {
  (void)fixedPath;
  printProgram(false, 0);
  return false;
}

void fnExportProgram(uint16_t label) {
  writeSelectedProgram(label, getSystemFlag(FLAG_PRTACT) ? printCurrentProgram : exportCurrentProgram);
}

void fnSaveAllPrograms(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  const uint16_t localStep = currentLocalStepNumber;
  const uint16_t program = currentProgramNumber;
  uint16_t previousProgram = 0;
  for(uint16_t i = 0; i < numberOfLabels; i++) {
    if(labelList[i].step <= 0) {
      continue;
    }
    getStringLabelOrVariableName(labelList[i].labelPointer);
    char labelName[sizeof(tmpStringLabelOrVariableName)];
    strcpy(labelName, tmpStringLabelOrVariableName);
    const calcRegister_t first = findNamedLabel(labelName);
    if(first == INVALID_VARIABLE) {
      continue;
    }
    const uint16_t labelProgram = (uint16_t)labelList[first - FIRST_LABEL].program;
    char name[200];
    strcpy(tmpStringLabelOrVariableName, labelName);
    programFileName(name, sizeof(name));
    if(labelProgram == previousProgram) {
      printf("   Not saved: %s is not the first label in program %5u.\n", name, labelProgram);
      continue;
    }
    previousProgram = labelProgram;
    goToPgmStep(labelProgram, 1);
    printf("Export & saving labelnumber %5i in program number %5u: Files %s.pqk %s.rtf\n", first, labelProgram, name, name);
    char path[PROGRAM_FILE_PATH_LENGTH];
    snprintf(path, sizeof(path), "PROGRAMS/ALLPGMS/%s.pqk", name);
    saveCurrentProgram(path);
    snprintf(path, sizeof(path), "PROGRAMS/ALLPGMS/%s.rtf", name);
    exportCurrentProgram(path);
  }
  goToPgmStep(program, localStep);
}
