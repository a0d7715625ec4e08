// Binary fixed-point numbers for the real kernels, and their exact enough
// conversions from and to decimal working numbers.
//
// A fixed-point number is a 64-bit integer word and up to FRACTION_WORDS
// fraction words of 64 bits. The kernels pick the number of fraction words
// n from the digits of their context (fractionWordsFor) so that at least
// 14 guard digits remain, compute in fixed point, and give the result back
// as a decimal number with at least three more digits than the context and
// a sticky last digit (odd when anything was cut off), which the decimal
// library then rounds once.
#pragma once

#include "core/decimalLayer.h"

#include <cstdint>
#include <cstring>

static_assert(DECDPUN == 3, "the conversions move three-digit units");

typedef unsigned __int128 uint128_t;

// ---------------------------------------------------------------------
// Fixed-point numbers
// ---------------------------------------------------------------------

constexpr int FRACTION_WORDS = 6;             // of the tables and constants
constexpr int FIXED_WORDS    = FRACTION_WORDS + 1;

// w[0] is the integer part (two's complement), w[1..] the fraction, most
// significant first. The operations take n, the fraction words in use;
// words beyond n are neither read nor written.
typedef struct {
  uint64_t w[FIXED_WORDS];
} fixed_t;

inline void fxZero(fixed_t *r) {
  memset(r, 0, sizeof(*r));
}

inline void fxSetInteger(fixed_t *r, int64_t i) {
  fxZero(r);
  r->w[0] = (uint64_t)i;
}

// r = num * 2^-shift, 0 < shift < 64.
inline void fxSetScaled(fixed_t *r, int64_t num, int shift) {
  fxZero(r);
  r->w[0] = (uint64_t)(num >> shift);
  r->w[1] = (uint64_t)num << (64 - shift);
}

inline bool fxIsNegative(const fixed_t *a) {
  return (int64_t)a->w[0] < 0;
}

inline bool fxIsZero(const fixed_t *a, int n) {
  for(int i = 0; i <= n; i++) {
    if(a->w[i] != 0) {
      return false;
    }
  }
  return true;
}

inline void fxAdd(fixed_t *r, const fixed_t *a, const fixed_t *b, int n) {
  uint64_t carry = 0;
  for(int i = n; i >= 0; i--) {
    const uint128_t s = (uint128_t)a->w[i] + b->w[i] + carry;
    r->w[i] = (uint64_t)s;
    carry = (uint64_t)(s >> 64);
  }
}

inline void fxSubtract(fixed_t *r, const fixed_t *a, const fixed_t *b, int n) {
  uint64_t borrow = 0;
  for(int i = n; i >= 0; i--) {
    const uint64_t ai = a->w[i];
    const uint64_t d1 = ai - b->w[i];
    const uint64_t b1 = ai < b->w[i];
    r->w[i] = d1 - borrow;
    borrow = b1 | (uint64_t)(d1 < borrow);
  }
}

inline void fxNegate(fixed_t *r, const fixed_t *a, int n) {
  uint64_t borrow = 0;
  for(int i = n; i >= 0; i--) {
    const uint64_t ai = a->w[i];
    r->w[i] = 0 - ai - borrow;
    borrow = (uint64_t)((ai | borrow) != 0);
  }
}

// r = a * b for non-negative a and b whose product's integer part fits.
// Columns of partial products more than one word below the last fraction
// word are left out: the error is below n + 1 units of the last word.
// One instance per number of fraction words, so that the loops unroll.
template<int n>
inline void multiplyUnsignedWords(fixed_t *r, const fixed_t *a, const fixed_t *b) {
  uint64_t p[2 * n + 2];
  for(int k = 0; k < 2 * n + 2; k++) {
    p[k] = 0;
  }
  for(int i = 0; i <= n; i++) {              // i, j: little-endian word numbers
    const uint64_t ai = a->w[n - i];
    uint64_t carry = 0;
    for(int j = (n - 1 - i > 0 ? n - 1 - i : 0); j <= n; j++) {
      const uint128_t t = (uint128_t)ai * b->w[n - j] + p[i + j] + carry;
      p[i + j] = (uint64_t)t;
      carry = (uint64_t)(t >> 64);
    }
    p[i + n + 1] = carry;
  }
  for(int i = 0; i <= n; i++) {
    r->w[i] = p[2 * n - i];
  }
}

