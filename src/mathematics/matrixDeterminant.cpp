/*
 * Computes determinants exactly where it can and by LU factorisation otherwise. The matrix
 * functions wrap their elements in a small accessor, part(k, imaginary), so that real and complex
 * matrices share one path. determinant first tries exactDeterminant, which scales each row to
 * integers, eliminates with bareiss and rounds once at the end. Elements that are not finite or
 * would become too long send it to luDeterminant, which works through detCpxMat. A lack of memory
 * ends in an error and NaN results, which fnDeterminant notices through lastErrorCode before it
 * touches X.
 */
#include "mathematics/matrixDeterminant.h"

#include "core/adjustResult.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/glyphNames.h"
#include "core/longIntegerType.h"
#include "core/memory.h"
#include "core/registers.h"
#include "mathematics/complexKernels.h"
#include "mathematics/luDecomposition.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Room for one element of the working matrix: the real part at 2k, the imaginary part at 2k + 1,
// as luCpxMat expects.
constexpr size_t COMPLEX_BLOCKS = 2 * TO_BLOCKS(sizeof(real_t));

void setNaN(real34_t *res) {
  real_t nan;
  realSetNaN(&nan);
  realToReal34(&nan, res);
}

// A finite real34 as coefficient x 10^exponent; false for NaN and infinity.
bool decimalParts(const real34_t *x, mpz_t coefficient, int32_t *exponent) {
  if(real34IsSpecial(x)) {
    return false;
  }
  // The parts are taken from the decimal text. "-1.25E+3" gives the digits 125, two fraction
  // digits and a written exponent of 3, hence -125 x 10^1.
  char text[64];
  real34ToString(x, text);
  std::string digits;
  int32_t fractionDigits = 0, written = 0;
  bool negative = false, inFraction = false;
  const char *p = text;
  if(*p == '-') {
    negative = true;
    p++;
  }
  for(; *p != 0 && *p != 'E'; p++) {
    if(*p == '.') {
      inFraction = true;
    }
    else {
      // Leading zeros do no harm: "0.05" collects 005, which reads as 5, with two fraction digits
      // and so exponent -2.
      digits += *p;
      fractionDigits += inFraction ? 1 : 0;
    }
  }
  if(*p == 'E') {
    written = (int32_t)strtol(p + 1, nullptr, 10);
  }
  mpz_set_str(coefficient, digits.c_str(), 10);
  if(negative) {
    mpz_neg(coefficient, coefficient);
  }
  *exponent = written - fractionDigits;
  return true;
}

// Bareiss elimination on n x n Gaussian integers (part 2k the real and
// 2k + 1 the imaginary part of element k): det := the determinant. Every
// division is exact in the Gaussian integers.
void bareiss(mpz_t *m, uint16_t n, mpz_t detRe, mpz_t detIm) {
  auto re = [&](uint16_t i, uint16_t j) -> mpz_ptr { return m[2 * ((size_t)i * n + j)]; };
  auto im = [&](uint16_t i, uint16_t j) -> mpz_ptr { return m[2 * ((size_t)i * n + j) + 1]; };
  mpz_t prevRe, prevIm, tRe, tIm, uRe, uIm, norm;
  // mpz_inits sets all of these to 0, so with prevRe = 1 the divisor of the first step is 1 + 0i.
  mpz_inits(prevRe, prevIm, tRe, tIm, uRe, uIm, norm, nullptr);
  mpz_set_ui(prevRe, 1);
  bool negate = false, singular = false;
  for(uint16_t k = 0; k < n && !singular; k++) {
    uint16_t pivot = k;
    // Any non-zero element will do as pivot. The arithmetic is exact, so its magnitude has no
    // effect on accuracy.
    while(pivot < n && mpz_sgn(re(pivot, k)) == 0 && mpz_sgn(im(pivot, k)) == 0) {
      pivot++;
    }
    if(pivot == n) {
      // With nothing but zeros left in the column the determinant is 0, and elimination can stop.
      singular = true;
      break;
    }
    if(pivot != k) {
      // Columns left of k are not read again, so the exchange starts at k. Each exchange reverses
      // the sign of the determinant, which negate keeps track of.
      for(uint16_t j = k; j < n; j++) {
        mpz_swap(re(pivot, j), re(k, j));
        mpz_swap(im(pivot, j), im(k, j));
      }
      negate = !negate;
    }
    // The divisor is the previous pivot, which was chosen non-zero, so norm cannot be 0.
    mpz_mul(norm, prevRe, prevRe);
    mpz_addmul(norm, prevIm, prevIm);
    for(uint16_t i = (uint16_t)(k + 1); i < n; i++) {
      // Row k and column k stay unchanged during the step, since both indices start at k + 1;
      // every update reads the same pivot row and column. For rows (2, 1) and (4, 5) the first
      // step gives 5 x 2 - 4 x 1 = 6, already the determinant.
      for(uint16_t j = (uint16_t)(k + 1); j < n; j++) {
        // t := m(i, j) m(k, k) - m(i, k) m(k, j)
        mpz_mul(tRe, re(i, j), re(k, k));
        mpz_submul(tRe, im(i, j), im(k, k));
        mpz_mul(tIm, re(i, j), im(k, k));
        mpz_addmul(tIm, im(i, j), re(k, k));
        mpz_submul(tRe, re(i, k), re(k, j));
        mpz_addmul(tRe, im(i, k), im(k, j));
        mpz_submul(tIm, re(i, k), im(k, j));
        mpz_submul(tIm, im(i, k), re(k, j));
        // m(i, j) := t / prev = t conj(prev) / |prev|^2
        mpz_mul(uRe, tRe, prevRe);
        mpz_addmul(uRe, tIm, prevIm);
        mpz_mul(uIm, tIm, prevRe);
        mpz_submul(uIm, tRe, prevIm);
        mpz_divexact(re(i, j), uRe, norm);
        mpz_divexact(im(i, j), uIm, norm);
      }
    }
    // The pivot becomes the divisor of the next step. After the last step it is the determinant
    // itself, apart from the sign of the row exchanges.
    mpz_set(prevRe, re(k, k));
    mpz_set(prevIm, im(k, k));
  }
  if(singular) {
    mpz_set_ui(detRe, 0);
    mpz_set_ui(detIm, 0);
  }
  else {
    mpz_set(detRe, prevRe);
    mpz_set(detIm, prevIm);
    if(negate) {
      mpz_neg(detRe, detRe);
      mpz_neg(detIm, detIm);
    }
  }
  mpz_clears(prevRe, prevIm, tRe, tIm, uRe, uIm, norm, nullptr);
}

