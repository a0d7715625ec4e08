// Rules of this file:
//  1. Results are computed in full before anything is written; a refusal
//     writes nothing.
//  2. Every written register passes adjustResult; an error there makes the
//     dispatcher restore the whole stack.
#include "mathematics/electricalTransforms.h"

#include "constants.h"
#include "core/adjustResult.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/itemNumbers.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/temporaryInformation.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/complexKernels.h"
#include "mathematics/matrixServices.h"

namespace {

typedef struct {
  real_t re, im;
} phasor_t;

realContext_t *ctx(void) {
  return &ctxtReal39;
}

// Each part of r depends only on the same part of a and b, so r may be one of the operands; the
// running sums rely on this.
void add(const phasor_t &a, const phasor_t &b, phasor_t &r) {
  realAdd(&r.re, &a.re, &b.re, ctx());
  realAdd(&r.im, &a.im, &b.im, ctx());
}

// The product goes through t because both result parts need both parts of each operand, so r may
// overlap a or b.
void mul(const phasor_t &a, const phasor_t &b, phasor_t &r) {
  phasor_t t;
  mulComplexComplex(&a.re, &a.im, &b.re, &b.im, &t.re, &t.im, ctx());
  r = t;
}

// As in mul, t lets r be an operand; fnDeltaToStar divides in place with div(z, s, z).
void div(const phasor_t &a, const phasor_t &b, phasor_t &r) {
  phasor_t t;
  divComplexComplex(&a.re, &a.im, &b.re, &b.im, &t.re, &t.im, ctx());
  r = t;
}

void divByThree(phasor_t &z) {
  realDivide(&z.re, &z.re, const_3, ctx());
  realDivide(&z.im, &z.im, const_3, ctx());
}

bool isZero(const phasor_t &z) {
  return realIsZero(&z.re) && realIsZero(&z.im);
}

// a = -1/2 + i sqrt(3)/2 and a^2, its conjugate.
void operators(phasor_t &a, phasor_t &a2) {
  // a2 is copied from a and only its sign changed, so the two are exact conjugates and 1 + a + a2
  // cancels to zero.
  realMinus(&a.re, const_1on2, ctx());
  realMultiply(&a.im, const39_rt3, const_1on2, ctx());
  a2 = a;
  realChangeSign(&a2.im);
}

// The imaginary part is the second real34 of the register. A complex whose imaginary part is zero
// counts as real here.
bool isComplexRegister(calcRegister_t regist) {
  if(getRegisterDataType(regist) != dtComplex34) {
    return false;
  }
  return !real34IsZero(REGISTER_REAL34_DATA(regist) + 1);
}

// Reads the registers; a complex input switches complex results on.
bool readAll(const calcRegister_t *regs, int n, phasor_t *values) {
  // All registers are read before the flag is touched, so an unreadable input leaves FLAG_CPXRES
  // as it was.
  for(int i = 0; i < n; i++) {
    if(!getRegisterAsComplex(regs[i], &values[i].re, &values[i].im)) {
      return false;
    }
  }
  for(int i = 0; i < n; i++) {
    if(isComplexRegister(regs[i])) {
      fnSetFlag(FLAG_CPXRES);
      break;
    }
  }
  return true;
}

// The answer is false in every case, so a check can raise the error and fail in one return
// statement.
bool refuse(const char *detail) {
  displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
  moreInfoOnError("In elec transform:", detail, nullptr, nullptr);
  return false;
}

// A divisor of zero is a domain error unless special results are on.
bool divisorsOk(const phasor_t *divisors, int n) {
  // With FLAG_SPCRES set a zero divisor passes, and the division is then carried out with it.
  for(int i = 0; i < n; i++) {
    if(isZero(divisors[i]) && !getSystemFlag(FLAG_SPCRES)) {
      return refuse("division by zero");
    }
  }
  return true;
}

// The bound is absolute, not relative to the real part. Results near 1 carry rounding errors
// around 1e-39 at 39 digits, which fall below it.
bool isDust(const real_t *x) {
  real_t magnitude;
  realCopyAbs(&magnitude, x);
  return realIsZero(x) || realCompareLessThan(&magnitude, const_1e_37);
}

// With complex results off, a result must be real up to dust.
bool resultsOk(phasor_t *results, int n) {
  if(getSystemFlag(FLAG_CPXRES)) {
    return true;
  }
  bool real = true;
  for(int i = 0; i < n; i++) {
    // The three results stand or fall together: one imaginary part beyond dust, or one NaN, makes
    // the whole set fail.
    real = real && isDust(&results[i].im) && !realIsNaN(&results[i].re) && !realIsNaN(&results[i].im);
  }
  if(real) {
    return true;
  }
  if(!getSystemFlag(FLAG_SPCRES)) {
    return refuse("complex result and CPXRES is not set");
  }
  // Every result is replaced, including those that were real. The zero imaginary part lets put
  // store each NaN as a real.
  for(int i = 0; i < n; i++) {
    realSetNaN(&results[i].re);
    realZero(&results[i].im);
  }
  return true;
}

// regist <- z, a real when its imaginary part is exactly zero, checked.
void put(calcRegister_t regist, const phasor_t &z) {
  // After an error this does nothing, so callers can chain several puts and the first error stays
  // the one reported.
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  convertComplexToResultRegister(&z.re, &z.im, regist);
  convertComplexRegisterToRealIfZeroImag(regist);
  if(lastErrorCode == ERROR_NONE) {
    adjustResult(regist, false, false, regist, -1, -1);
  }
}

// The transforms' frame: L <- old X, then X, Y, Z.
void putTransform(phasor_t *results, uint8_t label) {
  // The order matters: a refusal must come before L is changed, and L must be saved before X is
  // overwritten.
  if(!resultsOk(results, 3) || !saveLastX()) {
    return;
  }
  setSystemFlag(FLAG_ASLIFT);
  put(REGISTER_X, results[0]);
  put(REGISTER_Y, results[1]);
  put(REGISTER_Z, results[2]);
  if(lastErrorCode == ERROR_NONE) {
    temporaryInformation = label;
  }
}

// Index 0 is X, 1 is Y and 2 is Z, the same order as in the value and result arrays of the
// transforms.
const calcRegister_t xyz[3] = {REGISTER_X, REGISTER_Y, REGISTER_Z};

// Pushes a, b and c (c first: a ends in X), then copies X, Y, Z into
// base, base + 1, base + 2.
void storeTriple(calcRegister_t base, phasor_t *results) {
  if(!resultsOk(results, 3)) {
    return;
  }
  for(int k = 2; k >= 0 && lastErrorCode == ERROR_NONE; k--) {
    liftStack();
    // Set on every round, so that the flag is on when the next lift runs.
    setSystemFlag(FLAG_ASLIFT);
    put(REGISTER_X, results[k]);
  }
  // The copies are taken from the stack, so the numbered registers get the values as put left
  // them. An error in any push skips this loop and leaves them unchanged.
  for(int k = 0; k < 3 && lastErrorCode == ERROR_NONE; k++) {
    copySourceRegisterToDestRegister(xyz[k], (calcRegister_t)(base + k));
  }
}

// Works element by element on three consecutive registers. With bases 90, 93 and 96 and divide
// set, k = 1 gives R97 = R91 / R94. Only the second triple can be a divisor, hence the check on v
// + 3.
void triple(calcRegister_t lhsBase, calcRegister_t rhsBase, bool divide, calcRegister_t resultBase) {
  const calcRegister_t regs[6] = {lhsBase, (calcRegister_t)(lhsBase + 1), (calcRegister_t)(lhsBase + 2),
                                  rhsBase, (calcRegister_t)(rhsBase + 1), (calcRegister_t)(rhsBase + 2)};
  phasor_t v[6], r[3];
  if(!readAll(regs, 6, v) || (divide && !divisorsOk(v + 3, 3))) {
    return;
  }
  for(int k = 0; k < 3; k++) {
    if(divide) {
      div(v[k], v[k + 3], r[k]);
    }
    else {
      mul(v[k], v[k + 3], r[k]);
    }
  }
  storeTriple(resultBase, r);
}

void pushComplex(const phasor_t &z) {
  liftStack();
  if(lastErrorCode == ERROR_NONE) {
    put(REGISTER_X, z);
  }
}

// The elements of [A] (or [A^-1] = conj([A]) / 3), row-major.
void operatorMatrix(bool inverse, phasor_t *elements) {
  phasor_t one, a, a2;
  realSetOne(&one.re);
  realZero(&one.im);
  operators(a, a2);
  // Pointers avoid copying the three distinct values until each element is filled. For the
  // inverse, element 4 goes from a = -0.5 + 0.866i to about -0.1667 - 0.2887i.
  const phasor_t *pattern[9] = {&one, &one, &one, &one, &a, &a2, &one, &a2, &a};
  for(int i = 0; i < 9; i++) {
    elements[i] = *pattern[i];
    if(inverse) {
      realChangeSign(&elements[i].im);
      divByThree(elements[i]);
    }
  }
}

}  // namespace

