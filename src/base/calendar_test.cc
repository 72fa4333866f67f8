/*
 * Pins the calendar arithmetic with tables of dates around leap days, month ends and year ends,
 * then the split of a time window at midnight. The placement cases carry their own today, so their
 * results do not depend on the clock. Dates are compared whole through the defaulted comparison of
 * Date, day windows through Fields.
 */
#include "base/calendar.h"

#include <gtest/gtest.h>

#include <array>

#include "support/time_window.h"

namespace quorvane {
namespace {

TEST(Calendar, LeapYearsAndMonthLengths) {
  struct Case {
    int year;
    bool leap;
  } years[] = {{2026, false}, {2027, false}, {2028, true}, {2000, true}, {2100, false}, {2400, true}, {1900, false}};
  // Years divisible by 100 are leap only when 400 divides them too: 2000 and 2400 are, 1900 and
  // 2100 are not.
  for (const Case& c : years) {
    EXPECT_EQ(c.leap, IsLeapYear(c.year)) << c.year;
    EXPECT_EQ(c.leap ? 29 : 28, MonthLength(2, c.year)) << c.year;
  }
  const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(lengths[m - 1], MonthLength(m, 2027)) << m;
  EXPECT_TRUE(IsCalendarDate({2028, 2, 29}));
  EXPECT_FALSE(IsCalendarDate({2027, 2, 29}));
  EXPECT_FALSE(IsCalendarDate({2028, 4, 31}));
  // MonthLength answers 31 for month 13, so only the range check on the month rejects this date.
  EXPECT_FALSE(IsCalendarDate({2028, 13, 1}));
  EXPECT_FALSE(IsCalendarDate({2028, 1, 0}));
}

TEST(Calendar, TheDayAfterAndBefore) {
  struct Case {
    Date date, after;
  } cases[] = {
      {{2027, 1, 31}, {2027, 2, 1}},  {{2027, 2, 28}, {2027, 3, 1}},  {{2028, 2, 28}, {2028, 2, 29}},
      {{2028, 2, 29}, {2028, 3, 1}},  {{2026, 4, 30}, {2026, 5, 1}},  {{2026, 12, 31}, {2027, 1, 1}},
      {{2026, 5, 15}, {2026, 5, 16}}, {{2026, 7, 31}, {2026, 8, 1}},  {{2026, 11, 30}, {2026, 12, 1}},
      {{2100, 2, 28}, {2100, 3, 1}},  {{2000, 2, 28}, {2000, 2, 29}},
  };
  // Each pair is walked both ways, so 31.12.2026 and 01.01.2027 test the year change in DayAfter
  // and in DayBefore.
  for (const Case& c : cases) {
    EXPECT_EQ(c.after, DayAfter(c.date)) << c.date.day << "." << c.date.month << "." << c.date.year;
    EXPECT_EQ(c.date, DayBefore(c.after)) << c.after.day << "." << c.after.month << "." << c.after.year;
    EXPECT_EQ(1, DaysBetween(c.date, c.after));
  }
  // A day past the month's end goes on counting: such a window finds nothing.
  EXPECT_EQ((Date{2027, 2, 30}), DayAfter({2027, 2, 29}));
  // 31 is not the length of February 2028, so DayAfter sees no month end and adds one.
  EXPECT_EQ((Date{2028, 2, 32}), DayAfter({2028, 2, 31}));
  EXPECT_EQ((Date{2026, 4, 32}), DayAfter({2026, 4, 31}));
}

TEST(Calendar, DaysBeforeAndBetween) {
  // Five steps back from 5 March reach 29 February and six more the 23rd; in 2027 the first five
  // reach the 28th.
  EXPECT_EQ((Date{2028, 2, 23}), DaysBefore({2028, 3, 5}, 11));
  EXPECT_EQ((Date{2027, 2, 22}), DaysBefore({2027, 3, 5}, 11));
  EXPECT_EQ((Date{2026, 12, 26}), DaysBefore({2027, 1, 5}, 10));
  EXPECT_EQ((Date{2027, 1, 5}), DaysBefore({2027, 1, 5}, 0));
  EXPECT_EQ(366, DaysBetween({2028, 1, 1}, {2029, 1, 1}));
  EXPECT_EQ(365, DaysBetween({2027, 1, 1}, {2028, 1, 1}));
  EXPECT_EQ(-365, DaysBetween({2028, 1, 1}, {2027, 1, 1}));
  EXPECT_EQ(29, DaysBetween({2028, 2, 1}, {2028, 3, 1}));
  // Both dates open a 400-year era of DayNumber, so the difference is one whole era: 400 * 365
  // days plus 97 leap days.
  EXPECT_EQ(146097, DaysBetween({2000, 3, 1}, {2400, 3, 1}));
  EXPECT_EQ(0, DaysBetween({2026, 12, 24}, {2026, 12, 24}));
}

TEST(Calendar, AYearlessDateIsTheLatestSuchDayNotAfterToday) {
  struct Case {
    DayMonth date;
    Date today, placed;
  } cases[] = {
      {{15, 3}, {2026, 3, 15}, {2026, 3, 15}},
      {{14, 3}, {2026, 3, 15}, {2026, 3, 14}},
      {{1, 1}, {2026, 3, 15}, {2026, 1, 1}},
      {{16, 3}, {2026, 3, 15}, {2025, 3, 16}},
      {{31, 12}, {2026, 3, 15}, {2025, 12, 31}},
      {{31, 12}, {2027, 1, 1}, {2026, 12, 31}},
      {{1, 1}, {2026, 12, 31}, {2026, 1, 1}},
      {{29, 2}, {2028, 3, 1}, {2028, 2, 29}},
      {{29, 2}, {2028, 2, 29}, {2028, 2, 29}},
      {{29, 2}, {2028, 2, 28}, {2024, 2, 29}},
      {{29, 2}, {2027, 3, 1}, {2024, 2, 29}},
      {{29, 2}, {2104, 3, 1}, {2104, 2, 29}},
      {{29, 2}, {2103, 3, 1}, {2096, 2, 29}},
      // In no year a date: placed by the plain rule and left as it is.
      {{31, 2}, {2028, 3, 1}, {2028, 2, 31}},
      {{31, 4}, {2028, 3, 1}, {2027, 4, 31}},
  };
  // The 2103 case has the longest walk to a real date: 2100 is no leap year, so the search goes
  // back seven years to 2096.
  for (const Case& c : cases) {
    EXPECT_EQ(c.placed, PlaceDate(c.date, c.today))
        << c.date.day << "." << c.date.month << " on " << c.today.day << "." << c.today.month << "." << c.today.year;
  }
}

// The six fields of a day window, for whole comparisons.
std::array<int, 6> Fields(const DayWindow& w) {
  // DayWindow defines no comparison, while std::array has one.
  return {w.day, w.month, w.startHour, w.startMinute, w.endHour, w.endMinute};
}

TEST(DayWindows, AWindowWithinADateIsItsOwnFirstDayAndOneAcrossMidnightSplitsAt2359And0000) {
  const TimeWindow day = testing::MakeWindow(15, 3, 8, 5, 17, 45);
  EXPECT_EQ((std::array<int, 6>{15, 3, 8, 5, 17, 45}), Fields(FirstDay(day)));

  const TimeWindow night = testing::MakeWindow(31, 12, 22, 30, 6, 15);
  EXPECT_EQ((std::array<int, 6>{31, 12, 22, 30, 23, 59}), Fields(FirstDay(night)));
  // The change of year does not show here, as a window keeps only day and month.
  EXPECT_EQ((std::array<int, 6>{1, 1, 0, 0, 6, 15}), Fields(SecondDay(night)));

  // The following date is counted in the year the window's date lies in.
  const TimeWindow leap = testing::MakeWindow(28, 2, 22, 0, 6, 0, {2028, 3, 1});
  EXPECT_EQ((std::array<int, 6>{29, 2, 0, 0, 6, 0}), Fields(SecondDay(leap)));
  const TimeWindow plain = testing::MakeWindow(28, 2, 22, 0, 6, 0, {2027, 3, 1});
  // 28.02 is placed in 2027 here, where February ends that day.
  EXPECT_EQ((std::array<int, 6>{1, 3, 0, 0, 6, 0}), Fields(SecondDay(plain)));
}

}  // namespace
}  // namespace quorvane
