// Square linear systems a x = b on complex working arrays and on real and
// complex working matrices.
//
// Rules of this file
//  1. Complex working arrays hold real and imaginary part as consecutive
//     real_t, row-major (30 blocks per element); a vector is n x 1.
//  2. Every working array comes from calculator memory and goes back with
//     the same block count on every path.
//  3. Errors are raised with the message on Z and X as the register
//     concerned, followed by an "In function <name>:" detail line.
#pragma once

#include "core/decimalLayer.h"
#include "mathematics/matrixServices.h"

#include <cstdint>

// r := a^-1 b in realContext, solved through the LU factors of a (no
// inverse is formed); a is size x size, b and r have size elements;
// a and b are left unchanged, r must not overlap b. A singular a raises
// ERROR_SINGULAR_MATRIX ("attempt to invert a singular matrix") unless the
// pending error is ERROR_RAM_FULL; r is then not written. No room for the
// factors: ERROR_RAM_FULL ("Ram full"). An error pending on entry stays
// pending after a successful solve. The inversion may set TI_INACCURATE.
void cpxLinearEqn(const real_t *a, const real_t *b, real_t *r, uint16_t size, realContext_t *realContext);

// r := the solution of a r = b for a square n x n a and an n x 1 b, solved at
// 51 digits and stored at 34 as a new n x 1 working matrix (the real version
// keeps the real parts). A non-square a or a b that is not n x 1 raises
// ERROR_MATRIX_MISMATCH; on any error r is left empty when it is neither a
// nor b.
void real_matrix_linear_eqn(real34Matrix_t *a, real34Matrix_t *b, real34Matrix_t *r);
void complex_matrix_linear_eqn(complex34Matrix_t *a, complex34Matrix_t *b, complex34Matrix_t *r);

// Solves the system of the named matrices: Mat_X := the solution of
// Mat_A x = Mat_B (complex when either is complex), then the stack is
// lifted and X := Mat_X; true then. false with the error raised: a missing
// variable (ERROR_UNDEF_SOURCE_VAR), Mat_A or Mat_B not a matrix
// (ERROR_INVALID_DATA_TYPE_FOR_OP), the errors of the solve (a singular
// Mat_A leaves Mat_X unchanged).
bool solveLinearEquationVariables(void);
