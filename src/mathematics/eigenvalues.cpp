/*
 * Computes the eigenvalues of the square matrix in X and leaves the diagonal matrix of eigenvalues
 * on the stack with a row of them above it. fnEigenvalues checks X, lifts the stack and hands the
 * matrix, now in Y, to realEigenvalues or complexEigenvalues. These widen the elements to real_t
 * in one workspace block, call calculateEigenvalues and round the diagonal of its result back to
 * 34 digits. Order 2 is solved in closed form, higher orders by qrEigenvalues, which calls
 * eigenPass at each pass. Failures travel in lastErrorCode, so that code is tested after each
 * stage.
 */
#include "mathematics/eigenvalues.h"
#include "core/progress.h"
#include "core/calculatorSettings.h"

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
#include "mathematics/eigenvalueClosedForms.h"
#include "mathematics/eigenvalueQr.h"
#include "mathematics/matrix.h"
#include "mathematics/qrDecomposition.h"

#include <cstdio>

namespace {

// Size of one complex working number, a real part and an imaginary part, in the blocks that
// allocPelmoBlocks counts.
constexpr size_t COMPLEX_BLOCKS = 2 * TO_BLOCKS(sizeof(real_t));

// Working matrices are row-major with both parts of an element side by side. For n = 3, element
// (1, 2) has its real part at (1 * 3 + 2) * 2 = 10 and its imaginary part at 11. The cast to
// size_t comes before the product, so the index is not computed in int.
inline real_t *reAt(real_t *a, uint16_t n, int i, int j) { return a + ((size_t)i * n + j) * 2; }
inline real_t *imAt(real_t *a, uint16_t n, int i, int j) { return a + ((size_t)i * n + j) * 2 + 1; }
inline const real_t *reOf(const real_t *a, uint16_t n, int i, int j) { return a + ((size_t)i * n + j) * 2; }
inline const real_t *imOf(const real_t *a, uint16_t n, int i, int j) { return a + ((size_t)i * n + j) * 2 + 1; }

// The significant-digits setting, 0 read as 34.
int digitSetting(void) {
  return significantDigits == 0 ? 34 : (int)significantDigits;
}

// 10^-k
void tenToMinus(int k, real_t *x) {
  char text[16];
  snprintf(text, sizeof(text), "1E-%d", k);
  stringToReal(x, text, &ctxtReal75);
}

// Copies a whole n x n complex matrix, that is 2 * n * n real_t; n is the order, not a length.
void copyArray(real_t *dst, const real_t *src, uint16_t n) {
  for(size_t k = 0; k < (size_t)2 * n * n; k++) {
    realCopy(dst + k, src + k);
  }
}

// Here parts counts single real_t, not complex elements: an n x n matrix needs 2 * n * n and a
// diagonal 2 * n.
void zeroArray(real_t *a, size_t parts) {
  for(size_t k = 0; k < parts; k++) {
    realZero(a + k);
  }
}

void magnitudeOf(const real_t *a, uint16_t n, int i, int j, real_t *m, realContext_t *ctx) {
  complexMagnitude(reOf(a, n, i, j), imOf(a, n, i, j), m, ctx);
}

void progressLine(uint16_t n, uint16_t activeSize, const real_t *progressIndicator, int d, uint16_t iteration) {
  // The digits are set on a copy, so the shared context stays unchanged.
  realContext_t ctx4 = ctxtReal4;
  ctx4.digits = 4;
  real_t rounded;
  realPlus(&rounded, progressIndicator, &ctx4);
  real34_t shown;
  realToReal34(&rounded, &shown);
  char value[REAL_STRING_LENGTH], line[160], done[16];
  progressNumberText(&shown, value);
  // The count shown is that of the eigenvalues already found: with n = 5 and 3 still active the
  // line starts with "2/5".
  snprintf(done, sizeof(done), "%d/%d", (int)(n - activeSize), (int)n);
  snprintf(line, sizeof(line), "%s Tol: %s/1E%d Iter: ", done, value, -d);
  progressHalfSecUpdate_Integer(0, line, iteration, true, true, true);
}

// When some eigenvalue is below tol, every eigenvalue below tol times the
// largest one (eig(0, 0) after the sort) becomes 0.
void dropTinyEigenvalues(real_t *eig, uint16_t n, const real_t *tol, realContext_t *realContext) {
  real_t largest;
  magnitudeOf(eig, n, 0, 0, &largest, realContext);
  if(realIsZero(&largest)) {
    return;
  }
  // This first test is absolute: it compares with tol itself, not with tol times the largest
  // modulus. Exact zeros do not count, as they need no dropping.
  bool someTiny = false;
  for(int i = 1; i < n && !someTiny; i++) {
    real_t m;
    magnitudeOf(eig, n, i, i, &m, realContext);
    someTiny = !realIsZero(&m) && realCompareLessThan(&m, tol);
  }
  if(!someTiny) {
    return;
  }
  // The second test is relative. With tol = 1E-13 and moduli 1000, 1 and 1E-14, the last one
  // triggers the drop, the limit is 1E-10 and only 1E-14 becomes 0. With 1000 and 1E-11 nothing is
  // below tol, so 1E-11 stays although it is under that limit.
  real_t limit;
  realMultiply(&limit, &largest, tol, realContext);
  for(int j = 1; j < n; j++) {
    real_t m;
    magnitudeOf(eig, n, j, j, &m, realContext);
    if(realCompareLessThan(&m, &limit)) {
      realZero(reAt(eig, n, j, j));
      realZero(imAt(eig, n, j, j));
    }
  }
}

// The passes of the current computation, for the progress line and the
// trace, and the digits its progress line names.
uint16_t passCount = 0;
// The hook's signature has no place for the digits, so calculateEigenvalues leaves them here
// before it starts the QR iteration.
int progressDigits = 34;

// Once per QR pass: the progress line every half second, and EXIT.
bool eigenPass(uint16_t n, uint16_t found, const real_t *indicator) {
  // Counted before the display and the EXIT test, so both messages include the current pass.
  // calculateEigenvalues resets the counter at its start.
  passCount++;
  if(checkHalfSec()) {
    progressLine(n, (uint16_t)(n - found), indicator, progressDigits, passCount);
  }
  // EXIT is polled at every pass, not just when the display is refreshed. The error must be raised
  // before false is returned, because qrEigenvalues relies on the hook for it.
  if(exitKeyWaiting()) {
    progressHalfSecUpdate_Integer(2, "Interrupted Iter:", passCount, true, true, true);
    displayCalcErrorMessage(ERROR_SOLVER_ABORT, REGISTER_T, REGISTER_X);
    moreInfoOnError("In function calculateEigenvalues:", "Exit while calculating", nullptr, nullptr);
    return false;
  }
  // An error raised anywhere else during the pass also stops the iteration.
  return lastErrorCode == ERROR_NONE;
}

// a comes before b: the larger modulus (compared at 34 digits) first,
// then the larger real part, then the larger imaginary part.
bool comesBefore(const real_t *a, const real_t *b) {
  real_t ma, mb;
  complexMagnitude(a, a + 1, &ma, &ctxtReal39);
  complexMagnitude(b, b + 1, &mb, &ctxtReal39);
  // Moduli equal in theory can differ in their last digits after the square root. Rounding to 34
  // digits makes 5 and 3+4i tie, so that the real part decides and 5 comes first. A conjugate pair
  // ties on the real part too, and the member with the positive imaginary part leads.
  realPlus(&ma, &ma, &ctxtReal34);
  realPlus(&mb, &mb, &ctxtReal34);
  if(!realCompareEqual(&ma, &mb)) {
    return realCompareGreaterThan(&ma, &mb);
  }
  if(!realCompareEqual(a, b)) {
    return realCompareGreaterThan(a, b);
  }
  return realCompareGreaterThan(a + 1, b + 1);
}

// The eigenvalues of order 2 from the closed form, on the matrix scaled by
// a power of ten so that its largest part is of order 1: tiny and huge
// matrices keep every digit of their eigenvalues.
void scaledClosedForm22(const real_t *a, real_t *eig, bool is_real_symmetric, realContext_t *realContext) {
  int32_t scale = 0;
  bool any = false;
  for(int k = 0; k < 8; k++) {
    if(!realIsZero(a + k) && !realIsSpecial(a + k)) {
      // Decimal exponent of the leading digit: 123.45 held as 12345E-2 gives -2 + 5 - 1 = 2. Zeros
      // and special values are passed over, since their exponent says nothing about the size of
      // the matrix.
      const int32_t e = realGetExponent(a + k) + a[k].digits - 1;
      // The flag keeps the initial 0 from winning over negative exponents: a matrix whose parts
      // are all near 1E-20 must get scale -20, not 0. A matrix of zeros keeps scale 0 and the
      // factor 1.
      if(!any || e > scale) {
        scale = e;
      }
      any = true;
    }
  }
  real_t scaled[8], factor;
  char text[24];
  // Multiplying by a power of ten moves only the exponent, so an element of at most 75 digits
  // keeps all of them. With a largest part of 4E20 the factor is 1E-20 and that part becomes 4.
  snprintf(text, sizeof(text), "1E%d", (int)-scale);
  stringToReal(&factor, text, &ctxtReal75);
  for(int k = 0; k < 8; k++) {
    realMultiply(scaled + k, a + k, &factor, &ctxtReal75);
  }
  calculateEigenvalues22(scaled, 2, reAt(eig, 2, 0, 0), imAt(eig, 2, 0, 0), reAt(eig, 2, 1, 1), imAt(eig, 2, 1, 1), is_real_symmetric, realContext);
  // The eigenvalues scale linearly with the matrix, so the inverse power of ten restores them.
  // This is done in place on the diagonal of eig.
  snprintf(text, sizeof(text), "1E%d", (int)scale);
  stringToReal(&factor, text, &ctxtReal75);
  for(int p = 0; p < 2; p++) {
    realMultiply(reAt(eig, 2, p, p), reOf(eig, 2, p, p), &factor, &ctxtReal75);
    realMultiply(imAt(eig, 2, p, p), imOf(eig, 2, p, p), &factor, &ctxtReal75);
  }
}

}  // namespace

