#include <windows.h>

#include "platform/native_path.h"
#include "platform/output_file.h"

namespace quorvane {

// A link on Windows is replaced as it stands: who made it cannot be told
// as simply, and reports are rarely reached through one there.
OutputTarget ResolveOutputName(const std::string& name) {
  OutputTarget where;
  where.target = name;
  const DWORD attributes = ::GetFileAttributesW(NativePath(name).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    where.usable = true;
    return where;
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return where;
  where.usable = true;
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return where;
  const HANDLE h = ::CreateFileW(NativePath(name).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    const bool disk = ::GetFileType(h) == FILE_TYPE_DISK;
    ::CloseHandle(h);
    if (!disk) {
      where.usable = false;
      return where;
    }
  }
  where.exists = where.keepable = true;
  return where;
}

// The attributes go over with the move into place.
void TakeOwnerAndModeOfPath(TextWriter&, const std::string&) {}

}  // namespace quorvane
