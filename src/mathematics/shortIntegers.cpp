/*
 * Computes fixed-width integer arithmetic in unsigned 64-bit words, with one global word size and
 * sign mode deciding what each bit pattern means. Most signed kernels split their operands with
 * Kavlo_extract_value, work on the magnitudes and rebuild a word with Kavlo_build_value; addition
 * and subtraction work on the words themselves and use the magnitudes for the flags. Carry and
 * overflow leave through system flags, so a kernel's order of clearing and setting them is part of
 * its result. The two item handlers at the end touch registers: one resizes the word and trims
 * stored values, the other converts X.
 */
#include "mathematics/shortIntegers.h"
#include "core/temporaryInformation.h"
#include "core/screenRefreshMarks.h"
#include "core/entryState.h"

#include "core/registerGetters.h"
#include "core/registerValueConversions.h"

#include "core/decimalLayer.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/longIntegerRegisters.h"
#include "core/registers.h"
#include "core/typeNames.h"

#include <cstdio>

// Word size, mask and sign bit describe one width and must change together, as fnSetWordSize does.
// With 8 bits they are 8, 0xFF and 0x80.
uint8_t  shortIntegerWordSize = 64;
uint64_t shortIntegerMask     = UINT64_MAX;
uint64_t shortIntegerSignBit  = (uint64_t)1 << 63;
// The mode is read afresh at each use, so changing it reinterprets stored words without converting
// them: on 8 bits 0xFB is -5 in SIM_2COMPL, -4 in SIM_1COMPL and -123 in SIM_SIGNMT.
uint8_t  shortIntegerMode     = SHORT_INTEGER_MODE_AT_RESET;

namespace {

// Holds the full product of two 64-bit factors, so that overflow and remainders can be judged
// before anything is cut off.
typedef unsigned __int128 uint128_t;

bool isSignedMode(void) {
  return shortIntegerMode != SIM_UNSIGN;
}

void setCarry(bool set) {
  forceSystemFlag(FLAG_CARRY, set);
}

void setOverflow(bool set) {
  forceSystemFlag(FLAG_OVERFLOW, set);
}

// Reports the error and returns normally, so the calling kernel must still return a word itself.
void raiseDomainError(const char *function, const char *detail) {
  displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
  moreInfoOnError(function, detail, nullptr, nullptr);
}

// A sign-and-magnitude word read as a signed number, in two's complement
// on 64 bits (the top bit of the word set means minus the rest).
uint64_t signMagnitudeAsTwosComplement(uint64_t word) {
  word &= shortIntegerMask;
  if(word & shortIntegerSignBit) {
    // Clearing the sign bit leaves the magnitude, which is then negated on 64 bits: the 8-bit word
    // 0x85 becomes the 64-bit form of -5. Minus zero (0x80) becomes plain 0, so both zeros add
    // alike.
    return (uint64_t)0 - (word & ~shortIntegerSignBit);
  }
  return word;
}

}  // namespace

// ---------------------------------------------------------------------------
// Sign and magnitude
// ---------------------------------------------------------------------------

uint64_t Kavlo_extract_value(uint64_t val, int16_t *sign) {
  val &= shortIntegerMask;
  // Unsigned words leave here because their top bit is part of the value.
  if(shortIntegerMode == SIM_UNSIGN || (val & shortIntegerSignBit) == 0) {
    *sign = 0;
    return val;
  }
  *sign = 1;
  switch(shortIntegerMode) {
    case SIM_2COMPL:
      // On 8 bits 0xFB gives 5. The most negative word 0x80 gives 128, the one signed magnitude
      // that itself reaches the sign bit; the kernels treat it separately for that reason.
      return (~val + 1) & shortIntegerMask;
    case SIM_1COMPL:
      return ~val & shortIntegerMask;
    default:  // SIM_SIGNMT
      return val & ~shortIntegerSignBit;
  }
}

