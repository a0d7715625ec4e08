#include "mathematics/gammaKernels.h"

#include "mathematics/scaledIntegers.h"

#include <cstdlib>

#include <gmp.h>

#include "constants.h"
#include "mathematics/circularFunctions.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/complexKernels.h"
#include "mathematics/logarithmKernels.h"
#include "mathematics/trigonometryKernels.h"

namespace {

const real_t *const lanczosCoefficient[30] = {
  const51_gammaC00, const51_gammaC01, const51_gammaC02, const51_gammaC03, const51_gammaC04,
  const51_gammaC05, const51_gammaC06, const51_gammaC07, const51_gammaC08, const51_gammaC09,
  const51_gammaC10, const51_gammaC11, const51_gammaC12, const51_gammaC13, const51_gammaC14,
  const51_gammaC15, const51_gammaC16, const51_gammaC17, const51_gammaC18, const51_gammaC19,
  const51_gammaC20, const51_gammaC21, const51_gammaC22, const51_gammaC23, const51_gammaC24,
  const51_gammaC25, const51_gammaC26, const51_gammaC27, const51_gammaC28, const51_gammaC29,
};

// ζ(2) .. ζ(24) for the series of ln Γ about 1 and 2.
const real_t *const zetaValue[23] = {
  const51_zeta02, const51_zeta03, const51_zeta04, const51_zeta05, const51_zeta06, const51_zeta07,
  const51_zeta08, const51_zeta09, const51_zeta10, const51_zeta11, const51_zeta12, const51_zeta13,
  const51_zeta14, const51_zeta15, const51_zeta16, const51_zeta17, const51_zeta18, const51_zeta19,
  const51_zeta20, const51_zeta21, const51_zeta22, const51_zeta23, const51_zeta24,
};

// The working context of the core: the caller's, with at least 51 digits.
realContext_t coreContext(const realContext_t *ctx) {
  return contextOfAtLeast(ctx, 51);
}

// The context with 75 digits and the caller's exponent range.
realContext_t wideContext(const realContext_t *ctx) {
  realContext_t c = *ctx;
  c.digits = 75;
  return c;
}

void roundInto(const real_t *value, real_t *res, realContext_t *ctx) {
  realPlus(res, value, ctx);
}

// ln Γ(about + e) for about 1 or 2 and |e| <= 0.01, e = eRe + i eIm (eIm
// null for a real e):
//   ln Γ(1 + e) = -γ e + sum_{k>=2} (-1)^k ζ(k) e^k / k,
//   ln Γ(2 + e) = (1 - γ) e + sum_{k>=2} (-1)^k (ζ(k) - 1) e^k / k.
// The terms fall by at least 100 each; 23 of them reach 1E-46 of the first.
void lnGammaSeriesNearOneOrTwo(const real_t *eRe, const real_t *eIm, bool aboutTwo, real_t *resRe, real_t *resIm, realContext_t *ctx) {
  realContext_t c = coreContext(ctx);
  real_t zero, sumRe, sumIm, powRe, powIm, k, coefficient;
  realZero(&zero);
  if(eIm == nullptr) {
    eIm = &zero;
  }
  realSubtract(&coefficient, aboutTwo ? const_1 : const_0, const51_egamma, &c);
  realMultiply(&sumRe, &coefficient, eRe, &c);
  realMultiply(&sumIm, &coefficient, eIm, &c);
  realCopy(&powRe, eRe);
  realCopy(&powIm, eIm);
  for(int32_t n = 2; n <= 24; n++) {
    mulComplexComplex(&powRe, &powIm, eRe, eIm, &powRe, &powIm, &c);
    if(realIsZero(&powRe) && realIsZero(&powIm)) {
      break;
    }
    if(aboutTwo) {
      realSubtract(&coefficient, zetaValue[n - 2], const_1, &c);
    }
    else {
      realCopy(&coefficient, zetaValue[n - 2]);
    }
    int32ToReal(&k, n);
    realDivide(&coefficient, &coefficient, &k, &c);
    if(n & 1) {
      realChangeSign(&coefficient);
    }
    realFMA(&sumRe, &coefficient, &powRe, &sumRe, &c);
    realFMA(&sumIm, &coefficient, &powIm, &sumIm, &c);
  }
  roundInto(&sumRe, resRe, ctx);
  if(resIm != nullptr) {
    roundInto(&sumIm, resIm, ctx);
  }
}

// Whether z = zRe + i zIm lies within 0.01 of about; e := z - about.
bool within(const real_t *zRe, const real_t *zIm, const real_t *about, real_t *eRe, realContext_t *c) {
  real_t m, limit;
  stringToReal(&limit, "0.0001", c);
  realSubtract(eRe, zRe, about, c);
  realMultiply(&m, eRe, eRe, c);
  if(zIm != nullptr) {
    realFMA(&m, zIm, zIm, &m, c);
  }
  return realCompareLessEqual(&m, &limit);
}

// sin(π x) for a finite x, from the exact remainder m = x - k of x to its
// nearest integer k: sin(π x) = (-1)^k sin(π m), |m| <= 1/2, with π to 75
// digits, so that x close to an integer keeps its digits.
void sinPiReduced(const real_t *x, real_t *res) {
  realContext_t c = ctxtReal75;
  real_t k, m, half, a;
  realToIntegralValue(x, &k, DEC_ROUND_HALF_EVEN, &c);
  realSubtract(&m, x, &k, &c);
  realMultiply(&a, &m, const75_pi, &c);
  Pelmo_Kavlo_SinCosTanTaylor_temp75(&a, false, res, nullptr, nullptr, &c);
  realMultiply(&half, &k, const_1on2, &c);
  if(!realIsAnInteger(&half)) {
    realChangeSign(res);
  }
}

// sin(π z) for a finite z = re + i im, from the exact remainder m = re - k
// of the real part to its nearest integer k: sin(π z) = (-1)^k sin(π(m +
// i im)), |m| <= 1/2. A real part of any size costs no reduction modulo 2π
// and keeps its digits.
void sinPiComplexReduced(const real_t *re, const real_t *im, real_t *resRe, real_t *resIm, realContext_t *ctx) {
  realContext_t w = wideContext(ctx);
  real_t k, m, half, aRe, aIm;
  realToIntegralValue(re, &k, DEC_ROUND_HALF_EVEN, &w);
  realSubtract(&m, re, &k, &w);
  realMultiply(&aRe, &m, const75_pi, &w);
  realMultiply(&aIm, im, const75_pi, &w);
  sinComplex(&aRe, &aIm, resRe, resIm, &w);
  realMultiply(&half, &k, const_1on2, &w);
  if(!realIsAnInteger(&half)) {
    realChangeSign(resRe);
    realChangeSign(resIm);
  }
}

// (x - 1)! for an integer 1 <= x <= 205, multiplied out with
// 75 digits and rounded once.
void multipliedOut(const real_t *x, real_t *res, realContext_t *ctx) {
  realContext_t c = wideContext(ctx);
  real_t p, t;
  realSetOne(&p);
  realSubtract(&t, x, const_1, &c);
  while(realCompareGreaterEqual(&t, const_2)) {
    realMultiply(&p, &p, &t, &c);
    realSubtract(&t, &t, const_1, &c);
  }
  roundInto(&p, res, ctx);
}

// ---- The Lanczos sum in binary fixed point ----
// The sum C0 + sum_k C_k / (t + k) lies between 2.5 and 2E13 for t > -1, so
// 200 bits after the point (about 60 decimal places) keep it to 1E-58
// absolutely; each term is one integer division (the decimal divisions
// were most of the core's time). Used for |t| < 1E20.
constexpr unsigned long sumBits = 200;


// The coefficients C_k 2^400 (k >= 1) and C0 2^200, as limbs made once.
struct FixedNumber {
  mp_limb_t limbs[10];
  mp_size_t size;   // negative for a negative value
};
FixedNumber fixedCoefficient[30];
bool fixedCoefficientsReady = false;

void prepareFixedCoefficients(void) {
  mpz_t v;
  mpz_init(v);
  for(int k = 0; k < 30; k++) {
    realToScaledInteger(lanczosCoefficient[k], k == 0 ? sumBits : 2 * sumBits, v);
    size_t count = 0;
    mpz_export(fixedCoefficient[k].limbs, &count, -1, sizeof(mp_limb_t), 0, 0, v);
    fixedCoefficient[k].size = mpz_sgn(v) < 0 ? -(mp_size_t)count : (mp_size_t)count;
  }
  mpz_clear(v);
  fixedCoefficientsReady = true;
}

// sum = C0 + sum_k C_k / (t + k) in ctx (51 digits or more).
void lanczosSumFixed(const real_t *t, real_t *sum, realContext_t *ctx) {
  if(!fixedCoefficientsReady) {
    prepareFixedCoefficients();
  }
  mpz_t tFixed, d, q, total;
  mpz_init(tFixed);
  mpz_init(d);
  mpz_init(q);
  mpz_init(total);
  realToScaledInteger(t, sumBits, tFixed);
  mpz_t coefficient;
  for(int k = 29; k >= 1; k--) {
    mpz_set_ui(d, (unsigned long)k);
    mpz_mul_2exp(d, d, sumBits);
    mpz_add(d, d, tFixed);
    mpz_tdiv_q(q, mpz_roinit_n(coefficient, fixedCoefficient[k].limbs, fixedCoefficient[k].size), d);
    mpz_add(total, total, q);
  }
  mpz_add(total, total, mpz_roinit_n(coefficient, fixedCoefficient[0].limbs, fixedCoefficient[0].size));
  // back to 60 decimal places
  mpz_ui_pow_ui(q, 10, 60);
  mpz_mul(total, total, q);
  mpz_tdiv_q_2exp(total, total, sumBits);
  char text[128];
  if(mpz_sizeinbase(total, 10) + 2 <= sizeof(text)) {
    mpz_get_str(text, 10, total);
    stringToReal(sum, text, ctx);
    sum->exponent -= 60;
  }
  else {
    realSetNaN(sum);
  }
  mpz_clear(tFixed);
  mpz_clear(d);
  mpz_clear(q);
  mpz_clear(total);
}

}  // namespace

