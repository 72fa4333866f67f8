// Putting the recent part of the log in the log's place.
#pragma once

#include <cstdint>
#include <string>

namespace quorvane {

// The new log's name: in the current directory while the log is split, and
// beside the log when it has to be copied there.
inline constexpr const char* kNewLogName = "newlog.tmp";

// Appends what the log gained after `readEnd` (the mailer may have written
// on while the archiver ran) to the new log, then renames the new log over
// the log, with the log's permission bits. When the rename fails (another
// file system), the new log is copied to "newlog.tmp" beside the log and
// that copy is renamed instead. The log is never written in place: true
// when it has been replaced, false when it is left exactly as it was.
bool ReplaceLog(const std::string& logName, const std::string& newLogPath, std::int64_t readEnd);

}  // namespace quorvane