uint64_t Kavlo_build_value(uint64_t x, int16_t sign) {
  if(sign == 0 || shortIntegerMode == SIM_UNSIGN) {
    return x & shortIntegerMask;
  }
  switch(shortIntegerMode) {
    case SIM_2COMPL:
      // Adding 1 after the complement turns magnitude 0 with sign 1 into 0 again, so this mode has
      // no minus zero.
      return (~(x & shortIntegerMask) + 1) & shortIntegerMask;
    case SIM_1COMPL:
      return ~x & shortIntegerMask;
    default:  // SIM_SIGNMT
      return (x & shortIntegerMask) | shortIntegerSignBit;
  }
}

// ---------------------------------------------------------------------------
// Overflow helpers
// ---------------------------------------------------------------------------

int Kavlo_calc_overflow(uint64_t xv, uint64_t yv, int16_t neg) {
  // The sum may wrap at 64 bits, so each mode needs a test that holds without a wider type.
  const uint64_t sb = shortIntegerSignBit;
  const uint64_t u = xv + yv;
  bool overflow;

  switch(shortIntegerMode) {
    case SIM_UNSIGN: {
      // Carries into and out of the top bit: the sum needs ws + 1 bits when
      // the top column adds up to 2 or more.
      int c = (((yv & ~sb) + (xv & ~sb)) & sb) ? 1 : 0;
      // For 200 + 100 on 8 bits the low parts 72 + 100 = 172 carry into the top bit, and 200 has
      // its own top bit set: the count is 2, an overflow.
      c += (xv & sb) ? 1 : 0;
      c += (yv & sb) ? 1 : 0;
      overflow = c > 1;
      break;
    }
    case SIM_2COMPL:
      if(neg == 1 && u == sb) {
        overflow = false;  // two negatives adding up to the most negative value
      }
      else {
        // The two equality tests catch what the top bit misses: 128 + 128 on 8 bits is 256, whose
        // bit 7 is clear. Likewise 100 + 28 = 128 overflows as a positive sum, while the branch
        // above accepts it as -128.
        overflow = (u & sb) != 0 || (xv == sb && yv != 0) || (yv == sb && xv != 0);
      }
      break;
    case SIM_1COMPL:
    case SIM_SIGNMT:
      // Both magnitudes lie below the sign bit here, so the sum is at most 2^ws - 2 and any excess
      // shows in the top bit.
      overflow = (u & sb) != 0;
      break;
    default: {
      char bug[220];
      snprintf(bug, sizeof(bug), bugScreenUnexpectedValue, "Kavlo_calc_overflow", shortIntegerMode, "shortIntegerMode");
      displayBugScreen(bug);
      return 0;
    }
  }

  if(overflow) {
    setSystemFlag(FLAG_OVERFLOW);
    return 1;
  }
  return 0;
}

uint64_t Kavlo_multiply_with_overflow(uint64_t multiplier, uint64_t multiplicand, int *overflow) {
  const uint128_t full = (uint128_t)multiplier * multiplicand;
  const uint64_t p = (uint64_t)full & shortIntegerMask;
  if(*overflow == 0 && multiplicand != 0) {
    // Both tests are needed in signed modes: on 8 bits 16 * 8 = 128 shows only in the sign bit,
    // while 16 * 16 = 256 leaves a masked product of 0 and shows only in the full product.
    if((isSignedMode() && (p & shortIntegerSignBit) != 0) || full > shortIntegerMask) {
      *overflow = 1;
    }
  }
  return p;
}

// Square-and-multiply from the lowest exponent bit: 3^5 takes 3, squares to 9 and 81, then
// multiplies 3 * 81 = 243. Masking every product keeps the low bits of the true power even after
// an overflow. An exponent within the word size is used up before the loop limit.
uint64_t Kavlo_int_power_helper(uint64_t base, uint64_t exponent, int overflow) {
  uint64_t acc = 1;
  int squareOverflow = 0;
  for(uint32_t i = 0; i < shortIntegerWordSize && exponent != 0; i++) {
    if(exponent & 1) {
      if(squareOverflow) {
        overflow = 1;  // an overflowed square is used now
      }
      acc = Kavlo_multiply_with_overflow(acc, base, &overflow);
    }
    // No square is formed after the last exponent bit; one that is not needed could overflow and
    // must not count.
    if(exponent > 1) {
      base = Kavlo_multiply_with_overflow(base, base, &squareOverflow);
    }
    exponent >>= 1;
  }
  setOverflow(overflow != 0);
  return acc;
}

