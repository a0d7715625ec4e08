// Short integers: sign and magnitude in the four sign modes, the kernels
// with their carry and overflow flags at word sizes 1, 8, 63 and 64, the
// word-size setting and ->INT.
//
// Expected values come from hand-worked tables and from a reference model
// in this file that reads a word as a plain integer (128-bit) by the table
// of sign modes, computes exactly and checks the range; no expectation is
// computed by the kernels themselves.
#include "support/calculatorFixture.h"
#include "support/registerValues.h"

#include "core/entryState.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/temporaryInformation.h"
#include "mathematics/shortIntegers.h"

#include <cstdint>
#include <random>
#include <vector>

namespace {

using registerValues::setShortIntegerWord;

// Signed 128 bits hold every 64-bit word in all four readings, from -2^63 up to 2^64 - 1, as well
// as their exact sums and differences, so the model's own arithmetic does not wrap at word size
// 64.
typedef __int128 int128_t;

constexpr uint64_t ALL = UINT64_MAX;
// The sign bit of a 64-bit word; TOP63 below is the sign bit of a 63-bit word, so TOP63 - 1 is the
// largest positive signed value at that size.
constexpr uint64_t TOP64 = (uint64_t)1 << 63;
constexpr uint64_t TOP63 = (uint64_t)1 << 62;

// Indexes the table directly, so mode must be one of the four SIM_ constants and their values must
// run from 0 in this order. The loops from SIM_UNSIGN to SIM_SIGNMT rely on the same numbering.
const char *modeName(int mode) {
  static const char *const names[] = {"UNSIGN", "1COMPL", "2COMPL", "SIGNMT"};
  return names[mode];
}

// The reference model -----------------------------------------------------

uint64_t maskOf(unsigned ws) {
  // Size 64 is handled apart because shifting a 64-bit value by 64 is undefined in C++. Any other
  // size from 1 up gives that many low bits, for example 0xFF for 8.
  return ws == 64 ? ALL : ((uint64_t)1 << ws) - 1;
}

// The number a word means in the sign mode.
int128_t valueOf(uint64_t word, unsigned ws, int mode) {
  const uint64_t mask = maskOf(ws);
  const uint64_t top = (uint64_t)1 << (ws - 1);
  word &= mask;
  // With the sign bit clear all four modes agree, and in unsigned mode the top bit is plain
  // magnitude, so the word is its own value.
  if(mode == SIM_UNSIGN || (word & top) == 0) {
    return (int128_t)word;
  }
  switch(mode) {
    case SIM_2COMPL:
      // The top bit weighs -2^(ws-1), which equals subtracting 2^ws from the plain word: at 8 bits
      // 0x80 gives 128 - 256 = -128 and 0xFF gives -1.
      return (int128_t)word - ((int128_t)1 << ws);
    case SIM_1COMPL:
      // A negative number is the bitwise inverse of its magnitude: 0xFE inverts to 1 and means -1.
      // The word 0xFF inverts to 0, so negative zero comes out as plain 0 and its sign is lost
      // here.
      return -(int128_t)(~word & mask);
    default:
      // Dropping the sign bit leaves the magnitude: 0x85 means -5. The word 0x80 leaves 0, so this
      // negative zero also reads as 0.
      return -(int128_t)(word & ~top);
  }
}

// Two's complement reaches one further down than up, -128 to 127 at 8 bits, while ones' complement
// and sign-and-magnitude are symmetric, -127 to 127. At word size 1 half is 1, so two's complement
// holds -1 and 0 and the symmetric modes hold only 0.
bool fits(int128_t v, unsigned ws, int mode) {
  const int128_t half = (int128_t)1 << (ws - 1);
  switch(mode) {
    case SIM_UNSIGN:
      return v >= 0 && v < ((int128_t)1 << ws);
    case SIM_2COMPL:
      return v >= -half && v < half;
    default:
      return v > -half && v < half;
  }
}

// Goes by the sign bit and not by the value, so a negative zero counts as negative although
// valueOf returns 0 for it. The borrow rule in check depends on that difference.
bool isNegativeWord(uint64_t word, unsigned ws, int mode) {
  return mode != SIM_UNSIGN && (word & ((uint64_t)1 << (ws - 1))) != 0;
}

// Fixture that starts each test at 64 bits, two's complement and no error. The kernels take word
// size, sign mode and flags from global state, so a test has to call configure and setFlags before
// the kernel whose result it checks.
class ShortIntegers : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    configure(64, SIM_2COMPL);
    lastErrorCode = ERROR_NONE;
  }

  static void configure(unsigned ws, int mode) {
    // The size goes through the real setting function, which also derives shortIntegerMask and
    // shortIntegerSignBit and, when the word shrinks, masks stack registers. The mode is a plain
    // variable and is stored directly.
    fnSetWordSize((uint16_t)ws);
    shortIntegerMode = (uint8_t)mode;
  }

  // Tests preset the flags, often to the opposite of what they expect, so that a flag the kernel
  // writes can be told from one it leaves alone.
  static void setFlags(bool carry, bool overflow) {
    forceSystemFlag(FLAG_CARRY, carry);
    forceSystemFlag(FLAG_OVERFLOW, overflow);
  }

  static bool carry(void) {
    return getSystemFlag(FLAG_CARRY);
  }

  static bool overflow(void) {
    return getSystemFlag(FLAG_OVERFLOW);
  }

  static uint64_t shortIntegerIn(calcRegister_t regist) {
    // Returns the stored 64 bits without masking them to the word size, so bits left above the
    // word would show up. The register must already hold a short integer, since the type is not
    // checked here.
    return *REGISTER_SHORT_INTEGER_DATA(regist);
  }
};

// Sign and magnitude -------------------------------------------------------

TEST_F(ShortIntegers, WordsReadInTheFourSignModes) {
  struct {
    uint64_t word;
    int mode;
    uint64_t magnitude;
    int16_t sign;
  } const cases[] = {
    {0xFF, SIM_UNSIGN, 255, 0}, {0xFF, SIM_1COMPL, 0, 1}, {0xFF, SIM_2COMPL, 1, 1}, {0xFF, SIM_SIGNMT, 127, 1},
    {0x80, SIM_UNSIGN, 128, 0}, {0x80, SIM_1COMPL, 127, 1}, {0x80, SIM_2COMPL, 128, 1}, {0x80, SIM_SIGNMT, 0, 1},
    {0x7F, SIM_UNSIGN, 127, 0}, {0x7F, SIM_1COMPL, 127, 0}, {0x7F, SIM_2COMPL, 127, 0}, {0x7F, SIM_SIGNMT, 127, 0},
    {0x1FF, SIM_UNSIGN, 255, 0},  // bits above the word are dropped
  };
  for(const auto &c : cases) {
    configure(8, c.mode);
    // 7 is neither of the two legal signs, so the check on sign below fails if the kernel does not
    // write its output argument.
    int16_t sign = 7;
    EXPECT_EQ(Kavlo_extract_value(c.word, &sign), c.magnitude) << std::hex << c.word << " " << modeName(c.mode);
    EXPECT_EQ(sign, c.sign) << std::hex << c.word << " " << modeName(c.mode);
  }
}

