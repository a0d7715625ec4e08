// Matrix values outside registers: working matrices in calculator memory,
// views on matrix registers, copies between the two, and the element-wise
// sum and difference of two matrices.
//
// Rules of this file
//  1. A working matrix (made by realMatrixInit or complexMatrixInit) owns
//     rows x columns x 4 (real) or x 8 (complex) blocks of calculator memory
//     and is given back by the function that made it, with realMatrixFree or
//     complexMatrixFree. A linked matrix (linkTo...MatrixRegister) points
//     into its register and is never freed.
//  2. An empty matrix has no elements (matrixElements null) and 0 rows and
//     0 columns; the functions here answer it for a size mismatch or a lack
//     of memory.
//  3. The sums and differences run in register form: real34 arithmetic in
//     ctxtReal34, element by element in row-major order, without rounding to
//     the significant-digits setting.
#pragma once

#include "core/decimalLayer.h"
#include "core/typeDefinitions.h"

#include <cstddef>
#include <cstdint>

typedef struct {
  matrixHeader_t header;
  real34_t      *matrixElements;   // rows x columns, row-major
} real34Matrix_t;

typedef struct {
  matrixHeader_t header;
  complex34_t   *matrixElements;   // rows x columns, row-major
} complex34Matrix_t;

typedef union {
  matrixHeader_t    header;
  real34Matrix_t    real34Matrix;
  complex34Matrix_t complex34Matrix;
} any34Matrix_t;

// ---------------------------------------------------------------------------
// Working matrices
// ---------------------------------------------------------------------------

// Makes matrix a working matrix of rows x cols elements, every element +0;
// the mtag bits stay as they were. Answers false when calculator memory
// cannot give the blocks: matrix is then empty and "In function
// realMatrixInit:" / "Ram full" go to standard output; no error is raised
// here (callers raise ERROR_RAM_FULL).
bool            realMatrixInit(real34Matrix_t *matrix, uint16_t rows, uint16_t cols);
bool            complexMatrixInit(complex34Matrix_t *matrix, uint16_t rows, uint16_t cols);
// Gives the elements of a working matrix back (nothing for an empty one)
// and makes it empty; answers matrix.
real34Matrix_t    *realMatrixFree(real34Matrix_t *matrix);
complex34Matrix_t *complexMatrixFree(complex34Matrix_t *matrix);

// Vectors: a real matrix of 1 x 2 or 2 x 1 (2D), 1 x 3 or 3 x 1 (3D).
#define isMatrix2dVector(h)  (((h).matrixRows == 1 && (h).matrixColumns == 2) || ((h).matrixRows == 2 && (h).matrixColumns == 1))
#define isMatrix3dVector(h)  (((h).matrixRows == 1 && (h).matrixColumns == 3) || ((h).matrixRows == 3 && (h).matrixColumns == 1))
#define isMatrixVector(h)    ((h).matrixRows == 1 || (h).matrixColumns == 1)
#define REGISTER_REAL34_MATRIX_ELEMENTS(r)    ((real34_t *)(REGISTER_DATA(r) + 1))
#define REGISTER_COMPLEX34_MATRIX_ELEMENTS(r) ((complex34_t *)(REGISTER_DATA(r) + 1))
#define REAL34_MATRIX_ELEMENTS_AFTER_MATRIX_HEADER(p)    ((real34_t *)((matrixHeader_t *)(p) + 1))
#define COMPLEX34_MATRIX_ELEMENTS_AFTER_MATRIX_HEADER(p) ((complex34_t *)((matrixHeader_t *)(p) + 1))
bool isRegisterMatrix2dVector(calcRegister_t regist);
bool isRegisterMatrix3dVector(calcRegister_t regist);
bool isRegisterMatrixVector(calcRegister_t regist);

