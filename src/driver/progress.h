// The two things drawn straight on the console: the progress bar of the log
// read and the checklist of the report phases.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/console.h"
#include "platform/text_file.h"

namespace quorvane {

inline constexpr int kProgressCells = 50;

// Bytes of log per progress cell: (size / 100) * 2, so a log under 100 bytes
// has a step of 0 and gets one cell after every piece.
std::int64_t ProgressStep(std::int64_t logSize);

// A log whose size is not known beforehand (a pipe, a compressed log) gets a
// cell per this many bytes read, and never more cells than the bar has.
inline constexpr std::int64_t kUnknownSizeStep = std::int64_t{1} << 20;

class ProgressBar {
 public:
  ProgressBar(Console& console, std::int64_t step) : console_(console), step_(step), next_(step) {}
  // The bar of a log of unknown size.
  static ProgressBar ForUnknownSize(Console& console) {
    ProgressBar bar(console, kUnknownSizeStep);
    bar.cellsLeft_ = kProgressCells;
    return bar;
  }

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
      if (cellsLeft_ > 0 && --cellsLeft_ == 0) next_ = std::numeric_limits<std::int64_t>::max();
    }
    return next_;
  }

 private:
  Console& console_;
  std::int64_t step_;
  std::int64_t next_;
  int cellsLeft_ = 0;  // 0: no limit (a log of known size)
};

// The bar of the log's read. The rule for tiny logs is one of plain files;
// the size of a pipe or of a compressed log says nothing.
ProgressBar LogProgressBar(Console& console, TextReader& log);

// Shows a phase's label on the console.
void ShowPhase(Console& console, std::string_view label);
// Ticks the label just shown: backs up onto its brackets, writes the check
// mark and starts a new line.
void TickPhase(Console& console, std::string_view label);

}  // namespace quorvane
