#include <stdio.h>
#include <unistd.h>

#include <cerrno>

#include "platform/stdio_file.h"

namespace quorvane {

std::FILE* OpenStdioFile(const std::string& path, FileAccess access, OpenFailure* failure) {
  const char* mode = access == FileAccess::kRead ? "rb" : access == FileAccess::kWrite ? "wb" : "ab";
  std::FILE* file = std::fopen(path.c_str(), mode);
  *failure = file != nullptr ? OpenFailure::kNone : OpenFailure::kOther;
  return file;
}

std::FILE* OpenStandardInputFile() {
  const int fd = ::dup(0);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "rb");
  if (file == nullptr) ::close(fd);
  return file;
}

bool SeekStdioFile(std::FILE* file, std::int64_t position) {
  return ::fseeko(file, static_cast<off_t>(position), SEEK_SET) == 0;
}

bool SeekStdioFileEnd(std::FILE* file) { return ::fseeko(file, 0, SEEK_END) == 0; }

std::int64_t StdioFilePosition(std::FILE* file) { return static_cast<std::int64_t>(::ftello(file)); }

}  // namespace quorvane
