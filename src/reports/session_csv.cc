#include "reports/session_csv.h"

#include <string_view>

#include "base/cp866.h"
#include "base/format.h"
#include "base/text_fields.h"
#include "reports/report_text.h"

namespace quorvane {
namespace {

constexpr std::string_view kRecordEnd = "\r\n";

// The word of each kind of row.
std::string_view KindWord(SessionKind kind) {
  switch (kind) {
    case SessionKind::kIncoming:
      return "incoming";
    case SessionKind::kOutgoing:
      return "outgoing";
    case SessionKind::kTerminal:
      return "terminal";
    case SessionKind::kProcess:
      return "process";
    case SessionKind::kBbs:
      return "bbs";
    case SessionKind::kUnfinished:
      return "unended";
    case SessionKind::kNone:
      break;
  }
  return "";
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// One text field as UTF-8, quoted when it holds a comma, a quote or a line
// end, with its quotes doubled.
void AppendText(std::string_view cp866, std::string& out) {
  out.push_back(',');
  if (cp866.find_first_of(",\"\r\n") == std::string_view::npos) {
    AppendCp866AsUtf8(cp866, out);
    return;
  }
  out.push_back('"');
  for (std::size_t quote; (quote = cp866.find('"')) != std::string_view::npos; cp866.remove_prefix(quote + 1)) {
    AppendCp866AsUtf8(cp866.substr(0, quote + 1), out);
    out.push_back('"');
  }
  AppendCp866AsUtf8(cp866, out);
  out.push_back('"');
}

// The date field; a date that is no calendar date stays empty.
void AppendDate(Date date, std::string& out) {
  if (IsCalendarDate(date)) AppendF(out, "%04d-%02d-%02d", date.year, date.month, date.day);
}

// An amount with the digits the statistic file shows for it.
void AppendAmount(float value, std::string& out) { AppendF(out, ",%.0f", static_cast<double>(value)); }

}  // namespace

void AppendSessionCsv(const SessionTable& table, const TimeWindow& window, Date today, BbsMode bbsMode,
                      std::string& out) {
  out.append(kSessionCsvColumns);
  out.append(kRecordEnd);
  const Date first = PlaceDate({window.day, window.month}, today);
  const Date next = PlaceDate({window.nextDay, window.nextMonth}, today);
  const int last = LastRow(table);
  for (int i = 0; i <= last; ++i) {
    const SessionRecord& row = table.rows[static_cast<std::size_t>(i)];
    if (row.sessionType == SessionKind::kNone) continue;
    // Both halves of a window across midnight are disjoint in their hours:
    // the first runs from the start hour to 23, the second ends before it.
    const bool nextDate = window.crossesMidnight && FieldNumber(row.startTime.view(), 0, 2) < window.startHour;
    AppendDate(nextDate ? next : first, out);
    // A row that never ended has no end and no length; the timing pass
    // gave it its start as end only so that it lasts nothing.
    const bool unended = row.sessionType == SessionKind::kUnfinished;
    AppendText(Trimmed(row.startTime.view()), out);
    AppendText(unended ? std::string_view() : Trimmed(row.endTime.view()), out);
    if (unended) {
      out.push_back(',');
    } else {
      AppendF(out, ",%d", WholeSeconds(row.duration));
    }
    AppendText(KindWord(row.sessionType), out);
    const bool hiddenUser = row.sessionType == SessionKind::kBbs && bbsMode == BbsMode::kHidden;
    AppendText(hiddenUser ? std::string_view("BBS call") : Trimmed(row.address.view()), out);
    out.append(row.crashMark == '!' ? ",1" : ",0");
    AppendText(Trimmed(row.passwordMark.view()), out);
    AppendAmount(row.bytesReceived, out);
    AppendAmount(row.bytesSent, out);
    AppendAmount(row.cps, out);
    AppendText(Trimmed(row.connectText.view()), out);
    AppendText(Trimmed(row.mailerText.view()), out);
    out.append(kRecordEnd);
  }
}

}  // namespace quorvane
