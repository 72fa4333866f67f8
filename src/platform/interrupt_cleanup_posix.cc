#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/interrupt_cleanup.h"
#include "platform/native_path.h"

namespace quorvane {
namespace {

struct Slot {
  std::atomic<bool> used{false};   // also taken while the name is written
  std::atomic<bool> armed{false};  // the name is complete: remove it
  char name[kInterruptCleanupNameBytes];
};

Slot slots[kInterruptCleanupSlots];

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

static_assert(std::atomic<bool>::is_always_lock_free, "the handler reads the flags");

// Removes every armed file, then lets the signal end the program with its
// default action: it is delivered again when the handler returns.
extern "C" void RemoveFilesAndResignal(int signal) {
  const int interrupted = errno;
  for (Slot& slot : slots) {
    if (slot.armed.load()) ::unlink(slot.name);
  }
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  ::sigaction(signal, &byDefault, nullptr);
  ::raise(signal);
  errno = interrupted;
}

void InstallOnce() {
  static const bool installed = [] {
    struct sigaction remove {};
    remove.sa_handler = RemoveFilesAndResignal;
    sigemptyset(&remove.sa_mask);
    for (int signal : kEndingSignals) sigaddset(&remove.sa_mask, signal);
    for (int signal : kEndingSignals) {
      struct sigaction previous {};
      ::sigaction(signal, nullptr, &previous);
      if (previous.sa_handler != SIG_IGN) ::sigaction(signal, &remove, nullptr);
    }
    return true;
  }();
  (void)installed;
}

}  // namespace

int RemoveOnInterrupt(const std::string& cp866Name) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(NativePath(cp866Name), ec);
  if (ec) return -1;
  const std::string& native = absolute.native();
  if (native.size() + 1 > static_cast<std::size_t>(kInterruptCleanupNameBytes)) return -1;
  InstallOnce();
  for (int i = 0; i < kInterruptCleanupSlots; ++i) {
    Slot& slot = slots[i];
    bool expected = false;
    if (!slot.used.compare_exchange_strong(expected, true)) continue;
    std::memcpy(slot.name, native.c_str(), native.size() + 1);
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
