// The date and time model: the calendar switch and its skipped days, leap
// years of both calendars, validity of every day of the switch years, the
// week rules at year boundaries, the round trip between day numbers and
// calendar dates, day arithmetic on stored dates, the range checks, H.MMSS
// and the texts of today.
//
// Week numbers of the table come from Python (date.isocalendar for ISO; for
// US and ME a day-by-day search of the first week-1 reference day of
// January); the Gregorian JDs from date.toordinal() + 1721425.
#include "support/calculatorFixture.h"
#include "support/halStub.h"

#include "mathematics/comparisonReals.h"
#include "mathematics/dateTime.h"

#include <cstdio>
#include <string>

namespace {

// Parses decimal text, which lets the tables hold values no integer can express, such as 1.5, NaN
// or Inf.
real34_t r34(const char *text) {
  real34_t x;
  stringToReal34(&x, text, &ctxtReal34);
  return x;
}

// Goes through decimal text so that day numbers beyond 32 bits stay exact; 24 characters hold the
// longest int64_t with sign and terminator. A literal 0 as argument would be ambiguous between
// this overload and the one taking a pointer.
real34_t r34(int64_t n) {
  char digits[24];
  snprintf(digits, sizeof(digits), "%lld", (long long)n);
  return r34(digits);
}

std::string str34(const real34_t &x) {
  char buffer[REAL34_STRING_LENGTH];
  return real34ToString(&x, buffer);
}

// An integer real34 as a machine integer.
int64_t toInt(const real34_t &x) {
  real_t value;
  // Starts as true, so the check below passes only if realToInt clears it.
  bool   error = true;
  real34ToReal(&x, &value);
  // EXPECT is used because ASSERT needs a function that returns void. A non-integer is reported
  // here and the conversion still goes on.
  EXPECT_TRUE(real34IsAnInteger(&x)) << str34(x);
  // The result is treated as a magnitude and the sign is put back on return: -4712 is converted as
  // 4712 and then negated.
  const int64_t magnitude = (int64_t)realToInt(&value, INT64_MAX, DEC_ROUND_DOWN, &error);
  EXPECT_FALSE(error) << str34(x);
  return realIsNegative(&value) ? -magnitude : magnitude;
}

// A calendar date in machine integers. The year needs 64 bits because the tables go up to year
// 99999999999. Years are counted with a year 0, so negative values are ordinary years.
struct Ymd {
  int64_t year;
  int     month;
  int     day;
  bool operator==(const Ymd &o) const { return year == o.year && month == o.month && day == o.day; }
  // Compares year, then month, then day, which is calendar order. The round-trip test relies on it
  // to show that dates increase.
  bool operator<(const Ymd &o) const {
    return year != o.year ? year < o.year : (month != o.month ? month < o.month : day < o.day);
  }
};

// Lets the test framework print a date in its failure messages instead of raw bytes.
std::ostream &operator<<(std::ostream &os, const Ymd &d) {
  return os << d.year << "-" << d.month << "-" << d.day;
}

// Composes a day number under the calendar that firstGregorianDay selects at the time of the call,
// so a test must set the switch first. It does not ask whether the date exists; valid() does that.
int64_t jdOf(const Ymd &d) {
  const real34_t y = r34(d.year), m = r34(d.month), da = r34(d.day);
  real34_t jd;
  composeJulianDay(&y, &m, &da, &jd);
  return toInt(jd);
}

// The inverse of jdOf for valid dates, under the same switch day. Each part passes through toInt,
// so a fractional year, month or day would fail the test.
Ymd ymdOf(int64_t jd) {
  const real34_t j = r34(jd);
  real34_t y, m, d;
  decomposeJulianDay(&j, &y, &m, &d);
  return {toInt(y), (int)toInt(m), (int)toInt(d)};
}

// Depends on the current switch day as well: 10 October 1582 is refused with the 1582 switch and
// accepted with the 1752 one.
bool valid(const Ymd &d) {
  const real34_t y = r34(d.year), m = r34(d.month), da = r34(d.day);
  return isValidDay(&y, &m, &da);
}

// The answer depends on the switch day too, since a year such as 1700 is leap in the Julian
// calendar and common in the Gregorian.
bool leap(int64_t year) {
  const real34_t y = r34(year);
  return isLeapYear(&y);
}

// Reads the week rule from the globals firstDayOfWeek and firstWeekOfYearDay, so both must be set
// before the call.
uint32_t weekOf(int64_t jd) {
  const real34_t j = r34(jd);
  return getWeekOfYear(&j);
}

// Gives 1 for Monday up to 7 for Sunday, whatever day the week rule starts on.
uint32_t dayOfWeek(int64_t jd) {
  const real34_t j = r34(jd);
  return julianDayToDayOfWeek(&j);
}

// Gives the tests one starting point: the 1752 switch and ISO weeks, which begin on Monday (1) and
// take the first Thursday (4) of January as reference. Tests overwrite these globals freely, so
// TearDown puts the same values back.
class DateTimeTest : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    firstGregorianDay  = FIRST_GREGORIAN_DAY_1752;
    firstDayOfWeek     = 1;
    firstWeekOfYearDay = 4;
  }
  void TearDown() override {
    firstGregorianDay  = FIRST_GREGORIAN_DAY_1752;
    firstDayOfWeek     = 1;
    firstWeekOfYearDay = 4;
  }
};

