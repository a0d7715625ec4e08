// The trigonometric kernels: accuracy against reference values computed
// independently (tests/data/trigonometry, Python's decimal module at 220
// digits), the exact results at the marks of every angular mode, the exact
// remainders, the routes and their precisions, signed zeros and specials.
#include "core/decimalLayer.h"
#include "mathematics/trigonometryKernels.h"

#include "constants.h"

#include "settings/config.h"
#include "core/typeDefinitions.h"
#include "support/referenceAccuracy.h"
#include "mathematics/comparisonReals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Fixture reading
// ---------------------------------------------------------------------------

struct referenceLine_t {
  std::string              kind;
  std::vector<std::string> fields;
  int                      lineNumber;
};

// The file is read on the first call and the list is kept unchanged afterwards, so references into
// it, such as those findLine returns, stay valid. A file that can't be opened leaves the list
// empty, which FixtureIsComplete reports.
const std::vector<referenceLine_t> &referenceLines() {
  static std::vector<referenceLine_t> lines;
  static bool read = false;
  if(!read) {
    std::ifstream in(TEST_SOURCE_DIR "/data/trigonometry/trigonometryReference.txt");
    std::string   line;
    int           n = 0;
    while(std::getline(in, line)) {
      // Counted before blank and comment lines are skipped, so lineNumber is the true line in the
      // fixture and can be quoted in failure messages.
      n++;
      if(line.empty() || line[0] == '#') {
        continue;
      }
      std::istringstream words(line);
      referenceLine_t    r;
      r.lineNumber = n;
      words >> r.kind;
      std::string w;
      while(words >> w) {
        r.fields.push_back(w);
      }
      lines.push_back(r);
    }
    read = true;
  }
  return lines;
}

// Returns copies. A range-for over the returned vector keeps it alive for the whole loop, so the
// references taken inside the loop stay valid.
std::vector<referenceLine_t> linesOf(const char *kind) {
  std::vector<referenceLine_t> result;
  for(const referenceLine_t &r : referenceLines()) {
    if(r.kind == kind) {
      result.push_back(r);
    }
  }
  return result;
}

// The line of kind whose first fields are first (and second).
const referenceLine_t &findLine(const char *kind, const std::string &first, const std::string &second = "") {
  // The fields are compared as text, so an angle has to be spelled as in the file: "0.7" does not
  // find "0.70". An empty second is not compared, and the first matching line wins.
  for(const referenceLine_t &r : referenceLines()) {
    if(r.kind == kind && r.fields[0] == first && (second.empty() || r.fields[1] == second)) {
      return r;
    }
  }
  ADD_FAILURE() << "no line " << kind << " " << first << " " << second;
  return referenceLines().front();
}

uint32_t modeOf(const std::string &name) {
  static const std::map<std::string, uint32_t> modes = {
    {"RAD", amRadian}, {"GRAD", amGrad}, {"DEG", amDegree}, {"DMS", amDMS}, {"MULPI", amMultPi}};
  // An unknown name makes at() throw, which fails the running test instead of choosing some mode
  // silently.
  return modes.at(name);
}

realContext_t contextOf(int32_t digits) {
  // Works on a copy, so the shared ctxtReal75 keeps its precision. The status is cleared so that
  // flags found later stem from the operations done with this copy.
  realContext_t ctx = ctxtReal75;
  ctx.digits = digits;
  ctx.status = 0;
  return ctx;
}

// The text is rounded to digits while it is read, and res needs room for that many. The ASSERT
// leaves only this helper: after a malformed text the failure is recorded, but the calling test
// goes on.
void parse(real_t *res, const std::string &text, int32_t digits) {
  realContext_t ctx = contextOf(digits);
  stringToReal(res, text.c_str(), &ctx);
  ASSERT_EQ(ctx.status & DEC_Conversion_syntax, 0u) << text;
}

std::string text(const real_t *x) {
  // The digits alone are not enough: sign, point, leading zeros and exponent need room too, up to
  // 14 characters in decNumber. The string is cut at the terminator afterwards, as leftover NUL
  // characters would make equal numbers compare as different texts.
  std::string s((size_t)x->digits + 20, '\0');
  realToString(x, s.data());
  s.resize(strlen(s.c_str()));
  return s;
}

std::string text34(const real34_t *x) {
  char buffer[REAL34_STRING_LENGTH];
  return real34ToString(x, buffer);
}

// ---------------------------------------------------------------------------
// Error measures
// ---------------------------------------------------------------------------

// The error of the real34 result in units of the last place of the
// correctly rounded reference (the reference has 50 digits).
double ulpError(const real34_t *result, const real_t *reference) {
  real_t r, diff, ulp;
  real34_t rounded;
  realContext_t ctx = contextOf(75);
  // The rounded reference serves only to find the size of the last place. The difference itself is
  // taken from the unrounded reference, so even a correctly rounded result may show an error of up
  // to 0.5.
  realToReal34(reference, &rounded);
  real34ToReal(result, &r);
  realSubtract(&diff, &r, reference, &ctx);
  if(realIsZero(&diff)) {
    return 0.0;
  }
  real_t refRounded;
  real34ToReal(&rounded, &refRounded);
  // The exponent of the leading digit; 33 places below it lies the last of 34 digits. For 0.5 it
  // is -1 + 1 - 1 = -1, so the unit is 1E-34. A reference that rounds to zero has no leading digit
  // and takes the least exponent of a real34.
  const int32_t adjusted = realIsZero(&refRounded) ? -6176 : refRounded.exponent + refRounded.digits - 1;
  char power[32];
  snprintf(power, sizeof(power), "1E%d", (int)(adjusted - 33));
  stringToReal(&ulp, power, &ctx);
  realDivide(&diff, &diff, &ulp, &ctx);
  realCopyAbs(&diff, &diff);
  return strtod(text(&diff).c_str(), nullptr);
}

// |result - reference| / max(|reference|, 1E-floor) in working form, as a
// power of ten (the adjusted exponent of the quotient); -999999 for no error.
int32_t relativeErrorExponent(const real_t *result, const real_t *reference, int32_t digits) {
  // The temporaries have room for 1071 digits, as the long route compares at that precision.
  // Example: 200.02 against 200 gives 0.02 / 200 = 1E-4 and answers -4. The answer e means an
  // error below 1E(e+1), so a test for less than -39 asks for an error below 1E-39.
  real1071_t diff, den;
  realContext_t ctx = contextOf(digits);
  realSubtract((real_t *)&diff, result, reference, &ctx);
  if(realIsZero((real_t *)&diff)) {
    return -999999;
  }
  realCopyAbs((real_t *)&den, reference);
  if(realIsZero((real_t *)&den) || realGetExponentComp((real_t *)&den) < 0) {
    realSetOne((real_t *)&den);  // absolute error below 1
  }
  realDivide((real_t *)&diff, (real_t *)&diff, (real_t *)&den, &ctx);
  return realGetExponentComp((real_t *)&diff);
}

// The radian reduction is exact against 2 pi to 6147 digits, whose own error
// (below 5E-6147) is multiplied by the quotient: for an angle of adjusted
// exponent E the reduced angle is off by less than 1E(E-6146). Answers that
// bound as a power of ten for radian angles where it reaches the 34 digits
// of a result (E above 6110), else -999999.
int32_t reductionErrorExponent(uint32_t mode, const real_t *angle) {
  const int32_t e = realGetExponentComp(angle);
  // Example: for an angle of exponent 6144 the answer is -2, so hardly a digit of the sine is
  // certain. Callers recognise the case without a bound by comparing with -999999, so that value
  // must stay the same in both places.
  return (mode == amRadian && e > 6110) ? e - 6146 : -999999;
}

struct accuracy_t {
  int    cases = 0;
  int    correctlyRounded = 0;
  double maxUlp = 0.0;
  std::string worst;

  // Both numbers are rounded to 34 digits before they are compared, which is what a user of the
  // 34-digit result sees. what should name the function and its argument, since it is the only
  // trace of the worst case in the printed line.
  void add(const real_t *result, const real_t *reference, const std::string &what) {
    real34_t r34, ref34;
    realToReal34(result, &r34);
    realToReal34(reference, &ref34);
    cases++;
    // Zeros of either sign compare as equal, so the sign is checked separately: -0 where +0 is
    // expected does not count as correctly rounded.
    if(real34CompareEqual(&r34, &ref34) && real34IsNegative(&r34) == real34IsNegative(&ref34)) {
      correctlyRounded++;
    }
    const double e = ulpError(&r34, reference);
    // worst stays empty while no error above 0 has been met, and print then leaves out the "at"
    // part.
    if(e > maxUlp) {
      maxUlp = e;
      worst  = what + " = " + text34(&r34);
    }
  }
  void print(const char *name) const {
    printf("[ accuracy ] %s: %d of %d correctly rounded to 34 digits, max error %.3f ulp%s%s\n", name, correctlyRounded, cases, maxUlp,
           worst.empty() ? "" : " at ", worst.c_str());
  }
};

// ---------------------------------------------------------------------------
// Accuracy against the fixture
// ---------------------------------------------------------------------------

TEST(TrigonometryKernels, FixtureIsComplete) {
  // The tests below loop over these lines and would pass without checking anything if lines were
  // lost, so the least number of each kind is fixed here.
  EXPECT_GE(linesOf("sincos").size(), 250u);
  EXPECT_GE(linesOf("atan").size(), 30u);
  EXPECT_GE(linesOf("asin").size(), 25u);
  EXPECT_GE(linesOf("atan2").size(), 20u);
  EXPECT_GE(linesOf("sincos1071").size(), 9u);
  EXPECT_GE(linesOf("mod2pi").size(), 7u);
}

