#include "base/text_fields.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "support/all_texts.h"

namespace quorvane {
namespace {

using testing::AllTexts;

using namespace std::string_view_literals;

TEST(FieldNumber, ReadsTheLeadingIntegerOfTheColumns) {
  struct Case {
    std::string_view text;
    long start, count;
    int expected;
  } cases[] = {
      {"15/03 12:34:56", 3, 2, 3},
      {"15/03 12:34:56", 6, 2, 12},
      {"line12", 4, 2, 12},
      {"line123", 4, 2, 12},
      {"line", 4, 2, 0},
      {"7:30", 0, 10, 7},
      {"0815", 0, 2, 8},
      {"-5", 0, 2, -5},
      {" 7", 0, 2, 7},
      {"+9", 0, 2, 9},
      {"abc", 0, 3, 0},
      {"12", 5, 2, 0},  // starts past the end
      // clang-format off
      {"12\0" "34"sv, 3, 2, 0},                 // the zero byte ends the text
      // clang-format on
      {"1234567890123456789012345", 0, 25, INT_MAX},  // 20 characters, saturated
      {"-99999999999", 0, 12, INT_MIN},
      {"2147483647", 0, 10, INT_MAX},
      {"000000000000000000009", 0, 25, 0},  // the 21st character is not read
      {"000000000000000000012", 0, 25, 1},
      {"5", 0, 0, 0},
  };
  // clang-format off
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, FieldNumber(c.text, c.start, c.count)) << c.text << " " << c.start << " " << c.count;
  // clang-format on
}

// The quick tests of the day column settle a field without reading it only
// where FieldNumber would read 0 whatever follows.
TEST(MayBeginNumber, EveryOtherFirstByteReadsAsZero) {
  int mayBegin = 0;
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    const std::string field = std::string(1, c) + "12";
    if (MayBeginNumber(c)) {
      ++mayBegin;
    } else {
      EXPECT_EQ(0, FieldNumber(field, 0, 3)) << "byte " << b;
    }
    EXPECT_EQ(b >= '0' && b <= '9', IsDigit(c)) << "byte " << b;
  }
  // The ten digits, the six blanks of isspace, the two signs and the zero byte.
  EXPECT_EQ(19, mayBegin);
  EXPECT_EQ(12, FieldNumber("\v12", 0, 3));
  EXPECT_EQ(-1, FieldNumber("-12", 0, 2));
}

TEST(FieldReal, TakesOneCharacterMoreThanFieldNumber) {
  struct Case {
    std::string_view text;
    long start, count;
    double expected;
  } cases[] = {
      {"12:34:56", 0, 2, 12},
      {"12:34:56", 3, 2, 34},
      {"12:34:56", 6, 2, 56},
      {"123", 0, 2, 123},  // three characters for a count of 2
      {"12.5#0.25", 0, 10, 12.5},
      {" -1.5e2x", 0, 10, -150},
      {"1e", 0, 5, 1},
      {".5", 0, 5, 0.5},
      {".", 0, 5, 0},
      {"0x1A", 0, 5, 0},
      {"inf", 0, 5, 0},
      {"nan", 0, 5, 0},
      {"000000000000000000009", 0, 25, 9},  // 21 characters at most
      {"0000000000000000000009", 0, 25, 0},
      {"7", 3, 2, 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.expected, FieldReal(c.text, c.start, c.count)) << c.text;
}

// Whole numbers are read without strtod: every one must come out as the
// very double strtod makes of it, the sign of a zero included.
TEST(FieldReal, ReadsWholeNumbersAsStrtodDoes) {
  std::vector<std::string> texts = {"0",
                                    "-0",
                                    "+0",
                                    "  42",
                                    "-7x",
                                    "+13",
                                    "999999999999999",
                                    "-999999999999999",
                                    "9999999999999999",
                                    "12345678901234567890",
                                    "12.",
                                    "3e2",
                                    "00012",
                                    "4294967296"};
  std::mt19937_64 random(22);
  for (int k = 0; k < 2000; ++k) {
    std::string text = k % 3 == 0 ? "-" : "";
    const int digits = 1 + static_cast<int>(random() % 18);
    for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    const double expected = std::strtod(text.c_str(), nullptr);
    const double got = FieldReal(text, 0, 20);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(expected), std::bit_cast<std::uint64_t>(got))
        << text << ": " << got << " for " << expected;
  }
}

