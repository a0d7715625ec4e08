// Plot settings, zoom arithmetic, tick spacing and bad input of the graph,
// against the single-float model tests/data/graphs/graphModel.py.
#include "support/graphTestSupport.h"

#include "core/entryState.h"
#include "core/itemTable.h"
#include "core/items.h"
#include "core/progress.h"
#include "graphs/graphAxes.h"
#include "graphs/graphLabels.h"
#include "settings/reset.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Comparing bit patterns is stricter than ==: it tells 0 from -0 and shows a difference in the
// last bit. memcpy reads the bytes without breaking the aliasing rules.
uint32_t bitsOf(float value) {
  uint32_t b;
  memcpy(&b, &value, sizeof(b));
  return b;
}

}  // namespace

using GraphSettings = GraphTest;

TEST_F(GraphSettings, ResetGivesTheMarkerAndLineAndNothingElse) {
  // Switches on what the reset has to clear, since a setting that is already off would pass
  // without proving anything. The lines below add the ones the words do not name.
  setPlotSettings("CROSS VECT NVECT SCALE SHOWX SHOWY INTG DIFF RMS SHADE ZMY=7");
  setSystemFlag(FLAG_PCURVE);
  setSystemFlag(FLAG_CPXPLOT);
  PLOT_ZOOM = -2;
  plotmode  = 0;
  doFnReset(CONFIRMED, false);
  EXPECT_TRUE(getSystemFlag(FLAG_PBOX));
  EXPECT_TRUE(getSystemFlag(FLAG_PLINE));
  for(int32_t flag : {FLAG_PCROS, FLAG_PPLUS, FLAG_PCURVE, FLAG_VECT, FLAG_NVECT, FLAG_SCALE, FLAG_SHOWX, FLAG_SHOWY, FLAG_CPXPLOT}) {
    EXPECT_FALSE(getSystemFlag(flag)) << flag;
  }
  EXPECT_FALSE(PLOT_INTG || PLOT_DIFF || PLOT_RMS || PLOT_SHADE || PLOT_AXIS);
  EXPECT_EQ(PLOT_ZMY, 0);
  EXPECT_EQ(PLOT_ZOOM, 0);
  EXPECT_EQ(plotmode, 1);
}

TEST_F(GraphSettings, OverlayAndVectorRules) {
  calcMode = CM_NORMAL;
  setPlotSettings("BOX LINE");
  // The steps build on each other: SHADE switches INTG on with it, and switching INTG off then
  // takes SHADE away again.
  ASSERT_EQ(run(ITM_SHADE), ERROR_NONE);
  EXPECT_TRUE(PLOT_SHADE && PLOT_INTG);  // the area needs the integral
  ASSERT_EQ(run(ITM_INTG), ERROR_NONE);
  EXPECT_FALSE(PLOT_SHADE || PLOT_INTG);  // without the integral no area
  // Set directly, so that VECT finds all four overlays on and has to clear each of them.
  PLOT_INTG = PLOT_DIFF = PLOT_RMS = PLOT_SHADE = true;
  ASSERT_EQ(run(ITM_VECT), ERROR_NONE);
  EXPECT_FALSE(PLOT_INTG || PLOT_DIFF || PLOT_RMS || PLOT_SHADE);
  EXPECT_TRUE(getSystemFlag(FLAG_VECT));
  EXPECT_EQ(calcMode, CM_GRAPH);  // a toggle enters the graph mode
  EXPECT_EQ(previousCalcMode, CM_NORMAL);
  // The exclusion works the other way too: an overlay switches off both vector flags.
  ASSERT_EQ(run(ITM_DIFF), ERROR_NONE);
  EXPECT_TRUE(PLOT_DIFF);
  EXPECT_FALSE(getSystemFlag(FLAG_VECT) || getSystemFlag(FLAG_NVECT));
}

