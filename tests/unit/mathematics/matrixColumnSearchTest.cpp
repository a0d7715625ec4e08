// M.CMIN, M.CMAX and M.FIND on the indexed matrix.
#include "support/programTestFixture.h"

#include "core/flags.h"
#include "core/temporaryInformation.h"
#include "mathematics/matrix.h"
#include "mathematics/matrixColumnSearch.h"
#include "mathematics/matrixIndexing.h"
#include "support/matrixTestSupport.h"
#include "support/registerValues.h"

#include <functional>
#include <vector>

namespace {

using registerValues::describe;

class MatrixColumnSearch : public MatrixTest {
protected:
  // Values are given row by row, and a complex element takes two texts, real part first. The
  // matrix goes to register 5. A failing ASSERT leaves only this helper, not the test that called
  // it.
  static void indexMatrix(uint16_t rows, uint16_t cols, const std::vector<const char *> &values, bool complex) {
    registerValues::setMatrix(5, rows, cols, values, complex);
    ASSERT_EQ(run(ITM_INDEX, 5), ERROR_NONE);
  }
  static void setIJ(int64_t i, int64_t j) {
    setLong(REGISTER_I, i);
    setLong(REGISTER_J, j);
  }
  // Joins the four stack levels into one text, so that a single comparison covers results and
  // moved operands alike.
  static std::string stackText(void) {
    return describe(REGISTER_X) + " | " + describe(REGISTER_Y) + " | " + describe(REGISTER_Z) + " | " + describe(REGISTER_T);
  }
};

TEST_F(MatrixColumnSearch, ColumnExtremesWithTheirRows) {
  const struct {
    uint16_t rows, cols;
    std::vector<const char *> a;
    // Column to search, counted from 1. In the matrix with rows 3 1 and 2 5, column 1 holds 3 and
    // 2, so the minimum is 2 in row 2.
    int64_t j;
    int16_t item;
    // With lift the old X and Y, 10 and 11, move up to Z and T. Without it the result overwrites
    // the 10, and 11 and 12 follow the row number.
    bool lift;
    const char *stack;
  } cases[] = {
    {2, 2, {"3", "1", "2", "5"}, 1, ITM_M_CMIN, true, "Real 2 | LonI 2 | Real 10 | Real 11"},
    {2, 2, {"3", "1", "2", "5"}, 1, ITM_M_CMAX, true, "Real 3 | LonI 1 | Real 10 | Real 11"},
    {2, 2, {"3", "1", "2", "5"}, 2, ITM_M_CMAX, true, "Real 5 | LonI 2 | Real 10 | Real 11"},
    {2, 2, {"3", "1", "2", "5"}, 2, ITM_M_CMIN, false, "Real 1 | LonI 1 | Real 11 | Real 12"},
    // ties: the topmost row; -0 and 0 are equal, so the first one stays
    {3, 1, {"5", "5", "-2"}, 1, ITM_M_CMAX, true, "Real 5 | LonI 1 | Real 10 | Real 11"},
    {4, 1, {"7", "0", "0", "3"}, 1, ITM_M_CMIN, true, "Real 0 | LonI 2 | Real 10 | Real 11"},
    {2, 1, {"-0", "0"}, 1, ITM_M_CMAX, true, "Real -0 | LonI 1 | Real 10 | Real 11"},
    // a NaN is neither the smallest nor the largest
    {3, 1, {"NaN", "4", "2"}, 1, ITM_M_CMAX, true, "Real 4 | LonI 2 | Real 10 | Real 11"},
    {3, 1, {"4", "NaN", "2"}, 1, ITM_M_CMIN, false, "Real 2 | LonI 3 | Real 11 | Real 12"},
  };
  for(const auto &c : cases) {
    indexMatrix(c.rows, c.cols, c.a, false);
    setIJ(1, c.j);
    setStack("10", "11", "12", "13");
    setReal(REGISTER_L, "99");
    if(c.lift) {
      setSystemFlag(FLAG_ASLIFT);
    }
    else {
      clearSystemFlag(FLAG_ASLIFT);
    }
    EXPECT_EQ(run(c.item), ERROR_NONE) << c.stack;
    EXPECT_EQ(stackText(), c.stack);
    // Only the start of the description is compared, enough to see that register 5 still holds a
    // real matrix.
    EXPECT_EQ(describe(5).substr(0, 4), "Rema");
    EXPECT_EQ(describe(REGISTER_L), "Real 99") << "last X is not touched";
  }
}

TEST_F(MatrixColumnSearch, RefusalsLeaveTheStack) {
  const struct { bool index, complex; int64_t i, j; int16_t item; uint8_t error; } cases[] = {
    {false, false, 1, 1, ITM_M_CMIN, ERROR_OUT_OF_RANGE},
    {false, false, 1, 1, ITM_M_FIND, ERROR_OUT_OF_RANGE},
    {true, false, 1, 3, ITM_M_CMAX, ERROR_OUT_OF_RANGE},
    {true, false, 3, 1, ITM_M_CMIN, ERROR_OUT_OF_RANGE},
    {true, false, 0, 1, ITM_M_FIND, ERROR_OUT_OF_RANGE},
    {true, true, 1, 1, ITM_M_CMIN, ERROR_INVALID_DATA_TYPE_FOR_OP},
    {true, true, 1, 2, ITM_M_CMAX, ERROR_INVALID_DATA_TYPE_FOR_OP},
  };
  for(const auto &c : cases) {
    // Drops the index left by the case before; otherwise the cases without an index would find
    // one.
    matrixIndex = INVALID_VARIABLE;
    if(c.index) {
      indexMatrix(2, 2, c.complex ? std::vector<const char *>{"1", "2", "3", "4", "5", "6", "7", "8"} : std::vector<const char *>{"1", "2", "3", "4"}, c.complex);
    }
    setIJ(c.i, c.j);
    setStack("10", "11", "12", "13");
    // Lift is enabled, so a refusal that pushed anything would move the four values and be
    // noticed.
    setSystemFlag(FLAG_ASLIFT);
    EXPECT_EQ(run(c.item), c.error) << c.item << " " << c.i << "," << c.j;
    EXPECT_EQ(stackText(), "Real 10 | Real 11 | Real 12 | Real 13");
  }
}

TEST_F(MatrixColumnSearch, FindMovesTheCursorToTheFirstEqualElement) {
  using registerValues::setComplex;
  using registerValues::setLongInteger;
  using registerValues::setShortInteger;
  // 2 occurs at 1,2 and again at 2,1, so the expected 1,2 shows that the search goes row by row
  // and stops at the first match. 2.00 equals 2, and -0 equals 0.
  const std::vector<const char *> realMatrix = {"1", "2.00", "-0", "2", "NaN", "3"};  // 2 x 3
  // Pairs of real and imaginary part. A real 2 must pass over 2 + 1i at 1,2 and match 2 + 0i at
  // 1,3.
  const std::vector<const char *> complexMatrix = {"1", "0", "2", "1", "2", "0", "-0", "0", "5", "5", "6", "0"};  // 2 x 3
  const struct {
    bool complex;
    // A function, so that X is written only when the loop reaches the case and not while the table
    // is built. Numbers match by value across types; a number with an angle unit, a string or a
    // NaN matches nothing.
    std::function<void()> setX;
    bool found;
    // Cursor after the search. Without a match it must still be 2,2, where the loop puts it.
    const char *ij;
  } cases[] = {
    {false, [] { setLongInteger(REGISTER_X, "2"); }, true, "1,2"},
    {false, [] { setReal(REGISTER_X, "2"); }, true, "1,2"},
    {false, [] { setReal(REGISTER_X, "0"); }, true, "1,3"},
    {false, [] { setReal(REGISTER_X, "3.000"); }, true, "2,3"},
    {false, [] { setComplex(REGISTER_X, "2", "0"); }, true, "1,2"},
    {false, [] { setComplex(REGISTER_X, "2", "1"); }, false, "2,2"},
    {false, [] { setReal(REGISTER_X, "2", amDegree); }, false, "2,2"},
    {false, [] { setShortInteger(REGISTER_X, 3, 16); }, true, "2,3"},
    {false, [] { setReal(REGISTER_X, "NaN"); }, false, "2,2"},
    {false, [] { setLongInteger(REGISTER_X, "123456789012345678901234567890123456789"); }, false, "2,2"},
    {false, [] { setString(REGISTER_X, "2"); }, false, "2,2"},
    {true, [] { setComplex(REGISTER_X, "2", "1"); }, true, "1,2"},
    {true, [] { setReal(REGISTER_X, "2"); }, true, "1,3"},
    {true, [] { setLongInteger(REGISTER_X, "-0"); }, true, "2,1"},
    {true, [] { setShortInteger(REGISTER_X, 1, 10); }, true, "1,1"},
    {true, [] { setReal(REGISTER_X, "1", amRadian); }, false, "2,2"},
  };
  int k = 0;
  for(const auto &c : cases) {
    indexMatrix(2, 3, c.complex ? complexMatrix : realMatrix, c.complex);
    // The start lies behind most of the matches, which shows that the search begins at the top
    // left and not at the cursor.
    setIJ(2, 2);
    c.setX();
    setReal(REGISTER_Y, "11");
    const std::string before = describe(REGISTER_X);
    // Reset so that the answer checked below must come from this run and not from the case before.
    temporaryInformation = TI_NO_INFO;
    EXPECT_EQ(run(ITM_M_FIND), ERROR_NONE) << k;
    EXPECT_EQ(temporaryInformation, c.found ? TI_TRUE : TI_FALSE) << k;
    EXPECT_EQ(std::to_string(getIRegisterAsInt(false)) + "," + std::to_string(getJRegisterAsInt(false)), c.ij) << k;
    EXPECT_EQ(describe(REGISTER_X), before) << k;
    EXPECT_EQ(describe(REGISTER_Y), "Real 11") << k;
    EXPECT_EQ(matrixIndex, 5) << k;
    k++;
  }
}

static bytes_t number(const char *text) {
  return textLiteral(STRING_LONG_INTEGER, text);
}

class MatrixFindInProgram : public ProgramTest {};

// In a running program a false answer skips the next step, a true one runs it.
TEST_F(MatrixFindInProgram, AFalseAnswerSkipsTheNextStep) {
  // 2 is in the matrix, so the next step runs and enters 10. 4 is not, so that step is skipped and
  // the 4 that was searched for stays in X.
  const struct { const char *searched; int32_t x; } cases[] = {{"2", 10}, {"4", 4}};
  for(const auto &c : cases) {
    registerValues::setMatrix(5, 2, 2, {"1", "2", "2", "3"}, false);
    lastErrorCode = ERROR_NONE;
    // The matrix is indexed before the program starts, so the program itself holds just the
    // searched number, the search and the step that may be skipped.
    reallyRunFunction(ITM_INDEX, 5);
    loadProgramMemory(steps({label("P"), number(c.searched), op2(ITM_M_FIND), number("10"), END_STEP}));
    runLabel("P");
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_EQ(xAsInt(), c.x) << c.searched;
  }
}

}  // namespace
