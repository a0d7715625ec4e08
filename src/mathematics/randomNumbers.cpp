/*
 * Draws random numbers from one shared PCG32 state, pcg32_global. The calculator's draws go
 * through boundedRand, which turns 32-bit outputs into an integer below a bound; realRandomU01
 * joins four of these into a decimal fraction, and the range functions scale or shift the draw
 * onto the bounds. Real results are cut downward before they reach X. Each draw advances the
 * shared state, so the number and order of draws decide what a given seed produces.
 */
#include "mathematics/randomNumbers.h"

#include "core/adjustResult.h"
#include "core/calculatorSettings.h"
#include "core/error.h"
#include "core/longIntegerRegisters.h"
#include "core/memory.h"
#include "core/processFunctions.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/stack.h"
#include "pelmo-gtk/hal/hal.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

pcg32_random_t pcg32_global = {0x853c49e6748fea9bULL, 0xda3e39cb94b95bdbULL};

uint32_t pcg32_random_r(pcg32_random_t *rng) {
  const uint64_t old = rng->state;
  rng->state = old * 6364136223846793005ULL + rng->inc;
  const uint32_t xorShifted = (uint32_t)(((old >> 18) ^ old) >> 27);
  const uint32_t rotation = (uint32_t)(old >> 59);
  // With rotation 0 the left shift would be 32, which is undefined for a 32-bit value; the mask
  // makes it 0 and both halves are then the same word.
  return (xorShifted >> rotation) | (xorShifted << ((32 - rotation) & 31));
}

void pcg32_srandom_r(pcg32_random_t *rng, uint64_t initState, uint64_t initSeq) {
  rng->state = 0;
  rng->inc = (initSeq << 1) | 1;
  // From state 0 this step leaves state = inc; the second step then mixes the sum of inc and
  // initState, so the first output depends on both seeds.
  pcg32_random_r(rng);
  rng->state += initState;
  pcg32_random_r(rng);
}

void pcg32_srandom(uint64_t initState, uint64_t initSeq) {
  pcg32_srandom_r(&pcg32_global, initState, initSeq);
}

uint32_t boundedRand(uint32_t s) {
  uint64_t m = (uint64_t)pcg32_random_r(&pcg32_global) * s;
  const uint32_t result = (uint32_t)(m >> 32);
  uint32_t frac = (uint32_t)m;
  // Further outputs can add at most s - 1 to the fraction, so a carry needs frac above 2^32 - s.
  // For s = 10 the result stands at once unless frac exceeds 4294967286.
  if(frac <= (uint32_t)(0u - s)) {
    return result;
  }
  for(int extra = 0; extra < 10; extra++) {
    m = (uint64_t)pcg32_random_r(&pcg32_global) * s;
    const uint32_t carry = (uint32_t)(m >> 32);
    const uint32_t sum = frac + carry;
    if(sum < frac) {
      return result + 1;
    }
    // All ones means a carry from still lower digits could run through, so this case alone draws
    // again.
    if(sum != 0xFFFFFFFFu) {
      return result;
    }
    frac = (uint32_t)m;
  }
  return result;
}

void realRandomU01(real_t *result) {
  // Separate statements fix the order of the draws. The 8 + 8 + 9 + 9 digits make 34, and the zero
  // padding below keeps each group in its place.
  const uint32_t a1 = boundedRand(100000000u);
  const uint32_t a2 = boundedRand(100000000u);
  const uint32_t a3 = boundedRand(1000000000u);
  const uint32_t a4 = boundedRand(1000000000u);
  char digits[48];
  snprintf(digits, sizeof(digits), "%08" PRIu32 "%08" PRIu32 "%09" PRIu32 "%09" PRIu32 "E-34", a1, a2, a3, a4);
  decNumberFromString(result, digits, &ctxtReal39);
}

