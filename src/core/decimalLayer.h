// The decimal layer: the calculator's 34-digit storage reals (real34_t), its
// working reals (real_t and the longer buffers of the same layout), the
// shared decimal contexts and the helpers on them.
//
// Every other file of the calculator includes this header, never the decimal
// library's headers: it fixes the number of digits of real_t before the
// library's structure is declared.
//
// Rules of this layer
//  1. Arithmetic takes its result first, then its operands, then the context,
//     as the decimal library does: (res, lhs, rhs, ctx). Conversions between
//     storage and working form, and realToIntegralValue, take (source,
//     destination), as the calculator's code names them.
//  2. Status flags raised by an operation are ORed into ctx->status; the
//     caller clears them when it wants to read them.
//  3. real34 operations honour ctx->round only; the precision (34 digits),
//     the exponent range (emax 6144, emin -6143) and clamping are those of
//     decimal128 whatever the context says.
//  4. A real34_t is only 4-byte aligned (it lives in 4-byte blocks of
//     calculator memory); nothing here needs more.
#pragma once

#include <cstdint>

#if defined(DECNUMBER)
  #error "decimalLayer.h must be included before any header of the decimal library"
#endif
#if !defined(DECNUMDIGITS)
  #define DECNUMDIGITS 75
#elif DECNUMDIGITS != 75
  #error "real_t is a decNumber of 75 digits: DECNUMDIGITS must be 75"
#endif
#include <decNumber.h>

#if DECDPUN != 3
  #error "the decimal layer needs three digits per unit"
#endif

// ---------------------------------------------------------------------------
// Working reals
// ---------------------------------------------------------------------------

typedef decNumber  real_t;          // up to 75 digits
typedef decContext realContext_t;

#define REAL_UNITS_FOR_DIGITS(d) (((d) + DECDPUN - 1) / DECDPUN)

// Longer working numbers with the layout of real_t (digits, exponent, bits,
// lsu[]); pass them to the helpers and to the library as (real_t *).
typedef struct { int32_t digits; int32_t exponent; uint8_t bits; decNumberUnit lsu[REAL_UNITS_FOR_DIGITS(159)];   } real159_t;
typedef struct { int32_t digits; int32_t exponent; uint8_t bits; decNumberUnit lsu[REAL_UNITS_FOR_DIGITS(1071)];  } real1071_t;
typedef struct { int32_t digits; int32_t exponent; uint8_t bits; decNumberUnit lsu[REAL_UNITS_FOR_DIGITS(6147)];  } real6147_t;
typedef struct { int32_t digits; int32_t exponent; uint8_t bits; decNumberUnit lsu[REAL_UNITS_FOR_DIGITS(12321)]; } real12321_t;

typedef struct {
  real_t re;
  real_t im;
} cplx_t;

#define REAL_SIZE_IN_BYTES      sizeof(real_t)
#define REAL159_SIZE_IN_BYTES   sizeof(real159_t)
#define REAL1071_SIZE_IN_BYTES  sizeof(real1071_t)
#define REAL6147_SIZE_IN_BYTES  sizeof(real6147_t)
#define REAL12321_SIZE_IN_BYTES sizeof(real12321_t)
#define CPLX_SIZE_IN_BYTES      sizeof(cplx_t)

// Text buffers for realToString and real34ToString: the worst cases are
// -0.00000{digits} and -9.{digits}E+999999999 with the terminating zero.
#define REAL_STRING_LENGTH      (75 + 14)
#define REAL34_STRING_LENGTH    43

// ---------------------------------------------------------------------------
// Storage reals: decimal128 with binary coefficient groups
// ---------------------------------------------------------------------------

// A real34_t holds a decimal128 value in four 32-bit words, words[0] the
// least significant (the byte order of a decimal128 on a little-endian
// machine, so byte 15 holds the sign). From bit 127 down:
//   bit 127        sign
//   bits 126..122  combination field: two exponent bits and the leading
//                  digit (0-7: eeddd, 8-9: 11eed), 11110 infinity, 11111 NaN
//   bits 121..110  exponent continuation (bit 121 set in a NaN: signalling)
//   bits 109..0    coefficient continuation: eleven 10-bit groups, group 0
//                  the least significant; each group holds its three digits
//                  as the plain binary number 0..999 (not densely packed).
// The exponent is biased by 6176; the coefficient has 34 digits.
typedef struct {
  uint32_t words[4];
} real34_t;

