#include "housekeeping/cutoff_date.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(CutOffDate, IsTheDayPackDayDaysBeforeToday) {
  struct Case {
    Date today;
    int packDay;
    const char* expected;
  } cases[] = {
      {{2026, 12, 21}, 7, "14/12"},
      {{2027, 3, 5}, 10, "23/02"},
      {{2027, 1, 5}, 10, "26/12"},
      {{2027, 1, 10}, 3, "07/01"},
      {{2026, 12, 7}, 7, "30/11"},
      {{2026, 12, 8}, 7, "01/12"},
      {{2027, 3, 1}, 29, "31/01"},
      {{2027, 3, 1}, 30, "30/01"},
      {{2027, 3, 2}, 30, "31/01"},
      {{2027, 3, 3}, 30, "01/02"},
      {{2026, 5, 1}, 2, "29/04"},
      {{2026, 8, 31}, 30, "01/08"},
      // A leap March counts the 29th of February.
      {{2028, 3, 1}, 2, "28/02"},
      {{2028, 3, 1}, 1, "29/02"},
      {{2028, 3, 5}, 10, "24/02"},
      {{2028, 3, 1}, 29, "01/02"},
      {{2028, 3, 1}, 30, "31/01"},
      {{2028, 3, 3}, 30, "02/02"},
      {{2028, 3, 30}, 30, "29/02"},
      {{2027, 3, 30}, 30, "28/02"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, DateText(CutOffDate(c.today, c.packDay)))
        << c.today.day << "." << c.today.month << "." << c.today.year << " - " << c.packDay;
  }
}

TEST(ParseCalendarText, TakesDayMonthAndYearDigits) {
  const PackToday today = ParseCalendarText("Tue Dec 22 12:25:23 2026");
  EXPECT_EQ(22, today.day);
  EXPECT_EQ(12, today.month);
  EXPECT_EQ(2026, today.year);
  EXPECT_EQ("26", today.year2);
  const PackToday january = ParseCalendarText("Sat Jan  5 00:00:01 2000");
  EXPECT_EQ(5, january.day);
  EXPECT_EQ(1, january.month);
  EXPECT_EQ("00", january.year2);
}

// Which part of the log a dated line belongs to, worked out by hand for each
// row: old when its date, placed against today, lies on or before the
// cut-off date; new after it. No date is neither: a log that starts with an
// old line has something to pack, and a new line ends the old part.
enum Side { kOld, kNew };

TEST(PackingDates, WhereTheOldPartStartsAndEndsOnDatesPlacedAgainstToday) {
  struct Case {
    int day, month;
    Date cutOff, today;
    Side side;
  } cases[] = {
      {1, 12, {2026, 12, 14}, {2026, 12, 21}, kOld},
      {14, 12, {2026, 12, 14}, {2026, 12, 21}, kOld},
      {15, 12, {2026, 12, 14}, {2026, 12, 21}, kNew},
      {21, 12, {2026, 12, 14}, {2026, 12, 21}, kNew},
      {30, 11, {2026, 12, 14}, {2026, 12, 21}, kOld},
      // In December a January line is this year's and old.
      {2, 1, {2026, 12, 14}, {2026, 12, 21}, kOld},
      {5, 6, {2026, 12, 14}, {2026, 12, 21}, kOld},
      {24, 2, {2027, 2, 23}, {2027, 3, 5}, kNew},
      {1, 3, {2027, 2, 23}, {2027, 3, 5}, kNew},
      {23, 3, {2027, 2, 23}, {2027, 3, 5}, kOld},  // after today: last March
      {20, 12, {2027, 1, 7}, {2027, 1, 10}, kOld},
      {7, 1, {2027, 1, 7}, {2027, 1, 10}, kOld},
      {8, 1, {2027, 1, 7}, {2027, 1, 10}, kNew},
      {1, 2, {2027, 1, 7}, {2027, 1, 10}, kOld},  // last February
      {1, 11, {2027, 1, 7}, {2027, 1, 10}, kOld},
      {26, 12, {2026, 12, 26}, {2027, 1, 5}, kOld},
      {27, 12, {2026, 12, 26}, {2027, 1, 5}, kNew},
      {2, 1, {2026, 12, 26}, {2027, 1, 5}, kNew},
      {5, 6, {2026, 12, 26}, {2027, 1, 5}, kOld},
      // A leap day is the day after 28/02 of a leap year; seen on a day
      // before it, it is the last leap year's (2024).
      {29, 2, {2028, 3, 3}, {2028, 3, 10}, kOld},
      {29, 2, {2028, 2, 21}, {2028, 2, 28}, kOld},
      {29, 2, {2028, 2, 22}, {2028, 2, 29}, kNew},
      {1, 3, {2028, 2, 22}, {2028, 2, 29}, kOld},
      // Packed on 1 March 2028 with two days kept: the 29th is new.
      {28, 2, {2028, 2, 28}, {2028, 3, 1}, kOld},
      {29, 2, {2028, 2, 28}, {2028, 3, 1}, kNew},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.side == kOld, StartsOnOrBeforeCutOff(c.day, c.month, c.cutOff, c.today))
        << c.day << "/" << c.month << " against " << c.cutOff.day << "/" << c.cutOff.month;
    EXPECT_EQ(c.side == kNew, EndsOldPart(c.day, c.month, c.cutOff, c.today))
        << c.day << "/" << c.month << " against " << c.cutOff.day << "/" << c.cutOff.month;
  }
}

}  // namespace
}  // namespace quorvane
