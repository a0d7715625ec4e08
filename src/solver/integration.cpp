// Numeric integration: PGMINT, ∫f d and ∫yx, the limits and accuracy
// items, and the double-exponential quadrature behind them.
//
// Rules of this file:
//  1. The quadrature knows nothing of registers: it calls an integrand on
//     working reals, so that it can be measured and tested alone.
//  2. Every narrowing of the shared decimal contexts and of SDIGS is made
//     through one precisionGuard_t, whose end restores what it found, on
//     every way out.
//  3. Nothing is evaluated before every argument has been checked; a
//     failed check changes neither the stack nor a variable.
//  4. Every loop of the quadrature has a bound: eight levels, and per level
//     the decay of the terms or maxPointsPerLevel points.
#include "solver/integration.h"
#include "solver/equation.h"
#include "solver/equationParser.h"
#include "solver/solver.h"

#include "core/adjustResult.h"
#include "core/calculatorSettings.h"
#include "core/entryState.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/namedVariables.h"
#include "core/presentation.h"
#include "core/programLabels.h"
#include "core/programState.h"
#include "core/progress.h"
#include "core/registerGetters.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/store.h"
#include "core/temporaryInformation.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/logarithmKernels.h"

#include <cstdio>

// Integrates a user program or stored equation over one variable with double-exponential rules,
// leaving the integral in X and an error estimate in Y. The item functions either choose the
// integrand, store a limit or the accuracy, or pass their checks and go on to integrateOver. That
// function reads the reserved variables, sets precision and flags, and hands userFunctionAt to
// doubleExponentialIntegral as a callback. Each sample then goes through evaluate into the user's
// function, which runs on the real stack, so the stack is saved before the run and restored after
// it. The abort flag links the callback with the quadrature loops.
uint32_t integrationEvaluationCount = 0;
// Raised by the integrand and cleared when a quadrature starts. The quadrature looks at it after
// each term, because the callback has no return value with which to stop the loops.
bool     integrandAborted           = false;

// ---------------------------------------------------------------------------
// The quadrature
// ---------------------------------------------------------------------------

