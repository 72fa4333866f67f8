#include <windows.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/interrupt_cleanup.h"
#include "platform/native_path.h"

namespace quorvane {
namespace {

constexpr std::size_t kNameChars = static_cast<std::size_t>(kInterruptCleanupNameBytes) / sizeof(wchar_t);

struct Slot {
  std::atomic<bool> used{false};   // also taken while the name is written
  std::atomic<bool> armed{false};  // the name is complete: remove it
  wchar_t name[kNameChars];
};

Slot slots[kInterruptCleanupSlots];

// Runs on a thread of its own when the console sends an event. Removing the
// files and answering "not handled" lets the system end the program as it
// would have.
BOOL WINAPI RemoveFilesOnConsoleEvent(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT) {
    for (Slot& slot : slots) {
      if (slot.armed.load()) ::DeleteFileW(slot.name);
    }
  }
  return FALSE;
}

void InstallOnce() {
  static const bool installed = ::SetConsoleCtrlHandler(RemoveFilesOnConsoleEvent, TRUE) != 0;
  (void)installed;
}

}  // namespace

int RemoveOnInterrupt(const std::string& cp866Name) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(NativePath(cp866Name), ec);
  if (ec) return -1;
  const std::wstring& native = absolute.native();
  if (native.size() + 1 > kNameChars) return -1;
  InstallOnce();
  for (int i = 0; i < kInterruptCleanupSlots; ++i) {
    Slot& slot = slots[i];
    bool expected = false;
    if (!slot.used.compare_exchange_strong(expected, true)) continue;
    std::memcpy(slot.name, native.c_str(), (native.size() + 1) * sizeof(wchar_t));
    slot.armed.store(true);
    return i;
  }
  return -1;
}

void KeepOnInterrupt(int slot) {
  if (slot < 0 || slot >= kInterruptCleanupSlots) return;
  slots[slot].armed.store(false);
  slots[slot].used.store(false);
}

}  // namespace quorvane
