// Every option of the program, in one table read by the configuration's
// String line and by the command line alike.
//
// A new option is one row of kOptionTable (option_table.cc): its word, where
// it may be given and the function that applies it, plus its field in
// RunOptions (or TimeWindow). Nothing else parses options.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "base/calendar.h"
#include "config/run_options.h"

namespace quorvane {

// Where an option may stand.
enum class OptionPlace {
  kPreScan,      // the command line, looked at before the configuration is read
  kCommandLine,  // the command line's option pass only
  kEverywhere,   // the String line and the command line's option pass
};

// Which reading looks for options: the pre-scan takes the kPreScan rows, the
// option pass the kCommandLine and kEverywhere rows, the String line only
// the kEverywhere rows.
enum class OptionPass { kPreScan, kOptionPass, kStringLine };

// What the pre-scan found asked for instead of a run: the classic help
// ("/?"), the short usage ("--help") or the version line ("--version").
enum class RunRequest { kRun, kClassicHelp, kUsage, kVersion };

// What the options fill. The String line passes a window of its own, which
// no row of its place touches.
struct OptionTarget {
  RunOptions& options;
  TimeWindow& window;
  Date today;                             // "/d=auto" means the day before
  RunRequest request = RunRequest::kRun;  // the first help or version asked for
};

// One option. An option is recognised by its first characters: `word`, in
// lower case, compared case-blind at the option's column. The first row that
// matches decides, so a word that begins another row's word stands after it.
// `apply` gets the whole text and the column where the word stands (always 0
// on the command line; anywhere on the String line) and may read on past the
// word ("/c=120", "+f(-s)").
struct OptionRow {
  std::string_view word;
  OptionPlace place;
  void (*apply)(std::string_view text, std::size_t column, OptionTarget& target);
};

// The table, in the order the rows are tried.
std::span<const OptionRow> OptionTable();

// Whether `word` (lower case) stands at `column` of `text`, ASCII letters in
// either case; the text ends at its first zero byte.
bool OptionWordAt(std::string_view text, std::size_t column, std::string_view word);

// Applies the first row of the pass whose word stands at `column`. False
// when none does.
bool ApplyOptionAt(std::string_view text, std::size_t column, OptionPass pass, OptionTarget& target);

// "/d=" at column 0 (any case): sets day and month as far as it names them.
void ParseDateOption(std::string_view arg, int* day, int* month, Date today);

// "/t=" at column 0 (any case): sets the hours and minutes it names.
void ParseTimeOption(std::string_view arg, int* startHour, int* startMinute, int* endHour, int* endMinute);

}  // namespace quorvane
