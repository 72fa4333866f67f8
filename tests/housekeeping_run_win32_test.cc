// Packing within a whole run on Win32.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "driver/exit_status.h"
#include "driver/run.h"
#include "support/capturing_console.h"
#include "support/run_capture.h"
#include "support/standin.h"
#include "support/temp_dir.h"

namespace quorvane {
namespace {

// Today is 15 March 2026 (testing::FixedNow); seven days kept: cut-off 08/03.
const std::string kOldDays = "05/03 10:00:00 Listening\r\n08/03 23:59:00 Listening\r\n";
const std::string kRecentDays = "09/03 00:00:01 Listening\r\n15/03 10:00:05 Listening\r\n";

// getline gives no empty last line after a final newline, so the count of lines is the count of
// arguments in args.txt.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A packing directory written with its trailing backslash, as sysops do.
TEST(Win32Packing, TheArchiverGetsOneBackslashBeforeTheArchiveAndTheCutOffFile) {
  testing::ScopedTempDir dir;
  testing::InstallStandIn(".", "packer");
  // In the file itself PackLog ends in a single backslash; the rest of the escape is the newline.
  // A separator added without looking would give two before logpack.rar.
  testing::WriteFile("quorvane.cfg", "PackDay 7\nPackLog old\\\n@RAR \"packer args=args.txt store\"\n");
  testing::WriteFile("t.log", kOldDays + kRecentDays);
  CapturingConsole console;
  Env env;
  env.console = &console;
  env.now = testing::FixedNow();
  env.runProgram = RunProgram;
  EXPECT_EQ(kExitCompleted, quorvane::Run({"t.log", "/d=15.03"}, env));
  const std::vector<std::string> argv = Lines(testing::ReadFile("args.txt"));
  // Checked first because the lines below index the list up to 4.
  ASSERT_EQ(5u, argv.size()) << testing::ReadFile("args.txt");
  EXPECT_EQ("old\\logpack.rar", argv[3]);
  EXPECT_EQ("old\\05030803.26", argv[4]);
  EXPECT_EQ(kOldDays, testing::ReadFile("old/logpack.rar"));
  EXPECT_EQ(kRecentDays, testing::ReadFile("t.log"));
}

}  // namespace
}  // namespace quorvane