realContext_t contextOfAtLeast(const realContext_t *ctx, int32_t digits) {
  realContext_t wide = *ctx;
  if(wide.digits < digits) {
    wide.digits = digits;
  }
  return wide;
}

void Kavlo_Calc_Gamma_LnGamma_Lanczos(const real_t *xin, real_t *res, bool calculateLnGamma, realContext_t *realContext) {
  realContext_t c = coreContext(realContext);
  real_t t, sum, d, q, a, u, b;
  realSubtract(&t, xin, const_1, &c);
  real_t limit;
  stringToReal(&limit, "1E20", &c);
  if(realCompareAbsLessThan(&t, &limit)) {
    lanczosSumFixed(&t, &sum, &c);
  }
  else {
    realZero(&sum);
    for(int k = 29; k >= 1; k--) {
      int32ToReal(&q, k);
      realAdd(&d, &t, &q, &c);
      realDivide(&q, lanczosCoefficient[k], &d, &c);
      realAdd(&sum, &sum, &q, &c);
    }
    realAdd(&sum, &sum, lanczosCoefficient[0], &c);
  }
  realAdd(&u, &t, const_gammaR, &c);
  Kavlo_Ln(&u, &b, &c);
  realAdd(&q, &t, const_1on2, &c);
  realMultiply(&b, &b, &q, &c);
  realSubtract(&b, &b, &u, &c);
  if(calculateLnGamma) {
    Kavlo_Ln(&sum, &a, &c);
    realAdd(&b, &b, &a, &c);
  }
  else {
    // Γ = sum · e^((t + 1/2) ln u - u): the sum multiplies the power
    // instead of joining the exponent through a logarithm of its own.
    realExp(&b, &b, &c);
    realMultiply(&b, &b, &sum, &c);
  }
  roundInto(&b, res, realContext);
}