namespace {

// The step is 1 at level 0 and halves at each further level, so level 7 works with a step of
// 1/128.
constexpr int      maxLevel          = 7;     // levels 0..7: at most eight
constexpr uint32_t maxPointsPerLevel = 4000;

struct quadrature_t {
  integrand_t         f;
  void               *data;
  realContext_t      *ctx;
  quadratureReport_t *report;
};

// Infinite and NaN results count as 0, so a pole hit by a sample cannot spoil the sum. After an
// abort the integrand is not called again, and loops that do not test the flag themselves, such as
// the scale search, run out on zeros. The report counts these skipped points too.
void evaluate(quadrature_t &q, const real_t *x, real_t *fx) {
  q.report->evaluations++;
  if(integrandAborted || realIsSpecial(x)) {
    realZero(fx);
    return;
  }
  q.f(x, fx, q.data, q.ctx);
  if(realIsSpecial(fx)) {
    realZero(fx);
  }
}

// Negative zero counts as positive here, so a difference that cancels to zero does not look like a
// change of sign.
bool signBit(const real_t *x) {
  return realIsNegative(x) && !realIsZero(x);
}

// g(r) = f(a + d/r) - f(a + d·r)·r², with its two terms.
void expSinhTerms(quadrature_t &q, const real_t *a, const real_t *d, const real_t *r, real_t *fl, real_t *fr, real_t *g) {
  real_t x;
  realDivide(&x, d, r, q.ctx);
  realAdd(&x, a, &x, q.ctx);
  evaluate(q, &x, fl);
  realMultiply(&x, d, r, q.ctx);
  realAdd(&x, a, &x, q.ctx);
  evaluate(q, &x, fr);
  realMultiply(fr, fr, r, q.ctx);
  realMultiply(fr, fr, r, q.ctx);
  realSubtract(g, fl, fr, q.ctx);
}

// n must stay below 31 for the shift to fit. The scale search asks for at most 2^17, from i = 1
// and j = 16.
void powerOfTwo(int32_t n, real_t *r) {
  int32ToReal(r, 1 << n);
}

// The scale d of the exp-sinh rule on (a, a + sign(d)·∞), moved towards the
// end where the integrand lives.
void expSinhScale(quadrature_t &q, const real_t *a, const real_t *eps, real_t *d) {
  real_t two, r, fl, fr, h2, h;
  int32ToReal(&two, 2);
  expSinhTerms(q, a, d, &two, &fl, &fr, &h2);
  // Two zero terms say nothing about where the integrand lives, so the scale is left alone.
  if(realIsSpecial(&h2) || (realIsZero(&fl) && realIsZero(&fr))) {
    return;
  }
  int32_t i = 1, j = 32;
  real_t s, lfl, lfr;
  int32_t lr = 1;  // 2^lr
  realZero(&s);
  // Starts at r = 2^17 and comes closer only while the difference is not finite, which can still
  // happen when r² makes a term overflow.
  do {
    j /= 2;
    powerOfTwo(i + j, &r);
    expSinhTerms(q, a, d, &r, &fl, &fr, &h);
  } while(j >= 2 && realIsSpecial(&h));
  if(j > 1 && !realIsSpecial(&h) && signBit(&h) != signBit(&h2)) {
    realCopy(&lfl, &fl);
    realCopy(&lfr, &fr);
    // Bisection on the exponent: a sign unlike that at r = 2 records the exponent in lr, an equal
    // sign moves the lower bound i up. If the sign changes from 2^6 on, the probes are 2^9, 2^5,
    // 2^7 and 2^6, and lr ends at 6.
    do {
      j /= 2;
      powerOfTwo(i + j, &r);
      expSinhTerms(q, a, d, &r, &fl, &fr, &h);
      if(!realIsSpecial(&h)) {
        real_t magnitude;
        realCopyAbs(&magnitude, &h);
        realAdd(&s, &s, &magnitude, q.ctx);
        if(signBit(&h) != signBit(&h2)) {
          realCopy(&lfl, &fl);
          realCopy(&lfr, &fr);
          lr = i + j;
        }
        else {
          i += j;
        }
      }
    } while(j > 1);
    real_t tiny;
    stringToReal(&tiny, "1e-32", q.ctx);
    (void)eps;
    // s adds up the sizes of the differences seen, and a sum this small gives no ground for moving
    // d. The threshold is fixed and does not follow eps.
    if(realCompareGreaterThan(&s, &tiny)) {
      real_t difference;
      realSubtract(&difference, &lfl, &lfr, q.ctx);
      // Unless the two terms balance exactly, the change lies below the recorded exponent, so the
      // scale backs up one power of two. An lr of 6 gives the factor 2^5 = 32, and an lr of 1
      // gives 1, which leaves d unchanged.
      if(!realIsZero(&difference)) {
        lr--;
      }
      powerOfTwo(lr, &r);
      // A heavier far term divides d and draws the points towards the finite end; otherwise d is
      // multiplied and they spread outwards. The sign of d, and so its direction, is kept.
      if(realCompareAbsLessThan(&lfl, &lfr)) {
        realDivide(d, d, &r, q.ctx);
      }
      else {
        realMultiply(d, d, &r, q.ctx);
      }
    }
  }
}

enum { TANH_SINH, EXP_SINH, SINH_SINH };

}  // namespace

