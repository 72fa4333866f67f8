#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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

// Standard output through stdio, the terminal through its own descriptor.
class PosixConsole : public Console {
 public:
  explicit PosixConsole(bool utf8) : utf8_(utf8) { tty_ = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC); }
  ~PosixConsole() override {
    std::fflush(stdout);
    if (tty_ >= 0) ::close(tty_);
  }

  void Out(std::string_view cp866) override {
    const std::string_view bytes = Convert(cp866);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  }

  void Direct(std::string_view cp866) override {
    if (tty_ < 0) return;
    // What standard output holds comes first when both reach the screen.
    std::fflush(stdout);
    const std::string_view bytes = Convert(cp866);
    WriteAll(tty_, bytes.data(), bytes.size());
  }

  void WaitKey() override {
    if (tty_ < 0) return;
    std::fflush(stdout);
    termios saved{};
    if (::tcgetattr(tty_, &saved) != 0) return;
    termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (::tcsetattr(tty_, TCSANOW, &raw) != 0) return;
    char key = 0;
    while (::read(tty_, &key, 1) < 0 && errno == EINTR) {
    }
    ::tcsetattr(tty_, TCSANOW, &saved);
  }

  void Flush() override { std::fflush(stdout); }

 private:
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

std::unique_ptr<Console> MakeSystemConsole(bool utf8) { return std::make_unique<PosixConsole>(utf8); }

}  // namespace quorvane
