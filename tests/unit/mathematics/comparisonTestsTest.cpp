// The comparison tests: x< .. x> over the pairs of data types, x~, CONVG?
// with its tolerance settings, and the three-way register comparison with
// MIN/MAX into registers.
//
// Expected answers follow from the values by hand (no value is computed
// by the code under test): 10^37 + 1 against 1E37 is the case where a
// 34-digit reading of the integer would give equality.
#include "support/calculatorFixture.h"
#include "support/registerBytes.h"
#include "support/registerValues.h"

#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/memory.h"
#include "core/temporaryInformation.h"
#include "mathematics/comparisonTests.h"
#include "mathematics/shortIntegers.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using registerValues::setComplex;
using registerValues::setLongInteger;
using registerValues::setMatrixOfParts;
using registerValues::setSeconds;
using registerValues::setShortIntegerWord;

// Fixture that gives every case the same integer settings and checks at the end that the long
// integer memory in use is back at its starting count.
class ComparisonTests : public CalculatorTest {
protected:
  size_t gmpBytesBefore = 0;

  // The table tests call this again before each case, so it must restore whatever a case can
  // alter: the precision, the last error and the last answer. Word size 64 with two's complement
  // is what makes the raw words in the tables read as the signed values their names give.
  void SetUp() override {
    CalculatorTest::SetUp();
    fnSetWordSize(64);
    shortIntegerMode = SIM_2COMPL;
    significantDigits = 34;
    clearSystemFlag(FLAG_SPCRES);
    lastErrorCode = ERROR_NONE;
    temporaryInformation = TI_NO_INFO;
    // Taken last, so that whatever the base set-up allocates belongs to the starting count and
    // isn't reported as a leak.
    gmpBytesBefore = gmpMemInBytes;
  }

  void TearDown() override {
    fnSetWordSize(64);
    shortIntegerMode = SIM_2COMPL;
    significantDigits = 34;
    EXPECT_EQ(gmpMemInBytes, gmpBytesBefore) << "a long integer was not freed";
  }

  // Every byte gets the same fill, so two configurations made with one fill are equal throughout
  // and a single changed byte is the only difference.
  static void setConfig(calcRegister_t regist, uint8_t fill) {
    reallocateRegister(regist, dtConfig, CONFIG_SIZE_IN_BLOCKS, amNone);
    memset(REGISTER_DATA(regist), fill, TO_BYTES(CONFIG_SIZE_IN_BLOCKS));
  }

  // The bytes of a register's data, to see that a test changed nothing.
  static std::vector<uint8_t> bytesOf(calcRegister_t regist) {
    const uint8_t *data = (const uint8_t *)getRegisterDataPointer(regist);
    // A copy, so the snapshot stays as it was when the register is later rewritten or moved. It
    // holds the data only; type and tag need checks of their own.
    return std::vector<uint8_t>(data, data + TO_BYTES(getRegisterFullSizeInBlocks(regist)));
  }
};

// A table entry is an action and not a value: it builds its operand in whichever register it is
// given, and only when called, which lets SetUp run first for each case.
typedef std::function<void(calcRegister_t)> setter_t;

// The lambda captures the pointer and not the characters, so the text must outlive the setter; the
// tables pass string literals, which do. The same holds for the setters below that take text.
setter_t real(const char *text, uint32_t tag = amNone) {
  return [=](calcRegister_t r) {
    reallocateRegister(r, dtReal34, REAL34_SIZE_IN_BLOCKS, tag);
    // The text is rounded to 34 digits here, so a longer literal doesn't reach the register
    // exactly.
    stringToReal34(REGISTER_REAL34_DATA(r), text, &ctxtReal34);
  };
}

setter_t longInt(const char *decimal) {
  return [=](calcRegister_t r) { setLongInteger(r, decimal); };
}

// Takes the raw 64-bit pattern, so a negative value is written as its two's complement:
// 0xFFFFFFFFFFFFFFFD is 2^64 - 3 and reads as -3.
setter_t shortInt(uint64_t word) {
  return [=](calcRegister_t r) { setShortIntegerWord(r, word, 10); };
}

setter_t complexNumber(const char *re, const char *im) {
  return [=](calcRegister_t r) { setComplex(r, re, im); };
}

setter_t typed(uint32_t type, const char *seconds) {
  return [=](calcRegister_t r) { setSeconds(r, type, seconds); };
}

setter_t string(const char *text) {
  return [=](calcRegister_t r) {
    // The extra byte is for the ending zero that strcpy writes: "ABC" needs four bytes, which are
    // then turned into blocks.
    reallocateRegister(r, dtString, (uint16_t)TO_BLOCKS(strlen(text) + 1), amNone);
    strcpy(REGISTER_STRING_DATA(r), text);
  };
}

const uint8_t LT = CMP_MODE_LESS, LE = CMP_MODE_LESS_EQUAL, EQ = CMP_MODE_EQUAL, NE = CMP_MODE_NOT_EQUAL, GE = CMP_MODE_GREATER_EQUAL,
              GT = CMP_MODE_GREATER;

