/*
 * Splits a square matrix A into Q R, with Q orthogonal (unitary for complex data) and R upper
 * triangular, by Householder reflections. The command links the matrix in X and passes it to a
 * template wrapper, which widens the elements to real_t pairs (real part, then imaginary part),
 * runs one kernel for both kinds and converts the results back. The kernel applies each reflection
 * to the working R from the left and the working Q from the right, so their product stays A up to
 * rounding. Failures travel in lastErrorCode, which must be clear before a decomposition starts.
 */
#include "mathematics/qrDecomposition.h"
#include "core/progress.h"

#include "constants.h"
#include "core/adjustResult.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/memory.h"
#include "core/registers.h"
#include "core/stack.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/complexKernels.h"

#include <cstdio>

namespace {

// Each real_t is rounded up to whole blocks by itself, so count * COMPLEX_BLOCKS has room for 2 *
// count consecutive real_t.
constexpr size_t COMPLEX_BLOCKS = 2 * TO_BLOCKS(sizeof(real_t));

// Matrices are stored by rows, two real_t per element, so element (1, 2) of a 3 x 3 matrix has its
// real part at index (1 * 3 + 2) * 2 = 10 and its imaginary part at 11. The cast to size_t widens
// the product before it indexes.
inline real_t *re(real_t *a, uint16_t n, uint16_t i, uint16_t j) { return a + ((size_t)i * n + j) * 2; }
inline real_t *im(real_t *a, uint16_t n, uint16_t i, uint16_t j) { return a + ((size_t)i * n + j) * 2 + 1; }

// product = x y; a plain real product when both imaginary parts are 0.
void cmul(const real_t *xr, const real_t *xi, const real_t *yr, const real_t *yi, real_t *pr, real_t *pi, realContext_t *ctx) {
  // Besides saving work, this keeps an infinite real factor from meeting a zero imaginary part,
  // which would give NaN.
  if(realIsZero(xi) && realIsZero(yi)) {
    realMultiply(pr, xr, yr, ctx);
    realZero(pi);
  }
  else {
    // One product and one fused multiply-add per part (finite factors).
    real_t bd, bc, re;
    // For (1 + 2i)(3 + 4i): bd = -8 and bc = 6, so the real part is 3 - 8 = -5 and the imaginary
    // part 4 + 6 = 10. The real part waits in a local until pi is done, so pr may share storage
    // with xr.
    realMultiply(&bd, xi, yi, ctx);
    realChangeSign(&bd);
    realMultiply(&bc, xi, yr, ctx);
    realFMA(&re, xr, yr, &bd, ctx);
    realFMA(pi, xr, yi, &bc, ctx);
    realCopy(pr, &re);
  }
}

// sqrt of the sum of |v_i|^2 over count complex numbers.
void euclideanNorm(const real_t *v, uint16_t count, real_t *s, realContext_t *ctx) {
  realZero(s);
  for(uint16_t i = 0; i < count; i++) {
    realFMA(s, v + 2 * i, v + 2 * i, s, ctx);
    realFMA(s, v + 2 * i + 1, v + 2 * i + 1, s, ctx);
  }
  realSquareRoot(s, s, ctx);
}

// true when every imaginary part of the count complex numbers is zero.
bool imaginaryPartsZero(const real_t *a, size_t count) {
  for(size_t k = 0; k < count; k++) {
    if(!realIsZero(a + 2 * k + 1)) {
      return false;
    }
  }
  return true;
}

// The unit reflector v (m = n - j elements) of step j from column j of the
// working R: v0 moves away from zero by |x| in its own direction, then v is
// normalised unless its length is below threshold.
void reflectorOfColumn(real_t *wr, uint16_t n, uint16_t j, uint16_t m, real_t *v, const real_t *threshold, realContext_t *realContext) {
  for(uint16_t i = 0; i < m; i++) {
    realCopy(v + 2 * i, re(wr, n, i + j, j));
    realCopy(v + 2 * i + 1, im(wr, n, i + j, j));
  }
  real_t s;
  euclideanNorm(v, m, &s, realContext);

  // With a real leading element the norm gets the opposite sign, so the subtraction adds
  // magnitudes and cannot cancel. For the column (3, 4), s becomes -5 and v (8, 4); the reflection
  // then turns the column into (-5, 0). A zero leading element counts as positive.
  if(realIsZero(v + 1)) {
    if(!realIsNegative(v)) {
      realChangeSign(&s);
    }
    realSubtract(v, v, &s, realContext);
  }
  else {
    // The complex case adds |x| with the phase of v0. That phase makes v^H x real, which the
    // reflection needs to send the column onto its first element alone.
    real_t modulus, angle, dRe, dIm;
    blockMonitoring = true;
    realRectangularToPolar(v, v + 1, &modulus, &angle, realContext);
    realPolarToRectangular(&s, &angle, &dRe, &dIm, realContext);
    blockMonitoring = false;
    realAdd(v, v, &dRe, realContext);
    realAdd(v + 1, v + 1, &dIm, realContext);
  }

  euclideanNorm(v, m, &s, realContext);
  // A zero column leaves v zero: the test avoids a division by zero, and the reflection with v = 0
  // is the identity.
  if(!realCompareLessThan(&s, threshold)) {
    for(uint16_t i = 0; i < m; i++) {
      if(realIsZero(v + 2 * i + 1)) {
        realDivide(v + 2 * i, v + 2 * i, &s, realContext);
        realZero(v + 2 * i + 1);
      }
      else {
        divComplexComplex(v + 2 * i, v + 2 * i + 1, &s, const_0, v + 2 * i, v + 2 * i + 1, realContext);
      }
    }
  }
}

// R <- H R and Q <- Q H for the real reflection H = I - 2 v v^T of step j
// (v of m = n - j elements), applied to the rows (columns) j .. n-1 that it
// changes; every imaginary part stays exactly zero.
void reflectReal(real_t *wr, real_t *wq, const real_t *v, uint16_t n, uint16_t j, uint16_t m, realContext_t *realContext) {
  // Columns left of j are skipped because earlier steps have already cleared them from row j down.
  // For each other column, w = 2 (v . column), and v w is subtracted from it.
  for(uint16_t k = j; k < n; k++) {
    real_t w, p;
    realZero(&w);
    for(uint16_t i = 0; i < m; i++) {
      realFMA(&w, v + 2 * i, re(wr, n, i + j, k), &w, realContext);
    }
    realMultiply(&w, &w, const_2, realContext);
    for(uint16_t i = 0; i < m; i++) {
      realMultiply(&p, v + 2 * i, &w, realContext);
      realSubtract(re(wr, n, i + j, k), re(wr, n, i + j, k), &p, realContext);
    }
  }
  // Q needs all its rows, since H acts from the right and mixes columns j .. n-1 in each of them.
  // As H H = I, changing both matrices by the same H preserves Q R.
  for(uint16_t row = 0; row < n; row++) {
    real_t z, p;
    realZero(&z);
    for(uint16_t i = 0; i < m; i++) {
      realFMA(&z, re(wq, n, row, i + j), v + 2 * i, &z, realContext);
    }
    realMultiply(&z, &z, const_2, realContext);
    for(uint16_t i = 0; i < m; i++) {
      realMultiply(&p, &z, v + 2 * i, realContext);
      realSubtract(re(wq, n, row, i + j), re(wq, n, row, i + j), &p, realContext);
    }
  }
}

// The same for a complex reflection H = I - 2 v v^H (Hermitian).
void reflectComplex(real_t *wr, real_t *wq, const real_t *v, uint16_t n, uint16_t j, uint16_t m, realContext_t *realContext) {
  for(uint16_t k = j; k < n; k++) {
    real_t wRe, wIm, pRe, pIm, cRe, cIm;
    realZero(&wRe);
    realZero(&wIm);
    for(uint16_t i = 0; i < m; i++) {
      realCopy(&cRe, v + 2 * i);
      realCopy(&cIm, v + 2 * i + 1);
      // v is conjugated in the inner product here, while the update below uses v itself. For Q the
      // roles swap: the row is multiplied by v and the update uses the conjugate. Mixing them up
      // would apply something other than H.
      realChangeSign(&cIm);
      cmul(&cRe, &cIm, re(wr, n, i + j, k), im(wr, n, i + j, k), &pRe, &pIm, realContext);
      realAdd(&wRe, &wRe, &pRe, realContext);
      realAdd(&wIm, &wIm, &pIm, realContext);
    }
    realMultiply(&wRe, &wRe, const_2, realContext);
    realMultiply(&wIm, &wIm, const_2, realContext);
    for(uint16_t i = 0; i < m; i++) {
      cmul(v + 2 * i, v + 2 * i + 1, &wRe, &wIm, &pRe, &pIm, realContext);
      realSubtract(re(wr, n, i + j, k), re(wr, n, i + j, k), &pRe, realContext);
      realSubtract(im(wr, n, i + j, k), im(wr, n, i + j, k), &pIm, realContext);
    }
  }
  for(uint16_t row = 0; row < n; row++) {
    real_t zRe, zIm, pRe, pIm, cRe, cIm;
    realZero(&zRe);
    realZero(&zIm);
    for(uint16_t i = 0; i < m; i++) {
      cmul(re(wq, n, row, i + j), im(wq, n, row, i + j), v + 2 * i, v + 2 * i + 1, &pRe, &pIm, realContext);
      realAdd(&zRe, &zRe, &pRe, realContext);
      realAdd(&zIm, &zIm, &pIm, realContext);
    }
    realMultiply(&zRe, &zRe, const_2, realContext);
    realMultiply(&zIm, &zIm, const_2, realContext);
    for(uint16_t i = 0; i < m; i++) {
      realCopy(&cRe, v + 2 * i);
      realCopy(&cIm, v + 2 * i + 1);
      realChangeSign(&cIm);
      cmul(&zRe, &zIm, &cRe, &cIm, &pRe, &pIm, realContext);
      realSubtract(re(wq, n, row, i + j), re(wq, n, row, i + j), &pRe, realContext);
      realSubtract(im(wq, n, row, i + j), im(wq, n, row, i + j), &pIm, realContext);
    }
  }
}

}  // namespace

