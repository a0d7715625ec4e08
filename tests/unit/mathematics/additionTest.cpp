// The item + over every pair of data types: the dispatch table, exact long
// integers up to their bound, strings and their glyph limit, dates and
// times, short integers with carry and overflow, angles, matrices, and
// correct rounding of reals against an independent reference
// (tests/data/arithmetic, Python's decimal module).
//
// Registers are set and read in a small notation of this file:
//   "LonI 5"  "Real 2.5"  "Real 30 @2" (tag)  "Cplx 1 2" (re im)
//   "Time 3600" (seconds)  "Date 2460311" (Julian day, stored at noon)
//   "Stri AB"  "Rema 2 2 : 1 2 3 4"  "Cxma 1 2 : 1 1 2 0" (re im pairs)
//   "ShoI 0x7 #16" (stored word, base)  "Conf"  and, expected, "Error 24".
// Numbers compare by value; a '*' in an expected string text stands for
// any non-empty text.
#include "support/calculatorFixture.h"
#include "support/memoryExhaustion.h"

#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "mathematics/addition.h"
#include "mathematics/dateTime.h"
#include "mathematics/rounding.h"
#include "mathematics/shortIntegers.h"
#include "mathematics/subtraction.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

// Shared with the tests of subtraction.
namespace operatorCases {

// Holds bare pointers and owns nothing. Cases built from temporary strings are valid only inside
// the call that uses them, because the temporaries die at the end of that statement.
struct OperatorCase {
  const char *y;
  const char *x;
  const char *expected;
};

// Runs of blanks count as one separator and are lost, so string values must be taken from the
// notation itself and not from these words.
std::vector<std::string> words(const std::string &text) {
  std::istringstream in(text);
  std::vector<std::string> result;
  std::string word;
  while(in >> word) {
    result.push_back(word);
  }
  return result;
}

// Input of more than 34 digits is rounded by ctxtReal34, and text that is no number leaves its
// mark in the status of that context. isNumber() relies on this.
real34_t real34Of(const std::string &text) {
  real34_t value;
  stringToReal34(&value, text.c_str(), &ctxtReal34);
  return value;
}

// The text is copied into the returned string, so it outlives the local buffer.
std::string real34Text(const real34_t *value) {
  char buffer[REAL34_STRING_LENGTH];
  return real34ToString(value, buffer);
}

// The numbers after "r c :" of a matrix notation.
std::vector<std::string> matrixNumbers(const std::vector<std::string> &w) {
  // Skips the type, rows, columns and the colon, so "Rema 2 2 : 1 2 3 4" leaves 1 2 3 4. The
  // caller must pass at least those four words.
  return std::vector<std::string>(w.begin() + 4, w.end());
}

// Builds the register that a notation describes; describe() is its reverse. The notation needs at
// least a type word. In each branch the register is reallocated first and its data pointer taken
// afterwards, because a new size can move the data.
void setValue(calcRegister_t regist, const std::string &notation) {
  const std::vector<std::string> w = words(notation);
  const std::string &type = w[0];
  uint32_t tag = amNone;
  std::vector<std::string> values;
  for(size_t i = 1; i < w.size(); i++) {
    // A word starting with '@' is the tag and is taken out of the values, so values[0] and
    // values[1] are the numbers wherever the tag stands. Without one the tag stays amNone.
    if(w[i][0] == '@') {
      tag = (uint32_t)std::stoul(w[i].substr(1));
    }
    else {
      values.push_back(w[i]);
    }
  }
  if(type == "LonI") {
    longInteger_t value;
    longIntegerInit(value);
    stringToLongInteger(values[0].c_str(), 10, value);
    convertLongIntegerToLongIntegerRegister(value, regist);
    longIntegerFree(value);
  }
  else if(type == "Real" || type == "Time") {
    reallocateRegister(regist, type == "Real" ? dtReal34 : dtTime, REAL34_SIZE_IN_BLOCKS, tag);
    *REGISTER_REAL34_DATA(regist) = real34Of(values[0]);
  }
  else if(type == "Date") {
    // Day J is stored as the seconds J * 86400 + 43200: 2460311 becomes 212570913600. That exceeds
    // 32 bits, hence the long long.
    const long long seconds = std::stoll(values[0]) * 86400 + 43200;
    reallocateRegister(regist, dtDate, REAL34_SIZE_IN_BLOCKS, amNone);
    *REGISTER_REAL34_DATA(regist) = real34Of(std::to_string(seconds));
  }
  else if(type == "Cplx") {
    reallocateRegister(regist, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, tag);
    // The real part comes first and the imaginary part directly behind it, the order in which
    // describe() reads them.
    REGISTER_REAL34_DATA(regist)[0] = real34Of(values[0]);
    REGISTER_REAL34_DATA(regist)[1] = real34Of(values[1]);
  }
  else if(type == "Stri") {
    // Cutting the five characters of "Stri " off the notation keeps blanks inside the text. A bare
    // "Stri" means the empty string.
    const std::string text = notation.size() > 5 ? notation.substr(5) : "";
    // The size counts the terminating zero, which strcpy writes too.
    reallocateRegister(regist, dtString, (uint16_t)TO_BLOCKS(text.size() + 1), amNone);
    strcpy(REGISTER_STRING_DATA(regist), text.c_str());
  }
  else if(type == "Rema" || type == "Cxma") {
    const bool complex = type == "Cxma";
    const uint32_t rows = (uint32_t)std::stoul(w[1]), columns = (uint32_t)std::stoul(w[2]);
    const std::vector<std::string> numbers = matrixNumbers(w);
    // The size counts elements only: 4 blocks for a real and 8 for a complex pair, so a 2 by 2
    // complex matrix asks for 32.
    reallocateRegister(regist, complex ? dtComplex34Matrix : dtReal34Matrix, (uint16_t)(rows * columns * (complex ? 8 : 4)), amNone);
    REGISTER_MATRIX_HEADER(regist)->matrixRows = rows;
    REGISTER_MATRIX_HEADER(regist)->matrixColumns = columns;
    // The elements start one block after the start of the data, behind the header with rows and
    // columns.
    real34_t *elements = (real34_t *)(REGISTER_DATA(regist) + 1);
    // The loop writes as many numbers as the notation lists, so the list must match the
    // dimensions: rows * columns values for Rema and twice as many for Cxma.
    for(size_t i = 0; i < numbers.size(); i++) {
      elements[i] = real34Of(numbers[i]);
    }
  }
  else if(type == "ShoI") {
    // The base after '#' becomes the tag. The word itself is stored bit for bit: base 0 lets
    // stoull read the 0x prefix, and no sign mode is applied.
    reallocateRegister(regist, dtShortInteger, SHORT_INTEGER_SIZE_IN_BLOCKS, (uint32_t)std::stoul(w[2].substr(1)));
    *REGISTER_SHORT_INTEGER_DATA(regist) = std::stoull(w[1], nullptr, 0);
  }
  else if(type == "Conf") {
    reallocateRegister(regist, dtConfig, CONFIG_SIZE_IN_BLOCKS, amNone);
    // Zeroed so that the register does not hold whatever was in that memory before.
    memset(REGISTER_DATA(regist), 0, TO_BYTES(CONFIG_SIZE_IN_BLOCKS));
  }
  else {
    // A mistyped notation fails the test but does not stop it; the register keeps its former
    // content.
    ADD_FAILURE() << "unknown notation " << notation;
  }
}

// Gives a register as a text in the notation, so that whole values, type and tag included, can be
// kept before an operation and compared after it.
std::string describe(calcRegister_t regist) {
  const uint32_t tag = getRegisterTag(regist);
  const std::string tagText = tag == amNone ? "" : " @" + std::to_string(tag);
  const real34_t *parts = REGISTER_REAL34_DATA(regist);
  switch(getRegisterDataType(regist)) {
    case dtLongInteger: {
      longInteger_t value;
      convertLongIntegerRegisterToLongInteger(regist, value);
      // mpz_sizeinbase() counts digits only, so two more characters make room for the sign and the
      // terminating zero. Going through c_str() below drops what is left over.
      std::string text(mpz_sizeinbase(value, 10) + 2, '\0');
      longIntegerToString(value, 10, text.data());
      longIntegerFree(value);
      return "LonI " + std::string(text.c_str());
    }
    case dtReal34:
      return "Real " + real34Text(parts) + tagText;
    case dtComplex34:
      return "Cplx " + real34Text(parts) + " " + real34Text(parts + 1) + tagText;
    case dtTime:
      return "Time " + real34Text(parts);
    case dtDate: {
      // Undoes the storage of setValue(): (212570913600 - 43200) / 86400 = 2460311. A date not
      // stored at noon would show up as a fraction of a day.
      real34_t days = real34Of("-43200");
      real34Add(&days, parts, &days, &ctxtReal34);
      real34_t perDay = real34Of("86400");
      real34Divide(&days, &days, &perDay, &ctxtReal34);
      return "Date " + real34Text(&days);
    }
    case dtString:
      return "Stri " + std::string(REGISTER_STRING_DATA(regist));
    case dtReal34Matrix:
    case dtComplex34Matrix: {
      const bool complex = getRegisterDataType(regist) == dtComplex34Matrix;
      const matrixHeader_t *header = REGISTER_MATRIX_HEADER(regist);
      std::string text = std::string(complex ? "Cxma " : "Rema ") + std::to_string(header->matrixRows) + " " + std::to_string(header->matrixColumns) + " :";
      const real34_t *elements = (const real34_t *)(REGISTER_DATA(regist) + 1);
      // A complex element is two reals, so the count doubles and the parts come out as pairs.
      const size_t count = (size_t)header->matrixRows * header->matrixColumns * (complex ? 2 : 1);
      for(size_t i = 0; i < count; i++) {
        text += " " + real34Text(elements + i);
      }
      return text;
    }
    case dtShortInteger: {
      char word[40];
      // Capital hex digits without leading zeros. Expected words must be spelled the same way, 0xC
      // and not 0x0c, because they are compared as text.
      snprintf(word, sizeof(word), "0x%" PRIX64, (uint64_t)*REGISTER_SHORT_INTEGER_DATA(regist));
      return "ShoI " + std::string(word) + " #" + std::to_string(tag);
    }
    case dtConfig:
      // The content of a configuration is not part of the text, so two of them always describe
      // alike.
      return "Conf";
    default:
      return "type " + std::to_string(getRegisterDataType(regist));
  }
}

bool isNumber(const std::string &text) {
  real34_t value;
  // Status flags of the context add up until they are cleared. Without this a syntax error from an
  // earlier conversion would make every later text look like no number.
  ctxtReal34.status = 0;
  stringToReal34(&value, text.c_str(), &ctxtReal34);
  const bool syntaxError = (ctxtReal34.status & DEC_Conversion_syntax) != 0;
  // Cleared again so that the failed attempt leaves no error flag in the shared context.
  ctxtReal34.status = 0;
  return !syntaxError;
}

// '*' in pattern: any non-empty text.
bool textMatches(const std::string &text, const std::string &pattern) {
  // Only the first star is a wildcard; any later one would have to match literally.
  const size_t star = pattern.find('*');
  if(star == std::string::npos) {
    return text == pattern;
  }
  const std::string before = pattern.substr(0, star), after = pattern.substr(star + 1);
  // The strict comparison makes the star stand for at least one character: "*AB" accepts "7AB" but
  // not "AB". It also keeps the two compared ends from overlapping.
  return text.size() > before.size() + after.size() && text.compare(0, before.size(), before) == 0
         && text.compare(text.size() - after.size(), after.size(), after) == 0;
}

// actual and expected in the notation above; numbers by value.
bool sameValue(const std::string &actual, const std::string &expected) {
  // Strings are handled before the split into words, so that blanks in them count and "Stri 5" is
  // never compared as a number. If only one side is a string, the values differ.
  if(expected.rfind("Stri", 0) == 0 || actual.rfind("Stri", 0) == 0) {
    return actual.rfind("Stri", 0) == 0 && expected.rfind("Stri", 0) == 0
           && textMatches(actual.size() > 5 ? actual.substr(5) : "", expected.size() > 5 ? expected.substr(5) : "");
  }
  const std::vector<std::string> a = words(actual), e = words(expected);
  if(a.size() != e.size()) {
    return false;
  }
  for(size_t i = 0; i < a.size(); i++) {
    // Equal words need no conversion. Type names and short-integer words can match only here,
    // because they are no numbers.
    if(a[i] == e[i]) {
      continue;
    }
    // Tags and bases must agree as written; only plain numbers go on to be compared by value, so
    // that 2.50 equals 2.5.
    if(!isNumber(a[i]) || !isNumber(e[i]) || a[i][0] == '@' || a[i][0] == '#') {
      return false;
    }
    real34_t x = real34Of(a[i]), y = real34Of(e[i]), comparison;
    real34Compare(&comparison, &x, &y, &ctxtReal34);
    // Comparing with a NaN gives a NaN and not zero, so a NaN is accepted only by the equal-text
    // check above.
    if(!real34IsZero(&comparison) || real34IsNaN(&x) != real34IsNaN(&y)) {
      return false;
    }
  }
  return true;
}

// What the dispatcher does: through it once the item is bound to the
// function, otherwise the undo snapshot and the call.
void runOperator(int16_t item, void (*function)(uint16_t)) {
  lastErrorCode = ERROR_NONE;
  // Both ways must leave an undo snapshot, because after an error the stack is expected back as it
  // was. In the direct call saveForUndo() therefore has to come before the function.
  if(indexOfItems[item].func == function) {
    reallyRunFunction(item, NOPARAM);
  }
  else {
    saveForUndo();
    function(NOPARAM);
  }
}

bool startsWithComplex(const char *notation) {
  // Looks at the four letters of the type only, so it works on cases and on described registers
  // alike.
  return strncmp(notation, "Cplx", 4) == 0 || strncmp(notation, "Cxma", 4) == 0;
}

// Y and X as the case says, sentinels in Z, T and L; then the item. On
// success X holds the expected value, Y and Z what Z and T held, L the old X,
// FLAG_CPXRES tells whether an operand was complex (and the result no
// string); on an error the code is the one expected and the stack and L are
// as before. Answers the detail lines written to standard output.
std::string checkCase(int16_t item, void (*function)(uint16_t), const OperatorCase &c) {
  // Only EXPECT checks can stand here: the ASSERT macros return without a value, which a function
  // answering a string does not allow. The trace names the case in every failure message.
  SCOPED_TRACE(std::string("Y = ") + c.y + ", X = " + c.x + " -> " + c.expected);
  // Every case starts from a full reset, so modes, flags and registers of an earlier one have no
  // influence.
  resetCalculatorMemoryAndRegisters();
  setUnitTestModes();
  currentAngularMode = amDegree;
  // Three different sentinels show where each level went: after a success Y reads 33 and Z reads
  // 44, after an error Z and L are still 33 and 55.
  setValue(REGISTER_T, "Real 44");
  setValue(REGISTER_Z, "Real 33");
  setValue(REGISTER_L, "Real 55");
  setValue(REGISTER_Y, c.y);
  setValue(REGISTER_X, c.x);
  // Taken from the registers and not from the case, so the later checks compare the same spelling,
  // for example after rounding to 34 digits.
  const std::string y = describe(REGISTER_Y), x = describe(REGISTER_X);
  // Read after the operands are set and just before the operation, so only what the operator
  // itself allocates is measured.
  const size_t gmpBytes = gmpMemInBytes;

  testing::internal::CaptureStdout();
  runOperator(item, function);
  const std::string details = testing::internal::GetCapturedStdout();
  // Holds on the error paths as well: a handler that leaves early must still free its GMP numbers.
  EXPECT_EQ(gmpMemInBytes, gmpBytes);

  if(strncmp(c.expected, "Error ", 6) == 0) {
    // The number starts after the six characters of "Error ", so "Error 24" is compared as 24.
    EXPECT_EQ(lastErrorCode, std::stoi(c.expected + 6)) << details;
    EXPECT_EQ(describe(REGISTER_X), x);
    EXPECT_EQ(describe(REGISTER_Y), y);
    EXPECT_EQ(describe(REGISTER_Z), "Real 33");
    EXPECT_EQ(describe(REGISTER_L), "Real 55");
  }
  else {
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << details;
    EXPECT_PRED2(sameValue, describe(REGISTER_X), std::string(c.expected));
    EXPECT_EQ(describe(REGISTER_Y), "Real 33");
    EXPECT_EQ(describe(REGISTER_Z), "Real 44");
    EXPECT_EQ(describe(REGISTER_L), x);
    // A complex operand sets the flag even when the parts cancel to 0 0, but not when the sum
    // became a string: "Cplx 1 2" with "Stri AB" expects it clear.
    const bool complexOperand = startsWithComplex(c.x) || startsWithComplex(c.y);
    EXPECT_EQ(getSystemFlag(FLAG_CPXRES), complexOperand && getRegisterDataType(REGISTER_X) != dtString);
  }
  return details;
}

// The reference file: op typeY valueY typeX valueX expected.
struct ReferenceLine {
  std::string op, y, x, expected;
};

std::vector<ReferenceLine> referenceLines(const std::string &op) {
  // If the file cannot be opened, the loop ends at once and the list is empty without an error.
  // The caller has to check the number of lines.
  std::ifstream in(TEST_SOURCE_DIR "/data/arithmetic/arithmeticReference.txt");
  std::vector<ReferenceLine> lines;
  std::string line;
  while(std::getline(in, line)) {
    if(line.empty() || line[0] == '#') {
      continue;
    }
    const std::vector<std::string> w = words(line);
    // Lines of other operations and lines without exactly six words are skipped silently.
    if(w.size() == 6 && w[0] == op) {
      // Type and value are joined again, so y and x are ready for setValue(), while expected stays
      // a bare number.
      lines.push_back({w[0], w[1] + " " + w[2], w[3] + " " + w[4], w[5]});
    }
  }
  return lines;
}

// Runs every reference line of op; answers the number of lines run.
size_t checkReference(const std::string &op, int16_t item, void (*function)(uint16_t)) {
  const std::vector<ReferenceLine> lines = referenceLines(op);
  for(const ReferenceLine &line : lines) {
    // Each line gets fresh registers and modes, so a failure cannot spread to the lines after it.
    resetCalculatorMemoryAndRegisters();
    setUnitTestModes();
    setValue(REGISTER_Y, line.y);
    setValue(REGISTER_X, line.x);
    runOperator(item, function);
    const std::string result = describe(REGISTER_X);
    const std::vector<std::string> w = words(result);
    // Exactly two words, "Real" and a number: a tag would add a third, so a result that wrongly
    // became an angle is refused.
    bool exact = lastErrorCode == ERROR_NONE && w.size() == 2 && w[0] == "Real";
    if(exact) {
      real34_t got = real34Of(w[1]), want = real34Of(line.expected), comparison;
      // No tolerance is allowed: a difference in the last of the 34 digits already fails. Only the
      // spelling, such as trailing zeros, is free.
      real34Compare(&comparison, &got, &want, &ctxtReal34);
      exact = real34IsZero(&comparison);
    }
    EXPECT_TRUE(exact) << line.y << " " << op << " " << line.x << ": got " << result << ", reference " << line.expected;
  }
  return lines.size();
}

}  // namespace operatorCases