// The path of SIN, COS and TAN: the kernel in ctxtReal75, the result rounded
// to 34 digits. Every fixture case must round correctly.
TEST(TrigonometryKernels, SinCosTanRoundCorrectlyTo34DigitsIn75DigitContext) {
  accuracy_t sinAcc, cosAcc, tanAcc;
  int beyond = 0;
  for(const referenceLine_t &r : linesOf("sincos")) {
    real_t angle, s, c, t, refS, refC, refT;
    parse(&angle, r.fields[1], 34);
    parse(&refS, r.fields[2], 75);
    parse(&refC, r.fields[3], 75);
    parse(&refT, r.fields[4], 75);
    // A fresh copy for each case, so that neither a changed precision nor a status flag carries
    // over to the next one.
    realContext_t ctx = ctxtReal75;
    const uint32_t mode = modeOf(r.fields[0]);
    Pelmo_Kavlo_Cvt2RadSinCosTan(&angle, mode, &s, &c, &t, &ctx);
    const std::string where = "line " + std::to_string(r.lineNumber) + " " + r.fields[0] + " " + r.fields[1];
    const int32_t bound = reductionErrorExponent(mode, &angle);
    // Here the reduced angle itself is uncertain, so correct rounding can't be asked for. Sine and
    // cosine change by no more than the angle does, which makes the bound valid for them. The
    // tangent has no such limit near its poles and is left out.
    if(bound > -999999) {
      // beyond the exactness of the reduction: the error of the reduced angle
      EXPECT_LT(relativeErrorExponent(&s, &refS, 75), bound + 1) << "sin " << where;
      EXPECT_LT(relativeErrorExponent(&c, &refC, 75), bound + 1) << "cos " << where;
      beyond++;
      continue;
    }
    sinAcc.add(&s, &refS, "sin " + where);
    cosAcc.add(&c, &refC, "cos " + where);
    tanAcc.add(&t, &refT, "tan " + where);
  }
  sinAcc.print("sin, ctxtReal75");
  cosAcc.print("cos, ctxtReal75");
  tanAcc.print("tan, ctxtReal75");
  printf("[ accuracy ] %d radian angles above 1E+6110 checked against the error of the reduction only\n", beyond);
  // Caps the number of angles that get only the weaker check, so that it can't quietly take over
  // the fixture.
  EXPECT_LE(beyond, 3);
  EXPECT_EQ(sinAcc.correctlyRounded, sinAcc.cases) << sinAcc.worst;
  EXPECT_EQ(cosAcc.correctlyRounded, cosAcc.cases) << cosAcc.worst;
  EXPECT_EQ(tanAcc.correctlyRounded, tanAcc.cases) << tanAcc.worst;
}

// One output alone gives the same value as the three together.
TEST(TrigonometryKernels, SingleOutputsEqualTheTriple) {
  int checked = 0;
  for(const referenceLine_t &r : linesOf("sincos")) {
    // Samples about one case in seven by its line in the file. The count after the loop makes sure
    // that the sample did not shrink to almost nothing when the file changed.
    if(r.lineNumber % 7 != 0) {
      continue;
    }
    real_t angle, s, c, t, s1, c1;
    parse(&angle, r.fields[1], 34);
    const uint32_t mode = modeOf(r.fields[0]);
    realContext_t ctx = ctxtReal75;
    Pelmo_Kavlo_Cvt2RadSinCosTan(&angle, mode, &s, &c, &t, &ctx);
    Pelmo_Kavlo_Cvt2RadSinCosTan(&angle, mode, &s1, nullptr, nullptr, &ctx);
    Pelmo_Kavlo_Cvt2RadSinCosTan(&angle, mode, nullptr, &c1, nullptr, &ctx);
    // Comparing texts is stricter than comparing values: digits, exponent and sign must all be the
    // same, so the single outputs have to take the same path as the triple.
    EXPECT_EQ(text(&s1), text(&s)) << r.fields[1];
    EXPECT_EQ(text(&c1), text(&c)) << r.fields[1];
    checked++;
  }
  EXPECT_GT(checked, 20);
}

// The 51-digit working precision (callers with 39 or 51 digits): results
// to 39 digits. The reduction of radians then rounds the angle to 51
// digits, so the error is bounded absolutely near the zeros.
TEST(TrigonometryKernels, SinCosIn39DigitContextAreAccurateTo1E39) {
  accuracy_t sinAcc, cosAcc;
  int32_t worstExponent = -999999;
  std::string worst;
  for(const referenceLine_t &r : linesOf("sincos")) {
    real_t angle, s, c, t, refS, refC;
    parse(&angle, r.fields[1], 34);
    parse(&refS, r.fields[2], 75);
    parse(&refC, r.fields[3], 75);
    realContext_t ctx = ctxtReal39;
    const uint32_t mode = modeOf(r.fields[0]);
    Pelmo_Kavlo_Cvt2RadSinCosTan(&angle, mode, &s, &c, &t, &ctx);
    EXPECT_LE(s.digits, 39);
    EXPECT_LE(c.digits, 39);
    const int32_t bound = reductionErrorExponent(mode, &angle);
    if(bound > -999999) {
      EXPECT_LT(relativeErrorExponent(&s, &refS, 75), bound + 1) << "sin " << r.fields[1];
      continue;
    }
    // Sine first, then cosine. One worst exponent is kept for both, together with the function and
    // angle that caused it.
    for(int i = 0; i < 2; i++) {
      const int32_t e = relativeErrorExponent(i == 0 ? &s : &c, i == 0 ? &refS : &refC, 75);
      if(e > worstExponent) {
        worstExponent = e;
        worst = (i == 0 ? "sin " : "cos ") + r.fields[0] + " " + r.fields[1];
      }
    }
    sinAcc.add(&s, &refS, "sin " + r.fields[0] + " " + r.fields[1]);
    cosAcc.add(&c, &refC, "cos " + r.fields[0] + " " + r.fields[1]);
  }
  printf("[ accuracy ] sin, cos in ctxtReal39: largest error 1E%d (relative, absolute below 1) at %s\n", (int)worstExponent, worst.c_str());
  sinAcc.print("sin, ctxtReal39");
  cosAcc.print("cos, ctxtReal39");
  // This is the accuracy check of the test: the largest error must lie below 1E-39. The counts of
  // correctly rounded results are only printed, because this context does not promise them for
  // every case.
  EXPECT_LT(worstExponent, -39) << worst;
}

TEST(TrigonometryKernels, LongRouteAgreesTo1035Digits) {
  for(const referenceLine_t &r : linesOf("sincos1071")) {
    // These variables have room for 1071 digits but are handed over as real_t pointers. The 1071
    // digits of the context select the long route, so a context of that size must not be combined
    // with plain real_t outputs.
    real1071_t angle, s, c, t, refS, refC, refT;
    parse((real_t *)&angle, r.fields[1], 1071);
    parse((real_t *)&refS, r.fields[2], 1071);
    parse((real_t *)&refC, r.fields[3], 1071);
    parse((real_t *)&refT, r.fields[4], 1071);
    realContext_t ctx = ctxtReal1071;
    const uint32_t mode = modeOf(r.fields[0]);
    Pelmo_Kavlo_Cvt2RadSinCosTan((real_t *)&angle, mode, (real_t *)&s, (real_t *)&c, (real_t *)&t, &ctx);
    EXPECT_EQ(ctx.digits, 1071);
    EXPECT_GT(s.digits, 1000) << r.fields[1];
    // in radians the reduction by 2 pi to 6147 digits bounds the error by 1E(E-6146)
    const int32_t e = realGetExponentComp((real_t *)&angle);
    // An angle of exponent 6000 gets the bound -145, while one of exponent 100 gets -1035. At
    // exponent 5110 both branches give -1035, so the demand loosens without a jump as the angle
    // grows.
    const int32_t bound = (mode == amRadian && e - 6146 > -1036) ? e - 6145 : -1035;
    EXPECT_LT(relativeErrorExponent((real_t *)&s, (real_t *)&refS, 1071), bound) << "sin " << r.fields[0] << " " << r.fields[1];
    EXPECT_LT(relativeErrorExponent((real_t *)&c, (real_t *)&refC, 1071), bound) << "cos " << r.fields[0] << " " << r.fields[1];
    EXPECT_LT(relativeErrorExponent((real_t *)&t, (real_t *)&refT, 1071), bound) << "tan " << r.fields[0] << " " << r.fields[1];
  }
}

