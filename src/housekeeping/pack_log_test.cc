/*
 * Runs PackOldLog on small logs in temporary directories and checks the files it leaves, its
 * console text and its result. A run splits the log into a cut-off file in the archive directory
 * and newlog.tmp, starts the archiver on the cut-off file, and puts newlog.tmp in the log's place
 * once the archive is made. The tests feed it real archivers, shell scripts standing in for them,
 * or a lambda that counts or records calls. Relative names resolve in the newest ScopedTempDir, so
 * that object has to exist before the log is written.
 */
#include "housekeeping/pack_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "housekeeping/log_split.h"
#include "platform/console.h"
#include "support/capturing_console.h"
#include "support/temp_dir.h"
#include "support/tools.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// Today 21 December with seven days kept: the cut-off date is 14/12.
constexpr const char* kToday = "Mon Dec 21 10:00:00 2026";
// Built from the day and month of the first dated old line, those of the cut-off date, and the
// year: 12/12, 14/12 and 2026 give 1212, 1412 and .26.
constexpr const char* kCutOffName = "12121412.26";

// The old part: a short line ahead of the first longer one, a line longer
// than one piece with a zero byte in it, and undated lines up to the end.
const std::string kOldPart = std::string("\r\n") +
                             "12/12 10:00:01 first line\r\n"
                             "  + 10:00:02 undated\r\n"
                             "13/12 09:00:00 " +
                             std::string(120, 'x') + std::string(1, '\0') +
                             "tail\r\n"
                             "\r\n"
                             "14/12 23:59:59 last old day\r\n"
                             "undated line between\r\n";
// The split falls at the first line dated after 14/12, and nothing behind it is judged again. That
// is why the 14/12 line in here belongs to the recent part although its date alone would make it
// old.
const std::string kNewPart =
    "15/12 00:00:01 first recent line\r\n"
    "16/12 12:00:00 " +
    std::string(100, 'y') +
    "\r\n"
    "14/12 08:00:00 stays recent, the old part has ended\r\n"
    "21/12 09:59:59 today\r\n";
// Has to stay below both parts: strings at namespace scope in one file are initialised in the
// order of their definitions, so an earlier kLog would join strings not yet built.
const std::string kLog = kOldPart + kNewPart;

// Ends before the archiver's name, which each test appends along with the full stop, for example "
// ZIP.\n". The dates are those of the first old line and of the cut-off.
const char* const kSplitMessages = "Packing log process...\n! Pack you log from 12/12 to 14/12 with";

using testing::SystemPath;

// The command and the kind are independent: the kind decides the archive's extension and the name
// in the message, so "./packer" with kZip yields arc/logpack.zip whatever the script does. Both
// the archive directory and the default log name are relative to the current directory.
PackRequest Request(const std::string& command, ArchiverKind kind, const std::string& logName = "t-mail.log") {
  PackRequest request;
  request.logName = logName;
  request.packLogDir = "arc";
  request.packDay = 7;
  request.todayText = kToday;
  request.archiverCommand = command;
  request.archiverKind = kind;
  request.pathVariable = SystemPath();
  return request;
}

// Searches the same path that Request passes on, so a test that isn't skipped can expect
// PackOldLog to find the program too.
bool HaveProgram(const char* name) { return !FindProgram(name, SystemPath()).empty(); }

// The log's own lines survive every failure: the log is exactly as it was.
void ExpectLogUntouched(const std::string& logName = "t-mail.log") { EXPECT_EQ(kLog, testing::ReadFile(logName)); }

