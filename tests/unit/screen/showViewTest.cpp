// SHOW: the pages of long integers, the angle lines of a tagged real, the
// four bases of a short integer, the stepping through the registers, the
// settings put back afterwards and the bounds of the lines for every type.
// The values shown are checked against tests/data/show/showReferences.txt
// (made by showReferences.py beside it with mpmath and Python's int
// formatting).
#include "support/calculatorFixture.h"
#include "support/displayFixture.h"
#include "support/keySequence.h"
#include "support/registerValues.h"
#include "support/screenPictures.h"

#include "core/glyphNames.h"
#include "core/itemTable.h"
#include "core/items.h"
#include "core/namedVariables.h"
#include "core/store.h"
#include "core/temporaryInformation.h"
#include "display/display.h"
#include "mathematics/shortIntegers.h"
#include "menus/softmenus.h"
#include "screen/showView.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

const std::string MARK = STD_ELLIPSIS STD_SPACE_6_PER_EM;
const std::string NAME_END = STD_SPACE_4_PER_EM ":" STD_SPACE_4_PER_EM;

std::map<std::string, std::vector<std::vector<std::string>>> references(void) {
  std::map<std::string, std::vector<std::vector<std::string>>> result;
  for(const auto &row : displayFixture::rows(TEST_SOURCE_DIR "/data/show/showReferences.txt")) {
    result[row[0]].push_back(row);
  }
  return result;
}

std::string line(int n) {
  return std::string(tmpString + SHOW_LINE_BYTES * n);
}

// The line without the register's name in front.
std::string value(const std::string &text) {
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
      const char digit = glyph == STD_BINARY_ONE ? '1' : glyph == STD_BINARY_ZERO ? '0' : 0;
      if(digit != 0 && keep.find(digit) != std::string::npos) {
        result += digit;
      }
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
  std::string d = digits(decimal);
  const size_t first = d.find_first_not_of('0');
  d = first == std::string::npos ? "0" : d.substr(first);
  if(d.size() <= n) {
    return d;
  }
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

class ShowView : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    displayFixture::setDisplayForTexts();
    softmenuStackTop = 0;
    showRegis        = SHOW_NO_REGISTER;
    memset(tmpString, 0, TMP_STR_LENGTH);
    for(int i = SHOW_TEXT_CAP; i < TMP_STR_LENGTH; i++) {
      tmpString[i] = (char)0x5A;
    }
  }
  void TearDown() override {
    softmenuStackTop     = 0;
    temporaryInformation = TI_NO_INFO;
    showRegis            = SHOW_NO_REGISTER;
  }

  // Nothing at or past the cap, and every line within its 120 bytes.
  static void expectLinesInBounds(const std::string &what) {
    for(int i = SHOW_TEXT_CAP; i < TMP_STR_LENGTH; i++) {
      ASSERT_EQ(tmpString[i], (char)0x5A) << what << ": byte " << i;
    }
    for(int n = 0; n < 21; n++) {
      EXPECT_LT(strnlen(tmpString + SHOW_LINE_BYTES * n, SHOW_LINE_BYTES), (size_t)SHOW_LINE_BYTES) << what << ": line " << n;
    }
  }

  // The digits of lines 0..count-1 (the mark left out), and whether the last
  // non-empty one ends with the mark.
  static std::string pageDigits(int count, bool *marked) {
    std::string all;
    *marked = false;
    for(int n = 0; n < count; n++) {
      const std::string text = line(n);
      if(text.empty()) {
        continue;
      }
      *marked = text.size() >= MARK.size() && text.compare(text.size() - MARK.size(), MARK.size(), MARK) == 0;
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
  bool marked = true;
  EXPECT_EQ(pageDigits(6, &marked), number);
  EXPECT_FALSE(marked);
  expectLinesInBounds("100 digits");
}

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
      fnPelmoShow(ITM_RS);
      ASSERT_EQ(temporaryInformation, TI_SHOW_REGISTER_SMALL) << "page " << page + 1;
    }
    expectLinesInBounds("small page");
    bool marked = false;
    const std::string part = pageDigits(10, &marked);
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
      EXPECT_EQ(significant(digits(value(line(0)) + line(1)), 34), significant(row[1], 34)) << "the value itself, all 34 digits";

      // DMS: degrees, minutes, seconds, hundredths
      std::string rest = value(line(2)), parts;
      for(const std::string &glyph : {std::string("\x80\xb0"), std::string(STD_RIGHT_SINGLE_QUOTE), std::string(".")}) {
        const size_t at = rest.find(glyph);
        ASSERT_NE(at, std::string::npos) << textBytes::hex(line(2));
        parts += digits(rest.substr(0, at)) + " ";
        rest = rest.substr(at + glyph.size());
      }
      parts += digits(rest);
      EXPECT_EQ(parts, row[2]) << textBytes::hex(line(2));

      // radians, multiples of pi, grads: as many digits as the line shows,
      // rounded from the 34-digit references
      for(int k = 0; k < 3; k++) {
        const std::string shownDigits = digits(value(line(3 + k)));
        const std::string reference = significant(row[3 + k], 34);
        std::string shownSignificant = shownDigits.substr(std::min(shownDigits.find_first_not_of('0'), shownDigits.size()));
        ASSERT_GE(shownSignificant.size(), 12u) << "line " << 3 + k << ": " << textBytes::hex(line(3 + k));
        EXPECT_EQ(shownSignificant, significant(reference, shownSignificant.size())) << "line " << 3 + k << " against " << row[3 + k];
      }
    }
  }
}

