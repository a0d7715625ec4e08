// Matrices as the core sees them.
#pragma once

#include "core/typeDefinitions.h"

extern calcRegister_t matrixIndex;  // register named by INDEX, INVALID_VARIABLE none

// Whether an INDEX is in force on a register holding a matrix.
bool isMatrixIndexed(void);
// Recreates STATS from its saved copy in TEMP_REGISTER_2_SAVED_STATS.
void recallStatsMatrix(void);