// Shift from the trailing 2 x 2 block with diagonal p, s and subdiagonal b: delta = (p - s) / 2, w
// = sqrt(|delta|^2 + |b|^2), and the real part of s is corrected by |b|^2 / den. For p = 4, s = 1,
// b = 2: delta = 1.5, w = 2.5, den = 4, so mu = 1 - 4/4 = 0; the block's eigenvalues are 0 and 5.
// For p = 1, s = 4 den is -4 and mu = 5. The superdiagonal is not read, and an order below 2 gives
// shift 0.
void calculateQrShift(const real_t *mat, uint16_t size, real_t *re, real_t *im, bool is_real_symmetric, realContext_t *realContext) {
  (void)is_real_symmetric;
  if(size < 2) {
    realZero(re);
    realZero(im);
    return;
  }
  const uint16_t n = size;
  const real_t *pRe = reOf(mat, n, n - 2, n - 2), *pIm = imOf(mat, n, n - 2, n - 2);
  const real_t *sRe = reOf(mat, n, n - 1, n - 1), *sIm = imOf(mat, n, n - 1, n - 1);
  const real_t *bRe = reOf(mat, n, n - 1, n - 2), *bIm = imOf(mat, n, n - 1, n - 2);
  real_t deltaRe, deltaIm, b2, delta2, w, t, den, limit, muRe, muIm;
  realSubtract(&deltaRe, pRe, sRe, realContext);
  realSubtract(&deltaIm, pIm, sIm, realContext);
  realMultiply(&deltaRe, &deltaRe, const_1on2, realContext);
  realMultiply(&deltaIm, &deltaIm, const_1on2, realContext);
  realMultiply(&b2, bRe, bRe, realContext);
  realFMA(&b2, bIm, bIm, &b2, realContext);
  realMultiply(&delta2, &deltaRe, &deltaRe, realContext);
  realFMA(&delta2, &deltaIm, &deltaIm, &delta2, realContext);

  realAdd(&w, &delta2, &b2, realContext);
  realSquareRoot(&w, &w, realContext);
  realCopy(&t, &w);
  // A negative delta flips the sign only when it is not negligible beside w. Below that limit both
  // eigenvalues of the block lie almost equally far from s, so either serves.
  realMultiply(&limit, &w, const_1e_6, realContext);
  if(realIsNegative(&deltaRe) && !realIsZero(&deltaRe)) {
    real_t absDelta;
    realCopyAbs(&absDelta, &deltaRe);
    if(realCompareLessThan(&limit, &absDelta)) {
      realChangeSign(&t);
    }
  }
  // den = |delta| + w with the sign of t (Re delta + t for a real delta):
  // mu is the eigenvalue of the block nearer to s. |delta| + t would cancel
  // for a negative delta and give 2s - p, a shift far from both.
  realSquareRoot(&den, &delta2, realContext);
  realAdd(&den, &den, &w, realContext);
  if(realIsNegative(&t)) {
    realChangeSign(&den);
  }

  // With b = 0 the block is already split and s itself is the shift. Testing den as well avoids
  // 0/0 when p equals s.
  if(!realIsZero(&den) && !realIsZero(&b2)) {
    real_t quotient;
    realDivide(&quotient, &b2, &den, realContext);
    realSubtract(&muRe, sRe, &quotient, realContext);
  }
  else {
    realCopy(&muRe, sRe);
  }
  realCopy(&muIm, sIm);
  // An infinite or NaN shift would spread through the whole matrix, so it is replaced by the zero
  // shift.
  if(realIsSpecial(&muRe) || realIsSpecial(&muIm)) {
    realZero(&muRe);
    realZero(&muIm);
  }
  // The result is written only now, from local variables, so re and im may point into mat.
  realCopy(re, &muRe);
  realCopy(im, &muIm);
}