// res is written while y and x are still being read, so it must not overlap either of them. y is
// rows x inner, x is inner x cols and res is rows x cols.
void mulCpxMat(const real_t *y, const real_t *x, real_t *res, uint16_t rows, uint16_t inner, uint16_t cols, realContext_t *realContext) {
  if(imaginaryPartsZero(y, (size_t)rows * inner) && imaginaryPartsZero(x, (size_t)inner * cols)) {
    // Real factors: the imaginary parts of the product are all zero.
    for(uint16_t i = 0; i < rows; i++) {
      for(uint16_t j = 0; j < cols; j++) {
        real_t sum, p;
        realZero(&sum);
        for(uint16_t k = 0; k < inner; k++) {
          const real_t *yr = y + ((size_t)i * inner + k) * 2, *xr = x + ((size_t)k * cols + j) * 2;
          // A zero in y is skipped only against a finite element of x; zero times infinity or NaN
          // must still reach the sum and make it NaN.
          if(!realIsZero(yr) || realIsSpecial(xr)) {
            realMultiply(&p, yr, xr, realContext);
            realAdd(&sum, &sum, &p, realContext);
          }
        }
        realCopy(res + ((size_t)i * cols + j) * 2, &sum);
        realZero(res + ((size_t)i * cols + j) * 2 + 1);
      }
    }
    return;
  }
  for(uint16_t i = 0; i < rows; i++) {
    for(uint16_t j = 0; j < cols; j++) {
      real_t sumRe, sumIm, pRe, pIm;
      realZero(&sumRe);
      realZero(&sumIm);
      for(uint16_t k = 0; k < inner; k++) {
        const real_t *yr = y + ((size_t)i * inner + k) * 2, *yi = yr + 1;
        const real_t *xr = x + ((size_t)k * cols + j) * 2, *xi = xr + 1;
        if(realIsZero(yr) && realIsZero(yi) && !realIsSpecial(xr) && !realIsSpecial(xi)) {
          continue;  // zero times a finite number adds nothing
        }
        cmul(yr, yi, xr, xi, &pRe, &pIm, realContext);
        realAdd(&sumRe, &sumRe, &pRe, realContext);
        realAdd(&sumIm, &sumIm, &pIm, realContext);
      }
      realCopy(res + ((size_t)i * cols + j) * 2, &sumRe);
      realCopy(res + ((size_t)i * cols + j) * 2 + 1, &sumIm);
    }
  }
}

