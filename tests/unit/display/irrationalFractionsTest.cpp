// Irrational fractions as display text: n/d times each of the fifteen
// constants, near misses and values that no constant matches, under the
// irrational-fraction level, PROPFR and DMX, and ROUND of the texts. The
// texts and their values come from tests/data/display/irrationalFractions.txt
// (made by irrationalFractions.py beside it).
#include "support/calculatorFixture.h"
#include "support/displayFixture.h"
#include "support/systemFlags.h"
#include "support/textBytes.h"

#include "core/glyphNames.h"
#include "core/temporaryInformation.h"
#include "display/display.h"
#include "display/fractions.h"
#include "display/irrationalFractions.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/rounding.h"
#include "core/fonts.h"

#include <string>

namespace {

using systemFlags::setFlag;
using displayFixture::real34Of;
using displayFixture::rows;
using displayFixture::setDisplayForTexts;
using textBytes::hex;
using textBytes::unescaped;

// Checks that a real which equals n/d times a constant is displayed as that product, and that
// other reals keep their ordinary text. SetUp turns on FLAG_IRFRAC, and the level is passed with
// each display call. The rows read by irfracLines serve two tests: one compares the displayed
// texts, the other the value that ROUND leaves in X. Texts are compared as hex, so that a failure
// shows the bytes of the glyphs. Flags, denMax and the display format are globals and must be set
// before the conversion.
#define SP4 STD_SPACE_4_PER_EM

class IrrationalFractions : public CalculatorTest {
protected:
  char out[TMP_STR_LENGTH];
  char plainText[TMP_STR_LENGTH];

  void SetUp() override {
    CalculatorTest::SetUp();
    setDisplayForTexts();
    _setSystemFlag(FLAG_IRFRAC);
  }