TEST_F(GraphSettings, ZoomStepsFromEveryStart) {
  for(const auto &w : graphFixtureLines("zoom.txt")) {
    // The same fixture also holds the "factor" and "multiply" lines that the next test reads.
    if(w[0] != "graph" && w[0] != "stat") {
      continue;
    }
    const bool graph = w[0] == "graph";
    for(int k = 0; k < 2; k++) {
      // The mode decides which variable the zoom items change: PLOT_ZMY in the graph, PLOT_ZOOM in
      // the statistics plot. The start value is set again for each k, so the two steps are not
      // chained; w[2] is the result of +ZOOM and w[3] that of -ZOOM.
      calcMode = graph ? CM_GRAPH : CM_PLOT_STAT;
      (graph ? PLOT_ZMY : PLOT_ZOOM) = (int8_t)std::stoi(w[1]);
      fnPMzoom(k == 0 ? 2 : 1);
      EXPECT_EQ((graph ? PLOT_ZMY : PLOT_ZOOM), std::stoi(w[2 + k])) << w[0] << " from " << w[1] << (k == 0 ? " +ZOOM" : " -ZOOM");
    }
  }
  // anywhere else the zoom items change nothing
  calcMode = CM_NORMAL;
  PLOT_ZMY = 5;
  PLOT_ZOOM = -1;
  fnPMzoom(2);
  EXPECT_EQ(PLOT_ZMY, 5);
  EXPECT_EQ(PLOT_ZOOM, -1);
}

TEST_F(GraphSettings, ZoomArithmeticInSingleFloats) {
  const auto factors = graphFixtureLines("zoom.txt", "factor");
  // Without a minimum count an empty fixture would let the loop pass with nothing checked.
  ASSERT_GE(factors.size(), 6u);
  for(const auto &w : factors) {
    // aa goes in holding w[2] and has to come out as w[3], bit for bit.
    float aa = floatOfBits(w[2]);
    calculateZoomFactor(floatOfBits(w[1]), &aa);
    EXPECT_EQ(bitsOf(aa), bitsOf(floatOfBits(w[3]))) << "factor " << floatOfBits(w[1]);
  }
  const auto multiplies = graphFixtureLines("zoom.txt", "multiply");
  ASSERT_EQ(multiplies.size(), 3u);
  for(const auto &w : multiplies) {
    // Holds one fixture line without its keyword: 0 to 2 are passed by value, 3 to 8 are changed
    // in place, and 9 to 14 are the results expected for those six.
    float v[15];
    for(int i = 0; i < 15; i++) {
      v[i] = floatOfBits(w[(size_t)i + 1]);
    }
    multiplyZoomFactors(v[0], v[1], v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]);
    for(int i = 0; i < 6; i++) {
      EXPECT_EQ(bitsOf(v[3 + i]), bitsOf(v[9 + i])) << "value " << i;
    }
  }
}

TEST_F(GraphSettings, ZoomTakesOnlyTheStepsOfTheRange) {
  // The range has a gap: 16 and 18 are taken, 17 is not. 300 does not fit an int8_t and would wrap
  // to 44, so the value has to be tested before it is narrowed.
  struct {
    const char *x;
    uint8_t     error;
    int8_t      zmy;
  } const cases[] = {{"-16", ERROR_NONE, -16}, {"16", ERROR_NONE, 16}, {"18", ERROR_NONE, 18}, {"0", ERROR_NONE, 0},
                     {"17", ERROR_OUT_OF_RANGE, 3}, {"300", ERROR_OUT_OF_RANGE, 3}, {"-17", ERROR_OUT_OF_RANGE, 3},
                     {"2.5", ERROR_OUT_OF_RANGE, 3}};
  for(const auto &c : cases) {
    // 3 is no accepted input of the table, so finding it afterwards shows that a refused value
    // left the zoom alone.
    PLOT_ZMY = 3;
    setReal(REGISTER_X, c.x);
    EXPECT_EQ(run(ITM_PLOTZOOM), c.error) << c.x;
    EXPECT_EQ(PLOT_ZMY, c.zmy) << c.x;
  }
}

TEST_F(GraphSettings, HistogramFactorNeverCutsBarsOff) {
  drawHistogram = 1;
  PLOT_ZOOM     = 0;
  clearSystemFlag(FLAG_SCALE);
  clearSystemFlag(FLAG_SHOWX);
  clearSystemFlag(FLAG_SHOWY);
  for(uint16_t bars : {5, 31, 50, 200}) {
    // graph_Include0 works on these shared limits, so every bar count starts again from the same
    // window. The result may be wider than 0 to 10 in x but not narrower, and the bars keep their
    // base at 0.
    x_min = 0.0f;
    x_max = 10.0f;
    y_min = 0.0f;
    y_max = 4.0f;
    graph_Include0(true, bars);
    EXPECT_LE(x_min, 0.0f) << bars;
    EXPECT_GE(x_max, 10.0f) << bars;
    EXPECT_EQ(y_min, 0.0f) << bars;
  }
  drawHistogram = 0;
}