// Writes the conjugate transpose. res must be a separate array: working in place would overwrite
// element (j, i) before it is read.
void adjCpxMat(const real_t *matrix, uint16_t size, real_t *res) {
  for(uint16_t i = 0; i < size; i++) {
    for(uint16_t j = 0; j < size; j++) {
      realCopy(res + ((size_t)j * size + i) * 2, matrix + ((size_t)i * size + j) * 2);
      realCopy(res + ((size_t)j * size + i) * 2 + 1, matrix + ((size_t)i * size + j) * 2 + 1);
      realChangeSign(res + ((size_t)j * size + i) * 2 + 1);
    }
  }
}

void QR_decomposition_householder(const real_t *mat, uint16_t size, real_t *q, real_t *r, realContext_t *realContext) {
  const uint16_t n = size;
  // Working R, working Q and the reflector vector v.
  const size_t elements = (size_t)2 * n * n + n;
  real_t *work = (real_t *)allocPelmoBlocks(elements * COMPLEX_BLOCKS);
  if(work == nullptr) {
    ramFullError("In function QR_decomposition_householder:", "Ram full");
    return;
  }
  real_t *wr = work, *wq = work + (size_t)2 * n * n, *v = wq + (size_t)2 * n * n;
  // Clearing everything first gives wq its zero off-diagonal, so that setting the diagonal to 1
  // below makes it the identity.
  for(size_t k = 0; k < elements * 2; k++) {
    realZero(work + k);
  }
  for(size_t k = 0; k < (size_t)2 * n * n; k++) {
    realCopy(wr + k, mat + k);
  }
  for(uint16_t i = 0; i < n; i++) {
    realSetOne(re(wq, n, i, i));
  }
  // Decided once for all steps: reflectReal leaves the imaginary parts of a real matrix at zero,
  // so the choice stays valid.
  const bool realData = imaginaryPartsZero(mat, (size_t)n * n);

  real_t threshold;
  char text[16];
  // The threshold follows the precision of the context: with 39 digits it is 1E-39.
  snprintf(text, sizeof(text), "1E-%d", (int)realContext->digits);
  stringToReal(&threshold, text, realContext);

  // n - 1 reflections are enough, because the last column has nothing below its diagonal. For n =
  // 1 the loop does not run, and Q = 1 and R = A.
  for(uint16_t j = 0; j + 1 < n; j++) {
    const uint16_t m = (uint16_t)(n - j);
    reflectorOfColumn(wr, n, j, m, v, &threshold, realContext);
    if(realData) {
      reflectReal(wr, wq, v, n, j, m, realContext);
    }
    else {
      reflectComplex(wr, wq, v, n, j, m, realContext);
    }
  }

  // Rounding can leave tiny remainders below the diagonal, so they are set to exact zeros. The
  // diagonal is left as it came out and may be negative, as the -5 from the column (3, 4).
  for(uint16_t i = 1; i < n; i++) {
    for(uint16_t j = 0; j < i; j++) {
      realZero(re(wr, n, i, j));
      realZero(im(wr, n, i, j));
    }
  }
  // q and r are written only after the last read of mat, so one of them may share its storage, but
  // not both, as they must not overlap each other.
  for(size_t k = 0; k < (size_t)2 * n * n; k++) {
    realCopy(q + k, wq + k);
    realCopy(r + k, wr + k);
  }
  freePelmoBlocks(work, elements * COMPLEX_BLOCKS);
}

