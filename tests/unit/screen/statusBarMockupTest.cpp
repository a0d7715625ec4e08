// The status-bar mock-up: the battery gauge row by row for a flat, a half
// and a full battery, and the sheet leaving the graph mode behind so that
// no refresh draws over it.
#include "support/calculatorFixture.h"

#include "core/entryState.h"
#include "pelmo-gtk/hal/lcd.h"
#include "screen/statusBarMockup.h"

#include <string>

namespace {

class BatteryGauge : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 1);   // all dark: the gauge clears its slot
  }

  // Columns 389..399 of row y, '#' dark and '.' light.
  static std::string row(uint32_t y) {
    std::string text;
    for(uint32_t x = 389; x < 400; x++) {
      text += lcd_buffer_pixel_on(x, y) ? '#' : '.';
    }
    return text;
  }
};

// Rows 0 (top) to 19 worked out by hand from the gauge's rule: level =
// (voltage - 2000) / 55 rows of charge, narrow in the top rows of the charge
// (two of them above 2750 mV, one below), dots of the outline every other
// row above the charge, narrower in the cap.
TEST_F(BatteryGauge, RowsForThreeVoltages) {
  const std::string blank = "...........";
  const std::string full = "#########..";
  const std::string narrow = "..#####....";
  const std::string side = "#.......#..";
  const std::string cap = "..#...#....";
  struct Case {
    uint16_t voltage;
    std::string rows[20];
  };
  const Case cases[] = {
    // at 2000 mV and below: the bottom row of charge alone, narrow
    {2000, {blank, blank, blank, blank, blank, blank, blank, blank, blank, blank, blank, blank, blank, blank, blank, blank, blank, blank, blank, narrow}},
    // above 5099 mV: twenty rows, the top two narrow, no outline
    {5100, {narrow, narrow, full, full, full, full, full, full, full, full, full, full, full, full, full, full, full, full, full, full}},
    // 2550 mV: level 10; charge rows 19..9 (rows 10 and 9 narrow), outline
    // at rows 9 (over the top row of charge), 7, 5, 3 and the cap at row 1
    {2550, {blank, cap, blank, side, blank, side, blank, side, blank, "#.#####.#..", narrow, full, full, full, full, full, full, full, full, full}},
  };
  for(const Case &c : cases) {
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 1);
    drawBattery(c.voltage);
    for(uint32_t y = 0; y < 20; y++) {
      EXPECT_EQ(row(y), c.rows[y]) << c.voltage << " mV, row " << y;
    }
    EXPECT_TRUE(lcd_buffer_pixel_on(388, 5)) << "left of the slot untouched";
    EXPECT_TRUE(lcd_buffer_pixel_on(390, 20)) << "below the bar untouched";
  }
}

TEST_F(BatteryGauge, TheSheetStaysInGraphMode) {
  calcMode = CM_NORMAL;
  testing::internal::CaptureStdout();
  mockupSB();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(calcMode, CM_GRAPH);
  // Nothing of the sheet below the eleventh text row.
  for(uint32_t y = 200; y < SCREEN_HEIGHT; y++) {
    for(uint32_t x = 0; x < SCREEN_WIDTH; x++) {
      ASSERT_FALSE(lcd_buffer_pixel_on(x, y)) << x << " " << y;
    }
  }
}

}  // namespace
