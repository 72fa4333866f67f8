// Test harness for the line analysis: a fresh session table, process slots
// and scratch file in a temporary directory, and a log fed through the run's
// own log reader.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "analysis/line_filter.h"
#include "analysis/log_reader.h"
#include "analysis/session_table.h"
#include "analysis/transfers.h"
#include "config/config_settings.h"
#include "platform/text_file.h"
#include "support/temp_dir.h"
#include "support/time_window.h"

namespace quorvane::testing {

// The analysed window; by default the whole of 22 December.
struct Window {
  int day = 22, month = 12;
  int startHour = 0, startMinute = 0, endHour = 23, endMinute = 59;
};

// "22/12 " + time + " " + message + LF: the message starts at column 15.
inline std::string LogLine(std::string_view time, std::string_view message, std::string_view date = "22/12") {
  std::string line(date);
  line += ' ';
  line += time;
  line += ' ';
  line += message;
  line += '\n';
  return line;
}

class AnalysisFeed {
 public:
  AnalysisFeed() : dir_(temp_.path()), scratchName_(dir_ + "/morlyx.tmp") {
    table_ = std::make_unique<SessionTable>();
    processes = ConfigSettings::DefaultProcesses();
    analysis.table = table_.get();
    analysis.processes = &processes;
    analysis.scratch = &scratch_;
    EXPECT_TRUE(scratch_.Open(scratchName_, TextWriter::Mode::kWrite));
  }
  ~AnalysisFeed() {
    scratch_.Close();
    cut_.Close();
  }

  SessionTable& table() { return *table_; }
  SessionRecord& row(int i) { return table_->rows[static_cast<std::size_t>(i)]; }
  const std::string& dir() const { return dir_; }
  const std::string& scratchName() const { return scratchName_; }
  // The records written so far, as the run hands them to the readers.
  ScratchRecords scratchRecords() const { return {scratchName_, scratch_.Written()}; }

  void SetProcess(int slot, std::string_view phrase, std::string_view name, bool merge) {
    UserProcess& p = processes[static_cast<std::size_t>(slot - 1)];
    p.phrase.Assign(phrase);
    p.name.Assign(name);
    p.merge = merge;
  }

  // Opens the cut-out file for appending, as the driver does for "+f".
  void OpenCut(CutMode cutMode) {
    analysis.cutMode = cutMode;
    EXPECT_TRUE(cut_.Open(dir_ + "/cut.log", TextWriter::Mode::kAppend));
    cutFile_ = &cut_;
  }
  std::string CutBytes() {
    cut_.Close();
    return ReadFile(dir_ + "/cut.log");
  }

  // Writes `log` to a file and reads it back through the run's log reader.
  void Feed(std::string_view log, const Window& w = {}) {
    const std::string name = dir_ + "/t-mail.log";
    WriteFile(name, log);
    TextReader reader;
    ASSERT_TRUE(reader.Open(name));
    const TimeWindow window = MakeWindow(w.day, w.month, w.startHour, w.startMinute, w.endHour, w.endMinute);
    // Prepared as the run prepares them, after the slots are set.
    linePhrases_ = PrepareLinePhrases(*analysis.phrases, analysis.processes, ChosenIsa());
    analysis.linePhrases = &linePhrases_;
    ReadLog(reader, window, analysis, cutFile_, std::numeric_limits<std::int64_t>::max(),
            [](std::int64_t) { return std::numeric_limits<std::int64_t>::max(); });
  }

  // Closes the scratch file (as the driver does after reading) and returns
  // its bytes.
  std::string ScratchBytes() {
    scratch_.Close();
    return ReadFile(scratchName_);
  }
  void CloseScratch() { scratch_.Close(); }

  std::array<UserProcess, kProcessSlots> processes;
  LogAnalysis analysis;

 private:
  ScopedTempDir temp_;
  std::string dir_;
  std::string scratchName_;
  std::unique_ptr<SessionTable> table_;
  TextWriter scratch_;
  TextWriter cut_;
  TextWriter* cutFile_ = nullptr;  // once OpenCut made one
  LinePhrases linePhrases_;
};

}  // namespace quorvane::testing
