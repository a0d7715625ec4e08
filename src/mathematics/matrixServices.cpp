#include "mathematics/matrixServices.h"

#include "config.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/memory.h"
#include "core/namedVariables.h"
#include "core/items.h"
#include "core/registers.h"

#include <cstdio>
#include <cstring>

namespace {

void makeEmpty(matrixHeader_t *header) {
  header->matrixRows = 0;
  header->matrixColumns = 0;
}

size_t elementCount(const matrixHeader_t *header) {
  return (size_t)header->matrixRows * header->matrixColumns;
}

bool sameSize(const matrixHeader_t *y, const matrixHeader_t *x) {
  return y->matrixRows == x->matrixRows && y->matrixColumns == x->matrixColumns;
}

// Allocates count elements of blocksPerElement blocks, or answers null after
// the detail lines of function.
void *allocateElements(size_t count, size_t blocksPerElement, const char *function) {
  const size_t blocks = count * blocksPerElement;
  void *elements = nullptr;
  if(blocks > 0 && isMemoryBlockAvailable(blocks, 2, 0.1f)) {
    elements = allocPelmoBlocks(blocks);
  }
  if(elements == nullptr) {
    moreInfoOnError(function, "Ram full", nullptr, nullptr);
  }
  return elements;
}

typedef void (*real34Operation_t)(real34_t *res, const real34_t *lhs, const real34_t *rhs, realContext_t *ctx);

void realMatricesOperation(const real34Matrix_t *y, const real34Matrix_t *x, real34Matrix_t *res, real34Operation_t operation) {
  if(!sameSize(&y->header, &x->header)) {
    res->matrixElements = nullptr;
    makeEmpty(&res->header);
    return;
  }
  if(res != y && res != x && !realMatrixInit(res, y->header.matrixRows, y->header.matrixColumns)) {
    displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function addSubRealMatrices:", "Ram full", nullptr, nullptr);
    return;
  }
  const size_t count = elementCount(&y->header);
  for(size_t i = 0; i < count; i++) {
    operation(res->matrixElements + i, y->matrixElements + i, x->matrixElements + i, &ctxtReal34);
  }
}

void complexMatricesOperation(const complex34Matrix_t *y, const complex34Matrix_t *x, complex34Matrix_t *res, real34Operation_t operation) {
  if(!sameSize(&y->header, &x->header)) {
    res->matrixElements = nullptr;
    makeEmpty(&res->header);
    return;
  }
  if(res != y && res != x && !complexMatrixInit(res, y->header.matrixRows, y->header.matrixColumns)) {
    displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function addSubComplexMatrices:", "Ram full", nullptr, nullptr);
    return;
  }
  const size_t count = elementCount(&y->header);
  for(size_t i = 0; i < count; i++) {
    operation(&res->matrixElements[i].re, &y->matrixElements[i].re, &x->matrixElements[i].re, &ctxtReal34);
    operation(&res->matrixElements[i].im, &y->matrixElements[i].im, &x->matrixElements[i].im, &ctxtReal34);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Working matrices
// ---------------------------------------------------------------------------

bool realMatrixInit(real34Matrix_t *matrix, uint16_t rows, uint16_t cols) {
  const size_t count = (size_t)rows * cols;
  real34_t *elements = (real34_t *)allocateElements(count, REAL34_SIZE_IN_BLOCKS, "In function realMatrixInit:");
  if(elements == nullptr) {
    matrix->matrixElements = nullptr;
    makeEmpty(&matrix->header);
    return false;
  }
  for(size_t i = 0; i < count; i++) {
    real34Zero(elements + i);
  }
  matrix->matrixElements = elements;
  matrix->header.matrixRows = rows;
  matrix->header.matrixColumns = cols;
  return true;
}

bool complexMatrixInit(complex34Matrix_t *matrix, uint16_t rows, uint16_t cols) {
  const size_t count = (size_t)rows * cols;
  complex34_t *elements = (complex34_t *)allocateElements(count, COMPLEX34_SIZE_IN_BLOCKS, "In function complexMatrixInit:");
  if(elements == nullptr) {
    matrix->matrixElements = nullptr;
    makeEmpty(&matrix->header);
    return false;
  }
  for(size_t i = 0; i < count; i++) {
    real34Zero(&elements[i].re);
    real34Zero(&elements[i].im);
  }
  matrix->matrixElements = elements;
  matrix->header.matrixRows = rows;
  matrix->header.matrixColumns = cols;
  return true;
}

real34Matrix_t *realMatrixFree(real34Matrix_t *matrix) {
  if(matrix->matrixElements != nullptr) {
    freePelmoBlocks(matrix->matrixElements, elementCount(&matrix->header) * REAL34_SIZE_IN_BLOCKS);
  }
  matrix->matrixElements = nullptr;
  makeEmpty(&matrix->header);
  return matrix;
}

complex34Matrix_t *complexMatrixFree(complex34Matrix_t *matrix) {
  if(matrix->matrixElements != nullptr) {
    freePelmoBlocks(matrix->matrixElements, elementCount(&matrix->header) * COMPLEX34_SIZE_IN_BLOCKS);
  }
  matrix->matrixElements = nullptr;
  makeEmpty(&matrix->header);
  return matrix;
}

// ---------------------------------------------------------------------------
// Views on registers
// ---------------------------------------------------------------------------

void linkToRealMatrixRegister(calcRegister_t regist, real34Matrix_t *linkedMatrix) {
  linkedMatrix->header = *REGISTER_MATRIX_HEADER(regist);
  linkedMatrix->matrixElements = (real34_t *)(REGISTER_DATA(regist) + 1);
  const uint32_t rows = linkedMatrix->header.matrixRows;
  const uint32_t columns = linkedMatrix->header.matrixColumns;
  const bool vector = (rows == 1 && (columns == 2 || columns == 3)) || (columns == 1 && (rows == 2 || rows == 3));
  if(vector && regist >= REGISTER_X && regist <= REGISTER_T) {
    linkedMatrix->header.mtag = getRegisterTag(regist) & 0x3f;
  }
}

void linkToComplexMatrixRegister(calcRegister_t regist, complex34Matrix_t *linkedMatrix) {
  linkedMatrix->header = *REGISTER_MATRIX_HEADER(regist);
  linkedMatrix->matrixElements = (complex34_t *)(REGISTER_DATA(regist) + 1);
}

// ---------------------------------------------------------------------------
// Copies between registers and working matrices
// ---------------------------------------------------------------------------

void convertReal34MatrixRegisterToReal34Matrix(calcRegister_t regist, real34Matrix_t *matrix) {
  const matrixHeader_t header = *REGISTER_MATRIX_HEADER(regist);
  if(!realMatrixInit(matrix, (uint16_t)header.matrixRows, (uint16_t)header.matrixColumns)) {
    displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
    return;
  }
  const real34_t *elements = (const real34_t *)(REGISTER_DATA(regist) + 1);
  const size_t count = elementCount(&header);
  for(size_t i = 0; i < count; i++) {
    real34Copy(matrix->matrixElements + i, elements + i);
  }
}

void convertComplex34MatrixRegisterToComplex34Matrix(calcRegister_t regist, complex34Matrix_t *matrix) {
  const matrixHeader_t header = *REGISTER_MATRIX_HEADER(regist);
  if(!complexMatrixInit(matrix, (uint16_t)header.matrixRows, (uint16_t)header.matrixColumns)) {
    displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
    return;
  }
  const complex34_t *elements = (const complex34_t *)(REGISTER_DATA(regist) + 1);
  const size_t count = elementCount(&header);
  for(size_t i = 0; i < count; i++) {
    matrix->matrixElements[i] = elements[i];
  }
}

void convertReal34MatrixToReal34MatrixRegister(const real34Matrix_t *matrix, calcRegister_t regist) {
  const size_t count = elementCount(&matrix->header);
  reallocateRegister(regist, dtReal34Matrix, (uint16_t)(count * REAL34_SIZE_IN_BLOCKS), amNone);
  if(lastErrorCode == ERROR_RAM_FULL || getRegisterDataType(regist) != dtReal34Matrix) {
    return;
  }
  *REGISTER_MATRIX_HEADER(regist) = matrix->header;
  real34_t *elements = (real34_t *)(REGISTER_DATA(regist) + 1);
  for(size_t i = 0; i < count; i++) {
    real34Copy(elements + i, matrix->matrixElements + i);
  }
}

void convertComplex34MatrixToComplex34MatrixRegister(const complex34Matrix_t *matrix, calcRegister_t regist) {
  const size_t count = elementCount(&matrix->header);
  reallocateRegister(regist, dtComplex34Matrix, (uint16_t)(count * COMPLEX34_SIZE_IN_BLOCKS), amNone);
  if(lastErrorCode == ERROR_RAM_FULL || getRegisterDataType(regist) != dtComplex34Matrix) {
    return;
  }
  *REGISTER_MATRIX_HEADER(regist) = matrix->header;
  complex34_t *elements = (complex34_t *)(REGISTER_DATA(regist) + 1);
  for(size_t i = 0; i < count; i++) {
    elements[i] = matrix->matrixElements[i];
  }
}

void convertReal34MatrixToComplex34Matrix(const real34Matrix_t *source, complex34Matrix_t *destination) {
  if(!complexMatrixInit(destination, (uint16_t)source->header.matrixRows, (uint16_t)source->header.matrixColumns)) {
    displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
    return;
  }
  const size_t count = elementCount(&source->header);
  for(size_t i = 0; i < count; i++) {
    real34Copy(&destination->matrixElements[i].re, source->matrixElements + i);
    real34Zero(&destination->matrixElements[i].im);
  }
}

void convertReal34MatrixRegisterToComplex34MatrixRegister(calcRegister_t source, calcRegister_t destination) {
  real34Matrix_t view;
  complex34Matrix_t copy = {};
  linkToRealMatrixRegister(source, &view);
  convertReal34MatrixToComplex34Matrix(&view, &copy);
  if(copy.matrixElements == nullptr) {
    return;
  }
  convertComplex34MatrixToComplex34MatrixRegister(&copy, destination);
  if(getRegisterDataType(destination) == dtComplex34Matrix && lastErrorCode != ERROR_RAM_FULL) {
    setRegisterTag(destination, getSystemFlag(FLAG_POLAR) ? (uint32_t)(currentAngularMode | amPolar) : (uint32_t)amNone);
  }
  complexMatrixFree(&copy);
}

// ---------------------------------------------------------------------------
// Sums and differences
// ---------------------------------------------------------------------------

void addRealMatrices(const real34Matrix_t *y, const real34Matrix_t *x, real34Matrix_t *res) {
  realMatricesOperation(y, x, res, real34Add);
}

void subtractRealMatrices(const real34Matrix_t *y, const real34Matrix_t *x, real34Matrix_t *res) {
  realMatricesOperation(y, x, res, real34Subtract);
}

void addComplexMatrices(const complex34Matrix_t *y, const complex34Matrix_t *x, complex34Matrix_t *res) {
  complexMatricesOperation(y, x, res, real34Add);
}

void subtractComplexMatrices(const complex34Matrix_t *y, const complex34Matrix_t *x, complex34Matrix_t *res) {
  complexMatricesOperation(y, x, res, real34Subtract);
}

// ---------------------------------------------------------------------------
// Vectors
// ---------------------------------------------------------------------------

namespace {

bool registerHoldsRealMatrix(calcRegister_t regist) {
  return getRegisterDataType(regist) == dtReal34Matrix;
}

}  // namespace

bool isRegisterMatrix2dVector(calcRegister_t regist) {
  return registerHoldsRealMatrix(regist) && isMatrix2dVector(*REGISTER_MATRIX_HEADER(regist));
}

bool isRegisterMatrix3dVector(calcRegister_t regist) {
  return registerHoldsRealMatrix(regist) && isMatrix3dVector(*REGISTER_MATRIX_HEADER(regist));
}

bool isRegisterMatrixVector(calcRegister_t regist) {
  const uint32_t type = getRegisterDataType(regist);
  return (type == dtReal34Matrix || type == dtComplex34Matrix) && isMatrixVector(*REGISTER_MATRIX_HEADER(regist));
}

// ---------------------------------------------------------------------------
// Structural operations on working matrices
// ---------------------------------------------------------------------------

void realMatrixIdentity(real34Matrix_t *matrix, uint16_t size) {
  if(!realMatrixInit(matrix, size, size)) {
    displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function realMatrixIdentity:", "Ram full", nullptr, nullptr);
    return;
  }
  for(uint16_t i = 0; i < size; i++) {
    int32ToReal34(matrix->matrixElements + (size_t)i * size + i, 1);
  }
}

void copyRealMatrix(const real34Matrix_t *matrix, real34Matrix_t *res) {
  const matrixHeader_t header = matrix->header;
  const real34_t *source = matrix->matrixElements;
  if(!realMatrixInit(res, (uint16_t)header.matrixRows, (uint16_t)header.matrixColumns)) {
    displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function copyRealMatrix:", "Ram full", nullptr, nullptr);
    return;
  }
  const size_t count = elementCount(&header);
  for(size_t i = 0; i < count; i++) {
    real34Copy(res->matrixElements + i, source + i);
  }
}

void copyComplexMatrix(const complex34Matrix_t *matrix, complex34Matrix_t *res) {
  const matrixHeader_t header = matrix->header;
  const complex34_t *source = matrix->matrixElements;
  if(!complexMatrixInit(res, (uint16_t)header.matrixRows, (uint16_t)header.matrixColumns)) {
    displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function copyComplexMatrix:", "Ram full", nullptr, nullptr);
    return;
  }
  const size_t count = elementCount(&header);
  for(size_t i = 0; i < count; i++) {
    res->matrixElements[i] = source[i];
  }
}

void transposeRealMatrix(real34Matrix_t *matrix, real34Matrix_t *res) {
  const uint16_t rows = (uint16_t)matrix->header.matrixRows;
  const uint16_t cols = (uint16_t)matrix->header.matrixColumns;
  if(res == matrix) {
    real34Matrix_t copy = {};
    copyRealMatrix(matrix, &copy);
    if(copy.matrixElements == nullptr) {
      displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
      moreInfoOnError("In function transposeRealMatrix:", "Ram full, 2h", nullptr, nullptr);
      return;
    }
    for(uint16_t i = 0; i < rows; i++) {
      for(uint16_t j = 0; j < cols; j++) {
        real34Copy(matrix->matrixElements + (size_t)j * rows + i, copy.matrixElements + (size_t)i * cols + j);
      }
    }
    matrix->header.matrixRows = cols;
    matrix->header.matrixColumns = rows;
    realMatrixFree(&copy);
    return;
  }
  if(!realMatrixInit(res, cols, rows)) {
    displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function transposeRealMatrix:", "Ram full, 1g", nullptr, nullptr);
    return;
  }
  for(uint16_t i = 0; i < rows; i++) {
    for(uint16_t j = 0; j < cols; j++) {
      real34Copy(res->matrixElements + (size_t)j * rows + i, matrix->matrixElements + (size_t)i * cols + j);
    }
  }
}

void transposeComplexMatrix(complex34Matrix_t *matrix, complex34Matrix_t *res) {
  const uint16_t rows = (uint16_t)matrix->header.matrixRows;
  const uint16_t cols = (uint16_t)matrix->header.matrixColumns;
  if(res == matrix) {
    complex34Matrix_t copy = {};
    copyComplexMatrix(matrix, &copy);
    if(copy.matrixElements == nullptr) {
      displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
      moreInfoOnError("In function transposeComplexMatrix:", "Ram full, 2j", nullptr, nullptr);
      return;
    }
    for(uint16_t i = 0; i < rows; i++) {
      for(uint16_t j = 0; j < cols; j++) {
        matrix->matrixElements[(size_t)j * rows + i] = copy.matrixElements[(size_t)i * cols + j];
      }
    }
    matrix->header.matrixRows = cols;
    matrix->header.matrixColumns = rows;
    complexMatrixFree(&copy);
    return;
  }
  if(!complexMatrixInit(res, cols, rows)) {
    displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function transposeComplexMatrix:", "Ram full, 1i", nullptr, nullptr);
    return;
  }
  for(uint16_t i = 0; i < rows; i++) {
    for(uint16_t j = 0; j < cols; j++) {
      res->matrixElements[(size_t)j * rows + i] = matrix->matrixElements[(size_t)i * cols + j];
    }
  }
}

namespace {

// Rebuilds matrix as newRows x newCols: element (i, j) of the new storage
// comes from (sourceRow(i), sourceCol(j)) of the old one, or is zero when
// either is -1. The old storage is released; mtag is kept.
template<typename matrix_t, typename element_t, typename init_t, typename free_t, typename zero_t>
void rebuildMatrix(matrix_t *matrix, uint32_t newRows, uint32_t newCols, int32_t rowFrom(int32_t, int32_t, bool), int32_t position,
                   bool alongRows, bool removing, init_t init, free_t release, zero_t zero, const char *function) {
  if(newRows < 1 || newRows > 4095 || newCols < 1 || newCols > 4095) {
    displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
    moreInfoOnError(function, "Ram full", nullptr, nullptr);
    return;
  }
  matrix_t fresh = {};
  fresh.header = matrix->header;
  if(!init(&fresh, (uint16_t)newRows, (uint16_t)newCols)) {
    displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
    moreInfoOnError(function, "Ram full", nullptr, nullptr);
    return;
  }
  const uint32_t oldCols = matrix->header.matrixColumns;
  for(uint32_t i = 0; i < newRows; i++) {
    for(uint32_t j = 0; j < newCols; j++) {
      const int32_t sourceRow = alongRows ? rowFrom((int32_t)i, position, removing) : (int32_t)i;
      const int32_t sourceCol = alongRows ? (int32_t)j : rowFrom((int32_t)j, position, removing);
      element_t *target = fresh.matrixElements + (size_t)i * newCols + j;
      if(sourceRow < 0 || sourceCol < 0) {
        zero(target);
      }
      else {
        *target = matrix->matrixElements[(size_t)sourceRow * oldCols + (uint32_t)sourceCol];
      }
    }
  }
  const matrixHeader_t kept = matrix->header;
  release(matrix);
  matrix->matrixElements = fresh.matrixElements;
  matrix->header = kept;
  matrix->header.matrixRows = newRows;
  matrix->header.matrixColumns = newCols;
}

// The old index that lands at new index k after inserting (removing) at p.
int32_t sourceIndex(int32_t k, int32_t p, bool removing) {
  if(removing) {
    return k < p ? k : k + 1;
  }
  return k < p ? k : (k == p ? -1 : k - 1);
}

bool realInit(real34Matrix_t *m, uint16_t r, uint16_t c) { return realMatrixInit(m, r, c); }
bool complexInit(complex34Matrix_t *m, uint16_t r, uint16_t c) { return complexMatrixInit(m, r, c); }
void realRelease(real34Matrix_t *m) { realMatrixFree(m); }
void complexRelease(complex34Matrix_t *m) { complexMatrixFree(m); }
void realZeroElement(real34_t *e) { real34Zero(e); }
void complexZeroElement(complex34_t *e) { real34Zero(&e->re); real34Zero(&e->im); }

}  // namespace

void insRowRealMatrix(real34Matrix_t *matrix, uint16_t beforeRowNo, bool add) {
  const int32_t p = add ? (int32_t)matrix->header.matrixRows : beforeRowNo;
  rebuildMatrix<real34Matrix_t, real34_t>(matrix, matrix->header.matrixRows + 1u, matrix->header.matrixColumns, sourceIndex, p, true, false,
                                          realInit, realRelease, realZeroElement, "In function insRowRealMatrix:");
}

void insRowComplexMatrix(complex34Matrix_t *matrix, uint16_t beforeRowNo, bool add) {
  const int32_t p = add ? (int32_t)matrix->header.matrixRows : beforeRowNo;
  rebuildMatrix<complex34Matrix_t, complex34_t>(matrix, matrix->header.matrixRows + 1u, matrix->header.matrixColumns, sourceIndex, p, true, false,
                                                complexInit, complexRelease, complexZeroElement, "In function insRowComplexMatrix:");
}

void insColRealMatrix(real34Matrix_t *matrix, uint16_t beforeColNo, bool add) {
  const int32_t p = add ? (int32_t)matrix->header.matrixColumns : beforeColNo;
  rebuildMatrix<real34Matrix_t, real34_t>(matrix, matrix->header.matrixRows, matrix->header.matrixColumns + 1u, sourceIndex, p, false, false,
                                          realInit, realRelease, realZeroElement, "In function insColRealMatrix:");
}

void insColComplexMatrix(complex34Matrix_t *matrix, uint16_t beforeColNo, bool add) {
  const int32_t p = add ? (int32_t)matrix->header.matrixColumns : beforeColNo;
  rebuildMatrix<complex34Matrix_t, complex34_t>(matrix, matrix->header.matrixRows, matrix->header.matrixColumns + 1u, sourceIndex, p, false, false,
                                                complexInit, complexRelease, complexZeroElement, "In function insColComplexMatrix:");
}

void delRowRealMatrix(real34Matrix_t *matrix, uint16_t beforeRowNo) {
  if(beforeRowNo >= matrix->header.matrixRows) {
    return;
  }
  rebuildMatrix<real34Matrix_t, real34_t>(matrix, matrix->header.matrixRows - 1u, matrix->header.matrixColumns, sourceIndex, beforeRowNo, true, true,
                                          realInit, realRelease, realZeroElement, "In function delRowRealMatrix:");
}

void delRowComplexMatrix(complex34Matrix_t *matrix, uint16_t beforeRowNo) {
  if(beforeRowNo >= matrix->header.matrixRows) {
    return;
  }
  rebuildMatrix<complex34Matrix_t, complex34_t>(matrix, matrix->header.matrixRows - 1u, matrix->header.matrixColumns, sourceIndex, beforeRowNo, true, true,
                                                complexInit, complexRelease, complexZeroElement, "In function delRowComplexMatrix:");
}

void delColRealMatrix(real34Matrix_t *matrix, uint16_t beforeColNo) {
  if(beforeColNo >= matrix->header.matrixColumns) {
    return;
  }
  rebuildMatrix<real34Matrix_t, real34_t>(matrix, matrix->header.matrixRows, matrix->header.matrixColumns - 1u, sourceIndex, beforeColNo, false, true,
                                          realInit, realRelease, realZeroElement, "In function delColRealMatrix:");
}

void delColComplexMatrix(complex34Matrix_t *matrix, uint16_t beforeColNo) {
  if(beforeColNo >= matrix->header.matrixColumns) {
    return;
  }
  rebuildMatrix<complex34Matrix_t, complex34_t>(matrix, matrix->header.matrixRows, matrix->header.matrixColumns - 1u, sourceIndex, beforeColNo, false, true,
                                                complexInit, complexRelease, complexZeroElement, "In function delColComplexMatrix:");
}

void convertReal34MatrixRegisterToComplex34Matrix(calcRegister_t source, complex34Matrix_t *destination) {
  real34Matrix_t view;
  linkToRealMatrixRegister(source, &view);
  convertReal34MatrixToComplex34Matrix(&view, destination);
}

// ---------------------------------------------------------------------------
// Matrix registers
// ---------------------------------------------------------------------------

namespace {

// Reallocates regist as a rows x cols matrix (element contents undefined)
// and writes its header. Sizes are computed in full width: more than 65534
// element blocks never reach the 16-bit size field.
bool reallocateMatrixRegister(calcRegister_t regist, uint32_t rows, uint32_t cols, bool complex) {
  const uint32_t blocks = rows * cols * (complex ? COMPLEX34_SIZE_IN_BLOCKS : REAL34_SIZE_IN_BLOCKS);
  if(rows < 1 || cols < 1 || rows > 4095 || cols > 4095 || blocks > 65534u || !isMemoryBlockAvailable(blocks + 1u, 1, 0.0f)) {
    displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
    return false;
  }
  const uint8_t pending = lastErrorCode;
  lastErrorCode = ERROR_NONE;
  const uint32_t type = complex ? dtComplex34Matrix : dtReal34Matrix;
  reallocateRegister(regist, type, (uint16_t)blocks, amNone);
  const bool done = lastErrorCode == ERROR_NONE && getRegisterDataType(regist) == type;
  if(lastErrorCode == ERROR_NONE) {
    lastErrorCode = pending;
  }
  if(!done) {
    return false;
  }
  setRegisterTag(regist, amNone);
  matrixHeader_t *header = REGISTER_MATRIX_HEADER(regist);
  header->matrixRows = rows;
  header->matrixColumns = cols;
  return true;
}

}  // namespace

bool initMatrixRegister(calcRegister_t regist, uint16_t rows, uint16_t cols, bool complex) {
  if(lastErrorCode != ERROR_NONE) {
    fprintf(stderr, "\x1b[33merror:\x1b[0m initMatrixRegister(): Entered initMatrixRegister with pre-existing error. \x1b[36m(%s, %s:%d)\x1b[0m\n",
            __func__, __FILE__, __LINE__);
    printf("  Error code: %d:%s\n", lastErrorCode, errorMessages[lastErrorCode]);
    return false;
  }
  if(regist == INVALID_VARIABLE) {
    return false;
  }
  if(!reallocateMatrixRegister(regist, rows, cols, complex)) {
    printf("  initMatrixRegister(): Error number %d:%s\n", lastErrorCode, errorMessages[lastErrorCode]);
    return false;
  }
  const size_t count = (size_t)rows * cols;
  if(complex) {
    complex34_t *elements = REGISTER_COMPLEX34_MATRIX_ELEMENTS(regist);
    for(size_t i = 0; i < count; i++) {
      real34Zero(&elements[i].re);
      real34Zero(&elements[i].im);
    }
  }
  else {
    real34_t *elements = REGISTER_REAL34_MATRIX_ELEMENTS(regist);
    for(size_t i = 0; i < count; i++) {
      real34Zero(elements + i);
    }
  }
  return true;
}

void real34CopyWrapper(const void *src, void *dst) {
  memcpy(dst, src, sizeof(real34_t));
}

void real34ZeroWrapper(void *dst) {
  real34Zero((real34_t *)dst);
}

void complex34CopyWrapper(const void *src, void *dst) {
  memcpy(dst, src, sizeof(complex34_t));
}

void complex34ZeroWrapper(void *dst) {
  real34Zero(&((complex34_t *)dst)->re);
  real34Zero(&((complex34_t *)dst)->im);
}

void copyAndZeroMatrixElements(const void *src, void *dst, uint16_t srcRows, uint16_t srcCols, uint16_t dstRows, uint16_t dstCols,
                               size_t elementSize, void (*copyFunc)(const void *, void *), void (*zeroFunc)(void *), bool keepRect) {
  const uint8_t *source = (const uint8_t *)src;
  uint8_t *target = (uint8_t *)dst;
  const size_t dstCount = (size_t)dstRows * dstCols;
  if(!keepRect) {
    const size_t srcCount = (size_t)srcRows * srcCols;
    for(size_t k = 0; k < dstCount; k++) {
      if(k < srcCount) {
        copyFunc(source + k * elementSize, target + k * elementSize);
      }
      else {
        zeroFunc(target + k * elementSize);
      }
    }
    return;
  }
  for(uint16_t i = 0; i < dstRows; i++) {
    for(uint16_t j = 0; j < dstCols; j++) {
      uint8_t *element = target + ((size_t)i * dstCols + j) * elementSize;
      if(i < srcRows && j < srcCols) {
        copyFunc(source + ((size_t)i * srcCols + j) * elementSize, element);
      }
      else {
        zeroFunc(element);
      }
    }
  }
}

bool redimMatrixRegister(calcRegister_t regist, uint16_t rows, uint16_t cols, uint16_t dimMode) {
  if(regist == INVALID_VARIABLE) {
    return false;
  }
  const uint32_t type = getRegisterDataType(regist);
  if(type != dtReal34Matrix && type != dtComplex34Matrix) {
    return initMatrixRegister(regist, rows, cols, false);
  }
  const bool complex = type == dtComplex34Matrix;
  real34Matrix_t realCopy = {};
  complex34Matrix_t complexCopy = {};
  if(complex) {
    convertComplex34MatrixRegisterToComplex34Matrix(regist, &complexCopy);
    if(complexCopy.matrixElements == nullptr) {
      return false;
    }
  }
  else {
    convertReal34MatrixRegisterToReal34Matrix(regist, &realCopy);
    if(realCopy.matrixElements == nullptr) {
      return false;
    }
  }
  const uint16_t oldRows = complex ? (uint16_t)complexCopy.header.matrixRows : (uint16_t)realCopy.header.matrixRows;
  const uint16_t oldCols = complex ? (uint16_t)complexCopy.header.matrixColumns : (uint16_t)realCopy.header.matrixColumns;
  const bool done = reallocateMatrixRegister(regist, rows, cols, complex);
  if(done) {
    if(complex) {
      copyAndZeroMatrixElements(complexCopy.matrixElements, REGISTER_COMPLEX34_MATRIX_ELEMENTS(regist), oldRows, oldCols, rows, cols,
                                sizeof(complex34_t), complex34CopyWrapper, complex34ZeroWrapper, dimMode == ITM_M_DIM_GR);
    }
    else {
      copyAndZeroMatrixElements(realCopy.matrixElements, REGISTER_REAL34_MATRIX_ELEMENTS(regist), oldRows, oldCols, rows, cols,
                                sizeof(real34_t), real34CopyWrapper, real34ZeroWrapper, dimMode == ITM_M_DIM_GR);
    }
  }
  complexMatrixFree(&complexCopy);
  realMatrixFree(&realCopy);
  return done;
}

calcRegister_t allocateNamedMatrix(const char *name, uint16_t rows, uint16_t cols) {
  const calcRegister_t regist = findOrAllocateNamedVariable(name);
  if(regist == INVALID_VARIABLE) {
    return INVALID_VARIABLE;
  }
  if(!redimMatrixRegister(regist, rows, cols, ITM_M_DIM)) {
    return INVALID_VARIABLE;
  }
  return regist;
}

bool appendRowAtMatrixRegister(calcRegister_t regist) {
  if(regist == INVALID_VARIABLE) {
    return false;
  }
  const uint32_t type = getRegisterDataType(regist);
  if(type != dtReal34Matrix && type != dtComplex34Matrix) {
    return false;
  }
  const matrixHeader_t header = *REGISTER_MATRIX_HEADER(regist);
  if(header.matrixRows >= 4095) {
    displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
    return false;
  }
  return redimMatrixRegister(regist, (uint16_t)(header.matrixRows + 1), (uint16_t)header.matrixColumns, ITM_M_DIM);
}
