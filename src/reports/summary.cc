#include "reports/summary.h"

namespace quorvane {

// Placeholder until the reports work lands.
void MergeAndSortSessions(SessionTable&, int* summarySessionCount) { *summarySessionCount = 0; }
bool WriteAddressSummary(const SessionTable&, int, int, ReportTarget, int) { return true; }

}  // namespace quorvane
