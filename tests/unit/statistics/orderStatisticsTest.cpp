// Order statistics of the x and y columns of "STATS": median, quartiles,
// MAD, IQR and percentile. The table of cases, and the statistics of a full
// STATS, are in tests/data/statistics/orderStatistics.txt (exact fractions,
// script makeOrderStatistics.py beside it).
#include "support/calculatorFixture.h"
#include "support/matrixTestSupport.h"
#include "support/statisticsTest.h"
#include "support/memoryExhaustion.h"

#include "core/memory.h"
#include "core/namedVariables.h"
#include "statistics/orderStatistics.h"
#include "statistics/stats.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

class OrderStatistics : public StatisticsTest {
protected:
  // regist holds the real of the decimal text (NaN for "NaN").
  static bool holds(calcRegister_t regist, const std::string &expected) {
    if(getRegisterDataType(regist) != dtReal34) {
      return false;
    }
    if(expected == "NaN") {
      return real34IsNaN(REGISTER_REAL34_DATA(regist));
    }
    real34_t reference, cmp;
    stringToReal34(&reference, expected.c_str(), &ctxtReal34);
    if(real34IsNaN(REGISTER_REAL34_DATA(regist))) {
      return false;
    }
    real34Compare(&cmp, REGISTER_REAL34_DATA(regist), &reference, &ctxtReal34);
    return real34IsZero(&cmp);
  }
  static size_t freeBlocks(void) {
    size_t blocks = 0;
    for(int i = 0; i < numberOfFreeMemoryRegions; i++) {
      blocks += freeMemoryRegions[i].sizeInBlocks;
    }
    return blocks;
  }
  // Runs a statistic on a stack of known values and checks the two
  // results and what is left of the old stack; "error" for too few points.
  void check(const std::string &name, const std::vector<std::string> &words, const std::string &where) {
    static const std::map<std::string, int16_t> items = {
      {"median", ITM_MEDIAN}, {"q1", ITM_LOWER_QUARTILE}, {"q3", ITM_UPPER_QUARTILE},
      {"mad", ITM_MAD}, {"iqr", ITM_IQR}, {"pctile", ITM_PERCENTILE}};
    const bool percentile = name == "pctile";
    const size_t first = percentile ? 1 : 0;
    setStack(percentile ? words[0].c_str() : "101", "102", "103", "104");
    setSystemFlag(FLAG_ASLIFT);
    const std::string context = where + " " + name + (percentile ? " " + words[0] : "");
    if(words[first] == "error") {
      EXPECT_EQ(run(items.at(name)), ERROR_TOO_FEW_DATA) << context;
      EXPECT_EQ(stack(), "101 102 103 104") << context;
      return;
    }
    ASSERT_EQ(run(items.at(name)), ERROR_NONE) << context;
    EXPECT_TRUE(holds(REGISTER_X, words[first])) << context << ": x " << text(REGISTER_X) << " vs " << words[first];
    EXPECT_TRUE(holds(REGISTER_Y, words[first + 1])) << context << ": y " << text(REGISTER_Y) << " vs " << words[first + 1];
    // Two results on top of the old stack; the percentage is consumed.
    EXPECT_EQ(text(REGISTER_Z), percentile ? "102" : "101") << context;
    EXPECT_EQ(text(REGISTER_T), percentile ? "103" : "102") << context;
  }
  // A full STATS of n rows, with the sums recalculated from it. The matrix
  // is laid out here by hand: the register allocator keeps a margin of more
  // than the size again for every new value, so no item can build a matrix
  // of half the memory, yet 4095 rows is the limit that STATS is sized for
  // (and what a state file can hold).
  static void makeFullStats(uint16_t n) {
    fnClSigma(0);
    const calcRegister_t stats = findOrAllocateNamedVariable("STATS");
    ASSERT_NE(stats, INVALID_VARIABLE);
    const size_t blocks = (size_t)n * 2 * REAL34_SIZE_IN_BLOCKS + 1;
    void *data = allocPelmoBlocks(blocks);
    ASSERT_NE(data, nullptr);
    freePelmoBlocks(getRegisterDataPointer(stats), getRegisterFullSizeInBlocks(stats));
    matrixHeader_t *header = (matrixHeader_t *)data;
    header->header = 0;
    header->matrixRows = n;
    header->matrixColumns = 2;
    setRegisterDataPointer(stats, data);
    setRegisterDataType(stats, dtReal34Matrix, amNone);
    ASSERT_EQ(getRegisterFullSizeInBlocks(stats), blocks);
    real34_t *elements = REGISTER_REAL34_MATRIX_ELEMENTS(stats);
    for(uint32_t i = 0; i < n; i++) {
      int32ToReal34(elements + 2 * i, (int32_t)((1237u * i) % n) - 2000);
      real_t y;
      int32ToReal(&y, (int32_t)(i % 97) * 10 - 485);
      y.exponent -= 1;
      realToReal34(&y, elements + 2 * i + 1);
    }
    lastErrorCode = ERROR_NONE;
    initStatisticalSums();
    reLoadStatisticalSums();
  }
};

