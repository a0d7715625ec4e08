// SHOW: the pages of long integers, the angle lines of a tagged real, the
// four bases of a short integer, the stepping through the registers, the
// settings put back afterwards, the bounds of the lines for every type, and
// real and complex matrices drawn in full after their names.
// The values shown are checked against tests/data/show/showReferences.txt
// (made by showReferences.py beside it with mpmath and Python's int
// formatting).
#include "support/calculatorFixture.h"
#include "support/displayFixture.h"
#include "support/keySequence.h"
#include "support/registerValues.h"
#include "support/screenPictures.h"

#include "core/error.h"
#include "core/glyphNames.h"
#include "core/itemTable.h"
#include "core/items.h"
#include "core/namedVariables.h"
#include "core/store.h"
#include "core/temporaryInformation.h"
#include "display/display.h"
#include "mathematics/matrixServices.h"
#include "mathematics/shortIntegers.h"
#include "menus/softmenus.h"
#include "screen/matrixDisplay.h"
#include "screen/screen.h"
#include "screen/showView.h"
#include "support/referenceAccuracy.h"
#include "support/registerBytes.h"
#include "support/testItemSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// The mark ends the last line of a page when more text follows on the next one. NAME_END stands
// between a register's name and its value, and value() cuts the line there.
const std::string MARK = STD_ELLIPSIS STD_SPACE_6_PER_EM;
const std::string NAME_END = STD_SPACE_4_PER_EM ":" STD_SPACE_4_PER_EM;

// Groups the reference rows by their first field. That field stays in the row, so the data begins
// at index 1: refs.at("longint")[1][2] is column 2 of the second long integer.
std::map<std::string, std::vector<std::vector<std::string>>> references(void) {
  std::map<std::string, std::vector<std::vector<std::string>>> result;
  for(const auto &row : displayFixture::rows(TEST_SOURCE_DIR "/data/show/showReferences.txt")) {
    result[row[0]].push_back(row);
  }
  return result;
}

// The view's text lies in tmpString as lines of SHOW_LINE_BYTES bytes, each ended by a zero. The
// copy stays valid when a later call rewrites the buffer.
std::string line(int n) {
  return std::string(tmpString + SHOW_LINE_BYTES * n);
}

// The line without the register's name in front.
std::string value(const std::string &text) {
  // Continuation lines carry no name and come back whole, so callers can pass any line of a page.
  const size_t end = text.find(NAME_END);
  return end == std::string::npos ? text : text.substr(end + NAME_END.size());
}

// Only the characters in keep.
std::string only(const std::string &text, const std::string &keep) {
  std::string result;
  for(size_t i = 0; i < text.size(); i++) {
    if((uint8_t)text[i] >= 0x80) {
      // a two-byte glyph: the narrow binary digits, or separators, marks,
      // units and subscripts
      const std::string glyph = text.substr(i, 2);
      // Base 2 may be drawn with narrow digits that are two-byte glyphs. They are turned into
      // plain 0 and 1 so that they compare with the references.
      const char digit = glyph == STD_BINARY_ONE ? '1' : glyph == STD_BINARY_ZERO ? '0' : 0;
      if(digit != 0 && keep.find(digit) != std::string::npos) {
        result += digit;
      }
      // The second byte of the glyph is skipped, as it could otherwise be taken for a character of
      // its own and match keep.
      i++;
      continue;
    }
    if(keep.find(text[i]) != std::string::npos) {
      result += text[i];
    }
  }
  return result;
}

std::string digits(const std::string &text) {
  return only(text, "0123456789");
}

// decimal rounded half up to n significant digits, as its digits alone
// (leading zeros of a magnitude below 1 left out).
std::string significant(const std::string &decimal, size_t n) {
  // For "1.2996" and n = 4 the digits are 12996. The fifth, 6, rounds up, 1299 carries through
  // both nines and the result is "1300". A value with n digits or fewer comes back without
  // padding, and zero as "0".
  std::string d = digits(decimal);
  const size_t first = d.find_first_not_of('0');
  d = first == std::string::npos ? "0" : d.substr(first);
  if(d.size() <= n) {
    return d;
  }
  // The deciding digit is read before resize drops it.
  const bool up = d[n] >= '5';
  d.resize(n);
  for(int i = (int)n - 1; up && i >= 0; i--) {
    if(d[i] == '9') {
      d[i] = '0';
      continue;
    }
    d[i]++;
    return d;
  }
  return up ? "1" + d : d;
}

// ---------------------------------------------------------------------------
// SHOW of a matrix draws straight onto the screen: the register area
// (rows 20..170) is compared with the matrix drawing called on its own.
// ---------------------------------------------------------------------------
const int AREA_TOP = 20, AREA_BOTTOM = 170;

// One character per pixel, row after row, both end rows included. The string is a snapshot, so the
// screen may be redrawn before two pictures are compared.
std::string registerArea(void) {
  std::string picture;
  for(int y = AREA_TOP; y <= AREA_BOTTOM; y++) {
    for(int x = 0; x < SCREEN_WIDTH; x++) {
      picture += screenPictures::dark(x, y) ? '#' : '.';
    }
  }
  return picture;
}

int differingPixels(const std::string &a, const std::string &b) {
  // Pictures of different size start at a large count, so they can never pass as equal even if
  // their common part matches.
  int count = a.size() == b.size() ? 0 : 1000000;
  for(size_t i = 0; i < a.size() && i < b.size(); i++) {
    count += a[i] != b[i];
  }
  return count;
}

// The extra pixel accounts for the name being drawn from x = 1. The matrix is given this width as
// the space to leave free at its left.
int16_t nameWidth(const std::string &name) {
  return (int16_t)(stringWidth(name.c_str(), &standardFont, true, true) + 1);
}