typedef struct {
  real34_t re;
  real34_t im;
} complex34_t;

static_assert(sizeof(real34_t) == 16, "a real34 is 16 bytes");
static_assert(sizeof(complex34_t) == 32, "a complex34 is 32 bytes");

#define REAL34_SIZE_IN_BYTES    16
#define COMPLEX34_SIZE_IN_BYTES 32

#define REAL34_DIGITS           34
#define REAL34_BIAS             6176
#define REAL34_EMAX             6144   // largest adjusted exponent
#define REAL34_EMIN             (-6143)  // smallest adjusted exponent of a normal number
#define REAL34_ETINY            (-6176)  // smallest exponent
#define REAL34_ELIMIT           6111   // largest exponent

// What real34GetExponent answers for special values (the top seven bits of
// the encoding, as the decimal library's decQuad does).
#define REAL34_EXPONENT_INFINITY 0x78000000
#define REAL34_EXPONENT_NAN      0x7c000000
#define REAL34_EXPONENT_SNAN     0x7e000000

// ---------------------------------------------------------------------------
// Contexts
// ---------------------------------------------------------------------------

// All contexts have traps 0 and round half-even. They are correct from
// static initialisation on; initDecimalContexts() sets them again (and clears
// their status) and may be called any number of times.
//   ctxtReal4     6 digits, emax 96, emin -95, clamping on (decimal32 range)
//   ctxtReal34    34 digits, emax 6144, emin -6143, clamping on (decimal128)
//   ctxtReal39, ctxtReal51, ctxtReal75, ctxtReal159, ctxtReal1071
//                 that many digits, emax 999999, emin -999999, clamping on
extern realContext_t ctxtReal4;
extern realContext_t ctxtReal34;
extern realContext_t ctxtReal39;
extern realContext_t ctxtReal51;
extern realContext_t ctxtReal75;
extern realContext_t ctxtReal159;
extern realContext_t ctxtReal1071;

void initDecimalContexts(void);

// ---------------------------------------------------------------------------
// Storage <-> working form
// ---------------------------------------------------------------------------

/* ---------------------------------------------------------------------- */
/* real34ToReal: destination := source, exactly (34 digits always fit a   */
/* real_t). A signalling NaN stays signalling, a NaN keeps its payload.   */
/* ---------------------------------------------------------------------- */
void real34ToReal(const real34_t *source, real_t *destination);

