/*
 * Writes register values and texts as tab-separated lines to the file named in the shared
 * filename_csv. create_filename has to settle that name first; stackregister_csv_out and
 * tmpString_csv_out then build their lines and pass each to export_append_line. Register values
 * come from copyRegisterToClipboardString2 as UTF-8 and are reduced to ASCII by toAscii before
 * they are written. The listing functions ignore the result of an append, so a failed line does
 * not stop the lines after it.
 */
#include "printing/textExport.h"

#include "core/charString.h"
#include "core/defines.h"
#include "core/registers.h"
#include "display/registerText.h"
#include "keyboard/keyTimers.h"
#include "pelmo-gtk/hal/hal.h"
#include "screen/registerNames.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

char     filename_csv[EXPORT_NAME_LENGTH] = "";
uint32_t exportNameUsedMs = 0;
bool     cancelFilename = false;

// The fixed texts of export lines.
static const char *const exportMessages[] = {
  "Real matrix ", " too large for transfer", "Complex matrix ", "", "", "Alpha buffer: ",
};

static bool endsWith(const char *text, const char *suffix) {
  const size_t length = strlen(text);
  const size_t suffixLength = strlen(suffix);
  return length >= suffixLength && strcmp(text + length - suffixLength, suffix) == 0;
}

void create_filename(const char *suffix) {
  // A script name needs at least two characters before its 10-character suffix to win. The early
  // return leaves the time of last use and cancelFilename as they are.
  if(strlen(filename_csv) >= strlen(EXPORT_SCRIPT_SUFFIX) + 2 && endsWith(filename_csv, EXPORT_SCRIPT_SUFFIX)) {
    return;
  }
  const uint32_t now = getUptimeMs();
  const size_t length = strlen(filename_csv);
  const size_t suffixLength = strlen(suffix);
  const bool otherSuffix = length > 10 && (length < suffixLength || strcmp(filename_csv + length - suffixLength, suffix) != 0);
  if(cancelFilename || exportNameUsedMs == 0 || exportNameUsedMs + EXPORT_KEEP_ALIVE_MS < now || otherSuffix || length == 0) {
    // The zone offset is added first because gmtime_r applies none, so fields holds local time.
    const time_t local = (time_t)(halRealTimeSeconds() + halLocalTimeOffsetSeconds());
    struct tm fields;
    gmtime_r(&local, &fields);
    char stamp[24];
    strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S00", &fields);
    snprintf(filename_csv, sizeof(filename_csv), "%s%s", stamp, suffix);
  }
  // 0 means never used, so an export at uptime 0 is stored as 1.
  exportNameUsedMs = now == 0 ? 1 : now;
  cancelFilename = false;
}

void preventFilenameTimeout(void) {
  exportNameUsedMs = getUptimeMs();
  cancelFilename = false;
}

int export_append_line(const char *line) {
  FILE *file = fopen(filename_csv, "ab");
  if(file == nullptr) {
    printf("Cannot open to append ID011: %s %s\n", filename_csv, line);
    return 1;
  }
  const size_t length = strlen(line);
  const size_t written = fwrite(line, 1, length, file);
  // fclose writes out the buffered bytes, so a full disk may show only here.
  const bool closed = fclose(file) == 0;
  if(written != length || !closed) {
    // A failure must not return 0: 12 of 20 bytes written return 12, while nothing written or a
    // failed close returns -1.
    const int result = written == length ? -1 : (int)written;
    printf("Write error ID012 --> %i %s\n", result, line);
    return result == 0 ? -1 : result;
  }
  printf("Exported %i chars to %s: %s\n", (int)written, filename_csv, line);
  return 0;
}