TEST(TrigonometryKernels, InverseFunctionsRoundCorrectlyTo34Digits) {
  // Both working precisions of the inverse functions have to round every fixture case correctly to
  // 34 digits.
  for(int32_t digits : {39, 75}) {
    accuracy_t atanAcc, asinAcc, acosAcc, atan2Acc;
    for(const referenceLine_t &r : linesOf("atan")) {
      real_t x, a, ref;
      parse(&x, r.fields[0], 34);
      parse(&ref, r.fields[1], 75);
      realContext_t ctx = contextOf(digits);
      EXPECT_TRUE(Pelmo_Kavlo_Atan(&x, &a, &ctx));
      atanAcc.add(&a, &ref, "atan " + r.fields[0]);
    }
    for(const referenceLine_t &r : linesOf("asin")) {
      real_t x, a, refAsin, refAcos;
      parse(&x, r.fields[0], 34);
      parse(&refAsin, r.fields[1], 75);
      parse(&refAcos, r.fields[2], 75);
      realContext_t ctx = contextOf(digits);
      EXPECT_TRUE(Pelmo_Kavlo_Asin(&x, &a, &ctx));
      // Must come before the arccosine, which writes its result into the same variable.
      asinAcc.add(&a, &refAsin, "asin " + r.fields[0]);
      EXPECT_TRUE(Pelmo_Kavlo_Acos(&x, &a, &ctx));
      acosAcc.add(&a, &refAcos, "acos " + r.fields[0]);
    }
    for(const referenceLine_t &r : linesOf("atan2")) {
      real_t y, x, a, ref;
      parse(&y, r.fields[0], 34);
      parse(&x, r.fields[1], 34);
      parse(&ref, r.fields[2], 75);
      realContext_t ctx = contextOf(digits);
      // The ordinate comes first, as in the C function atan2, and the fixture lines keep the same
      // order.
      EXPECT_TRUE(Pelmo_Kavlo_Atan2(&y, &x, &a, &ctx));
      atan2Acc.add(&a, &ref, "atan2 " + r.fields[0] + " " + r.fields[1]);
    }
    const std::string suffix = digits == 39 ? ", ctxtReal39" : ", ctxtReal75";
    atanAcc.print(("atan" + suffix).c_str());
    asinAcc.print(("asin" + suffix).c_str());
    acosAcc.print(("acos" + suffix).c_str());
    atan2Acc.print(("atan2" + suffix).c_str());
    EXPECT_EQ(atanAcc.correctlyRounded, atanAcc.cases) << digits << " " << atanAcc.worst;
    EXPECT_EQ(asinAcc.correctlyRounded, asinAcc.cases) << digits << " " << asinAcc.worst;
    EXPECT_EQ(acosAcc.correctlyRounded, acosAcc.cases) << digits << " " << acosAcc.worst;
    EXPECT_EQ(atan2Acc.correctlyRounded, atan2Acc.cases) << digits << " " << atan2Acc.worst;
  }
}

TEST(TrigonometryKernels, LongInverseFunctionsAgreeTo1035Digits) {
  for(const referenceLine_t &r : linesOf("atan1071")) {
    real1071_t x, a, ref;
    parse((real_t *)&x, r.fields[0], 1071);
    parse((real_t *)&ref, r.fields[1], 1071);
    // The kernel is given its own copy of the context. The errors are judged by
    // relativeErrorExponent, so a result below 1 is held to an absolute error below 1E-1035 and a
    // larger one to a relative error of that size.
    realContext_t ctx = ctxtReal1071;
    EXPECT_TRUE(Pelmo_Kavlo_Atan((real_t *)&x, (real_t *)&a, &ctx));
    EXPECT_LT(relativeErrorExponent((real_t *)&a, (real_t *)&ref, 1071), -1035) << "atan " << r.fields[0];
  }
  for(const referenceLine_t &r : linesOf("asin1071")) {
    real1071_t x, a, refAsin, refAcos;
    parse((real_t *)&x, r.fields[0], 1071);
    parse((real_t *)&refAsin, r.fields[1], 1071);
    parse((real_t *)&refAcos, r.fields[2], 1071);
    realContext_t ctx = ctxtReal1071;
    EXPECT_TRUE(Pelmo_Kavlo_Asin((real_t *)&x, (real_t *)&a, &ctx));
    EXPECT_LT(relativeErrorExponent((real_t *)&a, (real_t *)&refAsin, 1071), -1035) << "asin " << r.fields[0];
    EXPECT_TRUE(Pelmo_Kavlo_Acos((real_t *)&x, (real_t *)&a, &ctx));
    EXPECT_LT(relativeErrorExponent((real_t *)&a, (real_t *)&refAcos, 1071), -1035) << "acos " << r.fields[0];
  }
}

// ---------------------------------------------------------------------------
// Exact results at the marks
// ---------------------------------------------------------------------------

// Expected values: an exact decimal, "+0", "-0", "0" (either sign), "+Inf"
// or "R" (+sqrt(2)/2 to 39 digits) and "-R".
void expectValue(const real_t *x, const char *expected, const std::string &what) {
  const std::string e = expected;
  // A zero passes with any exponent, so 0E-40 is as good as 0. The sign counts only when expected
  // spells it out.
  if(e == "+0" || e == "-0" || e == "0") {
    EXPECT_TRUE(realIsZero(x)) << what << " = " << text(x);
    if(e != "0") {
      EXPECT_EQ(realIsNegative(x), e == "-0") << what << " = " << text(x);
    }
  }
  else if(e == "+Inf") {
    EXPECT_TRUE(realIsInfinite(x) && !realIsNegative(x)) << what << " = " << text(x);
  }
  else if(e == "R" || e == "-R") {
    // The root is compared as text with exactly 39 digits. The kernels deliver this constant even
    // in contexts of 75 or 1071 digits, so a longer value would fail here.
    EXPECT_EQ(text(x), (e == "-R" ? "-" : "") + std::string("0.707106781186547524400844362104849039285")) << what;
  }
  else {
    real_t v;
    // Compared by value and not by text, so 1 and 1.00 are the same. Nothing is tolerated beyond
    // that: 0.999...9 fails where 1 is expected.
    parse(&v, e, 75);
    EXPECT_TRUE(realCompareEqual(x, &v)) << what << " = " << text(x) << ", expected exactly " << e;
  }
}

TEST(TrigonometryKernels, MarksOfEveryModeAreExact) {
  struct mark_t {
    uint32_t    mode;
    const char *angle;
    const char *sin;
    const char *cos;
    const char *tan;
  };
  // Zeros of sine and cosine are positive even for negative angles: -540 folds to -180 and gives
  // +0 and -1. The tangent is +Inf at 90 and also at 270, where the sine is -1. In units of pi,
  // 1E+6000 is an even number and so a whole count of turns.
  const mark_t marks[] = {
    {amDegree, "0",      "+0", "1",  "0"},
    {amDegree, "-0",     "+0", "1",  "0"},
    {amDegree, "90",     "1",  "+0", "+Inf"},
    {amDegree, "180",    "+0", "-1", "0"},
    {amDegree, "270",    "-1", "+0", "+Inf"},
    {amDegree, "360",    "+0", "1",  "0"},
    {amDegree, "-90",    "-1", "+0", "+Inf"},
    {amDegree, "720",    "+0", "1",  "0"},
    {amDegree, "-540",   "+0", "-1", "0"},
    {amDegree, "45",     "R",  "R",  "1"},
    {amDegree, "135",    "R",  "-R", "-1"},
    {amDegree, "225",    "-R", "-R", "1"},
    {amDegree, "-45",    "-R", "R",  "-1"},
    {amDegree, "9E+6000", "+0", "1", "0"},   // 9 * 10^6000 = 25 * 10^5998 * 360
    {amDMS,    "90",     "1",  "+0", "+Inf"},
    {amDMS,    "45",     "R",  "R",  "1"},
    {amGrad,   "50",     "R",  "R",  "1"},
    {amGrad,   "100",    "1",  "+0", "+Inf"},
    {amGrad,   "200",    "+0", "-1", "0"},
    {amGrad,   "300",    "-1", "+0", "+Inf"},
    {amGrad,   "400",    "+0", "1",  "0"},
    {amGrad,   "-150",   "-R", "-R", "1"},
    {amMultPi, "0.25",   "R",  "R",  "1"},
    {amMultPi, "0.5",    "1",  "+0", "+Inf"},
    {amMultPi, "1",      "+0", "-1", "0"},
    {amMultPi, "1.5",    "-1", "+0", "+Inf"},
    {amMultPi, "2",      "+0", "1",  "0"},
    {amMultPi, "-0.5",   "-1", "+0", "+Inf"},
    {amMultPi, "0.75",   "R",  "-R", "-1"},
    {amMultPi, "1E+6000", "+0", "1", "0"},
    {amRadian, "0",      "+0", "1",  "0"},
    {amRadian, "-0",     "+0", "1",  "0"},
  };
  // 34, 39 and 51 digits run in the 51-digit kernel and 75 in the wider one, so the exact values
  // have to appear in both.
  for(int32_t digits : {34, 39, 51, 75}) {
    for(const mark_t &m : marks) {
      real_t angle, s, c, t;
      parse(&angle, m.angle, 34);
      realContext_t ctx = contextOf(digits);
      Pelmo_Kavlo_Cvt2RadSinCosTan(&angle, m.mode, &s, &c, &t, &ctx);
      const std::string what = std::string(m.angle) + " in mode " + std::to_string(m.mode) + " at " + std::to_string(digits) + " digits";
      // Looking at the first two characters catches both "R" and "-R". Testing the sine is enough,
      // since in this table the cosine is a root exactly where the sine is one. The mark is then
      // skipped as a whole, tangent included.
      if(digits < 39 && (m.sin[0] == 'R' || m.sin[1] == 'R')) {
        continue;  // sqrt(2)/2 is then rounded to the context
      }
      expectValue(&s, m.sin, "sin " + what);
      expectValue(&c, m.cos, "cos " + what);
      expectValue(&t, m.tan, "tan " + what);
    }
  }
}

TEST(TrigonometryKernels, MarksOnTheLongRoute) {
  real1071_t angle, s, c, t;
  realContext_t ctx = ctxtReal1071;
  // 34 digits are enough for reading these angles, as 270 and 0.75 are exact decimals. It is the
  // context of 1071 digits that sends them down the long route.
  parse((real_t *)&angle, "270", 34);
  Pelmo_Kavlo_Cvt2RadSinCosTan((real_t *)&angle, amDegree, (real_t *)&s, (real_t *)&c, (real_t *)&t, &ctx);
  expectValue((real_t *)&s, "-1", "sin 270 long");
  expectValue((real_t *)&c, "+0", "cos 270 long");
  expectValue((real_t *)&t, "+Inf", "tan 270 long");
  parse((real_t *)&angle, "0.75", 34);
  Pelmo_Kavlo_Cvt2RadSinCosTan((real_t *)&angle, amMultPi, (real_t *)&s, (real_t *)&c, (real_t *)&t, &ctx);
  expectValue((real_t *)&s, "R", "sin 3pi/4 long");
  expectValue((real_t *)&t, "-1", "tan 3pi/4 long");
}

