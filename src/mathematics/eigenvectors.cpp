#include "mathematics/eigenvectors.h"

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
#include "mathematics/eigenvalues.h"
#include "mathematics/linearSystems.h"

#include <cstdio>

namespace {

// Element (i, j) of a complex working array with `stride` columns.
real_t *at(real_t *array, uint16_t stride, uint16_t i, uint16_t j) { return array + ((size_t)i * stride + j) * 2; }

// Element k of the stored matrix as a working complex number.
void readStored(const any34Matrix_t *matrix, bool isComplex, size_t k, real_t *re, real_t *im) {
  if(isComplex) {
    real34ToReal(&matrix->complex34Matrix.matrixElements[k].re, re);
    real34ToReal(&matrix->complex34Matrix.matrixElements[k].im, im);
  }
  else {
    real34ToReal(matrix->real34Matrix.matrixElements + k, re);
    realZero(im);
  }
}

bool storedIsZero(const any34Matrix_t *matrix, bool isComplex, size_t k) {
  if(isComplex) {
    return real34IsZero(&matrix->complex34Matrix.matrixElements[k].re) && real34IsZero(&matrix->complex34Matrix.matrixElements[k].im);
  }
  return real34IsZero(matrix->real34Matrix.matrixElements + k);
}

bool storedIsDiagonal(const any34Matrix_t *matrix, bool isComplex, uint16_t n) {
  for(uint16_t i = 0; i < n; i++) {
    for(uint16_t j = 0; j < n; j++) {
      if(i != j && !storedIsZero(matrix, isComplex, (size_t)i * n + j)) {
        return false;
      }
    }
  }
  return true;
}

bool isExactlyZero(const real_t *z) {
  return realIsZero(z) && realIsZero(z + 1);
}

// A diagonal matrix: eigenvalue k takes the unit vector of the first unused
// row j whose diagonal element matches it within 1e-30 relative (absolute
// below a scale of 1).
void diagonalEigenvectors(const any34Matrix_t *matrix, bool isComplex, uint16_t n, real_t *r, real_t *eig, realContext_t *realContext) {
  for(uint16_t k = 0; k < n; k++) {
    const real_t *lambda = at(eig, n, k, k);
    real_t lambdaModulus;
    complexMagnitude(lambda, lambda + 1, &lambdaModulus, realContext);
    for(uint16_t j = 0; j < n; j++) {
      bool used = false;
      for(uint16_t earlier = 0; earlier < k && !used; earlier++) {
        used = !isExactlyZero(at(r, n, j, earlier));
      }
      if(used) {
        continue;
      }
      real_t dRe, dIm, diffRe, diffIm, scale, tol;
      readStored(matrix, isComplex, (size_t)j * n + j, &dRe, &dIm);
      complexMagnitude(&dRe, &dIm, &scale, realContext);
      if(realCompareLessThan(&scale, &lambdaModulus)) {
        realCopy(&scale, &lambdaModulus);
      }
      if(realCompareLessThan(&scale, const_1)) {
        realCopy(&scale, const_1);
      }
      realMultiply(&tol, &scale, const_1e_30, realContext);
      realSubtract(&diffRe, lambda, &dRe, realContext);
      realSubtract(&diffIm, lambda + 1, &dIm, realContext);
      if(isElementWithinTolerance(&diffRe, &diffIm, &tol, realContext)) {
        realSetOne(at(r, n, j, k));
        break;
      }
    }
  }
}

// The bordered system of W = n + f unknowns for the eigenvalue lambda: the
// first n rows hold A - lambda I and f border columns, the last f rows fix
// the components unknowns[0 .. f-1].
void buildBorderedMatrix(const any34Matrix_t *matrix, bool isComplex, uint16_t n, uint16_t f, const uint16_t *unknowns, const real_t *lambda,
                         real_t *a, realContext_t *realContext) {
  const uint16_t w = (uint16_t)(n + f);
  for(uint16_t i = 0; i < w; i++) {
    for(uint16_t j = 0; j < w; j++) {
      realZero(at(a, w, i, j));
      realZero(at(a, w, i, j) + 1);
    }
  }
  for(uint16_t i = 0; i < n; i++) {
    for(uint16_t j = 0; j < n; j++) {
      real_t *e = at(a, w, i, j);
      readStored(matrix, isComplex, (size_t)i * n + j, e, e + 1);
    }
    real_t *d = at(a, w, i, i);
    realSubtract(d, d, lambda, realContext);
    realSubtract(d + 1, d + 1, lambda + 1, realContext);
    if(i < f) {
      realSetOne(at(a, w, i, (uint16_t)(n + i)));
    }
  }
  for(uint16_t i = 0; i < f; i++) {
    realSetOne(at(a, w, (uint16_t)(n + i), unknowns[i]));
    realSetOne(at(a, w, (uint16_t)(n + i), (uint16_t)(n + i)));
  }
}

// Solves the bordered system of w unknowns held in a with the right-hand
// side 1 at index one (0 everywhere when one >= w) into v, which is filled
// with NaN first; true when the system was singular. A singular report
// belongs to the search and is not left pending; an error pending before
// the solve stays pending after it.
bool borderedSolveIsSingular(real_t *a, real_t *q, real_t *v, uint16_t n, uint16_t w, uint16_t one, realContext_t *realContext) {
  for(uint16_t i = 0; i < 2 * n; i++) {
    realSetNaN(v + 2 * i);
    realSetNaN(v + 2 * i + 1);
  }
  for(uint16_t i = 0; i < w; i++) {
    realZero(q + 2 * i);
    realZero(q + 2 * i + 1);
  }
  if(one < w) {
    realSetOne(q + 2 * one);
  }
  const uint8_t pending = lastErrorCode;
  lastErrorCode = ERROR_NONE;
  cpxLinearEqn(a, q, v, w, realContext);
  const bool singular = lastErrorCode == ERROR_SINGULAR_MATRIX;
  if(pending != ERROR_NONE) {
    lastErrorCode = pending;  // the first error (EXIT, memory) is the one that stays
  }
  else if(singular) {
    lastErrorCode = ERROR_NONE;  // a singular attempt is the search's own affair
  }
  return singular;
}

// Whether the slacks v[n .. n+f-1] of a solved bordered system are all
// negligible, so that v[0 .. n-1] solves (A - lambda I) x = 0. A solution
// with a genuine slack is no eigenvector.
bool slacksNegligible(const real_t *v, uint16_t n, uint16_t f, const real_t *tol, realContext_t *realContext) {
  for(uint16_t i = 0; i < f; i++) {
    if(!isElementWithinTolerance(v + 2 * (n + i), v + 2 * (n + i) + 1, tol, realContext)) {
      return false;
    }
  }
  return true;
}

// The slack tolerance: 1e-16 times the largest element modulus, at least 1e-16.
void slackTolerance(const any34Matrix_t *matrix, bool isComplex, uint16_t n, real_t *tol, realContext_t *realContext) {
  realCopy(tol, const_1);
  for(size_t k = 0; k < (size_t)n * n; k++) {
    real_t re, im, modulus;
    readStored(matrix, isComplex, k, &re, &im);
    complexMagnitude(&re, &im, &modulus, realContext);
    if(realCompareGreaterThan(&modulus, tol)) {
      realCopy(tol, &modulus);
    }
  }
  realMultiply(tol, tol, const_1e_16, realContext);
}

// The system of the second search: A - lambda I bordered by the column e_c
// and the row e_u, with 1 in the corner.
void buildFallbackMatrix(const any34Matrix_t *matrix, bool isComplex, uint16_t n, uint16_t c, uint16_t u, const real_t *lambda, real_t *a,
                         realContext_t *realContext) {
  const uint16_t w = (uint16_t)(n + 1);
  for(uint16_t i = 0; i < w; i++) {
    for(uint16_t j = 0; j < w; j++) {
      real_t *e = at(a, w, i, j);
      if(i < n && j < n) {
        readStored(matrix, isComplex, (size_t)i * n + j, e, e + 1);
        if(i == j) {
          realSubtract(e, e, lambda, realContext);
          realSubtract(e + 1, e + 1, lambda + 1, realContext);
        }
      }
      else {
        realZero(e);
        realZero(e + 1);
      }
    }
  }
  realSetOne(at(a, w, c, n));
  realSetOne(at(a, w, n, u));
  realSetOne(at(a, w, n, n));
}

// A second search for a simple eigenvalue whose bordered systems above gave
// nothing usable: one border column e_c (c = 0 .. n-1) and one fixed
// component u (u = 0 .. n-1); the first solvable system with a negligible
// slack gives the eigenvector. false when there is none.
bool borderedFallback(const any34Matrix_t *matrix, bool isComplex, uint16_t n, const real_t *lambda, real_t *a, real_t *q, real_t *v,
                      const real_t *tol, realContext_t *realContext) {
  const uint16_t w = (uint16_t)(n + 1);
  for(uint16_t c = 0; c < n; c++) {
    for(uint16_t u = 0; u < n; u++) {
      buildFallbackMatrix(matrix, isComplex, n, c, u, lambda, a, realContext);
      if(!borderedSolveIsSingular(a, q, v, n, w, n, realContext) && slacksNegligible(v, n, 1, tol, realContext)) {
        return true;
      }
    }
  }
  return false;
}

// The null space of A - lambda I by elimination with row pivoting at the
// working precision, a pivot counting as zero at or below 1e-30 of the
// largest element of A: up to want basis vectors (the free unknown 1, the
// other free ones 0) into columns k0, k0 + 1, ... of r. work holds n x n
// complex numbers. Answers the dimension found (at most want).
uint16_t nullSpaceColumns(const any34Matrix_t *matrix, bool isComplex, uint16_t n, const real_t *lambda, uint16_t want, real_t *r,
                          uint16_t k0, real_t *work, realContext_t *realContext) {
  real_t tol;
  realZero(&tol);
  for(uint16_t i = 0; i < n; i++) {
    for(uint16_t j = 0; j < n; j++) {
      real_t *e = at(work, n, i, j), modulus;
      readStored(matrix, isComplex, (size_t)i * n + j, e, e + 1);
      complexMagnitude(e, e + 1, &modulus, realContext);
      if(realCompareGreaterThan(&modulus, &tol)) {
        realCopy(&tol, &modulus);
      }
      if(i == j) {
        realSubtract(e, e, lambda, realContext);
        realSubtract(e + 1, e + 1, lambda + 1, realContext);
      }
    }
  }
  realMultiply(&tol, &tol, const_1e_30, realContext);
  int16_t pivotRowOfColumn[n];
  uint16_t row = 0;
  for(uint16_t c = 0; c < n; c++) {
    pivotRowOfColumn[c] = -1;
    uint16_t best = row;
    real_t bestModulus;
    realZero(&bestModulus);
    for(uint16_t i = row; i < n; i++) {
      real_t modulus;
      complexMagnitude(at(work, n, i, c), at(work, n, i, c) + 1, &modulus, realContext);
      if(realCompareGreaterThan(&modulus, &bestModulus)) {
        realCopy(&bestModulus, &modulus);
        best = i;
      }
    }
    if(row >= n || realCompareLessEqual(&bestModulus, &tol)) {
      continue;  // a free unknown
    }
    for(uint16_t j = 0; j < n; j++) {
      real_t t[2];
      realCopy(t, at(work, n, row, j));
      realCopy(t + 1, at(work, n, row, j) + 1);
      realCopy(at(work, n, row, j), at(work, n, best, j));
      realCopy(at(work, n, row, j) + 1, at(work, n, best, j) + 1);
      realCopy(at(work, n, best, j), t);
      realCopy(at(work, n, best, j) + 1, t + 1);
    }
    // The pivot row scaled to 1 at the pivot, then eliminated from every other row.
    real_t pr, pi;
    realCopy(&pr, at(work, n, row, c));
    realCopy(&pi, at(work, n, row, c) + 1);
    for(uint16_t j = 0; j < n; j++) {
      real_t qr, qi;
      divComplexComplex(at(work, n, row, j), at(work, n, row, j) + 1, &pr, &pi, &qr, &qi, realContext);
      realCopy(at(work, n, row, j), &qr);
      realCopy(at(work, n, row, j) + 1, &qi);
    }
    for(uint16_t i = 0; i < n; i++) {
      if(i == row) {
        continue;
      }
      real_t fr, fi;
      realCopy(&fr, at(work, n, i, c));
      realCopy(&fi, at(work, n, i, c) + 1);
      for(uint16_t j = 0; j < n; j++) {
        real_t mr, mi;
        mulComplexComplex(&fr, &fi, at(work, n, row, j), at(work, n, row, j) + 1, &mr, &mi, realContext);
        realSubtract(at(work, n, i, j), at(work, n, i, j), &mr, realContext);
        realSubtract(at(work, n, i, j) + 1, at(work, n, i, j) + 1, &mi, realContext);
      }
    }
    pivotRowOfColumn[c] = (int16_t)row;
    row++;
  }
  uint16_t found = 0;
  for(uint16_t f = 0; f < n && found < want; f++) {
    if(pivotRowOfColumn[f] >= 0) {
      continue;
    }
    const uint16_t k = (uint16_t)(k0 + found);
    for(uint16_t i = 0; i < n; i++) {
      real_t *x = at(r, n, i, k);
      if(i == f) {
        realSetOne(x);
        realZero(x + 1);
      }
      else if(pivotRowOfColumn[i] >= 0) {
        realMinus(x, at(work, n, (uint16_t)pivotRowOfColumn[i], f), realContext);
        realMinus(x + 1, at(work, n, (uint16_t)pivotRowOfColumn[i], f) + 1, realContext);
      }
      else {
        realZero(x);
        realZero(x + 1);
      }
    }
    // Scaled to a first non-zero component of 1, as the bordered solutions.
    uint16_t first = 0;
    while(first < n && isExactlyZero(at(r, n, first, k))) {
      first++;
    }
    if(first < n) {
      real_t sr, si;
      realCopy(&sr, at(r, n, first, k));
      realCopy(&si, at(r, n, first, k) + 1);
      for(uint16_t i = 0; i < n; i++) {
        real_t qr, qi;
        divComplexComplex(at(r, n, i, k), at(r, n, i, k) + 1, &sr, &si, &qr, &qi, realContext);
        realCopy(at(r, n, i, k), &qr);
        realCopy(at(r, n, i, k) + 1, &qi);
      }
    }
    for(uint16_t i = 0; i < n; i++) {
      for(uint16_t part = 0; part < 2; part++) {
        if(realIsZero(at(r, n, i, k) + part)) {
          realSetPositiveSign(at(r, n, i, k) + part);
        }
      }
    }
    found++;
  }
  return found;
}

// The general case: one search over bordered systems per eigenvalue.
void borderedEigenvectors(const any34Matrix_t *matrix, bool isComplex, uint16_t n, real_t *a, real_t *q, real_t *r, real_t *eig,
                          realContext_t *realContext) {
  const size_t listBlocks = (size_t)n * 60, vBlocks = (size_t)n * 60;  // v: room for 2n complex numbers
  uint16_t *unknownsToFill = (uint16_t *)allocPelmoBlocks(listBlocks);
  if(unknownsToFill == nullptr) {
    ramFullError("In function calculateEigenvectors:", "Ram full, 2aw");
    return;
  }
  real_t tol;
  slackTolerance(matrix, isComplex, n, &tol, realContext);
  uint16_t freeUnknowns = 1, duplicateEigenvalueCount = 0;
  bool rebuild = false;  // the last bordered matrix was overwritten by the second search
  for(uint16_t k = 0; k < n; k++) {
    const real_t *lambda = at(eig, n, k, k);
    // A repeated eigenvalue takes its columns from the null space of
    // A - lambda I; fewer of them than its multiplicity leave the columns
    // zero: the matrix is defective.
    uint16_t multiplicity = 1;
    while(k + multiplicity < n && realCompareEqual(lambda, at(eig, n, k + multiplicity, k + multiplicity))
          && realCompareEqual(lambda + 1, at(eig, n, k + multiplicity, k + multiplicity) + 1)) {
      multiplicity++;
    }
    if(multiplicity > 1) {
      const uint16_t found = nullSpaceColumns(matrix, isComplex, n, lambda, multiplicity, r, k, a, realContext);
      for(uint16_t c = found; c < multiplicity; c++) {
        for(uint16_t i = 0; i < n; i++) {
          realZero(at(r, n, i, (uint16_t)(k + c)));
          realZero(at(r, n, i, (uint16_t)(k + c)) + 1);
        }
      }
      rebuild = true;
      k = (uint16_t)(k + multiplicity - 1);
      continue;
    }
    if(k > 0 && realCompareEqual(lambda, at(eig, n, k - 1, k - 1)) && realCompareEqual(lambda + 1, at(eig, n, k - 1, k - 1) + 1)) {
      duplicateEigenvalueCount++;
      if(freeUnknowns > n) {
        freeUnknowns = n;
      }
    }
    else {
      duplicateEigenvalueCount = 0;
      freeUnknowns = 1;
      unknownsToFill[0] = 0;
    }

    real_t *v = (real_t *)allocPelmoBlocks(vBlocks);
    if(v == nullptr) {
      ramFullError("In function calculateEigenvectors:", "Ram full, 1av");
      for(uint16_t i = 0; i < n; i++) {
        realSetNaN(at(r, n, i, k));
        realSetNaN(at(r, n, i, k) + 1);
      }
      continue;
    }

    // Selections {t}, then {0, t}, {0, 1, t}, ... up to {0, ..., n-1}. A
    // repeated eigenvalue reuses the bordered matrix of the first of them
    // with the 1 of the right-hand side one border row further down, and
    // takes its solution as it comes.
    bool found = false;
    while(freeUnknowns <= n) {
      const uint16_t w = (uint16_t)(n + freeUnknowns);
      if(duplicateEigenvalueCount == 0 || rebuild) {
        buildBorderedMatrix(matrix, isComplex, n, freeUnknowns, unknownsToFill, lambda, a, realContext);
        rebuild = false;
      }
      if(!borderedSolveIsSingular(a, q, v, n, w, (uint16_t)(n + duplicateEigenvalueCount), realContext)
         && (duplicateEigenvalueCount != 0 || slacksNegligible(v, n, freeUnknowns, &tol, realContext))) {
        found = true;
        break;
      }
      unknownsToFill[freeUnknowns - 1]++;
      if(unknownsToFill[freeUnknowns - 1] >= n) {
        freeUnknowns++;
        for(uint16_t i = 0; i < freeUnknowns; i++) {
          unknownsToFill[i] = i;
        }
      }
    }
    if(!found && duplicateEigenvalueCount == 0) {
      found = borderedFallback(matrix, isComplex, n, lambda, a, q, v, &tol, realContext);
      rebuild = true;
    }
    if(!found) {
      for(uint16_t i = 0; i < n; i++) {
        realZero(v + 2 * i);
        realZero(v + 2 * i + 1);
      }
    }
    for(uint16_t i = 0; i < n; i++) {
      realCopy(at(r, n, i, k), v + 2 * i);
      realCopy(at(r, n, i, k) + 1, v + 2 * i + 1);
    }
    freePelmoBlocks(v, vBlocks);
  }
  freePelmoBlocks(unknownsToFill, listBlocks);
}

}  // namespace

