/*
 * Joins and trims path text by its last character alone, with "/" as the separator.
 */
#include "platform/path.h"

namespace quorvane {

std::string JoinPath(const std::string& directory, const std::string& name) {
  if (directory.empty() || directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

std::string WithoutTrailingSeparator(const std::string& directory) {
  // The size test keeps "/" whole; "a//" loses one slash and becomes "a/".
  if (directory.size() > 1 && directory.back() == '/') return directory.substr(0, directory.size() - 1);
  return directory;
}

}  // namespace quorvane
