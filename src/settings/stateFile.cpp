// The save and state files: writer, checked reader, the LOAD and SAVE items.
#include "settings/stateFile.h"

#include "core/calculatorSettings.h"
#include "core/charString.h"
#include "core/decimalLayer.h"
#include "core/defines.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/memory.h"
#include "core/namedVariables.h"
#include "core/progress.h"
#include "core/programState.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/screenRefreshMarks.h"
#include "core/sort.h"
#include "core/stack.h"
#include "core/store.h"
#include "core/temporaryInformation.h"
#include "core/typeDefinitions.h"
#include "mathematics/addition.h"
#include "mathematics/dateTime.h"
#include "mathematics/randomNumbers.h"
#include "mathematics/rounding.h"
#include "mathematics/shortIntegers.h"
#include "solver/equation.h"
#include "solver/equationParser.h"
#include "statistics/stats.h"
#include "graphs/graphAxes.h"
#include "graphs/plotSettings.h"
#include "keyboard/keyboard.h"
#include "keyboard/keyboardLayouts.h"
#include "keyboard/numberEntry.h"
#include "menus/keyAssignments.h"
#include "menus/softkeyStateMachine.h"
#include "menus/softmenus.h"
#include "menus/userMenus.h"
#include "printing/printer.h"
#include "programming/flowControl.h"
#include "programming/manage.h"
#include "settings/backupFile.h"
#include "settings/displayFormatItems.h"
#include "settings/fileLayer.h"
#include "settings/keysManagement.h"
#include "settings/profiles.h"
#include "settings/reset.h"
#include "settings/settingsTable.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string_view>
#include <type_traits>
#include <vector>

// Turns the calculator's state into a text of named sections and back. stateFileText writes the
// sections; on the way back parser_t reads the text into a stateFile_t without touching the
// machine, and applier_t then copies the parts that the load mode asks for. loadStateFromText
// joins the two and puts the old state back when applying fails; doLoad and fnSave add the file,
// the messages and the dialog. What the writer emits and what the parser takes must be changed
// together. The version of the last file applied is kept here, and stateFileText consults it.
uint32_t loadedVersion = 0;

namespace {

// The longest line the reader takes: a long integer of 3328 bits has 1002
// digits, a configuration 1680, a string of 508 glyphs at most 1524 bytes.
constexpr size_t MAX_LINE_LENGTH = 2559;
// A full calculator writes about 1.2 MB; a larger file is refused unread.
constexpr size_t MAX_STATE_FILE_BYTES = 8u * 1024u * 1024u;
// A version outside these bounds is read as 0. Every comparison with a version asks whether it is
// at most some number, so such a file gets the treatment of the oldest ones.
constexpr uint32_t OLDEST_VERSION = 10000000u, NEWEST_VERSION = 20000000u;
constexpr int MAX_USER_MENUS = 100;
// Also keeps the number of equations within the uint16_t that equations() casts it to.
constexpr int MAX_EQUATIONS = 2000;
constexpr int MAX_OTHER_PAIRS = 255;
constexpr size_t CONFIG_BYTES = sizeof(dtConfigDescriptor_t);
// Files of older hardware had 16384 blocks of memory: their pointers into
// program memory lie this many bytes lower.
constexpr int64_t OLD_HARDWARE_SHIFT = 196600;

// ---- Writing ----

void appendFormat(std::string *text, const char *format, ...) __attribute__((format(printf, 2, 3)));
// vsnprintf returns the length the line would have had, which can exceed the buffer; the minimum
// keeps the append within the 255 characters really written. Lines without a fixed bound, such as
// strings and names, therefore go through appendLine.
void appendFormat(std::string *text, const char *format, ...) {
  char line[256];
  va_list args;
  va_start(args, format);
  const int n = vsnprintf(line, sizeof(line), format, args);
  va_end(args);
  text->append(line, (size_t)std::min<int>(n, (int)sizeof(line) - 1));
}

void appendLine(std::string *text, std::string_view line) {
  text->append(line).push_back('\n');
}

// "0x" and the value in lower-case hexadecimal.
std::string hexText(uint64_t value) {
  char text[24];
  snprintf(text, sizeof(text), "0x%" PRIx64, value);
  return text;
}

std::string utf8Of(const char *calcText) {
  std::vector<char> utf8(3 * strlen(calcText) + 1);
  stringToUtf8(calcText, utf8.data(), utf8.size());
  return utf8.data();
}

std::string real34Text(const real34_t *x) {
  char text[REAL34_STRING_LENGTH];
  return real34ToString(x, text);
}

const char *angleSuffix(uint32_t tag) {
  switch(tag & 15u) {
    case amRadian: return ":RAD";
    case amGrad:   return ":GRAD";
    case amDegree: return ":DEG";
    case amDMS:    return ":DMS";
    case amMultPi: return ":MULTPI";
    case amNone:   return "";
    default:       return ":???";
  }
}

// The name, type and value lines of a register entry and its element lines.
void appendRegister(std::string *text, std::string_view name, calcRegister_t regist) {
  // Writes lines in the order parser_t::value takes them back: name, type, value, and for a matrix
  // one line for each element. The first four letters of the type line select the type there, a
  // unit follows after a colon at index 4, and a closing p marks polar form, as in Cplx:DEGp.
  appendLine(text, name);
  const uint32_t tag = getRegisterTag(regist);
  const real34_t *reals = REGISTER_REAL34_DATA(regist);
  switch(getRegisterDataType(regist)) {
    case dtLongInteger: {
      longInteger_t value;
      convertLongIntegerRegisterToLongInteger(regist, value);
      std::vector<char> digits(longIntegerBase10Digits(value) + 2);
      longIntegerToString(value, 10, digits.data());
      longIntegerFree(value);
      appendLine(text, "LonI");
      appendLine(text, digits.data());
      return;
    }
    case dtReal34:
      appendLine(text, std::string("Real") + angleSuffix(tag));
      appendLine(text, real34Text(reals));
      return;
    case dtComplex34:
      // Without a unit the suffix is empty and a polar value gives Cplxp, which the parser still
      // reads as polar.
      appendLine(text, std::string("Cplx") + angleSuffix(tag) + ((tag & amPolar) ? "p" : ""));
      appendLine(text, real34Text(reals) + " " + real34Text(reals + 1));
      return;
    case dtTime:
    case dtDate:
      appendLine(text, getRegisterDataType(regist) == dtTime ? "Time" : "Date");
      appendLine(text, real34Text(reals));
      return;
    case dtString:
      appendLine(text, "Stri");
      appendLine(text, utf8Of(REGISTER_STRING_DATA(regist)));
      return;
    case dtShortInteger: {
      uint16_t sign;
      uint64_t magnitude;
      // Sign and magnitude are written instead of the stored pattern, whose meaning depends on
      // word size and sign mode. The base comes from the tag: minus 31 in base 16 gives -0x1f 16.
      convertShortIntegerRegisterToUInt64(regist, &sign, &magnitude);
      appendLine(text, "ShoI");
      appendFormat(text, "%c%s %u\n", sign ? '-' : '+', hexText(magnitude).c_str(), (unsigned)tag);
      return;
    }
    case dtReal34Matrix:
    case dtComplex34Matrix: {
      const bool complex = getRegisterDataType(regist) == dtComplex34Matrix;
      const matrixHeader_t *header = REGISTER_MATRIX_HEADER(regist);
      const uint32_t rows = header->matrixRows, columns = header->matrixColumns;
      std::string type = complex ? "Cxma" : "Rema";
      // True for 1 by 2, 2 by 1, 1 by 3 and 3 by 1: of the real matrices only these carry an angle
      // unit in their type line.
      const bool vector = (rows == 1 || columns == 1) && (rows * columns == 2 || rows * columns == 3);
      if(complex) {
        if(tag & amPolar) {
          type += std::string(angleSuffix(tag)) + "p";
        }
      }
      else if(vector) {
        // A 3-element vector keeps only its angle unit: its cylindrical or
        // spherical form has no mark in the file.
        type += angleSuffix(tag);
        if(rows * columns == 2 && (tag & amPolar) && (tag & 15u) != amNone) {
          type += "p";
        }
      }
      appendLine(text, type);
      appendFormat(text, "%u %u\n", (unsigned)rows, (unsigned)columns);
      // The elements start one block behind the header; writeValue puts them back at the same
      // place.
      const real34_t *elements = (const real34_t *)(REGISTER_DATA(regist) + 1);
      for(uint32_t i = 0; i < rows * columns; i++) {
        appendLine(text, complex ? real34Text(elements + 2 * i) + " " + real34Text(elements + 2 * i + 1) : real34Text(elements + i));
      }
      return;
    }
    case dtConfig: {
      appendLine(text, "Conf");
      static const char hex[] = "0123456789ABCDEF";
      const uint8_t *bytes = (const uint8_t *)getRegisterDataPointer(regist);
      // Upper-case digits, the high half of a byte first: byte 0xA5 becomes A5. The parser refuses
      // lower case here.
      std::string digits(2 * CONFIG_BYTES, '0');
      for(size_t i = 0; i < CONFIG_BYTES; i++) {
        digits[2 * i] = hex[bytes[i] >> 4];
        digits[2 * i + 1] = hex[bytes[i] & 15];
      }
      appendLine(text, digits);
      return;
    }
    default:
      appendLine(text, "????");
      appendLine(text, "???");
  }
}

// Pointers are written as a block counted from the start of ram and a byte within it, so that the
// file does not depend on where ram lies. Null is block 65535 with byte 0, the pair that
// parser_t::programs takes for null.
uint32_t blockNumber(const void *p) {
  return p == nullptr ? 65535u : (uint32_t)(((const uint8_t *)p - (const uint8_t *)ram) / BYTES_PER_BLOCK);
}
uint32_t byteInBlock(const void *p) {
  return p == nullptr ? 0u : (uint32_t)(((const uint8_t *)p - (const uint8_t *)ram) % BYTES_PER_BLOCK);
}

// The settings of the OTHER_CONFIGURATION_STUFF section that are plain
// integers: the key, the variable, its range (the ranges RCLCFG accepts) and
// its reset value, which an out-of-range value of a file gets instead.
struct setting_t {
  const char *key;
  void       *variable;
  uint8_t     width;     // bytes of the variable
  bool        isSigned;
  int64_t     low;
  int64_t     high;
  int64_t     reset;
  uint8_t     offset;    // options 0..19 of older files: + offset
};

// Address, width and signedness are taken from the variable itself, so a variable may change its
// integer type without a change in the table. readSetting and writeSetting rely on the width to
// reach the right number of bytes.
#define SETTING(key, var, low, high, reset) \
  setting_t{key, (void *)&(var), (uint8_t)sizeof(var), std::is_signed_v<decltype(var)>, low, high, reset, 0}
#define SETTING_OFFSET(key, var, low, high, reset, offset) \
  setting_t{key, (void *)&(var), (uint8_t)sizeof(var), std::is_signed_v<decltype(var)>, low, high, reset, offset}

// Built at the first call and shared by writer and reader. bestF and notBestF name the same
// variable: the writer uses only bestF, while the reader takes either, and of two in one file the
// later wins.
const std::vector<setting_t> &integerSettings(void) {
  static const std::vector<setting_t> settings = {
    SETTING("firstGregorianDay", firstGregorianDay, 0, UINT32_MAX, 2361222),
    SETTING("denMax", denMax, 2, 9999, 9999),
    SETTING("lastDenominator", lastDenominator, 1, 9999, 4),
    SETTING("displayFormat", displayFormat, DF_ALL, DF_UN, DF_ALL),
    SETTING("displayFormatDigits", displayFormatDigits, 0, 19, 3),
    SETTING("timeDisplayFormatDigits", timeDisplayFormatDigits, 0, 19, 0),
    SETTING("shortIntegerMode", shortIntegerMode, 0, SIM_SIGNMT, SIM_2COMPL),
    SETTING("significantDigits", significantDigits, 0, 34, 0),
    SETTING("fractionDigits", fractionDigits, 0, 34, 0),
    SETTING("currentAngularMode", currentAngularMode, amRadian, amMultPi, amDegree),
    SETTING("gapItemLeft", gapItemLeft, 0, LAST_ITEM, ITM_SPACE_PUNCTUATION),
    SETTING("gapItemRight", gapItemRight, 0, LAST_ITEM, ITM_SPACE_PUNCTUATION),
    SETTING("gapItemRadix", gapItemRadix, 0, LAST_ITEM, ITM_PERIOD),
    SETTING("lastCenturyHighUsed", lastCenturyHighUsed, 0, UINT16_MAX, 0),
    SETTING("grpGroupingLeft", grpGroupingLeft, 0, 9, 3),
    SETTING("grpGroupingGr1LeftOverflow", grpGroupingGr1LeftOverflow, 0, 9, 0),
    SETTING("grpGroupingGr1Left", grpGroupingGr1Left, 0, 9, 0),
    SETTING("grpGroupingRight", grpGroupingRight, 0, 9, 3),
    SETTING("displayStack", displayStack, 1, 4, 4),
    SETTING("exponentLimit", exponentLimit, 99, 6145, 6145),
    SETTING("exponentHideLimit", exponentHideLimit, 0, 99, 0),
    SETTING("bestF", lrSelection, 0, UINT16_MAX, 1),
    SETTING("notBestF", lrSelection, 0, UINT16_MAX, 1),
    SETTING("dispBase", dispBase, 0, 16, 0),
    SETTING("Input_Default", Input_Default, 0, ID_LI, ID_OMBRI),
    SETTING("displayStackSHOIDISP", displayStackSHOIDISP, 0, 3, 2),
    SETTING_OFFSET("bcdDisplaySign", bcdDisplaySign, BCDu, BCD10c, BCDu, 218),
    SETTING("DRG_Cycling", DRG_Cycling, 0, 1, 0),
    SETTING("DM_Cycling", DM_Cycling, 0, 1, 0),
    SETTING_OFFSET("LongPressM", LongPressM, RBX_M14, RBX_M1234, RBX_M1234, 224),
    SETTING_OFFSET("LongPressF", LongPressF, RBX_F14, RBX_F1234, RBX_F124, 221),
    SETTING("lastIntegerBase", lastIntegerBase, 0, 16, 0),
    SETTING("amortP1", amortP1, 0, UINT16_MAX, 1),
    SETTING("amortP2", amortP2, 0, UINT16_MAX, 12),
    SETTING("lrChosen", lrChosen, 0, UINT16_MAX, 0),
    SETTING("PLOT_ZMY", PLOT_ZMY, -16, 18, 0),
    SETTING("firstDayOfWeek", firstDayOfWeek, 0, 7, 1),
    SETTING("firstWeekOfYearDay", firstWeekOfYearDay, 0, 31, 1),
    SETTING("printerOn", printerState.print_on, 0, 1, 0),
    SETTING("printerModel", printerState.printer_model, 0, 2, 0),
    SETTING("printerLineDelay", printerState.delay, 0, 99, 0),
  };
  return settings;
}

struct flagSetting_t {
  const char *key;
  bool       *variable;
};
const flagSetting_t boolSettings[] = {
  {"roundedTicks", &roundedTicks}, {"PLOT_INTG", &PLOT_INTG}, {"PLOT_DIFF", &PLOT_DIFF}, {"PLOT_RMS", &PLOT_RMS},
  {"PLOT_SHADE", &PLOT_SHADE}, {"PLOT_AXIS", &PLOT_AXIS},
};

int64_t readSetting(const setting_t &s) {
  // The signedness matters when the value is widened: the byte 0xF0 is -16 in a signed variable
  // and 240 in an unsigned one.
  switch(s.width) {
    case 1: return s.isSigned ? (int64_t)*(int8_t *)s.variable : (int64_t)*(uint8_t *)s.variable;
    case 2: return s.isSigned ? (int64_t)*(int16_t *)s.variable : (int64_t)*(uint16_t *)s.variable;
    case 4: return s.isSigned ? (int64_t)*(int32_t *)s.variable : (int64_t)*(uint32_t *)s.variable;
    default: return (int64_t)*(uint64_t *)s.variable;
  }
}

void writeSetting(const setting_t &s, int64_t value) {
  // Cuts the value to the width of the variable without a test, so the caller must have brought it
  // into the range of the table first. Writing a negative number through an unsigned type leaves
  // the same bits that readSetting widens back.
  switch(s.width) {
    case 1: *(uint8_t *)s.variable = (uint8_t)value; break;
    case 2: *(uint16_t *)s.variable = (uint16_t)value; break;
    case 4: *(uint32_t *)s.variable = (uint32_t)value; break;
    default: *(uint64_t *)s.variable = (uint64_t)value; break;
  }
}

// The keys in the order written; the writer's rows come from the tables.
const char *const writtenKeys[] = {
  "firstGregorianDay", "denMax", "lastDenominator", "displayFormat", "displayFormatDigits", "timeDisplayFormatDigits",
  "shortIntegerWordSize", "shortIntegerMode", "significantDigits", "fractionDigits", "currentAngularMode", "gapItemLeft",
  "gapItemRight", "gapItemRadix", "lastCenturyHighUsed", "grpGroupingLeft", "grpGroupingGr1LeftOverflow",
  "grpGroupingGr1Left", "grpGroupingRight", "roundingMode", "displayStack", "rngState", "exponentLimit",
  "exponentHideLimit", "bestF", "dispBase", "calcModel", "Norm_Key_00.func", "Norm_Key_00.funcParam",
  "Norm_Key_00.used", "Input_Default", "displayStackSHOIDISP", "bcdDisplaySign", "DRG_Cycling", "DM_Cycling",
  "LongPressM", "LongPressF", "lastIntegerBase", "amortP1", "amortP2", "lrChosen", "graph_dx", "graph_dy",
  "roundedTicks", "PLOT_INTG", "PLOT_DIFF", "PLOT_RMS", "PLOT_SHADE", "PLOT_AXIS", "PLOT_ZMY", "firstDayOfWeek",
  "firstWeekOfYearDay", "printerOn", "printerModel", "printerLineDelay",
};

void appendOtherConfiguration(std::string *text) {
  // Four lines come before the first pair: the section name, a count that the reader does not use,
  // and a placeholder key with its value, which parser_t::other passes over.
  appendLine(text, "OTHER_CONFIGURATION_STUFF");
  appendLine(text, "00");
  appendLine(text, "OTHER_CONFIGURATION_STUFF");
  appendLine(text, "00");
  // Each key must be followed by exactly one non-empty value line, because the reader pairs up
  // lines. A key put into writtenKeys therefore needs a branch here or a row in one of the two
  // tables; without them the reader would take the next key for its value.
  for(const char *key : writtenKeys) {
    appendLine(text, key);
    const std::string_view k = key;
    if(k == "shortIntegerWordSize") {
      appendFormat(text, "%u\n", (unsigned)shortIntegerWordSize);
    }
    else if(k == "roundingMode") {
      appendFormat(text, "%u\n", (unsigned)roundingMode);
    }
    else if(k == "rngState") {
      appendLine(text, hexText(pcg32_global.state) + " " + hexText(pcg32_global.inc));
    }
    else if(k == "calcModel") {
      appendFormat(text, "%d\n", (int)calcModel);
    }
    else if(k == "Norm_Key_00.func") {
      appendFormat(text, "%d\n", (int)Norm_Key_00.func);
    }
    else if(k == "Norm_Key_00.funcParam") {
      // The parameter may fill its array to the last byte without a closing zero; the copy is one
      // byte longer and supplies it.
      char param[sizeof(Norm_Key_00.funcParam) + 1] = {0};
      memcpy(param, Norm_Key_00.funcParam, sizeof(Norm_Key_00.funcParam));
      // An empty value line would be skipped by the reader and the next key taken for the value,
      // so a word stands for no parameter.
      appendLine(text, param[0] == 0 ? std::string("NoNormKeyParamDef") : utf8Of(param));
    }
    else if(k == "Norm_Key_00.used") {
      appendFormat(text, "%u\n", Norm_Key_00.used ? 1u : 0u);
    }
    else if(k == "graph_dx" || k == "graph_dy") {
      // Six decimals and a point, whatever the locale of the process.
      char number[64];
      snprintf(number, sizeof(number), "%f", (double)(k == "graph_dx" ? graph_dx : graph_dy));
      for(char *c = number; *c != 0; c++) {
        if(*c == ',') {
          *c = '.';
        }
      }
      appendLine(text, number);
    }
    else {
      bool done = false;
      for(const flagSetting_t &f : boolSettings) {
        if(k == f.key) {
          appendFormat(text, "%u\n", *f.variable ? 1u : 0u);
          done = true;
        }
      }
      for(const setting_t &s : integerSettings()) {
        if(!done && k == s.key) {
          // These two are written as unsigned 16-bit numbers, so -1 would appear as 65535;
          // applier_t::settings turns them back.
          if(k == "exponentLimit" || k == "exponentHideLimit") {
            appendFormat(text, "%u\n", (unsigned)(uint16_t)readSetting(s));
          }
          else {
            appendFormat(text, s.isSigned ? "%" PRId64 "\n" : "%" PRIu64 "\n", s.isSigned ? readSetting(s) : (int64_t)(uint64_t)readSetting(s));
          }
          done = true;
        }
      }
    }
  }
  appendLine(text, "END_OTHER_PARAM");
}

// The 18 slots of a menu: the item, and a space and the argument name when
// the slot has one.
void appendMenuSlots(std::string *text, const userMenuItem_t *slots) {
  // The count must equal the number of slot lines that follow; the parser takes at most 18.
  appendLine(text, "18");
  for(int i = 0; i < USER_MENU_SLOTS; i++) {
    std::string line = std::to_string(slots[i].item);
    if(slots[i].argumentName[0] != 0) {
      // Copied so that a closing zero is certain even when the name fills the field.
      char name[sizeof(slots[i].argumentName)];
      memcpy(name, slots[i].argumentName, sizeof(name));
      name[sizeof(name) - 1] = 0;
      line += " " + utf8Of(name);
    }
    appendLine(text, line);
  }
}

} // namespace

