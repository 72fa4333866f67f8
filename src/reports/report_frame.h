// The box-drawing frame that every report table shares: the top, separator
// and bottom lines for any column widths. Data and header lines are written
// by each report with its own fixed format.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/text_file.h"

namespace quorvane {

enum class FrameKind {
  kTop,        // ╔═══╤═══╗
  kSeparator,  // ╟───┼───╢
  kBottom,     // ╚═══╧═══╝
};

// The frame line of `kind` for columns of the given widths, in CP866, ended
// by "\n". FrameLine(kTop, {2, 1}) is "╔══╤═╗\n".
std::string FrameLine(FrameKind kind, std::initializer_list<int> widths);

// Writes FrameLine(kind, widths) through the file's text mode.
void WriteFrameLine(TextWriter& file, FrameKind kind, std::initializer_list<int> widths);

}  // namespace quorvane
