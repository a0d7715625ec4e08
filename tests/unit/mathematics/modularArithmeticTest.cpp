// xMOD and ^MOD for the mixtures of long integers, short integers and
// reals, with their domain and type errors; ^MOD at the long-integer bound
// against GMP; and the double-word product and quotient of short integers
// in the four sign modes, including the round trip of DBLx and DBL/.
#include "support/elementaryFunctionTest.h"

#include "core/items.h"
#include "core/stack.h"

#include <string>

namespace {

// Adds no members of its own. Each test puts operands into the registers, runs one item through
// the helpers, then checks the error code and the registers.
class ModularArithmetic : public ElementaryFunctionTest {};

TEST_F(ModularArithmetic, LongIntegers) {
  // Each row is worked out by hand or taken from a reference: xMOD gives 7 x 8 = 56, and 56 mod 5
  // = 1; ^MOD gives 2^10 = 1024, and 1024 mod 1000 = 24.
  struct Case {
    int16_t item;
    const char *z, *y, *x, *result;
  };
  const Case cases[] = {
    {ITM_XMOD, "7", "8", "5", "1"},
    {ITM_PMOD, "3", "200", "1000", "1"},
    {ITM_PMOD, "2", "10", "1000", "24"},
    {ITM_XMOD, "123456789012345678901234567890", "987654321098765432109876543210", "1000000007", "195963067"},
  };
  for(const Case &c : cases) {
    // T is a marker. Three operands give one result, so the stack drops by two levels and the 99
    // must arrive in Y.
    setLongInteger(REGISTER_T, "99");
    setLongInteger(REGISTER_Z, c.z);
    setLongInteger(REGISTER_Y, c.y);
    setLongInteger(REGISTER_X, c.x);
    run(c.item);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.z;
    EXPECT_EQ(longText(REGISTER_X), c.result) << c.z;
    EXPECT_EQ(longText(REGISTER_Y), "99") << "Y and Z are consumed";
  }

  // One operand is bad in each row: a modulus of 1, a factor Y of 0, and a negative Z. Short
  // integers differ, as a zero in Z or Y is accepted for them further below.
  const char *outOfDomain[][3] = {{"7", "8", "1"}, {"7", "0", "5"}, {"-7", "8", "5"}};
  for(const auto &c : outOfDomain) {
    setLongInteger(REGISTER_Z, c[0]);
    setLongInteger(REGISTER_Y, c[1]);
    setLongInteger(REGISTER_X, c[2]);
    run(ITM_XMOD);
    EXPECT_EQ(lastErrorCode, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN) << c[0] << " " << c[1] << " " << c[2];
    EXPECT_EQ(longText(REGISTER_Z), c[0]) << "nothing is consumed";
  }
}

TEST_F(ModularArithmetic, PowerNearTheBoundMatchesGmp) {
  // A 3300-bit modulus, base and exponent.
  longInteger_t z, y, x, expected;
  mpz_inits(z, y, x, expected, nullptr);
  // 3^2080 has 3297 bits; adding 4 keeps the modulus odd but makes it more than a plain power of
  // 3. Z (7^1170) has 3285 bits and is below the modulus, and Y (5^1420) has 3298 bits.
  mpz_ui_pow_ui(x, 3, 2080);
  mpz_add_ui(x, x, 4);
  mpz_ui_pow_ui(z, 7, 1170);
  mpz_ui_pow_ui(y, 5, 1420);
  mpz_powm(expected, z, y, x);
  convertLongIntegerToLongIntegerRegister(z, REGISTER_Z);
  convertLongIntegerToLongIntegerRegister(y, REGISTER_Y);
  convertLongIntegerToLongIntegerRegister(x, REGISTER_X);
  run(ITM_PMOD);
  ASSERT_EQ(lastErrorCode, ERROR_NONE);
  longInteger_t got;
  // got is left out of mpz_inits above and is released on its own with longIntegerFree, not with
  // the other four numbers.
  convertLongIntegerRegisterToLongInteger(REGISTER_X, got);
  EXPECT_EQ(mpz_cmp(got, expected), 0);
  longIntegerFree(got);
  mpz_clears(z, y, x, expected, nullptr);
}

TEST_F(ModularArithmetic, ShortIntegersAndMixtures) {
  // Without a sign bit, 2^63 and 2^64 - 1 stand for themselves. Their product with 3 passes 64
  // bits: 3 x 2^63 = 2^64 + 2^63, and since 2^64 leaves 1 modulo 2^64 - 1, the result is 2^63 + 1.
  // A product cut to one word would lose that 1.
  shortIntegerMode = SIM_UNSIGN;
  setShortIntegerWord(REGISTER_Z, (uint64_t)1 << 63, 16);
  setShortIntegerWord(REGISTER_Y, 3, 10);
  setShortIntegerWord(REGISTER_X, UINT64_MAX, 10);
  run(ITM_XMOD);
  EXPECT_EQ(word(REGISTER_X), ((uint64_t)1 << 63) + 1);
  // The result takes the base of Z, not the base 10 of Y and X.
  EXPECT_EQ(getRegisterTag(REGISTER_X), 16u);

  // A zero factor is valid for short integers and gives 0, where the long-integer path refuses a
  // zero Y.
  setShortIntegerWord(REGISTER_Z, 0, 10);
  setShortIntegerWord(REGISTER_Y, 3, 10);
  setShortIntegerWord(REGISTER_X, 7, 10);
  run(ITM_XMOD);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(word(REGISTER_X), 0u);

  // A zero exponent is valid too: 5^0 mod 7 = 1.
  setShortIntegerWord(REGISTER_Z, 5, 10);
  setShortIntegerWord(REGISTER_Y, 0, 10);
  setShortIntegerWord(REGISTER_X, 7, 10);
  run(ITM_PMOD);
  EXPECT_EQ(word(REGISTER_X), 1u);
  shortIntegerMode = SIM_2COMPL;

  // Z short in base 16, Y long, X short.
  setShortIntegerWord(REGISTER_Z, 7, 16);
  setLongInteger(REGISTER_Y, "8");
  setShortIntegerWord(REGISTER_X, 5, 2);
  run(ITM_XMOD);
  // One long operand does not make the xMOD result long: it stays a short integer in the base of Z
  // (16), not that of X (2).
  EXPECT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtShortInteger);
  EXPECT_EQ(word(REGISTER_X), 1u);
  EXPECT_EQ(getRegisterTag(REGISTER_X), 16u);

