// The stand-in archiver program built with the tests (tests/standin).
#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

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

// The argument list the stand-in wrote for "args=FILE", one a line.
inline std::vector<std::string> RecordedArguments(const std::string& file) {
  std::vector<std::string> args;
  std::istringstream in(ReadFile(file));
  for (std::string line; std::getline(in, line);) args.push_back(line);
  return args;
}

}  // namespace quorvane::testing
