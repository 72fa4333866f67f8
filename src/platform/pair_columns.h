// The columns of a line where given pairs of bytes begin, found in one pass
// over its bytes: the candidate columns of the phrases that the line
// analysis looks for anywhere in a line, and where the line's text ends at
// its first zero byte.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/isa.h"

namespace quorvane {

// A scan covers this many columns; a longer text is scanned in windows.
inline constexpr std::size_t kPairScanColumns = 128;
inline constexpr std::size_t kPairScanWords = kPairScanColumns / 64;
inline constexpr std::size_t kBytePairs = 16;
inline constexpr std::size_t kPairGroups = 3;

// The pairs looked for, by group: the pairs of group g are those from
// end[g - 1] (0 for the first group) to end[g]. A pair with `anySecond` is
// its first byte followed by anything, the end of the text included.
struct BytePairs {
  std::size_t count = 0;
  std::size_t end[kPairGroups] = {};
  char first[kBytePairs] = {};
  char second[kBytePairs] = {};
  bool anySecond[kBytePairs] = {};
  // For the first eight pairs, bit k for pair k: at [0][n] and [1][n] when
  // the low or high half of its first byte is n, at [2][n] and [3][n] when
  // that of its second byte is (every n for `anySecond`), so that a table
  // look-up per half-byte tells the pairs that begin at a column. Each
  // table stands four times over, one for each 16-byte lane of a vector.
  alignas(64) std::uint8_t halves[4][64] = {};
  // The pairs of each group, among the first eight.
  std::uint8_t groupBits[kPairGroups] = {};
  // Whether any pair takes any second byte.
  bool anyTaken = false;
  // Adds a pair to `group`, unless the group has it; groups are filled in
  // their order. False when there is no room, a later group was begun, or
  // the pair holds a zero byte (which ends a text).
  bool Add(char firstByte, char secondByte, bool any, std::size_t group);
};

struct PairColumns {
  // The columns before the window's first zero byte, at most
  // kPairScanColumns; `zero` says whether a zero byte ended them.
  std::size_t size = 0;
  bool zero = false;
  // Bit c % 64 of word c / 64: a pair of the group begins at column c
  // (c < size). The byte after the window's last column is the text's
  // next byte, or none at the end of the text.
  std::uint64_t group[kPairGroups][kPairScanWords] = {};
};

// Scans the first kPairScanColumns of the `size` bytes at `text` (reading
// none beyond them). `isa` is one that the processor has (HasIsa).
PairColumns FindPairColumns(const char* text, std::size_t size, const BytePairs& pairs, Isa isa);

}  // namespace quorvane
