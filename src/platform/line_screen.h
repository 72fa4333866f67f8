// Passing over lines of other days a block of 64 bytes at a time: the
// screen that the bulk read of TextReader uses, as a function of a buffer,
// with the path through the processor's vector instructions chosen.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/isa.h"

namespace quorvane {

// Lines that a bulk reader may pass over: those that begin with two ASCII
// digits whose number is neither of `keep` (a number outside 0 to 99 keeps
// nothing).
struct LineScreen {
  int keep[2];
};

// See TextReader::SkipScreenedLines: the start of the first line from
// `from` that is not passed over, among the `end` bytes of `buffer`, which
// has 64 zero bytes behind them; `bufferStart` is the file position of the
// buffer's first byte. `isa` is one that the processor has (HasIsa).
std::size_t PassScreenedLines(const char* buffer, std::size_t end, std::int64_t bufferStart, std::size_t from,
                              std::size_t maxChars, const LineScreen& screen, std::int64_t before, Isa isa);

}  // namespace quorvane
