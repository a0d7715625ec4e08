// What the 80 distribution items have in common: the parameter checks with
// their errors and messages (parameters in the statistics registers M, N, P,
// Q, R and S), the result written into X, and the bracketed Newton solver
// with its final integer step that the F distribution and the discrete
// distributions use for their quantiles.
//
// Rules of this file:
// 1. A check reads X and its parameter registers as working reals, never
//    writes a parameter register, and answers false after raising the error
//    (NaN in X when special results are allowed, except after a type error,
//    which leaves the stack as it was).
// 2. Kernels take their context and raise nothing: NaN or an infinity tells
//    a failure; the items turn it into the error.
#pragma once

#include "core/decimalLayer.h"

#include <cstdint>

// The member of the normal family.
#define stdNormal   0
#define paramNormal 1
#define logNormal   2

// Quantile solver codes (argument of Kavlo_Qf_Newton). Code 3 has no
// solver: the geometric quantile is closed-form and takes the final step only.
#define QF_NEWTON_F              0
#define QF_NEWTON_POISSON        1
#define QF_NEWTON_BINOMIAL       2
#define QF_NEWTON_GEOMETRIC      3
#define QF_NEWTON_NEGBINOM       4
#define QF_NEWTON_HYPERGEOMETRIC 5
#define QF_NEWTON_CODES          6

// Final-step codes (argument of Kavlo_qf_discrete_final): solver code - 1.
#define QF_DISCRETE_CDF_POISSON        0
#define QF_DISCRETE_CDF_BINOMIAL       1
#define QF_DISCRETE_CDF_GEOMETRIC      2
#define QF_DISCRETE_CDF_NEGBINOM       3
#define QF_DISCRETE_CDF_HYPERGEOMETRIC 4
#define QF_DISCRETE_CDF_CODES          5

// ---------------------------------------------------------------------------
// The parameter checks
// ---------------------------------------------------------------------------

// Whether x equals its own floor at 39 digits (false for NaN and infinities).
bool checkRegisterNoFP(const real_t *x);

// Each check saves last X, reads X into *x and the distribution's parameter
// registers into the other arguments, runs the domain tests in order and
// answers true when the item may compute. A test that fails raises its
// error with the detail "In function <check>:" and its message.
bool checkParamBinomial(real_t *x, real_t *p, real_t *n);
bool checkParamCauchy(real_t *x, real_t *x0, real_t *gamma);
bool checkParamChi2(real_t *x, real_t *k);
bool checkParamExponential(real_t *x, real_t *lambda);
bool checkParamF(real_t *x, real_t *d1, real_t *d2);
bool checkParamGeometric(real_t *x, real_t *p);
// The GEV check tests the scale only: x outside the support is answered by
// the items themselves (density 0, cumulatives 0 or 1 by the side).
bool checkParamGEV(real_t *x, real_t *mu, real_t *sigma, real_t *xi, bool qf);
// qf: the quantile item, which skips the test of x against the outcomes.
bool checkParamHyper(real_t *x, real_t *N, real_t *n, real_t *K, bool qf);
bool checkParamLogistic(real_t *x, real_t *mu, real_t *s);
bool checkParamNegBinom(real_t *x, real_t *p, real_t *r);
// type: stdNormal reads X only; the others read M (mu) and S (sigma).
bool checkParamNormal(uint8_t type, real_t *x, real_t *mu, real_t *sigma);
// mu null: Pareto type I (no location register). qf skips the test of x
// against the lower end.
bool checkParamGPD(real_t *x, real_t *mu, real_t *sigma, real_t *alpha, bool qf);
bool checkParamPoisson(real_t *x, real_t *lambda);
bool checkParamT(real_t *x, real_t *nu);
// Reads the bounds from M and N and swaps its copies when low > high;
// delivers high - low (+ 1 when discrete) into *range and -1, 0 or +1 into
// *cmp as x lies below, inside or above the bounds (either may be null).
bool checkParamUniform(real_t *x, real_t *low, real_t *high, real_t *range, int8_t *cmp, bool discrete);
bool checkParamWeibull(real_t *x, real_t *k, real_t *lambda);

