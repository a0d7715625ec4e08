// The stack screen: the register lines T, Z, Y and X by data type and
// display format, the labels and notices of the temporary information, the
// error message in place of a line, the fallbacks of values too wide for a
// line, the refresh of the normal screen and its regions, and the rows the
// LCD transfer sends after a change. Stored pictures (one-bit PBM files in
// tests/data/stackScreen) catch unintended changes of fonts and layout; a
// run with FYREL_WRITE_SCREEN_PICTURES set rewrites them from the drawing,
// to be looked at before they are kept.

#include "support/calculatorFixture.h"
#include "support/dateTimeRegisters.h"
#include "support/halStub.h"
#include "support/registerValues.h"
#include "support/screenPictures.h"

#include "core/charString.h"
#include "core/entryState.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/screenRefreshMarks.h"
#include "core/temporaryInformation.h"
#include "display/display.h"
#include "core/fonts.h"
#include "mathematics/dateTime.h"
#include "mathematics/shortIntegers.h"
#include "screen/screen.h"
#include "statistics/stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using registerValues::setComplex;
using registerValues::setLongInteger;
using registerValues::setShortIntegerWord;
using registerValues::setUnfilledMatrix;
using screenPictures::compareWithStoredPicture;
using screenPictures::dark;
using screenPictures::darkIn;

// The pixels of rows y0..y1 - 1, one character per pixel.
std::string band(int y0, int y1) {
  return screenPictures::pixelText(0, y0, SCREEN_WIDTH, y1);
}

// The same rows as drawn by draw alone on light rows (the frame buffer is
// put back afterwards).
std::string referenceBand(int y0, int y1, const std::function<void(void)> &draw) {
  std::vector<uint8_t> saved(lcd_buffer, lcd_buffer + sizeof(lcd_buffer));
  lcd_fill_rect(0, (uint32_t)y0, SCREEN_WIDTH, (uint32_t)(y1 - y0), 0);
  draw();
  const std::string result = band(y0, y1);
  memcpy(lcd_buffer, saved.data(), saved.size());
  return result;
}

void drawStd(const char *text, int x, int y) {
  showString(text, &standardFont, (uint32_t)x, y, vmNormal, true, true);
}

void drawStdRight(const char *text, int y) {
  drawStd(text, SCREEN_WIDTH - stringWidth(text, &standardFont, true, true), y);
}

void drawNumRight(const char *text, int y) {
  showString(text, &numericFont, (uint32_t)(SCREEN_WIDTH - stringWidth(text, &numericFont, false, true)), y, vmNormal, false, true);
}

// Rows of the line bands (cleared top and bottom) and standard-font rows.
struct LineBand {
  calcRegister_t regist;
  int            top;
  int            bottom;  // one past the last row
  int            textRow;
};
const LineBand lineBands[4] = {
  {REGISTER_X, 128, 171, 138},
  {REGISTER_Y, 92, 132, 102},
  {REGISTER_Z, 56, 96, 66},
  {REGISTER_T, 20, 60, 30},
};

void noSoftkeys(void) {
}

int softkeysDrawn = 0;
void countSoftkeys(void) {
  softkeysDrawn++;
}

class StackScreen : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    displayStack               = 4;
    calcMode                   = CM_NORMAL;
    previousCalcMode           = CM_NORMAL;
    temporaryInformation       = TI_NO_INFO;
    lastErrorCode              = 0;
    errorMessageRegisterLine   = REGISTER_X;
    errorMessage[0]            = 0;
    screenUpdatingMode         = SCRUPD_AUTO;
    doRefreshSoftMenu          = false;
    softkeysDrawer             = nullptr;
    shiftAndArgumentLineDrawer = nullptr;
    cachedDisplayStack         = 4;
    memset(tmpString, 0, TMP_STR_LENGTH);
    lcd_clear_buf();
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    lcd_refresh();
    halStubResetTransferredRows();
  }

  void TearDown() override {
    calcMode             = CM_NORMAL;
    temporaryInformation = TI_NO_INFO;
    lastErrorCode        = 0;
    displayStack         = 4;
    softkeysDrawer       = nullptr;
    cachedDisplayStack   = 4;
  }

  // A full refresh of the normal screen, its trace line kept off the output.
  static std::string refresh(void) {
    testing::internal::CaptureStdout();
    refreshScreen(7);
    return testing::internal::GetCapturedStdout();
  }

  static std::string drawLine(calcRegister_t regist) {
    testing::internal::CaptureStdout();
    refreshRegisterLine(regist);
    return testing::internal::GetCapturedStdout();
  }

  static void fillDark(int y0, int y1) {
    lcd_fill_rect(0, (uint32_t)y0, SCREEN_WIDTH, (uint32_t)(y1 - y0), LCD_EMPTY_VALUE);
  }
};

// ---------------------------------------------------------------------------
// Stored pictures
// ---------------------------------------------------------------------------

