// Linear systems and matrix quotients on ill-conditioned (Hilbert, nearly
// singular) and random systems: the solution within the condition bound of
// the exact one and a residual of at most 1e-33 relative to the norms. The
// systems and their exact solutions come from
// tests/data/matrix/conditionedSystems.txt (Python's fractions, script
// makeConditionedSystems.py beside it).
#include "support/calculatorFixture.h"

#include "mathematics/linearSystems.h"
#include "mathematics/matrixProducts.h"
#include "support/eigenFixtureSupport.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

using ConditionedSystems = CalculatorTest;
using eigenFixture::fields;
using eigenFixture::words;

// Solves A x = b and z A = c for each data line, real or complex, and judges the solutions in
// 75-digit arithmetic. The test reads the lines and picks the matrix type; checkLine turns the
// cells into both reference numbers and matrices, calls the solver and the division, and has
// measure reduce each result to a residual and an error. Overloads taking real34Matrix_t or
// complex34Matrix_t let the templates serve both kinds. Real values are carried with a zero
// imaginary part, so measure needs only the complex formulas.
struct complex75_t {
  real_t re, im;
};

complex75_t parse(const std::string &cell) {
  complex75_t z;
  // Without a comma, find gives npos and substr(0, npos) is the whole cell: "3,-4" becomes 3 - 4i,
  // while "3" becomes 3 + 0i.
  const size_t comma = cell.find(',');
  stringToReal(&z.re, cell.substr(0, comma).c_str(), &ctxtReal75);
  if(comma == std::string::npos) {
    realZero(&z.im);
  }
  else {
    stringToReal(&z.im, cell.substr(comma + 1).c_str(), &ctxtReal75);
  }
  return z;
}

// |re| + |im|, the element norm of the row-sum norm.
void norm1(const complex75_t &z, real_t *res) {
  real_t a, b;
  // No square root is needed: 3 - 4i has norm 3 + 4 = 7, not its modulus 5.
  realCopyAbs(&a, &z.re);
  realCopyAbs(&b, &z.im);
  realAdd(res, &a, &b, &ctxtReal75);
}

// Keeps a running maximum in best, which the caller must set first. Zero is a fit start, as norms
// are not negative.
void maxInto(real_t *best, const real_t *x) {
  real_t cmp;
  realCompare(&cmp, x, best, &ctxtReal75);
  if(!realIsNegative(&cmp) && !realIsZero(&cmp)) {
    realCopy(best, x);
  }
}

// Goes through decimal text. A double is precise enough because the result is only compared with
// error bounds.
double toDouble(const real_t *x) {
  char buffer[128];
  realToString(x, buffer);
  return std::stod(buffer);
}

complex75_t element(const real34Matrix_t *m, size_t k) {
  complex75_t z;
  real34ToReal(m->matrixElements + k, &z.re);
  realZero(&z.im);
  return z;
}

complex75_t element(const complex34Matrix_t *m, size_t k) {
  complex75_t z;
  real34ToReal(&m->matrixElements[k].re, &z.re);
  real34ToReal(&m->matrixElements[k].im, &z.im);
  return z;
}

void make(real34Matrix_t *m, uint16_t rows, uint16_t cols, const std::vector<std::string> &cells) { eigenFixture::makeReal(m, rows, cols, cells); }
// Flattens "re,im" cells into re, im, re, im, ... for makeComplex. Each cell needs its comma, even
// for a zero imaginary part, since npos + 1 wraps to 0 and would select the whole cell again.
void make(complex34Matrix_t *m, uint16_t rows, uint16_t cols, const std::vector<std::string> &cells) {
  std::vector<std::string> parts;
  for(const std::string &cell : cells) {
    const size_t comma = cell.find(',');
    parts.push_back(cell.substr(0, comma));
    parts.push_back(cell.substr(comma + 1));
  }
  eigenFixture::makeComplex(m, rows, cols, parts);
}
void solve(real34Matrix_t *a, real34Matrix_t *b, real34Matrix_t *r) { real_matrix_linear_eqn(a, b, r); }
void solve(complex34Matrix_t *a, complex34Matrix_t *b, complex34Matrix_t *r) { complex_matrix_linear_eqn(a, b, r); }
void divide(real34Matrix_t *y, real34Matrix_t *x, real34Matrix_t *r) { divideRealMatrices(y, x, r); }
void divide(complex34Matrix_t *y, complex34Matrix_t *x, complex34Matrix_t *r) { divideComplexMatrices(y, x, r); }
void release(real34Matrix_t *m) { realMatrixFree(m); }
void release(complex34Matrix_t *m) { complexMatrixFree(m); }

