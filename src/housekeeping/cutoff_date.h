// The dates of log packing: today from the calendar text, the cut-off date
// and the tests that decide where the old part of the log ends.
#pragma once

#include <compare>
#include <string>
#include <string_view>

#include "base/calendar.h"

namespace quorvane {

// Today as the packer reads it from the 24-character calendar text
// ("Tue Dec 22 12:25:23 2026").
struct PackToday {
  int day = 0;
  int month = 0;  // 1 to 12; 0 when the month name is unknown
  int year = 0;
  std::string year2;  // the last two digits of the year
};

PackToday ParseCalendarText(std::string_view calendarText);

// The day `packDay` days before today, in the calendar of its year (a leap
// February has its 29th).
Date CutOffDate(Date today, int packDay);

// The cut-off date as the log writes dates: "DD/MM".
std::string DateText(Date date);

// Whether a log whose first longer line is dated day/month has anything to
// pack: that date, placed against today, lies on or before the cut-off date.
bool StartsOnOrBeforeCutOff(int day, int month, Date cutOff, Date today);

// Whether a dated line ends the old part: its placed date lies after the
// cut-off date.
bool EndsOldPart(int day, int month, Date cutOff, Date today);

}  // namespace quorvane
