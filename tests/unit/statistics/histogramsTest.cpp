// Histograms of the x or y column of "STATS": HISTOX, HISTOY, LOBIN, HIBIN
// and nBINS. The table of cases is in tests/data/statistics/histograms.txt
// (counted exactly with fractions by makeHistograms.py beside it).
#include "support/calculatorFixture.h"
#include "support/eigenFixtureSupport.h"
#include "support/matrixTestSupport.h"
#include "support/statisticsTest.h"
#include "support/textBytes.h"
#include "support/memoryExhaustion.h"
#include "support/referenceAccuracy.h"

#include "constants.h"
#include "core/memory.h"
#include "core/namedVariables.h"
#include "keyboard/keyboardLayouts.h"
#include "mathematics/matrixServices.h"
#include "settings/reset.h"
#include "statistics/histograms.h"
#include "statistics/stats.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using eigenFixture::words;
using textBytes::fields;

class Histograms : public StatisticsTest {
protected:
  void SetUp() override {
    StatisticsTest::SetUp();
    resetHistogramState();
  }


  static void addPoints(const std::vector<std::string> &xs, const std::vector<std::string> &ys) {
    ASSERT_EQ(xs.size(), ys.size());
    for(size_t i = 0; i < xs.size(); i++) {
      ASSERT_EQ(addPoint(xs[i], ys[i]), ERROR_NONE) << i;
    }
  }

  // The first n integers 1..n as points (x = i, y = 10 i).
  static void addCounting(int n) {
    for(int i = 1; i <= n; i++) {
      ASSERT_EQ(addPoint(std::to_string(i), std::to_string(10 * i)), ERROR_NONE);
    }
  }

  static bool equals(const real34_t *value, const std::string &expected) {
    real34_t reference, cmp;
    stringToReal34(&reference, expected.c_str(), &ctxtReal34);
    if(real34IsNaN(value)) {
      return false;
    }
    real34Compare(&cmp, value, &reference, &ctxtReal34);
    return real34IsZero(&cmp);
  }

  static bool holds(calcRegister_t regist, const std::string &expected) {
    return getRegisterDataType(regist) == dtReal34 && equals(REGISTER_REAL34_DATA(regist), expected);
  }

  static std::string real34Text(const real34_t *value) {
    return referenceAccuracy::partText(value);
  }

  // "HISTO" as a text "centre:count centre:count ...", "zero" for a plain
  // zero real, "none" without the variable.
  static std::string histo(void) {
    const calcRegister_t regist = findNamedVariable("HISTO");
    if(regist == INVALID_VARIABLE) {
      return "none";
    }
    if(getRegisterDataType(regist) == dtReal34) {
      return real34IsZero(REGISTER_REAL34_DATA(regist)) ? "zero" : "real " + text(regist);
    }
    uint16_t rows;
    if(!isStatsMatrixN(&rows, regist)) {
      return "type " + std::to_string(getRegisterDataType(regist));
    }
    std::string result;
    const real34_t *elements = REGISTER_REAL34_MATRIX_ELEMENTS(regist);
    for(uint16_t i = 0; i < rows; i++) {
      result += (i ? " " : "") + real34Text(elements + 2 * i) + ":" + real34Text(elements + 2 * i + 1);
    }
    return result;
  }

  // The count column of "HISTO".
  static std::vector<std::string> counts(void) {
    std::vector<std::string> result;
    const calcRegister_t regist = findNamedVariable("HISTO");
    uint16_t rows;
    if(isStatsMatrixN(&rows, regist)) {
      const real34_t *elements = REGISTER_REAL34_MATRIX_ELEMENTS(regist);
      for(uint16_t i = 0; i < rows; i++) {
        result.push_back(real34Text(elements + 2 * i + 1));
      }
    }
    return result;
  }

  static std::string statsAndSums(void) {
    uint16_t rows = 0;
    std::string result = isStatsMatrix(&rows, "STATS") ? "rows " + std::to_string(rows) : "no STATS";
    const calcRegister_t regist = findNamedVariable("STATS");
    if(rows != 0) {
      const real34_t *elements = REGISTER_REAL34_MATRIX_ELEMENTS(regist);
      for(uint16_t i = 0; i < 2 * rows; i++) {
        result += " " + real34Text(elements + i);
      }
    }
    if(statisticalSumsPointer != nullptr) {
      char buffer[200];
      for(int k = 0; k < NUMBER_OF_STATISTICAL_SUMS; k++) {
        realToString(SIGMA_SUM(k), buffer);
        result += std::string(" ") + buffer;
      }
    }
    return result;
  }

