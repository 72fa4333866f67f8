// Session durations and crash-poll marks, after the log has been read.
#pragma once

#include "analysis/session_table.h"

namespace quorvane {

// Closes rows without an end (kind '?'), sets every duration and, with a
// crash period above 0, marks repeated calls '!'. An empty table gets its
// one empty row.
void ComputeSessionTiming(SessionTable& table, int crashPeriod, bool crossesMidnight, bool crashCheckAll);

}  // namespace quorvane
