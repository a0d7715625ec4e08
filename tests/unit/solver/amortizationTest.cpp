// Amortization: ΣINT, ΣPRN and BAL of a range of periods against reference
// values (tests/data/tvm/amortization.txt, made by makeTvmReferences.py with
// fractions in the plain mode and decimal rounding half up to cents in the
// cents mode), the range items P1, P2 and NXTPER with their clamping, and
// the refusals.
#include "support/calculatorFixture.h"
#include "support/referenceAccuracy.h"

#include "core/flags.h"
#include "core/items.h"
#include "core/temporaryInformation.h"
#include "solver/amortization.h"
#include "solver/tvm.h"

#include <cstdio>
#include <string>
#include <vector>

using referenceAccuracy::FixtureLine;
using referenceAccuracy::fixtureFileLines;

namespace {

// |got − expected| within one unit in the 34th digit of expected.
::testing::AssertionResult withinOneUlp(const real34_t *got, const std::string &expected) {
  real_t g, e, d, unit;
  real34ToReal(got, &g);
  stringToReal(&e, expected.c_str(), &ctxtReal75);
  realSubtract(&d, &g, &e, &ctxtReal75);
  realSetPositiveSign(&d);
  const int32_t leading = realIsZero(&e) ? 0 : realGetExponent(&e) + e.digits - 1;
  char text[32];
  snprintf(text, sizeof(text), "1E%d", leading - 33);
  stringToReal(&unit, text, &ctxtReal75);
  if(!realIsNaN(&d) && realCompareLessEqual(&d, &unit)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << referenceAccuracy::partText(got) << " is not " << expected;
}

class AmortizationTest : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    setSystemFlag(FLAG_ENDPMT);
    clearSystemFlag(FLAG_AMORT_HP12C);
  }

  void TearDown() override {
    clearSystemFlag(FLAG_AMORT_HP12C);
  }