  static uint8_t setting(int16_t item, const char *value) {
    setReal(REGISTER_X, value);
    return run(item);
  }
};

TEST_F(Histograms, TableOfCountedCases) {
  std::ifstream in(TEST_SOURCE_DIR "/data/statistics/histograms.txt");
  ASSERT_TRUE(in.good());
  std::string line;
  int cases = 0;
  while(std::getline(in, line)) {
    if(line.empty() || line[0] == '#') {
      continue;
    }
    const std::vector<std::string> f = fields(line);
    ASSERT_EQ(f.size(), 8u) << line;
    const std::string name = f[0];
    SCOPED_TRACE(name);
    resetCalculatorMemoryAndRegisters();
    resetHistogramState();
    addPoints(words(f[3]), words(f[4]));
    const bool y = f[1] == "y";
    setStack("101", "102", "103", "104");
    ASSERT_EQ(run(y ? ITM_HISTOY : ITM_HISTOX, y ? ITM_Y : ITM_X), ERROR_NONE);
    EXPECT_EQ(histElementXorY, y ? 1 : 0);
    if(f[2] != "-") {
      for(const std::string &s : words(f[2])) {
        const std::string key = s.substr(0, s.find('='));
        const std::string value = s.substr(s.find('=') + 1);
        const int16_t item = key == "lo" ? ITM_LOBIN : key == "hi" ? ITM_HIBIN : ITM_nBINS;
        ASSERT_EQ(setting(item, value.c_str()), ERROR_NONE) << s;
      }
    }
    // The settings as the last item left them, in X, Y and Z.
    const std::vector<std::string> last = words(f[7]);
    EXPECT_TRUE(holds(REGISTER_X, last[1])) << text(REGISTER_X);
    EXPECT_TRUE(holds(REGISTER_Y, last[0])) << text(REGISTER_Y);
    EXPECT_TRUE(holds(REGISTER_Z, last[2])) << text(REGISTER_Z);
    EXPECT_TRUE(equals(&loBinR, last[0]) && equals(&hiBinR, last[1]) && equals(&nBins, last[2]));
    EXPECT_EQ(temporaryInformation, TI_STATISTIC_HISTO);

    if(f[5] == "-") {
      EXPECT_EQ(histo(), "zero");
      cases++;
      continue;
    }
    const std::vector<std::string> expectedCounts = words(f[5]);
    const std::vector<std::string> expectedCentres = words(f[6]);
    const calcRegister_t regist = findNamedVariable("HISTO");
    uint16_t rows;
    ASSERT_TRUE(isStatsMatrixN(&rows, regist)) << histo();
    ASSERT_EQ(rows, expectedCounts.size()) << histo();
    const real34_t *elements = REGISTER_REAL34_MATRIX_ELEMENTS(regist);
    for(uint16_t i = 0; i < rows; i++) {
      EXPECT_TRUE(equals(elements + 2 * i, expectedCentres[i])) << "centre " << i << ": " << real34Text(elements + 2 * i) << " vs "
                                                                 << expectedCentres[i];
      EXPECT_TRUE(equals(elements + 2 * i + 1, expectedCounts[i])) << "count " << i << ": " << real34Text(elements + 2 * i + 1)
                                                                    << " vs " << expectedCounts[i];
    }
    cases++;
  }
  EXPECT_EQ(cases, 17);
}

// With the default bins every value of the column is counted, once: the
// counts add up to n for a full range of sizes (squares and their
// neighbours among them).
TEST_F(Histograms, DefaultBinsCountEveryValueOnce) {
  for(int n : {3, 4, 5, 8, 9, 10, 24, 25, 26}) {
    SCOPED_TRACE(n);
    resetCalculatorMemoryAndRegisters();
    resetHistogramState();
    // values i/7 - 1: no width is exact in decimal
    for(int i = 0; i < n; i++) {
      char x[64];
      real34_t v;
      real_t r;
      int32ToReal(&r, i);
      realDivide(&r, &r, const_7, &ctxtReal39);
      realSubtract(&r, &r, const_1, &ctxtReal39);
      realToReal34(&r, &v);
      real34ToString(&v, x);
      ASSERT_EQ(addPoint(x, "1"), ERROR_NONE);
    }
    ASSERT_EQ(run(ITM_HISTOX, ITM_X), ERROR_NONE);
    int bins = 1;
    while(bins * bins < n) {
      bins++;
    }
    const std::vector<std::string> c = counts();
    ASSERT_EQ(c.size(), (size_t)bins);
    int total = 0;
    for(const std::string &s : c) {
      total += std::stoi(s);
    }
    EXPECT_EQ(total, n);
  }
}

