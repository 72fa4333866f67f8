#include "driver/progress.h"

#include <string>

namespace quorvane {

std::int64_t ProgressStep(std::int64_t logSize) { return logSize / 100 * 2; }

ProgressBar LogProgressBar(Console& console, TextReader& log) {
  if (log.compressed() || !log.Identity().regular) return ProgressBar::ForUnknownSize(console);
  return ProgressBar(console, ProgressStep(log.Size()));
}

void ProgressBar::Draw() {
  std::string bar = "      ";
  bar.append(kProgressCells, '\xB1');
  bar.append(kProgressCells, '\b');
  console_.Direct(bar);
}

void ShowPhase(Console& console, std::string_view label) { console.Direct(label); }

void TickPhase(Console& console, std::string_view label) {
  // Leading line ends of a label do not count: the mark goes between the
  // brackets, one column after the "[".
  const std::size_t bracket = label.find('[');
  const std::size_t width = bracket == std::string_view::npos ? label.size() : label.size() - bracket;
  std::string tick(width > 0 ? width - 1 : 0, '\b');
  tick += "\xFB\r\n";
  console.Direct(tick);
}

}  // namespace quorvane
