// The system side of the text files: opening as binary, and 64-bit
// positions (a station's log may be larger than 2 GiB).
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace quorvane {

enum class FileAccess { kRead, kWrite, kAppend };

// Why an open failed: kBusy when another process holds the file in a way
// that forbids this open for the moment (Win32 sharing or lock violation).
enum class OpenFailure { kNone, kBusy, kOther };

// Opens the file as binary, truncating for kWrite. Every open lets other
// processes read, write, rename and delete the file meanwhile, so the
// mailer goes on writing its log. Opening never waits (a pipe without a
// writer reads as empty); a file opened for writing must be a plain file,
// and on POSIX a link is never followed to it. Null on failure, with the
// reason.
std::FILE* OpenStdioFile(const std::string& path, FileAccess access, OpenFailure* failure);

// Standard input as a binary file of its own (closing it leaves standard
// input open); null on failure.
std::FILE* OpenStandardInputFile();

// A stream appending through an open system handle (a descriptor, a
// HANDLE), which it then owns: a file of CreateFreshFile. Null on failure,
// with the handle closed.
std::FILE* StdioFileOfHandle(std::intptr_t handle);

// Waits until a pipe opened for reading has a writer with something to
// say, or its writer has gone, at most `wait`: false when none came. A
// plain file never waits. (Opening a pipe does not wait for its writer.)
bool AwaitPipeWriter(std::FILE* file, std::chrono::milliseconds wait);

// Seeks to a byte offset from the start; false on failure.
bool SeekStdioFile(std::FILE* file, std::int64_t position);

// Seeks to the end; false on failure.
bool SeekStdioFileEnd(std::FILE* file);

// The current byte offset, or -1.
std::int64_t StdioFilePosition(std::FILE* file);

}  // namespace quorvane