// ---------------------------------------------------------------------------
// Kernels
// ---------------------------------------------------------------------------

uint64_t Kavlo_intAdd(uint64_t y, uint64_t x) {
  y &= shortIntegerMask;
  x &= shortIntegerMask;
  int16_t ySign, xSign;
  const uint64_t ym = Kavlo_extract_value(y, &ySign);
  const uint64_t xm = Kavlo_extract_value(x, &xSign);
  clearSystemFlag(FLAG_OVERFLOW);
  // Called for its side effect on FLAG_OVERFLOW as well as its answer, so the flag has to be
  // cleared first. Terms of unlike sign cannot overflow and skip it.
  const int o = ySign == xSign ? Kavlo_calc_overflow(xm, ym, ySign) : 0;

  if(shortIntegerMode == SIM_SIGNMT) {
    setCarry(o != 0);
    uint64_t s = signMagnitudeAsTwosComplement(y) + signMagnitudeAsTwosComplement(x);
    // A negative sum is turned back into a magnitude with the sign bit: 3 + (-5) gives -2, stored
    // as 0x82 on 8 bits.
    if(s & shortIntegerSignBit) {
      s = ((uint64_t)0 - s) | shortIntegerSignBit;
    }
    return s & shortIntegerMask;
  }

  uint64_t s = y + x;
  // The masked sum is smaller than an operand exactly when a carry left the word, which also works
  // at 64 bits. In SIM_1COMPL on 8 bits, -1 + 3 is 0xFE + 0x03, wrapping to 0x01; the end-around 1
  // makes it 2.
  if((s & shortIntegerMask) < y) {
    setSystemFlag(FLAG_CARRY);
    if(shortIntegerMode == SIM_1COMPL) {
      s += 1;  // end-around carry
    }
  }
  else {
    clearSystemFlag(FLAG_CARRY);
  }
  return s & shortIntegerMask;
}

uint64_t Kavlo_intSubtract(uint64_t y, uint64_t x) {
  y &= shortIntegerMask;
  x &= shortIntegerMask;
  int16_t ySign, xSign;
  const uint64_t ym = Kavlo_extract_value(y, &ySign);
  const uint64_t xm = Kavlo_extract_value(x, &xSign);
  clearSystemFlag(FLAG_OVERFLOW);
  if(ySign != xSign) {
    // The result takes the sign of y, so ySign decides the limit: on 8 bits in SIM_2COMPL 100 -
    // (-28) overflows, but -100 - 28 = -128 fits. Unsigned operands have equal signs and get their
    // overflow from the borrow below.
    Kavlo_calc_overflow(xm, ym, ySign);  // y - x adds the two magnitudes
  }

  if(shortIntegerMode == SIM_SIGNMT) {
    setCarry((ySign == 0 && xSign == 0 && ym < xm) || (ySign == 1 && xSign == 1 && xm < ym));
    const uint64_t ys = signMagnitudeAsTwosComplement(y);
    const uint64_t xs = signMagnitudeAsTwosComplement(x);
    uint64_t d = ys - xs;
    if(d & shortIntegerSignBit) {
      d = (xs - ys) | shortIntegerSignBit;
    }
    return d & shortIntegerMask;
  }

  uint64_t d = y - x;
  if(y < x) {
    setSystemFlag(FLAG_CARRY);
    if(shortIntegerMode == SIM_UNSIGN) {
      setSystemFlag(FLAG_OVERFLOW);
    }
    if(shortIntegerMode == SIM_1COMPL) {
      // In SIM_1COMPL on 8 bits, 3 - 5 wraps to 0xFE, which would read as -1; taking 1 more gives
      // 0xFD, which is -2.
      d -= 1;  // end-around borrow
    }
  }
  else {
    clearSystemFlag(FLAG_CARRY);
  }
  return d & shortIntegerMask;
}

