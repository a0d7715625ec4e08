// Long integers: the helper family, the guarded arithmetic at the 3328-bit
// bound, long-integer registers and the bound of a real about to become a
// long integer. Every test leaves the long-integer byte counter as it found it.
#include "support/calculatorFixture.h"
#include "support/memoryExhaustion.h"

#include <memory>

#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/longIntegerArithmetic.h"

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// One term of a value written as a sum of signed powers of two.
struct power_t {
  // Only a negative sign is singled out: make() subtracts the term for it and adds the term for
  // anything else.
  int sign;
  uint32_t exponent;
};
// An empty list is zero. Terms are simply summed, so {{1, 64}, {-1, 0}} is 2^64 - 1 and fills one
// limb with ones.
typedef std::vector<power_t> value_t;

class LongIntegers : public CalculatorTest {
protected:
  // Byte count after SetUp. A test must clear each value it initialises, and also each one that a
  // register conversion initialises for it, or the comparison in TearDown fails.
  size_t gmpBytesBefore = 0;
  std::unique_ptr<MemoryExhaustion> exhaustion;
  MemoryExhaustion shifts;  // single blocks that move later runs off 8-byte boundaries

  void SetUp() override {
    // The base fixture goes first, so that whatever it allocates is already in the count taken
    // below and is not mistaken for a leak.
    CalculatorTest::SetUp();
    lastErrorCode = ERROR_NONE;
    gmpBytesBefore = gmpMemInBytes;
  }

  void TearDown() override {
    // Destroys the object made by exhaustMemoryLeaving(). In tests that never called it the
    // pointer is empty and this does nothing.
    exhaustion.reset();
    EXPECT_EQ(gmpMemInBytes, gmpBytesBefore) << "a long integer was not freed";
  }

  // Initialises n to the sum of the terms, built bit by bit (no product or
  // sum of the code under test takes part).
  static void make(longInteger_t n, const value_t &terms) {
    // n must not be initialised yet, since its old limbs would be lost. It starts at zero here,
    // which is already the result for an empty list, and the caller has to clear it.
    mpz_init(n);
    mpz_t term;
    mpz_init(term);
    for(const power_t &t : terms) {
      // mpz_setbit leaves the other bits alone, so the previous term has to go first. Without
      // this, {{1, 3328}, {-1, 0}} would subtract 2^3328 + 1 and give -1 instead of 2^3328 - 1.
      mpz_set_ui(term, 0);
      mpz_setbit(term, t.exponent);
      if(t.sign < 0) {
        mpz_sub(n, n, term);
      }
      else {
        // Plain GMP calls have no 3328-bit bound. That matters for MAX3328, whose first term
        // alone, 2^3328, takes 3329 bits.
        mpz_add(n, n, term);
      }
    }
    mpz_clear(term);
  }

  static bool equals(const longInteger_t n, const value_t &terms) {
    longInteger_t expected;
    make(expected, terms);
    // The answer is kept in a variable so that expected can be cleared before returning; otherwise
    // every comparison would leave bytes in the counter.
    const bool same = mpz_cmp(n, expected) == 0;
    mpz_clear(expected);
    return same;
  }

  // Takes free memory until only leftBlocks blocks are free, in one region.
  void exhaustMemoryLeaving(size_t leftBlocks) {
    // The fixture owns the object, so it outlives this call and stays until TearDown. Registers
    // that need memory must therefore be filled before the call.
    exhaustion = std::make_unique<MemoryExhaustion>(leftBlocks);
  }

  // The 64-bit limb i of a long-integer register (read through memcpy: the
  // data are only 4-byte aligned).
  static uint64_t limbOf(calcRegister_t regist, uint32_t i) {
    uint64_t limb;
    // The + 1 steps over the one block that precedes the limbs. Limb i then starts 8 * i bytes
    // further on, so i must stay below half the number of data blocks: with 104 blocks the last
    // limb is 51, at byte 408 of 416.
    memcpy(&limb, (const uint8_t *)(REGISTER_DATA(regist) + 1) + 8 * i, sizeof(limb));
    return limb;
  }
};

// Frequently used values
#define ZERO         {}
// These macros are bare brace lists and get their type from the place of use, a value_t parameter
// or member.
#define ONE          {{1, 0}}
#define MINUS_ONE    {{-1, 0}}
#define MAX3328      {{1, 3328}, {-1, 0}}   // 2^3328 - 1, the largest long integer
#define MINUS_MAX3328 {{-1, 3328}, {1, 0}}
// The smallest positive value with 3328 bits, next to MAX3327, the largest with 3327. The pair
// lies on either side of the point where sums of equal signs begin to be refused.
#define P3327        {{1, 3327}}            // 3328 bits
#define MINUS_P3327  {{-1, 3327}}
#define MAX3327      {{1, 3327}, {-1, 0}}   // 3327 bits
#define MINUS_MAX3327 {{-1, 3327}, {1, 0}}