// Adds up part of the leading activeSize x activeSize block, with size as the row stride. An
// element counts as |re| + |im|, which needs no square root: 3+4i adds 7, not 5. previousDiagonal
// is used by CHDIAG alone, which needs room there for 2 * activeSize real_t.
void sumOfSubSupDiagonalAll(const char *heading, const real_t *matrix, real_t *previousDiagonal, uint16_t size, uint16_t activeSize,
                            diagMode_t mode, real_t *sum, bool firstCall, realContext_t *realContext) {
  (void)heading;
  const uint16_t n = size;
  real_t total, part;
  realZero(&total);
  auto addMagnitudes = [&](const real_t *xr, const real_t *xi) {
    realCopyAbs(&part, xr);
    realAdd(&total, &total, &part, realContext);
    realCopyAbs(&part, xi);
    realAdd(&total, &total, &part, realContext);
  };
  for(int i = 0; i < activeSize; i++) {
    switch(mode) {
      case DIAG:
        addMagnitudes(reOf(matrix, n, i, i), imOf(matrix, n, i, i));
        break;
      case SUPSUBDIAG:
        // Each i handles the pair (i, i + 1) and (i + 1, i), so the last row has no partner inside
        // the active block.
        if(i + 1 < activeSize) {
          addMagnitudes(reOf(matrix, n, i, i + 1), imOf(matrix, n, i, i + 1));
          addMagnitudes(reOf(matrix, n, i + 1, i), imOf(matrix, n, i + 1, i));
        }
        break;
      case NONDIAG:
        for(int j = 0; j < activeSize; j++) {
          if(j != i) {
            addMagnitudes(reOf(matrix, n, i, j), imOf(matrix, n, i, j));
          }
        }
        break;
      case CHDIAG: {
        real_t *previous = previousDiagonal + 2 * i;
        // On the first call previousDiagonal holds nothing to compare with: the diagonal is only
        // stored and the sum is 0. Later calls add the change since the call before and store
        // again, so the calls must follow one another on the same array.
        if(!firstCall) {
          real_t deltaRe, deltaIm;
          realSubtract(&deltaRe, reOf(matrix, n, i, i), previous, realContext);
          realSubtract(&deltaIm, imOf(matrix, n, i, i), previous + 1, realContext);
          addMagnitudes(&deltaRe, &deltaIm);
        }
        realCopy(previous, reOf(matrix, n, i, i));
        realCopy(previous + 1, imOf(matrix, n, i, i));
        break;
      }
    }
  }
  realCopy(sum, &total);
}