// Picks the rule by which limits are finite, then refines a trapezoidal sum level by level until
// two levels agree or the levels run out. A NaN limit makes res and error NaN, and equal limits
// give 0 without a call of f. After an abort res and error belong to the last completed level, or
// are 0 if there was none. The error is relative to the sum, not an absolute bound.
void doubleExponentialIntegral(integrand_t f, void *data, const real_t *lower, const real_t *upper, const real_t *eps, real_t *res,
                               real_t *error, quadratureReport_t *report, realContext_t *ctx) {
  quadrature_t q = {f, data, ctx, report};
  report->evaluations = 0;
  report->levels = 0;
  report->aborted = false;
  integrandAborted = false;

  if(realIsNaN(lower) || realIsNaN(upper)) {
    realSetNaN(res);
    realSetNaN(error);
    return;
  }
  realZero(res);
  realZero(error);
  if(realCompareEqual(lower, upper)) {
    return;
  }
  // The rules work on a < b, so reversed limits are swapped here and the sign is put right at the
  // end.
  const bool negate = realCompareGreaterThan(lower, upper);
  real_t a, b;
  realCopy(&a, negate ? upper : lower);
  realCopy(&b, negate ? lower : upper);
  bool flip = false;

  real_t c, d, h, eh, t, s, p, fp, fm, v, u, r, w, x, term, one, two, four, tenEps;
  realSetOne(&one);
  int32ToReal(&two, 2);
  int32ToReal(&four, 4);
  realZero(&c);
  realSetOne(&d);
  // h starts at 2 because every level, the first included, halves it before use.
  realCopy(&h, &two);
  int mode;
  if(!realIsInfinite(&a) && !realIsInfinite(&b)) {
    mode = TANH_SINH;
    realAdd(&c, &a, &b, ctx);
    realDivide(&c, &c, &two, ctx);
    realSubtract(&d, &b, &a, ctx);
    realDivide(&d, &d, &two, ctx);
    realCopy(&v, &c);
  }
  else if(!realIsInfinite(&a)) {
    mode = EXP_SINH;
    realCopy(&c, &a);
    expSinhScale(q, &a, eps, &d);
    realAdd(&v, &a, &d, ctx);
  }
  else if(!realIsInfinite(&b)) {
    mode = EXP_SINH;
    realCopy(&c, &b);
    // For (-∞, b) the rule starts at b with a negative d, which also makes d·s·h negative. flip
    // records that this sign must be undone.
    flip = true;
    realChangeSign(&d);
    expSinhScale(q, &b, eps, &d);
    realAdd(&v, &b, &d, ctx);
  }
  else {
    mode = SINH_SINH;
    realZero(&v);
  }
  // The centre point has weight 1 in all three rules and is sampled once, as the start of s. For
  // tanh-sinh, t = 1 gives u = 1, r = 1 and w = 2·1/2 = 1.
  evaluate(q, &v, &s);
  int32ToReal(&term, 10);
  realMultiply(&tenEps, eps, &term, ctx);

  for(int k = 0; k <= maxLevel; k++) {
    realZero(&p);
    realZero(&fp);
    realZero(&fm);
    realDivide(&h, &h, &two, ctx);
    realExp(&h, &eh, ctx);
    realCopy(&t, &eh);
    // Level 0 visits the multiples h, 2h, 3h of its step. Later levels start at h and advance by
    // 2h, so they visit only the odd multiples: level 1 takes 0.5, 1.5, 2.5, and the points of
    // earlier levels are already in s.
    if(k > 0) {
      realMultiply(&eh, &eh, &eh, ctx);
    }
    // With t = e^y/2, the expressions t - 1/(4t) and t + 1/(4t) are sinh y and cosh y. Advancing
    // by a factor works the same on the halved value.
    if(mode != TANH_SINH) {
      realDivide(&t, &t, &two, ctx);
    }
    real_t tInverse, ehInverse;
    realDivide(&tInverse, &one, &t, ctx);
    realDivide(&ehInverse, &one, &eh, ctx);
    uint32_t points = 0;
    real_t limit;
    do {
      if(mode == TANH_SINH) {
        // tInverse follows 1/t by the inverse factor (one division a level)
        real_t inverseOfOnePlusU;
        // u = exp(1/t - t) and r = 2u/(1 + u) give the distance d·r from either end, measured from
        // the ends so that digits are not lost close to them. For a = 0, b = 2 and t = e, u is
        // about 0.095 and r about 0.174, so the points are 0.174 and 1.826.
        realSubtract(&u, &tInverse, &t, ctx);
        realExp(&u, &u, ctx);
        realAdd(&inverseOfOnePlusU, &one, &u, ctx);
        realDivide(&inverseOfOnePlusU, &one, &inverseOfOnePlusU, ctx);
        realMultiply(&r, &two, &u, ctx);
        realMultiply(&r, &r, &inverseOfOnePlusU, ctx);
        realAdd(&w, &t, &tInverse, ctx);
        realMultiply(&w, &w, &r, ctx);
        realMultiply(&w, &w, &inverseOfOnePlusU, ctx);
        realMultiply(&x, &d, &r, ctx);
        real_t point;
        realAdd(&point, &a, &x, ctx);
        // Close to the end a + x can round to a itself. The end is then not sampled, since the
        // integrand may be singular there, and fp keeps the value of the previous point of this
        // level; fm does the same at b.
        if(realCompareGreaterThan(&point, &a)) {
          evaluate(q, &point, &fp);
        }
        realSubtract(&point, &b, &x, ctx);
        if(realCompareLessThan(&point, &b)) {
          evaluate(q, &point, &fm);
        }
        realAdd(&term, &fp, &fm, ctx);
        realMultiply(&term, &term, &w, ctx);
      }
      else {
        real_t quarter;
        realMultiply(&quarter, &four, &t, ctx);
        realDivide(&quarter, &one, &quarter, ctx);  // 1/(4t)
        realSubtract(&u, &t, &quarter, ctx);
        realExp(&u, &u, ctx);
        realCopy(&r, &u);
        realZero(&term);
        if(mode == EXP_SINH) {
          realDivide(&x, &d, &u, ctx);
          realAdd(&x, &c, &x, ctx);
          // The near point has merged with the finite end, so the level stops here, before this
          // term is added.
          if(realCompareEqual(&x, &c)) {
            break;
          }
          real_t value;
          evaluate(q, &x, &value);
          realDivide(&value, &value, &r, ctx);
          realAdd(&term, &term, &value, ctx);
        }
        else {
          real_t inverse, value;
          // Turns u = exp(sinh y) into sinh(sinh y) and r into cosh(sinh y), the point and weight
          // of the rule for the whole real line. The points c - d·u and c + d·u lie on both sides
          // of 0.
          realDivide(&inverse, &one, &u, ctx);
          realSubtract(&u, &u, &inverse, ctx);
          realDivide(&u, &u, &two, ctx);
          realDivide(&inverse, &one, &r, ctx);
          realAdd(&r, &r, &inverse, ctx);
          realDivide(&r, &r, &two, ctx);
          realMultiply(&x, &d, &u, ctx);
          realSubtract(&x, &c, &x, ctx);
          evaluate(q, &x, &value);
          realMultiply(&value, &value, &r, ctx);
          realAdd(&term, &term, &value, ctx);
        }
        real_t value;
        realMultiply(&x, &d, &u, ctx);
        realAdd(&x, &c, &x, ctx);
        evaluate(q, &x, &value);
        realMultiply(&value, &value, &r, ctx);
        realAdd(&term, &term, &value, ctx);
        // The derivative of sinh y is cosh y, a factor common to both points of the pair.
        realAdd(&quarter, &t, &quarter, ctx);
        realMultiply(&term, &term, &quarter, ctx);
      }
      if(integrandAborted) {
        break;
      }
      realAdd(&p, &p, &term, ctx);
      realMultiply(&t, &t, &eh, ctx);
      realMultiply(&tInverse, &tInverse, &ehInverse, ctx);
      realCopyAbs(&limit, &p);
      realMultiply(&limit, &limit, eps, ctx);
    } while(realCompareAbsGreaterThan(&term, &limit) && ++points < maxPointsPerLevel && !realIsInfinite(&t));
    if(integrandAborted) {
      report->aborted = true;
      break;
    }
    // The previous estimate is d·2h·s and the new one d·h·(s + p), so they differ by d·h·(s - p).
    // v must be taken before p is added to s.
    realSubtract(&v, &s, &p, ctx);
    realAdd(&s, &s, &p, ctx);
    report->levels = (uint8_t)(k + 1);
    realMultiply(res, &d, &s, ctx);
    realMultiply(res, res, &h, ctx);
    if(realIsZero(res)) {
      realZero(res);  // 0, not 0E-16
    }
    else if(negate != flip) {
      realMinus(res, res, ctx);
    }
    real_t sum;
    realCopyAbs(error, &v);
    realCopyAbs(&sum, &s);
    // Scales the change between levels into 0 to 1: s = 10 and p = 9.9 give v = 0.1, a new s of
    // 19.9 and an error of 0.1/20 = 0.005. If all sums are 0 the quotient 0/0 is NaN, and 1 is
    // reported.
    realAdd(&sum, &sum, error, ctx);
    realDivide(error, error, &sum, ctx);
    if(realIsNaN(error)) {
      realSetOne(error);
    }
    realCopyAbs(&limit, &s);
    realMultiply(&limit, &limit, &tenEps, ctx);
    // Agreement within ten times eps, relative to the sum, ends the refinement.
    if(!realCompareAbsGreaterThan(&v, &limit)) {
      break;
    }
  }
}