// The series' value of sin 30 degrees lies a hair from 1/2, which the
// directed roundings would turn into 0.4999...9: the sine of 30 degrees (and
// the cosine of 60, and of every angle that folds onto them) is exactly 1/2.
TEST(TrigonometryKernels, ThirtyDegreesHasTheSineOneHalfExactly) {
  // 390 is 30 after one turn. 1.2E301 is 12 * 10^300, which leaves 120 after division by 360, so
  // its cosine is -1/2. This makes the large angle depend on an exact reduction as well.
  const struct {
    const char *angle;
    bool        cosine;
    bool        negative;
  } cases[] = {{"30", false, false}, {"60", true, false}, {"150", false, false}, {"-30", false, true},
               {"120", true, true}, {"390", false, false}, {"1.2E301", true, true}};
  for(const auto &c : cases) {
    real_t angle, v;
    realContext_t ctx = ctxtReal75;
    parse(&angle, c.angle, 34);
    // Only the wanted function gets an output; the others are passed as null and are not
    // delivered.
    Pelmo_Kavlo_Cvt2RadSinCosTan(&angle, amDegree, c.cosine ? nullptr : &v, c.cosine ? &v : nullptr, nullptr, &ctx);
    real_t expected;
    // The constant is shared, so the sign is changed on a copy.
    realCopy(&expected, const_1on2);
    if(c.negative) {
      realSetNegativeSign(&expected);
    }
    EXPECT_TRUE(realCompareEqual(&v, &expected)) << c.angle << ": " << text(&v);
  }
}

TEST(TrigonometryKernels, SineOfPiAsA34DigitNumberIsNotZero) {
  real_t angle, s;
  real34_t s34;
  realContext_t ctx = ctxtReal75;
  // The 34-digit number exceeds pi by about 1.158E-34, since ...9503 stands for ...950288419....
  // The sine of pi + d is -d for a small d, which gives the negative value expected below. A
  // reduction that took the angle for pi itself would give 0.
  parse(&angle, "3.141592653589793238462643383279503", 34);
  Pelmo_Kavlo_Cvt2RadSinCosTan(&angle, amRadian, &s, nullptr, nullptr, &ctx);
  realToReal34(&s, &s34);
  EXPECT_EQ(text34(&s34), "-1.158028306006248941790250554076922E-34");
}

// ---------------------------------------------------------------------------
// Specials, modes, outputs, contexts
// ---------------------------------------------------------------------------

TEST(TrigonometryKernels, NaNAndInfiniteAnglesGiveNaN) {
  const char *specials[] = {"NaN", "Inf", "-Inf"};
  for(const char *sp : specials) {
    // The three precisions cover the 51-digit, the 75-digit and the long route, each of which has
    // to deal with specials itself.
    for(int32_t digits : {39, 75, 1071}) {
      real1071_t angle, s, c, t;
      parse((real_t *)&angle, sp, 34);
      realContext_t ctx = contextOf(digits);
      Pelmo_Kavlo_Cvt2RadSinCosTan((real_t *)&angle, amRadian, (real_t *)&s, (real_t *)&c, (real_t *)&t, &ctx);
      EXPECT_TRUE(realIsNaN((real_t *)&s) && realIsNaN((real_t *)&c) && realIsNaN((real_t *)&t)) << sp << " " << digits;
      Pelmo_Kavlo_Cvt2RadSinCosTan((real_t *)&angle, amDegree, (real_t *)&s, (real_t *)&c, (real_t *)&t, &ctx);
      EXPECT_TRUE(realIsNaN((real_t *)&s) && realIsNaN((real_t *)&c) && realIsNaN((real_t *)&t)) << sp << " " << digits;
      // The same context served both calls, so this also shows that the precision is put back when
      // the kernel answers NaN.
      EXPECT_EQ(ctx.digits, digits);
    }
  }
}

TEST(TrigonometryKernels, UntaggedAngleTakesTheCurrentModeAndTimeTagsGiveNaN) {
  // The angular mode is a global setting. It is saved here and put back before the explicit time
  // tags are tried, which must give NaN whatever the current mode is.
  const uint8_t saved = currentAngularMode;
  real_t angle, s;
  realContext_t ctx = ctxtReal75;
  parse(&angle, "90", 34);
  currentAngularMode = amDegree;
  Pelmo_Kavlo_Cvt2RadSinCosTan(&angle, amNone, &s, nullptr, nullptr, &ctx);
  expectValue(&s, "1", "sin 90 amNone in degrees");
  currentAngularMode = amGrad;
  Pelmo_Kavlo_Cvt2RadSinCosTan(&angle, amNone, &s, nullptr, nullptr, &ctx);
  // 90 grads are 81 degrees with a sine of about 0.988. A result of 1 would mean that the mode was
  // still taken as degrees.
  EXPECT_FALSE(realCompareEqual(&s, const_1)) << "sin 90 amNone in grads";
  parse(&angle, "100", 34);
  Pelmo_Kavlo_Cvt2RadSinCosTan(&angle, amNone, &s, nullptr, nullptr, &ctx);
  expectValue(&s, "1", "sin 100 amNone in grads");
  currentAngularMode = saved;
  Pelmo_Kavlo_Cvt2RadSinCosTan(&angle, amSecond, &s, nullptr, nullptr, &ctx);
  EXPECT_TRUE(realIsNaN(&s));
  Pelmo_Kavlo_Cvt2RadSinCosTan(&angle, TM_HMS, &s, nullptr, nullptr, &ctx);
  EXPECT_TRUE(realIsNaN(&s));
}

TEST(TrigonometryKernels, TangentNeedsSineAndCosine) {
  real_t angle, s, t;
  realContext_t ctx = ctxtReal75;
  parse(&angle, "0.5", 34);
  // The tangent is formed from the two other outputs, so leaving out the cosine makes it NaN,
  // while the sine is still delivered.
  Pelmo_Kavlo_Cvt2RadSinCosTan(&angle, amRadian, &s, nullptr, &t, &ctx);
  EXPECT_TRUE(realIsNaN(&t));
  EXPECT_FALSE(realIsNaN(&s));
  Pelmo_Kavlo_Cvt2RadSinCosTan(&angle, amRadian, nullptr, nullptr, &t, &ctx);
  EXPECT_TRUE(realIsNaN(&t));
}

TEST(TrigonometryKernels, AngleIsKeptAndMayBeAnOutput) {
  real_t angle, copy, s, c;
  realContext_t ctx = ctxtReal75;
  parse(&angle, "-1234.5", 34);
  realCopy(&copy, &angle);
  Pelmo_Kavlo_Cvt2RadSinCosTan(&angle, amDegree, &s, &c, nullptr, &ctx);
  EXPECT_EQ(text(&angle), text(&copy));
  // The angle is its own output here, so the kernel must have finished reading it before it
  // writes. The expected value s was computed from the untouched angle just before.
  Pelmo_Kavlo_Cvt2RadSinCosTan(&angle, amDegree, &angle, nullptr, nullptr, &ctx);
  EXPECT_EQ(text(&angle), text(&s));
}

// The caller's precision is put back; sine and cosine are rounded to it,
// the tangent keeps the kernel's 51 or 75 digits unless the cosine is 0.
TEST(TrigonometryKernels, PrecisionOfTheOutputsFollowsTheRoute) {
  struct case_t {
    int32_t digits;
    int32_t sinDigits;
    int32_t tanDigits;
  };
  // The steps lie at 51 and 75 digits: 39 works at 51 and rounds only sine and cosine to 39, while
  // 52 already needs the 75-digit kernel. One radian has results with endless decimals, so the
  // outputs fill their full length and the digit counts can be compared exactly.
  const case_t cases[] = {{34, 34, 51}, {39, 39, 51}, {51, 51, 51}, {52, 52, 75}, {60, 60, 75}, {75, 75, 75}, {1071, 1071, 1071}};
  for(const case_t &k : cases) {
    real1071_t angle, s, c, t;
    parse((real_t *)&angle, "1", 34);
    realContext_t ctx = contextOf(k.digits);
    Pelmo_Kavlo_Cvt2RadSinCosTan((real_t *)&angle, amRadian, (real_t *)&s, (real_t *)&c, (real_t *)&t, &ctx);
    EXPECT_EQ(ctx.digits, k.digits);
    EXPECT_EQ(s.digits, k.sinDigits) << k.digits;
    EXPECT_EQ(c.digits, k.sinDigits) << k.digits;
    EXPECT_EQ(t.digits, k.tanDigits) << k.digits;
  }
}

// A context of more than 75 digits on the short route works at 75 digits
// (the temporaries and outputs have room for no more).
TEST(TrigonometryKernels, ShortRouteContextAbove75DigitsWorksAt75) {
  real_t angle, s, c, t, ref;
  realContext_t ctx = contextOf(159);
  // The reference is borrowed from the lines of the long route; the first 75 of its digits are
  // enough here.
  const referenceLine_t &r = findLine("sincos1071", "RAD", "0.7");
  parse(&angle, r.fields[1], 34);
  Pelmo_Kavlo_Cvt2RadSinCosTan(&angle, amRadian, &s, &c, &t, &ctx);
  EXPECT_EQ(ctx.digits, 159);
  EXPECT_LE(s.digits, 75);
  EXPECT_LE(t.digits, 75);
  parse(&ref, r.fields[2], 75);
  // The context asks for 159 digits, but the result is held to an error below 1E-72, which fits
  // the 75 digits actually used.
  EXPECT_LT(relativeErrorExponent(&s, &ref, 75), -72);
}

