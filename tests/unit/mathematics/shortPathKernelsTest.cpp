// The 34-digit short paths of sinh, cosh, tanh, arsinh, arcosh, artanh, the
// cube root, y^x and the complex sine, cosine and exponential
// (mathematics/shortPathKernels.h): against references from mpmath
// (tests/data/hyperbolic/shortPathHyperbolic.txt, made by the script beside
// it) in every rounding mode at 34 and at 16 digits, over a spread of
// arguments from 1E-300 up, the edges of the kernels' ranges, exact powers
// and results a hair from a rounding boundary; and through the items, where
// the directed modes must see corrections far below the 34th digit and a
// result must round once to the significant-digit setting.
#include "core/decimalLayer.h"
#include "mathematics/shortPathKernels.h"

#include "constants.h"

#include "core/typeDefinitions.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/circularFunctions.h"
#include "mathematics/exponentials.h"
#include "mathematics/hyperbolicFunctions.h"
#include "mathematics/logarithms.h"
#include "mathematics/powersAndRoots.h"
#include "mathematics/rounding.h"
#include "core/calculatorSettings.h"
#include "support/calculatorFixture.h"
#include "support/referenceAccuracy.h"
#include "support/registerValues.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using referenceAccuracy::contextOf;
using referenceAccuracy::resultContext;
using referenceAccuracy::roundingMode_t;
using referenceAccuracy::roundingModes;
using referenceAccuracy::sameNumber;
using referenceAccuracy::text;

realContext_t wideContext(int32_t digits) {
  return contextOf(digits, DEC_ROUND_HALF_EVEN);
}

// An argument of a line: at most 34 digits, exactly.
void argument(const std::string &field, real_t *x) {
  realContext_t wide = wideContext(75);
  stringToReal(x, field.c_str(), &wide);
  ASSERT_EQ(wide.status & DEC_Inexact, 0u) << field;
  ASSERT_LE(x->digits, 34) << field;
}

// A reference: 80 digits rounded to odd, read exactly.
void referenceValue(const std::string &field, real_t *x) {
  realContext_t whole = wideContext(80);
  stringToReal(x, field.c_str(), &whole);
  ASSERT_EQ(whole.status & DEC_Inexact, 0u) << field;
}

const std::vector<referenceAccuracy::FixtureLine> &fixtureLines() {
  static const std::vector<referenceAccuracy::FixtureLine> lines =
    referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/hyperbolic/shortPathHyperbolic.txt");
  return lines;
}

// Runs the kernel of a line in ctx: false when it declines; the outputs
// are preset to 7 so that one written on a decline shows.
bool runKernel(const referenceAccuracy::FixtureLine &line, realContext_t *ctx, real_t *first, real_t *second) {
  real_t a, b;
  argument(line.fields[0], &a);
  realCopy(first, const_7);
  realCopy(second, const_7);
  bool answered = false;
  if(line.name == "sinh" || line.name == "cosh") {
    real_t s, c;
    answered = Kavlo_SinhCosh34(&a, line.name == "sinh" ? first : nullptr, line.name == "cosh" ? first : nullptr, ctx);
    // both at once must agree with each alone
    if(answered && Kavlo_SinhCosh34(&a, &s, &c, ctx)) {
      EXPECT_TRUE(sameNumber(line.name == "sinh" ? &s : &c, first)) << line.name << " " << line.fields[0] << " with the other";
    }
  }
  else if(line.name == "tanh") {
    answered = Kavlo_Tanh34(&a, first, ctx);
  }
  else if(line.name == "arsinh") {
    answered = Kavlo_ArcSinh34(&a, first, ctx);
  }
  else if(line.name == "arcosh") {
    answered = Kavlo_ArcCosh34(&a, first, ctx);
  }
  else if(line.name == "artanh") {
    answered = Kavlo_ArcTanh34(&a, first, ctx);
  }
  else if(line.name == "cbrt") {
    answered = Kavlo_CubeRoot34(&a, first, ctx);
  }
  else if(line.name == "pow") {
    argument(line.fields[1], &b);
    answered = Kavlo_Power34(&a, &b, first, ctx);
  }
  else if(line.name == "cexp") {
    argument(line.fields[1], &b);
    answered = Kavlo_ExpComplex34(&a, &b, first, second, ctx);
  }
  else {
    argument(line.fields[1], &b);
    answered = Kavlo_SinCosComplex34(&a, &b, line.name == "ccos", first, second, ctx);
  }
  if(!answered) {
    EXPECT_TRUE(sameNumber(first, const_7) && sameNumber(second, const_7)) << line.name << " " << line.fields[0] << ": an output written although the kernel declined";
  }
  return answered;
}

