// Dates without a year, the month names of the calendar text, and the
// analysed time window.
#pragma once

namespace quorvane {

struct DayMonth {
  int day;
  int month;
};

// The days of a month (1 to 12); February always has 28.
int MonthLength(int month);

// The date after / before a day and month; February always has 28 days.
DayMonth NextDate(int day, int month);
DayMonth PreviousDate(int day, int month);

// The year of an analysed day and month, which the log does not give: this
// year, or last year for a date later than today.
int YearOfDate(int day, int month, int todayDay, int todayMonth, int todayYear);

// The month names of the classic calendar text, January first.
inline constexpr const char* kCalendarMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A window field that no argument named.
inline constexpr int kUnset = -9999;

struct TimeWindow {
  int day = kUnset;
  int month = kUnset;
  int startHour = kUnset;
  int startMinute = kUnset;
  int endHour = kUnset;
  int endMinute = kUnset;
  bool crossesMidnight = false;  // startHour > endHour
  int nextDay = 0;               // the following date when crossing, else day
  int nextMonth = 0;
};

// The part of a window that lies on one date, both ends to the minute.
struct DayWindow {
  int day;
  int month;
  int startHour;
  int startMinute;
  int endHour;
  int endMinute;
};

// A window within one date is its own first day; one across midnight runs
// on its first date up to 23:59 and on the following date from 00:00.
DayWindow FirstDay(const TimeWindow& window);
DayWindow SecondDay(const TimeWindow& window);  // only when crossesMidnight

}  // namespace quorvane
