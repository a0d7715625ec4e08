#include "distributions/distributionItems.h"

#include "constants.h"
#include "core/adjustResult.h"
#include "core/error.h"
#include "core/errorCodes.h"
#include "core/flags.h"
#include "core/progress.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "distributions/discreteDistributions.h"
#include "distributions/samplingDistributions.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/logarithmKernels.h"

#include <cstdio>

// ---------------------------------------------------------------------------
// The tests of the checks: a value < 0 is one with its sign bit set (-0
// too), a value <= 0 a zero or one with its sign bit set, so that NaN and
// +Infinity pass every positivity test.
// ---------------------------------------------------------------------------

static bool signBitSet(const real_t *v) {
  return realIsNegative(v);
}

static bool atMostZero(const real_t *v) {
  return realIsZero(v) || realIsNegative(v);
}

bool checkRegisterNoFP(const real_t *x) {
  if(realIsNaN(x)) {
    return false;
  }
  if(realIsInfinite(x)) {
    return true;
  }
  real_t floorX;
  realToIntegralValue(x, &floorX, DEC_ROUND_FLOOR, &ctxtReal39);
  return realCompareEqual(&floorX, x);
}

// The failing test of a check: the error and its detail, false.
static bool checkFails(uint8_t errorCode, const char *check, const char *message) {
  distributionError(errorCode, check, message);
  return false;
}

// Last X, then X and the parameter registers in order; false after the
// reader's type error or a failed last X.
static bool readArguments(real_t *x, const calcRegister_t *regs, real_t *const *values, int count) {
  if(!saveLastX()) {
    return false;
  }
  if(!getRegisterAsReal(REGISTER_X, x)) {
    return false;
  }
  for(int i = 0; i < count; i++) {
    if(!getRegisterAsReal(regs[i], values[i])) {
      return false;
    }
  }
  return true;
}

bool checkParamBinomial(real_t *x, real_t *p, real_t *n) {
  const calcRegister_t regs[] = {REGISTER_P, REGISTER_N};
  real_t *const values[] = {p, n};
  if(!readArguments(x, regs, values, 2)) {
    return false;
  }
  if(!checkRegisterNoFP(n)) {
    return checkFails(ERROR_INVALID_DISTRIBUTION_PARAM, "checkParamBinomial", "n is not an integer");
  }
  if(signBitSet(x)) {
    return checkFails(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "checkParamBinomial", "cannot calculate for x < 0");
  }
  if(signBitSet(p) || realCompareGreaterThan(p, const_1) || signBitSet(n)) {
    return checkFails(ERROR_INVALID_DISTRIBUTION_PARAM, "checkParamBinomial", "the parameters must be 0 \xa2\x64 p \xa2\x64 1 and n > 0");
  }
  return true;
}

bool checkParamCauchy(real_t *x, real_t *x0, real_t *gamma) {
  const calcRegister_t regs[] = {REGISTER_M, REGISTER_S};
  real_t *const values[] = {x0, gamma};
  if(!readArguments(x, regs, values, 2)) {
    return false;
  }
  if(atMostZero(gamma)) {
    return checkFails(ERROR_INVALID_DISTRIBUTION_PARAM, "checkParamCauchy", "cannot calculate for \x83\xb3 \xa2\x64 0");
  }
  return true;
}

bool checkParamChi2(real_t *x, real_t *k) {
  const calcRegister_t regs[] = {REGISTER_M};
  real_t *const values[] = {k};
  if(!readArguments(x, regs, values, 1)) {
    return false;
  }
  if(!checkRegisterNoFP(k)) {
    return checkFails(ERROR_INVALID_DISTRIBUTION_PARAM, "checkParamChi2", "k is not an integer");
  }
  if(signBitSet(x)) {
    return checkFails(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "checkParamChi2", "cannot calculate for x < 0");
  }
  if(atMostZero(k)) {
    return checkFails(ERROR_INVALID_DISTRIBUTION_PARAM, "checkParamChi2", "cannot calculate for k \xa2\x64 0");
  }
  return true;
}

