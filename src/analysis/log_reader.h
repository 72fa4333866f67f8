// Reading the log through the window filter, and the session the window or
// the log left open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "analysis/line_filter.h"
#include "analysis/session_table.h"
#include "base/calendar.h"
#include "platform/text_file.h"

namespace quorvane {

// The log's line buffer holds 89 characters; a longer line arrives in pieces.
inline constexpr std::size_t kLogPieceChars = 89;

// Told the position behind a piece once the read has reached `next`;
// returns the position at which it wants to be told again.
using ReadProgress = std::function<std::int64_t(std::int64_t position)>;

// Reads the open log to its end piece by piece; each piece goes to the
// window filter, twice for a window across midnight. The window's lines are
// cut out into `cutFile` (none: no cut-out file), the rest of a line longer
// than a piece following its first piece. The analysis is used as it is
// set up (its linePhrases prepared once for the read, see LogAnalysis).
void ReadLog(TextReader& log, const TimeWindow& window, LogAnalysis& analysis, TextWriter* cutFile, std::int64_t next,
             const ReadProgress& progress);

// When the last row's endTime is shorter than 5 characters, it becomes the
// window's end hour and minute with 59 seconds ("08:00:59"). An empty table
// is left alone.
void CloseOpenSession(SessionTable& table, const TimeWindow& window);

}  // namespace quorvane
