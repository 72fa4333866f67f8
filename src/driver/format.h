// printf-style output with the program's own fixed formats. A Format can only
// be made at compile time from a literal or a constexpr CP866 text, so data
// can never become a format.
#pragma once

#include <cstddef>
#include <string>

#include "driver/cp866.h"
#include "platform/text_file.h"

namespace quorvane {

class Console;

struct Format {
  const char* text;
  consteval Format(const char* literal) : text(literal) {}
  template <std::size_t N>
  consteval Format(const Cp866Text<N>& cp866) : text(cp866.data) {}
};

// Appends the formatted text to `out`.
void AppendF(std::string& out, Format format, ...);
// Writes the formatted text through the file's text mode.
void Printf(TextWriter& file, Format format, ...);
// Writes the formatted text to standard output.
void Printf(Console& console, Format format, ...);

}  // namespace quorvane
