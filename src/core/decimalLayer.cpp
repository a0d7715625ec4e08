// The decimal layer: encoding of real34 values, the shared contexts, the
// real34 operations and the working-real helpers.
//
// Rules of this file
//  1. A real34 operation unpacks its operands into library numbers on the
//     stack, runs the library operation in a decimal128 context with the
//     caller's rounding mode and packs the result; the library result always
//     fits, so packing never rounds twice.
//  2. Status raised in the private context is ORed into the caller's.
//  3. Each 10-bit coefficient group is one library unit (0..999): packing and
//     unpacking move units, no digit tables.
//  4. The stack numbers are real_t (only the units for 34 digits are
//     touched): a smaller structure cast to decNumber would be written here
//     through a type it is not, which the optimiser may miscompile.
#include "core/decimalLayer.h"

#include <cstddef>
#include <cstring>
#include <gmp.h>

namespace {
  static_assert(offsetof(real159_t, lsu) == offsetof(decNumber, lsu), "same layout as decNumber");
  static_assert(offsetof(real1071_t, lsu) == offsetof(decNumber, lsu), "same layout as decNumber");
  static_assert(offsetof(real6147_t, lsu) == offsetof(decNumber, lsu), "same layout as decNumber");
  static_assert(offsetof(real12321_t, lsu) == offsetof(decNumber, lsu), "same layout as decNumber");
  static_assert(sizeof(((real_t *)nullptr)->lsu) / sizeof(decNumberUnit) == 25, "real_t holds 75 digits");

  constexpr int      GROUPS        = 11;          // coefficient continuation groups
  constexpr uint32_t COMB_INFINITY = 0x1e;
  constexpr uint32_t COMB_NAN      = 0x1f;
  constexpr uint32_t SIGN_BIT      = 0x80000000u; // in words[3]
  constexpr uint32_t SNAN_BIT      = 0x02000000u; // in words[3]

  inline uint32_t digitsInUnit(uint32_t u) {
    return u >= 100 ? 3 : (u >= 10 ? 2 : 1);
  }

  // A group above 999 cannot come from this layer; it is read as 999 so that
  // the number stays a valid library number.
  inline decNumberUnit unit(uint64_t bits) {
    const uint32_t g = (uint32_t)bits & 0x3ffu;
    return (decNumberUnit)(g > 999 ? 999 : g);
  }

  // Copies the eleven groups of x into d->lsu[0..10]; answers the index of
  // the most significant non-zero group, or -1 when all are zero.
  // Groups 0..5 and the low four bits of group 6 lie in the low 64 bits,
  // the rest in bits 64..109.
  inline int unpackGroups(const real34_t *x, decNumber *d) {
    const uint64_t lo = (uint64_t)x->words[0] | ((uint64_t)x->words[1] << 32);
    const uint64_t hi = ((uint64_t)x->words[2] | ((uint64_t)x->words[3] << 32)) & 0x3fffffffffffull;
    d->lsu[0]  = unit(lo);
    d->lsu[1]  = unit(lo >> 10);
    d->lsu[2]  = unit(lo >> 20);
    d->lsu[3]  = unit(lo >> 30);
    d->lsu[4]  = unit(lo >> 40);
    d->lsu[5]  = unit(lo >> 50);
    d->lsu[6]  = unit((lo >> 60) | (hi << 4));
    d->lsu[7]  = unit(hi >> 6);
    d->lsu[8]  = unit(hi >> 16);
    d->lsu[9]  = unit(hi >> 26);
    d->lsu[10] = unit(hi >> 36);
    const int bit = hi != 0 ? 127 - __builtin_clzll(hi) : (lo != 0 ? 63 - __builtin_clzll(lo) : -1);
    return bit < 0 ? -1 : bit / 10;
  }

  inline int32_t digitsFromTopGroup(const decNumber *d, int topGroup) {
    return topGroup < 0 ? 1 : 3 * topGroup + (int32_t)digitsInUnit(d->lsu[topGroup]);
  }

  // The exponent of a finite real34 whose top word is top, and its leading
  // digit (0-9) in *lead.
  inline int32_t finiteExponent(uint32_t top, uint32_t *lead) {
    const uint32_t comb = (top >> 26) & 0x1fu;
    uint32_t exponentTop;
    if((comb & 0x18u) == 0x18u) {
      *lead       = 8 + (comb & 1u);
      exponentTop = (comb >> 1) & 3u;
    }
    else {
      *lead       = comb & 7u;
      exponentTop = comb >> 3;
    }
    return (int32_t)((exponentTop << 12) | ((top >> 14) & 0xfffu)) - REAL34_BIAS;
  }

  // The combination field of a finite number: the leading digit and the
  // top two bits of the biased exponent.
  inline uint32_t combinationField(uint32_t lead, uint32_t biased) {
    return lead < 8 ? (((biased >> 12) << 3) | lead) : (0x18u | ((biased >> 12) << 1) | (lead & 1u));
  }

