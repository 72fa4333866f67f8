// The per-line window filter and session recognition.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "analysis/phrase_sets.h"
#include "analysis/session_table.h"
#include "base/calendar.h"
#include "base/text_fields.h"
#include "config/config_settings.h"
#include "config/run_options.h"
#include "platform/text_file.h"

namespace quorvane {

// The user-defined process phrases as the process scan looks for them.
struct ProcessPhrases {
  std::array<std::string_view, kProcessSlots> phrases{};
  // The first byte of each slot's phrase; zero for an empty one (the text
  // that is scanned ends at its first zero byte).
  std::array<char, kProcessSlots> firstBytes{};
  // One bit per pair of bytes that begins some phrase (a phrase of one
  // byte begins every pair that starts with it).
  std::uint64_t pairs[65536 / 64] = {};
  bool BeginsPair(unsigned char first, unsigned char second) const {
    const unsigned pair = first * 256u + second;
    return (pairs[pair / 64] >> (pair % 64)) & 1;
  }
};

// The phrases of the slots; the views point into them.
ProcessPhrases PrepareProcessPhrases(const std::array<UserProcess, kProcessSlots>& processes);

// What the analysis of the log lines works on and keeps from line to line.
struct LogAnalysis {
  SessionTable* table = nullptr;
  const LogPatternSet* phrases = &EnglishPhrases();
  const std::array<UserProcess, kProcessSlots>* processes = nullptr;  // their names
  bool noConfig = false;                                              // no configuration file: no process scan
  CutMode cutMode = CutMode::kOff;
  TextWriter* scratch = nullptr;  // the transfer scratch file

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

// What one read hands every line besides the analysis: where a line inside
// the window is cut out to (none without "+f", and none for the rest of a
// long line, which the reader copies itself), and the process phrases,
// prepared once for the whole read (none: no process scan).
struct LineTargets {
  TextWriter* cutFile = nullptr;
  const ProcessPhrases* processPhrases = nullptr;
};

// The date of a line as the window filter reads it (day and month from the
// columns of "dd/mm").
DayMonth LineDate(std::string_view line);

// FilterLogLine past its quick rejection: the whole window test and what
// follows for a line inside.
bool FilterDayLine(std::string_view line, LogAnalysis& analysis, const DayWindow& window, const LineTargets& to);

// The day column of a piece when two plain digits, or no number at all,
// settle it (a piece that starts with neither a digit, a blank, a sign nor a
// zero byte reads as day 0); else -1.
inline int QuickDay(std::string_view line) {
  const int day = PlainTwoDigits(line, 0);
  if (day >= 0 || line.empty()) return day;
  return MayBeginNumber(line[0]) ? -1 : 0;
}

// Judges one line piece against one date's part of the window; a line
// inside is cut out and/or analysed by cutMode. True when it lies inside.
inline bool FilterLogLine(std::string_view line, LogAnalysis& analysis, const DayWindow& window,
                          const LineTargets& to) {
  // Most lines of a long log are of another day, and the rest of a long
  // line holds no day at all: the day column settles them here, in the read
  // loop itself.
  const int lineDay = QuickDay(line);
  if (lineDay >= 0 && lineDay != window.day) return false;
  return FilterDayLine(line, analysis, window, to);
}

}  // namespace quorvane
