#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/native_path.h"
#include "platform/raw_file.h"

namespace quorvane {
namespace {

HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// Other programs may read, write, rename and delete the file meanwhile,
// as the mailer does with its log.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Appending access alone: the system puts every write at the end.
constexpr DWORD kAppendOnly = FILE_APPEND_DATA | SYNCHRONIZE;

HANDLE OpenShared(const std::string& path, DWORD access, DWORD disposition) {
  return ::CreateFileW(NativePath(path).c_str(), access, kShareAll, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

}  // namespace

RawFile::~RawFile() { Close(); }

bool RawFile::Open(const std::string& path, Mode mode) {
  Close();
  HANDLE h = INVALID_HANDLE_VALUE;
  switch (mode) {
    case Mode::kRead:
      h = OpenShared(path, GENERIC_READ, OPEN_EXISTING);
      break;
    case Mode::kAppend:
      h = OpenShared(path, kAppendOnly, OPEN_EXISTING);
      break;
  }
  // A directory does not open without backup semantics.
  if (h == INVALID_HANDLE_VALUE) return false;
  if (::GetFileType(h) != FILE_TYPE_DISK) {
    ::CloseHandle(h);
    return false;
  }
  handle_ = reinterpret_cast<std::intptr_t>(h);
  return true;
}

std::int64_t RawFile::ReadAt(std::int64_t offset, char* data, std::size_t size) {
  if (handle_ < 0 || offset < 0) return -1;
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset) & 0xFFFFFFFFu);
  at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
  const DWORD want = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
  DWORD got = 0;
  if (!::ReadFile(Handle(handle_), data, want, &got, &at)) {
    if (::GetLastError() == ERROR_HANDLE_EOF) return 0;
    NoteError();
    return -1;
  }
  return got;
}

bool RawFile::Write(std::string_view bytes, std::size_t* done) {
  if (done != nullptr) *done = 0;
  if (handle_ < 0) return false;
  while (!bytes.empty()) {
    const DWORD chunk = bytes.size() > 0x40000000u ? 0x40000000u : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!::WriteFile(Handle(handle_), bytes.data(), chunk, &written, nullptr) || written == 0) {
      NoteError();
      return false;
    }
    bytes.remove_prefix(written);
    if (done != nullptr) *done += written;
  }
  return true;
}

bool RawFile::AppendCopy(RawFile& from, std::int64_t offset, std::int64_t length, CopyWay) {
  return AppendThroughBuffer(from, offset, length);
}

bool RawFile::HeldByNoOneElse() { return false; }

std::int64_t RawFile::Size() const {
  LARGE_INTEGER size{};
  if (handle_ < 0 || !::GetFileSizeEx(Handle(handle_), &size)) return -1;
  return size.QuadPart;
}

// Windows files have no permission bits, owner and group to hand on this
// way: the new file has the access rights its directory gives it, and the
// replacement carries the log's attributes over.
void RawFile::TakeOwnerAndMode(const RawFile&) {}

bool RawFile::Close() {
  if (handle_ < 0) return true;
  const HANDLE h = Handle(handle_);
  handle_ = -1;
  if (::CloseHandle(h) != 0) return true;
  NoteError();
  return false;
}

// The system's own texts come in the ANSI code page; the common causes are
// named here in plain words, the rest by number.
void RawFile::NoteError() {
  const DWORD code = ::GetLastError();
  switch (code) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      error_ = "No space left on device";
      break;
    case ERROR_ACCESS_DENIED:
      error_ = "Access denied";
      break;
    default:
      error_ = "system error " + std::to_string(code);
  }
}

}  // namespace quorvane