// The index works as three bits: 1 for below, 2 for equal, 4 for above. So 3 is less or equal, 5
// not equal and 6 greater or equal. Index 0 has no test and must not be called.
void (*const testOfMode[7])(uint16_t) = {nullptr, fnXLessThan, fnXEqualsTo, fnXLessEqual, fnXGreaterThan, fnXNotEqual, fnXGreaterEqual};

// ---------------------------------------------------------------------------
// The six tests over the pairs of data types
// ---------------------------------------------------------------------------

struct comparisonCase_t {
  const char *name;
  // The setter x fills register X and argument fills register Y; the test then reads as X, the
  // relation, the argument.
  setter_t    x, argument;
  // Index into testOfMode, so it must be one of the six modes and not 0.
  uint8_t     mode;
  uint8_t     answer;   // TI_TRUE or TI_FALSE
  // A type error comes with the answer TI_FALSE, so this field is what tells a refused pair from a
  // comparison that is simply false.
  uint8_t     error;    // ERROR_NONE or the error raised
};

TEST_F(ComparisonTests, TestsOverTypePairs) {
  // Rules to keep when the table grows: a NaN answers false to every relation, so NE isn't the
  // negation of EQ for numbers. -NaN < 1 is false too, although realCompareLessThan alone says
  // true, so NaN has to be caught before the predicates decide. Complex operands are refused for
  // ordered tests even with a zero imaginary part, as in 3 >= 3+0i.
  const comparisonCase_t cases[] = {
    // integers and reals mixed, the integer read at 75 digits
    {"3 < 3.5", longInt("3"), real("3.5"), LT, TI_TRUE, ERROR_NONE},
    {"3 = 3.000", longInt("3"), real("3.000"), EQ, TI_TRUE, ERROR_NONE},
    {"3 >= 3.000", longInt("3"), real("3.000"), GE, TI_TRUE, ERROR_NONE},
    {"10^37+1 > 1E37", longInt("10000000000000000000000000000000000001"), real("1E37"), GT, TI_TRUE, ERROR_NONE},
    {"10^37+1 = 1E37", longInt("10000000000000000000000000000000000001"), real("1E37"), EQ, TI_FALSE, ERROR_NONE},
    {"1E37 < 10^37+1", real("1E37"), longInt("10000000000000000000000000000000000001"), LT, TI_TRUE, ERROR_NONE},
    {"short -3 < 2.5", shortInt(0xFFFFFFFFFFFFFFFDull), real("2.5"), LT, TI_TRUE, ERROR_NONE},
    // integers only: exact, short integers by their signed value
    {"short -3 < long -2", shortInt(0xFFFFFFFFFFFFFFFDull), longInt("-2"), LT, TI_TRUE, ERROR_NONE},
    {"long 2^70 > short max", longInt("1180591620717411303424"), shortInt(0x7FFFFFFFFFFFFFFFull), GT, TI_TRUE, ERROR_NONE},
    {"2^70+1 != 2^70", longInt("1180591620717411303425"), longInt("1180591620717411303424"), NE, TI_TRUE, ERROR_NONE},
    {"2^70 <= 2^70", longInt("1180591620717411303424"), longInt("1180591620717411303424"), LE, TI_TRUE, ERROR_NONE},
    // signed zeros, infinities and NaN
    {"-0 = 0", real("-0"), real("0"), EQ, TI_TRUE, ERROR_NONE},
    {"-0 < 0", real("-0"), real("0"), LT, TI_FALSE, ERROR_NONE},
    {"-inf < -1E6144", real("-Inf"), real("-9.999999999999999999999999999999999E6144"), LT, TI_TRUE, ERROR_NONE},
    {"inf = inf", real("Inf"), real("Inf"), EQ, TI_TRUE, ERROR_NONE},
    {"inf > long", real("Inf"), longInt("1180591620717411303424"), GT, TI_TRUE, ERROR_NONE},
    {"NaN != NaN", real("NaN"), real("NaN"), NE, TI_FALSE, ERROR_NONE},
    {"NaN != 1", real("NaN"), real("1"), NE, TI_FALSE, ERROR_NONE},
    {"1 != NaN", real("1"), real("NaN"), NE, TI_FALSE, ERROR_NONE},
    {"NaN = NaN", real("NaN"), real("NaN"), EQ, TI_FALSE, ERROR_NONE},
    {"-NaN < 1", real("-NaN"), real("1"), LT, TI_FALSE, ERROR_NONE},
    {"NaN >= 1", real("NaN"), real("1"), GE, TI_FALSE, ERROR_NONE},
    // complex numbers: equality tests only
    {"1+2i != 3+2i", complexNumber("1", "2"), complexNumber("3", "2"), NE, TI_TRUE, ERROR_NONE},
    {"1+2i != 1+2i", complexNumber("1", "2"), complexNumber("1", "2"), NE, TI_FALSE, ERROR_NONE},
    {"1+2i = 1+2i", complexNumber("1", "2"), complexNumber("1", "2"), EQ, TI_TRUE, ERROR_NONE},
    {"1+2i = 1+3i", complexNumber("1", "2"), complexNumber("1", "3"), EQ, TI_FALSE, ERROR_NONE},
    {"3+0i = long 3", complexNumber("3", "0"), longInt("3"), EQ, TI_TRUE, ERROR_NONE},
    {"3 = 3-0i", real("3"), complexNumber("3", "-0"), EQ, TI_TRUE, ERROR_NONE},
    {"1+NaNi != 1+2i", complexNumber("1", "NaN"), complexNumber("1", "2"), NE, TI_FALSE, ERROR_NONE},
    {"1+2i < 3", complexNumber("1", "2"), real("3"), LT, TI_FALSE, ERROR_INVALID_DATA_TYPE_FOR_OP},
    {"3 >= 3+0i", real("3"), complexNumber("3", "0"), GE, TI_FALSE, ERROR_INVALID_DATA_TYPE_FOR_OP},
    // strings by the extended collation
    {"ABC = abc", string("ABC"), string("abc"), EQ, TI_FALSE, ERROR_NONE},
    {"ABC < abc", string("ABC"), string("abc"), LT, TI_TRUE, ERROR_NONE},
    {"ABC >= abc", string("ABC"), string("abc"), GE, TI_FALSE, ERROR_NONE},
    {"abc = abc", string("abc"), string("abc"), EQ, TI_TRUE, ERROR_NONE},
    {"string = real", string("1"), real("1"), EQ, TI_FALSE, ERROR_INVALID_DATA_TYPE_FOR_OP},
    // times and dates are not comparable
    {"time = time", typed(dtTime, "3600"), typed(dtTime, "3600"), EQ, TI_FALSE, ERROR_INVALID_DATA_TYPE_FOR_OP},
    {"date < date", typed(dtDate, "1E11"), typed(dtDate, "2E11"), LT, TI_FALSE, ERROR_INVALID_DATA_TYPE_FOR_OP},
    {"time = real", typed(dtTime, "3600"), real("3600"), EQ, TI_FALSE, ERROR_INVALID_DATA_TYPE_FOR_OP},
    {"long = date", longInt("5"), typed(dtDate, "5"), EQ, TI_FALSE, ERROR_INVALID_DATA_TYPE_FOR_OP},
  };
  for(const comparisonCase_t &c : cases) {
    // Clears the answer and the error of the case before, which would otherwise be read as this
    // one's.
    SetUp();
    c.x(REGISTER_X);
    c.argument(REGISTER_Y);
    // Mixed pairs have to be brought to a common form to be compared. The snapshots and types show
    // that this leaves the registers alone: in 3 < 3.5 the 3 must still be a long integer
    // afterwards.
    const std::vector<uint8_t> xBefore = bytesOf(REGISTER_X), yBefore = bytesOf(REGISTER_Y);
    const uint32_t xType = getRegisterDataType(REGISTER_X), yType = getRegisterDataType(REGISTER_Y);
    testOfMode[c.mode](REGISTER_Y);
    EXPECT_EQ(temporaryInformation, c.answer) << c.name;
    EXPECT_EQ(lastErrorCode, c.error) << c.name;
    EXPECT_EQ(getRegisterDataType(REGISTER_X), xType) << c.name;
    EXPECT_EQ(getRegisterDataType(REGISTER_Y), yType) << c.name;
    EXPECT_EQ(bytesOf(REGISTER_X), xBefore) << c.name << ": X changed";
    EXPECT_EQ(bytesOf(REGISTER_Y), yBefore) << c.name << ": the argument changed";
  }
}

