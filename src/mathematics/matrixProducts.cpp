/*
 * Scales, divides and multiplies matrices of real34 or complex34 elements. The matrix-with-number
 * functions are thin entries: each picks an arithmetic routine and an operand order and hands them
 * to a shared element loop, which converts, computes and stores one element at a time. The loop
 * first has the result prepared, in place when it is the input and in fresh storage otherwise, so
 * a failed allocation ends the work before an element is written. Matrix products and quotients
 * build a new result instead, and the quotient solves linear systems rather than forming an
 * inverse. Mismatched shapes raise no error here, so callers check them or test for an empty
 * result.
 */
#include "mathematics/matrixProducts.h"

#include "core/defines.h"
#include "core/error.h"
#include "core/memory.h"
#include "mathematics/complexKernels.h"
#include "mathematics/matrixInverse.h"

#include <cstddef>

namespace {

// The cast comes before the multiplication so that the count is formed in size_t, not in the
// narrower type of the header fields.
size_t elementCount(const matrixHeader_t *header) {
  return (size_t)header->matrixRows * header->matrixColumns;
}

// Drops the element pointer without freeing it. Storage that res still owns must therefore be
// released by the caller beforehand.
void makeEmpty(real34Matrix_t *matrix) {
  matrix->matrixElements = nullptr;
  matrix->header.matrixRows = 0;
  matrix->header.matrixColumns = 0;
}

void makeEmpty(complex34Matrix_t *matrix) {
  matrix->matrixElements = nullptr;
  matrix->header.matrixRows = 0;
  matrix->header.matrixColumns = 0;
}

// res is matrix, or is made a working matrix of rows x cols; false (with
// ERROR_RAM_FULL and the detail of function) when memory is short.
bool prepareResult(const void *matrix, real34Matrix_t *res, uint16_t rows, uint16_t cols, const char *function) {
  // The pointer comparison comes first, so a result written in place is never initialised; that
  // would replace the elements which are about to be read. Passing nullptr as matrix rules this
  // case out and forces new storage.
  if(res == matrix || realMatrixInit(res, rows, cols)) {
    return true;
  }
  ramFullError(function, "Ram full");
  return false;
}

bool prepareResult(const void *matrix, complex34Matrix_t *res, uint16_t rows, uint16_t cols, const char *function) {
  if(res == matrix || complexMatrixInit(res, rows, cols)) {
    return true;
  }
  ramFullError(function, "Ram full");
  return false;
}

// The header fields are narrowed here once, so that the loops and the init functions work on plain
// uint16_t sizes.
uint16_t rowsOf(const matrixHeader_t *header) {
  return (uint16_t)header->matrixRows;
}

uint16_t columnsOf(const matrixHeader_t *header) {
  return (uint16_t)header->matrixColumns;
}

typedef void (*real34Operation_t)(real34_t *res, const real34_t *lhs, const real34_t *rhs, realContext_t *ctx);

// res[i] := matrix[i] op x, or x op matrix[i] when scalarFirst, in register form.
void realMatrixWithReal34(const real34Matrix_t *matrix, const real34_t *x, real34Matrix_t *res, real34Operation_t operation, bool scalarFirst,
                          const char *function) {
  // Scaling the matrix [2 4] in place by its own first element shows the need for the copy: the
  // first step stores 4 over the 2, and without the copy the second would give 4 * 4 = 16 instead
  // of 2 * 4 = 8.
  const real34_t scalar = *x;  // x may be an element of res
  if(!prepareResult(matrix, res, rowsOf(&matrix->header), columnsOf(&matrix->header), function)) {
    return;
  }
  const size_t count = elementCount(&matrix->header);
  for(size_t i = 0; i < count; i++) {
    // The order matters for division: with the scalar 6 and the element 3, scalarFirst gives 6 / 3
    // = 2, otherwise 3 / 6 = 0.5. Products pass false.
    if(scalarFirst) {
      operation(res->matrixElements + i, &scalar, matrix->matrixElements + i, &ctxtReal34);
    }
    else {
      operation(res->matrixElements + i, matrix->matrixElements + i, &scalar, &ctxtReal34);
    }
  }
}

typedef void (*realOperation_t)(real_t *res, const real_t *lhs, const real_t *rhs, realContext_t *ctx);

// Gives realDivide the exact shape of realOperation_t, so that it can be handed to
// realMatrixWithReal as a pointer.
void realDivideOperation(real_t *res, const real_t *lhs, const real_t *rhs, realContext_t *ctx) {
  realDivide(res, lhs, rhs, ctx);
}

void realMultiplyOperation(real_t *res, const real_t *lhs, const real_t *rhs, realContext_t *ctx) {
  realMultiply(res, lhs, rhs, ctx);
}

// The same with a working-real scalar in realContext, stored at 34 digits.
void realMatrixWithReal(const real34Matrix_t *matrix, const real_t *x, real34Matrix_t *res, realContext_t *realContext, realOperation_t operation,
                        bool scalarFirst, const char *function) {
  if(!prepareResult(matrix, res, rowsOf(&matrix->header), columnsOf(&matrix->header), function)) {
    return;
  }
  const size_t count = elementCount(&matrix->header);
  for(size_t i = 0; i < count; i++) {
    // The element is widened into a local and the operation writes its result over it. The matrix
    // is touched again only by the final store, so the rounding to 34 digits happens once, after
    // the operation in realContext.
    real_t element;
    real34ToReal(matrix->matrixElements + i, &element);
    if(scalarFirst) {
      operation(&element, x, &element, realContext);
    }
    else {
      operation(&element, &element, x, realContext);
    }
    realToReal34(&element, res->matrixElements + i);
  }
}

typedef void (*complexOperation_t)(const real_t *lhsReal, const real_t *lhsImag, const real_t *rhsReal, const real_t *rhsImag, real_t *resReal,
                                   real_t *resImag, realContext_t *ctx);

// res[i] := matrix[i] op (xr + i xi), or (xr + i xi) op matrix[i] when
// scalarFirst, in realContext, stored at 34 digits.
void complexMatrixWithComplex(const complex34Matrix_t *matrix, const real_t *xr, const real_t *xi, complex34Matrix_t *res, realContext_t *realContext,
                              complexOperation_t operation, bool scalarFirst, const char *function) {
  if(!prepareResult(matrix, res, rowsOf(&matrix->header), columnsOf(&matrix->header), function)) {
    return;
  }
  const size_t count = elementCount(&matrix->header);
  for(size_t i = 0; i < count; i++) {
    // Both parts are read before either is stored. With res equal to matrix, storing the real part
    // early would feed a changed value into the imaginary part. The kernel receives re and im as
    // operands and as results at once, so an operation passed here must allow that overlap.
    real_t re, im;
    real34ToReal(&matrix->matrixElements[i].re, &re);
    real34ToReal(&matrix->matrixElements[i].im, &im);
    if(scalarFirst) {
      operation(xr, xi, &re, &im, &re, &im, realContext);
    }
    else {
      operation(&re, &im, xr, xi, &re, &im, realContext);
    }
    realToReal34(&re, &res->matrixElements[i].re);
    realToReal34(&im, &res->matrixElements[i].im);
  }
}

// The inverse is not coded yet: sizes are checked, then the error.
// The forms on real34 parts call the working-real forms at 39 digits.
typedef void (*complexScalarForm_t)(const complex34Matrix_t *matrix, const real_t *xr, const real_t *xi, complex34Matrix_t *res, realContext_t *realContext);

void withComplex34(const complex34Matrix_t *matrix, const real34_t *xr, const real34_t *xi, complex34Matrix_t *res, complexScalarForm_t form) {
  // The scalar parts are copied into locals before form runs, so xr and xi may point into an
  // element of res that the loop overwrites.
  real_t re, im;
  real34ToReal(xr, &re);
  real34ToReal(xi, &im);
  form(matrix, &re, &im, res, &ctxtReal39);
}

// Y / X needs a square X whose size is the column count of Y: a 2 x 3 Y can be divided by a 3 x 3
// X, but not by a 2 x 2 one. The row count of Y is free and becomes that of the quotient.
bool dividesByMatrix(const matrixHeader_t *y, const matrixHeader_t *x) {
  return x->matrixRows == x->matrixColumns && x->matrixRows == y->matrixColumns;
}

}  // namespace

