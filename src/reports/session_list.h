// The title and the session list of the main and the BBS statistic file.
#pragma once

#include "analysis/session_table.h"
#include "base/calendar.h"
#include "config/run_options.h"
#include "platform/text_file.h"

namespace quorvane {

enum class ReportTarget { kMain, kBbs };

// Writes the title and the table. The BBS target lists only BBS rows and
// counts them in *bbsSessionCount.
void WriteSessionList(const TimeWindow& window, const SessionTable& table, int crashPeriod, TextWriter& file,
                      BbsMode bbsMode, ReportTarget target, int* bbsSessionCount);

}  // namespace quorvane
