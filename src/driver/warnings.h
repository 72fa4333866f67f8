// The run's warnings: what would otherwise make a plainly wrong report in
// silence. Each is said once, as a line "Warning: ..." on standard output;
// none changes the exit status.
#pragma once

#include <string>
#include <vector>

namespace quorvane {

class Console;

class Warnings {
 public:
  // A warning's text, without "Warning: " and the line end; one said
  // before is not said again.
  void Add(const std::string& text);

  // Prints the warnings not printed yet.
  void Print(Console& console);

  const std::vector<std::string>& all() const { return said_; }

 private:
  std::vector<std::string> said_;
  std::size_t printed_ = 0;
};

}  // namespace quorvane
