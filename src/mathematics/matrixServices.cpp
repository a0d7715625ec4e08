/*
 * Creates, copies, converts, reshapes and frees matrices, both as working matrices with storage of
 * their own and as matrix registers. Templates driven by matrixKind do the work for real and
 * complex elements alike, and the public functions bind the type and the text for the error
 * details. A view points into register data and must not be freed, whereas a working matrix has to
 * be. Elements are stored row by row, in registers right after the header. A failed allocation
 * leaves a working matrix with null elements and size 0 x 0, which is what callers test. Changes
 * of shape read from storage separate from what they write.
 */
#include "mathematics/matrixServices.h"
#include "core/temporaryInformation.h"
#include "core/programState.h"
#include "core/calculatorSettings.h"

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

// Clears the sizes only. The mtag stays as it was, and the element pointer has to be reset by the
// caller.
void makeEmpty(matrixHeader_t *header) {
  header->matrixRows = 0;
  header->matrixColumns = 0;
}

size_t elementCount(const matrixHeader_t *header) {
  return (size_t)header->matrixRows * header->matrixColumns;
}

// Compares the sizes and leaves mtag out, so differently tagged matrices of one shape can still be
// combined.
bool sameSize(const matrixHeader_t *y, const matrixHeader_t *x) {
  return y->matrixRows == x->matrixRows && y->matrixColumns == x->matrixColumns;
}

// Allocates count elements of blocksPerElement blocks, or answers null after
// the detail lines of function.
void *allocateElements(size_t count, size_t blocksPerElement, const char *function) {
  const size_t blocks = count * blocksPerElement;
  void *elements = nullptr;
  // A count of zero never reaches the allocator and is answered like a lack of memory. A working
  // matrix therefore cannot be created with zero rows or columns.
  if(blocks > 0 && isMemoryBlockAvailable(blocks, 2, 0.1f)) {
    elements = allocPelmoBlocks(blocks);
  }
  if(elements == nullptr) {
    // Writes only the detail lines. Raising the error itself is left to the callers, which know
    // whether and where to show it.
    moreInfoOnError(function, "Ram full", nullptr, nullptr);
  }
  return elements;
}

// What a real and a complex working matrix differ in: the element, its
// blocks and the register type. A complex element is its two real34 parts
// one after the other, so what is done part by part serves both.
template<typename matrix_t> struct matrixKind;

template<> struct matrixKind<real34Matrix_t> {
  using element_t = real34_t;
  // The size of one element in memory blocks, the unit of the allocator and of register sizes. It
  // is not the byte size that copyAndZeroMatrixElements takes.
  static constexpr size_t blocks = REAL34_SIZE_IN_BLOCKS;
  static constexpr uint32_t dataType = dtReal34Matrix;
  // These two pointers let the untyped copyAndZeroMatrixElements handle elements of this kind.
  static constexpr void (*copy)(const void *, void *) = real34CopyWrapper;
  static constexpr void (*zero)(void *) = real34ZeroWrapper;
};

template<> struct matrixKind<complex34Matrix_t> {
  using element_t = complex34_t;
  static constexpr size_t blocks = COMPLEX34_SIZE_IN_BLOCKS;
  static constexpr uint32_t dataType = dtComplex34Matrix;
  static constexpr void (*copy)(const void *, void *) = complex34CopyWrapper;
  static constexpr void (*zero)(void *) = complex34ZeroWrapper;
};

// zeroElements and matricesOperation walk a complex array as a run of real34 parts; padding inside
// complex34_t would make them touch the wrong places.
static_assert(sizeof(complex34_t) == 2 * sizeof(real34_t), "a complex element is its two parts");

template<typename element_t>
size_t partsOf(size_t count) {
  // Three complex elements count as 6 parts, three real ones as 3.
  return count * (sizeof(element_t) / sizeof(real34_t));
}

template<typename element_t>
void zeroElements(element_t *elements, size_t count) {
  real34_t *parts = (real34_t *)elements;
  const size_t n = partsOf<element_t>(count);
  for(size_t i = 0; i < n; i++) {
    real34Zero(parts + i);
  }
}