// ---------------------------------------------------------------------------
// The calendar switch
// ---------------------------------------------------------------------------

TEST_F(DateTimeTest, CalendarSwitchAtEachPreset) {
  // The switch day is the day number of the first Gregorian day, so 0 makes day 0 and later days
  // Gregorian. Day numbers run on without a gap while the dates jump: with the 1582 preset 2299160
  // is 4 October and 2299161 is 15 October.
  const struct { uint32_t switchDay; int64_t jd; Ymd date; } cases[] = {
    {FIRST_GREGORIAN_DAY_1582, 2299160, {1582, 10, 4}},   // last Julian day
    {FIRST_GREGORIAN_DAY_1582, 2299161, {1582, 10, 15}},  // first Gregorian day
    {0,                        2299160, {1582, 10, 14}},  // Gregorian throughout
    {FIRST_GREGORIAN_DAY_1752, 2299160, {1582, 10, 4}},
    {FIRST_GREGORIAN_DAY_1752, 2361221, {1752, 9, 2}},
    {FIRST_GREGORIAN_DAY_1752, 2361222, {1752, 9, 14}},
    {FIRST_GREGORIAN_DAY_1873, 2405159, {1872, 12, 19}},
    {FIRST_GREGORIAN_DAY_1873, 2405160, {1873, 1, 1}},
    {FIRST_GREGORIAN_DAY_1949, 2433190, {1949, 9, 17}},
    {FIRST_GREGORIAN_DAY_1949, 2433191, {1949, 10, 1}},
    {FIRST_GREGORIAN_DAY_1752, 0,       {-4712, 1, 1}},   // day 0 of the Julian calendar
    {0,                        0,       {-4713, 11, 24}},
    {FIRST_GREGORIAN_DAY_1752, 2451545, {2000, 1, 1}},
    {FIRST_GREGORIAN_DAY_1752, 36524251721059, {99999999999, 12, 31}},  // last valid day
  };
  for(const auto &c : cases) {
    // Must come before both conversions, which read the global. Checking the two directions
    // separately keeps an error in one from being cancelled by the same error in the other.
    firstGregorianDay = c.switchDay;
    EXPECT_EQ(ymdOf(c.jd), c.date) << "switch " << c.switchDay << ", JD " << c.jd;
    EXPECT_EQ(jdOf(c.date), c.jd) << "switch " << c.switchDay << ", " << c.date;
  }
}

TEST_F(DateTimeTest, ComposeInEachCalendarAlone) {
  const real34_t y = r34(1582), m = r34(10), d = r34(4);
  real34_t jd;
  composeJulianDay_j(&y, &m, &d, &jd);
  EXPECT_EQ(toInt(jd), 2299160);
  // The same written date falls ten days earlier when read as Gregorian: 2299160 - 10 = 2299150.
  // The 1752 switch from SetUp does not affect this, though it makes 1582 a Julian year.
  composeJulianDay_g(&y, &m, &d, &jd);
  EXPECT_EQ(toInt(jd), 2299150);
  firstGregorianDay = 0;
  composeJulianDay(&y, &m, &d, &jd);
  EXPECT_EQ(toInt(jd), 2299150);
}

// Works out the expected length apart from the code under test. The calendars differ in February
// of century years: 1900 has 29 days when julian is true and 28 otherwise.
int monthLength(int64_t year, int month, bool julian) {
  static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if(month != 2) {
    return lengths[month - 1];
  }
  const bool leapYear = julian ? year % 4 == 0 : (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0));
  return leapYear ? 29 : 28;
}

