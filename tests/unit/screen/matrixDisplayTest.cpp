// Matrices on the screen: the layout of real matrices in the display formats
// and coordinate forms against the model of tests/data/matrixDisplay
// (makeLayouts.py, which formats the numbers and sums the glyph widths of
// the font tables on its own), the texts drawn with their places, a few
// pixels of the drawing, the one-line text of vectors, complex matrices,
// the fitting of a column too wide for the line, and the number of stack
// lines left above a matrix in X.

#include "support/calculatorFixture.h"
#include "support/matrixTestSupport.h"
#include "support/registerValues.h"
#include "support/screenPictures.h"

#include "core/calculatorSettings.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/glyphNames.h"
#include "core/flags.h"
#include "core/registers.h"
#include "core/temporaryInformation.h"
#include "display/display.h"
#include "mathematics/matrixIndexing.h"
#include "mathematics/matrixServices.h"
#include "pelmo-gtk/hal/lcd.h"
#include "core/fonts.h"
#include "screen/matrixDisplay.h"
#include "screen/screen.h"
#include "ui/matrixEditor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using screenPictures::dark;
using screenPictures::darkIn;

// The cases of the model, with the matrix and settings of each.
struct MatrixCase {
  const char              *name;
  uint8_t                  format;
  uint8_t                  digits;
  uint16_t                 rows;
  uint16_t                 cols;
  std::vector<std::string> elements;
  uint32_t                 tag;
  bool                     engovr;
  bool                     phys;
  bool                     editor;
  int16_t                  cursorRow;
  int16_t                  cursorCol;
};

std::vector<std::string> range(int n, double step, double offset = 0) {
  std::vector<std::string> v;
  for(int i = 0; i < n; i++) {
    char text[32];
    snprintf(text, sizeof(text), "%g", i * step + offset);
    v.push_back(text);
  }
  return v;
}

std::vector<std::string> twoRows12(void) {
  std::vector<std::string> v = range(12, 1);
  for(const std::string &s : range(12, 1, 0.5)) {
    v.push_back(s);
  }
  return v;
}

const std::vector<std::string> mixed = {"1", "1.5", "12", "2", "2.25", "1.5", "3", "-3.75", "-100.125"};
const std::vector<std::string> engValues = {"1234.5", "0.00125", "7", "-45.5", "3", "2.5", "6.25", "1", "8"};
const std::vector<std::string> tiny = {"1", "2.5", "1e-20", "4", "-5.5", "6", "7", "8", "9.75"};

// Ten columns of up to 16 digits: the layout tries every digit count, the
// exponent form, the standard font and fewer columns.
std::vector<std::string> tenByTen(void) {
  std::vector<std::string> v;
  for(int i = 0; i < 100; i++) {
    char text[40];
    snprintf(text, sizeof(text), i % 3 == 0 ? "%d" : "%d.%d", (i * 7919) % 1000 - 500, (i * 104729) % 100000);
    v.push_back(text);
  }
  return v;
}