void copyRegisterToClipboardString2(calcRegister_t regist, char *out, size_t size) {
  out[0] = 0;
  const uint32_t type = getRegisterDataType(regist);
  if(type == dtReal34Matrix || type == dtComplex34Matrix) {
    const matrixHeader_t header = *REGISTER_MATRIX_HEADER(regist);
    const uint32_t elements = header.matrixRows * header.matrixColumns;
    const bool real = type == dtReal34Matrix;
    // An element is reckoned at 46 characters, a complex one at 92. A 5x11 real matrix gives 2530
    // and is exported; a 7x8 one gives 2576 and is replaced by a message.
    if(elements * (real ? 46u : 92u) >= 2559u) {
      snprintf(out, size, "%s%ux%u%s", exportMessages[real ? EXPORT_MSG_REAL_MATRIX : EXPORT_MSG_COMPLEX_MATRIX],
               (unsigned)header.matrixRows, (unsigned)header.matrixColumns, exportMessages[EXPORT_MSG_TOO_LARGE]);
      return;
    }
  }
  std::string text(size, '\0');
  // The 2 bytes held back leave room for the quotes. On failure out stays empty.
  if(!copyRegisterToClipboardString(regist, text.data(), size - 2, false)) {
    return;
  }
  const bool quoted = type == dtLongInteger || type == dtTime || type == dtDate || type == dtString || type == dtShortInteger;
  snprintf(out, size, quoted ? "\"%s\"" : "%s", text.c_str());
}

// UTF-8 to plain ASCII through the calculator's character set.
static std::string toAscii(const char *utf8) {
  std::string glyphs(TMP_STR_LENGTH * 2, '\0');
  utf8ToString(utf8, glyphs.data(), glyphs.size());
  std::string ascii(glyphs.size() * MAX_ASCII_OF_GLYPH / 2 + 1, '\0');
  stringToASCII(glyphs.c_str(), ascii.data(), ascii.size());
  // Going through c_str drops the unused NULs that fill the buffer.
  return std::string(ascii.c_str());
}

// With oneLine each register is still an append of its own; only its end changes from a line feed
// to a tab, except for the last. A register outside the four ranges below gets no name field, just
// its value.
void stackregister_csv_out(calcRegister_t first, calcRegister_t last, bool oneLine) {
  for(int regist = first; regist <= last; regist++) {
    std::string line;
    char field[64];
    if(regist >= 0 && regist <= 99) {
      snprintf(field, sizeof(field), "\"R%02d\"\t", regist);
      line = field;
    }
    else if(regist >= REGISTER_X && regist <= REGISTER_W) {
      line = std::string(1, letteredRegisterName((calcRegister_t)regist)) + "\t";
    }
    else if(regist >= FIRST_LOCAL_REGISTER && regist <= FIRST_LOCAL_REGISTER + 98) {
      snprintf(field, sizeof(field), "\"R.%03d\"\t", regist - FIRST_LOCAL_REGISTER);
      line = field;
    }
    else if(regist >= FIRST_NAMED_VARIABLE && regist <= 1999) {
      char name[16] = "";
      variableNameOfRegister((uint16_t)regist, name);
      char utf8Name[64];
      stringToUtf8(name, utf8Name, sizeof(utf8Name));
      snprintf(field, sizeof(field), "\"N%03d\"\t\"", regist - 100);
      line = field + toAscii(utf8Name) + "\"\t";
    }
    std::string value(TMP_STR_LENGTH * 4, '\0');
    copyRegisterToClipboardString2((calcRegister_t)regist, value.data(), value.size());
    line += toAscii(value.c_str());
    line += (oneLine && regist != last) ? "\t" : "\n";
    export_append_line(line.c_str());
  }
}

// labelIndex must be 0..5, the entries of exportMessages.
void tmpString_csv_out(uint8_t labelIndex, const char *text) {
  char utf8[TMP_STR_LENGTH * 2];
  stringToUtf8(text, utf8, sizeof(utf8));
  const std::string line = std::string("\"") + exportMessages[labelIndex] + "\"\t\"" + toAscii(utf8) + "\"\n";
  export_append_line(line.c_str());
}
