/*
 * Runs PackOldLog from end to end on small logs in temporary directories and compares the
 * resulting bytes with those that went in. A typical test writes kLog, puts a shell script in the
 * archiver's place, calls PackOldLog with a Request and checks the console text, the archive, the
 * log and the temporary files. Scripts such as kCopyingPacker store the cut-off file unpacked, so
 * the archive can be read back directly as the old part. Relative names resolve in the
 * ScopedTempDir made last, so a second directory for the log is created before it. kToday, the
 * seven days, the two log parts, kCutOffName and kSplitMessages depend on one another and change
 * together.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "housekeeping/log_split.h"
#include "housekeeping/pack_log.h"
#include "platform/console.h"
#include "platform/raw_file.h"
#include "support/capturing_console.h"
#include "support/other_file_system.h"
#include "support/small_file_system.h"
#include "support/temp_dir.h"
#include "support/tools.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// Today 21 December with seven days kept: the cut-off date is 14/12.
constexpr const char* kToday = "Mon Dec 21 10:00:00 2026";
// Built by CutOffFileName: "12/12" from the first longer line gives 1212, the cut-off date 14/12
// gives 1412, and the year gives 26. The bare line end that opens kOldPart is too short to supply
// the date.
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
// Its first line is the first one dated after 14/12, which is where the split falls. The later
// 14/12 line has to stay here because CopyParts judges no more dates once the old part has ended.
// The 16/12 line is longer than one piece of 94 characters.
const std::string kNewPart =
    "15/12 00:00:01 first recent line\r\n"
    "16/12 12:00:00 " +
    std::string(100, 'y') +
    "\r\n"
    "14/12 08:00:00 stays recent, the old part has ended\r\n"
    "21/12 09:59:59 today\r\n";
// Ends with a line end, so the split copies the log to its last byte and the replacement has no
// unfinished line to deal with. Tests compare against this exact text to show that a failed run
// changed nothing.
const std::string kLog = kOldPart + kNewPart;

// The console text up to the archiver's name, which PackOldLog prints separately; tests append "
// ZIP.\n" or the like. A run that stops before or during the split prints something else and
// cannot be checked with this.
const char* const kSplitMessages = "Packing log process...\n! Pack you log from 12/12 to 14/12 with";

using testing::HaveOtherFileSystem;
using testing::SystemPath;

// With kToday and seven days the cut-off is 21 - 7 = 14 December. The "arc" directory is relative
// and need not exist, since PackOldLog creates it. The lock wait keeps its default of 60 seconds,
// which the test with two runs on one log relies on.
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

// Searches the same PATH that Request passes on, so a program found here is also found by
// PackOldLog.
bool HaveProgram(const char* name) { return !FindProgram(name, SystemPath()).empty(); }

// The log's own lines survive every failure: the log is exactly as it was.
void ExpectLogUntouched(const std::string& logName = "t-mail.log") { EXPECT_EQ(kLog, testing::ReadFile(logName)); }

// Only a real archiver shows that the arguments are understood and that the stored file comes back
// byte for byte, which is why this test is skipped where zip or unzip is not installed.
TEST(PackOldLog, RealZipStoresTheOldDaysAndTheLogKeepsTheRecentOnes) {
  QUORVANE_SKIP_WITHOUT("zip", HaveProgram("zip"));
  QUORVANE_SKIP_WITHOUT("unzip", HaveProgram("unzip"));
  testing::ScopedTempDir dir;
  testing::WriteFile("t-mail.log", kLog);
  CapturingConsole console;
  // The -j option makes zip drop the directory, so the entry is called 12121412.26 and not
  // arc/12121412.26; the extraction below asks for it by that bare name.
  EXPECT_EQ(PackResult::kDone, PackOldLog(Request("zip -j -q", ArchiverKind::kZip), console, RunProgram));
  EXPECT_EQ(std::string(kSplitMessages) + " ZIP.\n", console.out);
  EXPECT_NE(std::string::npos, testing::Output("unzip -l arc/logpack.zip").find(kCutOffName));
  // unzip -p writes the entry's bytes to standard output with nothing added, so the zero byte, the
  // long line and the CR LF ends are compared too.
  EXPECT_EQ(kOldPart, testing::Output(std::string("unzip -p arc/logpack.zip ") + kCutOffName));
  EXPECT_EQ(kNewPart, testing::ReadFile("t-mail.log"));
  // Both temporary files are gone after a success: PackOldLog removes the cut-off file once the
  // archive holds it, and the new log has become the log.
  EXPECT_FALSE(testing::FileExists(std::string("arc/") + kCutOffName));
  EXPECT_FALSE(testing::FileExists("newlog.tmp"));
}

TEST(PackOldLog, RealArjStoresTheOldDays) {
  QUORVANE_SKIP_WITHOUT("arj", HaveProgram("arj"));
  testing::ScopedTempDir dir;
  testing::WriteFile("t-mail.log", kLog);
  CapturingConsole console;
  // The -e option keeps the directory out of the stored name, so the file extracted below lies
  // directly in out/.
  EXPECT_EQ(PackResult::kDone, PackOldLog(Request("arj a -e -y", ArchiverKind::kArj), console, RunProgram));
  EXPECT_EQ(std::string(kSplitMessages) + " ARJ.\n", console.out);
  EXPECT_NE(std::string::npos, testing::Output("arj l arc/logpack.arj").find(kCutOffName));
  testing::Output("arj e -y arc/logpack.arj out/ >/dev/null");
  EXPECT_EQ(kOldPart, testing::ReadFile(std::string("out/") + kCutOffName));
  EXPECT_EQ(kNewPart, testing::ReadFile("t-mail.log"));
  EXPECT_FALSE(testing::FileExists("newlog.tmp"));
}

// The command has four words after the program, but only the first three reach the archiver: a,
// -m5 and -s are passed on and -x is dropped. The runs of blanks between the words give no empty
// arguments.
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
    // Counts instead of flushing; the captured text needs no flush, only the moment of the call
    // matters.
    void Flush() override { ++flushes; }
    int flushes = 0;
  } console;
  std::vector<std::string> recorded;
  int flushesAtStart = -1;
  const ProgramRunner run = [&](const std::string& path, const std::vector<std::string>& argv) {
    recorded = argv;
    // Taken before the program starts, so a flush that came only after the archiver had run would
    // not be counted.
    flushesAtStart = console.flushes;
    return RunProgram(path, argv);
  };
  EXPECT_EQ(PackResult::kDone, PackOldLog(Request("./rar   a  -m5 -s -x", ArchiverKind::kRar), console, run));
  EXPECT_EQ(std::string(kSplitMessages) + " RAR.\n", console.out);
  const std::string cutOffPath = std::string("arc/") + kCutOffName;
  EXPECT_EQ((std::vector<std::string>{dir.path() + "/rar", "a", "-m5", "-s", "arc/logpack.rar", cutOffPath}), recorded);
  EXPECT_EQ("[a][-m5][-s][arc/logpack.rar][" + cutOffPath + "]", testing::ReadFile("args.txt"));
  EXPECT_EQ(1, flushesAtStart);
  // The script's second loop shifts the arguments along, so at its end `file` holds the last one
  // and `archive` the one before it. That works for any number of option words, unlike the fixed
  // $1 and $2 of kCopyingPacker.
  EXPECT_EQ(kOldPart, testing::ReadFile("arc/logpack.rar"));
  EXPECT_EQ(kNewPart, testing::ReadFile("t-mail.log"));
}

// The archiver stand-in copies the cut-off file into the archive.
constexpr const char* kCopyingPacker = "cat \"$2\" > \"$1\"\n";

TEST(PackOldLog, ALongLineStaysWholeInTheOldPart) {
  testing::ScopedTempDir dir;
  // The line's second piece looks like a recent dated line.
  std::string longLine = "14/12 10:00:00 ";
  // The start of the line has 15 characters, so 94 - 15 = 79 fillers put "15/12" at offset 94, the
  // first character of the second piece. Judging pieces instead of line starts would cut the line
  // in two there.
  longLine += std::string(kPackPieceChars - longLine.size(), 'x') + "15/12 00:00:00 tail of the old line\r\n";
  const std::string recent = "15/12 00:00:01 recent\r\n";
  testing::WriteFile("t-mail.log", "12/12 10:00:01 first line\r\n" + longLine + recent);
  testing::WriteScript("packer", kCopyingPacker);
  CapturingConsole console;
  EXPECT_EQ(PackResult::kDone, PackOldLog(Request("./packer", ArchiverKind::kZip), console, RunProgram));
  EXPECT_EQ("12/12 10:00:01 first line\r\n" + longLine, testing::ReadFile("arc/logpack.zip"));
  EXPECT_EQ(recent, testing::ReadFile("t-mail.log"));
}

// In the first case the first longer line is already dated after the cut-off, so the later 14/12
// line is not even looked at. In the last case the date is old enough, but the line has no end yet
// and is left for a later run.
TEST(PackOldLog, NothingToPackLeavesEverythingAlone) {
  const std::string cases[] = {
      "\r\n15/12 00:00:01 starts after the cut-off\r\n14/12 10:00:00 x\r\n",
      "\r\na\r\n\r\nb",  // no line longer than two characters, line end included
      "",
      "12/12 10:00:01 the first line, still being written",
  };
  for (const std::string& log : cases) {
    testing::ScopedTempDir dir;
    testing::WriteFile("t-mail.log", log);
    int calls = 0;
    // The comma expression counts the call and returns 0, the exit code of a success. If the
    // archiver were started by mistake, the count would show it.
    const ProgramRunner run = [&](const std::string&, const std::vector<std::string>&) { return ++calls, 0; };
    CapturingConsole console;
    EXPECT_EQ(PackResult::kDone, PackOldLog(Request("zip -j -q", ArchiverKind::kZip), console, run));
    EXPECT_EQ("Packing log process...\nNothing to pack...\n\n", console.out);
    EXPECT_EQ(log, testing::ReadFile("t-mail.log"));
    EXPECT_EQ(0, calls);
    EXPECT_FALSE(testing::FileExists("newlog.tmp"));
    // The directory exists because PackOldLog creates it before it opens the log. It is empty
    // because SplitLog decides that there is nothing to pack before it creates the cut-off file.
    EXPECT_TRUE(fs::is_empty("arc"));
  }
}

// An exit code of 0 is not enough for PackOldLog to go on: the archive must also exist and have
// changed. The cases that write an archive and then fail show the reverse, that a changed archive
// does not make up for a bad exit.
TEST(PackOldLog, ArchiverFaultsLeaveTheLogWholeAndTheSplitFilesInPlace) {
  struct Case {
    const char* name;
    const char* script;  // the stand-in "./packer"; nullptr: none
    const char* command;
    bool archiveBefore;
    // What follows the split messages; the split has already succeeded in each of these cases,
    // even where no packer is found.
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
      // An archive dated an hour back cannot pass for one written during this run, so the case
      // does not depend on how finely the file system keeps its times.
      fs::last_write_time("arc/logpack.zip", fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    CapturingConsole console;
    EXPECT_EQ(PackResult::kDone, PackOldLog(Request(c.command, ArchiverKind::kZip), console, RunProgram));
    EXPECT_EQ(std::string(kSplitMessages) + " ZIP.\n" + c.message, console.out) << c.name;
    ExpectLogUntouched();
    // PackOldLog deletes the cut-off file only after the archiver has stored it, so a failed run
    // leaves both halves of the split on the disk. The interrupt guards do not remove them on an
    // ordinary return.
    EXPECT_EQ(kOldPart, testing::ReadFile(std::string("arc/") + kCutOffName)) << c.name;
    EXPECT_EQ(kNewPart, testing::ReadFile("newlog.tmp")) << c.name;
  }
}

TEST(PackOldLog, FullDiskWhileTheNewLogIsWrittenStopsThePacking) {
  testing::SmallFileSystem disk(64);
  if (!disk.ok()) GTEST_SKIP() << disk.why();
  testing::ScopedTempDir dir(disk.path());
  testing::WriteFile("t-mail.log", kLog);
  // Made while there is still room. On the full disk the directory itself could not be created,
  // and the run would stop with the message about opening the temporary file instead of the one
  // about writing it.
  fs::create_directory("arc");
  disk.Fill();
  int calls = 0;
  const ProgramRunner run = [&](const std::string&, const std::vector<std::string>&) { return ++calls, 0; };
  CapturingConsole console;
  EXPECT_EQ(PackResult::kDone, PackOldLog(Request("zip -j -q", ArchiverKind::kZip), console, run));
  EXPECT_EQ("Packing log process...\n\nError: Unable to write temporary file... Packing stopped!!!\n\n", console.out);
  ExpectLogUntouched();
  // The split failed, so the archiver must not have been started; SplitLog has also removed the
  // cut-off file it had begun.
  EXPECT_EQ(0, calls);
  EXPECT_FALSE(testing::FileExists(std::string("arc/") + kCutOffName));
}

// The new log is first written in the current directory, and a rename cannot cross file systems.
// The replacement therefore needs a copy in the log's own directory, which can then be renamed
// over the log.
TEST(PackOldLog, LogOnAnotherFileSystemIsReplacedThroughACopyBesideIt) {
  QUORVANE_SKIP_WITHOUT("zip", HaveProgram("zip"));
  QUORVANE_SKIP_WITHOUT("unzip", HaveProgram("unzip"));
  if (!fs::is_directory("/dev/shm")) GTEST_SKIP() << "no /dev/shm";
  testing::ScopedTempDir shm("/dev/shm");
  const std::string logName = shm.path() + "/t-mail.log";
  testing::WriteFile(logName, kLog);
  testing::ScopedTempDir dir;
  CapturingConsole console;
  EXPECT_EQ(PackResult::kDone, PackOldLog(Request("zip -j -q", ArchiverKind::kZip, logName), console, RunProgram));
  EXPECT_EQ(std::string(kSplitMessages) + " ZIP.\n", console.out);
  EXPECT_EQ(kNewPart, testing::ReadFile(logName));
  EXPECT_EQ(kOldPart, testing::Output(std::string("unzip -p arc/logpack.zip ") + kCutOffName));
  EXPECT_FALSE(testing::FileExists("newlog.tmp"));
  // The copy beside the log has the same name as the temporary file in the current directory, so
  // both places are checked for leftovers.
  EXPECT_FALSE(testing::FileExists(shm.path() + "/newlog.tmp"));
}

// The copy beside the log would be called newlog.tmp, which here is the log itself. Writing it
// would destroy the log before the move, so the replacement has to be refused.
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
  // The recent part stays in the current directory after the refusal. The archive has been written
  // by then, because this conflict only shows up at the replacement.
  EXPECT_EQ(kNewPart, testing::ReadFile("newlog.tmp"));
}

TEST(PackOldLog, TheReplacedLogKeepsItsPermissions) {
  // Group-writable, as for a mailer that runs under another user.
  const fs::perms mode =
      fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write;
  // Under this mask a file created with mode 0666 comes out as 0644, without the group's write
  // permission. The expected 0660 can therefore only appear if the replacement sets the log's mode
  // itself.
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
    // Here the log lies in the current directory, so the new log can be renamed straight onto it
    // and must already carry the right mode.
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

// The packer runs after the split has noted where its copy ends and before the log is replaced.
// Whatever is appended in between lies beyond that position and has to be carried over by
// ReplaceLog.
TEST(PackOldLog, LinesTheLogGainsWhileTheArchiverRunsAreKept) {
  testing::ScopedTempDir dir;
  testing::WriteFile("t-mail.log", kLog);
  const std::string gained = "21/12 10:00:05 written by the mailer meanwhile\r\n";
  // The doubled backslashes leave \r\n as text in the script, and the shell's printf turns it into
  // the two bytes that `gained` holds.
  testing::WriteScript("packer", "printf '" + std::string("21/12 10:00:05 written by the mailer meanwhile\\r\\n") +
                                     "' >> t-mail.log\ncat \"$2\" > \"$1\"\n");
  CapturingConsole console;
  EXPECT_EQ(PackResult::kDone, PackOldLog(Request("./packer", ArchiverKind::kZip), console, RunProgram));
  EXPECT_EQ(std::string(kSplitMessages) + " ZIP.\n", console.out);
  EXPECT_EQ(kNewPart + gained, testing::ReadFile("t-mail.log"));
  EXPECT_EQ(kOldPart, testing::ReadFile("arc/logpack.zip"));
}

// Both scripts change the log after the split. The first truncates it in place, so it is the same
// file but shorter than the part already read. The second moves it away and puts a longer copy
// under its name, which makes it a different file.
TEST(PackOldLog, ALogRewrittenOrRotatedByOthersWhileTheArchiverRunsIsLeftAsItIs) {
  const struct {
    const char* name;
    const char* script;  // runs before the stand-in stores the cut-off file
    std::string logAfter;
  } cases[] = {
      {"rewritten shorter in place", "printf 'rotated\\r\\n' > t-mail.log\n", "rotated\r\n"},
      // Longer than what was read: only the file's identity tells it apart.
      {"rotated by rename", "mv t-mail.log t-mail.old\ncp t-mail.old t-mail.log\nprintf 'new\\r\\n' >> t-mail.log\n",
       kLog + "new\r\n"},
  };
  for (const auto& c : cases) {
    testing::ScopedTempDir dir;
    testing::WriteFile("t-mail.log", kLog);
    testing::WriteScript("packer", std::string(c.script) + "cat \"$2\" > \"$1\"\n");
    CapturingConsole console;
    EXPECT_EQ(PackResult::kDone, PackOldLog(Request("./packer", ArchiverKind::kZip), console, RunProgram));
    // The packer still stored the old days, so the split messages come first and only the
    // replacement is reported as failed.
    EXPECT_EQ(std::string(kSplitMessages) + " ZIP.\nError: Unable to replace log, it is left unchanged!!!\n",
              console.out)
        << c.name;
    EXPECT_EQ(c.logAfter, testing::ReadFile("t-mail.log")) << c.name;
    EXPECT_EQ(kOldPart, testing::ReadFile("arc/logpack.zip")) << c.name;
    EXPECT_EQ(kNewPart, testing::ReadFile("newlog.tmp")) << c.name;
  }
}

TEST(PackOldLog, StopsBeforeTouchingAnythingOnBadPlaces) {
  testing::ScopedTempDir dir;
  testing::WriteFile("t-mail.log", kLog);
  CapturingConsole console;
  PackRequest request = Request("zip -j -q", ArchiverKind::kZip);
  // One character more than the limit of 768. The length is checked before anything else, so not
  // even the "Packing log process" line is printed.
  request.packLogDir = std::string(769, 'a');
  EXPECT_EQ(PackResult::kDone, PackOldLog(request, console, RunProgram));
  EXPECT_EQ("\nToo long PATH in PackLog, packing stopped!!!\n", console.out);

  testing::WriteFile("afile", "");
  // PackOldLog ignores the failure to make the directory; it surfaces when SplitLog tries to
  // create the cut-off file.
  request.packLogDir = "afile";  // the cut-off file cannot be made inside a file
  console.out.clear();
  EXPECT_EQ(PackResult::kDone, PackOldLog(request, console, RunProgram));
  EXPECT_EQ("Packing log process...\n\nError: Unable to open temporary file... Packing stopped!!!\n\n", console.out);
  ExpectLogUntouched();

  request = Request("zip -j -q", ArchiverKind::kZip, "missing.log");
  console.out.clear();
  // The one result that is not kDone. PackOldLog prints nothing here, because its caller reports a
  // log that cannot be opened.
  EXPECT_EQ(PackResult::kLogNotOpened, PackOldLog(request, console, RunProgram));
  EXPECT_EQ("", console.out);

  // A log named like the temporary new log is never overwritten by it.
  fs::rename("t-mail.log", "newlog.tmp");
  request = Request("zip -j -q", ArchiverKind::kZip, "newlog.tmp");
  console.out.clear();
  // A temporary name held by another run is answered with a free name beside it, but here the name
  // belongs to the log itself, so the split gives up instead. It also removes the cut-off file it
  // had just created.
  EXPECT_EQ(PackResult::kDone, PackOldLog(request, console, RunProgram));
  EXPECT_EQ("Packing log process...\n\nError: Unable to open temporary file... Packing stopped!!!\n\n", console.out);
  ExpectLogUntouched("newlog.tmp");
}

// Today's date decides the year of every yearless date: a day and month
// later than today lie in the year before.
TEST(PackOldLog, DatesArePlacedInTheYearBeforeWhenTheyLieAfterToday) {
  // In the first case today is 10/03/2027 and the cut-off 10 - 7 = 03/03. The dates 20/11 and
  // 15/12 lie after today's day and month, so they count as 2026 and are old; 01/01 counts as 2027
  // and is still before the cut-off. 04/03 is the first recent line. In the second case, 30 days
  // before 25/03/2027 is 23/02.
  struct Case {
    const char* name;
    const char* today;
    int packDay;
    std::vector<std::string> oldLines, newLines;
    // Runs from the first line's date to the cut-off date, not to the last old line: the third
    // case prints 07/01 although its last old line is dated 05/01.
    const char* range;  // "! Pack you log from ... to ..."
  } cases[] = {
      {"a first line in a later month",
       "Wed Mar 10 10:00:00 2027",
       7,
       {"20/11 10:00:00 begun last autumn\r\n", "15/12 10:00:00 x\r\n", "01/01 00:00:01 new year\r\n",
        "03/03 23:59:59 the cut-off day\r\n"},
       {"04/03 00:00:01 recent\r\n", "10/03 09:00:00 today\r\n"},
       "20/11 to 03/03"},
      {"a gap of more than a month",
       "Thu Mar 25 10:00:00 2027",
       30,
       {"20/02 10:00:00 before the gap\r\n", "23/02 10:00:00 the cut-off day\r\n"},
       {"25/03 09:00:00 the mailer is back\r\n", "25/03 09:30:00 still today\r\n"},
       "20/02 to 23/02"},
      {"a January cut-off with the months before",
       "Sun Jan 10 10:00:00 2027",
       3,
       {"20/11 10:00:00 x\r\n", "15/12 10:00:00 y\r\n", "05/01 10:00:00 z\r\n"},
       {"08/01 00:00:01 recent\r\n", "10/01 08:00:00 today\r\n"},
       "20/11 to 07/01"},
      {"day by day across the year end",
       "Sun Jan 10 10:00:00 2027",
       3,
       {"30/12 10:00:00 x\r\n", "31/12 10:00:00 y\r\n", "01/01 10:00:00 z\r\n", "07/01 23:00:00 w\r\n"},
       {"08/01 00:00:01 recent\r\n"},
       "30/12 to 07/01"},
  };
  for (const Case& c : cases) {
    testing::ScopedTempDir dir;
    std::string oldPart, newPart;
    for (const std::string& line : c.oldLines) oldPart += line;
    for (const std::string& line : c.newLines) newPart += line;
    testing::WriteFile("t-mail.log", oldPart + newPart);
    testing::WriteScript("packer", kCopyingPacker);
    PackRequest request = Request("./packer", ArchiverKind::kZip);
    request.todayText = c.today;
    request.packDay = c.packDay;
    CapturingConsole console;
    EXPECT_EQ(PackResult::kDone, PackOldLog(request, console, RunProgram));
    EXPECT_EQ(std::string("Packing log process...\n! Pack you log from ") + c.range + " with ZIP.\n", console.out)
        << c.name;
    EXPECT_EQ(oldPart, testing::ReadFile("arc/logpack.zip")) << c.name;
    EXPECT_EQ(newPart, testing::ReadFile("t-mail.log")) << c.name;
  }
}

// The split works on the stored bytes, and only a line feed ends a line, so a lone CR stays inside
// its line. The zero byte in "15/1" keeps that line from counting as dated, so it stays in the old
// part.
TEST(PackOldLog, EveryByteIsKeptWhateverTheLineEnds) {
  const struct {
    const char* name;
    std::string oldPart, newPart;
  } cases[] = {
      {"LF", "12/12 10:00:01 first\n\n14/12 10:00:00 x\nundated\n", "15/12 00:00:01 recent\n21/12 09:00:00 y\n"},
      {"CR LF", "12/12 10:00:01 first\r\n\r\n14/12 10:00:00 x\r\n", "15/12 00:00:01 recent\r\n"},
      {"mixed, a lone CR inside a line", "12/12 10:00:01 first\n14/12 10:00:00 a\rb\r\n\n",
       "15/12 00:00:01 recent\r\n21/12 x\n\r\n"},
      // Still being written: it follows the old part's last whole line into
      // the new log, never torn between the two.
      {"an unfinished last line", "12/12 10:00:01 first\r\n14/12 10:00:00 x\r\n", "14/12 10:00:01 being wri"},
      {"a zero byte in the date", std::string("12/12 10:00:01 first\r\n15/1") + '\0' + " 10:00:00 x\r\n",
       "15/12 00:00:01 recent\r\n"},
  };
  for (const auto& c : cases) {
    testing::ScopedTempDir dir;
    testing::WriteFile("t-mail.log", c.oldPart + c.newPart);
    testing::WriteScript("packer", kCopyingPacker);
    CapturingConsole console;
    EXPECT_EQ(PackResult::kDone, PackOldLog(Request("./packer", ArchiverKind::kZip), console, RunProgram));
    EXPECT_EQ(c.oldPart, testing::ReadFile("arc/logpack.zip")) << c.name;
    // A last line its writer has given up gets its line end, so that the
    // mailer's next line is not glued onto it.
    const bool unfinished = c.newPart.back() != '\n';
    // In the unfinished case no whole line is recent, so the split leaves the new log empty. The
    // text "14/12 10:00:01 being wri" reaches it through the replacement, although its date alone
    // would make it old.
    EXPECT_EQ(c.newPart + (unfinished ? "\r\n" : ""), testing::ReadFile("t-mail.log")) << c.name;
  }
}

// The place of the log as a mailer sees it: a file of its own, or one
// on another file system, so that the copy beside it is used.
struct LogPlace {
  const char* name;
  // When set, the tests put the log under /dev/shm and pass over the entry if that is not a
  // different file system.
  bool otherFileSystem;
};
constexpr LogPlace kLogPlaces[] = {{"renamed into place", false}, {"copied beside the log", true}};

// The new log is created by root here, so it would belong to root unless the replacement gave it
// the old log's owner and group.
TEST(PackOldLog, TheReplacedLogKeepsItsOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  constexpr uid_t kUser = 65534;
  constexpr gid_t kGroup = 65534;
  for (const LogPlace& place : kLogPlaces) {
    if (place.otherFileSystem && !HaveOtherFileSystem()) continue;
    testing::ScopedTempDir shm(place.otherFileSystem ? "/dev/shm" : "");
    const std::string logName = shm.path() + "/t-mail.log";
    testing::WriteFile(logName, kLog);
    ASSERT_EQ(0, ::chown(logName.c_str(), kUser, kGroup));
    testing::ScopedTempDir dir;
    testing::WriteScript("packer", kCopyingPacker);
    CapturingConsole console;
    PackOldLog(Request("./packer", ArchiverKind::kZip, logName), console, RunProgram);
    EXPECT_EQ(kNewPart, testing::ReadFile(logName)) << place.name;
    struct stat info {};
    // Asked by name after the packing, so the answer describes the file that took the log's place
    // and not the one that was given away above.
    ASSERT_EQ(0, ::stat(logName.c_str(), &info));
    EXPECT_EQ(kUser, info.st_uid) << place.name;
    EXPECT_EQ(kGroup, info.st_gid) << place.name;
  }
}

TEST(PackOldLog, ALinkAsTheLogStaysALinkAndTheFileItNamesIsPacked) {
  for (const LogPlace& place : kLogPlaces) {
    if (place.otherFileSystem && !HaveOtherFileSystem()) continue;
    testing::ScopedTempDir shm(place.otherFileSystem ? "/dev/shm" : "");
    const std::string target = shm.path() + "/t-mail.log";
    testing::WriteFile(target, kLog);
    testing::ScopedTempDir dir;
    fs::create_directory("fido");
    fs::create_symlink(target, "fido/real.log");
    // Its text is relative to fido, not to the current directory. LinkTarget resolves the whole
    // chain down to the target, so the replacement acts on that file and both links stay.
    fs::create_symlink("real.log", "fido/t-mail.log");  // a chain, relative to its directory
    testing::WriteScript("packer", kCopyingPacker);
    CapturingConsole console;
    PackOldLog(Request("./packer", ArchiverKind::kZip, "fido/t-mail.log"), console, RunProgram);
    EXPECT_EQ(std::string(kSplitMessages) + " ZIP.\n", console.out) << place.name;
    EXPECT_TRUE(fs::is_symlink("fido/t-mail.log")) << place.name;
    // Compares the link's own text, which would differ if the link had been made anew with an
    // absolute target.
    EXPECT_EQ("real.log", fs::read_symlink("fido/t-mail.log").string()) << place.name;
    EXPECT_TRUE(fs::is_symlink("fido/real.log")) << place.name;
    EXPECT_EQ(kNewPart, testing::ReadFile(target)) << place.name;
    EXPECT_EQ(kOldPart, testing::ReadFile("arc/logpack.zip")) << place.name;
    EXPECT_FALSE(testing::FileExists("fido/newlog.tmp")) << place.name;
    EXPECT_FALSE(testing::FileExists(shm.path() + "/newlog.tmp")) << place.name;
  }
}

}  // namespace
}  // namespace quorvane

namespace quorvane {
namespace {

// The mailer's user may write the log's directory and the current one: a
// link he plants under a temporary file's name is removed, never written
// through, and no file of root's is given to him.
TEST(PackOldLog, APlantedLinkUnderATemporaryNameIsNeverWrittenThrough) {
  for (const LogPlace& place : kLogPlaces) {
    if (place.otherFileSystem && !HaveOtherFileSystem()) continue;
    testing::ScopedTempDir shm(place.otherFileSystem ? "/dev/shm" : "");
    const std::string logName = shm.path() + "/t-mail.log";
    testing::WriteFile(logName, kLog);
    const std::string secret = shm.path() + "/secret";
    testing::WriteFile(secret, "root only\n");
    ::chmod(secret.c_str(), 0600);
    if (::geteuid() == 0) {
      // Gives the log to another user, so that the replacement has an owner to pass on. If that
      // change of owner followed one of the links, it would land on `secret`, and the owner check
      // at the end would fail.
      ASSERT_EQ(0, ::chown(logName.c_str(), 65534, 65534));
    }
    testing::ScopedTempDir dir;
    // The three links cover the names a run may write to: the new log in the current directory,
    // the copy beside the log and the cut-off file in arc.
    fs::create_symlink(secret, "newlog.tmp");
    fs::create_symlink(secret, shm.path() + "/newlog.tmp");
    fs::create_directory("arc");
    fs::create_symlink(secret, std::string("arc/") + kCutOffName);
    testing::WriteScript("packer", kCopyingPacker);
    CapturingConsole console;
    PackOldLog(Request("./packer", ArchiverKind::kZip, logName), console, RunProgram);
    EXPECT_EQ(std::string(kSplitMessages) + " ZIP.\n", console.out) << place.name;
    EXPECT_EQ(kNewPart, testing::ReadFile(logName)) << place.name;
    EXPECT_EQ(kOldPart, testing::ReadFile("arc/logpack.zip")) << place.name;
    EXPECT_EQ("root only\n", testing::ReadFile(secret)) << place.name;
    struct stat info {};
    ASSERT_EQ(0, ::stat(secret.c_str(), &info));
    EXPECT_EQ(::geteuid(), info.st_uid) << place.name;
    // The mask drops the file type bits and keeps the permissions with the set-id and sticky bits,
    // so a change to any of those is noticed.
    EXPECT_EQ(0600u, info.st_mode & 07777) << place.name;
  }
}

// The scripts append with >>, so old days stored twice would show up as a doubled archive. The
// second run tries the lock every 100 ms; once it has the lock on the log that is now in place,
// the first line is dated 15/12 and nothing is left to pack.
TEST(PackOldLog, TwoRunsOnOneLogPackItOnce) {
  testing::ScopedTempDir dir;
  testing::WriteFile("t-mail.log", kLog);
  // Slow enough for the second run to find the log held.
  testing::WriteScript("packer", "sleep 0.5\ncat \"$2\" >> \"$1\"\n");
  CapturingConsole first, second;
  std::thread other([&] { PackOldLog(Request("./packer", ArchiverKind::kZip), first, RunProgram); });
  // Long enough for the first run to take the lock, and well within the half second that its
  // packer sleeps.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  PackOldLog(Request("./packer", ArchiverKind::kZip), second, RunProgram);
  other.join();
  EXPECT_EQ(std::string(kSplitMessages) + " ZIP.\n", first.out);
  // The second run waited, and found the log packed.
  EXPECT_EQ("Packing log process...\nNothing to pack...\n\n", second.out);
  EXPECT_EQ(kNewPart, testing::ReadFile("t-mail.log"));
  EXPECT_EQ(kOldPart, testing::ReadFile("arc/logpack.zip"));
}

// Two lines of one station started together in one directory, each with
// its own log: each log keeps its own recent days.
TEST(PackOldLog, TwoLinesPackingAtOnceKeepTheirOwnNewLogs) {
  testing::ScopedTempDir dir;
  const std::string otherOld = "13/12 10:00:00 line two, old\r\n";
  const std::string otherNew = "16/12 10:00:00 line two, recent\r\n";
  testing::WriteFile("line1.log", kLog);
  testing::WriteFile("line2.log", otherOld + otherNew);
  testing::WriteScript("packer", "sleep 0.5\ncat \"$2\" >> \"$1\"\n");
  PackRequest one = Request("./packer", ArchiverKind::kZip, "line1.log");
  PackRequest two = Request("./packer", ArchiverKind::kZip, "line2.log");
  // Both runs would otherwise write to the same arc/logpack.zip. The current directory stays
  // shared, so both ask for newlog.tmp and the later one has to take a free name beside it.
  two.packLogDir = "arc2";
  CapturingConsole first, second;
  std::thread other([&] { PackOldLog(one, first, RunProgram); });
  // Lets the first run create newlog.tmp and reach its sleeping packer. The locks are on different
  // logs, so the second run does not wait for it.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  PackOldLog(two, second, RunProgram);
  other.join();
  EXPECT_EQ(kNewPart, testing::ReadFile("line1.log"));
  EXPECT_EQ(otherNew, testing::ReadFile("line2.log"));
  EXPECT_EQ(kOldPart, testing::ReadFile("arc/logpack.zip"));
  EXPECT_EQ(otherOld, testing::ReadFile("arc2/logpack.zip"));
  EXPECT_FALSE(testing::FileExists("newlog.tmp"));
  EXPECT_FALSE(testing::FileExists("newlog.tmp.1"));
}

// Opening a pipe for reading waits until somebody writes to it, so the file type must be checked
// before the log is opened, or this test would hang. With a second name, a rename would replace
// only one of them and mailer.log would keep the old file.
TEST(PackOldLog, ALogThatIsNoPlainFileOrHasOtherNamesIsNotPacked) {
  const struct {
    const char* name;
    void (*make)();
    const char* message;
  } cases[] = {
      {"a pipe", [] { ::mkfifo("t-mail.log", 0666); }, "Log is not a plain file, not packed!!!\n"},
      {"a second name",
       [] {
         testing::WriteFile("t-mail.log", kLog);
         fs::create_hard_link("t-mail.log", "mailer.log");
       },
       "Log has other names (hard links), not packed!!!\n"},
  };
  for (const auto& c : cases) {
    testing::ScopedTempDir dir;
    c.make();
    int calls = 0;
    const ProgramRunner run = [&](const std::string&, const std::vector<std::string>&) { return ++calls, 0; };
    CapturingConsole console;
    EXPECT_EQ(PackResult::kDone, PackOldLog(Request("./packer", ArchiverKind::kZip), console, run)) << c.name;
    EXPECT_EQ(c.message, console.out) << c.name;
    // Both refusals come before the split, so there is neither a temporary file nor a call of the
    // archiver.
    EXPECT_EQ(0, calls) << c.name;
    EXPECT_FALSE(testing::FileExists("newlog.tmp")) << c.name;
    // Exists only in the case with the hard link.
    if (testing::FileExists("mailer.log")) {
      EXPECT_EQ(kLog, testing::ReadFile("mailer.log"));
    }
  }
}

TEST(PackOldLog, APackLogThatLooksLikeAnOptionReachesTheArchiverAsAPath) {
  testing::ScopedTempDir dir;
  testing::WriteFile("t-mail.log", kLog);
  std::vector<std::string> recorded;
  const ProgramRunner run = [&](const std::string& path, const std::vector<std::string>& argv) {
    recorded = argv;
    return RunProgram(path, argv);
  };
  testing::WriteScript("packer", kCopyingPacker);
  PackRequest request = Request("./packer", ArchiverKind::kZip);
  request.packLogDir = "-rf";
  CapturingConsole console;
  PackOldLog(request, console, run);
  // Stops the test here if the count is wrong, because the checks below index into the list.
  ASSERT_EQ(3u, recorded.size());
  EXPECT_EQ("./-rf/logpack.zip", recorded[1]);
  EXPECT_EQ(std::string("./-rf/") + kCutOffName, recorded[2]);
  EXPECT_EQ(kOldPart, testing::ReadFile("-rf/logpack.zip"));
}

}  // namespace
}  // namespace quorvane
