// Angles as display text: the unit glyphs, degrees-minutes-seconds with
// their carries, the angle of a polar complex number, and ROUND of a D.MS
// text. The texts and the values shown come from tests/data/display/
// angleTexts.txt (made by angleTexts.py beside it).
#include "support/calculatorFixture.h"
#include "support/displayFixture.h"
#include "support/textBytes.h"

#include "core/glyphNames.h"
#include "core/temporaryInformation.h"
#include "display/angleText.h"
#include "display/display.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/rounding.h"
#include "core/fonts.h"

#include <map>
#include <string>

namespace {

using displayFixture::real34Of;
using displayFixture::rows;
using displayFixture::setDisplayForTexts;
using textBytes::hex;
using textBytes::unescaped;

// Compares the display text of angles with the rows of a data file and with a few fixed cases.
// angleLines() reads the rows for two tests: one formats each value and checks both the text and
// the plain copy in displayValueX, the other rounds the D.MS values and expects the number that
// the text shows. The remaining tests cover infinity and NaN, a mode outside the table and the
// angle of a polar complex number. Format, digits and angular mode are global settings, so each
// test sets what it needs before formatting.
#define SP    STD_SPACE_PUNCTUATION
// Stands between magnitude and angle in a polar text. It consists of string literals only, so it
// joins with neighbouring literals at compile time.
#define ANGLE STD_SPACE_4_PER_EM STD_MEASURED_ANGLE STD_SPACE_4_PER_EM

class AngleText : public CalculatorTest {
protected:
  char out[TMP_STR_LENGTH];

  void SetUp() override {
    CalculatorTest::SetUp();
    setDisplayForTexts();
  }

