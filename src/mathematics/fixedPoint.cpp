// Binary fixed-point numbers: the conversions from and to decimal numbers.
#include "mathematics/fixedPoint.h"

#include <cmath>

namespace {
  // Reciprocal powers of ten 10^-d = mantissa * 2^-shift, d = 0..D_MAX,
  // with a 384-bit mantissa whose top bit is set (little-endian words).
  constexpr int D_MAX      = 230;
  constexpr int POW10_WORDS = 6;

  // Decimal arguments are read to at most this many units (96 digits).
  constexpr int32_t MAX_UNITS = 32;

  uint64_t pow10Mantissa[D_MAX + 1][POW10_WORDS];
  int32_t  pow10Shift[D_MAX + 1];
  bool     pow10Ready = false;

  void initPowersOfTen(void) {
    // 10^-d: each step divides the mantissa shifted left by 4 bits by 10
    // and renormalises; each truncation loses less than two units.
    uint64_t m[POW10_WORDS + 1];
    memset(m, 0, sizeof(m));
    m[POW10_WORDS - 1] = 1ull << 63;
    int32_t shift = 383;
    for(int d = 0; d <= D_MAX; d++) {
      // Stored rounded up: the chain lies below 10^-d by at most 2d + 2
      // units, so an exactly representable argument converts exactly.
      uint64_t carry = d == 0 ? 0 : 2 * (uint64_t)d + 3;
      for(int i = 0; i < POW10_WORDS; i++) {
        const uint128_t v = (uint128_t)m[i] + carry;
        pow10Mantissa[d][i] = (uint64_t)v;
        carry = (uint64_t)(v >> 64);
      }
      pow10Shift[d] = shift;
      // m = (m << 4) / 10
      m[POW10_WORDS] = m[POW10_WORDS - 1] >> 60;
      for(int i = POW10_WORDS - 1; i > 0; i--) {
        m[i] = (m[i] << 4) | (m[i - 1] >> 60);
      }
      m[0] <<= 4;
      uint64_t remainder = 0;
      for(int i = POW10_WORDS; i >= 0; i--) {
        const uint128_t v = ((uint128_t)remainder << 64) | m[i];
        m[i] = (uint64_t)(v / 10);
        remainder = (uint64_t)(v % 10);
      }
      shift += 4;
      if(m[POW10_WORDS] != 0) {                // 2^384 or more: one bit back
        for(int i = 0; i < POW10_WORDS; i++) {
          m[i] = (m[i] >> 1) | (m[i + 1] << 63);
        }
        m[POW10_WORDS] = 0;
        shift -= 1;
      }
    }
    pow10Ready = true;
  }

  constexpr uint64_t POWER_OF_TEN[19] = {
    1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull, 100000000ull,
    1000000000ull, 10000000000ull, 100000000000ull, 1000000000000ull, 10000000000000ull,
    100000000000000ull, 1000000000000000ull, 10000000000000000ull, 100000000000000000ull,
    1000000000000000000ull
  };

  inline int32_t digitsInUnit(uint32_t u) {
    return u >= 100 ? 3 : (u >= 10 ? 2 : 1);
  }
}

