#include "housekeeping/cutoff_date.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(CutOffDate, IsTheDayPackDayDaysBeforeToday) {
  struct Case {
    int day, month, packDay;
    const char* expected;
  } cases[] = {
      {21, 12, 7, "14/12"}, {5, 3, 10, "23/02"}, {5, 1, 10, "26/12"}, {10, 1, 3, "07/01"},
      {7, 12, 7, "30/11"},  {8, 12, 7, "01/12"}, {1, 3, 29, "31/01"}, {1, 3, 30, "30/01"},
      {2, 3, 30, "31/01"},  {3, 3, 30, "01/02"}, {1, 5, 2, "29/04"},  {31, 8, 30, "01/08"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, DateText(CutOffDate(c.day, c.month, c.packDay)))
        << c.day << "." << c.month << " - " << c.packDay;
  }
}

TEST(ParseCalendarText, TakesDayMonthAndYearDigits) {
  const PackToday today = ParseCalendarText("Tue Dec 22 12:25:23 2026");
  EXPECT_EQ(22, today.day);
  EXPECT_EQ(12, today.month);
  EXPECT_EQ("26", today.year2);
  const PackToday january = ParseCalendarText("Sat Jan  5 00:00:01 2000");
  EXPECT_EQ(5, january.day);
  EXPECT_EQ(1, january.month);
  EXPECT_EQ("00", january.year2);
}

TEST(PackingDates, WhereTheOldPartStartsAndEndsOnDatesPlacedAgainstToday) {
  struct Case {
    int day, month;
    DayMonth cutOff, today;
    bool starts, ends;
  } cases[] = {
      {1, 12, {14, 12}, {21, 12}, true, false},
      {14, 12, {14, 12}, {21, 12}, true, false},
      {15, 12, {14, 12}, {21, 12}, false, true},
      {21, 12, {14, 12}, {21, 12}, false, true},
      {30, 11, {14, 12}, {21, 12}, true, false},
      // In December a January line is this year's and old.
      {2, 1, {14, 12}, {21, 12}, true, false},
      {5, 6, {14, 12}, {21, 12}, true, false},
      {24, 2, {23, 2}, {5, 3}, false, true},
      {1, 3, {23, 2}, {5, 3}, false, true},
      {23, 3, {23, 2}, {5, 3}, true, false},  // after today: last March
      {20, 12, {7, 1}, {10, 1}, true, false},
      {7, 1, {7, 1}, {10, 1}, true, false},
      {8, 1, {7, 1}, {10, 1}, false, true},
      {1, 2, {7, 1}, {10, 1}, true, false},  // last February
      {1, 11, {7, 1}, {10, 1}, true, false},
      {26, 12, {26, 12}, {5, 1}, true, false},
      {27, 12, {26, 12}, {5, 1}, false, true},
      {2, 1, {26, 12}, {5, 1}, false, true},
      {5, 6, {26, 12}, {5, 1}, true, false},
      // A leap day counts as the day after 28/02 of the year it is placed in.
      {29, 2, {3, 3}, {10, 3}, true, false},
      {29, 2, {21, 2}, {28, 2}, true, false},
      {29, 2, {22, 2}, {29, 2}, false, true},
      {1, 3, {22, 2}, {29, 2}, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.starts, StartsOnOrBeforeCutOff(c.day, c.month, c.cutOff, c.today))
        << c.day << "/" << c.month << " against " << c.cutOff.day << "/" << c.cutOff.month;
    EXPECT_EQ(c.ends, EndsOldPart(c.day, c.month, c.cutOff, c.today))
        << c.day << "/" << c.month << " against " << c.cutOff.day << "/" << c.cutOff.month;
  }
}

}  // namespace
}  // namespace quorvane
