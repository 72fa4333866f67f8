#include <io.h>
#include <windows.h>

#include "platform/file_identity.h"
#include "platform/native_path.h"

namespace quorvane {
namespace {

FileIdentity FromHandle(HANDLE h) {
  BY_HANDLE_FILE_INFORMATION info;
  if (h != INVALID_HANDLE_VALUE && ::GetFileType(h) == FILE_TYPE_CHAR) {
    // A device has no file index; only a console is read as the user types.
    DWORD mode = 0;
    FileIdentity device;
    device.device = ::GetConsoleMode(h, &mode) == 0;
    return device;
  }
  if (h == INVALID_HANDLE_VALUE || ::GetFileInformationByHandle(h, &info) == 0) return {};
  FileIdentity id;
  id.known = true;
  id.regular = ::GetFileType(h) == FILE_TYPE_DISK && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  id.volume = info.dwVolumeSerialNumber;
  id.file = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  id.names = info.nNumberOfLinks;
  return id;
}

}  // namespace

FileIdentity IdentityOfPath(const std::string& path) {
  if (path.empty()) return {};
  // No access asked and every sharing allowed, so that a file the mailer
  // holds open is examined too; backup semantics open a directory as well.
  const HANDLE h = ::CreateFileW(NativePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return {};
  const FileIdentity id = FromHandle(h);
  ::CloseHandle(h);
  return id;
}

FileIdentity IdentityOfHandle(std::intptr_t handle) {
  if (handle == -1) return {};
  return FromHandle(reinterpret_cast<HANDLE>(handle));
}

FileIdentity IdentityOfOpenFile(std::FILE* file) {
  if (file == nullptr) return {};
  return IdentityOfHandle(::_get_osfhandle(::_fileno(file)));
}

}  // namespace quorvane
