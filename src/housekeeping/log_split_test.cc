#include "housekeeping/log_split.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "base/ascii.h"
#include "base/text_fields.h"
#include "housekeeping/cutoff_date.h"
#include "platform/isa.h"
#include "support/temp_dir.h"

namespace quorvane {
namespace {

TEST(CutOffFileName, FirstDateCutOffDateAndYearAndNeverAPathOutside) {
  EXPECT_EQ("01121412.99", CutOffFileName("01/12", {1999, 12, 14}, "99"));
  EXPECT_EQ("20120701.27", CutOffFileName("20/12", {2027, 1, 7}, "27"));
  EXPECT_EQ("____1412.26", CutOffFileName("../..", {2026, 12, 14}, "26"));
  EXPECT_EQ("1___1412.26", CutOffFileName("1\n", {2026, 12, 14}, "26"));
}

constexpr Date kCutOff{2026, 12, 14};
constexpr Date kToday{2026, 12, 21};

// Where the old part ends, found the plain way: piece by piece through the
// text reader, judging the first piece of every line after the first
// longer one. -1 when no line ends it.
std::int64_t OldPartEndByPieces(const std::string& path) {
  TextReader log;
  EXPECT_TRUE(log.Open(path));
  std::string_view piece;
  while (log.ReadPiece(kPackPieceChars, &piece) && UpToZero(piece).size() <= 2) {
  }
  bool lineStart = !piece.empty() && piece.back() == '\n';
  for (;;) {
    const std::int64_t at = log.Position();
    if (!log.ReadPiece(kPackPieceChars, &piece)) return -1;
    const std::string_view text = UpToZero(piece);
    if (lineStart && text.size() > 5 && text[2] == '/' && text[5] == ' ' &&
        EndsOldPart(FieldNumber(text, 0, 2), FieldNumber(text, 3, 2), kCutOff, kToday)) {
      return at;
    }
    lineStart = piece.back() == '\n';
  }
}

constexpr Isa kPaths[] = {Isa::kAvx512, Isa::kAvx2, Isa::kSse2, Isa::kPlain};

struct Split {
  bool done = false;
  std::int64_t oldEnd = 0;
  std::int64_t readEnd = 0;
  std::string oldPart;
  std::string newLog;
};

// Splits the log at `path` in the current directory on the vector path
// `isa`, and takes the two files away again.
Split SplitWith(const std::string& path, Date cutOff, Date today, Isa isa) {
  TextReader reader;
  RawFile bytes;
  EXPECT_TRUE(reader.Open(path) && bytes.Open(path, RawFile::Mode::kRead));
  LogSplit split;
  RawFile newLog;
  Split result;
  result.done =
      SplitLog(reader, bytes, cutOff, today, ".", "26", "newlog.tmp", newLog, &split, isa) == SplitResult::kSplit;
  if (!result.done) return result;
  newLog.Close();
  result.oldEnd = split.oldEnd;
  result.readEnd = split.readEnd;
  result.oldPart = testing::ReadFile(split.cutOffPath);
  result.newLog = testing::ReadFile(split.newLogPath);
  std::filesystem::remove(split.cutOffPath);
  std::filesystem::remove(split.newLogPath);
  return result;
}

// A random line of a damaged old log: dated, undated (also one that
// begins like a recent date), short, with zero bytes or a lone CR,
// sometimes long, with either line end.
std::string RandomLine(std::mt19937& random) {
  std::string line;
  switch (random() % 9) {
    case 0:
      line = "  + undated";
      break;
    case 7:
      line = "15/12_not a date, though it begins like one";
      break;
    case 1:
      line = std::string(random() % 3, 'x');
      break;
    case 2:
      line = "1" + std::string(1, '\0') + "/12 10:00:00 zero";
      break;
    case 3:
      line = "13/12 10:00:00 lone\rCR";
      break;
    case 4:
      line = "12/12 10:00:00 " + std::string(90 + random() % 200, 'y');
      break;
    default:
      line = std::to_string(10 + random() % 5) + "/12 10:00:00 old";
  }
  return line + (random() % 2 ? "\r\n" : "\n");
}

// Logs whose recent line begins a few bytes before, at or after the edges
// of the split's 1 MiB blocks, or after a line longer than a block.
TEST(SplitLog, CopiesBlockWiseExactlyWhereThePiecesSayTheOldPartEnds) {
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  const struct {
    std::size_t recentAt;
    bool hugeLine;
  } cases[] = {{kMiB - 7, false}, {kMiB - 5, false},     {kMiB - 3, false},    {kMiB - 1, false}, {kMiB, false},
               {kMiB + 2, false}, {2 * kMiB - 4, false}, {3 * kMiB - 6, true}, {kMiB / 2, true}};
  std::mt19937 random(14);
  for (const auto& c : cases) {
    testing::ScopedTempDir dir;
    std::string log = "12/12 10:00:01 first\r\n";
    if (c.hugeLine) log += "11/12 " + std::string(kMiB + 1000, 'h') + "\r\n";
    while (log.size() + 200 < c.recentAt) log += RandomLine(random);
    // An undated filler line brings the next line start to the spot.
    if (log.size() + 3 <= c.recentAt) log += std::string(c.recentAt - log.size() - 1, 'f') + "\n";
    const std::size_t recent = log.size();
    log += "15/12 00:00:01 recent\r\n";
    for (int i = 0; i < 50; ++i) log += RandomLine(random);
    testing::WriteFile("t-mail.log", log);
    const std::int64_t expectedEnd = OldPartEndByPieces("t-mail.log");
    ASSERT_EQ(static_cast<std::int64_t>(recent), expectedEnd) << "the fixture itself, at " << c.recentAt;

    for (const Isa path : kPaths) {
      if (!HasIsa(path)) continue;
      const Split split = SplitWith("t-mail.log", kCutOff, kToday, path);
      ASSERT_TRUE(split.done) << c.recentAt;
      EXPECT_EQ(expectedEnd, split.oldEnd) << c.recentAt << " path " << static_cast<int>(path);
      EXPECT_EQ(static_cast<std::int64_t>(log.size()), split.readEnd) << c.recentAt;
      EXPECT_TRUE(log.substr(0, recent) == split.oldPart) << c.recentAt;
      EXPECT_TRUE(log.substr(recent) == split.newLog) << c.recentAt;
    }
  }
}

// The suite's logs, cut at every date they hold: every vector path splits
// where the plain one does.
TEST(SplitLog, EveryPathSplitsTheSuitesLogsWhereThePlainOneDoes) {
  int splits = 0;
  for (const char* name :
       {"tests/data/analysis/day.log", "tests/data/bbs/t-mail.log", "tests/data/bbs/t-mail-midnight.log",
        "tests/data/config/russian.log", "tests/data/reports/day.log"}) {
    const std::string log = testing::ReadFile(testing::SourcePath(name));
    testing::ScopedTempDir dir;
    testing::WriteFile("t-mail.log", log);
    // Cut-off dates from the log's own days, seven days before a today.
    std::set<std::pair<int, int>> days;
    for (std::size_t at = 0; at + 5 < log.size(); at = log.find('\n', at) + 1) {
      if (log[at + 2] == '/' && IsDigit(log[at]) && IsDigit(log[at + 4]))
        days.insert({FieldNumber(log, static_cast<long>(at) + 3, 2), FieldNumber(log, static_cast<long>(at), 2)});
      if (log.find('\n', at) == std::string::npos) break;
    }
    for (const auto& [month, day] : days) {
      if (month < 1 || month > 12 || day < 1 || day > 28) continue;
      for (const int back : {0, 1}) {
        const Date cutOff{2026, month, day - back > 0 ? day - back : day};
        const Date today{2026, month, 28};
        const Split plain = SplitWith("t-mail.log", cutOff, today, Isa::kPlain);
        if (plain.done) ++splits;
        for (const Isa path : kPaths) {
          if (!HasIsa(path)) continue;
          const Split other = SplitWith("t-mail.log", cutOff, today, path);
          SCOPED_TRACE(std::string(name) + " path " + std::to_string(static_cast<int>(path)));
          ASSERT_EQ(plain.done, other.done);
          EXPECT_EQ(plain.oldEnd, other.oldEnd);
          EXPECT_EQ(plain.readEnd, other.readEnd);
          EXPECT_TRUE(plain.oldPart == other.oldPart && plain.newLog == other.newLog);
        }
      }
    }
  }
  EXPECT_GT(splits, 5) << "the logs were hardly split";
}

}  // namespace
}  // namespace quorvane