// r = |x| * 10^scale truncated to n fraction words, for a finite x with
// |x| * 10^scale < 2^62. Only the leading 96 digits of x are read.
void decimalToFixed(const real_t *x, int32_t scale, fixed_t *r, int n) {
  if(!pow10Ready) {
    initPowersOfTen();
  }
  const decNumberUnit *lsu = x->lsu;
  const int32_t units = REAL_UNITS_FOR_DIGITS(x->digits);
  const int32_t low = units > MAX_UNITS ? units - MAX_UNITS : 0;
  const int32_t exponent = x->exponent + scale + 3 * low;

  // The coefficient in binary, six units (18 digits) at a time.
  uint64_t c[6] = {0, 0, 0, 0, 0, 0};
  for(int32_t top = units; top > low; ) {
    const int32_t take = top - low < 6 ? top - low : 6;
    uint64_t chunk = 0;
    for(int32_t i = 1; i <= take; i++) {
      chunk = chunk * 1000u + lsu[top - i];
    }
    top -= take;
    const uint64_t factor = POWER_OF_TEN[3 * take];
    uint64_t carry = chunk;
    for(int i = 0; i < 6; i++) {
      const uint128_t t = (uint128_t)c[i] * factor + carry;
      c[i] = (uint64_t)t;
      carry = (uint64_t)(t >> 64);
    }
  }

  fxZero(r);
  if(exponent >= 0) {
    r->w[0] = c[0] * POWER_OF_TEN[exponent];   // small: the caller's bound
    return;
  }
  const int32_t d = -exponent;
  if(d > D_MAX) {                             // below 1E-134: nothing left
    return;
  }

  // q = c * mantissa, r = q * 2^(64 n - shift)
  uint64_t q[12];
  memset(q, 0, sizeof(q));
  const uint64_t *m = pow10Mantissa[d];
  for(int i = 0; i < 6; i++) {
    if(c[i] == 0) {
      continue;
    }
    uint64_t carry = 0;
    for(int j = 0; j < POW10_WORDS; j++) {
      const uint128_t t = (uint128_t)c[i] * m[j] + q[i + j] + carry;
      q[i + j] = (uint64_t)t;
      carry = (uint64_t)(t >> 64);
    }
    q[i + POW10_WORDS] = carry;
  }
  const int32_t s = pow10Shift[d] - 64 * n;
  const int32_t word = s / 64;
  const int bit = s % 64;
  for(int i = 0; i <= n; i++) {
    const int32_t k = word + i;
    uint64_t v = 0;
    if(k < 12) {
      v = q[k] >> bit;
      if(bit != 0 && k + 1 < 12) {
        v |= q[k + 1] << (64 - bit);
      }
    }
    r->w[n - i] = v;
  }
}

// out = (-1)^negative * v * 10^decimalExponent for v > 0 (integer part
// below 2^63), with at least minDigits significant digits (or all of v
// when it ends sooner): the digits of v are truncated and the last one is
// made odd when anything was cut off, so that one later rounding to fewer
// digits is right in every rounding mode. out needs room for
// minDigits + 20 digits (a real159_t).
void fixedToDecimal(const fixed_t *v, int n, int32_t decimalExponent, bool negative, int32_t minDigits, real_t *out) {
  constexpr uint64_t TEN18 = 1000000000000000000ull;
  decNumberUnit units[64];                    // most significant first
  int count = 0;
  int32_t digits = 0;

  uint64_t ip = v->w[0];
  if(ip != 0) {
    decNumberUnit reversed[8];
    int k = 0;
    while(ip != 0) {
      reversed[k++] = (decNumberUnit)(ip % 1000u);
      ip /= 1000u;
    }
    digits = 3 * (k - 1) + digitsInUnit(reversed[k - 1]);
    while(k > 0) {
      units[count++] = reversed[--k];
    }
  }

  uint64_t f[FRACTION_WORDS];
  bool fractionLeft = false;
  for(int i = 0; i < n; i++) {
    f[i] = v->w[i + 1];
    fractionLeft |= f[i] != 0;
  }
  int32_t chunks = 0;
  while(fractionLeft && digits < minDigits && chunks < 16) {
    uint64_t carry = 0;
    fractionLeft = false;
    for(int i = n - 1; i >= 0; i--) {
      const uint128_t t = (uint128_t)f[i] * TEN18 + carry;
      f[i] = (uint64_t)t;
      carry = (uint64_t)(t >> 64);
      fractionLeft |= f[i] != 0;
    }
    chunks++;
    decNumberUnit six[6];
    for(int i = 5; i >= 0; i--) {
      six[i] = (decNumberUnit)(carry % 1000u);
      carry /= 1000u;
    }
    int first = 0;
    if(count == 0) {                          // leading zeros are not digits
      while(first < 6 && six[first] == 0) {
        first++;
      }
      if(first == 6) {
        continue;
      }
      digits = 3 * (5 - first) + digitsInUnit(six[first]);
    }
    else {
      digits += 18;
    }
    for(int i = first; i < 6; i++) {
      units[count++] = six[i];
    }
  }

  decNumber *d = out;
  decNumberUnit *lsu = d->lsu;
  if(count == 0) {
    decNumberZero(d);
    return;
  }
  if(fractionLeft) {
    units[count - 1] |= 1u;
  }
  for(int i = 0; i < count; i++) {
    lsu[i] = units[count - 1 - i];
  }
  d->digits = digits;
  d->exponent = decimalExponent - 18 * chunks;
  d->bits = negative ? DECNEG : 0;
}

// res = v (signed fixed point) * 10^decimalExponent rounded to ctx.
void fixedToResult(const fixed_t *v, int n, int32_t decimalExponent, real_t *res, realContext_t *ctx) {
  fixed_t magnitude = *v;
  const bool negative = fxIsNegative(v);
  if(negative) {
    fxNegate(&magnitude, v, n);
  }
  real159_t wide;
  fixedToDecimal(&magnitude, n, decimalExponent, negative, ctx->digits + 3, (real_t *)&wide);
  decNumberPlus(res, (real_t *)&wide, ctx);
}