TEST_F(OrderStatistics, TableOfDefinitions) {
  std::ifstream in(TEST_SOURCE_DIR "/data/statistics/orderStatistics.txt");
  ASSERT_TRUE(in.good());
  std::string lineText, where;
  int sets = 0, checked = 0;
  bool full = false;
  while(std::getline(in, lineText)) {
    std::istringstream stream(lineText);
    std::string kind, word;
    stream >> kind;
    std::vector<std::string> words;
    while(stream >> word) {
      words.push_back(word);
    }
    if(kind.empty() || kind[0] == '#') {
      continue;
    }
    if(kind == "data") {
      fnClSigma(0);
      const size_t bar = (size_t)(std::find(words.begin(), words.end(), "|") - words.begin());
      ASSERT_EQ(words.size(), 2 * bar + 1) << lineText;
      for(size_t i = 0; i < bar; i++) {
        ASSERT_EQ(addPoint(words[i], words[bar + 1 + i]), ERROR_NONE) << lineText;
      }
      where = lineText;
      sets++;
    }
    else if(kind == "full") {
      const uint16_t n = (uint16_t)std::stoi(words[0]);
      makeFullStats(n);
      ASSERT_EQ(lastErrorCode, ERROR_NONE);
      // The working reals of 15 blocks per value would not fit beside this STATS.
      EXPECT_LT(freeBlocks(), (size_t)n * TO_BLOCKS(sizeof(real_t)));
      where = "full STATS";
      full = true;
    }
    else {
      check(kind, words, where);
      checked++;
    }
  }
  EXPECT_EQ(sets, 9);
  EXPECT_TRUE(full);
  EXPECT_EQ(checked, 9 * 15 + 7);
}

