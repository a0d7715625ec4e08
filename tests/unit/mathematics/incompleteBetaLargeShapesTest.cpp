// The incomplete beta function with large shapes, against
// tests/data/specialFunctions/largeShapeBeta.txt (mpmath quadrature of the
// beta density, made by makeLargeShapeBeta.py beside it): near the mean,
// where both shapes pass the threshold of the uniform expansion (1E31 at
// 39 digits), just above it, below it with the prefactor formed around the
// mean, and with one shape of 5E6143. Each case runs at 39 digits and is
// rounded to 34, as the items store it.
#include "mathematics/incompleteBeta.h"

#include "core/decimalLayer.h"
#include "support/referenceAccuracy.h"

#include <gtest/gtest.h>

#include <string>

namespace {

real_t parse(const std::string &text) {
  real_t r;
  stringToReal(&r, text.c_str(), &ctxtReal75);
  return r;
}

TEST(IncompleteBetaLargeShapes, EveryFixtureValueWithinOneUnitOfThe34thDigit) {
  const auto lines = referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/specialFunctions/largeShapeBeta.txt");
  ASSERT_GE(lines.size(), 8u);
  for(const auto &line : lines) {
    ASSERT_EQ(line.fields.size(), 4u) << line.name;
    const real_t a = parse(line.fields[0]), b = parse(line.fields[1]), x = parse(line.fields[2]);
    real_t res;
    realContext_t ctx = ctxtReal39;
    Kavlo_betai(&b, &a, &x, &res, &ctx);
    real34_t r34;
    realToReal34(&res, &r34);
    EXPECT_TRUE(referenceAccuracy::near(&r34, line.fields[3], 1))
      << "I_" << line.fields[2] << "(" << line.fields[0] << ", " << line.fields[1] << ") = " << referenceAccuracy::partText(&r34) << " vs " << line.fields[3];
  }
}

// The prefactor x^a (1 - x)^b / B(a, b) that the densities use: with
// a = 2 and b = 5E6143 at x = 4E-6144 it is the gamma density's
// (b x)^2 e^(-b x) / Γ(2) = 4 e^-2 (mpmath: 0.54134113294645076757599797988993761), where
// its logarithms would each be about 1E6148.
TEST(IncompleteBetaLargeShapes, ThePrefactorKeepsItsDigitsWhereItsLogarithmsWouldCancel) {
  const real_t a = parse("2"), b = parse("5E6143"), x = parse("4E-6144");
  real_t res;
  realContext_t ctx = ctxtReal39;
  betaPrefactor(&a, &b, &x, &res, &ctx);
  real34_t r34;
  realToReal34(&res, &r34);
  EXPECT_TRUE(referenceAccuracy::near(&r34, "0.5413411329464507675759979798899376136", 1)) << referenceAccuracy::partText(&r34);
  // The ends and the refusals.
  const real_t zero = parse("0"), minusOne = parse("-1");
  betaPrefactor(&a, &b, &zero, &res, &ctx);
  EXPECT_TRUE(realIsZero(&res));
  betaPrefactor(&minusOne, &b, &x, &res, &ctx);
  EXPECT_TRUE(realIsNaN(&res));
}

}  // namespace