// Reals in the four display formats, one format per line: T FIX 4, Z SCI 3,
// Y ENG 2, X ALL.
TEST_F(StackScreen, RealsInFourFormatsDrawAsTheStoredPicture) {
  setStack("-1234.56789", "0.000123456789", "6.02214076e23", "3.14159265358979");
  displayFormat = DF_FIX;
  displayFormatDigits = 4;
  refresh();
  displayFormat = DF_SCI;
  displayFormatDigits = 3;
  drawLine(REGISTER_Z);
  displayFormat = DF_ENG;
  displayFormatDigits = 2;
  drawLine(REGISTER_Y);
  displayFormat = DF_ALL;
  displayFormatDigits = 0;
  drawLine(REGISTER_X);
  compareWithStoredPicture("stackScreen", "formats.pbm");
}

TEST_F(StackScreen, NumbersOfEachTypeDrawAsTheStoredPicture) {
  setComplex(REGISTER_X, "1.5", "-2.25");
  setShortIntegerWord(REGISTER_Y, 0xBEEF, 16);
  setLongInteger(REGISTER_Z, "123456789012345678901234567");
  setString(REGISTER_T, "Hello, world");
  refresh();
  compareWithStoredPicture("stackScreen", "numberTypes.pbm");
}

// The matrix in X shows its elements (the picture is made by the model of
// tests/data/matrixDisplay): three stack lines are left, so Y and Z move up
// one line and T is not shown.
TEST_F(StackScreen, DatesTimesAndMatricesDrawAsTheStoredPicture) {
  displayFormat       = DF_ALL;
  displayFormatDigits = 3;
  clearSystemFlag(FLAG_ENGOVR);
  registerValues::setMatrix(REGISTER_X, 2, 2, {"1", "2.5", "-3", "4"}, false);
  setUnfilledMatrix(REGISTER_Y, false, 2, 3);
  setTime(REGISTER_Z, "45296.5");
  setDate(REGISTER_T, 2026, 1, 15);
  updateMatrixHeightCache();
  EXPECT_EQ(cachedDisplayStack, 3);
  refresh();
  compareWithStoredPicture("stackScreen", "datesAndMatrices.pbm");
}

TEST_F(StackScreen, NoticesAndErrorDrawAsTheStoredPicture) {
  setStack("42", "-7", "1e-5", "2");
  lastErrorCode = ERROR_OUT_OF_RANGE;
  errorMessageRegisterLine = REGISTER_T;
  temporaryInformation = TI_TRUE;
  refresh();
  compareWithStoredPicture("stackScreen", "noticesAndError.pbm");
}

TEST_F(StackScreen, LabelsAndFallbacksDrawAsTheStoredPicture) {
  // X: a string over two lines ending in the ellipsis; Y: one cut line; Z:
  // a labelled real; T: a long integer too wide for its digits
  setString(REGISTER_X, std::string(150, 'W').c_str());
  setString(REGISTER_Y, std::string(60, 'W').c_str());
  setReal(REGISTER_Z, "12");
  setLongInteger(REGISTER_T, std::string(500, '7').c_str());
  temporaryInformation = TI_STATISTIC_HISTO;
  refresh();
  compareWithStoredPicture("stackScreen", "labelsAndFallbacks.pbm");
}

// The classic display: one stack line, its digits large and 50 rows higher.
TEST_F(StackScreen, ClassicDisplayDrawsAsTheStoredPicture) {
  setStack("-1234.5678", "2", "3", "4");
  significantDigits = 16;
  displayStack = 1;
  exponentLimit = 99;
  Input_Default = ID_DP;
  ASSERT_TRUE(checkHP);
  refresh();
  EXPECT_EQ(darkIn(0, 20, SCREEN_WIDTH, 82), 0);
  EXPECT_GT(darkIn(0, 82, SCREEN_WIDTH, 132), 0);
  // No column of the large digits is lost at the right edge: the line has
  // as many dark pixels as the same text drawn well inside the screen
  char text[64];
  real34ToDisplayString(REGISTER_REAL34_DATA(REGISTER_X), amNone, text, &numericFont, SCREEN_WIDTH, NUMBER_OF_DISPLAY_DIGITS, true, true, FULLIRFRAC);
  const int drawn = darkIn(0, 20, SCREEN_WIDTH, 171);
  const std::string alone = referenceBand(20, 171, [&] { showString(text, &numericFont, 20, 82, vmNormal, false, true); });
  EXPECT_EQ(drawn, (int)std::count(alone.begin(), alone.end(), '#'));
  EXPECT_GT(darkIn(SCREEN_WIDTH - 8, 82, SCREEN_WIDTH, 140), 0);
  compareWithStoredPicture("stackScreen", "classic.pbm");
}

// ---------------------------------------------------------------------------
// Line geometry
// ---------------------------------------------------------------------------

