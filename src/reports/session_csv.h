// The window's sessions as a comma-separated file for scripts, spreadsheets
// and graphs: UTF-8, CR LF record ends, a header row of stable column names,
// one record per session in the order of the session list.
#pragma once

#include <string>
#include <string_view>

#include "analysis/session_table.h"
#include "base/calendar.h"
#include "config/run_options.h"

namespace quorvane {

// The header row: the column names, in their order, without the line end.
inline constexpr std::string_view kSessionCsvColumns =
    "date,start,end,duration_s,kind,address,crash_poll,password,bytes_received,bytes_sent,cps,connect,mailer";

// Appends the header and one record per row of the table, in table order,
// to `out`; the empty row of a window without sessions is no session and
// gives none. `year` is the year of the window's day; in a window across
// midnight the rows that started before the window's start hour belong to
// the following date. With the BBS users hidden a BBS row names "BBS call"
// instead of its user, as the statistic file does.
void AppendSessionCsv(const SessionTable& table, const TimeWindow& window, int year, BbsMode bbsMode, std::string& out);

}  // namespace quorvane