  constexpr uint64_t TEN_TO_9  = 1000000000ull;
  constexpr uint64_t TEN_TO_15 = 1000000000000000ull;
  constexpr uint64_t TEN_TO_18 = 1000000000000000000ull;

  // The three groups of n < 10^9, ten bits each, the lowest first.
  inline uint64_t groupsOfNineDigits(uint32_t n) {
    const uint32_t upper = n / 1000u;
    return (uint64_t)(n - upper * 1000u) | ((uint64_t)(upper % 1000u) << 10) | ((uint64_t)(upper / 1000u) << 20);
  }

  // The six groups of n < 10^18 (60 bits), nine digits at a time in 32 bits.
  inline uint64_t groupsOfDigits(uint64_t n) {
    const uint64_t upper = n / TEN_TO_9;
    return groupsOfNineDigits((uint32_t)(n - upper * TEN_TO_9)) | (groupsOfNineDigits((uint32_t)upper) << 30);
  }

  // The value of the six groups in the low 60 bits of bits, by pairs of
  // groups, so that no multiplication waits on another.
  inline uint64_t valueOfSixGroups(uint64_t bits) {
    const uint64_t p0 = unit(bits >> 10) * 1000u + unit(bits);
    const uint64_t p1 = unit(bits >> 30) * 1000u + unit(bits >> 20);
    const uint64_t p2 = unit(bits >> 50) * 1000u + unit(bits >> 40);
    return p2 * 1000000000000u + p1 * 1000000u + p0;
  }

  // c / 10^18 and c % 10^18 for c < 10^34: a double's estimate of the
  // quotient from the top bits of c (below 2^61, so that the conversions
  // are the signed ones; the quotient is below 10^16 < 2^63), within a few
  // units, then corrected on the exact remainder.
  inline uint64_t quotientByTenToEighteen(unsigned __int128 c, uint64_t *remainder) {
    const double estimate = (double)(int64_t)(c >> 52) * 0.004503599627370496;   // 2^52 / 10^18
    uint64_t q = (uint64_t)(int64_t)estimate;
    __int128 r = (__int128)(c - (unsigned __int128)q * TEN_TO_18);
    while(r < 0) {
      q--;
      r += TEN_TO_18;
    }
    while(r >= (__int128)TEN_TO_18) {
      q++;
      r -= TEN_TO_18;
    }
    *remainder = (uint64_t)r;
    return q;
  }

  // Unpacks a real34 into a library number.
  void unpack(const real34_t *x, decNumber *d) {
    const uint32_t top  = x->words[3];
    const uint32_t comb = (top >> 26) & 0x1fu;

    d->bits = (top & SIGN_BIT) ? DECNEG : 0;

    if(comb >= COMB_INFINITY) {
      d->exponent = 0;
      if(comb == COMB_INFINITY) {
        d->bits |= DECINF;
        d->digits = 1;
        d->lsu[0] = 0;
        return;
      }
      d->bits |= (top & SNAN_BIT) ? DECSNAN : DECNAN;
      d->digits = digitsFromTopGroup(d, unpackGroups(x, d));
      return;
    }

    uint32_t lead;
    d->exponent = finiteExponent(top, &lead);

    const int topGroup = unpackGroups(x, d);
    d->lsu[GROUPS] = (decNumberUnit)lead;
    d->digits = lead != 0 ? REAL34_DIGITS : digitsFromTopGroup(d, topGroup);
  }

  // Writes sign, combination field, exponent continuation and the first
  // eleven units of d (those below REAL_UNITS_FOR_DIGITS(d->digits)).
  inline void store(real34_t *x, const decNumber *d, uint32_t combination, uint32_t exponentContinuation) {
    decNumberUnit u[GROUPS] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const int units = REAL_UNITS_FOR_DIGITS(d->digits);
    memcpy(u, d->lsu, (size_t)(units < GROUPS ? units : GROUPS) * sizeof(decNumberUnit));
    const uint64_t lo = (uint64_t)u[0]        | ((uint64_t)u[1] << 10) | ((uint64_t)u[2] << 20)
                     | ((uint64_t)u[3] << 30) | ((uint64_t)u[4] << 40) | ((uint64_t)u[5] << 50)
                     | ((uint64_t)u[6] << 60);
    const uint64_t hi = ((uint64_t)u[6] >> 4) | ((uint64_t)u[7] << 6)  | ((uint64_t)u[8] << 16)
                     | ((uint64_t)u[9] << 26) | ((uint64_t)u[10] << 36);
    x->words[0] = (uint32_t)lo;
    x->words[1] = (uint32_t)(lo >> 32);
    x->words[2] = (uint32_t)hi;
    x->words[3] = (uint32_t)(hi >> 32)
                | ((d->bits & DECNEG) ? SIGN_BIT : 0)
                | (combination << 26)
                | (exponentContinuation << 14);
  }