TEST_F(ComparisonTests, EveryModeAnswersByTheBitsOfTheSign) {
  // mode: answers for X below, equal to and above the argument
  const struct { uint8_t mode; uint8_t below, equal, above; } modes[] = {
    {LT, TI_TRUE, TI_FALSE, TI_FALSE}, {LE, TI_TRUE, TI_TRUE, TI_FALSE}, {EQ, TI_FALSE, TI_TRUE, TI_FALSE},
    {NE, TI_TRUE, TI_FALSE, TI_TRUE},  {GE, TI_FALSE, TI_TRUE, TI_TRUE}, {GT, TI_FALSE, TI_FALSE, TI_TRUE},
  };
  for(const auto &m : modes) {
    // In the order of the expected answers: below, equal to and above the argument 2. For LE, -1.5
    // and 2 answer true and 2.5 false.
    const char *xValues[3] = {"-1.5", "2", "2.5"};
    const uint8_t expected[3] = {m.below, m.equal, m.above};
    for(int i = 0; i < 3; i++) {
      setReal(REGISTER_X, xValues[i]);
      setLongInteger(REGISTER_Y, "2");
      // Cleared each time, so a test that sets no answer shows up instead of passing on the
      // previous one.
      temporaryInformation = TI_NO_INFO;
      testOfMode[m.mode](REGISTER_Y);
      EXPECT_EQ(temporaryInformation, expected[i]) << "mode " << (int)m.mode << " X " << xValues[i];
    }
  }
}

