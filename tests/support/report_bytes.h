// Helpers of the report tests: expected report texts are kept readable as
// UTF-8 with LF line ends and turned into the CP866 CR LF bytes the program
// writes. Each test works in its own ScopedTempDir.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "base/cp866.h"
#include "support/temp_dir.h"
#include "support/version_text.h"

namespace quorvane::testing {

// CP866 bytes of a UTF-8 text, every LF as CR LF.
inline std::string ToReportBytes(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    char32_t c = b;
    std::size_t extra = 0;
    if (b >= 0xF0) {
      extra = 3;
      c = b & 0x07;
    } else if (b >= 0xE0) {
      extra = 2;
      c = b & 0x0F;
    } else if (b >= 0xC0) {
      extra = 1;
      c = b & 0x1F;
    }
    for (std::size_t k = 1; k <= extra && i + k < utf8.size(); ++k) c = (c << 6) | (utf8[i + k] & 0x3F);
    i += 1 + extra;
    if (c == '\n') {
      out += "\r\n";
    } else if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      int code = -1;
      for (int k = 0; k < 128; ++k)
        if (kCp866Upper[k] == c) code = 0x80 + k;
      if (code < 0) {
        ADD_FAILURE() << "character U+" << std::hex << static_cast<unsigned>(c) << " is not in CP866";
        code = '?';
      }
      out.push_back(static_cast<char>(code));
    }
  }
  return out;
}

// The text with every LF as CR LF, as the program's text files store it.
inline std::string Crlf(std::string_view lf_text) {
  std::string out;
  for (char c : lf_text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// A golden report of tests/golden/reports, as the bytes the program writes.
inline std::string GoldenReport(const std::string& name) {
  const std::filesystem::path path = std::filesystem::path(QUORVANE_SOURCE_DIR) / "tests/golden/reports" / name;
  const std::string text = ReadFile(path);
  EXPECT_FALSE(text.empty()) << "missing golden file " << path;
  return ForThisBuild(ToReportBytes(text));
}

}  // namespace quorvane::testing