TEST_F(GraphSettings, RoundedTickSpacingAtEveryBoundary) {
  roundedTicks = true;
  const auto cases = graphFixtureLines("autoTick.txt");
  ASSERT_GE(cases.size(), 20u);
  for(const auto &w : cases) {
    EXPECT_EQ(bitsOf(auto_tick(floatOfBits(w[0]))), bitsOf(floatOfBits(w[1]))) << floatOfBits(w[0]);
  }
  roundedTicks = false;
  // With rounding off the spacing comes back unchanged, even a negative one.
  EXPECT_EQ(auto_tick(-0.37f), -0.37f);
  roundedTicks = true;
}

TEST_F(GraphSettings, TickSpacingIgnoresACommaLocale) {
  locale_t comma = newlocale(LC_ALL_MASK, "de_DE.UTF-8", (locale_t)0);
  if(comma == (locale_t)0) {
    const std::string folder = testing::TempDir() + "graphLocale";
    mkdir(folder.c_str(), 0755);
    // A locale built by an earlier run is reused; otherwise localedef compiles one into the
    // temporary folder, which needs no installed German locale.
    if(access((folder + "/de_DE.UTF-8/LC_NUMERIC").c_str(), R_OK) == 0
       || std::system(("localedef -i de_DE -f UTF-8 '" + folder + "/de_DE.UTF-8' >/dev/null 2>&1").c_str()) == 0) {
      // The C library looks for locales in LOCPATH when newlocale is called, so the variable is
      // set just around that call.
      setenv("LOCPATH", folder.c_str(), 1);
      comma = newlocale(LC_ALL_MASK, "de_DE.UTF-8", (locale_t)0);
      unsetenv("LOCPATH");
    }
  }
  if(comma == (locale_t)0) {
    GTEST_SKIP() << "no locale with a decimal comma";
  }
  // uselocale affects the calling thread alone; the previous locale is kept so that it can be put
  // back.
  const locale_t previous = uselocale(comma);
  char check[16];
  // Formats 1.5 to prove that the comma is really in force; otherwise the test could pass without
  // testing anything.
  snprintf(check, sizeof(check), "%.1f", 1.5);
  roundedTicks = true;
  const auto cases = graphFixtureLines("autoTick.txt");
  std::vector<uint32_t> results;
  for(const auto &w : cases) {
    results.push_back(bitsOf(auto_tick(floatOfBits(w[0]))));
  }
  // The order matters: a locale still in use must not be freed. The results were collected before
  // this, and the expectations run under the previous locale.
  uselocale(previous);
  freelocale(comma);
  EXPECT_STREQ(check, "1,5");  // the locale is in force
  for(size_t i = 0; i < cases.size(); i++) {
    EXPECT_EQ(results[i], bitsOf(floatOfBits(cases[i][1]))) << floatOfBits(cases[i][0]);
  }
}

TEST_F(GraphSettings, TickLoopsEndBelowTheFloatResolution) {
  PLOT_AXIS    = true;
  roundedTicks = true;
  x_min        = 1e7f;
  // Floats between 2^23 and 2^24 are 1 apart, so adding 0.05 to 1e7 rounds back to 1e7. A tick
  // loop that relied on x growing would not end, so returning from graph_axis is itself part of
  // the check.
  x_max        = 1e7f + 1.0f;  // a step of 0.05 does not move a float near 1e7
  y_min        = -1.0f;
  y_max        = 1.0f;
  graph_axis();
  EXPECT_EQ(tick_int_x, 0.05f);
  roundedTicks = false;  // an empty range: the step is 0
  x_min = x_max = 3.0f;
  y_min = -2.0f;
  y_max = 2.0f;
  graph_axis();
  EXPECT_EQ(tick_int_x, 0.0f);
  roundedTicks = true;
}

