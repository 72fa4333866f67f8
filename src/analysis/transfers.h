// File transfer lines and the transfer scratch file.
#pragma once

#include <string>

#include "analysis/session_table.h"

namespace quorvane {

// Gives every row its mean transfer speed from the scratch file, and the
// last row its byte counts when it had transfers but no summary line.
void CompleteTransferStatistics(SessionTable& table, const std::string& scratchName);

}  // namespace quorvane
