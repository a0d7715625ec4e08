// The frame buffer: pixel order, the drawing primitive, rectangles and the
// transfer of changed rows only.
#include "pelmo-gtk/hal/lcd.h"

#include "support/halStub.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class Lcd : public testing::Test {
protected:
  void SetUp() override {
    lcd_clear_buf();
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    lcd_refresh();
    halStubResetTransferredRows();
  }

  static const uint8_t *row(uint32_t y) {
    return lcd_buffer + LCD_LINE_BYTES * y;
  }
};

TEST_F(Lcd, ClearingMakesEveryRowDarkNumberedAndTransferred) {
  halStubResetTransferredRows();
  lcd_clear_buf();
  EXPECT_EQ(halStubTransferredRows(), 240u);
  for(uint32_t y = 0; y < SCREEN_HEIGHT; y++) {
    EXPECT_EQ(row(y)[1], 239 - y);
    EXPECT_EQ(row(y)[0], 0);
    EXPECT_EQ(lcd_buffer_pixel_on(0, y), 1);
    EXPECT_EQ(lcd_buffer_pixel_on(399, y), 1);
  }
  EXPECT_EQ(halStubPictureRow(0)[49], 0xFF);
}

TEST_F(Lcd, PixelOrderOfTheRightAndLeftEdges) {
  bitblt24(399, 1, 5, 1, BLT_OR, 0);
  EXPECT_EQ(row(5)[2], 0x01);
  EXPECT_EQ(row(5)[0], 1);
  bitblt24(0, 24, 6, 0x800000, BLT_OR, 0);
  EXPECT_EQ(row(6)[51], 0x80);
  EXPECT_EQ(lcd_buffer_pixel_on(0, 6), 1);
  EXPECT_EQ(lcd_buffer_pixel_on(1, 6), 0);
  // A run across a byte boundary: 12 pixels from x = 100.
  bitblt24(100, 12, 7, 0xFFF, BLT_OR, 0);
  for(uint32_t x = 95; x < 117; x++) {
    EXPECT_EQ(lcd_buffer_pixel_on(x, 7), (x >= 100 && x < 112) ? 1 : 0) << x;
  }
  bitblt24(104, 3, 7, 0x7, BLT_XOR, 0);
  EXPECT_EQ(lcd_buffer_pixel_on(105, 7), 0);
  bitblt24(110, 2, 7, 0x3, BLT_ANDN, 0);
  EXPECT_EQ(lcd_buffer_pixel_on(110, 7), 0);
  EXPECT_EQ(lcd_buffer_pixel_on(109, 7), 1);
}

TEST_F(Lcd, RunsOutsideTheBufferDrawNothing) {
  uint8_t before[sizeof(lcd_buffer)];
  memcpy(before, lcd_buffer, sizeof(before));
  bitblt24(10, 0, 3, 1, BLT_OR, 0);
  bitblt24(10, 25, 3, 1, BLT_OR, 0);
  testing::internal::CaptureStdout();
  bitblt24(390, 24, 3, 0xFFFFFF, BLT_OR, 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "In function bitblt24: xmin=390 xmax=413, y=3 dx=24 val=0xffffff blt_op=0 fill=0\n");
  bitblt24(10, 8, 240, 0xFF, BLT_OR, 0);
  bitblt24(10, 8, 100000, 0xFF, BLT_OR, 0);
  bitblt24(10, 8, 3, 0xFF, 7, 0);
  lcd_fill_rect(0, 0, 401, 1, LCD_EMPTY_VALUE);
  lcd_fill_rect(0, 239, 1, 2, LCD_EMPTY_VALUE);
  EXPECT_EQ(memcmp(before, lcd_buffer, sizeof(before)), 0);
  EXPECT_EQ(lcd_buffer_pixel_on(400, 0), 0);
  EXPECT_EQ(lcd_buffer_pixel_on(0, 240), 0);
}

TEST_F(Lcd, FilledRectangles) {
  lcd_fill_rect(30, 10, 50, 3, LCD_EMPTY_VALUE);
  int dark = 0;
  for(uint32_t y = 0; y < SCREEN_HEIGHT; y++) {
    for(uint32_t x = 0; x < SCREEN_WIDTH; x++) {
      dark += lcd_buffer_pixel_on(x, y);
    }
  }
  EXPECT_EQ(dark, 150);
  EXPECT_EQ(lcd_buffer_pixel_on(30, 10), 1);
  EXPECT_EQ(lcd_buffer_pixel_on(79, 12), 1);
  EXPECT_EQ(lcd_buffer_pixel_on(80, 12), 0);
  lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
  EXPECT_EQ(lcd_buffer_pixel_on(40, 11), 0);
}

TEST_F(Lcd, OnlyChangedRowsAreTransferred) {
  setBlackPixel(3, 50);
  setBlackPixel(4, 50);  // the same row twice
  flipPixel(200, 120);
  lcd_refresh();
  EXPECT_EQ(halStubTransferredRows(), 2u);
  EXPECT_EQ(halStubPictureRow(50)[49] & 0x10, 0x10);  // pixel 3: bit 396 = byte 49 bit 4
  lcd_refresh();
  EXPECT_EQ(halStubTransferredRows(), 2u);
  setWhitePixel(3, 50);
  lcd_refresh();
  EXPECT_EQ(halStubTransferredRows(), 3u);
}

TEST_F(Lcd, BandsUpToTheLastRow) {
  lcd_refresh_lines(200, 40);  // ends on row 239: valid
  EXPECT_EQ(halStubTransferredRows(), 40u);
  halStubResetTransferredRows();
  testing::internal::CaptureStderr();
  lcd_refresh_lines(200, 100);  // would wrap in 8 bits; refused
  EXPECT_NE(testing::internal::GetCapturedStderr().find("it should be"), std::string::npos);
  EXPECT_EQ(halStubTransferredRows(), 0u);
}

}  // namespace
