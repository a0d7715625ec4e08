// Amortization over the TVM variables: the range P1..P2, its stepping, and
// the sums of interest and principal with the balance.
//
// Rules of this file:
//  1. All arithmetic on working reals in ctxtReal51; the cents mode rounds
//     ties away from zero.
//  2. A period number is clamped to NPPER in 32 bits before it is kept in
//     16 bits; one that still does not fit is refused, never wrapped.
#include "solver/amortization.h"

#include "core/error.h"
#include "core/flags.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/temporaryInformation.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/logarithmKernels.h"
#include "mathematics/rounding.h"
#include "solver/tvm.h"

#include <cstdio>

uint16_t amortP1 = 1;
uint16_t amortP2 = 12;

static realContext_t *const ctx = &ctxtReal51;

// x truncated toward zero as an unsigned 32-bit number: 0 for a negative x
// or NaN, 4294967295 for anything larger.
static uint32_t periodNumber(const real_t *x) {
  if(realIsNaN(x) || realIsNegative(x)) {
    return 0;
  }
  real_t limit;
  uInt32ToReal(&limit, UINT32_MAX);
  // Comparing before converting makes infinity and everything from 4294967295 up saturate here, so
  // the conversion below only sees values that fit and its error flag needs no check.
  if(!realCompareLessThan(x, &limit)) {
    return UINT32_MAX;
  }
  bool error = false;
  return realToUint32Pelmo(x, &error);
}

static uint32_t periodsOfLoan(void) {
  real_t n;
  // An unreadable NPPER counts as 0 periods, so the callers' clamp then brings the period numbers
  // they compute down to 0.
  if(!getRegisterAsRealQuiet(RESERVED_VARIABLE_NPPER, &n)) {
    return 0;
  }
  return periodNumber(&n);
}

static void periodRangeError(const char *function) {
  displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
  moreInfoOnError(function, "a period beyond 65535", "cannot be amortized", nullptr);
}

void amortPeriodicRate(const real_t *iA, const real_t *pperA, const real_t *cperA, real_t *ip) {
  real_t r, hundred, x;
  int32ToReal(&hundred, 100);
  realDivide(&r, iA, &hundred, ctx);
  realDivide(&r, &r, cperA, ctx);
  // With equal payment and compounding frequencies the rate is already per payment: 12 % with both
  // at 12 gives 0.01, without the rounding of a logarithm and an exponential.
  if(realCompareEqual(cperA, pperA)) {
    realCopy(ip, &r);
    return;
  }
  // Computes (1 + r)^(cperA / pperA) - 1 through ln(1 + r) and exp(x) - 1, which keeps the digits
  // of a small rate that adding and subtracting 1 would lose. For 12 % compounded 12 times with 4
  // payments a year, r is 0.01 and the result 1.01^3 - 1 = 0.030301.
  Kavlo_Ln1P(&r, &x, ctx);
  realMultiply(&x, &x, cperA, ctx);
  realDivide(&x, &x, pperA, ctx);
  Kavlo_ExpM1(&x, ip, ctx);
}

void amortBalAt(const real_t *k, const real_t *pv, const real_t *pmt, const real_t *i, bool begin, real_t *bal) {
  // The closed form below divides by i, so a zero rate takes its limit k·PMT + PV: a PV of 1000
  // with a PMT of -100 leaves 700 after 3 periods.
  if(realIsZero(i)) {
    realFMA(bal, k, pmt, pv, ctx);
    return;
  }
  real_t x, E, Em1, t;
  Kavlo_Ln1P(i, &x, ctx);
  realMultiply(&x, &x, k, ctx);
  // One call yields both (1 + i)^k and that power less 1; taking the second by subtraction would
  // cancel digits when i·k is small.
  doubleExp(&x, &E, &Em1, ctx);
  realMultiply(&t, pmt, &Em1, ctx);
  realDivide(&t, &t, i, ctx);
  if(begin) {
    // each payment earns the interest of its period
    real_t one, onePlusI;
    int32ToReal(&one, 1);
    realAdd(&onePlusI, &one, i, ctx);
    realMultiply(&t, &t, &onePlusI, ctx);
  }
  realFMA(bal, pv, &E, &t, ctx);
}