void fnDeltaToStar(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  phasor_t v[3], s, r[3];
  if(!readAll(xyz, 3, v)) {
    return;
  }
  // The sum is the only divisor, and it can vanish for non-zero inputs such as 1, 1 and -2, so it
  // is the sum that is checked. Three equal sides of 3 give S = 9 and legs of 3 * 3 / 9 = 1.
  add(v[0], v[1], s);
  add(s, v[2], s);
  if(!divisorsOk(&s, 1)) {
    return;
  }
  // c = ca bc / S, b = bc ab / S, a = ab ca / S
  mul(v[2], v[0], r[0]);
  mul(v[0], v[1], r[1]);
  mul(v[1], v[2], r[2]);
  for(phasor_t &z : r) {
    div(z, s, z);
  }
  putTransform(r, TI_ABC);
}

void fnStarToDelta(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  phasor_t v[3], n, t, r[3];
  if(!readAll(xyz, 3, v) || !divisorsOk(v, 3)) {
    return;
  }
  // n is the sum of the three pairwise products, and each side is n divided by the leg that does
  // not touch it. With c = 1, b = 2, a = 3, n = 2 + 6 + 3 = 11, so bc = 11/3, ab = 11 and ca =
  // 5.5. Every leg is a divisor, so all three are checked above.
  mul(v[0], v[1], n);
  mul(v[1], v[2], t);
  add(n, t, n);
  mul(v[2], v[0], t);
  add(n, t, n);
  div(n, v[2], r[0]);
  div(n, v[0], r[1]);
  div(n, v[1], r[2]);
  putTransform(r, TI_ABBCCA);
}

