/*
 * Finds the period form of "/d=" on the command line and turns it into two dates. The work is
 * split: a loose test of the form decides whether the argument is a period at all, and the parser
 * then checks it in full and places it against today. An argument that passes the first and fails
 * the second is reported as a bad period instead of being read as a single day.
 */
#include "driver/period_option.h"

#include "base/text_fields.h"
#include "driver/options.h"
#include "period/period_totals.h"

namespace quorvane {
namespace {

constexpr std::string_view kPrefix = "/d=";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One or two digits, one character that is not a digit, one or two digits.
bool IsDayMonth(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && at < 2 && IsDigit(text[at])) ++at;
  // A third digit in a row is refused here: "123.4" stops at index 2 on '3', where the separator
  // should be.
  if (at == 0 || at >= text.size() || IsDigit(text[at])) return false;
  const std::size_t month = ++at;
  while (at < text.size() && at - month < 2 && IsDigit(text[at])) ++at;
  return at > month && at == text.size();
}

bool IsDayOrAuto(std::string_view text) { return text == "auto" || IsDayMonth(text); }

// The period text after "/d=", up to a zero byte.
std::string_view PeriodText(std::string_view arg) {
  arg = UpToZero(arg);
  // The start is clamped to the length because substr throws when it lies past the end.
  return arg.substr(arg.size() < kPrefix.size() ? arg.size() : kPrefix.size());
}

// A day and month placed against today; false when it is no calendar date.
bool PlaceEnd(std::string_view text, Date today, Date* date) {
  if (text == "auto") {
    *date = DayBefore(today);
    return true;
  }
  // IsDayMonth has already passed the text, so it has at least three characters and text[1]
  // exists.
  const std::size_t separator = IsDigit(text[1]) ? 2 : 1;
  const DayMonth dayMonth{FieldNumber(text, 0, static_cast<long>(separator)),
                          FieldNumber(text, static_cast<long>(separator + 1), 2)};
  // Only the rough ranges are tested here; 31.02 gets through, and 29.02 can be judged only once
  // PlaceDate has given it a year.
  if (dayMonth.month < 1 || dayMonth.month > 12 || dayMonth.day < 1 || dayMonth.day > 31) return false;
  *date = PlaceDate(dayMonth, today);
  return IsCalendarDate(*date);
}

}  // namespace

bool IsPeriodArgument(std::string_view arg) {
  if (arg.substr(0, kPrefix.size()) != kPrefix) return false;
  const std::string_view text = PeriodText(arg);
  if (text == "week" || text == "month") return true;
  const std::size_t dash = text.find('-');
  // Only FROM is checked, so "1.12-xx" counts as a period and fails later as malformed. "1-12"
  // splits into "1" and "12", and "1" is no day and month, so it stays a single day.
  return dash != std::string_view::npos && IsDayOrAuto(text.substr(0, dash));
}

std::optional<std::string> FindPeriodArgument(const std::vector<std::string>& args) {
  std::optional<std::string> found;
  for (const std::string& original : args) {
    const std::string arg = LowerArgument(original);
    if (arg.substr(0, kPrefix.size()) != kPrefix) continue;
    if (IsPeriodArgument(arg)) {
      found = arg;
    } else {
      // After "/d=week", a later "/d=5.12" drops the period found before.
      found.reset();
    }
  }
  return found;
}

PeriodCheck ParsePeriodArgument(std::string_view arg, Date today, DatePeriod* period) {
  const std::string_view text = PeriodText(arg);
  const Date yesterday = DayBefore(today);
  if (text == "week") {
    *period = {DaysBefore(yesterday, 6), yesterday};
    return PeriodCheck::kOk;
  }
  // On 1 March yesterday is still in February, so this gives the whole of February.
  if (text == "month") {
    *period = {{yesterday.year, yesterday.month, 1}, yesterday};
    return PeriodCheck::kOk;
  }
  const std::size_t dash = text.find('-');
  if (dash == std::string_view::npos) return PeriodCheck::kMalformed;
  const std::string_view from = text.substr(0, dash);
  const std::string_view to = text.substr(dash + 1);
  if (!IsDayOrAuto(from) || !IsDayOrAuto(to)) return PeriodCheck::kMalformed;
  // Each end gets its year separately: on 10 January 2026, "28.12-05.01" runs from 2025 into 2026,
  // while "05.01-28.12" comes out reversed.
  if (!PlaceEnd(from, today, &period->first) || !PlaceEnd(to, today, &period->last)) return PeriodCheck::kMalformed;
  // Tested before the length, since a reversed period has a day count of zero or less and would
  // pass as short enough.
  if (period->last < period->first) return PeriodCheck::kReversed;
  if (period->Days() > kPeriodDays) return PeriodCheck::kTooLong;
  return PeriodCheck::kOk;
}

}  // namespace quorvane
