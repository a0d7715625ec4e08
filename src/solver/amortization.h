// Amortization: the payments of a loan described by the TVM variables split
// into interest and principal over the periods P1 to P2, and the balance at
// the end of period P2 (after its interest), plainly or with the payment
// and every period's balance rounded to cents (FLAG_AMORT_HP12C).
#pragma once

#include "core/decimalLayer.h"

#include <cstdint>

// The range of periods; 1 and 12 after a reset and CLTVM. 1 <= P1 <= P2
// unless NPPER is 0, and neither beyond 65535.
extern uint16_t amortP1;
extern uint16_t amortP2;

// ip := the rate per payment period of the TVM variables (no zero checks).
void amortPeriodicRate(const real_t *iA, const real_t *pperA, const real_t *cperA, real_t *ip);
// bal := the balance at the end of period k, after its interest: with
// c = 1 + i in BEGIN mode and 1 in END mode, c·PMT·((1+i)^k − 1)/i + PV·(1+i)^k.
void amortBalAt(const real_t *k, const real_t *pv, const real_t *pmt, const real_t *i, bool begin, real_t *bal);
// The same period by period, the payment (times 1 + i in BEGIN mode) and
// each balance rounded to cents, i to 10 digits.
void amortBalAt_HP12C(const real_t *k, const real_t *pv, const real_t *pmt, const real_t *i, bool begin, real_t *bal);
// ΣINT, ΣPRN and BAL of the range P1..P2 (34 digits each, with
// ΣINT + ΣPRN = (P2 − P1 + 1)·PMT); false when cp/a or pp/a is 0 or a
// variable is no number.
bool amortCompute(real_t *sumInt, real_t *sumPrn, real_t *bal);

// P1 (select 1) or P2 (select 2) from X, clamped to NPPER.
void fnAmortP(uint16_t select);
// NXTPER: the next range of the same width, clamped to NPPER.
void fnAmortNext(uint16_t unusedButMandatoryParameter);
// BAL, ΣPRN and ΣINT pushed onto the stack.
void fnAmortBal(uint16_t unusedButMandatoryParameter);
void fnAmortPrn(uint16_t unusedButMandatoryParameter);
void fnAmortInt(uint16_t unusedButMandatoryParameter);
