// The key-timer slots, the uptime clock, TICKS and LASTT.
#include "support/calculatorFixture.h"
#include "support/halStub.h"

#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "keyboard/keyTimers.h"

#include <string>
#include <vector>

namespace {
  // Moves a stubbed microsecond clock and looks at which slots fire, with which param and in which
  // order. Callbacks append to this list, the tests compare it with what they expect, and SetUp
  // empties it because it outlives a test. A slot is configured, then started, and fires when
  // refreshTimer finds it due; moving the clock alone fires nothing, which is why advanceMs does
  // both.
  std::vector<uint16_t> fired;   // params of the callbacks, in firing order

  void recordFiring(uint16_t param) {
    fired.push_back(param);
  }

  // A callback that starts its own slot again for 10 ms.
  void restartItself(uint16_t param) {
    fired.push_back(param);
    fnTimerStart((uint8_t)param, param, 10);
  }

  class KeyTimersTest : public CalculatorTest {
  protected:
    void SetUp() override {
      CalculatorTest::SetUp();
      // Starting at 5 s rather than 0 leaves room for a test to set the clock back.
      halStubSetUptime(5000000);
      fnTimerReset();
      fired.clear();
    }

    static void advanceMs(uint32_t ms) {
      // Milliseconds to microseconds, widened first: a 32-bit product would wrap above 4294967 ms.
      halStubAdvance((uint64_t)ms * 1000u);
      refreshTimer(nullptr);
    }

    static std::string longIntegerX(void) {
      if(getRegisterDataType(REGISTER_X) != dtLongInteger) {
        // A wrong type comes back as text that no expected number can equal, so the failed
        // comparison shows which type was found.
        return "type " + std::to_string(getRegisterDataType(REGISTER_X));
      }
      longInteger_t value;
      longIntegerInit(value);
      convertLongIntegerRegisterToLongInteger(REGISTER_X, value);
      char text[64];
      longIntegerToString(value, 10, text);
      longIntegerFree(value);
      return text;
    }
  };

