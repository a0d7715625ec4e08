/*
 * Factors a square real or complex matrix A as P * L * U with partial pivoting, and exchanges rows
 * or columns of matrices. The command picks a traits struct by the type of X and runs one
 * template: it loads X, widens the elements into a working array of real_t, eliminates in place,
 * rounds back, splits the combined factor and pushes P, L and U. The kernels share the pivot
 * search and the update rule, and record their row exchanges in p, from which P is rebuilt. They
 * report a zero pivot only by returning false; the command turns that into the singular-matrix
 * error.
 */
#include "mathematics/luDecomposition.h"

#include "core/adjustResult.h"
#include "core/constantPointers.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/memory.h"
#include "core/registers.h"
#include "core/stack.h"
#include "constants.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/complexKernels.h"

#include <cstdio>
#include <cstring>

namespace {

// Memory blocks taken by one real_t. The allocation and the release of the working array must both
// use it, so that their sizes agree.
constexpr size_t REAL_BLOCKS = TO_BLOCKS(sizeof(real_t));

// ---------------------------------------------------------------------------
// Exchanges
// ---------------------------------------------------------------------------

template<typename matrix_t, typename element_t, typename copy_t>
void matrixSwap(matrix_t *matrix, matrix_t *res, uint16_t a, uint16_t b, bool isRow, copy_t copy) {
  // With res == matrix the exchange happens in place and nothing is allocated. Otherwise matrix
  // stays as it is and res becomes the exchanged copy; null elements in res mean that the copy
  // failed.
  if(res != matrix) {
    copy(matrix, res);
    if(res->matrixElements == nullptr) {
      return;
    }
  }
  const uint32_t rows = res->header.matrixRows, cols = res->header.matrixColumns;
  const uint32_t limit = isRow ? rows : cols;
  // An index out of range or a pair of equal indices is no error: res is then the unexchanged
  // matrix.
  if(a >= limit || b >= limit || a == b) {
    return;
  }
  if(isRow) {
    for(uint32_t j = 0; j < cols; j++) {
      element_t t = res->matrixElements[(size_t)a * cols + j];
      res->matrixElements[(size_t)a * cols + j] = res->matrixElements[(size_t)b * cols + j];
      res->matrixElements[(size_t)b * cols + j] = t;
    }
  }
  else {
    for(uint32_t i = 0; i < rows; i++) {
      element_t t = res->matrixElements[(size_t)i * cols + a];
      res->matrixElements[(size_t)i * cols + a] = res->matrixElements[(size_t)i * cols + b];
      res->matrixElements[(size_t)i * cols + b] = t;
    }
  }
}

// t, unless t / old is negligible (|t| < 1e-37 |old|, judged by a product,
// which is exact, rather than by a quotient): then 0.
void storeUpdate(real_t *element, const real_t *t) {
  real_t limit, magnitude;
  // element must still hold the old value here, as it sets the scale: for an old value of 3 the
  // limit is 3e-37, so a remainder of 1e-38 left by cancellation becomes 0. An old value of 0
  // gives the limit 0, and t is stored whatever its size.
  realMultiply(&limit, element, const_1e_37, &ctxtReal39);
  realSetPositiveSign(&limit);
  realCopyAbs(&magnitude, t);
  // NaN and infinities skip the comparison and are stored, so they stay visible in the factors.
  if(!realIsSpecial(t) && realCompareLessThan(&magnitude, &limit)) {
    realZero(element);
  }
  else {
    realCopy(element, t);
  }
}

// Exchanges whole rows, including the multipliers already stored left of column k. The L part
// therefore ends up as if all the exchanges had been made before the elimination, which is what
// allows P to be built from p alone. A row is n * partsPerElement reals wide, 2n for complex
// elements.
void swapRealRows(real_t *a, uint16_t n, uint16_t k, uint16_t piv, uint16_t partsPerElement) {
  const size_t width = (size_t)n * partsPerElement;
  for(size_t c = 0; c < width; c++) {
    real_t t;
    realCopy(&t, a + (size_t)k * width + c);
    realCopy(a + (size_t)k * width + c, a + (size_t)piv * width + c);
    realCopy(a + (size_t)piv * width + c, &t);
  }
}

// Step k of the elimination: the row at or below k whose element in column
// k has the largest magnitude (the first of equals) is exchanged into row k
// and recorded in p[k].
template<typename magnitude_t>
void pivotRows(real_t *a, uint16_t n, uint16_t k, uint16_t *p, uint16_t partsPerElement, magnitude_t magnitudeInColumnK, realContext_t *realContext) {
  uint16_t piv = k;
  real_t best, magnitude, cmp;
  magnitudeInColumnK(k, &best);
  for(uint16_t j = (uint16_t)(k + 1); j < n; j++) {
    magnitudeInColumnK(j, &magnitude);
    realCompare(&cmp, &magnitude, &best, realContext);
    // Only a strictly larger magnitude replaces the best so far: for the magnitudes 3, 5, 5 the
    // first 5 wins. A comparison that yields NaN leaves the candidate out.
    if(!realIsNaN(&cmp) && !realIsZero(&cmp) && !realIsNegative(&cmp)) {
      realCopy(&best, &magnitude);
      piv = j;
    }
  }
  // p is optional; without it the rows are still exchanged, but the exchanges go unrecorded. p[k]
  // == k records that step k exchanged nothing.
  if(p != nullptr) {
    p[k] = piv;
  }
  if(piv != k) {
    swapRealRows(a, n, k, piv, partsPerElement);
  }
}

// Real kernel on n x n working reals in place.
bool luRealMat(real_t *a, uint16_t n, uint16_t *p) {
  // For the rows (1, 2) and (3, 4), step 0 exchanges them and sets p[0] = 1, the multiplier is 1/3
  // and the last element becomes 2 - 4/3 = 2/3. The array then holds (3, 4) and (1/3, 2/3): U on
  // and above the diagonal, the multipliers of L below it. The loop runs up to the last k so that
  // p[n-1] is set and the last pivot is tested too.
  for(uint16_t k = 0; k < n; k++) {
    pivotRows(a, n, k, p, 1, [&](uint16_t j, real_t *magnitude) { realCopyAbs(magnitude, a + (size_t)j * n + k); }, &ctxtReal39);
    const real_t *pivot = a + (size_t)k * n + k;
    // The pivot has the largest magnitude found in its column, so without NaN a zero means that
    // the column is zero from row k down. The array is left partly eliminated.
    if(realIsZero(pivot)) {
      return false;
    }
    // The multipliers replace the column below the pivot before the update loops start, because
    // those loops read them from there.
    for(uint16_t i = (uint16_t)(k + 1); i < n; i++) {
      realDivide(a + (size_t)i * n + k, a + (size_t)i * n + k, pivot, &ctxtReal39);
    }
    for(uint16_t i = (uint16_t)(k + 1); i < n; i++) {
      for(uint16_t j = (uint16_t)(k + 1); j < n; j++) {
        real_t t;
        realMultiply(&t, a + (size_t)i * n + k, a + (size_t)k * n + j, &ctxtReal39);
        realSubtract(&t, a + (size_t)i * n + j, &t, &ctxtReal39);
        storeUpdate(a + (size_t)i * n + j, &t);
      }
    }
  }
  return true;
}

}  // namespace

