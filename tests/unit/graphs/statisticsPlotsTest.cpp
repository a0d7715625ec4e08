// The statistics plots: the graph area of the points, histogram columns and
// fitted curves against the independent model
// tests/data/statisticsPlots/statisticsPlotsModel.py, the stepping of the
// drawn model, the panel texts, the refusals and the way out of a plot.
#include "support/graphTestSupport.h"
#include "support/statisticsTest.h"

#include "core/entryState.h"
#include "core/itemTable.h"
#include "core/temporaryInformation.h"
#include "core/typeNames.h"
#include "graphs/statisticsPlots.h"
#include "keyboard/calcModes.h"
#include "menus/softmenus.h"
#include "statistics/histograms.h"
#include "statistics/plotStatistics.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> panel;

void recordText(const char *text, uint32_t x, int32_t y) {
  (void)x;
  (void)y;
  panel.emplace_back(text);
}

bool panelHas(const std::string &text) {
  for(const std::string &line : panel) {
    if(line == text) {
      return true;
    }
  }
  return false;
}

}  // namespace

class StatisticsPlots : public StatisticsTest {
protected:
  void SetUp() override {
    StatisticsTest::SetUp();
    gapItemRadix        = ITM_PERIOD;
    displayFormat       = DF_ALL;
    displayFormatDigits = 3;
    lastPlotMode        = PLOT_NOTHING;
    plotSelection       = 0;
    lrSelection         = CF_LINEAR_FITTING;
    lrChosen            = 0;
    calcModeNormal();
    softmenuStackTop = -MNU_STAT;
    panel.clear();
    graphTextRecorder = nullptr;
  }
  void TearDown() override {
    graphTextRecorder = nullptr;
  }

  // The item with its own parameter, through the dispatcher.
  static uint8_t runItem(int16_t item) {
    return run(item, indexOfItems[item].param);
  }

  static void enterPairs(const std::vector<std::pair<std::string, std::string>> &points) {
    ASSERT_EQ(run(ITM_CLSIGMA), ERROR_NONE);
    for(const auto &p : points) {
      ASSERT_EQ(addPoint(p.first, p.second), ERROR_NONE);
    }
  }

  // "HISTO" as the rows (centre, count).
  static void makeHisto(const std::vector<std::pair<std::string, std::string>> &rows) {
    const calcRegister_t regist = findOrAllocateNamedVariable("HISTO");
    ASSERT_NE(regist, INVALID_VARIABLE);
    ASSERT_TRUE(initMatrixRegister(regist, (uint16_t)rows.size(), 2, false));
    real34_t *e = REGISTER_REAL34_MATRIX_ELEMENTS(regist);
    for(size_t i = 0; i < rows.size(); i++) {
      stringToReal34(e + 2 * i, rows[i].first.c_str(), &ctxtReal34);
      stringToReal34(e + 2 * i + 1, rows[i].second.c_str(), &ctxtReal34);
    }
  }

  // What a refresh of the plot draws: the points, then the curve, on a
  // cleared screen (the softkeys left out).
  static void drawPlot(void) {
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    reDraw = true;
    panel.clear();
    graphTextRecorder = recordText;
    graphPlotstat(plotSelection);
    graphDrawLRline(plotSelection);
    graphTextRecorder = nullptr;
  }

  static std::vector<std::string> sums(void) {
    std::vector<std::string> texts;
    if(statisticalSumsPointer == nullptr) {
      return texts;
    }
    char buffer[128];
    for(int k = 0; k < NUMBER_OF_STATISTICAL_SUMS; k++) {
      texts.emplace_back(realToString(SIGMA_SUM(k), buffer));
    }
    return texts;
  }

  // 30 points around a line (for s_mi).
  static void thirtyPoints(void) {
    std::vector<std::pair<std::string, std::string>> points;
    for(int i = 0; i < 30; i++) {
      points.emplace_back(std::to_string(i), std::to_string(2 * i + (i % 3) - 1));
    }
    enterPairs(points);
  }
};