// A NaN is in no bin (and is not the minimum or the maximum either).
TEST_F(Histograms, NaNValuesAreNotCounted) {
  addPoints({"1", "NaN", "2", "3", "3"}, {"0", "0", "0", "0", "0"});
  ASSERT_EQ(run(ITM_HISTOX, ITM_X), ERROR_NONE);
  // 5 points, 3 bins of width 2/3 from 1 to 3: [1, 5/3) [5/3, 7/3) [7/3, 3]
  EXPECT_TRUE(equals(&loBinR, "1") && equals(&hiBinR, "3") && equals(&nBins, "3"));
  EXPECT_EQ(counts(), (std::vector<std::string>{"1", "1", "2"}));
}

// The reset forgets the bins and the column: LOBIN waits again.
TEST_F(Histograms, ResetForgetsTheBins) {
  addCounting(9);
  ASSERT_EQ(run(ITM_HISTOY, ITM_Y), ERROR_NONE);
  ASSERT_EQ(histElementXorY, 1);
  const uint8_t model = calcModel;
  doFnReset(CONFIRMED, false);
  calcModel = model;
  EXPECT_EQ(histElementXorY, -1);
  EXPECT_TRUE(real34IsZero(&loBinR) && real34IsZero(&hiBinR) && real34IsZero(&nBins));
  addCounting(3);
  setStack("2", "102", "103", "104");
  EXPECT_EQ(run(ITM_LOBIN), ERROR_NONE);
  EXPECT_EQ(stack(), "2 102 103 104");
  EXPECT_TRUE(real34IsZero(&loBinR));
  resetCalculatorMemoryAndRegisters();
}

TEST_F(Histograms, BinSettingsWaitForTheFirstHistogram) {
  addCounting(9);
  setStack("5", "102", "103", "104");
  for(int16_t item : {ITM_LOBIN, ITM_HIBIN, ITM_nBINS}) {
    EXPECT_EQ(run(item), ERROR_NONE);
    EXPECT_EQ(stack(), "5 102 103 104");
    EXPECT_EQ(histo(), "none");
  }
  EXPECT_EQ(histElementXorY, -1);
}

TEST_F(Histograms, RefusedForMissingOrTooFewData) {
  setStack("101", "102", "103", "104");
  EXPECT_EQ(run(ITM_HISTOX, ITM_X), ERROR_NO_SUMMATION_DATA);
  EXPECT_EQ(stack(), "101 102 103 104");
  addCounting(2);
  setStack("101", "102", "103", "104");
  EXPECT_EQ(run(ITM_HISTOY, ITM_Y), ERROR_TOO_FEW_DATA);
  EXPECT_EQ(stack(), "101 102 103 104");
  EXPECT_EQ(histo(), "none");
  EXPECT_EQ(histElementXorY, -1);
  // After a histogram, a rebuild with the data gone again (Σ- down to 2).
  addCounting(1);
  ASSERT_EQ(run(ITM_HISTOX, ITM_X), ERROR_NONE);
  ASSERT_EQ(run(ITM_SIGMAMINUS, SIGMA_MINUS), ERROR_NONE);
  setStack("4", "102", "103", "104");
  EXPECT_EQ(run(ITM_nBINS), ERROR_TOO_FEW_DATA);
  EXPECT_EQ(stack(), "4 102 103 104");
}

