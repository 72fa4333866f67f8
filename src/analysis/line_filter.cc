#include "analysis/line_filter.h"

namespace quorvane {

// Placeholder until the analysis work lands.
void FilterLogLine(std::string_view, LogAnalysis&, int, int, int, int, int, int) {}

}  // namespace quorvane