// The signed fixed-point value of x (finite, |x| < 2^62).
void signedFixed(const real_t *x, fixed_t *r, int n) {
  decimalToFixed(x, 0, r, n);
  if(realIsNegative(x)) {
    fxNegate(r, r, n);
  }
}

// ---------------------------------------------------------------------
// Bounded values
// ---------------------------------------------------------------------

namespace {
  // a < b for non-negative a and b.
  bool fxLess(const fixed_t *a, const fixed_t *b, int n) {
    for(int i = 0; i <= n; i++) {
      if(a->w[i] != b->w[i]) {
        return a->w[i] < b->w[i];
      }
    }
    return false;
  }
}

void fxFromDouble(fixed_t *r, double d) {
  fxZero(r);
  const double whole = (double)(uint64_t)d;
  r->w[0] = (uint64_t)whole;
  r->w[1] = (uint64_t)((d - whole) * 0x1p64);
}

void fxShiftLeft(fixed_t *r, const fixed_t *a, int s, int n) {
  if(s == 0) {
    *r = *a;
    return;
  }
  for(int i = 0; i < n; i++) {
    r->w[i] = (a->w[i] << s) | (a->w[i + 1] >> (64 - s));
  }
  r->w[n] = a->w[n] << s;
}

void boundsAround(const fixed_t *v, double errorUnits, int32_t exponent, bool negative, fixedBounds_t *b, int words) {
  // Twice the bound and 16 units more: the bound itself was added up in
  // doubles.
  const double margin = 2.0 * errorUnits + 16.0;
  const uint64_t units = margin < 0x1p62 ? (uint64_t)margin : (uint64_t)1 << 62;
  b->lo = *v;
  b->hi = *v;
  fixed_t e;
  fxZero(&e);
  e.w[words] = units;
  if(fxLess(&b->lo, &e, BOUND_WORDS)) {
    fxZero(&b->lo);
  }
  else {
    fxAddUnits(&b->lo, &b->lo, units, true, words);
  }
  fxAddUnits(&b->hi, &b->hi, units, false, words);
  b->exponent = exponent;
  b->negative = negative;
}

void boundsMultiply(const fixedBounds_t *a, const fixedBounds_t *b, fixedBounds_t *r) {
  fixedBounds_t p;
  fxMultiplyUnsigned(&p.lo, &a->lo, &b->lo, BOUND_WORDS);   // truncated: never above
  fxMultiplyUnsigned(&p.hi, &a->hi, &b->hi, BOUND_WORDS);
  fxAddUnits(&p.hi, &p.hi, BOUND_WORDS + 1, false, BOUND_WORDS);
  p.exponent = a->exponent + b->exponent;
  p.negative = a->negative != b->negative;
  *r = p;
}

void boundsBeyond(fixedBounds_t *b, const fixed_t *p, bool below) {
  fixed_t edge = *p;
  fxAddUnits(&edge, &edge, 2, below, BOUND_WORDS);  // p is its decimal number to within a unit
  // every value between p and edge rounds as edge does
  if(below) {
    if(fxLess(&edge, &b->hi, BOUND_WORDS)) {
      b->hi = edge;
    }
    if(fxLess(&edge, &b->lo, BOUND_WORDS)) {
      b->lo = edge;
    }
  }
  else {
    if(fxLess(&b->lo, &edge, BOUND_WORDS)) {
      b->lo = edge;
    }
    if(fxLess(&b->hi, &edge, BOUND_WORDS)) {
      b->hi = edge;
    }
  }
}

namespace {
  // An end of a bounded value rounded to p digits in machine integers:
  // coefficient * 10^exponent, or false when the end is an exact decimal
  // (nothing below its last digit), which the decimal route rounds in its
  // own form.
  struct roundedEnd_t {
    uint128_t coefficient;
    int32_t   exponent;
  };

  constexpr uint64_t TEN19 = 10000000000000000000ull;

