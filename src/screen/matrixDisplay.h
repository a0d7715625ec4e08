// Matrices on the screen: the layout of up to 5 x 11 elements of a real or
// complex matrix (font, digits, column widths, radix alignment, ellipses for
// the rows and columns not shown, the coordinate forms of 2D and 3D
// vectors), its drawing on the stack lines or in the matrix editor, and the
// one-line text of a vector.
//
// Rules of this file
//  1. The layout arrays are locals of one call; nothing is taken from the
//     calculator memory.
//  2. The display settings (format, digits, exponent limit, FLAG_MULTx) may
//     change while a matrix is laid out; every one of them is put back
//     before a function here returns.
//  3. The matrix is the editor's when the view passed is the editor's
//     working copy itself: only then are the scroll offsets and the cursor
//     (registers I and J) used, and offsets or a cursor outside the matrix
//     are brought back into it before anything is read.
//  4. Fitting never goes below one column: a single column still too wide
//     for the line has its texts cut with an ellipsis.
#pragma once

#include "core/decimalLayer.h"
#include "core/registers.h"
#include "mathematics/matrixServices.h"
#include "core/fonts.h"

#include <cstddef>
#include <cstdint>

#define MATRIX_MAX_ROWS     5
#define MATRIX_MAX_COLUMNS  11
#define MATRIX_LINE_WIDTH   380

// The layout of a real matrix as it is drawn: font, shown rows and columns,
// the format and digits the elements are shown in (columns marked integer
// are shown in FIX 0), column widths and pads, ellipses, the width between
// the brackets, the top of the last shown row and the left edge.
typedef struct {
  const font_t *font;
  uint16_t      maxRows;
  uint16_t      maxCols;
  uint16_t      sRow;
  uint16_t      sCol;
  bool          leftEllipsis;
  bool          rightEllipsis;
  bool          integerColumn[MATRIX_MAX_COLUMNS];
  int16_t       colWidth[MATRIX_MAX_COLUMNS];
  int16_t       rPadWidth[MATRIX_MAX_ROWS * MATRIX_MAX_COLUMNS];
  int16_t       digits;        // digit count of DF_ALL
  uint8_t       format;        // DF_ALL, DF_FIX, DF_SCI, DF_ENG ...
  uint8_t       formatDigits;
  int16_t       baseWidth;
  int16_t       y;
  int16_t       x;
  bool          cut;           // one column still too wide: its texts are cut
} realMatrixLayout_t;

// Lays the real matrix out as showRealMatrix draws it (the editor's scroll
// offsets may move); false for a matrix without elements.
bool layoutRealMatrix(const real34Matrix_t *matrix, int16_t prefixWidth, bool regXposition, realMatrixLayout_t *layout);

// Draws (toDisplay) the real matrix after a name prefix of prefixWidth
// pixels (0: none) at the X register area (regXposition) or below the top
// of the screen; with toDisplay false and one shown row outside the editor
// it draws nothing and leaves the one-line text in errorMessage. toDisplay
// is forced on in the editor and for more than one row. Called by the
// register line of X, the editor screen and the vector text.
void showRealMatrix(const real34Matrix_t *matrix, int16_t prefixWidth, bool toDisplay, bool regXposition);

// The same for a complex matrix, always drawn; angleMode and polarMode
// choose the rectangular or polar form of the elements.
void showComplexMatrix(const complex34Matrix_t *matrix, int16_t prefixWidth, uint8_t angleMode, bool polarMode, bool regXposition);

// The one-line text of a real matrix shown in a single row (a row vector, a
// column vector with its transposed mark, a 2D or 3D vector in its form):
// "[", the element texts separated by blanks, the end text. Answers false
// and writes nothing for a matrix of more than one row; the text is also
// left in errorMessage. text has room for size bytes.
bool realMatrixToOneLineText(const real34Matrix_t *matrix, char *text, size_t size);

// The one-line text of the vector in regist for the stack lines above X: a
// real matrix of 1 x 2, 2 x 1, 1 x 3 or 3 x 1 elements gives the text of
// realMatrixToOneLineText in displayString (room for ERROR_MESSAGE_LENGTH
// bytes) and true. Any other register answers false and writes nothing.
// errorMessage, in which the text is built, holds what it held before.
// Lives here rather than beside the matrix summaries of the display layer
// because it is built on the matrix drawing.
bool vectorToDisplayString(calcRegister_t regist, char *displayString);

// The column widths of the first maxCols columns (at most 11) shown in font
// after a prefix of prefixWidth pixels: colWidth[j], the right pads
// rPadWidth[row * 11 + column] that line the radix marks up, and in DF_ALL
// the digit count that fits into digits. allElementsInColAreIntegers are
// the caller's per-column flags (FIX 0 for those columns). Answers the total
// width, negated when DF_ALL had to give way to SCI (ENG with FLAG_ENGOVR)
// because an element needs an exponent.
int16_t getRealMatrixColumnWidths(const real34Matrix_t *matrix, int16_t prefixWidth, const font_t *font, int16_t *colWidth, int16_t *rPadWidth, int16_t *digits,
                                  uint16_t maxCols, const bool *allElementsInColAreIntegers);

// The same for a complex matrix: the whole column, its real and imaginary
// parts and their pads; never negative.
int16_t getComplexMatrixColumnWidths(const complex34Matrix_t *matrix, int16_t prefixWidth, const font_t *font, int16_t *colWidth, int16_t *colWidth_r,
                                     int16_t *colWidth_i, int16_t *rPadWidth_r, int16_t *rPadWidth_i, int16_t *digits, uint16_t maxCols, uint8_t angleMode,
                                     bool polarMode);

// toBeAngle := the vector's angular mode when its shown component j is an
// angle of its polar, spherical or cylindrical form; otherwise unchanged.
void displayVectorAngle(const real34Matrix_t *matrix, int16_t j, uint16_t rows, uint16_t cols, uint8_t *toBeAngle);

// element := the value shown for component j (linear element index ii):
// the component of the vector's form, computed with digits + 3 digits (39
// under FLAG_IRFRAC) and rounded to 34, or the stored element. aa, bb, cc
// are the caller's working reals.
void extractVectorElement34(const real34Matrix_t *matrix, int16_t j, int32_t ii, uint16_t rows, uint16_t cols, real34_t *element, uint8_t toBeAngle,
                            int16_t digits, real_t *aa, real_t *bb, real_t *cc);

// The matrix (real or complex) in regist drawn in full after a prefix of
// prefixWidth pixels: at the place of X (regXposition) or of a view.
void drawMatrixInRegister(calcRegister_t regist, int16_t prefixWidth, bool regXposition);

// Observer of the texts drawn here (text, font, x, y, reverse video), for
// the tests; null when nobody listens.
extern void (*matrixTextObserver)(const char *text, const font_t *font, int32_t x, int32_t y, bool reverse);
