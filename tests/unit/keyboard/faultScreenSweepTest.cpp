// Every calculator mode that can be reached, with every key (unshifted, f
// and g) and every softkey (its three rows) of every menu the mode can show:
// none may open the fault screen. Each case starts from a reset, enters its
// mode as a user does and presses one key; the failures are gathered and
// reported together, each with its mode, menu, key and the fault's text.
#include "support/keySequence.h"

#include "core/error.h"
#include "core/namedVariables.h"
#include "core/programState.h"
#include "keyboard/calcModes.h"
#include "keyboard/numberEntry.h"
#include "menus/softkeyExecute.h"
#include "menus/softmenuTable.h"
#include "menus/softmenus.h"
#include "graphs/plotSettings.h"
#include "settings/reset.h"
#include "support/matrixTestSupport.h"
#include "support/scratchFolder.h"
#include "keyboard/keyHandling.h"
#include "menus/assignMode.h"
#include "ui/tam.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The run writes its trace to standard output, several lines a key: the
// sweep sends it away and gives it back when it ends.
class SilencedOutput {
public:
  SilencedOutput() {
    fflush(stdout);
    saved = dup(STDOUT_FILENO);
    FILE *sink = fopen("/dev/null", "w");
    if(sink != nullptr) {
      dup2(fileno(sink), STDOUT_FILENO);
      fclose(sink);
    }
  }
  ~SilencedOutput() {
    fflush(stdout);
    if(saved >= 0) {
      dup2(saved, STDOUT_FILENO);
      close(saved);
    }
  }
  SilencedOutput(const SilencedOutput &) = delete;
  SilencedOutput &operator=(const SilencedOutput &) = delete;

private:
  int saved = -1;
};

