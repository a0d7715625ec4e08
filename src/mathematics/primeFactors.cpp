// Rules of this file:
//  1. Every long integer made here is freed before its function returns;
//     a factorisation_t owns its integers until factorisationClear.
//  2. Factors are compared exactly, as long integers; only the matrix
//     holds them rounded to 34 digits.
//  3. Every loop polls EXIT through monitorExit; an interruption is not an
//     error: what is left to split is recorded as it stands, so the matrix
//     still stands for the input.
#include "mathematics/primeFactors.h"

#include "constants.h"
#include "core/adjustResult.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/longIntegerRegisters.h"
#include "core/presentation.h"
#include "core/progress.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "mathematics/matrixServices.h"
#include "mathematics/primeNumbers.h"
#include "mathematics/randomNumbers.h"

#include <cstring>

namespace {

// ---- Pollard's rho method on a generator of its own ----

typedef enum { FACTORS_SETUP = 0, FACTORS_ITERATE, FACTORS_RESET, FACTORS_DONE, FACTORS_FAIL } factorsStatus_t;

typedef struct {
  longInteger_t  n, x, y, c, d, tmp;
  int32_t        iteration, attempt;
  pcg32_random_t rng;
} pollard_t;

int32_t pollardBudget(int32_t attempt) {
  return attempt <= 25 ? 100000 : (attempt <= 50 ? 1000000 : 4000000);
}

// rop <- a random integer below n from rng (bitlength(n) + 32 random bits,
// reduced modulo n).
void randomBelow(longInteger_t rop, pcg32_random_t *rng, const longInteger_t n) {
  const uint32_t bits = longIntegerBits(n) + 32;
  mpz_set_ui(rop, 0);
  for(uint32_t drawn = 0; drawn < bits; drawn += 32) {
    mpz_mul_2exp(rop, rop, 32);
    mpz_add_ui(rop, rop, pcg32_random_r(rng));
  }
  mpz_mod(rop, rop, n);
}

void pollardInit(pollard_t *p, const longInteger_t n) {
  mpz_init_set(p->n, n);
  mpz_inits(p->x, p->y, p->c, p->d, p->tmp, nullptr);
  p->rng = {0x853c49e6748fea9bULL, 0xda3e39cb94b95bdbULL};
  p->iteration = 0;
  p->attempt = 0;
  mpz_set_ui(p->c, 1);
  randomBelow(p->x, &p->rng, n);
  mpz_set(p->y, p->x);
  mpz_set_ui(p->d, 1);
}

void pollardClear(pollard_t *p) {
  mpz_clears(p->n, p->x, p->y, p->c, p->d, p->tmp, nullptr);
}

// x <- (x^2 + c) mod n
void pollardMap(longInteger_t x, const pollard_t *p) {
  mpz_mul(x, x, x);
  mpz_add(x, x, p->c);
  mpz_mod(x, x, p->n);
}

factorsStatus_t pollardStep(pollard_t *p, longInteger_t factor, factorsStatus_t instruction, int32_t steps) {
  if(instruction == FACTORS_RESET || (instruction == FACTORS_SETUP && p->iteration >= pollardBudget(p->attempt))) {
    if(p->attempt > 999) {
      return FACTORS_FAIL;
    }
    p->attempt++;
    const int32_t kind = p->attempt % 3;
    if(kind == 2) {
      randomBelow(p->c, &p->rng, p->n);
    }
    else {
      mpz_set_ui(p->c, kind == 0 ? 1 : 2);
    }
    randomBelow(p->x, &p->rng, p->n);
    mpz_set(p->y, p->x);
    mpz_set_ui(p->d, 1);
    p->iteration = 0;
    return FACTORS_ITERATE;
  }
  if(instruction == FACTORS_SETUP) {
    return FACTORS_ITERATE;
  }
  for(int32_t i = 0; i < steps; i++) {
    if(++p->iteration >= pollardBudget(p->attempt)) {
      return FACTORS_SETUP;
    }
    pollardMap(p->x, p);
    pollardMap(p->y, p);
    pollardMap(p->y, p);
    mpz_sub(p->tmp, p->x, p->y);
    mpz_abs(p->tmp, p->tmp);
    mpz_gcd(p->d, p->tmp, p->n);
    if(mpz_cmp_ui(p->d, 1) > 0 && mpz_cmp(p->d, p->n) < 0) {
      mpz_set(factor, p->d);
      return FACTORS_DONE;
    }
    if(mpz_cmp(p->d, p->n) == 0) {
      return FACTORS_SETUP;
    }
  }
  return FACTORS_ITERATE;
}

constexpr uint16_t squfofMultipliers[25] = {1, 3, 5, 7, 11, 13, 15, 21, 33, 39, 35, 55, 65, 77, 91, 143, 105, 165, 195, 231, 273, 429, 385, 455, 1155};
constexpr uint8_t  squareMultipliers[14] = {1, 3, 5, 7, 11, 15, 21, 33, 35, 55, 65, 77, 91, 105};

int32_t loopPasses = 0;

// What the progress screen shows: the factor found last and the number
// under test, set by the factorisation as it goes (null outside it).
const mpz_t *progressLastFactor = nullptr;
const mpz_t *progressUnderTest  = nullptr;

void toReal34(const mpz_t value, real34_t *result) {
  char text[NUMBER_THEORY_ARGUMENT_DIGITS + 16];
  if(mpz_sizeinbase(value, 10) > NUMBER_THEORY_ARGUMENT_DIGITS + 2) {
    realToReal34(const_NaN, result);
    return;
  }
  mpz_get_str(text, 10, value);
  stringToReal34(result, text, &ctxtReal34);
}

// One pass of a loop: the progress line and screen at the half-second tick,
// and true when EXIT is held.
bool interruptedAt(const char *label) {
  loopPasses++;
  if(checkHalfSec()) {
    progressHalfSecUpdate_Integer(0, label, loopPasses, true, true, true);
    if(progressLastFactor != nullptr && progressUnderTest != nullptr) {
      real34_t last, test;
      toReal34(*progressLastFactor, &last);
      toReal34(*progressUnderTest, &test);
      showFactorsProgress(&last, &test);
    }
  }
  if(exitKeyWaiting()) {
    progressHalfSecUpdate_Integer(2, "Interrupted: ", loopPasses, true, true, true);
    return true;
  }
  return false;
}

// ---- Recording factors ----

// Factors of a number beyond 34 digits are also exported, each as a row of
// a file of their own (the matrix keeps them to 34 digits only).
bool exportFactors = false;

void exportLongInteger(const longInteger_t value) {
  convertLongIntegerToLongIntegerRegister(value, TEMP_REGISTER_1);
  if(lastErrorCode == ERROR_NONE) {
    corePresentation()->temporaryRegisterExported();
  }
}

// The title rows: the file's name, the number, "FACTORS:".
void exportTitles(const longInteger_t n) {
  corePresentation()->factorExportStarted();
  exportLongInteger(n);
  static const char title[] = "FACTORS:";
  reallocateRegister(TEMP_REGISTER_1, dtString, (uint16_t)TO_BLOCKS(sizeof(title)), amNone);
  if(lastErrorCode == ERROR_NONE) {
    memcpy(REGISTER_STRING_DATA(TEMP_REGISTER_1), title, sizeof(title));
    corePresentation()->temporaryRegisterExported();
  }
}

void record(factorisation_t *fz, const longInteger_t value) {
  if(exportFactors) {
    exportLongInteger(value);
  }
  mpz_set(fz->lastRecorded[2], fz->lastRecorded[1]);
  mpz_set(fz->lastRecorded[1], fz->lastRecorded[0]);
  mpz_set(fz->lastRecorded[0], value);
  if(fz->recordedCount < 3) {
    fz->recordedCount++;
  }
}

// Adds one factor (not 1): a known one gets its exponent raised.
bool addFactor(factorisation_t *fz, const longInteger_t value) {
  record(fz, value);
  for(uint16_t i = 0; i < fz->count; i++) {
    if(mpz_cmp(fz->factor[i], value) == 0) {
      fz->exponent[i]++;
      return true;
    }
  }
  // The sign column counts among the columns.
  if(fz->count + 1 >= MAX_FACTOR_COLUMNS) {
    return false;
  }
  mpz_set(fz->factor[fz->count], value);
  fz->exponent[fz->count] = 1;
  fz->count++;
  return true;
}

// A ring of cofactors still to split.
constexpr int queueSize = 100;
typedef struct {
  longInteger_t slot[queueSize];
  int           head, tail;
} cofactorQueue_t;

bool queuePush(cofactorQueue_t *q, const longInteger_t value) {
  if((q->tail + 1) % queueSize == q->head) {
    return false;
  }
  mpz_set(q->slot[q->tail], value);
  q->tail = (q->tail + 1) % queueSize;
  return true;
}

}  // namespace

