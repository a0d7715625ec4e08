// Division over every pair of data types: the table of types, division
// by zero in every type with special results allowed and not, exact and
// rounded integer quotients, short integers, angles, times, complex
// numbers and matrices, and rounded results checked against reference
// values computed independently (tests/data/products).
#include "support/calculatorFixture.h"
#include "support/productReferences.h"
#include "support/registerValues.h"

#include "settings/config.h"
#include "core/longIntegerRegisters.h"
#include "core/registerValueConversions.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/division.h"
#include "mathematics/rounding.h"
#include "mathematics/shortIntegers.h"

#include <vector>

namespace {

using namespace registerValues;
using productReferences::referenceLines;

// Divides Y by X with fnDivide and reads the outcome back as one string, either a type with its
// value or "error n". Operands are stored before each division, because a successful one replaces
// X. Two settings steer many of the results: the special results flag decides between an error and
// an infinity or NaN, and the angular mode decides the unit of angles. Tests that depend on them
// set them before dividing. Larger sets of operands come with their expected quotients from
// reference files, whose size is checked before they are used.
class Division : public OperatorTest {
protected:
  // Returns the text reported during the division, which callers search for the error detail. The
  // numeric result has to be read from X afterwards.
  static std::string divide(void) {
    return runItem(fnDivide);
  }

  // Gives the result or the error in a single string, so one comparison covers the type, the value
  // and the failure.
  static std::string divideAndDescribe(void) {
    return runItemAndDescribe(fnDivide);
  }

  struct zeroCase_t {
    const char *name;
    // A function rather than stored values, because the same operands are put in place twice, once
    // for each setting of the flag. Lambdas without captures convert to this pointer type.
    void (*operands)(void);
    const char *withSpecialResults;   // X, or "error n"
    const char *detail;               // without special results: error 1 with this detail
  };

  // Without special results the domain error with its detail and the
  // stack as it was; with them the result.
  void expectDivisionByZero(const zeroCase_t &c) {
    clearSystemFlag(FLAG_SPCRES);
    c.operands();
    // Described before dividing, as the error path must leave both operands untouched.
    const std::string xBefore = describe(REGISTER_X), yBefore = describe(REGISTER_Y);
    const std::string details = divide();
    EXPECT_EQ(lastErrorCode, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN) << c.name;
    EXPECT_NE(details.find(c.detail), std::string::npos) << c.name << ": " << details;
    EXPECT_EQ(describe(REGISTER_X), xBefore) << c.name;
    EXPECT_EQ(describe(REGISTER_Y), yBefore) << c.name;

    // The flag stays set on return. That does no harm to the next case, which begins by clearing
    // it.
    setSystemFlag(FLAG_SPCRES);
    c.operands();
    EXPECT_EQ(divideAndDescribe(), c.withSpecialResults) << c.name << " with special results";
  }

