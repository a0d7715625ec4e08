// The date and clock items: the date order, parts of dates and their
// assembly, Julian dates with times, days of the week, week numbers, the
// calendar switch, and today's date and time from a fixed platform clock.
// Expectations are worked out by hand.
#include "support/elementaryFunctionTest.h"

#include "core/items.h"
#include "mathematics/dateItems.h"
#include "mathematics/dateTime.h"
#include "support/dateTimeRegisters.h"
#include "support/halStub.h"

#include <string>

namespace {

// Runs calculator items under a known setup: year-month-day order, the 1582 calendar switch and
// ISO weeks. These settings are globals that the tests change, so SetUp writes them after the base
// class has done its own setup.
class DateItems : public ElementaryFunctionTest {
protected:
  void SetUp() override {
    ElementaryFunctionTest::SetUp();
    firstGregorianDay = FIRST_GREGORIAN_DAY_1582;
    firstDayOfWeek = 1;
    firstWeekOfYearDay = 4;
    fnSetDateFormat(ITM_YMD);
  }

  void TearDown() override {
    fnSetDateFormat(ITM_YMD);
    firstGregorianDay = FIRST_GREGORIAN_DAY_1752;
    ElementaryFunctionTest::TearDown();
  }

  // "y-m-d" of a date register, or "type N".
  static std::string ymd(calcRegister_t regist) {
    // A register of another type is named instead of decoded, so a failed comparison shows which
    // type was found.
    if(getRegisterDataType(regist) != dtDate) {
      return "type " + std::to_string(getRegisterDataType(regist));
    }
    real34_t jd, y, m, d;
    internalDateToJulianDay(REGISTER_REAL34_DATA(regist), &jd);
    decomposeJulianDay(&jd, &y, &m, &d);
    char a[48], b[48], c[48];
    // The three texts need separate buffers because they are joined in a single expression.
    return std::string(real34ToString(&y, a)) + "-" + real34ToString(&m, b) + "-" + real34ToString(&d, c);
  }
};

TEST_F(DateItems, AssemblyAndParts) {
  // 2024 is a leap year but has no 30 February, so the item fails and leaves X as it was.
  setReal(REGISTER_Z, "2024");
  setReal(REGISTER_Y, "2");
  setReal(REGISTER_X, "30");
  runAsInTable(ITM_toDATE);
  EXPECT_EQ(lastErrorCode, ERROR_BAD_TIME_OR_DATE_INPUT);
  EXPECT_EQ(text(REGISTER_X), "30");

  // The 7 in T shows that three arguments are consumed: the stack drops and it arrives in Y. The
  // year 2024.9 loses its fraction.
  setReal(REGISTER_T, "7");
  setReal(REGISTER_Z, "2024.9");
  setReal(REGISTER_Y, "2");
  setReal(REGISTER_X, "29");
  runAsInTable(ITM_toDATE);
  EXPECT_EQ(ymd(REGISTER_X), "2024-2-29");
  EXPECT_EQ(text(REGISTER_Y), "7");
  EXPECT_EQ(temporaryInformation, TI_DAY_OF_WEEK);

  // DATE-> leaves the parts in the date order, ->DATE takes them back.
  struct Order {
    int16_t format;
    const char *z, *y, *x;
  };
  // Day 1 and month 3 differ, so a mixed-up order shows: 3, 1, 2024 read as day-month-year would
  // give 3 January.
  const Order orders[] = {{ITM_DMY, "1", "3", "2024"}, {ITM_MDY, "3", "1", "2024"}};
  for(const Order &c : orders) {
    fnSetDateFormat(c.format);
    setDate(REGISTER_X, 2024, 3, 1);
    runAsInTable(ITM_DATEto);
    EXPECT_EQ(longText(REGISTER_Z), c.z);
    EXPECT_EQ(longText(REGISTER_Y), c.y);
    EXPECT_EQ(longText(REGISTER_X), c.x);
    runAsInTable(ITM_toDATE);
    EXPECT_EQ(ymd(REGISTER_X), "2024-3-1");
  }
  // The plain reals below, such as 2000.0101, need the year-first order again.
  fnSetDateFormat(ITM_YMD);

  const int16_t parts[3] = {ITM_YEAR, ITM_MONTH, ITM_DAY};
  const char *expected[3] = {"1999", "12", "31"};
  for(int i = 0; i < 3; i++) {
    setDate(REGISTER_X, 1999, 12, 31);
    runAsInTable(parts[i]);
    EXPECT_EQ(longText(REGISTER_X), expected[i]);
  }

  // A plain real is read as a date in the current order.
  setReal(REGISTER_X, "2000.0101");
  runAsInTable(ITM_WDAY);
  EXPECT_EQ(longText(REGISTER_X), "6");
  setReal(REGISTER_X, "2000.0101");
  runAsInTable(ITM_XtoDATE);
  EXPECT_EQ(ymd(REGISTER_X), "2000-1-1");
  setString(REGISTER_X, "a");
  runAsInTable(ITM_YEAR);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);

  setDate(REGISTER_X, 2024, 1, 1);
  runAsInTable(ITM_LEAPQ);
  EXPECT_EQ(temporaryInformation, TI_TRUE);
  // With the 1582 switch 1900 is Gregorian; it divides by 100 but not by 400, so it is no leap
  // year.
  setDate(REGISTER_X, 1900, 1, 1);
  runAsInTable(ITM_LEAPQ);
  EXPECT_EQ(temporaryInformation, TI_FALSE);
}

