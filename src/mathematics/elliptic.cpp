/*
 * Computes elliptic integrals and Jacobi functions in layers. jacobiUnitRange does the numeric
 * work for a parameter from 0 to 1, jacobiAnyParameter maps other real parameters onto it, and
 * jacobiElliptic and jacobiComplex turn its 75-digit triples into the outputs asked for.
 * ellipticKE stands apart and rests on the complex mean. The item functions read the stack
 * registers, check them, call a kernel and store the result. A false return from a kernel means
 * the run was interrupted, and the item then reports ERROR_SOLVER_ABORT without storing a result;
 * special operands give NaN with a true return instead.
 */
#include "mathematics/elliptic.h"

#include "constants.h"
#include "core/adjustResult.h"
#include "core/calculatorSettings.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/processFunctions.h"
#include "core/progress.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/temporaryInformation.h"
#include "mathematics/agm.h"
#include "mathematics/angles.h"
#include "mathematics/circularFunctions.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/complexKernels.h"
#include "mathematics/hyperbolicFunctions.h"
#include "mathematics/powersAndRoots.h"
#include "mathematics/squares.h"
#include "mathematics/trigonometryKernels.h"

namespace {

// A null pointer marks an output the caller does not want, so it is skipped here and in setValue.
void setNaN(real_t *r) {
  if(r != nullptr) {
    realSetNaN(r);
  }
}

// realPlus applies ctx, so this is where a working value of 39 or 75 digits is rounded to the
// caller's precision.
void setValue(real_t *out, const real_t *value, realContext_t *ctx) {
  if(out != nullptr) {
    realPlus(out, value, ctx);
  }
}

// Whether |x| < 1E-72: there the circular or hyperbolic functions are exact
// to the working digits.
bool negligible(const real_t *x) {
  real_t bound;
  // One with its exponent set to -72 is 1E-72. The comparison is strict, so exactly 1E-72 is not
  // negligible.
  realSetOne(&bound);
  bound.exponent = -72;
  return realCompareAbsLessThan(x, &bound);
}

// The largest number of means the descending method records.
constexpr int32_t jacobiMaxMeans = 64;

// sn, cn, dn of real u for 0 <= m <= 1 at 75 digits (all outputs set).
bool jacobiUnitRange(const real_t *u, const real_t *m, real_t *sn, real_t *cn, real_t *dn) {
  // Expects a finite u and m in [0, 1], which jacobiAnyParameter arranges. On a false return none
  // of the outputs has been written.
  realContext_t *ctx = &ctxtReal75;
  real_t oneMinusM;
  realSubtract(&oneMinusM, const_1, m, ctx);
  // Without m, sn is sin u, cn is cos u and dn is 1. Taking this case out first also means that √m
  // is at least 1E-36 below, so the loop of means runs at least once.
  if(negligible(m)) {
    Pelmo_Kavlo_Cvt2RadSinCosTan(u, amRadian, sn, cn, nullptr, ctx);
    realCopy(dn, const_1);
    return true;
  }
  // At m = 1, sn is tanh u and cn = dn = 1/cosh u. The means would start from b = 0 there and
  // merely halve at each step, needing about 240 steps to reach the tolerance, far more than the
  // arrays hold.
  if(negligible(&oneMinusM)) {
    real_t s, h;
    Kavlo_SinhCosh(u, &s, &h, ctx);
    realDivide(cn, const_1, &h, ctx);
    realMultiply(sn, &s, cn, ctx);
    realCopy(dn, cn);
    return true;
  }
  real_t a[jacobiMaxMeans], c[jacobiMaxMeans], b, tolerance;
  realCopy(&a[0], const_1);
  realSquareRoot(&b, &oneMinusM, ctx);
  realSquareRoot(&c[0], m, ctx);
  realSetOne(&tolerance);
  tolerance.exponent = -72;
  progressPollStart();
  int32_t loop = 0;
  int32_t n = 0;
  // Convergence is quadratic. For m = 0.5 the entries of c are 0.707, 0.146, 6.3E-3, 1.2E-5,
  // 4.1E-11, 5.0E-22 and 7.4E-44, and the next one is below 1E-72, so n ends at 7.
  while(!realCompareAbsLessThan(&c[n], &tolerance)) {
    // Index 63 is the last slot, so the loop stops here before a[n + 1] and c[n + 1] would run
    // past the arrays.
    if(n + 1 == jacobiMaxMeans) {
      break;
    }
    if(monitorExit(&loop, "Iter: ")) {
      return false;
    }
    real_t t;
    // The mean and the half-difference both need the old b, so b is replaced last, by the root of
    // a[n]·b.
    realAdd(&a[n + 1], &a[n], &b, ctx);
    realMultiply(&a[n + 1], &a[n + 1], const_1on2, ctx);
    realSubtract(&c[n + 1], &a[n], &b, ctx);
    realMultiply(&c[n + 1], &c[n + 1], const_1on2, ctx);
    realMultiply(&t, &a[n], &b, ctx);
    realSquareRoot(&b, &t, ctx);
    n++;
  }
  // φ_n = 2^n·a_n·u, then down to φ_0
  real_t phi, previous, two, s, t;
  int32ToReal(&two, 2);
  realMultiply(&phi, &a[n], u, ctx);
  // Doubling n times multiplies by 2^n, a factor of 128 for n = 7.
  for(int32_t k = 0; k < n; k++) {
    realAdd(&phi, &phi, &phi, ctx);
  }
  realCopy(&previous, &phi);
  // Each pass steps the amplitude down one level and keeps the value it came from. After the last
  // pass previous is φ_1 and phi is φ_0, and the quotient for dn needs both.
  for(int32_t k = n; k > 0; k--) {
    Pelmo_Kavlo_Cvt2RadSinCosTan(&phi, amRadian, &s, nullptr, nullptr, ctx);
    realDivide(&t, &c[k], &a[k], ctx);
    realMultiply(&t, &t, &s, ctx);
    Pelmo_Kavlo_Asin(&t, &t, ctx);
    realCopy(&previous, &phi);
    realAdd(&phi, &phi, &t, ctx);
    realMultiply(&phi, &phi, const_1on2, ctx);
  }
  Pelmo_Kavlo_Cvt2RadSinCosTan(&phi, amRadian, sn, cn, nullptr, ctx);
  // dn = cos φ_0 / cos(φ_1 - φ_0), or √(1 - m sn²) where cos φ_0 is small
  real_t d;
  realSubtract(&d, &previous, &phi, ctx);
  Pelmo_Kavlo_Cvt2RadSinCosTan(&d, amRadian, nullptr, &d, nullptr, ctx);
  real_t small;
  stringToReal(&small, "1E-6", ctx);
  // Near φ_0 = π/2 both cosines tend to zero and their quotient loses digits, so for |cn| below
  // 1E-6 dn comes from dn² = 1 - m sn² instead.
  if(n > 0 && !realCompareAbsLessThan(cn, &small)) {
    realDivide(dn, cn, &d, ctx);
  }
  else {
    realMultiply(&t, sn, sn, ctx);
    realMultiply(&t, &t, m, ctx);
    realSubtract(&t, const_1, &t, ctx);
    realSquareRoot(dn, &t, ctx);
  }
  return true;
}

// sn, cn, dn of real u for any real m at 75 digits (all outputs set).
bool jacobiAnyParameter(const real_t *u, const real_t *m, real_t *sn, real_t *cn, real_t *dn) {
  realContext_t *ctx = &ctxtReal75;
  // Special operands answer true with NaN results, because false is reserved for an interrupted
  // run.
  if(realIsSpecial(u) || realIsSpecial(m)) {
    realSetNaN(sn);
    realSetNaN(cn);
    realSetNaN(dn);
    return true;
  }
  if(realCompareGreaterThan(m, const_1)) {
    // reciprocal parameter: sn(u|m) = sn(√m u|1/m)/√m, cn = dn', dn = cn'
    real_t r, v, mu, s, c, d;
    // For m = 4: r = 2, v = 2u and mu = 0.25; then sn = s/2, cn takes d and dn takes c.
    realSquareRoot(&r, m, ctx);
    realMultiply(&v, &r, u, ctx);
    realDivide(&mu, const_1, m, ctx);
    if(!jacobiUnitRange(&v, &mu, &s, &c, &d)) {
      return false;
    }
    realDivide(sn, &s, &r, ctx);
    realCopy(cn, &d);
    realCopy(dn, &c);
    return true;
  }
  // A negative zero is kept out of this branch and ends in the circular case of jacobiUnitRange.
  if(realIsNegative(m) && !realIsZero(m)) {
    // imaginary modulus: w = 1/(1 - m), μ = -m w, q = √w
    real_t w, mu, q, v, s, c, d;
    // For m = -3: w = 0.25, mu = 0.75, q = 0.5 and v = 2u, which gives sn = 0.5·s/d, cn = c/d and
    // dn = 1/d. As mu = -m/(1 - m) lies between 0 and 1, the exact d is positive and can be
    // divided by.
    realSubtract(&w, const_1, m, ctx);
    realDivide(&w, const_1, &w, ctx);
    realMultiply(&mu, m, &w, ctx);
    realChangeSign(&mu);
    realSquareRoot(&q, &w, ctx);
    realDivide(&v, u, &q, ctx);
    if(!jacobiUnitRange(&v, &mu, &s, &c, &d)) {
      return false;
    }
    realDivide(sn, &s, &d, ctx);
    realMultiply(sn, sn, &q, ctx);
    realDivide(cn, &c, &d, ctx);
    realDivide(dn, const_1, &d, ctx);
    return true;
  }
  return jacobiUnitRange(u, m, sn, cn, dn);
}

}  // namespace