uint64_t Kavlo_intMultiply(uint64_t y, uint64_t x) {
  int16_t ySign, xSign;
  const uint64_t ym = Kavlo_extract_value(y, &ySign);
  const uint64_t xm = Kavlo_extract_value(x, &xSign);
  const int16_t sign = ySign ^ xSign;
  int o = 0;
  const uint64_t p = Kavlo_multiply_with_overflow(ym, xm, &o);

  // A negative product of magnitude 2^(ws-1) is the most negative word of
  // two's complement: it fits, although it reaches the top bit.
  if(shortIntegerMode == SIM_2COMPL && sign == 1 && (uint128_t)ym * xm == shortIntegerSignBit) {
    // The helper has already reported an overflow in o for this product, so this path must leave
    // before o reaches the flag.
    clearSystemFlag(FLAG_OVERFLOW);
    return Kavlo_build_value(p, 1);
  }

  setOverflow(o != 0);
  if(shortIntegerMode == SIM_UNSIGN) {
    return p;
  }
  // The sign bit is removed from an overflowed magnitude before the sign is applied: 16 * 12 = 192
  // on 8 bits keeps 64.
  return Kavlo_build_value(p & ~shortIntegerSignBit, sign);
}

uint64_t Kavlo_intDivide(uint64_t y, uint64_t x) {
  y &= shortIntegerMask;
  int16_t ySign, xSign;
  const uint64_t ym = Kavlo_extract_value(y, &ySign);
  const uint64_t xm = Kavlo_extract_value(x, &xSign);
  if(xm == 0) {
    return 0;  // the callers refuse a zero divisor before
  }
  clearSystemFlag(FLAG_OVERFLOW);

  const uint64_t q = (ym / xm) & shortIntegerMask;
  // The product cannot exceed ym, so it differs exactly when a remainder was dropped: 7 / 2 gives
  // 3 and 3 * 2 = 6. The sign is added afterwards, making -7 / 2 equal to -3.
  bool carry = q * xm != ym;
  if(isSignedMode() && (q & shortIntegerSignBit) != 0) {
    carry = true;
  }
  setCarry(carry);
  // The quotient 2^(ws-1) has no positive word here; Kavlo_build_value returns the same bit
  // pattern as y.
  if(shortIntegerMode == SIM_2COMPL && xSign == 1 && xm == 1 && y == shortIntegerSignBit) {
    setSystemFlag(FLAG_OVERFLOW);
  }
  return Kavlo_build_value(q, ySign ^ xSign);
}

uint64_t Kavlo_intGCD(uint64_t y, uint64_t x) {
  int16_t ySign, xSign;
  const uint64_t ym = Kavlo_extract_value(y, &ySign);
  const uint64_t xm = Kavlo_extract_value(x, &xSign);
  uint64_t g;
  if(xm == 0) {
    g = ym;
  }
  else if(ym == 0) {
    g = xm;
  }
  else {
    g = Kavlo_int_gcd(xm, ym);
  }
  return Kavlo_build_value(g, 0);
}

uint64_t Kavlo_intLCM(uint64_t y, uint64_t x) {
  int16_t ySign, xSign;
  const uint64_t ym = Kavlo_extract_value(y, &ySign);
  const uint64_t xm = Kavlo_extract_value(x, &xSign);
  if(xm == 0 || ym == 0) {
    return 0;
  }
  const uint64_t g = Kavlo_int_gcd(xm, ym);
  // Dividing by the gcd before multiplying keeps the product down to the lcm itself: for 6 and 4
  // it forms 2 * 6 = 12, not 24, so no larger intermediate can raise the overflow flag.
  return Kavlo_intMultiply((xm / g) & shortIntegerMask, Kavlo_build_value(ym, 0));
}

