#include <windows.h>

#include "platform/file_replace.h"
#include "platform/native_path.h"

namespace quorvane {
namespace {

// As many tries, as far apart, as the log's open gets: three seconds.
constexpr int kMoveAttempts = 151;
constexpr DWORD kMovePauseMilliseconds = 20;

}  // namespace

// Asks for the right to delete the file while sharing everything: the open
// succeeds only when every handle on it, this program's own included,
// allows the file to be renamed over. The mailer writing its log without
// sharing that refuses it, and so does any program holding the file
// exclusively.
bool CanReplaceFile(const std::string& path) {
  const HANDLE handle =
      ::CreateFileW(NativePath(path).c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(handle);
  return true;
}

bool RenamesOverOpenFiles() { return false; }

bool LinkFile(const std::string& existing, const std::string& link) {
  return ::CreateHardLinkW(NativePath(link).c_str(), NativePath(existing).c_str(), nullptr) != 0;
}

// std::filesystem::rename allows a copy, which across volumes would write
// the log in place; a move without it fails cleanly there instead.
// ReplaceFileW is not used: some of its failures leave the replaced file
// under a temporary name, and the log must never go missing.
bool ReplaceFileByRename(const std::string& from, const std::string& to) {
  const std::wstring source = NativePath(from).wstring();
  const std::wstring target = NativePath(to).wstring();
  // The log's own attributes (hidden, archive) go over to its successor.
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES)
    ::SetFileAttributesW(source.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  // Another program (a viewer, a virus scanner) may hold the target for a
  // moment: the move is tried again as the log's open is, and the reason of
  // the last try is left for the caller.
  for (int attempt = 1;; ++attempt) {
    if (::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0) {
      return true;
    }
    const DWORD error = ::GetLastError();
    const bool busy = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED;
    if (!busy || attempt >= kMoveAttempts) return false;
    ::Sleep(kMovePauseMilliseconds);
    ::SetLastError(error);
  }
}

}  // namespace quorvane
