/*
 * Gives a session left open the window's last second as its end.
 */
#include "analysis/open_session.h"

#include <string>

#include "base/format.h"

namespace quorvane {

void CloseOpenSession(SessionTable& table, const TimeWindow& window) {
  SessionRecord* last = table.CurrentRecord();
  // Five characters already hold hours and minutes, as in "07:55".
  if (last == nullptr || last->endTime.size() >= 5) return;
  std::string end;
  AppendF(end, "%2.2d:%2.2d:59", window.endHour, window.endMinute);
  last->endTime.Assign(end);
}

}  // namespace quorvane