// Leaves the eigenvalues on the diagonal of eig. a is only read, q and r come back as zeros, and
// previousDiagonal serves as scratch space for 2 * size real_t. There is no return value: for
// order 3 and more a failure shows in lastErrorCode, with eig all 0.
void calculateEigenvalues(real_t *a, real_t *q, real_t *r, real_t *eig, real_t *previousDiagonal, uint16_t size,
                          bool shifted, bool reducedSignificantDigits, realContext_t *realContext) {
  (void)shifted;
  const uint16_t n = size;
  const int d = digitSetting();
  const bool is_real_symmetric = isRealSymmetric(a, n, realContext);

  zeroArray(q, (size_t)2 * n * n);
  zeroArray(r, (size_t)2 * n * n);
  zeroArray(previousDiagonal, (size_t)2 * n);
  // For order 1 this copy already is the answer, apart from dropNoise.
  copyArray(eig, a, n);
  passCount = 0;

  if(n == 1) {
    dropNoise(eig, 1, d);
  }
  else if(n == 2) {
    scaledClosedForm22(a, eig, is_real_symmetric, realContext);
    sortEigenvalues(eig, 2, 0, 1, 1, realContext);
    dropNoise(eig, 2, d + 3);
  }
  else {
    bool isReal = true;
    // The odd indices are the imaginary parts. A single nonzero one, however small, selects the
    // complex iteration, where conjugate pairs are no longer exact by construction.
    for(size_t k = 1; k < (size_t)2 * n * n && isReal; k += 2) {
      isReal = realIsZero(a + k);
    }
    progressDigits = d;
    progressPollStart();
    // The depth lets solvers nest: FLAG_SOLVING is cleared below only when the outermost one ends.
    // There must be no early return between this line and the decrement, or the flag would stay
    // set.
    currentSolverNestingDepth++;
    setSystemFlag(FLAG_SOLVING);
    // previousDiagonal (n complex numbers) receives the eigenvalues
    const bool solved = qrEigenvalues(a, n, isReal, previousDiagonal, eigenPass);
    // Cleared on failure too, so that the copy of a made above is not taken for eigenvalues.
    zeroArray(eig, (size_t)2 * n * n);
    if(solved) {
      // Insertion sort that swaps both parts of neighbouring eigenvalues. comesBefore is strict,
      // so equal ones stay in place. The order matters beyond display, as dropTinyEigenvalues
      // takes eig(0, 0) for the largest.
      for(int i = 1; i < n; i++) {
        for(int k = i; k > 0 && comesBefore(previousDiagonal + 2 * k, previousDiagonal + 2 * (k - 1)); k--) {
          real_t t;
          realCopy(&t, previousDiagonal + 2 * k);
          realCopy(previousDiagonal + 2 * k, previousDiagonal + 2 * (k - 1));
          realCopy(previousDiagonal + 2 * (k - 1), &t);
          realCopy(&t, previousDiagonal + 2 * k + 1);
          realCopy(previousDiagonal + 2 * k + 1, previousDiagonal + 2 * (k - 1) + 1);
          realCopy(previousDiagonal + 2 * (k - 1) + 1, &t);
        }
      }
      for(int i = 0; i < n; i++) {
        realCopy(reAt(eig, n, i, i), previousDiagonal + 2 * i);
        realCopy(imAt(eig, n, i, i), previousDiagonal + 2 * i + 1);
      }
      // The tolerance exponent is twice d + 3, capped at 70: d = 34 gives 74 and so 70, d = 10
      // gives 26. With reducedSignificantDigits and d at most 30 it is just d + 3, so d = 10 gives
      // 1E-13.
      const int bigD = 2 * (d + 3) < 70 ? 2 * (d + 3) : 70;
      real_t tol;
      tenToMinus(reducedSignificantDigits && d <= 30 ? d + 3 : bigD, &tol);
      dropTinyEigenvalues(eig, n, &tol, realContext);
      dropNoise(eig, n, d);
    }
    if(currentSolverNestingDepth > 0) {
      currentSolverNestingDepth--;
    }
    if(currentSolverNestingDepth == 0) {
      clearSystemFlag(FLAG_SOLVING);
    }
  }
  printf("End of EIGEN, %d iterations\n", (int)passCount);
}

