/*
 * Lists a directory with the system's find calls and returns names in the escaped CP866 form, so
 * characters CP866 lacks survive.
 */
#include <windows.h>

#include "platform/cp866_utf16.h"
#include "platform/directory.h"
#include "platform/native_path.h"

namespace quorvane {

// Listed by the system itself: the runtime's own listing cuts long paths.
bool ListDirectory(const std::string& directory, std::vector<std::string>* names) {
  names->clear();
  std::wstring pattern = NativePath(directory.empty() ? std::string(".") : directory).wstring();
  const wchar_t last = pattern.empty() ? L'\\' : pattern.back();
  // No separator is added after a colon, because "C:*" means the drive's current directory and
  // "C:\*" its root.
  if (last != L'\\' && last != L'/' && last != L':') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW entry;
  const HANDLE find = ::FindFirstFileW(pattern.c_str(), &entry);
  // No match at all counts as an empty listing, not a failure.
  if (find == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_FILE_NOT_FOUND;
  do {
    const std::wstring_view name = entry.cFileName;
    if (name == L"." || name == L"..") continue;
    names->push_back(Utf16ToCp866Name(std::u16string(name.begin(), name.end())));
  } while (::FindNextFileW(find, &entry));
  // Read before the handle is closed, as closing may change the last error.
  const bool complete = ::GetLastError() == ERROR_NO_MORE_FILES;
  ::FindClose(find);
  return complete;
}

}  // namespace quorvane