void addPair(const char *x, const char *y) {
  reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  stringToReal34(REGISTER_REAL34_DATA(REGISTER_X), x, &ctxtReal34);
  reallocateRegister(REGISTER_Y, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  stringToReal34(REGISTER_REAL34_DATA(REGISTER_Y), y, &ctxtReal34);
  runFunction(ITM_SIGMAPLUS);
}

void threePairs(void) {
  addPair("1", "2");
  addPair("2", "3");
  addPair("4", "7");
}

void enterNothing(void) {}
void enterAlpha(void)        { runFunction(ITM_AIM); }
void enterNumber(void)       { addItemToNimBuffer(ITM_1); }
void enterProgram(void)      { runFunction(ITM_PR); }
void enterQuestion(void)     { runFunction(ITM_CLREGS); }
void enterArgument(void)     { runFunction(ITM_STO); }
void enterAssign(void)       { runFunction(ITM_ASSIGN); }
// assign mode with its source chosen: every key is a target
void enterAssignTarget(void) {
  runFunction(ITM_ASSIGN);
  itemToBeAssigned = ITM_sin;
  updateAssignTamBuffer();
}
void enterEquation(void)     { runFunction(ITM_EQ_NEW); }
void enterStatPlot(void)     { threePairs(); runFunction(ITM_PLOT_SCATR); }
void enterGraph(void)        { threePairs(); runFunction(ITM_PLOT_STAT); }
void enterPointList(void) {
  setRealMatrix(findOrAllocateNamedVariable("DrwMX"), 3, 2, {"1", "2", "2", "3", "4", "7"});
  strcpy(plotStatMx, "DrwMX");
  fnPlotSQ(NOPARAM);
  runFunction(ITM_LISTXY);
}
void enterMatrixEditor(void) {
  addItemToNimBuffer(ITM_2);
  runFunction(ITM_ENTER);
  runFunction(ITM_M_NEW);
  runFunction(ITM_M_EDI);
}

struct ModeCase {
  const char *name;
  void      (*enter)(void);
  uint8_t     mode;        // the calculator mode entered
  bool        argument;    // argument entry is open in it
  bool        anyMenu;     // its softkeys may open any menu (the question keeps YES/NO)
};

const ModeCase modes[] = {
  {"normal",             enterNothing,      CM_NORMAL,       false, true},
  {"alpha entry",        enterAlpha,        CM_AIM,          false, true},
  {"number entry",       enterNumber,       CM_NIM,          false, true},
  {"program entry",      enterProgram,      CM_PEM,          false, true},
  {"argument entry",     enterArgument,     CM_NORMAL,       true,  true},
  {"assign mode",        enterAssign,       CM_ASSIGN,       false, true},
  {"assign target",      enterAssignTarget, CM_ASSIGN,       false, true},
  {"yes/no question",    enterQuestion,     CM_CONFIRMATION, false, false},
  {"matrix editor",      enterMatrixEditor, CM_MIM,          false, true},
  {"equation editor",    enterEquation,     CM_EIM,          false, true},
  {"statistics plot",    enterStatPlot,     CM_PLOT_STAT,    false, true},
  {"graph",              enterGraph,        CM_GRAPH,        false, true},
  {"graph's point list", enterPointList,    CM_LISTXY,       false, true},
};

void PrintTo(const ModeCase &c, std::ostream *os) {
  *os << c.name;
}

const char *const shiftNames[] = {"", "f ", "g "};

// One test of the table for each mode (ctest runs them side by side).
class FaultScreenSweep : public KeySequenceTest, public testing::WithParamInterface<ModeCase> {
protected:
  // SAVE, LOAD, SNAP and the other file items write and read in a folder
  // of the test's own.
  void SetUp() override {
    KeySequenceTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(folder.enter("faultScreenSweep"));
  }

  void TearDown() override {
    doFnReset(CONFIRMED, false);
    folder.remove();
    KeySequenceTest::TearDown();
  }

  // The whole calculator is reset as RESET does it (memory, programs,
  // equations, menus, settings), so that no case inherits from another;
  // then the mode of c is entered. False (with a failure) when the mode was
  // not reached, so that the table cannot go stale unseen. A case runs in
  // one key scope, as a key does: the screen goes to the platform once.
  bool start(const ModeCase &c) {
    keyScopeBegin();
    doFnReset(CONFIRMED, false);
    bugScreenCount = 0;
    lastErrorCode  = ERROR_NONE;
    c.enter();
    const bool reached = calcMode == c.mode && (tam.mode != 0) == c.argument && bugScreenCount == 0;
    if(!reached) {
      keyScopeEnd();
      if(!missed) {
        failures.push_back("not reached (mode " + std::to_string(calcMode) + ", error " + std::to_string(lastErrorCode) + ")");
        missed = true;
      }
    }
    return reached;
  }

  // Ends the case started.
  void check(const std::string &what) {
    keyScopeEnd();
    if(bugScreenCount != 0 || calcMode == CM_BUG_ON_SCREEN) {
      failures.push_back(what + ": " + lastBugScreenText);
    }
  }

  static void setShift(int shift) {
    shiftF = shift == 1;
    shiftG = shift == 2;
  }

  ScratchFolder            folder;
  std::vector<std::string> failures;
  size_t                   cases  = 0;
  bool                     missed = false;
};

TEST_P(FaultScreenSweep, NoKeyAndNoSoftkeyOpensTheFaultScreen) {
  const ModeCase &c = GetParam();
  {
    SilencedOutput quiet;
    // the keys, unshifted, with f and with g
    for(int shift = 0; shift < 3; shift++) {
      for(int code = 0; code < 37 && start(c); code++) {
        cases++;
        const char key[3] = {(char)('0' + code / 10), (char)('0' + code % 10), 0};
        setShift(shift);
        btnClicked(nullptr, key);
        check(std::string(shiftNames[shift]) + "key " + key);
      }
    }
    // the softkeys of the three rows of each menu the mode can show
    for(int16_t row = 0; row < NUMBER_OF_SOFTMENU_ROWS; row++) {
      const int16_t id = softmenu[row].menuItem;
      if(!c.anyMenu && id != -MNU_YESNO) {
        continue;
      }
      for(int shift = 0; shift < 3; shift++) {
        for(int key = 1; key <= 6 && start(c); key++) {
          if(id != currentMenu()) {
            showSoftmenu(id);
          }
          cases++;
          const char softkey[2] = {(char)('0' + key), 0};
          setShift(shift);
          executeFunction(softkey, 0);
          check("menu " + std::to_string(id) + " (" + indexOfItems[-id].itemCatalogName + "), " + shiftNames[shift] + "F" + softkey);
        }
      }
    }
  }
  EXPECT_GT(cases, 3u * 37u);
  std::string text;
  for(size_t i = 0; i < failures.size() && i < 40; i++) {
    text += "\n  " + failures[i];
  }
  EXPECT_TRUE(failures.empty()) << c.name << ": " << failures.size() << " of " << cases << " cases opened the fault screen:" << text;
}

std::string modeName(const testing::TestParamInfo<ModeCase> &info) {
  std::string name;
  for(const char *p = info.param.name; *p != 0; p++) {
    if(isalnum((unsigned char)*p)) {
      name += *p;
    }
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryMode, FaultScreenSweep, testing::ValuesIn(modes), modeName);

}  // namespace
