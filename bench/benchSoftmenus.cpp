// Speed of a softmenu page: the static MODE menu, and the VAR catalog over
// 1000 variables, whose list is rebuilt before each drawing as after every
// item the user runs: with the same variables (the names gathered and found
// unchanged), and with a name changed (gathered, sorted and packed anew).
#include "bench.h"

#include "core/entryState.h"
#include "core/error.h"
#include "core/items.h"
#include "core/memory.h"
#include "core/namedVariables.h"
#include "core/registers.h"
#include "menus/softkeys.h"
#include "menus/softmenus.h"
#include "pelmo-gtk/hal/lcd.h"
#include "screen/screen.h"
#include "settings/config.h"

#include <cstdio>

namespace {

void drawPage(void) {
  showSoftmenuCurrentPart();
}

void keepTheList(void) {}

// As after any item: the list of the menu shown counts as stale.
void forgetTheList(void) {
  cachedDynamicMenu = 0;
}

// As after storing under a new name: the first variable's name changes
// between two spellings, so that the list must be sorted again.
void renameAVariable(void) {
  cachedDynamicMenu = 0;
  char *name = allNamedVariables[0].variableName;
  name[1]    = name[1] == 'Q' ? 'R' : 'Q';
}

void nothingAfterwards(bool timed) {
  (void)timed;
}

// The fastest of 10 batches of 300 pages, so that load elsewhere counts less.
double pageTime(void (*putBack)(void)) {
  return benchFastestBatchMean(putBack, drawPage, nothingAfterwards, 10, 300);
}

void benchSoftmenuPages(void) {
  installGmpMemoryFunctions();
  resetCalculatorMemoryAndRegisters();
  lcd_clear_buf();
  calcMode = CM_NORMAL;
  initSoftmenuStack();

  double mode, var, cached, renamed;
  {
    const benchQuietStdout_t quiet;
    showSoftmenu(-MNU_MODE);
    mode = pageTime(keepTheList);

    // names in a scrambled order, so that the sort has work to do
    for(int i = 0; i < 1000; i++) {
      char name[8];
      snprintf(name, sizeof(name), "%c%03d", 'A' + (i * 7) % 26, (i * 389) % 1000);
      if(findNamedVariable(name) == INVALID_VARIABLE) {
        allocateNamedVariable(name, dtReal34, REAL34_SIZE_IN_BLOCKS);
      }
    }
    initSoftmenuStack();
    showSoftmenu(-MNU_VAR);
    var    = pageTime(forgetTheList);
    cached  = pageTime(keepTheList);
    renamed = pageTime(renameAVariable);
  }
  if(numberOfNamedVariables != 1000 || lastErrorCode != ERROR_NONE) {
    fprintf(stderr, "softmenu page: %u variables made, error %u\n", (unsigned)numberOfNamedVariables, (unsigned)lastErrorCode);
  }
  initSoftmenuStack();

  benchReport("softmenu page: static MODE", mode / 1000.0, "us/page");
  benchReport("softmenu page: VAR of 1000 variables, list rebuilt", var / 1000.0, "us/page");
  benchReport("softmenu page: VAR of 1000 variables, list kept", cached / 1000.0, "us/page");
  benchReport("softmenu page: VAR of 1000 variables, a name changed", renamed / 1000.0, "us/page");
  benchReport("softmenu page: VAR of 1000 variables over static MODE", var / mode, "times");
  benchReport("softmenu page: VAR of 1000 variables, a name changed, over MODE", renamed / mode, "times");
}

}  // namespace

BENCHMARK_REGISTER(benchSoftmenuPages);
