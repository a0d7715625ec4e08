// Curve fitting: every model on the data set made from it
// (tests/data/statistics/curveFitting.txt, made by makeCurveFitting.py
// beside it with independent 60-digit least squares) must give a0, a1, a2,
// r and s(a) within 1e-30 relative; AllF then L.R. must pick the model of
// the largest r²; and the selection items, the forecasts and the refusals.
#include "support/calculatorFixture.h"
#include "support/matrixTestSupport.h"
#include "support/statisticsTest.h"
#include "support/referenceAccuracy.h"

#include "core/flags.h"
#include "core/itemTable.h"
#include "core/temporaryInformation.h"
#include "core/typeNames.h"
#include "statistics/curveFitting.h"
#include "statistics/stats.h"

#include <string>
#include <vector>

namespace {

// Whether got lies within 1e-30 relative of expected (a zero: got is zero).
bool closeTo(const real34_t *got, const std::string &expected) {
  // The relative counterpart of a comparison in units of the last digit: with an expected −1 the
  // allowed difference is 1e-30, with 2.5 it is 2.5e-30.
  real_t g, e, difference, limit;
  real34ToReal(got, &g);
  stringToReal(&e, expected.c_str(), &ctxtReal75);
  if(realIsNaN(&g) || realIsInfinite(&g)) {
    return false;
  }
  // Relative to zero the limit would be zero too, so the case is decided directly: the result has
  // to be zero exactly.
  if(realIsZero(&e)) {
    return realIsZero(&g);
  }
  realSubtract(&difference, &g, &e, &ctxtReal75);
  realSetPositiveSign(&difference);
  stringToReal(&limit, "1E-30", &ctxtReal75);
  // Negative references are made positive first, otherwise the limit would be negative and no
  // difference could meet it.
  realCopyAbs(&e, &e);
  realMultiply(&limit, &limit, &e, &ctxtReal75);
  return realCompareLessEqual(&difference, &limit);
}

// These models have a third coefficient a2. L.R. then returns three values instead of two, and x̂
// has two solutions, so the expected stack differs.
bool isQuadratic(uint16_t model) {
  return model == CF_PARABOLIC_FITTING || model == CF_CAUCHY_FITTING || model == CF_GAUSS_FITTING;
}

// The helpers run the real items and read the results from the stack and from the globals
// lrSelection and lrChosen: the first holds the models allowed, the second the one that was
// fitted, 0 for none.
class CurveFitting : public StatisticsTest {
protected:
  // An item with the parameter of its row, as the keyboard runs it.
  static uint8_t runItem(int16_t item) {
    return run(item, indexOfItems[item].param);
  }


  // Used in failure messages, where the register may hold another type; its data is then not read
  // as a 34-digit decimal.
  static std::string x34(calcRegister_t regist) {
    return getRegisterDataType(regist) == dtReal34 ? referenceAccuracy::partText(REGISTER_REAL34_DATA(regist)) : "type";
  }

  static void expectClose(calcRegister_t regist, const std::string &expected, const std::string &where) {
    // A wrong type ends this helper before the register is read as a real. It does not end the
    // calling test, which goes on with its next check.
    ASSERT_EQ(getRegisterDataType(regist), dtReal34) << where;
    EXPECT_TRUE(closeTo(REGISTER_REAL34_DATA(regist), expected)) << where << ": " << x34(regist) << " vs " << expected;
  }

