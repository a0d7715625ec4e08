// Each key from start to end: one flush of the changed rows at its end, no
// event of the shell run inside it, and keys that arrive while a computation
// lets the window breathe handled after it (EXIT stops the computation).
#include "support/keySequence.h"

#include "core/decimalLayer.h"
#include "core/progress.h"
#include "mathematics/matrixServices.h"
#include "keyboard/keyHandling.h"
#include "pelmo-gtk/hal/lcd.h"

#include <string>

namespace {
  // Drives whole keys and long computations against a stubbed window, whose event hook
  // countEventRuns plays what the shell does while a computation lets it breathe. The globals here
  // link the two: a test sets the switches, opens a key scope and polls, the hook acts on the
  // switches, and the test then reads the count and the flag. They outlive a test, so SetUp puts
  // them back before it installs the hook.
  int         eventRuns = 0;
  bool        pictureWasTheFrameBuffer = true;   // at every run of the events so far
  bool        checkPictureInEvents = false;
  std::string keyDuringEvents;   // the key the "window" presses and releases while its events run
  bool        advanceClockInEvents = false;

  void countEventRuns(void) {
    eventRuns++;
    // The picture is compared before the clock moves or a key arrives, so it is judged as the
    // breath found it. One wrong pixel at any breath leaves the flag false for the rest of the
    // test.
    if(checkPictureInEvents) {
      for(uint32_t y = 0; y < SCREEN_HEIGHT; y++) {
        for(uint32_t x = 0; x < SCREEN_WIDTH; x++) {
          const uint32_t bit = SCREEN_WIDTH - 1 - x;
          if((((halStubPictureRow(y)[bit / 8] >> (bit % 8)) & 1) != 0) != (lcd_buffer_pixel_on(x, y) != 0)) {
            pictureWasTheFrameBuffer = false;
          }
        }
      }
    }
    if(advanceClockInEvents) {
      // 600 ms is more than the half second between breaths, so the next poll is due again at
      // once.
      halStubAdvance(600000);    // the window's 5 ms tick comes due meanwhile
      refreshTimer(nullptr);
    }
    if(!keyDuringEvents.empty()) {
      const std::string key = keyDuringEvents;
      // Emptied before the key is sent, so the key arrives at one breath only, however often the
      // events run afterwards.
      keyDuringEvents.clear();
      btnPressed(nullptr, nullptr, key.c_str());
      btnReleased(nullptr, nullptr, key.c_str());
    }
  }

  bool pictureIsTheFrameBuffer(void) {
    for(uint32_t y = 0; y < SCREEN_HEIGHT; y++) {
      for(uint32_t x = 0; x < SCREEN_WIDTH; x++) {
        // The platform's rows run from right to left: x = SCREEN_WIDTH - 1 is bit 0 of byte 0, and
        // x = SCREEN_WIDTH - 10 gives bit 9, which is bit 1 of byte 1.
        const uint32_t bit = SCREEN_WIDTH - 1 - x;
        if((((halStubPictureRow(y)[bit / 8] >> (bit % 8)) & 1) != 0) != (lcd_buffer_pixel_on(x, y) != 0)) {
          return false;
        }
      }
    }
    return true;
  }

  class KeyHandlingTest : public KeySequenceTest {
  protected:
    void SetUp() override {
      KeySequenceTest::SetUp();
      eventRuns = 0;
      keyDuringEvents.clear();
      advanceClockInEvents = false;
      checkPictureInEvents = false;
      pictureWasTheFrameBuffer = true;
      halStubSetPendingEventsHook(countEventRuns);
    }
    void TearDown() override {
      // The hook goes first, so that nothing done by the base class's teardown can reach it.
      halStubSetPendingEventsHook(nullptr);
      currentKeyCode = 255;
      KeySequenceTest::TearDown();
    }
  };

