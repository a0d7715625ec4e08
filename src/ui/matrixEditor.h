// The matrix editor (mode CM_MIM): one real or complex matrix of a register
// or named variable, edited element by element through a working copy. The
// cursor is registers I and J (1-based); the copy goes back to the register
// at the commits (cursor keys, SHOW, functions on the element, row and
// column changes, GOTO and EXIT).
//
// Rules of this file
//  1. The register is never edited in place: every change goes into the
//     working copy openMatrixMIMPointer, which is written to the register
//     only at a commit.
//  2. Every element access goes through the cursor brought back into the
//     working copy: I and J stored far outside never reach past it.
//  3. Lack of memory while converting, inserting or deleting leaves the
//     working copy as it was, with "RAM is full".
#pragma once

#include "mathematics/matrixServices.h"

#include <cstdint>

extern any34Matrix_t openMatrixMIMPointer;  // the editor's working copy; no elements when none is held
extern uint16_t      scrollRow;             // first row of the working copy on the screen
extern uint16_t      scrollColumn;          // first column of the working copy on the screen
extern uint16_t      tmpRow;                // the row given to GOTO Row, waiting for GOTO Column

// M.EDIT (NOPARAM: the matrix in X), M.EDITN (the register given), and EDIT
// with a matrix in X: opens the editor on the register's matrix.
void fnEditMatrix(uint16_t regist);
// M.OLD: the changes since the last commit are dropped.
void fnOldMatrix(uint16_t unusedButMandatoryParameter);
// M.GOTO: asks for a row (GOTO Row), then a column (GOTO Column).
void fnGoToElement(uint16_t unusedButMandatoryParameter);
void fnGoToRow(uint16_t row);
void fnGoToColumn(uint16_t col);
// Rows and columns of the working copy: a zero row (column) before the
// cursor's (INS) or after the last (ADD); the cursor's removed (DEL).
void _fnInsRow(bool add);
void _fnInsCol(bool add);
void fnInsRow(uint16_t unusedButMandatoryParameter);
void fnAddRow(uint16_t unusedButMandatoryParameter);
void fnInsCol(uint16_t unusedButMandatoryParameter);
void fnAddCol(uint16_t unusedButMandatoryParameter);
void fnDelRow(uint16_t unusedButMandatoryParameter);
void fnDelCol(uint16_t unusedButMandatoryParameter);

// Closes an open element entry into the working copy; with commit also
// writes the copy (and its tag) to the register.
void mimEnter(bool commit);
// The number-entry items, the complex key (ITM_CC) and BACKSPACE on the
// element under the cursor.
void mimAddNumber(int16_t item);
// Runs item func with param on the element under the cursor.
void mimRunFunction(int16_t func, int16_t param);
// Releases the working copy; matrixIndex becomes INVALID_VARIABLE.
void mimFinalize(void);
// After a restore: the working copy built again from the register being
// edited (matrixIndex); without a matrix there, or without the memory for
// the copy, matrixIndex becomes INVALID_VARIABLE.
void mimRestore(void);
// Around the writing of the backup: the working copy moved out of calculator
// memory (answers whether one was held) and put back, element for element.
bool mimParkCopy(void);
void mimUnparkCopy(void);
// The editor screen: the matrix with the cursor's cell and the element line.
void showMatrixEditor(void);
// The element under the cursor in full precision into the lines of
// tmpString (120 bytes each), for the SHOW view.
void mimShowElement(void);
// The complex-unit softkeys of the editor menu: the complex key forced
// rectangular (op_j) or polar (op_j_pol).
void fn_cnst_op_j(uint16_t unusedButMandatoryParameter);
void fn_cnst_op_j_pol(uint16_t unusedButMandatoryParameter);