TEST_F(StatisticsPlots, GraphAreaAsTheModelDrawsIt) {
  const std::vector<GraphCase> cases = readGraphCases(std::string(TEST_SOURCE_DIR) + "/data/statisticsPlots/plotCases.txt");
  ASSERT_EQ(cases.size(), 6u);
  for(const GraphCase &c : cases) {
    const std::string &kind = c.words;
    SCOPED_TRACE(c.name);
    lastPlotMode = PLOT_NOTHING;
    calcModeNormal();
    if(kind == "histogram") {
      enterPairs({{"1", "1"}, {"2", "2"}});
      makeHisto(c.points);
      ASSERT_EQ(runItem(ITM_HPLOT), ERROR_NONE);
      EXPECT_EQ(currentMenu(), -MNU_HPLOT);
    }
    else {
      enterPairs(c.points);
      lrSelection = kind == "parabolic" ? CF_PARABOLIC_FITTING : CF_LINEAR_FITTING;
      ASSERT_EQ(runItem(ITM_PLOT_SCATR), ERROR_NONE);
      EXPECT_EQ(currentMenu(), -MNU_PLOT_SCATR);
      if(kind != "scatter") {
        ASSERT_EQ(runItem(ITM_PLOT_NXT), ERROR_NONE);
        EXPECT_EQ(plotSelection, lrSelection);
        EXPECT_EQ(currentMenu(), -MNU_PLOT_ASSESS);
      }
    }
    EXPECT_EQ(calcMode, CM_PLOT_STAT);
    drawPlot();
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_EQ(differingGraphAreaPixels(std::string(TEST_SOURCE_DIR) + "/data/statisticsPlots/" + c.name + ".pbm"), 0);
  }
}

// The drawn model steps over the selected models: upwards, then no curve;
// downwards from the top; ASSESS starts at the chosen model.
TEST_F(StatisticsPlots, SteppingOverTheSelectedModels) {
  struct Step {
    uint16_t              mask, chosen, mode, start;
    std::vector<uint16_t> expected;  // plotSelection after each step
  };
  const Step steps[] = {
    {0x0225, 0, PLOT_NXT, 0, {1, 4, 32, 512, 0, 1}},
    {0x0225, 0, PLOT_REV, 0, {512, 32, 4, 1, 0, 512}},
    {0x0040, 0, PLOT_NXT, 0, {64, 0, 64}},
    {0x0040, 0, PLOT_REV, 64, {0, 64}},
    {0, 0, PLOT_NXT, 0, {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 0}},
    {0x0225, 32, PLOT_LR, 0, {32}},
    {0x0225, 0, PLOT_LR, 0, {1}},
    {0x0225, 2, PLOT_LR, 0, {4}},
    {0x0225, 64, PLOT_LR, 0, {512}},
    {0x0006, 0, PLOT_ORTHOF, 4, {512}},
    {0x0006, 0, PLOT_START, 4, {4}},
  };
  for(const Step &s : steps) {
    lrSelection   = s.mask;
    lrChosen      = s.chosen;
    plotSelection = s.start;
    for(size_t k = 0; k < s.expected.size(); k++) {
      EXPECT_EQ(fnPlotRegressionLine(s.mode), s.expected[k]) << "mask " << s.mask << " mode " << s.mode << " step " << k;
    }
    if(s.mode == PLOT_ORTHOF) {
      EXPECT_EQ(lrChosen, CF_ORTHOGONAL_FITTING);
    }
  }
}

TEST_F(StatisticsPlots, UpAndDownKeysStepInTheAssessMenu) {
  enterPairs({{"1", "2"}, {"2", "3"}, {"3", "5"}, {"4", "4"}});
  lrSelection = CF_LINEAR_FITTING | CF_PARABOLIC_FITTING;
  ASSERT_EQ(runItem(ITM_PLOT_ASSESS), ERROR_NONE);
  EXPECT_EQ(currentMenu(), -MNU_PLOT_ASSESS);
  EXPECT_EQ(plotSelection, CF_LINEAR_FITTING);
  fnKeyUp(NOPARAM);
  EXPECT_EQ(plotSelection, CF_PARABOLIC_FITTING);
  fnKeyUp(NOPARAM);
  EXPECT_EQ(plotSelection, 0);
  fnKeyDown(NOPARAM);
  EXPECT_EQ(plotSelection, CF_PARABOLIC_FITTING);
  EXPECT_EQ(calcMode, CM_PLOT_STAT);
}