TEST_F(Histograms, SettingsMustBeReals) {
  addCounting(9);
  ASSERT_EQ(run(ITM_HISTOX, ITM_X), ERROR_NONE);
  const std::string before = histo();
  setString(REGISTER_X, "abc");
  EXPECT_EQ(run(ITM_LOBIN), ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(histo(), before);
  EXPECT_TRUE(equals(&loBinR, "1"));
  // A long integer is a real number here.
  setLong(REGISTER_X, 3);
  EXPECT_EQ(run(ITM_LOBIN), ERROR_NONE);
  EXPECT_TRUE(equals(&loBinR, "3"));
  EXPECT_EQ(counts(), (std::vector<std::string>{"2", "2", "3"}));  // [3,5) [5,7) [7,9]
}

TEST_F(Histograms, BinCountsAboveTheMatrixLimitOrNaNAreOutOfRange) {
  addCounting(9);
  ASSERT_EQ(run(ITM_HISTOX, ITM_X), ERROR_NONE);
  const std::string before = histo();
  for(const char *value : {"4096", "4095.5", "1E10", "Infinity", "NaN"}) {
    SCOPED_TRACE(value);
    setStack(value, "102", "103", "104");
    EXPECT_EQ(run(ITM_nBINS), ERROR_OUT_OF_RANGE);
    EXPECT_EQ(histo(), before);
    EXPECT_TRUE(equals(&nBins, "3"));
    EXPECT_EQ(text(REGISTER_Y), "102");
    EXPECT_EQ(text(REGISTER_Z), "103");
  }
  // The limit itself is a setting, not out of range; its 32761 blocks are
  // half the calculator memory, more than a new value may take, so it
  // meets the memory error instead.
  setReal(REGISTER_X, "4095");
  EXPECT_EQ(run(ITM_nBINS), ERROR_NOT_ENOUGH_MEMORY_FOR_NEW_MATRIX);
  EXPECT_TRUE(equals(&nBins, "4095"));
  EXPECT_EQ(histo(), "zero");
  // 2000 bins of width 8/2000 fit: every value counted, 1 and 9 at the ends.
  setReal(REGISTER_X, "2000");
  ASSERT_EQ(run(ITM_nBINS), ERROR_NONE);
  const std::vector<std::string> c = counts();
  ASSERT_EQ(c.size(), 2000u);
  int total = 0;
  for(const std::string &s : c) {
    total += std::stoi(s);
  }
  EXPECT_EQ(total, 9);
  EXPECT_EQ(c[0], "1");
  EXPECT_EQ(c[250], "1");   // 2 = 1 + 250 w, on the lower edge of bin 250
  EXPECT_EQ(c[249], "0");
  EXPECT_EQ(c[1999], "1");
}

// Below one bin no rows are built: "HISTO" is a plain zero and the
// settings are pushed all the same.
TEST_F(Histograms, NegativeOrZeroBinsBuildNoRows) {
  addCounting(9);
  ASSERT_EQ(run(ITM_HISTOX, ITM_X), ERROR_NONE);
  for(const char *value : {"0", "-3", "-Infinity"}) {
    SCOPED_TRACE(value);
    setStack(value, "102", "103", "104");
    ASSERT_EQ(run(ITM_nBINS), ERROR_NONE);
    EXPECT_EQ(histo(), "zero");
    EXPECT_TRUE(holds(REGISTER_Z, value));
    EXPECT_TRUE(holds(REGISTER_Y, "1"));
    EXPECT_TRUE(holds(REGISTER_X, "9"));
  }
}

TEST_F(Histograms, MemoryFullLeavesDataSumsAndStack) {
  addCounting(9);
  ASSERT_EQ(run(ITM_HISTOX, ITM_X), ERROR_NONE);
  setStack("2000", "102", "103", "104");
  const std::string data = statsAndSums();
  {
    // Room for a few hundred blocks, far from 2000 rows of 8 blocks.
    MemoryExhaustion exhaustion(300);
    EXPECT_EQ(run(ITM_nBINS), ERROR_NOT_ENOUGH_MEMORY_FOR_NEW_MATRIX);
    EXPECT_EQ(stack(), "2000 102 103 104");
    EXPECT_EQ(statsAndSums(), data);
    EXPECT_EQ(histo(), "zero");
  }
  // With the memory back the same setting builds.
  setReal(REGISTER_X, "2000");
  ASSERT_EQ(run(ITM_nBINS), ERROR_NONE);
  EXPECT_EQ(counts().size(), 2000u);
  EXPECT_EQ(statsAndSums(), data);
}

TEST_F(Histograms, ClearingHistoKeepsOrDeletesTheVariable) {
  addCounting(9);
  ASSERT_EQ(run(ITM_HISTOX, ITM_X), ERROR_NONE);
  lastErrorCode = ERROR_NONE;
  const calcRegister_t regist = fnClHisto(false);
  EXPECT_EQ(regist, findNamedVariable("HISTO"));
  EXPECT_EQ(histo(), "zero");
  EXPECT_EQ(fnClHisto(true), INVALID_VARIABLE);
  EXPECT_EQ(histo(), "none");
  // One row at a time: a missing or plain "HISTO" starts as 1 x 2.
  real_t centre;
  int32ToReal(&centre, 7);
  initHistoMatrix(&centre);
  int32ToReal(&centre, -2);
  initHistoMatrix(&centre);
  EXPECT_EQ(histo(), "7:0 -2:0");
  char name[] = "HISTO";
  uint16_t rows;
  EXPECT_TRUE(isHistoMatrix(&rows, name));
  EXPECT_EQ(rows, 2);
  // CLΣ deletes it with the data.
  ASSERT_EQ(run(ITM_CLSIGMA), ERROR_NONE);
  EXPECT_EQ(histo(), "none");
}

}  // namespace
