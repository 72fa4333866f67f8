/*
 * Opens files as descriptors first, checks the open descriptor with fstat and only then wraps it
 * in a stdio stream, so the checks concern the file really opened and not a name that may change
 * meanwhile. Whoever wraps a descriptor also closes it when fdopen fails; after success fclose on
 * the stream does that. The seek and position functions work on the stream, with off_t offsets.
 */
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/stdio_file.h"

namespace quorvane {
namespace {

// Opening never waits: a pipe without a writer opens at once (and reads
// as empty), one without a reader refuses writing. Outputs are only ever
// plain files, and never followed through a link.
int OpenDescriptor(const std::string& path, FileAccess access) {
  int flags = O_CLOEXEC | O_NONBLOCK;
  switch (access) {
    case FileAccess::kRead:
      flags |= O_RDONLY;
      break;
    case FileAccess::kWrite:
      // O_TRUNC is left out on purpose: the file is emptied further down, once it has proved to be
      // a plain file.
      flags |= O_WRONLY | O_CREAT | O_NOFOLLOW;
      break;
    case FileAccess::kAppend:
      flags |= O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW;
      break;
  }
  int fd;
  do {
    fd = ::open(path.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  struct stat info {};
  // The order counts, since the chain stops at the first failure: ftruncate comes last, so a
  // refused file keeps its contents. O_NONBLOCK served the open alone; with it left on, a read
  // from a pipe with nothing to say yet would fail with EAGAIN instead of waiting.
  const bool usable = ::fstat(fd, &info) == 0 && (access == FileAccess::kRead || S_ISREG(info.st_mode)) &&
                      !S_ISDIR(info.st_mode) && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0 &&
                      (access != FileAccess::kWrite || ::ftruncate(fd, 0) == 0);
  if (!usable) {
    ::close(fd);
    return -1;
  }
  return fd;
}

const char* StdioMode(FileAccess access) {
  return access == FileAccess::kRead ? "rb" : access == FileAccess::kWrite ? "wb" : "ab";
}

}  // namespace

std::FILE* OpenStdioFile(const std::string& path, FileAccess access, OpenFailure* failure) {
  *failure = OpenFailure::kOther;
  const int fd = OpenDescriptor(path, access);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, StdioMode(access));
  if (file == nullptr) {
    ::close(fd);
    return nullptr;
  }
  *failure = OpenFailure::kNone;
  return file;
}

std::FILE* OpenStandardInputFile() {
  const int fd = ::dup(0);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "rb");
  if (file == nullptr) ::close(fd);
  return file;
}

std::FILE* StdioFileOfHandle(std::intptr_t handle) {
  if (handle < 0) return nullptr;
  std::FILE* file = ::fdopen(static_cast<int>(handle), "ab");
  if (file == nullptr) ::close(static_cast<int>(handle));
  return file;
}

bool AwaitPipeWriter(std::FILE* file, std::chrono::milliseconds wait) {
  struct stat info {};
  if (::fstat(::fileno(file), &info) != 0 || !S_ISFIFO(info.st_mode)) return true;
  pollfd ready{::fileno(file), POLLIN, 0};
  int result;
  do {
    // poll reports a hang-up without being asked for it, so a writer that has gone also gives a
    // result above 0; 0 means the time ran out.
    result = ::poll(&ready, 1, static_cast<int>(wait.count()));
  } while (result < 0 && errno == EINTR);
  return result > 0;
}

bool SeekStdioFile(std::FILE* file, std::int64_t position) {
  return ::fseeko(file, static_cast<off_t>(position), SEEK_SET) == 0;
}

bool SeekStdioFileEnd(std::FILE* file) { return ::fseeko(file, 0, SEEK_END) == 0; }

std::int64_t StdioFilePosition(std::FILE* file) { return static_cast<std::int64_t>(::ftello(file)); }

}  // namespace quorvane
