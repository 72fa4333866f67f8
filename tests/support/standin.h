// The stand-in archiver program built with the tests (tests/standin).
#pragma once

#include <filesystem>
#include <string>

namespace quorvane::testing {

// Copies the stand-in into `directory` as `name` with the extension that
// programs carry on this platform (".exe" or none); returns the copy's
// path as the program names files.
inline std::string InstallStandIn(const std::string& directory, const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path built = QUORVANE_STANDIN_ARCHIVER;
  fs::create_directories(directory);
  const fs::path copy = fs::path(directory) / (name + built.extension().string());
  fs::copy_file(built, copy, fs::copy_options::overwrite_existing);
  return copy.string();
}

}  // namespace quorvane::testing
