#include "housekeeping/cutoff_date.h"

#include "base/format.h"
#include "base/text_fields.h"

namespace quorvane {
namespace {

int MonthBefore(int month) { return month == 1 ? 12 : month - 1; }

}  // namespace

PackToday ParseCalendarText(std::string_view text) {
  PackToday today;
  if (text.size() >= 7) {
    for (int m = 0; m < 12; ++m) {
      if (text.substr(4, 3) == kCalendarMonths[m]) today.month = m + 1;
    }
  }
  today.day = FieldNumber(text, 8, 2);
  if (text.size() >= 24) today.year2 = std::string(text.substr(22, 2));
  return today;
}

DayMonth CutOffDate(int todayDay, int todayMonth, int packDay) {
  if (todayDay > packDay) return {todayDay - packDay, todayMonth};
  int month = MonthBefore(todayMonth);
  int day = MonthLength(month) - (packDay - todayDay);
  if (day < 1) {
    month = MonthBefore(month);
    day += MonthLength(month);
  }
  return {day, month};
}

std::string DateText(DayMonth date) {
  std::string text;
  AppendF(text, "%2.2d/%2.2d", date.day, date.month);
  return text;
}

bool CutOffInLastYear(int todayMonth, DayMonth cutOff) { return todayMonth == 1 && cutOff.month == 12; }

bool StartsOnOrBeforeCutOff(int day, int month, DayMonth cutOff, bool cutOffLastYear) {
  if (cutOffLastYear && month == 1) return false;
  return month < cutOff.month || (month == cutOff.month && day <= cutOff.day) || (month == 12 && cutOff.month == 1);
}

bool EndsOldPart(int day, int month, DayMonth cutOff, bool cutOffLastYear) {
  if (cutOff.month == 1) return (month == 1 && day > cutOff.day) || (month >= 2 && month <= 11);
  if (cutOffLastYear && month == 1) return true;
  // A line of a later month ends it only on a day before the cut-off day,
  // that is less than a month on: the log's dates carry no year.
  return (month == cutOff.month && day > cutOff.day) || (month > cutOff.month && day < cutOff.day);
}

}  // namespace quorvane
