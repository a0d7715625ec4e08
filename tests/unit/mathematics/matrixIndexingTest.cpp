// The indexed matrix: I and J, the element items, the index steps with
// wrap and grow, sub-matrices and exchanges.
#include "support/calculatorFixture.h"

#include "core/longIntegerRegisters.h"
#include "core/registerValueConversions.h"
#include "mathematics/matrix.h"
#include "mathematics/matrixIndexing.h"
#include "support/matrixTestSupport.h"

namespace {

class MatrixIndexing : public MatrixTest {
protected:
  // Writes the numbers unchecked, so a test can place the cursor outside the matrix on purpose.
  static void setIJ(int64_t i, int64_t j) {
    setLong(REGISTER_I, i);
    setLong(REGISTER_J, j);
  }
  static std::string ij(void) {
    return std::to_string(getIRegisterAsInt(false)) + "," + std::to_string(getJRegisterAsInt(false));
  }
  // R05 = [1 2; 3 4] indexed at (1, 1).
  static void indexTwoByTwo(void) {
    setRealMatrix(5, 2, 2, {"1", "2", "3", "4"});
    ASSERT_EQ(run(ITM_INDEX, 5), ERROR_NONE);
  }
};

TEST_F(MatrixIndexing, IndexSetsTheCursorOrRefusesANumber) {
  setReal(5, "7");
  EXPECT_EQ(run(ITM_INDEX, 5), ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(matrixIndex, INVALID_VARIABLE);
  // A stale cursor and a set edge flag, so that the checks below prove that INDEX resets both and
  // does not just find them in their starting state.
  setIJ(3, 4);
  setSystemFlag(FLAG_WRAPEDG);
  indexTwoByTwo();
  EXPECT_EQ(matrixIndex, 5);
  EXPECT_EQ(longText(REGISTER_I), "1");
  EXPECT_EQ(longText(REGISTER_J), "1");
  EXPECT_FALSE(getSystemFlag(FLAG_WRAPEDG));
  EXPECT_TRUE(isMatrixIndexed());
}

TEST_F(MatrixIndexing, IndexRegistersReadAsWholeNumbersWithinLimits) {
  // Reals are cut towards zero (2.9 gives 2, -0.5 gives 0) and values are clamped to 0..4096.
  // 65537 and -65535 would both become 1 if they were cut to 16 bits, a valid index, so the clamp
  // has to come before the narrowing.
  const struct { const char *real; int64_t integer; bool useReal; int16_t expected; } cases[] = {
    {"2.9", 0, true, 2}, {"-0.5", 0, true, 0}, {"1e30", 0, true, 4096}, {"-1e30", 0, true, 0},
    {nullptr, 65537, false, 4096}, {nullptr, -65535, false, 0}, {nullptr, 4095, false, 4095}, {nullptr, 3, false, 3},
  };
  for(const auto &c : cases) {
    if(c.useReal) {
      setReal(REGISTER_I, c.real);
    }
    else {
      setLong(REGISTER_I, c.integer);
    }
    // The real text is a null pointer in the integer rows, so the message may touch it only when
    // useReal is set.
    EXPECT_EQ(getIRegisterAsInt(false), c.expected) << (c.useReal ? c.real : std::to_string(c.integer));
    // With true the getter returns the index counted from 0, one less than the stored number. A
    // stored 0 therefore reads as -1, and callers need a signed type.
    EXPECT_EQ(getIRegisterAsInt(true), c.expected - 1);
  }
  // A string in J reads as 0, which lies outside any matrix because columns count from 1.
  setString(REGISTER_J, "x");
  EXPECT_EQ(getJRegisterAsInt(false), 0);
  // The setter mirrors the getter: with true it takes an index counted from 0 and stores 4 as 5.
  setJRegisterAsInt(true, 4);
  EXPECT_EQ(longText(REGISTER_J), "5");
}

TEST_F(MatrixIndexing, ElementsOutsideTheMatrixAreRefused) {
  indexTwoByTwo();
  // Besides the plain misses, the large values would wrap to valid positions in 16 bits: 65537 to
  // 1, and 65536 + 2 to 2, which would hit element (2, 2).
  const struct { int64_t i, j; } outside[] = {{0, 1}, {3, 1}, {1, 3}, {65537, 1}, {1, 65537}, {-65535, 1}, {65536 + 2, 2}};
  for(const auto &c : outside) {
    setIJ(c.i, c.j);
    setReal(REGISTER_X, "9");
    EXPECT_EQ(run(ITM_STOEL), ERROR_OUT_OF_RANGE) << c.i << "," << c.j;
    EXPECT_EQ(run(ITM_RCLEL), ERROR_OUT_OF_RANGE) << c.i << "," << c.j;
  }
  EXPECT_EQ(matrixText(5), "2x2: 1 2 3 4");
  // The fraction is cut, so 2.9 means row 2 and the 9 lands on (2, 1), the third cell in row
  // order.
  setReal(REGISTER_I, "2.9");
  setLong(REGISTER_J, 1);
  setReal(REGISTER_X, "9");
  EXPECT_EQ(run(ITM_STOEL), ERROR_NONE);
  EXPECT_EQ(matrixText(5), "2x2: 1 2 9 4");
}

TEST_F(MatrixIndexing, StoreElementConvertsOrRefusesX) {
  indexTwoByTwo();
  setString(REGISTER_X, "ab");
  EXPECT_EQ(run(ITM_STOEL), ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(matrixText(5), "2x2: 1 2 3 4");
  // A long integer is converted to a real and the matrix stays real.
  setLong(REGISTER_X, 12);
  EXPECT_EQ(run(ITM_STOEL), ERROR_NONE);
  EXPECT_EQ(matrixText(5), "2x2: 12 2 3 4");
  setIJ(2, 2);
  // The complex 1 + 2i is built by hand: its imaginary part is the real34 that follows the real
  // part in the register.
  reallocateRegister(REGISTER_X, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
  stringToReal34(REGISTER_REAL34_DATA(REGISTER_X), "1", &ctxtReal34);
  stringToReal34(REGISTER_REAL34_DATA(REGISTER_X) + 1, "2", &ctxtReal34);
  EXPECT_EQ(run(ITM_STOEL), ERROR_NONE);
  // One complex element turns the whole matrix complex, so the real elements gain a zero imaginary
  // part.
  EXPECT_EQ(matrixText(5), "2x2: 12,0 2,0 3,0 1,2");
}

TEST_F(MatrixIndexing, RefusedComplexStoreLeavesTheMatrixReal) {
  indexTwoByTwo();
  reallocateRegister(REGISTER_X, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
  stringToReal34(REGISTER_REAL34_DATA(REGISTER_X), "1", &ctxtReal34);
  stringToReal34(REGISTER_REAL34_DATA(REGISTER_X) + 1, "2", &ctxtReal34);
  for(const int item : {ITM_STOEL, ITM_STOELPLUS}) {
    // The position has to be checked before the matrix is converted for the complex X. In the
    // other order a refused store would still leave R05 complex.
    setIJ(3, 1);
    EXPECT_EQ(run((int16_t)item), ERROR_OUT_OF_RANGE);
    EXPECT_EQ(getRegisterDataType(5), (uint32_t)dtReal34Matrix);
    EXPECT_EQ(matrixText(5), "2x2: 1 2 3 4");
  }
}

TEST_F(MatrixIndexing, SequentialStoreWrapsOrGrows) {
  indexTwoByTwo();
  // Starting at (1, 1), the four stores fill the matrix row by row. The step after the fourth
  // leaves (2, 2), returns to (1, 1) and sets the end flag.
  const char *values[] = {"5", "6", "7", "8"};
  for(const char *v : values) {
    setReal(REGISTER_X, v);
    EXPECT_EQ(run(ITM_STOELPLUS), ERROR_NONE);
  }
  EXPECT_EQ(matrixText(5), "2x2: 5 6 7 8");
  EXPECT_EQ(ij(), "1,1");
  EXPECT_TRUE(getSystemFlag(FLAG_WRAPEND));
  // With GROW set, stepping beyond the last element adds a row of zeros: 9 is stored at (2, 2),
  // the matrix becomes 3x2 and the cursor moves to (3, 1). The edge flag is set because the column
  // wrapped, the end flag is not because the matrix did not start over.
  setSystemFlag(FLAG_GROW);
  setIJ(2, 2);
  setReal(REGISTER_X, "9");
  EXPECT_EQ(run(ITM_STOELPLUS), ERROR_NONE);
  EXPECT_EQ(matrixText(5), "3x2: 5 6 7 9 0 0");
  EXPECT_EQ(ij(), "3,1");
  EXPECT_TRUE(getSystemFlag(FLAG_WRAPEDG));
  EXPECT_FALSE(getSystemFlag(FLAG_WRAPEND));
}

TEST_F(MatrixIndexing, WrapRuleMovesAlongRowsAndColumns) {
  setRealMatrix(5, 2, 3, {"1", "2", "3", "4", "5", "6"});
  ASSERT_EQ(run(ITM_INDEX, 5), ERROR_NONE);
  const struct { int64_t i, j; int16_t item; bool grow; const char *expected; bool edge, end; } cases[] = {
    {2, 3, ITM_JPLUS,  false, "1,1", true,  true},
    {2, 3, ITM_IPLUS,  false, "1,1", true,  true},
    {2, 3, ITM_IPLUS,  true,  "1,1", true,  true},
    {1, 1, ITM_JMINUS, false, "2,3", true,  true},
    {1, 1, ITM_IMINUS, false, "2,3", true,  true},
    {1, 2, ITM_IMINUS, false, "2,1", true,  false},
    {1, 3, ITM_JPLUS,  false, "2,1", true,  false},
    {1, 1, ITM_JPLUS,  false, "1,2", false, false},
    {2, 1, ITM_IPLUS,  false, "1,2", true,  false},
  };
  for(const auto &c : cases) {
    // The flag outlives a run, so each case sets or clears it explicitly.
    if(c.grow) setSystemFlag(FLAG_GROW); else clearSystemFlag(FLAG_GROW);
    setIJ(c.i, c.j);
    EXPECT_EQ(run(c.item, c.item == ITM_IMINUS || c.item == ITM_JMINUS ? 1 : 0), ERROR_NONE);
    EXPECT_EQ(ij(), c.expected) << c.i << "," << c.j << " item " << c.item;
    EXPECT_EQ(getSystemFlag(FLAG_WRAPEDG), c.edge) << c.i << "," << c.j << " item " << c.item;
    EXPECT_EQ(getSystemFlag(FLAG_WRAPEND), c.end) << c.i << "," << c.j << " item " << c.item;
  }
  // Still 2x3: the I+ case that ran with GROW set wrapped around and added nothing.
  EXPECT_EQ(matrixText(5), "2x3: 1 2 3 4 5 6");
  // A cursor that is already outside is refused and not wrapped back into the matrix.
  setIJ(5, 1);
  EXPECT_EQ(run(ITM_IPLUS, 0), ERROR_OUT_OF_RANGE);
}

TEST_F(MatrixIndexing, RecallElementWithXIndexed) {
  setStack("0", "0", "0", "0");
  setRealMatrix(REGISTER_X, 2, 2, {"1", "2", "3", "4"});
  // The index names the register X, not the matrix in it. The recalled 3 lifts the matrix into Y
  // while matrixIndex still points to X, so the second recall finds a number there and is refused
  // for its type.
  ASSERT_EQ(run(ITM_INDEX, REGISTER_X), ERROR_NONE);
  setIJ(2, 1);
  EXPECT_EQ(run(ITM_RCLEL), ERROR_NONE);
  EXPECT_EQ(text(REGISTER_X), "3");
  EXPECT_EQ(matrixText(REGISTER_Y), "2x2: 1 2 3 4");
  EXPECT_EQ(matrixIndex, REGISTER_X);
  EXPECT_EQ(run(ITM_RCLEL), ERROR_INVALID_DATA_TYPE_FOR_OP);
  matrixIndex = INVALID_VARIABLE;
  EXPECT_EQ(run(ITM_RCLEL), ERROR_NO_MATRIX_INDEXED);
  EXPECT_EQ(run(ITM_STOEL), ERROR_NO_MATRIX_INDEXED);
  EXPECT_EQ(run(ITM_RCLIJ), ERROR_NO_MATRIX_INDEXED);
}

TEST_F(MatrixIndexing, StoreAndRecallTheIndex) {
  setRealMatrix(5, 3, 3, {"1", "2", "3", "4", "5", "6", "7", "8", "9"});
  ASSERT_EQ(run(ITM_INDEX, 5), ERROR_NONE);
  // The row comes from Y and the column from X, so 3 in X and 2 in Y give the cursor (2, 3).
  setStack("3", "2", "0", "0");
  EXPECT_EQ(run(ITM_STOIJ), ERROR_NONE);
  EXPECT_EQ(ij(), "2,3");
  setStack("4", "2", "0", "0");
  EXPECT_EQ(run(ITM_STOIJ), ERROR_OUT_OF_RANGE);
  EXPECT_EQ(ij(), "2,3");
  // Here the target (1, 1) is valid but the present cursor (0, 1) is not, and that alone gets the
  // item refused.
  setIJ(0, 1);
  setStack("1", "1", "0", "0");
  EXPECT_EQ(run(ITM_STOIJ), ERROR_OUT_OF_RANGE);

  // RCLIJ puts the row in Y and the column in X as whole numbers, 2.7 being cut to 2, and keeps
  // the previous X in L.
  setReal(REGISTER_I, "2.7");
  setLong(REGISTER_J, 3);
  setStack("8", "0", "0", "0");
  EXPECT_EQ(run(ITM_RCLIJ), ERROR_NONE);
  EXPECT_EQ(longText(REGISTER_Y), "2");
  EXPECT_EQ(longText(REGISTER_X), "3");
  EXPECT_EQ(text(REGISTER_L), "8");
}

TEST_F(MatrixIndexing, SubMatricesAndExchanges) {
  setRealMatrix(5, 3, 3, {"11", "12", "13", "21", "22", "23", "31", "32", "33"});
  ASSERT_EQ(run(ITM_INDEX, 5), ERROR_NONE);
  setIJ(2, 2);
  // X and Y give the size of the block, which starts at the cursor (2, 2). Both are used up, so
  // the 7 from Z ends in Y under the result.
  setStack("2", "2", "7", "0");
  EXPECT_EQ(run(ITM_M_GET), ERROR_NONE);
  EXPECT_EQ(matrixText(REGISTER_X), "2x2: 22 23 32 33");
  EXPECT_EQ(text(REGISTER_Y), "7");
  // Three rows from row 2 would need a row 4. The next case shows that a size of zero is refused
  // as well.
  setStack("3", "3", "7", "0");
  EXPECT_EQ(run(ITM_M_GET), ERROR_OUT_OF_RANGE);
  setStack("0", "1", "7", "0");
  EXPECT_EQ(run(ITM_M_GET), ERROR_OUT_OF_RANGE);

  setIJ(1, 2);
  setRealMatrix(REGISTER_X, 1, 2, {"0", "-1"});
  EXPECT_EQ(run(ITM_M_PUT), ERROR_NONE);
  EXPECT_EQ(matrixText(5), "3x3: 11 0 -1 21 22 23 31 32 33");
  // The block is two columns wide, so from column 3 it would need a column 4.
  setIJ(1, 3);
  EXPECT_EQ(run(ITM_M_PUT), ERROR_OUT_OF_RANGE);
  setIJ(1, 1);
  // The block fits at (1, 1), so only its type is at fault. Unlike a single complex element stored
  // with STOEL, a complex block does not turn a real matrix complex.
  setComplexMatrix(REGISTER_X, 1, 1, {"1", "1"});
  EXPECT_EQ(run(ITM_M_PUT), ERROR_INVALID_DATA_TYPE_FOR_OP);

  setStack("3", "1", "0", "0");
  EXPECT_EQ(run(ITM_M_RR), ERROR_NONE);
  EXPECT_EQ(matrixText(5), "3x3: 31 32 33 21 22 23 11 0 -1");
  // The stack is not set again: the row exchange leaves 3 and 1 in X and Y, and the column
  // exchange uses them once more.
  EXPECT_EQ(run(ITM_M_CC), ERROR_NONE);
  EXPECT_EQ(matrixText(5), "3x3: 33 32 31 23 22 21 -1 0 11");
  // Exchanging a row with itself is allowed and changes nothing.
  setStack("2", "2", "0", "0");
  EXPECT_EQ(run(ITM_M_RR), ERROR_NONE);
  EXPECT_EQ(matrixText(5), "3x3: 33 32 31 23 22 21 -1 0 11");
  setStack("1", "0", "0", "0");
  EXPECT_EQ(run(ITM_M_RR), ERROR_OUT_OF_RANGE);
  setStack("4", "1", "0", "0");
  EXPECT_EQ(run(ITM_M_CC), ERROR_OUT_OF_RANGE);
}

TEST_F(MatrixIndexing, VectorElementsByNumberKeepTheIndex) {
  setRealMatrix(7, 2, 2, {"1", "2", "3", "4"});
  ASSERT_EQ(run(ITM_INDEX, 7), ERROR_NONE);
  // A cursor on R07 that must survive, because RCLVEL and STOVEL work on the matrix on the stack
  // and not on the indexed one.
  setIJ(2, 1);
  setStack("0", "0", "0", "0");
  setRealMatrix(REGISTER_X, 2, 3, {"1", "2", "3", "4", "5", "6"});
  // Elements are numbered from 1 in row order, so number 5 of a 2x3 matrix is row 2, column 2.
  // Valid numbers here are 1 to 6, which is why 0 and 7 are refused below.
  EXPECT_EQ(run(ITM_RCLVEL, 5), ERROR_NONE);
  EXPECT_EQ(text(REGISTER_X), "5");
  EXPECT_EQ(matrixText(REGISTER_Y), "2x3: 1 2 3 4 5 6");
  EXPECT_EQ(matrixIndex, 7);
  EXPECT_EQ(ij(), "2,1");
  setRealMatrix(REGISTER_X, 2, 3, {"1", "2", "3", "4", "5", "6"});
  EXPECT_EQ(run(ITM_RCLVEL, 0), ERROR_OUT_OF_RANGE);
  EXPECT_EQ(run(ITM_RCLVEL, 7), ERROR_OUT_OF_RANGE);
  EXPECT_EQ(matrixIndex, 7);
  EXPECT_EQ(ij(), "2,1");

  setRealMatrix(REGISTER_Y, 1, 3, {"1", "2", "3"});
  // STOVEL takes the value from X and writes into the matrix in Y.
  setReal(REGISTER_X, "-8");
  EXPECT_EQ(run(ITM_STOVEL, 3), ERROR_NONE);
  EXPECT_EQ(matrixText(REGISTER_Y), "1x3: 1 2 -8");
  setString(REGISTER_X, "s");
  EXPECT_EQ(run(ITM_STOVEL, 1), ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(ij(), "2,1");
  // Values beyond the limits of indexing come back unchanged.
  setIJ(70000, -3);
  setReal(REGISTER_X, "1");
  EXPECT_EQ(run(ITM_STOVEL, 2), ERROR_NONE);
  // Read as raw registers, since ij() would clamp 70000 to 4096 and -3 to 0 and so hide a change.
  EXPECT_EQ(longText(REGISTER_I), "7E+4");
  EXPECT_EQ(longText(REGISTER_J), "-3");
}

TEST_F(MatrixIndexing, VectorsToRegistersAndBack) {
  setStack("0", "1", "2", "3");
  setRealMatrix(REGISTER_X, 1, 3, {"7", "8", "9"});
  // The destination overlaps the stack: the three elements overwrite Y, Z and T, while the matrix
  // in X stays.
  EXPECT_EQ(run(ITM_VECtoREG, REGISTER_Y), ERROR_NONE);
  EXPECT_EQ(matrixText(REGISTER_X), "1x3: 7 8 9");
  EXPECT_EQ(text(REGISTER_Y) + " " + text(REGISTER_Z) + " " + text(REGISTER_T), "7 8 9");

  setStack("0", "1", "2", "3");
  setRealMatrix(REGISTER_X, 1, 3, {"7", "8", "9"});
  EXPECT_EQ(run(ITM_VECtoREG, 10), ERROR_NONE);
  EXPECT_EQ(text(10) + " " + text(11) + " " + text(12), "7 8 9");
  EXPECT_EQ(matrixText(REGISTER_X), "1x3: 7 8 9");
  EXPECT_EQ(text(REGISTER_Y) + " " + text(REGISTER_Z) + " " + text(REGISTER_T), "1 2 2");

  setReal(10, "1");
  setLong(11, 2);
  setReal(12, "3");
  setStack("0", "4", "5", "6");
  // The matrix in X sets how many registers are read: three elements take R10 to R12. The long
  // integer in R11 is converted to a real.
  setRealMatrix(REGISTER_X, 1, 3, {"0", "0", "0"});
  EXPECT_EQ(run(ITM_REGtoVEC, 10), ERROR_NONE);
  EXPECT_EQ(matrixText(REGISTER_X), "1x3: 1 2 3");
  EXPECT_EQ(text(REGISTER_Y) + " " + text(REGISTER_Z) + " " + text(REGISTER_T), "4 5 6");
  EXPECT_EQ(text(REGISTER_L), "3");
  setString(12, "s");
  setRealMatrix(REGISTER_X, 1, 3, {"0", "0", "0"});
  EXPECT_NE(run(ITM_REGtoVEC, 10), ERROR_NONE);
  setReal(REGISTER_X, "1");
  EXPECT_EQ(run(ITM_VECtoREG, 10), ERROR_INVALID_DATA_TYPE_FOR_OP);
}

}  // namespace
