/*
 * Solves 2 x 2 and 3 x 3 eigenvalue blocks through their characteristic polynomials and tests the
 * shape of a matrix: symmetric, tridiagonal, diagonal or companion-like. Block elements are loaded
 * into wide numbers, the polynomial coefficients are built and solved at 159 digits, and the roots
 * are rounded to the caller's context last. The block solvers first copy their block into a small
 * local array, because the closed forms work on the trailing block of what they receive. Sorting
 * and noise removal act on the diagonal of eig.
 */
#include "mathematics/eigenvalueClosedForms.h"
#include "core/progress.h"

#include "constants.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/complexKernels.h"
#include "mathematics/polynomialRoots159.h"

namespace {

// The factor 2 steps over the interleaved real and imaginary parts, and the cast makes the index
// arithmetic run in size_t. For n = 3, element (1, 2) has its real part at index 10 and its
// imaginary part at 11.
inline const real_t *reOf(const real_t *a, uint16_t n, int i, int j) { return a + ((size_t)i * n + j) * 2; }
inline const real_t *imOf(const real_t *a, uint16_t n, int i, int j) { return a + ((size_t)i * n + j) * 2 + 1; }
inline real_t *reAt(real_t *a, uint16_t n, int i, int j) { return a + ((size_t)i * n + j) * 2; }
inline real_t *imAt(real_t *a, uint16_t n, int i, int j) { return a + ((size_t)i * n + j) * 2 + 1; }

// The precision is raised on a copy, so the shared 75-digit context keeps its own setting; the
// remaining fields are inherited from it.
realContext_t context159(void) {
  realContext_t ctx = ctxtReal75;
  ctx.digits = 159;
  return ctx;
}

void loadElement(wideCplx_t &z, const real_t *mat, uint16_t size, int i, int j) {
  wideLoad(z, reOf(mat, size, i, j), imOf(mat, size, i, j));
}

// realPlus leaves the value alone except for rounding it to the digits of realContext, so this is
// where a 159-digit result is narrowed for the caller.
void roundOut(wideCplx_t &x, real_t *re, real_t *im, realContext_t *realContext) {
  realPlus(re, &x.re, realContext);
  realPlus(im, &x.im, realContext);
}

// A k x k block of a (rows and columns first .. first + k - 1) as a k x k array.
void copyBlock(const real_t *a, uint16_t size, int first, int k, real_t *block) {
  for(int i = 0; i < k; i++) {
    for(int j = 0; j < k; j++) {
      realCopy(block + ((size_t)i * k + j) * 2, reOf(a, size, first + i, first + j));
      realCopy(block + ((size_t)i * k + j) * 2 + 1, imOf(a, size, first + i, first + j));
    }
  }
}

bool isExactlyZero(const real_t *x) {
  return realIsZero(x);
}

void modulus(const real_t *eig, uint16_t size, int p, real_t *m, realContext_t *realContext) {
  complexMagnitude(reOf(eig, size, p, p), imOf(eig, size, p, p), m, realContext);
}

// Merges the sorted diagonal ranges [first, mid - 1] and [mid, last] of eig.
// The moduli sit in the real part of (p, (p + 2) mod size), the merged
// values in (p, (p + 1) mod size) until they are copied back.
void mergeRanges(real_t *eig, uint16_t size, int first, int mid, int last) {
  // left and right are the next unread positions of the two ranges, out the next row to fill. The
  // size must be at least 3, so that columns p, p + 1 and p + 2 modulo size are three different
  // places.
  int left = first, right = mid, out = first;
  while(left < mid || right <= last) {
    int take;
    if(left >= mid) {
      take = right++;
    }
    else if(right > last) {
      take = left++;
    }
    else if(realCompareLessThan(reOf(eig, size, left, (left + 2) % size), reOf(eig, size, right, (right + 2) % size))) {
      // The right element goes first only when its modulus is strictly larger; on a tie the left
      // one is taken, which keeps the sort stable.
      take = right++;
    }
    else {
      take = left++;
    }
    // The merged element and its modulus go to row out's scratch places;
    // rows out and take may differ, so the modulus moves via a copy.
    real_t m;
    realCopy(&m, reOf(eig, size, take, (take + 2) % size));
    realCopy(reAt(eig, size, out, (out + 1) % size), reOf(eig, size, take, take));
    realCopy(imAt(eig, size, out, (out + 1) % size), imOf(eig, size, take, take));
    // The merged modulus goes to the imaginary part, because the real part of the same place may
    // still hold a modulus that has not been read.
    realCopy(imAt(eig, size, out, (out + 2) % size), &m);
    out++;
  }
  // The copy back waits until the whole range is merged, since the diagonal is the source until
  // then. The moduli return to the real parts, where the next merge up looks for them.
  for(int p = first; p <= last; p++) {
    realCopy(reAt(eig, size, p, p), reOf(eig, size, p, (p + 1) % size));
    realCopy(imAt(eig, size, p, p), imOf(eig, size, p, (p + 1) % size));
    realCopy(reAt(eig, size, p, (p + 2) % size), imOf(eig, size, p, (p + 2) % size));
  }
}

// mid is the first index of the right half. Below the top level the split is (first + last + 2) /
// 2: the range 0 .. 2 splits at 2 into 0 .. 1 and 2 .. 2, and 0 .. 1 splits at 1. Neither half is
// then empty, so the recursion ends at single elements.
void sortRange(real_t *eig, uint16_t size, int first, int mid, int last) {
  if(first >= last) {
    return;
  }
  sortRange(eig, size, first, (first + mid - 1 + 2) / 2, mid - 1);
  sortRange(eig, size, mid, (mid + last + 2) / 2, last);
  mergeRanges(eig, size, first, mid, last);
}

}  // namespace

