// LU factorisation with partial pivoting and the item M.LU. Reference
// factors come from tests/data/matrix/luFactors.txt (Python's decimal
// module at 40 digits, script makeLuFixture.py beside it).
#include "support/calculatorFixture.h"

#include "support/eigenFixtureSupport.h"
#include "mathematics/luDecomposition.h"
#include "support/matrixTestSupport.h"

#include <fstream>
#include <vector>

namespace {

class MatrixLu : public MatrixTest {
protected:
  // Sets 11 in Y as a marker and then replaces the 0 in X by the matrix. With the three factors in
  // X, Y and Z after the item, the 11 has to turn up in T, while 22 and 33 fall off the stack.
  static void luOf(calcRegister_t source) {
    setStack("0", "11", "22", "33");
    copySourceRegisterToDestRegister(source, REGISTER_X);
    setSystemFlag(FLAG_ASLIFT);
  }
};

// |a - b| <= 1e-32 * max(1, |b|): the last digits of a 34-digit factor may
// differ between 39- and 40-digit working precision.
bool close(const real34_t *a, const char *reference) {
  // The operands have 34 digits and the comparison runs at 75, so its own rounding does not matter
  // next to the limit.
  real_t x, y, d, limit, one, scale;
  real34ToReal(a, &x);
  stringToReal(&y, reference, &ctxtReal75);
  realSubtract(&d, &x, &y, &ctxtReal75);
  realCopyAbs(&d, &d);
  realSetOne(&one);
  realCopyAbs(&scale, &y);
  real_t cmp;
  realCompare(&cmp, &scale, &one, &ctxtReal75);
  // A negative comparison means |b| < 1, and the scale is then raised to 1. A reference of 0.5
  // allows 1e-32 and one of 200 allows 2e-30, so a reference of zero still gets a usable limit.
  if(realIsNegative(&cmp)) {
    realCopy(&scale, &one);
  }
  stringToReal(&limit, "1e-32", &ctxtReal75);
  realMultiply(&limit, &limit, &scale, &ctxtReal75);
  realCompare(&cmp, &d, &limit, &ctxtReal75);
  return realIsNegative(&cmp) || realIsZero(&cmp);
}

using eigenFixture::words;

// The type and the element count are asserted before the loop, because the loop reads the register
// through a bare pointer and the count is what keeps k inside the matrix. Cells are compared in
// row order, complex ones as "re,im".
void expectFactor(calcRegister_t regist, bool complex, const std::string &expected, const std::string &what) {
  const std::vector<std::string> cells = words(expected);
  ASSERT_EQ(getRegisterDataType(regist), (uint32_t)(complex ? dtComplex34Matrix : dtReal34Matrix)) << what;
  const matrixHeader_t header = *REGISTER_MATRIX_HEADER(regist);
  ASSERT_EQ((size_t)header.matrixRows * header.matrixColumns, cells.size()) << what;
  for(size_t k = 0; k < cells.size(); k++) {
    if(complex) {
      const size_t comma = cells[k].find(',');
      const complex34_t *e = REGISTER_COMPLEX34_MATRIX_ELEMENTS(regist) + k;
      EXPECT_TRUE(close(&e->re, cells[k].substr(0, comma).c_str())) << what << " element " << k << " re " << real34Text(&e->re) << " vs " << cells[k];
      EXPECT_TRUE(close(&e->im, cells[k].substr(comma + 1).c_str())) << what << " element " << k << " im " << real34Text(&e->im) << " vs " << cells[k];
    }
    else {
      const real34_t *e = REGISTER_REAL34_MATRIX_ELEMENTS(regist) + k;
      EXPECT_TRUE(close(e, cells[k].c_str())) << what << " element " << k << ": " << real34Text(e) << " vs " << cells[k];
    }
  }
}

TEST_F(MatrixLu, FactorsMatchTheIndependentComputation) {
  std::ifstream in(TEST_SOURCE_DIR "/data/matrix/luFactors.txt");
  ASSERT_TRUE(in.good());
  std::string lineText;
  int cases = 0;
  while(std::getline(in, lineText)) {
    if(lineText.empty() || lineText[0] == '#') {
      continue;
    }
    const std::vector<std::string> parts = eigenFixture::fields(lineText);
    // Fields in order: kind and size, the matrix, L, U and P. The item leaves U in X and L in Y,
    // so fields 3 and 2 are checked in that crossed order below.
    ASSERT_EQ(parts.size(), 5u) << lineText;
    const std::vector<std::string> head = words(parts[0]);
    const bool complex = head[0] == "complex";
    const uint16_t n = (uint16_t)std::stoi(head[1]);
    const std::vector<std::string> a = words(parts[1]);
    eigenFixture::setMatrixOfCells(5, n, complex, a);
    luOf(5);
    ASSERT_EQ(run(ITM_M_LU), ERROR_NONE) << lineText;
    expectFactor(REGISTER_X, complex, parts[3], "U of " + parts[1]);
    expectFactor(REGISTER_Y, complex, parts[2], "L of " + parts[1]);
    // The permutation matrix is real even when the factors are complex.
    expectFactor(REGISTER_Z, false, parts[4], "P of " + parts[1]);
    EXPECT_EQ(text(REGISTER_T), "11");
    EXPECT_EQ(matrixText(REGISTER_L), matrixText(5));
    cases++;
  }
  EXPECT_EQ(cases, 6);
}

TEST_F(MatrixLu, PivotingEdgeCases) {
  // The 3x3 case fixes the convention: L and U are both the identity and P equals the input, so A
  // = P * L * U. The 2x2 exchange cannot show this, being its own inverse. In the last case both
  // candidates for the first pivot are 1, and the identity P shows that a tie keeps the upper row.
  const struct { uint16_t n; std::initializer_list<const char *> a; const char *u, *l, *p; } cases[] = {
    {1, {"5"}, "1x1: 5", "1x1: 1", "1x1: 1"},
    {2, {"0", "1", "1", "0"}, "2x2: 1 0 0 1", "2x2: 1 0 0 1", "2x2: 0 1 1 0"},
    {3, {"0", "0", "1", "1", "0", "0", "0", "1", "0"}, "3x3: 1 0 0 0 1 0 0 0 1", "3x3: 1 0 0 0 1 0 0 0 1", "3x3: 0 0 1 1 0 0 0 1 0"},
    {2, {"1", "2", "1", "3"}, "2x2: 1 2 0 1", "2x2: 1 0 1 1", "2x2: 1 0 0 1"},
  };
  for(const auto &c : cases) {
    setRealMatrix(5, c.n, c.n, c.a);
    luOf(5);
    ASSERT_EQ(run(ITM_M_LU), ERROR_NONE);
    EXPECT_EQ(matrixText(REGISTER_X), c.u);
    EXPECT_EQ(matrixText(REGISTER_Y), c.l);
    EXPECT_EQ(matrixText(REGISTER_Z), c.p);
  }
  uint16_t p[3];
  real34Matrix_t m = {}, lu = {};
  setRealMatrix(5, 3, 3, {"0", "0", "1", "1", "0", "0", "0", "1", "0"});
  convertReal34MatrixRegisterToReal34Matrix(5, &m);
  Kavlo_LU_decomposition(&m, &lu, p);
  // p[k] is the row, counted from 0, that was exchanged with row k in step k; it is not the final
  // order of the rows. Here step 0 exchanges rows 0 and 1, step 1 exchanges rows 1 and 2, and step
  // 2 keeps row 2.
  EXPECT_EQ(p[0], 1);
  EXPECT_EQ(p[1], 2);
  EXPECT_EQ(p[2], 2);
  realMatrixFree(&lu);
  realMatrixFree(&m);
}

TEST_F(MatrixLu, SingularNonSquareAndNonMatrixAreRefused) {
  setRealMatrix(5, 2, 2, {"1", "2", "2", "4"});
  luOf(5);
  EXPECT_EQ(run(ITM_M_LU), ERROR_SINGULAR_MATRIX);
  EXPECT_EQ(matrixText(REGISTER_X), "2x2: 1 2 2 4");
  // The marker is still in Y, so the refused item did not lift the stack.
  EXPECT_EQ(text(REGISTER_Y), "11");
  // A row that depends exactly on the others ends in an exact zero pivot.
  setRealMatrix(5, 3, 3, {"1", "2", "3", "4", "5", "6", "5", "7", "9"});
  luOf(5);
  // The third row is the sum of the first two: 1 + 4 = 5, 2 + 5 = 7, 3 + 6 = 9.
  EXPECT_EQ(run(ITM_M_LU), ERROR_SINGULAR_MATRIX);
  setRealMatrix(5, 2, 3, {"1", "2", "3", "4", "5", "6"});
  luOf(5);
  EXPECT_EQ(run(ITM_M_LU), ERROR_MATRIX_MISMATCH);
  setStack("3", "0", "0", "0");
  EXPECT_EQ(run(ITM_M_LU), ERROR_INVALID_DATA_TYPE_FOR_OP);
  // The second row is twice the first, 2 + 2i and 4 + 4i against 1 + i and 2 + 2i.
  setComplexMatrix(5, 2, 2, {"1", "1", "2", "2", "2", "2", "4", "4"});
  luOf(5);
  EXPECT_EQ(run(ITM_M_LU), ERROR_SINGULAR_MATRIX);
}

TEST_F(MatrixLu, ExchangesOutOfRangeChangeNothing) {
  setRealMatrix(5, 2, 2, {"1", "2", "3", "4"});
  real34Matrix_t m, copy = {};
  // m refers to the elements of R05 itself, so an exchange through it would show in the register.
  // For the same reason it is not freed here, while copy has memory of its own.
  linkToRealMatrixRegister(5, &m);
  realMatrixSwapRows(&m, &m, 0, 0);
  // Rows and columns count from 0 here, so 2 and 3 are both beyond a 2x2 matrix.
  realMatrixSwapRows(&m, &m, 0, 2);
  realMatrixSwapColumns(&m, &m, 3, 1);
  EXPECT_EQ(matrixText(5), "2x2: 1 2 3 4");
  // With a separate destination the source stays as it is and copy receives 2 1 4 3, of which the
  // first and last elements are checked.
  realMatrixSwapColumns(&m, &copy, 0, 1);
  EXPECT_EQ(matrixText(5), "2x2: 1 2 3 4");
  EXPECT_EQ(real34Text(copy.matrixElements), "2");
  EXPECT_EQ(real34Text(copy.matrixElements + 3), "3");
  realMatrixFree(&copy);
}

TEST_F(MatrixLu, KernelsGiveTheirWorkingMemoryBack) {
  // The free memory is compared at the very end, so whatever is allocated in between has to be
  // returned, including the larger contents of the registers.
  const uint32_t before = getFreeRamMemory();
  uint16_t p[3];
  {
    setRealMatrix(5, 3, 3, {"1", "2", "3", "4", "5", "6", "7", "8", "10"});
    real34Matrix_t m = {}, lu = {};
    convertReal34MatrixRegisterToReal34Matrix(5, &m);
    Kavlo_LU_decomposition(&m, &lu, p);
    EXPECT_NE(lu.matrixElements, nullptr);
    realMatrixFree(&lu);
    setRealMatrix(5, 3, 3, {"1", "2", "3", "4", "5", "6", "5", "7", "9"});
    realMatrixFree(&m);
    convertReal34MatrixRegisterToReal34Matrix(5, &m);
    Kavlo_LU_decomposition(&m, &lu, p);
    // A singular matrix is reported by a null element pointer, so lu holds nothing that would need
    // freeing.
    EXPECT_EQ(lu.matrixElements, nullptr);
    Kavlo_LU_decomposition(&m, &m, p);  // in place and singular: the input itself is freed
    EXPECT_EQ(m.matrixElements, nullptr);
  }
  {
    setComplexMatrix(6, 2, 2, {"1", "1", "0", "2", "3", "0", "1", "-1"});
    complex34Matrix_t m = {}, lu = {};
    convertComplex34MatrixRegisterToComplex34Matrix(6, &m);
    complex_LU_decomposition(&m, &lu, p);
    EXPECT_NE(lu.matrixElements, nullptr);
    complexMatrixFree(&lu);
    complexMatrixFree(&m);
  }
  // R05 and R06 still hold matrices. Replacing them by plain reals releases that memory before the
  // comparison.
  setReal(5, "0");
  setReal(6, "0");
  EXPECT_EQ(getFreeRamMemory(), before);
}

}  // namespace
