#include "platform/interrupt_cleanup.h"

#include <atomic>
#include <cstring>
#include <system_error>

#include "platform/native_path.h"

namespace quorvane {
namespace {

// The names are kept in the system's form (UTF-16 on Win32), in the same
// number of bytes everywhere.
constexpr std::size_t kNameChars = static_cast<std::size_t>(kInterruptCleanupNameBytes) / sizeof(InterruptNameChar);

struct Slot {
  std::atomic<bool> used{false};   // also taken while the name is written
  std::atomic<bool> armed{false};  // the name is complete: remove it
  InterruptNameChar name[kNameChars]{};
};

// Made by the compiler: a constructor at start would write all 64 KiB.
constinit Slot slots[kInterruptCleanupSlots];

static_assert(std::atomic<bool>::is_always_lock_free, "the handler reads the flags");

}  // namespace

void ForEachArmedName(void (*remove)(const InterruptNameChar* name)) {
  for (Slot& slot : slots) {
    if (slot.armed.load()) remove(slot.name);
  }
}

int RemoveOnInterrupt(const std::string& cp866Name) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(NativePath(cp866Name), ec);
  if (ec) return -1;
  const std::filesystem::path::string_type& native = absolute.native();
  if (native.size() + 1 > kNameChars) return -1;
  InstallInterruptHandlerOnce();
  for (int i = 0; i < kInterruptCleanupSlots; ++i) {
    Slot& slot = slots[i];
    bool expected = false;
    if (!slot.used.compare_exchange_strong(expected, true)) continue;
    std::memcpy(slot.name, native.c_str(), (native.size() + 1) * sizeof(InterruptNameChar));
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