const MatrixCase cases[] = {
  {"fix2_3x3", DF_FIX, 2, 3, 3, mixed, amNone, false, false, false, 0, 0},
  {"sci3_3x3", DF_SCI, 3, 3, 3, mixed, amNone, false, false, false, 0, 0},
  {"eng2_3x3", DF_ENG, 2, 3, 3, engValues, amNone, false, false, false, 0, 0},
  {"eng2_engovr_3x3", DF_ENG, 2, 3, 3, engValues, amNone, true, false, false, 0, 0},
  {"all_3x3", DF_ALL, 0, 3, 3, {"1", "2.5", "1234.5", "0.001", "-7", "3.25", "5", "6", "-0.5"}, amNone, false, false, false, 0, 0},
  {"all_tiny_3x3", DF_ALL, 0, 3, 3, tiny, amNone, false, false, false, 0, 0},
  {"all_tiny_engovr_3x3", DF_ALL, 0, 3, 3, tiny, amNone, true, false, false, 0, 0},
  {"fix2_5x3", DF_FIX, 2, 5, 3, {"1", "2.5", "-3", "4", "5.25", "6", "7", "8.125", "9", "10", "11", "12", "13", "14.5", "15"}, amNone, false, false, false, 0, 0},
  {"fix2_7x4", DF_FIX, 2, 7, 4, range(28, 1.5), amNone, false, false, false, 0, 0},
  {"fix2_2x12", DF_FIX, 2, 2, 12, twoRows12(), amNone, false, false, false, 0, 0},
  {"fix2_polar", DF_FIX, 2, 1, 2, {"3", "4"}, amDegree | amPolar, false, false, false, 0, 0},
  {"fix2_spherical", DF_FIX, 2, 1, 3, {"1", "2", "2"}, amDegree | amPolar, false, false, false, 0, 0},
  {"fix2_spherical_phys", DF_FIX, 2, 1, 3, {"1", "2", "2"}, amDegree | amPolar, false, true, false, 0, 0},
  {"fix2_cylindrical", DF_FIX, 2, 3, 1, {"3", "-4", "5"}, amRadian, false, false, false, 0, 0},
  {"fix2_column", DF_FIX, 2, 3, 1, {"1", "2", "3.5"}, amNone, false, false, false, 0, 0},
  {"all3_2x2", DF_ALL, 3, 2, 2, {"1", "2.5", "-3", "4"}, amNone, false, false, false, 0, 0},
  {"fix2_editor_scrolled", DF_SCI, 3, 3, 14, range(42, 1), amNone, false, false, true, 1, 12},
  {"fix2_polar_grad", DF_FIX, 2, 1, 2, {"3", "4"}, amGrad | amPolar, false, false, false, 0, 0},
  {"fix2_cylindrical_multpi", DF_FIX, 2, 1, 3, {"3", "-4", "5"}, amMultPi, false, false, false, 0, 0},
  {"fix2_polar_dms", DF_FIX, 2, 2, 1, {"-3", "-4"}, amDMS | amPolar, false, false, false, 0, 0},
  {"all_spherical", DF_ALL, 0, 1, 3, {"1", "2", "2"}, amDegree | amPolar, false, false, false, 0, 0},
  {"all_10x10", DF_ALL, 0, 10, 10, tenByTen(), amNone, false, false, false, 0, 0},
};

std::string dataPath(const char *name) {
  return std::string(TEST_SOURCE_DIR) + "/data/matrixDisplay/" + name;
}

// The lines of a fixture by case name.
std::map<std::string, std::vector<std::string>> readFixture(const char *name) {
  std::map<std::string, std::vector<std::string>> lines;
  std::ifstream in(dataPath(name));
  std::string line;
  while(std::getline(in, line)) {
    if(line.empty() || line[0] == '#') {
      continue;
    }
    const size_t bar = line.find(" | ");
    lines[line.substr(0, bar)].push_back(line.substr(bar + 3));
  }
  return lines;
}

std::string hexOf(const char *text) {
  std::string out;
  char byte[3];
  for(const char *p = text; *p != 0; p++) {
    snprintf(byte, sizeof(byte), "%02x", (uint8_t)*p);
    out += byte;
  }
  return out;
}

std::vector<std::string> drawnTexts;

void recordText(const char *text, const font_t *font, int32_t x, int32_t y, bool reverse) {
  char line[600];
  snprintf(line, sizeof(line), "%s %s %d %d %d", hexOf(text).c_str(), font == &numericFont ? "N" : "S", (int)x, (int)y, reverse ? 1 : 0);
  drawnTexts.push_back(line);
}

