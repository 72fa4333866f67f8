/*
 * Opens a Win32 handle, turns it into a C runtime descriptor and that into a stdio stream.
 * Ownership moves along with each step, so a failure closes just the outermost layer reached:
 * CloseHandle before there is a descriptor, _close after, which closes the handle too. The streams
 * are binary throughout, as the text translation is done by the callers.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "platform/native_path.h"
#include "platform/stdio_file.h"

namespace quorvane {

std::FILE* OpenStdioFile(const std::string& path, FileAccess access, OpenFailure* failure) {
  *failure = OpenFailure::kOther;
  const DWORD rights = access == FileAccess::kRead ? GENERIC_READ : GENERIC_WRITE;
  const DWORD disposition = access == FileAccess::kRead    ? OPEN_EXISTING
                            : access == FileAccess::kWrite ? CREATE_ALWAYS
                                                           : OPEN_ALWAYS;
  // All three share flags are given because a missing one would make another process's open,
  // rename or delete fail for as long as this handle lives.
  const HANDLE handle =
      ::CreateFileW(NativePath(path).c_str(), rights, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    // Read at once, before another system call can replace the code.
    const DWORD error = ::GetLastError();
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) *failure = OpenFailure::kBusy;
    return nullptr;
  }
  // Outputs are plain files only: a device or pipe under the name is refused.
  if (access != FileAccess::kRead && ::GetFileType(handle) != FILE_TYPE_DISK) {
    ::CloseHandle(handle);
    return nullptr;
  }
  const int flags = _O_BINARY | (access == FileAccess::kRead     ? _O_RDONLY
                                 : access == FileAccess::kAppend ? _O_APPEND
                                                                 : 0);
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), flags);
  if (fd < 0) {
    ::CloseHandle(handle);
    return nullptr;
  }
  const char* mode = access == FileAccess::kRead ? "rb" : access == FileAccess::kWrite ? "wb" : "ab";
  std::FILE* file = ::_fdopen(fd, mode);
  if (file == nullptr) {
    ::_close(fd);
    return nullptr;
  }
  *failure = OpenFailure::kNone;
  return file;
}

std::FILE* OpenStandardInputFile() {
  // The binary mode is set on the copy's descriptor; in text mode the runtime would drop CRs and
  // take Ctrl-Z for the end of the input.
  const int fd = ::_dup(0);
  if (fd < 0) return nullptr;
  ::_setmode(fd, _O_BINARY);
  std::FILE* file = ::_fdopen(fd, "rb");
  if (file == nullptr) ::_close(fd);
  return file;
}

std::FILE* StdioFileOfHandle(std::intptr_t handle) {
  // INVALID_HANDLE_VALUE as an integer is -1; other negative values are not refused here.
  if (handle == -1) return nullptr;
  const int fd = ::_open_osfhandle(handle, _O_BINARY | _O_APPEND);
  if (fd < 0) {
    ::CloseHandle(reinterpret_cast<HANDLE>(handle));
    return nullptr;
  }
  std::FILE* file = ::_fdopen(fd, "ab");
  if (file == nullptr) ::_close(fd);
  return file;
}

// A pipe handed to the program (a redirection) already has its writer.
bool AwaitPipeWriter(std::FILE*, std::chrono::milliseconds) { return true; }

// The 64-bit call is needed because long, which fseek takes, has 32 bits on Win32.
bool SeekStdioFile(std::FILE* file, std::int64_t position) { return ::_fseeki64(file, position, SEEK_SET) == 0; }

bool SeekStdioFileEnd(std::FILE* file) { return ::_fseeki64(file, 0, SEEK_END) == 0; }

std::int64_t StdioFilePosition(std::FILE* file) { return ::_ftelli64(file); }

}  // namespace quorvane