TEST_F(ShortIntegers, BuiltWordsReadBackAsTheirValue) {
  for(unsigned ws : {1u, 8u, 63u, 64u}) {
    for(int mode = SIM_UNSIGN; mode <= SIM_SIGNMT; mode++) {
      configure(ws, mode);
      const uint64_t top = (uint64_t)1 << (ws - 1);
      for(uint64_t m : {(uint64_t)0, (uint64_t)1, top - 1, top}) {
        // In unsigned mode the sign argument has no effect, so the expected value is the masked
        // magnitude for both values of s.
        for(int16_t s : {0, 1}) {
          const uint64_t word = Kavlo_build_value(m, s);
          EXPECT_EQ(word & ~maskOf(ws), 0u);
          const int128_t expected = (mode == SIM_UNSIGN || s == 0) ? (int128_t)(m & maskOf(ws)) : -(int128_t)m;
          // A magnitude that does not fit the mode is only held to the mask check above. At 8 bits
          // in two's complement, m = 128 is skipped with s = 0, but with s = 1 it is -128 and must
          // read back.
          if(fits(expected, ws, mode)) {
            EXPECT_TRUE(valueOf(word, ws, mode) == expected) << "ws " << ws << " " << modeName(mode) << " m " << m << " s " << s;
          }
        }
      }
    }
  }
  // The two zeros of ones' complement and sign-and-magnitude.
  configure(8, SIM_1COMPL);
  // The loop above compares by value, where both zeros equal 0, so the exact bit pattern of a
  // negative zero needs its own check.
  EXPECT_EQ(Kavlo_build_value(0, 1), 0xFFu);
  configure(8, SIM_SIGNMT);
  EXPECT_EQ(Kavlo_build_value(0, 1), 0x80u);
}

// The four operators at word sizes 1, 8, 63 and 64 ---------------------------

enum op_t { ADD, SUB, MUL, CHS };
// The names must stay in the order of op_t, whose values index this table.
const char *opName(op_t op) {
  static const char *const names[] = {"+", "-", "*", "CHS"};
  return names[op];
}

// The binary kernels take the left operand first, so SUB is y - x. CHS works on x alone and
// ignores y, which the tables fill with 0.
uint64_t runOp(op_t op, uint64_t y, uint64_t x) {
  switch(op) {
    case ADD: return Kavlo_intAdd(y, x);
    case SUB: return Kavlo_intSubtract(y, x);
    case MUL: return Kavlo_intMultiply(y, x);
    default:  return Kavlo_intChs(x);
  }
}

// carry -1: the kernel leaves FLAG_CARRY as it was.
struct opCase_t {
  unsigned ws;
  int mode;
  op_t op;
  // Operands and result are raw bit patterns, not signed values, so the same number differs by
  // mode: -1 is 0xFF in 8-bit two's complement, 0xFE in ones' complement and 0x81 in sign and
  // magnitude.
  uint64_t y, x, result;
  int carry;
  bool overflow;
};