// For the solution s (n elements) of A s = b (transposed: s A = b):
// the relative residual ||A s - b|| / (||A|| ||s||) and the relative error
// max |s - reference| / max |reference|.
template<typename matrix_t>
void measure(const std::vector<complex75_t> &a, uint16_t n, const std::vector<complex75_t> &b, const matrix_t *s,
             const std::vector<complex75_t> &reference, bool transposed, double *residual, double *error) {
  // All five are maxima over the rows, collected in one pass.
  real_t normA, normS, normResidual, normReference, maxError, t;
  realZero(&normA);
  realZero(&normS);
  realZero(&normResidual);
  realZero(&normReference);
  realZero(&maxError);
  for(uint16_t i = 0; i < n; i++) {
    // Starting from -b[i] and adding the products leaves row i of A s - b in sum.
    complex75_t sum = b[i];
    realMinus(&sum.re, &sum.re, &ctxtReal75);
    realMinus(&sum.im, &sum.im, &ctxtReal75);
    real_t rowNorm;
    realZero(&rowNorm);
    for(uint16_t j = 0; j < n; j++) {
      // Cells are stored row by row, so swapping the indices reads the transpose without copying:
      // for n = 3, i = 0, j = 2 it takes a[6] instead of a[2].
      const complex75_t &aij = transposed ? a[(size_t)j * n + i] : a[(size_t)i * n + j];
      const complex75_t sj = element(s, j);
      real_t pr, pi, q;
      // Complex product: re*re - im*im goes into pr and re*im + im*re into pi. q is scratch for
      // the second term of each.
      realMultiply(&pr, &aij.re, &sj.re, &ctxtReal75);
      realMultiply(&q, &aij.im, &sj.im, &ctxtReal75);
      realSubtract(&pr, &pr, &q, &ctxtReal75);
      realMultiply(&pi, &aij.re, &sj.im, &ctxtReal75);
      realMultiply(&q, &aij.im, &sj.re, &ctxtReal75);
      realAdd(&pi, &pi, &q, &ctxtReal75);
      realAdd(&sum.re, &sum.re, &pr, &ctxtReal75);
      realAdd(&sum.im, &sum.im, &pi, &ctxtReal75);
      norm1(aij, &t);
      realAdd(&rowNorm, &rowNorm, &t, &ctxtReal75);
    }
    // In the transposed case the rows are columns of A, so normA is the norm of the transpose,
    // matching the system being measured.
    maxInto(&normA, &rowNorm);
    norm1(sum, &t);
    maxInto(&normResidual, &t);
    const complex75_t si = element(s, i);
    norm1(si, &t);
    maxInto(&normS, &t);
    norm1(reference[i], &t);
    maxInto(&normReference, &t);
    complex75_t d;
    realSubtract(&d.re, &si.re, &reference[i].re, &ctxtReal75);
    realSubtract(&d.im, &si.im, &reference[i].im, &ctxtReal75);
    norm1(d, &t);
    maxInto(&maxError, &t);
  }
  // These products and norms are divisors, so neither A, the solution nor the reference may be all
  // zeros.
  realMultiply(&t, &normA, &normS, &ctxtReal75);
  realDivide(&normResidual, &normResidual, &t, &ctxtReal75);
  realDivide(&maxError, &maxError, &normReference, &ctxtReal75);
  *residual = toDouble(&normResidual);
  *error = toDouble(&maxError);
}