inline void fxMultiplyUnsigned(fixed_t *r, const fixed_t *a, const fixed_t *b, int n) {
  switch(n) {
    case 2:  multiplyUnsignedWords<2>(r, a, b); break;
    case 3:  multiplyUnsignedWords<3>(r, a, b); break;
    case 4:  multiplyUnsignedWords<4>(r, a, b); break;
    case 5:  multiplyUnsignedWords<5>(r, a, b); break;
    default: multiplyUnsignedWords<FRACTION_WORDS>(r, a, b); break;
  }
}

inline void fxMultiply(fixed_t *r, const fixed_t *a, const fixed_t *b, int n) {
  fixed_t ua, ub;
  const bool negativeA = fxIsNegative(a);
  const bool negativeB = fxIsNegative(b);
  if(negativeA) {
    fxNegate(&ua, a, n);
    a = &ua;
  }
  if(negativeB) {
    fxNegate(&ub, b, n);
    b = &ub;
  }
  fxMultiplyUnsigned(r, a, b, n);
  if(negativeA != negativeB) {
    fxNegate(r, r, n);
  }
}

// r = a * m for a non-negative a; the integer part must fit.
inline void fxMultiplySmall(fixed_t *r, const fixed_t *a, uint64_t m, int n) {
  uint64_t carry = 0;
  for(int i = n; i >= 0; i--) {
    const uint128_t t = (uint128_t)a->w[i] * m + carry;
    r->w[i] = (uint64_t)t;
    carry = (uint64_t)(t >> 64);
  }
}

// r = a / d, truncated, for a non-negative a.
inline void fxDivideSmall(fixed_t *r, const fixed_t *a, uint64_t d, int n) {
  uint64_t remainder = 0;
  for(int i = 0; i <= n; i++) {
    const uint128_t t = ((uint128_t)remainder << 64) | a->w[i];
    r->w[i] = (uint64_t)(t / d);
    remainder = (uint64_t)(t % d);
  }
}

// r = a * 2^-s for a non-negative a, 0 < s < 64.
inline void fxShiftRight(fixed_t *r, const fixed_t *a, int s, int n) {
  for(int i = n; i > 0; i--) {
    r->w[i] = (a->w[i] >> s) | (a->w[i - 1] << (64 - s));
  }
  r->w[0] = a->w[0] >> s;
}

// r = a + units (subtract false) or a - units of the last of n fraction words.
inline void fxAddUnits(fixed_t *r, const fixed_t *a, uint64_t units, bool subtract, int n) {
  fixed_t e;
  fxZero(&e);
  e.w[n] = units;
  if(subtract) {
    fxSubtract(r, a, &e, n);
  }
  else {
    fxAdd(r, a, &e, n);
  }
}

inline double fxToDouble(const fixed_t *a) {
  return (double)(int64_t)a->w[0] + (double)a->w[1] * 0x1p-64 + (double)a->w[2] * 0x1p-128;
}

// r = v * k for a small signed integer k and a non-negative v.
inline void fxMultiplyBySigned(fixed_t *r, const fixed_t *v, int64_t k, int n) {
  fxMultiplySmall(r, v, (uint64_t)(k < 0 ? -k : k), n);
  if(k < 0) {
    fxNegate(r, r, n);
  }
}

// Fraction words for a context of p digits: p + 14 digits at least.
inline int fractionWordsFor(int32_t p) {
  const int n = (int)(((p + 14) * 3.3219280948873623 + 63.0) / 64.0);
  return n < 2 ? 2 : n;
}

// ---------------------------------------------------------------------
// Decimal <-> fixed point
// ---------------------------------------------------------------------

// 10^n for 0 <= n <= 38, from a table made at compile time.
struct uint128PowersOfTen_t {
  uint128_t p[39];
  constexpr uint128PowersOfTen_t() : p() {
    p[0] = 1;
    for(int i = 1; i < 39; i++) {
      p[i] = p[i - 1] * 10u;
    }
  }
};
inline constexpr uint128PowersOfTen_t uint128PowersOfTen;

inline uint128_t uint128PowerOfTen(int n) {
  return uint128PowersOfTen.p[n];
}

// The coefficient of x (at most 34 digits) as a 128-bit integer.
inline uint128_t coefficientOf(const real_t *x) {
  uint128_t m = 0;
  for(int32_t i = REAL_UNITS_FOR_DIGITS(x->digits) - 1; i >= 0; i--) {
    m = m * 1000u + x->lsu[i];
  }
  return m;
}

