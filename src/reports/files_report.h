// The files received from and sent to each address.
#pragma once

#include <string>

#include "analysis/session_table.h"
#include "config/config_settings.h"
#include "platform/text_file.h"

namespace quorvane {

// Writes the files of every address from the transfer records of the
// scratch file `scratchName`; an unreadable scratch file gives the empty table.
void WriteFilesReport(const SessionTable& table, bool noEchoFiles, const std::string& scratchName,
                      const MaskTable& filesNoScan, TextWriter& out);

}  // namespace quorvane
