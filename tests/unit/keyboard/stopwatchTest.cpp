// The stopwatch on the stub's wall clock: clock times against the times
// shown and stored (across midnight, over hours between readings, laps and
// their total), the register number typed on the keys, the times handed to
// registers and to the statistics (hours from
// tests/data/stopwatch/hourReferences.py), recall, the countdown and its
// beep, and the refusals.

#include "support/halStub.h"
#include "support/keySequence.h"

#include "core/error.h"
#include "core/errorCodes.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/registers.h"
#include "core/stack.h"
#include "keyboard/keyTimers.h"
#include "keyboard/stopwatch.h"
#include "screen/registerBrowser.h"
#include "screen/statusBar.h"
#include "settings/reset.h"
#include "statistics/stats.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A multiple of 86400, so hours, minutes and seconds added to it are the time of day in UTC, and
// each further 86400 moves to the same time on the next day.
const int64_t day = 1772668800;   // 2026-03-05 00:00:00 UTC

// The wall clock at hh:mm:ss.mmm of the day, plus whole days.
void clockAt(int h, int m, int s, int ms, int days = 0) {
  // Whole seconds and milliseconds reach the stub by separate calls. For example clockAt(0, 0, 0,
  // 700, 1) gives day + 86400 s and 700 ms, which is 1200 ms after clockAt(23, 59, 59, 500).
  halStubSetRealTime(day + 86400 * days + 3600 * h + 60 * m + s, 0);
  halStubSetRealTimeMilliseconds(ms);
}

// Each test moves the clock by hand and then calls the stopwatch. No real time passes, so the
// expected milliseconds are exact.
class StopwatchTest : public KeySequenceTest {
protected:
  void SetUp() override {
    KeySequenceTest::SetUp();
    // Nonzero leftovers go in before the reset, so the zeros found by
    // AResetLeavesItStoppedWithNoLaps must come from the setup that follows and not from a fresh
    // process.
    timerValue = 777;
    timerTotalTime = 5;
    doFnReset(CONFIRMED, false);
    // The base setup runs again after the reset, so that the reset cannot undo what it lays down.
    KeySequenceTest::SetUp();
    clockAt(12, 0, 0, 0);
    // The countdown test compares the total number of streams, so sounds from earlier work must
    // not be counted, and its beep has to reach the stub with FLAG_QUIET clear.
    halStubForgetSoundStreams();
    clearSystemFlag(FLAG_QUIET);
  }
  void TearDown() override {
    // The milliseconds go back to zero so that a fraction set here does not leak into later tests
    // on the same stub.
    halStubSetRealTimeMilliseconds(0);
    KeySequenceTest::TearDown();
  }

  // A decimal text in the register form of the decimal layer.
  static std::string decimalText(const char *value) {
    // Going through real34_t gives the expected number the same rounding and spelling as a
    // register value, so the two can be compared as plain texts.
    real34_t r;
    char buffer[64];
    stringToReal34(&r, value, &ctxtReal34);
    return real34ToString(&r, buffer);
  }

  // Uses getTimerValue() rather than timerValue, so the line follows clockAt() while the watch
  // runs and needs no stop first.
  static std::string line(void) {
    char text[160];
    timerLineText(text, getTimerValue());
    return text;
  }
};

TEST_F(StopwatchTest, AResetLeavesItStoppedWithNoLaps) {
  EXPECT_EQ(timerStartTime, TIMER_STOPPED);
  EXPECT_EQ(timerValue, 0u);
  EXPECT_EQ(timerTotalTime, 0u);
  // Bit 0x80 turns the tenths on and the low seven bits hold the register number. 0x80 is
  // therefore tenths shown and register 00, as the line below reads.
  EXPECT_EQ(timerCraAndDeciseconds, 0x80);
  EXPECT_EQ(line(), " 0:00:00.0 [00]");
}

