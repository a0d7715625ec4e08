// The line printer of the graph screens: header rows and dots, number lines
// 20 rows apart, their ends.
#include "support/graphTestSupport.h"

#include "screen/screen.h"

namespace {
std::vector<std::pair<std::string, int>> lines;
void recordLine(const char *text, uint32_t x, int32_t y) {
  (void)x;
  lines.emplace_back(text, y);
}
}  // namespace

using GraphText = GraphTest;

TEST_F(GraphText, HeaderAndNumberLines) {
  lines.clear();
  graphTextRecorder = recordLine;
  print_linestr("Head", true);
  for(int k = 0; k < 11; k++) {
    print_numberstr(("line " + std::to_string(k)).c_str(), false);
  }
  print_numberstr("again", false);
  graphTextRecorder = nullptr;
  ASSERT_EQ(lines.size(), 12u);  // the eleventh number line (row 240) is not drawn
  EXPECT_EQ(lines[0].second, 20);
  EXPECT_EQ(lines[0].first.rfind("Head...", 0), 0u);
  EXPECT_LT(stringWidthPelmo(lines[0].first.c_str(), 0, 0, true, true) - 388, 12);  // dots up to the right edge
  EXPECT_GE(stringWidthPelmo(lines[0].first.c_str(), 0, 0, true, true), 388);
  for(int k = 0; k < 10; k++) {
    EXPECT_EQ(lines[(size_t)k + 1].second, 40 + 20 * k) << k;
  }
  EXPECT_EQ(lines[11].first, "again");  // after row 240 the lines start again at row 20
  EXPECT_EQ(lines[11].second, 20);
}

TEST_F(GraphText, LongLinesAreCut) {
  lines.clear();
  graphTextRecorder = recordLine;
  const std::string wide(120, 'W');
  print_linestr(wide.c_str(), true);
  graphTextRecorder = nullptr;
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].first.find('.'), std::string::npos);  // too long for dots
  EXPECT_LT(lines[0].first.size(), wide.size());
  // a number line longer than the screen ends at its right edge
  lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
  print_numberstr(std::string(80, '8').c_str(), true);
  int dark = 0;
  for(uint32_t x = 0; x < 392; x++) {
    for(uint32_t y = 20; y < 40; y++) {
      dark += lcd_buffer_pixel_on(x, y) != 0;
    }
  }
  EXPECT_GT(dark, 0);
  EXPECT_EQ(g_line_x, 0);
  EXPECT_EQ(g_line_y, 20);
}