// r = |x| * 10^scale truncated to n fraction words, for a finite x with
// |x| * 10^scale < 2^62. Only the leading 96 digits of x are read.
void decimalToFixed(const real_t *x, int32_t scale, fixed_t *r, int n);

// out = (-1)^negative * v * 10^decimalExponent for v > 0 (integer part
// below 2^63), with at least minDigits significant digits (or all of v
// when it ends sooner): the digits of v are truncated and the last one is
// made odd when anything was cut off, so that one later rounding to fewer
// digits is right in every rounding mode. out needs room for
// minDigits + 20 digits (a real159_t).
void fixedToDecimal(const fixed_t *v, int n, int32_t decimalExponent, bool negative, int32_t minDigits, real_t *out);

// res = v (signed fixed point) * 10^decimalExponent rounded to ctx.
void fixedToResult(const fixed_t *v, int n, int32_t decimalExponent, real_t *res, realContext_t *ctx);

// The signed fixed-point value of x (finite, |x| < 2^62).
void signedFixed(const real_t *x, fixed_t *r, int n);

// ---------------------------------------------------------------------
// Bounded values of the 34-digit short paths
// ---------------------------------------------------------------------

// The short paths compute in BOUND_WORDS fraction words (57 digits) and
// carry, beside each value, a bound on its error in units of the last
// word (2^-192). A result is given only when both ends of its interval
// round to the same number of the caller's context.
constexpr int BOUND_WORDS = 3;

// A value known to lie in (-1)^negative [lo, hi] 10^exponent, with
// 0 <= lo <= hi below 2^62.
typedef struct {
  fixed_t lo, hi;
  int32_t exponent;
  bool    negative;
} fixedBounds_t;

// b := v -+ errorUnits units of the last of `words` fraction words (the
// low end stops at zero); v has BOUND_WORDS words, those beyond `words`
// zero for a value computed in fewer.
void boundsAround(const fixed_t *v, double errorUnits, int32_t exponent, bool negative, fixedBounds_t *b, int words = BOUND_WORDS);

// r := a * b: the products of the low ends and of the high ends, the
// high one raised by the truncation of the product.
void boundsMultiply(const fixedBounds_t *a, const fixedBounds_t *b, fixedBounds_t *r);

// A value that lies strictly above (below false) or strictly below the
// non-zero decimal number of at most 34 digits whose fixed-point form
// (scaled by 10^b->exponent, to within a unit) is p: an end of b on the
// wrong side of p is moved just past it. Every value between p and that
// end rounds alike, for no rounding boundary of 34 or fewer digits lies
// within 2^-180 of p but p itself.
void boundsBeyond(fixedBounds_t *b, const fixed_t *p, bool below);

// res := the value of b rounded to ctx (digits and rounding mode, exponent
// range of ctxtReal34 or wider) when both ends round alike and the result
// is a normal number of ctx; false (res untouched) otherwise.
bool roundBounds(const fixedBounds_t *b, real_t *res, const realContext_t *ctx);

// roundBounds through the decimal library alone: each end converted to
// digits and rounded by decNumberPlus (roundBounds itself rounds the usual
// ends in machine integers and takes this route for an exact end).
bool roundBoundsInDecimal(const fixedBounds_t *b, real_t *res, const realContext_t *ctx);

// r := 1/d in n fraction words for 2^-41 <= d < 2^8: 53 bits from a
// double, then Newton's r := r + r (1 - d r), each step doubling the bits.
// In BOUND_WORDS words within 256 units for 2^-8 <= d.
void fxReciprocal(const fixed_t *d, fixed_t *r, int n);

// r := a * 10^-k for a non-negative a and k >= 0, in BOUND_WORDS words:
// within 4 + a units, twelve for an a below 8 (zero for k beyond 60 and a
// below 8, exact for k = 0).
void fxDividePowerOfTen(const fixed_t *a, int32_t k, fixed_t *r);

// r := the fixed-point value of d, 0 <= d < 2^62.
void fxFromDouble(fixed_t *r, double d);

// r := a * 2^s for a non-negative a whose result fits, 0 <= s < 64.
void fxShiftLeft(fixed_t *r, const fixed_t *a, int s, int n);
