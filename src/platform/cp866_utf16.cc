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

}  // namespace

std::u16string Cp866ToUtf16(std::string_view cp866) {
  std::u16string out;
  out.reserve(cp866.size());
  for (const char byte : cp866) {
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
    if (IsHighSurrogate(c) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
      out.push_back('?');
      ++i;
      continue;
    }
    out.push_back(ByteOf(c));
  }
  return out;
}

}  // namespace quorvane
