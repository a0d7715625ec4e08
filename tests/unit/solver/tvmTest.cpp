// Time value of money: the closed forms and the iterative solve of I%/a
// against reference values (tests/data/tvm, made by makeTvmReferences.py
// with fractions where exact and mpmath at 60 digits otherwise), the store
// and solve rule of the TVM keys, the payment mode, the effective-rate
// conversions, and the bad inputs.
#include "support/calculatorFixture.h"
#include "support/referenceAccuracy.h"
#include "support/scratchFolder.h"

#include "core/flags.h"
#include "core/items.h"
#include "core/programState.h"
#include "core/progress.h"
#include "core/registerGetters.h"
#include "core/temporaryInformation.h"
#include "keyboard/numberEntry.h"
#include "menus/softmenus.h"
#include "settings/backupFile.h"
#include "settings/reset.h"
#include "settings/stateFile.h"
#include "solver/amortization.h"
#include "solver/equation.h"
#include "solver/solver.h"
#include "solver/tvm.h"

#include <cstdio>
#include <string>
#include <vector>

using referenceAccuracy::FixtureLine;
using referenceAccuracy::fixtureFileLines;

namespace {

// |got − expected| within ulps units in the 34th digit of expected.
::testing::AssertionResult withinUlps(const real34_t *got, const std::string &expected, int ulps) {
  // Both numbers are held at 75 digits, far beyond the 34 of the result, so the subtraction adds
  // no visible rounding of its own. The allowance is built as text and read back, which keeps it
  // an exact power of ten times ulps.
  real_t g, e, d, unit;
  real34ToReal(got, &g);
  stringToReal(&e, expected.c_str(), &ctxtReal75);
  realSubtract(&d, &g, &e, &ctxtReal75);
  realSetPositiveSign(&d);
  // The stored exponent belongs to the last digit, so digits − 1 is added to reach the leading
  // one. For 599.55 that is −2 + 5 − 1 = 2, and one unit in the 34th digit is 1E-31. An expected
  // zero has no leading digit; it is treated as if it were 0, which allows ulps·1E-33.
  const int32_t leading = realIsZero(&e) ? 0 : realGetExponent(&e) + e.digits - 1;
  char text[32];
  snprintf(text, sizeof(text), "%dE%d", ulps, leading - 33);
  stringToReal(&unit, text, &ctxtReal75);
  // A NaN on either side makes the difference NaN; it is sorted out before the comparison so that
  // it ends as a failure.
  if(!realIsNaN(&d) && realCompareLessEqual(&d, &unit)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << referenceAccuracy::partText(got) << " is not " << expected << " within " << ulps << " ulp";
}

// |got − expected| <= limit
::testing::AssertionResult withinAbsolute(const real34_t *got, const std::string &expected, const real_t *limit) {
  // For results near zero, where a bound relative to the expected value would be too tight to mean
  // anything. The caller chooses the limit, and the comparison ignores the sign of the difference.
  real_t g, e, d;
  real34ToReal(got, &g);
  stringToReal(&e, expected.c_str(), &ctxtReal75);
  realSubtract(&d, &g, &e, &ctxtReal75);
  if(!realIsNaN(&d) && !realCompareAbsGreaterThan(&d, limit)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << referenceAccuracy::partText(got) << " is not " << expected;
}

// The order is the parameter order of setVariables(), which walks both arrays with one index, and
// the order in which values() prints. Moving an entry here means moving it there too.
const calcRegister_t tvmVariables[7] = {RESERVED_VARIABLE_NPPER, RESERVED_VARIABLE_IPONA, RESERVED_VARIABLE_PV, RESERVED_VARIABLE_PMT,
                                        RESERVED_VARIABLE_FV, RESERVED_VARIABLE_PPERONA, RESERVED_VARIABLE_CPERONA};

// Turns the variable name of a fixture line into its register. A name that is not listed ends as
// I%/a, so a new name in the fixture needs a line here.
calcRegister_t variableNamed(const std::string &name) {
  if(name == "PV") return RESERVED_VARIABLE_PV;
  if(name == "FV") return RESERVED_VARIABLE_FV;
  if(name == "PMT") return RESERVED_VARIABLE_PMT;
  if(name == "NPPER") return RESERVED_VARIABLE_NPPER;
  if(name == "PPER") return RESERVED_VARIABLE_PPERONA;
  if(name == "CPER") return RESERVED_VARIABLE_CPERONA;
  return RESERVED_VARIABLE_IPONA;
}

// The menu item that belongs to a variable. solve() passes both, because a TVM key is run as the
// item with the variable as its parameter.
int16_t itemOf(calcRegister_t variable) {
  switch(variable) {
    case RESERVED_VARIABLE_PV:      return VAR_PV;
    case RESERVED_VARIABLE_FV:      return VAR_FV;
    case RESERVED_VARIABLE_PMT:     return VAR_PMT;
    case RESERVED_VARIABLE_NPPER:   return VAR_NPPER;
    case RESERVED_VARIABLE_PPERONA: return VAR_PPERonA;
    case RESERVED_VARIABLE_CPERONA: return VAR_CPERonA;
    default:                        return VAR_IPonA;
  }
}

// The expected value of the fixture line of that name in closedForms.txt
std::string closedFormReference(const std::string &name) {
  // The file is read again at each call and the first line of that name wins. A missing name is
  // reported here and also yields "NaN", which withinUlps() refuses, so the caller's check fails
  // as well instead of comparing with a made-up number.
  for(const FixtureLine &c : fixtureFileLines(TEST_SOURCE_DIR "/data/tvm/closedForms.txt")) {
    if(c.name == name) {
      return c.fields[9];
    }
  }
  ADD_FAILURE() << name << " is not in the fixture";
  return "NaN";
}

// The poll is a plain function pointer and can't capture anything, so the test speaks to it
// through this variable. TearDown() resets it for the next test.
bool exitPressed = false;
bool pollExit(void) {
  return exitPressed;
}

// The solver status, the payment flag and the installed poll are globals that outlive a test. The
// fixture therefore starts from an idle solver with END payments, and the helpers below either
// write the variables directly or press a key in the state a previous store would have left.
class TvmTest : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    currentSolverStatus = 0;
    setSystemFlag(FLAG_ENDPMT);
  }

  void TearDown() override {
    // The Exit test installs a poll that lives on its own stack frame, so it has to be taken out
    // before another test runs a solve.
    installProgressPoll(nullptr);
    exitPressed = false;
    currentSolverStatus = 0;
  }

  // Writes the registers directly and not through the keys: the pp/a key would also overwrite
  // cp/a, and cases with different frequencies could not be set up.
  static void setVariables(const char *n, const char *iA, const char *pv, const char *pmt, const char *fv, const char *pp, const char *cp) {
    const char *values[7] = {n, iA, pv, pmt, fv, pp, cp};
    for(int k = 0; k < 7; k++) {
      setReal(tvmVariables[k], values[k]);
    }
  }

  // Anything other than BEGIN means END. Both branches write the flag, so a case never inherits
  // the mode of the line before it.
  static void mode(const std::string &m) {
    if(m == "BEGIN") {
      clearSystemFlag(FLAG_ENDPMT);
    }
    else {
      setSystemFlag(FLAG_ENDPMT);
    }
  }

  // The next TVM key solves, as after a store
  static void solve(calcRegister_t variable) {
    // With both bits set the key solves for its variable; without the ready bit it would store X
    // there. The old error is cleared so that the code read afterwards comes from this solve.
    currentSolverStatus |= SOLVER_STATUS_TVM_APPLICATION | SOLVER_STATUS_READY_TO_EXECUTE;
    lastErrorCode = ERROR_NONE;
    reallyRunFunction(itemOf(variable), (uint16_t)variable);
  }

  // One string of the seven variables, for comparing the state before and after an operation in a
  // single check that also shows what differs.
  static std::string values(void) {
    std::string all;
    for(calcRegister_t v : tvmVariables) {
      all += text(v) + " ";
    }
    return all;
  }
};

TEST_F(TvmTest, ClosedFormsMatchTheReferences) {
  const std::vector<FixtureLine> cases = fixtureFileLines(TEST_SOURCE_DIR "/data/tvm/closedForms.txt");
  // A loop over an empty list would pass without testing anything, so a lower bound on the number
  // of lines comes first.
  ASSERT_GE(cases.size(), 20u);
  for(const FixtureLine &c : cases) {
    const std::vector<std::string> &f = c.fields;
    // The fields are the payment mode, the seven variables in the order of setVariables(), the
    // name of the unknown, its expected value and the kind of tolerance.
    ASSERT_EQ(f.size(), 11u) << c.name;
    mode(f[0]);
    setVariables(f[1].c_str(), f[2].c_str(), f[3].c_str(), f[4].c_str(), f[5].c_str(), f[6].c_str(), f[7].c_str());
    const calcRegister_t variable = variableNamed(f[8]);
    setReal(variable, "77");  // the old value plays no part
    setStack("1", "2", "3", "4");
    solve(variable);
    ASSERT_EQ(lastErrorCode, ERROR_NONE) << c.name;
    if(f[10] == "cancel") {
      // the future value of a loan paid off: nearly nothing, within 1e-45·|PV|
      real_t limit, pv;
      // Here two large amounts cancel and few or no correct leading digits are left, so the error
      // is measured against the size of the loan. With PV = −100000 the product is −1e-40 and the
      // limit becomes 1e-40.
      stringToReal(&limit, "1e-45", &ctxtReal75);
      stringToReal(&pv, f[3].c_str(), &ctxtReal75);
      realMultiply(&limit, &limit, &pv, &ctxtReal75);
      realSetPositiveSign(&limit);
      EXPECT_TRUE(withinAbsolute(REGISTER_REAL34_DATA(variable), f[9], &limit)) << c.name;
    }
    else {
      EXPECT_TRUE(withinUlps(REGISTER_REAL34_DATA(variable), f[9], 1)) << c.name;
    }
    // The solved value must arrive in X exactly as stored in the variable, not as a second,
    // differently rounded result.
    EXPECT_TRUE(real34CompareEqual(REGISTER_REAL34_DATA(REGISTER_X), REGISTER_REAL34_DATA(variable))) << c.name;
    EXPECT_EQ(text(REGISTER_Y), "1") << c.name << ": the stack lifted";
    EXPECT_EQ(temporaryInformation, TI_SOLVER_VARIABLE) << c.name;
  }
}

TEST_F(TvmTest, InterestRateIsTheRootOfTheEquation) {
  const std::vector<FixtureLine> cases = fixtureFileLines(TEST_SOURCE_DIR "/data/tvm/rates.txt");
  ASSERT_GE(cases.size(), 7u);
  for(const FixtureLine &c : cases) {
    const std::vector<std::string> &f = c.fields;
    ASSERT_EQ(f.size(), 9u) << c.name;
    mode(f[0]);
    // These lines carry no rate among the inputs: I%/a is filled with 0, and the fields after the
    // mode are n, PV, PMT, FV, pp/a and cp/a. The expected rate is the last field.
    setVariables(f[1].c_str(), "0", f[2].c_str(), f[3].c_str(), f[4].c_str(), f[5].c_str(), f[6].c_str());
    setStack("1", "2", "3", "4");
    solve(RESERVED_VARIABLE_IPONA);
    ASSERT_EQ(lastErrorCode, ERROR_NONE) << c.name;
    // The rate comes out of an iteration and gets two units in the last digit, where the closed
    // forms get one.
    EXPECT_TRUE(withinUlps(REGISTER_REAL34_DATA(RESERVED_VARIABLE_IPONA), f[8], 2)) << c.name;
    EXPECT_TRUE(real34CompareEqual(REGISTER_REAL34_DATA(REGISTER_X), REGISTER_REAL34_DATA(RESERVED_VARIABLE_IPONA))) << c.name;
    EXPECT_EQ(text(REGISTER_Y), "1") << c.name;
  }
}

// Newton on the chain rule of the compounding conversion: few evaluations
// also when pp/a and cp/a differ
TEST_F(TvmTest, InterestRateSolvesInFewEvaluations) {
  // With cp/a 12 the compounding matches the twelve payments a year; with cp/a 1 the yearly rate
  // has to be converted to a monthly one, which brings in the chain rule.
  const char *compounding[] = {"12", "1"};
  for(const char *cp : compounding) {
    setVariables("360", "0", "100000", "-599.55", "0", "12", cp);
    // The counter is set to zero just before the solve, so the bound of 8 applies to this one run
    // and not to the sum of both.
    tvmEquationCount = 0;
    solve(RESERVED_VARIABLE_IPONA);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << cp;
    EXPECT_LE(tvmEquationCount, 8u) << "cp/a " << cp;
  }
}

TEST_F(TvmTest, TheDerivativesAreThoseOfTheEquation) {
  // each derivative against a central difference of the residual at 51 digits
  const calcRegister_t withDerivative[] = {RESERVED_VARIABLE_PV, RESERVED_VARIABLE_FV, RESERVED_VARIABLE_PMT, RESERVED_VARIABLE_NPPER,
                                           RESERVED_VARIABLE_IPONA};
  const char *modes[] = {"END", "BEGIN"};
  const char *compounding[] = {"12", "4"};
  for(const char *m : modes) {
    for(const char *cp : compounding) {
      mode(m);
      setVariables("48", "7.5", "20000", "-450", "1500", "12", cp);
      for(calcRegister_t v : withDerivative) {
        real_t at, f, d, h, up, down, fUp, fDown, estimate, diff, limit;
        real34ToReal(REGISTER_REAL34_DATA(v), &at);
        // The truncation error of a central difference goes with h², here about 1e-24, while 51
        // digits leave plenty after the two close residuals cancel. That is why a relative limit
        // of 1e-20 can be met; a much larger step would break it.
        stringToReal(&h, "1e-12", &ctxtReal51);
        realAdd(&up, &at, &h, &ctxtReal51);
        realSubtract(&down, &at, &h, &ctxtReal51);
        // tvmEquation() takes the trial value in its second argument and returns the residual in
        // the same place. The value is therefore copied first, so that at, up and down stay
        // intact.
        realCopy(&f, &at);
        tvmIKnown = false;
        // This stays true through the three evaluations, because in the round for I%/a the rate
        // itself differs from one to the next.
        tvmIChanges = true;
        tvmEquation(v, &f, &d);
        realCopy(&fUp, &up);
        // No derivative is wanted at the two outer points, hence the null pointer.
        tvmEquation(v, &fUp, nullptr);
        realCopy(&fDown, &down);
        tvmEquation(v, &fDown, nullptr);
        realSubtract(&estimate, &fUp, &fDown, &ctxtReal51);
        realDivide(&estimate, &estimate, &h, &ctxtReal51);
        // h has done its work as the step and is reused for the 2, so the two divisions together
        // give (f(x+h) − f(x−h)) / 2h.
        int32ToReal(&h, 2);
        realDivide(&estimate, &estimate, &h, &ctxtReal51);
        realSubtract(&diff, &estimate, &d, &ctxtReal51);
        stringToReal(&limit, "1e-20", &ctxtReal51);
        // The limit is relative to the derivative and may come out negative; the comparison takes
        // absolute values, so the sign does not matter.
        realMultiply(&limit, &limit, &d, &ctxtReal51);
        EXPECT_TRUE(realCompareAbsLessThan(&diff, &limit)) << m << " cp/a " << cp << " variable " << v;
      }
    }
  }
  // This global belongs to the solver and TearDown() does not touch it, so it is put back here.
  tvmIChanges = false;
}

TEST_F(TvmTest, AKeyStoresThenTheNextKeySolves) {
  showSoftmenu(-MNU_TVM);
  setVariables("12", "12", "0", "0", "0", "12", "12");
  // 1000 stored into PV, labelled as the solver's input
  setReal(REGISTER_X, "1000");
  lastErrorCode = ERROR_NONE;
  // The status is still 0 from SetUp(), so this first key stores. That store also arms the solver,
  // which the next key relies on.
  reallyRunFunction(VAR_PV, RESERVED_VARIABLE_PV);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(text(RESERVED_VARIABLE_PV), "1000");
  EXPECT_EQ(temporaryInformation, TI_SOLVER_VARIABLE);
  EXPECT_EQ(currentSolverVariable, RESERVED_VARIABLE_PV);
  // PMT right after solves it
  reallyRunFunction(VAR_PMT, RESERVED_VARIABLE_PMT);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  // 12% a year over 12 periods is 1% each, so a loan of 1000 over 12 payments needs about −88.85.
  EXPECT_TRUE(withinUlps(REGISTER_REAL34_DATA(RESERVED_VARIABLE_PMT), closedFormReference("pmt-after-pv-stored"), 1));
  EXPECT_EQ(text(REGISTER_Y), "1000");
  // and FV after that solves too: the loan is paid off
  reallyRunFunction(VAR_FV, RESERVED_VARIABLE_FV);
  real_t limit;
  // PMT was rounded at 34 digits, an error of about 1e-32. Twelve payments at 1% multiply it by
  // roughly 12.7, so a remainder near 1e-31 is normal and exactly zero can't be asked for.
  stringToReal(&limit, "1e-30", &ctxtReal39);
  EXPECT_TRUE(withinAbsolute(REGISTER_REAL34_DATA(RESERVED_VARIABLE_FV), "0", &limit)) << text(RESERVED_VARIABLE_FV);

  // another item while the TVM menu is shown: the next key stores
  reallyRunFunction(ITM_CLX, NOPARAM);
  setReal(REGISTER_X, "24");
  reallyRunFunction(VAR_NPPER, RESERVED_VARIABLE_NPPER);
  EXPECT_EQ(text(RESERVED_VARIABLE_NPPER), "24");

  // pp/a stores cp/a with it
  setReal(REGISTER_X, "4");
  // The store into NPPER armed the solver again, and without clearing the bit this key would solve
  // for pp/a. The cast is needed because ~ works on int.
  currentSolverStatus &= (uint16_t)~SOLVER_STATUS_READY_TO_EXECUTE;
  reallyRunFunction(VAR_PPERonA, RESERVED_VARIABLE_PPERONA);
  EXPECT_EQ(text(RESERVED_VARIABLE_PPERONA), "4");
  // cp/a was 12 before, so the 4 can only come from the pp/a key.
  EXPECT_EQ(text(RESERVED_VARIABLE_CPERONA), "4");
  popSoftmenu();
}

TEST_F(TvmTest, TypingBetweenKeysStoresAgain) {
  showSoftmenu(-MNU_TVM);
  setVariables("12", "12", "0", "0", "0", "12", "12");
  setReal(REGISTER_X, "1000");
  reallyRunFunction(VAR_PV, RESERVED_VARIABLE_PV);
  // If the first key had not armed the solver, the second would store anyway and the test would
  // prove nothing.
  ASSERT_TRUE(currentSolverStatus & SOLVER_STATUS_READY_TO_EXECUTE);
  // a number typed: the key stores it instead of solving
  calcMode = CM_NORMAL;
  // The two digits go through the real number entry, and closeNim() leaves 90 in X. Putting 90
  // there with setReal() would bypass the entry, which is what this test is about.
  addItemToNimBuffer(ITM_9);
  addItemToNimBuffer(ITM_0);
  closeNim();
  reallyRunFunction(VAR_PMT, RESERVED_VARIABLE_PMT);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  // A solve would have given about −88.85, so 90 shows that the key stored.
  EXPECT_EQ(text(RESERVED_VARIABLE_PMT), "90");
  popSoftmenu();
}

TEST_F(TvmTest, ANonNumberIsATypeErrorAndNothingIsStored) {
  setVariables("12", "12", "1000", "0", "0", "12", "12");
  setString(REGISTER_X, "abc");
  lastErrorCode = ERROR_NONE;
  reallyRunFunction(VAR_PV, RESERVED_VARIABLE_PV);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(text(RESERVED_VARIABLE_PV), "1000");
  // A refused store must not arm the solver either, or the next key would solve with an input the
  // user never got in.
  EXPECT_FALSE(currentSolverStatus & SOLVER_STATUS_READY_TO_EXECUTE);
}

TEST_F(TvmTest, FailedSolvesKeepTheVariableAndTheStack) {
  // One line per case: the seven inputs in the order of setVariables(), the unknown, and the error
  // its solve must report.
  struct failure_t {
    const char    *name;
    const char    *n, *iA, *pv, *pmt, *fv, *pp, *cp;
    calcRegister_t solved;
    uint8_t        error;
  };
  // Some numbers behind the lines: 0.5% a month over 1e30 periods has an exponent of more than
  // 1e27, far past the range of a 34-digit decimal. And 1% of 100000 is 1000 of interest a period,
  // which a payment of 500 never covers.
  const failure_t failures[] = {
    // PV and FV of one sign without payments: no rate makes them balance
    {"no rate", "10", "5", "1000", "0", "500", "12", "12", RESERVED_VARIABLE_IPONA, ERROR_NO_ROOT_FOUND},
    // the future value beyond the number range, never an infinity stored
    {"overflow", "1e30", "6", "-1000", "0", "0", "12", "12", RESERVED_VARIABLE_FV, ERROR_OVERFLOW_PLUS_INF},
    // no number of periods pays a payment smaller than the interest
    {"payment below interest", "10", "12", "100000", "-500", "0", "12", "12", RESERVED_VARIABLE_NPPER, ERROR_NO_ROOT_FOUND},
    // a zero rate without payments: no number of periods moves PV to FV
    {"zero rate, no payments", "10", "0", "100", "0", "0", "12", "12", RESERVED_VARIABLE_NPPER, ERROR_NO_ROOT_FOUND},
    // a zero frequency leaves the equation without a rate
    {"pp/a 0", "10", "12", "1000", "-100", "0", "0", "0", RESERVED_VARIABLE_PMT, ERROR_NO_ROOT_FOUND},
  };
  for(const failure_t &c : failures) {
    setVariables(c.n, c.iA, c.pv, c.pmt, c.fv, c.pp, c.cp);
    // A recognizable old value in the unknown, set before the snapshot is taken. If the solver
    // left a trial value behind, the comparison with values() would show it.
    setReal(c.solved, "42.5");
    setStack("1", "2", "3", "4");
    const std::string before = values();
    solve(c.solved);
    EXPECT_EQ(lastErrorCode, c.error) << c.name;
    EXPECT_EQ(values(), before) << c.name;
    EXPECT_EQ(stack(), "1 2 3 4") << c.name;
  }
}

TEST_F(TvmTest, ExitDuringASolveAbortsAndPutsTheValueBack) {
  progressPoll_t poll = {};
  poll.exitKeyWaiting = pollExit;
  installProgressPoll(&poll);
  // Exit counts as pressed before the solve begins, so the first poll already sees it and the test
  // needs no timing.
  exitPressed = true;
  setVariables("360", "4.5", "100000", "-599.55", "0", "12", "12");
  setStack("1", "2", "3", "4");
  solve(RESERVED_VARIABLE_IPONA);
  EXPECT_EQ(lastErrorCode, ERROR_SOLVER_ABORT);
  // The iteration must not leave its current guess in the variable; the 4.5 from before the solve
  // has to be there again.
  EXPECT_EQ(text(RESERVED_VARIABLE_IPONA), "4.5");
  EXPECT_EQ(stack(), "1 2 3 4");
}

TEST_F(TvmTest, PaymentModeItemsSetTheFlag) {
  setSystemFlag(FLAG_ENDPMT);
  reallyRunFunction(ITM_BEGINP, NOPARAM);
  EXPECT_FALSE(getSystemFlag(FLAG_ENDPMT));
  reallyRunFunction(ITM_ENDP, NOPARAM);
  EXPECT_TRUE(getSystemFlag(FLAG_ENDPMT));
  // BEGIN and END payments of one loan differ by the factor 1 + i
  setVariables("12", "12", "1000", "0", "0", "12", "12");
  solve(RESERVED_VARIABLE_PMT);
  real34_t end;
  // The next solve writes the same register, so the END payment is copied out first.
  real34Copy(&end, REGISTER_REAL34_DATA(RESERVED_VARIABLE_PMT));
  reallyRunFunction(ITM_BEGINP, NOPARAM);
  solve(RESERVED_VARIABLE_PMT);
  real34_t ratio;
  real34Divide(&ratio, &end, REGISTER_REAL34_DATA(RESERVED_VARIABLE_PMT), &ctxtReal34);
  // The rate is 12% / 12 = 1% per period, so END divided by BEGIN is 1.01. Both payments are
  // rounded before the division, hence two units.
  EXPECT_TRUE(withinUlps(&ratio, "1.01", 2));
}

TEST_F(TvmTest, EffectiveRatesMatchTheReferences) {
  const std::vector<FixtureLine> cases = fixtureFileLines(TEST_SOURCE_DIR "/data/tvm/effectiveRates.txt");
  ASSERT_GE(cases.size(), 30u);
  for(const FixtureLine &c : cases) {
    const std::vector<std::string> &f = c.fields;
    ASSERT_EQ(f.size(), 3u);
    // The fields are the rate to convert, cp/a and the expected result; the name of the line gives
    // the direction.
    setReal(RESERVED_VARIABLE_CPERONA, f[1].c_str());
    setStack("1", "2", "3", "4");
    lastErrorCode = ERROR_NONE;
    if(c.name == "eff") {
      setReal(RESERVED_VARIABLE_IPONA, f[0].c_str());
      reallyRunFunction(ITM_ITOEFF, NOPARAM);
      ASSERT_EQ(lastErrorCode, ERROR_NONE) << f[0] << " " << f[1];
      EXPECT_TRUE(withinUlps(REGISTER_REAL34_DATA(REGISTER_X), f[2], 1)) << "I→EFF " << f[0] << " cp/a " << f[1];
      EXPECT_EQ(text(REGISTER_Y), "1");
      // I→EFF reads the nominal rate from the variable and must leave it alone; the result goes to
      // X, with the stack lifted.
      EXPECT_EQ(text(RESERVED_VARIABLE_IPONA), f[0]);
      EXPECT_EQ(temporaryInformation, TI_TVM_EFF);
      // and back to the nominal rate
      reallyRunFunction(ITM_EFFTOI, NOPARAM);
      // The way back starts from the effective rate in X, already rounded to 34 digits, so it gets
      // two units instead of one.
      EXPECT_TRUE(withinUlps(REGISTER_REAL34_DATA(RESERVED_VARIABLE_IPONA), f[0], 2)) << "round trip " << f[0] << " cp/a " << f[1];
    }
    else {
      setReal(REGISTER_X, f[0].c_str());
      reallyRunFunction(ITM_EFFTOI, NOPARAM);
      ASSERT_EQ(lastErrorCode, ERROR_NONE) << f[0] << " " << f[1];
      EXPECT_TRUE(withinUlps(REGISTER_REAL34_DATA(REGISTER_X), f[2], 1)) << "EFF→I " << f[0] << " cp/a " << f[1];
      EXPECT_TRUE(withinUlps(REGISTER_REAL34_DATA(RESERVED_VARIABLE_IPONA), f[2], 1));
      // Unlike I→EFF, this direction takes its input from X and replaces it, so Y keeps its 2. The
      // nominal rate is written to the variable as well.
      EXPECT_EQ(text(REGISTER_Y), "2") << "no stack lift";
      EXPECT_EQ(temporaryInformation, TI_TVM_IA);
    }
  }
}

TEST_F(TvmTest, EffectiveRatesRefuseTheirDomain) {
  struct refusal_t {
    const char *name;
    int16_t     item;
    const char *x, *cp;
  };
  const refusal_t refusals[] = {
    {"I→EFF with cp/a 0", ITM_ITOEFF, "5", "0"},
    {"EFF→I with cp/a 0", ITM_EFFTOI, "5", "0"},
    {"EFF→I of a negative rate", ITM_EFFTOI, "-1", "12"},
  };
  for(const refusal_t &c : refusals) {
    // The 7 occurs in none of the cases, so any write to I%/a by a refused conversion would show.
    setReal(RESERVED_VARIABLE_IPONA, "7");
    setReal(RESERVED_VARIABLE_CPERONA, c.cp);
    setStack(c.x, "2", "3", "4");
    lastErrorCode = ERROR_NONE;
    reallyRunFunction(c.item, NOPARAM);
    EXPECT_EQ(lastErrorCode, ERROR_OUT_OF_RANGE) << c.name;
    EXPECT_EQ(text(RESERVED_VARIABLE_IPONA), "7") << c.name;
    EXPECT_EQ(stack(), std::string(c.x) + " 2 3 4") << c.name;
  }
}

// A solved case, the payment mode and the amortization range are kept by
// the backup of a switch-off and the next start; SAVE and LOAD keep the
// payment mode and the range.
TEST_F(TvmTest, ASolvedCaseSurvivesARestartAndSaveAndLoad) {
  ScratchFolder scratch;
  // saveCalc() and fnSave() write files, so the test stops at once if it can't enter its own
  // folder.
  ASSERT_NO_FATAL_FAILURE(scratch.enter("fyrelTvm"));
  // BEGIN is the opposite of what SetUp() sets and of what CLTVM restores, so finding it later
  // means it was really read back.
  clearSystemFlag(FLAG_ENDPMT);
  setVariables("360", "0", "100000", "-599.55", "0", "12", "1");
  solve(RESERVED_VARIABLE_IPONA);
  ASSERT_EQ(lastErrorCode, ERROR_NONE);
  amortP1 = 13;
  amortP2 = 24;
  const std::string solved = values();

  saveCalc();
  doFnReset(CONFIRMED, false);
  // The reset must have changed the variables, otherwise the comparison after restoreCalc() would
  // pass without any restore.
  ASSERT_NE(values(), solved);
  restoreCalc();
  EXPECT_EQ(values(), solved) << "restart";
  EXPECT_FALSE(getSystemFlag(FLAG_ENDPMT)) << "restart";
  EXPECT_EQ(amortP1, 13) << "restart";
  EXPECT_EQ(amortP2, 24) << "restart";

  fnSave(SM_MANUAL_SAVE);
  ASSERT_EQ(lastErrorCode, ERROR_NONE);
  reallyRunFunction(ITM_CLTVM, NOPARAM);
  // CLTVM has put END back, so BEGIN after the load below must come from the saved file.
  ASSERT_TRUE(getSystemFlag(FLAG_ENDPMT));
  fnLoad(LM_ALL);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_FALSE(getSystemFlag(FLAG_ENDPMT)) << "LOAD";
  EXPECT_EQ(amortP1, 13) << "LOAD";
  EXPECT_EQ(amortP2, 24) << "LOAD";
  scratch.remove();
}

}  // namespace