  // One operand of every data type: 4, 2.5, 3+4i, 1:30:00, a date, "AB",
  // [2 4; 6 8], [2+2i 4; 2 4i], 2 (short integer, base 10), a configuration.
  static void putOperand(calcRegister_t regist, uint32_t type) {
    // The type numbers 0 to 9 double as row and column indices of the table of expected results,
    // so their order has to match the order given there.
    switch(type) {
      case dtLongInteger:     setLongInteger(regist, "4"); break;
      case dtReal34:          setReal(regist, "2.5"); break;
      case dtComplex34:       setComplex(regist, "3", "4"); break;
      case dtTime:            setSeconds(regist, dtTime, "5400"); break;
      case dtDate:            setSeconds(regist, dtDate, "212465001600"); break;
      case dtString:          setString(regist, "AB"); break;
      case dtReal34Matrix:    setMatrix(regist, 2, 2, {"2", "4", "6", "8"}, false); break;
      // A complex matrix is given as alternating real and imaginary parts, eight strings for four
      // elements.
      case dtComplex34Matrix: setMatrix(regist, 2, 2, {"2", "2", "4", "0", "2", "0", "0", "4"}, true); break;
      case dtShortInteger:    setShortInteger(regist, 2, 10); break;
      // Nothing is written into the block: each pair with a configuration ends in a type error, so
      // its contents play no part.
      default:                reallocateRegister(regist, dtConfig, CONFIG_SIZE_IN_BLOCKS, amNone); break;
    }
  }
};

// The other tests call fnDivide directly. This one ties the item to that function.
TEST_F(Division, TheItemRunsFnDivide) {
  EXPECT_TRUE(getItemFunc(ITM_DIV) == fnDivide);
}

TEST_F(Division, EveryPairOfDataTypes) {
  const char *const TYPE_ERROR = "error 24";
  // [type of Y][type of X]: LonI, Real, Cplx, Time, Date, Stri, Rema, Cxma, ShoI, Conf
  const char *const expected[10][10] = {
    {"LonI 1", "Real 1.6", "Cplx 0.48 -0.64", "Real 2.666666666666666666666666666666667", TYPE_ERROR, TYPE_ERROR,
     "Rema 2x2 2 1 0.6666666666666666666666666666666667 0.5", "Cxma 2x2 1 -1 1 0 2 0 0 -1", "LonI 2", TYPE_ERROR},
    {"Real 0.625", "Real 1", "Cplx 0.3 -0.4", "Real 1.666666666666666666666666666666667", TYPE_ERROR, TYPE_ERROR,
     "Rema 2x2 1.25 0.625 0.4166666666666666666666666666666667 0.3125", "Cxma 2x2 0.625 -0.625 0.625 0 1.25 0 0 -0.625", "Real 1.25", TYPE_ERROR},
    {"Cplx 0.75 1", "Cplx 1.2 1.6", "Cplx 1 0", TYPE_ERROR, TYPE_ERROR, TYPE_ERROR,
     "Cxma 2x2 1.5 2 0.75 1 0.5 0.6666666666666666666666666666666667 0.375 0.5", "Cxma 2x2 1.75 0.25 0.75 1 1.5 2 1 -0.75", "Cplx 1.5 2", TYPE_ERROR},
    {"Time 1350", "Time 2160", TYPE_ERROR, "Real 1", TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, "Time 2700", TYPE_ERROR},
    {TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR},
    {TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR},
    {"Rema 2x2 0.5 1 1.5 2", "Rema 2x2 0.8 1.6 2.4 3.2", "Cxma 2x2 0.24 -0.32 0.48 -0.64 0.72 -0.96 0.96 -1.28", TYPE_ERROR, TYPE_ERROR, TYPE_ERROR,
     "Rema 2x2 1 0 0 1", "Cxma 2x2 0.6 -0.2 0.2 -0.4 1.4 -0.8 0.8 -0.6", "Rema 2x2 1 2 3 4", TYPE_ERROR},
    {"Cxma 2x2 0.5 0.5 1 0 0.5 0 0 1", "Cxma 2x2 0.8 0.8 1.6 0 0.8 0 0 1.6", "Cxma 2x2 0.56 -0.08 0.48 -0.64 0.24 -0.32 0.64 0.48", TYPE_ERROR, TYPE_ERROR,
     TYPE_ERROR, "Cxma 2x2 1 -2 0 1 -2 3 1 -1", "Cxma 2x2 1 0 0 0 0 0 1 0", "Cxma 2x2 1 1 2 0 1 0 0 2", TYPE_ERROR},
    {"LonI 0", "Real 0.8", "Cplx 0.24 -0.32", "Real 1.333333333333333333333333333333333", TYPE_ERROR, TYPE_ERROR,
     "Rema 2x2 1 0.5 0.3333333333333333333333333333333333 0.25", "Cxma 2x2 0.5 -0.5 0.5 0 1 0 0 -0.5", "ShoI 1 base 10", TYPE_ERROR},
    {TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR, TYPE_ERROR},
  };
  for(uint32_t y = 0; y < 10; y++) {
    for(uint32_t x = 0; x < 10; x++) {
      // Both operands are stored again for each pair, since the previous division may have
      // replaced them.
      putOperand(REGISTER_Y, y);
      putOperand(REGISTER_X, x);
      const std::string xBefore = describe(REGISTER_X), yBefore = describe(REGISTER_Y);
      const std::string result = divideAndDescribe();
      EXPECT_EQ(result, expected[y][x]) << "Y " << yBefore << ", X " << xBefore;
      if(lastErrorCode != ERROR_NONE) {
        EXPECT_EQ(describe(REGISTER_X), xBefore) << "X after the error";
        EXPECT_EQ(describe(REGISTER_Y), yBefore) << "Y after the error";
      }
      else {
        // On success the old X must be in L, with its own type and not that of the result.
        EXPECT_EQ(describe(REGISTER_L), xBefore) << "last X";
      }
    }
  }
  // A long integer that one of the hundred divisions allocated and did not free would leave this
  // counter above zero.
  EXPECT_EQ(gmpMemInBytes, 0u);
}

TEST_F(Division, TypeErrorsNameBothTypes) {
  setSeconds(REGISTER_Y, dtDate, "212465001600");
  setLongInteger(REGISTER_X, "2");
  const std::string details = divide();
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
  // The message names fnDivide and not a function for one pair of types, because no such function
  // exists for a date.
  EXPECT_NE(details.find("In function fnDivide:\ncannot divide a date\nby a long integer\n"), std::string::npos) << details;
  EXPECT_EQ(describe(REGISTER_X), "LonI 2");
}

// ---------------------------------------------------------------------------
// Division by zero
// ---------------------------------------------------------------------------

TEST_F(Division, ByZeroInEveryType) {
  // Two long integers report divRealReal: with a divisor of 0 they are handed to the real
  // division, which can answer with an infinity. If a short integer takes part and no real or
  // matrix does, the error stays in both settings, as integers have no infinity. A nonzero time by
  // 0 becomes error 8 with special results. The sign of a real zero divisor is ignored, so 2 / -0
  // is +Infinity. In matrices each element is judged alone: [0 4] / 0 gives NaN and Infinity.
  const zeroCase_t cases[] = {
    {"long integer 1 / 0", [] { setLongInteger(REGISTER_Y, "1"); setLongInteger(REGISTER_X, "0"); },
     "Real Infinity", "In function divRealReal:\ncannot divide a real34 by 0\n"},
    {"long integer -1 / 0", [] { setLongInteger(REGISTER_Y, "-1"); setLongInteger(REGISTER_X, "0"); },
     "Real -Infinity", "In function divRealReal:\ncannot divide a real34 by 0\n"},
    {"long integer 0 / 0", [] { setLongInteger(REGISTER_Y, "0"); setLongInteger(REGISTER_X, "0"); },
     "Real NaN", "In function divRealReal:\ncannot divide 0 by 0\n"},
    {"long integer / short integer 0", [] { setLongInteger(REGISTER_Y, "7"); setShortInteger(REGISTER_X, 0, 10); },
     "error 1", "In function divLonIShoI:\ncannot divide a long integer by 0\n"},
    {"short integer / long integer 0", [] { setShortInteger(REGISTER_Y, 7, 10); setLongInteger(REGISTER_X, "0"); },
     "error 1", "In function divShoILonI:\ncannot divide a short integer by 0\n"},
    {"short integer / short integer 0", [] { setShortInteger(REGISTER_Y, 7, 16); setShortInteger(REGISTER_X, 0, 16); },
     "error 1", "In function divShoIShoI:\ncannot divide a short integer by 0\n"},
    {"long integer / real 0", [] { setLongInteger(REGISTER_Y, "5"); setReal(REGISTER_X, "0"); },
     "Real Infinity", "In function divLonIReal:\ncannot divide a long integer by 0\n"},
    {"long integer 0 / real 0", [] { setLongInteger(REGISTER_Y, "0"); setReal(REGISTER_X, "0", amDegree); },
     "Real NaN", "In function divLonIReal:\ncannot divide 0 by 0\n"},
    {"short integer / real 0", [] { setShortInteger(REGISTER_Y, -5, 10); setReal(REGISTER_X, "0"); },
     "Real -Infinity", "In function divShoIReal:\ncannot divide a short integer by 0\n"},
    {"real / long integer 0", [] { setReal(REGISTER_Y, "2"); setLongInteger(REGISTER_X, "0"); },
     "Real Infinity", "In function divRealLonI:\ncannot divide a real34 by 0\n"},
    {"real 0 / short integer 0", [] { setReal(REGISTER_Y, "0"); setShortInteger(REGISTER_X, 0, 2); },
     "Real NaN", "In function divRealShoI:\ncannot divide 0 by 0\n"},
    {"real / real 0", [] { setReal(REGISTER_Y, "-2"); setReal(REGISTER_X, "0"); },
     "Real -Infinity", "In function divRealReal:\ncannot divide a real34 by 0\n"},
    {"real / real -0", [] { setReal(REGISTER_Y, "2"); setReal(REGISTER_X, "-0"); },
     "Real Infinity", "In function divRealReal:\ncannot divide a real34 by 0\n"},
    {"real -0 / real 0", [] { setReal(REGISTER_Y, "-0"); setReal(REGISTER_X, "0"); },
     "Real NaN", "In function divRealReal:\ncannot divide 0 by 0\n"},
    {"time / time 0", [] { setSeconds(REGISTER_Y, dtTime, "5400"); setSeconds(REGISTER_X, dtTime, "0"); },
     "error 8", "In function divTimeTime:\ncannot divide time by 0\n"},
    {"time / real 0", [] { setSeconds(REGISTER_Y, dtTime, "5400"); setReal(REGISTER_X, "0"); },
     "error 8", "In function divTimeReal:\ncannot divide a real34 by 0\n"},
    {"time / angle 0", [] { setSeconds(REGISTER_Y, dtTime, "5400"); setReal(REGISTER_X, "0", amDegree); },
     "error 8", "In function divTimeReal:\ncannot divide a real34 by 0\n"},
    {"time / long integer 0", [] { setSeconds(REGISTER_Y, dtTime, "5400"); setLongInteger(REGISTER_X, "0"); },
     "error 8", "In function divTimeLonI:\ncannot divide time by 0\n"},
    {"long integer / time 0", [] { setLongInteger(REGISTER_Y, "3"); setSeconds(REGISTER_X, dtTime, "0"); },
     "Real Infinity", "In function divLonIReal:\ncannot divide a long integer by 0\n"},
    {"real 0 / time 0", [] { setReal(REGISTER_Y, "0"); setSeconds(REGISTER_X, dtTime, "0"); },
     "Real NaN", "In function divRealReal:\ncannot divide 0 by 0\n"},
    {"real matrix / long integer 0", [] { setMatrix(REGISTER_Y, 1, 2, {"2", "-4"}, false); setLongInteger(REGISTER_X, "0"); },
     "Rema 1x2 Infinity -Infinity", "In function divRemaLonI:\ncannot divide by 0\n"},
    {"real matrix / short integer 0", [] { setMatrix(REGISTER_Y, 1, 2, {"0", "4"}, false); setShortInteger(REGISTER_X, 0, 10); },
     "Rema 1x2 NaN Infinity", "In function divRemaShoI:\ncannot divide by 0\n"},
    {"long integer / real matrix with a 0", [] { setLongInteger(REGISTER_Y, "1"); setMatrix(REGISTER_X, 1, 3, {"2", "0", "4"}, false); },
     "Rema 1x3 0.5 Infinity 0.25", "In function divLonIRema:\ncannot divide by 0\n"},
    {"short integer / real matrix with a 0", [] { setShortInteger(REGISTER_Y, 0, 10); setMatrix(REGISTER_X, 1, 2, {"2", "0"}, false); },
     "Rema 1x2 0 NaN", "In function divShoIRema:\ncannot divide by 0\n"},
    {"real matrix / real 0", [] { setMatrix(REGISTER_Y, 1, 2, {"-2", "4"}, false); setReal(REGISTER_X, "0"); },
     "Rema 1x2 -Infinity Infinity", "In function divRemaReal:\ncannot divide by 0\n"},
    {"real / real matrix with a 0", [] { setReal(REGISTER_Y, "1"); setMatrix(REGISTER_X, 1, 2, {"0", "4"}, false); },
     "Rema 1x2 Infinity 0.25", "In function divRealRema:\ncannot divide by 0\n"},
  };
  for(const auto &c : cases) {
    // Each case sets the flag itself, so the cases do not depend on their order.
    expectDivisionByZero(c);
  }
}

// 0 / 0 of a time: a time NaN, which passes the range test of times.
TEST_F(Division, ATimeZeroByZeroIsANaNTime) {
  // With special results these succeed and remain times, where 5400 seconds by 0 fails with error
  // 8. Without them they are domain errors like the rest.
  const zeroCase_t cases[] = {
    {"time 0 / time 0", [] { setSeconds(REGISTER_Y, dtTime, "0"); setSeconds(REGISTER_X, dtTime, "0"); },
     "Time NaN", "In function divTimeTime:\ncannot divide 0 by 0\n"},
    {"time 0 / real 0", [] { setSeconds(REGISTER_Y, dtTime, "0"); setReal(REGISTER_X, "0"); },
     "Time NaN", "In function divTimeReal:\ncannot divide 0 by 0\n"},
    {"time 0 / short integer 0", [] { setSeconds(REGISTER_Y, dtTime, "0"); setShortInteger(REGISTER_X, 0, 10); },
     "Time NaN", "In function divTimeShoI:\ncannot divide 0 by 0\n"},
  };
  for(const auto &c : cases) {
    expectDivisionByZero(c);
  }
}

// An infinity or NaN from a zero divisor takes over the tag of X. An ordinary quotient such as 1
// by 30 degrees has no tag.
TEST_F(Division, ARealByZeroKeepsTheDivisorsTag) {
  setSystemFlag(FLAG_SPCRES);
  setReal(REGISTER_Y, "1");
  setReal(REGISTER_X, "0", amGrad);
  EXPECT_EQ(divideAndDescribe(), "Real Infinity");
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amGrad);
  // Both operands carry a tag here, and that of the divisor wins.
  setReal(REGISTER_Y, "0", amDegree);
  setReal(REGISTER_X, "0", amGrad);
  EXPECT_EQ(divideAndDescribe(), "Real NaN");
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amGrad);
}

