#include "reports/histogram.h"

namespace quorvane {

// Placeholder until the reports work lands.
void FillHourHistogram(const SessionTable&, HourHistogram&) {}
void DrawHourHistogram(const HourHistogram&, TextWriter&) {}

}  // namespace quorvane
