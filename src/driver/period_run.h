// The period run: one read of the log, each day of the period analysed and
// completed as a day run of that day does it, each finished day handed to
// the period's totals; then the period report and, with "+e", the period
// CSV. Nothing is cut out, packed or cleaned up.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "config/period_option.h"
#include "driver/report_files.h"
#include "driver/run_state.h"
#include "platform/console.h"
#include "platform/directory.h"
#include "platform/interrupt_cleanup.h"
#include "platform/text_file.h"

namespace quorvane {

// Makes a transfer scratch file and registers it for removal on an ending
// signal; false when it cannot be made.
using ScratchOpener =
    std::function<bool(TextWriter& scratch, const std::string& name, RemovedOnInterrupt& onInterrupt)>;

// Whether the last "/d=" argument is in a period form (before the options
// are read: a period's log is not packed).
bool AsksForPeriod(const std::vector<std::string>& args);
// Whether the command line asks for "+f" or "+f(-s)".
bool CutOnCommandLine(const std::vector<std::string>& args);

// "Error: Bad Day data" with what followed "/d=" and why it is refused.
void PrintPeriodFailure(Console& console, const DatePeriod& period);

// The temporary directory of the scratch files, as a day run prepares it.
void PreparePeriodDirectories(RunState& state, Console& console, const DirectoryLister& listDirectory);

// Says which period is read: "Period: 01.12.2026-24.12.2026, 24 days".
void PrintPeriodLine(Console& console, const DatePeriod& period);

// Reads the open log (and closes it) for every day of options.period, then
// writes the period's files. `state` holds the checked options, the window
// of each day (its times), the settings and the tariffs; `madeAt` is the
// run's calendar text, for the page.
void RunPeriod(RunState& state, TextReader& log, Console& console, ReportFiles& files, const ScratchOpener& openScratch,
               std::string_view madeAt);

}  // namespace quorvane