class MatrixDisplay : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    calcMode             = CM_NORMAL;
    temporaryInformation = TI_NO_INFO;
    displayFormat        = DF_FIX;
    displayFormatDigits  = 2;
    exponentLimit        = 6145;
    scrollRow            = 0;
    scrollColumn         = 0;
    clearSystemFlag(FLAG_ENGOVR);
    clearSystemFlag(FLAG_3DPHYS);
    clearSystemFlag(FLAG_IRFRAC);
    clearSystemFlag(FLAG_MULTx);
    clearSystemFlag(FLAG_CPXj);
    drawnTexts.clear();
    matrixTextObserver = recordText;
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
  }

  void TearDown() override {
    matrixTextObserver = nullptr;
    if(openMatrixMIMPointer.header.matrixRows != 0) {
      realMatrixFree(&openMatrixMIMPointer.real34Matrix);
    }
    openMatrixMIMPointer = {};
    scrollColumn         = 0;
    calcMode             = CM_NORMAL;
    cachedDisplayStack   = 4;
  }

  // The case's matrix in X (or, for the editor, its working copy) and its
  // settings; answers the view to draw.
  real34Matrix_t prepare(const MatrixCase &c) {
    displayFormat       = c.format;
    displayFormatDigits = c.digits;
    c.engovr ? setSystemFlag(FLAG_ENGOVR) : clearSystemFlag(FLAG_ENGOVR);
    c.phys ? setSystemFlag(FLAG_3DPHYS) : clearSystemFlag(FLAG_3DPHYS);
    std::vector<const char *> values;
    for(const std::string &s : c.elements) {
      values.push_back(s.c_str());
    }
    registerValues::setMatrix(REGISTER_X, c.rows, c.cols, values, false);
    setRegisterTag(REGISTER_X, c.tag);
    real34Matrix_t view;
    linkToRealMatrixRegister(REGISTER_X, &view);
    if(c.editor) {
      copyRealMatrix(&view, &openMatrixMIMPointer.real34Matrix);
      setIRegisterAsInt(true, c.cursorRow);
      setJRegisterAsInt(true, c.cursorCol);
      scrollColumn = 0;
    }
    return view;
  }

  const real34Matrix_t *viewOf(const MatrixCase &c, real34Matrix_t *view) {
    return c.editor ? &openMatrixMIMPointer.real34Matrix : view;
  }
};

std::string layoutLine(const realMatrixLayout_t &l) {
  std::ostringstream out;
  out << (l.font == &numericFont ? "N" : "S") << " " << l.maxRows << " " << l.maxCols << " " << l.sCol << " " << l.leftEllipsis << " " << l.rightEllipsis << " | "
      << (int)l.format << " " << (l.format == DF_ALL ? l.digits : l.formatDigits) << " | ";
  for(uint16_t j = 0; j < l.maxCols; j++) {
    out << (l.integerColumn[j] ? "1" : "0");
  }
  out << " |";
  for(uint16_t j = 0; j < l.maxCols; j++) {
    out << " " << l.colWidth[j];
  }
  out << " |";
  for(uint16_t i = 0; i < l.maxRows; i++) {
    for(uint16_t j = 0; j < l.maxCols; j++) {
      out << " " << l.rPadWidth[i * MATRIX_MAX_COLUMNS + j];
    }
  }
  out << " | " << l.baseWidth << " " << l.x << " " << l.y;
  return out.str();
}

TEST_F(MatrixDisplay, LayoutsMatchTheModel) {
  const auto expected = readFixture("layouts.txt");
  for(const MatrixCase &c : cases) {
    SCOPED_TRACE(c.name);
    real34Matrix_t view = prepare(c);
    realMatrixLayout_t layout;
    ASSERT_TRUE(layoutRealMatrix(viewOf(c, &view), 0, true, &layout));
    ASSERT_EQ(expected.count(c.name), 1u);
    EXPECT_EQ(layoutLine(layout), expected.at(c.name)[0]);
    // The settings are the caller's again
    EXPECT_EQ(displayFormat, c.format);
    EXPECT_EQ(displayFormatDigits, c.digits);
    if(c.editor) {
      realMatrixFree(&openMatrixMIMPointer.real34Matrix);
      openMatrixMIMPointer = {};
    }
  }
}