bool checkParamExponential(real_t *x, real_t *lambda) {
  const calcRegister_t regs[] = {REGISTER_R};
  real_t *const values[] = {lambda};
  if(!readArguments(x, regs, values, 1)) {
    return false;
  }
  if(signBitSet(x)) {
    return checkFails(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "checkParamExponential", "cannot calculate for x < 0");
  }
  if(atMostZero(lambda)) {
    return checkFails(ERROR_INVALID_DISTRIBUTION_PARAM, "checkParamExponential", "cannot calculate for \x83\xbb \xa2\x64 0");
  }
  return true;
}

bool checkParamF(real_t *x, real_t *d1, real_t *d2) {
  const calcRegister_t regs[] = {REGISTER_M, REGISTER_N};
  real_t *const values[] = {d1, d2};
  if(!readArguments(x, regs, values, 2)) {
    return false;
  }
  if(!checkRegisterNoFP(d1) || !checkRegisterNoFP(d2)) {
    return checkFails(ERROR_INVALID_DISTRIBUTION_PARAM, "checkParamF", "d1 or d2 is not an integer");
  }
  if(signBitSet(x)) {
    return checkFails(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "checkParamF", "cannot calculate for x < 0");
  }
  if(atMostZero(d1) || atMostZero(d2)) {
    return checkFails(ERROR_INVALID_DISTRIBUTION_PARAM, "checkParamF", "cannot calculate for d1 \xa2\x64 0 or d2 \xa2\x64 0");
  }
  return true;
}

bool checkParamGeometric(real_t *x, real_t *p) {
  const calcRegister_t regs[] = {REGISTER_P};
  real_t *const values[] = {p};
  if(!readArguments(x, regs, values, 1)) {
    return false;
  }
  if(signBitSet(x)) {
    return checkFails(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "checkParamGeometric", "cannot calculate for x < 0");
  }
  if(atMostZero(p) || realCompareGreaterThan(p, const_1)) {
    return checkFails(ERROR_INVALID_DISTRIBUTION_PARAM, "checkParamGeometric", "the parameter must be 0 < p \xa2\x64 1");
  }
  return true;
}

bool checkParamGEV(real_t *x, real_t *mu, real_t *sigma, real_t *xi, bool qf) {
  (void)qf;
  const calcRegister_t regs[] = {REGISTER_M, REGISTER_S, REGISTER_Q};
  real_t *const values[] = {mu, sigma, xi};
  if(!readArguments(x, regs, values, 3)) {
    return false;
  }
  if(atMostZero(sigma)) {
    return checkFails(ERROR_INVALID_DISTRIBUTION_PARAM, "checkParamGEV", "the parameter sigma must be positive");
  }
  return true;
}

bool checkParamHyper(real_t *x, real_t *N, real_t *n, real_t *K, bool qf) {
  const calcRegister_t regs[] = {REGISTER_M, REGISTER_N, REGISTER_Q};
  real_t *const values[] = {N, n, K};
  if(!readArguments(x, regs, values, 3)) {
    return false;
  }
  if(!checkRegisterNoFP(N) || !checkRegisterNoFP(n) || !checkRegisterNoFP(K)) {
    return checkFails(ERROR_INVALID_DISTRIBUTION_PARAM, "checkParamHyper", "N, n and/or K is not an integer");
  }
  if(!qf) {
    // max(0, n + K - N) <= x <= min(n, K)
    real_t lowest, highest;
    realAdd(&lowest, n, K, &ctxtReal39);
    realSubtract(&lowest, &lowest, N, &ctxtReal39);
    realCopy(&highest, realCompareLessThan(n, K) ? n : K);
    if(signBitSet(x) || realCompareLessThan(x, &lowest) || realCompareGreaterThan(x, &highest)) {
      return checkFails(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "checkParamHyper", "cannot calculate for x < max(0, n + K - N) or x > min(n, K)");
    }
  }
  if(signBitSet(K) || realCompareGreaterThan(K, N) || signBitSet(n) || realCompareGreaterThan(n, N) || signBitSet(N)) {
    return checkFails(ERROR_INVALID_DISTRIBUTION_PARAM, "checkParamHyper", "the parameters must be integer, and 0 \xa2\x64 K \xa2\x64 N, 0 \xa2\x64 n \xa2\x64 N, and N \xa2\x65 0");
  }
  return true;
}

