// The session table: one row per mail session, terminal-emulator session and
// user-defined process event of the analysed window, in log order.
#pragma once

#include <array>
#include <string_view>

#include "base/fixed_text.h"

namespace quorvane {

inline constexpr int kSessionRows = 860;
inline constexpr std::size_t kTimeChars = 8;
inline constexpr std::size_t kAddressChars = 18;
inline constexpr std::size_t kConnectChars = 28;
inline constexpr std::size_t kMailerChars = 48;
inline constexpr std::size_t kPasswordChars = 6;

// The kind of a row; its value is the character the session list prints.
enum class SessionKind : char {
  kNone = 0,  // a row no line opened: the one row of an empty window
  kIncoming = 'i',
  kOutgoing = 'o',
  kTerminal = 'T',    // the terminal emulator
  kProcess = 'p',     // a user-defined process
  kBbs = 'B',         // a human caller found in the BBS log
  kUnfinished = '?',  // no end was seen: the timing pass ends it at its start
};

inline char KindChar(SessionKind kind) { return static_cast<char>(kind); }

// The addresses of rows that have no network address: a human caller's,
// which the BBS match looks for, and a failed handshake's. The reports
// print them and tell the rows by them.
inline constexpr std::string_view kTerminalCallAddress = "Terminal Call";
inline constexpr std::string_view kHandshakeFailureAddress = "Handshake failure";

struct SessionRecord {
  FixedText<kTimeChars> startTime;   // HH:MM:SS of the line that opened the row
  FixedText<kTimeChars> endTime;     // empty until an end event is seen
  FixedText<kAddressChars> address;  // network address or a fixed name
  FixedText<kConnectChars> connectText;
  float bytesSent = 0;
  float bytesReceived = 0;
  FixedText<kMailerChars> mailerText;
  SessionKind sessionType = SessionKind::kNone;
  FixedText<kPasswordChars> passwordMark;
  float duration = 0;  // seconds
  float cps = 0;       // mean transfer speed
  char crashMark = 0;  // '!' or ' '; zero until the timing pass sets it
};

struct SessionTable {
  std::array<SessionRecord, kSessionRows> rows{};
  int currentRow = -1;  // the last opened row; -1 while there is none
  // Set once a row beyond the capacity was refused; from then on the rest of
  // the read leaves the table alone.
  bool full = false;

  bool HasRows() const { return currentRow >= 0; }
  int size() const { return currentRow + 1; }

  // Opens a row of `kind` whose startTime is columns 6 to 13 of `line`.
  // Returns nullptr (and sets `full`) when the table has no room left.
  SessionRecord* OpenRow(SessionKind kind, std::string_view line);
  // The row at currentRow, or nullptr while there is none.
  SessionRecord* CurrentRecord();
  // endTime of the current row := columns 6 to 13 of `line`.
  void SetEndTime(std::string_view line);
  // Clears the current row's address and lowers currentRow (merge rule).
  void GiveBackCurrentRow();
};

// Columns 6 to 13 of a log line, cut at its end (its time of day).
std::string_view LineTime(std::string_view line);

// Seconds after midnight of an HH:MM:SS time, each part read with FieldReal;
// an empty time is 0.
double TimeSeconds(std::string_view time);

}  // namespace quorvane
