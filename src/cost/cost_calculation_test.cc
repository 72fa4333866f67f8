/*
 * Prices hand-made session tables and checks the cost and time sums of each tariff row. The
 * tariffs come from real configuration lines through the tariff readers, so these tests also
 * depend on the parsing. They cover the extra seconds, the choice of day or night price, the
 * matching of type and address, and the rounding of the sums.
 */
#include "cost/cost_calculation.h"

#include <gtest/gtest.h>

#include "config/tariff_line.h"
#include "support/session_rows.h"

namespace quorvane {
namespace {

// The duration is set by itself, since pricing uses that field and takes the start time only to
// choose between day and night.
void AddSession(SessionTable& table, char type, const char* address, const char* start, float duration) {
  testing::TestRow fields{type, start, "", address};
  fields.duration = duration;
  testing::AddRow(table, fields);
}

// The lines fill the rows in order, so the first is rows[0]. Without a night line the table keeps
// its initial night times.
CostTable Tariffs(std::initializer_list<const char*> lines, const char* night = nullptr) {
  CostTable costs;
  for (const char* line : lines) ReadTariffLine(line, 4, costs);
  if (night != nullptr) ReadNightTime(night, 9, costs);
  return costs;
}

// Incoming: 90 + 30 = 120 seconds at 1 per minute cost 2. Outgoing: 45 + 30 = 75 seconds at 2 per
// minute cost 2.5. The extra seconds are added to the time sums as well.
TEST(CalculateCost, ChargesToTheSecondWithTheExtraSeconds) {
  CostTable costs = Tariffs({"Cost 9:999/999.0 1#5 2#6 30"});
  SessionTable table;
  AddSession(table, 'i', "9:999/999", "12:00:00", 90);
  AddSession(table, 'o', "9:999/999", "12:10:00", 45);
  CalculateCost(costs, table);
  EXPECT_FLOAT_EQ(2.0f, costs.rows[0].inCost);
  EXPECT_EQ(120.0f, costs.rows[0].inSeconds);
  EXPECT_FLOAT_EQ(2.5f, costs.rows[0].outCost);
  EXPECT_EQ(75.0f, costs.rows[0].outSeconds);
}

// The cases sit on the edges of the window. A night over midnight includes both ends, so 07:00:00
// is night and 07:00:01 is day; a night inside one day excludes both. Equal ends mean no night at
// all.
TEST(CalculateCost, PricesBySessionStartAgainstTheNightWindow) {
  const struct {
    const char* night;  // nullptr: no NightTime line
    const char* start;
    bool nightPrice;
  } cases[] = {
      {nullptr, "03:00:00", false},
      {"NightTime 23:00-07:00", "23:00:00", true},
      {"NightTime 23:00-07:00", "03:00:00", true},
      {"NightTime 23:00-07:00", "07:00:00", true},
      {"NightTime 23:00-07:00", "07:00:01", false},
      {"NightTime 23:00-07:00", "22:59:59", false},
      {"NightTime 01:00-06:00", "01:00:00", false},
      {"NightTime 01:00-06:00", "06:00:00", false},
      {"NightTime 01:00-06:00", "03:00:00", true},
      {"NightTime 22:00-22:00", "22:30:00", false},
  };
  for (const auto& c : cases) {
    // Day and night prices differ by direction so that every pick shows.
    CostTable costs = Tariffs({"Cost 1:2/3 1#10 2#20 0"}, c.night);
    SessionTable table;
    // Sixty seconds without extra seconds make the cost equal to the price per minute, so the sum
    // tells which price was picked.
    AddSession(table, 'i', "1:2/3", c.start, 60);
    AddSession(table, 'o', "1:2/3", c.start, 60);
    CalculateCost(costs, table);
    const char* label = c.night != nullptr ? c.night : "no night";
    // clang-format off
    EXPECT_FLOAT_EQ(c.nightPrice ? 10.0f : 1.0f, costs.rows[0].inCost) << label << " " << c.start;
    EXPECT_FLOAT_EQ(c.nightPrice ? 20.0f : 2.0f, costs.rows[0].outCost) << label << " " << c.start;
    // clang-format on
  }
}

// Rows 0 and 1 share an address but not their prices: 60 and 120 seconds cost 1 and 2 in the
// first, 3 and 6 in the second. The 600-second sessions would stand out in any sum they wrongly
// reached.
TEST(CalculateCost, OnlyMailSessionsOfTheExactAddressArePriced) {
  CostTable costs = Tariffs({"Cost 2:5020/1 1#1 1#1 0", "Cost 2:5020/1 3#3 3#3 0", "Cost 2:5020/7 1#1 1#1 0"});
  SessionTable table;
  AddSession(table, 'i', "2:5020/1", "10:00:00", 60);
  AddSession(table, 'o', "2:5020/1", "11:00:00", 120);
  AddSession(table, 'i', "2:5020/10", "11:00:00", 600);  // a longer address
  AddSession(table, 'T', "2:5020/1", "12:00:00", 600);
  AddSession(table, 'p', "2:5020/1", "12:00:00", 600);
  AddSession(table, 'B', "2:5020/1", "12:00:00", 600);
  AddSession(table, '?', "2:5020/1", "12:00:00", 600);
  CalculateCost(costs, table);
  // Two rows of one address both collect its sessions.
  EXPECT_FLOAT_EQ(1.0f, costs.rows[0].inCost);
  EXPECT_FLOAT_EQ(2.0f, costs.rows[0].outCost);
  EXPECT_FLOAT_EQ(3.0f, costs.rows[1].inCost);
  EXPECT_FLOAT_EQ(6.0f, costs.rows[1].outCost);
  EXPECT_EQ(60.0f, costs.rows[1].inSeconds);
  EXPECT_EQ(120.0f, costs.rows[1].outSeconds);
  // No session has this row's address, though "2:5020/1" is the beginning of it.
  EXPECT_EQ(0.0f, costs.rows[2].inCost);
  EXPECT_EQ(0.0f, costs.rows[2].inSeconds);
}

TEST(CalculateCost, ChargesWithTheFloatNearestToOneSixtieth) {
  // 0.016666668 per second: a day's 86400 seconds at 1 per minute cost a
  // little more than 1440, as the float factor gives.
  CostTable costs = Tariffs({"Cost 1:2/3 1#1 1#1 0"});
  SessionTable table;
  AddSession(table, 'i', "1:2/3", "00:00:00", 86400);
  CalculateCost(costs, table);
  // Compared exactly, because EXPECT_FLOAT_EQ allows four units in the last place and would accept
  // 1440 too. Floats near 1440 lie about 0.000122 apart, and this is the next one above it.
  EXPECT_EQ(1440.0001220703125f, costs.rows[0].inCost);
}

TEST(CalculateCost, SumsStayThirtyTwoBit) {
  // 16777216 + 1 is not a float: each session's addition is rounded back.
  CostTable costs = Tariffs({"Cost 1:2/3 0#0 0#0 0"});
  // Starts the sum at 2^24, where floats begin to lie 2 apart.
  costs.rows[0].inSeconds = 16777216.0f;
  SessionTable table;
  AddSession(table, 'i', "1:2/3", "10:00:00", 1);
  AddSession(table, 'i', "1:2/3", "10:00:00", 1);
  CalculateCost(costs, table);
  // Each 16777217 is a tie and rounds back to the even 16777216. Adding both seconds before
  // rounding would give 16777218.
  EXPECT_EQ(16777216.0f, costs.rows[0].inSeconds);
}

}  // namespace
}  // namespace quorvane
