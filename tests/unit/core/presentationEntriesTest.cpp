// The entries of the core presentation that core, mathematics and solver
// functions call (core/presentation.h): each is called at the moment its
// contract names and sees the state it promises; with no table the
// functions still change what they own and show nothing (the equation
// editor, which finds no menu of its own then, stays open). Then the
// interaction layer's table: the argument entry traced before an error, the
// cursor hidden by the confirmation question.
#include "support/calculatorFixture.h"
#include "support/testItemSupport.h"

#include "core/entryState.h"
#include "core/presentation.h"
#include "core/printerState.h"
#include "core/recall.h"
#include "core/registerBlocks.h"
#include "core/screenRefreshMarks.h"
#include "core/store.h"
#include "core/systemFlags.h"
#include "core/temporaryInformation.h"
#include "display/display.h"
#include "mathematics/partsOfNumbers.h"
#include "menus/softmenus.h"
#include "mathematics/rounding.h"
#include "pelmo-gtk/hal/lcd.h"
#include "screen/lcdTick.h"
#include "screen/screen.h"
#include "solver/equation.h"
#include "ui/tam.h"

#include <cstring>
#include <string>

namespace {

// What an entry saw when it was called.
struct Seen {
  // An entry fills just the fields its test looks at, and the others keep the zero of the last
  // reset. Check calls first: a zero elsewhere may simply mean that the entry did not run.
  int      calls;
  uint8_t  calcMode;
  bool     alphaFlag;
  bool     cursorEnabled;
  uint8_t  temporaryInformation;
  uint32_t lastIntegerBase;
  uint8_t  screenUpdatingMode;
  bool     updateDisplayValueX;
  int16_t  regist;
  // The arguments of the register copy as they were handed over; for X = -20.03030 the test
  // expects 20, 3 and 30.
  uint16_t s, n, d;
};

// Global because the table holds plain function pointers, which cannot carry a reference to the
// running test.
Seen seen;

// Copies the globals at the moment of the call, so the test can tell what setConfirmationMode
// changes before the entry and what it changes after it.
void confirmationAsked(void) {
  seen.calls++;
  seen.calcMode             = calcMode;
  seen.alphaFlag            = getSystemFlag(FLAG_ALPHA);
  seen.cursorEnabled        = cursorEnabled;
  seen.temporaryInformation = temporaryInformation;
}

// Both values must already be the new ones when this runs: the base 0, and the mode that skips the
// status bar once.
void pendingBaseDropped(void) {
  seen.calls++;
  seen.lastIntegerBase    = lastIntegerBase;
  seen.screenUpdatingMode = screenUpdatingMode;
}

// Serves several entries without arguments, where the number of calls is all that matters.
void counted(void) {
  seen.calls++;
}

void registersCopiedFromSaveFile(uint16_t s, uint16_t n, uint16_t d) {
  seen.calls++;
  seen.s = s;
  seen.n = n;
  seen.d = d;
}

// Draws no line: writes a text of its own where the X line's text goes.
void registerLineDrawn(int16_t regist) {
  seen.calls++;
  seen.regist              = regist;
  seen.updateDisplayValueX = updateDisplayValueX;
  // The text is written just when the caller has asked for it, so ROUND gets it only if it raised
  // the flag before having the line drawn.
  if(updateDisplayValueX) {
    strcpy(displayValueX, "2.5");
  }
}

// Does nothing; the test compares its address with confirmedFunction.
void confirmed(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
}

// Menus are identified by the negated item number, as in the menuItem of the softmenu table.
int16_t editorMenuShown(void) {
  return -MNU_EQ_EDIT;
}

void equationEditorLeft(void) {
  seen.calls++;
  seen.calcMode  = calcMode;
  seen.alphaFlag = getSystemFlag(FLAG_ALPHA);
}

// Swaps the installed table for one with chosen entries or for none, and puts the installed one
// back after each test.
class PresentationEntries : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    // Copies the table and not the pointer to it, so what is restored later does not depend on
    // what the tests install. The dereference needs a table to be in place already.
    saved = *corePresentation();
    seen  = {};
    lastErrorCode = ERROR_NONE;
  }
  void TearDown() override {
    // The tests of the installed table further down need the interaction layer's entries back,
    // whatever the last test here has installed.
    installCorePresentation(&saved);
    calcMode = CM_NORMAL;
    cursorEnabled = false;
    temporaryInformation = TI_NO_INFO;
  }

  // Only the entry the test sets is there.
  static void install(void (*set)(corePresentation_t &table)) {
    // Entries that are not set stay null, and the function under test has to cope with that. The
    // parameter is a plain function pointer, so the lambdas given to it cannot capture anything.
    corePresentation_t table = {};
    set(table);
    installCorePresentation(&table);
  }

  corePresentation_t saved;
};

