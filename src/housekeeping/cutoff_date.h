// The dates of log packing: today from the calendar text, the cut-off date
// and the tests that decide where the old part of the log ends.
#pragma once

#include <string>
#include <string_view>

#include "base/calendar.h"

namespace quorvane {

// Today as the packer reads it from the 24-character calendar text
// ("Tue Dec 22 12:25:23 2026").
struct PackToday {
  int day = 0;
  int month = 0;      // 1 to 12; 0 when the month name is unknown
  std::string year2;  // the last two digits of the year
};

PackToday ParseCalendarText(std::string_view calendarText);

// The day `packDay` days before today, February taken as 28 days; a date
// that would fall on day 0 or less of February is the proper January one.
DayMonth CutOffDate(int todayDay, int todayMonth, int packDay);

// The cut-off date as the log writes dates: "DD/MM".
std::string DateText(DayMonth date);

// Whether the cut-off date lies in last year: today is in January and the
// cut-off in December. Only then is a January line of the log recent.
bool CutOffInLastYear(int todayMonth, DayMonth cutOff);

// Whether a log whose first longer line is dated day/month has anything to
// pack: that date lies on or before the cut-off date.
bool StartsOnOrBeforeCutOff(int day, int month, DayMonth cutOff, bool cutOffLastYear);

// Whether a dated line ends the old part: it lies after the cut-off date.
// Across the year end, a January line ends it for a cut-off in last
// December, and a line of February to November for a January cut-off.
bool EndsOldPart(int day, int month, DayMonth cutOff, bool cutOffLastYear);

}  // namespace quorvane