  TEST_F(KeyTimersTest, SlotFiresOnceWhenDueAndNotBefore) {
    // The 7 given here differs from the 42 of the start, so the check below can tell which of the
    // two reaches the callback.
    fnTimerConfig(TO_FN_LONG, recordFiring, 7);
    fnTimerStart(TO_FN_LONG, 42, 100);
    advanceMs(95);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(fnTimerGetStatus(TO_FN_LONG), TMR_RUNNING);
    advanceMs(5);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], 42u) << "the param of the start is handed to the callback";
    EXPECT_EQ(fnTimerGetStatus(TO_FN_LONG), TMR_COMPLETED);
    advanceMs(500);
    EXPECT_EQ(fired.size(), 1u) << "a start fires at most once";
  }

  TEST_F(KeyTimersTest, RestartMovesExpiryAndStopMakesCompletedSlotIdle) {
    fnTimerConfig(TO_CL_LONG, recordFiring, 1);
    fnTimerStart(TO_CL_LONG, 1, 100);
    advanceMs(80);
    // Restarted at 80 ms, the slot is due at 180: silent at 160, fired at 180.
    fnTimerStart(TO_CL_LONG, 1, 100);
    advanceMs(80);
    EXPECT_TRUE(fired.empty()) << "the second start moved the expiry";
    advanceMs(20);
    EXPECT_EQ(fired.size(), 1u);
    fnTimerStop(TO_CL_LONG);
    EXPECT_EQ(fnTimerGetStatus(TO_CL_LONG), TMR_STOPPED);
    fnTimerStop(TO_AUTO_REPEAT);
    EXPECT_EQ(fnTimerGetStatus(TO_AUTO_REPEAT), TMR_UNUSED) << "stopping an unused slot leaves it unused";
  }

  TEST_F(KeyTimersTest, DueSlotsFireInSlotOrderAndClockGoingBackFiresAllRunning) {
    for(uint8_t nr : {TO_ASM_ACTIVE, TO_FG_LONG, TO_CL_DROP}) {
      fnTimerConfig(nr, recordFiring, nr);
    }
    // Started in another order than the one expected, though all fall due at the same tick, so the
    // order of firing can only come from the slots.
    fnTimerStart(TO_ASM_ACTIVE, TO_ASM_ACTIVE, 10);
    fnTimerStart(TO_CL_DROP, TO_CL_DROP, 10);
    fnTimerStart(TO_FG_LONG, TO_FG_LONG, 10);
    advanceMs(10);
    EXPECT_EQ(fired, (std::vector<uint16_t>{TO_FG_LONG, TO_CL_DROP, TO_ASM_ACTIVE}));

    fired.clear();
    fnTimerStart(TO_FG_LONG, TO_FG_LONG, 60000);
    fnTimerStart(TO_CL_DROP, TO_CL_DROP, 90000);
    // From about 5 s back to 1 ms: neither expiry is reached, yet both running slots fire rather
    // than wait for the clock to catch up. TO_ASM_ACTIVE has completed and stays silent.
    halStubSetUptime(1000);   // the clock went back
    refreshTimer(nullptr);
    EXPECT_EQ(fired, (std::vector<uint16_t>{TO_FG_LONG, TO_CL_DROP}));
  }

  TEST_F(KeyTimersTest, CallbackMayStartItsOwnSlotAgain) {
    fnTimerConfig(TO_TIMER_APP, restartItself, TO_TIMER_APP);
    fnTimerStart(TO_TIMER_APP, TO_TIMER_APP, 10);
    for(int i = 0; i < 3; i++) {
      advanceMs(10);
    }
    EXPECT_EQ(fired.size(), 3u);
    // The restart made inside the callback must survive the firing; were the slot marked completed
    // after its callback, the chain would stop at one.
    EXPECT_EQ(fnTimerGetStatus(TO_TIMER_APP), TMR_RUNNING);
  }

  TEST_F(KeyTimersTest, ExecFiresOnlyRunningSlotsAndOutOfRangeSlotsAreIgnored) {
    fnTimerConfig(TO_FN_EXEC, recordFiring, 3);
    fnTimerExec(TO_FN_EXEC);
    EXPECT_TRUE(fired.empty()) << "a stopped slot does not fire";
    fnTimerStart(TO_FN_EXEC, 3, 150);
    // Fires at once, although none of the 150 ms has passed.
    fnTimerExec(TO_FN_EXEC);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_EQ(fnTimerGetStatus(TO_FN_EXEC), TMR_COMPLETED);

    // TMR_NUMBER is one past the last slot, so the last slot's state is kept to show that these
    // calls leave it alone.
    const kb_timer_t before = timer[TMR_NUMBER - 1];
    fnTimerStart(TMR_NUMBER, 1, 10);
    fnTimerConfig(TMR_NUMBER, recordFiring, 1);
    fnTimerStop(200);
    fnTimerExec(TMR_NUMBER);
    EXPECT_EQ(fnTimerGetStatus(TMR_NUMBER), TMR_UNUSED);
    EXPECT_EQ(timer[TMR_NUMBER - 1].state, before.state);
    EXPECT_EQ(fired.size(), 1u);
  }

  TEST_F(KeyTimersTest, TicksGivesUptimeInTenthsAsLongInteger) {
    halStubSetUptime(12345678);   // 12.345678 s
    setReal(REGISTER_X, "7");
    fnTicks(NOPARAM);
    // 12345678 / 100000 is 123.45..., of which 123 remains.
    EXPECT_EQ(longIntegerX(), "123");
    EXPECT_EQ(text(REGISTER_Y), "7") << "the stack was lifted";
  }

  TEST_F(KeyTimersTest, LastTGivesDurationOfLastOperationAndZeroBeyondThirtyDays) {
    LastOpTimerReStart(ITM_ADD);
    halStubAdvance(1500000);
    LastOpTimerLap(ITM_ADD);
    fnLastT(NOPARAM);
    EXPECT_EQ(longIntegerX(), "15");

    LastOpTimerReStart(ITM_ADD);
    // 31 days are 2678400000000 microseconds; the ull on the first factor makes the whole product
    // 64 bits wide.
    halStubAdvance(31ull * 24 * 3600 * 1000000);
    LastOpTimerLap(ITM_ADD);
    fnLastT(NOPARAM);
    EXPECT_EQ(longIntegerX(), "0");
  }

  TEST_F(KeyTimersTest, UptimeInMillisecondsIsTruncated) {
    halStubSetUptime(1999999);
    // Rounding would give 2000.
    EXPECT_EQ(getUptimeMs(), 1999u);
  }
}