TEST_F(StackScreen, ClearRegisterLineClearsTheBandOfItsLine) {
  struct Case {
    calcRegister_t regist;
    bool           top;
    bool           bottom;
    int            firstRow;  // -1: nothing cleared
    int            lastRow;
  };
  const Case cases[] = {
    {REGISTER_X, true, true, 128, 170},  {REGISTER_Y, true, true, 92, 131},   {REGISTER_Z, true, true, 56, 95},
    {REGISTER_T, true, true, 20, 59},    {REGISTER_Y, true, false, 92, 127},  {REGISTER_X, false, false, 132, 163},
    {REGISTER_T, false, true, 24, 59},   {99, true, true, -1, -1},            {104, true, true, -1, -1},
  };
  for(const Case &c : cases) {
    fillDark(0, SCREEN_HEIGHT);
    clearRegisterLine(c.regist, c.top, c.bottom);
    for(int y = 0; y < SCREEN_HEIGHT; y++) {
      const bool cleared = y >= c.firstRow && y <= c.lastRow;
      ASSERT_EQ(darkIn(0, y, SCREEN_WIDTH, y + 1), cleared ? 0 : SCREEN_WIDTH) << "register " << c.regist << " row " << y;
    }
  }
}

TEST_F(StackScreen, ValuesEndAtTheRightEdgeOnTheirRows) {
  setStack("1", "2", "3", "4");
  refresh();
  for(const LineBand &b : lineBands) {
    char text[64];
    real34ToDisplayString(REGISTER_REAL34_DATA(b.regist), amNone, text, &numericFont, SCREEN_WIDTH, NUMBER_OF_DISPLAY_DIGITS, true, true, FULLIRFRAC);
    const int numericRow = b.textRow - 6;
    EXPECT_EQ(band(b.top, b.bottom), referenceBand(b.top, b.bottom, [&] { drawNumRight(text, numericRow); })) << "register " << b.regist;
  }
  char t[64];
  real34ToDisplayString(REGISTER_REAL34_DATA(REGISTER_T), amNone, t, &numericFont, SCREEN_WIDTH, NUMBER_OF_DISPLAY_DIGITS, true, true, FULLIRFRAC);
  EXPECT_EQ(lineTWidth, stringWidth(t, &numericFont, false, true));
}

TEST_F(StackScreen, DisplayStackTwoLeavesZAndTEmptyButShowsAnErrorOnZ) {
  setStack("1", "2", "3", "4");
  displayStack = 2;
  refresh();
  EXPECT_EQ(darkIn(0, 20, SCREEN_WIDTH, 96), 0);
  EXPECT_GT(darkIn(0, 96, SCREEN_WIDTH, 128), 0);
  EXPECT_GT(darkIn(0, 132, SCREEN_WIDTH, 164), 0);
  EXPECT_EQ(lineTWidth, 0);

  lastErrorCode = ERROR_STACK_CLASH;
  errorMessageRegisterLine = REGISTER_Z;
  screenUpdatingMode = SCRUPD_AUTO;
  refresh();
  EXPECT_EQ(band(56, 96), referenceBand(56, 96, [] { drawStd("Stack clash", 1, 66); }));
  EXPECT_EQ(darkIn(0, 20, SCREEN_WIDTH, 56), 0);
}

// ---------------------------------------------------------------------------
// Errors in place of a line
// ---------------------------------------------------------------------------

TEST_F(StackScreen, ErrorMessageTakesThePlaceOfTheValueOnItsLine) {
  setStack("11", "22", "33", "44");
  for(const LineBand &b : lineBands) {
    lastErrorCode = ERROR_INVALID_DATA_TYPE_FOR_OP;
    errorMessageRegisterLine = b.regist;
    screenUpdatingMode = SCRUPD_AUTO;
    refresh();
    EXPECT_EQ(band(b.top, b.bottom), referenceBand(b.top, b.bottom, [&] { drawStd("Invalid input data type for this operation", 1, b.textRow); }))
      << "register " << b.regist;
    // The other lines keep their values
    for(const LineBand &other : lineBands) {
      if(other.regist != b.regist) {
        EXPECT_GT(darkIn(300, other.textRow - 6, SCREEN_WIDTH, other.textRow + 20), 0) << "register " << other.regist;
      }
    }
  }
}

TEST_F(StackScreen, ErrorMessageTooWideIsReplacedAndReported) {
  setStack("1", "2", "3", "4");
  lastErrorCode = ERROR_RESERVED_VARIABLE_NAME;
  errorMessageRegisterLine = REGISTER_Y;
  snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "%s", std::string(40, 'W').c_str());
  const std::string output = refresh();
  EXPECT_NE(output.find("In function _refreshRegisterLine:"), std::string::npos);
  EXPECT_NE(output.find("Error message 61 is too wide!"), std::string::npos);
  EXPECT_EQ(band(92, 132), referenceBand(92, 132, [] { drawStdRight("Error message 61 is too wide!", 102); }));

  // A detail that fits is shown after the message
  snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "%s", "ACC");
  screenUpdatingMode = SCRUPD_AUTO;
  refresh();
  EXPECT_EQ(band(92, 132), referenceBand(92, 132, [] { drawStd("Reserved variable name: ACC", 1, 102); }));
}