// The register area as SHOW is to leave it: cleared, the matrix drawn by
// draw (given the name's width) in the given format without irrational
// fractions, then the name in the standard font at (1, 20) and the rule
// across row 20. The settings are put back.
std::string matrixPicture(const std::string &name, const std::function<void(int16_t)> &draw, uint8_t format = DF_ALL, uint8_t digits = 0) {
  // Format and flags are saved first, since the tests compare them with the user's settings or
  // draw a second picture afterwards.
  const uint8_t  savedFormat = displayFormat, savedDigits = displayFormatDigits;
  const uint64_t savedFlags0 = systemFlags0, savedFlags1 = systemFlags1;
  displayFormat       = format;
  displayFormatDigits = digits;
  _clearSystemFlag(FLAG_IRFRAC);
  // This wipes what SHOW has drawn, so a caller must take registerArea() of the view before it
  // asks for this picture.
  lcd_fill_rect(0, AREA_TOP, SCREEN_WIDTH, AREA_BOTTOM - AREA_TOP + 1, 0);
  draw(nameWidth(name));
  // The name and the rule come after the matrix, so they lie on top of whatever draw has put
  // there.
  showString(name.c_str(), &standardFont, 1, 20, vmNormal, true, true);
  drawSinglePixelFullWidthLine(20);
  displayFormat       = savedFormat;
  displayFormatDigits = savedDigits;
  systemFlags0        = savedFlags0;
  systemFlags1        = savedFlags1;
  return registerArea();
}

// The register is linked when the picture is drawn, not when the function is made, so the drawing
// uses what the register holds at that moment.
std::function<void(int16_t)> realMatrixIn(calcRegister_t regist) {
  return [regist](int16_t width) {
    real34Matrix_t matrix;
    linkToRealMatrixRegister(regist, &matrix);
    showRealMatrix(&matrix, width, true, false);
  };
}

// Angle mode and form are passed in rather than read from the register's tag, which lets a test
// draw the same matrix in a form it must not have.
std::function<void(int16_t)> complexMatrixIn(calcRegister_t regist, uint8_t angleMode, bool polar) {
  return [regist, angleMode, polar](int16_t width) {
    complex34Matrix_t matrix;
    linkToComplexMatrixRegister(regist, &matrix);
    showComplexMatrix(&matrix, width, angleMode, polar, false);
  };
}

// Where the parts stand on the screen as it is now: the rule across row 20,
// the name alone left of its width on the first text row, and rows of the
// numeric font (32 pixels) from row 21 right of the name, nothing below them.
void expectMatrixPlaces(const std::string &name, int rows) {
  // The end coordinates are exclusive. With three rows the elements take pixel rows 21 to 116, and
  // everything from 117 to the bottom of the area must be blank.
  const int width = nameWidth(name);
  EXPECT_EQ(screenPictures::darkIn(0, 20, SCREEN_WIDTH, 21), SCREEN_WIDTH) << "the rule at row 20";
  EXPECT_GT(screenPictures::darkIn(0, 21, width, 40), 0) << "the name at the top left";
  EXPECT_EQ(screenPictures::darkIn(0, 40, width, AREA_BOTTOM + 1), 0) << "nothing under the name";
  EXPECT_GT(screenPictures::darkIn(width, 21, SCREEN_WIDTH, 21 + 32), 0) << "the first row of elements under the rule";
  EXPECT_GT(screenPictures::darkIn(width, 21 + 32 * (rows - 1), SCREEN_WIDTH, 21 + 32 * rows), 0) << "the last row";
  EXPECT_EQ(screenPictures::darkIn(0, 21 + 32 * rows, SCREEN_WIDTH, AREA_BOTTOM + 1), 0) << "nothing below the last row";
}

// The nine elements are given row by row. The fifth has 34 digits, far more than FIX 4 shows, so
// drawings in ALL and in FIX 4 cannot look alike.
const std::vector<const char *> REAL_3X3 = {"1.5", "-2", "3.25", "4", "1.414213562373095048801688724209698", "-6", "7", "8.5", "0.125"};

// Starts each test with the view closed, an empty text buffer and a guard pattern behind the part
// SHOW may write. Tests open the view with fnPelmoShow(NOPARAM), then pass it an item, or set
// showRegis and pass ITM_NOP to show that register without stepping.
class ShowView : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    displayFixture::setDisplayForTexts();
    // The menu on top decides what SHOW reads: over the extended functions it shows a product-sum
    // instead of a register, so none may be left from an earlier test.
    softmenuStackTop = 0;
    showRegis        = SHOW_NO_REGISTER;
    memset(tmpString, 0, TMP_STR_LENGTH);
    // Everything from SHOW_TEXT_CAP on is filled with 0x5A. expectLinesInBounds looks for the same
    // value, so the two must change together.
    for(int i = SHOW_TEXT_CAP; i < TMP_STR_LENGTH; i++) {
      tmpString[i] = (char)0x5A;
    }
  }
  // These are globals that outlive the fixture object, so an open view would otherwise reach into
  // the next test.
  void TearDown() override {
    softmenuStackTop     = 0;
    temporaryInformation = TI_NO_INFO;
    showRegis            = SHOW_NO_REGISTER;
  }

  // Nothing at or past the cap, and every line within its 120 bytes.
  static void expectLinesInBounds(const std::string &what) {
    // Works only after SetUp has laid the pattern down, and before anything but SHOW writes that
    // far into tmpString.
    for(int i = SHOW_TEXT_CAP; i < TMP_STR_LENGTH; i++) {
      ASSERT_EQ(tmpString[i], (char)0x5A) << what << ": byte " << i;
    }
    for(int n = 0; n < 21; n++) {
      // strnlen returns the full SHOW_LINE_BYTES when it finds no terminator, which is how a line
      // running into the next one shows up.
      EXPECT_LT(strnlen(tmpString + SHOW_LINE_BYTES * n, SHOW_LINE_BYTES), (size_t)SHOW_LINE_BYTES) << what << ": line " << n;
    }
  }

  // The digits of lines 0..count-1 (the mark left out), and whether the last
  // non-empty one ends with the mark.
  static std::string pageDigits(int count, bool *marked) {
    std::string all;
    *marked = false;
    // The flag is decided anew at each non-empty line, so what remains is the answer for the last
    // of them. Empty lines are passed over and leave it unchanged.
    for(int n = 0; n < count; n++) {
      const std::string text = line(n);
      if(text.empty()) {
        continue;
      }
      *marked = text.size() >= MARK.size() && text.compare(text.size() - MARK.size(), MARK.size(), MARK) == 0;
      // The name is cut off first, or the digits of a name such as R05 would count as part of the
      // number.
      all += digits(value(text));
    }
    return all;
  }
};