void realMatrixSwapRows(real34Matrix_t *matrix, real34Matrix_t *res, uint16_t a, uint16_t b) {
  matrixSwap<real34Matrix_t, real34_t>(matrix, res, a, b, true, copyRealMatrix);
}

void realMatrixSwapColumns(real34Matrix_t *matrix, real34Matrix_t *res, uint16_t a, uint16_t b) {
  matrixSwap<real34Matrix_t, real34_t>(matrix, res, a, b, false, copyRealMatrix);
}

void complexMatrixSwapRows(complex34Matrix_t *matrix, complex34Matrix_t *res, uint16_t a, uint16_t b) {
  matrixSwap<complex34Matrix_t, complex34_t>(matrix, res, a, b, true, copyComplexMatrix);
}

void complexMatrixSwapColumns(complex34Matrix_t *matrix, complex34Matrix_t *res, uint16_t a, uint16_t b) {
  matrixSwap<complex34Matrix_t, complex34_t>(matrix, res, a, b, false, copyComplexMatrix);
}

// The complex counterpart of luRealMat, on size * size pairs of reals stored row by row, the real
// part first. The caller chooses the context for the arithmetic, but storeUpdate still works out
// its limit in ctxtReal39. As in the real kernel, p may be null, and false leaves tmpMat partly
// eliminated.
bool luCpxMat(real_t *tmpMat, uint16_t size, uint16_t *p, realContext_t *realContext) {
  const uint16_t n = size;
  auto re = [&](uint16_t i, uint16_t j) { return tmpMat + ((size_t)i * n + j) * 2; };
  auto im = [&](uint16_t i, uint16_t j) { return tmpMat + ((size_t)i * n + j) * 2 + 1; };
  for(uint16_t k = 0; k < n; k++) {
    pivotRows(tmpMat, n, k, p, 2, [&](uint16_t j, real_t *magnitude) { complexMagnitude(re(j, k), im(j, k), magnitude, realContext); }, realContext);
    if(realIsZero(re(k, k)) && realIsZero(im(k, k))) {
      return false;
    }
    for(uint16_t i = (uint16_t)(k + 1); i < n; i++) {
      real_t quotientRe, quotientIm;
      // Both parts of the quotient are formed before either is copied back, since the dividend's
      // own cells receive them.
      divComplexComplex(re(i, k), im(i, k), re(k, k), im(k, k), &quotientRe, &quotientIm, realContext);
      realCopy(re(i, k), &quotientRe);
      realCopy(im(i, k), &quotientIm);
    }
    for(uint16_t i = (uint16_t)(k + 1); i < n; i++) {
      for(uint16_t j = (uint16_t)(k + 1); j < n; j++) {
        real_t productRe, productIm, tRe, tIm;
        // Infinite or NaN factors are kept off this shortcut and go through the full complex
        // product, even with zero imaginary parts.
        if(realIsZero(im(i, k)) && realIsZero(im(k, j)) && !realIsSpecial(re(i, k)) && !realIsSpecial(re(k, j))) {
          // two real factors: the real product, the imaginary part left alone
          realMultiply(&productRe, re(i, k), re(k, j), realContext);
          realSubtract(&tRe, re(i, j), &productRe, realContext);
          storeUpdate(re(i, j), &tRe);
          continue;
        }
        mulComplexComplex(re(i, k), im(i, k), re(k, j), im(k, j), &productRe, &productIm, realContext);
        realSubtract(&tRe, re(i, j), &productRe, realContext);
        realSubtract(&tIm, im(i, j), &productIm, realContext);
        // Each part is judged against its own old value, so a tiny imaginary part is not dropped
        // merely because the real part is large.
        storeUpdate(re(i, j), &tRe);
        storeUpdate(im(i, j), &tIm);
      }
    }
  }
  return true;
}

