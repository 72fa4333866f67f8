#include <cstdio>

#include "platform/console.h"

namespace quorvane {

// Placeholder until the run driver lands.
bool LocaleIsUtf8(std::string_view) { return false; }

namespace {
class PlainConsole : public Console {
 public:
  void Out(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), stdout); }
  void Direct(std::string_view) override {}
  void WaitKey() override {}
  void Flush() override { std::fflush(stdout); }
};
}  // namespace

std::unique_ptr<Console> MakeSystemConsole(bool) { return std::make_unique<PlainConsole>(); }

}  // namespace quorvane
