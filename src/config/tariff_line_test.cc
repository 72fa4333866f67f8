/*
 * Feeds whole configuration lines to the two readers and compares the resulting table. Cost lines
 * are checked through a one-line text form of the row, night times as seconds since midnight. The
 * column handed over is the length of the keyword, 4 for "Cost" and 9 for "NightTime", so each
 * line is read from the blank after it.
 */
#include "config/tariff_line.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

// %g shows six significant digits and drops trailing zeros, which keeps the expected texts short.
std::string Row(const CostEntry& row) {
  char text[160];
  std::snprintf(text, sizeof text, "[%s] %g#%g %g#%g %g", row.address.c_str(), row.inDayPrice, row.inNightPrice,
                row.outDayPrice, row.outNightPrice, row.extraSeconds);
  return text;
}

// The line is given from its keyword on; the reader starts just after it.
std::string ReadCost(const std::string& line) {
  CostTable costs;
  ReadTariffLine(line, 4, costs);
  // The first line read must land in row 0.
  EXPECT_EQ(0, costs.last) << line;
  return Row(costs.rows[0]);
}

// An address ends only at a blank or a line end, so with a tab the first price pair becomes part
// of it and the next pair moves up. Only ".0" is cut off: "1.10" keeps its point because "1"
// follows the dot. The longest address is cut to 18 characters. Without a "#" the rest of the line
// is used up, so "1.5" leaves the later prices 0.
TEST(TariffLine, ValuesOfACostLine) {
  const struct {
    const char* line;
    const char* row;
  } cases[] = {
      {"Cost 9:999/999.0 1#0.5 2#1 30\n", "[9:999/999] 1#0.5 2#1 30"},
      {"Cost 9:999/100 0.5#0.25 1.2#0.6 30", "[9:999/100] 0.5#0.25 1.2#0.6 30"},
      {"Cost    2:5020/1   0.5 # 0.25  1.2 #  0.6   30\n", "[2:5020/1] 0.5#0.25 1.2#0.6 30"},
      {"Cost 2:5020/1.5 1#2 3#4 0\n", "[2:5020/1.5] 1#2 3#4 0"},
      {"Cost 2:5020/1.10 1#2 3#4 0\n", "[2:5020/1.10] 1#2 3#4 0"},
      {"Cost 1.0 1#2 3#4 0\n", "[1.0] 1#2 3#4 0"},  // a "." before the third character stays
      {"Cost 12.0 1#2 3#4 0\n", "[12] 1#2 3#4 0"},
      {"Cost 1:2/3 1234567890123#1 1#1 0\n", "[1:2/3] 1.23457e+10#1 1#1 0"},  // eleven characters read
      {"Cost 9:999/100\n", "[9:999/100] 0#0 0#0 0"},
      {"Cost 9:999/100", "[9:999/100] 0#0 0#0 0"},
      {"Cost 9:999/100 1.5\n", "[9:999/100] 1.5#0 0#0 0"},
      {"Cost 9:999/100 x#y z#w q\n", "[9:999/100] 0#0 0#0 0"},
      {"Cost 12345:12345/12345.67 1#1 1#1 1\n", "[12345:12345/12345.] 1#1 1#1 1"},
      {"Cost 1:2/3\t1#1 2#2 0\n", "[1:2/3\t1#1] 2#2 0#0 0"},
      {"Cost\n", "[] 0#0 0#0 0"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.row, ReadCost(c.line)) << c.line;
}

// Line i fills row i - 1, so "1:2/31" sits in the last row but one and must survive. The extra
// line gives a single price; zeros in the other fields prove that nothing of the old row is left.
TEST(TariffLine, ALineBeyondTheLastRowReplacesItWhole) {
  CostTable costs;
  for (int i = 1; i <= kCostRows; ++i) ReadTariffLine("Cost 1:2/" + std::to_string(i) + " 1#2 3#4 5", 4, costs);
  ASSERT_EQ(kCostRows - 1, costs.last);
  ReadTariffLine("Cost 1:2/99 7", 4, costs);
  EXPECT_EQ(kCostRows - 1, costs.last);
  EXPECT_EQ("[1:2/31] 1#2 3#4 5", Row(costs.rows[kCostRows - 2]));
  EXPECT_EQ("[1:2/99] 7#0 0#0 0", Row(costs.rows[kCostRows - 1]));
}

// 7:30 gives 7 * 3600 + 30 * 60 = 27000. Text before the first digit is skipped, and a missing end
// after the dash reads as 0.
TEST(NightTime, StartAndEndInSeconds) {
  const struct {
    const char* line;
    float start;
    float end;
  } cases[] = {
      {"NightTime 7:30-9:05\n", 27000, 32700},
      {"NightTime 07:30-09:05\n", 27000, 32700},
      {"NightTime 0:30-00:45\n", 1800, 2700},
      {"NightTime 23:00-07:00\n", 82800, 25200},
      {"NightTime   23.00 - 7.00\n", 82800, 25200},
      {"NightTime at 22:00-6:30 ; cheap\n", 79200, 23400},
      {"NightTime 23:00-\n", 82800, 0},
  };
  for (const auto& c : cases) {
    CostTable costs;
    ReadNightTime(c.line, 9, costs);
    EXPECT_EQ(c.start, costs.nightStart) << c.line;
    EXPECT_EQ(c.end, costs.nightEnd) << c.line;
  }
}

// A valid line is read first, so that its 3600 and 7200 show whether the second line changed
// anything. "7-9" is ignored because the dash is searched for from three columns after the first
// digit, beyond the place where it stands.
TEST(NightTime, ALineWithoutADashOrADigitIsIgnored) {
  for (const char* line : {"NightTime 23:00\n", "NightTime late\n", "NightTime\n", "NightTime 7-9\n"}) {
    CostTable costs;
    ReadNightTime("NightTime 1:00-2:00", 9, costs);
    ReadNightTime(line, 9, costs);
    EXPECT_EQ(3600.0f, costs.nightStart) << line;
    EXPECT_EQ(7200.0f, costs.nightEnd) << line;
  }
}

}  // namespace
}  // namespace quorvane
