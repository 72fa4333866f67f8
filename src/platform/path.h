// How the program's paths are put together and taken apart: the separator
// added between a directory and a name, the trailing one removed from a
// configured directory, the split of a cleanup mask.
#pragma once

#include <string>

namespace quorvane {

// A directory and a name joined by the separator; none is added when the
// directory text already ends in one (POSIX "/"; Win32 "\", "/" or ":", so
// that "C:" keeps meaning the drive's current directory). "./" gives
// "./morlyx.tmp".
std::string JoinPath(const std::string& directory, const std::string& name);

// A configured directory with one trailing separator removed; a root keeps
// it (POSIX "/"; Win32 "\", "/", "C:\", "C:/").
std::string WithoutTrailingSeparator(const std::string& directory);

// A file mask taken apart: the directory part with its trailing separator
// (or "" when there is none) and the last part, the file name and extension
// that may hold "*" and "?".
struct MaskParts {
  std::string directory;
  std::string lastPart;
};

// Splits at the last separator (POSIX "/"; Win32 "\", "/" or ":").
MaskParts SplitMask(const std::string& mask);

}  // namespace quorvane
