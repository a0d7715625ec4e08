// The logic and bit-moving items through the dispatcher: Boolean operations
// on short-integer words and on truth values, #B and the masks, shifts and
// rotations with the carry, justification, reversal, interleaving and the
// single-bit items, with the word-size errors. Expectations are worked out
// by hand.
#include "support/elementaryFunctionTest.h"

#include "core/items.h"

namespace {

class LogicalOps : public ElementaryFunctionTest {
protected:
  // Sets the carry either way, so a case does not depend on what the one before it left behind.
  static void carry(bool set) {
    if(set) {
      setSystemFlag(FLAG_CARRY);
    }
    else {
      clearSystemFlag(FLAG_CARRY);
    }
  }
};

TEST_F(LogicalOps, BooleanOperationsOnWords) {
  fnSetWordSize(8);
  struct Case {
    int16_t item;
    uint64_t y, x, result;
  };
  // In bits, 0x0f is 00001111 and 0x3c is 00111100. The negated operations flip only the eight
  // bits of the word: OR gives 0x3f and NOR 0xc0, with nothing set above bit 7.
  const Case cases[] = {
    {ITM_LOGICALAND, 0x0f, 0x3c, 0x0c},  {ITM_LOGICALOR, 0x0f, 0x3c, 0x3f},   {ITM_LOGICALXOR, 0x0f, 0x3c, 0x33},
    {ITM_LOGICALNAND, 0x0f, 0x3c, 0xf3}, {ITM_LOGICALNOR, 0x0f, 0x3c, 0xc0},  {ITM_LOGICALXNOR, 0x0f, 0x3c, 0xcc},
    {ITM_LOGICALXNOR, 0x5a, 0x5a, 0xff},
  };
  for(const Case &c : cases) {
    // Y and X get different bases, 2 and 16, so the tag check can tell whose base the result took.
    setShortIntegerWord(REGISTER_Y, c.y, 2);
    setShortIntegerWord(REGISTER_X, c.x, 16);
    run(c.item);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.item;
    EXPECT_EQ(word(REGISTER_X), c.result) << c.item;
    EXPECT_EQ(getRegisterTag(REGISTER_X), 2u) << "the result takes the base of Y";
  }

  setShortIntegerWord(REGISTER_X, 0, 16);
  run(ITM_LOGICALNOT);
  EXPECT_EQ(word(REGISTER_X), 0xffu);
  EXPECT_EQ(getRegisterTag(REGISTER_X), 16u);
}

TEST_F(LogicalOps, TruthValuesOfOtherNumbers) {
  setLongInteger(REGISTER_Y, "6");
  setLongInteger(REGISTER_X, "0");
  run(ITM_LOGICALAND);
  EXPECT_EQ(longText(REGISTER_X), "0");

  // The bits of 6 OR 0 would give 6. The expected 1 shows that long integers are combined as truth
  // values.
  setLongInteger(REGISTER_Y, "6");
  setLongInteger(REGISTER_X, "0");
  run(ITM_LOGICALOR);
  EXPECT_EQ(longText(REGISTER_X), "1");

  // A real among the operands makes the result a real, here 1 because both are nonzero.
  setReal(REGISTER_Y, "2.5");
  setLongInteger(REGISTER_X, "3");
  run(ITM_LOGICALAND);
  EXPECT_EQ(text(REGISTER_X), "1");

  // The complex number i is nonzero and so true, while -0 counts as false. The true result is
  // written as the complex 1 + 0i.
  setComplex(REGISTER_Y, "0", "1");
  setReal(REGISTER_X, "-0");
  run(ITM_LOGICALXOR);
  EXPECT_EQ(complexText(REGISTER_X), "1 0");

  // A short integer beside a long integer: truth values and a real.
  setLongInteger(REGISTER_Y, "5");
  setShortIntegerWord(REGISTER_X, 0, 10);
  run(ITM_LOGICALNAND);
  EXPECT_EQ(text(REGISTER_X), "1");

  setReal(REGISTER_X, "0");
  run(ITM_LOGICALNOT);
  EXPECT_EQ(text(REGISTER_X), "1");
  setLongInteger(REGISTER_X, "7");
  run(ITM_LOGICALNOT);
  EXPECT_EQ(longText(REGISTER_X), "0");

  // A string has no truth value: the operation is refused and X keeps its 1.
  setString(REGISTER_Y, "a");
  setReal(REGISTER_X, "1");
  run(ITM_LOGICALAND);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(text(REGISTER_X), "1");
}

TEST_F(LogicalOps, BitCountAndMasks) {
  fnSetWordSize(8);
  setShortIntegerWord(REGISTER_X, 0xff, 16);
  run(ITM_NUMB);
  EXPECT_EQ(word(REGISTER_X), 8u);
  EXPECT_EQ(getRegisterTag(REGISTER_X), 16u);

  // A long integer is taken as a word of the current size: -1 becomes 64 one bits.
  fnSetWordSize(64);
  setLongInteger(REGISTER_X, "-1");
  run(ITM_NUMB);
  EXPECT_EQ(word(REGISTER_X), 64u);

  // The smallest word size used here: the count 2 is the bit pattern 10 and just fits in the two
  // bits.
  fnSetWordSize(2);
  setShortIntegerWord(REGISTER_X, 3, 2);
  run(ITM_NUMB);
  EXPECT_EQ(word(REGISTER_X), 2u);

  // A real with a fraction cannot be taken as a word, so it is refused.
  setReal(REGISTER_X, "1.5");
  run(ITM_NUMB);
  EXPECT_EQ(lastErrorCode, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);

  fnSetWordSize(8);
  struct MaskCase {
    int16_t item;
    uint16_t n;
    uint64_t word;
  };
  // MASKL sets n bits from the top and MASKR n from the bottom: MASKL 3 in eight bits is 11100000,
  // or 0xe0. Both ends are covered, n = 0 and n = word size.
  const MaskCase masks[] = {{ITM_MASKL, 3, 0xe0}, {ITM_MASKR, 0, 0}, {ITM_MASKR, 8, 0xff}, {ITM_MASKL, 0, 0}, {ITM_MASKL, 8, 0xff}};
  for(const MaskCase &c : masks) {
    setReal(REGISTER_X, "7");
    // With this flag set the mask is pushed onto the stack, so the 7 in X must turn up in Y.
    setSystemFlag(FLAG_ASLIFT);
    run(c.item, c.n);
    EXPECT_EQ(word(REGISTER_X), c.word) << c.n;
    EXPECT_EQ(getRegisterTag(REGISTER_X), 2u);
    EXPECT_EQ(text(REGISTER_Y), "7") << "the stack lifts";
  }
  // Nine bits do not fit in an eight-bit word: the error comes before the stack lifts, and X still
  // holds 7.
  setReal(REGISTER_X, "7");
  run(ITM_MASKR, 9);
  EXPECT_EQ(lastErrorCode, ERROR_WORD_SIZE_TOO_SMALL);
  EXPECT_EQ(text(REGISTER_X), "7");

  // The full 64-bit mask is an edge of its own, since shifting a 64-bit value by 64 is undefined
  // in C.
  fnSetWordSize(64);
  run(ITM_MASKL, 64);
  EXPECT_EQ(word(REGISTER_X), UINT64_MAX);
  run(ITM_MASKR, 64);
  EXPECT_EQ(word(REGISTER_X), UINT64_MAX);
}

TEST_F(LogicalOps, ShiftsAndRotationsSetTheCarry) {
  fnSetWordSize(8);
  struct Case {
    int16_t item;
    uint16_t n;
    bool carryBefore;
    uint64_t x, result;
    bool carryAfter;
  };
  // 0x96 is 10010110. The carry takes the last bit moved out: SL 1 drops a 1, ASR 3 on 0x84 ends
  // with bit 2, also a 1. RLC and RRC turn a ring of nine bits, word and carry, so nine steps
  // restore both. A shift by 0 leaves the carry alone, and SL 20 has long run out of ones.
  const Case cases[] = {
    {ITM_SL, 1, false, 0x96, 0x2c, true},  {ITM_SR, 1, true, 0x96, 0x4b, false},  {ITM_ASR, 1, true, 0x96, 0xcb, false},
    {ITM_RL, 1, false, 0x96, 0x2d, true},  {ITM_RR, 1, true, 0x96, 0x4b, false},  {ITM_RLC, 1, true, 0x00, 0x01, false},
    {ITM_RRC, 1, true, 0x00, 0x80, false}, {ITM_RLC, 9, true, 0x5a, 0x5a, true},  {ITM_RRC, 9, false, 0x5a, 0x5a, false},
    {ITM_SL, 0, true, 0x96, 0x96, true},   {ITM_SL, 8, false, 0x01, 0x00, true},  {ITM_SL, 20, true, 0xff, 0x00, false},
    {ITM_SR, 3, false, 0x04, 0x00, true},  {ITM_RL, 8, false, 0x96, 0x96, false}, {ITM_RR, 3, false, 0x01, 0x20, false},
    {ITM_ASR, 3, false, 0x84, 0xf0, true},
  };
  for(const Case &c : cases) {
    carry(c.carryBefore);
    setShortIntegerWord(REGISTER_X, c.x, 2);
    run(c.item, c.n);
    EXPECT_EQ(word(REGISTER_X), c.result) << c.item << " " << c.n << " " << c.x;
    EXPECT_EQ(getSystemFlag(FLAG_CARRY), c.carryAfter) << c.item << " " << c.n << " " << c.x;
  }
}

TEST_F(LogicalOps, JustificationReversalAndInterleaving) {
  fnSetWordSize(8);
  struct JustifyCase {
    int16_t item;
    uint64_t x, word;
    const char *count;
  };
  // 0x16 is 00010110. LJ moves it left by 3 to 0xb0, RJ right by 1 to 0x0b. A zero word has no one
  // bit to stop at, and the count is then the whole word size, 8.
  const JustifyCase justified[] = {{ITM_LJ, 0x16, 0xb0, "3"}, {ITM_LJ, 0, 0, "8"}, {ITM_RJ, 0x16, 0x0b, "1"}, {ITM_RJ, 0, 0, "8"}};
  for(const JustifyCase &c : justified) {
    // The word goes to Y and the count to X, one entry more than before, so the 9 moves on to Z.
    setReal(REGISTER_Y, "9");
    setShortIntegerWord(REGISTER_X, c.x, 2);
    run(c.item);
    EXPECT_EQ(longText(REGISTER_X), c.count) << c.x;
    EXPECT_EQ(word(REGISTER_Y), c.word) << c.x;
    EXPECT_EQ(text(REGISTER_Z), "9") << "the old Y moves up";
  }

  setShortIntegerWord(REGISTER_X, 1, 2);
  run(ITM_MIRROR);
  EXPECT_EQ(word(REGISTER_X), 0x80u);
  // The reversal runs over the current word size: bit 0 goes to bit 7 in eight bits but to bit 4
  // in five.
  fnSetWordSize(5);
  setShortIntegerWord(REGISTER_X, 1, 2);
  run(ITM_MIRROR);
  EXPECT_EQ(word(REGISTER_X), 0x10u);

  // A word size that is no whole number of the flipped parts grows to one.
  struct Flip {
    int16_t item;
    uint16_t param, wordSize;
    uint64_t x;
    uint16_t wordSizeAfter;
    uint64_t result;
  };
  // 40 bits are two and a half 16-bit words, so the size grows to 48. 0x1122334455 is then 0011
  // 2233 4455, and its reversed order is 0x445522330011.
  const Flip flips[] = {
    {ITM_FBYTE, 8, 16, 0x1234, 16, 0x3412},
    {ITM_FBYTE, 8, 12, 0x0234, 16, 0x3402},
    {ITM_FWORD, 16, 32, 0x12345678, 32, 0x56781234},
    {ITM_FWORD, 16, 40, 0x1122334455, 48, 0x445522330011},
  };
  for(const Flip &c : flips) {
    fnSetWordSize(c.wordSize);
    setShortIntegerWord(REGISTER_X, c.x, 16);
    run(c.item, c.param);
    EXPECT_EQ(shortIntegerWordSize, c.wordSizeAfter) << c.wordSize;
    EXPECT_EQ(word(REGISTER_X), c.result) << c.wordSize;
  }

  // The last flip left the word size at 48, so it must go back to 8 first.
  fnSetWordSize(8);
  setShortIntegerWord(REGISTER_Y, 0x0f, 2);
  setShortIntegerWord(REGISTER_X, 0x00, 2);
  // The four low bits of Y land on the odd places and those of X on the even ones: 1111 and 0000
  // give 10101010, or 0xaa.
  run(ITM_ZIP);
  EXPECT_EQ(word(REGISTER_X), 0xaau);
  setReal(REGISTER_Y, "4");
  setShortIntegerWord(REGISTER_X, 0xaa, 2);
  // Unzipping turns 0xaa back into Y = 0x0f and X = 0. One word becomes two, so the old Y, 4,
  // moves up to Z.
  run(ITM_UNZIP);
  EXPECT_EQ(word(REGISTER_X), 0u);
  EXPECT_EQ(word(REGISTER_Y), 0x0fu);
  EXPECT_EQ(text(REGISTER_Z), "4");

  setString(REGISTER_Y, "a");
  setShortIntegerWord(REGISTER_X, 1, 2);
  run(ITM_ZIP);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(word(REGISTER_X), 1u);
}

TEST_F(LogicalOps, SingleBits) {
  fnSetWordSize(8);
  struct Case {
    int16_t item;
    uint16_t bit;
    uint64_t x, result;
  };
  // SB sets, CB clears and FB flips one bit, counted from 0 at the right. FB appears in both
  // directions: bit 0 of 1 goes off, bit 7 of 0x01 comes on.
  const Case cases[] = {{ITM_SB, 3, 0, 8}, {ITM_FB, 0, 1, 0}, {ITM_CB, 7, 0xff, 0x7f}, {ITM_FB, 7, 0x01, 0x81}};
  for(const Case &c : cases) {
    setShortIntegerWord(REGISTER_X, c.x, 16);
    run(c.item, c.bit);
    EXPECT_EQ(word(REGISTER_X), c.result) << c.item << " " << c.bit;
  }

  // The tests answer through temporaryInformation and leave X unchanged. BS asks for a set bit and
  // BC for a clear one, so bit 7 of 0x80 gives opposite answers.
  setShortIntegerWord(REGISTER_X, 0x80, 16);
  run(ITM_BS, 7);
  EXPECT_EQ(temporaryInformation, TI_TRUE);
  run(ITM_BC, 7);
  EXPECT_EQ(temporaryInformation, TI_FALSE);
  run(ITM_BS, 0);
  EXPECT_EQ(temporaryInformation, TI_FALSE);
  EXPECT_EQ(word(REGISTER_X), 0x80u);

  // Bit numbers end at word size - 1, so bit 8 does not exist in an eight-bit word and X stays as
  // it was.
  run(ITM_SB, 8);
  EXPECT_EQ(lastErrorCode, ERROR_WORD_SIZE_TOO_SMALL);
  EXPECT_EQ(word(REGISTER_X), 0x80u);

  fnSetWordSize(64);
  setShortIntegerWord(REGISTER_X, 0, 16);
  run(ITM_SB, 63);
  // The cast matters: a plain int 1 cannot be shifted by 63.
  EXPECT_EQ(word(REGISTER_X), (uint64_t)1 << 63);

  // A long integer operand becomes a short integer in base 10: 1 with bit 2 set is 5.
  setLongInteger(REGISTER_X, "1");
  run(ITM_SB, 2);
  EXPECT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtShortInteger);
  EXPECT_EQ(word(REGISTER_X), 5u);
  EXPECT_EQ(getRegisterTag(REGISTER_X), 10u);
}

}  // namespace