// Collects the sections in memory, so that the caller can write the file in one piece. The parser
// does not depend on the order of most sections, but the four header lines must come first and
// OTHER_CONFIGURATION_STUFF last, since parsing ends with it. A list whose length is not known
// beforehand is gathered before its count is written.
std::string stateFileText(void) {
  std::string text;
  text.reserve(1u << 20);
  // The parser takes identifier and version from these four lines; the revision between them only
  // has to be a number.
  appendLine(&text, "SAVE_FILE_REVISION");
  appendLine(&text, "0");
  appendLine(&text, "Fyrel_save_file_00");
  appendFormat(&text, "%u\n", STATE_FILE_VERSION);

  appendLine(&text, "GLOBAL_REGISTERS");
  appendFormat(&text, "%d\n", NUMBER_OF_GLOBAL_REGISTERS);
  for(calcRegister_t r = 0; r < NUMBER_OF_GLOBAL_REGISTERS; r++) {
    char name[8];
    snprintf(name, sizeof(name), "R%03d", (int)r);
    appendRegister(&text, name, r);
  }

  appendLine(&text, "GLOBAL_FLAGS");
  appendFormat(&text, "%u %u %u %u %u %u %u %u\n", globalFlags[0], globalFlags[1], globalFlags[2], globalFlags[3],
               globalFlags[4], globalFlags[5], globalFlags[6], globalFlags[7]);

  // Both pointers must be set before the count applies; otherwise the section is written with the
  // count 0 and no LOCAL_FLAGS section follows.
  const int locals = currentLocalRegisters == nullptr || currentSubroutineLevelData == nullptr ? 0 : currentNumberOfLocalRegisters;
  appendLine(&text, "LOCAL_REGISTERS");
  appendFormat(&text, "%d\n", locals);
  for(int i = 0; i < locals; i++) {
    char name[8];
    snprintf(name, sizeof(name), "R.%02d", i);
    appendRegister(&text, name, (calcRegister_t)(FIRST_LOCAL_REGISTER + i));
  }
  if(locals > 0 && currentLocalFlags != nullptr) {
    appendLine(&text, "LOCAL_FLAGS");
    appendFormat(&text, "%u\n", (unsigned)*currentLocalFlags);
  }

  appendLine(&text, "NAMED_VARIABLES");
  appendFormat(&text, "%u\n", (unsigned)numberOfNamedVariables);
  for(uint16_t i = 0; i < numberOfNamedVariables; i++) {
    char name[32] = {0};
    getNamedVariableName((calcRegister_t)(FIRST_NAMED_VARIABLE + i), name);
    appendRegister(&text, utf8Of(name), (calcRegister_t)(FIRST_NAMED_VARIABLE + i));
  }

  appendLine(&text, "STATISTICAL_SUMS");
  // A count of 0 says that no sums are allocated; the only other count the parser accepts is the
  // full number of sums.
  if(statisticalSumsPointer == nullptr) {
    appendLine(&text, "0");
  }
  else {
    appendFormat(&text, "%d\n", NUMBER_OF_STATISTICAL_SUMS);
    for(int i = 0; i < NUMBER_OF_STATISTICAL_SUMS; i++) {
      char number[REAL_STRING_LENGTH];
      realToString((const real_t *)statisticalSumsPointer + i, number);
      appendLine(&text, number);
    }
  }

  appendLine(&text, "SYSTEM_FLAGS");
  appendLine(&text, hexText(systemFlags0));
  appendLine(&text, "SYSTEM_FLAGS1");
  appendLine(&text, hexText(systemFlags1));

  appendLine(&text, "KEYBOARD_ASSIGNMENTS");
  appendFormat(&text, "%d\n", KEYS_IN_LAYOUT);
  // Nine numbers in the order of the fields of calcKey_t, because the parser copies them into the
  // structure as a block.
  for(const calcKey_t &key : kbd_usr) {
    appendFormat(&text, "%d %d %d %d %d %d %d %d %d\n", key.keyId, key.primary, key.fShifted, key.gShifted, key.keyLblAim,
                 key.primaryAim, key.fShiftedAim, key.gShiftedAim, key.primaryTam);
  }
  // A calculator last loaded from an older file keeps HOME on the combined
  // shift key (in memory; the file holds the keys as they were).
  if(loadedVersion <= 10000022) {
    setLongPressFg(calcModel, -MNU_HOME);
  }

  appendLine(&text, "KEYBOARD_ARGUMENTS");
  std::vector<std::string> arguments;
  // Only slots with a name are listed, each with its number. When the arguments are loaded, slots
  // that are not listed become empty.
  for(int slot = 0; slot < KEYS_IN_LAYOUT * 6; slot++) {
    const char *name = userKeyArgument((uint16_t)slot);
    if(name[0] != 0) {
      arguments.push_back(std::to_string(slot) + " " + utf8Of(name));
    }
  }
  appendFormat(&text, "%zu\n", arguments.size());
  for(const std::string &line : arguments) {
    appendLine(&text, line);
  }

  appendLine(&text, "MYMENU");
  appendMenuSlots(&text, userMenuItems);
  appendLine(&text, "MYALPHA");
  appendMenuSlots(&text, userAlphaItems);
  appendLine(&text, "USER_MENUS");
  appendFormat(&text, "%u\n", (unsigned)numberOfUserMenus);
  for(uint16_t n = 0; n < numberOfUserMenus; n++) {
    appendLine(&text, utf8Of(userMenus[n].menuName));
    appendMenuSlots(&text, userMenus[n].menuItem);
  }

  appendLine(&text, "PROGRAMS");
  // Program memory reaches to the end of ram, so its size follows from its first block alone. With
  // no program memory the size is written as 65535 and no block lines follow the pointers.
  const uint32_t programBlocks = beginOfProgramMemory == nullptr ? 65535u : RAM_SIZE_IN_BLOCKS - blockNumber(beginOfProgramMemory);
  appendFormat(&text, "%u\n", programBlocks);
  appendFormat(&text, "%u\n%u\n", blockNumber(currentStep), byteInBlock(currentStep));
  appendFormat(&text, "%u\n%u\n", blockNumber(firstFreeProgramByte), byteInBlock(firstFreeProgramByte));
  appendFormat(&text, "%u\n", (unsigned)freeProgramBytes);
  if(programBlocks != 65535u) {
    const uint8_t *block = beginOfProgramMemory;
    for(uint32_t i = 0; i < programBlocks; i++, block += 4) {
      // Four bytes make one number, the first byte lowest: 1, 2, 3, 4 give 67305985. The bytes are
      // put together by shifts, so the result does not depend on the byte order of the machine.
      appendFormat(&text, "%u\n", (unsigned)(block[0] | (uint32_t)block[1] << 8 | (uint32_t)block[2] << 16 | (uint32_t)block[3] << 24));
    }
  }

  // An entry without text has no line the reader could tell from a line
  // end: only the equations with text are written.
  std::vector<std::string> equations;
  for(uint16_t i = 0; i < numberOfFormulae; i++) {
    if(equationText(i)[0] != 0) {
      equations.push_back(utf8Of(equationText(i)));
    }
  }
  appendLine(&text, "EQUATIONS");
  appendFormat(&text, "%zu\n", equations.size());
  for(const std::string &equation : equations) {
    appendLine(&text, equation);
  }

  appendOtherConfiguration(&text);
  return text;
}

