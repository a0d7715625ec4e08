/*
 * Computes square roots of matrices and applies them to the matrix in register X.
 * fnMatrixSquareRoot checks type and shape and hands over to rootOfRealX or rootOfComplexX, which
 * call sqrtRealMatrix or sqrtComplexMatrix and store what comes back. Those two root a diagonal
 * matrix directly; for others they try the eigen route, then sqrtByIteration, and test either
 * outcome with verifySqrtMatrix. Results travel on two channels: an empty res means that no root
 * was found, while a pending lastErrorCode stops further attempts. A real matrix without a real
 * root is tried again as a complex one if FLAG_CPXRES is set.
 */
#include "mathematics/matrixSquareRoot.h"

#include "constants.h"
#include "core/adjustResult.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/memory.h"
#include "core/temporaryInformation.h"
#include "core/registers.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/eigenvalues.h"
#include "mathematics/eigenvectors.h"
#include "mathematics/matrixInverse.h"
#include "mathematics/matrixNorms.h"
#include "mathematics/matrixProducts.h"
#include "mathematics/powersAndRoots.h"

#include <cstdio>

namespace {

// Puts res into the state that callers test for, without freeing anything: a pointer it held
// before is forgotten, so res must not own elements at that moment.
template<typename matrix_t>
void leaveEmpty(matrix_t *res) {
  res->matrixElements = nullptr;
  res->header.matrixRows = res->header.matrixColumns = 0;
}

// x := sqrt(x) at 39 digits, rounded to 34.
void real34SquareRootOf(real34_t *x) {
  real_t r;
  real34ToReal(x, &r);
  realSquareRoot(&r, &r, &ctxtReal39);
  realToReal34(&r, x);
}

// z := the principal complex square root of z at 39 digits, rounded to 34.
void complex34SquareRootOf(complex34_t *z) {
  real_t re, im;
  real34ToReal(&z->re, &re);
  real34ToReal(&z->im, &im);
  sqrtComplex(&re, &im, &re, &im, &ctxtReal39);
  realToReal34(&re, &z->re);
  realToReal34(&im, &z->im);
}

// ||A|| 1e-34: the bound above which an imaginary part is genuine.
void imaginaryTolerance(const real34Matrix_t *matrix, real_t *tol) {
  real34_t norm;
  euclideanNormRealMatrix(matrix, 2, &norm);
  real34ToReal(&norm, tol);
  // Scaling by the norm makes the bound relative: a matrix of norm 200 gets 2e-32.
  realMultiply(tol, tol, const_1e_34, &ctxtReal39);
}

// Whether some of the count elements of values, taken stride apart, exceed
// tol in magnitude.
bool someAbove(const real34_t *values, size_t count, size_t stride, const real_t *tol) {
  // With stride n + 1 the loop walks the diagonal of a row-major n x n matrix (elements 0, 4 and 8
  // for n = 3); with stride 1 it reads neighbours.
  for(size_t k = 0; k < count; k++) {
    real_t v;
    real34ToReal(values + k * stride, &v);
    if(realCompareAbsGreaterThan(&v, tol)) {
      return true;
    }
  }
  return false;
}

// Blocks taken by one complex working number, which is two adjacent real_t: the real part of
// element k sits at 2k, the imaginary part at 2k + 1.
constexpr size_t COMPLEX_BLOCKS = 2 * TO_BLOCKS(sizeof(real_t));

// The principal square root by the Denman-Beavers iteration
// (Y <- (Y + Z^-1) / 2, Z <- (Z + Y^-1) / 2 from Y = A, Z = I), which needs
// no eigenvectors and so roots defective matrices too. a (n x n complex
// working numbers) is left unchanged; root receives the last Y. false when
// an iterate is singular, when 60 steps do not bring two iterates within
// 1e-45 of each other, or when memory is short (ERROR_RAM_FULL).
bool denmanBeavers(const real_t *a, uint16_t n, real_t *root, realContext_t *realContext) {
  // The cast comes before the multiplication because two uint16_t operands would otherwise be
  // multiplied as int, which a large n could overflow.
  const size_t count = (size_t)n * n, blocks = count * COMPLEX_BLOCKS;
  // One allocation holds y, z, yInverse and zInverse in this order, so there is one failure to
  // handle and one free, which must name the same number of blocks.
  real_t *y = (real_t *)allocPelmoBlocks(4 * blocks);
  if(y == nullptr) {
    ramFullError("In function denmanBeavers:", "Ram full");
    return false;
  }
  real_t *z = y + 2 * count, *yInverse = z + 2 * count, *zInverse = yInverse + 2 * count;
  for(size_t k = 0; k < 2 * count; k++) {
    realCopy(y + k, a + k);
    realZero(z + k);
  }
  for(uint16_t i = 0; i < n; i++) {
    // Only the real part of element (i, i) is set; for n = 3 and i = 1 that is index 8.
    realSetOne(z + 2 * ((size_t)i * n + i));
  }
  const uint8_t information = temporaryInformation;  // the inverses' accuracy warning is not the root's
  real_t half, closeness;
  stringToReal(&half, "0.5", realContext);
  stringToReal(&closeness, "1E-45", realContext);
  bool converged = false;
  for(int step = 0; step < 60 && !converged; step++) {
    // invCpxMat overwrites its argument, so it is given copies. Both inverses are taken before y
    // or z changes, because the two updates must start from the same step.
    for(size_t k = 0; k < 2 * count; k++) {
      realCopy(yInverse + k, y + k);
      realCopy(zInverse + k, z + k);
    }
    if(!invCpxMat(yInverse, n, realContext) || !invCpxMat(zInverse, n, realContext)) {
      // converged is still false here, so root stays unwritten and the buffer is freed below.
      break;
    }
    real_t change, size;
    realZero(&change);
    realZero(&size);
    // One loop can update both matrices, since each element needs only its own old value and an
    // inverse already computed. For the 1 x 1 case A = 4, y runs 4, 2.5, 2.05 towards 2 while z
    // runs 1, 0.625, 0.5125 towards 0.5.
    for(size_t k = 0; k < 2 * count; k++) {
      real_t next, delta;
      realAdd(&next, y + k, zInverse + k, realContext);
      realMultiply(&next, &next, &half, realContext);
      // The change has to be taken before y is overwritten; next and delta are then reused for the
      // size and for z.
      realSubtract(&delta, &next, y + k, realContext);
      realSetPositiveSign(&delta);
      if(realCompareGreaterThan(&delta, &change)) {
        realCopy(&change, &delta);
      }
      realCopy(y + k, &next);
      realCopyAbs(&delta, &next);
      if(realCompareGreaterThan(&delta, &size)) {
        realCopy(&size, &delta);
      }
      realAdd(&next, z + k, yInverse + k, realContext);
      realMultiply(z + k, &next, &half, realContext);
    }
    real_t bound;
    // The largest change is measured against the largest part of the new y, so the test is
    // relative: with size 300 the bound is 3e-43.
    realMultiply(&bound, &size, &closeness, realContext);
    converged = realCompareLessEqual(&change, &bound);
  }
  temporaryInformation = information;
  if(converged) {
    for(size_t k = 0; k < 2 * count; k++) {
      realCopy(root + k, y + k);
    }
  }
  freePelmoBlocks(y, 4 * blocks);
  // An error left pending by the inversions rejects even a converged run; root has been written by
  // then, but must not be used.
  return converged && lastErrorCode == ERROR_NONE;
}

// res := the Denman-Beavers root of the real (imaginary parts null) or
// complex matrix given by its parts, or empty.
template<typename matrix_t, typename read_f, typename write_f>
void sqrtByIteration(const matrix_t *matrix, matrix_t *res, read_f read, write_f write, bool (*init)(matrix_t *, uint16_t, uint16_t)) {
  const uint16_t n = (uint16_t)matrix->header.matrixRows;
  const size_t count = (size_t)n * n, blocks = 2 * count * COMPLEX_BLOCKS;
  // The first half of this buffer holds the input as working numbers, the second half the root. If
  // the allocation or the iteration fails, res is not touched, so the caller must have emptied it
  // beforehand.
  real_t *a = (real_t *)allocPelmoBlocks(blocks);
  if(a == nullptr) {
    ramFullError("In function sqrtByIteration:", "Ram full");
    return;
  }
  real_t *root = a + 2 * count;
  for(size_t k = 0; k < count; k++) {
    read(matrix, k, a + 2 * k);
  }
  if(denmanBeavers(a, n, root, &ctxtReal51)) {
    if(!init(res, n, n)) {
      ramFullError("In function sqrtByIteration:", "Ram full");
    }
    else {
      for(size_t k = 0; k < count; k++) {
        write(res, k, root + 2 * k);
      }
    }
  }
  freePelmoBlocks(a, blocks);
}

// The read and write callbacks of sqrtByIteration follow; z points to one working number, real
// part first.
void readReal(const real34Matrix_t *m, size_t k, real_t *z) {
  real34ToReal(m->matrixElements + k, z);
  realZero(z + 1);
}
void readComplex(const complex34Matrix_t *m, size_t k, real_t *z) {
  real34ToReal(&m->matrixElements[k].re, z);
  real34ToReal(&m->matrixElements[k].im, z + 1);
}
// Discards z[1] unexamined: the iteration starts from a real A and the identity, and inverses and
// means of real matrices are real.
void writeReal(real34Matrix_t *m, size_t k, const real_t *z) {
  realToReal34(z, m->matrixElements + k);
}
void writeComplex(complex34Matrix_t *m, size_t k, const real_t *z) {
  realToReal34(z, &m->matrixElements[k].re);
  realToReal34(z + 1, &m->matrixElements[k].im);
}

}  // namespace