enum operation_t { opAdd, opSubtract, opMultiply, opSquare };

struct guardedCase_t {
  // __LINE__ of the table row. SCOPED_TRACE prints it, so a failure in the loop leads back to its
  // row.
  int         line;
  operation_t operation;
  value_t     y;
  value_t     x;          // unused for the square
  uint8_t     error;      // ERROR_NONE: computed
  value_t     expected;   // the exact result when computed
};

// First line of the details that a refusal prints. The default branch serves opSquare, so a new
// operation needs its own case or it is checked against the header of the square.
const char *headerOf(operation_t operation) {
  switch(operation) {
    case opAdd:      return "In function longIntegerAdd:";
    case opSubtract: return "In function longIntegerSubtract:";
    case opMultiply: return "In function longIntegerMultiply:";
    default:         return "In function longIntegerSquare:";
  }
}

// Rows come in pairs around each limit: 3001 + 327 = 3328 bits is computed, 3001 + 328 = 3329 is
// refused. In refused rows expected is ZERO and is not read. The error carries the sign of the
// exact result, except for 0 times MAX3328, where the exact result has no sign and minus infinity
// is reported.
const guardedCase_t guardedCases[] = {
  // Sums: refused for equal signs when an operand has 3328 bits.
  {__LINE__, opAdd, P3327, P3327, ERROR_OVERFLOW_PLUS_INF, ZERO},
  {__LINE__, opAdd, MINUS_P3327, MINUS_P3327, ERROR_OVERFLOW_MINUS_INF, ZERO},
  {__LINE__, opAdd, P3327, ONE, ERROR_OVERFLOW_PLUS_INF, ZERO},            // 2^3327 + 1 would fit: refused all the same
  {__LINE__, opAdd, MINUS_ONE, MINUS_MAX3328, ERROR_OVERFLOW_MINUS_INF, ZERO},
  {__LINE__, opAdd, MAX3327, MAX3327, ERROR_NONE, {{1, 3328}, {-1, 1}}},    // 3327 bits each: 2^3328 - 2
  {__LINE__, opAdd, MAX3328, MINUS_MAX3328, ERROR_NONE, ZERO},              // signs differ
  {__LINE__, opAdd, ZERO, MAX3328, ERROR_NONE, MAX3328},                    // the sign of 0 differs from +
  {__LINE__, opAdd, MINUS_MAX3328, {{1, 3327}}, ERROR_NONE, {{-1, 3327}, {1, 0}}},
  // Differences: refused for different signs when an operand has 3328 bits.
  {__LINE__, opSubtract, MAX3328, MINUS_ONE, ERROR_OVERFLOW_PLUS_INF, ZERO},
  {__LINE__, opSubtract, MAX3328, ONE, ERROR_NONE, {{1, 3328}, {-1, 1}}},
  {__LINE__, opSubtract, MINUS_MAX3328, ONE, ERROR_OVERFLOW_MINUS_INF, ZERO},
  {__LINE__, opSubtract, ONE, MINUS_MAX3328, ERROR_OVERFLOW_PLUS_INF, ZERO},
  {__LINE__, opSubtract, ZERO, MAX3328, ERROR_OVERFLOW_MINUS_INF, ZERO},    // 0 and + differ in sign
  {__LINE__, opSubtract, MINUS_MAX3328, MINUS_MAX3328, ERROR_NONE, ZERO},
  {__LINE__, opSubtract, MAX3327, MINUS_MAX3327, ERROR_NONE, {{1, 3328}, {-1, 1}}},
  // Products: refused when the bit counts add up to more than 3328.
  {__LINE__, opMultiply, {{1, 3000}}, {{1, 327}}, ERROR_OVERFLOW_PLUS_INF, ZERO},   // 3001 + 328 bits
  {__LINE__, opMultiply, {{1, 3000}}, {{1, 326}}, ERROR_NONE, {{1, 3326}}},         // 3001 + 327 bits
  {__LINE__, opMultiply, {{-1, 2000}}, {{1, 1400}}, ERROR_OVERFLOW_MINUS_INF, ZERO},
  {__LINE__, opMultiply, {{-1, 1663}}, {{-1, 1663}}, ERROR_NONE, {{1, 3326}}},
  {__LINE__, opMultiply, {{-1, 1663}}, {{1, 1663}}, ERROR_NONE, {{-1, 3326}}},
  {__LINE__, opMultiply, MAX3328, ONE, ERROR_OVERFLOW_PLUS_INF, ZERO},      // 3328 + 1 bits
  {__LINE__, opMultiply, MAX3328, MINUS_ONE, ERROR_OVERFLOW_MINUS_INF, ZERO},
  {__LINE__, opMultiply, MAX3327, ONE, ERROR_NONE, MAX3327},
  {__LINE__, opMultiply, ZERO, MAX3328, ERROR_OVERFLOW_MINUS_INF, ZERO},    // zero counts as one bit; signs 0 and + differ
  {__LINE__, opMultiply, ZERO, MAX3327, ERROR_NONE, ZERO},
  // Squares: refused when twice the bit count is more than 3328.
  {__LINE__, opSquare, {{1, 1664}}, ZERO, ERROR_OVERFLOW_PLUS_INF, ZERO},   // 1665 bits
  {__LINE__, opSquare, {{-1, 1664}}, ZERO, ERROR_OVERFLOW_PLUS_INF, ZERO},
  {__LINE__, opSquare, {{1, 1663}}, ZERO, ERROR_NONE, {{1, 3326}}},         // 1664 bits
  {__LINE__, opSquare, {{-1, 1664}, {1, 0}}, ZERO, ERROR_NONE, {{1, 3328}, {-1, 1665}, {1, 0}}},
  {__LINE__, opSquare, ZERO, ZERO, ERROR_NONE, ZERO},
};

