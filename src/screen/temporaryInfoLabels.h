// The composite labels that the temporary information puts in front of a
// value: the position of a matrix element, the components of a vector, the
// variable the solver worked on, the coefficients of a fitted curve, the
// name of a recalled constant.
//
// Every builder writes into the caller's prefix buffer of 200 bytes (never
// more, whatever the names and numbers) and sets *prefixWidth to the
// standard-font width of the prefix plus 1; 0 with an empty prefix means
// no label.
#pragma once

#include "core/typeDefinitions.h"

#include <cstdint>

#define TI_PREFIX_LENGTH 200   // bytes of every prefix buffer, terminator included

// The position of a matrix element after an indexed matrix item (TI_IJ on
// X and Y, TI_I, TI_J, TI_MIJ and TI_MIJEQ on X). The indices are lastI and
// lastJ, or registers I and J when either is unset (0xFFFF); none outside
// 0..199, none when I or J is no number, none while an error is shown.
void _displayIJ(calcRegister_t regist, char *prefix, int16_t *prefixWidth);

// The axis letters "x", "y", "z" with FLAG_3DXYZ set, else "i", "j", "k";
// the underscored forms are the subscript glyphs of the same letters.
const char *e0(void);
const char *e1(void);
const char *e2(void);
const char *_e0(void);
const char *_e1(void);
const char *_e2(void);

// The vector labels: under the component codes (TI_VECTORCOMP_3DSPH ..
// TI_VECTORCOMP_2DRECT) the bracketed component of a real on X, Y (and Z
// for the 3D codes); otherwise for a real 2- or 3-element vector its
// coordinate letters, bracketed or, with shortForm, plain. Nothing for any
// other register.
void tiVector(calcRegister_t regist, char *prefix, int16_t *prefixWidth, bool shortForm);

// The solver labels. kind 1: the solved variable on X (" (conjugates)" when
// T holds 200); kind 2: its previous value on Y; -1: the variable stored or
// recalled. A reserved variable is followed by its description. Nothing
// when currentSolverVariable is neither a named nor a reserved variable.
void __displaySolver(calcRegister_t regist, char *prefix, int16_t *prefixWidth, int8_t kind);
// Under TI_SOLVER_VARIABLE_RESULT: the variable on X, its previous value on
// Y, the accuracy on Z and the result code on T.
void _displaySolverOutput(calcRegister_t regist, char *prefix, int16_t *prefixWidth);
// Under TI_SOLVER_VARIABLE: the variable on X.
void _displaySolverInput(calcRegister_t regist, char *prefix, int16_t *prefixWidth);

// The line of a fit: firstText, the formula of the chosen model and
// secondText, padded with six-per-em spaces to 139 pixels (measured with
// the given columns) so that the labels of all lines stand in one column,
// then label and " = ".
void displayLRtemporaryInformation(const char *firstText, const char *secondText, char *prefix, const char *label, bool leadingColumns, bool endingColumns,
                                   int16_t *prefixWidth);

// The label of a real value under one of the codes built here (TI_LR,
// TI_LR_A0 .. TI_LR_A2, the solver codes, the IJ codes, the vector
// components, TI_LAST_CONST_CATNAME, TI_SCATTER_SMI) on the line of regist.
// False when the code is none of them; true (with or without a label) when
// it is.
bool temporaryInformationRealLabel(calcRegister_t regist, char *prefix, int16_t *prefixWidth);
// The IJ codes on their lines: TI_MIJ, TI_MIJEQ, TI_I and TI_J on X, TI_IJ
// on X and Y.
bool matrixIndexCodeOnLine(calcRegister_t regist);
// The label of a matrix drawn in full in X: its element position under the
// IJ codes, else for a 2- or 3-element real vector its coordinate letters
// (bracketed under TI_VECTOR). False, with no label, otherwise, and under
// the codes whose labels come first (TI_STORCL, TI_VIEW_REGISTER,
// TI_STATISTIC_SUMS, a pending INPUT name).
bool matrixInXLabel(char *prefix, int16_t *prefixWidth);
