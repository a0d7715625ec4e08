/*
 * Computes elliptic integrals of a real or complex amplitude, and the complete integral of the
 * third kind, by reducing them to two symmetric integrals evaluated with one duplication loop. The
 * lower layers work on complex pairs in a shared 75-digit context and hand back an outcome code
 * beside the value. The entry points for other code copy the arguments in, turn a failed outcome
 * into NaN and round once to the caller's context. The calculator items at the end read φ or n
 * from X and m from Y, call those entry points at 39 digits and write X. An imaginary part that is
 * exactly zero marks a value as real throughout, from the choice of arithmetic to the type of the
 * result register.
 */
#include "mathematics/incompleteElliptic.h"

#include "constants.h"
#include "core/adjustResult.h"
#include "core/error.h"
#include "core/glyphNames.h"
#include "core/flags.h"
#include "core/progress.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/typeNames.h"
#include "mathematics/angles.h"
#include "mathematics/circularFunctions.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/complexKernels.h"
#include "mathematics/powersAndRoots.h"
#include "mathematics/trigonometryKernels.h"

#include <cstdio>

namespace {

// The helpers below all work in this one context. Its 75 digits leave a wide margin over the 39
// the items ask for, which absorbs the cancellation in differences such as E - (E/K)·F. Rounding
// to the caller's context is left to roundTo.
realContext_t *const work = &ctxtReal75;

// A complex working value.
struct complexValue_t {
  // An exact zero in im sends squareRoot, magnitude and divide down their real branches, so a step
  // that is known to be real should store a true zero rather than a tiny residue.
  real_t re, im;
};

// A null im means a real value, which lets the public functions pass their optional imaginary
// pointers straight through.
void setComplex(complexValue_t *z, const real_t *re, const real_t *im) {
  realCopy(&z->re, re);
  if(im == nullptr) {
    realZero(&z->im);
  }
  else {
    realCopy(&z->im, im);
  }
}

void setRealValue(complexValue_t *z, const real_t *re) {
  setComplex(z, re, nullptr);
}

void setNaNs(complexValue_t *z) {
  realSetNaN(&z->re);
  realSetNaN(&z->im);
}

// True for a NaN or an infinity in either part.
bool isSpecial(const complexValue_t *z) {
  return realIsSpecial(&z->re) || realIsSpecial(&z->im);
}

bool isZero(const complexValue_t *z) {
  return realIsZero(&z->re) && realIsZero(&z->im);
}

void add(const complexValue_t *a, const complexValue_t *b, complexValue_t *res) {
  realAdd(&res->re, &a->re, &b->re, work);
  realAdd(&res->im, &a->im, &b->im, work);
}

void subtract(const complexValue_t *a, const complexValue_t *b, complexValue_t *res) {
  realSubtract(&res->re, &a->re, &b->re, work);
  realSubtract(&res->im, &a->im, &b->im, work);
}

// Several callers pass res equal to one of the operands, so mulComplexComplex has to go on
// accepting shared storage.
void multiply(const complexValue_t *a, const complexValue_t *b, complexValue_t *res) {
  mulComplexComplex(&a->re, &a->im, &b->re, &b->im, &res->re, &res->im, work);
}

void scale(const complexValue_t *a, const real_t *f, complexValue_t *res) {
  realMultiply(&res->re, &a->re, f, work);
  realMultiply(&res->im, &a->im, f, work);
}

// For a real divisor both parts are divided directly, which keeps a zero imaginary part exact. The
// divisor is copied first because res may be the same object as b, and writing res->re would
// otherwise change it before the second division.
void divide(const complexValue_t *a, const complexValue_t *b, complexValue_t *res) {
  if(realIsZero(&b->im)) {
    real_t d;
    realCopy(&d, &b->re);
    realDivide(&res->re, &a->re, &d, work);
    realDivide(&res->im, &a->im, &d, work);
  }
  else {
    divComplexComplex(&a->re, &a->im, &b->re, &b->im, &res->re, &res->im, work);
  }
}

// A negative real goes to sqrtComplex, since its root is imaginary. This is how the integrals turn
// complex when an argument such as 1 - m drops below zero.
void squareRoot(const complexValue_t *a, complexValue_t *res) {
  if(realIsZero(&a->im) && !realIsNegative(&a->re)) {
    realSquareRoot(&res->re, &a->re, work);
    realZero(&res->im);
  }
  else {
    sqrtComplex(&a->re, &a->im, &res->re, &res->im, work);
  }
}

// The real branch needs no squaring or root, and magnitude runs in each duplication step.
void magnitude(const complexValue_t *a, real_t *res) {
  if(realIsZero(&a->im)) {
    realCopyAbs(res, &a->re);
  }
  else {
    complexMagnitude(&a->re, &a->im, res, work);
  }
}

// res = a·f + b for real f.
void scaleAdd(const complexValue_t *a, const real_t *f, const complexValue_t *b, complexValue_t *res) {
  realFMA(&res->re, &a->re, f, &b->re, work);
  realFMA(&res->im, &a->im, f, &b->im, work);
}

// series := series + sum of (p_k / q_k) terms_k: the closing series' terms
// with their rational coefficients {p, q}.
void addRationalMultiples(const complexValue_t *const *terms, const int32_t (*coefficients)[2], int count, complexValue_t *series) {
  // The quotients are formed at working precision because fractions such as 1/14 or -3/44 have no
  // finite decimal form. The caller sets series to 1 beforehand, and both arrays must hold count
  // entries.
  for(int k = 0; k < count; k++) {
    real_t p, q, c;
    int32ToReal(&p, coefficients[k][0]);
    int32ToReal(&q, coefficients[k][1]);
    realDivide(&c, &p, &q, work);
    scaleAdd(terms[k], &c, series, series);
  }
}

// A null resi drops the imaginary part, as heumanLambda wants.
void roundTo(const complexValue_t *z, real_t *resr, real_t *resi, realContext_t *ctx) {
  realPlus(resr, &z->re, ctx);
  if(resi != nullptr) {
    realPlus(resi, &z->im, ctx);
  }
}

// The largest spread of x, y and z from their mean a, times 1E8: the
// duplication stops once 4^-n times this falls below |a_n|, where the
// scaled differences are below 1E-8.
void spreadBound(const complexValue_t *a, const complexValue_t *x, const complexValue_t *y, const complexValue_t *z, real_t *res) {
  // One call before the loop is enough: a step adds the same λ to the mean and to the arguments
  // and divides by 4, so a_n - x_n is exactly (a0 - x0)/4^n. Equal arguments give a spread of
  // zero.
  const complexValue_t *args[3] = {x, y, z};
  realZero(res);
  for(const complexValue_t *v : args) {
    complexValue_t d;
    real_t r;
    subtract(a, v, &d);
    magnitude(&d, &r);
    if(realCompareGreaterThan(&r, res)) {
      realCopy(res, &r);
    }
  }
  real_t f;
  realSetOne(&f);
  // With the coefficient 1 set above, exponent 8 makes f equal to 1E8.
  f.exponent = 8;
  realMultiply(res, res, &f, work);
}

// One duplication step: λ = √x√y + √y√z + √z√x, then x, y, z (and a) :=
// (· + λ)/4. sz keeps √z for RD.
void duplicate(complexValue_t *x, complexValue_t *y, complexValue_t *z, complexValue_t *a, complexValue_t *sz) {
  // The three roots and λ must be complete before the loop at the end overwrites x, y, z. On
  // return sz holds the root of the old z, while z is already the new one; the RD sum needs
  // exactly this pair.
  complexValue_t sx, sy, lambda, t;
  squareRoot(x, &sx);
  squareRoot(y, &sy);
  squareRoot(z, sz);
  multiply(&sx, &sy, &lambda);
  multiply(&sy, sz, &t);
  add(&lambda, &t, &lambda);
  multiply(sz, &sx, &t);
  add(&lambda, &t, &lambda);
  // The mean gets the same update as the arguments, which keeps it their weighted mean for the RF
  // weights (1, 1, 1) as well as the RD weights (1, 1, 3), without summing them again.
  complexValue_t *values[4] = {x, y, z, a};
  for(complexValue_t *v : values) {
    add(v, &lambda, v);
    scale(v, const_1on4, v);
  }
}

// The duplication of RF (rd false) or RD (rd true) at 75 digits: res as
// the integral. Answers the outcome.
carlsonOutcome_t carlsonKernel(const complexValue_t *x0, const complexValue_t *y0, const complexValue_t *z0, bool rd, complexValue_t *res,
                               int32_t maxSteps = carlsonMaxSteps) {
  // A NaN or infinite argument is answered with NaN but still counts as carlsonDone; the other
  // outcomes are kept for a loop that was cut short.
  if(isSpecial(x0) || isSpecial(y0) || isSpecial(z0)) {
    setNaNs(res);
    return carlsonDone;
  }
  const int zeros = (isZero(x0) ? 1 : 0) + (isZero(y0) ? 1 : 0) + (isZero(z0) ? 1 : 0);
  // The integrals diverge here: RF when two arguments vanish, RD when z vanishes or x and y both
  // do. Callers rely on the infinity, for it is how K(1) = RF(0, 0, 1) comes out as infinite.
  if((!rd && zeros >= 2) || (rd && (isZero(z0) || (isZero(x0) && isZero(y0))))) {
    realSetPlusInfinity(&res->re);
    realZero(&res->im);
    return carlsonDone;
  }
  complexValue_t x, y, z, a, a0, sum, sz;
  // The loop works on copies because x0 and y0 are read again after it to form X and Y.
  setComplex(&x, &x0->re, &x0->im);
  setComplex(&y, &y0->re, &y0->im);
  setComplex(&z, &z0->re, &z0->im);
  real_t divisor, pow4, bound, size;
  // a0 = (x + y + z)/3 for RF, (x + y + 3z)/5 for RD
  add(&x, &y, &a0);
  if(rd) {
    scaleAdd(&z, const_3, &a0, &a0);
    int32ToReal(&divisor, 5);
  }
  else {
    add(&a0, &z, &a0);
    int32ToReal(&divisor, 3);
  }
  // The weighted sum becomes the mean only here; a0 then stays fixed while a follows the steps.
  realDivide(&a0.re, &a0.re, &divisor, work);
  realDivide(&a0.im, &a0.im, &divisor, work);
  setComplex(&a, &a0.re, &a0.im);
  spreadBound(&a0, &x, &y, &z, &bound);
  realZero(&sum.re);
  realZero(&sum.im);
  realCopy(&pow4, const_1);
  progressPollStart();
  int32_t loop = 0;
  for(int32_t step = 0; ; step++) {
    real_t scaled;
    magnitude(&a, &size);
    realMultiply(&scaled, &pow4, &bound, work);
    // For RF(0, 1, 1), a0 = 2/3 and the bound is 6.67E7. As a_n tends to (2/π)² = 0.405, the test
    // fails at n = 13 (0.99) and holds at n = 14 (0.25), so 14 steps are made. The comparison is
    // strict, so a mean of zero does not end the loop.
    if(realCompareLessThan(&scaled, &size)) {
      break;
    }
    // The limit is tested after the convergence test, so exactly maxSteps duplications may run and
    // the last one still gets its chance to succeed.
    if(step == maxSteps) {
      setNaNs(res);
      return carlsonNoConvergence;
    }
    // EXIT is polled once for each duplication. The separate outcome lets the items report an
    // abort instead of storing NaN.
    if(monitorExit(&loop, "Iter: ")) {
      setNaNs(res);
      return carlsonAborted;
    }
    complexValue_t zBefore;
    setComplex(&zBefore, &z.re, &z.im);
    duplicate(&x, &y, &z, &a, &sz);
    if(rd) {
      // sum += 4^-n / (√z (z + λ)), z + λ = 4·z_(n+1)
      complexValue_t d, q, one;
      // z is already the new value here, so 4·z gives back the old z + λ without having kept λ.
      // pow4 still holds 4^-n for the old n, which is why it is reduced only after this block.
      scale(&z, const_4, &d);
      multiply(&d, &sz, &d);
      realCopy(&one.re, &pow4);
      realZero(&one.im);
      divide(&one, &d, &q);
      add(&sum, &q, &sum);
    }
    realMultiply(&pow4, &pow4, const_1on4, work);
  }
  // X = (a0 - x0)·4^-n / a_n, Y likewise, Z from X + Y (+ 3Z) = 0
  complexValue_t bigX, bigY, bigZ, t, u, e2, e3, series;
  complexValue_t factor;
  // pow4 now equals 4^-n for the n steps made. Scaling the original differences by it avoids the
  // digits lost in subtracting the nearly equal a_n and x_n.
  realCopy(&factor.re, &pow4);
  realZero(&factor.im);
  divide(&factor, &a, &factor);
  subtract(&a0, x0, &bigX);
  multiply(&bigX, &factor, &bigX);
  subtract(&a0, y0, &bigY);
  multiply(&bigY, &factor, &bigY);
  add(&bigX, &bigY, &bigZ);
  // bigZ holds -(X + Y) from here on, which is Z itself for RF; the RD part divides it by 3
  // further down.
  realChangeSign(&bigZ.re);
  realChangeSign(&bigZ.im);
  complexValue_t xy, zz;
  multiply(&bigX, &bigY, &xy);
  real_t c;
  if(!rd) {
    // RF = (1 - E2/10 + E3/14 + E2²/24 - 3 E2 E3/44) / √a
    multiply(&bigZ, &bigZ, &zz);
    subtract(&xy, &zz, &e2);
    multiply(&xy, &bigZ, &e3);
    realCopy(&series.re, const_1);
    realZero(&series.im);
    // The terms reach fifth degree in X, Y, Z. With these below about 1E-8, what is left out is of
    // order 1E-48, beyond the 39 digits of the items. Loosening the stopping factor or dropping a
    // term gives up that margin.
    const int32_t coefficients[4][2] = {{-1, 10}, {1, 14}, {1, 24}, {-3, 44}};
    // The two null entries are filled in below once the products exist; the order must match the
    // coefficients.
    const complexValue_t *terms[4] = {&e2, &e3, nullptr, nullptr};
    complexValue_t e22, e23;
    multiply(&e2, &e2, &e22);
    multiply(&e2, &e3, &e23);
    terms[2] = &e22;
    terms[3] = &e23;
    addRationalMultiples(terms, coefficients, 4, &series);
    squareRoot(&a, &t);
    divide(&series, &t, res);
    return carlsonDone;
  }
  // RD: Z = -(X + Y)/3; E2 = XY - 6Z², E3 = (3XY - 8Z²)Z, E4 = 3(XY - Z²)Z²,
  // E5 = XYZ³; RD = 4^-n a^(-3/2) (1 - 3E2/14 + E3/6 + 9E2²/88 - 3E4/22
  // - 9E2E3/52 + 3E5/26) + 3·sum
  realDivide(&bigZ.re, &bigZ.re, const_3, work);
  realDivide(&bigZ.im, &bigZ.im, const_3, work);
  multiply(&bigZ, &bigZ, &zz);
  complexValue_t e4, e5, e22, e23, z3;
  int32ToReal(&c, -6);
  scaleAdd(&zz, &c, &xy, &e2);
  int32ToReal(&c, -8);
  scale(&xy, const_3, &t);
  scaleAdd(&zz, &c, &t, &t);
  multiply(&t, &bigZ, &e3);
  subtract(&xy, &zz, &t);
  multiply(&t, &zz, &t);
  scale(&t, const_3, &e4);
  multiply(&zz, &bigZ, &z3);
  multiply(&xy, &z3, &e5);
  multiply(&e2, &e2, &e22);
  multiply(&e2, &e3, &e23);
  // Each pair belongs to the term at the same place in the next array, where e4 stands before e23.
  const int32_t coefficients[6][2] = {{-3, 14}, {1, 6}, {9, 88}, {-3, 22}, {-9, 52}, {3, 26}};
  const complexValue_t *terms[6] = {&e2, &e3, &e22, &e4, &e23, &e5};
  realCopy(&series.re, const_1);
  realZero(&series.im);
  addRationalMultiples(terms, coefficients, 6, &series);
  // a^(-3/2) = 1/(a √a)
  squareRoot(&a, &t);
  multiply(&t, &a, &t);
  divide(&series, &t, &u);
  // Only the series part carries the factor 4^-n; the terms in sum were weighted when they were
  // added.
  scale(&u, &pow4, &u);
  scaleAdd(&sum, const_3, &u, res);
  return carlsonDone;
}

// K(m) = RF(0, 1 - m, 1) and E(m) = K - (m/3) RD(0, 1 - m, 1), complex
// above m = 1; e may be null.
carlsonOutcome_t completeKE(const real_t *m, complexValue_t *k, complexValue_t *e) {
  // Below m = 1 the arguments are not negative and the results are real. For m > 1 the argument 1
  // - m is negative, and its root makes K and E complex.
  complexValue_t zero, m1, one, rd;
  realZero(&zero.re);
  realZero(&zero.im);
  realSubtract(&m1.re, const_1, m, work);
  realZero(&m1.im);
  setRealValue(&one, const_1);
  carlsonOutcome_t outcome = carlsonKernel(&zero, &m1, &one, false, k);
  // With e null the second, equally long duplication for RD is skipped.
  if(outcome != carlsonDone || e == nullptr) {
    return outcome;
  }
  if(realIsZero(m)) {
    setComplex(e, &k->re, &k->im);
    return carlsonDone;
  }
  // K and RD(0, 0, 1) are both infinite at m = 1, so the general formula would subtract
  // infinities; E(1) is 1. k keeps its infinity.
  if(realCompareEqual(m, const_1)) {
    setRealValue(e, const_1);
    return carlsonDone;
  }
  outcome = carlsonKernel(&zero, &m1, &one, true, &rd);
  if(outcome != carlsonDone) {
    setNaNs(e);
    return outcome;
  }
  real_t f;
  realDivide(&f, m, const_3, work);
  realChangeSign(&f);
  scaleAdd(&rd, &f, k, e);
  return carlsonDone;
}

// The pieces of an amplitude: φ = z + dπ with |Re z| <= π/2, s = sin z,
// c = cos z, and RF(c², 1 - m s², 1) (and RD of the same when rd is not
// null).
struct amplitude_t {
  // rd is filled only when reduceAmplitude is asked for it; otherwise it must not be read.
  complexValue_t z, s, c, rf, rd;
  // The whole number of half-turns removed from Re φ, possibly negative.
  real_t d;
};

// Gives F and Z a reduced angle to work on. For φ = 5, 5/π = 1.59 rounds to d = 2 and z = 5 - 2π =
// -1.283; the removed part is added back later as 2d = 4 complete integrals. The sine and cosine
// are those of z, not φ, so an odd d needs no change of sign.
carlsonOutcome_t reduceAmplitude(const complexValue_t *phi, const real_t *m, bool withRd, amplitude_t *a) {
  real_t pi;
  realAdd(&pi, const75_piOn2, const75_piOn2, work);
  realDivide(&a->d, &phi->re, &pi, work);
  realToIntegralValue(&a->d, &a->d, DEC_ROUND_HALF_EVEN, work);
  setComplex(&a->z, &phi->re, &phi->im);
  // With d = 0 the amplitude keeps its digits untouched.
  if(!realIsZero(&a->d)) {
    real_t t;
    realMultiply(&t, &a->d, &pi, work);
    realSubtract(&a->z.re, &phi->re, &t, work);
  }
  if(realIsZero(&a->z.im)) {
    Pelmo_Kavlo_Cvt2RadSinCosTan(&a->z.re, amRadian, &a->s.re, &a->c.re, nullptr, work);
    realZero(&a->s.im);
    realZero(&a->c.im);
  }
  else {
    sinComplex(&a->z.re, &a->z.im, &a->s.re, &a->s.im, work);
    cosComplex(&a->z.re, &a->z.im, &a->c.re, &a->c.im, work);
  }
  complexValue_t x, y, one, s2;
  multiply(&a->c, &a->c, &x);
  multiply(&a->s, &a->s, &s2);
  real_t minusM;
  realMinus(&minusM, m, work);
  setRealValue(&one, const_1);
  // y = 1 - m·s². A real φ can make it negative when m > 1: φ = 1 and m = 2 give 1 - 1.416 =
  // -0.416, and the integrals become complex.
  scaleAdd(&s2, &minusM, &one, &y);
  // Exact zeros keep the duplication on its real branches for a real amplitude.
  if(realIsZero(&a->z.im)) {
    realZero(&x.im);
    realZero(&y.im);
  }
  carlsonOutcome_t outcome = carlsonKernel(&x, &y, &one, false, &a->rf);
  if(outcome == carlsonDone && withRd) {
    outcome = carlsonKernel(&x, &y, &one, true, &a->rd);
  }
  return outcome;
}

bool isSpecialInput(const real_t *phir, const real_t *phii, const real_t *m) {
  return realIsSpecial(phir) || (phii != nullptr && realIsSpecial(phii)) || realIsSpecial(m);
}

// F (secondKind false) or E of the amplitude φ, at 75 digits.
carlsonOutcome_t incompleteIntegral(const complexValue_t *phi, const real_t *m, bool secondKind, complexValue_t *res) {
  // At m = 0 the integrand is 1, so F and E both equal φ; φ = 0 gives 0 by the same copy.
  if(realIsZero(m) || isZero(phi)) {
    setComplex(res, &phi->re, &phi->im);
    return carlsonDone;
  }
  amplitude_t a;
  // secondKind doubles as the request for RD, which only E needs.
  carlsonOutcome_t outcome = reduceAmplitude(phi, m, secondKind, &a);
  if(outcome != carlsonDone) {
    setNaNs(res);
    return outcome;
  }
  // F = s RF, E = F - (m/3) s³ RD
  multiply(&a.s, &a.rf, res);
  if(secondKind) {
    complexValue_t s3;
    real_t f;
    multiply(&a.s, &a.s, &s3);
    multiply(&s3, &a.s, &s3);
    multiply(&s3, &a.rd, &s3);
    realDivide(&f, m, const_3, work);
    realChangeSign(&f);
    scaleAdd(&s3, &f, res, res);
  }
  if(!realIsZero(&a.d)) {
    // the whole half-periods: 2d·K(m) or 2d·E(m)
    complexValue_t k, e;
    // K(1) is infinite, so F past the first half-period takes the sign of d. E stays finite there:
    // for φ = 5 it is sin(-1.283) + 4·1, about 3.041.
    if(realCompareEqual(m, const_1) && !secondKind) {
      realSetPlusInfinity(&res->re);
      if(realIsNegative(&a.d)) {
        realSetMinusInfinity(&res->re);
      }
      realZero(&res->im);
      return carlsonDone;
    }
    outcome = completeKE(m, &k, secondKind ? &e : nullptr);
    if(outcome != carlsonDone) {
      setNaNs(res);
      return outcome;
    }
    real_t twoD;
    realAdd(&twoD, &a.d, &a.d, work);
    scaleAdd(secondKind ? &e : &k, &twoD, res, res);
  }
  return carlsonDone;
}

// Z(φ|m) at 75 digits: E(z) - (E/K)·F(z) on the reduced amplitude, the
// factor m taken out so that small m keep their digits:
// Z = (m/3)·s·(RF·RD(0, 1 - m, 1)/K - s²·RD).
carlsonOutcome_t zetaKernel(const complexValue_t *phi, const real_t *m, complexValue_t *res) {
  // Both cases give exactly zero: for m = 0, F and E are equal and E/K is 1.
  if(realIsZero(m) || isZero(phi)) {
    realZero(&res->re);
    realZero(&res->im);
    return carlsonDone;
  }
  // d is not used in this function. Whole half-periods contribute 2d·E - (E/K)·2d·K = 0, so Z
  // depends on the reduced amplitude alone.
  amplitude_t a;
  carlsonOutcome_t outcome;
  // The general formula would divide an infinite RD by an infinite K here and give NaN.
  if(realCompareEqual(m, const_1)) {
    // K infinite: Z is E of the reduced amplitude, sin z
    outcome = reduceAmplitude(phi, m, false, &a);
    setComplex(res, &a.s.re, &a.s.im);
    return outcome;
  }
  // The factored form comes from E/K = 1 - (m/3)·RD(0, 1 - m, 1)/K put into E(z) - (E/K)·F(z): the
  // two copies of F cancel on paper instead of in the digits.
  outcome = reduceAmplitude(phi, m, true, &a);
  complexValue_t zero, m1, one, k, rdc, t, s2;
  if(outcome == carlsonDone) {
    realZero(&zero.re);
    realZero(&zero.im);
    realSubtract(&m1.re, const_1, m, work);
    realZero(&m1.im);
    setRealValue(&one, const_1);
    outcome = carlsonKernel(&zero, &m1, &one, false, &k);
  }
  if(outcome == carlsonDone) {
    outcome = carlsonKernel(&zero, &m1, &one, true, &rdc);
  }
  if(outcome != carlsonDone) {
    setNaNs(res);
    return outcome;
  }
  // k and rdc are set only when the calls above succeeded, so these lines must stay below the
  // outcome test.
  multiply(&a.rf, &rdc, &t);
  divide(&t, &k, &t);
  multiply(&a.s, &a.s, &s2);
  multiply(&s2, &a.rd, &s2);
  subtract(&t, &s2, &t);
  multiply(&t, &a.s, &t);
  real_t f;
  realDivide(&f, m, const_3, work);
  scale(&t, &f, res);
  return carlsonDone;
}

// Λ₀(φ|m) = F(φ|m1)/K(m1) + K(m)·Z(φ|m1)/(π/2), m1 = 1 - m, at 75 digits.
carlsonOutcome_t lambdaKernel(const real_t *phi, const real_t *m, real_t *res) {
  // Only real parts are read below. The formula therefore supposes 0 <= m <= 1 and a real φ, where
  // K(m), K(m1) and Z are real.
  complexValue_t p, f, z, k, k1;
  real_t m1;
  setRealValue(&p, phi);
  realSubtract(&m1, const_1, m, work);
  carlsonOutcome_t outcome = incompleteIntegral(&p, &m1, false, &f);
  if(outcome == carlsonDone) {
    outcome = zetaKernel(&p, &m1, &z);
  }
  if(outcome == carlsonDone) {
    outcome = completeKE(m, &k, nullptr);
  }
  if(outcome == carlsonDone) {
    outcome = completeKE(&m1, &k1, nullptr);
  }
  if(outcome != carlsonDone) {
    realSetNaN(res);
    return outcome;
  }
  real_t a, b;
  // At m = 0, m1 is 1 and F itself may be infinite as well, so the quotient is set to 0 rather
  // than formed.
  if(realIsInfinite(&k1.re)) {
    realZero(&a);  // m = 0: Λ₀ = (2/π)·K(0)·Z(φ|1) = sin φ
  }
  else {
    realDivide(&a, &f.re, &k1.re, work);
  }
  // This must come before the product below, which would be infinity times zero.
  if(realIsInfinite(&k.re)) {
    // m = 1: Z(φ|0) = 0, Λ₀ = F(φ|0)/K(0) = φ/(π/2)
    realCopy(res, &a);
    return carlsonDone;
  }
  realMultiply(&b, &k.re, &z.re, work);
  realDivide(&b, &b, const75_piOn2, work);
  realAdd(res, &a, &b, work);
  return carlsonDone;
}

// Π(n|m) for 0 <= m < 1 at 75 digits (complex above n = 1).
carlsonOutcome_t piKernel(const real_t *n, const real_t *m, complexValue_t *res);

// Π for 0 < n < m: K + K·δ·Z(β|m), sin²β = n/m, δ = √(n/((1 - n)(m - n))).
// Π for m < n < 1: K + (π/2)·δ·(1 - Λ₀(ε|m)), sin²ε = (1 - n)/(1 - m),
// δ = √(n/((1 - n)(n - m))).
carlsonOutcome_t piBelowOne(const real_t *n, const real_t *m, real_t *res) {
  // Needs 0 < n < 1, 0 < m < 1 and n different from m; otherwise a division below meets zero or a
  // root meets a negative number. piKernel sorts out the other cases first.
  complexValue_t k;
  carlsonOutcome_t outcome = completeKE(m, &k, nullptr);
  if(outcome != carlsonDone) {
    realSetNaN(res);
    return outcome;
  }
  real_t oneMinusN, diff, delta, angle, t;
  realSubtract(&oneMinusN, const_1, n, work);
  realSubtract(&diff, m, n, work);
  // The sign of m - n picks the formula; diff then becomes |m - n|, so one expression for δ serves
  // both.
  const bool belowM = realIsPositive(&diff);
  if(!belowM) {
    realChangeSign(&diff);
  }
  realMultiply(&delta, &oneMinusN, &diff, work);
  realDivide(&delta, n, &delta, work);
  realSquareRoot(&delta, &delta, work);
  if(belowM) {
    // For n = 0.25 and m = 0.5, t = 0.5 gives β = π/4 and δ = √(0.25/(0.75·0.25)) = 1.1547.
    realDivide(&t, n, m, work);
  }
  else {
    real_t oneMinusM;
    realSubtract(&oneMinusM, const_1, m, work);
    // For n = 0.75 and m = 0.5, t = 0.25/0.5 gives ε = π/4 and δ = √(0.75/(0.25·0.25)) = 3.4641.
    realDivide(&t, &oneMinusN, &oneMinusM, work);
  }
  realSquareRoot(&t, &t, work);
  Pelmo_Kavlo_Asin(&t, &angle, work);
  if(belowM) {
    complexValue_t beta, z;
    setRealValue(&beta, &angle);
    outcome = zetaKernel(&beta, m, &z);
    realMultiply(&t, &k.re, &z.re, work);
    realFMA(res, &t, &delta, &k.re, work);
  }
  else {
    real_t lambda;
    outcome = lambdaKernel(&angle, m, &lambda);
    realSubtract(&t, const_1, &lambda, work);
    realMultiply(&t, &t, &delta, work);
    realFMA(res, &t, const75_piOn2, &k.re, work);
  }
  return outcome;
}

// The tests run from special to general and their order matters: n = 0, n = 1 and n = m would each
// bring a zero divisor or a degenerate angle to the formulas further down, and m = 0 must be gone
// before piBelowOne divides by m.
carlsonOutcome_t piKernel(const real_t *n, const real_t *m, complexValue_t *res) {
  // Several branches store only the real part and depend on this zero.
  realZero(&res->im);
  if(realIsZero(n)) {
    return completeKE(m, res, nullptr);
  }
  if(realCompareEqual(n, const_1)) {
    realSetPlusInfinity(&res->re);
    return carlsonDone;
  }
  if(realCompareEqual(n, m)) {
    // Π(m|m) = E(m)/(1 - m)
    complexValue_t k, e;
    real_t m1;
    const carlsonOutcome_t outcome = completeKE(m, &k, &e);
    realSubtract(&m1, const_1, m, work);
    realDivide(&res->re, &e.re, &m1, work);
    return outcome;
  }
  if(realIsZero(m)) {
    // π/(2√(1 - n)), or -i·π/(2√(n - 1)) above 1
    real_t t;
    realSubtract(&t, const_1, n, work);
    const bool above = realIsNegative(&t);
    realCopyAbs(&t, &t);
    realSquareRoot(&t, &t, work);
    realDivide(&t, const75_piOn2, &t, work);
    // Above n = 1 the value is purely imaginary: n = 2 gives -i·π/2.
    if(above) {
      realZero(&res->re);
      realMinus(&res->im, &t, work);
    }
    else {
      realCopy(&res->re, &t);
    }
    return carlsonDone;
  }
  if(realCompareGreaterThan(n, const_1)) {
    // K - Π(m/n|m) - i·(π/2)·√(n/((n - 1)(n - m)))
    complexValue_t k, inner;
    real_t q, t, u;
    carlsonOutcome_t outcome = completeKE(m, &k, nullptr);
    realDivide(&q, m, n, work);
    if(outcome == carlsonDone) {
      // The recursion goes one level deep, since m/n is below 1 when n > 1. For n = 2 and m = 0.5
      // it evaluates Π(0.25|0.5), and the imaginary part is -(π/2)·√(2/1.5) = -1.8138.
      outcome = piKernel(&q, m, &inner);
    }
    if(outcome != carlsonDone) {
      setNaNs(res);
      return outcome;
    }
    realSubtract(&res->re, &k.re, &inner.re, work);
    realSubtract(&t, n, const_1, work);
    realSubtract(&u, n, m, work);
    realMultiply(&t, &t, &u, work);
    realDivide(&t, n, &t, work);
    realSquareRoot(&t, &t, work);
    realMultiply(&t, &t, const75_piOn2, work);
    realMinus(&res->im, &t, work);
    return carlsonDone;
  }
  if(realIsNegative(n)) {
    // N = (m - n)/(1 - n) lies in (m, 1):
    // Π(n|m) = m/(m - n)·K - n(1 - m)/((m - n)(1 - n))·Π(N|m)
    complexValue_t k;
    real_t mn, on, bigN, inner, a, b, t;
    carlsonOutcome_t outcome = completeKE(m, &k, nullptr);
    realSubtract(&mn, m, n, work);
    realSubtract(&on, const_1, n, work);
    realDivide(&bigN, &mn, &on, work);
    if(outcome == carlsonDone) {
      // For n = -1 and m = 0.5, N = 1.5/2 = 0.75 and the result is K/3 + Π(0.75|0.5)/6. As n is
      // negative, b is negative too, so the subtraction at the end adds two positive terms and
      // loses no digits.
      outcome = piBelowOne(&bigN, m, &inner);
    }
    if(outcome != carlsonDone) {
      setNaNs(res);
      return outcome;
    }
    realDivide(&a, m, &mn, work);
    realMultiply(&a, &a, &k.re, work);
    realSubtract(&t, const_1, m, work);
    realMultiply(&b, n, &t, work);
    realMultiply(&t, &mn, &on, work);
    realDivide(&b, &b, &t, work);
    realMultiply(&b, &b, &inner, work);
    realSubtract(&res->re, &a, &b, work);
    return carlsonDone;
  }
  const carlsonOutcome_t outcome = piBelowOne(n, m, &res->re);
  if(outcome != carlsonDone) {
    setNaNs(res);
  }
  return outcome;
}

// The shared exit of the public functions: a failed outcome replaces whatever the kernel left in v
// by NaN, and a finished one is rounded once. Infinities pass through as results.
carlsonOutcome_t finish(carlsonOutcome_t outcome, const complexValue_t *v, real_t *resr, real_t *resi, realContext_t *ctx) {
  if(outcome != carlsonDone) {
    realSetNaN(resr);
    if(resi != nullptr) {
      realSetNaN(resi);
    }
    return outcome;
  }
  roundTo(v, resr, resi, ctx);
  return carlsonDone;
}

}  // namespace

