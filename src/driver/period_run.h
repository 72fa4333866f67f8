// The period run: one read of the log, each day of the period analysed and
// completed as a day run of that day does it, each finished day handed to
// the period's totals; then the period report and, with "+e", the period
// CSV. Nothing is cut out, packed or cleaned up.
#pragma once

#include <functional>
#include <string>

#include "driver/period_option.h"
#include "driver/report_files.h"
#include "driver/run_state.h"
#include "platform/console.h"
#include "platform/directory.h"
#include "platform/text_file.h"

namespace quorvane {

// Opens a transfer scratch file for writing; false when it cannot be made.
using ScratchOpener = std::function<bool(TextWriter& scratch, const std::string& name)>;

// Says which period is read: "Period: 01.12.2026-24.12.2026, 24 days".
void PrintPeriodLine(Console& console, const DatePeriod& period);

// Reads the open log (and closes it) for every day of the period, then
// writes the period's files. `state` holds the checked options, the window
// of each day (its times), the settings and the tariffs.
void RunPeriod(RunState& state, const DatePeriod& period, TextReader& log, Console& console, ReportFiles& files,
               const DirectoryLister& listDirectory, const ScratchOpener& openScratch);

}  // namespace quorvane
