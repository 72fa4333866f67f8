/*
 * Keeps errno values as codes, so runtime stays false; strerror words them only when asked.
 */
#include <cerrno>
#include <cstring>

#include "platform/system_error.h"

namespace quorvane {

SystemError LastSystemError() { return {errno, false}; }

SystemError IsADirectoryError() { return {EISDIR, false}; }

std::string SystemErrorText(SystemError error) {
  if (error.code == 0) return {};
  return std::strerror(error.code);
}

}  // namespace quorvane
