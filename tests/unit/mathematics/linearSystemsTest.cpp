// Square linear systems on complex working arrays and on working matrices.
// The reference solutions come from tests/data/eigen/vecLinearSystems.txt
// (exact fractions, made by vecMakeFixtures.py).
#include "support/calculatorFixture.h"

#include "support/eigenFixtureSupport.h"
#include "mathematics/linearSystems.h"
#include "support/memoryExhaustion.h"

#include <cstring>

namespace {

using LinearSystems = CalculatorTest;
using namespace eigenFixture;

// These overloads give the real and the complex routines common names, so that expectExactSolution
// can be written once as a template; the pointer type picks the routine.
void make(real34Matrix_t *m, uint16_t rows, uint16_t cols, const std::vector<std::string> &values) { makeReal(m, rows, cols, values); }
void make(complex34Matrix_t *m, uint16_t rows, uint16_t cols, const std::vector<std::string> &values) { makeComplex(m, rows, cols, values); }
void solve(real34Matrix_t *a, real34Matrix_t *b, real34Matrix_t *r) { real_matrix_linear_eqn(a, b, r); }
void solve(complex34Matrix_t *a, complex34Matrix_t *b, complex34Matrix_t *r) { complex_matrix_linear_eqn(a, b, r); }
void release(real34Matrix_t *m) { realMatrixFree(m); }
void release(complex34Matrix_t *m) { complexMatrixFree(m); }

// The texts of the parts of element k: one for a real, two (real and
// imaginary part) for a complex matrix, as the fixture lists them.
std::vector<std::string> partTexts(const real34Matrix_t *m, size_t k) { return {real34Text(m->matrixElements + k)}; }
std::vector<std::string> partTexts(const complex34Matrix_t *m, size_t k) {
  return {real34Text(&m->matrixElements[k].re), real34Text(&m->matrixElements[k].im)};
}

// One fixture line: a of order n, b, and the exact solution rounded to 34
// digits; a and b are left as they were.
template<typename matrix_t>
void expectExactSolution(const std::vector<std::vector<std::string>> &c, uint16_t n, const char *kind) {
  // r starts empty and gets its elements from the solver, while make fills a and b. All three are
  // released at the end, which the caller's comparison of free memory depends on.
  matrix_t a, b, r = {};
  make(&a, n, n, c[1]);
  make(&b, n, 1, c[2]);
  solve(&a, &b, &r);
  EXPECT_EQ(lastErrorCode, ERROR_NONE) << c[1][0];
  EXPECT_EQ(r.header.matrixRows, n);
  EXPECT_EQ(r.header.matrixColumns, 1u);
  // The expectations above do not stop the function, so this guard keeps the loop from reading
  // elements that a failed solve never produced.
  if(r.header.matrixRows == n && r.header.matrixColumns == 1) {
    for(size_t k = 0; k < n; k++) {
      const std::vector<std::string> solution = partTexts(&r, k), right = partTexts(&b, k);
      // The number of parts is also the stride in the fixture's flat list: for a complex matrix,
      // the imaginary part of row 1 is entry 2·1 + 1 = 3.
      for(size_t p = 0; p < solution.size(); p++) {
        EXPECT_EQ(solution[p], c[3][solution.size() * k + p]) << kind << " " << n << " row " << k;
        EXPECT_EQ(right[p], c[2][solution.size() * k + p]) << kind << " " << n << " row " << k;
      }
    }
  }
  EXPECT_EQ(partTexts(&a, 0)[0], c[1][0]);
  release(&r);
  release(&b);
  release(&a);
}

TEST_F(LinearSystems, SolutionsMatchTheExactOnes) {
  // Per case, field 0 holds the kind and the order, field 1 the elements of a, field 2 those of b
  // and field 3 the solution.
  const auto cases = lines("vecLinearSystems.txt");
  ASSERT_GE(cases.size(), 6u);
  for(const auto &c : cases) {
    ASSERT_EQ(c.size(), 4u);
    const uint16_t n = (uint16_t)std::stoi(c[0][1]);
    // Taken before any matrix of the case exists, so the equality after it covers the solver's
    // working arrays as well as the three matrices.
    const uint32_t freeBefore = getFreeRamMemory();
    lastErrorCode = ERROR_NONE;
    if(c[0][0] == "complex") {
      expectExactSolution<complex34Matrix_t>(c, n, "complex");
    }
    else {
      expectExactSolution<real34Matrix_t>(c, n, "real");
    }
    EXPECT_EQ(getFreeRamMemory(), freeBefore);
  }
}

// 2 x 2 complex working arrays of real values.
void setArray(real_t *a, std::initializer_list<const char *> values) {
  // Element k takes two reals, the value at 2k and a zero imaginary part at 2k + 1. A 2 x 2 matrix
  // therefore fills 8 reals, with its last element at a + 6.
  size_t k = 0;
  for(const char *v : values) {
    stringToReal(a + 2 * k, v, &ctxtReal51);
    realZero(a + 2 * k + 1);
    k++;
  }
}

std::string part(const real_t *x) {
  char buffer[REAL_STRING_LENGTH];
  real_t reduced;
  // Rounding from 51 to 34 digits hides the last-digit noise of the elimination, and reducing
  // drops trailing zeros, so that a computed 7.000 compares equal to the text 7.
  realPlus(&reduced, x, &ctxtReal34);
  decNumberReduce(&reduced, &reduced, &ctxtReal34);
  return realToString(&reduced, buffer);
}

TEST_F(LinearSystems, KernelReportsASingularSystemAndKeepsItsOperands) {
  // pending is the error already set when the kernel is called. It must survive both a singular
  // and a solvable system; the singular error is expected just where nothing was pending.
  const struct {
    uint8_t pending;
    uint8_t expected;
    bool solvable;
  } cases[] = {
      {ERROR_NONE, ERROR_SINGULAR_MATRIX, false},
      {ERROR_RAM_FULL, ERROR_RAM_FULL, false},  // a shortage is not turned into a singular report
      {ERROR_NONE, ERROR_NONE, true},
      {ERROR_SOLVER_ABORT, ERROR_SOLVER_ABORT, true},  // an earlier error stays pending
  };
  for(const auto &c : cases) {
    real_t a[8], b[4], r[4];
    // The last element decides: with 4 the determinant is 1·4 - 2·2 = 0, with 5 it is 1.
    setArray(a, {"1", "2", "2", c.solvable ? "5" : "4"});
    setArray(b, {"3", "4"});
    // Marker values: finding 7 7 afterwards shows that the kernel did not write to the solution of
    // a singular system.
    setArray(r, {"7", "7"});
    lastErrorCode = c.pending;
    testing::internal::CaptureStdout();
    cpxLinearEqn(a, b, r, 2, &ctxtReal51);
    const std::string details = testing::internal::GetCapturedStdout();
    EXPECT_EQ(lastErrorCode, c.expected) << (int)c.pending;
    EXPECT_EQ(part(a + 6), c.solvable ? "5" : "4");
    EXPECT_EQ(part(b), "3");
    if(c.solvable) {
      // x + 2y = 3, 2x + 5y = 4: x = 7, y = -2
      EXPECT_EQ(part(r) + " " + part(r + 2), "7 -2");
    }
    else {
      EXPECT_EQ(part(r) + " " + part(r + 2), "7 7");
    }
    // Both directions are tested: the text must appear when the singular error is reported and
    // must be absent otherwise, also when a pending shortage takes its place.
    EXPECT_EQ(details.find("In function cpxLinearEqn:\nattempt to invert a singular matrix") != std::string::npos,
              c.expected == ERROR_SINGULAR_MATRIX) << details;
  }
}

TEST_F(LinearSystems, ShapesAreChecked) {
  const struct {
    uint16_t aRows, aCols, bRows, bCols;
    // The multiplication sign is written as its two UTF-8 bytes. The literal is split after it
    // because a hex escape takes in every hex digit that follows, so the next digit would become
    // part of the escape.
    const char *detail;
  } cases[] = {
      {2, 3, 2, 1, "In function real_matrix_linear_eqn:\nnot a square matrix (2\xc3\x97" "3)"},
      {2, 2, 3, 1, "In function real_matrix_linear_eqn:\nnot a column vector or size mismatch (3\xc3\x97" "1)"},
      {2, 2, 2, 2, "In function real_matrix_linear_eqn:\nnot a column vector or size mismatch (2\xc3\x97" "2)"},
  };
  for(const auto &c : cases) {
    real34Matrix_t a, b, r = {};
    // The lists are long enough for the largest shape in the table, six values for 2 x 3 and four
    // for 2 x 2.
    makeReal(&a, c.aRows, c.aCols, {"1", "2", "3", "4", "5", "6"});
    makeReal(&b, c.bRows, c.bCols, {"1", "2", "3", "4"});
    lastErrorCode = ERROR_NONE;
    testing::internal::CaptureStdout();
    real_matrix_linear_eqn(&a, &b, &r);
    const std::string details = testing::internal::GetCapturedStdout();
    EXPECT_EQ(lastErrorCode, ERROR_MATRIX_MISMATCH);
    EXPECT_NE(details.find(c.detail), std::string::npos) << details;
    // A refused system must leave r without storage and with a zero header, which is why r is not
    // released here.
    EXPECT_EQ(r.matrixElements, nullptr);
    EXPECT_EQ(r.header.matrixRows, 0u);
    realMatrixFree(&b);
    realMatrixFree(&a);
  }
  complex34Matrix_t a, b, r = {};
  // a is square, so the refusal comes from b: it has the right number of elements, but as a row
  // instead of a column.
  makeComplex(&a, 2, 2, {"1", "1", "0", "0", "0", "0", "1", "0"});
  makeComplex(&b, 1, 2, {"1", "0", "1", "0"});
  lastErrorCode = ERROR_NONE;
  testing::internal::CaptureStdout();
  complex_matrix_linear_eqn(&a, &b, &r);
  const std::string details = testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_MATRIX_MISMATCH);
  EXPECT_NE(details.find("In function complex_matrix_linear_eqn:\nnot a column vector or size mismatch (1\xc3\x97" "2)"), std::string::npos);
  EXPECT_EQ(r.matrixElements, nullptr);
  complexMatrixFree(&b);
  complexMatrixFree(&a);
}

