// The tiny- and huge-argument rules of SIN, TAN, ARCTAN and ATAN2 in
// radians and the tiny-argument rule of ARCSIN, SINH, TANH, ARSINH and
// ARTANH (mathematics/extremeArguments.h, and the sine and tangent as the
// items' short path Kavlo_SinCosTan34 gives them): against references from
// mpmath (tests/data/trigonometry/extremeArguments.txt, made by the script
// beside it) in every rounding mode at 34 and 16 digits, in the exponent
// range of the registers. Each kernel must answer where its contract says
// it takes the argument, and answer right.
#include "core/decimalLayer.h"
#include "mathematics/extremeArguments.h"
#include "mathematics/trigonometryKernels.h"

#include "constants.h"

#include "core/typeDefinitions.h"
#include "support/referenceAccuracy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using referenceAccuracy::contextOf;
using referenceAccuracy::resultContext;
using referenceAccuracy::roundingMode_t;
using referenceAccuracy::roundingModes;
using referenceAccuracy::sameNumber;
using referenceAccuracy::text;

int32_t leadingExponent(const real_t *x) {
  return x->exponent + x->digits - 1;
}

// The functions of the tiny rule other than the arctangent, with the side of
// x their values lie on.
const struct {
  const char *name;
  bool        awayFromZero;
} tinyRule[] = {
  {"sin", false}, {"tan", true}, {"asin", true}, {"sinh", true}, {"tanh", false}, {"asinh", false}, {"atanh", true},
};

const bool *awayFromZeroOf(const std::string &name) {
  for(const auto &f : tinyRule) {
    if(name == f.name) {
      return &f.awayFromZero;
    }
  }
  return nullptr;
}

// The arguments and the 60-digit reference of a fixture line (one or two
// arguments); false, with a failure, when the line is not of that shape or
// its reference has more digits.
bool readLine(const referenceAccuracy::FixtureLine &line, bool two, real_t *a, real_t *b, real_t *reference) {
  EXPECT_EQ(line.fields.size(), two ? 3u : 2u) << line.name;
  if(line.fields.size() != (two ? 3u : 2u)) {
    return false;
  }
  realContext_t wide = contextOf(75, DEC_ROUND_HALF_EVEN);
  realContext_t whole = contextOf(60, DEC_ROUND_HALF_EVEN);
  stringToReal(a, line.fields[0].c_str(), &wide);
  if(two) {
    stringToReal(b, line.fields[1].c_str(), &wide);
  }
  stringToReal(reference, line.fields.back().c_str(), &whole);
  EXPECT_EQ(whole.status & DEC_Inexact, 0u) << line.fields.back();
  return (whole.status & DEC_Inexact) == 0;
}

// The angular mode of an arctangent line: atand and atan2d in degrees,
// atang and atan2g in grads, every other line in radians.
uint32_t unitOf(const std::string &name) {
  if(name == "atand" || name == "atan2d") {
    return amDegree;
  }
  return name == "atang" || name == "atan2g" ? amGrad : amRadian;
}

// Whether the contract of the kernel named in a line takes its arguments.
bool taken(const std::string &name, const real_t *a, const real_t *b) {
  const int32_t e = leadingExponent(a);
  const bool tiny = e <= -19 && e > -6143;
  if(awayFromZeroOf(name) != nullptr) {
    return tiny;
  }
  if(name == "atan") {
    return tiny || e >= 17;
  }
  const int32_t gap = e - leadingExponent(b);
  if(gap >= 18) {
    return true;
  }
  // tiny quotients of a positive x, clear of the subnormal range
  return gap <= -20 && !realIsNegative(b) && e - leadingExponent(b) > -6142;
}

TEST(ExtremeArguments, CorrectlyRoundedInEveryModeAndAtSixteenDigits) {
  const std::vector<referenceAccuracy::FixtureLine> lines =
    referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/trigonometry/extremeArguments.txt");
  ASSERT_GT(lines.size(), 250u);
  int answered = 0;
  for(const auto &line : lines) {
    if(unitOf(line.name) != amRadian) {
      continue;                                 // the degree and grad lines: see below
    }
    const bool two = line.name == "atan2";
    real_t a, b, reference;
    ASSERT_TRUE(readLine(line, two, &a, &b, &reference));
    const bool mustAnswer = taken(line.name, &a, &b);
    for(int32_t digits : {34, 16}) {
      for(const roundingMode_t &mode : roundingModes) {
        realContext_t ctx = resultContext(digits, mode.round);
        real_t expected, res, viaItemPath;
        realPlus(&expected, &reference, &ctx);
        const std::string what = line.name + " " + line.fields[0] + (two ? " " + line.fields[1] : "") + " rounding " + mode.name
                                 + " at " + std::to_string(digits);
        bool one = false, item = true;
        if(awayFromZeroOf(line.name) != nullptr) {
          one = Kavlo_TinyOdd34(&a, *awayFromZeroOf(line.name), &res, &ctx);
        }
        if(line.name == "sin" || line.name == "tan") {
          const bool tangent = line.name == "tan";
          item = Kavlo_SinCosTan34(&a, amRadian, tangent ? nullptr : &viaItemPath, nullptr, tangent ? &viaItemPath : nullptr, &ctx);
          if(item) {
            EXPECT_TRUE(sameNumber(&viaItemPath, &expected)) << what << " (short path): " << text(&viaItemPath) << ", expected " << text(&expected);
          }
        }
        else if(two) {
          one = Kavlo_Atan234(&a, &b, &res, &ctx);
        }
        else if(line.name == "atan") {
          one = Kavlo_Atan34(&a, &res, &ctx);
        }
        EXPECT_EQ(one, mustAnswer) << what;
        EXPECT_TRUE(!mustAnswer || item) << what << " (short path declined)";
        if(one) {
          answered++;
          EXPECT_TRUE(sameNumber(&res, &expected)) << what << ": " << text(&res) << ", expected " << text(&expected);
        }
      }
    }
  }
  printf("[ extreme arguments ] %d cases answered\n", answered);
}

