#include "platform/directory.h"

#include <filesystem>
#include <system_error>

namespace quorvane {

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

bool ListDirectory(const std::string& directory, std::vector<std::string>* names) {
  names->clear();
  std::error_code ec;
  std::filesystem::directory_iterator it(directory.empty() ? std::string(".") : directory, ec);
  if (ec) return false;
  for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) return false;
    names->push_back(it->path().filename().string());
  }
  return true;
}

void RemoveQuietly(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

bool EnsureDirectory(const std::string& directory) {
  std::error_code ec;
  if (std::filesystem::is_directory(directory, ec)) return true;
  std::filesystem::create_directory(directory, ec);
  return !ec && std::filesystem::is_directory(directory, ec);
}

}  // namespace quorvane