  TEST_F(KeyHandlingTest, AKeyFlushesOnceAndRunsNoEventInside) {
    struct { const char *how; int press, release; } cases[] = {
      {"click (the PC keyboard's path)", 1, 1},
      {"press then release (the mouse's path)", 1, 0},
    };
    for(const auto &c : cases) {
      SCOPED_TRACE(c.how);
      setStack("2.5", "0.25", "0", "0");
      // Drawn and flushed before counting starts, so that rows changed by setStack are not charged
      // to the key.
      refreshScreen(0);
      refreshLcd(nullptr);
      eventRuns = 0;
      const std::string plus = keyString("+");
      if(c.release == 1) {
        const uint32_t before = lcdFlushCount;
        btnClicked(nullptr, plus.c_str());
        EXPECT_EQ(lcdFlushCount - before, 1u) << "one flush for the whole key";
      }
      else {
        uint32_t before = lcdFlushCount;
        // The buffer is wiped and redrawn here, and the count is taken again afterwards, so only
        // the flush of the press itself is measured.
        lcd_clear_buf();
        refreshScreen(0);
        refreshLcd(nullptr);
        before = lcdFlushCount;
        btnPressed(nullptr, nullptr, plus.c_str());
        EXPECT_EQ(lcdFlushCount - before, 1u) << "the press shows the name held, in one flush";
        EXPECT_EQ(showFunctionNameItem, ITM_ADD);
        EXPECT_TRUE(pictureIsTheFrameBuffer()) << "the name held reached the window";
        before = lcdFlushCount;
        btnReleased(nullptr, nullptr, plus.c_str());
        EXPECT_EQ(lcdFlushCount - before, 1u) << "the release shows the result, in one flush";
      }
      EXPECT_EQ(eventRuns, 0) << "no event of the shell runs inside a key";
      // Both paths must end with the same sum, 2.5 + 0.25, and leave no hold on the flushes; a
      // hold left over would keep later keys off the window.
      EXPECT_EQ(text(REGISTER_X), "2.75");
      EXPECT_FALSE(lcdFlushesHeld());
    }
  }

  TEST_F(KeyHandlingTest, TheFlushedPictureIsTheFrameBuffer) {
    setStack("2.5", "0.25", "0", "0");
    lcd_clear_buf();   // the platform's picture starts as the frame buffer
    btnClicked(nullptr, keyString("+").c_str());
    for(uint32_t y = 0; y < SCREEN_HEIGHT; y++) {
      for(uint32_t x = 0; x < SCREEN_WIDTH; x++) {
        const uint32_t bit = SCREEN_WIDTH - 1 - x;
        const bool shown = (halStubPictureRow(y)[bit / 8] >> (bit % 8)) & 1;
        // ASSERT stops at the first wrong pixel and names its position, instead of reporting
        // thousands of them.
        ASSERT_EQ(shown, lcd_buffer_pixel_on(x, y) != 0) << "pixel " << x << "," << y;
      }
    }
  }

  TEST_F(KeyHandlingTest, AKeyDuringAComputationRunsAfterIt) {
    setStack("2", "3", "0", "0");
    halStubAdvance(1000000);   // the first poll breathes
    keyDuringEvents = keyString("+");
    keyScopeBegin();           // a key whose item computes for a while
    // The hook presses and releases + inside this poll. With the scope open both events are
    // queued, so X is still 2; keyScopeEnd replays them and X becomes 2 + 3 = 5.
    checkHalfSec();
    EXPECT_EQ(eventRuns, 1);
    EXPECT_EQ(heldBackKeyEvents(), 2u) << "press and release wait";
    EXPECT_EQ(text(REGISTER_X), "2") << "nothing ran inside the computation";
    EXPECT_FALSE(exitKeyWaiting());
    keyScopeEnd();
    EXPECT_EQ(heldBackKeyEvents(), 0u);
    EXPECT_EQ(text(REGISTER_X), "5") << "the + key ran after it";
  }

  TEST_F(KeyHandlingTest, ExitDuringAComputationStopsItAndIsNotRunAgain) {
    setStack("2", "3", "0", "0");
    halStubAdvance(1000000);
    keyDuringEvents = keyString("EXIT");
    keyScopeBegin();
    checkHalfSec();
    EXPECT_TRUE(exitKeyWaiting()) << "the poll sees EXIT";
    // EXIT is noticed by the poll but not queued, unlike the + key of the test before; otherwise
    // it would run a second time when the scope ends.
    EXPECT_EQ(heldBackKeyEvents(), 0u);
    currentKeyCode = 255;
    keyScopeEnd();
    // An untouched stack and no function name on show prove that the end of the scope replayed
    // nothing.
    EXPECT_EQ(stack(), "2 3 0 0");
    EXPECT_EQ(showFunctionNameItem, 0);
  }

