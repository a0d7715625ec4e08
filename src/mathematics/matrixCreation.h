// Items that create matrices, change or report their dimensions and
// transpose them, and the undo copy of the statistics matrix.
#pragma once

#include "core/typeDefinitions.h"

#include <cstdint>

// M.DIM and M.DIMgr on register regist, dimMode ITM_M_DIM or ITM_M_DIM_GR.
void _SetMatrixDimensions(calcRegister_t regist, uint16_t dimMode);
// Pushes the rows (into Y) and columns (into X) of the matrix in regist,
// after dropping X when consumeX.
void getMatrixDimensionsToStack(calcRegister_t regist, bool consumeX);
// Copies "STATS" (a real matrix) into TEMP_REGISTER_2_SAVED_STATS; false
// with ERROR_NOT_ENOUGH_MEMORY_FOR_NEW_MATRIX when there is no room.
bool saveStatsMatrix(void);
// Puts the saved copy (2 columns, at least one row) back into "STATS" and
// clears the copy: true when it did. The new value is made before the old
// one goes, so a lack of memory (ERROR_TI_UNDO_FAILED) leaves "STATS" as
// it was.
bool recallStatsMatrix(void);

void fnNewMatrix(uint16_t unusedButMandatoryParameter);
void fnMatrixIdentity(uint16_t unusedButMandatoryParameter);
void fnSetMatrixDimensions(uint16_t regist);
void fnSetMatrixDimensionsGr(uint16_t regist);
void fnGetMatrixDimensions(uint16_t regist);
void fnGetMatrixDimensions42(uint16_t unusedButMandatoryParameter);
void fnTranspose(uint16_t unusedButMandatoryParameter);