void squfofFactor(longInteger_t result, const longInteger_t n, bool *interrupted) {
  mpz_set_ui(result, 0);
  if(mpz_perfect_square_p(n)) {
    mpz_sqrt(result, n);
    return;
  }
  pollard_t pollard;
  pollardInit(&pollard, n);
  factorsStatus_t instruction = FACTORS_SETUP;
  longInteger_t s, kN, P0, P, Pprev, Q, Qprev, b, Pnew, q, r, t, L, g;
  mpz_inits(s, kN, P0, P, Pprev, Q, Qprev, b, Pnew, q, r, t, L, g, nullptr);
  mpz_sqrt(s, n);
  bool found = false;
  for(int k = 0; k < 25 && !found && !*interrupted; k++) {
    mpz_mul_ui(kN, n, squfofMultipliers[k]);
    mpz_sqrt(P0, kN);
    mpz_set(Pprev, P0);
    mpz_set(P, P0);
    mpz_set_ui(Qprev, 1);
    mpz_mul(Q, P0, P0);
    mpz_sub(Q, kN, Q);
    if(mpz_sgn(Q) == 0) {
      continue;
    }
    mpz_mul_ui(L, s, 2);
    mpz_sqrt(L, L);
    mpz_mul_ui(L, L, 2);
    mpz_mul_ui(L, L, 3);   // the bound B
    bool square = false;
    uint64_t i = 2;
    for(; mpz_cmp_ui(L, i) > 0; i++) {
      if(interruptedAt("Factors: Shanks/Pollard: ")) {
        *interrupted = true;
        break;
      }
      if(instruction == FACTORS_SETUP || instruction == FACTORS_ITERATE) {
        const factorsStatus_t status = pollardStep(&pollard, g, instruction, 10);
        if(status == FACTORS_DONE) {
          mpz_set(result, g);
          found = true;
          break;
        }
        instruction = status;
      }
      // b = (P0 + P) / Q; P' = bQ - P; Q' = Qprev + b (P - P'); r = isqrt(Q')
      mpz_add(b, P0, P);
      mpz_tdiv_q(b, b, Q);
      mpz_mul(Pnew, b, Q);
      mpz_sub(Pnew, Pnew, P);
      mpz_set(q, Q);
      mpz_sub(t, Pprev, Pnew);
      mpz_mul(t, t, b);
      mpz_add(Q, Qprev, t);
      mpz_set(P, Pnew);
      if(i % 2 == 0 && mpz_sgn(Q) > 0 && mpz_perfect_square_p(Q)) {
        mpz_sqrt(r, Q);
        square = true;
        break;
      }
      mpz_set(Qprev, q);
      mpz_set(Pprev, P);
    }
    if(found || *interrupted || !square) {
      continue;
    }
    // The reverse cycle from the square form.
    mpz_sub(b, P0, P);
    mpz_tdiv_q(b, b, r);
    mpz_mul(P, b, r);
    mpz_add(P, P, Pnew);   // P was set to Pnew above
    mpz_set(Pprev, P);
    mpz_set(Qprev, r);
    mpz_mul(Q, Pprev, Pprev);
    mpz_sub(Q, kN, Q);
    mpz_tdiv_q(Q, Q, Qprev);
    do {
      if(interruptedAt("Factors: Shanks/Pollard: ")) {
        *interrupted = true;
        break;
      }
      if(mpz_sgn(Q) == 0) {
        break;
      }
      mpz_add(b, P0, P);
      mpz_tdiv_q(b, b, Q);
      mpz_set(Pprev, P);
      mpz_mul(P, b, Q);
      mpz_sub(P, P, Pprev);
      mpz_set(q, Q);
      mpz_sub(t, Pprev, P);
      mpz_mul(t, t, b);
      mpz_add(Q, Qprev, t);
      mpz_set(Qprev, q);
    } while(mpz_cmp(P, Pprev) != 0);
    if(*interrupted) {
      break;
    }
    mpz_gcd(g, n, Qprev);
    if(mpz_cmp_ui(g, 1) != 0 && mpz_cmp(g, n) != 0) {
      mpz_set(result, g);
      found = true;
    }
  }
  if(*interrupted) {
    mpz_set_ui(result, 0);
  }
  mpz_clears(s, kN, P0, P, Pprev, Q, Qprev, b, Pnew, q, r, t, L, g, nullptr);
  pollardClear(&pollard);
}

