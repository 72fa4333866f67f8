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
// gives none. In a window across midnight the rows that started before the
// window's start hour belong to the following date. Each row's date is
// placed against `today` on its own, so it is never later than today; a
// date that is in no year a calendar date (31.02) leaves the field empty.
// With the BBS users hidden a BBS row names "BBS call" instead of its user,
// as the statistic file does.
void AppendSessionCsv(const SessionTable& table, const TimeWindow& window, Date today, BbsMode bbsMode,
                      std::string& out);

}  // namespace quorvane