// The comparison is strict: a modulus equal to tol does not count, and with tol = 0 even a zero
// element fails.
bool isElementWithinTolerance(const real_t *value_re, const real_t *value_im, const real_t *tol, realContext_t *realContext) {
  real_t magnitude;
  complexMagnitude(value_re, value_im, &magnitude, realContext);
  return realCompareLessThan(&magnitude, tol);
}

// Solves x^2 - (a + d) x + (ad - bc) = 0. For [[2, 1], [1, 2]] the coefficients are -4 and 3 and
// the roots 3 and 1. The four elements are loaded before any output is written, so the outputs may
// lie inside mat.
void calculateEigenvalues22(const real_t *mat, uint16_t size, real_t *t1r, real_t *t1i, real_t *t2r, real_t *t2i,
                            bool is_real_symmetric, realContext_t *realContext) {
  realContext_t ctx = context159();
  const int p = size - 2;
  wideCplx_t a, b, c, d, det, tr, t, one, r, x1, x2;
  loadElement(a, mat, size, p, p);
  loadElement(b, mat, size, p, p + 1);
  loadElement(c, mat, size, p + 1, p);
  loadElement(d, mat, size, p + 1, p + 1);
  // With four real elements the determinant needs two real products instead of two complex ones,
  // and its imaginary part is set to an exact zero.
  if(isExactlyZero(&a.im) && isExactlyZero(&b.im) && isExactlyZero(&c.im) && isExactlyZero(&d.im)) {
    realMultiply(&det.re, &a.re, &d.re, &ctx);
    realMultiply(&t.re, &b.re, &c.re, &ctx);
    realSubtract(&det.re, &det.re, &t.re, &ctx);
    realZero(&det.im);
  }
  else {
    wideMul(a, d, det, &ctx);
    wideMul(b, c, t, &ctx);
    wideSub(det, t, det, &ctx);
  }
  wideAdd(a, d, tr, &ctx);
  wideNegate(tr);
  realSetOne(&one.re);
  realZero(&one.im);
  // The flag is raised around the solver and the rounding and must be lowered again before
  // returning.
  blockMonitoring = true;
  solveQuadraticEquation159(&one.re, &one.im, &tr.re, &tr.im, &det.re, &det.im, &r.re, &r.im, &x1.re, &x1.im, &x2.re, &x2.im, &ctx);
  roundOut(x1, t1r, t1i, realContext);
  roundOut(x2, t2r, t2i, realContext);
  blockMonitoring = false;
  // A real symmetric matrix has real eigenvalues, so an imaginary part left here could come from
  // rounding alone.
  if(is_real_symmetric) {
    realZero(t1i);
    realZero(t2i);
  }
}