// ---------------------------------------------------------------------------
// Entry points on matrices
// ---------------------------------------------------------------------------

namespace {

// The workspace of the entry points: A, Q, R, E (n x n each) and the
// previous diagonal (n).
struct eigenWorkspace_t {
  // One allocation holds all five arrays; the other pointers only point into it. There is no
  // destructor, so each path after a successful reserve must reach release. blocks is kept because
  // freeing needs the size.
  real_t *block = nullptr;
  size_t  blocks = 0;
  real_t *a = nullptr, *q = nullptr, *r = nullptr, *e = nullptr, *previousDiagonal = nullptr;

  bool reserve(uint16_t n) {
    const size_t count = (size_t)n * n;
    // For n = 3 this is 4 * 9 + 3 = 39 complex numbers or 78 real_t: a starts at 0, q at 18, r at
    // 36, e at 54 and previousDiagonal at 72, with 6 left for it.
    blocks = (4 * count + n) * COMPLEX_BLOCKS;
    block = (real_t *)allocPelmoBlocks(blocks);
    if(block == nullptr) {
      return false;
    }
    a = block;
    q = a + 2 * count;
    r = q + 2 * count;
    e = r + 2 * count;
    previousDiagonal = e + 2 * count;
    return true;
  }
  void release(void) {
    if(block != nullptr) {
      freePelmoBlocks(block, blocks);
      // The null pointer makes a second release do nothing. The array pointers are not reset and
      // must not be used after it.
      block = nullptr;
    }
  }
};

}  // namespace