// In two's complement, carry and overflow are independent: 0xFF + 0x01 carries without overflow,
// 0x7F + 0x01 overflows without carry, and 0x80 + 0x80 does both. In unsigned addition and
// subtraction they go together. In ones' complement a carry out is added back at the bottom: 0xFE
// + 0x02 = 0x100 leaves 0x00, plus 1 gives 0x01. A borrow is taken off likewise: 0x00 - 0x01
// leaves 0xFF, minus 1 gives 0xFE.
const opCase_t handCases[] = {
  // ws 8, two's complement
  {8, SIM_2COMPL, ADD, 0x7F, 0x01, 0x80, 0, true},    // 127 + 1
  {8, SIM_2COMPL, ADD, 0xFF, 0x01, 0x00, 1, false},   // -1 + 1
  {8, SIM_2COMPL, ADD, 0xC0, 0xC0, 0x80, 1, false},   // -64 + -64 = -128 fits
  {8, SIM_2COMPL, ADD, 0x80, 0x80, 0x00, 1, true},    // -128 + -128
  {8, SIM_2COMPL, ADD, 0x80, 0x7F, 0xFF, 0, false},   // -128 + 127
  {8, SIM_2COMPL, SUB, 0x80, 0x01, 0x7F, 0, true},    // -128 - 1, no borrow
  {8, SIM_2COMPL, SUB, 0x00, 0x01, 0xFF, 1, false},   // 0 - 1
  {8, SIM_2COMPL, SUB, 0x7F, 0xFF, 0x80, 1, true},    // 127 - -1
  {8, SIM_2COMPL, SUB, 0xFF, 0x7F, 0x80, 0, false},   // -1 - 127 = -128 fits
  {8, SIM_2COMPL, MUL, 0xF8, 0x10, 0x80, -1, false},  // -8 * 16 = -128 fits
  {8, SIM_2COMPL, MUL, 0x10, 0xF8, 0x80, -1, false},  // 16 * -8
  {8, SIM_2COMPL, MUL, 0x10, 0x08, 0x00, -1, true},   // 16 * 8 = 128
  {8, SIM_2COMPL, MUL, 0x10, 0x20, 0x00, -1, true},   // 512: the low byte is 0, still overflow
  {8, SIM_2COMPL, MUL, 0xFF, 0xFF, 0x01, -1, false},  // -1 * -1
  {8, SIM_2COMPL, MUL, 0xF6, 0x0C, 0x88, -1, false},  // -10 * 12 = -120
  {8, SIM_2COMPL, CHS, 0, 0x80, 0x80, -1, true},      // -(-128)
  {8, SIM_2COMPL, CHS, 0, 0x01, 0xFF, -1, false},
  {8, SIM_2COMPL, CHS, 0, 0x00, 0x00, -1, false},
  // ws 8, unsigned
  {8, SIM_UNSIGN, ADD, 200, 100, 44, 1, true},
  {8, SIM_UNSIGN, ADD, 0x80, 0x7F, 0xFF, 0, false},
  {8, SIM_UNSIGN, ADD, 0xFF, 0x01, 0x00, 1, true},
  {8, SIM_UNSIGN, SUB, 5, 7, 254, 1, true},
  {8, SIM_UNSIGN, SUB, 7, 5, 2, 0, false},
  {8, SIM_UNSIGN, MUL, 15, 17, 255, -1, false},
  {8, SIM_UNSIGN, MUL, 16, 16, 0, -1, true},
  {8, SIM_UNSIGN, MUL, 0x80, 0x01, 0x80, -1, false},  // the top bit is no sign here
  {8, SIM_UNSIGN, CHS, 0, 5, 251, -1, true},
  {8, SIM_UNSIGN, CHS, 0, 0, 0, -1, true},
  // ws 8, ones' complement
  {8, SIM_1COMPL, ADD, 0xFE, 0x02, 0x01, 1, false},   // -1 + 2: end-around carry
  {8, SIM_1COMPL, ADD, 0x7F, 0x01, 0x80, 0, true},    // 127 + 1
  {8, SIM_1COMPL, ADD, 0xFF, 0xFF, 0xFF, 1, false},   // -0 + -0
  {8, SIM_1COMPL, ADD, 0x05, 0xFA, 0xFF, 0, false},   // 5 + -5 = -0
  {8, SIM_1COMPL, ADD, 0x81, 0x81, 0x03, 1, true},    // -126 + -126
  {8, SIM_1COMPL, SUB, 0x00, 0x01, 0xFE, 1, false},   // 0 - 1: end-around borrow
  {8, SIM_1COMPL, SUB, 0x05, 0xFF, 0x05, 1, false},   // 5 - -0
  {8, SIM_1COMPL, SUB, 0x7F, 0xFE, 0x80, 1, true},    // 127 - -1
  {8, SIM_1COMPL, MUL, 0xFE, 0x03, 0xFC, -1, false},  // -1 * 3
  {8, SIM_1COMPL, MUL, 0x00, 0xFE, 0xFF, -1, false},  // 0 * -1 = -0
  {8, SIM_1COMPL, MUL, 0x40, 0x02, 0x00, -1, true},   // 64 * 2
  {8, SIM_1COMPL, CHS, 0, 0x00, 0xFF, -1, false},
  {8, SIM_1COMPL, CHS, 0, 0xFF, 0x00, -1, false},
  {8, SIM_1COMPL, CHS, 0, 0x80, 0x7F, -1, false},
  // ws 8, sign and magnitude
  {8, SIM_SIGNMT, ADD, 0x05, 0x85, 0x00, 0, false},   // 5 + -5 = +0
  {8, SIM_SIGNMT, ADD, 0x83, 0x84, 0x87, 0, false},   // -3 + -4
  {8, SIM_SIGNMT, ADD, 0x83, 0x05, 0x02, 0, false},   // -3 + 5
  {8, SIM_SIGNMT, ADD, 0x03, 0x85, 0x82, 0, false},   // 3 + -5
  {8, SIM_SIGNMT, ADD, 0x7F, 0x01, 0x80, 1, true},    // 127 + 1: the carry is the overflow
  {8, SIM_SIGNMT, SUB, 0x03, 0x05, 0x82, 1, false},   // 3 - 5
  {8, SIM_SIGNMT, SUB, 0x85, 0x83, 0x82, 1, false},   // -5 - -3
  {8, SIM_SIGNMT, SUB, 0x83, 0x85, 0x02, 0, false},   // -3 - -5
  {8, SIM_SIGNMT, SUB, 0x7F, 0x81, 0x80, 0, true},    // 127 - -1
  {8, SIM_SIGNMT, MUL, 0x83, 0x83, 0x09, -1, false},  // -3 * -3
  {8, SIM_SIGNMT, MUL, 0x83, 0x05, 0x8F, -1, false},  // -3 * 5
  {8, SIM_SIGNMT, MUL, 0x40, 0x02, 0x00, -1, true},
  {8, SIM_SIGNMT, CHS, 0, 0x00, 0x80, -1, false},     // +0 to -0
  {8, SIM_SIGNMT, CHS, 0, 0x80, 0x00, -1, false},
  {8, SIM_SIGNMT, CHS, 0, 0x05, 0x85, -1, false},

  // ws 1: one bit, which is the sign bit in the signed modes
  {1, SIM_UNSIGN, ADD, 1, 1, 0, 1, true},
  {1, SIM_UNSIGN, ADD, 1, 0, 1, 0, false},
  {1, SIM_UNSIGN, SUB, 0, 1, 1, 1, true},
  {1, SIM_UNSIGN, MUL, 1, 1, 1, -1, false},
  {1, SIM_UNSIGN, CHS, 0, 1, 1, -1, true},
  {1, SIM_2COMPL, ADD, 1, 1, 0, 1, true},             // -1 + -1
  {1, SIM_2COMPL, ADD, 1, 0, 1, 0, false},
  {1, SIM_2COMPL, SUB, 0, 1, 1, 1, true},             // 0 - -1 = 1 does not fit
  {1, SIM_2COMPL, SUB, 1, 1, 0, 0, false},
  {1, SIM_2COMPL, MUL, 1, 1, 0, -1, true},            // -1 * -1 = 1 does not fit
  {1, SIM_2COMPL, MUL, 1, 0, 0, -1, false},
  {1, SIM_2COMPL, CHS, 0, 1, 1, -1, true},
  {1, SIM_2COMPL, CHS, 0, 0, 0, -1, false},
  {1, SIM_1COMPL, ADD, 1, 1, 1, 1, false},            // -0 + -0
  {1, SIM_1COMPL, ADD, 0, 1, 1, 0, false},
  {1, SIM_1COMPL, SUB, 0, 1, 0, 1, false},            // +0 - -0
  {1, SIM_1COMPL, MUL, 1, 0, 1, -1, false},           // -0 * +0 = -0
  {1, SIM_1COMPL, CHS, 0, 0, 1, -1, false},
  {1, SIM_1COMPL, CHS, 0, 1, 0, -1, false},
  {1, SIM_SIGNMT, ADD, 1, 1, 0, 0, false},
  {1, SIM_SIGNMT, SUB, 0, 1, 0, 0, false},
  {1, SIM_SIGNMT, MUL, 1, 0, 1, -1, false},
  {1, SIM_SIGNMT, CHS, 0, 0, 1, -1, false},
  {1, SIM_SIGNMT, CHS, 0, 1, 0, -1, false},

  // ws 64
  {64, SIM_2COMPL, ADD, TOP64 - 1, 1, TOP64, 0, true},
  {64, SIM_2COMPL, ADD, ALL, 1, 0, 1, false},
  {64, SIM_2COMPL, ADD, TOP64, TOP64, 0, 1, true},
  {64, SIM_2COMPL, SUB, TOP64, 1, TOP64 - 1, 0, true},
  {64, SIM_2COMPL, SUB, 0, TOP64, TOP64, 1, true},    // 0 - (-2^63)
  {64, SIM_2COMPL, MUL, (uint64_t)1 << 62, 2, 0, -1, true},
  {64, SIM_2COMPL, MUL, 0xC000000000000000u, 2, TOP64, -1, false},  // -2^62 * 2
  {64, SIM_2COMPL, MUL, ALL, ALL, 1, -1, false},
  {64, SIM_2COMPL, MUL, (uint64_t)1 << 32, (uint64_t)1 << 32, 0, -1, true},  // 2^64 wraps to 0
  {64, SIM_2COMPL, CHS, 0, TOP64, TOP64, -1, true},
  {64, SIM_2COMPL, CHS, 0, 1, ALL, -1, false},
  {64, SIM_UNSIGN, ADD, ALL, 1, 0, 1, true},
  {64, SIM_UNSIGN, ADD, TOP64, TOP64 - 1, ALL, 0, false},
  {64, SIM_UNSIGN, SUB, 0, 1, ALL, 1, true},
  {64, SIM_UNSIGN, MUL, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFE00000001u, -1, false},
  {64, SIM_UNSIGN, MUL, (uint64_t)1 << 32, (uint64_t)1 << 32, 0, -1, true},
  {64, SIM_UNSIGN, MUL, TOP64, 1, TOP64, -1, false},
  {64, SIM_UNSIGN, CHS, 0, 1, ALL, -1, true},
  {64, SIM_1COMPL, ADD, ALL - 1, 2, 1, 1, false},     // -1 + 2
  {64, SIM_1COMPL, ADD, TOP64 - 1, 1, TOP64, 0, true},
  {64, SIM_1COMPL, ADD, ALL, ALL, ALL, 1, false},     // -0 + -0
  {64, SIM_1COMPL, SUB, 0, 1, ALL - 1, 1, false},
  {64, SIM_1COMPL, MUL, ALL - 1, ALL - 1, 1, -1, false},  // -1 * -1
  {64, SIM_1COMPL, CHS, 0, 0, ALL, -1, false},
  {64, SIM_SIGNMT, ADD, TOP64 - 1, TOP64 - 1, TOP64 | 2, 1, true},
  {64, SIM_SIGNMT, ADD, TOP64 | 5, 5, 0, 0, false},
  {64, SIM_SIGNMT, SUB, 3, 5, TOP64 | 2, 1, false},
  {64, SIM_SIGNMT, MUL, TOP64 | 3, 3, TOP64 | 9, -1, false},
  {64, SIM_SIGNMT, CHS, 0, 0, TOP64, -1, false},

  // ws 63
  {63, SIM_2COMPL, ADD, TOP63 - 1, 1, TOP63, 0, true},
  {63, SIM_2COMPL, ADD, ALL >> 1, 1, 0, 1, false},    // -1 + 1
  {63, SIM_2COMPL, SUB, TOP63, 1, TOP63 - 1, 0, true},
  {63, SIM_2COMPL, MUL, 0x6000000000000000u, 2, TOP63, -1, false},  // -2^61 * 2 = -2^62
  {63, SIM_2COMPL, MUL, (uint64_t)1 << 61, 2, 0, -1, true},
  {63, SIM_2COMPL, CHS, 0, TOP63, TOP63, -1, true},
  {63, SIM_UNSIGN, ADD, ALL >> 1, 1, 0, 1, true},
  {63, SIM_UNSIGN, SUB, 1, 2, ALL >> 1, 1, true},
  {63, SIM_UNSIGN, MUL, (uint64_t)1 << 31, (uint64_t)1 << 31, TOP63, -1, false},
  {63, SIM_UNSIGN, MUL, (uint64_t)1 << 31, (uint64_t)1 << 32, 0, -1, true},
  {63, SIM_UNSIGN, CHS, 0, 1, ALL >> 1, -1, true},
  {63, SIM_1COMPL, ADD, (ALL >> 1) - 1, 2, 1, 1, false},
  {63, SIM_1COMPL, ADD, TOP63 - 1, 1, TOP63, 0, true},
  {63, SIM_1COMPL, SUB, 0, 1, (ALL >> 1) - 1, 1, false},
  {63, SIM_1COMPL, CHS, 0, 0, ALL >> 1, -1, false},
  {63, SIM_SIGNMT, ADD, TOP63 - 1, 1, TOP63, 1, true},
  {63, SIM_SIGNMT, SUB, 3, 5, TOP63 | 2, 1, false},
  {63, SIM_SIGNMT, MUL, TOP63 | 7, TOP63 | 6, 42, -1, false},
  {63, SIM_SIGNMT, CHS, 0, 5, TOP63 | 5, -1, false},
};

