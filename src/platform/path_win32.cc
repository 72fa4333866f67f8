/*
 * Joins, trims and splits path text in which either slash separates and a colon may end a drive
 * prefix. Joining and splitting treat the colon as a boundary too, but trimming removes slashes
 * only, so "C:" stays whole.
 */
#include "platform/path.h"

namespace quorvane {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// "\", "/", "C:\" and "C:/": removing their separator would change what
// they name.
bool IsRoot(const std::string& path) {
  if (path.size() == 1) return IsSeparator(path[0]);
  return path.size() == 3 && path[1] == ':' && IsSeparator(path[2]);
}

}  // namespace

std::string JoinPath(const std::string& directory, const std::string& name) {
  if (directory.empty() || IsSeparator(directory.back()) || directory.back() == ':') return directory + name;
  return directory + "\\" + name;
}

std::string WithoutTrailingSeparator(const std::string& directory) {
  // The empty test comes first because back() needs at least one character.
  if (directory.empty() || !IsSeparator(directory.back()) || IsRoot(directory)) return directory;
  return directory.substr(0, directory.size() - 1);
}

MaskParts SplitMask(const std::string& mask) {
  // For "C:*.PKT" the colon at 1 is the last match, giving "C:" and "*.PKT".
  const std::size_t at = mask.find_last_of("\\/:");
  if (at == std::string::npos) return {"", mask};
  return {mask.substr(0, at + 1), mask.substr(at + 1)};
}

}  // namespace quorvane
