// Running the program in-process with a captured console and a fixed clock.
#pragma once

#include <string>
#include <vector>

#include "driver/run.h"
#include "platform/console.h"

namespace quorvane::testing {

// Sunday 15 March 2026, 10:00:00.
LocalTime FixedNow();

struct Captured {
  int status = 0;
  CapturingConsole console;
};

// Runs with FixedNow(); an archiver call fails the test.
Captured RunCaptured(const std::vector<std::string>& args);

// The banner and date lines every run starts with on FixedNow().
std::string ExpectedBanner();

}  // namespace quorvane::testing