// Checks both systems of one data line. The fields are kind and n, the cells of A, b, x, c and z,
// and the condition number. A failed ASSERT returns from this function only; the caller carries on
// with the next line.
template<typename matrix_t>
void checkLine(const std::vector<std::string> &parts, const std::string &lineText) {
  const uint16_t n = (uint16_t)std::stoi(words(parts[0])[1]);
  const std::vector<std::string> aCells = words(parts[1]), bCells = words(parts[2]), xCells = words(parts[3]), cCells = words(parts[4]),
                                 zCells = words(parts[5]);
  const double condition = std::stod(words(parts[6])[0]);
  std::vector<complex75_t> a, b, x, c, z;
  for(const std::string &cell : aCells) a.push_back(parse(cell));
  for(const std::string &cell : bCells) b.push_back(parse(cell));
  for(const std::string &cell : xCells) x.push_back(parse(cell));
  for(const std::string &cell : cCells) c.push_back(parse(cell));
  for(const std::string &cell : zCells) z.push_back(parse(cell));
  matrix_t am, bm, ym, r = {}, q = {};
  make(&am, n, n, aCells);
  // b is a column for A x = b, whereas c is a row because it is divided by A from the right.
  make(&bm, n, 1, bCells);
  make(&ym, 1, n, cCells);
  // A residual of 1 would fail the checks below if measure did not replace it.
  double residual = 1, error = 1;

  // Mat X: 51 digits
  lastErrorCode = ERROR_NONE;
  solve(&am, &bm, &r);
  ASSERT_EQ(lastErrorCode, ERROR_NONE) << lineText;
  ASSERT_EQ(r.header.matrixRows, n) << lineText;
  measure(a, n, b, &r, x, false, &residual, &error);
  EXPECT_LE(residual, 1e-33) << "A x = b: " << lineText;
  // The allowance grows with the condition number: at 1e15 it is 1e-33 + 1e-33 = 2e-33. The factor
  // 1e-48 leaves three digits of margin on the 51 used.
  EXPECT_LE(error, 1e-33 + condition * 1e-48) << "A x = b: " << lineText;

  // c^T / A: 39 digits
  divide(&ym, &am, &q);
  ASSERT_EQ(lastErrorCode, ERROR_NONE) << lineText;
  ASSERT_EQ(q.header.matrixColumns, n) << lineText;
  ASSERT_EQ(q.header.matrixRows, 1u) << lineText;
  // The row z solves z A = c, so A is read transposed and z is compared as a plain list of n
  // elements.
  measure(a, n, c, &q, z, true, &residual, &error);
  EXPECT_LE(residual, 1e-33) << "z A = c: " << lineText;
  // The same three-digit margin on 39 digits gives 1e-36, so a condition number of 1e3 already
  // doubles the bound to 2e-33.
  EXPECT_LE(error, 1e-33 + condition * 1e-36) << "z A = c: " << lineText;

  release(&q);
  release(&r);
  release(&ym);
  release(&bm);
  release(&am);
}

TEST_F(ConditionedSystems, SolutionsWithinTheConditionBoundAndSmallResiduals) {
  std::ifstream in(TEST_SOURCE_DIR "/data/matrix/conditionedSystems.txt");
  ASSERT_TRUE(in.good());
  std::string lineText;
  int cases = 0;
  while(std::getline(in, lineText)) {
    if(lineText.empty() || lineText[0] == '#') {
      continue;
    }
    const std::vector<std::string> parts = fields(lineText);
    ASSERT_EQ(parts.size(), 7u) << lineText;
    // Taken before any matrix of this line exists, so the comparison afterwards shows whether
    // checkLine gave back all the memory.
    const uint32_t freeBefore = getFreeRamMemory();
    if(words(parts[0])[0] == "complex") {
      checkLine<complex34Matrix_t>(parts, lineText.substr(0, 60));
    }
    else {
      // Any kind other than "complex" is taken as real. Only the first 60 characters of the line
      // go into failure messages.
      checkLine<real34Matrix_t>(parts, lineText.substr(0, 60));
    }
    EXPECT_EQ(getFreeRamMemory(), freeBefore);
    cases++;
  }
  // Guards against a data file that is cut short or empty, which the loop alone would pass. Adding
  // or removing a system means changing this count.
  EXPECT_EQ(cases, 13);
}

}  // namespace
