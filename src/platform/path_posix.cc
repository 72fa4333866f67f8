/*
 * Works on path text alone, with "/" as the only separator, and never asks the file system.
 */
#include "platform/path.h"

namespace quorvane {

std::string JoinPath(const std::string& directory, const std::string& name) {
  if (directory.empty() || directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

std::string WithoutTrailingSeparator(const std::string& directory) {
  if (directory.size() > 1 && directory.back() == '/') return directory.substr(0, directory.size() - 1);
  return directory;
}

MaskParts SplitMask(const std::string& mask) {
  const std::size_t slash = mask.rfind('/');
  if (slash == std::string::npos) return {"", mask};
  return {mask.substr(0, slash + 1), mask.substr(slash + 1)};
}

}  // namespace quorvane