// Too few points: the error, the normal mode, the stack as it was.
TEST_F(StatisticsPlots, TooFewPointsAreRefused) {
  struct Refusal {
    int16_t item;
    int     points;    // points in "STATS"
    int     bins;      // rows of "HISTO", -1 none
  };
  const Refusal refusals[] = {
    {ITM_PLOT_SCATR, 0, -1}, {ITM_PLOT_SCATR, 1, -1}, {ITM_PLOT_CENTRL, 1, -1}, {ITM_PLOT_ASSESS, 1, -1},
    {ITM_HPLOT, 3, -1},      {ITM_HPLOT, 3, 2},       {ITM_HNORM, 3, -1},       {ITM_HNORM, 3, 2},
  };
  for(const Refusal &r : refusals) {
    SCOPED_TRACE(std::string(indexOfItems[r.item].itemCatalogName) + " " + std::to_string(r.points) + " " + std::to_string(r.bins));
    ASSERT_EQ(run(ITM_CLSIGMA), ERROR_NONE);
    for(int i = 0; i < r.points; i++) {
      ASSERT_EQ(addPoint(std::to_string(i + 1), std::to_string(3 * i)), ERROR_NONE);
    }
    const calcRegister_t histo = findNamedVariable("HISTO");
    if(histo != INVALID_VARIABLE) {
      fnDeleteVariable((uint16_t)histo);
    }
    if(r.bins > 0) {
      makeHisto({{"1", "2"}, {"2", "4"}});
    }
    const std::vector<std::string> before = sums();
    setStack("7", "8", "9", "10");
    calcModeNormal();
    testing::internal::CaptureStdout();
    EXPECT_EQ(runItem(r.item), ERROR_NO_SUMMATION_DATA);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("In function fnPlotStat:\nThere is no statistical/plot data available!\n"), std::string::npos);
    EXPECT_EQ(calcMode, CM_NORMAL);
    EXPECT_EQ(stack(), "7 8 9 10");
    EXPECT_STREQ(statMx, "STATS");
    EXPECT_EQ(sums(), before);
  }
}

TEST_F(StatisticsPlots, CentralLineShowsItsErrorsAndTheSmallSampleMark) {
  enterPairs({{"1", "2"}, {"2", "3.5"}, {"4", "3"}, {"5", "7"}, {"7", "6"}});
  ASSERT_EQ(runItem(ITM_PLOT_CENTRL), ERROR_NONE);
  EXPECT_EQ(plotSelection, CF_ORTHOGONAL_FITTING);
  EXPECT_EQ(lrChosen, CF_ORTHOGONAL_FITTING);
  EXPECT_EQ(currentMenu(), -MNU_PLOT_SCATR);
  drawPlot();
  EXPECT_TRUE(panelHas("  | n < 30"));
  EXPECT_TRUE(panelHas("    \x80\xb1"));

  // stepping onto the orthogonal line while a model without errors is the
  // chosen one: the errors are the line's, and the plot stays
  lrSelection = CF_ROOT_FITTING | CF_ORTHOGONAL_FITTING;
  lrChosen    = CF_ROOT_FITTING;
  calcModeNormal();
  ASSERT_EQ(runItem(ITM_PLOT_ASSESS), ERROR_NONE);
  EXPECT_EQ(plotSelection, CF_ROOT_FITTING);
  ASSERT_EQ(runItem(ITM_PLOT_NXT), ERROR_NONE);
  EXPECT_EQ(plotSelection, CF_ORTHOGONAL_FITTING);
  drawPlot();
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_TRUE(panelHas("    \x80\xb1"));
  EXPECT_EQ(lrChosen, CF_ROOT_FITTING);

  thirtyPoints();
  calcModeNormal();
  ASSERT_EQ(runItem(ITM_PLOT_CENTRL), ERROR_NONE);
  drawPlot();
  EXPECT_FALSE(panelHas("  | n < 30"));
  EXPECT_TRUE(panelHas("s\xa4\xa8\xa4\xa4\xa0\x08=\xa0\x08"));
}