// Solves x^3 + c2 x^2 + c1 x + c0 = 0 with the coefficients expanded from the nine elements. For
// the diagonal matrix 1, 2, 3 they are c2 = -6, c1 = 2 + 3 + 6 = 11 and c0 = -6.
void calculateEigenvalues33(const real_t *mat, uint16_t size, real_t *t1r, real_t *t1i, real_t *t2r, real_t *t2i,
                            real_t *t3r, real_t *t3i, bool is_real_symmetric, realContext_t *realContext) {
  realContext_t ctx = context159();
  const int p = size - 3;
  wideCplx_t a, b, c, d, e, f, g, h, k;
  loadElement(a, mat, size, p, p);
  loadElement(b, mat, size, p, p + 1);
  loadElement(c, mat, size, p, p + 2);
  loadElement(d, mat, size, p + 1, p);
  loadElement(e, mat, size, p + 1, p + 1);
  loadElement(f, mat, size, p + 1, p + 2);
  loadElement(g, mat, size, p + 2, p);
  loadElement(h, mat, size, p + 2, p + 1);
  loadElement(k, mat, size, p + 2, p + 2);

  wideCplx_t c2, c1, c0, t, u;
  // c2 = -(a + e + k)
  wideAdd(a, e, c2, &ctx);
  wideAdd(c2, k, c2, &ctx);
  wideNegate(c2);
  // c1 = ae + ak + ek - bd - cg - fh
  wideMul(a, e, c1, &ctx);
  wideMul(a, k, t, &ctx);
  wideAdd(c1, t, c1, &ctx);
  wideMul(e, k, t, &ctx);
  wideAdd(c1, t, c1, &ctx);
  wideMul(b, d, t, &ctx);
  wideSub(c1, t, c1, &ctx);
  wideMul(c, g, t, &ctx);
  wideSub(c1, t, c1, &ctx);
  wideMul(f, h, t, &ctx);
  wideSub(c1, t, c1, &ctx);
  // c0 = -(aek + bfg + cdh - ceg - bdk - afh)
  wideMul(a, e, t, &ctx);
  // t holds the product of two factors and u the full triple product, so the running sum in c0 is
  // not disturbed.
  wideMul(t, k, c0, &ctx);
  wideMul(b, f, t, &ctx);
  wideMul(t, g, u, &ctx);
  wideAdd(c0, u, c0, &ctx);
  wideMul(c, d, t, &ctx);
  wideMul(t, h, u, &ctx);
  wideAdd(c0, u, c0, &ctx);
  wideMul(c, e, t, &ctx);
  wideMul(t, g, u, &ctx);
  wideSub(c0, u, c0, &ctx);
  wideMul(b, d, t, &ctx);
  wideMul(t, k, u, &ctx);
  wideSub(c0, u, c0, &ctx);
  wideMul(a, f, t, &ctx);
  wideMul(t, h, u, &ctx);
  wideSub(c0, u, c0, &ctx);
  wideNegate(c0);

  wideCplx_t r, x1, x2, x3;
  blockMonitoring = true;
  solveCubicEquation159(&c2.re, &c2.im, &c1.re, &c1.im, &c0.re, &c0.im, &r.re, &r.im, &x1.re, &x1.im, &x2.re, &x2.im, &x3.re, &x3.im, &ctx);
  roundOut(x1, t1r, t1i, realContext);
  roundOut(x2, t2r, t2i, realContext);
  roundOut(x3, t3r, t3i, realContext);
  blockMonitoring = false;
  if(is_real_symmetric) {
    realZero(t1i);
    realZero(t2i);
    realZero(t3i);
  }
}

// The local copy makes the leading block also the trailing one, with size 2, as
// calculateEigenvalues22 requires. Only the diagonal places of a and eig are written.
void solve2x2Block(real_t *a, real_t *eig, uint16_t size, bool is_real_symmetric, realContext_t *realContext) {
  real_t block[8];
  copyBlock(a, size, 0, 2, block);
  calculateEigenvalues22(block, 2, reAt(a, size, 0, 0), imAt(a, size, 0, 0), reAt(a, size, 1, 1), imAt(a, size, 1, 1), is_real_symmetric, realContext);
  for(int p = 0; p < 2; p++) {
    realCopy(reAt(eig, size, p, p), reOf(a, size, p, p));
    realCopy(imAt(eig, size, p, p), imOf(a, size, p, p));
  }
}

