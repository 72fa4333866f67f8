// Expected texts and golden files carry the POSIX build's version line; the
// builds differ from each other only there.
#pragma once

#include <string>
#include <string_view>

#include "platform/version.h"

namespace quorvane::testing {

inline constexpr std::string_view kPosixVersionLine = "T-Mail log`s analyzer V 4.02a POSIX";

// The text with every POSIX version line made this build's.
inline std::string ForThisBuild(std::string text) {
  const std::string_view own = VersionLine();
  for (std::size_t at = text.find(kPosixVersionLine); at != std::string::npos;
       at = text.find(kPosixVersionLine, at + own.size()))
    text.replace(at, kPosixVersionLine.size(), own);
  return text;
}

}  // namespace quorvane::testing