TEST_F(ShowView, HundredDigitIntegerFitsTheLargeLines) {
  const auto refs = references();
  const std::string number = refs.at("longint")[0][2];
  ASSERT_EQ(number.size(), 100u);
  registerValues::setLongInteger(REGISTER_X, number.c_str());
  fnPelmoShow(NOPARAM);
  EXPECT_EQ(temporaryInformation, TI_SHOW_REGISTER_BIG);
  EXPECT_EQ(currentMenu(), -MNU_SHOW);
  EXPECT_EQ(line(0).rfind("X" + NAME_END, 0), 0u) << "the name leads the first line";
  // It starts as true so that the later EXPECT_FALSE can pass only if pageDigits has really
  // cleared it.
  bool marked = true;
  // Six lines make up a page in the large font.
  EXPECT_EQ(pageDigits(6, &marked), number);
  EXPECT_FALSE(marked);
  expectLinesInBounds("100 digits");
}

// The number takes three small pages of ten lines, then one tiny page of 21 lines that holds all
// of it. R/S walks through them in that order, and after the tiny page it starts again at the
// first.
TEST_F(ShowView, ThousandDigitIntegerPagesThroughSmallAndTinyFonts) {
  const auto refs = references();
  const std::string number = refs.at("longint")[1][2];
  ASSERT_EQ(number.size(), 1000u);
  registerValues::setLongInteger(REGISTER_X, number.c_str());

  fnPelmoShow(NOPARAM);
  ASSERT_EQ(temporaryInformation, TI_SHOW_REGISTER_SMALL) << "too long for the large font";
  EXPECT_EQ(IntShowMode, 1);
  std::string shown;
  std::vector<std::string> pages;
  for(int page = 0; page < 3; page++) {
    if(page > 0) {
      // The first page is already there from opening the view, so only the second and third need a
      // press.
      fnPelmoShow(ITM_RS);
      ASSERT_EQ(temporaryInformation, TI_SHOW_REGISTER_SMALL) << "page " << page + 1;
    }
    expectLinesInBounds("small page");
    bool marked = false;
    const std::string part = pageDigits(10, &marked);
    // The first two pages must end with the mark and the third must not, since nothing follows it
    // in this font.
    EXPECT_EQ(marked, page < 2) << "page " << page + 1 << ": the mark when text follows";
    pages.push_back(part);
    shown += part;
  }
  EXPECT_EQ(shown, number) << "the three pages hold the digits in order, none lost at the marks";

  fnPelmoShow(ITM_RS);
  ASSERT_EQ(temporaryInformation, TI_SHOW_REGISTER_TINY);
  expectLinesInBounds("tiny");
  bool marked = true;
  EXPECT_EQ(pageDigits(21, &marked), number);
  EXPECT_FALSE(marked);

  fnPelmoShow(ITM_RS);
  ASSERT_EQ(temporaryInformation, TI_SHOW_REGISTER_SMALL) << "back to the first small page";
  // Compared with the page saved earlier, so the round must end on the same text and not merely in
  // the same font.
  EXPECT_EQ(pageDigits(10, &marked), pages[0]);
}

TEST_F(ShowView, DegreeTaggedRealShowsTheOtherUnits) {
  const auto refs = references();
  for(const auto &row : refs.at("angle")) {
    for(uint32_t tag : {amDegree, amDMS}) {   // DMS is shown in degrees, with the same lines
      SCOPED_TRACE(tag == amDMS ? "tagged DMS" : "tagged degrees");
      setReal(REGISTER_X, row[1].c_str(), tag);
      fnPelmoShow(NOPARAM);
      ASSERT_EQ(temporaryInformation, TI_SHOW_REGISTER_BIG) << row[1];
      expectLinesInBounds(row[1]);
      // The value may run over two lines, so both are joined before their digits are taken.
      // Rounding both sides to 34 digits also drops leading zeros, which are no significant
      // digits.
      EXPECT_EQ(significant(digits(value(line(0)) + line(1)), 34), significant(row[1], 34)) << "the value itself, all 34 digits";

      // DMS: degrees, minutes, seconds, hundredths
      std::string rest = value(line(2)), parts;
      // The degree sign, the minute mark and the decimal point cut the line into four parts. Their
      // digits are joined with single spaces, the form of the reference column.
      for(const std::string &glyph : {std::string("\x80\xb0"), std::string(STD_RIGHT_SINGLE_QUOTE), std::string(".")}) {
        const size_t at = rest.find(glyph);
        ASSERT_NE(at, std::string::npos) << textBytes::hex(line(2));
        parts += digits(rest.substr(0, at)) + " ";
        // The search goes on behind the glyph just found, so the marks must also come in the right
        // order.
        rest = rest.substr(at + glyph.size());
      }
      parts += digits(rest);
      EXPECT_EQ(parts, row[2]) << textBytes::hex(line(2));

      // radians, multiples of pi, grads: as many digits as the line shows,
      // rounded from the 34-digit references
      for(int k = 0; k < 3; k++) {
        const std::string shownDigits = digits(value(line(3 + k)));
        const std::string reference = significant(row[3 + k], 34);
        // If the line holds only zeros or no digit, the search returns npos, and substr would
        // throw on that. The smaller of the two positions gives an empty string instead, which the
        // next check reports.
        std::string shownSignificant = shownDigits.substr(std::min(shownDigits.find_first_not_of('0'), shownDigits.size()));
        // The comparison below uses as many digits as the line shows, so a nearly empty line would
        // match too easily without this lower limit.
        ASSERT_GE(shownSignificant.size(), 12u) << "line " << 3 + k << ": " << textBytes::hex(line(3 + k));
        EXPECT_EQ(shownSignificant, significant(reference, shownSignificant.size())) << "line " << 3 + k << " against " << row[3 + k];
      }
    }
  }
}