uint64_t Kavlo_intChs(uint64_t x) {
  x &= shortIntegerMask;
  if(shortIntegerMode == SIM_UNSIGN) {
    temporaryInformation = TI_DATA_NEG_OVRFL;
    setSystemFlag(FLAG_OVERFLOW);
    // The answer is the complement modulo 2^ws, so 5 becomes 251 on 8 bits. The flag is set even
    // for 0.
    return (~x + 1) & shortIntegerMask;
  }
  if(shortIntegerMode == SIM_2COMPL && x == shortIntegerSignBit) {
    temporaryInformation = TI_DATA_NEG_OVRFL;
    setSystemFlag(FLAG_OVERFLOW);
    return x;
  }
  clearSystemFlag(FLAG_OVERFLOW);
  int16_t sign;
  const uint64_t m = Kavlo_extract_value(x, &sign);
  return Kavlo_build_value(m, sign == 0 ? 1 : 0);
}

uint64_t Kavlo_intAbs(uint64_t x) {
  x &= shortIntegerMask;
  clearSystemFlag(FLAG_OVERFLOW);
  if(shortIntegerMode == SIM_2COMPL && x == shortIntegerSignBit) {
    setSystemFlag(FLAG_OVERFLOW);
    return x;
  }
  int16_t sign;
  const uint64_t m = Kavlo_extract_value(x, &sign);
  // Rebuilding with sign 0 also turns a minus zero into plus zero.
  return Kavlo_build_value(m, 0);
}

uint64_t Kavlo_intSqrt(uint64_t x) {
  int16_t sign;
  const uint64_t v = Kavlo_extract_value(x, &sign);
  if(sign == 1) {
    raiseDomainError("In function Kavlo_intSqrt:", "Cannot extract the square root of a negative short integer!");
    return 0;
  }
  // Zero must leave before the iteration: h would become 0 and then be used as a divisor.
  if(v == 0) {
    return 0;
  }

  // Newton's iteration from above; the last h is the floor of the root or
  // one more.
  uint64_t g = v / 2 + 1;
  uint64_t h = v / g + g / 2;
  // The estimates fall until they stop decreasing. For 10 they run 6, 4, 3, and 3 is kept; for 3
  // the start is already 2, whose square is too large, so the correction below gives 1.
  while(h < g) {
    g = h;
    h = (v / h + h) / 2;
  }
  // The square on 128 bits: h may be 2^32, whose square wraps to 0 on 64.
  const uint128_t q = (uint128_t)h * h;
  if(v < q) {
    h -= 1;
  }
  // q still belongs to h before the correction; a lowered h means q was above v, so the root is
  // rightly marked inexact.
  setCarry(q != v);
  return Kavlo_build_value(h, 0);
}

uint64_t Kavlo_intPower(uint64_t b, uint64_t e) {
  int16_t bSign, eSign;
  const uint64_t bm = Kavlo_extract_value(b, &bSign);
  const uint64_t em = Kavlo_extract_value(e, &eSign);
  if(bm == 0 && em == 0) {
    raiseDomainError("In function Kavlo_intPower:", "Cannot calculate 0^0!");
    setSystemFlag(FLAG_OVERFLOW);
    return 0;
  }
  clearSystemFlag(FLAG_CARRY);
  clearSystemFlag(FLAG_OVERFLOW);
  if(em == 0) {
    return Kavlo_build_value(1, 0);
  }
  if(bm == 0) {
    return 0;
  }
  const int16_t sign = (bSign == 1 && (em & 1) != 0) ? 1 : 0;
  // The helper writes FLAG_OVERFLOW both ways, so the clearing above serves the early returns. The
  // sign is applied only afterwards, from the parity of the exponent: (-2)^3 has magnitude 8 and
  // becomes -8.
  const uint64_t p = Kavlo_int_power_helper(bm, em, 0);
  return Kavlo_build_value(p, sign);
}

