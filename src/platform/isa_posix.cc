#include "platform/isa.h"

#if defined(__x86_64__) && __has_include(<sys/platform/x86.h>)
// The C library's header is C: g++ takes its _Bool, clang++ does not.
#if defined(__clang__)
#define _Bool bool  // NOLINT(bugprone-reserved-identifier): the C spelling the header uses
#include <sys/platform/x86.h>
#undef _Bool
#else
#include <sys/platform/x86.h>
#endif
#endif

namespace quorvane {

// The C library has asked the processor already, before main: asking it
// again costs a trap to the hypervisor per question on a virtual machine.
bool HasIsa(Isa isa) {
#if defined(__x86_64__) && __has_include(<sys/platform/x86.h>)
  if (isa == Isa::kAvx512) return CPU_FEATURE_ACTIVE(AVX512BW) && CPU_FEATURE_ACTIVE(AVX512VL);
  if (isa == Isa::kAvx2) return CPU_FEATURE_ACTIVE(AVX2) && CPU_FEATURE_ACTIVE(BMI2);
#else
  if (isa == Isa::kAvx512 || isa == Isa::kAvx2) return false;
#endif
  return true;
}

}  // namespace quorvane
