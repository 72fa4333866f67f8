/*
 * Answers from the compiler's built-in processor checks; builds without them report only kSse2 and
 * kPlain.
 */
#include "platform/isa.h"

namespace quorvane {

bool HasIsa(Isa isa) {
#if defined(__GNUC__) && defined(__x86_64__)
  // One feature without the other counts as no kAvx512.
  if (isa == Isa::kAvx512) return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl");
  if (isa == Isa::kAvx2) return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2");
#else
  if (isa == Isa::kAvx512 || isa == Isa::kAvx2) return false;
#endif
  return true;
}

}  // namespace quorvane
