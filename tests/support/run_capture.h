// Running the program in-process with a captured console and a fixed clock.
#pragma once

#include <string>
#include <vector>

#include "driver/run.h"
#include "platform/console.h"
#include "support/capturing_console.h"

namespace quorvane::testing {

// Sunday 15 March 2026, 10:00:00.
LocalTime FixedNow();

struct Captured {
  int status = 0;
  CapturingConsole console;
};

// What a run takes from outside, as a test stages it.
struct RunSetup {
  LocalTime now = FixedNow();
  std::string pathVariable;
  // The default fails the test: most runs must not start an archiver.
  ProgramRunner runProgram;
};

// Runs with a capturing console and the setup's clock, PATH and archiver.
Captured RunCaptured(const std::vector<std::string>& args, const RunSetup& setup = {});

// The banner and date lines every run starts with on FixedNow().
std::string ExpectedBanner();

// The whole help text, both halves, from the golden files.
std::string HelpText();

// What the console shows after the progress bar: the checklist.
std::string Checklist(const std::string& direct);

// The checklist line of a label, ticked: back onto its brackets, the check
// mark, a new line.
std::string Ticked(const std::string& label);

}  // namespace quorvane::testing