namespace {

using namespace operatorCases;

class Addition : public CalculatorTest {};

// D is 1 January 2024 (Julian day 2460311).
const OperatorCase additionCases[] = {
  // Y long integer
  {"LonI 5", "LonI 7", "LonI 12"},
  {"LonI 5", "Real 2.5", "Real 7.5"},
  {"LonI 5", "Cplx 1 2", "Cplx 6 2"},
  {"LonI 5", "Time 3600", "Time 21600"},
  {"LonI 5", "Date 2460311", "Date 2460316"},
  {"LonI 5", "Stri AB", "Stri 5AB"},
  {"LonI 5", "Rema 2 2 : 1 2 3 4", "Rema 2 2 : 6 7 8 9"},
  {"LonI 5", "Cxma 2 2 : 1 1 2 0 3 0 4 -1", "Cxma 2 2 : 6 1 7 0 8 0 9 -1"},
  {"LonI 5", "ShoI 0x7 #16", "LonI 12"},
  {"LonI 5", "Conf", "Error 24"},
  // Y real
  {"Real 2.5", "LonI 5", "Real 7.5"},
  {"Real 2.5", "Real 0.25", "Real 2.75"},
  {"Real 2.5", "Cplx 1 2", "Cplx 3.5 2"},
  {"Real 2.5", "Time 3600", "Time 12600"},
  {"Real 2.5", "Date 2460311", "Date 2460313"},  // 2.5 days round half even to 2
  {"Real 2.5", "Stri AB", "Stri 2.5AB"},
  {"Real 2.5", "Rema 2 2 : 1 2 3 4", "Rema 2 2 : 3.5 4.5 5.5 6.5"},
  {"Real 2.5", "Cxma 2 2 : 1 1 2 0 3 0 4 -1", "Cxma 2 2 : 3.5 1 4.5 0 5.5 0 6.5 -1"},
  {"Real 2.5", "ShoI 0x7 #16", "Real 9.5"},
  {"Real 2.5", "Conf", "Error 24"},
  // Y complex
  {"Cplx 1 2", "LonI 5", "Cplx 6 2"},
  {"Cplx 1 2", "Real 2.5", "Cplx 3.5 2"},
  {"Cplx 1 2", "Cplx 3 -5", "Cplx 4 -3"},
  {"Cplx 1 2", "Time 3600", "Error 24"},
  {"Cplx 1 2", "Date 2460311", "Error 24"},
  {"Cplx 1 2", "Stri AB", "Stri *AB"},
  {"Cplx 1 2", "Rema 2 2 : 1 2 3 4", "Cxma 2 2 : 2 2 3 2 4 2 5 2"},
  {"Cplx 1 2", "Cxma 2 2 : 1 1 2 0 3 0 4 -1", "Cxma 2 2 : 2 3 3 2 4 2 5 1"},
  {"Cplx 1 2", "ShoI 0x7 #16", "Cplx 8 2"},
  {"Cplx 1 2", "Conf", "Error 24"},
  // Y time
  {"Time 3600", "LonI 5", "Time 21600"},
  {"Time 3600", "Real 2.5", "Time 12600"},
  {"Time 3600", "Cplx 1 2", "Error 24"},
  {"Time 3600", "Time 1.5", "Time 3601.5"},
  {"Time 3600", "Date 2460311", "Error 24"},
  {"Time 3600", "Stri AB", "Stri *AB"},
  {"Time 3600", "Rema 2 2 : 1 2 3 4", "Error 24"},
  {"Time 3600", "Cxma 2 2 : 1 1 2 0 3 0 4 -1", "Error 24"},
  {"Time 3600", "ShoI 0x7 #16", "Error 24"},
  {"Time 3600", "Conf", "Error 24"},
  // Y date
  {"Date 2460311", "LonI 5", "Date 2460316"},
  {"Date 2460311", "Real 1.5", "Date 2460313"},  // 1.5 days round half even to 2
  {"Date 2460311", "Cplx 1 2", "Error 24"},
  {"Date 2460311", "Time 3600", "Error 24"},
  {"Date 2460311", "Date 2460311", "Error 24"},
  {"Date 2460311", "Stri AB", "Stri 2024-01-01AB"},  // year first after a reset
  {"Date 2460311", "Rema 2 2 : 1 2 3 4", "Error 24"},
  {"Date 2460311", "Cxma 2 2 : 1 1 2 0 3 0 4 -1", "Error 24"},
  {"Date 2460311", "ShoI 0x7 #16", "Error 24"},
  {"Date 2460311", "Conf", "Error 24"},
  // Y string
  {"Stri AB", "LonI 5", "Stri AB5"},
  {"Stri AB", "Real 2.5", "Stri AB2.5"},
  {"Stri AB", "Cplx 1 2", "Stri AB*"},
  {"Stri AB", "Time 3600", "Stri AB*"},
  {"Stri AB", "Date 2460311", "Stri AB2024-01-01"},
  {"Stri AB", "Stri CD", "Stri ABCD"},
  {"Stri AB", "Rema 2 3 : 1 2 3 4 5 6", "Stri AB[2\x80\xd7" "3 Matrix]"},
  {"Stri AB", "Cxma 2 2 : 1 1 2 0 3 0 4 -1", "Stri AB[2\x80\xd7" "2 \xa1\x02 Matrix]"},
  {"Stri AB", "ShoI 0x7 #16", "Stri AB*"},
  {"Stri AB", "Conf", "Error 24"},
  // Y real matrix
  {"Rema 2 2 : 1 2 3 4", "LonI 5", "Rema 2 2 : 6 7 8 9"},
  {"Rema 2 2 : 1 2 3 4", "Real 2.5", "Rema 2 2 : 3.5 4.5 5.5 6.5"},
  {"Rema 2 2 : 1 2 3 4", "Cplx 1 2", "Cxma 2 2 : 2 2 3 2 4 2 5 2"},
  {"Rema 2 2 : 1 2 3 4", "Time 3600", "Error 24"},
  {"Rema 2 2 : 1 2 3 4", "Date 2460311", "Error 24"},
  {"Rema 2 2 : 1 2 3 4", "Stri AB", "Stri [2\x80\xd7" "2 Matrix]AB"},
  {"Rema 2 2 : 1 2 3 4", "Rema 2 2 : 10 20 30 40", "Rema 2 2 : 11 22 33 44"},
  {"Rema 2 2 : 1 2 3 4", "Cxma 2 2 : 1 1 2 0 3 0 4 -1", "Cxma 2 2 : 2 1 4 0 6 0 8 -1"},
  {"Rema 2 2 : 1 2 3 4", "ShoI 0x7 #16", "Rema 2 2 : 8 9 10 11"},
  {"Rema 2 2 : 1 2 3 4", "Conf", "Error 24"},
  // Y complex matrix
  {"Cxma 2 2 : 1 1 2 0 3 0 4 -1", "LonI 5", "Cxma 2 2 : 6 1 7 0 8 0 9 -1"},
  {"Cxma 2 2 : 1 1 2 0 3 0 4 -1", "Real 2.5", "Cxma 2 2 : 3.5 1 4.5 0 5.5 0 6.5 -1"},
  {"Cxma 2 2 : 1 1 2 0 3 0 4 -1", "Cplx 1 2", "Cxma 2 2 : 2 3 3 2 4 2 5 1"},
  {"Cxma 2 2 : 1 1 2 0 3 0 4 -1", "Time 3600", "Error 24"},
  {"Cxma 2 2 : 1 1 2 0 3 0 4 -1", "Date 2460311", "Error 24"},
  {"Cxma 2 2 : 1 1 2 0 3 0 4 -1", "Stri AB", "Stri [2\x80\xd7" "2 \xa1\x02 Matrix]AB"},
  {"Cxma 2 2 : 1 1 2 0 3 0 4 -1", "Rema 2 2 : 1 2 3 4", "Cxma 2 2 : 2 1 4 0 6 0 8 -1"},
  {"Cxma 2 2 : 1 1 2 0 3 0 4 -1", "Cxma 2 2 : 1 1 1 1 1 1 1 1", "Cxma 2 2 : 2 2 3 1 4 1 5 0"},
  {"Cxma 2 2 : 1 1 2 0 3 0 4 -1", "ShoI 0x7 #16", "Cxma 2 2 : 8 1 9 0 10 0 11 -1"},
  {"Cxma 2 2 : 1 1 2 0 3 0 4 -1", "Conf", "Error 24"},
  // Y short integer
  {"ShoI 0x7 #16", "LonI 5", "LonI 12"},
  {"ShoI 0x7 #16", "Real 2.5", "Real 9.5"},
  {"ShoI 0x7 #16", "Cplx 1 2", "Cplx 8 2"},
  {"ShoI 0x7 #16", "Time 3600", "Error 24"},
  {"ShoI 0x7 #16", "Date 2460311", "Error 24"},
  {"ShoI 0x7 #16", "Stri AB", "Stri *AB"},
  {"ShoI 0x7 #16", "Rema 2 2 : 1 2 3 4", "Rema 2 2 : 8 9 10 11"},
  {"ShoI 0x7 #16", "Cxma 2 2 : 1 1 2 0 3 0 4 -1", "Cxma 2 2 : 8 1 9 0 10 0 11 -1"},
  {"ShoI 0x7 #16", "ShoI 0x5 #2", "ShoI 0xC #16"},  // the result has Y's base
  {"ShoI 0x7 #16", "Conf", "Error 24"},
  // Y configuration
  {"Conf", "LonI 5", "Error 24"},
  {"Conf", "Real 2.5", "Error 24"},
  {"Conf", "Cplx 1 2", "Error 24"},
  {"Conf", "Time 3600", "Error 24"},
  {"Conf", "Date 2460311", "Error 24"},
  {"Conf", "Stri AB", "Error 24"},
  {"Conf", "Rema 2 2 : 1 2 3 4", "Error 24"},
  {"Conf", "Cxma 2 2 : 1 1 2 0 3 0 4 -1", "Error 24"},
  {"Conf", "ShoI 0x7 #16", "Error 24"},
  {"Conf", "Conf", "Error 24"},
};

TEST_F(Addition, EveryPairOfDataTypes) {
  // A missing row stops the compilation: the ten types of Y with ten of X need 100. A repeated
  // pair would not be noticed, so new rows must keep the order of the groups.
  static_assert(std::size(additionCases) == NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS * NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS);
  // In these rows a plain number counts as hours beside a time and as days beside a date: 5 + 3600
  // s is 5 * 3600 + 3600 = 21600 s, and 5 + day 2460311 is day 2460316.
  for(const OperatorCase &c : additionCases) {
    checkCase(ITM_ADD, fnAdd, c);
  }
}

TEST_F(Addition, TheTableIsIndexedByXThenY) {
  // The index has X first but the handler names have Y first: X real and Y long integer lead to
  // addLonIReal. Swapped indices would still find a handler, with its operands the wrong way
  // round.
  EXPECT_EQ(addition[dtReal34][dtLongInteger], addLonIReal);
  EXPECT_EQ(addition[dtLongInteger][dtReal34], addRealLonI);
  // With a string in X the entry is addRegYStri, while a string in Y has a handler for the type of
  // X, as the next line shows.
  EXPECT_EQ(addition[dtString][dtReal34], addRegYStri);
  EXPECT_EQ(addition[dtReal34][dtString], addStriReal);
  EXPECT_EQ(addition[dtShortInteger][dtComplex34Matrix], addCxmaShoI);
}

TEST_F(Addition, TypeErrorsNameBothTypes) {
  const std::string details = checkCase(ITM_ADD, fnAdd, {"Time 3600", "Cplx 1 2", "Error 24"});
  // The message gives X first and then Y, the order in which the sum reads in words: X is added to
  // Y.
  EXPECT_NE(details.find("In function fnAdd:\ncannot add a complex34\nto a time\n"), std::string::npos) << details;
  EXPECT_EQ(errorMessageRegisterLine, REGISTER_Z);
}

TEST_F(Addition, AnAngleIsNoTimeAndNoDate) {
  // The same values without a tag are accepted as hours or days, so the tag alone causes the
  // refusal. @0 counts as a tag too: it stands for radians and differs from amNone.
  for(const OperatorCase &c : {OperatorCase{"Time 3600", "Real 30 @2", "Error 24"}, OperatorCase{"Real 30 @2", "Time 3600", "Error 24"},
                               OperatorCase{"Date 2460311", "Real 1 @0", "Error 24"}, OperatorCase{"Real 1 @0", "Date 2460311", "Error 24"}}) {
    checkCase(ITM_ADD, fnAdd, c);
  }
}

TEST_F(Addition, AnglesAreExpressedInTheCurrentMode) {
  // checkCase runs with degrees current
  const OperatorCase cases[] = {
    {"Real 30 @2", "Real 1", "Real 31 @2"},
    {"Real 1", "Real 30 @2", "Real 31 @2"},
    {"LonI 1", "Real 30 @2", "Real 31 @2"},
    {"Real 30 @2", "ShoI 0x2 #10", "Real 32 @2"},
    {"Real 100 @1", "Real 10 @2", "Real 100 @2"},          // 100 grad are 90 degrees
    {"Real 30 @3", "Real 1", "Real 31 @2"},                // D.MS holds decimal degrees
    {"Cplx 1 0", "Real 30 @2", "Cplx 31 0"},               // a complex ignores the tag
    {"Rema 1 2 : 1 2", "Real 30 @2", "Rema 1 2 : 31 32"},  // element by element
  };
  // A plain number is taken to be in the current mode already, and the result carries that mode.
  // 100 grad become 90 degrees, and 10 more give 100 @2.
  for(const OperatorCase &c : cases) {
    checkCase(ITM_ADD, fnAdd, c);
  }

  // 1 + 30 degrees with radians current: 1 + pi/6
  resetCalculatorMemoryAndRegisters();
  setUnitTestModes();
  // Set last, so that neither the reset nor setUnitTestModes() can replace it.
  currentAngularMode = amRadian;
  setValue(REGISTER_Y, "Real 1");
  setValue(REGISTER_X, "Real 30 @2");
  runOperator(ITM_ADD, fnAdd);
  ASSERT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amRadian);
  // 1 + pi/6 = 1.523598775598298873077107230546583814032 (39 digits, then 34)
  EXPECT_PRED2(sameValue, describe(REGISTER_X), "Real 1.523598775598298873077107230546584 @0");
}

