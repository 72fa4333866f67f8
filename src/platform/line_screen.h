// Passing over lines of other days a block of 64 bytes at a time: the
// screen that the bulk read of TextReader uses, as a function of a buffer,
// with the path through the processor's vector instructions chosen.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/isa.h"

namespace quorvane {

// The dates a screen keeps: bit d of days[m] keeps day d of month m.
struct KeptDates {
  std::uint32_t days[13];
};

// Lines that a bulk reader may pass over: those that begin with two ASCII
// digits whose number is neither of `keep` (a number outside 0 to 99 keeps
// nothing). With `dates`, `keep` is not looked at: a line is passed over
// when it begins with a plain date "dd?mm" (two digits, a byte that is
// neither zero nor LF, two digits) that `dates` does not keep. With `all`,
// neither is looked at: every line that ends before the bulk reader's stop
// is passed over, whatever it begins or holds (a reader whose lines can
// change nothing more).
struct LineScreen {
  int keep[2];
  const KeptDates* dates = nullptr;
  bool all = false;
};

// See TextReader::SkipScreenedLines: the start of the first line from
// `from` that is not passed over, among the `end` bytes of `buffer`, which
// has 64 zero bytes behind them; `bufferStart` is the file position of the
// buffer's first byte. `isa` is one that the processor has (HasIsa).
std::size_t PassScreenedLines(const char* buffer, std::size_t end, std::int64_t bufferStart, std::size_t from,
                              std::size_t maxChars, const LineScreen& screen, std::int64_t before, Isa isa);

// The prefix PassLinesBeginningWith passes lines by: a date and its slash.
inline constexpr std::size_t kLinePrefixChars = 5;

// A line start from the line start `from` on, among the `end` bytes of
// `buffer`, such that every line that starts from `from` up to it begins
// with the `kLinePrefixChars` bytes of `prefix`: found 64 bytes at a time,
// it stops in the block of the first line that does not, or near `end`.
std::size_t PassLinesBeginningWith(const char* buffer, std::size_t from, std::size_t end, const char* prefix, Isa isa);

}  // namespace quorvane
