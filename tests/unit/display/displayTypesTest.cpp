// Complex numbers, short and long integers, dates, times and matrices as
// display text.
//
// The expected texts are written by hand from the display rules: the
// parts of a complex number joined by the sign, the hair spaces and the
// unit; integer digits grouped from the right; dates in their three
// orders; times as hours, minutes, seconds and the fraction. Where a
// text is cut to a pixel width, the width is made from the widths of the
// expected texts in the font, so that exactly the expected text fits.
#include "support/calculatorFixture.h"
#include "support/dateTimeRegisters.h"
#include "support/registerValues.h"
#include "support/systemFlags.h"
#include "support/textBytes.h"

#include "core/entryState.h"
#include "core/temporaryInformation.h"
#include "settings/config.h"
#include "core/glyphNames.h"
#include "core/longIntegerRegisters.h"
#include "display/display.h"
#include "core/fonts.h"
#include "mathematics/dateTime.h"
#include "mathematics/shortIntegers.h"
#include "menus/softmenus.h"

#include <string>

namespace {

using registerValues::setLongInteger;
using registerValues::setShortIntegerWord;
using registerValues::setUnfilledMatrix;
using systemFlags::setFlag;
using textBytes::hex;

// The literal is a separate token, so FIL "4." gives the byte 1 followed by "4."; a \x escape
// written together with the digit would swallow it. In the expected complex texts the byte sits
// where a negative imaginary part had its own minus sign, since the joining "-" has already been
// written.
#define FIL   "\x01"
#define SP    STD_SPACE_PUNCTUATION
#define HAIR  STD_SPACE_HAIR
// The product mark and the base in front of an exponent while FLAG_MULTx is off. Cases with the
// flag on spell out STD_CROSS instead.
#define TEN   STD_DOT STD_SUB_10
#define ANGLE STD_SPACE_4_PER_EM STD_MEASURED_ANGLE STD_SPACE_4_PER_EM
#define BCD_SUFFIX STD_SUB_b STD_SUB_c STD_SUB_d

// Base of the fixtures here. The formatters under test read global settings and write into a
// caller's buffer, so a test sets globals, calls a formatter on text and compares the bytes. The
// settings are put back on both sides of each test because the globals outlive the fixture object.
class DisplayTypes : public CalculatorTest {
protected:
  // Shared output buffer of full scratch size. The functions that edit in place, strPrepend(),
  // addBaseNumber() and insertSepsIntoIntegerText(), lengthen the string here, so it needs room
  // beyond the input.
  char text[TMP_STR_LENGTH];

  // The base class goes first, so that the display settings chosen here are the ones left standing
  // when the test body starts.
  void SetUp() override {
    CalculatorTest::SetUp();
    restoreSettings();
  }

  void TearDown() override {
    restoreSettings();
  }

  // The common starting point that the expected texts assume. The display format, the grouping
  // widths and the separator items are not written here, so tests that count on them take what
  // resetDisplaySettings() leaves. A new test that changes another global must add it here, or the
  // change leaks into later tests.
  static void restoreSettings(void) {
    resetDisplaySettings();
    calcMode = CM_NORMAL;
    temporaryInformation = TI_NO_INFO;
    softmenuStackTop = 0;
    // The stack size, the significant digits and the input default are among the globals that the
    // L_CLASSIC cases change. Without these lines the classic grouping rule could carry over into
    // other tests.
    displayStack = 4;
    significantDigits = 34;
    Input_Default = ID_OMBRI;
    currentAngularMode = amDegree;
    setWordSize(64, SIM_2COMPL);
    // FLAG_DMY and FLAG_MDY are cleared in the same loop, which leaves FLAG_YMD, set just after,
    // as the one date order in force.
    for(int32_t flag : {FLAG_CPXj, FLAG_CPXMULT, FLAG_MULTx, FLAG_ENGOVR, FLAG_2TO10, FLAG_LEAD0, FLAG_LARGELI, FLAG_TDM24, FLAG_DMY, FLAG_MDY}) {
      _clearSystemFlag(flag);
    }
    _setSystemFlag(FLAG_YMD);
  }

  // The mask, the sign bit and the size must agree, so they are derived together. For 8 bits the
  // mask is 0xff and the sign bit 0x80. The argument must lie between 1 and 64, as other values
  // would give an undefined shift.
  static void setWordSize(uint8_t bits, uint8_t mode) {
    shortIntegerWordSize = bits;
    // Shifting a 64-bit value by 64 is undefined, so the full word gets its mask from ~0ULL and
    // the shift formula serves the smaller sizes.
    shortIntegerMask = bits == 64 ? ~0ULL : (1ULL << bits) - 1;
    shortIntegerSignBit = 1ULL << (bits - 1);
    shortIntegerMode = mode;
  }

  // The parts come as decimal text, so a case can state a value such as 1.005 without a binary
  // rounding error, and can give "-0", which is displayed differently from "0".
  static complex34_t complexOf(const char *re, const char *im) {
    complex34_t c;
    stringToReal34(&c.re, re, &ctxtReal34);
    stringToReal34(&c.im, im, &ctxtReal34);
    return c;
  }

