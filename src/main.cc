#include <cstdlib>
#include <string>
#include <vector>

#include "driver/run.h"
#include "platform/clock.h"
#include "platform/console.h"

namespace {

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// The locale's character set: LC_ALL, else LC_CTYPE, else LANG.
std::string LocaleName() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    std::string value = EnvironmentValue(name);
    if (!value.empty()) return value;
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  auto console = quorvane::MakeSystemConsole(quorvane::LocaleIsUtf8(LocaleName()));
  quorvane::Env env;
  env.console = console.get();
  env.now = quorvane::CurrentLocalTime();
  env.pathVariable = EnvironmentValue("PATH");
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const int status = quorvane::Run(args, env);
  console->Flush();
  return status;
}
