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

// File names keep what CP866 lacks, so that a name the system gave opens
// again: a character without a CP866 byte is kept as the byte 01h and four
// upper-case hex digits of its UTF-16 unit (each half of a surrogate pair
// apart). Windows allows no control character in a name, so the escape never
// stands for itself.
inline constexpr char kNameEscape = '\x01';
std::string Utf16ToCp866Name(std::u16string_view utf16);
std::u16string Cp866NameToUtf16(std::string_view name);

// A name as shown on the console or written into a report: every kept
// character (a surrogate pair counted once) becomes "?".
std::string ShownCp866Name(std::string_view name);

}  // namespace quorvane
