#include "cost/cost_report.h"

#include <climits>
#include <cmath>

#include "driver/format.h"
#include "driver/output_names.h"
#include "platform/text_file.h"

namespace quorvane {
namespace {

// Column widths 18, 9, 9, 8 and 8.
constexpr auto kTop = Cp866("╔══════════════════╤═════════╤═════════╤════════╤════════╗\n");
constexpr auto kHeading1 = Cp866("║       Адрес      │Стоимость│Стоимость│ Время  │ Время  ║\n");
constexpr auto kHeading2 = Cp866("║                  │ вход.   │ исход.  │ вход.  │ исход. ║\n");
constexpr auto kSeparator = Cp866("╟──────────────────┼─────────┼─────────┼────────┼────────╢\n");
constexpr auto kBottom = Cp866("╚══════════════════╧═════════╧═════════╧════════╧════════╝\n");
constexpr auto kRow = Cp866("║%-18s│  %7.2f│  %7.2f│%2.2d:%2.2d:%2.2d│%2.2d:%2.2d:%2.2d║\n");

// Whole seconds toward zero; a sum beyond the int range (only a nonsense
// extra-seconds value can make one) is held at its end.
int WholeSeconds(float seconds) {
  if (std::isnan(seconds)) return 0;
  if (seconds >= static_cast<float>(INT_MAX)) return INT_MAX;
  if (seconds <= static_cast<float>(INT_MIN)) return INT_MIN;
  return static_cast<int>(seconds);
}

}  // namespace

bool WriteCostReport(const CostTable& costs, int lineCode) {
  TextWriter file;
  if (!file.Open(MainReportName(lineCode), TextWriter::Mode::kAppend)) return false;
  Printf(file, kTop);
  Printf(file, kHeading1);
  Printf(file, kHeading2);
  Printf(file, kSeparator);
  for (int r = 0; r <= costs.last && r < kCostRows; ++r) {
    const CostEntry& row = costs.rows[static_cast<std::size_t>(r)];
    const int in = WholeSeconds(row.inSeconds);
    const int out = WholeSeconds(row.outSeconds);
    // Hours are not wrapped at 24: 360000 seconds print as 100:00:00.
    Printf(file, kRow, row.address.c_str(), static_cast<double>(row.inCost), static_cast<double>(row.outCost),
           in / 3600, in % 3600 / 60, in % 60, out / 3600, out % 3600 / 60, out % 60);
  }
  Printf(file, kBottom);
  return file.Close();
}

}  // namespace quorvane