// Builds a zeroed rows x cols matrix, or leaves an empty one and answers false. Whatever matrix
// pointed to before is overwritten, not freed, so it must not own storage on entry. The mtag is
// not set; callers that need a defined one start from a matrix initialised with {}.
template<typename matrix_t>
bool matrixInit(matrix_t *matrix, uint16_t rows, uint16_t cols, const char *function) {
  using element_t = typename matrixKind<matrix_t>::element_t;
  const size_t count = (size_t)rows * cols;
  element_t *elements = (element_t *)allocateElements(count, matrixKind<matrix_t>::blocks, function);
  if(elements == nullptr) {
    matrix->matrixElements = nullptr;
    makeEmpty(&matrix->header);
    return false;
  }
  zeroElements(elements, count);
  matrix->matrixElements = elements;
  matrix->header.matrixRows = rows;
  matrix->header.matrixColumns = cols;
  return true;
}

// Through the public names, whose texts the detail lines carry.
bool workingInit(real34Matrix_t *m, uint16_t r, uint16_t c) { return realMatrixInit(m, r, c); }
// The overloads let a template reach the public function for its element type, as the function
// text cannot be deduced from the template parameter alone.
bool workingInit(complex34Matrix_t *m, uint16_t r, uint16_t c) { return complexMatrixInit(m, r, c); }
void workingCopy(const real34Matrix_t *m, real34Matrix_t *r) { copyRealMatrix(m, r); }
void workingCopy(const complex34Matrix_t *m, complex34Matrix_t *r) { copyComplexMatrix(m, r); }

// Releases the elements and leaves an empty matrix, so a second call does nothing. The size to
// free is worked out from the header, which must still describe the allocated storage. Swapping
// rows and columns keeps the product and does no harm; any other change of the sizes must wait
// until after the release.
template<typename matrix_t>
matrix_t *matrixFree(matrix_t *matrix) {
  if(matrix->matrixElements != nullptr) {
    freePelmoBlocks(matrix->matrixElements, elementCount(&matrix->header) * matrixKind<matrix_t>::blocks);
  }
  matrix->matrixElements = nullptr;
  makeEmpty(&matrix->header);
  return matrix;
}

typedef void (*real34Operation_t)(real34_t *res, const real34_t *lhs, const real34_t *rhs, realContext_t *ctx);

// Applies operation part by part, which is right for sums and differences because real and
// imaginary parts do not mix there. A complex product could not go through this loop.
template<typename matrix_t>
void matricesOperation(const matrix_t *y, const matrix_t *x, matrix_t *res, real34Operation_t operation, const char *function) {
  using element_t = typename matrixKind<matrix_t>::element_t;
  // Unequal sizes raise nothing: the result becomes empty and the caller has to notice it. The old
  // elements of res are not released.
  if(!sameSize(&y->header, &x->header)) {
    res->matrixElements = nullptr;
    makeEmpty(&res->header);
    return;
  }
  // With res equal to y or x the result is written in place. That works because part i depends
  // only on part i of the operands.
  if(res != y && res != x && !workingInit(res, (uint16_t)y->header.matrixRows, (uint16_t)y->header.matrixColumns)) {
    ramFullError(function, "Ram full");
    return;
  }
  const size_t n = partsOf<element_t>(elementCount(&y->header));
  real34_t *r = (real34_t *)res->matrixElements;
  const real34_t *a = (const real34_t *)y->matrixElements, *b = (const real34_t *)x->matrixElements;
  for(size_t i = 0; i < n; i++) {
    operation(r + i, a + i, b + i, &ctxtReal34);
  }
}