bool checkParamLogistic(real_t *x, real_t *mu, real_t *s) {
  const calcRegister_t regs[] = {REGISTER_M, REGISTER_S};
  real_t *const values[] = {mu, s};
  if(!readArguments(x, regs, values, 2)) {
    return false;
  }
  if(atMostZero(s)) {
    return checkFails(ERROR_INVALID_DISTRIBUTION_PARAM, "checkParamLogistic", "cannot calculate for \x83\xc3 \xa2\x64 0");
  }
  return true;
}

bool checkParamNegBinom(real_t *x, real_t *p, real_t *r) {
  const calcRegister_t regs[] = {REGISTER_P, REGISTER_N};
  real_t *const values[] = {p, r};
  if(!readArguments(x, regs, values, 2)) {
    return false;
  }
  if(!checkRegisterNoFP(r)) {
    return checkFails(ERROR_INVALID_DISTRIBUTION_PARAM, "checkParamNegBinom", "r is not an integer");
  }
  if(signBitSet(x)) {
    return checkFails(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "checkParamNegBinom", "cannot calculate for x < 0");
  }
  if(atMostZero(p) || realCompareGreaterEqual(p, const_1) || atMostZero(r)) {
    return checkFails(ERROR_INVALID_DISTRIBUTION_PARAM, "checkParamNegBinom", "the parameters must be 0 < p < 1 and r > 0");
  }
  return true;
}

bool checkParamNormal(uint8_t type, real_t *x, real_t *mu, real_t *sigma) {
  const calcRegister_t regs[] = {REGISTER_M, REGISTER_S};
  real_t *const values[] = {mu, sigma};
  if(!readArguments(x, regs, values, type == stdNormal ? 0 : 2)) {
    return false;
  }
  if(type != stdNormal && atMostZero(sigma)) {
    return checkFails(ERROR_INVALID_DISTRIBUTION_PARAM, "checkParamNormal", "cannot calculate for \x83\xc3 \xa2\x64 0");
  }
  return true;
}

bool checkParamGPD(real_t *x, real_t *mu, real_t *sigma, real_t *alpha, bool qf) {
  if(mu != nullptr) {
    const calcRegister_t regs[] = {REGISTER_M, REGISTER_S, REGISTER_Q};
    real_t *const values[] = {mu, sigma, alpha};
    if(!readArguments(x, regs, values, 3)) {
      return false;
    }
  }
  else {
    const calcRegister_t regs[] = {REGISTER_S, REGISTER_Q};
    real_t *const values[] = {sigma, alpha};
    if(!readArguments(x, regs, values, 2)) {
      return false;
    }
  }
  if(atMostZero(sigma)) {
    return checkFails(ERROR_INVALID_DISTRIBUTION_PARAM, "checkParamGPD", "the parameter sigma must be positive");
  }
  if(!qf && realCompareLessThan(x, mu != nullptr ? mu : sigma)) {
    return checkFails(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "checkParamGPD", "cannot calculate for x < sigma/mu");
  }
  return true;
}

bool checkParamPoisson(real_t *x, real_t *lambda) {
  const calcRegister_t regs[] = {REGISTER_R};
  real_t *const values[] = {lambda};
  if(!readArguments(x, regs, values, 1)) {
    return false;
  }
  if(signBitSet(x)) {
    return checkFails(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "checkParamPoisson", "cannot calculate for x < 0");
  }
  if(atMostZero(lambda)) {
    return checkFails(ERROR_INVALID_DISTRIBUTION_PARAM, "checkParamPoisson", "the parameter must be \x83\xbb > 0");
  }
  return true;
}

