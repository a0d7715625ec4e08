/*
 * Solves the quadratic or cubic whose coefficients are on the stack and puts the roots back there.
 * The two commands read and check all coefficients first, save last X, solve on local numbers, and
 * only then overwrite registers. A cubic with a nonzero leading coefficient is made monic at 75
 * digits and solved at 159, while a zero leading coefficient hands the rest to the quadratic
 * solver. The cubic's roots are sorted before they are stored, whereas the quadratic's keep the
 * solver's order. From the first store on, lastErrorCode decides whether the next step runs.
 */
#include "mathematics/polynomialSolvers.h"

#include "constants.h"
#include "core/adjustResult.h"
#include "core/error.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/temporaryInformation.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/complexKernels.h"
#include "mathematics/polynomialRoots159.h"
#include "mathematics/powersAndRoots.h"

#include <algorithm>

namespace {

bool isZero(const real_t *re, const real_t *im) {
  return realIsZero(re) && realIsZero(im);
}

void setComplexNaN(real_t *re, real_t *im) {
  realSetNaN(re);
  realSetNaN(im);
}

// A root into regist: a complex34 when its imaginary part counts, else a
// real34; then the result checks, a complex root switching on complex
// results.
void storeRoot(const real_t *re, const real_t *im, bool asComplex, calcRegister_t regist) {
  if(asComplex) {
    convertComplexToResultRegister(re, im, regist);
  }
  else {
    convertRealToResultRegister(re, regist, amNone);
  }
  // An error from the conversion is left standing, and the callers test for it before they store
  // the next root.
  if(lastErrorCode == ERROR_NONE) {
    adjustResult(regist, false, true, regist, -1, -1);
  }
}

bool rootIsComplex(const cmplxPair *z) {
  // NaN + NaN i, the filler for a root that does not exist, is stored as a real NaN. A zero
  // imaginary part of either sign makes the root real.
  return !realIsZero(&z->i) && !(realIsNaN(&z->r) && realIsNaN(&z->i));
}

// Smaller magnitude first: ascending for non-negative values, descending
// for negative ones, and a non-negative value before a negative one.
int compareByMagnitude(const real_t *a, const real_t *b) {
  // Negative zero counts as non-negative. The resulting order runs, for example, 0, 2, 5, -1, -3.
  const bool aNegative = realIsNegative(a) && !realIsZero(a);
  const bool bNegative = realIsNegative(b) && !realIsZero(b);
  if(aNegative != bNegative) {
    return aNegative ? 1 : -1;
  }
  if(realCompareEqual(a, b)) {
    return 0;
  }
  return realCompareAbsLessThan(a, b) ? -1 : 1;
}

}  // namespace

void chsComplex(real_t *re, real_t *im) {
  realChangeSign(re);
  realChangeSign(im);
}