// ---------------------------------------------------------------------------
// Values too wide for their line
// ---------------------------------------------------------------------------

TEST_F(StackScreen, WideStringOnXWrapsOntoTwoLinesEndingInAnEllipsis) {
  const std::string wide(150, 'W');
  setString(REGISTER_X, wide.c_str());
  drawLine(REGISTER_X);
  EXPECT_GT(darkIn(0, 129, SCREEN_WIDTH, 149), 0);
  EXPECT_GT(darkIn(0, 150, SCREEN_WIDTH, 170), 0);

  // The last glyph of the second line is the ellipsis, ending at column 400
  const glyph_t *e = &standardFont.glyphs[findGlyph(&standardFont, 0xA026)];
  ASSERT_EQ(e->charCode, 0xA026);
  const int left = SCREEN_WIDTH - e->colsAfterGlyph - e->colsGlyph;
  const int bytesPerRow = (e->colsGlyph + 7) / 8;
  for(int r = 0; r < e->rowsGlyph; r++) {
    for(int c = 0; c < e->colsGlyph; c++) {
      const bool bit = (e->data[r * bytesPerRow + c / 8] & (0x80 >> (c % 8))) != 0;
      ASSERT_EQ(dark(left + c, 150 + e->rowsAboveGlyph + r), bit) << "row " << r << " column " << c;
    }
  }
  // The first line is as full as the line allows: it reaches the first W's width
  const glyph_t *w = &standardFont.glyphs[findGlyph(&standardFont, 'W')];
  const int wWidth = w->colsBeforeGlyph + w->colsGlyph + w->colsAfterGlyph;
  EXPECT_GT(darkIn(0, 129, wWidth + 1, 149), 0);
}

TEST_F(StackScreen, WideStringOnYShowsOneCutLine) {
  const std::string wide(60, 'W');
  setString(REGISTER_Y, wide.c_str());
  setReal(REGISTER_X, "5");
  refresh();
  // One standard-font line at row 102, nothing on the rows of a second one
  EXPECT_GT(darkIn(0, 102, SCREEN_WIDTH, 122), 0);
  EXPECT_EQ(darkIn(0, 92, SCREEN_WIDTH, 102), 0);
  EXPECT_EQ(darkIn(0, 122, SCREEN_WIDTH, 132), 0);
  const glyph_t *e = &standardFont.glyphs[findGlyph(&standardFont, 0xA026)];
  const int left = SCREEN_WIDTH - e->colsAfterGlyph - e->colsGlyph;
  const int bytesPerRow = (e->colsGlyph + 7) / 8;
  for(int r = 0; r < e->rowsGlyph; r++) {
    for(int c = 0; c < e->colsGlyph; c++) {
      const bool bit = (e->data[r * bytesPerRow + c / 8] & (0x80 >> (c % 8))) != 0;
      ASSERT_EQ(dark(left + c, 102 + e->rowsAboveGlyph + r), bit) << "row " << r << " column " << c;
    }
  }
}

TEST_F(StackScreen, ShortStringsTakeTheLargeModeOnXAndTheReducedOneOnY) {
  setString(REGISTER_X, "Abc");
  setString(REGISTER_Y, "Abc");
  refresh();
  const int32_t wx = stringWidthWithLimitPelmo("Abc", stdnumEnlarge, 0, SCREEN_WIDTH, false, true);
  EXPECT_EQ(band(128, 171), referenceBand(128, 171, [&] { showStringPelmo("Abc", stdnumEnlarge, 0, (uint32_t)(SCREEN_WIDTH - wx), 138, vmNormal, false, true); }));
  const int32_t wy = stringWidthWithLimitPelmo("Abc", numHalf, 0, SCREEN_WIDTH, false, true);
  EXPECT_EQ(band(92, 128), referenceBand(92, 128, [&] { showStringPelmo("Abc", numHalf, 0, (uint32_t)(SCREEN_WIDTH - wy), 102, vmNormal, false, true); }));
}

TEST_F(StackScreen, LongIntegerTooWideForItsLineIsShownAsARealBehindTheMarker) {
  for(const bool cross : {false, true}) {
    if(cross) {
      setSystemFlag(FLAG_MULTx);
    }
    else {
      clearSystemFlag(FLAG_MULTx);
    }
    setLongInteger(REGISTER_X, std::string(500, '9').c_str());
    const std::string output = drawLine(REGISTER_X);
    EXPECT_EQ(std::string(tmpString, 4), std::string("\xa1%: ", 4)) << "cross " << cross;
    EXPECT_EQ(output.find("In function bitblt24"), std::string::npos);
    // The text as shown fits the line in the numeric font
    EXPECT_LE(stringWidth(tmpString, &numericFont, false, true), SCREEN_WIDTH);
    EXPECT_GT(darkIn(0, 132, SCREEN_WIDTH, 164), 0);
  }

  // An integer that fits keeps its digits
  setLongInteger(REGISTER_X, "1234567");
  drawLine(REGISTER_X);
  EXPECT_NE(std::string(tmpString, 4), std::string("\xa1%: ", 4));
}

