// Registers as printed: the text of each type, its decoration without a
// label, its place on the line, the shortening of long numbers and the
// labels of registers. Expected texts follow the printing rules by hand:
// numbers in ALL (the reset's display format) with no digit grouping.
#include "core/namedVariables.h"
#include "mathematics/shortIntegers.h"
#include "printing/printRegisters.h"
#include "support/matrixTestSupport.h"
#include "unit/printing/printerTestSupport.h"

#include <functional>

namespace {

// The base travels as the register's tag and decides the printed suffix: base 8 gives #08, base 16
// gives #16. Reallocation comes first, because the raw 64-bit write needs a data area of this type
// and size.
void setShortInteger(calcRegister_t regist, uint64_t value, uint32_t base) {
  reallocateRegister(regist, dtShortInteger, SHORT_INTEGER_SIZE_IN_BLOCKS, base);
  *(uint64_t *)REGISTER_SHORT_INTEGER_DATA(regist) = value;
}

// The parts are rectangular even when tag asks for polar form: 0 and 1.5 with amDegree | amPolar
// print as 1.5 at 90 degrees. The imaginary part lies directly behind the real part, hence the +
// 1.
void setComplex(calcRegister_t regist, const char *re, const char *im, uint32_t tag) {
  reallocateRegister(regist, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, tag);
  stringToReal34((real34_t *)REGISTER_COMPLEX34_DATA(regist), re, &ctxtReal34);
  stringToReal34((real34_t *)REGISTER_COMPLEX34_DATA(regist) + 1, im, &ctxtReal34);
}

} // namespace

class PrintRegisterTest : public PrinterTest {};

TEST_F(PrintRegisterTest, eachTypeHasItsPrintedText) {
  struct TypeCase {
    const char                *rule;
    std::function<void(void)>  set;
    print_area_t               where;
    std::string                expected;  // the line without the head's move and the line feed
  };
  // Adjacent literals such as "\xf2" "2.25" stay split, because a hex escape would otherwise
  // swallow the hex digits that follow it.
  const std::vector<TypeCase> cases = {
    {"an unlabelled real with LINE_FULL ends in four blanks and stars", [] { setReal(REGISTER_X, "2.5"); }, LINE_FULL, "2.5    ***"},
    {"a real as it is", [] { setReal(REGISTER_X, "2.5"); }, LINE_ASIS, "2.5"},
    {"a short integer in base 16", [] { setShortInteger(REGISTER_X, 255, 16); }, LINE_ASIS, "FF#16"},
    {"a short integer in base 2", [] { setShortInteger(REGISTER_X, 5, 2); }, LINE_ASIS, "101#02"},
    {"a short integer 255 in base 2", [] { setShortInteger(REGISTER_X, 255, 2); }, LINE_ASIS, "11111111#02"},
    {"a zero short integer is 0 and the base", [] { setShortInteger(REGISTER_X, 0, 8); }, LINE_ASIS, "0#08"},
    {"a string with LINE_FULL is quoted", [] { setString(REGISTER_X, "abc"); }, LINE_FULL, "\"abc\"    ***"},
    {"a string as it is is not quoted", [] { setString(REGISTER_X, "abc"); }, LINE_ASIS, "abc"},
    {"a rectangular complex: +i and the middle dot (byte 242)", [] { setComplex(REGISTER_X, "1.5", "2.25", amNone); }, LINE_ASIS,
     std::string("1.5+i\xf2" "2.25")},
  };
  for(const TypeCase &c : cases) {
    c.set();
    // A column left over from the case before would change tabs and line breaks, so each case
    // starts at the left edge.
    printerColumn = 0;
    printReg(REGISTER_X, nullptr, false, c.where, false);
    EXPECT_EQ(lineText(printed()), c.expected) << c.rule;
  }
}