uint64_t Kavlo_int2pow(uint64_t x) {
  int16_t sign;
  const uint64_t m = Kavlo_extract_value(x, &sign);
  clearSystemFlag(FLAG_OVERFLOW);
  setCarry(sign == 1 && m == 1);  // 2^-1 lost its fraction
  if(sign == 1 && m != 0) {
    return 0;
  }
  // n is the number of value bits, so on 8 signed bits 2^6 is the largest power and 2^7 overflows.
  // The test m < n also keeps the shift below 64, where C++ leaves it undefined. A one-bit signed
  // word has n = 0 and overflows even for 2^0.
  const uint64_t n = isSignedMode() ? shortIntegerWordSize - 1u : shortIntegerWordSize;
  if(m < n) {
    return (uint64_t)1 << m;
  }
  setCarry(m == n);
  setSystemFlag(FLAG_OVERFLOW);
  return 0;
}

uint64_t Kavlo_int10pow(uint64_t x) {
  clearSystemFlag(FLAG_CARRY);
  int16_t sign;
  const uint64_t m = Kavlo_extract_value(x, &sign);
  // Zero is tested before the sign, so a minus zero also gives 1.
  if(m == 0) {
    clearSystemFlag(FLAG_OVERFLOW);
    return Kavlo_build_value(1, 0);
  }
  if(sign == 1) {
    setSystemFlag(FLAG_CARRY);
    return 0;
  }
  // 10 itself does not fit 3 bits, nor 4 bits with a sign.
  const int o = (shortIntegerWordSize < 4 || (shortIntegerWordSize == 4 && isSignedMode())) ? 1 : 0;
  // On 8 unsigned bits 10^2 = 100 fits, while 10^3 sets FLAG_OVERFLOW and leaves 1000 mod 256 =
  // 232.
  return Kavlo_build_value(Kavlo_int_power_helper(10, m, o), 0);
}

uint64_t Kavlo_intLog2(uint64_t x) {
  int16_t sign;
  uint64_t v = Kavlo_extract_value(x, &sign);
  if(v == 0 || sign == 1) {
    raiseDomainError("In function Kavlo_intLog2:", "Cannot calculate the log\xa0\x82 of a number \xa2" "d 0!");
    return 0;
  }
  // v & (v - 1) removes the lowest set bit and leaves 0 only for a power of 2. For 12 it leaves 8,
  // so carry is set, and the halvings 6, 3, 1 give 3. This must run before the loop consumes v.
  setCarry(((v - 1) & v) != 0);
  uint64_t r = 0;
  while(v >= 2) {
    v >>= 1;
    r++;
  }
  return Kavlo_build_value(r, 0);
}

uint64_t Kavlo_intLog10(uint64_t x) {
  int16_t sign;
  uint64_t v = Kavlo_extract_value(x, &sign);
  if(v == 0 || sign == 1) {
    raiseDomainError("In function Kavlo_intLog10:", "Cannot calculate the log\xa4} of a number \xa2" "d 0!");
    return 0;
  }
  uint64_t r = 0;
  bool inexact = false;
  while(v > 9) {
    r++;
    if(v % 10 != 0) {
      inexact = true;
    }
    v /= 10;
  }
  // Both conditions matter: 1005 drops a remainder of 5, while 2000 drops none but ends on the
  // digit 2. Only 1000 and its like end on 1 with nothing dropped.
  setCarry(inexact || v != 1);
  return Kavlo_build_value(r, 0);
}

// ---------------------------------------------------------------------------
// Plain unsigned numbers
// ---------------------------------------------------------------------------

uint64_t Kavlo_int_gcd(uint64_t a, uint64_t b) {
  // If a is smaller than b, the first round merely swaps them: 12, 18 goes to 18, 12, then 12, 6,
  // then 6, 0.
  while(b != 0) {
    const uint64_t r = a % b;
    a = b;
    b = r;
  }
  return a;
}

uint64_t Kavlo_mulmod(uint64_t a, uint64_t b, uint64_t c) {
  if(c == 0) {
    return 0;
  }
  return (uint64_t)(((uint128_t)a * b) % c);
}