TEST(PackOldLog, RealZipStoresTheOldDaysAndTheLogKeepsTheRecentOnes) {
  QUORVANE_SKIP_WITHOUT("zip", HaveProgram("zip"));
  QUORVANE_SKIP_WITHOUT("unzip", HaveProgram("unzip"));
  testing::ScopedTempDir dir;
  testing::WriteFile("t-mail.log", kLog);
  CapturingConsole console;
  // The -j option makes zip store the bare file name without "arc/", which is why the entry can be
  // asked for below as kCutOffName alone.
  EXPECT_EQ(PackResult::kDone, PackOldLog(Request("zip -j -q", ArchiverKind::kZip), console, RunProgram));
  EXPECT_EQ(std::string(kSplitMessages) + " ZIP.\n", console.out);
  EXPECT_NE(std::string::npos, testing::Output("unzip -l arc/logpack.zip").find(kCutOffName));
  // Compares the bytes unpacked to standard output, so the zero byte and the CR LF line ends in
  // the old part must survive both the split and the archiver.
  EXPECT_EQ(kOldPart, testing::Output(std::string("unzip -p arc/logpack.zip ") + kCutOffName));
  EXPECT_EQ(kNewPart, testing::ReadFile("t-mail.log"));
  EXPECT_FALSE(testing::FileExists(std::string("arc/") + kCutOffName));
  EXPECT_FALSE(testing::FileExists("newlog.tmp"));
}

TEST(PackOldLog, RealArjStoresTheOldDays) {
  QUORVANE_SKIP_WITHOUT("arj", HaveProgram("arj"));
  testing::ScopedTempDir dir;
  testing::WriteFile("t-mail.log", kLog);
  CapturingConsole console;
  EXPECT_EQ(PackResult::kDone, PackOldLog(Request("arj a -e -y", ArchiverKind::kArj), console, RunProgram));
  EXPECT_EQ(std::string(kSplitMessages) + " ARJ.\n", console.out);
  EXPECT_NE(std::string::npos, testing::Output("arj l arc/logpack.arj").find(kCutOffName));
  // Run for its effect: it unpacks into out/, where the next check reads the file. The listing is
  // discarded.
  testing::Output("arj e -y arc/logpack.arj out/ >/dev/null");
  EXPECT_EQ(kOldPart, testing::ReadFile(std::string("out/") + kCutOffName));
  EXPECT_EQ(kNewPart, testing::ReadFile("t-mail.log"));
  EXPECT_FALSE(testing::FileExists("newlog.tmp"));
}

// A command is cut into words at runs of spaces, and at most three words after the program are
// passed on. Here "a", "-m5" and "-s" go through while "-x" is dropped; the archive and the
// cut-off file follow as the last two arguments.
TEST(PackOldLog, StandInRarReceivesItsPathUpToThreeOptionWordsArchiveAndFile) {
  testing::ScopedTempDir dir;
  testing::WriteFile("t-mail.log", kLog);
  // Records its arguments, then stores the last one as the "archive".
  testing::WriteScript("rar",
                       "for a in \"$@\"; do printf '[%s]' \"$a\"; done > args.txt\n"
                       "for a in \"$@\"; do archive=\"$file\"; file=\"$a\"; done\n"
                       "cat \"$file\" > \"$archive\"\n");
  // The shell hides argv[0] from the script, so the list is also recorded
  // on its way to the real start.
  // Our messages must be out before the archiver writes its own.
  struct FlushCountingConsole : CapturingConsole {
    // Counts flushes so that the runner can note how many had happened by the time the archiver
    // starts.
    void Flush() override { ++flushes; }
    int flushes = 0;
  } console;
  std::vector<std::string> recorded;
  // Stays at -1 if the runner isn't called, which the check for exactly one flush would then
  // report.
  int flushesAtStart = -1;
  const ProgramRunner run = [&](const std::string& path, const std::vector<std::string>& argv) {
    recorded = argv;
    flushesAtStart = console.flushes;
    return RunProgram(path, argv);
  };
  EXPECT_EQ(PackResult::kDone, PackOldLog(Request("./rar   a  -m5 -s -x", ArchiverKind::kRar), console, run));
  EXPECT_EQ(std::string(kSplitMessages) + " RAR.\n", console.out);
  const std::string cutOffPath = std::string("arc/") + kCutOffName;
  // The program word "./rar" arrives as a full path in the temporary directory, while the archive
  // and the file stay relative.
  EXPECT_EQ((std::vector<std::string>{dir.path() + "/rar", "a", "-m5", "-s", "arc/logpack.rar", cutOffPath}), recorded);
  EXPECT_EQ("[a][-m5][-s][arc/logpack.rar][" + cutOffPath + "]", testing::ReadFile("args.txt"));
  EXPECT_EQ(1, flushesAtStart);
  EXPECT_EQ(kOldPart, testing::ReadFile("arc/logpack.rar"));
  EXPECT_EQ(kNewPart, testing::ReadFile("t-mail.log"));
}