// Writes the real parts to the diagonal of res, and the imaginary parts to ires only if at least
// one is nonzero, so an ires left empty tells the caller that all eigenvalues are real. A matrix
// that is not square returns with no error raised. After a failed solve res may still be filled,
// with zeros, so callers must look at lastErrorCode.
void realEigenvalues(real34Matrix_t *matrix, real34Matrix_t *res, real34Matrix_t *ires) {
  if(matrix->header.matrixRows != matrix->header.matrixColumns) {
    return;
  }
  const uint16_t n = (uint16_t)matrix->header.matrixRows;
  eigenWorkspace_t w;
  if(!w.reserve(n)) {
    ramFullError("In function realEigenvalues:", "Ram full, 3az");
    return;
  }
  for(size_t k = 0; k < (size_t)n * n; k++) {
    real34ToReal(matrix->matrixElements + k, w.a + 2 * k);
    realZero(w.a + 2 * k + 1);
  }
  calculateEigenvalues(w.a, w.q, w.r, w.e, w.previousDiagonal, n, true, true, &ctxtReal75);

  bool complexResult = false;
  for(int i = 0; i < n; i++) {
    if(!realIsZero(imOf(w.e, n, i, i))) {
      complexResult = true;
    }
  }
  bool made = true;
  // The input has been copied into the workspace by now, so res may be the input matrix itself; it
  // then keeps its storage.
  if(res != matrix) {
    made = realMatrixInit(res, n, n);
    if(!made) {
      ramFullError("In function realEigenvalues:", "Ram full, 2ay");
    }
  }
  if(made) {
    for(int i = 0; i < n; i++) {
      realToReal34(reOf(w.e, n, i, i), res->matrixElements + (size_t)i * n + i);
    }
    if(complexResult && ires != nullptr) {
      bool madeI = true;
      if(ires != matrix && ires != res) {
        madeI = realMatrixInit(ires, n, n);
        if(!madeI) {
          ramFullError("In function realEigenvalues:", "Ram full, 1ax");
        }
      }
      if(madeI) {
        for(int i = 0; i < n; i++) {
          realToReal34(imOf(w.e, n, i, i), ires->matrixElements + (size_t)i * n + i);
        }
      }
    }
  }
  w.release();
}

// Complex counterpart of realEigenvalues: both parts go into the one result, so no second matrix
// is needed. Here too lastErrorCode, not res, tells whether the solve worked.
void complexEigenvalues(complex34Matrix_t *matrix, complex34Matrix_t *res) {
  if(matrix->header.matrixRows != matrix->header.matrixColumns) {
    return;
  }
  const uint16_t n = (uint16_t)matrix->header.matrixRows;
  eigenWorkspace_t w;
  if(!w.reserve(n)) {
    ramFullError("In function complexEigenvalues:", "Ram full, 2bb");
    return;
  }
  for(size_t k = 0; k < (size_t)n * n; k++) {
    real34ToReal(&matrix->matrixElements[k].re, w.a + 2 * k);
    real34ToReal(&matrix->matrixElements[k].im, w.a + 2 * k + 1);
  }
  calculateEigenvalues(w.a, w.q, w.r, w.e, w.previousDiagonal, n, true, true, &ctxtReal75);

  bool made = true;
  if(res != matrix) {
    made = complexMatrixInit(res, n, n);
    if(!made) {
      ramFullError("In function complexEigenvalues:", "Ram full, 1ba");
    }
  }
  if(made) {
    for(int i = 0; i < n; i++) {
      realToReal34(reOf(w.e, n, i, i), &res->matrixElements[(size_t)i * n + i].re);
      realToReal34(imOf(w.e, n, i, i), &res->matrixElements[(size_t)i * n + i].im);
    }
  }
  w.release();
}