TEST(MatchAt, ComparesLastPlusOneCharacters) {
  struct Case {
    std::string_view text, phrase;
    long start, last;
    bool expected;
  } cases[] = {
      {"line3", "line", 0, 3, true},     {"lin", "line", 0, 3, false},    {"/t=auto", "auto", 3, 3, true},
      {"+a(-x)", "+a(-s)", 0, 4, false}, {"+a(-s", "+a(-s)", 0, 4, true}, {"+a(-s", "+a(-s)", 0, 5, false},
      {"abc", "abc", 0, 3, true},                                    // last = length: the phrase must end the text
      {"abcd", "abc", 0, 3, false},      {"abc", "c", 5, 0, false},  // start beyond the text
      {"abc", "", 0, -1, false},                                     // an empty phrase never matches
      {"abc", "", 3, 0, true},                                       // both ends meet at the text's end
      {"ABC", "abc", 0, 2, false},                                   // case counts
      {"xx\0yy"sv, "yy", 3, 1, false},                               // the zero byte ends the text
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, MatchAt(c.text, c.phrase, c.start, c.last)) << c.text << " / " << c.phrase;
}

TEST(PhraseAt, TheWholePhraseAtTheColumnAsMatchAtWithItsLastCharacter) {
  struct Case {
    std::string_view text, phrase;
    std::size_t column;
    bool expected;
  } cases[] = {
      {"22/12 10:00:00 MAX  End, 1", "MAX  End,", 15, true},
      {"xString", "String", 1, true},
      {"String", "String", 1, false},  // one column too far
      {"Strin", "String", 0, false},   // the text ends inside the phrase
      {"abc", "", 0, false},           // an empty phrase never stands anywhere
      {"abc", "c", 5, false},          // a column beyond the text
      {"abc", "c", 2, true},
      {"ABC", "abc", 0, false},    // case counts
      {"x\0yz"sv, "yz", 2, true},  // columns count past a zero byte: callers cut the text first
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, PhraseAt(c.text, c.phrase, c.column)) << c.text << " / " << c.phrase;
    if (c.text.find('\0') == std::string_view::npos) {
      EXPECT_EQ(c.expected,
                MatchAt(c.text, c.phrase, static_cast<long>(c.column), static_cast<long>(c.phrase.size()) - 1))
          << c.text << " / " << c.phrase;
    }
  }
}

// Every length the word compare takes and those around it, equal and with
// one byte changed anywhere; the bytes lie at the end of their storage, so
// a read past them shows under AddressSanitizer.
TEST(SameBytes, AnyChangedByteOfAnyLengthTells) {
  for (std::size_t count = 0; count <= 40; ++count) {
    const std::unique_ptr<char[]> a(new char[count]);
    const std::unique_ptr<char[]> b(new char[count]);
    for (std::size_t i = 0; i < count; ++i) a[i] = b[i] = static_cast<char>('A' + i % 26);
    EXPECT_TRUE(SameBytes(a.get(), b.get(), count)) << count;
    for (std::size_t i = 0; i < count; ++i) {
      b[i] = '\0';
      EXPECT_FALSE(SameBytes(a.get(), b.get(), count)) << count << " at " << i;
      b[i] = a[i];
    }
  }
}

