// The files received from and sent to each address.
#pragma once

#include <string>
#include <vector>

#include "analysis/session_table.h"
#include "analysis/transfers.h"
#include "config/config_settings.h"
#include "platform/text_file.h"

namespace quorvane {

// Writes the files of every address from the transfer records of the
// scratch file; an unreadable scratch file gives the empty table.
void WriteFilesReport(const SessionTable& table, bool noEchoFiles, const ScratchRecords& scratchRecords,
                      const MaskTable& filesNoScan, TextWriter& out);

// The files of one address as the report lists them, for the page: its
// lines, each a received and a sent name cut to the report's cell (empty
// when that side has no more).
struct FileLine {
  std::string received;
  std::string sent;
};
struct AddressFiles {
  std::string address;
  SessionKind kind = SessionKind::kNone;  // of the address's first session
  std::vector<FileLine> lines;
};

// The groups of the report that print a line, in the report's order.
std::vector<AddressFiles> CollectFilesReport(const SessionTable& table, bool noEchoFiles,
                                             const ScratchRecords& scratchRecords, const MaskTable& filesNoScan);

}  // namespace quorvane
