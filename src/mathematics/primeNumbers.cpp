// Rules of this file:
//  1. Every long integer made here is freed before the function returns.
//  2. A refusal raises its error before the stack is touched, so the
//     dispatcher's undo restores nothing that was not already there.
#include "mathematics/primeNumbers.h"

#include "core/error.h"
#include "core/longIntegerRegisters.h"
#include "core/progress.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/temporaryInformation.h"
#include "mathematics/comparisonReals.h"

#include <array>

namespace {

constexpr int smallPrimeCount = 169;

// Divides each candidate by the primes already found and stops once a square exceeds it: 1009
// needs just the 11 primes up to 31, since 37 * 37 = 1369. It initialises a constexpr table, so
// the work is done at compile time.
constexpr std::array<uint16_t, smallPrimeCount> sieveSmallPrimes(void) {
  std::array<uint16_t, smallPrimeCount> primes{};
  int found = 0;
  for(uint16_t candidate = 2; found < smallPrimeCount; candidate++) {
    bool prime = true;
    for(int i = 0; i < found && primes[i] * primes[i] <= candidate; i++) {
      if(candidate % primes[i] == 0) {
        prime = false;
        break;
      }
    }
    if(prime) {
      primes[found++] = candidate;
    }
  }
  return primes;
}

constexpr std::array<uint16_t, smallPrimeCount> smallPrimes = sieveSmallPrimes();
static_assert(smallPrimes[0] == 2 && smallPrimes[53] == 251 && smallPrimes[168] == 1009, "the first 169 primes run from 2 to 1009");

constexpr bool coprimeTo210(int n) {
  return n % 2 != 0 && n % 3 != 0 && n % 5 != 0 && n % 7 != 0;
}

// Collects, in ascending order, the numbers below 210 that 2, 3, 5 and 7 do not divide. There are
// 1 * 2 * 4 * 6 = 48 of them, which is why the array size fits exactly.
constexpr std::array<uint8_t, 48> makeResidues(void) {
  std::array<uint8_t, 48> residues{};
  int count = 0;
  for(int n = 1; n < 210; n++) {
    if(coprimeTo210(n)) {
      residues[count++] = (uint8_t)n;
    }
  }
  return residues;
}

constexpr std::array<uint8_t, 48> residues = makeResidues();

constexpr std::array<uint8_t, 48> makeSteps(void) {
  std::array<uint8_t, 48> steps{};
  for(int i = 0; i < 48; i++) {
    // The last gap leads to the first residue of the next turn: 210 + 1 - 209 = 2.
    steps[i] = (uint8_t)(i == 47 ? 210 + residues[0] - residues[47] : residues[i + 1] - residues[i]);
  }
  return steps;
}

constexpr std::array<uint8_t, 48> steps = makeSteps();
static_assert(residues[0] == 1 && residues[1] == 11 && residues[47] == 209 && steps[47] == 2, "the wheel of 210");

void raiseIn(uint8_t code, const char *function, const char *detail) {
  displayCalcErrorMessage(code, REGISTER_Z, REGISTER_X);
  moreInfoOnError("In function ", function, detail, nullptr);
}

}  // namespace

uint16_t smallPrimeList(uint16_t index) {
  return index < smallPrimeCount ? smallPrimes[index] : 0;
}

bool getIntArg(longInteger_t out, calcRegister_t reg) {
  const uint32_t type = getRegisterDataType(reg);
  if(type == dtLongInteger || type == dtShortInteger) {
    getRegisterAsLongIntQuiet(reg, out, nullptr);
    return true;
  }
  // out is initialised before the first check that can refuse, because callers free it after a
  // failure too.
  longIntegerInit(out);
  real_t x;
  if(type == dtReal34Matrix) {
    displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
    return false;
  }
  if((type != dtReal34 && type != dtComplex34) || !getRegisterAsRealQuiet(reg, &x) || decNumberIsNaN(&x) || decNumberIsInfinite(&x)) {
    raiseIn(ERROR_INVALID_DATA_TYPE_FOR_OP, "getIntArg:", "The input value is invalid for storage into a longinteger!");
    return false;
  }
  if(!realIsAnInteger(&x)) {
    raiseIn(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "getIntArg:", "The input value is fractional and invalid for storage into a longinteger!");
    return false;
  }
  if(!realFitsLongInteger(&x)) {
    // Far above the bound of every number-theory item.
    raiseIn(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "getIntArg:", "The input value is too large for a longinteger!");
    return false;
  }
  // x is known to be integral by now, so the rounding mode changes nothing.
  convertRealToLongInteger(&x, out, DEC_ROUND_DOWN);
  return true;
}

bool isAboveNumberTheoryBound(const longInteger_t value) {
  // 10^308 has 309 digits, so a value of fewer than 308 cannot exceed it and the bound need not be
  // built.
  if(longIntegerBase10Digits(value) < NUMBER_THEORY_ARGUMENT_DIGITS) {
    return false;
  }
  longInteger_t bound, magnitude;
  longIntegerInit(bound);
  longIntegerInit(magnitude);
  longIntegerPowerUIntUInt(10, NUMBER_THEORY_ARGUMENT_DIGITS, bound);
  mpz_abs(magnitude, value);
  const bool above = longIntegerCompare(magnitude, bound) > 0;
  longIntegerFree(bound);
  longIntegerFree(magnitude);
  return above;
}