  // Encodes a finite d whose coefficient has at most 34 digits and whose
  // exponent lies in -6176..6111.
  void packFinite(const decNumber *d, real34_t *x) {
    const uint32_t lead   = d->digits > 3 * GROUPS ? d->lsu[GROUPS] : 0;
    const uint32_t biased = (uint32_t)(d->exponent + REAL34_BIAS);
    store(x, d, combinationField(lead, biased), biased & 0xfffu);
  }

  // Encodes an infinity or a NaN; a NaN keeps the low 33 digits of its
  // payload.
  void packSpecial(const decNumber *d, real34_t *x) {
    if(d->bits & DECINF) {
      x->words[0] = 0;
      x->words[1] = 0;
      x->words[2] = 0;
      x->words[3] = ((d->bits & DECNEG) ? SIGN_BIT : 0) | (COMB_INFINITY << 26);
      return;
    }
    store(x, d, COMB_NAN, (d->bits & DECSNAN) ? 0x800u : 0);
  }

  inline bool fits(const decNumber *d) {
    return d->digits <= REAL34_DIGITS && d->exponent >= REAL34_ETINY && d->exponent <= REAL34_ELIMIT;
  }

  inline decContext context34(enum rounding round) {
    decContext c;
    c.digits = REAL34_DIGITS;
    c.emax   = REAL34_EMAX;
    c.emin   = REAL34_EMIN;
    c.round  = round;
    c.traps  = 0;
    c.status = 0;
    c.clamp  = 1;
    return c;
  }

  // Rounds any finite d into decimal128 and encodes it.
  void packRounded(const decNumber *d, real34_t *x, decContext *ctx) {
    decContext c = context34(ctx->round);
    real_t w;
    decNumberPlus(&w, d, &c);
    w.bits = (uint8_t)((w.bits & ~DECNEG) | (d->bits & DECNEG));  // 0 + -0 is +0: keep the sign
    ctx->status |= c.status;
    if(w.bits & DECSPECIAL) {
      packSpecial(&w, x);  // overflow
    }
    else {
      packFinite(&w, x);
    }
  }

  // Encodes a library result of a 34-digit operation.
  inline void pack(const decNumber *d, real34_t *x, decContext *ctx) {
    if(d->bits & DECSPECIAL) {
      packSpecial(d, x);
    }
    else if(fits(d)) {
      packFinite(d, x);
    }
    else {
      packRounded(d, x, ctx);
    }
  }

  typedef decNumber *(*dyadic_t)(decNumber *, const decNumber *, const decNumber *, decContext *);
  typedef decNumber *(*monadic_t)(decNumber *, const decNumber *, decContext *);

  inline void runDyadic(dyadic_t op, real34_t *res, const real34_t *lhs, const real34_t *rhs, decContext *ctx) {
    real_t a, b, r;
    decContext c = context34(ctx->round);
    unpack(lhs, &a);
    unpack(rhs, &b);
    op(&r, &a, &b, &c);
    ctx->status |= c.status;
    pack(&r, res, ctx);
  }

  inline void runMonadic(monadic_t op, real34_t *res, const real34_t *src, decContext *ctx) {
    real_t a, r;
    decContext c = context34(ctx->round);
    unpack(src, &a);
    op(&r, &a, &c);
    ctx->status |= c.status;
    pack(&r, res, ctx);
  }

  // The shared contexts, as static initialisation and initDecimalContexts set
  // them.
  constexpr decContext makeContext(int32_t digits, int32_t emax, int32_t emin) {
    return decContext{digits, emax, emin, DEC_ROUND_HALF_EVEN, 0, 0, 1};
  }
  constexpr decContext INITIAL_REAL4    = makeContext(6, 96, -95);
  constexpr decContext INITIAL_REAL34   = makeContext(REAL34_DIGITS, REAL34_EMAX, REAL34_EMIN);
  constexpr decContext INITIAL_REAL39   = makeContext(39, 999999, -999999);
  constexpr decContext INITIAL_REAL51   = makeContext(51, 999999, -999999);
  constexpr decContext INITIAL_REAL75   = makeContext(75, 999999, -999999);
  constexpr decContext INITIAL_REAL159  = makeContext(159, 999999, -999999);
  constexpr decContext INITIAL_REAL1071 = makeContext(1071, 999999, -999999);
}

realContext_t ctxtReal4    = INITIAL_REAL4;
realContext_t ctxtReal34   = INITIAL_REAL34;
realContext_t ctxtReal39   = INITIAL_REAL39;
realContext_t ctxtReal51   = INITIAL_REAL51;
realContext_t ctxtReal75   = INITIAL_REAL75;
realContext_t ctxtReal159  = INITIAL_REAL159;
realContext_t ctxtReal1071 = INITIAL_REAL1071;

