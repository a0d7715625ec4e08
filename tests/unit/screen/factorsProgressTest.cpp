// FACTORS' progress screen as the screen's poll draws it: "Test:" with the
// number under test at row 66 and "Last:" with the factor found last at row
// 102, each pixel for pixel the line drawn alone on a clear screen, the
// register lines Z and Y cleared around them and the X line drawn again.
#include "support/calculatorFixture.h"
#include "support/screenPictures.h"

#include "core/calculatorSettings.h"
#include "core/fonts.h"
#include "core/progress.h"
#include "display/display.h"
#include "screen/lcdTick.h"
#include "screen/screen.h"

#include <cstdio>
#include <string>

namespace {

using screenPictures::darkIn;
using screenPictures::pixelText;

class FactorsProgress : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    installScreenProgressPoll();
    blockMonitoring = false;
  }
};

// The rows of one line of the standard font from row y.
std::string rowsAt(int y) {
  return pixelText(0, y, SCREEN_WIDTH, y + 20);
}

// label and the value drawn alone, as the progress screen formats it.
std::string drawnAlone(const char *label, const real34_t *value, int y) {
  clearScreenOld(false, true, false);
  char number[REAL_TEXT_LENGTH], line[REAL_TEXT_LENGTH + 8];
  real34ToDisplayString(value, amNone, number, &standardFont, 292, 34, false, false, NOIRFRAC);
  snprintf(line, sizeof(line), "%s %s", label, number);
  showString(line, &standardFont, 1, y, vmNormal, false, false);
  return rowsAt(y);
}

TEST_F(FactorsProgress, linesStandWhereTheyBelong) {
  real34_t last, test;
  stringToReal34(&last, "1000000007", &ctxtReal34);
  stringToReal34(&test, "123456789012345678901234567890123456789", &ctxtReal34);
  setReal(REGISTER_X, "8");
  setReal(REGISTER_Y, "77777");
  setReal(REGISTER_Z, "66666");
  const std::string lastAlone = drawnAlone("Last:", &last, FACTORS_PROGRESS_LAST_ROW);
  const std::string testAlone = drawnAlone("Test:", &test, FACTORS_PROGRESS_TEST_ROW);
  ASSERT_GT(darkIn(0, FACTORS_PROGRESS_TEST_ROW, SCREEN_WIDTH, FACTORS_PROGRESS_TEST_ROW + 20), 0);

  clearScreenOld(false, true, false);
  refreshRegisterLine(REGISTER_Z);
  refreshRegisterLine(REGISTER_Y);
  refreshRegisterLine(REGISTER_X);
  const int xLine = darkIn(0, Y_POSITION_OF_REGISTER_X_LINE, SCREEN_WIDTH, Y_POSITION_OF_REGISTER_X_LINE + 32);
  ASSERT_GT(xLine, 0);
  showFactorsProgress(&last, &test);
  EXPECT_EQ(rowsAt(FACTORS_PROGRESS_LAST_ROW), lastAlone);
  EXPECT_EQ(rowsAt(FACTORS_PROGRESS_TEST_ROW), testAlone);
  // Z and Y no longer show their values: nothing dark on their lines
  // outside the two texts.
  EXPECT_EQ(darkIn(0, Y_POSITION_OF_REGISTER_Z_LINE, SCREEN_WIDTH, FACTORS_PROGRESS_TEST_ROW), 0);
  EXPECT_EQ(darkIn(0, FACTORS_PROGRESS_TEST_ROW + 20, SCREEN_WIDTH, FACTORS_PROGRESS_LAST_ROW), 0);
  EXPECT_EQ(darkIn(0, Y_POSITION_OF_REGISTER_X_LINE, SCREEN_WIDTH, Y_POSITION_OF_REGISTER_X_LINE + 32), xLine);
}

}  // namespace