// value x 10^exponent rounded once to 34 digits in the user's rounding mode.
void roundedOnce(const mpz_t value, int64_t exponent, real34_t *res) {
  // A zero result is stored as a plain 0, without carrying the scale exponent along.
  if(mpz_sgn(value) == 0) {
    real34Zero(res);
    return;
  }
  // The two extra characters hold a minus sign and the terminating null. mpz_sizeinbase may count
  // one digit too many, so the text is cut to its real length before the exponent is appended.
  std::string text(mpz_sizeinbase(value, 10) + 2, '\0');
  mpz_get_str(text.data(), 10, value);
  text.resize(strlen(text.c_str()));
  text += "E" + std::to_string(exponent);
  stringToReal34(res, text.c_str(), &ctxtReal34);
}

// The exact determinant of the n x n elements given by part(k, imaginary)
// (imaginary parts null for a real matrix); false when an element is not
// finite or a scaled element would be too long: the caller falls back to
// the LU. res_i may be null.
template<typename part_f>
bool exactDeterminant(uint16_t n, part_f part, bool complexMatrix, real34_t *res_r, real34_t *res_i, bool *ramFull) {
  // Blocks are 4-byte aligned, GMP integers want 8: one block more and the
  // start rounded up.
  const size_t count = 2 * (size_t)n * n, blocks = count * TO_BLOCKS(sizeof(mpz_t)) + 1;
  // ramFull separates the two reasons for answering false: a lack of memory stops the calculation,
  // while unsuitable elements let the caller go on with the LU.
  void *area = allocPelmoBlocks(blocks);
  int32_t *exponents = (int32_t *)allocPelmoBlocks(TO_BLOCKS(count * sizeof(int32_t)));
  if(area == nullptr || exponents == nullptr) {
    freePelmoBlocks(exponents, TO_BLOCKS(count * sizeof(int32_t)));
    freePelmoBlocks(area, blocks);
    *ramFull = true;
    return false;
  }
  mpz_t *m = (mpz_t *)(((uintptr_t)area + alignof(mpz_t) - 1) & ~(uintptr_t)(alignof(mpz_t) - 1));
  // All integers are initialised before any element is read, so the clearing loop at the end is
  // valid even when reading stops early.
  for(size_t k = 0; k < count; k++) {
    mpz_init(m[k]);
  }
  bool exact = true;
  int64_t scale = 0;
  for(uint16_t i = 0; i < n && exact; i++) {
    // Each row has one common exponent for its real and imaginary parts, because a factor taken
    // out of a whole row is a factor of the determinant. The row (1.5, 20) becomes (15, 200) x
    // 10^-1, and -1 is added to scale.
    int32_t rowExponent = INT32_MAX;
    for(size_t k = 2 * (size_t)i * n; k < 2 * ((size_t)i + 1) * n && exact; k++) {
      const real34_t *x = part(k / 2, (k & 1) != 0);
      // A real matrix has no imaginary parts; those integers keep their initial 0.
      if(x == nullptr) {
        exponents[k] = 0;
        continue;
      }
      exact = decimalParts(x, m[k], exponents + k);
      // Zeros are left out of the minimum, since a zero with a very low exponent would otherwise
      // stretch the rest of the row for nothing.
      if(exact && mpz_sgn(m[k]) != 0 && exponents[k] < rowExponent) {
        rowExponent = exponents[k];
      }
    }
    if(!exact || rowExponent == INT32_MAX) {
      continue;  // a row of zeros: the determinant is 0 whatever the scale
    }
    for(size_t k = 2 * (size_t)i * n; k < 2 * ((size_t)i + 1) * n && exact; k++) {
      if(mpz_sgn(m[k]) == 0) {
        continue;
      }
      // Not negative, because rowExponent is the smallest exponent among the non-zero parts of the
      // row; the cast to unsigned below relies on this.
      const int32_t shift = exponents[k] - rowExponent;
      // The limit bounds the size of the integers that elimination starts from. A row mixing very
      // large and very small numbers would otherwise need thousands of digits.
      if(shift + (int32_t)mpz_sizeinbase(m[k], 10) > EXACT_DETERMINANT_DIGITS) {
        exact = false;
      }
      else {
        mpz_t power;
        mpz_init(power);
        mpz_ui_pow_ui(power, 10, (unsigned long)shift);
        mpz_mul(m[k], m[k], power);
        mpz_clear(power);
      }
    }
    scale += rowExponent;
  }
  if(exact) {
    mpz_t detRe, detIm;
    mpz_inits(detRe, detIm, nullptr);
    bareiss(m, n, detRe, detIm);
    roundedOnce(detRe, scale, res_r);
    if(complexMatrix) {
      roundedOnce(detIm, scale, res_i);
    }
    mpz_clears(detRe, detIm, nullptr);
  }
  // Runs whether or not the result was exact: the digits of each integer are released before the
  // area that holds the integers themselves.
  for(size_t k = 0; k < count; k++) {
    mpz_clear(m[k]);
  }
  freePelmoBlocks(exponents, TO_BLOCKS(count * sizeof(int32_t)));
  freePelmoBlocks(area, blocks);
  return exact;
}

