#include "reports/files_report.h"

namespace quorvane {

// Placeholder until the reports work lands.
bool WriteFilesReport(const SessionTable&, int, int, bool, const std::string&, const MaskTable&) { return true; }

}  // namespace quorvane
