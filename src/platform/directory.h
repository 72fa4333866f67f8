// Directory services beyond what std::filesystem offers directly.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quorvane {

// Whether the path names an existing directory.
bool IsDirectory(const std::string& path);

// Lists the names of the entries of a directory (without "." and ".."), in
// the order in which the system delivers them. False when it cannot be listed.
bool ListDirectory(const std::string& directory, std::vector<std::string>* names);

// True when the path is a directory or has been created as one (the last
// level only, as the mailer's tools do).
bool EnsureDirectory(const std::string& directory);

// Removes the file when it is there; a file that cannot be removed is left
// without a word, for callers that only tidy up.
void RemoveQuietly(const std::string& path);

// Removes a file or a symbolic link (itself, not what it points to); a
// directory is never removed. True when something was removed.
bool RemoveFileNotDirectory(const std::string& path);

// The seam through which tests choose the listing order.
using DirectoryLister = std::function<bool(const std::string&, std::vector<std::string>*)>;

}  // namespace quorvane