// A model that cannot be drawn gives its message instead of the curve.
TEST_F(StatisticsPlots, InvalidFitsShowTheirMessage) {
  // Parabolic on two points: the three coefficients are not defined, and
  // that message comes before the count's
  enterPairs({{"1", "2"}, {"2", "5"}});
  lrSelection = CF_PARABOLIC_FITTING;
  ASSERT_EQ(runItem(ITM_PLOT_ASSESS), ERROR_NONE);
  EXPECT_EQ(plotSelection, CF_PARABOLIC_FITTING);
  drawPlot();
  EXPECT_TRUE(panelHas("invalid a0,a1,a2"));
  EXPECT_FALSE(panelHas("insufficient data"));

  // the Gauss fit of a histogram with an empty bin: ln 0
  EXPECT_EQ(run(ITM_CLSIGMA), ERROR_NONE);
  calcModeNormal();
  enterPairs({{"1", "1"}, {"2", "2"}, {"3", "3"}});
  makeHisto({{"1", "2"}, {"2", "0"}, {"3", "5"}, {"4", "3"}, {"5", "1"}});
  ASSERT_EQ(runItem(ITM_HNORM), ERROR_NONE);
  EXPECT_EQ(plotSelection, CF_GAUSS_FITTING);
  EXPECT_EQ(currentMenu(), -MNU_HPLOT);
  drawPlot();
  EXPECT_TRUE(panelHas("invalid a0,a1,a2"));
}

// HNORM borrows the sums and the model selection; EXIT gives them back.
TEST_F(StatisticsPlots, LeavingTheNormalFitRestoresTheStatistics) {
  enterPairs({{"1", "2"}, {"3", "5"}, {"4", "4"}, {"6", "9"}});
  lrSelection = CF_EXPONENTIAL_FITTING | CF_POWER_FITTING;
  lrChosen    = CF_POWER_FITTING;
  const std::vector<std::string> before = sums();
  makeHisto({{"1", "2"}, {"2", "4"}, {"3", "7"}, {"4", "5"}, {"5", "1"}});
  ASSERT_EQ(runItem(ITM_HNORM), ERROR_NONE);
  EXPECT_STREQ(statMx, "HISTO");
  EXPECT_EQ(lrSelection, CF_GAUSS_FITTING);
  EXPECT_NE(sums(), before);
  char buffer[64];
  EXPECT_STREQ(realToString(SIGMA_N, buffer), "5");
  // a second HNORM in the plot keeps the first backup
  ASSERT_EQ(runItem(ITM_HNORM), ERROR_NONE);
  drawPlot();
  EXPECT_TRUE(panelHas("y=" + std::string(eatSpacesMid(getCurveFitModeFormula(CF_GAUSS_FITTING)))));

  fnKeyExit(NOPARAM);
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_STREQ(statMx, "STATS");
  EXPECT_EQ(sums(), before);
  EXPECT_EQ(lrSelection, CF_EXPONENTIAL_FITTING | CF_POWER_FITTING);
  EXPECT_EQ(lrChosen, CF_POWER_FITTING);
  EXPECT_EQ(lastPlotMode, PLOT_NOTHING);
  EXPECT_EQ(plotSelection, 0);
  EXPECT_EQ(findNamedVariable("DrwMX"), INVALID_VARIABLE);
  EXPECT_NE(currentMenu(), -MNU_HPLOT);
}

// EXIT keeps the system flags the plot set up; the plot menus close.
TEST_F(StatisticsPlots, ExitLeavesThePlotWithItsFlags) {
  enterPairs({{"1", "2"}, {"3", "5"}, {"4", "4"}});
  softmenuStackTop = -MNU_PLOTTING;  // where the plot items are
  ASSERT_EQ(runItem(ITM_PLOT_SCATR), ERROR_NONE);
  ASSERT_EQ(runItem(ITM_PLOT_NXT), ERROR_NONE);
  EXPECT_EQ(currentMenu(), -MNU_PLOT_ASSESS);
  setSystemFlag(FLAG_PCROS);
  fnKeyExit(NOPARAM);
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_TRUE(getSystemFlag(FLAG_PCROS));
  EXPECT_EQ(currentMenu(), -MNU_PLOTTING);
  EXPECT_EQ(plotSelection, 0);
  EXPECT_EQ(lastPlotMode, PLOT_NOTHING);
  EXPECT_EQ(SAVED_SIGMA_lastAddRem, SIGMA_NONE);
}