TEST_F(ShowView, HexShortIntegerInFourBases) {
  const auto refs = references();
  // Word size and integer mode are global settings. They are put back at the end because each
  // reference row sets its own size.
  const uint8_t savedSize = shortIntegerWordSize, savedMode = shortIntegerMode;
  shortIntegerMode = SIM_UNSIGN;
  for(const auto &row : refs.at("shortint")) {
    fnSetWordSize((uint16_t)std::stoi(row[1]));
    registerValues::setShortIntegerWord(REGISTER_X, std::stoull(row[2]), 16);
    fnPelmoShow(NOPARAM);
    ASSERT_EQ(temporaryInformation, TI_SHOW_REGISTER_BIG);
    expectLinesInBounds(row[2]);
    // The same full set is kept for all four bases, so a stray hexadecimal letter in the octal or
    // decimal line is not filtered away but makes the check fail.
    const std::string hexDigits = "0123456789ABCDEF";
    // base 2 over lines 0 and 1, 8, 10, then 16 over lines 4 and 5
    EXPECT_EQ(only(value(line(0)) + line(1), hexDigits), row[3]) << "base 2";
    EXPECT_EQ(only(line(2), hexDigits), row[4]) << "base 8";
    EXPECT_EQ(only(line(3), hexDigits), row[5]) << "base 10";
    EXPECT_EQ(only(line(4) + line(5), hexDigits), row[6]) << "base 16";
    // The value appears in four bases, yet the register's tag, which holds its base, must be 16 as
    // before.
    EXPECT_EQ(getRegisterTag(REGISTER_X), 16u) << "the base comes back";
  }
  fnSetWordSize(savedSize);
  shortIntegerMode = savedMode;
}

TEST_F(ShowView, UpAndDownStepThroughTheNamedVariables) {
  setReal(REGISTER_W, "1");
  fnPelmoShow(NOPARAM);
  // The position is set directly, so the next item steps from W without walking there.
  showRegis = REGISTER_W;
  fnPelmoShow(ITM_UP1);
  EXPECT_EQ(showRegis, 0u) << "no named variables: W goes on to R00";
  fnPelmoShow(ITM_DOWN1);
  EXPECT_EQ(showRegis, (uint16_t)REGISTER_W);

  allocateNamedVariable("Ab", dtReal34, REAL34_SIZE_IN_BLOCKS);
  allocateNamedVariable("Cd", dtReal34, REAL34_SIZE_IN_BLOCKS);
  const uint16_t ab = (uint16_t)findNamedVariable("Ab"), cd = (uint16_t)findNamedVariable("Cd");
  ASSERT_NE(ab, cd);
  // Which variable comes first is taken from their register numbers, not from the order in which
  // they were allocated.
  const uint16_t first = std::min(ab, cd), last = std::max(ab, cd);
  // UP runs from X to Y, from W through the named variables to R00, and from R99 to X. DOWN takes
  // the way from R00 to W in reverse.
  const struct { uint16_t from; uint16_t item; uint16_t to; } steps[] = {
    {REGISTER_W, ITM_UP1, first}, {first, ITM_UP1, last}, {last, ITM_UP1, 0},
    {0, ITM_DOWN1, last}, {last, ITM_DOWN1, first}, {first, ITM_DOWN1, REGISTER_W},
    {REGISTER_X, ITM_UP1, REGISTER_Y}, {99, ITM_UP1, REGISTER_X},
  };
  for(const auto &s : steps) {
    showRegis = s.from;
    fnPelmoShow(s.item);
    EXPECT_EQ(showRegis, s.to) << s.from << (s.item == ITM_UP1 ? " up" : " down");
    EXPECT_TRUE(showInformationShown());
  }
  showRegis = last;
  // ITM_NOP draws the register in showRegis without moving on.
  fnPelmoShow(ITM_NOP);
  EXPECT_EQ(line(0).rfind(STD_LEFT_SINGLE_QUOTE, 0), 0u) << "a named variable shows its quoted name";
}

