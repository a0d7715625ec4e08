// The hyperbolic functions sinh, cosh, tanh and their inverses: exact
// results, the domain rules (complex results, special results, errors, in
// that order), arsinh of large negative arguments, complex arguments, and
// accuracy against references from Python's decimal module
// (tests/data/circular/hyperbolic.txt, made by the script beside it).
#include "support/calculatorFixture.h"
#include "support/referenceAccuracy.h"
#include "support/registerValues.h"

#include "constants.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/memory.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/hyperbolicFunctions.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using referenceAccuracy::exactly;
using referenceAccuracy::near;
using referenceAccuracy::partText;
using registerValues::setComplex;

// Puts each test in the same state: 34 significant digits, special and complex results both off,
// no error pending. A test that wants either flag has to set it itself, and each test also fails
// if a bug screen was opened while it ran.
class HyperbolicFunctions : public CalculatorTest {
protected:
  void SetUp() override {
    // The base class goes first, so the values set below have the last word over anything it
    // chooses.
    CalculatorTest::SetUp();
    significantDigits = 34;
    clearSystemFlag(FLAG_SPCRES);
    clearSystemFlag(FLAG_CPXRES);
    lastErrorCode = ERROR_NONE;
  }

  // The flags are cleared again because a test can end with one set: the last row of
  // DomainRulesInTheirOrder leaves FLAG_SPCRES on.
  void TearDown() override {
    clearSystemFlag(FLAG_SPCRES);
    clearSystemFlag(FLAG_CPXRES);
    EXPECT_EQ(bugScreenCount, 0u) << "a bug screen was opened";
  }

  // Turns the first word of a reference line into the function to call. Five names are compared
  // and anything else ends at fnArctanh, so a new function in the data file needs its own branch
  // here.
  static void (*itemNamed(const std::string &name))(uint16_t) {
    return name == "sinh" ? fnSinh : name == "cosh" ? fnCosh : name == "tanh" ? fnTanh : name == "arsinh" ? fnArcsinh : name == "arcosh" ? fnArccosh : fnArctanh;
  }
};

