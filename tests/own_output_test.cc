// Outputs of a run that must not be written: the log itself under another
// name, and a scratch file that is not a plain file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "driver/exit_status.h"
#include "platform/path.h"
#include "support/run_capture.h"
#include "support/temp_dir.h"

namespace quorvane {
namespace {

using testing::Captured;
using testing::ReadFile;
using testing::ScopedTempDir;
using testing::WriteFile;

// One session with a received file.
const std::string kLog =
    "15/03 10:00:05 * Incoming call: CONNECT 33600/ARQ/V34\r\n"
    "15/03 10:00:09 2:5020/52 using T-Mail 2605\r\n"
    "15/03 10:00:30 ZR-ZAP A.ZIP 1000 bytes, 2000 cps\r\n"
    "15/03 10:01:10 \xFE 2:5020/52, bytes 1024/2048, time 01:05\r\n";

TEST(OwnOutput, TheLogIsNeverWrittenAsOneOfTheRunsOutputs) {
  const struct {
    const char* log;     // the log's name
    const char* config;  // the configuration, or none
    std::vector<std::string> options;
    std::string output;  // the output that is the log, as the run names it
  } cases[] = {
      {"logdata.mlx", nullptr, {}, "logdata.mlx"},
      {"logdat7.mlx", nullptr, {"line7"}, "logdat7.mlx"},
      {"conndata.mlx", nullptr, {"+l(-s)"}, "conndata.mlx"},
      {"filedata.mlx", nullptr, {"+a(-s)"}, "filedata.mlx"},
      {"logdata.csv", nullptr, {"+e"}, "logdata.csv"},
      {"logdata.html", nullptr, {"+h"}, "logdata.html"},
      {"maxdata.mlx", "BBSType MAX\n", {"+b"}, "maxdata.mlx"},
      {"maxdata.mlx", nullptr, {"+b", "+f(-s)"}, "maxdata.mlx"},
      {"morlyx.tmp", nullptr, {}, JoinPath("./", "morlyx.tmp")},
      {"tmp/morlyx.tmp", "TmpDir tmp\n", {}, JoinPath("tmp", "morlyx.tmp")},
  };
  for (const auto& c : cases) {
    ScopedTempDir dir;
    std::filesystem::create_directory("tmp");
    WriteFile(c.log, kLog);
    if (c.config != nullptr) WriteFile("quorvane.cfg", c.config);
    std::vector<std::string> args = {c.log, "/d=15.03", "+a", "+l"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Captured run = testing::RunCaptured(args);
    EXPECT_EQ(kExitCompleted, run.status) << c.log;
    EXPECT_EQ(kLog, ReadFile(c.log)) << c.log << " was written";
    EXPECT_NE(std::string::npos, run.console.out.find("Error: Unable to write " + c.output + "\n")) << c.log << "\n"
                                                                                                    << run.console.out;
  }
}

TEST(OwnOutput, ASecondNameOfTheLogIsTheLogToo) {
  ScopedTempDir dir;
  WriteFile("t.log", kLog);
  // Where the file system has no links of one kind, that name is skipped.
  std::error_code hard, soft;
  std::filesystem::create_hard_link("t.log", "logdata.mlx", hard);
  std::filesystem::create_symlink("t.log", "filedata.mlx", soft);
  if (hard && soft) GTEST_SKIP() << "no links here";
  const Captured run = testing::RunCaptured({"t.log", "/d=15.03", "+a(-s)"});
  EXPECT_EQ(kExitCompleted, run.status);
  EXPECT_EQ(kLog, ReadFile("t.log"));
  if (!hard) {
    EXPECT_NE(std::string::npos, run.console.out.find("Error: Unable to write logdata.mlx\n")) << run.console.out;
  }
  if (!soft) {
    EXPECT_NE(std::string::npos, run.console.out.find("Error: Unable to write filedata.mlx\n")) << run.console.out;
  }
}

TEST(OwnOutput, TheLogIsNeverItsOwnCutOutFile) {
  ScopedTempDir dir;
  std::filesystem::create_directory("shred");
  WriteFile("shred/00002359.000", "an earlier cut-out\r\n");
  WriteFile("shred/00002359.001", kLog);
  WriteFile("quorvane.cfg", "ShredDir shred\n");
  // Listed in this order, the name counted for this run is the log's.
  testing::RunSetup setup;
  setup.listDirectory = [](const std::string&, std::vector<std::string>* names) {
    *names = {"00002359.001", "00002359.000"};
    return true;
  };
  const Captured run = testing::RunCaptured({"shred/00002359.001", "/d=15.03", "+f"}, setup);
  EXPECT_EQ(kExitCompleted, run.status);
  EXPECT_EQ(kLog, ReadFile("shred/00002359.001"));
  EXPECT_EQ("an earlier cut-out\r\n", ReadFile("shred/00002359.000"));
  EXPECT_NE(std::string::npos,
            run.console.out.find("Error: Unable to write " + JoinPath("shred", "00002359.001") + "\n"))
      << run.console.out;
  // The statistics are still made from the log.
  EXPECT_NE(std::string::npos, ReadFile("logdata.mlx").find("2:5020/52"));
}

// The BBS log and the configuration are inputs as much as the mailer's
// log: no output may be either.
TEST(OwnOutput, TheBbsLogAndTheConfigurationAreNeverWrittenAsOutputs) {
  const struct {
    const char* input;  // the file that must stay as it is
    const char* config;
    std::string output;
  } cases[] = {
      {"maxdata.mlx", "BBSType MAX\nBBSLog maxdata.mlx\n", "maxdata.mlx"},
      {"logdata.mlx", "BBSType MAX\nBBSLog logdata.mlx\n", "logdata.mlx"},
      {"filedata.mlx", "BBSType MAX\nBBSLog filedata.mlx\n", "filedata.mlx"},
      {"morlyx.tmp", "BBSType MAX\nBBSLog morlyx.tmp\n", JoinPath("./", "morlyx.tmp")},
      {"quorvane.cfg", "TmpDir .\n", "logdata.mlx"},  // logdata.mlx becomes a second name of it below
  };
  const std::string bbsBytes = "a BBS log of the caller's own\r\n";
  for (const auto& c : cases) {
    ScopedTempDir dir;
    WriteFile("t.log", kLog);
    WriteFile("quorvane.cfg", c.config);
    if (std::string(c.input) != "quorvane.cfg") {
      WriteFile(c.input, bbsBytes);
    } else {
      std::filesystem::create_hard_link("quorvane.cfg", "logdata.mlx");
    }
    const std::string before = ReadFile(c.input);
    const Captured run = testing::RunCaptured({"t.log", "/d=15.03", "+a(-s)", "+b"});
    EXPECT_EQ(kExitCompleted, run.status) << c.input;
    EXPECT_EQ(before, ReadFile(c.input)) << c.input << " was written";
    EXPECT_TRUE(std::filesystem::exists(c.input)) << c.input;
    EXPECT_NE(std::string::npos, run.console.out.find("Error: Unable to write " + c.output + "\n")) << c.input << "\n"
                                                                                                    << run.console.out;
  }
}

TEST(OwnOutput, AScratchFileThatIsNoPlainFileIsNotWrittenOrRead) {
  for (const char* device : {"/dev/full", "/dev/zero", "/dev/null"}) {
    if (!std::filesystem::is_character_file(device)) continue;
    ScopedTempDir dir;
    WriteFile("t.log", kLog);
    std::filesystem::create_symlink(device, "morlyx.tmp");
    const Captured run = testing::RunCaptured({"t.log", "/d=15.03", "+a"});
    EXPECT_EQ(kExitCompleted, run.status) << device;
    EXPECT_NE(std::string::npos, run.console.out.find("Error: Unable to write " + JoinPath("./", "morlyx.tmp") + "\n"))
        << device << "\n"
        << run.console.out;
    // Whatever stands under the scratch name is left as it was.
    EXPECT_TRUE(std::filesystem::is_symlink("morlyx.tmp")) << device;
    // No transfer was read back: the session keeps its bytes but no speed,
    // and the files list is empty.
    const std::string report = ReadFile("logdata.mlx");
    EXPECT_EQ(std::string::npos, report.find("A.ZIP")) << device;
  }
}

}  // namespace
}  // namespace quorvane

namespace quorvane {
namespace {

TEST(OwnOutput, CleanupMasksNeverDeleteTheRunsInputsOrWhatItWrote) {
  ScopedTempDir dir;
  WriteFile("t.log", kLog);
  WriteFile("bbs.log", "a BBS log\r\n");
  WriteFile("stale.tmp", "old\r\n");
  WriteFile("quorvane.cfg",
            "BBSType MAX\nBBSLog ./bbs.log\nFilesKill ./*.log\nFilesKill ./*.mlx\nFilesKill ./*.cfg\n"
            "FilesKill ./*.tmp\n");
  const testing::Captured run = testing::RunCaptured({"t.log", "/d=15.03", "+b"});
  EXPECT_EQ(kExitCompleted, run.status);
  for (const char* kept : {"t.log", "bbs.log", "quorvane.cfg", "logdata.mlx", "maxdata.mlx"}) {
    EXPECT_TRUE(std::filesystem::exists(kept)) << kept << " deleted\n" << run.console.out;
  }
  EXPECT_FALSE(std::filesystem::exists("stale.tmp"));
  for (const char* line :
       {"Not deleted: ./t.log (the log)\n", "Not deleted: ./bbs.log (the BBS log)\n",
        "Not deleted: ./quorvane.cfg (the configuration)\n", "Not deleted: ./logdata.mlx (written by this run)\n",
        "Not deleted: ./maxdata.mlx (written by this run)\n"}) {
    EXPECT_NE(std::string::npos, run.console.out.find(line)) << line << run.console.out;
  }
}

}  // namespace
}  // namespace quorvane
