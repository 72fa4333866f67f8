/*
 * Lists a directory through the standard iterator, which leaves out "." and ".." itself.
 */
#include <filesystem>
#include <system_error>

#include "platform/directory.h"

namespace quorvane {

bool ListDirectory(const std::string& directory, std::vector<std::string>* names) {
  names->clear();
  std::error_code ec;
  // An empty name means the current directory. The caller's list is already cleared, so old names
  // never mix in.
  std::filesystem::directory_iterator it(directory.empty() ? std::string(".") : directory, ec);
  if (ec) return false;
  for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) return false;
    names->push_back(it->path().filename().string());
  }
  return true;
}

}  // namespace quorvane
