// The report phases after the log has been read, and the signatures.
#pragma once

#include <string>

#include "driver/run_state.h"
#include "driver/write_errors.h"

namespace quorvane {

class Console;

// Runs the report phases in their fixed order, each announced and ticked on
// the console; with cutMode 2 none runs. `scratchName` is the full name of
// the closed transfer scratch file.
void RunReportPhases(RunState& state, const std::string& scratchName, Console& console, WriteErrors& errors);

// Appends the signature to the main report (unless cutMode 2) and to the BBS
// report (bbsMode 1 or 2, also with cutMode 2).
void SignReports(const RunState& state, WriteErrors& errors);

}  // namespace quorvane
