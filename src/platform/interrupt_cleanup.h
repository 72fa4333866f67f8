// Files that must not outlive a run that is interrupted: the scratch file
// and the temporary files. While a file is registered, an ending signal
// (POSIX: SIGINT, SIGTERM, SIGHUP; Win32: Ctrl-C, Ctrl-Break and the
// console's close) removes it before the program ends the way that signal
// ends it. A signal the process ignores (nohup) stays ignored.
//
// The handler does nothing but remove names prepared beforehand, so it is
// safe in a signal: the table is fixed, the names are kept in the system's
// form and made absolute when they are registered.
#pragma once

#include <filesystem>
#include <string>

namespace quorvane {

// How many files can be registered at once, and the longest name kept (in
// the system's form, with its end mark); a longer one is not registered.
inline constexpr int kInterruptCleanupSlots = 16;
inline constexpr int kInterruptCleanupNameBytes = 4096;

// Registers a CP866 file name for removal on an ending signal (installing
// the handlers on first use); returns its slot, or -1 when the table is full
// or the name too long.
int RemoveOnInterrupt(const std::string& cp866Name);

// Lets the file of a slot live on an ending signal (-1 is ignored).
void KeepOnInterrupt(int slot);

// Between the table (interrupt_cleanup.cc, the same on every system) and
// the system's handler (interrupt_cleanup_posix.cc, _win32.cc).
using InterruptNameChar = std::filesystem::path::value_type;

// Installs the system's handler; called by the first registration.
void InstallInterruptHandlerOnce();

// Calls `remove` with every armed name: the handler's whole work. Safe in a
// signal: it reads lock-free flags and names in fixed storage.
void ForEachArmedName(void (*remove)(const InterruptNameChar* name));

// A file registered for the lifetime of this object.
class RemovedOnInterrupt {
 public:
  RemovedOnInterrupt() = default;
  explicit RemovedOnInterrupt(const std::string& cp866Name) : slot_(RemoveOnInterrupt(cp866Name)) {}
  ~RemovedOnInterrupt() { KeepOnInterrupt(slot_); }
  RemovedOnInterrupt(const RemovedOnInterrupt&) = delete;
  RemovedOnInterrupt& operator=(const RemovedOnInterrupt&) = delete;

  // Registers another name in place of the one held.
  void Reset(const std::string& cp866Name) {
    KeepOnInterrupt(slot_);
    slot_ = RemoveOnInterrupt(cp866Name);
  }
  void Release() {
    KeepOnInterrupt(slot_);
    slot_ = -1;
  }

 private:
  int slot_ = -1;
};

}  // namespace quorvane