TEST_F(ShowView, FormatAndFlagsComeBack) {
  displayFormat       = DF_FIX;
  displayFormatDigits = 4;
  // The two flags start in opposite states, and both whole flag words are compared later, so a
  // flag left set or left cleared is noticed.
  _setSystemFlag(FLAG_IRFRAC);
  _clearSystemFlag(FLAG_ENGOVR);
  const uint64_t flags0 = systemFlags0, flags1 = systemFlags1;
  setReal(REGISTER_X, "2.5");
  setReal(REGISTER_Y, "0.5", amGrad);
  registerValues::setComplex(REGISTER_Z, "1", "-2");
  // An untagged real, an angle and a complex number are each shown, so that each of these forms
  // must put the settings back.
  for(uint16_t regist : {REGISTER_X, REGISTER_Y, REGISTER_Z}) {
    fnPelmoShow(NOPARAM);
    showRegis = regist;
    fnPelmoShow(ITM_NOP);
    EXPECT_EQ(displayFormat, DF_FIX) << regist;
    EXPECT_EQ(displayFormatDigits, 4) << regist;
    EXPECT_EQ(systemFlags0, flags0) << regist;
    EXPECT_EQ(systemFlags1, flags1) << regist;
  }
  showRegis = REGISTER_X;
  fnPelmoShow(ITM_NOP);
  EXPECT_FALSE(line(3).empty()) << "SIG, UNIT and SCI lines of an untagged real";
  EXPECT_FALSE(line(5).empty());
}

TEST_F(ShowView, EveryTypeStaysWithinItsLines) {
  const auto refs = references();
  std::string twoByte, oneByte;
  // The two-byte text comes to 1016 bytes. The other has half as many, but W is a wide letter, so
  // it tests the limit on a line's width more than the limit on its bytes.
  for(int i = 0; i < 508; i++) {
    twoByte += "\x83\xb1";   // alpha
    oneByte += 'W';
  }
  // The setter is a plain function pointer, so its lambdas cannot capture anything. That is why
  // the long number and the two strings are static. The argument is not used.
  struct Case { const char *what; void (*set)(const std::string &); bool marked; };
  const std::string number = refs.at("longint")[1][2];
  static std::string thousand;
  thousand = number;
  static std::string strings[2];
  strings[0] = twoByte;
  strings[1] = oneByte;
  const Case cases[] = {
    {"1000-digit integer", [](const std::string &) { registerValues::setLongInteger(REGISTER_X, thousand.c_str()); }, true},
    {"negative 1000-digit integer", [](const std::string &) { registerValues::setLongInteger(REGISTER_X, ("-" + thousand).c_str()); }, true},
    {"508 two-byte glyphs", [](const std::string &) { setString(REGISTER_X, strings[0].c_str()); }, true},
    {"508 capitals W", [](const std::string &) { setString(REGISTER_X, strings[1].c_str()); }, true},
    {"short string", [](const std::string &) { setString(REGISTER_X, "abc"); }, false},
    {"real", [](const std::string &) { setReal(REGISTER_X, "-1.234567890123456789012345678901234E-6000"); }, false},
    {"radians", [](const std::string &) { setReal(REGISTER_X, "-9.876543210987654321098765432109876E+6000", amRadian); }, false},
    {"complex", [](const std::string &) { registerValues::setComplex(REGISTER_X, "-1.234567890123456789012345678901234E-6000", "9.876543210987654321098765432109876E6000"); }, false},
    {"polar complex", [](const std::string &) { registerValues::setComplex(REGISTER_X, "-1.234567890123456789012345678901234", "9.876543210987654321098765432109876", amDegree | amPolar); }, false},
    {"time", [](const std::string &) { registerValues::setSeconds(REGISTER_X, dtTime, "-123456789012.3456789012345678901234"); }, false},
    {"seconds", [](const std::string &) { setReal(REGISTER_X, "3725.5", amSecond); }, false},
    {"date", [](const std::string &) { registerValues::setSeconds(REGISTER_X, dtDate, "63000000000"); }, false},
    {"short integer", [](const std::string &) { fnSetWordSize(64); registerValues::setShortIntegerWord(REGISTER_X, ~0ULL, 2); }, false},
    {"short integer base 3", [](const std::string &) { fnSetWordSize(64); registerValues::setShortIntegerWord(REGISTER_X, ~0ULL, 3); }, false},
    {"real matrix", [](const std::string &) { registerValues::setMatrix(REGISTER_X, 2, 2, {"1", "2", "3", "4"}, false); }, false},
    {"complex matrix", [](const std::string &) { registerValues::setMatrix(REGISTER_X, 1, 1, {"1", "2"}, true); }, false},
    {"configuration", [](const std::string &) { fnStoreConfig(REGISTER_X); }, false},
  };
  for(const auto &c : cases) {
    // The set-up is run again for each case, which renews the guard bytes and closes the view left
    // by the case before.
    SetUp();
    c.set("");
    fnPelmoShow(NOPARAM);
    EXPECT_TRUE(showInformationShown()) << c.what;
    expectLinesInBounds(c.what);
    bool marked = false;
    // The number of lines on a page follows from the font chosen: ten small, 21 tiny or six large.
    const int lines = temporaryInformation == TI_SHOW_REGISTER_SMALL ? 10 : temporaryInformation == TI_SHOW_REGISTER_TINY ? 21 : 6;
    // Only the flag is wanted here. It must be set for texts too long for one page, such as the
    // 1000 digits, and clear for the rest.
    pageDigits(lines, &marked);
    EXPECT_EQ(marked, c.marked) << c.what;
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.what;
  }
  // No set-up follows the last case, so its text is still in the buffer.
  EXPECT_EQ(line(0), "Configuration data") << "the last case";
  fnSetWordSize(64);
}