// ---------------------------------------------------------------------------
// A matrix times or divided by a number
// ---------------------------------------------------------------------------

void multiplyRealMatrix(const real34Matrix_t *matrix, const real34_t *x, real34Matrix_t *res) {
  realMatrixWithReal34(matrix, x, res, real34Multiply, false, "In function multiplyRealMatrix:");
}

void _multiplyRealMatrix(const real34Matrix_t *matrix, const real_t *x, real34Matrix_t *res, realContext_t *realContext) {
  realMatrixWithReal(matrix, x, res, realContext, realMultiplyOperation, false, "In function _multiplyRealMatrix:");
}

void multiplyComplexMatrix(const complex34Matrix_t *matrix, const real34_t *xr, const real34_t *xi, complex34Matrix_t *res) {
  // Only the scalar is converted here; preparing the result and reporting a lack of memory are
  // left to _multiplyComplexMatrix.
  withComplex34(matrix, xr, xi, res, _multiplyComplexMatrix);
}

void _multiplyComplexMatrix(const complex34Matrix_t *matrix, const real_t *xr, const real_t *xi, complex34Matrix_t *res, realContext_t *realContext) {
  complexMatrixWithComplex(matrix, xr, xi, res, realContext, mulComplexComplex, false, "In function _multiplyComplexMatrix:");
}