// Started before midnight, left running outside its mode and stopped after
// it as OFF does: the time across midnight, not some 49 days.
TEST_F(StopwatchTest, StoppedAfterMidnightHoldsTheTimeAcrossIt) {
  clockAt(23, 59, 59, 500);
  fnItemTimerApp(NOPARAM);
  fnStartStopTimerApp(NOPARAM);
  EXPECT_TRUE(getSystemFlag(FLAG_RUNTIM));
  EXPECT_EQ(fnTimerGetStatus(TO_TIMER_APP), TMR_RUNNING);
  // Leaving the mode does not stop the watch: the run goes on in CM_NORMAL until fnStopTimerApp().
  fnLeaveTimerApp();
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_TRUE(watchIconEnabled) << "a watch running in the background shows its icon";
  // By time of day alone the difference is 700 - 86399500 = -86398800 ms, which wraps in uint32_t
  // to 4208568496 ms, some 49 days. Counting the day change adds 86400000 and gives 1200.
  clockAt(0, 0, 0, 700, 1);
  fnStopTimerApp();
  EXPECT_EQ(timerValue, 1200u);
  EXPECT_FALSE(getSystemFlag(FLAG_RUNTIM));
  EXPECT_FALSE(watchIconEnabled);
  EXPECT_NE(fnTimerGetStatus(TO_TIMER_APP), TMR_RUNNING);
  EXPECT_EQ(line(), " 0:00:01.2 [00]");
}

TEST_F(StopwatchTest, HoursBetweenReadingsAndAMidnightAmongThem) {
  clockAt(21, 0, 0, 0);
  fnStartStopTimerApp(NOPARAM);
  const struct { int h, m, s, ms, days; uint32_t lap; const char *text; } readings[] = {
    {22, 30, 0, 0, 0, 5400000, " 1:30:00.0 [00]"},
    {23, 59, 59, 900, 0, 10799900, " 2:59:59.9 [00]"},
    {2, 0, 0, 50, 1, 18000050, " 5:00:00.0 [00]"},
    {9, 15, 30, 0, 1, 44130000, "12:15:30.0 [00]"},
  };
  // Laps count from the start at 21:00, not from the previous reading: 02:00:00.050 on the next
  // day is 5 h and 50 ms, or 18000050. The text cuts to tenths, so the 50 ms do not show.
  for(const auto &r : readings) {
    SCOPED_TRACE(r.text);
    clockAt(r.h, r.m, r.s, r.ms, r.days);
    EXPECT_EQ(getTimerValue(), r.lap);
    EXPECT_EQ(line(), r.text);
  }
  // The clock has not moved since the last reading, so stopping must store exactly that reading.
  fnStopTimerApp();
  EXPECT_EQ(timerValue, 44130000u);
}

TEST_F(StopwatchTest, LapsKeepATotalMarkedWithTheBoldT) {
  clockAt(8, 0, 0, 0);
  fnStartStopTimerApp(NOPARAM);
  clockAt(8, 0, 5, 0);
  fnRegAddLapTimerApp(NOPARAM);   // LAP→R: 5.0 s into R00, the next lap starts
  EXPECT_EQ(getRegisterDataType(0), dtTime);
  char stored[64];
  EXPECT_EQ(std::string(real34ToString(REGISTER_REAL34_DATA(0), stored)), "5.0");
  EXPECT_EQ(timerTotalTime, 5000u);
  clockAt(8, 0, 7, 500);
  // The total in front includes the running lap: 5.0 s stored plus 2.5 s running make 7.5 s. The
  // register number has stepped to 01.
  EXPECT_EQ(line(), " 0:00:07.5" STD_SUP_BOLD_T "   0:00:02.5 [01]");
  fnDecisecondTimerApp(NOPARAM);
  // With the tenths off, two blank glyphs stand where the point and digit were, so the columns
  // keep their places. The 2.5 s lap shows as 2, cut and not rounded.
  EXPECT_EQ(line(), " 0:00:07" STD_SUP_BOLD_T STD_SPACE_PUNCTUATION STD_SPACE_FIGURE "   0:00:02" STD_SPACE_PUNCTUATION STD_SPACE_FIGURE " [01]");
  // The second lap runs from 8:00:05 to 8:00:09, so 4000 ms join the 5000 already in the total.
  clockAt(8, 0, 9, 0);
  fnRegAddLapTimerApp(NOPARAM);
  EXPECT_EQ(timerTotalTime, 9000u);
  fnResetTimerApp(NOPARAM);
  EXPECT_EQ(timerTotalTime, 0u);
  EXPECT_EQ(timerValue, 0u);
  EXPECT_NE(timerStartTime, TIMER_STOPPED) << "RESET keeps a running watch running";
}

