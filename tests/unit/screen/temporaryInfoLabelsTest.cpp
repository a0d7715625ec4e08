// The labels of the temporary-information codes: every case of the table in
// tests/data/screen/temporaryInfoLabels.txt drawn on its line as the screen
// draws it, against the expected label drawn alone at the place of labels;
// the edge cases of the builders called directly; and the 200-byte bound.
#include "support/calculatorFixture.h"
#include "support/registerValues.h"
#include "support/screenPictures.h"

#include "core/defines.h"
#include "core/entryState.h"
#include "core/flags.h"
#include "core/itemTable.h"
#include "core/items.h"
#include "core/namedVariables.h"
#include "core/registers.h"
#include "core/temporaryInformation.h"
#include "core/typeNames.h"
#include "mathematics/matrix.h"
#include "pelmo-gtk/hal/lcd.h"
#include "screen/screen.h"
#include "screen/temporaryInfoLabels.h"
#include "solver/equation.h"
#include "statistics/stats.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The code names the table may use, with their values. EveryCodeOnItsLinesAsTheTableSays refuses a
// name that is not here and at its end demands at least one case for each entry, so a new entry
// needs a line in the table as well. Cases are counted by value, so two names with the same value
// would make that last comparison fail.
const std::map<std::string, uint8_t> codes = {
  {"TI_I", TI_I}, {"TI_J", TI_J}, {"TI_IJ", TI_IJ}, {"TI_MIJ", TI_MIJ}, {"TI_MIJEQ", TI_MIJEQ},
  {"TI_LR", TI_LR}, {"TI_LR_A0", TI_LR_A0}, {"TI_LR_A1", TI_LR_A1}, {"TI_LR_A2", TI_LR_A2},
  {"TI_SOLVER_VARIABLE", TI_SOLVER_VARIABLE}, {"TI_SOLVER_VARIABLE_RESULT", TI_SOLVER_VARIABLE_RESULT},
  {"TI_VECTOR", TI_VECTOR}, {"TI_VECTORCOMP_3DSPH", TI_VECTORCOMP_3DSPH}, {"TI_VECTORCOMP_3DCYL", TI_VECTORCOMP_3DCYL},
  {"TI_VECTORCOMP_3DRECT", TI_VECTORCOMP_3DRECT}, {"TI_VECTORCOMP_2DPOLAR", TI_VECTORCOMP_2DPOLAR},
  {"TI_VECTORCOMP_2DRECT", TI_VECTORCOMP_2DRECT}, {"TI_LAST_CONST_CATNAME", TI_LAST_CONST_CATNAME},
  {"TI_SCATTER_SMI", TI_SCATTER_SMI}, {"TI_SXY", TI_SXY}, {"TI_COV", TI_COV}, {"TI_SOLVER_FAILED", TI_SOLVER_FAILED},
  // the fixed labels
  {"TI_ACC", TI_ACC}, {"TI_AMORT_BAL", TI_AMORT_BAL}, {"TI_AMORT_INT", TI_AMORT_INT}, {"TI_AMORT_P1", TI_AMORT_P1}, {"TI_AMORT_P2", TI_AMORT_P2},
  {"TI_AMORT_PRN", TI_AMORT_PRN}, {"TI_CALCX", TI_CALCX}, {"TI_CALCX2", TI_CALCX2}, {"TI_CALCY", TI_CALCY}, {"TI_CORR", TI_CORR},
  {"TI_ELLIPSE_K", TI_ELLIPSE_K}, {"TI_ELLIPSE_M", TI_ELLIPSE_M}, {"TI_ELLIPSE_Theta", TI_ELLIPSE_Theta}, {"TI_FROM_DMS", TI_FROM_DMS},
  {"TI_FROM_HMS", TI_FROM_HMS}, {"TI_FROM_MS_DEG", TI_FROM_MS_DEG}, {"TI_FROM_MS_TIME", TI_FROM_MS_TIME}, {"TI_FUNCTION", TI_FUNCTION},
  {"TI_GEOMMEANX_GEOMMEANY", TI_GEOMMEANX_GEOMMEANY}, {"TI_GEOMPOPLSTDDEV", TI_GEOMPOPLSTDDEV}, {"TI_GEOMSAMPLSTDDEV", TI_GEOMSAMPLSTDDEV},
  {"TI_GEOMSTDERR", TI_GEOMSTDERR}, {"TI_HARMMEANX_HARMMEANY", TI_HARMMEANX_HARMMEANY}, {"TI_INTEGRAL", TI_INTEGRAL}, {"TI_IQRX_IQRY", TI_IQRX_IQRY},
  {"TI_LLIM", TI_LLIM}, {"TI_MADX_MADY", TI_MADX_MADY}, {"TI_MEANX", TI_MEANX}, {"TI_MEANX_MEANY", TI_MEANX_MEANY},
  {"TI_MEDIANX_MEDIANY", TI_MEDIANX_MEDIANY}, {"TI_PCTILEX_PCTILEY", TI_PCTILEX_PCTILEY}, {"TI_PERC", TI_PERC}, {"TI_PERCD", TI_PERCD},
  {"TI_PERCD2", TI_PERCD2}, {"TI_POPLSTDDEV", TI_POPLSTDDEV}, {"TI_Q1X_Q1Y", TI_Q1X_Q1Y}, {"TI_Q3X_Q3Y", TI_Q3X_Q3Y},
  {"TI_RADIUS_THETA", TI_RADIUS_THETA}, {"TI_RADIUS_THETA_SWAPPED", TI_RADIUS_THETA_SWAPPED}, {"TI_RANGEX_RANGEY", TI_RANGEX_RANGEY},
  {"TI_RE_IM", TI_RE_IM}, {"TI_RMSMEANX_RMSMEANY", TI_RMSMEANX_RMSMEANY}, {"TI_ROOTS2", TI_ROOTS2}, {"TI_ROOTS3", TI_ROOTS3}, {"TI_SA", TI_SA},
  {"TI_SAMPLSTDDEV", TI_SAMPLSTDDEV}, {"TI_SMI", TI_SMI}, {"TI_STATISTIC_HISTO", TI_STATISTIC_HISTO}, {"TI_STDERR", TI_STDERR},
  {"TI_SUMX_SUMY", TI_SUMX_SUMY}, {"TI_THETA_RADIUS", TI_THETA_RADIUS}, {"TI_TVM_EFF", TI_TVM_EFF}, {"TI_TVM_IA", TI_TVM_IA}, {"TI_ULIM", TI_ULIM},
  {"TI_WEIGHTEDMEANX", TI_WEIGHTEDMEANX}, {"TI_WEIGHTEDPOPLSTDDEV", TI_WEIGHTEDPOPLSTDDEV}, {"TI_WEIGHTEDSAMPLSTDDEV", TI_WEIGHTEDSAMPLSTDDEV},
  {"TI_WEIGHTEDSTDERR", TI_WEIGHTEDSTDERR}, {"TI_XMAX_YMAX", TI_XMAX_YMAX}, {"TI_XMIN_YMIN", TI_XMIN_YMIN}, {"TI_X_Y", TI_X_Y},
  {"TI_X_Y_SWAPPED", TI_X_Y_SWAPPED},
};

