#include "driver/options.h"

#include "base/text_fields.h"

namespace quorvane {
namespace {

// The character at column i, or the end mark past the text.
char At(std::string_view text, std::size_t i) { return i < text.size() ? text[i] : '\0'; }

// The column of the minute after an hour H whose two characters are c0 and
// c1: two columns after a one-digit hour, three after a two-digit one.
// `base` is the column of the hour's first character; -1 when no rule applies.
long MinuteColumn(int hour, char c0, char c1, long base) {
  if (hour >= 1 && hour <= 9 && c0 == '0') return base + 3;
  if (hour == 0 && c0 == '0' && c1 != '0') return base + 2;
  if (hour == 0 && c0 == '0' && c1 == '0') return base + 3;
  if (hour >= 10) return base + 3;
  if (hour < 10 && c1 != '0') return base + 2;
  return -1;
}

}  // namespace

void ParseDateOption(const std::string& arg, int* day, int* month, Date today) {
  const std::string_view text = UpToZero(arg);
  if (MatchAt(text, "auto", 3, 3)) {
    const Date yesterday = DayBefore(today);
    *day = yesterday.day;
    *month = yesterday.month;
    return;
  }
  *day = FieldNumber(text, 3, 2);
  if (*day >= 10 || At(text, 3) == '0') {
    *month = FieldNumber(text, 6, 2);
  } else if (At(text, 4) != '0') {
    *month = FieldNumber(text, 5, 2);
  }
}

void ParseTimeOption(const std::string& arg, int* startHour, int* startMinute, int* endHour, int* endMinute) {
  const std::string_view text = UpToZero(arg);
  if (MatchAt(text, "auto", 3, 3)) {
    *startHour = 0;
    *startMinute = 0;
    *endHour = 23;
    *endMinute = 59;
    return;
  }
  *startHour = FieldNumber(text, 3, 2);
  const long startColumn = MinuteColumn(*startHour, At(text, 3), At(text, 4), 3);
  if (startColumn >= 0) *startMinute = FieldNumber(text, startColumn, 2);

  const std::size_t dash = text.rfind('-');
  if (dash == std::string_view::npos || dash < 5) {
    // No end given: the window runs to the end of the day.
    *endHour = 23;
    *endMinute = 59;
    return;
  }
  const long i = static_cast<long>(dash);
  *endHour = FieldNumber(text, i + 1, 2);
  const long endColumn = MinuteColumn(*endHour, At(text, dash + 1), At(text, dash + 2), i + 1);
  if (endColumn >= 0) *endMinute = FieldNumber(text, endColumn, 2);
}

std::string LowerArgument(const std::string& arg) {
  std::string lower = arg;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

bool PreScanArguments(const std::vector<std::string>& args, RunOptions* options) {
  for (const std::string& original : args) {
    const std::string arg = LowerArgument(original);
    if (MatchAt(arg, "line", 0, 3)) {
      options->lineNumber = FieldNumber(arg, 4, 2);
    } else if (MatchAt(arg, "/?", 0, 1)) {
      return true;
    }
  }
  return false;
}

void ParseOptions(const std::vector<std::string>& args, Date today, RunOptions* options, TimeWindow* window) {
  for (const std::string& original : args) {
    const std::string arg = LowerArgument(original);
    if (MatchAt(arg, "/d=", 0, 2)) {
      ParseDateOption(arg, &window->day, &window->month, today);
    } else if (MatchAt(arg, "/t=", 0, 2)) {
      ParseTimeOption(arg, &window->startHour, &window->startMinute, &window->endHour, &window->endMinute);
    } else if (MatchAt(arg, "/c=", 0, 2)) {
      options->crashPeriod = FieldNumber(arg, 3, 3);
    } else if (MatchAt(arg, "+f", 0, 1)) {
      // "+f(-s" without its bracket is only "+f".
      options->cutMode = MatchAt(arg, "+f(-s)", 0, 5) ? CutMode::kCutOnly : CutMode::kCutAndAnalyse;
    } else if (MatchAt(arg, "-g", 0, 1)) {
      options->noHistogram = true;
    } else if (MatchAt(arg, "+l", 0, 1)) {
      options->connectMode = MatchAt(arg, "+l(-s", 0, 4) ? OutputMode::kOwnFile : OutputMode::kIntoMain;
    } else if (MatchAt(arg, "+a", 0, 1)) {
      options->filesMode = MatchAt(arg, "+a(-s", 0, 4) ? OutputMode::kOwnFile : OutputMode::kIntoMain;
    } else if (MatchAt(arg, "+b", 0, 1)) {
      options->bbsMode = MatchAt(arg, "+b(-s", 0, 4) ? BbsMode::kHidden : BbsMode::kShown;
    } else if (MatchAt(arg, "+e", 0, 1)) {
      options->sessionCsv = true;
    }
  }
}

OptionCheck ApplyDefaultsAndCheck(Date today, RunOptions* options, TimeWindow* window) {
  TimeWindow& w = *window;
  if (w.day == kUnset && w.month == kUnset) {
    w.day = today.day;
    w.month = today.month;
  }
  if (w.startHour == kUnset && w.startMinute == kUnset && w.endHour == kUnset && w.endMinute == kUnset) {
    w.startHour = 0;
    w.startMinute = 0;
    w.endHour = 23;
    w.endMinute = 59;
  }
  if (w.day > 31 || w.day < 1 || w.month > 12 || w.month < 1) return OptionCheck::kBadDate;
  if (w.startHour > 23 || w.startHour < 0 || w.startMinute > 59 || w.startMinute < 0) return OptionCheck::kBadTime;
  // An end that was read stays as it is, even out of range (batch files use
  // "-24:00"), but a damaged one that left a field unset is refused.
  if (w.endHour == kUnset || w.endMinute == kUnset) return OptionCheck::kBadTime;
  if (options->crashPeriod > 9999 || options->crashPeriod < 0) return OptionCheck::kBadCrashPeriod;
  if (options->lineNumber < 0 || options->lineNumber > kLastLineNumber) return OptionCheck::kBadLineNumber;

  CompleteWindow(w, today);
  return OptionCheck::kOk;
}

}  // namespace quorvane
