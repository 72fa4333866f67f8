#include "base/calendar.h"

#include <gtest/gtest.h>

#include <array>

#include "support/windows.h"

namespace quorvane {
namespace {

TEST(DateArithmetic, FebruaryAlwaysHas28Days) {
  struct Case {
    int day, month, nextDay, nextMonth;
  } next[] = {
      {31, 1, 1, 2},  {28, 2, 1, 3},  {29, 2, 30, 2}, {30, 4, 1, 5}, {31, 4, 32, 4},
      {31, 12, 1, 1}, {15, 5, 16, 5}, {31, 7, 1, 8},  {31, 8, 1, 9}, {30, 11, 1, 12},
  };
  for (const Case& c : next) {
    const DayMonth d = NextDate(c.day, c.month);
    EXPECT_EQ(c.nextDay, d.day) << c.day << "." << c.month;
    EXPECT_EQ(c.nextMonth, d.month) << c.day << "." << c.month;
  }
  struct Back {
    int day, month, prevDay, prevMonth;
  } previous[] = {{1, 3, 28, 2}, {1, 1, 31, 12}, {15, 5, 14, 5}, {1, 5, 30, 4}, {1, 8, 31, 7}, {1, 12, 30, 11}};
  for (const Back& c : previous) {
    const DayMonth d = PreviousDate(c.day, c.month);
    EXPECT_EQ(c.prevDay, d.day) << c.day << "." << c.month;
    EXPECT_EQ(c.prevMonth, d.month) << c.day << "." << c.month;
  }
}

TEST(DateArithmetic, ADateLaterThanTodayIsLastYears) {
  struct Case {
    int day, month, year;
  } cases[] = {{15, 3, 2026}, {14, 3, 2026}, {1, 1, 2026}, {16, 3, 2025}, {1, 4, 2025}, {31, 12, 2025}};
  for (const Case& c : cases) EXPECT_EQ(c.year, YearOfDate(c.day, c.month, 15, 3, 2026)) << c.day << "." << c.month;
}

// The six fields of a day window, for whole comparisons.
std::array<int, 6> Fields(const DayWindow& w) {
  return {w.day, w.month, w.startHour, w.startMinute, w.endHour, w.endMinute};
}

TEST(DayWindows, AWindowWithinADateIsItsOwnFirstDayAndOneAcrossMidnightSplitsAt2359And0000) {
  const TimeWindow day = testing::MakeWindow(15, 3, 8, 5, 17, 45);
  EXPECT_EQ((std::array<int, 6>{15, 3, 8, 5, 17, 45}), Fields(FirstDay(day)));

  const TimeWindow night = testing::MakeWindow(31, 12, 22, 30, 6, 15);
  EXPECT_EQ((std::array<int, 6>{31, 12, 22, 30, 23, 59}), Fields(FirstDay(night)));
  EXPECT_EQ((std::array<int, 6>{1, 1, 0, 0, 6, 15}), Fields(SecondDay(night)));
}

}  // namespace
}  // namespace quorvane