// One case line of the table, split by readCases but not yet applied: applyState reads the state
// text, and expandMarkers turns the expected text into the final label.
struct labelCase_t {
  int         lineNumber;
  std::string code;
  // The stack line, X, Y, Z or T; '?' if the table line has no such field, which registerOfLine
  // takes as T.
  char        line;
  std::string state;
  std::string expected;   // bytes, with the {…} markers still in
};

// A calculator string: \xHH is one byte.
std::string unescape(const std::string &text) {
  // Characters outside an escape are copied as they stand, so plain text and escapes can be mixed.
  std::string bytes;
  for(size_t i = 0; i < text.size(); i++) {
    // The bound makes sure both hex digits are there: in a text of four characters, \x41, i is 0
    // and 3 < 4 holds. A shorter tail such as \x4 is copied literally.
    if(text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
      bytes += (char)std::stoi(text.substr(i + 2, 2), nullptr, 16);
      // Three here and one from the loop step over the four characters of the escape.
      i += 3;
    }
    else {
      bytes += text[i];
    }
  }
  return bytes;
}

// A file that cannot be opened gives no lines and so an empty vector, not an error; the caller has
// to check the number of cases.
std::vector<labelCase_t> readCases(void) {
  std::ifstream file(std::string(TEST_SOURCE_DIR) + "/data/screen/temporaryInfoLabels.txt");
  std::vector<labelCase_t> cases;
  std::string text;
  int number = 0;
  while(std::getline(file, text)) {
    // Comment and blank lines are counted too, so the number in a failure message is the one an
    // editor shows.
    number++;
    if(text.empty() || text[0] == '#') {
      continue;
    }
    std::istringstream fields(text);
    labelCase_t c;
    std::string line;
    // The fields are separated by blanks, so the state may not contain any; its items are joined
    // by commas instead.
    fields >> c.code >> line >> c.state;
    // The label runs from the first quote to the last one of the whole line. It may therefore hold
    // blanks and quotes itself, but nothing quoted may stand before or after it.
    const size_t open = text.find('"');
    const size_t close = text.rfind('"');
    c.lineNumber = number;
    c.line = line.empty() ? '?' : line[0];
    // An empty pair of quotes has close = open + 1 and gives an empty label, which means that
    // nothing may be drawn. With no quote, or just one (close equals open), the expected text
    // becomes "?".
    c.expected = (open != std::string::npos && close > open) ? unescape(text.substr(open + 1, close - open - 1)) : "?";
    cases.push_back(c);
  }
  return cases;
}

