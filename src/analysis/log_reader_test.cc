#include "analysis/log_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "support/analysis_feed.h"
#include "support/report_bytes.h"
#include "support/time_window.h"

namespace quorvane {
namespace {

using testing::AnalysisFeed;
using testing::Crlf;
using testing::LogLine;

TEST(ReadLog, TheRestOfALongLineFollowsItsFirstPieceIntoTheCutOutFileAndNeverStandsAlone) {
  // 100 characters after the time: the line arrives in two pieces.
  const std::string longInside = LogLine("10:00:00", std::string(100, 'a'));
  // Outside the window, with a second piece that reads like a line of it.
  const std::string longOutside =
      LogLine("23:00:00", std::string(89 - 15, 'b') + "22/12 10:30:00 looks like a line of the window");
  const std::string shortInside = LogLine("10:45:00", "short");
  testing::Window window;
  window.startHour = 10;
  window.endHour = 11;
  AnalysisFeed feed;
  feed.OpenCut(CutMode::kCutAndAnalyse);
  feed.Feed(longInside + longOutside + shortInside, window);
  EXPECT_EQ(Crlf(longInside + shortInside), feed.CutBytes());
}

TEST(ReadLog, AWindowAcrossMidnightTakesTheLinesOfBothDates) {
  testing::Window window;  // 22.12 22:00 to 23.12 01:00
  window.startHour = 22;
  window.endHour = 1;
  window.endMinute = 0;
  const std::string firstDateEarly = LogLine("00:30:00", "early on the first date");
  const std::string before = LogLine("21:59:00", "before");
  const std::string late = LogLine("22:00:00", "late");
  const std::string early = LogLine("00:30:00", "early", "23/12");
  const std::string last = LogLine("01:00:59", "last minute", "23/12");
  const std::string after = LogLine("01:01:00", "after", "23/12");
  AnalysisFeed feed;
  feed.OpenCut(CutMode::kCutOnly);
  feed.Feed(firstDateEarly + before + late + early + last + after, window);
  EXPECT_EQ(Crlf(late + early + last), feed.CutBytes());
}

TEST(ReadLog, ProgressIsToldOnceTheAskedPositionIsReached) {
  // Lines of 19, 19 and 21 bytes: pieces end at 19, 38 and 59.
  const std::string log = LogLine("10:00:00", "one") + LogLine("10:00:01", "two") + LogLine("10:00:02", "three");
  struct Case {
    std::int64_t next;
    std::vector<std::int64_t> told;
  } cases[] = {{0, {19}}, {38, {38}}, {39, {59}}, {60, {}}};
  for (const Case& c : cases) {
    AnalysisFeed feed;
    testing::WriteFile(feed.dir() + "/progress.log", log);
    TextReader reader;
    ASSERT_TRUE(reader.Open(feed.dir() + "/progress.log"));
    const TimeWindow window = testing::MakeWindow(22, 12, 0, 0, 23, 59);
    std::vector<std::int64_t> told;
    ReadLog(reader, window, feed.analysis, nullptr, c.next, [&](std::int64_t position) {
      told.push_back(position);
      return position + 1000;
    });
    EXPECT_EQ(c.told, told) << c.next;
  }
}

// Once the table is full, the read passes over the rest of the lines in
// bulk; what a line still gives past the table (the cut-out file, the
// language check, the progress bar) must not be lost with them.
TEST(ReadLog, AFullTableKeepsTheCutOutTheLanguageCheckAndTheProgress) {
  std::string full;
  for (int i = 0; i <= kSessionRows; ++i) full += LogLine("10:00:00", "+ Incoming call: CONNECT 9600");
  // Enough lines for the bulk pass, long ones among them, and a Russian call.
  std::string rest;
  for (int i = 0; i < 40; ++i) {
    rest += LogLine("10:30:00", "short");
    rest += LogLine(i % 2 == 0 ? "10:30:01" : "23:30:01", std::string(120, 'x'));
    if (i == 30) rest += LogLine("10:31:00", Cp866("* Входящий звонок: CONNECT 33600").view());
  }
  testing::Window window;
  window.startHour = 10;
  window.endHour = 11;

  AnalysisFeed cut;
  cut.OpenCut(CutMode::kCutAndAnalyse);
  cut.Feed(full + rest, window);
  EXPECT_TRUE(cut.table().full);
  std::string inside;
  for (std::size_t at = 0; at < rest.size();) {
    const std::size_t lf = rest.find('\n', at);
    if (rest.compare(at + 6, 2, "10") == 0) inside += rest.substr(at, lf + 1 - at);
    at = lf + 1;
  }
  const std::string cutBytes = cut.CutBytes();
  ASSERT_EQ(Crlf(full), cutBytes.substr(0, Crlf(full).size()));
  EXPECT_EQ(Crlf(inside), cutBytes.substr(Crlf(full).size()));

  // A table full of process rows, and no line of the configured language:
  // the Russian call after it is still heard.
  AnalysisFeed heard;
  heard.SetProcess(1, "Event", "Event", false);
  std::string events;
  for (int i = 0; i <= kSessionRows; ++i) events += LogLine("10:00:00", "Event");
  LanguageCheck language;
  language.own = &EnglishPhrases();
  language.other = &RussianPhrases();
  heard.analysis.language = &language;
  heard.Feed(events + rest, window);
  EXPECT_TRUE(heard.table().full);
  EXPECT_TRUE(language.OtherLanguage());

  // The bar is told at the first piece end at or past each asked position,
  // as if every line were read piece by piece, also among lines with a lone
  // CR, a CR LF, no date, or a later piece that begins like a line.
  std::string odd;
  for (int i = 0; i < 30; ++i) {
    odd += LogLine("10:40:00", "a lone\rCR");
    odd += "22/12 10:40:01 CR LF\r\n";
    odd += " 22/12 10:40:02 no date\n";
    odd += LogLine("10:40:03",
                   std::string(89 - 15, 'y') + " 22/12 10:40:04 " + std::string(static_cast<std::size_t>(i) * 7, 'z'));
  }
  const std::string log = full + rest + odd;
  // The bar asks for the end of the seventh line after the last it was
  // told of, a piece end itself, or for 1000 bytes on.
  std::vector<std::int64_t> lineEnds;
  for (std::size_t at = log.find('\n'); at != std::string::npos; at = log.find('\n', at + 1))
    lineEnds.push_back(static_cast<std::int64_t>(at + 1));
  const auto nextAfter = [&](std::int64_t position, std::size_t told) {
    const auto later = std::upper_bound(lineEnds.begin(), lineEnds.end(), position);
    if (told % 2 == 0 || lineEnds.end() - later <= 7) return position + 1000;
    return later[7];
  };
  std::vector<std::int64_t> expected;
  {
    testing::WriteFile(heard.dir() + "/pieces.log", log);
    TextReader pieces;
    ASSERT_TRUE(pieces.Open(heard.dir() + "/pieces.log"));
    std::int64_t next = 0;
    pieces.ReadPieces(kLogPieceChars, LineScreen{{-1, -1}}, [&](std::string_view, std::int64_t position) {
      if (next <= position) {
        expected.push_back(position);
        next = nextAfter(position, expected.size());
      }
      return std::int64_t{0};
    });
  }
  ASSERT_GT(expected.size(), 40u);
  AnalysisFeed told;
  testing::WriteFile(told.dir() + "/progress.log", log);
  TextReader reader;
  ASSERT_TRUE(reader.Open(told.dir() + "/progress.log"));
  told.analysis.linePhrases = nullptr;
  std::vector<std::int64_t> positions;
  ReadLog(reader, testing::MakeWindow(22, 12, 10, 0, 11, 59), told.analysis, nullptr, 0, [&](std::int64_t position) {
    positions.push_back(position);
    return nextAfter(position, positions.size());
  });
  EXPECT_TRUE(told.table().full);
  EXPECT_EQ(expected, positions);
}

TEST(CloseOpenSession, TheLastOpenSessionEndsAtTheWindowEnd) {
  TimeWindow window;
  window.endHour = 8;
  window.endMinute = 0;
  SessionTable table;
  CloseOpenSession(table, window);
  EXPECT_FALSE(table.HasRows());

  table.OpenRow(SessionKind::kIncoming, "15/03 07:10:00   Incoming call");
  table.OpenRow(SessionKind::kOutgoing, "15/03 07:50:00   Outgoing call");
  CloseOpenSession(table, window);
  EXPECT_EQ("08:00:59", table.rows[1].endTime.view());
  EXPECT_TRUE(table.rows[0].endTime.empty()) << "only the last row";

  // Five characters count as an end time already.
  table.rows[1].endTime.Assign("07:55");
  CloseOpenSession(table, window);
  EXPECT_EQ("07:55", table.rows[1].endTime.view());

  window.endHour = 23;
  window.endMinute = 59;
  table.rows[1].endTime.Assign("07:5");
  CloseOpenSession(table, window);
  EXPECT_EQ("23:59:59", table.rows[1].endTime.view());
}

}  // namespace
}  // namespace quorvane
