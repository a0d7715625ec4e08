// The previews over the lines above X: X·Y+Z in the menu of extra
// functions (against Python's decimal module, tests/data/screen/
// fmaPreview.py), X in other bases, the parameters of the distribution
// menus and the solver's estimates. Each drawn line is compared with its
// parts drawn alone at the places they belong.
#include "support/calculatorFixture.h"
#include "support/registerValues.h"
#include "support/screenPictures.h"

#include "core/calculatorSettings.h"
#include "core/defines.h"
#include "core/entryState.h"
#include "core/flags.h"
#include "core/itemTable.h"
#include "core/items.h"
#include "core/registers.h"
#include "core/temporaryInformation.h"
#include "display/display.h"
#include "menus/softmenus.h"
#include "pelmo-gtk/hal/lcd.h"
#include "screen/screen.h"
#include "screen/stackPreviews.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using screenPictures::dark;

// Rows top..bottom - 1, all columns, as text.
std::string rows(int top, int bottom) {
  return screenPictures::pixelText(0, top, SCREEN_WIDTH, bottom, true);
}

int bandTop(calcRegister_t line) {
  return 128 - REGISTER_LINE_HEIGHT * (line - REGISTER_X);
}

std::string band(calcRegister_t line) {
  const int top = line == REGISTER_T ? 20 : bandTop(line);
  return rows(top, bandTop(line) + 36);
}

bool fullRule(int y) {
  for(int x = 0; x < SCREEN_WIDTH; x++) {
    if(!dark(x, y)) {
      return false;
    }
  }
  return true;
}

void rightAligned(const char *text, const font_t *font, int32_t y) {
  const int32_t width = stringWidth(text, font, false, true);
  showString(text, font, (uint32_t)(SCREEN_WIDTH - width), y, vmNormal, false, true);
}

void clearScreen(void) {
  lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
}

// A decimal text into a register: a long integer without radix mark and
// exponent, else a real.
void setNumber(calcRegister_t regist, const std::string &text) {
  if(text.find_first_of(".E") == std::string::npos) {
    registerValues::setLongInteger(regist, text.c_str());
  }
  else {
    reallocateRegister(regist, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
    stringToReal34(REGISTER_REAL34_DATA(regist), text.c_str(), &ctxtReal34);
  }
}

class StackPreviewLines : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    calcMode             = CM_NORMAL;
    temporaryInformation = TI_NO_INFO;
    lastErrorCode        = 0;
    displayStack         = 4;
    cachedDisplayStack   = 4;
    lastIntegerBase      = 0;   // no base pending for number entry
  }
  void TearDown() override {
    softmenuStackTop     = 0;
    displayStackSHOIDISP = 0;
    dispBase             = 0;
    solverEstimatesUsed  = false;
    displayStack         = 4;
    temporaryInformation = TI_NO_INFO;
  }
  static void drawFourLines(void) {
    clearScreen();
    for(calcRegister_t r : {REGISTER_T, REGISTER_Z, REGISTER_Y, REGISTER_X}) {
      refreshRegisterLine(r);
    }
  }
};

// ---------------------------------------------------------------------------
// X·Y+Z
// ---------------------------------------------------------------------------

TEST_F(StackPreviewLines, FusedMultiplyAddAgainstPythonDecimal) {
  std::ifstream file(std::string(TEST_SOURCE_DIR) + "/data/screen/fmaPreview.txt");
  std::string text;
  int cases = 0;
  while(std::getline(file, text)) {
    if(text.empty() || text[0] == '#') {
      continue;
    }
    std::istringstream fields(text);
    std::string x, y, z, expected;
    fields >> x >> y >> z >> expected;
    setNumber(REGISTER_X, x);
    setNumber(REGISTER_Y, y);
    setNumber(REGISTER_Z, z);
    real_t   product;
    real_t   sum;
    real34_t result;
    uint32_t angle = 99;
    ASSERT_TRUE(registerFMA(REGISTER_X, &product, &sum, &result, &angle, &ctxtReal39)) << text;
    real34_t reference;
    real34_t difference;
    stringToReal34(&reference, expected.c_str(), &ctxtReal34);
    real34Compare(&difference, &result, &reference, &ctxtReal34);
    char shown[64];
    EXPECT_TRUE(real34IsZero(&difference)) << text << " gave " << real34ToString(&result, shown);
    EXPECT_EQ(angle, (uint32_t)amNone);
    cases++;
  }
  EXPECT_GE(cases, 8);
}