TEST_F(LongIntegers, GuardedOperationsAtTheBound) {
  for(const guardedCase_t &c : guardedCases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    longInteger_t y, x, result;
    make(y, c.y);
    make(x, c.x);
    make(result, {{1, 13}, {1, 2}});  // 8196: must survive a refusal
    // Refused rows leave their error code behind, so it is reset for each row; otherwise a
    // computed row could be judged by the error of the row before it.
    lastErrorCode = ERROR_NONE;

    // Refusals print their details to stdout. The capture brackets just the call, so that a
    // computed row can be required to print nothing at all.
    testing::internal::CaptureStdout();
    switch(c.operation) {
      case opAdd:      longIntegerAdd(y, x, result);      break;
      case opSubtract: longIntegerSubtract(y, x, result); break;
      case opMultiply: longIntegerMultiply(y, x, result); break;
      // The square takes no x. The row holds ZERO there, and x is still built, compared and
      // cleared like in the other rows.
      case opSquare:   longIntegerSquare(y, result);      break;
    }
    const std::string details = testing::internal::GetCapturedStdout();

    EXPECT_EQ(lastErrorCode, c.error);
    if(c.error == ERROR_NONE) {
      EXPECT_TRUE(equals(result, c.expected));
      EXPECT_EQ(details, "");
    }
    else {
      EXPECT_TRUE(equals(result, {{1, 13}, {1, 2}})) << "a refused operation changed its result";
      EXPECT_EQ(errorMessageRegisterLine, REGISTER_Z);
      // Only the header is looked for, because the operands follow it;
      // RefusalDetailsNameTheOperandsAndTheirBits checks the whole text. The failure message is
      // cut to 200 characters since an operand can run to 1002 digits.
      EXPECT_NE(details.find(headerOf(c.operation)), std::string::npos) << details.substr(0, 200);
    }
    // The operands are only read.
    EXPECT_TRUE(equals(y, c.y));
    EXPECT_TRUE(equals(x, c.x));
    mpz_clear(y);
    mpz_clear(x);
    mpz_clear(result);
  }
}

// Covers the result in the place of the first operand, of the second operand, of an operand in a
// refused call, and of the single operand of the square.
TEST_F(LongIntegers, ResultMayBeAnOperand) {
  longInteger_t a, b;
  make(a, MAX3327);
  make(b, MAX3327);
  longIntegerAdd(a, b, a);
  EXPECT_TRUE(equals(a, {{1, 3328}, {-1, 1}}));
  // Here the result replaces the second operand. a has 3328 bits by now, but both signs are equal,
  // so the difference is computed and not refused.
  longIntegerSubtract(a, b, b);                    // (2^3328 - 2) - (2^3327 - 1)
  EXPECT_TRUE(equals(b, MAX3327));
  testing::internal::CaptureStdout();
  // The bit counts add up to 3328 + 3327 = 6655. The refusal has to come before anything is
  // written to b, which is an operand and the result at once.
  longIntegerMultiply(a, b, b);                    // refused: b stays
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_OVERFLOW_PLUS_INF);
  EXPECT_TRUE(equals(b, MAX3327));
  // Cleared first because mpz_setbit would keep the old bits. 2^1000 has 1001 bits, and twice that
  // is 2002, well within the bound for a square.
  mpz_set_ui(a, 0);
  mpz_setbit(a, 1000);
  longIntegerSquare(a, a);
  EXPECT_TRUE(equals(a, {{1, 2000}}));
  mpz_clear(a);
  mpz_clear(b);
}

