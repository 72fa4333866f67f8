// The title and the session list of the main and the BBS statistic file.
#pragma once

#include "analysis/session_table.h"
#include "driver/options.h"
#include "platform/text_file.h"

namespace quorvane {

enum class ReportTarget { kMain, kBbs };

// Writes the title and the table into the open file and closes it. The BBS
// target lists only rows of kind 'B' and counts them in *bbsSessionCount.
// False when the file could not be written.
bool WriteSessionList(const TimeWindow& window, const SessionTable& table, int crashPeriod, TextWriter& file,
                      int bbsMode, ReportTarget target, int* bbsSessionCount);

}  // namespace quorvane
