#include "reports/page/day_page.h"

#include <gtest/gtest.h>

#include "support/session_rows.h"
#include "support/time_window.h"

namespace quorvane {
namespace {

using testing::MakeRow;
using testing::MakeWindow;

TEST(DayPage, TheWindowsStartAndLength) {
  const struct {
    TimeWindow window;
    double start;
    double seconds;
  } cases[] = {
      {MakeWindow(15, 3, 0, 0, 23, 59), 0, 86400},
      {MakeWindow(15, 3, 8, 30, 9, 15), 8 * 3600 + 1800, 46 * 60},
      {MakeWindow(15, 3, 23, 0, 8, 0), 23 * 3600, 9 * 3600 + 60},  // over midnight, both ends to the minute
      {MakeWindow(15, 3, 10, 30, 10, 0), 10 * 3600 + 1800, 60},    // ends before it starts: one minute
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(c.start, WindowStartSeconds(c.window)) << c.window.startHour;
    EXPECT_DOUBLE_EQ(c.seconds, WindowSeconds(c.window)) << c.window.startHour;
  }
}

TEST(DayPage, ARowsSpanInTheWindow) {
  const TimeWindow night = MakeWindow(15, 3, 23, 0, 8, 0);
  const TimeWindow day = MakeWindow(15, 3, 0, 0, 23, 59);
  const struct {
    TimeWindow window;
    testing::TestRow row;
    double start;
    double end;
  } cases[] = {
      {day, {'i', "01:10:05", "01:11:05", "2:5020/52", 0, 0, 0, "", ' ', 60}, 4205, 4265},
      {night, {'i', "23:10:00", "23:11:00", "2:5020/52", 0, 0, 0, "", ' ', 60}, 600, 660},
      // Over midnight: it runs on from the first date into the second.
      {night, {'o', "23:58:00", "00:03:00", "2:5020/1", 0, 0, 0, "", ' ', 300}, 3480, 3780},
      // After midnight: the second date.
      {night, {'i', "01:00:00", "01:01:00", "2:5020/3", 0, 0, 0, "", ' ', 60}, 7200, 7260},
      // Never ended, or a negative length: it lasts nothing.
      {day, {'?', "10:00:00", "10:00:00", "2:5020/1", 0, 0, 0, "", ' ', 0}, 36000, 36000},
      {day, {'i', "23:58:00", "00:03:00", "2:5020/1", 0, 0, 0, "", ' ', -86100}, 86280, 86280},
  };
  for (const auto& c : cases) {
    const WindowSpan span = SpanInWindow(MakeRow(c.row), c.window);
    EXPECT_DOUBLE_EQ(c.start, span.start) << c.row.start;
    EXPECT_DOUBLE_EQ(c.end, span.end) << c.row.start;
  }
}

TEST(DayPage, EveryRowHasItsKindOfBar) {
  const struct {
    testing::TestRow row;
    PageKind kind;
  } cases[] = {
      {{'i', "01:00:00", "01:01:00", "2:5020/52"}, PageKind::kIncoming},
      {{'o', "01:00:00", "01:01:00", "2:5020/52"}, PageKind::kOutgoing},
      {{'i', "01:00:00", "01:01:00", "Handshake failure"}, PageKind::kHandshake},
      {{'o', "01:00:00", "01:01:00", "Handshake failure"}, PageKind::kHandshake},
      // A human caller, found in the BBS log or not.
      {{'i', "01:00:00", "01:01:00", "Terminal Call"}, PageKind::kHumanCaller},
      {{'B', "01:00:00", "01:01:00", "Ivan Petrov"}, PageKind::kHumanCaller},
      {{'T', "01:00:00", "01:01:00", "Terminal Emulator"}, PageKind::kTerminal},
      {{'p', "01:00:00", "01:01:00", "Fax"}, PageKind::kProcess},
      {{'?', "01:00:00", "01:00:00", "Handshake failure"}, PageKind::kUnended},
      {{'\0', "", "", ""}, PageKind::kNone},  // the one row of an empty window
  };
  for (const auto& c : cases)
    EXPECT_EQ(static_cast<int>(c.kind), static_cast<int>(PageKindOf(MakeRow(c.row)))) << c.row.address;
}

}  // namespace
}  // namespace quorvane