// Pins down an order: first the new mode is set and the alpha flag cleared, then the entry is
// called, and after it the cursor is switched off and the temporary information replaced. An entry
// called later could no longer tell where the cursor was drawn.
TEST_F(PresentationEntries, TheConfirmationQuestionHidesTheCursorItWasDrawnWith) {
  for(bool withTable : {true, false}) {
    SCOPED_TRACE(withTable ? "with the entry" : "without a table");
    if(withTable) {
      install([](corePresentation_t &t) { t.confirmationAsked = confirmationAsked; });
    }
    else {
      installCorePresentation(nullptr);
    }
    // Without this reset the second round would still hold the call counted in the first.
    seen = {};
    calcMode = CM_NORMAL;
    _setSystemFlag(FLAG_ALPHA);
    cursorEnabled = true;
    // Any value other than TI_ARE_YOU_SURE would do; it shows whether the entry ran before the
    // information was replaced.
    temporaryInformation = TI_STORCL;
    setConfirmationMode(confirmed);

    EXPECT_EQ(seen.calls, withTable ? 1 : 0);
    if(withTable) {
      EXPECT_EQ(seen.calcMode, CM_CONFIRMATION);
      EXPECT_FALSE(seen.alphaFlag);
      EXPECT_TRUE(seen.cursorEnabled) << "hidden while it is still on";
      EXPECT_EQ(seen.temporaryInformation, TI_STORCL) << "hidden where it was drawn";
    }
    // From here on the checks hold in both rounds, because this state belongs to the core and must
    // not depend on a table.
    EXPECT_EQ(calcMode, CM_CONFIRMATION);
    EXPECT_EQ(previousCalcMode, CM_NORMAL);
    EXPECT_FALSE(getSystemFlag(FLAG_ALPHA));
    EXPECT_FALSE(cursorEnabled);
    EXPECT_EQ(temporaryInformation, TI_ARE_YOU_SURE);
    EXPECT_EQ(confirmedFunction, confirmed);
  }
}

// ENTER and EXIT of the equation editor with its menu shown leave it: the
// entry is told once the normal mode is set and the alpha flag clear.
// Without a table the menu shown reads 0: no editor menu, nothing left.
TEST_F(PresentationEntries, LeavingTheEquationEditorClosesItsMenuThroughTheEntry) {
  // The exit function is wrapped to return true, so that both ways out fit one function pointer
  // and run through the same checks.
  const struct {
    const char *name;
    bool (*leave)(void);
  } ways[] = {
    {"ENTER", [] { return equationEditorEnter(); }},
    {"EXIT", [] { equationEditorExit(); return true; }},
  };
  for(const auto &way : ways) {
    for(bool withTable : {true, false}) {
      SCOPED_TRACE(std::string(way.name) + (withTable ? " with the entries" : " without a table"));
      if(withTable) {
        install([](corePresentation_t &t) {
          t.menuShown          = editorMenuShown;
          t.equationEditorLeft = equationEditorLeft;
        });
      }
      else {
        installCorePresentation(nullptr);
      }
      seen = {};
      lastErrorCode = ERROR_NONE;
      currentFormula = numberOfFormulae;  // no stored equation is touched
      aimBuffer[0] = 0;
      calcMode = CM_EIM;
      _setSystemFlag(FLAG_ALPHA);

      // The result is true in all four rounds, so for ENTER it does not say whether the editor was
      // left; calcMode does.
      EXPECT_TRUE(way.leave());
      EXPECT_EQ(seen.calls, withTable ? 1 : 0);
      if(withTable) {
        EXPECT_EQ(seen.calcMode, CM_NORMAL);
        EXPECT_FALSE(seen.alphaFlag);
      }
      // Mode and flag go together: with the entries the editor ends in normal mode with alpha off,
      // without a table it is still open with alpha on.
      EXPECT_EQ(calcMode, withTable ? CM_NORMAL : CM_EIM);
      EXPECT_EQ(getSystemFlag(FLAG_ALPHA), !withTable);
    }
  }
  // The last round leaves the alpha flag set, and TearDown does not clear it.
  clearSystemFlag(FLAG_ALPHA);
}