void initDecimalContexts(void) {
  ctxtReal4    = INITIAL_REAL4;
  ctxtReal34   = INITIAL_REAL34;
  ctxtReal39   = INITIAL_REAL39;
  ctxtReal51   = INITIAL_REAL51;
  ctxtReal75   = INITIAL_REAL75;
  ctxtReal159  = INITIAL_REAL159;
  ctxtReal1071 = INITIAL_REAL1071;
}

// ---------------------------------------------------------------------------
// Storage <-> working form
// ---------------------------------------------------------------------------

void real34ToReal(const real34_t *source, real_t *destination) {
  unpack(source, destination);
}

void realToReal34InContext(const real_t *source, real34_t *destination, realContext_t *ctx) {
  if(source->bits & DECSPECIAL) {
    packSpecial(source, destination);
  }
  else if(fits(source) && (source->exponent + source->digits - 1 >= REAL34_EMIN || decNumberIsZero(source))) {
    packFinite(source, destination);
  }
  else {
    packRounded(source, destination, ctx);  // also raises Subnormal for an exact subnormal
  }
}

void realToReal34(const real_t *source, real34_t *destination) {
  realToReal34InContext(source, destination, &ctxtReal34);
}

void realToReal34Fitting(const real_t *source, real34_t *destination) {
  if(source->bits & DECSPECIAL) {
    packSpecial(source, destination);
  }
  else if(fits(source)) {
    packFinite(source, destination);
  }
  else {
    realToReal34(source, destination);
  }
}

void complex34ToCplx(const complex34_t *source, cplx_t *destination) {
  unpack(&source->re, &destination->re);
  unpack(&source->im, &destination->im);
}

void cplxToComplex34(const cplx_t *source, complex34_t *destination) {
  realToReal34(&source->re, &destination->re);
  realToReal34(&source->im, &destination->im);
}

// ---------------------------------------------------------------------------
// real34 operations
// ---------------------------------------------------------------------------

// x + 0 is x itself when x is finite, non-zero and normal and the zero's
// exponent is not below x's: then the sum keeps x's coefficient and exponent
// in every rounding mode and raises nothing.
static inline bool addsZeroExactly(const real34_t *x, const real34_t *zero) {
  if(!real34IsZero(zero) || real34IsSpecial(x) || real34IsZero(x)) {
    return false;
  }
  const int32_t exponent = real34GetExponent(x);
  return exponent >= REAL34_EMIN && real34GetExponent(zero) >= exponent;
}

void real34Add(real34_t *res, const real34_t *lhs, const real34_t *rhs, realContext_t *ctx) {
  if(addsZeroExactly(lhs, rhs)) {
    *res = *lhs;
  }
  else if(addsZeroExactly(rhs, lhs)) {
    *res = *rhs;
  }
  else {
    runDyadic(decNumberAdd, res, lhs, rhs, ctx);
  }
}

void real34Subtract(real34_t *res, const real34_t *lhs, const real34_t *rhs, realContext_t *ctx) {
  if(addsZeroExactly(lhs, rhs)) {
    *res = *lhs;
  }
  else if(addsZeroExactly(rhs, lhs)) {
    real34CopyNegate(res, rhs);
  }
  else {
    runDyadic(decNumberSubtract, res, lhs, rhs, ctx);
  }
}

void real34Multiply(real34_t *res, const real34_t *lhs, const real34_t *rhs, realContext_t *ctx) {
  runDyadic(decNumberMultiply, res, lhs, rhs, ctx);
}

void real34Divide(real34_t *res, const real34_t *lhs, const real34_t *rhs, realContext_t *ctx) {
  runDyadic(decNumberDivide, res, lhs, rhs, ctx);
}

void real34FMA(real34_t *res, const real34_t *lhs, const real34_t *rhs, const real34_t *fhs, realContext_t *ctx) {
  real_t a, b, f, r;
  decContext c = context34(ctx->round);
  unpack(lhs, &a);
  unpack(rhs, &b);
  unpack(fhs, &f);
  decNumberFMA(&r, &a, &b, &f, &c);
  ctx->status |= c.status;
  pack(&r, res, ctx);
}

void real34Remainder(real34_t *res, const real34_t *lhs, const real34_t *rhs, realContext_t *ctx) {
  runDyadic(decNumberRemainder, res, lhs, rhs, ctx);
}

void real34RemainderNear(real34_t *res, const real34_t *lhs, const real34_t *rhs, realContext_t *ctx) {
  runDyadic(decNumberRemainderNear, res, lhs, rhs, ctx);
}

void real34DivideInteger(real34_t *res, const real34_t *lhs, const real34_t *rhs, realContext_t *ctx) {
  runDyadic(decNumberDivideInteger, res, lhs, rhs, ctx);
}

