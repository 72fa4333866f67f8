// The period forms of "/d=": FROM-TO (each DD.MM or "auto"), "week" and
// "month", read into the first and last day of the period.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/calendar.h"

namespace quorvane {

struct DatePeriod {
  Date first{};
  Date last{};

  int Days() const { return DaysBetween(first, last) + 1; }
};

enum class PeriodCheck {
  kOk,
  kMalformed,  // a date that is none, or the form broken after its "-"
  kReversed,   // the first day comes after the last
  kTooLong,    // more than 366 days
};

// Whether a lower-cased "/d=" argument is in a period form: "week",
// "month", or FROM "-" TO where FROM is "auto" or a day and month ("1.12",
// "01.12"). Any other "/d=" is a single day, as it always was.
bool IsPeriodArgument(std::string_view arg);

// The last "/d=" argument when it is in a period form: a later "/d=" wins,
// whichever form it has.
std::optional<std::string> FindPeriodArgument(const std::vector<std::string>& args);

// Reads a period argument against today: each date is placed in time as
// every yearless date is (this year, or the year before for a day later
// than today); "auto" is yesterday, "week" the seven days that end
// yesterday, "month" the first of yesterday's month through yesterday.
PeriodCheck ParsePeriodArgument(std::string_view arg, Date today, DatePeriod* period);

}  // namespace quorvane