void solveQuadraticEquation(const real_t *aReal, const real_t *aImag, const real_t *bReal, const real_t *bImag,
                            const real_t *cReal, const real_t *cImag, real_t *rReal, real_t *rImag,
                            real_t *x1Real, real_t *x1Imag, real_t *x2Real, real_t *x2Imag, realContext_t *ctx) {
  real_t a, ai, b, bi, c, ci, r, ri, x1, x1i, x2, x2i;
  realCopy(&a, aReal);
  realCopy(&ai, aImag);
  realCopy(&b, bReal);
  realCopy(&bi, bImag);
  realCopy(&c, cReal);
  realCopy(&ci, cImag);
  const bool realCoefficients = realIsZero(&ai) && realIsZero(&bi) && realIsZero(&ci);
  // real_t has no initial value, and the real branches below do not set every imaginary part, so
  // these are preset.
  realZero(&ri);
  realZero(&x1i);
  realZero(&x2i);

  // b must not be zero here as well. fnSlvq and fnSlvc both refuse that input before they call.
  if(isZero(&a, &ai)) {
    // Linear: b x + c = 0.
    mulComplexComplex(&b, &bi, &b, &bi, &r, &ri, ctx);
    divComplexComplex(&c, &ci, &b, &bi, &x1, &x1i, ctx);
    chsComplex(&x1, &x1i);
    realSetNaN(&x2);
    // chsComplex has flipped the sign bit of a zero imaginary part, so real input gets a plain
    // zero back.
    if(realCoefficients) {
      realZero(&x1i);
    }
    else {
      realSetNaN(&x2i);
    }
  }
  else if(isZero(&c, &ci)) {
    mulComplexComplex(&b, &bi, &b, &bi, &r, &ri, ctx);
    realZero(&x1);
    divComplexComplex(&b, &bi, &a, &ai, &x2, &x2i, ctx);
    chsComplex(&x2, &x2i);
    if(realCoefficients) {
      realZero(&x2i);
    }
  }
  else if(realCoefficients) {
    real_t minus4a, b2, root, q;
    realMultiply(&minus4a, const__4, &a, ctx);
    realMultiply(&b2, &b, &b, ctx);
    realFMA(&r, &minus4a, &c, &b2, ctx);
    const bool bNegative = realIsNegative(&b) && !realIsZero(&b);
    if(realIsNegative(&r) && !realIsZero(&r)) {
      // A conjugate pair: (-b -+ i sqrt(-r)) / 2a.
      realCopyAbs(&q, &r);
      realSquareRoot(&root, &q, ctx);
      // For 2x^2 - 4x + 10, r = -64 and root = 8; b is negative, so root stays positive and x1 = 1
      // + 2i, x2 = 1 - 2i.
      if(!bNegative) {
        realChangeSign(&root);
      }
      realMultiply(&root, &root, const_1on2, ctx);
      realDivide(&x1i, &root, &a, ctx);
      realMultiply(&q, &b, const_1on2, ctx);
      realChangeSign(&q);
      realDivide(&x1, &q, &a, ctx);
      realCopy(&x2, &x1);
      realCopy(&x2i, &x1i);
      realChangeSign(&x2i);
    }
    else {
      realSquareRoot(&root, &r, ctx);
      // For x^2 + 1000x + 1, root is about 999.998 and q about -999.999, so x2 = 1/q is about
      // -0.001000001 at full precision. Forming -b + root would subtract two nearly equal numbers.
      if(bNegative) {
        realChangeSign(&root);
      }
      realAdd(&q, &b, &root, ctx);
      realChangeSign(&q);
      realMultiply(&q, &q, const_1on2, ctx);
      realDivide(&x1, &q, &a, ctx);
      realDivide(&x2, &c, &q, ctx);
    }
  }
  else {
    real_t b2, b2i, ac, aci, w, wi, dot, q, qi;
    mulComplexComplex(&b, &bi, &b, &bi, &b2, &b2i, ctx);
    mulComplexComplex(&a, &ai, &c, &ci, &ac, &aci, ctx);
    realMultiply(&ac, &ac, const__4, ctx);
    realMultiply(&aci, &aci, const__4, ctx);
    realAdd(&r, &b2, &ac, ctx);
    realAdd(&ri, &b2i, &aci, ctx);
    sqrtComplex(&r, &ri, &w, &wi, ctx);
    // Re(conj(b) w) < 0 would make b + w cancel: take -w then.
    realMultiply(&dot, &b, &w, ctx);
    realFMA(&dot, &bi, &wi, &dot, ctx);
    // |b + w|^2 is |b|^2 + |w|^2 + 2 dot, so a dot of at least zero keeps the sum no smaller than
    // either term. With b = -3 and w = 1, dot is -3, w becomes -1 and the sum is -4.
    if(realIsNegative(&dot) && !realIsZero(&dot)) {
      chsComplex(&w, &wi);
    }
    realAdd(&q, &b, &w, ctx);
    realAdd(&qi, &bi, &wi, ctx);
    realMultiply(&q, &q, const_1on2, ctx);
    realMultiply(&qi, &qi, const_1on2, ctx);
    chsComplex(&q, &qi);
    divComplexComplex(&q, &qi, &a, &ai, &x1, &x1i, ctx);
    // q can be zero only if b and r both are, which would need a or c to be zero; those cases were
    // taken above.
    divComplexComplex(&c, &ci, &q, &qi, &x2, &x2i, ctx);
  }

  realCopy(rReal, &r);
  realCopy(rImag, &ri);
  realCopy(x1Real, &x1);
  realCopy(x1Imag, &x1i);
  realCopy(x2Real, &x2);
  realCopy(x2Imag, &x2i);
}