TEST_F(ShortIntegers, OperatorsTableOfCarriesAndOverflows) {
  for(const opCase_t &c : handCases) {
    configure(c.ws, c.mode);
    // Each row runs from all four combinations of starting flags, so its result and flags are
    // shown not to depend on what an earlier operation left behind.
    for(bool carryBefore : {false, true}) {
      for(bool overflowBefore : {false, true}) {
        setFlags(carryBefore, overflowBefore);
        // Reset before each run because a change of sign that overflows reports itself here, and
        // the message of an earlier run would otherwise be taken for this one.
        temporaryInformation = TI_NO_INFO;
        const uint64_t result = runOp(c.op, c.y, c.x);
        SCOPED_TRACE(testing::Message() << "ws " << c.ws << " " << modeName(c.mode) << " " << std::hex << c.y << " " << opName(c.op) << " " << c.x
                                        << " carry before " << carryBefore << " overflow before " << overflowBefore);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(overflow(), c.overflow);
        // A negative entry in the table expects the carry to equal its value before the call,
        // whichever that was; otherwise it must be exactly 0 or 1.
        EXPECT_EQ(carry(), c.carry < 0 ? carryBefore : c.carry == 1);
        if(c.op == CHS) {
          EXPECT_EQ(temporaryInformation, c.overflow ? TI_DATA_NEG_OVRFL : TI_NO_INFO);
        }
      }
    }
  }
}

// Every pair of words at word sizes 1 and 8, and many pairs with the
// boundary values at 63 and 64 bits, against the reference model: the
// overflow flag says exactly whether the mathematical result fits, a
// result that fits reads back as that result, and in unsigned and two's
// complement mode a sum or difference keeps the low bits of the exact one.
class ShortIntegerModel : public ShortIntegers {
protected:
  typedef unsigned __int128 uint128_t;

  // Runs one kernel call and compares result, overflow and carry with the model. The operands must
  // already lie within the mask, and configure must have been called with the same ws and mode,
  // since those arguments only steer the model. A failing ASSERT returns from this function alone,
  // so the loops that call it test HasFatalFailure to stop.
  static void check(unsigned ws, int mode, op_t op, uint64_t y, uint64_t x) {
    const uint64_t mask = maskOf(ws);
    const int128_t yv = valueOf(y, ws, mode);
    const int128_t xv = valueOf(x, ws, mode);
    int128_t exact = 0;
    switch(op) {
      case ADD: exact = yv + xv; break;
      case SUB: exact = yv - xv; break;
      case CHS: exact = -xv; break;
      case MUL: {
        // The product of two 64-bit magnitudes may not fit 127 bits: one
        // beyond 2^65 stands as +-2^65, out of every range.
        const uint128_t magnitude = (uint128_t)(yv < 0 ? -yv : yv) * (uint128_t)(xv < 0 ? -xv : xv);
        // The product is formed from magnitudes and its sign put back afterwards. A negative zero
        // counts as non-negative here, which does no harm because the product is then 0 either
        // way.
        const bool negative = (yv < 0) != (xv < 0);
        // The unsigned product of two magnitudes below 2^64 stays below 2^128, but converting it
        // to the signed type could lose it. Capping at 2^65 keeps the overflow verdict, as the
        // largest value that fits any mode is 2^64 - 1.
        const int128_t limited = magnitude > ((uint128_t)1 << 65) ? (int128_t)1 << 65 : (int128_t)magnitude;
        exact = negative ? -limited : limited;
        break;
      }
    }
    // Taking the starting carry from the low bits of the operands makes both values occur across
    // the pairs without a further loop: y = 3, x = 2 starts with it set, y = 3, x = 1 with it
    // clear.
    const bool carryBefore = ((y ^ x) & 1) != 0;
    setFlags(carryBefore, false);
    const uint64_t result = runOp(op, y, x);
    SCOPED_TRACE(testing::Message() << "ws " << ws << " " << modeName(mode) << " " << std::hex << y << " " << opName(op) << " " << x);

    // Checked first, because valueOf masks its argument and would hide stray bits above the word.
    ASSERT_EQ(result & ~mask, 0u);
    // Changing the sign in unsigned mode is expected to raise overflow for every operand, even for
    // 0, whose result 0 would fit.
    const bool expectedOverflow = mode == SIM_UNSIGN && op == CHS ? true : !fits(exact, ws, mode);
    ASSERT_EQ(overflow(), expectedOverflow);
    if(fits(exact, ws, mode)) {
      // Comparing values accepts either zero in the two modes that have a negative one; the
      // hand-worked table pins down which bit pattern is returned.
      ASSERT_TRUE(valueOf(result, ws, mode) == exact);
    }
    if((mode == SIM_UNSIGN || mode == SIM_2COMPL) && (op == ADD || op == SUB || op == CHS)) {
      // Converting to uint64_t reduces modulo 2^64 and the mask then to the word: at 8 bits 5 - 7
      // = -2 becomes 0xFE, and 127 + 1 = 128 becomes 0x80. MUL is left out because a capped
      // product no longer has the low bits of the true one.
      ASSERT_EQ(result, (uint64_t)exact & mask);
    }

    // The carry: out of the word, a borrow, or unchanged.
    const uint128_t sumOfWords = (uint128_t)y + x;
    const int16_t ys = isNegativeWord(y, ws, mode), xs = isNegativeWord(x, ws, mode);
    const uint128_t ym = (uint128_t)(yv < 0 ? -yv : yv), xm = (uint128_t)(xv < 0 ? -xv : xv);
    // MUL and CHS match neither branch below, so for them the carry must come back as it was set.
    bool expectedCarry = carryBefore;
    if(op == ADD) {
      expectedCarry = mode == SIM_SIGNMT ? expectedOverflow : sumOfWords > mask;
    }
    else if(op == SUB) {
      // In sign and magnitude a borrow arises only between equal signs, when the magnitude taken
      // away is the larger one. For 3 - 5 that is 3 < 5; for -5 - -3 the magnitudes are subtracted
      // as 3 - 5, so it borrows too, while -3 - -5 does not. Signs come from the bit, so 0x85 -
      // 0x80, which is -5 - -0, also borrows. The other modes compare the raw words: 0x7F - 0xFF
      // borrows.
      expectedCarry = mode == SIM_SIGNMT ? ((ys == 0 && xs == 0 && ym < xm) || (ys == 1 && xs == 1 && xm < ym)) : y < x;
    }
    ASSERT_EQ(carry(), expectedCarry);
  }
};