calcRegister_t registerOfLine(char line) {
  // Every character but X, Y and Z ends at T, also the '?' of an incomplete table line.
  switch(line) {
    case 'X': return REGISTER_X;
    case 'Y': return REGISTER_Y;
    case 'Z': return REGISTER_Z;
    default:  return REGISTER_T;
  }
}

// The text before the marker padded with six-per-em spaces to 139 pixels.
std::string padded(const std::string &text, bool withColumns) {
  std::string result = text;
  // The width is measured again after each added space, so the result is the first one that
  // reaches 139 pixels. A text that is already that wide comes back unchanged.
  while(stringWidth(result.c_str(), &standardFont, withColumns, withColumns) < 139) {
    result += "\xa0\x06";
  }
  return result;
}

// The markers of the fit labels replaced, left to right.
std::string expandMarkers(const std::string &expected) {
  // The result grows from left to right, and a pad marker widens all that has been built so far.
  // In "{model}{pad:c}a" the model's name is put in first, then padded to 139 pixels, and only
  // then comes the a. The names and formulas are those of lrChosen, so the state of the case must
  // be applied before this is called.
  std::string result;
  for(size_t i = 0; i < expected.size(); i++) {
    if(expected.compare(i, 9, "{formula}") == 0) {
      result += getCurveFitModeFormula(lrChosen);
      // One less than the marker's length, as the loop adds the last step; the same holds for the
      // two branches below.
      i += 8;
    }
    else if(expected.compare(i, 7, "{model}") == 0) {
      result += eatSpacesEnd(getCurveFitModeName(lrChosen));
      i += 6;
    }
    else if(expected.compare(i, 7, "{pad:c}") == 0 || expected.compare(i, 7, "{pad:n}") == 0) {
      // Character 5 of the marker is its letter: c measures the width with the empty columns of
      // the glyphs, n without them.
      result = padded(result, expected[i + 5] == 'c');
      i += 6;
    }
    else {
      result += expected[i];
    }
  }
  return result;
}

// The band of a line, left part: where labels go and short values do not.
std::string leftOfBand(calcRegister_t regist) {
  // X has its band at row 128, and each following register lies one line height further up. This
  // counts on X, Y, Z and T having consecutive numbers.
  const int top = 128 - REGISTER_LINE_HEIGHT * (regist - REGISTER_X);
  return screenPictures::pixelText(0, top, 260, top + 36);
}