  // The operands are set again because the run before consumed them and left its result in X.
  setShortIntegerWord(REGISTER_Z, 7, 16);
  setLongInteger(REGISTER_Y, "8");
  setShortIntegerWord(REGISTER_X, 5, 2);
  run(ITM_PMOD);
  // For the same mixture ^MOD is read back as a long integer, while xMOD above gave a short one.
  EXPECT_EQ(longText(REGISTER_X), "1");  // 7^8 = 5764801
}

TEST_F(ModularArithmetic, RealsOnScaledIntegersAndInDecimal) {
  struct Case {
    const char *z, *y, *x, *result;
    bool zLong;
  };
  // (1.5 x 2.5) mod 2 with three reals runs in decimal, the others on
  // scaled integers.
  const Case cases[] = {
    {"2.5", "3", "4", "3.5", false},
    {"2", "3", "2.5", "1", true},
    {"1.5", "2.5", "2.0", "1.75", false},
  };
  for(const Case &c : cases) {
    if(c.zLong) {
      setLongInteger(REGISTER_Z, c.z);
      setLongInteger(REGISTER_Y, c.y);
    }
    else {
      setReal(REGISTER_Z, c.z);
      setReal(REGISTER_Y, c.y);
    }
    // The spelling of x picks its type: a decimal point makes a real, so "2.0" is a real and "4" a
    // long integer. Writing "2" in the last row would lose the case of three reals.
    if(std::string(c.x).find('.') != std::string::npos) {
      setReal(REGISTER_X, c.x);
    }
    else {
      setLongInteger(REGISTER_X, c.x);
    }
    run(ITM_XMOD);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.z;
    EXPECT_TRUE(nearX(c.result, 0)) << c.z << " gave " << text(REGISTER_X);
  }

  // The same values pass in the first row above, so the angle tag on Z alone causes the type
  // error.
  setReal(REGISTER_Z, "2.5", amDegree);
  setReal(REGISTER_Y, "3");
  setLongInteger(REGISTER_X, "4");
  run(ITM_XMOD);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);

  // Reals without an angle tag are still refused by ^MOD, even when they hold whole numbers.
  setReal(REGISTER_Z, "2");
  setReal(REGISTER_Y, "3");
  setReal(REGISTER_X, "4");
  run(ITM_PMOD);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);

  // Only Z is replaced. Y and X still hold the reals 3 and 4 of the refused ^MOD, which xMOD would
  // take, so the error comes from the string.
  setString(REGISTER_Z, "a");
  run(ITM_XMOD);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
}

