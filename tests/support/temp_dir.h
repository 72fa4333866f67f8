// A fresh temporary directory per test, entered for the test's lifetime.
#pragma once

#include <string>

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

// Creates a new directory named `prefix` and six random characters under
// `parent`; its path, or "" when none could be made.
std::string MakeTempDirectory(const std::string& parent, const std::string& prefix);

// Whole-file helpers, bytes as stored.
void WriteFile(const std::string& name, const std::string& bytes);
std::string ReadFile(const std::string& name);
bool FileExists(const std::string& name);

// A file of the test data folder of the source tree.
std::string SourcePath(const std::string& relative);

}  // namespace quorvane::testing