void factorisationInit(factorisation_t *fz) {
  fz->count = 0;
  fz->negative = false;
  fz->interrupted = false;
  fz->recordedCount = 0;
  for(int i = 0; i < MAX_FACTOR_COLUMNS; i++) {
    mpz_init(fz->factor[i]);
    fz->exponent[i] = 0;
  }
  for(int i = 0; i < 3; i++) {
    mpz_init(fz->lastRecorded[i]);
  }
}

void factorisationClear(factorisation_t *fz) {
  for(int i = 0; i < MAX_FACTOR_COLUMNS; i++) {
    mpz_clear(fz->factor[i]);
  }
  for(int i = 0; i < 3; i++) {
    mpz_clear(fz->lastRecorded[i]);
  }
}

uint8_t factorise(const longInteger_t input, factorisation_t *fz) {
  loopPasses = 0;
  progressPollStart();
  longInteger_t n, g, r, kn, d;
  mpz_inits(n, g, r, kn, d, nullptr);
  mpz_abs(n, input);
  fz->negative = mpz_sgn(input) < 0;
  mpz_set_si(g, fz->negative ? -1 : 1);
  record(fz, g);
  bool full = false;
  progressLastFactor = &fz->lastRecorded[0];
  progressUnderTest  = &n;

  // 1. Trial division by the table primes.
  for(uint16_t index = 0; index < 169 && !full && !fz->interrupted; index++) {
    const uint16_t p = smallPrimeList(index);
    while(mpz_divisible_ui_p(n, p) && mpz_cmp_ui(n, 1) > 0) {
      if(interruptedAt("Factors: Small prime trial: ")) {
        fz->interrupted = true;
        break;
      }
      mpz_divexact_ui(n, n, p);
      mpz_set_ui(g, p);
      if(!addFactor(fz, g)) {
        full = true;
        break;
      }
    }
  }

  cofactorQueue_t queue;
  for(int i = 0; i < queueSize; i++) {
    mpz_init(queue.slot[i]);
  }
  queue.head = queue.tail = 0;

  // 2. A square of small multiple: k n = r^2 shares the factor gcd(n, r).
  bool split = false;
  if(!full && !fz->interrupted && mpz_cmp_ui(n, 1) > 0 && mpz_sizeinbase(n, 2) <= 32) {
    for(uint8_t k : squareMultipliers) {
      mpz_mul_ui(kn, n, k);
      if(mpz_perfect_square_p(kn)) {
        mpz_sqrt(r, kn);
        if(k == 1 && mpz_cmp_ui(r, 1) == 0) {
          continue;
        }
        mpz_gcd(g, n, r);
        if(mpz_cmp_ui(g, 1) > 0) {
          // Both parts go to the queue: either may still be composite.
          mpz_divexact(d, n, g);
          queuePush(&queue, g);
          queuePush(&queue, d);
          split = true;
          break;
        }
      }
    }
  }
  if(!split) {
    queuePush(&queue, n);
  }

  // 3. The queue of cofactors.
  while(queue.head != queue.tail && !full) {
    longInteger_t &m = queue.slot[queue.head];
    queue.head = (queue.head + 1) % queueSize;
    progressUnderTest = &m;
    if(mpz_cmp_ui(m, 1) == 0) {
      continue;
    }
    if(!fz->interrupted && interruptedAt("Factors: Shanks/Pollard: ")) {
      fz->interrupted = true;
    }
    if(fz->interrupted || longIntegerProbabPrime(m) != 0) {
      full = !addFactor(fz, m);
      continue;
    }
    squfofFactor(d, m, &fz->interrupted);
    if(mpz_sgn(d) == 0 || mpz_cmp(d, m) == 0) {
      full = !addFactor(fz, m);
      continue;
    }
    if((queue.tail + 2) % queueSize == queue.head || (queue.tail + 1) % queueSize == queue.head) {
      // No room for both parts: m stands as it is.
      full = !addFactor(fz, m);
      continue;
    }
    mpz_divexact(g, m, d);
    queuePush(&queue, d);
    queuePush(&queue, g);
  }

  progressLastFactor = nullptr;
  progressUnderTest  = nullptr;
  for(int i = 0; i < queueSize; i++) {
    mpz_clear(queue.slot[i]);
  }
  mpz_clears(n, g, r, kn, d, nullptr);
  return full ? ERROR_OUT_OF_RANGE : ERROR_NONE;
}

