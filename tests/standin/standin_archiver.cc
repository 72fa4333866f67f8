// A stand-in for the outside archiver, built with the tests and run on
// every platform in place of a real one. It takes what the packer passes
// (option words, the archive, the cut-off file) and does what its option
// words say:
//   store        appends the cut-off file's bytes to the archive
//   grow=LOG     appends a line to LOG while it runs, as the mailer may
//   args=FILE    writes its argument list to FILE, one argument a line
//   exit=N       ends with exit code N, storing nothing
//   crash        dies of an illegal instruction
// Anything else is passed over, as an archiver's own options would be.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

bool Starts(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

bool AppendFile(const std::string& to, const std::string& bytes) {
  std::ofstream out(to, std::ios::binary | std::ios::app);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::string Slurp(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const char* archive = argv[argc - 2];
  const char* cutOff = argv[argc - 1];
  bool store = false;
  for (int i = 1; i < argc - 2; ++i) {
    const char* word = argv[i];
    if (std::strcmp(word, "store") == 0) {
      store = true;
    } else if (Starts(word, "grow=")) {
      if (!AppendFile(word + 5, "21/12 10:00:05 written by the mailer meanwhile\r\n")) return 3;
    } else if (Starts(word, "args=")) {
      std::string list;
      for (int k = 0; k < argc; ++k) list += std::string(argv[k]) + "\n";
      if (!AppendFile(word + 5, list)) return 3;
    } else if (Starts(word, "exit=")) {
      return std::atoi(word + 5);
    } else if (std::strcmp(word, "crash") == 0) {
      // An illegal instruction: a fatal signal on POSIX, an exception on
      // Win32, and nothing a sanitizer catches and turns into an exit.
      std::signal(SIGILL, SIG_DFL);
      __builtin_trap();
    }
  }
  if (store && !AppendFile(archive, Slurp(cutOff))) return 4;
  return 0;
}