// Every day of each switch year, the 31sts included, against the calendar:
// the days the switch skips are refused. (31 December 1872 of the Julian
// calendar is skipped by the 1873 preset: it composes to the JD of Gregorian
// 12 January 1873.) February of each of these years is Julian.
TEST_F(DateTimeTest, EveryDayOfTheSwitchYearsAndTheSkippedOnes) {
  // Each skipped range lies within one month, because the loop compares it with a single month
  // number. For the 1873 preset that month is December of the year before, so 1872 is the year
  // walked through.
  const struct { uint32_t switchDay; int64_t year; int month; int firstSkipped; int lastSkipped; } cases[] = {
    {FIRST_GREGORIAN_DAY_1582, 1582, 10, 5, 14},
    {FIRST_GREGORIAN_DAY_1752, 1752, 9, 3, 13},
    {FIRST_GREGORIAN_DAY_1873, 1872, 12, 20, 31},
    {FIRST_GREGORIAN_DAY_1949, 1949, 9, 18, 30},
  };
  for(const auto &c : cases) {
    firstGregorianDay = c.switchDay;
    int     validDays = 0;
    // -1 stands for no earlier valid day yet; the day numbers of these years are far above 0.
    int64_t previousJd = -1;
    for(int month = 1; month <= 12; month++) {
      // Runs to 31 in every month so that days such as 31 April are tested as invalid.
      for(int day = 1; day <= 31; day++) {
        const bool skipped  = month == c.month && day >= c.firstSkipped && day <= c.lastSkipped;
        const bool expected = day <= monthLength(c.year, month, true) && !skipped;
        EXPECT_EQ(valid({c.year, month, day}), expected) << "switch " << c.switchDay << ": " << Ymd{c.year, month, day};
        if(expected) {
          // The valid days of the year are consecutive days.
          const int64_t jd = jdOf({c.year, month, day});
          if(previousJd >= 0) {
            // Holds across the gap as well: 2 and 14 September 1752 must have neighbouring day
            // numbers.
            EXPECT_EQ(jd, previousJd + 1) << Ymd{c.year, month, day};
          }
          previousJd = jd;
          validDays++;
        }
      }
    }
    // The Julian leap rule fits because February comes before the switch in these years. For 1752
    // that leaves 366 - 11 = 355 valid days, for 1949 it leaves 365 - 13 = 352.
    const int yearLength = c.year % 4 == 0 ? 366 : 365;
    EXPECT_EQ(validDays, yearLength - (c.lastSkipped - c.firstSkipped + 1)) << c.year;

    // Under the Gregorian calendar throughout, and under another preset, the
    // skipped days exist.
    for(uint32_t other : {0u, c.switchDay == FIRST_GREGORIAN_DAY_1752 ? FIRST_GREGORIAN_DAY_1582 : FIRST_GREGORIAN_DAY_1752}) {
      firstGregorianDay = other;
      for(int day = c.firstSkipped; day <= c.lastSkipped; day++) {
        EXPECT_TRUE(valid({c.year, c.month, day})) << "switch " << other << ": " << Ymd{c.year, c.month, day};
      }
    }
  }
}

TEST_F(DateTimeTest, LeapYearsInBothCalendars) {
  // A year is judged by the calendar in force under the given switch. The large years check exact
  // arithmetic: 99999999996 divides by 4 but not by 100, while 99999999900 divides by 100 but
  // leaves 300 when divided by 400.
  const struct { uint32_t switchDay; int64_t year; bool leap; } cases[] = {
    {FIRST_GREGORIAN_DAY_1752, 1700, true},   // still Julian
    {FIRST_GREGORIAN_DAY_1582, 1700, false},
    {0,                        1700, false},
    {FIRST_GREGORIAN_DAY_1582, 2000, true},
    {FIRST_GREGORIAN_DAY_1752, 2000, true},
    {FIRST_GREGORIAN_DAY_1873, 2000, true},
    {FIRST_GREGORIAN_DAY_1949, 2000, true},
    {0,                        2000, true},
    {FIRST_GREGORIAN_DAY_1949, 1900, true},   // still Julian
    {FIRST_GREGORIAN_DAY_1873, 1900, false},
    {FIRST_GREGORIAN_DAY_1752, 1900, false},
    {0,                        1900, false},
    {FIRST_GREGORIAN_DAY_1582, 1500, true},
    {0,                        1500, false},
    {FIRST_GREGORIAN_DAY_1752, 2023, false},
    {FIRST_GREGORIAN_DAY_1752, 2024, true},
    {FIRST_GREGORIAN_DAY_1752, 0,    true},
    {FIRST_GREGORIAN_DAY_1752, -1,   false},
    {FIRST_GREGORIAN_DAY_1752, -4,   true},
    {FIRST_GREGORIAN_DAY_1752, -100, true},   // Julian
    {0,                        -100, false},  // -100 mod 400 is 300
    {0,                        -400, true},
    {0,                        99999999996, true},
    {0,                        99999999900, false},
  };
  for(const auto &c : cases) {
    firstGregorianDay = c.switchDay;
    EXPECT_EQ(leap(c.year), c.leap) << "switch " << c.switchDay << ", year " << c.year;
  }
}

