// File transfer lines and the transfer scratch file.
#pragma once

#include <string>

#include "analysis/phrase_sets.h"
#include "analysis/session_table.h"

namespace quorvane {

// Gives every row its mean transfer speed from the scratch file, and the
// last row its byte counts when it had transfers but no summary line.
// `phrases` is the set in force (it names a cancelled transfer).
void CompleteTransferStatistics(SessionTable& table, const std::string& scratchName, const LogPatternSet& phrases);

}  // namespace quorvane