// The fixture gives each test the same normal mode and a named variable Ab, and afterwards puts
// back the globals that choose a label, so that no label state leaks into the next test.
class TemporaryInfoLabels : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    calcMode      = CM_NORMAL;
    lastErrorCode = 0;
    displayStack  = 4;
    // The variable must exist before its number can be looked up; the table's solver=Ab and the
    // solver test use that number.
    allocateNamedVariable("Ab", dtReal34, REAL34_SIZE_IN_BLOCKS);
    namedAb = findNamedVariable("Ab");
  }
  void TearDown() override {
    temporaryInformation  = TI_NO_INFO;
    currentSolverVariable = INVALID_VARIABLE;
    matrixIndex           = INVALID_VARIABLE;
    lastI                 = 0xFFFF;
    lastJ                 = 0xFFFF;
    lrChosen              = 0;
    lrSelection           = 0;
    lastFunc              = ITM_NOP;
  }

  // The state of a case; its register holds a short value of the case's type.
  void applyState(const labelCase_t &c) {
    // Everything a state item can change is first set back, because the cases run one after
    // another in one test and a flag or index of the previous case would otherwise show up in the
    // next label. The items then apply from left to right, a later one over an earlier one.
    setStack("1", "1", "1", "1");
    lastI = lastJ = 0xFFFF;
    matrixIndex = INVALID_VARIABLE;
    currentSolverVariable = INVALID_VARIABLE;
    lrChosen = lrSelection = 0;
    lastFunc = ITM_NOP;
    clearSystemFlag(FLAG_3DXYZ);
    clearSystemFlag(FLAG_3DPHYS);
    std::istringstream items(c.state);
    std::string item;
    while(std::getline(items, item, ',')) {
      // For "ij=2/3,xyz" the first item gives the key ij and the value 2/3, so lastI is 2 and
      // lastJ is 3. The second has no equals sign: substr up to npos takes the whole item as the
      // key, and the value stays empty.
      const size_t eq = item.find('=');
      const std::string key = item.substr(0, eq);
      const std::string value = eq == std::string::npos ? "" : item.substr(eq + 1);
      // Without a slash, slash + 1 wraps round to 0, so both halves are the whole value: ij=2 sets
      // both indices to 2.
      const size_t slash = value.find('/');
      if(key == "ij") {
        lastI = (uint16_t)std::stoi(value.substr(0, slash));
        lastJ = (uint16_t)std::stoi(value.substr(slash + 1));
      }
      else if(key == "regij") {
        setReal(REGISTER_I, value.substr(0, slash).c_str());
        setReal(REGISTER_J, value.substr(slash + 1).c_str());
      }
      else if(key == "mat")    { matrixIndex = (calcRegister_t)std::stoi(value); }
      else if(key == "solver") { currentSolverVariable = value == "Ab" ? namedAb : (calcRegister_t)std::stoi(value); }
      else if(key == "t")      { setReal(REGISTER_T, value.c_str()); }
      else if(key == "xyz")    { setSystemFlag(FLAG_3DXYZ); }
      else if(key == "phys")   { setSystemFlag(FLAG_3DPHYS); }
      else if(key == "lr")     { lrChosen = (uint16_t)std::stoi(value); }
      else if(key == "sel")    { lrSelection = (uint16_t)std::stoi(value); }
      else if(key == "last")   { lastFunc = (int16_t)std::stoi(value); }
      else if(key == "cplx")   { registerValues::setComplex(registerOfLine(c.line), "1", "1"); }
      else if(key == "long")   { registerValues::setLongInteger(registerOfLine(c.line), "7"); }
      else {
        // A single dash stands for a state with nothing to set, since the field itself cannot be
        // left out. Any other unknown key is a fatal failure, but that only leaves applyState; the
        // test goes on with the case.
        ASSERT_EQ(key, "-") << "line " << c.lineNumber;
      }
    }
  }

  // Looked up afresh in SetUp for each test, after the variable has been allocated.
  calcRegister_t namedAb = INVALID_VARIABLE;
};

TEST_F(TemporaryInfoLabels, EveryCodeOnItsLinesAsTheTableSays) {
  const std::vector<labelCase_t> cases = readCases();
  // A table that is missing or cut short must not pass for want of cases.
  ASSERT_GT(cases.size(), 170u);
  std::map<uint8_t, int> casesOfCode;
  for(const labelCase_t &c : cases) {
    ASSERT_TRUE(codes.count(c.code) == 1) << "line " << c.lineNumber << ": " << c.code;
    // This has to come before expandMarkers, which reads the lrChosen set here.
    applyState(c);
    const std::string expected = expandMarkers(c.expected);
    const calcRegister_t regist = registerOfLine(c.line);
    // The text row is 10 below the top of the band that leftOfBand reads, for every line.
    const int32_t row = 138 - REGISTER_LINE_HEIGHT * (regist - REGISTER_X);

    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    // With an empty expected label the reference picture stays blank, so the comparison then
    // proves that the line shows no label at all.
    if(!expected.empty()) {
      showString(expected.c_str(), &standardFont, 1, row, vmNormal, true, true);
    }
    const std::string alone = leftOfBand(regist);

    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    // The code is set only around the drawing. The register's value is drawn in this picture but
    // not in the reference one, so it has to stay right of the 260 compared columns.
    temporaryInformation = codes.at(c.code);
    refreshRegisterLine(regist);
    temporaryInformation = TI_NO_INFO;
    EXPECT_EQ(leftOfBand(regist), alone) << "line " << c.lineNumber << ": " << c.code << " on " << c.line;
    casesOfCode[codes.at(c.code)]++;
  }
  // every code of the table is there
  EXPECT_EQ(casesOfCode.size(), codes.size());
}