void Kavlo_Gamma_LnGamma(const real_t *xin, const bool calculateLnGamma, real_t *res, realContext_t *realContext) {
  if(realIsNaN(xin) || (realIsInfinite(xin) && realIsNegative(xin))) {
    realSetNaN(res);
    return;
  }
  if(realIsInfinite(xin)) {
    realSetPlusInfinity(res);
    return;
  }
  if(realIsZero(xin)) {
    realSetNaN(res);
    return;
  }

  realContext_t c = coreContext(realContext);
  real_t g, v;
  real_t tiny;
  stringToReal(&tiny, "1E-12", &c);
  if(realCompareAbsLessThan(xin, &tiny)) {
    // Γ(x) = 1/x - γ + (γ²/2 + π²/12) x + O(x²)
    realDivide(&g, const_1, xin, &c);
    realSubtract(&g, &g, const51_egamma, &c);
    realFMA(&g, const51_gammaSmallC, xin, &g, &c);
    if(calculateLnGamma) {
      Kavlo_Ln(&g, &g, &c);
    }
    roundInto(&g, res, realContext);
    return;
  }

  if(realIsNegative(xin)) {
    if(realIsAnInteger(xin)) {
      realSetNaN(res);
      return;
    }
    realContext_t w = wideContext(realContext);
    real_t y, s;
    realSubtract(&y, const_1, xin, &w);
    sinPiReduced(xin, &s);
    Kavlo_Gamma_LnGamma(&y, calculateLnGamma, &g, &c);
    if(calculateLnGamma) {
      // ln Γ(x) = ln(π / sin πx) - ln Γ(1 - x)
      realDivide(&v, const75_pi, &s, &c);
      Kavlo_Ln(&v, &v, &c);
      realSubtract(&g, &v, &g, &c);
    }
    else {
      realMultiply(&v, &s, &g, &c);
      realDivide(&g, const75_pi, &v, &c);
    }
    roundInto(&g, res, realContext);
    return;
  }

  if(realIsAnInteger(xin) && realCompareLessEqual(xin, const_205)) {
    multipliedOut(xin, &g, &c);
    if(calculateLnGamma) {
      Kavlo_Ln(&g, &g, &c);
    }
    roundInto(&g, res, realContext);
    return;
  }

  if(calculateLnGamma) {
    real_t e;
    const bool nearOne = within(xin, nullptr, const_1, &e, &c);
    if(nearOne || within(xin, nullptr, const_2, &e, &c)) {
      lnGammaSeriesNearOneOrTwo(&e, nullptr, !nearOne, res, nullptr, realContext);
      return;
    }
  }
  Kavlo_Calc_Gamma_LnGamma_Lanczos(xin, res, calculateLnGamma, realContext);
}

