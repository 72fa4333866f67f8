// Packing with the stand-in archiver, the same on every platform: what the
// archiver receives, and that no failure of it costs a line of the log.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "housekeeping/pack_log.h"
#include "platform/path.h"
#include "platform/raw_file.h"
#include "support/capturing_console.h"
#include "support/standin.h"
#include "support/temp_dir.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// Today 21 December with seven days kept: the cut-off date is 14/12.
constexpr const char* kCutOffName = "12121412.26";
// Both days fall on or before the cut-off: 21 December less seven days is the 14th, and that day
// counts as old to its last second. The first recent line, just after midnight on the 15th, tests
// the other side of the boundary.
const std::string kOldPart = "12/12 10:00:01 first line\r\n14/12 23:59:59 last old day\r\n";
const std::string kNewPart = "15/12 00:00:01 first recent line\r\n21/12 09:59:59 today\r\n";
const std::string kSplitMessages = "Packing log process...\n! Pack you log from 12/12 to 14/12 with RAR.\n";

// The log and the archive directory are relative names, so a caller sets up its temporary
// directory first. `bin` is the search path on which the first word of `command` is looked up.
PackRequest Request(const std::string& command, const std::string& bin) {
  PackRequest request;
  request.logName = "t-mail.log";
  request.packLogDir = "arc";
  request.packDay = 7;
  request.todayText = "Mon Dec 21 10:00:00 2026";
  request.archiverCommand = command;
  // The kind sets both the archive's name, logpack.rar, and the word RAR in the console message.
  request.archiverKind = ArchiverKind::kRar;
  request.pathVariable = bin;
  return request;
}

// Another run holds the log for packing (POSIX flock, Win32 LockFileEx):
// this one waits its time, then leaves the log and the packing to it.
TEST(PackWithStandIn, ARunThatFindsTheLogHeldTooLongLeavesThePackingToTheOther) {
  testing::ScopedTempDir dir;
  testing::WriteFile("t-mail.log", kOldPart + kNewPart);
  // The lock has to outlast the PackOldLog call, so the holder lives in the test's own scope.
  RawFile holder;
  ASSERT_TRUE(holder.Open("t-mail.log", RawFile::Mode::kRead));
  ASSERT_TRUE(holder.TryLock());
  int calls = 0;
  // Counts the call and reports success, so a run that wrongly went on to pack would not be
  // stopped by a failing archiver.
  const ProgramRunner run = [&](const std::string&, const std::vector<std::string>&) { return ++calls, 0; };
  PackRequest request = Request("packer", "bin");
  request.lockWait = std::chrono::milliseconds(300);
  CapturingConsole console;
  // The result is kDone although nothing was packed; the message, the call count and the untouched
  // files tell the difference.
  EXPECT_EQ(PackResult::kDone, PackOldLog(request, console, run));
  EXPECT_EQ("Log is packed by another run, not packed now!!!\n", console.out);
  EXPECT_EQ(0, calls);
  EXPECT_EQ(kOldPart + kNewPart, testing::ReadFile("t-mail.log"));
  EXPECT_FALSE(testing::FileExists("newlog.tmp"));
  // The mailer's appends are not hindered by the lock.
  std::FILE* mailer = std::fopen("t-mail.log", "ab");
  ASSERT_NE(nullptr, mailer);
  EXPECT_EQ(5u, std::fwrite("more\n", 1, 5, mailer));
  // fwrite may have filled just the stdio buffer; fclose flushes it, so a refused write could
  // first show here.
  EXPECT_EQ(0, std::fclose(mailer));
  EXPECT_EQ(kOldPart + kNewPart + "more\n", testing::ReadFile("t-mail.log"));
}