// The label also on the T line of a real: the solver's result code, and
// nothing there from the X and Y labels.
TEST_F(TemporaryInfoLabels, SolverLabelsOnAllFourLinesTogether) {
  setStack("2.5", "2.4", "1E-30", "0");
  currentSolverVariable = namedAb;
  temporaryInformation = TI_SOLVER_VARIABLE_RESULT;
  const char *const expected[] = {"Ab =", "Ab\xa4\xab\xa4\xad\xa4\xa0\xa4\xb1 =", "Accuracy \xa2\x48", "  Result Code ="};
  char prefix[TI_PREFIX_LENGTH];
  // Starts at a value no label has, so that a builder that forgets to set the width is noticed.
  int16_t width = -1;
  for(int line = 0; line < 4; line++) {
    _displaySolverOutput((calcRegister_t)(REGISTER_X + line), prefix, &width);
    EXPECT_STREQ(prefix, expected[line]) << line;
    // The width handed back is that of the text plus 1; labels are drawn from column 1.
    EXPECT_EQ(width, stringWidth(expected[line], &standardFont, true, true) + 1) << line;
  }
  // only X under the input code
  temporaryInformation = TI_SOLVER_VARIABLE;
  // The buffer still holds the result code label of the T line, so an empty string here shows that
  // the builder clears it.
  _displaySolverInput(REGISTER_Y, prefix, &width);
  EXPECT_STREQ(prefix, "");
  EXPECT_EQ(width, 0);
}

TEST_F(TemporaryInfoLabels, MatrixIndexEdgeCases) {
  // Register 12 appears as R12 in the labels below.
  matrixIndex = 12;
  char prefix[TI_PREFIX_LENGTH];
  int16_t width = -1;

  // I = 0 under TI_I: the plain form needs both indices, so an empty label
  // (width 1)
  temporaryInformation = TI_I;
  lastI = 0;
  lastJ = 4;
  _displayIJ(REGISTER_X, prefix, &width);
  EXPECT_STREQ(prefix, "");
  // An empty label still counts the extra column, 0 + 1, whereas no label at all gives width 0 in
  // the cases further down.
  EXPECT_EQ(width, 1);

  // I or J no number, or outside 0..199: no label at all
  temporaryInformation = TI_IJ;
  lastI = lastJ = 0xFFFF;
  // Fractions are cut off before the upper bound is applied: 199.9 counts as 199 and is labelled,
  // 200 is not. An index that truncates to 0 gives no label, and neither does -0.5.
  const struct { const char *i; const char *j; bool labelled; } registers[] = {
    {"3", "4", true}, {"199.9", "0.5", false /* J truncates to 0 */}, {"199.9", "1", true},
    {"200", "4", false}, {"3", "1E6", false}, {"-1", "4", false}, {"-0.5", "4", false}, {"3", "NaN", false},
  };
  for(const auto &r : registers) {
    setReal(REGISTER_I, r.i);
    setReal(REGISTER_J, r.j);
    _displayIJ(REGISTER_Y, prefix, &width);
    // Only the presence of a label is compared here, not its text.
    EXPECT_EQ(prefix[0] != 0, r.labelled) << r.i << " " << r.j;
  }
  setString(REGISTER_I, "ab");
  setReal(REGISTER_J, "4");
  width = -1;
  _displayIJ(REGISTER_Y, prefix, &width);
  EXPECT_STREQ(prefix, "");
  EXPECT_EQ(width, 0);
  // a short integer reads as a number
  registerValues::setShortInteger(REGISTER_I, 5, 10);
  _displayIJ(REGISTER_Y, prefix, &width);
  EXPECT_STREQ(prefix, "\x83\x9c\xa0\x05  R12\xa0\x05\xa0\x05:I\xa4\xad=");

  // nothing while an error is shown
  lastI = 3;
  lastJ = 4;
  lastErrorCode = 1;
  _displayIJ(REGISTER_Y, prefix, &width);
  lastErrorCode = 0;
  EXPECT_STREQ(prefix, "");
  EXPECT_EQ(width, 0);
}