TEST_F(MatrixDisplay, DrawnTextsMatchTheModel) {
  const auto expected = readFixture("texts.txt");
  for(const MatrixCase &c : cases) {
    SCOPED_TRACE(c.name);
    real34Matrix_t view = prepare(c);
    drawnTexts.clear();
    showRealMatrix(viewOf(c, &view), 0, true, true);
    ASSERT_EQ(expected.count(c.name), 1u);
    EXPECT_EQ(drawnTexts, expected.at(c.name));
    EXPECT_EQ(displayFormat, c.format);
    if(c.editor) {
      realMatrixFree(&openMatrixMIMPointer.real34Matrix);
      openMatrixMIMPointer = {};
    }
  }
}

// Pixels of the drawing: the bracket pieces of a 3 x 3 matrix, the dark cell
// of the editor's cursor with its digits light, the ellipsis cells of a
// matrix with more rows than shown.
TEST_F(MatrixDisplay, BracketsCursorCellAndEllipsesArePainted) {
  real34Matrix_t view = prepare(cases[0]);  // fix2_3x3
  showRealMatrix(&view, 0, true, true);
  // The left bracket pieces stand at X + 5 on each row: dark pixels in the
  // column band of the bracket on all three rows, none left of it
  realMatrixLayout_t layout;
  ASSERT_TRUE(layoutRealMatrix(&view, 0, true, &layout));
  const int bracketRight = layout.x + 5 + stringWidth("[", &numericFont, false, false);
  for(int row = 0; row < 3; row++) {
    const int y = layout.y - (2 - row) * 32;
    EXPECT_GT(darkIn(layout.x + 5, y, bracketRight + 1, y + 32), 0) << row;
  }
  EXPECT_EQ(darkIn(0, 20, layout.x + 5, 171), 0);

  // The editor: the cursor's cell is dark over the column's width and the
  // font's row height except where its digits are light
  lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
  MatrixCase editorCase = cases[0];
  editorCase.editor    = true;
  editorCase.cursorRow = 1;
  editorCase.cursorCol = 2;
  real34Matrix_t editorView = prepare(editorCase);
  (void)editorView;
  realMatrixLayout_t editorLayout;
  ASSERT_TRUE(layoutRealMatrix(&openMatrixMIMPointer.real34Matrix, 0, false, &editorLayout));
  showRealMatrix(&openMatrixMIMPointer.real34Matrix, 0, true, false);
  int cellX = editorLayout.x + 5 + stringWidth("[", editorLayout.font, true, true);
  const int gap = stringWidth("\xa0\x07", editorLayout.font, true, true);
  for(int j = 0; j < 2; j++) {
    cellX += editorLayout.colWidth[j] + gap - 1;
  }
  const int rowHeight = editorLayout.font == &numericFont ? 32 : 20;
  const int cellY     = editorLayout.y - (editorLayout.maxRows - 2) * rowHeight;
  const int area      = editorLayout.colWidth[2] * rowHeight;
  const int darkCount = darkIn(cellX, cellY, cellX + editorLayout.colWidth[2], cellY + rowHeight);
  EXPECT_GT(darkCount, area * 3 / 4);
  EXPECT_LT(darkCount, area);  // the digits are light
  // The reverse text is recorded so
  bool reverseSeen = false;
  for(const std::string &t : drawnTexts) {
    reverseSeen = reverseSeen || t.back() == '1';
  }
  EXPECT_TRUE(reverseSeen);
  realMatrixFree(&openMatrixMIMPointer.real34Matrix);
  openMatrixMIMPointer = {};

  // 7 x 4: the last shown row holds ellipses only, one per column
  lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
  drawnTexts.clear();
  real34Matrix_t tall = prepare(cases[8]);  // fix2_7x4
  showRealMatrix(&tall, 0, true, true);
  int ellipses = 0;
  for(const std::string &t : drawnTexts) {
    ellipses += t.rfind("20a026 S", 0) == 0 && t.find(" 148 ") != std::string::npos;
  }
  EXPECT_EQ(ellipses, 4);
  EXPECT_GT(darkIn(0, 148, SCREEN_WIDTH, 168), 0);
}

