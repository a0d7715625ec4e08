/*
 * Solves a x = b at three levels: on complex working arrays, on working matrices, and on the named
 * matrices Mat_A, Mat_B and Mat_X. The top level links or converts the registers and chooses the
 * real or complex route. Both routes run through one template, which copies the elements into
 * complex arrays, calls the array solver and builds a new matrix from the solution. The levels
 * report failure to each other through the shared lastErrorCode, so it has to be read after each
 * step, before the next one can change it.
 */
#include "mathematics/linearSystems.h"

#include "core/defines.h"
#include "core/error.h"
#include "core/glyphNames.h"
#include "core/memory.h"
#include "core/namedVariables.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/typeNames.h"
#include "mathematics/matrixInverse.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr size_t COMPLEX_BLOCKS = 2 * TO_BLOCKS(sizeof(real_t));

}  // namespace

void cpxLinearEqn(const real_t *a, const real_t *b, real_t *r, uint16_t size, realContext_t *realContext) {
  // The solve answers false for a lack of memory too; an error raised
  // before this solve must not pass for either.
  const uint8_t pending = lastErrorCode;
  // The header promises that an error pending on entry outlives a successful solve, hence the copy
  // in pending and its return below.
  lastErrorCode = ERROR_NONE;
  const bool solved = solveCpxSystems(a, size, b, 1, r, realContext, "In function cpxLinearEqn:");
  if(solved) {
    if(pending != ERROR_NONE) {
      lastErrorCode = pending;
    }
  }
  else if(lastErrorCode != ERROR_RAM_FULL && pending != ERROR_RAM_FULL) {
    // Reached only when neither this solve nor the pending code speaks of memory, so a failed
    // solve can only mean a singular a.
    displayCalcErrorMessage(ERROR_SINGULAR_MATRIX, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function cpxLinearEqn:", "attempt to invert a singular matrix", nullptr, nullptr);
  }
  else {
    // Needed when the pending code was ERROR_RAM_FULL: it was cleared before the solve and has to
    // be set again. If the solve itself ran out of memory, this changes nothing.
    lastErrorCode = ERROR_RAM_FULL;
  }
}

namespace {

// The overloads on the matrix type let the template below serve both the real and the complex
// case.
bool makeMatrix(real34Matrix_t *m, uint16_t rows, uint16_t cols) { return realMatrixInit(m, rows, cols); }
bool makeMatrix(complex34Matrix_t *m, uint16_t rows, uint16_t cols) { return complexMatrixInit(m, rows, cols); }

// Marks r as having no result, which storeSolution tests for. When r is a or b it is skipped,
// since clearing the header would lose the caller's input. The old element pointer is overwritten,
// not freed, so r must not be the sole holder of an array on entry.
template<typename matrix_t>
void leaveEmpty(const matrix_t *a, const matrix_t *b, matrix_t *r) {
  if(r != a && r != b) {
    r->matrixElements = nullptr;
    r->header.matrixRows = r->header.matrixColumns = 0;
  }
}

struct linearEqnTags {
  const char *function;
  const char *aTag;       // no room for a's array
  const char *bTag;       // for b's array
  const char *solutionTag;
  const char *resultTag;  // for r
};

// Shapes are checked before memory is taken, and the arrays are released in the reverse order of
// their allocation. Real matrices use complex arrays as well, so there is just one solver to
// maintain.
template<typename matrix_t>
void matrixLinearEqn(matrix_t *a, matrix_t *b, matrix_t *r, const linearEqnTags &tags) {
  const uint16_t n = (uint16_t)a->header.matrixRows;
  if(a->header.matrixRows != a->header.matrixColumns) {
    displayCalcErrorMessage(ERROR_MATRIX_MISMATCH, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "not a square matrix (%d" STD_CROSS "%d)", (int)a->header.matrixRows, (int)a->header.matrixColumns);
    moreInfoOnError(tags.function, errorMessage, nullptr, nullptr);
    leaveEmpty(a, b, r);
    return;
  }
  // With a known to be square, n stands for both its dimensions. A 1 x 3 row vector against a 3 x
  // 3 matrix is refused here, because its row count 1 differs from 3.
  if(b->header.matrixRows != n || b->header.matrixColumns != 1) {
    displayCalcErrorMessage(ERROR_MATRIX_MISMATCH, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "not a column vector or size mismatch (%d" STD_CROSS "%d)", (int)b->header.matrixRows,
             (int)b->header.matrixColumns);
    moreInfoOnError(tags.function, errorMessage, nullptr, nullptr);
    leaveEmpty(a, b, r);
    return;
  }
  // The casts make the products size_t instead of int. At 30 blocks per element, n = 3 gives 9 *
  // 30 = 270 blocks for a and 3 * 30 = 90 for each vector. The same counts must be handed back
  // when freeing.
  const size_t aBlocks = (size_t)n * n * COMPLEX_BLOCKS, vectorBlocks = (size_t)n * COMPLEX_BLOCKS;
  real_t *aArray = (real_t *)allocPelmoBlocks(aBlocks);
  if(aArray == nullptr) {
    ramFullError(tags.function, tags.aTag);
    leaveEmpty(a, b, r);
    return;
  }
  real_t *bArray = (real_t *)allocPelmoBlocks(vectorBlocks);
  if(bArray == nullptr) {
    freePelmoBlocks(aArray, aBlocks);
    ramFullError(tags.function, tags.bTag);
    leaveEmpty(a, b, r);
    return;
  }
  // The solution needs an array of its own because cpxLinearEqn does not allow r to overlap b.
  real_t *solution = (real_t *)allocPelmoBlocks(vectorBlocks);
  if(solution == nullptr) {
    freePelmoBlocks(bArray, vectorBlocks);
    freePelmoBlocks(aArray, aBlocks);
    ramFullError(tags.function, tags.solutionTag);
    leaveEmpty(a, b, r);
    return;
  }
  // Element k takes two consecutive real_t, hence 2 * k: in a 3 x 3 matrix, row 1, column 0 is k =
  // 3 and starts at aArray + 6.
  for(size_t k = 0; k < (size_t)n * n; k++) {
    readMatrixElement(a, k, aArray + 2 * k);
  }
  for(size_t k = 0; k < n; k++) {
    readMatrixElement(b, k, bArray + 2 * k);
  }
  cpxLinearEqn(aArray, bArray, solution, n, &ctxtReal51);
  // cpxLinearEqn returns nothing, so the error code is the one sign of failure. It puts an earlier
  // pending error back, so such an error also ends here without a result.
  if(lastErrorCode != ERROR_NONE) {
    leaveEmpty(a, b, r);
  }
  else {
    // The solution waits in its working array until here, so r may be a or
    // b: the view is then pointed at the new matrix.
    matrix_t result = {};
    // The result matrix is allocated only after a successful solve, so a singular a leaves nothing
    // extra to free.
    if(!makeMatrix(&result, n, 1)) {
      ramFullError(tags.function, tags.resultTag);
      leaveEmpty(a, b, r);
    }
    else {
      for(size_t k = 0; k < n; k++) {
        writeMatrixElement(&result, k, solution + 2 * k);
      }
      *r = result;
    }
  }
  // Success, a failed solve and a failed result allocation all meet here, so the three arrays are
  // released once for each of them.
  freePelmoBlocks(solution, vectorBlocks);
  freePelmoBlocks(bArray, vectorBlocks);
  freePelmoBlocks(aArray, aBlocks);
}

}  // namespace

void real_matrix_linear_eqn(real34Matrix_t *a, real34Matrix_t *b, real34Matrix_t *r) {
  matrixLinearEqn(a, b, r, {"In function real_matrix_linear_eqn:", "Ram full, 4aj", "Ram full, 3ai", "Ram full, 2ah", "Ram full, 1ag"});
}

void complex_matrix_linear_eqn(complex34Matrix_t *a, complex34Matrix_t *b, complex34Matrix_t *r) {
  matrixLinearEqn(a, b, r, {"In function complex_matrix_linear_eqn:", "Ram full, 4an", "Ram full, 3am", "Ram full, 2al", "Ram full, 1ak"});
}

namespace {

void store(real34Matrix_t *x, calcRegister_t regist) { convertReal34MatrixToReal34MatrixRegister(x, regist); }
void store(complex34Matrix_t *x, calcRegister_t regist) { convertComplex34MatrixToComplex34MatrixRegister(x, regist); }
void release(real34Matrix_t *x) { realMatrixFree(x); }
void release(complex34Matrix_t *x) { complexMatrixFree(x); }

// Stores x only when the solve produced something, which keeps the old Mat_X after an error. x
// owns its array, so it is released, but only after the store has read it.
template<typename matrix_t>
void storeSolution(matrix_t *x, calcRegister_t matX) {
  if(lastErrorCode == ERROR_NONE && x->matrixElements != nullptr) {
    store(x, matX);
    release(x);
  }
}

}  // namespace

// Mat_X must already exist, although its former content and type are not looked at.
bool solveLinearEquationVariables(void) {
  const calcRegister_t matA = findNamedVariable("Mat_A"), matB = findNamedVariable("Mat_B"), matX = findNamedVariable("Mat_X");
  if(matA == INVALID_VARIABLE || matB == INVALID_VARIABLE || matX == INVALID_VARIABLE) {
    displayCalcErrorMessage(ERROR_UNDEF_SOURCE_VAR, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function solveLinearEquationVariables:", "At least one of Mat_A, Mat_B or Mat_X is missing", nullptr, nullptr);
    return false;
  }
  const uint32_t typeA = getRegisterDataType(matA), typeB = getRegisterDataType(matB);
  const bool matrixA = typeA == dtReal34Matrix || typeA == dtComplex34Matrix, matrixB = typeB == dtReal34Matrix || typeB == dtComplex34Matrix;
  if(!matrixA || !matrixB) {
    displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
    // One culprit is named: Mat_A if it is not a matrix, even when Mat_B is not one either.
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "%s is %s, not a matrix", matrixA ? "Mat_B" : "Mat_A",
             getRegisterDataTypeName(matrixA ? matB : matA, true, false));
    moreInfoOnError("In function solveLinearEquationVariables:", errorMessage, nullptr, nullptr);
    return false;
  }
  if(typeA == dtReal34Matrix && typeB == dtReal34Matrix) {
    real34Matrix_t a, b, x = {};
    linkToRealMatrixRegister(matA, &a);
    linkToRealMatrixRegister(matB, &b);
    real_matrix_linear_eqn(&a, &b, &x);
    storeSolution(&x, matX);
  }
  else {
    // The real one of the two as a complex working copy.
    complex34Matrix_t a = {}, b = {}, x = {}, copy = {};
    // At most one operand is real in this branch, so one copy is enough. a or b then shares the
    // array of copy, which is why copy alone is freed at the end.
    if(typeA == dtReal34Matrix) {
      convertReal34MatrixRegisterToComplex34Matrix(matA, &copy);
      a = copy;
    }
    else {
      linkToComplexMatrixRegister(matA, &a);
    }
    if(typeB == dtReal34Matrix) {
      convertReal34MatrixRegisterToComplex34Matrix(matB, &copy);
      b = copy;
    }
    else {
      linkToComplexMatrixRegister(matB, &b);
    }
    // A conversion to complex may have failed, and its operand must not reach the solver then.
    if(lastErrorCode == ERROR_NONE) {
      complex_matrix_linear_eqn(&a, &b, &x);
      storeSolution(&x, matX);
    }
    complexMatrixFree(&copy);
  }
  if(lastErrorCode != ERROR_NONE) {
    return false;
  }
  // The stack is touched only after the solution is in Mat_X, so a failed solve does not lift it,
  // while a failed lift still leaves the solution in Mat_X.
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return false;
  }
  // Copies from the variable, because the working matrix x has already been released.
  copySourceRegisterToDestRegister(matX, REGISTER_X);
  return lastErrorCode == ERROR_NONE;
}
