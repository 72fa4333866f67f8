// The local calendar time.
#pragma once

#include <string>

#include "base/calendar.h"

namespace quorvane {

struct LocalTime {
  int day = 1;    // 1 to 31
  int month = 1;  // 1 to 12
  int year = 1970;
  // The classic 24-character calendar text, "Tue Dec 22 12:25:23 2026".
  std::string calendarText;
};

// The current local time.
LocalTime CurrentLocalTime();

// The local time of a given moment (seconds since the epoch).
LocalTime LocalTimeAt(long long epochSeconds);

}  // namespace quorvane
