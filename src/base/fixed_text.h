// A text field of at most N characters stored in place, zero-terminated, as
// the fixed-width fields of the session and tariff rows are. A text is always
// read up to its first zero byte.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace quorvane {

template <std::size_t N>
struct FixedText {
  static constexpr std::size_t kCapacity = N;
  char text[N + 1] = {};

  // Keeps the first N characters; a zero byte ends the text early.
  void Assign(std::string_view value) {
    std::size_t n = value.size() < N ? value.size() : N;
    // An empty view may have no storage, and memchr and memcpy must not see
    // a null pointer even for no bytes.
    if (n > 0) {
      const void* zero = std::memchr(value.data(), '\0', n);
      if (zero != nullptr) n = static_cast<std::size_t>(static_cast<const char*>(zero) - value.data());
      std::memcpy(text, value.data(), n);
    }
    std::memset(text + n, 0, N + 1 - n);
  }
  // Assign for a value that holds no zero byte (a text already cut at its
  // first one): no search for one.
  void AssignWithoutZero(std::string_view value) {
    const std::size_t n = value.size() < N ? value.size() : N;
    if (n > 0) std::memcpy(text, value.data(), n);
    std::memset(text + n, 0, N + 1 - n);
  }
  void Clear() { std::memset(text, 0, sizeof text); }

  std::size_t size() const { return std::strlen(text); }
  bool empty() const { return text[0] == '\0'; }
  const char* c_str() const { return text; }
  std::string_view view() const { return {text, size()}; }
  bool operator==(const FixedText& other) const { return view() == other.view(); }
  bool operator==(std::string_view other) const { return view() == other; }
};

}  // namespace quorvane
