/*
 * Creates zero and identity matrices, redimensions, measures and transposes existing ones, and
 * saves and restores the STATS matrix around an undo. The items that take dimensions get them from
 * getDimensionArg and stop when it fails, before any register is changed here. Stack results are
 * written after the needed header has been copied, because drops and lifts move the registers.
 * saveStatsMatrix and recallStatsMatrix are a pair that communicates through
 * TEMP_REGISTER_2_SAVED_STATS.
 */
#include "mathematics/matrixCreation.h"

#include "core/adjustResult.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/items.h"
#include "core/longIntegerRegisters.h"
#include "core/namedVariables.h"
#include "core/registers.h"
#include "core/stack.h"
#include "mathematics/matrixIndexing.h"
#include "mathematics/matrixServices.h"

#include <cstdio>

namespace {

// M.NEW and M.IDENT: a zero (identity) rows x cols matrix replaces Y and X.
void newMatrix(bool identity) {
  uint32_t rows, cols;
  // The dimensions are read before X is saved and overwritten, since they come from the stack.
  if(!getDimensionArg(&rows, &cols)) {
    return;
  }
  if(!saveLastX()) {
    return;
  }
  // The new matrix overwrites X here; Y is left to the adjustResult call at the end.
  if(!initMatrixRegister(REGISTER_X, (uint16_t)rows, (uint16_t)cols, false)) {
    displayCalcErrorMessage(ERROR_NOT_ENOUGH_MEMORY_FOR_NEW_MATRIX, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH,
             identity ? "Not enough memory for a %u" STD_CROSS "%u identity matrix" : "Not enough memory for a %u" STD_CROSS "%u matrix",
             (unsigned)rows, (unsigned)cols);
    moreInfoOnError(identity ? "In function fnMatrixIdentity:" : "In function fnNewMatrix:", errorMessage, nullptr, nullptr);
    return;
  }
  if(identity) {
    real34_t *elements = REGISTER_REAL34_MATRIX_ELEMENTS(REGISTER_X);
    // The diagonal ends at the shorter side, so a non-square identity works too: 2 rows by 3
    // columns gets ones at positions 0 and 4. The other elements keep the zeros from
    // initMatrixRegister.
    const uint32_t diagonal = rows < cols ? rows : cols;
    for(uint32_t k = 0; k < diagonal; k++) {
      int32ToReal34(elements + (size_t)k * cols + k, 1);
    }
  }
  setSystemFlag(FLAG_ASLIFT);
  adjustResult(REGISTER_X, true, false, REGISTER_X, -1, -1);
}

void notAMatrix(calcRegister_t regist, const char *function) {
  dataTypeNumberError(function, regist, "is not a matrix.");
}

}  // namespace

void fnNewMatrix(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  newMatrix(false);
}

void fnMatrixIdentity(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  newMatrix(true);
}

// Shared by both dimension items; dimMode is passed through and tells redimMatrixRegister which of
// the two is running.
void _SetMatrixDimensions(calcRegister_t regist, uint16_t dimMode) {
  uint32_t rows, cols;
  if(!getDimensionArg(&rows, &cols)) {
    return;
  }
  if(!redimMatrixRegister(regist, (uint16_t)rows, (uint16_t)cols, dimMode)) {
    displayCalcErrorMessage(ERROR_NOT_ENOUGH_MEMORY_FOR_NEW_MATRIX, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "Not enough memory for a %u" STD_CROSS "%u matrix", (unsigned)rows, (unsigned)cols);
    moreInfoOnError("In function _SetMatrixDimensions:", errorMessage, nullptr, nullptr);
    return;
  }
  // Reached after a successful change; on a lack of memory the function has already returned and
  // the tag is untouched.
  setRegisterTag(regist, amNone);
}

void fnSetMatrixDimensions(uint16_t regist) {
  _SetMatrixDimensions((calcRegister_t)regist, ITM_M_DIM);
}

void fnSetMatrixDimensionsGr(uint16_t regist) {
  _SetMatrixDimensions((calcRegister_t)regist, ITM_M_DIM_GR);
}

void getMatrixDimensionsToStack(calcRegister_t regist, bool consumeX) {
  const uint32_t type = getRegisterDataType(regist);
  if(type != dtReal34Matrix && type != dtComplex34Matrix) {
    notAMatrix(regist, "In function getMatrixDimensionsToStack:");
    return;
  }
  // A copy, not a pointer: when regist is X, the drop and the lifts below move or release the
  // matrix before its dimensions are written.
  const matrixHeader_t header = *REGISTER_MATRIX_HEADER(regist);
  if(consumeX) {
    fnDrop(NOPARAM);
    if(lastErrorCode != ERROR_NONE) {
      return;
    }
  }
  // This lift follows the stack lift flag, and the flag is then set so that the second one takes
  // place. Together they make room for two results, and the error check after them covers both.
  liftStack();
  setSystemFlag(FLAG_ASLIFT);
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  uInt64ToLongIntegerRegister(header.matrixRows, false, REGISTER_Y);
  uInt64ToLongIntegerRegister(header.matrixColumns, false, REGISTER_X);
}

