/*
 * Fills identity records from stat results, for a path, a descriptor or a stream. The stream form
 * goes through its descriptor, and a failed call gives a default record that counts as unknown.
 */
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_identity.h"

namespace quorvane {
namespace {

FileIdentity FromStat(const struct stat& s) {
  FileIdentity id;
  id.known = true;
  id.regular = S_ISREG(s.st_mode);
  id.device = S_ISCHR(s.st_mode) || S_ISBLK(s.st_mode);
  id.volume = static_cast<std::uint64_t>(s.st_dev);
  id.file = static_cast<std::uint64_t>(s.st_ino);
  id.names = static_cast<std::uint64_t>(s.st_nlink);
  return id;
}

}  // namespace

FileIdentity IdentityOfPath(const std::string& path) {
  struct stat s;
  if (path.empty() || ::stat(path.c_str(), &s) != 0) return {};
  return FromStat(s);
}

FileIdentity IdentityOfHandle(std::intptr_t handle) {
  struct stat s;
  if (handle < 0 || ::fstat(static_cast<int>(handle), &s) != 0) return {};
  FileIdentity id = FromStat(s);
  // Only an open descriptor can be asked whether it is a terminal, so a terminal examined by path
  // still counts as a device.
  if (id.device && ::isatty(static_cast<int>(handle)) == 1) id.device = false;
  return id;
}

FileIdentity IdentityOfOpenFile(std::FILE* file) {
  if (file == nullptr) return {};
  return IdentityOfHandle(::fileno(file));
}

}  // namespace quorvane