TEST_F(LinearSystems, ASingularSystemLeavesTheSolutionEmpty) {
  real34Matrix_t a, b, r = {};
  // The second row is twice the first, so the determinant is 1·4 - 2·2 = 0.
  makeReal(&a, 2, 2, {"1", "2", "2", "4"});
  makeReal(&b, 2, 1, {"1", "1"});
  // Taken after a and b are made, so equality afterwards means that the solver gave back all its
  // working arrays on the error path.
  const uint32_t freeBefore = getFreeRamMemory();
  lastErrorCode = ERROR_NONE;
  testing::internal::CaptureStdout();
  real_matrix_linear_eqn(&a, &b, &r);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_SINGULAR_MATRIX);
  EXPECT_EQ(r.matrixElements, nullptr);
  EXPECT_EQ(getFreeRamMemory(), freeBefore);
  realMatrixFree(&b);
  realMatrixFree(&a);
}

TEST_F(LinearSystems, EachShortageHasItsOwnDetail) {
  // Order 2: a's array 120 blocks, b's 60, the solution's 60; the kernel's
  // copy of a 120; the inverse 120 + 1 + 60 + 60 more while it runs.
  const struct {
    // The blocks that remain available, chosen as running sums so that the next allocation is the
    // one to fail: 120 covers a's array, 120 + 60 = 180 also b's, and 180 + 60 = 240 also the
    // solution's, which moves the failure into the kernel.
    size_t left;
    const char *detail;
  } cases[] = {
      {0, "In function real_matrix_linear_eqn:\nRam full, 4aj"},
      {120, "In function real_matrix_linear_eqn:\nRam full, 3ai"},
      {180, "In function real_matrix_linear_eqn:\nRam full, 2ah"},
      {240, "In function cpxLinearEqn:\nRam full"},
  };
  for(const auto &c : cases) {
    real34Matrix_t a, b, r = {};
    // The operands are made before memory is taken away, since they need storage themselves.
    makeReal(&a, 2, 2, {"2", "1", "1", "3"});
    makeReal(&b, 2, 1, {"3", "5"});
    const uint32_t freeBefore = getFreeRamMemory();
    {
      // The inner block ends the exhaustion before free memory is compared with freeBefore; inside
      // it the two figures would differ by what is being held.
      MemoryExhaustion exhaustion(c.left);
      lastErrorCode = ERROR_NONE;
      testing::internal::CaptureStdout();
      real_matrix_linear_eqn(&a, &b, &r);
      const std::string details = testing::internal::GetCapturedStdout();
      EXPECT_EQ(lastErrorCode, ERROR_RAM_FULL) << c.left;
      EXPECT_NE(details.find(c.detail), std::string::npos) << c.left << ": " << details;
      // Holds in the last case too, where the solver had its own arrays and the failure came from
      // the kernel it called.
      EXPECT_EQ(r.matrixElements, nullptr) << c.left;
    }
    EXPECT_EQ(getFreeRamMemory(), freeBefore);
    realMatrixFree(&b);
    realMatrixFree(&a);
  }
}

}  // namespace