// Copies the matrix of a register into a new working matrix that the caller must free. The mtag of
// the register header is not carried over. On a lack of memory the error is raised here and the
// matrix is left empty.
template<typename matrix_t>
void registerToMatrix(calcRegister_t regist, matrix_t *matrix) {
  using element_t = typename matrixKind<matrix_t>::element_t;
  const matrixHeader_t header = *REGISTER_MATRIX_HEADER(regist);
  if(!workingInit(matrix, (uint16_t)header.matrixRows, (uint16_t)header.matrixColumns)) {
    displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
    return;
  }
  // The header takes the first unit of the register data, so the elements start at + 1. Their
  // address is taken only after the allocation.
  const element_t *elements = (const element_t *)(REGISTER_DATA(regist) + 1);
  const size_t count = elementCount(&header);
  for(size_t i = 0; i < count; i++) {
    matrix->matrixElements[i] = elements[i];
  }
}

// Turns regist into a matrix of this kind and copies header and elements into it. The register is
// reallocated before the elements are read, so matrix should be a working matrix or a view on
// another register.
template<typename matrix_t>
void matrixToRegister(const matrix_t *matrix, calcRegister_t regist) {
  using element_t = typename matrixKind<matrix_t>::element_t;
  const uint32_t type = matrixKind<matrix_t>::dataType;
  const size_t count = elementCount(&matrix->header);
  reallocateRegister(regist, type, (uint16_t)(count * matrixKind<matrix_t>::blocks), amNone);
  // An ERROR_RAM_FULL that was already pending also stops the copy here. The type is checked as
  // well, so that a register which did not become the wanted matrix is not written to.
  if(lastErrorCode == ERROR_RAM_FULL || getRegisterDataType(regist) != type) {
    return;
  }
  *REGISTER_MATRIX_HEADER(regist) = matrix->header;
  // The data address is asked for after the reallocation, as the register may have been given
  // other storage.
  element_t *elements = (element_t *)(REGISTER_DATA(regist) + 1);
  for(size_t i = 0; i < count; i++) {
    elements[i] = matrix->matrixElements[i];
  }
}

template<typename matrix_t>
void copyMatrix(const matrix_t *matrix, matrix_t *res, const char *function) {
  // Header and element pointer are saved before res is initialised, and the copy below works from
  // these saved values. The mtag is not passed on to res.
  const matrixHeader_t header = matrix->header;
  const auto *source = matrix->matrixElements;
  if(!workingInit(res, (uint16_t)header.matrixRows, (uint16_t)header.matrixColumns)) {
    ramFullError(function, "Ram full");
    return;
  }
  const size_t count = elementCount(&header);
  for(size_t i = 0; i < count; i++) {
    res->matrixElements[i] = source[i];
  }
}