  static int32_t width(const char *s, const font_t *font, bool leading, bool ending) {
    return stringWidth(s, font, leading, ending);
  }
};

// ---------------------------------------------------------------------------
// Complex numbers
// ---------------------------------------------------------------------------

enum : uint32_t {
  C_CPXJ    = 1u << 0,
  // Puts the unit in front of the imaginary digits with a product sign between them, as in 1+i·2,
  // where the default writes the unit at the end.
  C_CPXMULT = 1u << 1,
  C_MULTX   = 1u << 2,
  // Lowers the exponent limit from 6145 to 99. A part of 1e-200 then lies outside the displayable
  // range and appears as 0 with an almost-equal sign before the whole number.
  C_RNG99   = 1u << 3,
  C_FRONT   = 1u << 4,
};

// One row is a value, the settings it is shown with and two results. The parts re and im are
// rectangular even when polar is set: 3 and 4 then appear as magnitude 5.00 and angle 53.13 in
// degrees.
struct ComplexCase {
  const char *id;
  const char *re;
  const char *im;
  uint8_t     format;
  uint8_t     digits;
  uint32_t    settings;
  // With amNone a polar value takes its angle unit from currentAngularMode, which the fixture sets
  // to degrees.
  uint16_t    tagAngle;   // with polar
  bool        polar;
  const char *text;
  // The copy expected in displayValueX, without separators or unit glyphs. A rectangular value has
  // "i" between its parts even when the display uses j as the unit; a polar value has "j" there. A
  // negative second part keeps its own minus sign, as in "3.i-4.".
  const char *plain;
};

// The zero rows fix a rule that is easy to break. A real part of +0 is left out when the imaginary
// part is not zero, so 0+5i reads 5.i, while -0 is kept and 0+0i writes both parts. The plain copy
// keeps the zero in these rows. FIX 2 turns 1.005 into 1.01, so a half is rounded away from zero.
// An exponent brings its own hair space, which is why 1e-5 has one between the exponent and the
// plus sign.
const ComplexCase complexCases[] = {
  {"3-4i", "3", "-4", DF_ALL, 3, 0, amNone, false, "3." HAIR "-" FIL "4." HAIR HAIR STD_op_i, "3.i-4."},
  {"3+4i", "3", "4", DF_ALL, 3, 0, amNone, false, "3." HAIR "+4." HAIR HAIR STD_op_i, "3.i4."},
  {"+0+5i drops the real part", "0", "5", DF_ALL, 3, 0, amNone, false, "5." HAIR HAIR STD_op_i, "0.i5."},
  {"+0-5i keeps its own sign", "0", "-5", DF_ALL, 3, 0, amNone, false, "-5." HAIR HAIR STD_op_i, "0.i-5."},
  {"0+0i", "0", "0", DF_ALL, 3, 0, amNone, false, "0." HAIR "+0." HAIR HAIR STD_op_i, "0.i0."},
  {"-0+5i keeps the real part", "-0", "5", DF_ALL, 3, 0, amNone, false, "-0." HAIR "+5." HAIR HAIR STD_op_i, "-0.i5."},
  {"2+0i", "2", "0", DF_ALL, 3, 0, amNone, false, "2." HAIR "+0." HAIR HAIR STD_op_i, "2.i0."},
  {"unit j", "3", "-4", DF_ALL, 3, C_CPXJ, amNone, false, "3." HAIR "-" FIL "4." HAIR HAIR STD_op_j, "3.i-4."},
  {"j before the product", "1", "2", DF_ALL, 3, C_CPXJ | C_CPXMULT, amNone, false, "1." HAIR "+" STD_op_j STD_DOT "2.", "1.i2."},
  {"i before the cross", "1", "-2", DF_ALL, 3, C_CPXMULT | C_MULTX, amNone, false, "1." HAIR "-" STD_op_i STD_CROSS FIL "2.", "1.i-2."},
  {"front space on the real part", "3", "4", DF_ALL, 3, C_FRONT, amNone, false, " 3." HAIR "+4." HAIR HAIR STD_op_i, "3.i4."},
  {"FIX 2", "1.005", "-2.5", DF_FIX, 2, 0, amNone, false, "1.01" HAIR "-" FIL "2.50" HAIR HAIR STD_op_i, "1.01i-2.50"},
  {"an exponent ends with its own hair space", "1e-5", "2", DF_ALL, 3, 0, amNone, false,
   "1." TEN STD_SUP_MINUS STD_SUP_5 HAIR "+2." HAIR HAIR STD_op_i, "1.e-5i2."},
  {"negative imaginary part with an exponent", "1", "-2e-5", DF_ALL, 3, 0, amNone, false,
   "1." HAIR "-" FIL "2." TEN STD_SUP_MINUS STD_SUP_5 HAIR HAIR HAIR STD_op_i, "1.i-2.e-5"},
  {"almost-zero imaginary part", "5", "1e-200", DF_ALL, 3, C_RNG99, amNone, false,
   STD_ALMOST_EQUAL "5." HAIR "+" FIL FIL "0" HAIR HAIR STD_op_i, "5.i0"},
  {"almost-zero negative imaginary part", "5", "-1e-200", DF_ALL, 3, C_RNG99, amNone, false,
   STD_ALMOST_EQUAL "5." HAIR "-" FIL FIL FIL "0" HAIR HAIR STD_op_i, "5.i-0"},
  {"almost-zero real part keeps its mark", "1e-200", "5", DF_ALL, 3, C_RNG99, amNone, false,
   STD_ALMOST_EQUAL "0" HAIR "+5." HAIR HAIR STD_op_i, "0i5."},
  {"polar in the current mode (degrees)", "0", "1", DF_ALL, 3, 0, amNone, true, "1." ANGLE "90." STD_DEGREE, "1.j90."},
  {"polar 3+4i in FIX 2 degrees", "3", "4", DF_FIX, 2, 0, amDegree, true, "5.00" ANGLE "53.13" STD_DEGREE, "5.00j53.13"},
  {"polar 3-4i keeps the angle's sign", "3", "-4", DF_FIX, 2, 0, amDegree, true, "5.00" ANGLE "-53.13" STD_DEGREE, "5.00j-53.13"},
  {"polar in grads", "0", "-1", DF_ALL, 3, 0, amGrad, true, "1." ANGLE "-100." STD_SUP_BOLD_g, "1.j-100."},
  {"polar -1 in radians", "-1", "0", DF_FIX, 4, 0, amRadian, true, "1.000" SP "0" ANGLE "3.141" SP "6" STD_SUP_BOLD_r, "1.0000j3.1416"},
};

class DisplayComplex : public DisplayTypes, public testing::WithParamInterface<ComplexCase> {};

TEST_P(DisplayComplex, OneAttemptGivesTheTextAndThePlainCopy) {
  const ComplexCase &c = GetParam();
  displayFormat = c.format;
  displayFormatDigits = c.digits;
  setFlag(FLAG_CPXj, c.settings & C_CPXJ);
  setFlag(FLAG_CPXMULT, c.settings & C_CPXMULT);
  setFlag(FLAG_MULTx, c.settings & C_MULTX);
  // Assigned for each case in both directions, so the rows without C_RNG99 run with the wide limit
  // whatever was set before.
  exponentLimit = (c.settings & C_RNG99) ? 99 : 6145;
  const complex34_t value = complexOf(c.re, c.im);

  // The formatter is asked to keep the plain copy as well. The copy is emptied first, so that text
  // left by an earlier call cannot satisfy the check.
  updateDisplayValueX = true;
  displayValueX[0] = 0;
  complex34ToDisplayString2(&value, text, NUMBER_OF_DISPLAY_DIGITS, true, (c.settings & C_FRONT) != 0, c.tagAngle, c.polar, NOIRFRAC);
  EXPECT_EQ(hex(text), hex(c.text));
  EXPECT_EQ(std::string(displayValueX), c.plain);

  // The fitting form gives the same text when the width is ample.
  displayValueX[0] = 0;
  // A buffer of its own keeps the first result from passing for the second one.
  char fitted[TMP_STR_LENGTH];
  // The last three arguments come in a different order from complex34ToDisplayString2(): NOIRFRAC
  // stands before the angle tag and the polar choice here, and after them there.
  complex34ToDisplayString(&value, fitted, &numericFont, 2000, NUMBER_OF_DISPLAY_DIGITS, true, (c.settings & C_FRONT) != 0, NOIRFRAC, c.tagAngle,
                           c.polar);
  EXPECT_EQ(hex(fitted), hex(c.text));
  EXPECT_EQ(std::string(displayValueX), c.plain);
}

// GoogleTest accepts letters, digits and underscores in a parameter name and needs the names to be
// unique. Other characters of the id become underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DisplayComplex, testing::ValuesIn(complexCases), [](const testing::TestParamInfo<ComplexCase> &info) {
  std::string name;
  for(const char *p = info.param.id; *p != 0; p++) {
    // The cast is needed because isalnum() is undefined for a negative char, which a byte above
    // 0x7f can be.
    name += isalnum((unsigned char)*p) ? *p : '_';
  }
  // The index keeps the names apart: "3-4i" and "3+4i" both turn into 3_4i, and become 3_4i_0 and
  // 3_4i_1.
  return name + "_" + std::to_string(info.index);
});

// The value i lies a quarter turn from the real axis, so the same number reads 100 in grads and 90
// in degrees. Changing the mode between the calls shows that it is read when the text is formed.
TEST_F(DisplayTypes, ComplexPolarFollowsTheCurrentAngularModeForAnUntaggedAngle) {
  const complex34_t value = complexOf("0", "1");
  currentAngularMode = amGrad;
  complex34ToDisplayString2(&value, text, NUMBER_OF_DISPLAY_DIGITS, true, false, amNone, true, NOIRFRAC);
  EXPECT_EQ(hex(text), hex("1." ANGLE "100." STD_SUP_BOLD_g));
  currentAngularMode = amDegree;
  complex34ToDisplayString2(&value, text, NUMBER_OF_DISPLAY_DIGITS, true, false, amNone, true, NOIRFRAC);
  EXPECT_EQ(hex(text), hex("1." ANGLE "90." STD_DEGREE));
}

TEST_F(DisplayTypes, ComplexTooWideInSciTurnsIntoAllAndThenLosesDigitsDownToTwo) {
  const complex34_t value = complexOf("1.23456789", "9.87654321");
  displayFormat = DF_SCI;
  displayFormatDigits = 6;
  // No text fits one pixel, so the reduction runs to its end: both parts are left with two digits,
  // 1.2 and 9.9, and that text is returned although it is still too wide.
  complex34ToDisplayString(&value, text, &numericFont, 1, NUMBER_OF_DISPLAY_DIGITS, true, false, NOIRFRAC, amNone, false);
  EXPECT_EQ(hex(text), hex("1.2" HAIR "+9.9" HAIR HAIR STD_op_i));
  // The fitting tries other formats than the user's. The user's own format and digit count must be
  // back in place on return, or one wide number would change how the next ones are shown.
  EXPECT_EQ(displayFormat, DF_SCI);
  EXPECT_EQ(displayFormatDigits, 6);
}

TEST_F(DisplayTypes, ComplexTooWideInFixLowersTheDecimalsThenTheLineDigits) {
  // FIX 4 goes down to FIX 0; then the line holds fewer digits and the
  // format gets one digit fewer than the line: FIX 1 at 2 digits.
  const complex34_t value = complexOf("1.25", "2.5");
  displayFormat = DF_FIX;
  displayFormatDigits = 4;
  complex34ToDisplayString(&value, text, &numericFont, 1, NUMBER_OF_DISPLAY_DIGITS, true, false, NOIRFRAC, amNone, false);
  // One decimal is left. 1.25 becomes 1.3, as the half is rounded away from zero, and 2.5 is
  // unchanged.
  EXPECT_EQ(hex(text), hex("1.3" HAIR "+2.5" HAIR HAIR STD_op_i));
  EXPECT_EQ(displayFormat, DF_FIX);
  EXPECT_EQ(displayFormatDigits, 4);
}

TEST_F(DisplayTypes, ComplexFitsAWidthByDroppingDigitsInAll) {
  // In ALL the line loses one digit at a time until the 3-digit text, whose
  // width is the limit, fits; at 4 digits 1.2345 still reads 1.235.
  const complex34_t value = complexOf("1.2345", "6.789");
  const char *threeDigits = "1.23" HAIR "+6.79" HAIR HAIR STD_op_i;
  // The limit is inclusive: a text exactly as wide as the limit is accepted.
  complex34ToDisplayString(&value, text, &numericFont, (int16_t)width(threeDigits, &numericFont, true, true), NUMBER_OF_DISPLAY_DIGITS, true, false,
                           NOIRFRAC, amNone, false);
  EXPECT_EQ(hex(text), hex(threeDigits));
  // One pixel less than the three-digit text needs forces the next step, two digits: 1.2345 gives
  // 1.2 and 6.789 gives 6.8.
  complex34ToDisplayString(&value, text, &numericFont, (int16_t)(width(threeDigits, &numericFont, true, true) - 1), NUMBER_OF_DISPLAY_DIGITS, true,
                           false, NOIRFRAC, amNone, false);
  EXPECT_EQ(hex(text), hex("1.2" HAIR "+6.8" HAIR HAIR STD_op_i));
}

