// The register lines around the other data of the screen: stack lines given
// up to the base lines, the VIEW display on T (also with a matrix in X and
// for a reserved variable), and the INPUT name in front of X. The prefixes
// come from the register-name builders; the settings of the parts that
// provide others are stood in for here.
#include "support/calculatorFixture.h"
#include "support/registerValues.h"
#include "support/screenPictures.h"

#include "core/calculatorSettings.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/glyphNames.h"
#include "core/items.h"
#include "core/screenRefreshMarks.h"
#include "core/temporaryInformation.h"
#include "display/display.h"
#include "core/fonts.h"
#include "screen/registerNames.h"
#include "screen/screen.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The name VIEW puts before register 12: two blanks, R12 and "=" between
// two 4-per-em spaces.
const char viewName12[] = "  R12" "\xa0\x05" "=" "\xa0\x05";

}  // namespace

namespace {

using screenPictures::darkIn;

class RegisterLine : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    resetDisplaySettings();
    displayFormat        = DF_ALL;
    displayStack         = 4;
    cachedDisplayStack   = 4;
    significantDigits    = 34;
    calcMode             = CM_NORMAL;
    temporaryInformation = TI_NO_INFO;
    lastErrorCode        = 0;
    currentInputVariable = INVALID_VARIABLE;
    lastIntegerBase      = 0;
    dispBase             = 0;
    displayStackSHOIDISP = 0;
    for(int32_t flag : {FLAG_IRFRAC, FLAG_FRACT}) {
      _clearSystemFlag(flag);
    }
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
  }

  void TearDown() override {
    displayStackSHOIDISP = 0;
    currentViewRegister  = 0;
    temporaryInformation = TI_NO_INFO;
    currentInputVariable = INVALID_VARIABLE;
    dispBase             = 0;
    displayStack         = 4;
    cachedDisplayStack   = 4;
  }

  static void drawFourLines(void) {
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    for(calcRegister_t r : {REGISTER_T, REGISTER_Z, REGISTER_Y, REGISTER_X}) {
      refreshRegisterLine(r);
    }
  }

  // The stack lines above X with ink in their band.
  static int linesDrawnAboveX(void) {
    return (darkIn(0, 92, SCREEN_WIDTH, 128) > 0) + (darkIn(0, 56, SCREEN_WIDTH, 92) > 0) + (darkIn(0, 20, SCREEN_WIDTH, 56) > 0);
  }
};

TEST_F(RegisterLine, BaseLinesTakeStackLinesWhileABaseIsInPlay) {
  registerValues::setShortInteger(REGISTER_X, 255, 16);
  setReal(REGISTER_Y, "1");
  setReal(REGISTER_Z, "2");
  setReal(REGISTER_T, "3");
  drawFourLines();
  EXPECT_EQ(linesDrawnAboveX(), 3);

  dispBase = 16;
  for(uint8_t given : {1, 2, 3}) {
    displayStackSHOIDISP = given;
    // the lines above X, drawn alone: X would put the base lines there
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    for(calcRegister_t r : {REGISTER_T, REGISTER_Z, REGISTER_Y}) {
      refreshRegisterLine(r);
    }
    EXPECT_EQ(linesDrawnAboveX(), 3 - given) << (int)given;
    drawFourLines();
    EXPECT_EQ(displayStack, 4);
  }
  // Without an integer in X the stack keeps its lines.
  setReal(REGISTER_X, "4");
  drawFourLines();
  EXPECT_EQ(linesDrawnAboveX(), 3);
  EXPECT_EQ(displayStack, 4);
}

