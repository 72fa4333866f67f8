#include "platform/console.h"

#include <cstdarg>
#include <string>

namespace quorvane {

void Printf(Console& console, Format format, ...) {
  thread_local std::string text;
  text.clear();
  std::va_list args;
  va_start(args, format);
  AppendV(text, format, args);
  va_end(args);
  console.Out(text);
}

}  // namespace quorvane