TEST_F(Division, ComplexDivisorsOfZeroGiveNaNOrInfinityWithoutATest) {
  // Without special results an infinite part is an error, 4 for plus and 5 for minus, whereas NaN
  // parts alone raise none. Each part is divided separately by a real zero: (0, 2) / 0 gives NaN
  // for 0 / 0 and Infinity for 2 / 0. Unlike in the real division, the sign of the zero counts, so
  // (1, 2) / -0 gives minus infinities.
  struct {
    const char *name;
    void (*operands)(void);
    const char *result;        // with and without special results
    const char *withoutResult; // without special results, when it differs
  } cases[] = {
    {"complex / complex 0", [] { setComplex(REGISTER_Y, "1", "2"); setComplex(REGISTER_X, "0", "0"); }, "Cplx NaN NaN", nullptr},
    {"real / complex 0", [] { setReal(REGISTER_Y, "1"); setComplex(REGISTER_X, "0", "0"); }, "Cplx NaN NaN", nullptr},
    {"long integer / complex 0", [] { setLongInteger(REGISTER_Y, "1"); setComplex(REGISTER_X, "0", "0"); }, "Cplx NaN NaN", nullptr},
    {"complex / real 0", [] { setComplex(REGISTER_Y, "1", "2"); setReal(REGISTER_X, "0"); }, "Cplx Infinity Infinity", "error 4"},
    {"complex / long integer 0", [] { setComplex(REGISTER_Y, "-1", "-2"); setLongInteger(REGISTER_X, "0"); }, "Cplx -Infinity -Infinity", "error 5"},
    {"complex / negative real 0", [] { setComplex(REGISTER_Y, "1", "2"); setReal(REGISTER_X, "-0"); }, "Cplx -Infinity -Infinity", "error 5"},
    {"complex / short integer 0", [] { setComplex(REGISTER_Y, "0", "2"); setShortInteger(REGISTER_X, 0, 10); }, "Cplx NaN Infinity", "error 4"},
    {"complex matrix / long integer 0", [] { setMatrix(REGISTER_Y, 1, 1, {"1", "2"}, true); setLongInteger(REGISTER_X, "0"); }, "Cxma 1x1 NaN NaN", nullptr},
    {"complex matrix / real 0", [] { setMatrix(REGISTER_Y, 1, 1, {"1", "2"}, true); setReal(REGISTER_X, "0"); }, "Cxma 1x1 NaN NaN", nullptr},
    {"real / complex matrix with a 0", [] { setReal(REGISTER_Y, "2"); setMatrix(REGISTER_X, 1, 2, {"0", "0", "2", "0"}, true); },
     "Cxma 1x2 NaN NaN 1 0", nullptr},
  };
  for(const auto &c : cases) {
    clearSystemFlag(FLAG_SPCRES);
    c.operands();
    // A null withoutResult means that the flag makes no difference and the same result is
    // expected.
    EXPECT_EQ(divideAndDescribe(), c.withoutResult != nullptr ? c.withoutResult : c.result) << c.name;
    setSystemFlag(FLAG_SPCRES);
    c.operands();
    EXPECT_EQ(divideAndDescribe(), c.result) << c.name << " with special results";
  }
}