// ---- Reading ----

namespace {

// The lines of a file as the reader takes them: a line ends at CR, LF, CR LF
// or LF CR.
class lineReader_t {
public:
  // Keeps only a view, so the text has to outlive the reader and the parser built on it.
  explicit lineReader_t(std::string_view text) : text_(text) {}

  // The next line, empty ones included; false at the end of the file.
  bool raw(std::string_view *line) {
    if(pos_ >= text_.size()) {
      return false;
    }
    size_t end = pos_;
    while(end < text_.size() && text_[end] != '\n' && text_[end] != '\r') {
      end++;
    }
    *line = text_.substr(pos_, end - pos_);
    if(end < text_.size()) {
      const char first = text_[end++];
      // A second end character belongs to the same line end only when it differs from the first.
      // CR LF is thus one end, while LF LF is two and gives an empty line between.
      if(end < text_.size() && (text_[end] == '\n' || text_[end] == '\r') && text_[end] != first) {
        end++;
      }
    }
    pos_ = end;
    // Only noted here: the flag stays set, and the methods of parser_t that take a line test it
    // and refuse the file.
    if(line->size() > MAX_LINE_LENGTH) {
      tooLong_ = true;
    }
    return true;
  }
  // The next non-empty line; false at the end of the file.
  bool next(std::string_view *line) {
    while(raw(line)) {
      if(!line->empty()) {
        return true;
      }
    }
    return false;
  }
  bool tooLong(void) const { return tooLong_; }
  // The next non-empty line without taking it; false at the end of the file.
  bool peek(std::string_view *line) {
    // Position and length mark are both put back, so that looking ahead leaves no trace in later
    // checks.
    const size_t pos = pos_;
    const bool tooLong = tooLong_;
    const bool found = next(line);
    pos_ = pos;
    tooLong_ = tooLong;
    return found;
  }

private:
  std::string_view text_;
  size_t           pos_ = 0;
  bool             tooLong_ = false;
};

// A register value read and checked, waiting to be applied.
struct value_t {
  bool                  known = true;     // false: an entry of an unknown type, skipped
  uint32_t              type = dtReal34;
  uint32_t              tag = amNone;
  std::string           text;             // LonI: decimal digits; Stri: calculator characters
  real34_t              parts[2];         // Real, Time, Date, Cplx
  uint16_t              sign = 0;         // ShoI
  uint64_t              magnitude = 0;
  uint32_t              base = 10;
  uint16_t              rows = 0, columns = 0;
  std::vector<real34_t> elements;         // matrices: real parts, or (re, im) pairs
  std::vector<uint8_t>  config;
};

struct entry_t {
  std::string    name;      // named variables: calculator characters
  int            number;    // global and local registers
  value_t        value;
};

struct programs_t {
  bool                 present = false;
  uint32_t             blocks = 0;        // 65535: no program memory
  int64_t              currentStep = -1;  // byte offset into the file's program memory, -1 null
  int64_t              firstFree = -1;
  uint32_t             freeBytes = 0;
  std::vector<uint8_t> bytes;
};

// The slots of one menu as read: item and argument name.
struct menuSlot_t {
  int16_t     item;
  std::string argument;
};

struct userMenuOfFile_t {
  std::string             name;
  std::vector<menuSlot_t> slots;
};

struct otherPair_t {
  std::string key;
  std::string value;
};

struct stateFile_t {
  uint32_t version = 0;
  bool     fyrelFile = false;
  std::vector<entry_t> globals, locals, named;
  // Presence is kept apart from content: a missing section leaves the local registers of the
  // machine alone, while one with the count 0 is still applied.
  bool     hasLocals = false;
  int      localCount = 0;
  bool     hasLocalFlags = false;
  uint32_t localFlags = 0;
  bool     hasGlobalFlags = false;
  uint16_t globalFlags[8] = {0};
  bool     hasSums = false;
  std::vector<real_t> sums;
  bool     hasSystemFlags0 = false, hasSystemFlags1 = false;
  uint64_t systemFlags0 = 0, systemFlags1 = 0;
  bool     hasKeys = false;
  std::vector<calcKey_t> keys;
  bool     hasKeyArguments = false;
  std::vector<std::pair<int, std::string>> keyArguments;
  programs_t programs;
  bool     hasEquations = false;
  std::vector<std::string> equations;
  bool     hasMyMenu = false, hasMyAlpha = false, hasUserMenus = false;
  std::vector<menuSlot_t> myMenu, myAlpha;
  std::vector<userMenuOfFile_t> userMenus;
  bool     hasOther = false;
  std::vector<otherPair_t> other;
};

// A decimal integer (optionally signed) that is the whole text, in [low, high].
bool decimalNumber(std::string_view text, int64_t low, int64_t high, int64_t *value) {
  size_t i = 0;
  bool negative = false;
  if(i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    i++;
  }
  // At most 18 digits: the largest such number is below 10^18 and fits int64_t, so the loop cannot
  // overflow. A sign without digits is refused as well.
  if(i == text.size() || text.size() - i > 18) {
    return false;
  }
  int64_t v = 0;
  for(; i < text.size(); i++) {
    if(text[i] < '0' || text[i] > '9') {
      return false;
    }
    v = v * 10 + (text[i] - '0');
  }
  v = negative ? -v : v;
  if(v < low || v > high) {
    return false;
  }
  *value = v;
  return true;
}

// An unsigned integer, "0x" hexadecimal or decimal, the whole text.
bool unsignedNumber(std::string_view text, uint64_t *value) {
  if(text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    // 0x and sixteen digits are all that fit 64 bits; a seventeenth digit would push the first one
    // out.
    if(text.size() > 18) {
      return false;
    }
    uint64_t v = 0;
    for(size_t i = 2; i < text.size(); i++) {
      const char c = text[i];
      const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if(digit < 0) {
        return false;
      }
      v = v * 16 + (uint64_t)digit;
    }
    *value = v;
    return true;
  }
  if(text.empty() || text.size() > 20) {
    return false;
  }
  uint64_t v = 0;
  for(const char c : text) {
    // Tests before multiplying. UINT64_MAX is 1844674407370955161 followed by a 5: with digit 5
    // the bound is exactly that number and the step is allowed, with digit 6 it is one less and
    // the text is refused.
    if(c < '0' || c > '9' || v > (UINT64_MAX - (uint64_t)(c - '0')) / 10) {
      return false;
    }
    v = v * 10 + (uint64_t)(c - '0');
  }
  *value = v;
  return true;
}

// Text split at its single spaces.
std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> list;
  size_t start = 0;
  for(;;) {
    // Two spaces in a row or one at the end give an empty word. The callers compare the number of
    // words, so such a line is refused rather than read loosely.
    const size_t space = text.find(' ', start);
    list.push_back(text.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
    if(space == std::string_view::npos) {
      return list;
    }
    start = space + 1;
  }
}

// UTF-8 text in the calculator's characters; false when it does not fit
// size - 1 bytes.
bool calculatorText(std::string_view utf8, size_t size, std::string *out) {
  const std::string source(utf8);
  std::vector<char> converted(2 * source.size() + 2);
  utf8ToString(source.c_str(), converted.data(), converted.size());
  // The limit applies to the converted text, not to the UTF-8 bytes of the file. size counts the
  // closing zero: with 16, a text of 15 bytes is taken and one of 16 refused; out is then left as
  // it was.
  const size_t used = strlen(converted.data());
  if(used + 1 > size) {
    return false;
  }
  out->assign(converted.data(), used);
  return true;
}

// A working real in the 75-digit context, the whole text a number.
bool workingRealOf(std::string_view text, real_t *value) {
  if(text.empty() || text.size() > 120) {
    return false;
  }
  const std::string number(text);
  // A copy of the context with the traps off, so that a malformed number sets a status bit instead
  // of raising a signal. Only the syntax bit is tested: a number that had to be rounded is
  // accepted.
  realContext_t ctx = ctxtReal75;
  ctx.status = 0;
  ctx.traps = 0;
  stringToReal(value, number.c_str(), &ctx);
  return (ctx.status & DEC_Conversion_syntax) == 0;
}

// Reads a save file into a stateFile_t and checks counts, ranges and text lengths on the way; it
// writes none of the calculator's settings, registers or programs. A method returns false as soon
// as something does not fit, and its caller passes the false up, so one bad line refuses the whole
// file.
class parser_t {
public:
  parser_t(std::string_view text, std::string *problem) : lines_(text), problem_(problem) {}

  bool parse(stateFile_t *file);

private:
  lineReader_t lines_;
  std::string *problem_;
  stateFile_t *file_ = nullptr;

