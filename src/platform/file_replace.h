// Putting one file in another's place, for the log that the packer
// shortens.
#pragma once

#include <string>

namespace quorvane {

// Whether `path` could be replaced right now: false while some handle on it
// forbids renaming it over or deleting it (Win32: a handle that does not
// share deletion, as a mailer's may; on POSIX nothing stops a rename).
bool CanReplaceFile(const std::string& path);

// Puts `from` in the place of `to` by renaming, never by copying: false,
// with both files untouched, when that is not possible (another volume, the
// file held open), the reason left for LastSystemError. On Win32 the
// attributes of `to` go over to `from`, and a target that another program
// holds is tried again for three seconds before giving up.
bool ReplaceFileByRename(const std::string& from, const std::string& to);

// Gives the file at `existing` the second name `link` (a hard link), so
// that it stays reachable after its first name has been given to another
// file. False when `link` exists or the file system has no such links.
bool LinkFile(const std::string& existing, const std::string& link);

// Whether a file may be renamed over while this program still holds it
// open (POSIX: yes; Win32: no, every handle on either file must be closed
// before the move).
bool RenamesOverOpenFiles();

}  // namespace quorvane