namespace {

// What the real and the complex wrappers do differently.
struct realQr {
  using matrix_t = real34Matrix_t;
  static constexpr const char *name       = "In function real_QR_decomposition:";
  static constexpr const char *ramArrays  = "Ram full, 3ar";
  static constexpr const char *ramKernel  = "Ram full, 2aq";
  static constexpr const char *ramQ       = "Ram full, 2ap";
  static constexpr const char *ramR       = "Ram full, 1ao";
  static void loadElement(const matrix_t *m, size_t k, real_t *dst) {
    real34ToReal(m->matrixElements + k, dst);
    realZero(dst + 1);
  }
  static bool init(matrix_t *m, uint16_t n) { return realMatrixInit(m, n, n); }
  static void storeElement(const real_t *src, matrix_t *m, size_t k) {
    realToReal34(src, m->matrixElements + k);
  }
};

struct complexQr {
  using matrix_t = complex34Matrix_t;
  static constexpr const char *name       = "In function complex_QR_decomposition:";
  static constexpr const char *ramArrays  = "Ram full, 3au";
  // A null text means that the message raised by the kernel itself stands and no second one
  // follows.
  static constexpr const char *ramKernel  = nullptr;
  static constexpr const char *ramQ       = "Ram full, 2at";
  static constexpr const char *ramR       = "Ram full, 1as";
  static void loadElement(const matrix_t *m, size_t k, real_t *dst) {
    real34ToReal(&m->matrixElements[k].re, dst);
    real34ToReal(&m->matrixElements[k].im, dst + 1);
  }
  static bool init(matrix_t *m, uint16_t n) { return complexMatrixInit(m, n, n); }
  static void storeElement(const real_t *src, matrix_t *m, size_t k) {
    realToReal34(src, &m->matrixElements[k].re);
    realToReal34(src + 1, &m->matrixElements[k].im);
  }
};

template<typename kind_t>
void qrOfMatrix(const typename kind_t::matrix_t *matrix, typename kind_t::matrix_t *q, typename kind_t::matrix_t *r) {
  // A matrix that is not square is left without an error and with q and r untouched, so a caller
  // that wants a message must check the shape itself, as qrOfX does.
  if(matrix->header.matrixRows != matrix->header.matrixColumns) {
    return;
  }
  const uint16_t n = (uint16_t)matrix->header.matrixRows;
  const size_t count = (size_t)n * n;
  real_t *arrays = (real_t *)allocPelmoBlocks(3 * count * COMPLEX_BLOCKS);
  if(arrays == nullptr) {
    ramFullError(kind_t::name, kind_t::ramArrays);
    return;
  }
  real_t *a = arrays, *qa = arrays + 2 * count, *ra = arrays + 4 * count;
  for(size_t k = 0; k < count; k++) {
    kind_t::loadElement(matrix, k, a + 2 * k);
  }
  QR_decomposition_householder(a, n, qa, ra, &ctxtReal39);
  // The kernel returns nothing, so its failure shows only here. An error left over from before the
  // call would be taken for one too, and no result would be stored.
  if(lastErrorCode != ERROR_NONE) {
    if(kind_t::ramKernel != nullptr) {
      ramFullError(kind_t::name, kind_t::ramKernel);
    }
  }
  else if(!kind_t::init(q, n)) {
    ramFullError(kind_t::name, kind_t::ramQ);
  }
  else {
    for(size_t k = 0; k < count; k++) {
      kind_t::storeElement(qa + 2 * k, q, k);
    }
    // If this fails, q already owns its elements; freeing them is left to the caller.
    if(!kind_t::init(r, n)) {
      ramFullError(kind_t::name, kind_t::ramR);
    }
    else {
      for(size_t k = 0; k < count; k++) {
        kind_t::storeElement(ra + 2 * k, r, k);
      }
    }
  }
  freePelmoBlocks(arrays, 3 * count * COMPLEX_BLOCKS);
}

}  // namespace