void real34Compare(real34_t *res, const real34_t *lhs, const real34_t *rhs, realContext_t *ctx) {
  runDyadic(decNumberCompare, res, lhs, rhs, ctx);
}

void real34CompareTotal(real34_t *res, const real34_t *lhs, const real34_t *rhs) {
  decContext c = context34(DEC_ROUND_HALF_EVEN);
  runDyadic(decNumberCompareTotal, res, lhs, rhs, &c);
}

void real34Max(real34_t *res, const real34_t *lhs, const real34_t *rhs, realContext_t *ctx) {
  runDyadic(decNumberMax, res, lhs, rhs, ctx);
}

void real34Min(real34_t *res, const real34_t *lhs, const real34_t *rhs, realContext_t *ctx) {
  runDyadic(decNumberMin, res, lhs, rhs, ctx);
}

void real34MaxMag(real34_t *res, const real34_t *lhs, const real34_t *rhs, realContext_t *ctx) {
  runDyadic(decNumberMaxMag, res, lhs, rhs, ctx);
}

void real34MinMag(real34_t *res, const real34_t *lhs, const real34_t *rhs, realContext_t *ctx) {
  runDyadic(decNumberMinMag, res, lhs, rhs, ctx);
}

void real34Minus(real34_t *res, const real34_t *src, realContext_t *ctx) {
  runMonadic(decNumberMinus, res, src, ctx);
}

void real34Plus(real34_t *res, const real34_t *src, realContext_t *ctx) {
  runMonadic(decNumberPlus, res, src, ctx);
}

void real34Abs(real34_t *res, const real34_t *src, realContext_t *ctx) {
  runMonadic(decNumberAbs, res, src, ctx);
}

void real34Reduce(real34_t *res, const real34_t *src, realContext_t *ctx) {
  runMonadic(decNumberReduce, res, src, ctx);
}

void real34Quantize(real34_t *res, const real34_t *lhs, const real34_t *rhs, realContext_t *ctx) {
  runDyadic(decNumberQuantize, res, lhs, rhs, ctx);
}

void real34ScaleB(real34_t *res, const real34_t *lhs, const real34_t *rhs, realContext_t *ctx) {
  runDyadic(decNumberScaleB, res, lhs, rhs, ctx);
}

void real34LogB(real34_t *res, const real34_t *src, realContext_t *ctx) {
  runMonadic(decNumberLogB, res, src, ctx);
}

void real34NextPlus(real34_t *res, const real34_t *src, realContext_t *ctx) {
  runMonadic(decNumberNextPlus, res, src, ctx);
}

void real34NextMinus(real34_t *res, const real34_t *src, realContext_t *ctx) {
  runMonadic(decNumberNextMinus, res, src, ctx);
}

void real34NextToward(real34_t *res, const real34_t *lhs, const real34_t *rhs, realContext_t *ctx) {
  runDyadic(decNumberNextToward, res, lhs, rhs, ctx);
}

void real34ToIntegralValue(real34_t *res, const real34_t *src, realContext_t *ctx, enum rounding round) {
  real_t a, r;
  decContext c = context34(round);
  unpack(src, &a);
  decNumberToIntegralValue(&r, &a, &c);
  ctx->status |= c.status;
  pack(&r, res, ctx);
}

void real34ToIntegralExact(real34_t *res, const real34_t *src, realContext_t *ctx) {
  runMonadic(decNumberToIntegralExact, res, src, ctx);
}

void real34SquareRoot(real34_t *res, const real34_t *src, realContext_t *ctx) {
  runMonadic(decNumberSquareRoot, res, src, ctx);
}

uint32_t real34Digits(const real34_t *x) {
  real_t a;
  unpack(x, &a);
  return (uint32_t)a.digits;
}

int32_t real34GetExponent(const real34_t *x) {
  const uint32_t top  = x->words[3];
  const uint32_t comb = (top >> 26) & 0x1fu;
  if(comb == COMB_INFINITY) {
    return REAL34_EXPONENT_INFINITY;
  }
  if(comb == COMB_NAN) {
    return (top & SNAN_BIT) ? REAL34_EXPONENT_SNAN : REAL34_EXPONENT_NAN;
  }
  uint32_t lead;
  return finiteExponent(top, &lead);
}

// Below 10^18 the coefficient lies in groups 0..5 (group 6 and up are zero,
// as is the leading digit): the low 60 bits of the continuation.
bool real34GetSmallCoefficient(const real34_t *x, uint64_t *coefficient, int32_t *exponent, bool *negative) {
  const uint32_t top  = x->words[3];
  const uint32_t comb = (top >> 26) & 0x1fu;
  if(comb >= COMB_INFINITY || (comb & 0x18u) == 0x18u || (comb & 7u) != 0) {
    return false;
  }
  const uint64_t lo = (uint64_t)x->words[0] | ((uint64_t)x->words[1] << 32);
  if((lo >> 60) != 0 || x->words[2] != 0 || (top & 0x3fffu) != 0) {
    return false;
  }
  uint64_t value = 0;
  for(int g = 5; g >= 0; g--) {
    const uint32_t group = (uint32_t)(lo >> (10 * g)) & 0x3ffu;
    if(group > 999) {
      return false;
    }
    value = value * 1000u + group;
  }
  *coefficient = value;
  *exponent    = (int32_t)(((comb >> 3) << 12) | ((top >> 14) & 0xfffu)) - REAL34_BIAS;
  *negative    = (top & SIGN_BIT) != 0;
  return true;
}

