/*
 * Answers questions about directories and makes or removes entries, turning each path into its
 * native form first. Failures come back as a false result or are dropped, because the error-code
 * overloads report them without throwing.
 */
#include "platform/directory.h"

#include <filesystem>
#include <system_error>

#include "platform/native_path.h"

namespace quorvane {

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(NativePath(path), ec);
}

void RemoveQuietly(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(NativePath(path), ec);
}

bool RemoveFileNotDirectory(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path native = NativePath(path);
  // The link's own type is asked, so a link to a directory can still be removed.
  if (std::filesystem::symlink_status(native, ec).type() == std::filesystem::file_type::directory) return false;
  return std::filesystem::remove(native, ec) && !ec;
}

bool EnsureDirectory(const std::string& directory) {
  std::error_code ec;
  const std::filesystem::path native = NativePath(directory);
  if (std::filesystem::is_directory(native, ec)) return true;
  std::filesystem::create_directory(native, ec);
  return !ec && std::filesystem::is_directory(native, ec);
}

}  // namespace quorvane