// The vector labels of a vector register, long and short, with 3Dxyz clear
// (i j k) and set (x y z).
TEST_F(TemporaryInfoLabels, VectorLabelsWithAndWithoutXyz) {
  // The tag joins an angle unit with the amPolar bit. A three-element vector with an angle but no
  // polar bit has r, an angle and the third axis; with the bit it has two angles, whose order
  // FLAG_3DPHYS swaps. The short form leaves out brackets, spacing and subscripts. The last two
  // shapes, 2x2 and 1x4, are no vectors and get no label.
  const struct { int rows, columns; uint32_t tag; bool physics, xyz, shortForm; const char *expected; } cases[] = {
    {1, 3, amNone, false, false, false, "[i\xa0\x0aj\xa0\x0ak]"},
    {3, 1, amNone, false, true, false, "[x\xa0\x0ay\xa0\x0az]"},
    {1, 3, amNone, false, true, true, "xyz"},
    {1, 3, amNone, false, false, true, "ijk"},
    {1, 3, amDegree, false, false, false, "[r\xa0\x0a\x83\xb8\xa4\xa4\xa4\xa5\xa0\x0ak]"},
    {1, 3, amDegree, false, true, true, "r\x83\xb8z"},
    {1, 3, amDegree | amPolar, false, false, false, "[\x83\xc1\xa0\x0a\x83\xb8\xa4\xa4\xa4\xa5\xa0\x0a\x83\xd5\xa4\xa6]\xa4\xdc"},
    {1, 3, amDegree | amPolar, true, true, false, "[\x83\xc1\xa0\x0a\x83\xd5\xa4\xb5\xa0\x0a\x83\xb8\xa4\xb3\xa4\xb4]\xa4\xdf"},
    {1, 3, amRadian | amPolar, true, false, true, "\x83\xc1\x83\xd5\x83\xb8"},
    {1, 3, amRadian | amPolar, false, false, true, "\x83\xc1\x83\xb8\x83\xd5"},
    {1, 2, amNone, false, false, false, "[i\xa0\x0aj]"},
    {2, 1, amNone, false, true, true, "xy"},
    {1, 2, amGrad | amPolar, false, true, false, "[r\xa0\x0a\x83\xb8\xa4\xb3\xa4\xb4]"},
    {1, 2, amGrad | amPolar, false, false, true, "r\x83\xb8"},
    {1, 2, amGrad, false, false, false, "[i\xa0\x0aj]"},   // an angle without the polar bit is still rectangular in 2D
    {2, 2, amNone, false, false, false, ""},
    {1, 4, amNone, false, false, false, ""},
  };
  char prefix[TI_PREFIX_LENGTH];
  int16_t width = -1;
  temporaryInformation = TI_VECTOR;
  for(const auto &c : cases) {
    registerValues::setUnfilledMatrix(REGISTER_X, false, (uint16_t)c.rows, (uint16_t)c.columns, c.tag);
    // Both flags are set or cleared for each case, as they would otherwise keep the value of the
    // case before.
    c.physics ? setSystemFlag(FLAG_3DPHYS) : clearSystemFlag(FLAG_3DPHYS);
    c.xyz ? setSystemFlag(FLAG_3DXYZ) : clearSystemFlag(FLAG_3DXYZ);
    tiVector(REGISTER_X, prefix, &width, c.shortForm);
    EXPECT_STREQ(prefix, c.expected) << c.rows << "x" << c.columns << " tag " << c.tag << " short " << c.shortForm;
    // Unlike the empty label of _displayIJ, a matrix that is no vector gives width 0, not 1.
    EXPECT_EQ(width, c.expected[0] == 0 ? 0 : stringWidth(c.expected, &standardFont, true, true) + 1);
  }
  // a complex matrix, a real: nothing
  registerValues::setUnfilledMatrix(REGISTER_X, true, 1, 3);
  tiVector(REGISTER_X, prefix, &width, false);
  EXPECT_STREQ(prefix, "");
  setReal(REGISTER_X, "1");
  tiVector(REGISTER_X, prefix, &width, false);
  EXPECT_STREQ(prefix, "");
  // the axis letters
  clearSystemFlag(FLAG_3DXYZ);
  // The plain letters come first, then the subscripts. The leading std::string makes each + a
  // concatenation, as two char pointers cannot be added.
  EXPECT_EQ(std::string(e0()) + e1() + e2() + _e0() + _e1() + _e2(), "ijk\xa4\xa4\xa4\xa5\xa4\xa6");
  setSystemFlag(FLAG_3DXYZ);
  EXPECT_EQ(std::string(e0()) + e1() + e2() + _e0() + _e1() + _e2(), "xyz\xa4\xb3\xa4\xb4\xa4\xb5");
}

