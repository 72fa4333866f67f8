// Stored text whose line ends fall on and across every refill of a small
// read buffer, and what the reader makes of it.
#pragma once

#include <cstddef>
#include <string>

namespace quorvane::testing {

// Lines of every length up to 130, with CR LF, lone CR and LF ends.
inline std::string MixedLines(int count) {
  std::string bytes;
  for (int n = 0; n < count; ++n) {
    bytes += std::string(static_cast<std::size_t>(n % 131), static_cast<char>('a' + n % 26));
    bytes += n % 3 == 0 ? "\r\n" : n % 3 == 1 ? "\n" : "\r";
  }
  return bytes;
}

// The bytes as the reader hands them out when they are all of a file: a CR
// before an LF dropped.
inline std::string Translated(const std::string& stored) {
  std::string text;
  for (std::size_t i = 0; i < stored.size(); ++i)
    if (stored[i] != '\r' || i + 1 == stored.size() || stored[i + 1] != '\n') text.push_back(stored[i]);
  return text;
}

}  // namespace quorvane::testing