bool checkParamT(real_t *x, real_t *nu) {
  const calcRegister_t regs[] = {REGISTER_M};
  real_t *const values[] = {nu};
  if(!readArguments(x, regs, values, 1)) {
    return false;
  }
  if(atMostZero(nu)) {
    return checkFails(ERROR_INVALID_DISTRIBUTION_PARAM, "checkParamT", "cannot calculate for \x83\xbd \xa2\x64 0");
  }
  return true;
}

bool checkParamUniform(real_t *x, real_t *low, real_t *high, real_t *range, int8_t *cmp, bool discrete) {
  const calcRegister_t regs[] = {REGISTER_M, REGISTER_N};
  real_t *const values[] = {low, high};
  if(!readArguments(x, regs, values, 2)) {
    return false;
  }
  if(realIsSpecial(x) || realIsSpecial(low) || realIsSpecial(high)) {
    return checkFails(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "checkParamUniform", "given non-number inputs");
  }
  if(discrete && !checkRegisterNoFP(low)) {
    return checkFails(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "checkParamUniform", "given non-integer lower limit");
  }
  if(discrete && !checkRegisterNoFP(high)) {
    return checkFails(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "checkParamUniform", "given non-integer upper limit");
  }
  if(realCompareGreaterThan(low, high)) {
    real_t swap;
    realCopy(&swap, low);
    realCopy(low, high);
    realCopy(high, &swap);
  }
  if(range != nullptr) {
    realSubtract(range, high, low, &ctxtReal39);
    if(discrete) {
      realAdd(range, range, const_1, &ctxtReal39);
    }
  }
  if(cmp != nullptr) {
    *cmp = realCompareLessThan(x, low) ? -1 : realCompareGreaterThan(x, high) ? 1 : 0;
  }
  return true;
}

bool checkParamWeibull(real_t *x, real_t *k, real_t *lambda) {
  const calcRegister_t regs[] = {REGISTER_Q, REGISTER_S};
  real_t *const values[] = {k, lambda};
  if(!readArguments(x, regs, values, 2)) {
    return false;
  }
  if(signBitSet(x)) {
    return checkFails(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "checkParamWeibull", "cannot calculate for x < 0");
  }
  if(atMostZero(k) || atMostZero(lambda)) {
    return checkFails(ERROR_INVALID_DISTRIBUTION_PARAM, "checkParamWeibull", "cannot calculate for b \xa2\x64 0 or t \xa2\x64 0");
  }
  return true;
}

bool largeParameter(const real_t *v) {
  return !realIsZero(v) && !realIsSpecial(v) && realGetExponent(v) + v->digits > 10;
}

// ---------------------------------------------------------------------------
// The item shape
// ---------------------------------------------------------------------------

void distributionResult(const real_t *res) {
  convertRealToResultRegister(res, REGISTER_X, amNone);
  adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
}

void distributionError(uint8_t errorCode, const char *function, const char *message) {
  displayDomainErrorMessage(errorCode, REGISTER_Z, REGISTER_X);
  char where[64];
  snprintf(where, sizeof(where), "In function %s:", function);
  moreInfoOnError(where, message, nullptr, nullptr);
}

bool quantileProbabilityInside(const real_t *p, const char *function) {
  if(realIsNaN(p) || atMostZero(p) || realCompareGreaterEqual(p, const_1)) {
    distributionError(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, function, "the argument must be 0 < x < 1");
    return false;
  }
  return true;
}

bool quantileNotConverged(const real_t *res, uint8_t errorCode, const char *function, const char *message) {
  if(!realIsNaN(res)) {
    return false;
  }
  distributionError(errorCode, function, message);
  return true;
}

