// The cut-out and temporary directories, and the cut-out file's name.
#pragma once

#include <string>

#include "driver/options.h"
#include "platform/directory.h"

namespace quorvane {

inline constexpr int kWorkDirsReady = 0;
inline constexpr int kShredDirUnusable = 10;  // "\nError: Bad ShredDir path\n"
inline constexpr int kTmpDirUnusable = 20;    // "\nError: Bad TmpDir path\n"

// Makes sure both directories exist, creating them when needed. With cutMode
// 1 or 2, `shredDir` becomes the full name of the cut-out file. With
// kTmpDirUnusable, `tmpDir` has become the current directory.
int PrepareWorkDirectories(std::string& shredDir, const TimeWindow& window, int cutMode, std::string& tmpDir,
                           const DirectoryLister& list);

}  // namespace quorvane
