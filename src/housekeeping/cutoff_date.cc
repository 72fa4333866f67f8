/*
 * Takes today from fixed columns of the calendar text and sorts yearless log dates around the
 * cut-off date, with two tests that are exact opposites, so the cut-off day itself counts as old.
 */
#include "housekeeping/cutoff_date.h"

#include "base/format.h"
#include "base/text_fields.h"

namespace quorvane {

PackToday ParseCalendarText(std::string_view text) {
  PackToday today;
  // The month's letters sit at offsets 4 to 6; shorter text leaves month 0.
  if (text.size() >= 7) {
    for (int m = 0; m < 12; ++m) {
      if (text.substr(4, 3) == kCalendarMonths[m]) today.month = m + 1;
    }
  }
  today.day = FieldNumber(text, 8, 2);
  today.year = FieldNumber(text, 20, 4);
  if (text.size() >= 24) today.year2 = std::string(text.substr(22, 2));
  return today;
}

Date CutOffDate(Date today, int packDay) { return DaysBefore(today, packDay); }

std::string DateText(Date date) {
  std::string text;
  AppendF(text, "%2.2d/%2.2d", date.day, date.month);
  return text;
}

bool StartsOnOrBeforeCutOff(int day, int month, Date cutOff, Date today) {
  return PlaceDate({day, month}, today) <= cutOff;
}

bool EndsOldPart(int day, int month, Date cutOff, Date today) { return PlaceDate({day, month}, today) > cutOff; }

}  // namespace quorvane
