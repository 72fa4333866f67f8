#include "base/calendar.h"

namespace quorvane {

int MonthLength(int month) {
  switch (month) {
    case 2:
      return 28;
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    default:
      return 31;
  }
}

DayMonth NextDate(int day, int month) {
  if (day == MonthLength(month)) {
    if (month == 12) return {1, 1};
    return {1, month + 1};
  }
  // A day past the month's end (30 February) simply goes on counting.
  return {day + 1, month};
}

DayMonth PreviousDate(int day, int month) {
  if (day > 1) return {day - 1, month};
  const int previous = month == 1 ? 12 : month - 1;
  return {MonthLength(previous), previous};
}

int YearOfDate(int day, int month, int todayDay, int todayMonth, int todayYear) {
  const bool later = month > todayMonth || (month == todayMonth && day > todayDay);
  return later ? todayYear - 1 : todayYear;
}

DayWindow FirstDay(const TimeWindow& w) {
  if (!w.crossesMidnight) return {w.day, w.month, w.startHour, w.startMinute, w.endHour, w.endMinute};
  return {w.day, w.month, w.startHour, w.startMinute, 23, 59};
}

DayWindow SecondDay(const TimeWindow& w) { return {w.nextDay, w.nextMonth, 0, 0, w.endHour, w.endMinute}; }

}  // namespace quorvane
