// The matrix editor: opening and its refusals, row and column changes, GOTO,
// element entry typed on the keys (EEX and the radix key first, CHS,
// BACKSPACE), π after the complex unit, the complex key, functions on the
// element, M.OLD, leaving with EXIT, the items outside the editor, lack of
// memory and a cursor stored far outside.

#include "support/keySequence.h"
#include "support/matrixTestSupport.h"
#include "support/memoryExhaustion.h"
#include "support/registerValues.h"

#include "core/calculatorSettings.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/namedVariables.h"
#include "core/registers.h"
#include "core/screenRefreshMarks.h"
#include "mathematics/matrix.h"
#include "mathematics/matrixIndexing.h"
#include "menus/softkeyPress.h"
#include "menus/softmenus.h"
#include "statistics/stats.h"
#include "ui/matrixEditor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "RxC: a b ..." of real elements or "RxC: a,b ..." of complex ones (one of
// the two pointers given), integers without exponent.
std::string elementsText(const matrixHeader_t &header, const real34_t *real, const complex34_t *complex) {
  std::string result = std::to_string(header.matrixRows) + "x" + std::to_string(header.matrixColumns) + ":";
  for(size_t k = 0; k < (size_t)header.matrixRows * header.matrixColumns; k++) {
    if(complex == nullptr) {
      result += " " + registerValues::reduced(real + k);
    }
    else {
      result += " " + registerValues::reduced(&complex[k].re) + "," + registerValues::reduced(&complex[k].im);
    }
  }
  return result;
}

// A matrix register.
std::string registerText(calcRegister_t regist) {
  const uint32_t type = getRegisterDataType(regist);
  if(type != dtReal34Matrix && type != dtComplex34Matrix) {
    return "type " + std::to_string(type);
  }
  return elementsText(*REGISTER_MATRIX_HEADER(regist), REGISTER_REAL34_MATRIX_ELEMENTS(regist),
                      type == dtComplex34Matrix ? REGISTER_COMPLEX34_MATRIX_ELEMENTS(regist) : nullptr);
}

// The working copy (of the register's type).
std::string copyText(void) {
  if(openMatrixMIMPointer.real34Matrix.matrixElements == nullptr) {
    return "none";
  }
  const bool complex = getRegisterDataType(matrixIndex) == dtComplex34Matrix;
  return elementsText(openMatrixMIMPointer.header, openMatrixMIMPointer.real34Matrix.matrixElements,
                      complex ? openMatrixMIMPointer.complex34Matrix.matrixElements : nullptr);
}

class MatrixEditor : public KeySequenceTest {
protected:
  void SetUp() override {
    KeySequenceTest::SetUp();
    displayFormat       = DF_ALL;
    displayFormatDigits = 0;
    currentAngularMode  = amDegree;
    clearSystemFlag(FLAG_GROW);
    clearSystemFlag(FLAG_POLAR);
    clearSystemFlag(FLAG_CPXRES);
    setSystemFlag(FLAG_SPCRES);
    clearSystemFlag(FLAG_SPCRES);
    screenUpdatingMode = SCRUPD_AUTO;
  }

  void TearDown() override {
    if(calcMode == CM_MIM) {
      mimFinalize();
      calcModeNormal();
    }
    KeySequenceTest::TearDown();
  }

  static uint8_t run(int16_t item, uint16_t param = NOPARAM) {
    lastErrorCode = ERROR_NONE;
    testing::internal::CaptureStdout();
    reallyRunFunction(item, param);
    testing::internal::GetCapturedStdout();
    return lastErrorCode;
  }

  // A 2 x 3 real matrix 1..6 in X, the editor opened on it.
  void openOn2x3(void) {
    registerValues::setMatrix(REGISTER_X, 2, 3, {"1", "2", "3", "4", "5", "6"}, false);
    ASSERT_EQ(run(ITM_M_EDI), ERROR_NONE);
    ASSERT_EQ(calcMode, CM_MIM);
  }

  void cursor(int16_t i, int16_t j) {
    setIRegisterAsInt(false, i);
    setJRegisterAsInt(false, j);
  }

  void quietKeys(std::initializer_list<const char *> names) {
    testing::internal::CaptureStdout();
    keys(names);
    testing::internal::GetCapturedStdout();
  }
};

