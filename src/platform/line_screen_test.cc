// Every vector path of the line screen passes over exactly what the plain
// one does.
#include "platform/line_screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>

namespace quorvane {
namespace {

KeptDates DatesOf(std::initializer_list<std::pair<int, int>> dates) {
  KeptDates kept{};
  for (const auto& [day, month] : dates) kept.days[month] |= std::uint32_t{1} << day;
  return kept;
}

// A line start to begin from: the first byte, or the one after the first LF
// from a random place among the first `end` bytes.
std::size_t RandomLineStart(const std::string& buffer, std::size_t end, std::mt19937& random) {
  for (std::size_t i = random() % (end + 1); i < end; ++i)
    if (buffer[i] == '\n') return i + 1;
  return 0;
}

const KeptDates kDates = DatesOf({{15, 3}, {16, 4}});

TEST(PassScreenedLines, EveryPathAgreesWithThePlainOne) {
  std::mt19937 random(99);
  // Mostly lines of other days, some of the kept ones, long ones, stray
  // CRs and zero bytes.
  const char* const starts[] = {"14/03 ", "16/03 ", "14/03 ", "15/04 ", "15/03 ", "15/3 ", "x5", ""};
  const char* const ends[] = {"\r\n", "\r\n", "\r\n", "\r\n", "\n", "\r", "\r\r\n", ""};
  const Isa paths[] = {Isa::kAvx512, Isa::kAvx2, Isa::kSse2};
  int passed = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string buffer;
    const std::size_t size = random() % 700;
    while (buffer.size() < size) {
      buffer += starts[random() % 8];
      buffer += std::string(random() % 4 == 0 ? random() % 200 : random() % 60, 'a');
      if (random() % 20 == 0) buffer += '\0';
      buffer += ends[random() % 8];
    }
    const std::size_t end = buffer.size();
    buffer += std::string(64, '\0');
    const std::size_t from = RandomLineStart(buffer, end, random);
    // Every third round a screen of dates, which keeps 15/03 and 16/04.
    const LineScreen screen =
        round % 3 == 2 ? LineScreen{{-1, -1}, &kDates} : LineScreen{{15, round % 2 == 0 ? 15 : 16}};
    const auto bufferStart = static_cast<std::int64_t>(random() % 1000);
    const std::int64_t before = bufferStart + static_cast<std::int64_t>(random() % (end + 200));
    const std::size_t plain = PassScreenedLines(buffer.data(), end, bufferStart, from, 89, screen, before, Isa::kPlain);
    if (plain > from) ++passed;
    for (const Isa path : paths) {
      if (!HasIsa(path)) continue;
      ASSERT_EQ(plain, PassScreenedLines(buffer.data(), end, bufferStart, from, 89, screen, before, path))
          << "path " << static_cast<int>(path) << " from " << from << " bytes " << ::testing::PrintToString(buffer);
    }
  }
  // The cases did pass over lines.
  EXPECT_GT(passed, 50);
}

// A log's lines come in long runs of one date; the paths pass over those
// runs by their prefix and must still stop exactly where the plain path
// does: at a kept date, a line of another form, a lone CR, or a long line
// whose later piece the screen cannot pass.
TEST(PassScreenedLines, EveryPathAgreesOnRunsOfOneDate) {
  std::mt19937 random(7);
  const char* const dates[] = {"14/03", "16/03", "02/03", "14/04", "15/03", "16/04", "15/04", "31/12"};
  using namespace std::string_literals;
  // Lines of other forms, now and then.
  const std::string odd[] = {"15/3 x\r\n", "x5 x\r\n", "\r\n", "1\n", "15\0/03 x\r\n"s, "16/03\rx\r\n"};
  const char filler[] = "ab 1-+5\t";
  const LineScreen screens[] = {LineScreen{{15, 15}}, LineScreen{{15, 16}}, LineScreen{{-1, -1}, &kDates},
                                LineScreen{{-1, -1}}, LineScreen{{0, 0}}};
  const std::size_t pieces[] = {64, 89, 100, 200};
  const Isa paths[] = {Isa::kAvx512, Isa::kAvx2, Isa::kSse2};
  std::size_t passed = 0;
  for (int round = 0; round < 1500; ++round) {
    std::string buffer;
    const std::size_t size = 500 + random() % 5000;
    while (buffer.size() < size) {
      // Mostly dates the screens pass, now and then one they keep.
      const char* const date = dates[random() % 16 < 13 ? random() % 4 : 4 + random() % 4];
      const std::size_t lines = 1 + random() % 60;
      for (std::size_t i = 0; i < lines && buffer.size() < size; ++i) {
        if (random() % 200 == 0) buffer += odd[random() % 6];
        buffer += date;
        buffer += " 10:00:00 ";
        const auto kind = random() % 20;
        const std::size_t length = kind == 0 ? 150 + random() % 300 : kind < 3 ? 50 + random() % 60 : random() % 60;
        for (std::size_t k = 0; k < length; ++k)
          buffer += random() % 8 == 0 ? filler[random() % (sizeof filler - 1)] : 'a';
        const auto end = random() % 100;
        buffer += end < 85 ? "\r\n" : end < 97 ? "\n" : end < 99 ? "\r\r\n" : "\r";
      }
    }
    const std::size_t end = buffer.size();
    buffer += std::string(64, '\0');
    const std::size_t from = RandomLineStart(buffer, end, random);
    const LineScreen& screen = screens[round % 5];
    const std::size_t maxChars = pieces[random() % 4];
    const auto bufferStart = static_cast<std::int64_t>(random() % 1000);
    const std::int64_t before = bufferStart + static_cast<std::int64_t>(random() % 8 == 0 ? random() % end : end + 64);
    const std::size_t plain =
        PassScreenedLines(buffer.data(), end, bufferStart, from, maxChars, screen, before, Isa::kPlain);
    passed += plain - from;
    for (const Isa path : paths) {
      if (!HasIsa(path)) continue;
      ASSERT_EQ(plain, PassScreenedLines(buffer.data(), end, bufferStart, from, maxChars, screen, before, path))
          << "path " << static_cast<int>(path) << " round " << round << " from " << from << " piece " << maxChars
          << " bytes " << ::testing::PrintToString(buffer);
    }
  }
  // The cases did pass over runs of lines.
  EXPECT_GT(passed, 300u * 1000u);
}

// A line about a piece long whose LF falls on each byte of a block, the
// screen started from it or from the lines before it: every path looks at
// it where the plain one does, also when the line end is its only later
// piece.
TEST(PassScreenedLines, EveryPathAgreesOnLinesEndingAtEachByteOfABlock) {
  const Isa paths[] = {Isa::kAvx512, Isa::kAvx2, Isa::kSse2};
  for (const std::size_t maxChars : {std::size_t{64}, std::size_t{89}}) {
    for (std::size_t start = 0; start < 200; ++start) {
      for (std::size_t length = maxChars - 2; length <= maxChars + 1; ++length) {
        // Lines of one date up to `start`, then the line of another date.
        std::string buffer;
        while (buffer.size() + 18 + 7 <= start) buffer += "14/03 10:00:00 x\r\n";
        if (start - buffer.size() >= 7) buffer += "14/03" + std::string(start - buffer.size() - 6, 'x') + "\n";
        if (buffer.size() != start) continue;
        buffer += "16/03 " + std::string(length - 7, 'a') + "\r\n";
        for (int i = 0; i < 8; ++i) buffer += "16/03 10:00:00 after the line\r\n";
        const std::size_t end = buffer.size();
        buffer += std::string(64, '\0');
        for (const std::size_t from : {std::size_t{0}, start}) {
          const LineScreen screen{{15, 15}};
          const std::size_t plain =
              PassScreenedLines(buffer.data(), end, 0, from, maxChars, screen, 1 << 20, Isa::kPlain);
          for (const Isa path : paths) {
            if (!HasIsa(path)) continue;
            ASSERT_EQ(plain, PassScreenedLines(buffer.data(), end, 0, from, maxChars, screen, 1 << 20, path))
                << "path " << static_cast<int>(path) << " piece " << maxChars << " line at " << start << " of "
                << length << " from " << from;
          }
        }
      }
    }
  }
}

// A screen of dates passes over the lines of the same days in other months,
// and stops at a kept date and at every line whose date it cannot read as
// the window filter reads a plain one.
TEST(PassScreenedLines, ADateScreenStopsOnlyWhereItMust) {
  using namespace std::string_literals;
  const KeptDates dates = DatesOf({{15, 3}, {1, 4}});
  const LineScreen screen{{-1, -1}, &dates};
  const struct {
    std::string line;
    bool passed;
  } cases[] = {
      {"15/02 10:00:00 the same day of another month\n", true},
      {"15/04 10:00:00 the same day of another month\n", true},
      {"01/03 10:00:00 the same month, another day\n", true},
      {"15/13 10:00:00 no month of the year\n", true},
      {"15/03 10:00:00 kept\n", false},
      {"01/04 10:00:00 kept\n", false},
      {"15/3  10:00:00 a month not in two digits\n", false},
      {"15\0"
       "02 10:00:00 a zero byte after the day\n"s,
       false},
      {"15\n", false},
      {"15/02\r10:00:00 a lone CR\n", false},
  };
  // Lines of the same days in other months before the one looked at.
  std::string lead;
  for (int i = 0; i < 40; ++i) lead += i % 2 == 0 ? "15/02 10:00:00 ZR-ZAP A.PKT 3000 bytes\r\n" : "01/05 10:00:00 *\n";
  const Isa paths[] = {Isa::kAvx512, Isa::kAvx2, Isa::kSse2, Isa::kPlain};
  for (const auto& c : cases) {
    // A long line that passes follows (after "15\n" it would be read as
    // the month), then one that stops the screen.
    const std::string passing = "02/03 10:00:00 " + std::string(70, '*') + "\n";
    std::string buffer = lead + c.line + passing + "not a date\n" + std::string(200, 'x') + "\n";
    const std::size_t end = buffer.size();
    buffer += std::string(64, '\0');
    for (const Isa path : paths) {
      if (!HasIsa(path)) continue;
      SCOPED_TRACE("path " + std::to_string(static_cast<int>(path)) + ": " + ::testing::PrintToString(c.line));
      // The screen looks a block of 64 bytes at a time, so it may stop
      // before the line that stops it, never after its start.
      const std::size_t at = PassScreenedLines(buffer.data(), end, 0, 0, 89, screen, 1 << 20, path);
      if (c.passed) {
        EXPECT_GE(at, lead.size() + c.line.size());
      } else {
        EXPECT_LE(at, lead.size());
        EXPECT_GT(at, lead.size() - 128);
      }
    }
  }
}

// Every path passes exactly the lines the plain one does, and only lines
// that begin with the prefix.
TEST(PassScreenedLines, AScreenOfAllLinesStopsAtTheLastLineEndBeforeTheStop) {
  // Lines of any kind: other dates, none, a lone CR, a zero byte, a blank.
  const std::string buffer =
      std::string("15/03 a\r\n") + "x\rcr\n" + "15/03 b\n" + std::string("z\0z\n", 4) + " 1\r\n" + "no end";
  // Line starts: 0, 9, 14, 22, 26, 30.
  struct Case {
    std::size_t from;
    std::int64_t bufferStart, before;
    std::size_t expected;
  } cases[] = {
      {0, 0, 1 << 20, 30},  // the last line has no LF: not passed
      {0, 0, 31, 30},       // the LF at 29 ends a line before 31
      {0, 0, 30, 26},       // ... but not before 30: the bar is told there
      {0, 0, 9, 0},         // the first line ends at 9, not before it
      {0, 0, 10, 9},        {14, 0, 1 << 20, 30},
      {14, 0, 15, 14},      {9, 1000, 1023, 22},  // positions in the file, not in the buffer
      {30, 0, 1 << 20, 30},
  };
  const LineScreen all{{-1, -1}, nullptr, true};
  for (const Case& c : cases) {
    for (const Isa path : {Isa::kPlain, Isa::kSse2, Isa::kAvx2, Isa::kAvx512}) {
      if (!HasIsa(path)) continue;
      EXPECT_EQ(c.expected,
                PassScreenedLines(buffer.data(), buffer.size(), c.bufferStart, c.from, 89, all, c.before, path))
          << c.from << " " << c.before;
    }
  }
}

TEST(PassLinesBeginningWith, EveryPathAgreesWithThePlainOneAndPassesOnlyPrefixedLines) {
  std::mt19937 random(23);
  const char* const starts[] = {"14/03 ", "14/03 ", "14/03 ", "14/03", "15/03 ", "14/0", "\n", ""};
  const Isa paths[] = {Isa::kAvx512, Isa::kAvx2, Isa::kSse2};
  int passed = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string buffer;
    const std::size_t size = random() % 900;
    while (buffer.size() < size) {
      buffer += starts[random() % 8];
      buffer += std::string(random() % 5 == 0 ? random() % 300 : random() % 50, 'a');
      buffer += random() % 2 ? "\r\n" : "\n";
    }
    const std::size_t from = RandomLineStart(buffer, buffer.size(), random);
    const char* prefix = round % 4 == 3 ? "\0\0\0\0\0" : "14/03";
    const std::size_t plain = PassLinesBeginningWith(buffer.data(), from, buffer.size(), prefix, Isa::kPlain);
    ASSERT_GE(plain, from);
    ASSERT_LE(plain, buffer.size());
    ASSERT_TRUE(plain == from || buffer[plain - 1] == '\n') << "not a line start";
    for (std::size_t at = from; at < plain; at = buffer.find('\n', at) + 1) {
      ASSERT_EQ(0, buffer.compare(at, kLinePrefixChars, prefix, kLinePrefixChars)) << "a line passed at " << at;
    }
    if (plain > from) ++passed;
    for (const Isa path : paths) {
      if (!HasIsa(path)) continue;
      ASSERT_EQ(plain, PassLinesBeginningWith(buffer.data(), from, buffer.size(), prefix, path))
          << "path " << static_cast<int>(path) << " round " << round;
    }
  }
  EXPECT_GT(passed, 150) << "the screen hardly ever passes a line";
}

}  // namespace
}  // namespace quorvane
