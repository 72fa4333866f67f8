// The two things drawn straight on the console: the progress bar of the log
// read and the checklist of the report phases.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/console.h"

namespace quorvane {

inline constexpr int kProgressCells = 50;

// Bytes of log per progress cell: (size / 100) * 2, so a log under 100 bytes
// has a step of 0 and gets one cell after every piece.
std::int64_t ProgressStep(std::int64_t logSize);

class ProgressBar {
 public:
  ProgressBar(Console& console, std::int64_t step) : console_(console), step_(step), next_(step) {}

  // Six blanks and the empty cells, with the cursor back on the first cell.
  void Draw();

  // The position at which the next cell is due.
  std::int64_t next() const { return next_; }

  // Called with the position behind a piece: fills at most one cell once the
  // position has reached the next step. Returns next().
  std::int64_t Advance(std::int64_t position) {
    if (next_ <= position) {
      console_.Direct("\xDB");
      next_ += step_;
    }
    return next_;
  }

 private:
  Console& console_;
  std::int64_t step_;
  std::int64_t next_;
};

// Shows a phase's label on the console.
void ShowPhase(Console& console, std::string_view label);
// Ticks the label just shown: backs up onto its brackets, writes the check
// mark and starts a new line.
void TickPhase(Console& console, std::string_view label);

}  // namespace quorvane
