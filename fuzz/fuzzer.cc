// One libFuzzer target: the build names the entry point it feeds
// (QUORVANE_FUZZ_ENTRY). A sound-handling fault that no sanitizer sees is
// turned into a crash, so that libFuzzer keeps the input as a finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/entry_points.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string fault =
      quorvane::fuzz::QUORVANE_FUZZ_ENTRY(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!fault.empty()) {
    std::fprintf(stderr, "quorvane fuzz finding: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
