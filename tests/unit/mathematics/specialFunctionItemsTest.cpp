// The items of the gamma family, the incomplete gamma and beta functions,
// the error functions and combinatorics, run through the dispatcher: exact
// long integers against Python's integers (tests/data/specialFunctions/
// combinatorics.txt and its script), domain errors and their special
// results under flags D and I, type errors, and the equation parser's '!'
// and Γ. Every case sets the flags it depends on.
#include "support/calculatorFixture.h"
#include "support/referenceAccuracy.h"
#include "support/registerValues.h"
#include "support/systemFlags.h"
#include "support/testItemSupport.h"

#include "core/glyphNames.h"
#include "core/namedVariables.h"
#include "core/progress.h"
#include "pelmo-gtk/hal/hal.h"
#include "support/halStub.h"
#include "mathematics/shortIntegers.h"
#include "solver/equation.h"
#include "support/equationList.h"

#include <string>
#include <vector>

namespace {

using registerValues::describe;
using registerValues::setComplex;
using registerValues::setLongInteger;

class SpecialFunctionItems : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    flags(false, false);
    systemFlags::setFlag(FLAG_SSIZE8, false);
    currentAngularMode = amRadian;
  }

  static void flags(bool d, bool i) {
    systemFlags::setFlag(FLAG_SPCRES, d);
    systemFlags::setFlag(FLAG_CPXRES, i);
  }

  // Runs item; answers "error n" or the description of X.
  static std::string run(int16_t item, uint16_t param = NOPARAM) {
    const uint8_t code = runQuietly(item, param);
    return code != ERROR_NONE ? "error " + std::to_string(code) : describe(REGISTER_X);
  }
};

int16_t itemOf(const std::string &name) {
  return name == "fact" ? ITM_XFACT : name == "comb" ? ITM_COMB : name == "perm" ? ITM_PERM : ITM_FIB;
}

}  // namespace

TEST_F(SpecialFunctionItems, longIntegersAreExactWithinTheirBitsAndOverflowBeyond) {
  const auto lines = referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/specialFunctions/combinatorics.txt");
  ASSERT_GT(lines.size(), 20u);
  for(const auto &line : lines) {
    const bool dyadic = line.name == "comb" || line.name == "perm";
    const std::string value = line.fields[dyadic ? 2 : 1];
    const int bits = std::stoi(line.fields.back());
    if(dyadic) {
      setLongInteger(REGISTER_Y, line.fields[0].c_str());
      setLongInteger(REGISTER_X, line.fields[1].c_str());
    }
    else {
      setLongInteger(REGISTER_X, line.fields[0].c_str());
    }
    const std::string got = run(itemOf(line.name));
    const std::string args = line.fields[0] + (dyadic ? " " + line.fields[1] : "");
    if(bits <= 3328) {
      EXPECT_EQ(got, "LonI " + value) << line.name << " " << args;
    }
    else {
      EXPECT_EQ(got, "error " + std::to_string(ERROR_OVERFLOW_PLUS_INF)) << line.name << " " << args;
    }
  }
}

TEST_F(SpecialFunctionItems, factorialOfLargeAndShortIntegers) {
  setLongInteger(REGISTER_X, "451");
  EXPECT_EQ(run(ITM_XFACT), "Real 7.817492986337973293644656288931653E+1002");
  setLongInteger(REGISTER_X, "-1");
  EXPECT_EQ(run(ITM_XFACT), "error " + std::to_string(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN));
  setReal(REGISTER_X, "0.5");
  EXPECT_EQ(run(ITM_XFACT), "Real 0.8862269254527580136490837416705726");
  // FIB of a real continues Binet's formula
  setReal(REGISTER_X, "0.5");
  EXPECT_EQ(run(ITM_FIB).substr(0, 12), "Real 0.56886");
  setLongInteger(REGISTER_X, "4792");
  EXPECT_EQ(run(ITM_FIB), "error " + std::to_string(ERROR_OUT_OF_RANGE));
}

TEST_F(SpecialFunctionItems, realCombinationsRoundIntegralArguments) {
  setReal(REGISTER_Y, "5.0");
  setReal(REGISTER_X, "2.0");
  EXPECT_EQ(run(ITM_COMB), "Real 10");
  setReal(REGISTER_Y, "5.5");
  setReal(REGISTER_X, "2");
  EXPECT_EQ(run(ITM_COMB), "Real 12.375");
  setReal(REGISTER_Y, "2");
  setReal(REGISTER_X, "3");
  EXPECT_EQ(run(ITM_COMB), "error " + std::to_string(ERROR_OUT_OF_RANGE));
}