TEST_F(Division, ASignedZeroShortIntegerIsZero) {
  // In one's complement zero has two patterns, 0x00 and 0xff in 8 bits. Comparing the stored word
  // with 0 would miss the second. Mode and word size come before the operands because they
  // determine the stored bits.
  shortIntegerMode = SIM_1COMPL;
  fnSetWordSize(8);
  setShortInteger(REGISTER_Y, 7, 10);
  convertUInt64ToShortIntegerRegister(1, 0, 10, REGISTER_X);  // -0: all bits set
  // Stops the test if the register holds the ordinary zero, as the division below would then prove
  // nothing about -0.
  ASSERT_EQ(*REGISTER_SHORT_INTEGER_DATA(REGISTER_X), 0xffu);
  setSystemFlag(FLAG_SPCRES);
  EXPECT_EQ(divideAndDescribe(), "error 1");
}

// ---------------------------------------------------------------------------
// Integers
// ---------------------------------------------------------------------------

TEST_F(Division, LongIntegerQuotientsAreExactOrReal) {
  // The quotient stays a long integer when the division leaves no remainder and becomes a real
  // otherwise: 6 / 3 is the integer 2, 7 / 2 the real 3.5. The 30-digit dividend checks that the
  // exact path does not pass through a 34-digit rounding or lose digits.
  struct {
    const char *y, *x, *expected;
  } cases[] = {
    {"6", "3", "LonI 2"},
    {"7", "2", "Real 3.5"},
    {"-7", "2", "Real -3.5"},
    {"-123456789012345678901234567890", "-10", "LonI 12345678901234567890123456789"},
    {"1", "3", "Real 0.3333333333333333333333333333333333"},
    {"0", "-5", "LonI 0"},
  };
  for(const auto &c : cases) {
    setLongInteger(REGISTER_Y, c.y);
    setLongInteger(REGISTER_X, c.x);
    EXPECT_EQ(divideAndDescribe(), c.expected) << c.y << " / " << c.x;
  }
  EXPECT_EQ(gmpMemInBytes, 0u);
}

