/*
 * Inverts square real and complex matrices by LU factorisation and solves linear systems from the
 * same factors. fnInvertMatrix checks X and picks the element type, invertX links X and holds the
 * result, and invertMatrix widens the elements to 39-digit complex pairs for invCpxMat, which
 * solves for one unit vector per column. Real matrices take the same path with zero imaginary
 * parts. A singular matrix raises nothing on the way up: it shows as a result without elements
 * while lastErrorCode is clear, and fnInvertMatrix turns that into an error.
 */
#include "mathematics/matrixInverse.h"
#include "core/temporaryInformation.h"
#include "core/programState.h"
#include "core/calculatorSettings.h"

#include "core/adjustResult.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/memory.h"
#include "core/registers.h"
#include "mathematics/complexKernels.h"
#include "mathematics/logarithmKernels.h"
#include "mathematics/luDecomposition.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr size_t COMPLEX_BLOCKS = 2 * TO_BLOCKS(sizeof(real_t));

// Points at the real part of element (i, j); the imaginary part is the next real_t. With n = 3,
// element (1, 2) is number 5 and starts at a + 10. The cast to size_t keeps i * n out of int
// arithmetic, where two large uint16_t values could overflow.
real_t *re(real_t *a, uint16_t n, uint16_t i, uint16_t j) { return a + ((size_t)i * n + j) * 2; }
const real_t *re(const real_t *a, uint16_t n, uint16_t i, uint16_t j) { return a + ((size_t)i * n + j) * 2; }

// Both parts finite, the imaginary part exactly 0.
bool isFiniteReal(const real_t *z) {
  // Infinity or NaN in one factor can reach both parts of a complex product, so special values
  // must not take the real shortcuts that rest on this test.
  return realIsZero(z + 1) && !realIsSpecial(z) && !realIsSpecial(z + 1);
}

// x := x - a * b, complex, each part subtracted on its own. Two real
// factors take one real product: the real part of their complex product,
// whose imaginary part is 0 and leaves x's alone.
void subtractProduct(real_t *x, const real_t *a, const real_t *b, realContext_t *ctx) {
  if(isFiniteReal(a) && isFiniteReal(b)) {
    if(realIsZero(b)) {
      return;  // the zeros of a unit right-hand side
    }
    real_t p;
    realMultiply(&p, a, b, ctx);
    realSubtract(x, x, &p, ctx);
    return;
  }
  real_t pr, pi;
  mulComplexComplex(a, a + 1, b, b + 1, &pr, &pi, ctx);
  realSubtract(x, x, &pr, ctx);
  realSubtract(x + 1, x + 1, &pi, ctx);
}

}  // namespace

// The forward pass does not divide, so the diagonal of L counts as 1 and is not looked up in lu.
// With lu = [2 1; 0.5 3], pivot = {0, 1} and b = (5, 4), it gives x = (5, 4 - 0.5 * 5) = (5, 1.5).
// The backward pass then gives x1 = 1.5 / 3 = 0.5 and x0 = (5 - 1 * 0.5) / 2 = 2.25.
void complex_matrix_pivoting_solve(const real_t *lu, uint16_t n, real_t *b, const uint16_t *pivot, real_t *x, realContext_t *realContext) {
  for(uint16_t k = 0; k < n; k++) {
    // The exchanges are replayed in step order, just before row k is used. This relies on the
    // exchanges of later steps leaving rows 0..k alone, because x[k] is taken from b right here.
    if(pivot[k] != k) {
      real_t t[2];
      memcpy(t, b + 2 * k, sizeof(t));
      memcpy(b + 2 * k, b + 2 * pivot[k], sizeof(t));
      memcpy(b + 2 * pivot[k], t, sizeof(t));
    }
    realCopy(x + 2 * k, b + 2 * k);
    realCopy(x + 2 * k + 1, b + 2 * k + 1);
    for(uint16_t i = 0; i < k; i++) {
      subtractProduct(x + 2 * k, re(lu, n, k, i), x + 2 * i, realContext);
    }
  }
  // Row k needs the finished values of x[k + 1] and beyond, hence the downward order. k is signed
  // so that the loop can end below 0; a uint16_t would wrap to 65535 after row 0.
  for(int32_t k = n - 1; k >= 0; k--) {
    for(uint16_t i = (uint16_t)(k + 1); i < n; i++) {
      subtractProduct(x + 2 * k, re(lu, n, (uint16_t)k, i), x + 2 * i, realContext);
    }
    real_t qr, qi;
    const real_t *d = re(lu, n, (uint16_t)k, (uint16_t)k);
    // One real division is enough here, and the imaginary part of x[k] is already 0. A zero
    // divisor is left to divComplexComplex.
    if(isFiniteReal(x + 2 * k) && isFiniteReal(d) && !realIsZero(d)) {
      realDivide(x + 2 * k, x + 2 * k, d, realContext);
      continue;
    }
    // The quotient is built in qr and qi and copied afterwards, since both parts of x[k] are still
    // inputs while it is formed.
    divComplexComplex(x + 2 * k, x + 2 * k + 1, d, d + 1, &qr, &qi, realContext);
    realCopy(x + 2 * k, &qr);
    realCopy(x + 2 * k + 1, &qi);
  }
}