// A matrix without rows counts as diagonal; the root functions deal with n == 0 before they ask.
bool isRealMatrixDiagonal(const real34Matrix_t *matrix) {
  const uint16_t rows = (uint16_t)matrix->header.matrixRows, cols = (uint16_t)matrix->header.matrixColumns;
  for(uint16_t i = 0; i < rows; i++) {
    for(uint16_t j = 0; j < cols; j++) {
      if(i != j && !real34IsZero(matrix->matrixElements + (size_t)i * cols + j)) {
        return false;
      }
    }
  }
  return true;
}

bool isComplexMatrixDiagonal(const complex34Matrix_t *matrix) {
  const uint16_t rows = (uint16_t)matrix->header.matrixRows, cols = (uint16_t)matrix->header.matrixColumns;
  for(uint16_t i = 0; i < rows; i++) {
    for(uint16_t j = 0; j < cols; j++) {
      const complex34_t *e = matrix->matrixElements + (size_t)i * cols + j;
      if(i != j && (!real34IsZero(&e->re) || !real34IsZero(&e->im))) {
        return false;
      }
    }
  }
  return true;
}

// Either pair is turned into complex copies, so that one product and one norm serve both cases and
// the arguments are only read. The matrices start out zeroed, which lets every path run through
// the same three frees.
bool verifySqrtMatrix(const real34Matrix_t *inputReal, const real34Matrix_t *resultReal, const complex34Matrix_t *inputComplex,
                      const complex34Matrix_t *resultComplex) {
  complex34Matrix_t a = {}, r = {}, product = {};
  if(inputComplex != nullptr) {
    copyComplexMatrix(inputComplex, &a);
    if(a.matrixElements != nullptr) {
      copyComplexMatrix(resultComplex, &r);
    }
  }
  else {
    convertReal34MatrixToComplex34Matrix(inputReal, &a);
    if(a.matrixElements != nullptr) {
      convertReal34MatrixToComplex34Matrix(resultReal, &r);
    }
  }
  bool verified = false;
  if(a.matrixElements != nullptr && r.matrixElements != nullptr) {
    multiplyComplexMatrices(&r, &r, &product);
    if(product.matrixElements != nullptr) {
      subtractComplexMatrices(&product, &a, &product);
      real34_t residualNorm, inputNorm;
      euclideanNormComplexMatrix(&product, 2, &residualNorm);
      euclideanNormComplexMatrix(&a, 2, &inputNorm);
      real_t residual, tolerance;
      real34ToReal(&residualNorm, &residual);
      real34ToReal(&inputNorm, &tolerance);
      realMultiply(&tolerance, &tolerance, const_1e_30, &ctxtReal39);
      // The bound is inclusive: for ||A|| = 5 a residual up to 5e-30 passes. A NaN residual is
      // refused by its own test instead of being left to the comparison.
      verified = !realCompareGreaterThan(&residual, &tolerance) && !realIsNaN(&residual);
    }
  }
  complexMatrixFree(&product);
  complexMatrixFree(&r);
  complexMatrixFree(&a);
  return verified;
}

