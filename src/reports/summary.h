// The per-address summary: the sessions folded by address and sorted, and
// the summary tables of the main and the BBS report.
#pragma once

#include <vector>

#include "analysis/session_table.h"
#include "reports/session_list.h"

namespace quorvane {

// The window's sessions folded by address and sorted by zone, net, node and
// point: what every summary reads (the main and the BBS report's, the day
// page's). It is made from the session table once the session list is
// written and leaves the table as the log gave it, for the CSV and the day
// page's session list.
struct AddressSummary {
  // One row per address text: the row of its first session (its kind, its
  // times and texts) with the bytes and the durations of all its sessions
  // summed and, as cps, the mean of their speeds above zero (0 when none
  // is). The one blank row of an empty window stays a row of its own.
  std::vector<SessionRecord> rows;
  // The sessions the total line counts: the table's rows, none for the blank
  // row of an empty window.
  int sessionCount = 0;
};

// Folds the rows of one address into one and sorts them; the sort is a
// fixed sequence of exchange passes (zone, then the part after ":", "/" and
// "." among the rows that agree up to it), whose order reports rely on.
AddressSummary SummariseByAddress(const SessionTable& table);

// The total line of a summary: the sums over its rows (the BBS target's:
// the BBS rows), and the mean of the speeds above zero (the sum itself when
// none is).
struct SummaryTotals {
  float received = 0;
  float sent = 0;
  float duration = 0;
  float speed = 0;
};
SummaryTotals SumAddressSummary(const AddressSummary& summary, ReportTarget target);

// Writes the summary of the main or the BBS report; `sessionCount` is
// printed on the total line.
void WriteAddressSummary(const AddressSummary& summary, BbsMode bbsMode, ReportTarget target, int sessionCount,
                         TextWriter& file);

}  // namespace quorvane