TEST_F(ShowView, RealMatrixIsDrawnInFullAfterItsName) {
  // The user's settings are chosen to differ from those SHOW draws with, ALL without irrational
  // fractions. Using the wrong ones or failing to restore them both become visible.
  displayFormat       = DF_FIX;
  displayFormatDigits = 4;
  _setSystemFlag(FLAG_IRFRAC);
  const uint64_t flags0 = systemFlags0, flags1 = systemFlags1;
  registerValues::setMatrix(REGISTER_X, 3, 3, REAL_3X3, false);
  lcd_fill_rect(0, AREA_TOP, SCREEN_WIDTH, AREA_BOTTOM - AREA_TOP + 1, 1);   // what SHOW must clear
  fnPelmoShow(NOPARAM);
  // A matrix is drawn straight onto the screen and not kept as text lines, so it has its own
  // state, which still counts as an open view.
  EXPECT_EQ(temporaryInformation, TI_SHOWNOTHING);
  EXPECT_TRUE(showInformationShown());
  EXPECT_EQ(displayFormat, DF_FIX);
  EXPECT_EQ(displayFormatDigits, 4);
  EXPECT_EQ(systemFlags0, flags0);
  EXPECT_EQ(systemFlags1, flags1);

  const std::string name = "X" + NAME_END;
  expectMatrixPlaces(name, 3);
  // Taken first, because each matrixPicture call draws over the same area.
  const std::string shown = registerArea();
  EXPECT_EQ(differingPixels(shown, matrixPicture(name, realMatrixIn(REGISTER_X))), 0) << "the matrix in ALL after the name";
  // The counterpart to the check above: it proves that the comparison can tell the two formats
  // apart.
  EXPECT_GT(differingPixels(shown, matrixPicture(name, realMatrixIn(REGISTER_X), DF_FIX, 4)), 0) << "not in the user's FIX 4";
}

TEST_F(ShowView, ComplexMatrixIsDrawnInItsPolarForm) {
  // The strings are pairs of real and imaginary part, so eight of them fill four elements. The
  // first is 1 + 2i.
  registerValues::setMatrix(5, 2, 2, {"1", "2", "-3.5", "0.25", "0", "-1", "2.5", "4"}, true);
  // The tag is set after the matrix is stored. It asks for polar form with angles in degrees,
  // which SHOW has to take from the register.
  setRegisterTag(5, amDegree | amPolar);
  fnPelmoShow(NOPARAM);
  showRegis = 5;
  fnPelmoShow(ITM_NOP);
  EXPECT_EQ(temporaryInformation, TI_SHOWNOTHING);
  const std::string name = "R05" + NAME_END;
  expectMatrixPlaces(name, 2);
  const std::string shown = registerArea();
  EXPECT_EQ(differingPixels(shown, matrixPicture(name, complexMatrixIn(5, amDegree, true))), 0) << "polar, angles in degrees";
  // A rectangular drawing of the same register must differ, or the match with the polar one would
  // say nothing about the form.
  EXPECT_GT(differingPixels(shown, matrixPicture(name, complexMatrixIn(5, amNone, false))), 0) << "not rectangular";
  EXPECT_EQ(getRegisterTag(5), (uint32_t)(amDegree | amPolar));
}

TEST_F(ShowView, PendingErrorStandsOverTheMatrix) {
  registerValues::setMatrix(REGISTER_X, 3, 3, REAL_3X3, false);
  // The error is already pending when SHOW opens, with its message assigned to the Z line.
  lastErrorCode            = ERROR_INVALID_DATA_TYPE_FOR_OP;
  errorMessageRegisterLine = REGISTER_Z;
  fnPelmoShow(NOPARAM);
  const std::string shown = registerArea();
  const std::string name = "X" + NAME_END;
  // The order matters: the matrix comes first, then the Z line is cleared through it and the
  // message written there, six pixels below the line's top.
  const std::string withError = matrixPicture(name, [](int16_t width) {
    realMatrixIn(REGISTER_X)(width);
    clearRegisterLine(REGISTER_Z, true, true);
    showString(errorMessages[ERROR_INVALID_DATA_TYPE_FOR_OP], &standardFont, 1, Y_POSITION_OF_REGISTER_Z_LINE + 6, vmNormal, true, true);
  });
  EXPECT_EQ(differingPixels(shown, withError), 0) << "the message on the Z line";
  // Makes sure that the message changes the picture at all.
  EXPECT_GT(differingPixels(shown, matrixPicture(name, realMatrixIn(REGISTER_X))), 0);
  // The error code is global and is cleared so that it does not stay pending after this test.
  lastErrorCode = ERROR_NONE;
}

TEST_F(ShowView, MatrixInANamedVariableIsReachedByUpAndDown) {
  setReal(REGISTER_W, "1");
  // R00 holds a real so that the last step, from the matrix on to R00, has a text page to show.
  setReal(0, "2");
  // The variable is created as a real only to obtain its name and register number. Storing the
  // matrix then replaces its content.
  allocateNamedVariable("Mx", dtReal34, REAL34_SIZE_IN_BLOCKS);
  const calcRegister_t mx = findNamedVariable("Mx");
  registerValues::setMatrix(mx, 2, 3, {"10", "-20.5", "30", "0.25", "5", "-6"}, false);
  const std::string name = STD_LEFT_SINGLE_QUOTE "Mx" STD_RIGHT_SINGLE_QUOTE + NAME_END;

  fnPelmoShow(NOPARAM);
  // With a single named variable, the step up from W and the step down from R00 must both end on
  // it.
  struct { uint16_t from; uint16_t item; } steps[] = {{REGISTER_W, ITM_UP1}, {0, ITM_DOWN1}};
  for(const auto &step : steps) {
    SCOPED_TRACE(step.item == ITM_UP1 ? "up from W" : "down from R00");
    showRegis = step.from;
    fnPelmoShow(step.item);
    ASSERT_EQ(showRegis, (uint16_t)mx);
    EXPECT_EQ(temporaryInformation, TI_SHOWNOTHING);
    expectMatrixPlaces(name, 2);
    EXPECT_EQ(differingPixels(registerArea(), matrixPicture(name, realMatrixIn(mx))), 0);
  }
  // Leaving the matrix must switch from direct drawing back to text lines.
  fnPelmoShow(ITM_UP1);
  EXPECT_EQ(showRegis, 0u);
  EXPECT_EQ(temporaryInformation, TI_SHOW_REGISTER_BIG) << "a real after the matrix";
}

