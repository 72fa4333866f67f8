/*
 * Builds a table's frame line from four CP866 bytes chosen by its kind, and hands the same string
 * to a text writer when it is to go into a file.
 */
#include "reports/report_frame.h"

#include "base/cp866.h"

namespace quorvane {
namespace {

struct FrameChars {
  char first;
  char fill;
  char between;
  char last;
};

// CharsOf reads these by position, so each literal must keep the order first, fill, between, last.
constexpr auto kTopChars = Cp866("╔═╤╗");
constexpr auto kSeparatorChars = Cp866("╟─┼╢");
constexpr auto kBottomChars = Cp866("╚═╧╝");

FrameChars CharsOf(FrameKind kind) {
  const auto& c = kind == FrameKind::kTop ? kTopChars : kind == FrameKind::kSeparator ? kSeparatorChars : kBottomChars;
  return {c.data[0], c.data[1], c.data[2], c.data[3]};
}

}  // namespace

std::string FrameLine(FrameKind kind, std::initializer_list<int> widths) {
  const FrameChars c = CharsOf(kind);
  std::string line(1, c.first);
  bool firstColumn = true;
  for (int width : widths) {
    if (!firstColumn) line.push_back(c.between);
    firstColumn = false;
    // A negative width cast to size_t would become huge; such a column gets no fill but keeps its
    // divider.
    if (width > 0) line.append(static_cast<std::size_t>(width), c.fill);
  }
  line.push_back(c.last);
  line.push_back('\n');
  return line;
}

void WriteFrameLine(TextWriter& file, FrameKind kind, std::initializer_list<int> widths) {
  file.Write(FrameLine(kind, widths));
}

}  // namespace quorvane