TEST_F(Addition, LongIntegersStayExactUpToTheirBound) {
  // 2^3327 - 1 twice: 3328 bits, exact
  mpz_t a, expected;
  mpz_init(a);
  mpz_init(expected);
  // Doubling 2^3327 - 1 gives 2^3328 - 2, which needs 3328 bits and is the largest even value
  // within the bound.
  mpz_ui_pow_ui(a, 2, 3327);
  mpz_sub_ui(a, a, 1);
  mpz_mul_2exp(expected, a, 1);
  // Room for the digits plus a sign and the terminating zero. The texts are zero-terminated, so a
  // spare byte never reaches the notation.
  std::vector<char> text(mpz_sizeinbase(a, 10) + 2), sum(mpz_sizeinbase(expected, 10) + 2);
  mpz_get_str(text.data(), 10, a);
  mpz_get_str(sum.data(), 10, expected);
  const std::string operand = std::string("LonI ") + text.data();
  checkCase(ITM_ADD, fnAdd, {operand.c_str(), operand.c_str(), (std::string("LonI ") + sum.data()).c_str()});

  // 2^3328 - 1, the largest long integer, plus 1: refused, stack restored
  mpz_ui_pow_ui(a, 2, 3328);
  mpz_sub_ui(a, a, 1);
  // The new value can have one digit more than the old one, so the buffer must grow before the
  // text is written.
  text.resize(mpz_sizeinbase(a, 10) + 2);
  mpz_get_str(text.data(), 10, a);
  const std::string largest = std::string("LonI ") + text.data();
  checkCase(ITM_ADD, fnAdd, {largest.c_str(), "LonI 1", "Error 4"});
  // checkCase() has compared the plain number 4; this ties it to the named code for an overflow on
  // the positive side.
  EXPECT_EQ(lastErrorCode, ERROR_OVERFLOW_PLUS_INF);
  const std::string smallest = std::string("LonI -") + text.data();
  // The sum would be -(2^3328 - 1) - 1 = -2^3328, one below the smallest value. The -1 comes from
  // a short integer, so the bound holds after that conversion as well.
  checkCase(ITM_ADD, fnAdd, {smallest.c_str(), "ShoI 0xFFFFFFFFFFFFFFFF #10", "Error 5"});  // -1 in two's complement
  EXPECT_EQ(lastErrorCode, ERROR_OVERFLOW_MINUS_INF);

  // with unlike signs the sum is smaller: accepted
  mpz_sub_ui(expected, a, 1);
  // The sum is 2^3328 - 2, so an operand at the bound is no reason to refuse; only the size of the
  // result decides.
  sum.resize(mpz_sizeinbase(expected, 10) + 2);
  mpz_get_str(sum.data(), 10, expected);
  checkCase(ITM_ADD, fnAdd, {largest.c_str(), "LonI -1", (std::string("LonI ") + sum.data()).c_str()});
  mpz_clear(a);
  mpz_clear(expected);
}