TEST_F(OrderStatistics, RefusedItemsLeaveTheStack) {
  // No data at all.
  const int16_t items[] = {ITM_MEDIAN, ITM_LOWER_QUARTILE, ITM_UPPER_QUARTILE, ITM_MAD, ITM_IQR, ITM_PERCENTILE};
  for(int16_t item : items) {
    setStack("50", "2", "3", "4");
    EXPECT_EQ(run(item), ERROR_NO_SUMMATION_DATA) << item;
    EXPECT_EQ(stack(), "50 2 3 4") << item;
  }
  ASSERT_EQ(addPoint("1", "2"), ERROR_NONE);
  ASSERT_EQ(addPoint("3", "4"), ERROR_NONE);
  // A percentage that is no number.
  setString(REGISTER_X, "50");
  setReal(REGISTER_Y, "7");
  EXPECT_EQ(run(ITM_PERCENTILE), ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(getRegisterDataType(REGISTER_X), dtString);
  EXPECT_EQ(text(REGISTER_Y), "7");
  // A STATS that is no longer statistics data while the sums still count points.
  const calcRegister_t stats = findNamedVariable("STATS");
  setReal(stats, "5");
  setStack("50", "2", "3", "4");
  EXPECT_EQ(run(ITM_MEDIAN), ERROR_NO_SUMMATION_DATA);
  EXPECT_EQ(stack(), "50 2 3 4");
}

TEST_F(OrderStatistics, NaNPercentageNeedsSpecialResults) {
  ASSERT_EQ(addPoint("1", "2"), ERROR_NONE);
  ASSERT_EQ(addPoint("3", "4"), ERROR_NONE);
  ASSERT_EQ(addPoint("5", "6"), ERROR_NONE);
  clearSystemFlag(FLAG_SPCRES);
  setStack("NaN", "2", "3", "4");
  EXPECT_EQ(run(ITM_PERCENTILE), ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN);
  EXPECT_TRUE(real34IsNaN(REGISTER_REAL34_DATA(REGISTER_X)));
  EXPECT_EQ(text(REGISTER_Y) + " " + text(REGISTER_Z) + " " + text(REGISTER_T), "2 3 4");

  setSystemFlag(FLAG_SPCRES);
  setStack("NaN", "2", "3", "4");
  setSystemFlag(FLAG_ASLIFT);
  EXPECT_EQ(run(ITM_PERCENTILE), ERROR_NONE);
  EXPECT_TRUE(holds(REGISTER_X, "NaN"));
  EXPECT_TRUE(holds(REGISTER_Y, "NaN"));
  EXPECT_EQ(text(REGISTER_Z) + " " + text(REGISTER_T), "2 3");
}

TEST_F(OrderStatistics, WorkingArrayIsGivenBackOrRefused) {
  makeFullStats(4095);
  ASSERT_EQ(lastErrorCode, ERROR_NONE);
  setStack("1", "2", "3", "4");
  ASSERT_EQ(run(ITM_MEDIAN), ERROR_NONE);
  const size_t afterFirst = freeBlocks();
  ASSERT_EQ(run(ITM_MAD), ERROR_NONE);
  EXPECT_EQ(freeBlocks(), afterFirst);

  // Room for less than one column: RAM full, nothing changed.
  setStack("50", "2", "3", "4");
  {
    MemoryExhaustion exhaustion(4095 * REAL34_SIZE_IN_BLOCKS - 1);
    EXPECT_EQ(run(ITM_PERCENTILE), ERROR_RAM_FULL);
  }
  EXPECT_EQ(stack(), "50 2 3 4");
}

// Infinities with special results allowed, each column the same data.
// Expected values by the definitions: the sorted values, NaN last; a median
// between -Inf and a number is -Inf; Inf - Inf is NaN; a percentile that
// falls on a value (fraction 0) is that value, one between a number and an
// infinity is the infinity.
TEST_F(OrderStatistics, InfinitiesWithSpecialResults) {
  const struct {
    std::vector<const char *> data;
    int16_t item;
    const char *percentage, *expected;
  } cases[] = {
    {{"2", "-Inf", "3", "Inf", "Inf"}, ITM_MEDIAN, nullptr, "3"},
    {{"2", "-Inf", "3", "Inf", "Inf"}, ITM_MAD, nullptr, "Inf"},  // deviations 0 1 Inf Inf Inf
    {{"2", "-Inf", "3", "Inf", "Inf"}, ITM_LOWER_QUARTILE, nullptr, "-Inf"},
    {{"2", "-Inf", "3", "Inf", "Inf"}, ITM_IQR, nullptr, "Inf"},
    {{"2", "-Inf", "3", "Inf", "Inf"}, ITM_PERCENTILE, "50", "3"},     // r = 3: on position 2
    {{"2", "-Inf", "3", "Inf", "Inf"}, ITM_PERCENTILE, "62.5", "Inf"}, // r = 3.75: between 3 and Inf
    {{"2", "-Inf", "3", "Inf", "Inf"}, ITM_PERCENTILE, "10", "-Inf"},  // r = 0.6: the smallest
    {{"-Inf", "5"}, ITM_MEDIAN, nullptr, "-Inf"},
    {{"-Inf", "5"}, ITM_MAD, nullptr, "NaN"},  // deviations NaN and Inf
    {{"Inf", "Inf", "Inf"}, ITM_UPPER_QUARTILE, nullptr, "Inf"},
    {{"Inf", "Inf", "Inf"}, ITM_IQR, nullptr, "NaN"},
    {{"-Inf", "Inf"}, ITM_MEDIAN, nullptr, "NaN"},
    {{"-Inf", "Inf"}, ITM_PERCENTILE, "50", "NaN"},  // r = 1.5: between -Inf and Inf
  };
  setSystemFlag(FLAG_SPCRES);
  for(const auto &c : cases) {
    fnClSigma(0);
    for(const char *value : c.data) {
      ASSERT_EQ(addPoint(value, value), ERROR_NONE);
    }
    setStack(c.percentage != nullptr ? c.percentage : "0", "0", "0", "0");
    const std::string context = std::to_string(c.item) + " of " + std::to_string(c.data.size()) + " values, expected " + c.expected;
    ASSERT_EQ(run(c.item), ERROR_NONE) << context;
    const bool nan = std::string(c.expected) == "NaN";
    for(calcRegister_t regist : {REGISTER_X, REGISTER_Y}) {
      const real34_t *result = REGISTER_REAL34_DATA(regist);
      if(nan) {
        EXPECT_TRUE(real34IsNaN(result)) << context << ": " << text(regist);
      }
      else {
        EXPECT_TRUE(holds(regist, c.expected)) << context << ": " << text(regist);
      }
    }
  }
  // Without special results an infinite statistic is refused.
  fnClSigma(0);
  ASSERT_EQ(addPoint("-Inf", "1"), ERROR_NONE);
  ASSERT_EQ(addPoint("5", "2"), ERROR_NONE);
  clearSystemFlag(FLAG_SPCRES);
  setStack("1", "2", "3", "4");
  EXPECT_EQ(run(ITM_MEDIAN), ERROR_OVERFLOW_MINUS_INF);
  EXPECT_EQ(stack(), "1 2 3 4");
}

}  // namespace
