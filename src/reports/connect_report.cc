#include "reports/connect_report.h"

#include "base/cp866.h"
#include "base/format.h"
#include "reports/report_frame.h"
#include "reports/report_text.h"

namespace quorvane {
namespace {

constexpr auto kHeader = Cp866("║   Время/Адрес    │            Строка коннекта/Мэйлер              ║\n");
// The time has no width: the column is 18 wide only for a full HH:MM:SS.
constexpr auto kFirstLine = Cp866("║%s          │%-48s║\n");
constexpr auto kSecondLine = Cp866("║%-18s│%-48s║\n");

}  // namespace

void WriteConnectReport(const SessionTable& table, TextWriter& file) {
  WriteFrameLine(file, FrameKind::kTop, {18, 48});
  Printf(file, kHeader);
  WriteFrameLine(file, FrameKind::kSeparator, {18, 48});
  // After the timing pass the table always has a row; an empty table still
  // shows its one empty row.
  int last = LastRow(table);
  if (last < 0) last = 0;
  for (int i = 0; i <= last; ++i) {
    const SessionRecord& row = table.rows[static_cast<std::size_t>(i)];
    Printf(file, kFirstLine, row.startTime.c_str(), row.connectText.c_str());
    Printf(file, kSecondLine, row.address.c_str(), row.mailerText.c_str());
    WriteFrameLine(file, i < last ? FrameKind::kSeparator : FrameKind::kBottom, {18, 48});
  }
}

}  // namespace quorvane