TEST(TrigonometryKernels, SeriesAloneSwapOnlyChangesTheTangent) {
  real_t a, s, c, t, s2, c2, t2;
  realContext_t ctx = ctxtReal75;
  const referenceLine_t &r = findLine("sincos1071", "RAD", "0.7");
  parse(&a, r.fields[1], 34);
  Pelmo_Kavlo_SinCosTanTaylor(&a, false, &s, &c, &t, &ctx);
  // With the swap the third output is cosine over sine instead of sine over cosine, while the
  // first two outputs keep their places. The folding of angles needs this, since beyond an eighth
  // of a turn the roles of sine and cosine change.
  Pelmo_Kavlo_SinCosTanTaylor(&a, true, &s2, &c2, &t2, &ctx);
  EXPECT_EQ(text(&s), text(&s2));
  EXPECT_EQ(text(&c), text(&c2));
  real_t q;
  realDivide(&q, &c, &s, &ctx);
  EXPECT_LT(relativeErrorExponent(&t2, &q, 75), -73);
  realDivide(&q, &s, &c, &ctx);
  EXPECT_LT(relativeErrorExponent(&t, &q, 75), -73);
  real_t ref;
  parse(&ref, r.fields[2], 75);
  EXPECT_LT(relativeErrorExponent(&s, &ref, 75), -72);
  // the 51-digit series at 39 digits: rounded to the context, tangent too
  ctx = ctxtReal39;
  Pelmo_Kavlo_SinCosTanTaylor(&a, false, &s, nullptr, &t, &ctx);
  // Unlike the full kernel, whose tangent keeps its working digits, the series rounds the tangent
  // to the context too. Without the cosine it is NaN here as well, so the second variant below is
  // called with all three outputs.
  EXPECT_EQ(s.digits, 39);
  EXPECT_TRUE(realIsNaN(&t));
  EXPECT_LT(relativeErrorExponent(&s, &ref, 75), -38);
  Pelmo_Kavlo_SinCosTanTaylor_temp75(&a, false, &s, &c, &t, &ctx);
  EXPECT_EQ(t.digits, 39);
}

TEST(TrigonometryKernels, SineCosineSeriesClearTheProgressFlagArctangentKeepsIt) {
  real_t x, r;
  realContext_t ctx = ctxtReal75;
  parse(&x, "0.3", 34);
  // The flag is global and the arctangent and arcsine must leave it set. The sine comes last
  // because it clears the flag, after which the earlier checks could no longer tell anything.
  explicitTaylorIterVisibilitySelection = true;
  Pelmo_Kavlo_Atan(&x, &r, &ctx);
  EXPECT_TRUE(explicitTaylorIterVisibilitySelection);
  Pelmo_Kavlo_Asin(&x, &r, &ctx);
  EXPECT_TRUE(explicitTaylorIterVisibilitySelection);
  Pelmo_Kavlo_Cvt2RadSinCosTan(&x, amRadian, &r, nullptr, nullptr, &ctx);
  EXPECT_FALSE(explicitTaylorIterVisibilitySelection);

  real1071_t x1071, r1071, ref;
  realContext_t long1071 = ctxtReal1071;
  stringToReal((real_t *)&x1071, "1", &long1071);
  // The third is computed at full length, as a shorter 0.333... would be another argument, whose
  // arctangent departs from the reference long before digit 1035.
  realDivide((real_t *)&x1071, (real_t *)&x1071, const_3, &long1071);  // 1/3 to 1071 digits
  explicitTaylorIterVisibilitySelection = true;
  EXPECT_TRUE(Pelmo_Kavlo_Atan((real_t *)&x1071, (real_t *)&r1071, &long1071));
  EXPECT_TRUE(explicitTaylorIterVisibilitySelection);
  // Relies on the first atan1071 line of the fixture being the one for 1/3. Another line put
  // before it would break the comparison.
  parse((real_t *)&ref, linesOf("atan1071")[0].fields[1], 1071);  // atan(1/3)
  EXPECT_LT(relativeErrorExponent((real_t *)&r1071, (real_t *)&ref, 1071), -1035);
  // Put back for the tests that follow, since the arctangent keeps the flag as it was set.
  explicitTaylorIterVisibilitySelection = false;
}

// ---------------------------------------------------------------------------
// Remainders
// ---------------------------------------------------------------------------

TEST(TrigonometryKernels, RemaindersAreExactWithTheSignOfTheDividend) {
  struct case_t {
    const char *x;
    const char *y;
    const char *mod;     // Kavlo_Mod at 39 digits
    const char *bigMod;  // Kavlo_BigMod at 39 digits
  };
  // Powers of ten from 1000 on leave 280 when divided by 360, as 2800 - 7 * 360 = 280. The result
  // takes the sign of x and ignores that of y, so -720 gives -0. Kavlo_Mod answers NaN for 1E+7000
  // over 7, where Kavlo_BigMod still finds 4. An infinite x or a zero y gives NaN in both.
  const case_t cases[] = {
    {"1E+6000", "360", "280", "280"},
    {"-1E+6000", "360", "-280", "-280"},
    {"7", "2", "1", "1"},
    {"-7", "2", "-1", "-1"},
    {"7.5", "-2", "1.5", "1.5"},
    {"-720", "360", "-0", "-0"},
    {"0.25", "2", "0.25", "0.25"},
    {"1E+7000", "7", "NaN", "4"},                  // quotient of 6999 digits
    {"1E+12400", "7", "NaN", "NaN"},               // beyond 12321 digits
    {"123456789012345678901234567890.5", "1E-30", "0", "0"},
    {"Inf", "360", "NaN", "NaN"},
    {"5", "0", "NaN", "NaN"},
    {"1.234567890123456789012345678901234567891", "10", "1.23456789012345678901234567890123456789", "1.23456789012345678901234567890123456789"},
  };
  for(const case_t &k : cases) {
    // Read with 75 digits so that the 40-digit operand of the last case arrives unrounded. It is
    // the remainder that is then rounded to the 39 digits of the context.
    real_t x, y, r;
    parse(&x, k.x, 75);
    parse(&y, k.y, 75);
    for(int big = 0; big < 2; big++) {
      realContext_t ctx = ctxtReal39;
      if(big) {
        Kavlo_BigMod(&x, &y, &r, &ctx);
      }
      else {
        Kavlo_Mod(&x, &y, &r, &ctx);
      }
      const std::string expected = big ? k.bigMod : k.mod;
      const std::string what = std::string(big ? "Kavlo_BigMod(" : "Kavlo_Mod(") + k.x + ", " + k.y + ")";
      if(expected == "NaN") {
        EXPECT_TRUE(realIsNaN(&r)) << what << " = " << text(&r);
      }
      else {
        // In this table "0" means a positive zero, whereas expectValue takes "0" as a zero of
        // either sign. It is therefore turned into "+0", so that a wrong sign is noticed.
        expectValue(&r, expected == "0" || expected == "-0" ? (expected == "0" ? "+0" : "-0") : expected.c_str(), what);
        if(!realIsZero(&r)) {
          // The text is compared as well, so a remainder with trailing zeros or another exponent
          // fails even though its value is right.
          EXPECT_EQ(text(&r), expected) << what;
        }
      }
    }
  }
}

TEST(TrigonometryKernels, ModuloTwoPiAgreesWithTheReference) {
  for(const referenceLine_t &r : linesOf("mod2pi")) {
    real_t x, res, ref;
    parse(&x, r.fields[0], 34);
    parse(&ref, r.fields[1], 75);
    realContext_t ctx = ctxtReal75;
    mod2Pi(&x, &res, &ctx);
    const int32_t bound = reductionErrorExponent(amRadian, &x);
    // Angles above 1E+6110 are allowed the error of 2 pi itself, one power of ten wider than the
    // bound. For the others -999999 comes back, and the limit is an error below 1E-47.
    EXPECT_LT(relativeErrorExponent(&res, &ref, 75), bound > -47 ? bound + 1 : -47) << r.fields[0] << " -> " << text(&res);
    EXPECT_EQ(realIsNegative(&res), realIsNegative(&x)) << r.fields[0];
  }
  // below 2 pi the angle itself, rounded to the context
  real_t x, res;
  // Rounded to 75 digits the number ends just below 2 pi, so the quotient is 0 and nothing is
  // subtracted. Only the rounding to 39 digits remains, which is what the expected text shows.
  parse(&x, "6.2831853071795864769252867665590057683943387987502116419498891846156328125724", 75);
  realContext_t ctx = ctxtReal39;
  mod2Pi(&x, &res, &ctx);
  EXPECT_EQ(text(&res), "6.28318530717958647692528676655900576839");
}

