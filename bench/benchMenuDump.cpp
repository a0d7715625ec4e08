// Speed of a menu-dump page: the MODE page drawn, against the same page
// drawn and encoded as the file's bytes (the write itself is the file
// system's and is left out).
#include "bench.h"

#include "core/entryState.h"
#include "core/items.h"
#include "core/memory.h"
#include "core/registers.h"
#include "menus/softkeys.h"
#include "menus/softmenus.h"
#include "pelmo-gtk/hal/lcd.h"
#include "screen/menuDump.h"
#include "settings/config.h"

#include <algorithm>

namespace {

uint8_t pageBytes[MENU_DUMP_FILE_SIZE];

void drawPage(void) {
  showSoftmenuCurrentPart();
}

void drawAndEncodePage(void) {
  showSoftmenuCurrentPart();
  menuDumpPageBytes(pageBytes);
}

void nothingBefore(void) {}

void nothingAfterwards(bool timed) {
  (void)timed;
}

void benchMenuDumpPage(void) {
  installGmpMemoryFunctions();
  resetCalculatorMemoryAndRegisters();
  lcd_clear_buf();
  calcMode = CM_NORMAL;
  initSoftmenuStack();
  double drawn, encoded;
  {
    const benchQuietStdout_t quiet;
    showSoftmenu(-MNU_MODE);
    // Taken in turns, the fastest of each, so that load elsewhere weighs
    // on both alike.
    drawn   = benchFastestBatchMean(nothingBefore, drawPage, nothingAfterwards, 10, 300);
    encoded = benchFastestBatchMean(nothingBefore, drawAndEncodePage, nothingAfterwards, 10, 300);
    for(int round = 0; round < 4; round++) {
      drawn   = std::min(drawn, benchFastestBatchMean(nothingBefore, drawPage, nothingAfterwards, 10, 300));
      encoded = std::min(encoded, benchFastestBatchMean(nothingBefore, drawAndEncodePage, nothingAfterwards, 10, 300));
    }
  }
  initSoftmenuStack();
  benchReport("menu dump: MODE page drawn", drawn / 1000.0, "us/page");
  benchReport("menu dump: MODE page drawn and encoded", encoded / 1000.0, "us/page");
  benchReport("menu dump: page drawn and encoded over drawn", encoded / drawn, "times");
}

}  // namespace

BENCHMARK_REGISTER(benchMenuDumpPage);
