// Decimal working numbers as integers scaled by a power of two, for the
// kernels that sum their series in binary fixed point with GMP.
#include "mathematics/scaledIntegers.h"

#include <cstdlib>

void realToScaledInteger(const real_t *v, unsigned long bits, mpz_t out) {
  char text[REAL_STRING_LENGTH];
  realToString(v, text);
  char digits[REAL_STRING_LENGTH];
  size_t n = 0;
  long exponent = 0;
  long fraction = 0;
  bool point = false;
  const char *p = text;
  bool negative = false;
  if(*p == '-') {
    negative = true;
    p++;
  }
  for(; *p != 0 && *p != 'E'; p++) {
    if(*p == '.') {
      point = true;
    }
    else {
      digits[n++] = *p;
      if(point) {
        fraction++;
      }
    }
  }
  digits[n] = 0;
  if(*p == 'E') {
    exponent = strtol(p + 1, nullptr, 10);
  }
  exponent -= fraction;
  mpz_set_str(out, digits, 10);
  mpz_mul_2exp(out, out, bits);
  mpz_t power;
  mpz_init(power);
  if(exponent >= 0) {
    mpz_ui_pow_ui(power, 10, (unsigned long)exponent);
    mpz_mul(out, out, power);
  }
  else {
    mpz_ui_pow_ui(power, 10, (unsigned long)-exponent);
    mpz_tdiv_q(out, out, power);
  }
  mpz_clear(power);
  if(negative) {
    mpz_neg(out, out);
  }
}
