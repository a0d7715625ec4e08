// The complex root solver of cpxSlv.
//
// Rules of this file:
//  1. All arithmetic of the search runs in ctxtReal39; the function itself
//     is evaluated by the calculator at 34 digits.
//  2. Every division is safe: a zero or NaN divisor never stops the search,
//     it makes the next point a kick.
//  3. Every loop has a bound: at most maxIterations function values, and
//     EXIT is polled before each of them.
//  4. SDIGS is forced to 34 for the search through one guard, restored on
//     every way out.
#include "solver/complexSolver.h"
#include "solver/equation.h"
#include "solver/solver.h"

#include "core/calculatorSettings.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/progress.h"
#include "core/registerGetters.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/store.h"
#include "core/temporaryInformation.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/complexKernels.h"
#include "mathematics/powersAndRoots.h"

#include <cstdio>

uint32_t complexSolverEvaluationCount = 0;

static realContext_t *const ctx = &ctxtReal39;

static const int32_t maxIterations = 9999;
static const int32_t stallLimit    = 40;  // values without a better point before a kick

// ---------------------------------------------------------------------------
// Complex arithmetic on working reals
// ---------------------------------------------------------------------------

static void cSet(cplx_t *z, const real_t *re, const real_t *im) {
  realCopy(&z->re, re);
  realCopy(&z->im, im);
}

static void cAdd(cplx_t *res, const cplx_t *a, const cplx_t *b) {
  realAdd(&res->re, &a->re, &b->re, ctx);
  realAdd(&res->im, &a->im, &b->im, ctx);
}

static void cSub(cplx_t *res, const cplx_t *a, const cplx_t *b) {
  realSubtract(&res->re, &a->re, &b->re, ctx);
  realSubtract(&res->im, &a->im, &b->im, ctx);
}

static void cMul(cplx_t *res, const cplx_t *a, const cplx_t *b) {
  cplx_t p;
  mulComplexComplex(&a->re, &a->im, &b->re, &b->im, &p.re, &p.im, ctx);
  *res = p;
}

static bool cIsZero(const cplx_t *z) {
  return realIsZero(&z->re) && realIsZero(&z->im);
}

static bool cIsSpecial(const cplx_t *z) {
  return realIsSpecial(&z->re) || realIsSpecial(&z->im);
}

// res = a / b; false, res untouched, when b is 0 or either is not finite.
static bool cDiv(cplx_t *res, const cplx_t *a, const cplx_t *b) {
  if(cIsZero(b) || cIsSpecial(a) || cIsSpecial(b)) {
    return false;
  }
  cplx_t q;
  divComplexComplex(&a->re, &a->im, &b->re, &b->im, &q.re, &q.im, ctx);
  if(cIsSpecial(&q)) {
    return false;
  }
  *res = q;
  return true;
}

static void cAbs(const cplx_t *z, real_t *magnitude) {
  complexMagnitude(&z->re, &z->im, magnitude, ctx);
}

// ---------------------------------------------------------------------------
// The function at a point
// ---------------------------------------------------------------------------

