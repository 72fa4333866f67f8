#include "analysis/session_table.h"

#include "base/ascii.h"
#include "base/text_fields.h"

namespace quorvane {

std::string_view LineTime(std::string_view line) {
  line = UpToZero(line);
  if (line.size() <= 6) return {};
  // A short line must not carry its line end into a time field.
  const std::string_view time = line.substr(6, kTimeChars);
  return time.substr(0, time.find('\n'));
}

double TimeSeconds(std::string_view time) {
  // Nearly every time is a plain "HH:MM:SS": the same sum of the same whole
  // numbers, without reading each field by the general rules.
  const auto digits = [&](std::size_t at) {
    return IsDigit(time[at]) && IsDigit(time[at + 1]) ? (time[at] - '0') * 10 + (time[at + 1] - '0') : -1;
  };
  if (time.size() == kTimeChars && time[2] == ':' && time[5] == ':') {
    const int hours = digits(0);
    const int minutes = digits(3);
    const int seconds = digits(6);
    if (hours >= 0 && minutes >= 0 && seconds >= 0)
      return static_cast<double>(hours) * 3600 + static_cast<double>(minutes) * 60 + static_cast<double>(seconds);
  }
  return FieldReal(time, 0, 2) * 3600 + FieldReal(time, 3, 2) * 60 + FieldReal(time, 6, 2);
}

SessionRecord* SessionTable::OpenRow(SessionKind kind, std::string_view line) {
  if (currentRow + 1 >= kSessionRows) {
    full = true;
    return nullptr;
  }
  ++currentRow;
  SessionRecord& row = rows[static_cast<std::size_t>(currentRow)];
  row = SessionRecord{};  // a row given back by the merge rule leaves nothing behind
  row.sessionType = kind;
  row.startTime.Assign(LineTime(line));
  return &row;
}

SessionRecord* SessionTable::CurrentRecord() {
  if (currentRow < 0) return nullptr;
  return &rows[static_cast<std::size_t>(currentRow)];
}

void SessionTable::SetEndTime(std::string_view line) {
  if (SessionRecord* row = CurrentRecord()) row->endTime.Assign(LineTime(line));
}

void SessionTable::GiveBackCurrentRow() {
  if (SessionRecord* row = CurrentRecord()) {
    row->address.Clear();
    --currentRow;
  }
}

}  // namespace quorvane