  // Runs the item on a stack of 1 2 3 4; the result it pushed.
  static real34_t pushed(int16_t item, uint8_t label) {
    setStack("1", "2", "3", "4");
    lastErrorCode = ERROR_NONE;
    reallyRunFunction(item, NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_EQ(text(REGISTER_Y), "1") << "the stack lifted";
    EXPECT_EQ(temporaryInformation, label);
    real34_t x;
    real34Copy(&x, REGISTER_REAL34_DATA(REGISTER_X));
    return x;
  }
};

TEST_F(AmortizationTest, SumsAndBalanceMatchTheReferences) {
  const std::vector<FixtureLine> cases = fixtureFileLines(TEST_SOURCE_DIR "/data/tvm/amortization.txt");
  ASSERT_GE(cases.size(), 12u);
  for(const FixtureLine &c : cases) {
    const std::vector<std::string> &f = c.fields;
    ASSERT_EQ(f.size(), 13u) << c.name;
    if(f[0] == "BEGIN") {
      clearSystemFlag(FLAG_ENDPMT);
    }
    else {
      setSystemFlag(FLAG_ENDPMT);
    }
    if(f[1] == "1") {
      setSystemFlag(FLAG_AMORT_HP12C);
    }
    else {
      clearSystemFlag(FLAG_AMORT_HP12C);
    }
    setReal(RESERVED_VARIABLE_PV, f[2].c_str());
    setReal(RESERVED_VARIABLE_IPONA, f[3].c_str());
    setReal(RESERVED_VARIABLE_PPERONA, f[4].c_str());
    setReal(RESERVED_VARIABLE_CPERONA, f[5].c_str());
    setReal(RESERVED_VARIABLE_NPPER, f[6].c_str());
    setReal(RESERVED_VARIABLE_PMT, f[7].c_str());
    setReal(RESERVED_VARIABLE_FV, "0");
    amortP1 = (uint16_t)std::stoi(f[8]);
    amortP2 = (uint16_t)std::stoi(f[9]);

    const real34_t sumInt = pushed(ITM_AMORT_INT, TI_AMORT_INT);
    const real34_t sumPrn = pushed(ITM_AMORT_PRN, TI_AMORT_PRN);
    const real34_t bal = pushed(ITM_AMORT_BAL, TI_AMORT_BAL);
    EXPECT_TRUE(withinOneUlp(&sumInt, f[10])) << c.name << " ΣINT";
    EXPECT_TRUE(withinOneUlp(&sumPrn, f[11])) << c.name << " ΣPRN";
    EXPECT_TRUE(withinOneUlp(&bal, f[12])) << c.name << " BAL";

    // ΣINT + ΣPRN are the payments of the range, exactly
    real_t sum, payments, pmt, count;
    real34ToReal(&sumInt, &sum);
    real34ToReal(&sumPrn, &payments);
    realAdd(&sum, &sum, &payments, &ctxtReal75);
    stringToReal(&pmt, f[7].c_str(), &ctxtReal75);
    if(f[1] == "1") {
      real_t hundred;
      int32ToReal(&hundred, 100);
      realMultiply(&pmt, &pmt, &hundred, &ctxtReal75);
      realToIntegralValue(&pmt, &pmt, DEC_ROUND_HALF_UP, &ctxtReal75);
      realDivide(&pmt, &pmt, &hundred, &ctxtReal75);
    }
    int32ToReal(&count, amortP2 - amortP1 + 1);
    realMultiply(&payments, &pmt, &count, &ctxtReal75);
    EXPECT_TRUE(realCompareEqual(&sum, &payments)) << c.name << ": " << referenceAccuracy::text(&sum);
  }
}

TEST_F(AmortizationTest, TheBalanceOfBeginModeIsAtTheEndOfThePeriod) {
  // the plain balance equals the cents one but for the cent roundings
  clearSystemFlag(FLAG_ENDPMT);
  setReal(RESERVED_VARIABLE_PV, "1000");
  setReal(RESERVED_VARIABLE_IPONA, "12");
  setReal(RESERVED_VARIABLE_NPPER, "12");
  setReal(RESERVED_VARIABLE_PMT, "-87.97");
  amortP1 = 1;
  amortP2 = 6;
  const real34_t plain = pushed(ITM_AMORT_BAL, TI_AMORT_BAL);
  setSystemFlag(FLAG_AMORT_HP12C);
  const real34_t cents = pushed(ITM_AMORT_BAL, TI_AMORT_BAL);
  real34_t diff;
  real34Subtract(&diff, &plain, &cents, &ctxtReal34);
  real34_t limit;
  stringToReal34(&limit, "0.03", &ctxtReal34);
  EXPECT_TRUE(real34CompareAbsLessThan(&diff, &limit)) << text(REGISTER_X);
}

TEST_F(AmortizationTest, ZeroFrequenciesAreOutOfRange) {
  const int16_t items[] = {ITM_AMORT_INT, ITM_AMORT_PRN, ITM_AMORT_BAL};
  const char *zeroes[][2] = {{"0", "12"}, {"12", "0"}};
  for(const auto &z : zeroes) {
    setReal(RESERVED_VARIABLE_PPERONA, z[0]);
    setReal(RESERVED_VARIABLE_CPERONA, z[1]);
    for(int16_t item : items) {
      setStack("1", "2", "3", "4");
      lastErrorCode = ERROR_NONE;
      reallyRunFunction(item, NOPARAM);
      EXPECT_EQ(lastErrorCode, ERROR_OUT_OF_RANGE) << item;
      EXPECT_EQ(stack(), "1 2 3 4") << item;
    }
  }
}

TEST_F(AmortizationTest, ThePeriodRangeIsClampedAndNeverWraps) {
  struct range_t {
    const char *name;
    const char *n;
    uint16_t    p1, p2;   // before
    int16_t     item;
    const char *x;        // nullptr: a string in X
    uint16_t    p1After, p2After;
    uint8_t     error;
  };
  const range_t cases[] = {
    {"next range of the same width", "360", 3, 5, ITM_AMORT_NXT, "1", 6, 8, ERROR_NONE},
    {"next range clamped to n", "7", 3, 5, ITM_AMORT_NXT, "1", 6, 7, ERROR_NONE},
    {"next range at the end stays", "12", 12, 12, ITM_AMORT_NXT, "1", 12, 12, ERROR_NONE},
    {"P2 beyond n", "12", 1, 12, ITM_AMORT_P2, "20", 1, 12, ERROR_NONE},
    {"P1 beyond n takes P2 along", "12", 1, 12, ITM_AMORT_P1, "15", 12, 12, ERROR_NONE},
    {"P2 below P1 takes P1 along", "360", 10, 20, ITM_AMORT_P2, "4", 4, 4, ERROR_NONE},
    {"P1 above P2 takes P2 along", "360", 1, 12, ITM_AMORT_P1, "13.9", 13, 13, ERROR_NONE},
    {"P1 of 0 does nothing", "360", 2, 5, ITM_AMORT_P1, "0", 2, 5, ERROR_NONE},
    {"P1 of -5 does nothing", "360", 2, 5, ITM_AMORT_P1, "-5", 2, 5, ERROR_NONE},
    {"P1 of a string", "360", 2, 5, ITM_AMORT_P1, nullptr, 2, 5, ERROR_INVALID_DATA_TYPE_FOR_OP},
    {"70000 clamped to n", "360", 1, 12, ITM_AMORT_P2, "70000", 1, 360, ERROR_NONE},
    {"65537 is no wrap to 1", "100000", 1, 12, ITM_AMORT_P2, "65537", 1, 12, ERROR_OUT_OF_RANGE},
    {"70000 beyond 16 bits", "100000", 1, 12, ITM_AMORT_P1, "70000", 1, 12, ERROR_OUT_OF_RANGE},
    {"next range beyond 16 bits", "100000", 65000, 65535, ITM_AMORT_NXT, "1", 65000, 65535, ERROR_OUT_OF_RANGE},
    {"n of 0 sets 0", "0", 1, 12, ITM_AMORT_P2, "5", 0, 0, ERROR_NONE},
  };
  for(const range_t &c : cases) {
    setReal(RESERVED_VARIABLE_NPPER, c.n);
    amortP1 = c.p1;
    amortP2 = c.p2;
    if(c.x == nullptr) {
      setString(REGISTER_X, "abc");
    }
    else {
      setReal(REGISTER_X, c.x);
    }
    lastErrorCode = ERROR_NONE;
    reallyRunFunction(c.item, c.item == ITM_AMORT_P1 ? 1 : c.item == ITM_AMORT_P2 ? 2 : NOPARAM);
    EXPECT_EQ(lastErrorCode, c.error) << c.name;
    EXPECT_EQ(amortP1, c.p1After) << c.name;
    EXPECT_EQ(amortP2, c.p2After) << c.name;
    if(c.x != nullptr) {
      EXPECT_EQ(text(REGISTER_X), c.x) << c.name << ": X unchanged";
    }
  }
}

}  // namespace