void solve3x3Block(real_t *a, real_t *eig, uint16_t size, bool is_real_symmetric, realContext_t *realContext) {
  real_t block[18];
  copyBlock(a, size, 0, 3, block);
  calculateEigenvalues33(block, 3, reAt(a, size, 0, 0), imAt(a, size, 0, 0), reAt(a, size, 1, 1), imAt(a, size, 1, 1),
                         reAt(a, size, 2, 2), imAt(a, size, 2, 2), is_real_symmetric, realContext);
  for(int p = 0; p < 3; p++) {
    realCopy(reAt(eig, size, p, p), reOf(a, size, p, p));
    realCopy(imAt(eig, size, p, p), imOf(a, size, p, p));
  }
}

// Reads the block from eig but writes to a, so the caller can compare the new values with the old
// ones. A range reaching outside the matrix is ignored.
void solveEigenBlock(real_t *a, const real_t *eig, uint16_t size, int first_unconverged, int last_unconverged,
                     bool is_real_symmetric, realContext_t *realContext) {
  const int rows = last_unconverged - first_unconverged + 1;
  const int f = first_unconverged;
  if(f < 0 || last_unconverged >= size) {
    return;
  }
  // 18 parts hold the larger case, 3 x 3 complex elements.
  real_t block[18];
  if(rows == 2) {
    copyBlock(eig, size, f, 2, block);
    calculateEigenvalues22(block, 2, reAt(a, size, f, f), imAt(a, size, f, f), reAt(a, size, f + 1, f + 1), imAt(a, size, f + 1, f + 1),
                           is_real_symmetric, realContext);
  }
  else if(rows == 3) {
    copyBlock(eig, size, f, 3, block);
    calculateEigenvalues33(block, 3, reAt(a, size, f, f), imAt(a, size, f, f), reAt(a, size, f + 1, f + 1), imAt(a, size, f + 1, f + 1),
                           reAt(a, size, f + 2, f + 2), imAt(a, size, f + 2, f + 2), is_real_symmetric, realContext);
  }
}

// For size 3 the pattern has the rows (0, 1, 0), (0, 0, 1), (c, 0, 0) with c not 0. The
// comparisons are exact, so a superdiagonal element that is merely close to 1 does not match.
bool isProblematicMatrix(const real_t *matrix, uint16_t size) {
  if(size < 2) {
    return false;
  }
  for(int i = 0; i + 1 < size; i++) {
    if(!realCompareEqual(reOf(matrix, size, i, i + 1), const_1) || !isExactlyZero(imOf(matrix, size, i, i + 1))) {
      return false;
    }
  }
  if(isExactlyZero(reOf(matrix, size, size - 1, 0))) {
    return false;
  }
  for(int j = 1; j < size; j++) {
    if(!isExactlyZero(reOf(matrix, size, size - 1, j))) {
      return false;
    }
  }
  return true;
}

// |Re| + |Im| avoids a square root and lies between the modulus and about 1.42 times the modulus.
// A zero matrix gives 0.
void largestElement(const real_t *a, uint16_t size, real_t *res, realContext_t *realContext) {
  realZero(res);
  for(size_t k = 0; k < (size_t)size * size; k++) {
    real_t re, im, sum;
    realCopyAbs(&re, a + 2 * k);
    realCopyAbs(&im, a + 2 * k + 1);
    realAdd(&sum, &re, &im, realContext);
    if(realCompareLessThan(res, &sum)) {
      realCopy(res, &sum);
    }
  }
}