namespace {

// TI_INACCURATE when the moduli of U's diagonal span as many decades as
// 33 - displayFormatDigits or more.
void flagInaccurateFactors(const real_t *lu, uint16_t n, realContext_t *realContext) {
  // n must be at least 1, because element (0, 0) seeds both extremes before the loop. With
  // displayFormatDigits = 4 the threshold is 29: moduli from 1e-10 to 1e20 span 30 decades and set
  // the flag, while a span of 28 does not.
  real_t minVal, maxVal, modulus, span, logMin;
  complexMagnitude(re(lu, n, 0, 0), re(lu, n, 0, 0) + 1, &minVal, realContext);
  realCopy(&maxVal, &minVal);
  for(uint16_t i = 1; i < n; i++) {
    real_t cmp;
    complexMagnitude(re(lu, n, i, i), re(lu, n, i, i) + 1, &modulus, realContext);
    realCompare(&cmp, &modulus, &minVal, realContext);
    // A zero difference can carry a minus sign, so the sign test alone could take an equal modulus
    // for a smaller one.
    if(realIsNegative(&cmp) && !realIsZero(&cmp)) {
      realCopy(&minVal, &modulus);
    }
    realCompare(&cmp, &modulus, &maxVal, realContext);
    if(!realIsNegative(&cmp) && !realIsZero(&cmp) && !realIsNaN(&cmp)) {
      realCopy(&maxVal, &modulus);
    }
  }
  Kavlo_Log10(&maxVal, &span, realContext);
  Kavlo_Log10(&minVal, &logMin, realContext);
  realSubtract(&span, &span, &logMin, realContext);
  real_t threshold, cmp;
  int32ToReal(&threshold, 33 - (int32_t)displayFormatDigits);
  realCompare(&cmp, &threshold, &span, realContext);
  if(realIsNegative(&cmp) || realIsZero(&cmp)) {
    temporaryInformation = TI_INACCURATE;
  }
}

}  // namespace

