// The rounding of bounded fixed-point values (mathematics/fixedPoint.h):
// roundBounds rounds the usual ends in machine integers, and must answer
// exactly as the decimal library does (roundBoundsInDecimal: each end
// converted to digits and rounded by decNumberPlus) for every number of
// digits, rounding mode, sign, exponent and width of the interval: ends
// of every size from 2^-192 to 2^62, halfway and exact decimal ends, ends
// either side of a power of ten, and exponents at the edges of the range.
#include "core/decimalLayer.h"
#include "mathematics/fixedPoint.h"

#include "constants.h"
#include "support/referenceAccuracy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace {

using referenceAccuracy::resultContext;
using referenceAccuracy::roundingModes;


// Whether both routes answer alike: both decline, or both give the same
// coefficient, exponent and sign.
void expectSameRounding(const fixedBounds_t &b, const std::string &what) {
  for(int32_t digits = 1; digits <= 34; digits++) {
    for(const auto &mode : roundingModes) {
      realContext_t ctx = resultContext(digits, mode.round);
      real_t fast, slow;
      realCopy(&fast, const_7);
      realCopy(&slow, const_7);
      const bool answered = roundBounds(&b, &fast, &ctx);
      const bool reference = roundBoundsInDecimal(&b, &slow, &ctx);
      ASSERT_EQ(answered, reference) << what << " at " << digits << " digits rounding " << mode.name << ": the decimal route gave "
                                     << referenceAccuracy::text(&slow);
      if(answered) {
        ASSERT_TRUE(fast.digits == slow.digits && fast.exponent == slow.exponent && fast.bits == slow.bits
                    && memcmp(fast.lsu, slow.lsu, sizeof(decNumberUnit) * (size_t)((fast.digits + DECDPUN - 1) / DECDPUN)) == 0)
          << what << " at " << digits << " digits rounding " << mode.name << ": " << referenceAccuracy::text(&fast) << ", the decimal route "
          << referenceAccuracy::text(&slow);
      }
    }
  }
}

std::string describe(const fixedBounds_t &b) {
  char buffer[200];
  snprintf(buffer, sizeof(buffer), "lo %016llx.%016llx%016llx%016llx hi %016llx.%016llx%016llx%016llx E%d%s", (unsigned long long)b.lo.w[0],
           (unsigned long long)b.lo.w[1], (unsigned long long)b.lo.w[2], (unsigned long long)b.lo.w[3], (unsigned long long)b.hi.w[0],
           (unsigned long long)b.hi.w[1], (unsigned long long)b.hi.w[2], (unsigned long long)b.hi.w[3], (int)b.exponent, b.negative ? " negative" : "");
  return buffer;
}

// lo = v, hi = v + width units (width 0: a single point).
fixedBounds_t boundsOf(const fixed_t &v, uint64_t width, int32_t exponent, bool negative) {
  fixedBounds_t b;
  b.lo = v;
  b.hi = v;
  uint64_t carry = width;
  for(int i = BOUND_WORDS; i >= 0 && carry != 0; i--) {
    const uint64_t s = b.hi.w[i] + carry;
    carry = s < carry ? 1 : 0;
    b.hi.w[i] = s;
  }
  b.exponent = exponent;
  b.negative = negative;
  return b;
}

TEST(FixedPointRounding, MachineRoundingAgreesWithTheDecimalLibrary) {
  std::mt19937_64 random(4949);
  for(int trial = 0; trial < 600; trial++) {
    fixed_t v;
    fxZero(&v);
    // the leading word anywhere from the units to the last fraction word
    const int lead = (int)(random() % (BOUND_WORDS + 1));
    for(int i = lead; i <= BOUND_WORDS; i++) {
      v.w[i] = random();
    }
    v.w[lead] >>= random() % 64;
    if(lead == 0) {
      v.w[0] >>= 2;                             // below 2^62
    }
    if(fxIsZero(&v, BOUND_WORDS)) {
      continue;
    }
    const uint64_t widths[] = {0, 1, 1000, random() % (1ull << 40), random()};
    const uint64_t width = widths[random() % 5];
    const int32_t exponents[] = {0, (int32_t)(random() % 61) - 30, (int32_t)(random() % 12400) - 6200, 6125, -6160};
    const int32_t exponent = exponents[random() % 5];
    const fixedBounds_t b = boundsOf(v, width, exponent, random() % 2 == 0);
    expectSameRounding(b, describe(b));
  }
}

TEST(FixedPointRounding, ExactHalfwayAndPowerOfTenEnds) {
  // Ends that are exact decimals (a binary fraction of few bits), a tie of
  // a few digits and a hair either side of it, and just below and above
  // powers of ten, where the number of digits changes.
  struct end_t {
    uint64_t units, fraction;                   // the value units + fraction 2^-64 ...
    uint64_t last;                              // ... + last 2^-192
  };
  const end_t ends[] = {
    {0, 1ull << 63, 0},  {1, 0, 0},  {2, 1ull << 62, 0},  {0, 1ull << 63, 1},  {0, (1ull << 63) - 1, ~0ull},  {1000, 0, 1},
    {999, ~0ull, ~0ull},  {9, ~0ull, ~0ull},  {10, 0, 0},  {10, 0, 1},  {1ull << 61, 0, 0},  {4611686018427387903ull, ~0ull, ~0ull},
    {0, 0, 1},  {0, 0, 3},  {0, 1, 0},  {12345, 1ull << 60, 0},  {99999999999999999ull, 1ull << 63, 0},  {5, 0, 0},
  };
  for(const end_t &e : ends) {
    fixed_t v;
    fxZero(&v);
    v.w[0] = e.units;
    v.w[1] = e.fraction;
    v.w[3] = e.last;
    for(uint64_t width : {0ull, 1ull, 2ull}) {
      for(int32_t exponent : {0, -3, 5, 6144, -6143 - 34}) {
        for(bool negative : {false, true}) {
          const fixedBounds_t b = boundsOf(v, width, exponent, negative);
          expectSameRounding(b, describe(b));
        }
      }
    }
  }
}

}  // namespace
