/*
 * Compares the written table byte for byte with one assembled here from its parts, then checks
 * that failures to write are reported. The reports go through WriteTextFile in append mode, as the
 * callback's writer is the only way the table reaches the file here. Expected lines end in "\r\n"
 * although the report's formats end in "\n".
 */
#include "cost/cost_report.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/cp866.h"
#include "support/temp_dir.h"

namespace quorvane {
namespace {

std::string Repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A rule line: its corner, fill and joint characters over the widths 18, 9, 9, 8, 8.
std::string Rule(std::string_view left, std::string_view fill, std::string_view joint, std::string_view right) {
  std::string out(left);
  const int widths[] = {18, 9, 9, 8, 8};
  for (int i = 0; i < 5; ++i) {
    // Joints stand only between columns: four of them for five widths.
    if (i > 0) out += joint;
    out += Repeat(fill, widths[i]);
  }
  return out + std::string(right) + "\r\n";
}

std::string Cp(std::string_view cp866) { return std::string(cp866); }

std::string ExpectedTable(const std::string& rows) {
  constexpr auto kV = Cp866("║");
  constexpr auto kBar = Cp866("│");
  // clang-format off
  return Rule(Cp866("╔"), Cp866("═"), Cp866("╤"), Cp866("╗")) +
         Cp(Cp866("║       Адрес      │Стоимость│Стоимость│ Время  │ Время  ║\r\n")) +
         Cp(kV) + Repeat(" ", 18) + Cp(kBar) + Cp(Cp866(" вход.   │ исход.  │ вход.  │ исход. ║\r\n")) +
         Rule(Cp866("╟"), Cp866("─"), Cp866("┼"), Cp866("╢")) + rows +
         Rule(Cp866("╚"), Cp866("═"), Cp866("╧"), Cp866("╝"));
  // clang-format on
}

// The cells are passed in already padded, so the expected rows state the column widths themselves
// instead of repeating the report's format.
std::string DataRow(const char* address, const char* in, const char* out, const char* inTime, const char* outTime) {
  const std::string bar = Cp(Cp866("│"));
  return Cp(Cp866("║")) + address + bar + in + bar + out + bar + inTime + bar + outTime + Cp(Cp866("║")) + "\r\n";
}

// Sets just the fields that the report prints; the prices keep their initial values.
CostEntry Entry(const char* address, float inCost, float outCost, float inSeconds, float outSeconds) {
  CostEntry entry;
  entry.address.Assign(address);
  entry.inCost = inCost;
  entry.outCost = outCost;
  entry.inSeconds = inSeconds;
  entry.outSeconds = outSeconds;
  return entry;
}

// The values probe the formatting. 3725.9 seconds print as 01:02:05 and 59.99 as 00:00:59, so
// fractions are dropped, not rounded, while costs are rounded: 0.004 to 0.00 and 0.006 to 0.01.
// 360000 seconds are 100 hours and widen their column by one character. The third address fills
// all 18 columns. The line already in the file must stay in front of the table.
TEST(WriteCostReport, AppendsOneRowPerTariffAfterTheSummary) {
  testing::ScopedTempDir dir;
  testing::WriteFile("logdata.mlx", "summary\r\n");
  CostTable costs;
  costs.rows[0] = Entry("9:999/999", 2.0f, 1234.567f, 3725.9f, 360000.0f);
  costs.rows[1] = Entry("2:5020/1", 0, 0, 0, 0);  // matched no session
  costs.rows[2] = Entry("123456:123456/1234", 0.004f, 0.006f, 59.99f, 86399.0f);
  costs.last = 2;
  ASSERT_TRUE(
      WriteTextFile("logdata.mlx", TextWriter::Mode::kAppend, [&](TextWriter& file) { WriteCostReport(costs, file); }));
  EXPECT_EQ(
      "summary\r\n" + ExpectedTable(DataRow("9:999/999         ", "     2.00", "  1234.57", "01:02:05", "100:00:00") +
                                    DataRow("2:5020/1          ", "     0.00", "     0.00", "00:00:00", "00:00:00") +
                                    DataRow("123456:123456/1234", "     0.00", "     0.01", "00:00:59", "23:59:59")),
      testing::ReadFile("logdata.mlx"));
}

// A directory that bears the report's name cannot be opened for writing, so this is a failure at
// opening.
TEST(WriteCostReport, FalseWhenTheReportCannotBeWritten) {
  testing::ScopedTempDir dir;
  std::filesystem::create_directory("logdata.mlx");
  CostTable costs;
  costs.last = 0;
  EXPECT_FALSE(
      WriteTextFile("logdata.mlx", TextWriter::Mode::kAppend, [&](TextWriter& file) { WriteCostReport(costs, file); }));
}

// On Linux /dev/full can be opened, but writing to it fails for lack of space. The error therefore
// arises after the opening, when the data is written out, and must still reach the result.
TEST(WriteCostReport, FalseWhenTheDiskIsFull) {
  // Systems without this device skip the test instead of failing it.
  if (!std::filesystem::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full";
  testing::ScopedTempDir dir;
  std::filesystem::create_symlink("/dev/full", "logdata.mlx");
  CostTable costs;
  costs.last = 0;
  EXPECT_FALSE(
      WriteTextFile("logdata.mlx", TextWriter::Mode::kAppend, [&](TextWriter& file) { WriteCostReport(costs, file); }));
}

}  // namespace
}  // namespace quorvane
