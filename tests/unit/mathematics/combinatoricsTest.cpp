// COMB and PERM of reals against tests/data/specialFunctions/
// combinatoricsReal.txt (Python's integers and mpmath, the script beside the
// file): integral y of any size by the exact product, ln Γ with the digits
// that y needs, y far above x by the series in 1/y, and results beyond the
// largest real. The run over the elements of a matrix stops at EXIT, and the
// reflection of the complex ln Γ reduces a real part of any size exactly.
#include "support/calculatorFixture.h"
#include "support/halStub.h"
#include "support/matrixTestSupport.h"
#include "support/referenceAccuracy.h"
#include "support/registerValues.h"
#include "support/systemFlags.h"
#include "support/testItemSupport.h"

#include "core/progress.h"
#include "mathematics/gammaKernels.h"
#include "pelmo-gtk/hal/hal.h"

#include <chrono>
#include <string>
#include <vector>

namespace {

using registerValues::describe;
using registerValues::setComplex;

class Combinatorics : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    systemFlags::setFlag(FLAG_SPCRES, true);
    systemFlags::setFlag(FLAG_CPXRES, false);
    roundingMode = RM_HALF_EVEN;
    significantDigits = 0;
  }

  static std::string run(int16_t item) {
    const uint8_t code = runQuietly(item, NOPARAM);
    return code != ERROR_NONE ? "error " + std::to_string(code) : describe(REGISTER_X);
  }
};

// The reference rounded to 34 digits, half even, as the item must store it.
std::string rounded34(const std::string &reference) {
  real34_t r;
  stringToReal34(&r, reference.c_str(), &ctxtReal34);
  return "Real " + registerValues::reduced(&r);
}

// Whether got, rounded to 34 digits in the working exponent range (some
// values lie beyond the range of a real34), is within one unit of the 34th
// digit of the reference.
bool withinOneUnit(const real_t *got, const std::string &reference) {
  realContext_t c34 = ctxtReal75;
  c34.digits = 34;
  real_t g, e, d, unit;
  realPlus(&g, got, &c34);
  stringToReal(&e, reference.c_str(), &c34);
  realSubtract(&d, &g, &e, &ctxtReal75);
  realSetPositiveSign(&d);
  const int32_t adjusted = realGetExponent(&e) + e.digits - 1;
  stringToReal(&unit, ("1E" + std::to_string(adjusted - 33)).c_str(), &ctxtReal75);
  return !realIsSpecial(&d) && realCompareLessEqual(&d, &unit);
}

std::string wideText(const real_t *x) {
  char buffer[REAL_STRING_LENGTH];
  return realToString(x, buffer);
}

}  // namespace

TEST_F(Combinatorics, realsAreCorrectlyRoundedForEveryY) {
  const auto lines = referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/specialFunctions/combinatoricsReal.txt");
  ASSERT_GT(lines.size(), 25u);
  for(const auto &line : lines) {
    if(line.name != "comb" && line.name != "perm") {
      continue;
    }
    const int16_t item = line.name == "comb" ? ITM_COMB : ITM_PERM;
    const std::string &reference = line.fields[2];
    const std::string args = line.name + " " + line.fields[0] + " " + line.fields[1];
    systemFlags::setFlag(FLAG_SPCRES, true);
    setReal(REGISTER_Y, line.fields[0].c_str());
    setReal(REGISTER_X, line.fields[1].c_str());
    EXPECT_EQ(run(item), reference == "inf" ? "Real Infinity" : rounded34(reference)) << args;
    if(reference == "inf") {
      // without flag D an overflow, the stack as it was
      systemFlags::setFlag(FLAG_SPCRES, false);
      setReal(REGISTER_Y, line.fields[0].c_str());
      setReal(REGISTER_X, line.fields[1].c_str());
      EXPECT_EQ(run(item), "error " + std::to_string(ERROR_OVERFLOW_PLUS_INF)) << args;
      EXPECT_EQ(describe(REGISTER_X), rounded34(line.fields[1])) << args;
    }
  }
}

// EXIT pressed while PERM runs over the elements of a matrix: the window's
// key handling (here the test platform's event hook) sets the key code
// during the third element's poll.
namespace {

int eventRounds = 0;
void countEventRounds(void) {
  eventRounds++;
}
void pressExitOnTheThirdRound(void) {
  if(++eventRounds == 3) {
    currentKeyCode = 32;   // EXIT
  }
}

// With the test clock standing still the window breathes at every poll.
bool pendingEventsAtEveryPoll(void) {
  halProcessPendingEvents();
  return false;
}

}  // namespace

