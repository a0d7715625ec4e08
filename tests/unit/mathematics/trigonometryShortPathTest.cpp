// The 34-digit short path of SIN, COS and TAN (Kavlo_SinCosTan34): against
// references from mpmath (tests/data/trigonometry/shortPathSineCosine.txt,
// made by the script beside it) in every rounding mode, over a spread of
// radian angles from 1E-300 to 1E899, tiny angles whose results lie a
// hair from a rounding boundary and neighbours of multiples of pi/2, and
// angles in degrees, grads and multiples of pi (shortPathUnits.txt) at 34
// and 16 digits. Where the short path declines, the general route must give
// the right result.
#include "core/decimalLayer.h"
#include "mathematics/trigonometryKernels.h"

#include "constants.h"

#include "core/typeDefinitions.h"
#include "mathematics/comparisonReals.h"
#include "support/referenceAccuracy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using referenceAccuracy::contextOf;
using referenceAccuracy::roundingMode_t;
using referenceAccuracy::roundingModes;
using referenceAccuracy::sameNumber;
using referenceAccuracy::text;

const std::vector<referenceAccuracy::FixtureLine> &shortPathLines() {
  static const std::vector<referenceAccuracy::FixtureLine> lines =
    referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/trigonometry/shortPathSineCosine.txt");
  return lines;
}

// The output of the function named in a line among sine, cosine, tangent.
real_t *outputFor(const std::string &name, real_t *s, real_t *c, real_t *t) {
  return name == "sin" ? s : (name == "cos" ? c : t);
}

TEST(TrigonometryShortPath, CorrectlyRoundedInEveryRoundingMode) {
  int cases = 0, answered = 0;
  for(const auto &line : shortPathLines()) {
    ASSERT_EQ(line.fields.size(), 2u);
    realContext_t wide = contextOf(75, DEC_ROUND_HALF_EVEN);
    realContext_t whole = contextOf(80, DEC_ROUND_HALF_EVEN);   // all 80 digits of the reference, exactly
    real_t angle;
    real159_t referenceDigits;
    real_t *reference = (real_t *)&referenceDigits;
    stringToReal(&angle, line.fields[0].c_str(), &wide);
    stringToReal(reference, line.fields[1].c_str(), &whole);
    ASSERT_EQ(whole.status & DEC_Inexact, 0u) << line.fields[1];
    ASSERT_LE(angle.digits, 34) << line.fields[0];
    for(const roundingMode_t &mode : roundingModes) {
      realContext_t ctx = contextOf(34, mode.round);
      real_t expected;
      realPlus(&expected, reference, &ctx);
      const std::string what = line.name + " " + line.fields[0] + " rounding " + mode.name;

      // the function alone, and all three at once
      real_t s, c, t, alone;
      const bool one = Kavlo_SinCosTan34(&angle, amRadian, line.name == "sin" ? &alone : nullptr,
                                         line.name == "cos" ? &alone : nullptr, line.name == "tan" ? &alone : nullptr, &ctx);
      const bool all = Kavlo_SinCosTan34(&angle, amRadian, &s, &c, &t, &ctx);
      cases++;
      if(one) {
        answered++;
        EXPECT_TRUE(sameNumber(&alone, &expected)) << what << ": " << text(&alone) << ", expected " << text(&expected);
      }
      if(all) {
        const real_t *r = outputFor(line.name, &s, &c, &t);
        EXPECT_TRUE(sameNumber(r, &expected)) << what << " (with the others): " << text(r) << ", expected " << text(&expected);
      }

      // the general route, which the items take where the short path declines:
      // 75 digits rounded half even (ctxtReal75), then the mode's 34 digits.
      // (In the directed modes it misses a correction below its 75th digit,
      // as for the sine of 8E-300, so it is held to them only where the
      // short path declines.)
      if(one && mode.round != DEC_ROUND_HALF_EVEN) {
        continue;
      }
      realContext_t general = contextOf(75, DEC_ROUND_HALF_EVEN);
      real_t gs, gc, gt, rounded;
      Pelmo_Kavlo_Cvt2RadSinCosTan(&angle, amRadian, &gs, &gc, &gt, &general);
      realPlus(&rounded, outputFor(line.name, &gs, &gc, &gt), &ctx);
      EXPECT_TRUE(sameNumber(&rounded, &expected)) << what << " (general route): " << text(&rounded) << ", expected " << text(&expected);
    }
  }
  printf("[ short path ] %d of %d cases answered\n", answered, cases);
  // The short path must carry the bulk of them, not decline everything.
  EXPECT_GT(answered, cases * 3 / 4);
}

uint32_t angularModeNamed(const std::string &unit) {
  return unit == "DEG" ? amDegree : (unit == "GRAD" ? amGrad : amMultPi);
}