  // Keeps the first message. The innermost method knows the cause best, and callers may report
  // again on the way out, as programs() does when line() has already failed. Returning false lets
  // a caller report and leave in one statement.
  bool fail(const std::string &why) {
    if(problem_->empty()) {
      *problem_ = why;
    }
    return false;
  }
  bool line(std::string_view *text, const char *what) {
    if(!lines_.next(text)) {
      return fail(std::string("the file ends before ") + what);
    }
    if(lines_.tooLong()) {
      return fail(std::string("a line of ") + what + " is longer than " + std::to_string(MAX_LINE_LENGTH) + " bytes");
    }
    return true;
  }
  bool count(const char *section, int64_t high, int64_t *value) {
    std::string_view text;
    if(!line(&text, section)) {
      return false;
    }
    // A count is digits alone: "-0" or "+5" is no count the writer writes.
    if(text.find_first_not_of("0123456789") != std::string_view::npos || !decimalNumber(text, 0, high, value)) {
      return fail(std::string(section) + ": the count " + std::string(text.substr(0, 40)) + " is not one of 0 to " + std::to_string(high));
    }
    return true;
  }
  // After the entries of a register section: one more register entry there
  // means a count smaller than the entries, whose values would be lost.
  bool noEntryBeyondTheCount(const char *section, bool local, int64_t count) {
    std::string_view next;
    if(!lines_.peek(&next)) {
      return true;
    }
    // Tells a register name from a section name by its shape: the prefix and up to three digits.
    // After a count of 2, a line R002 is refused, while GLOBAL_FLAGS is left for parse() to take.
    const size_t prefix = local ? 2 : 1;
    if(next.size() > prefix && next.substr(0, prefix) == (local ? "R." : "R") && next.size() - prefix <= 3
       && next.substr(prefix).find_first_not_of("0123456789") == std::string_view::npos) {
      return fail(std::string(section) + ": the register entry " + std::string(next) + " follows the " + std::to_string(count) + " entries of the count");
    }
    return true;
  }
  bool real34Of(std::string_view text, real34_t *x, const std::string &what) {
    if(!backupReal34FromText(text, x)) {
      return fail(what + ": " + std::string(text.substr(0, 40)) + " is not a number");
    }
    return true;
  }
  bool value(const std::string &what, value_t *value);
  bool registerEntries(const char *section, int64_t entries, bool local, std::vector<entry_t> *list);
  bool menuSlots(const char *section, std::vector<menuSlot_t> *slots);
  bool programs(void);
  bool other(void);
};

// Takes the type line and the value line, and for matrices the element lines, and fills v without
// writing a register. An entry of an unknown type or an older configuration layout is marked with
// known = false and still returns true, so that reading goes on behind it.
bool parser_t::value(const std::string &what, value_t *v) {
  std::string_view type, text;
  if(!line(&type, what.c_str())) {
    return false;
  }
  // The value line follows the type line directly and may be empty.
  if(!lines_.raw(&text)) {
    return fail(what + ": the file ends before the value");
  }
  if(lines_.tooLong()) {
    return fail(what + ": the value is longer than " + std::to_string(MAX_LINE_LENGTH) + " bytes");
  }
  uint32_t tag = amNone;
  // One letter is enough for RAD, MULTPI and GRAD; DEG and DMS share the D and are told apart by
  // the next letter. Cplx:DEGp gives amDegree here and amPolar from its last letter below.
  if(type.size() > 5 && type[4] == ':') {
    const char unit = type[5];
    tag = unit == 'R' ? amRadian : unit == 'M' ? amMultPi : unit == 'G' ? amGrad
        : unit == 'D' && type.size() > 6 && type[6] == 'E' ? amDegree
        : unit == 'D' && type.size() > 6 && type[6] == 'M' ? amDMS : amNone;
  }
  if(type.size() > 4 && type.back() == 'p') {
    tag |= amPolar;
  }
  const std::string_view word = type.substr(0, 4);
  v->tag = tag;
  if(word == "Real" || word == "Time" || word == "Date") {
    v->type = word == "Real" ? dtReal34 : word == "Time" ? dtTime : dtDate;
    // A real keeps its unit but not the polar bit; times and dates get no unit, whatever the type
    // line says.
    v->tag = word == "Real" ? (tag & 15u) : (uint32_t)amNone;
    return real34Of(text, &v->parts[0], what);
  }
  if(word == "Cplx") {
    v->type = dtComplex34;
    const std::vector<std::string_view> parts = words(text);
    if(parts.size() != 2) {
      return fail(what + ": a complex value is not two numbers");
    }
    return real34Of(parts[0], &v->parts[0], what) && real34Of(parts[1], &v->parts[1], what);
  }
  if(word == "LonI") {
    v->type = dtLongInteger;
    const size_t digits = text.size() - (!text.empty() && text[0] == '-' ? 1 : 0);
    const std::string_view magnitude = text.substr(text.size() - digits);
    if(digits == 0 || magnitude.find_first_not_of("0123456789") != std::string_view::npos) {
      return fail(what + ": a long integer is not decimal digits");
    }
    // 2^3328 has 1002 decimal digits: the exact bound by the bits.
    if(digits > 1002) {
      return fail(what + ": a long integer of more than " + std::to_string(MAX_LONG_INTEGER_SIZE_IN_BITS) + " bits");
    }
    v->text.assign(text);
    longInteger_t li;
    longIntegerInit(li);
    stringToLongInteger(v->text.c_str(), 10, li);
    const uint32_t bits = longIntegerBits(li);
    longIntegerFree(li);
    if(bits > MAX_LONG_INTEGER_SIZE_IN_BITS) {
      return fail(what + ": a long integer of more than " + std::to_string(MAX_LONG_INTEGER_SIZE_IN_BITS) + " bits");
    }
    return true;
  }
  if(word == "Stri") {
    v->type = dtString;
    v->tag = amNone;
    if(!calculatorText(text, 4 * (MAX_NUMBER_OF_GLYPHS_IN_STRING + 1), &v->text)) {
      return fail(what + ": the string is too long");
    }
    return true;
  }
  if(word == "ShoI") {
    v->type = dtShortInteger;
    const std::vector<std::string_view> parts = words(text);
    int64_t base;
    // Checks from left to right: the length test comes before parts[0][0] and substr(1) are used.
    // +0xff 16 gives sign 0, magnitude 255 and base 16.
    if(parts.size() != 2 || parts[0].size() < 2 || (parts[0][0] != '+' && parts[0][0] != '-')
       || !unsignedNumber(parts[0].substr(1), &v->magnitude) || !decimalNumber(parts[1], 2, 16, &base)) {
      return fail(what + ": a short integer is not sign, magnitude and a base of 2 to 16");
    }
    v->sign = parts[0][0] == '-' ? 1 : 0;
    v->base = (uint32_t)base;
    // For a short integer the tag is the base, which is what the writer prints from it.
    v->tag = v->base;
    return true;
  }
  if(word == "Rema" || word == "Cxma") {
    const bool complex = word == "Cxma";
    v->type = complex ? dtComplex34Matrix : dtReal34Matrix;
    const std::vector<std::string_view> parts = words(text);
    int64_t rows, columns;
    if(parts.size() != 2 || !decimalNumber(parts[0], 1, 4095, &rows) || !decimalNumber(parts[1], 1, 4095, &columns)) {
      return fail(what + ": a matrix size is not rows and columns of 1 to 4095");
    }
    v->rows = (uint16_t)rows;
    v->columns = (uint16_t)columns;
    // The size of the data must fit a register's 16-bit block count.
    if(rows * columns * (complex ? COMPLEX34_SIZE_IN_BLOCKS : REAL34_SIZE_IN_BLOCKS) + 1 > 65535) {
      return fail(what + ": a matrix too large for the calculator memory");
    }
    v->elements.resize((size_t)(rows * columns * (complex ? 2 : 1)));
    for(size_t i = 0; i < (size_t)(rows * columns); i++) {
      std::string_view element;
      if(!line(&element, "a matrix element")) {
        return false;
      }
      if(complex) {
        const std::vector<std::string_view> reIm = words(element);
        if(reIm.size() != 2 || !real34Of(reIm[0], &v->elements[2 * i], what) || !real34Of(reIm[1], &v->elements[2 * i + 1], what)) {
          return fail(what + ": a complex element is not two numbers");
        }
      }
      else if(!real34Of(element, &v->elements[i], what)) {
        return false;
      }
    }
    return true;
  }
  if(word == "Conf") {
    v->type = dtConfig;
    v->tag = amNone;
    if(text.size() != 2 * CONFIG_BYTES) {
      if(file_->version <= 10000007u && text.size() == 2 * 896) {
        // The configuration of older files has another layout.
        fprintf(stderr, "State file: %s holds a configuration of an older layout; it is skipped\n", what.c_str());
        v->known = false;
        return true;
      }
      return fail(what + ": a configuration is not " + std::to_string(2 * CONFIG_BYTES) + " hexadecimal digits");
    }
    v->config.resize(CONFIG_BYTES);
    for(size_t i = 0; i < text.size(); i++) {
      const char c = text[i];
      const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if(digit < 0) {
        return fail(what + ": a configuration holds a character that is no upper-case hexadecimal digit");
      }
      // Each digit moves the previous one up by four bits: A leaves 0x0A, the following 5 makes
      // 0xA5.
      v->config[i / 2] = (uint8_t)(v->config[i / 2] << 4 | digit);
    }
    return true;
  }
  fprintf(stderr, "State file: %s has the unknown type %.*s; it is skipped\n", what.c_str(), (int)std::min<size_t>(type.size(), 40), type.data());
  v->known = false;
  return true;
}

// Reads exactly as many entries as the count says. Names must fit the section: R and a number, R.
// and a number, or a valid variable name. An entry of unusable type is read but not listed, so
// nothing is written for it later; a register named twice is listed twice, and the later value is
// the one that remains.
bool parser_t::registerEntries(const char *section, int64_t entries, bool local, std::vector<entry_t> *list) {
  for(int64_t i = 0; i < entries; i++) {
    std::string_view name;
    if(!line(&name, section)) {
      return false;
    }
    entry_t entry;
    entry.number = -1;
    const std::string what = std::string(section) + " " + std::string(name.substr(0, 40));
    if(std::string_view(section) == "NAMED_VARIABLES") {
      if(!calculatorText(name, 16, &entry.name) || !validateName(entry.name.c_str())) {
        return fail(what + ": not a name of a variable");
      }
    }
    else {
      const size_t prefix = local ? 2 : 1;
      int64_t number;
      // decimalNumber takes a sign, hence the separate search for + and -: R+5 is no register
      // name.
      if(name.substr(0, prefix) != (local ? "R." : "R")
         || !decimalNumber(name.substr(prefix), 0, local ? MAX_NUMBER_OF_LOCAL_REGISTERS - 1 : NUMBER_OF_GLOBAL_REGISTERS - 1, &number)
         || name.substr(prefix).find_first_of("+-") != std::string_view::npos) {
        return fail(what + ": not the name of a register of the section");
      }
      // applier_t::apply allocates localCount registers and writes to FIRST_LOCAL_REGISTER plus
      // this number, so a higher number would reach beyond them.
      if(local && number >= file_->localCount) {
        return fail(what + ": a local register beyond the count");
      }
      entry.number = (int)number;
    }
    if(!value(what, &entry.value)) {
      return false;
    }
    if(entry.value.known) {
      list->push_back(std::move(entry));
    }
  }
  return true;
}

// The slots of MYMENU, MYALPHA or a user menu: an item number, and after a
// space the argument name.
bool parser_t::menuSlots(const char *section, std::vector<menuSlot_t> *slots) {
  int64_t count_;
  if(!count(section, 18, &count_)) {
    return false;
  }
  slots->clear();
  for(int64_t i = 0; i < count_; i++) {
    std::string_view slot;
    if(!line(&slot, section)) {
      return false;
    }
    // Only the first space separates, so an argument name may hold spaces itself. Without a space
    // substr takes the whole line as the number.
    const size_t space = slot.find(' ');
    int64_t item;
    if(!decimalNumber(slot.substr(0, space), INT16_MIN, INT16_MAX, &item)) {
      return fail(std::string(section) + ": a slot is not an item number");
    }
    menuSlot_t read{(int16_t)item, ""};
    if(space != std::string_view::npos && !calculatorText(slot.substr(space + 1), 16, &read.argument)) {
      return fail(std::string(section) + ": an argument name longer than 15 bytes");
    }
    slots->push_back(read);
  }
  return true;
}

bool parser_t::programs(void) {
  programs_t &p = file_->programs;
  int64_t blocks, step[2], firstFree[2], freeBytes;
  if(!count("PROGRAMS", 65535, &blocks)) {
    return false;
  }
  std::string_view text;
  // The five lines after the size in the order written: block and byte of the current step, block
  // and byte of the first free byte, and the number of free bytes.
  int64_t *targets[5] = {&step[0], &step[1], &firstFree[0], &firstFree[1], &freeBytes};
  const int64_t highs[5] = {65535, 3, 65535, 3, RAM_SIZE_IN_BLOCKS * BYTES_PER_BLOCK};
  for(int i = 0; i < 5; i++) {
    if(!line(&text, "PROGRAMS") || !decimalNumber(text, 0, highs[i], targets[i])) {
      return fail("PROGRAMS: a pointer line is not a number of its range");
    }
  }
  p.present = true;
  p.blocks = (uint32_t)blocks;
  p.freeBytes = (uint32_t)freeBytes;
  // 65535 means no program memory. The writer puts no block lines behind the pointers in that
  // case, so none are read.
  if(blocks == 65535) {
    return true;
  }
  // At least 1000 blocks of ram must stay outside program memory; applier_t::programs keeps the
  // same limit when it appends.
  if(blocks < 1 || blocks > RAM_SIZE_IN_BLOCKS - 1000) {
    return fail("PROGRAMS: a program memory of " + std::to_string(blocks) + " blocks");
  }
  p.bytes.resize((size_t)blocks * 4);
  for(int64_t i = 0; i < blocks; i++) {
    uint64_t word;
    // Ten characters hold any 32-bit number in decimal. unsignedNumber would also take 0x text,
    // which the writer does not use here, so it is refused.
    if(!line(&text, "PROGRAMS") || text.size() > 10 || !unsignedNumber(text, &word) || word > UINT32_MAX || (text.size() > 1 && text[1] == 'x')) {
      return fail("PROGRAMS: block " + std::to_string(i) + " is not an unsigned 32-bit number");
    }
    // The inverse of the writer: lowest byte first, so 67305985 becomes 1, 2, 3, 4.
    for(int k = 0; k < 4; k++) {
      p.bytes[(size_t)(4 * i + k)] = (uint8_t)(word >> (8 * k));
    }
  }
  // The pointers as offsets into the file's program memory, which ends at
  // the end of the calculator memory; older hardware had a smaller one.
  const int64_t begin = 4 * (RAM_SIZE_IN_BLOCKS - blocks), size = 4 * blocks;
  auto offsetOf = [&](const int64_t pointer[2], const char *name, int64_t *offset) {
    if(pointer[0] == 65535) {
      *offset = -1;
      return pointer[1] == 0 || fail(std::string("PROGRAMS: the null ") + name + " has a byte");
    }
    int64_t o = 4 * pointer[0] + pointer[1] - begin;
    // The shift is tried only for a pointer that is out of range as it stands, and kept only if it
    // then falls inside. In a file of the older hardware a pointer to the first program byte gives
    // -196600, which the shift brings to 0.
    if((o < 0 || o >= size) && o + OLD_HARDWARE_SHIFT >= 0 && o + OLD_HARDWARE_SHIFT < size) {
      o += OLD_HARDWARE_SHIFT;
    }
    if(o < 0 || o >= size) {
      return fail(std::string("PROGRAMS: ") + name + " points outside program memory");
    }
    *offset = o;
    return true;
  };
  if(!offsetOf(step, "current step", &p.currentStep) || !offsetOf(firstFree, "first free byte", &p.firstFree)) {
    return false;
  }
  // Two bytes 0xFF close the programs at the first free byte. A null pointer fails here too, and
  // the length test precedes the reads of bytes.
  if(p.firstFree < 0 || p.firstFree + 2 > size || p.bytes[(size_t)p.firstFree] != 0xFF || p.bytes[(size_t)p.firstFree + 1] != 0xFF) {
    return fail("PROGRAMS: the end of the programs is not marked");
  }
  // Equality is allowed: the step then stands on the end mark. A null step is -1 and passes.
  if(p.currentStep > p.firstFree) {
    return fail("PROGRAMS: the current step lies after the programs");
  }
  std::vector<uint8_t> steps(p.bytes.begin(), p.bytes.begin() + p.firstFree);
  if(!checkProgramBytes(steps.data(), (uint32_t)steps.size())) {
    return fail("PROGRAMS: the programs hold steps that cannot be decoded");
  }
  return true;
}

// Reads the pairs up to END_OTHER_PARAM as text, without judging values; applier_t::settings does
// that. The order of the pairs is kept, because some keys build on the effect of earlier ones.
bool parser_t::other(void) {
  std::string_view text;
  if(!line(&text, "OTHER_CONFIGURATION_STUFF")) {  // the count, not used
    return false;
  }
  std::string_view key;
  if(!line(&key, "OTHER_CONFIGURATION_STUFF")) {
    return false;
  }
  file_->hasOther = true;
  if(key == "END_OTHER_PARAM") {
    return true;
  }
  if(!line(&text, "OTHER_CONFIGURATION_STUFF")) {  // the placeholder's value
    return false;
  }
  for(int pairs = 0;; pairs++) {
    if(!line(&key, "END_OTHER_PARAM")) {
      return false;
    }
    if(key == "END_OTHER_PARAM") {
      return true;
    }
    if(pairs == MAX_OTHER_PAIRS) {
      return fail("OTHER_CONFIGURATION_STUFF: more than " + std::to_string(MAX_OTHER_PAIRS) + " pairs");
    }
    if(!line(&text, "a configuration value")) {
      return false;
    }
    // An empty parameter line is skipped by the line reader: the next key
    // takes its place.
    if(key == "Norm_Key_00.funcParam" && text == "Norm_Key_00.used") {
      file_->other.push_back({std::string(key), ""});
      if(!line(&text, "a configuration value")) {
        return false;
      }
      file_->other.push_back({"Norm_Key_00.used", std::string(text)});
      continue;
    }
    file_->other.push_back({std::string(key), std::string(text)});
  }
}

// Takes the first line as the header, then goes from section name to section name until
// OTHER_CONFIGURATION_STUFF. Sections may come in another order than written, since
// applier_t::apply decides the order of effects, and a section may be missing. Each branch takes
// all lines of its section, so that the next line read here is a section name again.
bool parser_t::parse(stateFile_t *file) {
  file_ = file;
  std::string_view text;
  bool first = true;
  // Each section comes once: the entries of a second one would be read
  // under another count (local registers beyond the ones allocated, more
  // keys than the layout has).
  static const char *const sections[] = {"GLOBAL_REGISTERS", "GLOBAL_FLAGS", "LOCAL_REGISTERS", "LOCAL_FLAGS", "NAMED_VARIABLES",
                                         "STATISTICAL_SUMS", "SYSTEM_FLAGS", "SYSTEM_FLAGS1", "KEYBOARD_ASSIGNMENTS",
                                         "KEYBOARD_ARGUMENTS", "MYMENU", "MYALPHA", "USER_MENUS", "PROGRAMS", "EQUATIONS"};
  bool seen[std::size(sections)] = {false};
  for(;;) {
    // Success comes only through other(), which needs its END_OTHER_PARAM. A file cut off anywhere
    // before that line is therefore refused.
    if(!lines_.next(&text)) {
      return fail("the file ends before OTHER_CONFIGURATION_STUFF: it is cut or no save file");
    }
    if(lines_.tooLong()) {
      return fail("a line is longer than " + std::to_string(MAX_LINE_LENGTH) + " bytes");
    }
    if(first) {
      first = false;
      if(text == "SAVE_FILE_REVISION") {
        std::string_view identifier, version;
        if(!line(&text, "the header") || !line(&identifier, "the header") || !line(&version, "the header")) {
          return false;
        }
        int64_t revision;
        if(text.find_first_not_of("0123456789") != std::string_view::npos || !decimalNumber(text, 0, INT64_MAX / 16, &revision)) {
          return fail("the header: the revision " + std::string(text.substr(0, 40)) + " is not a number");
        }
        file->fyrelFile = identifier == "Fyrel_save_file_00";
        int64_t v;
        // The version stays 0 for another identifier or a number out of bounds; the file is still
        // read, and as the oldest kind.
        if((identifier == "Fyrel_save_file_00" || identifier == "Pelmo_save_file_00")
           && decimalNumber(version, 0, INT64_MAX / 16, &v) && v >= OLDEST_VERSION && v <= NEWEST_VERSION) {
          file->version = (uint32_t)v;
        }
      }
      // Any other first line is lost, as the format has it.
      continue;
    }
    for(size_t i = 0; i < std::size(sections); i++) {
      if(text == sections[i]) {
        if(seen[i]) {
          return fail(std::string(sections[i]) + " comes twice");
        }
        seen[i] = true;
      }
    }
    int64_t n;
    if(text == "GLOBAL_REGISTERS") {
      if(!count("GLOBAL_REGISTERS", NUMBER_OF_GLOBAL_REGISTERS, &n) || !registerEntries("GLOBAL_REGISTERS", n, false, &file->globals)
         || !noEntryBeyondTheCount("GLOBAL_REGISTERS", false, n)) {
        return false;
      }
    }
    else if(text == "GLOBAL_FLAGS") {
      if(!line(&text, "GLOBAL_FLAGS")) {
        return false;
      }
      const std::vector<std::string_view> parts = words(text);
      int64_t w;
      for(size_t i = 0; i < 8; i++) {
        // The number of words is tested inside the loop but before the index is used, so a short
        // line is refused before parts[i] is read.
        if(parts.size() != 8 || !decimalNumber(parts[i], 0, UINT16_MAX, &w)) {
          return fail("GLOBAL_FLAGS: not eight 16-bit words");
        }
        file->globalFlags[i] = (uint16_t)w;
      }
      file->hasGlobalFlags = true;
    }
    else if(text == "LOCAL_REGISTERS") {
      if(!count("LOCAL_REGISTERS", MAX_NUMBER_OF_LOCAL_REGISTERS, &n)) {
        return false;
      }
      file->hasLocals = true;
      // Set before the entries are read, because registerEntries compares each local number with
      // it.
      file->localCount = (int)n;
      if(!registerEntries("LOCAL_REGISTERS", n, true, &file->locals) || !noEntryBeyondTheCount("LOCAL_REGISTERS", true, n)) {
        return false;
      }
    }
    else if(text == "LOCAL_FLAGS") {
      if(!line(&text, "LOCAL_FLAGS") || !decimalNumber(text, 0, UINT32_MAX, &n)) {
        return fail("LOCAL_FLAGS: not an unsigned 32-bit number");
      }
      file->hasLocalFlags = true;
      file->localFlags = (uint32_t)n;
    }
    else if(text == "NAMED_VARIABLES") {
      if(!count("NAMED_VARIABLES", MAX_NUMBER_OF_NAMED_VARIABLES, &n) || !registerEntries("NAMED_VARIABLES", n, false, &file->named)) {
        return false;
      }
    }
    else if(text == "STATISTICAL_SUMS") {
      if(!count("STATISTICAL_SUMS", NUMBER_OF_STATISTICAL_SUMS, &n)) {
        return false;
      }
      if(n != 0 && n != NUMBER_OF_STATISTICAL_SUMS) {
        return fail("STATISTICAL_SUMS: a count of neither 0 nor " + std::to_string(NUMBER_OF_STATISTICAL_SUMS));
      }
      file->hasSums = n > 0;
      file->sums.resize((size_t)n);
      for(int64_t i = 0; i < n; i++) {
        if(!line(&text, "STATISTICAL_SUMS")) {
          return false;
        }
        if(!workingRealOf(text, &file->sums[(size_t)i])) {
          return fail("STATISTICAL_SUMS: sum " + std::to_string(i) + " is not a number");
        }
      }
    }
    else if(text == "SYSTEM_FLAGS" || text == "SYSTEM_FLAGS1") {
      const bool second = text == "SYSTEM_FLAGS1";
      uint64_t flags;
      if(!line(&text, "SYSTEM_FLAGS") || !unsignedNumber(text, &flags)) {
        return fail("SYSTEM_FLAGS: not a number");
      }
      (second ? file->hasSystemFlags1 : file->hasSystemFlags0) = true;
      (second ? file->systemFlags1 : file->systemFlags0) = flags;
    }
    else if(text == "KEYBOARD_ASSIGNMENTS") {
      if(!count("KEYBOARD_ASSIGNMENTS", KEYS_IN_LAYOUT, &n)) {
        return false;
      }
      file->hasKeys = true;
      for(int64_t i = 0; i < n; i++) {
        if(!line(&text, "KEYBOARD_ASSIGNMENTS")) {
          return false;
        }
        const std::vector<std::string_view> parts = words(text);
        int16_t fields[9];
        int64_t f;
        for(size_t k = 0; k < 9; k++) {
          if(parts.size() != 9 || !decimalNumber(parts[k], INT16_MIN, INT16_MAX, &f)) {
            return fail("KEYBOARD_ASSIGNMENTS: a key is not nine 16-bit numbers");
          }
          fields[k] = (int16_t)f;
        }
        calcKey_t key;
        // Requires that calcKey_t consists of nine 16-bit fields in the order of the line.
        memcpy(&key, fields, sizeof(key));
        file->keys.push_back(key);
      }
    }
    else if(text == "KEYBOARD_ARGUMENTS") {
      if(!count("KEYBOARD_ARGUMENTS", KEYS_IN_LAYOUT * 6, &n)) {
        return false;
      }
      file->hasKeyArguments = true;
      for(int64_t i = 0; i < n; i++) {
        if(!line(&text, "KEYBOARD_ARGUMENTS")) {
          return false;
        }
        const size_t space = text.find(' ');
        int64_t slot;
        std::string name;
        // The range is what allows applier_t::apply to use the slot as an index without a test.
        if(!decimalNumber(text.substr(0, space), 0, KEYS_IN_LAYOUT * 6 - 1, &slot)) {
          return fail("KEYBOARD_ARGUMENTS: a slot is not one of 0 to " + std::to_string(KEYS_IN_LAYOUT * 6 - 1));
        }
        if(space != std::string_view::npos && !calculatorText(text.substr(space + 1), USER_KEY_LABEL_LENGTH, &name)) {
          return fail("KEYBOARD_ARGUMENTS: a name longer than " + std::to_string(USER_KEY_LABEL_LENGTH - 1) + " bytes");
        }
        file->keyArguments.emplace_back((int)slot, name);
      }
    }
    else if(text == "MYMENU" || text == "MYALPHA") {
      const bool myMenu = text == "MYMENU";
      if(!menuSlots(myMenu ? "MYMENU" : "MYALPHA", myMenu ? &file->myMenu : &file->myAlpha)) {
        return false;
      }
      (myMenu ? file->hasMyMenu : file->hasMyAlpha) = true;
    }
    else if(text == "USER_MENUS") {
      if(!count("USER_MENUS", MAX_USER_MENUS, &n)) {
        return false;
      }
      for(int64_t i = 0; i < n; i++) {
        std::string name;
        if(!line(&text, "USER_MENUS")) {
          return false;
        }
        if(!calculatorText(text, 16, &name) || !validateName(name.c_str())) {
          return fail("USER_MENUS: not a name of a menu");
        }
        userMenuOfFile_t menu{name, {}};
        if(!menuSlots("USER_MENUS", &menu.slots)) {
          return false;
        }
        file->userMenus.push_back(menu);
      }
      file->hasUserMenus = true;
    }
    else if(text == "PROGRAMS") {
      if(!programs()) {
        return false;
      }
    }
    else if(text == "EQUATIONS") {
      if(!count("EQUATIONS", MAX_EQUATIONS, &n)) {
        return false;
      }
      file->hasEquations = n > 0;
      for(int64_t i = 0; i < n; i++) {
        std::string equation;
        if(!line(&text, "EQUATIONS")) {
          return false;
        }
        if(!calculatorText(text, EQUATION_MAX_TEXT_BYTES + 1, &equation)) {
          return fail("EQUATIONS: an equation longer than " + std::to_string(EQUATION_MAX_TEXT_BYTES) + " bytes");
        }
        file->equations.push_back(equation);
      }
    }
    else if(text == "OTHER_CONFIGURATION_STUFF") {
      return other();
    }
    // A line that names no section is passed over.
  }
}

} // namespace