// A null imaginary pointer stands for a real argument, and resi may be null too. When maxSteps
// duplications do not suffice, the result is NaN with carlsonNoConvergence.
carlsonOutcome_t carlsonRF(const real_t *xr, const real_t *xi, const real_t *yr, const real_t *yi, const real_t *zr, const real_t *zi,
                           real_t *resr, real_t *resi, realContext_t *realContext, int32_t maxSteps) {
  complexValue_t x, y, z, r;
  setComplex(&x, xr, xi);
  setComplex(&y, yr, yi);
  setComplex(&z, zr, zi);
  return finish(carlsonKernel(&x, &y, &z, false, &r, maxSteps), &r, resr, resi, realContext);
}

carlsonOutcome_t carlsonRD(const real_t *xr, const real_t *xi, const real_t *yr, const real_t *yi, const real_t *zr, const real_t *zi,
                           real_t *resr, real_t *resi, realContext_t *realContext, int32_t maxSteps) {
  complexValue_t x, y, z, r;
  setComplex(&x, xr, xi);
  setComplex(&y, yr, yi);
  setComplex(&z, zr, zi);
  return finish(carlsonKernel(&x, &y, &z, true, &r, maxSteps), &r, resr, resi, realContext);
}

// The three functions of an amplitude: NaN for a special input, else the
// kernel on the complex amplitude, rounded to the caller's context.
template<typename kernel_t>
static carlsonOutcome_t onAmplitude(const real_t *phir, const real_t *phii, const real_t *m, real_t *resr, real_t *resi, realContext_t *realContext, kernel_t kernel) {
  complexValue_t phi, r;
  setComplex(&phi, phir, phii);
  // Special inputs stop here because the kernels reduce and compare φ and m without testing them
  // first. The NaN is reported as carlsonDone, so it is a value and not a failure.
  if(isSpecialInput(phir, phii, m)) {
    setNaNs(&r);
    return finish(carlsonDone, &r, resr, resi, realContext);
  }
  return finish(kernel(&phi, &r), &r, resr, resi, realContext);
}

