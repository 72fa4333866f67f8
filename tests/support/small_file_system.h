// A file system of a few pages mounted for one test, so that a test can
// fill the disk for real.
#pragma once

#include <string>

namespace quorvane::testing {

class SmallFileSystem {
 public:
  // Mounts a tmpfs of `kib` KiB on a fresh directory. Only root may, and
  // only where the machine allows mounts: ok() tells, why() says why not.
  explicit SmallFileSystem(int kib);
  ~SmallFileSystem();
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  bool ok() const { return mounted_; }
  const std::string& why() const { return why_; }
  const std::string& path() const { return path_; }

  // Fills what is left with a file of its own: the next write that needs
  // room fails.
  void Fill() const;

 private:
  std::string path_;
  std::string why_;
  bool mounted_ = false;
};

}  // namespace quorvane::testing