// ---------------------------------------------------------------------------
// Labels (prefixes) and notices of the temporary information
// ---------------------------------------------------------------------------

TEST_F(StackScreen, RealLabelsGoOnTheirLinesOnly) {
  struct Case {
    uint8_t     ti;
    const char *x;  // null: no label
    const char *y;
    const char *z;
  };
  const Case cases[] = {
    {TI_RADIUS_THETA, "r =", "\x83\xb8 =", nullptr},
    {TI_MEANX, "\x83\x78 =", nullptr, nullptr},
    {TI_STATISTIC_HISTO, "\xa1\x91" "BIN\xa0\x07:", "\xa1\x93" "BIN\xa0\x07:", "nBINS\xa0\x07:"},
    {TI_SXY, nullptr, nullptr, nullptr},
    {TI_FROM_HMS, "decimal h:", nullptr, nullptr},
    {TI_FROM_DATEX, "yyyy.mmdd:", nullptr, nullptr},
    {TI_AMORT_PRN, "\x83\xa3 of principal to P2 =", nullptr, nullptr},
  };
  setStack("12.5", "0.75", "3", "4");
  for(const Case &c : cases) {
    temporaryInformation = c.ti;
    screenUpdatingMode = SCRUPD_AUTO;
    refresh();
    const char *labels[3] = {c.x, c.y, c.z};
    for(int i = 0; i < 3; i++) {
      const LineBand &b = lineBands[i];
      // Plain value alone without label, value after the label otherwise
      const std::string drawn = band(b.top, b.bottom);
      const std::string expected = referenceBand(b.top, b.bottom, [&] {
        int prefixWidth = 0;
        if(labels[i] != nullptr) {
          drawStd(labels[i], 1, b.textRow);
          prefixWidth = stringWidth(labels[i], &standardFont, true, true) + 1;
        }
        char text[64];
        real34ToDisplayString(REGISTER_REAL34_DATA(b.regist), amNone, text, &numericFont, (int16_t)(SCREEN_WIDTH - prefixWidth), NUMBER_OF_DISPLAY_DIGITS, true, true,
                              FULLIRFRAC);
        drawNumRight(text, b.textRow - 6);
      });
      EXPECT_EQ(drawn, expected) << "TI " << (int)c.ti << " register " << b.regist;
    }
  }
}

TEST_F(StackScreen, RegisterTypeLabelAfterType) {
  struct Case {
    const char *x;
    const char *label;
  };
  const Case cases[] = {
    {"8.16", "ShortInteger, base 16"},
    {"6.002", "RealMatrix, col vector"},
    {"1.3", "Real, Degree"},
    {"2.1", "Complex, POLAR"},
    {"7.012", "ComplexMatrix, POLAR, col"},
    {"7.001", "ComplexMatrix, RECT, row"},
    {"6.032", "RealMatrix, 3D RECT, col"},
  };
  for(const Case &c : cases) {
    setReal(REGISTER_X, c.x);
    temporaryInformation = TI_REGTYPE;
    drawLine(REGISTER_X);
    const int w = stringWidth(c.label, &standardFont, true, true);
    // The label's columns hold the label as drawn alone
    std::string actual, expected;
    const std::string all = band(138, 158);
    const std::string ref = referenceBand(138, 158, [&] { drawStd(c.label, 1, 138); });
    for(int y = 0; y < 20; y++) {
      actual += all.substr((size_t)y * SCREEN_WIDTH, (size_t)w);
      expected += ref.substr((size_t)y * SCREEN_WIDTH, (size_t)w);
    }
    EXPECT_EQ(actual, expected) << c.x;
  }
}

