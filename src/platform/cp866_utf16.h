// CP866 text and UTF-16, the form the Win32 calls take file names and
// console text in. Pure conversions, so they are tested on every build.
#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// Every byte as its character; control bytes below 20h stay as they are.
std::u16string Cp866ToUtf16(std::string_view cp866);

// Every character CP866 has as its byte; any other, a surrogate pair
// counted once, becomes "?".
std::string Utf16ToCp866(std::u16string_view utf16);

}  // namespace quorvane