TEST_F(RegisterLine, ViewShowsTheViewedRegisterOnTAfterItsName) {
  setReal(12, "7.5");
  setReal(REGISTER_T, "3");
  displayStack = 1;
  currentViewRegister = 12;
  temporaryInformation = TI_VIEW_REGISTER;
  refreshRegisterLine(REGISTER_T);
  const int prefixWidth = stringWidth(viewName12, &standardFont, true, true) + 1;
  // The name at the left, the value right after it, nothing at the right end.
  EXPECT_GT(darkIn(0, 20, prefixWidth, 56), 0);
  EXPECT_GT(darkIn(prefixWidth, 20, prefixWidth + 60, 56), 0);
  EXPECT_EQ(darkIn(prefixWidth + 80, 20, SCREEN_WIDTH, 60), 0);

  // T's home position also with a matrix in X, which lifts the other lines.
  registerValues::setUnfilledMatrix(REGISTER_X, false, 3, 3);
  cachedDisplayStack = 2;
  lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
  refreshRegisterLine(REGISTER_T);
  EXPECT_GT(darkIn(prefixWidth, 20, prefixWidth + 60, 56), 0);
  EXPECT_EQ(darkIn(0, 60, SCREEN_WIDTH, SCREEN_HEIGHT), 0);
  EXPECT_EQ(displayStack, 1);
}

TEST_F(RegisterLine, ViewOfAReservedVariableWithItsDataBlock) {
  const calcRegister_t acc = FIRST_RESERVED_VARIABLE + 31;
  stringToReal34(REGISTER_REAL34_DATA(acc), "12345", &ctxtReal34);
  currentViewRegister = acc;
  temporaryInformation = TI_VIEW_REGISTER;
  refreshRegisterLine(REGISTER_T);
  // The name from the left edge, then the value.
  EXPECT_GT(darkIn(0, 20, 60, 56), 0);
  EXPECT_EQ(darkIn(200, 20, SCREEN_WIDTH, 60), 0);
}

TEST_F(RegisterLine, ViewOfAStringTakesTwoLinesAtTheTop) {
  std::string text;
  for(int i = 0; i < 60; i++) {
    text += "W";
  }
  setString(12, text.c_str());
  currentViewRegister = 12;
  temporaryInformation = TI_VIEW_REGISTER;
  refreshRegisterLine(REGISTER_T);
  const int prefixWidth = stringWidth(viewName12, &standardFont, true, true) + 1;
  EXPECT_GT(darkIn(prefixWidth, 21, SCREEN_WIDTH, 38), 0);
  EXPECT_GT(darkIn(prefixWidth, 42, SCREEN_WIDTH, 59), 0);
}

TEST_F(RegisterLine, InputNameGoesInFrontOfXOnly) {
  setReal(REGISTER_X, "1");
  setReal(REGISTER_Y, "2");
  drawFourLines();
  EXPECT_EQ(darkIn(0, 128, 60, 171), 0);
  currentInputVariable = 12;
  drawFourLines();
  EXPECT_GT(darkIn(0, 128, 60, 171), 0);
  EXPECT_EQ(darkIn(0, 92, 60, 128), 0);
}

