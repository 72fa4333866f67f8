#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/fresh_file.h"

namespace quorvane {
namespace {

// A name that keeps coming back after its removal is someone's game.
constexpr int kAttempts = 3;

int OpenNew(const std::string& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_APPEND | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// What to do with the entry that stands under the name.
FreshFile ClearLeftover(const std::string& path, const FileSet& keep) {
  struct stat there {};
  if (::lstat(path.c_str(), &there) != 0) return errno == ENOENT ? FreshFile::kCreated : FreshFile::kRefused;
  if (S_ISLNK(there.st_mode)) {
    // A link to a device or pipe is somebody's choice, and stays; any other
    // is removed, which removes the link, never what it names.
    struct stat named {};
    if (::stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode)) return FreshFile::kRefused;
    return ::unlink(path.c_str()) == 0 || errno == ENOENT ? FreshFile::kCreated : FreshFile::kRefused;
  }
  if (!S_ISREG(there.st_mode)) return FreshFile::kRefused;
  FileIdentity id;
  id.known = true;
  id.volume = static_cast<std::uint64_t>(there.st_dev);
  id.file = static_cast<std::uint64_t>(there.st_ino);
  if (keep.Holds(id)) return FreshFile::kRefused;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return FreshFile::kRefused;
  FreshFile result = FreshFile::kRefused;
  if (SameFile(id, IdentityOfHandle(fd))) {
    if (!TryLockHandle(fd)) {
      result = FreshFile::kInUse;
    } else if (::unlink(path.c_str()) == 0 || errno == ENOENT) {
      result = FreshFile::kCreated;
    }
  }
  ::close(fd);
  return result;
}

}  // namespace

FreshFile CreateFreshFile(const std::string& path, const FileSet& keep, std::intptr_t* handle) {
  *handle = -1;
  if (path.empty()) return FreshFile::kRefused;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const int fd = OpenNew(path);
    if (fd >= 0) {
      // Nobody else can hold a lock on a file this fresh.
      TryLockHandle(fd);
      *handle = fd;
      return FreshFile::kCreated;
    }
    if (errno != EEXIST) return FreshFile::kRefused;
    const FreshFile cleared = ClearLeftover(path, keep);
    if (cleared != FreshFile::kCreated) return cleared;
  }
  return FreshFile::kRefused;
}

bool TryLockHandle(std::intptr_t handle) {
  int result;
  do {
    result = ::flock(static_cast<int>(handle), LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

}  // namespace quorvane
