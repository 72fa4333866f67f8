#include "analysis/log_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