void Kavlo_Gamma(const real_t *xin, real_t *res, realContext_t *realContext) {
  real_t x;
  realCopy(&x, xin);
  Kavlo_Gamma_LnGamma(&x, false, res, realContext);
}

void Kavlo_LnGamma(const real_t *xin, real_t *res, realContext_t *realContext) {
  real_t x;
  realCopy(&x, xin);
  Kavlo_Gamma_LnGamma(&x, true, res, realContext);
}

void Kavlo_Factorial(const real_t *xin, real_t *res, realContext_t *realContext) {
  real_t x;
  realAdd(&x, xin, const_1, realContext);
  Kavlo_Gamma_LnGamma(&x, false, res, realContext);
}

// ---------------------------------------------------------------------------
// Complex
// ---------------------------------------------------------------------------

void Kavlo_CalcComplexLnGamma_Lanczos(const real_t *zReal, const real_t *zImag, real_t *resReal, real_t *resImag, realContext_t *realContext) {
  realContext_t c = coreContext(realContext);
  real_t sRe, sIm, dRe, qRe, qIm, aRe, aIm, uRe, uIm, lRe, lIm, hRe, bRe, bIm;
  realZero(&sRe);
  realZero(&sIm);
  int32ToReal(&qRe, 29);
  realAdd(&dRe, zReal, &qRe, &c);
  for(int k = 29; k >= 1; k--) {
    divRealComplex(lanczosCoefficient[k], &dRe, zImag, &qRe, &qIm, &c);
    realAdd(&sRe, &sRe, &qRe, &c);
    realAdd(&sIm, &sIm, &qIm, &c);
    realSubtract(&dRe, &dRe, const_1, &c);
  }
  realAdd(&sRe, &sRe, lanczosCoefficient[0], &c);
  lnComplex(&sRe, &sIm, &aRe, &aIm, &c);
  realAdd(&uRe, zReal, const_gammaR, &c);
  realCopy(&uIm, zImag);
  lnComplex(&uRe, &uIm, &lRe, &lIm, &c);
  realAdd(&hRe, zReal, const_1on2, &c);
  mulComplexComplex(&hRe, zImag, &lRe, &lIm, &bRe, &bIm, &c);
  realSubtract(&bRe, &bRe, &uRe, &c);
  realSubtract(&bIm, &bIm, &uIm, &c);
  realAdd(&bRe, &bRe, &aRe, &c);
  realAdd(&bIm, &bIm, &aIm, &c);
  roundInto(&bRe, resReal, realContext);
  roundInto(&bIm, resImag, realContext);
}

