// Putting the recent part of the log in the log's place.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/raw_file.h"

namespace quorvane {

// The new log's name: in the current directory while the log is split, and
// beside the log when it has to be copied there.
inline constexpr const char* kNewLogName = "newlog.tmp";

// How long the old log is followed after the move. A writer that opened
// it before the move has its line there within `quiet`; one that writes a
// line in several calls finishes it within `unfinishedLine`. Past `limit`
// the old file is left to itself, as with any rotation by rename. Where the
// system can tell that no writer holds the old file any more, the waits end
// then.
struct ReplaceWaits {
  std::chrono::milliseconds quiet{100};
  std::chrono::milliseconds unfinishedLine{1000};
  std::chrono::milliseconds limit{10000};
};

// What happens around the move of the new log into the log's place: just
// before it, after the last look at the log (tests play the mailer there);
// and just after it, while writers of the old file finish (the packer
// removes the cut-off file then, in time that is spent waiting anyway).
struct ReplaceSteps {
  std::function<void()> beforeMove;
  std::function<void()> afterMove;
  ReplaceWaits waits;
};

// What became of the log.
struct ReplaceResult {
  bool replaced = false;  // false: the log is exactly as it was
  // The lines written to the old log after the move could not all be
  // copied onto the new one (a full disk): the old file is kept under the
  // second name `keptOld` beside the log (empty when it has none), and its
  // bytes from `missingFrom` on are not in the new log.
  bool lateCopyFailed = false;
  std::string keptOld;
  std::int64_t missingFrom = 0;
  // The system's words for the failed write, or for the move that failed
  // (then `replaced` is false).
  std::string reason;
};

// `log` is the log as it was split, held open since, and `newLog` the new
// log at `newLogPath`, open since it was made. Appends the whole lines it
// gained after `readEnd` (the mailer writes on while the archiver runs) to
// the new log, gives the new log the log's owner and permissions, and
// renames it over the log; when the new log lies on another file system
// than the log, it is first copied to "newlog.tmp" (or a free name like
// it) made new beside the log, and that copy is renamed instead. Writers
// that opened the log before the move go on writing into the old file:
// what they write there is copied onto the new log until the old file has
// been quiet for a moment or no one holds it any more, whole lines only, each copy waiting for the
// line that a writer of the new log may be in the middle of, so that no
// line is lost, torn or glued to another; a line left unfinished in the
// old file gets its line end. Meanwhile the old file keeps a second name,
// removed once everything is over. The log is never written in place: not
// replaced when the name no longer names `log`, or `log` is shorter than
// `readEnd` (someone else has rotated or rewritten it).
ReplaceResult ReplaceLog(RawFile& log, const std::string& logName, RawFile& newLog, const std::string& newLogPath,
                         std::int64_t readEnd, const ReplaceSteps& steps = {});

}  // namespace quorvane
