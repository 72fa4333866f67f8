// The steps of the line analysis that the window filter calls, one file each:
// session recognition, the event parsers, the transfer capture and the
// process scan. Internal to the analysis.
#pragma once

#include <cstddef>
#include <string_view>

#include "analysis/line_filter.h"
#include "base/text_fields.h"

namespace quorvane {

// The byte counts and speeds are read from 11 characters (FieldReal takes
// one more than its count).
inline constexpr long kNumberCount = 10;

// Adds as a C float += double does: in double, rounded once.
inline void AddTo(float& sum, double value) { sum = static_cast<float>(sum + value); }

// Session recognition of one window line, `text` ending at its first zero
// byte: pending process rows, call lines, the dispatch to the parsers below
// while a session row is current, then the process scan.
void AnalyseLogLine(std::string_view text, LogAnalysis& analysis, const ProcessPhrases* processPhrases);

// Handshake failure, human caller, errorlevel, terminal emulator.
void ParseSessionEvents(std::string_view text, LogAnalysis& analysis);
// The remote address and mailer from the " using " line.
void ParseUsingLine(std::string_view text, LogAnalysis& analysis);
// The password outcome.
void ParsePasswordLine(std::string_view text, LogAnalysis& analysis);
// A transfer line of the current session becomes a scratch-file record.
void CaptureTransferLine(std::string_view text, LogAnalysis& analysis);
// The session summary line: end time and byte counts.
void ParseSummaryLine(std::string_view text, LogAnalysis& analysis);

// The first user-defined process phrase in the line opens a process row.
void ScanProcessPhrases(std::string_view text, LogAnalysis& analysis, const ProcessPhrases& processPhrases);

}  // namespace quorvane
