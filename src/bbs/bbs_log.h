// Matching the human callers of the T-Mail log with the Max BBS log.
#pragma once

#include <string>

#include "analysis/session_table.h"

namespace quorvane {

// Turns the "Terminal Call" rows that match a BBS session of day.month in
// the BBS log into BBS rows. A log that does not open changes nothing.
void MatchBbsSessions(SessionTable& table, int day, int month, const std::string& bbsLogFile);

}  // namespace quorvane