// Sums and differences of long integers below 2^62 take machine integers;
// the register they write must be the one GMP's sum gives, byte for byte
// (length, tag, limb), at the edges of that range and across it.
TEST_F(Addition, SmallLongIntegersGiveTheRegisterOfTheExactSum) {
  // The edges are 2^62 - 1 and 2^62 with both signs, then 2^63 - 1 and 2^64, which needs a second
  // limb. Two operands below 2^62 add up to at most 2^63 - 2, so a signed 64-bit sum cannot
  // overflow.
  const char *values[] = {"0", "1", "-1", "4611686018427387903", "-4611686018427387903", "4611686018427387904",
                          "-4611686018427387904", "9223372036854775807", "18446744073709551616", "123456789", "-123456789"};
  for(const char *y : values) {
    for(const char *x : values) {
      // Eleven values on each side and two operations make 242 results, among them the zeros of x
      // - x and of x + -x.
      for(const bool subtract : {false, true}) {
        SCOPED_TRACE(std::string(y) + (subtract ? " - " : " + ") + x);
        mpz_t a, b, exact;
        mpz_init_set_str(a, y, 10);
        mpz_init_set_str(b, x, 10);
        mpz_init(exact);
        (subtract ? mpz_sub : mpz_add)(exact, a, b);
        // the register the general conversion makes of the exact result
        convertLongIntegerToLongIntegerRegister(exact, REGISTER_Z);
        convertLongIntegerToLongIntegerRegister(a, REGISTER_Y);
        convertLongIntegerToLongIntegerRegister(b, REGISTER_X);
        // Called directly and not through fnAdd, whose stack drop would move the reference out of
        // Z.
        integerSumOrDifference(subtract);
        ASSERT_EQ(lastErrorCode, ERROR_NONE);
        EXPECT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtLongInteger);
        EXPECT_EQ(getRegisterTag(REGISTER_X), getRegisterTag(REGISTER_Z));
        const uint16_t blocks = getRegisterMaxDataLengthInBlocks(REGISTER_Z);
        // The lengths must agree before the comparison below, which reads that many bytes from
        // both registers, hence ASSERT.
        ASSERT_EQ(getRegisterMaxDataLengthInBlocks(REGISTER_X), blocks);
        // One block more than the data length is compared, so that the block in front of the limbs
        // is covered as well.
        EXPECT_EQ(memcmp(REGISTER_DATA(REGISTER_X), REGISTER_DATA(REGISTER_Z), TO_BYTES(blocks + 1u)), 0);
        mpz_clear(a);
        mpz_clear(b);
        mpz_clear(exact);
      }
    }
  }
}

