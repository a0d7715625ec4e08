// The Poisson and chi-square distributions with huge parameters (lambda and
// k of 1E12 and 1E6144), whose cumulatives rest on the incomplete gamma
// function for shapes far beyond the reach of its series and fraction,
// against tests/data/distributions/largeGammaParameters.txt (made by
// makeLargeGammaParameters.py beside it), each within a few seconds at most
// even in the sanitizer build.
#include "support/distributionTest.h"

#include <chrono>

namespace {

class LargeParameterDistributions : public DistributionTest {};

TEST_F(LargeParameterDistributions, EveryFixtureValueWithinOneUlpAndQuickly) {
  const auto start = std::chrono::steady_clock::now();
  checkFixture("largeGammaParameters.txt");
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 20.0);
}

}  // namespace