// The archiver stand-in copies the cut-off file into the archive.
constexpr const char* kCopyingPacker = "cat \"$2\" > \"$1\"\n";

TEST(PackOldLog, ALongLineStaysWholeInTheOldPart) {
  testing::ScopedTempDir dir;
  // The line's second piece looks like a recent dated line.
  std::string longLine = "14/12 10:00:00 ";
  // Pads the line to exactly kPackPieceChars, so that "15/12" opens the next piece. If dates were
  // read at the start of each piece rather than of each line, the split would fall here and tear
  // the line in two.
  longLine += std::string(kPackPieceChars - longLine.size(), 'x') + "15/12 00:00:00 tail of the old line\r\n";
  const std::string recent = "15/12 00:00:01 recent\r\n";
  testing::WriteFile("t-mail.log", "12/12 10:00:01 first line\r\n" + longLine + recent);
  testing::WriteScript("packer", kCopyingPacker);
  CapturingConsole console;
  EXPECT_EQ(PackResult::kDone, PackOldLog(Request("./packer", ArchiverKind::kZip), console, RunProgram));
  EXPECT_EQ("12/12 10:00:01 first line\r\n" + longLine, testing::ReadFile("arc/logpack.zip"));
  EXPECT_EQ(recent, testing::ReadFile("t-mail.log"));
}

TEST(PackOldLog, NothingToPackLeavesEverythingAlone) {
  // In the first log the first line that counts is already past the cut-off, so the 14/12 line
  // behind it is not looked for. Having no old part is a normal outcome: the result is kDone and
  // the archiver isn't started.
  const std::string cases[] = {
      "\r\n15/12 00:00:01 starts after the cut-off\r\n14/12 10:00:00 x\r\n",
      "\r\na\r\n\r\nb",  // no line longer than two characters, line end included
      "",
  };
  for (const std::string& log : cases) {
    testing::ScopedTempDir dir;
    testing::WriteFile("t-mail.log", log);
    int calls = 0;
    // The comma expression counts the call and then returns 0, the exit status of a successful
    // archiver.
    const ProgramRunner run = [&](const std::string&, const std::vector<std::string>&) { return ++calls, 0; };
    CapturingConsole console;
    EXPECT_EQ(PackResult::kDone, PackOldLog(Request("zip -j -q", ArchiverKind::kZip), console, run));
    EXPECT_EQ("Packing log process...\nNothing to pack...\n\n", console.out);
    EXPECT_EQ(log, testing::ReadFile("t-mail.log"));
    EXPECT_EQ(0, calls);
    EXPECT_FALSE(testing::FileExists("newlog.tmp"));
    // fs::is_empty throws for a missing path, so this also shows that the archive directory is
    // created even when nothing is packed, and that no cut-off file stays in it.
    EXPECT_TRUE(fs::is_empty("arc"));
  }
}

