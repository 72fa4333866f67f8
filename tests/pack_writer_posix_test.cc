// Packing a log that a mailer goes on writing: a separate writer process
// appends numbered lines, each opened, appended and closed as the mailer
// does, while the log is packed again and again.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "housekeeping/pack_log.h"
#include "platform/console.h"
#include "platform/process.h"
#include "support/capturing_console.h"
#include "support/other_file_system.h"
#include "support/temp_dir.h"

extern char** environ;

namespace quorvane {
namespace {

constexpr int kPackingRuns = 100;
// A slow or loaded machine (two cores, a sanitizer build) may not get through
// every run before the test's own timeout; the check still means something
// after this many.
constexpr int kFewestPackingRuns = 25;
// A tenth of the waits the mailer is given, so that the runs do not spend
// most of their time asleep.
const ReplaceWaits kShortWaits{std::chrono::milliseconds(10), std::chrono::milliseconds(100),
                               std::chrono::milliseconds(1000)};

// Every line lies before the cut-off date, so each run packs what the last
// one left. Every third turn the writer holds the log open across two lines;
// every seventh line is written in two calls, as some mailers do, and then
// the writer pauses as a mailer does between its lines: the packer's copy
// waits for such a pause at a line end.
// A line written later than the quiet interval (microseconds, the second
// argument) after its open is noted in "late": a writer that slow, on a
// loaded machine, is one the packer no longer waits for.
constexpr const char* kWriter =
    "log=$1 quiet=$2 i=0\n"
    "line() {\n"
    "  if [ $(($1 % 7)) -eq 3 ]; then\n"
    "    printf '01/12 00:00:00 li' >&3\n"
    "    printf 'ne %07d\\r\\n' \"$1\" >&3\n"
    "    pause=1\n"
    "  else\n"
    "    printf '01/12 00:00:00 line %07d\\r\\n' \"$1\" >&3\n"
    "  fi\n"
    "  now=$EPOCHREALTIME\n"
    "  if (( ${now//[!0-9]/} - ${opened//[!0-9]/} > quiet )); then echo \"$1\" >> late; fi\n"
    "}\n"
    "while [ ! -e stop ]; do\n"
    "  opened=$EPOCHREALTIME\n"
    "  exec 3>>\"$log\"\n"
    "  line \"$i\"\n"
    "  i=$((i + 1))\n"
    "  if [ $((i % 3)) -eq 1 ]; then\n"
    "    line \"$i\"\n"
    "    i=$((i + 1))\n"
    "  fi\n"
    "  exec 3>&-\n"
    "  if [ -n \"$pause\" ]; then sleep 0.01; pause=; fi\n"
    "done\n"
    "echo $i > written\n";

// Starts the writer and stops it (after a whole line) when it goes out of
// scope, also when the test fails half-way.
class Writer {
 public:
  // Bash, for its clock in microseconds.
  Writer(std::string logName, std::chrono::milliseconds quiet) {
    testing::WriteFile("writer.sh", kWriter);
    std::string quietMicroseconds = std::to_string(std::chrono::microseconds(quiet).count());
    char bash[] = "/bin/bash";
    char script[] = "writer.sh";
    char* argv[] = {bash, script, logName.data(), quietMicroseconds.data(), nullptr};
    if (::posix_spawn(&pid_, "/bin/bash", nullptr, nullptr, argv, environ) != 0) pid_ = -1;
  }
  ~Writer() { Stop(); }
  bool started() const { return pid_ > 0; }
  // The number of lines written, or -1.
  int Stop() {
    if (pid_ <= 0) return -1;
    testing::WriteFile("stop", "");
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return std::atoi(testing::ReadFile("written").c_str());
  }

