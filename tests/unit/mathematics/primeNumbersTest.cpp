// PRIME? and NEXTP through the dispatcher: against sympy's isprime and
// nextprime (tests/data/numberTheory/primes.txt and its script: small
// numbers, numbers near 2^64, 10^100 and 10^308, Carmichael numbers and a
// strong pseudoprime to the bases 2, 3, 5 and 7), the integer reader's
// refusals with the stack as before, the types NEXTP gives back, and EXIT
// during the search.
#include "support/calculatorFixture.h"
#include "support/halStub.h"
#include "support/referenceAccuracy.h"
#include "support/registerValues.h"
#include "support/testItemSupport.h"

#include "core/progress.h"
#include "mathematics/primeNumbers.h"
#include "mathematics/shortIntegers.h"
#include "pelmo-gtk/hal/hal.h"

#include <string>

namespace {

using registerValues::describe;
using registerValues::setLongInteger;
using registerValues::setSeconds;
using registerValues::setShortInteger;

class PrimeNumbers : public CalculatorTest {
protected:
  static std::string run(int16_t item) {
    const uint8_t code = runQuietly(item, NOPARAM);
    return code != ERROR_NONE ? "error " + std::to_string(code) : describe(REGISTER_X);
  }
  static std::string stack(void) {
    return describe(REGISTER_X) + " | " + describe(REGISTER_Y) + " | " + describe(REGISTER_L);
  }
};

const std::string domain = "error " + std::to_string(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);
const std::string type = "error " + std::to_string(ERROR_INVALID_DATA_TYPE_FOR_OP);

TEST_F(PrimeNumbers, agreeWithSympy) {
  const auto lines = referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/numberTheory/primes.txt");
  ASSERT_GT(lines.size(), 50u);
  for(const auto &line : lines) {
    setLongInteger(REGISTER_X, line.fields[0].c_str());
    if(line.name == "prime") {
      EXPECT_EQ(testItemOutcome(ITM_PRIME, NOPARAM), line.fields[1] == "1" ? "true" : "false") << "PRIME? " << line.fields[0];
      EXPECT_EQ(describe(REGISTER_X), "LonI " + line.fields[0]) << "PRIME? keeps X";
    }
    else {
      EXPECT_EQ(run(ITM_NEXTP), "LonI " + line.fields[1]) << "NEXTP " << line.fields[0];
      EXPECT_EQ(describe(REGISTER_L), "LonI " + line.fields[0]) << "last X";
    }
  }
}

// Every first 169 primes stand in the table, in order, and nothing past it.
TEST_F(PrimeNumbers, theSmallPrimeTableHoldsThePrimesUpTo1009) {
  uint16_t index = 0;
  for(uint16_t n = 2; n <= 1009; n++) {
    bool prime = true;
    for(uint16_t d = 2; d * d <= n; d++) {
      prime = prime && n % d != 0;
    }
    if(prime) {
      EXPECT_EQ(smallPrimeList(index), n) << "index " << index;
      index++;
    }
  }
  EXPECT_EQ(index, 169);
  EXPECT_EQ(smallPrimeList(169), 0);
}

// What a user types most: reals, negatives, short integers. Each row: the
// input (a real unless it says otherwise), PRIME?, NEXTP.
TEST_F(PrimeNumbers, realsNegativesAndShortIntegers) {
  struct Case {
    const char *x;
    std::string prime, next;
  };
  const Case cases[] = {
    {"-7", "false", "LonI 2"},     {"0", "false", "LonI 2"},   {"1", "false", "LonI 2"},
    {"2", "true", "LonI 3"},       {"7.9", domain, "LonI 11"}, {"-2.5", domain, "LonI 2"},
    {"1009", "true", "LonI 1013"}, {"1E3", "false", "LonI 1009"},
  };
  for(const Case &c : cases) {
    setReal(REGISTER_X, c.x);
    EXPECT_EQ(testItemOutcome(ITM_PRIME, NOPARAM), c.prime) << "PRIME? " << c.x;
    setReal(REGISTER_X, c.x);
    EXPECT_EQ(run(ITM_NEXTP), c.next) << "NEXTP " << c.x;
  }
  // A short integer gives a short integer of its base; a complex of zero
  // imaginary part is read as its real part.
  setShortInteger(REGISTER_X, 97, 16);
  EXPECT_EQ(testItemOutcome(ITM_PRIME, NOPARAM), "true");
  EXPECT_EQ(run(ITM_NEXTP), "ShoI 101 base 16");
  registerValues::setComplex(REGISTER_X, "13", "0");
  EXPECT_EQ(testItemOutcome(ITM_PRIME, NOPARAM), "true");
}

// Refusals: each leaves X, Y and last X as they were.
TEST_F(PrimeNumbers, refusalsKeepTheStack) {
  setLongInteger(REGISTER_Y, "5");
  setLongInteger(REGISTER_L, "6");
  const std::string above = "1" + std::string(308, '0') + "1";   // 10^308 + 1
  for(int16_t item : {ITM_PRIME, ITM_NEXTP}) {
    setLongInteger(REGISTER_X, above.c_str());
    std::string before = stack();
    EXPECT_EQ(testItemOutcome(item, NOPARAM), domain) << item;
    EXPECT_EQ(stack(), before);
    setLongInteger(REGISTER_X, ("-" + above).c_str());
    EXPECT_EQ(testItemOutcome(item, NOPARAM), domain) << "a negative beyond the bound " << item;
    setReal(REGISTER_X, "1E309");
    EXPECT_EQ(testItemOutcome(item, NOPARAM), domain) << "a real beyond the bound " << item;
    setReal(REGISTER_X, "1E5000");
    EXPECT_EQ(testItemOutcome(item, NOPARAM), domain) << "a real beyond every long integer " << item;
    setSeconds(REGISTER_X, dtDate, "63000000000");
    before = stack();
    EXPECT_EQ(testItemOutcome(item, NOPARAM), type) << "a date " << item;
    EXPECT_EQ(stack(), before);
    setString(REGISTER_X, "17");
    EXPECT_EQ(testItemOutcome(item, NOPARAM), type) << "a string " << item;
    registerValues::setComplex(REGISTER_X, "13", "1");
    EXPECT_EQ(testItemOutcome(item, NOPARAM), type) << "a complex " << item;
    setReal(REGISTER_X, "NaN");
    EXPECT_EQ(testItemOutcome(item, NOPARAM), type) << "NaN " << item;
  }
  setReal(REGISTER_X, "7.5");
  EXPECT_EQ(testItemOutcome(ITM_PRIME, NOPARAM), domain) << "PRIME? of a fraction";
  setLongInteger(REGISTER_X, ("1" + std::string(308, '0')).c_str());
  EXPECT_EQ(testItemOutcome(ITM_PRIME, NOPARAM), "false") << "10^308 itself is taken";
}

// EXIT pressed while NEXTP searches above 10^300 (about 690 numbers apart
// on average): the window's key handling (the test platform's event hook)
// sets the key code on the third poll.
int eventRounds = 0;
void pressExitOnTheThirdRound(void) {
  if(++eventRounds == 3) {
    currentKeyCode = 32;   // EXIT
  }
}
bool pendingEventsAtEveryPoll(void) {
  halProcessPendingEvents();
  return false;
}

TEST_F(PrimeNumbers, exitStopsNextpAndKeepsTheStack) {
  const std::string start = "1" + std::string(300, '0');
  setLongInteger(REGISTER_X, start.c_str());
  setLongInteger(REGISTER_Y, "5");
  setLongInteger(REGISTER_L, "6");
  const std::string before = stack();
  currentKeyCode = 32;   // the key that started NEXTP does not count
  eventRounds = 0;
  halStubSetPendingEventsHook(pressExitOnTheThirdRound);
  const progressPoll_t installed = *installedProgressPoll();
  progressPoll_t everyPoll = installed;
  everyPoll.checkHalfSec = pendingEventsAtEveryPoll;
  installProgressPoll(&everyPoll);
  const std::string got = run(ITM_NEXTP);
  installProgressPoll(&installed);
  halStubSetPendingEventsHook(nullptr);
  currentKeyCode = 255;
  EXPECT_EQ(got, "error " + std::to_string(ERROR_SOLVER_ABORT));
  EXPECT_EQ(eventRounds, 3) << "the search stops at the poll that saw EXIT";
  EXPECT_EQ(stack(), before);
}

}  // namespace