TEST_F(DateTimeTest, ValidityOfTypedDays) {
  // Typed values come as text because fractions, NaN, infinities and exponents must be refused or
  // accepted by value. The first valid date is -4712-01-01 in both calendars, although it is day 0
  // in the Julian and day 38 in the Gregorian.
  const struct { uint32_t switchDay; const char *y; const char *m; const char *d; bool valid; } cases[] = {
    {FIRST_GREGORIAN_DAY_1752, "2023", "4",  "31", false},
    {FIRST_GREGORIAN_DAY_1752, "2023", "5",  "31", true},
    {FIRST_GREGORIAN_DAY_1752, "2023", "2",  "29", false},
    {FIRST_GREGORIAN_DAY_1752, "2024", "2",  "29", true},
    {FIRST_GREGORIAN_DAY_1752, "2024", "2",  "30", false},
    {FIRST_GREGORIAN_DAY_1752, "1700", "2",  "29", true},
    {FIRST_GREGORIAN_DAY_1582, "1700", "2",  "29", false},
    {FIRST_GREGORIAN_DAY_1949, "1900", "2",  "29", true},
    {FIRST_GREGORIAN_DAY_1752, "1900", "2",  "29", false},
    {FIRST_GREGORIAN_DAY_1752, "-4713", "12", "31", false},
    {FIRST_GREGORIAN_DAY_1752, "-4712", "1", "1",  true},
    {0,                        "-4712", "1", "1",  true},
    {FIRST_GREGORIAN_DAY_1752, "2023", "0",  "1",  false},
    {FIRST_GREGORIAN_DAY_1752, "2023", "13", "1",  false},
    {FIRST_GREGORIAN_DAY_1752, "2023", "1",  "0",  false},
    {FIRST_GREGORIAN_DAY_1752, "2023", "1",  "32", false},
    {FIRST_GREGORIAN_DAY_1752, "2023", "1",  "1.5", false},
    {FIRST_GREGORIAN_DAY_1752, "2023", "1.5", "1", false},
    {FIRST_GREGORIAN_DAY_1752, "2023.5", "1", "1", false},
    {FIRST_GREGORIAN_DAY_1752, "NaN",  "1",  "1",  false},
    {FIRST_GREGORIAN_DAY_1752, "2023", "1",  "Inf", false},
    {FIRST_GREGORIAN_DAY_1752, "2.023E3", "1.0E1", "3.10E1", true},  // integers in any notation
    {FIRST_GREGORIAN_DAY_1752, "99999999999", "12", "31", true},
  };
  for(const auto &c : cases) {
    firstGregorianDay = c.switchDay;
    const real34_t y = r34(c.y), m = r34(c.m), d = r34(c.d);
    EXPECT_EQ(isValidDay(&y, &m, &d), c.valid) << c.y << "-" << c.m << "-" << c.d << " switch " << c.switchDay;
  }
}

// ---------------------------------------------------------------------------
// Days of the week and weeks of the year
// ---------------------------------------------------------------------------

TEST_F(DateTimeTest, DaysOfTheWeek) {
  // The weekday follows from the day number alone. For example 2451545 leaves 5 when divided by 7,
  // and counting from Monday as 1 gives 6.
  EXPECT_EQ(dayOfWeek(0), 1u);          // a Monday
  EXPECT_EQ(dayOfWeek(2451545), 6u);    // Saturday 1 January 2000
  EXPECT_EQ(dayOfWeek(2460375), 2u);    // Tuesday 5 March 2024
  EXPECT_EQ(dayOfWeek(2299160), 4u);    // Thursday 4 October 1582 ...
  // The calendar switch drops dates but no weekdays, so Friday follows Thursday across the gap.
  EXPECT_EQ(dayOfWeek(2299161), 5u);    // ... and Friday 15 October
  for(int64_t jd = 2451540; jd < 2451560; jd++) {
    // The expression steps 1 to 7 and wraps: 6 % 7 + 1 is 7, and 7 % 7 + 1 is 1.
    EXPECT_EQ(dayOfWeek(jd + 1), dayOfWeek(jd) % 7 + 1) << jd;
  }
}

// One date with the rule it is judged by. The first two members are copied into firstDayOfWeek and
// firstWeekOfYearDay, so their order must match the pairs in the macros below.
struct WeekCase {
  uint8_t firstDay;
  uint8_t firstWeekDay;
  Ymd     date;
  uint32_t week;
};

// Each macro expands to two initialisers, the first day of the week and the reference weekday.
// They are undefined after their last use to keep such short names from replacing text further
// down.
#define ISO 1, 4
#define US  7, 6
#define ME  6, 5

// Week 1 is the week that holds January's first reference weekday. Under US, 1 January 2022 is
// itself the first Saturday and closes week 1, so 2 January opens week 2. Under ME the week starts
// on that Saturday and ends on Friday 7 January, so week 2 begins on the 8th.
const WeekCase weekCases[] = {
  {ISO, {2023, 1, 1}, 52},   // a Sunday, in the last week of 2022
  {ISO, {2023, 1, 2}, 1},
  {ISO, {2025, 12, 29}, 1},  // a Monday, in the first week of 2026
  {ISO, {2020, 12, 31}, 53},
  {ISO, {2021, 1, 3}, 53},
  {ISO, {2021, 1, 4}, 1},
  {ISO, {2026, 1, 1}, 1},
  {ISO, {2024, 12, 29}, 52},
  {ISO, {2024, 12, 30}, 1},
  {US,  {2022, 1, 1}, 1},    // a Saturday
  {US,  {2022, 1, 2}, 2},
  {US,  {2023, 12, 30}, 52},
  {US,  {2023, 12, 31}, 1},  // the week that holds 1 January 2024
  {US,  {2017, 1, 1}, 1},
  {US,  {2016, 12, 31}, 53},
  {ME,  {2022, 1, 1}, 1},
  {ME,  {2022, 1, 7}, 1},
  {ME,  {2022, 1, 8}, 2},
  {ME,  {2021, 12, 24}, 52},
  {ME,  {2021, 12, 31}, 53},
  {ME,  {2022, 12, 31}, 1},
};

