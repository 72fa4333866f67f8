// Folding the table by address, sorting it, and the per-address summary.
#pragma once

#include "analysis/session_table.h"
#include "reports/session_list.h"

namespace quorvane {

// Folds the rows of one address into one and sorts by zone, net, node and
// point. *summarySessionCount gets the number of sessions before the fold.
void MergeAndSortSessions(SessionTable& table, int* summarySessionCount);

// Writes the summary of the main or the BBS report; `sessionCount` is
// printed on the total line.
void WriteAddressSummary(const SessionTable& table, BbsMode bbsMode, ReportTarget target, int sessionCount,
                         TextWriter& file);

}  // namespace quorvane
