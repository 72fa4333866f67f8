#include "cost/cost_report.h"

#include "driver/format.h"
#include "driver/output_names.h"
#include "platform/text_file.h"
#include "reports/report_frame.h"
#include "reports/report_text.h"

namespace quorvane {
namespace {

constexpr auto kHeading1 = Cp866("║       Адрес      │Стоимость│Стоимость│ Время  │ Время  ║\n");
constexpr auto kHeading2 = Cp866("║                  │ вход.   │ исход.  │ вход.  │ исход. ║\n");
constexpr auto kRow = Cp866("║%-18s│  %7.2f│  %7.2f│%2.2d:%2.2d:%2.2d│%2.2d:%2.2d:%2.2d║\n");

}  // namespace

bool WriteCostReport(const CostTable& costs, int lineCode) {
  TextWriter file;
  if (!file.Open(MainReportName(lineCode), TextWriter::Mode::kAppend)) return false;
  WriteFrameLine(file, FrameKind::kTop, {18, 9, 9, 8, 8});
  Printf(file, kHeading1);
  Printf(file, kHeading2);
  WriteFrameLine(file, FrameKind::kSeparator, {18, 9, 9, 8, 8});
  for (int r = 0; r <= costs.last && r < kCostRows; ++r) {
    const CostEntry& row = costs.rows[static_cast<std::size_t>(r)];
    const int in = WholeSeconds(row.inSeconds);
    const int out = WholeSeconds(row.outSeconds);
    // Hours are not wrapped at 24: 360000 seconds print as 100:00:00.
    Printf(file, kRow, row.address.c_str(), static_cast<double>(row.inCost), static_cast<double>(row.outCost),
           in / 3600, in % 3600 / 60, in % 60, out / 3600, out % 3600 / 60, out % 60);
  }
  WriteFrameLine(file, FrameKind::kBottom, {18, 9, 9, 8, 8});
  return file.Close();
}

}  // namespace quorvane
