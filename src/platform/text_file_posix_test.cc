#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/interrupt_cleanup.h"
#include "platform/text_file.h"
#include "support/gzip_file.h"
#include "support/mixed_lines.h"
#include "support/temp_dir.h"

namespace quorvane {
namespace {

// Standard input from a pipe for the reader's open, whose other end the
// test writes; the test's own standard input comes back at once.
class PipedStandardInput {
 public:
  PipedStandardInput() {
    int ends[2];
    if (::pipe(ends) != 0) return;
    write_ = ends[1];
    const int saved = ::dup(0);
    ::dup2(ends[0], 0);
    ::close(ends[0]);
    opened_ = reader_.OpenStandardInput();
    ::dup2(saved, 0);
    ::close(saved);
  }
  ~PipedStandardInput() { EndWriting(); }
  PipedStandardInput(const PipedStandardInput&) = delete;
  PipedStandardInput& operator=(const PipedStandardInput&) = delete;

  bool opened() const { return opened_; }
  TextReader& reader() { return reader_; }
  // Writes the bytes in pieces of many sizes.
  void Write(const std::string& bytes) {
    for (std::size_t at = 0, n = 1; at < bytes.size(); at += n, n = n * 7 % 1000 + 1) {
      const std::size_t count = n < bytes.size() - at ? n : bytes.size() - at;
      if (::write(write_, bytes.data() + at, count) != static_cast<ssize_t>(count)) return;
    }
  }
  void EndWriting() {
    if (write_ >= 0) ::close(write_);
    write_ = -1;
  }

 private:
  TextReader reader_{97, TextReader::ReadAhead::kAlways};
  int write_ = -1;
  bool opened_ = false;
};

// Buffers of the reader's 97 bytes, full, lines of LF alone: once they are
// read, the read ahead waits on the pipe.
std::string FullBuffers() {
  std::string bytes;
  for (int n = 0; n < 97 * 8; ++n) bytes += "1234567\n";
  return bytes;
}

TEST(TextReaderPipe, EveryByteOfAPipeComesOnceAlsoAfterASeekIsRefused) {
  const std::string bytes = testing::MixedLines(1500);
  for (const bool compressed : {false, true}) {
    PipedStandardInput pipe;
    ASSERT_TRUE(pipe.opened());
    std::thread writer([&] {
      pipe.Write(compressed ? testing::Gzip(bytes) : bytes);
      pipe.EndWriting();
    });
    TextReader& reader = pipe.reader();
    reader.TakeCompressedForm();
    EXPECT_EQ(compressed, reader.compressed());
    std::string text;
    std::string_view line;
    for (int n = 0; reader.ReadLine(&line); ++n) {
      text += line;
      // A pipe reads once, in order: the bytes read ahead are kept.
      if (n % 50 == 49) {
        EXPECT_FALSE(reader.Seek(n % 100 == 49 ? 0 : reader.Position() + 5000));
      }
    }
    writer.join();
    EXPECT_TRUE(reader.reads_ahead());
    EXPECT_FALSE(reader.damaged());
    EXPECT_EQ(testing::Translated(bytes), text) << compressed;
  }
}

TEST(TextReaderPipe, CloseWaitsForAReadAheadThatAWriterHoldsUp) {
  const std::string bytes = FullBuffers();
  PipedStandardInput pipe;
  ASSERT_TRUE(pipe.opened());
  pipe.Write(bytes);
  TextReader& reader = pipe.reader();
  std::string_view line;
  // Every byte written is read: the read ahead now waits for more.
  while (reader.Position() < static_cast<std::int64_t>(bytes.size())) ASSERT_TRUE(reader.ReadLine(&line));
  ASSERT_TRUE(reader.reads_ahead());
  std::atomic<bool> closed{false};
  std::thread writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(closed.load());
    pipe.EndWriting();
  });
  reader.Close();
  closed = true;
  writer.join();
  EXPECT_FALSE(reader.is_open());
  EXPECT_FALSE(reader.reads_ahead());
}

TEST(TextReaderPipe, AnEndingSignalOnTheReadAheadThreadStillRemovesTheFiles) {
  testing::ScopedTempDir dir;
  testing::WriteFile("kept.tmp", "x");
  const pid_t child = fork();
  if (child == 0) {
    RemoveOnInterrupt("kept.tmp");
    PipedStandardInput pipe;
    const std::string bytes = FullBuffers();
    pipe.Write(bytes);
    std::string_view line;
    while (pipe.reader().Position() < static_cast<std::int64_t>(bytes.size()) && pipe.reader().ReadLine(&line)) {
    }
    if (!pipe.reader().reads_ahead()) _exit(3);
    // Only the read-ahead thread can take the signal now.
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);
    ::kill(::getpid(), SIGTERM);
    ::sleep(10);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_FALSE(testing::FileExists("kept.tmp"));
}

}  // namespace
}  // namespace quorvane
