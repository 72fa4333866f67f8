// Putting one file in another's place, for the log that the packer
// shortens.
#pragma once

#include <string>

namespace quorvane {

// Whether `path` could be replaced right now: false while another process
// holds it so that it cannot be renamed over or deleted (on Win32 an
// exclusive open fails; on POSIX nothing stops a rename).
bool CanReplaceFile(const std::string& path);

// Puts `from` in the place of `to` by renaming, never by copying: false,
// with both files untouched, when that is not possible (another volume, the
// file held open). On Win32 the attributes of `to` go over to `from`.
bool ReplaceFileByRename(const std::string& from, const std::string& to);

}  // namespace quorvane
