// The frame buffer: pixel order, the drawing primitive, rectangles and the
// transfer of changed rows only.
#include "pelmo-gtk/hal/lcd.h"

#include "support/halStub.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Each test starts from a blank picture with no row waiting for transfer, so the counts and marks
// it checks come from its own calls.
class Lcd : public testing::Test {
protected:
  void SetUp() override {
    // Clearing leaves the buffer dark, so the fill with 0 must follow to make it light. The
    // refresh then uses up the change marks of that fill, and the counter is reset last because
    // these steps transfer rows themselves.
    lcd_clear_buf();
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    lcd_refresh();
    halStubResetTransferredRows();
  }

  // Byte 0 of a row is its change mark, byte 1 its number counted from the bottom, and the pixels
  // start at byte 2. They run backwards: pixel x is bit 399 - x, so x = 399 is bit 0 of byte 2 and
  // x = 0 is bit 7 of byte 51.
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
  // The stub's picture row lacks the two leading bytes, so index 49 here is byte 51 of the buffer
  // and holds pixels 0 to 7.
  EXPECT_EQ(halStubPictureRow(0)[49], 0xFF);
}

TEST_F(Lcd, PixelOrderOfTheRightAndLeftEdges) {
  bitblt24(399, 1, 5, 1, BLT_OR, 0);
  EXPECT_EQ(row(5)[2], 0x01);
  EXPECT_EQ(row(5)[0], 1);
  // The highest bit of the 24-bit run is its leftmost pixel, so 0x800000 darkens x = 0 alone.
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
  // The copy includes the two leading bytes, so the final comparison also shows that a refused
  // call marks no row as changed.
  memcpy(before, lcd_buffer, sizeof(before));
  bitblt24(10, 0, 3, 1, BLT_OR, 0);
  bitblt24(10, 25, 3, 1, BLT_OR, 0);
  testing::internal::CaptureStdout();
  // This run would end at 390 + 24 - 1 = 413, past column 399. It is refused whole, not clipped,
  // and reported on stdout.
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
  // 50 columns by 3 rows; the right and bottom ends are exclusive, so x = 79 is the last dark
  // column.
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
  // The counter adds up over refreshes. It stays at 2 because the first refresh cleared the marks.
  lcd_refresh();
  EXPECT_EQ(halStubTransferredRows(), 2u);
  setWhitePixel(3, 50);
  lcd_refresh();
  EXPECT_EQ(halStubTransferredRows(), 3u);
}

TEST_F(Lcd, BandsUpToTheLastRow) {
  // All 40 rows are sent although none has changed: this call ignores the marks. In 8 bits, 200 +
  // 100 would become 44 and pass as a valid end.
  lcd_refresh_lines(200, 40);  // ends on row 239: valid
  EXPECT_EQ(halStubTransferredRows(), 40u);
  halStubResetTransferredRows();
  testing::internal::CaptureStderr();
  lcd_refresh_lines(200, 100);  // would wrap in 8 bits; refused
  EXPECT_NE(testing::internal::GetCapturedStderr().find("it should be"), std::string::npos);
  EXPECT_EQ(halStubTransferredRows(), 0u);
}

}  // namespace

// Rectangles and pixels are drawn a byte at a time; the result must be what
// the run primitive draws, 24 columns at a time, dirty marks included.
namespace {

void referenceRectangle(uint32_t x, uint32_t y, uint32_t dx, uint32_t dy, int val) {
  // The sums wrap in 32 bits: 0xFFFFFFF0 + 0x20 gives 0x10, which passes this test. The loops then
  // draw nothing, because their start is already beyond their end.
  if(x + dx > SCREEN_WIDTH || y + dy > SCREEN_HEIGHT) {
    return;
  }
  for(uint32_t strip = x; strip < x + dx; strip += 24) {
    // The last strip takes the remainder: a width of 25 gives strips of 24 and 1.
    const uint32_t width = (x + dx - strip < 24) ? x + dx - strip : 24;
    for(uint32_t r = y; r < y + dy; r++) {
      bitblt24(strip, width, r, 0xFFFFFF, val == 0 ? BLT_ANDN : BLT_OR, 0);
    }
  }
}

// A picture of stripes, so that both setting and clearing show.
void stripes(void) {
  for(uint32_t y = 0; y < SCREEN_HEIGHT; y++) {
    uint8_t *r = lcd_buffer + LCD_LINE_BYTES * y;
    for(uint32_t i = 2; i < LCD_LINE_BYTES; i++) {
      r[i] = (uint8_t)(0x5A ^ (y * 7 + i));
    }
    // The mark is cleared after the bytes are written directly, so a mark found later comes from
    // the drawing under test. Byte 1 keeps the row number.
    r[0] = 0;
  }
}

}  // namespace