// The one-line text of vectors: the bracket, the shown components separated
// by blanks (angles with the unit of the vector's mode), the end text of the
// form (and the transposed mark of a column).
TEST_F(MatrixDisplay, VectorsGiveTheirOneLineText) {
  struct Case {
    uint16_t    rows;
    uint16_t    cols;
    uint32_t    tag;
    bool        phys;
    const char *expected;
  };
  const Case oneLine[] = {
    {1, 3, amDegree | amPolar, false, "[ 3.00  63.43" STD_DEGREE "  48.19" STD_DEGREE "]\xa0\x0a\xa4\x94"},
    {1, 3, amDegree | amPolar, true, "[ 3.00  48.19" STD_DEGREE "  63.43" STD_DEGREE "]\xa0\x0a\xa4\x94"},
    {1, 3, amDegree, false, "[ 2.24  63.43" STD_DEGREE "  2.00]\xa0\x0a\xa4\x84"},
    {1, 2, amDegree | amPolar, false, "[ 2.24  63.43" STD_DEGREE "]\xa0\x0a\xa4\x91"},
    {2, 1, amRadian | amPolar, false, "[ 2.24  1.11" STD_SUP_BOLD_r "]\xa0\x0a\xa4\x91" STD_SUP_BOLD_T},
    {3, 1, amNone, false, "[ 1.  2.  2.]\x9d\x40"},
  };
  for(const Case &c : oneLine) {
    SCOPED_TRACE(c.expected);
    displayFormat       = DF_FIX;
    displayFormatDigits = 2;
    c.phys ? setSystemFlag(FLAG_3DPHYS) : clearSystemFlag(FLAG_3DPHYS);
    if(c.rows * c.cols == 3) {
      registerValues::setMatrix(REGISTER_X, c.rows, c.cols, {"1", "2", "2"}, false);
    }
    else {
      registerValues::setMatrix(REGISTER_X, c.rows, c.cols, {"1", "2"}, false);
    }
    setRegisterTag(REGISTER_X, c.tag);
    real34Matrix_t view;
    linkToRealMatrixRegister(REGISTER_X, &view);
    char text[200];
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    ASSERT_TRUE(realMatrixToOneLineText(&view, text, sizeof(text)));
    EXPECT_EQ(hexOf(text), hexOf(c.expected));
    EXPECT_STREQ(errorMessage, text);
    EXPECT_EQ(darkIn(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT), 0);  // nothing drawn
  }
  // More than one row has no one-line text
  registerValues::setMatrix(REGISTER_X, 2, 2, {"1", "2", "3", "4"}, false);
  real34Matrix_t view;
  linkToRealMatrixRegister(REGISTER_X, &view);
  char text[200] = "unchanged";
  EXPECT_FALSE(realMatrixToOneLineText(&view, text, sizeof(text)));
  EXPECT_STREQ(text, "unchanged");
}