void calculateEigenvectors(const any34Matrix_t *matrix, bool isComplex, real_t *a, real_t *q, real_t *r, real_t *eig, realContext_t *realContext) {
  const uint16_t n = (uint16_t)matrix->header.matrixRows;
  for(uint16_t i = 0; i < n; i++) {
    for(uint16_t j = 0; j < n; j++) {
      realZero(at(r, n, i, j));
      realZero(at(r, n, i, j) + 1);
    }
    real_t *lambda = at(eig, n, i, i);
    realPlus(lambda, lambda, &ctxtReal34);
    realPlus(lambda + 1, lambda + 1, &ctxtReal34);
  }
  if(storedIsDiagonal(matrix, isComplex, n)) {
    diagonalEigenvectors(matrix, isComplex, n, r, eig, realContext);
  }
  else {
    borderedEigenvectors(matrix, isComplex, n, a, q, r, eig, realContext);
  }
}

namespace {

// The workspace of the entry points, carved into its five arrays.
struct eigenWorkspace {
  real_t *base;
  real_t *a, *q, *r, *e, *previousDiagonal;
};

bool reserveWorkspace(uint16_t n, eigenWorkspace *ws) {
  ws->base = (real_t *)allocPelmoBlocks(EIGENVECTOR_WORKSPACE_BLOCKS(n));
  if(ws->base == nullptr) {
    return false;
  }
  const size_t big = (size_t)4 * n * n * 2;  // real_t values in 4 n^2 complex numbers
  ws->a = ws->base;
  ws->q = ws->a + big;
  ws->r = ws->q + big;
  ws->e = ws->r + big;
  ws->previousDiagonal = ws->e + big;
  // Start from zeros: the solver overwrites what it uses.
  for(size_t k = 0; k < (size_t)n * n * 2; k++) {
    realZero(ws->q + k);
    realZero(ws->r + k);
    realZero(ws->e + k);
    realZero(ws->previousDiagonal + k);
  }
  return true;
}

void releaseWorkspace(uint16_t n, eigenWorkspace *ws) {
  freePelmoBlocks(ws->base, EIGENVECTOR_WORKSPACE_BLOCKS(n));
}

// Whether column j of r is an eigenvector of the stored matrix for lambda:
// ||(A - lambda I) x|| <= 1e-32 ||A|| ||x|| in the largest-modulus norms,
// at 75 digits.
bool isEigenvector(const any34Matrix_t *matrix, bool isComplex, uint16_t n, real_t *r, uint16_t j, const real_t *lambda) {
  realContext_t *ctx = &ctxtReal75;
  real_t normA, normX, normResidual;
  realZero(&normA);
  realZero(&normX);
  realZero(&normResidual);
  for(uint16_t i = 0; i < n; i++) {
    real_t sr, si, modulus;
    realZero(&sr);
    realZero(&si);
    for(uint16_t c = 0; c < n; c++) {
      real_t er, ei, pr, pi;
      readStored(matrix, isComplex, (size_t)i * n + c, &er, &ei);
      complexMagnitude(&er, &ei, &modulus, ctx);
      if(realCompareGreaterThan(&modulus, &normA)) {
        realCopy(&normA, &modulus);
      }
      if(i == c) {
        realSubtract(&er, &er, lambda, ctx);
        realSubtract(&ei, &ei, lambda + 1, ctx);
      }
      mulComplexComplex(&er, &ei, at(r, n, c, j), at(r, n, c, j) + 1, &pr, &pi, ctx);
      realAdd(&sr, &sr, &pr, ctx);
      realAdd(&si, &si, &pi, ctx);
    }
    complexMagnitude(&sr, &si, &modulus, ctx);
    if(realCompareGreaterThan(&modulus, &normResidual)) {
      realCopy(&normResidual, &modulus);
    }
    complexMagnitude(at(r, n, i, j), at(r, n, i, j) + 1, &modulus, ctx);
    if(realCompareGreaterThan(&modulus, &normX)) {
      realCopy(&normX, &modulus);
    }
  }
  real_t bound;
  realMultiply(&bound, &normA, &normX, ctx);
  realMultiply(&bound, &bound, const_1e_32, ctx);
  return realCompareLessEqual(&normResidual, &bound);
}

// Eigenvalues and eigenvectors of the stored matrix into ws->r; false when
// some column came out exactly zero.
bool solveEigenvectors(const any34Matrix_t *matrix, bool isComplex, uint16_t n, eigenWorkspace *ws) {
  for(size_t k = 0; k < (size_t)n * n; k++) {
    readStored(matrix, isComplex, k, ws->a + 2 * k, ws->a + 2 * k + 1);
  }
  calculateEigenvalues(ws->a, ws->q, ws->r, ws->e, ws->previousDiagonal, n, true, false, &ctxtReal75);
  if(lastErrorCode != ERROR_NONE) {
    return false;  // where the eigenvalues fail (EXIT, memory, a refused matrix) the eigenvectors do too
  }
  calculateEigenvectors(matrix, isComplex, ws->a, ws->q, ws->r, ws->e, &ctxtReal75);
  if(lastErrorCode != ERROR_NONE) {
    return false;
  }
  for(uint16_t j = 0; j < n; j++) {
    bool zero = true;
    for(uint16_t i = 0; i < n && zero; i++) {
      zero = isExactlyZero(at(ws->r, n, i, j));
    }
    if(zero) {
      return false;
    }
  }
  for(uint16_t j = 0; j < n; j++) {
    if(!isEigenvector(matrix, isComplex, n, ws->r, j, at(ws->e, n, j, j))) {
      displayCalcErrorMessage(ERROR_NO_ROOT_FOUND, REGISTER_Z, REGISTER_X);
      snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "column %u is no eigenvector to 32 digits", (unsigned)(j + 1));
      moreInfoOnError("In function solveEigenvectors:", errorMessage, nullptr, nullptr);
      return false;
    }
  }
  return true;
}