TEST_F(ShowView, HexShortIntegerInFourBases) {
  const auto refs = references();
  const uint8_t savedSize = shortIntegerWordSize, savedMode = shortIntegerMode;
  shortIntegerMode = SIM_UNSIGN;
  for(const auto &row : refs.at("shortint")) {
    fnSetWordSize((uint16_t)std::stoi(row[1]));
    registerValues::setShortIntegerWord(REGISTER_X, std::stoull(row[2]), 16);
    fnPelmoShow(NOPARAM);
    ASSERT_EQ(temporaryInformation, TI_SHOW_REGISTER_BIG);
    expectLinesInBounds(row[2]);
    const std::string hexDigits = "0123456789ABCDEF";
    // base 2 over lines 0 and 1, 8, 10, then 16 over lines 4 and 5
    EXPECT_EQ(only(value(line(0)) + line(1), hexDigits), row[3]) << "base 2";
    EXPECT_EQ(only(line(2), hexDigits), row[4]) << "base 8";
    EXPECT_EQ(only(line(3), hexDigits), row[5]) << "base 10";
    EXPECT_EQ(only(line(4) + line(5), hexDigits), row[6]) << "base 16";
    EXPECT_EQ(getRegisterTag(REGISTER_X), 16u) << "the base comes back";
  }
  fnSetWordSize(savedSize);
  shortIntegerMode = savedMode;
}

TEST_F(ShowView, UpAndDownStepThroughTheNamedVariables) {
  setReal(REGISTER_W, "1");
  fnPelmoShow(NOPARAM);
  showRegis = REGISTER_W;
  fnPelmoShow(ITM_UP1);
  EXPECT_EQ(showRegis, 0u) << "no named variables: W goes on to R00";
  fnPelmoShow(ITM_DOWN1);
  EXPECT_EQ(showRegis, (uint16_t)REGISTER_W);

  allocateNamedVariable("Ab", dtReal34, REAL34_SIZE_IN_BLOCKS);
  allocateNamedVariable("Cd", dtReal34, REAL34_SIZE_IN_BLOCKS);
  const uint16_t ab = (uint16_t)findNamedVariable("Ab"), cd = (uint16_t)findNamedVariable("Cd");
  ASSERT_NE(ab, cd);
  const uint16_t first = std::min(ab, cd), last = std::max(ab, cd);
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
  fnPelmoShow(ITM_NOP);
  EXPECT_EQ(line(0).rfind(STD_LEFT_SINGLE_QUOTE, 0), 0u) << "a named variable shows its quoted name";
}

