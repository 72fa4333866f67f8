/*
 * Runs the cleanup on real files in a temporary directory and compares both what is left on disk
 * and the exact console text. The DeleteByMask tests cover matching, the choice of directory and
 * the meaning of the result. The RunFileCleanup tests cover numbering, the empty lines around the
 * list, kept files and cut masks. Masks are changed by the calls, so a mask used again is already
 * in upper case.
 */
#include "housekeeping/cleanup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/console.h"
#include "support/capturing_console.h"
#include "support/temp_dir.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// Follows the format of RunFileCleanup: a two-digit number and the mask padded or cut to 56
// characters. With a two-letter verdict the line has 80 characters, well within the buffer.
std::string Line(int number, const std::string& mask, const char* verdict) {
  char text[128];
  std::snprintf(text, sizeof text, "Delete file(s) %2.2d:  %-56.56s %s\n", number, mask.c_str(), verdict);
  return text;
}

TEST(DeleteByMask, MatchesCaseBlindAndDeletesUnderTheRealName) {
  testing::ScopedTempDir dir;
  fs::create_directories("Fd/Tmp");
  testing::WriteFile("Fd/Tmp/old.bak", "");
  testing::WriteFile("Fd/Tmp/Other.BAK", "");
  testing::WriteFile("Fd/Tmp/keep.ba", "");
  testing::WriteFile("Fd/Tmp/t.log", "");
  std::string mask = "Fd/Tmp/*.bak";
  EXPECT_TRUE(DeleteByMask(mask));
  EXPECT_EQ("FD/TMP/*.BAK", mask);
  EXPECT_FALSE(testing::FileExists("Fd/Tmp/old.bak"));
  EXPECT_FALSE(testing::FileExists("Fd/Tmp/Other.BAK"));
  // "*.bak" needs the last letter too, so "keep.ba" does not match.
  EXPECT_TRUE(testing::FileExists("Fd/Tmp/keep.ba"));

  // The name must end where the mask ends.
  mask = "Fd/Tmp/*.LO";
  // False here means that nothing matched: "t.log" has one letter more than "*.LO" allows, which
  // the "?" of the next mask takes up.
  EXPECT_FALSE(DeleteByMask(mask));
  EXPECT_TRUE(testing::FileExists("Fd/Tmp/t.log"));
  mask = "Fd/Tmp/*.LO?";
  EXPECT_TRUE(DeleteByMask(mask));
  EXPECT_FALSE(testing::FileExists("Fd/Tmp/t.log"));
}

TEST(DeleteByMask, WithoutDirectoryPartTheCurrentDirectoryIsListed) {
  testing::ScopedTempDir dir;
  testing::WriteFile("a.pkt", "");
  fs::create_directory("sub");
  testing::WriteFile("sub/b.pkt", "");
  std::string mask = "*.PKT";
  EXPECT_TRUE(DeleteByMask(mask));
  EXPECT_FALSE(testing::FileExists("a.pkt"));
  // Only the listed directory itself is searched, not the ones below it.
  EXPECT_TRUE(testing::FileExists("sub/b.pkt"));
}

TEST(DeleteByMask, OnlyADeletedFileCountsAndDirectoriesStay) {
  testing::ScopedTempDir dir;
  fs::create_directories("out/old.bak");
  testing::WriteFile("out/old.bak/inner", "");
  std::string mask = "out/*.*";
  // The directory "old.bak" fits "*.*" but is not removed, and as nothing else is there the result
  // is false.
  EXPECT_FALSE(DeleteByMask(mask));
  EXPECT_TRUE(testing::FileExists("out/old.bak/inner"));

  mask = "missing/*.*";
  EXPECT_FALSE(DeleteByMask(mask));

  // A file that even the superuser cannot delete.
  if (!fs::exists("/proc/self/cmdline")) GTEST_SKIP() << "no /proc";
  // The directory has to be listed as "/proc/self/" in lower case, while "CMDLINE" matches the
  // entry "cmdline" case-blind. The match alone must not give true, since the removal fails.
  mask = "/proc/self/CMDLINE";
  EXPECT_FALSE(DeleteByMask(mask));
}

