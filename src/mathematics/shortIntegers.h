// Short integers: the fixed-width integers of 1 to 64 bits, their settings,
// the split of a stored word into sign and magnitude and back, and the
// kernels every short-integer item computes with.
//
// Rules of this file
//  1. A stored word has no bit outside shortIntegerMask; every kernel takes
//     stored words of the current word size (Y first, X second, as on the
//     stack) and answers a stored word of that size.
//  2. The kernels know nothing of registers: the item handlers read the
//     words from X and Y and store the word a kernel answers.
//  3. Carry and overflow are never errors: a kernel sets or clears
//     FLAG_CARRY and FLAG_OVERFLOW as its comment says and leaves a flag it
//     does not name alone; a result that does not fit keeps its low bits.
//  4. Magnitudes and words are unsigned 64-bit; signs are 0 (not negative)
//     or 1 (negative). Arithmetic wraps modulo 2^64 unless a comment says
//     otherwise; nothing here relies on signed overflow.
//  5. Register data are only 4-byte aligned: a stored word is read and
//     written through uint64Block_t, never through a uint64_t pointer.
#pragma once

#include <cstdint>

// Sign modes
#define SIM_UNSIGN 0   // 0 .. 2^ws - 1
#define SIM_1COMPL 1   // a negative value is the complement of its magnitude; +0 and -0
#define SIM_2COMPL 2   // a negative value v is 2^ws - |v|
#define SIM_SIGNMT 3   // a negative value is its magnitude with the top bit set; +0 and -0

// The sign mode at start, which RESET gives back.
constexpr uint8_t SHORT_INTEGER_MODE_AT_RESET = SIM_2COMPL;

// The label the next refresh puts on X: a negative value that does not fit.
#ifndef TI_DATA_NEG_OVRFL
  #define TI_DATA_NEG_OVRFL 111
#endif

// Settings (state file, settings items, fnSetWordSize). The reset values
// are word size 64 in two's complement.
extern uint8_t  shortIntegerWordSize;  // 1..64
extern uint64_t shortIntegerMask;      // the low word-size bits set
extern uint64_t shortIntegerSignBit;   // the top bit of the word
extern uint8_t  shortIntegerMode;      // SIM_UNSIGN .. SIM_SIGNMT

// ---------------------------------------------------------------------------
// Sign and magnitude
// ---------------------------------------------------------------------------

// The magnitude of the word val (masked first); its sign goes to *sign. A
// signed mode other than SIM_1COMPL and SIM_2COMPL is read as SIM_SIGNMT.
uint64_t Kavlo_extract_value(uint64_t val, int16_t *sign);
// The stored word for magnitude x and sign. In SIM_UNSIGN the sign is
// ignored; SIM_1COMPL and SIM_SIGNMT can build -0. The magnitude 2^(ws-1)
// with sign 1 gives the most negative word of SIM_2COMPL.
uint64_t Kavlo_build_value(uint64_t x, int16_t sign);

// ---------------------------------------------------------------------------
// Kernels on stored words
// ---------------------------------------------------------------------------

