#include "reports/session_list.h"

namespace quorvane {

// Placeholder until the reports work lands.
bool WriteSessionList(const TimeWindow&, const SessionTable&, int, TextWriter& file, int, ReportTarget, int*) {
  return file.Close();
}

}  // namespace quorvane