// The 51-digit LU determinant of the elements, rounded to 34 digits.
template<typename part_f>
void luDeterminant(uint16_t n, part_f part, real34_t *res_r, real34_t *res_i) {
  // The elements are widened to complex working numbers even for a real matrix, so that one kernel
  // serves both.
  const size_t blocks = (size_t)n * n * COMPLEX_BLOCKS;
  real_t *a = (real_t *)allocPelmoBlocks(blocks);
  if(a == nullptr) {
    ramFullError("In function luDeterminant:", "Ram full");
    setNaN(res_r);
    if(res_i != nullptr) {
      setNaN(res_i);
    }
    return;
  }
  for(size_t k = 0; k < (size_t)n * n; k++) {
    const real34_t *imaginary = part(k, true);
    real34ToReal(part(k, false), a + 2 * k);
    if(imaginary == nullptr) {
      realZero(a + 2 * k + 1);
    }
    else {
      real34ToReal(imaginary, a + 2 * k + 1);
    }
  }
  real_t r, i;
  detCpxMat(a, n, &r, &i, &ctxtReal51);
  freePelmoBlocks(a, blocks);
  // The intermediate results are kept in real_t and rounded to 34 digits here. For a real matrix
  // res_i is null and the imaginary part is dropped.
  realToReal34(&r, res_r);
  if(res_i != nullptr) {
    realToReal34(&i, res_i);
  }
}

template<typename part_f>
void determinant(uint16_t n, part_f part, bool complexMatrix, real34_t *res_r, real34_t *res_i) {
  bool ramFull = false;
  if(exactDeterminant(n, part, complexMatrix, res_r, res_i, &ramFull)) {
    return;
  }
  if(ramFull) {
    // The LU is not tried after a memory failure; the error is raised and the results become NaN.
    ramFullError("In function exactDeterminant:", "Ram full");
    setNaN(res_r);
    if(res_i != nullptr) {
      setNaN(res_i);
    }
    return;
  }
  luDeterminant(n, part, res_r, res_i);
}

}  // namespace