  // L.R., LR:a2, CORR and a ŷ, x̂ round trip of one model against the reference.
  static void checkFit(uint16_t model, const std::vector<std::string> &expected, const std::string &where) {
    // The reference holds a0, a1, a2 and r in that order. Choosing a model with BestF must also
    // forget the previous fit, which is why lrChosen is 0 until L.R. has run.
    ASSERT_EQ(run(ITM_BESTF, model), ERROR_NONE) << where;
    EXPECT_EQ(lrSelection, model) << where;
    EXPECT_EQ(lrChosen, 0) << where;
    setStack("11", "12", "13", "14");
    // With stack lift enabled the 11 in X is pushed up and not overwritten, so its new place tells
    // how many values L.R. returned.
    setSystemFlag(FLAG_ASLIFT);
    ASSERT_EQ(runItem(ITM_LR), ERROR_NONE) << where;
    EXPECT_EQ(lrChosen, model) << where;
    EXPECT_EQ(temporaryInformation, TI_LR) << where;
    expectClose(REGISTER_X, expected[0], where + " a0");
    expectClose(REGISTER_Y, expected[1], where + " a1");
    // Three coefficients push the old X to T; two push it to Z and the old Y to T.
    if(isQuadratic(model)) {
      expectClose(REGISTER_Z, expected[2], where + " a2");
      EXPECT_EQ(text(REGISTER_T), "11") << where;
    }
    else {
      EXPECT_EQ(text(REGISTER_Z), "11") << where;
      EXPECT_EQ(text(REGISTER_T), "12") << where;
    }

    setStack("11", "12", "13", "14");
    ASSERT_EQ(runItem(ITM_LR_A2), ERROR_NONE) << where;
    EXPECT_EQ(temporaryInformation, TI_LR_A2) << where;
    // This is also checked for models without an a2 of their own, against the value the fixture
    // gives for them.
    expectClose(REGISTER_X, expected[2], where + " LR:a2");
    EXPECT_EQ(text(REGISTER_Y), "11") << where;

    ASSERT_EQ(runItem(ITM_CORR), ERROR_NONE) << where;
    EXPECT_EQ(temporaryInformation, TI_CORR) << where;
    expectClose(REGISTER_X, expected[3], where + " r");

    // ŷ then x̂ comes back to x (one of the two solutions of a peak or parabola).
    setStack("2.5", "12", "13", "14");
    // The forecast replaces X, so 12 stays in Y, and its result is the input of x̂ right after.
    ASSERT_EQ(runItem(ITM_YCIRC), ERROR_NONE) << where;
    EXPECT_EQ(temporaryInformation, TI_CALCY) << where;
    EXPECT_EQ(text(REGISTER_Y), "12") << where;
    ASSERT_EQ(runItem(ITM_XCIRC), ERROR_NONE) << where;
    if(isQuadratic(model)) {
      EXPECT_EQ(temporaryInformation, TI_CALCX2) << where;
      // Which of the two solutions is 2.5 depends on the side of the vertex it lies on, so either
      // place is accepted. The second value pushes the 12 from Y up to Z.
      const bool first = closeTo(REGISTER_REAL34_DATA(REGISTER_Y), "2.5");
      const bool second = closeTo(REGISTER_REAL34_DATA(REGISTER_X), "2.5");
      EXPECT_TRUE(first || second) << where << ": " << x34(REGISTER_Y) << " " << x34(REGISTER_X);
      EXPECT_EQ(text(REGISTER_Z), "12") << where;
    }
    else {
      EXPECT_EQ(temporaryInformation, TI_CALCX) << where;
      expectClose(REGISTER_X, "2.5", where + " x̂(ŷ(2.5))");
      EXPECT_EQ(text(REGISTER_Y), "12") << where;
    }
  }
};

TEST_F(CurveFitting, EveryModelMatchesTheReferenceFit) {
  const auto lines = referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/statistics/curveFitting.txt");
  std::string currentSet;
  std::vector<std::string> currentPoints;
  int fits = 0, errors = 0, bests = 0, spreads = 0;
  // The file is read as a sequence: a set line enters its points, and the lines after it are
  // checked against them until the next set line. The order of the lines therefore matters.
  for(const auto &line : lines) {
    if(line.name == "set") {
      currentSet = line.fields[0];
      // After the name come the coordinates, x and y in turn.
      currentPoints.assign(line.fields.begin() + 1, line.fields.end());
      enterPoints(currentPoints);
      continue;
    }
    if(line.name == "smi") {
      // 29 points are too few; the 30th gives s_mi with the orthogonal model chosen.
      ASSERT_EQ(currentPoints.size(), 60u);
      // Leaving out the last two numbers removes one point, 30 down to 29.
      enterPoints(std::vector<std::string>(currentPoints.begin(), currentPoints.end() - 2));
      setStack("11", "12", "13", "14");
      // The function is called directly and not through run(), so the old error is cleared by
      // hand.
      lastErrorCode = ERROR_NONE;
      fnMinExpStdDev(NOPARAM);
      EXPECT_EQ(lastErrorCode, ERROR_TOO_FEW_DATA);
      EXPECT_EQ(stack(), "11 12 13 14");
      enterPoints(currentPoints);
      setStack("11", "12", "13", "14");
      setSystemFlag(FLAG_ASLIFT);
      lastErrorCode = ERROR_NONE;
      fnMinExpStdDev(NOPARAM);
      ASSERT_EQ(lastErrorCode, ERROR_NONE);
      // This function picks the orthogonal model by itself and changes the selection along with
      // it, whatever was set before.
      EXPECT_EQ(lrSelection, CF_ORTHOGONAL_FITTING);
      EXPECT_EQ(lrChosen, CF_ORTHOGONAL_FITTING);
      EXPECT_EQ(temporaryInformation, TI_SCATTER_SMI);
      expectClose(REGISTER_X, line.fields[1], "s_mi");
      EXPECT_EQ(text(REGISTER_Y), "11");
      spreads++;
      continue;
    }
    ASSERT_GE(line.fields.size(), 2u);
    // Guards the order of the file: a result line under the wrong set would be compared with a fit
    // of other points.
    ASSERT_EQ(line.fields[0], currentSet);
    const uint16_t model = (uint16_t)std::stoi(line.fields[1]);
    const std::string where = currentSet + " " + line.name + " " + line.fields[1];
    if(line.name == "fit") {
      ASSERT_EQ(line.fields.size(), 6u);
      // The set name and the model number are skipped; a0, a1, a2 and r remain.
      checkFit(model, std::vector<std::string>(line.fields.begin() + 2, line.fields.end()), where);
      fits++;
    }
    else if(line.name == "sa") {
      ASSERT_EQ(run(ITM_BESTF, model), ERROR_NONE);
      // s(a) works on the model chosen last, so the fit has to run first; the stack is filled
      // after it to show what s(a) alone pushes.
      ASSERT_EQ(runItem(ITM_LR), ERROR_NONE) << where;
      setStack("11", "12", "13", "14");
      ASSERT_EQ(runItem(ITM_SA), ERROR_NONE) << where;
      EXPECT_EQ(temporaryInformation, TI_SA) << where;
      expectClose(REGISTER_X, line.fields[2], where + " s(a0)");
      expectClose(REGISTER_Y, line.fields[3], where + " s(a1)");
      EXPECT_EQ(text(REGISTER_Z), "11") << where;
      errors++;
    }
    else {
      ASSERT_EQ(line.name, "best");
      ASSERT_EQ(runItem(ITM_SETALLF), ERROR_NONE);
      // 511 is the sum of the nine bits from 1 to 256. The orthogonal model, bit 512, is not part
      // of AllF.
      EXPECT_EQ(lrSelection, 511);
      ASSERT_EQ(runItem(ITM_LR), ERROR_NONE) << where;
      EXPECT_EQ(lrChosen, model) << where;
      bests++;
    }
  }
  // The totals catch a fixture that has lost lines, since a missing line would otherwise just not
  // be tested.
  EXPECT_EQ(fits, 10);
  EXPECT_EQ(errors, 5);
  EXPECT_GE(bests, 6);
  EXPECT_EQ(spreads, 1);
}

// Points exactly on y = 2x + 1: several models reach r² = 1, and the
// lowest bit (Linear) keeps the choice.
TEST_F(CurveFitting, AllFOnALineKeepsTheLinearModel) {
  // The numbers are x and y in turn: (1, 3), (2, 5), (3, 7), (4, 9).
  enterPoints({"1", "3", "2", "5", "3", "7", "4", "9"});
  ASSERT_EQ(runItem(ITM_SETALLF), ERROR_NONE);
  setStack("11", "12", "13", "14");
  ASSERT_EQ(runItem(ITM_LR), ERROR_NONE);
  EXPECT_EQ(lrChosen, CF_LINEAR_FITTING);
  // The stack is printed from X upwards: a0 = 1, a1 = 2, then the two old values. The match is
  // exact, without a tolerance.
  EXPECT_EQ(stack(), "1 2 11 12");
  // Forecast at 10: 2·10 + 1 = 21, and x̂ of 21 gives the 10 back.
  setStack("10", "12", "13", "14");
  ASSERT_EQ(runItem(ITM_YCIRC), ERROR_NONE);
  EXPECT_EQ(text(REGISTER_X), "21");
  ASSERT_EQ(runItem(ITM_XCIRC), ERROR_NONE);
  EXPECT_EQ(text(REGISTER_X), "10");
}

// The peak y = e^(-(x-3)²): a1 = 3, a2 = -1, a0 = 1; x̂ of e^-1 gives
// the first solution 2 in Y and the second 4 in X.
TEST_F(CurveFitting, GaussPeakAndItsTwoSolutions) {
  // The points lie symmetrically around the peak at 3: one step away y is e^-1, two steps away it
  // is e^-4.
  enterPoints({"1", "0.01831563888873418029371802127324124", "2", "0.3678794411714423215955237701614609", "3", "1", "4",
               "0.3678794411714423215955237701614609", "5", "0.01831563888873418029371802127324124"});
  ASSERT_EQ(run(ITM_BESTF, CF_GAUSS_FITTING), ERROR_NONE);
  ASSERT_EQ(runItem(ITM_LR), ERROR_NONE);
  EXPECT_TRUE(closeTo(REGISTER_REAL34_DATA(REGISTER_X), "1")) << x34(REGISTER_X);
  EXPECT_TRUE(closeTo(REGISTER_REAL34_DATA(REGISTER_Y), "3")) << x34(REGISTER_Y);
  EXPECT_TRUE(closeTo(REGISTER_REAL34_DATA(REGISTER_Z), "-1")) << x34(REGISTER_Z);
  // y = e^-1 means (x − 3)² = 1, so x is 2 or 4.
  setStack("0.3678794411714423215955237701614609", "12", "13", "14");
  ASSERT_EQ(runItem(ITM_XCIRC), ERROR_NONE);
  EXPECT_TRUE(closeTo(REGISTER_REAL34_DATA(REGISTER_Y), "2")) << x34(REGISTER_Y);
  EXPECT_TRUE(closeTo(REGISTER_REAL34_DATA(REGISTER_X), "4")) << x34(REGISTER_X);
  EXPECT_EQ(text(REGISTER_Z), "12");
}

// Too few points for the selection, no usable fit, or no data: the error
// and an unchanged stack, nothing chosen.
TEST_F(CurveFitting, TooFewPointsPerModel) {
  struct Case {
    std::vector<std::string> points;
    uint16_t selection;
    uint8_t error;
  };
  // The parabolic model needs three points, but together with the power model two are enough: a
  // selection is not refused while one of its models can be fitted.
  const std::vector<Case> cases = {
    {{"1", "3", "2", "5"}, CF_PARABOLIC_FITTING, ERROR_TOO_FEW_DATA},
    {{"1", "3", "2", "5"}, CF_CAUCHY_FITTING, ERROR_TOO_FEW_DATA},
    {{"1", "3", "2", "5"}, CF_GAUSS_FITTING, ERROR_TOO_FEW_DATA},
    {{"1", "3", "2", "5"}, CF_LINEAR_FITTING, ERROR_NONE},
    {{"1", "3", "2", "5"}, CF_ORTHOGONAL_FITTING, ERROR_NONE},
    {{"1", "3", "2", "5"}, CF_PARABOLIC_FITTING | CF_POWER_FITTING, ERROR_NONE},
    {{"1", "3"}, CF_LINEAR_FITTING, ERROR_TOO_FEW_DATA},
    {{}, CF_LINEAR_FITTING, ERROR_NO_SUMMATION_DATA},
    {{"2", "3", "2", "5", "2", "4"}, CF_LINEAR_FITTING, ERROR_TOO_FEW_DATA},  // one x: r is NaN
    {{"1", "3", "2", "5", "3", "4"}, 0, ERROR_TOO_FEW_DATA},                  // nothing selected
  };
  for(const Case &c : cases) {
    const std::string where = std::to_string(c.points.size() / 2) + " points, selection " + std::to_string(c.selection);
    enterPoints(c.points);
    // The selection is written directly, because BestF with 0 turns into the orthogonal model and
    // the case with nothing selected could not be reached.
    lrSelection = c.selection;
    lrChosen = 0;
    setStack("11", "12", "13", "14");
    EXPECT_EQ(runItem(ITM_LR), c.error) << where;
    if(c.error != ERROR_NONE) {
      EXPECT_EQ(stack(), "11 12 13 14") << where;
      EXPECT_EQ(lrChosen, 0) << where;
    }
    else {
      EXPECT_NE(lrChosen, 0) << where;
    }
  }
}

// s(a) only for the straight-line models.
TEST_F(CurveFitting, NoErrorsForTheOtherModels) {
  enterPoints({"1", "3", "2", "5.5", "3", "6", "4", "9.5", "5", "10"});
  for(const uint16_t model : {CF_ROOT_FITTING, CF_HYPERBOLIC_FITTING, CF_PARABOLIC_FITTING, CF_CAUCHY_FITTING, CF_GAUSS_FITTING}) {
    // No fit is run: the refusal depends on the chosen model alone, so setting lrChosen is enough.
    lrChosen = model;
    setStack("11", "12", "13", "14");
    EXPECT_EQ(runItem(ITM_SA), ERROR_NO_ERRORS_CALCULABLE) << model;
    EXPECT_EQ(stack(), "11 12 13 14") << model;
  }
  lrChosen = 0;
  // With nothing chosen, s(a) takes Linear, fits it and succeeds.
  EXPECT_EQ(runItem(ITM_SA), ERROR_NONE);
  EXPECT_EQ(lrChosen, CF_LINEAR_FITTING);
}

// CORR with no model chosen takes Linear; s(a) of two points divides by
// n - 2 = 0; the double path of the forecast gives what the decimal one gives.
TEST_F(CurveFitting, StatisticsOfTheChosenModel) {
  // Two points always lie on a line, so r is exactly 1 and the residuals are zero.
  enterPoints({"1", "3", "2", "5"});
  lrChosen = 0;
  setStack("11", "12", "13", "14");
  ASSERT_EQ(runItem(ITM_CORR), ERROR_NONE);
  EXPECT_EQ(lrChosen, CF_LINEAR_FITTING);
  EXPECT_EQ(text(REGISTER_X), "1");
  EXPECT_EQ(text(REGISTER_Y), "11");
  ASSERT_EQ(runItem(ITM_SA), ERROR_NONE);
  // Dividing by zero degrees of freedom leaves no finite number; NaN and infinity are both
  // accepted, as is no error code.
  for(const calcRegister_t regist : {REGISTER_X, REGISTER_Y}) {
    ASSERT_EQ(getRegisterDataType(regist), dtReal34);
    EXPECT_TRUE(real34IsNaN(REGISTER_REAL34_DATA(regist)) || real34IsInfinite(REGISTER_REAL34_DATA(regist))) << x34(regist);
  }
  // r from CORR was in X, and the two values of s(a) have pushed it to Z.
  EXPECT_EQ(text(REGISTER_Z), "1");

  double y = -1;
  // The first argument selects the arithmetic: 0 uses the doubles, 39 the decimal numbers. The
  // value is 1 + 2·10 + 0.5·100 = 71; y starts at −1 so that a call that writes nothing is
  // noticed.
  yIsFnx(0, CF_PARABOLIC_FITTING, 10, &y, 1, 2, 0.5, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_DOUBLE_EQ(y, 71);
  real_t x10, yy, a0, a1, a2;
  stringToReal(&x10, "10", &ctxtReal39);
  stringToReal(&a0, "1", &ctxtReal39);
  stringToReal(&a1, "2", &ctxtReal39);
  stringToReal(&a2, "0.5", &ctxtReal39);
  y = -1;
  // The double inputs are zero here, so a 71 in y can't come from them; the decimal path has to
  // fill both y and yy.
  yIsFnx(39, CF_PARABOLIC_FITTING, 0, &y, 0, 0, 0, &x10, &yy, nullptr, nullptr, &a0, &a1, &a2);
  EXPECT_DOUBLE_EQ(y, 71);
  real34_t y34;
  realToReal34(&yy, &y34);
  EXPECT_TRUE(closeTo(&y34, "71")) << referenceAccuracy::partText(&y34);
}

// The selection items, from a given selection.
TEST_F(CurveFitting, SelectionItems) {
  struct Case {
    uint16_t before;
    int16_t item;
    uint16_t param;
    uint16_t after;
  };
  // A toggle flips its bit: 1 with 2 gives 3, and 3 with 2 gives 1 again. The orthogonal model,
  // 512, excludes the others: choosing it from 5 leaves 512, choosing another from 512 drops it,
  // and switching it off falls back to Linear. BestF turns 0 into 512 and cuts 1023 down to 511.
  const std::vector<Case> cases = {
    {1, ITM_T_EXPF, 2, 3},       {3, ITM_T_EXPF, 2, 1},      {1, ITM_T_LINF, 1, 0},
    {512, ITM_T_ORTHOF, 512, 1}, {5, ITM_T_ORTHOF, 512, 512}, {512, ITM_T_LINF, 1, 1},
    {512, ITM_T_GAUSSF, 256, 256}, {1, ITM_BESTF, 0, 512},   {1, ITM_BESTF, 1023, 511},
    {7, ITM_SETALLF, 1, 511},    {7, ITM_RSTF, 0, 1},
  };
  for(const Case &c : cases) {
    lrSelection = c.before;
    // A chosen model is set beforehand, so the check for 0 shows that changing the selection drops
    // the old fit.
    lrChosen = CF_POWER_FITTING;
    EXPECT_EQ(run(c.item, c.param), ERROR_NONE);
    EXPECT_EQ(lrSelection, c.after) << c.item << " from " << c.before;
    EXPECT_EQ(lrChosen, 0) << c.item;
    EXPECT_EQ(temporaryInformation, TI_STATISTIC_LR) << c.item;
  }
  for(const uint16_t selection : {0, 512, 511, 64}) {
    lrSelection = selection;
    setStack("11", "12", "13", "14");
    setSystemFlag(FLAG_ASLIFT);
    ASSERT_EQ(runItem(ITM_BESTFQ), ERROR_NONE);
    // The answer holds the nine lower bits, so a selection of 512 reads as 0.
    EXPECT_EQ(longText(REGISTER_X), std::to_string(selection & 511));
    EXPECT_EQ(text(REGISTER_Y), "11");
  }
  EXPECT_EQ(minLRDataPoints(1), 2);
  EXPECT_EQ(minLRDataPoints(512), 2);
  // The most demanding model of a selection decides: bit 1 alone needs two points, together with
  // bit 64 it is three.
  EXPECT_EQ(minLRDataPoints(65), 3);
  // Without a known model bit the answer is 65535, the largest 16-bit number.
  EXPECT_EQ(minLRDataPoints(0), (uint16_t)-1);
  EXPECT_EQ(minLRDataPoints(1024), (uint16_t)-1);
  // 0x2A5 is 10 1010 0101 in binary, with five ones.
  EXPECT_EQ(lrCountOnes(0x2A5), 5);
}

}  // namespace