TEST_F(Addition, StringsCountGlyphsUpTo508) {
  const std::string a500(500, 'A');
  // 508 glyphs in all are accepted, 509 refused with the stack as it was
  checkCase(ITM_ADD, fnAdd, {("Stri " + a500).c_str(), "Stri BBBBBBBB", ("Stri " + a500 + "BBBBBBBB").c_str()});
  // One letter more than the accepted case: 500 + 9 = 509.
  std::string details = checkCase(ITM_ADD, fnAdd, {("Stri " + a500).c_str(), "Stri BBBBBBBBB", "Error 33"});
  EXPECT_NE(details.find("In function _addString:\nthe resulting string would be 509 (Y 500 + X 9) characters long. Maximum is 508\n"), std::string::npos)
    << details;

  // two-byte glyphs count once: 300 of them (600 bytes) and 208 letters fit
  std::string wide;
  for(int i = 0; i < 300; i++) {
    // Each round adds one glyph of two bytes, so 300 rounds make 600 bytes.
    wide += "\xa0\x0a";
  }
  const std::string b208(208, 'B');
  checkCase(ITM_ADD, fnAdd, {("Stri " + wide).c_str(), ("Stri " + b208).c_str(), ("Stri " + wide + b208).c_str()});
  // The length is in blocks of four bytes, rounded up, and includes the terminating zero: 600 +
  // 208 + 1 = 809 bytes take 203 blocks.
  EXPECT_EQ(getRegisterMaxDataLengthInBlocks(REGISTER_X), (600 + 208 + 1 + 3) / 4);
  details = checkCase(ITM_ADD, fnAdd, {("Stri " + wide).c_str(), ("Stri " + b208 + "B").c_str(), "Error 33"});
  // The count for Y is 300 and not 600: glyphs are counted, not bytes.
  EXPECT_NE(details.find("(Y 300 + X 209)"), std::string::npos) << details;

  // a number in front of a string: both inner steps count
  checkCase(ITM_ADD, fnAdd, {"LonI 12", ("Stri " + std::string(506, 'C')).c_str(), ("Stri 12" + std::string(506, 'C')).c_str()});
  // The three digits count as glyphs: 3 + 506 = 509 is refused, while the two digits of 12 just
  // fit.
  checkCase(ITM_ADD, fnAdd, {"LonI 123", ("Stri " + std::string(506, 'C')).c_str(), "Error 33"});
}

