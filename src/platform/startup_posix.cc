/*
 * Hands over argv and environment bytes unconverted; an argc of 0 gives an empty list, not a
 * reversed range.
 */
#include <cstdlib>

#include "platform/startup.h"

namespace quorvane {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

std::string EnvironmentVariable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

}  // namespace quorvane
