/*
 * Runs ComputeSessionTiming on small hand-made tables and checks durations, kinds, end times and
 * crash marks. MakeTable turns short row literals into a table, and the case lists pair such rows
 * with the expected outcome. Durations are tested with the crash period off, crash marks with a
 * period of 120 seconds.
 */
#include "analysis/timing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/session_rows.h"

namespace quorvane {
namespace {

// One table row in short form; kind is the character of a SessionKind, and an empty end stands for
// a session whose end was not seen.
struct Row {
  char kind;
  const char* start;
  const char* end;
  const char* address;
};

std::unique_ptr<SessionTable> MakeTable(const std::vector<Row>& rows) {
  auto table = std::make_unique<SessionTable>();
  for (const Row& r : rows) testing::AddRow(*table, {r.kind, r.start, r.end, r.address});
  return table;
}

TEST(ComputeSessionTiming, DurationsAcrossMidnightAndRowsWithoutEnd) {
  struct Case {
    const char* name;
    Row row;
    bool crossesMidnight;
    float duration;
    char kind;
    const char* end;
  };
  // Without a crossing, 23:58:00 to 00:03:00 stays 180 - 86280 = -86100. An end of three
  // characters is replaced by the start, while one of four is kept. A start of four characters is
  // too short for that repair, so its empty end counts as 0 and gives -36000.
  const std::vector<Case> cases = {
      {"plain", {'i', "10:00:00", "10:05:30", "1:1/1"}, false, 330, 'i', "10:05:30"},
      {"over midnight", {'o', "23:58:00", "00:03:00", "1:1/1"}, true, 300, 'o', "00:03:00"},
      {"same times, no crossing", {'o', "23:58:00", "00:03:00", "1:1/1"}, false, -86100, 'o', "00:03:00"},
      {"crossing window, same day", {'i', "23:10:00", "23:20:00", "1:1/1"}, true, 600, 'i', "23:20:00"},
      {"no end", {'p', "10:00:00", "", "Event"}, false, 0, '?', "10:00:00"},
      {"short end", {'T', "10:00:00", "10:", "x"}, false, 0, '?', "10:00:00"},
      {"end of four characters is kept", {'i', "10:00:00", "10:0", "x"}, false, 0, 'i', "10:0"},
      {"start of four characters keeps its row", {'i', "10:0", "", "x"}, false, -36000, 'i', ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The second row shows that the pass goes on beyond row 0, and that without a crash period its
    // mark stays zero.
    auto table = MakeTable({c.row, {'i', "11:00:00", "11:00:10", ""}});
    ComputeSessionTiming(*table, 0, c.crossesMidnight, false);
    EXPECT_EQ(c.duration, table->rows[0].duration);
    EXPECT_EQ(c.kind, KindChar(table->rows[0].sessionType));
    EXPECT_EQ(c.end, table->rows[0].endTime.view());
    EXPECT_EQ(' ', table->rows[0].crashMark);
    EXPECT_EQ(0, table->rows[1].crashMark);  // no crash period: left empty
    EXPECT_EQ(10.0f, table->rows[1].duration);
  }
}

TEST(ComputeSessionTiming, EmptyTableGetsOneEmptyRow) {
  SessionTable table;
  // The call raises currentRow from -1 to 0, so the default row counts as a row afterwards, with
  // both times empty and a duration of 0.
  ComputeSessionTiming(table, 120, false, false);
  EXPECT_EQ(0, table.currentRow);
  EXPECT_EQ(0.0f, table.rows[0].duration);
  EXPECT_EQ(SessionKind::kNone, table.rows[0].sessionType);
  EXPECT_EQ(' ', table.rows[0].crashMark);
}

TEST(ComputeSessionTiming, CrashPollsInBothModes) {
  struct Case {
    const char* name;
    std::vector<Row> rows;
    // The expected marks for crashCheckAll false (mode0) and true (mode1), one character per row.
    std::string mode0, mode1;  // crash marks of rows 0..n
  };
  // The gap runs from the previous row's end to this row's start: 10:00:00 to 10:02:00 is 120 and
  // still counts, 10:02:01 is 121 and does not. Over midnight, 23:59:30 to 00:00:30 becomes 86430
  // - 86370 = 60, although the window is not flagged as crossing. The row without an end is closed
  // at 10:00:00 as '?', so the call a minute later is marked in mode 1 alone.
  const std::vector<Case> cases = {
      {"gap of exactly 120",
       {{'i', "09:58:00", "10:00:00", "1:1/1"}, {'i', "10:02:00", "10:03:00", "1:1/1"}},
       " !",
       " !"},
      {"gap of 121",
       // clang-format off
       {{'i', "09:58:00", "10:00:00", "1:1/1"}, {'i', "10:02:01", "10:03:00", "1:1/1"}}, "  ", "  "},
      // clang-format on
      {"outgoing second",
       // clang-format off
       {{'i', "09:58:00", "10:00:00", "1:1/1"}, {'o', "10:02:00", "10:03:00", "1:1/1"}}, "  ", " !"},
      // clang-format on
      {"other address",
       // clang-format off
       {{'i', "09:58:00", "10:00:00", "1:1/1"}, {'i', "10:01:00", "10:03:00", "1:1/2"}}, "  ", "  "},
      // clang-format on
      {"only the row before counts",
       {{'i', "09:58:00", "10:00:00", "1:1/1"},
        {'i', "10:00:10", "10:00:20", "1:1/2"},
        {'i', "10:00:30", "10:01:00", "1:1/1"}},
       // clang-format off
       "   ", "   "},
      // clang-format on
      {"over midnight", {{'i', "23:58:00", "23:59:30", "1:1/1"}, {'i', "00:00:30", "00:01:00", "1:1/1"}}, " !", " !"},
      {"negative gap", {{'i', "10:00:00", "10:05:00", "1:1/1"}, {'i', "10:04:00", "10:06:00", "1:1/1"}}, " !", " !"},
      {"empty addresses are equal", {{'i', "10:00:00", "10:05:00", ""}, {'i', "10:06:00", "10:07:00", ""}}, " !", " !"},
      {"a row without end is of kind ?",
       {{'i', "10:00:00", "", "1:1/1"}, {'i', "10:01:00", "10:02:00", "1:1/1"}, {'i', "10:03:00", "10:04:00", "1:1/1"}},
       "  !",
       " !!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool all : {false, true}) {
      // A fresh table for each mode, since the call changes kinds, end times and marks in place.
      auto table = MakeTable(c.rows);
      ComputeSessionTiming(*table, 120, false, all);
      std::string marks;
      for (int i = 0; i <= table->currentRow; ++i) marks += table->rows[static_cast<std::size_t>(i)].crashMark;
      EXPECT_EQ(all ? c.mode1 : c.mode0, marks) << (all ? "mode 1" : "mode 0");
    }
  }
}

}  // namespace
}  // namespace quorvane
