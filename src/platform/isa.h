// The vector instruction sets that the byte scans of the reader and of the
// line analysis can take.
#pragma once

namespace quorvane {

// Widest first; every processor can take kSse2 and kPlain (kSse2 is done
// without vectors where the compiler targets no SSE2).
enum class Isa { kAvx512, kAvx2, kSse2, kPlain };

// Whether the processor can take `isa` and the system saves its registers.
bool HasIsa(Isa isa);

// The set the scans take: the widest the processor has, or the one that the
// environment variable QUORVANE_ISA names (avx512, avx2, sse2 or plain) when
// the processor has it, so that a machine can be timed and tested as one
// with fewer vector instructions. Read once per run.
Isa ChosenIsa();

// The set QUORVANE_ISA names, or `fallback` when the text names none.
Isa IsaNamed(const char* name, Isa fallback);

}  // namespace quorvane