// The vector text of a register for the lines above X: the four vector
// shapes give the one-line text that showRealMatrix builds when it does not
// draw; every other register answers false and writes nothing. errorMessage
// is left as it was either way.
TEST_F(MatrixDisplay, VectorRegistersGiveTheOneLineTextOfTheMatrixDrawing) {
  displayFormat       = DF_FIX;
  displayFormatDigits = 2;
  struct Case {
    uint16_t                  rows;
    uint16_t                  cols;
    std::vector<const char *> elements;
    uint32_t                  tag;
    const char               *expected;
  };
  const Case vectors[] = {
    {1, 2, {"3", "-4.5"}, amNone, "[ 3. -4.50]"},  // an integer column in FIX 0
    {1, 2, {"1", "2"}, amGrad | amPolar, "[ 2.24  70.48" STD_SUP_BOLD_g "]\xa0\x0a\xa4\x91"},
    {2, 1, {"3", "4"}, amNone, "[ 3.  4.]" STD_SUP_BOLD_T},
    {1, 3, {"1", "2", "2"}, amDegree | amPolar, "[ 3.00  63.43" STD_DEGREE "  48.19" STD_DEGREE "]\xa0\x0a\xa4\x94"},
    {3, 1, {"3", "-4", "5"}, amMultPi, "[ 5.00 -0.30" STD_SUP_pir "  5.00]\xa0\x0a\xa4\x84" STD_SUP_BOLD_T},
  };
  for(const Case &c : vectors) {
    SCOPED_TRACE(c.expected);
    registerValues::setMatrix(REGISTER_Y, c.rows, c.cols, c.elements, false);
    setRegisterTag(REGISTER_Y, c.tag);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "kept");
    char text[ERROR_MESSAGE_LENGTH];
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    ASSERT_TRUE(vectorToDisplayString(REGISTER_Y, text));
    EXPECT_EQ(hexOf(text), hexOf(c.expected));
    EXPECT_STREQ(errorMessage, "kept");
    EXPECT_EQ(darkIn(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT), 0);  // nothing drawn
    // The same text as the matrix drawing leaves when it does not draw
    real34Matrix_t view;
    linkToRealMatrixRegister(REGISTER_Y, &view);
    showRealMatrix(&view, 0, false, true);
    EXPECT_STREQ(errorMessage, text);
  }

  // Complex vectors, matrices of other shapes and other types: false
  std::vector<std::function<void(void)>> others = {
    [] { registerValues::setMatrix(REGISTER_Y, 1, 2, {"1", "2", "3", "4"}, true); },
    [] { registerValues::setMatrix(REGISTER_Y, 3, 1, {"1", "2", "3", "4", "5", "6"}, true); },
    [] { registerValues::setMatrix(REGISTER_Y, 2, 2, {"1", "2", "3", "4"}, false); },
    [] { registerValues::setMatrix(REGISTER_Y, 1, 4, {"1", "2", "3", "4"}, false); },
    [] { registerValues::setMatrix(REGISTER_Y, 1, 1, {"1"}, false); },
    [] { setReal(REGISTER_Y, "2", amDegree); },
  };
  for(size_t n = 0; n < others.size(); n++) {
    SCOPED_TRACE(n);
    others[n]();
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "kept");
    char text[ERROR_MESSAGE_LENGTH] = "unchanged";
    EXPECT_FALSE(vectorToDisplayString(REGISTER_Y, text));
    EXPECT_STREQ(text, "unchanged");
    EXPECT_STREQ(errorMessage, "kept");
  }
}

// A column still too wide for the line is the last one kept: the fitting
// stops at one column and cuts its texts with an ellipsis.
// The measures kept while one matrix is laid out do not outlive the layout:
// an element changed in place, at the same address, is measured anew, and
// the layout is the one a fresh matrix with the new values gets.
TEST_F(MatrixDisplay, AnElementChangedInPlaceIsMeasuredAnew) {
  for(const char *name : {"all_3x3", "all_10x10"}) {
    SCOPED_TRACE(name);
    const MatrixCase *c = nullptr;
    for(const MatrixCase &candidate : cases) {
      c = strcmp(candidate.name, name) == 0 ? &candidate : c;
    }
    ASSERT_NE(c, nullptr);
    real34Matrix_t view = prepare(*c);
    realMatrixLayout_t before;
    ASSERT_TRUE(layoutRealMatrix(&view, 0, true, &before));
    stringToReal34(&view.matrixElements[0], "-98765432109.25", &ctxtReal34);   // row 0, column 0: shown
    realMatrixLayout_t changed;
    ASSERT_TRUE(layoutRealMatrix(&view, 0, true, &changed));
    EXPECT_NE(layoutLine(changed), layoutLine(before));

    MatrixCase fresh = *c;
    fresh.elements[0] = "-98765432109.25";
    real34Matrix_t freshView = prepare(fresh);
    realMatrixLayout_t expected;
    ASSERT_TRUE(layoutRealMatrix(&freshView, 0, true, &expected));
    EXPECT_EQ(layoutLine(changed), layoutLine(expected));
  }
}