void real34SetSmallCoefficient(real34_t *res, uint64_t coefficient, int32_t exponent, bool negative) {
  const uint64_t lo = groupsOfDigits(coefficient);
  const uint32_t biased = (uint32_t)(exponent + REAL34_BIAS);
  res->words[0] = (uint32_t)lo;
  res->words[1] = (uint32_t)(lo >> 32);
  res->words[2] = 0;
  res->words[3] = (negative ? SIGN_BIT : 0) | (((biased >> 12) << 3) << 26) | ((biased & 0xfffu) << 14);
}

// The coefficient in two machine words of digits: groups 0..5 (the low 60
// bits) and above them groups 6..10 with the leading digit.
bool real34GetCoefficient(const real34_t *x, unsigned __int128 *coefficient, int32_t *exponent, bool *negative) {
  const uint32_t top = x->words[3];
  if(((top >> 26) & 0x1fu) >= COMB_INFINITY) {
    return false;
  }
  uint32_t lead;
  *exponent = finiteExponent(top, &lead);
  const uint64_t lo = (uint64_t)x->words[0] | ((uint64_t)x->words[1] << 32);
  const uint64_t hi = ((uint64_t)x->words[2] | ((uint64_t)top << 32)) & 0x3fffffffffffull;
  // groups 6..10 with the leading digit above them as a sixth group
  const uint64_t high = valueOfSixGroups((lo >> 60) | (hi << 4) | ((uint64_t)lead << 50));
  *coefficient = (unsigned __int128)high * TEN_TO_18 + valueOfSixGroups(lo);
  *negative = (top & SIGN_BIT) != 0;
  return true;
}

void real34SetCoefficient(real34_t *res, unsigned __int128 coefficient, int32_t exponent, bool negative) {
  uint64_t low;
  const uint64_t high   = quotientByTenToEighteen(coefficient, &low);   // below 10^16
  const uint64_t upper  = groupsOfDigits(high % TEN_TO_15);        // groups 6..10
  const uint64_t lo     = groupsOfDigits(low) | (upper << 60);
  const uint64_t hi     = upper >> 4;
  const uint32_t biased = (uint32_t)(exponent + REAL34_BIAS);
  res->words[0] = (uint32_t)lo;
  res->words[1] = (uint32_t)(lo >> 32);
  res->words[2] = (uint32_t)hi;
  res->words[3] = (uint32_t)(hi >> 32) | (negative ? SIGN_BIT : 0) | (combinationField((uint32_t)(high / TEN_TO_15), biased) << 26)
                | ((biased & 0xfffu) << 14);
}

bool real34IsZero(const real34_t *x) {
  if(real34IsSpecial(x)) {
    return false;
  }
  const uint32_t comb = (x->words[3] >> 26) & 0x1fu;
  if((comb & 0x18u) == 0x18u || (comb & 7u) != 0) {
    return false;  // a leading digit
  }
  // Groups above 999 read as 999, so any non-zero bit is a non-zero digit.
  return x->words[0] == 0 && x->words[1] == 0 && x->words[2] == 0 && (x->words[3] & 0x3fffu) == 0;
}

static inline int32_t adjustedExponent(const real34_t *x) {
  real_t a;
  unpack(x, &a);
  return a.exponent + a.digits - 1;
}

bool real34IsNormal(const real34_t *x) {
  return !real34IsSpecial(x) && !real34IsZero(x) && adjustedExponent(x) >= REAL34_EMIN;
}

bool real34IsSubnormal(const real34_t *x) {
  return !real34IsSpecial(x) && !real34IsZero(x) && adjustedExponent(x) < REAL34_EMIN;
}

void stringToReal34(real34_t *res, const char *string, realContext_t *ctx) {
  real_t r;
  decContext c = context34(ctx->round);
  decNumberFromString(&r, string, &c);
  ctx->status |= c.status;
  pack(&r, res, ctx);
}

char *real34ToString(const real34_t *x, char *string) {
  real_t a;
  unpack(x, &a);
  return decNumberToString(&a, string);
}

char *real34ToEngString(const real34_t *x, char *string) {
  real_t a;
  unpack(x, &a);
  return decNumberToEngString(&a, string);
}

void int32ToReal34(real34_t *res, int32_t n) {
  real_t a;
  decNumberFromInt32(&a, n);
  packFinite(&a, res);
}