TEST_F(Addition, AnEmptyStringGivesTheDisplayText) {
  // The empty string adds nothing, so X shows the bare text that the other operand is turned into,
  // sign included.
  checkCase(ITM_ADD, fnAdd, {"Stri", "LonI -42", "Stri -42"});
  checkCase(ITM_ADD, fnAdd, {"Stri", "Rema 3 4 : 1 2 3 4 5 6 7 8 9 10 11 12", "Stri [3\x80\xd7" "4 Matrix]"});
  checkCase(ITM_ADD, fnAdd, {"Stri", "Stri", "Stri"});
  // a number before a string leaves the copy of X in the scratch register
  checkCase(ITM_ADD, fnAdd, {"LonI 2", "Stri AB", "Stri 2AB"});
  // Callers cannot count on TEMP_REGISTER_1 keeping its content across such a sum.
  EXPECT_EQ(describe(TEMP_REGISTER_1), "Stri AB");
}

TEST_F(Addition, TimesAndDates) {
  const OperatorCase cases[] = {
    {"Time 3600", "LonI -2", "Time -3600"},                  // hours
    {"Time 0.25", "Real 0.5", "Time 1800.25"},
    {"Date 2460311", "Real 2.5", "Date 2460313"},            // half even: 2 days
    {"Date 2460311", "Real 3.5", "Date 2460315"},            // half even: 4 days
    {"Date 2460311", "Real -0.4", "Date 2460311"},
    {"Date 2460311", "LonI -2460312", "Error 8"},            // before the first day
    {"Time 3.5E19", "Time 1E18", "Error 8"},                 // 10^16 hours and more
  };
  // A number beside a time is hours: -2 h is -7200 s, so 3600 becomes -3600. For a date 2460311 -
  // 2460312 gives day -1, which is refused. The largest time fails because 3.6E19 s is 10^16 h.
  for(const OperatorCase &c : cases) {
    checkCase(ITM_ADD, fnAdd, c);
  }
  resetCalculatorMemoryAndRegisters();
  setUnitTestModes();
  // The same 2.5 days that round to 2 under half even now round to 3, so the day count follows the
  // rounding mode of the user.
  roundingMode = RM_HALF_UP;
  setValue(REGISTER_Y, "Date 2460311");
  setValue(REGISTER_X, "Real 2.5");
  runOperator(ITM_ADD, fnAdd);
  EXPECT_EQ(describe(REGISTER_X), "Date 2460314");
}