any34Matrix_t asAnyMatrix(const real34Matrix_t *matrix) {
  any34Matrix_t any;
  any.real34Matrix = *matrix;
  return any;
}

any34Matrix_t asAnyMatrix(const complex34Matrix_t *matrix) {
  any34Matrix_t any;
  any.complex34Matrix = *matrix;
  return any;
}

constexpr bool isComplexMatrix(const real34Matrix_t *) { return false; }
constexpr bool isComplexMatrix(const complex34Matrix_t *) { return true; }

// The common start of realEigenvectors and complexEigenvectors: reserves
// the workspace and computes the eigenvector columns into ws->r. false when
// there is nothing to store: a non-square matrix, no room for the workspace
// (ERROR_RAM_FULL with detail ramTag) or a zero column (res is left empty
// unless it is the matrix itself); the workspace is then released.
template<typename matrix_t>
bool startEigenvectors(matrix_t *matrix, matrix_t *res, const char *function, const char *ramTag, eigenWorkspace *ws) {
  if(matrix->header.matrixRows != matrix->header.matrixColumns) {
    return false;
  }
  const uint16_t n = (uint16_t)matrix->header.matrixRows;
  if(!reserveWorkspace(n, ws)) {
    ramFullError(function, ramTag);
    return false;
  }
  const any34Matrix_t input = asAnyMatrix(matrix);
  if(!solveEigenvectors(&input, isComplexMatrix(matrix), n, ws)) {
    if(res != matrix) {
      res->matrixElements = nullptr;
      res->header.matrixRows = res->header.matrixColumns = 0;
    }
    releaseWorkspace(n, ws);
    return false;
  }
  return true;
}

}  // namespace

