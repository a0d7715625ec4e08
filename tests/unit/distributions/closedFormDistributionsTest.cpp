// The closed-form distributions (exponential, Cauchy, logistic, Weibull,
// GEV, Pareto I and II, both uniforms, geometric) against 60-digit mpmath
// values (tests/data/distributions/closedForms.txt, made by
// makeClosedForms.py beside it), the shared checks with their errors, and
// the quantile solver alone on closed-form cumulatives.
#include "support/distributionTest.h"

#include "core/progress.h"

#include "constants.h"
#include "core/registers.h"
#include "distributions/distributionItems.h"
#include "distributions/discreteDistributions.h"
#include "mathematics/logarithmKernels.h"

#include <string>
#include <vector>

namespace {

// Item tests load the parameter registers and X, run one item, then compare the error code and
// what X holds afterwards. Solver tests skip the registers: solve hands a qfSolver_t, a pair of
// cumulative and density functions, to qfNewtonSolve and returns the root as text. The cumulatives
// append each point they are asked for to the shared list evaluated, so a test can judge the path
// of the search as well as its result. solve empties that list first, so it describes the latest
// call only and must be read before the next one.
class ClosedForms : public DistributionTest {};

TEST_F(ClosedForms, EveryFixtureValueWithinOneUlp) {
  checkFixture("closedForms.txt");
}

// ---------------------------------------------------------------------------
// Refusals: error, X and the parameters as they were; with flag D NaN in X
// ---------------------------------------------------------------------------

const DistributionRefusal refusals[] = {
  {"EXPONL",      {"-", "-", "-", "-", "2", "-"},     "-0",    ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
  {"EXPONP",      {"-", "-", "-", "-", "0", "-"},     "1",     ERROR_INVALID_DISTRIBUTION_PARAM},
  {"EXPONI",      {"-", "-", "-", "-", "2", "-"},     "1",     ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
  {"CAUCHP",      {"0", "-", "-", "-", "-", "-1"},    "1",     ERROR_INVALID_DISTRIBUTION_PARAM},
  {"CAUCHI",      {"0", "-", "-", "-", "-", "1"},     "0",     ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
  {"LOGISL",      {"0", "-", "-", "-", "-", "0"},     "1",     ERROR_INVALID_DISTRIBUTION_PARAM},
  {"LOGISI",      {"0", "-", "-", "-", "-", "1"},     "1.5",   ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
  {"WEIBLL",      {"-", "-", "-", "0", "-", "2"},     "1",     ERROR_INVALID_DISTRIBUTION_PARAM},
  {"WEIBLU",      {"-", "-", "-", "1", "-", "2"},     "-1",    ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
  {"WEIBLI",      {"-", "-", "-", "1", "-", "2"},     "0",     ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
  {"GEVL",        {"1", "-", "-", "0.3", "-", "0"},   "2",     ERROR_INVALID_DISTRIBUTION_PARAM},
  {"GEVI",        {"1", "-", "-", "0.3", "-", "2"},   "1",     ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
  {"GEVI",        {"1", "-", "-", "-0.3", "-", "2"},  "0",     ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
  {"GEVI",        {"1", "-", "-", "0", "-", "2"},     "0",     ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
  {"GEVI",        {"1", "-", "-", "0", "-", "2"},     "1",     ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
  {"PARETOL",     {"-", "-", "-", "3", "-", "2"},     "1.5",   ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
  {"PARETO2P",    {"1", "-", "-", "3", "-", "-1"},    "2",     ERROR_INVALID_DISTRIBUTION_PARAM},
  {"PARETO2U",    {"1", "-", "-", "3", "-", "2"},     "0.5",   ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
  {"UNIFORMP",    {"1", "Inf", "-", "-", "-", "-"},   "1",     ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
  {"UNIFORMI",    {"1", "2", "-", "-", "-", "-"},     "1.5",   ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
  {"DISUNIFORML", {"1.5", "6", "-", "-", "-", "-"},   "2",     ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
  {"DISUNIFORMU", {"1", "6.5", "-", "-", "-", "-"},   "2",     ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
  {"GEOMP",       {"-", "-", "0", "-", "-", "-"},     "1",     ERROR_INVALID_DISTRIBUTION_PARAM},
  {"GEOML",       {"-", "-", "1.5", "-", "-", "-"},   "1",     ERROR_INVALID_DISTRIBUTION_PARAM},
  {"GEOMI",       {"-", "-", "0.5", "-", "-", "-"},   "1",     ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
};

// The GEV quantile rows depend on the sign of the shape, the fourth parameter. At 0.3 the upper
// tail is unbounded, so p = 1 is refused; at -0.3 the lower tail is, so p = 0 is refused; at 0
// both ends are.
TEST_F(ClosedForms, RefusalsRaiseTheirErrorAndKeepTheRegisters) {
  checkRefusals(refusals);
}

TEST_F(ClosedForms, ATextInXOrInAParameterIsTheReadersTypeErrorAndChangesNothing) {
  // Both states of flag D are tried because the flag turns other refusals into NaN in X, while a
  // wrong data type must stay an error either way.
  for(bool spcres : {false, true}) {
    spcres ? setSystemFlag(FLAG_SPCRES) : clearSystemFlag(FLAG_SPCRES);
    setReal(REGISTER_R, "2");
    setString(REGISTER_X, "abc");
    EXPECT_EQ(runDistributionItem(ITM_EXPON), ERROR_INVALID_DATA_TYPE_FOR_OP);
    EXPECT_EQ(getRegisterDataType(REGISTER_X), dtString);
    // X gets a valid number again and M a valid centre, so that the text in S is the only cause
    // left for the second error.
    setReal(REGISTER_X, "1.5");
    setString(REGISTER_S, "abc");
    setReal(REGISTER_M, "0");
    EXPECT_EQ(runDistributionItem(ITM_CAUCHM1), ERROR_INVALID_DATA_TYPE_FOR_OP);
    EXPECT_EQ(text(REGISTER_X), "1.5");
    EXPECT_EQ(getRegisterDataType(REGISTER_S), dtString);
  }
}

// ---------------------------------------------------------------------------
// Edge cases
// ---------------------------------------------------------------------------

struct Edge {
  const char *item;
  // Six places in the order of the registers: M is first, N second, Q fourth, R fifth and S last.
  // A dash marks a parameter for which the row gives no value.
  const char *params[6];
  const char *x;
  const char *expected;  // with flag D set
};

// The two support rows follow from location - scale / shape: 1 - 2/0.5 = -3 is the lower end for
// shape 0.5, and 1 + 2/0.5 = 5 the upper end for shape -0.5. The cumulative must be exactly 0 and
// 1 there, not an error.
const Edge edges[] = {
  // Infinite arguments give the limits; NaN in gives NaN.
  {"EXPONL",   {"-", "-", "-", "-", "2", "-"},     "Inf",   "1"},
  {"EXPONU",   {"-", "-", "-", "-", "2", "-"},     "Inf",   "0"},
  {"EXPONL",   {"-", "-", "-", "-", "NaN", "-"},   "1",     "NaN"},
  {"CAUCHL",   {"0", "-", "-", "-", "-", "1"},     "-Inf",  "0"},
  {"CAUCHL",   {"0", "-", "-", "-", "-", "1"},     "Inf",   "1"},
  {"CAUCHU",   {"0", "-", "-", "-", "-", "1"},     "-Inf",  "1"},
  {"CAUCHP",   {"0", "-", "-", "-", "-", "1"},     "Inf",   "0"},
  {"CAUCHL",   {"0", "-", "-", "-", "-", "1"},     "NaN",   "NaN"},
  {"LOGISL",   {"0", "-", "-", "-", "-", "1"},     "-Inf",  "0"},
  {"LOGISU",   {"0", "-", "-", "-", "-", "1"},     "-Inf",  "1"},
  {"WEIBLL",   {"-", "-", "-", "2", "-", "1"},     "Inf",   "1"},
  {"GEVL",     {"1", "-", "-", "0.5", "-", "2"},   "Inf",   "1"},
  {"GEVL",     {"1", "-", "-", "0", "-", "2"},     "-Inf",  "0"},
  // The end of the GEV support is inside it.
  {"GEVL",     {"1", "-", "-", "0.5", "-", "2"},   "-3",    "0"},
  {"GEVL",     {"1", "-", "-", "-0.5", "-", "2"},  "5",     "1"},
  // p = 1/2 gives the centre exactly.
  {"CAUCHI",   {"7", "-", "-", "-", "-", "3"},     "0.5",   "7"},
  {"LOGISI",   {"7", "-", "-", "-", "-", "3"},     "0.5",   "7"},
  // Pareto quantiles outside [0, 1]: NaN, without an error of their own.
  {"PARETOI",  {"-", "-", "-", "3", "-", "2"},     "1.5",   "NaN"},
  {"PARETO2I", {"1", "-", "-", "3", "-", "2"},     "-0.5",  "NaN"},
  {"PARETOI",  {"-", "-", "-", "3", "-", "2"},     "1",     "Infinity"},
  // Equal uniform bounds: density and both cumulatives 1 at the bound.
  {"UNIFORMP", {"2", "2", "-", "-", "-", "-"},     "2",     "1"},
  {"UNIFORML", {"2", "2", "-", "-", "-", "-"},     "2",     "1"},
  {"UNIFORMU", {"2", "2", "-", "-", "-", "-"},     "2",     "1"},
  {"UNIFORMI", {"2", "5", "-", "-", "-", "-"},     "1",     "5"},
  {"DISUNIFORMI", {"1", "6", "-", "-", "-", "-"},  "1",     "6"},
  {"DISUNIFORMI", {"1", "6", "-", "-", "-", "-"},  "0",     "1"},
  // Geometric with p = 1: all the mass at 0.
  {"GEOMP",    {"-", "-", "1", "-", "-", "-"},     "0",     "1"},
  {"GEOMP",    {"-", "-", "1", "-", "-", "-"},     "3",     "0"},
  {"GEOML",    {"-", "-", "1", "-", "-", "-"},     "0",     "1"},
  {"GEOMU",    {"-", "-", "1", "-", "-", "-"},     "1",     "0"},
  {"GEOMI",    {"-", "-", "1", "-", "-", "-"},     "0.5",   "0"},
  {"GEOMP",    {"-", "-", "0.5", "-", "-", "-"},   "2.5",   "0"},
};

TEST_F(ClosedForms, EdgesGiveTheirLimits) {
  // Needed for the row that expects Infinity: with the flag clear, the same Pareto quantile at p =
  // 1 raises an overflow error instead.
  setSystemFlag(FLAG_SPCRES);
  for(const Edge &e : edges) {
    const int16_t item = distributionItem(e.item);
    // An assertion, since a negative number is no item and must not be run; it ends the whole
    // test, so the rows after a misspelt name are not tried.
    ASSERT_GE(item, 0) << e.item;
    setParameters(std::vector<std::string>(e.params, e.params + 6));
    setReal(REGISTER_X, e.x);
    EXPECT_EQ(runDistributionItem(item), ERROR_NONE) << e.item << "(" << e.x << ")";
    const std::string expected = e.expected;
    // NaN equals nothing in a numeric comparison, not even itself, so the special results are
    // compared as text.
    if(expected == "NaN" || expected == "Infinity") {
      EXPECT_EQ(text(REGISTER_X), expected) << e.item << "(" << e.x << ")";
    }
    else {
      EXPECT_TRUE(referenceAccuracy::exactly(REGISTER_X, e.expected)) << e.item << "(" << e.x << "): " << text(REGISTER_X);
    }
  }
}

// A Pareto quantile at p = 1 lies at infinity whatever the scale 2 and shape 3 are. X must still
// hold the 1 that was entered. The test does not clear flag D itself and relies on the state the
// fixture leaves.
TEST_F(ClosedForms, AnInfiniteResultIsAnOverflowWithoutFlagD) {
  setReal(REGISTER_S, "2");
  setReal(REGISTER_Q, "3");
  setReal(REGISTER_X, "1");
  EXPECT_EQ(runDistributionItem(ITM_PARETOM1), ERROR_OVERFLOW_PLUS_INF);
  EXPECT_EQ(text(REGISTER_X), "1");
}

// With the bounds read as 2 and 5, the quantile at 0.5 is 2 + 0.5 * (5 - 2) = 3.5. M and N must
// still hold 5 and 2 afterwards, in the order the user entered them.
TEST_F(ClosedForms, UniformBoundsInTheWrongOrderAreSwappedInCopiesOnly) {
  setReal(REGISTER_M, "5");
  setReal(REGISTER_N, "2");
  setReal(REGISTER_X, "0.5");
  EXPECT_EQ(runDistributionItem(ITM_UNIFORMI), ERROR_NONE);
  EXPECT_EQ(text(REGISTER_X), "3.5");
  EXPECT_EQ(text(REGISTER_M), "5");
  EXPECT_EQ(text(REGISTER_N), "2");
}

// ---------------------------------------------------------------------------
// The solver alone, on closed-form cumulatives
// ---------------------------------------------------------------------------

std::vector<std::string> evaluated;

// Exponential of rate p1: F(x) = 1 - e^(-p1·x), f(x) = p1·e^(-p1·x).
void exponentialCdf(const real_t *x, const real_t *p1, const real_t *, const real_t *, real_t *res, realContext_t *ctx) {
  real_t t;
  char buffer[REAL_STRING_LENGTH];
  // Recorded before any arithmetic, so the list keeps the order of the search. Only the
  // cumulatives record; density calls leave no trace in the counts.
  evaluated.push_back(realToString(x, buffer));
  realMultiply(&t, x, p1, ctx);
  realChangeSign(&t);
  // e^t - 1 is computed in one piece and negated, because forming 1 - e^t from a rounded
  // exponential would lose digits when x is close to 0.
  Kavlo_ExpM1(&t, res, ctx);
  realChangeSign(res);
}

void exponentialPdf(const real_t *x, const real_t *p1, const real_t *, const real_t *, real_t *res, realContext_t *ctx) {
  real_t t;
  realMultiply(&t, x, p1, ctx);
  realChangeSign(&t);
  realExp(&t, &t, ctx);
  realMultiply(res, &t, p1, ctx);
}

// Two steep steps, 3/10 of the mass at 1 and 7/10 at 10 (logistics of scale
// 1/10): F(x) = 0.3/(1 + e^(-10(x - 1))) + 0.7/(1 + e^(-10(x - 10))). The
// flat stretch between them sends Newton steps out of any bracket.
void logisticStep(const real_t *x, const real_t *centre, const real_t *weight, real_t *cdf, real_t *pdf, realContext_t *ctx) {
  // With e = e^(10(centre - x)) and u = 1 + e, the cumulative is weight/u and the density 10 *
  // weight * e/u^2. At the centre e = 1 and u = 2, which gives weight/2 and 2.5 * weight.
  real_t u, e;
  realSubtract(&u, centre, x, ctx);
  realMultiply(&u, &u, const_10, ctx);
  realExp(&u, &e, ctx);
  realAdd(&u, &e, const_1, ctx);
  realDivide(cdf, weight, &u, ctx);
  // u is squared in place, so the cumulative above has to be taken first, while u is still 1 + e.
  realMultiply(&u, &u, &u, ctx);
  realDivide(pdf, &e, &u, ctx);
  realMultiply(pdf, pdf, const_10, ctx);
  realMultiply(pdf, pdf, weight, ctx);
}

void twoStepsBoth(const real_t *x, real_t *cdf, real_t *pdf, realContext_t *ctx) {
  real_t w1, w2, c2, p2;
  // The weights are read from decimal text, so they are exactly 0.3 and 0.7 and add up to 1;
  // binary floating-point constants would carry a rounding error into the median.
  stringToReal(&w1, "0.3", ctx);
  stringToReal(&w2, "0.7", ctx);
  logisticStep(x, const_1, &w1, cdf, pdf, ctx);
  logisticStep(x, const_10, &w2, &c2, &p2, ctx);
  realAdd(cdf, cdf, &c2, ctx);
  realAdd(pdf, pdf, &p2, ctx);
}

void twoStepsCdf(const real_t *x, const real_t *, const real_t *, const real_t *, real_t *res, realContext_t *ctx) {
  real_t pdf;
  char buffer[REAL_STRING_LENGTH];
  evaluated.push_back(realToString(x, buffer));
  twoStepsBoth(x, res, &pdf, ctx);
}

void twoStepsPdf(const real_t *x, const real_t *, const real_t *, const real_t *, real_t *res, realContext_t *ctx) {
  real_t cdf;
  twoStepsBoth(x, &cdf, res, ctx);
}

// Half of the exponential: never reaches more than 1/2.
void halfCdf(const real_t *x, const real_t *p1, const real_t *p2, const real_t *p3, real_t *res, realContext_t *ctx) {
  // This call already records the point, so nothing is recorded here; a second entry would double
  // the count that the budget test checks.
  exponentialCdf(x, p1, p2, p3, res, ctx);
  realMultiply(res, res, const_1on2, ctx);
}

// Halved like the cumulative, so that the Newton steps see the true slope of the function they
// search.
void halfPdf(const real_t *x, const real_t *p1, const real_t *p2, const real_t *p3, real_t *res, realContext_t *ctx) {
  exponentialPdf(x, p1, p2, p3, res, ctx);
  realMultiply(res, res, const_1on2, ctx);
}

// The geometric cumulative as a continuous function of x, 1 - (1 - p1)^(x + 1), and its slope.
void smoothGeometricCdf(const real_t *x, const real_t *p1, const real_t *, const real_t *, real_t *res, realContext_t *ctx) {
  real_t l, minusP;
  char buffer[REAL_STRING_LENGTH];
  evaluated.push_back(realToString(x, buffer));
  realCopy(&minusP, p1);
  realChangeSign(&minusP);
  Kavlo_Ln1P(&minusP, &l, ctx);
  // res serves as scratch for x + 1 until the last call overwrites it. For p1 = 0.3 and x = 2 the
  // exponent is 3 * ln 0.7, and the result 1 - 0.7^3 = 0.657.
  realAdd(res, x, const_1, ctx);
  realMultiply(&l, &l, res, ctx);
  Kavlo_ExpM1(&l, res, ctx);
  realChangeSign(res);
}

// The slope of 1 - e^((x + 1)l) with l = ln(1 - p1) is -l * e^((x + 1)l). As l is negative for p1
// between 0 and 1, the final change of sign makes the density positive.
void smoothGeometricPdf(const real_t *x, const real_t *p1, const real_t *, const real_t *, real_t *res, realContext_t *ctx) {
  real_t l, minusP, e;
  realCopy(&minusP, p1);
  realChangeSign(&minusP);
  Kavlo_Ln1P(&minusP, &l, ctx);
  realAdd(&e, x, const_1, ctx);
  realMultiply(&e, &e, &l, ctx);
  realExp(&e, &e, ctx);
  realMultiply(res, &e, &l, ctx);
  realChangeSign(res);
}

const qfSolver_t exponentialSolver = {exponentialCdf, exponentialPdf, nullptr, false, nullptr, nullptr};
const qfSolver_t twoStepsSolver = {twoStepsCdf, twoStepsPdf, nullptr, false, nullptr, nullptr};
const qfSolver_t halfSolver = {halfCdf, halfPdf, nullptr, false, nullptr, nullptr};
// Unlike the three solvers above, this one sets the flag and names a cumulative of its own with a
// context. Its search runs on the smooth curve, yet the quantiles come out as whole numbers.
const qfSolver_t geometricSolver = {smoothGeometricCdf, smoothGeometricPdf, nullptr, true, solverCdfGeometric, &ctxtReal51};

real_t realOf(const char *text) {
  real_t r;
  stringToReal(&r, text, &ctxtReal75);
  return r;
}

// Takes the target probability, the starting estimate and the single parameter as decimal text;
// the two other parameters are null, which the model functions allow because they never read them.
// A search that fails comes back as the text NaN.
std::string solve(const qfSolver_t &solver, const char *p, const char *x0, const char *p1) {
  real_t target = realOf(p), estimate = realOf(x0), parameter = realOf(p1), res;
  evaluated.clear();
  qfNewtonSolve(&solver, &target, &estimate, &parameter, nullptr, nullptr, &res, &ctxtReal39);
  real34_t r34, reduced;
  realToReal34(&res, &r34);
  // Trailing zeros are removed so that the text is unique: a root of 2 reads 2 and not 2.000, and
  // the tests can compare strings.
  real34Reduce(&reduced, &r34, &ctxtReal34);
  char buffer[64];
  return real34ToString(&reduced, buffer);
}

class QuantileSolver : public DistributionTest {};

TEST_F(QuantileSolver, NewtonStepsInsideTheBracketFindTheExponentialMedian) {
  // ln 2 / 3 (mpmath: 0.23104906018664843647241070715272552269)
  EXPECT_EQ(solve(exponentialSolver, "0.5", "0.2", "3"), "0.2310490601866484364724107071527255");
  // Halving a bracket gains one bit a step, which would take over 100 evaluations for 34 digits.
  // Staying below 20 shows that the Newton steps did the work.
  EXPECT_LT(evaluated.size(), 20u);
}

// Near 10 the first step has already given its full 0.3, so the second must add 0.2: 0.7/(1 + e) =
// 0.2 gives e = 2.5 and x = 10 - ln(2.5)/10, about 9.9084.
TEST_F(QuantileSolver, AStepLeavingTheBracketIsReplacedByABisection) {
  // The median of the two steps (mpmath: 9.9083709268125844934816472788231989); from 12
  // the limited step lands on the flat stretch, whose step leaves the
  // bracket, so some evaluation must be the midpoint of two earlier ones.
  EXPECT_EQ(solve(twoStepsSolver, "0.5", "12", "1"), "9.908370926812584493481647278823199");
  bool bisected = false;
  // Starts at the third point, since a midpoint needs two earlier ones; each pair of earlier
  // points is tried until one matches.
  for(size_t k = 2; k < evaluated.size() && !bisected; k++) {
    const real_t xk = realOf(evaluated[k].c_str());
    for(size_t i = 0; i < k && !bisected; i++) {
      for(size_t j = i + 1; j < k && !bisected; j++) {
        real_t mid, a = realOf(evaluated[i].c_str()), b = realOf(evaluated[j].c_str());
        // The midpoint is formed in the same context that solve gives the solver, because the
        // comparison below is exact and a different rounding could miss a true bisection.
        realAdd(&mid, &a, &b, &ctxtReal39);
        realMultiply(&mid, &mid, const_1on2, &ctxtReal39);
        bisected = realCompareEqual(&mid, &xk);
      }
    }
  }
  EXPECT_TRUE(bisected);
}

TEST_F(QuantileSolver, ANegativeEstimateStartsFromZero) {
  // F(0) = 0.3 >= 0.2: the quantile is 0; the first evaluation is at 2·low = 0.
  EXPECT_EQ(solve(geometricSolver, "0.2", "-1.5", "0.3"), "0");
  // Guards the index below: reading the first entry of an empty list would be undefined.
  ASSERT_FALSE(evaluated.empty());
  EXPECT_EQ(evaluated[0], "0");
}

// The halved cumulative stays below 0.5, so 0.75 has no root and only the limit on the number of
// steps ends the search. The bounds of 100 and 200 check that it neither gives up early nor runs
// on.
TEST_F(QuantileSolver, AnUnreachableTargetUsesUpTheBudgetAndGivesNaN) {
  EXPECT_EQ(solve(halfSolver, "0.75", "1", "1"), "NaN");
  EXPECT_GE(evaluated.size(), 100u);
  EXPECT_LE(evaluated.size(), 200u);
}

// Stands in for the EXIT key being held down: it answers yes at each poll.
bool exitHeld(void) {
  return true;
}

TEST_F(QuantileSolver, ExitHeldStopsTheSearchBeforeItsFirstPoint) {
  const progressPoll_t saved = *installedProgressPoll();
  // Starts as a copy of the installed poll so that only the key check differs and the other
  // members keep their values.
  progressPoll_t exitPoll = saved;
  exitPoll.exitKeyWaiting = exitHeld;
  installProgressPoll(&exitPoll);
  const std::string stopped = solve(exponentialSolver, "0.5", "0.2", "3");
  const size_t points = evaluated.size();
  // The former poll goes back before the checks; left in place, the held key would also stop the
  // searches of later tests.
  installProgressPoll(&saved);
  EXPECT_EQ(stopped, "NaN");
  EXPECT_EQ(points, 0u);
}

TEST_F(QuantileSolver, TheFinalStepKeepsACandidateWhoseCumulativeEqualsTheTarget) {
  // Geometric, p = 0.3: F(2) = 1 - 0.7^3 = 0.657 exactly.
  EXPECT_EQ(solve(geometricSolver, "0.657", "2.4", "0.3"), "2");
  EXPECT_EQ(solve(geometricSolver, "0.6570000001", "2.4", "0.3"), "3");
  // The final step is now called without the search: r is the candidate 2, p the target and q the
  // parameter of the distribution.
  real_t r = realOf("2"), p = realOf("0.657"), q = realOf("0.3"), res;
  Kavlo_qf_discrete_final(QF_DISCRETE_CDF_GEOMETRIC, &r, &p, &q, nullptr, nullptr, &res, &ctxtReal39);
  EXPECT_TRUE(realCompareEqual(&res, const_2));
  // An unknown code takes the cumulative as 0: the candidate moves up.
  Kavlo_qf_discrete_final(QF_DISCRETE_CDF_CODES, &r, &p, &q, nullptr, nullptr, &res, &ctxtReal39);
  EXPECT_TRUE(realCompareEqual(&res, const_3));
}

}  // namespace