TEST_F(StackScreen, DayNamesLabelDatesAndTheDayOfWeek) {
  setDate(REGISTER_T, 2026, 1, 15);  // a Thursday
  setDate(REGISTER_Y, 2026, 1, 19);  // a Monday
  setLongInteger(REGISTER_X, "3");
  temporaryInformation = TI_DAY_OF_WEEK;
  refresh();
  // T: two spaces, then the day name
  const int spaces = stringWidth("  ", &standardFont, true, true);
  const int thursday = stringWidth("  Thursday", &standardFont, true, true);
  for(int y = 30; y < 50; y++) {
    EXPECT_EQ(darkIn(0, y, spaces, y + 1), 0);
  }
  EXPECT_GT(darkIn(spaces, 30, thursday, 50), 0);
  std::string t, tRef;
  const std::string all = band(30, 50);
  const std::string ref = referenceBand(30, 50, [] { drawStd("  Thursday", 1, 30); });
  const std::string y = band(102, 122);
  const std::string yRef = referenceBand(102, 122, [] { drawStd("Monday", 1, 102); });
  const std::string x = band(138, 158);
  const std::string xRef = referenceBand(138, 158, [] { drawStd("[ISO day] Wednesday", 1, 138); });
  const int wy = stringWidth("Monday", &standardFont, true, true);
  const int wx = stringWidth("[ISO day] Wednesday", &standardFont, true, true);
  for(int r = 0; r < 20; r++) {
    EXPECT_EQ(all.substr((size_t)r * SCREEN_WIDTH, (size_t)thursday), ref.substr((size_t)r * SCREEN_WIDTH, (size_t)thursday)) << "T row " << r;
    EXPECT_EQ(y.substr((size_t)r * SCREEN_WIDTH, (size_t)wy), yRef.substr((size_t)r * SCREEN_WIDTH, (size_t)wy)) << "Y row " << r;
    EXPECT_EQ(x.substr((size_t)r * SCREEN_WIDTH, (size_t)wx), xRef.substr((size_t)r * SCREEN_WIDTH, (size_t)wx)) << "X row " << r;
  }
}

TEST_F(StackScreen, ShortIntegerOverflowLabelShrinksWhenTheValueIsWide) {
  setShortIntegerWord(REGISTER_X, 0xFF, 16);
  temporaryInformation = TI_DATA_LOSS;
  drawLine(REGISTER_X);
  const int w = stringWidth("Ovrfl>64bits:", &standardFont, true, true);
  const std::string all = band(138, 158);
  const std::string ref = referenceBand(138, 158, [] { drawStd("Ovrfl>64bits:", 1, 138); });
  for(int r = 0; r < 20; r++) {
    EXPECT_EQ(all.substr((size_t)r * SCREEN_WIDTH, (size_t)w), ref.substr((size_t)r * SCREEN_WIDTH, (size_t)w)) << "row " << r;
  }

  // A value that leaves no room for the label: it becomes "OF", and the
  // value is drawn again over it
  setShortIntegerWord(REGISTER_X, 0x7FFFFFFFFFFFFFFFull, 10);
  drawLine(REGISTER_X);
  const font_t *font = fontForShortInteger;
  char text[TMP_STR_LENGTH];
  memcpy(text, tmpString, TMP_STR_LENGTH);
  const int valueWidth = stringWidth(text, font, false, true);
  ASSERT_GE(valueWidth + w + 1, SCREEN_WIDTH);
  const int y = font == &standardFont ? 138 : 132;
  EXPECT_EQ(band(128, 171), referenceBand(128, 171, [&] {
              showString(text, font, (uint32_t)(SCREEN_WIDTH - valueWidth), y, vmNormal, false, true);
              drawStd("OF", 1, 138);
              showString(text, font, (uint32_t)(SCREEN_WIDTH - valueWidth), y, vmNormal, false, true);
            }));
}

TEST_F(StackScreen, TrueOnTheZLineReplacesItsValue) {
  setStack("1", "2", "3", "4");
  temporaryInformation = TI_TRUE;
  refresh();
  EXPECT_EQ(band(56, 96), referenceBand(56, 96, [] { drawStd("    ", 1, 64); drawStd("true", 1, 66); }));
  temporaryInformation = TI_FALSE;
  screenUpdatingMode = SCRUPD_AUTO;
  refresh();
  EXPECT_EQ(band(56, 96), referenceBand(56, 96, [] { drawStd("     ", 1, 64); drawStd("false", 1, 66); }));
  EXPECT_FALSE((temporaryInformation = TI_NO_INFO, displayTrueFalse(REGISTER_Z)));
}

TEST_F(StackScreen, ResetNoticeIsRightAlignedOnXAndGoesWithTheNextPlainRefresh) {
  setStack("1", "2", "3", "4");
  temporaryInformation = TI_RESET;
  refresh();
  EXPECT_EQ(band(128, 171), referenceBand(128, 171, [] { drawStdRight("All data, programs and definitions cleared", 138); }));
  EXPECT_GT(darkIn(0, 92, SCREEN_WIDTH, 128), 0);  // Y still shows its value

  temporaryInformation = TI_NO_INFO;
  screenUpdatingMode = SCRUPD_AUTO;
  refresh();
  EXPECT_EQ(band(128, 171), referenceBand(128, 171, [] { drawNumRight(" 1.", 132); }));
}

