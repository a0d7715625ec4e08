#include "mathematics/matrixServices.h"

#include "config.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/memory.h"
#include "core/registers.h"

#include <cstdio>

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