// ok is carried from step to step and each step runs only if those before it succeeded, so all
// paths meet at the frees. The eigenvalues in d are replaced by their roots in place, which turns
// V D V^-1 from A into its root.
void sqrtRealMatrixEigen(real34Matrix_t *matrix, real34Matrix_t *res) {
  const uint16_t n = (uint16_t)matrix->header.matrixRows;
  real34Matrix_t d = {}, e = {}, v = {}, w = {}, vInverse = {}, t = {};
  bool ok = false;
  leaveEmpty(res);
  realEigenvalues(matrix, &d, &e);
  if(d.matrixElements != nullptr && lastErrorCode == ERROR_NONE) {
    ok = true;
    if(e.matrixElements != nullptr) {
      real_t tol;
      imaginaryTolerance(matrix, &tol);
      // Stride n + 1 tests just the diagonal of e, beside the eigenvalues in d. Parts up to tol
      // are taken for rounding and ignored.
      ok = !someAbove(e.matrixElements, n, (size_t)n + 1, &tol);
    }
    for(uint16_t i = 0; i < n && ok; i++) {
      real34_t *lambda = d.matrixElements + (size_t)i * n + i;
      if(real34IsNegative(lambda)) {
        ok = false;
      }
      else {
        real34SquareRootOf(lambda);
      }
    }
  }
  if(ok) {
    realEigenvectors(matrix, &v, &w);
    ok = v.matrixElements != nullptr && lastErrorCode == ERROR_NONE;
  }
  // Here all n * n elements count, since one genuinely complex eigenvector entry already rules out
  // a product of real matrices.
  if(ok && w.matrixElements != nullptr) {
    real_t tol;
    imaginaryTolerance(matrix, &tol);
    ok = !someAbove(w.matrixElements, (size_t)n * n, 1, &tol);
  }
  if(ok) {
    invertRealMatrix(&v, &vInverse);
    ok = vInverse.matrixElements != nullptr;
  }
  if(ok) {
    // This scales column i of v by root i, so eigenvectors and eigenvalues must come in the same
    // order. The function does not test that itself; sqrtRealMatrix squares the result to find
    // out.
    multiplyRealMatrices(&v, &d, &t);
    if(t.matrixElements != nullptr) {
      multiplyRealMatrices(&t, &vInverse, res);
    }
  }
  realMatrixFree(&t);
  realMatrixFree(&vInverse);
  realMatrixFree(&w);
  realMatrixFree(&v);
  realMatrixFree(&e);
  realMatrixFree(&d);
}

