// Folding the table by address, sorting it, and the per-address summary.
#pragma once

#include "analysis/session_table.h"
#include "reports/session_list.h"

namespace quorvane {

// Folds the rows of one address into one and sorts by zone, net, node and
// point. *summarySessionCount gets the number of sessions before the fold.
void MergeAndSortSessions(SessionTable& table, int* summarySessionCount);

// Appends the summary to the main or the BBS report of the line; false when
// it cannot be written. `sessionCount` is printed on the total line.
bool WriteAddressSummary(const SessionTable& table, int lineCode, int bbsMode, ReportTarget target, int sessionCount);

}  // namespace quorvane