// ---------------------------------------------------------------------------
// The quantile solver
// ---------------------------------------------------------------------------

const qfSolver_t qfNewtonSolvers[QF_NEWTON_CODES] = {
  {solverCdfF,         solverPdfF,         nullptr,      false, nullptr,             nullptr},
  {solverCdfPoisson,   solverPdfPoisson,   nullptr,      true,  solverCdfPoisson,    &ctxtReal51},
  {solverCdfBinomial,  solverPdfBinomial,  nullptr,      true,  solverCdfBinomial,   &ctxtReal51},
  {nullptr,            nullptr,            nullptr,      true,  solverCdfGeometric,  &ctxtReal51},
  {solverCdfNegBinom,  solverPdfNegBinom,  nullptr,      true,  solverCdfNegBinom,   &ctxtReal51},
  {solverCdfHyper,     solverPdfHyper,     &ctxtReal75,  true,  solverCdfHyper,      &ctxtReal75},
};

// Whether the cumulative of the final step at the integer k, rounded to
// ctx, reaches p.
static bool cumulativeReaches(const qfSolver_t *solver, const real_t *k, const real_t *p, const real_t *p1, const real_t *p2, const real_t *p3, realContext_t *ctx) {
  real_t value;
  solver->finalCdf(k, p1, p2, p3, &value, solver->finalContext);
  realAdd(&value, &value, const_0, ctx);
  return !realCompareLessThan(&value, p);
}

// step = (F/f)·ln(F/p) for p <= 1/2, -((1 - F)/f)·ln((1 - F)/(1 - p))
// above; d/f where the tail is not positive.
static void newtonStepOnTail(const real_t *cumulative, const real_t *p, const real_t *d, const real_t *f, real_t *step, realContext_t *ctx) {
  real_t tail, target, ratio;
  const bool upper = realCompareGreaterThan(p, const_1on2);
  if(upper) {
    realSubtract(&tail, const_1, cumulative, ctx);
    realSubtract(&target, const_1, p, ctx);
  }
  else {
    realCopy(&tail, cumulative);
    realCopy(&target, p);
  }
  if(realIsZero(&tail) || realIsNegative(&tail) || realIsSpecial(&tail)) {
    realDivide(step, d, f, ctx);
    return;
  }
  realDivide(&ratio, &tail, &target, ctx);
  Kavlo_Ln(&ratio, &ratio, ctx);
  realMultiply(&ratio, &ratio, &tail, ctx);
  realDivide(step, &ratio, f, ctx);
  if(upper) {
    realChangeSign(step);
  }
}

// The five decades by which the search moves at most in one step.
typedef struct {
  real_t down;   // 1E-5
  real_t up;     // 1E+5
  real_t lnUp;   // ln 1E+5
} searchReach_t;

static void makeSearchReach(searchReach_t *reach, realContext_t *ctx) {
  stringToReal(&reach->down, "1E-5", ctx);
  stringToReal(&reach->up, "1E+5", ctx);
  Kavlo_Ln(&reach->up, &reach->lnUp, ctx);
}

// The next point of the search when no Newton step lands strictly inside
// the bracket: beyond low while nothing reached p yet (doubling), far below
// high while nothing below it is known (five decades down, the tails near
// 0 are powers of x), the geometric mean of a bracket wider than three
// decades, else its midpoint.
static void bracketPoint(const real_t *low, const real_t *high, const searchReach_t *reach, real_t *x, realContext_t *ctx) {
  if(realIsInfinite(high)) {
    realCopy(x, realIsZero(low) ? const_1 : low);
    realAdd(x, x, x, ctx);
    return;
  }
  if(realIsZero(low)) {
    realMultiply(x, high, &reach->down, ctx);
    return;
  }
  real_t wide;
  realMultiply(&wide, low, const_1000, ctx);
  if(realCompareGreaterThan(high, &wide)) {
    realMultiply(x, low, high, ctx);
    realSquareRoot(x, x, ctx);
  }
  else {
    realAdd(x, low, high, ctx);
    realMultiply(x, x, const_1on2, ctx);
  }
}

