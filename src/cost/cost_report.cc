/*
 * Prints the tariff rows with their cost and time sums as a framed table in CP866 box characters.
 * Heading, rows and frame lines share the column widths 18, 9, 9, 8 and 8, so a change to one must
 * be made in all of them.
 */
#include "cost/cost_report.h"

#include "base/format.h"
#include "platform/text_file.h"
#include "reports/report_frame.h"
#include "reports/report_text.h"

namespace quorvane {
namespace {

constexpr auto kHeading1 = Cp866("║       Адрес      │Стоимость│Стоимость│ Время  │ Время  ║\n");
constexpr auto kHeading2 = Cp866("║                  │ вход.   │ исход.  │ вход.  │ исход. ║\n");
// Two blanks and %7.2f fill a column of 9. Widths are minimums: 100 hours or more push the frame
// to the right.
constexpr auto kRow = Cp866("║%-18s│  %7.2f│  %7.2f│%2.2d:%2.2d:%2.2d│%2.2d:%2.2d:%2.2d║\n");

void WriteFrame(TextWriter& file, FrameKind kind) { WriteFrameLine(file, kind, {18, 9, 9, 8, 8}); }

}  // namespace

void WriteCostReport(const CostTable& costs, TextWriter& file) {
  WriteFrame(file, FrameKind::kTop);
  Printf(file, kHeading1);
  Printf(file, kHeading2);
  WriteFrame(file, FrameKind::kSeparator);
  // With no tariff row, last is below 0 and only heading and frame are written.
  for (int r = 0; r <= costs.last && r < kCostRows; ++r) {
    const CostEntry& row = costs.rows[static_cast<std::size_t>(r)];
    const ClockTime in = SplitSeconds(row.inSeconds);
    const ClockTime out = SplitSeconds(row.outSeconds);
    Printf(file, kRow, row.address.c_str(), static_cast<double>(row.inCost), static_cast<double>(row.outCost), in.hours,
           in.minutes, in.seconds, out.hours, out.minutes, out.seconds);
  }
  WriteFrame(file, FrameKind::kBottom);
}

}  // namespace quorvane