// ---- Applying ----
//
// Equations of files of version 10000020 and older name constants without
// their "#": `_updateConstantsInEquations` (of the backup reader) adds them.

namespace {

// What the load may change beyond the backup's own values: put back with
// the backup's image when applying fails.
// (The plot switches and LongPressF are among the backup's values.)
struct extraImage_t {
  float    graphDx, graphDy;
  bool     ticks;
  int8_t   zmy;
  uint8_t  dmCycling, printerModel, irFractions;
  bool     printerOn;
  uint16_t printerDelay;
  uint32_t lastDenominator;
  std::string keyLabels;   // the packed argument names of the keys

  // Called before anything is applied. ::lastDenominator is the global; the bare name is the
  // member that receives it. The key labels are copied by size, since they hold zero bytes between
  // the names.
  void take(void) {
    graphDx = graph_dx; graphDy = graph_dy;
    ticks = roundedTicks; zmy = PLOT_ZMY; dmCycling = DM_Cycling; printerModel = printerState.printer_model;
    printerOn = printerState.print_on; printerDelay = printerState.delay;
    irFractions = IrFractionsCurrentStatus; lastDenominator = ::lastDenominator;
    keyLabels = userKeyLabel != nullptr ? std::string(userKeyLabel, userKeyLabelSize) : std::string();
  }
  void putBack(void) const {
    graph_dx = graphDx; graph_dy = graphDy;
    roundedTicks = ticks; PLOT_ZMY = zmy; DM_Cycling = dmCycling; printerState.printer_model = printerModel;
    printerState.print_on = printerOn; printerState.delay = printerDelay;
    IrFractionsCurrentStatus = irFractions; ::lastDenominator = lastDenominator;
    // The labels are written back only when they differ from what is there now. An empty copy
    // means that there were none when the image was taken, and nothing is done.
    if(!keyLabels.empty() && (userKeyLabelSize != keyLabels.size() || memcmp(userKeyLabel, keyLabels.data(), keyLabels.size()) != 0)) {
      replaceUserKeyArguments(keyLabels.data(), (uint16_t)keyLabels.size());
    }
  }
};

// Gives the register the type and size of the value and copies the data in. The error code is
// cleared first, so that an error found at the end comes from here; data is copied only after a
// reallocation without error, because the register may otherwise be too small.
bool writeValue(calcRegister_t regist, const value_t &v) {
  lastErrorCode = ERROR_NONE;
  switch(v.type) {
    case dtReal34:
    case dtTime:
    case dtDate:
      reallocateRegister(regist, v.type, REAL34_SIZE_IN_BLOCKS, v.tag);
      if(lastErrorCode == ERROR_NONE) {
        *REGISTER_REAL34_DATA(regist) = v.parts[0];
      }
      break;
    case dtComplex34:
      reallocateRegister(regist, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, v.tag);
      if(lastErrorCode == ERROR_NONE) {
        REGISTER_REAL34_DATA(regist)[0] = v.parts[0];
        REGISTER_REAL34_DATA(regist)[1] = v.parts[1];
      }
      break;
    case dtLongInteger: {
      longInteger_t li;
      longIntegerInit(li);
      stringToLongInteger(v.text.c_str(), 10, li);
      convertLongIntegerToLongIntegerRegister(li, regist);
      longIntegerFree(li);
      break;
    }
    case dtString:
      // One byte more than the text for the closing zero, which memcpy copies along.
      reallocateRegister(regist, dtString, (uint16_t)TO_BLOCKS(v.text.size() + 1), amNone);
      if(lastErrorCode == ERROR_NONE) {
        memcpy(REGISTER_STRING_DATA(regist), v.text.c_str(), v.text.size() + 1);
      }
      break;
    case dtShortInteger:
      convertUInt64ToShortIntegerRegister(v.sign, v.magnitude, v.base, regist);
      break;
    case dtReal34Matrix:
    case dtComplex34Matrix: {
      const bool complex = v.type == dtComplex34Matrix;
      // The parser has bounded rows times columns, so the product fits the 16-bit block count. The
      // data goes behind the one-block header.
      reallocateRegister(regist, v.type, (uint16_t)(v.rows * v.columns * (complex ? COMPLEX34_SIZE_IN_BLOCKS : REAL34_SIZE_IN_BLOCKS)), v.tag);
      if(lastErrorCode == ERROR_NONE && getRegisterDataType(regist) == v.type) {
        matrixHeader_t *header = REGISTER_MATRIX_HEADER(regist);
        header->header = 0;
        header->matrixRows = v.rows;
        header->matrixColumns = v.columns;
        memcpy(REGISTER_DATA(regist) + 1, v.elements.data(), v.elements.size() * sizeof(real34_t));
      }
      break;
    }
    case dtConfig:
      reallocateRegister(regist, dtConfig, 0, amNone);
      if(lastErrorCode == ERROR_NONE && getRegisterDataType(regist) == dtConfig) {
        memcpy(getRegisterDataPointer(regist), v.config.data(), CONFIG_BYTES);
      }
      break;
  }
  // The type is compared as well, for a conversion or reallocation that leaves the register as it
  // was without raising an error.
  return lastErrorCode == ERROR_NONE && getRegisterDataType(regist) == v.type;
}

// An item number of a key or menu slot: an item of the table, a menu, the
// product-sign cell or nothing; any other number becomes 0.
int16_t knownItem(int16_t item, const char *where) {
  // Both signs are allowed up to the size of the item table, menus being negative. One unknown
  // item is no reason to refuse the file: it is replaced and reported.
  if(item == ITM_PROD_SIGN || (item > -NUMBER_OF_ITEMS && item < NUMBER_OF_ITEMS)) {
    return item;
  }
  fprintf(stderr, "State file: %s holds the unknown item %d; it becomes 0\n", where, item);
  return 0;
}

// The slots read for one menu into its 18 slots (fewer lines leave the rest
// empty); each argument is cut to 15 bytes on a glyph boundary.
void applyMenuSlots(const std::vector<menuSlot_t> &read, userMenuItem_t *slots) {
  // Cleared first, so that no old item or argument name survives in a slot the file does not list.
  memset(slots, 0, USER_MENU_SLOTS * sizeof(userMenuItem_t));
  for(size_t i = 0; i < read.size() && i < USER_MENU_SLOTS; i++) {
    slots[i].item = knownItem(read[i].item, "a menu slot");
    copyNameOnGlyphBoundary(slots[i].argumentName, read[i].argument.data(), (int)read[i].argument.size(), DYNAMIC_MENU_NAME_BYTES);
  }
}

// Copies the parts of a read file into the calculator as the load mode says. settings(true) has to
// succeed before apply runs; it finds values that are no numbers while nothing has been changed
// yet. A failure inside apply leaves the work half done, and loadStateFromText puts the old state
// back.
class applier_t {
public:
  applier_t(const stateFile_t &file, uint16_t mode, std::string *problem) : f_(file), mode_(mode), problem_(problem) {}
  bool settings(bool checkOnly);
  bool apply(uint16_t s, uint16_t n, uint16_t d);

private:
  const stateFile_t &f_;
  uint16_t mode_;
  std::string *problem_;
  int16_t longPressMenu_ = 0;   // the menu an old HOME3 or MYM3 line puts on the combined shift key