TEST_F(Division, LongIntegerQuotientsAgreeWithTheReference) {
  const auto cases = referenceLines("lonilonI", "div");
  // An empty or shortened reference list would let the loop pass without testing much, so a
  // minimum size is demanded first.
  ASSERT_GE(cases.size(), 160u);
  // Counts the exact quotients, so that the final check can tell that the integer branch was
  // really exercised.
  int exact = 0;
  for(const auto &c : cases) {
    setLongInteger(REGISTER_Y, c[2].c_str());
    setLongInteger(REGISTER_X, c[3].c_str());
    divide();
    ASSERT_EQ(lastErrorCode, ERROR_NONE) << c[2] << " / " << c[3];
    if(c[4] == "integer") {
      exact++;
      EXPECT_EQ(describe(REGISTER_X), "LonI " + c[5]) << c[2] << " / " << c[3];
    }
    else {
      // The type is asserted before the data is read as a real34, because the payload of another
      // type would be misread.
      ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtReal34) << c[2] << " / " << c[3];
      EXPECT_TRUE(real34Is(REGISTER_REAL34_DATA(REGISTER_X), c[5])) << c[2] << " / " << c[3] << " = " << describe(REGISTER_X) << ", not " << c[5];
    }
  }
  EXPECT_GE(exact, 40);
  EXPECT_EQ(gmpMemInBytes, 0u);
}

