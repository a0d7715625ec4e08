// The normal, t, chi-square, F and discrete distributions against
// tests/data/distributions/distributions.txt (made by makeDistributions.py
// beside it: mpmath at 60 digits, binomial and hypergeometric exactly with
// fractions and math.comb), their refusals, and every item of the
// distribution menus bound to its function.
#include "support/distributionTest.h"

#include "core/items.h"
#include "menus/softmenuTable.h"

#include <set>
#include <string>
#include <vector>

namespace {

class DistributionFamilies : public DistributionTest {};

TEST_F(DistributionFamilies, EveryFixtureValueWithinOneUlp) {
  checkFixture("distributions.txt");
}

// Every quantile item at p = 1E-30 and 1 - 1E-30 (and the F quantile near
// 0 and 1, where its search once stopped short of the root), against
// quantileEnds.txt (made by makeQuantileEnds.py beside it).
TEST_F(DistributionFamilies, EveryQuantileConvergesAtBothEndsOfTheProbability) {
  checkFixture("quantileEnds.txt");
}

// F, binomial and negative binomial items with parameters of 1E40 and
// 1E6144 give their limiting forms (largeParameters.txt, made by
// makeLargeParameters.py), where the incomplete beta, the densities and the
// quantile search each once ran for minutes or gave NaN or 0.
TEST_F(DistributionFamilies, AstronomicalParametersGiveTheLimitingForms) {
  checkFixture("largeParameters.txt");
}

const DistributionRefusal refusals[] = {
  {"NORMLP",     {"0", "-", "-", "-", "-", "0"},     "1",    ERROR_INVALID_DISTRIBUTION_PARAM},
  {"NORMLI",     {"0", "-", "-", "-", "-", "1"},     "0",    ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
  {"STDNORMLI",  {"-", "-", "-", "-", "-", "-"},     "1",    ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
  {"LGNRML",     {"0", "-", "-", "-", "-", "1"},     "-2",   ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
  {"TL",         {"0", "-", "-", "-", "-", "-"},     "1",    ERROR_INVALID_DISTRIBUTION_PARAM},
  {"TI",         {"3", "-", "-", "-", "-", "-"},     "1.5",  ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
  {"CHI2L",      {"2.5", "-", "-", "-", "-", "-"},   "1",    ERROR_INVALID_DISTRIBUTION_PARAM},
  {"CHI2P",      {"3", "-", "-", "-", "-", "-"},     "-0",   ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
  {"CHI2U",      {"-3", "-", "-", "-", "-", "-"},    "1",    ERROR_INVALID_DISTRIBUTION_PARAM},
  {"FL",         {"4", "7.5", "-", "-", "-", "-"},   "1",    ERROR_INVALID_DISTRIBUTION_PARAM},
  {"FP",         {"0", "7", "-", "-", "-", "-"},     "1",    ERROR_INVALID_DISTRIBUTION_PARAM},
  {"FI",         {"4", "7", "-", "-", "-", "-"},     "0",    ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
  {"BINOMP",     {"-", "10.5", "0.3", "-", "-", "-"}, "1",   ERROR_INVALID_DISTRIBUTION_PARAM},
  {"BINOML",     {"-", "10", "0.3", "-", "-", "-"},  "-1",   ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
  {"BINOMU",     {"-", "10", "1.5", "-", "-", "-"},  "1",    ERROR_INVALID_DISTRIBUTION_PARAM},
  {"BINOMI",     {"-", "10", "0.3", "-", "-", "-"},  "1",    ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
  {"POISSL",     {"-", "-", "-", "-", "0", "-"},     "1",    ERROR_INVALID_DISTRIBUTION_PARAM},
  {"POISSP",     {"-", "-", "-", "-", "2", "-"},     "-1",   ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
  {"NBINL",      {"-", "5", "1", "-", "-", "-"},     "1",    ERROR_INVALID_DISTRIBUTION_PARAM},
  {"NBINP",      {"-", "5.5", "0.4", "-", "-", "-"}, "1",    ERROR_INVALID_DISTRIBUTION_PARAM},
  {"NBINI",      {"-", "5", "0.4", "-", "-", "-"},   "0",    ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
  {"HYPERI",     {"50", "10", "-", "60", "-", "-"},  "0.5",  ERROR_INVALID_DISTRIBUTION_PARAM},
  {"HYPERP",     {"50", "10", "-", "20", "-", "-"},  "11",   ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
  {"HYPERU",     {"50", "45", "-", "20", "-", "-"},  "14",   ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
  {"HYPERI",     {"50", "10.5", "-", "20", "-", "-"}, "0.5", ERROR_INVALID_DISTRIBUTION_PARAM},
  {"HYPERI",     {"50", "10", "-", "20", "-", "-"},  "1.5",  ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN},
  // An infinite count passes the checks; the items call it invalid.
  {"BINOMP",     {"-", "Inf", "0.3", "-", "-", "-"}, "1",    ERROR_INVALID_DISTRIBUTION_PARAM},
  {"NBINL",      {"-", "Inf", "0.4", "-", "-", "-"}, "1",    ERROR_INVALID_DISTRIBUTION_PARAM},
};

TEST_F(DistributionFamilies, RefusalsRaiseTheirErrorAndKeepTheRegisters) {
  checkRefusals(refusals);
}

TEST_F(DistributionFamilies, AStandardNormalItemReadsOnlyX) {
  setString(REGISTER_M, "mean");
  setString(REGISTER_S, "deviation");
  setReal(REGISTER_X, "0.5");
  EXPECT_EQ(runDistributionItem(ITM_STDNORMLM1), ERROR_NONE);
  EXPECT_TRUE(referenceAccuracy::exactly(REGISTER_X, "0"));
  setReal(REGISTER_X, "0");
  EXPECT_EQ(runDistributionItem(ITM_NORML), ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(text(REGISTER_X), "0");
}

TEST_F(DistributionFamilies, ALogNormalAtMinusZeroIsAtZero) {
  setReal(REGISTER_M, "0");
  setReal(REGISTER_S, "1");
  setReal(REGISTER_X, "-0");
  EXPECT_EQ(runDistributionItem(ITM_LGNRMU), ERROR_NONE);
  EXPECT_TRUE(referenceAccuracy::exactly(REGISTER_X, "1"));
}

// Every item reachable from the distribution menu, through its 17 family
// menus, runs a function of its own.
TEST(DistributionMenus, EveryItemOfTheDistributionMenusHasItsFunction) {
  auto rowOf = [](int16_t menu) -> const softmenu_t * {
    for(const softmenu_t *row = softmenu; row->menuItem != 0; row++) {
      if(row->menuItem == -menu) {
        return row;
      }
    }
    return nullptr;
  };
  const softmenu_t *distr = rowOf(MNU_DISTR);
  ASSERT_NE(distr, nullptr);
  std::set<int16_t> menus, items;
  for(int i = 0; i < distr->numItems; i++) {
    const int16_t entry = distr->softkeyItem[i];
    if(entry < 0) {
      menus.insert(-entry);
    }
  }
  for(int16_t menu : menus) {
    const softmenu_t *row = rowOf(menu);
    ASSERT_NE(row, nullptr) << indexOfItems[menu].itemCatalogName;
    for(int i = 0; i < row->numItems; i++) {
      const int16_t entry = row->softkeyItem[i];
      if(entry > 0) {
        items.insert(entry);
      }
    }
  }
  EXPECT_EQ(menus.size(), 17u);
  EXPECT_EQ(items.size(), 80u);
  for(int16_t item : items) {
    EXPECT_NE(indexOfItems[item].func, &itemToBeCoded) << "item " << item << " " << indexOfItems[item].itemCatalogName;
  }
}

}  // namespace
