// The gamma-family, incomplete gamma and beta, error-function and standard
// normal kernels against the references of
// tests/data/specialFunctions/specialFunctions.txt (mpmath at 90 digits, the
// script beside the file). Each case runs at 39 digits and is rounded to 34
// digits, as the items store it: it must be within one unit of the 34th
// digit of the reference, and at least 95 % of the cases of each function
// must be the correctly rounded reference.
#include "mathematics/gammaFunctions.h"
#include "mathematics/gammaKernels.h"
#include "mathematics/incompleteBeta.h"
#include "mathematics/incompleteGamma.h"
#include "mathematics/standardNormalKernels.h"

#include "core/decimalLayer.h"
#include "support/referenceAccuracy.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using referenceAccuracy::FixtureLine;

struct Tally {
  int count = 0;
  int correct = 0;
};

real_t parse(const std::string &text) {
  real_t r;
  stringToReal(&r, text.c_str(), &ctxtReal75);
  return r;
}

// The distance of got (34 digits) from the reference in units of the 34th
// digit of the reference, as a double; -1 when got is not finite.
double ulpsOff(const real_t *got, const std::string &reference) {
  real_t g, e, d, ulp;
  realCopy(&g, got);
  if(realIsSpecial(&g)) {
    return -1;
  }
  e = parse(reference);
  realSubtract(&d, &g, &e, &ctxtReal75);
  realSetPositiveSign(&d);
  if(realIsZero(&e)) {
    return realIsZero(&g) ? 0 : 1e9;
  }
  realSetOne(&ulp);
  ulp.exponent = realGetExponent(&e) + e.digits - 34;
  realDivide(&d, &d, &ulp, &ctxtReal75);
  char text[REAL_STRING_LENGTH];
  realToString(&d, text);
  return atof(text);
}

// Runs one fixture function; answers the number of result parts.
int run(const FixtureLine &line, real_t *re, real_t *im) {
  realContext_t ctx = ctxtReal39;
  std::vector<real_t> a;
  for(const std::string &f : line.fields) {
    a.push_back(parse(f));
  }
  const std::string &n = line.name;
  if(n == "gamma")           { Kavlo_Gamma(&a[0], re, &ctx); return 1; }
  if(n == "lngamma")         { Kavlo_LnGamma(&a[0], re, &ctx); return 1; }
  if(n == "cgamma")          { Kavlo_ComplexGamma(&a[0], &a[1], re, im, &ctx); return 2; }
  if(n == "clngamma")        { complexLnGamma(&a[0], &a[1], re, im, &ctx); return 2; }
  if(n == "gammaP")          { Kavlo_GammaP(&a[1], &a[0], re, &ctx, false, true); return 1; }
  if(n == "gammaQ")          { Kavlo_GammaP(&a[1], &a[0], re, &ctx, true, true); return 1; }
  if(n == "lowergamma")      { Kavlo_GammaP(&a[1], &a[0], re, &ctx, false, false); return 1; }
  if(n == "uppergamma")      { Kavlo_GammaP(&a[1], &a[0], re, &ctx, true, false); return 1; }
  if(n == "betai")           { Kavlo_betai(&a[1], &a[0], &a[2], re, &ctx); return 1; }
  if(n == "erf")             { Kavlo_Erf(&a[0], re, &ctx); return 1; }
  if(n == "erfc")            { Kavlo_Erfc(&a[0], re, &ctx); return 1; }
  if(n == "ncdf")            { Kavlo_Cdf_Q(&a[0], re, &ctx); return 1; }
  if(n == "ncdfu")           { Kavlo_Cdfu_Q(&a[0], re, &ctx); return 1; }
  ADD_FAILURE() << "unknown function " << n;
  return 0;
}

size_t argumentCount(const std::string &n) {
  if(n == "cgamma" || n == "clngamma" || n.rfind("gamma", 0) == 0 || n == "lowergamma" || n == "uppergamma") {
    return n == "gamma" ? 1 : 2;
  }
  return n == "betai" ? 3 : 1;
}

std::string text(const real_t *x) {
  char buffer[REAL_STRING_LENGTH];
  return realToString(x, buffer);
}

