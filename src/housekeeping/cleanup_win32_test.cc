/*
 * Runs DeleteByMask on real files and checks both what goes and what stays. Each test works in its
 * own temporary directory, which has to be the current one, since files are made by relative name
 * while some masks carry its full path or only its drive. Names outside CP866 are built as UTF-16
 * paths, but the masks for them are passed as CP866 bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/cp866.h"
#include "housekeeping/cleanup.h"
#include "support/temp_dir.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// Masks are written with backslashes, drive letters and any case.
TEST(Win32DeleteByMask, MasksSplitAtBackslashSlashOrColonAndMatchCaseBlind) {
  testing::ScopedTempDir dir;
  struct Case {
    const char* mask;  // with DIR standing for the test's directory
    const char* deleted;
    const char* kept;
  } cases[] = {
      {"OUT\\*.BAK", "out/old.bak", "out/old.pkt"},
      {"out\\*.bak", "out/Second.BAK", "out/old.pkt"},
      {"DIR\\Out\\*.?KT", "out/old.pkt", "out/keep.txt"},
      {"DIR/out\\x*.*", "out/x.txt", "out/keep.txt"},
  };
  for (const Case& c : cases) {
    fs::create_directories("out");
    // Earlier cases delete some of these, so missing ones are made again before each mask.
    for (const char* name : {"out/old.bak", "out/Second.BAK", "out/old.pkt", "out/keep.txt", "out/x.txt"})
      if (!testing::FileExists(name)) testing::WriteFile(name, "");
    std::string mask = c.mask;
    // Only the three letters are cut off, so the separator after them still follows the path.
    if (mask.rfind("DIR", 0) == 0) mask = dir.path() + mask.substr(3);
    EXPECT_TRUE(DeleteByMask(mask)) << c.mask;
    EXPECT_FALSE(testing::FileExists(c.deleted)) << c.mask;
    EXPECT_TRUE(testing::FileExists(c.kept)) << c.mask;
  }
}

TEST(Win32DeleteByMask, ADriveWithoutDirectoryMeansItsCurrentDirectory) {
  testing::ScopedTempDir dir;
  testing::WriteFile("a.pkt", "");
  std::string mask = dir.path().substr(0, 2) + "*.pkt";  // "Z:*.pkt"
  EXPECT_TRUE(DeleteByMask(mask));
  EXPECT_FALSE(testing::FileExists("a.pkt"));
}

// An entry whose name has letters that CP866 lacks is matched as shown ("?"
// for each) and removed by its own name.
TEST(Win32DeleteByMask, NamesOutsideCp866AreMatchedAsShownAndDeleted) {
  testing::ScopedTempDir dir;
  const fs::path outbound = fs::path(u"Почта");
  fs::create_directories(outbound);
  const fs::path cafe = outbound / u"caf\u00e9.bak";
  const fs::path ukrainian = outbound / u"\u0456.bak";
  const fs::path kept = outbound / u"M\u00fcller.pkt";
  for (const fs::path& file : {cafe, ukrainian, kept}) testing::WriteFile(file, "");
  // Without this, a file that was never made would pass as deleted below.
  ASSERT_TRUE(fs::exists(cafe));

  const std::string directory(Cp866("Почта\\").view());
  // The Ukrainian name is shown as "?.bak", too short for "CAF?", so it must survive until the
  // next mask.
  std::string mask = directory + "CAF?.BAK";
  EXPECT_TRUE(DeleteByMask(mask));
  EXPECT_FALSE(fs::exists(cafe));
  EXPECT_TRUE(fs::exists(ukrainian));
  mask = directory + "*.bak";
  EXPECT_TRUE(DeleteByMask(mask));
  EXPECT_FALSE(fs::exists(ukrainian));
  mask = directory + "M?LLER.*";
  EXPECT_TRUE(DeleteByMask(mask));
  EXPECT_FALSE(fs::exists(kept));
}

}  // namespace
}  // namespace quorvane
