// The drawing of the plot matrix against the pictures of the independent
// model tests/data/graphs/graphModel.py, pixel for pixel in the graph area.
#include "support/graphTestSupport.h"

#include "core/entryState.h"
#include "core/items.h"
#include "core/progress.h"
#include "graphs/graphLabels.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

struct PlotCase {
  std::string name, settings;
  std::vector<std::pair<std::string, std::string>> points;
};

std::string trim(const std::string &s) {
  const size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

std::vector<PlotCase> plotCases(void) {
  std::ifstream file(std::string(TEST_SOURCE_DIR) + "/data/graphs/plotCases.txt");
  std::vector<PlotCase> cases;
  std::string line;
  while(std::getline(file, line)) {
    if(line.empty() || line[0] == '#') {
      continue;
    }
    const size_t bar1 = line.find('|'), bar2 = line.find('|', bar1 + 1);
    PlotCase c{trim(line.substr(0, bar1)), trim(line.substr(bar1 + 1, bar2 - bar1 - 1)), {}};
    std::istringstream points(line.substr(bar2 + 1));
    std::string point;
    while(std::getline(points, point, ';')) {
      const size_t comma = point.find(',');
      c.points.emplace_back(trim(point.substr(0, comma)), trim(point.substr(comma + 1)));
    }
    cases.push_back(c);
  }
  return cases;
}

float floatOfBits(const std::string &hex) {
  const uint32_t b = (uint32_t)std::stoul(hex, nullptr, 16);
  float value;
  memcpy(&value, &b, sizeof(value));
  return value;
}

}  // namespace

class PlotMemory : public GraphTest {
protected:
  static void draw(const PlotCase &c) {
    makeDrawMatrix(c.points);
    setPlotSettings(c.settings);
    calcMode = CM_GRAPH;
    reDraw   = true;
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    lastErrorCode = ERROR_NONE;
    graph_plotmem();
  }
};

TEST_F(PlotMemory, GraphAreaAsTheModelDrawsIt) {
  std::map<std::string, std::vector<float>> windows;
  {
    std::ifstream file(std::string(TEST_SOURCE_DIR) + "/data/graphs/windows.txt");
    std::string line;
    while(std::getline(file, line)) {
      if(line[0] == '#') {
        continue;
      }
      std::istringstream in(line);
      std::string name, a, b, c, d;
      in >> name >> a >> b >> c >> d;
      windows[name] = {floatOfBits(a), floatOfBits(b), floatOfBits(c), floatOfBits(d)};
    }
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