TEST_F(Addition, ShortIntegersCarryAndOverflowInTheSignModes) {
  struct Case {
    uint8_t     mode;
    uint8_t     wordSize;
    const char *y, *x, *expected;
    bool        carry, overflow;
  };
  const Case cases[] = {
    {SIM_UNSIGN, 8, "ShoI 0xFF #16", "ShoI 0x1 #16", "ShoI 0x0 #16", true, true},
    {SIM_UNSIGN, 8, "ShoI 0x7F #16", "ShoI 0x1 #16", "ShoI 0x80 #16", false, false},
    {SIM_2COMPL, 8, "ShoI 0x7F #16", "ShoI 0x1 #16", "ShoI 0x80 #16", false, true},    // 127 + 1
    {SIM_2COMPL, 8, "ShoI 0xFF #16", "ShoI 0xFF #16", "ShoI 0xFE #16", true, false},   // -1 + -1
    {SIM_1COMPL, 8, "ShoI 0xFE #16", "ShoI 0x2 #16", "ShoI 0x1 #16", true, false},     // -1 + 2, end-around carry
    {SIM_SIGNMT, 8, "ShoI 0x81 #16", "ShoI 0x3 #16", "ShoI 0x2 #16", false, false},    // -1 + 3
    {SIM_2COMPL, 64, "ShoI 0x7FFFFFFFFFFFFFFF #16", "ShoI 0x1 #2", "ShoI 0x8000000000000000 #16", false, true},
  };
  // In eight unsigned bits 255 + 1 wraps to 0 and sets both flags. In two's complement 127 + 1
  // overflows without a carry, and -1 + -1 carries without an overflow. One's complement adds the
  // carry back: 0xFE + 0x02 = 0x100 gives 0x00 + 1 = 0x01.
  for(const Case &c : cases) {
    SCOPED_TRACE(std::string(c.y) + " + " + c.x);
    resetCalculatorMemoryAndRegisters();
    setUnitTestModes();
    shortIntegerMode = c.mode;
    // Word size and sign mode decide what the stored bits mean, so they are in place before the
    // operands.
    fnSetWordSize(c.wordSize);
    setValue(REGISTER_Y, c.y);
    setValue(REGISTER_X, c.x);
    runOperator(ITM_ADD, fnAdd);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    // Compared as text and not by value, so the base must match too. The last row has bases 16 and
    // 2 and keeps the 16 of Y.
    EXPECT_EQ(describe(REGISTER_X), c.expected);
    EXPECT_EQ(getSystemFlag(FLAG_CARRY), c.carry);
    EXPECT_EQ(getSystemFlag(FLAG_OVERFLOW), c.overflow);
  }
  // signed values become exact long integers with a long integer
  resetCalculatorMemoryAndRegisters();
  setUnitTestModes();
  // The sign mode matters here: 0xFD is -2 in one's complement but -3 in two's complement, which
  // would give -1003.
  shortIntegerMode = SIM_1COMPL;
  fnSetWordSize(8);
  setValue(REGISTER_Y, "ShoI 0xFD #16");  // -2
  setValue(REGISTER_X, "LonI -1000");
  runOperator(ITM_ADD, fnAdd);
  EXPECT_EQ(describe(REGISTER_X), "LonI -1002");
}

TEST_F(Addition, ComplexPartsAndTags) {
  const OperatorCase cases[] = {
    {"Cplx 1 2", "LonI 123456789012345678901234567890123456789", "Cplx 1.234567890123456789012345678901235E+38 2"},  // 39 digits, then 34
    {"Cplx 1 2", "Cplx -1 -2", "Cplx 0 0"},
  };
  // The first row rounds only once, at the end: the long integer enters with all its 39 digits. In
  // the second row the parts cancel, and the result stays a complex 0 0.
  for(const OperatorCase &c : cases) {
    checkCase(ITM_ADD, fnAdd, c);
  }
  // a complex made from a real in X is polar when FLAG_POLAR says so
  resetCalculatorMemoryAndRegisters();
  setUnitTestModes();
  currentAngularMode = amDegree;
  setSystemFlag(FLAG_POLAR);
  setValue(REGISTER_Y, "Cplx 1 2");
  setValue(REGISTER_X, "Real 2");
  runOperator(ITM_ADD, fnAdd);
  // Polar is only a matter of the tag: the parts stay stored as real and imaginary, so the sum is
  // still 1 + 2 and 2.
  EXPECT_EQ(describe(REGISTER_X), "Cplx 3 2 @" + std::to_string(amDegree | amPolar));
  // a complex in X keeps its tag
  resetCalculatorMemoryAndRegisters();
  setUnitTestModes();
  setValue(REGISTER_Y, "Real 2");
  // The flag is not set here, so the polar radian tag of the result can only come from the operand
  // in X.
  setValue(REGISTER_X, "Cplx 1 2 @" + std::to_string(amRadian | amPolar));
  runOperator(ITM_ADD, fnAdd);
  EXPECT_EQ(describe(REGISTER_X), "Cplx 3 2 @" + std::to_string(amRadian | amPolar));
}

TEST_F(Addition, SignificantDigitsRoundTheResult) {
  resetCalculatorMemoryAndRegisters();
  setUnitTestModes();
  // The sum 2.23456 is rounded to five digits, giving 2.2346. The operands are not rounded first,
  // or 1.23456 would enter as 1.2346.
  significantDigits = 5;
  setValue(REGISTER_Y, "Real 1.23456");
  setValue(REGISTER_X, "Real 1");
  runOperator(ITM_ADD, fnAdd);
  EXPECT_PRED2(sameValue, describe(REGISTER_X), "Real 2.2346");
  // No reset in between, so the five digits still apply. Each element is rounded on its own:
  // 2.23456 to 2.2346, while 3 stays 3.
  setValue(REGISTER_Y, "Rema 1 2 : 1.23456 2");
  setValue(REGISTER_X, "LonI 1");
  runOperator(ITM_ADD, fnAdd);
  EXPECT_PRED2(sameValue, describe(REGISTER_X), "Rema 1 2 : 2.2346 3");
}