// mod2Pi spares the long division by all 6147 digits of 2 pi where it can:
// its result must be the same number as the full remainder's, also for
// angles whose remainder is tiny or lies near a rounding boundary.
TEST(TrigonometryKernels, ModuloTwoPiEqualsTheFullRemainder) {
  std::vector<std::string> angles = {"6", "-6", "6.283185307179586476925286766559006", "7.5", "-1000.25", "1E+20", "-1E+300",
                                     "1.234567890123456789012345678901234E+999", "1E+3000", "1E+6000", "9.999999999999999999999999999999999E+6144"};
  uint64_t seed = 12345;
  // A linear congruential generator modulo 2^64. The low bits of such a generator repeat after
  // short periods, so the high ones are used. The fixed seed lets a failing angle be met again in
  // the next run.
  auto next = [&seed](uint64_t limit) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return (seed >> 33) % limit;
  };
  for(int i = 0; i < 60; i++) {
    // Builds a number of 34 digits whose first digit is 1 to 9, so that no digit is lost to a
    // leading zero. The first 50 angles get exponents below 200 and the last ten exponents up to
    // 6144, near the top of the real34 range.
    std::string m = std::to_string(1 + next(9));
    for(int k = 0; k < 33; k++) {
      m += (char)('0' + next(10));
    }
    angles.push_back((next(2) ? "-" : "") + m.substr(0, 1) + "." + m.substr(1) + "E+" + std::to_string(next(i < 50 ? 200 : 6145)));
  }
  // 75-digit neighbours of multiples of 2 pi: tiny remainders
  for(int32_t k : {1, 2, 7, 355, 104348, 1000000}) {
    real_t n, x;
    realContext_t ctx = ctxtReal75;
    int32ToReal(&n, k);
    // The product is rounded once to 75 digits and so misses the true multiple by at most half a
    // unit of its last place. In the remainder almost all leading digits cancel, or it comes out
    // just short of 2 pi. Either way a shortened 2 pi would show.
    realMultiply(&x, &n, const6147_2pi, &ctx);
    angles.push_back(text(&x));
    real_t ulp;
    stringToReal(&ulp, "1E-70", &ctx);
    realAdd(&x, &x, &ulp, &ctx);
    angles.push_back(text(&x));
  }
  for(const std::string &a : angles) {
    for(int32_t digits : {39, 51, 75, 1071}) {
      real1071_t x, fast, full;
      parse((real_t *)&x, a, 75);
      realContext_t ctx = contextOf(digits);
      mod2Pi((real_t *)&x, (real_t *)&fast, &ctx);
      // The reference is the remainder by all digits of 2 pi in the same context, so both results
      // are rounded alike and must be equal, not merely close.
      Kavlo_BigMod((real_t *)&x, const6147_2pi, (real_t *)&full, &ctx);
      EXPECT_TRUE(realCompareEqual((real_t *)&fast, (real_t *)&full)) << a << " at " << digits << ": " << text((real_t *)&fast) << " vs " << text((real_t *)&full);
      EXPECT_EQ(realIsNegative((real_t *)&fast), realIsNegative((real_t *)&full)) << a;
    }
  }
  // in place
  real_t x, y;
  realContext_t ctx = ctxtReal75;
  parse(&x, "1E+300", 34);
  // The expected value is computed first, because the next call overwrites its own argument.
  mod2Pi(&x, &y, &ctx);
  mod2Pi(&x, &x, &ctx);
  EXPECT_EQ(text(&x), text(&y));
}

TEST(TrigonometryKernels, ReductionGivesTheMarksOfTheMode) {
  struct case_t {
    uint32_t    mode;
    const char *angle;
    uint32_t    reducedMode;
    const char *reduced;
    const char *mark90;
  };
  // The remainders are 370.5 - 360 = 10.5, 1234.5 - 3 * 400 = 34.5 and 7.25 - 3 * 2 = 1.25. D.MS
  // angles are counted in degrees, so the mode is changed to amDegree and later steps have one
  // case less to tell apart.
  const case_t cases[] = {
    {amDegree, "1E+6000", amDegree, "280", "90"},
    {amDMS, "370.5", amDegree, "10.5", "90"},
    {amGrad, "1234.5", amGrad, "34.5", "100"},
    {amMultPi, "7.25", amMultPi, "1.25", "0.5"},
  };
  for(const case_t &k : cases) {
    real_t angle;
    angleMarks_t marks;
    uint32_t mode = k.mode;
    parse(&angle, k.angle, 34);
    realContext_t ctx = ctxtReal75;
    // An ASSERT, as the marks are read below and may be used only after the reduction has
    // succeeded. The angle and the mode are changed in place, which is why mode is a local copy.
    ASSERT_TRUE(reduceAngleToRange(&angle, &mode, &marks, false, &ctx));
    EXPECT_EQ(mode, k.reducedMode);
    expectValue(&angle, k.reduced, k.angle);
    expectValue(marks.mark90, k.mark90, k.angle);
  }
  real_t angle;
  angleMarks_t marks;
  uint32_t mode = amRadian;
  parse(&angle, "1", 34);
  realContext_t ctx = ctxtReal75;
  ASSERT_TRUE(reduceAngleToRange(&angle, &mode, &marks, false, &ctx));
  // Compares pointers, not values: the marks refer to the shared constants. The fourth argument
  // chooses between the 75-digit and the 1071-digit set. The angle 1 lies below 2 pi, so the
  // second call finds it unchanged.
  EXPECT_EQ(marks.mark180, const75_pi);
  ASSERT_TRUE(reduceAngleToRange(&angle, &mode, &marks, true, &ctx));
  EXPECT_EQ(marks.mark180, const1071_pi);
  mode = amSecond;
  EXPECT_FALSE(reduceAngleToRange(&angle, &mode, &marks, false, &ctx));
}

// ---------------------------------------------------------------------------
// Inverse functions: specials and exact values
// ---------------------------------------------------------------------------

TEST(TrigonometryKernels, Atan2SignedZerosAndInfinities) {
  struct case_t {
    const char *y;
    const char *x;
    const char *result;  // +0, -0, or a multiple of pi: "pi", "-pi", "pi/2" ...
  };
  // The sign of y passes to the result, even from a zero. The sign of x decides between 0 and pi,
  // again even for a zero: (0, 0) gives +0 and (0, -0) gives pi. Two infinities count as equally
  // long and give the diagonals.
  const case_t cases[] = {
    {"0", "0", "+0"},       {"0", "5", "+0"},          {"0", "-0", "pi"},       {"0", "-5", "pi"},
    {"-0", "0", "-0"},      {"-0", "5", "-0"},         {"-0", "-0", "-pi"},     {"-0", "-5", "-pi"},
    {"5", "0", "pi/2"},     {"-5", "-0", "-pi/2"},     {"Inf", "0", "pi/2"},
    {"Inf", "Inf", "pi/4"}, {"-Inf", "Inf", "-pi/4"},  {"Inf", "-Inf", "3pi/4"}, {"-Inf", "-Inf", "-3pi/4"},
    {"2", "Inf", "+0"},     {"-2", "Inf", "-0"},       {"3", "-Inf", "pi"},     {"-3", "-Inf", "-pi"},
    {"Inf", "3", "pi/2"},   {"-Inf", "-3", "-pi/2"},
  };
  for(int32_t digits : {39, 51, 75, 1071}) {
    // Up to 51 digits the special results are the 39-digit constants, then those of 75 and 1071
    // digits. The comparison is exact, so each constant must be the very one the kernel uses for
    // the context.
    const real_t *pi    = digits <= 51 ? const39_pi : (digits <= 75 ? const75_pi : const1071_pi);
    const real_t *piOn2 = digits <= 51 ? const39_piOn2 : (digits <= 75 ? const75_piOn2 : const1071_piOn2);
    const real_t *piOn4 = digits <= 51 ? const39_piOn4 : (digits <= 75 ? const75_piOn4 : const1071_piOn4);
    const real_t *p3On4 = digits <= 51 ? const39_3piOn4 : (digits <= 75 ? const75_3piOn4 : const1071_3piOn4);
    const std::map<std::string, const real_t *> values = {{"pi", pi}, {"pi/2", piOn2}, {"pi/4", piOn4}, {"3pi/4", p3On4}};
    for(const case_t &k : cases) {
      real1071_t y, x, a;
      parse((real_t *)&y, k.y, 34);
      parse((real_t *)&x, k.x, 34);
      realContext_t ctx = contextOf(digits);
      EXPECT_TRUE(Pelmo_Kavlo_Atan2((real_t *)&y, (real_t *)&x, (real_t *)&a, &ctx));
      const std::string what = std::string("atan2(") + k.y + ", " + k.x + ") at " + std::to_string(digits);
      std::string name = k.result;
      // Zeros have no entry in the map of constants, and expectValue checks their sign.
      if(name == "+0" || name == "-0") {
        expectValue((real_t *)&a, k.result, what);
        continue;
      }
      const bool negative = name[0] == '-';
      if(negative) {
        name = name.substr(1);
      }
      real1071_t magnitude;
      // The map holds only positive constants, so the size and the sign are compared apart.
      realCopyAbs((real_t *)&magnitude, (real_t *)&a);
      EXPECT_TRUE(realCompareEqual((real_t *)&magnitude, values.at(name))) << what << " = " << text((real_t *)&a);
      EXPECT_EQ(realIsNegative((real_t *)&a), negative) << what;
    }
  }
  real_t y, x, a;
  realContext_t ctx = ctxtReal39;
  parse(&y, "NaN", 34);
  parse(&x, "1", 34);
  // A NaN in either place makes the function answer false and deliver NaN, so callers can rely on
  // the return value or on the result.
  EXPECT_FALSE(Pelmo_Kavlo_Atan2(&y, &x, &a, &ctx));
  EXPECT_TRUE(realIsNaN(&a));
  EXPECT_FALSE(Pelmo_Kavlo_Atan2(&x, &y, &a, &ctx));
  EXPECT_TRUE(realIsNaN(&a));
}

