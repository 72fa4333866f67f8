#include "reports/connect_report.h"

namespace quorvane {

// Placeholder until the reports work lands.
bool WriteConnectReport(const SessionTable&, int, int) { return true; }

}  // namespace quorvane