// Follows the real route without its refusals, because every complex eigenvalue has a square root.
// What stops it is a failed decomposition, an inverse that comes back empty or a missing product.
void sqrtComplexMatrixEigen(complex34Matrix_t *matrix, complex34Matrix_t *res) {
  const uint16_t n = (uint16_t)matrix->header.matrixRows;
  complex34Matrix_t d = {}, v = {}, vInverse = {}, t = {};
  leaveEmpty(res);
  complexEigenvalues(matrix, &d);
  bool ok = d.matrixElements != nullptr && lastErrorCode == ERROR_NONE;
  if(ok) {
    for(uint16_t i = 0; i < n; i++) {
      complex34SquareRootOf(d.matrixElements + (size_t)i * n + i);
    }
    complexEigenvectors(matrix, &v);
    ok = v.matrixElements != nullptr && lastErrorCode == ERROR_NONE;
  }
  if(ok) {
    invertComplexMatrix(&v, &vInverse);
    ok = vInverse.matrixElements != nullptr;
  }
  if(ok) {
    multiplyComplexMatrices(&v, &d, &t);
    if(t.matrixElements != nullptr) {
      multiplyComplexMatrices(&t, &vInverse, res);
    }
  }
  complexMatrixFree(&t);
  complexMatrixFree(&vInverse);
  complexMatrixFree(&v);
  complexMatrixFree(&d);
}