void performPrimeFactorization(bool doSaveLastX) {
  longInteger_t n;
  if(!getIntArg(n, REGISTER_X)) {
    longIntegerFree(n);
    return;
  }
  if(mpz_sgn(n) == 0 || isAboveNumberTheoryBound(n)) {
    longIntegerFree(n);
    badDomainError(REGISTER_X);
    return;
  }
  if(doSaveLastX && !saveLastX()) {
    longIntegerFree(n);
    return;
  }
  factorisation_t factorisation;
  factorisation_t *fz = &factorisation;
  factorisationInit(fz);
  // beyond 34 nines the factors are exported as well
  longInteger_t beyond;
  mpz_init(beyond);
  mpz_ui_pow_ui(beyond, 10, 34);
  exportFactors = mpz_cmpabs(n, beyond) >= 0;
  mpz_clear(beyond);
  if(exportFactors) {
    exportTitles(n);
  }
  const uint8_t code = factorise(n, fz);
  exportFactors = false;
  longIntegerFree(n);
  if(code != ERROR_NONE) {
    displayCalcErrorMessage(code, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function performPrimeFactorization:", "Maximum number of factors exceeded", nullptr, nullptr);
  }
  else {
    // The sign column stays only for a negative input or for +-1.
    const bool signColumn = fz->negative || fz->count == 0;
    const uint16_t columns = (uint16_t)(fz->count + (signColumn ? 1 : 0));
    if(initMatrixRegister(REGISTER_X, 2, columns, false)) {
      real34_t *elements = REGISTER_REAL34_MATRIX_ELEMENTS(REGISTER_X);
      uint16_t column = 0;
      if(signColumn) {
        int32ToReal34(elements, fz->negative ? -1 : 1);
        int32ToReal34(elements + columns, 1);
        column = 1;
      }
      for(uint16_t i = 0; i < fz->count; i++, column++) {
        convertLongIntegerToReal34(fz->factor[i], elements + column);
        uInt32ToReal34(elements + columns + column, fz->exponent[i]);
      }
      const calcRegister_t kept[3] = {REGISTER_K, REGISTER_H, REGISTER_G};
      for(uint8_t i = 0; i < fz->recordedCount; i++) {
        convertLongIntegerToLongIntegerRegister(fz->lastRecorded[i], kept[i]);
      }
      adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
    }
  }
  factorisationClear(fz);
}

void fnPrimeFactors(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  performPrimeFactorization(true);
}
