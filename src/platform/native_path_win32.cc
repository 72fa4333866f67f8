#include <windows.h>

#include "platform/cp866_utf16.h"
#include "platform/native_path.h"

namespace quorvane {
namespace {

// Longer paths need the "\\?\" form, which the system takes without any
// clean-up of its own: it is made from the full, normalised path.
constexpr std::size_t kLongestPlainPath = 259;

std::wstring Wide(const std::string& cp866) {
  const std::u16string wide = Cp866NameToUtf16(cp866);
  return std::wstring(wide.begin(), wide.end());
}

std::wstring FullPath(const std::wstring& path) {
  const DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return L"";
  std::wstring full(size, L'\0');
  const DWORD got = ::GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  if (got == 0 || got >= size) return L"";
  full.resize(got);
  return full;
}

}  // namespace

std::filesystem::path NativePath(const std::string& cp866) {
  const std::wstring wide = Wide(cp866);
  if (wide.empty() || wide.rfind(L"\\\\?\\", 0) == 0) return wide;
  // A short relative name may still be long once the current directory is
  // put in front of it.
  const std::wstring full = FullPath(wide);
  if (full.empty() || full.size() <= kLongestPlainPath) return wide;
  if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

std::string Cp866Name(const std::filesystem::path& native) {
  const std::wstring& wide = native.native();
  return Utf16ToCp866Name(std::u16string(wide.begin(), wide.end()));
}

std::string ShownName(const std::string& name) { return ShownCp866Name(name); }

}  // namespace quorvane