TEST_F(Lcd, RectanglesAndPixelsMatchTheRunPrimitive) {
  // Widths of 23, 24 and 25 lie around the strip limit; the others cover byte edges, empty sizes,
  // and sums that overrun the screen or wrap.
  struct { uint32_t x, y, dx, dy; int val; } rects[] = {
    {0, 0, 400, 240, 0}, {0, 0, 400, 240, 0xFF}, {0, 0, 1, 1, 0xFF}, {399, 239, 1, 1, 0xFF}, {399, 0, 1, 240, 0},
    {1, 3, 7, 2, 0xFF}, {7, 3, 9, 2, 0}, {30, 10, 24, 3, 0xFF}, {30, 10, 25, 3, 0}, {30, 10, 23, 3, 0xFF},
    {376, 100, 24, 5, 0}, {377, 100, 23, 5, 0xFF}, {8, 20, 8, 1, 0}, {0, 0, 0, 5, 0xFF}, {5, 5, 5, 0, 0xFF},
    {0, 0, 401, 1, 0xFF}, {0, 239, 1, 2, 0xFF}, {0xFFFFFFF0u, 0, 0x20, 1, 0xFF}, {0, 0xFFFFFFF0u, 1, 0x20, 0xFF},
    {390, 0, 20, 1, 0}, {399, 0, 2, 1, 0},
  };
  std::vector<uint8_t> expected(sizeof(lcd_buffer));
  for(const auto &c : rects) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.dx << "x" << c.dy << " val " << c.val);
    stripes();
    referenceRectangle(c.x, c.y, c.dx, c.dy, c.val);
    memcpy(expected.data(), lcd_buffer, sizeof(lcd_buffer));
    // Both drawings must start from the same stripes, or the second would be laid over the first.
    stripes();
    lcd_fill_rect(c.x, c.y, c.dx, c.dy, c.val);
    EXPECT_EQ(memcmp(expected.data(), lcd_buffer, sizeof(lcd_buffer)), 0);
  }
  struct { uint32_t x, y; } pixels[] = {{0, 0}, {399, 0}, {0, 239}, {399, 239}, {7, 5}, {8, 5}, {200, 100}, {400, 0}, {0, 240}};
  for(const auto &c : pixels) {
    for(int op : {BLT_OR, BLT_ANDN, BLT_XOR}) {
      SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " op " << op);
      stripes();
      bitblt24(c.x, 1, c.y, 1, op, 0);
      memcpy(expected.data(), lcd_buffer, sizeof(lcd_buffer));
      stripes();
      (op == BLT_OR ? setBlackPixel : op == BLT_ANDN ? setWhitePixel : flipPixel)(c.x, c.y);
      EXPECT_EQ(memcmp(expected.data(), lcd_buffer, sizeof(lcd_buffer)), 0);
    }
  }
}

// Evenness follows screen coordinates, not the rectangle's corner: the single cell at 7,9 (sum 16)
// is darkened, the one at 8,9 (sum 17) is not. Odd cells keep their stripes.
TEST_F(Lcd, TheCheckerIsEveryPixelWithAnEvenSumOfItsCoordinates) {
  struct { int32_t x, y, dx, dy; } rects[] = {
    {0, 0, 400, 240}, {-3, -2, 10, 5}, {395, 235, 10, 10}, {7, 9, 1, 1}, {8, 9, 1, 1}, {1, 1, 17, 3},
    {100, 171, 67, 22}, {5, 5, 0, 3}, {5, 5, 3, -1}, {-10, 0, 5, 5},
  };
  std::vector<uint8_t> expected(sizeof(lcd_buffer));
  for(const auto &c : rects) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.dx << "x" << c.dy);
    stripes();
    for(int32_t yy = c.y; yy < c.y + c.dy; yy++) {
      for(int32_t xx = c.x; xx < c.x + c.dx; xx++) {
        // Unlike the plain rectangles, these are clipped: -3,-2 with size 10 x 5 leaves columns 0
        // to 6 and rows 0 to 2. The bounds are tested before the casts to unsigned.
        if(xx >= 0 && xx < SCREEN_WIDTH && yy >= 0 && yy < SCREEN_HEIGHT && (xx + yy) % 2 == 0) {
          bitblt24((uint32_t)xx, 1, (uint32_t)yy, 1, BLT_OR, 0);
        }
      }
    }
    memcpy(expected.data(), lcd_buffer, sizeof(lcd_buffer));
    stripes();
    lcdDarkenChecker(c.x, c.y, c.dx, c.dy);
    EXPECT_EQ(memcmp(expected.data(), lcd_buffer, sizeof(lcd_buffer)), 0);
  }
}
