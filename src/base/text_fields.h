// Reading texts by fixed columns: the number at columns s.., the phrase at a
// column, and the "*"/"?" file-name match. Columns count from 0; texts are
// CP866 bytes and end at their first zero byte, as C strings do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "base/ascii.h"

namespace quorvane {

// Whether a field that starts with `c` needs FieldNumber's reading: a digit,
// a blank, a sign, or a zero byte (which ends the text there). A field that
// starts with any other byte reads as 0.
constexpr bool MayBeginNumber(char c) { return IsDigit(c) || IsSpace(c) || c == '+' || c == '-' || c == '\0'; }

// The leading integer of the `count` characters from column `start` (at most
// 20): blanks, an optional sign, digits. No digits give 0; a value beyond
// 32 bits saturates. FieldNumber("line123", 4, 2) is 12.
int FieldNumber(std::string_view text, long start, long count);

// The leading decimal real number of the `count` + 1 characters from column
// `start` (count at most 20): one character more than FieldNumber takes, so
// FieldReal(t, 0, 2) reads the hours of "HH:MM:SS" with its ":". Only the
// decimal form is read: no hexadecimal, no "inf" or "nan".
double FieldReal(std::string_view text, long start, long count);

// Whether the characters 0..`last` of `phrase` stand in `text` at column
// `start`, the end of either text counting as a character of its own; so
// `last` = phrase length - 1 asks for the phrase, a smaller `last` for a
// prefix, `last` = phrase length for the phrase ending the text. False for
// a text shorter than `start` or `last`, a phrase shorter than `last`, or a
// negative `last`.
bool MatchAt(std::string_view text, std::string_view phrase, long start, long last);

// Whether `name` matches `mask` with "?" (one character) and "*" (any
// characters before the next mask character, at least one when it ends the
// mask; "*" before "*" or "?" matches nothing). Exact bytes: callers
// upper-case both for a case-blind match.
bool MatchMask(std::string_view mask, std::string_view name);

// Whether the `count` bytes at `a` and `b` are the same. The phrases of a
// log line are short: up to 32 bytes are compared by overlapping words
// without a library call.
inline bool SameBytes(const char* a, const char* b, std::size_t count) {
  auto word = [](const char* at) {
    std::uint64_t w;
    std::memcpy(&w, at, sizeof w);
    return w;
  };
  if (count < 8 || count > 32) return std::memcmp(a, b, count) == 0;
  // The first and last 8 bytes; past 16 also the 8 after the first and the
  // 8 before the last.
  const std::size_t back = count - 8;
  const std::size_t second = count > 16 ? 8 : 0;
  const std::size_t third = count > 16 ? count - 16 : 0;
  return ((word(a) ^ word(b)) | (word(a + back) ^ word(b + back)) | (word(a + second) ^ word(b + second)) |
          (word(a + third) ^ word(b + third))) == 0;
}

// Whether the whole `phrase` stands in `text` from `column` on: the test of
// every phrase and keyword at a column. An empty phrase never stands anywhere.
inline bool PhraseAt(std::string_view text, std::string_view phrase, std::size_t column) {
  // The first two bytes settle most columns without a library call.
  return !phrase.empty() && column <= text.size() && text.size() - column >= phrase.size() &&
         text[column] == phrase[0] && (phrase.size() < 2 || text[column + 1] == phrase[1]) &&
         SameBytes(text.data() + column, phrase.data(), phrase.size());
}

// Upper-cases the ASCII letters of `text` from `from` on; every other byte,
// CP866 letters included, stays as it is.
void UpperCaseAscii(std::string& text, std::size_t from = 0);

// The text up to its first zero byte.
std::string_view UpToZero(std::string_view text);

// The text without its line end (a trailing LF).
inline std::string_view WithoutLineEnd(std::string_view text) {
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  return text;
}

}  // namespace quorvane