TEST_F(ShortIntegerModel, EveryPairAtWordSizes1And8) {
  for(unsigned ws : {1u, 8u}) {
    for(int mode = SIM_UNSIGN; mode <= SIM_SIGNMT; mode++) {
      configure(ws, mode);
      for(uint64_t y = 0; y <= maskOf(ws); y++) {
        for(uint64_t x = 0; x <= maskOf(ws); x++) {
          for(op_t op : {ADD, SUB, MUL}) {
            check(ws, mode, op, y, x);
            // Leaves at the first mismatch; without this a single fault could print a failure for
            // each of the 65536 pairs at word size 8.
            if(HasFatalFailure()) {
              return;
            }
          }
        }
        // CHS has one operand, so it runs once for each y and outside the x loop, with y passed in
        // the place of x.
        check(ws, mode, CHS, 0, y);
        if(HasFatalFailure()) {
          return;
        }
      }
    }
  }
}

TEST_F(ShortIntegerModel, BoundaryAndRandomPairsAtWordSizes63And64) {
  // The fixed seed gives the same words on each run, so a failing pair can be reproduced.
  std::mt19937_64 random(20261221);
  for(unsigned ws : {63u, 64u}) {
    const uint64_t mask = maskOf(ws);
    const uint64_t top = (uint64_t)1 << (ws - 1);
    // The values crowd the places where behaviour changes: zero, the sign bit, the full mask, and
    // the 32-bit halves where a product starts to need more than one word.
    std::vector<uint64_t> words = {0, 1, 2, 3, top - 2, top - 1, top, top + 1, top + 2, mask - 1, mask, (uint64_t)1 << 31, (uint64_t)1 << 32, 0xFFFFFFFFu, mask - 0xFFFFFFFFu};
    for(int i = 0; i < 40; i++) {
      words.push_back(random() & mask);
      // Evenly drawn words are nearly always large, and their products overflow. Shifting by 0 to
      // 63 bits spreads the lengths, so that products that fit are tested too. With the 15 fixed
      // words this makes 95 words and 9025 pairs per mode.
      words.push_back((random() >> (random() % 64)) & mask);
    }
    for(int mode = SIM_UNSIGN; mode <= SIM_SIGNMT; mode++) {
      configure(ws, mode);
      for(uint64_t y : words) {
        for(uint64_t x : words) {
          for(op_t op : {ADD, SUB, MUL}) {
            check(ws, mode, op, y, x);
            if(HasFatalFailure()) {
              return;
            }
          }
        }
        check(ws, mode, CHS, 0, y);
        if(HasFatalFailure()) {
          return;
        }
      }
    }
  }
}

// Division, absolute value, gcd and lcm ---------------------------------------

TEST_F(ShortIntegers, DivisionTruncatesAndFlagsDroppedRemainders) {
  // The carry reports a remainder that was dropped: 7 / 2 gives 3 with carry, 6 / 3 gives 2
  // without. The first row is the exception: -128 / -1 leaves no remainder, but 128 does not fit,
  // the word stays 0x80 and both flags are expected.
  struct {
    int mode;
    uint64_t y, x, result;
    bool carry, overflow;
  } const cases[] = {
    {SIM_2COMPL, 0x80, 0xFF, 0x80, true, true},    // -128 / -1
    {SIM_2COMPL, 7, 2, 3, true, false},
    {SIM_2COMPL, 6, 3, 2, false, false},
    {SIM_2COMPL, 0xF9, 2, 0xFD, true, false},      // -7 / 2 = -3
    {SIM_2COMPL, 0xF9, 0xF9, 1, false, false},
    {SIM_UNSIGN, 0xFF, 0x10, 0x0F, true, false},
    {SIM_UNSIGN, 0xF0, 0x01, 0xF0, false, false},  // the top bit is no sign here
    {SIM_1COMPL, 0xF8, 2, 0xFC, true, false},      // -7 / 2 = -3
    {SIM_SIGNMT, 0x87, 0x02, 0x83, true, false},   // -7 / 2 = -3
  };
  for(const auto &c : cases) {
    configure(8, c.mode);
    // Overflow starts set, so the rows that expect false show that the kernel clears it; the carry
    // starts clear, so the rows that expect true show that it is set.
    setFlags(false, true);
    EXPECT_EQ(Kavlo_intDivide(c.y, c.x), c.result) << modeName(c.mode) << " " << std::hex << c.y << " / " << c.x;
    EXPECT_EQ(carry(), c.carry) << modeName(c.mode) << " " << std::hex << c.y << " / " << c.x;
    EXPECT_EQ(overflow(), c.overflow) << modeName(c.mode) << " " << std::hex << c.y << " / " << c.x;
  }
  // A zero divisor (callers refuse it first) neither traps nor changes a flag.
  setFlags(true, true);
  EXPECT_EQ(Kavlo_intDivide(5, 0), 0u);
  EXPECT_TRUE(carry());
  EXPECT_TRUE(overflow());
}

TEST_F(ShortIntegers, AbsoluteValueOfTheMostNegativeWordOverflows) {
  configure(8, SIM_2COMPL);
  setFlags(true, false);
  // The magnitude 128 does not fit 8-bit two's complement, so the word comes back unchanged with
  // overflow raised. The next call, on -5, has to clear overflow again, while the carry set at the
  // start survives both calls.
  EXPECT_EQ(Kavlo_intAbs(0x80), 0x80u);
  EXPECT_TRUE(overflow());
  EXPECT_EQ(Kavlo_intAbs(0xFB), 5u);
  EXPECT_FALSE(overflow());
  EXPECT_TRUE(carry());
  configure(8, SIM_SIGNMT);
  EXPECT_EQ(Kavlo_intAbs(0x80), 0u);  // -0 becomes +0
}