void realEigenvectors(real34Matrix_t *matrix, real34Matrix_t *res, real34Matrix_t *ires) {
  const uint16_t n = (uint16_t)matrix->header.matrixRows;
  eigenWorkspace ws;
  if(!startEigenvectors(matrix, res, "In function realEigenvectors:", "Ram full, 3bf", &ws)) {
    return;
  }

  bool imaginary = false;
  for(size_t k = 0; k < (size_t)n * n && !imaginary; k++) {
    imaginary = !realIsZero(ws.r + 2 * k + 1);
  }
  for(uint16_t j = 0; j < n; j++) {
    real_t s;
    realZero(&s);
    for(uint16_t i = 0; i < n; i++) {
      const real_t *z = at(ws.r, n, i, j);
      realFMA(&s, z, z, &s, &ctxtReal75);
      realFMA(&s, z + 1, z + 1, &s, &ctxtReal75);
    }
    realSquareRoot(&s, &s, &ctxtReal75);
    if(!realIsZero(&s) && !realIsSpecial(&s)) {
      for(uint16_t i = 0; i < n; i++) {
        real_t *z = at(ws.r, n, i, j);
        realDivide(z, z, &s, &ctxtReal75);
        realDivide(z + 1, z + 1, &s, &ctxtReal75);
      }
    }
  }

  if(res != matrix && !realMatrixInit(res, n, n)) {
    ramFullError("In function realEigenvectors:", "Ram full, 2be");
    releaseWorkspace(n, &ws);
    return;
  }
  for(size_t k = 0; k < (size_t)n * n; k++) {
    realToReal34(ws.r + 2 * k, res->matrixElements + k);
  }
  if(imaginary && ires != nullptr) {
    if(ires != matrix && ires != res && !realMatrixInit(ires, n, n)) {
      ramFullError("In function realEigenvectors:", "Ram full, 1bc");
    }
    else {
      for(size_t k = 0; k < (size_t)n * n; k++) {
        realToReal34(ws.r + 2 * k + 1, ires->matrixElements + k);
      }
    }
  }
  releaseWorkspace(n, &ws);
}