namespace {

// What the LU of a real and of a complex matrix do differently: the element
// type, its number of real parts, the services and kernel for it and the
// texts of their failures.
struct realLu {
  using matrix_t = real34Matrix_t;
  static constexpr uint16_t parts           = 1;
  static constexpr const char *kernelName   = "In function Kavlo_LU_decomposition:";
  static constexpr const char *ramFullLu    = "Ram full, 1k";
  static constexpr const char *ramFullWork  = "Ram full, 2l";
  static constexpr const char *ramFullIndex = "Ram full, 1a";
  // Null switches off the detail text in luOfMatrix at compile time; complexInput does the same
  // job at run time in permutationMatrix.
  static constexpr const char *ramFullCopy  = nullptr;
  static constexpr bool complexInput        = false;
  static bool kernel(real_t *a, uint16_t n, uint16_t *p) { return luRealMat(a, n, p); }
  static void load(calcRegister_t r, matrix_t *m) { convertReal34MatrixRegisterToReal34Matrix(r, m); }
  static void store(const matrix_t *m, calcRegister_t r) { convertReal34MatrixToReal34MatrixRegister(m, r); }
  static void copy(const matrix_t *m, matrix_t *r) { copyRealMatrix(m, r); }
  static void release(matrix_t *m) { realMatrixFree(m); }
  static void zero(real34_t *e) { real34Zero(e); }
  static void one(real34_t *e) { int32ToReal34(e, 1); }
};

struct complexLu {
  using matrix_t = complex34Matrix_t;
  static constexpr uint16_t parts           = 2;
  static constexpr const char *kernelName   = "In function complex_LU_decomposition:";
  static constexpr const char *ramFullLu    = "Ram full, 1m";
  static constexpr const char *ramFullWork  = "Ram full, 2n";
  static constexpr const char *ramFullIndex = "Ram full, 4d";
  static constexpr const char *ramFullCopy  = "Ram full, 3c";
  static constexpr bool complexInput        = true;
  static bool kernel(real_t *a, uint16_t n, uint16_t *p) { return luCpxMat(a, n, p, &ctxtReal39); }
  static void load(calcRegister_t r, matrix_t *m) { convertComplex34MatrixRegisterToComplex34Matrix(r, m); }
  static void store(const matrix_t *m, calcRegister_t r) { convertComplex34MatrixToComplex34MatrixRegister(m, r); }
  static void copy(const matrix_t *m, matrix_t *r) { copyComplexMatrix(m, r); }
  static void release(matrix_t *m) { complexMatrixFree(m); }
  static void zero(complex34_t *e) { real34Zero(&e->re); real34Zero(&e->im); }
  static void one(complex34_t *e) { int32ToReal34(&e->re, 1); real34Zero(&e->im); }
};

// luInWorkingReals walks the elements of either matrix type as a flat array of real34_t, which is
// valid only if a complex element has no padding.
static_assert(sizeof(complex34_t) == 2 * sizeof(real34_t), "a complex element is its two parts");

// The kernel on a working copy in reals of the elements (parts one after
// the other), rounded back into lu when it succeeds.
template<typename kind_t>
void luInWorkingReals(typename kind_t::matrix_t *matrix, typename kind_t::matrix_t *lu, uint16_t *p) {
  const uint16_t n = (uint16_t)matrix->header.matrixRows;
  // A matrix that is not square raises no error here. A separate lu is returned empty as 0 x 0,
  // while a matrix factored in place is left unchanged, so callers have to check the shape
  // themselves.
  if(matrix->header.matrixRows != matrix->header.matrixColumns) {
    if(lu != matrix) {
      lu->matrixElements = nullptr;
      lu->header.matrixRows = lu->header.matrixColumns = 0;
    }
    return;
  }
  if(lu != matrix) {
    kind_t::copy(matrix, lu);
    if(lu->matrixElements == nullptr) {
      moreInfoOnError(kind_t::kernelName, kind_t::ramFullLu, nullptr, nullptr);
      return;
    }
  }
  const size_t count = (size_t)n * n * kind_t::parts;
  // The elimination runs wholly in real_t, so rounding to real34 happens once, at the end, and not
  // at each step.
  real_t *a = (real_t *)allocPelmoBlocks(count * REAL_BLOCKS);
  if(a == nullptr) {
    ramFullError(kind_t::kernelName, kind_t::ramFullWork);
    // When lu and matrix are the same object, this release and the one after a failed kernel give
    // up the input's elements as well.
    kind_t::release(lu);
    return;
  }
  real34_t *parts = (real34_t *)lu->matrixElements;
  for(size_t k = 0; k < count; k++) {
    real34ToReal(parts + k, a + k);
  }
  // The rounded factors are written only after a full elimination, so lu never holds a partial
  // one. A zero pivot releases lu without raising an error.
  if(kind_t::kernel(a, n, p)) {
    for(size_t k = 0; k < count; k++) {
      realToReal34(a + k, parts + k);
    }
  }
  else {
    kind_t::release(lu);
  }
  freePelmoBlocks(a, count * REAL_BLOCKS);
}

}  // namespace

