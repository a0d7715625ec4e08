// The screen dump: its 130-byte header, the order of rows and pixels in
// the 12480 pixel bytes, and the names of the files it writes.
#include "support/calculatorFixture.h"

#include "pelmo-gtk/hal/lcd.h"
#include "screen/screenDump.h"
#include "support/halStub.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// The screen is cleared before each test, so the pixels a test sets are the only dark ones in its
// dump.
class ScreenDump : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    // An empty override makes fnScreenDump name its file from the clock.
    _ioFileNameOverride[0] = 0;
  }

  static uint32_t read32(const uint8_t *at) {
    // The top byte is widened before the shift, because a value from 0x80 up moved by 24 bits does
    // not fit a signed int.
    return at[0] | (at[1] << 8) | (at[2] << 16) | ((uint32_t)at[3] << 24);
  }

  // A file that cannot be opened gives an empty vector, so a wrong name fails the size checks.
  static std::vector<uint8_t> fileBytes(const char *name) {
    std::ifstream in(name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(ScreenDump, HeaderAndABlankScreen) {
  static uint8_t bytes[SCREEN_DUMP_FILE_SIZE];
  screenDumpBytes(bytes);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  struct Field {
    int offset;
    uint32_t value;
  };
  // The file size 12610 is the 130-byte header plus 12480 pixel bytes, which are 240 rows of 52
  // bytes: 400 pixels fill 50 bytes and two more pad the row to a multiple of four.
  const Field fields[] = {{2, 12610}, {10, 130}, {14, 108}, {18, 400}, {22, 240}, {34, 12480}, {38, 6780}, {42, 6780},
                          {46, 2},    {50, 2},   {54, 0x73524742u}, {106, 2}, {122, 0x00DFF5CCu}, {126, 0}};
  for(const Field &f : fields) {
    EXPECT_EQ(read32(bytes + f.offset), f.value) << "offset " << f.offset;
  }
  EXPECT_EQ(bytes[26] | (bytes[27] << 8), 1);
  EXPECT_EQ(bytes[28] | (bytes[29] << 8), 1);
  for(int i = 130; i < SCREEN_DUMP_FILE_SIZE; i++) {
    ASSERT_EQ(bytes[i], 0) << "offset " << i;
  }
}

TEST_F(ScreenDump, RowsBottomUpAndPixelsMostSignificantFirst) {
  setBlackPixel(0, 239);
  setBlackPixel(399, 0);
  setBlackPixel(9, 100);
  static uint8_t bytes[SCREEN_DUMP_FILE_SIZE];
  screenDumpBytes(bytes);
  // Row 239 is stored first and x = 0 is the highest bit. For (9, 100) the row is 239 - 100 = 139,
  // the byte 9 / 8 = 1 and the bit 0x80 >> 1 = 0x40.
  EXPECT_EQ(bytes[130], 0x80);
  EXPECT_EQ(bytes[130 + 239 * 52 + 49], 0x01);
  EXPECT_EQ(bytes[130 + (239 - 100) * 52 + 1], 0x40);
  int dark = 0;
  for(int i = 130; i < SCREEN_DUMP_FILE_SIZE; i++) {
    dark += __builtin_popcount(bytes[i]);
  }
  // Three dark bits in all means that no pixel is stored twice or out of place.
  EXPECT_EQ(dark, 3);
  // The two padding bytes of every row stay 0.
  for(int row = 0; row < 240; row++) {
    EXPECT_EQ(bytes[130 + row * 52 + 50], 0);
    EXPECT_EQ(bytes[130 + row * 52 + 51], 0);
  }
}

TEST_F(ScreenDump, FileNames) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "fyrelScreenDump";
  std::filesystem::create_directories(folder);
  const std::filesystem::path previous = std::filesystem::current_path();
  // The dumps are opened by bare name, so they land in the current folder.
  std::filesystem::current_path(folder);

  // 2021-06-15 23:30:05 UTC, two hours east.
  halStubSetRealTime(1623799805, 7200);
  fnScreenDump(NOPARAM);
  // Two hours east of 23:30:05 is 01:30:05 on the next day, hence the 16th in the name.
  EXPECT_EQ(fileBytes("20210616-01300500.bmp").size(), (size_t)SCREEN_DUMP_FILE_SIZE);

  snprintf(_ioFileNameOverride, sizeof(_ioFileNameOverride), "%s", "abcdefghijklmnopqrstuvwxyz0123");
  fnScreenDump(NOPARAM);
  // Of the 30 characters given, the file name keeps the first 21, with no extension added.
  EXPECT_EQ(fileBytes("abcdefghijklmnopqrstu").size(), (size_t)SCREEN_DUMP_FILE_SIZE);
  EXPECT_EQ(_ioFileNameOverride[0], 0) << "the name is used once";

  // The clock has not moved, so the next dump gets the same name. Without the removal the old file
  // could pass for the new one.
  std::filesystem::remove("20210616-01300500.bmp");
  setBlackPixel(5, 5);
  fnScreenDump(NOPARAM);
  const std::vector<uint8_t> bytes = fileBytes("20210616-01300500.bmp");
  ASSERT_EQ(bytes.size(), (size_t)SCREEN_DUMP_FILE_SIZE);
  EXPECT_EQ(bytes[130 + 234 * 52], 0x04);

  halStubSetRealTime(0, 0);
  // The folder is left before it is deleted.
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
}

}  // namespace
