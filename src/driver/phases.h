// The report phases after the log has been read, and the signatures.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "analysis/transfers.h"
#include "driver/report_files.h"
#include "driver/run_state.h"

namespace quorvane {

class Console;

// Runs the report phases in their fixed order, each announced and ticked on
// the console; when the log is only cut out none runs. `scratch` holds the
// records of the closed transfer scratch file.
void RunReportPhases(RunState& state, const ScratchRecords& scratch, Console& console, ReportFiles& files);

// With "+e", makes the session CSV from the session table, in the order of
// the session list, and writes it; its line ends are its own, CR LF.
void WriteSessionCsv(const RunState& state, ReportFiles& files);

// With "+h", writes the day page from what the phases left: the session
// list's rows, the folded summary, the histogram, the costs, the files.
// `madeAt` is the run's calendar time; the page's line ends are LF.
void WriteDayPage(const RunState& state, std::string_view madeAt, ReportFiles& files);

// Appends the signature to the main report (unless the log is only cut out)
// and to the BBS report (whenever "+b" asks for it).
void SignReports(const RunState& state, ReportFiles& files);

// The checklist of a period run, whose days were completed as the log was
// read: the same labels in the same order; the statistic-file label covers
// `writeDays` (the title and the row per day), the sort label `writeRest`.
void RunPeriodPhases(const RunState& state, Console& console, const std::function<void()>& writeDays,
                     const std::function<void()>& writeRest);

}  // namespace quorvane