TEST_F(ShowView, ComplexPartsOnTheirLines) {
  // The digits of the name R05 are no part of the value: its leading minus
  // sign stays with the real part on the first line
  registerValues::setComplex(5, "-1.234567890123456789012345678901234", "-9.876543210987654321098765432109876");
  fnPelmoShow(NOPARAM);
  showRegis = 5;
  fnPelmoShow(ITM_NOP);
  ASSERT_EQ(temporaryInformation, TI_SHOW_REGISTER_BIG);
  expectLinesInBounds("complex");
  // The text must start at the beginning of the line with the name, directly followed by the minus
  // sign, so the sign cannot be lost or moved to another line.
  EXPECT_EQ(line(0).rfind("R05" + NAME_END + "-1.234", 0), 0u) << textBytes::hex(line(0));
  std::string all;
  int imaginaryLine = -1;
  for(int n = 0; n < 4; n++) {
    all += value(line(n));
    // The imaginary part is found by its own minus sign at the start of a line and its first
    // digits 9876. The first such line counts.
    if(imaginaryLine < 0 && line(n)[0] == '-' && digits(line(n)).rfind("9876", 0) == 0) {
      imaginaryLine = n;
    }
  }
  EXPECT_GT(imaginaryLine, 0) << "the imaginary part begins a line of its own";
  // Each part has 34 digits, and joined in order they must be all that the four lines contain.
  EXPECT_EQ(digits(all), "1234567890123456789012345678901234" "9876543210987654321098765432109876");
}

TEST_F(ShowView, TimeLineOfASecondsTaggedReal) {
  setReal(REGISTER_X, "3725.5", amSecond);
  _setSystemFlag(FLAG_TDM24);
  fnPelmoShow(NOPARAM);
  // 3725.5 seconds are 1 hour, 2 minutes and 5.5 seconds. Keeping only digits, colons and points
  // leaves out spaces and units.
  EXPECT_EQ(only(value(line(2)), "0123456789:."), "1:02:05.5") << textBytes::hex(line(2));
}

TEST_F(ShowView, CopiedValueIsLabelled) {
  setReal(REGISTER_Y, "7");
  fnPelmoShow(NOPARAM);
  showRegis = REGISTER_Y;
  char prefix[200];
  int16_t width = 0;
  // The state is set by hand to test the label alone. ShowKeys goes the whole way through the RCL
  // key.
  temporaryInformation = TI_COPY_FROM_SHOW;
  _fnShowRecallTI(prefix, &width);
  EXPECT_EQ(std::string(prefix), "SHOW RCL  Y" + NAME_END);
  // The width has the same extra pixel as nameWidth.
  EXPECT_EQ(width, (int16_t)(stringWidth(prefix, &standardFont, true, true) + 1));
}

// The keys of the SHOW view: R/S pages, UP and DOWN step, RCL copies the
// register shown into X with its label, and another key closes the view.
class ShowKeys : public KeySequenceTest {
protected:
  // Here the view is worked through key presses, so paging, refresh and closing run as they do for
  // the user, not by direct calls of fnPelmoShow.
  void SetUp() override {
    KeySequenceTest::SetUp();
    displayFixture::setDisplayForTexts();
    softmenuStackTop = 0;
  }
  void TearDown() override {
    softmenuStackTop     = 0;
    temporaryInformation = TI_NO_INFO;
    showRegis            = SHOW_NO_REGISTER;
  }
};

TEST_F(ShowKeys, KeysPageStepAndCopy) {
  const auto refs = references();
  registerValues::setLongInteger(REGISTER_X, refs.at("longint")[1][2].c_str());
  setReal(REGISTER_Y, "5");
  runFunction(ITM_SHOW);
  ASSERT_EQ(temporaryInformation, TI_SHOW_REGISTER_SMALL);
  const std::string firstLine = line(0);

  tap("R/S");
  EXPECT_EQ(temporaryInformation, TI_SHOW_REGISTER_SMALL) << "R/S pages the view";
  EXPECT_EQ(startingLine, 10);
  EXPECT_NE(line(0), firstLine);
  // Outside the view R/S controls programs, so the key must be used up by the paging.
  EXPECT_EQ(programRunStop, PGM_STOPPED) << "and runs no program";
  {
    // the new page is on the screen: its first line right-aligned in the
    // standard font at row 24
    const std::string shown = screenPictures::pixelText(0, 24, SCREEN_WIDTH, 44);
    // The picture of the refreshed screen has been saved, so the strip can be cleared and the line
    // drawn there alone for comparison.
    lcd_fill_rect(0, 24, SCREEN_WIDTH, 20, 0);
    const std::string first = line(0);
    // Subtracting the text's width from the screen's gives the start that puts its last pixel
    // column at the right edge.
    showString(first.c_str(), &standardFont, (uint32_t)(SCREEN_WIDTH - stringWidth(first.c_str(), &standardFont, true, true)), 24, vmNormal, true, true);
    const std::string alone = screenPictures::pixelText(0, 24, SCREEN_WIDTH, 44);
    EXPECT_EQ(shown, alone);
    // Two blank strips would also be equal, so there must be something dark.
    EXPECT_GT(screenPictures::darkIn(0, 24, SCREEN_WIDTH, 44), 0);
  }

  tap("UP");
  EXPECT_EQ(showRegis, (uint16_t)REGISTER_Y);
  EXPECT_EQ(temporaryInformation, TI_SHOW_REGISTER_BIG);
  EXPECT_EQ(currentMenu(), -MNU_SHOW);

  // RCL closes the view and lifts the stack: the 5 shown from Y goes to X, and the long integer
  // that was in X moves up to Y.
  tap("RCL");
  EXPECT_EQ(text(REGISTER_X), "5") << "the register shown is recalled";
  EXPECT_EQ(getRegisterDataType(REGISTER_Y), (uint32_t)dtLongInteger) << "with stack lift";
  EXPECT_NE(currentMenu(), -MNU_SHOW) << "the view has closed";
  EXPECT_EQ(temporaryInformation, TI_COPY_FROM_SHOW) << "X is labelled as copied out of SHOW";
  EXPECT_FALSE(showInformationShown());

  // The view is opened afresh to try a key that has no meaning of its own in it.
  runFunction(ITM_SHOW);
  ASSERT_TRUE(showInformationShown());
  tap("ENTER");
  EXPECT_FALSE(showInformationShown()) << "any other key leaves SHOW";
  EXPECT_EQ(showRegis, (uint16_t)SHOW_NO_REGISTER);
}

