#include "analysis/session_table.h"

#include <gtest/gtest.h>

#include <memory>

namespace quorvane {
namespace {

TEST(SessionTable, OpensRowsWithTheLineTimeAndRefusesThe861st) {
  auto table = std::make_unique<SessionTable>();
  EXPECT_EQ(nullptr, table->CurrentRecord());
  for (int i = 0; i < kSessionRows; ++i)
    ASSERT_NE(nullptr, table->OpenRow(SessionKind::kIncoming, "22/12 10:15:30 x\n"));
  EXPECT_FALSE(table->full);
  EXPECT_EQ(nullptr, table->OpenRow(SessionKind::kOutgoing, "22/12 10:15:31 x\n"));
  EXPECT_TRUE(table->full);
  EXPECT_EQ(kSessionRows - 1, table->currentRow);
  EXPECT_EQ("10:15:30", table->CurrentRecord()->startTime.view());
  EXPECT_EQ(SessionKind::kIncoming, table->CurrentRecord()->sessionType);
}

TEST(SessionTable, GivenBackRowLeavesNothingForTheNextOne) {
  auto table = std::make_unique<SessionTable>();
  table->OpenRow(SessionKind::kProcess, "22/12 10:00:00 Event");
  table->CurrentRecord()->address.Assign("Event");
  table->OpenRow(SessionKind::kProcess, "22/12 10:01:00 Event");
  table->CurrentRecord()->address.Assign("Event");
  table->GiveBackCurrentRow();
  EXPECT_EQ(0, table->currentRow);
  table->SetEndTime("22/12 10:02:00 next");
  EXPECT_EQ("10:02:00", table->rows[0].endTime.view());
  SessionRecord* row = table->OpenRow(SessionKind::kIncoming, "22/12 10:03:00 call");
  ASSERT_EQ(&table->rows[1], row);
  EXPECT_EQ("10:03:00", row->startTime.view());
  EXPECT_TRUE(row->address.empty());
  EXPECT_TRUE(row->endTime.empty());
}

// A line of six characters or fewer has no time: an own-phrase row that it
// ends keeps an empty end time (the end-of-run fix-up fills it).
TEST(SessionTable, ShortLineSetsAnEmptyEndTime) {
  auto table = std::make_unique<SessionTable>();
  table->OpenRow(SessionKind::kProcess, "22/12 10:00:00 Event");
  table->SetEndTime("22/12 10:02:00 next");
  table->SetEndTime("22/12");
  EXPECT_TRUE(table->rows[0].endTime.empty());
}

TEST(LineTime, ColumnsSixToThirteenWithoutTheLineEnd) {
  EXPECT_EQ("10:15:30", LineTime("22/12 10:15:30 message\n"));
  EXPECT_EQ("10:15", LineTime("22/12 10:15\n"));
  // clang-format off
  EXPECT_EQ("10:1", LineTime(std::string_view("22/12 10:1\0" "5:30", 15)));
  // clang-format on
  EXPECT_EQ("", LineTime("22/12 "));
}

}  // namespace
}  // namespace quorvane
