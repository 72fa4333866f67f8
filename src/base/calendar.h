// The calendar: dates with their year, the placement of the log's yearless
// dates, the month names of the calendar text, and the analysed time window.
//
// The log writes day and month only. A date of the log is placed in time
// against today (PlaceDate): the latest such day that is not later than
// today, so this year or, for a day later than today, the year before (a
// 29 February goes back to the last leap year). Month lengths follow the
// year of the date: February has 29 days in a leap year.
#pragma once

#include <compare>

namespace quorvane {

// A yearless date as the log and the command line give it.
struct DayMonth {
  int day;
  int month;
};

// A date with its year. Dates compare by year, month and day; a day past
// its month's end (31.02, which the command line accepts) compares after
// the month's real days and before the next month.
struct Date {
  int year;
  int month;  // 1 to 12
  int day;

  // clang-tidy 14 takes the comparison the default writes for a literal 0.
  auto operator<=>(const Date&) const = default;  // NOLINT(modernize-use-nullptr)
};

bool IsLeapYear(int year);

// The days of a month (1 to 12) in a given year.
int MonthLength(int month, int year);

// The month before (January gives December).
int MonthBefore(int month);

// Whether the date exists in the calendar (31.04 and 29.02.2027 do not).
bool IsCalendarDate(Date date);

// The date after / before. A day past its month's end simply goes on
// counting (31.02 is followed by 32.02), so such a window finds nothing.
Date DayAfter(Date date);
Date DayBefore(Date date);

// The date `days` days before (0 or more).
Date DaysBefore(Date date, int days);

// The days from `from` to `to`: positive when `to` is later. Both dates must
// be calendar dates.
int DaysBetween(Date from, Date to);

// A yearless date placed in time against today: the latest calendar date of
// that day and month that is not later than today. A day and month that is
// in no year a date (31.04, 30.02) is placed in this year, or in the year
// before when it comes later than today, and stays no calendar date.
Date PlaceDate(DayMonth date, Date today);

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

// Completes a window whose fields are set and checked: crossesMidnight, and
// the following date, counted in the year the window's date is placed in
// (a window from 28.02.2028 over midnight goes on with 29.02).
void CompleteWindow(TimeWindow& window, Date today);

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