// A vector drawn in X: its letters before the elements, bracketed right
// after a vector conversion; an element position under an IJ code; no
// label for a matrix that is no vector.
TEST_F(TemporaryInfoLabels, LabelsBeforeAMatrixInX) {
  clearSystemFlag(FLAG_3DXYZ);
  // The indices stay set for all cases, though only TI_MIJ shows them, as R12 and [2 1]; the other
  // labels must come out without them.
  matrixIndex = 12;
  lastI = 2;
  lastJ = 1;
  // The TI_MIJ literal is split before "1]" because a hex escape takes in every hex digit that
  // follows: \x04 and the 1 would otherwise become one escape.
  const struct { uint16_t rows, columns; uint8_t ti; const char *label; } cases[] = {
    {1, 3, TI_NO_INFO, "ijk"},
    {1, 3, TI_VECTOR, "[i\xa0\x0aj\xa0\x0ak]"},
    {2, 1, TI_NO_INFO, "ij"},
    {2, 2, TI_MIJ, "\x83\x9c[I\xa4\xad\xa0\x05J\xa4\x9e]=  R12\xa0\x05\xa0\x05[2\xa0\x04" "1]"},
    {2, 2, TI_NO_INFO, ""},
    {2, 2, TI_VECTOR, ""},
  };
  for(const auto &c : cases) {
    std::vector<const char *> values(c.rows * c.columns, "1");
    registerValues::setMatrix(REGISTER_X, c.rows, c.columns, values, false);
    // The comparison ends where the label ends, since the elements follow to its right. Without a
    // label, the first 60 columns have to be blank.
    const int labelEnd = c.label[0] == 0 ? 60 : stringWidth(c.label, &standardFont, true, true) + 1;
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    if(c.label[0] != 0) {
      showString(c.label, &standardFont, 1, 138, vmNormal, true, true);
    }
    const std::string alone = screenPictures::pixelText(0, 128, labelEnd, 171);
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    temporaryInformation = c.ti;
    refreshRegisterLine(REGISTER_X);
    const std::string drawn = screenPictures::pixelText(0, 128, labelEnd, 171);
    EXPECT_EQ(drawn, alone) << c.rows << "x" << c.columns << " code " << (int)c.ti;
    // the elements are drawn
    EXPECT_GT(screenPictures::darkIn(labelEnd, 100, SCREEN_WIDTH, 171), 0) << c.rows << "x" << c.columns;
  }
}

// The fit lines line their coefficient labels up at 139 pixels, whatever the
// model's formula.
TEST_F(TemporaryInfoLabels, FitLabelsLineUp) {
  char prefix[TI_PREFIX_LENGTH];
  int16_t width = 0;
  // Each model is one bit, so the loop runs through ten of them: 1, 2, 4 and so on up to 512.
  for(uint16_t model = 1; model <= 512; model <<= 1) {
    lrChosen = model;
    displayLRtemporaryInformation("y\xa0\x05=\xa0\x05", ":\xa0\x05", prefix, "a\xa0\x81", true, true, &width);
    const std::string text(prefix);
    // The last match is taken, which is the coefficient label at the end even if the same text
    // should occur earlier.
    const size_t label = text.rfind("a\xa0\x81\xa0\x05=\xa0\x0a");
    ASSERT_NE(label, std::string::npos) << model;
    const std::string before = text.substr(0, label);
    const int16_t column = stringWidth(before.c_str(), &standardFont, true, true);
    EXPECT_GE(column, 139) << model;
    // no space more than needed
    if(before.size() >= 2 && before.compare(before.size() - 2, 2, "\xa0\x06") == 0) {
      const std::string shorter = before.substr(0, before.size() - 2);
      EXPECT_LT(stringWidth(shorter.c_str(), &standardFont, true, true), 139) << model;
    }
    EXPECT_EQ(width, stringWidth(prefix, &standardFont, true, true) + 1);
  }
}

