// The register-name prefixes: the glyph strings of every kind of register
// (transcribed from the calculator's rules of the VIEW, STO/RCL and INPUT
// names), their widths, and the numbers that name no register.
#include "support/calculatorFixture.h"
#include "support/registerValues.h"
#include "support/screenPictures.h"

#include "core/defines.h"
#include "core/entryState.h"
#include "core/itemTable.h"
#include "core/items.h"
#include "core/namedVariables.h"
#include "core/stack.h"
#include "core/temporaryInformation.h"
#include "screen/registerNames.h"
#include "pelmo-gtk/hal/lcd.h"
#include "screen/screen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

#define E "\xa0\x05"   // the 4-per-em space around the end character
// The quote marks are literals of their own because a hex escape takes in each hex digit that
// follows it: written in one literal, "\x18Ab" would read A and b as part of the escape. The same
// holds for "ACC".
#define LQ "\xa0\x18"
#define RQ "\xa0\x19"

class RegisterNames : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    calcMode             = CM_NORMAL;
    temporaryInformation = TI_NO_INFO;
    lastFunc             = ITM_NOP;
    // Allocated after the base SetUp, and the number is then looked up by name. The tables below
    // rely on this being the last named variable, since namedAb + 1 has to name no register.
    allocateNamedVariable("Ab", dtReal34, REAL34_SIZE_IN_BLOCKS);
    namedAb = findNamedVariable("Ab");
  }
  void TearDown() override {
    currentInputVariable = INVALID_VARIABLE;
    currentViewRegister  = 0;
  }
  // The width the prefix builders should report: the text in the standard font with the leading
  // and ending columns kept, plus one pixel.
  static int16_t widthOf(const std::string &text) {
    return (int16_t)(stringWidth(text.c_str(), &standardFont, true, true) + 1);
  }
  calcRegister_t namedAb = INVALID_VARIABLE;
};

TEST_F(RegisterNames, ViewNamesOfEveryKindOfRegister) {
  ASSERT_GE(namedAb, FIRST_NAMED_VARIABLE);
  const struct { uint16_t regist; std::string expected; } cases[] = {
    {5, "  R05" E "=" E},
    {99, "  R99" E "=" E},
    {REGISTER_X, "  X" E "=" E},
    {112, "  M" E "=" E},
    {REGISTER_W, "  W" E "=" E},
    {FIRST_LOCAL_REGISTER + 3, "  R.03" E "=" E},
    {(uint16_t)namedAb, "  " LQ "Ab" RQ E "=" E},
    {2031, "  " LQ "ACC" RQ E "=" E},
    {2047, "  " LQ "\xa1\x93Y" RQ E "=" E},
    {130, "?" E "=" E},
    {(uint16_t)(namedAb + 1), "?" E "=" E},   // beyond the named variables
    {2048, "?" E "=" E},
    {FIRST_LOCAL_REGISTER + 99, "?" E "=" E},
  };
  // Each number goes through currentViewRegister, which viewRegName reads. Text and width are both
  // checked, since the width says where the value may start. A number without a register still
  // gives "?" with the separator, not an empty text.
  for(const auto &c : cases) {
    currentViewRegister = c.regist;
    char prefix[200] = "";
    int16_t width = 0;
    viewRegName(prefix, &width);
    EXPECT_EQ(std::string(prefix), c.expected) << c.regist;
    EXPECT_EQ(width, widthOf(c.expected)) << c.regist;
  }
}

// Two settings decide the text. temporaryInformation chooses the lead, empty for SHOW and two
// blanks for VIEW, and lastFunc set to ITM_AVIEW drops the name and the separator, so the lead
// alone is left.
TEST_F(RegisterNames, LeadIsEmptyInTheShowView) {
  temporaryInformation = TI_SHOW_REGISTER;
  char prefix[200];
  int16_t width = 0;
  do_viewRegName(5, prefix, &width, "=");
  EXPECT_EQ(std::string(prefix), "R05" E "=" E);
  // after AVIEW the lead alone: empty here, width 1
  lastFunc = ITM_AVIEW;
  do_viewRegName(5, prefix, &width, "=");
  EXPECT_EQ(std::string(prefix), "");
  // An empty text still has width 1, as the extra pixel is added to a string width of 0.
  EXPECT_EQ(width, 1);
  temporaryInformation = TI_VIEW_REGISTER;
  do_viewRegName(5, prefix, &width, "=");
  EXPECT_EQ(std::string(prefix), "  ");
  EXPECT_EQ(width, widthOf("  "));
}

// For 130, viewStoRcl empties the text but reports the width of the "?" form, so a width above
// zero doesn't prove that there is text to draw. nameRegis keeps its "?" and puts nothing between
// the two spaces.
TEST_F(RegisterNames, StoRclNameOfNoRegisterIsEmpty) {
  char prefix[200];
  int16_t width = 0;
  lastParam = 12;
  viewStoRcl(prefix, &width);
  EXPECT_EQ(std::string(prefix), "  R12" E ":" E);
  EXPECT_EQ(width, widthOf("  R12" E ":" E));
  lastParam = 130;
  viewStoRcl(prefix, &width);
  EXPECT_EQ(std::string(prefix), "");
  EXPECT_EQ(width, widthOf("?" E ":" E));
  nameRegis(12, prefix);
  EXPECT_EQ(std::string(prefix), "  R12" E E);
  nameRegis(130, prefix);
  EXPECT_EQ(std::string(prefix), "?" E E);
}