TEST_F(HyperbolicFunctions, ExactResults) {
  // The tanh rows reach 1 by rounding: 1 - tanh(48) is about 2 e^-96, or 4E-42, far below the last
  // of 34 digits.
  const struct { void (*item)(uint16_t); const char *argument; const char *expected; } cases[] = {
    {fnSinh, "0", "0"}, {fnCosh, "0", "1"}, {fnTanh, "0", "0"}, {fnArctanh, "0", "0"},
    {fnTanh, "48", "1"}, {fnTanh, "-48", "-1"}, {fnTanh, "1E100", "1"},
    {fnArccosh, "1", "0"}, {fnArcsinh, "0", "0"},
  };
  for(const auto &c : cases) {
    lastErrorCode = ERROR_NONE;
    // X is loaded afresh for each row, since the previous call left its result there.
    setReal(REGISTER_X, c.argument);
    c.item(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.argument;
    EXPECT_TRUE(exactly(REGISTER_X, c.expected)) << c.argument << " gave " << text(REGISTER_X);
  }
}

TEST_F(HyperbolicFunctions, Tanh47IsComputedNotRoundedToOne) {
  setReal(REGISTER_X, "47");
  fnTanh(NOPARAM);
  // 1 - 2 e^-94 is 1 - 3.1E-41: it rounds to 1 at 34 digits either way, so
  // look at the sign of the difference the kernel leaves at 51 digits.
  real_t x, r;
  // The kernel is called directly with 51 digits, enough to hold 1 - 3.1E-41, which needs about
  // 41. The comparison must be strict, as a kernel that returned 1 outright would otherwise pass.
  stringToReal(&x, "47", &ctxtReal51);
  Kavlo_Tanh(&x, &r, &ctxtReal51);
  EXPECT_TRUE(realCompareLessThan(&r, const_1));
}

TEST_F(HyperbolicFunctions, DomainRulesInTheirOrder) {
  // The form of expected picks the checks: the word "error", a text with a space for a complex
  // result, or else a single real. Only error rows read detail, so the others can leave it null.
  struct Case {
    void (*item)(uint16_t);
    const char *argument;
    bool cpxres;
    bool spcres;
    const char *expected;  // "error", a real or "re im" of a complex result
    const char *detail;
  };
  // Rows that differ only in flags pin the order. For artanh(2) no flags give an error,
  // FLAG_SPCRES alone gives NaN, and both give ln(3)/2 + i pi/2, so the complex result wins over
  // NaN. At artanh(1) both flags still give Infinity, because a pole has no finite complex value.
  const Case cases[] = {
    {fnArctanh, "1", false, false, "error", "X = 1"},
    {fnArctanh, "1", true, true, "Infinity", nullptr},
    {fnArctanh, "-1", false, false, "error", "X = -1"},
    {fnArctanh, "-1", false, true, "-Infinity", nullptr},
    {fnArctanh, "2", false, false, "error", "|X| > 1"},
    {fnArctanh, "2", false, true, "NaN", nullptr},
    {fnArctanh, "2", true, true, "0.5493061443340548456976226184612629 1.570796326794896619231321691639751", nullptr},
    {fnArccosh, "0.5", false, false, "error", "X < 1"},
    {fnArccosh, "0.5", false, true, "NaN", nullptr},
    {fnArccosh, "0.5", true, false, "0 1.047197551196597746154214461093168", nullptr},
    {fnSinh, "Infinity", false, false, "error", "as X input of sinh when flag D is not set"},
    {fnCosh, "-Infinity", false, false, "error", "as X input of cosh when flag D is not set"},
    {fnCosh, "-Infinity", false, true, "Infinity", nullptr},
    {fnSinh, "-Infinity", false, true, "-Infinity", nullptr},
    {fnTanh, "Infinity", false, false, "error", "as X input of tanh when flag D is not set"},
    {fnTanh, "Infinity", false, true, "1", nullptr},
    {fnArcsinh, "-Infinity", false, true, "-Infinity", nullptr},
  };
  for(const Case &c : cases) {
    lastErrorCode = ERROR_NONE;
    // Both flags are written for every row, set or cleared, so no row inherits them from the one
    // before.
    c.cpxres ? setSystemFlag(FLAG_CPXRES) : clearSystemFlag(FLAG_CPXRES);
    c.spcres ? setSystemFlag(FLAG_SPCRES) : clearSystemFlag(FLAG_SPCRES);
    setReal(REGISTER_X, c.argument);
    // The error details arrive on standard output. Each capture has to be ended before the next
    // row starts another, as googletest allows one at a time.
    testing::internal::CaptureStdout();
    c.item(NOPARAM);
    const std::string details = testing::internal::GetCapturedStdout();
    const std::string expected = c.expected;
    if(expected == "error") {
      EXPECT_EQ(lastErrorCode, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN) << c.argument;
      // This compares text, so an error row must spell its argument the way the register is
      // displayed.
      EXPECT_EQ(text(REGISTER_X), c.argument) << "X is left as it was";
      EXPECT_NE(details.find(c.detail), std::string::npos) << details;
    }
    else if(expected.find(' ') != std::string::npos) {
      EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.argument;
      // An assertion, not an expectation: the code below reads a second real34 behind the first,
      // which is there only if the result is complex.
      ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtComplex34) << c.argument;
      const real34_t *re = REGISTER_REAL34_DATA(REGISTER_X);
      const std::string reExpected = expected.substr(0, expected.find(' '));
      const std::string imExpected = expected.substr(expected.find(' ') + 1);
      real_t r;
      real34ToReal(re, &r);
      // Reached by arcosh(0.5), which is i pi/3. An error near 1E-39 in the modulus passes into
      // its logarithm almost unchanged, so the real part need not be exactly zero, and 1E-36
      // leaves room for that.
      if(reExpected == "0") {  // ln |w| of a modulus of 1 to 39 digits: tiny
        real_t limit;
        stringToReal(&limit, "1E-36", &ctxtReal39);
        // Without dropping the sign, any negative real part, however large, would pass the
        // comparison.
        realSetPositiveSign(&r);
        EXPECT_TRUE(realCompareLessThan(&r, &limit)) << partText(re);
      }
      else {
        EXPECT_TRUE(near(re, reExpected)) << partText(re);
      }
      EXPECT_TRUE(near(re + 1, imExpected)) << partText(re + 1);
    }
    else {
      EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.argument;
      // Comparing text also works for NaN, which is not equal to itself as a number.
      EXPECT_EQ(text(REGISTER_X), expected) << c.argument;
    }
  }
}

