/*
 * Finds the year a yearless date belongs to, steps from a date to its neighbours, and splits a
 * time window at midnight. Stepping and the check for a real date both rest on MonthLength, while
 * DaysBetween counts arithmetically through DayNumber. CompleteWindow must run before FirstDay and
 * SecondDay, which between them read the crossing flag and the following date it sets.
 */
#include "base/calendar.h"

namespace quorvane {
namespace {

// The first year before `year` in which day.month is a calendar date; the
// leap day is at most eight years back (2096, 2104).
int YearBackWithDate(int year, int month, int day) {
  for (int back = 0; back <= 8; ++back) {
    if (IsCalendarDate({year - back, month, day})) return year - back;
  }
  // Reached for a day such as 31.04, which fails in all nine years tried.
  return year;
}

// The day number of a calendar date counted from 1 March of year 0, so that
// the leap day is the last of its counting year.
long DayNumber(Date date) {
  const long year = date.month <= 2 ? date.year - 1 : date.year;
  // Division truncates toward zero, so the 399 makes it round down: year -1 gives era -1 and
  // yearOfEra 399.
  const long era = (year >= 0 ? year : year - 399) / 400;
  const long yearOfEra = year - era * 400;
  const long monthFromMarch = date.month > 2 ? date.month - 3 : date.month + 9;
  // March to July hold 153 days, and the + 2 spreads the 31s and 30s: April gives (153 + 2) / 5 =
  // 31 days before it.
  const long dayOfYear = (153 * monthFromMarch + 2) / 5 + date.day - 1;
  const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra;
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int MonthLength(int month, int year) {
  switch (month) {
    case 2:
      return IsLeapYear(year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    default:
      return 31;
  }
}

int MonthBefore(int month) { return month == 1 ? 12 : month - 1; }

bool IsCalendarDate(Date date) {
  return date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= MonthLength(date.month, date.year);
}

Date DayAfter(Date date) {
  if (date.day == MonthLength(date.month, date.year)) {
    if (date.month == 12) return {date.year + 1, 1, 1};
    return {date.year, date.month + 1, 1};
  }
  return {date.year, date.month, date.day + 1};
}

Date DayBefore(Date date) {
  if (date.day > 1) return {date.year, date.month, date.day - 1};
  const int month = MonthBefore(date.month);
  // MonthBefore gives 12 for January alone, so 12 also marks the step into the year before.
  const int year = month == 12 ? date.year - 1 : date.year;
  return {year, month, MonthLength(month, year)};
}

Date DaysBefore(Date date, int days) {
  for (int i = 0; i < days; ++i) date = DayBefore(date);
  return date;
}

// A date past its month's end would be counted into the next month: 31.04 gets the number of
// 01.05.
int DaysBetween(Date from, Date to) { return static_cast<int>(DayNumber(to) - DayNumber(from)); }

Date PlaceDate(DayMonth date, Date today) {
  const bool afterToday = date.month > today.month || (date.month == today.month && date.day > today.day);
  const int year = afterToday ? today.year - 1 : today.year;
  return {YearBackWithDate(year, date.month, date.day), date.month, date.day};
}

void CompleteWindow(TimeWindow& w, Date today) {
  w.crossesMidnight = w.startHour > w.endHour;
  if (w.crossesMidnight) {
    const Date next = DayAfter(PlaceDate({w.day, w.month}, today));
    w.nextDay = next.day;
    w.nextMonth = next.month;
  } else {
    w.nextDay = w.day;
    w.nextMonth = w.month;
  }
}

DayWindow FirstDay(const TimeWindow& w) {
  if (!w.crossesMidnight) return {w.day, w.month, w.startHour, w.startMinute, w.endHour, w.endMinute};
  return {w.day, w.month, w.startHour, w.startMinute, 23, 59};
}

DayWindow SecondDay(const TimeWindow& w) { return {w.nextDay, w.nextMonth, 0, 0, w.endHour, w.endMinute}; }

}  // namespace quorvane