// The two symmetric-component sums, one the other's inverse but for the
// factor 1/3: r2 = v2 + v1 + v0, r1 = p v1 + q v0 + v2, r0 = q v1 + p v0 + v2
// with (p, q) = (a^2, a) from components to phases and (a, a^2) back.
static void symmetricSums(const phasor_t v[3], const phasor_t &p, const phasor_t &q, phasor_t r[3]) {
  // r must not overlap v, p or q: r[2] and r[1] are written while the inputs are still needed.
  phasor_t t;
  add(v[2], v[1], r[2]);
  add(r[2], v[0], r[2]);
  mul(p, v[1], r[1]);
  mul(q, v[0], t);
  add(r[1], t, r[1]);
  add(r[1], v[2], r[1]);
  mul(q, v[1], r[0]);
  mul(p, v[0], t);
  add(r[0], t, r[0]);
  add(r[0], v[2], r[0]);
}

void fnSymToAbc(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  phasor_t v[3], a, a2, r[3];
  if(!readAll(xyz, 3, v)) {
    return;
  }
  // With sym1 = 1 and the others zero, the sums give phase a = 1, b = a^2 and c = a, a balanced
  // set.
  operators(a, a2);
  symmetricSums(v, a2, a, r);                   // x = sym2, y = sym1, z = sym0
  putTransform(r, TI_ABC);
}

void fnAbcToSym(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  phasor_t v[3], a, a2, r[3];
  if(!readAll(xyz, 3, v)) {
    return;
  }
  operators(a, a2);
  symmetricSums(v, a, a2, r);                   // x = c, y = b, z = a
  // The factor 1/3 makes this undo fnSymToAbc. The balanced set 1, a^2, a gives sums of 0, 3 and 0
  // up to rounding, hence sym1 = 1.
  for(phasor_t &z : r) {
    divByThree(z);
  }
  putTransform(r, TI_012);
}

