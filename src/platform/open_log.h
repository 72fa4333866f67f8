// Opening the mailer's log, which the mailer itself may hold open.
#pragma once

#include <chrono>
#include <string>

#include "platform/text_file.h"

namespace quorvane {

// Opening the log is tried this many times in a row before giving up.
inline constexpr int kLogOpenAttempts = 151;

// The pause between two attempts while another process holds the log in a
// way that forbids opening it (a Win32 sharing or lock violation).
inline constexpr std::chrono::milliseconds kLogBusyPause{20};

// A log that is a named pipe gets this long for its writer to come.
inline constexpr std::chrono::milliseconds kPipeWriterWait{10000};

// Opens the log for reading, trying again up to kLogOpenAttempts times in
// all: a log that the mailer holds for a moment may open on a later attempt.
// A pipe is waited on for its writer up to `writerWait`; one that gets none
// reads as empty. False when no attempt succeeded.
bool OpenLog(TextReader& log, const std::string& name, std::chrono::milliseconds writerWait = kPipeWriterWait);

}  // namespace quorvane
