/*
 * Runs the program inside the test process: RunCaptured turns a RunSetup into an Env, passes it to
 * Run and returns the status with the captured console. The text helpers build what a test expects
 * such a run to show.
 */
#include "support/run_capture.h"

#include <gtest/gtest.h>

#include "platform/version.h"
#include "support/temp_dir.h"

namespace quorvane::testing {

LocalTime FixedNow() {
  LocalTime now;
  now.day = 15;
  now.month = 3;
  now.year = 2026;
  now.calendarText = "Sun Mar 15 10:00:00 2026";
  return now;
}

Captured RunCaptured(const std::vector<std::string>& args, const RunSetup& setup) {
  Captured result;
  Env env;
  env.console = &result.console;
  env.now = setup.now;
  env.pathVariable = setup.pathVariable;
  env.runProgram = setup.runProgram;
  if (!env.runProgram) {
    env.runProgram = [](const std::string& path, const std::vector<std::string>&) {
      ADD_FAILURE() << "unexpected archiver call: " << path;
      return kProgramNotStarted;
    };
  }
  result.status = Run(args, env);
  return result;
}

std::string ExpectedBanner() {
  return "\n\nMorlyx`s Corp presents: \n" + std::string(VersionLine()) +
         "\n"
         "Sessions, traffic, load and costs of a FidoNet line\n"
         "Node 2:5020/1999, built for sysops who read their logs\n\n"
         "Sun Mar 15 10:00:00 2026\n\n";
}

std::string HelpText() {
  return ReadFile(SourcePath("tests/golden/driver/help-first.txt")) +
         ReadFile(SourcePath("tests/golden/driver/help-second.txt"));
}

std::string Checklist(const std::string& direct) {
  // The result keeps the blank line's own CR LF pairs at its front; without a blank line it is
  // empty.
  const std::size_t at = direct.find("\r\n\r\n");
  return at == std::string::npos ? "" : direct.substr(at);
}

std::string Ticked(const std::string& label) {
  const std::size_t bracket = label.find('[');
  // For "[ ] Sort", 8 characters with the bracket at 0, 7 backspaces move the cursor from column 8
  // to 1, where the mark replaces the blank.
  return label + std::string(label.size() - bracket - 1, '\b') + "\xFB\r\n";
}

}  // namespace quorvane::testing