TEST_F(GraphSettings, TooFewPointsOrNoMatrixDrawNothing) {
  const std::vector<std::pair<std::string, std::string>> one = {{"1", "2"}};
  const std::vector<std::pair<std::string, std::string>> two = {{"1", "2"}, {"3", "4"}};
  struct {
    const char *what;
    int         kind;  // 0 one row, 1 one column, 2 a real, 3 no variable
  } const cases[] = {{"one row", 0}, {"one column", 1}, {"a real", 2}, {"no variable", 3}};
  for(const auto &c : cases) {
    // The framework runs SetUp once per test, not per row, so it is called by hand to keep a
    // matrix or error of one case from reaching the next.
    SetUp();
    if(c.kind == 0) {
      makeDrawMatrix(one);
    }
    else if(c.kind == 1) {
      makeDrawMatrix(two, 1);
    }
    else if(c.kind == 2) {
      setReal(findOrAllocateNamedVariable("DrwMX"), "5");
    }
    strcpy(plotStatMx, "DrwMX");
    setPlotSettings("BOX LINE");
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    calcMode      = CM_GRAPH;
    reDraw        = true;
    lastErrorCode = ERROR_NONE;
    graph_plotmem();
    EXPECT_EQ(lastErrorCode, ERROR_NO_SUMMATION_DATA) << c.what;
    int dark = 0;
    // Only the area from row 20 and column 158 on has to stay empty; pixels left of it or above it
    // are not counted.
    for(uint32_t y = 20; y < SCREEN_HEIGHT; y++) {
      for(uint32_t x = 158; x < SCREEN_WIDTH; x++) {
        dark += lcd_buffer_pixel_on(x, y) != 0;
      }
    }
    EXPECT_EQ(dark, 0) << c.what;
  }
  // PLSTAT without statistical data
  calcMode = CM_NORMAL;
  EXPECT_EQ(run(ITM_PLOT_STAT), ERROR_NO_SUMMATION_DATA);
  // A refused plot must not leave the calculator in a plot mode with nothing to show.
  EXPECT_EQ(calcMode, CM_NORMAL);
}

namespace {
int contextDigits34 = 0, contextDigits39 = 0, textCalls = 0;
bool pressExitAtFirstText = false;
std::vector<std::pair<std::string, int>> recordedTexts;
// Installed as graphTextRecorder, it notes the precision of the shared contexts at each text
// drawn. The values of the last text remain, and the drawing test compares those.
void watchContexts(const char *text, uint32_t x, int32_t y) {
  (void)x;
  contextDigits34 = ctxtReal34.digits;
  contextDigits39 = ctxtReal39.digits;
  recordedTexts.emplace_back(text, y);
  // The count is raised on every call, but the key is pressed at the first text only.
  if(textCalls++ == 0 && pressExitAtFirstText) {
    currentKeyCode = 32;  // EXIT, as a key pressed during the drawing
  }
}
}  // namespace

TEST_F(GraphSettings, DrawingLeavesTheSharedContextsAlone) {
  std::vector<std::pair<std::string, std::string>> points;
  for(int i = 0; i < 12; i++) {
    // The y values run from -20 to 101 and change sign between i = 4 (-4) and i = 5 (5).
    points.emplace_back(std::to_string(i), std::to_string(i * i - 20));  // both signs: the smoothing pass runs
  }
  for(bool exitPressed : {false, true}) {
    makeDrawMatrix(points);
    setPlotSettings("BOX LINE");
    graphTextRecorder    = watchContexts;
    pressExitAtFirstText = exitPressed;
    // Zeroed for each pass, so the checks cannot succeed on old values and the key press is armed
    // again.
    textCalls = contextDigits34 = contextDigits39 = 0;
    calcMode = CM_GRAPH;
    reDraw   = true;
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    graph_plotmem();
    graphTextRecorder = nullptr;
    EXPECT_GT(textCalls, 0);
    EXPECT_EQ(contextDigits34, 34) << exitPressed;
    EXPECT_EQ(contextDigits39, 39) << exitPressed;
    EXPECT_EQ(graphLabelContext, &ctxtReal39) << exitPressed;
    // with EXIT the window fitting never ran: the extremes of the first pass stay
    if(exitPressed) {
      // 11 is the largest x of the twelve points; the fitting that widens the window past it was
      // skipped.
      EXPECT_EQ(x_max, 11.0f);
    }
    else {
      EXPECT_GT(x_max, 11.0f);
    }
  }
  pressExitAtFirstText = false;
}