TEST_F(LongIntegers, RefusalDetailsNameTheOperandsAndTheirBits) {
  longInteger_t y, x, result;
  make(y, P3327);
  make(x, ONE);
  // result only has to be a valid target. The calls below are all refused and its value is not
  // looked at; GuardedOperationsAtTheBound checks that it survives.
  mpz_init(result);
  testing::internal::CaptureStdout();
  longIntegerAdd(y, x, result);
  std::string details = testing::internal::GetCapturedStdout();
  // 2^3327 in decimal (1002 digits), its ends from an independent computation.
  const std::string head = "\nIn function longIntegerAdd:\nAdding this 2 values (3328 bits \xc3\x97 1 bits) would result in a value exceeding 3328 bits!\n";
  // An assertion that stops the test: the digits are cut out at an offset that counts from the end
  // of this head, which makes no sense if the head differs. The bytes c3 97 in it are the UTF-8
  // multiplication sign.
  ASSERT_EQ(details.substr(0, head.size()), head);
  // The first operand runs from the end of the head to the next line feed. find() returns a
  // position in the whole text, hence the subtraction of the head's length.
  std::string digits = details.substr(head.size(), details.find('\n', head.size()) - head.size());
  EXPECT_EQ(digits.size(), 1002u);
  EXPECT_EQ(digits.substr(0, 20), "33635320792476268183");
  EXPECT_EQ(digits.substr(digits.size() - 20), "45516616814824521728");
  // What remains after the first operand is the second one, 1, on its own line, and then an empty
  // line.
  EXPECT_EQ(details.substr(head.size() + digits.size()), "\n1\n\n");

  // With y = -2^3327 and x = 1 the signs differ, so now the difference is the operation that is
  // refused.
  mpz_neg(y, y);
  testing::internal::CaptureStdout();
  longIntegerSubtract(y, x, result);
  details = testing::internal::GetCapturedStdout();
  EXPECT_NE(details.find("In function longIntegerSubtract:\nSubtracting this 2 values (3328 bits \xc3\x97 1 bits) would result in a value exceeding 3328 bits!\n-3363532079"), std::string::npos);

  testing::internal::CaptureStdout();
  // The operands are swapped on purpose: bit counts and values must appear in the order of the
  // call, so 1 comes before the long number. 1 + 3328 = 3329 bits is one too many.
  longIntegerMultiply(x, y, result);
  details = testing::internal::GetCapturedStdout();
  EXPECT_NE(details.find("In function longIntegerMultiply:\nMultiplying this 2 values (1 bits \xc3\x97 3328 bits) would result in a value exceeding 3328 bits!\n1\n-3363532079"), std::string::npos);

  mpz_set_ui(y, 0);
  // 2^1664 is the smallest power of two whose square is refused: it has 1665 bits, and twice that
  // is 3330.
  mpz_setbit(y, 1664);
  testing::internal::CaptureStdout();
  longIntegerSquare(y, result);
  details = testing::internal::GetCapturedStdout();
  const std::string squareHead = "\nIn function longIntegerSquare:\nSquaring this value (1665 bits) would result in a value exceeding 3328 bits!\n";
  ASSERT_EQ(details.substr(0, squareHead.size()), squareHead);
  digits = details.substr(squareHead.size(), details.find('\n', squareHead.size()) - squareHead.size());
  EXPECT_EQ(digits.size(), 501u);
  EXPECT_EQ(digits.substr(0, 20), "82018681765164048732");
  EXPECT_EQ(digits.substr(digits.size() - 20), "89507462779807727616");
  // A square has one operand, so its value is followed directly by the empty line.
  EXPECT_EQ(details.substr(squareHead.size() + digits.size()), "\n\n");
  mpz_clear(y);
  mpz_clear(x);
  mpz_clear(result);
}

struct registerCase_t {
  int      line;
  value_t  value;
  uint32_t tag;
  // Counted in 4-byte blocks, two for each 64-bit limb, without the one block in front of the
  // limbs.
  uint16_t dataBlocks;
  uint32_t highestLimb;   // index of the highest limb
  // Limbs hold the magnitude and the sign is in the tag alone, so 1 and -1 have the same limb
  // here.
  uint64_t highestLimbValue;
};