bool calculateNextPrime(longInteger_t current, longInteger_t next) {
  if(longIntegerCompareUInt(current, 2) < 0) {
    mpz_set_ui(next, 2);
    return true;
  }
  // Moves strictly past current and then to an odd number: 7 becomes 8, then 9. No prime is
  // skipped, as 2 was dealt with above.
  longIntegerAddUInt(current, 1, current);
  if(longIntegerIsEven(current)) {
    longIntegerAddUInt(current, 1, current);
  }
  // current is odd here, so it is at most 1009 and the loop finds an entry. An input of 1009 has
  // become 1011 and goes on to the wheel.
  if(longIntegerCompareUInt(current, smallPrimes[smallPrimeCount - 1] + 1u) < 0) {
    const uint32_t from = (uint32_t)mpz_get_ui(current);
    for(int i = 0; i < smallPrimeCount; i++) {
      if(smallPrimes[i] >= from) {
        mpz_set_ui(next, smallPrimes[i]);
        return true;
      }
    }
  }
  // A prime above 1009 leaves one of the 48 residues modulo 210, so the search starts at the
  // nearest one. For 1011 the remainder is 171, the next residue 173, and the first candidate
  // 1013.
  const uint32_t x = longIntegerModuloUInt(current, 210);
  // The first residue at or above x (x is odd, so 209 bounds the search).
  uint32_t m = 0;
  while(residues[m] < x) {
    m++;
  }
  longIntegerAddUInt(current, residues[m] - x, next);
  int32_t loop = 0;
  progressPollStart();
  // i must stay in phase with next: steps[i % 48] is the gap from the residue next has now. A
  // candidate is tested before the step and the poll, so after a stop next holds an untested
  // number.
  for(uint32_t i = m;; i++) {
    if(longIntegerProbabPrime(next) != 0) {
      return true;
    }
    longIntegerAddUInt(next, steps[i % 48], next);
    if(monitorExit(&loop, "Iter: ")) {
      displayCalcErrorMessage(ERROR_SOLVER_ABORT, REGISTER_Z, REGISTER_X);
      return false;
    }
  }
}

void fnIsPrime(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  longInteger_t x;
  if(!getIntArg(x, REGISTER_X)) {
    longIntegerFree(x);
    return;
  }
  if(isAboveNumberTheoryBound(x)) {
    longIntegerFree(x);
    badDomainError(REGISTER_X);
    return;
  }
  // The sign is checked first, so 0 and negatives never reach the primality test.
  const bool prime = longIntegerCompareUInt(x, 0) > 0 && longIntegerProbabPrime(x) != 0;
  longIntegerFree(x);
  temporaryInformation = prime ? TI_TRUE : TI_FALSE;
}

void fnNextPrime(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  longInteger_t x;
  // Reals are read here because getIntArg refuses fractions, while this item truncates them: 7.5
  // becomes 7 and gives 11.
  if(getRegisterDataType(REGISTER_X) == dtReal34) {
    real_t r;
    longIntegerInit(x);
    getRegisterAsRealQuiet(REGISTER_X, &r);
    if(decNumberIsNaN(&r) || decNumberIsInfinite(&r)) {
      longIntegerFree(x);
      raiseIn(ERROR_INVALID_DATA_TYPE_FOR_OP, "fnNextPrime:", "The input value is invalid for storage into a longinteger!");
      return;
    }
    if(!realFitsLongInteger(&r)) {
      longIntegerFree(x);
      badDomainError(REGISTER_X);
      return;
    }
    convertRealToLongInteger(&r, x, DEC_ROUND_DOWN);
  }
  else if(!getIntArg(x, REGISTER_X)) {
    longIntegerFree(x);
    return;
  }
  if(isAboveNumberTheoryBound(x)) {
    longIntegerFree(x);
    badDomainError(REGISTER_X);
    return;
  }
  // Last X is saved after the argument checks, so a refused argument does not replace it.
  if(!saveLastX()) {
    longIntegerFree(x);
    return;
  }
  if(longIntegerCompareUInt(x, 0) <= 0) {
    mpz_set_ui(x, 1);
  }
  longInteger_t next;
  longIntegerInit(next);
  if(calculateNextPrime(x, next)) {
    // L holds the argument just saved, so it decides the type and the base of the result. After a
    // stopped search X is not written.
    if(getRegisterDataType(REGISTER_L) == dtShortInteger) {
      convertLongIntegerToShortIntegerRegister(next, getRegisterTag(REGISTER_L), REGISTER_X);
    }
    else {
      convertLongIntegerToLongIntegerRegister(next, REGISTER_X);
    }
  }
  longIntegerFree(next);
  longIntegerFree(x);
}