/* ---------------------------------------------------------------------- */
/* realToReal34InContext: destination := source rounded to 34 digits with */
/* ctx->round, in decimal128's exponent range with clamping: Overflow     */
/* gives an infinity (or the largest number, as the rounding mode says),  */
/* tiny values become subnormal or zero (Underflow; Subnormal, also for   */
/* an exact subnormal), an exponent too large for the coefficient is      */
/* clamped (Clamped). NaNs keep their kind and the low 33 digits of the   */
/* payload; the sign of a zero is kept. Status flags are ORed into        */
/* ctx->status. source may have any number of digits.                     */
/* ---------------------------------------------------------------------- */
void realToReal34InContext(const real_t *source, real34_t *destination, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* realToReal34: realToReal34InContext in ctxtReal34 (the user's rounding */
/* mode, see setRoundingMode); status flags go to ctxtReal34.status.      */
/* ---------------------------------------------------------------------- */
void realToReal34(const real_t *source, real34_t *destination);

/* ---------------------------------------------------------------------- */
/* realToReal34Fitting: for a source that the caller knows to fit (at     */
/* most 34 digits, exponent -6176..6111, or a special with a payload of   */
/* at most 33 digits): encodes it without rounding and without status     */
/* (not even Subnormal). A source that does not fit goes the way of       */
/* realToReal34.                                                          */
/* ---------------------------------------------------------------------- */
void realToReal34Fitting(const real_t *source, real34_t *destination);

/* ---------------------------------------------------------------------- */
/* The same for both parts of a complex number.                           */
/* ---------------------------------------------------------------------- */
void complex34ToCplx(const complex34_t *source, cplx_t *destination);
void cplxToComplex34(const cplx_t *source, complex34_t *destination);

// ---------------------------------------------------------------------------
// real34 operations, in the manner of the decimal library's decQuad
// ---------------------------------------------------------------------------

/* ---------------------------------------------------------------------- */
/* real34Add: computes res = lhs + rhs; res may be lhs and/or rhs.        */
/* ---------------------------------------------------------------------- */
void real34Add(real34_t *res, const real34_t *lhs, const real34_t *rhs, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* real34Subtract: computes res = lhs - rhs; res may be lhs and/or rhs.   */
/* ---------------------------------------------------------------------- */
void real34Subtract(real34_t *res, const real34_t *lhs, const real34_t *rhs, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* real34Multiply: computes res = lhs * rhs; res may be lhs and/or rhs.   */
/* ---------------------------------------------------------------------- */
void real34Multiply(real34_t *res, const real34_t *lhs, const real34_t *rhs, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* real34Divide: computes res = lhs / rhs; res may be lhs and/or rhs. x/0 */
/* gives a signed infinity with Division_by_zero, 0/0 NaN with            */
/* Division_undefined.                                                    */
/* ---------------------------------------------------------------------- */
void real34Divide(real34_t *res, const real34_t *lhs, const real34_t *rhs, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* real34FMA: computes res = lhs * rhs + fhs with a single rounding; res  */
/* may be any of the operands.                                            */
/* ---------------------------------------------------------------------- */
void real34FMA(real34_t *res, const real34_t *lhs, const real34_t *rhs, const real34_t *fhs, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* real34Remainder: computes res = lhs - rhs * n, n = lhs / rhs truncated */
/* to an integer; the result has the sign of lhs. res may be lhs and/or   */
/* rhs.                                                                   */
/* ---------------------------------------------------------------------- */
void real34Remainder(real34_t *res, const real34_t *lhs, const real34_t *rhs, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* real34RemainderNear: computes res = lhs - rhs * n, n = lhs / rhs       */
/* rounded to the nearest integer (half-even); res may be lhs and/or rhs. */
/* ---------------------------------------------------------------------- */
void real34RemainderNear(real34_t *res, const real34_t *lhs, const real34_t *rhs, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* real34DivideInteger: computes res = lhs / rhs truncated to an integer  */
/* (Division_impossible when that needs more than 34 digits); res may be  */
/* lhs and/or rhs.                                                        */
/* ---------------------------------------------------------------------- */
void real34DivideInteger(real34_t *res, const real34_t *lhs, const real34_t *rhs, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* real34Compare: computes res = -1, 0 or 1 as lhs is less than, equal to */
/* or greater than rhs (+0 equals -0), or a quiet NaN when an operand is  */
/* a NaN (Invalid_operation for a signalling one); res may be lhs and/or  */
/* rhs.                                                                   */
/* ---------------------------------------------------------------------- */
void real34Compare(real34_t *res, const real34_t *lhs, const real34_t *rhs, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* real34CompareTotal: computes res = -1, 0 or 1 in the total order of    */
/* IEEE 754: -NaN < -sNaN < -Infinity < negative numbers < -0 < +0 <      */
/* positive numbers < Infinity < sNaN < NaN, equal values ordered by      */
/* exponent (1.00 < 1.0 < 1); never raises a status.                      */
/* ---------------------------------------------------------------------- */
void real34CompareTotal(real34_t *res, const real34_t *lhs, const real34_t *rhs);

/* ---------------------------------------------------------------------- */
/* real34Max, real34Min: computes res = the larger (smaller) of lhs and   */
/* rhs; a single quiet NaN operand is ignored. res may be lhs and/or rhs. */
/* ---------------------------------------------------------------------- */
void real34Max(real34_t *res, const real34_t *lhs, const real34_t *rhs, realContext_t *ctx);
void real34Min(real34_t *res, const real34_t *lhs, const real34_t *rhs, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* real34MaxMag, real34MinMag: as real34Max, real34Min on the magnitudes; */
/* res is the operand chosen, with its sign.                              */
/* ---------------------------------------------------------------------- */
void real34MaxMag(real34_t *res, const real34_t *lhs, const real34_t *rhs, realContext_t *ctx);
void real34MinMag(real34_t *res, const real34_t *lhs, const real34_t *rhs, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* real34Minus: computes res = 0 - src (so -(+0) is -0 but -(-0) is +0);  */
/* real34Plus: computes res = 0 + src; real34Abs: computes res = |src|.   */
/* They quieten signalling NaNs (Invalid_operation). res may be src.      */
/* ---------------------------------------------------------------------- */
void real34Minus(real34_t *res, const real34_t *src, realContext_t *ctx);
void real34Plus(real34_t *res, const real34_t *src, realContext_t *ctx);
void real34Abs(real34_t *res, const real34_t *src, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* real34Reduce: computes res = src with its trailing coefficient zeros   */
/* removed (a zero becomes 0 or -0 with exponent 0); res may be src.      */
/* ---------------------------------------------------------------------- */
void real34Reduce(real34_t *res, const real34_t *src, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* real34Quantize: computes res = lhs rounded or padded to the exponent   */
/* of rhs (Invalid_operation when that needs more than 34 digits); res    */
/* may be lhs and/or rhs.                                                 */
/* ---------------------------------------------------------------------- */
void real34Quantize(real34_t *res, const real34_t *lhs, const real34_t *rhs, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* real34ScaleB: computes res = lhs * 10^rhs, rhs an integer; res may be  */
/* lhs and/or rhs.                                                        */
/* ---------------------------------------------------------------------- */
void real34ScaleB(real34_t *res, const real34_t *lhs, const real34_t *rhs, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* real34LogB: computes res = the adjusted exponent of src as a number    */
/* (-Infinity with Division_by_zero for a zero); res may be src.          */
/* ---------------------------------------------------------------------- */
void real34LogB(real34_t *res, const real34_t *src, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* real34NextPlus, real34NextMinus: computes res = the next real34 above  */
/* (below) src; real34NextToward: the next real34 from lhs in the         */
/* direction of rhs. res may be any operand.                              */
/* ---------------------------------------------------------------------- */
void real34NextPlus(real34_t *res, const real34_t *src, realContext_t *ctx);
void real34NextMinus(real34_t *res, const real34_t *src, realContext_t *ctx);
void real34NextToward(real34_t *res, const real34_t *lhs, const real34_t *rhs, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* real34ToIntegralValue: computes res = src rounded to an integer with   */
/* the rounding mode round (ctx->round is not used), without Inexact or   */
/* Rounded; real34ToIntegralExact: the same with ctx->round, raising      */
/* Inexact and Rounded when digits are dropped. res may be src.           */
/* ---------------------------------------------------------------------- */
void real34ToIntegralValue(real34_t *res, const real34_t *src, realContext_t *ctx, enum rounding round);
void real34ToIntegralExact(real34_t *res, const real34_t *src, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* real34SquareRoot: computes res = the square root of src rounded to 34  */
/* digits (always half-even, as the library does); NaN with               */
/* Invalid_operation for a negative src; res may be src.                  */
/* ---------------------------------------------------------------------- */
void real34SquareRoot(real34_t *res, const real34_t *src, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* Quiet operations on the encoding: no rounding, no status, signalling   */
/* NaNs stay signalling; res may be src (and sgn).                        */
/*   real34Copy:       res = src                                          */
/*   real34CopyAbs:    res = src with the sign cleared                    */
/*   real34CopyNegate: res = src with the sign inverted                   */
/*   real34CopySign:   res = src with the sign of sgn                     */
/* ---------------------------------------------------------------------- */
static inline void real34Copy(real34_t *res, const real34_t *src) {
  *res = *src;
}
static inline void real34CopyAbs(real34_t *res, const real34_t *src) {
  *res = *src;
  res->words[3] &= 0x7fffffffu;
}
static inline void real34CopyNegate(real34_t *res, const real34_t *src) {
  *res = *src;
  res->words[3] ^= 0x80000000u;
}
static inline void real34CopySign(real34_t *res, const real34_t *src, const real34_t *sgn) {
  const uint32_t sign = sgn->words[3] & 0x80000000u;
  *res = *src;
  res->words[3] = (res->words[3] & 0x7fffffffu) | sign;
}

/* ---------------------------------------------------------------------- */
/* In place: invert, clear or set the sign bit of x (also of zeros and    */
/* NaNs).                                                                 */
/* ---------------------------------------------------------------------- */
static inline void real34ChangeSign(real34_t *x) {
  x->words[3] ^= 0x80000000u;
}
static inline void real34SetPositiveSign(real34_t *x) {
  x->words[3] &= 0x7fffffffu;
}
static inline void real34SetNegativeSign(real34_t *x) {
  x->words[3] |= 0x80000000u;
}

/* ---------------------------------------------------------------------- */
/* real34Zero: res = +0 with exponent 0; answers res.                     */
/* ---------------------------------------------------------------------- */
static inline real34_t *real34Zero(real34_t *res) {
  res->words[0] = 0;
  res->words[1] = 0;
  res->words[2] = 0;
  res->words[3] = 0x22080000u;
  return res;
}

/* ---------------------------------------------------------------------- */
/* real34Digits: the number of significant digits of the coefficient (1   */
/* for a zero and for infinities; the payload's for a NaN).               */
/* ---------------------------------------------------------------------- */
uint32_t real34Digits(const real34_t *x);

/* ---------------------------------------------------------------------- */
/* real34GetExponent: the exponent of a finite x (-6176..6111, the        */
/* exponent of the last coefficient digit); for a special value one of    */
/* the REAL34_EXPONENT_ codes above.                                      */
/* ---------------------------------------------------------------------- */
int32_t real34GetExponent(const real34_t *x);

/* ---------------------------------------------------------------------- */
/* real34GetSmallCoefficient: for a finite x whose coefficient is below   */
/* 10^18, sets *coefficient, *exponent (as real34GetExponent) and         */
/* *negative (the sign bit) and answers true; for any other x answers     */
/* false and sets nothing. Quiet: no status.                              */
/* real34SetSmallCoefficient: res = the finite number of that sign,       */
/* coefficient (below 10^18) and exponent (-6176..6111), exactly.         */
/* ---------------------------------------------------------------------- */
bool real34GetSmallCoefficient(const real34_t *x, uint64_t *coefficient, int32_t *exponent, bool *negative);
void real34SetSmallCoefficient(real34_t *res, uint64_t coefficient, int32_t exponent, bool negative);

/* ---------------------------------------------------------------------- */
/* real34GetCoefficient: for a finite x sets *coefficient (the whole 34-  */
/* digit coefficient, below 10^34; a group above 999 reads as 999, as the */
/* conversions read it), *exponent (as real34GetExponent) and *negative   */
/* (the sign bit) and answers true; for an infinity or a NaN answers      */
/* false and sets nothing. Quiet: no status.                              */
/* real34SetCoefficient: res = the finite number of that sign,            */
/* coefficient (below 10^34) and exponent (-6176..6111), exactly, in the  */
/* encoding that realToReal34 gives the same number.                      */
/* ---------------------------------------------------------------------- */
bool real34GetCoefficient(const real34_t *x, unsigned __int128 *coefficient, int32_t *exponent, bool *negative);
void real34SetCoefficient(real34_t *res, unsigned __int128 coefficient, int32_t exponent, bool negative);

/* ---------------------------------------------------------------------- */
/* Tests on the encoding. real34IsNegative and real34IsPositive read the  */
/* sign bit only, like realIsNegative: -0 and -NaN are negative, +0       */
/* positive.                                                              */
/* ---------------------------------------------------------------------- */
static inline bool real34IsNegative(const real34_t *x) {
  return (x->words[3] & 0x80000000u) != 0;
}
static inline bool real34IsPositive(const real34_t *x) {
  return (x->words[3] & 0x80000000u) == 0;
}
static inline bool real34IsInfinite(const real34_t *x) {
  return (x->words[3] & 0x7c000000u) == 0x78000000u;
}
static inline bool real34IsNaN(const real34_t *x) {  // quiet or signalling
  return (x->words[3] & 0x7c000000u) == 0x7c000000u;
}
static inline bool real34IsSignalingNaN(const real34_t *x) {
  return (x->words[3] & 0x7e000000u) == 0x7e000000u;
}
static inline bool real34IsSpecial(const real34_t *x) {  // infinite or NaN
  return (x->words[3] & 0x78000000u) == 0x78000000u;
}
bool real34IsZero(const real34_t *x);       // finite with coefficient 0
bool real34IsNormal(const real34_t *x);     // finite, non-zero, adjusted exponent >= -6143
bool real34IsSubnormal(const real34_t *x);  // finite, non-zero, adjusted exponent < -6143

/* ---------------------------------------------------------------------- */
/* stringToReal34: res = the number written in string, rounded as         */
/* realToReal34InContext does (Conversion_syntax and a NaN for a          */
/* malformed string).                                                     */
/* ---------------------------------------------------------------------- */
void stringToReal34(real34_t *res, const char *string, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* real34ToString, real34ToEngString: x in scientific (engineering)       */
/* notation into string, which has room for REAL34_STRING_LENGTH bytes;   */
/* answer string.                                                         */
/* ---------------------------------------------------------------------- */
char *real34ToString(const real34_t *x, char *string);
char *real34ToEngString(const real34_t *x, char *string);

/* ---------------------------------------------------------------------- */
/* int32ToReal34, uInt32ToReal34: res = n, exactly, with exponent 0.      */
/* ---------------------------------------------------------------------- */
void int32ToReal34(real34_t *res, int32_t n);
void uInt32ToReal34(real34_t *res, uint32_t n);

/* ---------------------------------------------------------------------- */
/* real34ToInt32, real34ToUInt32: x as a machine integer when x is an     */
/* integer written with exponent 0 that fits; otherwise 0 and             */
/* DEC_Invalid_operation ORed into *status (as the library's              */
/* decNumberToInt32 and decNumberToUInt32 do: 1E+1 and 1.0 are refused,   */
/* -0 converts to 0).                                                     */
/* ---------------------------------------------------------------------- */
int32_t  real34ToInt32(const real34_t *x, uint32_t *status);
uint32_t real34ToUInt32(const real34_t *x, uint32_t *status);

// ---------------------------------------------------------------------------
// Working-real helpers: thin wrappers over the library, (res, lhs, rhs, ctx).
// res must have room for ctx->digits digits (the copies: for the digits of
// the source). Longer working numbers are passed as (real_t *).
// ---------------------------------------------------------------------------

/* ---------------------------------------------------------------------- */
/* realAdd: computes res = lhs + rhs; res may be lhs and/or rhs.          */
/* ---------------------------------------------------------------------- */
static inline void realAdd(real_t *res, const real_t *lhs, const real_t *rhs, realContext_t *ctx) {
  decNumberAdd(res, lhs, rhs, ctx);
}
/* ---------------------------------------------------------------------- */
/* realSubtract: computes res = lhs - rhs; res may be lhs and/or rhs.     */
/* ---------------------------------------------------------------------- */
static inline void realSubtract(real_t *res, const real_t *lhs, const real_t *rhs, realContext_t *ctx) {
  decNumberSubtract(res, lhs, rhs, ctx);
}
/* ---------------------------------------------------------------------- */
/* realMultiply: computes res = lhs * rhs; res may be lhs and/or rhs.     */
/* ---------------------------------------------------------------------- */
static inline void realMultiply(real_t *res, const real_t *lhs, const real_t *rhs, realContext_t *ctx) {
  decNumberMultiply(res, lhs, rhs, ctx);
}
/* ---------------------------------------------------------------------- */
/* realDivide: computes res = lhs / rhs; res may be lhs and/or rhs.       */
/* ---------------------------------------------------------------------- */
static inline void realDivide(real_t *res, const real_t *lhs, const real_t *rhs, realContext_t *ctx) {
  decNumberDivide(res, lhs, rhs, ctx);
}
/* ---------------------------------------------------------------------- */
/* realFMA: computes res = lhs * rhs + fhs with one rounding; res may be  */
/* any of the operands.                                                   */
/* ---------------------------------------------------------------------- */
static inline void realFMA(real_t *res, const real_t *lhs, const real_t *rhs, const real_t *fhs, realContext_t *ctx) {
  decNumberFMA(res, lhs, rhs, fhs, ctx);
}
/* ---------------------------------------------------------------------- */
/* realSquareRoot: computes res = the square root of src rounded once to  */
/* ctx in its rounding mode, with the library's flags and cohort (an      */
/* exact root has the ideal exponent floor(e/2) of src = c * 10^e); res   */
/* may be src. A finite positive src of at most 75 digits in a context of */
/* at most 75 digits takes the integer root of its scaled coefficient;    */
/* anything else the library's square root.                               */
/* ---------------------------------------------------------------------- */
void realSquareRoot(real_t *res, const real_t *src, realContext_t *ctx);
/* ---------------------------------------------------------------------- */
/* realCompare: computes res = -1, 0 or 1 (or NaN) comparing lhs with     */
/* rhs.                                                                   */
/* ---------------------------------------------------------------------- */
static inline void realCompare(real_t *res, const real_t *lhs, const real_t *rhs, realContext_t *ctx) {
  decNumberCompare(res, lhs, rhs, ctx);
}
/* ---------------------------------------------------------------------- */
/* realPlus: computes res = 0 + src; realMinus: computes res = 0 - src,   */
/* both rounded to ctx. res may be src.                                   */
/* ---------------------------------------------------------------------- */
static inline void realPlus(real_t *res, const real_t *src, realContext_t *ctx) {
  decNumberPlus(res, src, ctx);
}
static inline void realMinus(real_t *res, const real_t *src, realContext_t *ctx) {
  decNumberMinus(res, src, ctx);
}

/* ---------------------------------------------------------------------- */
/* realCopy: res = src, all its digits; realCopyAbs: the same with the    */
/* sign cleared. res needs room for the digits of src.                    */
/* ---------------------------------------------------------------------- */
static inline void realCopy(real_t *res, const real_t *src) {
  decNumberCopy(res, src);
}
static inline void realCopyAbs(real_t *res, const real_t *src) {
  decNumberCopyAbs(res, src);
}

/* ---------------------------------------------------------------------- */
/* In place: invert, clear or set the sign bit (also of zeros and NaNs).  */
/* ---------------------------------------------------------------------- */
static inline void realChangeSign(real_t *x) {
  x->bits ^= DECNEG;
}
static inline void realSetPositiveSign(real_t *x) {
  x->bits &= (uint8_t)~DECNEG;
}
static inline void realSetNegativeSign(real_t *x) {
  x->bits |= DECNEG;
}

/* ---------------------------------------------------------------------- */
/* Tests. realIsNegative and realIsPositive read the sign bit only (-0    */
/* and -NaN are negative).                                                */
/* ---------------------------------------------------------------------- */
static inline bool realIsZero(const real_t *x)     { return decNumberIsZero(x); }
static inline bool realIsNegative(const real_t *x) { return decNumberIsNegative(x); }
static inline bool realIsPositive(const real_t *x) { return !decNumberIsNegative(x); }
static inline bool realIsNaN(const real_t *x)      { return decNumberIsNaN(x); }
static inline bool realIsInfinite(const real_t *x) { return decNumberIsInfinite(x); }
static inline bool realIsSpecial(const real_t *x)  { return decNumberIsSpecial(x); }

/* ---------------------------------------------------------------------- */
/* realGetExponent: the exponent of x as stored (that of its last digit;  */
/* the adjusted exponent is realGetExponent + digits - 1).                */
/* ---------------------------------------------------------------------- */
static inline int32_t realGetExponent(const real_t *x) {
  return x->exponent;
}

/* ---------------------------------------------------------------------- */
/* realZero: res = +0; answers res.                                       */
/* ---------------------------------------------------------------------- */
static inline real_t *realZero(real_t *res) {
  return decNumberZero(res);
}

/* ---------------------------------------------------------------------- */
/* stringToReal: res = the number written in string, rounded to ctx.      */
/* ---------------------------------------------------------------------- */
static inline void stringToReal(real_t *res, const char *string, realContext_t *ctx) {
  decNumberFromString(res, string, ctx);
}
/* ---------------------------------------------------------------------- */
/* realToString: x in scientific notation into string (room for x->digits */
/* + 14 bytes); answers string.                                           */
/* ---------------------------------------------------------------------- */
static inline char *realToString(const real_t *x, char *string) {
  return decNumberToString(x, string);
}
/* ---------------------------------------------------------------------- */
/* int32ToReal, uInt32ToReal: res = n exactly.                            */
/* ---------------------------------------------------------------------- */
static inline void int32ToReal(real_t *res, int32_t n) {
  decNumberFromInt32(res, n);
}
static inline void uInt32ToReal(real_t *res, uint32_t n) {
  decNumberFromUInt32(res, n);
}

/* ---------------------------------------------------------------------- */
/* realToIntegralValue: destination = source rounded to an integer with   */
/* the rounding mode mode in ctx. The context's own rounding mode is      */
/* saved, replaced for the operation and restored; its status is cleared  */
/* before the operation. destination needs room for ctx->digits digits or */
/* for those of source, whichever is more.                                */
/* ---------------------------------------------------------------------- */
void realToIntegralValue(const real_t *source, real_t *destination, enum rounding mode, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* realSetZero, realSetOne: r = +0, +1 (one digit, exponent 0).           */
/* realSetNaN: r = quiet NaN; realSetPlusInfinity, realSetMinusInfinity:  */
/* r = +Infinity, -Infinity. Each answers r.                              */
/* ---------------------------------------------------------------------- */
real_t *realSetZero(real_t *r);
real_t *realSetOne(real_t *r);
real_t *realSetNaN(real_t *r);
real_t *realSetPlusInfinity(real_t *r);
real_t *realSetMinusInfinity(real_t *r);

/* ---------------------------------------------------------------------- */
/* realToInt: the magnitude of r rounded to an integer with the rounding  */
/* mode round (at 39 digits) when it is at most magnitudeLimit; then      */
/* *error (when error is not null) is set to false. NaNs, infinities and  */
/* magnitudes above magnitudeLimit answer 0 and leave *error as it was.   */
/* ---------------------------------------------------------------------- */
uint64_t realToInt(const real_t *r, uint64_t magnitudeLimit, enum rounding round, bool *error);

/* ---------------------------------------------------------------------- */
/* realToInt32Pelmo: r truncated toward zero when it lies in              */
/* -2147483648..2147483647, with *error false; otherwise 0 with *error    */
/* true.                                                                  */
/* ---------------------------------------------------------------------- */
int32_t realToInt32Pelmo(const real_t *r, bool *error);

/* ---------------------------------------------------------------------- */
/* realToUint32Pelmo: r truncated toward zero when its sign bit is clear  */
/* and it is at most 4294967295, with *error false; otherwise (also for   */
/* -0 and -0.5) 0 with *error true.                                       */
/* ---------------------------------------------------------------------- */
uint32_t realToUint32Pelmo(const real_t *r, bool *error);

/* ---------------------------------------------------------------------- */
/* decNumberToUInt64: dn as an unsigned 64-bit integer, exactly. Only a   */
/* finite dn with at most 20 digits, exponent 0 and no sign is accepted   */
/* (1E+2 is refused although it is an integer), and -0 written with one   */
/* digit (which gives 0). Anything else, and a value of 2^64 or more,     */
/* gives 0 and sets DEC_Invalid_operation in set (decContextSetStatus).   */
/* ---------------------------------------------------------------------- */
uint64_t decNumberToUInt64(const decNumber *dn, decContext *set);
