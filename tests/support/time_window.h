// Time windows for tests, completed as the option checks complete them.
#pragma once

#include "base/calendar.h"

namespace quorvane::testing {

// The today of the fixtures' windows: every date of a year is placed in it.
inline constexpr Date kWindowToday{2026, 12, 31};

// The window day.month from startHour:startMinute to endHour:endMinute,
// completed against `today`.
inline TimeWindow MakeWindow(int day, int month, int startHour, int startMinute, int endHour, int endMinute,
                             Date today = kWindowToday) {
  TimeWindow w;
  w.day = day;
  w.month = month;
  w.startHour = startHour;
  w.startMinute = startMinute;
  w.endHour = endHour;
  w.endMinute = endMinute;
  CompleteWindow(w, today);
  return w;
}

}  // namespace quorvane::testing
