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

PlacedDate PlaceDate(int day, int month, DayMonth today) {
  const bool afterToday = month > today.month || (month == today.month && day > today.day);
  return {afterToday ? -1 : 0, month, day};
}

bool StartsOnOrBeforeCutOff(int day, int month, DayMonth cutOff, DayMonth today) {
  return PlaceDate(day, month, today) <= PlaceDate(cutOff.day, cutOff.month, today);
}

bool EndsOldPart(int day, int month, DayMonth cutOff, DayMonth today) {
  return PlaceDate(day, month, today) > PlaceDate(cutOff.day, cutOff.month, today);
}

}  // namespace quorvane