TEST_F(DateItems, JulianDatesWithTimes) {
  setLongInteger(REGISTER_X, "2451545");
  runAsInTable(ITM_JtoDT);
  EXPECT_EQ(ymd(REGISTER_Y), "2000-1-1");
  // A whole Julian date falls at noon, which is 12 * 3600 = 43200 seconds after midnight. The date
  // goes to Y and the time to X.
  EXPECT_TRUE(isTime(REGISTER_X, "43200"));

  struct Case {
    const char *j, *seconds;
  };
  // The fraction .5 is midnight. A fraction of .25 is 21600 seconds past noon: 43200 + 21600 =
  // 64800, or 18:00.
  const Case reals[] = {{"2451544.5", "0"}, {"2451545.25", "64800"}};
  for(const Case &c : reals) {
    setReal(REGISTER_X, c.j);
    runAsInTable(ITM_JtoDT);
    EXPECT_EQ(ymd(REGISTER_Y), "2000-1-1") << c.j;
    EXPECT_TRUE(isTime(REGISTER_X, c.seconds)) << c.j;
  }

  struct Back {
    const char *seconds, *julian;
    bool swapped;
  };
  // The last case swaps the operands; date and time must combine to the same Julian date in either
  // order.
  const Back backs[] = {{"43200", "2451545", false}, {"0", "2451544.5", false}, {"0", "2451544.5", true}};
  for(const Back &c : backs) {
    if(c.swapped) {
      setTime(REGISTER_Y, c.seconds);
      setDate(REGISTER_X, 2000, 1, 1);
    }
    else {
      setDate(REGISTER_Y, 2000, 1, 1);
      setTime(REGISTER_X, c.seconds);
    }
    runAsInTable(ITM_DTtoJ);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
    EXPECT_TRUE(nearX(c.julian, 0)) << c.seconds << " gave " << text(REGISTER_X);
  }

  setReal(REGISTER_X, "1582.1015");
  runAsInTable(ITM_DtoJ);
  EXPECT_EQ(longText(REGISTER_X), "2299161");
  // With the later switch the same digits name a Julian day, which falls ten days after the
  // Gregorian one: 2299161 + 10.
  firstGregorianDay = FIRST_GREGORIAN_DAY_1752;
  setReal(REGISTER_X, "1582.1015");
  runAsInTable(ITM_DtoJ);
  EXPECT_EQ(longText(REGISTER_X), "2299171");
}

TEST_F(DateItems, WeeksAndTheCalendarSwitch) {
  setDate(REGISTER_X, 2023, 1, 1);
  runAsInTable(ITM_WOY);
  EXPECT_EQ(longText(REGISTER_X), "52");
  runAsInTable(ITM_WOY_US);
  EXPECT_EQ(temporaryInformation, TI_DISP_WOY);
  // The date is set anew because the first ITM_WOY replaced it with a week number. This Sunday
  // ends ISO week 52 but opens week 1 under the US rule.
  setDate(REGISTER_X, 2023, 1, 1);
  runAsInTable(ITM_WOY);
  EXPECT_EQ(longText(REGISTER_X), "1");

  runAsInTable(ITM_WOY_ME);
  runAsInTable(ITM_GET_WOY);
  // The rule reads back as first day of the week, point, reference day: 6.5 here and 1.4 for ISO.
  EXPECT_TRUE(nearX("6.5", 0)) << text(REGISTER_X);
  runAsInTable(ITM_WOY_ISO);
  runAsInTable(ITM_GET_WOY);
  EXPECT_TRUE(nearX("1.4", 0)) << text(REGISTER_X);

  setReal(REGISTER_X, "1923.0214");
  runAsInTable(ITM_JUL_GREG);
  EXPECT_EQ(firstGregorianDay, 2423465u);
  EXPECT_EQ(text(REGISTER_X), "1923.0214");
  // A stored date is refused where the plain real above was accepted, and the failed call must
  // leave the switch day untouched.
  setDate(REGISTER_X, 2000, 1, 1);
  runAsInTable(ITM_JUL_GREG);
  EXPECT_EQ(lastErrorCode, ERROR_INVALID_DATA_TYPE_FOR_OP);
  EXPECT_EQ(firstGregorianDay, 2423465u);

  runAsInTable(ITM_JUL_GREG_1949);
  EXPECT_EQ(firstGregorianDay, FIRST_GREGORIAN_DAY_1949);
  runAsInTable(ITM_GET_JUL_GREG);
  EXPECT_EQ(ymd(REGISTER_X), "1949-10-1");

  // Arguments 1 and 2 select special masks, 50 stores 0, and 1950 is stored as it stands.
  fnYYDflt(1);
  EXPECT_EQ(lastCenturyHighUsed, YY_MASK_TRACKING);
  fnYYDflt(2);
  EXPECT_EQ(lastCenturyHighUsed, YY_MASK_OFF);
  fnYYDflt(50);
  EXPECT_EQ(lastCenturyHighUsed, 0u);
  fnYYDflt(1950);
  EXPECT_EQ(lastCenturyHighUsed, 1950u);
}

TEST_F(DateItems, TodayAndNowFromThePlatformClock) {
  // 2021-06-15 23:30:05 UTC, two hours east: 16 June 01:30:05 local time.
  halStubSetRealTime(1623799805, 7200);
  runAsInTable(ITM_DATE);
  EXPECT_EQ(ymd(REGISTER_X), "2021-6-16");
  runAsInTable(ITM_TIME);
  // 01:30:05 is 3600 + 1800 + 5 = 5405 seconds. Recalling the time pushes the date up to Y.
  EXPECT_TRUE(isTime(REGISTER_X, "5405"));
  EXPECT_EQ(ymd(REGISTER_Y), "2021-6-16");
  halStubSetRealTime(0, 0);
}

}  // namespace
