// The options of one run: set by the configuration's String line, then by
// the command line.
#pragma once

#include "config/period_option.h"

namespace quorvane {

// "+f": cut the window's lines out and analyse them; "+f(-s)": only cut out.
enum class CutMode { kOff, kCutAndAnalyse, kCutOnly };

// "+l" and "+a": into the main statistic file; "(-s)": a file of its own.
enum class OutputMode { kOff, kIntoMain, kOwnFile };

// "+b": the BBS statistic file, the BBS users shown in the main file too;
// "+b(-s)": hidden there behind "BBS call" and "BBS user NN".
enum class BbsMode { kOff, kShown, kHidden };

// The console's summary counts the output files by these numbers.
inline int ModeNumber(OutputMode mode) { return static_cast<int>(mode); }

struct RunOptions {
  CutMode cutMode = CutMode::kOff;
  bool noHistogram = false;  // "-g"
  OutputMode connectMode = OutputMode::kOff;
  OutputMode filesMode = OutputMode::kOff;
  BbsMode bbsMode = BbsMode::kOff;
  int crashPeriod = 0;      // seconds, 0 to 9999; 0 = no crash-poll search
  bool sessionCsv = false;  // "+e": the sessions as a CSV file too
  bool dayPage = false;     // "+h": the window as a web page too
  int lineNumber = 0;       // "lineN"; 0 is single-line mode
  DatePeriod period;        // "/d=FROM-TO", "/d=week", "/d=month"
};

inline constexpr int kLastLineNumber = 99;

}  // namespace quorvane