TEST_F(ComparisonTests, MatricesUnderEqualityOnly) {
  // same places of NaN count as equal
  setMatrixOfParts(REGISTER_X, 1, 3, {"1", "NaN", "-0"});
  // Inside matrices a NaN matches a NaN in the same place, unlike two NaN numbers, which are never
  // equal. 1 against 1.0 and -0 against 0 compare by value.
  setMatrixOfParts(REGISTER_Y, 1, 3, {"1.0", "NaN", "0"});
  fnXEqualsTo(REGISTER_Y);
  EXPECT_EQ(temporaryInformation, TI_TRUE);
  // For matrices not equal is the plain opposite of equal, with no third outcome for NaN.
  fnXNotEqual(REGISTER_Y);
  EXPECT_EQ(temporaryInformation, TI_FALSE);

  // a NaN against a number differs
  setMatrixOfParts(REGISTER_Y, 1, 3, {"1", "2", "0"});
  fnXEqualsTo(REGISTER_Y);
  EXPECT_EQ(temporaryInformation, TI_FALSE);

  // real against complex: the imaginary parts must be zero
  setMatrixOfParts(REGISTER_X, 2, 1, {"1", "2"});
  setMatrixOfParts(REGISTER_Y, 2, 1, {"1", "2"}, {"0", "-0"});
  fnXEqualsTo(REGISTER_Y);
  EXPECT_EQ(temporaryInformation, TI_TRUE);
  // A part as small as 1E-30 is enough to differ: the comparison is exact and knows no tolerance.
  setMatrixOfParts(REGISTER_Y, 2, 1, {"1", "2"}, {"0", "1E-30"});
  fnXNotEqual(REGISTER_Y);
  EXPECT_EQ(temporaryInformation, TI_TRUE);

  // the same elements in another shape differ
  setMatrixOfParts(REGISTER_X, 1, 2, {"1", "2"});
  // Both hold 1, 2 in the same sequence, so only the dimensions tell 1 x 2 from 2 x 1. A
  // difference in shape is an ordinary unequal answer and raises no error.
  setMatrixOfParts(REGISTER_Y, 2, 1, {"1", "2"});
  fnXEqualsTo(REGISTER_Y);
  EXPECT_EQ(temporaryInformation, TI_FALSE);
  fnXNotEqual(REGISTER_Y);
  EXPECT_EQ(temporaryInformation, TI_TRUE);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);

  // ordered tests and a matrix against a number are type errors
  temporaryInformation = TI_NO_INFO;
  fnXLessThan(REGISTER_Y);
  EXPECT_EQ(temporaryInformation, TI_FALSE);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
  // Cleared so that the error expected next can only come from the comparison of the matrix with a
  // number.
  lastErrorCode = ERROR_NONE;
  setReal(TEMP_REGISTER_1, "0");
  fnXEqualsTo(TEMP_REGISTER_1);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
}

TEST_F(ComparisonTests, ConfigurationsByteForByte) {
  setConfig(REGISTER_X, 0x5a);
  setConfig(REGISTER_Y, 0x5a);
  fnXEqualsTo(REGISTER_Y);
  EXPECT_EQ(temporaryInformation, TI_TRUE);
  ((uint8_t *)REGISTER_DATA(REGISTER_Y))[TO_BYTES(CONFIG_SIZE_IN_BLOCKS) - 1] ^= 1;  // the last byte only
  // Only the final byte differs, 0x5b against 0x5a, so a comparison that stopped short of the full
  // size would still answer equal.
  fnXEqualsTo(REGISTER_Y);
  EXPECT_EQ(temporaryInformation, TI_FALSE);
  fnXNotEqual(REGISTER_Y);
  EXPECT_EQ(temporaryInformation, TI_TRUE);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  // Configurations have no order, so a relation that includes equality is refused as well.
  fnXGreaterEqual(REGISTER_Y);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
}

TEST_F(ComparisonTests, ConstantsAsArgument) {
  // argument entry puts the constant 0 or 1 into TEMP_REGISTER_1
  setReal(TEMP_REGISTER_1, "1");
  setLongInteger(REGISTER_X, "1");
  fnXEqualsTo(TEMP_REGISTER_1);
  EXPECT_EQ(temporaryInformation, TI_TRUE);
  // The constant is a real while X is a long integer above and a short one here, so both integer
  // types must compare with it by value.
  setShortIntegerWord(REGISTER_X, 0, 10);
  fnXLessThan(TEMP_REGISTER_1);
  EXPECT_EQ(temporaryInformation, TI_TRUE);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  // A string of digits isn't read as a number: "1" against 1 is a type error.
  setString(REGISTER_X, "1");
  fnXEqualsTo(TEMP_REGISTER_1);
  EXPECT_EQ(temporaryInformation, TI_FALSE);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
}