// Multiplies the diagonal of U, because L has a unit diagonal and contributes a factor of 1. The
// caller's matrix stays intact, since luCpxMat works in place on a copy.
void detCpxMat(const real_t *matrix, uint16_t size, real_t *res_r, real_t *res_i, realContext_t *realContext) {
  const size_t blocks = (size_t)size * size * COMPLEX_BLOCKS, recordBlocks = TO_BLOCKS((size_t)size * sizeof(uint16_t));
  real_t *copy = (real_t *)allocPelmoBlocks(blocks);
  if(copy == nullptr) {
    ramFullError("In function detCpxMat:", "Ram full, 2p");
    realSetNaN(res_r);
    realSetNaN(res_i);
    return;
  }
  uint16_t *record = (uint16_t *)allocPelmoBlocks(recordBlocks);
  if(record == nullptr) {
    freePelmoBlocks(copy, blocks);
    ramFullError("In function detCpxMat:", "Ram full, 1o");
    realSetNaN(res_r);
    realSetNaN(res_i);
    return;
  }
  memcpy(copy, matrix, (size_t)size * size * 2 * sizeof(real_t));
  // Zero is the answer when luCpxMat stops at a zero pivot. On success res_r is set to 1 and res_i
  // keeps this 0, so the product starts from 1 + 0i.
  realZero(res_r);
  realZero(res_i);
  if(luCpxMat(copy, size, record, realContext)) {
    realSetOne(res_r);
    for(uint16_t k = 0; k < size; k++) {
      const real_t *d = copy + ((size_t)k * size + k) * 2;
      real_t pr, pi;
      mulComplexComplex(res_r, res_i, d, d + 1, &pr, &pi, realContext);
      realCopy(res_r, &pr);
      realCopy(res_i, &pi);
    }
    for(uint16_t k = 0; k < size; k++) {
      // An entry that differs from its own index stands for one row exchange and flips the sign.
      // The record 2, 2, 2 holds two exchanges, so the sign ends up unchanged.
      if(record[k] != k) {
        realChangeSign(res_r);
        realChangeSign(res_i);
      }
    }
  }
  freePelmoBlocks(record, recordBlocks);
  freePelmoBlocks(copy, blocks);
}

// A matrix that is not square yields NaN without an error; the item refuses such a matrix before
// calling.
void detRealMatrix(const real34Matrix_t *matrix, real34_t *res) {
  const uint16_t n = matrix->header.matrixRows;
  if(n != matrix->header.matrixColumns) {
    setNaN(res);
    return;
  }
  // The null for the imaginary part is what tells the shared code that the matrix is real.
  auto part = [&](size_t k, bool imaginary) -> const real34_t * { return imaginary ? nullptr : matrix->matrixElements + k; };
  determinant(n, part, false, res, nullptr);
}

void detComplexMatrix(const complex34Matrix_t *matrix, real34_t *res_r, real34_t *res_i) {
  const uint16_t n = matrix->header.matrixRows;
  if(n != matrix->header.matrixColumns) {
    setNaN(res_r);
    setNaN(res_i);
    return;
  }
  auto part = [&](size_t k, bool imaginary) -> const real34_t * {
    return imaginary ? &matrix->matrixElements[k].im : &matrix->matrixElements[k].re;
  };
  determinant(n, part, true, res_r, res_i);
}

void fnDeterminant(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(!saveLastX()) {
    return;
  }
  const uint32_t type = getRegisterDataType(REGISTER_X);
  if(type != dtReal34Matrix && type != dtComplex34Matrix) {
    dataTypeNumberError("In function fnDeterminant:", REGISTER_X, "is not a matrix.");
    return;
  }
  // The header is copied, so the check and the message do not depend on the register afterwards.
  const matrixHeader_t header = *REGISTER_MATRIX_HEADER(REGISTER_X);
  if(header.matrixRows != header.matrixColumns) {
    displayCalcErrorMessage(ERROR_MATRIX_MISMATCH, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "not a square matrix (%d" STD_CROSS "%d)", (int)header.matrixRows, (int)header.matrixColumns);
    moreInfoOnError("In function fnDeterminant:", errorMessage, nullptr, nullptr);
    return;
  }
  // The result is collected in locals because the view refers to the elements in X, which must
  // stay in place until the calculation has ended.
  real34_t r, i;
  if(type == dtReal34Matrix) {
    real34Matrix_t view;
    linkToRealMatrixRegister(REGISTER_X, &view);
    detRealMatrix(&view, &r);
  }
  else {
    complex34Matrix_t view;
    linkToComplexMatrixRegister(REGISTER_X, &view);
    detComplexMatrix(&view, &r, &i);
  }
  // After a failure X still holds the matrix, because it has not been reallocated yet.
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  if(type == dtReal34Matrix) {
    reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
    real34Copy(REGISTER_REAL34_DATA(REGISTER_X), &r);
  }
  else {
    reallocateRegister(REGISTER_X, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
    real34Copy(&REGISTER_COMPLEX34_DATA(REGISTER_X)->re, &r);
    real34Copy(&REGISTER_COMPLEX34_DATA(REGISTER_X)->im, &i);
  }
  adjustResult(REGISTER_X, false, true, REGISTER_X, -1, -1);
}