bool ellipticKE(const real_t *m, real_t *k, real_t *ki, real_t *e, real_t *ei, realContext_t *realContext) {
  // Outputs are written before m is read, so m must not share storage with any of them. The
  // presets also serve the early returns: k and e stay NaN when the mean is stopped, and the zero
  // imaginary parts are already right for m = 1 and m = 0.
  setNaN(k);
  setNaN(e);
  if(ki != nullptr) {
    realZero(ki);
  }
  if(ei != nullptr) {
    realZero(ei);
  }
  if(realIsSpecial(m)) {
    setNaN(ki);
    setNaN(ei);
    return true;
  }
  // Below m = 1, 39 digits carry the 34 of the result: the mean is well
  // conditioned, and 1 - c (E near m = 1) loses less than two of them.
  // Above, the imaginary part of E is a small difference near m = 1: 75.
  realContext_t *ctx = realCompareGreaterThan(m, const_1) ? &ctxtReal75 : &ctxtReal39;
  // K diverges here: √(1 - m) is 0, the mean is 0 and the division below would be by zero. E stays
  // finite.
  if(realCompareEqual(m, const_1)) {
    if(k != nullptr) {
      realSetPlusInfinity(k);
    }
    setValue(e, const_1, realContext);
    return true;
  }
  if(realIsZero(m)) {
    setValue(k, const75_piOn2, realContext);
    setValue(e, const75_piOn2, realContext);
    return true;
  }
  // A = AGM(1, √(1 - m)), imaginary root above m = 1
  real_t br, bi, cr, ci, ar, ai, zero, oneMinusM;
  realZero(&zero);
  realSubtract(&oneMinusM, const_1, m, ctx);
  // Above m = 1 the root is i·√(m - 1), so the sign is turned before the real root is taken: m = 5
  // gives br = 0 and bi = 2.
  if(realIsNegative(&oneMinusM)) {
    realZero(&br);
    realMinus(&bi, &oneMinusM, ctx);
    realSquareRoot(&bi, &bi, ctx);
  }
  else {
    realSquareRoot(&br, &oneMinusM, ctx);
    realZero(&bi);
  }
  // The sum starts from m = 1 - b², the square of the first difference term. The call below leaves
  // the finished c in cr and ci.
  realCopy(&cr, m);
  realZero(&ci);
  // the sum of the half-differences only when E is asked
  const bool secondKind = e != nullptr || ei != nullptr;
  const agmOutcome_t outcome = complexAgmForE(const_1, &zero, &br, &bi, secondKind ? &cr : nullptr, &ci, &ar, &ai, ctx);
  if(outcome == agmAborted) {
    return false;
  }
  real_t kr, kim;
  if(realIsZero(&ai)) {
    // The constant must carry as many digits as ctx, or the 75-digit run above m = 1 would be cut
    // back to 39.
    realDivide(&kr, ctx->digits > 39 ? const75_piOn2 : const39_piOn2, &ar, ctx);
    realZero(&kim);
  }
  else {
    divRealComplex(ctx->digits > 39 ? const75_piOn2 : const39_piOn2, &ar, &ai, &kr, &kim, ctx);
  }
  setValue(k, &kr, realContext);
  setValue(ki, &kim, realContext);
  if(secondKind) {
    real_t er, eim;
    // cr + i·ci becomes 1 - c, and E is its product with K. The unrounded kr and kim are used
    // because k and ki hold rounded values and may be null.
    realSubtract(&cr, const_1, &cr, ctx);
    realMinus(&ci, &ci, ctx);
    mulComplexComplex(&kr, &kim, &cr, &ci, &er, &eim, ctx);
    setValue(e, &er, realContext);
    setValue(ei, &eim, realContext);
  }
  return true;
}