// 2^64 needs 65 bits and thus two limbs or four blocks, while 2^64 - 1 still fits in one limb. In
// 2^63 + 2^100 the upper term lands in limb 1 at bit 100 - 64 = 36. 3328 bits make 52 limbs or 104
// blocks, so the highest index is 51.
const registerCase_t registerCases[] = {
  {__LINE__, ZERO, LI_ZERO, 0, 0, 0},
  {__LINE__, ONE, LI_POSITIVE, 2, 0, 1},
  {__LINE__, MINUS_ONE, LI_NEGATIVE, 2, 0, 1},
  {__LINE__, {{1, 64}}, LI_POSITIVE, 4, 1, 1},
  {__LINE__, {{-1, 64}}, LI_NEGATIVE, 4, 1, 1},
  {__LINE__, {{1, 64}, {-1, 0}}, LI_POSITIVE, 2, 0, UINT64_MAX},
  {__LINE__, {{1, 63}, {1, 100}}, LI_POSITIVE, 4, 1, (uint64_t)1 << 36},
  {__LINE__, MAX3328, LI_POSITIVE, 104, 51, UINT64_MAX},
  {__LINE__, MINUS_MAX3328, LI_NEGATIVE, 104, 51, UINT64_MAX},
  {__LINE__, ONE, LI_POSITIVE, 2, 0, 1},   // a long register shrinks again
};

TEST_F(LongIntegers, RegisterRoundTrip) {
  // Two passes, the second with the free memory shifted by one block, so
  // that the limbs lie both on 8-byte and on 4-byte boundaries.
  std::set<uintptr_t> limbAlignments;
  for(int pass = 0; pass < 2; pass++) {
    const calcRegister_t regist = REGISTER_X;
    for(const registerCase_t &c : registerCases) {
      SCOPED_TRACE("case at line " + std::to_string(c.line) + ", pass " + std::to_string(pass));
      longInteger_t value;
      make(value, c.value);
      convertLongIntegerToLongIntegerRegister(value, regist);
      EXPECT_EQ(lastErrorCode, ERROR_NONE);
      // Stops the test on a wrong type, because the lines below read the register's tag and data
      // as those of a long integer.
      ASSERT_EQ(getRegisterDataType(regist), (uint32_t)dtLongInteger);
      EXPECT_EQ(getRegisterTag(regist), c.tag);
      EXPECT_EQ(getRegisterMaxDataLengthInBlocks(regist), c.dataBlocks);
      // An odd number of blocks would cut a 64-bit limb in half.
      EXPECT_EQ(getRegisterMaxDataLengthInBlocks(regist) % 2, 0);
      EXPECT_EQ(getRegisterFullSizeInBlocks(regist), c.dataBlocks + 1);
      // Zero is stored with no data blocks at all, so there is no limb to read and no alignment to
      // record.
      if(c.dataBlocks > 0) {
        limbAlignments.insert((uintptr_t)(REGISTER_DATA(regist) + 1) % 8);
        EXPECT_EQ(limbOf(regist, c.highestLimb), c.highestLimbValue);
        // GMP also keeps the magnitude apart from the sign, so the lowest limbs can be compared
        // directly for negative values too.
        EXPECT_EQ(limbOf(regist, 0), mpz_getlimbn(value, 0));
      }

      // Left uninitialised because the conversion initialises it; an mpz_init here would leak. It
      // still has to be cleared below.
      longInteger_t back;
      convertLongIntegerRegisterToLongInteger(regist, back);
      EXPECT_EQ(mpz_cmp(back, value), 0);
      // Compares with a value built afresh from the terms, so a conversion that altered value
      // itself would also show up.
      EXPECT_TRUE(equals(back, c.value));
      mpz_clear(back);
      mpz_clear(value);
    }
    shifts.take(1);
  }
  // Block alignment allows only the remainders 0 and 4. Both must have turned up, or the two
  // passes tested the same layout twice.
  EXPECT_EQ(limbAlignments.size(), 2u);
}

