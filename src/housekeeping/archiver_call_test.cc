/*
 * Checks how the argument list is put together and how the archiver's result is judged, without
 * starting a real program. The first test sends command lines through SplitCommandWords and
 * ArchiverArguments together. The second passes a lambda as the runner, which writes the archive
 * or leaves it alone and returns the status set in the case.
 */
#include "housekeeping/archiver_call.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace quorvane {
namespace {

TEST(ArchiverArguments, PathThenUpToThreeOptionWordsThenArchiveAndFile) {
  struct Case {
    const char* command;
    std::vector<std::string> options;
  } cases[] = {
      {"pkzip", {}},
      {"zip -j", {"-j"}},
      {"rar a -m5", {"a", "-m5"}},
      {"arj a -e -y", {"a", "-e", "-y"}},
      {"arj a -e -y -jm -v", {"a", "-e", "-y"}},
      {"  rar   a    -m5  ", {"a", "-m5"}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> words = SplitCommandWords(c.command);
    std::vector<std::string> expected{"/bin/arc"};
    // For "  rar   a    -m5  " the full list is /bin/arc, a, -m5, the archive and the file: the
    // blanks at either end make no empty words.
    expected.insert(expected.end(), c.options.begin(), c.options.end());
    expected.emplace_back("arc/logpack.zip");
    expected.emplace_back("arc/01121412.99");
    EXPECT_EQ(expected, ArchiverArguments("/bin/arc", words, "arc/logpack.zip", "arc/01121412.99")) << c.command;
  }
  EXPECT_TRUE(SplitCommandWords("").empty());
  // clang-format off
  EXPECT_TRUE(SplitCommandWords("   ").empty());
  // clang-format on
}

TEST(CallArchiver, StoredOnlyWithStatusZeroAndAnArchiveItMadeOrChanged) {
  testing::ScopedTempDir dir;
  struct Case {
    const char* name;
    int status;
    bool existsBefore;
    const char* writes;  // nullptr: leaves the archive alone
    ArchiverOutcome expected;
  } cases[] = {
      {"new archive", 0, false, "PK", ArchiverOutcome::kStored},
      {"grown archive", 0, true, "PK+more", ArchiverOutcome::kStored},
      {"untouched archive", 0, true, nullptr, ArchiverOutcome::kFailed},
      {"no archive", 0, false, nullptr, ArchiverOutcome::kFailed},
      {"exit 1", 1, false, "PK", ArchiverOutcome::kFailed},
      {"killed", kProgramKilled, false, "PK", ArchiverOutcome::kFailed},
      {"not started", kProgramNotStarted, false, nullptr, ArchiverOutcome::kFailed},
  };
  for (const Case& c : cases) {
    // Each case starts without the archive of the case before, or "new archive" and "no archive"
    // would test something else.
    std::filesystem::remove("logpack.zip");
    // Two bytes, so that "PK+more" with seven differs in size even where the file time is too
    // coarse to show the change.
    if (c.existsBefore) testing::WriteFile("logpack.zip", "PK");
    int calls = 0;
    const ProgramRunner run = [&](const std::string&, const std::vector<std::string>&) {
      ++calls;
      if (c.writes != nullptr) testing::WriteFile("logpack.zip", c.writes);
      return c.status;
    };
    EXPECT_EQ(c.expected, CallArchiver(run, "/bin/arc", {"/bin/arc"}, "logpack.zip")) << c.name;
    // The archiver is started once whatever the result; a failure is not tried again.
    EXPECT_EQ(1, calls);
  }
}

}  // namespace
}  // namespace quorvane
