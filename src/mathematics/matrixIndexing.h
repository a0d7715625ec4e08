// The indexed matrix: registers I and J as the row and column of its
// current element, the element, sub-matrix and exchange items that work
// through them, the index steps with their wrap and grow rule, and the
// readers of dimension arguments.
//
// Rules of this file
//  1. I and J are plain registers of any type, read as whole numbers; every
//     value outside 0..4096 reads as the nearest of those two, so a value
//     beyond the limits of any matrix never wraps into one (65537 is not 1).
//  2. Items reach the indexed matrix only through callByIndexedMatrix, which
//     checks the register and the element first and hands the handlers a
//     working copy; the register is written only when a handler asks.
#pragma once

#include "core/decimalLayer.h"
#include "core/typeDefinitions.h"
#include "mathematics/matrixServices.h"

#include <cstdint>

// Register reg as a whole number (a long integer, a real truncated toward
// zero, any other type 0), limited to 0..4096; less 1 when asArrayPointer.
int16_t getRegisterAsInt(bool asArrayPointer, calcRegister_t reg);
// Stores toStore (plus 1 when asArrayPointer) into reg as a long integer.
void    setRegisterAsInt(bool asArrayPointer, int16_t toStore, calcRegister_t reg);
int16_t getIRegisterAsInt(bool asArrayPointer);
int16_t getJRegisterAsInt(bool asArrayPointer);
void    setIRegisterAsInt(bool asArrayPointer, int16_t toStore);
void    setJRegisterAsInt(bool asArrayPointer, int16_t toStore);

// The wrap and grow rule on I and J for a rows x cols matrix; sets and
// clears FLAG_WRAPEDG and FLAG_WRAPEND. true when the cursor has passed the
// last row in grow mode: the caller appends a zero row.
bool wrapIJ(uint16_t rows, uint16_t cols);
// Index steps for callByIndexedMatrix; true when the matrix was changed.
bool incIReal(real34Matrix_t *matrix);
bool decIReal(real34Matrix_t *matrix);
bool incJReal(real34Matrix_t *matrix);
bool decJReal(real34Matrix_t *matrix);
bool incIComplex(complex34Matrix_t *matrix);
bool decIComplex(complex34Matrix_t *matrix);
bool incJComplex(complex34Matrix_t *matrix);
bool decJComplex(complex34Matrix_t *matrix);

// Readers of arguments. Dimensions: whole numbers 1..4095, columns from X
// (reg X) and rows from Y.
bool getSingleDimension(calcRegister_t reg, uint32_t *d);
bool getDimensionArg(uint32_t *rows, uint32_t *cols);
// A long integer, or a real truncated toward zero, at 39 digits.
bool getArg(calcRegister_t regist, real_t *arg);
// Rows and columns of the matrix in regist; funcName heads the detail.
bool getMatrixDims(calcRegister_t regist, const char *funcName, uint16_t *rows, uint16_t *cols);

typedef bool (*realMatrixHandler_t)(real34Matrix_t *matrix);
typedef bool (*complexMatrixHandler_t)(complex34Matrix_t *matrix);
// Runs the handler of the indexed matrix's type on a working copy of it
// once the register and element (I, J) are checked; writes the copy back
// when the handler answers true.
void callByIndexedMatrix(realMatrixHandler_t real_f, complexMatrixHandler_t complex_f);

// Handlers of the element items.
bool storeElementReal(real34Matrix_t *matrix);
bool storeElementComplex(complex34Matrix_t *matrix);
bool recallElementReal(real34Matrix_t *matrix);
bool recallElementComplex(complex34Matrix_t *matrix);
bool storeIjReal(real34Matrix_t *matrix);
bool storeIjComplex(complex34Matrix_t *matrix);
bool getMatrixReal(real34Matrix_t *matrix);
bool getMatrixComplex(complex34Matrix_t *matrix);
bool putMatrixReal(real34Matrix_t *matrix);
bool putMatrixComplex(complex34Matrix_t *matrix);
bool swapRowsReal(real34Matrix_t *matrix);
bool swapColumnsReal(real34Matrix_t *matrix);
bool swapRowsComplex(complex34Matrix_t *matrix);
bool swapColumnsComplex(complex34Matrix_t *matrix);

void fnIndexMatrix(uint16_t regist);
void fnStoreElement(uint16_t unusedButMandatoryParameter);
void fnStoreElementPlus(uint16_t unusedButMandatoryParameter);
void fnRecallElement(uint16_t unusedButMandatoryParameter);
void fnRecallElementPlus(uint16_t unusedButMandatoryParameter);
void fnStoreIJ(uint16_t unusedButMandatoryParameter);
void fnRecallIJ(uint16_t unusedButMandatoryParameter);
void fnGetMatrix(uint16_t unusedButMandatoryParameter);
void fnPutMatrix(uint16_t unusedButMandatoryParameter);
void fnSwapRows(uint16_t unusedButMandatoryParameter);
void fnSwapColumns(uint16_t unusedButMandatoryParameter);
void fnRecallVElement(uint16_t elementNo);
void fnStoreVElement(uint16_t elementNo);
// V->R r: the elements of the matrix in X into r, r+1, ... (the matrix stays in X).
void fnRecallVector(uint16_t regist);
// R->V r: r, r+1, ... into the elements of the matrix in X.
void fnStoreVector(uint16_t regist);
void fnIncDecI(uint16_t mode);
void fnIncDecJ(uint16_t mode);
void fnSetGrowMode(uint16_t growFlag);
