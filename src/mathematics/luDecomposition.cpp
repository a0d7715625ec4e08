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
#include "mathematics/complexKernels.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr size_t REAL_BLOCKS = TO_BLOCKS(sizeof(real_t));

// ---------------------------------------------------------------------------
// Exchanges
// ---------------------------------------------------------------------------

template<typename matrix_t, typename element_t, typename copy_t>
void matrixSwap(matrix_t *matrix, matrix_t *res, uint16_t a, uint16_t b, bool isRow, copy_t copy) {
  if(res != matrix) {
    copy(matrix, res);
    if(res->matrixElements == nullptr) {
      return;
    }
  }
  const uint32_t rows = res->header.matrixRows, cols = res->header.matrixColumns;
  const uint32_t limit = isRow ? rows : cols;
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

void copyReal(real34Matrix_t *m, real34Matrix_t *r) { copyRealMatrix(m, r); }
void copyComplex(complex34Matrix_t *m, complex34Matrix_t *r) { copyComplexMatrix(m, r); }

// |r| < 1e-37; false for NaN and infinities.
bool isNegligibleRatio(const real_t *r) {
  if(realIsNaN(r) || realIsInfinite(r)) {
    return false;
  }
  real_t magnitude, difference;
  realCopyAbs(&magnitude, r);
  realSubtract(&difference, &magnitude, const_1e_37, &ctxtReal39);
  return realIsNegative(&difference) && !realIsZero(&difference);
}

// t, unless t / old is negligible: then 0.
void storeUpdate(real_t *element, const real_t *t) {
  real_t ratio;
  realDivide(&ratio, t, element, &ctxtReal39);
  if(isNegligibleRatio(&ratio)) {
    realZero(element);
  }
  else {
    realCopy(element, t);
  }
}

void swapRealRows(real_t *a, uint16_t n, uint16_t k, uint16_t piv, uint16_t partsPerElement) {
  const size_t width = (size_t)n * partsPerElement;
  for(size_t c = 0; c < width; c++) {
    real_t t;
    realCopy(&t, a + (size_t)k * width + c);
    realCopy(a + (size_t)k * width + c, a + (size_t)piv * width + c);
    realCopy(a + (size_t)piv * width + c, &t);
  }
}

// Real kernel on n x n working reals in place.
bool luRealMat(real_t *a, uint16_t n, uint16_t *p) {
  for(uint16_t k = 0; k < n; k++) {
    uint16_t piv = k;
    real_t best, magnitude;
    realCopyAbs(&best, a + (size_t)k * n + k);
    for(uint16_t j = (uint16_t)(k + 1); j < n; j++) {
      realCopyAbs(&magnitude, a + (size_t)j * n + k);
      real_t cmp;
      realCompare(&cmp, &magnitude, &best, &ctxtReal39);
      if(!realIsNaN(&cmp) && !realIsZero(&cmp) && !realIsNegative(&cmp)) {
        realCopy(&best, &magnitude);
        piv = j;
      }
    }
    if(p != nullptr) {
      p[k] = piv;
    }
    if(piv != k) {
      swapRealRows(a, n, k, piv, 1);
    }
    const real_t *pivot = a + (size_t)k * n + k;
    if(realIsZero(pivot)) {
      return false;
    }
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
  matrixSwap<real34Matrix_t, real34_t>(matrix, res, a, b, true, copyReal);
}

void realMatrixSwapColumns(real34Matrix_t *matrix, real34Matrix_t *res, uint16_t a, uint16_t b) {
  matrixSwap<real34Matrix_t, real34_t>(matrix, res, a, b, false, copyReal);
}

void complexMatrixSwapRows(complex34Matrix_t *matrix, complex34Matrix_t *res, uint16_t a, uint16_t b) {
  matrixSwap<complex34Matrix_t, complex34_t>(matrix, res, a, b, true, copyComplex);
}

void complexMatrixSwapColumns(complex34Matrix_t *matrix, complex34Matrix_t *res, uint16_t a, uint16_t b) {
  matrixSwap<complex34Matrix_t, complex34_t>(matrix, res, a, b, false, copyComplex);
}

bool luCpxMat(real_t *tmpMat, uint16_t size, uint16_t *p, realContext_t *realContext) {
  const uint16_t n = size;
  auto re = [&](uint16_t i, uint16_t j) { return tmpMat + ((size_t)i * n + j) * 2; };
  auto im = [&](uint16_t i, uint16_t j) { return tmpMat + ((size_t)i * n + j) * 2 + 1; };
  for(uint16_t k = 0; k < n; k++) {
    uint16_t piv = k;
    real_t best, magnitude, cmp;
    complexMagnitude(re(k, k), im(k, k), &best, realContext);
    for(uint16_t j = (uint16_t)(k + 1); j < n; j++) {
      complexMagnitude(re(j, k), im(j, k), &magnitude, realContext);
      realCompare(&cmp, &magnitude, &best, realContext);
      if(!realIsNaN(&cmp) && !realIsZero(&cmp) && !realIsNegative(&cmp)) {
        realCopy(&best, &magnitude);
        piv = j;
      }
    }
    if(p != nullptr) {
      p[k] = piv;
    }
    if(piv != k) {
      swapRealRows(tmpMat, n, k, piv, 2);
    }
    if(realIsZero(re(k, k)) && realIsZero(im(k, k))) {
      return false;
    }
    for(uint16_t i = (uint16_t)(k + 1); i < n; i++) {
      real_t quotientRe, quotientIm;
      divComplexComplex(re(i, k), im(i, k), re(k, k), im(k, k), &quotientRe, &quotientIm, realContext);
      realCopy(re(i, k), &quotientRe);
      realCopy(im(i, k), &quotientIm);
    }
    for(uint16_t i = (uint16_t)(k + 1); i < n; i++) {
      for(uint16_t j = (uint16_t)(k + 1); j < n; j++) {
        real_t productRe, productIm, tRe, tIm;
        mulComplexComplex(re(i, k), im(i, k), re(k, j), im(k, j), &productRe, &productIm, realContext);
        realSubtract(&tRe, re(i, j), &productRe, realContext);
        realSubtract(&tIm, im(i, j), &productIm, realContext);
        storeUpdate(re(i, j), &tRe);
        storeUpdate(im(i, j), &tIm);
      }
    }
  }
  return true;
}

void Kavlo_LU_decomposition(real34Matrix_t *matrix, real34Matrix_t *lu, uint16_t *p) {
  const uint16_t n = (uint16_t)matrix->header.matrixRows;
  if(matrix->header.matrixRows != matrix->header.matrixColumns) {
    if(lu != matrix) {
      lu->matrixElements = nullptr;
      lu->header.matrixRows = lu->header.matrixColumns = 0;
    }
    return;
  }
  if(lu != matrix) {
    copyRealMatrix(matrix, lu);
    if(lu->matrixElements == nullptr) {
      moreInfoOnError("In function Kavlo_LU_decomposition:", "Ram full, 1k", nullptr, nullptr);
      return;
    }
  }
  const size_t count = (size_t)n * n;
  real_t *a = (real_t *)allocPelmoBlocks(count * REAL_BLOCKS);
  if(a == nullptr) {
    displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function Kavlo_LU_decomposition:", "Ram full, 2l", nullptr, nullptr);
    realMatrixFree(lu);
    return;
  }
  for(size_t k = 0; k < count; k++) {
    real34ToReal(lu->matrixElements + k, a + k);
  }
  if(luRealMat(a, n, p)) {
    for(size_t k = 0; k < count; k++) {
      realToReal34(a + k, lu->matrixElements + k);
    }
  }
  else {
    realMatrixFree(lu);
  }
  freePelmoBlocks(a, count * REAL_BLOCKS);
}

void complex_LU_decomposition(complex34Matrix_t *matrix, complex34Matrix_t *lu, uint16_t *p) {
  const uint16_t n = (uint16_t)matrix->header.matrixRows;
  if(matrix->header.matrixRows != matrix->header.matrixColumns) {
    if(lu != matrix) {
      lu->matrixElements = nullptr;
      lu->header.matrixRows = lu->header.matrixColumns = 0;
    }
    return;
  }
  if(lu != matrix) {
    copyComplexMatrix(matrix, lu);
    if(lu->matrixElements == nullptr) {
      moreInfoOnError("In function complex_LU_decomposition:", "Ram full, 1m", nullptr, nullptr);
      return;
    }
  }
  const size_t count = (size_t)n * n;
  real_t *a = (real_t *)allocPelmoBlocks(count * 2 * REAL_BLOCKS);
  if(a == nullptr) {
    displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function complex_LU_decomposition:", "Ram full, 2n", nullptr, nullptr);
    complexMatrixFree(lu);
    return;
  }
  for(size_t k = 0; k < count; k++) {
    real34ToReal(&lu->matrixElements[k].re, a + 2 * k);
    real34ToReal(&lu->matrixElements[k].im, a + 2 * k + 1);
  }
  if(luCpxMat(a, n, p, &ctxtReal39)) {
    for(size_t k = 0; k < count; k++) {
      realToReal34(a + 2 * k, &lu->matrixElements[k].re);
      realToReal34(a + 2 * k + 1, &lu->matrixElements[k].im);
    }
  }
  else {
    complexMatrixFree(lu);
  }
  freePelmoBlocks(a, count * 2 * REAL_BLOCKS);
}

// ---------------------------------------------------------------------------
// M.LU
// ---------------------------------------------------------------------------

namespace {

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
  for(uint16_t k = 0; k < n; k++) {
    realMatrixSwapRows(pm, pm, k, p[k]);
  }
  transposeRealMatrix(pm, pm);
  return lastErrorCode == ERROR_NONE;
}

// Pushes P, L and U: Z, Y and X.
template<typename storeL_t, typename storeU_t>
void pushFactors(const real34Matrix_t *pm, storeL_t storeL, storeU_t storeU) {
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
  storeL(REGISTER_Y);
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  storeU(REGISTER_X);
  setSystemFlag(FLAG_ASLIFT);
}

void luOfRealMatrix(void) {
  real34Matrix_t a = {}, lu = {}, pm = {};
  convertReal34MatrixRegisterToReal34Matrix(REGISTER_X, &a);
  if(a.matrixElements == nullptr) {
    return;
  }
  const uint16_t n = (uint16_t)a.header.matrixRows;
  if(a.header.matrixRows != a.header.matrixColumns) {
    displayCalcErrorMessage(ERROR_MATRIX_MISMATCH, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "not a square matrix (%d" STD_CROSS "%d)", (int)a.header.matrixRows, (int)a.header.matrixColumns);
    moreInfoOnError("In function fnLuDecomposition:", errorMessage, nullptr, nullptr);
    realMatrixFree(&a);
    return;
  }
  uint16_t *p = (uint16_t *)allocPelmoBlocks((size_t)2 * n);
  if(p == nullptr) {
    displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnLuDecomposition:", "Ram full, 1a", nullptr, nullptr);
    realMatrixFree(&a);
    return;
  }
  Kavlo_LU_decomposition(&a, &lu, p);
  if(lu.matrixElements == nullptr) {
    if(lastErrorCode == ERROR_NONE) {
      singular();
    }
  }
  else {
    real34Matrix_t u = {}, l = {};
    copyRealMatrix(&lu, &u);
    if(u.matrixElements != nullptr) {
      l = lu;
      for(uint16_t i = 0; i < n; i++) {
        for(uint16_t j = 0; j < n; j++) {
          if(j < i) {
            real34Zero(u.matrixElements + (size_t)i * n + j);
          }
          else if(j == i) {
            int32ToReal34(l.matrixElements + (size_t)i * n + j, 1);
          }
          else {
            real34Zero(l.matrixElements + (size_t)i * n + j);
          }
        }
      }
      if(permutationMatrix(p, n, &pm, false)) {
        pushFactors(&pm, [&](calcRegister_t r) { convertReal34MatrixToReal34MatrixRegister(&l, r); },
                    [&](calcRegister_t r) { convertReal34MatrixToReal34MatrixRegister(&u, r); });
      }
      realMatrixFree(&u);
    }
    realMatrixFree(&lu);
  }
  realMatrixFree(&pm);
  freePelmoBlocks(p, (size_t)2 * n);
  realMatrixFree(&a);
}

void luOfComplexMatrix(void) {
  complex34Matrix_t a = {}, lu = {};
  real34Matrix_t pm = {};
  convertComplex34MatrixRegisterToComplex34Matrix(REGISTER_X, &a);
  if(a.matrixElements == nullptr) {
    return;
  }
  const uint16_t n = (uint16_t)a.header.matrixRows;
  if(a.header.matrixRows != a.header.matrixColumns) {
    displayCalcErrorMessage(ERROR_MATRIX_MISMATCH, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "not a square matrix (%d" STD_CROSS "%d)", (int)a.header.matrixRows, (int)a.header.matrixColumns);
    moreInfoOnError("In function fnLuDecomposition:", errorMessage, nullptr, nullptr);
    complexMatrixFree(&a);
    return;
  }
  uint16_t *p = (uint16_t *)allocPelmoBlocks((size_t)2 * n);
  if(p == nullptr) {
    displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnLuDecomposition:", "Ram full, 4d", nullptr, nullptr);
    complexMatrixFree(&a);
    return;
  }
  complex_LU_decomposition(&a, &lu, p);
  if(lu.matrixElements == nullptr) {
    if(lastErrorCode == ERROR_NONE) {
      singular();
    }
  }
  else {
    complex34Matrix_t u = {}, l = {};
    copyComplexMatrix(&lu, &u);
    if(u.matrixElements == nullptr) {
      moreInfoOnError("In function fnLuDecomposition:", "Ram full, 3c", nullptr, nullptr);
    }
    else {
      l = lu;
      for(uint16_t i = 0; i < n; i++) {
        for(uint16_t j = 0; j < n; j++) {
          complex34_t *ue = u.matrixElements + (size_t)i * n + j;
          complex34_t *le = l.matrixElements + (size_t)i * n + j;
          if(j < i) {
            real34Zero(&ue->re);
            real34Zero(&ue->im);
          }
          else {
            if(j == i) {
              int32ToReal34(&le->re, 1);
            }
            else {
              real34Zero(&le->re);
            }
            real34Zero(&le->im);
          }
        }
      }
      if(permutationMatrix(p, n, &pm, true)) {
        pushFactors(&pm, [&](calcRegister_t r) { convertComplex34MatrixToComplex34MatrixRegister(&l, r); },
                    [&](calcRegister_t r) { convertComplex34MatrixToComplex34MatrixRegister(&u, r); });
      }
      complexMatrixFree(&u);
    }
    complexMatrixFree(&lu);
  }
  realMatrixFree(&pm);
  freePelmoBlocks(p, (size_t)2 * n);
  complexMatrixFree(&a);
}

}  // namespace

void fnLuDecomposition(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(!saveLastX()) {
    return;
  }
  const uint32_t type = getRegisterDataType(REGISTER_X);
  if(type == dtReal34Matrix) {
    luOfRealMatrix();
  }
  else if(type == dtComplex34Matrix) {
    luOfComplexMatrix();
  }
  else {
    displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "DataType %u", (unsigned)type);
    moreInfoOnError("In function fnLuDecomposition:", errorMessage, "is not a matrix.", nullptr);
    return;
  }
  adjustResult(REGISTER_X, false, true, REGISTER_X, -1, -1);
}