TEST_F(StopwatchTest, TheRegisterNumberIsTypedOnTheKeys) {
  runFunction(ITM_TIMER);
  ASSERT_EQ(calcMode, CM_TIMER);
  // A second digit completes the number and takes effect at once, without ENTER.
  keys({"4", "2"});
  EXPECT_EQ(timerCraAndDeciseconds & 0x7F, 42);
  // One digit leaves the entry open: the line shows it with the cursor, and BACKSPACE then empties
  // the field without closing it.
  keys({"7"});
  EXPECT_EQ(line(), " 0:00:00.0 [7" STD_CURSOR "]");
  keys({"BACKSPACE"});
  EXPECT_EQ(line(), " 0:00:00.0 [" STD_CURSOR STD_SPACE_FIGURE "]");
  keys({"4", "ENTER"});
  EXPECT_EQ(timerCraAndDeciseconds & 0x7F, 4);
  EXPECT_EQ(getRegisterDataType(4), dtReal34) << "ENTER after one digit only chooses the register";
  // Stepping wraps at both ends of 00 to 99: UP from 99 gives 0 and DOWN from 0 gives 99.
  keys({"9", "9", "UP"});
  EXPECT_EQ(timerCraAndDeciseconds & 0x7F, 0);
  keys({"DOWN"});
  EXPECT_EQ(timerCraAndDeciseconds & 0x7F, 99);
  EXPECT_EQ(timerCraAndDeciseconds & 0x80, 0x80) << "the tenths bit is kept";
  keys({"EXIT"});
  EXPECT_EQ(calcMode, CM_NORMAL);
}

TEST_F(StopwatchTest, TimToRStoresTheLapAsATimeAndStepsTheRegister) {
  timerValue = 12345;
  timerCraAndDeciseconds = 0x80 | 7;
  rbr1stDigit = true;
  fnRegAddTimerApp(NOPARAM);
  ASSERT_EQ(getRegisterDataType(7), dtTime);
  char buffer[64];
  // 12345 ms are cut to 12.3 s for the register, while timerValue keeps the full milliseconds.
  EXPECT_EQ(std::string(real34ToString(REGISTER_REAL34_DATA(7), buffer)), "12.3");
  EXPECT_EQ(timerCraAndDeciseconds & 0x7F, 8);
  EXPECT_EQ(timerValue, 12345u) << "TIM→R takes no lap";
}

// The points (lap number, hours) against exact fractions rounded to 34 digits.
TEST_F(StopwatchTest, TimesAddLapNumberAndHoursToTheStatistics) {
  // Laps are cut to tenths before the division by 3600: 12345 ms count as 12.3 s, or 0.0034166...
  // h, and 199 ms as 0.1 s, or 0.0000277... h. sumY is the running sum of the rows.
  const struct { uint32_t lap; int n; const char *hours, *sumY; } laps[] = {
    {12345, 1, "0.003416666666666666666666666666666667", "0.003416666666666666666666666666666667"},
    {90000, 2, "0.025", "0.02841666666666666666666666666666667"},
    {199, 3, "0.00002777777777777777777777777777777778", "0.02844444444444444444444444444444444"},
  };
  for(const auto &c : laps) {
    SCOPED_TRACE(c.n);
    timerValue = c.lap;
    if(c.n == 2) {
      fnAddLapTimerApp(NOPARAM);
      EXPECT_EQ(timerValue, 0u) << "LAP→Σ starts the next lap";
      // The total holds only this lap: the 12345 ms of the first round went through
      // fnAddTimerApp(), which adds nothing to it.
      EXPECT_EQ(timerTotalTime, 90000u);
    }
    else {
      fnAddTimerApp(NOPARAM);
    }
    ASSERT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_EQ(text(REGISTER_X), std::to_string(c.n)) << "x is the lap number";
    EXPECT_EQ(text(REGISTER_Y), decimalText(c.hours)) << "y the hours";
    // fnStatSum() puts its result in X, so the lap number and the hours have to be checked before
    // it.
    fnStatSum(SUM_N);
    EXPECT_EQ(text(REGISTER_X), std::to_string(c.n));
    fnStatSum(SUM_Y);
    EXPECT_EQ(text(REGISTER_X), decimalText(c.sumY));
  }
}

TEST_F(StopwatchTest, RecallSetsTheLapFromHoursOrATime) {
  // A plain number is taken as hours and a time as seconds: 0.5 gives 1800000 ms, the time 90
  // gives 1:30 and the long integer 2 gives 7200000 ms.
  setReal(3, "0.5");
  fnRecallTimerApp(3);
  EXPECT_EQ(timerValue, 1800000u);
  reallocateRegister(4, dtTime, REAL34_SIZE_IN_BLOCKS, amNone);
  stringToReal34(REGISTER_REAL34_DATA(4), "90", &ctxtReal34);
  fnRecallTimerApp(4);
  EXPECT_EQ(line(), " 0:01:30.0 [00]");
  uInt64ToLongIntegerRegister(2, false, 5);
  fnRecallTimerApp(5);
  EXPECT_EQ(timerValue, 7200000u);
}