void Kavlo_ComplexGammaLnGamma(const real_t *zReal, const real_t *zImag, const bool calculateLnGamma, real_t *resReal, real_t *resImag, realContext_t *realContext) {
  if(realIsNaN(zReal) || realIsNaN(zImag)
     || (realIsInfinite(zReal) && (realIsNegative(zReal) || realIsInfinite(zImag)))) {
    realSetNaN(resReal);
    realSetNaN(resImag);
    return;
  }
  if(realIsInfinite(zReal)) {
    realSetPlusInfinity(resReal);
    realSetZero(resImag);
    return;
  }
  if(realIsInfinite(zImag)) {
    realSetZero(resReal);
    realSetZero(resImag);
    return;
  }

  realContext_t c = coreContext(realContext);
  real_t wRe, wIm, lRe, lIm;
  if(calculateLnGamma) {
    // near the zeros of ln Γ at 1 and 2
    const bool nearOne = within(zReal, zImag, const_1, &wRe, &c);
    if(nearOne || within(zReal, zImag, const_2, &wRe, &c)) {
      lnGammaSeriesNearOneOrTwo(&wRe, zImag, !nearOne, resReal, resImag, realContext);
      return;
    }
  }
  const bool reflect = realIsNegative(zReal);
  if(reflect) {
    if(realIsZero(zImag) && realIsAnInteger(zReal)) {
      realSetNaN(resReal);
      realSetNaN(resImag);
      return;
    }
    // ln Γ(1 - z) from the core at w = -z
    realMinus(&wRe, zReal, &c);
    realMinus(&wIm, zImag, &c);
  }
  else {
    realSubtract(&wRe, zReal, const_1, &c);
    realCopy(&wIm, zImag);
  }
  Kavlo_CalcComplexLnGamma_Lanczos(&wRe, &wIm, &lRe, &lIm, &c);

  if(reflect) {
    real_t aRe, aIm, vRe, vIm;
    sinPiComplexReduced(zReal, zImag, &vRe, &vIm, &c);
    if(calculateLnGamma) {
      // ln(π / sin πz) - ln Γ(1 - z), principal logarithm
      divRealComplex(const75_pi, &vRe, &vIm, &aRe, &aIm, &c);
      lnComplex(&aRe, &aIm, &aRe, &aIm, &c);
      realSubtract(&lRe, &aRe, &lRe, &c);
      realSubtract(&lIm, &aIm, &lIm, &c);
    }
    else {
      // π / (sin πz · Γ(1 - z))
      expComplex(&lRe, &lIm, &lRe, &lIm, &c);
      mulComplexComplex(&vRe, &vIm, &lRe, &lIm, &aRe, &aIm, &c);
      divRealComplex(const75_pi, &aRe, &aIm, &lRe, &lIm, &c);
    }
  }
  else if(!calculateLnGamma) {
    expComplex(&lRe, &lIm, &lRe, &lIm, &c);
  }
  roundInto(&lRe, resReal, realContext);
  roundInto(&lIm, resImag, realContext);
}

void Kavlo_ComplexGamma(const real_t *zinReal, const real_t *zinImag, real_t *resReal, real_t *resImag, realContext_t *realContext) {
  real_t a, b;
  realCopy(&a, zinReal);
  realCopy(&b, zinImag);
  Kavlo_ComplexGammaLnGamma(&a, &b, false, resReal, resImag, realContext);
}

void Kavlo_ComplexLnGamma(const real_t *zinReal, const real_t *zinImag, real_t *resReal, real_t *resImag, realContext_t *realContext) {
  real_t a, b;
  realCopy(&a, zinReal);
  realCopy(&b, zinImag);
  Kavlo_ComplexGammaLnGamma(&a, &b, true, resReal, resImag, realContext);
}
