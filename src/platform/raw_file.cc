/*
 * The parts of RawFile that make no system call themselves: opening a fresh file, and a buffered
 * copy built on the platform's ReadAt and Write.
 */
#include "platform/raw_file.h"

#include <algorithm>
#include <memory>

namespace quorvane {
namespace {

constexpr std::size_t kCopyBufferBytes = std::size_t{1} << 20;

}  // namespace

FreshFile RawFile::CreateFresh(const std::string& path, const FileSet& keep) {
  // Closing first leaves the object closed unless the result is kCreated.
  Close();
  std::intptr_t handle = -1;
  const FreshFile result = CreateFreshFile(path, keep, &handle);
  if (result == FreshFile::kCreated) handle_ = handle;
  return result;
}

bool RawFile::AppendThroughBuffer(RawFile& from, std::int64_t offset, std::int64_t length) {
  if (length <= 0) return length == 0;
  const std::unique_ptr<char[]> buffer(new char[kCopyBufferBytes]);
  while (length > 0) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(length, kCopyBufferBytes));
    const std::int64_t n = from.ReadAt(offset, buffer.get(), want);
    // Zero means `from` ended early; blocks already appended stay in the file.
    if (n <= 0) return false;
    if (!Write({buffer.get(), static_cast<std::size_t>(n)})) return false;
    offset += n;
    length -= n;
  }
  return true;
}

}  // namespace quorvane
