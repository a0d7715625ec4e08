// Makes the built-in test programs file from readable program listings.
//
// Usage: testPgmsGenerator <listing file> <output file>
//
// The output is the step bytes of every program of the listing, then the
// end marker 0xFF 0xFF, preceded by their count as a 32-bit little-endian
// number: the form the reset reads into program memory with --testPgms.
// Every step is encoded as program memory holds it and the whole is checked
// with the same test the program-file reader applies; a listing line that
// cannot be encoded stops the build with its line number.
#include "core/charString.h"
#include "keyboard/keyHandling.h"
#include "core/defines.h"
#include "core/items.h"
#include "programming/manage.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

typedef std::vector<uint8_t> bytes_t;

int lineNumber = 0;

[[noreturn]] void fail(const std::string &why) {
  fprintf(stderr, "testPgmsGenerator: line %d: %s\n", lineNumber, why.c_str());
  exit(1);
}

// Items below 128 take one byte. Others take two, high byte first with its top bit set to tell the
// forms apart: item 300 (0x12C) becomes 0x81 0x2C.
void opcode(bytes_t &out, uint16_t item) {
  if(item < 128) {
    out.push_back((uint8_t)item);
  }
  else {
    out.push_back((uint8_t)(0x80 | (item >> 8)));
    out.push_back((uint8_t)(item & 0xFF));
  }
}

// The length byte counts the converted name, not its UTF-8 form, and must fit in one byte.
void countedName(bytes_t &out, uint8_t escape, const std::string &utf8) {
  char name[256];
  const size_t length = utf8ToString(utf8.c_str(), name, sizeof(name));
  if(length == 0 || length > 255) {
    fail("bad name '" + utf8 + "'");
  }
  out.push_back(escape);
  out.push_back((uint8_t)length);
  out.insert(out.end(), name, name + length);
}

// The programmable item whose catalog name is the UTF-8 text.
uint16_t findItem(const std::string &utf8) {
  char name[64];
  utf8ToString(utf8.c_str(), name, sizeof(name));
  // The search starts at 1, so item 0 is never found, and the lowest-numbered match wins. Skipping
  // disabled items lets a later programmable item with the same name be found.
  for(uint16_t item = 1; item < LAST_ITEM; item++) {
    if(strcmp(indexOfItems[item].itemCatalogName, name) == 0 && getParamKind(item) != PARAM_DISABLED) {
      return item;
    }
  }
  fail("no programmable item named '" + utf8 + "'");
}

// A sign counts only as a leading minus or directly after an exponent letter: "-1.5e-3" is a
// number, "+5" is not. At least one digit is required, so a lone "-" or "E" is still looked up as
// an item.
bool isNumber(const std::string &text) {
  if(text.empty()) {
    return false;
  }
  size_t i = (text[0] == '-') ? 1 : 0;
  bool digit = false;
  for(; i < text.size(); i++) {
    if(isdigit((unsigned char)text[i])) {
      digit = true;
    }
    else if(text[i] != '.' && text[i] != 'e' && text[i] != 'E' && !(i > 0 && (text[i] == '-' || text[i] == '+') && (text[i - 1] == 'e' || text[i - 1] == 'E'))) {
      return false;
    }
  }
  return digit;
}

// The one-byte code of a register letter, or -1.
int registerLetterCode(const std::string &text) {
  static const char letters[] = "XYZTABCDLIJKMNPQRSEFGHOUVW";
  if(text.size() != 1) {
    return -1;
  }
  const char *p = strchr(letters, text[0]);
  // strchr also matches the terminating zero of the list, so a zero character has to be refused
  // separately.
  if(p == nullptr || text[0] == 0) {
    return -1;
  }
  const int index = (int)(p - letters);
  // The position in the list gives the code: X to K are 100 to 111, M to W are 211 to 224. The gap
  // from 112 to 210 belongs to the local registers .00 to .98, so reordering the letters changes
  // the encoded programs.
  return index < 12 ? 100 + index : 211 + (index - 12);
}

// Accepts unsigned digits only, with both bounds inclusive. The limit of five characters keeps
// atoi within the range of int.
int decimal(const std::string &text, int minimum, int maximum) {
  if(text.empty() || text.size() > 5) {
    fail("expected a number, got '" + text + "'");
  }
  for(char c : text) {
    if(!isdigit((unsigned char)c)) {
      fail("expected a number, got '" + text + "'");
    }
  }
  const int value = atoi(text.c_str());
  if(value < minimum || value > maximum) {
    fail("value " + text + " out of range");
  }
  return value;
}

// The minimum of three characters means that an empty quoted name is refused.
std::string unquote(const std::string &text) {
  if(text.size() < 3 || text.front() != '\'' || text.back() != '\'') {
    fail("expected a quoted name, got '" + text + "'");
  }
  return text.substr(1, text.size() - 2);
}