TEST_F(PresentationEntries, APendingBaseDroppedRedrawsOnlyWhenOneWasPending) {
  install([](corePresentation_t &t) { t.pendingBaseDropped = pendingBaseDropped; });
  // A base other than 0 counts as pending.
  lastIntegerBase    = 16;
  screenUpdatingMode = SCRUPD_MANUAL_STACK;
  doRefreshSoftMenu  = false;
  setLastintegerBasetoZero();
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.lastIntegerBase, 0u);
  EXPECT_EQ(seen.screenUpdatingMode, SCRUPD_SKIP_STATUSBAR_ONE_TIME);
  EXPECT_TRUE(doRefreshSoftMenu);

  // The marks go back to their starting values so that the effect of the second call can be seen
  // on its own. With the base already 0, the entry and the screen mode are left alone, but the
  // softmenu is still marked for a refresh.
  screenUpdatingMode = SCRUPD_MANUAL_STACK;
  doRefreshSoftMenu  = false;
  setLastintegerBasetoZero();
  EXPECT_EQ(seen.calls, 1) << "no base was pending";
  EXPECT_EQ(screenUpdatingMode, SCRUPD_MANUAL_STACK);
  EXPECT_TRUE(doRefreshSoftMenu);

  // Dropping the base and marking the screen are the core's own work and happen without an entry
  // to tell.
  installCorePresentation(nullptr);
  lastIntegerBase = 2;
  setLastintegerBasetoZero();
  EXPECT_EQ(lastIntegerBase, 0u);
  EXPECT_EQ(screenUpdatingMode, SCRUPD_SKIP_STATUSBAR_ONE_TIME);
}

TEST_F(PresentationEntries, RclSkipSkipsOnlyAfterARecall) {
  install([](corePresentation_t &t) { t.nextStepSkipped = counted; });
  setReal(5, "7");
  // Register 5 is recalled first and the step skipped after that.
  fnRecallPlusSkip(5);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(text(REGISTER_X), "7");
  EXPECT_EQ(seen.calls, 1);

  // The refused recall must not skip: the count stays at the 1 of the successful recall.
  fnRecallPlusSkip(FIRST_LOCAL_REGISTER);  // no local registers: refused
  EXPECT_NE(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(seen.calls, 1);
}

TEST_F(PresentationEntries, RclcfgInvalidatesTheStatusBarWhetherItRecallsOrRefuses) {
  install([](corePresentation_t &t) { t.statusBarInvalidated = counted; });
  // Stores a configuration in register 60, which the recall below needs as its source.
  ASSERT_EQ(runQuietly(ITM_STOCFG, 60), ERROR_NONE);
  EXPECT_EQ(seen.calls, 0) << "STOCFG leaves the status bar alone";
  EXPECT_EQ(runQuietly(ITM_RCLCFG, 60), ERROR_NONE);
  EXPECT_EQ(seen.calls, 1);
  // A real number is no configuration, so this recall fails, and the status bar is invalidated all
  // the same.
  setReal(61, "1");
  EXPECT_EQ(runQuietly(ITM_RCLCFG, 61), ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(seen.calls, 2);
}

TEST_F(PresentationEntries, OnlyANegativeBlockOfRCopyReadsTheSaveFile) {
  install([](corePresentation_t &t) { t.registersCopiedFromSaveFile = registersCopiedFromSaveFile; });
  setReal(20, "5");
  // X packs the whole copy into one number: the integer part is the first source register, two
  // decimals give the count and the next three the destination. 20.01030 copies one register from
  // 20 to 30.
  setReal(REGISTER_X, "20.01030");
  fnRegCopy(NOPARAM);
  EXPECT_EQ(seen.calls, 0);
  EXPECT_EQ(text(30), "5");

  // The minus sign sends the copy to the save file. The entry gets the parts without the sign: 20,
  // 3 and 30.
  setReal(REGISTER_X, "-20.03030");
  fnRegCopy(NOPARAM);
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.s, 20);
  EXPECT_EQ(seen.n, 3);
  EXPECT_EQ(seen.d, 30);
}

// ROUND takes the digits from the text the drawn X line leaves, not from
// a formatting of its own.
TEST_F(PresentationEntries, RoundReadsTheTextTheXLineLeaves) {
  install([](corePresentation_t &t) { t.registerLineDrawn = registerLineDrawn; });
  setReal(REGISTER_X, "2.4999");
  fnRound(NOPARAM);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.regist, REGISTER_X);
  EXPECT_TRUE(seen.updateDisplayValueX);
  EXPECT_FALSE(updateDisplayValueX) << "set only while the line is drawn";
  // X held 2.4999 and the entry wrote "2.5", so this result shows that the text was read back into
  // X.
  EXPECT_EQ(text(REGISTER_X), "2.5");
}