// A real beyond the long-integer range cannot be taken as a scaled integer:
// xMOD stops with the overflow error of that conversion (its sign that of the
// real), without the domain test and without dividing by the 0 the refused
// conversion leaves; the undo gives every operand back. ^MOD takes no real.
TEST_F(ModularArithmetic, RealBeyondTheLongIntegerRange) {
  struct Operand {
    char kind;  // 'L' long integer, 'R' real, 'S' short integer
    const char *value;
  };
  struct Case {
    int16_t item;
    Operand z, y, x;
    uint8_t error;
  };
  // 1e1100 needs about 3655 bits, more than the 3328 a long integer may have. The huge real stands
  // in each position in turn, and the rows mix signs because the error code must follow the sign
  // of the real that was refused first.
  const Case cases[] = {
    {ITM_XMOD, {'L', "7"}, {'L', "7"}, {'R', "1e1100"}, ERROR_OVERFLOW_PLUS_INF},
    {ITM_XMOD, {'R', "2.5"}, {'L', "3"}, {'R', "1e1100"}, ERROR_OVERFLOW_PLUS_INF},
    {ITM_XMOD, {'L', "7"}, {'L', "7"}, {'R', "-1e1100"}, ERROR_OVERFLOW_MINUS_INF},
    {ITM_XMOD, {'R', "1e1100"}, {'L', "7"}, {'L', "5"}, ERROR_OVERFLOW_PLUS_INF},
    {ITM_XMOD, {'L', "7"}, {'R', "-1e1100"}, {'L', "5"}, ERROR_OVERFLOW_MINUS_INF},
    {ITM_XMOD, {'S', "7"}, {'R', "1e1100"}, {'L', "5"}, ERROR_OVERFLOW_PLUS_INF},
    {ITM_XMOD, {'R', "1e1100"}, {'R', "-1e1100"}, {'L', "5"}, ERROR_OVERFLOW_MINUS_INF},  // Y is read before Z
    {ITM_PMOD, {'L', "7"}, {'L', "7"}, {'R', "1e1100"}, ERROR_INVALID_DATA_TYPE_FOR_OP},
  };
  // Sets one register from its kind letter. An 'S' value goes through stoull as a raw word in base
  // 10, so it must be written without a sign.
  const auto put = [](calcRegister_t regist, const Operand &operand) {
    if(operand.kind == 'L') {
      setLongInteger(regist, operand.value);
    }
    else if(operand.kind == 'S') {
      setShortIntegerWord(regist, (uint64_t)std::stoull(operand.value), 10);
    }
    else {
      setReal(regist, operand.value);
    }
  };
  for(const Case &c : cases) {
    put(REGISTER_Z, c.z);
    put(REGISTER_Y, c.y);
    put(REGISTER_X, c.x);
    // The descriptions hold type and value, so the comparison after the run also catches an
    // operand that came back converted to another type.
    const std::string before = registerValues::describe(REGISTER_Z) + " | " + registerValues::describe(REGISTER_Y) + " | "
                               + registerValues::describe(REGISTER_X);
    run(c.item);
    EXPECT_EQ(lastErrorCode, c.error) << before;
    EXPECT_EQ(registerValues::describe(REGISTER_Z) + " | " + registerValues::describe(REGISTER_Y) + " | " + registerValues::describe(REGISTER_X), before);
  }
}