// In degrees and grads: every answer correctly rounded in every mode at 34
// and 16 digits, and every argument of the ranges answered (tiny ones and
// huge ones decided by an interval could decline in a rare case; none of
// the fixture's does), the arguments beyond them declined.
TEST(ExtremeArguments, ArctangentsInDegreesAndGradsCorrectlyRounded) {
  const std::vector<referenceAccuracy::FixtureLine> lines =
    referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/trigonometry/extremeArguments.txt");
  int answered = 0, units = 0;
  for(const auto &line : lines) {
    const uint32_t mode = unitOf(line.name);
    if(mode == amRadian) {
      continue;
    }
    units++;
    const bool two = line.name.rfind("atan2", 0) == 0;
    real_t a, b, reference;
    ASSERT_TRUE(readLine(line, two, &a, &b, &reference));
    const bool mustAnswer = taken(two ? "atan2" : "atan", &a, &b);
    for(int32_t digits : {34, 16}) {
      for(const roundingMode_t &mode_ : roundingModes) {
        realContext_t ctx = resultContext(digits, mode_.round);
        real_t expected, res;
        realPlus(&expected, &reference, &ctx);
        const std::string what = line.name + " " + line.fields[0] + (two ? " " + line.fields[1] : "") + " rounding " + mode_.name
                                 + " at " + std::to_string(digits);
        const bool one = two ? Kavlo_Atan2InMode34(&a, &b, mode, &res, &ctx) : Kavlo_AtanInMode34(&a, mode, &res, &ctx);
        EXPECT_EQ(one, mustAnswer) << what;
        if(one) {
          answered++;
          EXPECT_TRUE(sameNumber(&res, &expected)) << what << ": " << text(&res) << ", expected " << text(&expected);
        }
      }
    }
  }
  EXPECT_GT(units, 300);
  printf("[ extreme arguments ] %d cases answered in degrees and grads\n", answered);
}

// The arctangent of a huge argument keeps its last rounding of pi/2 for
// each sign: a change of the digits alone, of the mode alone, or of the
// sign alone must each give the rounding of the new context.
TEST(ExtremeArguments, HugeArctangentFollowsEachChangeOfContext) {
  realContext_t whole = contextOf(60, DEC_ROUND_HALF_EVEN);
  real_t x[2], reference[2];
  for(int i = 0; i < 2; i++) {
    stringToReal(&x[i], i == 0 ? "1E300" : "-1E300", &whole);
  }
  // atan(+-1E300) to 60 digits rounded to odd, the fixture's lines
  for(const auto &line : referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/trigonometry/extremeArguments.txt")) {
    if(line.name == "atan" && (line.fields[0] == "1E300" || line.fields[0] == "-1E300")) {
      stringToReal(&reference[line.fields[0][0] == '-'], line.fields[1].c_str(), &whole);
    }
  }
  const struct {
    int32_t       digits;
    enum rounding round;
  } steps[] = {{34, DEC_ROUND_HALF_EVEN}, {34, DEC_ROUND_FLOOR}, {16, DEC_ROUND_FLOOR}, {16, DEC_ROUND_CEILING},
               {3, DEC_ROUND_CEILING},    {3, DEC_ROUND_DOWN},   {34, DEC_ROUND_DOWN}, {34, DEC_ROUND_HALF_EVEN}};
  for(const auto &step : steps) {
    for(int i : {0, 1, 1, 0}) {
      realContext_t ctx = resultContext(step.digits, step.round);
      real_t res, expected;
      realPlus(&expected, &reference[i], &ctx);
      ASSERT_TRUE(Kavlo_Atan34(&x[i], &res, &ctx));
      EXPECT_TRUE(sameNumber(&res, &expected)) << step.digits << " digits, mode " << step.round << ", x " << text(&x[i]) << ": "
                                               << text(&res) << ", expected " << text(&expected);
    }
  }
}

// Outside the ranges the kernels leave the argument alone: zeros keep
// their exact results on the general routes, and a context wider than 34
// digits is not served.
TEST(ExtremeArguments, DeclinedOutsideTheirRanges) {
  realContext_t wide = contextOf(75, DEC_ROUND_HALF_EVEN);
  real_t zero, tiny, one, res;
  stringToReal(&zero, "0", &wide);
  stringToReal(&tiny, "1E-30", &wide);
  stringToReal(&one, "1", &wide);
  realContext_t ctx = resultContext(34, DEC_ROUND_HALF_EVEN);
  EXPECT_FALSE(Kavlo_TinyOdd34(&zero, false, &res, &ctx));
  EXPECT_FALSE(Kavlo_Atan34(&zero, &res, &ctx));
  EXPECT_FALSE(Kavlo_Atan234(&zero, &one, &res, &ctx));
  EXPECT_FALSE(Kavlo_Atan234(&one, &zero, &res, &ctx));
  EXPECT_FALSE(Kavlo_Atan34(const_plusInfinity, &res, &ctx));
  EXPECT_FALSE(Kavlo_Atan234(&tiny, const_plusInfinity, &res, &ctx));
  realContext_t wider = resultContext(39, DEC_ROUND_HALF_EVEN);
  EXPECT_FALSE(Kavlo_TinyOdd34(&tiny, false, &res, &wider));
  EXPECT_FALSE(Kavlo_Atan34(&tiny, &res, &wider));
}

}  // namespace
