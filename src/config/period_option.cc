/*
 * Turns the text of a period argument into two dates and a verdict on them. Both public functions
 * start from the same lower-cased text after the prefix, so recognition and reading cannot
 * disagree on letter case. Recognition looks only at what stands before the first dash, and the
 * reader judges the rest, so a broken end is reported as malformed instead of being taken for a
 * single day. ParsePeriodArgument counts on a text that IsPeriodArgument accepts, because it reads
 * the part before the dash without checking its form again.
 */
#include "config/period_option.h"

#include <algorithm>

#include "base/text_fields.h"

namespace quorvane {
namespace {

constexpr std::size_t kPrefixChars = 3;  // "/d="

// One or two digits, one character that is not a digit, one or two digits.
bool IsDayMonth(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && at < 2 && IsDigit(text[at])) ++at;
  // Fails without a digit, without a separator ("15") or with a third digit ("123.4").
  if (at == 0 || at >= text.size() || IsDigit(text[at])) return false;
  const std::size_t month = ++at;
  while (at < text.size() && at - month < 2 && IsDigit(text[at])) ++at;
  return at > month && at == text.size();
}

// The text after "/d=", lower-cased, up to a zero byte.
std::string LowerPeriodText(std::string_view arg) {
  arg = UpToZero(arg);
  // The min keeps substr from throwing when the argument is shorter than the prefix.
  std::string text(arg.substr(std::min(arg.size(), kPrefixChars)));
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

bool IsDayOrAuto(std::string_view text) { return text == "auto" || IsDayMonth(text); }

bool IsPeriodText(std::string_view text) {
  if (text == "week" || text == "month") return true;
  const std::size_t dash = text.find('-');
  // "15-12" stays a single day: "15" before the dash is no day and month.
  return dash != std::string_view::npos && IsDayOrAuto(text.substr(0, dash));
}

// A day and month placed against today; false when it is no calendar date.
bool PlaceEnd(std::string_view text, Date today, Date* date) {
  if (text == "auto") {
    *date = DayBefore(today);
    return true;
  }
  // IsDayMonth guarantees at least three characters, so text[1] exists. In "1.12" the month is
  // read from column 2, in "01.12" from column 3.
  const long dayChars = IsDigit(text[1]) ? 2 : 1;
  const DayMonth dayMonth{FieldNumber(text, 0, dayChars), FieldNumber(text, dayChars + 1, 2)};
  // Coarse ranges come first; 31.02 passes them and is turned down only by IsCalendarDate, once
  // the year is known.
  if (dayMonth.month < 1 || dayMonth.month > 12 || dayMonth.day < 1 || dayMonth.day > 31) return false;
  *date = PlaceDate(dayMonth, today);
  return IsCalendarDate(*date);
}

PeriodCheck Place(std::string_view text, Date today, DatePeriod& period) {
  const Date yesterday = DayBefore(today);
  if (text == "week") {
    // Both ends count, so six days back makes seven days.
    period.first = DaysBefore(yesterday, 6);
    period.last = yesterday;
    return PeriodCheck::kOk;
  }
  if (text == "month") {
    // Taken from yesterday, not today: on 1 March 2028 the period is 1 to 29 February.
    period.first = {yesterday.year, yesterday.month, 1};
    period.last = yesterday;
    return PeriodCheck::kOk;
  }
  const std::size_t dash = text.find('-');
  const std::string_view from = text.substr(0, dash);
  const std::string_view to = text.substr(dash + 1);
  if (!IsDayOrAuto(to)) return PeriodCheck::kMalformed;
  if (!PlaceEnd(from, today, &period.first) || !PlaceEnd(to, today, &period.last)) return PeriodCheck::kMalformed;
  // Checked before the length, so the day count below is at least 1.
  if (period.last < period.first) return PeriodCheck::kReversed;
  if (period.Days() > kPeriodDays) return PeriodCheck::kTooLong;
  return PeriodCheck::kOk;
}

}  // namespace

bool IsPeriodArgument(std::string_view arg) { return IsPeriodText(LowerPeriodText(arg)); }

DatePeriod ParsePeriodArgument(std::string_view arg, Date today) {
  const std::string text = LowerPeriodText(arg);
  DatePeriod period;
  period.asked = true;
  // Copies at most 23 characters; the zeroed array supplies the terminator.
  text.copy(period.text, sizeof period.text - 1);
  period.check = Place(text, today, period);
  return period;
}

}  // namespace quorvane
