#include "platform/isa.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace quorvane {

bool HasIsa(Isa isa) {
#if defined(__GNUC__) && defined(__x86_64__)
  if (isa == Isa::kAvx512) return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl");
  if (isa == Isa::kAvx2) return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2");
#else
  if (isa == Isa::kAvx512 || isa == Isa::kAvx2) return false;
#endif
  return true;
}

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

Isa ChosenIsa() {
  static const Isa chosen = [] {
    Isa widest = Isa::kPlain;
    for (const Isa isa : {Isa::kSse2, Isa::kAvx2, Isa::kAvx512})
      if (HasIsa(isa)) widest = isa;
    const Isa named = IsaNamed(std::getenv("QUORVANE_ISA"), widest);
    // A set the processor lacks would fault: the widest it has instead.
    return HasIsa(named) && named >= widest ? named : widest;
  }();
  return chosen;
}

}  // namespace quorvane