// Makes dest a new 1 x n matrix, which the caller must free. n is the number of rows of source,
// which must have at least as many columns for the index to stay on the diagonal.
void extractDiagonalToRowReal34Matrix(const real34Matrix_t *source, real34Matrix_t *dest) {
  const uint16_t n = (uint16_t)source->header.matrixRows;
  if(!realMatrixInit(dest, 1, n)) {
    ramFullError("In function extractDiagonalToRowReal34Matrix:", "Ram full");
    return;
  }
  for(uint16_t i = 0; i < n; i++) {
    real34Plus(dest->matrixElements + i, source->matrixElements + (size_t)i * source->header.matrixColumns + i, &ctxtReal34);
  }
}

void extractDiagonalToRowComplex34Matrix(const complex34Matrix_t *source, complex34Matrix_t *dest) {
  const uint16_t n = (uint16_t)source->header.matrixRows;
  if(!complexMatrixInit(dest, 1, n)) {
    ramFullError("In function extractDiagonalToRowComplex34Matrix:", "Ram full");
    return;
  }
  for(uint16_t i = 0; i < n; i++) {
    const complex34_t *e = source->matrixElements + (size_t)i * source->header.matrixColumns + i;
    real34Plus(&dest->matrixElements[i].re, &e->re, &ctxtReal34);
    real34Plus(&dest->matrixElements[i].im, &e->im, &ctxtReal34);
  }
}

// ---------------------------------------------------------------------------
// EIGVAL
// ---------------------------------------------------------------------------

namespace {

// The results after a successful (or aborted) solve: the diagonal matrix
// into X (dropping the matrix in Y), then the row of eigenvalues into X.
template<typename matrix_t>
void pushEigenvalues(const matrix_t *diagonal, void (*store)(const matrix_t *, calcRegister_t),
                     void (*extract)(const matrix_t *, matrix_t *), matrix_t *(*release)(matrix_t *)) {
  // The three function pointers choose the real or the complex variant. diagonal stays the
  // caller's to free; only the row made here is released here.
  store(diagonal, REGISTER_X);
  adjustResult(REGISTER_X, true, true, REGISTER_X, -1, -1);
  // An error standing at this point ends the push before a row is built.
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  // Starts empty, so that null elements after extract mean that no row could be allocated.
  matrix_t row = {};
  extract(diagonal, &row);
  if(row.matrixElements == nullptr) {
    adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
    return;
  }
  // Setting the flag first makes liftStack really lift, so the diagonal matrix moves up and the
  // row does not overwrite it. If the lift fails the row is not stored, but it is still released
  // below.
  setSystemFlag(FLAG_ASLIFT);
  liftStack();
  if(lastErrorCode == ERROR_NONE) {
    store(&row, REGISTER_X);
  }
  adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
  release(&row);
}

bool squareOrRaise(calcRegister_t regist) {
  const matrixHeader_t header = *REGISTER_MATRIX_HEADER(regist);
  if(header.matrixRows != header.matrixColumns) {
    displayCalcErrorMessage(ERROR_MATRIX_MISMATCH, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "rectangular or single-element matrix or (%d" STD_CROSS "%d)",
             (int)header.matrixRows, (int)header.matrixColumns);
    moreInfoOnError("In function fnEigenvalues:", errorMessage, nullptr, nullptr);
    return false;
  }
  return true;
}

bool solveSucceeded(void) {
  // A stop by EXIT counts as finished here: fnEigenvalues then goes through pushEigenvalues, while
  // other errors go to its failure path.
  return lastErrorCode == ERROR_NONE || lastErrorCode == ERROR_SOLVER_ABORT;
}

// A failure inside a long computation: no leftover information, and a
// waiting program stops.
}  // namespace