  // v * 10^s for a positive v of BOUND_WORDS fraction words: the integer
  // part below 2^128 (false beyond) and the fraction left.
  bool scaleUp(const fixed_t *v, int32_t s, uint128_t *whole, uint64_t fraction[BOUND_WORDS]) {
    uint64_t w[8] = {v->w[3], v->w[2], v->w[1], v->w[0], 0, 0, 0, 0};   // little-endian
    int length = 4;
    while(s > 0) {
      const uint64_t factor = s >= 19 ? TEN19 : (uint64_t)uint128PowerOfTen(s);
      s -= s >= 19 ? 19 : s;
      uint64_t carry = 0;
      for(int i = 0; i < length; i++) {
        const uint128_t t = (uint128_t)w[i] * factor + carry;
        w[i] = (uint64_t)t;
        carry = (uint64_t)(t >> 64);
      }
      if(carry != 0) {
        if(length == 8) {
          return false;
        }
        w[length++] = carry;
      }
    }
    if(length > 5) {
      return false;
    }
    *whole = ((uint128_t)w[4] << 64) | w[3];
    fraction[0] = w[2];                         // most significant first
    fraction[1] = w[1];
    fraction[2] = w[0];
    return true;
  }

  // Whether a magnitude whose remainder below the last digit compares to
  // half a unit as half (-1, 0, 1), non-zero when sticky, rounds away
  // from zero.
  bool roundsAway(enum rounding round, bool negative, int half, bool sticky, bool odd) {
    switch(round) {
      case DEC_ROUND_DOWN:      return false;
      case DEC_ROUND_UP:        return sticky;
      case DEC_ROUND_CEILING:   return sticky && !negative;
      case DEC_ROUND_FLOOR:     return sticky && negative;
      case DEC_ROUND_HALF_UP:   return half >= 0;
      case DEC_ROUND_HALF_DOWN: return half > 0;
      default:                  return half > 0 || (half == 0 && odd);   // half even
    }
  }

  // The end v 10^exponent (v > 0) rounded to p digits (1 to 34).
  bool roundEnd(const fixed_t *v, int32_t exponent, bool negative, int32_t p, enum rounding round, roundedEnd_t *r) {
    int bit = 0;                                // of the leading one, 0 for the units
    int word = 0;
    while(word <= BOUND_WORDS && v->w[word] == 0) {
      word++;
    }
    if(word > BOUND_WORDS) {
      return false;
    }
    bit = 63 - __builtin_clzll(v->w[word]) - 64 * word;
    // 10^d <= v < 10^(d+1) for d = floor(bit log10 2) or one more
    int32_t d = (int32_t)std::floor(bit * 0.30102999566398119521);
    const uint128_t top = uint128PowerOfTen(p), bottom = uint128PowerOfTen(p - 1);
    for(int attempt = 0; attempt < 2; attempt++) {
      const int32_t s = p - 1 - d;
      uint128_t n;
      int half;
      bool sticky;
      if(s >= 0) {
        uint64_t f[BOUND_WORDS];
        if(!scaleUp(v, s, &n, f)) {
          return false;
        }
        sticky = (f[0] | f[1] | f[2]) != 0;
        const bool halfBit = (f[0] >> 63) != 0;
        const bool below = (f[0] << 1) != 0 || f[1] != 0 || f[2] != 0;
        half = !halfBit ? -1 : below ? 1 : 0;
      }
      else {
        // the integer part divided by 10^t, t <= 18
        const uint64_t divisor = (uint64_t)uint128PowerOfTen(-s), halfDivisor = divisor / 2;
        n = v->w[0] / divisor;
        const uint64_t remainder = v->w[0] % divisor;
        const bool fraction = (v->w[1] | v->w[2] | v->w[3]) != 0;
        sticky = remainder != 0 || fraction;
        half = remainder < halfDivisor ? -1 : remainder > halfDivisor || fraction ? 1 : 0;
      }
      if(n >= top) {
        d++;
        continue;
      }
      if(n < bottom) {
        d--;
        continue;
      }
      if(!sticky) {
        return false;
      }
      if(roundsAway(round, negative, half, sticky, (n & 1u) != 0)) {
        n++;
      }
      int32_t e = exponent - s;
      if(n == top) {
        n = bottom;
        e++;
      }
      r->coefficient = n;
      r->exponent = e;
      return true;
    }
    return false;
  }

  // res := coefficient 10^exponent of p digits (a real_t has room for 34).
  void setCoefficient(real_t *res, uint128_t coefficient, int32_t exponent, int32_t p, bool negative) {
    constexpr uint64_t TEN18 = 1000000000000000000ull;
    uint64_t low = (uint64_t)(coefficient % TEN18), high = (uint64_t)(coefficient / TEN18);
    const int units = (p + DECDPUN - 1) / DECDPUN;
    for(int i = 0; i < units; i++) {
      if(i < 6) {
        res->lsu[i] = (decNumberUnit)(low % 1000u);
        low /= 1000u;
      }
      else {
        res->lsu[i] = (decNumberUnit)(high % 1000u);
        high /= 1000u;
      }
    }
    res->digits = p;
    res->exponent = exponent;
    res->bits = negative ? DECNEG : 0;
  }
}

