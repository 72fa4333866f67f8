// Packing the old days of the log into an archive made by an outside archiver.
#pragma once

#include <chrono>
#include <string>

#include "config/config_settings.h"
#include "housekeeping/log_replace.h"
#include "platform/process.h"

namespace quorvane {

class Console;

// Another run packing the same log is done within this time, or this run
// leaves the packing to it.
inline constexpr std::chrono::milliseconds kPackLockWait{60000};

struct PackRequest {
  std::string logName;
  std::string packLogDir;
  int packDay = 0;
  std::string todayText;  // the 24-character calendar text
  std::string archiverCommand;
  ArchiverKind archiverKind = ArchiverKind::kZip;
  std::string pathVariable;   // PATH
  ReplaceWaits replaceWaits;  // how long the old log is followed after the move
  // How long a run waits for another run that packs the same log.
  std::chrono::milliseconds lockWait{kPackLockWait};
};

enum class PackResult {
  kDone,          // packed, or given up with the log left whole
  kLogNotOpened,  // the caller prints the open error, the help, and stops
};

// Moves the lines up to the cut-off date (`packDay` days before today) into
// a cut-off file in `packLogDir`, has the archiver add it to "logpack.zip",
// ".arj" or ".rar" there, and replaces the log by its recent part, kept in
// "newlog.tmp" in the current directory meanwhile. Prints its messages on
// `console`. The log is replaced only after the archiver has stored the
// cut-off file; in every other case it is left exactly as it was. The log
// is held locked from the split to the replacement, so that two runs never
// pack it at once; a log that is not a plain file, or has other names
// (hard links), is not packed at all.
PackResult PackOldLog(const PackRequest& request, Console& console, const ProgramRunner& run);

}  // namespace quorvane