void fnTripleZfromVI(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  triple(90, 93, true, 96);
}

// A product has no divisor, so zero currents or impedances are accepted here.
void fnTripleVfromIZ(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  triple(93, 96, false, 90);
}

void fnTripleIfromVZ(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  triple(90, 96, true, 93);
}

void fnCopyXtoAbc(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  phasor_t x, a, a2, r[3];
  // Only X is read, since the count is 1.
  if(!readAll(xyz, 1, &x)) {
    return;
  }
  operators(a, a2);
  r[0] = x;
  mul(a, x, r[1]);
  mul(a2, x, r[2]);
  // For a real x such as 1 the other two phasors have imaginary parts near 0.866 in size, so with
  // complex results off this check fails even though the input is real.
  if(!resultsOk(r, 3) || !saveLastX()) {
    return;
  }
  // The old x is dropped first, so the three pushes raise the stack by two levels net: the former
  // Y ends in T.
  fnDrop(NOPARAM);
  // Pushed from k = 0 upwards, the reverse of storeTriple, so x itself ends in Z and a^2 x in X.
  for(int k = 0; k < 3 && lastErrorCode == ERROR_NONE; k++) {
    setSystemFlag(FLAG_ASLIFT);
    pushComplex(r[k]);
  }
  convertComplexRegisterToRealIfZeroImag(REGISTER_L);
  if(lastErrorCode == ERROR_NONE) {
    temporaryInformation = TI_ABC;
  }
}

void fnTripleFlipPolar(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  for(calcRegister_t regist : xyz) {
    const uint32_t type = getRegisterDataType(regist);
    if(type == dtComplex34) {
      const uint32_t tag = getRegisterTag(regist);
      // Only the polar bit of the tag flips; the stored value and the other tag bits stay as they
      // are.
      setRegisterTag(regist, (tag & amPolar) ? (tag & ~(uint32_t)amPolar) : (tag | amPolar));
    }
    else if(type == dtReal34 || type == dtLongInteger || type == dtShortInteger) {
      real_t re, im;
      if(!getRegisterAsComplex(regist, &re, &im)) {
        return;
      }
      // put is not used here because it would turn a complex with zero imaginary part back into a
      // real. The register becomes complex now, and a further call flips its display.
      convertComplexToResultRegister(&re, &im, regist);
    }
    else {
      badTypeError(regist);
      return;
    }
  }
}

// FLAG_CPXRES is not consulted here, and L is not saved.
void fn_cnst_op_a(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  phasor_t a, a2;
  operators(a, a2);
  pushComplex(a);
}

void fn_cnst_op_aa(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  phasor_t a, a2;
  operators(a, a2);
  pushComplex(a2);
}

void fn_cnst_op_A(uint16_t param) {
  if(!saveLastX()) {
    return;
  }
  setSystemFlag(FLAG_ASLIFT);
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  if(!initMatrixRegister(REGISTER_X, 3, 3, true)) {
    // Only a missing error code or a full RAM is reported as lack of matrix memory; another error
    // already raised is kept.
    if(lastErrorCode == ERROR_NONE || lastErrorCode == ERROR_RAM_FULL) {
      displayCalcErrorMessage(ERROR_NOT_ENOUGH_MEMORY_FOR_NEW_MATRIX, REGISTER_Z, REGISTER_X);
      moreInfoOnError("In function fn_cnst_op_A:", "Not enough memory for a 3\x80\xd7" "3 matrix", nullptr, nullptr);
    }
    return;
  }
  phasor_t elements[9];
  // Any param other than ITM_MATX_A_1 gives [A].
  operatorMatrix(param == ITM_MATX_A_1, elements);
  // Each element takes two consecutive real34, real part first, so element 4 lies at parts 8 and
  // 9. The conversion rounds from 39 to 34 digits.
  real34_t *parts = (real34_t *)REGISTER_COMPLEX34_MATRIX_ELEMENTS(REGISTER_X);
  for(int i = 0; i < 9; i++) {
    realToReal34(&elements[i].re, parts + 2 * i);
    realToReal34(&elements[i].im, parts + 2 * i + 1);
  }
  adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
}