TEST(ShortPathKernels, CorrectlyRoundedInEveryRoundingModeAndAtFewerDigits) {
  std::map<std::string, int> cases, answered;
  for(const auto &line : fixtureLines()) {
    const bool complex = line.name == "csin" || line.name == "ccos" || line.name == "cexp";
    const size_t arguments = (line.name == "pow" || complex) ? 2 : 1;
    ASSERT_EQ(line.fields.size(), arguments + (complex ? 2 : 1)) << line.name;
    real159_t referenceDigits[2];
    real_t *reference[2] = {(real_t *)&referenceDigits[0], (real_t *)&referenceDigits[1]};
    referenceValue(line.fields[arguments], reference[0]);
    if(complex) {
      referenceValue(line.fields[arguments + 1], reference[1]);
    }
    for(int32_t digits : {34, 16}) {
      for(const roundingMode_t &mode : roundingModes) {
        realContext_t ctx = resultContext(digits, mode.round);
        real_t first, second;
        const std::string what = line.name + " " + line.fields[0] + (arguments == 2 ? " " + line.fields[1] : "") + " at "
                                 + std::to_string(digits) + " digits rounding " + mode.name;
        cases[line.name]++;
        if(!runKernel(line, &ctx, &first, &second)) {
          continue;
        }
        answered[line.name]++;
        real_t expected;
        realContext_t round = resultContext(digits, mode.round);
        realPlus(&expected, reference[0], &round);
        EXPECT_TRUE(sameNumber(&first, &expected)) << what << ": " << text(&first) << ", expected " << text(&expected);
        if(complex) {
          realPlus(&expected, reference[1], &round);
          EXPECT_TRUE(sameNumber(&second, &expected)) << what << " (imaginary part): " << text(&second) << ", expected " << text(&expected);
        }
      }
    }
  }
  // Each kernel must carry the bulk of its cases, not decline everything.
  for(const auto &[name, count] : cases) {
    printf("[ short paths ] %-6s %4d of %4d cases answered\n", name.c_str(), answered[name], count);
    EXPECT_GT(answered[name], count * 3 / 4) << name;
  }
  EXPECT_EQ(cases.size(), 11u);
}

TEST(ShortPathKernels, DeclineWhatTheyCannotVouchFor) {
  struct decline_t {
    const char *function;
    const char *y;   // the argument, or the base of a power
    const char *x;   // the exponent of a power
    enum rounding round;
  };
  // Arguments beyond the ranges (10^7000 overflows, so do 10^6145 and
  // 1E300^20.49; 1E-300^20.48 = 1E-6144 is below the normal numbers); the
  // bases the power leaves to the general route. (Exact powers are
  // answered: see ExactPowersAndRootsAnsweredExactly.)
  const decline_t cases[] = {
    {"pow", "10", "6145", DEC_ROUND_DOWN},         {"pow", "1E300", "20.49", DEC_ROUND_HALF_EVEN},
    {"pow", "1E-300", "20.48", DEC_ROUND_UP},      {"pow", "1", "0.5", DEC_ROUND_HALF_EVEN},
    {"pow", "-2", "3", DEC_ROUND_HALF_EVEN},       {"pow", "10", "7000", DEC_ROUND_HALF_EVEN},
    {"sinh", "10000", nullptr, DEC_ROUND_HALF_EVEN}, {"cosh", "0", nullptr, DEC_ROUND_HALF_EVEN},
    {"tanh", "0", nullptr, DEC_ROUND_HALF_EVEN},   {"arsinh", "0", nullptr, DEC_ROUND_HALF_EVEN},
  };
  realContext_t wide = wideContext(75);
  for(const decline_t &d : cases) {
    real_t y, x, r;
    stringToReal(&y, d.y, &wide);
    if(d.x != nullptr) {
      stringToReal(&x, d.x, &wide);
    }
    realContext_t ctx = resultContext(34, d.round);
    realCopy(&r, const_7);
    const std::string f = d.function;
    const bool answered = f == "pow" ? Kavlo_Power34(&y, &x, &r, &ctx)
                        : f == "sinh" ? Kavlo_SinhCosh34(&y, &r, nullptr, &ctx)
                        : f == "cosh" ? Kavlo_SinhCosh34(&y, nullptr, &r, &ctx)
                        : f == "tanh" ? Kavlo_Tanh34(&y, &r, &ctx)
                        : Kavlo_ArcSinh34(&y, &r, &ctx);
    EXPECT_FALSE(answered) << d.function << " " << d.y << (d.x != nullptr ? std::string(" ") + d.x : "") << " gave " << text(&r);
    EXPECT_TRUE(sameNumber(&r, const_7)) << "an output written although the kernel declined";
  }
}

