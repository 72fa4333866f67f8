// Folding the table by address, sorting it, and the per-address summary.
#pragma once

#include "analysis/session_table.h"
#include "reports/session_list.h"

namespace quorvane {

// Folds the rows of one address into one and sorts by zone, net, node and
// point. *summarySessionCount gets the number of sessions before the fold.
void MergeAndSortSessions(SessionTable& table, int* summarySessionCount);

// The total line of a summary: the sums over its rows (the BBS target's:
// the BBS rows), and the mean of the speeds above zero (the sum itself when
// none is).
struct SummaryTotals {
  float received = 0;
  float sent = 0;
  float duration = 0;
  float speed = 0;
};
SummaryTotals SumAddressSummary(const SessionTable& table, ReportTarget target);

// Writes the summary of the main or the BBS report; `sessionCount` is
// printed on the total line.
void WriteAddressSummary(const SessionTable& table, BbsMode bbsMode, ReportTarget target, int sessionCount,
                         TextWriter& file);

}  // namespace quorvane
