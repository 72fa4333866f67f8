// Files that the run makes new: temporary files, the cut-off file, the
// scratch file, the fresh copies of the reports. In a directory that
// others may write (the mailer's log directory, a shared TmpDir) a name
// may have been prepared for us, so such a file is never opened through
// whatever lies under its name.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/file_identity.h"

namespace quorvane {

enum class FreshFile {
  kCreated,  // made new; the handle holds it locked
  kInUse,    // another run holds a file of that name: try another name
  kRefused,  // a directory, device or pipe, one of the kept files, or no room
};

// Creates `path` as a new file for reading and for writing at its end, never following a
// link and never opening an existing file (POSIX O_CREAT | O_EXCL |
// O_NOFOLLOW, Win32 CREATE_NEW), and locks it for as long as `*handle` is
// open, so that another run can tell it is in use. What lies under the name
// is never written: a link to a plain file or to nothing, or a plain file
// that no run holds locked (the leftover of a killed run), is removed and
// the name made anew; a plain file that another run holds gives kInUse;
// anything else (a link to a device, say), or a file of `keep`, kRefused. `*handle` is a descriptor (POSIX) or HANDLE
// (Win32).
FreshFile CreateFreshFile(const std::string& path, const FileSet& keep, std::intptr_t* handle);

// Takes an exclusive advisory lock on an open file without waiting: false
// when another open file description holds it. Writers that do not lock
// are not hindered (Win32: the locked byte lies far beyond any data).
bool TryLockHandle(std::intptr_t handle);

// Tries `path`, then `path` with ".1" to ".99" added, until `create`
// gives kCreated (true, the name in `*chosen`) or kRefused (false).
bool CreateUnderFreeName(const std::string& path, const std::function<FreshFile(const std::string&)>& create,
                         std::string* chosen);

}  // namespace quorvane