TEST(ShortPathKernels, ExactPowersAndRootsAnsweredExactly) {
  // A power or root that is a decimal number lies on a rounding boundary
  // of some mode: the kernels answer it exactly in every mode and at any
  // digits, in as many digits as the context (the form of the general
  // route), where the general route's 39 digits gave 1024.000...001 for
  // 2^10 rounded up and 26.99...9 for 9^1.5 rounded down. The exact values
  // are plain arithmetic (5^50 10^-50 has 35 digits ending in 5, a half of
  // the 34th digit; so does 1.00000000000000005^2).
  const struct { const char *function, *y, *x, *exact; } cases[] = {
    {"pow", "2", "10", "1024"},
    {"pow", "9", "1.5", "27"},
    {"pow", "0.5", "50", "8.8817841970012523233890533447265625E-16"},
    {"pow", "1.00000000000000005", "2", "1.0000000000000001000000000000000025"},
    {"pow", "1E300", "20.48", "1E6144"},
    {"pow", "1E-300", "20.47", "1E-6141"},
    {"pow", "0.25", "-1.5", "8"},
    {"root", "32", "5", "2"},
    {"root", "8", "3", "2"},
    {"root", "0.25", "-2", "2"},
    {"root", "1E-30", "2", "1E-15"},
    {"root", "0.001", "3", "0.1"},
  };
  realContext_t wide = wideContext(75);
  for(const auto &c : cases) {
    real_t y, x, exact;
    stringToReal(&y, c.y, &wide);
    stringToReal(&x, c.x, &wide);
    stringToReal(&exact, c.exact, &wide);
    for(int32_t digits : {34, 16}) {
      for(const roundingMode_t &mode : roundingModes) {
        realContext_t ctx = resultContext(digits, mode.round);
        real_t r, expected;
        realPlus(&expected, &exact, &ctx);
        realCopy(&r, const_7);
        const bool answered = std::string(c.function) == "pow" ? Kavlo_Power34(&y, &x, &r, &ctx) : Kavlo_Root34(&y, &x, &r, &ctx);
        const std::string what = std::string(c.function) + " " + c.y + " " + c.x + " at " + std::to_string(digits) + " digits rounding " + mode.name;
        ASSERT_TRUE(answered) << what;
        EXPECT_TRUE(sameNumber(&r, &expected)) << what << ": " << text(&r);
        EXPECT_EQ(r.digits, digits) << what << ": " << text(&r);
      }
    }
  }
}

// Through the items, with the rounding mode and the digit setting of the
// calculator: corrections far below the 34th digit that the 39-digit
// route of these items lost in the directed modes.
class ShortPathItems : public CalculatorTest {
protected:
  void TearDown() override {
    setRoundingMode(0);
    significantDigits = 34;
  }

  // Runs the item on x (and y, for an item of two arguments, when not null).
  static void runItem(void (*item)(uint16_t), const char *y, const char *x) {
    lastErrorCode = ERROR_NONE;
    if(y != nullptr) {
      setReal(REGISTER_Y, y);
    }
    setReal(REGISTER_X, x);
    item(NOPARAM);
  }
};