// The number of decimal digits that an accuracy asks for, kept within 1 to 31. Zero and NaN ask
// for the maximum, infinity for the minimum.
int32_t digitsForAccuracy(const real34_t *acc) {
  real_t value;
  real34ToReal(acc, &value);
  if(realIsZero(&value) || realIsNaN(&value)) {
    return 31;
  }
  if(realIsInfinite(&value)) {
    return 1;
  }
  // |acc| = coefficient·10^exponent lies in [10^adjusted, 10^(adjusted+1)):
  // exactly 10^adjusted when the coefficient is a power of ten.
  real_t coefficient;
  realCopyAbs(&coefficient, &value);
  // Strips trailing zeros, so that 1.00E-6 is recognised as a power of ten.
  decNumberReduce(&coefficient, &coefficient, &ctxtReal75);
  const int32_t adjusted = coefficient.exponent + coefficient.digits - 1;
  const bool powerOfTen = coefficient.digits == 1 && coefficient.lsu[0] == 1;
  // 1E-6 has adjusted = -6 and gives 6 digits. 2.5E-6 has the same adjusted exponent but is
  // coarser, and gives 5.
  int32_t n = powerOfTen ? -adjusted : -adjusted - 1;
  if(n < 1) {
    n = 1;
  }
  if(n > 31) {
    n = 31;
  }
  return n;
}

