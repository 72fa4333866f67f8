// printf-style formatting with the program's own fixed formats. A Format can
// only be made at compile time from a literal or a constexpr CP866 text, so
// data can never become a format.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>

#include "base/cp866.h"

namespace quorvane {

struct Format {
  const char* text;
  consteval Format(const char* literal) : text(literal) {}
  template <std::size_t N>
  consteval Format(const Cp866Text<N>& cp866) : text(cp866.data) {}
};

// Appends the formatted text to `out`.
void AppendF(std::string& out, Format format, ...);
// AppendF with the arguments passed on.
void AppendV(std::string& out, Format format, std::va_list args);
// The formatted text in a buffer of the calling thread, valid until the next
// call: for the writers of the platform layer, which hand it on at once.
std::string_view FormatInBuffer(Format format, std::va_list args);

}  // namespace quorvane
