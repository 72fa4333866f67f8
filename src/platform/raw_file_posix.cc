#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>

#include "platform/raw_file.h"

namespace quorvane {
namespace {

int Fd(std::intptr_t handle) { return static_cast<int>(handle); }

// The most one call of the kernel's copy is asked for.
constexpr std::int64_t kLargestKernelCopy = std::int64_t{1} << 30;

}  // namespace

RawFile::~RawFile() { Close(); }

bool RawFile::Open(const std::string& path, Mode mode) {
  Close();
  // Not handed on to the archiver, which must not hold the log.
  int flags = O_CLOEXEC | O_NONBLOCK;
  switch (mode) {
    case Mode::kRead:
      flags |= O_RDONLY;
      break;
    case Mode::kAppend:
      flags |= O_WRONLY | O_APPEND;
      break;
  }
  int handle;
  do {
    handle = ::open(path.c_str(), flags, 0666);
  } while (handle < 0 && errno == EINTR);
  if (handle < 0) return false;
  struct stat info {};
  // The descriptor blocks again: a plain file never waits anyway.
  if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode) ||
      ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK) != 0) {
    ::close(handle);
    return false;
  }
  handle_ = handle;
  return true;
}

std::int64_t RawFile::ReadAt(std::int64_t offset, char* data, std::size_t size) {
  if (handle_ < 0) return -1;
  ssize_t n;
  do {
    n = ::pread(Fd(handle_), data, size, static_cast<off_t>(offset));
  } while (n < 0 && errno == EINTR);
  if (n < 0) NoteError();
  return n;
}

bool RawFile::Write(std::string_view bytes, std::size_t* written) {
  if (written != nullptr) *written = 0;
  if (handle_ < 0) return false;
  while (!bytes.empty()) {
    const ssize_t n = ::write(Fd(handle_), bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      NoteError();
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
    if (written != nullptr) *written += static_cast<std::size_t>(n);
  }
  return true;
}

bool RawFile::AppendCopy(RawFile& from, std::int64_t offset, std::int64_t length, CopyWay way) {
  if (handle_ < 0 || from.handle_ < 0 || length < 0) return false;
  const int out = Fd(handle_);
  const int flags = way == CopyWay::kFastest && length > 0 ? ::fcntl(out, F_GETFL) : -1;
  off_t outAt = static_cast<off_t>(Size());
  // The kernel's copy refuses a descriptor that appends: it writes at the
  // size instead, which no one else moves meanwhile.
  if (flags >= 0 && outAt >= 0 && ::fcntl(out, F_SETFL, flags & ~O_APPEND) == 0) {
    off_t inAt = static_cast<off_t>(offset);
    while (length > 0) {
      const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(length, kLargestKernelCopy));
      const ssize_t n = ::copy_file_range(Fd(from.handle_), &inAt, out, &outAt, want, 0);
      if (n < 0 && errno == EINTR) continue;
      // A kernel or file system that cannot copy this pair (across file
      // systems, on tmpfs, too old) leaves the rest to the buffer, which
      // also reports an error or an end of `from` the kernel ran into.
      if (n <= 0) break;
      offset += n;
      length -= n;
    }
    ::fcntl(out, F_SETFL, flags);
  }
  return AppendThroughBuffer(from, offset, length);
}

bool RawFile::HeldByNoOneElse() {
#if defined(F_SETLEASE) && defined(F_SETSIG)
  // A write lease is granted only while no other descriptor is open on the
  // file; it is given back at once. Should someone open the file in that
  // moment, the notice comes as SIGURG, which is ignored, not as SIGIO,
  // which would end the run. Refused to one who does not own the file, or
  // on a file system without leases: that cannot tell.
  if (handle_ < 0 || ::fcntl(Fd(handle_), F_SETSIG, SIGURG) != 0) return false;
  if (::fcntl(Fd(handle_), F_SETLEASE, F_WRLCK) != 0) return false;
  ::fcntl(Fd(handle_), F_SETLEASE, F_UNLCK);
  return true;
#else
  return false;
#endif
}

std::int64_t RawFile::Size() const {
  struct stat info {};
  if (handle_ < 0 || ::fstat(Fd(handle_), &info) != 0) return -1;
  return static_cast<std::int64_t>(info.st_size);
}

void RawFile::TakeOwnerAndMode(const RawFile& model) {
  struct stat info {};
  if (handle_ < 0 || model.handle_ < 0 || ::fstat(Fd(model.handle_), &info) != 0) return;
  // The owner first: a change of owner may clear the set-id bits.
  if (::fchown(Fd(handle_), info.st_uid, info.st_gid) != 0) {
    [[maybe_unused]] const int ignored = ::fchown(Fd(handle_), static_cast<uid_t>(-1), info.st_gid);
  }
  ::fchmod(Fd(handle_), info.st_mode & 07777);
}

bool RawFile::Close() {
  if (handle_ < 0) return true;
  const int handle = Fd(handle_);
  handle_ = -1;
  if (::close(handle) == 0) return true;
  NoteError();
  return false;
}

void RawFile::NoteError() { error_ = std::strerror(errno); }

}  // namespace quorvane