// Appends the operand behind an opcode that encodeLine has already written. Indirection is tested
// first, then quoted names, and only then does the item's parameter kind decide the form.
void argument(bytes_t &out, uint16_t item, uint16_t kind, const std::string &arg) {
  if(arg.empty()) {
    fail("the step needs an argument");
  }
  if(arg.compare(0, 2, "->") == 0) {
    const std::string target = arg.substr(2);
    if(!target.empty() && target[0] == '\'') {
      countedName(out, INDIRECT_VARIABLE, unquote(target));
    }
    else if(!target.empty() && target[0] == '.') {
      out.push_back(INDIRECT_REGISTER);
      // Local register .05 becomes 117; the highest, .98, becomes 210.
      out.push_back((uint8_t)(112 + decimal(target.substr(1), 0, 98)));
    }
    else {
      const int letter = registerLetterCode(target);
      out.push_back(INDIRECT_REGISTER);
      out.push_back((uint8_t)(letter >= 0 ? letter : decimal(target, 0, 99)));
    }
    return;
  }
  if(arg[0] == '\'') {
    if(kind == PARAM_FLAG || kind == PARAM_NUMBER_8 || kind == PARAM_NUMBER_16 || kind == PARAM_NUMBER_8_16) {
      fail("a name is no argument of this item");
    }
    countedName(out, STRING_LABEL_VARIABLE, unquote(arg));
    return;
  }
  const uint16_t maximum = (uint16_t)TAM_MAX_VALUE(indexOfItems[item].tamMinMax);
  switch(kind) {
    case PARAM_DECLARE_LABEL:
    case PARAM_LABEL:
      // Label letters have their own numbering, A to L as 100 to 111 and a to l as 112 to 123.
      // Label B is therefore 101, while register B is 105.
      if(arg.size() == 1 && arg[0] >= 'A' && arg[0] <= 'L') {
        out.push_back((uint8_t)(100 + arg[0] - 'A'));
      }
      else if(arg.size() == 1 && arg[0] >= 'a' && arg[0] <= 'l') {
        out.push_back((uint8_t)(112 + arg[0] - 'a'));
      }
      else {
        out.push_back((uint8_t)decimal(arg, 0, 99));
      }
      return;
    case PARAM_COMPARE:
      // The trailing point selects the constant: "0." compares with the value 0, while "0" falls
      // through and means register 00.
      if(arg == "0." || arg == "1.") {
        out.push_back(arg == "0." ? VALUE_0 : VALUE_1);
        return;
      }
      [[fallthrough]];
    case PARAM_REGISTER:
      if(arg[0] == '.') {
        out.push_back((uint8_t)(112 + decimal(arg.substr(1), 0, 98)));
      }
      else if(registerLetterCode(arg) >= 0) {
        out.push_back((uint8_t)registerLetterCode(arg));
      }
      else {
        out.push_back((uint8_t)decimal(arg, 0, 99));
      }
      return;
    case PARAM_FLAG:
      if(arg[0] == '.') {
        // Only 32 local flags exist, so the codes end at 143. Lettered flags share the register
        // letter codes.
        out.push_back((uint8_t)(112 + decimal(arg.substr(1), 0, 31)));
      }
      else if(registerLetterCode(arg) >= 0) {
        out.push_back((uint8_t)registerLetterCode(arg));
      }
      else {
        out.push_back((uint8_t)decimal(arg, 0, 99));
      }
      return;
    case PARAM_NUMBER_8:
    case PARAM_SKIP_BACK:
    case PARAM_SHUFFLE:
      // PARAM_NUMBER_8 obeys the item's own maximum, capped at 249; the other two kinds may use
      // the whole byte.
      out.push_back((uint8_t)decimal(arg, 0, kind == PARAM_NUMBER_8 ? (maximum < 249 ? maximum : 249) : 255));
      return;
    case PARAM_NUMBER_8_16: {
      // 505 is the most that the escaped form can hold, 250 plus a byte of 255. A value of 300 is
      // written as CNST_BEYOND_250 and then 50.
      const int value = decimal(arg, 0, maximum < 505 ? maximum : 505);
      if(value >= 250) {
        out.push_back(CNST_BEYOND_250);
        out.push_back((uint8_t)(value - 250));
      }
      else {
        out.push_back((uint8_t)value);
      }
      return;
    }
    case PARAM_NUMBER_16: {
      const int value = decimal(arg, 0, maximum);
      // The byte order depends on the item: 1000 (0x03E8) is written E8 03 for the old kind and 03
      // E8 otherwise.
      if(isFunctionOldParam16(item)) {
        out.push_back((uint8_t)(value & 0xFF));
        out.push_back((uint8_t)(value >> 8));
      }
      else {
        out.push_back((uint8_t)(value >> 8));
        out.push_back((uint8_t)(value & 0xFF));
      }
      return;
    }
    default:
      fail("this kind of step is not written by the generator");
  }
}

