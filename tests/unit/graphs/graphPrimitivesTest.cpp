// The graph window: mapping edges, values no float holds, and the pixel,
// marker and line primitives near the screen edges.
#include "support/graphTestSupport.h"

#include <cmath>
#include <set>

namespace {

std::set<std::pair<int, int>> darkPixels(void) {
  std::set<std::pair<int, int>> dark;
  for(int y = 0; y < SCREEN_HEIGHT; y++) {
    for(int x = 0; x < SCREEN_WIDTH; x++) {
      if(lcd_buffer_pixel_on((uint32_t)x, (uint32_t)y)) {
        dark.insert({x, y});
      }
    }
  }
  return dark;
}

void clearLcd(void) {
  lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
}

}  // namespace

using GraphPrimitives = GraphTest;

TEST_F(GraphPrimitives, MappingEdgesAndValuesNoPixelHolds) {
  struct {
    float   v;
    int16_t column, row, rowNoLimit;
  } const cases[] = {
    {-10.0f, 160, 239, 239},  {10.0f, 399, 0, 0},   {0.0f, 280, 119, 119},
    {-30.0f, 160, 239, 478},  {1e6f, 399, 0, 239 - 32767},  // far outside: the nearest edge, or the offset limit
    {INFINITY, 399, 0, 239 - 32767}, {-INFINITY, 160, 239, 32767}, {NAN, 160, 239, 239}, {3e38f, 399, 0, 239 - 32767}};
  for(const auto &c : cases) {
    EXPECT_EQ(screen_window_x(-10.0f, c.v, 10.0f), c.column) << c.v;
    EXPECT_EQ(screen_window_y(-10.0f, c.v, 10.0f), c.row) << c.v;
    EXPECT_EQ(screen_window_y_nolimit(-10.0f, c.v, 10.0f), c.rowNoLimit) << c.v;
  }
  // an empty range (0 / 0) lands on the edge instead of an undefined conversion
  EXPECT_EQ(screen_window_x(2.0f, 2.0f, 2.0f), 160);
  EXPECT_EQ(screen_window_y(2.0f, 2.0f, 2.0f), 239);
}

TEST_F(GraphPrimitives, PixelsSkipRowZeroAndTheOutside) {
  clearLcd();
  placePixel(5, 0);
  placePixel(400, 5);
  placePixel(399, 239);
  placePixel(0, 1);
  EXPECT_EQ(darkPixels(), (std::set<std::pair<int, int>>{{399, 239}, {0, 1}}));
  removePixel(399, 239);
  EXPECT_EQ(darkPixels(), (std::set<std::pair<int, int>>{{0, 1}}));
  clearLcd();
  plotline1(200, 50, 200, 50);
  EXPECT_EQ(darkPixels(), (std::set<std::pair<int, int>>{{200, 50}}));
  clearLcd();
  plotline1(200, 0, 200, 0);  // a one-pixel line on row 0 draws nothing
  EXPECT_TRUE(darkPixels().empty());
}

TEST_F(GraphPrimitives, MarkersAreCutAtTheEdges) {
  // the cross at (1, 1): lines (0,0)-(3,3) and (0,3)-(3,0), row 0 left out
  clearLcd();
  plotcross(1, 1);
  EXPECT_EQ(darkPixels(), (std::set<std::pair<int, int>>{{1, 1}, {2, 2}, {3, 3}, {0, 3}, {1, 2}, {2, 1}}));
  // the plus at (2, 2): (0,2)-(5,2) and (2,5)-(2,0)
  clearLcd();
  plotplus(2, 2);
  EXPECT_EQ(darkPixels(), (std::set<std::pair<int, int>>{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {2, 5}, {2, 4}, {2, 3}, {2, 1}}));
  // the box at (1, 1): x - 2, y - 2, x - 1 and y - 1 all become 0, so the
  // upper corners fall on row 0
  clearLcd();
  plotbox(1, 1);
  EXPECT_EQ(darkPixels(), (std::set<std::pair<int, int>>{{0, 2}, {0, 3}, {2, 3}, {3, 2}, {3, 3}}));
}

TEST_F(GraphPrimitives, DoubleLineAndRectangle) {
  clearLcd();
  plotline2(1, 10, 4, 10);  // the copy to the left starts at 0, the copy above is row 9
  EXPECT_EQ(darkPixels(), (std::set<std::pair<int, int>>{{0, 10}, {1, 10}, {2, 10}, {3, 10}, {4, 10}, {1, 9}, {2, 9}, {3, 9}, {4, 9}}));
  clearLcd();
  plotrect(10, 10, 12, 12);
  EXPECT_EQ(darkPixels().size(), 8u);
  EXPECT_FALSE(lcd_buffer_pixel_on(11, 11));
}

TEST_F(GraphPrimitives, PointsOfThePlottedMatrix) {
  regStatsXY = INVALID_VARIABLE;
  EXPECT_EQ(grf_x(0), 0.0f);
  EXPECT_EQ(grf_y(0), 0.0f);
  makeDrawMatrix({{"1.5", "-2"}, {"1E50", "3"}});
  regStatsXY = findNamedVariable("DrwMX");
  EXPECT_EQ(grf_x(0), 1.5f);
  EXPECT_EQ(grf_y(0), -2.0f);
  EXPECT_TRUE(std::isinf(grf_x(1)));  // beyond the floats: skipped by the plots
  EXPECT_EQ(grf_y(1), 3.0f);
}