 private:
  pid_t pid_ = -1;
};

// The numbers of the writer's lines in `bytes`; a line that is not one of
// them whole is a fault.
void CollectLines(const std::string& bytes, const char* where, std::vector<int>* seen, int* faults) {
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    end = end == std::string::npos ? bytes.size() : end + 1;
    const std::string line = bytes.substr(start, end - start);
    start = end;
    const std::string head = "01/12 00:00:00 line ";
    int number = -1;
    if (line.size() >= head.size() + 7 && line.compare(0, head.size(), head) == 0) {
      number = std::atoi(line.substr(head.size(), 7).c_str());
      if (line.compare(head.size() + 7, std::string::npos, "\r\n") != 0) number = -1;
    }
    if (number < 0) {
      if (++*faults <= 5) ADD_FAILURE() << "torn or foreign line in " << where << ": " << line;
      continue;
    }
    const auto index = static_cast<std::size_t>(number);
    if (index >= seen->size()) seen->resize(index + 1);
    ++(*seen)[index];
  }
}

// Packs `logName` again and again while the writer appends to it, then
// finds every line the writer wrote once, whole, in the archive or the log.
void PackWhileWriting(const std::string& logName) {
  testing::WriteFile(logName, "");
  // Adds the cut-off file to the "archive".
  testing::WriteFile("packer", "#!/bin/sh\ncat \"$2\" >> \"$1\"\n");
  std::filesystem::permissions("packer", std::filesystem::perms::owner_all);
  PackRequest request;
  request.logName = logName;
  request.packLogDir = "arc";
  request.packDay = 7;
  request.todayText = "Mon Dec 21 10:00:00 2026";
  request.archiverCommand = "./packer";
  request.pathVariable = "/usr/bin:/bin";
  request.replaceWaits = kShortWaits;

  Writer writer(logName, kShortWaits.quiet);
  ASSERT_TRUE(writer.started());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
  int runs = 0;
  for (; runs < kPackingRuns && std::chrono::steady_clock::now() < deadline; ++runs) {
    CapturingConsole console;
    ASSERT_EQ(PackResult::kDone, PackOldLog(request, console, RunProgram));
    ASSERT_EQ(std::string::npos, console.out.find("Error")) << console.out;
    ASSERT_EQ(std::string::npos, console.out.find("failed")) << console.out;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const int written = writer.Stop();
  ASSERT_GT(written, 0);
  EXPECT_GE(runs, kFewestPackingRuns) << "the runs did not finish in time";
  if (runs < kPackingRuns) std::printf("only %d packing runs of %d before the deadline\n", runs, kPackingRuns);

  std::vector<int> seen;
  int faults = 0;
  CollectLines(testing::ReadFile("arc/logpack.zip"), "the archive", &seen, &faults);
  CollectLines(testing::ReadFile(logName), "the log", &seen, &faults);
  EXPECT_EQ(0, faults);
  seen.resize(static_cast<std::size_t>(written));
  std::vector<bool> late(seen.size(), false);
  int lateLines = 0;
  for (std::istringstream in(testing::ReadFile("late")); in;) {
    int number = -1;
    if (in >> number && number >= 0 && number < written) {
      late[static_cast<std::size_t>(number)] = true;
      ++lateLines;
    }
  }
  int lost = 0;
  int lateLost = 0;
  int doubled = 0;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    if (seen[i] == 0 && late[i]) ++lateLost;
    if (seen[i] == 0 && !late[i] && ++lost <= 5) ADD_FAILURE() << "line " << i << " lost";
    if (seen[i] > 1 && ++doubled <= 5) ADD_FAILURE() << "line " << i << " kept " << seen[i] << " times";
  }
  EXPECT_EQ(0, lost) << "of " << written;
  EXPECT_EQ(0, doubled);
  // Most lines are on time, or the check above would mean little.
  EXPECT_LT(lateLines * 10, written) << lateLines << " late lines";
  if (lateLost > 0) std::printf("%d of %d late lines lost\n", lateLost, lateLines);
}

TEST(PackingWhileTheMailerWrites, EveryLineEndsUpOnceInTheArchiveOrTheLog) {
  testing::ScopedTempDir dir;
  PackWhileWriting("t-mail.log");
}

TEST(PackingWhileTheMailerWrites, EveryLineEndsUpOnceAlsoThroughTheCopyBesideTheLog) {
  if (!testing::HaveOtherFileSystem()) GTEST_SKIP() << "/dev/shm is not another file system";
  testing::ScopedTempDir shm("/dev/shm");
  const std::string logName = shm.path() + "/t-mail.log";
  testing::ScopedTempDir dir;
  PackWhileWriting(logName);
}

}  // namespace
}  // namespace quorvane