// Whether low < x < high.
static bool strictlyInside(const real_t *x, const real_t *low, const real_t *high) {
  return !realIsNaN(x) && realCompareGreaterThan(x, low) && realCompareLessThan(x, high);
}

// The Newton point x - step, or where that falls at or below the bracket
// the Newton point of ln x, x·e^(-step/x) (the tails of the cumulatives at
// 0 are powers of x, on which it lands at once), moving at most five
// decades either way while nothing above the root is known. False when
// neither lies strictly inside the bracket.
static bool newtonPoint(const real_t *x, const real_t *step, const real_t *low, const real_t *high, const searchReach_t *reach, real_t *next, realContext_t *ctx) {
  realSubtract(next, x, step, ctx);
  if(!realCompareGreaterThan(next, low) && !realIsZero(x) && !realIsNegative(x)) {
    real_t u;
    realDivide(&u, step, x, ctx);
    if(realCompareGreaterThan(&u, &reach->lnUp)) {
      realCopy(&u, &reach->lnUp);
    }
    realChangeSign(&u);
    realExp(&u, &u, ctx);
    realMultiply(next, x, &u, ctx);
  }
  if(realIsInfinite(high) && !realIsZero(x) && !realIsNegative(x)) {
    real_t far;
    realMultiply(&far, x, &reach->up, ctx);
    if(realCompareGreaterThan(next, &far)) {
      realCopy(next, &far);
    }
  }
  return strictlyInside(next, low, high);
}

void qfNewtonSolve(const qfSolver_t *solver, const real_t *p, const real_t *x0, const real_t *p1, const real_t *p2, const real_t *p3, real_t *res, realContext_t *ctx) {
  if(solver->cdf == nullptr || solver->pdf == nullptr) {
    realSetNaN(res);
    return;
  }
  realContext_t *cdfContext = solver->cdfContext != nullptr ? solver->cdfContext : ctx;
  real_t low, high, x, next, d, f, step, change, cumulative;
  // The root stays bracketed: low below it (F < p), high at or above it
  // (F >= p); the search works on x >= 0 only.
  realZero(&low);
  realSetPlusInfinity(&high);
  realCopy(&x, x0);
  if(realIsNaN(&x) || !realCompareGreaterThan(&x, &low)) {
    realZero(&x);
  }
  searchReach_t reach;
  makeSearchReach(&reach, ctx);
  progressPollStart();
  int32_t loop = 0;
  // 100 Newton steps and at most 100 points of the bracket; every one
  // evaluates the cumulative once.
  int newtonBudget = 100;
  int bracketBudget = 100;
  for(;;) {
    if(monitorExit(&loop, "Iter: ")) {
      realSetNaN(res);
      return;
    }
    solver->cdf(&x, p1, p2, p3, &cumulative, cdfContext);
    realSubtract(&d, &cumulative, p, ctx);
    if(realIsNaN(&d)) {
      realSetNaN(res);
      return;
    }
    if(!realIsNegative(&d) || realIsZero(&d)) {
      if(realCompareLessThan(&x, &high)) {
        realCopy(&high, &x);
      }
    }
    else if(realCompareGreaterThan(&x, &low)) {
      realCopy(&low, &x);
    }
    // A bracket narrower than the tolerance holds the root (discrete: also
    // one below 1/10, where the integer step takes over).
    if(!realIsInfinite(&high)) {
      realSubtract(&change, &high, &low, ctx);
      if(Kavlo_RelativeError(&high, &low, const_1e_37, ctx) || (solver->discrete && realCompareLessThan(&change, const_1on10))) {
        realAdd(res, &high, &low, ctx);
        realMultiply(res, res, const_1on2, ctx);
        break;
      }
    }
    // The Newton step on the logarithm of the tail that holds p,
    // ln F(x) - ln p below 1/2 and ln(1 - F(x)) - ln(1 - p) above: in a
    // far tail the step d/f on F itself would creep. Near the root both
    // are d/f.
    solver->pdf(&x, p1, p2, p3, &f, ctx);
    bool newton = false;
    if(!realIsZero(&f) && !realIsNaN(&f)) {
      newtonStepOnTail(&cumulative, p, &d, &f, &step, ctx);
      if(!realIsSpecial(&step)) {
        // A step below the tolerance ends the search wherever it lands
        // (it may round onto a bound of the bracket).
        realSubtract(&next, &x, &step, ctx);
        if(Kavlo_RelativeError(&next, &x, const_1e_37, ctx) || (solver->discrete && realCompareAbsLessThan(&step, const_1on10))) {
          realCopy(res, &next);
          break;
        }
        newton = newtonPoint(&x, &step, &low, &high, &reach, &next, ctx);
      }
    }
    if(newton) {
      if(--newtonBudget < 0) {
        break;
      }
    }
    else {
      if(--bracketBudget < 0) {
        break;
      }
      bracketPoint(&low, &high, &reach, &next, ctx);
    }
    realCopy(&x, &next);
  }
  if(newtonBudget < 0 || bracketBudget < 0) {
    realSetNaN(res);
    return;
  }
  if(solver->discrete) {
    // The search ends within 1/10 of the root of the smooth cumulative,
    // which may lie on the other side of an integer than the value found:
    // the candidate first moves down while the integer below still
    // reaches p, and the result up while it does not reach p (a few steps
    // at most).
    real_t r, below;
    realToIntegralValue(res, &r, DEC_ROUND_FLOOR, ctx);
    for(int i = 0; i < 4 && realCompareGreaterThan(&r, const_0); i++) {
      realSubtract(&below, &r, const_1, ctx);
      if(!cumulativeReaches(solver, &below, p, p1, p2, p3, ctx)) {
        break;
      }
      realCopy(&r, &below);
    }
    qfDiscreteFinalStep(solver->finalCdf, solver->finalContext, &r, p, p1, p2, p3, res, ctx);
    for(int i = 0; i < 4 && !cumulativeReaches(solver, res, p, p1, p2, p3, ctx); i++) {
      realAdd(res, res, const_1, ctx);
    }
  }
}