TEST_F(StackScreen, NoticeWithXDrawsTheLabelAndTheValueOrTheLabelAlone) {
  setStack("1024", "2", "3", "4");
  temporaryInformation = TI_BYTES;
  refresh();
  const char *label = "Bytes\xa0\x07=";
  const int   width = stringWidth(label, &standardFont, true, true);
  char text[64];
  real34ToDisplayString(REGISTER_REAL34_DATA(REGISTER_X), amNone, text, &numericFont, (int16_t)(SCREEN_WIDTH - 1 - width), NUMBER_OF_DISPLAY_DIGITS, true, true,
                        LIMITIRFRAC);
  EXPECT_EQ(band(128, 171), referenceBand(128, 171, [&] { drawStd(label, 1, 138); drawNumRight(text, 132); }));

  // Any other type: the plain line stays and the label is laid over it
  setString(REGISTER_X, "abc");
  screenUpdatingMode = SCRUPD_AUTO;
  refresh();
  const int32_t w = stringWidthWithLimitPelmo("abc", stdnumEnlarge, 0, SCREEN_WIDTH, false, true);
  EXPECT_EQ(band(128, 171), referenceBand(128, 171, [&] {
              showStringPelmo("abc", stdnumEnlarge, 0, (uint32_t)(SCREEN_WIDTH - w), 138, vmNormal, false, true);
              drawStd(label, 1, 138);
            }));
  EXPECT_EQ(temporaryInformation, TI_BYTES);
}

TEST_F(StackScreen, ConfirmationQuestionOfTheWaitingItem) {
  confirmedFunction = fnClearRegisters;
  EXPECT_STREQ(confirmationTI[getConfirmationTiId()].question, "Clear registers?");
  confirmedFunction = nullptr;
  EXPECT_STREQ(confirmationTI[getConfirmationTiId()].question, "Are you sure?");

  confirmedFunction = fnClearRegisters;
  setStack("1", "2", "3", "4");
  temporaryInformation = TI_ARE_YOU_SURE;
  refresh();
  EXPECT_EQ(band(128, 171), referenceBand(128, 171, [] { drawStd("Clear registers?", 1, 138); }));
  confirmedFunction = nullptr;
}

// ---------------------------------------------------------------------------
// The refresh and its regions
// ---------------------------------------------------------------------------

TEST_F(StackScreen, OnlyTheRowsOfAChangedLineAreTransferred) {
  setStack("1", "2", "3", "4");
  refresh();
  halStubResetTransferredRows();
  refreshLcd(nullptr);
  EXPECT_EQ(halStubTransferredRows(), 0u);

  setReal(REGISTER_Y, "-98.765");
  drawLine(REGISTER_Y);
  refreshLcd(nullptr);
  EXPECT_EQ(halStubTransferredRows(), 36u);  // rows 92..127, the Y line without its bottom strip
  for(int y = 0; y < SCREEN_HEIGHT; y++) {
    ASSERT_EQ(memcmp(halStubPictureRow((uint32_t)y), lcd_buffer + LCD_LINE_BYTES * y + 2, 50), 0) << "row " << y;
  }
}

TEST_F(StackScreen, ASecondRefreshWithoutANewItemTouchesNoRegion) {
  setStack("1", "2", "3", "4");
  refresh();
  EXPECT_EQ(screenUpdatingMode & 0x07, 0x07);
  halStubResetTransferredRows();
  const std::string before = band(0, SCREEN_HEIGHT);
  refresh();
  EXPECT_EQ(halStubTransferredRows(), 0u);
  EXPECT_EQ(band(0, SCREEN_HEIGHT), before);
}

TEST_F(StackScreen, RefreshMaskDecidesWhichRegionsAreCleared) {
  setStack("1", "2", "3", "4");
  refresh();
  const std::string statusBar = band(0, 20);
  // The status bar is kept under SCRUPD_SKIP_STATUSBAR_ONE_TIME (only its
  // changed fields, none here, and the stack-lift mark at 391..395 are
  // drawn), the register area redrawn
  fillDark(0, 171);
  screenUpdatingMode = SCRUPD_SKIP_STATUSBAR_ONE_TIME;
  refresh();
  EXPECT_EQ(darkIn(0, 0, 391, 20), 391 * 20);
  EXPECT_EQ(band(20, 171), referenceBand(20, 171, [] {
              drawNumRight(" 4.", 24);
              drawNumRight(" 3.", 60);
              drawNumRight(" 2.", 96);
              drawNumRight(" 1.", 132);
            }));

  // The register area is kept under SCRUPD_MANUAL_STACK, the status bar cleared
  fillDark(0, 171);
  screenUpdatingMode = SCRUPD_MANUAL_STACK;
  refresh();
  EXPECT_EQ(band(0, 20), statusBar);
  EXPECT_EQ(darkIn(0, 20, SCREEN_WIDTH, 171), SCREEN_WIDTH * 151);
}

