// Eigenvalues of square real and complex matrices: the closed form for
// order 2, the Hessenberg QR iteration checked at two working precisions
// (eigenvalueQr.h) for larger orders, and the item EIGVAL.
//
// Working arrays are complex working numbers (real and imaginary part as
// consecutive real_t, row-major, element (i, j) at index i*n + j).
#pragma once

#include "core/decimalLayer.h"
#include "mathematics/matrixServices.h"

#include <cstdint>

// The solver on a caller's workspace. a holds the matrix on entry (not
// changed); q and r are scratch of n x n; on return the diagonal of eig
// holds the eigenvalues in descending modulus (equal moduli: the larger
// real part, then the larger imaginary part first), rounded to the
// significant digits, and the rest of eig zeros; previousDiagonal holds n
// complex numbers of scratch. shifted is not used. Errors (abort by EXIT,
// memory, "No root found" when the eigenvalues cannot be confirmed) stay
// pending; eig is then all zeros.
void calculateEigenvalues(real_t *a, real_t *q, real_t *r, real_t *eig, real_t *previousDiagonal, uint16_t size,
                          bool shifted, bool reducedSignificantDigits, realContext_t *realContext);

// res receives a new n x n real matrix with the real parts of the
// eigenvalues on its diagonal; ires (may be null) a second one with the
// imaginary parts, only when some is non-zero (it stays empty otherwise).
// res or ires may be the matrix itself. A non-square matrix returns at once.
void realEigenvalues(real34Matrix_t *matrix, real34Matrix_t *res, real34Matrix_t *ires);
void complexEigenvalues(complex34Matrix_t *matrix, complex34Matrix_t *res);

// Which elements sumOfSubSupDiagonalAll sums.
typedef enum {
  DIAG       = 0,   // the diagonal
  SUPSUBDIAG = 1,   // the first superdiagonal and the first subdiagonal
  NONDIAG    = 2,   // every off-diagonal element
  CHDIAG     = 3    // the change of the diagonal since the previous call
} diagMode_t;

// The shift of one QR pass from the trailing 2 x 2 block of mat (Wilkinson's
// choice with the last subdiagonal element): mu = re + i im; 0 for size < 2
// or when a part would be infinite or NaN. is_real_symmetric is not used.
void calculateQrShift(const real_t *mat, uint16_t size, real_t *re, real_t *im, bool is_real_symmetric, realContext_t *realContext);
// sum := the sum of |Re| + |Im| of the elements that mode selects in the
// leading activeSize x activeSize block of matrix. CHDIAG sums the changes
// of the diagonal against previousDiagonal and records the diagonal there;
// on the first call it only records. heading only names the caller.
void sumOfSubSupDiagonalAll(const char *heading, const real_t *matrix, real_t *previousDiagonal, uint16_t size, uint16_t activeSize,
                            diagMode_t mode, real_t *sum, bool firstCall, realContext_t *realContext);
// dest (an empty view) becomes a new 1 x n row of source(i, i); a lack of
// memory raises ERROR_RAM_FULL and leaves it empty.
void extractDiagonalToRowReal34Matrix(const real34Matrix_t *source, real34Matrix_t *dest);
void extractDiagonalToRowComplex34Matrix(const complex34Matrix_t *source, complex34Matrix_t *dest);

// EIGVAL: the square matrix in X gives the row of its eigenvalues in X and
// their diagonal matrix in Y.
void fnEigenvalues(uint16_t unusedButMandatoryParameter);