TEST_F(ComparisonTests, RegistersOutsideTheComparableRangesGiveNoAnswer) {
  setReal(REGISTER_X, "1");
  // The first local register is in this list because none has been allocated here; the next test
  // allocates two and then finds them comparable.
  const calcRegister_t outside[] = {SAVED_REGISTER_X, SAVED_REGISTER_L, TEMP_REGISTER_2_SAVED_STATS, FIRST_NAMED_VARIABLE,
                                    FIRST_LOCAL_REGISTER, 2100, INVALID_VARIABLE};
  for(calcRegister_t r : outside) {
    temporaryInformation = TI_NO_INFO;
    fnXEqualsTo((uint16_t)r);
    fnXAlmostEqual((uint16_t)r);
    // One check covers both calls: neither wrote an answer, not even TI_FALSE. Callers can't take
    // silence for a false comparison.
    EXPECT_EQ(temporaryInformation, TI_NO_INFO) << r;
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << r;
    EXPECT_FALSE(is_comparable_register(r)) << r;
  }
  // The accepted side of the check, up to the last reserved variable.
  EXPECT_TRUE(is_comparable_register(0));
  EXPECT_TRUE(is_comparable_register(REGISTER_W));
  EXPECT_TRUE(is_comparable_register(TEMP_REGISTER_1));
  EXPECT_TRUE(is_comparable_register(LAST_RESERVED_VARIABLE));
}

TEST_F(ComparisonTests, LocalRegistersAndReservedVariables) {
  // Two registers make offsets 0 and 1 valid; offset 2 is the first one past the allocation and
  // must be refused.
  allocateLocalRegisters(2);
  ASSERT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_TRUE(is_comparable_register(FIRST_LOCAL_REGISTER + 1));
  EXPECT_FALSE(is_comparable_register(FIRST_LOCAL_REGISTER + 2));
  setReal(FIRST_LOCAL_REGISTER + 1, "7");
  setReal(REGISTER_X, "6");
  fnXLessThan(FIRST_LOCAL_REGISTER + 1);
  EXPECT_EQ(temporaryInformation, TI_TRUE);

  // the reserved variable Y stands for register Y
  setReal(REGISTER_Y, "6");
  // The comparison before answered TI_TRUE, the same as expected next, so without this reset a
  // call that did nothing would pass.
  temporaryInformation = TI_NO_INFO;
  // X still holds 6 from above, and register Y was just given 6, so the answer is true only if the
  // variable leads to that register.
  fnXEqualsTo(RESERVED_VARIABLE_X + 1);
  EXPECT_EQ(temporaryInformation, TI_TRUE);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
}

// ---------------------------------------------------------------------------
// x~
// ---------------------------------------------------------------------------

TEST_F(ComparisonTests, AlmostEqualOfIntegersIsExact) {
  // The values differ by one unit in 20 digits; for integers x~ allows no such difference.
  setLongInteger(REGISTER_X, "18446744073709551617");  // 2^64 + 1
  setLongInteger(REGISTER_Y, "18446744073709551616");
  fnXAlmostEqual(REGISTER_Y);
  EXPECT_EQ(temporaryInformation, TI_FALSE);
  setShortIntegerWord(REGISTER_X, 5, 10);
  setLongInteger(REGISTER_Y, "5");
  fnXAlmostEqual(REGISTER_Y);
  EXPECT_EQ(temporaryInformation, TI_TRUE);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  // X came in as a short integer and was compared with a long one, so it must not be left
  // converted.
  EXPECT_EQ(getRegisterDataType(REGISTER_X), dtShortInteger);
}

TEST_F(ComparisonTests, AlmostEqualTypeErrors) {
  // Two equal strings are refused here, although x= accepts them: x~ takes only operands that can
  // be rounded.
  const struct { const char *name; setter_t x, argument; } cases[] = {
    {"string, string", string("A"), string("A")},
    {"date, date", typed(dtDate, "1E11"), typed(dtDate, "1E11")},
    {"real, time", real("1"), typed(dtTime, "1")},
    {"matrix, real", [](calcRegister_t r) { setMatrixOfParts(r, 1, 1, {"1"}); }, real("1")},
  };
  for(const auto &c : cases) {
    SetUp();
    c.x(REGISTER_X);
    c.argument(REGISTER_Y);
    fnXAlmostEqual(REGISTER_Y);
    EXPECT_EQ(temporaryInformation, TI_FALSE) << c.name;
    EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP) << c.name;
  }
}