TEST_F(DateTimeTest, WeekOfYearAtYearBoundaries) {
  for(const WeekCase &c : weekCases) {
    firstDayOfWeek     = c.firstDay;
    firstWeekOfYearDay = c.firstWeekDay;
    // The casts are needed because a uint8_t would be streamed as a character, not as a number.
    EXPECT_EQ(weekOf(jdOf(c.date)), c.week) << "rule " << (int)c.firstDay << "/" << (int)c.firstWeekDay << ", " << c.date;
  }
}

// Over three decades, for each rule: the number changes only on the first
// day of a week, by one or back to 1, and week 1 holds the first
// firstWeekOfYearDay of January.
TEST_F(DateTimeTest, WeekNumbersRunOnAndRestartOnTheReferenceDay) {
  // The extra braces turn each macro's two values into one row, so {ISO} becomes {1, 4}.
  const uint8_t rules[][2] = {{ISO}, {US}, {ME}};
  const int64_t first = jdOf({1999, 12, 1});
  const int64_t last  = jdOf({2031, 1, 31});
  for(const auto &rule : rules) {
    firstDayOfWeek     = rule[0];
    firstWeekOfYearDay = rule[1];
    // Starts from the day before the range so that the first pass has something to compare with.
    uint32_t previous = weekOf(first - 1);
    for(int64_t jd = first; jd <= last; jd++) {
      const uint32_t week = weekOf(jd);
      if(dayOfWeek(jd) == firstDayOfWeek) {
        // A year has 52 or 53 weeks, so a restart at 1 is accepted after those two numbers and no
        // others.
        EXPECT_TRUE(week == previous + 1 || (week == 1 && (previous == 52 || previous == 53))) << "rule " << (int)rule[0] << ", JD " << jd;
      }
      else {
        EXPECT_EQ(week, previous) << "rule " << (int)rule[0] << ", JD " << jd;
      }
      previous = week;
    }
    for(int64_t year = 2000; year <= 2030; year++) {
      int64_t reference = jdOf({year, 1, 1});
      // Finds the first reference weekday from 1 January on; it takes at most six steps, so it
      // ends between the 1st and the 7th.
      while(dayOfWeek(reference) != firstWeekOfYearDay) {
        reference++;
      }
      EXPECT_EQ(weekOf(reference), 1u) << "rule " << (int)rule[0] << ", " << year;
      // Seven days earlier is 25 to 31 December, in the last week of the old year. Under ISO the
      // reference of 2021 is 7 January, and 31 December 2020 is in week 53.
      EXPECT_GE(weekOf(reference - 7), 52u) << "rule " << (int)rule[0] << ", " << year;
    }
  }
}

#undef ISO
#undef US
#undef ME

// ---------------------------------------------------------------------------
// Day numbers and calendar dates
// ---------------------------------------------------------------------------

// Each JD of the ranges decomposes to a valid day that composes back to it,
// and the dates of consecutive JDs increase.
TEST_F(DateTimeTest, ComposeDecomposeRoundTrip) {
  // The dense ranges cover 400 days on both sides of each switch, where an error of one day would
  // show. The sparse ones step by 9973333337 and visit 3663 days each, enough to reach the far end
  // without walking through every day.
  const struct { uint32_t switchDay; int64_t first; int64_t last; int64_t step; } ranges[] = {
    {FIRST_GREGORIAN_DAY_1582, 2299161 - 400, 2299161 + 400, 1},
    {FIRST_GREGORIAN_DAY_1752, 2361222 - 400, 2361222 + 400, 1},
    {FIRST_GREGORIAN_DAY_1873, 2405160 - 400, 2405160 + 400, 1},
    {FIRST_GREGORIAN_DAY_1949, 2433191 - 400, 2433191 + 400, 1},
    {0,                        2299161 - 400, 2299161 + 400, 1},
    {FIRST_GREGORIAN_DAY_1752, 0, 1500, 1},
    {0,                        38, 1500, 1},  // from -4712-01-01 on, the first valid Gregorian day
    {FIRST_GREGORIAN_DAY_1752, 2451545 - 1500, 2451545 + 1500, 1},
    {FIRST_GREGORIAN_DAY_1752, 0, 36524251721059, 9973333337},  // sparse, up to the last valid day
    {0,                        1000, 36524251721059, 9973333337},
  };
  for(const auto &r : ranges) {
    firstGregorianDay = r.switchDay;
    // This day may itself be outside the valid dates, as day -1 is; it serves just as the lower
    // side of the order check.
    Ymd previous = ymdOf(r.first - 1);
    for(int64_t jd = r.first; jd <= r.last; jd += r.step) {
      const Ymd date = ymdOf(jd);
      // ASSERT ends the test at the first failure; a systematic error would otherwise be reported
      // thousands of times.
      ASSERT_TRUE(valid(date)) << "switch " << r.switchDay << ", JD " << jd << ": " << date;
      ASSERT_EQ(jdOf(date), jd) << "switch " << r.switchDay << ": " << date;
      ASSERT_TRUE(previous < date) << "switch " << r.switchDay << ", JD " << jd << ": " << previous << " then " << date;
      // In a sparse range this takes the day just before the next sample, so the order check still
      // compares two neighbouring days.
      previous = r.step == 1 ? date : ymdOf(jd + r.step - 1);
    }
  }
}