TEST_F(Addition, TheWorkingFormRoundsInTheRoundingMode) {
  // 10 + 1.000000000000000000000000000000009 has 35 digits: rounding toward
  // zero drops the 9, half even would carry it.
  const char *nearlyOne = "1.000000000000000000000000000000009";
  // Long and short integers both have to be converted before they can meet a real, so each one is
  // tried with the same value 10.
  for(const char *y : {"LonI 10", "ShoI 0xA #10"}) {
    SCOPED_TRACE(y);
    resetCalculatorMemoryAndRegisters();
    setUnitTestModes();
    roundingMode = RM_DOWN;
    setValue(REGISTER_Y, y);
    setValue(REGISTER_X, std::string("Real ") + nearlyOne);
    runOperator(ITM_ADD, fnAdd);
    // Compared as text, trailing zeros included: a result of exactly 34 digits is expected, not a
    // shortened 11.
    EXPECT_EQ(describe(REGISTER_X), "Real 11.00000000000000000000000000000000");
    resetCalculatorMemoryAndRegisters();
    setUnitTestModes();
    roundingMode = RM_DOWN;
    // The same sum with the real as a matrix element in Y and the integer in X must round the same
    // way.
    setValue(REGISTER_Y, std::string("Rema 1 1 : ") + nearlyOne);
    setValue(REGISTER_X, y);
    runOperator(ITM_ADD, fnAdd);
    EXPECT_EQ(describe(REGISTER_X), "Rema 1 1 : 11.00000000000000000000000000000000");
  }
  resetCalculatorMemoryAndRegisters();
  setUnitTestModes();
  // The counterpart without RM_DOWN: the dropped 9 carries into the last digit, so the text ends
  // in 01 instead of 00.
  setValue(REGISTER_Y, "LonI 10");
  setValue(REGISTER_X, std::string("Real ") + nearlyOne);
  runOperator(ITM_ADD, fnAdd);
  EXPECT_EQ(describe(REGISTER_X), "Real 11.00000000000000000000000000000001");
}

TEST_F(Addition, MatricesOfDifferentSizesAreRefused) {
  std::string details = checkCase(ITM_ADD, fnAdd, {"Rema 2 3 : 1 2 3 4 5 6", "Rema 3 2 : 1 2 3 4 5 6", "Error 21"});
  // The size of X comes first in the message, then the size of Y, like the types in a type error.
  EXPECT_NE(details.find("In function addRemaRema:\ncannot add 3\xc3\x97" "2-matrix to 2\xc3\x97" "3-matrix\n"), std::string::npos) << details;
  details = checkCase(ITM_ADD, fnAdd, {"Rema 1 3 : 1 2 3", "Cxma 1 2 : 1 1 2 2", "Error 21"});
  // The real matrix in Y meets a complex one and still ends up in addCxmaCxma, so the message
  // carries that name.
  EXPECT_NE(details.find("In function addCxmaCxma:\ncannot add 1\xc3\x97" "2-matrix to 1\xc3\x97" "3-matrix\n"), std::string::npos) << details;

  // memory: the same before and after a refused sum (the undo snapshot,
  // which the dispatcher takes first, aside)
  resetCalculatorMemoryAndRegisters();
  setUnitTestModes();
  setValue(REGISTER_Y, "Cxma 2 3 : 1 1 2 2 3 3 4 4 5 5 6 6");
  setValue(REGISTER_X, "Rema 1 1 : 7");
  // Taken before the measurement, so that the memory of the snapshot is already counted. fnAdd is
  // then called directly, because runOperator() would take a second one.
  saveForUndo();
  const uint32_t freeWithOperands = getFreeRamMemory();
  testing::internal::CaptureStdout();
  fnAdd(NOPARAM);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_MATRIX_MISMATCH);
  // Equal figures mean that whatever was allocated before the mismatch was found has been given
  // back.
  EXPECT_EQ(getFreeRamMemory(), freeWithOperands);
}

TEST_F(Addition, LackOfMemoryEndsTheHandlerAndIsUndone) {
  struct Case {
    const char *y, *x;
  };
  // L already has X's shape, so that saving last X needs no memory; then
  // the working copy of X, the longer string, the complex register or the
  // complex matrix cannot be had.
  const Case cases[] = {
    {"Rema 3 3 : 1 2 3 4 5 6 7 8 9", "Rema 3 3 : 9 8 7 6 5 4 3 2 1"},
    {"Stri AB", "Stri CD"},
    {"Cplx 1 2", "Real 3"},
    {"Rema 2 2 : 1 2 3 4", "Cplx 1 1"},
  };
  for(const Case &c : cases) {
    SCOPED_TRACE(std::string(c.y) + " + " + c.x);
    resetCalculatorMemoryAndRegisters();
    setUnitTestModes();
    setValue(REGISTER_Y, c.y);
    setValue(REGISTER_X, c.x);
    setValue(REGISTER_L, c.x);
    const std::string y = describe(REGISTER_Y), x = describe(REGISTER_X);
    // The snapshot must exist before the memory is gone: the operands are restored from it after
    // the error.
    saveForUndo();
    {
      // Memory is short only until the end of this block, so the checks after it can allocate
      // again.
      MemoryExhaustion exhaustion(0);
      testing::internal::CaptureStdout();
      // Cleared right before the call, so ERROR_RAM_FULL can only come from fnAdd.
      lastErrorCode = ERROR_NONE;
      fnAdd(NOPARAM);
      testing::internal::GetCapturedStdout();
      EXPECT_EQ(lastErrorCode, ERROR_RAM_FULL);
    }
    // Both operands must be back in full, including those whose register was to be replaced by a
    // larger type.
    EXPECT_EQ(describe(REGISTER_X), x);
    EXPECT_EQ(describe(REGISTER_Y), y);
  }
}

TEST_F(Addition, CorrectlyRoundedAgainstTheReference) {
  // The lower bound keeps a missing or shortened reference file from passing as a test with
  // nothing to compare.
  EXPECT_GE(checkReference("add", ITM_ADD, fnAdd), 300u);
}

TEST_F(Addition, BoundToItsItem) {
  // The other tests work either way, because runOperator() calls fnAdd directly while the item is
  // not bound to it. The checks below mean something only once it is.
  if(indexOfItems[ITM_ADD].func != fnAdd) {
    GTEST_SKIP() << "ITM_ADD is not yet bound to fnAdd";
  }
  // The status word holds several settings, so each is masked out first. Enabled stack lift and
  // enabled undo are what checkCase() assumes of the dispatcher.
  EXPECT_EQ(indexOfItems[ITM_ADD].status & SLS_STATUS, SLS_ENABLED);
  EXPECT_EQ(indexOfItems[ITM_ADD].status & US_STATUS, US_ENABLED);
}

}  // namespace