TEST_F(RegisterNames, InputPromptsAndEveryNumber) {
  ASSERT_GE(namedAb, FIRST_NAMED_VARIABLE);
  const struct { uint16_t variable; std::string expected; } cases[] = {
    {12, " R12?"}, {0x4000 | 12, " R12?"}, {112, " M?"}, {FIRST_LOCAL_REGISTER + 3, " R.03?"},
    {(uint16_t)namedAb, "Ab?"}, {2031, "ACC?"}, {2047, "\xa1\x93Y?"},
    {126, "??"}, {255, "??"}, {(uint16_t)(namedAb + 1), "??"}, {1999, "??"}, {2048, "??"}, {0x3FFF, "??"},
  };
  char prefix[200];
  int16_t width = 0;
  for(const auto &c : cases) {
    currentInputVariable = c.variable;
    inputRegName(prefix, &width);
    EXPECT_EQ(std::string(prefix), c.expected) << c.variable;
    EXPECT_EQ(width, widthOf(c.expected)) << c.variable;
  }
  // every 16-bit value: a short prompt ending in "?"
  for(uint32_t v = 0; v <= 0xFFFF; v++) {
    // v has 32 bits so that the loop can end: a 16-bit counter would wrap from 0xFFFF to 0 and
    // stay within the bound forever.
    currentInputVariable = (uint16_t)v;
    inputRegName(prefix, &width);
    const std::string text(prefix);
    ASSERT_TRUE(!text.empty() && text.size() < 40 && text.back() == '?') << v;
  }
}

}  // namespace

namespace {

// The labels run against the stack order: for TI_ABC, X has c, Y has b and Z has a. Codes without
// labels give an empty text of width 0, without the extra pixel of the other prefixes.
TEST_F(RegisterNames, ThreePhaseLabelsOnXYZ) {
  const struct { uint8_t ti; const char *x, *y, *z; } cases[] = {
    {TI_ABC, "c\xa0\x07:", "b\xa0\x07:", "a\xa0\x07:"},
    {TI_ABBCCA, "bc\xa0\x07:", "ab\xa0\x07:", "ca\xa0\x07:"},
    {TI_012, "sym2\xa0\x07:", "sym1\xa0\x07:", "sym0\xa0\x07:"},
    {TI_NO_INFO, "", "", ""},
    {TI_STORCL, "", "", ""},
  };
  char prefix[200];
  int16_t width = -1;
  for(const auto &c : cases) {
    temporaryInformation = c.ti;
    const char *expected[] = {c.x, c.y, c.z};
    for(int line = 0; line < 3; line++) {
      elecTI((calcRegister_t)(REGISTER_X + line), prefix, &width);
      EXPECT_EQ(std::string(prefix), expected[line]) << (int)c.ti << " " << line;
      EXPECT_EQ(width, expected[line][0] == 0 ? 0 : widthOf(expected[line])) << (int)c.ti << " " << line;
    }
    // T lies outside the three labelled lines, so its text must be empty under each of these
    // codes.
    elecTI(REGISTER_T, prefix, &width);
    EXPECT_EQ(std::string(prefix), "");
  }
}

// Drawn on the X line of a real and of a complex value: the STO/RCL name
// and a three-phase label at the left of X's band, nothing there without
// the code.
TEST_F(RegisterNames, LabelsDrawnBeforeTheValueOfX) {
 for(bool complex : {false, true}) {
  if(complex) {
    registerValues::setComplex(REGISTER_X, "2.5", "1");
  }
  else {
    setReal(REGISTER_X, "2.5");
  }
  const struct { uint8_t ti; int16_t param; const char *label; } cases[] = {
    {TI_STORCL, 12, "  R12\xa0\x05:\xa0\x05"},
    {TI_ABC, 0, "c\xa0\x07:"},
    {TI_012, 0, "sym2\xa0\x07:"},
  };
  for(const auto &c : cases) {
    lastParam = c.param;
    // the label alone at its place, in the standard font at (1, 138)
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    showString(c.label, &standardFont, 1, 138, vmNormal, true, true);
    // Both pictures are cut at the label's end, so the digits of X to its right don't take part in
    // the comparison.
    const int labelEnd = stringWidth(c.label, &standardFont, true, true) + 1;
    const std::string expected = screenPictures::pixelText(0, 128, labelEnd, 171);
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    // Set after the reference label is drawn and before the refresh, because refreshRegisterLine
    // takes its prefix from this code.
    temporaryInformation = c.ti;
    refreshRegisterLine(REGISTER_X);
    const std::string drawn = screenPictures::pixelText(0, 128, labelEnd, 171);
    EXPECT_EQ(drawn, expected) << (int)c.ti << " complex " << complex;
    // Two blank areas would compare equal, so some ink is demanded as well.
    EXPECT_NE(drawn.find('#'), std::string::npos) << (int)c.ti;
  }
 }
  temporaryInformation = TI_NO_INFO;
  lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
  refreshRegisterLine(REGISTER_X);
  EXPECT_EQ(screenPictures::darkIn(0, 128, 100, 171), 0);
}

}  // namespace
