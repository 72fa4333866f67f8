/*
 * Converts between CP866 bytes and UTF-16 units, once with loss for plain text and once reversibly
 * for file names. Plain text replaces what CP866 lacks by "?", while names keep it as a five-byte
 * escape. Reading a name back and showing it both find escapes through one shared parser, so they
 * agree on what counts as one.
 */
#include "platform/cp866_utf16.h"

#include "base/cp866.h"

namespace quorvane {
namespace {

char ByteOf(char16_t c) {
  const int byte = Cp866ByteOf(c);
  return byte < 0 ? '?' : static_cast<char>(byte);
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

constexpr std::size_t kEscapeDigits = 4;
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Lower-case digits are refused, since the writer of escapes produces upper case only.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The UTF-16 unit of an escape at `at`, or -1 when none stands there.
long EscapedUnit(std::string_view name, std::size_t at) {
  // A whole escape needs five bytes from here, so four or fewer left cannot hold one. The caller
  // keeps the position inside the name.
  if (name[at] != kNameEscape || name.size() - at <= kEscapeDigits) return -1;
  long unit = 0;
  for (std::size_t i = 1; i <= kEscapeDigits; ++i) {
    const int digit = HexValue(name[at + i]);
    if (digit < 0) return -1;
    unit = unit * 16 + digit;
  }
  return unit;
}

}  // namespace

std::u16string Cp866ToUtf16(std::string_view cp866) {
  std::u16string out;
  out.reserve(cp866.size());
  for (const char byte : cp866) {
    // A plain char may be signed, and a negative value would index outside the table of the upper
    // half.
    const auto b = static_cast<unsigned char>(byte);
    out.push_back(static_cast<char16_t>(b < 0x80 ? b : kCp866Upper[b - 0x80]));
  }
  return out;
}

std::string Utf16ToCp866(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char16_t c = utf16[i];
    // Both halves are consumed together; a lone half falls through and gets its own "?".
    if (IsHighSurrogate(c) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
      out.push_back('?');
      ++i;
      continue;
    }
    out.push_back(ByteOf(c));
  }
  return out;
}

std::string Utf16ToCp866Name(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (const char16_t c : utf16) {
    const int byte = Cp866ByteOf(c);
    if (byte >= 0) {
      out.push_back(static_cast<char>(byte));
      continue;
    }
    out.push_back(kNameEscape);
    // The highest digit goes first: unit 00E9h is written as 0, 0, E, 9.
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHexDigits[(c >> shift) & 0xF]);
  }
  return out;
}

std::u16string Cp866NameToUtf16(std::string_view name) {
  std::u16string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    const long unit = EscapedUnit(name, i);
    if (unit < 0) {
      out += Cp866ToUtf16(name.substr(i, 1));
      continue;
    }
    out.push_back(static_cast<char16_t>(unit));
    // Skips the four digits; the loop's own step passes the escape byte.
    i += kEscapeDigits;
  }
  return out;
}

std::string ShownCp866Name(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  bool afterHighSurrogate = false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const long unit = EscapedUnit(name, i);
    if (unit < 0) {
      out.push_back(name[i]);
      afterHighSurrogate = false;
      continue;
    }
    i += kEscapeDigits;
    const char16_t c = static_cast<char16_t>(unit);
    // U+1F600 is kept as D83D and DE00: the first gives "?", the second directly follows a high
    // half and adds nothing.
    if (!(afterHighSurrogate && IsLowSurrogate(c))) out.push_back('?');
    afterHighSurrogate = IsHighSurrogate(c);
  }
  return out;
}

}  // namespace quorvane
