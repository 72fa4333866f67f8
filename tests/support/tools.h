// Outside programs in tests: skipping a test for want of one, running a
// shell command, writing a script.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace quorvane::testing {

// Whether the run has installed the outside programs the tests use (the CI
// script sets QUORVANE_REQUIRE_TOOLS), so that a missing one is a failure.
inline bool ToolsRequired() {
  const char* value = std::getenv("QUORVANE_REQUIRE_TOOLS");
  return value != nullptr && *value != '\0' && std::string(value) != "0";
}

// PATH, or the usual places when it is unset.
inline std::string SystemPath() {
  const char* path = std::getenv("PATH");
  return path != nullptr ? path : "/usr/bin:/bin";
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
  WriteFile(path, "#!/bin/sh\n" + body);
  std::filesystem::permissions(path, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
}

}  // namespace quorvane::testing

// Skips the test when `present` is false, naming `tool`; fails instead when
// the tools were promised.
#define QUORVANE_SKIP_WITHOUT(tool, present)                                                    \
  if (!(present)) {                                                                             \
    if (::quorvane::testing::ToolsRequired()) FAIL() << (tool) << " is required but not found"; \
    GTEST_SKIP() << (tool) << " is not installed";                                              \
  }
