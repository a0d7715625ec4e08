// SIM EQ: the linear system of the named matrices Mat_A (coefficients),
// Mat_B (right-hand side) and Mat_X (solution), with its menu: Mat A and
// Mat B open the matrix editor on their variable, Mat X solves.
#pragma once

#include <cstdint>

// SIM_EQ n: Mat_A becomes n x n, Mat_B and Mat_X n x 1 (elements kept in
// storage order, new ones 0), and the SIM EQ menu opens. During argument
// entry the entry's menu is put back above it, so that the end of the
// entry leaves the SIM EQ menu on screen.
void fnSimultaneousLinearEquation(uint16_t numberOfUnknowns);
// Mat A, Mat B: the matrix editor on Mat_A or Mat_B; "Undefined source
// variable" and no editor when the variable is missing.
void fnEditLinearEquationMatrixA(uint16_t unusedButMandatoryParameter);
void fnEditLinearEquationMatrixB(uint16_t unusedButMandatoryParameter);
// Mat X: solves the system into Mat_X and X and closes the SIM EQ menu when
// it is shown; after an error the menu stays.
void fnEditLinearEquationMatrixX(uint16_t unusedButMandatoryParameter);