// x~ rounds through the ROUND item's handlers. Whatever they answer, both
// registers and TEMP_REGISTER_1 keep their values and types; equal values
// answer true once reals can be rounded.
TEST_F(ComparisonTests, AlmostEqualKeepsBothRegisters) {
  // In the second case the integer has 38 digits while the real was rounded to 34 when stored,
  // ending in 1235 where the integer goes on 12345678. The two differ exactly and agree only after
  // rounding to 34 digits.
  const struct { const char *name; setter_t x, argument; } cases[] = {
    {"real, real", real("1.2345678", amDegree), real("1.2345678")},
    {"long, real", longInt("12345678901234567890123456789012345678"), real("1.2345678901234567890123456789012345678E37")},
    {"real, complex", real("2"), complexNumber("2", "0")},
    {"matrix, matrix", [](calcRegister_t r) { setMatrixOfParts(r, 1, 2, {"1.5", "2"}); }, [](calcRegister_t r) { setMatrixOfParts(r, 1, 2, {"1.5", "2"}); }},
  };
  for(const auto &c : cases) {
    SetUp();
    c.x(REGISTER_X);
    c.argument(REGISTER_Z);
    // A string is a type that no operand here has, so number or matrix data left behind in this
    // register shows in the type as well as in the bytes.
    setString(TEMP_REGISTER_1, "kept");
    const std::vector<uint8_t> x = bytesOf(REGISTER_X), z = bytesOf(REGISTER_Z), temp = bytesOf(TEMP_REGISTER_1);
    const uint32_t xType = getRegisterDataType(REGISTER_X), zType = getRegisterDataType(REGISTER_Z);
    const uint32_t xTag = getRegisterTag(REGISTER_X);
    fnXAlmostEqual(REGISTER_Z);
    // Two outcomes are accepted: no error with a true answer, or ERROR_FUNCTION_TO_BE_CODED with a
    // false one. In both, the checks after the branch must hold, so a failed rounding has to
    // restore the registers too.
    if(lastErrorCode == ERROR_NONE) {
      EXPECT_EQ(temporaryInformation, TI_TRUE) << c.name;
    }
    else {
      EXPECT_EQ(lastErrorCode, ERROR_FUNCTION_TO_BE_CODED) << c.name;
      EXPECT_EQ(temporaryInformation, TI_FALSE) << c.name;
    }
    EXPECT_EQ(getRegisterDataType(REGISTER_X), xType) << c.name;
    // The degree tag of the first case isn't part of the bytes compared below, so its loss would
    // go unnoticed without this check.
    EXPECT_EQ(getRegisterTag(REGISTER_X), xTag) << c.name;
    EXPECT_EQ(getRegisterDataType(REGISTER_Z), zType) << c.name;
    EXPECT_EQ(getRegisterDataType(TEMP_REGISTER_1), (uint32_t)dtString) << c.name;
    EXPECT_EQ(bytesOf(REGISTER_X), x) << c.name;
    EXPECT_EQ(bytesOf(REGISTER_Z), z) << c.name;
    EXPECT_EQ(bytesOf(TEMP_REGISTER_1), temp) << c.name;
  }
}

// x~ of two matrices sets each aside while the other is rounded: matrices
// of other sizes or shapes come back byte for byte, with the blocks the
// ledger records for them and no block lost, and are not equal.
TEST_F(ComparisonTests, AlmostEqualKeepsMatricesOfOtherShapes) {
  // The reference keeps the list in place for the whole test, which the pointers gathered below
  // rely on.
  const std::vector<registerKind_t> &kinds = everyRegisterKind();
  std::vector<const registerKind_t *> matrices;
  for(const registerKind_t &kind : kinds) {
    // Kinds are picked by name, so a new matrix kind joins the test only if its name contains
    // "matrix".
    if(std::string(kind.name).find("matrix") != std::string::npos) {
      matrices.push_back(&kind);
    }
  }
  // The registers hold the same small reals here as after the loops, so the free memory at the two
  // points can be compared directly.
  setReal(REGISTER_X, "0");
  setReal(REGISTER_Y, "0");
  setString(TEMP_REGISTER_1, "kept");
  const uint32_t freeBefore = getFreeRamMemory();
  for(const registerKind_t *x : matrices) {
    for(const registerKind_t *argument : matrices) {
      // A kind against itself would be equal, while the loop expects a false answer from each
      // pair. The other pairs run in both orders, so each matrix is once X and once the argument.
      if(x == argument) {
        continue;
      }
      x->put(REGISTER_X);
      argument->put(REGISTER_Y);
      // Taken after both puts and before the call, as the reference for the restored registers and
      // for the scratch string.
      const registerImage_t xBefore = imageOf(REGISTER_X), yBefore = imageOf(REGISTER_Y), temp = imageOf(TEMP_REGISTER_1);
      const std::string what = std::string(x->name) + " in X, " + argument->name + " in Y";
      lastErrorCode = ERROR_NONE;
      temporaryInformation = TI_NO_INFO;
      fnXAlmostEqual(REGISTER_Y);
      EXPECT_EQ(temporaryInformation, TI_FALSE) << what;
      EXPECT_TRUE(imageOf(REGISTER_X) == xBefore) << what << ": X is " << registerValues::describe(REGISTER_X);
      EXPECT_TRUE(imageOf(REGISTER_Y) == yBefore) << what << ": Y is " << registerValues::describe(REGISTER_Y);
      EXPECT_TRUE(imageOf(TEMP_REGISTER_1) == temp) << what;
      // The size on record must fit the matrix that came back: right contents in blocks of the
      // other matrix's size would pass the image checks' intent but upset later frees.
      EXPECT_TRUE(ledgerAgreesWith(REGISTER_X)) << what;
      EXPECT_TRUE(ledgerAgreesWith(REGISTER_Y)) << what;
    }
  }
  lastErrorCode = ERROR_NONE;
  // Overwriting the last pair gives its blocks back; without this they would be counted as lost.
  setReal(REGISTER_X, "0");
  setReal(REGISTER_Y, "0");
  EXPECT_EQ(getFreeRamMemory(), freeBefore) << "every block given back";
}

