/*
 * Recognises option words in a text and stores what they ask for, driven by one table that pairs
 * each word with the function applying it. ApplyOptionAt tries the rows in order, skips those the
 * current pass does not take, and hands the whole text and the column to the first row whose word
 * stands there. That function reads any value at fixed distances behind the word. Results go
 * through OptionTarget: of two help or version requests the first stays, while of two forms of a
 * mode option the last wins.
 */
#include "config/option_table.h"

#include "base/text_fields.h"
#include "config/period_option.h"

namespace quorvane {
namespace {

// The character at column i, or the end mark past the text.
char At(std::string_view text, std::size_t i) { return i < text.size() ? text[i] : '\0'; }

long Column(std::size_t column) { return static_cast<long>(column); }

// The column of the minute after an hour H whose two characters are c0 and
// c1: two columns after a one-digit hour, three after a two-digit one.
// `base` is the column of the hour's first character; -1 when no rule applies.
long MinuteColumn(int hour, char c0, char c1, long base) {
  // "05:30": the leading zero makes the hour two characters wide, though its value has one digit.
  if (hour >= 1 && hour <= 9 && c0 == '0') return base + 3;
  // "0:30" has its minute two columns on, "00:30" three; the value 0 alone can't tell them apart,
  // so the second character decides.
  if (hour == 0 && c0 == '0' && c1 != '0') return base + 2;
  if (hour == 0 && c0 == '0' && c1 == '0') return base + 3;
  if (hour >= 10) return base + 3;
  if (hour < 10 && c1 != '0') return base + 2;
  // Reached, for example, when a single-digit hour does not begin with '0' but is followed by one.
  // The callers then leave the minute as it was.
  return -1;
}

void SetLineNumber(std::string_view text, std::size_t column, OptionTarget& target) {
  target.options.lineNumber = FieldNumber(text, Column(column) + 4, 2);
}

void AskFor(RunRequest request, OptionTarget& target) {
  // Only a plain run is replaced, so "--version /?" asks for the version.
  if (target.request == RunRequest::kRun) target.request = request;
}

void AskForHelp(std::string_view, std::size_t, OptionTarget& target) { AskFor(RunRequest::kClassicHelp, target); }
void AskForUsage(std::string_view, std::size_t, OptionTarget& target) { AskFor(RunRequest::kUsage, target); }
void AskForVersion(std::string_view, std::size_t, OptionTarget& target) { AskFor(RunRequest::kVersion, target); }

// A later "/d=" wins whichever form it has: a day after a period is a day.
void SetDate(std::string_view text, std::size_t column, OptionTarget& target) {
  // Both forms begin with "/d=" and share one table row, so the period has to be ruled out before
  // the text is read as a day.
  if (IsPeriodArgument(text.substr(column))) {
    target.options.period = ParsePeriodArgument(text.substr(column), target.today);
    return;
  }
  // Clears the period of an earlier "/d=", which would otherwise remain beside the new day.
  target.options.period = DatePeriod{};
  ParseDateOption(text.substr(column), &target.window.day, &target.window.month, target.today);
}

void SetTime(std::string_view text, std::size_t column, OptionTarget& target) {
  TimeWindow& w = target.window;
  ParseTimeOption(text.substr(column), &w.startHour, &w.startMinute, &w.endHour, &w.endMinute);
}

void SetCrashPeriod(std::string_view text, std::size_t column, OptionTarget& target) {
  // Three characters: "/c=1200" is 120.
  target.options.crashPeriod = FieldNumber(text, Column(column) + 3, 3);
}

void SetCutMode(std::string_view text, std::size_t column, OptionTarget& target) {
  // "+f(-s" without its bracket is only "+f".
  target.options.cutMode = OptionWordAt(text, column, "+f(-s)") ? CutMode::kCutOnly : CutMode::kCutAndAnalyse;
}

void SetNoHistogram(std::string_view, std::size_t, OptionTarget& target) { target.options.noHistogram = true; }

void SetConnectMode(std::string_view text, std::size_t column, OptionTarget& target) {
  // The row's word "+l" has already matched; this looks for the longer form. Unlike "+f(-s)", it
  // does not need the closing bracket, and the same holds for +a and +b below.
  target.options.connectMode = OptionWordAt(text, column, "+l(-s") ? OutputMode::kOwnFile : OutputMode::kIntoMain;
}

void SetFilesMode(std::string_view text, std::size_t column, OptionTarget& target) {
  target.options.filesMode = OptionWordAt(text, column, "+a(-s") ? OutputMode::kOwnFile : OutputMode::kIntoMain;
}

void SetBbsMode(std::string_view text, std::size_t column, OptionTarget& target) {
  target.options.bbsMode = OptionWordAt(text, column, "+b(-s") ? BbsMode::kHidden : BbsMode::kShown;
}

void SetSessionCsv(std::string_view, std::size_t, OptionTarget& target) { target.options.sessionCsv = true; }

void SetDayPage(std::string_view, std::size_t, OptionTarget& target) { target.options.dayPage = true; }

// One row per option, in the order they are tried; see OptionRow.
// clang-format off
constexpr OptionRow kOptionTable[] = {
    {"line", OptionPlace::kPreScan,     SetLineNumber},   // "line3": the files of line 3
    {"/?",   OptionPlace::kPreScan,     AskForHelp},
    {"--help",    OptionPlace::kPreScan, AskForUsage},    // the short usage, status 0
    {"--version", OptionPlace::kPreScan, AskForVersion},
    {"/d=",  OptionPlace::kCommandLine, SetDate},
    {"/t=",  OptionPlace::kCommandLine, SetTime},
    {"/c=",  OptionPlace::kEverywhere,  SetCrashPeriod},
    {"+f",   OptionPlace::kEverywhere,  SetCutMode},      // and "+f(-s)"
    {"-g",   OptionPlace::kEverywhere,  SetNoHistogram},
    {"+l",   OptionPlace::kEverywhere,  SetConnectMode},  // and "+l(-s"
    {"+a",   OptionPlace::kEverywhere,  SetFilesMode},    // and "+a(-s"
    {"+b",   OptionPlace::kEverywhere,  SetBbsMode},      // and "+b(-s"
    {"+e",   OptionPlace::kEverywhere,  SetSessionCsv},
    {"+h",   OptionPlace::kEverywhere,  SetDayPage},
};
// clang-format on

bool TakenBy(OptionPass pass, OptionPlace place) {
  switch (pass) {
    case OptionPass::kPreScan:
      return place == OptionPlace::kPreScan;
    case OptionPass::kOptionPass:
      // Pre-scan rows are left out, so "line3" or "--help" is not applied a second time here and
      // ApplyOptionAt returns false for it.
      return place == OptionPlace::kCommandLine || place == OptionPlace::kEverywhere;
    case OptionPass::kStringLine:
      return place == OptionPlace::kEverywhere;
  }
  return false;
}

}  // namespace

std::span<const OptionRow> OptionTable() { return kOptionTable; }

bool OptionWordAt(std::string_view text, std::size_t column, std::string_view word) {
  text = UpToZero(text);
  // The column is checked first, because the unsigned subtraction would wrap round to a huge
  // number if it lay past the end.
  if (column > text.size() || text.size() - column < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    char c = text[column + i];
    // Only the text is lowered, so a table word with a capital letter would never match.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != word[i]) return false;
  }
  return true;
}

bool ApplyOptionAt(std::string_view text, std::size_t column, OptionPass pass, OptionTarget& target) {
  for (const OptionRow& row : kOptionTable) {
    if (!TakenBy(pass, row.place) || !OptionWordAt(text, column, row.word)) continue;
    row.apply(text, column, target);
    // The word alone decides: true says that a row was applied, not that a usable value followed.
    return true;
  }
  return false;
}

void ParseDateOption(std::string_view arg, int* day, int* month, Date today) {
  const std::string_view text = UpToZero(arg);
  if (OptionWordAt(text, 3, "auto")) {
    // Day and month come from the same date, which matters on the first of a month.
    const Date yesterday = DayBefore(today);
    *day = yesterday.day;
    *month = yesterday.month;
    return;
  }
  *day = FieldNumber(text, 3, 2);
  // The month's column depends on the width of the day: "/d=15.03" and "/d=05.03" have it at
  // column 6, "/d=5.03" at column 5.
  if (*day >= 10 || At(text, 3) == '0') {
    *month = FieldNumber(text, 6, 2);
  } else if (At(text, 4) != '0') {
    *month = FieldNumber(text, 5, 2);
  }
}

void ParseTimeOption(std::string_view arg, int* startHour, int* startMinute, int* endHour, int* endMinute) {
  const std::string_view text = UpToZero(arg);
  if (OptionWordAt(text, 3, "auto")) {
    *startHour = 0;
    *startMinute = 0;
    *endHour = 23;
    *endMinute = 59;
    return;
  }
  *startHour = FieldNumber(text, 3, 2);
  // In "/t=7:30-19:05" the hour 7 is followed by ':', so the minute is read at 3 + 2 = 5 and gives
  // 30.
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
  // In the same example the dash is at column 7 and the hour 19 at 8, so the minute is read at 8 +
  // 3 = 11 and gives 5.
  const long endColumn = MinuteColumn(*endHour, At(text, dash + 1), At(text, dash + 2), i + 1);
  if (endColumn >= 0) *endMinute = FieldNumber(text, endColumn, 2);
}

}  // namespace quorvane