TEST_F(StatisticsPlots, SmiLeavesThePlotThenGivesTheOrthogonalSmi) {
  thirtyPoints();
  softmenuStackTop = -MNU_PLOTTING;
  ASSERT_EQ(runItem(ITM_PLOT_SCATR), ERROR_NONE);
  EXPECT_EQ(calcMode, CM_PLOT_STAT);
  EXPECT_EQ(currentMenu(), -MNU_PLOT_SCATR);
  EXPECT_EQ(run(ITM_SMI), ERROR_NONE);
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_EQ(currentMenu(), -MNU_PLOTTING);
  EXPECT_EQ(temporaryInformation, TI_SCATTER_SMI);
  EXPECT_EQ(lrSelection, CF_ORTHOGONAL_FITTING);
  EXPECT_EQ(lrChosen, CF_ORTHOGONAL_FITTING);
  const std::string fromPlot = text(REGISTER_X);

  // from the stack screen the menu the softkey is in stays open
  calcModeNormal();
  softmenuStackTop = -MNU_STAT;
  EXPECT_EQ(run(ITM_SMI), ERROR_NONE);
  EXPECT_EQ(currentMenu(), -MNU_STAT);
  EXPECT_EQ(text(REGISTER_X), fromPlot);
  EXPECT_EQ(text(REGISTER_Y), fromPlot);

  // fewer than 30 points
  enterPairs({{"1", "2"}, {"3", "5"}, {"4", "4"}});
  setStack("7", "8", "9", "10");
  EXPECT_EQ(run(ITM_SMI), ERROR_TOO_FEW_DATA);
  EXPECT_EQ(stack(), "7 8 9 10");
}

// An infinity in the data ends the plot at the refresh: the overflow
// error, the normal mode, the plot menu closed.
TEST_F(StatisticsPlots, InfiniteDataEndTheRefresh) {
  const char *infinities[] = {"inf", "-inf"};
  for(const char *infinity : infinities) {
    SCOPED_TRACE(infinity);
    calcModeNormal();
    softmenuStackTop = -MNU_STAT;
    enterPairs({{"1", "2"}, {"3", "5"}, {"4", "4"}});
    const calcRegister_t stats = findNamedVariable("STATS");
    ASSERT_NE(stats, INVALID_VARIABLE);
    stringToReal34(REGISTER_REAL34_MATRIX_ELEMENTS(stats) + 3, infinity, &ctxtReal34);  // y of the second point
    ASSERT_EQ(runItem(ITM_PLOT_SCATR), ERROR_NONE);
    reDraw = true;
    lastErrorCode = ERROR_NONE;
    refreshScreen(0);
    EXPECT_EQ(lastErrorCode, infinity[0] == '-' ? ERROR_OVERFLOW_MINUS_INF : ERROR_OVERFLOW_PLUS_INF);
    EXPECT_EQ(calcMode, CM_NORMAL);
    EXPECT_EQ(currentMenu(), -MNU_STAT);
  }
}

// HPLOT of a histogram made from the x column: the columns' texts name the
// column and the bins.
TEST_F(StatisticsPlots, HistogramPlotShowsItsBins) {
  std::vector<std::pair<std::string, std::string>> points;
  for(int i = 0; i < 10; i++) {
    points.emplace_back(std::to_string(i) + ".5", "1");
  }
  enterPairs(points);
  stringToReal34(&nBins, "4", &ctxtReal34);  // the edges from the data: 0.5 and 9.5
  ASSERT_EQ(run(ITM_HISTOX, ITM_X), ERROR_NONE);
  ASSERT_EQ(runItem(ITM_HPLOT), ERROR_NONE);
  EXPECT_EQ(plotSelection, 0);
  drawPlot();
  EXPECT_TRUE(panelHas("Histogram(x)"));
  EXPECT_TRUE(panelHas("Bin centres:"));
  EXPECT_TRUE(panelHas("nBINS\xa0\x08=\xa0\x08"));
  EXPECT_TRUE(panelHas("Width\xa0\x08=\xa0\x08"));
  EXPECT_TRUE(panelHas("0.5"));
  EXPECT_TRUE(panelHas("9.5"));
  EXPECT_TRUE(panelHas("2.25"));  // the width (9.5 - 0.5)/4
}