TEST_F(DateTimeTest, StoredDatesAndDayNumbers) {
  real34_t jd = r34(2451545), date;
  julianDayToInternalDate(&jd, &date);
  // A date is stored as seconds, 43200 at day 0: 2451545 * 86400 + 43200 = 211813531200. The text
  // is compared, so the result must also come without an exponent.
  EXPECT_EQ(str34(date), "211813531200");

  // The day of a stored value runs from its noon to the next noon.
  const struct { const char *date; int64_t jd; } readings[] = {
    {"211813531200", 2451545},
    {"211813617599", 2451545},
    {"211813617600", 2451546},
    {"211813531199", 2451544},
    {"43200", 0},
    {"43199.5", -1},
    {"0", -1},
  };
  for(const auto &r : readings) {
    const real34_t stored = r34(r.date);
    // Reading back takes off 43200 and floors the quotient by 86400. Thus 43199.5 gives -0.5 /
    // 86400 and day -1, where truncation would give 0.
    internalDateToJulianDay(&stored, &jd);
    EXPECT_EQ(toInt(jd), r.jd) << r.date;
  }

  jd = r34("2451545.7");  // a fractional day counts as its floor
  julianDayToInternalDate(&jd, &date);
  EXPECT_EQ(str34(date), "211813531200");
}

// A date plus a number of days, and the difference of two dates as a number
// of days, on stored values.
TEST_F(DateTimeTest, DatePlusDaysAndDateMinusDate) {
  // A day is 86400 stored seconds whatever the calendar does, so one day after 4 October 1582 is
  // 15 October. From 2000 to 2100 there are 100 * 365 + 25 = 36525 days.
  const struct { uint32_t switchDay; Ymd from; int64_t days; Ymd to; } additions[] = {
    {FIRST_GREGORIAN_DAY_1582, {1582, 10, 4}, 1, {1582, 10, 15}},
    {FIRST_GREGORIAN_DAY_1582, {1582, 10, 15}, -1, {1582, 10, 4}},
    {FIRST_GREGORIAN_DAY_1752, {2000, 1, 1}, 60, {2000, 3, 1}},
    {FIRST_GREGORIAN_DAY_1752, {2023, 12, 31}, 1, {2024, 1, 1}},
    {FIRST_GREGORIAN_DAY_1752, {2024, 3, 1}, -1, {2024, 2, 29}},
    {FIRST_GREGORIAN_DAY_1752, {1900, 2, 28}, 1, {1900, 3, 1}},
    {FIRST_GREGORIAN_DAY_1949, {1900, 2, 28}, 1, {1900, 2, 29}},
    {FIRST_GREGORIAN_DAY_1873, {1872, 12, 19}, 1, {1873, 1, 1}},
    {FIRST_GREGORIAN_DAY_1752, {2000, 1, 1}, 36525, {2100, 1, 1}},
  };
  for(const auto &a : additions) {
    firstGregorianDay = a.switchDay;
    // jdOf reads the switch day, so this must follow the assignment above. The offset is in
    // seconds, like the stored date.
    real34_t jd = r34(jdOf(a.from)), date, offset = r34(a.days * 86400);
    julianDayToInternalDate(&jd, &date);
    real34Add(&date, &date, &offset, &ctxtReal34);
    internalDateToJulianDay(&date, &jd);
    EXPECT_EQ(ymdOf(toInt(jd)), a.to) << a.from << " + " << a.days;
  }

  // The same two dates can lie a different number of days apart: 4 and 15 October 1582 are
  // neighbours with the 1582 switch, but 11 days apart with the 1752 switch, which makes both
  // Julian.
  const struct { uint32_t switchDay; Ymd earlier; Ymd later; int64_t days; } differences[] = {
    {FIRST_GREGORIAN_DAY_1582, {1582, 10, 4}, {1582, 10, 15}, 1},
    {FIRST_GREGORIAN_DAY_1752, {1582, 10, 4}, {1582, 10, 15}, 11},
    {FIRST_GREGORIAN_DAY_1752, {2024, 2, 28}, {2024, 3, 1}, 2},
    {FIRST_GREGORIAN_DAY_1752, {1900, 2, 28}, {1900, 3, 1}, 1},
    {FIRST_GREGORIAN_DAY_1949, {1900, 2, 28}, {1900, 3, 1}, 2},
    {FIRST_GREGORIAN_DAY_1752, {1752, 9, 2}, {1752, 9, 14}, 1},
    {0,                        {1752, 9, 2}, {1752, 9, 14}, 12},
    {FIRST_GREGORIAN_DAY_1752, {2000, 1, 1}, {2024, 3, 5}, 8830},
  };
  for(const auto &d : differences) {
    firstGregorianDay = d.switchDay;
    real34_t jd1 = r34(jdOf(d.earlier)), jd2 = r34(jdOf(d.later)), date1, date2, difference;
    julianDayToInternalDate(&jd1, &date1);
    julianDayToInternalDate(&jd2, &date2);
    // Both stored values carry the same 43200, which cancels, so the division by 86400 comes out
    // whole as toInt requires.
    real34Subtract(&difference, &date2, &date1, &ctxtReal34);
    const real34_t secondsPerDay = r34(86400);
    real34Divide(&difference, &difference, &secondsPerDay, &ctxtReal34);
    EXPECT_EQ(toInt(difference), d.days) << d.later << " - " << d.earlier;
    real34Subtract(&difference, &date1, &date2, &ctxtReal34);
    real34Divide(&difference, &difference, &secondsPerDay, &ctxtReal34);
    EXPECT_EQ(toInt(difference), -d.days) << d.earlier << " - " << d.later;
  }
}