TEST_F(StackScreen, SoftkeyAreaIsLeftToTheMenus) {
  setStack("1", "2", "3", "4");
  fillDark(171, SCREEN_HEIGHT);
  refresh();
  EXPECT_EQ(darkIn(0, 171, SCREEN_WIDTH, SCREEN_HEIGHT), SCREEN_WIDTH * (SCREEN_HEIGHT - 171));

  softkeysDrawn = 0;
  softkeysDrawer = countSoftkeys;
  screenUpdatingMode = SCRUPD_AUTO;
  refresh();
  EXPECT_EQ(softkeysDrawn, 1);
  EXPECT_EQ(darkIn(0, 171, SCREEN_WIDTH, SCREEN_HEIGHT), 0);

  // A kept menu is neither cleared nor drawn
  fillDark(171, SCREEN_HEIGHT);
  screenUpdatingMode = SCRUPD_MANUAL_MENU;
  refresh();
  EXPECT_EQ(softkeysDrawn, 1);
  EXPECT_EQ(darkIn(0, 171, SCREEN_WIDTH, SCREEN_HEIGHT), SCREEN_WIDTH * (SCREEN_HEIGHT - 171));
  softkeysDrawer = noSoftkeys;
}

TEST_F(StackScreen, BugScreenModeDrawsNothingButRunsTheTick) {
  setStack("1", "2", "3", "4");
  calcMode = CM_BUG_ON_SCREEN;
  fillDark(0, SCREEN_HEIGHT);
  const int ticks = refreshLcdCount;
  refresh();
  EXPECT_EQ(refreshLcdCount, ticks + 1);
  EXPECT_EQ(darkIn(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT), SCREEN_WIDTH * SCREEN_HEIGHT);
}

TEST_F(StackScreen, TraceLineNamesTheSourceAndTheRegions) {
  setStack("1", "2", "3", "4");
  std::string output = refresh();
  EXPECT_NE(output.find("   refrsh(    7): Cnt="), std::string::npos) << output;
  EXPECT_NE(output.find("AUTO "), std::string::npos) << output;
  output = refresh();
  EXPECT_NE(output.find("SHFT "), std::string::npos) << output;
  EXPECT_EQ(output.find("STK "), std::string::npos) << output;
}

// Every line of every data type under every temporary-information code, with
// errors on each line and every stack depth: nothing is drawn outside the
// register area, and nothing is handed to the frame buffer outside it.
TEST_F(StackScreen, DrawingStaysInsideTheRegisterArea) {
  const std::string wide(200, 'W');
  const std::function<void(calcRegister_t)> setters[] = {
    [](calcRegister_t r) { setReal(r, "-1.234567890123456789012345678901234e-6000"); },
    [](calcRegister_t r) { setComplex(r, "-1.2345678901234567890123456789e6000", "9.87654321e-6000"); },
    [&](calcRegister_t r) { setString(r, wide.c_str()); },
    [](calcRegister_t r) { setShortIntegerWord(r, 0x8000000000000001ull, 2); },
    [](calcRegister_t r) { setLongInteger(r, std::string(900, '8').c_str()); },
    [](calcRegister_t r) { setDate(r, 2026, 2, 28); },
    [](calcRegister_t r) { setTime(r, "-3.59e15"); },
    [](calcRegister_t r) { setUnfilledMatrix(r, false, 3, 1); },
    [](calcRegister_t r) { setUnfilledMatrix(r, true, 12, 30); },
  };
  lrSelection = 3;
  timeChanged();   // the clock shows the current minute: the tick leaves the bar alone
  for(size_t s = 0; s < std::size(setters); s++) {
    for(const LineBand &b : lineBands) {
      setters[(s + (size_t)(b.regist - REGISTER_X)) % std::size(setters)](b.regist);
    }
    for(int ti = 0; ti <= 141; ti++) {
      if(ti == TI_SHOW_REGISTER || ti == TI_SHOW_REGISTER_BIG || ti == TI_SHOW_REGISTER_SMALL || ti == TI_SHOW_REGISTER_TINY || ti == TI_SHOWNOTHING) {
        continue;  // the SHOW view draws its own rule at row 168 and lines of its own
      }
      temporaryInformation = (uint8_t)ti;
      displayStack = (uint8_t)(1 + (ti + s) % 4);
      lastErrorCode = (ti % 3 == 0) ? ERROR_RESERVED_VARIABLE_NAME : 0;
      errorMessageRegisterLine = (calcRegister_t)(REGISTER_X + ti % 4);
      snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "%s", ti % 2 ? "X" : std::string(80, 'M').c_str());
      fillDark(0, 20);
      fillDark(171, SCREEN_HEIGHT);
      screenUpdatingMode = SCRUPD_MANUAL_STATUSBAR;
      const std::string output = refresh();
      ASSERT_EQ(output.find("In function bitblt24"), std::string::npos) << "TI " << ti << " set " << s;
      ASSERT_EQ(darkIn(0, 0, SCREEN_WIDTH, 20), SCREEN_WIDTH * 20) << "TI " << ti << " set " << s;
      ASSERT_EQ(darkIn(0, 171, SCREEN_WIDTH, SCREEN_HEIGHT), SCREEN_WIDTH * (SCREEN_HEIGHT - 171)) << "TI " << ti << " set " << s;
      ASSERT_EQ(displayStack, (uint8_t)(1 + (ti + s) % 4));
      ASSERT_EQ(temporaryInformation, (uint8_t)ti);
    }
  }
  lrSelection = 0;
}

}  // namespace
