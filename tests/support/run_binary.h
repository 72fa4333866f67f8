// Running the built program as a child process, detached from any terminal.
#pragma once

#include <string>
#include <vector>

namespace quorvane::testing {

struct BinaryResult {
  int status = -1;  // exit status, -1 when it did not end normally
  std::string out;  // standard output, bytes as written
};

// Runs QUORVANE_BINARY in the current directory with LC_ALL set to `locale`,
// in a session of its own (no controlling terminal), standard input empty.
BinaryResult RunBinary(const std::vector<std::string>& args, const std::string& locale);

}  // namespace quorvane::testing