// A non-empty res belongs to the caller, who has to free it.
void sqrtRealMatrix(real34Matrix_t *matrix, real34Matrix_t *res) {
  const uint16_t n = (uint16_t)matrix->header.matrixRows;
  leaveEmpty(res);
  if(n == 0 || matrix->header.matrixRows != matrix->header.matrixColumns) {
    return;
  }
  if(n == 1 || isRealMatrixDiagonal(matrix)) {
    // A negative element (-0 included) has no real root.
    for(uint16_t i = 0; i < n; i++) {
      if(real34IsNegative(matrix->matrixElements + (size_t)i * n + i)) {
        return;
      }
    }
    // Allocated only after the whole diagonal has passed, so a refusal leaves nothing to free.
    if(!realMatrixInit(res, n, n)) {
      ramFullError("In function sqrtRealMatrix:", "Ram full");
      return;
    }
    // Writes the diagonal only and counts on realMatrixInit for zeros elsewhere: diag(4, 9)
    // becomes diag(2, 3).
    for(uint16_t i = 0; i < n; i++) {
      real34_t *root = res->matrixElements + (size_t)i * n + i;
      real34Copy(root, matrix->matrixElements + (size_t)i * n + i);
      real34SquareRootOf(root);
    }
    return;
  }
  sqrtRealMatrixEigen(matrix, res);
  // A result that does not square back to the input is treated as no result, which opens the way
  // to the iteration. The next test depends on realMatrixFree leaving matrixElements null.
  if(res->matrixElements != nullptr && !verifySqrtMatrix(matrix, res, nullptr, nullptr)) {
    realMatrixFree(res);
  }
  if(res->matrixElements == nullptr && lastErrorCode == ERROR_NONE) {
    // No eigen decomposition (a defective matrix): the iteration.
    sqrtByIteration(matrix, res, readReal, writeReal, realMatrixInit);
    if(res->matrixElements != nullptr && !verifySqrtMatrix(matrix, res, nullptr, nullptr)) {
      realMatrixFree(res);
    }
  }
}

void sqrtComplexMatrix(complex34Matrix_t *matrix, complex34Matrix_t *res) {
  const uint16_t n = (uint16_t)matrix->header.matrixRows;
  leaveEmpty(res);
  if(n == 0 || matrix->header.matrixRows != matrix->header.matrixColumns) {
    return;
  }
  // No sign test is needed here, as negative elements have imaginary roots: diag(-4, 9) gives
  // diag(2i, 3).
  if(isComplexMatrixDiagonal(matrix)) {
    if(!complexMatrixInit(res, n, n)) {
      ramFullError("In function sqrtComplexMatrix:", "Ram full");
      return;
    }
    for(uint16_t i = 0; i < n; i++) {
      complex34_t *root = res->matrixElements + (size_t)i * n + i;
      *root = matrix->matrixElements[(size_t)i * n + i];
      complex34SquareRootOf(root);
    }
    return;
  }
  sqrtComplexMatrixEigen(matrix, res);
  if(res->matrixElements != nullptr && !verifySqrtMatrix(nullptr, nullptr, matrix, res)) {
    complexMatrixFree(res);
  }
  // A pending error, such as short memory, skips the second attempt so that the first error
  // stands.
  if(res->matrixElements == nullptr && lastErrorCode == ERROR_NONE) {
    sqrtByIteration(matrix, res, readComplex, writeComplex, complexMatrixInit);
    if(res->matrixElements != nullptr && !verifySqrtMatrix(nullptr, nullptr, matrix, res)) {
      complexMatrixFree(res);
    }
  }
}

