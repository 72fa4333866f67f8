// Opening the mailer's log, which the mailer itself may hold open.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "platform/text_file.h"

namespace quorvane {

// Opening the log is tried this many times in a row before giving up.
inline constexpr int kLogOpenAttempts = 151;

// The pause between two attempts while another process holds the log in a
// way that forbids opening it (a Win32 sharing or lock violation).
inline constexpr std::chrono::milliseconds kLogBusyPause{20};

// The log's name for standard input.
inline constexpr std::string_view kStandardInputName = "-";

// A log that is a named pipe gets this long for its writer to come.
inline constexpr std::chrono::milliseconds kPipeWriterWait{10000};

// Opens the log for reading, trying again up to kLogOpenAttempts times in
// all: a log that the mailer holds for a moment may open on a later attempt.
// A pipe is waited on for its writer up to `writerWait`; one that gets none
// reads as empty. "-" is standard input. A gzip-compressed log is read
// inflated. False when no attempt succeeded.
bool OpenLog(TextReader& log, const std::string& name, std::chrono::milliseconds writerWait = kPipeWriterWait);

// Whether the named file is gzip-compressed (by its first bytes).
bool LogIsCompressed(const std::string& name);

}  // namespace quorvane
