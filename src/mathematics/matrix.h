// Matrices as the core sees them: the INDEX register, and the element-wise
// running of an item's variant over the elements of matrices in X and Y.
#pragma once

#include "core/typeDefinitions.h"

typedef void (*elementFunction_t)(void);

extern calcRegister_t matrixIndex;  // register named by INDEX, INVALID_VARIABLE none

// Whether an INDEX is in force on a register holding a matrix.
bool isMatrixIndexed(void);
// recallStatsMatrix and saveStatsMatrix: see matrixCreation.h.
#include "mathematics/matrixCreation.h"

// X holds a real (complex) matrix: each element in turn is put into X as a
// real34 (complex34), the variant runs, its result is collected; X becomes
// the matrix of results, complex from the first complex result on.
void elementwiseRema(elementFunction_t f);
void elementwiseCxma(elementFunction_t f);
// Y and X: matrix or number, as the name says (Y's kind first); matrices of
// different sizes raise ERROR_MATRIX_MISMATCH. Y keeps its value.
// Every run polls the progress before each element (core/progress.h): EXIT
// stops it with ERROR_SOLVER_ABORT and X as it was.
void elementwiseRemaRema(elementFunction_t f);
void elementwiseCxmaRema(elementFunction_t f);
void elementwiseCplxRema(elementFunction_t f);
void elementwiseRealRema(elementFunction_t f);
void elementwiseRemaCxma(elementFunction_t f);
void elementwiseCxmaCxma(elementFunction_t f);
void elementwiseCplxCxma(elementFunction_t f);
void elementwiseRemaReal(elementFunction_t f);
void elementwiseRemaCplx(elementFunction_t f);
void elementwiseCxmaCplx(elementFunction_t f);