carlsonOutcome_t ellipticF(const real_t *phir, const real_t *phii, const real_t *m, real_t *resr, real_t *resi, realContext_t *realContext) {
  return onAmplitude(phir, phii, m, resr, resi, realContext, [m](const complexValue_t *phi, complexValue_t *r) { return incompleteIntegral(phi, m, false, r); });
}

carlsonOutcome_t ellipticEphi(const real_t *phir, const real_t *phii, const real_t *m, real_t *resr, real_t *resi, realContext_t *realContext) {
  return onAmplitude(phir, phii, m, resr, resi, realContext, [m](const complexValue_t *phi, complexValue_t *r) { return incompleteIntegral(phi, m, true, r); });
}

carlsonOutcome_t jacobiZeta(const real_t *phir, const real_t *phii, const real_t *m, real_t *resr, real_t *resi, realContext_t *realContext) {
  return onAmplitude(phir, phii, m, resr, resi, realContext, [m](const complexValue_t *phi, complexValue_t *r) { return zetaKernel(phi, m, r); });
}

// Supposes 0 <= m <= 1, as lambdaKernel keeps real parts only.
carlsonOutcome_t heumanLambda(const real_t *phi, const real_t *m, real_t *res, realContext_t *realContext) {
  complexValue_t r;
  if(isSpecialInput(phi, nullptr, m)) {
    setNaNs(&r);
    return finish(carlsonDone, &r, res, nullptr, realContext);
  }
  const carlsonOutcome_t outcome = lambdaKernel(phi, m, &r.re);
  realZero(&r.im);
  return finish(outcome, &r, res, nullptr, realContext);
}