TEST(RunFileCleanup, FramedLinesNumberedByMaskWithShortMasksPassedOver) {
  testing::ScopedTempDir dir;
  testing::WriteFile("x.bak", "");
  const std::string longMask = "./" + std::string(60, 'A') + "/*.BAK";
  MaskTable masks;
  masks.masks[0] = "./*.bak";
  masks.masks[2].assign(1, '*');  // under three characters: no line
  masks.masks[4] = "./*.zzz";
  masks.masks[6] = longMask;
  CapturingConsole console;
  RunFileCleanup(masks, console);
  const std::string cut = "Delete file(s) 07:  ./" + std::string(54, 'A') + " Na\n";
  EXPECT_EQ(std::string("\n") + Line(1, "./*.BAK", "OK") + Line(5, "./*.ZZZ", "Na") + cut + "\n", console.out);
  EXPECT_FALSE(testing::FileExists("x.bak"));
  // A mask passed over is left as it was, and its slot still counts: the next line is number 5,
  // not 2.
  EXPECT_EQ("*", masks.masks[2]);
}

TEST(RunFileCleanup, NoFrameWithoutAFirstMaskAndTheLastMaskAfterTheClosingLine) {
  testing::ScopedTempDir dir;
  MaskTable masks;
  masks.masks[1] = "./*.zzz";
  CapturingConsole console;
  RunFileCleanup(masks, console);
  // Slot 0 is empty, so there is no empty line at either end, though another mask is in use.
  EXPECT_EQ(Line(2, "./*.ZZZ", "Na"), console.out);

  masks.masks[0] = "./*.yyy";
  masks.masks[31] = "./*.xxx";
  console.out.clear();
  RunFileCleanup(masks, console);
  std::string expected(1, '\n');
  // The second empty line comes when the loop reaches slot 31, ahead of that slot's own verdict,
  // so mask 32 stands below the frame.
  expected.append(Line(1, "./*.YYY", "Na")).append(Line(2, "./*.ZZZ", "Na")).append(1, '\n');
  EXPECT_EQ(expected.append(Line(32, "./*.XXX", "Na")), console.out);

  MaskTable none;
  console.out.clear();
  RunFileCleanup(none, console);
  EXPECT_EQ("", console.out);
}

// What a mask matches among the run's own files stays, each named before
// the mask's line; a mask whose line was cut is not applied at all.
TEST(RunFileCleanup, KeepsTheRunsOwnFilesAndNeverAppliesACutMask) {
  testing::ScopedTempDir dir;
  testing::WriteFile("t-mail.log", "log");
  testing::WriteFile("logdata.mlx", "report");
  testing::WriteFile("old.mlx", "old");
  fs::create_directory("dir");
  testing::WriteFile("dir/a.bak", "");
  testing::WriteFile("dir/b.txt", "");
  // Identities are taken while the files exist, and under names without "./", so the masks reach
  // the same files by another spelling.
  const KeptFiles kept = {{IdentityOfPath("t-mail.log"), "the log"},
                          {IdentityOfPath("logdata.mlx"), "written by this run"}};
  MaskTable masks;
  masks.Add("./*.mlx");
  masks.Add("./*.log");
  masks.Add("dir/*", true);  // read from "dir/*.bak" and more, cut short
  CapturingConsole console;
  RunFileCleanup(masks, console, kept);
  // Mask 1 is "OK" because old.mlx went, although logdata.mlx stayed; mask 2 matched only the kept
  // log, so it is "Na". The last of the two line ends after the warning is the frame's closing
  // empty line.
  EXPECT_EQ(std::string("\n") + "Not deleted: ./logdata.mlx (written by this run)\n" + Line(1, "./*.MLX", "OK") +
                "Not deleted: ./t-mail.log (the log)\n" + Line(2, "./*.LOG", "Na") + Line(3, "DIR/*", "Na") +
                "Warning: mask 03 is cut by the configuration's line length and is not applied\n\n",
            console.out);
  EXPECT_EQ("log", testing::ReadFile("t-mail.log"));
  EXPECT_EQ("report", testing::ReadFile("logdata.mlx"));
  EXPECT_FALSE(testing::FileExists("old.mlx"));
  EXPECT_TRUE(testing::FileExists("dir/a.bak"));
  EXPECT_TRUE(testing::FileExists("dir/b.txt"));
}

}  // namespace
}  // namespace quorvane
