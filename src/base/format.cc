/*
 * Formats printf-style text into a string, with AppendV doing the work for both variadic
 * functions.
 */
#include "base/format.h"

#include <cstdarg>
#include <cstdio>

namespace quorvane {

void AppendV(std::string& out, Format f, std::va_list args) {
  const char* format = f.text;
  char small[512];
  std::va_list copy;
  // The first pass uses up its list, so it gets a copy and args stays whole for the second.
  va_copy(copy, args);
  const int n = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (n < 0) return;
  // n leaves out the final zero, so 511 characters still fit and 512 do not.
  if (static_cast<std::size_t>(n) < sizeof small) {
    out.append(small, static_cast<std::size_t>(n));
    return;
  }
  const std::size_t old = out.size();
  out.resize(old + static_cast<std::size_t>(n) + 1);
  std::vsnprintf(out.data() + old, static_cast<std::size_t>(n) + 1, format, args);
  // Cuts off the byte that held the terminating zero.
  out.resize(old + static_cast<std::size_t>(n));
}

std::string_view FormatInBuffer(Format format, ...) {
  thread_local std::string text;
  text.clear();
  std::va_list args;
  va_start(args, format);
  AppendV(text, format, args);
  va_end(args);
  return text;
}

void AppendFormatted(std::string& out, Format format, ...) {
  std::va_list args;
  va_start(args, format);
  AppendV(out, format, args);
  va_end(args);
}

}  // namespace quorvane
