// The per-line window filter and session recognition.
#pragma once

#include <array>
#include <string_view>

#include "analysis/phrase_sets.h"
#include "analysis/session_table.h"
#include "base/calendar.h"
#include "config/config_settings.h"
#include "config/run_options.h"
#include "platform/text_file.h"

namespace quorvane {

// What the analysis of the log lines works on and keeps from line to line.
struct LogAnalysis {
  SessionTable* table = nullptr;
  const LogPatternSet* phrases = &EnglishPhrases();
  const std::array<UserProcess, kProcessSlots>* processes = nullptr;
  bool noConfig = false;  // no configuration file: no process scan
  CutMode cutMode = CutMode::kOff;
  TextWriter* cutFile = nullptr;  // the open cut-out file, or none
  TextWriter* scratch = nullptr;  // the transfer scratch file

  std::array<bool, kProcessSlots> pending{};  // process rows waiting for their end
  bool humanCallerSeen = false;
  bool inTerminal = false;
};

// Judges one line piece against one date's part of the window; a line
// inside is cut out and/or analysed by cutMode. True when it lies inside.
bool FilterLogLine(std::string_view line, LogAnalysis& analysis, const DayWindow& window);

}  // namespace quorvane