// The tick belongs to the path for integer values: 4 ticks and answers true, while 4.5 is answered
// false before that point and leaves the count at 1.
TEST_F(PresentationEntries, IntegerTestsTickTheLcdBeforeTheyAnswer) {
  install([](corePresentation_t &t) { t.lcdTicked = counted; });
  setReal(REGISTER_X, "4");
  fnCheckInteger(CHECK_INTEGER_EVEN);
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(temporaryInformation, TI_TRUE);
  setReal(REGISTER_X, "4.5");
  fnCheckInteger(CHECK_INTEGER_EVEN);
  EXPECT_EQ(seen.calls, 1) << "not an integer: answered without the tick";
  EXPECT_EQ(temporaryInformation, TI_FALSE);
}

// ---- The interaction layer's table (installed by the test main) -----------

using InstalledPresentation = CalculatorTest;

TEST_F(InstalledPresentation, AnErrorTracesTheArgumentEntryItEndsExceptAMissingLabel) {
  // A mode of 0 means that no argument entry is open. The same error is traced or not depending on
  // that, and a missing label is not traced even during an entry.
  const struct {
    uint16_t tamMode;
    uint8_t  error;
    bool     traced;
  } cases[] = {
    {TM_REGISTER, ERROR_INVALID_DATA_TYPE_FOR_OP, true},
    {TM_REGISTER, ERROR_LABEL_NOT_FOUND, false},
    {0, ERROR_INVALID_DATA_TYPE_FOR_OP, false},
  };
  for(const auto &c : cases) {
    tam.mode = c.tamMode;
    // Cleared in each round, since the first case sets it and the second expects it to stay false.
    printerState.trace_done = false;
    displayCalcErrorMessage(c.error, REGISTER_Z, REGISTER_X);
    EXPECT_EQ(printerState.trace_done, c.traced) << "argument entry " << c.tamMode << ", error " << (int)c.error;
  }
  // This fixture alias has no TearDown of its own, so the test closes the argument entry and
  // clears the error itself.
  tam.mode = 0;
  lastErrorCode = ERROR_NONE;
}

TEST_F(InstalledPresentation, TheConfirmationQuestionErasesTheEntryCursor) {
  lcd_clear_buf();
  cursorFont = &standardFont;
  xCursor = 100;
  yCursor = 100;
  // Paints a block in the cursor's place. It covers x 100 to 105 and y 110 to 115, so the pixel
  // tested at (102, 112) lies inside; the assertion makes sure there is something to erase.
  lcd_fill_rect(xCursor, yCursor + 10, 6, 6, 1);
  ASSERT_TRUE(lcd_buffer_pixel_on(xCursor + 2, yCursor + 12));
  cursorEnabled = true;
  calcMode = CM_NORMAL;
  testing::internal::CaptureStdout();
  setConfirmationMode(confirmed);
  testing::internal::GetCapturedStdout();
  EXPECT_FALSE(lcd_buffer_pixel_on(xCursor + 2, yCursor + 12));
  EXPECT_EQ(softmenu[softmenuStack[0].softmenuId].menuItem, -MNU_YESNO);
  // The question's menu carries the confirmation mode, so the mode must have been set before the
  // menu was shown.
  EXPECT_EQ(softmenuStack[0].calcMode, CM_CONFIRMATION);
  calcMode = CM_NORMAL;
  cursorEnabled = false;
}

}  // namespace
