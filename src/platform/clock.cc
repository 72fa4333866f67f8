/*
 * Turns epoch seconds into local day, month, year and a calendar text through the C library, with
 * CurrentLocalTime passing in the present moment.
 */
#include "platform/clock.h"

#include <cstdio>
#include <ctime>

namespace quorvane {
namespace {

constexpr const char* kWeekdays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

}  // namespace

LocalTime LocalTimeAt(long long epochSeconds) {
  const std::time_t t = static_cast<std::time_t>(epochSeconds);
  std::tm tm{};
  if (const std::tm* local = std::localtime(&t)) tm = *local;
  LocalTime result;
  result.day = tm.tm_mday;
  result.month = tm.tm_mon + 1;
  result.year = tm.tm_year + 1900;
  // Formatted by hand: asctime's layout, without its line end.
  char text[64];
  // Taking the remainder twice keeps the index inside the table even for a negative field: -1
  // gives 6 as a weekday and 11 as a month.
  std::snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %d", kWeekdays[(tm.tm_wday % 7 + 7) % 7],
                kCalendarMonths[(tm.tm_mon % 12 + 12) % 12], tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, result.year);
  result.calendarText = text;
  return result;
}

LocalTime CurrentLocalTime() { return LocalTimeAt(static_cast<long long>(std::time(nullptr))); }

}  // namespace quorvane