// size x size working matrix with ones on the diagonal. Lack of memory:
// ERROR_RAM_FULL, detail "Ram full", matrix empty.
void realMatrixIdentity(real34Matrix_t *matrix, uint16_t size);
// res := a new working copy of matrix (what res held is not released).
// Lack of memory: ERROR_RAM_FULL, detail "Ram full", res empty.
void copyRealMatrix(const real34Matrix_t *matrix, real34Matrix_t *res);
void copyComplexMatrix(const complex34Matrix_t *matrix, complex34Matrix_t *res);
// res := the transpose of matrix. res may be matrix: the elements are then
// rearranged in the matrix's own storage (a linked view may be passed) and
// rows and columns swapped in its header, mtag kept; lack of memory for the
// temporary copy leaves matrix unchanged (details "Ram full" and
// "Ram full, 2h" / "Ram full, 2j"). Otherwise res becomes a new working
// matrix (lack of memory: "Ram full, 1g" / "Ram full, 1i", res empty).
void transposeRealMatrix(real34Matrix_t *matrix, real34Matrix_t *res);
void transposeComplexMatrix(complex34Matrix_t *matrix, complex34Matrix_t *res);
// One zero row (column) inserted before row (column) beforeNo, 0-based, or
// appended after the last when add is true; one removed. The matrix takes
// new storage; lack of memory (or a dimension that would leave 1..4095)
// raises ERROR_RAM_FULL and leaves it unchanged. mtag is kept.
void insRowRealMatrix(real34Matrix_t *matrix, uint16_t beforeRowNo, bool add);
void insRowComplexMatrix(complex34Matrix_t *matrix, uint16_t beforeRowNo, bool add);
void insColRealMatrix(real34Matrix_t *matrix, uint16_t beforeColNo, bool add);
void insColComplexMatrix(complex34Matrix_t *matrix, uint16_t beforeColNo, bool add);
void delRowRealMatrix(real34Matrix_t *matrix, uint16_t beforeRowNo);
void delRowComplexMatrix(complex34Matrix_t *matrix, uint16_t beforeRowNo);
void delColRealMatrix(real34Matrix_t *matrix, uint16_t beforeColNo);
void delColComplexMatrix(complex34Matrix_t *matrix, uint16_t beforeColNo);

// ---------------------------------------------------------------------------
// Matrix registers
// ---------------------------------------------------------------------------

// regist becomes a zero rows x cols real (complex) matrix, tag amNone.
// false: regist is INVALID_VARIABLE, an error was pending, or the size does
// not fit the register or the memory (ERROR_RAM_FULL, register unchanged).
bool initMatrixRegister(calcRegister_t regist, uint16_t rows, uint16_t cols, bool complex);
// regist gets rows x cols of its element type; dimMode ITM_M_DIM keeps the
// elements in storage order, ITM_M_DIM_GR at their row and column; new
// elements are zero; a register without a matrix becomes a zero real
// matrix. false (ERROR_RAM_FULL raised, register unchanged) when memory is short.
bool redimMatrixRegister(calcRegister_t regist, uint16_t rows, uint16_t cols, uint16_t dimMode);
// The named variable name (created as a real zero when missing) as a
// rows x cols real matrix, elements kept in storage order; its register
// number, or INVALID_VARIABLE.
calcRegister_t allocateNamedMatrix(const char *name, uint16_t rows, uint16_t cols);
// One zero row appended below the last; false without a matrix or memory.
bool appendRowAtMatrixRegister(calcRegister_t regist);
// Element copy and zero callbacks for copyAndZeroMatrixElements.
void real34CopyWrapper(const void *src, void *dst);
void real34ZeroWrapper(void *dst);
void complex34CopyWrapper(const void *src, void *dst);
void complex34ZeroWrapper(void *dst);
// dst (dstRows x dstCols) from src (srcRows x srcCols): in storage order
// (keepRect false) or each element at its row and column (keepRect true);
// every other element of dst zero.
void copyAndZeroMatrixElements(const void *src, void *dst, uint16_t srcRows, uint16_t srcCols, uint16_t dstRows, uint16_t dstCols,
                               size_t elementSize, void (*copyFunc)(const void *, void *), void (*zeroFunc)(void *), bool keepRect);

// ---------------------------------------------------------------------------
// Views on registers
// ---------------------------------------------------------------------------

// linkedMatrix gets the rows and columns of the matrix register regist and
// points at its elements: writing an element through it changes the
// register. For a vector (1x2, 2x1, 1x3, 3x1) in X, Y, Z or T, mtag takes
// the register's tag (angular mode and amPolar).
void linkToRealMatrixRegister(calcRegister_t regist, real34Matrix_t *linkedMatrix);
void linkToComplexMatrixRegister(calcRegister_t regist, complex34Matrix_t *linkedMatrix);