// Whether a finite parameter reaches 1E10, from where the densities and
// masses are formed from the beta prefactor (betaPrefactor), without
// logarithms of Γ that cancel.
bool largeParameter(const real_t *v);

// ---------------------------------------------------------------------------
// The item shape
// ---------------------------------------------------------------------------

// res into X (a real, no angle tag), finished by adjustResult.
void distributionResult(const real_t *res);
// Raises errorCode as a domain error on X (NaN in X with special results
// allowed), with the detail lines "In function <function>:" and message
// (null: none).
void distributionError(uint8_t errorCode, const char *function, const char *message);
// The quantile items' test of p: false (after the error 1 with the detail
// "the argument must be 0 < x < 1") unless 0 < p < 1.
bool quantileProbabilityInside(const real_t *p, const char *function);
// A quantile that did not converge: errorCode with the detail (null: none),
// NaN in X with special results allowed. Answers true when res is NaN.
bool quantileNotConverged(const real_t *res, uint8_t errorCode, const char *function, const char *message);


// ---------------------------------------------------------------------------
// The quantile solver
// ---------------------------------------------------------------------------

// A cumulative or density function of the solver: res = F(x) with the
// distribution parameters p1..p3 (null when the distribution has fewer).
typedef void (*qfFunction_t)(const real_t *x, const real_t *p1, const real_t *p2, const real_t *p3, real_t *res, realContext_t *ctx);

// What the solver needs of one distribution.
typedef struct {
  qfFunction_t   cdf;          // lower cumulative, on x unchanged (not made integral)
  qfFunction_t   pdf;          // density or mass at x
  realContext_t *cdfContext;   // context of the cumulative in the search, null: the caller's
  bool           discrete;     // convergence to 1/10 and the final integer step
  qfFunction_t   finalCdf;     // cumulative of the final step (discrete only)
  realContext_t *finalContext; // its context
} qfSolver_t;

// The solvers of the codes QF_NEWTON_* (the geometric one has no search).
extern const qfSolver_t qfNewtonSolvers[QF_NEWTON_CODES];

/* ---------------------------------------------------------------------- */
/* qfNewtonSolve: res := x with F(x) = p for the distribution *solver,    */
/* searched on x >= 0 from the estimate x0 inside a bracket of the root   */
/* (below: F < p, above: F >= p). Each point takes one cumulative: a      */
/* Newton step on the logarithm of the tail that holds p (on ln x where   */
/* it would fall below the bracket; at most five decades while nothing   */
/* above the root is known), or where it does not land strictly inside   */
/* the bracket the bracket's midpoint (geometric mean when it spans more  */
/* than three decades, 1E-5 of its top while its bottom is 0, doubling    */
/* while it has no top). Ends when a step or the bracket is below 1E-37   */
/* of x (discrete: below 1/10, then the integer step). NaN after 100      */
/* Newton steps or 100 bracket points, a NaN cumulative, or EXIT (polled  */
/* once per point). In ctx.                                               */
/* ---------------------------------------------------------------------- */
void qfNewtonSolve(const qfSolver_t *solver, const real_t *p, const real_t *x0, const real_t *p1, const real_t *p2, const real_t *p3, real_t *res, realContext_t *ctx);
// The same for a solver code QF_NEWTON_*.
void Kavlo_Qf_Newton(uint8_t code, const real_t *p, const real_t *x0, const real_t *p1, const real_t *p2, const real_t *p3, real_t *res, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* qfDiscreteFinalStep: res := r when the cumulative at the integer r,    */
/* evaluated in cdfContext and rounded to ctx, is at least p, else r + 1. */
/* ---------------------------------------------------------------------- */
void qfDiscreteFinalStep(qfFunction_t cdf, realContext_t *cdfContext, const real_t *r, const real_t *p, const real_t *i, const real_t *j, const real_t *k, real_t *res, realContext_t *ctx);
// The same for a final-step code QF_DISCRETE_CDF_* (any other code takes
// the cumulative as 0).
void Kavlo_qf_discrete_final(uint8_t code, const real_t *r, const real_t *p, const real_t *i, const real_t *j, const real_t *k, real_t *res, realContext_t *ctx);