TEST_F(MatrixDisplay, OneColumnTooWideIsCutWithAnEllipsis) {
  displayFormat       = DF_FIX;
  displayFormatDigits = 2;
  registerValues::setMatrix(REGISTER_X, 2, 3, {"123456789.25", "-987654321.5", "1.5", "2", "3", "4"}, false);
  real34Matrix_t view;
  linkToRealMatrixRegister(REGISTER_X, &view);
  for(int16_t prefixWidth : {300, 340, 370}) {
    SCOPED_TRACE(prefixWidth);
    realMatrixLayout_t layout;
    ASSERT_TRUE(layoutRealMatrix(&view, prefixWidth, false, &layout));
    EXPECT_EQ(layout.maxCols, 1);
    EXPECT_TRUE(layout.cut);
    EXPECT_GE(layout.colWidth[0], 1);
    drawnTexts.clear();
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    showRealMatrix(&view, prefixWidth, true, false);
    // Every element text fits its column, or is the bare ellipsis when the
    // column has no room left; with little room the texts are cut
    int cutTexts = 0;
    for(const std::string &t : drawnTexts) {
      const std::string hex = t.substr(0, t.find(' '));
      if(hex.compare(0, 3, "a3a") == 0 || hex == "20a026") {
        continue;  // bracket pieces and the ellipsis cells of the hidden columns
      }
      std::string bytes;
      for(size_t k = 0; k < hex.size(); k += 2) {
        bytes += (char)std::stoi(hex.substr(k, 2), nullptr, 16);
      }
      const bool cut = hex.size() >= 4 && hex.compare(hex.size() - 4, 4, "a026") == 0;
      cutTexts += cut;
      EXPECT_TRUE(stringWidth(bytes.c_str(), layout.font, true, true) + 1 <= layout.colWidth[0] || hex == "a026") << hex;
    }
    if(prefixWidth >= 340) {
      EXPECT_EQ(cutTexts, 2);
    }
    EXPECT_EQ(displayFormat, DF_FIX);
    EXPECT_EQ(displayFormatDigits, 2);
  }
}

// Complex elements: a negative imaginary part turns the plus of the unit
// into a minus and shows its digits without sign; in polar form the unit is
// the angle sign between thin spaces and the angle keeps its sign and shows
// its unit. The
// settings lowered for the fitting come back.
TEST_F(MatrixDisplay, ComplexElementsShowTheirUnitAndSign) {
  displayFormat       = DF_FIX;
  displayFormatDigits = 2;
  setSystemFlag(FLAG_MULTx);
  exponentLimit = 6145;
  registerValues::setMatrix(REGISTER_X, 1, 2, {"1.5", "-2.25", "-3", "4"}, true);
  complex34Matrix_t view;
  linkToComplexMatrixRegister(REGISTER_X, &view);
  showComplexMatrix(&view, 0, amDegree, false, true);
  std::vector<std::string> texts;
  for(const std::string &t : drawnTexts) {
    texts.push_back(t.substr(0, t.find(' ')));
  }
  const std::vector<std::string> expected = {
    hexOf("["), hexOf(" 1.50"), hexOf("-" STD_op_i STD_CROSS), hexOf("2.25"), hexOf("-3.00"), hexOf("+" STD_op_i STD_CROSS), hexOf("4.00"), hexOf("]"),
  };
  EXPECT_EQ(texts, expected);
  EXPECT_TRUE(getSystemFlag(FLAG_MULTx));
  EXPECT_EQ(exponentLimit, 6145);

  drawnTexts.clear();
  registerValues::setMatrix(REGISTER_X, 1, 1, {"0", "-2"}, true);
  linkToComplexMatrixRegister(REGISTER_X, &view);
  showComplexMatrix(&view, 0, amDegree, true, true);
  texts.clear();
  for(const std::string &t : drawnTexts) {
    texts.push_back(t.substr(0, t.find(' ')));
  }
  const std::vector<std::string> polar = {hexOf("["), hexOf(" 2.00"), hexOf(STD_SPACE_4_PER_EM STD_MEASURED_ANGLE STD_SPACE_4_PER_EM), hexOf("-90.00" STD_DEGREE), hexOf("]")};
  EXPECT_EQ(texts, polar);
}

