#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "base/cp866.h"
#include "platform/console.h"

namespace quorvane {

bool LocaleIsUtf8(std::string_view locale) {
  // The character set follows the "." of "ru_RU.UTF-8" and stops at "@";
  // a bare "UTF-8" names it too.
  const std::size_t dot = locale.find('.');
  std::string_view codeset = dot == std::string_view::npos ? locale : locale.substr(dot + 1);
  const std::size_t at = codeset.find('@');
  if (at != std::string_view::npos) codeset = codeset.substr(0, at);
  std::string folded;
  for (char c : codeset) {
    if (c == '-' || c == '_') continue;
    folded.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return folded == "utf8";
}

namespace {

// The locale's character set: LC_ALL, else LC_CTYPE, else LANG.
std::string LocaleName() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return "";
}

void WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

// A reader of standard output that quits early (a pager) must not end the
// run before its reports are written: writes into the closed pipe just fail.
void IgnoreBrokenPipe() { ::signal(SIGPIPE, SIG_IGN); }

// The terminal's settings to put back when a signal ends the program during
// the key wait, set before the handlers are installed.
int keyWaitTerminal = -1;
termios keyWaitSaved{};
termios keyWaitRaw{};

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::size_t kEndingSignalCount = std::size(kEndingSignals);
struct sigaction endingPrevious[kEndingSignalCount];

// Puts the terminal back, then lets the signal end the program as it would
// have without the key wait: it is delivered again, with its old action,
// when the handler returns.
extern "C" void RestoreTerminalAndResignal(int signal) {
  const int interrupted = errno;
  ::tcsetattr(keyWaitTerminal, TCSANOW, &keyWaitSaved);
  for (std::size_t i = 0; i < kEndingSignalCount; ++i) {
    if (kEndingSignals[i] == signal) ::sigaction(signal, &endingPrevious[i], nullptr);
  }
  ::raise(signal);
  errno = interrupted;
}

struct sigaction stopPrevious;
struct sigaction continuePrevious;

void SetHandler(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
}

// Ctrl-Z at the key wait: the terminal goes back to the shell as it was and
// the program stops; when it is continued, the wait takes its raw mode
// again. In a process group that may not stop (orphaned) the stop is
// discarded and the wait simply goes on.
extern "C" void RestoreTerminalAndStop(int signal) {
  const int interrupted = errno;
  ::tcsetattr(keyWaitTerminal, TCSANOW, &keyWaitSaved);
  SetHandler(signal, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, signal);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  ::raise(signal);
  // Continued here.
  SetHandler(signal, RestoreTerminalAndStop);
  if (::tcgetpgrp(keyWaitTerminal) == ::getpgrp()) ::tcsetattr(keyWaitTerminal, TCSANOW, &keyWaitRaw);
  errno = interrupted;
}

// Continued after a stop the program could not see (SIGSTOP), while the
// shell had the terminal: the wait takes its raw mode again. Continued in
// the background it leaves the terminal alone.
extern "C" void RetakeRawMode(int) {
  const int interrupted = errno;
  if (::tcgetpgrp(keyWaitTerminal) == ::getpgrp()) ::tcsetattr(keyWaitTerminal, TCSANOW, &keyWaitRaw);
  errno = interrupted;
}

// While it lives, Ctrl-C and the other ending signals restore the terminal
// before they end the program, and a stop and continue (Ctrl-Z, "fg") give
// the terminal back and take the raw mode again. A signal the process
// ignores (nohup) stays ignored.
class TerminalRestoredOnSignal {
 public:
  TerminalRestoredOnSignal(int tty, const termios& saved, const termios& raw) {
    keyWaitTerminal = tty;
    keyWaitSaved = saved;
    keyWaitRaw = raw;
    struct sigaction restore {};
    restore.sa_handler = RestoreTerminalAndResignal;
    sigemptyset(&restore.sa_mask);
    for (std::size_t i = 0; i < kEndingSignalCount; ++i) {
      ::sigaction(kEndingSignals[i], nullptr, &endingPrevious[i]);
      installed_[i] = endingPrevious[i].sa_handler != SIG_IGN;
      if (installed_[i]) ::sigaction(kEndingSignals[i], &restore, nullptr);
    }
    ::sigaction(SIGTSTP, nullptr, &stopPrevious);
    stopInstalled_ = stopPrevious.sa_handler != SIG_IGN;
    if (stopInstalled_) {
      ::sigaction(SIGCONT, nullptr, &continuePrevious);
      SetHandler(SIGCONT, RetakeRawMode);
      SetHandler(SIGTSTP, RestoreTerminalAndStop);
    }
  }
  ~TerminalRestoredOnSignal() {
    if (stopInstalled_) {
      ::sigaction(SIGTSTP, &stopPrevious, nullptr);
      ::sigaction(SIGCONT, &continuePrevious, nullptr);
    }
    for (std::size_t i = 0; i < kEndingSignalCount; ++i) {
      if (installed_[i]) ::sigaction(kEndingSignals[i], &endingPrevious[i], nullptr);
    }
  }
  TerminalRestoredOnSignal(const TerminalRestoredOnSignal&) = delete;
  TerminalRestoredOnSignal& operator=(const TerminalRestoredOnSignal&) = delete;

 private:
  bool installed_[kEndingSignalCount] = {};
  bool stopInstalled_ = false;
};

// Standard output through stdio, the terminal through its own descriptor.
class PosixConsole : public Console {
 public:
  explicit PosixConsole(bool utf8) : utf8_(utf8) {
    IgnoreBrokenPipe();
    tty_ = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  }
  ~PosixConsole() override {
    std::fflush(stdout);
    if (tty_ >= 0) ::close(tty_);
  }

  void Out(std::string_view cp866) override {
    const std::string_view bytes = Convert(cp866);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  }

  void Direct(std::string_view cp866) override {
    const int tty = Terminal();
    if (tty < 0) return;
    // What standard output holds comes first when both reach the screen.
    std::fflush(stdout);
    const std::string_view bytes = Convert(cp866);
    WriteAll(tty, bytes.data(), bytes.size());
  }

  void WaitKey() override {
    const int tty = Terminal();
    if (tty < 0) return;
    std::fflush(stdout);
    termios saved{};
    if (::tcgetattr(tty, &saved) != 0) return;
    termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    TerminalRestoredOnSignal guard(tty, saved, raw);
    if (::tcsetattr(tty, TCSANOW, &raw) != 0) return;
    char key = 0;
    while (::read(tty, &key, 1) < 0 && errno == EINTR) {
    }
    ::tcsetattr(tty, TCSANOW, &saved);
  }

  void Flush() override { std::fflush(stdout); }

 private:
  // The terminal, or -1 when there is none or it belongs to another
  // program: a background job (`quorvane log &`) would stop at the key wait
  // and draw over the foreground program, so it acts as without a terminal.
  int Terminal() const { return tty_ >= 0 && ::tcgetpgrp(tty_) == ::getpgrp() ? tty_ : -1; }

  std::string_view Convert(std::string_view cp866) {
    if (!utf8_) return cp866;
    converted_.clear();
    AppendCp866AsUtf8(cp866, converted_);
    return converted_;
  }

  bool utf8_;
  int tty_ = -1;
  std::string converted_;
};

}  // namespace

std::unique_ptr<Console> MakeSystemConsole() { return std::make_unique<PosixConsole>(LocaleIsUtf8(LocaleName())); }

}  // namespace quorvane