TEST_F(LongIntegers, ReadingIgnoresZeroHighLimbsAndTheSignOfZero) {
  // size is GMP's signed limb count: {0, 7, 0} with LI_NEGATIVE keeps two limbs and gives -2, with
  // 0 as its low limb. A tag of LI_ZERO does not make the limbs 5, 0, 0 zero; the limbs decide.
  const struct { uint64_t limbs[3]; uint16_t dataBlocks; uint32_t tag; int sign; int size; uint64_t low; } cases[] = {
    {{5, 0, 0}, 6, LI_POSITIVE, 1, 1, 5},
    {{5, 0, 0}, 6, LI_NEGATIVE, -1, -1, 5},
    {{0, 7, 0}, 6, LI_NEGATIVE, -1, -2, 0},
    {{5, 0, 0}, 6, LI_ZERO, 1, 1, 5},       // only LI_NEGATIVE makes a value negative
    {{0, 0, 0}, 6, LI_NEGATIVE, 0, 0, 0},   // no limbs left: zero, not negative
    {{0, 0, 0}, 0, LI_ZERO, 0, 0, 0},
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.limbs[0]) + " " + std::to_string(c.limbs[1]) + " tag " + std::to_string(c.tag));
    // The register is filled by hand since the regular conversion drops zero high limbs, as the
    // block counts in registerCases show.
    reallocateRegister(REGISTER_X, dtLongInteger, c.dataBlocks, c.tag);
    // 6 blocks are the 24 bytes of the three limbs; with 0 blocks nothing is copied.
    memcpy(REGISTER_DATA(REGISTER_X) + 1, c.limbs, TO_BYTES(c.dataBlocks));
    longInteger_t value;
    convertLongIntegerRegisterToLongInteger(REGISTER_X, value);
    EXPECT_EQ(mpz_sgn(value), c.sign);
    EXPECT_EQ(value->_mp_size, c.size);
    EXPECT_EQ(longIntegerSign(value), c.sign);
    EXPECT_EQ(mpz_getlimbn(value, 0), c.low);
    // The allocation must have room for all stored limbs, even the zero ones: 6 blocks are 192
    // bits, hence three limbs. An empty register still needs one limb.
    EXPECT_GE(value->_mp_alloc * 64, (int)(c.dataBlocks > 2 ? TO_BYTES(c.dataBlocks) * 8 : 64));
    mpz_clear(value);
  }
}

TEST_F(LongIntegers, AWriteWithoutMemoryLeavesTheRegister) {
  longInteger_t big, small;
  make(big, MAX3328);
  make(small, ONE);
  setReal(REGISTER_X, "7");
  convertLongIntegerToLongIntegerRegister(small, REGISTER_Y);
  // Both registers are written before this. MAX3328 needs 104 data blocks and one more, far beyond
  // the 20 left. X would have to change its type and Y to grow, so the two ways of failing are
  // both covered.
  exhaustMemoryLeaving(20);
  for(const calcRegister_t regist : {REGISTER_X, REGISTER_Y}) {
    SCOPED_TRACE(regist);
    lastErrorCode = ERROR_NONE;
    // The output is captured and dropped; only the error code counts here.
    testing::internal::CaptureStdout();
    convertLongIntegerToLongIntegerRegister(big, regist);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(lastErrorCode, ERROR_RAM_FULL);
  }
  EXPECT_EQ(text(REGISTER_X), "7");
  longInteger_t back;
  convertLongIntegerRegisterToLongInteger(REGISTER_Y, back);
  // Y must keep its old size of one limb as well as its old value.
  EXPECT_EQ(getRegisterMaxDataLengthInBlocks(REGISTER_Y), 2);
  EXPECT_TRUE(equals(back, ONE));
  mpz_clear(back);
  mpz_clear(big);
  mpz_clear(small);
}

TEST_F(LongIntegers, ReadingAnotherTypeIsAnInternalFault) {
  setReal(REGISTER_X, "7");
  longInteger_t value;
  convertLongIntegerRegisterToLongInteger(REGISTER_X, value);
  EXPECT_EQ(bugScreenCount, 1);
  // Even after the fault the result is an initialised zero, so the caller can use it and has to
  // clear it.
  EXPECT_EQ(mpz_sgn(value), 0);
  mpz_clear(value);
}

class RealBound : public LongIntegers {
protected:
  // 2^3328 built by 3328 exact decimal doublings, independent of GMP.
  static void twoPow3328(real1071_t *r) {
    realSetOne((real_t *)r);
    for(int i = 0; i < 3328; i++) {
      // Adding r to itself doubles it in place. The last value has 1002 digits, so no step has to
      // round at this precision.
      realAdd((real_t *)r, (const real_t *)r, (const real_t *)r, &ctxtReal1071);
    }
  }
};