TEST(TrigonometryShortPath, OtherUnitsCorrectlyRoundedInEveryRoundingMode) {
  static const std::vector<referenceAccuracy::FixtureLine> lines =
    referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/trigonometry/shortPathUnits.txt");
  ASSERT_GT(lines.size(), 900u);
  int cases = 0, answered = 0;
  for(const auto &line : lines) {
    ASSERT_EQ(line.fields.size(), 3u);
    const uint32_t mode = angularModeNamed(line.fields[0]);
    realContext_t wide = contextOf(75, DEC_ROUND_HALF_EVEN);
    realContext_t whole = contextOf(80, DEC_ROUND_HALF_EVEN);
    real_t angle;
    real159_t referenceDigits;
    real_t *reference = (real_t *)&referenceDigits;
    stringToReal(&angle, line.fields[1].c_str(), &wide);
    stringToReal(reference, line.fields[2].c_str(), &whole);
    ASSERT_EQ(whole.status & DEC_Inexact, 0u) << line.fields[2];
    for(int32_t digits : {34, 16}) {
      for(const roundingMode_t &rounding : roundingModes) {
        realContext_t ctx = contextOf(digits, rounding.round);
        real_t expected, alone, s, c, t;
        realPlus(&expected, reference, &ctx);
        const std::string what = line.name + " " + line.fields[0] + " " + line.fields[1] + " rounding " + rounding.name + " at "
                                 + std::to_string(digits);
        const bool one = Kavlo_SinCosTan34(&angle, mode, line.name == "sin" ? &alone : nullptr, line.name == "cos" ? &alone : nullptr,
                                           line.name == "tan" ? &alone : nullptr, &ctx);
        const bool all = Kavlo_SinCosTan34(&angle, mode, &s, &c, &t, &ctx);
        cases++;
        if(one) {
          answered++;
          EXPECT_TRUE(sameNumber(&alone, &expected)) << what << ": " << text(&alone) << ", expected " << text(&expected);
        }
        if(all) {
          const real_t *r = outputFor(line.name, &s, &c, &t);
          EXPECT_TRUE(sameNumber(r, &expected)) << what << " (with the others): " << text(r) << ", expected " << text(&expected);
        }
        if(one || rounding.round != DEC_ROUND_HALF_EVEN || digits != 34) {
          continue;
        }
        // declined: the general route, 75 digits, then 34 (a tangent at a
        // zero cosine has no finite reference and is not in the fixture)
        realContext_t general = contextOf(75, DEC_ROUND_HALF_EVEN);
        real_t gs, gc, gt, rounded;
        Pelmo_Kavlo_Cvt2RadSinCosTan(&angle, mode, &gs, &gc, &gt, &general);
        realPlus(&rounded, outputFor(line.name, &gs, &gc, &gt), &ctx);
        EXPECT_TRUE(sameNumber(&rounded, &expected) || (realIsZero(&rounded) && realIsZero(&expected)))
          << what << " (general route): " << text(&rounded) << ", expected " << text(&expected);
      }
    }
  }
  printf("[ short path ] %d of %d cases in degrees, grads and multiples of pi answered\n", answered, cases);
  // Nearly half the angles are whole quarter turns (every grad angle from
  // 1E4 on, every multiple of pi from 10 on) or their 34-digit neighbours,
  // which belong to the exact route; the short path must carry the rest.
  EXPECT_GT(answered, cases / 2);
}

// The multiples of 30 and 45 degrees, 50 grads and pi/4 whose values are
// 0, 1/2 or 1 are answered exactly by the short path in every rounding
// mode; a pole of the tangent, and an irrational value asked beside them,
// are left to the general route.
TEST(TrigonometryShortPath, ExactAnglesAreExactOrDeclined) {
  struct exactCase_t {
    uint32_t    mode;
    const char *angle;
    const char *sine, *cosine, *tangent;   // nullptr: declined when asked
  };
  const exactCase_t cases[] = {
    {amDegree, "30", "0.5", nullptr, nullptr},       {amDegree, "-30", "-0.5", nullptr, nullptr},
    {amDegree, "150", "0.5", nullptr, nullptr},      {amDegree, "60", nullptr, "0.5", nullptr},
    {amDegree, "45", nullptr, nullptr, "1"},         {amDegree, "-135", nullptr, nullptr, "1"},
    {amDegree, "90", "1", "0", nullptr},             {amDegree, "-720", "0", "1", "0"},
    {amDegree, "1.2E301", nullptr, "-0.5", nullptr}, {amDegree, "30.000000", "0.5", nullptr, nullptr},
    {amDMS, "270", "-1", "0", nullptr},              {amGrad, "50", nullptr, nullptr, "1"},
    {amGrad, "300", "-1", "0", nullptr},             {amGrad, "5E2000", "0", "1", "0"},
    {amMultPi, "0.5", "1", "0", nullptr},            {amMultPi, "1", "0", "-1", "0"},
    {amMultPi, "-0.75", nullptr, nullptr, "1"},      {amMultPi, "1E20", "0", "1", "0"},
  };
  for(const exactCase_t &c : cases) {
    realContext_t wide = contextOf(75, DEC_ROUND_HALF_EVEN);
    real_t angle;
    stringToReal(&angle, c.angle, &wide);
    const char *expected[3] = {c.sine, c.cosine, c.tangent};
    for(const roundingMode_t &rounding : roundingModes) {
      realContext_t ctx = contextOf(34, rounding.round);
      for(int i = 0; i < 3; i++) {
        real_t out, want;
        realCopy(&out, const_NaN);
        const bool answered = Kavlo_SinCosTan34(&angle, c.mode, i == 0 ? &out : nullptr, i == 1 ? &out : nullptr, i == 2 ? &out : nullptr, &ctx);
        const std::string what = std::string(c.angle) + " function " + std::to_string(i) + " rounding " + rounding.name;
        if(expected[i] == nullptr) {
          // irrational or a pole: if answered at all, by the interval rule
          if(i == 2 && std::string(c.angle) == "90") {
            EXPECT_FALSE(answered) << what;
          }
          continue;
        }
        ASSERT_TRUE(answered) << what;
        stringToReal(&want, expected[i], &wide);
        EXPECT_TRUE(sameNumber(&out, &want)) << what << ": " << text(&out);
      }
    }
  }
}

