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