// ---------------------------------------------------------------------------
// CONVG?
// ---------------------------------------------------------------------------

TEST_F(ComparisonTests, ConvergenceTolerances) {
  // Mode bit 0 chooses the absolute difference, otherwise it is taken relative to X. Bits 1 and 2
  // are the answers for infinity and NaN, with NaN looked at first: mode 6 with NaN and Inf is
  // true by bit 2, mode 2 with Inf and NaN false because bit 2 is clear. Mode 5 with two
  // infinities is false, as its bit 1 is clear. From 1E-12 to 2E-12 the relative difference is 1,
  // the absolute one only 1E-12.
  const struct { uint16_t mode; uint8_t digits; setter_t x, y; uint8_t answer; } cases[] = {
    // 34 digits: the tolerance is 1E-32
    {0, 34, real("1"), real("1.000000000000000000000000000000001"), TI_TRUE},
    {0, 34, real("1"), real("1.00000000000000000000000000000001"), TI_FALSE},   // 1E-32 is not below 1E-32
    {0, 0, real("1"), real("1.000000000000000000000000000000001"), TI_TRUE},
    {0, 33, real("1"), real("1.000000000000000000000000000000005"), TI_TRUE},   // 33 digits use 1E-32 too
    {0, 32, real("1"), real("1.00000000000000000000000000000005"), TI_FALSE},   // 5E-32 against 1E-32
    {0, 31, real("1"), real("1.00000000000000000000000000000005"), TI_TRUE},    // 5E-32 against 1E-31
    {0, 31, real("1"), real("1.0000000000000000000000000000005"), TI_FALSE},    // 5E-31 against 1E-31
    // 4 digits: 1E-4, relative against absolute
    {0, 4, real("1"), real("1.00005"), TI_TRUE},
    {0, 4, real("1"), real("1.0002"), TI_FALSE},
    {0, 4, real("1000"), real("1000.01"), TI_TRUE},                        // relative 1E-5
    {1, 4, real("1000"), real("1000.01"), TI_FALSE},                       // absolute 1E-2
    {1, 4, real("1E-12"), real("2E-12"), TI_TRUE},
    {0, 4, real("1E-12"), real("2E-12"), TI_FALSE},
    {0, 4, real("0"), real("0.00005"), TI_TRUE},                           // X = 0: |Y| against the tolerance
    {0, 4, real("0"), real("0.0002"), TI_FALSE},
    // integers are numbers
    {0, 34, longInt("5"), shortInt(5), TI_TRUE},
    {1, 34, longInt("5"), real("5.1"), TI_FALSE},
    // complex: the modulus of the difference
    {0, 4, complexNumber("3", "4"), complexNumber("3", "4.0001"), TI_TRUE},   // 1E-4 / 5
    {1, 4, complexNumber("3", "4"), complexNumber("3", "4.0001"), TI_FALSE},  // 1E-4 is not below 1E-4
    {1, 4, complexNumber("3", "4"), real("3"), TI_FALSE},
    {0, 4, complexNumber("0", "0"), complexNumber("0.00003", "0.00004"), TI_TRUE},  // |Y| = 5E-5
    // NaN answers bit 2, else infinity bit 1
    {4, 34, real("1"), real("NaN"), TI_TRUE},
    {0, 34, real("1"), real("NaN"), TI_FALSE},
    {3, 34, real("NaN"), real("1"), TI_FALSE},
    {6, 34, real("NaN"), real("Inf"), TI_TRUE},
    {2, 34, real("Inf"), real("NaN"), TI_FALSE},
    {2, 34, real("Inf"), real("Inf"), TI_TRUE},
    {5, 34, real("-Inf"), real("Inf"), TI_FALSE},
    {4, 34, complexNumber("1", "NaN"), real("1"), TI_TRUE},
    {2, 34, real("1"), complexNumber("-Inf", "0"), TI_TRUE},
  };
  for(const auto &c : cases) {
    SetUp();
    // Must follow SetUp, which puts the precision back to 34 digits and would undo the value of
    // the case.
    significantDigits = c.digits;
    c.x(REGISTER_X);
    c.y(REGISTER_Y);
    fnIsConverged(c.mode);
    EXPECT_EQ(temporaryInformation, c.answer) << "mode " << c.mode << ", " << (int)c.digits << " digits";
    // NaN and infinity are ordinary input here: they decide the answer but raise no error.
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
  }
}