TEST_F(DateTimeTest, IntegerDivisions) {
  // The columns separate three roundings: divInt cuts towards zero, divInt2 rounds down, and
  // modInt is the remainder of the rounded-down quotient, with the sign of q. For -7 and 2 they
  // give -3, -4 and -7 + 8 = 1.
  const struct { int p; int q; int truncated; int floored; int modulo; } cases[] = {
    {7, 2, 3, 3, 1},
    {-7, 2, -3, -4, 1},
    {7, -2, -3, -4, -1},
    {-7, -2, 3, 3, -1},
    {-8, 2, -4, -4, 0},
    {0, 5, 0, 0, 0},
    {-1, 146097, 0, -1, 146096},
  };
  for(const auto &c : cases) {
    const real34_t p = r34(c.p), q = r34(c.q);
    real34_t r;
    divInt(&p, &q, &r);
    EXPECT_EQ(toInt(r), c.truncated) << c.p << " divInt " << c.q;
    divInt2(&p, &q, &r);
    EXPECT_EQ(toInt(r), c.floored) << c.p << " divInt2 " << c.q;
    modInt(&p, &q, &r);
    EXPECT_EQ(toInt(r), c.modulo) << c.p << " modInt " << c.q;
  }
}

// ---------------------------------------------------------------------------
// Range checks and H.MMSS
// ---------------------------------------------------------------------------

TEST_F(DateTimeTest, DateRange) {
  // The range includes 0 and ends before 3155695348699627200. The last valid day starts at
  // 36524251721059 * 86400 + 43200 = 3155695348699540800, and its last whole second is 86399
  // later.
  const struct { const char *date; bool inRange; } cases[] = {
    {"0", true},
    {"43200", true},
    {"3155695348699540800", true},   // noon of 31 December 99999999999
    {"3155695348699627199", true},
    {"3155695348699627200", false},  // noon of 1 January 100000000000
    {"1E40", false},
    {"-1", false},
    {"-43200", false},
    {"Inf", false},
    {"NaN", false},
  };
  for(const auto &c : cases) {
    // The check reports through this global alone, so a failure in one case must not carry over
    // into the next.
    lastErrorCode = ERROR_NONE;
    const real34_t date = r34(c.date);
    checkDateRange(&date);
    EXPECT_EQ(lastErrorCode, c.inRange ? ERROR_NONE : ERROR_OUT_OF_RANGE) << c.date;
  }
}

TEST_F(DateTimeTest, TimeRange) {
  // The size of a time must stay below 3.6E19 seconds, which is 10^16 hours; the limit itself is
  // refused for both signs. NaN passes here, unlike in the date check.
  const struct { const char *time; bool inRange; } cases[] = {
    {"0", true},
    {"-86400.5", true},
    {"3.5999999999999999999999999999999E19", true},
    {"-3.5999999999999999999999999999999E19", true},
    {"3.6E19", false},
    {"-3.6E19", false},
    {"-Inf", false},
    {"NaN", true},  // the time 0 / 0 gives with special results allowed
  };
  for(const auto &c : cases) {
    lastErrorCode = ERROR_NONE;
    const real34_t time = r34(c.time);
    checkTimeRange(&time);
    EXPECT_EQ(lastErrorCode, c.inRange ? ERROR_NONE : ERROR_OUT_OF_RANGE) << c.time;
  }
}

TEST_F(DateTimeTest, HmmssToSeconds) {
  // The first two decimals are minutes, the next two seconds, and what follows is a fraction of a
  // second. So 12.30455 is 43200 + 1800 + 45.5 seconds. The sign applies to the whole: -1.3045 is
  // -(3600 + 1800 + 45).
  const struct { const char *hmmss; const char *seconds; } cases[] = {
    {"-1.3045", "-5445"},
    {"0.0060", "60"},
    {"1.3075", "5475"},        // 75 seconds simply add
    {"0.6", "3600"},           // so do 60 minutes
    {"12.30455", "45045.5"},
    {"25", "90000"},
    {"0", "0"},
  };
  for(const auto &c : cases) {
    const real34_t value = r34(c.hmmss);
    real34_t seconds;
    hmmssToSeconds(&value, &seconds);
    const real34_t expected = r34(c.seconds);
    // Compares values, not texts, since equal decimals can carry different numbers of trailing
    // zeros.
    EXPECT_TRUE(real34CompareEqual(&seconds, &expected)) << c.hmmss << ": " << str34(seconds);
  }
}

