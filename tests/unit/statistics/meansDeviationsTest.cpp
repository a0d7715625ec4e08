// Means, deviations and correlation: every item (and the routines sx/sy,
// sxy, r and s_mi that the fits share) on every data set of
// tests/data/statistics/meansDeviations.txt, made by makeMeansDeviations.py
// beside it from exact fractions. Each result must lie within one unit in
// the 34th digit of the reference; an item that refuses the data must
// leave the stack as it was.
#include "support/calculatorFixture.h"
#include "support/matrixTestSupport.h"
#include "support/statisticsTest.h"
#include "support/referenceAccuracy.h"

#include "core/flags.h"
#include "core/temporaryInformation.h"
#include "statistics/stats.h"
#include "statistics/summaryStatistics.h"

#include <map>
#include <string>
#include <vector>

namespace {

struct ItemUse {
  int16_t item;
  int results;  // values pushed: 1 into X, 2 into X and Y
  uint8_t info;
};

const std::map<std::string, ItemUse> itemUses = {
  {"ITM_XBAR", {ITM_XBAR, 2, TI_MEANX_MEANY}},
  {"ITM_XMEAN", {ITM_XMEAN, 1, TI_MEANX}},
  {"ITM_XG", {ITM_XG, 2, TI_GEOMMEANX_GEOMMEANY}},
  {"ITM_XH", {ITM_XH, 2, TI_HARMMEANX_HARMMEANY}},
  {"ITM_XRMS", {ITM_XRMS, 2, TI_RMSMEANX_RMSMEANY}},
  {"ITM_XW", {ITM_XW, 1, TI_WEIGHTEDMEANX}},
  {"ITM_STDDEVWEIGHTED", {ITM_STDDEVWEIGHTED, 2, TI_SAMPLSTDDEV}},
  {"ITM_STDDEV", {ITM_STDDEV, 2, TI_POPLSTDDEV}},
  {"ITM_SM", {ITM_SM, 2, TI_STDERR}},
  {"ITM_SCATTFACT", {ITM_SCATTFACT, 2, TI_GEOMSAMPLSTDDEV}},
  {"ITM_SCATTFACTp", {ITM_SCATTFACTp, 2, TI_GEOMPOPLSTDDEV}},
  {"ITM_SCATTFACTm", {ITM_SCATTFACTm, 2, TI_GEOMSTDERR}},
  {"ITM_SW", {ITM_SW, 1, TI_WEIGHTEDSAMPLSTDDEV}},
  {"ITM_STDDEVPOP", {ITM_STDDEVPOP, 1, TI_WEIGHTEDPOPLSTDDEV}},
  {"ITM_SMW", {ITM_SMW, 1, TI_WEIGHTEDSTDERR}},
  {"ITM_COV", {ITM_COV, 1, TI_COV}},
  {"ITM_SXY", {ITM_SXY, 1, TI_SXY}},
};

const std::map<std::string, uint8_t> errorCodes = {
  {"ERROR_TOO_FEW_DATA", ERROR_TOO_FEW_DATA},
  {"ERROR_NO_SUMMATION_DATA", ERROR_NO_SUMMATION_DATA},
};

// Whether got lies within one unit in the 34th digit of expected ("nan":
// got is a NaN; a zero: got is zero).
bool withinOneUlp(const real34_t *got, const std::string &expected) {
  if(expected == "nan") {
    return real34IsNaN(got);
  }
  real_t g, e, difference, ulp;
  real34ToReal(got, &g);
  stringToReal(&e, expected.c_str(), &ctxtReal75);
  if(realIsNaN(&g)) {
    return false;
  }
  if(realIsZero(&e)) {
    return realIsZero(&g);
  }
  realSubtract(&difference, &g, &e, &ctxtReal75);
  realSetPositiveSign(&difference);
  const std::string unit = "1E" + std::to_string(realGetExponent(&e) + e.digits - 1 - 33);
  stringToReal(&ulp, unit.c_str(), &ctxtReal75);
  return realCompareLessEqual(&difference, &ulp);
}

std::string text34(const real34_t *x) {
  return referenceAccuracy::partText(x);
}

class MeansDeviations : public StatisticsTest {
protected:

  // A routine's results against the reference, or its error.
  static void checkRoutine(const std::string &name, const std::vector<std::string> &expected, uint8_t error,
                           const std::string &where) {
    real_t r[4];
    lastErrorCode = ERROR_NONE;
    if(name == "SX_SY") {
      fnStatSX_SY(&r[0], &r[1]);
    }
    else if(name == "SXY") {
      fnStatSXY(&r[0]);
    }
    else if(name == "R") {
      fnStatR(&r[0], &r[1], &r[2], &r[3]);
    }
    else if(name == "SMI") {
      fnStatSMI(&r[0]);
    }
    else {
      FAIL() << where << ": unknown routine";
    }
    EXPECT_EQ(lastErrorCode, error) << where;
    if(error != ERROR_NONE) {
      EXPECT_TRUE(realIsNaN(&r[0])) << where;
      return;
    }
    for(size_t k = 0; k < expected.size(); k++) {
      real34_t got;
      realToReal34(&r[k], &got);
      EXPECT_TRUE(withinOneUlp(&got, expected[k])) << where << " result " << k << ": " << text34(&got) << " vs " << expected[k];
    }
  }