  TEST_F(KeyHandlingTest, TheWindowBreathesAtMostEveryHalfSecond) {
    halStubAdvance(1000000);
    keyScopeBegin();
    // The first call breathes, because a second has passed; the other nine see the same clock and
    // must not.
    for(int i = 0; i < 10; i++) {
      checkHalfSec();
    }
    EXPECT_EQ(eventRuns, 1) << "the clock stood still";
    // 499 ms after the breath is still too early; the 1 ms added below makes exactly 500, which is
    // enough.
    halStubAdvance(499000);
    checkHalfSec();
    EXPECT_EQ(eventRuns, 1);
    halStubAdvance(1000);
    checkHalfSec();
    EXPECT_EQ(eventRuns, 2);
    keyScopeEnd();
  }

  TEST_F(KeyHandlingTest, KeyTimersWaitWhileTheWindowBreathes) {
    // A timer that fires during the breath would run its handler inside the
    // computation: the tick is skipped then, and served after it.
    fnTimerStart(TO_CL_LONG, TO_CL_LONG, 10);
    // The 10 ms timer is now long overdue, and the poll is due as well. The first tick to see the
    // timer is the one the hook makes inside the breath.
    halStubAdvance(1000000);
    advanceClockInEvents = true;
    keyScopeBegin();
    checkHalfSec();
    keyScopeEnd();
    EXPECT_EQ(eventRuns, 1);
    EXPECT_EQ(fnTimerGetStatus(TO_CL_LONG), TMR_RUNNING) << "the tick inside the breath was skipped";
    refreshTimer(nullptr);
    EXPECT_NE(fnTimerGetStatus(TO_CL_LONG), TMR_RUNNING) << "the next tick serves it";
  }

  // EIGVAL of an 8 x 8 matrix polls at every pass of its iteration.
  void eightByEightInX(void) {
    initMatrixRegister(REGISTER_X, 8, 8, false);
    for(int i = 0; i < 8; i++) {
      for(int j = 0; j < 8; j++) {
        // The values are fixed, so every run iterates alike. Off the diagonal they lie from -5 to
        // 5, and the 9 added on it keeps it positive: element (0,0) is 0 - 5 + 9 = 4, element
        // (2,1) is 13 % 11 - 5 = -3.
        const std::string value = std::to_string(((i * 5 + j * 3) % 11) - 5 + (i == j ? 9 : 0));
        stringToReal34(REGISTER_REAL34_MATRIX_ELEMENTS(REGISTER_X) + 8 * i + j, value.c_str(), &ctxtReal34);
      }
    }
  }

  TEST_F(KeyHandlingTest, ALongItemFlushesOnlyWhenTheWindowBreathes) {
    eightByEightInX();
    lcd_clear_buf();
    halStubAdvance(1000000);
    advanceClockInEvents = true;   // every poll breathes
    checkPictureInEvents = true;
    keyScopeBegin();
    const uint32_t before = lcdFlushCount;
    reallyRunFunction(ITM_EIGVAL, NOPARAM);
    // Taken before keyScopeEnd, so that a flush at the end of the key is not counted as one made
    // during the computation.
    const uint32_t during = lcdFlushCount - before;
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_GT(eventRuns, 2) << "the iteration polled";
    EXPECT_LE(during, (uint32_t)eventRuns) << "a flush only where the window breathed";
    EXPECT_GE(during, 1u) << "the hourglass went to the window at the first breath";
    EXPECT_TRUE(pictureWasTheFrameBuffer) << "at each breath the window showed what was drawn";
    keyScopeEnd();
  }

  TEST_F(KeyHandlingTest, ExitPressedInTheWindowStopsALongItem) {
    eightByEightInX();
    halStubAdvance(1000000);
    advanceClockInEvents = true;
    // Sent at the first breath; the iteration has to notice it at a poll and give up with an
    // error.
    keyDuringEvents = keyString("EXIT");
    keyScopeBegin();
    testing::internal::CaptureStdout();
    reallyRunFunction(ITM_EIGVAL, NOPARAM);
    // Ends the capture before the checks, so that their own messages reach the real output.
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(lastErrorCode, ERROR_SOLVER_ABORT);
    EXPECT_NE(out.find("Exit while calculating"), std::string::npos) << out;
    EXPECT_EQ(getRegisterDataType(REGISTER_X), dtReal34Matrix) << "the matrix stays";
    currentKeyCode = 255;
    keyScopeEnd();
    EXPECT_EQ(heldBackKeyEvents(), 0u);
  }
}