// Column i of the inverse is the solution for unit vector i, so n solves share one factorisation.
// The factors live in a separate copy, which is why a singular matrix leaves the caller's array as
// it was, and why finished columns can go into matrix while later ones are still being solved.
bool invCpxMat(real_t *matrix, uint16_t n, realContext_t *realContext) {
  const size_t arrayBlocks = (size_t)n * n * COMPLEX_BLOCKS;
  const size_t recordBlocks = TO_BLOCKS(2u * n);
  real_t *lu = (real_t *)allocPelmoBlocks(arrayBlocks);
  if(lu == nullptr) {
    ramFullError("In function invCpxMat:", "Ram full, 4t");
    return false;
  }
  uint16_t *pivot = (uint16_t *)allocPelmoBlocks(recordBlocks);
  if(pivot == nullptr) {
    freePelmoBlocks(lu, arrayBlocks);
    ramFullError("In function invCpxMat:", "Ram full, 3s");
    return false;
  }
  memcpy(lu, matrix, (size_t)n * n * 2 * sizeof(real_t));
  if(!luCpxMat(lu, n, pivot, realContext)) {
    freePelmoBlocks(pivot, recordBlocks);
    freePelmoBlocks(lu, arrayBlocks);
    return false;
  }

  // The diagonal of U is usable only after luCpxMat has succeeded. The flag is set before the next
  // allocations, so it can stand even if those fail; fnInvertMatrix clears it in that case.
  flagInaccurateFactors(lu, n, realContext);

  const size_t vectorBlocks = (size_t)n * COMPLEX_BLOCKS;
  real_t *x = (real_t *)allocPelmoBlocks(vectorBlocks);
  // b is not requested when x has failed, so a null b covers both failures and x tells them apart.
  real_t *b = x == nullptr ? nullptr : (real_t *)allocPelmoBlocks(vectorBlocks);
  if(b == nullptr) {
    if(x != nullptr) {
      freePelmoBlocks(x, vectorBlocks);
    }
    freePelmoBlocks(pivot, recordBlocks);
    freePelmoBlocks(lu, arrayBlocks);
    ramFullError("In function invCpxMat:", x == nullptr ? "Ram full, 2r" : "Ram full, 1q");
    return false;
  }
  for(uint16_t i = 0; i < n; i++) {
    for(uint16_t k = 0; k < n; k++) {
      // b is rebuilt for each column because the solve exchanges its entries: if step 0 swaps rows
      // 0 and 1, the 1 of the first unit vector ends up in b[1].
      realZero(b + 2 * k);
      realZero(b + 2 * k + 1);
    }
    realSetOne(b + 2 * i);
    complex_matrix_pivoting_solve(lu, n, b, pivot, x, realContext);
    for(uint16_t k = 0; k < n; k++) {
      realCopy(re(matrix, n, k, i), x + 2 * k);
      realCopy(re(matrix, n, k, i) + 1, x + 2 * k + 1);
    }
  }
  freePelmoBlocks(b, vectorBlocks);
  freePelmoBlocks(x, vectorBlocks);
  freePelmoBlocks(pivot, recordBlocks);
  freePelmoBlocks(lu, arrayBlocks);
  // The answer follows lastErrorCode, so the code must be clear on entry for a regular matrix to
  // give true.
  return lastErrorCode == ERROR_NONE;
}

// System c starts at real c * n * 2 in both b and x: for n = 3, the third system (c = 2) starts at
// real 12. With count 0 the matrix is still factorised, and the answer tells whether it is
// regular.
bool solveCpxSystems(const real_t *a, uint16_t n, const real_t *b, uint16_t count, real_t *x, realContext_t *realContext, const char *function) {
  const size_t arrayBlocks = (size_t)n * n * COMPLEX_BLOCKS;
  const size_t recordBlocks = TO_BLOCKS(2u * n);
  const size_t vectorBlocks = (size_t)n * COMPLEX_BLOCKS;
  real_t *lu = (real_t *)allocPelmoBlocks(arrayBlocks);
  // A request is skipped once an earlier one has failed, so scratch is non-null only when all
  // three were granted.
  uint16_t *pivot = lu == nullptr ? nullptr : (uint16_t *)allocPelmoBlocks(recordBlocks);
  real_t *scratch = pivot == nullptr ? nullptr : (real_t *)allocPelmoBlocks(vectorBlocks);
  if(scratch == nullptr) {
    freePelmoBlocks(pivot, recordBlocks);
    freePelmoBlocks(lu, arrayBlocks);
    ramFullError(function, "Ram full");
    return false;
  }
  memcpy(lu, a, (size_t)n * n * 2 * sizeof(real_t));
  const bool regular = luCpxMat(lu, n, pivot, realContext);
  if(regular) {
    flagInaccurateFactors(lu, n, realContext);
    for(uint16_t c = 0; c < count; c++) {
      // The solve permutes its right-hand side in place, so it works on a copy and the caller's b
      // stays intact.
      memcpy(scratch, b + (size_t)c * n * 2, (size_t)n * 2 * sizeof(real_t));
      complex_matrix_pivoting_solve(lu, n, scratch, pivot, x + (size_t)c * n * 2, realContext);
    }
    // A zero part is +0 whatever the signs of the divisions that made it.
    for(size_t k = 0; k < (size_t)count * n * 2; k++) {
      if(realIsZero(x + k)) {
        realSetPositiveSign(x + k);
      }
    }
  }
  freePelmoBlocks(scratch, vectorBlocks);
  freePelmoBlocks(pivot, recordBlocks);
  freePelmoBlocks(lu, arrayBlocks);
  return regular;
}