bool roundBounds(const fixedBounds_t *b, real_t *res, const realContext_t *ctx) {
  if(fxIsZero(&b->lo, BOUND_WORDS) || fxLess(&b->hi, &b->lo, BOUND_WORDS)) {
    return false;
  }
  // The usual case in machine integers: both ends have digits below the
  // last one kept.
  roundedEnd_t low, high;
  const int32_t p = ctx->digits;
  if(p >= 1 && p <= 34 && ctx->round != DEC_ROUND_05UP && roundEnd(&b->lo, b->exponent, b->negative, p, ctx->round, &low)
     && roundEnd(&b->hi, b->exponent, b->negative, p, ctx->round, &high)) {
    if(low.coefficient != high.coefficient || low.exponent != high.exponent) {
      return false;
    }
    const int32_t adjusted = high.exponent + p - 1;
    if(adjusted > ctx->emax || adjusted < ctx->emin) {
      return false;                             // overflow, or below the normal numbers
    }
    setCoefficient(res, high.coefficient, high.exponent, p, b->negative);
    return true;
  }
  return roundBoundsInDecimal(b, res, ctx);
}

bool roundBoundsInDecimal(const fixedBounds_t *b, real_t *res, const realContext_t *ctx) {
  if(fxIsZero(&b->lo, BOUND_WORDS) || fxLess(&b->hi, &b->lo, BOUND_WORDS)) {
    return false;
  }
  realContext_t c = *ctx;
  c.status = 0;
  c.traps = 0;
  real159_t wide;
  real_t low, high;
  fixedToDecimal(&b->lo, BOUND_WORDS, b->exponent, b->negative, ctx->digits + 3, (real_t *)&wide);
  decNumberPlus(&low, (real_t *)&wide, &c);
  fixedToDecimal(&b->hi, BOUND_WORDS, b->exponent, b->negative, ctx->digits + 3, (real_t *)&wide);
  decNumberPlus(&high, (real_t *)&wide, &c);
  if((c.status & (DEC_Overflow | DEC_Underflow | DEC_Subnormal | DEC_Clamped)) != 0 || decNumberIsZero(&low)) {
    return false;
  }
  // Both ends rounded (the usual case) have ctx->digits digits: the same
  // number has the same coefficient and exponent.
  if(low.digits == ctx->digits && high.digits == ctx->digits) {
    if(low.exponent != high.exponent || memcmp(low.lsu, high.lsu, sizeof(decNumberUnit) * (size_t)((ctx->digits + DECDPUN - 1) / DECDPUN)) != 0) {
      return false;
    }
  }
  else {
    real_t difference;
    decNumberCompare(&difference, &low, &high, &c);
    if(!decNumberIsZero(&difference)) {
      return false;
    }
  }
  decNumberCopy(res, &high);
  return true;
}

void fxReciprocal(const fixed_t *d, fixed_t *r, int n) {
  fixed_t product, error;
  fxFromDouble(r, 1.0 / fxToDouble(d));
  for(int bits = 53; bits < 64 * n + 8; bits *= 2) {
    fxMultiplyUnsigned(&product, d, r, n);
    fxSetInteger(&error, 1);
    fxSubtract(&error, &error, &product, n);
    fxMultiply(&product, r, &error, n);
    fxAdd(r, r, &product, n);
  }
}

void fxDividePowerOfTen(const fixed_t *a, int32_t k, fixed_t *r) {
  // 10^-k for k = 1 .. 60 to FRACTION_WORDS words, from ten's divisions
  static fixed_t inverse[61];
  static bool inverseReady = false;
  if(!inverseReady) {
    fxSetInteger(&inverse[0], 1);
    for(int i = 1; i <= 60; i++) {
      fxDivideSmall(&inverse[i], &inverse[i - 1], 10u, FRACTION_WORDS);
    }
    inverseReady = true;
  }
  if(k == 0) {
    *r = *a;
  }
  else if(k > 60) {
    fxZero(r);
  }
  else {
    // the product's four units and a times the table's one
    fxMultiplyUnsigned(r, a, &inverse[k], BOUND_WORDS);
  }
}