TEST(MatchMask, WildcardsAsTheCleanupUsesThem) {
  struct Case {
    std::string_view mask, name;
    bool expected;
  } cases[] = {
      {"*.SU?", "0000FFFF.SU0", true},
      {"*.SU?", "0000FFFF.SU", false},
      {"", "", true},
      {"", "A", false},
      {"*", "", false},
      {"*", "A", true},
      {"ABC*", "ABCD", true},
      {"ABC*", "ABC", false},
      {"*.*", "FILE.TXT", true},
      {"*.*", "..", true},
      {"*.*", "FILE", false},
      {"*.*", "FILE.", false},
      {"*.*", ".", false},
      {"*?", "A", true},  // a star before "?" matches nothing
      {"*?", "AB", false},
      {"A?C", "ABC", true},
      {"A?C", "ABD", false},
      {"*.BAK", "OLD.BAK", true},
      {"*.BAK", "OLD.BAK.TXT", false},
      {"*A", "BANANA", true},  // the next occurrence of the stop character is tried
      {"a*", "A1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, MatchMask(c.mask, c.name)) << c.mask << " / " << c.name;
}

// A default view has no storage; the helpers must treat it as an empty text
// (the sanitizers report a null pointer handed to memchr otherwise).
// The mask walk with its recursion, step for step as first written: the
// reference the match must agree with.
bool RecursiveMaskWalk(std::string_view mask, std::string_view name) {
  std::size_t p = 0, n = 0;
  bool ok = true;
  while (p < mask.size() && n < name.size() && ok) {
    if (mask[p] == '?') {
      ++p;
      ++n;
    } else if (mask[p] == '*') {
      ++p;
      if (p < mask.size() && (mask[p] == '*' || mask[p] == '?')) continue;
      if (p >= mask.size()) {
        n = name.size();
      } else {
        while (n < name.size() && name[n] != mask[p]) ++n;
      }
      if (n >= name.size()) break;
      if (RecursiveMaskWalk(mask.substr(p), name.substr(n))) return true;
      --p;
      ++n;
    } else {
      ok = mask[p] == name[n];
      ++p;
      ++n;
    }
  }
  return ok && p >= mask.size() && n >= name.size();
}

TEST(MatchMask, AgreesWithTheRecursiveWalkOnEveryShortMaskAndName) {
  const std::vector<std::string> masks = AllTexts("A.*?", 6);
  const std::vector<std::string> names = AllTexts("A.B", 5);
  int disagreements = 0;
  for (const std::string& mask : masks) {
    for (const std::string& name : names) {
      if (MatchMask(mask, name) == RecursiveMaskWalk(mask, name)) continue;
      if (++disagreements <= 10) ADD_FAILURE() << mask << " / " << name;
    }
  }
  EXPECT_EQ(0, disagreements);
}

TEST(MatchMask, ManyStarsAgainstALongNameTakeLinearTime) {
  // The walk with its recursion tries every way to share the name among the
  // stars; this pair would take longer than the test's minute.
  const std::string mask = "*.*.*.*.*.*.*.*.*.*.*.*.*.*.*.*.*.*.*.*X";
  const std::string name(4000, '.');
  EXPECT_FALSE(MatchMask(mask, name));
  EXPECT_TRUE(MatchMask(mask, name + "X"));
}

TEST(TextFields, ViewWithoutStorageIsAnEmptyText) {
  const std::string_view none;
  EXPECT_TRUE(UpToZero(none).empty());
  EXPECT_FALSE(MatchAt(none, "x", 0, 0));
  EXPECT_FALSE(MatchAt("x", none, 0, 0));
  EXPECT_TRUE(MatchAt(none, none, 0, 0));
  EXPECT_FALSE(MatchMask(none, "A"));
  EXPECT_TRUE(MatchMask(none, none));
  EXPECT_FALSE(MatchMask("*", none));
  EXPECT_EQ(0, FieldNumber(none, 0, 5));
  EXPECT_EQ(0.0, FieldReal(none, 0, 5));
}

}  // namespace
}  // namespace quorvane
