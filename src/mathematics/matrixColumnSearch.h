// The column minimum and maximum of the indexed matrix and the search of
// the indexed matrix for the value in X (M.CMIN, M.CMAX, M.FIND), all
// through callByIndexedMatrix, which checks the indexed register and the
// element (I, J) first.
#pragma once

#include "mathematics/matrixServices.h"

#include <cstdint>

// The extreme of column J (real matrices only): X := the element as an
// untagged real, Y := its row (1-based long integer; the topmost of equal
// extremes). The first lift follows stack lift, the second always happens.
bool columnMinMatrix(real34Matrix_t *matrix);
bool columnMaxMatrix(real34Matrix_t *matrix);
bool columnMinMaxReal(real34Matrix_t *matrix, bool calcMax);
// Refuses a complex matrix: ERROR_INVALID_DATA_TYPE_FOR_OP, answers false.
bool columnMinMaxComplex(complex34Matrix_t *matrix);
// Moves I and J to the first element (row by row) numerically equal to X
// and answers true, or answers false (I and J unchanged), through
// temporaryInformation. X of another type, an angle-tagged real or a
// complex with non-zero imaginary part (for a real matrix) finds nothing.
bool matrixFindReal(real34Matrix_t *matrix);
bool matrixFindComplex(complex34Matrix_t *matrix);

void fnColumnMin(uint16_t unusedButMandatoryParameter);
void fnColumnMax(uint16_t unusedButMandatoryParameter);
void fnMatrixFind(uint16_t unusedButMandatoryParameter);