TEST_F(ShortIntegers, GcdAndLcmOfMagnitudes) {
  configure(8, SIM_2COMPL);
  setFlags(true, true);
  // The three gcd calls share one flag setting, and the checks after them show that none of them
  // touched carry or overflow. Signed operands count by magnitude, and a zero operand yields the
  // magnitude of the other.
  EXPECT_EQ(Kavlo_intGCD(0, 0), 0u);
  EXPECT_EQ(Kavlo_intGCD(0xF4, 18), 6u);  // gcd(-12, 18)
  EXPECT_EQ(Kavlo_intGCD(0, 0xFB), 5u);
  EXPECT_TRUE(carry());
  EXPECT_TRUE(overflow());
  EXPECT_EQ(Kavlo_intLCM(0, 5), 0u);
  EXPECT_TRUE(overflow());  // untouched
  EXPECT_EQ(Kavlo_intLCM(4, 0xFA), 12u);  // lcm(4, -6)
  EXPECT_FALSE(overflow());
  configure(8, SIM_UNSIGN);
  // 16 and 17 share no factor, so the exact lcm is 272, beyond 255; the low byte, 16, is returned
  // and overflow is set.
  EXPECT_EQ(Kavlo_intLCM(16, 17), 272u & 0xFF);
  EXPECT_TRUE(overflow());
  EXPECT_EQ(Kavlo_int_gcd(0, 7), 7u);
  EXPECT_EQ(Kavlo_int_gcd(7, 0), 7u);
}

TEST_F(ShortIntegers, ModularProductAndPowerOnFullWords) {
  // The product is 2^126. Modulo 2^64 - 1, 2^64 counts as 1, so 2^126 reduces to 2^62; the same
  // rule makes 2^64 equal to 1 in the expmod check below. A product cut to 64 bits would be 0
  // here.
  EXPECT_EQ(Kavlo_mulmod(TOP64, TOP64, ALL), (uint64_t)1 << 62);
  EXPECT_EQ(Kavlo_mulmod(ALL, ALL, 1000000007u), 114944269u);
  EXPECT_EQ(Kavlo_expmod(2, 64, ALL), 1u);
  EXPECT_EQ(Kavlo_expmod(2, 10, 1000), 24u);
  // Modulo 1 everything is 0, even a zeroth power, so the starting value 1 of a power loop must be
  // reduced as well. With modulus 7 the zeroth power is 1.
  EXPECT_EQ(Kavlo_expmod(12345, 0, 1), 0u);
  EXPECT_EQ(Kavlo_expmod(3, 0, 7), 1u);
  EXPECT_EQ(Kavlo_expmod(ALL, ALL, 1000000007u), 254368884u);
  EXPECT_EQ(Kavlo_mulmod(5, 7, 0), 0u);
}

// Square root -----------------------------------------------------------------

uint64_t referenceSquareRoot(uint64_t v) {
  // Bisection that keeps low * low <= v and the root no larger than high. The upper limit 2^32 - 1
  // is the root of the largest 64-bit word.
  uint64_t low = 0, high = 0xFFFFFFFFu;
  while(low < high) {
    // Rounded up so that low = middle always moves on. With low 2 and high 3, rounding down would
    // pick 2 again and the loop would not end.
    const uint64_t middle = low + (high - low + 1) / 2;
    if((unsigned __int128)middle * middle <= v) {
      low = middle;
    }
    else {
      high = middle - 1;
    }
  }
  return low;
}

TEST_F(ShortIntegers, SquareRootOfTheLargestWordDoesNotWrap) {
  configure(64, SIM_UNSIGN);
  setFlags(false, false);
  // The exact root lies just below 2^32. Rounding up to 2^32 would be wrong, and the square of
  // that is 2^64, which wraps to 0 in 64 bits.
  EXPECT_EQ(Kavlo_intSqrt(ALL), 0xFFFFFFFFu);
  EXPECT_TRUE(carry());
}

TEST_F(ShortIntegers, SquareRootTable) {
  configure(64, SIM_UNSIGN);
  struct {
    uint64_t x, root;
    bool inexact;
  } const cases[] = {
    {1, 1, false}, {2, 1, true}, {3, 1, true}, {4, 2, false}, {8, 2, true}, {9, 3, false},
    {0xFFFFFFFE00000001u, 0xFFFFFFFFu, false},  // (2^32 - 1)^2
    {0xFFFFFFFE00000000u, 0xFFFFFFFEu, true},
    {0xFFFFFFFE00000002u, 0xFFFFFFFFu, true},
    {TOP64, 0xB504F333u, true},
    {ALL - 1, 0xFFFFFFFFu, true},
  };
  for(const auto &c : cases) {
    // The carry starts as the opposite of the expected value, so each row shows that the kernel
    // writes it, both setting and clearing.
    setFlags(!c.inexact, false);
    EXPECT_EQ(Kavlo_intSqrt(c.x), c.root) << std::hex << c.x;
    EXPECT_EQ(carry(), c.inexact) << std::hex << c.x;
  }
  // 0 leaves the carry alone.
  for(bool before : {false, true}) {
    setFlags(before, false);
    EXPECT_EQ(Kavlo_intSqrt(0), 0u);
    EXPECT_EQ(carry(), before);
  }
}

TEST_F(ShortIntegers, SquareRootAgainstAReferenceAroundSquares) {
  configure(64, SIM_UNSIGN);
  std::mt19937_64 random(7);
  std::vector<uint64_t> values;
  for(uint64_t v = 1; v < 5000; v++) {
    values.push_back(v);
  }
  for(int i = 0; i < 2000; i++) {
    // Held to 32 bits so that k * k fits 64 bits; the largest square is 2^64 - 2^33 + 1, which
    // leaves room for the + 1 below.
    const uint64_t k = (random() >> (random() % 33)) & 0xFFFFFFFFu;
    const uint64_t square = k * k;
    values.push_back(square);
    values.push_back(square - 1);
    values.push_back(square + 1);
    values.push_back(random());
  }
  for(uint64_t v : values) {
    // Zero can come from k = 0 and is skipped because it leaves the carry as it was, whereas the
    // check below expects a carry written for each value. For k = 0, square - 1 wraps to the
    // largest word, which is a valid input.
    if(v == 0) {
      continue;
    }
    const uint64_t root = referenceSquareRoot(v);
    ASSERT_EQ(Kavlo_intSqrt(v), root) << v;
    ASSERT_EQ(carry(), root * root != v) << v;
  }
}

TEST_F(ShortIntegers, SquareRootOfANegativeWordIsADomainError) {
  configure(8, SIM_2COMPL);
  // 0xFC is -4 in 8-bit two's complement. The kernel reports the error through lastErrorCode and
  // returns 0, so the returned word alone does not tell a failure from the root of 0.
  EXPECT_EQ(Kavlo_intSqrt(0xFC), 0u);
  EXPECT_EQ(lastErrorCode, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);
}

// Powers and logarithms ----------------------------------------------------