void Kavlo_Qf_Newton(uint8_t code, const real_t *p, const real_t *x0, const real_t *p1, const real_t *p2, const real_t *p3, real_t *res, realContext_t *ctx) {
  if(code >= QF_NEWTON_CODES) {
    realSetNaN(res);
    return;
  }
  qfNewtonSolve(&qfNewtonSolvers[code], p, x0, p1, p2, p3, res, ctx);
}

void qfDiscreteFinalStep(qfFunction_t cdf, realContext_t *cdfContext, const real_t *r, const real_t *p, const real_t *i, const real_t *j, const real_t *k, real_t *res, realContext_t *ctx) {
  real_t value, candidate;
  realCopy(&candidate, r);
  if(cdf != nullptr) {
    cdf(&candidate, i, j, k, &value, cdfContext);
  }
  else {
    realZero(&value);
  }
  realAdd(&value, &value, const_0, ctx);
  if(realCompareLessThan(&value, p)) {
    realAdd(res, &candidate, const_1, ctx);
  }
  else {
    realCopy(res, &candidate);
  }
}

void Kavlo_qf_discrete_final(uint8_t code, const real_t *r, const real_t *p, const real_t *i, const real_t *j, const real_t *k, real_t *res, realContext_t *ctx) {
  const qfSolver_t *solver = code < QF_DISCRETE_CDF_CODES ? &qfNewtonSolvers[code + 1] : nullptr;
  qfDiscreteFinalStep(solver != nullptr ? solver->finalCdf : nullptr, solver != nullptr ? solver->finalContext : &ctxtReal51, r, p, i, j, k, res, ctx);
}