// With 34 digits each part can be longer than 100 bytes: the joined text
// holds both parts exactly as the real formatter writes them alone.
TEST_F(DisplayTypes, ComplexPartsOfThirtyFourDigitsStayWhole) {
  // These settings make each part as long as possible. The 34 integer digits form 17 pairs with 16
  // separators, and the 19 decimals add 9 more, on top of the digits and the radix mark.
  displayFormat = DF_FIX;
  displayFormatDigits = 19;
  grpGroupingLeft = 2;
  grpGroupingRight = 2;
  gapItemLeft = ITM_SPACE_PUNCTUATION;
  gapItemRight = ITM_SPACE_PUNCTUATION;
  const complex34_t value = complexOf("1234567890123456789012345678901234", "-9876543210987654321098765432109876");
  char re[TMP_STR_LENGTH], im[TMP_STR_LENGTH];
  // Each part is formatted alone first, so the expected joined text comes from the same number
  // formatter and does not depend on where it puts separators.
  real34ToDisplayString2(&value.re, re, 34, true, false, true, NOIRFRAC);
  real34ToDisplayString2(&value.im, im, 34, true, false, false, NOIRFRAC);
  // Guards the premise. If the settings stopped giving more than 100 bytes, the test would pass
  // without having tried long parts.
  ASSERT_GT(strlen(re), 100u);
  // The next step overwrites this byte, so it must be the sign and not a digit.
  ASSERT_EQ(im[0], '-');
  im[0] = '\x01';   // the sign moves in front of the imaginary part
  updateDisplayValueX = true;
  displayValueX[0] = 0;
  complex34ToDisplayString2(&value, text, 34, true, true, amNone, false, NOIRFRAC);
  updateDisplayValueX = false;
  // The joined text writes the minus sign after the hair space, and im now begins with the fill
  // byte that took the place of its sign.
  EXPECT_EQ(hex(text), hex(std::string(re) + HAIR "-" + im + HAIR HAIR STD_op_i));
  // The plain copy keeps its bound.
  EXPECT_EQ(std::string(displayValueX), std::string("1234567890123456789012345678901234.0000000000000000000i-9876543210987654321098765432109876.0000000000000000000")
                                            .substr(0, DISPLAY_VALUE_LEN - 1));
}

// The longest prefix accepted has 20 bytes. A null pointer, an empty string and 21 bytes leave the
// target as it was, which one comparison checks after the three calls. A refused prefix is dropped
// whole and not cut to length.
TEST_F(DisplayTypes, StrPrependInsertsShortPrefixesOnly) {
  strcpy(text, "abc");
  strPrepend(text, "xy");
  EXPECT_STREQ(text, "xyabc");
  strPrepend(text, nullptr);
  strPrepend(text, "");
  strPrepend(text, "123456789012345678901");  // 21 bytes
  EXPECT_STREQ(text, "xyabc");
  strPrepend(text, "12345678901234567890");  // 20 bytes
  EXPECT_STREQ(text, "12345678901234567890xyabc");
}

// ---------------------------------------------------------------------------
// Short integers
// ---------------------------------------------------------------------------

enum : uint32_t {
  // Fills the number up to the word size in bases 2, 4, 8 and 16. Other bases ignore it, so 5 in
  // base 10 stays "5".
  I_LEAD0   = 1u << 0,
  I_NOGROUP = 1u << 1,   // no integer separator item
};

// One row is a raw word with the settings that decide how it is read. The same bits 0xff mean -1
// in two's complement at 8 bits and 255 when unsigned.
struct ShortIntegerCase {
  const char *id;
  uint64_t    word;
  uint32_t    base;       // register tag
  // 0 keeps the base of the register tag, 1 selects the BCD form, and the values 10 and 16 used
  // here replace the tag's base.
  uint8_t     override_;  // baseOverride
  uint8_t     wordSize;
  uint8_t     mode;
  // Chooses plain digits or a complement taken over the digits shown. For 120 the tens' complement
  // is 1000 - 120 = 880 and the nines' complement 999 - 120 = 879.
  uint8_t     bcdSign;
  uint32_t    settings;
  const char *text;
};

// Bases 2, 4, 8 and 16 show the word's bits without a sign, so 0xff at 8 bits is 377 in base 8,
// while bases 3 and 10 show the signed value. In one's complement 0xfffe inverts to 1 and reads
// -1, and 0xffff reads -0. Sign and magnitude takes 0x85 as the sign bit and 5. The group width
// belongs to the base: four digits in base 2, two in 4 and 16, three in 8 and 10. Leading zeros
// fill a last partial digit too: 8 bits need three octal digits.
const ShortIntegerCase shortIntegerCases[] = {
  {"2compl ws8 FF base 10", 0xff, 10, 0, 8, SIM_2COMPL, BCDu, 0, "-1" STD_BASE_10},
  {"2compl ws8 FF base 16", 0xff, 16, 0, 8, SIM_2COMPL, BCDu, 0, "FF" STD_BASE_16},
  {"2compl ws8 80 base 10", 0x80, 10, 0, 8, SIM_2COMPL, BCDu, 0, "-128" STD_BASE_10},
  {"2compl ws8 7F base 10", 0x7f, 10, 0, 8, SIM_2COMPL, BCDu, 0, "127" STD_BASE_10},
  {"2compl ws8 FF base 8 no sign", 0xff, 8, 0, 8, SIM_2COMPL, BCDu, 0, "377" STD_BASE_8},
  {"1compl ws16 FFFE base 10", 0xfffe, 10, 0, 16, SIM_1COMPL, BCDu, 0, "-1" STD_BASE_10},
  {"1compl ws16 FFFF is -0", 0xffff, 10, 0, 16, SIM_1COMPL, BCDu, 0, "-0" STD_BASE_10},
  {"signmt ws8 85 base 10", 0x85, 10, 0, 8, SIM_SIGNMT, BCDu, 0, "-5" STD_BASE_10},
  {"unsign ws8 FF base 10", 0xff, 10, 0, 8, SIM_UNSIGN, BCDu, 0, "255" STD_BASE_10},
  {"unsign ws16 12345 grouped", 12345, 10, 0, 16, SIM_UNSIGN, BCDu, 0, "12" SP "345" STD_BASE_10},
  {"2compl ws64 -1234567 base 10", (uint64_t)-1234567, 10, 0, 64, SIM_2COMPL, BCDu, 0, "-1" SP "234" SP "567" STD_BASE_10},
  {"2compl ws64 -1234567 base 3", (uint64_t)-1234567, 3, 0, 64, SIM_2COMPL, BCDu, 0, "-2" SP "022" SP "201" SP "111" SP "201" STD_BASE_3},
  {"base 7", 100, 7, 0, 64, SIM_2COMPL, BCDu, 0, "202" STD_BASE_7},
  {"zero", 0, 10, 0, 64, SIM_2COMPL, BCDu, 0, "0" STD_BASE_10},
  {"base 2 in groups of four", 0xa5, 2, 0, 16, SIM_2COMPL, BCDu, 0, "1010" SP "0101" STD_BASE_2},
  {"base 2 ungrouped", 0xa5, 2, 0, 16, SIM_2COMPL, BCDu, I_NOGROUP, "10100101" STD_BASE_2},
  {"base 2 leading zeros ws10", 5, 2, 0, 10, SIM_2COMPL, BCDu, I_LEAD0, "00" SP "0000" SP "0101" STD_BASE_2},
  {"base 2 leading zeros of zero ws5", 0, 2, 0, 5, SIM_UNSIGN, BCDu, I_LEAD0, "0" SP "0000" STD_BASE_2},
  {"base 4 in pairs", 0xe4, 4, 0, 8, SIM_2COMPL, BCDu, 0, "32" SP "10" STD_BASE_4},
  {"base 8 in threes", 01234567, 8, 0, 64, SIM_2COMPL, BCDu, 0, "1" SP "234" SP "567" STD_BASE_8},
  {"base 8 leading zeros ws8", 1, 8, 0, 8, SIM_2COMPL, BCDu, I_LEAD0, "001" STD_BASE_8},
  {"base 16 in pairs", 0x12abc, 16, 0, 32, SIM_2COMPL, BCDu, 0, "1" SP "2A" SP "BC" STD_BASE_16},
  {"base 16 leading zeros ws12", 0x0a, 16, 0, 12, SIM_2COMPL, BCDu, I_LEAD0, "0" SP "0A" STD_BASE_16},
  {"leading zeros only in bases 2 4 8 16", 5, 10, 0, 16, SIM_2COMPL, BCDu, I_LEAD0, "5" STD_BASE_10},
  {"base override 16", 255, 10, 16, 16, SIM_2COMPL, BCDu, 0, "FF" STD_BASE_16},
  {"base override 10 signed", 0xff, 16, 10, 8, SIM_2COMPL, BCDu, 0, "-1" STD_BASE_10},
  {"BCD 1905 plain", 1905, 10, 1, 64, SIM_2COMPL, BCDu, 0,
   STD_BASE_1 "0001" SP STD_BASE_9 "1001" SP STD_SUB_o "0000" SP STD_BASE_5 "0101" BCD_SUFFIX},
  {"BCD 1905 ungrouped", 1905, 10, 1, 64, SIM_2COMPL, BCDu, I_NOGROUP,
   STD_BASE_1 "0001" STD_BASE_9 "1001" STD_SUB_o "0000" STD_BASE_5 "0101" BCD_SUFFIX},
  {"BCD 120 tens' complement", 120, 10, 1, 64, SIM_2COMPL, BCD10c, 0, STD_BASE_8 "1000" SP STD_BASE_8 "1000" SP STD_SUB_o "0000" BCD_SUFFIX},
  {"BCD 120 nines' complement", 120, 10, 1, 64, SIM_2COMPL, BCD9c, 0, STD_BASE_8 "1000" SP STD_BASE_7 "0111" SP STD_BASE_9 "1001" BCD_SUFFIX},
  {"BCD zero", 0, 10, 1, 64, SIM_2COMPL, BCDu, 0, STD_SUB_o "0000" BCD_SUFFIX},
  {"BCD zero nines' complement", 0, 10, 1, 64, SIM_2COMPL, BCD9c, 0, STD_BASE_9 "1001" BCD_SUFFIX},
  {"BCD negative shows the sign", 0xf9, 10, 1, 8, SIM_2COMPL, BCDu, 0, "-" STD_BASE_7 "0111" BCD_SUFFIX},
  {"BCD without labels above 99999999999", 100000000000ULL, 10, 1, 64, SIM_UNSIGN, BCDu, I_NOGROUP,
   "0001" "0000" "0000" "0000" "0000" "0000" "0000" "0000" "0000" "0000" "0000" "0000" BCD_SUFFIX},
};