TEST_F(PrintRegisterTest, anUnlabelledRealIsRightAlignedAndALabelledOneFollowsItsLabel) {
  setReal(REGISTER_X, "2.5");
  // The 69 columns are 6 for the first glyph and 7 for each of the other nine; 97 is what they
  // leave of the line's 166. Blanks are 7 wide, so the remainder 97 - 13 x 7 = 6 goes out first as
  // blank columns.
  printReg(REGISTER_X, nullptr, false, LINE_FULL, false);
  // "2.5    ***": 10 glyphs, 69 columns: tab to 97 = 6 blank columns and 13
  // blanks.
  EXPECT_EQ(describeBytes(printed()), describeBytes(blankColumns(6) + ascii(std::string(13, ' ') + "2.5    ***\n")));
  // The line feed of the first print has put the head back at column 0, so no reset is needed
  // here. 119 is a multiple of 7, which is why no blank columns precede the blanks.
  printReg(REGISTER_X, "R05", true, LINE_FULL, false);
  // "R05=" takes 6 + 3 x 7 = 27 columns; "2.5" is 20 wide: tab to 146,
  // 119 columns = 17 blanks; no stars.
  EXPECT_EQ(describeBytes(printed()), describeBytes(ascii("R05=" + std::string(17, ' ') + "2.5\n")));
}

TEST_F(PrintRegisterTest, aPolarComplexShowsMagnitudeAngleSignAndAngle) {
  setComplex(REGISTER_X, "0", "1.5", amDegree | amPolar);
  printReg(REGISTER_X, nullptr, false, LINE_ASIS, false);
  const std::string text = lineText(printed());
  // magnitude 1.5, the angle sign (byte 160), 90 and the degree sign (145)
  EXPECT_EQ(text.substr(0, 6), "1.5\xa0" "90") << describeBytes(ascii(text));
  // The text between the 90 and the degree sign is left open: the check above stops after six
  // bytes, and this one accepts the sign at any position.
  EXPECT_NE(text.find('\x91'), std::string::npos) << describeBytes(ascii(text));
}

TEST_F(PrintRegisterTest, aMatrixPrintsItsHeaderAndOneLinePerElement) {
  setRealMatrix(REGISTER_X, 2, 2, {"1.5", "2.50", "-3.25", "4.125"});
  printReg(REGISTER_X, nullptr, false, LINE_FULL, false);
  std::string lines;
  for(uint8_t b : printed()) {
    // Drops the graphics sequences that move the head: ESC (27), a count from 1 to 7 and the zero
    // columns. Line feeds (10) and printable text stay.
    if(b != 0 && b != 27 && !(b >= 1 && b <= 7)) {
      lines.push_back((char)b);
    }
  }
  // Each line right-aligned; blanks of the alignment removed here.
  std::string compact;
  for(size_t i = 0; i < lines.size(); i++) {
    // A blank goes if another follows it, or if it stands at the start of a line or after "=". The
    // single blanks inside "[ 2x2 Matrix ]" meet none of these conditions and survive.
    if(lines[i] == ' ' && (i + 1 < lines.size()) && (lines[i + 1] == ' ' || compact.empty() || compact.back() == '\n' || compact.back() == '=')) {
      continue;
    }
    // Needs no following character, so it also covers a blank that ends the text.
    if(lines[i] == ' ' && !compact.empty() && (compact.back() == '\n' || compact.back() == '=')) {
      continue;
    }
    compact.push_back(lines[i]);
  }
  // Trailing zeros are removed from the elements (2.50 prints 2.5).
  EXPECT_EQ(compact, "[ 2x2 Matrix ]\n1:1=1.5\n1:2=2.5\n2:1=-3.25\n2:2=4.125\n");
}

