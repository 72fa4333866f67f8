// File transfer lines and the transfer scratch file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/phrase_sets.h"
#include "analysis/session_table.h"
#include "platform/text_file.h"

namespace quorvane {

// The records this run wrote into the transfer scratch file. Its readers
// read no further than `length`: whatever else is in or behind the file (a
// device that never ends, a writer of its own) is not this run's.
struct ScratchRecords {
  std::string name;  // empty when the run could not make the file
  std::int64_t length = 0;
};

// Opens the scratch file for reading up to the end of this run's records.
bool OpenScratchRecords(TextReader& reader, const ScratchRecords& scratch);

// The column of the comma after which a scratch record gives its transfer's
// speed: the first in columns 6 to 79, unless `cancelled` begins at or
// before it (or there is none); npos when the record gives no speed.
std::size_t SpeedComma(std::string_view record, std::string_view cancelled);

// Gives every row its mean transfer speed from the scratch file, and the
// last row its byte counts when it had transfers but no summary line.
// `phrases` is the set in force (it names a cancelled transfer).
void CompleteTransferStatistics(SessionTable& table, const ScratchRecords& scratch, const LogPatternSet& phrases);

}  // namespace quorvane
