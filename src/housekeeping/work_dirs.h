// The cut-out and temporary directories, and the cut-out file's name.
#pragma once

#include <string>

#include "base/calendar.h"
#include "config/run_options.h"
#include "platform/directory.h"

namespace quorvane {

enum class WorkDirs {
  kReady,
  kShredDirUnusable,  // "\nError: Bad ShredDir path\n"
  kTmpDirUnusable,    // "\nError: Bad TmpDir path\n"
};

// The cut-out file's 12-character name with counter 000: start hour,
// start minute, end hour, end minute, two digits each, then ".000".
std::string CutOutFileName(const TimeWindow& window);

// Makes sure both directories exist, creating them when needed. With a
// cut mode on, `shredDir` becomes the full name of the cut-out file. With
// WorkDirs::kTmpDirUnusable, `tmpDir` has become the current directory.
// The counter of the name goes up by one for each listed entry equal to the
// name as it stands, in listing order, and stops at 999. Prints nothing:
// the caller prints the message of the result.
WorkDirs PrepareWorkDirectories(std::string& shredDir, const TimeWindow& window, CutMode cutMode, std::string& tmpDir,
                                const DirectoryLister& list);

}  // namespace quorvane
