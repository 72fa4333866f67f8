// The period forms of "/d=": FROM-TO (each DD.MM or "auto"), "week" and
// "month", read into the first and last day of the period.
#pragma once

#include <string_view>

#include "base/calendar.h"

namespace quorvane {

// The longest period, in days.
inline constexpr int kPeriodDays = 366;

enum class PeriodCheck {
  kOk,
  kMalformed,  // a date that is none, or the form broken after its "-"
  kReversed,   // the first day comes after the last
  kTooLong,    // more than 366 days
};

// A period asked for by "/d=", as read against today.
struct DatePeriod {
  bool asked = false;  // the last "/d=" was in a period form
  PeriodCheck check = PeriodCheck::kOk;
  Date first{};
  Date last{};
  char text[24] = {};  // what followed "/d=", cut, for the error message

  int Days() const { return DaysBetween(first, last) + 1; }
};

// Whether a "/d=" argument (any letter case) is in a period form: "week",
// "month", or FROM "-" TO where FROM is "auto" or a day and month ("1.12",
// "01.12"). Any other "/d=" is a single day, as it always was.
bool IsPeriodArgument(std::string_view arg);

// Reads a period argument against today: each date is placed in time as
// every yearless date is (this year, or the year before for a day later
// than today); "auto" is yesterday, "week" the seven days that end
// yesterday, "month" the first of yesterday's month through yesterday.
DatePeriod ParsePeriodArgument(std::string_view arg, Date today);

}  // namespace quorvane
