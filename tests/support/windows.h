// Time windows for tests, as the option checks leave them.
#pragma once

#include "base/calendar.h"

namespace quorvane::testing {

// The window day.month from startHour:startMinute to endHour:endMinute, with
// crossesMidnight set and the following date filled in.
inline TimeWindow MakeWindow(int day, int month, int startHour, int startMinute, int endHour, int endMinute) {
  TimeWindow w;
  w.day = day;
  w.month = month;
  w.startHour = startHour;
  w.startMinute = startMinute;
  w.endHour = endHour;
  w.endMinute = endMinute;
  w.crossesMidnight = startHour > endHour;
  const DayMonth next = w.crossesMidnight ? NextDate(day, month) : DayMonth{day, month};
  w.nextDay = next.day;
  w.nextMonth = next.month;
  return w;
}

}  // namespace quorvane::testing
