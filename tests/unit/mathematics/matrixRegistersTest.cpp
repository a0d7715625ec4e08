// Matrix values in registers and working matrices, and the creation,
// dimension and transpose items.
#include "support/calculatorFixture.h"
#include "support/memoryExhaustion.h"

#include "core/longIntegerRegisters.h"
#include "core/registerValueConversions.h"
#include "mathematics/matrixCreation.h"
#include "mathematics/matrixServices.h"
#include "support/matrixTestSupport.h"

namespace {

// These tests store matrices in numbered and named registers, change their shape through the
// register functions, the working-matrix functions or calculator items, and compare the result as
// text of the form "rows x columns: elements", row by row. Working matrices are loaded from a
// register, edited, written back and then freed by the test itself. Failures are checked twice
// over: for the error reported, and for registers that still hold their old contents. The error
// code is shared state, so tests that call functions directly reset it before the call they check.
class MatrixRegisters : public MatrixTest {};

TEST_F(MatrixRegisters, RedimensionKeepsStorageOrderOrPlaces) {
  // ITM_M_DIM refills the new shape in storage order, while ITM_M_DIM_GR keeps each element at its
  // row and column. Going from 2x3 to 3x2, the first keeps 1 to 6 in sequence; the second loses
  // the third column (3 and 6) and gets a zero row, giving 1 2 4 5 0 0.
  const struct { uint16_t rows, cols, mode; const char *expected; } cases[] = {
    {3, 2, ITM_M_DIM,    "3x2: 1 2 3 4 5 6"},
    {3, 2, ITM_M_DIM_GR, "3x2: 1 2 4 5 0 0"},
    {1, 2, ITM_M_DIM,    "1x2: 1 2"},
    {2, 4, ITM_M_DIM_GR, "2x4: 1 2 3 0 4 5 6 0"},
    {2, 3, ITM_M_DIM,    "2x3: 1 2 3 4 5 6"},
  };
  for(const auto &c : cases) {
    setRealMatrix(5, 2, 3, {"1", "2", "3", "4", "5", "6"});
    // The degree tag is there to be cleared: redimensioning must leave amNone, even in the last
    // case, where the shape stays 2x3.
    setRegisterTag(5, amDegree);
    lastErrorCode = ERROR_NONE;
    EXPECT_TRUE(redimMatrixRegister(5, c.rows, c.cols, c.mode));
    EXPECT_EQ(matrixText(5), c.expected);
    EXPECT_EQ(getRegisterTag(5), (uint32_t)amNone);
  }
  // A register that holds no matrix becomes a zero matrix; the 7 is not carried into the first
  // element.
  setReal(6, "7");
  EXPECT_TRUE(redimMatrixRegister(6, 2, 2, ITM_M_DIM));
  EXPECT_EQ(matrixText(6), "2x2: 0 0 0 0");
  setComplexMatrix(7, 1, 2, {"1", "2", "3", "4"});
  EXPECT_TRUE(redimMatrixRegister(7, 2, 2, ITM_M_DIM));
  EXPECT_EQ(matrixText(7), "2x2: 1,2 3,4 0,0 0,0");
}

TEST_F(MatrixRegisters, SizesBeyondTheRegisterAreRefusedWithoutWrapping) {
  // At 16 bytes a real34 and 32 a complex pair, these need 262144, 264992 and 327600 bytes. A size
  // that wrapped in a narrow integer could look small enough to be accepted.
  const struct { uint16_t rows, cols; bool complex; } cases[] = {{128, 128, false}, {91, 91, true}, {4095, 5, false}};
  for(const auto &c : cases) {
    setReal(5, "42");
    lastErrorCode = ERROR_NONE;
    EXPECT_FALSE(initMatrixRegister(5, c.rows, c.cols, c.complex));
    EXPECT_EQ(lastErrorCode, ERROR_RAM_FULL);
    EXPECT_EQ(text(5), "42");
  }
  lastErrorCode = ERROR_NONE;
  // The row count 4095 is fine in itself; above it was the product with five columns that did not
  // fit.
  EXPECT_TRUE(initMatrixRegister(5, 4095, 1, false));
  EXPECT_EQ(REGISTER_MATRIX_HEADER(5)->matrixRows, 4095u);
  EXPECT_FALSE(initMatrixRegister(INVALID_VARIABLE, 2, 2, false));
}

TEST_F(MatrixRegisters, ShortMemoryLeavesTheRegisterAsItWas) {
  setRealMatrix(5, 2, 2, {"1", "2", "3", "4"});
  {
    // The inner scope confines the shortage, so the register is read back afterwards under normal
    // conditions.
    MemoryExhaustion exhaustion(20);
    lastErrorCode = ERROR_NONE;
    EXPECT_FALSE(redimMatrixRegister(5, 3, 3, ITM_M_DIM));
    EXPECT_EQ(lastErrorCode, ERROR_RAM_FULL);
  }
  EXPECT_EQ(matrixText(5), "2x2: 1 2 3 4");
}

TEST_F(MatrixRegisters, TransposeInPlaceAndIntoACopy) {
  setRealMatrix(5, 2, 3, {"1", "2", "3", "4", "5", "6"});
  // The empty initializer makes the element pointer null, so the later assertion shows that the
  // transpose supplied the storage.
  real34Matrix_t view, copy = {};
  // The view refers to the register's own elements, which is why only the copy is freed below.
  linkToRealMatrixRegister(5, &view);
  transposeRealMatrix(&view, &copy);
  ASSERT_NE(copy.matrixElements, nullptr);
  EXPECT_EQ(copy.header.matrixRows, 3u);
  // The transposed order is 1 4 2 5 3 6, so index 1 holds 4 and index 4 holds 3.
  EXPECT_EQ(real34Text(copy.matrixElements + 1), "4");
  EXPECT_EQ(real34Text(copy.matrixElements + 4), "3");
  realMatrixFree(&copy);
  EXPECT_EQ(copy.matrixElements, nullptr);
  realMatrixFree(&copy);  // freeing twice gives nothing back

  setReal(REGISTER_X, "0");
  setRealMatrix(REGISTER_X, 2, 3, {"1", "2", "3", "4", "5", "6"});
  EXPECT_EQ(run(ITM_M_TRANSP), ERROR_NONE);
  EXPECT_EQ(matrixText(REGISTER_X), "3x2: 1 4 2 5 3 6");
  EXPECT_EQ(matrixText(REGISTER_L), "2x3: 1 2 3 4 5 6");
  setComplexMatrix(REGISTER_X, 1, 2, {"1", "2", "3", "4"});
  EXPECT_EQ(run(ITM_M_TRANSP), ERROR_NONE);
  EXPECT_EQ(matrixText(REGISTER_X), "2x1: 1,2 3,4");
  setReal(REGISTER_X, "5");
  EXPECT_EQ(run(ITM_M_TRANSP), ERROR_INVALID_DATA_TYPE_FOR_OP);
}

TEST_F(MatrixRegisters, RowsAndColumnsAreInsertedAndDeleted) {
  // The op selects insert row (0), insert column (1), delete row (2) or delete column (3). With
  // add false the zeros go in before index at; with add true they go after the last row or column,
  // even though at is 0.
  const struct { int op; uint16_t at; bool add; const char *expected; } cases[] = {
    {0, 0, false, "3x2: 0 0 1 2 3 4"}, {0, 1, false, "3x2: 1 2 0 0 3 4"}, {0, 0, true, "3x2: 1 2 3 4 0 0"},
    {1, 0, false, "2x3: 0 1 2 0 3 4"}, {1, 0, true, "2x3: 1 2 0 3 4 0"},
    {2, 0, false, "1x2: 3 4"},         {3, 1, false, "2x1: 1 3"},
  };
  for(const auto &c : cases) {
    setRealMatrix(5, 2, 2, {"1", "2", "3", "4"});
    real34Matrix_t m = {};
    convertReal34MatrixRegisterToReal34Matrix(5, &m);
    // An arbitrary marker shows that the edits change the dimensions in the header without losing
    // its tag.
    m.header.mtag = 9;
    switch(c.op) {
      case 0: insRowRealMatrix(&m, c.at, c.add); break;
      case 1: insColRealMatrix(&m, c.at, c.add); break;
      case 2: delRowRealMatrix(&m, c.at); break;
      default: delColRealMatrix(&m, c.at); break;
    }
    EXPECT_EQ(m.header.mtag, 9u);
    convertReal34MatrixToReal34MatrixRegister(&m, 6);
    realMatrixFree(&m);
    EXPECT_EQ(matrixText(6), c.expected) << c.op << " " << c.at;
  }
}

TEST_F(MatrixRegisters, PromotionTakesTheTagOfPolarMode) {
  setRealMatrix(5, 1, 2, {"1", "2"});
  clearSystemFlag(FLAG_POLAR);
  // Source and destination are the same register here, so the real elements must be read before
  // they are overwritten. The later call writes to register 6 and must leave register 5 real.
  convertReal34MatrixRegisterToComplex34MatrixRegister(5, 5);
  EXPECT_EQ(matrixText(5), "1x2: 1,0 2,0");
  EXPECT_EQ(getRegisterTag(5), (uint32_t)amNone);
  setRealMatrix(5, 1, 2, {"1", "2"});
  setSystemFlag(FLAG_POLAR);
  currentAngularMode = amDegree;
  convertReal34MatrixRegisterToComplex34MatrixRegister(5, 6);
  EXPECT_EQ(getRegisterTag(6), (uint32_t)(amDegree | amPolar));
  EXPECT_EQ(matrixText(5), "1x2: 1 2");
}

TEST_F(MatrixRegisters, NewAndIdentityTakeTheirDimensionsFromTheStack) {
  // X gives the columns and Y the rows. Both are consumed, so the 7 from Z drops to Y, and last X
  // holds the 3.
  setStack("3", "2", "7", "8");
  EXPECT_EQ(run(ITM_M_NEW), ERROR_NONE);
  EXPECT_EQ(matrixText(REGISTER_X), "2x3: 0 0 0 0 0 0");
  EXPECT_EQ(text(REGISTER_Y), "7");
  EXPECT_EQ(text(REGISTER_L), "3");

  // Non-square shapes get ones only where row equals column, and 2.5 counts as 2.
  const struct { const char *x, *y; const char *expected; } identities[] = {
    {"3", "2", "2x3: 1 0 0 0 1 0"}, {"2", "3", "3x2: 1 0 0 1 0 0"}, {"2.5", "2", "2x2: 1 0 0 1"},
  };
  for(const auto &c : identities) {
    setStack(c.x, c.y, "0", "0");
    EXPECT_EQ(run(ITM_MIDENT), ERROR_NONE);
    EXPECT_EQ(matrixText(REGISTER_X), c.expected);
  }

  const struct { const char *x, *y; uint8_t error; } refused[] = {
    {"0", "2", ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN}, {"4096", "2", ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
    {"2", "-1", ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
  };
  for(const auto &c : refused) {
    setStack(c.x, c.y, "0", "0");
    EXPECT_EQ(run(ITM_M_NEW), c.error) << c.x << " " << c.y;
    EXPECT_EQ(text(REGISTER_X), c.x);
  }
  setStack("2", "0", "0", "0");
  setString(REGISTER_Y, "ab");
  EXPECT_EQ(run(ITM_M_NEW), ERROR_INVALID_DATA_TYPE_FOR_OP);
  // Both dimensions pass the range check, so this fails on storage instead, with a different error
  // from the one initMatrixRegister gives for the same size.
  setStack("128", "128", "0", "0");
  EXPECT_EQ(run(ITM_M_NEW), ERROR_NOT_ENOUGH_MEMORY_FOR_NEW_MATRIX);
  EXPECT_EQ(text(REGISTER_X), "128");
}

TEST_F(MatrixRegisters, DimItemsRedimensionAndReport) {
  setRealMatrix(5, 2, 3, {"1", "2", "3", "4", "5", "6"});
  // Unlike ITM_M_NEW, ITM_M_DIM leaves its dimensions on the stack, so ITM_M_DIM_GR below can use
  // the same 3 rows and 2 columns.
  setStack("2", "3", "0", "0");
  EXPECT_EQ(run(ITM_M_DIM, 5), ERROR_NONE);
  EXPECT_EQ(matrixText(5), "3x2: 1 2 3 4 5 6");
  EXPECT_EQ(text(REGISTER_X), "2");
  EXPECT_EQ(text(REGISTER_Y), "3");
  setRealMatrix(5, 2, 3, {"1", "2", "3", "4", "5", "6"});
  EXPECT_EQ(run(ITM_M_DIM_GR, 5), ERROR_NONE);
  EXPECT_EQ(matrixText(5), "3x2: 1 2 4 5 0 0");

  setStack("0", "0", "9", "0");
  setRealMatrix(REGISTER_X, 2, 3, {"1", "2", "3", "4", "5", "6"});
  EXPECT_EQ(run(ITM_M_DIMQ), ERROR_NONE);
  EXPECT_EQ(longText(REGISTER_Y), "2");
  EXPECT_EQ(longText(REGISTER_X), "3");
  EXPECT_EQ(matrixText(REGISTER_L), "2x3: 1 2 3 4 5 6");

  setRealMatrix(5, 4, 1, {"1", "2", "3", "4"});
  // ITM_M_DIMNQ reads the given register and pushes two results, lifting the 7 from X to Z;
  // ITM_M_DIMQ above replaced the matrix in X instead.
  setStack("7", "0", "0", "0");
  EXPECT_EQ(run(ITM_M_DIMNQ, 5), ERROR_NONE);
  EXPECT_EQ(longText(REGISTER_Y), "4");
  EXPECT_EQ(longText(REGISTER_X), "1");
  EXPECT_EQ(text(REGISTER_Z), "7");
  setReal(5, "1");
  EXPECT_EQ(run(ITM_M_DIMNQ, 5), ERROR_INVALID_DATA_TYPE_FOR_OP);
}

TEST_F(MatrixRegisters, NamedMatricesKeepTheirElements) {
  const calcRegister_t stats = allocateNamedMatrix("STATS", 2, 2);
  ASSERT_NE(stats, INVALID_VARIABLE);
  setRealMatrix(stats, 2, 2, {"1", "2", "3", "4"});
  // Allocating an existing name returns the same register and redimensions it, so 1 and 2 survive.
  EXPECT_EQ(allocateNamedMatrix("STATS", 1, 2), stats);
  EXPECT_EQ(matrixText(stats), "1x2: 1 2");
  EXPECT_TRUE(appendRowAtMatrixRegister(stats));
  EXPECT_EQ(matrixText(stats), "2x2: 1 2 0 0");
  setReal(5, "3");
  EXPECT_FALSE(appendRowAtMatrixRegister(5));
}

TEST_F(MatrixRegisters, StatsUndoCopyIsPutBack) {
  const calcRegister_t stats = allocateNamedMatrix("STATS", 5, 2);
  setRealMatrix(stats, 5, 2, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
  EXPECT_TRUE(saveStatsMatrix());
  EXPECT_EQ(matrixText(TEMP_REGISTER_2_SAVED_STATS), matrixText(stats));
  setRealMatrix(stats, 1, 2, {"0", "0"});
  EXPECT_TRUE(recallStatsMatrix());
  EXPECT_EQ(matrixText(stats), "5x2: 1 2 3 4 5 6 7 8 9 1E+1");
  // Recalling uses up the saved copy, which makes a second recall fail.
  EXPECT_NE(getRegisterDataType(TEMP_REGISTER_2_SAVED_STATS), (uint32_t)dtReal34Matrix);
  EXPECT_FALSE(recallStatsMatrix());
  setRealMatrix(TEMP_REGISTER_2_SAVED_STATS, 5, 3, {"1"});
  EXPECT_FALSE(recallStatsMatrix());
  EXPECT_EQ(matrixText(stats), "5x2: 1 2 3 4 5 6 7 8 9 1E+1");
}

TEST_F(MatrixRegisters, StatsUndoUnderMemoryShortageKeepsStats) {
  const calcRegister_t stats = allocateNamedMatrix("STATS", 2, 2);
  setRealMatrix(stats, 2, 2, {"1", "2", "3", "4"});
  // The saved matrix has 80 elements against the 4 in STATS, so putting it back needs memory that
  // the shortage denies.
  setRealMatrix(TEMP_REGISTER_2_SAVED_STATS, 40, 2, {"5", "6"});
  {
    MemoryExhaustion exhaustion(10);
    lastErrorCode = ERROR_NONE;
    EXPECT_FALSE(recallStatsMatrix());
    EXPECT_EQ(lastErrorCode, ERROR_TI_UNDO_FAILED);
  }
  EXPECT_EQ(matrixText(stats), "2x2: 1 2 3 4");
}

TEST_F(MatrixRegisters, ShortMemoryGivesTheItemsOwnErrors) {
  setRealMatrix(5, 2, 2, {"1", "2", "3", "4"});
  const calcRegister_t stats = allocateNamedMatrix("STATS", 30, 2);
  ASSERT_NE(stats, INVALID_VARIABLE);
  setStack("40", "40", "0", "0");
  {
    MemoryExhaustion exhaustion(300);
    EXPECT_EQ(run(ITM_M_DIM, 5), ERROR_NOT_ENOUGH_MEMORY_FOR_NEW_MATRIX);
    // ITM_M_DIM has just left the very code expected below; without this reset the check could
    // pass on that leftover.
    lastErrorCode = ERROR_NONE;
    EXPECT_FALSE(saveStatsMatrix());
    EXPECT_EQ(lastErrorCode, ERROR_NOT_ENOUGH_MEMORY_FOR_NEW_MATRIX);
  }
  EXPECT_EQ(matrixText(5), "2x2: 1 2 3 4");
  // A failed save must not leave a matrix behind that a later recall would take for a valid copy.
  EXPECT_NE(getRegisterDataType(TEMP_REGISTER_2_SAVED_STATS), (uint32_t)dtReal34Matrix);
}

}  // namespace
