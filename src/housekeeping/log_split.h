// Splitting the log into its old part (the cut-off file) and its recent
// part (the temporary new log).
#pragma once

#include <cstdint>
#include <string>

#include "base/calendar.h"
#include "platform/isa.h"
#include "platform/raw_file.h"
#include "platform/text_file.h"

namespace quorvane {

// The log is read in pieces of at most this many characters; the first
// piece of each line decides where the line goes.
inline constexpr std::size_t kPackPieceChars = 94;

enum class SplitResult {
  kSplit,          // both files written and closed
  kNothingToPack,  // no whole line longer than two characters, or the first one is recent
  kCannotCreate,   // a file could not be created; the log is untouched
  kWriteFailed,    // a read or a write failed; both files have been removed
};

struct LogSplit {
  std::string firstDate;     // the first five characters of the first longer line
  std::string cutOffPath;    // the cut-off file in the packing directory
  std::string newLogPath;    // the new log: the name asked for, or one beside it that was free
  std::int64_t oldEnd = 0;   // where the new log begins in the log
  std::int64_t readEnd = 0;  // where the new log ends in the log: after its last whole line
};

// The cut-off file's name: the first date's and the cut-off date's day and
// month digits, ".", the year's last two digits ("01121412.99"). A first
// date that is not a date gives "_" for each character that is no digit,
// so the name always stays inside the packing directory.
std::string CutOffFileName(const std::string& firstDate, Date cutOff, const std::string& year2);

// Decides from `log`, read from its start in pieces, whether anything is to
// be packed and where the first longer line lies, then copies `bytes` (the
// same file) as stored: the old part into the cut-off file and the recent
// part into `newLog`, made new as `newLogPath` (or, while another run
// holds that name, under a free one beside it) and left open. Both files
// are made fresh: nothing that lies under their names is written through,
// and the log itself is never taken for a leftover. Short lines ahead of
// the first longer one belong to the old part. Only whole lines are
// copied; a last line without its line end is still being written and is
// left to the replacement.
// `isa` is the vector path the lines are screened by (tests compare them).
SplitResult SplitLog(TextReader& log, RawFile& bytes, Date cutOff, Date today, const std::string& packLogDir,
                     const std::string& year2, const std::string& newLogPath, RawFile& newLog, LogSplit* split,
                     Isa isa = ChosenIsa());

}  // namespace quorvane
