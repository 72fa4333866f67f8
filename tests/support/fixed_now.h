// The fixed moment the in-process runs of the tests and the fuzz targets
// start at.
#pragma once

#include "platform/clock.h"

namespace quorvane::testing {

// Sunday 15 March 2026, 10:00:00.
inline LocalTime FixedNow() {
  LocalTime now;
  now.day = 15;
  now.month = 3;
  now.year = 2026;
  now.calendarText = "Sun Mar 15 10:00:00 2026";
  return now;
}

}  // namespace quorvane::testing