TEST_F(Combinatorics, exitStopsTheRunOverMatrixElementsAndKeepsTheStack) {
  const progressPoll_t installed = *installedProgressPoll();
  progressPoll_t everyPoll = installed;
  everyPoll.checkHalfSec = pendingEventsAtEveryPoll;
  installProgressPoll(&everyPoll);
  struct Case {
    void (*hook)(void);
    uint8_t error;
    int rounds;
  };
  // a key held before PERM (EXIT too) does not count; the run polls once
  // per element, 36 of them, and stops in the round that saw EXIT
  const Case cases[] = {{countEventRounds, ERROR_NONE, 36}, {pressExitOnTheThirdRound, ERROR_SOLVER_ABORT, 3}};
  for(const Case &c : cases) {
    std::vector<std::string> texts;
    for(int k = 0; k < 36; k++) {
      texts.push_back(std::to_string(k + 40) + ".5");
    }
    initMatrixRegister(REGISTER_Y, 6, 6, false);
    for(size_t k = 0; k < texts.size(); k++) {
      stringToReal34(REGISTER_REAL34_MATRIX_ELEMENTS(REGISTER_Y) + k, texts[k].c_str(), &ctxtReal34);
    }
    setReal(REGISTER_X, "3");
    const std::string y = matrixText(REGISTER_Y);
    currentKeyCode = 32;
    eventRounds = 0;
    halStubSetPendingEventsHook(c.hook);
    const uint8_t error = runQuietly(ITM_PERM, NOPARAM);
    halStubSetPendingEventsHook(nullptr);
    currentKeyCode = 255;
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(eventRounds, c.rounds);
    if(c.error == ERROR_NONE) {
      // 40.5 · 39.5 · 38.5 = 492723 / 8 first
      EXPECT_EQ(matrixText(REGISTER_X).substr(0, 14), "6x6: 61590.375");
    }
    else {
      EXPECT_EQ(text(REGISTER_X), "3");
      EXPECT_EQ(matrixText(REGISTER_Y), y);
    }
  }
  installProgressPoll(&installed);
}

// Y a 6 x 6 real matrix of 40.5 .. 75.5.
void setElementMatrix(calcRegister_t regist) {
  initMatrixRegister(regist, 6, 6, false);
  for(int k = 0; k < 36; k++) {
    const std::string value = std::to_string(k + 40) + ".5";
    stringToReal34(REGISTER_REAL34_MATRIX_ELEMENTS(regist) + k, value.c_str(), &ctxtReal34);
  }
}

// A huge complex X over the elements of a matrix: the huge argument (the
// real part in the reflection of ln Γ, the imaginary part in the phase of
// the result) costs no more than an ordinary one, and every element is the
// item of that element alone.
TEST_F(Combinatorics, aHugeComplexOverMatrixElementsCostsNoMoreThanAnOrdinaryOne) {
  struct Case {
    int16_t item;
    const char *re, *im;
  };
  const Case cases[] = {
    {ITM_PERM, "1E6144", "-1E-6143"}, {ITM_COMB, "1E6144", "-1E-6143"},
    {ITM_PERM, "0", "1E6144"}, {ITM_COMB, "0", "1E6144"}, {ITM_PERM, "3", "-1E100"},
  };
  for(const Case &c : cases) {
    const std::string name = std::string(c.item == ITM_PERM ? "perm " : "comb ") + c.re + " " + c.im;
    double seconds[2];
    for(int huge = 0; huge < 2; huge++) {
      setElementMatrix(REGISTER_Y);
      setComplex(REGISTER_X, huge ? c.re : "2.5", huge ? c.im : "0.5");
      const auto start = std::chrono::steady_clock::now();
      ASSERT_EQ(runQuietly(c.item, NOPARAM), ERROR_NONE) << name;
      seconds[huge] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // each element alone, after the run over the matrix
    ASSERT_EQ(getRegisterDataType(REGISTER_X), dtComplex34Matrix) << name;
    std::vector<complex34_t> elements(REGISTER_COMPLEX34_MATRIX_ELEMENTS(REGISTER_X), REGISTER_COMPLEX34_MATRIX_ELEMENTS(REGISTER_X) + 36);
    for(int k = 0; k < 36; k += 7) {
      const std::string y = std::to_string(k + 40) + ".5";
      setReal(REGISTER_Y, y.c_str());
      setComplex(REGISTER_X, c.re, c.im);
      ASSERT_EQ(runQuietly(c.item, NOPARAM), ERROR_NONE) << name;
      const complex34_t *alone = REGISTER_COMPLEX34_DATA(REGISTER_X);
      EXPECT_EQ(registerValues::reduced(&elements[(size_t)k].re) + " " + registerValues::reduced(&elements[(size_t)k].im),
                registerValues::reduced(&alone->re) + " " + registerValues::reduced(&alone->im)) << name << " y " << y;
    }
    EXPECT_LT(seconds[1], 8 * seconds[0] + 0.05) << name << ": " << seconds[1] << " s against " << seconds[0] << " s";
  }
}

// ln Γ(z) for a negative real part through ln(π / sin πz) - ln Γ(1 - z):
// the sine of a real part with 33 digits before the point, or of 1E6144,
// against mpmath (the fixture's lngammaReflected lines, real and imaginary
// parts of z, then of ln Γ), to one unit of the 34th digit.
TEST(ComplexLnGammaReflection, takesTheSineOfTheExactRemainderOfAnyRealPart) {
  const auto lines = referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/specialFunctions/combinatoricsReal.txt");
  int count = 0;
  for(const auto &line : lines) {
    if(line.name != "lngammaReflected") {
      continue;
    }
    count++;
    real_t zRe, zIm, re, im;
    stringToReal(&zRe, line.fields[0].c_str(), &ctxtReal75);
    stringToReal(&zIm, line.fields[1].c_str(), &ctxtReal75);
    realContext_t c = ctxtReal39;
    Kavlo_ComplexLnGamma(&zRe, &zIm, &re, &im, &c);
    EXPECT_TRUE(withinOneUnit(&re, line.fields[2])) << line.fields[0] << " " << line.fields[1] << ": " << wideText(&re);
    EXPECT_TRUE(withinOneUnit(&im, line.fields[3])) << line.fields[0] << " " << line.fields[1] << ": " << wideText(&im);
  }
  EXPECT_GE(count, 3);
}