TEST_F(Division, WithAShortIntegerTheQuotientIsTruncated) {
  // Truncation goes toward zero: -7 / 2 = -3.5 gives -3, and -9 / 4 = -2.25 gives -2, where
  // rounding down would give -4 and -3. The result is a long integer whichever side the short one
  // is on, and its base has no effect.
  setLongInteger(REGISTER_Y, "7");
  setShortInteger(REGISTER_X, 2, 16);
  EXPECT_EQ(divideAndDescribe(), "LonI 3");
  setLongInteger(REGISTER_Y, "-7");
  setShortInteger(REGISTER_X, 2, 16);
  EXPECT_EQ(divideAndDescribe(), "LonI -3");
  setShortInteger(REGISTER_Y, -9, 2);
  setLongInteger(REGISTER_X, "4");
  EXPECT_EQ(divideAndDescribe(), "LonI -2");
}

TEST_F(Division, ShortIntegersKeepYsBase) {
  // With 8 bits the patterns are easy to follow: -4 is stored as 256 - 4 = 252, which is how the
  // description shows it.
  fnSetWordSize(8);
  setShortInteger(REGISTER_Y, 7, 16);
  setShortInteger(REGISTER_X, 2, 2);
  // Cleared beforehand, so that a set carry can come from nothing but this division: 7 = 2 * 3 + 1
  // leaves a remainder.
  clearSystemFlag(FLAG_CARRY);
  EXPECT_EQ(divideAndDescribe(), "ShoI 3 base 16");
  EXPECT_TRUE(getSystemFlag(FLAG_CARRY));  // a remainder was dropped
  setShortInteger(REGISTER_Y, -8, 10);
  setShortInteger(REGISTER_X, 2, 8);
  EXPECT_EQ(divideAndDescribe(), "ShoI 252 base 10");  // -4
  // The one quotient that does not fit: 128 lies beyond the largest signed 8-bit value, 127. The
  // test checks the flag and leaves the stored word open.
  setShortInteger(REGISTER_Y, -128, 10);
  setShortInteger(REGISTER_X, -1, 10);
  clearSystemFlag(FLAG_OVERFLOW);
  divide();
  EXPECT_TRUE(getSystemFlag(FLAG_OVERFLOW));
}

// ---------------------------------------------------------------------------
// Reals, angles and times
// ---------------------------------------------------------------------------

TEST_F(Division, RealQuotientsAreCorrectlyRounded) {
  // Fields 2 and 3 hold Y and X, field 4 the expected quotient.
  const auto cases = referenceLines("real", "div");
  ASSERT_GE(cases.size(), 300u);
  for(const auto &c : cases) {
    setReal(REGISTER_Y, c[2].c_str());
    setReal(REGISTER_X, c[3].c_str());
    divide();
    ASSERT_EQ(lastErrorCode, ERROR_NONE) << c[2] << " / " << c[3];
    EXPECT_TRUE(real34Is(REGISTER_REAL34_DATA(REGISTER_X), c[4])) << c[2] << " / " << c[3] << " = " << describe(REGISTER_X) << ", not " << c[4];
  }
}

TEST_F(Division, ComplexQuotientsAtTheKernelsPrecision) {
  // Fields 2 to 5 hold the real and imaginary parts of Y and then X, fields 6 and 7 those of the
  // quotient.
  const auto cases = referenceLines("cplx", "div");
  ASSERT_GE(cases.size(), 200u);
  for(const auto &c : cases) {
    setComplex(REGISTER_Y, c[2].c_str(), c[3].c_str());
    setComplex(REGISTER_X, c[4].c_str(), c[5].c_str());
    divide();
    ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtComplex34);
    // The imaginary part is stored directly behind the real one, so adding 1 to the real34 pointer
    // reaches it.
    EXPECT_TRUE(real34Is(REGISTER_REAL34_DATA(REGISTER_X), c[6]) && real34Is(REGISTER_REAL34_DATA(REGISTER_X) + 1, c[7]))
      << "(" << c[2] << ", " << c[3] << ") / (" << c[4] << ", " << c[5] << ") = " << describe(REGISTER_X) << ", not " << c[6] << " " << c[7];
  }
}