TEST_F(DateTimeTest, HmmssInRegisterBecomesATime) {
  // The degree tag is there to show that the conversion clears it as well as changing the type.
  setReal(REGISTER_Y, "1.3045", amDegree);
  hmmssInRegisterToSeconds(REGISTER_Y);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
  EXPECT_EQ(getRegisterDataType(REGISTER_Y), (uint32_t)dtTime);
  EXPECT_EQ(getRegisterTag(REGISTER_Y), (uint32_t)amNone);
  const real34_t expected = r34("5445");
  EXPECT_TRUE(real34CompareEqual(REGISTER_REAL34_DATA(REGISTER_Y), &expected));

  // 10^16 * 3600 is 3.6E19, exactly the first value that the time range refuses.
  setReal(REGISTER_X, "1E16");  // 10^16 hours is too long
  hmmssInRegisterToSeconds(REGISTER_X);
  EXPECT_EQ(lastErrorCode, ERROR_OUT_OF_RANGE);
}

// ---------------------------------------------------------------------------
// Today
// ---------------------------------------------------------------------------

TEST_F(DateTimeTest, TextsOfToday) {
  halStubSetRealTime(1709647620, 3600);  // 2024-03-05 14:07 UTC, 15:07 local
  // The calls below pass no size, so the buffer must fit the longest text; the dates take 10
  // characters and a terminator.
  char text[16];

  // Order flag 0 means that none of the three is set, which yields question marks in place of a
  // date.
  const struct { int32_t orderFlag; bool fourDigits; const char *date; } dates[] = {
    {FLAG_DMY, true,  "05.03.2024"},
    {FLAG_DMY, false, "05.03.24"},
    {FLAG_YMD, true,  "2024-03-05"},
    {FLAG_YMD, false, "24-03-05"},
    {FLAG_MDY, true,  "03/05/2024"},
    {FLAG_MDY, false, "03/05/24"},
    {0,        true,  "?? ?? ????"},
  };
  for(const auto &d : dates) {
    // The order flags are separate bits, so the one from the previous case must be cleared before
    // another is set.
    _clearSystemFlag(FLAG_DMY);
    _clearSystemFlag(FLAG_YMD);
    _clearSystemFlag(FLAG_MDY);
    if(d.orderFlag != 0) {
      _setSystemFlag(d.orderFlag);
    }
    // FLAG_TDM24 decides the number of year digits in the date as well as the 24-hour form of the
    // time.
    if(d.fourDigits) {
      _setSystemFlag(FLAG_TDM24);
    }
    else {
      _clearSystemFlag(FLAG_TDM24);
    }
    getDateString(text);
    EXPECT_STREQ(text, d.date);
  }

  _setSystemFlag(FLAG_TDM24);
  getTimeString(text);
  EXPECT_STREQ(text, "15:07");
  _clearSystemFlag(FLAG_TDM24);
  getTimeString(text);
  EXPECT_STREQ(text, "03:07pm");

  getWeekOfYearString(text);
  EXPECT_STREQ(text, "W10-2");  // Tuesday of ISO week 10
  firstDayOfWeek     = 7;
  firstWeekOfYearDay = 6;
  getWeekOfYearString(text);
  // The digit after the dash counts from firstDayOfWeek: Tuesday is second when the week starts on
  // Monday and third when it starts on Sunday.
  EXPECT_STREQ(text, "W10-3");  // the third day of US week 10
}

TEST_F(DateTimeTest, TodayFollowsTheLocalOffsetAcrossMidnight) {
  _setSystemFlag(FLAG_DMY);
  _setSystemFlag(FLAG_TDM24);
  char text[16];

  halStubSetRealTime(1609457400, 3600);  // 2020-12-31 23:30 UTC, 00:30 local on New Year's Day
  getDateString(text);
  EXPECT_STREQ(text, "01.01.2021");
  getTimeString(text);
  EXPECT_STREQ(text, "00:30");
  _clearSystemFlag(FLAG_TDM24);
  getTimeString(text);
  // Half past midnight is written with hour 12 in the 12-hour form, not with 0.
  EXPECT_STREQ(text, "12:30am");
  getWeekOfYearString(text);
  // 1 January 2021 is a Friday, and its Thursday is still in 2020, so ISO counts it as day 5 of
  // week 53.
  EXPECT_STREQ(text, "W53-5");
  real34_t jd;
  getTodayJulianDay(&jd);
  EXPECT_EQ(toInt(jd), 2459216);

  // The clock shows the same moment as before; the offset alone moves the local date back, and the
  // day number goes down by one with it.
  halStubSetRealTime(1609457400, -7200);  // 21:30 local, still New Year's Eve
  // Set again because it was cleared above, and the date expected next has a four-digit year.
  _setSystemFlag(FLAG_TDM24);
  getDateString(text);
  EXPECT_STREQ(text, "31.12.2020");
  getTodayJulianDay(&jd);
  EXPECT_EQ(toInt(jd), 2459215);
}

}  // namespace
