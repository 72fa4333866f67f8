// Skipping a test for want of an outside program.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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

}  // namespace quorvane::testing

// Skips the test when `present` is false, naming `tool`; fails instead when
// the tools were promised.
#define QUORVANE_SKIP_WITHOUT(tool, present)                                                  \
  if (!(present)) {                                                                           \
    if (::quorvane::testing::ToolsRequired()) FAIL() << tool << " is required but not found"; \
    GTEST_SKIP() << tool << " is not installed";                                              \
  }