TEST_F(ModularArithmetic, DoubleWordProducts) {
  // With words of 8 bits a product has 16 bits, which keeps the expected halves easy to check by
  // hand.
  fnSetWordSize(8);
  struct Case {
    uint8_t mode;
    uint64_t y, x, high, low;
  };
  // 200 x 100 = 20000 = 0x4e20 splits into 0x4e and 0x20. The other rows all compute -2 x 3 = -6,
  // written over 16 bits as 0xfffa in two's complement, 0xfff9 in one's complement and 0x8006 in
  // sign and magnitude, where the sign bit sits in the high word only.
  const Case cases[] = {
    {SIM_UNSIGN, 200, 100, 0x4e, 0x20},
    {SIM_2COMPL, 0xfe, 3, 0xff, 0xfa},
    {SIM_1COMPL, 0xfd, 3, 0xff, 0xf9},
    {SIM_SIGNMT, 0x82, 3, 0x80, 0x06},
  };
  for(const Case &c : cases) {
    shortIntegerMode = c.mode;
    setShortIntegerWord(REGISTER_Y, c.y, 2);
    setShortIntegerWord(REGISTER_X, c.x, 16);
    run(ITM_DBLMULT);
    // The high word lands in X and the low word in Y. Both operands had different bases, and X
    // must show that of Y.
    EXPECT_EQ(word(REGISTER_X), c.high) << (int)c.mode;
    EXPECT_EQ(word(REGISTER_Y), c.low) << (int)c.mode;
    EXPECT_EQ(getRegisterTag(REGISTER_X), 2u);
  }
  shortIntegerMode = SIM_2COMPL;
  setReal(REGISTER_Y, "2");
  setShortIntegerWord(REGISTER_X, 3, 10);
  run(ITM_DBLMULT);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
}

TEST_F(ModularArithmetic, DoubleWordQuotients) {
  fnSetWordSize(8);
  struct Case {
    uint8_t mode;
    int16_t item;
    uint64_t z, y, x;
    uint8_t error;
    uint64_t result;
    bool carry;
  };
  // Z is the low and Y the high word of the dividend. 0x4e20 = 20000 gives 200 when divided by
  // 100, but 6666 when divided by 3, which 8 bits cannot hold. 0xfffa = -6 divided by 4 is cut
  // towards zero to -1 (0xff) and leaves -2 (0xfe); that remainder sets the carry. One's
  // complement ends at -127, so -128 is out of range there.
  const Case cases[] = {
    {SIM_UNSIGN, ITM_DBLDIV, 0x20, 0x4e, 100, ERROR_NONE, 200, false},
    {SIM_UNSIGN, ITM_DBLDIV, 0x20, 0x4e, 3, ERROR_OUT_OF_RANGE, 0, false},
    {SIM_UNSIGN, ITM_DBLR, 0x20, 0x4e, 7, ERROR_NONE, 1, false},
    {SIM_2COMPL, ITM_DBLDIV, 0xfa, 0xff, 4, ERROR_NONE, 0xff, true},
    {SIM_2COMPL, ITM_DBLR, 0xfa, 0xff, 4, ERROR_NONE, 0xfe, false},
    {SIM_2COMPL, ITM_DBLDIV, 0x00, 0xff, 2, ERROR_NONE, 0x80, false},  // -256 / 2 = -128 fits
    {SIM_1COMPL, ITM_DBLDIV, 0xfe, 0xfe, 2, ERROR_OUT_OF_RANGE, 0, false},  // -257 / 2 = -128
    {SIM_UNSIGN, ITM_DBLDIV, 0x20, 0x4e, 0, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, 0, false},
  };
  for(const Case &c : cases) {
    shortIntegerMode = c.mode;
    // T is a marker again: after a success the 9 must have dropped into Y.
    setReal(REGISTER_T, "9");
    setShortIntegerWord(REGISTER_Z, c.z, 2);
    setShortIntegerWord(REGISTER_Y, c.y, 16);
    setShortIntegerWord(REGISTER_X, c.x, 10);
    run(c.item);
    EXPECT_EQ(lastErrorCode, c.error) << (int)c.mode << " " << c.x;
    if(c.error == ERROR_NONE) {
      EXPECT_EQ(word(REGISTER_X), c.result) << (int)c.mode << " " << c.x;
      // The base comes from the high word in Y (16), not from Z (2) or X (10).
      EXPECT_EQ(getRegisterTag(REGISTER_X), 16u);
      EXPECT_EQ(text(REGISTER_Y), "9") << "Y and Z are consumed";
      // Carry is checked for DBL/ alone; the carry column of the DBLR rows is not read.
      if(c.item == ITM_DBLDIV) {
        EXPECT_EQ(getSystemFlag(FLAG_CARRY), c.carry);
      }
    }
    else {
      EXPECT_EQ(word(REGISTER_X), c.x) << "X stays";
    }
  }
  shortIntegerMode = SIM_2COMPL;
}