TEST_F(ShortPathItems, DirectedModesSeeTheCorrectionsBelowTheLastDigit) {
  struct itemCase_t {
    void (*item)(uint16_t);
    const char *y;          // Y of a power, else nullptr
    const char *x;
    uint8_t     mode;       // RM_... of the calculator
    const char *expected;
  };
  const itemCase_t cases[] = {
    // tanh beyond 47 lies below 1: rounded down or toward minus infinity
    // it is the largest 34-digit number below 1
    {fnTanh, nullptr, "48", RM_DOWN, "0.9999999999999999999999999999999999"},
    {fnTanh, nullptr, "1E100", RM_FLOOR, "0.9999999999999999999999999999999999"},
    {fnTanh, nullptr, "-1E100", RM_CEIL, "-0.9999999999999999999999999999999999"},
    {fnTanh, nullptr, "48", RM_UP, "1"},
    // sinh x lies above x, cosh x above 1, arsinh x and tanh x below x
    {fnSinh, nullptr, "1E-30", RM_UP, "1.000000000000000000000000000000001E-30"},
    {fnSinh, nullptr, "-1E-30", RM_DOWN, "-1E-30"},
    {fnCosh, nullptr, "1E-30", RM_CEIL, "1.000000000000000000000000000000001"},
    {fnCosh, nullptr, "1E-30", RM_HALF_EVEN, "1"},
    {fnArcsinh, nullptr, "1E-30", RM_DOWN, "9.999999999999999999999999999999999E-31"},
    {fnTanh, nullptr, "-1E-30", RM_FLOOR, "-1E-30"},
    {fnTanh, nullptr, "-1E-30", RM_CEIL, "-9.999999999999999999999999999999999E-31"},
    // (1 - 1E-20)^(1E-20) = 1 - 1E-40 (and less): just below 1
    {fnPower, "0.99999999999999999999", "1E-20", RM_DOWN, "0.9999999999999999999999999999999999"},
    {fnPower, "0.99999999999999999999", "1E-20", RM_HALF_UP, "1"},
  };
  for(const itemCase_t &c : cases) {
    setRoundingMode(c.mode);
    runItem(c.item, c.y, c.x);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.x;
    EXPECT_TRUE(referenceAccuracy::exactly(REGISTER_X, c.expected)) << (c.y != nullptr ? c.y : "") << " " << c.x << " in mode "
                                                                  << (int)c.mode << " gave " << CalculatorTest::text(REGISTER_X);
  }
}

TEST_F(ShortPathItems, FollowTheSignificantDigitSetting) {
  // sinh 1 = 1.1752011936438014568823818505956008151557...; e^pi rounded to
  // ten digits; 1.5^2 = 2.25, a half-way case of the short digits, is
  // exact and rounds once from its exact value.
  const struct { void (*item)(uint16_t); const char *y; const char *x; uint8_t digits; uint8_t mode; const char *expected; } cases[] = {
    {fnSinh, nullptr, "1", 10, RM_HALF_EVEN, "1.175201194"},
    {fnSinh, nullptr, "1", 10, RM_DOWN, "1.175201193"},
    {fnPower, "2.718281828459045235360287471352662", "3.141592653589793238462643383279503", 10, RM_HALF_EVEN, "23.14069263"},
    {fnPower, "1.5", "2", 2, RM_HALF_EVEN, "2.2"},
    {fnPower, "1.5", "2", 2, RM_HALF_UP, "2.3"},
  };
  for(const auto &c : cases) {
    setRoundingMode(c.mode);
    significantDigits = c.digits;
    runItem(c.item, c.y, c.x);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.x;
    EXPECT_TRUE(referenceAccuracy::exactly(REGISTER_X, c.expected)) << c.x << " at " << (int)c.digits << " digits gave " << CalculatorTest::text(REGISTER_X);
  }
}