// The triple is computed whole, whichever outputs are asked for. It goes through locals and u and
// m are not read again afterwards, so an output may be the same variable as u or m.
bool jacobiElliptic(const real_t *u, const real_t *m, real_t *am, real_t *sn, real_t *cn, real_t *dn, realContext_t *realContext) {
  real_t s, c, d;
  if(!jacobiAnyParameter(u, m, &s, &c, &d)) {
    setNaN(am);
    setNaN(sn);
    setNaN(cn);
    setNaN(dn);
    return false;
  }
  if(am != nullptr) {
    real_t a;
    // The arcsine takes the 75-digit sn, so rounding to realContext happens once, on the final
    // angle.
    Pelmo_Kavlo_Asin(&s, &a, &ctxtReal75);
    realPlus(am, &a, realContext);
  }
  setValue(sn, &s, realContext);
  setValue(cn, &c, realContext);
  setValue(dn, &d, realContext);
  return true;
}

// Splits u into one run at ur with m and one at ui with the complementary parameter 1 - m, then
// joins them over the common denominator r. Outputs go in pairs: only the real-part pointer is
// tested, so its imaginary partner must be valid too. On a false return no output has been
// written.
bool jacobiComplex(const real_t *ur, const real_t *ui, const real_t *m, real_t *snr, real_t *sni, real_t *cnr, real_t *cni, real_t *dnr,
                   real_t *dni, real_t *amr, real_t *ami, realContext_t *realContext) {
  realContext_t *ctx = &ctxtReal75;
  real_t s, c, d, s1, c1, d1, m1, r, t;
  realSubtract(&m1, const_1, m, ctx);
  if(!jacobiAnyParameter(ur, m, &s, &c, &d) || !jacobiAnyParameter(ui, &m1, &s1, &c1, &d1)) {
    return false;
  }
  // r = cn²(v|m1) + m·sn²(u|m)·sn²(v|m1)
  realMultiply(&r, m, &s, ctx);
  realMultiply(&r, &r, &s, ctx);
  realMultiply(&r, &r, &s1, ctx);
  realMultiply(&r, &r, &s1, ctx);
  // For m > 0 the exact r is a sum of squares that vanishes only at the poles, for example at ur =
  // 0 and ui = K(1 - m), where s and c1 are both zero.
  realFMA(&r, &c1, &c1, &r, ctx);
  real_t re, im;
  // sn = (s d1 + i c d s1 c1) / r
  realMultiply(&re, &s, &d1, ctx);
  realDivide(&re, &re, &r, ctx);
  realMultiply(&im, &c, &d, ctx);
  realMultiply(&im, &im, &s1, ctx);
  realMultiply(&im, &im, &c1, ctx);
  realDivide(&im, &im, &r, ctx);
  // am and sn share re and im, so both must be stored before the cn and dn blocks reuse these
  // variables.
  if(amr != nullptr) {
    real_t ar, ai;
    ArcsinComplex(&re, &im, &ar, &ai, ctx);
    realPlus(amr, &ar, realContext);
    realPlus(ami, &ai, realContext);
  }
  if(snr != nullptr) {
    realPlus(snr, &re, realContext);
    realPlus(sni, &im, realContext);
  }
  if(cnr != nullptr) {
    // cn = (c c1 - i s d s1 d1) / r
    realMultiply(&re, &c, &c1, ctx);
    realDivide(&re, &re, &r, ctx);
    realMultiply(&im, &s, &d, ctx);
    realMultiply(&im, &im, &s1, ctx);
    realMultiply(&im, &im, &d1, ctx);
    realDivide(&im, &im, &r, ctx);
    realChangeSign(&im);
    realPlus(cnr, &re, realContext);
    realPlus(cni, &im, realContext);
  }
  if(dnr != nullptr) {
    // dn = (d c1 d1 - i m s c s1) / r
    realMultiply(&re, &d, &c1, ctx);
    realMultiply(&re, &re, &d1, ctx);
    realDivide(&re, &re, &r, ctx);
    realMultiply(&t, m, &s, ctx);
    realMultiply(&t, &t, &c, ctx);
    realMultiply(&t, &t, &s1, ctx);
    realDivide(&im, &t, &r, ctx);
    realChangeSign(&im);
    realPlus(dnr, &re, realContext);
    realPlus(dni, &im, realContext);
  }
  return true;
}