// x rounded to cents, ties away from zero
static void toCents(real_t *x) {
  real_t hundred;
  int32ToReal(&hundred, 100);
  realMultiply(x, x, &hundred, ctx);
  // The tie is decided on whole cents: -2.345 becomes -234.5, then -235, and comes back as -2.35.
  realToIntegralValue(x, x, DEC_ROUND_HALF_UP, ctx);
  realDivide(x, x, &hundred, ctx);
}

void amortBalAt_HP12C(const real_t *k, const real_t *pv, const real_t *pmt, const real_t *i, bool begin, real_t *bal) {
  const uint32_t m = periodNumber(k);
  real_t i10, onePlusI, q, one;
  roundToSignificantDigits(i, &i10, 10, &ctxtReal39);
  int32ToReal(&one, 1);
  realAdd(&onePlusI, &one, &i10, ctx);
  realCopy(&q, pmt);
  if(begin) {
    realMultiply(&q, &q, &onePlusI, ctx);
  }
  // The payment is rounded once, after the BEGIN factor, so each pass of the loop adds the same
  // whole number of cents.
  toCents(&q);
  realCopy(bal, pv);
  for(uint32_t period = 0; period < m; period++) {
    // Each period starts from the rounded balance of the one before, which no closed form
    // reproduces, hence the loop. With PV 1000, i 0.01 and PMT -100 the balances are 910.00 and
    // then 819.10.
    realFMA(bal, bal, &onePlusI, &q, ctx);
    toCents(bal);
  }
}

bool amortCompute(real_t *sumInt, real_t *sumPrn, real_t *bal) {
  real_t iA, pperA, cperA, pmt, pv, p1, p2, i, b1, b2, k, t;
  if(!getRegisterAsRealQuiet(RESERVED_VARIABLE_IPONA, &iA) || !getRegisterAsRealQuiet(RESERVED_VARIABLE_PPERONA, &pperA)
     || !getRegisterAsRealQuiet(RESERVED_VARIABLE_CPERONA, &cperA) || !getRegisterAsRealQuiet(RESERVED_VARIABLE_PMT, &pmt)
     || !getRegisterAsRealQuiet(RESERVED_VARIABLE_PV, &pv)) {
    return false;
  }
  // amortPeriodicRate divides by both frequencies without checking them, so zeros and special
  // values have to be turned away before it is called.
  if(realIsZero(&cperA) || realIsZero(&pperA) || realIsSpecial(&iA) || realIsSpecial(&pperA) || realIsSpecial(&cperA)
     || realIsSpecial(&pmt) || realIsSpecial(&pv)) {
    return false;
  }
  const bool cents = getSystemFlag(FLAG_AMORT_HP12C);
  if(cents) {
    // Rounded before its first use, so that the balances and the interest sum work from the same
    // payment.
    toCents(&pmt);
  }
  const bool begin = !getSystemFlag(FLAG_ENDPMT);
  amortPeriodicRate(&iA, &pperA, &cperA, &i);
  void (*const balanceAt)(const real_t *, const real_t *, const real_t *, const real_t *, bool, real_t *) = cents ? amortBalAt_HP12C : amortBalAt;

  uInt32ToReal(&p1, amortP1);
  uInt32ToReal(&p2, amortP2);
  // Before the first period the balance is PV itself. A P1 of 0 must come this way too, since P1 -
  // 1 would wrap to 4294967295 in the other branch.
  if(amortP1 <= 1) {
    realCopy(&b1, &pv);
  }
  else {
    uInt32ToReal(&k, (uint32_t)amortP1 - 1);
    balanceAt(&k, &pv, &pmt, &i, begin, &b1);
  }
  balanceAt(&p2, &pv, &pmt, &i, begin, &b2);

  // ΣPRN = B2 − B1 as shown; ΣINT = (P2 − P1 + 1)·PMT − ΣPRN
  real34_t shown;
  realSubtract(sumPrn, &b2, &b1, ctx);
  // The principal goes through 34 digits before the interest is derived from it, so the two sums
  // agree with the value the user sees. For PV 1000, PMT -100, i 0.01 and P1 = P2 = 1, principal
  // is 910 - 1000 = -90 and interest -100 + 90 = -10.
  realToReal34(sumPrn, &shown);
  real34ToReal(&shown, sumPrn);
  realSubtract(&k, &p2, &p1, ctx);
  int32ToReal(&t, 1);
  realAdd(&k, &k, &t, ctx);
  realMultiply(&t, &k, &pmt, ctx);
  realSubtract(sumInt, &t, sumPrn, ctx);
  realCopy(bal, &b2);
  return true;
}