TEST_F(RealBound, ExactAtTheEdge) {
  real1071_t bound, below, justBelow, value;
  twoPow3328(&bound);
  // Everything below depends on an exact bound, so a wrong digit count ends the test.
  ASSERT_EQ(bound.digits, 1002);
  real_t one, half;
  realSetOne(&one);
  stringToReal(&half, "0.5", &ctxtReal1071);
  realSubtract((real_t *)&below, (const real_t *)&bound, &one, &ctxtReal1071);
  // 2^3328 - 0.5 takes 1003 digits. Rounded to a whole number before the comparison it could
  // become the bound itself and be refused.
  realSubtract((real_t *)&justBelow, (const real_t *)&bound, &half, &ctxtReal1071);

  EXPECT_FALSE(realFitsLongInteger((const real_t *)&bound));
  EXPECT_TRUE(realFitsLongInteger((const real_t *)&below));
  EXPECT_TRUE(realFitsLongInteger((const real_t *)&justBelow));  // exact compare before any rounding
  // The limit is the same on the negative side: -2^3328 is refused, and adding one brings it back
  // into range.
  realCopy((real_t *)&value, (const real_t *)&bound);
  realChangeSign((real_t *)&value);
  EXPECT_FALSE(realFitsLongInteger((const real_t *)&value));
  realAdd((real_t *)&value, (const real_t *)&value, &one, &ctxtReal1071);   // -(2^3328 - 1)
  EXPECT_TRUE(realFitsLongInteger((const real_t *)&value));
}

TEST_F(RealBound, WorkingAndStorageReals) {
  // Only the magnitude counts: 1.5 and -1E-400 fit although they are not integers. NaN and both
  // infinities never fit.
  const struct { const char *text; bool fits; } cases[] = {
    // 2^3328 = 6.727064158495253636720617105907485|98... E+1001
    {"6.727064158495253636720617105907485E+1001", true},
    {"6.727064158495253636720617105907486E+1001", false},
    {"-6.727064158495253636720617105907485E+1001", true},
    {"-6.727064158495253636720617105907486E+1001", false},
    {"9.999999999999999999999999999999999E+1000", true},
    {"1E+1001", true},
    {"9.9E+1001", false},
    {"1E+1002", false},
    {"-1E+6000", false},
    {"0", true},
    {"-0", true},
    {"1.5", true},
    {"-1E-400", true},
    {"NaN", false},
    {"Infinity", false},
    {"-Infinity", false},
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(c.text);
    real34_t x34;
    stringToReal34(&x34, c.text, &ctxtReal34);
    EXPECT_EQ(real34FitsLongInteger(&x34), c.fits);
    // The same text is read again as a working real, and the answer must not depend on the format.
    real_t x;
    stringToReal(&x, c.text, &ctxtReal75);
    EXPECT_EQ(realFitsLongInteger(&x), c.fits);
  }
  // A 75-digit working real just below and just above the bound.
  real_t x;
  // This text and the next have 51 digits and differ by one in the last, which closes in on the
  // bound much more tightly than the 34 digits of a storage real can.
  stringToReal(&x, "6.72706415849525363672061710590748598080078035976730E+1001", &ctxtReal75);
  EXPECT_TRUE(realFitsLongInteger(&x));
  stringToReal(&x, "6.72706415849525363672061710590748598080078035976731E+1001", &ctxtReal75);
  EXPECT_EQ(realFitsLongInteger(&x), false);
}

struct helperCase_t {
  const char *text;
  bool zero, negative, positive, even, odd;
  int sign;
  uint32_t tag, bits, bytes;
};

TEST_F(LongIntegers, SignParityAndSizeHelpers) {
  // Zero counts as one bit but takes no bytes. Sizes go up in whole limbs, so 3 bits take 8 bytes
  // and the 65 bits of 2^64 take 16.
  const helperCase_t cases[] = {
    {"0", true, false, false, true, false, 0, LI_ZERO, 1, 0},
    {"-5", false, true, false, false, true, -1, LI_NEGATIVE, 3, 8},
    {"6", false, false, true, true, false, 1, LI_POSITIVE, 3, 8},
    {"18446744073709551616", false, false, true, true, false, 1, LI_POSITIVE, 65, 16},   // 2^64
    {"-18446744073709551617", false, true, false, false, true, -1, LI_NEGATIVE, 65, 16},
  };
  for(const helperCase_t &c : cases) {
    SCOPED_TRACE(c.text);
    longInteger_t n;
    longIntegerInit(n);
    ASSERT_EQ(stringToLongInteger(c.text, 10, n), 0);
    EXPECT_EQ(longIntegerIsZero(n), c.zero);
    EXPECT_EQ(longIntegerIsNegative(n), c.negative);
    EXPECT_EQ(longIntegerIsPositive(n), c.positive);
    EXPECT_EQ(longIntegerIsNegativeOrZero(n), c.negative || c.zero);
    EXPECT_EQ(longIntegerIsPositiveOrZero(n), c.positive || c.zero);
    EXPECT_EQ(longIntegerIsEven(n), c.even);
    EXPECT_EQ(longIntegerIsOdd(n), c.odd);
    EXPECT_EQ(longIntegerSign(n), c.sign);
    EXPECT_EQ(longIntegerSignTag(n), c.tag);
    EXPECT_EQ(longIntegerBits(n), c.bits);
    EXPECT_EQ(longIntegerSizeInBytes(n), c.bytes);
    longIntegerFree(n);
  }
}