TEST(PackWithStandIn, StoresTheOldDaysAndHandsOverItsPathOptionsArchiveAndFile) {
  testing::ScopedTempDir dir;
  const std::string packer = testing::InstallStandIn("bin", "packer");
  testing::WriteFile("t-mail.log", kOldPart + kNewPart);
  CapturingConsole console;
  // Words after the fourth are not passed; "store" comes last of three.
  EXPECT_EQ(PackResult::kDone,
            PackOldLog(Request("packer  args=args.txt -m5 store unpassed", dir.path() + "/bin"), console, RunProgram));
  EXPECT_EQ(kSplitMessages, console.out);
  const std::string archive = JoinPath("arc", "logpack.rar");
  const std::string cutOff = JoinPath("arc", kCutOffName);
  const std::vector<std::string> argv = testing::RecordedArguments("args.txt");
  // Six are the program, three words of the command, the archive and the cut-off file; the
  // indexing below relies on this count.
  ASSERT_EQ(6u, argv.size());
  // Compares the files themselves, as the same program may be spelled by different paths.
  EXPECT_TRUE(fs::equivalent(packer, argv[0])) << argv[0];
  EXPECT_TRUE(fs::path(argv[0]).is_absolute()) << argv[0];
  // The two spaces after "packer" in the command yield no empty argument.
  EXPECT_EQ((std::vector<std::string>{"args=args.txt", "-m5", "store", archive, cutOff}),
            std::vector<std::string>(argv.begin() + 1, argv.end()));
  EXPECT_EQ(kOldPart, testing::ReadFile(archive));
  EXPECT_EQ(kNewPart, testing::ReadFile("t-mail.log"));
  EXPECT_FALSE(testing::FileExists(cutOff));
  EXPECT_FALSE(testing::FileExists("newlog.tmp"));
}

TEST(PackWithStandIn, LinesTheMailerWritesWhileTheArchiverRunsStayInTheLog) {
  testing::ScopedTempDir dir;
  testing::InstallStandIn("bin", "packer");
  testing::WriteFile("t-mail.log", kOldPart + kNewPart);
  CapturingConsole console;
  EXPECT_EQ(PackResult::kDone,
            PackOldLog(Request("packer grow=t-mail.log store", dir.path() + "/bin"), console, RunProgram));
  EXPECT_EQ(kOldPart, testing::ReadFile(JoinPath("arc", "logpack.rar")));
  // The extra line arrives after the split and is in neither part, so it survives only if packing
  // carries over what was appended since.
  EXPECT_EQ(kNewPart + "21/12 10:00:05 written by the mailer meanwhile\r\n", testing::ReadFile("t-mail.log"));
}

TEST(PackWithStandIn, AFailingArchiverLeavesTheLogWholeAndTheSplitFilesInPlace) {
  // A bare "packer" exits with 0 but stores nothing, and still counts as failed: the exit status
  // alone does not prove an archive.
  const char* const commands[] = {"packer exit=1", "packer exit=255", "packer crash", "packer", "packer exit=0 store"};
  for (const char* command : commands) {
    // Each command gets a fresh directory, because a failed run leaves its split files behind for
    // the next one to find.
    testing::ScopedTempDir dir;
    testing::InstallStandIn("bin", "packer");
    testing::WriteFile("t-mail.log", kOldPart + kNewPart);
    CapturingConsole console;
    EXPECT_EQ(PackResult::kDone, PackOldLog(Request(command, dir.path() + "/bin"), console, RunProgram));
    EXPECT_EQ(kSplitMessages + "Packer failed, log left unchanged!!!\n", console.out) << command;
    EXPECT_EQ(kOldPart + kNewPart, testing::ReadFile("t-mail.log")) << command;
    EXPECT_EQ(kOldPart, testing::ReadFile(JoinPath("arc", kCutOffName))) << command;
    EXPECT_EQ(kNewPart, testing::ReadFile("newlog.tmp")) << command;
  }
}

TEST(RunProgram, TellsAKilledProgramFromOneThatFailed) {
  testing::ScopedTempDir dir;
  const std::string packer = testing::InstallStandIn(".", "packer");
  // The path appears twice because the argument list includes argv[0]; "a" and "b" stand where the
  // archive and the cut-off file would.
  EXPECT_EQ(kProgramKilled, RunProgram(packer, {packer, "crash", "a", "b"}));
  EXPECT_EQ(7, RunProgram(packer, {packer, "exit=7", "a", "b"}));
  EXPECT_EQ(0, RunProgram(packer, {packer, "a", "b"}));
}

}  // namespace
}  // namespace quorvane