namespace {

// res <- x cut (toward minus infinity) to the digits a result keeps, so
// that the rounding of the result cannot lift it to an excluded bound.
void cutToStoredDigits(const real_t *x, real_t *res) {
  // A copy, so the shared context stays unchanged. At 3 digits 0.99987 becomes 0.999, not 1.00,
  // and -1.0004 becomes -1.01, not -1.00.
  realContext_t ctx = ctxtReal39;
  ctx.digits = significantDigits == 0 ? 34 : significantDigits;
  ctx.round = DEC_ROUND_FLOOR;
  decNumberPlus(res, x, &ctx);
}

void storeRandomReal(const real_t *x) {
  real_t cut;
  cutToStoredDigits(x, &cut);
  reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  if(lastErrorCode == ERROR_NONE) {
    convertRealToReal34ResultRegister(&cut, REGISTER_X);
  }
}

void realRandomBetween(void) {
  real_t x, y, t, u, r;
  if(!getRegisterAsReal(REGISTER_X, &x) || !getRegisterAsReal(REGISTER_Y, &y)) {
    return;
  }
  decNumberSubtract(&t, &x, &y, &ctxtReal39);
  if(decNumberIsZero(&t)) {
    storeRandomReal(&x);
    return;
  }
  const real_t *lo = &y;
  if(decNumberIsNegative(&t)) {
    decNumberMinus(&t, &t, &ctxtReal39);
    lo = &x;
  }
  realRandomU01(&u);
  // X = 2 and Y = 5 give t = 3 and lo = X, so u = 0.5 yields 3.5.
  decNumberFMA(&r, &u, &t, lo, &ctxtReal39);
  storeRandomReal(&r);
}

void integerRandomBetween(void) {
  longInteger_t x, y, d;
  getRegisterAsLongIntQuiet(REGISTER_X, x, nullptr);
  getRegisterAsLongIntQuiet(REGISTER_Y, y, nullptr);
  longIntegerInit(d);
  const bool xLower = longIntegerCompare(x, y) < 0;
  mpz_sub(d, xLower ? y : x, xLower ? x : y);
  // The limit keeps span within 32 bits. X = 3 and Y = 7 give d = 4 and span = 5, so 0 to 4 is
  // added to 3.
  if(longIntegerCompareUInt(d, 4294967294u) >= 0) {
    displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function doIntRandomI:", "cannot RANI# with |X - Y| >= 2^32", nullptr, nullptr);
  }
  else {
    const uint32_t span = (uint32_t)mpz_get_ui(d) + 1u;
    longIntegerAddUInt(xLower ? x : y, span == 1 ? 0 : boundedRand(span), d);
    convertLongIntegerToLongIntegerRegister(d, REGISTER_X);
  }
  longIntegerFree(x);
  longIntegerFree(y);
  longIntegerFree(d);
}

}  // namespace

void fnRandom(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  real_t u;
  realRandomU01(&u);
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  storeRandomReal(&u);
  adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
}

void fnRandomI(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processIntRealComplexDyadicFunction(realRandomBetween, nullptr, integerRandomBetween, integerRandomBetween);
}

void fnSeed(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(!saveLastX()) {
    return;
  }
  real_t x;
  memset(&x, 0, sizeof(x));
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  fnDrop(NOPARAM);
  // The coefficient's units, three decimal digits each, least significant
  // first: units 0..3 give the state, units 4..7 the stream.
  uint64_t initState = 0, initSeq = 0;
  // Unit 0 ends in the lowest 16 bits: 1234567 has the units 567, 234 and 1, so initState = 1 *
  // 2^32 + 234 * 2^16 + 567 and initSeq = 0.
  for(int i = 3; i >= 0; i--) {
    initState = (initState << 16) | (uint16_t)x.lsu[i];
    initSeq = (initSeq << 16) | (uint16_t)x.lsu[i + 4];
  }
  if(initState == 0 && initSeq == 0) {
    const uint64_t uptime = (halUptimeMicroseconds() / 1000u) & 0xFFFFFFFFu;
    initState = (uptime << 32) + getFreeRamMemory();
    initSeq = (uptime << 32) + getFreeFlash();
  }
  pcg32_srandom(initState, initSeq);
}