void fnGetMatrixDimensions(uint16_t regist) {
  // X is saved as last X when it is itself the matrix being measured; for another register last X
  // stays as it was.
  if((calcRegister_t)regist == REGISTER_X && !saveLastX()) {
    return;
  }
  getMatrixDimensionsToStack((calcRegister_t)regist, false);
}

// Unlike fnGetMatrixDimensions this consumes the matrix: X is saved, dropped and replaced by the
// two dimensions.
void fnGetMatrixDimensions42(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(!saveLastX()) {
    return;
  }
  getMatrixDimensionsToStack(REGISTER_X, true);
}

void fnTranspose(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(!saveLastX()) {
    return;
  }
  const uint32_t type = getRegisterDataType(REGISTER_X);
  if(type == dtReal34Matrix) {
    real34Matrix_t view;
    linkToRealMatrixRegister(REGISTER_X, &view);
    // The view is source and destination at once, so the elements are rearranged in place. The
    // element count does not change, and the register's storage still fits.
    transposeRealMatrix(&view, &view);
    // The transposition updates the header in the view, not the one in the register. Without
    // writing it back, a 2 x 3 matrix would keep its old shape over reordered elements.
    REGISTER_MATRIX_HEADER(REGISTER_X)->matrixRows = view.header.matrixRows;
    REGISTER_MATRIX_HEADER(REGISTER_X)->matrixColumns = view.header.matrixColumns;
  }
  else if(type == dtComplex34Matrix) {
    complex34Matrix_t view;
    linkToComplexMatrixRegister(REGISTER_X, &view);
    transposeComplexMatrix(&view, &view);
    REGISTER_MATRIX_HEADER(REGISTER_X)->matrixRows = view.header.matrixRows;
    REGISTER_MATRIX_HEADER(REGISTER_X)->matrixColumns = view.header.matrixColumns;
  }
  else {
    notAMatrix(REGISTER_X, "In function fnTranspose:");
    return;
  }
  adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
}

bool saveStatsMatrix(void) {
  const calcRegister_t stats = findNamedVariable("STATS");
  // Having no real STATS matrix is not a failure: there is nothing to save, and the temporary
  // register is left as it is.
  if(stats == INVALID_VARIABLE || getRegisterDataType(stats) != dtReal34Matrix) {
    return true;
  }
  const matrixHeader_t header = *REGISTER_MATRIX_HEADER(stats);
  // Making a matrix of the same size first tests whether there is room, so a shortage is reported
  // with the dimensions before the copy is attempted.
  if(!initMatrixRegister(TEMP_REGISTER_2_SAVED_STATS, (uint16_t)header.matrixRows, (uint16_t)header.matrixColumns, false)) {
    displayCalcErrorMessage(ERROR_NOT_ENOUGH_MEMORY_FOR_NEW_MATRIX, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "Not enough memory for STATS undo matrix: rows=%i, cols=%i", (int)header.matrixRows,
             (int)header.matrixColumns);
    moreInfoOnError("In function saveStatsMatrix:", errorMessage, nullptr, nullptr);
    return false;
  }
  copySourceRegisterToDestRegister(stats, TEMP_REGISTER_2_SAVED_STATS);
  return true;
}

bool recallStatsMatrix(void) {
  // A missing or unsuitable copy answers false without raising an error, unlike a failed restore
  // further down, which does raise one.
  if(getRegisterDataType(TEMP_REGISTER_2_SAVED_STATS) != dtReal34Matrix) {
    return false;
  }
  const matrixHeader_t header = *REGISTER_MATRIX_HEADER(TEMP_REGISTER_2_SAVED_STATS);
  if(header.matrixColumns != 2 || header.matrixRows < 1) {
    return false;
  }
  const calcRegister_t stats = findOrAllocateNamedVariable("STATS");
  bool done = false;
  if(stats != INVALID_VARIABLE && lastErrorCode == ERROR_NONE) {
    // The copy takes its new storage before the old value is released.
    copySourceRegisterToDestRegister(TEMP_REGISTER_2_SAVED_STATS, stats);
    // The copy is judged by its outcome: the variable must now be a real matrix with the saved
    // dimensions, not merely exist.
    done = lastErrorCode == ERROR_NONE && getRegisterDataType(stats) == dtReal34Matrix
           && REGISTER_MATRIX_HEADER(stats)->matrixRows == header.matrixRows && REGISTER_MATRIX_HEADER(stats)->matrixColumns == 2;
  }
  if(!done) {
    displayCalcErrorMessage(ERROR_TI_UNDO_FAILED, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "Creation of STATS matrix from TEMP2 failed, likely due to insufficient memory: rows=%i, cols=%i",
             (int)header.matrixRows, (int)header.matrixColumns);
    moreInfoOnError("In function recallStatsMatrix:", errorMessage, nullptr, nullptr);
    return false;
  }
  // Cleared after a confirmed restore; the failure path returns earlier and keeps the saved copy.
  clearRegister(TEMP_REGISTER_2_SAVED_STATS);
  return true;
}