int cmplxSortCompare(const cmplxPair *a, const cmplxPair *b) {
  // The moduli at 39 digits serve only to pick out NaN and zero roots.
  real_t m1, m2;
  complexMagnitude(&a->r, &a->i, &m1, &ctxtReal39);
  complexMagnitude(&b->r, &b->i, &m2, &ctxtReal39);
  if(realIsNaN(&m1) || realIsNaN(&m2)) {
    // Two NaN roots must compare equal, since std::sort needs a consistent ordering and NaN would
    // fail every ordinary comparison.
    return realIsNaN(&m1) == realIsNaN(&m2) ? 0 : (realIsNaN(&m1) ? 1 : -1);
  }
  if(realIsZero(&m1) || realIsZero(&m2)) {
    return realIsZero(&m1) == realIsZero(&m2) ? 0 : (realIsZero(&m1) ? 1 : -1);
  }
  // This outranks size: the real root 5 comes before 1 + i.
  const bool aReal = realIsZero(&a->i), bReal = realIsZero(&b->i);
  if(aReal != bReal) {
    return aReal ? -1 : 1;
  }
  // More digits are used for the ranking itself, so that roots differing only in their last digits
  // do not tie through rounding.
  complexMagnitude(&a->r, &a->i, &m1, &ctxtReal75);
  complexMagnitude(&b->r, &b->i, &m2, &ctxtReal75);
  if(!realCompareEqual(&m1, &m2)) {
    return realCompareLessThan(&m1, &m2) ? -1 : 1;
  }
  // Reached with equal moduli: 2 goes before -2, and the imaginary test below puts 1 + 2i before 1
  // - 2i.
  const bool aRePos = !realIsNegative(&a->r) || realIsZero(&a->r), bRePos = !realIsNegative(&b->r) || realIsZero(&b->r);
  if(aRePos != bRePos) {
    return aRePos ? -1 : 1;
  }
  const bool aImPos = !realIsNegative(&a->i) || realIsZero(&a->i), bImPos = !realIsNegative(&b->i) || realIsZero(&b->i);
  if(aImPos != bImPos) {
    return aImPos ? -1 : 1;
  }
  // Last resort for equal moduli and signs: 3 + 4i goes before 4 + 3i.
  const int byReal = compareByMagnitude(&a->r, &b->r);
  return byReal != 0 ? byReal : compareByMagnitude(&a->i, &b->i);
}

void fnSlvq(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  real_t a, ai, b, bi, c, ci, r, ri, x1, x1i, x2, x2i;
  uint8_t cx = 0, cy = 0, cz = 0;
  if(!getRegisterAsComplexOrReal(REGISTER_X, &c, &ci, &cx) || !getRegisterAsComplexOrReal(REGISTER_Y, &b, &bi, &cy)
     || !getRegisterAsComplexOrReal(REGISTER_Z, &a, &ai, &cz)) {
    return;
  }
  // Without a and b no unknown is left. The check precedes saveLastX, so the stack and last X keep
  // their contents.
  if(isZero(&a, &ai) && isZero(&b, &bi)) {
    displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnSlvq:", "cannot use 0 for Y and Z as input of SLVQ", nullptr, nullptr);
    return;
  }
  if(!saveLastX()) {
    return;
  }
  solveQuadraticEquation(&a, &ai, &b, &bi, &c, &ci, &r, &ri, &x1, &x1i, &x2, &x2i, &ctxtReal75);
  const bool anyComplex = cx || cy || cz;
  const bool bothReal = !anyComplex && realIsZero(&x1i) && realIsZero(&x2i);
  // Each root picks its own type: it is stored as complex only if its imaginary part is neither
  // zero nor NaN, even when a coefficient was complex.
  storeRoot(&x1, &x1i, !bothReal && !realIsZero(&x1i) && !realIsNaN(&x1i), REGISTER_X);
  if(lastErrorCode == ERROR_NONE) {
    storeRoot(&x2, &x2i, !bothReal && !realIsZero(&x2i) && !realIsNaN(&x2i), REGISTER_Y);
  }
  // With Z = 1, Y = -5, X = 6 the roots 3 and 2 now sit in X and Y, and the drop removes the old
  // leading coefficient from Z.
  if(lastErrorCode == ERROR_NONE) {
    temporaryInformation = TI_ROOTS2;
    fnDropZ(NOPARAM);
  }
}

