// Where a test finds a second file system, so that a rename between the two fails.
#pragma once

#include <sys/stat.h>

#include <filesystem>

namespace quorvane::testing {

// /dev/shm, when it lies on another file system than the temporary directory.
inline bool HaveOtherFileSystem() {
  struct stat shm {
  }, tmp{};
  return ::stat("/dev/shm", &shm) == 0 && ::stat(std::filesystem::temp_directory_path().c_str(), &tmp) == 0 &&
         shm.st_dev != tmp.st_dev;
}

}  // namespace quorvane::testing
