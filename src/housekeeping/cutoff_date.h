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
  int month = 0;      // 1 to 12; 0 when the month name is unknown
  std::string year2;  // the last two digits of the year
};

PackToday ParseCalendarText(std::string_view calendarText);

// The day `packDay` days before today, February taken as 28 days; a date
// that would fall on day 0 or less of February is the proper January one.
DayMonth CutOffDate(int todayDay, int todayMonth, int packDay);

// The cut-off date as the log writes dates: "DD/MM".
std::string DateText(DayMonth date);

// A yearless date of the log placed in time against today: a day and month
// later than today lie in the year before, since the log holds no future
// lines. Placed dates compare by year, month and day, so a 29/02 placed in
// a year without one lies between that year's 28/02 and 01/03.
struct PlacedDate {
  int year;  // 0 this year, -1 the year before
  int month;
  int day;

  auto operator<=>(const PlacedDate&) const = default;
};

PlacedDate PlaceDate(int day, int month, DayMonth today);

// Whether a log whose first longer line is dated day/month has anything to
// pack: that date lies on or before the cut-off date, both placed.
bool StartsOnOrBeforeCutOff(int day, int month, DayMonth cutOff, DayMonth today);

// Whether a dated line ends the old part: its placed date lies after the
// placed cut-off date.
bool EndsOldPart(int day, int month, DayMonth cutOff, DayMonth today);

}  // namespace quorvane
