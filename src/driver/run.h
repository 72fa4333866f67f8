// One run of the program, from the banner to the exit status.
#pragma once

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/directory.h"
#include "platform/process.h"

namespace quorvane {

// What a run takes from outside; tests pass their own.
struct Env {
  Console* console = nullptr;
  LocalTime now;             // the moment the run starts
  std::string pathVariable;  // PATH, for finding the archiver
  ProgramRunner runProgram = RunProgram;
  DirectoryLister listDirectory = ListDirectory;
};

// `args` is the argument vector without the program name. Returns the exit
// status (kExitCompleted or kExitErrorStop).
int Run(const std::vector<std::string>& args, Env& env);

}  // namespace quorvane
