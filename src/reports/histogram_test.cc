/*
 * Checks how the half-hour slots are filled and how they are drawn. Hand-worked cases cover
 * borders, long rows, midnight and damaged times; then 300 days of random rows go through both
 * FillHourHistogram and WalkEverySlot, a plain reference walk, and the two must agree slot for
 * slot. The last test compares the drawn charts with golden files. A change to the filling rules
 * therefore has to be made in the reference walk and the case table too.
 */
#include "reports/histogram.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "reports/report_text.h"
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
  // Slot k covers k * 1800 to (k + 1) * 1800 seconds, so 10:05 to 10:20 puts 900 into slot 20
  // (36000 to 37800). A slot that a case does not list must be 0, because Filled leaves zeros out
  // of its map and a stray value would show up as an extra key.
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
      // currentRow is the index of the last filled row, so it moves on before the row is written.
      SessionRecord& r = table->rows[static_cast<std::size_t>(++table->currentRow)];
      r.startTime.Assign(start);
      r.endTime.Assign(end);
    }
    HourHistogram h;
    FillHourHistogram(*table, h);
    EXPECT_EQ(c.slots, Filled(h)) << c.what;
  }
}

// The walk as first written, every slot against every row, for the tables
// of random times below.
HourHistogram WalkEverySlot(const SessionTable& table) {
  struct Span {
    int start, end;
  };
  const auto seconds = [](const FixedText<kTimeChars>& time) {
    // The value is capped while it is still a double, because casting one too large for int is
    // undefined behaviour. INT_MAX lies past 86400, so such a start matches no slot and such an
    // end is cut to midnight.
    const double value = TimeSeconds(time.view());
    return value >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(value);
  };
  std::vector<Span> spans, afterMidnight;
  for (int i = 0; i <= LastRow(table); ++i) {
    const SessionRecord& row = table.rows[static_cast<std::size_t>(i)];
    const int start = seconds(row.startTime);
    const int end = seconds(row.endTime);
    // An end before the start means the session ran over midnight: 23:50 to 00:20 becomes 85800 to
    // 86400 here and 0 to 1200 in the second list.
    if (end < start && start <= 86400) {
      spans.push_back({start, 86400});
      afterMidnight.push_back({0, end});
    } else {
      spans.push_back({start, end > 86400 ? 86400 : end});
    }
  }
  HourHistogram h;
  for (const std::vector<Span>* list : {&spans, &afterMidnight}) {
    int s = 0;
    for (int b = 1800; b <= 86400; ++s, b += 1800) {
      for (const Span& span : *list) {
        // Both borders count as inside, so a start at 10:00 (36000) is first met by slot 19, whose
        // b is 36000, and adds 0 there.
        if (span.start > b || span.start < b - 1800) continue;
        auto& slots = h.slots;
        if (span.end <= b) {
          slots[static_cast<std::size_t>(s)] += span.end - span.start;
          continue;
        }
        slots[static_cast<std::size_t>(s)] += b - span.start;
        // For 10:00 to 10:45, s moves from 19 to 21 and b to 39600: slot 21 gets 38700 - 37800 =
        // 900, and slot 20 in between becomes 1800 because it was still 0. The rows that follow
        // are judged against the new s and b. Ends are at most 86400, so s stops at 47.
        const int first = s + 1;
        while (span.end > b) ++s, b += 1800;
        slots[static_cast<std::size_t>(s)] += span.end - (b - 1800);
        for (int k = first; k < s; ++k)
          if (slots[static_cast<std::size_t>(k)] == 0) slots[static_cast<std::size_t>(k)] = 1800;
      }
    }
  }
  return h;
}

// The walk visits only the rows that start in each slot: on full days of
// random sessions, many on the borders, over midnight and beyond the day,
// it must fill every slot as the walk over every row does.
TEST(FillHourHistogram, FillsAsTheWalkOverEveryRow) {
  // The fixed seed gives the same days on each run, so a failing day number can be reproduced.
  std::mt19937 random(22);
  auto table = std::make_unique<SessionTable>();
  const auto time = [&](int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return std::string(text);
  };
  for (int day = 0; day < 300; ++day) {
    *table = SessionTable{};
    const int rows = 1 + static_cast<int>(random() % kSessionRows);
    int at = static_cast<int>(random() % 3600);
    for (int i = 0; i < rows; ++i) {
      SessionRecord& r = table->rows[static_cast<std::size_t>(++table->currentRow)];
      // Mostly in order, some on a border, some back in time or far on.
      if (random() % 8 == 0) at = static_cast<int>(random() % 48) * 1800;
      if (random() % 20 == 0) at = static_cast<int>(random() % 90000);
      const int length = random() % 10 == 0 ? static_cast<int>(random() % 20000) : static_cast<int>(random() % 600);
      r.startTime.Assign(time(at % 100000));
      // Even days wrap the end at 24:00:00, which makes sessions over midnight; odd days let it
      // run up to 27:46:38, past the end of the day.
      r.endTime.Assign(time((at + length) % (day % 2 == 0 ? 86400 : 99999)));
      at += static_cast<int>(random() % 200);
    }
    HourHistogram h;
    FillHourHistogram(*table, h);
    EXPECT_EQ(WalkEverySlot(*table).slots, h.slots) << "day " << day;
  }
}

TEST(DrawHourHistogram, DrawsBarsFromEighteenSecondsOn) {
  testing::ScopedTempDir dir;
  HourHistogram h;
  // Of a slot's 1800 seconds, 18 is 1% and 1746 is 97%; 17 and 1745 lie one second below, so the
  // golden chart fixes what is drawn on both sides of these marks.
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
