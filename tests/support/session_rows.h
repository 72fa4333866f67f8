// Session rows built by hand for the report, timing, cost and BBS tests.
#pragma once

#include <initializer_list>

#include "analysis/session_table.h"

namespace quorvane::testing {

// One row of a hand-built session table; `type` is the character of its kind.
struct TestRow {
  char type;
  const char* start;
  const char* end;
  const char* address;
  float received = 0;
  float sent = 0;
  float cps = 0;
  const char* password = "";
  char crash = 0;
  float duration = 0;
  const char* connect = "";
};

inline SessionRecord MakeRow(const TestRow& fields) {
  SessionRecord r;
  r.sessionType = static_cast<SessionKind>(fields.type);
  r.startTime.Assign(fields.start);
  r.endTime.Assign(fields.end);
  r.address.Assign(fields.address);
  r.bytesReceived = fields.received;
  r.bytesSent = fields.sent;
  r.cps = fields.cps;
  r.passwordMark.Assign(fields.password);
  r.crashMark = fields.crash;
  r.duration = fields.duration;
  r.connectText.Assign(fields.connect);
  return r;
}

// Appends a row after the current one and makes it current.
inline SessionRecord& AddRow(SessionTable& table, const TestRow& fields) {
  SessionRecord& row = table.rows[static_cast<std::size_t>(++table.currentRow)];
  row = MakeRow(fields);
  return row;
}

// A table holding exactly these rows; an empty list gives the one empty row
// that the timing pass leaves for a window without sessions.
inline void FillTable(SessionTable& table, std::initializer_list<TestRow> rows) {
  table = SessionTable{};
  int i = 0;
  for (const TestRow& fields : rows) table.rows[static_cast<std::size_t>(i++)] = MakeRow(fields);
  table.currentRow = rows.size() == 0 ? 0 : i - 1;
}

}  // namespace quorvane::testing
