// The drawing of the plot matrix against the pictures of the independent
// model tests/data/graphs/graphModel.py, pixel for pixel in the graph area.
#include "support/graphTestSupport.h"

#include "core/entryState.h"
#include "core/items.h"
#include "core/progress.h"
#include "core/calculatorSettings.h"
#include "core/itemTable.h"
#include "graphs/graphLabels.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

typedef GraphCase PlotCase;

std::vector<PlotCase> plotCases(void) {
  return readGraphCases(std::string(TEST_SOURCE_DIR) + "/data/graphs/plotCases.txt");
}

}  // namespace

class PlotMemory : public GraphTest {
protected:
  static void draw(const PlotCase &c) {
    makeDrawMatrix(c.points);
    setPlotSettings(c.words);
    gapItemRadix        = ITM_PERIOD;  // the labels beside the graph
    displayFormat       = DF_ALL;
    displayFormatDigits = 3;
    calcMode = CM_GRAPH;
    reDraw   = true;
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    lastErrorCode = ERROR_NONE;
    graph_plotmem();
  }
};

TEST_F(PlotMemory, GraphAreaAsTheModelDrawsIt) {
  std::map<std::string, std::vector<float>> windows;
  for(const std::vector<std::string> &w : graphFixtureLines("windows.txt")) {
    windows[w[0]] = {floatOfBits(w[1]), floatOfBits(w[2]), floatOfBits(w[3]), floatOfBits(w[4])};
  }
  const std::vector<PlotCase> cases = plotCases();
  ASSERT_GE(cases.size(), 15u);
  for(const PlotCase &c : cases) {
    draw(c);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << c.name;
    EXPECT_EQ(differingGraphPixels(c.name), 0) << c.name;
    const std::vector<float> &w = windows[c.name];
    ASSERT_EQ(w.size(), 4u) << c.name;
    EXPECT_EQ(x_min, w[0]) << c.name;
    EXPECT_EQ(x_max, w[1]) << c.name;
    EXPECT_EQ(y_min, w[2]) << c.name;
    EXPECT_EQ(y_max, w[3]) << c.name;
    if(c.name == "notIncreasing") {
      EXPECT_TRUE(invalid_intg && invalid_diff && invalid_rms);
    }
  }
}

namespace {
std::vector<std::pair<std::string, int>> texts;
void recordText(const char *text, uint32_t x, int32_t y) {
  (void)x;
  texts.emplace_back(text, y);
}
// Whether the last texts beside the graph (those after the last axis
// caption, row 23: the earlier ones were cleared with the first axes) hold
// text on row.
bool hasText(const std::string &text, int row) {
  size_t last = 0;
  for(size_t i = 0; i < texts.size(); i++) {
    if(texts[i].second == 23) {
      last = i;
    }
  }
  for(size_t i = last; i < texts.size(); i++) {
    if(texts[i].first == text && texts[i].second == row) {
      return true;
    }
  }
  return false;
}
// The number after the first character of the last corner label drawn
// ("(3.1", ";5.2)"): the labels of the fitted window come after those of
// the window the drawing started with.
double labelValue(int row, char first) {
  double value = NAN;
  for(const auto &t : texts) {
    if(t.second == row && t.first[0] == first) {
      value = strtod(t.first.c_str() + 1, nullptr);
    }
  }
  return value;
}
}  // namespace

TEST_F(PlotMemory, TextsBesideTheGraph) {
  gapItemRadix = ITM_PERIOD;
  for(const PlotCase &c : plotCases()) {
    if(c.name != "overlays" && c.name != "notIncreasing" && c.name != "twoPoints") {
      continue;
    }
    texts.clear();
    graphTextRecorder = recordText;
    draw(c);
    graphTextRecorder = nullptr;
    const bool legend = c.name == "overlays";
    EXPECT_EQ(hasText("  Trapezoid integral", 109), legend) << c.name;
    EXPECT_EQ(hasText("  Numerical slope", 129), legend) << c.name;
    EXPECT_EQ(hasText("  Root Mean Square RMS", 149), legend) << c.name;
    // the corners show the fitted window to the two digits of their labels
    EXPECT_NEAR(labelValue(66, '('), x_max, 0.06 * std::fabs(x_max) + 0.01) << c.name;
    EXPECT_NEAR(labelValue(66, ';'), y_max, 0.06 * std::fabs(y_max) + 0.01) << c.name;
    EXPECT_NEAR(labelValue(85, '('), x_min, 0.06 * std::fabs(x_min) + 0.01) << c.name;
    EXPECT_NEAR(labelValue(85, ';'), y_min, 0.06 * std::fabs(y_min) + 0.01) << c.name;
    int tickTexts = 0, captions = 0;
    for(const auto &t : texts) {
      tickTexts += t.second == 35 || t.second == 47;
      captions += t.second == 23;
    }
    EXPECT_GE(tickTexts, 2) << c.name;
    EXPECT_GE(captions, 1) << c.name;
  }
  // a refresh without reDraw draws only the texts, the graph stays
  const int before = differingGraphPixels("twoPoints");
  texts.clear();
  graphTextRecorder = recordText;
  reDraw            = false;
  graph_plotmem();
  graphTextRecorder = nullptr;
  EXPECT_EQ(differingGraphPixels("twoPoints"), before);
  EXPECT_FALSE(texts.empty());
}