namespace {

// The kernels signal a missing root only by an empty result; this turns it into the error the user
// sees.
void noRoot(const char *detail) {
  displayCalcErrorMessage(ERROR_NO_ROOT_FOUND, REGISTER_Z, REGISTER_X);
  moreInfoOnError("In function fnMatrixSquareRoot:", detail, nullptr, nullptr);
}

const char *const noRootDetail = "matrix has no square root, or iteration failed to converge";
const char *const noRealRootDetail = "matrix has no real square root, or iteration failed to converge";

// Stores a complex root into X, as a real matrix when every imaginary part
// is zero and the real copy can be made.
void storeComplexRoot(const complex34Matrix_t *root) {
  const size_t count = (size_t)root->header.matrixRows * root->header.matrixColumns;
  bool real = true;
  // Only exact zeros count, with no tolerance: a single imaginary part of 1e-40 keeps the whole
  // result complex.
  for(size_t k = 0; k < count && real; k++) {
    real = real34IsZero(&root->matrixElements[k].im);
  }
  real34Matrix_t parts = {};
  if(real && realMatrixInit(&parts, (uint16_t)root->header.matrixRows, (uint16_t)root->header.matrixColumns)) {
    for(size_t k = 0; k < count; k++) {
      parts.matrixElements[k] = root->matrixElements[k].re;
    }
    convertReal34MatrixToReal34MatrixRegister(&parts, REGISTER_X);
    realMatrixFree(&parts);
  }
  else {
    convertComplex34MatrixToComplex34MatrixRegister(root, REGISTER_X);
  }
}

void rootOfRealX(void) {
  real34Matrix_t view, root = {};
  // view borrows the elements of X and is therefore not freed here. root has storage of its own,
  // so X can be overwritten from it.
  linkToRealMatrixRegister(REGISTER_X, &view);
  sqrtRealMatrix(&view, &root);
  // The error is tested before the result, since an empty root with an error pending does not mean
  // that no root exists.
  if(lastErrorCode != ERROR_NONE) {
    afterFailedMatrixComputation();
  }
  else if(root.matrixElements != nullptr) {
    convertReal34MatrixToReal34MatrixRegister(&root, REGISTER_X);
    setSystemFlag(FLAG_ASLIFT);
  }
  else if(getSystemFlag(FLAG_CPXRES)) {
    complex34Matrix_t copy = {}, complexRoot = {};
    // X still holds the input, as nothing has been stored yet. A typical case has the rows (1, 2)
    // and (2, 1): its eigenvalues are 3 and -1, so it has a complex root but no real one.
    convertReal34MatrixRegisterToComplex34Matrix(REGISTER_X, &copy);
    if(copy.matrixElements == nullptr) {
      return;  // ERROR_RAM_FULL raised
    }
    sqrtComplexMatrix(&copy, &complexRoot);
    complexMatrixFree(&copy);
    if(lastErrorCode != ERROR_NONE) {
      afterFailedMatrixComputation();
    }
    else if(complexRoot.matrixElements != nullptr) {
      storeComplexRoot(&complexRoot);
      setSystemFlag(FLAG_ASLIFT);
    }
    else {
      noRoot(noRootDetail);
    }
    complexMatrixFree(&complexRoot);
  }
  else {
    noRoot(noRealRootDetail);
  }
  realMatrixFree(&root);
}

// Unlike the retry in rootOfRealX, this keeps the result complex even when all its imaginary parts
// are zero.
void rootOfComplexX(void) {
  complex34Matrix_t view, root = {};
  linkToComplexMatrixRegister(REGISTER_X, &view);
  sqrtComplexMatrix(&view, &root);
  if(lastErrorCode != ERROR_NONE) {
    afterFailedMatrixComputation();
  }
  else if(root.matrixElements != nullptr) {
    convertComplex34MatrixToComplex34MatrixRegister(&root, REGISTER_X);
    setSystemFlag(FLAG_ASLIFT);
  }
  else {
    noRoot(noRootDetail);
  }
  complexMatrixFree(&root);
}

}  // namespace

void fnMatrixSquareRoot(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(!saveLastX()) {
    return;
  }
  const uint32_t type = getRegisterDataType(REGISTER_X);
  if(type != dtReal34Matrix && type != dtComplex34Matrix) {
    dataTypeNumberError("In function fnMatrixSquareRoot:", REGISTER_X, "is not a (real or complex) matrix.");
  }
  else {
    const matrixHeader_t header = *REGISTER_MATRIX_HEADER(REGISTER_X);
    if(header.matrixRows != header.matrixColumns) {
      displayCalcErrorMessage(ERROR_MATRIX_MISMATCH, REGISTER_Z, REGISTER_X);
      snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "not a square matrix (%d" STD_CROSS "%d)", (int)header.matrixRows, (int)header.matrixColumns);
      moreInfoOnError("In function fnMatrixSquareRoot:", errorMessage, nullptr, nullptr);
    }
    else if(type == dtReal34Matrix) {
      rootOfRealX();
    }
    else {
      rootOfComplexX();
    }
  }
  // Reached from every branch, errors included; only a failed saveLastX bypasses it.
  adjustResult(REGISTER_X, false, true, REGISTER_X, -1, -1);
}