void fnEigenvalues(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  const uint32_t type = getRegisterDataType(REGISTER_X);
  if(type != dtReal34Matrix && type != dtComplex34Matrix) {
    dataTypeNumberError("In function fnEigenvalues:", REGISTER_X, "is not a matrix.");
    return;
  }
  if(!squareOrRaise(REGISTER_X)) {
    return;
  }
  // Must come before X is overwritten or the stack lifted, while X still holds the argument.
  if(!saveLastX()) {
    return;
  }
  if(REGISTER_MATRIX_HEADER(REGISTER_X)->matrixRows == 1) {
    // The single element replaces the matrix in X; the rest of the stack
    // stays as it was (a lift and a drop would lose T).
    if(type == dtReal34Matrix) {
      // The element is copied out first because reallocateRegister replaces the matrix storage it
      // lives in.
      const real34_t element = REGISTER_REAL34_MATRIX_ELEMENTS(REGISTER_X)[0];
      reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
      if(lastErrorCode == ERROR_NONE) {
        real34Copy(REGISTER_REAL34_DATA(REGISTER_X), &element);
      }
    }
    else {
      const complex34_t element = REGISTER_COMPLEX34_MATRIX_ELEMENTS(REGISTER_X)[0];
      reallocateRegister(REGISTER_X, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
      if(lastErrorCode == ERROR_NONE) {
        *REGISTER_COMPLEX34_DATA(REGISTER_X) = element;
      }
    }
    adjustResult(REGISTER_X, false, true, REGISTER_X, -1, -1);
    return;
  }

  // After this lift the argument is in Y, where the solver reads it, and X is free for the result.
  setSystemFlag(FLAG_ASLIFT);
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  if(type == dtReal34Matrix) {
    // Empty initial values matter: the null tests on res and ires below tell whether
    // realEigenvalues filled them.
    real34Matrix_t matrix = {}, res = {}, ires = {};
    linkToRealMatrixRegister(REGISTER_Y, &matrix);
    realEigenvalues(&matrix, &res, &ires);
    if(solveSucceeded() && res.matrixElements != nullptr) {
      if(ires.matrixElements == nullptr) {
        pushEigenvalues<real34Matrix_t>(&res, convertReal34MatrixToReal34MatrixRegister, extractDiagonalToRowReal34Matrix, realMatrixFree);
      }
      else {
        const uint16_t n = (uint16_t)res.header.matrixRows;
        complex34Matrix_t cres = {};
        if(!complexMatrixInit(&cres, n, n)) {
          ramFullError("In function fnEigenvalues:", "Ram full");
        }
        else {
          // Joins the two real matrices element by element, since a single complex eigenvalue
          // makes the whole result complex.
          for(size_t k = 0; k < (size_t)n * n; k++) {
            real34Copy(&cres.matrixElements[k].re, res.matrixElements + k);
            real34Copy(&cres.matrixElements[k].im, ires.matrixElements + k);
          }
          pushEigenvalues<complex34Matrix_t>(&cres, convertComplex34MatrixToComplex34MatrixRegister, extractDiagonalToRowComplex34Matrix, complexMatrixFree);
          complexMatrixFree(&cres);
        }
      }
      realMatrixFree(&res);
      realMatrixFree(&ires);
      // Called on the way out of every solve, not just of failed ones.
      afterFailedMatrixComputation();
      if(lastErrorCode != ERROR_NONE) {
        adjustResult(REGISTER_X, true, true, REGISTER_X, -1, -1);
      }
      return;
    }
    realMatrixFree(&res);
    realMatrixFree(&ires);
  }
  else {
    complex34Matrix_t matrix = {}, res = {};
    linkToComplexMatrixRegister(REGISTER_Y, &matrix);
    complexEigenvalues(&matrix, &res);
    if(solveSucceeded() && res.matrixElements != nullptr) {
      pushEigenvalues<complex34Matrix_t>(&res, convertComplex34MatrixToComplex34MatrixRegister, extractDiagonalToRowComplex34Matrix, complexMatrixFree);
      complexMatrixFree(&res);
      afterFailedMatrixComputation();
      return;
    }
    complexMatrixFree(&res);
  }
  // Reached when the solve failed or gave no result matrix; the partial results have been freed by
  // now.
  afterFailedMatrixComputation();
  adjustResult(REGISTER_X, true, true, REGISTER_X, -1, -1);
}
