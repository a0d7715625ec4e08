// Registers as plain full-precision text: one case per data type and the
// refusals of texts that do not fit.
#include "support/calculatorFixture.h"
#include "support/dateTimeRegisters.h"
#include "support/registerValues.h"

#include "core/glyphNames.h"
#include "core/longIntegerRegisters.h"
#include "core/registerValueConversions.h"
#include "mathematics/dateTime.h"
#include "mathematics/shortIntegers.h"
#include "display/registerText.h"

#include <string>

namespace {

using registerValues::setComplex;
using registerValues::setLongInteger;

// Checks the conversion of registers to text for the clipboard and the printer, for single
// registers, the stack and the whole register set. Each test stores a value and compares the text
// from one or both helpers, which differ only in the last argument of
// copyRegisterToClipboardString. With false the glyphs come out as UTF-8, with true they keep the
// calculator's own bytes. The last tests call the function directly with small buffers, because
// there the refusal itself is the result.
class RegisterTextTest : public CalculatorTest {
protected:
  // The buffer must hold the longest text of these tests, a minus sign with 1000 digits and the
  // terminator. If the conversion is refused, the expectation in here fails, apart from the
  // caller's comparison.
  static std::string clipboard(calcRegister_t regist) {
    char text[4096];
    EXPECT_TRUE(copyRegisterToClipboardString(regist, text, sizeof(text), false));
    return text;
  }

