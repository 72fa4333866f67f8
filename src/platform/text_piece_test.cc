// ReadPiece against a plain model of a C text-mode line read: translate the
// stored bytes (CR before LF dropped), then cut pieces of at most `max`
// characters that end after their LF.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/text_fields.h"
#include "platform/text_file.h"
#include "support/temp_dir.h"

namespace quorvane {
namespace {

using Pieces = std::vector<std::pair<std::string, std::int64_t>>;

Pieces Model(const std::string& stored, std::size_t max) {
  std::string text;
  std::vector<std::int64_t> after;  // stored offset behind each character
  for (std::size_t i = 0; i < stored.size(); ++i) {
    if (stored[i] == '\r' && i + 1 < stored.size() && stored[i + 1] == '\n') continue;
    text.push_back(stored[i]);
    after.push_back(static_cast<std::int64_t>(i + 1));
  }
  Pieces pieces;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t n = 0;
    while (at + n < text.size() && n < max) {
      ++n;
      if (text[at + n - 1] == '\n') break;
    }
    pieces.emplace_back(text.substr(at, n), after[at + n - 1]);
    at += n;
  }
  return pieces;
}

TEST(ReadPiece, MatchesATextModeLineReadOnEveryMixOfLineEnds) {
  testing::ScopedTempDir dir;
  const std::filesystem::path path = "log";
  std::mt19937 random(12345);
  const char alphabet[] = {'a', 'b', '\r', '\n'};
  // Short texts of every mix, and longer ones of mostly ordinary lines that
  // cross the line-end marks' words and small buffers in every way.
  for (int round = 0; round < 1200; ++round) {
    std::string stored;
    const bool longText = round % 3 == 2;
    const int length = static_cast<int>(random() % (longText ? 700 : 40));
    for (int i = 0; i < length; ++i) {
      const bool plain = longText && random() % 8 != 0;
      stored.push_back(plain ? 'x' : alphabet[random() % 4]);
    }
    // Some pieces longer than the two words of marks looked at first.
    const std::size_t max = longText ? 1 + random() % (round % 4 == 2 ? 300 : 100) : 1 + random() % 8;
    const std::size_t buffers[] = {64, 65 + random() % 200, TextReader::kDefaultBufferBytes};
    // Every kind of text meets every kind of buffer.
    const std::size_t buffer = buffers[round / 3 % 3];
    testing::WriteFile(path, stored);
    TextReader reader(buffer);
    ASSERT_TRUE(reader.Open(path.string()));
    Pieces got;
    std::string_view piece;
    while (reader.ReadPiece(max, &piece)) got.emplace_back(std::string(piece), reader.Position());
    const Pieces expected = Model(stored, max);
    EXPECT_EQ(expected, got) << "max " << max << " buffer " << buffer << " bytes " << ::testing::PrintToString(stored);
    // Back to a position handed out before: the same pieces follow.
    if (!expected.empty()) {
      const std::size_t from = random() % expected.size();
      ASSERT_TRUE(reader.Seek(from == 0 ? 0 : expected[from - 1].second));
      Pieces again;
      while (reader.ReadPiece(max, &piece)) again.emplace_back(std::string(piece), reader.Position());
      EXPECT_EQ(Pieces(expected.begin() + static_cast<std::ptrdiff_t>(from), expected.end()), again)
          << "from piece " << from;
    }
  }
}

// ReadPieces hands out the model's pieces in order; the pieces it passes
// over are whole lines of other days, with no CR but before their LF, each
// ending before the position asked.
TEST(ReadPieces, PassesOverOnlyScreenedLinesAndHandsOutTheRest) {
  testing::ScopedTempDir dir;
  const std::filesystem::path path = "log";
  std::mt19937 random(4242);
  const char* const starts[] = {"15/03 ", "14/03 ", "16/03 ", "1", "1x/03 ", "x5/03 ", "", "05/03 "};
  const char* const ends[] = {"\r\n", "\r\n", "\r\n", "\n", "\r", "\r\r\n"};
  int skipped = 0;
  for (int round = 0; round < 300; ++round) {
    std::string stored;
    const int lines = static_cast<int>(random() % 400);
    for (int i = 0; i < lines; ++i) {
      std::string line = starts[random() % 8];
      // Some lines near the piece limit, some far beyond it, whose second
      // piece begins with a blank, a digit or a letter.
      const unsigned kind = random() % 16;
      line += std::string(kind == 0 ? random() % 200 : kind < 3 ? 78 + random() % 10 : random() % 60, 'a');
      if (line.size() > 90) {
        line[89] = " \t51a"[random() % 5];
        line[90] = "5 a10"[random() % 5];
      }
      stored += line;
      stored += ends[random() % 6];
    }
    testing::WriteFile(path, stored);
    const std::size_t buffers[] = {64, 65 + random() % 400, TextReader::kDefaultBufferBytes};
    const std::size_t buffer = buffers[round % 3];
    // Day 5 kept too now and then, which a piece " 5" is read as.
    const LineScreen screen{{round % 3 == 2 ? 5 : 15, round % 2 == 0 ? 15 : 16}};
    const Pieces expected = Model(stored, 89);
    TextReader reader(buffer);
    ASSERT_TRUE(reader.Open(path.string()));
    std::size_t at = 0;  // the expected piece the next one handed out must be
    std::int64_t before = 0;
    std::vector<bool> wasPassed(expected.size(), false);
    auto passedOver = [&](std::size_t i) {
      const std::string& piece = expected[i].first;
      // Every piece passed over is one the window filter would turn away by
      // the day it reads at columns 0 and 1, and its line's pieces before it
      // were passed over too.
      const int day = FieldNumber(piece, 0, 2);
      const bool otherDay = day != screen.keep[0] && day != screen.keep[1];
      const bool lineStart = i == 0 || expected[i - 1].first.back() == '\n';
      const bool passable = otherDay && (lineStart || wasPassed[i - 1]);
      // The whole line is passed over: its last piece too.
      const bool lineEnds = piece.back() == '\n' || i + 1 < expected.size();
      EXPECT_TRUE(passable && lineEnds && piece.find('\r') == std::string::npos && expected[i].second < before)
          << "passed over piece " << i << " " << ::testing::PrintToString(piece) << " buffer " << buffer;
      wasPassed[i] = true;
      ++skipped;
    };
    reader.ReadPieces(89, screen, [&](std::string_view piece, std::int64_t position) -> std::int64_t {
      while (at < expected.size() && expected[at].second != position) passedOver(at++);
      // A line is passed over whole or not at all.
      EXPECT_TRUE(at == 0 || !wasPassed[at - 1] || expected[at - 1].first.back() == '\n') << "piece " << at;
      EXPECT_LT(at, expected.size());
      if (at < expected.size()) {
        EXPECT_EQ(expected[at].first, std::string(piece)) << "piece " << at;
        ++at;
      }
      before = static_cast<std::int64_t>(random() % (stored.size() + 100));
      return random() % 4 == 0 ? 0 : before;
    });
    while (at < expected.size()) passedOver(at++);
    if (::testing::Test::HasFailure()) break;
  }
  // The screen did pass over lines.
  EXPECT_GT(skipped, 200);
}

TEST(ReadPiece, LineEndsAtThePieceLimit) {
  struct Case {
    std::string stored;
    Pieces pieces;
  } cases[] = {
      {std::string(88, 'x') + "\r\n", {{std::string(88, 'x') + "\n", 90}}},
      {std::string(89, 'x') + "\r\n", {{std::string(89, 'x'), 89}, {"\n", 91}}},
      {std::string(88, 'x') + "\n", {{std::string(88, 'x') + "\n", 89}}},
      {std::string(89, 'x') + "\n", {{std::string(89, 'x'), 89}, {"\n", 90}}},
      {std::string(87, 'x') + "\r\r\n", {{std::string(87, 'x') + "\r\n", 90}}},
  };
  testing::ScopedTempDir dir;
  const std::filesystem::path path = "log";
  for (const Case& c : cases) {
    testing::WriteFile(path, c.stored);
    TextReader reader;
    ASSERT_TRUE(reader.Open(path.string()));
    Pieces got;
    std::string_view piece;
    while (reader.ReadPiece(89, &piece)) got.emplace_back(std::string(piece), reader.Position());
    EXPECT_EQ(c.pieces, got) << c.stored.size();
  }
}

TEST(ReadPiece, LinesAcrossTheEndOfTheReadBuffer) {
  // The reader's buffer holds 1 MiB; its last byte falls on each spot of a
  // CR LF line and of a line with a stray CR in turn.
  constexpr std::size_t kBuffer = std::size_t{1} << 20;
  const std::string line = "15/03 10:00:01 RING\r\n";
  const std::string stray = "15/03 10:00:02 a\rb\r\n";
  testing::ScopedTempDir dir;
  const std::filesystem::path path = "log";
  for (const std::string& tail : {line, stray}) {
    for (std::size_t shift = 0; shift <= tail.size() + 1; ++shift) {
      std::string stored(kBuffer - shift, 'x');
      stored.back() = '\n';  // the filler ends as a line
      const std::size_t filler = stored.size();
      stored += tail + line;
      testing::WriteFile(path, stored);
      TextReader reader;
      ASSERT_TRUE(reader.Open(path.string()));
      std::string_view piece;
      while (reader.Position() < static_cast<std::int64_t>(filler)) ASSERT_TRUE(reader.ReadPiece(89, &piece));
      ASSERT_EQ(static_cast<std::int64_t>(filler), reader.Position());
      Pieces got;
      while (reader.ReadPiece(89, &piece))
        got.emplace_back(std::string(piece), reader.Position() - static_cast<std::int64_t>(filler));
      EXPECT_EQ(Model(tail + line, 89), got) << "shift " << shift;
    }
  }
}

}  // namespace
}  // namespace quorvane
