/*
 * Mounts a size-limited tmpfs on a fresh directory and undoes both in the destructor. A
 * constructor step that fails leaves its reason in why_ and mounted_ false, so check ok() before
 * Fill, which writes wherever path_ points.
 */
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "support/small_file_system.h"

namespace quorvane::testing {

SmallFileSystem::SmallFileSystem(int kib) {
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvane-small-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    why_ = "no temporary directory";
    return;
  }
  path_ = pattern;
  if (::geteuid() != 0) {
    why_ = "only root may mount a small file system";
    return;
  }
  const std::string options = "size=" + std::to_string(kib) + "k";
  if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    why_ = std::string("this machine does not allow a tmpfs mount: ") + std::strerror(errno);
    return;
  }
  mounted_ = true;
}

SmallFileSystem::~SmallFileSystem() {
  if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  // path_ is set before the root check, so the directory is removed even when nothing was mounted.
  if (!path_.empty()) ::rmdir(path_.c_str());
}

void SmallFileSystem::Fill() const {
  const int fd = ::open((path_ + "/filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  if (fd < 0) return;
  static const char kBlock[4096] = {};
  while (::write(fd, kBlock, sizeof kBlock) > 0) {
  }
  // Single bytes use up any room too small for a whole block.
  while (::write(fd, kBlock, 1) > 0) {
  }
  ::close(fd);
}

}  // namespace quorvane::testing