TEST(TrigonometryKernels, InverseFunctionSpecials) {
  real_t x, a;
  realContext_t ctx = ctxtReal39;

  parse(&x, "Inf", 34);
  EXPECT_TRUE(Pelmo_Kavlo_Atan(&x, &a, &ctx));
  EXPECT_TRUE(realCompareEqual(&a, const39_piOn2)) << text(&a);
  parse(&x, "-Inf", 34);
  EXPECT_TRUE(Pelmo_Kavlo_Atan(&x, &a, &ctx));
  EXPECT_TRUE(realIsNegative(&a));
  parse(&x, "-0", 34);
  EXPECT_TRUE(Pelmo_Kavlo_Atan(&x, &a, &ctx));
  expectValue(&a, "-0", "atan(-0)");
  parse(&x, "NaN", 34);
  EXPECT_FALSE(Pelmo_Kavlo_Atan(&x, &a, &ctx));
  EXPECT_TRUE(realIsNaN(&a));

  parse(&x, "-1", 34);
  EXPECT_TRUE(Pelmo_Kavlo_Acos(&x, &a, &ctx));
  EXPECT_TRUE(realCompareEqual(&a, const39_pi)) << text(&a);
  parse(&x, "1", 34);
  EXPECT_TRUE(Pelmo_Kavlo_Acos(&x, &a, &ctx));
  expectValue(&a, "+0", "acos(1)");
  // The text must be a plain 0, which shuts out zeros with an exponent such as 0E-39.
  EXPECT_EQ(text(&a), "0");
  // Anything beyond -1 to 1 has no real arcsine or arccosine, however small the excess. Both
  // functions must say so by false and a NaN, and must not clamp the argument to the edge.
  for(const char *outside : {"1.0000000001", "-1.0000000001", "Inf", "-Inf", "NaN"}) {
    parse(&x, outside, 34);
    EXPECT_FALSE(Pelmo_Kavlo_Asin(&x, &a, &ctx)) << outside;
    EXPECT_TRUE(realIsNaN(&a)) << outside;
    EXPECT_FALSE(Pelmo_Kavlo_Acos(&x, &a, &ctx)) << outside;
    EXPECT_TRUE(realIsNaN(&a)) << outside;
  }
  // asin(1) = pi/2 and asin(-1) = -pi/2, from the arctangent of +-1
  ctx = ctxtReal75;
  parse(&x, "-1", 34);
  EXPECT_TRUE(Pelmo_Kavlo_Asin(&x, &a, &ctx));
  real_t ref;
  realMinus(&ref, const75_piOn2, &ctx);
  EXPECT_LT(relativeErrorExponent(&a, &ref, 75), -72);
  // The result may be the argument
  parse(&x, "0.5", 34);
  // Argument and result share one variable. The arccosine of 1/2 is pi/3, against which the result
  // is compared.
  EXPECT_TRUE(Pelmo_Kavlo_Acos(&x, &x, &ctx));
  real_t piOn3;
  realDivide(&piOn3, const75_pi, const_3, &ctx);
  EXPECT_LT(relativeErrorExponent(&x, &piOn3, 75), -72);
}

// The arctangent keeps its working precision: 39 digits for contexts up to
// 39, 75 above; the context's precision is put back.
TEST(TrigonometryKernels, ArctangentKeepsItsWorkingPrecision) {
  // 39 and 40 stand on the two sides of the step. A context of 34 digits still gets 39 digits, so
  // its callers receive more than they asked for and have to round the result themselves.
  for(int32_t digits : {34, 39, 40, 60, 75}) {
    real_t x, a;
    parse(&x, "0.5", 34);
    realContext_t ctx = contextOf(digits);
    Pelmo_Kavlo_Atan(&x, &a, &ctx);
    EXPECT_EQ(ctx.digits, digits);
    EXPECT_EQ(a.digits, digits <= 39 ? 39 : 75) << digits;
  }
}

// ---------------------------------------------------------------------------
// The sine/cosine series at contexts of up to 51 digits
// ---------------------------------------------------------------------------

struct smallAngleLine_t {
  std::string kind, angle, sine, cosine, tangent;
};

const std::vector<smallAngleLine_t> &smallAngleLines() {
  static std::vector<smallAngleLine_t> lines;
  // Whether the file was read is told by the list itself, so a file that can't be opened is tried
  // again at each call and the list stays empty.
  if(lines.empty()) {
    std::ifstream in(TEST_SOURCE_DIR "/data/trigonometry/fixedPointSineCosine.txt");
    std::string line;
    while(std::getline(in, line)) {
      if(line.empty() || line[0] == '#') {
        continue;
      }
      std::istringstream words(line);
      smallAngleLine_t r;
      // The tangent is read last, so a line with too few words leaves it empty. The completeness
      // test can therefore find a short line by looking at the tangent alone.
      words >> r.kind >> r.angle >> r.sine >> r.cosine >> r.tangent;
      lines.push_back(r);
    }
  }
  return lines;
}

// 0 when result is the reference correctly rounded to digits, 1 when it is
// one unit of the last place beside it, 2 when it is farther.
int ulpDistance(const real_t *result, const std::string &referenceText, int32_t digits) {
  real_t reference, rounded, beside;
  parse(&reference, referenceText, 75);
  realContext_t ctx = contextOf(digits);
  // The 75-digit reference is rounded once to the wanted length, and that number defines a
  // distance of 0.
  realPlus(&rounded, &reference, &ctx);
  if(realCompareEqual(result, &rounded) && realIsNegative(result) == realIsNegative(&rounded)) {
    return 0;
  }
  // Stepping to the neighbours copes with powers of ten, where the spacing changes: beside 1 at 39
  // digits the next number up is 1 + 1E-38, but the next one down is 1 - 1E-39.
  decNumberNextPlus(&beside, &rounded, &ctx);
  if(realCompareEqual(result, &beside)) {
    return 1;
  }
  decNumberNextMinus(&beside, &rounded, &ctx);
  return realCompareEqual(result, &beside) ? 1 : 2;
}

struct roundingCount_t {
  // Has to be set before the first add when the results have another length, since every distance
  // is measured at this number of digits.
  int32_t digits = 39;
  int cases = 0, exact = 0, exact34 = 0;

  // result has the given digits; its rounding to 34 digits is compared too.
  void add(const real_t *result, const std::string &reference, const std::string &what) {
    cases++;
    const int distance = ulpDistance(result, reference, digits);
    EXPECT_LE(distance, 1) << what << " = " << text(result) << ", reference " << reference;
    exact += distance == 0;
    real_t r34;
    realContext_t ctx = contextOf(34);
    // Rounds the result a second time and compares it with the reference rounded directly to 34
    // digits. The two differ when the first rounding has moved the number onto or across a halfway
    // point.
    realPlus(&r34, result, &ctx);
    exact34 += ulpDistance(&r34, reference, 34) == 0;
  }
  void check(const std::string &name) const {
    printf("[ accuracy ] %s: %d of %d correctly rounded to %d digits, %d to 34 digits\n", name.c_str(), exact, cases, (int)digits, exact34);
    // Without any case the two ratios below would read 0 >= 0 and pass.
    EXPECT_GT(cases, 0);
    // Allows one miss in a hundred, in whole numbers: of 300 cases at least 297 must be exact.
    // Each miss was already limited to one unit by add.
    EXPECT_GE(exact * 100, cases * 99) << name;
    EXPECT_GE(exact34 * 100, cases * 99) << name;
  }
};

TEST(TrigonometryKernels, SmallAngleFixtureIsComplete) {
  std::map<std::string, int> kinds;
  for(const smallAngleLine_t &r : smallAngleLines()) {
    kinds[r.kind]++;
    // Stops at the first broken line, as an empty reference would only produce confusing failures
    // in the tests that read it.
    ASSERT_FALSE(r.tangent.empty()) << r.angle;
  }
  EXPECT_EQ(kinds["spread"], 300);
  EXPECT_GE(kinds["table"], 300);
  EXPECT_GE(kinds["tiny"], 90);
}

// The series alone in 39- and 75-digit contexts: sine, cosine and tangent
// are rounded once from a wider result, so all are within one unit of the
// correctly rounded value and (but for cases next to a halfway point)
// correctly rounded at the context's digits and at 34 digits. Tiny angles
// keep all their digits: the sine of x is x times a series, not a
// difference near 0.
TEST(TrigonometryKernels, SeriesRoundCorrectlyOnSmallAngles) {
  for(const realContext_t &context : {ctxtReal39, ctxtReal75}) {
    std::map<std::string, roundingCount_t> sines, cosines, tangents;
    for(const smallAngleLine_t &r : smallAngleLines()) {
      real_t a, s, c, t;
      parse(&a, r.angle, 51);
      realContext_t ctx = context;
      Pelmo_Kavlo_SinCosTanTaylor_temp75(&a, false, &s, &c, &t, &ctx);
      EXPECT_LE(s.digits, context.digits);
      // Looking up a kind creates its counter with the default of 39 digits, so the length is set
      // here before the first add.
      for(auto *counts : {&sines, &cosines, &tangents}) {
        (*counts)[r.kind].digits = context.digits;
      }
      sines[r.kind].add(&s, r.sine, "sin " + r.angle);
      cosines[r.kind].add(&c, r.cosine, "cos " + r.angle);
      tangents[r.kind].add(&t, r.tangent, "tan " + r.angle);
    }
    // The kinds are named instead of taken from the maps. A kind without lines then gets a fresh
    // counter with no cases, and check fails on it.
    for(const char *kind : {"spread", "table", "tiny"}) {
      sines[kind].check(std::string("sin ") + kind);
      cosines[kind].check(std::string("cos ") + kind);
      tangents[kind].check(std::string("tan ") + kind);
    }
    // The 1 percent allowance does not apply to the sines of tiny angles; all of them must be
    // exact.
    EXPECT_EQ(sines["tiny"].exact, sines["tiny"].cases);
  }
}