  static void checkItem(const ItemUse &use, const std::vector<std::string> &expected, uint8_t error, const std::string &where) {
    setStack("11", "12", "13", "14");
    setSystemFlag(FLAG_ASLIFT);
    temporaryInformation = TI_NO_INFO;
    EXPECT_EQ(run(use.item), error) << where;
    if(error != ERROR_NONE) {
      EXPECT_EQ(stack(), "11 12 13 14") << where;
      return;
    }
    ASSERT_EQ((int)expected.size(), use.results) << where;
    EXPECT_EQ(temporaryInformation, use.info) << where;
    EXPECT_TRUE(getSystemFlag(FLAG_ASLIFT)) << where;
    for(int k = 0; k < use.results; k++) {
      const calcRegister_t regist = k == 0 ? REGISTER_X : REGISTER_Y;
      ASSERT_EQ(getRegisterDataType(regist), dtReal34) << where;
      const real34_t *got = REGISTER_REAL34_DATA(regist);
      EXPECT_TRUE(withinOneUlp(got, expected[k])) << where << " result " << k << ": " << text34(got) << " vs " << expected[k];
    }
    // The old X and Y rise above the results.
    EXPECT_EQ(text(use.results == 2 ? REGISTER_Z : REGISTER_Y), "11") << where;
    EXPECT_EQ(text(use.results == 2 ? REGISTER_T : REGISTER_Z), "12") << where;
  }
};

TEST_F(MeansDeviations, EveryItemOnEveryDataSetMatchesTheExactValues) {
  const auto lines = referenceAccuracy::fixtureFileLines(TEST_SOURCE_DIR "/data/statistics/meansDeviations.txt");
  std::string currentSet;
  int checked = 0, refused = 0;
  for(const auto &line : lines) {
    if(line.name == "set") {
      ASSERT_FALSE(line.fields.empty());
      currentSet = line.fields[0];
      enterPoints(std::vector<std::string>(line.fields.begin() + 1, line.fields.end()));
      continue;
    }
    ASSERT_GE(line.fields.size(), 3u);
    ASSERT_EQ(line.fields[0], currentSet);
    const std::string &name = line.fields[1];
    const std::string where = currentSet + " " + name;
    std::vector<std::string> expected;
    uint8_t error = ERROR_NONE;
    if(line.name == "error") {
      error = errorCodes.at(line.fields[2]);
      refused++;
    }
    else {
      ASSERT_EQ(line.name, "value");
      expected.assign(line.fields.begin() + 2, line.fields.end());
      checked++;
    }
    const auto use = itemUses.find(name);
    if(use != itemUses.end()) {
      checkItem(use->second, expected, error, where);
    }
    else {
      checkRoutine(name, expected, error, where);
    }
  }
  EXPECT_GE(checked, 150);
  EXPECT_GE(refused, 30);
}

// With stack lift disabled the first result replaces X and the stack
// rises by one.
TEST_F(MeansDeviations, TwoResultsWithStackLiftDisabled) {
  enterPoints({"1", "2", "2", "4", "3", "6"});
  setStack("11", "12", "13", "14");
  clearSystemFlag(FLAG_ASLIFT);
  EXPECT_EQ(run(ITM_XBAR), ERROR_NONE);
  EXPECT_EQ(stack(), "2 4 12 13");
  setReal(REGISTER_X, "99");
  clearSystemFlag(FLAG_ASLIFT);
  EXPECT_EQ(run(ITM_XMEAN), ERROR_NONE);
  EXPECT_EQ(stack(), "2 4 12 13");
}

// A store of a real into "STATS" keeps the sums with n = 0: the weighted
// mean finds Σy = 0 below 1, the others too few points.
TEST_F(MeansDeviations, EmptySumsAreTooFewData) {
  enterPoints({"10", "1", "20", "3"});
  EXPECT_EQ(run(ITM_XW), ERROR_NONE);
  EXPECT_EQ(text(REGISTER_X), "17.5");
  clearStatisticalSums();
  for(const int16_t item : {ITM_XW, ITM_XBAR, ITM_STDDEV}) {
    setStack("11", "12", "13", "14");
    EXPECT_EQ(run(item), ERROR_TOO_FEW_DATA) << item;
    EXPECT_EQ(stack(), "11 12 13 14") << item;
  }
}

// The sample weighted deviations divide by the weights' sum less one: a sum
// of 1 or less is too few data (it gave 0 or an infinity); the population
// form divides by the sum itself and still answers.
TEST_F(MeansDeviations, SampleWeightedDeviationsNeedWeightsAboveOne) {
  for(const std::vector<std::string> &points : {std::vector<std::string>{"10", "0.25", "20", "0.25"},
                                                std::vector<std::string>{"10", "0.5", "20", "0.5"}}) {
    enterPoints(points);
    for(const int16_t item : {ITM_SW, ITM_SMW}) {
      setStack("11", "12", "13", "14");
      EXPECT_EQ(run(item), ERROR_TOO_FEW_DATA) << item << " " << points[1];
      EXPECT_EQ(stack(), "11 12 13 14") << item;
    }
    setStack("11", "12", "13", "14");
    EXPECT_EQ(run(ITM_STDDEVPOP), ERROR_NONE) << points[1];
    EXPECT_EQ(text(REGISTER_X), "5");
  }
}

}  // namespace