TEST_F(ShortPathItems, SineRoundsOnceToTheSignificantDigits) {
  // sin x = 0.115 - 3.4E-36 for this x (mpmath): its 34-digit rounding is
  // the tie 0.115, which rounded again to two digits would give 0.12; the
  // sine itself rounds to 0.11 (half even and half up alike).
  for(uint8_t mode : {RM_HALF_EVEN, RM_HALF_UP}) {
    setRoundingMode(mode);
    significantDigits = 2;
    lastErrorCode = ERROR_NONE;
    setReal(REGISTER_X, "0.1152549996675775979048791570706307", amRadian);
    fnSin(NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_TRUE(referenceAccuracy::exactly(REGISTER_X, "0.11")) << "mode " << (int)mode << " gave " << CalculatorTest::text(REGISTER_X);
  }
}

TEST_F(ShortPathItems, SquareRootRoundsOnceToTheSignificantDigits) {
  // sqrt(1.3225 - 1E-33) = 1.15 - 4.3E-34: at 34 digits the tie 1.15, at
  // two digits 1.1.
  setRoundingMode(RM_HALF_EVEN);
  significantDigits = 2;
  setReal(REGISTER_X, "1.322499999999999999999999999999999");
  fnSquareRoot(NOPARAM);
  EXPECT_TRUE(referenceAccuracy::exactly(REGISTER_X, "1.1")) << CalculatorTest::text(REGISTER_X);
}

// The logarithms, the exponentials and the x-th root
// (tests/data/logarithms/shortPathLogarithms.txt, made by the script beside
// it): in every rounding mode at 34 and 16 digits against mpmath, and
// through the items, which must give the same numbers.
struct logarithmKernel_t {
  const char *name;
  void (*item)(uint16_t);
  int32_t base;             // of Kavlo_Log34 or Kavlo_Exp34; -1 for the root
  bool logarithm;
};

const logarithmKernel_t logarithmKernels[] = {
  {"ln", fnLn, 0, true},         {"log10", fnLog10, 10, true}, {"log2", fnLog2, 2, true},
  {"exp", fnExp, 0, false},      {"exp10", fn10Pow, 10, false}, {"exp2", fn2Pow, 2, false},
  {"root", fnXthRoot, -1, false},
};

const logarithmKernel_t *logarithmKernelOf(const std::string &name) {
  for(const auto &k : logarithmKernels) {
    if(name == k.name) {
      return &k;
    }
  }
  return nullptr;
}

const std::vector<referenceAccuracy::FixtureLine> &logarithmLines() {
  static const std::vector<referenceAccuracy::FixtureLine> lines =
    referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/logarithms/shortPathLogarithms.txt");
  return lines;
}

// Runs the kernel of a line (y the argument, x the root's index); r is
// preset to 7 so that an output written on a decline shows.
bool runLogarithmKernel(const logarithmKernel_t &k, const real_t *y, const real_t *x, real_t *r, realContext_t *ctx) {
  realCopy(r, const_7);
  const bool answered = k.base < 0 ? Kavlo_Root34(y, x, r, ctx) : k.logarithm ? Kavlo_Log34(y, k.base, r, ctx) : Kavlo_Exp34(y, k.base, r, ctx);
  if(!answered) {
    EXPECT_TRUE(sameNumber(r, const_7)) << k.name << ": an output written although the kernel declined";
  }
  return answered;
}

TEST(ShortPathKernels, LogarithmsExponentialsAndRootsCorrectlyRounded) {
  std::map<std::string, int> cases, answered;
  for(const auto &line : logarithmLines()) {
    if(line.name == "csqrt" || line.name == "lnabs") {
      continue;
    }
    const logarithmKernel_t *k = logarithmKernelOf(line.name);
    ASSERT_NE(k, nullptr) << line.name;
    const size_t arguments = k->base < 0 ? 2 : 1;
    ASSERT_EQ(line.fields.size(), arguments + 1) << line.name;
    real_t y, x;
    argument(line.fields[0], &y);
    if(arguments == 2) {
      argument(line.fields[1], &x);
    }
    real159_t referenceDigits;
    real_t *reference = (real_t *)&referenceDigits;
    referenceValue(line.fields[arguments], reference);
    for(int32_t digits : {34, 16}) {
      for(const roundingMode_t &mode : roundingModes) {
        realContext_t ctx = resultContext(digits, mode.round);
        real_t r, expected;
        cases[line.name]++;
        if(!runLogarithmKernel(*k, &y, &x, &r, &ctx)) {
          continue;
        }
        answered[line.name]++;
        realContext_t round = resultContext(digits, mode.round);
        realPlus(&expected, reference, &round);
        EXPECT_TRUE(sameNumber(&r, &expected)) << line.name << " " << line.fields[0] << (arguments == 2 ? " " + line.fields[1] : "") << " at "
                                               << digits << " digits rounding " << mode.name << ": " << text(&r) << ", expected " << text(&expected);
      }
    }
  }
  for(const auto &[name, count] : cases) {
    printf("[ short paths ] %-6s %4d of %4d cases answered\n", name.c_str(), answered[name], count);
    EXPECT_GT(answered[name], count * 3 / 4) << name;
  }
  EXPECT_EQ(cases.size(), std::size(logarithmKernels));
}

TEST(ShortPathKernels, LogarithmsExponentialsAndRootsDeclineExactAndOutOfRangeValues) {
  // Exact results of the logarithms and exponentials, which the general
  // route writes in its own form; 1 and non-positive arguments; indices
  // below 1; beyond the ranges. (Exact roots are answered: see
  // ExactPowersAndRootsAnsweredExactly.)
  const struct { const char *function; const char *y; const char *x; } cases[] = {
    {"ln", "1", nullptr},          {"ln", "1.000", nullptr},      {"ln", "-2", nullptr},      {"log10", "1000", nullptr},
    {"log10", "1E-30", nullptr},   {"log2", "0.125", nullptr},    {"log2", "1024", nullptr},  {"exp", "0", nullptr},
    {"exp", "14000.01", nullptr},  {"exp", "-1E5", nullptr},      {"exp10", "3", nullptr},    {"exp10", "-300", nullptr},
    {"exp10", "6200.5", nullptr},  {"exp2", "10", nullptr},       {"exp2", "20000.5", nullptr},
    {"root", "2", "0.5"},          {"root", "-8", "3"},           {"root", "2", "1E16"},      {"root", "1E6000", "0.3"},
  };
  realContext_t wide = wideContext(75);
  for(const auto &c : cases) {
    const logarithmKernel_t *k = logarithmKernelOf(c.function);
    ASSERT_NE(k, nullptr);
    for(const roundingMode_t &mode : roundingModes) {
      real_t y, x, r;
      stringToReal(&y, c.y, &wide);
      stringToReal(&x, c.x != nullptr ? c.x : "0", &wide);
      realContext_t ctx = resultContext(34, mode.round);
      EXPECT_FALSE(runLogarithmKernel(*k, &y, &x, &r, &ctx)) << c.function << " " << c.y << " " << (c.x != nullptr ? c.x : "") << " rounding "
                                                            << mode.name << " gave " << text(&r);
    }
  }
}

TEST_F(ShortPathItems, LogarithmsExponentialsAndRootsThroughTheItems) {
  // Every fixture line that the kernel answers at 34 digits, through its
  // item in each of the calculator's rounding modes.
  const uint8_t modes[] = {RM_HALF_EVEN, RM_HALF_UP, RM_HALF_DOWN, RM_DOWN, RM_UP, RM_CEIL, RM_FLOOR};
  static_assert(std::size(modes) == std::size(roundingModes));
  int checked = 0;
  for(const auto &line : logarithmLines()) {
    if(line.name == "csqrt" || line.name == "lnabs") {
      continue;
    }
    const logarithmKernel_t *k = logarithmKernelOf(line.name);
    ASSERT_NE(k, nullptr) << line.name;
    const bool root = k->base < 0;
    real_t y, x;
    real159_t referenceDigits;
    real_t *reference = (real_t *)&referenceDigits;
    argument(line.fields[0], &y);
    if(root) {
      argument(line.fields[1], &x);
    }
    referenceValue(line.fields[root ? 2 : 1], reference);
    for(size_t m = 0; m < std::size(modes); m++) {
      realContext_t ctx = resultContext(34, roundingModes[m].round);
      real_t r, expected;
      if(!runLogarithmKernel(*k, &y, &x, &r, &ctx)) {
        continue;
      }
      realPlus(&expected, reference, &ctx);
      setRoundingMode(modes[m]);
      runItem(k->item, root ? line.fields[0].c_str() : nullptr, line.fields[root ? 1 : 0].c_str());
      ASSERT_EQ(lastErrorCode, ERROR_NONE) << line.name << " " << line.fields[0];
      ASSERT_EQ(getRegisterDataType(REGISTER_X), dtReal34) << line.name << " " << line.fields[0];
      real_t got;
      real34ToReal(REGISTER_REAL34_DATA(REGISTER_X), &got);
      EXPECT_TRUE(sameNumber(&got, &expected)) << line.name << " " << line.fields[0] << (root ? " " + line.fields[1] : "") << " rounding "
                                               << roundingModes[m].name << ": " << referenceAccuracy::text(&got) << ", expected " << referenceAccuracy::text(&expected);
      checked++;
    }
  }
  EXPECT_GT(checked, 2000);
}

// y^x and the x-th root (tests/data/powers/shortPathPowers.txt, made by the
// script beside it): exponents near 0, results near the ends of the range,
// bases next to 1, exact and halfway results, the arguments that the first
// attempt in two fraction words takes and those nearest to a rounding
// boundary. The kernel, where it answers, and the item (its kernel or the
// general route) in every rounding mode at 34 and 16 digits.
TEST_F(ShortPathItems, PowersAndRootsCorrectlyRoundedAtEveryDigitSetting) {
  const uint8_t modes[] = {RM_HALF_EVEN, RM_HALF_UP, RM_HALF_DOWN, RM_DOWN, RM_UP, RM_CEIL, RM_FLOOR};
  static_assert(std::size(modes) == std::size(roundingModes));
  static const std::vector<referenceAccuracy::FixtureLine> lines =
    referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/powers/shortPathPowers.txt");
  std::map<std::string, int> cases, answered;
  for(const auto &line : lines) {
    ASSERT_TRUE(line.name == "pow" || line.name == "root") << line.name;
    ASSERT_EQ(line.fields.size(), 3u) << line.name;
    const bool power = line.name == "pow";
    real_t y, x;
    argument(line.fields[0], &y);
    argument(line.fields[1], &x);
    real159_t referenceDigits;
    real_t *reference = (real_t *)&referenceDigits;
    referenceValue(line.fields[2], reference);
    for(int32_t digits : {34, 16}) {
      for(size_t m = 0; m < std::size(modes); m++) {
        const std::string what = line.name + " " + line.fields[0] + " " + line.fields[1] + " at " + std::to_string(digits) + " digits rounding "
                                 + roundingModes[m].name;
        realContext_t ctx = resultContext(digits, roundingModes[m].round);
        real_t r, expected;
        realPlus(&expected, reference, &ctx);
        realCopy(&r, const_7);
        cases[line.name]++;
        if(power ? Kavlo_Power34(&y, &x, &r, &ctx) : Kavlo_Root34(&y, &x, &r, &ctx)) {
          answered[line.name]++;
          EXPECT_TRUE(sameNumber(&r, &expected)) << what << ": " << referenceAccuracy::text(&r) << ", expected " << referenceAccuracy::text(&expected);
        }
        else {
          EXPECT_TRUE(sameNumber(&r, const_7)) << what << ": an output written although the kernel declined";
        }
        setRoundingMode(modes[m]);
        significantDigits = (uint8_t)digits;
        runItem(power ? fnPower : fnXthRoot, line.fields[0].c_str(), line.fields[1].c_str());
        ASSERT_EQ(lastErrorCode, ERROR_NONE) << what;
        ASSERT_EQ(getRegisterDataType(REGISTER_X), dtReal34) << what;
        real34ToReal(REGISTER_REAL34_DATA(REGISTER_X), &r);
        EXPECT_TRUE(sameNumber(&r, &expected)) << what << " through the item: " << referenceAccuracy::text(&r) << ", expected " << referenceAccuracy::text(&expected);
      }
    }
  }
  for(const auto &[name, count] : cases) {
    printf("[ short paths ] %-6s %4d of %4d cases answered\n", name.c_str(), answered[name], count);
    EXPECT_GT(answered[name], count * 3 / 4) << name;
  }
  EXPECT_EQ(cases.size(), 2u);
}

TEST_F(ShortPathItems, ComplexSquareRootCorrectlyRounded) {
  // The kernel in every mode at 34 and 16 digits, and the item (whose
  // result is the kernel's when it answers) at 34 digits.
  const uint8_t modes[] = {RM_HALF_EVEN, RM_HALF_UP, RM_HALF_DOWN, RM_DOWN, RM_UP, RM_CEIL, RM_FLOOR};
  int cases = 0, answered = 0;
  for(const auto &line : logarithmLines()) {
    if(line.name != "csqrt") {
      continue;
    }
    ASSERT_EQ(line.fields.size(), 4u);
    real_t a, b;
    argument(line.fields[0], &a);
    argument(line.fields[1], &b);
    real159_t referenceDigits[2];
    real_t *reference[2] = {(real_t *)&referenceDigits[0], (real_t *)&referenceDigits[1]};
    referenceValue(line.fields[2], reference[0]);
    referenceValue(line.fields[3], reference[1]);
    for(int32_t digits : {34, 16}) {
      for(size_t m = 0; m < std::size(modes); m++) {
        const std::string what = line.fields[0] + " " + line.fields[1] + " at " + std::to_string(digits) + " digits rounding " + roundingModes[m].name;
        realContext_t ctx = resultContext(digits, roundingModes[m].round);
        real_t re, im, expectedRe, expectedIm;
        realCopy(&re, const_7);
        realCopy(&im, const_7);
        cases++;
        if(!Kavlo_SquareRootComplex34(&a, &b, &re, &im, &ctx)) {
          EXPECT_TRUE(sameNumber(&re, const_7) && sameNumber(&im, const_7)) << what << ": an output written although the kernel declined";
          continue;
        }
        answered++;
        realPlus(&expectedRe, reference[0], &ctx);
        realPlus(&expectedIm, reference[1], &ctx);
        EXPECT_TRUE(sameNumber(&re, &expectedRe) && sameNumber(&im, &expectedIm))
          << what << ": " << referenceAccuracy::text(&re) << " " << referenceAccuracy::text(&im) << ", expected " << referenceAccuracy::text(&expectedRe)
          << " " << referenceAccuracy::text(&expectedIm);
        if(digits != 34) {
          continue;
        }
        setRoundingMode(modes[m]);
        lastErrorCode = ERROR_NONE;
        registerValues::setComplex(REGISTER_X, line.fields[0].c_str(), line.fields[1].c_str());
        fnSquareRoot(NOPARAM);
        ASSERT_EQ(lastErrorCode, ERROR_NONE) << what;
        ASSERT_EQ(getRegisterDataType(REGISTER_X), dtComplex34) << what;
        real34ToReal(REGISTER_REAL34_DATA(REGISTER_X), &re);
        real34ToReal(REGISTER_REAL34_DATA(REGISTER_X) + 1, &im);
        EXPECT_TRUE(sameNumber(&re, &expectedRe) && sameNumber(&im, &expectedIm)) << what << " through the item";
      }
    }
  }
  printf("[ short paths ] csqrt  %4d of %4d cases answered\n", answered, cases);
  EXPECT_GT(answered, cases * 3 / 4);
  // Exact roots (3 + 4i = (2 + i)^2, 2i = (1 + i)^2) are left to the general route.
  realContext_t ctx = resultContext(34, DEC_ROUND_HALF_EVEN);
  real_t a, b, re, im;
  const struct { const char *a, *b; } exact[] = {{"3", "4"}, {"0", "2"}, {"-4", "0"}};
  for(const auto &pair : exact) {
    realContext_t wide = wideContext(75);
    stringToReal(&a, pair.a, &wide);
    stringToReal(&b, pair.b, &wide);
    EXPECT_FALSE(Kavlo_SquareRootComplex34(&a, &b, &re, &im, &ctx)) << pair.a << " " << pair.b;
  }
}

TEST_F(ShortPathItems, LogarithmOfAComplexNumberHasACorrectlyRoundedRealPart) {
  // ln |a + bi| by the kernel in every mode at 34 and 16 digits, and as the
  // real part of LN of the complex number at 34 digits.
  const uint8_t modes[] = {RM_HALF_EVEN, RM_HALF_UP, RM_HALF_DOWN, RM_DOWN, RM_UP, RM_CEIL, RM_FLOOR};
  int cases = 0, answered = 0;
  for(const auto &line : logarithmLines()) {
    if(line.name != "lnabs") {
      continue;
    }
    ASSERT_EQ(line.fields.size(), 3u);
    real_t a, b;
    argument(line.fields[0], &a);
    argument(line.fields[1], &b);
    real159_t referenceDigits;
    real_t *reference = (real_t *)&referenceDigits;
    referenceValue(line.fields[2], reference);
    for(int32_t digits : {34, 16}) {
      for(size_t m = 0; m < std::size(modes); m++) {
        const std::string what = line.fields[0] + " " + line.fields[1] + " at " + std::to_string(digits) + " digits rounding " + roundingModes[m].name;
        realContext_t ctx = resultContext(digits, roundingModes[m].round);
        real_t r, expected;
        realCopy(&r, const_7);
        cases++;
        if(!Kavlo_LnMagnitude34(&a, &b, &r, &ctx)) {
          EXPECT_TRUE(sameNumber(&r, const_7)) << what << ": an output written although the kernel declined";
          continue;
        }
        answered++;
        realPlus(&expected, reference, &ctx);
        EXPECT_TRUE(sameNumber(&r, &expected)) << what << ": " << referenceAccuracy::text(&r) << ", expected " << referenceAccuracy::text(&expected);
        if(digits != 34) {
          continue;
        }
        setRoundingMode(modes[m]);
        lastErrorCode = ERROR_NONE;
        registerValues::setComplex(REGISTER_X, line.fields[0].c_str(), line.fields[1].c_str());
        fnLn(NOPARAM);
        ASSERT_EQ(lastErrorCode, ERROR_NONE) << what;
        ASSERT_EQ(getRegisterDataType(REGISTER_X), dtComplex34) << what;
        real34ToReal(REGISTER_REAL34_DATA(REGISTER_X), &r);
        EXPECT_TRUE(sameNumber(&r, &expected)) << what << " through the item";
      }
    }
  }
  printf("[ short paths ] lnabs  %4d of %4d cases answered\n", answered, cases);
  EXPECT_GT(answered, cases * 3 / 4);
}

}  // namespace
