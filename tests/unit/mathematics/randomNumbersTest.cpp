// RAN#, RANI# and SEED through the dispatcher, and the bounded draw under
// them: against the generator's formulas computed in Python
// (tests/data/numberTheory/randomNumbers.txt and its script); the bounds
// that must never be reached at any significant-digits setting; the
// refusals; the sequence again after a reset and after a save and load.
#include "support/calculatorFixture.h"
#include "support/referenceAccuracy.h"
#include "support/registerValues.h"
#include "support/halStub.h"
#include "support/testItemSupport.h"

#include "core/calculatorSettings.h"
#include "core/memory.h"
#include "core/stack.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/randomNumbers.h"
#include "settings/reset.h"
#include "settings/settingItems.h"
#include "settings/stateFile.h"

#include <string>

namespace {

using registerValues::describe;
using registerValues::real34Is;
using registerValues::setComplex;
using registerValues::setLongInteger;

class RandomNumbers : public CalculatorTest {
protected:
  static std::string run(int16_t item) {
    const uint8_t code = runQuietly(item, NOPARAM);
    return code != ERROR_NONE ? "error " + std::to_string(code) : describe(REGISTER_X);
  }
  static void seedWith(const std::string &coefficient, const std::string &exponent) {
    setReal(REGISTER_X, (coefficient + "E" + exponent).c_str());
    ASSERT_EQ(runQuietly(ITM_SEED, NOPARAM), ERROR_NONE);
  }
};

const std::vector<referenceAccuracy::FixtureLine> &fixture(void) {
  static const auto lines = referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/numberTheory/randomNumbers.txt");
  return lines;
}

TEST_F(RandomNumbers, boundedDrawsFollowTheGenerator) {
  int cases = 0;
  for(const auto &line : fixture()) {
    if(line.name != "bounded") {
      continue;
    }
    cases++;
    pcg32_srandom(std::stoull(line.fields[0]), std::stoull(line.fields[1]));
    const uint32_t s = (uint32_t)std::stoul(line.fields[2]);
    for(size_t i = 3; i < line.fields.size(); i++) {
      EXPECT_EQ(boundedRand(s), (uint32_t)std::stoul(line.fields[i])) << "seed " << line.fields[0] << " s " << s << " draw " << i - 2;
    }
  }
  EXPECT_EQ(cases, 6);
}

// SEED takes the digits of the coefficient as stored: 1 and 1E3 give one
// sequence, 1000 another; the sign plays no part.
TEST_F(RandomNumbers, seedThenRanGiveTheReferenceSequence) {
  int cases = 0;
  for(const auto &line : fixture()) {
    if(line.name != "ran") {
      continue;
    }
    cases++;
    for(const char *sign : {"", "-"}) {
      setLongInteger(REGISTER_Y, "77");
      seedWith(sign + line.fields[0], line.fields[1]);
      EXPECT_EQ(describe(REGISTER_X), "LonI 77") << "SEED drops X";
      for(size_t i = 2; i < line.fields.size(); i++) {
        ASSERT_EQ(runQuietly(ITM_RAN, NOPARAM), ERROR_NONE);
        EXPECT_EQ(getRegisterDataType(REGISTER_X), dtReal34);
        EXPECT_TRUE(real34Is(REGISTER_REAL34_DATA(REGISTER_X), line.fields[i]))
          << "SEED " << sign << line.fields[0] << "E" << line.fields[1] << " draw " << i - 1 << ": " << describe(REGISTER_X) << " expected " << line.fields[i];
      }
      EXPECT_EQ(describe(REGISTER_T), "LonI 77") << "RAN# lifts the stack";
    }
  }
  EXPECT_EQ(cases, 7);
}

TEST_F(RandomNumbers, integerBoundsGiveTheReferenceDraws) {
  int cases = 0;
  for(const auto &line : fixture()) {
    if(line.name != "rani") {
      continue;
    }
    cases++;
    seedWith(line.fields[0], line.fields[1]);
    for(size_t i = 4; i < line.fields.size(); i++) {
      setLongInteger(REGISTER_Y, line.fields[2].c_str());
      setLongInteger(REGISTER_X, line.fields[3].c_str());
      EXPECT_EQ(run(ITM_RANI), "LonI " + line.fields[i]) << "RANI# " << line.fields[2] << " " << line.fields[3] << " draw " << i - 3;
    }
  }
  EXPECT_EQ(cases, 4);
  // Equal bounds give the bound; short integers give a long integer.
  setLongInteger(REGISTER_Y, "5");
  setLongInteger(REGISTER_X, "5");
  EXPECT_EQ(run(ITM_RANI), "LonI 5");
  registerValues::setShortInteger(REGISTER_Y, 9, 10);
  registerValues::setShortInteger(REGISTER_X, 9, 10);
  EXPECT_EQ(run(ITM_RANI), "LonI 9");
}

// Rounding to the significant digits must not lift a draw to the excluded
// upper bound: RAN# below 1, a real RANI# below its larger bound, over a
// million draws each at three significant digits (where about one draw in
// two thousand would round up).
TEST_F(RandomNumbers, drawsStayBelowTheirUpperBounds) {
  significantDigits = 3;
  pcg32_srandom(2027, 1);
  real34_t one, lower, upper;
  uInt32ToReal34(&one, 1);
  stringToReal34(&lower, "-2.5", &ctxtReal34);
  stringToReal34(&upper, "-1.5", &ctxtReal34);
  int atOrAbove = 0, outside = 0;
  for(int i = 0; i < 1000000; i++) {
    fnRandom(NOPARAM);
    atOrAbove += !real34CompareLessThan(REGISTER_REAL34_DATA(REGISTER_X), &one);
    fnDrop(NOPARAM);
  }
  EXPECT_EQ(atOrAbove, 0) << "RAN# gave 1";
  for(int i = 0; i < 1000000; i++) {
    setReal(REGISTER_Y, "-1.5");
    setReal(REGISTER_X, "-2.5");
    fnRandomI(NOPARAM);
    const real34_t *r = REGISTER_REAL34_DATA(REGISTER_X);
    outside += !real34CompareLessThan(r, &upper) || real34CompareLessThan(r, &lower);
  }
  EXPECT_EQ(outside, 0) << "a real RANI# reached its upper bound or fell below its lower one";
  significantDigits = 34;
  // At full precision the draws are not integral.
  setReal(REGISTER_Y, "1.5");
  setReal(REGISTER_X, "2.5");
  ASSERT_EQ(runQuietly(ITM_RANI, NOPARAM), ERROR_NONE);
  EXPECT_FALSE(real34IsAnInteger(REGISTER_REAL34_DATA(REGISTER_X))) << describe(REGISTER_X);
}

// Refusals leave X and Y as they were.
TEST_F(RandomNumbers, refusals) {
  struct Case {
    const char *what;
    void (*set)(void);
    uint8_t error;
  };
  const Case cases[] = {
    {"a complex bound", [] { setComplex(REGISTER_Y, "1", "1"); setReal(REGISTER_X, "3"); }, ERROR_INVALID_DATA_TYPE_FOR_OP},
    {"a complex bound in X", [] { setReal(REGISTER_Y, "1"); setComplex(REGISTER_X, "3", "0"); }, ERROR_INVALID_DATA_TYPE_FOR_OP},
    {"bounds 2^32 - 2 apart", [] { setLongInteger(REGISTER_Y, "1"); setLongInteger(REGISTER_X, "4294967295"); }, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
    {"bounds far apart", [] { setLongInteger(REGISTER_Y, "-1"); setLongInteger(REGISTER_X, "100000000000000000000"); }, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
  };
  for(const Case &c : cases) {
    c.set();
    const std::string before = describe(REGISTER_X) + " " + describe(REGISTER_Y);
    EXPECT_EQ(runQuietly(ITM_RANI, NOPARAM), c.error) << c.what;
    EXPECT_EQ(describe(REGISTER_X) + " " + describe(REGISTER_Y), before) << c.what;
  }
  setLongInteger(REGISTER_Y, "1");
  setLongInteger(REGISTER_X, "4294967294");
  EXPECT_EQ(runQuietly(ITM_RANI, NOPARAM), ERROR_NONE) << "bounds 2^32 - 3 apart are taken";
  setString(REGISTER_X, "7");
  EXPECT_EQ(runQuietly(ITM_SEED, NOPARAM), ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(describe(REGISTER_X), "Stri 7");
}

// SEED of 0 seeds from the uptime, the free memory and the free flash.
TEST_F(RandomNumbers, seedZeroTakesTheClockAndTheMemory) {
  halStubSetUptime(5000123456ull);   // 5000123 ms
  setReal(REGISTER_X, "0");
  const uint64_t freeRam = getFreeRamMemory();
  ASSERT_EQ(runQuietly(ITM_SEED, NOPARAM), ERROR_NONE);
  const pcg32_random_t seeded = pcg32_global;
  pcg32_srandom((5000123ull << 32) + freeRam, (5000123ull << 32) + 123456789u);
  EXPECT_EQ(seeded.state, pcg32_global.state);
  EXPECT_EQ(seeded.inc, pcg32_global.inc);
  EXPECT_EQ(getFreeFlash(), 123456789u);
  fnFreeFlashMemory(NOPARAM);
  EXPECT_EQ(describe(REGISTER_X), "LonI 123456789");
}

// After a reset RAN# gives the same number every time; a save and load
// keeps the generator where it was.
TEST_F(RandomNumbers, sequenceRepeatsAfterAResetAndSurvivesASaveAndLoad) {
  std::string first;
  for(int round = 0; round < 2; round++) {
    doFnReset(CONFIRMED, false);
    ASSERT_EQ(runQuietly(ITM_RAN, NOPARAM), ERROR_NONE);
    if(round == 0) {
      first = describe(REGISTER_X);
    }
    else {
      EXPECT_EQ(describe(REGISTER_X), first);
    }
  }
  const std::string saved = stateFileText();
  ASSERT_EQ(runQuietly(ITM_RAN, NOPARAM), ERROR_NONE);
  const std::string next = describe(REGISTER_X);
  pcg32_srandom(1, 2);
  std::string problem;
  ASSERT_TRUE(loadStateFromText(saved, LM_ALL, 0, 0, 0, &problem)) << problem;
  ASSERT_EQ(runQuietly(ITM_RAN, NOPARAM), ERROR_NONE);
  EXPECT_EQ(describe(REGISTER_X), next);
}

}  // namespace
