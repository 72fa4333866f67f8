// File names at the boundary to the system: inside, every name is CP866
// text; the system takes its own form.
#pragma once

#include <filesystem>
#include <string>

namespace quorvane {

// The system's form of a CP866 file name (on Win32 UTF-16, and a long
// absolute path gets the prefix that lifts the 260-character limit).
std::filesystem::path NativePath(const std::string& cp866);

// A name the system delivered, as CP866 text (on Win32 a character that
// CP866 lacks becomes "?").
std::string Cp866Name(const std::filesystem::path& native);

}  // namespace quorvane
