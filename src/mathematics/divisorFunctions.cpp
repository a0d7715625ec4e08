// Rules of this file:
//  1. Every long integer made here is freed before its function returns.
//  2. A refusal raises its error before X changes; the dispatcher's undo
//     restores the stack of a later failure.
#include "mathematics/divisorFunctions.h"

#include "core/adjustResult.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/longIntegerRegisters.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/stack.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/matrixServices.h"
#include "mathematics/powersAndRoots.h"
#include "mathematics/primeFactors.h"
#include "mathematics/primeNumbers.h"

namespace {

// Largest k that readK accepts; a higher one is refused as a domain error before any power is
// formed. A k within the limit can still overflow, so exactPower and sumOfPowers keep their own
// size checks.
constexpr uint32_t sigmaKLimit = 3321;

// Only reports the error: control comes back, so each caller must free what it holds and return by
// itself.
void raise(uint8_t code, const char *detail) {
  displayCalcErrorMessage(code, REGISTER_Z, REGISTER_X);
  moreInfoOnError("In function fnEvPFacts:", detail, nullptr, nullptr);
}

bool fitsLongInteger(const longInteger_t v) {
  // The bits of the magnitude are counted, so the sign plays no part and storeResult has to pick
  // the overflow direction from it.
  return mpz_sizeinbase(v, 2) <= MAX_LONG_INTEGER_SIZE_IN_BITS;
}

// base^e, refusing (false) results beyond the long-integer bits.
bool exactPower(longInteger_t result, const longInteger_t base, uint32_t e) {
  // Refuses hopeless powers before GMP allocates them. A base of b bits is at least 2^(b-1), so
  // the power is at least 2^((b-1)e): 8 has 4 bits, and 8^5 = 2^15 needs more than 3 * 5 = 15
  // bits. The product is taken in double so that it cannot wrap. Bases 0, 1 and -1 never grow and
  // skip the test.
  if(mpz_cmpabs_ui(base, 1) > 0 && (double)(mpz_sizeinbase(base, 2) - 1) * e > MAX_LONG_INTEGER_SIZE_IN_BITS) {
    return false;
  }
  mpz_pow_ui(result, base, e);
  // The estimate above is only a lower bound, so the finished power is measured too. On false,
  // result may be untouched or too large and must not be used.
  return fitsLongInteger(result);
}

const real34_t *matrixElements(calcRegister_t regist) {
  return REGISTER_REAL34_MATRIX_ELEMENTS(regist);
}

// A valid factor matrix: real, 2 rows, integral entries, factors >= 1
// (the first may be -1 with exponent 1: negative), exponents >= 0.
bool isFactorMatrix(calcRegister_t regist, bool *negative) {
  *negative = false;
  if(getRegisterDataType(regist) != dtReal34Matrix) {
    return false;
  }
  const matrixHeader_t *header = REGISTER_MATRIX_HEADER(regist);
  if(header->matrixRows != 2 || header->matrixColumns < 1) {
    return false;
  }
  const uint16_t columns = header->matrixColumns;
  const real34_t *e = matrixElements(regist);
  real34_t one, minusOne;
  int32ToReal34(&one, 1);
  int32ToReal34(&minusOne, -1);
  for(uint16_t c = 0; c < columns; c++) {
    // The elements lie row after row, so the exponent of column c is found columns places further
    // on. For 12 stored as 2, 3 / 2, 1 the elements are 2, 3, 2, 1, and column 1 pairs element 1
    // (3) with element 3 (1).
    const real34_t *factor = e + c, *exponent = e + columns + c;
    if(real34IsSpecial(factor) || real34IsSpecial(exponent) || !real34IsAnInteger(factor) || !real34IsAnInteger(exponent)) {
      return false;
    }
    // A negative zero passes as the exponent 0.
    if(real34IsNegative(exponent) && !real34IsZero(exponent)) {
      return false;
    }
    // Only column 0 may hold -1; in a later column it falls to the test below and is refused, as 0
    // and other negatives are.
    if(c == 0 && real34CompareEqual(factor, &minusOne)) {
      if(!real34CompareEqual(exponent, &one)) {
        return false;
      }
      *negative = true;
    }
    else if(real34CompareLessThan(factor, &one)) {
      return false;
    }
  }
  return true;
}

void elementToLongInteger(const real34_t *x, longInteger_t out) {
  real_t r;
  real34ToReal(x, &r);
  convertRealToLongInteger(&r, out, DEC_ROUND_HALF_EVEN);
}

// The prime factorisation of the argument in regist: an integer n >= 1
// (factorised) or a valid non-negative factor matrix (each factor split
// into primes, repeated primes merged, factors 1 and exponents 0 left
// out). n itself (the number the argument stands for) is set too when
// wanted. False after raising the error.
bool primeFactorsOf(calcRegister_t regist, factorisation_t *primes, longInteger_t n, bool zeroAllowed, bool *isZero) {
  *isZero = false;
  bool negative;
  if(isFactorMatrix(regist, &negative)) {
    if(negative) {
      raise(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "The matrix input value is negative and therefore out of the domain!");
      return false;
    }
    const uint16_t columns = REGISTER_MATRIX_HEADER(regist)->matrixColumns;
    longInteger_t f, e, power;
    mpz_inits(f, e, power, nullptr);
    mpz_set_ui(n, 1);
    bool ok = true;
    for(uint16_t c = 0; c < columns && ok; c++) {
      elementToLongInteger(matrixElements(regist) + c, f);
      elementToLongInteger(matrixElements(regist) + columns + c, e);
      // Such a column contributes a factor of 1, so n stays as it is. Skipping it also keeps every
      // stored exponent at 1 or more, which the p^(e-1) of φ depends on.
      if(mpz_cmp_ui(f, 1) == 0 || mpz_sgn(e) == 0) {
        continue;
      }
      if(!mpz_fits_ulong_p(e) || !exactPower(power, f, (uint32_t)mpz_get_ui(e))) {
        displayCalcErrorMessage(ERROR_OVERFLOW_PLUS_INF, REGISTER_Z, REGISTER_X);
        ok = false;
        break;
      }
      mpz_mul(n, n, power);
      if(!fitsLongInteger(n)) {
        displayCalcErrorMessage(ERROR_OVERFLOW_PLUS_INF, REGISTER_Z, REGISTER_X);
        ok = false;
        break;
      }
      factorisation_t part;
      factorisationInit(&part);
      const uint8_t code = factorise(f, &part);
      // Merges the primes of this column into the result. With the columns 4^2 and 2^3, the first
      // gives 2 the exponent 2 * 2 = 4 and the second finds 2 already present and adds 3, so the
      // result is the single prime 2 with exponent 7, and n is 128.
      for(uint16_t i = 0; i < part.count && code == ERROR_NONE && ok; i++) {
        uint16_t j = 0;
        while(j < primes->count && mpz_cmp(primes->factor[j], part.factor[i]) != 0) {
          j++;
        }
        if(j == primes->count) {
          if(j + 1 >= MAX_FACTOR_COLUMNS) {
            ok = false;
            break;
          }
          mpz_set(primes->factor[j], part.factor[i]);
          primes->exponent[j] = 0;
          primes->count++;
        }
        primes->exponent[j] += part.exponent[i] * (uint32_t)mpz_get_ui(e);
      }
      factorisationClear(&part);
      // A failed factorisation and a full prime list both end as ERROR_OUT_OF_RANGE here, whereas
      // the integer path below reports the code of factorise itself.
      if(code != ERROR_NONE || !ok) {
        displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
        ok = false;
      }
    }
    mpz_clears(f, e, power, nullptr);
    return ok;
  }
  // A matrix that isFactorMatrix turned down stops here and is never read as an integer.
  if(getRegisterDataType(regist) == dtReal34Matrix) {
    raise(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "The input value is not a valid matrix!");
    return false;
  }
  longInteger_t value;
  if(!getIntArg(value, regist)) {
    longIntegerFree(value);
    return false;
  }
  // Zero has no prime factorisation, so it passes only when the caller handles it through isZero;
  // divisorFunction allows that for φ alone.
  if(mpz_sgn(value) < 0 || isAboveNumberTheoryBound(value) || (mpz_sgn(value) == 0 && !zeroAllowed)) {
    longIntegerFree(value);
    raise(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "The input value is out of the domain!");
    return false;
  }
  mpz_set(n, value);
  if(mpz_sgn(value) == 0) {
    *isZero = true;
    longIntegerFree(value);
    return true;
  }
  const uint8_t code = factorise(value, primes);
  longIntegerFree(value);
  if(code != ERROR_NONE) {
    displayCalcErrorMessage(code, REGISTER_Z, REGISTER_X);
    return false;
  }
  return true;
}

// sum <- 1 + p^k + p^2k + ... + p^ek (e + 1 when k = 0).
bool sumOfPowers(longInteger_t sum, const longInteger_t p, uint32_t e, uint32_t k) {
  // Every term is p^0 = 1, so the count of terms is the sum, which makes the product over the
  // primes the number of divisors.
  if(k == 0) {
    mpz_set_ui(sum, e + 1u);
    return true;
  }
  longInteger_t pk, term;
  mpz_inits(pk, term, nullptr);
  // When p^k alone is too large the loop is skipped and false is returned; the sum would contain
  // that term anyway, as e is at least 1 here.
  bool ok = exactPower(pk, p, k);
  mpz_set_ui(sum, 1);
  mpz_set_ui(term, 1);
  for(uint32_t i = 0; i < e && ok; i++) {
    // term runs through p^k, p^2k and so on, one multiplication per step. For p = 2, e = 2, k = 1
    // the sum goes 1, 3, 7.
    mpz_mul(term, term, pk);
    mpz_add(sum, sum, term);
    ok = fitsLongInteger(sum);
  }
  mpz_clears(pk, term, nullptr);
  return ok;
}

// k of σₖ and σₖ* from X: a real is truncated, anything else read as an
// integer; 0..3321.
bool readK(uint32_t *k) {
  longInteger_t value;
  if(getRegisterDataType(REGISTER_X) == dtReal34) {
    real_t r;
    longIntegerInit(value);
    getRegisterAsRealQuiet(REGISTER_X, &r);
    // Infinities, NaN and oversized values are turned away before the conversion to an integer.
    if(realIsSpecial(&r) || !realFitsLongInteger(&r)) {
      longIntegerFree(value);
      raise(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "cannot do Euler sigma function due to parameter issue");
      return false;
    }
    // Truncation comes before the range test, so 2.9 gives k = 2 and -0.5 gives 0, which is
    // accepted.
    convertRealToLongInteger(&r, value, DEC_ROUND_DOWN);
  }
  else if(!getIntArg(value, REGISTER_X)) {
    longIntegerFree(value);
    return false;
  }
  const bool inRange = mpz_sgn(value) >= 0 && mpz_cmp_ui(value, sigmaKLimit) <= 0;
  *k = inRange ? (uint32_t)mpz_get_ui(value) : 0;
  longIntegerFree(value);
  if(!inRange) {
    raise(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "cannot do Euler sigma function due to parameter issue");
  }
  return inRange;
}

void storeResult(const longInteger_t result) {
  if(!fitsLongInteger(result)) {
    displayCalcErrorMessage(mpz_sgn(result) < 0 ? ERROR_OVERFLOW_MINUS_INF : ERROR_OVERFLOW_PLUS_INF, REGISTER_Z, REGISTER_X);
    return;
  }
  convertLongIntegerToLongIntegerRegister(result, REGISTER_X);
  if(lastErrorCode == ERROR_NONE) {
    adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
  }
}

// σ₀ .. σₖ* and φ (param 6).
void divisorFunction(uint16_t param) {
  // Params 2 and 4 take k from X and the number from Y; the others take the number from X, with k
  // fixed at 0 for param 0 and at 1 otherwise.
  const bool withK = param == 2 || param == 4;
  uint32_t k = param == 0 ? 0 : 1;
  if(withK && !readK(&k)) {
    return;
  }
  const calcRegister_t argument = withK ? REGISTER_Y : REGISTER_X;
  factorisation_t primes;
  factorisationInit(&primes);
  longInteger_t n, result, term;
  mpz_inits(n, result, term, nullptr);
  bool isZero = false;
  bool ok = primeFactorsOf(argument, &primes, n, param == 6, &isZero);
  // L is written only once the arguments have been accepted, so a refused input leaves it alone.
  if(ok && !saveLastX()) {
    ok = false;
  }
  if(ok) {
    mpz_set_ui(result, 1);
    if(param == 6) {
      // φ = product of p^(e-1) (p - 1); φ(0) = 0.
      if(isZero) {
        mpz_set_ui(result, 0);
      }
      for(uint16_t i = 0; i < primes.count && !isZero; i++) {
        // The exponent is at least 1, so the subtraction cannot wrap. For 12 = 2^2 * 3 this gives
        // 2 * 1 for the prime 2 and 1 * 2 for the prime 3, so φ is 4.
        mpz_pow_ui(term, primes.factor[i], primes.exponent[i] - 1);
        mpz_mul(result, result, term);
        mpz_sub_ui(term, primes.factor[i], 1);
        mpz_mul(result, result, term);
      }
    }
    else {
      // The sum over the divisors is the product of one sum per prime: for 12 and k = 1 it is (1 +
      // 2 + 4)(1 + 3) = 28.
      for(uint16_t i = 0; i < primes.count && ok; i++) {
        ok = sumOfPowers(term, primes.factor[i], primes.exponent[i], k);
        mpz_mul(result, result, term);
        ok = ok && fitsLongInteger(result);
      }
      // Params 3 and 4 leave out the divisor n itself by taking n^k away: 28 - 12 = 16 for 12 and
      // k = 1.
      if(ok && (param == 3 || param == 4)) {
        ok = exactPower(term, n, k);
        mpz_sub(result, result, term);
      }
      if(!ok) {
        displayCalcErrorMessage(ERROR_OVERFLOW_PLUS_INF, REGISTER_Z, REGISTER_X);
      }
    }
  }
  if(ok) {
    if(withK) {
      // Removes k, so that the number moves from Y to X and the result then replaces it. Both have
      // been read by now.
      fnDrop(NOPARAM);
    }
    if(lastErrorCode == ERROR_NONE) {
      storeResult(result);
    }
  }
  mpz_clears(n, result, term, nullptr);
  factorisationClear(&primes);
}

// M.FACT: the product of factor^exponent over the columns of X; exact
// while the entries are integers, else at 39 digits (complex with CPXRES).
void multiplyFactors(void) {
  if(getRegisterDataType(REGISTER_X) != dtReal34Matrix) {
    raise(ERROR_INVALID_DATA_TYPE_FOR_OP, "2\x80\xd7n matrix required.");
    return;
  }
  const matrixHeader_t *header = REGISTER_MATRIX_HEADER(REGISTER_X);
  if(header->matrixRows != 2 || header->matrixColumns < 1) {
    raise(ERROR_INVALID_DATA_TYPE_FOR_OP, "Only 2\x80\xd7n matrix supported");
    return;
  }
  const uint16_t columns = header->matrixColumns;
  const real34_t *el = matrixElements(REGISTER_X);
  longInteger_t product, f, e, power;
  mpz_inits(product, f, e, power, nullptr);
  mpz_set_ui(product, 1);
  enum { exact, real, complex } mode = exact;
  real_t p, pi, fr, er, tr, ti, zero;
  // pi is the imaginary part of the running product, not the circle constant. It starts at zero so
  // that a real product can pass into complex mode as it stands.
  realZero(&pi);
  realZero(&zero);
  bool ok = true;
  for(uint16_t c = 0; c < columns && ok; c++) {
    const real34_t *factor = el + c, *exponent = el + columns + c;
    // The mode moves only from exact to real to complex. After the first non-integer entry,
    // integer columns are computed with reals as well.
    if(mode == exact && real34IsAnInteger(factor) && real34IsAnInteger(exponent)) {
      elementToLongInteger(factor, f);
      elementToLongInteger(exponent, e);
      longIntegerPower(f, e, power);
      if(lastErrorCode != ERROR_NONE) {
        ok = false;
        break;
      }
      mpz_mul(product, product, power);
      if(!fitsLongInteger(product)) {
        displayCalcErrorMessage(ERROR_OVERFLOW_PLUS_INF, REGISTER_Z, REGISTER_X);
        ok = false;
      }
      continue;
    }
    if(mode == exact) {
      // Carries the exact product of the earlier columns over, so they need not be computed again.
      convertLongIntegerToReal(product, &p, &ctxtReal39);
      mode = real;
    }
    real34ToReal(factor, &fr);
    real34ToReal(exponent, &er);
    // A negative factor with a non-integer exponent has no real power and goes on to the complex
    // branch. Once there, all later columns take that branch, positive factors included.
    if(mode == real && (!realIsNegative(&fr) || realIsAnInteger(&er))) {
      PowerReal(&fr, &er, &tr, &ctxtReal39);
      realMultiply(&p, &p, &tr, &ctxtReal39);
      continue;
    }
    if(!getSystemFlag(FLAG_CPXRES)) {
      raise(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "cannot do complex results if CPXRES is not set");
      ok = false;
      break;
    }
    mode = complex;
    PowerComplex(&fr, &zero, &er, &zero, &tr, &ti, &ctxtReal39);
    // (p + i pi)(tr + i ti) = (p tr - pi ti) + i (p ti + pi tr)
    real_t re, im;
    // re and im are temporaries because both need the old p and pi. For 3 * (-4)^0.5, p = 3, pi =
    // 0, tr = 0 and ti = 2 give re = 0 and im = 6.
    realMultiply(&re, &pi, &ti, &ctxtReal39);
    realChangeSign(&re);
    realFMA(&re, &p, &tr, &re, &ctxtReal39);
    realMultiply(&im, &pi, &tr, &ctxtReal39);
    realFMA(&im, &p, &ti, &im, &ctxtReal39);
    realCopy(&p, &re);
    realCopy(&pi, &im);
  }
  if(ok) {
    // X is written only here, after the last column, so el stays usable throughout the loop.
    if(mode == exact) {
      storeResult(product);
    }
    else if(mode == real) {
      convertRealToResultRegister(&p, REGISTER_X, amNone);
      adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
    }
    else {
      convertComplexToResultRegister(&p, &pi, REGISTER_X);
      adjustResult(REGISTER_X, false, true, REGISTER_X, -1, -1);
    }
  }
  mpz_clears(product, f, e, power, nullptr);
}

}  // namespace

void fnEvPFacts(uint16_t param) {
  // Param 5 multiplies a factor matrix out and saves X to L before any check of it. All other
  // params go to divisorFunction, which factorises its argument first and saves X afterwards.
  if(param == 5) {
    if(saveLastX()) {
      multiplyFactors();
    }
    return;
  }
  divisorFunction(param);
}
