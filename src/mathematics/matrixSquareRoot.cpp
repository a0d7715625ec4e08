#include "mathematics/matrixSquareRoot.h"

#include "constants.h"
#include "core/adjustResult.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/registers.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/eigenvalues.h"
#include "mathematics/eigenvectors.h"
#include "mathematics/matrixInverse.h"
#include "mathematics/matrixNorms.h"
#include "mathematics/matrixProducts.h"
#include "mathematics/powersAndRoots.h"

#include <cstdio>

namespace {

template<typename matrix_t>
void leaveEmpty(matrix_t *res) {
  res->matrixElements = nullptr;
  res->header.matrixRows = res->header.matrixColumns = 0;
}

// x := sqrt(x) at 39 digits, rounded to 34.
void real34SquareRootOf(real34_t *x) {
  real_t r;
  real34ToReal(x, &r);
  realSquareRoot(&r, &r, &ctxtReal39);
  realToReal34(&r, x);
}

// z := the principal complex square root of z at 39 digits, rounded to 34.
void complex34SquareRootOf(complex34_t *z) {
  real_t re, im;
  real34ToReal(&z->re, &re);
  real34ToReal(&z->im, &im);
  sqrtComplex(&re, &im, &re, &im, &ctxtReal39);
  realToReal34(&re, &z->re);
  realToReal34(&im, &z->im);
}

// ||A|| 1e-34: the bound above which an imaginary part is genuine.
void imaginaryTolerance(const real34Matrix_t *matrix, real_t *tol) {
  real34_t norm;
  euclideanNormRealMatrix(matrix, 2, &norm);
  real34ToReal(&norm, tol);
  realMultiply(tol, tol, const_1e_34, &ctxtReal39);
}

// Whether some of the count elements of values, taken stride apart, exceed
// tol in magnitude.
bool someAbove(const real34_t *values, size_t count, size_t stride, const real_t *tol) {
  for(size_t k = 0; k < count; k++) {
    real_t v;
    real34ToReal(values + k * stride, &v);
    if(realCompareAbsGreaterThan(&v, tol)) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool isRealMatrixDiagonal(const real34Matrix_t *matrix) {
  const uint16_t rows = (uint16_t)matrix->header.matrixRows, cols = (uint16_t)matrix->header.matrixColumns;
  for(uint16_t i = 0; i < rows; i++) {
    for(uint16_t j = 0; j < cols; j++) {
      if(i != j && !real34IsZero(matrix->matrixElements + (size_t)i * cols + j)) {
        return false;
      }
    }
  }
  return true;
}

bool isComplexMatrixDiagonal(const complex34Matrix_t *matrix) {
  const uint16_t rows = (uint16_t)matrix->header.matrixRows, cols = (uint16_t)matrix->header.matrixColumns;
  for(uint16_t i = 0; i < rows; i++) {
    for(uint16_t j = 0; j < cols; j++) {
      const complex34_t *e = matrix->matrixElements + (size_t)i * cols + j;
      if(i != j && (!real34IsZero(&e->re) || !real34IsZero(&e->im))) {
        return false;
      }
    }
  }
  return true;
}

bool verifySqrtMatrix(const real34Matrix_t *inputReal, const real34Matrix_t *resultReal, const complex34Matrix_t *inputComplex,
                      const complex34Matrix_t *resultComplex) {
  complex34Matrix_t a = {}, r = {}, product = {};
  if(inputComplex != nullptr) {
    copyComplexMatrix(inputComplex, &a);
    if(a.matrixElements != nullptr) {
      copyComplexMatrix(resultComplex, &r);
    }
  }
  else {
    convertReal34MatrixToComplex34Matrix(inputReal, &a);
    if(a.matrixElements != nullptr) {
      convertReal34MatrixToComplex34Matrix(resultReal, &r);
    }
  }
  bool verified = false;
  if(a.matrixElements != nullptr && r.matrixElements != nullptr) {
    multiplyComplexMatrices(&r, &r, &product);
    if(product.matrixElements != nullptr) {
      subtractComplexMatrices(&product, &a, &product);
      real34_t residualNorm, inputNorm;
      euclideanNormComplexMatrix(&product, 2, &residualNorm);
      euclideanNormComplexMatrix(&a, 2, &inputNorm);
      real_t residual, tolerance;
      real34ToReal(&residualNorm, &residual);
      real34ToReal(&inputNorm, &tolerance);
      realMultiply(&tolerance, &tolerance, const_1e_30, &ctxtReal39);
      verified = !realCompareGreaterThan(&residual, &tolerance) && !realIsNaN(&residual);
    }
  }
  complexMatrixFree(&product);
  complexMatrixFree(&r);
  complexMatrixFree(&a);
  return verified;
}

void sqrtRealMatrixEigen(real34Matrix_t *matrix, real34Matrix_t *res) {
  const uint16_t n = (uint16_t)matrix->header.matrixRows;
  real34Matrix_t d = {}, e = {}, v = {}, w = {}, vInverse = {}, t = {};
  bool ok = false;
  leaveEmpty(res);
  realEigenvalues(matrix, &d, &e);
  if(d.matrixElements != nullptr && lastErrorCode == ERROR_NONE) {
    ok = true;
    if(e.matrixElements != nullptr) {
      real_t tol;
      imaginaryTolerance(matrix, &tol);
      ok = !someAbove(e.matrixElements, n, (size_t)n + 1, &tol);
    }
    for(uint16_t i = 0; i < n && ok; i++) {
      real34_t *lambda = d.matrixElements + (size_t)i * n + i;
      if(real34IsNegative(lambda)) {
        ok = false;
      }
      else {
        real34SquareRootOf(lambda);
      }
    }
  }
  if(ok) {
    realEigenvectors(matrix, &v, &w);
    ok = v.matrixElements != nullptr && lastErrorCode == ERROR_NONE;
  }
  if(ok && w.matrixElements != nullptr) {
    real_t tol;
    imaginaryTolerance(matrix, &tol);
    ok = !someAbove(w.matrixElements, (size_t)n * n, 1, &tol);
  }
  if(ok) {
    invertRealMatrix(&v, &vInverse);
    ok = vInverse.matrixElements != nullptr;
  }
  if(ok) {
    multiplyRealMatrices(&v, &d, &t);
    if(t.matrixElements != nullptr) {
      multiplyRealMatrices(&t, &vInverse, res);
    }
  }
  realMatrixFree(&t);
  realMatrixFree(&vInverse);
  realMatrixFree(&w);
  realMatrixFree(&v);
  realMatrixFree(&e);
  realMatrixFree(&d);
}

void sqrtComplexMatrixEigen(complex34Matrix_t *matrix, complex34Matrix_t *res) {
  const uint16_t n = (uint16_t)matrix->header.matrixRows;
  complex34Matrix_t d = {}, v = {}, vInverse = {}, t = {};
  leaveEmpty(res);
  complexEigenvalues(matrix, &d);
  bool ok = d.matrixElements != nullptr && lastErrorCode == ERROR_NONE;
  if(ok) {
    for(uint16_t i = 0; i < n; i++) {
      complex34SquareRootOf(d.matrixElements + (size_t)i * n + i);
    }
    complexEigenvectors(matrix, &v);
    ok = v.matrixElements != nullptr && lastErrorCode == ERROR_NONE;
  }
  if(ok) {
    invertComplexMatrix(&v, &vInverse);
    ok = vInverse.matrixElements != nullptr;
  }
  if(ok) {
    multiplyComplexMatrices(&v, &d, &t);
    if(t.matrixElements != nullptr) {
      multiplyComplexMatrices(&t, &vInverse, res);
    }
  }
  complexMatrixFree(&t);
  complexMatrixFree(&vInverse);
  complexMatrixFree(&v);
  complexMatrixFree(&d);
}

void sqrtRealMatrix(real34Matrix_t *matrix, real34Matrix_t *res) {
  const uint16_t n = (uint16_t)matrix->header.matrixRows;
  leaveEmpty(res);
  if(n == 0 || matrix->header.matrixRows != matrix->header.matrixColumns) {
    return;
  }
  if(n == 1 || isRealMatrixDiagonal(matrix)) {
    // A negative element (-0 included) has no real root.
    for(uint16_t i = 0; i < n; i++) {
      if(real34IsNegative(matrix->matrixElements + (size_t)i * n + i)) {
        return;
      }
    }
    if(!realMatrixInit(res, n, n)) {
      ramFullError("In function sqrtRealMatrix:", "Ram full");
      return;
    }
    for(uint16_t i = 0; i < n; i++) {
      real34_t *root = res->matrixElements + (size_t)i * n + i;
      real34Copy(root, matrix->matrixElements + (size_t)i * n + i);
      real34SquareRootOf(root);
    }
    return;
  }
  sqrtRealMatrixEigen(matrix, res);
  if(res->matrixElements != nullptr && !verifySqrtMatrix(matrix, res, nullptr, nullptr)) {
    realMatrixFree(res);
  }
}

void sqrtComplexMatrix(complex34Matrix_t *matrix, complex34Matrix_t *res) {
  const uint16_t n = (uint16_t)matrix->header.matrixRows;
  leaveEmpty(res);
  if(n == 0 || matrix->header.matrixRows != matrix->header.matrixColumns) {
    return;
  }
  if(isComplexMatrixDiagonal(matrix)) {
    if(!complexMatrixInit(res, n, n)) {
      ramFullError("In function sqrtComplexMatrix:", "Ram full");
      return;
    }
    for(uint16_t i = 0; i < n; i++) {
      complex34_t *root = res->matrixElements + (size_t)i * n + i;
      *root = matrix->matrixElements[(size_t)i * n + i];
      complex34SquareRootOf(root);
    }
    return;
  }
  sqrtComplexMatrixEigen(matrix, res);
  if(res->matrixElements != nullptr && !verifySqrtMatrix(nullptr, nullptr, matrix, res)) {
    complexMatrixFree(res);
  }
}

namespace {

void noRoot(const char *detail) {
  displayCalcErrorMessage(ERROR_NO_ROOT_FOUND, REGISTER_Z, REGISTER_X);
  moreInfoOnError("In function fnMatrixSquareRoot:", detail, nullptr, nullptr);
}

const char *const noRootDetail = "matrix has no square root, or iteration failed to converge";
const char *const noRealRootDetail = "matrix has no real square root, or iteration failed to converge";

// Stores a complex root into X, as a real matrix when every imaginary part
// is zero and the real copy can be made.
void storeComplexRoot(const complex34Matrix_t *root) {
  const size_t count = (size_t)root->header.matrixRows * root->header.matrixColumns;
  bool real = true;
  for(size_t k = 0; k < count && real; k++) {
    real = real34IsZero(&root->matrixElements[k].im);
  }
  real34Matrix_t parts = {};
  if(real && realMatrixInit(&parts, (uint16_t)root->header.matrixRows, (uint16_t)root->header.matrixColumns)) {
    for(size_t k = 0; k < count; k++) {
      parts.matrixElements[k] = root->matrixElements[k].re;
    }
    convertReal34MatrixToReal34MatrixRegister(&parts, REGISTER_X);
    realMatrixFree(&parts);
  }
  else {
    convertComplex34MatrixToComplex34MatrixRegister(root, REGISTER_X);
  }
}

void rootOfRealX(void) {
  real34Matrix_t view, root = {};
  linkToRealMatrixRegister(REGISTER_X, &view);
  sqrtRealMatrix(&view, &root);
  if(lastErrorCode != ERROR_NONE) {
    afterFailedMatrixComputation();
  }
  else if(root.matrixElements != nullptr) {
    convertReal34MatrixToReal34MatrixRegister(&root, REGISTER_X);
    setSystemFlag(FLAG_ASLIFT);
  }
  else if(getSystemFlag(FLAG_CPXRES)) {
    complex34Matrix_t copy = {}, complexRoot = {};
    convertReal34MatrixRegisterToComplex34Matrix(REGISTER_X, &copy);
    if(copy.matrixElements == nullptr) {
      return;  // ERROR_RAM_FULL raised
    }
    sqrtComplexMatrix(&copy, &complexRoot);
    complexMatrixFree(&copy);
    if(lastErrorCode != ERROR_NONE) {
      afterFailedMatrixComputation();
    }
    else if(complexRoot.matrixElements != nullptr) {
      storeComplexRoot(&complexRoot);
      setSystemFlag(FLAG_ASLIFT);
    }
    else {
      noRoot(noRootDetail);
    }
    complexMatrixFree(&complexRoot);
  }
  else {
    noRoot(noRealRootDetail);
  }
  realMatrixFree(&root);
}

void rootOfComplexX(void) {
  complex34Matrix_t view, root = {};
  linkToComplexMatrixRegister(REGISTER_X, &view);
  sqrtComplexMatrix(&view, &root);
  if(lastErrorCode != ERROR_NONE) {
    afterFailedMatrixComputation();
  }
  else if(root.matrixElements != nullptr) {
    convertComplex34MatrixToComplex34MatrixRegister(&root, REGISTER_X);
    setSystemFlag(FLAG_ASLIFT);
  }
  else {
    noRoot(noRootDetail);
  }
  complexMatrixFree(&root);
}

}  // namespace

void fnMatrixSquareRoot(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(!saveLastX()) {
    return;
  }
  const uint32_t type = getRegisterDataType(REGISTER_X);
  if(type != dtReal34Matrix && type != dtComplex34Matrix) {
    dataTypeNumberError("In function fnMatrixSquareRoot:", REGISTER_X, "is not a (real or complex) matrix.");
  }
  else {
    const matrixHeader_t header = *REGISTER_MATRIX_HEADER(REGISTER_X);
    if(header.matrixRows != header.matrixColumns) {
      displayCalcErrorMessage(ERROR_MATRIX_MISMATCH, REGISTER_Z, REGISTER_X);
      snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "not a square matrix (%d" STD_CROSS "%d)", (int)header.matrixRows, (int)header.matrixColumns);
      moreInfoOnError("In function fnMatrixSquareRoot:", errorMessage, nullptr, nullptr);
    }
    else if(type == dtReal34Matrix) {
      rootOfRealX();
    }
    else {
      rootOfComplexX();
    }
  }
  adjustResult(REGISTER_X, false, true, REGISTER_X, -1, -1);
}
