// Splitting the log into its old part (the cut-off file) and its recent
// part (the temporary new log).
#pragma once

#include <cstdint>
#include <string>

#include "base/calendar.h"
#include "platform/text_file.h"

namespace quorvane {

// The log is read in pieces of at most this many characters; the first
// piece of each line decides where the line goes.
inline constexpr std::size_t kPackPieceChars = 94;

enum class SplitResult {
  kSplit,          // both files written and closed
  kNothingToPack,  // no line longer than two characters, or the first one is recent
  kCannotCreate,   // a file could not be created; the log is untouched
  kWriteFailed,    // a write failed; both files have been removed
};

struct LogSplit {
  std::string firstDate;     // the first five characters of the first longer line
  std::string cutOffPath;    // the cut-off file in the packing directory
  std::int64_t readEnd = 0;  // where the log ended when it was read
};

// The cut-off file's name: the first date's and the cut-off date's day and
// month digits, ".", the year's last two digits ("01121412.99"). A first
// date that is not a date gives "_" for each character that is no digit,
// so the name always stays inside the packing directory.
std::string CutOffFileName(const std::string& firstDate, DayMonth cutOff, const std::string& year2);

// Reads the open log from its start. Lines of two characters or fewer
// before the first longer line go to the cut-off file ahead of it; every
// byte of every piece is written.
SplitResult SplitLog(TextReader& log, const std::string& logName, DayMonth cutOff, bool cutOffLastYear,
                     const std::string& packLogDir, const std::string& year2, const std::string& newLogPath,
                     LogSplit* split);

}  // namespace quorvane