TEST_F(StackPreviewLines, FusedMultiplyAddRefusesShortIntegersAndNonNumbers) {
  real_t   product;
  real_t   sum;
  real34_t result;
  uint32_t angle = 0;
  setReal(REGISTER_X, "2", amDegree);
  setReal(REGISTER_Y, "3");
  setReal(REGISTER_Z, "4");
  ASSERT_TRUE(registerFMA(REGISTER_X, &product, &sum, &result, &angle, &ctxtReal39));
  EXPECT_EQ(angle, (uint32_t)amDegree);  // X's angle carries into the result
  registerValues::setShortInteger(REGISTER_Z, 4, 10);
  EXPECT_FALSE(registerFMA(REGISTER_X, &product, &sum, &result, &angle, &ctxtReal39));
  setString(REGISTER_Z, "4");
  EXPECT_FALSE(registerFMA(REGISTER_X, &product, &sum, &result, &angle, &ctxtReal39));
  // a complex with imaginary part 0 reads as a real
  registerValues::setComplex(REGISTER_Z, "4", "0");
  EXPECT_TRUE(registerFMA(REGISTER_X, &product, &sum, &result, &angle, &ctxtReal39));
}

// A preview value drawn alone: in ALL with 19 digits, fitted after the label.
void expectedFmaValue(const char *decimal, uint32_t tag, uint32_t labelEnd, int32_t y) {
  real34_t result;
  stringToReal34(&result, decimal, &ctxtReal34);
  const uint8_t format = displayFormat;
  const uint8_t digits = displayFormatDigits;
  displayFormat       = DF_ALL;
  displayFormatDigits = 19;
  char value[TMP_STR_LENGTH];
  real34ToDisplayString(&result, tag, value, &standardFont, (int16_t)(380 - (int32_t)labelEnd), 34, true, true, NOIRFRAC);
  displayFormat       = format;
  displayFormatDigits = digits;
  rightAligned(value, &standardFont, y);
}

// The preview over the T line: label and value at row 40, the rule at row
// 58, three stack lines left; an angle on Y gives the refusal text.
TEST_F(StackPreviewLines, PreviewLineInTheMenuOfExtraFunctions) {
  softmenuStackTop = -MNU_XXFCNS;
  ASSERT_EQ(currentMenu(), -MNU_XXFCNS);
  displayFormat       = DF_FIX;
  displayFormatDigits = 2;
  const struct { const char *x; uint32_t tagX; const char *y; uint32_t tagY; const char *z; const char *result; } cases[] = {
    {"1.5", amNone, "2", amNone, "0.25", "3.25"},
    {"30", amDegree, "2", amNone, "1", "61"},
    {"1.5", amNone, "2", amDegree, "0.25", nullptr},
  };
  for(const auto &c : cases) {
    setReal(REGISTER_X, c.x, c.tagX);
    setReal(REGISTER_Y, c.y, c.tagY);
    setReal(REGISTER_Z, c.z);
    setReal(REGISTER_T, "9");
    drawFourLines();
    const std::string drawn = rows(20, 58);
    EXPECT_TRUE(fullRule(58)) << c.x;
    EXPECT_EQ(displayStack, 4);   // lowered only while X was drawn

    clearScreen();
    const uint32_t labelEnd = showString("X\x80\xb7Y+Z=", &standardFont, 20, 40, vmNormal, false, true);
    if(c.result != nullptr) {
      expectedFmaValue(c.result, c.tagX, labelEnd, 40);
    }
    else {
      rightAligned("Invalid register type/angle ", &standardFont, 40);
    }
    EXPECT_EQ(drawn, rows(20, 58)) << c.x << " " << c.y;
  }
  EXPECT_EQ(displayFormat, DF_FIX);
  EXPECT_EQ(displayFormatDigits, 2);

  // with an 8-level stack also T·A+B on row 20, with the cross under MULTx
  setSystemFlag(FLAG_SSIZE8);
  setSystemFlag(FLAG_MULTx);
  setReal(REGISTER_X, "1.5");
  setReal(REGISTER_Y, "2");
  setReal(REGISTER_Z, "0.25");
  setReal(REGISTER_T, "2");
  setReal(REGISTER_A, "3");
  setReal(REGISTER_B, "4");
  drawFourLines();
  const std::string drawn = rows(20, 58);
  clearScreen();
  expectedFmaValue("3.25", amNone, showString("X\x80\xd7Y+Z=", &standardFont, 20, 40, vmNormal, false, true), 40);
  expectedFmaValue("10", amNone, showString("T\x80\xd7" "A+B=", &standardFont, 20, 20, vmNormal, false, true), 20);
  EXPECT_EQ(drawn, rows(20, 58));
  clearSystemFlag(FLAG_SSIZE8);
  clearSystemFlag(FLAG_MULTx);
}

