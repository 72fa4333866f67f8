#include "platform/isa.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace quorvane {

// The match is exact and case-sensitive: "AVX2" yields `fallback`, as does null, which getenv
// returns for an unset variable.
Isa IsaNamed(const char* name, Isa fallback) {
  if (name == nullptr) return fallback;
  constexpr struct {
    const char* name;
    Isa isa;
  } kNames[] = {{"avx512", Isa::kAvx512}, {"avx2", Isa::kAvx2}, {"sse2", Isa::kSse2}, {"plain", Isa::kPlain}};
  for (const auto& entry : kNames)
    if (std::strcmp(name, entry.name) == 0) return entry.isa;
  return fallback;
}

// Decided once, on the first call; later changes to the environment go unnoticed.
Isa ChosenIsa() {
  static const Isa chosen = [] {
    Isa widest = Isa::kPlain;
    // Ordered narrow to wide, so the last supported set wins: SSE2 and AVX2 without AVX-512 give
    // kAvx2.
    for (const Isa isa : {Isa::kSse2, Isa::kAvx2, Isa::kAvx512})
      if (HasIsa(isa)) widest = isa;
    const Isa named = IsaNamed(std::getenv("QUORVANE_ISA"), widest);
    // A set the processor lacks would fault: the widest it has instead.
    return HasIsa(named) && named >= widest ? named : widest;
  }();
  return chosen;
}

}  // namespace quorvane