namespace {

// The values serve as array indexes in jacobiItem, and their order must match the order of the
// output pairs of jacobiComplex.
enum jacobiWhich_t : uint8_t { whichSn, whichCn, whichDn, whichAm };

void aborted(void) {
  displayCalcErrorMessage(ERROR_SOLVER_ABORT, REGISTER_Z, REGISTER_X);
}

// X holds the argument u, real or complex, and Y the parameter m, which is read as a real.
// saveLastX stands last in the test, so it runs only once both operands have been read.
void jacobiItem(jacobiWhich_t which) {
  real_t ur, ui, m;
  uint8_t isComplex = 0;
  if(!getRegisterAsComplexOrReal(REGISTER_X, &ur, &ui, &isComplex) || !getRegisterAsReal(REGISTER_Y, &m) || !saveLastX()) {
    return;
  }
  if(!isComplex) {
    real_t r;
    real_t *outs[4] = {nullptr, nullptr, nullptr, nullptr};
    outs[which] = &r;
    if(!jacobiElliptic(&ur, &m, outs[whichAm], outs[whichSn], outs[whichCn], outs[whichDn], &ctxtReal39)) {
      aborted();
      return;
    }
    // The amplitude is an angle: it arrives in radians and is stored in the current angular mode
    // with that tag. The other three results are plain numbers.
    if(which == whichAm) {
      convertAngleFromTo(&r, amRadian, currentAngularMode, &ctxtReal39);
      convertRealToResultRegister(&r, REGISTER_X, currentAngularMode);
    }
    else {
      convertRealToResultRegister(&r, REGISTER_X, amNone);
    }
  }
  else {
    real_t re, im;
    real_t *outs[8] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    // whichDn is 2, so its parts go to outs[4] and outs[5], the dnr and dni arguments. The pairs
    // left null are not stored.
    outs[2 * which] = &re;
    outs[2 * which + 1] = &im;
    if(!jacobiComplex(&ur, &ui, &m, outs[0], outs[1], outs[2], outs[3], outs[4], outs[5], outs[6], outs[7], &ctxtReal39)) {
      aborted();
      return;
    }
    convertComplexToResultRegister(&re, &im, REGISTER_X);
  }
  adjustResult(REGISTER_X, true, false, REGISTER_X, REGISTER_Y, -1);
}

void completeIntegral(bool secondKind) {
  real_t m;
  if(!saveLastX() || !getRegisterAsReal(REGISTER_X, &m)) {
    return;
  }
  // +Infinity counts as m > 1 too, so it needs CPXRES here and SPCRES at the second test; with
  // both set, both parts of the result are NaN.
  const bool complexResult = realCompareGreaterThan(&m, const_1);
  if(complexResult && !getSystemFlag(FLAG_CPXRES)) {
    displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
    moreInfoOnError(secondKind ? "In function fnEllipticE:" : "In function fnEllipticK:",
                    "Cannot calculate K(m) for m > 1 if CPXRES is not set", nullptr, nullptr);
    return;
  }
  if(realIsSpecial(&m) && !getSystemFlag(FLAG_SPCRES)) {
    displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
    moreInfoOnError(secondKind ? "In function fnEllipticE:" : "In function fnEllipticK:", "cannot use NaN or infinity as m", nullptr, nullptr);
    return;
  }
  real_t re, im;
  // Asking for one pair matters for K: with e and ei null, ellipticKE skips the sum that only E
  // needs.
  const bool done = secondKind ? ellipticKE(&m, nullptr, nullptr, &re, &im, &ctxtReal39) : ellipticKE(&m, &re, &im, nullptr, nullptr, &ctxtReal39);
  if(!done) {
    aborted();
    return;
  }
  if(complexResult) {
    convertComplexToResultRegister(&re, &im, REGISTER_X);
  }
  else {
    convertRealToResultRegister(&re, REGISTER_X, amNone);
  }
  adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
}

void ellipseRatio(void) {
  real_t a, b, r;
  if(!getRegisterAsReal(REGISTER_Y, &a) || !getRegisterAsReal(REGISTER_X, &b) || !saveLastX()) {
    return;
  }
  if(realIsNaN(&a) || realIsNaN(&b) || realIsZero(&a) || realIsZero(&b) || realIsNegative(&a) || realIsNegative(&b)) {
    displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnEllipse:", "the semi-axes must be positive", nullptr, nullptr);
    return;
  }
  // m = 1 - (smaller/larger)²
  const bool xSmaller = !realCompareGreaterThan(&b, &a);
  // The axes may come in either order. With 5 and 3 the ratio is 0.6 and m = 1 - 0.36 = 0.64;
  // equal axes, a circle, give 0.
  realDivide(&r, xSmaller ? &b : &a, xSmaller ? &a : &b, &ctxtReal39);
  realMultiply(&r, &r, &r, &ctxtReal39);
  realSubtract(&r, const_1, &r, &ctxtReal39);
  convertRealToResultRegister(&r, REGISTER_X, amNone);
  temporaryInformation = TI_ELLIPSE_M;
}

}  // namespace