namespace {

// res, when it is not matrix itself, is left without elements.
template<typename matrix_t>
void leaveEmpty(const matrix_t *matrix, matrix_t *res) {
  // Emptying res when it is matrix itself would drop the caller's input, so an in-place call keeps
  // its elements on failure. In a distinct res the old pointer is overwritten without being freed,
  // so res must not own elements on entry.
  if(res != matrix) {
    res->matrixElements = nullptr;
    res->header.matrixRows = res->header.matrixColumns = 0;
  }
}

// Inverse of a square working matrix through a complex working array.
template<typename matrix_t, typename copy_t, typename read_t, typename write_t>
void invertMatrix(matrix_t *matrix, matrix_t *res, copy_t copy, read_t read, write_t write, const char *arrayTag, const char *resTag,
                  const char *function) {
  // All elements are read into the working array before the first one is written, which is what
  // lets res be matrix. The copy, read and write arguments carry what differs between real and
  // complex elements.
  const uint16_t n = (uint16_t)matrix->header.matrixRows;
  if(matrix->header.matrixRows != matrix->header.matrixColumns) {
    leaveEmpty(matrix, res);
    displayCalcErrorMessage(ERROR_MATRIX_MISMATCH, REGISTER_Z, REGISTER_X);
    return;
  }
  const size_t arrayBlocks = (size_t)n * n * COMPLEX_BLOCKS;
  real_t *a = (real_t *)allocPelmoBlocks(arrayBlocks);
  if(a == nullptr) {
    ramFullError(function, arrayTag);
    leaveEmpty(matrix, res);
    return;
  }
  const size_t count = (size_t)n * n;
  for(size_t k = 0; k < count; k++) {
    read(matrix, k, a + 2 * k);
  }
  // False stands for a singular matrix and for a lack of memory alike; lastErrorCode tells them
  // apart.
  if(!invCpxMat(a, n, &ctxtReal39)) {
    leaveEmpty(matrix, res);
  }
  else {
    if(res != matrix) {
      // The copied values do not matter: the copy provides the shape and storage of res, and write
      // then replaces all count elements.
      copy(matrix, res);
      if(res->matrixElements == nullptr) {
        moreInfoOnError(function, resTag, nullptr, nullptr);
      }
    }
    if(res->matrixElements != nullptr) {
      for(size_t k = 0; k < count; k++) {
        write(res, k, a + 2 * k);
      }
    }
  }
  freePelmoBlocks(a, arrayBlocks);
}

// The exact zero in the imaginary part lets finite elements pass isFiniteReal, so real matrices
// get the one-product path of subtractProduct.
void readReal(real34Matrix_t *m, size_t k, real_t *z) {
  real34ToReal(m->matrixElements + k, z);
  realZero(z + 1);
}

// Takes the real part and drops z + 1; this is where the 39-digit value is rounded to 34.
void writeReal(real34Matrix_t *m, size_t k, const real_t *z) {
  realToReal34(z, m->matrixElements + k);
}

void readComplex(complex34Matrix_t *m, size_t k, real_t *z) {
  real34ToReal(&m->matrixElements[k].re, z);
  real34ToReal(&m->matrixElements[k].im, z + 1);
}

void writeComplex(complex34Matrix_t *m, size_t k, const real_t *z) {
  realToReal34(z, &m->matrixElements[k].re);
  realToReal34(z + 1, &m->matrixElements[k].im);
}

void notSquare(const matrixHeader_t *header) {
  displayCalcErrorMessage(ERROR_MATRIX_MISMATCH, REGISTER_Z, REGISTER_X);
  snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "not a square matrix (%d" STD_CROSS "%d)", (int)header->matrixRows, (int)header->matrixColumns);
  moreInfoOnError("In function fnInvertMatrix:", errorMessage, nullptr, nullptr);
}

}  // namespace