// ---------------------------------------------------------------------------
// The calculator's integrand
// ---------------------------------------------------------------------------

namespace {

// Narrows SDIGS and the shared contexts for a computation of n digits
// (n <= 10) and gives back what it found when it ends.
struct precisionGuard_t {
  uint8_t savedSignificantDigits;
  int32_t saved34, saved39, saved51, saved75;

  precisionGuard_t()
    : savedSignificantDigits(significantDigits), saved34(ctxtReal34.digits), saved39(ctxtReal39.digits), saved51(ctxtReal51.digits),
      saved75(ctxtReal75.digits) {}

  // The margins grow from context to context, so the wider ones keep guard digits over the
  // narrower: n = 6 gives SDIGS and the 34-digit context 9 digits, and the others 11, 13 and 19.
  void narrowTo(int32_t n) {
    significantDigits = (uint8_t)(n + 3);
    ctxtReal34.digits = n + 3;
    ctxtReal39.digits = n + 5;
    ctxtReal51.digits = n + 7;
    ctxtReal75.digits = n + 13;
  }

  ~precisionGuard_t() {
    significantDigits = savedSignificantDigits;
    ctxtReal34.digits = saved34;
    ctxtReal39.digits = saved39;
    ctxtReal51.digits = saved51;
    ctxtReal75.digits = saved75;
  }