void complexEigenvectors(complex34Matrix_t *matrix, complex34Matrix_t *res) {
  const uint16_t n = (uint16_t)matrix->header.matrixRows;
  eigenWorkspace ws;
  if(!startEigenvectors(matrix, res, "In function complexEigenvectors:", "Ram full, 2bg", &ws)) {
    return;
  }
  if(res != matrix && !complexMatrixInit(res, n, n)) {
    ramFullError("In function complexEigenvectors:", "Ram full, 1");
    releaseWorkspace(n, &ws);
    return;
  }
  for(size_t k = 0; k < (size_t)n * n; k++) {
    realToReal34(ws.r + 2 * k, &res->matrixElements[k].re);
    realToReal34(ws.r + 2 * k + 1, &res->matrixElements[k].im);
  }
  releaseWorkspace(n, &ws);
}

int createEigenVectorIf1x1(uint16_t Rows, uint16_t Columns, bool isComplex) {
  if(Rows != 1 || Columns != 1) {
    return 0;
  }
  setSystemFlag(FLAG_ASLIFT);
  liftStack();
  const bool lifted = lastErrorCode == ERROR_NONE;  // a failed lift has moved nothing
  if(!lifted || !initMatrixRegister(REGISTER_X, 1, 1, isComplex)) {
    if(lifted) {
      fnDrop(NOPARAM);
    }
    displayCalcErrorMessage(ERROR_NOT_ENOUGH_MEMORY_FOR_NEW_MATRIX, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "Not enough memory for a %u" STD_CROSS "%u matrix", 1u, 1u);
    moreInfoOnError("In function createEigenVectorIf1x1:", errorMessage, nullptr, nullptr);
    return -1;
  }
  if(isComplex) {
    int32ToReal34(&REGISTER_COMPLEX34_MATRIX_ELEMENTS(REGISTER_X)->re, 1);
  }
  else {
    int32ToReal34(REGISTER_REAL34_MATRIX_ELEMENTS(REGISTER_X), 1);
  }
  adjustResult(REGISTER_X, false, true, REGISTER_X, -1, -1);
  return 1;
}