  void TearDown() override {
    setDisplayForTexts();
  }
};

// One row of the fixture: the input value, the three settings it is shown under, the expected
// text, and the value which that text stands for. A text of "-" means that no constant matches.
struct IrfracLine {
  std::string value;
  int level, propfr, dmx;
  std::string text, shown;
};

std::vector<IrfracLine> irfracLines(void) {
  std::vector<IrfracLine> lines;
  for(const auto &f : rows(TEST_SOURCE_DIR "/data/display/irrationalFractions.txt")) {
    // The "-" marker is kept as it is, and other texts have their escapes resolved. A missing
    // column or a number that cannot be read throws, so a damaged row fails the test instead of
    // giving a wrong expectation.
    lines.push_back({f.at(0), std::stoi(f.at(1)), std::stoi(f.at(2)), std::stoi(f.at(3)), f.at(4) == "-" ? "-" : unescaped(f.at(4)), f.at(5)});
  }
  return lines;
}

TEST_F(IrrationalFractions, TextsOfTheFixture) {
  const auto lines = irfracLines();
  // Stops at once if the fixture was read short, as the loop would otherwise pass on few or no
  // rows.
  ASSERT_GT(lines.size(), 1000u);
  int matched = 0;
  for(const auto &l : lines) {
    setFlag(FLAG_PROPFR, l.propfr != 0);
    denMax = (uint32_t)l.dmx;
    const real34_t value = real34Of(l.value);
    // The conversion fills displayValueX while this switch is on. The buffer is emptied first, so
    // that a copy left by the previous row cannot be taken for this one. The switch goes off again
    // before the reference text is made.
    updateDisplayValueX = true;
    displayValueX[0] = 0;
    real34ToDisplayString(&value, amNone, out, &numericFont, 9999, NUMBER_OF_DISPLAY_DIGITS, true, true, (irfracOption_t)l.level);
    updateDisplayValueX = false;
    const std::string where = l.value + " level " + std::to_string(l.level) + " propfr " + std::to_string(l.propfr) + " dmx " + std::to_string(l.dmx);
    if(l.text == "-") {
      // Falls through to the ordinary text.
      real34ToDisplayString(&value, amNone, plainText, &numericFont, 9999, NUMBER_OF_DISPLAY_DIGITS, true, true, NOIRFRAC);
      EXPECT_EQ(hex(out), hex(plainText)) << where;
      continue;
    }
    matched++;
    EXPECT_EQ(hex(out), hex(l.text)) << where;
    const real34_t shown = real34Of(l.shown);
    // The plain copy is compared as a number, not as text, because the same value can be written
    // in several ways.
    const real34_t copy = real34Of(displayValueX);
    EXPECT_TRUE(real34CompareEqual(&copy, &shown)) << where << ": plain copy " << displayValueX << " against " << l.shown;
  }
  // Rows marked "-" are not counted, so this makes sure that enough rows really went through the
  // fraction comparison.
  EXPECT_GT(matched, 500);
}

TEST_F(IrrationalFractions, OnlyWithTheFlagAndALevel) {
  const real34_t value = real34Of("0.75");
  // The same value is shown three times: flag and level both on gives 3/4, and taking away either
  // the level or the flag gives the decimal text.
  real34ToDisplayString(&value, amNone, plainText, &numericFont, 9999, NUMBER_OF_DISPLAY_DIGITS, true, true, FULLIRFRAC);
  EXPECT_EQ(hex(plainText), hex(SP4 STD_SUP_3 "/" STD_SUB_4));
  real34ToDisplayString(&value, amNone, out, &numericFont, 9999, NUMBER_OF_DISPLAY_DIGITS, true, true, NOIRFRAC);
  EXPECT_EQ(hex(out), hex(" 0.75"));
  _clearSystemFlag(FLAG_IRFRAC);
  real34ToDisplayString(&value, amNone, out, &numericFont, 9999, NUMBER_OF_DISPLAY_DIGITS, true, true, FULLIRFRAC);
  EXPECT_EQ(hex(out), hex(" 0.75"));
  // A pending status of 0 skips one attempt and is 1 afterwards.
  _setSystemFlag(FLAG_IRFRAC);
  IrFractionsCurrentStatus = 0;
  real34ToDisplayString2(&value, out, NUMBER_OF_DISPLAY_DIGITS, true, false, true, FULLIRFRAC);
  EXPECT_EQ(hex(out), hex(" 0.75"));
  EXPECT_EQ(IrFractionsCurrentStatus, 1);
}

TEST_F(IrrationalFractions, FrontSpaceProductSignAndAlmostEqual) {
  char valueText[64];
  const real34_t root2 = real34Of("1.414213562373095048801688724209698");
  // The sixth argument asks for the front space. It is false here, so the text starts with the
  // root sign, while the calls below pass true and get SP4 first.
  real34ToDisplayString2(&root2, out, NUMBER_OF_DISPLAY_DIGITS, true, false, false, FULLIRFRAC);
  EXPECT_EQ(hex(out), hex(STD_SQUARE_ROOT STD_SUB_2));
  // FLAG_MULTx selects the cross as product sign; once it is cleared, the dot is used.
  _setSystemFlag(FLAG_MULTx);
  const real34_t threeQuarterPi = real34Of("2.356194490192344928846982537459627");
  real34ToDisplayString2(&threeQuarterPi, out, NUMBER_OF_DISPLAY_DIGITS, true, false, true, FULLIRFRAC);
  EXPECT_EQ(hex(out), hex(SP4 "3" STD_CROSS STD_pi "/" STD_SUB_4));
  // Within the match tolerance, not within FDIGS digits: marked almost equal;
  // with FDIGS 20 the mark goes.
  _clearSystemFlag(FLAG_MULTx);
  real34ToString(&threeQuarterPi, valueText);
  // This is 3/4 pi plus about 7.1E-25, a relative difference of 3E-25. The two values agree when
  // rounded to 20 significant digits, so the later call with fractionDigits 20 shows no mark.
  const real34_t nearly = real34Of("2.356194490192344928846983244317974");
  real34ToDisplayString2(&nearly, out, NUMBER_OF_DISPLAY_DIGITS, true, false, true, FULLIRFRAC);
  EXPECT_EQ(hex(out), hex(STD_ALMOST_EQUAL SP4 "3" STD_DOT STD_pi "/" STD_SUB_4)) << valueText;
  fractionDigits = 20;
  real34ToDisplayString2(&nearly, out, NUMBER_OF_DISPLAY_DIGITS, true, false, true, FULLIRFRAC);
  EXPECT_EQ(hex(out), hex(SP4 "3" STD_DOT STD_pi "/" STD_SUB_4));
}

// UNIT with binary prefixes: the test sees the value itself, not the
// mantissa scaled by 1000/1024.
TEST_F(IrrationalFractions, BinaryPrefixesDoNotScaleTheValueTested) {
  const real34_t value = real34Of("2048.5");  // 4097/2
  // The reference text is taken before the format changes. The final comparison then shows that
  // the unit format and the binary prefixes leave the fraction as it was.
  real34ToDisplayString2(&value, plainText, NUMBER_OF_DISPLAY_DIGITS, true, false, true, FULLIRFRAC);
  EXPECT_EQ(hex(plainText), hex(SP4 STD_SUP_4 SP4 STD_SUP_0 STD_SUP_9 STD_SUP_7 "/" STD_SUB_2));
  displayFormat = DF_UN;
  displayFormatDigits = 3;
  _setSystemFlag(FLAG_2TO10);
  real34ToDisplayString2(&value, out, NUMBER_OF_DISPLAY_DIGITS, true, false, true, FULLIRFRAC);
  EXPECT_EQ(hex(out), hex(plainText));
}

TEST_F(IrrationalFractions, BestDenominatorWithinTheLimit) {
  real_t value;
  stringToReal(&value, "0.05882352941176470588235294117647059", &ctxtReal39);  // 1/17
  // The limit 16 just excludes the exact denominator 17, so only the bound is checked. With denMax
  // 0 the search does reach 17.
  denMax = 16;
  EXPECT_LE(getSmallestDenom(&value), 16);
  denMax = 0;
  EXPECT_EQ(getSmallestDenom(&value), 17);
  // 0.25 / 32500 is about 7.7E-6, so 0.000001 is too small for a useful denominator and 1 is
  // returned.
  stringToReal(&value, "0.000001", &ctxtReal39);  // below 0.25 / 32500
  EXPECT_EQ(getSmallestDenom(&value), 1);
}

// ROUND sets X to the value of the text: n/d times the constant, for a
// real and for both parts of a complex number.
TEST_F(IrrationalFractions, RoundGivesTheValueOfTheText) {
  std::vector<IrfracLine> shown;
  for(const auto &l : irfracLines()) {
    // fnRound gets no settings as arguments, so only rows made for one combination can be used:
    // level 3, improper fractions and DMX 0. The test does not set these itself but relies on the
    // state left by SetUp.
    if(l.level == 3 && l.propfr == 0 && l.dmx == 0 && l.text != "-") {
      shown.push_back(l);
    }
  }
  ASSERT_GT(shown.size(), 40u);
  for(const auto &l : shown) {
    setReal(REGISTER_X, l.value.c_str());
    fnRound(NOPARAM);
    const real34_t expected = real34Of(l.shown);
    EXPECT_TRUE(real34CompareEqual(REGISTER_REAL34_DATA(REGISTER_X), &expected)) << l.value << ": " << CalculatorTest::text(REGISTER_X) << " against " << l.shown;
  }
  // Neighbouring rows are paired as real and imaginary part, and the step of 5 takes a sample.
  // Writing the bound as i + 1 < size keeps the second index inside the vector.
  for(size_t i = 0; i + 1 < shown.size(); i += 5) {
    const IrfracLine &re = shown[i], &im = shown[i + 1];
    // X must have the complex type and size before the parts are written. The imaginary part lies
    // directly behind the real part, hence the + 1.
    reallocateRegister(REGISTER_X, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
    stringToReal34(REGISTER_REAL34_DATA(REGISTER_X), re.value.c_str(), &ctxtReal34);
    stringToReal34(REGISTER_REAL34_DATA(REGISTER_X) + 1, im.value.c_str(), &ctxtReal34);
    fnRound(NOPARAM);
    const real34_t expectedRe = real34Of(re.shown), expectedIm = real34Of(im.shown);
    EXPECT_TRUE(real34CompareEqual(REGISTER_REAL34_DATA(REGISTER_X), &expectedRe)) << re.value;
    EXPECT_TRUE(real34CompareEqual(REGISTER_REAL34_DATA(REGISTER_X) + 1, &expectedIm)) << im.value;
  }
}
}  // namespace