// ---------------------------------------------------------------------------
// Copies between registers and working matrices
// ---------------------------------------------------------------------------

// A working copy of the matrix register regist. When memory is short
// ERROR_RAM_FULL is raised (message on Z, register X) and matrix is empty.
void convertReal34MatrixRegisterToReal34Matrix(calcRegister_t regist, real34Matrix_t *matrix);
void convertComplex34MatrixRegisterToComplex34Matrix(calcRegister_t regist, complex34Matrix_t *matrix);
// Makes regist a matrix register (tag amNone) holding a copy of matrix;
// copies nothing when the reallocation raised ERROR_RAM_FULL. matrix is not
// changed (its owner releases it).
void convertReal34MatrixToReal34MatrixRegister(const real34Matrix_t *matrix, calcRegister_t regist);
void convertComplex34MatrixToComplex34MatrixRegister(const complex34Matrix_t *matrix, calcRegister_t regist);
// destination becomes a complex working matrix of the size of source, real
// parts the elements of source, imaginary parts +0. When memory is short
// ERROR_RAM_FULL is raised and destination is empty.
void convertReal34MatrixToComplex34Matrix(const real34Matrix_t *source, complex34Matrix_t *destination);
// The same from a linked view of the real matrix register source.
void convertReal34MatrixRegisterToComplex34Matrix(calcRegister_t source, complex34Matrix_t *destination);
// The real matrix register source as a complex matrix register destination
// (they may be the same register): tag currentAngularMode | amPolar when
// FLAG_POLAR is set, else amNone. ERROR_RAM_FULL when memory is short, with
// destination unchanged.
void convertReal34MatrixRegisterToComplex34MatrixRegister(calcRegister_t source, calcRegister_t destination);

// ---------------------------------------------------------------------------
// Sums and differences
// ---------------------------------------------------------------------------

// res := y + x (y - x) element by element, when y and x have the same rows
// and columns. res may be y or x (written in place); otherwise it is made a
// working matrix of that size first (lack of memory: ERROR_RAM_FULL, the
// detail "In function addSubRealMatrices:" / "Ram full", res empty). When
// the sizes differ res is made empty without releasing what it held: a
// caller that passes its own working matrix keeps its reference to release.
void addRealMatrices(const real34Matrix_t *y, const real34Matrix_t *x, real34Matrix_t *res);
void subtractRealMatrices(const real34Matrix_t *y, const real34Matrix_t *x, real34Matrix_t *res);
// The same on both parts of complex elements; detail "In function
// addSubComplexMatrices:".
void addComplexMatrices(const complex34Matrix_t *y, const complex34Matrix_t *x, complex34Matrix_t *res);
void subtractComplexMatrices(const complex34Matrix_t *y, const complex34Matrix_t *x, complex34Matrix_t *res);

// After a long matrix computation that ended with an error (EXIT pressed,
// memory short): the progress information goes, and a program waiting for
// input counts as stopped. Nothing happens when no error is pending.
void afterFailedMatrixComputation(void);

// Element k of a real or complex matrix as a complex pair z[0] + i z[1]
// (a real element with z[1] = 0), and back (a real matrix takes z[0]), so
// that one template serves both kinds of matrix.
inline void readMatrixElement(const real34Matrix_t *m, size_t k, real_t *z) {
  real34ToReal(m->matrixElements + k, z);
  realZero(z + 1);
}

inline void readMatrixElement(const complex34Matrix_t *m, size_t k, real_t *z) {
  real34ToReal(&m->matrixElements[k].re, z);
  real34ToReal(&m->matrixElements[k].im, z + 1);
}

inline void writeMatrixElement(real34Matrix_t *m, size_t k, const real_t *z) {
  realToReal34(z, m->matrixElements + k);
}

inline void writeMatrixElement(complex34Matrix_t *m, size_t k, const real_t *z) {
  realToReal34(z, &m->matrixElements[k].re);
  realToReal34(z + 1, &m->matrixElements[k].im);
}
