// Results against reference values computed outside the calculator: a part
// of a number as text, nearness in units of the 34th digit, and equality
// that also asks for the sign of a zero.
#pragma once

#include "core/decimalLayer.h"
#include "core/registers.h"
#include "mathematics/comparisonReals.h"

#include <cstdio>
#include <string>

namespace referenceAccuracy {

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
