// The last session of the table, still open when the window or the log ended.
#pragma once

#include "analysis/session_table.h"
#include "driver/options.h"

namespace quorvane {

// When the last row's endTime is shorter than 5 characters, it becomes the
// window's end hour and minute with 59 seconds ("08:00:59"). An empty table
// is left alone.
void CloseOpenSession(SessionTable& table, const TimeWindow& window);

}  // namespace quorvane