  void TearDown() override {
    // The tests change the global display settings, and these would otherwise carry over into the
    // next test.
    setDisplayForTexts();
  }
};

// One row of the data file, with its fields still as text. In shown, "-" means that there is no
// plain value to compare.
struct AngleLine {
  std::string value, mode, format, digits, text, shown;
};

std::vector<AngleLine> angleLines(void) {
  std::vector<AngleLine> lines;
  for(const auto &f : rows(TEST_SOURCE_DIR "/data/display/angleTexts.txt")) {
    // at() throws on a row with too few fields. Only the expected text holds escapes that must be
    // turned into bytes.
    lines.push_back({f.at(0), f.at(1), f.at(2), f.at(3), unescaped(f.at(4)), f.at(5)});
  }
  return lines;
}

const std::map<std::string, uint32_t> modes = {
  {"RAD", amRadian}, {"GRAD", amGrad}, {"DEG", amDegree}, {"DMS", amDMS}, {"MULPI", amMultPi}, {"SEC", amSecond},
};

TEST_F(AngleText, TaggedRealsShowTheirUnit) {
  const auto lines = angleLines();
  // With an empty or cut-off file the loop below would pass while checking little or nothing.
  ASSERT_GT(lines.size(), 20u);
  for(const auto &l : lines) {
    displayFormat = l.format == "FIX" ? DF_FIX : DF_ALL;
    displayFormatDigits = (uint8_t)std::stoi(l.digits);
    const real34_t value = real34Of(l.value);
    // While this is set, formatting also fills displayValueX, which is read below. It is cleared
    // straight after the call so that later formatting does not overwrite the copy.
    updateDisplayValueX = true;
    real34ToDisplayString(&value, modes.at(l.mode), out, &numericFont, 9999, NUMBER_OF_DISPLAY_DIGITS, true, true, NOIRFRAC);
    updateDisplayValueX = false;
    // Compared as hex so that a failure shows the exact bytes of the glyphs.
    EXPECT_EQ(hex(out), hex(l.text)) << l.value << " " << l.mode;
    if(l.shown != "-") {
      // The plain copy is the value shown, in degrees.
      const real34_t shown = real34Of(l.shown);
      const real34_t copy = real34Of(displayValueX);
      EXPECT_TRUE(real34CompareEqual(&copy, &shown)) << l.value << ": " << displayValueX << " against " << l.shown;
    }
  }
  EXPECT_EQ(displayFormat, DF_FIX);
}

TEST_F(AngleText, RoundOfADmsAngleGivesTheValueShown) {
  for(const auto &l : angleLines()) {
    if(l.mode != "DMS") {
      continue;
    }
    // Rounds with two fixed digits, whatever format the row itself names.
    displayFormat = DF_FIX;
    displayFormatDigits = 2;
    setReal(REGISTER_X, l.value.c_str(), amDMS);
    fnRound(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    const real34_t shown = real34Of(l.shown);
    EXPECT_TRUE(real34CompareEqual(REGISTER_REAL34_DATA(REGISTER_X), &shown)) << l.value << ": " << CalculatorTest::text(REGISTER_X) << " against " << l.shown;
    // Rounding must change the value only; the angle has to stay tagged as D.MS.
    EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amDMS);
  }
}

TEST_F(AngleText, NanAndInfinityInDmsShowTheRealTextAndTheDegreeSign) {
  displayFormat = DF_FIX;
  displayFormatDigits = 2;
  const real34_t infinity = real34Of("-Inf");
  angle34ToDisplayString2(&infinity, amDMS, out, NUMBER_OF_DISPLAY_DIGITS, false, true, NOIRFRAC);
  EXPECT_EQ(hex(out), hex("-" STD_INFINITY STD_DEGREE));
  const real34_t nan = real34Of("NaN");
  angle34ToDisplayString2(&nan, amDMS, out, NUMBER_OF_DISPLAY_DIGITS, false, true, NOIRFRAC);
  EXPECT_EQ(hex(out), hex("NaN" STD_DEGREE));
}

TEST_F(AngleText, AModeOutsideTheTableAppendsAQuestionMarkAndOpensTheFaultScreen) {
  displayFormat = DF_FIX;
  displayFormatDigits = 2;
  const real34_t value = real34Of("1.5");
  real34ToDisplayString(&value, 7, out, &numericFont, 9999, NUMBER_OF_DISPLAY_DIGITS, true, true, NOIRFRAC);
  EXPECT_EQ(hex(out), hex(" 1.50?"));
  EXPECT_EQ(bugScreenCount, 1);
}

// The angle of a polar value carries the unit of its mode; amNone takes the
// current angular mode. 1 + i: magnitude 1.414..., angle 45 degrees.
TEST_F(AngleText, PolarComplexAngleInEveryMode) {
  // 45 degrees are 0.785 radians, shown as 0.79, or 50 grads, or 0.25 times pi. Each row with a
  // tag of its own has a different current mode, so a text that followed the current mode by
  // mistake would fail.
  struct {
    uint16_t    tagAngle;
    uint32_t    current;
    const char *angle;
  } const cases[] = {
    {amRadian, amDegree, "0.79" STD_SUP_BOLD_r},
    {amGrad,   amDegree, "50.00" STD_SUP_BOLD_g},
    {amDegree, amRadian, "45.00" STD_DEGREE},
    {amDMS,    amDegree, " 45" STD_DEGREE " 0" STD_RIGHT_SINGLE_QUOTE " 0.00" STD_RIGHT_DOUBLE_QUOTE},
    {amMultPi, amDegree, "0.25" STD_SUP_pir},
    {amNone,   amGrad,   "50.00" STD_SUP_BOLD_g},
    {amNone,   amDMS,    " 45" STD_DEGREE " 0" STD_RIGHT_SINGLE_QUOTE " 0.00" STD_RIGHT_DOUBLE_QUOTE},
  };
  displayFormat = DF_FIX;
  displayFormatDigits = 2;
  complex34_t value;
  stringToReal34(&value.re, "1", &ctxtReal34);
  stringToReal34(&value.im, "1", &ctxtReal34);
  for(const auto &c : cases) {
    currentAngularMode = c.current;
    complex34ToDisplayString(&value, out, &numericFont, 9999, NUMBER_OF_DISPLAY_DIGITS, true, true, NOIRFRAC, c.tagAngle, true);
    // The magnitude is the square root of 2, shown as 1.41 in every mode; only the part after the
    // angle sign changes.
    EXPECT_EQ(hex(out), hex(std::string(" 1.41" ANGLE) + c.angle)) << c.tagAngle << " " << c.current;
  }
}
}  // namespace
