// Files that cannot be created or written: the run says so and goes on
// without that output.
#pragma once

#include <string>
#include <vector>

namespace quorvane {

class Console;

class WriteErrors {
 public:
  explicit WriteErrors(Console& console) : console_(console) {}

  // Prints "Error: Unable to write NAME" the first time a name fails, so a
  // report that several phases append to is named once.
  void Report(const std::string& name);

  // Report(name) unless `written`.
  void Check(bool written, const std::string& name) {
    if (!written) Report(name);
  }

 private:
  Console& console_;
  std::vector<std::string> reported_;
};

}  // namespace quorvane