// No builder writes past the 200 bytes of its buffer, with the longest
// names and numbers the calculator has.
TEST_F(TemporaryInfoLabels, NoLabelPassesItsBuffer) {
  // seven two-byte glyphs: the longest name
  const char *const alphas = "\x83\xb1\x83\xb1\x83\xb1\x83\xb1\x83\xb1\x83\xb1\x83\xb1";
  allocateNamedVariable(alphas, dtReal34, REAL34_SIZE_IN_BLOCKS);
  const calcRegister_t longName = findNamedVariable(alphas);
  // Without the variable the loop below would not test the long name at all.
  ASSERT_NE(longName, INVALID_VARIABLE);
  setReal(REGISTER_T, "200");
  // 199 is the largest index the labels accept from the registers, with three digits for both
  // numbers.
  lastI = lastJ = 199;

  // The 64 bytes after the real length are a guard: a builder that writes too far changes them,
  // where the check can see it.
  char buffer[TI_PREFIX_LENGTH + 64];
  int16_t width = 0;
  // Each call starts from a buffer filled with 0x5A, which is not zero, so the end of the string
  // must come from the builder itself and not from the label before. Then the text has to end
  // within the length and the guard must be untouched.
  auto check = [&](const char *what, auto build) {
    memset(buffer, 0x5A, sizeof(buffer));
    build();
    EXPECT_LT(strlen(buffer), (size_t)TI_PREFIX_LENGTH) << what;
    for(size_t i = TI_PREFIX_LENGTH; i < sizeof(buffer); i++) {
      // The fatal form leaves only this lambda, so an overrun is reported once, at its first byte,
      // and the remaining builders are still checked.
      ASSERT_EQ(buffer[i], 0x5A) << what << " wrote byte " << i;
    }
  };
  // The label contains the name of this register or variable, so different kinds of index give
  // names of different lengths.
  for(calcRegister_t index : {longName, (calcRegister_t)2043, (calcRegister_t)(FIRST_LOCAL_REGISTER + 98), (calcRegister_t)130}) {
    matrixIndex = index;
    currentSolverVariable = index;
    for(uint8_t ti : {TI_MIJEQ, TI_MIJ, TI_I, TI_J, TI_IJ}) {
      temporaryInformation = ti;
      check("IJ", [&] { _displayIJ(REGISTER_X, buffer, &width); });
    }
    for(int8_t kind : {1, 2, -1}) {
      check("solver", [&] { __displaySolver(REGISTER_X, buffer, &width, kind); });
    }
  }
  for(uint16_t model = 1; model <= 512; model <<= 1) {
    lrChosen = model;
    // 0x3FF has the ten low bits set, which are all the models the loop runs through: 1 + 2 + ...
    // + 512 = 1023.
    lrSelection = 0x3FF;
    temporaryInformation = TI_LR;
    for(calcRegister_t line : {REGISTER_X, REGISTER_Y, REGISTER_Z}) {
      check("fit", [&] { temporaryInformationRealLabel(line, buffer, &width); });
    }
    check("coefficient", [&] { displayLRtemporaryInformation("y\xa0\x05=\xa0\x05", ":\xa0\x05", buffer, "a\xa0\x82", true, true, &width); });
    // a caller's text longer than the buffer is cut on a glyph
    const std::string longText(300, 'x');
    check("long text", [&] { displayLRtemporaryInformation(longText.c_str(), longText.c_str(), buffer, "a\xa0\x82", false, false, &width); });
  }
  temporaryInformation = TI_VECTOR;
  // The long polar form in three dimensions is the longest text in the vector table above, at 20
  // bytes.
  registerValues::setUnfilledMatrix(REGISTER_X, false, 1, 3, amDegree | amPolar);
  check("vector", [&] { tiVector(REGISTER_X, buffer, &width, false); });
}

}  // namespace
