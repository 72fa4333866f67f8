/*
 * Checks command-line arguments against the documented spellings and adds warnings that tell how
 * an odd one was read. An argument is sorted by its prefix and measured by strict digit checks;
 * when these fail, the lenient parsers run on it again to get the values for the message. No
 * option is set or refused here: the warnings list is the only result.
 */
#include "driver/argument_warnings.h"

#include "base/format.h"
#include "base/text_fields.h"
#include "config/option_table.h"
#include "config/period_option.h"

namespace quorvane {
namespace {

bool Digit(char c) { return c >= '0' && c <= '9'; }

// One or two digits at `at`; the column behind them, or npos.
std::size_t Digits(std::string_view text, std::size_t at) {
  // A third digit is left for the caller to find: "153.1" gives column 2, where a digit stands
  // instead of a separator.
  if (at >= text.size() || !Digit(text[at])) return std::string_view::npos;
  return at + 1 < text.size() && Digit(text[at + 1]) ? at + 2 : at + 1;
}

// H:MM at `at`; the column behind it, or npos.
std::size_t HourAndMinute(std::string_view text, std::size_t at) {
  const std::size_t colon = Digits(text, at);
  // The length test comes before the reads, so both minute digits exist: in "8:30" the colon is at
  // 1 and 1 + 3 just fits.
  if (colon == std::string_view::npos || colon + 3 > text.size() || text[colon] != ':') return std::string_view::npos;
  return Digit(text[colon + 1]) && Digit(text[colon + 2]) ? colon + 3 : std::string_view::npos;
}

// Only digits after `at`, at least one and at most `most`.
bool DigitsOnly(std::string_view text, std::size_t at, std::size_t most) {
  // The first test keeps the unsigned subtraction from wrapping.
  if (at >= text.size() || text.size() - at > most) return false;
  for (std::size_t i = at; i < text.size(); ++i)
    if (!Digit(text[i])) return false;
  return true;
}

bool IsOption(const std::string& arg) {
  // Throwaway targets: only the return values count, and both passes are tried because each reads
  // its own rows of the option table.
  RunOptions options;
  TimeWindow window;
  OptionTarget target{options, window, {}};
  return ApplyOptionAt(arg, 0, OptionPass::kPreScan, target) || ApplyOptionAt(arg, 0, OptionPass::kOptionPass, target);
}

std::string HowTheDateWasRead(const std::string& arg, Date today) {
  int day = kUnset, month = kUnset;
  ParseDateOption(arg, &day, &month, today);
  std::string read;
  AppendF(read, "%s was read as %02d.%02d", arg.c_str(), day == kUnset ? 0 : day, month == kUnset ? 0 : month);
  return read;
}

std::string HowTheTimeWasRead(const std::string& arg) {
  int sh = kUnset, sm = kUnset, eh = kUnset, em = kUnset;
  ParseTimeOption(arg, &sh, &sm, &eh, &em);
  const auto shown = [](int v) { return v == kUnset ? 0 : v; };
  std::string read;
  AppendF(read, "%s was read as %02d:%02d-%02d:%02d", arg.c_str(), shown(sh), shown(sm), shown(eh), shown(em));
  // An unset minute is printed as 00, so only this suffix tells it from a real 00.
  if (sm == kUnset || em == kUnset) read += ", with a minute missing";
  return read;
}

}  // namespace

bool DocumentedDateForm(std::string_view arg) {
  // The argument must have at least the three prefix characters, or substr throws.
  const std::string_view text = arg.substr(3);
  if (OptionWordAt(arg, 3, "auto") && text.size() == 4) return true;
  if (IsPeriodArgument(arg)) return true;
  const std::size_t separator = Digits(text, 0);
  // In "2026-12-24" the first two digits end at column 2, where another digit stands, so the form
  // is refused.
  if (separator == std::string_view::npos || separator >= text.size() || Digit(text[separator])) return false;
  return Digits(text, separator + 1) == text.size();
}

bool DocumentedTimeForm(std::string_view arg) {
  const std::string_view text = arg.substr(3);
  if (OptionWordAt(arg, 3, "auto") && text.size() == 4) return true;
  const std::size_t end = HourAndMinute(text, 0);
  // The npos test must come before text[end] is read; npos never equals the size, so a failed read
  // gets past this line.
  if (end == text.size()) return true;
  if (end == std::string_view::npos || text[end] != '-') return false;
  return HourAndMinute(text, end + 1) == text.size();
}

void WarnAboutArguments(const std::vector<std::string>& args, bool firstIsLogName, Date today, Warnings& warnings) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (i == 0 && firstIsLogName) continue;
    if (OptionWordAt(arg, 0, "/d=")) {
      if (!DocumentedDateForm(arg)) warnings.Add(HowTheDateWasRead(arg, today));
    } else if (OptionWordAt(arg, 0, "/t=")) {
      if (!DocumentedTimeForm(arg)) warnings.Add(HowTheTimeWasRead(arg));
    } else if (OptionWordAt(arg, 0, "/c=")) {
      // "/c=1200" has four digits and so is reported, though it does set a period.
      if (!DigitsOnly(arg, 3, 3))
        warnings.Add(arg + " was read as " + std::to_string(FieldNumber(arg, 3, 3)) + " seconds");
    } else if (OptionWordAt(arg, 0, "line")) {
      if (!DigitsOnly(arg, 4, 2)) warnings.Add(arg + " was read as line" + std::to_string(FieldNumber(arg, 4, 2)));
    } else if (!IsOption(arg)) {
      warnings.Add("unknown argument " + arg + ", ignored");
    }
  }
}

}  // namespace quorvane