  bool fail(const std::string &why) {
    if(problem_->empty()) {
      *problem_ = why;
    }
    return false;
  }
  bool systemState(void) const { return mode_ == LM_ALL || mode_ == LM_SYSTEM_STATE; }
  bool programs(void);
  bool equations(void);
};

// The other configuration. checkOnly: only whether every value of a key
// this calculator knows is a number (before anything is applied).
bool applier_t::settings(bool checkOnly) {
  const uint32_t version = f_.version;
  const bool fyrel = f_.fyrelFile;
  // The check pass must not touch anything. In the applying pass the settings are reset first, so
  // a key the file lacks does not keep the value the machine had before the load.
  if(!checkOnly) {
    resetOtherConfigurationStuff(fyrel);
  }
  auto neutralised = [](const std::string &key, const std::string &value, const char *what) {
    fprintf(stderr, "State file: %s %.40s is %s; the setting keeps its reset value\n", key.c_str(), value.c_str(), what);
  };
  // Options of older files that are system flags in the calculator now. upTo is the last file
  // version whose option counts; in newer files the flag words hold the state, and the key only
  // has to be a number.
  static const struct { const char *key; int flag; uint32_t upTo; } oldFlags[] = {
    {"HOME3", FLAG_HOME_TRIPLE, 10000021}, {"MYM3", FLAG_MYM_TRIPLE, 10000021}, {"ShiftTimoutMode", FLAG_SHFT_4s, 10000021},
    {"SH_BASE_HOME", FLAG_BASE_HOME, 10000021}, {"BASE_HOME", FLAG_BASE_HOME, 10000021},
    {"zorb_BASE_SCREEN", FLAG_BASE_MYM, 10000021}, {"BASE_MYM", FLAG_BASE_MYM, 10000021},
    {"zorb_G_DOUBLETAP", FLAG_G_DOUBLETAP, 10000021}, {"bcdDisplay", FLAG_BCD, 10000019}, {"topHex", FLAG_TOPHEX, 10000018},
    {"zorb_LARGELI", FLAG_LARGELI, 10000011}, {"constantFractions", FLAG_IRFRQ, 10000011},
    {"constantFractionsOn", FLAG_IRFRAC, 10000011}, {"eRPN", FLAG_ERPN, 10000011}, {"CPXMult", FLAG_CPXMULT, 10000011},
    {"SI_All", FLAG_PFX_ALL, 10000011},
  };
  for(const otherPair_t &pair : f_.other) {
    // Some keys of older files had one leading space.
    std::string key = pair.key;
    // Only the listed names lose their space: the key is changed when the rest after the first
    // character matches one exactly.
    if(key.size() > 1 && key[0] == ' ' && key[1] != ' ') {
      static const char *const spaced[] = {"gapItemLeft", "gapItemRight", "gapItemRadix", "lastCenturyHighUsed", "grpGroupingLeft",
                                           "grpGroupingGr1LeftOverflow", "grpGroupingGr1Left", "grpGroupingRight"};
      for(const char *name : spaced) {
        if(key.compare(1, std::string::npos, name) == 0) {
          key.erase(0, 1);
        }
      }
    }
    const std::string &value = pair.value;
    int64_t number = 0;
    // Computed for every pair but demanded only by keys that need a number, so an unknown key may
    // hold any text. The range covers both signed and unsigned 32-bit variables.
    const bool isNumber = decimalNumber(value, INT32_MIN, UINT32_MAX, &number);
    auto needNumber = [&]() {
      return isNumber || fail("OTHER_CONFIGURATION_STUFF: the value of " + key + " is not a number");
    };
    const setting_t *integer = nullptr;
    for(const setting_t &s : integerSettings()) {
      if(key == s.key) {
        integer = &s;
      }
    }
    if(integer != nullptr) {
      if(!needNumber()) {
        return false;
      }
      // Ends the check pass for the key. A number out of range is no reason to refuse a file; it
      // is replaced in the applying pass.
      if(checkOnly) {
        continue;
      }
      if(integer->offset != 0 && number >= 0 && number <= 19) {
        number = convert001090400T001090500((uint8_t)number, integer->offset);
      }
      // Undoes the unsigned form of the writer: 65535 becomes -1, which the range test below then
      // replaces by the reset value.
      if((key == "exponentLimit" || key == "exponentHideLimit") && number >= 0 && number <= UINT16_MAX) {
        number = (int16_t)(uint16_t)number;
      }
      // 1 and everything above 9999 are taken as the largest denominator; 0 and negative numbers
      // are left to the range test.
      if(key == "denMax" && (number == 1 || number > 9999)) {
        number = 9999;
      }
      if(key == "lastDenominator" && (number == 0 || number > 9999)) {
        number = 4;
      }
      // 0 and 12 to 99 are valid, but a table row holds only one range, here 0 to 99; the gap from
      // 1 to 11 is handled separately.
      if(key == "exponentHideLimit" && number > 0 && number < 12) {
        neutralised(key, value, "out of range");
        number = integer->reset;
      }
      // Last, after the conversions above, because writeSetting cuts the number to the variable's
      // width without a test.
      if(number < integer->low || number > integer->high) {
        neutralised(key, value, "out of range");
        number = integer->reset;
      }
      writeSetting(*integer, number);
      continue;
    }
    bool isFlag = false;
    for(const flagSetting_t &b : boolSettings) {
      if(key == b.key) {
        isFlag = true;
        if(!needNumber()) {
          return false;
        }
        if(!checkOnly) {
          *b.variable = number != 0;
        }
      }
    }
    for(const auto &old : oldFlags) {
      if(key == old.key) {
        isFlag = true;
        if(!needNumber()) {
          return false;
        }
        // The flag words have been stored before settings() runs, so for an older file the option
        // replaces the bit that came with them.
        if(!checkOnly && version <= old.upTo) {
          forceSystemFlag(old.flag, number != 0);
          // set on the user layout once the file's keys are in it
          if(old.flag == FLAG_HOME_TRIPLE) {
            longPressMenu_ = -MNU_HOME;
          }
          else if(old.flag == FLAG_MYM_TRIPLE) {
            longPressMenu_ = -MNU_MyMenu;
          }
        }
      }
    }
    if(isFlag) {
      continue;
    }
    if(key == "shortIntegerWordSize" || key == "roundingMode" || key == "groupingGap" || key == "fgLN" || key == "zorb_FG_LINE"
       || key == "Norm_Key_00_VAR" || key == "Norm_Key_00.func" || key == "Norm_Key_00.used" || key == "calcModel") {
      if(!needNumber()) {
        return false;
      }
      if(checkOnly) {
        continue;
      }
      if(key == "shortIntegerWordSize") {
        if(number < 1 || number > 64) {
          neutralised(key, value, "out of range");
          number = 64;
        }
        fnSetWordSize((uint16_t)number);
      }
      else if(key == "roundingMode") {
        if(number < RM_HALF_EVEN || number > RM_FLOOR) {
          neutralised(key, value, "out of range");
          number = RM_HALF_EVEN;
        }
        setRoundingMode((uint8_t)number);
      }
      else if(key == "groupingGap") {
        // A single grouping size from older files: S.DFLT supplies the separators, then the size
        // is used on both sides of the radix mark.
        configCommon(0);
        if(number < 0 || number > 9) {
          neutralised(key, value, "out of range");
          number = 3;
        }
        grpGroupingLeft = grpGroupingRight = (uint8_t)number;
      }
      else if(key == "fgLN" || key == "zorb_FG_LINE") {
        // Options 0 to 19 are the older numbering, 227 lower than the present one. 0 becomes 227
        // and clears both flags, 1 becomes 228 and sets FLAG_FGLNFUL, 2 becomes 229 and sets
        // FLAG_FGLNLIM; a number outside 227 to 229 after this step changes neither.
        const int64_t option = number >= 0 && number <= 19 ? number + 227 : number;
        if(option == 227 || option == 228 || option == 229) {
          forceSystemFlag(FLAG_FGLNLIM, option == 229);
          forceSystemFlag(FLAG_FGLNFUL, option == 228);
        }
      }
      else if(!fyrel) {
        // Keys and the NRM key belong to files of this layout model only.
      }
      else if(key == "Norm_Key_00.func") {
        Norm_Key_00.func = knownItem((int16_t)number, "Norm_Key_00.func");
      }
      else if(key == "Norm_Key_00.used") {
        Norm_Key_00.used = number != 0;
      }
      else if(key == "calcModel") {
        if(number >= USER_Fyrelf_g && number <= USER_Fyrelfg_g) {
          calcModel = (uint8_t)number;
        }
      }
      else if(key == "Norm_Key_00_VAR") {
        // The position of the key in the built-in layout depends on the model, with -1 for models
        // not listed. calcModel is read as it stands now, so a calcModel pair counts only when it
        // comes earlier in the file.
        const int index = calcModel == USER_Fyrelbk_fg ? 10 : calcModel == USER_Fyrelfg_bk ? 11
                        : calcModel == USER_Pelmo || calcModel == USER_Oxmor ? 0 : -1;
        if(index >= 0) {
          Norm_Key_00.func = knownItem((int16_t)number, "Norm_Key_00_VAR");
          // An assignment equal to the key's own primary item counts as unused.
          Norm_Key_00.used = Norm_Key_00.func != builtInLayout()[index].primary;
        }
        else {
          Norm_Key_00.used = false;
        }
      }
      continue;
    }
    if(key == "rngState") {
      const size_t space = value.find(' ');
      uint64_t state, increment;
      if(space == std::string::npos || !unsignedNumber(std::string_view(value).substr(0, space), &state)
         || !unsignedNumber(std::string_view(value).substr(space + 1), &increment)) {
        return fail("OTHER_CONFIGURATION_STUFF: rngState is not two numbers");
      }
      if(!checkOnly) {
        pcg32_global.state = state;
        pcg32_global.inc = increment;
      }
      continue;
    }
    if(key == "graph_dx" || key == "graph_dy") {
      float x = 0;
      // from_chars expects a point whatever the locale, which is why the writer replaces a comma.
      // The end pointer must reach the end of the text, so 1.5x is refused.
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), x);
      if(value.empty() || error != std::errc() || end != value.data() + value.size()) {
        return fail("OTHER_CONFIGURATION_STUFF: " + key + " is not a number");
      }
      if(!checkOnly) {
        (key == "graph_dx" ? graph_dx : graph_dy) = x;
      }
      continue;
    }
    if(key == "Norm_Key_00.funcParam") {
      std::string param;
      // The word that the writer puts for no parameter becomes an empty text again. The size
      // includes room for a closing zero.
      if(!calculatorText(value == "NoNormKeyParamDef" ? std::string_view() : std::string_view(value), sizeof(Norm_Key_00.funcParam), &param)) {
        return fail("OTHER_CONFIGURATION_STUFF: Norm_Key_00.funcParam is longer than 15 bytes");
      }
      if(!checkOnly && fyrel) {
        memset(Norm_Key_00.funcParam, 0, sizeof(Norm_Key_00.funcParam));
        memcpy(Norm_Key_00.funcParam, param.data(), param.size());
        if(value.empty()) {
          Norm_Key_00.used = false;
        }
      }
      continue;
    }
    // Keys this calculator does not know (printerOn, printerLineDelay …) are ignored.
  }
  return true;
}

