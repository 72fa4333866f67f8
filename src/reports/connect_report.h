// The connect strings and mailers of every session.
#pragma once

#include "analysis/session_table.h"

namespace quorvane {

// connectMode 1 appends to the main report, 2 writes the connect file.
// False when the file cannot be written.
bool WriteConnectReport(const SessionTable& table, int connectMode, int lineCode);

}  // namespace quorvane