// ---------------------------------------------------------------------------
// Other bases
// ---------------------------------------------------------------------------

// One base line drawn alone: the short integer of X in base, right-aligned,
// with the label when both fit.
void expectedBaseLine(uint8_t base, calcRegister_t line, calcRegister_t source = REGISTER_X) {
  char text[TMP_STR_LENGTH];
  shortIntegerToDisplayString(source, text, true, base);
  const font_t *font = fontForShortInteger;
  const int32_t row = font == &standardFont ? bandTop(line) + 10 : bandTop(line) + 4;
  const int32_t width = stringWidth(text, font, false, true);
  if(width + stringWidth("  X: ", &standardFont, false, true) <= SCREEN_WIDTH) {
    showString("  X: ", &standardFont, line == REGISTER_T ? 2 : 0, row + 2, vmNormal, false, true);
  }
  rightAligned(text, font, row);
}

TEST_F(StackPreviewLines, ShortIntegerInOtherBasesAboveX) {
  registerValues::setShortInteger(REGISTER_X, 501, 16);
  setReal(REGISTER_Y, "1");
  setReal(REGISTER_Z, "2");
  setReal(REGISTER_T, "3");
  softmenuStackTop = -MNU_BASE;
  const struct { uint8_t given; uint8_t dispBase; bool bcd; uint8_t baseY, baseZ, baseT; int rule; } cases[] = {
    {1, 0, false, 0, 0, 16, 58},
    {2, 0, false, 0, 10, 16, 94},
    {3, 0, false, 10, 2, 16, 130},
    {3, 8, false, 16, 2, 8, 130},
    {2, 2, false, 0, 16, 2, 94},
    {1, 0, true, 0, 0, 1, 58},    // the BCD view
  };
  for(const auto &c : cases) {
    displayStackSHOIDISP = c.given;
    dispBase = c.dispBase;
    c.bcd ? setSystemFlag(FLAG_BCD) : clearSystemFlag(FLAG_BCD);
    drawFourLines();
    EXPECT_TRUE(fullRule(c.rule)) << (int)c.given;
    const std::string drawn[] = {band(REGISTER_Y), band(REGISTER_Z), band(REGISTER_T)};
    const uint8_t bases[] = {c.baseY, c.baseZ, c.baseT};
    for(int i = 0; i < 3; i++) {
      if(bases[i] == 0) {
        continue;   // a stack line
      }
      const calcRegister_t line = (calcRegister_t)(REGISTER_Y + i);
      clearScreen();
      expectedBaseLine(bases[i], line);
      EXPECT_EQ(drawn[i], band(line)) << "dSI " << (int)c.given << " dispBase " << (int)c.dispBase << " line " << i;
    }
  }
  clearSystemFlag(FLAG_BCD);

  // no base in play, a distribution menu or an error shown: no base lines
  displayStackSHOIDISP = 3;
  dispBase = 0;
  softmenuStackTop = 0;
  lastIntegerBase = 0;
  drawFourLines();
  EXPECT_FALSE(fullRule(130)) << currentMenu();
  softmenuStackTop = -MNU_BASE;
  lastErrorCode = 1;
  errorMessageRegisterLine = REGISTER_X;
  clearScreen();
  displayBaseMode(REGISTER_X);
  EXPECT_EQ(screenPictures::darkPixels(20, 170), 0u);
  lastErrorCode = 0;
}