// LM_ALL replaces program memory by that of the file; LM_PROGRAMS appends. Both resize first and
// compute the pointers afterwards from beginOfProgramMemory, since program memory ends with ram
// and its beginning moves when the size changes.
bool applier_t::programs(void) {
  const programs_t &p = f_.programs;
  if(!p.present || p.blocks == 65535u) {
    return true;
  }
  if(mode_ == LM_ALL) {
    if(!resizeProgramMemory((uint16_t)p.blocks)) {
      return fail("there is not enough memory for the programs");
    }
    memcpy(beginOfProgramMemory, p.bytes.data(), p.bytes.size());
    firstFreeProgramByte = beginOfProgramMemory + p.firstFree;
    // Computed from the sizes instead of taken from the file's own number: the bytes behind the
    // two-byte end mark. With 100 blocks and the first free byte at 350, 400 - 350 - 2 leaves 48.
    freeProgramBytes = (uint32_t)(p.bytes.size() - (size_t)p.firstFree - 2);
    currentStep = p.currentStep < 0 ? beginOfProgramMemory : beginOfProgramMemory + p.currentStep;
    firstDisplayedStep = currentStep;
    scanLabelsAndPrograms();
    defineCurrentProgramFromCurrentStep();
    defineFirstDisplayedStep();
    return true;
  }
  // LOADP: the file's programs follow those in memory, with an END between
  // when the last one does not end with one.
  const uint8_t *begin = beginOfProgramMemory;
  const size_t oldBytes = (size_t)(firstFreeProgramByte - begin);
  // 0x85 0xB2 is the END that is added below. Without one, the last program in memory and the
  // first of the file would run into each other; empty memory needs none.
  const bool needEnd = oldBytes > 0 && !(oldBytes >= 2 && begin[oldBytes - 2] == 0x85 && begin[oldBytes - 1] == 0xB2);
  std::vector<uint8_t> bytes(begin, begin + oldBytes);
  if(needEnd) {
    bytes.push_back(0x85);
    bytes.push_back(0xB2);
  }
  bytes.insert(bytes.end(), p.bytes.begin(), p.bytes.begin() + p.firstFree);
  bytes.push_back(0xFF);
  bytes.push_back(0xFF);
  // Taken before the resize, after which the old pointers are stale. The old programs keep their
  // offsets, since the new ones come behind them, so the same step stays current.
  auto offsetOf = [&](const uint8_t *q) { return q == nullptr ? (ptrdiff_t)-1 : q - begin; };
  const ptrdiff_t step = offsetOf(currentStep), shown = offsetOf(firstDisplayedStep);
  const ptrdiff_t programBegin = offsetOf(beginOfCurrentProgram), programEnd = offsetOf(endOfCurrentProgram);
  // The sum is normally enough: the added END takes two bytes, and the end mark of the old
  // programs, also two bytes, is dropped. The maximum covers the case where it is not.
  const uint32_t blocks = std::max<uint32_t>(programMemorySizeInBlocks() + p.blocks, (uint32_t)TO_BLOCKS(bytes.size()));
  // The limit comes first, as a number above 65535 would not survive the cast to 16 bits.
  if(blocks > RAM_SIZE_IN_BLOCKS - 1000 || !resizeProgramMemory((uint16_t)blocks)) {
    return fail("there is not enough memory for the programs");
  }
  memset(beginOfProgramMemory, 0, (size_t)blocks * BYTES_PER_BLOCK);
  memcpy(beginOfProgramMemory, bytes.data(), bytes.size());
  firstFreeProgramByte = beginOfProgramMemory + bytes.size() - 2;
  // bytes already includes the end mark, so nothing more is subtracted, unlike in the LM_ALL
  // branch.
  freeProgramBytes = (uint32_t)((size_t)blocks * BYTES_PER_BLOCK - bytes.size());
  auto at = [&](ptrdiff_t offset) { return offset < 0 ? nullptr : beginOfProgramMemory + offset; };
  currentStep = at(step);
  firstDisplayedStep = at(shown);
  beginOfCurrentProgram = at(programBegin);
  endOfCurrentProgram = at(programEnd);
  scanLabelsAndPrograms();
  return true;
}

bool applier_t::equations(void) {
  if(!f_.hasEquations) {
    return true;
  }
  // The file's equations replace those in memory in both modes that get here, also where programs
  // are appended. At least one equation exists at this point, so the array is not empty.
  deleteAllEquations();
  const uint16_t count = (uint16_t)f_.equations.size();
  formulaHeader_t *array = (formulaHeader_t *)allocPelmoBlocks(count);
  if(array == nullptr) {
    return fail("there is not enough memory for the equations");
  }
  // Each header starts without a text, so no entry holds a stray pointer while the others are
  // being filled.
  for(uint16_t i = 0; i < count; i++) {
    array[i] = formulaHeader_t{PELMO_NULL, 0, 0};
  }
  // Made known before the loop, because setEquation gets only an index and works on the global
  // array.
  allFormulae = array;
  numberOfFormulae = count;
  currentFormula = 0;
  for(uint16_t i = 0; i < count; i++) {
    lastErrorCode = ERROR_NONE;
    setEquation(i, f_.equations[i].c_str());
    if(lastErrorCode != ERROR_NONE) {
      return fail("an equation cannot be stored");
    }
  }
  if(f_.version <= 10000020u) {
    _updateConstantsInEquations();
  }
  return true;
}