// y + x. FLAG_OVERFLOW: a like-signed sum that does not fit. FLAG_CARRY: the
// carry out of the word (SIM_SIGNMT: the overflow). SIM_1COMPL adds the
// end-around carry.
uint64_t Kavlo_intAdd(uint64_t y, uint64_t x);
// y - x. FLAG_OVERFLOW: an unlike-signed difference that does not fit, and
// in SIM_UNSIGN every borrow. FLAG_CARRY: the borrow (y < x as words;
// SIM_SIGNMT: a result whose sign differs from that of like-signed
// operands). SIM_1COMPL takes the end-around borrow.
uint64_t Kavlo_intSubtract(uint64_t y, uint64_t x);
// y * x. FLAG_OVERFLOW: the product does not fit. FLAG_CARRY untouched.
uint64_t Kavlo_intMultiply(uint64_t y, uint64_t x);
// y / x truncated toward zero. FLAG_CARRY: a remainder was dropped (signed
// modes: also a quotient with the top bit set). FLAG_OVERFLOW: the most
// negative word / -1 in SIM_2COMPL. Callers refuse a zero divisor first;
// should one come, the answer is 0 and no flag changes.
uint64_t Kavlo_intDivide(uint64_t y, uint64_t x);
// gcd of the magnitudes, not negative; gcd(0, 0) = 0. No flag changes.
uint64_t Kavlo_intGCD(uint64_t y, uint64_t x);
// lcm of the magnitudes, not negative; 0 when either is 0 (no flag
// changes), otherwise FLAG_OVERFLOW as the multiplication sets it.
uint64_t Kavlo_intLCM(uint64_t y, uint64_t x);
// -x. SIM_UNSIGN, and the most negative word of SIM_2COMPL: FLAG_OVERFLOW
// set and X labelled TI_DATA_NEG_OVRFL; otherwise FLAG_OVERFLOW cleared.
// SIM_1COMPL and SIM_SIGNMT turn +0 into -0 and back. FLAG_CARRY untouched.
uint64_t Kavlo_intChs(uint64_t x);
// |x|. FLAG_OVERFLOW: the most negative word of SIM_2COMPL, which comes
// back unchanged.
uint64_t Kavlo_intAbs(uint64_t x);
// floor(sqrt(x)). FLAG_CARRY: the root is inexact (untouched for 0).
// A negative x raises ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN and answers 0.
uint64_t Kavlo_intSqrt(uint64_t x);
// b^e for an exponent that is not negative (its sign is ignored).
// FLAG_CARRY cleared; FLAG_OVERFLOW: the power does not fit. 0^0 raises
// ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, sets FLAG_OVERFLOW and answers 0.
uint64_t Kavlo_intPower(uint64_t b, uint64_t e);
// 2^x. A negative x gives 0 (FLAG_CARRY for 2^-1). FLAG_OVERFLOW: 2^x does
// not fit; FLAG_CARRY then tells whether x was just one too large.
uint64_t Kavlo_int2pow(uint64_t x);
// 10^x. A negative x gives 0 with FLAG_CARRY (FLAG_OVERFLOW untouched);
// otherwise FLAG_CARRY cleared and FLAG_OVERFLOW as the power fits.
uint64_t Kavlo_int10pow(uint64_t x);
// floor(log2 x), FLAG_CARRY when x is no power of 2; floor(log10 x),
// FLAG_CARRY when x is no power of 10. x <= 0 raises
// ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN and answers 0.
uint64_t Kavlo_intLog2(uint64_t x);
uint64_t Kavlo_intLog10(uint64_t x);

// ---------------------------------------------------------------------------
// Plain unsigned 64-bit numbers: no settings, no flags
// ---------------------------------------------------------------------------

// Euclid's gcd; gcd(a, 0) = a.
uint64_t Kavlo_int_gcd(uint64_t a, uint64_t b);
// (a * b) mod c on the full 128-bit product, exact for every c >= 1;
// c = 0 answers 0.
uint64_t Kavlo_mulmod(uint64_t a, uint64_t b, uint64_t c);
// a^b mod c by square-and-multiply; b = 0 gives 1 mod c; c = 0 answers 0.
uint64_t Kavlo_expmod(uint64_t a, uint64_t b, uint64_t c);

// ---------------------------------------------------------------------------
// Overflow helpers of the kernels
// ---------------------------------------------------------------------------

// xv and yv are the magnitudes of two terms of the common sign neg that are
// added: answers 1 and sets FLAG_OVERFLOW when the sum does not fit the
// sign mode, else answers 0 and leaves the flag. A sign mode outside the
// four opens the bug screen and answers 0.
int Kavlo_calc_overflow(uint64_t xv, uint64_t yv, int16_t neg);
// The magnitude product masked to the word; sets *overflow to 1 when it
// does not fit (in a signed mode: when it reaches the top bit). An
// *overflow already 1 stays 1.
uint64_t Kavlo_multiply_with_overflow(uint64_t multiplier, uint64_t multiplicand, int *overflow);
// base^exponent on magnitudes, masked; overflow is the starting state.
// Sets FLAG_OVERFLOW when an overflowed product (or an overflowed square
// that is multiplied in) took part, clears it otherwise.
uint64_t Kavlo_int_power_helper(uint64_t base, uint64_t exponent, int overflow);

// ---------------------------------------------------------------------------
// Items
// ---------------------------------------------------------------------------

// WSIZE: word size WS (0 means 64, above 64 refused silently). Shrinking
// the word masks the short integers of the stack (X..T, X..D with the
// eight-level stack) and of L; under sign and magnitude a negative value
// keeps its sign and its magnitude is masked (-5 stays -5).
void fnSetWordSize(uint16_t WS);
// ->INT: X (short integer, long integer, real, complex with a zero
// imaginary part) becomes a short integer shown in base 2..16; a real is
// truncated, a long integer keeps its low bits. A base outside 2..16 raises
// ERROR_OUT_OF_RANGE; another type ERROR_INVALID_DATA_TYPE_FOR_OP, NaN and
// infinities ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, each with X unchanged.
// Last X is not saved and no result adjustment runs.
void fnChangeBase(uint16_t base);