// Vectors on the lines above X show their components on one line, other
// matrices their summary, each right-aligned in the numeric font at 399 on
// its line: every line is compared pixel for pixel with its text drawn there
// alone. errorMessage, in which the vector text is built, is kept.
TEST_F(RegisterLine, VectorsAboveXShowTheirComponents) {
  displayFormat       = DF_FIX;
  displayFormatDigits = 2;
  setReal(REGISTER_X, "1");
  struct Line {
    calcRegister_t            regist;
    uint16_t                  rows;
    uint16_t                  cols;
    std::vector<const char *> elements;
    bool                      complex;
    uint32_t                  tag;
    const char               *expected;
  };
  const Line cases[] = {
    {REGISTER_Y, 1, 3, {"1", "2", "2"}, false, amDegree | amPolar, "[ 3.00  63.43" STD_DEGREE "  48.19" STD_DEGREE "]" STD_SPACE_HAIR STD_SUP_s},
    {REGISTER_Z, 2, 1, {"3", "4"}, false, amNone, "[ 3.  4.]" STD_SUP_BOLD_T},
    {REGISTER_T, 1, 2, {"1", "2"}, false, amRadian | amPolar, "[ 2.24  1.11" STD_SUP_BOLD_r "]" STD_SPACE_HAIR STD_SUP_p},
    {REGISTER_Y, 2, 2, {"1", "2", "3", "4"}, false, amNone, "[2" STD_CROSS "2 Matrix]"},
    {REGISTER_Z, 1, 2, {"1", "2", "3", "4"}, true, amNone, nullptr},  // complex: its summary, drawn at 398
  };
  for(const Line &c : cases) {
    registerValues::setMatrix(c.regist, c.rows, c.cols, c.elements, c.complex);
    setRegisterTag(c.regist, c.tag);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "kept");
    drawFourLines();
    EXPECT_STREQ(errorMessage, "kept");
    const int top = 132 - 36 * (c.regist - REGISTER_X);
    std::vector<bool> drawn;
    for(int y = top; y < top + 36; y++) {
      for(int x = 0; x < SCREEN_WIDTH; x++) {
        drawn.push_back(screenPictures::dark(x, y));
      }
    }
    const char *text = c.expected != nullptr ? c.expected : "[1" STD_CROSS "2 " STD_COMPLEX_C " Matrix]";
    const int right = c.expected != nullptr ? 399 : 398;
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    showString(text, &numericFont, (uint32_t)(right - stringWidth(text, &numericFont, false, true)), top, vmNormal, false, true);
    std::vector<bool> alone;
    for(int y = top; y < top + 36; y++) {
      for(int x = 0; x < SCREEN_WIDTH; x++) {
        alone.push_back(screenPictures::dark(x, y));
      }
    }
    EXPECT_GT(std::count(alone.begin(), alone.end(), true), 0);
    EXPECT_TRUE(drawn == alone) << "line of register " << c.regist << ": " << text;
  }
}

// A long integer shows the store-recall prefix on X and the three-phase
// labels on X, Y and Z, as the other numbers do: the prefix part of each
// line is compared pixel for pixel with the prefix text drawn there alone.
TEST_F(RegisterLine, LongIntegersTakeTheStoreRecallAndThreePhasePrefixes) {
  struct Case {
    uint8_t        code;
    calcRegister_t regist;
  };
  const Case cases[] = {
    {TI_STORCL, REGISTER_X}, {TI_ABC, REGISTER_X}, {TI_ABC, REGISTER_Y}, {TI_ABC, REGISTER_Z},
    {TI_ABBCCA, REGISTER_Y}, {TI_012, REGISTER_Z},
  };
  for(const Case &c : cases) {
    for(calcRegister_t r : {REGISTER_X, REGISTER_Y, REGISTER_Z, REGISTER_T}) {
      registerValues::setLongInteger(r, "7");
    }
    lastParam            = 12;   // the register of the last STO or RCL
    temporaryInformation = c.code;
    char prefix[200] = "";
    int16_t width = 0;
    if(c.code == TI_STORCL) {
      viewStoRcl(prefix, &width);
    }
    else {
      elecTI(c.regist, prefix, &width);
    }
    ASSERT_GT(width, 0);
    drawFourLines();
    const int top = Y_POSITION_OF_REGISTER_X_LINE - REGISTER_LINE_HEIGHT * (c.regist - REGISTER_X);
    const std::string drawn = screenPictures::pixelText(0, top, width, top + REGISTER_LINE_HEIGHT);
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    showString(prefix, &standardFont, 1, top + 6, vmNormal, true, true);
    const std::string alone = screenPictures::pixelText(0, top, width, top + REGISTER_LINE_HEIGHT);
    EXPECT_GT(darkIn(0, top, width, top + REGISTER_LINE_HEIGHT), 0);
    EXPECT_EQ(drawn, alone) << "code " << (int)c.code << " register " << c.regist << ": " << prefix;
  }
  // Without a code the long integer has no prefix.
  temporaryInformation = TI_NO_INFO;
  drawFourLines();
  EXPECT_EQ(darkIn(0, Y_POSITION_OF_REGISTER_X_LINE, 60, Y_POSITION_OF_REGISTER_X_LINE + REGISTER_LINE_HEIGHT), 0);
}

}  // namespace