// Pushes value as a real with the label tiTag.
static void amortStoreResult(const real_t *value, uint8_t tiTag) {
  // The undo copy has to be taken before the lift changes the stack; if an error is pending after
  // both, X is not written.
  saveForUndo();
  thereIsSomethingToUndo = true;
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  convertRealToReal34ResultRegister(value, REGISTER_X);
  temporaryInformation = tiTag;
  setSystemFlag(FLAG_ASLIFT);
}

// One of the three results, or "Out of range" with its detail
static void amortResult(int which, const char *function, const char *cannot, uint8_t tiTag) {
  // The order interest, principal, balance is what the index which of the three callers relies on.
  real_t results[3];
  if(!amortCompute(&results[0], &results[1], &results[2])) {
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    moreInfoOnError(function, cannot, "with cp/a = 0 or P/YR = 0", nullptr);
    return;
  }
  amortStoreResult(&results[which], tiTag);
}

void fnAmortInt(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  amortResult(0, "In function fnAmortInt:", "cannot compute \x83\xa3INT ", TI_AMORT_INT);
}

void fnAmortPrn(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  amortResult(1, "In function fnAmortPrn:", "cannot compute \x83\xa3PRN ", TI_AMORT_PRN);
}

void fnAmortBal(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  amortResult(2, "In function fnAmortBal:", "cannot compute BAL ", TI_AMORT_BAL);
}

void fnAmortP(uint16_t select) {
  real_t x;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  uint32_t k = periodNumber(&x);
  // An X below 1, negative or NaN leaves the range as it was and raises no error.
  if(k == 0) {
    return;
  }
  const uint32_t n = periodsOfLoan();
  // Clamping comes before the 16-bit test, so 100000 with an NPPER of 360 is accepted as 360, and
  // an error needs both numbers above 65535.
  if(n < k) {
    k = n;
  }
  if(k > UINT16_MAX) {
    periodRangeError("In function fnAmortP:");
    return;
  }
  if(select == 1) {
    amortP1 = (uint16_t)k;
    // The other end is dragged along to keep P1 <= P2: entering 20 as P1 in the range 1 to 12
    // gives 20 to 20.
    if(amortP2 < amortP1) {
      amortP2 = amortP1;
    }
    temporaryInformation = TI_AMORT_P1;
  }
  else {
    amortP2 = (uint16_t)k;
    if(amortP2 < amortP1) {
      amortP1 = amortP2;
    }
    temporaryInformation = TI_AMORT_P2;
  }
}

void fnAmortNext(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  const uint32_t width = amortP2 >= amortP1 ? (uint32_t)(amortP2 - amortP1) : (uint32_t)(amortP1 - amortP2);
  // Sums are made in 32 bits so that a P2 of 65535 does not wrap to 0. The range 1 to 12 has width
  // 11 and moves to 13 to 24; an NPPER of 20 cuts that to 13 to 20, and the next step then stays
  // at 20 to 20.
  uint32_t p1 = (uint32_t)amortP2 + 1;
  uint32_t p2 = p1 + width;
  const uint32_t n = periodsOfLoan();
  if(n < p1) {
    p1 = n;
  }
  if(n < p2) {
    p2 = n;
  }
  // P1 is not above P2 at this point, so testing P2 covers both, and an error returns before
  // either global is changed.
  if(p2 > UINT16_MAX) {
    periodRangeError("In function fnAmortNext:");
    return;
  }
  amortP1 = (uint16_t)p1;
  amortP2 = (uint16_t)p2;
}
