// A fresh temporary directory per test, entered for the test's lifetime.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quorvane::testing {

class ScopedTempDir {
 public:
  // Creates the directory (under `base`, the system's temporary directory
  // when empty) and makes it the current one; throws when it cannot, which
  // fails the test.
  explicit ScopedTempDir(const std::string& base = std::string());
  // Goes back to the previous directory and removes this one with its files.
  ~ScopedTempDir();
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

// Whole-file helpers, bytes as stored. A fixture that cannot be written
// fails the test.
void WriteFile(const std::filesystem::path& name, std::string_view bytes);
std::string ReadFile(const std::filesystem::path& name);
// Whether anything stands at the path, a dangling symbolic link included.
bool FileExists(const std::filesystem::path& name);

// A file of the test data folder of the source tree.
std::string SourcePath(const std::string& relative);

}  // namespace quorvane::testing
