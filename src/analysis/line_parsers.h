// The steps of the line analysis that the window filter calls, one file each:
// session recognition, the event parsers, the transfer capture and the
// process scan. Internal to the analysis.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "analysis/line_filter.h"
#include "base/text_fields.h"

namespace quorvane {

// The byte counts and speeds are read from 11 characters (FieldReal takes
// one more than its count).
inline constexpr long kNumberCount = 10;

// Where the session events, the transfer marks and the summary mark stand.
inline constexpr std::size_t kMessageColumn = 15;
// The columns where the " using " word, the password phrases and the
// process phrases are looked for.
inline constexpr std::size_t kUsingFirstColumn = 20;
inline constexpr std::size_t kPasswordFirstColumn = 12;
inline constexpr std::size_t kPasswordLastColumn = 42;
inline constexpr std::size_t kProcessFirstColumn = 15;

// Adds as a C float += double does: in double, rounded once.
inline void AddTo(float& sum, double value) { sum = static_cast<float>(sum + value); }

// Where the phrases of a line's LinePhrases groups may begin, from one pass
// over the line's bytes (a line longer than one scan window is scanned on
// as far as a search asks).
class LineColumns {
 public:
  // `text` is the line up to its first zero byte; `first` its first window.
  LineColumns(std::string_view text, const LinePhrases& phrases, const PairColumns& first)
      : text_(text), phrases_(phrases), first_(first) {}
  // The lowest candidate column of `group` at or after `from`, or npos.
  std::size_t Lowest(std::size_t group, std::size_t from) const {
    static_assert(kPairScanWords == 2);
    // Most lines are settled by the first window's two words.
    if (from < 64) {
      const std::uint64_t bits = first_.group[group][0] & (~std::uint64_t{0} << from);
      if (bits != 0) return static_cast<std::size_t>(std::countr_zero(bits));
      from = 64;
    }
    if (from < kPairScanColumns) {
      const std::uint64_t bits = first_.group[group][1] & (~std::uint64_t{0} << (from - 64));
      if (bits != 0) return 64 + static_cast<std::size_t>(std::countr_zero(bits));
      from = kPairScanColumns;
    }
    return text_.size() > from ? LowestBeyond(group, from) : std::string_view::npos;
  }
  // The candidate columns of `group` from `from` to `to` (both below 64),
  // bit c for column c.
  std::uint64_t InFirstWord(std::size_t group, std::size_t from, std::size_t to) const {
    const std::uint64_t upTo = to >= 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (to + 1)) - 1;
    return first_.group[group][0] & upTo & (~std::uint64_t{0} << from);
  }

 private:
  // Lowest past the first window.
  std::size_t LowestBeyond(std::size_t group, std::size_t from) const;

  std::string_view text_;
  const LinePhrases& phrases_;
  const PairColumns& first_;
};

// Session recognition of one window line, `text` ending at its first zero
// byte or before: pending process rows, call lines, the dispatch to the
// parsers below while a session row is current, then the process scan.
void AnalyseLogLine(std::string_view text, LogAnalysis& analysis);

// Handshake failure, human caller, errorlevel, terminal emulator.
void ParseSessionEvents(std::string_view text, LogAnalysis& analysis);
// The parsers that look for a phrase at any column are called only for a
// line with a candidate column for it, and are given what the caller found.
// The remote address and mailer from the " using " line; `first` is the
// lowest candidate column from kUsingFirstColumn on.
void ParseUsingLine(std::string_view text, LogAnalysis& analysis, const LineColumns& columns, std::size_t first);
// The password outcome; `candidates` are the candidate columns from
// kPasswordFirstColumn to kPasswordLastColumn, bit c for column c.
void ParsePasswordLine(std::string_view text, LogAnalysis& analysis, std::uint64_t candidates);
// A transfer line of the current session becomes a scratch-file record.
void CaptureTransferLine(std::string_view text, LogAnalysis& analysis);
// The session summary line: end time and byte counts.
void ParseSummaryLine(std::string_view text, LogAnalysis& analysis);

// The first user-defined process phrase in the line opens a process row;
// `first` is the lowest candidate column from kProcessFirstColumn on.
void ScanProcessPhrases(std::string_view text, LogAnalysis& analysis, const LineColumns& columns, std::size_t first);

}  // namespace quorvane