// In ln(x + sqrt(x^2 + 1)) the sum cancels when x is large and negative: at -1E50 the 1 is lost
// beside 1E100 and the sum becomes 0. The test checks symmetry only, not the values themselves.
TEST_F(HyperbolicFunctions, ArsinhOfLargeNegativeArgumentsIsOdd) {
  // Formerly -1E50 came out as -Infinity (ln1p of exactly -1).
  for(const char *argument : {"1E25", "1E50", "1E300", "123456.789"}) {
    setReal(REGISTER_X, argument);
    fnArcsinh(NOPARAM);
    ASSERT_EQ(lastErrorCode, ERROR_NONE);
    // Kept as text before X is overwritten, so the two results must agree in every displayed
    // digit.
    const std::string positive = text(REGISTER_X);
    setReal(REGISTER_X, (std::string("-") + argument).c_str());
    fnArcsinh(NOPARAM);
    ASSERT_EQ(lastErrorCode, ERROR_NONE) << argument;
    EXPECT_EQ(text(REGISTER_X), "-" + positive) << argument;
  }
}

TEST_F(HyperbolicFunctions, ComplexArguments) {
  // sinh(1 + i), cosh(1 + i), tanh(1 + i), arsinh(1 + i), artanh(0.5 + 2i):
  // values from Python's decimal module at 60 digits (exp, ln, square roots
  // and the series of sin, cos and atan), worked out when this was written.
  const struct { void (*item)(uint16_t); const char *re; const char *im; const char *rRe; const char *rIm; } cases[] = {
    {fnSinh, "1", "1", "0.6349639147847361082550822029915098", "1.298457581415977294826042365807816"},
    {fnCosh, "1", "1", "0.8337300251311490488838853943350945", "0.9888977057628650963821295408926862"},
    {fnTanh, "1", "1", "1.083923327338694543475752061211972", "0.2717525853195117165288437224985889"},
    {fnArcsinh, "1", "1", "1.061275061905035652033018916213573", "0.6662394324925152551040048959777927"},
    {fnTanh, "2", "0", "0.9640275800758168839464137241009232", "0"},
  };
  for(const auto &c : cases) {
    lastErrorCode = ERROR_NONE;
    setComplex(REGISTER_X, c.re, c.im);
    c.item(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    // This holds for tanh(2 + 0i) as well: a complex argument gives a complex result even when its
    // imaginary part is zero.
    ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtComplex34);
    const real34_t *re = REGISTER_REAL34_DATA(REGISTER_X);
    EXPECT_TRUE(near(re, c.rRe)) << c.re << " " << c.im << " re " << partText(re);
    // A zero imaginary part must come out as exactly zero, not merely close to it.
    if(std::string(c.rIm) == "0") {
      EXPECT_TRUE(real34IsZero(re + 1)) << partText(re + 1);
    }
    else {
      EXPECT_TRUE(near(re + 1, c.rIm)) << c.re << " " << c.im << " im " << partText(re + 1);
    }
  }
}

TEST_F(HyperbolicFunctions, AccuracyAgainstReferences) {
  // TEST_SOURCE_DIR has to be a string literal, because the compiler joins it to the path that
  // follows.
  std::ifstream in(TEST_SOURCE_DIR "/data/circular/hyperbolic.txt");
  ASSERT_TRUE(in.good()) << "fixture missing";
  std::string line;
  int count = 0;
  while(std::getline(in, line)) {
    if(line.empty() || line[0] == '#') {
      continue;
    }
    std::istringstream words(line);
    std::string name, argument, expected;
    // A line holds function name, argument and expected result, separated by white space; anything
    // after the third word is ignored.
    words >> name >> argument >> expected;
    lastErrorCode = ERROR_NONE;
    setReal(REGISTER_X, argument.c_str());
    itemNamed(name)(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << name << " " << argument;
    // A result of another type ends the whole test here, before its data is read as a real34. A
    // mere inaccuracy is reported and the loop goes on.
    ASSERT_EQ(getRegisterDataType(REGISTER_X), (uint32_t)dtReal34) << name << " " << argument;
    EXPECT_TRUE(near(REGISTER_REAL34_DATA(REGISTER_X), expected)) << name << " " << argument << " gave " << text(REGISTER_X) << " expected " << expected;
    count++;
  }
  // Guards against an empty or shortened data file, with which the loop would check little or
  // nothing and still pass.
  EXPECT_GE(count, 40);
}

}  // namespace
