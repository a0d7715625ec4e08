// Results against reference values computed outside the calculator: the
// lines of a reference file, a part of a number as text, nearness in units
// of the 34th digit, and equality that also asks for the sign of a zero.
#pragma once

#include "core/decimalLayer.h"
#include "core/registers.h"
#include "mathematics/comparisonReals.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace referenceAccuracy {

// A line of a reference file: a function's name and the fields after it.
struct FixtureLine {
  std::string name;
  std::vector<std::string> fields;
};

// The lines of the reference file, without blank lines and comments.
inline std::vector<FixtureLine> fixtureFileLines(const char *path) {
  std::vector<FixtureLine> lines;
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << "fixture missing";
  std::string line;
  while(std::getline(in, line)) {
    if(line.empty() || line[0] == '#') {
      continue;
    }
    std::istringstream words(line);
    FixtureLine entry;
    words >> entry.name;
    std::string field;
    while(words >> field) {
      entry.fields.push_back(field);
    }
    lines.push_back(entry);
  }
  return lines;
}

// length := the euclidean length of the vector of the decimal texts, at 75 digits.
inline void euclideanLength(const std::vector<std::string> &elements, real_t *length) {
  realZero(length);
  for(const std::string &e : elements) {
    real_t v;
    stringToReal(&v, e.c_str(), &ctxtReal75);
    realFMA(length, &v, &v, length, &ctxtReal75);
  }
  realSquareRoot(length, length, &ctxtReal75);
}

// The rounding modes of the decimal library, each with its name for the
// messages of a failure.
struct roundingMode_t {
  enum rounding round;
  const char   *name;
};

inline const roundingMode_t roundingModes[] = {
  {DEC_ROUND_HALF_EVEN, "half even"}, {DEC_ROUND_HALF_UP, "half up"}, {DEC_ROUND_HALF_DOWN, "half down"},
  {DEC_ROUND_DOWN, "down"},           {DEC_ROUND_UP, "up"},           {DEC_ROUND_CEILING, "ceiling"},
  {DEC_ROUND_FLOOR, "floor"},
};

// base with these digits and rounding, its status cleared.
inline realContext_t contextFrom(const realContext_t &base, int32_t digits, enum rounding round) {
  realContext_t ctx = base;
  ctx.digits = digits;
  ctx.round  = round;
  ctx.status = 0;
  return ctx;
}

// A context of ctxtReal75's exponent range with these digits and rounding,
// its status cleared.
inline realContext_t contextOf(int32_t digits, enum rounding round) {
  return contextFrom(ctxtReal75, digits, round);
}

// The context of the items' results: ctxtReal34's exponent range (down
// to 1E-6143) with these digits and rounding, its status cleared.
inline realContext_t resultContext(int32_t digits, enum rounding round) {
  return contextFrom(ctxtReal34, digits, round);
}

// x as text, all of its digits.
inline std::string text(const real_t *x) {
  std::string s((size_t)x->digits + 20, '\0');
  realToString(x, s.data());
  s.resize(strlen(s.c_str()));
  return s;
}

// a = b, and with the same sign (a zero must have the sign expected).
inline bool sameNumber(const real_t *a, const real_t *b) {
  return realCompareEqual(a, b) && realIsNegative(a) == realIsNegative(b);
}

inline std::string partText(const real34_t *x) {
  char buffer[64];
  return real34ToString(x, buffer);
}

// Whether |got - expected| <= ulps units in the 34th digit of expected.
inline bool near(const real34_t *got, const std::string &expected, int ulps = 2) {
  real_t g, e, d, tolerance;
  real34ToReal(got, &g);
  stringToReal(&e, expected.c_str(), &ctxtReal75);
  realSubtract(&d, &g, &e, &ctxtReal75);
  realSetPositiveSign(&d);
  char text[32];
  snprintf(text, sizeof(text), "%dE-33", ulps);
  stringToReal(&tolerance, text, &ctxtReal75);
  realMultiply(&tolerance, &tolerance, &e, &ctxtReal75);
  realSetPositiveSign(&tolerance);
  return !realIsNaN(&d) && realCompareLessEqual(&d, &tolerance);
}

// The distance of got from reference in units of the 34th digit of the
// reference (a zero reference asks for a zero); -1 when got is NaN or
// infinite.
inline double unitsOf34thDigit(const real34_t *got, const std::string &reference) {
  real_t g, e, d, ulp;
  real34ToReal(got, &g);
  if(realIsSpecial(&g)) {
    return -1;
  }
  stringToReal(&e, reference.c_str(), &ctxtReal75);
  if(realIsZero(&e)) {
    return realIsZero(&g) ? 0 : 1e9;
  }
  realSubtract(&d, &g, &e, &ctxtReal75);
  realSetPositiveSign(&d);
  realSetOne(&ulp);
  ulp.exponent = realGetExponent(&e) + e.digits - 34;
  realDivide(&d, &d, &ulp, &ctxtReal75);
  char buffer[REAL_STRING_LENGTH];
  realToString(&d, buffer);
  return atof(buffer);
}

// Whether regist is a real equal to expected, with the same sign (a zero
// must be +0), whatever its exponent.
inline bool exactly(calcRegister_t regist, const char *expected) {
  if(getRegisterDataType(regist) != dtReal34) {
    return false;
  }
  real_t got, e;
  real34ToReal(REGISTER_REAL34_DATA(regist), &got);
  stringToReal(&e, expected, &ctxtReal75);
  return !realIsNaN(&got) && realCompareEqual(&got, &e) && realIsNegative(&got) == realIsNegative(&e);
}

}  // namespace referenceAccuracy