TEST_F(ShortIntegers, PowersOfTwoTenAndAnyBase) {
  struct {
    unsigned ws;
    int mode;
    // The base column is used only by kind 0 and is 0 in the other rows. All operands are raw
    // words, so an exponent of 0xFF means -1 in two's complement.
    int kind;  // 2: 2^x, 10: 10^x, 0: y^x
    uint64_t base, x, result;
    bool carry, overflow;
  } const cases[] = {
    {8, SIM_2COMPL, 2, 0, 6, 64, false, false},
    {8, SIM_2COMPL, 2, 0, 7, 0, true, true},
    {8, SIM_2COMPL, 2, 0, 8, 0, false, true},
    {8, SIM_2COMPL, 2, 0, 0xFF, 0, true, false},  // 2^-1
    {8, SIM_2COMPL, 2, 0, 0xFE, 0, false, false}, // 2^-2
    {8, SIM_UNSIGN, 2, 0, 7, 128, false, false},
    {8, SIM_UNSIGN, 2, 0, 8, 0, true, true},
    {64, SIM_UNSIGN, 2, 0, 63, TOP64, false, false},
    {4, SIM_2COMPL, 10, 0, 1, 0xA, false, true},
    {4, SIM_UNSIGN, 10, 0, 1, 10, false, false},
    {8, SIM_UNSIGN, 10, 0, 2, 100, false, false},
    {8, SIM_UNSIGN, 10, 0, 3, 1000 & 0xFF, false, true},
    {8, SIM_2COMPL, 10, 0, 0, 1, false, false},
    {64, SIM_UNSIGN, 10, 0, 19, 10000000000000000000u, false, false},
    {64, SIM_UNSIGN, 10, 0, 20, 7766279631452241920u, false, true},  // 10^20 mod 2^64
    {8, SIM_UNSIGN, 0, 3, 4, 81, false, false},
    {8, SIM_UNSIGN, 0, 3, 6, 729 & 0xFF, false, true},
    {8, SIM_2COMPL, 0, 0xFE, 3, 0xF8, false, false},  // (-2)^3
    {8, SIM_2COMPL, 0, 0xFE, 2, 4, false, false},
    {8, SIM_2COMPL, 0, 5, 0, 1, false, false},
    {8, SIM_2COMPL, 0, 0, 5, 0, false, false},
    {8, SIM_UNSIGN, 0, 2, 9, 0, false, true},
    {8, SIM_UNSIGN, 0, 16, 1, 16, false, false},  // 16^2 would overflow, but is never used
  };
  for(const auto &c : cases) {
    configure(c.ws, c.mode);
    // Both flags start opposite to the expected ones, so every row requires the kernel to write
    // carry and overflow.
    setFlags(!c.carry, !c.overflow);
    uint64_t result;
    if(c.kind == 2) {
      result = Kavlo_int2pow(c.x);
    }
    else if(c.kind == 10) {
      result = Kavlo_int10pow(c.x);
    }
    else {
      result = Kavlo_intPower(c.base, c.x);
    }
    SCOPED_TRACE(testing::Message() << "ws " << c.ws << " " << modeName(c.mode) << " kind " << c.kind << " base " << c.base << " x " << std::hex << c.x);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(carry(), c.carry);
    EXPECT_EQ(overflow(), c.overflow);
  }
}

// Unlike 2^-1 in the table above, where overflow starts set and must end clear, 10^-1 sets the
// carry for the lost fraction and leaves overflow in either state.
TEST_F(ShortIntegers, TenToANegativePowerLeavesTheOverflowFlag) {
  configure(8, SIM_2COMPL);
  for(bool before : {false, true}) {
    setFlags(false, before);
    EXPECT_EQ(Kavlo_int10pow(0xFF), 0u);  // 10^-1
    EXPECT_TRUE(carry());
    EXPECT_EQ(overflow(), before);
  }
}

TEST_F(ShortIntegers, ZeroToTheZeroIsADomainError) {
  configure(8, SIM_2COMPL);
  setFlags(false, false);
  // Only a zero base with a zero exponent is refused: the table above expects 5^0 = 1 and 0^5 = 0.
  // The error comes with the result 0 and a raised overflow flag.
  EXPECT_EQ(Kavlo_intPower(0, 0), 0u);
  EXPECT_EQ(lastErrorCode, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);
  EXPECT_TRUE(overflow());
}

TEST_F(ShortIntegers, Logarithms) {
  // At 16 bits in two's complement 0x7FFF is the largest positive word and 0xFFFF is -1, which the
  // last loop uses as a refused argument along with 0.
  configure(16, SIM_2COMPL);
  struct {
    bool ten;
    uint64_t x, result;
    bool carry;
  } const cases[] = {
    {false, 1, 0, false}, {false, 8, 3, false}, {false, 9, 3, true}, {false, 0x7FFF, 14, true},
    {true, 1, 0, false}, {true, 1000, 3, false}, {true, 1001, 3, true}, {true, 999, 2, true}, {true, 9, 0, true}, {true, 10, 1, false},
  };
  // Results are rounded down, and the carry says that something was lost: log10 of 999 is 2 with
  // carry, of 1000 exactly 3 without. The carry starts inverted, so it has to be written.
  for(const auto &c : cases) {
    setFlags(!c.carry, false);
    EXPECT_EQ(c.ten ? Kavlo_intLog10(c.x) : Kavlo_intLog2(c.x), c.result) << c.ten << " " << c.x;
    EXPECT_EQ(carry(), c.carry) << c.ten << " " << c.x;
  }
  for(uint64_t bad : {(uint64_t)0, (uint64_t)0xFFFF}) {
    lastErrorCode = ERROR_NONE;
    EXPECT_EQ(Kavlo_intLog2(bad), 0u);
    EXPECT_EQ(lastErrorCode, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);
    // Cleared again between the two calls, since the error from Kavlo_intLog2 would otherwise
    // satisfy the check on Kavlo_intLog10.
    lastErrorCode = ERROR_NONE;
    EXPECT_EQ(Kavlo_intLog10(bad), 0u);
    EXPECT_EQ(lastErrorCode, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);
  }
}

TEST_F(ShortIntegers, AnUnknownSignModeOpensTheBugScreen) {
  configure(8, SIM_2COMPL);
  // Stored directly because no setting offers this value. It must not reach modeName, whose table
  // has only four entries.
  shortIntegerMode = 7;
  setFlags(false, false);
  // The call is expected to return 0, open the bug screen once and leave the cleared overflow flag
  // alone.
  EXPECT_EQ(Kavlo_calc_overflow(0x7F, 0x7F, 0), 0);
  EXPECT_EQ(bugScreenCount, 1);
  EXPECT_FALSE(overflow());
  // Puts a valid mode back so that the bad one does not stay in force once the checks are done.
  shortIntegerMode = SIM_2COMPL;
}

// Word size --------------------------------------------------------------------

TEST_F(ShortIntegers, ShrinkingTheWordMasksTheStackAndLastX) {
  configure(64, SIM_2COMPL);
  for(calcRegister_t r : std::vector<calcRegister_t>{REGISTER_X, REGISTER_Y, REGISTER_T, REGISTER_D, REGISTER_L, 0}) {
    setShortIntegerWord(r, 0x123456789ABCDEF0u, 16);
  }
  // A real between short integers shows that shrinking masks only short integers and passes over
  // other data types on the stack.
  setReal(REGISTER_Z, "5");
  // Called for its effect: asking about a change also uses it up. Without this, a mark left by the
  // setup could satisfy the check after fnSetWordSize(8).
  didSystemFlagChange(SETTING_SINT_WS);

  fnSetWordSize(8);
  EXPECT_EQ(shortIntegerWordSize, 8);
  EXPECT_EQ(shortIntegerMask, 0xFFu);
  EXPECT_EQ(shortIntegerSignBit, 0x80u);
  EXPECT_TRUE(didSystemFlagChange(SETTING_SINT_WS));
  for(calcRegister_t r : {REGISTER_X, REGISTER_Y, REGISTER_T, REGISTER_L}) {
    EXPECT_EQ(shortIntegerIn(r), 0xF0u) << r;
  }
  EXPECT_EQ(shortIntegerIn(REGISTER_D), 0x123456789ABCDEF0u);  // four-level stack: D is no stack register
  EXPECT_EQ(shortIntegerIn(0), 0x123456789ABCDEF0u);
  EXPECT_EQ(text(REGISTER_Z), "5");

  // Growing the word changes no register; the same size marks nothing.
  setShortIntegerWord(REGISTER_X, 0xF0, 16);
  fnSetWordSize(16);
  EXPECT_EQ(shortIntegerIn(REGISTER_X), 0xF0u);
  // Uses up the mark left by the change to 16, so that the next answer concerns only the repeated
  // setting of the same size.
  didSystemFlagChange(SETTING_SINT_WS);
  fnSetWordSize(16);
  EXPECT_FALSE(didSystemFlagChange(SETTING_SINT_WS));

  // The eight-level stack masks A to D too.
  _setSystemFlag(FLAG_SSIZE8);
  setShortIntegerWord(REGISTER_D, 0x1234, 16);
  // Going from 16 bits to 4 keeps only the lowest hex digit of 0x1234. Register D changes this
  // time because the stack size flag set above makes it part of the stack.
  fnSetWordSize(4);
  EXPECT_EQ(shortIntegerIn(REGISTER_D), 0x4u);

  // A size of 0 selects the full 64 bits, and mask and sign bit must follow it.
  fnSetWordSize(0);
  EXPECT_EQ(shortIntegerWordSize, 64);
  EXPECT_EQ(shortIntegerMask, ALL);
  EXPECT_EQ(shortIntegerSignBit, TOP64);
  // With a single bit, that bit is both the whole word and the sign bit, so mask and sign bit are
  // both 1.
  fnSetWordSize(1);
  EXPECT_EQ(shortIntegerMask, 1u);
  EXPECT_EQ(shortIntegerSignBit, 1u);
}