  static std::string printer(calcRegister_t regist) {
    char text[4096];
    EXPECT_TRUE(copyRegisterToClipboardString(regist, text, sizeof(text), true));
    return text;
  }
};

// Reals: reduced, all digits, a point when neither point nor exponent shows.
TEST_F(RegisterTextTest, RealsAreReducedWithAPointAndTheirUnit) {
  // Reducing strips trailing zeros into the exponent, so 100 becomes 1E+2 and needs no point,
  // while 2 becomes "2." because nothing else marks it as a real. The unit of the angle tag
  // follows the number directly.
  const struct {
    const char *value;
    uint32_t    tag;
    const char *text;
  } cases[] = {
    {"2", amDegree, "2.\xc2\xb0"},
    {"1.50", amNone, "1.5"},
    {"1E+100", amNone, "1E+100"},
    {"100", amNone, "1E+2"},
    {"-0.000001234", amRadian, "-0.000001234r"},
    {"1234567890123456789012345678901234", amNone, "1234567890123456789012345678901234."},
    {"0.5", amMultPi, "0.5\xcf\x80"},
    {"3", amGrad, "3.g"},
    {"3", amDMS, "3.d.ms"},
  };
  for(const auto &c : cases) {
    setReal(REGISTER_X, c.value, c.tag);
    EXPECT_EQ(clipboard(REGISTER_X), c.text) << c.value;
  }
}

TEST_F(RegisterTextTest, ComplexUsesTheImaginaryUnitOfTheFlag) {
  setComplex(REGISTER_X, "3", "-4");
  // The imaginary unit stands before the magnitude, and the sign of the part goes between the two
  // numbers. The literal is split before the 4 because a hex escape would take that digit in as
  // well.
  EXPECT_EQ(clipboard(REGISTER_X), "3. - \xe2\x85\x88" "4.");
  EXPECT_EQ(printer(REGISTER_X), "3. - " STD_op_i "4.");
  setSystemFlag(FLAG_CPXj);
  setComplex(REGISTER_X, "0.25", "1E+7");
  EXPECT_EQ(printer(REGISTER_X), "0.25 + " STD_op_j "1E+7");
}

TEST_F(RegisterTextTest, LongIntegersShowAllDigits) {
  const std::string digits = "-" + std::string(1000, '7');
  setLongInteger(REGISTER_X, digits.c_str());
  EXPECT_EQ(clipboard(REGISTER_X), digits);
  setLongInteger(REGISTER_X, "0");
  EXPECT_EQ(clipboard(REGISTER_X), "0");
}

TEST_F(RegisterTextTest, ShortIntegersInTheirBaseWithWordSizeOnTheClipboard) {
  fnSetWordSize(16);
  // The first argument 1 makes the value negative, so 255 in base 16 reads -FF. The base follows
  // the # sign, and just the clipboard text adds the word size.
  convertUInt64ToShortIntegerRegister(1, 255, 16, REGISTER_X);
  EXPECT_EQ(printer(REGISTER_X), "-FF#16");
  EXPECT_EQ(clipboard(REGISTER_X), "-FF#16 (word size = 16)");
  convertUInt64ToShortIntegerRegister(0, 0, 2, REGISTER_X);
  EXPECT_EQ(printer(REGISTER_X), "0#2");
  convertUInt64ToShortIntegerRegister(0, 10, 2, REGISTER_X);
  EXPECT_EQ(printer(REGISTER_X), "1010#2");
}

TEST_F(RegisterTextTest, DatesFollowTheDateOrder) {
  setDate(REGISTER_X, 2024, 3, 5);
  EXPECT_EQ(clipboard(REGISTER_X), "2024-03-05");
  // The old order flag is cleared before the next is set, so that one order at most is selected.
  // The separator changes with the order: a hyphen, a point or a slash.
  clearSystemFlag(FLAG_YMD);
  setSystemFlag(FLAG_DMY);
  EXPECT_EQ(clipboard(REGISTER_X), "05.03.2024");
  clearSystemFlag(FLAG_DMY);
  setSystemFlag(FLAG_MDY);
  EXPECT_EQ(clipboard(REGISTER_X), "03/05/2024");
}

TEST_F(RegisterTextTest, TimesShowEveryDigitOfTheSeconds) {
  // 47107.25 seconds are 13 * 3600 + 5 * 60 + 7.25. Hours do not wrap at a day, so 360000 seconds
  // give 100:00:00, and tiny fractions are written out without an exponent.
  const struct {
    const char *seconds;
    const char *text;
  } cases[] = {
    {"47107.25", "13:05:07.25"},
    {"-3600", "-1:00:00"},
    {"360000", "100:00:00"},
    {"0.000000000000000000000000000001", "0:00:00.000000000000000000000000000001"},
  };
  for(const auto &c : cases) {
    setTime(REGISTER_X, c.seconds);
    EXPECT_EQ(clipboard(REGISTER_X), c.text) << c.seconds;
  }
}

TEST_F(RegisterTextTest, StringsComeAsTheyAre) {
  setString(REGISTER_X, "a" STD_pi "b");
  EXPECT_EQ(printer(REGISTER_X), "a" STD_pi "b");
  EXPECT_EQ(clipboard(REGISTER_X), "a\xcf\x80" "b");
}

TEST_F(RegisterTextTest, MatricesListEveryElementInRowOrder) {
  reallocateRegister(REGISTER_X, dtReal34Matrix, 4 * REAL34_SIZE_IN_BLOCKS, amNone);
  matrixHeader_t *matrix = REGISTER_MATRIX_HEADER(REGISTER_X);
  // The dimensions are written by hand after the allocation, and the elements start directly
  // behind the header. The text gives the size first and then one element per line.
  matrix->matrixRows = 2;
  matrix->matrixColumns = 2;
  real34_t *elements = (real34_t *)(matrix + 1);
  const char *values[] = {"1", "2.5", "-3", "400"};
  for(int i = 0; i < 4; i++) {
    stringToReal34(elements + i, values[i], &ctxtReal34);
  }
  EXPECT_EQ(clipboard(REGISTER_X), "2x2\n1.\n2.5\n-3.\n4E+2");
}

TEST_F(RegisterTextTest, StackListingGoesFromTheTopDownToX) {
  setStack("1", "2", "3", "4");
  char text[256];
  // REGISTER_T names the top of the listing, which runs down to X and has no line break after the
  // last entry.
  ASSERT_TRUE(copyStackRegistersToClipboardString(text, sizeof(text), REGISTER_T));
  EXPECT_STREQ(text, "T = 4.\nZ = 3.\nY = 2.\nX = 1.");
}

TEST_F(RegisterTextTest, AllRegistersEndAfterR00WithoutLocalsOrSums) {
  setReal(0, "7");
  setReal(REGISTER_W, "9");
  char text[8192];
  ASSERT_TRUE(copyAllRegistersToClipboardString(text, sizeof(text)));
  const std::string all = text;
  // rfind with position 0 can match only at the start, so this checks that the listing begins with
  // W.
  EXPECT_EQ(all.rfind("W = 9.\n", 0), 0u);
  EXPECT_NE(all.find("\nX = 0.\nR99 = 0.\n"), std::string::npos);
  const std::string end = "\nR00 = 7.";
  // Without this check, a text shorter than the expected end would make the unsigned subtraction
  // below wrap around.
  ASSERT_GE(all.size(), end.size());
  EXPECT_EQ(all.substr(all.size() - end.size()), end);
}

// A text that does not fit is refused whole, never cut.
TEST_F(RegisterTextTest, TextsThatDoNotFitAreRefused) {
  setString(REGISTER_X, "abcdef");
  // Six characters need seven bytes with the terminator. Six bytes are therefore refused and leave
  // an empty string, while seven are just enough.
  char text[6];
  EXPECT_FALSE(copyRegisterToClipboardString(REGISTER_X, text, sizeof(text), false));
  EXPECT_STREQ(text, "");
  char exact[7];
  EXPECT_TRUE(copyRegisterToClipboardString(REGISTER_X, exact, sizeof(exact), false));
  EXPECT_STREQ(exact, "abcdef");
  // A glyph of three UTF-8 bytes does not fit where its two bytes would.
  setString(REGISTER_X, STD_op_i);
  // Three bytes hold the two-byte glyph and its terminator, but the UTF-8 form needs four.
  char utf8[3];
  EXPECT_FALSE(copyRegisterToClipboardString(REGISTER_X, utf8, sizeof(utf8), false));
  EXPECT_TRUE(copyRegisterToClipboardString(REGISTER_X, utf8, sizeof(utf8), true));
  setLongInteger(REGISTER_X, std::string(900, '1').c_str());
  char small[900];
  EXPECT_FALSE(copyRegisterToClipboardString(REGISTER_X, small, sizeof(small), false));
  // The refusal must also release the memory of the long integer, so the count has to be back at
  // 0.
  EXPECT_EQ(gmpMemInBytes, 0u);
}

TEST_F(RegisterTextTest, LetteredRegisterNames) {
  EXPECT_EQ(letteredRegisterName(REGISTER_X), 'X');
  EXPECT_EQ(letteredRegisterName(REGISTER_K), 'K');
  EXPECT_EQ(letteredRegisterName(REGISTER_M), 'M');
  EXPECT_EQ(letteredRegisterName(REGISTER_W), 'W');
  // 99 is the numbered register R99, which has no letter, so the answer is a question mark.
  EXPECT_EQ(letteredRegisterName(99), '?');
}

}  // namespace