bool checkMatrixProperties(const real_t *a, uint16_t size, bool checkTridiagonal, realContext_t *realContext) {
  // Negligible means at most 1e-34 of the largest element: a tolerance of
  // its own would call every small matrix symmetric.
  real_t tolerance;
  largestElement(a, size, &tolerance, realContext);
  realMultiply(&tolerance, &tolerance, const_1e_34, realContext);
  // With a largest element of 1e-50 the tolerance is 1e-84. For a zero matrix it is 0, and the
  // test passes because the comparisons accept equality.
  const real_t *tol = &tolerance;
  auto negligible = [&](const real_t *re, const real_t *im) {
    real_t magnitude;
    complexMagnitude(re, im, &magnitude, realContext);
    return realCompareLessEqual(&magnitude, tol);
  };
  // Each pass handles (i, j) together with its mirror (j, i), so j can start at the diagonal.
  for(int i = 0; i < size; i++) {
    for(int j = i; j < size; j++) {
      if(checkTridiagonal && j - i > 1 && !(negligible(reOf(a, size, i, j), imOf(a, size, i, j)) && negligible(reOf(a, size, j, i), imOf(a, size, j, i)))) {
        return false;
      }
      real_t t;
      realCopyAbs(&t, imOf(a, size, i, j));
      if(!realCompareLessEqual(&t, tol)) {
        return false;
      }
      if(j > i) {
        realCopyAbs(&t, imOf(a, size, j, i));
        if(!realCompareLessEqual(&t, tol)) {
          return false;
        }
        // The real parts are compared through their absolute difference; the imaginary parts have
        // been found negligible by now.
        realSubtract(&t, reOf(a, size, i, j), reOf(a, size, j, i), realContext);
        realSetPositiveSign(&t);
        if(!realCompareLessEqual(&t, tol)) {
          return false;
        }
      }
    }
  }
  return true;
}

bool isRealSymmetric(const real_t *a, uint16_t size, realContext_t *realContext) {
  return checkMatrixProperties(a, size, false, realContext);
}

bool isSymmetricTridiagonal(const real_t *a, uint16_t size, realContext_t *realContext) {
  return checkMatrixProperties(a, size, true, realContext);
}

bool isMatrixDiagonal(const real_t *matrix, uint16_t size, const real_t *tol, realContext_t *realContext) {
  for(int i = 0; i < size; i++) {
    for(int j = 0; j < size; j++) {
      if(i != j && !isElementWithinTolerance(reOf(matrix, size, i, j), imOf(matrix, size, i, j), tol, realContext)) {
        return false;
      }
    }
  }
  return true;
}

// begin_b becomes the start of the right half at the top level. An empty or one-element range
// returns unchanged.
void sortEigenvalues(real_t *eig, uint16_t size, int begin_a, int begin_b, int end_b, realContext_t *realContext) {
  if(size < 2 || begin_a >= end_b) {
    return;
  }
  // With size 2, column (p + 2) mod 2 is the diagonal itself, so the scratch layout would destroy
  // the values. Both elements are compared directly and swapped when the second is strictly
  // larger.
  if(size == 2) {
    real_t m0, m1;
    modulus(eig, size, 0, &m0, realContext);
    modulus(eig, size, 1, &m1, realContext);
    if(realCompareLessThan(&m0, &m1)) {
      real_t t;
      realCopy(&t, reAt(eig, size, 0, 0));
      realCopy(reAt(eig, size, 0, 0), reOf(eig, size, 1, 1));
      realCopy(reAt(eig, size, 1, 1), &t);
      realCopy(&t, imAt(eig, size, 0, 0));
      realCopy(imAt(eig, size, 0, 0), imOf(eig, size, 1, 1));
      realCopy(imAt(eig, size, 1, 1), &t);
    }
    return;
  }
  // The moduli are computed once and travel with their elements through the merges, which saves a
  // square root per comparison.
  for(int p = begin_a; p <= end_b; p++) {
    modulus(eig, size, p, reAt(eig, size, p, (p + 2) % size), realContext);
  }
  sortRange(eig, size, begin_a, begin_b, end_b);
}

// decNumberPlus rounds in place under a private context, so ctxtReal39 is not altered.
void dropNoise(real_t *eig, uint16_t size, int dig) {
  realContext_t ctx = ctxtReal39;
  ctx.digits = dig;
  ctx.round  = DEC_ROUND_HALF_UP;
  for(int p = 0; p < size; p++) {
    decNumberPlus(reAt(eig, size, p, p), reOf(eig, size, p, p), &ctx);
    decNumberPlus(imAt(eig, size, p, p), imOf(eig, size, p, p), &ctx);
  }
}