// p, when given, needs one entry per row. lu may be the matrix itself, and the combined factor
// then replaces the input.
void Kavlo_LU_decomposition(real34Matrix_t *matrix, real34Matrix_t *lu, uint16_t *p) {
  luInWorkingReals<realLu>(matrix, lu, p);
}

void complex_LU_decomposition(complex34Matrix_t *matrix, complex34Matrix_t *lu, uint16_t *p) {
  luInWorkingReals<complexLu>(matrix, lu, p);
}

// ---------------------------------------------------------------------------
// M.LU
// ---------------------------------------------------------------------------

namespace {

// Raised by the command and not by the kernels, so that other callers of the decomposition can
// treat a singular matrix in their own way.
void singular(void) {
  displayCalcErrorMessage(ERROR_SINGULAR_MATRIX, REGISTER_Z, REGISTER_X);
  moreInfoOnError("In function fnLuDecomposition:", "attempt to LU-decompose a singular matrix", nullptr, nullptr);
}

// P from the exchange record: the identity with rows k and p[k] exchanged
// for k = 0 .. n-1, transposed.
bool permutationMatrix(const uint16_t *p, uint16_t n, real34Matrix_t *pm, bool complexInput) {
  realMatrixIdentity(pm, n);
  if(pm->matrixElements == nullptr) {
    if(complexInput) {
      moreInfoOnError("In function fnLuDecomposition:", "Ram full, 2b", nullptr, nullptr);
    }
    return false;
  }
  // The exchanges must be replayed in ascending k, each acting on the result of the one before.
  // For n = 3 and p = 2, 2, 2 the identity rows e0, e1, e2 become e2, e1, e0 and then e2, e0, e1.
  for(uint16_t k = 0; k < n; k++) {
    realMatrixSwapRows(pm, pm, k, p[k]);
  }
  // The replayed exchanges form Q with Q * A = L * U. The inverse of a permutation matrix is its
  // transpose, so transposing gives the P of A = P * L * U.
  transposeRealMatrix(pm, pm);
  // The elements alone would not reveal a failed transposition, so the error code decides whether
  // the factors are pushed.
  return lastErrorCode == ERROR_NONE;
}

// Pushes P, L and U: Z, Y and X.
template<typename kind_t>
void pushFactors(const real34Matrix_t *pm, const typename kind_t::matrix_t *l, const typename kind_t::matrix_t *u) {
  // Two lifts are enough for three results, because the argument's own register takes one of them.
  // Every step is followed by an error check except the last store; a failure stops the sequence
  // but does not take back the steps already done.
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  setSystemFlag(FLAG_ASLIFT);
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  convertReal34MatrixToReal34MatrixRegister(pm, REGISTER_Z);
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  kind_t::store(l, REGISTER_Y);
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  kind_t::store(u, REGISTER_X);
  setSystemFlag(FLAG_ASLIFT);
}

// LU of the square matrix in X: P, L and U go to Z, Y and X.
template<typename kind_t>
void luOfMatrix(void) {
  // All three start out empty, so the tests for null elements and the releases below see a defined
  // state on every path. For the rows (1, 2) and (3, 4) the results are P = (0, 1), (1, 0), L =
  // (1, 0), (1/3, 1) and U = (3, 4), (0, 2/3).
  typename kind_t::matrix_t a = {}, lu = {};
  real34Matrix_t pm = {};
  kind_t::load(REGISTER_X, &a);
  if(a.matrixElements == nullptr) {
    return;
  }
  const uint16_t n = (uint16_t)a.header.matrixRows;
  // This has to come before the decomposition, which gives no error for a wrong shape; a null lu
  // would otherwise be reported as singular.
  if(a.header.matrixRows != a.header.matrixColumns) {
    displayCalcErrorMessage(ERROR_MATRIX_MISMATCH, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "not a square matrix (%d" STD_CROSS "%d)", (int)a.header.matrixRows, (int)a.header.matrixColumns);
    moreInfoOnError("In function fnLuDecomposition:", errorMessage, nullptr, nullptr);
    kind_t::release(&a);
    return;
  }
  uint16_t *p = (uint16_t *)allocPelmoBlocks((size_t)2 * n);
  if(p == nullptr) {
    ramFullError("In function fnLuDecomposition:", kind_t::ramFullIndex);
    kind_t::release(&a);
    return;
  }
  luInWorkingReals<kind_t>(&a, &lu, p);
  if(lu.matrixElements == nullptr) {
    // An error already raised, such as lack of memory, is kept. With the shape checked above,
    // silence is taken to mean a zero pivot.
    if(lastErrorCode == ERROR_NONE) {
      singular();
    }
  }
  else {
    typename kind_t::matrix_t u = {}, l = {};
    // U needs elements of its own, because L is made by overwriting those of lu.
    kind_t::copy(&lu, &u);
    if(u.matrixElements == nullptr) {
      if constexpr(kind_t::ramFullCopy != nullptr) {
        moreInfoOnError("In function fnLuDecomposition:", kind_t::ramFullCopy, nullptr, nullptr);
      }
    }
    else {
      // U keeps the upper triangle of the combined factor, L the part below
      // the diagonal with ones on it.
      l = lu;
      // One pass finishes both factors: each position is cleared in one of them, except on the
      // diagonal, where U keeps the pivot and L gets 1.
      for(uint16_t i = 0; i < n; i++) {
        for(uint16_t j = 0; j < n; j++) {
          if(j < i) {
            kind_t::zero(u.matrixElements + (size_t)i * n + j);
          }
          else if(j == i) {
            kind_t::one(l.matrixElements + (size_t)i * n + j);
          }
          else {
            kind_t::zero(l.matrixElements + (size_t)i * n + j);
          }
        }
      }
      if(permutationMatrix(p, n, &pm, kind_t::complexInput)) {
        pushFactors<kind_t>(&pm, &l, &u);
      }
      kind_t::release(&u);
    }
    // l was assigned from lu and shares its elements, so this release covers both; releasing l too
    // would free them twice.
    kind_t::release(&lu);
  }
  realMatrixFree(&pm);
  // The block count has to match the one used when p was allocated.
  freePelmoBlocks(p, (size_t)2 * n);
  kind_t::release(&a);
}

}  // namespace

void fnLuDecomposition(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // Saving comes before the type test, and if it fails the stack is left alone.
  if(!saveLastX()) {
    return;
  }
  const uint32_t type = getRegisterDataType(REGISTER_X);
  if(type == dtReal34Matrix) {
    luOfMatrix<realLu>();
  }
  else if(type == dtComplex34Matrix) {
    luOfMatrix<complexLu>();
  }
  else {
    dataTypeNumberError("In function fnLuDecomposition:", REGISTER_X, "is not a matrix.");
    return;
  }
  // Also reached when luOfMatrix has raised an error, since it returns no status; only a wrong
  // type returns earlier.
  adjustResult(REGISTER_X, false, true, REGISTER_X, -1, -1);
}