// ->INT --------------------------------------------------------------------------

TEST_F(ShortIntegers, ChangeBaseOfARealTruncates) {
  configure(64, SIM_2COMPL);
  setReal(REGISTER_X, "255.9");
  fnChangeBase(16);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtShortInteger);
  EXPECT_EQ(getRegisterTag(REGISTER_X), 16u);
  EXPECT_EQ(shortIntegerIn(REGISTER_X), 255u);
  EXPECT_EQ(lastIntegerBase, 16u);
}

TEST_F(ShortIntegers, ChangeBaseOfNegativeValuesInEverySignMode) {
  // Indexed by the sign mode, so the order must match the SIM_ constants. In unsigned mode the
  // negative number wraps to 256 - 5 = 0xFB, the same word as in two's complement.
  const uint64_t expected[] = {0xFB, 0xFA, 0xFB, 0x85};  // -5 in UNSIGN, 1COMPL, 2COMPL, SIGNMT
  for(int mode = SIM_UNSIGN; mode <= SIM_SIGNMT; mode++) {
    configure(8, mode);
    // The fraction is cut towards zero: -5.7 becomes -5, where rounding down or to nearest would
    // give -6 and other words in all four modes.
    setReal(REGISTER_X, "-5.7");
    fnChangeBase(2);
    ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtShortInteger) << modeName(mode);
    EXPECT_EQ(shortIntegerIn(REGISTER_X), expected[mode]) << modeName(mode);
    EXPECT_EQ(getRegisterTag(REGISTER_X), 2u);
  }
}

TEST_F(ShortIntegers, ChangeBaseOfIntegersAndComplexNumbers) {
  configure(8, SIM_2COMPL);
  longInteger_t n;
  // Initialised once here and reused for the second number below, so it takes a single mpz_clear
  // after its last conversion into X.
  mpz_init_set_ui(n, 300);
  convertLongIntegerToLongIntegerRegister(n, REGISTER_X);
  fnChangeBase(10);
  EXPECT_EQ(shortIntegerIn(REGISTER_X), 44u);  // the low bits of 300

  mpz_set_ui(n, 0);
  // 2^64 is one more than a 64-bit unsigned argument can carry, so the number is built by setting
  // bit 64 on a zero.
  mpz_setbit(n, 64);
  mpz_add_ui(n, n, 1);
  mpz_neg(n, n);  // -(2^64 + 1): its low 64 bits are 1
  convertLongIntegerToLongIntegerRegister(n, REGISTER_X);
  mpz_clear(n);
  fnChangeBase(10);
  // The low bits of the magnitude are 1 and the sign still counts, so the word is -1, 0xFF at 8
  // bits.
  EXPECT_EQ(shortIntegerIn(REGISTER_X), 0xFFu);

  // X is already a short integer here, so changing the base keeps its bits and only replaces the
  // tag.
  setShortIntegerWord(REGISTER_X, 0x85, 16);
  fnChangeBase(8);
  EXPECT_EQ(shortIntegerIn(REGISTER_X), 0x85u);
  EXPECT_EQ(getRegisterTag(REGISTER_X), 8u);

  reallocateRegister(REGISTER_X, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
  stringToReal34(REGISTER_REAL34_DATA(REGISTER_X), "3", &ctxtReal34);
  // The imaginary part is stored right after the real part. A negative zero there counts as zero,
  // so the number is accepted and its real part converted; an imaginary part of 1 is refused in
  // ChangeBaseRefusals.
  stringToReal34(REGISTER_REAL34_DATA(REGISTER_X) + 1, "-0", &ctxtReal34);
  fnChangeBase(16);
  EXPECT_EQ(shortIntegerIn(REGISTER_X), 3u);

  configure(64, SIM_UNSIGN);
  // 2^64 is one past the largest word, so its low 64 bits are 0 and this is the word stored.
  setReal(REGISTER_X, "18446744073709551616");  // 2^64
  fnChangeBase(16);
  EXPECT_EQ(shortIntegerIn(REGISTER_X), 0u);
  // Cutting the fraction gives the largest word. Rounding to nearest would reach 2^64 and store 0,
  // as in the case before.
  setReal(REGISTER_X, "18446744073709551615.9");
  fnChangeBase(16);
  EXPECT_EQ(shortIntegerIn(REGISTER_X), ALL);
}

TEST_F(ShortIntegers, ChangeBaseRefusals) {
  struct {
    const char *what;
    uint16_t base;
    uint8_t error;
  } const cases[] = {
    {"real", 1, ERROR_OUT_OF_RANGE},
    {"real", 17, ERROR_OUT_OF_RANGE},
    {"string", 10, ERROR_INVALID_DATA_TYPE_FOR_OP},
    {"complex", 10, ERROR_INVALID_DATA_TYPE_FOR_OP},
    {"NaN", 10, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
    {"infinity", 10, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
  };
  for(const auto &c : cases) {
    lastErrorCode = ERROR_NONE;
    // Set to a value that is not a base, so the last check shows that a refused call did not
    // record the base it was given.
    lastIntegerBase = 0;
    // Made a std::string so that == below compares the text; on the char pointers it would compare
    // addresses.
    const std::string what = c.what;
    // The type X has before the call, which a refused conversion must leave in place. It starts as
    // real and changes only in the string and complex branches.
    uint32_t type = dtReal34;
    if(what == "string") {
      setString(REGISTER_X, "AB");
      type = dtString;
    }
    else if(what == "complex") {
      reallocateRegister(REGISTER_X, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
      stringToReal34(REGISTER_REAL34_DATA(REGISTER_X), "3", &ctxtReal34);
      stringToReal34(REGISTER_REAL34_DATA(REGISTER_X) + 1, "1", &ctxtReal34);
      type = dtComplex34;
    }
    else {
      // The not-a-number and infinite cases are still of type real, so they pass the type check
      // and must be refused by their value, with the domain error and not the data type error.
      setReal(REGISTER_X, what == "NaN" ? "NaN" : what == "infinity" ? "-Inf" : "12.5");
    }
    fnChangeBase(c.base);
    EXPECT_EQ(lastErrorCode, c.error) << c.what << " " << c.base;
    EXPECT_EQ(getRegisterDataType(REGISTER_X), type) << c.what;
    EXPECT_EQ(lastIntegerBase, 0u) << c.what;
  }
}

}  // namespace
