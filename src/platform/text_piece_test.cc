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
  for (int round = 0; round < 400; ++round) {
    std::string stored;
    const int length = static_cast<int>(random() % 40);
    for (int i = 0; i < length; ++i) stored.push_back(alphabet[random() % 4]);
    const std::size_t max = 1 + random() % 8;
    testing::WriteFile(path, stored);
    TextReader reader;
    ASSERT_TRUE(reader.Open(path.string()));
    Pieces got;
    std::string_view piece;
    while (reader.ReadPiece(max, &piece)) got.emplace_back(std::string(piece), reader.Position());
    EXPECT_EQ(Model(stored, max), got) << "max " << max << " bytes " << ::testing::PrintToString(stored);
  }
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