// In number entry the short integer in Y is shown on T (X, the number
// being typed, is no short integer, so three stack lines stay).
TEST_F(StackPreviewLines, NumberEntryShowsYInOtherBases) {
  registerValues::setShortInteger(REGISTER_Y, 501, 16);
  setReal(REGISTER_X, "0");
  setReal(REGISTER_Z, "2");
  setReal(REGISTER_T, "3");
  softmenuStackTop = -MNU_BASE;
  calcMode = CM_NIM;
  for(uint8_t given : {1, 2, 3}) {
    displayStackSHOIDISP = given;
    clearScreen();
    refreshRegisterLine(REGISTER_X);
    EXPECT_TRUE(fullRule(58)) << (int)given;
    EXPECT_EQ(screenPictures::darkPixels(59, 127), 0u) << (int)given;
    const std::string t = band(REGISTER_T);
    clearScreen();
    expectedBaseLine(16, REGISTER_T, REGISTER_Y);
    EXPECT_EQ(t, band(REGISTER_T)) << (int)given;
  }
  // a real in Y: no base lines
  setReal(REGISTER_Y, "1");
  clearScreen();
  refreshRegisterLine(REGISTER_X);
  EXPECT_EQ(screenPictures::darkPixels(20, 127), 0u);
  calcMode = CM_NORMAL;
}

// With a base in play the refresh redraws the register area even when the
// last refresh left it alone.
TEST_F(StackPreviewLines, RefreshRedrawsTheStackForTheBaseLines) {
  registerValues::setShortInteger(REGISTER_X, 501, 16);
  setReal(REGISTER_Y, "1");
  setReal(REGISTER_Z, "2");
  setReal(REGISTER_T, "3");
  displayStackSHOIDISP = 2;
  for(bool baseInPlay : {false, true}) {
    softmenuStackTop = baseInPlay ? -MNU_BASE : 0;
    screenUpdatingMode = SCRUPD_AUTO;
    refreshScreen(0);
    lcd_fill_rect(200, 57, 1, 1, 1);   // a scribble in the register area
    refreshScreen(0);
    EXPECT_EQ(dark(200, 57), !baseInPlay) << baseInPlay;
  }
}

// A long integer in the display base on T, after its label with the
// long-integer mark (A1 25).
TEST_F(StackPreviewLines, LongIntegerInTheDisplayBaseOnT) {
  registerValues::setLongInteger(REGISTER_X, "1234567890123");
  setReal(REGISTER_Y, "1");
  setReal(REGISTER_Z, "2");
  setReal(REGISTER_T, "3");
  displayStackSHOIDISP = 1;
  dispBase = 16;
  drawFourLines();
  EXPECT_TRUE(fullRule(58));
  const std::string drawn = band(REGISTER_T);

  clearScreen();
  char text[TMP_STR_LENGTH];
  longIntegerToHexDisplayString(REGISTER_X, text, true, 16, 390);
  const font_t *font = fontForShortInteger;
  const int32_t width = stringWidth(text, font, font == &tinyFont, true);
  ASSERT_LE(width + stringWidth("  X:\xa1\x25: ", &standardFont, false, true), 390);
  const bool standard = font == &standardFont;
  showString("  X:\xa1\x25: ", &standardFont, 2, standard ? 32 : 26, vmNormal, false, true);
  showStringEnhanced(text, font, (uint32_t)(390 - width - 3), standard ? 30 : 24, vmNormal, font == &tinyFont, true, 0, 0, 0, 0, true);
  EXPECT_EQ(drawn, band(REGISTER_T));
  // the glyph of the mark is not A1 24
  clearScreen();
  showString("  X:\xa1\x24: ", &standardFont, 2, standard ? 32 : 26, vmNormal, false, true);
  showStringEnhanced(text, font, (uint32_t)(390 - width - 3), standard ? 30 : 24, vmNormal, font == &tinyFont, true, 0, 0, 0, 0, true);
  EXPECT_NE(drawn, band(REGISTER_T));
}

// ---------------------------------------------------------------------------
// Distribution parameters and solver estimates
// ---------------------------------------------------------------------------

// One parameter line drawn alone.
void expectedParameterLine(const char *label, const char *prefix, calcRegister_t reg, calcRegister_t line) {
  const int32_t row = bandTop(line) + 10;
  showString(label, &standardFont, 19, row, vmNormal, true, true);
  const uint32_t end = showString(prefix, &standardFont, 64, row, vmNormal, true, true);
  char text[TMP_STR_LENGTH];
  if(getRegisterDataType(reg) == dtReal34) {
    real34ToDisplayString(REGISTER_REAL34_DATA(reg), getRegisterTag(reg), text, &numericFont, (int16_t)(SCREEN_WIDTH - (int32_t)end), 20, true, true, NOIRFRAC);
  }
  else {
    strcpy(text, "invalid");
  }
  rightAligned(text, &numericFont, bandTop(line) + 4);
}