// Every case of a fixture file within one unit of the 34th digit of its
// reference, and at least 95 % of the cases of each function correctly
// rounded.
void checkFixture(const char *path, size_t leastCases) {
  const std::vector<FixtureLine> lines = referenceAccuracy::fixtureFileLines(path);
  ASSERT_GT(lines.size(), leastCases);
  std::map<std::string, Tally> tallies;
  for(FixtureLine line : lines) {
    const size_t count = argumentCount(line.name);
    const std::vector<std::string> references(line.fields.begin() + (long)count, line.fields.end());
    line.fields.resize(count);
    real_t re, im;
    const int parts = run(line, &re, &im);
    ASSERT_EQ((size_t)parts, references.size()) << line.name;
    for(int p = 0; p < parts; p++) {
      // 34 digits in the working exponent range (some values lie beyond
      // the range of a real34)
      realContext_t c34 = ctxtReal39;
      c34.digits = 34;
      real_t got;
      realPlus(&got, p == 0 ? &re : &im, &c34);
      const double off = ulpsOff(&got, references[(size_t)p]);
      std::string args;
      for(const std::string &f : line.fields) {
        args += " " + f;
      }
      EXPECT_TRUE(off >= 0 && off <= 1.0) << line.name << args << " part " << p << ": " << text(&got)
                                          << " is " << off << " units from " << references[(size_t)p];
      Tally &t = tallies[line.name];
      t.count++;
      if(off >= 0 && off <= 0.5) {
        t.correct++;
      }
    }
  }
  for(const auto &[name, t] : tallies) {
    EXPECT_GE(t.correct * 100, t.count * 95) << name << ": " << t.correct << " of " << t.count << " correctly rounded";
  }
}

}  // namespace

TEST(SpecialFunctionKernels, agreeWithTheReferencesToOneUnitOfThe34thDigit) {
  checkFixture(TEST_SOURCE_DIR "/data/specialFunctions/specialFunctions.txt", 200);
}

// P and Q for shapes from 1E4 to 1E6144 with x near a (the uniform
// expansion), on both sides of the edges of its band and just below its
// lower end (the series and the fraction), far tails included.
TEST(SpecialFunctionKernels, incompleteGammaOfLargeShapesAgreesWithTheReferences) {
  checkFixture(TEST_SOURCE_DIR "/data/specialFunctions/largeShapes.txt", 100);
}

// The fraction on the side where it converges far too slowly (x near 1 for
// small shapes, which the incomplete beta never asks for) uses up its bound
// of iterations and answers NaN, never its last convergent; a non-finite
// argument answers NaN without iterating.
TEST(SpecialFunctionKernels, theBetaFractionGivesNaNWhenItDoesNotConvergeWithinItsBound) {
  realContext_t c = ctxtReal51;
  real_t half = parse("0.5"), nearOne = parse("0.999999"), r;
  betacf(&half, &half, &nearOne, &r, &c);
  EXPECT_TRUE(realIsNaN(&r)) << text(&r);
  real_t x = parse("0.3"), infinite;
  realSetPlusInfinity(&infinite);
  betacf(&infinite, &half, &x, &r, &c);
  EXPECT_TRUE(realIsNaN(&r)) << text(&r);
  betacf(&half, &half, &x, &r, &c);
  EXPECT_FALSE(realIsSpecial(&r)) << text(&r);
}

// Each loop of the incomplete gamma kernels stops at its bound with NaN,
// never with its last partial value, where it would need far more steps:
// the series for x far above a (its terms grow up to n = x), in fixed point
// (a half-integer a) and in decimal, and the fraction for a large a with x
// near a (about √a steps).
// The kernel that chooses the method answers there.
TEST(SpecialFunctionKernels, theIncompleteGammaLoopsGiveNaNAtTheirBound) {
  struct Case {
    void (*loop)(const real_t *, const real_t *, const real_t *, real_t *, realContext_t *);
    const char *a, *x;
  };
  const Case cases[] = {
    {gser, "0.5", "1E6"},
    {gser, "0.3", "1E6"},
    {gcf, "1E8", "100000001"},
  };
  for(const Case &c : cases) {
    realContext_t ctx = ctxtReal51;
    const real_t a = parse(c.a), x = parse(c.x);
    real_t zero, r;
    realZero(&zero);
    c.loop(&a, &x, &zero, &r, &ctx);
    EXPECT_TRUE(realIsNaN(&r)) << c.a << " " << c.x << ": " << text(&r);
    ctx = ctxtReal39;
    Kavlo_GammaP(&x, &a, &r, &ctx, false, true);
    EXPECT_FALSE(realIsSpecial(&r)) << c.a << " " << c.x << ": " << text(&r);
  }
}
