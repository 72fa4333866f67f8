#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/output_file.h"

namespace quorvane {

OutputTarget ResolveOutputName(const std::string& name) {
  OutputTarget where;
  where.target = name;
  struct stat there {};
  if (::lstat(name.c_str(), &there) != 0) {
    where.usable = true;
    return where;
  }
  if (S_ISREG(there.st_mode)) {
    where.usable = where.exists = where.keepable = true;
    return where;
  }
  if (!S_ISLNK(there.st_mode)) return where;
  struct stat named {};
  const bool resolves = ::stat(name.c_str(), &named) == 0;
  if (resolves && !S_ISREG(named.st_mode)) return where;
  where.usable = true;
  // Another user's link, or one that leads nowhere, is replaced as it
  // stands; its file is neither written nor read.
  if (!resolves || there.st_uid != ::geteuid() || named.st_uid != ::geteuid()) return where;
  char* resolved = ::realpath(name.c_str(), nullptr);
  if (resolved == nullptr) return where;
  where.target = resolved;
  std::free(resolved);
  where.exists = where.keepable = true;
  return where;
}

void TakeOwnerAndModeOfPath(TextWriter& file, const std::string& model) {
  struct stat info {};
  std::FILE* stream = file.stream();
  if (stream == nullptr || ::stat(model.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
  const int fd = ::fileno(stream);
  if (::fchown(fd, info.st_uid, info.st_gid) != 0) {
    [[maybe_unused]] const int ignored = ::fchown(fd, static_cast<uid_t>(-1), info.st_gid);
  }
  ::fchmod(fd, info.st_mode & 0777);
}

}  // namespace quorvane
