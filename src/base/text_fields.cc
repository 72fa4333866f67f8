#include "base/text_fields.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace quorvane {
namespace {

constexpr long kMaxFieldCount = 20;

// The characters [start, start + length) of the text, cut at its end.
std::string_view Field(std::string_view text, long start, long length) {
  if (start < 0 || length <= 0 || static_cast<unsigned long>(start) >= text.size()) return {};
  // Only the columns up to the field's end can hold the zero byte that ends
  // the text for this field; the rest of a long line is never scanned.
  const std::size_t end = static_cast<std::size_t>(start) + static_cast<std::size_t>(length);
  text = UpToZero(text.substr(0, end));
  if (static_cast<std::size_t>(start) >= text.size()) return {};
  return text.substr(static_cast<std::size_t>(start));
}

}  // namespace

std::string_view UpToZero(std::string_view text) {
  // A default view has no storage: memchr must not see its null pointer.
  if (text.empty()) return text;
  const void* zero = std::memchr(text.data(), '\0', text.size());
  if (zero == nullptr) return text;
  return text.substr(0, static_cast<std::size_t>(static_cast<const char*>(zero) - text.data()));
}

int FieldNumber(std::string_view text, long start, long count) {
  if (count > kMaxFieldCount) count = kMaxFieldCount;
  const std::string_view field = Field(text, start, count);
  std::size_t i = 0;
  while (i < field.size() && IsSpace(field[i])) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
    negative = field[i] == '-';
    ++i;
  }
  long long value = 0;
  for (; i < field.size() && IsDigit(field[i]); ++i) {
    value = value * 10 + (field[i] - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

double FieldReal(std::string_view text, long start, long count) {
  if (count > kMaxFieldCount) count = kMaxFieldCount;
  const std::string_view field = Field(text, start, count + 1);
  std::size_t i = 0;
  while (i < field.size() && IsSpace(field[i])) ++i;
  const std::size_t begin = i;
  const bool negative = i < field.size() && field[i] == '-';
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i;
  std::size_t digits = 0;
  long long whole = 0;
  for (; i < field.size() && IsDigit(field[i]); ++i, ++digits)
    if (digits < 16) whole = whole * 10 + (field[i] - '0');
  bool integer = true;
  if (i < field.size() && field[i] == '.') {
    integer = false;
    ++i;
    while (i < field.size() && IsDigit(field[i])) ++i, ++digits;
  }
  if (digits == 0) return 0.0;
  if (i < field.size() && (field[i] == 'e' || field[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < field.size() && (field[j] == '+' || field[j] == '-')) ++j;
    if (j < field.size() && IsDigit(field[j])) {
      while (j < field.size() && IsDigit(field[j])) ++j;
      i = j;
      integer = false;
    }
  }
  // Most fields are whole numbers (times, byte counts, speeds): up to 15
  // digits a double holds them exactly, as strtod would give them.
  if (integer && digits <= 15) return negative ? -static_cast<double>(whole) : static_cast<double>(whole);
  // Only the checked decimal form reaches strtod, so hexadecimal, "inf" and
  // "nan" never do. The field is at most 21 characters.
  char number[32];
  const std::size_t n = i - begin;
  std::memcpy(number, field.data() + begin, n);
  number[n] = '\0';
  return std::strtod(number, nullptr);
}

void UpperCaseAscii(std::string& text, std::size_t from) {
  for (std::size_t i = from; i < text.size(); ++i)
    if (text[i] >= 'a' && text[i] <= 'z') text[i] = static_cast<char>(text[i] - 'a' + 'A');
}

bool MatchAt(std::string_view text, std::string_view phrase, long start, long last) {
  text = UpToZero(text);
  phrase = UpToZero(phrase);
  // The length tests compare as unsigned numbers: a negative `last` or
  // `start` is larger than every length.
  const unsigned long ustart = static_cast<unsigned long>(start);
  const unsigned long ulast = static_cast<unsigned long>(last);
  if (text.size() < ustart || text.size() < ulast || phrase.size() < ulast) return false;
  for (unsigned long i = 0; i <= ulast; ++i) {
    const unsigned long t = ustart + i;
    const bool text_end = t >= text.size();
    const bool phrase_end = i >= phrase.size();
    if (text_end || phrase_end) return text_end && phrase_end;
    if (text[t] != phrase[i]) return false;
  }
  return true;
}

bool MatchMask(std::string_view mask, std::string_view name) {
  mask = UpToZero(mask);
  name = UpToZero(name);
  // One pass with a single way back: a failed try lets only the last star
  // swallow one more character, which gives what trying every share of the
  // name among the stars gives, in linear steps per star instead of
  // exponential ones.
  constexpr std::size_t kNoStar = std::string_view::npos;
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t afterStar = kNoStar;  // the mask position after the last star
  std::size_t starTook = 0;         // where in the name that star's share ends
  for (;;) {
    // A star right before a star or a "?" matches nothing.
    while (p + 1 < mask.size() && mask[p] == '*' && (mask[p + 1] == '*' || mask[p + 1] == '?')) ++p;
    if (n == name.size()) return p == mask.size();
    if (p < mask.size() && mask[p] == '*') {
      // A last star takes the rest of the name, which is not empty here.
      if (p + 1 == mask.size()) return true;
      afterStar = ++p;
      starTook = n;
      continue;
    }
    if (p < mask.size() && (mask[p] == '?' || mask[p] == name[n])) {
      ++p;
      ++n;
      continue;
    }
    if (afterStar == kNoStar) return false;
    p = afterStar;
    n = ++starTook;
  }
}

}  // namespace quorvane