void uInt32ToReal34(real34_t *res, uint32_t n) {
  real_t a;
  decNumberFromUInt32(&a, n);
  packFinite(&a, res);
}

int32_t real34ToInt32(const real34_t *x, uint32_t *status) {
  real_t a;
  decContext c = context34(DEC_ROUND_HALF_EVEN);
  unpack(x, &a);
  const int32_t n = decNumberToInt32(&a, &c);
  *status |= c.status;
  return n;
}

uint32_t real34ToUInt32(const real34_t *x, uint32_t *status) {
  real_t a;
  decContext c = context34(DEC_ROUND_HALF_EVEN);
  unpack(x, &a);
  const uint32_t n = decNumberToUInt32(&a, &c);
  *status |= c.status;
  return n;
}

// ---------------------------------------------------------------------------
// Working-real helpers
// ---------------------------------------------------------------------------

void realToIntegralValue(const real_t *source, real_t *destination, enum rounding mode, realContext_t *ctx) {
  const enum rounding saved = ctx->round;
  ctx->round  = mode;
  ctx->status = 0;
  decNumberToIntegralValue(destination, source, ctx);
  ctx->round = saved;
}

static real_t *setSpecial(real_t *r, uint8_t bits, decNumberUnit coefficient) {
  r->digits   = 1;
  r->exponent = 0;
  r->bits     = bits;
  r->lsu[0]   = coefficient;
  return r;
}

real_t *realSetZero(real_t *r) {
  return setSpecial(r, 0, 0);
}

real_t *realSetOne(real_t *r) {
  return setSpecial(r, 0, 1);
}

real_t *realSetNaN(real_t *r) {
  return setSpecial(r, DECNAN, 0);
}

real_t *realSetPlusInfinity(real_t *r) {
  return setSpecial(r, DECINF, 0);
}

real_t *realSetMinusInfinity(real_t *r) {
  return setSpecial(r, DECINF | DECNEG, 0);
}

uint64_t realToInt(const real_t *r, uint64_t magnitudeLimit, enum rounding round, bool *error) {
  if(decNumberIsSpecial(r)) {
    return 0;
  }
  // A non-zero magnitude of 1E20 or more exceeds every 64-bit limit; leaving
  // it out here also keeps the rounding below within the digits of real_t.
  if(!decNumberIsZero(r) && r->digits + r->exponent - 1 >= 20) {
    return 0;
  }

  real_t integral;
  decContext c = ctxtReal39;
  realToIntegralValue(r, &integral, round, &c);

  uint64_t value = 0;
  for(int k = REAL_UNITS_FOR_DIGITS(integral.digits) - 1; k >= 0; k--) {
    const uint64_t unit = integral.lsu[k];
    // value * 1000 + unit > limit, tested before the product can wrap
    if(unit > magnitudeLimit || value > (magnitudeLimit - unit) / 1000u) {
      return 0;
    }
    value = value * 1000u + unit;
  }
  if(value != 0) {
    for(int32_t e = 0; e < integral.exponent; e++) {
      if(value > magnitudeLimit / 10u) {
        return 0;
      }
      value *= 10u;
    }
  }

  if(error != nullptr) {
    *error = false;
  }
  return value;
}

int32_t realToInt32Pelmo(const real_t *r, bool *error) {
  if(error != nullptr) {
    *error = true;
  }
  const bool negative = decNumberIsNegative(r);
  const uint64_t magnitude = realToInt(r, negative ? 2147483648u : 2147483647u, DEC_ROUND_DOWN, error);
  return negative ? (int32_t)(0u - (uint32_t)magnitude) : (int32_t)magnitude;
}

uint32_t realToUint32Pelmo(const real_t *r, bool *error) {
  if(error != nullptr) {
    *error = true;
  }
  if(decNumberIsNegative(r)) {
    return 0;
  }
  return (uint32_t)realToInt(r, 4294967295u, DEC_ROUND_DOWN, error);
}

uint64_t decNumberToUInt64(const decNumber *dn, decContext *set) {
  if(!decNumberIsSpecial(dn) && dn->digits <= 20 && dn->exponent == 0) {
    if(decNumberIsNegative(dn)) {
      if(dn->digits == 1 && dn->lsu[0] == 0) {
        return 0;  // -0
      }
    }
    else {
      uint64_t value = 0;
      uint64_t power = 1;
      bool overflow = false;
      const int units = REAL_UNITS_FOR_DIGITS(dn->digits);
      for(int k = 0; k < units && !overflow; k++) {
        uint64_t term;
        overflow = __builtin_mul_overflow((uint64_t)dn->lsu[k], power, &term)
                || __builtin_add_overflow(value, term, &value);
        if(k + 1 < units) {
          overflow = overflow || __builtin_mul_overflow(power, (uint64_t)1000u, &power);
        }
      }
      if(!overflow) {
        return value;
      }
    }
  }
  decContextSetStatus(set, DEC_Invalid_operation);
  return 0;
}