void fnSlvc(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  real_t a, ai, b, bi, c, ci, d, di, r, ri;
  uint8_t cmplx = 0;
  if(!getRegisterAsComplexOrReal(REGISTER_X, &d, &di, &cmplx) || !getRegisterAsComplexOrReal(REGISTER_Y, &c, &ci, &cmplx)
     || !getRegisterAsComplexOrReal(REGISTER_Z, &b, &bi, &cmplx) || !getRegisterAsComplexOrReal(REGISTER_T, &a, &ai, &cmplx)) {
    return;
  }
  if(isZero(&a, &ai) && isZero(&b, &bi) && isZero(&c, &ci)) {
    displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnSlvc:", "cannot use 0 for Y, Z and T as input of SLVC", nullptr, nullptr);
    return;
  }
  if(!saveLastX()) {
    return;
  }
  cmplxPair roots[3];
  if(!isZero(&a, &ai)) {
    // A copy is widened so that the shared 75-digit context keeps its precision; its other
    // settings carry over.
    realContext_t ctx159 = ctxtReal75;
    ctx159.digits = 159;
    wideCplx_t c2, c1, c0, wr, w1, w2, w3;
    real_t q, qi;
    // The cubic solver expects a leading coefficient of 1, so the other three are divided by a.
    divComplexComplex(&b, &bi, &a, &ai, &q, &qi, &ctxtReal75);
    wideLoad(c2, &q, &qi);
    divComplexComplex(&c, &ci, &a, &ai, &q, &qi, &ctxtReal75);
    wideLoad(c1, &q, &qi);
    divComplexComplex(&d, &di, &a, &ai, &q, &qi, &ctxtReal75);
    wideLoad(c0, &q, &qi);
    solveCubicEquation159(&c2.re, &c2.im, &c1.re, &c1.im, &c0.re, &c0.im, &wr.re, &wr.im, &w1.re, &w1.im, &w2.re, &w2.im,
                          &w3.re, &w3.im, &ctx159);
    wideCplx_t *wide[3] = {&w1, &w2, &w3};
    for(int k = 0; k < 3; k++) {
      // The parts of cmplxPair are narrower than the 159-digit results, so the values are rounded
      // to 39 digits on the way instead of being copied.
      realPlus(&roots[k].r, &wide[k]->re, &ctxtReal39);
      realPlus(&roots[k].i, &wide[k]->im, &ctxtReal39);
    }
  }
  else {
    solveQuadraticEquation(&b, &bi, &c, &ci, &d, &di, &r, &ri, &roots[0].r, &roots[0].i, &roots[1].r, &roots[1].i, &ctxtReal75);
    // Only two roots exist at most. The NaN filler sorts last and so ends up in Z.
    setComplexNaN(&roots[2].r, &roots[2].i);
  }
  std::sort(roots, roots + 3, [](const cmplxPair &p, const cmplxPair &q) { return cmplxSortCompare(&p, &q) < 0; });
  const calcRegister_t targets[3] = {REGISTER_X, REGISTER_Y, REGISTER_Z};
  // Stops at the first failed store; the message and the drop below are then skipped too.
  for(int k = 0; k < 3 && lastErrorCode == ERROR_NONE; k++) {
    storeRoot(&roots[k].r, &roots[k].i, rootIsComplex(&roots[k]), targets[k]);
  }
  if(lastErrorCode == ERROR_NONE) {
    temporaryInformation = TI_ROOTS3;
    fnDropT(NOPARAM);
  }
}