void invertRealMatrix(real34Matrix_t *matrix, real34Matrix_t *res) {
  invertMatrix(matrix, res, copyRealMatrix, readReal, writeReal, "Ram full, 2v", "Ram full, 1u", "In function invertRealMatrix:");
}

void invertComplexMatrix(complex34Matrix_t *matrix, complex34Matrix_t *res) {
  invertMatrix(matrix, res, copyComplexMatrix, readComplex, writeComplex, "Ram full, 2x", "Ram full, 1w", "In function invertComplexMatrix:");
}

namespace {

// The overloads from here to release pick the real or complex service by argument type, so that
// invertX is written once for both.
void linkTo(calcRegister_t regist, real34Matrix_t *view) { linkToRealMatrixRegister(regist, view); }
void linkTo(calcRegister_t regist, complex34Matrix_t *view) { linkToComplexMatrixRegister(regist, view); }
void invert(real34Matrix_t *matrix, real34Matrix_t *res) { invertRealMatrix(matrix, res); }
void invert(complex34Matrix_t *matrix, complex34Matrix_t *res) { invertComplexMatrix(matrix, res); }
void storeIn(const real34Matrix_t *matrix, calcRegister_t regist) { convertReal34MatrixToReal34MatrixRegister(matrix, regist); }
void storeIn(const complex34Matrix_t *matrix, calcRegister_t regist) { convertComplex34MatrixToComplex34MatrixRegister(matrix, regist); }
void release(real34Matrix_t *matrix) { realMatrixFree(matrix); }
void release(complex34Matrix_t *matrix) { complexMatrixFree(matrix); }

// The inverse of the square matrix in X replaces it; false when there is
// none (singular) or it could not be made.
template<typename matrix_t>
bool invertX(void) {
  // result starts empty, so the null test and the release below have a defined value to work on
  // even if invert stores nothing. view is not released here.
  matrix_t view, result = {};
  bool stored = false;
  linkTo(REGISTER_X, &view);
  invert(&view, &result);
  // X is replaced only by a complete inverse. No elements with a clear lastErrorCode is the
  // singular case, which the caller recognises by the answer false.
  if(lastErrorCode == ERROR_NONE && result.matrixElements != nullptr) {
    storeIn(&result, REGISTER_X);
    stored = true;
  }
  release(&result);
  return stored;
}

}  // namespace

void fnInvertMatrix(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(!saveLastX()) {
    return;
  }
  const uint32_t type = getRegisterDataType(REGISTER_X);
  if(type != dtReal34Matrix && type != dtComplex34Matrix) {
    dataTypeNumberError("In function fnInvertMatrix:", REGISTER_X, "is not a matrix.");
    return;
  }
  const matrixHeader_t header = *REGISTER_MATRIX_HEADER(REGISTER_X);
  // Checked here as well as in invertMatrix, so that the message can name the dimensions and no
  // inversion is started.
  if(header.matrixRows != header.matrixColumns) {
    notSquare(&header);
    return;
  }
  const bool stored = type == dtReal34Matrix ? invertX<real34Matrix_t>() : invertX<complex34Matrix_t>();
  // The error test has to come first: stored is also false after a lack of memory, and the
  // singular message fits only when lastErrorCode is clear. Resetting temporaryInformation removes
  // a TI_INACCURATE set before the failure.
  if(lastErrorCode != ERROR_NONE) {
    temporaryInformation = TI_NO_INFO;
    if(programRunStop == PGM_WAITING) {
      programRunStop = PGM_STOPPED;
    }
  }
  else if(stored) {
    setSystemFlag(FLAG_ASLIFT);
  }
  else {
    displayCalcErrorMessage(ERROR_SINGULAR_MATRIX, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnInvertMatrix:", "attempt to invert a singular matrix", nullptr, nullptr);
  }
  adjustResult(REGISTER_X, false, true, REGISTER_X, -1, -1);
}