class DisplayShortInteger : public DisplayTypes, public testing::WithParamInterface<ShortIntegerCase> {};

TEST_P(DisplayShortInteger, TextInTheStandardFont) {
  const ShortIntegerCase &c = GetParam();
  // The size and mode must be set before the call, because the formatter needs them to tell the
  // sign from the digits.
  setWordSize(c.wordSize, c.mode);
  bcdDisplaySign = c.bcdSign;
  setFlag(FLAG_LEAD0, c.settings & I_LEAD0);
  if(c.settings & I_NOGROUP) {
    gapItemLeft = 0;
  }
  setShortIntegerWord(REGISTER_X, c.word, c.base);
  // With false as the third argument the text is made for the standard font straight away. The
  // tests that pass true start from the larger numeric font.
  shortIntegerToDisplayString(REGISTER_X, text, false, c.override_);
  EXPECT_EQ(hex(text), hex(c.text));
  // The font is a second result, left in a global beside the text. Whoever draws the text needs
  // it, since the width was judged in that font.
  EXPECT_EQ(fontForShortInteger, &standardFont);
  // A row with a base the formatter does not know would still get a text in base ten, so the count
  // shows that no row took that way.
  EXPECT_EQ(bugScreenCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, DisplayShortInteger, testing::ValuesIn(shortIntegerCases), [](const testing::TestParamInfo<ShortIntegerCase> &info) {
  std::string name;
  for(const char *p = info.param.id; *p != 0; p++) {
    name += isalnum((unsigned char)*p) ? *p : '_';
  }
  return name + "_" + std::to_string(info.index);
});

TEST_F(DisplayTypes, ShortIntegerDigitGroupsNeedBothTheGroupingAndTheSeparatorItem) {
  setShortIntegerWord(REGISTER_X, 1234567, 10);
  // A zero width turns grouping off even though a separator item is set. The opposite half of the
  // rule, a width without an item, is covered by the I_NOGROUP rows.
  grpGroupingLeft = 0;
  shortIntegerToDisplayString(REGISTER_X, text, false, 0);
  EXPECT_EQ(hex(text), hex("1234567" STD_BASE_10));
  grpGroupingLeft = 4;  // the width of a base's groups does not follow the setting
  shortIntegerToDisplayString(REGISTER_X, text, false, 0);
  EXPECT_EQ(hex(text), hex("1" SP "234" SP "567" STD_BASE_10));
}

TEST_F(DisplayTypes, ShortIntegerFitsTheNumericFontWhenItCan) {
  setShortIntegerWord(REGISTER_X, 0xff, 16);
  shortIntegerToDisplayString(REGISTER_X, text, true, 0);
  EXPECT_EQ(hex(text), hex("FF" STD_BASE_16));
  EXPECT_EQ(fontForShortInteger, &numericFont);
}

TEST_F(DisplayTypes, ShortIntegerOfSixtyFourOnesEndsInTheStandardFontWithBinaryGlyphs) {
  // 64 ones in base 2 make sixteen groups with fifteen separators. This is too wide for ordinary
  // digits even in the standard font, so the narrow binary glyphs are the last form left.
  setShortIntegerWord(REGISTER_X, ~0ULL, 2);
  shortIntegerToDisplayString(REGISTER_X, text, true, 0);
  std::string expected;
  for(int group = 0; group < 16; group++) {
    if(group > 0) {
      expected += SP;
    }
    for(int bit = 0; bit < 4; bit++) {
      expected += STD_BINARY_ONE;
    }
  }
  expected += STD_BASE_2;
  EXPECT_EQ(hex(text), hex(expected));
  EXPECT_EQ(fontForShortInteger, &standardFont);
  // Each narrower form was tried because the one before was too wide.
  std::string plain;
  for(int group = 0; group < 16; group++) {
    plain += group > 0 ? SP "1111" : "1111";
  }
  plain += STD_BASE_2;
  // A text has to be narrower than 400 pixels to be accepted, so a width of exactly 400 already
  // counts as too wide.
  EXPECT_GE(width(plain.c_str(), &standardFont, false, false), 400);
}

TEST_F(DisplayTypes, ShortIntegerNumericFontWithNarrowDigitsWhenPlainDigitsAreTooWide) {
  // Find a decimal word that is too wide for the plain numeric digits but
  // fits with the narrow ones, and check that the narrow form is chosen.
  setWordSize(64, SIM_UNSIGN);
  // This is 2^64 - 1, the largest word, with twenty digits in base 10. It needs the unsigned mode
  // set above: in two's complement the same bits would read -1.
  setShortIntegerWord(REGISTER_X, 18446744073709551615ULL, 10);
  const char *plainText = "18" SP "446" SP "744" SP "073" SP "709" SP "551" SP "615" STD_BASE_10;
  const char *narrowText = STD_NUM_1_b STD_NUM_8_b SP STD_NUM_4_b STD_NUM_4_b STD_NUM_6_b SP STD_NUM_7_b STD_NUM_4_b STD_NUM_4_b SP STD_NUM_0_b
                           STD_NUM_7_b STD_NUM_3_b SP STD_NUM_7_b STD_NUM_0_b STD_NUM_9_b SP STD_NUM_5_b STD_NUM_5_b STD_NUM_1_b SP STD_NUM_6_b
                           STD_NUM_1_b STD_NUM_5_b STD_BASE_10;
  shortIntegerToDisplayString(REGISTER_X, text, true, 0);
  // The branches repeat the formatter's order of preference: plain numeric digits, then narrow
  // numeric digits, then the standard font. The font widths decide which one applies, so the test
  // holds even if a glyph changes its width.
  if(width(plainText, &numericFont, false, false) < 400) {
    EXPECT_EQ(hex(text), hex(plainText));
    EXPECT_EQ(fontForShortInteger, &numericFont);
  }
  else if(width(narrowText, &numericFont, false, false) < 400) {
    EXPECT_EQ(hex(text), hex(narrowText));
    EXPECT_EQ(fontForShortInteger, &numericFont);
  }
  else {
    EXPECT_EQ(fontForShortInteger, &standardFont);
  }
}

TEST_F(DisplayTypes, ShortIntegerTooWideForEveryFontBecomesAMessage) {
  // A one and 63 zeros in base 2: with the binary glyphs still 400 pixels
  // or more in the standard font.
  std::string binary;
  for(int group = 0; group < 16; group++) {
    // The separator goes in front of each group but the first, whose leading digit is the single
    // one of the word.
    binary += group == 0 ? STD_BINARY_ONE : SP STD_BINARY_ZERO;
    for(int bit = 1; bit < 4; bit++) {
      binary += STD_BINARY_ZERO;
    }
  }
  binary += STD_BASE_2;
  // The message appears only if the narrowest form fails too, so this premise is checked first.
  // The word of 64 ones passes with the same number of glyphs, so the zeros take up the room.
  ASSERT_GE(width(binary.c_str(), &standardFont, false, false), 400);
  setShortIntegerWord(REGISTER_X, 0x8000000000000000ULL, 2);
  shortIntegerToDisplayString(REGISTER_X, text, true, 0);
  // The digits are replaced completely, with no part of the number and no base mark left. The next
  // call starts directly in the standard font and reaches its own message.
  EXPECT_STREQ(text, "Integer data representation too wide!");
  shortIntegerToDisplayString(REGISTER_X, text, false, 0);
  EXPECT_STREQ(text, "Integer data representation to wide!");
  EXPECT_EQ(fontForShortInteger, &standardFont);
}

// Base 17 is not accepted. The formatter reports it and still produces a readable text, 42 in base
// ten, rather than leaving the buffer unset.
TEST_F(DisplayTypes, ShortIntegerWithAnUnexpectedBaseTagOpensTheBugScreenAndUsesBaseTen) {
  setShortIntegerWord(REGISTER_X, 42, 17);
  shortIntegerToDisplayString(REGISTER_X, text, false, 0);
  EXPECT_EQ(hex(text), hex("42" STD_BASE_10));
  EXPECT_EQ(bugScreenCount, 1);
  // Searching backwards from position 0 can match only at the start, so a result of 0 means that
  // the text begins with this message. Whatever follows it is left open.
  EXPECT_EQ(std::string(lastBugScreenText).rfind("In function shortIntegerToDisplayString:17 is an unexpected value for base!", 0), 0u);
}

// The mark is appended, so the buffer is refilled before each call. Bases 2, 12 and 16 have a
// glyph of their own, while 36 is put together from the subscript digits 3 and 6.
TEST_F(DisplayTypes, AddBaseNumberAppendsTheSubscriptOfTheBase) {
  strcpy(text, "7");
  addBaseNumber(text, 2);
  EXPECT_EQ(hex(text), hex("7" STD_BASE_2));
  strcpy(text, "7");
  addBaseNumber(text, 12);
  EXPECT_EQ(hex(text), hex("7" STD_BASE_12));
  strcpy(text, "7");
  addBaseNumber(text, 16);
  EXPECT_EQ(hex(text), hex("7" STD_BASE_16));
  strcpy(text, "7");
  addBaseNumber(text, 36);
  EXPECT_EQ(hex(text), hex("7" STD_SUB_3 STD_SUB_6));
}

TEST_F(DisplayTypes, LongIntegerInTheDisplayBase) {
  setLongInteger(REGISTER_X, "255");
  // Zero means that no display base is chosen, and the result is an empty string instead of the
  // number in base ten.
  dispBase = 0;
  longIntegerToHexDisplayString(REGISTER_X, text, true, 0, 390);
  EXPECT_STREQ(text, "");

  dispBase = 16;
  longIntegerToHexDisplayString(REGISTER_X, text, false, 2, 390);
  EXPECT_EQ(hex(text), hex("FF" STD_BASE_16));
  EXPECT_EQ(fontForShortInteger, &numericFont);

  // A long integer has no word size, so a negative value is written as a sign and its magnitude,
  // not as a complement.
  setLongInteger(REGISTER_X, "-255");
  dispBase = 2;
  longIntegerToHexDisplayString(REGISTER_X, text, true, 0, 390);
  EXPECT_EQ(hex(text), hex("-11111111" STD_BASE_2));

  setLongInteger(REGISTER_X, "0");
  dispBase = 8;
  // A font that this short text should not end with is stored first, so the check below proves
  // that the call picks the font itself and does not keep the previous one.
  fontForShortInteger = &tinyFont;
  longIntegerToHexDisplayString(REGISTER_X, text, true, 0, 390);
  EXPECT_EQ(hex(text), hex("0" STD_BASE_8));
  EXPECT_EQ(fontForShortInteger, &numericFont);
}

TEST_F(DisplayTypes, LongIntegerInTheDisplayBaseShrinksItsFontAndCutsAVeryLongText) {
  // 2^1000 in base 2: a 1 and 1000 zeros, far beyond four line widths in the
  // tiny font: cut after 256 bytes.
  std::string power = "1";
  longInteger_t n;
  // A long integer must be initialised before use and freed afterwards. The register is still read
  // after n is freed, so it has to hold its own copy of the value.
  longIntegerInit(n);
  longInteger2Pow(1000, n);
  convertLongIntegerToLongIntegerRegister(n, REGISTER_X);
  longIntegerFree(n);
  dispBase = 2;
  longIntegerToHexDisplayString(REGISTER_X, text, true, 0, 390);
  // The 256 bytes kept are the leading 1 and 255 zeros. The ellipsis and the base mark come after
  // the cut, so the base stays readable on a shortened number.
  std::string expected = "1" + std::string(255, '0') + STD_ELLIPSIS STD_BASE_2;
  EXPECT_EQ(hex(text), hex(expected));
  EXPECT_EQ(fontForShortInteger, &tinyFont);

  // 2^64 in base 16: 17 digits, wider than the numeric line with its label.
  longIntegerInit(n);
  longInteger2Pow(64, n);
  convertLongIntegerToLongIntegerRegister(n, REGISTER_X);
  longIntegerFree(n);
  dispBase = 16;
  const char *digits = "10000000000000000";
  const char *label = "  X:\xa1%: ";
  // The room needed is the digits, two subscript zeros for the base mark in the numeric font, and
  // the register label in the standard font. The label counts because it shares the line with the
  // number.
  const int32_t numericNeed = width(digits, &numericFont, false, false) + width(STD_SUB_0 STD_SUB_0, &numericFont, false, false)
                            + width(label, &standardFont, false, false);
  longIntegerToHexDisplayString(REGISTER_X, text, true, 0, numericNeed);
  EXPECT_EQ(hex(text), hex(std::string(digits) + STD_BASE_16));
  EXPECT_EQ(fontForShortInteger, &numericFont);
  // One pixel less moves the number to the next smaller font. The exact need was accepted just
  // before, so the two calls pin the limit from both sides.
  longIntegerToHexDisplayString(REGISTER_X, text, true, 0, numericNeed - 1);
  EXPECT_EQ(fontForShortInteger, &standardFont);
}

// ---------------------------------------------------------------------------
// Long integers
// ---------------------------------------------------------------------------

enum : uint32_t {
  L_COMMA  = 1u << 0,   // integer separator ','
  L_GAP0   = 1u << 1,   // no integer separator item
  L_GR1_4  = 1u << 2,   // lowest group of 4
  L_OVFL1  = 1u << 3,   // IPGRP1x 1
  L_GRP0   = 1u << 4,   // no grouping
  L_CLASSIC = 1u << 5,  // the classic display
};

struct SeparatorCase {
  const char *id;
  const char *input;
  uint32_t    settings;
  const char *text;
};

// The overflow setting lets a number exceed the lowest group by one digit if that digit is no more
// than 1: 1234 stays whole, 2345 is split, and 12345 is two digits over. A lowest group of 4 is
// honoured up to 19 characters; at 20, or at 10 in the classic display, the ordinary group of
// three returns.
const SeparatorCase separatorCases[] = {
  {"commas", "1234567", L_COMMA, "1,234,567"},
  {"punctuation spaces", "1234567", 0, "1" SP "234" SP "567"},
  {"lowest group of four", "1234567", L_COMMA | L_GR1_4, "123,4567"},
  {"short number", "123", L_COMMA, "123"},
  {"four digits", "1234", L_COMMA, "1,234"},
  {"no separator after the sign", "-123456", L_COMMA, "-123,456"},
  {"sign and one group", "-123", L_COMMA, "-123"},
  {"overflow keeps 1234 whole", "1234", L_COMMA | L_OVFL1, "1234"},
  {"overflow does not keep 2345", "2345", L_COMMA | L_OVFL1, "2,345"},
  {"overflow only at one digit more", "12345", L_COMMA | L_OVFL1, "12,345"},
  {"twenty characters use the ordinary lowest group", "12345678901234567890", L_COMMA | L_GR1_4, "12,345,678,901,234,567,890"},
  {"nineteen characters keep the lowest group", "1234567890123456789", L_COMMA | L_GR1_4, "123,456,789,012,345,6789"},
  {"classic display from ten characters", "1234567890", L_COMMA | L_GR1_4 | L_CLASSIC, "1,234,567,890"},
  {"no separator item", "1234567", L_GAP0, "1234567"},
  {"no grouping", "1234567", L_GRP0, "1234567"},
};

class DisplaySeparators : public DisplayTypes, public testing::WithParamInterface<SeparatorCase> {};

// Works on top of the fixture's restored settings and changes just what the bits name. The steps
// run in order, so L_GAP0 would win over L_COMMA if a row used both.
void applyLongIntegerSettings(uint32_t s) {
  if(s & L_COMMA) {
    gapItemLeft = ITM_COMMA;
  }
  if(s & L_GAP0) {
    gapItemLeft = 0;
  }
  if(s & L_GR1_4) {
    grpGroupingGr1Left = 4;
  }
  if(s & L_OVFL1) {
    grpGroupingGr1LeftOverflow = 1;
  }
  if(s & L_GRP0) {
    grpGroupingLeft = 0;
  }
  // The classic display has no switch of its own here. It is these four settings taken together,
  // so a row that tests it needs the whole set.
  if(s & L_CLASSIC) {
    significantDigits = 10;
    displayStack = 1;
    exponentLimit = 99;
    Input_Default = ID_DP;
  }
}

TEST_P(DisplaySeparators, InsertsTheIntegerSeparators) {
  const SeparatorCase &c = GetParam();
  applyLongIntegerSettings(c.settings);
  strcpy(text, c.input);
  // The separators are inserted in place, so the text grows inside the buffer and the function
  // needs a buffer larger than the input.
  insertSepsIntoIntegerText(text);
  EXPECT_EQ(hex(text), hex(c.text));
}

INSTANTIATE_TEST_SUITE_P(Cases, DisplaySeparators, testing::ValuesIn(separatorCases), [](const testing::TestParamInfo<SeparatorCase> &info) {
  std::string name;
  for(const char *p = info.param.id; *p != 0; p++) {
    name += isalnum((unsigned char)*p) ? *p : '_';
  }
  return name + "_" + std::to_string(info.index);
});

TEST_F(DisplayTypes, LongIntegerToAllocatedStringWritesThePlainDigits) {
  longInteger_t n;
  longIntegerInit(n);
  // The values cover zero, a sign, the step from two to three digits at 99 and 100, and a number
  // too large for 64 bits.
  struct {
    const char *value;
    const char *text;
  } cases[] = {{"0", "0"}, {"-12", "-12"}, {"99", "99"}, {"100", "100"}, {"-1000000000000000000000", "-1000000000000000000000"}};
  for(const auto &c : cases) {
    stringToLongInteger(c.value, 10, n);
    char buffer[40];
    // The size passed is exactly the text plus its terminator, so a size estimate even one byte
    // too high would be reported as a bug.
    longIntegerToAllocatedString(n, buffer, (int32_t)strlen(c.text) + 1);
    EXPECT_STREQ(buffer, c.text);
  }
  EXPECT_EQ(bugScreenCount, 0);

  stringToLongInteger("-12", 10, n);
  char small[3];
  // "-12" needs four bytes with its terminator and gets three. The result is a short valid string,
  // "-" for a negative value and "0" for the positive 123 further down, so the buffer is never
  // left unterminated.
  longIntegerToAllocatedString(n, small, 3);
  EXPECT_STREQ(small, "-");
  EXPECT_EQ(bugScreenCount, 1);
  EXPECT_EQ(std::string(lastBugScreenText)
                .rfind("In function longIntegerToAllocatedString: the string str (3 bytes) is too small to hold the base 10 representation of lgInt, 4 are "
                       "needed!",
                       0),
            0u);

  stringToLongInteger("123", 10, n);
  longIntegerToAllocatedString(n, small, 3);
  EXPECT_STREQ(small, "0");
  longIntegerFree(n);
}

// Adds two helpers for tests that depend on the width: one formats a decimal text through register
// X, the other works out the width at which an expected text just fits.
class DisplayLongInteger : public DisplayTypes {
protected:
  // The text of the long integer in decimal, at max_Width pixels.
  std::string show(const char *decimal, int32_t maxWidth, int16_t maxExp = 50, bool allowLarge = false) {
    // The result is already in hex form, so callers must compare it with hex() of the expected
    // text. The plain copy in displayValueX is a side effect that they check separately.
    setLongInteger(REGISTER_X, decimal);
    longIntegerRegisterToDisplayString(REGISTER_X, text, TMP_STR_LENGTH, (int16_t)maxWidth, maxExp, allowLarge);
    return hex(text);
  }

  // The width in which exactly mantissa and exponent fit, for a value that
  // is not negative.
  static int32_t fitting(const char *mantissa, const char *exponent, const font_t *font = &standardFont) {
    // Mantissa and exponent are measured apart, as the formatter adds them. The 8 pixels are the
    // room a non-negative value gives up, so callers with a negative value take them off again.
    return width(mantissa, font, false, true) + width(exponent, font, true, false) + 8;
  }
};

TEST_F(DisplayLongInteger, AWholeIntegerIsGrouped) {
  updateDisplayValueX = true;
  EXPECT_EQ(show("1234567", 400), hex("1" SP "234" SP "567"));
  EXPECT_STREQ(displayValueX, "1234567");
  EXPECT_EQ(show("-1234567", 400), hex("-1" SP "234" SP "567"));
  EXPECT_STREQ(displayValueX, "-1234567");
  EXPECT_EQ(show("0", 400), hex("0"));
  gapItemLeft = ITM_COMMA;
  EXPECT_EQ(show("1234567", 400), hex("1,234,567"));
}

TEST_F(DisplayLongInteger, ANonNegativeValueHasEightPixelsLessRoom) {
  const char *full = "1" SP "234" SP "567";
  const int32_t w = width(full, &standardFont, false, false);
  // With 8 pixels to spare the number is shown whole, and with 7 it is not. The negative number
  // below is accepted at exactly its own width.
  EXPECT_EQ(show("1234567", w + 8), hex(full));
  EXPECT_NE(show("1234567", w + 7), hex(full));
  const char *negative = "-1" SP "234" SP "567";
  EXPECT_EQ(show("-1234567", width(negative, &standardFont, false, false)), hex(negative));
}

TEST_F(DisplayLongInteger, ATooWideIntegerIsCutToWholeGroupsWithThePowerOfTen) {
  // 60 digits; the pre-division keeps 48 of them (12 removed), and the cut
  // leaves 12 digits: exponent 48.
  const char *sixty = "123456789012345678901234567890123456789012345678901234567890";
  const char *mantissa = "123" SP "456" SP "789" SP "012";
  const char *exponent = TEN STD_SUP_4 STD_SUP_8 HAIR;
  updateDisplayValueX = true;
  EXPECT_EQ(show(sixty, fitting(mantissa, exponent)), hex(std::string(mantissa) + exponent));
  // The exponent counts the digits taken away: 60 - 12 = 48. With one group less it becomes 60 - 9
  // = 51.
  EXPECT_STREQ(displayValueX, "123456789012e48");
  // Three groups when a pixel is missing.
  EXPECT_EQ(show(sixty, fitting(mantissa, exponent) - 1), hex("123" SP "456" SP "789" TEN STD_SUP_5 STD_SUP_1 HAIR));
  EXPECT_STREQ(displayValueX, "123456789e51");
  // The multiplication sign follows FLAG_MULTx.
  _setSystemFlag(FLAG_MULTx);
  const char *crossExponent = STD_CROSS STD_SUB_10 STD_SUP_4 STD_SUP_8 HAIR;
  // The cross may be wider or narrower than the dot, so the limit is worked out again from the new
  // exponent text.
  EXPECT_EQ(show(sixty, fitting(mantissa, crossExponent)), hex(std::string(mantissa) + crossExponent));
}

TEST_F(DisplayLongInteger, TheCutIsRoundedUpByAFirstRemovedDigitOfFiveOrMore) {
  const char *mantissa = "123" SP "456" SP "789" SP "013";
  const char *exponent = TEN STD_SUP_4 STD_SUP_8 HAIR;
  updateDisplayValueX = true;
  // The cut falls after 123456789012 and the first removed digit is 5, so the last group goes from
  // 012 to 013.
  EXPECT_EQ(show("123456789012500000000000000000000000000000000000000000000000", fitting(mantissa, exponent)), hex(std::string(mantissa) + exponent));
  EXPECT_STREQ(displayValueX, "123456789013e48");
  // 4 is rounded down.
  const char *down = "123" SP "456" SP "789" SP "012";
  // Just the first removed digit decides. The nines after the 4 do not carry into it, so 4999...
  // is still rounded down.
  EXPECT_EQ(show("123456789012499999999999999999999999999999999999999999999999", fitting(down, exponent)), hex(std::string(down) + exponent));
  // A negative value keeps its sign.
  const char *negative = "-123" SP "456" SP "789" SP "013";
  EXPECT_EQ(show("-123456789012500000000000000000000000000000000000000000000000", fitting(negative, exponent) - 8), hex(std::string(negative) + exponent));
  EXPECT_STREQ(displayValueX, "-123456789013e48");
}

TEST_F(DisplayLongInteger, ACarryOutOfTheNinesMakesAOneWithGroupsOfZeros) {
  const char *mantissa = "1" SP "000" SP "000";
  const char *exponent = TEN STD_SUP_6 HAIR;
  updateDisplayValueX = true;
  // The six digits kept are 999999, and rounding makes them 1000000. The exponent stays 6, since
  // the value is still 10^12 and the extra digit is in the mantissa.
  EXPECT_EQ(show("999999999999", fitting(mantissa, exponent)), hex(std::string(mantissa) + exponent));
  EXPECT_STREQ(displayValueX, "1000000e6");
  // When the carry makes the text too wide, one more group goes.
  const char *nines = "999" SP "999";
  // The width is enough for 999 999 but not for the rounded 1 000 000. Dropping one more group
  // gives 1 000 with exponent 9, the same value, so the width must be checked again after the
  // carry.
  EXPECT_EQ(show("999999999999", fitting(nines, exponent)), hex("1" SP "000" TEN STD_SUP_9 HAIR));
  EXPECT_STREQ(displayValueX, "1000e9");
}

TEST_F(DisplayLongInteger, WithoutASeparatorItemSingleDigitsAreCut) {
  gapItemLeft = 0;
  const char *exponent = TEN STD_SUP_8 HAIR;
  // Without separators the cut can stop at any digit. Of thirteen digits five are left and eight
  // go into the exponent; the sixth digit is 6 here and rounds up, and is 4 in the next line and
  // does not.
  EXPECT_EQ(show("1234567890123", fitting("12346", exponent)), hex("12346" TEN STD_SUP_8 HAIR));
  EXPECT_EQ(show("1234547890123", fitting("12345", exponent)), hex("12345" TEN STD_SUP_8 HAIR));
}

TEST_F(DisplayLongInteger, TheNumericFontIsUsedForLargeIntegersWhenAllowedAndAsked) {
  const char *mantissa = "123" SP "456";
  const char *exponent = TEN STD_SUP_6 HAIR;
  const int32_t numericWidth = fitting(mantissa, exponent, &numericFont);
  // Without the flag the standard font is measured: more digits fit.
  EXPECT_NE(show("123456489012", numericWidth, 50, true), hex(std::string(mantissa) + exponent));
  _setSystemFlag(FLAG_LARGELI);
  EXPECT_EQ(show("123456489012", numericWidth, 50, true), hex(std::string(mantissa) + exponent));
  EXPECT_NE(show("123456489012", numericWidth, 50, false), hex(std::string(mantissa) + exponent));
}

TEST_F(DisplayLongInteger, ThePreDivisionShowsTheRemovedDigitsAsAPowerOfTen) {
  // 10^70 has 233 bits: an estimate of 72 digits against a limit of 48,
  // so 24 digits are divided away before the text is formed; in an ample
  // width the text is 10^46 with the power of ten 24.
  std::string power = "1" + std::string(70, '0');
  // The mantissa is 10 followed by 15 groups of zeros, 47 digits in all or 10^46. With the
  // exponent 24 this is again 10^70.
  std::string mantissa = "10";
  for(int group = 0; group < 15; group++) {
    mantissa += SP "000";
  }
  const std::string expected = mantissa + TEN STD_SUP_2 STD_SUP_4 HAIR;
  EXPECT_EQ(show(power.c_str(), 10000), hex(expected));
}

TEST_F(DisplayLongInteger, RealSciFormOfAWorkingReal) {
  // The digits column is the number of decimals at most: 123456789 with 47 is not padded with
  // zeros. 9.96 with one decimal is rounded to 10.0, so the point moves and the text is 1.0 with
  // exponent 1. An exponent of 0 is left out, as 2.5 shows, which reads "3.".
  struct {
    const char *value;
    int16_t     digits;
    const char *text;
    const char *plain;
  } cases[] = {
    {"123456789", 47, "1.234" SP "567" SP "89" TEN STD_SUP_8 HAIR, "1.23456789e8"},
    {"123456789", 3, "1.235" TEN STD_SUP_8 HAIR, "1.235e8"},
    {"9.96", 1, "1.0" TEN STD_SUP_1 HAIR, "1.0e1"},
    {"2.5", 0, "3.", "3."},
    {"-0.00125", 5, "-1.25" TEN STD_SUP_MINUS STD_SUP_3 HAIR, "-1.25e-3"},
    {"0", 5, "0.", "0."},
  };
  for(const auto &c : cases) {
    real_t x;
    stringToReal(&x, c.value, &ctxtReal75);
    // Work space for the digits, given by the caller together with its size. 80 bytes leave room
    // for the largest request here, 47 decimals.
    uint8_t bcd[80];
    updateDisplayValueX = true;
    displayValueX[0] = 0;
    realSCIToDisplayString(&x, text, c.digits, false, bcd, (int16_t)sizeof(bcd));
    EXPECT_EQ(hex(text), hex(c.text)) << c.value;
    EXPECT_STREQ(displayValueX, c.plain) << c.value;
  }
}

TEST_F(DisplayLongInteger, AsARealNumber) {
  setLongInteger(REGISTER_X, "12345678901234567890123");
  // With false as the last argument the radix mark stays after a whole number, and with true it is
  // dropped. Decimals that the format asks for are kept in both cases, as FIX 2 shows below.
  longIntegerRegisterToRealDisplayString(REGISTER_X, text, TMP_STR_LENGTH, 400, 0, false);
  EXPECT_EQ(hex(text), hex("12" SP "345" SP "678" SP "901" SP "234" SP "567" SP "890" SP "123."));
  longIntegerRegisterToRealDisplayString(REGISTER_X, text, TMP_STR_LENGTH, 400, 0, true);
  EXPECT_EQ(hex(text), hex("12" SP "345" SP "678" SP "901" SP "234" SP "567" SP "890" SP "123"));

  // Below the minimum the plain decimal text stays.
  setLongInteger(REGISTER_X, "-5");
  longIntegerRegisterToRealDisplayString(REGISTER_X, text, TMP_STR_LENGTH, 400, 10, true);
  EXPECT_STREQ(text, "-5");
  longIntegerRegisterToRealDisplayString(REGISTER_X, text, TMP_STR_LENGTH, 400, 5, true);
  EXPECT_STREQ(text, "-5");

  setLongInteger(REGISTER_X, "1234");
  displayFormat = DF_FIX;
  displayFormatDigits = 2;
  longIntegerRegisterToRealDisplayString(REGISTER_X, text, TMP_STR_LENGTH, 400, 0, true);
  EXPECT_EQ(hex(text), hex("1" SP "234.00"));

  // ALL with 20 digits or more: up to 48 digits in the scientific form,
  // fewer while too wide.
  displayFormat = DF_ALL;
  displayFormatDigits = 20;
  setLongInteger(REGISTER_X, "1234567890123456789012345678901234567890123456789");
  // The number has 49 digits and 48 are shown, so the last two, 8 and 9, become 9. The exponent is
  // 48 because one digit stands before the point.
  const char *sci48 = "1.234" SP "567" SP "890" SP "123" SP "456" SP "789" SP "012" SP "345" SP "678" SP "901" SP "234" SP "567" SP "890" SP "123"
                      SP "456" SP "79" TEN STD_SUP_4 STD_SUP_8 HAIR;
  longIntegerRegisterToRealDisplayString(REGISTER_X, text, TMP_STR_LENGTH, 2000, 0, false);
  EXPECT_EQ(hex(text), hex(sci48));
  const char *sci5 = "1.234" SP "57" TEN STD_SUP_4 STD_SUP_8 HAIR;
  // The width leaves room for five decimals, and 1.234567... is rounded to 1.23457.
  longIntegerRegisterToRealDisplayString(REGISTER_X, text, TMP_STR_LENGTH, (int16_t)width(sci5, &standardFont, true, true), 0, false);
  EXPECT_EQ(hex(text), hex(sci5));
}

// ---------------------------------------------------------------------------
// Dates and times
// ---------------------------------------------------------------------------

struct DateCase {
  int32_t     year, month, day;
  int32_t     orderFlag;
  const char *text;
};

// The year is filled up to four digits without counting the sign, so 33 gives 0033 and -44 gives
// -0044. A longer year is written in full.
const DateCase dateCases[] = {
  {2024, 3, 5, FLAG_DMY, "05.03.2024"},
  {2024, 3, 5, FLAG_MDY, "03/05/2024"},
  {2024, 3, 5, FLAG_YMD, "2024-03-05"},
  {-44, 3, 15, FLAG_YMD, "-0044-03-15"},
  {-44, 3, 15, FLAG_DMY, "15.03.-0044"},
  {-44, 3, 15, FLAG_MDY, "03/15/-0044"},
  {33, 12, 31, FLAG_YMD, "0033-12-31"},
  {0, 1, 1, FLAG_YMD, "0000-01-01"},
  {123456, 11, 30, FLAG_DMY, "30.11.123456"},
};

TEST_F(DisplayTypes, DatesInTheThreeOrders) {
  for(const DateCase &c : dateCases) {
    // The three order flags are separate bits, so the others are cleared before one is set;
    // otherwise the result would depend on which flag is looked at first.
    _clearSystemFlag(FLAG_YMD);
    _clearSystemFlag(FLAG_DMY);
    _clearSystemFlag(FLAG_MDY);
    _setSystemFlag(c.orderFlag);
    setDate(REGISTER_X, c.year, c.month, c.day);
    dateToDisplayString(REGISTER_X, text);
    EXPECT_STREQ(text, c.text) << c.year << "-" << c.month << "-" << c.day;
  }
  // Without an order flag the year comes first.
  _clearSystemFlag(FLAG_YMD);
  _clearSystemFlag(FLAG_DMY);
  _clearSystemFlag(FLAG_MDY);
  setDate(REGISTER_X, 2024, 3, 5);
  dateToDisplayString(REGISTER_X, text);
  EXPECT_STREQ(text, "2024-03-05");
}

enum : uint32_t {
  T_24H    = 1u << 0,
  // Shows the digits the value has, whatever timeDisplayFormatDigits says, and without rounding.
  T_IGNORE = 1u << 1,
  T_COMMA  = 1u << 2,   // radix ',' and integer separator ','
  T_NOGRP  = 1u << 3,   // no fraction grouping
};

struct TimeCase {
  const char *id;
  const char *seconds;
  // 1 stops at hours, 2 at minutes and 3 at seconds; from 4 on there are tdisp - 3 decimals, so 9
  // gives six. 0 sets no fixed length.
  uint8_t     tdisp;
  uint32_t    settings;
  const char *text;
};

// 47107.25 seconds are 13 hours, 5 minutes and 7.25 seconds, shown as 1:05:07.25p.m. The first
// character is the sign's place, a space when not negative. Fixed lengths truncate: 119.999 stays
// 1:59 at length 3. With length 0 the value is rounded, so 3599.99... becomes a full hour. In that
// mode hours from 100 on leave whole seconds, and 360000.7 ends in 01. Thirty hours and negative
// times get no a.m. or p.m., even without the 24-hour flag.
const TimeCase timeCases[] = {
  {"afternoon", "47107.25", 0, 0, " 1:05:07.25p.m."},
  {"24-hour", "47107.25", 0, T_24H, " 13:05:07.25"},
  {"half past midnight", "1800", 0, 0, " 12:30:00a.m."},
  {"noon", "43200", 0, 0, " 12:00:00p.m."},
  {"just before noon", "43199", 0, 0, " 11:59:59a.m."},
  {"TDISP 2 truncates to minutes", "7199.9", 2, T_24H, " 1:59"},
  {"TDISP 1 in the twelve-hour form", "50400", 1, 0, " 2:00p.m."},
  {"TDISP 3 truncates to seconds", "119.999", 3, T_24H, " 0:01:59"},
  {"TDISP 3 twelve-hour", "119.999", 3, 0, " 12:01:59a.m."},
  {"TDISP 4 one truncated decimal", "3661.56789", 4, T_24H, " 1:01:01.5"},
  {"TDISP 6 keeps trailing zeros", "1.5", 6, T_24H, " 0:00:01.500"},
  {"TDISP 9 six decimals", "1.1234567", 9, T_24H, " 0:00:01.123" SP "456"},
  {"TDISP 0 rounds up to the hour", "3599.9999999999999999", 0, 0, " 1:00:00a.m."},
  {"TDISP 0 fifteen decimals in the 24-hour form", "1.12345678901234567", 0, T_24H, " 0:00:01.123" SP "456" SP "789" SP "012" SP "346"},
  {"TDISP 0 thirteen decimals in the twelve-hour form", "1.12345678901234567", 0, 0, " 12:00:01.123" SP "456" SP "789" SP "012" SP "3a.m."},
  {"TDISP 0 whole seconds from 100 hours on", "360000.7", 0, 0, " 100:00:01"},
  {"thirty hours stay", "108000", 0, 0, " 30:00:00"},
  {"minus one hour", "-3600", 0, 0, "-1:00:00"},
  {"negative fraction", "-0.5", 0, T_24H, "-0:00:00.5"},
  {"grouped hours", "4444441200", 0, T_24H, " 1" SP "234" SP "567:00:00"},
  {"comma radix and separator", "4444441200.25", 0, T_24H | T_COMMA | T_IGNORE, " 1,234,567:00:00,25"},
  {"whole seconds with large hours", "4444441200.25", 0, T_24H | T_COMMA, " 1,234,567:00:00"},
  {"comma radix", "1.25", 0, T_24H | T_COMMA, " 0:00:01,25"},
  {"ungrouped fraction", "1.1234567", 0, T_24H | T_NOGRP, " 0:00:01.1234567"},
  {"every digit ignoring TDISP", "3661.123456789", 3, T_24H | T_IGNORE, " 1:01:01.123" SP "456" SP "789"},
  {"ignoring TDISP does not round", "3599.9999999999999999", 0, T_IGNORE, " 12:59:59.999" SP "999" SP "999" SP "999" SP "999" SP "9a.m."},
};

class DisplayTime : public DisplayTypes, public testing::WithParamInterface<TimeCase> {};

TEST_P(DisplayTime, HoursMinutesSecondsAndTheFraction) {
  const TimeCase &c = GetParam();
  timeDisplayFormatDigits = c.tdisp;
  setFlag(FLAG_TDM24, c.settings & T_24H);
  // A row with T_COMMA uses the same character for both jobs: in 1,234,567:00:00,25 the last comma
  // is the radix mark and the earlier ones separate the hours.
  if(c.settings & T_COMMA) {
    gapItemRadix = ITM_COMMA;
    gapItemLeft = ITM_COMMA;
  }
  if(c.settings & T_NOGRP) {
    grpGroupingRight = 0;
  }
  setTime(REGISTER_X, c.seconds);
  timeToDisplayString(REGISTER_X, text, (c.settings & T_IGNORE) != 0);
  EXPECT_EQ(hex(text), hex(c.text));
}

INSTANTIATE_TEST_SUITE_P(Cases, DisplayTime, testing::ValuesIn(timeCases), [](const testing::TestParamInfo<TimeCase> &info) {
  std::string name;
  for(const char *p = info.param.id; *p != 0; p++) {
    name += isalnum((unsigned char)*p) ? *p : '_';
  }
  return name + "_" + std::to_string(info.index);
});

// A time too small for the chosen length would read as zero, for example 59 seconds shown in
// hours, so it is written as a number of seconds with an exponent.
TEST_F(DisplayTypes, ShortTimesAreShownAsARealNumberOfSeconds) {
  struct {
    const char *seconds;
    uint8_t     tdisp;
    bool        engOvr;
    bool        ignore;
    const char *number;   // the number the text begins with
  } cases[] = {
    {"0.0004", 0, false, false, "4." TEN STD_SUP_MINUS STD_SUP_4 HAIR},
    {"0.05", 4, false, false, "5.000" TEN STD_SUP_MINUS STD_SUP_2 HAIR},
    {"0.05", 4, true, false, "50.00" TEN STD_SUP_MINUS STD_SUP_3 HAIR},
    {"59", 1, false, false, "5.900" TEN STD_SUP_1 HAIR},
    {"0.5", 3, false, false, "5.000" TEN STD_SUP_MINUS STD_SUP_1 HAIR},
  };
  for(const auto &c : cases) {
    timeDisplayFormatDigits = c.tdisp;
    setFlag(FLAG_ENGOVR, c.engOvr);
    setTime(REGISTER_X, c.seconds);
    timeToDisplayString(REGISTER_X, text, c.ignore);
    // Just the beginning is compared; what follows the number is left open by this test.
    // FLAG_ENGOVR turns 5.000 times ten to the -2 into 50.00 times ten to the -3.
    EXPECT_EQ(hex(std::string(text).substr(0, strlen(c.number))), hex(c.number)) << c.seconds;
    // The number is written in a scientific or engineering form although the user's format is ALL
    // with 3 digits. That choice must not remain in the settings after the call.
    EXPECT_EQ(displayFormat, DF_ALL);
    EXPECT_EQ(displayFormatDigits, 3);
  }
  // At the threshold the time form is used.
  timeDisplayFormatDigits = 4;
  _setSystemFlag(FLAG_TDM24);
  setTime(REGISTER_X, "0.1");
  timeToDisplayString(REGISTER_X, text, false);
  EXPECT_STREQ(text, " 0:00:00.1");
}

// ---------------------------------------------------------------------------
// Matrices and vectors
// ---------------------------------------------------------------------------

struct MatrixCase {
  bool        complex;
  uint16_t    rows, columns;
  // The angular unit and the polar mark share one value, so a tag can carry amPolar without a
  // unit. Such a tag gets no suffix.
  uint32_t    tag;
  const char *text;
};

// Real matrices of one row or one column with two or three elements count as vectors; 1×1, 1×4 and
// 2×2 stay matrices even with a polar tag. A suffix needs an angular unit in the tag. In two
// dimensions it also needs amPolar; in three, amPolar selects the s and its absence the c. Complex
// matrices are written with their size in both rows here, even at 1×2 with a polar tag.
const MatrixCase matrixCases[] = {
  {false, 1, 1, amNone, "[1" STD_CROSS "1 Matrix]"},
  {false, 1, 4, amNone, "[1" STD_CROSS "4 Matrix]"},
  {false, 2, 2, amDegree | amPolar, "[2" STD_CROSS "2 Matrix]"},
  {false, 12, 345, amNone, "[12" STD_CROSS "345 Matrix]"},
  {false, 1, 2, amNone, "[2D Vector]"},
  {false, 2, 1, amDegree | amPolar, "[2D Vector]" HAIR STD_SUP_p},
  {false, 1, 2, amRadian | amPolar, "[2D Vector]" HAIR STD_SUP_p},
  {false, 1, 2, amDegree, "[2D Vector]"},
  {false, 1, 2, amNone | amPolar, "[2D Vector]"},
  {false, 3, 1, amDegree | amPolar, "[3D Vector]" HAIR STD_SUP_s},
  {false, 1, 3, amRadian, "[3D Vector]" HAIR STD_SUP_c},
  {false, 1, 3, amGrad, "[3D Vector]" HAIR STD_SUP_c},
  {false, 1, 3, amNone, "[3D Vector]"},
  {false, 1, 3, amNone | amPolar, "[3D Vector]"},
  {true, 2, 3, amNone, "[2" STD_CROSS "3 " STD_COMPLEX_C " Matrix]"},
  {true, 1, 2, amDegree | amPolar, "[1" STD_CROSS "2 " STD_COMPLEX_C " Matrix]"},
};

TEST_F(DisplayTypes, MatrixAndVectorSummaries) {
  for(const MatrixCase &c : matrixCases) {
    // The expected summary depends on the element type, the size and the tag alone, so no element
    // values are given.
    setUnfilledMatrix(REGISTER_X, c.complex, c.rows, c.columns, c.tag);
    if(c.complex) {
      complex34MatrixToDisplayString(REGISTER_X, text);
    }
    else {
      real34MatrixToDisplayString(REGISTER_X, text);
    }
    EXPECT_EQ(hex(text), hex(c.text)) << c.rows << "x" << c.columns << " tag " << c.tag;
  }
}

} // namespace