TEST(PrintText, aLongNumberKeepsItsExponentWhenItStartsWithinTheGlyphs) {
  const struct {
    const char *rule;
    const char *text;
    int16_t     maximum;
    const char *expected;
  } cases[] = {
    {"short enough: unchanged", "1.5E-300", 17, "1.5E-300"},
    {"exponent at glyph 16 of 21: 12 mantissa glyphs and E-300", "-1.2345678901234E-300", 17, "-1.234567890E-300"},
    {"exponent beyond the first 17 glyphs: simply cut", "1.23456789012345678E-300", 17, "1.234567890123456"},
    {"no exponent: cut", "3.14159265358979323846", 11, "3.141592653"},
  };
  for(const auto &c : cases) {
    // realStringToPrint shortens the string in place, so it gets a writable copy; the longest case
    // has 24 characters and fits easily.
    char text[64];
    strcpy(text, c.text);
    // For "-1.2345678901234E-300" and 17, the five glyphs of E-300 are kept and 17 - 5 = 12 remain
    // for the mantissa, which is cut without rounding.
    realStringToPrint(text, c.maximum);
    EXPECT_STREQ(text, c.expected) << c.rule;
  }
}

TEST_F(CalculatorTest, registerLabelsNameEachKindOfRegister) {
  // Allocated before the table, since the register number it returns is one of the inputs.
  const calcRegister_t price = findOrAllocateNamedVariable("price");
  const struct {
    calcRegister_t regist;
    const char    *expected;
  } cases[] = {{5, "R05"}, {99, "R99"}, {REGISTER_X, "X"}, {REGISTER_W, "W"}, {7005, "R.005"}, {price, "price"}, {200, ""}};
  for(const auto &c : cases) {
    char label[20];
    // A number that names no register, such as 200, must still write an empty string, as label
    // starts uninitialised.
    getRegisterLabel(c.regist, label);
    EXPECT_STREQ(label, c.expected) << c.regist;
  }
}

TEST_F(PrintRegisterTest, printXYPutsXLeftAndYRightOrAMatrixByRowsOrColumns) {
  setReal(REGISTER_X, "1.5");
  setReal(REGISTER_Y, "2.5");
  // The head ends at 77 rather than 76 because the width of 20 counts the first glyph as 6, while
  // after a tab all three take 7: 56 + 21 = 77. Y's tab starts from there.
  EXPECT_EQ(runQuietly(ITM_PRINTERXY, PRN_XYr), ERROR_NONE);
  // X right-aligned at 76 (20 wide: tab to 56 = 7 columns and 7 blanks,
  // head at 77), Y right-aligned on the line (tab to 146: 69 columns = 6
  // blank columns and 9 blanks).
  EXPECT_EQ(describeBytes(printed()),
            describeBytes(blankColumns(7) + ascii(std::string(7, ' ') + "1.5") + blankColumns(6) + ascii(std::string(9, ' ') + "2.5\n")));

  const struct {
    uint16_t rows, columns;
    size_t   lines;
    uint8_t  error;
  } shapes[] = {{3, 2, 3, ERROR_NONE}, {2, 3, 3, ERROR_NONE}, {3, 3, 0, ERROR_MATRIX_MISMATCH}};
  for(const auto &s : shapes) {
    // The list has nine values, enough for the largest shape. They are equal, so the loop checks
    // how many lines come out and not the order of the elements.
    setRealMatrix(REGISTER_X, s.rows, s.columns, {"1.5", "1.5", "1.5", "1.5", "1.5", "1.5", "1.5", "1.5", "1.5"});
    EXPECT_EQ(runQuietly(ITM_PRINTERXY, PRN_XYr), s.error) << s.rows << "x" << s.columns;
    size_t lineFeeds = 0;
    for(uint8_t b : printed()) {
      // Byte 10 can't come from a head movement here, as those sequences hold 27, a count up to 7
      // and zeros.
      lineFeeds += b == 10 ? 1 : 0;
    }
    EXPECT_EQ(lineFeeds, s.lines) << s.rows << "x" << s.columns;
  }
}

TEST_F(PrintRegisterTest, printSigmaFailsWithoutDataAndPrintsNothing) {
  EXPECT_EQ(runQuietly(ITM_PRINTERSIGMA, NOPARAM), ERROR_NO_SUMMATION_DATA);
  EXPECT_TRUE(printed().empty());
}