TEST_F(ModularArithmetic, DoubleWordRoundTripInEverySignMode) {
  fnSetWordSize(8);
  const uint8_t modes[] = {SIM_UNSIGN, SIM_2COMPL, SIM_1COMPL, SIM_SIGNMT};
  const uint64_t words[] = {0x00, 0x01, 0x05, 0x7f, 0x80, 0x81, 0xfe, 0xff, 0x3c};
  for(uint8_t mode : modes) {
    shortIntegerMode = mode;
    for(uint64_t a : words) {
      for(uint64_t b : words) {
        setShortIntegerWord(REGISTER_Y, a, 10);
        setShortIntegerWord(REGISTER_X, b, 10);
        uint16_t bSign;
        uint64_t bMagnitude;
        convertShortIntegerRegisterToUInt64(REGISTER_X, &bSign, &bMagnitude);
        // The decoded magnitude is tested, not the word, because zero has a second pattern in two
        // modes: 0xff in one's complement and 0x80 in sign and magnitude. Either would be a
        // division by zero.
        if(bMagnitude == 0) {
          continue;
        }
        run(ITM_DBLMULT);
        ASSERT_EQ(lastErrorCode, ERROR_NONE);
        // Z low, Y high, X the divisor.
        const uint64_t high = word(REGISTER_X), low = word(REGISTER_Y);
        setShortIntegerWord(REGISTER_Z, low, 10);
        setShortIntegerWord(REGISTER_Y, high, 10);
        setShortIntegerWord(REGISTER_X, b, 10);
        run(ITM_DBLDIV);
        ASSERT_EQ(lastErrorCode, ERROR_NONE) << (int)mode << " " << a << " " << b;
        uint16_t sign, expectedSign;
        uint64_t magnitude, expectedMagnitude;
        convertShortIntegerRegisterToUInt64(REGISTER_X, &sign, &magnitude);
        // a is decoded in the same mode as the quotient, so the two are compared as sign and
        // magnitude. Comparing words would fail where the quotient is a zero with the other bit
        // pattern.
        setShortIntegerWord(REGISTER_Y, a, 10);
        convertShortIntegerRegisterToUInt64(REGISTER_Y, &expectedSign, &expectedMagnitude);
        EXPECT_EQ(magnitude, expectedMagnitude) << (int)mode << " " << a << " " << b;
        // A zero may come back with either sign.
        if(magnitude != 0) {
          EXPECT_EQ(sign, expectedSign) << (int)mode << " " << a << " " << b;
        }
        // The product is an exact multiple of b, so no remainder may set the carry.
        EXPECT_FALSE(getSystemFlag(FLAG_CARRY)) << (int)mode << " " << a << " " << b;
      }
    }
  }
  shortIntegerMode = SIM_2COMPL;
}

}  // namespace