TEST_F(StackPreviewLines, DistributionParametersOverTheStack) {
  setStack("5", "6", "7", "8");
  setReal(REGISTER_M, "0");
  setReal(REGISTER_S, "1");
  setString(REGISTER_P, "ab");
  setReal(REGISTER_N, "12");
  setReal(REGISTER_Q, "0.5", amDegree);
  const struct { int16_t menu; const char *label[3]; const char *prefix[3]; calcRegister_t reg[3]; int rule; } cases[] = {
    {MNU_NORML, {"RegM", "RegS", nullptr}, {"= \x83\xbc =", "= \x83\xc3 =", nullptr}, {REGISTER_M, REGISTER_S, 0}, 94},
    {MNU_GEOM, {"RegP", nullptr, nullptr}, {"= p =", nullptr, nullptr}, {REGISTER_P, 0, 0}, 58},
    {MNU_HYPER, {"RegM", "RegN", "RegQ"}, {"= N =", "= n =", "= K ="}, {REGISTER_M, REGISTER_N, REGISTER_Q}, 130},
    {MNU_UNIFORM, {"RegM", "RegN", nullptr}, {"= a =", "= b =", nullptr}, {REGISTER_M, REGISTER_N, 0}, 94},
  };
  for(const auto &c : cases) {
    softmenuStackTop = -c.menu;
    drawFourLines();
    EXPECT_TRUE(fullRule(c.rule)) << c.menu;
    EXPECT_EQ(displayStack, 4);
    const calcRegister_t lines[3] = {REGISTER_T, REGISTER_Z, REGISTER_Y};
    std::string drawn[3];
    for(int i = 0; i < 3; i++) {
      drawn[i] = band(lines[i]);
    }
    for(int i = 0; i < 3 && c.label[i] != nullptr; i++) {
      clearScreen();
      expectedParameterLine(c.label[i], c.prefix[i], c.reg[i], lines[i]);
      EXPECT_EQ(drawn[i], band(lines[i])) << c.menu << " line " << i;
    }
  }
  // DISTR itself has no parameters: the stack as it is
  softmenuStackTop = -MNU_DISTR;
  drawFourLines();
  EXPECT_FALSE(fullRule(94));
  EXPECT_FALSE(fullRule(58));
}

// Under a distribution menu every refresh redraws the stack, so that the
// parameter lines follow their registers; under DISTR a repeated refresh
// leaves it alone.
TEST_F(StackPreviewLines, DistributionMenusRedrawTheStackEveryTime) {
  setStack("5", "6", "7", "8");
  for(int16_t menu : {(int16_t)MNU_NORML, (int16_t)MNU_DISTR}) {
    softmenuStackTop = -menu;
    screenUpdatingMode = SCRUPD_AUTO;
    refreshScreen(0);
    lcd_fill_rect(200, 57, 1, 1, 1);   // a scribble in the register area
    refreshScreen(0);
    EXPECT_EQ(dark(200, 57), menu == MNU_DISTR) << menu;
  }
}

TEST_F(StackPreviewLines, SolverEstimatesOnceEntered) {
  setStack("5", "6", "7", "8");
  stringToReal34(REGISTER_REAL34_DATA(RESERVED_VARIABLE_UEST), "10", &ctxtReal34);
  stringToReal34(REGISTER_REAL34_DATA(RESERVED_VARIABLE_LEST), "-2", &ctxtReal34);
  softmenuStackTop = -MNU_Solver_TOOL;
  solverEstimatesUsed = true;
  drawFourLines();
  EXPECT_TRUE(fullRule(94));
  const std::string t = band(REGISTER_T);
  const std::string z = band(REGISTER_Z);
  clearScreen();
  expectedParameterLine("\xa1\x91" "Est", "Upper =", RESERVED_VARIABLE_UEST, REGISTER_T);
  EXPECT_EQ(t, band(REGISTER_T));
  clearScreen();
  expectedParameterLine("\xa1\x93" "Est", "Lower =", RESERVED_VARIABLE_LEST, REGISTER_Z);
  EXPECT_EQ(z, band(REGISTER_Z));

  // not before estimates are entered, not over a solver result
  solverEstimatesUsed = false;
  drawFourLines();
  EXPECT_FALSE(fullRule(94));
  solverEstimatesUsed = true;
  temporaryInformation = TI_SOLVER_VARIABLE_RESULT;
  drawFourLines();
  EXPECT_FALSE(fullRule(94));
}

}  // namespace