TEST_F(StopwatchTest, RecallRefusesStringsAndTimesThatDoNotFit) {
  timerValue = 4000;
  setString(3, "abc");
  testing::internal::CaptureStdout();
  fnRecallTimerApp(3);
  std::string detail = testing::internal::GetCapturedStdout();
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_NE(detail.find("cannot recall"), std::string::npos) << detail;
  EXPECT_NE(detail.find("to the stopwatch"), std::string::npos) << detail;
  EXPECT_EQ(timerValue, 4000u);
  // Two negative values and two that are too large: 4294967.296 s is 2^32 ms, one more than
  // uint32_t holds, and 1193.1 h is 4295160000 ms.
  const struct { dataType_t type; const char *value; } bad[] = {
    {dtTime, "-1"}, {dtReal34, "-0.001"}, {dtTime, "4294967.296"}, {dtReal34, "1193.1"},
  };
  for(const auto &b : bad) {
    SCOPED_TRACE(b.value);
    lastErrorCode = ERROR_NONE;
    reallocateRegister(6, b.type, REAL34_SIZE_IN_BLOCKS, amNone);
    stringToReal34(REGISTER_REAL34_DATA(6), b.value, &ctxtReal34);
    testing::internal::CaptureStdout();
    fnRecallTimerApp(6);
    detail = testing::internal::GetCapturedStdout();
    EXPECT_EQ(lastErrorCode, ERROR_OUT_OF_RANGE);
    EXPECT_NE(detail.find("does not fit to uint32_t"), std::string::npos) << detail;
    EXPECT_EQ(timerValue, 4000u);
    // A nonzero countdown makes the clearing visible: the value that recall has just refused sets
    // it to zero without an error.
    remainingMsecCountdown = 3;
    lastErrorCode = ERROR_NONE;
    fnSetCountDownTimerApp(6);
    EXPECT_EQ(lastErrorCode, ERROR_NONE) << "the countdown clears silently";
    EXPECT_EQ(remainingMsecCountdown, 0u);
  }
  // the largest time that fits: 4294967.295 s
  reallocateRegister(6, dtTime, REAL34_SIZE_IN_BLOCKS, amNone);
  // Digits below a millisecond are cut. Rounding 4294967295.9 ms up would give 2^32, which no
  // longer fits.
  stringToReal34(REGISTER_REAL34_DATA(6), "4294967.2959", &ctxtReal34);
  fnRecallTimerApp(6);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(timerValue, 4294967295u);
}

TEST_F(StopwatchTest, ATenSecondCountdownBeepsOnce) {
  reallocateRegister(5, dtTime, REAL34_SIZE_IN_BLOCKS, amNone);
  stringToReal34(REGISTER_REAL34_DATA(5), "10", &ctxtReal34);
  runFunction(ITM_TIMER);
  clockAt(10, 0, 0, 0);
  fnSetCountDownTimerApp(5);
  EXPECT_EQ(remainingMsecCountdown, 10000u);
  EXPECT_EQ(timerStartTime, TIMER_STOPPED) << "setting a countdown stops the watch";
  fnStartStopTimerApp(NOPARAM);
  // At exactly 10 s the countdown is used up but still silent; the beep comes on the first
  // fnShowTimerApp() after that moment, here at 10.1 s.
  for(int s : {3, 9, 10}) {
    clockAt(10, 0, s, 0);
    fnShowTimerApp();
    EXPECT_TRUE(halStubSoundStreams().empty()) << s << " s";
  }
  clockAt(10, 0, 10, 100);
  fnShowTimerApp();
  EXPECT_EQ(halStubSoundStreams().size(), 4u) << "one BEEP of four tones";
  EXPECT_EQ(remainingMsecCountdown, 0u);
  // The zero left in remainingMsecCountdown means that no countdown is pending, so later redraws
  // stay silent.
  clockAt(10, 0, 12, 0);
  fnShowTimerApp();
  EXPECT_EQ(halStubSoundStreams().size(), 4u) << "only once";
}

}  // namespace
