// CP866, the single-byte code page of every text the program reads and writes.
// Cyrillic literals are written in UTF-8 in the source and turned into CP866
// bytes at compile time by Cp866(); a character the code page lacks stops the
// build.
#pragma once

#include <cstddef>
#include <string_view>

namespace quorvane {

// Unicode code points of the CP866 bytes 80h to FFh.
// clang-format off
inline constexpr char32_t kCp866Upper[128] = {
    // 80h: А to П
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    // 90h: Р to Я
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    // A0h: а to п
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    // B0h: shades and box drawing
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    // C0h
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    // D0h
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // E0h: р to я
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
    // F0h
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};
// clang-format on

// A CP866 text made at compile time. `data` is zero-terminated.
template <std::size_t N>
struct Cp866Text {
  char data[N] = {};
  std::size_t size = 0;

  constexpr const char* c_str() const { return data; }
  constexpr std::string_view view() const { return {data, size}; }
  constexpr operator std::string_view() const { return view(); }
};

// The CP866 byte of a code point, or -1 when CP866 has no such character.
constexpr int Cp866ByteOf(char32_t c) {
  if (c < 0x80) return static_cast<int>(c);
  for (int i = 0; i < 128; ++i)
    if (kCp866Upper[i] == c) return 0x80 + i;
  return -1;
}

namespace cp866_detail {
// Not constexpr on purpose: reaching it during constant evaluation is a
// compile error naming the problem.
inline void CharacterNotInCp866() {}
inline void BadUtf8() {}

consteval char Encode(char32_t c) {
  const int byte = Cp866ByteOf(c);
  if (byte < 0) CharacterNotInCp866();
  return static_cast<char>(byte);
}
}  // namespace cp866_detail

// Cp866("Статистика") : the CP866 bytes of a UTF-8 literal.
template <std::size_t N>
consteval Cp866Text<N> Cp866(const char (&utf8)[N]) {
  Cp866Text<N> out;
  std::size_t i = 0;
  std::size_t o = 0;
  while (i + 1 < N) {
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    char32_t c = 0;
    std::size_t extra = 0;
    if (b < 0x80) {
      c = b;
    } else if ((b & 0xE0) == 0xC0) {
      c = b & 0x1F;
      extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
      c = b & 0x0F;
      extra = 2;
    } else {
      cp866_detail::BadUtf8();
    }
    for (std::size_t k = 1; k <= extra; ++k) {
      const unsigned char cont = static_cast<unsigned char>(utf8[i + k]);
      if ((cont & 0xC0) != 0x80) cp866_detail::BadUtf8();
      c = (c << 6) | (cont & 0x3F);
    }
    i += 1 + extra;
    out.data[o++] = cp866_detail::Encode(c);
  }
  out.data[o] = '\0';
  out.size = o;
  return out;
}

// Appends the UTF-8 form of CP866 bytes to `out`: for a console that shows
// UTF-8 and for the CSV file, never for a report.
template <class String>
void AppendCp866AsUtf8(std::string_view cp866, String& out) {
  for (const char byte : cp866) {
    const auto b = static_cast<unsigned char>(byte);
    const char32_t c = b < 0x80 ? b : kCp866Upper[b - 0x80];
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
}

}  // namespace quorvane