namespace {

// After the computation of the eigenvectors of X: an error ends the item
// here, an empty result (no full set of eigenvectors) raises
// ERROR_SINGULAR_MATRIX; otherwise the stack is lifted (A to Y) and true
// answered when X may receive the result.
bool liftForEigenvectors(bool resultEmpty) {
  if(lastErrorCode != ERROR_NONE) {
    afterFailedMatrixComputation();
    return false;
  }
  if(resultEmpty) {
    displayCalcErrorMessage(ERROR_SINGULAR_MATRIX, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnEigenvectors:", "matrix is defective: no full set of linearly independent eigenvectors", nullptr, nullptr);
    return false;
  }
  setSystemFlag(FLAG_ASLIFT);
  liftStack();
  return lastErrorCode == ERROR_NONE;
}

// Eigenvectors of the real matrix in X into X (A goes to Y).
void eigenvectorsOfRealX(uint16_t n) {
  real34Matrix_t view, res = {}, ires = {};
  complex34Matrix_t combined = {};
  linkToRealMatrixRegister(REGISTER_X, &view);
  realEigenvectors(&view, &res, &ires);
  if(liftForEigenvectors(res.matrixElements == nullptr)) {
    if(ires.matrixElements == nullptr) {
      convertReal34MatrixToReal34MatrixRegister(&res, REGISTER_X);
    }
    else if(!complexMatrixInit(&combined, n, n)) {
      ramFullError("In function fnEigenvectors:", "Ram full");
    }
    else {
      for(size_t k = 0; k < (size_t)n * n; k++) {
        combined.matrixElements[k].re = res.matrixElements[k];
        combined.matrixElements[k].im = ires.matrixElements[k];
      }
      convertComplex34MatrixToComplex34MatrixRegister(&combined, REGISTER_X);
    }
  }
  complexMatrixFree(&combined);
  realMatrixFree(&ires);
  realMatrixFree(&res);
}

void eigenvectorsOfComplexX(void) {
  complex34Matrix_t view, res = {};
  linkToComplexMatrixRegister(REGISTER_X, &view);
  complexEigenvectors(&view, &res);
  if(liftForEigenvectors(res.matrixElements == nullptr)) {
    convertComplex34MatrixToComplex34MatrixRegister(&res, REGISTER_X);
  }
  complexMatrixFree(&res);
}

}  // namespace

void fnEigenvectors(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  const uint32_t type = getRegisterDataType(REGISTER_X);
  if(type != dtReal34Matrix && type != dtComplex34Matrix) {
    dataTypeNumberError("In function fnEigenvectors:", REGISTER_X, "is not a matrix.");
    return;
  }
  const matrixHeader_t header = *REGISTER_MATRIX_HEADER(REGISTER_X);
  if(header.matrixRows != header.matrixColumns) {
    displayCalcErrorMessage(ERROR_MATRIX_MISMATCH, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "rectangular or single-element matrix or (%d" STD_CROSS "%d)", (int)header.matrixRows,
             (int)header.matrixColumns);
    moreInfoOnError("In function fnEigenvectors:", errorMessage, nullptr, nullptr);
    return;
  }
  if(!saveLastX()) {
    return;
  }
  const bool isComplex = type == dtComplex34Matrix;
  const int single = createEigenVectorIf1x1(header.matrixRows, header.matrixColumns, isComplex);
  if(single != 0) {
    return;  // 1 x 1: finished (or failed) there, adjustResult included
  }
  if(isComplex) {
    eigenvectorsOfComplexX();
  }
  else {
    eigenvectorsOfRealX((uint16_t)header.matrixRows);
  }
  adjustResult(REGISTER_X, false, true, REGISTER_X, -1, -1);
}