TEST_F(LongIntegers, DivisionRoundingAndSignHelpers) {
  longInteger_t a, b, q, r;
  longIntegerInit(a);
  longIntegerInit(b);
  longIntegerInit(q);
  longIntegerInit(r);
  // A negative dividend is needed to tell the roundings apart: -7 / 3 is -2 remainder -1 when cut
  // towards zero, but -3 remainder 2 when rounded down.
  int32ToLongInteger(-7, a);
  uInt32ToLongInteger(3, b);
  char text[32];

  // The modulo is never negative here: -7 = -3 * 3 + 2. The remainder in the next call keeps the
  // sign of the dividend instead.
  EXPECT_EQ(longIntegerModuloUInt(a, 3), 2u);
  longIntegerDivideRemainder(a, b, r);
  EXPECT_STREQ(longIntegerToString(r, 10, text), "-1");
  longIntegerModulo(a, b, r);
  EXPECT_STREQ(longIntegerToString(r, 10, text), "2");
  longIntegerDivide(a, b, q);
  EXPECT_STREQ(longIntegerToString(q, 10, text), "-2");
  longIntegerDivideUInt(a, 3, q);
  EXPECT_STREQ(longIntegerToString(q, 10, text), "-2");
  longIntegerDivideQuotientRemainder(a, b, q, r);
  EXPECT_STREQ(longIntegerToString(q, 10, text), "-2");
  EXPECT_STREQ(longIntegerToString(r, 10, text), "-1");
  // Halving rounds down, so -3.5 becomes -4, whereas the divisions above cut towards zero.
  longIntegerDivide2(a, q);
  EXPECT_STREQ(longIntegerToString(q, 10, text), "-4");

  longIntegerSetPositiveSign(a);
  EXPECT_STREQ(longIntegerToString(a, 10, text), "7");
  // Called twice to show that the sign is set and not toggled; the same goes for the negative sign
  // below.
  longIntegerSetPositiveSign(a);
  EXPECT_STREQ(longIntegerToString(a, 10, text), "7");
  longIntegerSetNegativeSign(a);
  longIntegerSetNegativeSign(a);
  EXPECT_STREQ(longIntegerToString(a, 10, text), "-7");
  longIntegerChangeSign(a);
  EXPECT_STREQ(longIntegerToString(a, 10, text), "7");
  EXPECT_LT(longIntegerCompareInt(a, 8), 0);
  EXPECT_GT(longIntegerCompareUInt(a, 6), 0);
  EXPECT_GT(longIntegerCompare(a, b), 0);

  // q still holds -4, so it is cleared before the power of two goes in. 70 = 4 * 17 + 2, hence a 4
  // and 17 zeros in hexadecimal.
  longIntegerSetZero(q);
  longInteger2Pow(70, q);
  EXPECT_STREQ(longIntegerToString(q, 16, text), "400000000000000000");
  longIntegerPowerUIntUInt(3, 4, r);
  EXPECT_TRUE(longIntegerPerfectSquare(r));
  // 3^4 = 81 has the exact fourth root 3, so the answer is true. With 82 below, the square root is
  // cut to 9 and the answer is false.
  EXPECT_TRUE(longIntegerRoot(r, 4, b));
  EXPECT_STREQ(longIntegerToString(b, 10, text), "3");
  longIntegerAddUInt(r, 1, r);
  EXPECT_FALSE(longIntegerRoot(r, 2, b));
  EXPECT_STREQ(longIntegerToString(b, 10, text), "9");
  EXPECT_EQ(longIntegerIsPrime(r), 0);    // 82
  longIntegerSubtractUInt(r, 1, r);
  longIntegerMultiplyUInt(r, 3, r);       // 243
  EXPECT_STREQ(longIntegerToString(r, 10, text), "243");
  longIntegerFibonacci(11, r);
  // The eleventh Fibonacci number is 89; GMP answers 2 when a number is certainly prime, and 1
  // when it is only probably so.
  EXPECT_EQ(longIntegerProbabPrime(r), 2);   // 89
  int32_t small = 0;
  uint32_t usmall = 0;
  longIntegerToInt32(q, small);              // 2^70: only the low bits
  longIntegerToUInt32(q, usmall);
  EXPECT_EQ(small, 0);
  EXPECT_EQ(usmall, 0u);
  longIntegerFree(a);
  longIntegerFree(b);
  longIntegerFree(q);
  longIntegerFree(r);
}

}  // namespace
