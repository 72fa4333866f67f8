// A fresh temporary directory for one test, made the current directory for
// the test's lifetime and removed afterwards, with small file helpers.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "support/temp_dir.h"

namespace quorvane {

// The shared temporary directory of the tests; `ScratchDir shm("/dev/shm")`
// makes one on another file system.
using ScratchDir = testing::ScopedTempDir;

inline std::string ReadBytes(const std::string& path) { return testing::ReadFile(path); }
inline void WriteBytes(const std::string& path, const std::string& bytes) { testing::WriteFile(path, bytes); }

inline bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// What a shell command writes to its standard output.
inline std::string Output(const std::string& command) {
  std::string text;
  if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
    ::pclose(pipe);
  }
  return text;
}

// A shell script with the given body, made executable.
inline void WriteScript(const std::string& path, const std::string& body) {
  WriteBytes(path, "#!/bin/sh\n" + body);
  std::filesystem::permissions(path, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
}

}  // namespace quorvane