// Stack lines left above a matrix in X: from its rows and, for two to four
// rows, from whether its columns fit the line in the numeric font.
TEST_F(MatrixDisplay, HeightCacheFollowsRowsAndWidth) {
  struct Case {
    uint16_t rows;
    uint16_t cols;
    const char *value;
    uint8_t  expected;
  };
  const Case heights[] = {
    {1, 5, "1", 4}, {3, 1, "1", 4}, {2, 2, "1", 3}, {3, 3, "1", 2}, {4, 3, "1", 1}, {5, 3, "1", 2}, {7, 4, "1", 2},
    {2, 8, "-1234567.25", 4},  // too wide: the small font leaves all four
    {3, 8, "-1234567.25", 3}, {4, 8, "-1234567.25", 2},
  };
  displayFormat       = DF_FIX;
  displayFormatDigits = 2;
  for(const Case &c : heights) {
    SCOPED_TRACE(std::to_string(c.rows) + "x" + std::to_string(c.cols) + " " + c.value);
    std::vector<const char *> values(c.rows * c.cols, c.value);
    registerValues::setMatrix(REGISTER_X, c.rows, c.cols, values, false);
    cachedDisplayStack = 0;
    updateMatrixHeightCache();
    EXPECT_EQ(cachedDisplayStack, c.expected);
  }
  // Not a matrix: all four lines
  setReal(REGISTER_X, "2");
  cachedDisplayStack = 0;
  updateMatrixHeightCache();
  EXPECT_EQ(cachedDisplayStack, 4);
}

// The editor's scroll offsets and cursor far outside the working copy (left
// behind by a deleted row or column, or stored into I and J) come back into
// the matrix before anything is read.
TEST_F(MatrixDisplay, OffsetsAndCursorOutsideComeBackIntoTheMatrix) {
  displayFormat       = DF_FIX;
  displayFormatDigits = 2;
  registerValues::setMatrix(REGISTER_X, 6, 3, std::vector<const char *>(18, "2.5"), false);
  real34Matrix_t view;
  linkToRealMatrixRegister(REGISTER_X, &view);
  copyRealMatrix(&view, &openMatrixMIMPointer.real34Matrix);
  struct Case {
    uint16_t scrollRow;
    uint16_t scrollColumn;
    int16_t  i;
    int16_t  j;
  };
  const Case outside[] = {{40, 50, 200, -5}, {9, 3, 6, 3}, {1, 0, -30, 3000}};
  for(const Case &c : outside) {
    scrollRow    = c.scrollRow;
    scrollColumn = c.scrollColumn;
    setIRegisterAsInt(false, c.i);
    setJRegisterAsInt(false, c.j);
    showRealMatrix(&openMatrixMIMPointer.real34Matrix, 0, true, false);
    EXPECT_LE(scrollRow + 5, 6);
    EXPECT_LT(scrollColumn, 3);
  }
}
}  // namespace