// Domain errors leave the stack as it was; with flag D the special value
// is the result. Each row: item, X, flag D, flag I, expected.
TEST_F(SpecialFunctionItems, domainsAndTheFlagsDAndI) {
  struct Case {
    int16_t item;
    const char *y;
    const char *x;
    bool d, i;
    std::string expected;
  };
  const std::string domain = "error " + std::to_string(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);
  const Case cases[] = {
    {ITM_GAMMAX,  "7", "0",    false, false, domain},
    {ITM_GAMMAX,  "7", "0",    true,  false, "Real NaN"},
    {ITM_GAMMAX,  "7", "-2",   false, false, domain},
    {ITM_GAMMAX,  "7", "5",    false, false, "Real 24"},
    {ITM_LNGAMMA, "7", "-0.5", false, false, domain},
    {ITM_LNGAMMA, "7", "-0.5", false, true,  "Cplx 1.265512123484645396488945797134706 -3.141592653589793238462643383279503"},
    {ITM_LNGAMMA, "7", "-1.5", false, false, "Real 0.8600470153764810145109326816703568"},
    {ITM_BETAXY,  "1", "0",    false, false, "error " + std::to_string(ERROR_INVALID_DATA_TYPE_FOR_OP)},
    {ITM_BETAXY,  "0.5", "0.5", false, false, "Real 3.141592653589793238462643383279503"},
    {ITM_LNBETA,  "2", "-0.5", false, false, domain},
    {ITM_LNBETA,  "2", "-0.5", false, true,  "Cplx 1.386294361119890618834464242916353 -3.141592653589793238462643383279503"},
    {ITM_IGAMMAP, "1", "0",    false, false, domain},
    {ITM_IGAMMAP, "1", "0",    true,  false, "Real NaN"},
    {ITM_IGAMMAQ, "1", "1",    false, false, "Real 0.3678794411714423215955237701614609"},
    {ITM_IGAMMAP, "-1", "1",   false, false, domain},
    {ITM_ERFC,    "7", "0",    false, false, "Real 1"},
  };
  for(const Case &c : cases) {
    flags(c.d, c.i);
    setReal(REGISTER_Y, c.y);
    setReal(REGISTER_X, c.x);
    const std::string before = describe(REGISTER_X) + " " + describe(REGISTER_Y);
    const std::string got = run(c.item);
    EXPECT_EQ(got, c.expected) << indexOfItems[c.item].itemCatalogName << " of " << c.x << " (D " << c.d << ", I " << c.i << ")";
    if(c.expected.rfind("error", 0) == 0) {
      EXPECT_EQ(describe(REGISTER_X) + " " + describe(REGISTER_Y), before) << "stack after the error";
    }
  }
}

TEST_F(SpecialFunctionItems, beyondTheRangeOfARealOverflowOrGiveInfinityWithFlagD) {
  setReal(REGISTER_X, "3000");
  EXPECT_EQ(run(ITM_GAMMAX), "error " + std::to_string(ERROR_OVERFLOW_PLUS_INF));
  flags(true, false);
  setReal(REGISTER_X, "3000");
  EXPECT_EQ(run(ITM_GAMMAX), "Real Infinity");
}

TEST_F(SpecialFunctionItems, textsAndDatesAreTypeErrorsThatKeepTheStack) {
  const int16_t items[] = {ITM_GAMMAX, ITM_LNGAMMA, ITM_ERF, ITM_ERFC, ITM_XFACT, ITM_FIB, ITM_COMB, ITM_IGAMMAP, ITM_IXYZ, ITM_BETAXY};
  for(int16_t item : items) {
    setReal(REGISTER_Z, "2");
    setReal(REGISTER_Y, "3");
    setString(REGISTER_X, "abc");
    const std::string got = run(item);
    EXPECT_EQ(got.rfind("error", 0), 0u) << indexOfItems[item].itemCatalogName;
    EXPECT_EQ(describe(REGISTER_X), "Stri abc") << indexOfItems[item].itemCatalogName;
    EXPECT_EQ(describe(REGISTER_Y), "Real 3") << indexOfItems[item].itemCatalogName;
  }
}

TEST_F(SpecialFunctionItems, incompleteBetaDropsTwoAndChecksItsDomain) {
  setReal(REGISTER_T, "9");
  setReal(REGISTER_Z, "2");
  setReal(REGISTER_Y, "2");
  setReal(REGISTER_X, "0.5");
  EXPECT_EQ(run(ITM_IXYZ), "Real 0.5");
  EXPECT_EQ(describe(REGISTER_Y), "Real 9");
  setReal(REGISTER_Z, "2");
  setReal(REGISTER_Y, "2");
  setReal(REGISTER_X, "1.5");
  EXPECT_EQ(run(ITM_IXYZ), "error " + std::to_string(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN));
}

TEST_F(SpecialFunctionItems, theEquationParserEvaluatesFactorialsAndGamma) {
  forgetEquations();
  struct Case {
    std::string text;
    const char *expected;
  };
  const Case cases[] = {
    {"x!", "Real 120"},
    {"x!+1", "Real 121"},
    {"1+x!", "Real 121"},
    {"(x!)+1", "Real 121"},
    {"x!" STD_CROSS "2", "Real 240"},
    {"(x-2)!!", "Real 720"},
    {STD_GAMMA "(x" STD_CROSS "0,1)", "Real 1.772453850905516027298167483341145"},
  };
  const calcRegister_t x = findOrAllocateNamedVariable("x");
  for(const Case &c : cases) {
    setLongInteger(x, "5");
    newEquation();
    setEquation(currentFormula, c.text.c_str());
    EXPECT_EQ(run(ITM_CALC), c.expected) << c.text;
  }
}

