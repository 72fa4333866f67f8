#include "reports/histogram.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "support/report_bytes.h"
#include "support/session_rows.h"

namespace quorvane {
namespace {

// The slots that hold a value other than 0.
std::map<int, int> Filled(const HourHistogram& h) {
  std::map<int, int> out;
  for (int k = 0; k < kHistogramSlots; ++k)
    if (h.slots[static_cast<std::size_t>(k)] != 0) out[k] = h.slots[static_cast<std::size_t>(k)];
  return out;
}

TEST(FillHourHistogram, WalksTheSlots) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> rows;
    std::map<int, int> slots;
  };
  const Case cases[] = {
      {"inside one slot", {{"10:05:00", "10:20:00"}}, {{20, 900}}},
      {"start on a border belongs to the slot ending there", {{"10:00:00", "10:45:00"}}, {{20, 1800}, {21, 900}}},
      {"slots passed over are full", {{"09:50:00", "11:10:00"}}, {{19, 600}, {20, 1800}, {21, 1800}, {22, 600}}},
      {"rows behind a long one are judged against the slot it reached",
       {{"10:00:00", "11:00:00"}, {"10:10:00", "10:20:00"}, {"10:40:00", "10:50:00"}},
       {{20, 1800}, {21, 2400}}},
      {"an end beyond 24:00:00 stops at midnight", {{"23:45:00", "25:10:00"}}, {{47, 900}}},
      {"over midnight: both parts", {{"23:50:00", "00:20:00"}}, {{47, 600}, {0, 1200}}},
      {"over midnight: a slot already filled keeps its value",
       {{"00:40:00", "00:50:00"}, {"23:50:00", "01:10:00"}},
       {{0, 1800}, {1, 600}, {2, 600}, {47, 600}}},
      {"a row closed at its start adds nothing", {{"12:00:00", "12:00:00"}}, {}},
      {"hours beyond the day are never taken", {{"27:00:00", "27:30:00"}, {"27:00:00", "02:00:00"}}, {}},
      {"a damaged time that reads as a huge number lies beyond the day",
       {{"23:45:00", "1e9:00:0"}, {"23:45:00", "1e9:00:0"}, {"1e9:00:0", "10:00:00"}},
       {{47, 1800}}},
  };
  auto table = std::make_unique<SessionTable>();
  for (const Case& c : cases) {
    *table = SessionTable{};
    for (const auto& [start, end] : c.rows) {
      SessionRecord& r = table->rows[static_cast<std::size_t>(++table->currentRow)];
      r.startTime.Assign(start);
      r.endTime.Assign(end);
    }
    HourHistogram h;
    FillHourHistogram(*table, h);
    EXPECT_EQ(c.slots, Filled(h)) << c.what;
  }
}

TEST(DrawHourHistogram, DrawsBarsFromEighteenSecondsOn) {
  testing::ScopedTempDir dir;
  HourHistogram h;
  h.slots[0] = 17;
  h.slots[1] = 18;
  h.slots[10] = 1746;
  h.slots[11] = 1745;
  h.slots[20] = 900;
  h.slots[47] = 1800;
  HourHistogram empty;
  for (const auto& [histogram, golden] : {std::pair{&h, "histogram.txt"}, std::pair{&empty, "histogram_empty.txt"}}) {
    TextWriter file;
    ASSERT_TRUE(file.Open("chart.mlx", TextWriter::Mode::kWrite));
    DrawHourHistogram(*histogram, file);
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(testing::GoldenReport(golden), testing::ReadFile("chart.mlx")) << golden;
  }
}

}  // namespace
}  // namespace quorvane
