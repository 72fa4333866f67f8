#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/interrupt_cleanup.h"

namespace quorvane {
namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

void Unlink(const char* name) { ::unlink(name); }

// Removes every armed file, then lets the signal end the program with its
// default action: it is delivered again when the handler returns.
extern "C" void RemoveFilesAndResignal(int signal) {
  const int interrupted = errno;
  ForEachArmedName(Unlink);
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  ::sigaction(signal, &byDefault, nullptr);
  ::raise(signal);
  errno = interrupted;
}

}  // namespace

void InstallInterruptHandlerOnce() {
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

}  // namespace quorvane