TEST_F(ShowKeys, MatrixStaysOnTheScreenAndTheStackStaysAsItWas) {
  displayFormat       = DF_FIX;
  displayFormatDigits = 4;
  const uint64_t flags0 = systemFlags0, flags1 = systemFlags1;
  registerValues::setMatrix(REGISTER_X, 3, 3, REAL_3X3, false);
  setReal(REGISTER_Y, "5");
  registerValues::setComplex(REGISTER_Z, "1", "-2");
  setString(REGISTER_T, "abc");
  // Images of X to T are taken before the view opens. The loop at the end finds each by its
  // distance from X, so the four registers must have consecutive numbers.
  std::vector<registerImage_t> before;
  for(calcRegister_t r = REGISTER_X; r <= REGISTER_T; r++) {
    before.push_back(imageOf(r));
  }
  const std::string name = "X" + NAME_END;

  runFunction(ITM_SHOW);
  ASSERT_EQ(temporaryInformation, TI_SHOWNOTHING);
  std::string shown = registerArea();
  // After the item runs, the screen is refreshed once more, and the register lines must not be
  // drawn over the matrix then.
  EXPECT_EQ(differingPixels(shown, matrixPicture(name, realMatrixIn(REGISTER_X))), 0) << "the refresh after the item keeps the matrix";

  tap("UP");
  EXPECT_EQ(showRegis, (uint16_t)REGISTER_Y);
  EXPECT_EQ(temporaryInformation, TI_SHOW_REGISTER_BIG);
  // Y has covered the area in the meantime, so a match now means that the matrix was really drawn
  // again.
  tap("DOWN");
  EXPECT_EQ(showRegis, (uint16_t)REGISTER_X);
  ASSERT_EQ(temporaryInformation, TI_SHOWNOTHING);
  shown = registerArea();
  EXPECT_EQ(differingPixels(shown, matrixPicture(name, realMatrixIn(REGISTER_X))), 0) << "back on the matrix";

  // EXIT must leave no trace: X to T, the number format and both flag words are compared with
  // their state before SHOW.
  tap("EXIT");
  EXPECT_FALSE(showInformationShown()) << "EXIT leaves the view";
  EXPECT_NE(currentMenu(), -MNU_SHOW) << "and closes its menu";
  for(calcRegister_t r = REGISTER_X; r <= REGISTER_T; r++) {
    EXPECT_TRUE(imageOf(r) == before[r - REGISTER_X]) << "register " << r;
  }
  EXPECT_EQ(displayFormat, DF_FIX);
  EXPECT_EQ(displayFormatDigits, 4);
  EXPECT_EQ(systemFlags0, flags0);
  EXPECT_EQ(systemFlags1, flags1);
}

// Over the extended functions SHOW reads X, Y and Z as one product-sum: after
// Xpi its text holds pi's first 1000 digits (mpmath's, rounded half-up),
// and the tiny page shows all of them.
TEST_F(ShowView, ProductSumOverTheExtendedFunctionsShowsAThousandDigits) {
  std::string pi;
  for(const auto &row : referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/extendedPrecision/extendedPrecision.txt")) {
    // The expected digits are field 11 of the XPI row. If several rows have that name, the last
    // one counts.
    if(row.name == "XPI") {
      pi = row.fields[11];
    }
  }
  // Without the row there would be nothing to compare, so the test stops here.
  ASSERT_FALSE(pi.empty());
  currentAngularMode = amRadian;
  ASSERT_EQ(runQuietly(ITM_pi_XFN, ITM_pi_XFN), ERROR_NONE);
  // With the extended functions as the current menu, SHOW takes the product-sum and not the single
  // register X.
  softmenuStackTop = -MNU_XXFCNS;
  fnPelmoShow(NOPARAM);
  ASSERT_EQ(currentMenu(), -MNU_SHOW);
  EXPECT_NE(line(0).find("XY+Z = "), std::string::npos) << line(0);
  // R/S is pressed until the tiny page appears. The limit of four keeps the loop from running on
  // if it never does, and the check after it then fails.
  for(int press = 0; press < 4 && temporaryInformation != TI_SHOW_REGISTER_TINY; press++) {
    fnPelmoShow(ITM_RS);
  }
  ASSERT_EQ(temporaryInformation, TI_SHOW_REGISTER_TINY);
  expectLinesInBounds("tiny");
  std::string shown;
  for(int n = 0; n < 21; n++) {
    shown += digits(value(line(n)));
  }
  // The reference is cut to 1000 significant digits with the same half-up rounding, so the last
  // digit shown must be rounded and not just cut off.
  EXPECT_EQ(shown, significant(pi, 1000));
}

}  // namespace