// Works in an order that later steps depend on: flags, settings, keys and menus, then registers,
// local registers, variables, sums, and last programs and equations. s, n and d are used only by
// LM_REGISTERS_PARTIAL. A false return may leave the machine half changed.
bool applier_t::apply(uint16_t s, uint16_t n, uint16_t d) {
  lastErrorCode = ERROR_NONE;
  const uint32_t version = f_.version;
  if(mode_ == LM_ALL) {
    // Leaves all running subroutines, so that the load starts at level 0, where the file's local
    // registers then go. The guard ends the loop if the level does not fall.
    for(int guard = 0; currentSubroutineLevelData != nullptr && currentSubroutineLevelData->subroutineLevel != 0 && guard < 65536; guard++) {
      fnReturn(0);
    }
  }
  if(systemState()) {
    // The flags, then the configuration: the registers after both, so that
    // short integers take the file's word size and sign mode.
    if(f_.hasGlobalFlags) {
      memcpy(globalFlags, f_.globalFlags, sizeof(f_.globalFlags));
    }
    // Called after either flag word is stored, because storing a word overwrites what an earlier
    // call had set in it.
    auto upgrade = [&]() {
      if(version <= 10000005u) {
        defaultStatusBar();
      }
      if(version <= 10000008u) {
        setSystemFlag(FLAG_MONIT);
      }
    };
    if(f_.hasSystemFlags0) {
      systemFlags0 = f_.systemFlags0;
      // A file without SYSTEM_FLAGS1 leaves these flags clear; one with it fills them below.
      systemFlags1 = 0;
      upgrade();
    }
    if(f_.hasSystemFlags1) {
      systemFlags1 = f_.systemFlags1;
      upgrade();
      // In files up to this version the two flags come from constantFractions and
      // constantFractionsOn, which settings() applies afterwards; what the flag word holds for
      // them is dropped.
      if(version <= 10000011u) {
        clearSystemFlag(FLAG_IRFRAC);
        clearSystemFlag(FLAG_IRFRQ);
      }
      // Storing the words bypassed setSystemFlag. The flag that is on is set once more through it,
      // FLAG_FRACT before FLAG_IRFRAC.
      if(getSystemFlag(FLAG_FRACT)) {
        setSystemFlag(FLAG_FRACT);
      }
      else if(getSystemFlag(FLAG_IRFRAC)) {
        setSystemFlag(FLAG_IRFRAC);
      }
    }
    if(f_.hasOther && !settings(false)) {
      return false;
    }
    if(f_.fyrelFile && f_.hasKeys) {
      for(size_t i = 0; i < f_.keys.size(); i++) {
        const calcKey_t &key = f_.keys[i];
        // Each item passes knownItem; keyId is taken as it is.
        kbd_usr[i] = calcKey_t{key.keyId, knownItem(key.primary, "a key"), knownItem(key.fShifted, "a key"), knownItem(key.gShifted, "a key"),
                               knownItem(key.keyLblAim, "a key"), knownItem(key.primaryAim, "a key"), knownItem(key.fShiftedAim, "a key"),
                               knownItem(key.gShiftedAim, "a key"), knownItem(key.primaryTam, "a key")};
      }
    }
    if(f_.hasMyMenu) {
      applyMenuSlots(f_.myMenu, userMenuItems);
    }
    if(f_.hasMyAlpha) {
      applyMenuSlots(f_.myAlpha, userAlphaItems);
    }
    // Menus of the file are merged by name: one with the same name gets the new slots, others are
    // created, and menus that the file does not name stay.
    for(const userMenuOfFile_t &menu : f_.userMenus) {
      int16_t target = -1;
      for(uint16_t n = 0; n < numberOfUserMenus; n++) {
        if(compareString(userMenus[n].menuName, menu.name.c_str(), CMP_NAME) == 0) {
          target = (int16_t)n;  // the last equal one
        }
      }
      if(target < 0) {
        // Success is read from the count, as no result of createMenu is used here; a new menu is
        // the last one.
        const uint16_t before = numberOfUserMenus;
        createMenu(menu.name.c_str());
        if(numberOfUserMenus == before) {
          continue;  // the error is raised; the next menus may still fit
        }
        target = (int16_t)(numberOfUserMenus - 1);
      }
      applyMenuSlots(menu.slots, userMenus[target].menuItem);
    }
    cachedDynamicMenu = 0;
    if(f_.fyrelFile && f_.hasKeyArguments) {
      std::vector<std::string> names(USER_KEY_ARGUMENTS);
      for(const auto &[slot, name] : f_.keyArguments) {
        names[(size_t)slot] = name;
      }
      // One string with a zero byte after each name, in slot order, and one more at the end: the
      // names A, empty, B give A 0 0 B 0 and the final 0. A slot missing in the file counts as
      // empty.
      std::string packed;
      for(const std::string &name : names) {
        packed += name;
        packed += '\0';
      }
      packed += '\0';
      replaceUserKeyArguments(packed.data(), (uint16_t)packed.size());
    }
    if(isFyrelLayout()) {
      // The shift keys of the Fyrel layouts stay what the layout has.
      const calcKey_t *standard = builtInLayout();
      for(int i = 10; i <= 11; i++) {
        kbd_usr[i].primary = standard[i].primary;
        kbd_usr[i].keyLblAim = standard[i].keyLblAim;
        kbd_usr[i].primaryAim = standard[i].primaryAim;
        kbd_usr[i].primaryTam = standard[i].primaryTam;
      }
    }
    if(longPressMenu_ != 0) {
      setLongPressFg(calcModel, longPressMenu_);
    }
  }
  for(const entry_t &entry : f_.globals) {
    calcRegister_t target = -1;
    // LM_REGISTERS takes R000 to R099 only; higher numbers are restored by a full or a partial
    // load.
    if(mode_ == LM_ALL || (mode_ == LM_REGISTERS && entry.number < 100)) {
      target = (calcRegister_t)entry.number;
    }
    else if(mode_ == LM_REGISTERS_PARTIAL && entry.number >= s && entry.number < s + n) {
      // Moves the range from s to d: with s 10, n 5 and d 50, R012 goes to register 52. A target
      // beyond the global registers is dropped by the test below.
      target = (calcRegister_t)(entry.number + d - s);
    }
    if(target >= 0 && target < NUMBER_OF_GLOBAL_REGISTERS && !writeValue(target, entry.value)) {
      return fail("there is not enough memory for register " + std::to_string(entry.number));
    }
  }
  if((mode_ == LM_ALL || mode_ == LM_REGISTERS) && f_.hasLocals) {
    lastErrorCode = ERROR_NONE;
    // The count, not the number of entries, sizes the block, so a register whose entry was skipped
    // still exists.
    allocateLocalRegisters((uint16_t)f_.localCount);
    if(lastErrorCode != ERROR_NONE) {
      return fail("there is not enough memory for the local registers");
    }
    for(const entry_t &entry : f_.locals) {
      if(!writeValue((calcRegister_t)(FIRST_LOCAL_REGISTER + entry.number), entry.value)) {
        return fail("there is not enough memory for local register " + std::to_string(entry.number));
      }
    }
    if(f_.hasLocalFlags && currentLocalFlags != nullptr) {
      *currentLocalFlags = f_.localFlags;
    }
  }
  if(mode_ == LM_ALL || mode_ == LM_NAMED_VARIABLES || mode_ == LM_SUMS) {
    for(const entry_t &entry : f_.named) {
      // These two variables travel with the sums: LM_SUMS loads only them and LM_NAMED_VARIABLES
      // everything except them, so that statistical data and sums come from the same file.
      const bool statistics = entry.name == "STATS" || entry.name == "HISTO";
      if((mode_ == LM_NAMED_VARIABLES && statistics) || (mode_ == LM_SUMS && !statistics)) {
        continue;
      }
      lastErrorCode = ERROR_NONE;
      const calcRegister_t regist = findOrAllocateNamedVariable(entry.name.c_str());
      if(regist == INVALID_VARIABLE) {
        return fail("the variable " + entry.name + " cannot be created");
      }
      // A name from the file can match a reserved variable, whose contents a load does not
      // replace.
      if(regist >= FIRST_RESERVED_VARIABLE) {
        fprintf(stderr, "State file: %s is a reserved variable; the entry is skipped\n", entry.name.c_str());
        continue;
      }
      if(!writeValue(regist, entry.value)) {
        return fail("there is not enough memory for the variable " + entry.name);
      }
    }
  }
  if((mode_ == LM_ALL || mode_ == LM_SUMS) && f_.hasSums) {
    lastErrorCode = ERROR_NONE;
    initStatisticalSums();
    if(statisticalSumsPointer == nullptr) {
      return fail("there is not enough memory for the statistical sums");
    }
    reLoadStatisticalSums();
    lastErrorCode = ERROR_NONE;
    if(statisticalSumsPointer == nullptr) {
      return fail("there is not enough memory for the statistical sums");
    }
    // The sums of the file are stored last, over whatever reLoadStatisticalSums has put there, so
    // the values of the file stand.
    for(size_t i = 0; i < f_.sums.size(); i++) {
      realCopy((real_t *)&f_.sums[i], (real_t *)statisticalSumsPointer + i);
    }
  }
  if(mode_ == LM_ALL || mode_ == LM_PROGRAMS) {
    if(!programs() || !equations()) {
      return false;
    }
  }
  lastErrorCode = ERROR_NONE;
  return true;
}

// The file's name without its folders, at most its last 19 characters.
std::string shownFileName(const std::string &path) {
  // Both kinds of slash count as folder ends. The end of a long name is kept instead of its
  // beginning, so the extension stays visible.
  const size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return name.size() > 19 ? name.substr(name.size() - 19) : name;
}

// Resolves the file of a state-file item: the one-shot name given by the
// script or batch run that runs the item (taken and emptied), else the file
// dialog in the folder STATE (ioFileDialog: a save suggests untitled.sqk
// and gets ".sqk" appended when the chosen name lacks it). FILE_OK,
// FILE_CANCEL or FILE_ERROR (the folder cannot be made).
int stateFilePath(const char *title, bool save, std::string *path) {
  char chosen[IO_FILE_NAME_OVERRIDE_LENGTH] = "untitled.sqk";
  const int result = ioChooseFile(title, "STATE", "*.sqk", save, chosen, sizeof(chosen));
  if(result == FILE_OK) {
    *path = chosen;
  }
  return result;
}

} // namespace

// Works in three stages: parse the text, check the settings, apply. The first two change no
// register or setting, so a refusal there needs no repair; only a failure while applying goes
// through the restore.
bool loadStateFromText(const std::string &text, uint16_t loadMode, uint16_t s, uint16_t n, uint16_t d, std::string *problem) {
  problem->clear();
  // LM_REGISTERS_PARTIAL is the highest mode taken here; fnLoad passes LM_STATE_LOAD on as LM_ALL.
  if(loadMode > LM_REGISTERS_PARTIAL) {
    *problem = "no such load mode";
    return false;
  }
  stateFile_t file;
  parser_t parser(text, problem);
  if(!parser.parse(&file)) {
    return false;
  }
  applier_t applier(file, loadMode, problem);
  if(!applier.settings(true)) {
    return false;
  }
  // Everything read is sound: apply, with the image of the machine to put
  // back when memory runs out on the way.
  const std::string image = backupText();
  extraImage_t extra;
  extra.take();
  const uint32_t versionBefore = loadedVersion;
  loadedVersion = file.version;
  if(!applier.apply(s, n, d)) {
    // Saved before the reset and put back at the end, so that the caller learns why applying
    // failed and nothing about the repair.
    const std::string why = *problem;
    // The machine is reset before the image is read back. The extra values follow after both, so
    // that neither the reset nor the restore can overwrite them.
    doFnReset(CONFIRMED, false);
    std::string unused;
    restoreFromBackupText(image, &unused);
    extra.putBack();
    loadedVersion = versionBefore;
    lastErrorCode = ERROR_NONE;
    *problem = why;
    return false;
  }
  cachedDynamicMenu = 0;
  // The undo copy holds values of the machine before the load.
  thereIsSomethingToUndo = false;
  return true;
}

namespace {

// One load of a file: open, check, apply, report. FILE_OK when applied.
int doLoad(uint16_t loadMode, uint16_t s, uint16_t n, uint16_t d, bool stateLoad) {
  // The result tells fnLoad whether anything was loaded. A cancelled dialog returns without a
  // message; a file that cannot be read and one whose contents are refused raise different errors.
  std::string path = ioFilePathName(ioPathSaveFile);
  const int chosen = stateLoad ? stateFilePath("Load State File", false, &path) : FILE_OK;
  if(chosen == FILE_CANCEL) {
    return FILE_CANCEL;
  }
  if(chosen != FILE_OK) {
    // Gives the error message below something to show: the folder that could not be made.
    path = "STATE";
  }
  std::string text;
  const int read = chosen == FILE_OK ? ioFileReadWhole(path.c_str(), MAX_STATE_FILE_BYTES, &text) : FILE_ERROR;
  if(read != FILE_OK) {
    displayCalcErrorMessage(ERROR_CANNOT_READ_FILE, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function doLoad:", read == FILE_TOO_LARGE ? "the file is too large:" : "cannot read the file", chosen == FILE_OK ? ioLastReadProblem() : path.c_str(), nullptr);
    return FILE_ERROR;
  }
  std::string problem;
  if(!loadStateFromText(text, loadMode, s, n, d, &problem)) {
    fprintf(stderr, "The file %s is refused: %s\n", path.c_str(), problem.c_str());
    displayCalcErrorMessage(ERROR_INVALID_CORRUPTED_DATA, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function doLoad:", "the file is refused:", path.c_str(), nullptr);
    return FILE_ERROR;
  }
  previousErrorCode = ERROR_NONE;
  // Only a full load counts as the last state file, the text that fnLoadedFile later puts into X.
  if(loadMode == LM_ALL) {
    char date[16];
    getDateString(date);
    snprintf(lastStateFileOpened, sizeof(lastStateFileOpened), "%s: %s", date, shownFileName(path).c_str());
  }
  // Indexed by loadMode, so the order must follow the numbers of the LM_ constants up to
  // LM_REGISTERS_PARTIAL. A state load does not use it.
  static const uint8_t information[] = {TI_BACKUP_RESTORED, TI_PROGRAMS_RESTORED, TI_REGISTERS_RESTORED, TI_VARIABLES_RESTORED,
                                        TI_SUMS_RESTORED, TI_SETTINGS_RESTORED, TI_NO_INFO};
  temporaryInformation = stateLoad ? TI_STATEFILE_RESTORED : information[loadMode];
  return FILE_OK;
}

} // namespace

void loadRegistersFromSaveFile(uint16_t s, uint16_t n, uint16_t d) {
  doLoad(LM_REGISTERS_PARTIAL, s, n, d, false);
}

void fnLoad(uint16_t loadMode) {
  // The partial mode needs a range and is reached through loadRegistersFromSaveFile instead.
  if(loadMode > LM_STATE_LOAD || loadMode == LM_REGISTERS_PARTIAL) {
    return;
  }
  printStatus(0, errorMessages[ERROR_TEXT_100], 1);
  const int result = loadMode == LM_STATE_LOAD ? doLoad(LM_ALL, 0, 0, 0, true) : doLoad(loadMode, 0, 0, 0, false);
  if(result == FILE_OK) {
    fnClearFlag(FLAG_USER);
    screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_MENU;
  }
}

void fnSave(uint16_t saveMode) {
  if(saveMode != SM_MANUAL_SAVE && saveMode != SM_STATE_SAVE) {
    return;
  }
  std::string path = ioFilePathName(ioPathSaveFile);
  const int chosen = saveMode == SM_STATE_SAVE ? stateFilePath("Save State File", true, &path) : FILE_OK;
  if(chosen == FILE_CANCEL) {
    return;
  }
  printStatus(0, errorMessages[ERROR_TEXT_101], 1);
  std::string problem;
  bool written = chosen == FILE_OK;
  if(!written) {
    path = "STATE";
    problem = "cannot create the folder STATE";
  }
  // An existing folder is the normal case, hence EEXIST is no failure. For a state save the folder
  // is the business of the file dialog.
  if(saveMode == SM_MANUAL_SAVE && mkdir("SAVFILES", 0775) != 0 && errno != EEXIST) {
    problem = std::string("cannot create the folder SAVFILES: ") + strerror(errno);
    written = false;
  }
  if(written) {
    // The icon is on while the text is built and written, and goes off on either outcome.
    hourGlassIconEnabled = true;
    const std::string text = stateFileText();
    written = ioFileWriteWhole(path.c_str(), text.data(), text.size(), &problem) == FILE_OK;
    hourGlassIconEnabled = false;
  }
  if(!written) {
    fprintf(stderr, "Cannot write the file %s: %s\n", path.c_str(), problem.c_str());
    displayCalcErrorMessage(ERROR_CANNOT_WRITE_FILE, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnSave:", "cannot write the file", path.c_str(), nullptr);
    return;
  }
  temporaryInformation = TI_SAVED;
}

void fnSaveAuto(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
}

void fnLoadedFile(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // Lifts the stack first, so that the old X is kept above before the text takes its place. The
  // copy includes the closing zero.
  liftStack();
  const size_t length = strlen(lastStateFileOpened);
  reallocateRegister(REGISTER_X, dtString, (uint16_t)TO_BLOCKS(length + 1), amNone);
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  memcpy(REGISTER_STRING_DATA(REGISTER_X), lastStateFileOpened, length + 1);
  temporaryInformation = TI_LASTSTATEFILE;
}