// The whole radian path (reduction, folding, signs) on the same angles, in
// the 39-digit context and in the 75-digit one the items use. Above pi/4
// the folding takes pi/2 to 75 digits minus the angle, which is exact
// enough for 39 digits but not for 75: those angles count at 39 only.
TEST(TrigonometryKernels, RadianSineCosineOnSmallAngles) {
  real_t piOn4;
  parse(&piOn4, "0.7853981633974483096156608458198757210492923498437764552437361480769541015715522", 75);
  for(const realContext_t &context : {ctxtReal39, ctxtReal75}) {
    roundingCount_t sines, cosines, tangents;
    sines.digits = cosines.digits = tangents.digits = context.digits;
    for(const smallAngleLine_t &r : smallAngleLines()) {
      real_t a, s, c, t, magnitude;
      parse(&a, r.angle, 51);
      // The fold depends on the size of the angle, so negative angles are compared with pi/4 by
      // their magnitude.
      realCopyAbs(&magnitude, &a);
      if(context.digits > 39 && realCompareGreaterThan(&magnitude, &piOn4)) {
        continue;
      }
      realContext_t ctx = context;
      Pelmo_Kavlo_Cvt2RadSinCosTan(&a, amRadian, &s, &c, &t, &ctx);
      sines.add(&s, r.sine, "sin " + r.angle);
      cosines.add(&c, r.cosine, "cos " + r.angle);
      real_t tRounded;
      // ulpDistance measures at the context's digits, so a tangent still carrying 51 digits would
      // be taken for a wrong 39-digit number.
      realPlus(&tRounded, &t, &ctx);    // the tangent keeps the kernel's digits
      tangents.add(&tRounded, r.tangent, "tan " + r.angle);
    }
    const std::string digits = std::to_string(context.digits);
    sines.check("sin, radians, " + digits + " digits");
    cosines.check("cos, radians, " + digits + " digits");
    tangents.check("tan, radians, " + digits + " digits");
  }
}

// sin x < x and cos x < 1 for a small x > 0: the directed roundings see it
// even when the difference lies far below the last digit.
TEST(TrigonometryKernels, TinyAnglesRoundTheRightWayInEveryMode) {
  struct case_t {
    const char *angle;
    enum rounding round;
    std::string sine;
    std::string cosine;
  };
  const std::string nines = std::string(38, '9');
  const std::string belowOne = "0.9" + nines;                  // 39 nines
  const std::string below30  = "9." + nines + "E-31";         // the 39-digit number below 1E-30
  const std::string below300 = "9." + nines + "E-301";
  // For 1E-30 the sine is smaller by about 1.7E-91 and the cosine lies about 5E-61 below 1.
  // Rounding down must therefore step to the next lower number, while rounding up returns 1E-30
  // and 1. For a negative angle the ceiling leads towards zero and so gives the shorter sine.
  const case_t cases[] = {
    {"1E-30", DEC_ROUND_DOWN, below30, belowOne},
    {"1E-30", DEC_ROUND_FLOOR, below30, belowOne},
    {"1E-30", DEC_ROUND_CEILING, "1E-30", "1"},
    {"1E-30", DEC_ROUND_HALF_EVEN, "1E-30", "1"},
    {"-1E-30", DEC_ROUND_CEILING, "-" + below30, "1"},
    {"-1E-30", DEC_ROUND_FLOOR, "-1E-30", belowOne},
    {"1E-300", DEC_ROUND_DOWN, below300, belowOne},
    {"1E-300", DEC_ROUND_UP, "1E-300", "1"},
  };
  for(const case_t &k : cases) {
    real_t a, s, c, expected;
    parse(&a, k.angle, 34);
    realContext_t ctx = ctxtReal39;
    // Only the copy gets the directed rounding. The kernel has to apply it to the final result
    // alone, as steps rounded one by one in this direction would drift.
    ctx.round = k.round;
    Pelmo_Kavlo_SinCosTanTaylor(&a, false, &s, &c, nullptr, &ctx);
    parse(&expected, k.sine, 75);
    EXPECT_TRUE(realCompareEqual(&s, &expected)) << "sin " << k.angle << " mode " << k.round << ": " << text(&s);
    parse(&expected, k.cosine, 75);
    EXPECT_TRUE(realCompareEqual(&c, &expected)) << "cos " << k.angle << " mode " << k.round << ": " << text(&c);
  }
}

// Zeros keep their sign in the sine and give exactly 1 in the cosine,
// whatever their exponent, in both precisions of the short route.
TEST(TrigonometryKernels, SeriesOfZeroIsExact) {
  for(const realContext_t &context : {ctxtReal39, ctxtReal75}) {
    // decNumber keeps an exponent on a zero, so 0E+37 and -0E-400 reach the series as zeros with a
    // large and a small exponent.
    for(const char *zero : {"0", "-0", "0E+37", "-0E-400"}) {
      real_t a, s, c, t;
      parse(&a, zero, 34);
      realContext_t ctx = context;
      Pelmo_Kavlo_SinCosTanTaylor(&a, false, &s, &c, &t, &ctx);
      EXPECT_TRUE(realIsZero(&s)) << zero;
      EXPECT_EQ(realIsNegative(&s), realIsNegative(&a)) << zero;
      EXPECT_TRUE(realCompareEqual(&c, const_1)) << zero << ": " << text(&c);
      EXPECT_TRUE(realIsZero(&t)) << zero;
    }
  }
}

// ---------------------------------------------------------------------------
// The arctangent of the short route (binary fixed point)
// ---------------------------------------------------------------------------

// kind, then x and atan x
const std::vector<referenceAccuracy::FixtureLine> &arctangentLines() {
  static const std::vector<referenceAccuracy::FixtureLine> lines =
      referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/trigonometry/fixedPointArctangent.txt");
  return lines;
}

TEST(TrigonometryKernels, ArctangentFixtureIsComplete) {
  std::map<std::string, int> kinds;
  for(const referenceAccuracy::FixtureLine &r : arctangentLines()) {
    kinds[r.name]++;
    // The tests below index both fields without a check of their own, so a line of another length
    // has to stop here.
    ASSERT_EQ(r.fields.size(), 2u) << r.name;
  }
  EXPECT_EQ(kinds["spread"], 300);
  EXPECT_GE(kinds["edges"], 250);
  EXPECT_GE(kinds["large"], 200);
  EXPECT_GE(kinds["huge"], 100);
  EXPECT_GE(kinds["tiny"], 100);
  EXPECT_GE(kinds["long"], 150);
}

// The arctangent in the contexts its callers use (34 digits giving a
// 39-digit result, 39, and 75): within one unit of the correctly rounded
// value at the result's digits, and but for a case next to a halfway point
// correctly rounded there and at 34 digits, across the table's edges, the
// reflection at 1, the route through 1/x and tiny arguments (which keep
// every digit). The 75-digit arguments count in the 75-digit context only.
TEST(TrigonometryKernels, ArctangentRoundsCorrectly) {
  for(int32_t digits : {34, 39, 75}) {
    std::map<std::string, roundingCount_t> counts;
    for(const referenceAccuracy::FixtureLine &r : arctangentLines()) {
      if(r.name == "long" && digits != 75) {
        continue;
      }
      real_t x, angle;
      parse(&x, r.fields[0], 75);
      realContext_t ctx = contextOf(digits);
      ASSERT_TRUE(Pelmo_Kavlo_Atan(&x, &angle, &ctx));
      // Set before add: a 34-digit context still yields 39 digits, and the distance must be
      // measured at the length of the result.
      counts[r.name].digits = digits <= 39 ? 39 : 75;
      counts[r.name].add(&angle, r.fields[1], "atan " + r.fields[0] + " at " + std::to_string(digits));
    }
    // Only kinds that occurred are visited, so a kind missing from the file would go unnoticed
    // here. ArctangentFixtureIsComplete covers that.
    for(const auto &[kind, count] : counts) {
      count.check("atan " + kind + " at " + std::to_string(digits));
    }
    EXPECT_EQ(counts["tiny"].exact, counts["tiny"].cases) << digits;
  }
}

// atan x lies below x for a tiny positive x: the directed roundings tell.
TEST(TrigonometryKernels, TinyArctangentsRoundTheRightWayInEveryMode) {
  struct case_t {
    const char *x;
    enum rounding round;
    std::string atan;
  };
  const std::string nines = std::string(38, '9');
  const std::string below30  = "9." + nines + "E-31";
  const std::string below300 = "9." + nines + "E-301";
  // The arctangent of 1E-30 is smaller than its argument by about 3.3E-91, far below the 39th
  // digit. Down and floor must still give 9.99...9E-31, while ceiling and half-even return 1E-30.
  // For -1E-30 ceiling and floor change places.
  const case_t cases[] = {
    {"1E-30", DEC_ROUND_DOWN, below30},
    {"1E-30", DEC_ROUND_FLOOR, below30},
    {"1E-30", DEC_ROUND_CEILING, "1E-30"},
    {"1E-30", DEC_ROUND_HALF_EVEN, "1E-30"},
    {"-1E-30", DEC_ROUND_CEILING, "-" + below30},
    {"-1E-30", DEC_ROUND_FLOOR, "-1E-30"},
    {"1E-300", DEC_ROUND_DOWN, below300},
    {"1E-300", DEC_ROUND_UP, "1E-300"},
  };
  for(const case_t &k : cases) {
    real_t x, angle, expected;
    parse(&x, k.x, 34);
    realContext_t ctx = ctxtReal39;
    ctx.round = k.round;
    Pelmo_Kavlo_Atan(&x, &angle, &ctx);
    parse(&expected, k.atan, 75);
    EXPECT_TRUE(realCompareEqual(&angle, &expected)) << "atan " << k.x << " mode " << k.round << ": " << text(&angle);
  }
}

}  // namespace