void divideRealMatrix(const real34Matrix_t *matrix, const real34_t *x, real34Matrix_t *res) {
  realMatrixWithReal34(matrix, x, res, real34Divide, false, "In function divideRealMatrix:");
}

void _divideRealMatrix(const real34Matrix_t *matrix, const real_t *x, real34Matrix_t *res, realContext_t *realContext) {
  realMatrixWithReal(matrix, x, res, realContext, realDivideOperation, false, "In function _divideRealMatrix:");
}

void divideByRealMatrix(const real34_t *y, const real34Matrix_t *matrix, real34Matrix_t *res) {
  // The number is the dividend, hence scalarFirst. A zero element divides by zero in its own place
  // only, and the loop goes on with the others.
  realMatrixWithReal34(matrix, y, res, real34Divide, true, "In function divideByRealMatrix:");
}

void _divideByRealMatrix(const real_t *y, const real34Matrix_t *matrix, real34Matrix_t *res, realContext_t *realContext) {
  realMatrixWithReal(matrix, y, res, realContext, realDivideOperation, true, "In function _divideByRealMatrix:");
}

void divideComplexMatrix(const complex34Matrix_t *matrix, const real34_t *xr, const real34_t *xi, complex34Matrix_t *res) {
  withComplex34(matrix, xr, xi, res, _divideComplexMatrix);
}

void _divideComplexMatrix(const complex34Matrix_t *matrix, const real_t *xr, const real_t *xi, complex34Matrix_t *res, realContext_t *realContext) {
  complexMatrixWithComplex(matrix, xr, xi, res, realContext, divComplexComplex, false, "In function divideComplexMatrix:");
}

void divideByComplexMatrix(const real34_t *yr, const real34_t *yi, const complex34Matrix_t *matrix, complex34Matrix_t *res) {
  // complexScalarForm_t has the matrix first and _divideByComplexMatrix the number first, so the
  // lambda only reorders the arguments. It must stay without captures, or it would no longer
  // convert to the plain function pointer that withComplex34 takes.
  withComplex34(matrix, yr, yi, res, [](const complex34Matrix_t *m, const real_t *r, const real_t *i, complex34Matrix_t *o, realContext_t *c) {
    _divideByComplexMatrix(r, i, m, o, c);
  });
}

void _divideByComplexMatrix(const real_t *yr, const real_t *yi, const complex34Matrix_t *matrix, complex34Matrix_t *res, realContext_t *realContext) {
  complexMatrixWithComplex(matrix, yr, yi, res, realContext, divComplexComplex, true, "In function _divideByComplexMatrix:");
}