uint64_t Kavlo_expmod(uint64_t a, uint64_t b, uint64_t c) {
  if(c == 0) {
    return 0;
  }
  uint64_t r = 1;
  while(b != 0) {
    if(b & 1) {
      r = Kavlo_mulmod(r, a, c);
    }
    a = Kavlo_mulmod(a, a, c);
    b >>= 1;
  }
  // Needed for b = 0 with c = 1, where r is still the initial 1 and the answer must be 0. For 3^5
  // mod 7 the loop already gives 3 * 4 mod 7 = 5.
  return r % c;
}

// ---------------------------------------------------------------------------
// Items
// ---------------------------------------------------------------------------

namespace {

// Under sign and magnitude a negative value keeps its sign (the top bit of
// the new size) and loses the upper bits of its magnitude: -5 stays -5.
void maskShortIntegerRegister(calcRegister_t regist, uint64_t oldSignBit) {
  if(getRegisterDataType(regist) == dtShortInteger) {
    uint64Block_t *word = REGISTER_SHORT_INTEGER_DATA(regist);
    const uint64_t value = *word;
    // The word was stored at the old width, so its sign is read with the old sign bit, while the
    // new globals shape the result: from 16 to 8 bits 0x8005 becomes 0x85. Plain masking would
    // give +5.
    if(shortIntegerMode == SIM_SIGNMT && (value & oldSignBit) != 0) {
      *word = (value & (shortIntegerSignBit - 1)) | shortIntegerSignBit;
    }
    else {
      *word = value & shortIntegerMask;
    }
  }
}


}  // namespace

void fnSetWordSize(uint16_t WS) {
  if(WS > 64) {
    return;
  }
  const uint8_t size = WS == 0 ? 64 : (uint8_t)WS;
  const uint8_t oldSize = shortIntegerWordSize;
  // Saved before the globals change, because the registers still hold words of the old width.
  const uint64_t oldSignBit = shortIntegerSignBit;
  if(size != oldSize) {
    setSystemFlagChanged(SETTING_SINT_WS);
    screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_STATUSBAR;
  }

  shortIntegerWordSize = size;
  // Shifting a 64-bit value by 64 is undefined, so the full width has its own case. All three
  // settings must be in place before the registers are masked.
  shortIntegerMask = size == 64 ? UINT64_MAX : ((uint64_t)1 << size) - 1;
  shortIntegerSignBit = (uint64_t)1 << (size - 1);

  // Growing leaves registers as they are, without sign extension: 0xFB, which is -5 on 8 bits in
  // SIM_2COMPL, reads as 251 on 16 bits.
  if(size < oldSize) {
    const calcRegister_t lastStackRegister = getSystemFlag(FLAG_SSIZE8) ? REGISTER_D : REGISTER_T;
    // Relies on the stack registers from X to the last level having consecutive numbers; L is
    // outside that range and handled separately.
    for(calcRegister_t regist = REGISTER_X; regist <= lastStackRegister; regist++) {
      maskShortIntegerRegister(regist, oldSignBit);
    }
    maskShortIntegerRegister(REGISTER_L, oldSignBit);
  }
  fnRefreshState();
}

void fnChangeBase(uint16_t base) {
  if(base < 2 || base > 16) {
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "base = %u! The base must be fron 2 to 16.", base);
    moreInfoOnError("In function fnChangeBase:", errorMessage, nullptr, nullptr);
    return;
  }

  uint8_t sign;
  uint64_t magnitude;
  // Sign and magnitude are taken out before X is overwritten; when they cannot be read, X and the
  // remembered base stay as they are.
  if(!getRegisterAsShortInt(REGISTER_X, &sign, &magnitude, nullptr, nullptr)) {
    return;
  }
  convertUInt64ToShortIntegerRegister(sign, magnitude, base, REGISTER_X);
  // The base is stored as the register's tag, so type and tag together confirm the conversion.
  // Only then is the base remembered as lastIntegerBase.
  if(getRegisterDataType(REGISTER_X) != dtShortInteger || getRegisterTag(REGISTER_X) != base) {
    return;
  }
  lastIntegerBase = base;
  fnRefreshState();
}
