// The files received from and sent to each address.
#pragma once

#include <string>

#include "analysis/session_table.h"
#include "config/config_settings.h"

namespace quorvane {

// filesMode 1 appends to the main report, 2 writes the files file. False
// when the output cannot be written.
bool WriteFilesReport(const SessionTable& table, int filesMode, int lineCode, bool noEchoFiles,
                      const std::string& scratchName, const MaskTable& filesNoScan);

}  // namespace quorvane