  // A copy would write the saved values back a second time when it ended, possibly over a setting
  // made in between.
  precisionGuard_t(const precisionGuard_t &) = delete;
  precisionGuard_t &operator=(const precisionGuard_t &) = delete;
};

// The state passed through the data pointer: the variable that receives each point, and a count of
// calls shown as progress.
struct userIntegrand_t {
  calcRegister_t variable;
  int32_t        loop;
};

// f at x: the point goes into the variable, X and the whole stack; the
// function runs; X is its value. Anything but a finite real counts as 0.
void userFunctionAt(const real_t *x, real_t *fx, void *data, realContext_t *ctx) {
  (void)ctx;
  userIntegrand_t *user = (userIntegrand_t *)data;
  integrationEvaluationCount++;
  realZero(fx);
  // The key is polled before the stack is touched. The zero already in fx stands as the value of
  // this point, and the flag makes the quadrature drop the unfinished level.
  if(exitKeyWaiting()) {
    integrandAborted = true;
    return;
  }
  user->loop++;
  if(checkHalfSec()) {
    char text[48];
    snprintf(text, sizeof(text), "Integrating: ");
    progressHalfSecUpdate_Integer(0, text, user->loop, false, false, true);
  }
  reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  realToReal34(x, REGISTER_REAL34_DATA(REGISTER_X));
  fnStore((uint16_t)user->variable);  // STO without the dispatcher around it
  fnFillStack(NOPARAM);
  // Errors are cleared point by point, so a sample where the function is undefined counts as 0 and
  // the integration goes on. Only an abort ends it.
  if(lastErrorCode != ERROR_NONE) {
    lastErrorCode = ERROR_NONE;
    return;
  }
  evaluateSolverFunction();
  if(lastErrorCode == ERROR_SOLVER_ABORT) {
    lastErrorCode = ERROR_NONE;
    integrandAborted = true;
    return;
  }
  if(lastErrorCode != ERROR_NONE) {
    lastErrorCode = ERROR_NONE;
    return;
  }
  if(!getRegisterAsRealQuiet(REGISTER_X, fx) || realIsSpecial(fx)) {
    realZero(fx);
  }
}

// A number in either range makes the integration items choose an integrand instead of integrating.
bool isProgramLabel(uint16_t p) {
  return (p >= FIRST_LABEL && p <= LAST_LABEL) || (p >= REGISTER_X && p <= REGISTER_T);
}

// The checks before anything is evaluated: a function to integrate and a
// variable to integrate over.
bool integrationCanStart(uint16_t variable) {
  if(variable < FIRST_NAMED_VARIABLE || variable > LAST_NAMED_VARIABLE) {
    char detail[48];
    snprintf(detail, sizeof(detail), "unexpected parameter %u", variable);
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnIntegrate:", detail, nullptr, nullptr);
    return false;
  }
  if(currentSolverStatus & SOLVER_STATUS_USES_FORMULA) {
    // This also covers an empty equation list, where no index is below the count.
    if(currentFormula >= numberOfFormulae) {
      displayCalcErrorMessage(ERROR_NO_PROGRAM_SPECIFIED, REGISTER_Z, REGISTER_X);
      moreInfoOnError("In function fnIntegrate:", "there is no equation to integrate", nullptr, nullptr);
      return false;
    }
  }
  else if(currentSolverProgram >= numberOfLabels) {
    char detail[48];
    snprintf(detail, sizeof(detail), "label %u not found", currentSolverProgram);
    displayCalcErrorMessage(ERROR_NO_PROGRAM_SPECIFIED, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnIntegrate:", detail, nullptr, nullptr);
    return false;
  }
  return true;
}

// An ordinary register may hold another type, so it is first made a real. Reserved variables are
// written in place without reallocation.
void storeReal(calcRegister_t regist, const real_t *value) {
  if(regist < FIRST_RESERVED_VARIABLE) {
    reallocateRegister(regist, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  }
  realToReal34(value, REGISTER_REAL34_DATA(regist));
}

// The integral over variable from LLIM to ULIM into X, its error estimate
// into Y, on the stack as it is now.
void integrateOver(calcRegister_t variable) {
  real_t acc, upper, lower, result, error;
  // The limits and accuracy are copied to locals before the user's function runs, so a program
  // that stores into these variables does not change the running integral.
  real34ToReal(REGISTER_REAL34_DATA(RESERVED_VARIABLE_ACC), &acc);
  real34ToReal(REGISTER_REAL34_DATA(RESERVED_VARIABLE_ULIM), &upper);
  real34ToReal(REGISTER_REAL34_DATA(RESERVED_VARIABLE_LLIM), &lower);
  realCopyAbs(&acc, &acc);

  // The snapshot is what fnUndo brings back after the run, since each sample overwrites the whole
  // stack. If it cannot be made, nothing is evaluated.
  saveForUndo();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  bool aborted = false;
  integrationEvaluationCount = 0;
  if(real34CompareEqual(REGISTER_REAL34_DATA(RESERVED_VARIABLE_ULIM), REGISTER_REAL34_DATA(RESERVED_VARIABLE_LLIM))) {
    realZero(&result);
    realZero(&error);
  }
  else {
    real_t tiny, small;
    stringToReal(&tiny, "1e-32", &ctxtReal39);
    stringToReal(&small, "1e-16", &ctxtReal39);
    // Selects the 75-digit context for a tight accuracy on a half-line starting practically at 0,
    // such as 0 to ∞ with an ACC of 0.
    const bool smallerEpsilon = realCompareLessThan(&acc, &small)
                                && (realCompareAbsLessThan(&upper, &tiny) || realCompareAbsLessThan(&lower, &tiny))
                                && (realIsInfinite(&upper) || realIsInfinite(&lower));
    // An accuracy of 0 would make both stopping limits of the quadrature 0, so 1e-32 takes its
    // place. The digit count below still reads the stored ACC and gives 31 for it.
    if(realIsZero(&acc)) {
      realCopy(&acc, &tiny);
    }
    const int32_t digits = digitsForAccuracy(REGISTER_REAL34_DATA(RESERVED_VARIABLE_ACC));

    // Solver and integrator can call each other, so the state of the caller is noted before the
    // flags are switched.
    const bool wasSolving = getSystemFlag(FLAG_SOLVING);
    currentSolverNestingDepth++;
    setSystemFlag(FLAG_INTING);
    clearSystemFlag(FLAG_SOLVING);
    progressPollStart();
    {
      precisionGuard_t precision;
      // ctx points at a shared context, so narrowing that context below also narrows the
      // quadrature's own arithmetic. The block ends the guard before the results are stored, which
      // therefore happens at the caller's precision.
      realContext_t *ctx = smallerEpsilon && digits > 10 ? &ctxtReal75 : &ctxtReal39;
      if(digits <= 10) {
        precision.narrowTo(digits);
      }
      userIntegrand_t user = {variable, 0};
      quadratureReport_t report;
      doubleExponentialIntegral(userFunctionAt, &user, &lower, &upper, &acc, &result, &error, &report, ctx);
      aborted = report.aborted;
    }
    currentSolverNestingDepth--;
    // The outermost run clears the flag. A run inside a solver hands back the solving flag, and
    // one inside another integration leaves FLAG_INTING set for the outer one.
    if(currentSolverNestingDepth == 0) {
      clearSystemFlag(FLAG_INTING);
    }
    else if(wasSolving) {
      clearSystemFlag(FLAG_INTING);
      setSystemFlag(FLAG_SOLVING);
    }
  }

  // Clears what the evaluations left behind, so that the check after the lifts sees only errors of
  // restoring and lifting. The flag is set between the lifts so that the second one runs with it
  // on, whatever the first left.
  lastErrorCode = ERROR_NONE;
  fnUndo(NOPARAM);
  liftStack();
  setSystemFlag(FLAG_ASLIFT);
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  storeReal(REGISTER_Y, &error);
  storeReal(REGISTER_X, &result);
  // The values of the last completed level are already in X and Y when the error is raised.
  if(aborted) {
    solverKeepsResults = true;
    displayCalcErrorMessage(ERROR_SOLVER_ABORT, REGISTER_Z, REGISTER_X);
    return;
  }
  temporaryInformation = TI_INTEGRAL;
  adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
}

}  // namespace

// ---------------------------------------------------------------------------
// The items
// ---------------------------------------------------------------------------

void fnPgmInt(uint16_t label) {
  // A failed choice leaves the solver status as it was, so an equation in use stays selected.
  if(chooseSolverProgram(label, "fnPgmInt")) {
    currentSolverStatus &= (uint16_t)~SOLVER_STATUS_USES_FORMULA;
  }
}

static void chooseIntegrand(uint16_t label) {
  fnPgmInt(label);
  if(lastErrorCode == ERROR_NONE) {
    // Replaces the whole status word instead of adding bits, so modes left from earlier solver
    // work are dropped.
    currentSolverStatus = SOLVER_STATUS_INTERACTIVE | SOLVER_STATUS_EQUATION_INTEGRATE;
  }
}

void fnIntegrate(uint16_t labelOrVariable) {
  solverKeepsResults = false;
  if(isProgramLabel(labelOrVariable)) {
    chooseIntegrand(labelOrVariable);
    return;
  }
  if(labelOrVariable == RESERVED_VARIABLE_ACC || labelOrVariable == RESERVED_VARIABLE_ULIM || labelOrVariable == RESERVED_VARIABLE_LLIM) {
    // X is converted first, and if that fails the reserved variable keeps its old value.
    fnToReal(NOPARAM);
    if(lastErrorCode != ERROR_NONE) {
      return;
    }
    real34Copy(REGISTER_REAL34_DATA(labelOrVariable), REGISTER_REAL34_DATA(REGISTER_X));
    temporaryInformation = labelOrVariable == RESERVED_VARIABLE_ACC ? TI_ACC : labelOrVariable == RESERVED_VARIABLE_ULIM ? TI_ULIM : TI_LLIM;
    return;
  }
  if(!integrationCanStart(labelOrVariable)) {
    return;
  }
  currentSolverVariable = (calcRegister_t)labelOrVariable;  // for ∫yx and the menus, as SOLVE does
  integrateOver((calcRegister_t)labelOrVariable);
}

void fnIntegrateYX(uint16_t labelOrVariable) {
  solverKeepsResults = false;
  // Without a parameter, the variable last recorded as the solver's is used, for example by an
  // earlier fnIntegrate.
  if(labelOrVariable == NOPARAM) {
    labelOrVariable = (uint16_t)currentSolverVariable;
  }
  if(isProgramLabel(labelOrVariable)) {
    chooseIntegrand(labelOrVariable);
    return;
  }
  if(!integrationCanStart(labelOrVariable)) {
    return;
  }
  real_t upper, lower;
  // Both limits are read before either is stored, so a non-real Y does not leave a new ULIM beside
  // an old LLIM.
  if(!getRegisterAsReal(REGISTER_X, &upper) || !getRegisterAsReal(REGISTER_Y, &lower)) {
    return;
  }
  storeReal(RESERVED_VARIABLE_ULIM, &upper);
  storeReal(RESERVED_VARIABLE_LLIM, &lower);
  // The limits leave the stack before integrateOver takes its snapshot, so the restored stack
  // lacks them and the result and error take their two places. With 0 in Y and 1 in X, the
  // integral runs from 0 to 1.
  fnDrop(NOPARAM);
  fnDrop(NOPARAM);
  integrateOver((calcRegister_t)labelOrVariable);
}