TEST_F(ShowView, FormatAndFlagsComeBack) {
  displayFormat       = DF_FIX;
  displayFormatDigits = 4;
  _setSystemFlag(FLAG_IRFRAC);
  _clearSystemFlag(FLAG_ENGOVR);
  const uint64_t flags0 = systemFlags0, flags1 = systemFlags1;
  setReal(REGISTER_X, "2.5");
  setReal(REGISTER_Y, "0.5", amGrad);
  registerValues::setComplex(REGISTER_Z, "1", "-2");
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
  for(int i = 0; i < 508; i++) {
    twoByte += "\x83\xb1";   // alpha
    oneByte += 'W';
  }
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
    SetUp();
    c.set("");
    fnPelmoShow(NOPARAM);
    EXPECT_TRUE(showInformationShown()) << c.what;
    expectLinesInBounds(c.what);
    bool marked = false;
    const int lines = temporaryInformation == TI_SHOW_REGISTER_SMALL ? 10 : temporaryInformation == TI_SHOW_REGISTER_TINY ? 21 : 6;
    pageDigits(lines, &marked);
    EXPECT_EQ(marked, c.marked) << c.what;
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.what;
  }
  EXPECT_EQ(line(0), "Configuration data") << "the last case";
  fnSetWordSize(64);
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
  EXPECT_EQ(line(0).rfind("R05" + NAME_END + "-1.234", 0), 0u) << textBytes::hex(line(0));
  std::string all;
  int imaginaryLine = -1;
  for(int n = 0; n < 4; n++) {
    all += value(line(n));
    if(imaginaryLine < 0 && line(n)[0] == '-' && digits(line(n)).rfind("9876", 0) == 0) {
      imaginaryLine = n;
    }
  }
  EXPECT_GT(imaginaryLine, 0) << "the imaginary part begins a line of its own";
  EXPECT_EQ(digits(all), "1234567890123456789012345678901234" "9876543210987654321098765432109876");
}

TEST_F(ShowView, TimeLineOfASecondsTaggedReal) {
  setReal(REGISTER_X, "3725.5", amSecond);
  _setSystemFlag(FLAG_TDM24);
  fnPelmoShow(NOPARAM);
  EXPECT_EQ(only(value(line(2)), "0123456789:."), "1:02:05.5") << textBytes::hex(line(2));
}

TEST_F(ShowView, CopiedValueIsLabelled) {
  setReal(REGISTER_Y, "7");
  fnPelmoShow(NOPARAM);
  showRegis = REGISTER_Y;
  char prefix[200];
  int16_t width = 0;
  temporaryInformation = TI_COPY_FROM_SHOW;
  _fnShowRecallTI(prefix, &width);
  EXPECT_EQ(std::string(prefix), "SHOW RCL  Y" + NAME_END);
  EXPECT_EQ(width, (int16_t)(stringWidth(prefix, &standardFont, true, true) + 1));
}

// The keys of the SHOW view: R/S pages, UP and DOWN step, RCL copies the
// register shown into X with its label, and another key closes the view.
class ShowKeys : public KeySequenceTest {
protected:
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
  EXPECT_EQ(programRunStop, PGM_STOPPED) << "and runs no program";
  {
    // the new page is on the screen: its first line right-aligned in the
    // standard font at row 24
    const std::string shown = screenPictures::pixelText(0, 24, SCREEN_WIDTH, 44);
    lcd_fill_rect(0, 24, SCREEN_WIDTH, 20, 0);
    const std::string first = line(0);
    showString(first.c_str(), &standardFont, (uint32_t)(SCREEN_WIDTH - stringWidth(first.c_str(), &standardFont, true, true)), 24, vmNormal, true, true);
    const std::string alone = screenPictures::pixelText(0, 24, SCREEN_WIDTH, 44);
    EXPECT_EQ(shown, alone);
    EXPECT_GT(screenPictures::darkIn(0, 24, SCREEN_WIDTH, 44), 0);
  }

  tap("UP");
  EXPECT_EQ(showRegis, (uint16_t)REGISTER_Y);
  EXPECT_EQ(temporaryInformation, TI_SHOW_REGISTER_BIG);
  EXPECT_EQ(currentMenu(), -MNU_SHOW);

  tap("RCL");
  EXPECT_EQ(text(REGISTER_X), "5") << "the register shown is recalled";
  EXPECT_EQ(getRegisterDataType(REGISTER_Y), (uint32_t)dtLongInteger) << "with stack lift";
  EXPECT_NE(currentMenu(), -MNU_SHOW) << "the view has closed";
  EXPECT_EQ(temporaryInformation, TI_COPY_FROM_SHOW) << "X is labelled as copied out of SHOW";
  EXPECT_FALSE(showInformationShown());

  runFunction(ITM_SHOW);
  ASSERT_TRUE(showInformationShown());
  tap("ENTER");
  EXPECT_FALSE(showInformationShown()) << "any other key leaves SHOW";
  EXPECT_EQ(showRegis, (uint16_t)SHOW_NO_REGISTER);
}

}  // namespace