bool userFunctionAtComplex(calcRegister_t variable, const real_t *re, const real_t *im, real_t *fre, real_t *fim) {
  complexSolverEvaluationCount++;
  realSetNaN(fre);
  realSetNaN(fim);
  if(realIsZero(im)) {
    reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
    realToReal34(re, REGISTER_REAL34_DATA(REGISTER_X));
  }
  else {
    reallocateRegister(REGISTER_X, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
    realToReal34(re, &REGISTER_COMPLEX34_DATA(REGISTER_X)->re);
    realToReal34(im, &REGISTER_COMPLEX34_DATA(REGISTER_X)->im);
  }
  fnStore((uint16_t)variable);  // STO without the dispatcher around it
  fnFillStack(NOPARAM);
  if(lastErrorCode != ERROR_NONE) {
    lastErrorCode = ERROR_NONE;
    return false;
  }
  evaluateSolverFunction();
  if(lastErrorCode != ERROR_NONE) {
    lastErrorCode = ERROR_NONE;
    return false;
  }
  real_t r, i;
  if(!getRegisterAsComplexOrRealQuiet(REGISTER_X, &r, &i, nullptr) || realIsNaN(&r) || realIsNaN(&i)) {
    return false;
  }
  realCopy(fre, &r);
  realCopy(fim, &i);
  return true;
}

// ---------------------------------------------------------------------------
// The search
// ---------------------------------------------------------------------------

namespace {

struct significantDigitsGuard_t {
  uint8_t saved;
  significantDigitsGuard_t() : saved(significantDigits) { significantDigits = 34; }
  ~significantDigitsGuard_t() { significantDigits = saved; }
  significantDigitsGuard_t(const significantDigitsGuard_t &) = delete;
  significantDigitsGuard_t &operator=(const significantDigitsGuard_t &) = delete;
};

struct search_t {
  calcRegister_t variable;
  cplx_t         best;           // the point of the smallest |f| so far
  real_t         bestMagnitude;  // that |f|; NaN before the first value
  int32_t        evaluations;
  int32_t        sinceBest;      // values since the best point last improved
  bool           aborted;
};

// f(z) into fz and |f(z)| into magnitude (NaN when f fails); the best point
// follows. False when EXIT stops the search or the bound is reached.
bool valueAt(search_t *s, const cplx_t *z, cplx_t *fz, real_t *magnitude) {
  if(exitKeyWaiting()) {
    s->aborted = true;
    return false;
  }
  if(s->evaluations >= maxIterations) {
    return false;
  }
  s->evaluations++;
  if(checkHalfSec()) {
    progressHalfSecUpdate_Integer(0, "Iter: ", s->evaluations, false, false, true);
  }
  if(!userFunctionAtComplex(s->variable, &z->re, &z->im, &fz->re, &fz->im) || cIsSpecial(fz)) {
    realSetNaN(magnitude);
    s->sinceBest++;
    return true;
  }
  cAbs(fz, magnitude);
  if(realIsNaN(&s->bestMagnitude) || realCompareLessThan(magnitude, &s->bestMagnitude)) {
    s->best = *z;
    realCopy(&s->bestMagnitude, magnitude);
    s->sinceBest = 0;
  }
  else {
    s->sinceBest++;
  }
  return true;
}

bool withinTolerance(const real_t *magnitude, const real_t *tolerance) {
  return !realIsNaN(magnitude) && realCompareLessEqual(magnitude, tolerance);
}

// The next point of the parabola through (x0, f0), (x1, f1), (x2, f2): its
// root nearer x2. False when the parabola is degenerate.
bool mullerStep(const cplx_t x[3], const cplx_t f[3], cplx_t *next) {
  cplx_t h1, h2, d1, d2, a, b, c, disc, t, den, step, two, four;
  cSub(&h1, &x[1], &x[0]);
  cSub(&h2, &x[2], &x[1]);
  cSub(&t, &f[1], &f[0]);
  if(!cDiv(&d1, &t, &h1)) {
    return false;
  }
  cSub(&t, &f[2], &f[1]);
  if(!cDiv(&d2, &t, &h2)) {
    return false;
  }
  cSub(&t, &d2, &d1);
  cAdd(&den, &h1, &h2);
  if(!cDiv(&a, &t, &den)) {
    return false;
  }
  cMul(&b, &a, &h2);
  cAdd(&b, &b, &d2);
  c = f[2];
  int32ToReal(&four.re, 4);
  realZero(&four.im);
  cMul(&disc, &b, &b);
  cMul(&t, &a, &c);
  cMul(&t, &t, &four);
  cSub(&disc, &disc, &t);
  sqrtComplex(&disc.re, &disc.im, &t.re, &t.im, ctx);
  cplx_t plus, minus;
  cAdd(&plus, &b, &t);
  cSub(&minus, &b, &t);
  real_t mp, mm;
  cAbs(&plus, &mp);
  cAbs(&minus, &mm);
  den = realCompareLessThan(&mp, &mm) ? minus : plus;
  int32ToReal(&two.re, 2);
  realZero(&two.im);
  cMul(&t, &c, &two);
  if(!cDiv(&step, &t, &den)) {
    return false;
  }
  cSub(next, &x[2], &step);
  return !cIsSpecial(next);
}

// Three new points around the best one, farther out with each kick k, and
// turned by a different angle each time.
void kick(const search_t *s, int32_t k, cplx_t x[3]) {
  real_t size, scale, one;
  cAbs(&s->best, &size);
  int32ToReal(&one, 1);
  realAdd(&size, &size, &one, ctx);
  int32ToReal(&scale, k);
  realMultiply(&size, &size, &scale, ctx);
  stringToReal(&scale, "0.0137", ctx);
  realMultiply(&size, &size, &scale, ctx);
  static const int8_t directions[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
  const int8_t *d = directions[k % 4];
  x[0] = s->best;
  cplx_t offset;
  int32ToReal(&offset.re, d[0]);
  int32ToReal(&offset.im, d[1]);
  realMultiply(&offset.re, &offset.re, &size, ctx);
  realMultiply(&offset.im, &offset.im, &size, ctx);
  cAdd(&x[1], &s->best, &offset);
  realMultiply(&offset.re, &offset.re, &scale, ctx);  // a small third point on the other side
  realChangeSign(&offset.im);
  cAdd(&x[2], &s->best, &offset);
}

} // namespace

void fnComplexSolver(calcRegister_t variable) {
  solverKeepsResults = false;
  real_t xRe, xIm, yRe, yIm;
  if(!getRegisterAsComplexOrReal(REGISTER_X, &xRe, &xIm, nullptr) || !getRegisterAsComplexOrReal(REGISTER_Y, &yRe, &yIm, nullptr)) {
    return;
  }

  // Radians and complex results, for the search and after it
  currentAngularMode = amRadian;
  setSystemFlag(FLAG_CPXRES);
  saveForUndo();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }

  const uint8_t signDig = significantDigits == 0 ? 34 : significantDigits;
  real_t tol, tolClose;
  char text[16];
  snprintf(text, sizeof(text), "1e-%d", signDig <= 4 ? 4 : (signDig < 32 ? signDig : 32));
  stringToReal(&tol, text, ctx);
  snprintf(text, sizeof(text), "1e-%d", signDig <= 4 ? 3 : (signDig > 27 ? 27 : signDig - 1));
  stringToReal(&tolClose, text, ctx);

  search_t s;
  s.variable = variable;
  realSetNaN(&s.bestMagnitude);
  realSetNaN(&s.best.re);
  realSetNaN(&s.best.im);
  s.evaluations = 0;
  s.sinceBest   = 0;
  s.aborted     = false;
  complexSolverEvaluationCount = 0;

  bool found = false;
  int32_t code = SOLVER_RESULT_OTHER_FAILURE;
  cplx_t x[3], f[3], last;
  real_t m[3];
  {
    significantDigitsGuard_t digits;
    progressPollStart();
    const bool wasInting = getSystemFlag(FLAG_INTING);
    const bool wasSolving = getSystemFlag(FLAG_SOLVING);
    currentSolverNestingDepth++;
    setSystemFlag(FLAG_SOLVING);
    clearSystemFlag(FLAG_INTING);

    cSet(&x[0], &yRe, &yIm);
    cSet(&x[1], &xRe, &xIm);
    if(realCompareEqual(&x[0].re, &x[1].re) && realCompareEqual(&x[0].im, &x[1].im)) {
      real_t one;
      int32ToReal(&one, 1);
      realAdd(&x[1].re, &x[1].re, &one, ctx);
    }
    last = x[1];
    bool going = valueAt(&s, &x[0], &f[0], &m[0]) && valueAt(&s, &x[1], &f[1], &m[1]);
    found = withinTolerance(&s.bestMagnitude, &tol);

    if(going && !found) {
      // A secant step, taken off the real axis so that complex roots can be
      // reached from real guesses
      cplx_t d, t;
      cSub(&d, &f[1], &f[0]);
      cSub(&t, &x[1], &x[0]);
      cMul(&t, &t, &f[1]);
      if(!cDiv(&t, &t, &d)) {
        realCopy(&t.re, &tolClose);
        realZero(&t.im);
      }
      cSub(&x[2], &x[1], &t);
      if(realIsZero(&x[2].im)) {
        real_t three;
        int32ToReal(&three, 3);
        realDivide(&x[2].im, &x[2].re, &three, ctx);
        if(realIsZero(&x[2].im)) {
          stringToReal(&x[2].im, "0.1", ctx);
        }
      }
      going = valueAt(&s, &x[2], &f[2], &m[2]);
      last  = x[2];
      found = withinTolerance(&s.bestMagnitude, &tol);
    }

    int32_t kicks = 0;
    while(going && !found) {
      cplx_t next;
      const bool usable = !realIsNaN(&m[0]) && !realIsNaN(&m[1]) && !realIsNaN(&m[2]);
      if(!usable || s.sinceBest > stallLimit || !mullerStep(x, f, &next)) {
        // Out of a stall, a failed value or a flat parabola: three new points
        // around the best one
        if(realIsNaN(&s.bestMagnitude)) {
          break;
        }
        kick(&s, ++kicks, x);
        s.sinceBest = 0;
        going = valueAt(&s, &x[0], &f[0], &m[0]) && valueAt(&s, &x[1], &f[1], &m[1]) && valueAt(&s, &x[2], &f[2], &m[2]);
        last  = x[2];
        found = withinTolerance(&s.bestMagnitude, &tol);
        continue;
      }
      const real_t previous = m[2];
      x[0] = x[1]; f[0] = f[1]; m[0] = m[1];
      x[1] = x[2]; f[1] = f[2]; m[1] = m[2];
      x[2] = next;
      going = valueAt(&s, &x[2], &f[2], &m[2]);
      last  = x[2];
      found = withinTolerance(&s.bestMagnitude, &tol);
      // At the limit of the function's own precision the values stop
      // falling: a best point close enough to zero is the root
      if(!found && going && withinTolerance(&s.bestMagnitude, &tolClose) && (realIsNaN(&m[2]) || !realCompareLessThan(&m[2], &previous))) {
        found = true;
      }
    }

    // Clean-up of the best point: a part within tolClose of 0 becomes 0
    // when that is no worse; a complex root's conjugate is tried
    bool conjugates = false;
    if(!realIsNaN(&s.bestMagnitude)) {
      cplx_t trial, ft;
      real_t mt;
      const int32_t bound = s.evaluations;
      s.evaluations = 0;  // the clean-up has values of its own
      if(realCompareAbsLessThan(&s.best.re, &tolClose) && !realIsZero(&s.best.re)) {
        trial = s.best;
        realZero(&trial.re);
        realSetNaN(&mt);  // stays NaN when EXIT stops the value
        valueAt(&s, &trial, &ft, &mt);
        if(!realIsNaN(&mt) && realCompareLessEqual(&mt, &s.bestMagnitude)) {
          s.best = trial;
          realCopy(&s.bestMagnitude, &mt);
        }
      }
      if(realCompareAbsLessThan(&s.best.im, &tolClose)) {
        if(!realIsZero(&s.best.im)) {
          trial = s.best;
          realZero(&trial.im);
          realSetNaN(&mt);
          valueAt(&s, &trial, &ft, &mt);
          if(!realIsNaN(&mt) && realCompareLessEqual(&mt, &s.bestMagnitude)) {
            s.best = trial;
            realCopy(&s.bestMagnitude, &mt);
          }
        }
      }
      else {
        trial = s.best;
        realChangeSign(&trial.im);
        realSetNaN(&mt);
        valueAt(&s, &trial, &ft, &mt);
        conjugates = withinTolerance(&mt, &tolClose);
      }
      s.evaluations = bound;
    }
    if(found) {
      code = conjugates ? SOLVER_RESULT_CONJUGATES : SOLVER_RESULT_NORMAL;
    }

    if(currentSolverNestingDepth > 0) {
      currentSolverNestingDepth--;
    }
    if(!wasSolving) {
      clearSystemFlag(FLAG_SOLVING);
    }
    if(wasInting) {
      setSystemFlag(FLAG_INTING);
    }
  }

  // The results on the restored stack
  const bool aborted = s.aborted;
  lastErrorCode = ERROR_NONE;
  fnUndo(NOPARAM);
  currentAngularMode = amRadian;
  setSystemFlag(FLAG_CPXRES);
  liftStack();
  setSystemFlag(FLAG_ASLIFT);
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  real_t codeReal;
  int32ToReal(&codeReal, code);
  reallocateRegister(REGISTER_T, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  realToReal34(&codeReal, REGISTER_REAL34_DATA(REGISTER_T));
  reallocateRegister(REGISTER_Z, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  realToReal34(&s.bestMagnitude, REGISTER_REAL34_DATA(REGISTER_Z));
  const struct {
    calcRegister_t regist;
    const cplx_t  *value;
  } results[] = {{REGISTER_Y, &last}, {REGISTER_X, &s.best}};
  for(const auto &r : results) {
    if(realIsZero(&r.value->im) || realIsNaN(&r.value->re)) {
      reallocateRegister(r.regist, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
      realToReal34(&r.value->re, REGISTER_REAL34_DATA(r.regist));
    }
    else {
      reallocateRegister(r.regist, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
      realToReal34(&r.value->re, &REGISTER_COMPLEX34_DATA(r.regist)->re);
      realToReal34(&r.value->im, &REGISTER_COMPLEX34_DATA(r.regist)->im);
    }
  }
  fnStore((uint16_t)variable);

  if(found) {
    temporaryInformation = TI_SOLVER_VARIABLE_RESULT;
    lastErrorCode = ERROR_NONE;
  }
  else {
    temporaryInformation = TI_SOLVER_FAILED;
    solverKeepsResults = true;
    displayCalcErrorMessage(aborted ? ERROR_SOLVER_ABORT : ERROR_NO_ROOT_FOUND, REGISTER_Z, REGISTER_X);
  }
}