void real_QR_decomposition(const real34Matrix_t *matrix, real34Matrix_t *q, real34Matrix_t *r) {
  qrOfMatrix<realQr>(matrix, q, r);
}

void complex_QR_decomposition(const complex34Matrix_t *matrix, complex34Matrix_t *q, complex34Matrix_t *r) {
  qrOfMatrix<complexQr>(matrix, q, r);
}

// ---------------------------------------------------------------------------
// M.QR
// ---------------------------------------------------------------------------

namespace {

template<typename matrix_t>
void qrOfX(void (*link)(calcRegister_t, matrix_t *), void (*decompose)(const matrix_t *, matrix_t *, matrix_t *),
           void (*store)(const matrix_t *, calcRegister_t), matrix_t *(*release)(matrix_t *)) {
  // q and r start empty because release gets them even when decompose failed before creating them,
  // and they must not hold stray pointers then.
  matrix_t a = {}, q = {}, r = {};
  link(REGISTER_X, &a);
  if(a.header.matrixRows != a.header.matrixColumns) {
    displayCalcErrorMessage(ERROR_MATRIX_MISMATCH, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "not a square matrix (%d" STD_CROSS "%d)", (int)a.header.matrixRows, (int)a.header.matrixColumns);
    moreInfoOnError("In function fnQrDecomposition:", errorMessage, nullptr, nullptr);
    return;
  }
  decompose(&a, &q, &r);
  if(lastErrorCode == ERROR_NONE) {
    // Two results replace one argument, so the stack is lifted once before Q goes to Y and R to X.
    // This waits until the decomposition has succeeded, and each later step runs only if the one
    // before raised no error.
    setSystemFlag(FLAG_ASLIFT);
    liftStack();
    if(lastErrorCode == ERROR_NONE) {
      store(&q, REGISTER_Y);
    }
    if(lastErrorCode == ERROR_NONE) {
      store(&r, REGISTER_X);
    }
  }
  // Reached on success and failure alike, so a q created before r failed is freed as well. a is
  // only linked to the register and is not released here.
  release(&q);
  release(&r);
}

}  // namespace

void fnQrDecomposition(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(!saveLastX()) {
    return;
  }
  const uint32_t type = getRegisterDataType(REGISTER_X);
  if(type == dtReal34Matrix) {
    qrOfX<real34Matrix_t>(linkToRealMatrixRegister, real_QR_decomposition, convertReal34MatrixToReal34MatrixRegister, realMatrixFree);
  }
  else if(type == dtComplex34Matrix) {
    qrOfX<complex34Matrix_t>(linkToComplexMatrixRegister, complex_QR_decomposition, convertComplex34MatrixToComplex34MatrixRegister, complexMatrixFree);
  }
  else {
    dataTypeNumberError("In function fnQrDecomposition:", REGISTER_X, "is not a matrix.");
  }
  // Runs after failures too; only a failed saveLastX returns before it.
  adjustResult(REGISTER_X, false, true, REGISTER_X, -1, -1);
}