// ramFullCopy and ramFullNew tell the transpose in place (through a copy)
// from the one into a new matrix in the detail lines.
template<typename matrix_t>
void transposeMatrix(matrix_t *matrix, matrix_t *res, const char *function, const char *ramFullCopy, const char *ramFullNew) {
  // The sizes are kept in locals because both branches need the old ones until the loop has
  // finished.
  const uint16_t rows = (uint16_t)matrix->header.matrixRows;
  const uint16_t cols = (uint16_t)matrix->header.matrixColumns;
  const matrix_t *source = matrix;
  matrix_t copy = {};
  // In place, the elements are read from a copy, since writing one would destroy another that is
  // still to be moved. The matrix keeps its storage, which has the right size for the swapped
  // shape too.
  if(res == matrix) {
    workingCopy(matrix, &copy);
    if(copy.matrixElements == nullptr) {
      ramFullError(function, ramFullCopy);
      return;
    }
    source = &copy;
  }
  else if(!workingInit(res, cols, rows)) {
    ramFullError(function, ramFullNew);
    return;
  }
  for(uint16_t i = 0; i < rows; i++) {
    for(uint16_t j = 0; j < cols; j++) {
      // For a 2 x 3 matrix, element (0, 2) at index 2 goes to (2, 0) of the 3 x 2 result, at index
      // 2 * 2 + 0 = 4.
      res->matrixElements[(size_t)j * rows + i] = source->matrixElements[(size_t)i * cols + j];
    }
  }
  if(res == matrix) {
    // Only now may the header change; until here it described the old shape. The matrix keeps its
    // mtag, and the copy is released.
    matrix->header.matrixRows = cols;
    matrix->header.matrixColumns = rows;
    matrixFree(&copy);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Working matrices
// ---------------------------------------------------------------------------

bool realMatrixInit(real34Matrix_t *matrix, uint16_t rows, uint16_t cols) {
  // The public name is passed as text so that a failed allocation is reported under it, whichever
  // template led here.
  return matrixInit(matrix, rows, cols, "In function realMatrixInit:");
}

bool complexMatrixInit(complex34Matrix_t *matrix, uint16_t rows, uint16_t cols) {
  return matrixInit(matrix, rows, cols, "In function complexMatrixInit:");
}

real34Matrix_t *realMatrixFree(real34Matrix_t *matrix) {
  return matrixFree(matrix);
}

complex34Matrix_t *complexMatrixFree(complex34Matrix_t *matrix) {
  return matrixFree(matrix);
}

// ---------------------------------------------------------------------------
// Views on registers
// ---------------------------------------------------------------------------

void linkToRealMatrixRegister(calcRegister_t regist, real34Matrix_t *linkedMatrix) {
  // The view borrows the register's elements: writing through it changes the register, and it must
  // never go to realMatrixFree. It is valid only as long as the register keeps its storage.
  linkedMatrix->header = *REGISTER_MATRIX_HEADER(regist);
  linkedMatrix->matrixElements = (real34_t *)(REGISTER_DATA(regist) + 1);
  const uint32_t rows = linkedMatrix->header.matrixRows;
  const uint32_t columns = linkedMatrix->header.matrixColumns;
  // Counts 1 x 2, 1 x 3, 2 x 1 and 3 x 1 as vectors; 1 x 4 or 2 x 2 do not qualify.
  const bool vector = (rows == 1 && (columns == 2 || columns == 3)) || (columns == 1 && (rows == 2 || rows == 3));
  // For a vector in X to T the low six bits of the register tag replace the mtag stored in the
  // header. Other registers and shapes keep the header's own mtag. Only the view is changed, not
  // the register.
  if(vector && regist >= REGISTER_X && regist <= REGISTER_T) {
    linkedMatrix->header.mtag = getRegisterTag(regist) & 0x3f;
  }
}

// A borrowed view like the real one, but the header is taken over unchanged, without looking at
// the register tag.
void linkToComplexMatrixRegister(calcRegister_t regist, complex34Matrix_t *linkedMatrix) {
  linkedMatrix->header = *REGISTER_MATRIX_HEADER(regist);
  linkedMatrix->matrixElements = (complex34_t *)(REGISTER_DATA(regist) + 1);
}

// ---------------------------------------------------------------------------
// Copies between registers and working matrices
// ---------------------------------------------------------------------------

void convertReal34MatrixRegisterToReal34Matrix(calcRegister_t regist, real34Matrix_t *matrix) {
  registerToMatrix(regist, matrix);
}

void convertComplex34MatrixRegisterToComplex34Matrix(calcRegister_t regist, complex34Matrix_t *matrix) {
  registerToMatrix(regist, matrix);
}

void convertReal34MatrixToReal34MatrixRegister(const real34Matrix_t *matrix, calcRegister_t regist) {
  matrixToRegister(matrix, regist);
}

void convertComplex34MatrixToComplex34MatrixRegister(const complex34Matrix_t *matrix, calcRegister_t regist) {
  matrixToRegister(matrix, regist);
}

void convertReal34MatrixToComplex34Matrix(const real34Matrix_t *source, complex34Matrix_t *destination) {
  // destination receives new storage, so it must not own any on entry. On failure it is empty and
  // the error has been raised, so callers need only test matrixElements.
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
  // The complex elements are built in a separate copy before destination is reallocated, which is
  // why source and destination may be the same register.
  convertReal34MatrixToComplex34Matrix(&view, &copy);
  if(copy.matrixElements == nullptr) {
    return;
  }
  convertComplex34MatrixToComplex34MatrixRegister(&copy, destination);
  // The tag is set only when the register really became a complex matrix; otherwise it would mark
  // whatever the register holds instead. With FLAG_POLAR set, the tag combines the current angular
  // mode with amPolar.
  if(getRegisterDataType(destination) == dtComplex34Matrix && lastErrorCode != ERROR_RAM_FULL) {
    setRegisterTag(destination, getSystemFlag(FLAG_POLAR) ? (uint32_t)(currentAngularMode | amPolar) : (uint32_t)amNone);
  }
  complexMatrixFree(&copy);
}

// ---------------------------------------------------------------------------
// Sums and differences
// ---------------------------------------------------------------------------

void addRealMatrices(const real34Matrix_t *y, const real34Matrix_t *x, real34Matrix_t *res) {
  // The sum and the difference share one detail text, so the detail line does not tell which of
  // them failed.
  matricesOperation(y, x, res, real34Add, "In function addSubRealMatrices:");
}

void subtractRealMatrices(const real34Matrix_t *y, const real34Matrix_t *x, real34Matrix_t *res) {
  matricesOperation(y, x, res, real34Subtract, "In function addSubRealMatrices:");
}

void addComplexMatrices(const complex34Matrix_t *y, const complex34Matrix_t *x, complex34Matrix_t *res) {
  matricesOperation(y, x, res, real34Add, "In function addSubComplexMatrices:");
}

void subtractComplexMatrices(const complex34Matrix_t *y, const complex34Matrix_t *x, complex34Matrix_t *res) {
  matricesOperation(y, x, res, real34Subtract, "In function addSubComplexMatrices:");
}

// ---------------------------------------------------------------------------
// Vectors
// ---------------------------------------------------------------------------

namespace {

bool registerHoldsRealMatrix(calcRegister_t regist) {
  // Checked before the header is read in the tests below: && stops there, so the data of another
  // type is never taken for a matrix header.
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
  // Unlike the 2D and 3D tests, this one accepts complex matrices too.
  return (type == dtReal34Matrix || type == dtComplex34Matrix) && isMatrixVector(*REGISTER_MATRIX_HEADER(regist));
}

// ---------------------------------------------------------------------------
// Structural operations on working matrices
// ---------------------------------------------------------------------------

void realMatrixIdentity(real34Matrix_t *matrix, uint16_t size) {
  if(!realMatrixInit(matrix, size, size)) {
    ramFullError("In function realMatrixIdentity:", "Ram full");
    return;
  }
  // The storage comes zeroed from realMatrixInit, so only the diagonal has to be written. For size
  // 3 these are the indices 0, 4 and 8.
  for(uint16_t i = 0; i < size; i++) {
    int32ToReal34(matrix->matrixElements + (size_t)i * size + i, 1);
  }
}

void copyRealMatrix(const real34Matrix_t *matrix, real34Matrix_t *res) {
  copyMatrix(matrix, res, "In function copyRealMatrix:");
}

void copyComplexMatrix(const complex34Matrix_t *matrix, complex34Matrix_t *res) {
  copyMatrix(matrix, res, "In function copyComplexMatrix:");
}

void transposeRealMatrix(real34Matrix_t *matrix, real34Matrix_t *res) {
  transposeMatrix(matrix, res, "In function transposeRealMatrix:", "Ram full, 2h", "Ram full, 1g");
}

void transposeComplexMatrix(complex34Matrix_t *matrix, complex34Matrix_t *res) {
  transposeMatrix(matrix, res, "In function transposeComplexMatrix:", "Ram full, 2j", "Ram full, 1i");
}

namespace {

// The old index that lands at new index k after inserting (removing) at p.
int32_t sourceIndex(int32_t k, int32_t p, bool removing) {
  if(removing) {
    return k < p ? k : k + 1;
  }
  return k < p ? k : (k == p ? -1 : k - 1);
}

// Rebuilds matrix as newRows x newCols with a line inserted (removed) at
// position along the rows (columns): element (i, j) of the new storage comes
// from the old one through sourceIndex, or is zero where that gives -1. The
// old storage is released; mtag is kept.
template<typename matrix_t>
void rebuildMatrix(matrix_t *matrix, uint32_t newRows, uint32_t newCols, int32_t position, bool alongRows, bool removing, const char *function) {
  using element_t = typename matrixKind<matrix_t>::element_t;
  // Both sizes must stay within 1 to 4095. A refusal is reported as a lack of memory and leaves
  // the matrix as it was, as does a failed allocation below.
  if(newRows < 1 || newRows > 4095 || newCols < 1 || newCols > 4095) {
    ramFullError(function, "Ram full");
    return;
  }
  matrix_t fresh = {};
  if(!workingInit(&fresh, (uint16_t)newRows, (uint16_t)newCols)) {
    ramFullError(function, "Ram full");
    return;
  }
  const uint32_t oldCols = matrix->header.matrixColumns;
  for(uint32_t i = 0; i < newRows; i++) {
    for(uint32_t j = 0; j < newCols; j++) {
      // Only the index along the changed direction is mapped. Inserting a column at 1 into [a b; c
      // d] gives [a 0 b; c 0 d]: the new element (1, 2) has source column 1 and comes from the old
      // index 1 * 2 + 1 = 3, which is d.
      const int32_t sourceRow = alongRows ? sourceIndex((int32_t)i, position, removing) : (int32_t)i;
      const int32_t sourceCol = alongRows ? (int32_t)j : sourceIndex((int32_t)j, position, removing);
      element_t *target = fresh.matrixElements + (size_t)i * newCols + j;
      if(sourceRow < 0 || sourceCol < 0) {
        zeroElements(target, 1);
      }
      else {
        *target = matrix->matrixElements[(size_t)sourceRow * oldCols + (uint32_t)sourceCol];
      }
    }
  }
  // matrixFree clears the sizes, so the header is saved first. It must also run before the new
  // pointer and sizes are put in, because it frees what the matrix describes at that moment.
  const matrixHeader_t kept = matrix->header;
  matrixFree(matrix);
  matrix->matrixElements = fresh.matrixElements;
  matrix->header = kept;
  matrix->header.matrixRows = newRows;
  matrix->header.matrixColumns = newCols;
}

// A zero row (column) before the 0-based line before, or after the last one
// when add.
template<typename matrix_t>
void insertLine(matrix_t *matrix, uint16_t before, bool add, bool alongRows, const char *function) {
  const uint32_t lines = alongRows ? matrix->header.matrixRows : matrix->header.matrixColumns;
  // Adding after the last line is the same as inserting at the line count. A given before must not
  // exceed that count, since a larger one would map new lines to old ones that do not exist.
  const int32_t p = add ? (int32_t)lines : before;
  rebuildMatrix(matrix, matrix->header.matrixRows + (alongRows ? 1u : 0u), matrix->header.matrixColumns + (alongRows ? 0u : 1u), p,
                alongRows, false, function);
}

// Removes the 0-based row (column) line; one that is not there is ignored.
template<typename matrix_t>
void deleteLine(matrix_t *matrix, uint16_t line, bool alongRows, const char *function) {
  // The test also protects the subtraction below: an empty matrix has no line to remove and
  // returns here. Removing the only line asks for a size of 0, which rebuildMatrix refuses, so the
  // matrix keeps it.
  if(line >= (alongRows ? matrix->header.matrixRows : matrix->header.matrixColumns)) {
    return;
  }
  rebuildMatrix(matrix, matrix->header.matrixRows - (alongRows ? 1u : 0u), matrix->header.matrixColumns - (alongRows ? 0u : 1u), line,
                alongRows, true, function);
}

}  // namespace

void insRowRealMatrix(real34Matrix_t *matrix, uint16_t beforeRowNo, bool add) {
  insertLine(matrix, beforeRowNo, add, true, "In function insRowRealMatrix:");
}

void insRowComplexMatrix(complex34Matrix_t *matrix, uint16_t beforeRowNo, bool add) {
  insertLine(matrix, beforeRowNo, add, true, "In function insRowComplexMatrix:");
}

void insColRealMatrix(real34Matrix_t *matrix, uint16_t beforeColNo, bool add) {
  insertLine(matrix, beforeColNo, add, false, "In function insColRealMatrix:");
}

void insColComplexMatrix(complex34Matrix_t *matrix, uint16_t beforeColNo, bool add) {
  insertLine(matrix, beforeColNo, add, false, "In function insColComplexMatrix:");
}

void delRowRealMatrix(real34Matrix_t *matrix, uint16_t beforeRowNo) {
  deleteLine(matrix, beforeRowNo, true, "In function delRowRealMatrix:");
}

void delRowComplexMatrix(complex34Matrix_t *matrix, uint16_t beforeRowNo) {
  deleteLine(matrix, beforeRowNo, true, "In function delRowComplexMatrix:");
}

void delColRealMatrix(real34Matrix_t *matrix, uint16_t beforeColNo) {
  deleteLine(matrix, beforeColNo, false, "In function delColRealMatrix:");
}

void delColComplexMatrix(complex34Matrix_t *matrix, uint16_t beforeColNo) {
  deleteLine(matrix, beforeColNo, false, "In function delColComplexMatrix:");
}

void convertReal34MatrixRegisterToComplex34Matrix(calcRegister_t source, complex34Matrix_t *destination) {
  real34Matrix_t view;
  // The view needs no release, since it borrows the register's elements; destination gets storage
  // that the caller must free.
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
  // The limits on rows and columns also guard the product above: 4095 * 4095 is 16769025 elements,
  // far inside 32 bits, while larger sizes are refused whatever the product came to. The extra
  // block is for the header, so that 65534 element blocks make 65535 in all, the most a 16-bit
  // count can hold.
  if(rows < 1 || cols < 1 || rows > 4095 || cols > 4095 || blocks > 65534u || !isMemoryBlockAvailable(blocks + 1u, 1, 0.0f)) {
    displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
    return false;
  }
  // An error that was pending is set aside so that lastErrorCode afterwards speaks for this
  // reallocation alone. It is put back if no new error came up; a new one takes its place.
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
  // Written only after success. The elements still hold undefined data, so callers must fill or
  // zero them before use.
  header->matrixRows = rows;
  header->matrixColumns = cols;
  return true;
}

}  // namespace

bool initMatrixRegister(calcRegister_t regist, uint16_t rows, uint16_t cols, bool complex) {
  // A pending error is refused, not set aside, so callers must clear or handle it before asking
  // for a new matrix. The register is left untouched.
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
  // The reallocation leaves the contents undefined, so each element is set to zero before the
  // register is handed back.
  const size_t count = (size_t)rows * cols;
  if(complex) {
    zeroElements(REGISTER_COMPLEX34_MATRIX_ELEMENTS(regist), count);
  }
  else {
    zeroElements(REGISTER_REAL34_MATRIX_ELEMENTS(regist), count);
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
  // Copies both parts at once. The untyped signature lets the function stand behind the pointer
  // that copyAndZeroMatrixElements receives.
  memcpy(dst, src, sizeof(complex34_t));
}

void complex34ZeroWrapper(void *dst) {
  real34Zero(&((complex34_t *)dst)->re);
  real34Zero(&((complex34_t *)dst)->im);
}

void copyAndZeroMatrixElements(const void *src, void *dst, uint16_t srcRows, uint16_t srcCols, uint16_t dstRows, uint16_t dstCols,
                               size_t elementSize, void (*copyFunc)(const void *, void *), void (*zeroFunc)(void *), bool keepRect) {
  // Byte pointers are used because the element type is unknown here: every offset is an element
  // index times elementSize. Source and target must not overlap, as the target is written while
  // the source is still being read.
  const uint8_t *source = (const uint8_t *)src;
  uint8_t *target = (uint8_t *)dst;
  const size_t dstCount = (size_t)dstRows * dstCols;
  // Without keepRect the elements keep their order, not their places: [a b; c d] resized to 2 x 3
  // becomes [a b c; d 0 0]. When the target is smaller, the last elements are dropped.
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
      // With keepRect each element stays at its row and column: [a b; c d] resized to 2 x 3
      // becomes [a b 0; c d 0]. Note the two strides, srcCols for reading and dstCols for writing.
      if(i < srcRows && j < srcCols) {
        copyFunc(source + ((size_t)i * srcCols + j) * elementSize, element);
      }
      else {
        zeroFunc(element);
      }
    }
  }
}

namespace {

// Redimensions the matrix in regist through a working copy of it.
template<typename matrix_t>
bool redimThroughCopy(calcRegister_t regist, uint16_t rows, uint16_t cols, bool keepPlaces) {
  using element_t = typename matrixKind<matrix_t>::element_t;
  matrix_t copy = {};
  // The elements have to be saved first because the reallocation does not keep them. If the copy
  // fails, the error has been raised and the register is still unchanged.
  registerToMatrix(regist, &copy);
  if(copy.matrixElements == nullptr) {
    return false;
  }
  // The old sizes come from the copy, as the register header is rewritten by the reallocation.
  const uint16_t oldRows = (uint16_t)copy.header.matrixRows;
  const uint16_t oldCols = (uint16_t)copy.header.matrixColumns;
  const bool done = reallocateMatrixRegister(regist, rows, cols, matrixKind<matrix_t>::dataType == dtComplex34Matrix);
  if(done) {
    copyAndZeroMatrixElements(copy.matrixElements, (element_t *)(REGISTER_DATA(regist) + 1), oldRows, oldCols, rows, cols, sizeof(element_t),
                              matrixKind<matrix_t>::copy, matrixKind<matrix_t>::zero, keepPlaces);
  }
  // Released on both paths, whether or not the register could be resized.
  matrixFree(&copy);
  return done;
}

}  // namespace

bool redimMatrixRegister(calcRegister_t regist, uint16_t rows, uint16_t cols, uint16_t dimMode) {
  if(regist == INVALID_VARIABLE) {
    return false;
  }
  const uint32_t type = getRegisterDataType(regist);
  if(type == dtComplex34Matrix) {
    // Only ITM_M_DIM_GR keeps the elements at their row and column; any other mode keeps them in
    // storage order.
    return redimThroughCopy<complex34Matrix_t>(regist, rows, cols, dimMode == ITM_M_DIM_GR);
  }
  if(type == dtReal34Matrix) {
    return redimThroughCopy<real34Matrix_t>(regist, rows, cols, dimMode == ITM_M_DIM_GR);
  }
  // A register that holds no matrix has nothing to preserve and becomes a zero real matrix. This
  // path refuses to run while an error is pending, unlike the two above.
  return initMatrixRegister(regist, rows, cols, false);
}

calcRegister_t allocateNamedMatrix(const char *name, uint16_t rows, uint16_t cols) {
  // An existing variable of that name is reused. If it holds a matrix, its elements are kept in
  // storage order and its real or complex type remains; other contents are replaced by a zero real
  // matrix.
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
  // Checked here because one more row would pass the limit of 4095 and be refused anyway, after a
  // needless copy of the whole matrix.
  if(header.matrixRows >= 4095) {
    displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
    return false;
  }
  // With the column count unchanged, storage order and position agree, so ITM_M_DIM moves nothing.
  // A 2 x 3 matrix keeps its elements 0 to 5, and 6 to 8 become the new zero row.
  return redimMatrixRegister(regist, (uint16_t)(header.matrixRows + 1), (uint16_t)header.matrixColumns, ITM_M_DIM);
}

void afterFailedMatrixComputation(void) {
  // Does nothing unless an error is pending, so it can follow a computation whether or not that
  // succeeded. Otherwise a message set on the way is withdrawn, and a program in the waiting state
  // is stopped; other run states are left alone.
  if(lastErrorCode != ERROR_NONE) {
    temporaryInformation = TI_NO_INFO;
    if(programRunStop == PGM_WAITING) {
      programRunStop = PGM_STOPPED;
    }
  }
}
