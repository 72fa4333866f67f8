// A console for tests that keeps every byte the run writes.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"

namespace quorvane {

// A console for tests: keeps every byte; `keys_waited` counts key waits.
class CapturingConsole : public Console {
 public:
  void Out(std::string_view cp866) override {
    out.append(cp866);
    both.append(cp866);
  }
  void Direct(std::string_view cp866) override {
    direct.append(cp866);
    both.append(cp866);
  }
  void WaitKey() override {
    ++keys_waited;
    both.append("<key>");
  }
  void Flush() override {}

  std::string out;     // standard output
  std::string direct;  // the terminal
  std::string both;    // both, in order, with "<key>" at each key wait
  int keys_waited = 0;
};

}  // namespace quorvane