TEST_F(GraphSettings, PointListRowsAndKeys) {
  std::vector<std::pair<std::string, std::string>> points;
  for(int i = 1; i <= 25; i++) {
    points.emplace_back(std::to_string(i), std::to_string(100 + i));
  }
  makeDrawMatrix(points);
  setStack("1", "2", "3", "4");
  const std::string stackBefore = stack();
  ASSERT_EQ(run(ITM_LISTXY), ERROR_NONE);
  ASSERT_EQ(calcMode, CM_LISTXY);
  graphTextRecorder = watchContexts;
  // Redraws the list and returns the row numbers shown, taken from the texts that start with "[",
  // such as 25 from "[25". The texts stay recorded for the position checks below.
  const auto listed = [](void) {
    recordedTexts.clear();
    fnStatList();
    std::vector<int> rows;
    for(const auto &t : recordedTexts) {
      if(t.first[0] == '[') {
        rows.push_back(std::stoi(t.first.substr(1)));
      }
    }
    return rows;
  };
  const std::vector<int> top = {25, 24, 23, 22, 21, 20, 19, 18, 17, 16};
  const std::vector<int> bottom = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
  EXPECT_EQ(listed(), top);
  EXPECT_EQ(recordedTexts[0].first.rfind("Graph data: N = 25..", 0), 0u);
  EXPECT_EQ(recordedTexts[0].second, 20);
  EXPECT_EQ(recordedTexts[1].second, 40);
  EXPECT_NE(recordedTexts[1].first.find("x"), std::string::npos);
  EXPECT_NE(recordedTexts[1].first.find("125"), std::string::npos);  // y of row 25
  fnKeyDown(NOPARAM);
  fnKeyDown(NOPARAM);
  fnKeyDown(NOPARAM);
  EXPECT_EQ(listed(), bottom);
  // One press more than went down: the list has to stop at row 25 instead of running past it.
  fnKeyUp(NOPARAM);
  fnKeyUp(NOPARAM);
  fnKeyUp(NOPARAM);
  fnKeyUp(NOPARAM);
  EXPECT_EQ(listed(), top);
  graphTextRecorder = nullptr;
  EXPECT_EQ(stack(), stackBefore);
  fnKeyExit(NOPARAM);
  EXPECT_EQ(calcMode, CM_GRAPH);
  // The list has used the screen, and without reDraw graph_plotmem would draw the texts but not
  // the graph.
  EXPECT_TRUE(reDraw);
  EXPECT_EQ(stack(), stackBefore);
}

TEST_F(GraphSettings, ExitFromTheGraphReturnsToThePreviousMode) {
  std::vector<std::pair<std::string, std::string>> points = {{"1", "2"}, {"2", "3"}};
  makeDrawMatrix(points);
  // Entering the graph by a toggle stores this mode, and EXIT has to return to it.
  calcMode = CM_NORMAL;
  ASSERT_EQ(run(ITM_PLINE), ERROR_NONE);
  ASSERT_EQ(calcMode, CM_GRAPH);
  fnKeyExit(NOPARAM);
  EXPECT_EQ(calcMode, CM_NORMAL);
}

TEST_F(GraphSettings, StatisticsPlotResetStartsFromTheGraphReset) {
  setPlotSettings("CROSS SHOWX SHOWY INTG ZMY=4");
  roundedTicks   = false;
  // The EXIT code from the drawing test above; if it survived the reset, the next drawing could be
  // cut short in the same way.
  currentKeyCode = 32;
  y_min          = -7.0f;
  y_max          = 9.0f;
  statGraphReset();
  EXPECT_FALSE(getSystemFlag(FLAG_PLINE));  // the statistics plot joins nothing unless asked
  EXPECT_FALSE(getSystemFlag(FLAG_SHOWX));
  EXPECT_FALSE(getSystemFlag(FLAG_SHOWY) || getSystemFlag(FLAG_PCROS) || PLOT_INTG);
  EXPECT_TRUE(getSystemFlag(FLAG_PBOX));
  EXPECT_EQ(PLOT_ZMY, 0);
  EXPECT_TRUE(roundedTicks);
  EXPECT_EQ(currentKeyCode, 255);
  EXPECT_EQ(y_min, 0.0f);
  EXPECT_EQ(y_max, 1.0f);
}