TEST_F(MatrixEditor, OpensOnAMatrixAndRefusesOtherValues) {
  openOn2x3();
  EXPECT_EQ(matrixIndex, REGISTER_X);
  EXPECT_EQ(getIRegisterAsInt(false), 1);
  EXPECT_EQ(getJRegisterAsInt(false), 1);
  EXPECT_EQ(copyText(), "2x3: 1 2 3 4 5 6");
  EXPECT_EQ(currentMenu(), -MNU_M_EDIT);
  mimFinalize();
  calcModeNormal();

  // A real number, and vectors in polar, spherical and cylindrical form
  struct Case {
    uint16_t rows;
    uint16_t cols;
    uint32_t tag;
  };
  const Case refused[] = {{1, 2, amDegree | amPolar}, {2, 1, amRadian | amPolar}, {1, 3, amDegree | amPolar}, {3, 1, amGrad}};
  for(const Case &c : refused) {
    std::vector<const char *> values(c.rows * c.cols, "1");
    registerValues::setMatrix(REGISTER_X, c.rows, c.cols, values, false);
    setRegisterTag(REGISTER_X, c.tag);
    EXPECT_EQ(run(ITM_M_EDI), ERROR_INVALID_DATA_TYPE_FOR_OP);
    EXPECT_EQ(calcMode, CM_NORMAL);
  }
  setReal(REGISTER_X, "2");
  EXPECT_EQ(run(ITM_M_EDI), ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(calcMode, CM_NORMAL);
  // A rectangular vector opens; M.EDITN opens another register
  registerValues::setMatrix(REGISTER_X, 1, 2, {"1", "2"}, false);
  setRegisterTag(REGISTER_X, amDegree);
  EXPECT_EQ(run(ITM_M_EDI), ERROR_NONE);
  EXPECT_EQ(calcMode, CM_MIM);
  mimFinalize();
  calcModeNormal();
  registerValues::setMatrix(12, 2, 2, {"7", "8", "9", "10"}, false);
  EXPECT_EQ(run(ITM_M_EDIN, 12), ERROR_NONE);
  EXPECT_EQ(matrixIndex, 12);
  EXPECT_EQ(copyText(), "2x2: 7 8 9 10");
}

// Rows and columns: inserted before the cursor's, appended after the last,
// the cursor's removed (a single row or column stays); committed at once.
TEST_F(MatrixEditor, RowsAndColumnsChangeAtTheCursor) {
  struct Case {
    int16_t     item;
    int16_t     i;
    int16_t     j;
    const char *expected;
  };
  const Case cases[] = {
    {ITM_M_INSR, 2, 1, "3x3: 1 2 3 0 0 0 4 5 6"},
    {ITM_M_ADDR, 1, 1, "3x3: 1 2 3 4 5 6 0 0 0"},
    {ITM_M_INSC, 1, 2, "2x4: 1 0 2 3 4 0 5 6"},
    {ITM_M_ADDC, 2, 1, "2x4: 1 2 3 0 4 5 6 0"},
    {ITM_M_DELR, 2, 3, "1x3: 1 2 3"},
    {ITM_M_DELC, 1, 1, "2x2: 2 3 5 6"},
    {ITM_M_DELC, 2, 3, "2x2: 1 2 4 5"},
  };
  for(const Case &c : cases) {
    SCOPED_TRACE(c.expected);
    openOn2x3();
    cursor(c.i, c.j);
    EXPECT_EQ(run(c.item), ERROR_NONE);
    EXPECT_EQ(copyText(), c.expected);
    EXPECT_EQ(registerText(REGISTER_X), c.expected);
    mimFinalize();
    calcModeNormal();
  }
  // A one-row matrix keeps its row; after deleting the cursor's last row
  // the next screen wraps the cursor to the first row of the next column
  registerValues::setMatrix(REGISTER_X, 1, 3, {"1", "2", "3"}, false);
  ASSERT_EQ(run(ITM_M_EDI), ERROR_NONE);
  EXPECT_EQ(run(ITM_M_DELR), ERROR_NONE);
  EXPECT_EQ(copyText(), "1x3: 1 2 3");
  mimFinalize();
  calcModeNormal();
  openOn2x3();
  cursor(2, 2);
  EXPECT_EQ(run(ITM_M_DELR), ERROR_NONE);
  showMatrixEditor();
  EXPECT_EQ(getIRegisterAsInt(false), 1);
  EXPECT_EQ(getJRegisterAsInt(false), 3);
}

TEST_F(MatrixEditor, GotoMovesInsideAndRefusesOutside) {
  openOn2x3();
  keyActionProcessed = false;  // not from the keyboard: no argument entry follows
  EXPECT_EQ(run(ITM_M_GOTO_ROW, 2), ERROR_NONE);
  EXPECT_EQ(run(ITM_M_GOTO_COLUMN, 3), ERROR_NONE);
  EXPECT_EQ(getIRegisterAsInt(false), 2);
  EXPECT_EQ(getJRegisterAsInt(false), 3);
  const std::pair<uint16_t, uint16_t> outside[] = {{3, 1}, {0, 1}, {1, 4}, {1, 0}};
  for(const auto &rc : outside) {
    EXPECT_EQ(run(ITM_M_GOTO_ROW, rc.first), ERROR_NONE);
    EXPECT_EQ(run(ITM_M_GOTO_COLUMN, rc.second), ERROR_OUT_OF_RANGE);
    EXPECT_EQ(getIRegisterAsInt(false), 2);
    EXPECT_EQ(getJRegisterAsInt(false), 3);
  }
}

// Element entry on the keys: EEX first is 1 times ten to the power typed,
// the radix key first begins "0.", ENTER puts the number into the working
// copy only, a cursor key commits.
TEST_F(MatrixEditor, TypedNumbersGoIntoTheElement) {
  struct Case {
    std::vector<const char *> keys;
    const char               *element;
  };
  const Case cases[] = {
    {{"EEX", "3", "ENTER"}, "1000"},
    {{".", "5", "ENTER"}, "0.5"},
    {{"4", "2", "CHS", "ENTER"}, "-42"},
    {{"7", "BACKSPACE", "ENTER"}, "1"},       // one digit taken back: the element keeps its value
    {{"BACKSPACE"}, "0"},                     // no entry: the element becomes 0
    {{"CHS"}, "-1"},
    {{"CHS", "CHS"}, "1"},
  };
  for(const Case &c : cases) {
    SCOPED_TRACE(c.element);
    openOn2x3();
    testing::internal::CaptureStdout();
    for(const char *k : c.keys) {
      tap(k);
      wait(50);
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(calcMode, CM_MIM);
    EXPECT_EQ(aimBuffer[0], 0);
    EXPECT_EQ(copyText(), std::string("2x3: ") + c.element + " 2 3 4 5 6");
    EXPECT_EQ(registerText(REGISTER_X), "2x3: 1 2 3 4 5 6");  // not committed yet
    mimEnter(true);
    EXPECT_EQ(registerText(REGISTER_X), std::string("2x3: ") + c.element + " 2 3 4 5 6");
    mimFinalize();
    calcModeNormal();
  }
}

TEST_F(MatrixEditor, ComplexUnitAndPi) {
  // π right after the complex unit closes the entry with imaginary part π
  openOn2x3();
  mimAddNumber(ITM_2);
  mimAddNumber(ITM_CC);
  mimAddNumber(ITM_CONSTpi);
  EXPECT_EQ(aimBuffer[0], 0);
  EXPECT_EQ(getRegisterDataType(REGISTER_X), dtComplex34Matrix);
  EXPECT_EQ(copyText(), "2x3: 2,3.141592653589793238462643383279503 2,0 3,0 4,0 5,0 6,0");
  mimFinalize();
  calcModeNormal();

  // The complex key over a real matrix: matrix and register become complex,
  // the element keeps its value; over a complex one the element becomes i
  openOn2x3();
  cursor(1, 2);
  mimAddNumber(ITM_CC);
  EXPECT_EQ(getRegisterDataType(REGISTER_X), dtComplex34Matrix);
  EXPECT_EQ(copyText(), "2x3: 1,0 2,0 3,0 4,0 5,0 6,0");
  mimAddNumber(ITM_CC);
  EXPECT_EQ(copyText(), "2x3: 1,0 0,1 3,0 4,0 5,0 6,0");
  // π with no entry open: the element is π
  cursor(2, 1);
  mimAddNumber(ITM_CONSTpi);
  EXPECT_EQ(copyText(), "2x3: 1,0 0,1 3,0 3.141592653589793238462643383279503,0 5,0 6,0");
}

// A function on the element: on the matrix in X, X keeps the matrix (the
// result lives in the working copy); on a named matrix X holds the result.
// √ of -4 with complex results allowed turns the matrix complex; a function
// that fails keeps the element.
TEST_F(MatrixEditor, FunctionsRunOnTheElement) {
  registerValues::setMatrix(REGISTER_X, 2, 2, {"-4", "9", "16", "25"}, false);
  ASSERT_EQ(run(ITM_M_EDI), ERROR_NONE);
  cursor(1, 2);
  mimRunFunction(ITM_SQUAREROOTX, NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(copyText(), "2x2: -4 3 16 25");
  EXPECT_EQ(registerText(REGISTER_X), "2x2: -4 9 16 25");
  // √(-4) without complex results fails: the element keeps its value
  clearSystemFlag(FLAG_CPXRES);
  cursor(1, 1);
  mimRunFunction(ITM_SQUAREROOTX, NOPARAM);
  EXPECT_NE(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(copyText(), "2x2: -4 3 16 25");
  EXPECT_EQ(getRegisterDataType(REGISTER_X), dtReal34Matrix);
  // with them the matrix and its register become complex
  setSystemFlag(FLAG_CPXRES);
  mimRunFunction(ITM_SQUAREROOTX, NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(getRegisterDataType(REGISTER_X), dtComplex34Matrix);
  EXPECT_EQ(copyText(), "2x2: 0,2 3,0 16,0 25,0");
  mimFinalize();
  calcModeNormal();

  // A named matrix: X gets the result
  const calcRegister_t named = allocateNamedMatrix("MAT", 1, 2);
  ASSERT_NE(named, INVALID_VARIABLE);
  int32ToReal34(REGISTER_REAL34_MATRIX_ELEMENTS(named), 3);
  setReal(REGISTER_X, "100");
  ASSERT_EQ(run(ITM_M_EDIN, named), ERROR_NONE);
  mimRunFunction(ITM_SQUARE, NOPARAM);
  EXPECT_EQ(text(REGISTER_X), "9");
  EXPECT_EQ(copyText(), "1x2: 9 0");
  EXPECT_EQ(registerText(named), "1x2: 3 0");  // the result goes in at the next commit
  mimEnter(true);
  EXPECT_EQ(registerText(named), "1x2: 9 0");
}

TEST_F(MatrixEditor, OldDropsUncommittedChanges) {
  openOn2x3();
  quietKeys({"8", "ENTER"});
  EXPECT_EQ(copyText(), "2x3: 8 2 3 4 5 6");
  EXPECT_EQ(run(ITM_M_OLD), ERROR_NONE);
  EXPECT_EQ(copyText(), "2x3: 1 2 3 4 5 6");
  // a committed change stays
  quietKeys({"8", "ENTER"});
  mimEnter(true);
  EXPECT_EQ(run(ITM_M_OLD), ERROR_NONE);
  EXPECT_EQ(copyText(), "2x3: 8 2 3 4 5 6");
}

// EXIT commits, leaves and recomputes the statistical sums when the matrix
// edited is "STATS".
TEST_F(MatrixEditor, ExitFromStatsRecomputesTheSums) {
  const calcRegister_t stats = allocateNamedMatrix("STATS", 2, 2);
  ASSERT_NE(stats, INVALID_VARIABLE);
  real34_t *e = REGISTER_REAL34_MATRIX_ELEMENTS(stats);
  int32ToReal34(&e[0], 1);
  int32ToReal34(&e[1], 2);
  int32ToReal34(&e[2], 3);
  int32ToReal34(&e[3], 4);
  reLoadStatisticalSums();
  ASSERT_EQ(run(ITM_M_EDIN, stats), ERROR_NONE);
  quietKeys({"5", "ENTER"});
  testing::internal::CaptureStdout();
  tap("EXIT");
  wait(50);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_EQ(matrixIndex, INVALID_VARIABLE);
  EXPECT_EQ(registerText(stats), "2x2: 5 2 3 4");
  // Σx of the points (5, 2) and (3, 4) is 8
  setReal(REGISTER_X, "0");
  ASSERT_EQ(run(ITM_NSIGMA, 0), ERROR_NONE);
  EXPECT_EQ(text(REGISTER_X), "2");
  ASSERT_EQ(run(ITM_SIGMAx, 1), ERROR_NONE);
  EXPECT_EQ(text(REGISTER_X), "8");
}

TEST_F(MatrixEditor, EditorItemsWorkInTheEditorOnly) {
  registerValues::setMatrix(REGISTER_X, 2, 2, {"1", "2", "3", "4"}, false);
  const int16_t items[] = {ITM_M_OLD, ITM_M_GOTO, ITM_M_INSR, ITM_M_ADDR, ITM_M_INSC, ITM_M_ADDC, ITM_M_DELR, ITM_M_DELC};
  for(int16_t item : items) {
    SCOPED_TRACE(item);
    testing::internal::CaptureStdout();
    lastErrorCode = ERROR_NONE;
    reallyRunFunction(item, NOPARAM);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(lastErrorCode, ERROR_OPERATION_UNDEFINED);
    EXPECT_NE(out.find("works in MIM only"), std::string::npos);
    EXPECT_EQ(registerText(REGISTER_X), "2x2: 1 2 3 4");
  }
  for(int16_t item : {ITM_M_GOTO_ROW, ITM_M_GOTO_COLUMN}) {
    EXPECT_EQ(run(item, 1), ERROR_OPERATION_UNDEFINED);
  }
}

// Lack of memory while inserting or converting: "RAM is full", the working
// copy as it was.
TEST_F(MatrixEditor, LackOfMemoryKeepsTheWorkingCopy) {
  openOn2x3();
  {
    MemoryExhaustion noMemory(0);
    testing::internal::CaptureStdout();
    lastErrorCode = ERROR_NONE;
    fnInsRow(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_RAM_FULL);
    lastErrorCode = ERROR_NONE;
    mimAddNumber(ITM_CC);
    EXPECT_EQ(lastErrorCode, ERROR_RAM_FULL);
    testing::internal::GetCapturedStdout();
  }
  EXPECT_EQ(copyText(), "2x3: 1 2 3 4 5 6");
  EXPECT_EQ(getRegisterDataType(REGISTER_X), dtReal34Matrix);
}

// I and J stored far outside: the element keys and the screen reach only
// the working copy, and the screen brings the cursor back.
TEST_F(MatrixEditor, CursorFarOutsideComesBack) {
  openOn2x3();
  cursor(300, -40);
  mimAddNumber(ITM_BACKSPACE);  // the nearest element, (2, 1)
  EXPECT_EQ(copyText(), "2x3: 1 2 3 0 5 6");
  cursor(-7, 99);
  testing::internal::CaptureStdout();
  showMatrixEditor();
  testing::internal::GetCapturedStdout();
  EXPECT_GE(getIRegisterAsInt(false), 1);
  EXPECT_LE(getIRegisterAsInt(false), 2);
  EXPECT_GE(getJRegisterAsInt(false), 1);
  EXPECT_LE(getJRegisterAsInt(false), 3);
}
}  // namespace

namespace {

// The editor's menu holds the cursor arrows as characters: ← and → on F5 and
// F6, ↑ and ↓ on the same softkeys of the f row. Each closes the element
// being typed into the matrix, then moves the cursor by one.
TEST_F(MatrixEditor, ArrowSoftkeysCommitTheElementAndMoveTheCursor) {
  struct Case {
    bool        f;
    const char *softkey;
    int16_t     i, j;   // the cursor after it, from row 2, column 2
  };
  const Case cases[] = {
    {false, "5", 2, 1},   // ←
    {false, "6", 2, 3},   // →
    {true,  "5", 1, 2},   // ↑
    {true,  "6", 3, 2},   // ↓
  };
  for(const Case &c : cases) {
    SCOPED_TRACE(std::string(c.f ? "f " : "") + "F" + c.softkey);
    registerValues::setMatrix(REGISTER_X, 3, 3, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, false);
    ASSERT_EQ(run(ITM_M_EDI), ERROR_NONE);
    ASSERT_EQ(currentMenu(), -MNU_M_EDIT);
    cursor(2, 2);
    quietKeys({"4", "2"});
    testing::internal::CaptureStdout();
    shiftF = c.f;
    shiftG = false;
    bugScreenCount = 0;
    btnFnClicked(nullptr, c.softkey);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(bugScreenCount, 0) << lastBugScreenText;
    EXPECT_EQ(calcMode, CM_MIM);
    EXPECT_EQ(getIRegisterAsInt(false), c.i);
    EXPECT_EQ(getJRegisterAsInt(false), c.j);
    EXPECT_EQ(registerText(REGISTER_X), "3x3: 1 2 3 4 42 6 7 8 9") << "the typed element is committed";
    mimFinalize();
    calcModeNormal();
  }
}

}  // namespace