TEST_F(Division, Angles) {
  // An angle divided by a number is given in the current angular mode: 90 degrees by 2 is 45
  // degrees, 0.785... radians or 50 grads. An angle by an angle is a plain ratio after conversion
  // to a common unit, so 90 degrees by 0.785... radians is 2 without a tag. A number by an angle
  // has no tag either.
  struct {
    uint8_t mode;
    void (*operands)(void);
    const char *expected;
    uint32_t tag;
  } cases[] = {
    {amDegree, [] { setReal(REGISTER_Y, "90", amDegree); setReal(REGISTER_X, "2"); }, "45", amDegree},
    {amRadian, [] { setReal(REGISTER_Y, "90", amDegree); setReal(REGISTER_X, "2"); }, "0.7853981633974483096156608458198757", amRadian},
    {amDegree, [] { setReal(REGISTER_Y, "1"); setReal(REGISTER_X, "30", amDegree); }, "0.03333333333333333333333333333333333", amNone},
    {amDegree, [] { setReal(REGISTER_Y, "90", amDegree); setReal(REGISTER_X, "45", amDegree); }, "2", amNone},
    {amDegree, [] { setReal(REGISTER_Y, "90", amDegree); setReal(REGISTER_X, "0.7853981633974483096156608458198757", amRadian); }, "2", amNone},
    {amRadian, [] { setReal(REGISTER_Y, "90", amDegree); setLongInteger(REGISTER_X, "2"); }, "0.7853981633974483096156608458198757", amRadian},
    {amGrad, [] { setReal(REGISTER_Y, "90", amDegree); setShortInteger(REGISTER_X, 2, 10); }, "50", amGrad},
    {amDegree, [] { setLongInteger(REGISTER_Y, "1"); setReal(REGISTER_X, "30", amDegree); }, "0.03333333333333333333333333333333333", amNone},
  };
  for(const auto &c : cases) {
    currentAngularMode = c.mode;
    c.operands();
    // Taken now for the failure messages, since the division overwrites X.
    const std::string before = describe(REGISTER_Y) + " / " + describe(REGISTER_X);
    divide();
    EXPECT_TRUE(real34Is(REGISTER_REAL34_DATA(REGISTER_X), c.expected)) << before << " = " << describe(REGISTER_X);
    EXPECT_EQ(getRegisterTag(REGISTER_X), c.tag) << before;
  }
}

TEST_F(Division, ATimeByANumberIsATimeAndByATimeANumber) {
  setSeconds(REGISTER_Y, dtTime, "10800");
  setLongInteger(REGISTER_X, "2");
  EXPECT_EQ(divideAndDescribe(), "Time 5400");
  setSeconds(REGISTER_Y, dtTime, "10800");
  setSeconds(REGISTER_X, dtTime, "3600");
  EXPECT_EQ(divideAndDescribe(), "Real 3");
  EXPECT_EQ(getRegisterTag(REGISTER_X), (uint32_t)amNone);
  // As a divisor of a plain number a time counts in hours: 7200 seconds are 2 hours, and 6 / 2 =
  // 3. Between two times the unit cancels, 10800 / 3600 = 3.
  setLongInteger(REGISTER_Y, "6");
  setSeconds(REGISTER_X, dtTime, "7200");
  EXPECT_EQ(divideAndDescribe(), "Real 3");
  setReal(REGISTER_Y, "6");
  setSeconds(REGISTER_X, dtTime, "7200");
  EXPECT_EQ(divideAndDescribe(), "Real 3");
  setShortInteger(REGISTER_Y, 6, 10);
  setSeconds(REGISTER_X, dtTime, "7200");
  EXPECT_EQ(divideAndDescribe(), "Real 3");
  // A nonzero angle is no valid divisor of a time. A zero angle is answered as a division by zero
  // instead, as the table of zero divisors shows, so the test for zero comes before the one for
  // the tag.
  setSeconds(REGISTER_Y, dtTime, "10800");
  setReal(REGISTER_X, "30", amDegree);
  EXPECT_EQ(divideAndDescribe(), "error 24");
}

TEST_F(Division, ATimeByALongIntegerIsNotRoundedToTheSignificantDigits) {
  significantDigits = 3;
  // 10 / 3 never ends, so the number of threes tells whether the result was rounded: 34 digits
  // here, 3 digits below.
  setSeconds(REGISTER_Y, dtTime, "10");
  setLongInteger(REGISTER_X, "3");
  EXPECT_EQ(divideAndDescribe(), "Time 3.333333333333333333333333333333333");
  // ... but by a short integer it is.
  setSeconds(REGISTER_Y, dtTime, "10");
  setShortInteger(REGISTER_X, 3, 10);
  EXPECT_EQ(divideAndDescribe(), "Time 3.33");
}

// ---------------------------------------------------------------------------
// Complex numbers and matrices
// ---------------------------------------------------------------------------

TEST_F(Division, ComplexNumbers) {
  // Multiplying by the conjugate gives (1 + 2i)(3 - 4i) / 25 = (11 + 2i) / 25.
  setComplex(REGISTER_Y, "1", "2");
  setComplex(REGISTER_X, "3", "4");
  EXPECT_EQ(divideAndDescribe(), "Cplx 0.44 0.08");
  // Radians are chosen so that a conversion would show: 30 degrees would become 0.52... and the
  // quotient would no longer be 1 + 2i.
  currentAngularMode = amRadian;
  setComplex(REGISTER_Y, "30", "60");
  setReal(REGISTER_X, "30", amDegree);  // the tag plays no part
  EXPECT_EQ(divideAndDescribe(), "Cplx 1 2");
  setReal(REGISTER_Y, "5", amDegree);
  setComplex(REGISTER_X, "3", "4");
  EXPECT_EQ(divideAndDescribe(), "Cplx 0.6 -0.8");
}

