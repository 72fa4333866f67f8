// The parts of a day with every kind of row that several whole-run tests
// share: a human caller that the Max BBS log below names, the terminal
// emulator, and a fax that the configuration defines as a process.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/exit_status.h"
#include "support/report_bytes.h"
#include "support/run_capture.h"
#include "support/temp_dir.h"

namespace quorvane::testing {

// Log lines from 10:05 on: the human caller (10:05:00 to 10:20:00), the
// terminal emulator (20:00:00 to 20:00:18), the fax (21:00:00 to 21:03:10).
inline constexpr char kDayHumanTerminalAndFax[] =
    "15/03 10:05:00 * Incoming call: CONNECT 28800/ARQ/V34\n"
    "15/03 10:05:01 Human caller.\n"
    "15/03 10:20:00 Returned to T-Mail with errorlevel 0\n"
    "15/03 20:00:00 Entering terminal emulator\n"
    "15/03 20:00:18 Leaving terminal emulator\n"
    "15/03 21:00:00 Fax received, 3 pages\n"
    "15/03 21:03:10 Waiting for call or event\n";

// Ivan Petrov's BBS session for the human caller, 45000 bytes downloaded.
inline constexpr char kDayMaxLog[] =
    "+ 15 Mar 10:05:02 MAX  Begin, v3.01 (task 1)\n"
    "+ 15 Mar 10:05:03 MAX  Connected at 28800 baud\n"
    "= 15 Mar 10:05:11 MAX  Ivan Petrov calling\n"
    ": 15 Mar 10:07:40 MAX  CPS: 1500 (45000 bytes)\n"
    ": 15 Mar 10:07:40 MAX  DL-Z C:\\FILES\\NODELIST.ZIP\n"
    "+ 15 Mar 10:19:30 MAX  End, Ivan Petrov off-line\n";

// The Max BBS log as max.log, and the fax as process 1.
inline constexpr char kDayConfig[] = "BBSType MAX\nBBSLog max.log\nDefine_1 \"Fax received\"\n1_Name \"Fax\"\n";

// Writes a day's files in the current directory, in CP866: the
// configuration, the log as day.log and the Max BBS log above as max.log.
inline void WriteDayFiles(const std::string& log, const std::string& config = kDayConfig,
                          const std::string& configName = "quorvane.cfg") {
  WriteFile(configName, ToReportBytes(config));
  WriteFile("day.log", ToReportBytes(log));
  WriteFile("max.log", ToReportBytes(kDayMaxLog));
}

// A whole run that must complete: status 31 and no error on the console.
inline Captured RunCompleted(const std::vector<std::string>& args) {
  Captured run = RunCaptured(args);
  EXPECT_EQ(kExitCompleted, run.status);
  EXPECT_EQ(std::string::npos, run.console.out.find("Error")) << run.console.out;
  return run;
}

}  // namespace quorvane::testing
