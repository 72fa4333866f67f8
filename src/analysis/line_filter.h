// The per-line window filter and session recognition.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "analysis/language_check.h"
#include "analysis/phrase_sets.h"
#include "analysis/session_table.h"
#include "base/calendar.h"
#include "base/text_fields.h"
#include "config/config_settings.h"
#include "config/run_options.h"
#include "platform/isa.h"
#include "platform/pair_columns.h"
#include "platform/text_file.h"

namespace quorvane {

// The phrases that the analysis looks for at any column of a line (the
// password phrases, the " using " word, the user-defined process phrases),
// prepared for the one pass over the line's bytes that finds the columns
// where they may begin.
// A set of byte values.
struct ByteSet {
  std::uint64_t bits[4] = {};
  void Add(char c) {
    const auto b = static_cast<unsigned char>(c);
    bits[b / 64] |= std::uint64_t{1} << (b % 64);
  }
  bool Has(char c) const {
    const auto b = static_cast<unsigned char>(c);
    return (bits[b / 64] >> (b % 64)) & 1;
  }
};

struct LinePhrases {
  std::array<std::string_view, kProcessSlots> processes{};
  // The first four bytes of each process phrase (fewer of a shorter one) and
  // the mask of those that count: a column whose bytes differ there holds
  // none of them, which settles most of the columns a pair scan names.
  std::array<std::uint32_t, kProcessSlots> processHead{};
  std::array<std::uint32_t, kProcessSlots> processHeadMask{};
  // The first bytes of the phrases looked for at the message column (the
  // session events and the transfer marks) and at the call column: a line
  // whose byte there is none of them holds none of those phrases.
  ByteSet messageFirst;
  ByteSet callFirst;
  // The first four bytes of each of those message phrases (fewer of a
  // shorter one) and the mask of those that count, as for the process
  // phrases: most lines whose first message byte begins one ("Remote:" for
  // "Returned to T-Mail") hold none of them.
  // Room for every one of them, all slots tested at once: one left over is
  // made to match no word (an empty one would match every word).
  static constexpr std::size_t kMessageHeads = 16;
  std::array<std::uint32_t, kMessageHeads> messageHead{};
  std::array<std::uint32_t, kMessageHeads> messageHeadMask{};
  BytePairs pairs;
  Isa isa = Isa::kPlain;
};
// The groups of LinePhrases::pairs.
inline constexpr std::size_t kPasswordGroup = 0;
inline constexpr std::size_t kUsingGroup = 1;
inline constexpr std::size_t kProcessGroup = 2;

// The views point into `phrases` and `processes` (none: no process phrases).
LinePhrases PrepareLinePhrases(const LogPatternSet& phrases, const std::array<UserProcess, kProcessSlots>* processes,
                               Isa isa);

// What the analysis of the log lines works on and keeps from line to line.
struct LogAnalysis {
  SessionTable* table = nullptr;
  const LogPatternSet* phrases = &EnglishPhrases();
  const std::array<UserProcess, kProcessSlots>* processes = nullptr;
  // `phrases` and `processes` as the line scan wants them, prepared once by
  // whoever sets the analysis up, for the whole read; without them each
  // line prepares its own.
  const LinePhrases* linePhrases = nullptr;
  bool noConfig = false;  // no configuration file: no process scan
  CutMode cutMode = CutMode::kOff;
  TextWriter* scratch = nullptr;  // the transfer scratch file

  LanguageCheck* language = nullptr;  // the window's language, looked at while undecided
  long dateLines = 0;                 // lines of the window's dates, at any hour

  std::array<bool, kProcessSlots> pending{};  // process rows waiting for their end
  bool humanCallerSeen = false;
  bool inTerminal = false;
};

// The two digits at `start` as a number, when both are plain digits and a
// character follows them; else -1.
inline int PlainTwoDigits(std::string_view line, std::size_t start) {
  if (line.size() <= start + 2) return -1;
  const unsigned high = static_cast<unsigned char>(line[start]) - unsigned{'0'};
  const unsigned low = static_cast<unsigned char>(line[start + 1]) - unsigned{'0'};
  return high < 10 && low < 10 ? static_cast<int>(high * 10 + low) : -1;
}

// Whether no later line can change the analysis's table: it has refused a
// row, and no process row waits for its end (the analysis then passes over
// every line).
bool TableSettled(const LogAnalysis& analysis);

// The date of a line as the window filter reads it (day and month from the
// columns of "dd/mm").
DayMonth LineDate(std::string_view line);

// FilterLogLine past its quick rejection: the whole window test and what
// follows for a line inside.
bool FilterDayLine(std::string_view line, LogAnalysis& analysis, const DayWindow& window, TextWriter* cutFile);

// The day column of a piece when two plain digits, or no number at all,
// settle it (a piece that starts with neither a digit, a blank, a sign nor a
// zero byte reads as day 0); else -1.
inline int QuickDay(std::string_view line) {
  const int day = PlainTwoDigits(line, 0);
  if (day >= 0 || line.empty()) return day;
  return MayBeginNumber(line[0]) ? -1 : 0;
}

// Judges one line piece against one date's part of the window; a line
// inside is cut out into `cutFile` (none: not cut out) and/or analysed, by
// cutMode. True when it lies inside.
inline bool FilterLogLine(std::string_view line, LogAnalysis& analysis, const DayWindow& window, TextWriter* cutFile) {
  // Most lines of a long log are of another day, and the rest of a long
  // line holds no day at all: the day column settles them here, in the read
  // loop itself.
  const int lineDay = QuickDay(line);
  if (lineDay >= 0 && lineDay != window.day) return false;
  return FilterDayLine(line, analysis, window, cutFile);
}

}  // namespace quorvane