// An exit status of 0 isn't enough: the archive must also exist and have changed. The reverse
// holds as well, since the scripts that write an archive and then exit with 1 or die by a signal
// count as failed. The result is still kDone, so the message is what tells a failure from a
// success.
TEST(PackOldLog, ArchiverFaultsLeaveTheLogWholeAndTheSplitFilesInPlace) {
  struct Case {
    const char* name;
    const char* script;  // the stand-in "./packer"; nullptr: none
    const char* command;
    bool archiveBefore;
    const char* message;
  } cases[] = {
      {"not found", nullptr, "nosuchpacker -a", false, "Packer not found\n"},
      {"empty command", nullptr, "", false, "Packer not found\n"},
      {"exits 1", "echo made > \"$1\"\nexit 1\n", "./packer", false, "Packer failed, log left unchanged!!!\n"},
      {"killed", "echo made > \"$1\"\nkill -9 $$\n", "./packer", false, "Packer failed, log left unchanged!!!\n"},
      {"exits 0, archive unchanged", "exit 0\n", "./packer", true, "Packer failed, log left unchanged!!!\n"},
      {"exits 0, no archive", "exit 0\n", "./packer", false, "Packer failed, log left unchanged!!!\n"},
  };
  for (const Case& c : cases) {
    testing::ScopedTempDir dir;
    testing::WriteFile("t-mail.log", kLog);
    if (c.script != nullptr) testing::WriteScript("packer", c.script);
    if (c.archiveBefore) {
      fs::create_directory("arc");
      testing::WriteFile("arc/logpack.zip", "old archive");
      // Backdated by an hour so that the old archive's time can't pass for one written during this
      // run.
      fs::last_write_time("arc/logpack.zip", fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    CapturingConsole console;
    EXPECT_EQ(PackResult::kDone, PackOldLog(Request(c.command, ArchiverKind::kZip), console, RunProgram));
    EXPECT_EQ(std::string(kSplitMessages) + " ZIP.\n" + c.message, console.out) << c.name;
    ExpectLogUntouched();
    EXPECT_EQ(kOldPart, testing::ReadFile(std::string("arc/") + kCutOffName)) << c.name;
    EXPECT_EQ(kNewPart, testing::ReadFile("newlog.tmp")) << c.name;
  }
}

TEST(PackOldLog, FullDiskWhileTheNewLogIsWrittenStopsThePacking) {
  testing::ScopedTempDir dir;
  testing::WriteFile("t-mail.log", kLog);
  // Without the device the link would create a plain file in its place.
  if (!fs::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // Opening /dev/full succeeds but writes to it fail with "no space left", so the failure comes
  // while the new log is being written and not when it is opened.
  fs::create_symlink("/dev/full", "newlog.tmp");
  int calls = 0;
  const ProgramRunner run = [&](const std::string&, const std::vector<std::string>&) { return ++calls, 0; };
  CapturingConsole console;
  EXPECT_EQ(PackResult::kDone, PackOldLog(Request("zip -j -q", ArchiverKind::kZip), console, run));
  EXPECT_EQ("Packing log process...\n\nError: Unable to write temporary file... Packing stopped!!!\n\n", console.out);
  ExpectLogUntouched();
  EXPECT_EQ(0, calls);
  // Unlike after an archiver fault, the cut-off file is removed here, as the split itself did not
  // finish.
  EXPECT_FALSE(testing::FileExists(std::string("arc/") + kCutOffName));
}

TEST(PackOldLog, LogOnAnotherFileSystemIsReplacedThroughACopyBesideIt) {
  QUORVANE_SKIP_WITHOUT("zip", HaveProgram("zip"));
  QUORVANE_SKIP_WITHOUT("unzip", HaveProgram("unzip"));
  if (!fs::is_directory("/dev/shm")) GTEST_SKIP() << "no /dev/shm";
  testing::ScopedTempDir shm("/dev/shm");
  const std::string logName = shm.path() + "/t-mail.log";
  testing::WriteFile(logName, kLog);
  // Created after the other directory so that it becomes the current one: arc and newlog.tmp are
  // then made here, away from the log. A rename can't cross file systems, hence the copy next to
  // the log.
  testing::ScopedTempDir dir;
  CapturingConsole console;
  EXPECT_EQ(PackResult::kDone, PackOldLog(Request("zip -j -q", ArchiverKind::kZip, logName), console, RunProgram));
  EXPECT_EQ(std::string(kSplitMessages) + " ZIP.\n", console.out);
  EXPECT_EQ(kNewPart, testing::ReadFile(logName));
  EXPECT_EQ(kOldPart, testing::Output(std::string("unzip -p arc/logpack.zip ") + kCutOffName));
  EXPECT_FALSE(testing::FileExists("newlog.tmp"));
  // The copy beside the log bears the same name as the temporary file, so both places are checked
  // for leftovers.
  EXPECT_FALSE(testing::FileExists(shm.path() + "/newlog.tmp"));
}

// Whether /dev/shm lies on another file system than the temporary directory.
bool HaveOtherFileSystem() {
  struct stat shm {
  }, tmp{};
  // Device numbers differ between mounted file systems. If either path can't be examined the
  // answer is false, and the tests that depend on it skip that part.
  return ::stat("/dev/shm", &shm) == 0 && ::stat(fs::temp_directory_path().c_str(), &tmp) == 0 &&
         shm.st_dev != tmp.st_dev;
}

// The copy beside the log would be called newlog.tmp, which here is the log itself, so writing it
// would destroy the log before the replacement is complete. PackOldLog gives up instead, and the
// recent part remains in the newlog.tmp of the current directory.
TEST(PackOldLog, LogNamedLikeTheCopyOnAnotherFileSystemIsNeverWrittenInPlace) {
  if (!HaveOtherFileSystem()) GTEST_SKIP() << "/dev/shm is not another file system";
  testing::ScopedTempDir shm("/dev/shm");
  const std::string logName = shm.path() + "/newlog.tmp";
  testing::WriteFile(logName, kLog);
  testing::ScopedTempDir dir;
  testing::WriteScript("packer", kCopyingPacker);
  CapturingConsole console;
  EXPECT_EQ(PackResult::kDone, PackOldLog(Request("./packer", ArchiverKind::kZip, logName), console, RunProgram));
  EXPECT_EQ(std::string(kSplitMessages) + " ZIP.\nError: Unable to replace log, it is left unchanged!!!\n",
            console.out);
  ExpectLogUntouched(logName);
  EXPECT_EQ(kNewPart, testing::ReadFile("newlog.tmp"));
}

TEST(PackOldLog, TheReplacedLogKeepsItsPermissions) {
  // Group-writable, as for a mailer that runs under another user.
  const fs::perms mode =
      fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write;
  // With mask 022 a newly created file can't get group write permission, so mode 0660 on the
  // replaced log proves that it was carried over explicitly. The mask belongs to the whole process
  // and is restored at the end; an ASSERT in between could return early and leave it changed for
  // later tests.
  const mode_t previousMask = ::umask(022);
  if (HaveOtherFileSystem()) {
    testing::ScopedTempDir shm("/dev/shm");
    const std::string logName = shm.path() + "/t-mail.log";
    testing::WriteFile(logName, kLog);
    fs::permissions(logName, mode);
    testing::ScopedTempDir dir;
    testing::WriteScript("packer", kCopyingPacker);
    CapturingConsole console;
    PackOldLog(Request("./packer", ArchiverKind::kZip, logName), console, RunProgram);
    EXPECT_EQ(kNewPart, testing::ReadFile(logName));
    EXPECT_EQ(mode, fs::status(logName).permissions()) << "through the copy beside the log";
  }
  {
    testing::ScopedTempDir dir;
    testing::WriteFile("t-mail.log", kLog);
    fs::permissions("t-mail.log", mode);
    testing::WriteScript("packer", kCopyingPacker);
    CapturingConsole console;
    PackOldLog(Request("./packer", ArchiverKind::kZip), console, RunProgram);
    EXPECT_EQ(kNewPart, testing::ReadFile("t-mail.log"));
    EXPECT_EQ(mode, fs::status("t-mail.log").permissions()) << "by rename";
  }
  ::umask(previousMask);
}

TEST(PackOldLog, LinesTheLogGainsWhileTheArchiverRunsAreKept) {
  testing::ScopedTempDir dir;
  testing::WriteFile("t-mail.log", kLog);
  const std::string gained = "21/12 10:00:05 written by the mailer meanwhile\r\n";
  // The doubled backslashes leave \r\n for the shell's printf to turn into the real bytes held in
  // gained. The script appends before it packs, so the log has grown by the time PackOldLog
  // replaces it.
  testing::WriteScript("packer", "printf '" + std::string("21/12 10:00:05 written by the mailer meanwhile\\r\\n") +
                                     "' >> t-mail.log\ncat \"$2\" > \"$1\"\n");
  CapturingConsole console;
  EXPECT_EQ(PackResult::kDone, PackOldLog(Request("./packer", ArchiverKind::kZip), console, RunProgram));
  EXPECT_EQ(std::string(kSplitMessages) + " ZIP.\n", console.out);
  // What was appended after the split is carried over behind the recent part; the archive below
  // holds the old part alone.
  EXPECT_EQ(kNewPart + gained, testing::ReadFile("t-mail.log"));
  EXPECT_EQ(kOldPart, testing::ReadFile("arc/logpack.zip"));
}

TEST(PackOldLog, ALogRewrittenByOthersWhileTheArchiverRunsIsLeftAsItIs) {
  testing::ScopedTempDir dir;
  testing::WriteFile("t-mail.log", kLog);
  // The single > truncates the log, leaving 9 bytes where kLog was far longer. What was split off
  // no longer matches the log, so it must not be replaced. Both halves remain available, in the
  // archive and in newlog.tmp.
  testing::WriteScript("packer", "printf 'rotated\\r\\n' > t-mail.log\ncat \"$2\" > \"$1\"\n");
  CapturingConsole console;
  EXPECT_EQ(PackResult::kDone, PackOldLog(Request("./packer", ArchiverKind::kZip), console, RunProgram));
  EXPECT_EQ(std::string(kSplitMessages) + " ZIP.\nError: Unable to replace log, it is left unchanged!!!\n",
            console.out);
  EXPECT_EQ("rotated\r\n", testing::ReadFile("t-mail.log"));
  EXPECT_EQ(kOldPart, testing::ReadFile("arc/logpack.zip"));
  EXPECT_EQ(kNewPart, testing::ReadFile("newlog.tmp"));
}

TEST(PackOldLog, StopsBeforeTouchingAnythingOnBadPlaces) {
  testing::ScopedTempDir dir;
  testing::WriteFile("t-mail.log", kLog);
  CapturingConsole console;
  PackRequest request = Request("zip -j -q", ArchiverKind::kZip);
  // The length is checked first of all, so the message appears without the "Packing log
  // process..." line.
  request.packLogDir = std::string(769, 'a');
  EXPECT_EQ(PackResult::kDone, PackOldLog(request, console, RunProgram));
  EXPECT_EQ("\nToo long PATH in PackLog, packing stopped!!!\n", console.out);

  testing::WriteFile("afile", "");
  request.packLogDir = "afile";  // the cut-off file cannot be made inside a file
  // The console gathers text across calls, so it is emptied before each further run to compare
  // that run's output alone.
  console.out.clear();
  EXPECT_EQ(PackResult::kDone, PackOldLog(request, console, RunProgram));
  EXPECT_EQ("Packing log process...\n\nError: Unable to open temporary file... Packing stopped!!!\n\n", console.out);
  ExpectLogUntouched();

  // Built anew because packLogDir was changed above. A log that can't be opened is reported
  // through the result and prints nothing, whereas the other failures here print a message and
  // return kDone.
  request = Request("zip -j -q", ArchiverKind::kZip, "missing.log");
  console.out.clear();
  EXPECT_EQ(PackResult::kLogNotOpened, PackOldLog(request, console, RunProgram));
  EXPECT_EQ("", console.out);

  // A log named like the temporary new log is never overwritten by it.
  fs::rename("t-mail.log", "newlog.tmp");
  request = Request("zip -j -q", ArchiverKind::kZip, "newlog.tmp");
  console.out.clear();
  EXPECT_EQ(PackResult::kDone, PackOldLog(request, console, RunProgram));
  EXPECT_EQ("Packing log process...\n\nError: Unable to open temporary file... Packing stopped!!!\n\n", console.out);
  ExpectLogUntouched("newlog.tmp");
}

}  // namespace
}  // namespace quorvane