TEST_F(ComparisonTests, ConvergenceOfNonNumbersIsATypeError) {
  const struct { const char *name; setter_t x, y; } cases[] = {
    {"string in X", string("1"), real("1")},
    {"time in Y", real("1"), typed(dtTime, "1")},
    {"date in X", typed(dtDate, "1E11"), real("1")},
    {"matrix in Y", real("1"), [](calcRegister_t r) { setMatrixOfParts(r, 1, 1, {"1"}); }},
  };
  for(const auto &c : cases) {
    SetUp();
    c.x(REGISTER_X);
    c.y(REGISTER_Y);
    // Mode 0 has the NaN and infinity bits clear, and the error must come from the type of either
    // operand, X or Y.
    fnIsConverged(0);
    EXPECT_EQ(temporaryInformation, TI_FALSE) << c.name;
    EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP) << c.name;
  }
}

// ---------------------------------------------------------------------------
// Three-way comparison, MIN and MAX into registers
// ---------------------------------------------------------------------------

TEST_F(ComparisonTests, RegisterCmp) {
  // This comparison takes more than the x< family: times and dates count by value, and a complex
  // number with zero imaginary part is ordered like a real. A NaN gives 1 on either side, so
  // swapping the operands doesn't flip the sign and the result is no total order once NaN occurs.
  const struct { const char *name; setter_t a, b; bool compared; int8_t result; } cases[] = {
    {"strings", string("abc"), string("ABC"), true, 1},
    {"equal strings", string("x"), string("x"), true, 0},
    {"long < real", longInt("2"), real("2.5"), true, -1},
    {"huge long > short", longInt("1180591620717411303424"), shortInt(0x7FFFFFFFFFFFFFFFull), true, 1},
    {"short -1 < long 0", shortInt(0xFFFFFFFFFFFFFFFFull), longInt("0"), true, -1},
    {"time against real", typed(dtTime, "3600"), real("3599"), true, 1},
    {"date against date", typed(dtDate, "1E11"), typed(dtDate, "2E11"), true, -1},
    {"complex with zero imaginary", complexNumber("4", "0"), real("4"), true, 0},
    {"-0 = 0", real("-0"), longInt("0"), true, 0},
    {"NaN counts as greater", real("NaN"), real("1"), true, 1},
    {"and so does a NaN on the right", real("1"), real("NaN"), true, 1},
    {"complex", complexNumber("4", "1"), real("4"), false, 0},
    {"string and number", string("4"), real("4"), false, 0},
    {"matrix", [](calcRegister_t r) { setMatrixOfParts(r, 1, 1, {"1"}); }, real("1"), false, 0},
  };
  for(const auto &c : cases) {
    SetUp();
    c.a(REGISTER_Z);
    c.b(REGISTER_T);
    // 99 is none of the results -1, 0 and 1, so it shows whether a refused pair left the output
    // untouched.
    int8_t result = 99;
    EXPECT_EQ(registerCmp(REGISTER_Z, REGISTER_T, &result), c.compared) << c.name;
    if(c.compared) {
      EXPECT_EQ(result, c.result) << c.name;
    }
    else {
      EXPECT_EQ(result, 99) << c.name;
    }
    // A refused pair is reported by the return value alone; raising the type error is left to
    // callers such as registerMax.
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.name;
  }
}

TEST_F(ComparisonTests, RegisterMinMaxOfEqualValues) {
  // equal values into a third register: the maximum copies the second, the minimum the first
  setLongInteger(10, "3");
  // Equal in value but different in type, so the type found in register 12 tells which of the two
  // was copied.
  setReal(11, "3.0");
  setReal(12, "99");
  registerMax(10, 11, 12);
  EXPECT_EQ(getRegisterDataType(12), (uint32_t)dtReal34);
  registerMin(10, 11, 12);
  EXPECT_EQ(getRegisterDataType(12), (uint32_t)dtLongInteger);

  // into one of the two: nothing happens
  registerMax(10, 11, 10);
  EXPECT_EQ(getRegisterDataType(10), (uint32_t)dtLongInteger);
  // The mirror case: the minimum would take the first operand, but register 11 is itself a valid
  // minimum and keeps its real.
  registerMin(10, 11, 11);
  EXPECT_EQ(getRegisterDataType(11), (uint32_t)dtReal34);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
}

TEST_F(ComparisonTests, RegisterMinMaxChoosesByValue) {
  setReal(10, "-7");
  setLongInteger(11, "2");
  // The target may also be an operand: -7 is below 2, so register 10 is overwritten with the long
  // integer from register 11.
  registerMax(10, 11, 10);
  EXPECT_EQ(getRegisterDataType(10), (uint32_t)dtLongInteger);
  // The maximum just replaced the -7, so it is set again before the minimum is tried.
  setReal(10, "-7");
  registerMin(11, 10, 11);
  EXPECT_EQ(text(11), "-7");

  // not comparable: the type error, nothing copied
  setString(10, "a");
  setReal(12, "5");
  // Register 11 holds the real -7 from the minimum above and register 10 a string. The target
  // keeps its 5, so the error has to be raised before anything is copied.
  registerMax(11, 10, 12);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(text(12), "5");
}

}  // namespace