void fnJacobiSn(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  jacobiItem(whichSn);
}

void fnJacobiCn(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  jacobiItem(whichCn);
}

void fnJacobiDn(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  jacobiItem(whichDn);
}

void fnJacobiAmplitude(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  jacobiItem(whichAm);
}

void fnEllipticK(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  completeIntegral(false);
}

void fnEllipticE(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  completeIntegral(true);
}

void fnEllipse(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // One routine serves reals and both integer types because it reads its operands through
  // getRegisterAsReal. The null entry means there is no complex variant.
  processIntRealComplexDyadicFunction(&ellipseRatio, nullptr, &ellipseRatio, &ellipseRatio);
  if(lastErrorCode == ERROR_NONE) {
    temporaryInformation = TI_ELLIPSE_M;
  }
}

// m = k², so a modulus of 0.5 gives 0.25. The label is set only when the square succeeded.
void fnKtoM(uint16_t unusedButMandatoryParameter) {
  fnSquare(unusedButMandatoryParameter);
  if(lastErrorCode == ERROR_NONE) {
    temporaryInformation = TI_ELLIPSE_M;
  }
}

void fnMtoK(uint16_t unusedButMandatoryParameter) {
  fnSquareRoot(unusedButMandatoryParameter);
  if(lastErrorCode == ERROR_NONE) {
    temporaryInformation = TI_ELLIPSE_K;
  }
}

// θ = arcsin √m: 0.25 gives the modulus 0.5 and so an angle of 30 degrees. The error check between
// the steps keeps the arcsine from running after a failed root.
void fnMtoTheta(uint16_t unusedButMandatoryParameter) {
  fnSquareRoot(unusedButMandatoryParameter);
  if(lastErrorCode == ERROR_NONE) {
    fnArcsin(unusedButMandatoryParameter);
  }
  if(lastErrorCode == ERROR_NONE) {
    temporaryInformation = TI_ELLIPSE_Theta;
  }
}

// The way back, m = sin² θ: 30 degrees gives 0.5 and then 0.25, with the same check between the
// steps.
void fnThetatoM(uint16_t unusedButMandatoryParameter) {
  fnSin(unusedButMandatoryParameter);
  if(lastErrorCode == ERROR_NONE) {
    fnSquare(unusedButMandatoryParameter);
  }
  if(lastErrorCode == ERROR_NONE) {
    temporaryInformation = TI_ELLIPSE_M;
  }
}
