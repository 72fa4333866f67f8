#include <unistd.h>

#include <cstdio>

#include "platform/file_replace.h"

namespace quorvane {

bool CanReplaceFile(const std::string&) { return true; }

bool RenamesOverOpenFiles() { return true; }

bool LinkFile(const std::string& existing, const std::string& link) {
  return ::link(existing.c_str(), link.c_str()) == 0;
}

// rename(2) never copies; across file systems it fails with EXDEV.
bool ReplaceFileByRename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace quorvane