TEST_F(SpecialFunctionItems, shortIntegersKeepTheirBaseAndFlagAnOverflow) {
  const uint8_t wordSize = shortIntegerWordSize;
  fnSetWordSize(64);
  systemFlags::setFlag(FLAG_OVERFLOW, false);
  registerValues::setShortInteger(REGISTER_X, 20, 16);
  EXPECT_EQ(run(ITM_XFACT), "ShoI 2432902008176640000 base 16");
  EXPECT_FALSE(getSystemFlag(FLAG_OVERFLOW));
  fnSetWordSize(16);
  registerValues::setShortInteger(REGISTER_X, 20, 10);
  EXPECT_EQ(run(ITM_XFACT), "ShoI " + std::to_string(2432902008176640000ull & 0xffffu) + " base 10");
  EXPECT_TRUE(getSystemFlag(FLAG_OVERFLOW));
  registerValues::setShortInteger(REGISTER_X, 21, 10);
  EXPECT_EQ(run(ITM_XFACT), "error " + std::to_string(ERROR_OUT_OF_RANGE));
  // COMB of short integers: Y's base, exact value masked
  fnSetWordSize(64);
  registerValues::setShortInteger(REGISTER_Y, 10, 8);
  registerValues::setShortInteger(REGISTER_X, 3, 10);
  EXPECT_EQ(run(ITM_COMB), "ShoI 120 base 8");
  // FIB of a short integer is a long integer
  registerValues::setShortInteger(REGISTER_X, -8, 10);
  EXPECT_EQ(run(ITM_FIB), "LonI -21");
  fnSetWordSize(wordSize);
}

namespace {

int pollRounds = 0;
// EXIT arrives with the window's third breath.
void pressExitOnTheThirdRound(void) {
  if(++pollRounds == 3) {
    currentKeyCode = 32;   // EXIT
  }
}

// With the test clock standing still the window breathes at every poll.
bool eventsAtEveryPoll(void) {
  halProcessPendingEvents();
  return false;
}

}  // namespace

// EXIT during each loop of the incomplete gamma kernels (the series in
// decimal, the series in fixed point for a half-integer a, the continued
// fraction) ends it at that poll: "Operation aborted", no further poll, the
// stack as it was. A key held before the item does not count as EXIT.
TEST_F(SpecialFunctionItems, exitDuringTheIncompleteGammaLoopsAbortsAndKeepsTheStack) {
  struct Case {
    int16_t item;
    uint16_t form;   // the item's parameter
    const char *a, *x;
  };
  const Case cases[] = {
    {ITM_IGAMMAP, 1, "5000.3", "5000"},   // decimal series, about 1000 steps
    {ITM_gammaXY, 0, "500.5", "500"},     // fixed-point series, about 350 steps
    {ITM_IGAMMAQ, 3, "5000.3", "5200"},   // continued fraction
  };
  const progressPoll_t installed = *installedProgressPoll();
  progressPoll_t everyPoll = installed;
  everyPoll.checkHalfSec = eventsAtEveryPoll;
  installProgressPoll(&everyPoll);
  halStubSetPendingEventsHook(pressExitOnTheThirdRound);
  for(const Case &c : cases) {
    setStack(c.a, c.x, "7", "8");
    const std::string before = stack();
    currentKeyCode = 32;
    pollRounds = 0;
    EXPECT_EQ(run(c.item, c.form), "error " + std::to_string(ERROR_SOLVER_ABORT)) << c.a << " " << c.x;
    EXPECT_EQ(pollRounds, 3) << c.a << " " << c.x;
    EXPECT_EQ(stack(), before);
  }
  halStubSetPendingEventsHook(nullptr);
  installProgressPoll(&installed);
  currentKeyCode = 255;
  // without EXIT the same computations answer
  for(const Case &c : cases) {
    setStack(c.a, c.x, "7", "8");
    EXPECT_EQ(run(c.item, c.form).substr(0, 5), "Real ") << c.a << " " << c.x;
  }
}

// The unregularised forms of a huge shape overflow at once (with flag D:
// Infinity), whichever method serves x: the uniform expansion near a, the
// series below it, the fraction above it.
TEST_F(SpecialFunctionItems, theUnregularisedFormsOfAHugeShapeOverflowAtOnce) {
  struct Case {
    int16_t item;
    uint16_t form;
    const char *x;
  };
  const Case cases[] = {
    {ITM_gammaXY, 0, "1E20"},
    {ITM_GAMMAXY, 2, "1E20"},
    {ITM_gammaXY, 0, "5E19"},
    {ITM_GAMMAXY, 2, "2E20"},
  };
  for(const Case &c : cases) {
    for(const bool d : {false, true}) {
      flags(d, false);
      setStack("1E20", c.x, "7", "8");
      const std::string before = stack();
      EXPECT_EQ(run(c.item, c.form), d ? "Real Infinity" : "error " + std::to_string(ERROR_OVERFLOW_PLUS_INF)) << c.x;
      if(!d) {
        EXPECT_EQ(stack(), before);
      }
    }
  }
}