// ---------------------------------------------------------------------------
// A matrix with a matrix
// ---------------------------------------------------------------------------

void multiplyRealMatrices(const real34Matrix_t *y, const real34Matrix_t *x, real34Matrix_t *res) {
  // Tested before anything is allocated. The inner loop runs over the columns of y and uses the
  // same index for the rows of x, so unequal sizes would read outside one of them.
  if(y->header.matrixColumns != x->header.matrixRows) {
    makeEmpty(res);
    return;
  }
  const uint16_t rows = rowsOf(&y->header), cols = columnsOf(&x->header), inner = columnsOf(&y->header);
  // The nullptr keeps prepareResult from treating res as an input. Every result element needs a
  // whole row of y and a whole column of x, so writing over either one would spoil later sums.
  if(!prepareResult(nullptr, res, rows, cols, "In function multiplyRealMatrices:")) {
    return;
  }
  for(uint16_t i = 0; i < rows; i++) {
    for(uint16_t j = 0; j < cols; j++) {
      real_t sum, yElement, xElement;
      realZero(&sum);
      for(uint16_t k = 0; k < inner; k++) {
        // Row i of y starts at i * inner and row k of x at k * cols, so k steps along a row of y
        // and down a column of x. For the row [1 2] and the column [3 4] the sum goes 0, 3, 11;
        // only the finished sum is rounded to 34 digits.
        real34ToReal(y->matrixElements + (size_t)i * inner + k, &yElement);
        real34ToReal(x->matrixElements + (size_t)k * cols + j, &xElement);
        realMultiply(&yElement, &yElement, &xElement, &ctxtReal39);
        realAdd(&sum, &sum, &yElement, &ctxtReal39);
      }
      realToReal34(&sum, res->matrixElements + (size_t)i * cols + j);
    }
  }
}

void multiplyComplexMatrices(const complex34Matrix_t *y, const complex34Matrix_t *x, complex34Matrix_t *res) {
  if(y->header.matrixColumns != x->header.matrixRows) {
    makeEmpty(res);
    return;
  }
  const uint16_t rows = rowsOf(&y->header), cols = columnsOf(&x->header), inner = columnsOf(&y->header);
  if(!prepareResult(nullptr, res, rows, cols, "In function multiplyComplexMatrices:")) {
    return;
  }
  for(uint16_t i = 0; i < rows; i++) {
    for(uint16_t j = 0; j < cols; j++) {
      real_t sumRe, sumIm, yRe, yIm, xRe, xIm;
      realZero(&sumRe);
      realZero(&sumIm);
      for(uint16_t k = 0; k < inner; k++) {
        const complex34_t *yElement = y->matrixElements + (size_t)i * inner + k;
        const complex34_t *xElement = x->matrixElements + (size_t)k * cols + j;
        real34ToReal(&yElement->re, &yRe);
        real34ToReal(&yElement->im, &yIm);
        real34ToReal(&xElement->re, &xRe);
        real34ToReal(&xElement->im, &xIm);
        // The product replaces yRe and yIm. That is harmless because both are read again from the
        // matrix for the next k.
        mulComplexComplex(&yRe, &yIm, &xRe, &xIm, &yRe, &yIm, &ctxtReal39);
        realAdd(&sumRe, &sumRe, &yRe, &ctxtReal39);
        realAdd(&sumIm, &sumIm, &yIm, &ctxtReal39);
      }
      realToReal34(&sumRe, &res->matrixElements[(size_t)i * cols + j].re);
      realToReal34(&sumIm, &res->matrixElements[(size_t)i * cols + j].im);
    }
  }
}

