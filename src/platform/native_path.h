// File names at the boundary to the system: inside, every name is CP866
// text; the system takes its own form.
#pragma once

#include <filesystem>
#include <string>

namespace quorvane {

// The system's form of a CP866 file name (on Win32 UTF-16, and a long
// absolute path gets the prefix that lifts the 260-character limit).
std::filesystem::path NativePath(const std::string& cp866);

// A name the system delivered, as CP866 text. On Win32 a character that
// CP866 lacks is kept escaped (see Utf16ToCp866Name), so that the name still
// opens and removes that very file.
std::string Cp866Name(const std::filesystem::path& native);

// A name as shown on the console or written into a report: on Win32 every
// character that CP866 lacks is "?".
std::string ShownName(const std::string& name);

}  // namespace quorvane
