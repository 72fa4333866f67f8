/*
 * Fills the environment with the system console, the local time and PATH, runs the program in it,
 * and flushes the console before returning the status.
 */
#include <string>
#include <vector>

#include "driver/run.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/startup.h"

int main(int argc, char** argv) {
  auto console = quorvane::MakeSystemConsole();
  quorvane::Env env;
  env.console = console.get();
  env.now = quorvane::CurrentLocalTime();
  env.pathVariable = quorvane::EnvironmentVariable("PATH");
  const int status = quorvane::Run(quorvane::ProgramArguments(argc, argv), env);
  console->Flush();
  return status;
}
