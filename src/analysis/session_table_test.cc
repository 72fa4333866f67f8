/*
 * Checks how the table opens, closes and gives back rows, and how a log line's time is cut out and
 * turned into seconds. The table tests take their times from sample log lines, so LineTime runs
 * inside them too. TimeSeconds is compared with the plain sum of three FieldReal calls, on fixed
 * and on generated times.
 */
#include "analysis/session_table.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/text_fields.h"

namespace quorvane {
namespace {

TEST(SessionTable, OpensRowsWithTheLineTimeAndRefusesThe861st) {
  auto table = std::make_unique<SessionTable>();
  EXPECT_EQ(nullptr, table->CurrentRecord());
  for (int i = 0; i < kSessionRows; ++i)
    ASSERT_NE(nullptr, table->OpenRow(SessionKind::kIncoming, "22/12 10:15:30 x\n"));
  EXPECT_FALSE(table->full);
  // With currentRow at 859, currentRow + 1 equals the capacity of 860, so OpenRow returns before
  // it touches a row. The last row keeps 10:15:30 and its incoming kind.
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
  // Row 0 is current again after the give-back, so this end time lands there.
  table->SetEndTime("22/12 10:02:00 next");
  EXPECT_EQ("10:02:00", table->rows[0].endTime.view());
  // GiveBackCurrentRow cleared just the address of rows[1]; its old start time stays until OpenRow
  // resets the whole record.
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
  // Five characters hold no time, so LineTime gives an empty view, and assigning that wipes the
  // 10:02:00 set before.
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

// Plain times are summed without the general field rules: every time, plain
// or not, must come out as the very double those rules give.
TEST(TimeSeconds, GivesWhatTheFieldRulesGive) {
  const auto byFields = [](std::string_view time) {
    return FieldReal(time, 0, 2) * 3600 + FieldReal(time, 3, 2) * 60 + FieldReal(time, 6, 2);
  };
  std::vector<std::string> times = {"",         "00:00:00", "23:59:59", "99:99:99", "1:02:03",  "12:34:5",
                                    "12:3a:56", "12.34.56", "12:34:56", "-1:00:00", " 1:00:00", "12345678"};
  // The explicit length keeps the zero bytes, at which a plain C string would end.
  times.emplace_back("12:\0:56\0", 8);
  std::mt19937 random(22);
  const std::string bytes = std::string("0123456789:::: .-e", 18) + '\0';
  for (int k = 0; k < 20000; ++k) {
    std::string time = "12:34:56";
    const int changes = static_cast<int>(random() % 3);
    for (int c = 0; c < changes; ++c) time[random() % 8] = bytes[random() % bytes.size()];
    // Cutting comes after the changes, which index up to character 7 and need all eight.
    if (k % 7 == 0) time.resize(random() % 9);
    times.push_back(time);
  }
  for (const std::string& time : times) {
    const double expected = byFields(time);
    const double got = TimeSeconds(time);
    // Comparing the bits also tells -0.0 from 0.0, which == would not.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(expected), std::bit_cast<std::uint64_t>(got)) << time;
  }
}

}  // namespace
}  // namespace quorvane