// NaN and infinities are turned away here, but the range of m is not tested: 0 <= m < 1 is the
// caller's duty, which piItem meets before calling.
carlsonOutcome_t ellipticPi(const real_t *n, const real_t *m, real_t *resr, real_t *resi, realContext_t *realContext) {
  complexValue_t r;
  if(isSpecialInput(n, nullptr, m)) {
    setNaNs(&r);
    return finish(carlsonDone, &r, resr, resi, realContext);
  }
  return finish(piKernel(n, m, &r), &r, resr, resi, realContext);
}

namespace {

// The values index the two string tables in incompleteItem, so the order here and there must
// agree.
enum incompleteWhich_t : uint8_t { whichF, whichE, whichZeta };

void aborted(void) {
  displayCalcErrorMessage(ERROR_SOLVER_ABORT, REGISTER_Z, REGISTER_X);
}

// The result of a real operand is real when its imaginary part is an exact
// zero; a complex one needs flag I.
bool writeResult(const real_t *re, const real_t *im, bool realInput, const char *function, const char *what) {
  // Two NaNs from a real operand count as a real result. Otherwise a nonzero imaginary part needs
  // FLAG_CPXRES, and without it X is left unwritten and false tells the caller to skip
  // adjustResult.
  if(!realInput || !(realIsZero(im) || (realIsNaN(re) && realIsNaN(im)))) {
    if(realInput && !getSystemFlag(FLAG_CPXRES)) {
      displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
      char detail[64];
      snprintf(detail, sizeof(detail), "%s cannot return complex result without CPXRES set", what);
      moreInfoOnError(function, detail, nullptr, nullptr);
      return false;
    }
    convertComplexToResultRegister(re, im, REGISTER_X);
  }
  else {
    convertRealToResultRegister(re, REGISTER_X, amNone);
  }
  return true;
}

// Runs F, E and Z alike: read φ from X and m from Y, save last X, compute, write X. Operands are
// read before saveLastX, so a register of an unsuitable type ends the item with nothing saved.
void incompleteItem(incompleteWhich_t which) {
  static const char *const functions[3] = {"In function fnEllipticFphi:", "In function fnEllipticEphi:", "In function fnJacobiZeta:"};
  static const char *const names[3] = {"F(" STD_phi "|m)", "E(" STD_phi "|m)", STD_ZETA "(" STD_phi "|m)"};
  real_t phir, phii, m;
  bool realInput = true;
  if(getRegisterDataType(REGISTER_X) == dtComplex34) {
    uint8_t isComplex = 0;
    if(!getRegisterAsComplexOrReal(REGISTER_X, &phir, &phii, &isComplex)) {
      return;
    }
    realInput = false;
  }
  else {
    uint32_t mode = amNone;
    if(!getRegisterAsRealAngle(REGISTER_X, &phir, &mode, false)) {
      return;
    }
    // A real X is converted from its angular mode to radians, which the kernels expect. The
    // complex branch makes no such conversion.
    convertAngleFromTo(&phir, mode, amRadian, &ctxtReal75);
    realZero(&phii);
  }
  if(!getRegisterAsReal(REGISTER_Y, &m) || !saveLastX()) {
    return;
  }
  // Without FLAG_SPCRES a NaN or infinity is a domain error; with it, the call goes on and yields
  // NaN.
  if(isSpecialInput(&phir, &phii, &m) && !getSystemFlag(FLAG_SPCRES)) {
    displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
    moreInfoOnError(functions[which], "cannot use NaN or infinity", nullptr, nullptr);
    return;
  }
  real_t re, im;
  carlsonOutcome_t outcome;
  switch(which) {
    case whichF:
      outcome = ellipticF(&phir, &phii, &m, &re, &im, &ctxtReal39);
      break;
    case whichE:
      outcome = ellipticEphi(&phir, &phii, &m, &re, &im, &ctxtReal39);
      break;
    default:
      outcome = jacobiZeta(&phir, &phii, &m, &re, &im, &ctxtReal39);
      break;
  }
  // Only an abort is reported as an error. A loop that hit its step limit left NaN in re and im,
  // and that is stored like a result.
  if(outcome == carlsonAborted) {
    aborted();
    return;
  }
  if(writeResult(&re, &im, realInput, functions[which], names[which])) {
    adjustResult(REGISTER_X, true, false, REGISTER_X, REGISTER_Y, -1);
  }
}

void piItem(void) {
  real_t n, ni, m;
  uint8_t isComplex = 0;
  if(!getRegisterAsComplexOrReal(REGISTER_X, &n, &ni, &isComplex) || !getRegisterAsReal(REGISTER_Y, &m) || !saveLastX()) {
    return;
  }
  // This keeps piKernel within the range its formulas cover. The range of m is checked before the
  // type of X, so a complex X together with m = 2 reports the domain error.
  if(realIsNegative(&m) || !realCompareLessThan(&m, const_1)) {
    displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnEllipticPi:", "m is out of range (must in 0 " STD_LESS_EQUAL " m < 1)", nullptr, nullptr);
    return;
  }
  if(isComplex) {
    displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
    char detail[96];
    snprintf(detail, sizeof(detail), "cannot calculate elliptic integral with %s in X", getRegisterDataTypeName(REGISTER_X, true, false));
    moreInfoOnError("In function fnEllipticPi:", detail, nullptr, nullptr);
    return;
  }
  if(realIsSpecial(&n) && !getSystemFlag(FLAG_SPCRES)) {
    displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnEllipticPi:", "cannot use NaN or infinity as n", nullptr, nullptr);
    return;
  }
  real_t re, im;
  if(ellipticPi(&n, &m, &re, &im, &ctxtReal39) == carlsonAborted) {
    aborted();
    return;
  }
  // The operand counts as real, so n > 1, whose result has an imaginary part, needs FLAG_CPXRES.
  if(writeResult(&re, &im, true, "In function fnEllipticPi:", STD_PI "(n|m)")) {
    adjustResult(REGISTER_X, true, false, REGISTER_X, REGISTER_Y, -1);
  }
}

}  // namespace

void fnEllipticFphi(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  incompleteItem(whichF);
}

void fnEllipticEphi(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  incompleteItem(whichE);
}

void fnJacobiZeta(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  incompleteItem(whichZeta);
}

void fnEllipticPi(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  piItem();
}