TEST_F(Division, AMatrixByAMatrix) {
  // Taking the snapshot before measuring gives the undo registers the same kind of contents in
  // both measurements. Otherwise their blocks would appear as a difference in free memory.
  saveForUndo();  // the snapshot registers hold reals, as at the end
  const uint32_t before = getFreeRamMemory();
  // X must be square with as many rows as Y has columns. A 3x2 matrix by a 3x3 one fails because 2
  // is not 3, and 2x2 by 2x3 because X is not square. Equal rows make the other divisors singular.
  // One complex operand is enough to send both to divCxmaCxma.
  struct {
    uint16_t yRows, yCols, xRows, xCols;
    bool complexY, complexX;
    const char *expected;
    const char *detail;
  } cases[] = {
    // X, all of whose elements are 2, is singular.
    {2, 3, 3, 3, false, false, "error 22", "In function divRemaRema:\ncannot divide by a singular matrix"},
    {2, 3, 3, 3, false, true, "error 22", "In function divCxmaCxma:\ncannot divide by a singular matrix"},
    {3, 2, 3, 3, false, false, "error 21", "In function divRemaRema:\ncannot divide 3\u00d72-matrix and 3\u00d73-matrix\n"},
    {2, 2, 2, 3, true, true, "error 21", "In function divCxmaCxma:\ncannot divide 2\u00d72-matrix and 2\u00d73-matrix\n"},
    {2, 3, 3, 3, true, false, "error 22", "In function divCxmaCxma:\ncannot divide by a singular matrix"},
  };
  for(const auto &c : cases) {
    // A complex matrix needs two strings per element, so a 3x3 divisor takes 18 and each of its
    // elements is 2 + 2i.
    std::vector<const char *> yValues((size_t)c.yRows * c.yCols * (c.complexY ? 2 : 1), "1");
    std::vector<const char *> xValues((size_t)c.xRows * c.xCols * (c.complexX ? 2 : 1), "2");
    setMatrix(REGISTER_Y, c.yRows, c.yCols, yValues, c.complexY);
    setMatrix(REGISTER_X, c.xRows, c.xCols, xValues, c.complexX);
    const std::string xBefore = describe(REGISTER_X), yBefore = describe(REGISTER_Y);
    const std::string details = divide();
    EXPECT_EQ(lastErrorCode == ERROR_NONE ? describe(REGISTER_X) : "error " + std::to_string(lastErrorCode), c.expected) << c.detail;
    EXPECT_NE(details.find(c.detail), std::string::npos) << details;
    EXPECT_EQ(describe(REGISTER_X), xBefore);
    EXPECT_EQ(describe(REGISTER_Y), yBefore);
  }
  // X, Y, L and the snapshot may still hold matrices. They are replaced by real zeros so that a
  // block lost in one of the failed divisions is what would remain as a difference.
  setReal(REGISTER_X, "0");
  setReal(REGISTER_Y, "0");
  setReal(REGISTER_L, "0");
  // Relies on the saved registers being numbered consecutively from X to L.
  for(calcRegister_t r = SAVED_REGISTER_X; r <= SAVED_REGISTER_L; r++) {
    setReal(r, "0");
  }
  EXPECT_EQ(getFreeRamMemory(), before);
}

TEST_F(Division, WhenLastXCannotBeSavedTheHandlersErrorIsShown) {
  setReal(REGISTER_Y, "1");
  setReal(REGISTER_X, "0");
  // L must hold another type than X: saving a real over a real would fit into the block already
  // there and would not run out of memory.
  setLongInteger(REGISTER_L, "5");  // X needs a new block in L
  lastErrorCode = ERROR_NONE;
  // The snapshot is taken while there is still free memory, before the loop below uses it up.
  saveForUndo();
  std::vector<std::pair<void *, size_t>> taken;
  while(numberOfFreeMemoryRegions > 0) {
    // The size is copied first, because the allocation changes the list of free regions. Asking
    // for the whole first region removes it from the list, so the loop ends when none is left.
    const size_t size = freeMemoryRegions[0].sizeInBlocks;
    taken.push_back({allocPelmoBlocks(size), size});
  }
  testing::internal::CaptureStdout();
  fnDivide(NOPARAM);
  // With memory exhausted, the domain error is the one that remains visible, not the failure to
  // save X.
  EXPECT_EQ(lastErrorCode, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);
  // With special results 1 / 0 is no error of its own, so the memory error from saving X is what
  // remains.
  setSystemFlag(FLAG_SPCRES);
  lastErrorCode = ERROR_NONE;
  saveForUndo();
  // Cleared a second time, so that an error left by taking the snapshot in full memory is not
  // mistaken for one from the division.
  lastErrorCode = ERROR_NONE;
  fnDivide(NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_RAM_FULL);
  testing::internal::GetCapturedStdout();
  // The blocks go back with the sizes they were taken with, and before the checks below, so that
  // these and later work have memory again.
  for(auto &run : taken) {
    freePelmoBlocks(run.first, run.second);
  }
  // Neither attempt changed the stack or L, although the second had already got past the test for
  // zero.
  EXPECT_EQ(text(REGISTER_X), "0");
  EXPECT_EQ(text(REGISTER_Y), "1");
  EXPECT_EQ(describe(REGISTER_L), "LonI 5");
}

}  // namespace
