/*
 * Provides modular multiplication and powers on the registers Z, Y and X, and multiplication and
 * division of short integers with a double-word product or dividend. fnOpMod picks the arithmetic
 * by operand type: machine words for three short integers, GMP integers when no real takes part,
 * scaled GMP integers when reals meet long integers, and decimal reals otherwise. In mixed cases
 * short operands are first converted in their registers. The double-word items spread 2 ws bits
 * over two registers, ws being shortIntegerWordSize, and follow shortIntegerMode for signs.
 * Failures are passed on through lastErrorCode, which later steps consult before they go on.
 */
#include "mathematics/modularArithmetic.h"

#include "core/adjustResult.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/typeNames.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/shortIntegers.h"
#include "mathematics/trigonometryKernels.h"

#include <cstdio>

namespace {

// Names the types found in the registers at the time of the call, so after convertShortOperands a
// short operand appears under its converted type.
void opModError(uint16_t mode) {
  displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
  char zyText[96], xText[48];
  snprintf(zyText, sizeof(zyText), "cannot MOD %s %s %s", getRegisterDataTypeName(REGISTER_Z, true, false), mode == 0 ? "*" : "^",
           getRegisterDataTypeName(REGISTER_Y, true, false));
  snprintf(xText, sizeof(xText), "by %s", getRegisterDataTypeName(REGISTER_X, true, false));
  moreInfoOnError("In function fnOpMod:", zyText, xText, nullptr);
}

void opModOutOfDomain(void) {
  displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
  moreInfoOnError("In function fnOpMod:", "At least one of the arguments is out of the domain: Z > 0, Y > 0, X > 1", nullptr, nullptr);
}

// Raises the overflow error itself, so a caller only has to stop. In base 2 mpz_sizeinbase gives
// the exact bit length and ignores the sign.
bool exceedsBound(const longInteger_t value) {
  if(mpz_sizeinbase(value, 2) <= MAX_LONG_INTEGER_SIZE_IN_BITS) {
    return false;
  }
  displayCalcErrorMessage(ERROR_OVERFLOW_PLUS_INF, REGISTER_Z, REGISTER_X);
  moreInfoOnError("In function fnOpMod:", "a scaled operand exceeds the long-integer bound", nullptr, nullptr);
  return true;
}

// (a 10^-expA x b 10^-expB) mod (c 10^-expC) = res 10^-expRes, exactly:
// the operands are brought to the larger scale first.
bool longInteger_mulmod(longInteger_t a, int32_t expA, const longInteger_t b, int32_t expB, longInteger_t c, int32_t expC, longInteger_t res,
                        int32_t *expRes) {
  // Scaling happens in place, so afterwards a or c may no longer hold the value the caller passed.
  longInteger_t power;
  longIntegerInit(power);
  if(expC > expA + expB) {
    // The modulus has more decimals than the product, so a is scaled up: for 3 x 4 mod 2.5, a
    // becomes 30 and c is 25; 120 mod 25 = 20 at scale 1 is 2.
    mpz_ui_pow_ui(power, 10, (unsigned long)(expC - expA - expB));
    mpz_mul(a, a, power);
    *expRes = expC;
  }
  else {
    // The product has at least as many decimals, so c is scaled: for 2.5 x 1.5 mod 0.7, c becomes
    // 70; 375 mod 70 = 25 at scale 2 is 0.25.
    mpz_ui_pow_ui(power, 10, (unsigned long)(expA + expB - expC));
    mpz_mul(c, c, power);
    *expRes = expA + expB;
  }
  longIntegerFree(power);
  // Tested before the product is formed; on refusal res keeps its value and the error is already
  // raised.
  if(exceedsBound(a) || exceedsBound(c)) {
    return false;
  }
  mpz_mul(res, a, b);
  mpz_fdiv_r(res, res, c);
  return true;
}

// A real operand as integer x 10^-exponent; false for an angle or a value
// that is not finite. A real beyond the long-integer range is refused by the
// conversion with its overflow error, and once an operand has been refused
// the later ones are not converted, so that the first error stands.
bool parseReal(calcRegister_t regist, longInteger_t longIntVal, int32_t *exponent) {
  // Every path leaves longIntVal initialised, even when false is returned, because
  // scaledIntegerForm frees all three operands regardless.
  if(getRegisterDataType(regist) == dtLongInteger) {
    convertLongIntegerRegisterToLongInteger(regist, longIntVal);
    *exponent = 0;
    return true;
  }
  longIntegerInit(longIntVal);
  if(getRegisterTag(regist) != amNone) {
    return false;
  }
  real_t value;
  real34ToReal(REGISTER_REAL34_DATA(regist), &value);
  *exponent = 0;
  // Moves the decimals into *exponent: 12.34, held as 1234 with exponent -2, becomes the integer
  // 1234 and *exponent 2. A positive exponent stays in value and is expanded by the conversion, so
  // 5E3 gives 5000 and 0.
  if(!realIsSpecial(&value) && value.exponent < 0) {
    *exponent = -value.exponent;
    value.exponent = 0;
  }
  if(realIsSpecial(&value) || lastErrorCode != ERROR_NONE) {
    return false;
  }
  // value is a whole number by now, so the rounding mode has nothing to round.
  convertRealToLongInteger(&value, longIntVal, DEC_ROUND_FLOOR);
  return lastErrorCode == ERROR_NONE;
}

// Divides by 10^exponent by shifting the decimal exponent, which costs no digits: 25 with exponent
// 2 becomes 0.25. A zero is left as it is.
void toRealResult(const longInteger_t longIntVal, int32_t exponent) {
  real_t result;
  convertLongIntegerToReal(longIntVal, &result, &ctxtReal75);
  if(!realIsZero(&result)) {
    result.exponent -= exponent;
  }
  convertRealToResultRegister(&result, REGISTER_X, amNone);
}

// Long integers in X, Y and Z.
void integerForm(uint16_t mode) {
  // The register conversions initialise x, y and z, which are therefore freed on both paths;
  // result is initialised and freed only where it is used.
  longInteger_t x, y, z, result;
  convertLongIntegerRegisterToLongInteger(REGISTER_X, x);
  convertLongIntegerRegisterToLongInteger(REGISTER_Y, y);
  convertLongIntegerRegisterToLongInteger(REGISTER_Z, z);
  // These limits also protect the GMP calls below, which then see neither a modulus of zero nor a
  // negative exponent.
  if(longIntegerCompareInt(x, 1) <= 0 || longIntegerCompareInt(y, 0) <= 0 || longIntegerCompareInt(z, 0) <= 0) {
    opModOutOfDomain();
  }
  else {
    longIntegerInit(result);
    if(mode == 1) {
      mpz_powm(result, z, y, x);
    }
    else {
      mpz_mul(result, z, y);
      mpz_fdiv_r(result, result, x);
    }
    convertLongIntegerToLongIntegerRegister(result, REGISTER_X);
    longIntegerFree(result);
  }
  longIntegerFree(z);
  longIntegerFree(y);
  longIntegerFree(x);
}

void shortForm(uint16_t mode) {
  uint16_t signX, signY, signZ;
  uint64_t x, y, z;
  convertShortIntegerRegisterToUInt64(REGISTER_X, &signX, &x);
  convertShortIntegerRegisterToUInt64(REGISTER_Y, &signY, &y);
  convertShortIntegerRegisterToUInt64(REGISTER_Z, &signZ, &z);
  // Sign and magnitude arrive separately, so a set sign with magnitude 0 (a negative zero) does
  // not count as negative.
  if((signX && x != 0) || x <= 1 || (signY && y != 0) || (signZ && z != 0)) {
    opModOutOfDomain();
    return;
  }
  const uint64_t result = mode == 1 ? Kavlo_expmod(z, y, x) : Kavlo_mulmod(z, y, x);
  // The result is shown in the base of Z, whatever the bases of Y and X are.
  convertUInt64ToShortIntegerRegister(0, result, getRegisterTag(REGISTER_Z), REGISTER_X);
}

// xMOD of long integers and reals on scaled integers.
void scaledIntegerForm(uint16_t mode) {
  longInteger_t x, y, z, result;
  int32_t eX, eY, eZ, eResult = 0;
  // The operator is & and not &&, because all three calls must run: a skipped one would leave its
  // integer uninitialised for the frees at the end.
  const bool parsed = parseReal(REGISTER_X, x, &eX) & parseReal(REGISTER_Y, y, &eY) & parseReal(REGISTER_Z, z, &eZ);
  if(lastErrorCode != ERROR_NONE) {
    // A real beyond the long-integer range: the conversion's error ends the
    // item; its integer is 0 and must not reach the domain test or GMP.
  }
  else if(mode == 1 || !parsed) {
    opModError(mode);
  }
  else {
    bool xAboveOne;
    // A real X has to be compared in its register form, because x has lost its scale: 0.5 is held
    // as 5 with eX = 1 and would pass as above one. Scaling does not change signs, so the integers
    // serve for Y and Z.
    if(getRegisterDataType(REGISTER_X) == dtReal34) {
      real_t xReal, one;
      real34ToReal(REGISTER_REAL34_DATA(REGISTER_X), &xReal);
      realSetOne(&one);
      xAboveOne = realCompareGreaterThan(&xReal, &one);
    }
    else {
      xAboveOne = longIntegerCompareInt(x, 1) > 0;
    }
    if(!xAboveOne || longIntegerCompareInt(y, 0) <= 0 || longIntegerCompareInt(z, 0) <= 0) {
      opModOutOfDomain();
    }
    else {
      longIntegerInit(result);
      // When this returns false the overflow error has been raised, and X is not written.
      if(longInteger_mulmod(z, eZ, y, eY, x, eX, result, &eResult)) {
        toRealResult(result, eResult);
      }
      longIntegerFree(result);
    }
  }
  longIntegerFree(z);
  longIntegerFree(y);
  longIntegerFree(x);
}

// xMOD of three reals in decimal arithmetic.
void decimalForm(uint16_t mode) {
  // Powers of reals are not supported, and a tag other than amNone marks an angle, which is
  // refused like a wrong type.
  if(mode == 1 || getRegisterTag(REGISTER_X) != amNone || getRegisterTag(REGISTER_Y) != amNone || getRegisterTag(REGISTER_Z) != amNone) {
    opModError(mode);
    return;
  }
  real_t x, y, z, one, zero, product, result;
  real34ToReal(REGISTER_REAL34_DATA(REGISTER_X), &x);
  real34ToReal(REGISTER_REAL34_DATA(REGISTER_Y), &y);
  real34ToReal(REGISTER_REAL34_DATA(REGISTER_Z), &z);
  realSetOne(&one);
  realZero(&zero);
  if(!realCompareGreaterThan(&x, &one) || !realCompareGreaterThan(&y, &zero) || !realCompareGreaterThan(&z, &zero)) {
    opModOutOfDomain();
    return;
  }
  // Two operands of 34 digits have a product of at most 68 digits, so at 75 digits nothing is
  // rounded away before the reduction.
  realMultiply(&product, &z, &y, &ctxtReal75);
  Kavlo_Mod(&product, &x, &result, &ctxtReal75);
  convertRealToResultRegister(&result, REGISTER_X, amNone);
}

bool isOperandType(uint32_t type) {
  return type == dtLongInteger || type == dtReal34 || type == dtShortInteger;
}

// Relies on X, Y and Z having consecutive register numbers, and stops converting at the first
// error. The registers change type here, while tX, tY and tZ in fnOpMod still tell what the
// operands were.
void convertShortOperands(bool toReal) {
  for(calcRegister_t regist = REGISTER_X; regist <= REGISTER_Z; regist++) {
    if(getRegisterDataType(regist) == dtShortInteger && lastErrorCode == ERROR_NONE) {
      if(toReal) {
        convertShortIntegerRegisterToReal34Register(regist, regist);
      }
      else {
        convertShortIntegerRegisterToLongIntegerRegister(regist, regist);
      }
    }
  }
}

// Writes a double word of 2 ws bits: the high word into X, the low word into Y.
void storeWord(calcRegister_t regist, uint64_t word, uint32_t base) {
  // Stores a single word; which half goes into which register is the caller's choice. The word is
  // written only if the reallocation succeeded, and the mask cuts it to the word size.
  reallocateRegister(regist, dtShortInteger, SHORT_INTEGER_SIZE_IN_BLOCKS, base);
  if(lastErrorCode == ERROR_NONE) {
    *REGISTER_SHORT_INTEGER_DATA(regist) = word & shortIntegerMask;
  }
}

// Returns value mod 2^ws and leaves value unchanged. The floor division gives negative values
// their two's complement pattern: with ws = 8, -6 yields 250.
uint64_t lowWordOf(const longInteger_t value) {
  longInteger_t low;
  longIntegerInit(low);
  mpz_fdiv_r_2exp(low, value, shortIntegerWordSize);
  const uint64_t word = mpz_get_ui(low);
  longIntegerFree(low);
  return word;
}

// A result of true means that the error has been raised and the caller must return at once.
bool typeErrorUnlessShort(calcRegister_t regist, const char *function, const char *item) {
  if(getRegisterDataType(regist) == dtShortInteger) {
    return false;
  }
  displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
  snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "the input type %s is not allowed for %s!", getRegisterDataTypeName(regist, false, false), item);
  moreInfoOnError(function, errorMessage, nullptr, nullptr);
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// xMOD and ^MOD
// ---------------------------------------------------------------------------

void fnMulMod(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // Mode 0 multiplies and mode 1 raises to a power, in fnOpMod and in the helpers it passes the
  // mode to.
  fnOpMod(0);
}

void fnExpMod(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  fnOpMod(1);
}

void fnOpMod(uint16_t mode) {
  if(!saveLastX()) {
    return;
  }
  const uint32_t tX = getRegisterDataType(REGISTER_X);
  const uint32_t tY = getRegisterDataType(REGISTER_Y);
  const uint32_t tZ = getRegisterDataType(REGISTER_Z);
  if(!isOperandType(tX) || !isOperandType(tY) || !isOperandType(tZ)) {
    opModError(mode);
  }
  else {
    // The counts of the original types select the path. One real, one short and one long operand,
    // for example, give longs = 1: the short one becomes a long integer and scaledIntegerForm
    // takes over.
    const int reals = (tX == dtReal34) + (tY == dtReal34) + (tZ == dtReal34);
    const int shorts = (tX == dtShortInteger) + (tY == dtShortInteger) + (tZ == dtShortInteger);
    const int longs = 3 - reals - shorts;
    if(shorts == 3) {
      shortForm(mode);
    }
    else if(reals == 0) {
      // Read before the conversion, after which Z is a long integer and its tag no longer holds a
      // base.
      const uint32_t zBase = getRegisterTag(REGISTER_Z);
      convertShortOperands(false);
      if(lastErrorCode == ERROR_NONE) {
        integerForm(mode);
      }
      // Of the mixed cases only this one goes back to a short integer. The result is smaller than
      // X, which was itself a short integer, so it fits the word.
      if(lastErrorCode == ERROR_NONE && mode == 0 && tZ == dtShortInteger && tY == dtLongInteger && tX == dtShortInteger) {
        convertLongIntegerRegisterToShortIntegerRegister(REGISTER_X, REGISTER_X);
        setRegisterTag(REGISTER_X, zBase);
      }
    }
    else if(mode == 1) {
      opModError(mode);
    }
    else {
      // Without a long operand the short ones become reals for decimalForm; otherwise they become
      // long integers.
      convertShortOperands(longs == 0);
      if(lastErrorCode == ERROR_NONE) {
        if(reals == 3 || longs == 0) {
          decimalForm(mode);
        }
        else {
          scaledIntegerForm(mode);
        }
      }
    }
  }
  adjustResult(REGISTER_X, true, false, REGISTER_X, REGISTER_Y, REGISTER_Z);
  if(lastErrorCode == ERROR_NONE) {
    fnDropY(NOPARAM);
  }
}

// ---------------------------------------------------------------------------
// DBLx, DBL/ and DBLR
// ---------------------------------------------------------------------------

void fnDblMultiply(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // saveLastX stands last in the chain, so a refused operand leaves the saved X alone.
  if(typeErrorUnlessShort(REGISTER_X, "In function fnDblMultiply:", "DBL\x80\xd7")
     || typeErrorUnlessShort(REGISTER_Y, "In function fnDblMultiply:", "DBL\x80\xd7") || !saveLastX()) {
    return;
  }
  const uint32_t base = getRegisterTag(REGISTER_Y);
  // The exclusive or has its sign bit set just when the two sign bits differ. It must be computed
  // before the registers are overwritten.
  const bool signsDiffer = ((*REGISTER_SHORT_INTEGER_DATA(REGISTER_X) ^ *REGISTER_SHORT_INTEGER_DATA(REGISTER_Y)) & shortIntegerSignBit) != 0;
  longInteger_t x, y, product;
  convertShortIntegerRegisterToLongInteger(REGISTER_X, x);
  convertShortIntegerRegisterToLongInteger(REGISTER_Y, y);
  longIntegerInit(product);
  mpz_mul(product, y, x);
  // In one's complement a negative number is the bitwise complement of its magnitude, one less
  // than in two's complement. With ws = 8, 2 x -3 = -6 becomes -7, whose 16 bits FFF9 are the
  // complement of 0006.
  if(shortIntegerMode == SIM_1COMPL && signsDiffer) {
    mpz_sub_ui(product, product, 1);
  }
  else if(shortIntegerMode == SIM_SIGNMT) {
    // The words are cut from the bare magnitude and the sign is added to the high word below. Both
    // factors are under 2^(ws-1), so the top bit is still free.
    mpz_abs(product, product);
  }
  // The two words of the product, as in two's complement across both.
  const uint64_t low = lowWordOf(product);
  // Rounds down, as an arithmetic shift does: with ws = 8, -7 becomes -1 and the high word FF.
  mpz_fdiv_q_2exp(product, product, shortIntegerWordSize);
  uint64_t high = lowWordOf(product);
  if(shortIntegerMode == SIM_SIGNMT && signsDiffer) {
    high |= shortIntegerSignBit;
  }
  longIntegerFree(product);
  longIntegerFree(y);
  longIntegerFree(x);
  storeWord(REGISTER_Y, low, base);
  storeWord(REGISTER_X, high, base);
  // Two words of ws bits always have a product that fits 2 ws bits, so there is no overflow to
  // report.
  clearSystemFlag(FLAG_OVERFLOW);
}

void fnDblDivide(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  dblDivide(0);
}

void fnDblDivideRemainder(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  dblDivide(1);
}

// Divides the double word with its high half in Y and its low half in Z by X, the layout that
// fnDblMultiply leaves once a divisor is pushed. Mode 0 stores the quotient, mode 1 the remainder.
void dblDivide(uint16_t remainder_mode) {
  for(calcRegister_t regist = REGISTER_X; regist <= REGISTER_Z; regist++) {
    if(typeErrorUnlessShort(regist, "In function dblDivide:", "DBL\x80\xf7")) {
      return;
    }
  }
  longInteger_t d, dividend, q, r, limit;
  convertShortIntegerRegisterToLongInteger(REGISTER_X, d);
  if(longIntegerIsZero(d)) {
    // Only d has been initialised at this point, so it alone is freed.
    longIntegerFree(d);
    displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function dblDivide:", "cannot divide a short integer by 0", nullptr, nullptr);
    return;
  }
  const uint32_t ws = shortIntegerWordSize;
  const uint32_t base = getRegisterTag(REGISTER_Y);
  longIntegerInit(dividend);
  // Joins the raw bit patterns without regard to sign: with ws = 8, Y = 1 and Z = 2 give 258.
  mpz_set_ui(dividend, *REGISTER_SHORT_INTEGER_DATA(REGISTER_Y) & shortIntegerMask);
  mpz_mul_2exp(dividend, dividend, ws);
  mpz_add_ui(dividend, dividend, *REGISTER_SHORT_INTEGER_DATA(REGISTER_Z) & shortIntegerMask);
  longIntegerInit(limit);
  if(shortIntegerMode != SIM_UNSIGN && mpz_tstbit(dividend, 2 * ws - 1)) {
    mpz_setbit(limit, 2 * ws);  // 2^(2 ws)
    // Gives the pattern its signed value. With ws = 8, FFF9 means -7 in two's complement, -6 in
    // one's complement and -32761 as sign and magnitude.
    switch(shortIntegerMode) {
      case SIM_SIGNMT:
        mpz_clrbit(dividend, 2 * ws - 1);
        mpz_neg(dividend, dividend);
        break;
      case SIM_2COMPL:
        mpz_sub(dividend, dividend, limit);
        break;
      default:  // SIM_1COMPL
        mpz_sub(dividend, dividend, limit);
        mpz_add_ui(dividend, dividend, 1);
        break;
    }
  }
  longIntegerInit(q);
  longIntegerInit(r);
  // Truncates towards zero, so the remainder takes the sign of the dividend: -7 by 2 gives -3 and
  // -1.
  mpz_tdiv_qr(q, r, dividend, d);

  bool fits = true;
  // Only the quotient can be too large; the remainder is smaller in magnitude than the divisor,
  // which came from one word.
  if(remainder_mode == 0) {
    // limit may still hold 2^(2 ws) from above, and setting a bit would only add to it.
    mpz_set_ui(limit, 0);
    if(shortIntegerMode == SIM_UNSIGN) {
      mpz_setbit(limit, ws);
      fits = mpz_sgn(q) >= 0 && mpz_cmp(q, limit) < 0;
    }
    else {
      mpz_setbit(limit, ws - 1);  // 2^(ws-1)
      fits = mpz_cmp(q, limit) < 0;
      mpz_neg(limit, limit);
      // Two's complement has one more negative value than the other signed modes: with ws = 8 it
      // reaches -128, they stop at -127.
      fits = fits && (shortIntegerMode == SIM_2COMPL ? mpz_cmp(q, limit) >= 0 : mpz_cmp(q, limit) > 0);
    }
  }
  if(!fits) {
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function dblDivide:", "quotient overflow", nullptr, nullptr);
  }
  else if(saveLastX()) {
    convertLongIntegerToShortIntegerRegister(remainder_mode == 0 ? q : r, base, REGISTER_X);
    if(remainder_mode == 0) {
      // Carry tells that the division left a remainder. In remainder mode neither flag is touched.
      if(longIntegerIsZero(r)) {
        clearSystemFlag(FLAG_CARRY);
      }
      else {
        setSystemFlag(FLAG_CARRY);
      }
      clearSystemFlag(FLAG_OVERFLOW);
    }
    // The result already stands in X, so two drops remove the halves of the dividend; the second
    // is skipped if the first raised an error.
    fnDropY(NOPARAM);
    if(lastErrorCode == ERROR_NONE) {
      fnDropY(NOPARAM);
    }
  }
  longIntegerFree(limit);
  longIntegerFree(r);
  longIntegerFree(q);
  longIntegerFree(dividend);
  longIntegerFree(d);
}
