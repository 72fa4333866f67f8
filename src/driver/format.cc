/*
 * Formats printf-style text into a string, then leaves it there or hands it to a text file or the
 * console. All three entry points share one helper that appends.
 */
#include "driver/format.h"

#include <cstdarg>
#include <cstdio>

#include "platform/console.h"

namespace quorvane {
namespace {

void VAppend(std::string& out, const char* format, std::va_list args) {
  char small[512];
  std::va_list copy;
  // The first vsnprintf uses up its list, so it gets the copy and the second pass keeps the
  // original.
  va_copy(copy, args);
  const int n = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (n < 0) return;
  // The count excludes the closing zero: 511 characters fit, 512 take the second pass.
  if (static_cast<std::size_t>(n) < sizeof small) {
    out.append(small, static_cast<std::size_t>(n));
    return;
  }
  const std::size_t old = out.size();
  out.resize(old + static_cast<std::size_t>(n) + 1);
  std::vsnprintf(out.data() + old, static_cast<std::size_t>(n) + 1, format, args);
  out.resize(old + static_cast<std::size_t>(n));
}

}  // namespace

void AppendF(std::string& out, Format format, ...) {
  std::va_list args;
  va_start(args, format);
  VAppend(out, format.text, args);
  va_end(args);
}

void Printf(TextWriter& file, Format format, ...) {
  // Kept between calls to reuse its memory, hence the clear.
  thread_local std::string text;
  text.clear();
  std::va_list args;
  va_start(args, format);
  VAppend(text, format.text, args);
  va_end(args);
  file.Write(text);
}

void Printf(Console& console, Format format, ...) {
  thread_local std::string text;
  text.clear();
  std::va_list args;
  va_start(args, format);
  VAppend(text, format.text, args);
  va_end(args);
  console.Out(text);
}

}  // namespace quorvane