TEST(TrigonometryShortPath, DeclinesNearBoundariesAndMultiplesOfHalfPi) {
  struct decline_t {
    const char *function;
    const char *angle;   // a 34-digit angle the short path cannot vouch for
  };
  // x^3/6 a hair above half a unit (sine), x^2/2 half a unit (cosine), and
  // the 34-digit neighbours of pi/2 and pi, whose reduced angle is below 1E-33.
  const decline_t cases[] = {
    {"sin", "3.107232505953858866877662427522386E-17"},
    {"cos", "1.0E-17"},
    {"tan", "2.466212074330470101491611323154589E-17"},
    {"tan", "1.570796326794896619231321691639751"},
    {"sin", "3.141592653589793238462643383279503"},
  };
  for(const decline_t &d : cases) {
    realContext_t wide = contextOf(75, DEC_ROUND_HALF_EVEN);
    real_t angle, s;
    stringToReal(&angle, d.angle, &wide);
    realContext_t ctx = contextOf(34, DEC_ROUND_HALF_EVEN);
    realCopy(&s, const_1);
    EXPECT_FALSE(Kavlo_SinCosTan34(&angle, amRadian, d.function[0] == 's' ? &s : nullptr, d.function[0] == 'c' ? &s : nullptr,
                                   d.function[0] == 't' ? &s : nullptr, &ctx)) << d.function << " " << d.angle;
    EXPECT_TRUE(sameNumber(&s, const_1)) << "an output written although the short path declined";
  }
}

TEST(TrigonometryShortPath, TakesEveryAngularModeAndThirtyFourDigits) {
  realContext_t wide = contextOf(75, DEC_ROUND_HALF_EVEN);
  real_t angle, longAngle, s;
  stringToReal(&angle, "0.5", &wide);
  stringToReal(&longAngle, "0.12345678901234567890123456789012345", &wide);   // 35 digits
  realContext_t ctx34 = contextOf(34, DEC_ROUND_HALF_EVEN);
  realContext_t ctx39 = contextOf(39, DEC_ROUND_HALF_EVEN);
  EXPECT_TRUE(Kavlo_SinCosTan34(&angle, amRadian, &s, nullptr, nullptr, &ctx34));
  EXPECT_TRUE(Kavlo_SinCosTan34(&angle, amDegree, &s, nullptr, nullptr, &ctx34));
  EXPECT_TRUE(Kavlo_SinCosTan34(&angle, amDMS, &s, nullptr, nullptr, &ctx34));
  EXPECT_TRUE(Kavlo_SinCosTan34(&angle, amGrad, &s, nullptr, nullptr, &ctx34));
  real_t third;                                 // (0.5 pi is a quarter turn, the exact route's)
  stringToReal(&third, "0.3", &wide);
  EXPECT_TRUE(Kavlo_SinCosTan34(&third, amMultPi, &s, nullptr, nullptr, &ctx34));
  EXPECT_FALSE(Kavlo_SinCosTan34(&angle, amSecond, &s, nullptr, nullptr, &ctx34));
  EXPECT_FALSE(Kavlo_SinCosTan34(&angle, amRadian, &s, nullptr, nullptr, &ctx39));
  EXPECT_FALSE(Kavlo_SinCosTan34(&longAngle, amRadian, &s, nullptr, nullptr, &ctx34));
  EXPECT_FALSE(Kavlo_SinCosTan34(const_0, amRadian, &s, nullptr, nullptr, &ctx34));
  EXPECT_FALSE(Kavlo_SinCosTan34(const_plusInfinity, amRadian, &s, nullptr, nullptr, &ctx34));
  EXPECT_FALSE(Kavlo_SinCosTan34(const_NaN, amRadian, &s, nullptr, nullptr, &ctx34));
}

}  // namespace