// ---------------------------------------------------------------------------
// The square root
// ---------------------------------------------------------------------------

// The square root of c * 10^e (c of d digits) to p digits: with
// f = min(floor((d + e - 2p - 4) / 2), floor(e / 2)), M = c * 10^(e - 2f) is
// an integer of at least 2p + 4 digits (at most 155: nine limbs), and its
// integer root r (p + 2 digits or more) times 10^f is the root truncated,
// exact when the remainder is 0. An inexact r gets a sticky digit 1
// appended, so that the one rounding to p digits is right in every mode;
// an exact one sheds its trailing zeros down to the ideal exponent. The
// root's exponent is about half that of src, so it is never subnormal and
// never overflows. All limbs live on the stack: nothing to free.
void realSquareRoot(real_t *res, const real_t *src, realContext_t *ctx) {
  constexpr int32_t MAX_DIGITS = 75;
  constexpr int     LIMBS      = 12;
  if(decNumberIsSpecial(src) || decNumberIsZero(src) || decNumberIsNegative(src) || src->digits > MAX_DIGITS || ctx->digits > MAX_DIGITS) {
    decNumberSquareRoot(res, src, ctx);
    return;
  }
  const int32_t d = src->digits, e = src->exponent, p = ctx->digits;
  const auto floorHalf = [](int32_t v) { return v >= 0 ? v / 2 : -((1 - v) / 2); };
  const int32_t ideal = floorHalf(e);
  int32_t f = floorHalf(d + e - 2 * p - 4);
  if(f > ideal) {
    f = ideal;
  }

  // M = c * 10^(e - 2f), least significant limb first
  mp_limb_t m[LIMBS] = {0};
  mp_size_t size = 1;
  for(int32_t i = (d + DECDPUN - 1) / DECDPUN - 1; i >= 0; i--) {
    mp_limb_t carry = mpn_mul_1(m, m, size, 1000u);
    if(carry != 0) {
      m[size++] = carry;
    }
    carry = mpn_add_1(m, m, size, src->lsu[i]);
    if(carry != 0) {
      m[size++] = carry;
    }
  }
  for(int32_t k = e - 2 * f; k > 0; k -= 19) {
    mp_limb_t power = 1;
    for(int32_t i = 0; i < (k < 19 ? k : 19); i++) {
      power *= 10u;
    }
    const mp_limb_t carry = mpn_mul_1(m, m, size, power);
    if(carry != 0) {
      m[size++] = carry;
    }
  }

  mp_limb_t root[LIMBS / 2 + 1] = {0}, remainder[LIMBS], quotient[LIMBS / 2 + 1];
  const bool exact = mpn_sqrtrem(root, remainder, m, size) == 0;
  mp_size_t rootSize = (size + 1) / 2;
  if(exact) {
    // trailing zeros 16, 8, 4, 2 and 1 at a time, never past the ideal exponent
    for(int32_t step = 16; step >= 1; step /= 2) {
      mp_limb_t power = 1;
      for(int32_t i = 0; i < step; i++) {
        power *= 10u;
      }
      while(ideal - f >= step && mpn_divrem_1(quotient, 0, root, rootSize, power) == 0) {
        memcpy(root, quotient, (size_t)rootSize * sizeof(mp_limb_t));
        while(rootSize > 1 && root[rootSize - 1] == 0) {
          rootSize--;
        }
        f += step;
      }
    }
  }
  else {
    const mp_limb_t carry = mpn_mul_1(root, root, rootSize, 10u) + mpn_add_1(root, root, rootSize, 1u);
    if(carry != 0) {
      root[rootSize++] = carry;
    }
    f--;
  }

  // r * 10^f as a decimal number (18 digits at a time), then the one rounding
  real159_t wide;
  int32_t units = 0;
  for(;;) {
    uint64_t chunk = mpn_divrem_1(root, 0, root, rootSize, 1000000000000000000u);
    while(rootSize > 1 && root[rootSize - 1] == 0) {
      rootSize--;
    }
    const bool last = rootSize == 1 && root[0] == 0;
    for(int i = 0; i < 6 && (!last || chunk != 0 || i == 0); i++) {
      wide.lsu[units++] = (decNumberUnit)(chunk % 1000u);
      chunk /= 1000u;
    }
    if(last) {
      break;
    }
  }
  while(units > 1 && wide.lsu[units - 1] == 0) {
    units--;
  }
  const decNumberUnit top = wide.lsu[units - 1];
  wide.digits = 3 * (units - 1) + (top >= 100 ? 3 : top >= 10 ? 2 : 1);
  wide.exponent = f;
  wide.bits = 0;
  decNumberPlus(res, (const decNumber *)&wide, ctx);
}
