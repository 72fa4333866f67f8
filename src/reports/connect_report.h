// The connect strings and mailers of every session.
#pragma once

#include "analysis/session_table.h"
#include "platform/text_file.h"

namespace quorvane {

// Writes the table of every session's connect text and mailer.
void WriteConnectReport(const SessionTable& table, TextWriter& file);

}  // namespace quorvane
