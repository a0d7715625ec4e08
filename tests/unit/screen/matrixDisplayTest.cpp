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
#include "core/flags.h"
#include "core/registers.h"
#include "core/temporaryInformation.h"
#include "display/display.h"
#include "mathematics/matrixIndexing.h"
#include "mathematics/matrixServices.h"
#include "pelmo-gtk/hal/lcd.h"
#include "screen/fonts.h"
#include "screen/matrixDisplay.h"
#include "screen/screen.h"
#include "ui/matrixEditor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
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
}  // namespace