namespace {

// A complex working element is two real_t in a row, real part first, so element k of an array
// starts at 2 * k.
constexpr size_t COMPLEX_BLOCKS = 2 * TO_BLOCKS(sizeof(real_t));

// Texts for the error details: the function line, then one tag for each allocation, so that the
// detail shows which one ran short.
struct quotientTags {
  const char *function;
  const char *yTag, *xTag, *productTag, *resTag;
};

// Y / X = Y X^-1, without the inverse: Z X = Y is X^T Z^T = Y^T, whose
// right-hand sides are the rows of Y and whose solutions the rows of Z, so
// one LU factorisation of X^T solves them all. A singular X leaves res
// empty.
template<typename matrix_t>
void divideMatrices(const matrix_t *y, const matrix_t *x, matrix_t *res, const quotientTags &tags) {
  if(!dividesByMatrix(&y->header, &x->header)) {
    if(res != y && res != x) {
      makeEmpty(res);
    }
    return;
  }
  const uint16_t rows = rowsOf(&y->header), n = rowsOf(&x->header);
  // The solution has the shape of Y, so yBlocks serves both yArray and zArray. These sizes are
  // used again when freeing and must stay the ones allocated.
  const size_t yBlocks = (size_t)rows * n * COMPLEX_BLOCKS, xBlocks = (size_t)n * n * COMPLEX_BLOCKS;
  real_t *yArray = (real_t *)allocPelmoBlocks(yBlocks);
  // Each allocation is tried only if the one before it succeeded. A null zArray therefore stands
  // for a failure at any of the three steps, and the first null pointer found tells which tag to
  // report.
  real_t *xArray = yArray == nullptr ? nullptr : (real_t *)allocPelmoBlocks(xBlocks);
  real_t *zArray = xArray == nullptr ? nullptr : (real_t *)allocPelmoBlocks(yBlocks);
  if(zArray == nullptr) {
    ramFullError(tags.function, yArray == nullptr ? tags.yTag : (xArray == nullptr ? tags.xTag : tags.productTag));
    freePelmoBlocks(xArray, xBlocks);
    freePelmoBlocks(yArray, yBlocks);
    makeEmpty(res);
    return;
  }
  for(size_t k = 0; k < (size_t)rows * n; k++) {
    readMatrixElement(y, k, yArray + 2 * k);
  }
  for(uint16_t i = 0; i < n; i++) {
    for(uint16_t j = 0; j < n; j++) {
      // Row i of xArray is column i of X. For X = [1 2; 3 4] the array holds 1 3 2 4, and Y = [5
      // 6] leads to z1 + 3 z2 = 5 and 2 z1 + 4 z2 = 6, so Z = [-1 2]; multiplying back, Z X = [5
      // 6].
      readMatrixElement(x, (size_t)j * n + i, xArray + 2 * ((size_t)i * n + j));
    }
  }
  // The rows of Y can be handed over as they are stored, each being one right-hand side of length
  // n. The result is allocated only after the solver has succeeded, so a failed solve has nothing
  // to release.
  if(!solveCpxSystems(xArray, n, yArray, rows, zArray, &ctxtReal39, tags.function)) {
    makeEmpty(res);
  }
  else if(prepareResult(nullptr, res, rows, n, tags.function)) {
    for(size_t k = 0; k < (size_t)rows * n; k++) {
      writeMatrixElement(res, k, zArray + 2 * k);
    }
  }
  else {
    // prepareResult has already raised the memory error and left res empty; this only adds the tag
    // of the result allocation.
    moreInfoOnError(tags.function, tags.resTag, nullptr, nullptr);
  }
  freePelmoBlocks(zArray, yBlocks);
  freePelmoBlocks(xArray, xBlocks);
  freePelmoBlocks(yArray, yBlocks);
}

}  // namespace

void divideRealMatrices(const real34Matrix_t *y, const real34Matrix_t *x, real34Matrix_t *res) {
  divideMatrices(y, x, res, {"In function divideRealMatrices:", "Ram full, 4ab", "Ram full, 3aa", "Ram full, 2z", "Ram full, 1y"});
}

void divideComplexMatrices(const complex34Matrix_t *y, const complex34Matrix_t *x, complex34Matrix_t *res) {
  divideMatrices(y, x, res, {"In function divideComplexMatrices:", "Ram full, 4af", "Ram full, 3ae", "Ram full, 2ad", "Ram full, 1ac"});
}
