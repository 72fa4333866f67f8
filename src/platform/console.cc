/*
 * Formats a printf-style message from its variable arguments and passes the finished text to the
 * console.
 */
#include "platform/console.h"

#include <cstdarg>
#include <string>

namespace quorvane {

void Printf(Console& console, Format format, ...) {
  std::va_list args;
  va_start(args, format);
  console.Out(FormatInBuffer(format, args));
  va_end(args);
}

}  // namespace quorvane
