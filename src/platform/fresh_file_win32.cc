#include <windows.h>

#include "platform/fresh_file.h"
#include "platform/native_path.h"

namespace quorvane {
namespace {

constexpr int kAttempts = 3;

// Others may read the fresh file and rename it (the move into place), but
// not delete it from under this run: a second run finds it in use.
constexpr DWORD kShareNoDelete = FILE_SHARE_READ | FILE_SHARE_WRITE;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD kAppendOnly = FILE_APPEND_DATA | SYNCHRONIZE;

FreshFile ClearLeftover(const std::wstring& name, const FileSet& keep) {
  const DWORD attributes = ::GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return FreshFile::kCreated;
  // A link is removed as itself, never what it names.
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    return ::DeleteFileW(name.c_str()) ? FreshFile::kCreated : FreshFile::kRefused;
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return FreshFile::kRefused;
  const HANDLE h = ::CreateFileW(name.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    return ::GetLastError() == ERROR_SHARING_VIOLATION ? FreshFile::kInUse : FreshFile::kRefused;
  }
  FreshFile result = FreshFile::kRefused;
  if (::GetFileType(h) == FILE_TYPE_DISK && !keep.Holds(IdentityOfHandle(reinterpret_cast<std::intptr_t>(h)))) {
    if (!TryLockHandle(reinterpret_cast<std::intptr_t>(h))) {
      result = FreshFile::kInUse;
    } else {
      ::CloseHandle(h);
      // A read-only leftover is still a leftover: the name is the run's.
      if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        ::SetFileAttributesW(name.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
      }
      // A handle of another run that forbids deletion makes it in use.
      if (::DeleteFileW(name.c_str())) return FreshFile::kCreated;
      return ::GetLastError() == ERROR_SHARING_VIOLATION ? FreshFile::kInUse : FreshFile::kRefused;
    }
  }
  ::CloseHandle(h);
  return result;
}

}  // namespace

FreshFile CreateFreshFile(const std::string& path, const FileSet& keep, std::intptr_t* handle) {
  *handle = -1;
  if (path.empty()) return FreshFile::kRefused;
  const std::wstring name = NativePath(path).wstring();
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const HANDLE h = ::CreateFileW(name.c_str(), kAppendOnly | GENERIC_READ, kShareNoDelete, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      TryLockHandle(reinterpret_cast<std::intptr_t>(h));
      *handle = reinterpret_cast<std::intptr_t>(h);
      return FreshFile::kCreated;
    }
    const DWORD error = ::GetLastError();
    // A file deleted while another handle holds it lingers until that closes.
    if (error == ERROR_ACCESS_DENIED && ::GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES) {
      return FreshFile::kInUse;
    }
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return FreshFile::kRefused;
    const FreshFile cleared = ClearLeftover(name, keep);
    if (cleared != FreshFile::kCreated) return cleared;
  }
  return FreshFile::kRefused;
}

bool TryLockHandle(std::intptr_t handle) {
  // The highest byte range: data is never written there, so the mailer's
  // appends to a locked log are not refused.
  OVERLAPPED at{};
  at.Offset = 0xFFFFFFFEu;
  at.OffsetHigh = 0x7FFFFFFFu;
  return ::LockFileEx(reinterpret_cast<HANDLE>(handle), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                      &at) != 0;
}

}  // namespace quorvane