// Also removes the newline that fgets leaves. The casts are needed because isspace is undefined
// for negative char values, which UTF-8 bytes can give.
std::string trim(const std::string &text) {
  size_t begin = 0;
  size_t end = text.size();
  while(begin < end && isspace((unsigned char)text[begin])) begin++;
  while(end > begin && isspace((unsigned char)text[end - 1])) end--;
  return text.substr(begin, end - begin);
}

// The line must be trimmed and not empty, as main ensures. Quoted text and numbers are tried
// before item names, so a line such as "10" is always a literal.
void encodeLine(bytes_t &out, const std::string &line) {
  if(line[0] == '"') {
    // The size test catches a lone quote, which is both the first and the last character.
    if(line.size() < 2 || line.back() != '"') {
      fail("unterminated text");
    }
    opcode(out, ITM_LITERAL);
    countedName(out, STRING_LABEL_VARIABLE, line.substr(1, line.size() - 2));
    return;
  }
  if(isNumber(line)) {
    // A point or an exponent makes the literal real, so "1e3" is not an integer. Either way the
    // characters are stored as typed, behind their count.
    const bool integer = line.find_first_of(".eE") == std::string::npos;
    opcode(out, ITM_LITERAL);
    out.push_back(integer ? STRING_LONG_INTEGER : STRING_REAL34);
    out.push_back((uint8_t)line.size());
    out.insert(out.end(), line.begin(), line.end());
    return;
  }
  // Only the first blank separates, so a quoted argument may itself contain blanks.
  const size_t blank = line.find(' ');
  const std::string name = line.substr(0, blank);
  const std::string arg = blank == std::string::npos ? "" : trim(line.substr(blank + 1));
  const uint16_t item = findItem(name);
  const uint16_t kind = getParamKind(item);
  opcode(out, item);
  if(kind == PARAM_NONE) {
    if(!arg.empty()) {
      fail("'" + name + "' takes no argument");
    }
    return;
  }
  // Comments and menus accept just a quoted name, never an indirect argument, so they bypass
  // argument().
  if(kind == PARAM_LITERAL || kind == PARAM_REM || kind == PARAM_KEYG_KEYX || kind == PARAM_MENU) {
    if(kind == PARAM_REM || kind == PARAM_MENU) {
      countedName(out, STRING_LABEL_VARIABLE, unquote(arg));
      return;
    }
    fail("this kind of step is not written by the generator");
  }
  argument(out, item, kind, arg);
}

}  // namespace

int main(int argc, char **argv) {
  startInteractionLayer();
  if(argc != 3) {
    fprintf(stderr, "usage: testPgmsGenerator <listing> <output>\n");
    return 2;
  }
  FILE *listing = fopen(argv[1], "r");
  if(listing == nullptr) {
    fprintf(stderr, "testPgmsGenerator: cannot read %s\n", argv[1]);
    return 1;
  }
  bytes_t programs;
  char buffer[1024];
  while(fgets(buffer, sizeof(buffer), listing) != nullptr) {
    lineNumber++;
    const std::string line = trim(buffer);
    if(line.empty() || line[0] == '#') {
      continue;
    }
    encodeLine(programs, line);
  }
  fclose(listing);
  lineNumber = 0;
  // The check sees the steps alone; the end marker is added afterwards but does count towards the
  // size limit below.
  if(!checkProgramBytes(programs.data(), (uint32_t)programs.size())) {
    fail("the encoded programs do not pass the step check");
  }
  programs.push_back(0xFF);
  programs.push_back(0xFF);
  if(programs.size() > TEST_PROGRAMS_BYTES) {
    fail("the test programs exceed the memory reserved for them");
  }
  // Opened only after every check has passed, so a bad listing leaves an existing output file
  // untouched.
  FILE *output = fopen(argv[2], "wb");
  if(output == nullptr) {
    fprintf(stderr, "testPgmsGenerator: cannot write %s\n", argv[2]);
    return 1;
  }
  // The count includes the two marker bytes but not its own four: 300 bytes give 2C 01 00 00.
  const uint32_t count = (uint32_t)programs.size();
  const uint8_t countBytes[4] = {(uint8_t)count, (uint8_t)(count >> 8), (uint8_t)(count >> 16), (uint8_t)(count >> 24)};
  const bool written = fwrite(countBytes, 1, 4, output) == 4 && fwrite(programs.data(), 1, programs.size(), output) == programs.size();
  // fclose comes first in the condition so that the file is closed even after a failed write, and
  // because buffered data may fail only at that point.
  if(fclose(output) != 0 || !written) {
    fprintf(stderr, "testPgmsGenerator: cannot write %s\n", argv[2]);
    return 1;
  }
  printf("testPgmsGenerator: %u bytes of test programs written to %s\n", count, argv[2]);
  return 0;
}
